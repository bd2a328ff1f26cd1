// A row sized with the mouse on its border is reported, and with
// MouseActions.AllRowSize the other normal rows scale with it.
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

} // namespace
