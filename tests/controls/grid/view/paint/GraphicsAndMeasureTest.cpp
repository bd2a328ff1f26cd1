// Cell graphics placed by the alignments, check-box and radio glyphs, and
// the measuring of cell texts.
#include "../ViewFixture.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/grid/model/GridSortSettings.h"

#include "platform/draw/Canvas.h"
#include "platform/draw/Edges.h"
#include "platform/draw/Resources.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

using namespace controls;
using namespace viewtest;
using platform::TRect;

namespace {

TEST_F(ViewTest, CheckBoxInARightAlignedCellSitsLeftOfTheText)
{
    grid.setColWidths(1, 120);
    grid.setCells(1, 2, QStringLiteral("text"));
    grid.setAlignments(1, 2, taRightJustify);
    const QImage textOnly = paint();
    grid.AddCheckBox(1, 2, true, false);
    const QImage both = paint();
    const TRect r = cell(1, 2);
    const QRect text = darkBox(textOnly, r);
    const QRect box = differenceBox(textOnly, both, r);
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(box.isEmpty());
    // In a right-justified cell the box does not move right with the text; it ends before the text
    // begins.
    EXPECT_LT(box.right(), text.left());
    EXPECT_GE(box.width(), 14) << "the box less its white outer edge on the white cell";
    EXPECT_LE(box.width(), 15);
}

// A check box sits by its own vertical alignment (the grid's when it was
// added), or by the cell's when that differs from the grid's: at the top, in
// the middle or at the bottom of a tall row, as on paper.
TEST_F(ViewTest, CheckBoxFollowsTheVerticalAlignment)
{
    enum Place { Top, Middle, Bottom };
    struct Case {
        TVAlignment gridWhenAdded;
        TVAlignment gridWhenPainted;
        std::optional<TVAlignment> cell; // what OnGetAlignment says
        Place place;
    };
    const Case cases[] = {
        {vtaTop, vtaTop, {}, Top},
        {vtaCenter, vtaTop, {}, Middle},
        {vtaBottom, vtaTop, {}, Bottom},
        {vtaTop, vtaTop, vtaBottom, Bottom},
        {vtaTop, vtaTop, vtaCenter, Middle},
        {vtaBottom, vtaCenter, vtaTop, Top},
        // The cell says what the grid says: the box keeps its own.
        {vtaBottom, vtaTop, vtaTop, Bottom},
        {vtaTop, vtaCenter, vtaCenter, Top},
    };
    // Row 2 is made 48 pixels tall, so top, middle and bottom places are far enough apart to tell
    // from one another.
    grid.setRowHeights(2, 48);
    const TRect r = cell(1, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.gridWhenAdded) << " " << int(c.gridWhenPainted) << " "
                                        << (c.cell ? int(*c.cell) : -1));
        // Each case starts without a box, and the reference paint uses the alignment the grid will
        // have at painting time, so the difference holds the box only.
        grid.RemoveCheckBox(1, 2);
        grid.setVAlignment(c.gridWhenPainted);
        const QImage without = paint();
        // The box is added while the grid has gridWhenAdded; the grid is then switched to
        // gridWhenPainted, so the box's own alignment and the grid's differ.
        grid.setVAlignment(c.gridWhenAdded);
        grid.AddCheckBox(1, 2, true, false);
        grid.setVAlignment(c.gridWhenPainted);
        // The handler changes only the vertical alignment, and only for column 1, row 2.
        grid.OnGetAlignment = [&](TExStringGrid *, int ARow, int ACol, TAlignment &, TVAlignment &VAlign) {
            if (c.cell && ACol == 1 && ARow == 2)
                VAlign = *c.cell;
        };
        const QImage with = paint();
        // The handler is cleared so later paints in the loop and other tests go by the grid and
        // the box alone.
        grid.OnGetAlignment = nullptr;
        const QRect box = differenceBox(without, with, r);
        ASSERT_FALSE(box.isEmpty());
        const int above = box.top() - r.Top;
        // below counts from the cell's last pixel row, r.Bottom - 1; a box with 16 pixel rows
        // above it and 17 below passes as Middle.
        const int below = r.Bottom - 1 - box.bottom();
        switch (c.place) {
        case Top:
            EXPECT_LE(above, 3) << below;
            break;
        case Bottom:
            EXPECT_LE(below, 3) << above;
            break;
        case Middle:
            EXPECT_LE(std::abs(above - below), 2) << above << " " << below;
            break;
        }
    }
    // The grid's vertical alignment is put back to the top after the last case, which left it at
    // another value.
    grid.setVAlignment(vtaTop);
}

