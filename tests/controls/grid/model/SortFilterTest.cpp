/*
 * Tests the string grid's sorting, filtering, column and row functions, column sizing and
 * type-to-search lookup. Each test builds its own grid, in most cases through fillColumn, runs one
 * public operation and compares the column texts through the fixture's column helper. The "rN"
 * labels in column 2 show where each original row ended up after a sort, filter or unsort. Some
 * tests set event handlers as lambdas to steer or watch the grid. Two small subclasses override
 * the MatchFilter and ExportNotification hooks.
 */
#include "GridFixture.h"

#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/FilterMatch.h"

#include "controls/grid/model/core/GridError.h"
#include "platform/Error.h"
#include "support/EnglishFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace controls;
using stringgridtest::column;
using stringgridtest::texts;

namespace {

// A grid of one fixed row and the given texts in column 1, row labels
// ("r1", "r2"...) in column 2.
void fillColumn(TExStringGrid &grid, const std::vector<QString> &texts)
{
    // Column 0 is left free so tests can fill it, fix it or hide it without touching the texts or
    // the labels.
    grid.setColCount(3);
    // Row 0 is the fixed header, so there is one more row than texts: {"a", "b"} gives RowCount 3,
    // with data in rows 1 and 2.
    grid.setRowCount(static_cast<int>(texts.size()) + 1);
    grid.setFixedRows(1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        grid.setCells(1, static_cast<int>(i) + 1, texts[i]);
        // Labels count from 1, so "rN" names the data row N held before any sort: i = 0 writes
        // "r1" into row 1.
        grid.setCells(2, static_cast<int>(i) + 1, QStringLiteral("r%1").arg(i + 1));
    }
}

TEST(StringGridSort, NumbersByAutoFormatAndTextWithout)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"10", "9", "100"}));
    // AutoFormat is not set, so this relies on its starting value: "10", "9" and "100" compare as
    // numbers, giving 9 < 10 < 100.
    grid.Sort(1, sdAscending);
    EXPECT_EQ(column(grid, 1), texts({"9", "10", "100"}));
    // Row 0's column 1 cell was never set and stays empty, so the header row was not moved into
    // the data.
    EXPECT_EQ(grid.Cells(1, 0), QString()); // the fixed row stays
    grid.changeSortSettings([](TSortSettings &s) { s.AutoFormat = false; });
    // QSort sorts again with the stored column and direction. Without AutoFormat the texts compare
    // character by character: "10" < "100" < "9", because '1' < '9'.
    grid.QSort();
    EXPECT_EQ(column(grid, 1), texts({"10", "100", "9"}));
    // Descending text order turns that round: "9", "100", "10".
    grid.Sort(1, sdDescending);
    EXPECT_EQ(column(grid, 1), texts({"9", "100", "10"}));
}

TEST(StringGridSort, AMixedColumnSortsOneWayWhateverRowComesFirst)
{
    // Chosen per pair from the first row, the order of such a column would
    // depend on where each text starts.
    TExStringGrid a;
    fillColumn(a, texts({"b", "10", "9", "a"}));
    a.Sort(1, sdAscending);
    TExStringGrid b;
    fillColumn(b, texts({"9", "a", "b", "10"}));
    b.Sort(1, sdAscending);
    EXPECT_EQ(column(a, 1), column(b, 1));
    // Here the column compares as text, '1' < '9' < 'a' < 'b', so "10" comes before "9" in both
    // grids.
    EXPECT_EQ(column(a, 1), texts({"10", "9", "a", "b"}));
}

TEST(StringGridSort, ANumberColumnWithAWordInItSortsAsNumbers)
{
    // Both starting orders hold three numbers and two words, so a result that depends on the first
    // row would show as a difference.
    for (const auto &start :
         {texts({"10", "apple", "9", "Banana", "100"}), texts({"Banana", "100", "9", "apple", "10"})}) {
        TExStringGrid grid;
        fillColumn(grid, start);
        grid.Sort(1, sdAscending);
        const std::vector<QString> sorted = column(grid, 1);
        // Skipping two places leaves the two words' order open. The three numbers after them must
        // be in numeric order.
        EXPECT_EQ(std::vector<QString>(sorted.begin() + 2, sorted.end()), texts({"9", "10", "100"}));
    }
}

TEST(StringGridSort, ARangeSortsItsOwnRowsOnly)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"e", "d", "c", "b", "a"}));
    // Only rows 2 to 4 take part: "d", "c", "b" become "b", "c", "d", while rows 1 and 5 keep "e"
    // and "a".
    grid.QuickSort(1, 2, 4);
    EXPECT_EQ(column(grid, 1), texts({"e", "b", "c", "d", "a"}));
    // Rows 1 to 3 now hold r1, r4, r3. Sorting them on column 2 with the false flag gives r4, r3,
    // r1, a descending order, and rows 4 and 5 keep r2 and r5.
    grid.SortIndexes().AddIndex(2, false);
    grid.QuickSortIndexed(1, 3);
    EXPECT_EQ(column(grid, 2), texts({"r4", "r3", "r1", "r2", "r5"}));
}

// With no index entries there is nothing to sort by: the rows stay and
// nothing is read past the empty list.
TEST(StringGridSort, IndexedRangeAndGroupSortsWithoutIndexesLeaveTheRows)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"0", "c", "a", "b"}));
    // The node is in place so the group sort below has a group to work on.
    grid.AddNode(1, 4);
    // The index list must really be empty for this test to check anything.
    ASSERT_EQ(grid.SortIndexes().Count(), 0);
    EXPECT_NO_THROW(grid.QuickSortIndexed(1, 4));
    EXPECT_NO_THROW(grid.QSortGroupIndexed());
    EXPECT_EQ(column(grid, 1), texts({"0", "c", "a", "b"}));
}

TEST(StringGridSort, StableAndRowsMoveWhole)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"b", "a", "b", "a"}));
    // Full is switched off here, as in the tests below that move cell properties with their rows.
    grid.changeSortSettings([](TSortSettings &s) { s.Full = false; });
    grid.setColors(2, 1, 0x00FF00);
    grid.setRowHeights(1, 33);
    // Equal keys keep their first order: the "a" rows r2 and r4 come first, then the "b" rows r1
    // and r3. Row 1 (r1) ends in row 3, carrying its color and height.
    grid.Sort(1, sdAscending);
    EXPECT_EQ(column(grid, 2), texts({"r2", "r4", "r1", "r3"}));
    EXPECT_EQ(grid.Colors(2, 3), 0x00FF00u); // the properties went along
    EXPECT_EQ(grid.RowHeights(3), 33);
    // QUnSort puts the rows back in their order from before the sort.
    grid.QUnSort();
    EXPECT_EQ(column(grid, 2), texts({"r1", "r2", "r3", "r4"}));
}

