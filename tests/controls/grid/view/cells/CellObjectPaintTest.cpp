// The cell objects as they are painted offscreen: stars filled up to the
// rate in half steps, shapes in their box, the application's painter over
// or under the text, and a scroll-bar cell with its bar and its text moved
// up by the position.
#include "../ViewFixture.h"

#include "controls/grid/model/GridCellPainter.h"
#include "controls/grid/view/paint/CellPaint.h"

using namespace controls;
using namespace viewtest;
using platform::TRect;

namespace {

// The stars are found by these two exact colours.
constexpr TColor kFill = 0x0000FF;
constexpr TColor kEmpty = 0x808000;

// Column 1 is 150 wide, room for five stars 18 pixels apart, and rows 1 and 2 are 30 high.
struct CellObjectPaintTest : ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColWidths(1, 150);
        grid.setRowHeights(1, 30);
        grid.setRowHeights(2, 30);
    }
};

TEST_F(CellObjectPaintTest, RatingFillsWholeStarsAndAHalfStarUpToTheRate)
{
    struct Case {
        const char *value;
        int full;
        bool half;
    };
    const Case cases[] = {
        {"2.4", 2, true},   // rounds to 2.5
        {"2.25", 2, false}, // a tie goes to the even half: 2
        {"2.75", 3, false}, // 5.5 doubled goes to 6: 3
        {"0", 0, false},    {"5", 5, false}, {"7", 5, false}, {"none", 0, false},
    };
    grid.AddRating(1, 1, 5, kFill, kEmpty);
    const TRect r = cell(1, 1);
    for (const Case &c : cases) {
        grid.setCells(1, 1, QString::fromLatin1(c.value));
        const QImage image = paint();
        const QRect stars = boxOf(image, r, [](TColor v) { return v == kFill || v == kEmpty; });
        ASSERT_FALSE(stars.isEmpty()) << c.value;
        // Five stars 18 pixels apart; a star's outline takes the column
        // after its 16 too.
        EXPECT_EQ(stars.width(), 4 * 18 + 17);
        const int y = stars.top() + 9;
        for (int star = 1; star <= 5; ++star) {
            // The middle of each 16-pixel star is 8 in. Samples 3 to each side tell a full star,
            // with both halves filled, from a half star, with only its left filled.
            const int centre = stars.left() + (star - 1) * 18 + 8;
            const TColor left = at(image, centre - 3, y);
            const TColor right = at(image, centre + 3, y);
            // For 2.4, stars 1 and 2 are full, star 3 is filled on its left, and stars 4 and 5 are
            // empty. 7 is held at 5, and a text that is no number shows no star filled.
            const bool full = star <= c.full;
            const bool half = c.half && star == c.full + 1;
            EXPECT_EQ(left, full || half ? kFill : kEmpty) << c.value << " star " << star;
            EXPECT_EQ(right, full ? kFill : kEmpty) << c.value << " star " << star;
        }
    }
}

TEST_F(CellObjectPaintTest, ShapeFillsItsSquareLessAPixelOutlinedInItsLineColour)
{
    grid.setRowHeights(2, 40);
    grid.AddShape(1, 2, csCircle, 0x00FF00, 0x800000, haLeft, vaTop);
    const TRect r = cell(1, 2);
    const QImage image = paint();
    const QRect outline = boxOf(image, r, [](TColor v) { return v == 0x800000; });
    // The shape's square is the row height less the offset above and below it; its outline spans
    // one pixel less.
    const int side = grid.RowHeights(2) - 2 * grid.Appearance().XYOffset.Y;
    EXPECT_EQ(outline.width(), side - 1);
    EXPECT_EQ(outline.height(), side - 1);
    EXPECT_EQ(at(image, outline.center().x(), outline.center().y()), 0x00FF00) << "filled";
    EXPECT_EQ(grid.GetCellGraphicSize(1, 2).cx, 0) << "shapes take no room of their own when measured";

    // Changing the fill colour alone is enough for the new colour to show.
    grid.SetShapeColor(1, 2, 0x0000FF);
    EXPECT_FALSE(boxOf(paint(), r, [](TColor v) { return v == 0x0000FF; }).isEmpty());
}

// Fills its whole rectangle in one colour and records the cell it was drawn for. IsBackground
// chooses whether it is drawn under the text or over it.
class FillPainter : public TInterfacedPersistent, public IGridCellPainter {
public:
    bool background = false;
    int col = -1;
    int row = -1;
    void Draw(platform::TCanvas &Canvas, const TRect &R, int ACol, int ARow, bool, TExStringGrid *) override
    {
        col = ACol;
        row = ARow;
        Canvas.FillColor(R, 0xFF8000);
    }
    // It reports zero width and height; the measuring below shows that such a painter takes the
    // whole cell.
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    bool IsBackground() override { return background; }
};

// Not a painter: the cell draws nothing of it.
class Plain : public TInterfacedPersistent {};

