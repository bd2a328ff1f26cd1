// The control-level events of the string grid driven by real input: the
// mouse moving, a key coming up, a row dragged by its header, and the last
// say over a cell's background colours at painting.
#include "../KeyFixture.h"
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/base/paint/ArrowWindow.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

using namespace controls;
using viewtest::centre;
using viewtest::dragMove;
using viewtest::label;

namespace {

// Five columns and six rows, each cell holding its own label, so that a moved row can be told
// apart by its text.
struct GridEvents : viewtest::ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(5);
        grid.setRowCount(6);
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.setCells(c, r, label(c, r));
    }
    // The centre of cell (c, r), used as the point for mouse events.
    QPoint at(int c, int r) const { return centre(grid.CellRect(c, r)); }
};

TEST_F(GridEvents, MouseMovesReachOnMouseMoveWithThePointAndTheButtonsHeld)
{
    QStringList seen;
    grid.OnMouseMove = [&](TExStringGrid *sender, platform::TShiftState shift, int x, int y) {
        // Each entry records whether the sender was this grid, the point, and 1 if the left button
        // was held.
        seen << QStringLiteral("%1 %2 %3 %4").arg(sender == &grid).arg(x).arg(y).arg(shift.testFlag(platform::ssLeft));
    };
    viewtest::moveTo(grid, {30, 40});
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(1, 1));
    dragMove(grid, at(2, 2));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at(2, 2));
    const QPoint p = at(2, 2);
    // Only the free move and the drag's end point are expected: the first with no button, the
    // second with the left button held.
    EXPECT_EQ(seen, (QStringList{"1 30 40 0", QStringLiteral("1 %1 %2 1").arg(p.x()).arg(p.y())}));
    // The range selection the drag made still happens beside the event.
    EXPECT_EQ(grid.Selection().Right, 2);
    EXPECT_EQ(grid.Selection().Bottom, 2);
}

TEST_F(GridEvents, RowMovesCanBeRefusedWhollyOrWhereTheyWouldDrop)
{
    // goRowMoving lets a press on a fixed row header start a row drag.
    grid.setOptions(grid.Options() | goRowMoving);
    QStringList asked;
    // OnRowMove is asked once, for the row being picked up; refusing it stops the drag before it
    // starts.
    grid.OnRowMove = [&](TExStringGrid *, int row, bool &allow) {
        asked << QStringLiteral("move %1").arg(row);
        allow = false;
    };
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(0, 1));
    dragMove(grid, at(0, 3));
    // The grid is still in gsNormal during the drag, so no row move is in progress.
    EXPECT_EQ(grid.GridState(), gsNormal);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at(0, 3));
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));
    EXPECT_EQ(asked, (QStringList{"move 1"}));

    grid.OnRowMove = nullptr;
    // OnRowMoving is asked about the row where the drop would land; here only a drop on row 3 is
    // refused.
    grid.OnRowMoving = [&](TExStringGrid *, int row, bool &allow) {
        asked << QStringLiteral("moving %1").arg(row);
        allow = row != 3;
    };
    asked.clear();
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(0, 1));
    dragMove(grid, at(0, 3));
    // Over a refused target the cursor shows that no drop is possible, and releasing there leaves
    // the rows as they were.
    EXPECT_EQ(grid.cursor().shape(), Qt::ForbiddenCursor);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at(0, 3));
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));
    EXPECT_EQ(asked, (QStringList{"moving 3"}));

    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(0, 1));
    dragMove(grid, at(0, 2));
    // Over an accepted target the cursor shows a move.
    EXPECT_EQ(grid.cursor().shape(), Qt::DragMoveCursor);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at(0, 2));
    // Row 1 dropped on row 2: the two rows trade places, as their labels show.
    EXPECT_EQ(grid.Cells(1, 2), label(1, 1));
    EXPECT_EQ(grid.Cells(1, 1), label(1, 2));
}

TEST_F(GridEvents, TheGradientEventHasTheLastSayOverTheBackground)
{
    // With range selection and focus drawing off, and the focus sent to the far corner, row 2 is
    // painted in the grid's own colours apart from what the event sets.
    grid.setOptions(grid.Options() & ~(goRangeSelect | goDrawFocusSelected));
    grid.FocusCell(4, 5);
    // Hiding column 1 moves real column 2 into display column 1.
    grid.HideColumn(1);
    QStringList asked;
    // The event gets the row before the column and may change the colours and the direction in
    // place; leaving them as they are keeps the grid's colours.
    grid.OnGetCellGradient = [&](TExStringGrid *, int row, int col, platform::TColor &color, platform::TColor &colorTo,
                                 platform::TColor &, platform::TColor &, TCellGradientDirection &gd) {
        if (row != 2)
            return;
        asked << QString::number(col);
        if (col == 2) {
            color = platform::clRed;
            colorTo = platform::clBlue;
            gd = GradientHorizontal;
        }
    };
    const QImage image = paint();
    // Display column 1 shows real column 2: the event names the real one.
    EXPECT_TRUE(asked.contains("2"));
    EXPECT_FALSE(asked.contains("1"));
    const platform::TRect r = cell(1, 2);
    // Sampled 2 pixels inside the left edge and 3 inside the right edge, so that the grid lines
    // are not read.
    const platform::TColor left = viewtest::at(image, r.Left + 2, r.Top + 2);
    const platform::TColor right = viewtest::at(image, r.Right - 3, r.Top + 2);
    EXPECT_GT(platform::GetRValue(left), 200);
    EXPECT_LT(platform::GetBValue(left), 60);
    EXPECT_GT(platform::GetBValue(right), 200);
    EXPECT_LT(platform::GetRValue(right), 60);
    // Top and bottom of one column of the cell match: the run is horizontal.
    EXPECT_EQ(viewtest::at(image, r.Left + 2, r.Top + 2), viewtest::at(image, r.Left + 2, r.Bottom - 3));
    // Its neighbour keeps the grid's colour.
    EXPECT_EQ(viewtest::at(image, cell(2, 2).Left + 2, cell(2, 2).Top + 2),
              viewtest::at(image, cell(2, 3).Left + 2, cell(2, 3).Top + 2));
}

