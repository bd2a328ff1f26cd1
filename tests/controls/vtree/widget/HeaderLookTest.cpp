// The header's content beyond one plain caption: stacked and wrapped
// captions, right-to-left reading, column check boxes, the application's
// own drawing, drop marks, the header font.
#include "HeaderColumns.h"
#include "TreePixels.h"

#include "controls/vtree/widget/HeaderPainting.h"
#include "controls/vtree/widget/SharedImages.h"

#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QCoreApplication>

#include <vector>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;
using platform::TRect;

// 16 by 16 pictures of one colour each.
platform::TImageList solidImages(std::initializer_list<QColor> colours)
{
    // Each colour becomes one 16 by 16 picture added in the order given, so the first colour sits
    // at index 0 and is the one a column with ImageIndex 0 shows.
    platform::TImageList list(16, 16);
    for (const QColor &colour : colours) {
        QPixmap picture(16, 16);
        picture.fill(colour);
        list.Add(picture);
    }
    return list;
}

// How many pixels of R hold the colour.
int countColour(const QImage &image, const QRect &r, QRgb colour)
{
    // Only the RGB bits are compared, so pixels that differ only in alpha still count. QRect
    // bottom and right are inclusive: QRect(80, 0, 100, 19) covers x 80 to 179 and y 0 to 18,
    // which is 1900 pixels.
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

int darkPixels(const QImage &image, const QRect &r)
{
    // A pixel counts as ink when its qGray value is below 100, which white header faces never
    // reach.
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

// Places the content of one column look without any tree, so every expected position can be worked
// out from the column's rectangle, margin, spacing and measured text.
class HeaderPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The canvas draws into a 1 by 1 image and is used only to measure the caption in this
        // font; the expectations below use the same measurements.
        canvas.Font().setName(QStringLiteral("Verdana"));
        canvas.Font().setHeight(-11);
        column.Rect = {0, 0, 120, 40};
        column.Text = QStringLiteral("Meter");
        column.Images = &images;
        column.ImageIndex = 0;
    }
    // The placed caption is two pixels wider than its measured width, and the horizontal
    // expectations below rely on that.
    int textWidth() { return canvas.TextWidth(column.Text) + 2; }
    int lineHeight() { return canvas.TextExtent(column.Text).cy; }

    QImage image{1, 1, QImage::Format_ARGB32_Premultiplied};
    platform::TCanvas canvas{&image};
    // The column's glyph is this single red 16 by 16 picture at index 0.
    platform::TImageList images = solidImages({Qt::red});
    THeaderColumnLook column;
    // The column rectangle less two pixels on each side. Every expected coordinate below starts
    // from its left edge of 2 or right edge of 118.
    const TRect client{2, 2, 118, 38}; // 116 by 36
};

TEST_F(HeaderPlaceTest, StackedLayoutsPutTheGlyphAboveOrBelowTheCaption)
{
    const int gap = column.Spacing;
    // Centres the glyph, the gap and one text line as one stack in the 36 pixel client height.
    // With, say, a 13 pixel line and a gap of 3, (36 - 16 - 13 - 3) / 2 = 2, so the stack starts
    // at y = 4.
    const int top = (36 - 16 - lineHeight() - gap) / 2;
    column.Layout = TLTHeaderColumnLayout::blGlyphTop;
    // The third argument asks for the glyph and the fourth for the sort glyph, as the assertions
    // on GlyphPos and SortGlyphPos show.
    THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, true, false);
    EXPECT_EQ(place.GlyphPos.Y, 2 + top);
    EXPECT_EQ(place.TextBounds.Top, 2 + top + 16 + gap);
    // Left-justified: the caption at the margin, the glyph centred.
    EXPECT_EQ(place.TextBounds.Left, 2 + 4);
    // 2 + (116 - 16) / 2 = 52, the centre of the client area for a 16 pixel glyph.
    EXPECT_EQ(place.GlyphPos.X, 2 + (116 - 16) / 2);
    column.Layout = TLTHeaderColumnLayout::blGlyphBottom;
    place = PlaceHeaderContent(canvas, column, client, true, false);
    // With the glyph at the bottom the order swaps: the caption starts the stack and the glyph
    // follows one line and one gap lower.
    EXPECT_EQ(place.TextBounds.Top, 2 + top);
    EXPECT_EQ(place.GlyphPos.Y, 2 + top + lineHeight() + gap);
    // Centred: both centred on their own.
    column.CaptionAlignment = TAlignment::taCenter;
    place = PlaceHeaderContent(canvas, column, client, true, false);
    EXPECT_EQ(place.GlyphPos.X, 2 + (116 - 16) / 2);
    EXPECT_EQ(place.TextBounds.Left, 2 + (116 - textWidth()) / 2);
}

