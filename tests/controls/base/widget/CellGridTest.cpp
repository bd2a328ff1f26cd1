// The grid the base grid stands on, alone: key walks, selection, sizing
// zones, moving, scrolling and the editor.
#include "controls/base/widget/CellGrid.h"
#include "GridPrinters.h"
#include "controls/base/AxisSizes.h"
#include "support/GridEvents.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace controls;
using gridtest::key;

namespace {

// A grid that counts its notifications and reaches its object slots.
class ProbeGrid : public TCellGrid {
public:
    // Counts GridColWidthsChanged calls; the resize test expects none while a line is dragged and
    // exactly one once the mouse is released.
    int widthsChanged = 0;
    // Counts GridSizeChanged calls; the deletion tests reset it and expect one per delete or list
    // change that removes or adds rows or columns, and none for indices outside the grid.
    int sizeChanges = 0;
    // Each (from, to) pair handed to GridColumnMoved, in call order; dragging the header of column
    // 1 onto column 3 should leave exactly one pair, {1, 3}.
    std::vector<std::pair<int, int>> columnMoves;

    using TCellGrid::gridObjectSlot;
    // Hands ownership of the object to the cell's slot through the protected setter, so tests can
    // check that objects travel with rows and columns that are moved or deleted.
    void putObject(int col, int row, std::unique_ptr<TGridObject> object)
    {
        putGridObjectSlot(col, row, std::move(object));
    }

protected:
    void GridColWidthsChanged() override { ++widthsChanged; }
    void GridSizeChanged(int, int) override { ++sizeChanges; }
    void GridColumnMoved(int from, int to) override
    {
        columnMoves.emplace_back(from, to);
        // Recording only adds to TCellGrid's own override, which still runs for every move.
        TCellGrid::GridColumnMoved(from, to);
    }
};

// The options a fresh TCellGrid reports, as FreshGridHasTheClassicShape checks; key-table rows and
// tests add or remove flags from this base.
constexpr TGridOptions kDefaults = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

// 10 x 30 cells of 64 x 24 with 1-pixel lines in 300 x 200 pixels without
// scroll bars: three columns and seven rows wholly in view, the last view
// starting at column 7 and row 23.
struct CellGridTest : testing::Test {
    ProbeGrid grid;
    void SetUp() override
    {
        // Without bars all 300 x 200 pixels hold cells: a column with its line takes 65 pixels and
        // a row 25, so 200 / 25 = 8 rows fit, the fixed one and seven more.
        grid.setScrollBars(ssNone);
        grid.resize(300, 200);
        // After fixed column 0 (pixels 0..64), columns 1..3 end at pixel 259 and the next is cut
        // off at 300, so three columns are in view and the last view starts at 10 − 3 = 7.
        grid.setColCount(10);
        // Seven rows in view out of 30 put the last top row at 30 − 7 = 23.
        grid.setRowCount(30);
        // The grid is its window's focus: its editor may open.
        grid.setFocus();
    }
    // Moves the current cell before setting the view, so the left column and top row end as given
    // even where moving the cell scrolls the grid.
    void place(TGridCoord cell, TGridCoord topLeft)
    {
        grid.MoveColRow(cell.X, cell.Y, true, false);
        grid.setLeftCol(topLeft.X);
        grid.setTopRow(topLeft.Y);
    }
    TGridCoord current() const { return {grid.Col(), grid.Row()}; }
    TGridCoord topLeft() const { return {grid.LeftCol(), grid.TopRow()}; }
    // The centre of a visible cell.
    QPoint at(int col, int row) const
    {
        // A cell outside the view has an empty rect (see ScrollingStaysWithinTheCells), so at()
        // only gives a useful point for cells in view.
        const platform::TRect r = grid.CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

// One row of the key table: start cell and start view, the key and its modifiers, then the
// expected current cell, view and selection.
struct KeyWalk {
    const char *name;
    TGridOptions options;
    TGridCoord from;
    TGridCoord fromTopLeft;
    int qtKey;
    Qt::KeyboardModifiers mods;
    TGridCoord to;
    TGridCoord toTopLeft;
    // Left, Top, Right, Bottom. A plain move selects just the new cell, shift with range selection
    // spans from the old cell, and row selection spans columns 1..9 of the current row.
    TGridRect selection;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Page down from row 1 with top row 1 moves both by the seven rows in view, to 8; from row 25 on
// the last view (top 23) it stops at row 29 and the view stays, as no later top row exists.
const KeyWalk kKeyWalks[] = {
    {"down", kDefaults, {1, 1}, {1, 1}, Qt::Key_Down, kNone, {1, 2}, {1, 1}, {1, 2, 1, 2}},
    {"up stops at the fixed rows", kDefaults, {1, 1}, {1, 1}, Qt::Key_Up, kNone, {1, 1}, {1, 1}, {1, 1, 1, 1}},
    {"left stops at the fixed columns", kDefaults, {1, 1}, {1, 1}, Qt::Key_Left, kNone, {1, 1}, {1, 1}, {1, 1, 1, 1}},
    {"right stops at the last column", kDefaults, {9, 1}, {7, 1}, Qt::Key_Right, kNone, {9, 1}, {7, 1}, {9, 1, 9, 1}},
    {"down past the view scrolls one row",
     kDefaults,
     {1, 7},
     {1, 1},
     Qt::Key_Down,
     kNone,
     {1, 8},
     {1, 2},
     {1, 8, 1, 8}},
    {"right past the view scrolls one column",
     kDefaults,
     {3, 1},
     {1, 1},
     Qt::Key_Right,
     kNone,
     {4, 1},
     {2, 1},
     {4, 1, 4, 1}},
    {"page down moves cell and view by a page",
     kDefaults,
     {1, 1},
     {1, 1},
     Qt::Key_PageDown,
     kNone,
     {1, 8},
     {1, 8},
     {1, 8, 1, 8}},
    {"page down on the last page stops at the last row",
     kDefaults,
     {1, 25},
     {1, 23},
     Qt::Key_PageDown,
     kNone,
     {1, 29},
     {1, 23},
     {1, 29, 1, 29}},
    {"page up stops at the first row", kDefaults, {1, 5}, {1, 3}, Qt::Key_PageUp, kNone, {1, 1}, {1, 1}, {1, 1, 1, 1}},
    {"ctrl page down: the last row of the page",
     kDefaults,
     {1, 1},
     {1, 1},
     Qt::Key_PageDown,
     kCtrl,
     {1, 7},
     {1, 1},
     {1, 7, 1, 7}},
    {"ctrl page up: the first row of the page",
     kDefaults,
     {1, 9},
     {1, 5},
     Qt::Key_PageUp,
     kCtrl,
     {1, 5},
     {1, 5},
     {1, 5, 1, 5}},
    {"home: the first column", kDefaults, {5, 5}, {3, 1}, Qt::Key_Home, kNone, {1, 5}, {1, 1}, {1, 5, 1, 5}},
    {"end: the last column", kDefaults, {2, 5}, {1, 1}, Qt::Key_End, kNone, {9, 5}, {7, 1}, {9, 5, 9, 5}},
    {"ctrl home: the first cell", kDefaults, {5, 9}, {3, 4}, Qt::Key_Home, kCtrl, {1, 1}, {1, 1}, {1, 1, 1, 1}},
    {"ctrl end: the last cell", kDefaults, {1, 1}, {1, 1}, Qt::Key_End, kCtrl, {9, 29}, {7, 23}, {9, 29, 9, 29}},
    {"ctrl right: a page of columns", kDefaults, {1, 1}, {1, 1}, Qt::Key_Right, kCtrl, {4, 1}, {4, 1}, {4, 1, 4, 1}},
    {"shift extends the selection", kDefaults, {2, 2}, {1, 1}, Qt::Key_Down, kShift, {2, 3}, {1, 1}, {2, 2, 2, 3}},
    {"shift without range selection only moves",
     kDefaults & ~TGridOptions(goRangeSelect),
     {2, 2},
     {1, 1},
     Qt::Key_Down,
     kShift,
     {2, 3},
     {1, 1},
     {2, 3, 2, 3}},
    {"tab goes along the row", kDefaults | goTabs, {2, 2}, {1, 1}, Qt::Key_Tab, kNone, {3, 2}, {1, 1}, {3, 2, 3, 2}},
    {"tab wraps to the next row", kDefaults | goTabs, {9, 2}, {7, 1}, Qt::Key_Tab, kNone, {1, 3}, {1, 1}, {1, 3, 1, 3}},
    {"shift tab wraps back", kDefaults | goTabs, {1, 3}, {1, 1}, Qt::Key_Backtab, kShift, {9, 2}, {7, 1}, {9, 2, 9, 2}},
    {"tab ends at the last cell",
     kDefaults | goTabs,
     {9, 29},
     {7, 23},
     Qt::Key_Tab,
     kNone,
     {9, 29},
     {7, 23},
     {9, 29, 9, 29}},
    {"tab without goTabs leaves the cell", kDefaults, {2, 2}, {1, 1}, Qt::Key_Tab, kNone, {2, 2}, {1, 1}, {2, 2, 2, 2}},
    {"row select: right scrolls",
     kDefaults | goRowSelect,
     {2, 3},
     {1, 1},
     Qt::Key_Right,
     kNone,
     {2, 3},
     {2, 1},
     {1, 3, 9, 3}},
    {"row select: end goes to the last row",
     kDefaults | goRowSelect,
     {2, 3},
     {1, 1},
     Qt::Key_End,
     kNone,
     {2, 29},
     {1, 23},
     {1, 29, 9, 29}},
};

} // namespace

TEST_F(CellGridTest, FreshGridHasTheClassicShape)
{
    // Built without the fixture's sizing, so it shows the defaults a new grid starts with.
    TCellGrid fresh;
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.RowCount(), 5);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.FixedRows(), 1);
    EXPECT_EQ(fresh.DefaultColWidth(), 64);
    EXPECT_EQ(fresh.Options(), kDefaults);
    EXPECT_EQ((TGridCoord{fresh.Col(), fresh.Row()}), (TGridCoord{1, 1}));
}

TEST_F(CellGridTest, KeysWalkTheCurrentCell)
{
    // The same grid serves every row, so each row sets its options and places cell and view again
    // before pressing its key.
    for (const KeyWalk &w : kKeyWalks) {
        SCOPED_TRACE(w.name);
        grid.setOptions(w.options);
        place(w.from, w.fromTopLeft);
        // If a start placement does not hold, the row's later expectations would mean nothing, so
        // the test stops here.
        ASSERT_EQ(topLeft(), w.fromTopLeft);
        key(grid, w.qtKey, w.mods);
        EXPECT_EQ(current(), w.to);
        EXPECT_EQ(topLeft(), w.toTopLeft);
        EXPECT_EQ(grid.Selection(), w.selection);
    }
}

TEST_F(CellGridTest, ARefusedCellKeepsTheCurrentOne)
{
    // The handler refuses every cell of row 3 and allows all others.
    grid.OnSelectCell = [](TCellGrid *, int col, int row, bool &canSelect) { canSelect = row != 3; };
    place({1, 2}, {1, 1});
    // Down from (1, 2) asks for row 3 and is refused, so the cell stays; Right then reaches (2, 2)
    // on the allowed row.
    key(grid, Qt::Key_Down);
    EXPECT_EQ(current(), (TGridCoord{1, 2}));
    key(grid, Qt::Key_Right);
    EXPECT_EQ(current(), (TGridCoord{2, 2}));
}

TEST_F(CellGridTest, DraggingSelectsARangeAndScrollsPastTheEdge)
{
    // The press cell becomes the anchor and the release cell the current cell, giving the
    // rectangle between them.
    gridtest::drag(grid, at(2, 2), at(3, 5));
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 5}));
    EXPECT_EQ(current(), (TGridCoord{3, 5}));
    EXPECT_EQ(grid.Anchor(), (TGridCoord{2, 2}));

    // Shift and a click extend from the anchor.
    gridtest::press(grid, at(1, 1), Qt::ShiftModifier);
    // With the anchor at (2, 2), a shift-click at (1, 1) spans {1, 1, 2, 2}; the old current cell
    // (3, 5) plays no part.
    gridtest::release(grid, at(1, 1));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));

    // Below the view the selection grows a row per move, the view with it.
    gridtest::press(grid, at(1, 6));
    // Pixel y 250 lies below the 200-pixel view. From row 6 with top row 1 the test expects row 9
    // and top row 3: rows 8 and 9 lie past the seventh row in view, so the view scrolled twice.
    gridtest::moveTo(grid, {100, 250});
    gridtest::moveTo(grid, {100, 250});
    gridtest::release(grid, {100, 250});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 6, 1, 9}));
    EXPECT_EQ(grid.TopRow(), 3);

    // Without range selection, a drag from (1, 4) to (2, 5) leaves only the pressed cell selected.
    grid.setOptions(kDefaults & ~TGridOptions(goRangeSelect));
    gridtest::drag(grid, at(1, 4), at(2, 5));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 4, 1, 4})) << "a click without range selection selects one cell";
}

