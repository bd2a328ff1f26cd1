// Cell borders with their own pens, the background picture and gradient in
// cells, graphics placed by their alignments, the print branch of the
// colour resolution and the window border of the gradient looks.
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/base/paint/ColorSteps.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "platform/draw/Canvas.h"

#include <QWidget>

#include <map>
#include <utility>

using namespace controls;
using namespace viewtest;
using platform::TRect;

namespace {

// Cell (2,2) asks for all four borders in a 0x0000FF pen, while the prop hook gives every cell's
// bottom pen 0xFF0000. The checks show that the bottom pen is used only where a border is asked
// for: cell (3,3) sets no borders and shows neither colour, even though its bottom pen changed
// too.
TEST_F(ViewTest, CellBordersTakeTheirPensAndStayInsideTheLines)
{
    grid.OnGetCellBorder = [](TExStringGrid *, int ARow, int ACol, platform::TPen &APen, TCellBorders &Borders) {
        if (ACol == 2 && ARow == 2) {
            Borders.set();
            APen.setColor(0x0000FF);
        }
    };
    grid.OnGetCellBorderProp = [](TExStringGrid *, int, int, platform::TPen &, platform::TPen &, platform::TPen &,
                                  platform::TPen &BottomPen) { BottomPen.setColor(0xFF0000); };
    const QImage image = paint();
    const TRect r = cell(2, 2);
    const QRect red = boxOf(image, platform::InflateRect(r, 2, 2), [](TColor c) { return c == 0x0000FF; });
    // QRect takes a width and a height, so the box runs over columns Left+1 to Right-2 and rows
    // Top to Bottom-3. That keeps left, top and right inside the grid lines and clear of the
    // bottom line drawn at Bottom-2.
    EXPECT_EQ(red, QRect(r.Left + 1, r.Top, r.Right - r.Left - 2, r.Bottom - r.Top - 2)) << "left, top and right";
    const int mid = (r.Left + r.Right) / 2;
    EXPECT_EQ(at(image, mid, r.Bottom - 2), 0xFF0000) << "the bottom with its own pen";
    // The bottom line in its own pen starts one pixel left of the cell.
    EXPECT_EQ(at(image, r.Left - 1, r.Bottom - 2), 0xFF0000) << "from a pixel left of the cell";
    EXPECT_EQ(boxOf(image, cell(3, 3), [](TColor c) { return c == 0x0000FF || c == 0xFF0000; }), QRect())
        << "no border where none is asked";
}

// A cell with no borders set is still offered its pens exactly once per paint, whether fixed or
// normal.
TEST_F(ViewTest, BorderPensAreOfferedForEveryCellPainted)
{
    std::map<std::pair<int, int>, int> offered;
    grid.OnGetCellBorderProp = [&](TExStringGrid *, int ARow, int ACol, platform::TPen &, platform::TPen &,
                                   platform::TPen &, platform::TPen &) {
        // The hook passes the row before the column, and the key is stored as (col, row) to match
        // the loop below.
        ++offered[{ACol, ARow}];
    };
    paint();
    for (const auto &[col, row] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}, {4, 4}})
        EXPECT_EQ(offered[std::pair(col, row)], 1) << col << "," << row << ": a cell without borders";
}

// A column item's bottom border and pen reach the normal cells of that column but leave its fixed
// header cell free of the pen's colour.
TEST(ColumnGridBorders, ItemsBorderTheirNormalCells)
{
    TExColumnGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(400, 250);
    grid.Columns()[1]->setBorders(TCellBorders().set(cbBottom));
    grid.Columns()[1]->BorderPen().setColor(0x00C000);
    const QImage image = grid.paintToImage();
    const TRect normal = grid.CellRect(1, 2);
    const TRect fixed = grid.CellRect(1, 0);
    EXPECT_EQ(at(image, (normal.Left + normal.Right) / 2, normal.Bottom - 2), 0x00C000);
    EXPECT_TRUE(boxOf(image, fixed, [](TColor c) { return c == 0x00C000; }).isEmpty()) << "not the headers";
}

// Builds an 8 by 6 picture in which every pixel differs: red is 20+30x (20 to 230), green is
// 20+30y (20 to 170) and blue is 90. A sampled pixel therefore tells which place in the tile it
// came from.
QImage pattern()
{
    QImage image(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(20 + 30 * x, 20 + 30 * y, 90));
    return image;
}

// Gives the colour the tile shows at offset (x, y) from its origin, wrapping by the picture's 8 by
// 6 size; for example (9, 5) gives the colour of (1, 5).
TColor patternAt(int x, int y) { return platform::RGB(20 + 30 * (x % 8), 20 + 30 * (y % 6), 90); }

// The tile origin is the top-left of cell (1,1), and the picture must run on across cell borders.
// The widths 37 and 23 are no multiples of 8 and 6, so a tiling restarted in each cell would give
// other colours at the sampled offsets (3,3), (9,5) and (20,12).
TEST_F(ViewTest, TiledBackgroundRunsOnAcrossTheNormalCells)
{
    TBackGround back = grid.Appearance().BackGround;
    back.Bitmap = pattern();
    back.Display = bdTile;
    back.Cells = bcNormal;
    grid.setBackGround(back);
    grid.setColWidths(1, 37); // widths that are no multiple of the picture
    grid.setRowHeights(1, 23);
    const QImage image = paint();
    const int x0 = grid.CellRect(1, 1).Left;
    const int y0 = grid.CellRect(1, 1).Top;
    // Row 1 holds the selection, which shows instead of the picture.
    for (const auto &[col, row] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{1, 3}, std::pair{3, 4}}) {
        const TRect r = cell(col, row);
        for (const auto &[dx, dy] : {std::pair{3, 3}, std::pair{9, 5}, std::pair{20, 12}}) {
            const int x = r.Left + dx;
            const int y = r.Top + dy;
            EXPECT_EQ(at(image, x, y), patternAt(x - x0, y - y0)) << col << "," << row << " at " << x << "," << y;
        }
    }
    const TRect fixed = cell(2, 0);
    // The header cell is compared with the colour the tiling would have put there, so any tiling
    // under the fixed cells would be caught.
    EXPECT_NE(at(image, fixed.Left + 5, fixed.Top + 5), patternAt(fixed.Left + 5 - x0, 5)) << "headers left alone";
}

