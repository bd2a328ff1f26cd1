/*
 * Tests how one header column is painted and where its content is placed. Each test builds a look
 * from captionColumn and then does one of two things: it paints the look onto a white image with
 * paintColumn and checks pixels, or it asks PlaceHeaderContent for rectangles. The pixel checks
 * read brightness with qGray against thresholds, so they judge ink and face without depending on
 * exact glyph shapes. The last test paints DrawHeaderCaption's ink on a button-coloured image
 * under a dark palette and measures its contrast.
 */
#include "TreePixels.h"

#include "controls/vtree/widget/HeaderPainting.h"

#include "platform/draw/DrawFlags.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

namespace vtreetest {
namespace {

using namespace vtree;
using platform::ColorToRGB;
using platform::TColor;
using platform::TRect;

// Every paint in the file uses these colours, so differences between two images come from the
// column look alone.
const THeaderColors colors{platform::clWindowText, platform::clBtnShadow};

QImage paintColumn(const THeaderColumnLook &column, QSize size = {120, 24})
{
    // The image is filled white before painting, so any pixel the painter leaves untouched reads
    // as white.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    // The font is fixed so that two paints of the same look give identical images, which the
    // kept-caption test compares whole.
    canvas.Font().setName(QStringLiteral("Verdana"));
    canvas.Font().setHeight(-11);
    PaintHeaderColumn(canvas, column, colors);
    return image;
}

// The box of the dark (caption) pixels inside the face.
QRect darkBox(const QImage &image, const QRect &inside)
{
    // The box starts empty, and OR-ing a 1x1 rectangle for each pixel grows it to their bounding
    // rectangle. With no pixel below gray 100 it stays empty, which the pressed test asserts
    // against.
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

THeaderColumnLook captionColumn()
{
    THeaderColumnLook column;
    // The rectangle matches paintColumn's default 120x24 image, so the button face covers the
    // whole image.
    column.Rect = {0, 0, 120, 24};
    column.Text = QStringLiteral("Meter");
    return column;
}

TEST(HeaderPaintTest, EachStyleHasItsEdges)
{
    using namespace platform;
    // Pins the raw edge and flag words for each style, so any change to the table fails here.
    const THeaderEdges thick = HeaderEdgesOf(TLTHeaderStyle::hsThickButtons);
    EXPECT_EQ(thick.Raised.Edge, 5u);
    EXPECT_EQ(thick.Raised.Flags, 0x380Bu);
    EXPECT_EQ(thick.Pressed.Flags, 0x780Fu);
    EXPECT_EQ(thick.Plain.Edge, 0u);
    const THeaderEdges flat = HeaderEdgesOf(TLTHeaderStyle::hsFlatButtons);
    EXPECT_EQ(flat.Raised.Edge, 4u);
    EXPECT_EQ(flat.Raised.Flags, 0x280Bu);
    EXPECT_EQ(flat.Pressed.Edge, 2u);
    EXPECT_EQ(flat.Pressed.Flags, 0x280Fu);
    const THeaderEdges plates = HeaderEdgesOf(TLTHeaderStyle::hsPlates);
    EXPECT_EQ(plates.Raised.Flags, 0x380Fu);
    EXPECT_EQ(plates.Plain.Edge, 4u);
    EXPECT_EQ(plates.Plain.Flags, 0x280Bu);
}

TEST(HeaderPaintTest, ARaisedFaceIsLightTopLeftAndDarkBottomRight)
{
    // The short caption "Meter" ends well left of (100,4), so that pixel reads the plain button
    // face.
    const QImage image = paintColumn(captionColumn());
    const TColor highlight = ColorToRGB(platform::clBtnHighlight);
    const TColor face = ColorToRGB(platform::clBtnFace);
    EXPECT_EQ(pixel(image, 0, 12), highlight);
    EXPECT_EQ(pixel(image, 60, 0), highlight);
    EXPECT_NE(pixel(image, 60, 23), highlight);
    EXPECT_NE(pixel(image, 119, 12), highlight);
    EXPECT_EQ(pixel(image, 100, 4), face);
}

TEST(HeaderPaintTest, APressedColumnsCaptionSinksByOnePixel)
{
    THeaderColumnLook column = captionColumn();
    // The rectangle skips the three-pixel border, so the highlight and shadow edges are not taken
    // for caption ink.
    const QRect inside(3, 3, 100, 18);
    const QRect normal = darkBox(paintColumn(column), inside);
    column.Pressed = true;
    const QRect pressed = darkBox(paintColumn(column), inside);
    ASSERT_FALSE(normal.isEmpty());
    // A shift by exactly one pixel right and down: a caption box at (6,7) normally must sit at
    // (7,8) when pressed.
    EXPECT_EQ(pressed, normal.translated(1, 1));
}

TEST(HeaderPaintTest, ADisabledCaptionIsEngraved)
{
    THeaderColumnLook column = captionColumn();
    column.Enabled = false;
    const QImage image = paintColumn(column);
    // Lighter and darker than the face, never as dark as the font colour.
    const int face = qGray(image.pixel(100, 4));
    int darker = 0, lighter = 0, black = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 100; ++x) {
            const int gray = qGray(image.pixel(x, y));
            // Each bool adds 0 or 1. A pixel counts as darker more than 30 levels below the face,
            // as lighter more than 5 above it, and as black below 80, which only the normal font
            // colour would reach.
            darker += gray < face - 30;
            lighter += gray > face + 5;
            black += gray < 80;
        }
    EXPECT_GT(darker, 10);
    EXPECT_GT(lighter, 5);
    EXPECT_EQ(black, 0);
}

// A caption kept from paint to paint draws what one measured and drawn anew
// draws: aligned, shortened, pressed, hot or engraved; and it follows a new
// caption and a new width.
TEST(HeaderPaintTest, AKeptCaptionDrawsWhatAFreshOneDraws)
{
    using Look = void (*)(THeaderColumnLook &);
    // Each entry changes the base column in one way. The loop then checks a kept caption against
    // fresh paints under that change.
    const struct {
        const char *look;
        Look change;
    } looks[] = {
        {"plain", [](THeaderColumnLook &) {}},
        {"centred", [](THeaderColumnLook &C) { C.CaptionAlignment = TAlignment::taCenter; }},
        {"right", [](THeaderColumnLook &C) { C.CaptionAlignment = TAlignment::taRightJustify; }},
        {"shortened", [](THeaderColumnLook &C) { C.Text = QStringLiteral("A caption longer than its column is"); }},
        {"pressed", [](THeaderColumnLook &C) { C.Pressed = true; }},
        {"hot", [](THeaderColumnLook &C) { C.Hot = true; }},
        {"engraved", [](THeaderColumnLook &C) { C.Enabled = false; }},
        {"sort glyph", [](THeaderColumnLook &C) { C.ShowSortGlyph = true; }},
    };
    for (const auto &look : looks) {
        SCOPED_TRACE(look.look);
        THeaderColumnLook column = captionColumn();
        look.change(column);
        const QImage fresh = paintColumn(column);
        // The first paint with an empty kept caption fills it ("shaped"). The second reuses it
        // ("kept"). Both must equal the paint made without it.
        THeaderCaption kept;
        column.Kept = &kept;
        EXPECT_EQ(paintColumn(column), fresh) << "shaped";
        EXPECT_EQ(paintColumn(column), fresh) << "kept";
        // The kept caption still holds the old text's shaping and must follow the new text.
        column.Text = QStringLiteral("Volume flow");
        column.Kept = nullptr;
        const QImage renamed = paintColumn(column);
        column.Kept = &kept;
        EXPECT_EQ(paintColumn(column), renamed) << "a new caption";
        // Narrowing the right edge to 60 forces a new layout. The image stays 120 wide, so the
        // part right of the column stays white in both images.
        column.Rect.Right = 60;
        column.Kept = nullptr;
        const QImage narrowed = paintColumn(column);
        column.Kept = &kept;
        EXPECT_EQ(paintColumn(column), narrowed) << "a narrower column";
    }
}

TEST(HeaderPaintTest, TheCaptionFollowsItsAlignment)
{
    // The 1x1 image only gives the canvas something to measure text against.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    THeaderColumnLook column = captionColumn();
    const TRect client{2, 2, 118, 22};
    // The expected text bounds are the measured width plus 2.
    const int textWidth = canvas.TextWidth(column.Text) + 2;
    THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, false, false);
    // Left-justified, the text starts at the client's left edge of 2 plus a margin of 4.
    EXPECT_EQ(place.TextBounds.Left, 2 + 4);
    EXPECT_EQ(place.TextBounds.Right, 2 + 4 + textWidth);
    column.CaptionAlignment = TAlignment::taRightJustify;
    place = PlaceHeaderContent(canvas, column, client, false, false);
    EXPECT_EQ(place.TextBounds.Right, 118 - 4);
    // Centred, the caption without an image still has the image's spacing
    // beside it, where the layout puts the image; stacked it is centred alone.
    column.CaptionAlignment = TAlignment::taCenter;
    // The client is 116 wide. With spacing 4 and textWidth 40, glyph-left centres the 44-pixel
    // group and starts the text after the spacing: 2+36+4 = 42. Glyph-right gives 38. Top and
    // bottom centre the text alone: 2+38 = 40.
    const int spacing = column.Spacing;
    const struct {
        TLTHeaderColumnLayout layout;
        int left;
    } centred[] = {
        {TLTHeaderColumnLayout::blGlyphLeft, 2 + (116 - (spacing + textWidth)) / 2 + spacing},
        {TLTHeaderColumnLayout::blGlyphRight, 2 + (116 - (spacing + textWidth)) / 2},
        {TLTHeaderColumnLayout::blGlyphTop, 2 + (116 - textWidth) / 2},
        {TLTHeaderColumnLayout::blGlyphBottom, 2 + (116 - textWidth) / 2},
    };
    for (const auto &c : centred) {
        column.Layout = c.layout;
        place = PlaceHeaderContent(canvas, column, client, false, false);
        EXPECT_EQ(place.TextBounds.Left, c.left) << int(c.layout);
    }
}

TEST(HeaderPaintTest, TheSortGlyphEndsByTheMarginAndTheTextKeepsItsDistance)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    THeaderColumnLook column = captionColumn();
    column.Text = QStringLiteral("A rather long caption for a column");
    const TRect client{2, 2, 118, 22};
    // The long caption makes the text run up to the glyph, so the gap between them is tested
    // rather than free space.
    const THeaderContentPlace place = PlaceHeaderContent(canvas, column, client, false, true);
    // The glyph ends 4 pixels before the client's right edge of 118, the text stops 3 pixels short
    // of the glyph, and the glyph is centred in the client height of 20.
    EXPECT_EQ(place.SortGlyphPos.X, 118 - 4 - place.SortGlyphSize.cx);
    EXPECT_EQ(place.TextBounds.Right, place.SortGlyphPos.X - 3);
    EXPECT_EQ(place.SortGlyphPos.Y, 2 + (20 - place.SortGlyphSize.cy) / 2);
}