TEST_F(CellObjectPaintTest, PainterObjectsDrawOverOrUnderTheText)
{
    grid.setColCount(4);
    // Hiding column 1 makes display column 1 show real column 2, where the painter and the text
    // go.
    grid.HideColumn(1);
    grid.setColWidths(1, 150);
    FillPainter painter;
    grid.setCells(2, 1, QStringLiteral("WWWW"));
    grid.AddInterfacedCell(2, 1, &painter);
    const TRect r = cell(1, 1); // display column 1 is real column 2
    const QImage over = paint();
    EXPECT_EQ(painter.col, 2) << "the real column";
    EXPECT_EQ(painter.row, 1);
    // Forty pixels in lies on the text, which the fill covers.
    EXPECT_EQ(at(over, r.Left + 40, r.Top + 15), 0xFF8000);
    EXPECT_TRUE(darkBox(over, r).isEmpty()) << "drawn over the text";

    painter.background = true;
    const QImage under = paint();
    // A hundred pixels in lies past the text, where the fill underneath shows.
    EXPECT_EQ(at(under, r.Left + 100, r.Top + 15), 0xFF8000);
    EXPECT_FALSE(darkBox(under, r).isEmpty()) << "the text shows on it";
    EXPECT_EQ(grid.GetCellGraphicSize(2, 1).cx, r.Right - r.Left) << "a painter of no size takes the cell";

    Plain plain;
    // Replacing the painter with an object that is not one leaves the cell's text on the plain
    // background.
    grid.AddInterfacedCell(2, 1, &plain);
    const QImage none = paint();
    EXPECT_NE(at(none, r.Left + 100, r.Top + 15), 0xFF8000);
    EXPECT_FALSE(darkBox(none, r).isEmpty());
}

TEST_F(CellObjectPaintTest, ScrollBarCellShowsItsBarAndMovesItsTextUp)
{
    grid.setMultilinecells(true);
    grid.setRowHeights(1, 40);
    // Four lines, the first of them empty.
    grid.setCells(1, 1, QStringLiteral("\r\nBBBB\r\nCCCC\r\nDDDD"));
    const TRect r = cell(1, 1);
    const QImage plain = paint();

    grid.AddScrollBar(1, 1, false);
    // A page of 40 in a range of 100 leaves room to scroll, so the bar is drawn.
    grid.SetScrollProp(1, 1, TScrollProp{40, 100});
    const QImage top = paint();
    // The bar is whatever changed in the cell's last 20 columns; it starts no more than 18 pixels
    // from the right edge.
    const QRect bar = differenceBox(plain, top, platform::Rect(r.Right - 20, r.Top, r.Right, r.Bottom));
    ASSERT_FALSE(bar.isEmpty()) << "a bar at the right edge";
    EXPECT_GE(bar.left(), r.Right - 18);
    const QRect text = darkBox(top, platform::Rect(r.Left, r.Top, r.Right - 20, r.Bottom));
    ASSERT_FALSE(text.isEmpty());

    // Scrolling by 6 moves the dark pixels 6 up, and none show above the cell.
    grid.SetScrollPosition(1, 1, 6);
    const QImage scrolled = paint();
    const QRect moved = darkBox(scrolled, platform::Rect(r.Left, r.Top, r.Right - 20, r.Bottom));
    EXPECT_EQ(moved.top(), text.top() - 6) << "the text moved up by the position";
    EXPECT_TRUE(darkBox(scrolled, platform::Rect(r.Left, r.Top - 8, r.Right, r.Top - 1)).isEmpty())
        << "and kept inside its cell";

    // A page as large as the range leaves nothing to scroll, so the cell paints as if it had no
    // bar.
    grid.SetScrollProp(1, 1, TScrollProp{100, 100});
    grid.SetScrollPosition(1, 1, 0);
    EXPECT_TRUE(differenceBox(plain, paint(), r).isEmpty()) << "nothing to scroll: no bar";
}

TEST_F(CellObjectPaintTest, AutoRangeScrollBarFollowsTheTextsHeight)
{
    grid.setRowHeights(1, 30);
    grid.setCells(1, 1, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));
    grid.AddScrollBar(1, 1, true);
    // The auto range takes the page from the 30-pixel row and the range from the text's height,
    // and it follows new text.
    const TScrollProp tall = grid.GetScrollProp(1, 1);
    EXPECT_EQ(tall.PageSize, 30);
    EXPECT_GT(tall.Range, 60) << "five lines";
    grid.setCells(1, 1, QStringLiteral("a"));
    const TScrollProp shortText = grid.GetScrollProp(1, 1);
    EXPECT_LT(shortText.Range, 30);
    EXPECT_TRUE(grid.HasAutoRangeScrollBar(1, 1));
}

TEST_F(CellObjectPaintTest, MarkerUnderlinesItsCharactersWithAWave)
{
    grid.setCells(1, 1, QStringLiteral("abcdefgh"));
    const QImage plain = paint();
    grid.AddMarker(1, 1, 2, 3);
    const TRect r = cell(1, 1);
    const QRect wave = boxOf(paint(), r, [](TColor v) { return v == 0x0000FF; });
    ASSERT_FALSE(wave.isEmpty()) << "a red zigzag";
    const QRect text = darkBox(plain, r);
    // The wave lies within the text's extent, starting right of its first dark pixel and ending
    // left of its last.
    EXPECT_GT(wave.left(), text.left()) << "from the third character";
    EXPECT_LT(wave.right(), text.right());
}

TEST_F(CellObjectPaintTest, XPProgressOfAnEmptyRangeShowsNothingDone)
{
    // Both bounds are 50, so the range is empty. Just as ProgressPercent(5, 5, 5) is 0, nothing is
    // drawn as done.
    grid.AddExProgress(1, 1, 50, 50);
    grid.setCells(1, 1, QStringLiteral("50"));
    TGridProgressAppearance progress = grid.Appearance().ProgressAppearance;
    progress.ShowPercentage = false;
    grid.setProgressAppearance(progress);
    const QImage image = paint(); // no division by zero on the way
    const TRect r = cell(1, 1);
    EXPECT_EQ(at(image, r.Left + 15, (r.Top + r.Bottom) / 2), platform::clWhite);
}

} // namespace