// With bdFixed one copy of the picture sits at (Left, Top). Top is set two pixels into row 3 so
// that the copy lies over normal cells.
TEST_F(ViewTest, FixedBackgroundPictureSitsAtItsPlace)
{
    TBackGround back = grid.Appearance().BackGround;
    back.Bitmap = pattern();
    back.Display = bdFixed;
    back.Left = 100;
    back.Top = cell(1, 3).Top + 2;
    grid.setBackGround(back);
    const QImage image = paint();
    const int y = back.Top;
    // Pixel 103 is 3 right of Left, so it matches pattern (3, 2); pixel 107 is the picture's last
    // column.
    EXPECT_EQ(at(image, 103, y + 2), patternAt(3, 2));
    EXPECT_EQ(at(image, 107, y + 5), patternAt(7, 5));
    // Pixel 109 is 9 past Left, beyond the 8-pixel picture; a repeated tile would show pattern (1,
    // 2) there.
    EXPECT_NE(at(image, 109, y + 2), patternAt(1, 2)) << "no tiles";
}

// A horizontal gradient from white to black spans the grid's width. Pixel x is mapped to step
// x*128/width out of 0..127, so a pixel at half the width gets step 64. Every row must show the
// same colour at a given x.
TEST_F(ViewTest, BackgroundGradientRunsAcrossTheGrid)
{
    TBackGround back = grid.Appearance().BackGround;
    back.Display = bdGradientHorz;
    back.Color = 0xFFFFFF;
    back.ColorTo = 0x000000;
    back.Cells = bcNormal;
    grid.setBackGround(back);
    const QImage image = paint();
    const int y1 = (cell(1, 2).Top + cell(1, 2).Bottom) / 2;
    const int y2 = (cell(1, 4).Top + cell(1, 4).Bottom) / 2;
    // Starts above any byte value so the first sample passes; after that the red byte may never
    // rise from left to right.
    int last = 256;
    for (int col = 1; col < 5; ++col) {
        const TRect r = cell(col, 2);
        for (int x = r.Left + 1; x < r.Right - 2; x += 3) {
            const TColor c = at(image, x, y1);
            EXPECT_EQ(c, BlendColorStep(0xFFFFFF, 0x000000, 0, 127, x * 128 / grid.width())) << x;
            EXPECT_EQ(c, at(image, x, y2)) << "the same in every row";
            EXPECT_LE(int(platform::GetRValue(c)), last);
            last = platform::GetRValue(c);
        }
    }
}

// A cell's own record, made here by setting its font colour, must not hide the bands or the
// gradient under it. Both band colours are equal, so the row's band does not matter. The gradient
// runs from black to black, so any step is black.
TEST_F(ViewTest, CellRecordsMadeUnderBandsOrAGradientKeepShowingThem)
{
    grid.Bands().setActive(true);
    grid.Bands().setPrimaryColor(0x00FFFF);
    grid.Bands().setSecondaryColor(0x00FFFF);
    grid.setFontColors(2, 3, 0x0000FF); // makes the cell's record
    EXPECT_EQ(at(paint(), cell(2, 3).Left + 3, cell(2, 3).Top + 3), 0x00FFFF);
    grid.Bands().setActive(false);

    TBackGround back = grid.Appearance().BackGround;
    back.Display = bdGradientVert;
    back.Color = 0x000000;
    back.ColorTo = 0x000000;
    grid.setBackGround(back);
    grid.setFontColors(3, 3, 0x0000FF);
    EXPECT_EQ(at(paint(), cell(3, 3).Left + 3, cell(3, 3).Top + 3), 0x000000);
}

// Empty font styles make records for one fixed-column cell and one fixed-row cell. An empty
// difference box means both cells paint exactly as they did without a record.
TEST_F(ViewTest, FixedCellsWithARecordKeepTheLook)
{
    grid.setBorderSingle(false);
    const QImage plain = paint();
    grid.setFontStyles(0, 2, platform::FontStyle{}); // a record for a fixed-column cell
    grid.setFontStyles(2, 0, platform::FontStyle{});
    const QImage recorded = paint();
    EXPECT_EQ(differenceBox(plain, recorded, cell(0, 2)), QRect());
    EXPECT_EQ(differenceBox(plain, recorded, cell(2, 0)), QRect());
}

