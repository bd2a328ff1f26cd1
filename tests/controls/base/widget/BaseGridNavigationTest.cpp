// How the base grid steers the current cell: over merged areas, onto their
// base cells, and off the hidden last row.
#include "BaseGridProbe.h"
#include "support/GridEvents.h"

#include <gtest/gtest.h>

using namespace controls;
using gridtest::key;
using gridtest::ProbeBaseGrid;

namespace {

// A merged area, given as its base cell and its counts of columns and rows, the way MergeCells
// takes them.
struct Area {
    int col, row, spanX, spanY;
};

// 10 x 30 cells of 64 x 24 in 400 x 200 pixels: five columns and seven
// rows in view.
struct BaseGridNavigationTest : testing::Test {
    ProbeBaseGrid grid;
    void SetUp() override
    {
        grid.setScrollBars(ssNone);
        grid.resize(400, 200);
        grid.setColCount(10);
        grid.setRowCount(30);
    }
    // The current cell as one coordinate, so a whole position compares in a single expectation.
    TGridCoord current() const { return {grid.Col(), grid.Row()}; }
};

// One key press: the area merged for it, the start cell, the key with its modifiers, and the cell
// that must be current afterwards.
struct Walk {
    const char *name;
    Area area;
    TGridCoord from;
    int qtKey;
    Qt::KeyboardModifiers mods;
    TGridCoord to;
};

// The areas lie along row 2 or down column 2, or touch the last column 9 or the last row 29. Tab
// from (7, 2) over the area that reaches column 9 wraps to (1, 3). Ctrl+End aims at (9, 29), which
// lies in the area based at (8, 28), so the current cell snaps to (8, 28).
const Walk kMergedAreaWalks[] = {
    {"left from an area's last column leaves it", {2, 2, 3, 1}, {4, 2}, Qt::Key_Left, Qt::NoModifier, {1, 2}},
    {"right from the base leaves the area", {2, 2, 3, 1}, {2, 2}, Qt::Key_Right, Qt::NoModifier, {5, 2}},
    {"right into an area lands on its base", {2, 2, 3, 1}, {1, 2}, Qt::Key_Right, Qt::NoModifier, {2, 2}},
    {"left into an area lands on its base", {2, 2, 3, 1}, {5, 2}, Qt::Key_Left, Qt::NoModifier, {2, 2}},
    {"down into an area lands on its base", {2, 2, 3, 1}, {3, 1}, Qt::Key_Down, Qt::NoModifier, {2, 2}},
    {"up from an area's last row leaves it", {2, 2, 1, 3}, {2, 4}, Qt::Key_Up, Qt::NoModifier, {2, 1}},
    {"down from the base leaves the area", {2, 2, 1, 3}, {2, 2}, Qt::Key_Down, Qt::NoModifier, {2, 5}},
    {"up into an area lands on its base", {2, 2, 1, 3}, {2, 5}, Qt::Key_Up, Qt::NoModifier, {2, 2}},
    {"right stops at an area reaching the last column", {7, 2, 3, 1}, {7, 2}, Qt::Key_Right, Qt::NoModifier, {7, 2}},
    {"down stops at an area reaching the last row", {2, 27, 1, 3}, {2, 27}, Qt::Key_Down, Qt::NoModifier, {2, 27}},
    {"tab leaves an area from its last column", {2, 2, 3, 1}, {2, 2}, Qt::Key_Tab, Qt::NoModifier, {5, 2}},
    {"tab over an area at the row's end wraps", {7, 2, 3, 1}, {7, 2}, Qt::Key_Tab, Qt::NoModifier, {1, 3}},
    {"shift tab into an area lands on its base", {2, 2, 3, 1}, {5, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 2}},
    {"ctrl end onto an area's last cell snaps to its base",
     {8, 28, 2, 2},
     {1, 1},
     Qt::Key_End,
     Qt::ControlModifier,
     {8, 28}},
};

TEST_F(BaseGridNavigationTest, ArrowsStepOverMergedAreas)
{
    // The tab walks move the current cell only with goTabs set.
    grid.setOptions(grid.Options() | goTabs);
    for (const Walk &w : kMergedAreaWalks) {
        SCOPED_TRACE(w.name);
        // Each walk merges its own area and splits it after the key, so no walk sees another
        // walk's area.
        grid.MergeCells(w.area.col, w.area.row, w.area.spanX, w.area.spanY);
        // Places the start directly. The assert stops the walk if the start itself did not take.
        grid.MoveColRow(w.from.X, w.from.Y, true, true);
        ASSERT_EQ(current(), w.from);
        key(grid, w.qtKey, w.mods);
        EXPECT_EQ(current(), w.to);
        grid.SplitCells(w.area.col, w.area.row);
    }
}

TEST_F(BaseGridNavigationTest, ShiftArrowsOverAnAreaKeepTheAnchor)
{
    // Merges columns 2 to 4 of row 2.
    grid.MergeCells(2, 2, 3, 1);
    grid.MoveColRow(1, 2, true, true);
    key(grid, Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right from (1, 2) lands on the area's base, and the anchor stays at the start.
    EXPECT_EQ(current(), (TGridCoord{2, 2}));
    EXPECT_EQ(grid.Anchor(), (TGridCoord{1, 2}));
    key(grid, Qt::Key_Right, Qt::ShiftModifier);
    // The next Shift+Right leaves from the base to column 5, and the selection reaches from the
    // anchor to it.
    EXPECT_EQ(current(), (TGridCoord{5, 2}));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 5, 2}));
}