// Rows trade their cells whole, or cell by cell when a hidden column lies
// outside the shown ones: either way every cell and its properties go along.
TEST(StringGridSort, ShownAndHiddenColumnsGoAlongWithTheirRows)
{
    // Both row-swap paths are run: without and with a hidden column.
    for (const bool hideOne : {false, true}) {
        TExStringGrid grid;
        fillColumn(grid, texts({"c", "a", "b"}));
        grid.changeSortSettings([](TSortSettings &s) {
            s.Full = false;
            s.AutoFormat = false;
        });
        // The color on row 1 (label r1, text "c") must end in row 3, where "c" lands.
        grid.setColors(2, 1, 0x00FF00);
        grid.setCells(0, 1, QStringLiteral("x"));
        if (hideOne)
            grid.HideColumn(0);
        // With column 0 hidden the shown columns shift left by one, so index 0 names the column of
        // the texts.
        grid.Sort(hideOne ? 0 : 1, sdAscending);
        if (hideOne)
            grid.UnHideColumn(0);
        EXPECT_EQ(column(grid, 1), texts({"a", "b", "c"})) << hideOne;
        EXPECT_EQ(column(grid, 2), texts({"r2", "r3", "r1"})) << hideOne;
        // The "x" put in row 1 next to "c" travels with it to row 3.
        EXPECT_EQ(column(grid, 0), texts({"", "", "x"})) << hideOne;
        EXPECT_EQ(grid.Colors(2, 3), 0x00FF00u) << hideOne;
    }
}

TEST(StringGridSort, UnSortAfterTwoSortsRestoresTheFirstOrder)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"3", "1", "2"}));
    grid.Sort(1, sdAscending);
    // The second sort changes the order again, by the labels and descending.
    grid.Sort(2, sdDescending);
    // The restored order is the one from before the first sort, not the one between the two sorts.
    grid.QUnSort();
    EXPECT_EQ(column(grid, 1), texts({"3", "1", "2"}));
}

// Empty cells go where BlankPos says also when the owner compares: the
// owner orders the texts, the grid places the blanks, in both directions.
TEST(StringGridSort, BlanksArePlacedApartAlsoForTheOwnersComparisons)
{
    struct Case {
        const char *name;
        TSortStyle style;
        TSortBlankPosition pos;
        TSortDirection direction;
        std::vector<QString> sorted;
    };
    // Each case pairs one compare route with one blank position, and runs both directions.
    const Case cases[] = {
        {"custom, last, ascending", ssCustom, blLast, sdAscending, texts({"a", "b", "", ""})},
        {"custom, last, descending", ssCustom, blLast, sdDescending, texts({"b", "a", "", ""})},
        {"raw, first, ascending", ssRaw, blFirst, sdAscending, texts({"", "", "a", "b"})},
        {"raw, first, descending", ssRaw, blFirst, sdDescending, texts({"", "", "b", "a"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        // Two empty cells among two texts, so the blanks have to be kept together at one end.
        fillColumn(grid, texts({"b", "", "a", ""}));
        grid.changeSortSettings([&](TSortSettings &s) {
            s.IgnoreBlanks = true;
            s.BlankPos = c.pos;
            s.Full = false;
        });
        // The case's style decides which of the two compare events below takes part.
        grid.OnGetFormat = [&](TExStringGrid *, int, TSortStyle &style, QString &, QString &) { style = c.style; };
        grid.OnCustomCompare = [](TExStringGrid *, const QString &a, const QString &b, int &res) {
            res = QString::compare(a, b);
        };
        grid.OnRawCompare = [](TExStringGrid *g, int col, int r1, int r2, int &res) {
            res = QString::compare(g->Cells(col, r1), g->Cells(col, r2));
        };
        // Only the non-empty texts swap with the direction. The blanks stay at the end named by
        // BlankPos.
        grid.Sort(1, c.direction);
        EXPECT_EQ(column(grid, 1), c.sorted);
    }
}

TEST(StringGridSort, FootersStayAndCompareEventsSeeDataRowsOnly)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"c", "a", "b", "SUM"}));
    // The last row, "SUM", becomes a fixed footer and must keep its place.
    grid.setFixedFooters(1);
    grid.OnGetFormat = [](TExStringGrid *, int, TSortStyle &style, QString &, QString &) { style = ssRaw; };
    // Starting values that any real row number pulls inward, so the checks show the widest range
    // the event was given.
    int lowest = 99;
    int highest = -1;
    grid.OnRawCompare = [&](TExStringGrid *g, int col, int r1, int r2, int &res) {
        lowest = std::min({lowest, r1, r2});
        highest = std::max({highest, r1, r2});
        res = QString::compare(g->Cells(col, r1), g->Cells(col, r2));
    };
    grid.Sort(1, sdAscending);
    EXPECT_EQ(column(grid, 1), texts({"a", "b", "c", "SUM"}));
    // With 1 as the lowest row and 3 as the highest, neither header row 0 nor footer row 4 reached
    // the compare event.
    EXPECT_GE(lowest, 1);
    EXPECT_LE(highest, 3);
}

TEST(StringGridSort, AnExceptionFromACompareEventLeavesTheGridAsItWas)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"c", "a", "b"}));
    grid.setCells(0, 1, QStringLiteral("x"));
    grid.setFixedCols(1);
    // NormalCellsOnly and a fixed column make the sort set aside column 0, which must also be
    // restored when the sort fails.
    grid.changeSortSettings([](TSortSettings &s) { s.NormalCellsOnly = true; });
    grid.OnGetFormat = [](TExStringGrid *, int, TSortStyle &style, QString &, QString &) { style = ssCustom; };
    int calls = 0;
    grid.OnCustomCompare = [&](TExStringGrid *, const QString &, const QString &, int &) {
        // The first compare passes and the second throws, so the grid is partway through a sort
        // when the exception leaves it.
        if (++calls == 2)
            throw std::runtime_error("owner failed");
    };
    EXPECT_THROW(grid.Sort(1, sdAscending), std::runtime_error);
    // Texts, the fixed-column cell, the row count and the update nesting all come back to how they
    // were before Sort.
    EXPECT_EQ(column(grid, 1), texts({"c", "a", "b"}));
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.RowCount(), 4);
    // An update count of 0 means every begin-update opened by the sort was closed on the way out.
    EXPECT_EQ(grid.UpdateCount(), 0);
}