// The bitmap is 10 by 8 and filled with QColor(0, 0, 255), which the TColor check matches as
// 0xFF0000. Each case adds the bitmap and removes it again, so only one copy is ever in the cell.
TEST_F(ViewTest, BitmapsArePlacedByTheirAlignments)
{
    grid.setColWidths(1, 100);
    grid.setRowHeights(1, 40);
    QImage bitmap(10, 8, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 0, 255));
    const TRect c = cell(1, 1);
    // The cell less its line, inset by the offset and one more pixel.
    const TRect r = platform::Rect(c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1);
    struct Case {
        TCellHAlign ha;
        TCellVAlign va;
        int x, y;
    };
    const Case cases[] = {
        {haLeft, vaTop, r.Left + 1, r.Top + 1},
        {haRight, vaBottom, r.Right - 1 - 10, r.Bottom - 1 - 8},
        {haCenter, vaCenter, r.Left + (r.Right - r.Left - 10) / 2, r.Top + (r.Bottom - r.Top - 8) / 2},
    };
    for (const Case &k : cases) {
        grid.AddBitmap(1, 1, &bitmap, false, k.ha, k.va);
        const QImage image = paint();
        EXPECT_EQ(boxOf(image, c, [](TColor t) { return t == 0xFF0000; }), QRect(k.x, k.y, 10, 8))
            << int(k.ha) << int(k.va);
        grid.RemoveBitmap(1, 1);
    }
}

TEST_F(ViewTest, CellColourHookPaintsTheCell)
{
    // The hook receives the row before the column.
    grid.OnGetCellColor = [](TExStringGrid *, int ARow, int ACol, TGridDrawState, platform::TBrush &ABrush,
                             platform::TFont &) {
        if (ACol == 2 && ARow == 2)
            ABrush.setColor(0x00C000);
    };
    const TRect r = cell(2, 2);
    EXPECT_EQ(at(paint(), r.Left + 5, r.Top + 5), 0x00C000);
}

// Resolves one cell's colours, font and gradient the way painting or printing does, with print
// chosen per call.
struct VisualTest : ViewTest {
    struct Result {
        TColor brush;
        int fontSize;
        TGridDrawState state;
        TCellGradientDirection gd;
        TColor to; // the gradient's end
    };
    // The font is preset to size 9 so a test can see whether the grid replaces it. The state goes
    // in by value and comes back as GetVisualProperties left it. Only brush colour, font size,
    // state, gradient direction and gradient end are returned.
    Result resolve(int col, int row, bool print, TGridDrawState state = {})
    {
        platform::TBrush brush;
        platform::TFont font;
        font.setSize(9);
        TColor to = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        grid.GetVisualProperties(col, row, state, print, true, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
        return {brush.Color(), font.Size(), state, gd, to};
    }
};

// The cell has its own colour and a horizontal gradient direction. Once it is passed as selected,
// the direction becomes vertical regardless.
TEST_F(VisualTest, ASelectedCellsGradientRunsTopToBottom)
{
    grid.setColors(2, 3, 0x00FF00);
    grid.setGradients(2, 3, GradientHorizontal);
    EXPECT_EQ(resolve(2, 3, false).gd, GradientHorizontal) << "the cell's own direction";
    EXPECT_EQ(resolve(2, 3, false, TGridDrawState(gdSelected)).gd, GradientVertical) << "selected";
}

// A cell's gradient end runs from the colour the cell starts in, its own
// or the grid's, and, in a fixed cell, from the fixed colour; the look's
// gradient under the fixed cells keeps its own.
TEST_F(VisualTest, ACellsGradientEndHoldsWithoutAColourOfItsOwn)
{
    // Start names which colour the brush is expected to begin from in each case.
    enum Start { Grid, Fixed, LookGradient };
    struct Case {
        int col, row;
        TGridLook look;
        Start start;
    };
    for (const Case c :
         {Case{2, 3, glClassic, Grid}, Case{2, 0, glClassic, Fixed}, Case{2, 0, glOffice2007, LookGradient}}) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " look " << int(c.look));
        grid.setLook(c.look);
        grid.setColor(0xFFFFFF);
        grid.setFixedColor(0xC0C0C0);
        // Only the gradient's end is set, with no start colour of the cell's own.
        grid.setColorsTo(c.col, c.row, 0x0000FF);
        const Result r = resolve(c.col, c.row, false);
        const TGridAppearance &look = grid.Appearance();
        // The start is the grid's white for a normal cell and the fixed colour for a classic
        // header. Under the Office 2007 look a header starts from the look's gradient, and there
        // the end also comes from the look rather than the cell.
        EXPECT_EQ(r.brush, c.start == Grid    ? TColor(0xFFFFFF)
                           : c.start == Fixed ? TColor(0xC0C0C0)
                                              : look.FenloGradientFrom);
        EXPECT_EQ(r.to, c.start == LookGradient ? look.FenloGradientTo : TColor(0x0000FF));
    }
}

TEST_F(VisualTest, PrintingTakesThePrintFontsAndHookAndLeavesTheSelectionOut)
{
    // Separate print fonts of 20 and 14 apply only while UseDisplayFont is false.
    grid.PrintSettings().UseDisplayFont = false;
    grid.PrintSettings().Font.setSize(20);
    grid.PrintSettings().FixedFont.setSize(14);
    int printed = 0;
    int shown = 0;
    grid.OnGetCellPrintColor = [&](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &) {
        ++printed;
    };
    grid.OnGetCellColor = [&](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &) {
        ++shown;
    };
    grid.setSelection({1, 1, 2, 2});
    grid.setLook(glClassic);

    // The two print resolves must fire only the print hook, and the two screen resolves below only
    // the screen hook. So printed stays at 2 while shown reaches 2.
    const Result normal = resolve(2, 2, true);
    EXPECT_EQ(normal.fontSize, 20);
    // Cell (2,2) lies inside the selection {1,1,2,2}, yet printing gives it the grid's colour and
    // clears its selected flag.
    EXPECT_EQ(normal.brush, grid.Color()) << "a selected cell prints unselected";
    EXPECT_FALSE(normal.state.testFlag(gdSelected));
    const Result header = resolve(2, 0, true);
    EXPECT_EQ(header.fontSize, 14);
    EXPECT_EQ(header.brush, grid.FixedColor());
    // A printed header keeps the fixed colour and the fixed print font, but its state loses
    // gdFixed.
    EXPECT_FALSE(header.state.testFlag(gdFixed)) << "the fixed state is the screen's";
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(shown, 0);

    const Result screen = resolve(2, 2, false);
    // The size 9 passed in is replaced by the grid's own font size on screen.
    EXPECT_EQ(screen.fontSize, grid.Font().Size()) << "the grid's font, not the one passed in";
    EXPECT_EQ(screen.brush, grid.Appearance().SelectionColor);
    EXPECT_TRUE(resolve(2, 0, false).state.testFlag(gdFixed));
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(shown, 2);

    // With UseDisplayFont set, even printing uses the grid's font.
    grid.PrintSettings().UseDisplayFont = true;
    EXPECT_EQ(resolve(2, 2, true).fontSize, grid.Font().Size());
}