TEST_F(HeaderPlaceTest, SideLayoutsPlaceTheGlyphBeforeOrAfterTheCaption)
{
    THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, true, false);
    // With the default layout the glyph sits at the margin of 4 and the caption follows after the
    // glyph's 16 pixels and the spacing.
    EXPECT_EQ(place.GlyphPos.X, 2 + 4);
    EXPECT_EQ(place.TextBounds.Left, 2 + 4 + 16 + column.Spacing);
    column.Layout = TLTHeaderColumnLayout::blGlyphRight;
    place = PlaceHeaderContent(canvas, column, client, true, false);
    EXPECT_EQ(place.TextBounds.Left, 2 + 4);
    // The glyph follows the caption's placed width and the spacing.
    EXPECT_EQ(place.GlyphPos.X, 2 + 4 + textWidth() + column.Spacing);
}

TEST_F(HeaderPlaceTest, RightToLeftReadingMirrorsTheAlignmentAndPutsTheSortGlyphFirst)
{
    // Without images only the caption and the sort glyph are placed.
    column.Images = nullptr;
    column.RightToLeft = true;
    const int sortWidth = UtilityImages().Width();
    THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, false, true);
    // Left-justified reads from the right: the caption ends at the margin,
    // the sort glyph stands left of it after the caption.
    EXPECT_EQ(place.TextBounds.Right, 118 - 4);
    // Works from the right client edge of 118. With, say, textWidth 40, spacing 3 and a sort glyph
    // 16 wide: 118 - 4 - 40 - 3 - 16 = 55.
    EXPECT_EQ(place.SortGlyphPos.X, 2 + 116 - 4 - textWidth() - column.Spacing - sortWidth);
    // Right-justified in right-to-left reading mirrors to the left side, so the sort glyph starts
    // at the margin and the caption follows it.
    column.CaptionAlignment = TAlignment::taRightJustify;
    place = PlaceHeaderContent(canvas, column, client, false, true);
    EXPECT_EQ(place.SortGlyphPos.X, 2 + 4);
    EXPECT_EQ(place.TextBounds.Left, 2 + 4 + sortWidth + column.Spacing);
    // The caption's draw format must also carry the right-to-left reading flag, not only the
    // mirrored positions.
    EXPECT_TRUE(HeaderCaptionFormat(column) & platform::DT_RTLREADING);
}

TEST_F(HeaderPlaceTest, AWrappedCaptionBreaksIntoLinesInsteadOfShortening)
{
    column.Images = nullptr;
    column.Text = QStringLiteral("Meter address");
    column.Rect = {0, 0, 60, 40};
    // The column is 60 wide and its client 56, narrower than "Meter address" in this font.
    const TRect narrow{2, 2, 58, 38};
    THeaderContentPlace place = PlaceHeaderContent(canvas, column, narrow, false, false);
    // Unwrapped, the caption comes back unchanged and one line tall.
    EXPECT_EQ(place.Caption, column.Text);
    EXPECT_EQ(place.TextBounds.Height(), lineHeight());
    column.WrapCaption = true;
    place = PlaceHeaderContent(canvas, column, narrow, false, false);
    // Wrapping breaks at the space into two lines rather than cutting either word.
    EXPECT_EQ(place.Caption, QStringLiteral("Meter\naddress"));
    EXPECT_GE(place.TextBounds.Height(), 2 * lineHeight());
    // Painted: both words whole, one below the other.
    QImage painted(60, 40, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    platform::TCanvas paint(&painted);
    paint.Font().Assign(canvas.Font());
    // PaintHeaderColumn paints column.Rect, the 60 by 40 rectangle set above, into the white
    // image.
    PaintHeaderColumn(paint, column, {platform::clWindowText, platform::clBtnShadow});
    // Two one-line bands across the client width, the first starting at the caption's top and the
    // second right under it; ink in both shows both lines were painted.
    const QRect upper(2, place.TextBounds.Top, 56, lineHeight());
    const QRect lower(2, place.TextBounds.Top + lineHeight(), 56, lineHeight());
    EXPECT_GT(darkPixels(painted, upper), 0);
    EXPECT_GT(darkPixels(painted, lower), 0);
}

TEST_F(HeaderPlaceTest, ACheckBoxTakesTheCheckImagesPlaceAndSize)
{
    platform::TImageList checks = solidImages({Qt::white, Qt::blue});
    checks.SetSize(13, 13);
    // The glyph size is expected to follow the check list, which is made 13 by 13 here.
    checks.Add(QPixmap(13, 13));
    column.Images = nullptr;
    column.CheckBox = true;
    column.CheckImages = &checks;
    column.CheckIndex = 0;
    const THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, true, false);
    EXPECT_EQ(place.GlyphSize.cx, 13);
    // A check box moves two pixels left even in the main column.
    EXPECT_EQ(place.GlyphPos.X, 2 + 4 - 2);
    // The caption is placed from the unshifted margin: 2 + 4, then the 13 pixel box and the
    // spacing, so the two-pixel shift moves only the box.
    EXPECT_EQ(place.TextBounds.Left, 2 + 4 + 13 + column.Spacing);
}

