// Node glyphs, tree lines and sort indicators, drawn on an image and read
// back pixel by pixel.
#include "../ViewFixture.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/grid/view/paint/SortIndicator.h"
#include "platform/draw/Canvas.h"

namespace {

using namespace controls;
using namespace viewtest;

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;
constexpr TColor kGray = 0x808080;
constexpr TColor kYellow = 0x00FFFF;

// An image of one cell, 64 x 24, and a canvas on it.
struct Drawing {
    // The image is larger than kCell so that pixels just past the cell's right and bottom edges
    // can be read and shown untouched.
    explicit Drawing(TColor fill = kWhite) : image(80, 32, QImage::Format_ARGB32), canvas(&image)
    {
        // TColor keeps red in its low byte and blue in its high byte: the blue picture reads back
        // as 0xFF0000. So the colour is split into its parts before it fills the image.
        image.fill(QColor(platform::GetRValue(fill), platform::GetGValue(fill), platform::GetBValue(fill)));
    }
    QImage take()
    {
        // The canvas ends its painting before the image is returned, so the copy holds every
        // stroke drawn so far.
        canvas.endPainting();
        return image;
    }
    QImage image;
    // Declared after image, so image is built first: members are constructed in declaration order,
    // and the canvas gets a pointer to a finished image.
    platform::TCanvas canvas;
};

// Its Bottom is 24 and exclusive, so y 24 is the first pixel below the cell, and the 80 x 32 image
// leaves room to check that nothing is drawn there.
const TRect kCell = platform::Rect(0, 0, 64, 24); // middle at y 12

// A blue picture whose corner pixel (the colour drawing leaves out) is green.
platform::TBitmap bluePicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixel(0, 0, qRgb(0, 255, 0));
    return platform::TBitmap(image);
}

// Ten rows, one fixed; a node at row 1 over rows 1..3.
struct NodeGlyphTest : ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.AddNode(1, 3);
    }
    // Draws the node glyph of row 1 alone. Tree lines are turned off so only the glyph shows. The
    // node's state is changed only when it differs from the one asked for. A fresh drawing filled
    // with the background is used each time, so two calls can be compared pixel by pixel.
    QImage glyph(TNodeType type, bool contracted, TColor background = kWhite)
    {
        grid.CellNode().setNodeType(type);
        grid.CellNode().setShowTree(false);
        if (contracted != grid.GetNodeState(1))
            grid.SetNodeState(1, contracted);
        Drawing d(background);
        grid.RenderNodeGlyph(d.canvas, kCell, 1, background);
        return d.take();
    }
};

TEST_F(NodeGlyphTest, TheIndentIsTheLevelTimesNodeIndent)
{
    // Row 2 lies in the level 1 node over rows 1..3, so its indent is 1 x 12. Row 3 is then inside
    // both that node and the new one over rows 2..3, so 2 x 12 = 24. Row 5 lies outside every node
    // and gets 0.
    EXPECT_EQ(grid.RowNodeIndent(2), 12);
    grid.AddNode(2, 2);
    EXPECT_EQ(grid.RowNodeIndent(3), 24);
    EXPECT_EQ(grid.RowNodeIndent(5), 0);
    TExStringGrid plain;
    // A grid without nodes indents nothing.
    EXPECT_FALSE(plain.HasNodes());
    EXPECT_EQ(plain.RowNodeIndent(1), 0);
}

TEST_F(NodeGlyphTest, AFlatNodeShowsAPlusContractedAndAMinusExpanded)
{
    // Level 1: the glyph starts at 12 - 6 - 4 = 2, its box 4 further right:
    // (6, 8) to (14, 16), signs 2 to 7 pixels in.
    const QImage expanded = glyph(cnFlat, false);
    EXPECT_EQ(at(expanded, 6, 8), kBlack) << "the frame";
    // (13, 15) is the far corner of the 8 x 8 box that starts at (6, 8).
    EXPECT_EQ(at(expanded, 13, 15), kBlack);
    EXPECT_EQ(at(expanded, 7, 9), 0xC0C0C0u) << "the face";
    // The minus runs from 6 + 2 = 8 to 6 + 6 = 12 on the middle row, y 12.
    for (int x = 8; x <= 12; ++x)
        EXPECT_EQ(at(expanded, x, 12), kBlack) << "minus at " << x;
    EXPECT_EQ(at(expanded, 10, 10), 0xC0C0C0u) << "no plus bar";
    EXPECT_EQ(at(expanded, 5, 12), kWhite) << "nothing outside the box";

    const QImage contracted = glyph(cnFlat, true);
    for (int y = 10; y <= 14; ++y)
        EXPECT_EQ(at(contracted, 10, y), kBlack) << "plus bar at " << y;
    // Only the vertical bar at x 10, y 10..14 differs. Its middle pixel (10, 12) is already black
    // in the minus, yet the box still spans all five rows.
    EXPECT_EQ(differenceBox(expanded, contracted, kCell), QRect(10, 10, 1, 5));
}