// Bands of length 2 and 1 give the rows 1 and 2 the primary colour, row 3 the secondary and row 4
// the primary again. Printing shows the grid's colour until Print is set, after which row 3 prints
// in the secondary colour.
TEST_F(VisualTest, BandsPrintOnlyWhenTheySaySo)
{
    TBands &bands = grid.Bands();
    bands.setActive(true);
    bands.setPrimaryColor(0x00FFFF);
    bands.setSecondaryColor(0xFF00FF);
    bands.setPrimaryLength(2);
    bands.setSecondaryLength(1);
    const TColor expected[] = {0x00FFFF, 0x00FFFF, 0xFF00FF, 0x00FFFF};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(resolve(3, row, false).brush, expected[row - 1]) << row;
        EXPECT_EQ(resolve(3, row, true).brush, grid.Color()) << row;
    }
    bands.Print = true;
    EXPECT_EQ(resolve(3, 3, true).brush, 0xFF00FF);
    // Header row 0 takes the look's gradient start, not a band colour.
    EXPECT_EQ(resolve(3, 0, false).brush, grid.Appearance().FenloGradientFrom) << "headers keep their look";
}

// The column's PrintColor must already be in the brush when the grid's print hook runs; this is
// checked inside the hook itself.
TEST(ColumnGridPrint, ItemColoursThenTheGridsHookAndBandedColumnsKeepTheirBands)
{
    TExColumnGrid grid;
    grid.Columns()[1]->PrintColor = 0x123456;
    int fired = 0;
    grid.OnGetCellPrintColor = [&](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &ABrush,
                                   platform::TFont &) {
        ++fired;
        EXPECT_EQ(ABrush.Color(), 0x123456) << "after the item";
    };
    platform::TBrush brush;
    platform::TFont font;
    grid.DoGetCellPrintColor(1, 1, {}, brush, font);
    EXPECT_EQ(fired, 1);
    grid.OnGetCellPrintColor = nullptr;

    // The colour resolution of a printed cell ends with the print colour.
    TGridDrawState state;
    TColor to = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    TCellGradientDirection gd = GradientVertical;
    TExStringGrid &base = grid;
    // Called through a TExStringGrid reference. A printed cell ends with the column's PrintColor,
    // while on screen it gets the column's Color.
    base.GetVisualProperties(1, 2, state, true, false, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
    EXPECT_EQ(brush.Color(), 0x123456);
    base.GetVisualProperties(1, 2, state, false, false, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
    EXPECT_EQ(brush.Color(), grid.Columns()[1]->Color()) << "on screen the column's colour";

    // With bands printing and the column showing bands, the band colour already in the brush is
    // kept instead of being replaced by PrintColor.
    grid.Bands().setActive(true);
    grid.Bands().Print = true;
    grid.Columns()[1]->setShowBands(true);
    brush.setColor(0x00FFFF);
    grid.DoGetCellPrintColor(1, 1, {}, brush, font);
    EXPECT_EQ(brush.Color(), 0x00FFFF);
}

// Puts the grid in a parent whose background is pure green, so pixels the grid leaves unpainted
// show up as 0x00FF00.
struct BorderTest : ViewTest {
    QWidget parent;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setParent(&parent);
        QPalette palette = parent.palette();
        palette.setColor(parent.backgroundRole(), QColor(0, 255, 0));
        parent.setPalette(palette);
        // The ring on the window's edge; fitted cells are a test of their own.
        grid.setFitCellsInGrid(false);
    }
    // A QWidget deletes its children when it is destroyed. The derived fixture's parent is
    // destroyed before the base fixture's grid member, so the grid is taken off the parent first
    // to keep it from being deleted twice.
    ~BorderTest() override { grid.setParent(nullptr); }
};

TEST_F(BorderTest, GradientLooksRingTheWindowInTheBorderColour)
{
    const TColor border = grid.Appearance().BorderColor;
    struct Case {
        TGridLook look;
        bool flat, single, ring;
    };
    // Only XP, Soft, Office 2007 and ListView ring the window, and only when not flat and with a
    // single border. Classic, Standard and Custom never do, and XP loses the ring when flat or
    // without a single border.
    const Case cases[] = {
        {glXP, false, true, true},       {glSoft, false, true, true},      {glOffice2007, false, true, true},
        {glClassic, false, true, false}, {glStandard, false, true, false}, {glListView, false, true, true},
        {glXP, true, true, false},       {glXP, false, false, false},      {glCustom, false, true, false},
    };
    for (const Case &c : cases) {
        grid.setLook(c.look);
        grid.setFlat(c.flat);
        grid.setBorderSingle(c.single);
        const QImage image = paint();
        const int w = image.width();
        const int h = image.height();
        // Samples the top-left corner, the right edge at y 40, the bottom edge at x 30 and the
        // bottom-left corner.
        for (const auto &[x, y] : {std::pair{0, 0}, std::pair{w - 1, 40}, std::pair{30, h - 1}, std::pair{0, h - 1}})
            EXPECT_EQ(at(image, x, y) == border, c.ring) << int(c.look) << c.flat << c.single << " " << x << "," << y;
    }
}

// With fitted cells the border colour lies one pixel inside each edge (at 1, w-2 and h-2). The
// outermost pixels show the parent's green.
TEST_F(BorderTest, FittedCellsGetTheBorderInsideAndTheParentsColourOutside)
{
    grid.setFitCellsInGrid(true);
    const QImage image = paint();
    const int w = image.width();
    const int h = image.height();
    const TColor border = grid.Appearance().BorderColor;
    EXPECT_EQ(at(image, 1, 30), border);
    EXPECT_EQ(at(image, 50, 1), border);
    EXPECT_EQ(at(image, w - 2, 30), border);
    EXPECT_EQ(at(image, 50, h - 2), border);
    EXPECT_EQ(at(image, 0, 30), 0x00FF00);
    EXPECT_EQ(at(image, w - 1, h - 1), 0x00FF00);
}

// While StartUpdate holds updates, the non-client paint leaves the white fill untouched; after
// ResetUpdate the same call draws the border. Each canvas lives in its own block, so it is gone
// before the pixel is read.
TEST_F(BorderTest, NoBorderWhileUpdatesAreHeld)
{
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::TCanvas canvas(&image);
        grid.StartUpdate();
        grid.GridNCPaintMessage(canvas);
        grid.ResetUpdate();
    }
    EXPECT_EQ(at(image, 0, 0), platform::clWhite);
    {
        platform::TCanvas canvas(&image);
        grid.GridNCPaintMessage(canvas);
    }
    EXPECT_EQ(at(image, 0, 0), grid.Appearance().BorderColor);
}

} // namespace

