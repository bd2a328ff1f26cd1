/*
 * Tests THiddenColumns, which holds a count of real columns, a hidden flag and a saved width for
 * each, and maps between real and display column indexes by skipping the hidden ones. Hiding,
 * moving, inserting and removing columns must carry each column's flag and width along with it.
 */
#include "controls/grid/model/core/HiddenColumns.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// hide returns true only for a column that is in range and not already hidden; the second hide of
// column 2 changes nothing, so its saved width stays 64.
TEST(HiddenColumns, HidingColumnTwoOfFiveShiftsTheDisplayColumns)
{
    THiddenColumns columns;
    columns.setAllCount(5);
    EXPECT_TRUE(columns.hide(TRealCol(2), 64));
    EXPECT_EQ(columns.realOf(TDisplCol(2)), TRealCol(3));
    EXPECT_EQ(columns.displOf(TRealCol(3)), TDisplCol(2));
    EXPECT_EQ(columns.displOf(TRealCol(1)), TDisplCol(1));
    EXPECT_FALSE(columns.hide(TRealCol(2), 10));
    EXPECT_EQ(columns.savedWidth(TRealCol(2)), 64);
    EXPECT_FALSE(columns.hide(TRealCol(5), 10)); // outside
}

TEST(HiddenColumns, ColumnsBeyond512MapExactlyWithWideWidths)
{
    // Column state stopped at 512 with 16-bit widths; column 600 showed the
    // data of another column once a column below 512 was hidden.
    THiddenColumns columns;
    // Column 10 is saved with width 70000, beyond 16 bits. Only column 10 is hidden below 700, so
    // display 698 is real 699; display 699 skips hidden 700 and lands on real 701.
    columns.setAllCount(1000);
    columns.hide(TRealCol(10), 70000);
    columns.hide(TRealCol(700), 40);
    EXPECT_EQ(columns.realOf(TDisplCol(599)), TRealCol(600));
    EXPECT_EQ(columns.displOf(TRealCol(600)), TDisplCol(599));
    EXPECT_EQ(columns.realOf(TDisplCol(698)), TRealCol(699));
    EXPECT_EQ(columns.realOf(TDisplCol(699)), TRealCol(701));
    EXPECT_TRUE(columns.isHidden(TRealCol(700)));
    EXPECT_EQ(columns.savedWidth(TRealCol(10)), 70000);
}

TEST(HiddenColumns, FlagsAndWidthsMoveWithTheirColumns)
{
    THiddenColumns columns;
    columns.setAllCount(6);
    columns.hide(TRealCol(1), 11);
    columns.setSavedWidth(TRealCol(3), 33);
    // Moving column 1 to 4 takes its flag and width 11 along, while columns 2 to 4 step left,
    // which brings column 3's width 33 to column 2.
    columns.moveCol(TRealCol(1), TRealCol(4));
    EXPECT_TRUE(columns.isHidden(TRealCol(4)));
    EXPECT_FALSE(columns.isHidden(TRealCol(1)));
    EXPECT_EQ(columns.savedWidth(TRealCol(4)), 11);
    EXPECT_EQ(columns.savedWidth(TRealCol(2)), 33);

    // Inserting two columns at 0 shifts the hidden column from 4 to 6; removing column 6 then
    // drops it, leaving nothing hidden.
    columns.insertCols(TRealCol(0), 2);
    EXPECT_EQ(columns.allCount(), 8);
    EXPECT_TRUE(columns.isHidden(TRealCol(6)));
    EXPECT_EQ(columns.savedWidth(TRealCol(6)), 11);
    columns.removeCols(TRealCol(6), 1);
    EXPECT_EQ(columns.hiddenCount(), 0);
    EXPECT_EQ(columns.allCount(), 7);
}

} // namespace