TEST(StringGridSort, NormalCellsOnlyKeepsColumnZero)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"c", "a", "b"}));
    grid.setFixedCols(1);
    for (int r = 1; r <= 3; ++r)
        grid.setCells(0, r, QString::number(r));
    grid.changeSortSettings([](TSortSettings &s) { s.NormalCellsOnly = true; });
    grid.Sort(1, sdAscending);
    // Column 0 keeps 1, 2, 3 in place, while the labels in column 2 follow the sorted texts.
    EXPECT_EQ(column(grid, 0), texts({"1", "2", "3"}));
    EXPECT_EQ(column(grid, 2), texts({"r2", "r3", "r1"}));
}

TEST(StringGridSort, StringFormAndItsTwoErrors)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"1", "3", "2"}));
    // "d1" asks for a descending sort on column 1 and runs it at once.
    grid.LoadSortFromString(QStringLiteral("d1"));
    EXPECT_EQ(column(grid, 1), texts({"3", "2", "1"}));
    EXPECT_EQ(grid.SaveSortToString(), QStringLiteral("d1"));
    grid.LoadSortFromString(QStringLiteral("u1"));
    EXPECT_EQ(column(grid, 1), texts({"1", "2", "3"}));
    // A direction with no column throws platform::Error.
    EXPECT_THROW(grid.LoadSortFromString(QStringLiteral("d")), platform::Error);
    // A text that is not a column number leaves the stored column at 1, so nothing is sorted.
    grid.LoadSortFromString(QStringLiteral("dx")); // no column: nothing changes
    EXPECT_EQ(grid.SortSettings().Column, 1);
    // The "i" form fills the index list, column 1 descending then column 2 ascending, and sorts by
    // it. The same text comes back when saved.
    grid.LoadSortFromString(QStringLiteral("i;d1;u2"));
    EXPECT_EQ(column(grid, 1), texts({"3", "2", "1"}));
    EXPECT_EQ(grid.SaveSortToString(), QStringLiteral("i;d1;u2"));
    grid.SortIndexes().Clear();
    // With the index list cleared the indexed sort throws ZOraZaziRarar.
    EXPECT_THROW(grid.QSortIndexed(), ZOraZaziRarar);
}

TEST(StringGridSort, TheCurrentRowFollowsItsData)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"c", "a", "b"}));
    grid.changeNavigation([](TNavigation &n) { n.MoveRowOnSort = true; });
    // The cursor starts on row 1, which holds "c".
    grid.FocusCell(1, 1);
    grid.Sort(1, sdAscending);
    // "c" sorts to row 3, and the cursor went with it.
    EXPECT_EQ(grid.Cells(1, grid.Row()), QStringLiteral("c"));
}

TEST(StringGridSort, OnlyThePlainSortTellsOfTheRowWhoseDataChanged)
{
    struct Case {
        const char *name;
        bool moveRowOnSort;
        // Each case runs one sort entry point on the same starting grid.
        void (*sort)(TExStringGrid &);
        // How many times OnRowUpdate is expected to fire.
        int told;
    };
    const Case cases[] = {
        {"plain sort, row stays", false, [](TExStringGrid &g) { g.Sort(1, sdAscending); }, 1},
        {"plain sort, row follows", true, [](TExStringGrid &g) { g.Sort(1, sdAscending); }, 0},
        {"indexed sort", false,
         [](TExStringGrid &g) {
             g.SortIndexes().Clear();
             g.SortIndexes().AddIndex(1, true);
             g.QSortIndexed();
         },
         0},
        {"group sort", false,
         [](TExStringGrid &g) {
             g.changeSortSettings([](TSortSettings &s) { s.Column = 1; });
             g.QSortGroup();
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        // Row 1 heads a node over the rows after it and sorts first.
        fillColumn(grid, texts({"0", "c", "a", "b"}));
        // Row 1, "0", heads a node over the following rows.
        grid.AddNode(1, 4);
        grid.changeNavigation([&](TNavigation &n) { n.MoveRowOnSort = c.moveRowOnSort; });
        // The cursor is on row 2, "c", which holds "a" after the sort.
        grid.FocusCell(1, 2);
        int told = 0;
        // Counts every row-update notice the sort gives.
        grid.OnRowUpdate = [&](TExStringGrid *, int, int) { ++told; };
        c.sort(grid);
        // Every entry point gives the same order, so only the count of notices tells the cases
        // apart.
        EXPECT_EQ(column(grid, 1), texts({"0", "a", "b", "c"}));
        EXPECT_EQ(told, c.told);
    }
}

TEST(StringGridSort, UnderADisjunctRowSelectionOnlyTheIndexedSortTakesTheCursorAlong)
{
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed sort" : "plain sort");
        TExStringGrid grid;
        fillColumn(grid, texts({"c", "a", "b", "d"}));
        grid.changeNavigation([](TNavigation &n) { n.MoveRowOnSort = true; });
        grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
        // The cursor starts on "c", which sorts to row 3.
        grid.FocusCell(1, 1);
        // Row 3 ("b") is selected, and "b" sorts to row 2.
        grid.setRowSelect(3, true); // b
        if (indexed) {
            grid.SortIndexes().AddIndex(1, true);
            grid.QSortIndexed();
        } else {
            grid.Sort(1, sdAscending);
        }
        EXPECT_EQ(column(grid, 1), texts({"a", "b", "c", "d"}));
        EXPECT_TRUE(grid.RowSelect(2)) << "the flag goes with its row";
        // The indexed sort puts the cursor on "c" in row 3. The plain sort parks it on row 4, the
        // last data row.
        EXPECT_EQ(grid.Row(), indexed ? 3 : 4);
    }
}

// The plain sort parks the cursor on the last data row, above a footer
// row, which holds no data and is not painted.
TEST(StringGridSort, UnderADisjunctRowSelectionThePlainSortParksTheCursorOnTheLastDataRow)
{
    for (const bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "floating footer" : "no footer");
        TExStringGrid grid;
        fillColumn(grid, texts({"c", "a", "b", "d", "f"}));
        // With the floating footer shown, the last row counts as the footer and not as data.
        grid.FloatingFooter().setVisible(footer);
        grid.changeNavigation([](TNavigation &n) { n.MoveRowOnSort = true; });
        grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
        grid.FocusCell(1, 1);
        grid.Sort(1, sdAscending);
        // The five data rows are rows 1 to 5: the cursor parks on 5, or on 4 when row 5 is taken
        // by the footer.
        EXPECT_EQ(grid.Row(), footer ? 4 : 5);
    }
}