namespace {

// Records the rectangle each cell's content is given.
class RectProbe : public TExStringGrid {
public:
    // Holds the rectangle each cell was last given, keyed by (col, row); every paint overwrites
    // the entries of the previous one.
    std::map<std::pair<int, int>, TRect> rects;

protected:
    // Records the rectangle, then paints the cell as usual, so the picture itself is unchanged.
    void RenderCell(platform::TCanvas &ACanvas, int ACol, int ARow, TRect ARect, TGridDrawState AState) override
    {
        rects[{ACol, ARow}] = ARect;
        TExStringGrid::RenderCell(ACanvas, ACol, ARow, ARect, AState);
    }
};

// For line widths 1 and 3, fixed cell (1,0) keeps its left and top but loses one pixel on the
// right and two at the bottom. Normal cell (2,2) is inset by the line width on every side, for
// example by 3 pixels each side when the width is 3.
TEST(CellGeometry, FixedCellsLoseARightAndTwoBottomPixelsOthersTheLineWidth)
{
    for (const int lineWidth : {1, 3}) {
        RectProbe grid;
        grid.setScrollBars(ssNone);
        grid.resize(300, 200);
        grid.setGridLineWidth(lineWidth);
        grid.paintToImage();
        const TRect fixed = grid.CellRect(1, 0);
        const TRect normal = grid.CellRect(2, 2);
        EXPECT_EQ((grid.rects[{1, 0}]), platform::Rect(fixed.Left, fixed.Top, fixed.Right - 1, fixed.Bottom - 2))
            << lineWidth;
        EXPECT_EQ((grid.rects[{2, 2}]), platform::InflateRect(normal, -lineWidth, -lineWidth)) << lineWidth;
    }
}

} // namespace