struct GlyphTest : ViewTest {
    QImage glyph(TControlStyle style, bool checked, int state, bool tri)
    {
        // The image starts pure green, so any pixel that is not green is ink drawn by the glyph.
        QImage image(25, 25, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        platform::TCanvas canvas(&image);
        grid.RenderCheckGlyph(canvas, platform::Rect(0, 0, 25, 25), checked, state, tri, style, false, true);
        // Painting is ended before the image is returned, as the caller reads the image
        // afterwards.
        canvas.endPainting();
        return image;
    }
};

TEST_F(GlyphTest, ClassicAndFlatBoxesAreCheckSizeAndCentred)
{
    for (const TControlStyle style : {csClassic, csFlat, csTheme}) {
        const QImage image = glyph(style, true, 0, false);
        // A 15 x 15 box at (5, 5) leaves five pixels on each side of the 25-pixel square, so it is
        // centred.
        EXPECT_EQ(boxOf(image, platform::Rect(0, 0, 25, 25), [](TColor c) { return c != 0x00FF00; }),
                  QRect(5, 5, 15, 15))
            << int(style);
    }
    EXPECT_EQ(glyph(csTheme, true, 0, false), glyph(csClassic, true, 0, false)) << "no theme engine: classic";
}

// A right-to-left grid draws its check glyphs left to right: on a painter
// that mirrors the grid at the mirrored place the right way round, on one
// that does not in the rectangle widened by the text offset.
TEST_F(GlyphTest, RightToLeftGlyphsAreDrawnLeftToRight)
{
    const auto draw = [&](bool rtl, bool mirrored, TControlStyle style, TRect r) {
        QImage image(60, 25, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        platform::TCanvas canvas(&image);
        if (mirrored)
            canvas.painter()->setTransform(QTransform(-1, 0, 0, 1, 60, 0));
        grid.setRightToLeft(rtl);
        grid.RenderCheckGlyph(canvas, r, true, 0, false, style, false, true);
        canvas.endPainting();
        return image;
    };
    const QImage plain = draw(false, false, csClassic, platform::Rect(30, 0, 55, 25));
    EXPECT_EQ(draw(true, true, csClassic, platform::Rect(5, 0, 30, 25)), plain);
    EXPECT_NE(draw(false, true, csClassic, platform::Rect(5, 0, 30, 25)), plain) << "the mirror flips the mark";

    grid.setXYOffset({4, 2});
    const auto glyphLeft = [&](bool rtl) {
        const QImage image = draw(rtl, false, csWinXP, platform::Rect(20, 0, 45, 25));
        return boxOf(image, platform::Rect(0, 0, 60, 25), [](TColor c) { return c != 0x00FF00; }).left();
    };
    // If the left-to-right glyph begins at x = 26, the right-to-left one must begin at 22, four
    // pixels to the left, matching the offset's X of 4.
    EXPECT_EQ(glyphLeft(true), glyphLeft(false) - 4);
}

TEST_F(GlyphTest, TriStateTwoIsGrayedWhateverChecked)
{
    QImage grayed(25, 25, QImage::Format_RGB32);
    grayed.fill(QColor(0, 255, 0));
    {
        platform::TCanvas canvas(&grayed);
        platform::DrawFrameControl(canvas, platform::Rect(5, 5, 20, 20), platform::DFC_BUTTON,
                                   platform::DFCS_BUTTONCHECK | platform::DFCS_BUTTON3STATE | platform::DFCS_CHECKED);
    }
    EXPECT_EQ(glyph(csClassic, false, 2, true), grayed);
    EXPECT_EQ(glyph(csClassic, true, 2, true), grayed);
    // Tri-state 1 is an ordinary checked box and nothing else: it matches a checked two-state
    // glyph.
    EXPECT_NE(glyph(csClassic, false, 1, true), grayed);
    EXPECT_EQ(glyph(csClassic, false, 1, true), glyph(csClassic, true, 0, false));
}

TEST_F(ViewTest, RadioGroupOfIndexMinusOneFollowsTheCellText)
{
    const QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    grid.setCells(1, 1, QStringLiteral("b"));
    auto draw = [&](int index) {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::TCanvas canvas(&image);
        grid.RenderRadioGlyph(canvas, platform::Rect(0, 0, 80, 80), false, 1.0, csClassic, 1, 1, false, &items, false,
                              false, index, 3);
        canvas.endPainting();
        return image;
    };
    // With index -1 the group takes its pick from the cell text: "b" is the second item, so it
    // must draw as index 1 and not as index 0.
    EXPECT_EQ(draw(-1), draw(1));
    EXPECT_NE(draw(-1), draw(0));
    grid.setCells(1, 1, QStringLiteral("none of them"));
    // When the cell text matches no item, index -1 no longer draws as the second item.
    EXPECT_NE(draw(-1), draw(1));
}

// A radio button cell shows one button without text in every control
// style, on and off apart, inside its cell; the classic one is the frame
// control's radio a radio size square, the text offset right of the graphic's
// place and 2 pixels down, inactive in a cell the user cannot edit.
TEST_F(ViewTest, RadioButtonCellShowsItsButtonInEveryStyle)
{
    // Editing is on so the buttons draw active; it is turned off at the end to get the inactive
    // look.
    grid.setOptions(grid.Options() | goEditing);
    const TRect r = cell(1, 2);
    const TRect whole = platform::Rect(0, 0, grid.width(), grid.height());
    const QImage none = paint();
    // Each call sets the style on a copy of the control look, adds the button, paints and removes
    // it, so the next call starts from a cell without a button.
    const auto shown = [&](TControlStyle style, bool on) {
        TGridControlLook look = grid.ControlLook();
        look.ControlStyle = style;
        grid.setControlLook(look);
        grid.AddRadioButton(1, 2, on);
        const QImage image = paint();
        grid.RemoveRadioButton(1, 2);
        return image;
    };
    for (const TControlStyle style : {csClassic, csFlat, csTheme, csWinXP, csFenlo, csBorland}) {
        SCOPED_TRACE(int(style));
        const QImage off = shown(style, false);
        const QImage on = shown(style, true);
        const QRect ink = differenceBox(none, off, r);
        ASSERT_FALSE(ink.isEmpty()) << "the button shows";
        // The difference over the whole grid equals the one inside the cell, so nothing is drawn
        // outside it.
        EXPECT_EQ(differenceBox(none, off, whole), ink) << "inside its cell";
        EXPECT_EQ(differenceBox(none, on, whole), differenceBox(none, on, r));
        EXPECT_LE(ink.width(), 16);
        EXPECT_LE(ink.height(), 16);
        // Checked and unchecked buttons must differ somewhere in the cell.
        EXPECT_FALSE(differenceBox(off, on, r).isEmpty()) << "on and off apart";
    }

    const platform::TPoint offset = grid.Appearance().XYOffset;
    const int side = grid.ControlLook().RadioSize;
    const int x = r.Left + 2 * offset.X;
    // With an offset of (2, 2) and a cell at (64, 20), for example, the square starts at (68, 24).
    const int y = r.Top + offset.Y + 2;
    const auto classic = [&](unsigned flags) {
        // The expected image is the grid painted without a button, with the frame control's radio
        // drawn on top.
        QImage image = none;
        platform::TCanvas canvas(&image);
        platform::DrawFrameControl(canvas, platform::Rect(x, y, x + side, y + side), platform::DFC_BUTTON,
                                   platform::DFCS_BUTTONRADIO | flags);
        canvas.endPainting();
        return image;
    };
    EXPECT_EQ(shown(csClassic, true), classic(platform::DFCS_CHECKED));
    EXPECT_EQ(shown(csClassic, false), classic(0));
    grid.setOptions(grid.Options() & ~goEditing);
    // Without goEditing the user cannot edit the cell, and the classic radio gains the inactive
    // flag.
    EXPECT_EQ(shown(csClassic, true), classic(platform::DFCS_CHECKED | platform::DFCS_INACTIVE));
}

TEST_F(ViewTest, ThreeLinesMeasureThreeLineHeightsWithMultiLineCells)
{
    // The two carriage returns split the text into three lines, but only when multi-line cells are
    // on.
    grid.setCells(1, 1, QStringLiteral("a\rb\rc"));
    // gh is the height of one line of text, measured on a single letter.
    const int gh = grid.MeasureCellText(grid.Canvas(), QStringLiteral("x"), false).cy;
    struct Case {
        bool multiline;
        int lines;
    };
    for (const Case c : {Case{true, 3}, Case{false, 1}}) {
        grid.setMultilinecells(c.multiline);
        EXPECT_EQ(grid.GetCellTextSize(1, 1).cy, c.lines * gh) << c.multiline;
    }
}

// A cell is measured in its own font, by its real column, also where a
// hidden column parts the display index from it.
TEST_F(ViewTest, MeasuringTakesTheCellsOwnFontByItsRealColumn)
{
    grid.HideColumn(1); // display column 1 shows real column 2
    for (const int col : {2, 3})
        grid.setCells(col, 1, QStringLiteral("Wide text"));
    grid.setFontSizes(2, 1, 30);
    const platform::TSize own = grid.GetCellTextSize(2, 1);
    const platform::TSize plain = grid.GetCellTextSize(3, 1);
    // Both are measured by their real column: column 2 has a font size of 30 and column 3 keeps
    // the grid's font, so column 2 must come out taller and wider.
    EXPECT_GT(own.cy, plain.cy);
    EXPECT_GT(own.cx, plain.cx);
}

// A link measures as it shows: without its protocol while URLShow is on
// and URLFull off, so that sized columns fit what is painted.
TEST_F(ViewTest, ALinkMeasuresAsItShows)
{
    const QString url = QStringLiteral("http://example.com/abcdef");
    const QString shown = QStringLiteral("example.com/abcdef");
    // Row 1 holds the text without its protocol, as a reference width for what a stripped link
    // measures.
    grid.setCells(2, 1, shown);
    grid.setCells(2, 2, url);
    grid.setCells(2, 3, QStringLiteral("plain\r") + url);
    const int gh = grid.MeasureCellText(grid.Canvas(), QStringLiteral("x"), false).cy;
    struct Case {
        bool show, full, multiline;
        int row;
        bool stripped;
        int lines;
    };
    const Case cases[] = {
        {true, false, false, 2, true, 1}, {true, true, false, 2, false, 1}, {false, false, false, 2, false, 1},
        {true, false, true, 3, true, 2},  {true, true, true, 3, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.show << c.full << c.multiline << " row " << c.row);
        grid.setURLShow(c.show);
        grid.setURLFull(c.full);
        grid.setMultilinecells(c.multiline);
        const platform::TSize strippedSize = grid.GetCellTextSize(2, 1);
        const platform::TSize size = grid.GetCellTextSize(2, c.row);
        // A stripped link measures exactly like the reference text; any other case keeps the
        // protocol and measures wider.
        if (c.stripped)
            EXPECT_EQ(size.cx, strippedSize.cx);
        else
            EXPECT_GT(size.cx, strippedSize.cx);
        // Row 3 has a plain line before the link, so multi-line cells give two line heights.
        EXPECT_EQ(size.cy, c.lines * gh);
    }
    // The link and line settings are put back so that later tests measure plain text.
    grid.setURLShow(false);
    grid.setURLFull(false);
    grid.setMultilinecells(false);
}

TEST_F(ViewTest, GraphicsMeasureWhatTheyAddBesideOrAboveTheText)
{
    QImage bitmap(10, 8, QImage::Format_RGB32);
    struct Case {
        TCellHAlign ha;
        TCellVAlign va;
        bool text;
        int width, height;
    };
    // cellHeight is what a graphic with vaFull adds, since it fills the cell's height.
    const int cellHeight = cell(1, 1).Bottom - cell(1, 1).Top;
    const Case cases[] = {
        {haLeft, vaTop, false, 10, 8},         {haLeft, vaTop, true, 0, 0},        {haBeforeText, vaTop, true, 10, 0},
        {haAfterText, vaCenter, true, 10, 0},  {haRight, vaAboveText, true, 0, 8}, {haRight, vaUnderText, true, 0, 8},
        {haLeft, vaFull, true, 0, cellHeight},
    };
    for (const Case &c : cases) {
        grid.AddBitmap(1, 1, &bitmap, false, c.ha, c.va);
        grid.setCells(1, 1, c.text ? QStringLiteral("t") : QString());
        const platform::TSize size = grid.GetCellGraphicSize(1, 1);
        EXPECT_EQ(size.cx, c.width) << int(c.ha) << int(c.va) << c.text;
        EXPECT_EQ(size.cy, c.height) << int(c.ha) << int(c.va) << c.text;
        // The bitmap is removed so the next case adds its own alignments to an empty cell.
        grid.RemoveBitmap(1, 1);
    }
    EXPECT_EQ(grid.GetCellGraphicSize(1, 1).cx, 0) << "no graphic";

    grid.AddRadioButton(2, 2, true);
    EXPECT_EQ(grid.GetCellGraphicSize(2, 2).cx, grid.ControlLook().RadioSize);

    QStringList items{QStringLiteral("ab"), QStringLiteral("cde")};
    const int gh = grid.MeasureCellText(grid.Canvas(), QStringLiteral("x"), false).cy;
    const int ab = grid.Canvas().TextWidth(QStringLiteral("ab"));
    const int cde = grid.Canvas().TextWidth(QStringLiteral("cde"));
    grid.AddRadio(3, 2, 1, 0, &items);
    // For example, with "ab" 14 and "cde" 20 pixels wide, the items side by side need 14 + 12 + 20
    // + 12 = 58.
    EXPECT_EQ(grid.GetCellGraphicSize(3, 2).cx, ab + 12 + cde + 12) << "side by side";
    EXPECT_EQ(grid.GetCellGraphicSize(3, 2).cy, gh);
    grid.AddRadio(3, 3, 0, 0, &items);
    // Stacked, the same items need max(14, 20) + 12 = 32 wide and, with a line height of 13, 2 ×
    // max(16, 13) = 32 high.
    EXPECT_EQ(grid.GetCellGraphicSize(3, 3).cx, std::max(ab, cde) + 12) << "one above the other";
    EXPECT_EQ(grid.GetCellGraphicSize(3, 3).cy, 2 * std::max(16, gh));
}

// GetCellGraphicInfo gives a graphic's kind-given size, its alignments and
// whether the text is drawn beside it: the painter places it by these.
TEST_F(ViewTest, GraphicInfoGivesTheKindsSizeAlignmentsAndWhetherTextIsDrawn)
{
    QImage bitmap(10, 8, QImage::Format_RGB32);
    const int check = grid.ControlLook().CheckSize;
    struct Case {
        const char *kind;
        std::function<void(TExStringGrid &)> add;
        int width, height;
        bool text;
        bool explicitPlace; // placed by the adding call's alignments
        TCellHAlign ha;
        TCellVAlign va;
    };
    const Case cases[] = {
        {"bitmap", [&](TExStringGrid &g) { g.AddBitmap(1, 1, &bitmap, false, haAfterText, vaCenter); }, 10, 8, true,
         true, haAfterText, vaCenter},
        {"check box", [](TExStringGrid &g) { g.AddCheckBox(1, 1, true, false); }, check, check, true, false, haLeft,
         vaTop},
        {"data check box", [](TExStringGrid &g) { g.AddCheckBox(1, 1, true, true); }, check, check, false, false,
         haLeft, vaTop},
        {"progress pie", [](TExStringGrid &g) { g.AddProgressPie(1, 1, platform::clRed, 40); }, 20, 20, true, false,
         haLeft, vaTop},
        {"progress", [](TExStringGrid &g) { g.AddProgress(1, 1, platform::clRed, platform::clWhite); }, 0, 0, false,
         false, haLeft, vaTop},
        {"rating", [](TExStringGrid &g) { g.AddRating(1, 1, 5, platform::clRed, platform::clSilver); }, 90, 16, false,
         false, haLeft, vaTop},
        {"button", [](TExStringGrid &g) { g.AddButton(1, 1, 30, 14, QStringLiteral("Go"), haRight, vaBottom); }, 30, 14,
         true, true, haRight, vaBottom},
    };
    for (const Case &c : cases) {
        c.add(grid);
        // Every output starts at a value the right answer never has, so each check shows the call
        // wrote it.
        TCellVAlign va = vaFull;
        TCellHAlign ha = haFull;
        bool text = !c.text;
        int h = -1;
        int w = -1;
        const TCellGraphic *g = grid.GetCellGraphicInfo(1, 1, va, ha, text, h, w);
        ASSERT_NE(g, nullptr) << c.kind;
        EXPECT_EQ(g, grid.GetCellGraphic(1, 1)) << c.kind;
        EXPECT_EQ(w, c.width) << c.kind;
        EXPECT_EQ(h, c.height) << c.kind;
        EXPECT_EQ(text, c.text) << c.kind;
        // Kinds added with their own alignments report those; the others report the alignments
        // stored on the graphic.
        EXPECT_EQ(int(ha), int(c.explicitPlace ? c.ha : g->FCellHAlign)) << c.kind;
        EXPECT_EQ(int(va), int(c.explicitPlace ? c.va : g->FCellVAlign)) << c.kind;
        // The graphic is removed so the next kind is added to an empty cell.
        grid.RemoveCellGraphic(1, 1);
    }
    TCellVAlign va = vaTop;
    TCellHAlign ha = haLeft;
    bool text = false;
    int h = -1;
    int w = -1;
    EXPECT_EQ(grid.GetCellGraphicInfo(2, 2, va, ha, text, h, w), nullptr);
    // With no graphic the call returns null, gives zero width and height, and says the text is
    // drawn.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(text) << "a cell without graphic draws its text";
}

TEST_F(ViewTest, ZoomGrowsThePaintedAndTheMeasuredText)
{
    grid.setCells(2, 2, QStringLiteral("Wide"));
    const TRect r = cell(2, 2);
    // The ink of the unzoomed text and its wrapped height are taken as the baseline.
    const QRect plain = darkBox(paint(), r);
    const platform::TSize measured = grid.GetCellTextSize(2, 2, true, false);
    grid.Zoom(4);
    const QRect zoomed = darkBox(paint(), cell(2, 2));
    EXPECT_GT(zoomed.width(), plain.width());
    EXPECT_GT(zoomed.height(), plain.height());
    // Zoom must grow the wrapped measured height as well as the painted text.
    EXPECT_GT(grid.GetCellTextSize(2, 2, true, false).cy, measured.cy);
}

TEST_F(ViewTest, WrappedMeasuringTakesTheCellsWidthAndRoomForAButton)
{
    grid.setColWidths(1, 80);
    grid.setCells(1, 1, QStringLiteral("one two three four five six seven"));
    const int gh = grid.MeasureCellText(grid.Canvas(), QStringLiteral("x"), false).cy;
    const platform::TSize line = grid.GetCellTextSize(1, 1);
    const platform::TSize wrapped = grid.GetCellTextSize(1, 1, true, false);
    const platform::TSize beside = grid.GetCellTextSize(1, 1, true, true);
    EXPECT_EQ(line.cy, gh);
    EXPECT_GT(line.cx, 80);
    // With the column 80 wide, the wrapped text may be at most 80 - 4 - 4 = 72 wide.
    EXPECT_LE(wrapped.cx, 80 - 2 * 2 - 2 * 2) << "the offsets and two pixels each side";
    EXPECT_GE(wrapped.cy, 3 * gh);
    // The height must be an exact number of lines.
    EXPECT_EQ(wrapped.cy % gh, 0) << "whole lines";
    // Asking for room beside the text for a button leaves at most 80 - 8 - 17 = 55 pixels for it.
    EXPECT_LE(beside.cx, 80 - 8 - 17);
    EXPECT_GE(beside.cy, wrapped.cy) << "a narrower room takes as many lines or more";

    grid.setCells(1, 2, QStringLiteral("<b>bold</b> and <i>more</i> words to wrap here"));
    const platform::TSize html = grid.GetCellTextSize(1, 2);
    const platform::TSize htmlWrapped = grid.GetCellTextSize(1, 2, true, false);
    // The markup text measures on one line unless wrapping is asked for; wrapped, it needs more
    // height.
    EXPECT_GT(html.cx, 80) << "one line unless wrapped";
    EXPECT_GT(htmlWrapped.cy, html.cy);
}

// TColor keeps red in the low byte and blue in the high one, so 0x0000FF matches the pixels
// painted as Qt::red.
bool pureRed(TColor c) { return c == 0x0000FF; }
bool pureBlue(TColor c) { return c == 0xFF0000; }

// An icon shows at the size of its picture, as it is placed.
TEST_F(ViewTest, AnIconShowsAtTheSizeOfItsPicture)
{
    grid.setColWidths(1, 80);
    // Row 2 is made 60 pixels high and column 1 80 wide, so the largest icon, 40 pixels, fits
    // without being clipped.
    grid.setRowHeights(2, 60);
    for (const int side : {16, 24, 40}) {
        SCOPED_TRACE(side);
        QPixmap red(side, side);
        red.fill(Qt::red);
        QIcon icon(red);
        grid.AddIcon(1, 2, &icon, haLeft, vaTop);
        // The red ink must be as large as the picture, so each icon is drawn neither scaled up nor
        // down.
        EXPECT_EQ(boxOf(paint(), cell(1, 2), pureRed).size(), QSize(side, side));
        grid.RemoveIcon(1, 2);
    }
}

// A grid that draws a cell on a canvas given to it.
struct CellDrawingGrid : TExStringGrid {
    using TExStringGrid::RenderCell;
};

// A bitmap, an icon and a picture read the right way round in a
// right-to-left grid, whether or not the canvas mirrors the grid: the red
// half stays left of the blue one.
TEST(RightToLeftPictures, ReadTheRightWayRoundOnEveryCanvas)
{
    QImage halves(16, 16, QImage::Format_RGB32);
    // The left half is red and the right half blue, so the left edges of the two colours show
    // which way the picture reads.
    halves.fill(Qt::blue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    // Green corners: the colour a transparent bitmap leaves out.
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        halves.setPixel(corner, qRgb(0, 255, 0));
    QIcon icon(QPixmap::fromImage(halves));
    // An opaque bitmap, a transparent bitmap, an icon and an unstretched picture, each added at
    // the left top.
    const std::function<void(TExStringGrid &)> kinds[] = {
        [&](TExStringGrid &g) { g.AddBitmap(1, 1, &halves, false, haLeft, vaTop); },
        [&](TExStringGrid &g) { g.AddBitmap(1, 1, &halves, true, haLeft, vaTop); },
        [&](TExStringGrid &g) { g.AddIcon(1, 1, &icon, haLeft, vaTop); },
        [&](TExStringGrid &g) { g.AddPicture(1, 1, &halves, false, noStretch, 0, haLeft, vaTop); },
    };
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        for (const bool rtl : {false, true}) {
            for (const bool mirrored : {false, true}) {
                SCOPED_TRACE(testing::Message() << k << " " << rtl << " " << mirrored);
                // A new grid for each combination keeps the direction and graphic of one case out
                // of the next.
                CellDrawingGrid g;
                g.setScrollBars(ssNone);
                g.resize(400, 250);
                kinds[k](g);
                g.setRightToLeft(rtl);
                QImage image(200, 40, QImage::Format_RGB32);
                image.fill(Qt::white);
                platform::TCanvas canvas(&image);
                if (mirrored)
                    canvas.painter()->setTransform(QTransform(-1, 0, 0, 1, 200, 0));
                g.RenderCell(canvas, 1, 1, platform::Rect(0, 0, 100, 40), {});
                canvas.endPainting();
                // The search covers the whole 200-pixel width because a mirrored canvas puts the
                // cell in its right half.
                const QRect red = boxOf(image, platform::Rect(0, 0, 200, 40), pureRed);
                const QRect blue = boxOf(image, platform::Rect(0, 0, 200, 40), pureBlue);
                ASSERT_FALSE(red.isEmpty());
                ASSERT_FALSE(blue.isEmpty());
                // Right to left on a plain canvas the picture reads as it is;
                // only a mirrored left-to-right grid shows it reversed.
                if (mirrored && !rtl)
                    EXPECT_GT(red.left(), blue.left());
                else
                    EXPECT_LT(red.left(), blue.left());
            }
        }
    }
}

// Rich text measures as its document lays out in the cell's room: wrapped
// only with the grid's word wrap, each run in its own size, plus the margin
// on every side; rows sized to it take the wrapped lines.
TEST_F(ViewTest, RichTextMeasuresAsItsDocumentLaysOut)
{
    grid.setColWidths(1, 80);
    const QString words = QStringLiteral("one two three four five six seven");
    grid.setCells(1, 1, words);
    grid.setCells(1, 2, QStringLiteral("{\\rtf1 %1}").arg(words));
    grid.setCells(1, 3, QStringLiteral("{\\rtf1 small}"));
    grid.setCells(1, 4, QStringLiteral("{\\rtf1 small {\\fs48 BIG}}"));
    const int gh = grid.MeasureCellText(grid.Canvas(), QStringLiteral("x"), false).cy;
    const platform::TSize plain = grid.GetCellTextSize(1, 1);
    // room is the column's width less the horizontal offset on both sides: the widest a wrapped
    // line may be.
    const int room = 80 - 2 * grid.Appearance().XYOffset.X;

    grid.setWordWrap(false);
    const platform::TSize line = grid.GetCellTextSize(1, 2);
    const int margin = grid.Appearance().XYOffset.X;
    EXPECT_NEAR(line.cx, plain.cx + 2 * margin, 3) << "one unbroken line and the margin on both sides";
    // The height is one line plus 4 pixels for the document's margin.
    EXPECT_NEAR(line.cy, gh + 4, 2);
    EXPECT_EQ(grid.GetCellTextSize(1, 2, true, false).cy, line.cy) << "the grid's word wrap decides, not the caller's";
    const platform::TSize small = grid.GetCellTextSize(1, 3);
    // The 48-size run is taller than the rest of the line, so the line's height grows by more than
    // half a plain line.
    EXPECT_GT(grid.GetCellTextSize(1, 4).cy, small.cy + gh / 2) << "a larger run later makes the line taller";
    // The large run must be wider than twice the plain "BIG" in the grid's font.
    EXPECT_GT(grid.GetCellTextSize(1, 4).cx, small.cx + 2 * grid.Canvas().TextWidth(QStringLiteral("BIG")));

    grid.setWordWrap(true);
    const platform::TSize wrapped = grid.GetCellTextSize(1, 2);
    // With word wrap on, the words break into lines no wider than the room, taking three lines or
    // more.
    EXPECT_LE(wrapped.cx, room);
    EXPECT_GE(wrapped.cy, 3 * gh + 4);
    grid.AutoSizeRow(2);
    // AutoSizeRow must make the row at least as tall as the wrapped text.
    EXPECT_GE(grid.RowHeights(2), wrapped.cy);
}

TEST_F(ViewTest, AutoNumAlignPutsNumbersRightUnlessTheCellHasARecord)
{
    grid.setAutoNumAlign(true);
    struct Case {
        const char *text;
        bool centred;
        TAlignment expected;
        bool coloured = false; // a record whose alignment is left as it starts
    };
    // Numbers go to the right; text, empty cells, a cell explicitly centred and a cell with any
    // record keep their own alignment.
    const Case cases[] = {
        {"12.5", false, taRightJustify}, {"-3", false, taRightJustify}, {"abc", false, taLeftJustify},
        {"12", true, taCenter},          {"", false, taLeftJustify},    {"12", false, taLeftJustify, true},
        {"=A1", true, taLeftJustify}, // a formula goes by what it reads as
    };
    for (const Case &c : cases) {
        grid.setCells(1, 1, QString::fromUtf8(c.text));
        // The cell's properties are freed so each case starts without a record; only the centred
        // and coloured cases make one again.
        grid.FreeCellProperties(1, 1);
        if (c.centred)
            grid.setAlignments(1, 1, taCenter);
        if (c.coloured)
            grid.setColors(1, 1, 0x00FF00);
        // ha starts at left, so a result of left means no rule moved it.
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        grid.ResolveCellAlignment(1, 1, ha, va);
        EXPECT_EQ(int(ha), int(c.expected)) << c.text;
    }
    grid.setAutoNumAlign(false);
    grid.FreeCellProperties(1, 1);
    grid.setCells(1, 1, QStringLiteral("12"));
    // ha starts at centre here, so left in the result shows it was written over, and a number no
    // longer goes to the right with the setting off.
    TAlignment ha = taCenter;
    TVAlignment va = vtaTop;
    grid.ResolveCellAlignment(1, 1, ha, va);
    EXPECT_EQ(int(ha), int(taLeftJustify));
}

} // namespace

namespace {

TEST_F(GlyphTest, BitmapStylesDrawOurOwnGlyphsWithTheirCornerColourClear)
{
    struct Case {
        const char *name;
        QSize size;
    };
    for (const Case c : {Case{"ESGCHK01", {20, 20}}, Case{"ESGCHK04", {20, 20}}, Case{"ESGCHK05", {16, 16}},
                         Case{"ESGCHK08", {16, 16}}, Case{"ESGRAD01", {16, 16}}, Case{"ESGRAD08", {16, 16}}})
        EXPECT_EQ(platform::loadResourceImage(QString::fromUtf8(c.name)).size(), c.size) << c.name;
    for (const TControlStyle style : {csFenlo, csWinXP}) {
        const QImage on = glyph(style, true, 0, false);
        const QImage off = glyph(style, false, 0, false);
        // The top-left pixel stays green: the glyph's corner colour is drawn as transparent.
        EXPECT_EQ(at(on, 0, 0), 0x00FF00) << "the corner colour is clear";
        EXPECT_NE(on, off) << int(style);
        // A valid difference box shows the bitmap glyph differs from the classic one somewhere.
        EXPECT_TRUE(differenceBox(on, glyph(csClassic, true, 0, false), platform::Rect(0, 0, 25, 25)).isValid());
    }
}

} // namespace

#include "controls/grid/model/ExCGrid.h"

namespace {

TEST(ColumnGridPaint, DataCheckBoxColumnsShowBoxesInPlaceOfTheirTexts)
{
    TExColumnGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(400, 250);
    // Column 2 holds "Y" and "N" under a data check box editor; column 3 holds a plain "Y" to
    // compare with.
    grid.Columns()[2]->setEditor(edDataCheckBox);
    grid.setCells(2, 2, QStringLiteral("Y"));
    grid.setCells(2, 3, QStringLiteral("N"));
    grid.setCells(3, 2, QStringLiteral("Y"));
    const QImage image = grid.paintToImage();
    const TRect yes = grid.CellRect(2, 2);
    const TRect no = grid.CellRect(2, 3);
    const TRect text = grid.CellRect(3, 2);
    const auto drawn = [](TColor c) { return c != platform::clWhite; };
    // Right - 1 and Bottom - 1 keep the search off each cell's last column and row.
    const QRect boxYes =
        viewtest::boxOf(image, platform::Rect(yes.Left, yes.Top, yes.Right - 1, yes.Bottom - 1), drawn);
    const QRect boxNo = viewtest::boxOf(image, platform::Rect(no.Left, no.Top, no.Right - 1, no.Bottom - 1), drawn);
    ASSERT_FALSE(boxYes.isEmpty());
    ASSERT_FALSE(boxNo.isEmpty());
    EXPECT_EQ(boxYes.size(), boxNo.size()) << "the same box frame, checked or not";
    // The test passes at the first pixel where the check box cell differs from the plain "Y" cell;
    // if every pixel matches, the cell showed its text.
    for (int y = 0; y < yes.Bottom - yes.Top - 1; ++y)
        for (int x = 0; x < yes.Right - yes.Left - 1; ++x)
            if (image.pixel(yes.Left + x, yes.Top + y) != image.pixel(text.Left + x, text.Top + y))
                return; // differs from the plain "Y" of the next column
    ADD_FAILURE() << "the data check box cell shows its text";
}

} // namespace

#include "controls/grid/view/paint/RotatedText.h"

namespace {

// The rotated box placed by the alignments: its corners' box lands on the
// rectangle's edges.
TEST(RotatedText, BoxSitsInTheRectangleByTheAlignments)
{
    struct Case {
        int angle, ha, va;
        TRect expectedBox; // where the rotated box lands
    };
    const TRect r = platform::Rect(10, 20, 110, 220);
    const int w = 40, h = 10;
    // As the cases show, ha 1 puts the box at the right and 2 in the middle; va 1 puts it in the
    // middle and 2 at the bottom.
    const Case cases[] = {
        {0, 0, 0, {10, 20, 50, 30}},    {0, 1, 2, {70, 210, 110, 220}}, {90, 0, 0, {10, 20, 20, 60}},
        {90, 2, 1, {55, 100, 65, 140}}, {180, 1, 0, {70, 20, 110, 30}}, {270, 0, 2, {10, 180, 20, 220}},
    };
    for (const Case &c : cases) {
        TRect start = r;
        // RotatedTextOrigin moves start's top-left corner to the point the rotated text is drawn
        // from.
        RotatedTextOrigin(start, c.ha, c.va, w, h, c.angle);
        const platform::TSize box = RotatedTextBox(w, h, c.angle);
        // The box from the start point: the corners relative to it.
        const double a = c.angle * 3.14159265358979 / 180.0;
        const double xs[] = {0, w * std::cos(a), h * std::sin(a), w * std::cos(a) + h * std::sin(a)};
        // At 90 degrees xs is {0, 0, 10, 10} and ys {0, -40, 0, -40}, so the box's top is 40 above
        // the start; for {90, 0, 0} the start is (10, 60) and the box {10, 20, 20, 60}.
        const double ys[] = {0, -w * std::sin(a), h * std::cos(a), -w * std::sin(a) + h * std::cos(a)};
        const int left = start.Left + int(std::lround(*std::min_element(std::begin(xs), std::end(xs))));
        const int top = start.Top + int(std::lround(*std::min_element(std::begin(ys), std::end(ys))));
        EXPECT_EQ((TRect{left, top, left + box.cx, top + box.cy}), c.expectedBox) << c.angle << " " << c.ha << c.va;
    }
}

TEST_F(ViewTest, RotatedCellMeasuresItsRotatedBox)
{
    grid.AddRotated(1, 1, 90, QStringLiteral("Rotated"));
    grid.setCells(2, 1, QStringLiteral("Rotated"));
    const platform::TSize text = grid.GetCellTextSize(2, 1);
    const platform::TSize size = grid.GetCellTextSize(1, 1);
    // Rotated by 90 degrees, the box's width is the plain text's height and its height the plain
    // text's width, each plus 12.
    EXPECT_EQ(size.cx, text.cy + 12) << "as wide as the text is high";
    EXPECT_EQ(size.cy, text.cx + 12);
    EXPECT_EQ(grid.TotalXOffset(), 4);
    grid.setXYOffsetTopLeftOnly(true);
    // With the offset on the top-left only, the total vertical offset comes to 2.
    EXPECT_EQ(grid.TotalYOffset(), 2);
}

TEST_F(ViewTest, RotatedTextIsDrawnUpright)
{
    // Rows are made 120 pixels tall so the standing text fits.
    grid.setDefaultRowHeight(120);
    grid.AddRotated(1, 1, 90, QStringLiteral("Rotated"));
    const QImage image = paint();
    const QRect box = darkBox(image, cell(1, 1));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width()) << "standing text";
}

// A bitmap added as transparent shows the cell where its corner colour is;
// an opaque one shows all of its pixels.
TEST_F(ViewTest, ATransparentBitmapLetsTheCellShowThroughItsCornerColour)
{
    const auto green = [](TColor c) { return c == 0x00FF00; };
    const auto red = [](TColor c) { return c == 0x0000FF; };
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        // The bitmap is made by the grid and filled in place: green all round, with a 4 x 4 red
        // square at (2, 2).
        QImage *bmp = grid.CreateBitmap(1, 2, transparent, haLeft, vaTop);
        *bmp = QImage(8, 8, QImage::Format_RGB32);
        bmp->fill(Qt::green);
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x)
                bmp->setPixel(x, y, qRgb(255, 0, 0));
        const QImage image = paint();
        EXPECT_EQ(boxOf(image, cell(1, 2), red).size(), QSize(4, 4));
        // Transparent, the green corner colour is left out and no green shows; opaque, the green
        // border is painted.
        EXPECT_EQ(boxOf(image, cell(1, 2), green).isEmpty(), transparent);
    }
}

