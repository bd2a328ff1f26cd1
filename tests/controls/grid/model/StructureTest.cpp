#include "GridFixture.h"
#include "controls/base/IntList.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"
#include "support/QtPrinters.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// A graphic that reports when it is freed.
class Watched : public TGridObject {
public:
    explicit Watched(bool &freed) : m_freed(freed) {}
    ~Watched() override { m_freed = true; }

private:
    bool &m_freed;
};

TEST(StringGridStructure, HidingAndShowingRowsKeepsTheirPropertiesAndHeights)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.setColors(2, 4, 0x00FF00);
    TCellProperties *props = grid.GetGridObject(2, 4);
    grid.setRowHeights(4, 40);
    grid.setRowModified(4, true);
    grid.HideRows(3, 5);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.AllRowCount(), 10);
    EXPECT_EQ(grid.Cells(2, 3), label(2, 6));
    EXPECT_EQ(grid.RealRowIndex(3), 6);
    EXPECT_EQ(grid.DisplRowIndex(4), 3);
    EXPECT_EQ(grid.GetObjectOfRealRow(2, 4), props);
    EXPECT_FALSE(grid.RowModified(4)); // the flag left with its row
    grid.UnHideRows(3, 5);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.GetGridObject(2, 4), props);
    EXPECT_EQ(grid.Colors(2, 4), platform::TColor(0x00FF00));
    EXPECT_EQ(grid.RowHeights(4), 40);
    EXPECT_TRUE(grid.RowModified(4));
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid.Cells(1, r), label(1, r));
}

TEST(StringGridStructure, AMixedRangePutsEachRowAtItsOwnPlace)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideRow(4);
    grid.HideRows(2, 6); // row 4 is hidden already
    EXPECT_EQ(grid.NumHiddenRows(), 5);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 7));
    grid.UnHideRows(3, 5);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 3));
    EXPECT_EQ(grid.Cells(1, 3), label(1, 4));
    EXPECT_EQ(grid.Cells(1, 4), label(1, 5));
    EXPECT_EQ(grid.Cells(1, 5), label(1, 7));
    grid.UnHideRowsAll();
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid.Cells(1, r), label(1, r));
}

TEST(StringGridStructure, ShowingAFilterLevelLeavesRowsHiddenByHand)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideRow(2);
    grid.HideRowList({3, 5}); // store rows: real rows 4 and 6
    EXPECT_TRUE(grid.IsHiddenRow(4));
    EXPECT_TRUE(grid.IsHiddenRow(6));
    EXPECT_EQ(grid.HiddenRowReason(4), THideReason::Filter);
    EXPECT_EQ(grid.HiddenRowReason(2), THideReason::Rows);
    grid.UnHideRowList();
    EXPECT_FALSE(grid.IsHiddenRow(4));
    EXPECT_FALSE(grid.IsHiddenRow(6));
    EXPECT_TRUE(grid.IsHiddenRow(2));
    EXPECT_EQ(grid.Cells(1, 3), label(1, 4));
}

// Showing a level's rows leaves the level count to the caller: the
// filter's own removal lowers it once the rows are back.
TEST(StringGridStructure, ShowingAFilterLevelLeavesItsCountToTheCaller)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideRowList({3, 5});
    grid.HideRowList({2});
    ASSERT_EQ(grid.FilterLevel(), 2);
    grid.UnHideRowList();
    EXPECT_EQ(grid.FilterLevel(), 2);
    EXPECT_EQ(grid.RowCount(), 8);
    // The same level again: nothing of it is left to show.
    grid.UnHideRowList();
    EXPECT_EQ(grid.RowCount(), 8);
    grid.RemoveLastFilter();
    EXPECT_EQ(grid.FilterLevel(), 1);
    EXPECT_EQ(grid.RowCount(), 8);
    grid.RemoveLastFilter();
    EXPECT_EQ(grid.FilterLevel(), 0);
    EXPECT_EQ(grid.RowCount(), 10);
}

// Two filter levels over thousands of rows, one hiding most of them: each
// level lifted brings back its own rows only, in their order, with their
// cells, objects, heights and flags, and the indexes agree at every step.
TEST(StringGridStructure, FilterLevelsOverManyRowsKeepOrderAndIndexes)
{
    constexpr int rows = 3001;
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(rows);
    fillLabels(grid);
    for (int r = 1; r < rows; r += 7) {
        grid.SetObjectEx(0, r, r);
        grid.setRowHeights(r, 30 + r % 5);
    }
    grid.setRowModified(700, true);
    grid.HideRow(5); // by hand: no level lifts it
    const auto shownReals = [&grid] {
        std::vector<int> reals;
        for (int d = 0; d < grid.RowCount(); ++d)
            reals.push_back(grid.RealRowIndex(d));
        return reals;
    };
    const auto expectRows = [&](const std::vector<int> &reals, const char *step) {
        ASSERT_EQ(grid.RowCount(), static_cast<int>(reals.size())) << step;
        EXPECT_EQ(grid.NumHiddenRows(), rows - grid.RowCount()) << step;
        for (int d = 0; d < grid.RowCount(); ++d) {
            const int real = reals[static_cast<std::size_t>(d)];
            ASSERT_EQ(grid.RealRowIndex(d), real) << step << " row " << d;
            ASSERT_EQ(grid.DisplRowIndex(real), d) << step << " row " << d;
            ASSERT_EQ(grid.Cells(2, d), label(2, real)) << step << " row " << d;
            ASSERT_EQ(grid.Objects(0, d), real % 7 == 1 ? real : 0) << step << " row " << d;
            ASSERT_EQ(grid.RowHeights(d), real % 7 == 1 ? 30 + real % 5 : grid.DefaultRowHeight())
                << step << " row " << d;
        }
    };
    const std::vector<int> start = shownReals();
    // Most rows go: all but every tenth display row.
    std::vector<int> most;
    for (int d = 1; d < grid.RowCount(); ++d)
        if (d % 10 != 0)
            most.push_back(d);
    std::vector<int> afterFirst;
    for (int d = 0; d < grid.RowCount(); ++d)
        if (d == 0 || d % 10 == 0)
            afterFirst.push_back(start[static_cast<std::size_t>(d)]);
    grid.HideRowList(most);
    expectRows(afterFirst, "first level");
    // The second level, listed backwards and twice, takes every other row
    // of what is left.
    std::vector<int> half;
    for (int d = grid.RowCount() - 1; d >= 1; d -= 2)
        half.push_back(d);
    half.insert(half.end(), half.begin(), half.end());
    std::vector<int> afterSecond;
    for (int d = 0; d < grid.RowCount(); ++d)
        if (std::find(half.begin(), half.end(), d) == half.end())
            afterSecond.push_back(afterFirst[static_cast<std::size_t>(d)]);
    grid.HideRowList(half);
    EXPECT_EQ(grid.FilterLevel(), 2);
    expectRows(afterSecond, "second level");
    grid.RemoveLastFilter();
    expectRows(afterFirst, "second level lifted");
    grid.RemoveLastFilter();
    EXPECT_EQ(grid.FilterLevel(), 0);
    expectRows(start, "first level lifted");
    EXPECT_TRUE(grid.IsHiddenRow(5));
    EXPECT_TRUE(grid.RowModified(grid.DisplRowIndex(700)));
}