namespace {

// Right of the last column and below the last row.
struct EmptyAreaTest : ViewTest {
    // Gives the first x past the last column and its grid line; bottom() gives the same below the
    // last row.
    int right() const { return cell(grid.ColCount() - 1, 0).Right + grid.GridLineWidth(); }
    int bottom() const { return cell(0, grid.RowCount() - 1).Bottom + grid.GridLineWidth(); }
};

// The horizontal gradient must carry on into the empty area right of the columns. Each red byte
// may be within 3 of the step the whole-width mapping gives, and every sample 7 pixels further
// right must be strictly darker. The assert guarantees more than 20 pixels of empty area to
// sample.
TEST_F(EmptyAreaTest, TheGradientRunsOnPastTheCells)
{
    grid.setFitCellsInGrid(false); // cells that leave an empty area to paint
    TBackGround back = grid.Appearance().BackGround;
    back.Display = bdGradientHorz;
    back.Color = 0xFFFFFF;
    back.ColorTo = 0x000000;
    grid.setBackGround(back);
    ASSERT_LT(right() + 20, grid.width());
    const QImage image = paint();
    int last = 256;
    for (int x = right() + 2; x < grid.width(); x += 7) {
        const int red = platform::GetRValue(at(image, x, 10));
        EXPECT_NEAR(red, platform::GetRValue(BlendColorStep(0xFFFFFF, 0x000000, 0, 127, x * 128 / grid.width())), 3)
            << x;
        EXPECT_LT(red, last) << "darker to the right";
        last = red;
    }
    // Below the rows too, at the same shade in every line.
    EXPECT_EQ(at(image, 40, bottom() + 3), at(image, 40, grid.height() - 2));
    EXPECT_NE(at(image, 40, bottom() + 3), at(image, 300, bottom() + 3));

    back.Display = bdGradientVert;
    grid.setBackGround(back);
    const QImage vertical = paint();
    // A vertical gradient is constant along a line and lighter nearer the top.
    EXPECT_EQ(at(vertical, right() + 3, 100), at(vertical, grid.width() - 2, 100));
    EXPECT_GT(platform::GetRValue(at(vertical, 40, bottom() + 2)),
              platform::GetRValue(at(vertical, 40, grid.height() - 2)));
}

// With neither a gradient display nor a picture, the empty area keeps the plain grid colour. A
// vertical gradient whose end is clNone also leaves it plain.
TEST_F(EmptyAreaTest, NothingWithoutAnEndColour)
{
    TBackGround back = grid.Appearance().BackGround;
    const TColor plain = platform::ColorToRGB(grid.Color());
    EXPECT_EQ(at(paint(), right() + 5, 5), plain) << "no gradient display, no picture";
    back.Display = bdGradientVert;
    back.Color = 0x0000FF;
    back.ColorTo = platform::clNone;
    grid.setBackGround(back);
    EXPECT_EQ(at(paint(), right() + 5, 5), plain);

    // Once an end colour is set and 30 columns run past the right edge, the only empty area left
    // is below the rows, and it is painted.
    back.ColorTo = 0x00FF00;
    grid.setBackGround(back);
    grid.setColCount(30);
    EXPECT_NE(at(paint(), 10, bottom() + 5), plain) << "below the rows, the columns running on";
}

TEST_F(EmptyAreaTest, TilesContinueFromTheFirstNormalCell)
{
    TBackGround back = grid.Appearance().BackGround;
    back.Bitmap = pattern();
    back.Display = bdTile;
    back.Cells = bcNormal;
    grid.setBackGround(back);
    const QImage image = paint();
    // The tiles start one pixel before the first normal cell moved by XYOffset.
    const int x0 = cell(1, 1).Left + grid.Appearance().XYOffset.X - 1;
    const int y0 = cell(1, 1).Top + grid.Appearance().XYOffset.Y - 1;
    for (const auto &[x, y] :
         {std::pair{right() + 4, 30}, std::pair{grid.width() - 3, 200}, std::pair{77, bottom() + 9}})
        EXPECT_EQ(at(image, x, y), patternAt(x - x0, y - y0)) << x << "," << y;

    // With pictures for fixed cells only, the empty area shows the grid's plain colour.
    back.Cells = bcFixed;
    grid.setBackGround(back);
    EXPECT_EQ(at(paint(), right() + 4, 30), platform::ColorToRGB(grid.Color())) << "fixed cells only: none here";
}

} // namespace

namespace {

// Resolves a cell for the screen only and keeps brush colour, font colour and state. SetUp chooses
// the classic look and a selection colour of 0xC08040 with no gradient end, so the selection is
// one plain colour.
struct SelectionColours : ViewTest {
    struct Result {
        TColor brush;
        TColor font;
        TGridDrawState state;
    };
    Result resolve(int col, int row, TGridDrawState state = {})
    {
        platform::TBrush brush;
        platform::TFont font;
        TColor to = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        grid.GetVisualProperties(col, row, state, false, true, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
        return {brush.Color(), font.Color(), state};
    }
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setLook(glClassic);
        grid.setSelectionColor(0xC08040);
        grid.setSelectionColorTo(platform::clNone);
    }
};

TEST(MixColors, ChannelsByPercentEitherColourAloneAtTheEnds)
{
    struct Case {
        TColor color, color2;
        int percent;
        TColor expected;
    };
    // The percent is the share of the first colour: 100 gives the first alone, 0 the second, and
    // clNone on either side gives the other colour. Channels round half to even. For example, 0xFF
    // at 50 percent is 127.5 and becomes 0x80; 3 becomes 1.5 and then 2; 1 becomes 0.5 and then 0;
    // 0xFF at 25 percent is 63.75 and becomes 0x40.
    const Case cases[] = {
        {0x0000FF, 0xFF0000, 100, 0x0000FF},
        {0x0000FF, 0xFF0000, 0, 0xFF0000},
        {platform::clNone, 0xFF0000, 50, 0xFF0000},
        {0x0000FF, platform::clNone, 50, 0x0000FF},
        // 127.5 goes to the even 128; 0.5 to the even 0, 1.5 to 2.
        {0x0000FF, 0xFF0000, 50, 0x800080},
        {0x000301, 0x000000, 50, 0x000200},
        {0x0000FF, 0x000000, 25, 0x000040},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TExStringGrid::MixColors(c.color, c.color2, c.percent), c.expected)
            << std::hex << c.color << " " << c.color2 << " " << std::dec << c.percent;
}

// With the mixer on, the cell's own 0x0000FF is mixed half and half into 0xC08040. Channel by
// channel, C0 with 00 gives 60, 80 with 00 gives 40, and 40 with FF gives 159.5, which rounds to
// A0, so the result is 0x6040A0. Cell (1,1) has no colour of its own and stays in the selection
// colour. A factor of 100 shows only the selection colour.
TEST_F(SelectionColours, TheMixerShowsACellsOwnColourThroughTheSelection)
{
    grid.setColors(2, 2, 0x0000FF);
    grid.setSelection({1, 1, 3, 3});
    EXPECT_EQ(resolve(2, 2).brush, 0xC08040) << "without the mixer the selection colour";
    grid.setSelectionColorMixer(true);
    EXPECT_EQ(resolve(2, 2).brush, TExStringGrid::MixColors(0xC08040, 0x0000FF, 50));
    EXPECT_EQ(resolve(2, 2).brush, 0x6040A0);
    EXPECT_EQ(resolve(1, 1).brush, 0xC08040) << "a cell in the grid's colour";
    grid.setSelectionColorMixerFactor(100);
    EXPECT_EQ(resolve(2, 2).brush, 0xC08040);
}

// The current row 2 shows the full selection colour. The other chosen row 4 shows the colour
// brightened by ScaleColorPercent at 7 and is flagged selected.
TEST_F(SelectionColours, DisjunctRowsOtherThanTheCurrentOneAreBrighter)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.FocusCell(1, 2);
    grid.setRowSelect(2, true);
    grid.setRowSelect(4, true);
    EXPECT_EQ(resolve(1, 2).brush, 0xC08040);
    EXPECT_EQ(resolve(1, 4).brush, ScaleColorPercent(0xC08040, 7));
    EXPECT_TRUE(resolve(1, 4).state.testFlag(gdSelected));
    // A gradient selection is left as it is.
    grid.setSelectionColorTo(0xFFFFFF);
    EXPECT_EQ(resolve(1, 4).brush, 0xC08040);
    // The base grid's own selection does not count.
    EXPECT_FALSE(resolve(1, 3, TGridDrawState(gdSelected)).state.testFlag(gdSelected));
}