// A 3D node frames its cell light above and left, dark below and right,
// and keeps the cell's face: the text under it is painted first.
TEST_F(NodeGlyphTest, A3DNodeFramesItsCellAndKeepsItsFace)
{
    // A yellow background tells the untouched face apart from the white and gray frame.
    const QImage expanded = glyph(cn3D, false, kYellow);
    const QImage contracted = glyph(cn3D, true, kYellow);
    for (const QImage &image : {expanded, contracted}) {
        EXPECT_EQ(at(image, 30, 0), kWhite) << "top";
        EXPECT_EQ(at(image, 0, 12), kWhite) << "left";
        EXPECT_EQ(at(image, 63, 12), kGray) << "right";
        EXPECT_EQ(at(image, 30, 23), kGray) << "bottom";
        EXPECT_EQ(at(image, 40, 5), kYellow) << "the face is not filled";
        EXPECT_EQ(at(image, 30, 24), kYellow) << "nothing outside the cell";
    }
    // Raised while contracted, sunken while expanded: only the box differs.
    EXPECT_TRUE(differenceBox(expanded, contracted, kCell).intersects(QRect(6, 8, 8, 8)));
    // From x 16 to the cell's right edge, the two states draw exactly the same.
    EXPECT_FALSE(differenceBox(expanded, contracted, platform::Rect(16, 0, 64, 24)).isValid());
}

TEST_F(NodeGlyphTest, XPAndLeafGlyphsAreOurBitmapsOverTheBackground)
{
    // XP: 9 x 9 at (6, 7), its rounded corners the cell's colour.
    const QImage open = glyph(cnXP, false, 0x0000FF);
    const QImage closed = glyph(cnXP, true, 0x0000FF);
    // The bitmap's corner pixel is not drawn, so the cell's own colour shows through at (6, 7).
    EXPECT_EQ(at(open, 6, 7), 0x0000FFu) << "corner";
    EXPECT_EQ(at(open, 10, 11), at(closed, 10, 11)) << "the minus both share";
    EXPECT_TRUE(dark(at(closed, 10, 9))) << "the plus bar";
    EXPECT_FALSE(dark(at(open, 10, 9)));
    // The XP box spans y 7..15. Its plus bar is the column x 10 from y 9 to 13, and nothing else
    // changes.
    EXPECT_EQ(differenceBox(open, closed, kCell), QRect(10, 9, 1, 5));
    // Leaf: 16 x 16 at (2, 6).
    const QImage leafOpen = glyph(cnLeaf, false, 0x00FF00);
    const QImage leafClosed = glyph(cnLeaf, true, 0x00FF00);
    // The leaf bitmap's corner also shows the background.
    EXPECT_EQ(at(leafOpen, 2, 6), 0x00FF00u);
    EXPECT_NE(leafOpen, leafClosed);
    EXPECT_TRUE(differenceBox(leafOpen, leafClosed, kCell).intersects(QRect(2, 6, 16, 16)));
    // Right of the 16-pixel leaf, from x 18 on, the two states match.
    EXPECT_FALSE(differenceBox(leafOpen, leafClosed, platform::Rect(18, 0, 64, 24)).isValid());
}

TEST_F(NodeGlyphTest, OwnGlyphsNeedBothPicturesElseTheFlatBox)
{
    const platform::TBitmap plus = bluePicture(6);
    // With only the contract picture set, the glyph is drawn exactly as the flat box.
    grid.CellNode().ContractGlyph = plus;
    const QImage onlyOne = glyph(cnGlyph, true);
    EXPECT_EQ(onlyOne, glyph(cnFlat, true));
    // The same bitmap serves as both pictures. Once both are set, the own glyph replaces the box.
    grid.CellNode().ExpandGlyph = plus;
    const QImage both = glyph(cnGlyph, true);
    // At the glyph's left edge, centred: (2, 9) to (8, 15).
    EXPECT_EQ(at(both, 2, 9), kWhite) << "the corner colour is left out";
    EXPECT_EQ(at(both, 3, 10), 0xFF0000u);
    EXPECT_EQ(at(both, 7, 14), 0xFF0000u);
    // The 6 x 6 picture covers x 2..7 and y 9..14, so (8, 15) is just past it.
    EXPECT_EQ(at(both, 8, 15), kWhite);
}