// Levels of different sizes applied and lifted one after another, with a
// row hidden by hand beside them and the grid shrunk between two of them:
// each level takes exactly its rows, and lifting it brings them back whole.
TEST(StringGridStructure, FiltersAppliedAgainAndAgainTakeAndBringBackTheirOwnRows)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(400);
    fillLabels(grid);
    for (int r = 1; r < grid.RowCount(); r += 3) {
        grid.SetObjectEx(1, r, r);
        grid.setRowHeights(r, 20 + r % 4);
    }
    const auto expectAll = [&](int rows, const char *step) {
        ASSERT_EQ(grid.RowCount(), rows) << step;
        for (int d = 0; d < rows; ++d) {
            ASSERT_EQ(grid.Cells(2, d), label(2, d)) << step << " row " << d;
            ASSERT_EQ(grid.Objects(1, d), d % 3 == 1 ? d : 0) << step << " row " << d;
            ASSERT_EQ(grid.RowHeights(d), d % 3 == 1 ? 20 + d % 4 : grid.DefaultRowHeight()) << step << " row " << d;
        }
    };
    struct Level {
        const char *name;
        int rows;               // of the grid when the level is applied
        std::vector<int> list;  // as handed to HideRowList
        std::vector<int> shown; // real rows left
    };
    const auto range = [](int from, int to, int step = 1) {
        std::vector<int> v;
        for (int r = from; r < to; r += step)
            v.push_back(r);
        return v;
    };
    std::vector<Level> levels{
        {"most rows", 400, range(1, 400), {0}},
        {"every other row", 400, range(1, 400, 2), range(0, 400, 2)},
        {"most rows again", 400, range(1, 400), {0}},
        {"out of order, twice and outside", 400, {9, -1, 3, 400, 3, 7}, {}},
        {"after shrinking", 50, range(10, 50), range(0, 10)},
        {"grown again", 400, range(100, 400), range(0, 100)},
    };
    for (int r = 0; r < 400; ++r)
        if (r != 3 && r != 7 && r != 9)
            levels[3].shown.push_back(r);
    for (const Level &level : levels) {
        if (grid.RowCount() != level.rows) {
            grid.setRowCount(level.rows);
            fillLabels(grid);
            for (int r = 1; r < level.rows; r += 3) {
                grid.SetObjectEx(1, r, r);
                grid.setRowHeights(r, 20 + r % 4);
            }
        }
        grid.HideRowList(level.list);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(level.shown.size())) << level.name;
        for (int d = 0; d < grid.RowCount(); ++d) {
            const int real = level.shown[static_cast<std::size_t>(d)];
            ASSERT_EQ(grid.RealRowIndex(d), real) << level.name << " row " << d;
            ASSERT_EQ(grid.Cells(2, d), label(2, real)) << level.name << " row " << d;
        }
        grid.RemoveLastFilter();
        expectAll(level.rows, level.name);
    }
    // A row hidden by hand stays hidden through a level beside it.
    grid.HideRow(5);
    grid.HideRowList(range(1, 300));
    grid.RemoveLastFilter();
    EXPECT_TRUE(grid.IsHiddenRow(5));
    grid.UnHideRows(5, 5);
    expectAll(400, "beside a row hidden by hand");
}

TEST(StringGridStructure, CellsWrittenUnderAFilterComeBackWithTheirRow)
{
    TExStringGrid grid;
    grid.setColCount(4);
    fillLabels(grid);
    grid.HideRowList({3, 4});
    // Written while hidden: a text past the columns the row had, an object
    // in a row without properties; then a column moved over both rows.
    grid.setColCount(6);
    grid.setAllCells(5, 3, "late");
    grid.setAllObjects(2, 3, 42);
    EXPECT_EQ(grid.AllCells(5, 3), "late");
    EXPECT_EQ(grid.AllObjects(2, 3), 42);
    grid.MoveColumn(1, 3);
    EXPECT_EQ(grid.AllObjects(1, 3), 42);
    grid.UnHideRowList();
    ASSERT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.Cells(5, 3), "late");
    EXPECT_EQ(grid.Objects(1, 3), 42);
    EXPECT_EQ(grid.Objects(2, 3), 0);
    for (int r : {3, 4}) {
        EXPECT_EQ(grid.Cells(1, r), label(2, r));
        EXPECT_EQ(grid.Cells(3, r), label(1, r));
        EXPECT_EQ(grid.Objects(1, r), r == 3 ? 42 : 0);
    }
}