TEST_F(BaseGridNavigationTest, HiddenLastRowIsNeverCurrent)
{
    // Row 29 of the 30 rows is hidden.
    grid.FHideLastRow = true;
    grid.setTopRow(23); // the last page: rows 23 to 29
    grid.MoveColRow(1, 25, true, true);
    // From row 25, a page down would pass row 29, so it stops at 28.
    key(grid, Qt::Key_PageDown);
    EXPECT_EQ(current(), (TGridCoord{1, 28})) << "the second-to-last row";
    key(grid, Qt::Key_PageDown);
    // A second page down does not reach the hidden row either.
    EXPECT_EQ(current(), (TGridCoord{1, 28}));

    grid.MoveColRow(1, 27, true, true);
    // A wheel step of -120 moves the current cell one row down. Two steps from row 27 stop at 28.
    gridtest::wheel(grid, {100, 100}, -120);
    gridtest::wheel(grid, {100, 100}, -120);
    EXPECT_EQ(current(), (TGridCoord{1, 28}));

    // With the row shown again, the same page down reaches row 29.
    grid.FHideLastRow = false;
    key(grid, Qt::Key_PageDown);
    EXPECT_EQ(current(), (TGridCoord{1, 29})) << "a row like any other when not hidden";
}

TEST_F(BaseGridNavigationTest, WheelStepsOverAreasAndSnapsToTheirBase)
{
    grid.MergeCells(2, 3, 1, 3); // rows 3 to 5
    grid.MoveColRow(2, 2, true, true);
    // One step down from row 2 lands on the area's base at row 3.
    gridtest::wheel(grid, {100, 100}, -120);
    EXPECT_EQ(current(), (TGridCoord{2, 3}));
    // The next step leaves from the base, past rows 4 and 5.
    gridtest::wheel(grid, {100, 100}, -120);
    EXPECT_EQ(current(), (TGridCoord{2, 6})) << "past the area, not back onto its base";
    // One step up from row 6 enters the area at row 5 and snaps to its base at row 3.
    gridtest::wheel(grid, {100, 100}, 120);
    EXPECT_EQ(current(), (TGridCoord{2, 3}));
}

TEST_F(BaseGridNavigationTest, SelectingACellAsksTheHookBeforeEveryMove)
{
    std::vector<TGridCoord> asked;
    // Records each cell the grid asks about and refuses every cell of row 4.
    grid.OnSelectCell = [&](TCellGrid *, int col, int row, bool &canSelect) {
        asked.push_back({col, row});
        canSelect = row != 4;
    };
    // This move asks too, which gives the first entry, (2, 3).
    grid.MoveColRow(2, 3, true, true);
    key(grid, Qt::Key_Down);
    EXPECT_EQ(current(), (TGridCoord{2, 3})) << "vetoed";
    // Down from row 3 asks about (2, 4) once, and the current cell stays put when refused.
    EXPECT_EQ(asked, (std::vector<TGridCoord>{{2, 3}, {2, 4}}));
}

} // namespace