TEST_F(CellGridTest, SizingZonesLieAroundTheLinesOfFixedCells)
{
    // Column 0 ends at 64, its line is pixel 64; row 0 ends at 24.
    struct Zone {
        int x, y;
        TGridOptions options;
        TGridState state; // after the press
    };
    const TGridOptions both = kDefaults | goColSizing | goRowSizing;
    // The table expects sizing within three pixels of a fixed cell's line: 61..67 around 64 do, 60
    // and 68 do not, and 129 is column 1's line (65 + 64). Column sizing needs the fixed row (y 5,
    // not 30) and goColSizing; rows size alike along column 0, with row 1's line at 49 (25 + 24),
    // while 45 is four pixels off.
    const Zone zones[] = {
        {64, 5, both, gsColSizing},  {61, 5, both, gsColSizing},   {67, 5, both, gsColSizing},
        {60, 5, both, gsNormal},     {68, 5, both, gsNormal},      {129, 5, both, gsColSizing},
        {64, 30, both, gsNormal},    {64, 5, kDefaults, gsNormal}, {5, 24, both, gsRowSizing},
        {5, 49, both, gsRowSizing},  {5, 45, both, gsNormal},      {40, 49, both, gsRowSizing},
        {80, 49, both, gsSelecting}, // a normal cell: range selection starts
    };
    for (const Zone &z : zones) {
        SCOPED_TRACE(testing::Message() << "at " << z.x << ", " << z.y);
        grid.setOptions(z.options);
        gridtest::press(grid, {z.x, z.y});
        EXPECT_EQ(grid.GridState(), z.state);
        gridtest::release(grid, {z.x, z.y});
        // Every press, whatever state it started, leaves the grid normal again once released.
        EXPECT_EQ(grid.GridState(), gsNormal);
    }
}