TEST(StringGridStructure, RemoveRowsFreesPropertiesRemoveRowsExHandsThemBack)
{
    TExStringGrid grid;
    bool freedByRemove = false;
    bool freedByTake = false;
    grid.SetGraphicObjectEx(1, 2, std::make_unique<Watched>(freedByRemove));
    grid.SetGraphicObjectEx(1, 5, std::make_unique<Watched>(freedByTake));
    TCellProperties *kept = grid.GetGridObject(1, 5);
    grid.RemoveRows(2, 1);
    EXPECT_TRUE(freedByRemove);
    EXPECT_EQ(grid.RowCount(), 9);
    std::vector<TRowCells> rows = grid.RemoveRowsEx(4, 1);
    EXPECT_FALSE(freedByTake);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[1].props.get(), kept);
    EXPECT_EQ(grid.RowCount(), 8);
}

TEST(StringGridStructure, RemovingAboveHiddenRowsLowersTheirIndexInsertingRaisesIt)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideRow(6);
    grid.RemoveRows(2, 2); // real rows 2 and 3
    EXPECT_TRUE(grid.IsHiddenRow(4));
    EXPECT_FALSE(grid.IsHiddenRow(6));
    EXPECT_EQ(grid.AllCells(1, 4), label(1, 6));
    grid.InsertRows(1, 2);
    EXPECT_TRUE(grid.IsHiddenRow(6));
    EXPECT_EQ(grid.AllCells(1, 6), label(1, 6));
    grid.UnHideRow(6);
    EXPECT_EQ(grid.Cells(1, 6), label(1, 6));
    EXPECT_EQ(grid.Cells(1, 5), label(1, 5));
    EXPECT_EQ(grid.Cells(1, 7), label(1, 7));
}

TEST(StringGridStructure, RowFlagsMoveWithTheirRows)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setRowModified(5, true);
    grid.setRowEnabled(6, false);
    grid.setRowSelect(7, true);
    grid.RemoveRows(2, 2);
    EXPECT_TRUE(grid.RowModified(3));
    EXPECT_FALSE(grid.RowEnabled(4));
    EXPECT_TRUE(grid.RowSelect(5));
    EXPECT_FALSE(grid.RowModified(5));
    grid.InsertRows(1, 1);
    EXPECT_TRUE(grid.RowModified(4));
    EXPECT_FALSE(grid.RowEnabled(5));
    EXPECT_TRUE(grid.RowSelect(6));
    grid.MoveRow(4, 8);
    EXPECT_TRUE(grid.RowModified(8));
    EXPECT_FALSE(grid.RowModified(4));
}

// A case of the row-selection tables: it selects rows and changes the
// rows; the flags must then sit on the rows that were selected, found by
// their texts.
struct RowFlagCase {
    const char *name;
    void (*act)(TExStringGrid &);
    std::vector<QString> selected; // column 1 of the rows flagged afterwards
    std::vector<int> hidden;       // real rows hidden afterwards
};

void checkRowFlagCases(std::span<const RowFlagCase> cases, bool persistent)
{
    for (const RowFlagCase &c : cases) {
        TExStringGrid grid;
        ASSERT_EQ(grid.RowCount(), 10);
        fillLabels(grid);
        grid.changeMouseActions([persistent](TMouseActions &m) {
            m.DisjunctRowSelect = true;
            m.RowSelectPersistent = persistent;
        });
        c.act(grid);
        std::vector<QString> selected;
        std::vector<int> hidden;
        for (int r = grid.FixedRows(); r < grid.TotalRowCount(); ++r) {
            const bool isHidden = grid.IsHiddenRow(r);
            if (isHidden)
                hidden.push_back(r);
            // A persistent flag is kept at the real row; otherwise at the
            // shown row, and a hidden row's flag is out of sight with it.
            if (persistent ? grid.RowSelect(r) : !isHidden && grid.RowSelect(grid.DisplRowIndex(r)))
                selected.push_back(grid.AllCells(1, r));
        }
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(hidden, c.hidden) << c.name;
    }
}

void sortDescendingWithTheRows(TExStringGrid &grid)
{
    grid.changeNavigation([](TNavigation &n) { n.MoveRowOnSort = true; });
    grid.Sort(1, sdDescending);
}

TEST(StringGridStructure, APersistentRowSelectionStaysWithItsRowsThroughHidingAndShowing)
{
    // The cases select real rows.
    const RowFlagCase cases[] = {
        {"a row hidden before a selected one",
         [](TExStringGrid &g) {
             g.setRowSelect(5, true);
             g.HideRow(2);
         },
         {label(1, 5)},
         {2}},
        {"a flag set while a row above is hidden, the row shown again",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(6, true);
             g.UnHideRow(2);
         },
         {label(1, 6)},
         {}},
        {"a hidden row selected, then shown",
         [](TExStringGrid &g) {
             g.HideRow(3);
             g.setRowSelect(3, true);
             g.UnHideRows(3, 3);
         },
         {label(1, 3)},
         {}},
        {"the selected rows hidden, one hidden before them",
         [](TExStringGrid &g) {
             g.HideRow(1);
             g.setRowSelect(3, true);
             g.setRowSelect(5, true);
             g.HideSelectedRows();
         },
         {label(1, 3), label(1, 5)},
         {1, 3, 5}},
        {"the unselected rows hidden, one hidden before them",
         [](TExStringGrid &g) {
             g.HideRow(1);
             g.setRowSelect(3, true);
             g.setRowSelect(5, true);
             g.HideUnSelectedRows();
         },
         {label(1, 3), label(1, 5)},
         {1, 2, 4, 6, 7, 8, 9}},
        {"a filter level hides a row before a selected one and goes",
         [](TExStringGrid &g) {
             g.setRowSelect(5, true);
             g.HideRowList({2});
             g.setRowSelect(7, true);
             g.UnHideRowList();
         },
         {label(1, 5), label(1, 7)},
         {}},
        {"a row removed past a hidden one",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(5, true);
             g.setRowSelect(7, true);
             g.RemoveRows(4, 1); // real row 5
         },
         {label(1, 7)},
         {2}},
        {"a row inserted past a hidden one",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(4, true);
             g.InsertRows(4, 1); // before real row 5
         },
         {label(1, 4)},
         {2}},
        {"a selected row moved past a hidden one",
         [](TExStringGrid &g) {
             g.HideRow(1);
             g.setRowSelect(3, true);
             g.MoveRows(2, 6, 1); // real row 3 goes below real row 6
         },
         {label(1, 3)},
         {1}},
        {"a selected row dragged past a hidden one",
         [](TExStringGrid &g) {
             g.HideRow(5);
             g.setRowSelect(3, true);
             g.setRowSelect(7, true);
             g.MoveRow(3, 5); // real row 3 goes below real row 6
         },
         {label(1, 3), label(1, 7)},
         {4}},
        {"a row dragged up past a hidden one",
         [](TExStringGrid &g) {
             g.HideRow(3);
             g.setRowSelect(2, true);
             g.setRowSelect(6, true);
             g.MoveRow(5, 2); // real row 6 goes above real row 2
         },
         {label(1, 6), label(1, 2)},
         {4}},
        {"the rows sorted with one hidden",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(4, true);
             g.setRowSelect(8, true);
             sortDescendingWithTheRows(g);
         },
         {label(1, 8), label(1, 4)},
         {2}},
    };
    checkRowFlagCases(cases, true);
}