TEST(StringGridSort, ModifiedMarksGoWithTheirRowsOnlyWhileShown)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        TExStringGrid grid;
        fillColumn(grid, texts({"c", "a", "b"}));
        grid.ShowModified().Enabled = shown;
        // Row 1 holds "c", which sorts to row 3.
        grid.setRowModified(1, true); // c
        grid.Sort(1, sdAscending);
        // While shown, the mark moves with "c" to row 3. When not shown, it stays on row 1.
        EXPECT_EQ(grid.RowModified(3), shown);
        EXPECT_EQ(grid.RowModified(1), !shown);
    }
}

TEST(StringGridSort, GroupsSortByTheColumnOnlyWhileOneIsSetByTheIndexListAlways)
{
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed" : "by the column");
        TExStringGrid grid;
        fillColumn(grid, texts({"0", "c", "a", "b"}));
        grid.AddNode(1, 4);
        // The index list is filled in both runs, but only the indexed group sort reads it.
        grid.SortIndexes().AddIndex(1, true);
        indexed ? grid.QSortGroupIndexed() : grid.QSortGroup();
        // With no sort column set the plain group sort leaves "c", "a", "b" as they are.
        EXPECT_EQ(column(grid, 1), indexed ? texts({"0", "a", "b", "c"}) : texts({"0", "c", "a", "b"}));
        grid.changeSortSettings([](TSortSettings &s) { s.Column = 1; });
        // Once Column is set, both group sorts order the rows under the node, and "0" stays first.
        indexed ? grid.QSortGroupIndexed() : grid.QSortGroup();
        EXPECT_EQ(column(grid, 1), texts({"0", "a", "b", "c"}));
    }
}

// The record of the order before the sorts holds one entry a row only
// while no row came or went: after that the rows stay where they are.
TEST(StringGridSort, UnSortAfterRowsCameOrWentLeavesTheRows)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "a row removed" : "a row added");
        TExStringGrid grid;
        fillColumn(grid, texts({"c", "a", "d", "b"}));
        // The sort leaves a record of the earlier order with one entry for each of the four data
        // rows.
        grid.Sort(1, sdAscending);
        if (removed) {
            // Rows are counted from 1 here, so this removes the second data row.
            grid.RemoveRows(2, 1);
        } else {
            grid.InsertRows(2, 1);
            grid.setCells(1, 2, QStringLiteral("new"));
        }
        // Whatever the order is now, unsorting must leave it exactly so.
        const std::vector<QString> before = column(grid, 1);
        grid.QUnSort();
        EXPECT_EQ(column(grid, 1), before);
    }
}

TEST(StringGridSort, ARangeSortMovesColumnZeroAndUnSortingKeepsIt)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"c", "a", "b"}));
    grid.setFixedCols(1);
    for (int r = 1; r <= 3; ++r)
        grid.setCells(0, r, QString::number(r));
    grid.changeSortSettings([](TSortSettings &s) { s.NormalCellsOnly = true; });
    // The range sort moves column 0 with its rows even though NormalCellsOnly is set: 1, 2, 3
    // become 2, 3, 1.
    grid.QuickSort(1, 1, 3);
    EXPECT_EQ(column(grid, 1), texts({"a", "b", "c"}));
    EXPECT_EQ(column(grid, 0), texts({"2", "3", "1"}));
    // QUnSort restores columns 1 and 2 but leaves column 0 as the range sort left it.
    grid.QUnSort();
    EXPECT_EQ(column(grid, 1), texts({"c", "a", "b"}));
    EXPECT_EQ(column(grid, 2), texts({"r1", "r2", "r3"}));
    EXPECT_EQ(column(grid, 0), texts({"2", "3", "1"}));
}

// --- filtering -------------------------------------------------------------------------------

TFilterData condition(int col, const char *text)
{
    // Builds one wildcard condition on one column with Operation foNONE, the form every filter
    // list here uses.
    TFilterData d;
    d.Column = col;
    d.Condition = QString::fromUtf8(text);
    d.Operation = foNONE;
    return d;
}

TEST(StringGridFilter, LevelsStackAndComeBackOneByOne)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"ab", "abc", "b", "abd", "x"}));
    // "a*" keeps the texts that start with "a": ab, abc and abd.
    grid.Filter() = {condition(1, "a*")};
    grid.ApplyFilter();
    EXPECT_EQ(column(grid, 1), texts({"ab", "abc", "abd"}));
    // The second level filters what the first left: only "abc" ends in "c".
    grid.Filter() = {condition(1, "*c")};
    grid.ApplyFilter();
    EXPECT_EQ(column(grid, 1), texts({"abc"}));
    EXPECT_EQ(grid.FilterLevel(), 2);
    // Shown row 1 is original row 2, "abc".
    EXPECT_EQ(grid.RealRowIndex(1), 2); // exact under both levels
    EXPECT_EQ(grid.DisplRowIndex(2), 1);
    EXPECT_EQ(grid.DisplRowIndex(4), 2); // hidden: where its next shown row would be
    // The answer is whether more than one level is left.
    grid.Filter() = {condition(1, "abc")};
    // The third level also leaves only "abc", so the rows shown do not change from level 2 to
    // level 3.
    grid.ApplyFilter();
    EXPECT_EQ(grid.FilterLevel(), 3);
    // Going from 3 levels to 2 returns true. Going from 2 to 1, 1 to 0, and 0 to 0 all return
    // false below.
    EXPECT_TRUE(grid.RemoveLastFilter());
    EXPECT_EQ(column(grid, 1), texts({"abc"}));
    EXPECT_FALSE(grid.RemoveLastFilter());
    EXPECT_EQ(column(grid, 1), texts({"ab", "abc", "abd"}));
    EXPECT_FALSE(grid.RemoveLastFilter());
    EXPECT_EQ(column(grid, 1), texts({"ab", "abc", "b", "abd", "x"}));
    EXPECT_FALSE(grid.RemoveLastFilter());

    // Three levels again, then all of them are dropped in one call.
    for (const char *level : {"a*", "*c", "abc"}) {
        grid.Filter() = {condition(1, level)};
        grid.ApplyFilter();
    }
    grid.RemoveAllFilters();
    EXPECT_EQ(grid.FilterLevel(), 0);
    EXPECT_EQ(column(grid, 1), texts({"ab", "abc", "b", "abd", "x"}));
}

