// A row sized with the mouse on its border is reported, and with
// MouseActions.AllRowSize the other normal rows scale with it. A column or
// row is sized once the pointer moves while the border is held; a sizing
// let go outside the grid is cancelled.
#include "../MouseEvents.h"

#include "controls/grid/model/ExGrid.h"

#include <gtest/gtest.h>

using controls::TExStringGrid;

namespace {

TEST(RowSizeMouse, ASizedRowIsReportedAndScalesTheOthersWithAllRowSize)
{
    for (const bool all : {false, true}) {
        TExStringGrid grid;
        grid.resize(400, 400);
        grid.setOptions(grid.Options() | controls::goRowSizing);
        grid.changeMouseActions([&](controls::TMouseActions &m) { m.AllRowSize = all; });
        int ended = -1;
        grid.OnEndRowSize = [&](TExStringGrid *, int row) { ended = row; };
        const int h = grid.RowHeights(2);
        // On the border below row 2, in the fixed column.
        const QPoint from(10, grid.CellRect(0, 2).Bottom);
        viewtest::moveTo(grid, from);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
        viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, from + QPoint(0, h / 2));
        viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, from + QPoint(0, h));
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(0, h));
        ASSERT_EQ(ended, 2) << all;
        const int sized = grid.RowHeights(2);
        EXPECT_GT(sized, h);
        EXPECT_EQ(grid.RowHeights(4), all ? sized : h) << all;
        EXPECT_EQ(grid.RowHeights(0), h) << all; // the fixed row stays
    }
}

TEST(RowSizeMouse, ASizingDragIsReportedWhereverItEndsAPressAloneIsNot)
{
    struct Case {
        bool columns;
        bool moves;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        TExStringGrid grid;
        grid.resize(400, 400);
        grid.setOptions(grid.Options() | controls::goRowSizing | controls::goColSizing);
        int ended = -1;
        grid.OnEndRowSize = [&](TExStringGrid *, int row) { ended = row; };
        grid.OnEndColumnSize = [&](TExStringGrid *, int col) { ended = col; };
        // On the border below row 2 in the fixed column, or right of
        // column 2 in the fixed row.
        const QPoint from = c.columns ? QPoint(grid.CellRect(2, 0).Right, 6) : QPoint(10, grid.CellRect(0, 2).Bottom);
        const QPoint away = from + (c.columns ? QPoint(20, 0) : QPoint(0, 12));
        const int size = c.columns ? grid.ColWidths(2) : grid.RowHeights(2);
        viewtest::moveTo(grid, from);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
        if (c.moves) {
            viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, away);
            viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, from);
        }
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, from);
        EXPECT_EQ(c.columns ? grid.ColWidths(2) : grid.RowHeights(2), size) << c.columns << c.moves;
        EXPECT_EQ(ended, c.moves ? 2 : -1) << c.columns << c.moves;
    }
}

// A column let go right of the grid, or a row let go below it, keeps the
// size it had at the press; nothing reports the sizing.
TEST(RowSizeMouse, ASizingLetGoOutsideTheGridIsCancelled)
{
    for (const bool columns : {true, false}) {
        TExStringGrid grid;
        grid.setScrollBars(controls::ssNone);
        grid.resize(300, 200);
        grid.setOptions(grid.Options() | controls::goRowSizing | controls::goColSizing);
        int reported = 0;
        grid.OnEndRowSize = [&](TExStringGrid *, int) { ++reported; };
        grid.OnEndColumnSize = [&](TExStringGrid *, int) { ++reported; };
        grid.OnMouseUp = [&](controls::TCellGrid *, platform::TMouseButton, platform::TShiftState, int, int) {
            ++reported;
        };
        const QPoint from = columns ? QPoint(grid.CellRect(2, 0).Right, 6) : QPoint(10, grid.CellRect(0, 2).Bottom);
        const QPoint outside = columns ? QPoint(grid.width() + 30, 6) : QPoint(10, grid.height() + 30);
        const int size = columns ? grid.ColWidths(2) : grid.RowHeights(2);
        viewtest::moveTo(grid, from);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
        viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, (from + outside) / 2);
        viewtest::sendMouse(grid, QEvent::MouseMove, Qt::LeftButton, outside);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, outside);
        EXPECT_EQ(columns ? grid.ColWidths(2) : grid.RowHeights(2), size) << columns;
        EXPECT_EQ(reported, 0) << columns;
        EXPECT_EQ(grid.GridState(), controls::gsNormal) << columns;
    }
}

} // namespace