TEST(StringGridStructure, AShownRowSelectionGoesWithItsRowsThroughHidingAndSorting)
{
    // Without persistence the flags are kept by shown row, and still go
    // with their rows: the cases select shown rows.
    const RowFlagCase cases[] = {
        {"a row hidden before a selected one",
         [](TExStringGrid &g) {
             g.setRowSelect(5, true);
             g.HideRow(2);
         },
         {label(1, 5)},
         {2}},
        {"a row above a selected one shown again",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(4, true); // real row 5
             g.UnHideRow(2);
         },
         {label(1, 5)},
         {}},
        {"a selected row hidden",
         [](TExStringGrid &g) {
             g.setRowSelect(3, true);
             g.HideRow(3);
         },
         {},
         {3}},
        {"a selected row hidden and shown again",
         [](TExStringGrid &g) {
             g.setRowSelect(3, true);
             g.HideRow(3);
             g.UnHideRow(3);
         },
         {label(1, 3)},
         {}},
        {"a filter level hides a row before a selected one and goes",
         [](TExStringGrid &g) {
             g.setRowSelect(5, true);
             g.HideRowList({2});
             g.setRowSelect(6, true); // real row 7
             g.UnHideRowList();
         },
         {label(1, 5), label(1, 7)},
         {}},
        {"the rows sorted with one hidden",
         [](TExStringGrid &g) {
             g.HideRow(2);
             g.setRowSelect(3, true); // real row 4
             g.setRowSelect(7, true); // real row 8
             sortDescendingWithTheRows(g);
         },
         {label(1, 8), label(1, 4)},
         {2}},
    };
    checkRowFlagCases(cases, false);
}

TEST(StringGridStructure, ASortColumnFollowsItsColumn)
{
    struct Case {
        int sort;
        int from;
        int to;
        int expected;
    };
    const Case cases[] = {
        {3, 1, 4, 2}, // between
        {4, 1, 4, 3}, // at the target, moving right: it stepped left too
        {1, 1, 4, 4}, // the moved column itself
        {2, 4, 1, 3}, {4, 4, 1, 1},
    };
    for (const Case &c : cases) {
        TExStringGrid grid;
        grid.setColCount(6);
        fillLabels(grid);
        grid.changeSortSettings([&](TSortSettings &s) { s.Column = c.sort; });
        grid.MoveColumn(c.from, c.to);
        EXPECT_EQ(grid.SortSettings().Column, c.expected) << c.sort << " " << c.from << "->" << c.to;
        EXPECT_EQ(grid.Cells(grid.SortSettings().Column, 1), label(c.sort, 1));
    }
}

TEST(StringGridStructure, AMovedColumnTakesItsHiddenNeighboursAlong)
{
    // Hidden flags and saved widths move with their columns whatever
    // EnhRowColMove says; each datum moves once.
    TExStringGrid grid;
    grid.setColCount(6);
    fillLabels(grid);
    grid.setEnhRowColMove(false);
    grid.setColWidths(1, 11);
    grid.HideColumn(3);
    grid.MoveColumn(1, 3); // display 3 is real 4
    EXPECT_EQ(grid.Cells(4, 2), label(1, 2));
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    EXPECT_EQ(grid.AllCells(2, 2), label(3, 2));
    EXPECT_EQ(grid.ColWidths(3), 11);
    EXPECT_EQ(grid.ColumnPosition(1), 4);
    EXPECT_EQ(grid.ColumnAtPosition(4), 1);
}

TEST(StringGridStructure, ResetColumnOrderRestoresTheLayoutAndRefusesNonsense)
{
    TExStringGrid grid;
    grid.setColCount(6);
    fillLabels(grid);
    grid.MoveColumn(1, 4);
    grid.MoveColumn(5, 0);
    grid.HideColumn(2);
    EXPECT_TRUE(grid.ResetColumnOrder());
    EXPECT_EQ(grid.NumHiddenColumns(), 0);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.Cells(c, 1), label(c, 1));
    // Inserted and removed columns keep the order a permutation.
    grid.MoveColumn(0, 3);
    grid.InsertCols(1, 1);
    grid.RemoveCols(5, 1);
    EXPECT_TRUE(grid.ResetColumnOrder());
    grid.SetColumnOrderList({0, 0, 1, 2, 3, 4});
    EXPECT_FALSE(grid.ResetColumnOrder());
}