// The current cell (2,2) is not in the chosen list. Even passed as selected and focused, it
// resolves unselected in the grid's colour, while the chosen cell (3,3) takes the selection
// colour.
TEST_F(SelectionColours, UnderDisjunctCellSelectionTheCurrentCellOutsideTheListLooksUnselected)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    grid.FocusCell(2, 2);
    grid.setSelectedCells(3, 3, true);
    const Result current = resolve(2, 2, TGridDrawState(gdSelected) | gdFocused);
    EXPECT_FALSE(current.state.testFlag(gdSelected));
    EXPECT_EQ(current.brush, grid.Color());
    EXPECT_EQ(resolve(3, 3).brush, 0xC08040);
}

// Rows 2 and 4 are chosen, and an Alt press on row 3 keeps them. While the button is held, the
// pressed row shows the cell grid's selection, mixed with the cell's own 0x0000FF. The chosen row
// 2 stays brightened.
TEST_F(SelectionColours, APlainPressOnADisjunctRowShowsTheCellGridsSelectionWhileHeld)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setSelectionColorMixer(true);
    grid.setColors(1, 3, 0x0000FF);
    grid.setRowSelect(2, true);
    grid.setRowSelect(4, true);
    // Alt keeps the rows chosen before.
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, viewtest::centre(cell(1, 3)), Qt::AltModifier);
    ASSERT_EQ(grid.Row(), 3);
    const Result pressed = resolve(1, 3, TGridDrawState(gdSelected));
    EXPECT_TRUE(pressed.state.testFlag(gdSelected)) << "the pressed row shows the cell grid's selection";
    EXPECT_EQ(pressed.brush, TExStringGrid::MixColors(0xC08040, 0x0000FF, 50));
    EXPECT_FALSE(resolve(2, 3).state.testFlag(gdSelected)) << "outside the cell grid's selection";
    const Result chosen = resolve(1, 2);
    EXPECT_EQ(chosen.state, TGridDrawState(gdSelected));
    EXPECT_EQ(chosen.brush, ScaleColorPercent(0xC08040, 7));
    // A chosen row under the held button shows unchosen.
    grid.setRowSelect(3, true);
    // Once row 3 is chosen while the button is still held, it shows unchosen in its own colour.
    // The release that follows keeps the grid from being left mid-press.
    const Result held = resolve(1, 3, TGridDrawState(gdSelected));
    EXPECT_FALSE(held.state.testFlag(gdSelected));
    EXPECT_EQ(held.brush, 0x0000FF);
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, viewtest::centre(cell(1, 3)), Qt::AltModifier);
}

// A plain press on column 2, then columns 2 and 3 are chosen. While the button is held, the
// pressed column shows unselected. Column 3, once unchosen, keeps only the cell grid's selected
// flag, drops focused, and shows the plain selection colour. After the release, column 2 shows as
// chosen.
TEST_F(SelectionColours, APlainPressOnADisjunctColumnShowsTheCellGridsSelectionWhileHeld)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, viewtest::centre(cell(2, 2)), Qt::NoModifier);
    ASSERT_EQ(grid.Col(), 2);
    grid.setColSelect(2, true);
    grid.setColSelect(3, true);
    EXPECT_FALSE(resolve(2, 2).state.testFlag(gdSelected)) << "the pressed column";
    EXPECT_EQ(resolve(3, 2).state, TGridDrawState(gdSelected));
    grid.setColSelect(3, false);
    const Result unchosen = resolve(3, 2, TGridDrawState(gdSelected) | gdFocused);
    EXPECT_EQ(unchosen.state, TGridDrawState(gdSelected)) << "the cell grid's selection while held";
    EXPECT_EQ(unchosen.brush, 0xC08040);
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, viewtest::centre(cell(2, 2)), Qt::NoModifier);
    EXPECT_EQ(resolve(2, 2).state, TGridDrawState(gdSelected)) << "chosen, the button up";
}