// A picture kept in a file is read and drawn when its cell is painted, at
// its own size also when only its name was given (as a stream gives it).
TEST_F(ViewTest, AFilePictureIsDrawnInItsCell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("red.png"));
    QImage picture(10, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    for (const bool nameOnly : {false, true}) {
        SCOPED_TRACE(nameOnly);
        TFilePicture *cellPicture = grid.CreateFilePicture(1, 2, false, noStretch, 0, haLeft, vaTop);
        // With the name only, the file is not read until the cell is painted; the same 10 x 6 red
        // box must show either way.
        if (nameOnly)
            cellPicture->setFilenameUnread(file);
        else
            cellPicture->setFilename(file);
        const QImage image = paint();
        EXPECT_EQ(boxOf(image, cell(1, 2), [](TColor c) { return c == 0x0000FF; }).size(), QSize(10, 6));
    }
}

// A rotated header text stands in for the cell's text, and the sort
// indicator of its column still shows at the cell's top right.
TEST_F(ViewTest, ARotatedHeaderShowsItsColumnsSortIndicator)
{
    grid.setColWidths(1, 80);
    grid.AddRotated(1, 0, 90, QStringLiteral("R"));
    // The indicator is first shown for column 2, so the cell's paint differs from the second paint
    // only by column 1's indicator.
    grid.changeSortSettings([](TSortSettings &s) {
        s.Show = true;
        s.Column = 2;
    });
    const QImage elsewhere = paint();
    grid.changeSortSettings([](TSortSettings &s) { s.Column = 1; });
    const QImage sorted = paint();
    const TRect r = cell(1, 0);
    const QRect indicator = differenceBox(elsewhere, sorted, r);
    ASSERT_FALSE(indicator.isEmpty());
    EXPECT_NEAR(indicator.center().x(), r.Right - 10, 3);
    // The indicator's centre must be about 10 pixels left of the cell's right edge and 8 below its
    // top.
    EXPECT_NEAR(indicator.center().y(), r.Top + 8, 3);
}

} // namespace