TEST(HeaderPaintTest, ANarrowColumnLeavesItsImageOutBesideTheSortGlyph)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    // Index 0 holds one 16x16 image, so the column has an image to place.
    platform::TImageList images(16, 16);
    images.Add(QPixmap(16, 16));
    THeaderColumnLook column = captionColumn();
    column.Images = &images;
    column.ImageIndex = 0;
    EXPECT_TRUE(PlaceHeaderContent(canvas, column, {2, 2, 118, 22}, true, true).ShowGlyph);
    // With only 28 pixels of client width, the image is dropped beside the sort glyph; at 116 it
    // still shows.
    EXPECT_FALSE(PlaceHeaderContent(canvas, column, {2, 2, 30, 22}, true, true).ShowGlyph);
}

TEST(HeaderPaintTest, TheSortGlyphShowsItsDirection)
{
    THeaderColumnLook column = captionColumn();
    column.ShowSortGlyph = true;
    const QImage ascending = paintColumn(column);
    column.SortDirection = TSortDirection::sdDescending;
    const QImage descending = paintColumn(column);
    // Left-justified, the glyph follows the caption.
    EXPECT_NE(ascending, descending);
    // Rows 2 to 21 of the leftmost 30 columns hold only the start of the caption. The glyph lies
    // further right, so only it tells the two directions apart.
    EXPECT_EQ(ascending.copy(0, 2, 30, 20), descending.copy(0, 2, 30, 20));
}