TEST_F(CellGridTest, DraggingALineResizesOnceTheMouseIsReleased)
{
    grid.setOptions(kDefaults | goColSizing | goRowSizing);
    grid.widthsChanged = 0;
    // Pixel 130 is one past column 1's line at 129, within the three-pixel zone.
    gridtest::press(grid, {130, 5}); // one pixel right of column 1's right edge
    // Twenty pixels to the right make column 1 64 + 20 = 84 wide at once, while the change is only
    // notified on release.
    gridtest::moveTo(grid, {150, 5});
    EXPECT_EQ(grid.ColWidths(1), 84);
    EXPECT_EQ(grid.widthsChanged, 0);
    gridtest::release(grid, {150, 5});
    EXPECT_EQ(grid.widthsChanged, 1);

    // Dragging row 0's line from 24 up to 10 makes row 0 ten pixels tall; row 1 starts after it
    // and its 1-pixel line, at 11.
    gridtest::drag(grid, {5, 24}, {5, 10});
    EXPECT_EQ(grid.RowHeights(0), 10);
    EXPECT_EQ(grid.CellRect(1, 1).Top, 11);
}

TEST_F(CellGridTest, HeaderDragsMoveColumnsAndRowsWithEverythingInThem)
{
    grid.setOptions(kDefaults | goColMoving | goRowMoving);
    for (int col = 0; col < 4; ++col)
        grid.SetGridCell(col, 2, QString::number(col));
    grid.setColWidths(1, 30);
    grid.putObject(1, 2, std::make_unique<TGridObject>());
    const TGridObject *object = grid.gridObjectSlot(1, 2);

    // Moving column 1 onto column 3 shifts columns 2 and 3 one place left, so row 2 reads "2",
    // "3", "1" across columns 1..3; the width of 30 and the object go with the moved column.
    gridtest::drag(grid, at(1, 0), at(3, 0));
    ASSERT_EQ(grid.columnMoves, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(grid.GetGridCell(1, 2) + grid.GetGridCell(2, 2) + grid.GetGridCell(3, 2), "231");
    EXPECT_EQ(grid.ColWidths(3), 30);
    EXPECT_EQ(grid.gridObjectSlot(3, 2), object);

    // Dragging the fixed column at row 2 down to row 4 moves the whole row, so the "1" now in
    // column 3 and its object reach row 4.
    gridtest::drag(grid, at(0, 2), at(0, 4));
    EXPECT_EQ(grid.GetGridCell(3, 4), "1");
    EXPECT_EQ(grid.gridObjectSlot(3, 4), object);
}

TEST_F(CellGridTest, DeletingRowsAndColumnsTakesTheirCellsAlong)
{
    for (int row = 0; row < 4; ++row)
        grid.SetGridCell(2, row, QString::number(row));
    grid.setRowHeights(2, 40);
    grid.putObject(2, 3, std::make_unique<TGridObject>());
    grid.MoveColRow(2, 3, true, true);
    grid.sizeChanges = 0;

    // Rows after 2 shift up by one: "3" reaches row 2, the 40-pixel height leaves with the deleted
    // row, and the object and current cell from row 3 follow to row 2.
    grid.DeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 29);
    EXPECT_EQ(grid.GetGridCell(2, 2), "3");
    EXPECT_EQ(grid.RowHeights(2), 24);
    EXPECT_NE(grid.gridObjectSlot(2, 2), nullptr);
    EXPECT_EQ(current(), (TGridCoord{2, 2})) << "the current cell stays on its row";

    grid.DeleteColumn(1);
    EXPECT_EQ(grid.GetGridCell(1, 2), "3");
    EXPECT_NE(grid.gridObjectSlot(1, 2), nullptr);
    EXPECT_EQ(grid.sizeChanges, 2);

    // Indices outside the grid change nothing and notify nothing, so the count stays at two.
    grid.DeleteRow(-1);
    grid.DeleteColumn(99);
    EXPECT_EQ(grid.sizeChanges, 2);
}