// Any cell other than the current one keeps the selected flag it is passed, yet gets the grid's
// colour because it is not in the chosen list.
TEST_F(SelectionColours, UnderDisjunctCellSelectionOnlyTheCurrentCellLeavesTheCellGridsSelection)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    grid.FocusCell(2, 2);
    const Result other = resolve(4, 4, TGridDrawState(gdSelected));
    EXPECT_TRUE(other.state.testFlag(gdSelected));
    EXPECT_EQ(other.brush, grid.Color()) << "not chosen: not in the selection's colours";
}

// Row 1 is disabled and row 2 hidden. The row chosen as 3 resolves selected at 3, and row 2 does
// not.
TEST_F(SelectionColours, DisjunctRowsThatCanBeDisabledAreChosenByTheShownRow)
{
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setRowEnabled(1, false);
    grid.HideRow(2);
    grid.setRowSelect(3, true);
    EXPECT_EQ(resolve(1, 3).state, TGridDrawState(gdSelected));
    EXPECT_FALSE(resolve(1, 2).state.testFlag(gdSelected));
}

TEST_F(ViewTest, TheModifiedMarkGoesWithItsRowWhenRowsAboveAreHidden)
{
    // Row 4 is marked as modified, and the mark is sampled two pixels left of the fixed column's
    // right edge at mid-height. Hiding row 2 moves the mark up to shown row 3, and unhiding row 2
    // puts it back at row 4.
    grid.ShowModified().Enabled = true;
    grid.ShowModified().setColor(0xFF00FF);
    grid.setRowModified(4, true);
    const auto marked = [&](int row) {
        const platform::TRect r = cell(0, row);
        return paint().pixelColor(r.Right - 2, (r.Top + r.Bottom) / 2) == QColor(255, 0, 255);
    };
    ASSERT_TRUE(marked(4));
    grid.HideRow(2);
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(4));
    grid.UnHideRow(2);
    EXPECT_TRUE(marked(4));
    EXPECT_FALSE(marked(3));
}

// A selected cell first shows the selection text colour. A disabled grid shows the disabled font
// colour on selected and unselected cells alike. A disabled row 3 affects only that row, and
// switching UseDisabledFont off stops the disabled colour.
TEST_F(SelectionColours, ADisabledGridOrRowShowsTheDisabledFontColourOverTheSelection)
{
    grid.setSelectionTextColor(0x0000FF);
    grid.setSelection({1, 1, 2, 2});
    EXPECT_EQ(resolve(1, 1).font, 0x0000FF);
    grid.setEnabled(false);
    EXPECT_EQ(resolve(1, 1).font, grid.DisabledFontColor());
    EXPECT_EQ(resolve(3, 3).font, grid.DisabledFontColor());
    grid.setEnabled(true);
    grid.setRowEnabled(3, false);
    EXPECT_EQ(resolve(3, 3).font, grid.DisabledFontColor());
    EXPECT_NE(resolve(3, 4).font, grid.DisabledFontColor());
    grid.setUseDisabledFont(false);
    EXPECT_NE(resolve(3, 3).font, grid.DisabledFontColor());
}

} // namespace

namespace {

// A header gets the fixed font's name. Cell (2,2) gets its record's size, name and colour. The
// hook, which receives the row first, sets size 20 for (3,3), and (3,2) keeps the grid's font
// name. The hook fires once for each of the four fontOf calls.
TEST_F(ViewTest, FontPropertiesTakeTheFixedOrNormalFontTheCellsOwnAndTheHook)
{
    grid.FixedFont().setName(QStringLiteral("DejaVu Serif"));
    grid.setFontSizes(2, 2, 15);
    grid.setFontNames(2, 2, QStringLiteral("Liberation Mono"));
    grid.setFontColors(2, 2, 0x0000FF);
    int hooked = 0;
    grid.OnGetCellColor = [&](TExStringGrid *, int ARow, int ACol, TGridDrawState, platform::TBrush &,
                              platform::TFont &AFont) {
        ++hooked;
        if (ACol == 3 && ARow == 3)
            AFont.setSize(20);
    };
    const auto fontOf = [&](int col, int row) {
        TGridDrawState state;
        platform::TFont font;
        platform::TBrush brush;
        grid.GetFontProperties(col, col, row, state, font, brush, true);
        return font;
    };
    EXPECT_EQ(fontOf(1, 0).Name(), QStringLiteral("DejaVu Serif"));
    const platform::TFont own = fontOf(2, 2);
    EXPECT_EQ(own.Size(), 15);
    EXPECT_EQ(own.Name(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(own.Color(), 0x0000FF);
    EXPECT_EQ(fontOf(3, 3).Size(), 20);
    EXPECT_EQ(fontOf(3, 2).Name(), grid.Font().Name());
    EXPECT_EQ(hooked, 4);
    grid.OnGetCellColor = nullptr;
}

// The size and face a cell's record gives its font count where the cell is
// painted and printed, as they do where it is measured.
TEST_F(ViewTest, ACellsOwnFontSizeAndNameReachItsVisualFont)
{
    // The record's size and name must reach the font both on screen and when printing.
    grid.setFontSizes(2, 2, 15);
    grid.setFontNames(2, 2, QStringLiteral("Liberation Mono"));
    for (const bool print : {false, true}) {
        TGridDrawState state;
        platform::TBrush brush;
        platform::TFont font;
        TColor to = platform::clNone, mirror = platform::clNone, mirrorTo = platform::clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        grid.GetVisualProperties(2, 2, state, print, false, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
        EXPECT_EQ(font.Size(), 15) << "print " << print;
        EXPECT_EQ(font.Name(), QStringLiteral("Liberation Mono")) << "print " << print;
    }
}

} // namespace
