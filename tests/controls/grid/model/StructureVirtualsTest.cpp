// A descendant's structure operations are reached on every path that the
// grid's rules route through them: the row and column insertions and
// removals, and the clearing and trimming of a rectangle.
#include "GridFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace controls;
using stringgridtest::fillLabels;

namespace {

// Each override except UsedCells adds one to its entry in calls and then forwards to the base with
// the same arguments. The grid therefore behaves as the plain grid does, while every call of these
// operations is counted, including calls the base class makes on itself through virtual dispatch.
// UsedCells forwards without counting.
class StructureCountingGrid : public TExStringGrid {
public:
    // Counted from const members too (the conversions).
    mutable std::map<std::string, int> calls;

    void InsertRows(int RowIndex, int RCount, bool UpdateCellControls) override
    {
        ++calls["InsertRows"];
        TExStringGrid::InsertRows(RowIndex, RCount, UpdateCellControls);
    }
    void RemoveRows(int RowIndex, int RCount) override
    {
        ++calls["RemoveRows"];
        TExStringGrid::RemoveRows(RowIndex, RCount);
    }
    std::vector<TRowCells> RemoveRowsEx(int RowIndex, int RCount) override
    {
        ++calls["RemoveRowsEx"];
        return TExStringGrid::RemoveRowsEx(RowIndex, RCount);
    }
    void DeleteRowRange(int RowIndex, int RCount) override
    {
        ++calls["DeleteRowRange"];
        TExStringGrid::DeleteRowRange(RowIndex, RCount);
    }
    void GridRowMoved(int FromIndex, int ToIndex) override
    {
        ++calls["GridRowMoved"];
        TExStringGrid::GridRowMoved(FromIndex, ToIndex);
    }
    void InsertCols(int ColIndex, int CCount) override
    {
        ++calls["InsertCols"];
        TExStringGrid::InsertCols(ColIndex, CCount);
    }
    void RemoveCols(int ColIndex, int CCount) override
    {
        ++calls["RemoveCols"];
        TExStringGrid::RemoveCols(ColIndex, CCount);
    }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        ++calls["ClearRect"];
        TExStringGrid::ClearRect(ACol1, ARow1, ACol2, ARow2);
    }
    void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        ++calls["TrimRect"];
        TExStringGrid::TrimRect(ACol1, ARow1, ACol2, ARow2);
    }
    int DisplColIndex(int ACol) const override
    {
        ++calls["DisplColIndex"];
        return TExStringGrid::DisplColIndex(ACol);
    }
    TGridRect UsedCells() const override { return TExStringGrid::UsedCells(); }
};

using Calls = std::map<std::string, int>;
constexpr int kSome = -1; // at least once, as often as the path needs

// The operations a path names, each with its count; the others it may
// call or not.
void expectCalls(const Calls &seen, const Calls &named)
{
    // Only the operations a case names are checked. An operation that was never called has no
    // entry and reads as zero, which is what a named count of 0 such as {"GridRowMoved", 0} needs.
    // A real count is never negative, so -1 is free to stand for "at least once".
    for (const auto &[operation, count] : named) {
        const auto it = seen.find(operation);
        const int n = it == seen.end() ? 0 : it->second;
        if (count == kSome)
            EXPECT_GT(n, 0) << operation;
        else
            EXPECT_EQ(n, count) << operation;
    }
}

// Column 2 holds A, A, B in rows 1..3 of a four-row grid.
void groupable(TExStringGrid &grid)
{
    // Four rows leave rows 1 to 3 as the only normal rows, one for each value set below, so column
    // 2 has two distinct texts to group on.
    grid.setRowCount(4);
    grid.setCells(2, 1, QStringLiteral("A"));
    grid.setCells(2, 2, QStringLiteral("A"));
    grid.setCells(2, 3, QStringLiteral("B"));
}