TEST_F(NodeGlyphTest, TreeLinesByRow)
{
    // Row 2 lies inside the node with row 3 below it at its level; row 3
    // is the node's last.
    const auto lines = [&](int row) {
        Drawing d;
        grid.RenderTreeLines(d.canvas, kCell, row);
        return d.take();
    };
    const QImage inner = lines(2); // x0 = 12 + 6 - 12 + 2 = 8
    EXPECT_EQ(at(inner, 8, 2), kGray) << "down through the row";
    EXPECT_EQ(at(inner, 8, 23), kGray);
    EXPECT_EQ(at(inner, 40, 12), kGray) << "across to the right edge";
    EXPECT_EQ(at(inner, 40, 5), kWhite);
    const QImage last = lines(3);
    EXPECT_EQ(at(last, 8, 5), kGray);
    // Row 3 is the node's last row: below the middle, y 12, the vertical line is gone.
    EXPECT_EQ(at(last, 8, 18), kWhite) << "the last row's line stops at the middle";
    grid.CellNode().setShowTreeFull(false);
    const QImage shortLine = lines(2);
    EXPECT_EQ(at(shortLine, 14, 12), kGray);
    EXPECT_EQ(at(shortLine, 20, 12), kWhite) << "to the indent + 4 only";
    grid.CellNode().setShowTree(false);
    // With tree lines off, a row draws nothing, as a blank drawing shows.
    EXPECT_FALSE(differenceBox(lines(2), Drawing().take(), kCell).isValid());
    EXPECT_FALSE(differenceBox(lines(5), Drawing().take(), kCell).isValid()) << "outside the outline";
}

TEST_F(NodeGlyphTest, TheNodeRowsStubsJoinTheTree)
{
    // Unlike glyph(), this leaves tree lines on, so the node's own row draws its stub down toward
    // its child rows.
    grid.CellNode().setNodeType(cnFlat);
    Drawing d;
    grid.RenderNodeGlyph(d.canvas, kCell, 1, kWhite);
    const QImage image = d.take();
    // x = (12 - 12) + 6 + 2: from the middle down, the next row indented.
    EXPECT_EQ(at(image, 8, 20), kGray);
    EXPECT_EQ(at(image, 8, 2), kWhite) << "no row above at its indent";
}

TEST_F(ViewTest, SortIndicatorPlacesFollowTheAlignments)
{
    const TRect r = platform::Rect(10, 0, 110, 20);
    struct Case {
        int textWidth;
        TAlignment ha;
        int offset;
        int x;
    };
    // For left alignment, the expected places fit Left + textWidth + offset + 10. For example, 10
    // + 30 + 0 + 10 = 50 and 10 + 30 + 16 + 10 = 66. The 200-pixel caption stops at 104, and the
    // width of -5 counts as 0, giving 20. For right alignment, 110 - 30 - 10 = 70.
    for (const Case c :
         {Case{30, taLeftJustify, 0, 50}, Case{30, taLeftJustify, 16, 66}, Case{200, taLeftJustify, 0, 104},
          Case{30, taRightJustify, 0, 70}, Case{30, taCenter, 0, 18}, Case{-5, taLeftJustify, 0, 20}})
        EXPECT_EQ(sortIndicatorX(r, c.textWidth, c.ha, c.offset), c.x) << c.textWidth << " " << int(c.ha);
    // In a rect 20 high the middle is 10. Top and bottom alignment move the indicator 2 pixels
    // either way from it.
    EXPECT_EQ(sortIndicatorY(r, vtaTop), 8);
    EXPECT_EQ(sortIndicatorY(r, vtaCenter), 10);
    EXPECT_EQ(sortIndicatorY(r, vtaBottom), 12);
}

TEST_F(ViewTest, WhichHeaderCellsShowTheIndicator)
{
    grid.setColCount(5);
    grid.changeSortSettings([](TSortSettings &s) { s.Column = 2; });
    EXPECT_FALSE(grid.ShowsSortIndicator(2, 0)) << "Show is off";
    grid.changeSortSettings([](TSortSettings &s) { s.Show = true; });
    EXPECT_TRUE(grid.ShowsSortIndicator(2, 0));
    EXPECT_FALSE(grid.ShowsSortIndicator(2, 1)) << "only the sort row";
    EXPECT_FALSE(grid.ShowsSortIndicator(1, 0));
    // Column 2 is the index's first column, column 3 its second.
    grid.SortIndexes().AddIndex(2, true);
    grid.SortIndexes().AddIndex(3, false);
    EXPECT_TRUE(grid.ShowsSortIndicator(2, 0));
    EXPECT_FALSE(grid.ShowsSortIndicator(3, 0)) << "later index columns need IndexShow";
    grid.changeSortSettings([](TSortSettings &s) { s.IndexShow = true; });
    EXPECT_TRUE(grid.ShowsSortIndicator(3, 0));
    grid.setRowCount(2);
    EXPECT_FALSE(grid.ShowsSortIndicator(2, 0)) << "a header over a single row";
}