TEST_F(CellGridTest, ListsOfRowsGoAndComeBackInOneChange)
{
    for (int row = 0; row < 30; ++row)
        grid.SetGridCell(2, row, QString::number(row));
    grid.setRowHeights(5, 40);
    grid.putObject(2, 20, std::make_unique<TGridObject>());
    grid.MoveColRow(2, 20, true, false);
    grid.sizeChanges = 0;

    // Unsorted, repeated and out-of-range entries are read as the rows
    // they name.
    const std::vector<int> gone{5, 3, 3, 10, 99, -1, 11};
    // Four rows go in one change, 30 − 4 = 26. Each remaining row moves up by the deleted rows
    // before it: row 9 passes 3 and 5 to 7, row 12 passes all four to 8, the current row 20 goes
    // to 16.
    grid.DeleteRowList(gone);
    EXPECT_EQ(grid.RowCount(), 26);
    EXPECT_EQ(grid.sizeChanges, 1);
    EXPECT_EQ(grid.GetGridCell(2, 3), "4");
    EXPECT_EQ(grid.GetGridCell(2, 4), "6");
    EXPECT_EQ(grid.GetGridCell(2, 7), "9");
    EXPECT_EQ(grid.GetGridCell(2, 8), "12");
    // Row 4 now holds old row 6 at the default 24; the 40-pixel row 5 was deleted.
    EXPECT_EQ(grid.RowHeights(4), 24);
    EXPECT_EQ(current(), (TGridCoord{2, 16})) << "the current cell stays on its row";
    EXPECT_NE(grid.gridObjectSlot(2, 16), nullptr);

    const std::vector<int> back{3, 5, 10, 11};
    // Inserting at 3, 5, 10 and 11 puts every kept row back at its old index, with empty cells in
    // the new rows and row 5 at 40 pixels again.
    grid.InsertRowList(back, std::vector<int>{24, 40});
    EXPECT_EQ(grid.RowCount(), 30);
    EXPECT_EQ(grid.sizeChanges, 2);
    EXPECT_EQ(grid.RowHeights(5), 40);
    EXPECT_EQ(grid.GetGridCell(2, 5), "");
    EXPECT_EQ(grid.GetGridCell(2, 6), "6");
    EXPECT_EQ(grid.GetGridCell(2, 12), "12");
    EXPECT_EQ(current(), (TGridCoord{2, 20}));
    EXPECT_NE(grid.gridObjectSlot(2, 20), nullptr);

    // The current cell on a row that goes lands on the next one.
    grid.DeleteRowList(std::vector<int>{20});
    EXPECT_EQ(current(), (TGridCoord{2, 20}));
    EXPECT_EQ(grid.GetGridCell(2, 20), "21");
    // An empty list changes nothing: the count stays at 3 from the single-row delete.
    grid.DeleteRowList({});
    EXPECT_EQ(grid.sizeChanges, 3);
}