TEST(StringGridFilter, ALevelTakesEverythingOfItsRowsAlongAndBringsItBack)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"a1", "b2", "a3", "b4", "a5", "b6"}));
    // The disjunct lists are read in their own modes.
    const auto rowSelected = [&](int row) {
        // Row selections are read in disjunct row mode.
        grid.setDisjunctRowSelectDirect(true);
        return grid.RowSelect(row);
    };
    const auto cellSelected = [&](int col, int row) {
        grid.setDisjunctRowSelectDirect(false);
        // Cell selections are read with DisjunctCellSelect on, and it is switched off again so the
        // row reads above see the same mode.
        grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
        const bool selected = grid.SelectedCells(col, row);
        grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = false; });
        return selected;
    };
    // The properties below are spread over rows that the "a*" filter keeps and rows it hides.
    grid.FocusCell(1, 5);           // a5
    grid.setRowHeights(2, 41);      // b2
    grid.setColors(2, 4, 0x00FF00); // b4
    grid.setRowModified(4, true);
    grid.setRowEnabled(2, false);
    grid.setDisjunctRowSelectDirect(true);
    grid.setRowSelect(6, true); // b6
    grid.setRowSelect(5, true); // a5
    grid.setSelectedCells(2, 5, true);
    grid.Filter() = {condition(1, "a*")};
    // a1, a3 and a5 stay, in rows 1, 2 and 3. The b rows and their properties leave with them.
    grid.ApplyFilter();
    EXPECT_EQ(column(grid, 1), texts({"a1", "a3", "a5"}));
    EXPECT_EQ(grid.Row(), 3) << "the current row stays on a5";
    EXPECT_TRUE(rowSelected(3));
    EXPECT_FALSE(rowSelected(2));
    EXPECT_FALSE(grid.RowModified(2));
    EXPECT_TRUE(cellSelected(2, 3));
    // Row 2 is now a3, which has the default height. b2's height of 41 went away with b2.
    EXPECT_EQ(grid.RowHeights(2), grid.DefaultRowHeight());

    // One level is left, so the call returns false, and the six rows come back.
    EXPECT_FALSE(grid.RemoveLastFilter());
    EXPECT_EQ(column(grid, 2), texts({"r1", "r2", "r3", "r4", "r5", "r6"}));
    // The cursor goes back from row 3 to a5's own row 5.
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.RowHeights(2), 41);
    EXPECT_EQ(grid.Colors(2, 4), 0x00FF00u);
    EXPECT_TRUE(grid.RowModified(4));
    EXPECT_FALSE(grid.RowModified(3));
    EXPECT_FALSE(grid.RowEnabled(2));
    EXPECT_TRUE(grid.RowEnabled(3));
    EXPECT_TRUE(rowSelected(6));
    EXPECT_TRUE(rowSelected(5));
    EXPECT_FALSE(rowSelected(4));
    EXPECT_TRUE(cellSelected(2, 5));
    // The selected cell is back on row 5. Row 3, where it sat while filtered, is clear again.
    EXPECT_FALSE(cellSelected(2, 3));
}

TEST(StringGridFilter, RemovingALevelLeavesRowsHiddenByHand)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"a1", "b2", "a3", "b4"}));
    // Row 3, a3, is hidden by hand, not by any filter.
    grid.HideRow(3); // a3, by hand
    grid.Filter() = {condition(1, "a*")};
    grid.setFilterActive(true);
    // The filter hides b2 and b4, and a3 is already hidden, so only a1 is shown.
    EXPECT_EQ(column(grid, 1), texts({"a1"}));
    grid.setFilterActive(false);
    // Switching the filter off brings back b2 and b4 but not a3.
    EXPECT_EQ(column(grid, 1), texts({"a1", "b2", "b4"}));
    EXPECT_TRUE(grid.IsHiddenRow(3));
    // The recorded reason shows that a3 is still hidden by hand.
    EXPECT_EQ(grid.HiddenRowReason(3), THideReason::Rows);
}

// A filter that leaves the fixed rows alone keeps them with
// FixedRowAlways; rows that come back bring a parked selection back first.
TEST(StringGridFilter, RowsAddedToAGridOfFixedRowsAloneBringTheSelectionBack)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"a", "b", "c"}));
    grid.setFixedRowAlways(true);
    // "z*" matches nothing, so only the fixed row remains.
    grid.Filter() = {condition(1, "z*")};
    grid.setFilterActive(true);
    ASSERT_EQ(grid.RowCount(), grid.FixedRows());
    // The selection is parked while the grid has no data rows.
    grid.HideSelection();
    // Three rows are added under the fixed row while the filter is still active.
    grid.setRowCount(4);
    // Back for good: taking the filter away later leaves the cell chosen,
    // wherever its row goes.
    grid.setCells(2, 2, QStringLiteral("chosen"));
    grid.setSelection(TGridRect{2, 2, 2, 2});
    // Taking the filter away brings back the filtered rows too, and the chosen cell may land on
    // another row.
    grid.setFilterActive(false);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Cells(2, grid.Row()), QStringLiteral("chosen"));
}

