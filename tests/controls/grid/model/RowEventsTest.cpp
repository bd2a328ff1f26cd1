// The events a program follows the current row and the selected rows by,
// the word-wrap query, and the outline's node column that takes no cursor.
#include "GridFixture.h"

#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace controls;

namespace {

using Moves = std::vector<std::pair<int, int>>;

// Column 1 holds the texts in reverse order: "t<n>" in row n counts down.
void fillDescending(TExStringGrid &grid, int rows)
{
    // The three columns and the row count are set first, so that every cell written below exists;
    // row 0 keeps no text.
    grid.setColCount(3);
    grid.setRowCount(rows);
    // Row r gets the number rows - r, padded to three digits with '0' so the texts sort as their
    // numbers do. For rows = 5 that gives rows 1 to 4 the texts "t004", "t003", "t002", "t001".
    for (int r = 1; r < rows; ++r)
        grid.setCells(1, r, QStringLiteral("t%1").arg(rows - r, 3, 10, QLatin1Char('0')));
}

TEST(StringGridRowUpdate, FiresOncePerRowReachedWithTheRowItReportedLast)
{
    stringgridtest::GridOnForm on;
    TExStringGrid &grid = on.grid;
    Moves moves;
    grid.OnRowUpdate = [&](TExStringGrid *, int oldRow, int newRow) { moves.emplace_back(oldRow, newRow); };
    // Only row 6 is refused, so the setRow(6) below leaves the cursor on row 5.
    grid.OnSelectCell = [](TCellGrid *, int, int row, bool &canSelect) { canSelect = row != 6; };
    grid.setRow(3); // none reported before: from -1
    grid.setCol(2); // the same row: nothing to report
    // Moving to another row by FocusCell reports (3, 5).
    grid.FocusCell(1, 5);
    grid.setRow(6); // refused: not reached, not reported
    grid.setRow(2);
    EXPECT_EQ(grid.Row(), 2);
    // Each event's old row is the new row of the event before it, so the refused row 6 shows up in
    // no pair.
    EXPECT_EQ(moves, (Moves{{-1, 3}, {3, 5}, {5, 2}}));
}

TEST(StringGridRowUpdate, ASortThatLeavesTheRowWhereItIsReportsItsNewData)
{
    TExStringGrid grid;
    // Rows 1 to 4 now hold "t004" to "t001", and the cursor goes to row 2, which holds "t003".
    fillDescending(grid, 5);
    grid.FocusCell(1, 2);
    Moves moves;
    grid.OnRowUpdate = [&](TExStringGrid *, int oldRow, int newRow) { moves.emplace_back(oldRow, newRow); };
    // After the sort row 2 holds "t002" in place of "t003". The cursor stays on row 2, yet one
    // event with old and new row both 2 tells that its data changed.
    grid.Sort(1, sdAscending);
    EXPECT_EQ(moves, (Moves{{2, 2}}));
}

TEST(StringGridRowUpdate, KeepScrollOnSortKeepsTheTopRowWhenTheCurrentRowFollowsItsData)
{
    for (const bool keep : {false, true}) {
        TExStringGrid grid;
        grid.resize(300, 150);
        // Rows 1 to 39 hold "t039" down to "t001", so the text in row 1 ends up on row 39 after an
        // ascending sort.
        fillDescending(grid, 40);
        grid.changeNavigation([&](TNavigation &n) {
            n.MoveRowOnSort = true;
            n.KeepScrollOnSort = keep;
        });
        // The view starts at row 1 with the cursor on "t039", which the sort moves to the last
        // row.
        grid.FocusCell(1, 1);
        ASSERT_EQ(grid.TopRow(), 1);
        grid.Sort(1, sdAscending);
        EXPECT_EQ(grid.Row(), 39);
        // With KeepScrollOnSort the view stays put although the cursor has left it; without it the
        // grid scrolls toward row 39.
        if (keep)
            EXPECT_EQ(grid.TopRow(), 1);
        else
            EXPECT_GT(grid.TopRow(), 1);
    }
}

// The cursor waits on the last data row while the rows move, so the row
// it follows comes into view from below: at the top of the view, the plain
// and the indexed sort alike.
TEST(StringGridRowUpdate, TheFollowedRowComesIntoViewFromBelow)
{
    for (const bool indexed : {false, true}) {
        TExStringGrid grid;
        grid.resize(300, 150);
        // Row r holds the number 60 - r, so row 25 holds "t035". After the ascending sort that
        // text sits in row 35.
        fillDescending(grid, 60);
        grid.changeNavigation([](TNavigation &n) { n.MoveRowOnSort = true; });
        grid.FocusCell(1, 25);
        grid.setTopRow(20);
        ASSERT_EQ(grid.TopRow(), 20);
        if (indexed) {
            // The indexed path must give the same row and top row as Sort on column 1 ascending.
            grid.SortIndexes().AddIndex(1, true);
            grid.QSortIndexed();
        } else {
            grid.Sort(1, sdAscending);
        }
        EXPECT_EQ(grid.Row(), 35) << "indexed " << indexed;
        EXPECT_EQ(grid.TopRow(), 35) << "indexed " << indexed;
    }
}

TEST(StringGridRowDisjunct, SelectedFiresAfterTheFlagChangedAndNotWhenRefused)
{
    TExStringGrid grid;
    // The selected event is only checked with disjunct row selection turned on.
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    std::vector<int> selected;
    grid.OnRowDisjunctSelected = [&](TExStringGrid *g, int row) {
        // Inside the handler the row must already read as selected, which proves the event comes
        // after the flag is set.
        EXPECT_TRUE(g->RowSelect(row));
        selected.push_back(row);
    };
    // No OnRowDisjunctSelect handler exists yet, so row 2 is selected and reported.
    grid.setRowSelect(2, true);
    grid.OnRowDisjunctSelect = [](TExStringGrid *, int row, bool, bool &allow) { allow = row != 4; };
    // The handler refuses row 4: no event fires and the flag stays false.
    grid.setRowSelect(4, true);
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_FALSE(grid.RowSelect(4));
}

TEST(StringGridWordWrap, TheQueryHasTheLastWordPerCell)
{
    TExStringGrid grid;
    grid.setWordWrap(true);
    // Word wrap is on for the whole grid; the handler turns it off for cell (2, 3) alone and
    // leaves the value as it is for every other cell.
    grid.OnGetWordWrap = [](TExStringGrid *, int col, int row, bool &wrap) {
        if (col == 2 && row == 3)
            wrap = false;
    };
    const auto wraps = [&](int col, int row) {
        TGridDrawState state;
        platform::TBrush brush;
        platform::TFont font;
        platform::TColor to = 0, mirror = 0, mirrorTo = 0;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        // The flag goes in as true, so a false coming back can only come from the grid's answer
        // for that cell.
        bool ww = true;
        TCellGradientDirection gd = GradientVertical;
        grid.GetVisualProperties(col, row, state, false, false, false, brush, to, mirror, mirrorTo, font, ha, va, ww,
                                 gd);
        return ww;
    };
    EXPECT_TRUE(wraps(2, 2));
    EXPECT_FALSE(wraps(2, 3));
}

TEST(StringGridNodeColumn, TakesNoCursorUnlessWholeRowsAreSelected)
{
    stringgridtest::GridOnForm on;
    TExStringGrid &grid = on.grid;
    grid.setFixedCols(0);
    // With no fixed columns, column 0 is the one that holds the node; the test goes by this.
    grid.AddNode(1, 3);
    grid.FocusCell(2, 2);
    // Column 0 takes no cursor, so this focus is refused and the cursor stays at column 2, row 2.
    grid.FocusCell(0, 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
    // With whole rows selected, the same click on column 0 does move the cursor to row 3.
    grid.setOptions(grid.Options() | goRowSelect);
    grid.FocusCell(0, 3);
    EXPECT_EQ(grid.Row(), 3);
}

} // namespace
