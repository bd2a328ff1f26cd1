/*
 * Checks the multi-column drop-down's sizing and selection arithmetic, all of it pure functions of
 * integers: snapping the drop-down height to whole rows, stretching column widths to the space
 * available, grid width, automatic cell sizes, which kind of part a selected item is, mapping
 * between grid rows and items, and the keyboard moves. Most of the tests run a table of cases
 * through one function.
 */
#include "controls/dropdown/core/ColumnLayout.h"
#include "controls/dropdown/core/ItemMoves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace controls::multicol;

namespace {

// The second case works the same way: 240 - 40 - 25 - 2 = 173, which is again seven rows of 22.
TEST(DropDownHeight, WholeRowsOnly)
{
    // 200 - 25 - 2 = 173 leaves seven rows of 22.
    EXPECT_EQ(adjustDropDownHeight(200, 0, 25, 22), 181);
    // Header and footer strips stay on top of the rows.
    EXPECT_EQ(adjustDropDownHeight(240, 40, 25, 22), 40 + 25 + 7 * 22 + 2);
    // Already whole.
    EXPECT_EQ(adjustDropDownHeight(181, 0, 25, 22), 181);
}

// A row height of zero or below leaves the height unchanged, as a height of one would.
TEST(DropDownHeight, RowHeightZeroCountsAsOne)
{
    EXPECT_EQ(adjustDropDownHeight(200, 0, 25, 0), 200);
    EXPECT_EQ(adjustDropDownHeight(200, 0, 25, -5), 200);
}

TEST(FitColumns, StretchedRoundedAndGivenBackWhatRoundingTookPastAPixel)
{
    struct Case {
        std::vector<int> widths;
        int available;
        std::vector<int> fitted;
    };
    const Case cases[] = {
        // F = 27 / 21: 6.43 each; the third column's carry passes 1.
        {{5, 5, 5, 5}, 27, {6, 6, 7, 6}},
        // F = 0.5: 0.5 rounds to 0 (even); the carry reaches 1.5 only at
        // the third.
        {{1, 1, 1}, 2, {0, 0, 1}},
        // F = 0.5: 1.5 rounds to 2 (even), 2 stays.
        {{3, 4}, 4, {2, 2}},
        // F = 1.01: 60.6 rounds up each time; what that adds is never
        // taken back.
        {{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 39},
         1010,
         {61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 61, 39}},
        {{100, 100, 100}, 151, {50, 50, 50}},
        {{7}, 300, {262}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitColumnsToWidth(c.widths, c.available), c.fitted) << c.available;
    // No columns give no widths, whatever the space.
    EXPECT_TRUE(fitColumnsToWidth({}, 500).empty());
}

TEST(GridWidth, BordersColumnsAndScrollBar)
{
    // One pixel of border on each side plus the columns gives 80 + 40 + 2 = 122; with the last
    // argument false the 17-pixel scroll bar is added, giving 139.
    EXPECT_EQ(gridWidth(1, {80, 40}, 17, true), 122);
    EXPECT_EQ(gridWidth(1, {80, 40}, 17, false), 139);
    EXPECT_EQ(gridWidth(0, {}, 17, true), 0);
}

TEST(AutoSize, CellWidthAndHeight)
{
    // Widths add up: an image of 16 takes 16 + 4 = 20, text of 50 takes 50 + 6 = 56, and both take
    // 76.
    EXPECT_EQ(autoCellWidth(false, 16, false, 0), 0);
    EXPECT_EQ(autoCellWidth(true, 16, false, 0), 20);
    EXPECT_EQ(autoCellWidth(true, 16, true, 50), 76);
    EXPECT_EQ(autoCellWidth(false, 16, true, 50), 56);
    // Heights do not add up: the image alone needs 16 + 6 = 22, but with text of 40 the height is
    // 40 + 6 = 46, so the image adds nothing to it.
    EXPECT_EQ(autoCellHeight(true, 16, false, 0), 22);
    EXPECT_EQ(autoCellHeight(true, 16, true, 40), 46);
    EXPECT_EQ(autoCellHeight(false, 0, true, 13), 19);
}

TEST(SelectionParts, FirstLastBetweenAlone)
{
    // The kind of a selected item, from its index and the count: 0 when it is the only one, 1 for
    // the first, 2 for the last, 3 for one in between.
    EXPECT_EQ(selectionPartKind(0, 1), 0);
    EXPECT_EQ(selectionPartKind(0, 3), 1);
    EXPECT_EQ(selectionPartKind(1, 3), 3);
    EXPECT_EQ(selectionPartKind(2, 3), 2);
    EXPECT_EQ(selectionPartKind(1, 2), 2);
}

TEST(Rows, HeaderAndItems)
{
    // Row 0 is the header, so items sit in rows 1 to count; itemToRow and rowToItem move by that
    // one row.
    EXPECT_FALSE(isItemRow(0, 3));
    EXPECT_TRUE(isItemRow(3, 3));
    EXPECT_FALSE(isItemRow(4, 3));
    EXPECT_FALSE(isItemRow(1, 0));
    EXPECT_EQ(itemToRow(2), 3);
    EXPECT_EQ(rowToItem(3), 2);
}

TEST(ItemMoves, FromEachPlace)
{
    struct Case {
        int (*move)(int, int);
        int from, count, to;
    };
    // Each move takes a starting index and the item count. A page is 10 items (0 to 10 of 25, 15
    // to 5), and page moves stop at the ends (5 to 9 of 10). Starting from -1 goes to 0, and an
    // empty list always gives -1.
    const Case cases[] = {
        {selectNextPage, 5, 10, 9},      {selectPreviousPage, 5, 10, 0},  {selectNextPage, -1, 10, 0},
        {selectPreviousPage, -1, 10, 0}, {selectNext, 9, 10, 9},          {selectNext, -1, 10, 0},
        {selectPrevious, 0, 10, 0},      {selectPrevious, -1, 10, 0},     {selectFirst, 5, 10, 0},
        {selectLast, 5, 10, 9},          {selectNext, -1, 0, -1},         {selectLast, -1, 0, -1},
        {selectNextPage, 0, 25, 10},     {selectPreviousPage, 15, 25, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.move(c.from, c.count), c.to) << c.from << " of " << c.count;
}

} // namespace