TEST_F(ViewTest, TheSortIndicatorIsAnOutlinedTriangleOrTheOwnersGlyph)
{
    grid.changeSortSettings([](TSortSettings &s) { s.Column = 2; });
    // Each call changes only the direction and draws on black, so both the white light and the
    // gray shade stand out.
    const auto draw = [&](TSortDirection direction) {
        grid.changeSortSettings([&](TSortSettings &s) { s.Direction = direction; });
        Drawing d(kBlack);
        grid.RenderSortIndicator(d.canvas, 2, 12, 20);
        return d.take();
    };
    const QImage up = draw(sdAscending);
    EXPECT_EQ(at(up, 20, 16), kWhite) << "lit base";
    EXPECT_EQ(at(up, 22, 12), kWhite) << "lit right side";
    EXPECT_EQ(at(up, 18, 12), kGray) << "shaded left side";
    const QImage down = draw(sdDescending);
    EXPECT_EQ(at(down, 20, 8), kGray) << "shaded top";
    EXPECT_EQ(at(down, 22, 12), kWhite);
    // The descending triangle's tip reaches (20, 16). The row below it stays black.
    EXPECT_NE(at(down, 20, 16), kBlack) << "the tip";
    EXPECT_EQ(at(down, 20, 17), kBlack);

    const platform::TBitmap blue = bluePicture(5);
    grid.changeSortSettings([&](TSortSettings &s) { s.UpGlyph = blue; });
    // With one picture of the pair, the triangle is drawn, pixel for pixel.
    EXPECT_EQ(draw(sdAscending), up) << "one glyph of the pair is not enough";
    grid.changeSortSettings([&](TSortSettings &s) { s.DownGlyph = blue; });
    const QImage glyph = draw(sdAscending);
    // The 5 x 5 picture covers (16, 8) to (20, 12). Its corner pixel is not drawn, and (21, 13)
    // lies past it.
    EXPECT_EQ(at(glyph, 16, 8), kBlack) << "its corner colour is left out";
    EXPECT_EQ(at(glyph, 17, 9), 0xFF0000u);
    EXPECT_EQ(at(glyph, 20, 12), 0xFF0000u);
    EXPECT_EQ(at(glyph, 21, 13), kBlack);
}

TEST_F(ViewTest, IndexedSortingNumbersEveryColumnOfTheIndex)
{
    // The sort Column stays unset; the indicators come from the two index columns alone.
    grid.changeSortSettings([](TSortSettings &s) { s.IndexShow = true; });
    grid.SortIndexes().AddIndex(2, true);
    grid.SortIndexes().AddIndex(3, false);
    const auto draw = [&](int col) {
        Drawing d;
        grid.RenderSortIndicator(d.canvas, col, 12, 20);
        return d.take();
    };
    const QImage first = draw(2); // ascending: point up, base at y 20
    EXPECT_EQ(at(first, 24, 18), kYellow);
    EXPECT_EQ(at(first, 25, 9), kWhite);
    // The column's place in the index is written as dark pixels inside (17, 9)-(24, 20).
    EXPECT_TRUE(darkBox(first, platform::Rect(17, 9, 24, 20)).isValid()) << "its number";
    const QImage second = draw(3); // descending: base at y 7, point down
    EXPECT_EQ(at(second, 25, 8), kYellow);
    EXPECT_EQ(at(second, 24, 19), kWhite);
    // Opposite directions and different numbers give different pictures.
    EXPECT_NE(first, second);
}

// A header sized to its content keeps 12 pixels beside its text for the
// filter row's button.
TEST_F(ViewTest, AHeaderSizedToItsContentKeepsTwelvePixelsForTheFilterButton)
{
    grid.setColCount(3);
    grid.setCells(1, 0, QStringLiteral("Read"));
    // Every data row holds a narrow "x", so the header caption decides the width.
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.setCells(1, r, QStringLiteral("x"));
    grid.AutoSizeCol(1);
    const int plain = grid.ColWidths(1);
    grid.setFilterDropDownAuto(true);
    grid.AutoSizeCol(1);
    // Turning on the filter row's drop-down adds exactly 12 pixels to the same content.
    EXPECT_EQ(grid.ColWidths(1), plain + 12);
}