TEST_F(CellGridTest, ScrollingStaysWithinTheCells)
{
    // The top row is held within rows 1..29, not within MaxTopRow: 100 gives 29 and -5 the first
    // non-fixed row.
    grid.setTopRow(100);
    EXPECT_EQ(grid.TopRow(), 29);
    grid.setTopRow(-5);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.MaxTopRow(), 23);
    EXPECT_EQ(grid.MaxLeftCol(), 7);
    EXPECT_EQ(grid.VisibleRowCount(), 7);
    EXPECT_EQ(grid.VisibleColCount(), 3);

    grid.setTopRow(5);
    EXPECT_TRUE(platform::IsRectEmpty(grid.CellRect(1, 4))) << "scrolled out";
    EXPECT_EQ(grid.CellRect(1, 5), platform::Bounds(65, 25, 64, 24));
    EXPECT_EQ(grid.CellRect(0, 5), platform::Bounds(0, 25, 64, 24)) << "fixed columns stay";
    // x 70 lies in column 1 (65..129 with its line) and y 30 in the first scrolled row, 5.
    EXPECT_EQ(grid.MouseCoord(70, 30), (TGridCoord{1, 5}));
    EXPECT_EQ(grid.MouseCoord(64, 24), (TGridCoord{0, 0})) << "a line belongs to the cell before it";
    // x 299 lies in column 4 (260..324) and y 199 in the seventh scrolled row, 5 + 6 = 11.
    EXPECT_EQ(grid.MouseCoord(299, 199), (TGridCoord{4, 11}));
    // x 300 is one past the grid's width, so no cell is hit.
    EXPECT_EQ(grid.MouseCoord(300, 10), (TGridCoord{-1, -1}));

    // The wheel moves the current row.
    place({1, 1}, {1, 1});
    // Each −120 notch moves the current row one down; +120 moves it one back up.
    gridtest::wheel(grid, {70, 30}, -120);
    gridtest::wheel(grid, {70, 30}, -120);
    EXPECT_EQ(grid.Row(), 3);
    gridtest::wheel(grid, {70, 30}, 120);
    EXPECT_EQ(grid.Row(), 2);

    // A shrinking grid pulls the view back.
    grid.setTopRow(23);
    // Twelve rows with seven in view allow top rows up to 12 − 7 = 5, so top row 23 is pulled back
    // to 5.
    grid.setRowCount(12);
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_EQ(grid.MaxTopRow(), 5);
}