TEST_F(GridEvents, TheSelectionIsFramedAlongItsBorderWithTheResizerAtItsCorner)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionRectangleColor(platform::clRed);
    grid.setSelection(TGridRect{1, 1, 2, 3});
    // Only exact red counts, so grid lines and cell colours never match.
    const auto red = [](platform::TColor c) { return c == platform::clRed; };
    const QImage framed = paint();
    // The outer edges carry the frame, the inner ones do not.
    // Along the middle of a row of the first column: red at its left
    // edge only; the last column red at its right edge only.
    const auto redAcross = [&](int col, int row) {
        const platform::TRect r = cell(col, row);
        return viewtest::boxOf(
            framed, platform::Rect(r.Left, (r.Top + r.Bottom) / 2, r.Right, (r.Top + r.Bottom) / 2 + 1), red);
    };
    const QRect first = redAcross(1, 2);
    ASSERT_FALSE(first.isEmpty());
    // The frame starts within 2 pixels of the selection's left edge and ends before 4 pixels in.
    EXPECT_LE(first.left() - cell(1, 2).Left, 2);
    EXPECT_LT(first.right(), cell(1, 2).Left + 4) << "no frame on the inner edge";
    const QRect last = redAcross(2, 2);
    ASSERT_FALSE(last.isEmpty());
    // In the last selected column the red lies only within 4 pixels of the right edge.
    EXPECT_GE(last.left(), cell(2, 2).Right - 4);
    const platform::TRect top = cell(2, 1);
    EXPECT_FALSE(
        viewtest::boxOf(framed, platform::Rect(top.Left + 5, top.Top, top.Left + 6, top.Top + 3), red).isEmpty())
        << "the top edge";
    EXPECT_TRUE(viewtest::boxOf(framed, cell(3, 2), red).isEmpty()) << "outside the selection";
    EXPECT_TRUE(viewtest::boxOf(framed, cell(1, 0), red).isEmpty()) << "fixed cells are not framed";

    grid.setSelectionResizer(true);
    const QImage handled = paint();
    const platform::TRect corner = cell(2, 3);
    // The only pixels that change in the bottom-right selected cell are the resizer's, at most 4
    // by 4 in that corner.
    const QRect handle = viewtest::differenceBox(framed, handled, corner);
    ASSERT_FALSE(handle.isEmpty());
    EXPECT_LE(handle.width(), 4);
    EXPECT_LE(handle.height(), 4);
    EXPECT_GE(handle.right(), corner.Right - 4);
    EXPECT_GE(handle.bottom(), corner.Bottom - 4);
    // The handle drawn is where a press finds the resizer.
    EXPECT_TRUE(platform::toQRect(grid.SelectionResizerRect()).intersects(handle));
}

// A merged cell is painted once over all it spans: the frame runs along
// each of its edges that lies on the selection's border, and a selection
// that starts inside it starts at its base cell.
TEST_F(GridEvents, TheSelectionFrameRunsAlongAMergedCellsOuterEdges)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionRectangleColor(platform::clRed);
    // The merged cell covers columns 1 to 2 and rows 1 to 2, as the first case, framed on all four
    // sides, shows.
    grid.MergeCells(1, 1, 2, 2);
    const auto red = [](platform::TColor c) { return c == platform::clRed; };
    const platform::TRect merged = cell(1, 1);
    const int midX = (merged.Left + merged.Right) / 2;
    const int midY = (merged.Top + merged.Bottom) / 2;
    const struct {
        TGridRect selection;
        bool left, right, top, bottom;
    } cases[] = {
        {TGridRect{1, 1, 2, 2}, true, true, true, true},
        {TGridRect{1, 1, 2, 3}, true, true, true, false},
        {TGridRect{1, 1, 3, 2}, true, false, true, true},
        {TGridRect{2, 2, 3, 3}, true, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection.Left << "," << c.selection.Top << " - " << c.selection.Right
                                        << "," << c.selection.Bottom);
        grid.setSelection(c.selection);
        const QImage image = paint();
        const auto framed = [&](int left, int top, int right, int bottom) {
            return !viewtest::boxOf(image, platform::Rect(left, top, right, bottom), red).isEmpty();
        };
        // Each check looks at a 3 or 4 pixel strip just inside one edge, halfway along that edge.
        EXPECT_EQ(framed(merged.Left, midY, merged.Left + 3, midY + 1), c.left) << "left";
        EXPECT_EQ(framed(merged.Right - 4, midY, merged.Right, midY + 1), c.right) << "right";
        EXPECT_EQ(framed(midX, merged.Top, midX + 1, merged.Top + 3), c.top) << "top";
        EXPECT_EQ(framed(midX, merged.Bottom - 4, midX + 1, merged.Bottom), c.bottom) << "bottom";
    }
}