TEST(StringGridStructure, ResetColumnOrderMovesInPassesOverThePositions)
{
    TExStringGrid grid;
    fillLabels(grid);
    // Columns 3, 2, 1, 0 stand at positions 0 to 3.
    grid.MoveColumn(3, 0);
    grid.MoveColumn(3, 1);
    grid.MoveColumn(3, 2);
    std::vector<std::pair<int, int>> moves;
    grid.OnGridColumnMoved = [&moves](TExStringGrid *, int FromIndex, int ToIndex) {
        moves.emplace_back(FromIndex, ToIndex);
    };
    EXPECT_TRUE(grid.ResetColumnOrder());
    const std::vector<std::pair<int, int>> expected{{2, 1}, {3, 0}, {2, 1}, {3, 2}};
    EXPECT_EQ(moves, expected);
    for (int c = 0; c < grid.ColCount(); ++c)
        EXPECT_EQ(grid.Cells(c, 1), label(c, 1));
}

TEST(StringGridStructure, InsertedAndRemovedColumnsCarryTheirData)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideColumn(3);
    grid.InsertCols(2, 1);
    EXPECT_EQ(grid.AllColCount(), 6);
    EXPECT_TRUE(grid.Cells(2, 1).isEmpty());
    EXPECT_EQ(grid.Cells(3, 1), label(2, 1));
    EXPECT_TRUE(grid.IsHiddenColumn(4));
    EXPECT_EQ(grid.Cells(4, 1), label(3, 1));
    grid.RemoveCols(1, 2);
    EXPECT_EQ(grid.AllColCount(), 4);
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    EXPECT_EQ(grid.Cells(1, 1), label(2, 1));
    EXPECT_EQ(grid.Cells(2, 1), label(3, 1));
}

TEST(StringGridStructure, RemovedColumnsBeyondAHiddenOneLeaveTheirNeighboursData)
{
    TExStringGrid grid;
    grid.setColCount(6);
    fillLabels(grid);
    grid.setColors(4, 2, 0x0000FF);
    grid.setSaveHiddenCells(true);
    grid.HideColumn(1);
    grid.RemoveCols(3, 1);
    ASSERT_EQ(grid.AllColCount(), 5);
    EXPECT_EQ(grid.AllCells(3, 2), label(4, 2));
    EXPECT_EQ(grid.AllCells(4, 2), label(5, 2));
    EXPECT_TRUE(grid.SaveHiddenCells());
    grid.UnHideColumnsAll();
    EXPECT_EQ(grid.Colors(3, 2), platform::TColor(0x0000FF));
}

TEST(StringGridStructure, ControlsLandOnTheirOwnCells)
{
    // Real and display rows were mixed and columns mapped the wrong way.
    TExStringGrid grid;
    grid.resize(600, 400);
    auto *control = new QWidget;
    grid.setCellControls(3, 4, control);
    EXPECT_EQ(grid.NumCellControls(), 1);
    grid.HideColumn(1);
    grid.HideRow(2);
    // Real column 3 shows at display column 2; real row 4 at store row 3.
    const platform::TRect rect = grid.CellRect(2, 3);
    EXPECT_EQ(control->geometry().topLeft(), QPoint(rect.Left - 1, rect.Top - 1));
    grid.HideRow(4);
    EXPECT_TRUE(control->isHidden());
    grid.UnHideRow(4);
    grid.MoveRow(3, 6);
    EXPECT_EQ(grid.CellControls(3, 6), control);
    grid.setCellControls(3, 6, nullptr);
    EXPECT_EQ(grid.NumCellControls(), 0);
}

// A control its owner deleted still counts until its cell is told so, by
// setting its control to none or by removing its row.
TEST(StringGridStructure, ACellWhoseControlWasDeletedCountsItUntilTakenAway)
{
    for (const bool byRemoval : {false, true}) {
        SCOPED_TRACE(byRemoval ? "row removed" : "set to none");
        TExStringGrid grid;
        grid.setCellControls(2, 3, new QWidget);
        grid.setCellControls(2, 4, new QWidget);
        delete grid.CellControls(2, 3);
        EXPECT_EQ(grid.CellControls(2, 3), nullptr);
        EXPECT_EQ(grid.NumCellControls(), 2);
        if (byRemoval)
            grid.RemoveRows(3, 1);
        else
            grid.setCellControls(2, 3, nullptr);
        EXPECT_EQ(grid.NumCellControls(), 1);
        grid.setCellControls(2, byRemoval ? 3 : 4, nullptr);
        EXPECT_EQ(grid.NumCellControls(), 0);
    }
}

// A control in a header cell is placed over it and stays where it was put
// while columns scroll or hide around it, but goes out of sight with its
// own column.
TEST(StringGridStructure, AHeaderControlHidesWithItsColumn)
{
    TExStringGrid grid;
    grid.resize(600, 400);
    auto *control = new QWidget;
    grid.setCellControls(3, 0, control);
    const platform::TRect cell = grid.CellRect(3, 0);
    EXPECT_EQ(control->geometry(), QRect(cell.Left - 1, cell.Top - 1, cell.Width() + 1, cell.Height() + 1))
        << "placed over its cell as any cell's control";
    EXPECT_FALSE(control->isHidden());
    control->setGeometry(10, 2, 30, 12);
    control->show();
    grid.HideColumn(1);
    EXPECT_FALSE(control->isHidden());
    EXPECT_EQ(control->geometry(), QRect(10, 2, 30, 12));
    grid.HideColumn(3);
    EXPECT_TRUE(control->isHidden());
}

} // namespace