// The header of a tree: its check boxes, the application's drawing, drop
// marks and font.
class HeaderLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 100);
        // Columns of 80, 100 and 60 pixels: column 1 covers x 80 to 179, column 2 x 180 to 239,
        // and nothing stands right of 240.
        showHeaderColumns(tree, {80, 100, 60});
    }
    TreeWidgetProbe tree;
};

TEST_F(HeaderLookTest, AColumnCheckBoxShowsItsStateFromTheCheckImages)
{
    TLTHeader &header = *tree.Header();
    header.SetOptions(header.Options() + TLTHeaderOption::hoShowImages);
    TLazyTreeColumn &column = header.Columns()[1];
    column.SetCheckBox(true);
    column.SetCheckState(TCheckState::csCheckedNormal);
    const platform::TImageList &checks = *tree.CheckImages();
    // Asks the tree for the same image index it uses for a checked normal check box, so the
    // expected picture comes from the tree's own check images.
    const int index = tree.CheckImageIndex(nullptr, TCheckType::ctCheckBox, TCheckState::csCheckedNormal, true);
    const QImage expected = checks.imageAt(index);
    const QImage image = tree.paintHeaderToImage();
    // Left in its column by the margin, less the check box's two pixels.
    const int x = 80 + 2 + 4 - 2;
    // Centres the image vertically in a 15 pixel band starting at y 2; for a 13 pixel image, 2 +
    // (15 - 13) / 2 = 3.
    const int y = 2 + (15 - checks.Height()) / 2;
    // Only fully opaque pixels of the expected image are compared, because transparent ones show
    // the header face underneath.
    int same = 0, opaque = 0;
    for (int j = 0; j < checks.Height(); ++j)
        for (int i = 0; i < checks.Width(); ++i)
            if (qAlpha(expected.pixel(i, j)) == 255) {
                ++opaque;
                same += (image.pixel(x + i, y + j) & 0xFFFFFF) == (expected.pixel(i, j) & 0xFFFFFF);
            }
    // Guards against an almost empty image, for which the equality below would prove nothing.
    ASSERT_GT(opaque, 50);
    EXPECT_EQ(same, opaque);
    // Unchecked, the picture changes.
    column.SetCheckState(TCheckState::csUncheckedNormal);
    // A 16 by 16 area from the same corner is enough to take in the box whichever way it is drawn.
    EXPECT_NE(tree.paintHeaderToImage().copy(x, y, 16, 16), image.copy(x, y, 16, 16));
}