TEST(HeaderPaintTest, AHotCaptionTakesTheHotColour)
{
    THeaderColumnLook column = captionColumn();
    column.Hot = true;
    const QImage image = paintColumn(column);
    // The caption in grey: darker than the face, never as dark as black.
    const int face = qGray(image.pixel(100, 4));
    int caption = 0, black = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 60; ++x) {
            const int gray = qGray(image.pixel(x, y));
            caption += gray < face - 30;
            black += gray < 80;
        }
    EXPECT_GT(caption, 10);
    EXPECT_EQ(black, 0);
}

// Under a dark palette the hot caption and a disabled caption's engraving
// stand out from the button face: drawn in the button shadow as given, they
// would be dark on dark.
TEST(HeaderPaintTest, HotAndDisabledCaptionsReadOnADarkFace)
{
    // The dark palette stays in effect while this object lives, covering every case in the loop.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    const struct {
        const char *name;
        void (*set)(THeaderColumnLook &);
    } cases[] = {
        {"hot", [](THeaderColumnLook &C) { C.Hot = true; }},
        {"disabled", [](THeaderColumnLook &C) { C.Enabled = false; }},
    };
    for (const auto &c : cases) {
        THeaderColumnLook column = captionColumn();
        c.set(column);
        QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
        // The fill uses the palette's button colour, so the ink is measured against the dark face
        // it would be drawn on.
        image.fill(QApplication::palette().color(QPalette::Button));
        platform::TCanvas canvas(&image);
        canvas.Font().setName(QStringLiteral("Verdana"));
        canvas.Font().setHeight(-11);
        DrawHeaderCaption(canvas, column.Text, 0, column.Hot, column.Enabled, {4, 4, 110, 20}, colors);
        // A ratio of at least 3 between ink and background counts as readable.
        EXPECT_GE(testsupport::inkContrast(image, image.rect()), 3.0) << c.name;
    }
}

} // namespace
} // namespace vtreetest