// Switching the filter off shows its level's rows and leaves the count of
// levels: only taking a filter away lowers it.
TEST(StringGridFilter, SwitchingTheFilterOffKeepsTheLevelCount)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"a1", "b2", "a3"}));
    grid.Filter() = {condition(1, "a*")};
    // Switching the filter on applies it as level 1.
    grid.setFilterActive(true);
    ASSERT_EQ(grid.FilterLevel(), 1);
    grid.setFilterActive(false);
    EXPECT_EQ(column(grid, 1), texts({"a1", "b2", "a3"}));
    EXPECT_EQ(grid.FilterLevel(), 1);
    // Taking away the single level returns false and lowers the count to 0.
    EXPECT_FALSE(grid.RemoveLastFilter());
    EXPECT_EQ(grid.FilterLevel(), 0);
    EXPECT_EQ(column(grid, 1), texts({"a1", "b2", "a3"}));
}

// Narrowing a grid without fixed rows keeps it at none (the narrowing
// keeps the fixed rows always): its first row is a data row like the rest.
TEST(StringGridFilter, NarrowingAGridWithoutFixedRowsReachesItsFirstRow)
{
    TExStringGrid grid;
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setColCount(2);
    grid.setRowCount(3);
    grid.setCells(1, 0, QStringLiteral("b1"));
    grid.setCells(1, 1, QStringLiteral("a2"));
    grid.setCells(1, 2, QStringLiteral("a3"));
    // "a" keeps a2 and a3. The first row, b1, is a data row too and is filtered out.
    grid.NarrowDown(QStringLiteral("a"), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("a2"));
    // An empty text lifts the narrowing, and b1 returns to row 0.
    grid.NarrowDown(QString(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("b1"));
}

TEST(StringGridFilter, NarrowingTypesAndBacksUp)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"Abc", "abd", "b a", "xab"}));
    // Row 4, xab, is hidden by hand before any narrowing.
    grid.HideRow(4); // xab, by hand
    // Matching ignores case: "Abc" is kept along with "abd" and "b a".
    grid.NarrowDown(QStringLiteral("a"), 1);
    EXPECT_EQ(column(grid, 1), texts({"Abc", "abd", "b a"}));
    grid.NarrowDown(QStringLiteral("ab"), 1);
    EXPECT_EQ(column(grid, 1), texts({"Abc", "abd"}));
    EXPECT_EQ(grid.FilterLevel(), 2);
    // Typing back to "a" returns to the rows of the "a" step.
    grid.NarrowDown(QStringLiteral("a"), 1);
    EXPECT_EQ(column(grid, 1), texts({"Abc", "abd", "b a"}));
    grid.NarrowDown(QString(), 1);
    EXPECT_EQ(column(grid, 1), texts({"Abc", "abd", "b a"}));
    EXPECT_TRUE(grid.IsHiddenRow(4));          // an empty text lifts the filter only
    // Column -1 searches every column: only "b a" contains "b ".
    grid.NarrowDown(QStringLiteral("b "), -1); // anywhere in the row
    EXPECT_EQ(column(grid, 1), texts({"b a"}));
}

// Keeps the even rows out of any filter's result.
class EvenRowsOutGrid : public TExStringGrid {
public:
    // Odd rows must also pass the base class's own test. Even rows are always rejected.
    bool MatchFilter(int ARow) override { return ARow % 2 == 1 && TExStringGrid::MatchFilter(ARow); }
};

TEST(StringGridFilter, ADescendantsMatchDecidesEvenANarrowDown)
{
    EvenRowsOutGrid grid;
    fillColumn(grid, texts({"a1", "a2", "a3", "a4"}));
    grid.NarrowDown(QStringLiteral("a"), 1);
    // a2 and a4 sit in rows 2 and 4, so the override drops them even though both contain "a".
    EXPECT_EQ(column(grid, 1), texts({"a1", "a3"}));
}

TEST(StringGridFilter, ACustomFilterHasTheLastWord)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"a", "b", "c"}));
    // No filter list is set: the handler alone drops "b".
    grid.OnCustomFilter = [](TExStringGrid *g, int row, bool &accept) { accept = g->Cells(1, row) != u"b"; };
    grid.ApplyFilter();
    EXPECT_EQ(column(grid, 1), texts({"a", "c"}));
}

// --- functions -------------------------------------------------------------------------------

TEST(StringGridFunctions, ColumnAndRowFunctions)
{
    // "1.2.3" is no number where "." is the decimal point.
    const testsupport::EnglishLocale english;
    TExStringGrid grid;
    fillColumn(grid, texts({"1", "word", "2"}));
    // 1 + 0 + 2 = 3, with "word" read as 0.
    EXPECT_EQ(grid.ColumnSum(1, -1, -1), 3.0);
    // 3 over three cells gives 1.0, so the word counts as a cell.
    EXPECT_EQ(grid.ColumnAvg(1, -1, -1), 1.0);
    EXPECT_EQ(grid.ColumnMax(1, -1, -1), 2.0);
    // A word reads as 0, as the typed reader gives it; a text it cannot
    // take raises from the first cell of a minimum.
    EXPECT_EQ(grid.ColumnMin(1, -1, -1), 0.0);
    EXPECT_EQ(grid.ColumnMin(1, 2, 3), 0.0);
    // Rows 2 and 3 read 0 and 2, mean 1 and deviations of ±1, so sqrt((1 + 1) / 2) = 1.0.
    EXPECT_EQ(grid.ColumnStdDev(1, 2, 3), 1.0);
    grid.setCells(1, 2, QStringLiteral("1.2.3"));
    // Rows 2 and 3 now start with "1.2.3", which throws ZOraZaziRarar on the first cell.
    EXPECT_THROW(grid.ColumnMin(1, 2, 3), ZOraZaziRarar);
    EXPECT_THROW(grid.ColumnStdDev(1, -1, -1), ZOraZaziRarar);
    grid.setCells(1, 3, QStringLiteral("A"));
    grid.setCells(1, 2, QStringLiteral("a"));
    grid.setCells(1, 1, QString());
    grid.setRowCount(5);
    grid.setCells(1, 4, QStringLiteral("b"));
    // The four cells "", "a", "A" and "b" give 3.
    EXPECT_EQ(grid.ColumnDistinct(1, -1, -1), 3);
    grid.setCells(0, 1, QStringLiteral("4"));
    grid.setCells(1, 1, QStringLiteral("x"));
    grid.setCells(2, 1, QStringLiteral("2"));
    // Row 1, columns 0 to 2, reads "4", "x", "2": 4 + 0 + 2 = 6, so the average is 2.
    EXPECT_EQ(grid.RowSum(1, 0, 2), 6.0);
    EXPECT_EQ(grid.RowAvg(1, 0, 2), 2.0);
    // A start past the end gives 0.
    EXPECT_EQ(grid.RowAvg(1, 2, 1), 0.0);
    // "x" reads as 0, so it is the smallest value.
    EXPECT_EQ(grid.RowMin(1, 0, 2), 0.0);
    EXPECT_EQ(grid.RowMax(1, 1, 2), 2.0);
}