// The bars stand where the window's own scroll bars would: a notch over
// either is the grid's wheel, one row down as over the cells.
TEST_F(CellGridTest, ANotchOverABarIsTheGridsWheel)
{
    grid.setScrollBars(ssBoth);
    QWidget *over[] = {&grid, grid.findChildren<QScrollBar *>().front(), grid.findChildren<QScrollBar *>().back()};
    for (QWidget *w : over) {
        ASSERT_TRUE(w == &grid || w->isVisibleTo(&grid));
        place({1, 1}, {1, 1});
        // A bar is hit at its own centre, the grid at a point inside cell (1, 1).
        const QPoint at = w == &grid ? QPoint(70, 30) : w->rect().center();
        gridtest::wheel(*w, at, -120);
        EXPECT_EQ(grid.Row(), 2) << w->metaObject()->className();
        // The new row 2 is still in view, so the view does not move.
        EXPECT_EQ(grid.TopRow(), 1) << w->metaObject()->className();
    }
}

TEST_F(CellGridTest, ScrollBarsShowWhatIsHiddenAndScrollTheView)
{
    grid.setScrollBars(ssBoth);
    auto *vertical = grid.findChildren<QScrollBar *>().front();
    if (vertical->orientation() != Qt::Vertical)
        vertical = grid.findChildren<QScrollBar *>().back();
    ASSERT_TRUE(vertical->isVisibleTo(&grid));
    EXPECT_LT(grid.ClientWidth(), 300);
    // 23 scrollable steps scaled onto positions 0..127.
    ASSERT_EQ(grid.MaxTopRow(), 24);
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_EQ(vertical->maximum(), 127);
    EXPECT_EQ(vertical->pageStep(), 0);
    struct Case {
        int position, topRow;
    };
    // The pairs fit rounding position × 23 / 127 to the nearest step: 64 gives about 11.6, so 12
    // steps past row 1, row 13; 126 gives about 22.8, so 23 steps, row 24.
    for (const Case c : {Case{4, 2}, Case{64, 13}, Case{126, 24}, Case{127, 24}, Case{0, 1}}) {
        vertical->setValue(c.position);
        EXPECT_EQ(grid.TopRow(), c.topRow) << c.position;
    }
    // The other way: row 9 is 8 steps, 8 × 127 / 23 ≈ 44.2, so 44; row 2 is one step, ≈ 5.5, so 6.
    for (const Case c : {Case{44, 9}, Case{6, 2}, Case{127, 24}, Case{0, 1}}) {
        grid.setTopRow(c.topRow);
        EXPECT_EQ(vertical->value(), c.position) << c.topRow;
    }
    // The arrows and the track step by rows, the page by the rows in view.
    const int page = grid.VisibleRowCount();
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.TopRow(), 2);
    EXPECT_EQ(vertical->value(), 6);
    // The page action moves by the rows in view even though the bar's own pageStep is 0.
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.TopRow(), 2 + page);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(grid.TopRow(), 1 + page);
    grid.setTopRow(24);
    // At the last top row a step down is held at row 24 and the bar stays at its maximum.
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.TopRow(), 24) << "nothing past the end";
    EXPECT_EQ(vertical->value(), 127);

    // Three rows fit in the view, so nothing is left to scroll and the bar is hidden.
    grid.setRowCount(3);
    EXPECT_FALSE(vertical->isVisibleTo(&grid)) << "every row fits";
}