namespace {

// The numbered columns of an indexed sort keep their places on their
// columns and their directions, whichever way the column moved; without
// the index shown the list stays as it is.
TEST(StringGridStructure, IndexedSortColumnsFollowTheirColumns)
{
    for (const bool byHeader : {false, true}) {
        TExStringGrid grid;
        grid.setColCount(6);
        grid.changeSortSettings([](TSortSettings &s) { s.IndexShow = true; });
        grid.SortIndexes().AddIndex(1, true);
        grid.SortIndexes().AddIndex(4, false);
        grid.SortIndexes().AddIndex(3, true);
        if (byHeader)
            static_cast<TCellGrid &>(grid).MoveColumn(1, 4);
        else
            grid.MoveColumn(1, 4);
        EXPECT_EQ(grid.SortIndexes().SaveToString(), QStringLiteral("u4;d3;u2")) << byHeader;
    }
    TExStringGrid grid;
    grid.setColCount(6);
    grid.SortIndexes().AddIndex(1, true);
    grid.MoveColumn(1, 4);
    EXPECT_EQ(grid.SortIndexes().SaveToString(), QStringLiteral("u1"));
}

TEST(StringGridStructure, AHeaderDragWithHiddenColumnsMovesTheRealColumns)
{
    // The cell grid moves store columns at display indexes; with a hidden
    // column among them the string grid moves the real ones instead.
    TExStringGrid grid;
    grid.setColCount(6);
    fillLabels(grid);
    grid.HideColumn(2);
    grid.HideRow(5);
    grid.changeSortSettings([](TSortSettings &s) { s.Column = 4; });
    static_cast<TCellGrid &>(grid).MoveColumn(1, 3); // real 1 to real 4
    EXPECT_EQ(grid.Cells(4, 1), label(1, 1));
    EXPECT_EQ(grid.Cells(2, 1), label(3, 1));
    EXPECT_TRUE(grid.IsHiddenColumn(1));
    EXPECT_EQ(grid.Cells(1, 2), label(2, 2));    // the hidden column stepped aside
    EXPECT_EQ(grid.AllCells(4, 5), label(1, 5)); // hidden rows' cells went along
    EXPECT_EQ(grid.SortSettings().Column, 3);
    EXPECT_EQ(grid.ColumnPosition(1), 4);
}

TEST(StringGridStructure, TheCurrentColumnFollowsAMove)
{
    TExStringGrid grid;
    grid.setColCount(6);
    grid.FocusCell(4, 2);
    grid.MoveColumn(1, 4);
    EXPECT_EQ(grid.Col(), 3);
    grid.MoveColumn(3, 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(StringGridStructure, ASwapOfRowsMovesNoRowAndTakesTheModifiedMarkAlong)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.ShowModified().Enabled = true;
    grid.setRowModified(3, true);
    int moves = 0;
    grid.OnGridRowMoved = [&moves](TExStringGrid *, int, int) { ++moves; };
    grid.SwapRows(3, 5);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(grid.Cells(1, 5), label(1, 3));
    EXPECT_TRUE(grid.RowModified(5));
    EXPECT_FALSE(grid.RowModified(3));
}

TEST(StringGridStructure, SwapsExchangeWholeRowsAndColumns)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.setRowHeights(2, 30);
    grid.setColors(1, 2, 0x00FF00);
    grid.SwapRows(2, 6);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 6));
    EXPECT_EQ(grid.Cells(1, 6), label(1, 2));
    EXPECT_EQ(grid.RowHeights(6), 30);
    EXPECT_EQ(grid.RowHeights(2), grid.DefaultRowHeight());
    EXPECT_EQ(grid.Colors(1, 6), platform::TColor(0x00FF00));
    grid.changeSortSettings([](TSortSettings &s) { s.Column = 1; });
    grid.setCol(1);
    grid.setRow(4);
    grid.SwapColumns(1, 3);
    EXPECT_EQ(grid.Cells(1, 4), label(3, 4));
    EXPECT_EQ(grid.Cells(3, 4), label(1, 4));
    EXPECT_EQ(grid.SortSettings().Column, 3);
    // The current cell keeps its place; the data moved under it.
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 4));
    grid.setCol(2);
    grid.SwapColumns(1, 3);
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(2, 4));
}

// Swapped store columns trade places whatever is hidden: the hidden columns
// between them stay where and as they are, and a hidden one swapped stays
// hidden with its data.
TEST(StringGridStructure, SwapColumnsExchangesStoreColumnsPastHiddenOnes)
{
    struct Case {
        int a, b;
        std::vector<int> order; // the original column at each store column
        std::vector<bool> hidden;
    };
    const Case cases[] = {
        {1, 3, {0, 3, 2, 1, 4}, {false, false, true, false, false}},
        {3, 1, {0, 3, 2, 1, 4}, {false, false, true, false, false}},
        {2, 4, {0, 1, 4, 3, 2}, {false, false, false, false, true}},
        {0, 2, {2, 1, 0, 3, 4}, {true, false, false, false, false}},
    };
    for (const Case &c : cases) {
        TExStringGrid grid;
        grid.setColCount(5);
        fillLabels(grid);
        grid.HideRow(3);
        grid.HideColumn(2);
        grid.SwapColumns(c.a, c.b);
        ASSERT_EQ(grid.TotalColCount(), 5);
        for (int col = 0; col < 5; ++col) {
            const int was = c.order[std::size_t(col)];
            EXPECT_EQ(grid.AllCells(col, 1), label(was, 1)) << c.a << "," << c.b << " col " << col;
            EXPECT_EQ(grid.AllCells(col, 3), label(was, 3)) << c.a << "," << c.b << " col " << col;
            EXPECT_EQ(grid.IsHiddenColumn(col), c.hidden[std::size_t(col)]) << c.a << "," << c.b << " col " << col;
        }
    }
}

} // namespace