TEST(StructureVirtuals, EveryPathReachesTheOperationItNames)
{
    // prepare builds state whose own calls must not count, act is the one step measured, and named
    // maps each checked operation to an exact count or to kSome.
    struct Case {
        const char *name;
        std::function<void(StructureCountingGrid &)> prepare;
        std::function<void(StructureCountingGrid &)> act;
        Calls named;
    };
    // none is the prepare step for cases that need nothing beyond the labelled grid.
    const auto none = [](StructureCountingGrid &) {};
    // Cases that name only counts of 0 check that a path does not go through an operation.
    // HideRows, for example, must hide rows without calling any of the three row removals, and
    // MoveRows must shift rows without reporting a GridRowMoved.
    const Case cases[] = {
        {"AddRow", none, [](StructureCountingGrid &g) { g.AddRow(); }, {{"InsertRows", 1}, {"ClearRect", 1}}},
        {"AddColumn", none, [](StructureCountingGrid &g) { g.AddColumn(); }, {{"InsertCols", 1}}},
        {"MoveRows",
         none,
         [](StructureCountingGrid &g) { g.MoveRows(1, 6, 2); },
         {{"RemoveRowsEx", 1}, {"InsertRows", 1}, {"GridRowMoved", 0}}},
        // Rows put in between others, new or shown again, are no row moves.
        {"InsertRows", none, [](StructureCountingGrid &g) { g.InsertRows(2, 3, true); }, {{"GridRowMoved", 0}}},
        {"UnHideRows",
         [](StructureCountingGrid &g) { g.HideRows(2, 4); },
         [](StructureCountingGrid &g) { g.UnHideRows(2, 4); },
         {{"GridRowMoved", 0}}},
        {"MoveRow", none, [](StructureCountingGrid &g) { g.MoveRow(2, 5); }, {{"GridRowMoved", 1}}},
        {"HideRowsEx", none, [](StructureCountingGrid &g) { g.HideRowsEx(2, 4); }, {{"RemoveRowsEx", 1}}},
        {"HideRows",
         none,
         [](StructureCountingGrid &g) { g.HideRows(2, 4); },
         {{"RemoveRowsEx", 0}, {"RemoveRows", 0}, {"DeleteRowRange", 0}}},
        {"HideColumns", none, [](StructureCountingGrid &g) { g.HideColumns(1, 2); }, {{"DisplColIndex", kSome}}},
        {"InsertNormalRow", none, [](StructureCountingGrid &g) { g.InsertNormalRow(3); }, {{"InsertRows", 1}}},
        {"RemoveNormalRow", none, [](StructureCountingGrid &g) { g.RemoveNormalRow(3); }, {{"RemoveRows", 1}}},
        {"RemoveChildRow",
         [](StructureCountingGrid &g) { g.AddNode(1, 4); },
         [](StructureCountingGrid &g) { g.RemoveChildRow(3); },
         {{"DeleteRowRange", 1}}},
        {"Group", groupable, [](StructureCountingGrid &g) { g.Group(2); }, {{"RemoveCols", 1}}},
        // Two header rows, each emptied and taken out by the core.
        {"UnGroup",
         [](StructureCountingGrid &g) {
             // The grouping happens in prepare, so Group's own RemoveCols call is cleared before
             // UnGroup is counted.
             groupable(g);
             g.Group(2);
         },
         [](StructureCountingGrid &g) { g.UnGroup(); },
         {{"InsertCols", 1}, {"ClearRect", 2}, {"RemoveRows", 0}, {"DeleteRowRange", 0}}},
        {"ClearRows", none, [](StructureCountingGrid &g) { g.ClearRows(1, 2); }, {{"ClearRect", 1}}},
        {"ClearCols", none, [](StructureCountingGrid &g) { g.ClearCols(1, 2); }, {{"ClearRect", 1}}},
        {"ClearNormalRows", none, [](StructureCountingGrid &g) { g.ClearNormalRows(1, 2); }, {{"ClearRect", 1}}},
        {"ClearNormalCols", none, [](StructureCountingGrid &g) { g.ClearNormalCols(1, 2); }, {{"ClearRect", 1}}},
        {"ClearNormalCells", none, [](StructureCountingGrid &g) { g.ClearNormalCells(); }, {{"ClearRect", 1}}},
        {"Clear", none, [](StructureCountingGrid &g) { g.Clear(); }, {{"ClearRect", 1}}},
        {"ClearSelection",
         [](StructureCountingGrid &g) {
             // ClearSelection must clear this whole selected rectangle with a single ClearRect
             // call.
             g.setSelection(TGridRect{1, 1, 2, 3});
         },
         [](StructureCountingGrid &g) { g.ClearSelection(); },
         {{"ClearRect", 1}}},
        {"TrimColumn", none, [](StructureCountingGrid &g) { g.TrimColumn(1); }, {{"TrimRect", 1}}},
        {"TrimRow", none, [](StructureCountingGrid &g) { g.TrimRow(1); }, {{"TrimRect", 1}}},
        {"TrimAll", none, [](StructureCountingGrid &g) { g.TrimAll(); }, {{"TrimRect", 1}}},
        {"RemoveCheckedRows",
         [](StructureCountingGrid &g) {
             // Row r gets a box in column 1 whose state argument is r != 2, so rows 1 and 3 carry
             // true and row 2 carries false. The two expected RemoveRows calls match one per row
             // with true.
             for (int r = 1; r <= 3; ++r)
                 g.AddCheckBox(1, r, r != 2, false);
         },
         [](StructureCountingGrid &g) { g.RemoveCheckedRows(1, true); },
         {{"RemoveRows", 2}}},
        {"RemoveDuplicates",
         [](StructureCountingGrid &g) {
             // Rows 1 to 9 alternate: x in rows 1, 3, 5, 7, 9 and y in rows 2, 4, 6, 8. Keeping
             // the first of each text removes 4 + 3 = 7 rows, one DeleteRowRange call each.
             for (int r = 1; r < g.RowCount(); ++r)
                 g.setCells(1, r, r % 2 ? QStringLiteral("x") : QStringLiteral("y"));
         },
         [](StructureCountingGrid &g) { g.RemoveDuplicates(1, true); },
         {{"DeleteRowRange", 7}}},
        {"RemoveSelectedRows",
         [](StructureCountingGrid &g) {
             // Rows 2 to 4 are selected, three rows in all, and the case expects one
             // DeleteRowRange call per removed row.
             g.setSelection(TGridRect{1, 2, 2, 4});
         },
         [](StructureCountingGrid &g) { g.RemoveSelectedRows(); },
         {{"DeleteRowRange", 3}}},
        {"RemoveUnSelectedRows",
         [](StructureCountingGrid &g) {
             // Disjunct row selection is switched on first so that setRowSelect marks row 2 alone.
             // Of the nine normal rows, 1 to 9, the other eight are removed with one
             // DeleteRowRange call each.
             g.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
             g.setRowSelect(2, true);
         },
         [](StructureCountingGrid &g) { g.RemoveUnSelectedRows(); },
         {{"DeleteRowRange", 8}}},
        // One column at a time, each at the real column shown there.
        {"RemoveSelectedCols",
         [](StructureCountingGrid &g) {
             // Columns 1 and 2 are selected, which gives the two RemoveCols calls counted.
             g.setSelection(TGridRect{1, 1, 2, 1});
         },
         [](StructureCountingGrid &g) { g.RemoveSelectedCols(); },
         {{"RemoveCols", 2}}},
        {"MergeCols",
         none,
         [](StructureCountingGrid &g) { g.MergeCols(1, 2, QStringLiteral(" ")); },
         {{"RemoveCols", 1}}},
    };
    // Each case gets a fresh grid, so no state or count carries over from the case before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StructureCountingGrid grid; // 5 columns, 10 rows, one fixed of each
        fillLabels(grid);
        c.prepare(grid);
        // Clearing here drops whatever fillLabels and prepare called, such as the HideRows before
        // UnHideRows or the Group before UnGroup, so the counts belong to act alone.
        grid.calls.clear();
        c.act(grid);
        expectCalls(grid.calls, c.named);
    }
}

} // namespace