TEST_F(CellGridTest, TheEditorOpensOnEnterF2OrTyping)
{
    grid.SetGridCell(2, 2, QStringLiteral("old"));
    place({2, 2}, {1, 1});
    key(grid, Qt::Key_Return);
    EXPECT_FALSE(grid.EditorMode()) << "goEditing is off";

    grid.setOptions(kDefaults | goEditing);
    key(grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    TInplaceEdit *editor = grid.InplaceEditor();
    EXPECT_EQ(editor->text(), "old");
    // The editor covers exactly the current cell's rect.
    EXPECT_EQ(editor->geometry(), platform::toQRect(grid.CellRect(2, 2)));
    gridtest::type(*editor, QStringLiteral("new"));
    // Escape closes the editor without writing its text to the cell.
    key(*editor, Qt::Key_Escape);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.GetGridCell(2, 2), "old") << "Escape keeps the text";

    // The typed character opens the editor and becomes its first character.
    gridtest::type(grid, QStringLiteral("x")); // a character opens the editor, which takes the next ones
    ASSERT_TRUE(grid.EditorMode());
    gridtest::type(*editor, QStringLiteral("y"));
    EXPECT_EQ(editor->text(), "xy");
    key(*editor, Qt::Key_Return);
    EXPECT_EQ(grid.GetGridCell(2, 2), "xy");

    key(grid, Qt::Key_Return);
    gridtest::type(*editor, QStringLiteral("z"));
    // Down ends the edit, writing "z" to the cell, and then moves the current cell.
    key(*editor, Qt::Key_Down);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.GetGridCell(2, 2), "z");
    EXPECT_EQ(current(), (TGridCoord{2, 3})) << "the key walks on after the edit";

    grid.setOptions(kDefaults | goEditing | goRowSelect);
    key(grid, Qt::Key_F2);
    EXPECT_FALSE(grid.EditorMode()) << "no editor in row selection";
}

// The editor opens in a grid that has its window's focus (its own, or its
// editor's), or that always shows its editor; not while another widget of
// the window has the focus.
TEST(CellGridEditorTest, TheEditorOpensOnlyInTheFocusedGridOrWithAlwaysShowEditor)
{
    QWidget window;
    // The grid shares one window with another focusable widget, so focus can lie with either.
    auto *grid = new TCellGrid(&window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    grid->setColCount(5);
    grid->setRowCount(5);
    grid->setOptions(kDefaults | goEditing);
    grid->MoveColRow(1, 1, true, false);
    other->setFocus();
    grid->ShowEditor();
    EXPECT_FALSE(grid->EditorMode()) << "another widget has the focus";

    grid->setFocus();
    grid->ShowEditor();
    ASSERT_TRUE(grid->EditorMode());
    // Focus on the grid's own editor counts as the grid having focus, so the editor stays open.
    grid->InplaceEditor()->setFocus();
    grid->ShowEditor();
    EXPECT_TRUE(grid->EditorMode()) << "its editor has the focus";
    grid->HideEditor();

    other->setFocus();
    // With goAlwaysShowEditor the editor opens even though the other widget holds the focus.
    grid->setOptions(kDefaults | goEditing | goAlwaysShowEditor);
    grid->ShowEditor();
    EXPECT_TRUE(grid->EditorMode()) << "goAlwaysShowEditor";
}

TEST_F(CellGridTest, OutOfRangeCellsReadEmptyAndIgnoreWrites)
{
    // Column -1, row -1, column 10 (equal to the count) and row 30 each lie just outside the grid.
    for (const auto &[col, row] : {std::pair{-1, 1}, {1, -1}, {10, 1}, {1, 30}}) {
        grid.SetGridCell(col, row, QStringLiteral("x"));
        EXPECT_TRUE(grid.GetGridCell(col, row).isEmpty());
        EXPECT_TRUE(platform::IsRectEmpty(grid.CellRect(col, row)));
    }
    // With a single row, that row stays fixed and the current row drops to 0.
    grid.setRowCount(1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), 0) << "without normal rows the current row is the last there is";
    // Keys on a grid with no normal rows, then with no cells at all, are only expected to run
    // without failing.
    key(grid, Qt::Key_Down);
    grid.setRowCount(0);
    grid.setColCount(0);
    key(grid, Qt::Key_End, kCtrl);
    EXPECT_TRUE(grid.paintToImage().width() == 300);
}