TEST_F(HeaderLookTest, AnOwnerDrawnColumnIsLeftToTheApplication)
{
    TLTHeader &header = *tree.Header();
    header.Columns()[1].SetStyle(TLazyTreeColumnStyle::vsOwnerDraw);
    QRect drawn;
    int calls = 0;
    // The handler records the rectangle it is given and fills it red, so its calls can be seen
    // both in the count and in the pixels.
    tree.OnHeaderDraw = [&](HeaderSender, TCanvasPtr canvas, TLazyTreeColumn *column, QRect r, bool, bool,
                            TLTDropMarkMode) {
        ++calls;
        drawn = r;
        EXPECT_EQ(column->Index(), 1);
        canvas->FillColor(platform::fromQRect(r), platform::clRed);
    };
    // Without hoOwnerDraw the tree paints every column itself.
    QImage image = tree.paintHeaderToImage();
    EXPECT_EQ(calls, 0);
    header.SetOptions(header.Options() + TLTHeaderOption::hoOwnerDraw);
    image = tree.paintHeaderToImage();
    // Only column 1 has the owner-draw style, so the handler runs once. Its rectangle is the full
    // cell of x 80 to 179 and the header's 19 pixel height.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawn, QRect(80, 0, 100, 19));
    // Every one of the 100 * 19 pixels is red, and column 0, which the tree painted itself, has no
    // red at all.
    EXPECT_EQ(countColour(image, QRect(80, 0, 100, 19), 0xFF0000), 100 * 19);
    EXPECT_EQ(countColour(image, QRect(0, 0, 80, 19), 0xFF0000), 0);
}

TEST_F(HeaderLookTest, AdvancedOwnerDrawingPaintsTheElementsTheApplicationAsksFor)
{
    TLTHeader &header = *tree.Header();
    header.SetOptions(header.Options() + TLTHeaderOption::hoOwnerDraw + TLTHeaderOption::hoShowSortGlyphs);
    header.SetSortColumn(0);
    std::vector<std::pair<TColumnIndex, THeaderPaintElements>> painted;
    // A null column stands for the area right of the last column, which here only gets a
    // background. Column 0 claims its text and sort glyph, and the other columns are left as they
    // come.
    tree.OnHeaderDrawQueryElements = [](HeaderSender, THeaderPaintInfo &info, THeaderPaintElements &elements) {
        if (!info.Column)
            elements = {THeaderPaintElement::hpeBackground};
        else if (info.Column->Index() == 0)
            elements = {THeaderPaintElement::hpeText, THeaderPaintElement::hpeSortGlyph};
    };
    tree.OnAdvancedHeaderDraw = [&](HeaderSender, THeaderPaintInfo &info, THeaderPaintElements elements) {
        // Records each call with NoColumn for the area past the columns, so the order of calls can
        // be checked.
        painted.emplace_back(info.Column ? info.Column->Index() : NoColumn, elements);
        if (!info.Column)
            info.TargetCanvas->FillColor(platform::fromQRect(info.PaintRectangle), platform::clLime);
        else
            EXPECT_FALSE(info.TextRectangle.isEmpty());
    };
    const QImage image = tree.paintHeaderToImage();
    // Exactly two calls, the background first and column 0 second, so columns for which the query
    // asked for nothing are not passed to the drawing handler.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].first, NoColumn);
    EXPECT_EQ(painted[0].second, THeaderPaintElements{THeaderPaintElement::hpeBackground});
    EXPECT_EQ(painted[1].first, 0);
    EXPECT_EQ(painted[1].second,
              (THeaderPaintElements{THeaderPaintElement::hpeText, THeaderPaintElement::hpeSortGlyph}));
    // The application's background right of the columns; the first column
    // has no caption or sort glyph of the tree's, the second its caption.
    EXPECT_EQ(pixel(image, 270, 9), ColorToRGB(platform::clLime));
    // Counts pixels darker than grey 80 in rows 3 to 15 between from and to, the part of the cell
    // where the caption and the sort glyph would show.
    auto ink = [&image](int from, int to) {
        int count = 0;
        for (int y = 3; y < 16; ++y)
            for (int x = from; x < to; ++x)
                count += qGray(image.pixel(x, y)) < 80;
        return count;
    };
    // Column 0's interior stays free of ink because the tree left out the text and sort glyph that
    // the application claimed, and the handler drew nothing there.
    EXPECT_EQ(ink(3, 77), 0);
    EXPECT_GT(ink(83, 110), 0);
}