TEST_F(GridEvents, LinksShowTheHandAndLeavingThemTheArrow)
{
    grid.setURLShow(true);
    // The wide column leaves room to the right of the short anchor text.
    grid.setColWidths(1, 150);
    grid.setCells(1, 1, QStringLiteral("http://example.org"));
    grid.setCells(1, 2, QStringLiteral(R"(<A href="a">link</A>)"));
    viewtest::moveTo(grid, at(1, 1));
    EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
    viewtest::moveTo(grid, at(3, 3));
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
    // An anchor of a mini-HTML cell: only over its text.
    const platform::TRect r = cell(1, 2);
    // 8 pixels in lies on the anchor's text; 4 pixels from the right edge lies past it.
    viewtest::moveTo(grid, {r.Left + 8, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
    viewtest::moveTo(grid, {r.Right - 4, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
    // Without URLShow a plain URL is text.
    grid.setURLShow(false);
    viewtest::moveTo(grid, at(1, 1));
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
}

struct GridKeyUp : viewtest::KeyGrid {
    void TearDown() override
    {
        // The handler captures locals of the test body by reference, so it is cleared before the
        // fixture's own teardown could call it.
        grid->OnKeyUp = nullptr;
        viewtest::KeyGrid::TearDown();
    }
};

TEST_F(GridKeyUp, ARealKeyReleaseReachesOnKeyUpAndItsKeyDecidesWhatFollows)
{
    grid->setOptions(grid->Options() | goEditing);
    grid->changeNavigation([](TNavigation &n) { n.AlwaysEdit = true; });
    at(1, 1);
    std::vector<int> up;
    bool swallow = true;
    grid->OnKeyUp = [&](TExStringGrid *sender, std::uint16_t &key, platform::TShiftState shift) {
        EXPECT_EQ(sender, grid);
        up.push_back(key);
        // Apart from the Shift key's own release, Shift is reported as held only for the Right key
        // that was pressed with it.
        if (key != platform::virtualKey(Qt::Key_Shift)) {
            EXPECT_EQ(shift.testFlag(platform::ssShift), key == platform::virtualKey(Qt::Key_Right));
        }
        if (swallow)
            key = 0;
    };
    // A swallowed Down no longer opens the editor AlwaysEdit would open.
    key(Qt::Key_Down);
    // The Down still moved the row: only what follows its release was stopped.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_FALSE(grid->EditorMode());
    swallow = false;
    key(Qt::Key_Right, Qt::ShiftModifier);
    // The Shift key comes up last, by itself.
    EXPECT_EQ(up, (std::vector<int>{platform::virtualKey(Qt::Key_Down), platform::virtualKey(Qt::Key_Right),
                                    platform::virtualKey(Qt::Key_Shift)}));
    // With its key not swallowed, the Shift+Right release lets AlwaysEdit open the editor.
    EXPECT_TRUE(grid->EditorMode());
}

} // namespace

namespace {

struct GridFrameKeys : viewtest::KeyGrid {};

// The frame follows a selection that keys widen: only its outer edges.
TEST_F(GridFrameKeys, AKeyWidenedSelectionIsFramedOnItsOuterEdgesOnly)
{
    grid->setSelectionRectangle(true);
    grid->setSelectionRectangleColor(platform::clRed);
    // From (3, 5), Shift+Up and Shift+Left widen the selection to columns 2 to 3 and rows 4 to 5.
    at(3, 5);
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(grid->Selection().Left, 2);
    ASSERT_EQ(grid->Selection().Right, 3);
    const QImage image = grid->paintToImage();
    const auto red = [](platform::TColor c) { return c == platform::clRed; };
    for (const int row : {4, 5}) {
        const platform::TRect a = grid->CellRect(2, row);
        const platform::TRect b = grid->CellRect(3, row);
        const int y = (a.Top + a.Bottom) / 2;
        // The strip across the border between the two columns holds no red, while the outer left
        // and right edges do.
        EXPECT_TRUE(viewtest::boxOf(image, platform::Rect(a.Right - 4, y, b.Left + 4, y + 1), red).isEmpty()) << row;
        EXPECT_FALSE(viewtest::boxOf(image, platform::Rect(a.Left, y, a.Left + 3, y + 1), red).isEmpty()) << row;
        EXPECT_FALSE(viewtest::boxOf(image, platform::Rect(b.Right - 3, y, b.Right, y + 1), red).isEmpty()) << row;
    }
}

} // namespace