TEST(StringGridFunctions, AMergedAreaCountsOnceAndOnlyGroupsLeaveTheirHeadersOut)
{
    TExStringGrid grid;
    fillColumn(grid, texts({"5", "5", "2", "3"}));
    // The two 5s become one merged area.
    grid.MergeCells(1, 1, 1, 2);
    // The merged area counts once: 5 + 2 + 3 = 10.
    EXPECT_EQ(grid.ColumnSum(1, -1, -1), 10.0);
    EXPECT_EQ(grid.ColumnMax(1, -1, -1), 5.0);
    grid.SplitCells(1, 1);
    // A node made by hand heads rows of data and is one itself.
    grid.AddNode(3, 2);
    // Once split, both 5s count, and the hand-made node row is summed too: 5 + 5 + 2 + 3 = 15.
    EXPECT_EQ(grid.ColumnSum(1, -1, -1), 15.0);
}

TEST(StringGridFunctions, TheRowFunctionsCountAMergedAreaOnceAtItsBaseCell)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("5"));
    grid.setCells(2, 1, QStringLiteral("9"));
    grid.setCells(3, 1, QStringLiteral("1"));
    // Cells 1 and 2 of row 1 are merged with base cell 1, so its "5" is read and the "9" under the
    // merge is not.
    grid.MergeCells(1, 1, 2, 1);
    // 5 + 1 = 6, and the average divides by the three columns of the range: 6 / 3 = 2.
    EXPECT_EQ(grid.RowSum(1, 1, 3), 6.0);
    EXPECT_EQ(grid.RowAvg(1, 1, 3), 2.0);
    EXPECT_EQ(grid.RowMax(1, 1, 3), 5.0);
    EXPECT_EQ(grid.RowMin(1, 1, 3), 1.0);
}

// Records what the column functions tell of their progress.
class NotedGrid : public TExStringGrid {
public:
    std::vector<std::pair<int, int>> notes;
    // Keeps each state and row in the order they are reported.
    void ExportNotification(TGridExportState AState, int ARow) override { notes.emplace_back(AState, ARow); }
};

TEST(StringGridFunctions, AColumnFunctionTellsItsStartEachRowAndItsEnd)
{
    NotedGrid grid;
    fillColumn(grid, texts({"1", "2", "3"}));
    EXPECT_EQ(grid.ColumnSum(1, -1, -1), 6.0);
    using G = TExStringGrid;
    // One start note naming the first row, one next-row note for each data row, and a done note
    // with -1.
    const std::vector<std::pair<int, int>> expected{{G::esExportStart, 1},
                                                    {G::esExportNextRow, 1},
                                                    {G::esExportNextRow, 2},
                                                    {G::esExportNextRow, 3},
                                                    {G::esExportDone, -1}};
    EXPECT_EQ(grid.notes, expected);
}

TEST(StringGridFunctions, AFootersRangeReachesTheHiddenRows)
{
    // Data 1..4 and a footer row; row 2 hidden. The footer asks for the
    // data rows with the hidden one added: FixedRows .. RowCount - 2 + 1.
    TExStringGrid grid;
    fillColumn(grid, texts({"1", "2", "3", "4", "SUM"}));
    grid.setFooterRowShown(true);
    // Hiding row 2 drops RowCount from 6 to 5.
    grid.HideRow(2);
    EXPECT_EQ(grid.RowCount(), 5);
    // RowCount - 2 + 1 = 4: the range 1..4 covers the hidden row, so 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(grid.ColumnSum(1, 1, grid.RowCount() - 2 + 1), 10.0);
    // The range 1..3 covers the shown rows 1, 3 and 4: 1 + 3 + 4 = 8.
    EXPECT_EQ(grid.ColumnSum(1, 1, grid.RowCount() - 2), 8.0); // shown rows only
    // The footer's own text is no part of the spread.
    EXPECT_NEAR(grid.ColumnStdDev(1, 1, grid.RowCount() - 2 + 1), std::sqrt(1.25), 1e-9);
    // Nor of the distinct values: the hidden row's "1" is one of them.
    grid.setAllCells(1, 2, QStringLiteral("1"));
    EXPECT_EQ(grid.ColumnDistinct(1, 1, grid.RowCount() - 2 + 1), 3);
    // The hidden row's "2" is put back before the footer and the hidden row are undone.
    grid.setAllCells(1, 2, QStringLiteral("2"));
    grid.setFooterRowShown(false);
    grid.UnHideRow(2);
    // Everything is shown again, and the plain range 1..4 gives 10.
    EXPECT_EQ(grid.ColumnSum(1, 1, 4), 10.0);
}

// --- sizing --------------------------------------------------------------------------------

TEST(StringGridSizing, StretchAndItsOneError)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.resize(200, 100);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    grid.setColWidths(0, 50);
    grid.setColWidths(1, 50);
    grid.StretchRightColumn();
    // The third column takes the client width left after 50 + 50, less one more pixel.
    EXPECT_EQ(grid.ColWidths(2), grid.ClientWidth() - 100 - 1);
    grid.setColCount(4);
    grid.ApplyColumnStretch(grid.ColumnSize().StretchColumn); // -1: the last, after the change
    EXPECT_EQ(grid.ColWidths(3), grid.ClientWidth() - 100 - grid.ColWidths(2) - 1);
    // Columns run from 0 to 3, so 4 is out of range and throws platform::Error.
    EXPECT_THROW(grid.ApplyColumnStretch(4), platform::Error);
}

TEST(StringGridSizing, AutoFitOfZeroWidthsSharesTheRoom)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setFixedCols(0);
    grid.resize(300, 100);
    for (int c = 0; c < 3; ++c)
        grid.setColWidths(c, 0);
    grid.AutoFitColumns(true);
    const int total = grid.ColWidths(0) + grid.ColWidths(1) + grid.ColWidths(2);
    EXPECT_EQ(total, grid.ClientWidth());
    // The two later columns get equal shares.
    EXPECT_LE(std::abs(grid.ColWidths(1) - grid.ColWidths(2)), 0);
}