// Only flat buttons stretched to a bevelled edge go without the right
// border, and only the last column by index leaves it out.
TEST_F(HeaderLookTest, TheRightBorderGivesWayToABevelBehindStretchedFlatButtons)
{
    TLTHeader &header = *tree.Header();
    header.SetOptions(header.Options() + TLTHeaderOption::hoOwnerDraw);
    std::vector<bool> shown;
    // Only the flag passed to the query is recorded, once for each of the three columns per paint.
    tree.OnHeaderDrawQueryElements = [&](HeaderSender, THeaderPaintInfo &info, THeaderPaintElements &) {
        if (info.Column)
            shown.push_back(info.ShowRightBorder);
    };
    tree.OnAdvancedHeaderDraw = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements) {};
    // The first two rows keep the border off. Each later row changes one condition of the first
    // row (style, auto resize or bevel) and brings the border back.
    const struct {
        TLTHeaderStyle style;
        bool autoResize;
        TBevelKind bevel;
        bool expected;
    } cases[] = {
        {TLTHeaderStyle::hsFlatButtons, true, TBevelKind::bkTile, false},
        {TLTHeaderStyle::hsPlates, true, TBevelKind::bkFlat, false},
        {TLTHeaderStyle::hsThickButtons, true, TBevelKind::bkTile, true},
        {TLTHeaderStyle::hsFlatButtons, false, TBevelKind::bkTile, true},
        {TLTHeaderStyle::hsFlatButtons, true, TBevelKind::bkNone, true},
    };
    for (const auto &c : cases) {
        header.SetStyle(c.style);
        header.SetOptions(c.autoResize ? header.Options() + TLTHeaderOption::hoAutoResize
                                       : header.Options() - TLTHeaderOption::hoAutoResize);
        tree.SetBevelKind(c.bevel);
        shown.clear();
        tree.paintHeaderToImage();
        // The flag must be the same for all three columns; the streamed values name the failing
        // case.
        EXPECT_EQ(shown, std::vector<bool>(3, c.expected)) << int(c.style) << c.autoResize << int(c.bevel);
    }
    // Without the border the last column by index ends flush: no edge
    // darker than the face at its right end, while the middle column has one.
    tree.OnHeaderDrawQueryElements = nullptr;
    header.SetStyle(TLTHeaderStyle::hsFlatButtons);
    header.SetOptions(header.Options() - TLTHeaderOption::hoOwnerDraw + TLTHeaderOption::hoAutoResize);
    tree.SetBevelKind(TBevelKind::bkTile);
    const QImage image = tree.paintHeaderToImage();
    const TLazyTreeColumns &columns = header.Columns();
    // The face colour is sampled six pixels inside column 1's right end, on the middle row 9.
    const int face = qGray(image.pixel(columns[1].UnscrolledLeft() + columns[1].Width() - 6, 9));
    // The last pixel column of each cell, where a right border would be drawn.
    const int middleEdge = columns[1].UnscrolledLeft() + columns[1].Width() - 1;
    const int lastEdge = columns[2].UnscrolledLeft() + columns[2].Width() - 1;
    EXPECT_LT(qGray(image.pixel(middleEdge, 9)), face);
    EXPECT_EQ(qGray(image.pixel(lastEdge, 9)), face);
}

// The header's image list may go while the tree shows it: the header lets
// go of it and paints on without images.
TEST_F(HeaderLookTest, AHeaderImageListThatGoesIsLetGo)
{
    TLTHeader &header = *tree.Header();
    header.SetOptions(header.Options() + TLTHeaderOption::hoShowImages);
    header.Columns()[1].SetImageIndex(0);
    auto images = std::make_unique<platform::TImageList>(16, 16);
    tree.SetHeaderImages(images.get());
    tree.paintHeaderToImage();
    // reset deletes the list while the tree still has it; the tree must already have dropped its
    // pointer, as checked next, before it paints again.
    images.reset();
    EXPECT_EQ(tree.HeaderImages(), nullptr);
    tree.paintHeaderToImage();
}

TEST_F(HeaderLookTest, TheHeaderFontDrawsTheCaptions)
{
    TLTHeader &header = *tree.Header();
    header.Columns()[0].SetText(QStringLiteral("Meter"));
    // Returns the right-most x of a dark pixel inside column 0's interior, or 0 if there is none,
    // so a larger font shows as a larger value.
    auto inkWidth = [&]() {
        const QImage image = tree.paintHeaderToImage();
        int right = 0;
        for (int y = 2; y < 17; ++y)
            for (int x = 2; x < 78; ++x)
                if (qGray(image.pixel(x, y)) < 80)
                    right = std::max(right, x);
        return right;
    };
    THeaderFont font = header.Font();
    font.Name = QStringLiteral("Verdana");
    font.Height = -8;
    header.SetFont(font);
    const int small = inkWidth();
    font.Height = -13;
    header.SetFont(font);
    // A -13 font must reach more than five pixels further right than a -8 one, so a change in size
    // clearly reaches the captions.
    EXPECT_GT(inkWidth(), small + 5);
}