TEST_F(CellGridTest, ExtremeArgumentsStayWithinTheGrid)
{
    grid.SetGridCell(2, 2, QStringLiteral("kept"));
    // Each lies outside both the columns and the rows.
    for (const int v : {INT_MIN, -1, 30, INT_MAX}) {
        SCOPED_TRACE(v);
        grid.setColWidths(v, 99);
        grid.setRowHeights(v, 99);
        // An index outside the grid reads as size 0 and the setters above leave the sizes
        // unchanged.
        EXPECT_EQ(grid.ColWidths(v), 0);
        EXPECT_EQ(grid.RowHeights(v), 0);
        grid.MoveColRow(v, v, true, true);
        EXPECT_TRUE(grid.Col() >= 1 && grid.Col() < 10 && grid.Row() >= 1 && grid.Row() < 30);
        grid.setLeftCol(v);
        grid.setTopRow(v);
        EXPECT_TRUE(grid.LeftCol() >= 1 && grid.LeftCol() < 10);
        EXPECT_TRUE(grid.TopRow() >= 1 && grid.TopRow() < 30);
        // (30, 30) is a real point in the grid, column 0 and row 1, so it is left out; the other
        // values lie outside 300 x 200.
        if (v != 30) {
            EXPECT_EQ(grid.MouseCoord(v, v), (TGridCoord{-1, -1}));
        }
        grid.InvalidateCell(v, v);
        grid.InvalidateRow(v);
        grid.InvalidateCol(v);
        grid.DeleteRow(v);
        grid.DeleteColumn(v);
        grid.MoveRow(v, 2);
        grid.MoveColumn(2, v);
        grid.setSelection({v, v, v, v});
        const TGridRect s = grid.Selection();
        EXPECT_TRUE(s.Left >= 0 && s.Right < 10 && s.Top >= 0 && s.Bottom < 30);
    }
    // After every out-of-range call the grid keeps its counts, cell text and sizes.
    EXPECT_EQ(grid.ColCount(), 10);
    EXPECT_EQ(grid.RowCount(), 30);
    EXPECT_EQ(grid.GetGridCell(2, 2), "kept");
    EXPECT_EQ(grid.ColWidths(2), 64);
    EXPECT_EQ(grid.RowHeights(2), 24);
    // A negative count becomes zero, and the fixed counts drop with it.
    for (const int count : {-5, INT_MIN}) {
        grid.setColCount(count);
        grid.setRowCount(count);
        EXPECT_EQ(grid.ColCount(), 0) << "a negative count is no column";
        EXPECT_EQ(grid.RowCount(), 0);
        EXPECT_EQ(grid.FixedCols(), 0);
        EXPECT_EQ(grid.FixedRows(), 0);
    }
    grid.paintToImage();
}

TEST_F(CellGridTest, ExtremeSizesAndFixedCountsKeepTheGridWhole)
{
    for (const int v : {INT_MIN, -1, 0, 1, INT_MAX}) {
        SCOPED_TRACE(v);
        grid.setDefaultColWidth(v);
        grid.setDefaultRowHeight(v);
        grid.setColWidths(3, v);
        grid.setRowHeights(3, v);
        grid.setLineWidth(v);
        grid.setFixedCols(v);
        grid.setFixedRows(v);
        // A size is kept within 0 and the largest an axis holds.
        const int size = std::clamp(v, 0, TAxisSizes::MaxSize);
        EXPECT_EQ(grid.DefaultColWidth(), size);
        EXPECT_EQ(grid.DefaultRowHeight(), size);
        EXPECT_EQ(grid.ColWidths(3), size);
        EXPECT_EQ(grid.RowHeights(3), size);
        EXPECT_EQ(grid.LineWidth(), size);
        // Fixed counts are held within 0 and the number of columns or rows; INT_MAX fixed columns
        // give at most 10.
        EXPECT_TRUE(grid.FixedCols() >= 0 && grid.FixedCols() <= grid.ColCount());
        EXPECT_TRUE(grid.FixedRows() >= 0 && grid.FixedRows() <= grid.RowCount());
        // Walking, hit-testing and painting at each extreme size only need to complete.
        key(grid, Qt::Key_End, kCtrl);
        key(grid, Qt::Key_PageUp);
        (void)grid.MouseCoord(150, 100);
        (void)grid.CellRect(9, 29);
        grid.paintToImage();
    }
    EXPECT_EQ(grid.ColCount(), 10);
    EXPECT_EQ(grid.RowCount(), 30);
}

TEST_F(CellGridTest, FewerColumnsKeepTheirCellsFewerRowsDropThem)
{
    grid.SetGridCell(9, 2, QStringLiteral("c"));
    grid.SetGridCell(2, 29, QStringLiteral("r"));
    // Shrinking to five columns keeps the text of hidden columns, while shrinking to ten rows
    // drops rows 10..29.
    grid.setColCount(5);
    grid.setRowCount(10);
    EXPECT_EQ(grid.GetGridCell(9, 2), "c") << "a column the grid no longer shows";
    grid.setColCount(10);
    grid.setRowCount(30);
    EXPECT_EQ(grid.GetGridCell(9, 2), "c");
    EXPECT_TRUE(grid.GetGridCell(2, 29).isEmpty()) << "rows added at the end are empty";
    // Deleting column 9 discards its cells, so growing back to ten columns shows it empty.
    grid.DeleteColumn(9);
    grid.setColCount(10);
    EXPECT_TRUE(grid.GetGridCell(9, 2).isEmpty());
}