namespace {

TEST(StringGridStructure, MoveRowsPutsTheBlockWhereItStartsAfterTheMove)
{
    struct Case {
        int from, to, count;
        std::vector<int> order; // the original row of each row afterwards
    };
    const Case cases[] = {
        // Moving down past itself: the block starts at to - count.
        {2, 8, 3, {0, 1, 5, 6, 7, 2, 3, 4, 8, 9, 10, 11}}, {6, 1, 2, {0, 6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 11}},
        {2, 4, 3, {0, 1, 5, 6, 2, 3, 4, 7, 8, 9, 10, 11}}, {3, 3, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {3, 7, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case &c : cases) {
        TExStringGrid grid;
        grid.setRowCount(12);
        fillLabels(grid);
        grid.MoveRows(c.from, c.to, c.count);
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(grid.Cells(1, r), label(1, c.order[std::size_t(r)])) << c.from << "->" << c.to << " row " << r;
    }
}

TEST(StringGridStructure, MoveRowsPutsTheBlockBackAsNewRowsOfTheDefaultHeight)
{
    TExStringGrid grid;
    grid.setRowCount(12);
    fillLabels(grid);
    grid.setRowHeights(2, 40);
    grid.setRowHeights(5, 33);
    grid.setColors(1, 3, 0x00FF00);
    grid.setRowModified(4, true);
    int moves = 0;
    grid.OnRowMoved = [&moves](TCellGrid *, int, int) { ++moves; };
    grid.MoveRows(2, 8, 3); // rows 2 to 4 start at row 5
    EXPECT_EQ(grid.Cells(1, 5), label(1, 2));
    for (int r = 5; r < 8; ++r)
        EXPECT_EQ(grid.RowHeights(r), grid.DefaultRowHeight()) << "row " << r;
    EXPECT_EQ(grid.RowHeights(2), 33) << "the rows below the block move up with their heights";
    EXPECT_EQ(grid.Colors(1, 6), platform::TColor(0x00FF00)) << "a cell's properties travel with it";
    EXPECT_TRUE(grid.RowModified(7)) << "so does its row's modified mark";
    EXPECT_FALSE(grid.RowModified(4));
    EXPECT_EQ(moves, 0) << "the block is taken out and put back, not moved row by row";
}

TEST(StringGridStructure, HideRowsExHidesEachRowOfTheRangeWithoutItsHeight)
{
    struct Case {
        const char *name;
        std::vector<int> hiddenBefore; // real rows hidden by HideRow first
        int from;
        int to;
        std::vector<int> shown; // the real rows shown afterwards, in order
    };
    const Case cases[] = {
        {"a range", {}, 3, 5, {0, 1, 2, 6, 7, 8, 9}},
        {"a range below a hidden row", {1}, 3, 5, {0, 2, 6, 7, 8, 9}},
        {"a range above a hidden row", {8}, 3, 5, {0, 1, 2, 6, 7, 9}},
        {"a range around a hidden row", {4}, 3, 5, {0, 1, 2, 6, 7, 8, 9}},
        // A range that starts at a hidden row is taken as hidden already.
        {"a range whose first row is hidden", {3}, 3, 5, {0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {"a range past the last row", {}, 8, 12, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        fillLabels(grid);
        grid.setRowHeights(5, 40);
        for (const int real : c.hiddenBefore)
            grid.HideRow(real);
        grid.HideRowsEx(c.from, c.to);

        ASSERT_EQ(grid.RowCount(), int(c.shown.size()));
        EXPECT_EQ(grid.AllRowCount(), 10);
        for (int r = 0; r < grid.RowCount(); ++r) {
            EXPECT_EQ(grid.Cells(1, r), label(1, c.shown[std::size_t(r)])) << r;
            EXPECT_EQ(grid.RealRowIndex(r), c.shown[std::size_t(r)]) << r;
        }
        for (int real = 0; real < 10; ++real)
            EXPECT_EQ(grid.IsHiddenRow(real), std::find(c.shown.begin(), c.shown.end(), real) == c.shown.end()) << real;

        grid.UnHideRowsAll();
        ASSERT_EQ(grid.RowCount(), 10);
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(grid.Cells(1, r), label(1, r)) << r;
        const bool fiveHiddenByEx =
            std::find(c.shown.begin(), c.shown.end(), 5) == c.shown.end()
            && std::find(c.hiddenBefore.begin(), c.hiddenBefore.end(), 5) == c.hiddenBefore.end();
        EXPECT_EQ(grid.RowHeights(5), fiveHiddenByEx ? grid.DefaultRowHeight() : 40)
            << "HideRowsEx keeps no height; HideRow keeps its own";
    }
}

} // namespace

namespace {

// Records which removal hooks run; CanSelectCell is asked about the
// current cell before RemoveRows takes its rows out.
class RemovalHooksGrid : public TExStringGrid {
public:
    std::vector<QString> calls;
    void RemoveRows(int RowIndex, int RCount) override
    {
        calls.push_back(QStringLiteral("RemoveRows"));
        TExStringGrid::RemoveRows(RowIndex, RCount);
    }
    std::vector<TRowCells> RemoveRowsEx(int RowIndex, int RCount) override
    {
        calls.push_back(QStringLiteral("RemoveRowsEx"));
        return TExStringGrid::RemoveRowsEx(RowIndex, RCount);
    }
    bool CanSelectCell(int ACol, int ARow) override
    {
        calls.push_back(QStringLiteral("CanSelectCell %1:%2").arg(ACol).arg(ARow));
        return TExStringGrid::CanSelectCell(ACol, ARow);
    }
};

TEST(StringGridStructure, EachRemovalRunsItsOwnStepsNotTheOtherRemovals)
{
    RemovalHooksGrid grid;
    const auto removals = [&] {
        std::vector<QString> out;
        std::copy_if(grid.calls.begin(), grid.calls.end(), std::back_inserter(out),
                     [](const QString &c) { return c.startsWith(QStringLiteral("Remove")); });
        return out;
    };
    grid.FocusCell(2, 6);
    grid.calls.clear();
    grid.DeleteRowRange(2, 1);
    grid.RemoveRowsEx(2, 1);
    EXPECT_EQ(removals(), std::vector<QString>{QStringLiteral("RemoveRowsEx")});
    grid.calls.clear();
    grid.RemoveRows(2, 1);
    EXPECT_EQ(removals(), std::vector<QString>{QStringLiteral("RemoveRows")});
    ASSERT_GE(grid.calls.size(), 2u);
    EXPECT_EQ(grid.calls[1], QStringLiteral("CanSelectCell 2:6")) << "asked about the current cell first";
}

enum class Removal { Rows, RowsEx, RowRange };

struct CurrentRowCase {
    const char *name;
    Removal how;
    int footers;
    int current;
    int at;
    int count;
    int rowsLeft;
    int expectedRow;
};

TEST(StringGridStructure, RemovingRowsKeepsTheCurrentRowIndexOrMovesItInside)
{
    // A 10-row grid with one fixed row; the current row keeps its index
    // while a row remains there, else goes where each removal puts it.
    const CurrentRowCase cases[] = {
        {"rows: the current row removed", Removal::Rows, 0, 4, 4, 1, 9, 4},
        {"rows: rows above the current one", Removal::Rows, 0, 6, 2, 2, 8, 6},
        {"rows: the last rows", Removal::Rows, 0, 9, 8, 2, 8, 7},
        {"rows: above the footer", Removal::Rows, 1, 8, 7, 2, 8, 6},
        {"rows: a count past the end is cut", Removal::Rows, 0, 2, 5, 100, 5, 2},
        {"rows: a negative start", Removal::Rows, 0, 2, -1, 2, 10, 2},
        {"rows ex: rows above the current one", Removal::RowsEx, 0, 6, 2, 2, 8, 6},
        {"rows ex: the last rows", Removal::RowsEx, 0, 9, 8, 2, 8, 1},
        {"range: rows above the current one", Removal::RowRange, 0, 6, 2, 2, 8, 6},
        {"range: the last rows", Removal::RowRange, 1, 8, 7, 2, 8, 6},
    };
    for (const CurrentRowCase &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        fillLabels(grid);
        grid.setFixedFooters(c.footers);
        grid.FocusCell(1, c.current);
        switch (c.how) {
        case Removal::Rows:
            grid.RemoveRows(c.at, c.count);
            break;
        case Removal::RowsEx:
            grid.RemoveRowsEx(c.at, c.count);
            break;
        case Removal::RowRange:
            grid.DeleteRowRange(c.at, c.count);
            break;
        }
        EXPECT_EQ(grid.RowCount(), c.rowsLeft);
        EXPECT_EQ(grid.Row(), c.expectedRow);
    }
}

TEST(StringGridStructure, RemovingRowsAtTheEndKeepsTheRowBeforeTheLastInView)
{
    TExStringGrid grid;
    grid.setRowCount(30);
    grid.resize(300, 200);
    grid.setTopRow(grid.MaxTopRow());
    const int top = grid.TopRow();
    grid.RemoveRows(5, 1);
    const int visible = grid.VisibleRowCount();
    ASSERT_GT(grid.RowCount() - visible - 1, 0);
    EXPECT_EQ(grid.TopRow(), grid.RowCount() + grid.FixedRows() - visible - 2);
    EXPECT_LT(grid.TopRow(), top);
}

// A top row outside the scrollable rows is refused: the view stays.
TEST(StringGridStructure, TopRowOutsideTheScrollableRowsIsIgnored)
{
    TExStringGrid grid;
    grid.setRowCount(60);
    grid.setFixedRows(2);
    grid.resize(300, 200);
    grid.setTopRow(10);
    ASSERT_EQ(grid.TopRow(), 10);
    for (const int refused : {1, 0, -4, 60, 61, 1000}) {
        grid.setTopRow(refused);
        EXPECT_EQ(grid.TopRow(), 10) << refused;
    }
    grid.setTopRow(2);
    EXPECT_EQ(grid.TopRow(), 2);
}

// A parked selection lies just past the last cell: no cell shows as
// selected or current until it is brought back.
TEST(StringGridStructure, HideSelectionParksItJustOutsideTheGrid)
{
    TExStringGrid grid;
    grid.setColCount(5);
    grid.setRowCount(8);
    grid.setSelection(TGridRect{1, 2, 3, 4});
    grid.HideSelection();
    EXPECT_EQ(grid.Selection(), (TGridRect{5, 8, 5, 8}));
    EXPECT_EQ(grid.Row(), 8);
    EXPECT_EQ(grid.Col(), 5);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            EXPECT_FALSE(grid.IsSelected(c, r)) << c << "," << r;
    grid.UnHideSelection();
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 3, 4}));
}

} // namespace

namespace {

// Every data row removed parks the selection; the rows inserted next bring
// it back into the grid, where it was when that cell is there already.
TEST(StringGridStructure, RowsInsertedIntoAGridWithAParkedSelectionBringItBack)
{
    const auto removeAll = [](TExStringGrid &g) { g.RemoveRows(1, 9); };
    const auto park = [](TExStringGrid &g) { g.HideSelection(); };
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        std::function<void(TExStringGrid &)> insert;
        QPoint current; // col, row
    };
    const Case cases[] = {
        {"AddRow after every data row went", removeAll, [](TExStringGrid &g) { g.AddRow(); }, QPoint(1, 1)},
        {"InsertRows after every data row went", removeAll, [](TExStringGrid &g) { g.InsertRows(1, 3); }, QPoint(1, 1)},
        {"InsertRows with the cell parked", park, [](TExStringGrid &g) { g.InsertRows(1, 3); }, QPoint(3, 6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid; // 5 columns, 10 rows, one fixed of each
        grid.FocusCell(3, 6);
        c.prepare(grid);
        ASSERT_EQ(grid.Col(), grid.ColCount());
        c.insert(grid);
        EXPECT_EQ(QPoint(grid.Col(), grid.Row()), c.current);
    }
}

} // namespace