// Bold, italic, underline and strike-out each draw the caption otherwise;
// the tree's style reaches a header that takes the tree's font.
TEST_F(HeaderLookTest, TheHeaderFontsStyleDrawsTheCaptionsAndFollowsTheTreesFont)
{
    TLTHeader &header = *tree.Header();
    header.Columns()[0].SetText(QStringLiteral("Meter"));
    THeaderFont font = header.Font();
    font.Name = QStringLiteral("Verdana");
    font.Height = -13;
    std::vector<QImage> looks;
    // 0 is the plain font and 1, 2, 4 and 8 are single style bits. Each capture is compared with
    // all earlier ones, so all five must differ pairwise.
    for (const int bits : {0, 1, 2, 4, 8}) {
        font.Style = bits;
        header.SetFont(font);
        // Column 0's interior, 76 by 15 pixels from (2, 2), where "Meter" is drawn.
        const QImage look = tree.paintHeaderToImage().copy(2, 2, 76, 15);
        for (std::size_t other = 0; other < looks.size(); ++other)
            EXPECT_NE(look, looks[other]) << bits << " looks like the style of entry " << other;
        looks.push_back(look);
    }

    platform::TFont bold = tree.TreeFont();
    // Turns on the first two style flags of the tree font, which the header then shows as bits 1 |
    // 2 = 3.
    bold.setStyle({true, true});
    tree.SetTreeFont(bold);
    // The style reaches the header as soon as it takes the tree's font, with no further change to
    // the tree.
    header.SetParentFont(true);
    EXPECT_EQ(header.Font().Style, 1 | 2);
}