// The grid lines are taken from the room when the widths are scaled; what
// that leaves over goes back to the columns, the widest first.
TEST(StringGridSizing, AutoFitScalesTheColumnsWithoutTheirGridLines)
{
    TExStringGrid grid;
    grid.setColCount(4);
    grid.setFixedCols(1);
    grid.setRowCount(2);
    grid.setGridLineWidth(1);
    // Vertical lines on both the fixed and normal columns, so each of the four columns brings one
    // line.
    grid.setOptions(grid.Options() | goVertLine | goFixedVertLine);
    grid.resize(300, 100);
    ASSERT_EQ(grid.ClientWidth(), 300);
    for (int c = 0; c < 4; ++c)
        grid.setColWidths(c, 64);
    grid.AutoFitColumns(true);
    // Four lines (three normal columns, one fixed): the scaled widths sum
    // to 296, and the four pixels left over go to the first widest.
    EXPECT_EQ(grid.ColWidths(0), 78);
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(grid.ColWidths(c), 74) << c;
}

TEST(StringGridSizing, ContentWidthsWithinTheLimitsGrowOnlyAndTheEvent)
{
    TExStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(3);
    grid.setCells(1, 1, QStringLiteral("a text wider than fifty pixels"));
    grid.setMinColWidth(50);
    // Equal limits would otherwise pin the column at 50.
    grid.setMaxColWidth(50); // equal limits are none
    grid.AutoSizeColumns(false);
    const int sized = grid.ColWidths(1);
    // Over 100 shows that the width follows the text and is not held to the 50 limit.
    EXPECT_GT(sized, 100);
    grid.setCells(1, 1, QStringLiteral("a"));
    grid.setSizeGrowOnly(true);
    grid.AutoSizeColumns(false);
    // With grow-only set, the shorter text leaves the earlier width.
    EXPECT_EQ(grid.ColWidths(1), sized);
    grid.OnUpdateColumnSize = [](TExStringGrid *, int, int &w) { w = 77; };
    grid.setSizeGrowOnly(false);
    grid.AutoSizeColumns(false);
    // The handler's width replaces the measured one.
    EXPECT_EQ(grid.ColWidths(1), 77);
}

TEST(StringGridSizing, TheSortHeaderAndTheFilterRowMakeRoomForTheirMarks)
{
    // Builds the same grid for each call and returns column 1's width after AutoSizeCol.
    const auto widthOf = [](auto prepare) {
        TExStringGrid grid;
        grid.setColCount(3);
        grid.setRowCount(4);
        for (int r = 0; r < 4; ++r)
            grid.setCells(1, r, QStringLiteral("Flow"));
        prepare(grid);
        grid.AutoSizeCol(1);
        return grid.ColWidths(1);
    };
    const int plain = widthOf([](TExStringGrid &) {});
    // Showing the sort mark on column 1 widens it by 10.
    EXPECT_EQ(widthOf([](TExStringGrid &g) {
                  g.changeSortSettings([](TSortSettings &s) {
                      s.Show = true;
                      s.Column = 1;
                  });
              }),
              plain + 10);
    // The filter drop-down widens it by 12.
    EXPECT_EQ(widthOf([](TExStringGrid &g) { g.setFilterDropDownAuto(true); }), plain + 12);
}

TEST(StringGridSizing, AColumnItemBoundsItsContentWidth)
{
    TExColumnGrid grid;
    for (int i = 0; i < 3; ++i)
        grid.Columns().Add();
    grid.setRowCount(3);
    grid.Columns()[1]->AutoMaxSize = 60;
    grid.Columns()[2]->AutoMinSize = 90;
    grid.setCells(1, 1, QStringLiteral("a text far wider than sixty pixels"));
    grid.setCells(2, 1, QStringLiteral("a"));
    grid.AutoSizeCol(1);
    // "a text far wider than sixty pixels" is held to AutoMaxSize.
    EXPECT_EQ(grid.ColWidths(1), 60);
    grid.AutoSizeCol(2);
    // The one-letter text is raised to AutoMinSize.
    EXPECT_EQ(grid.ColWidths(2), 90);
}

TEST(StringGridSizing, AutoNumberStartsLater)
{
    TExStringGrid grid;
    grid.setRowCount(6);
    grid.setAutoNumberStart(2);
    // Rows before the start row stay empty. From there on each row gets its own index: row 3 gets
    // "3", row 5 gets "5".
    grid.AutoNumberCol(1);
    EXPECT_EQ(grid.Cells(1, 1), QString());
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("3"));
    EXPECT_EQ(grid.Cells(1, 5), QStringLiteral("5"));
}

} // namespace

namespace {

TEST(StringGridLookup, TypingGoesToTheFirstRowItBegins)
{
    TExStringGrid grid;
    // Row 2's text holds markup tags around "ab".
    fillColumn(grid, texts({"Apple", "<b>ab</b>c", "abd", "b"}));
    grid.changeSortSettings([](TSortSettings &s) {
        s.Show = true;
        s.Column = 1;
    });
    // Matching ignores case and tags: "Apple" does not start with "ab", and "<b>ab</b>c" reads as
    // "abc", so row 2 is found.
    EXPECT_EQ(grid.Search(QStringLiteral("AB")), 2);
    // Keys build up in upper case. "A" matches "Apple" in row 1.
    EXPECT_EQ(grid.LookupKey(u'a'), QStringLiteral("A"));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.LookupKey(u'b'), QStringLiteral("AB"));
    EXPECT_EQ(grid.Row(), 2);
    // Backspace drops the last key and the cursor goes back to row 1.
    EXPECT_EQ(grid.LookupKey(u'\b'), QStringLiteral("A"));
    EXPECT_EQ(grid.Row(), 1);
    grid.LookupKey(u'b');
    // "ABZ" matches no row: the text is cleared and the cursor stays on row 2.
    EXPECT_EQ(grid.LookupKey(u'z'), QString()); // no row: the text empties
    EXPECT_EQ(grid.Row(), 2);
    // No row starts with "Q", so Search returns -1.
    EXPECT_EQ(grid.Search(QStringLiteral("Q")), -1);
}

} // namespace