// A caption wider than its cell is drawn whole, and the indicator, where its
// alignment puts it, over the caption's letters.
TEST_F(ViewTest, AWideCaptionRunsUnderTheSortIndicator)
{
    grid.setColCount(4);
    grid.setCells(2, 0, QStringLiteral("Addresses of meters"));
    grid.changeSortSettings([](TSortSettings &s) {
        s.Column = 2;
        s.Show = true;
    });
    // 0x0000FF is red as a TColor, so the caption's letters can be picked out by colour.
    grid.OnGetCellColor = [](TExStringGrid *, int, int, TGridDrawState, platform::TBrush &, platform::TFont &AFont) {
        AFont.setColor(0x0000FF);
    };
    // Red means red clearly above green, which also catches the lighter edge pixels of the
    // letters.
    const auto red = [](TColor c) { return platform::GetRValue(c) > platform::GetGValue(c) + 80; };
    const auto shade = [](TColor c) { return c == kGray; };
    for (const TAlignment ha : {taLeftJustify, taRightJustify}) {
        grid.OnGetAlignment = [ha](TExStringGrid *, int, int, TAlignment &HAlign, TVAlignment &) { HAlign = ha; };
        const QImage shown = paint();
        // Shrinking the cell by 2 pixels on each side keeps its borders out of both boxes.
        const TRect inside = platform::InflateRect(cell(2, 0), -2, -2);
        const QRect letters = boxOf(shown, inside, red);
        const QRect indicator = boxOf(shown, inside, shade);
        ASSERT_TRUE(letters.isValid()) << int(ha);
        ASSERT_TRUE(indicator.isValid()) << int(ha);
        // The indicator's centre column must fall within the letters' horizontal span, read at the
        // letters' middle height.
        EXPECT_TRUE(letters.contains(indicator.center().x(), letters.center().y()))
            << "the indicator stands within the caption, alignment " << int(ha);
    }
}

TEST_F(ViewTest, TheSortColumnMeasuresTenPixelsMoreForItsIndicator)
{
    grid.setColCount(3);
    // Both columns hold the same text in every row, so without sorting they measure the same.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 1; c < 3; ++c)
            grid.setCells(c, r, QStringLiteral("Volume"));
    grid.AutoSizeColumns(false);
    const int plain = grid.ColWidths(2);
    EXPECT_EQ(grid.ColWidths(1), plain);
    grid.changeSortSettings([](TSortSettings &s) {
        s.Column = 1;
        s.Show = true;
    });
    grid.AutoSizeColumns(false);
    // Only the sort column grows, by 10 pixels. The other column keeps its width.
    EXPECT_EQ(grid.ColWidths(1), plain + 10);
    EXPECT_EQ(grid.ColWidths(2), plain);
}

} // namespace

namespace {

using namespace controls;
using namespace viewtest;

TEST_F(ViewTest, APaintedGridShowsItsNodeGlyphsAndSortIndicator)
{
    grid.AddNode(1, 3);
    grid.CellNode().setNodeType(cnFlat);
    const QImage expanded = paint();
    grid.ContractNode(1);
    const QImage contracted = paint();
    // The plus bar and the stub down to the node's rows differ, both at
    // the glyph, at the cell's left.
    const QRect box = differenceBox(expanded, contracted, cell(0, 1));
    EXPECT_TRUE(box.isValid());
    // The changes lie within 16 pixels of the cell's left edge, no more than 3 pixels wide.
    EXPECT_LT(box.right(), cell(0, 1).Left + 16);
    EXPECT_LE(box.width(), 3);

    grid.setCells(2, 0, QStringLiteral("Name"));
    const QImage unsorted = paint();
    grid.changeSortSettings([](TSortSettings &s) {
        s.Column = 2;
        s.Show = true;
    });
    const QImage sorted = paint();
    // Turning the indicator on changes only pixels inside the sorted column's header, at most 9
    // wide. Column 1's header is unchanged.
    const QRect indicator = differenceBox(unsorted, sorted, cell(2, 0));
    EXPECT_TRUE(indicator.isValid());
    EXPECT_LE(indicator.width(), 9);
    EXPECT_FALSE(differenceBox(unsorted, sorted, cell(1, 0)).isValid());
}

} // namespace