// A column's setting repaints what it shows in: the header cell of that
// column for what only the caption shows, the rows for what the cells show.
TEST(HeaderSettersTest, AColumnSettingRepaintsItsHeaderCellOrTheRows)
{
    using Set = void (*)(TLazyTreeColumn &);
    // rows says whether the setting must repaint the rows as well; false means only the header
    // cell may repaint.
    const struct {
        const char *setting;
        Set set;
        bool rows;
    } cases[] = {
        {"Text", [](TLazyTreeColumn &C) { C.SetText(QStringLiteral("Z")); }, false},
        {"ImageIndex", [](TLazyTreeColumn &C) { C.SetImageIndex(0); }, false},
        {"Layout", [](TLazyTreeColumn &C) { C.SetLayout(TLTHeaderColumnLayout::blGlyphRight); }, false},
        {"Margin", [](TLazyTreeColumn &C) { C.SetMargin(7); }, false},
        {"Spacing", [](TLazyTreeColumn &C) { C.SetSpacing(6); }, false},
        {"Style", [](TLazyTreeColumn &C) { C.SetStyle(TLazyTreeColumnStyle::vsOwnerDraw); }, false},
        {"CheckBox", [](TLazyTreeColumn &C) { C.SetCheckBox(true); }, false},
        {"CheckState", [](TLazyTreeColumn &C) { C.SetCheckState(TCheckState::csUncheckedPressed); }, false},
        {"CheckType", [](TLazyTreeColumn &C) { C.SetCheckType(TCheckType::ctRadioButton); }, false},
        {"CaptionAlignment", [](TLazyTreeColumn &C) { C.SetCaptionAlignment(TAlignment::taCenter); }, false},
        {"Alignment", [](TLazyTreeColumn &C) { C.SetAlignment(TAlignment::taRightJustify); }, true},
        {"Color", [](TLazyTreeColumn &C) { C.SetColor(platform::clRed); }, true},
        {"BiDiMode", [](TLazyTreeColumn &C) { C.SetBiDiMode(TBiDiMode::bdRightToLeft); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        // A fresh tree for each case, so paints left over from one setting cannot count for the
        // next.
        TreeWidgetProbe tree;
        // The tree must really be shown to get paint events at all.
        tree.setAttribute(Qt::WA_DontShowOnScreen, false);
        QWidget *strip = showThreeColumns(tree);
        tree.show();
        testsupport::PaintCounter header;
        testsupport::PaintCounter rows;
        strip->installEventFilter(&header);
        tree.viewport()->installEventFilter(&rows);
        // Flushes the first paints after showing, then resets both counters so only what the
        // setter causes is counted.
        QCoreApplication::processEvents();
        header.reset();
        rows.reset();
        c.set(tree.Header()->Columns()[1]);
        // Lets the repaint the setter asked for happen before the counters are read.
        QCoreApplication::processEvents();
        // Columns of 80, 100 and 60 pixels: the second one's cell.
        const QRect cell(80, 0, 100, tree.Header()->Height());
        EXPECT_TRUE(header.painted.contains(cell));
        if (!c.rows) {
            // A header-only setting must repaint exactly that cell. Row settings are only required
            // to include it.
            EXPECT_EQ(header.painted, QRegion(cell));
        }
        // The rows repaint exactly when the setting shows in the cells.
        EXPECT_EQ(rows.paints > 0, c.rows);
    }
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

// A shown tree with a visible header over one column of spacing 4, its
// strip's paints counted.
struct ShownHeader {
    // Shows the tree, adds one column of spacing 4 and makes the header visible. Startup paints
    // are flushed and the counter reset, so each test starts at zero.
    ShownHeader()
    {
        tree.setAttribute(Qt::WA_DontShowOnScreen, false);
        tree.show();
        header.Columns().Add().SetSpacing(4);
        header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
        headerStripOf(tree)->installEventFilter(&paints);
        QCoreApplication::processEvents();
        paints.reset();
    }
    // Whether the strip was painted since the last look.
    bool repainted()
    {
        // Pending paints are processed before reading, and the count is reset after, so each call
        // covers only what happened since the last one.
        QCoreApplication::processEvents();
        const bool painted = paints.paints > 0;
        paints.reset();
        return painted;
    }
    TreeWidgetProbe tree;
    TLTHeader &header = *tree.Header();
    testsupport::PaintCounter paints;
};

// The header's font reaches it one way, whoever sets it: with
// toAutoChangeScale the header grows tall enough for its text and one and
// a half times the widest spacing, the window lays it out again, the strip
// repaints; a smaller font leaves the height.
TEST(HeaderFontTest, EveryWayOfSettingTheFontKeepsTheHeightRuleAndRepaints)
{
    using SetFont = void (*)(TreeWidgetProbe &, const THeaderFont &);
    const struct {
        const char *way;
        SetFont set;
    } ways[] = {
        {"the tree's setter", [](TreeWidgetProbe &Tree, const THeaderFont &Font) { Tree.SetHeaderFont(Font); }},
        {"the header's own", [](TreeWidgetProbe &Tree, const THeaderFont &Font) { Tree.Header()->SetFont(Font); }},
        {"a loaded header",
         [](TreeWidgetProbe &Tree, const THeaderFont &Font) {
             // The font travels through a saved header: the same single column, options and height
             // as the tree's, so after loading only the font differs.
             TLTHeader saved;
             saved.Columns().Add().SetSpacing(4);
             saved.SetOptions(Tree.Header()->Options());
             saved.SetHeight(Tree.Header()->Height());
             saved.SetFont(Font);
             QBuffer stream;
             stream.open(QIODevice::ReadWrite);
             saved.SaveToStream(stream);
             // Rewinds the buffer so the load reads from the start of what was just saved.
             stream.seek(0);
             Tree.Header()->LoadFromStream(stream);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        ShownHeader shown;
        TLTHeader &header = shown.header;
        THeaderFont font = header.Font();
        font.Name = QStringLiteral("Verdana");
        font.Height = -30;
        way.set(shown.tree, font);
        platform::TCanvas measure;
        measure.Font().setName(font.Name);
        measure.Font().setHeight(font.Height);
        // 4 + 2 is one and a half times the spacing of 4. With, say, a text height of 36, the
        // header becomes 42 tall.
        EXPECT_EQ(header.Height(), measure.TextHeight(QStringLiteral("Q")) + 4 + 2);
        // The viewport starts below the header, so the window was laid out again for the new
        // height.
        EXPECT_EQ(shown.tree.viewport()->geometry().top(), shown.tree.contentsRect().top() + header.Height());
        EXPECT_EQ(headerStripOf(shown.tree)->height(), header.Height());
        EXPECT_TRUE(shown.repainted());
        const int tall = header.Height();
        font.Height = -8;
        way.set(shown.tree, font);
        // The -8 font would need less height, but the header keeps the taller one.
        EXPECT_EQ(header.Height(), tall);
        // Setting a font in any of the three ways leaves the header no longer following the tree's
        // font.
        EXPECT_FALSE(header.ParentFont());
        EXPECT_TRUE(headerStripOf(shown.tree)->isVisible());
        EXPECT_TRUE(shown.repainted());
    }
}

TEST(HeaderFontTest, WithParentFontTheHeaderTakesTheTreesFontAtOnceAndAfterEveryChange)
{
    ShownHeader shown;
    TLTHeader &header = shown.header;
    // Turning the option on copies the tree's font name and height at once.
    header.SetParentFont(true);
    EXPECT_EQ(header.Font().Name, shown.tree.TreeFont().Name());
    EXPECT_EQ(header.Font().Height, shown.tree.TreeFont().Height());
    platform::TFont larger = shown.tree.TreeFont();
    larger.setHeight(-30);
    // A later change to the tree's font reaches the header and its height, and the header keeps
    // following.
    shown.tree.SetTreeFont(larger);
    EXPECT_EQ(header.Font().Height, -30);
    EXPECT_GT(header.Height(), 30);
    EXPECT_TRUE(header.ParentFont());
    EXPECT_TRUE(shown.repainted());
    // A font of its own ends the following.
    THeaderFont own = header.Font();
    own.Height = -12;
    header.SetFont(own);
    EXPECT_FALSE(header.ParentFont());
    larger.setHeight(-20);
    // The tree's change to -20 no longer reaches the header, which keeps its own -12.
    shown.tree.SetTreeFont(larger);
    EXPECT_EQ(header.Font().Height, -12);
}

// What the header publishes writes as its settings say: a change repaints
// the strip (a sort column its old and new cell, visibility lays the window
// out), the same value again repaints nothing, but for the options, whose
// every assignment repaints.
TEST(HeaderSettersTest, AChangedSettingRepaintsTheStripAndTheSameValueNothing)
{
    using Change = void (*)(TLTHeader &);
    const struct {
        const char *setting;
        Change change;
        // True where assigning the same value again must still repaint, which holds only for the
        // options.
        bool sameRepaints;
    } settings[] = {
        {"Style", [](TLTHeader &Header) { Header.SetStyle(TLTHeaderStyle::hsPlates); }, false},
        {"Background", [](TLTHeader &Header) { Header.SetBackground(platform::clRed); }, false},
        {"SortColumn", [](TLTHeader &Header) { Header.SetSortColumn(0); }, false},
        {"SortDirection", [](TLTHeader &Header) { Header.SetSortDirection(TSortDirection::sdDescending); }, false},
        {"Options", [](TLTHeader &Header) { Header.SetOptions(Header.Options() + TLTHeaderOption::hoHotTrack); }, true},
    };
    for (const auto &setting : settings) {
        SCOPED_TRACE(setting.setting);
        ShownHeader shown;
        setting.change(shown.header);
        EXPECT_TRUE(shown.repainted());
        // The second call sets the value already in place; only Options expects another repaint.
        setting.change(shown.header);
        EXPECT_EQ(shown.repainted(), setting.sameRepaints);
    }
}

TEST(HeaderSettersTest, VisibilityLaysTheWindowOutAndConstraintsApplyAtOnce)
{
    ShownHeader shown;
    TLTHeader &header = shown.header;
    TreeWidgetProbe &tree = shown.tree;
    // The top of the tree's contents, where the viewport starts when no header is shown.
    const int top = tree.contentsRect().top();
    EXPECT_EQ(tree.viewport()->geometry().top(), top + header.Height());
    header.SetOptions(header.Options() - TLTHeaderOption::hoVisible);
    // Hiding the header moves the viewport up to the contents top at once.
    EXPECT_EQ(tree.viewport()->geometry().top(), top);
    EXPECT_FALSE(headerStripOf(tree)->isVisible());
    header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
    EXPECT_EQ(tree.viewport()->geometry().top(), top + header.Height());
    TLTFixedAreaConstraints limits;
    limits.MaxHeightPercent = 10;
    header.SetFixedAreaConstraints(limits);
    // ClientHeight leaves out the header, so adding it back gives the full height. With a client
    // of 80 and a header of 20, (80 + 20) / 10 = 10 pixels.
    EXPECT_EQ(header.Height(), (tree.ClientHeight() + header.Height()) / 10);
    EXPECT_EQ(tree.viewport()->geometry().top(), top + header.Height());
}

} // namespace
} // namespace vtreetest
