/*
 * Drives the grid's outline, in which a node row heads a span of rows that contracting hides and
 * expanding shows again. It also checks how nodes live beside filters, rows hidden by hand, nested
 * nodes, the floating footer, grouping by a column's values and node check boxes. Each test builds
 * a fresh TExStringGrid, mostly labelled by fillLabels, calls node operations in a set order and
 * checks spans, levels, states and texts. Cells and RowCount count shown rows only, so indices
 * shift as a node contracts. RealRowIndex and DisplRowIndex convert between shown and real rows,
 * and many expectations are stated in real rows.
 */
#include "GridFixture.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/core/FilterMatch.h"

#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

TEST(StringGridNodes, ContractingHidesTheSpanAndExpandingShowsIt)
{
    TExStringGrid grid; // 10 rows, 1 fixed
    fillLabels(grid);
    grid.AddNode(1, 3);
    EXPECT_TRUE(grid.IsNode(1));
    EXPECT_EQ(grid.GetNodeSpan(1), 3);
    EXPECT_EQ(grid.GetNodeLevel(1), 1);
    EXPECT_EQ(grid.NumNodes(), 1);
    grid.ContractNode(1);
    EXPECT_TRUE(grid.GetNodeState(1));
    // The span counts the node row itself, so a span of 3 hides rows 2 and 3, and shown row 2 is
    // real row 1 + 3 = 4.
    EXPECT_EQ(grid.RealRowIndex(2), 4);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 4));
    // Rows hidden under a node carry the Node reason, which keeps them apart from rows hidden by
    // hand (Rows), checked at the end of NodesAndFiltersKeepTheirOwnRows.
    EXPECT_EQ(grid.HiddenRowReason(2), THideReason::Node);
    grid.ExpandNode(1);
    EXPECT_FALSE(grid.GetNodeState(1));
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.Cells(1, 3), label(1, 3));
}

TEST(StringGridNodes, ANodeUnderTheRowCheckBoxesGoesWhenRemoved)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 3);
    // Turning on HotmailRowSelect makes column 0 a row check box column, as the assertion
    // confirms, so the node row lies under one of those boxes when it is removed.
    grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
    ASSERT_EQ(grid.GetCellType(0, 1), ctRowCheckBox);
    grid.RemoveNode(1);
    EXPECT_FALSE(grid.IsNode(1));
    EXPECT_EQ(grid.NumNodes(), 0);
}

TEST(StringGridNodes, NestedNodesComeBackWithTheirContents)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 6); // rows 1..6
    // Contracting the inner node hides rows 4 and 5, so shown row 4 becomes real row 6.
    grid.AddNode(3, 3); // rows 3..5
    grid.ContractNode(3);
    EXPECT_EQ(grid.RealRowIndex(4), 6);
    // Contracting the outer node hides rows 2..6, the inner node's hidden rows included: 10 - 5 =
    // 5 rows show, and shown row 2 is real row 7.
    grid.ContractNode(1);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.RealRowIndex(2), 7);
    grid.ExpandNode(1);
    // The inner node comes back expanded, with its rows.
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_FALSE(grid.GetNodeState(3));
    // Row 0 is the fixed row; every real row is back at its own index with its own label.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid.Cells(1, r), label(1, r)) << r;
}

TEST(StringGridNodes, NodesAndFiltersKeepTheirOwnRows)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 4); // rows 1..4
    // Only real row 3 fails the filter's "!drop" condition, so the filter hides that row alone,
    // while the node's span still covers rows 1..4.
    grid.setCells(1, 3, QStringLiteral("drop"));
    TFilterData f;
    f.Column = 1;
    f.Condition = QStringLiteral("!drop");
    f.Operation = foNONE;
    grid.Filter() = {f};
    grid.ApplyFilter(); // hides row 3
    grid.ContractNode(1);
    // With the node contracted over rows 2..4 and row 3 already filtered, the first row shown
    // after the node is real row 5.
    EXPECT_EQ(grid.RealRowIndex(2), 5);
    // The call is expected to return false; the checks below show the node still contracted and
    // real row 3 still hidden under it.
    EXPECT_TRUE(grid.RemoveLastFilter() == false);
    // The filter's row does not show under a contracted node.
    EXPECT_TRUE(grid.GetNodeState(1));
    EXPECT_EQ(grid.RealRowIndex(2), 5);
    grid.ExpandNode(1);
    // Expanding shows the whole span again, real row 3 included, so all 10 rows show.
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("drop"));
    // Hidden by hand inside a node: the node does not show it.
    grid.HideRow(2);
    grid.ContractNode(1);
    grid.ExpandNode(1);
    // A row hidden by hand keeps that reason through a contract and an expand: the expand reveals
    // only the rows the node itself hid.
    EXPECT_TRUE(grid.IsHiddenRow(2));
    EXPECT_EQ(grid.HiddenRowReason(2), THideReason::Rows);
}

// Node operations take real rows: given the row of a node (or a row) that
// a contracted node hides, they act on that row, its nodes opened first,
// never on the next row shown; a row hidden by hand is left alone.
TEST(StringGridNodes, NodeOperationsOnAHiddenRowActOnThatRow)
{
    // Each case acts on real row 3, the row of the inner node. It names what must hold afterwards:
    // the node count, whether real rows 3 and 5 head nodes once shown, and whether real row 4 is
    // hidden.
    struct Case {
        const char *name;
        bool byHand; // rows 3 and 5 hidden by hand instead of under node 1
        std::function<void(TExStringGrid &)> act;
        int nodes;
        bool nodeAtThree;
        bool nodeAtFive;
        bool fourHidden; // node 3's row
    };
    // Under the contracted outer node, each call reaches real row 3 or 5 itself: ContractNode
    // keeps real row 4 hidden, ExpandNode shows it, RemoveNode leaves 2 nodes and AddNode adds a
    // fourth at row 5. Rows hidden by hand are left alone: 3 nodes stay, none appears at row 5,
    // and row 4 shows.
    const Case cases[] = {
        {"ContractNode", false, [](TExStringGrid &g) { g.ContractNode(3); }, 3, true, false, true},
        {"ExpandNode", false, [](TExStringGrid &g) { g.ExpandNode(3); }, 3, true, false, false},
        {"RemoveNode", false, [](TExStringGrid &g) { g.RemoveNode(3); }, 2, false, false, false},
        {"AddNode", false, [](TExStringGrid &g) { g.AddNode(5, 1); }, 4, true, true, false},
        {"ContractNode, by hand", true, [](TExStringGrid &g) { g.ContractNode(3); }, 3, true, false, false},
        {"RemoveNode, by hand", true, [](TExStringGrid &g) { g.RemoveNode(3); }, 3, true, false, false},
        {"AddNode, by hand", true, [](TExStringGrid &g) { g.AddNode(5, 1); }, 3, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid; // 10 rows, 1 fixed
        fillLabels(grid);
        // Three nodes: the one at real row 3 nested in the one at real row 1, and a separate one
        // at real row 7 that no case may touch.
        grid.AddNode(1, 6); // rows 1..6
        grid.AddNode(3, 2); // rows 3..4
        grid.AddNode(7, 2); // rows 7..8
        if (c.byHand) {
            grid.HideRow(3);
            grid.HideRow(5);
        } else {
            grid.ContractNode(1);
        }
        c.act(grid);
        EXPECT_EQ(grid.NumNodes(), c.nodes);
        // Real row 7 is located through DisplRowIndex because the rows hidden above it move its
        // shown index.
        EXPECT_TRUE(grid.IsNode(grid.DisplRowIndex(7)));
        EXPECT_FALSE(grid.GetNodeState(grid.DisplRowIndex(7))) << "the next node is untouched";
        EXPECT_EQ(grid.IsHiddenRow(4), c.fourHidden);
        // Showing rows 3 to 5 lets IsNode be asked at their shown positions; whether row 4 was
        // hidden is read before this.
        grid.UnHideRows(3, 5);
        EXPECT_EQ(grid.IsNode(grid.DisplRowIndex(3)), c.nodeAtThree);
        EXPECT_EQ(grid.IsNode(grid.DisplRowIndex(5)), c.nodeAtFive);
    }
}

TEST(StringGridNodes, ExpandOneContractsTheOthers)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 2);
    grid.AddNode(3, 2);
    // ContractAll hides row 2 under node 1 and row 4 under node 3, so node 3 is shown as row 2,
    // which is why its state is read at index 2.
    grid.ContractAll();
    EXPECT_TRUE(grid.GetNodeState(1));
    EXPECT_TRUE(grid.GetNodeState(2));
    grid.CellNode().ExpandOne = true;
    // With ExpandOne set, expanding one node contracts the other: expanding node 3 below contracts
    // node 1 again.
    grid.ExpandNode(1);
    EXPECT_FALSE(grid.GetNodeState(1));
    grid.ExpandNode(3);
    EXPECT_TRUE(grid.GetNodeState(1));
    // Node 1 is contracted again, so real row 3 is looked up through DisplRowIndex.
    EXPECT_FALSE(grid.GetNodeState(grid.DisplRowIndex(3)));
    grid.ExpandAll();
    EXPECT_EQ(grid.RowCount(), 10);
    // After ExpandAll nothing is hidden; removing node 1 leaves only the node at row 3.
    grid.RemoveNode(1);
    EXPECT_FALSE(grid.IsNode(1));
    EXPECT_EQ(grid.NumNodes(), 1);
}

TEST(StringGridNodes, RemovingANodeExpandsThatNodeOnly)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 2);
    grid.AddNode(3, 2);
    grid.ContractNode(1);
    grid.CellNode().ExpandOne = true;
    // Removing the contracted node 1 expands it and brings back all 10 rows, while ExpandOne
    // leaves node 3 expanded.
    grid.RemoveNode(1);
    EXPECT_EQ(grid.NumNodes(), 1);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_FALSE(grid.GetNodeState(3)) << "the other node stays expanded";
}

// Numbers 1 to 8 in rows 1..8 of column 1, summed by the footer row 9 over
// the rows shown; a node over rows 1..3 and one over rows 4..5.
class NodesUnderAFooter : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int r = 1; r <= 8; ++r)
            grid.setCells(1, r, QString::number(r));
        grid.FloatingFooter().setVisible(true);
        // With CalculateHiddenRows off, the sum counts only shown rows, so each hidden row takes
        // its number off the footer.
        grid.FloatingFooter().CalculateHiddenRows = false;
        grid.FloatingFooter().setColumnCalc(1, acSUM);
        grid.AddNode(1, 3);
        grid.AddNode(4, 2);
        // 1 + 2 + ... + 8 = 36 with every row shown.
        ASSERT_DOUBLE_EQ(footer(), 36.0);
    }
    // The footer is the last shown row, so its index follows RowCount as rows hide and show.
    double footer() { return grid.Floats(1, grid.RowCount() - 1); }

    TExStringGrid grid;
};

TEST_F(NodesUnderAFooter, ContractingAndExpandingRecalculateTheFooter)
{
    grid.ContractNode(1);
    // Contracting node 1 hides rows 2 and 3: 36 - 2 - 3 = 31.
    EXPECT_DOUBLE_EQ(footer(), 31.0);
    grid.ExpandNode(1);
    EXPECT_DOUBLE_EQ(footer(), 36.0);
    grid.ContractAll();
    // ContractAll also hides row 5 under the second node: 36 - 2 - 3 - 5 = 26.
    EXPECT_DOUBLE_EQ(footer(), 26.0);
    grid.ExpandAll();
    EXPECT_DOUBLE_EQ(footer(), 36.0);
}

TEST_F(NodesUnderAFooter, GroupCalculationsSetTheFootersColumnCalculation)
{
    // Each case pairs a group calculation with the footer calculation it leaves behind;
    // GroupDistinct and GroupStdDev set none, so the acSUM put in before the call remains.
    struct Case {
        const char *name;
        void (TExStringGrid::*method)(int);
        TColumnCalcType footer; // acSUM (set up) where the method sets none
    };
    const Case cases[] = {
        {"GroupSum", &TExStringGrid::GroupSum, acSUM},       {"GroupAvg", &TExStringGrid::GroupAvg, acAVG},
        {"GroupMin", &TExStringGrid::GroupMin, acMIN},       {"GroupMax", &TExStringGrid::GroupMax, acMAX},
        {"GroupCount", &TExStringGrid::GroupCount, acCOUNT}, {"GroupDistinct", &TExStringGrid::GroupDistinct, acSUM},
        {"GroupStdDev", &TExStringGrid::GroupStdDev, acSUM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting to acSUM before each call keeps one case's calculation from showing through in
        // the next.
        grid.FloatingFooter().setColumnCalc(1, acSUM);
        (grid.*c.method)(1);
        EXPECT_EQ(grid.FloatingFooter().ColumnCalc(1), c.footer);
    }
    // Hidden, the footer keeps its calculation.
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    // While the footer is hidden, GroupMax is expected to leave the column calculation at acSUM
    // rather than switch it to acMAX.
    grid.FloatingFooter().setVisible(false);
    grid.GroupMax(1);
    grid.FloatingFooter().setVisible(true);
    EXPECT_EQ(grid.FloatingFooter().ColumnCalc(1), acSUM);
}

TEST(StringGridNodes, ContractingEndsTheEditing)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.setOptions(grid.Options() | goEditing);
    grid.AddNode(1, 3);
    // The editor opens on row 2, one of the rows the contraction hides.
    grid.FocusCell(1, 2);
    grid.setFocus();
    grid.ShowEditor();
    ASSERT_TRUE(grid.EditorMode());
    grid.ContractNode(1);
    EXPECT_FALSE(grid.EditorMode());
}

} // namespace

namespace {

// Rows A, A, B in column 2 under one fixed row; numbers in column 1.
void fillGroups(TExStringGrid &grid)
{
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setFixedRows(1);
    grid.setCells(2, 0, QStringLiteral("Kind"));
    // Rows 1..3 hold B, A, A, so the A group must come first after grouping; column 3 gets x1..x3
    // to follow each row through the move.
    const char *kinds[] = {"B", "A", "A"};
    for (int r = 1; r <= 3; ++r) {
        grid.setCells(1, r, QString::number(r));
        grid.setCells(2, r, QString::fromUtf8(kinds[r - 1]));
        grid.setCells(3, r, QStringLiteral("x%1").arg(r));
    }
    // A width other than the default is given to the grouped column so that UnGroup can be checked
    // to restore it.
    grid.setColWidths(2, 77);
}

TEST(StringGridGroups, GroupMakesANodePerValueAndUnGroupPutsItBack)
{
    TExStringGrid grid;
    fillGroups(grid);
    // Group takes column 2 out and heads each value with a node row: header, A node, its 2 rows, B
    // node, its 1 row, 6 in all, each node's span counting itself.
    grid.Group(2);
    EXPECT_EQ(grid.GroupColumn(), 2);
    EXPECT_EQ(grid.ColCount(), 3);
    ASSERT_EQ(grid.RowCount(), 6); // header, A, a, a, B, b
    EXPECT_TRUE(grid.IsNode(1));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(grid.GetNodeSpan(1), 3);
    EXPECT_TRUE(grid.IsNode(4));
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("B"));
    EXPECT_EQ(grid.GetNodeSpan(4), 2);
    // With column 2 gone, column 3 has moved to index 2; x2 belongs to real row 2, the first A
    // row.
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("x2")); // the grouped column left
    // GroupCount writes each group's row count into column 2 of its node row: 2 for A, 1 for B.
    grid.GroupCount(2);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("2"));
    EXPECT_EQ(grid.Cells(2, 4), QStringLiteral("1"));

    // The node is contracted before UnGroup, so the ungrouping must also bring back rows a node
    // hides.
    grid.ContractNode(1);
    grid.UnGroup();
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.ColCount(), 4);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Kind"));
    EXPECT_EQ(grid.ColWidths(2), 77);
    // The rows come back in grouped order, A, A, B, so the row that held x1 ends last, in row 3.
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("A"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("A"));
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("B"));
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("x1"));
    EXPECT_FALSE(grid.IsNode(1));
    EXPECT_EQ(grid.NumNodes(), 0);
}

// Rows hidden by a filter or by hand keep their value of the grouped
// column through Group and UnGroup, and a group's node holds the rows
// hidden inside it: real row 2 is hidden before the grouping or while the
// grid is grouped.
TEST(StringGridGroups, RowsHiddenAroundAGroupingKeepTheirValueAndTheirGroup)
{
    struct Case {
        const char *name;
        std::vector<const char *> kinds; // column 2 of rows 1..4
        bool byFilter;
        bool beforeGroup;
        // For A, A, A, B the A group holds real rows 1..3 with row 2 hidden; for A, B, A, B it
        // holds rows 1 and 3 while hidden row 2 falls into B. Either way 2 rows show.
        int rowsOfFirstGroup; // shown rows
    };
    const Case cases[] = {
        {"by a filter, before", {"A", "A", "A", "B"}, true, true, 2},
        {"by hand, before", {"A", "A", "A", "B"}, false, true, 2},
        {"another value inside a run", {"A", "B", "A", "B"}, true, true, 2},
        {"by a filter, while grouped", {"A", "A", "A", "B"}, true, false, 2},
        {"by hand, while grouped", {"A", "A", "A", "B"}, false, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        grid.setColCount(4);
        grid.setRowCount(5);
        for (int r = 1; r <= 4; ++r) {
            grid.setCells(1, r, r == 2 ? QStringLiteral("drop") : QString::number(r));
            grid.setCells(2, r, QString::fromUtf8(c.kinds[r - 1]));
        }
        const auto hide = [&] {
            if (!c.byFilter) {
                // Real row 2 is shown at index 2 before grouping and at index 3 once the A node
                // row sits above it; a grouped grid has more than the 5 plain rows, which picks
                // the index to convert.
                grid.HideRow(grid.RealRowIndex(grid.RowCount() > 5 ? 3 : 2));
                return;
            }
            TFilterData f;
            f.Column = 1;
            f.Condition = QStringLiteral("!drop");
            f.Operation = foNONE;
            grid.Filter() = {f};
            grid.ApplyFilter();
        };
        if (c.beforeGroup)
            hide();
        grid.Group(2);
        if (!c.beforeGroup)
            hide();
        ASSERT_TRUE(grid.IsNode(1));
        grid.GroupCount(2);
        // GroupCount counts the group's shown rows only, so the hidden row leaves the A count at
        // 2.
        EXPECT_EQ(grid.Ints(2, 1), c.rowsOfFirstGroup);
        const int shown = grid.RowCount();
        grid.ContractNode(1);
        // Contracting the A node takes its 2 shown rows off; the hidden row was not counted in
        // RowCount to begin with.
        EXPECT_EQ(grid.RowCount(), shown - c.rowsOfFirstGroup) << "the group's rows go with its node";
        grid.UnGroup();
        if (c.byFilter)
            grid.RemoveLastFilter();
        else
            grid.UnHideRowsAll();
        // With the grouping undone and the hidden row shown again, the header and all 4 data rows
        // are back, row 2 still holding its own "drop".
        ASSERT_EQ(grid.RowCount(), 5);
        EXPECT_EQ(stringgridtest::column(grid, 2),
                  stringgridtest::texts({c.kinds[0], c.kinds[1], c.kinds[2], c.kinds[3]}));
        EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("drop"));
    }
}

TEST(StringGridGroups, ColumnZeroIsRefused)
{
    TExStringGrid grid;
    fillGroups(grid);
    grid.setFixedCols(0);
    // With no fixed columns, column 0 is refused: no group column is set and the grid keeps its
    // size.
    grid.Group(0);
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 4);
}

} // namespace

namespace {

// The node's box follows its own rows, a hidden one included, and never
// the rows shown below the node.
TEST(StringGridNodes, AutoCheckGroupReadsTheNodesRowsWithRowsHiddenInside)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 4); // rows 2..4 under it
    grid.AddCheckBox(1, 1, cbUnchecked);
    for (int r = 2; r <= 5; ++r)
        grid.AddCheckBox(1, r, r == 3, false);
    grid.Grouping().AutoCheckGroup = true;
    grid.HideRow(3); // checked, hidden inside the expanded node
    grid.ToggleCheckBox(1, 2);
    // Row 3 being hidden, shown row 3 is real row 4; after the two toggles real rows 2, 3 and 4
    // are all checked, so the node reads checked though row 5 is not.
    grid.ToggleCheckBox(1, 3); // shows real row 4
    TCheckBoxState node = cbUnchecked;
    grid.GetCheckBoxState(1, 1, node);
    EXPECT_EQ(node, cbChecked) << "row 5 lies outside the node";
}

TEST(StringGridNodes, AutoCheckGroupChecksTheRowsAndGraysTheNode)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 4); // rows 2..4 under it
    grid.AddCheckBox(1, 1, cbUnchecked);
    for (int r = 2; r <= 4; ++r)
        grid.AddCheckBox(1, r, false, false);
    grid.Grouping().AutoCheckGroup = true;
    TCheckBoxState node = cbUnchecked;
    bool row = false;

    grid.ToggleCheckBox(1, 2);
    grid.GetCheckBoxState(1, 1, node);
    // One of the node's three rows checked gives a grayed node; all three give checked.
    EXPECT_EQ(node, cbGrayed);
    grid.ToggleCheckBox(1, 3);
    grid.ToggleCheckBox(1, 4);
    grid.GetCheckBoxState(1, 1, node);
    EXPECT_EQ(node, cbChecked);

    grid.ToggleCheckBox(1, 1); // the node's own box: unchecked, and its rows
    grid.GetCheckBoxState(1, 1, node);
    EXPECT_EQ(node, cbUnchecked);
    grid.GetCheckBoxState(1, 3, row);
    EXPECT_FALSE(row);
    grid.setFixedRows(1);
    grid.ContractNode(1);
    grid.ToggleCheckBox(1, 1); // contracted: its hidden rows still follow
    grid.GetCheckBoxState(1, 4, row);
    EXPECT_TRUE(row);
    // Grayed clicks to checked on a node.
    grid.ExpandNode(1);
    grid.ToggleCheckBox(1, 2);
    grid.GetCheckBoxState(1, 1, node);
    EXPECT_EQ(node, cbGrayed);
    // Clicking a grayed node box sets it to checked, not unchecked.
    grid.ToggleCheckBox(1, 1);
    grid.GetCheckBoxState(1, 1, node);
    EXPECT_EQ(node, cbChecked);
}

} // namespace

namespace {

// Node A over real rows 1..3 and node B over rows 4..5, with real row 2
// (inside A) hidden by hand or by a filter, before the nodes are made or
// after.
struct HiddenInside {
    const char *name;
    // True hides the row through a filter on column 1, false through HideRow.
    bool byFilter;
    // Whether the hiding comes before the two AddNode calls or after them.
    bool beforeNodes;
};

// Through a filter, real row 2 is hidden by writing "drop" into it and filtering that text out of
// column 1.
void hideRowTwo(TExStringGrid &grid, const HiddenInside &h)
{
    if (!h.byFilter) {
        grid.HideRow(2);
        return;
    }
    grid.setCells(1, 2, QStringLiteral("drop"));
    TFilterData f;
    f.Column = 1;
    f.Condition = QStringLiteral("!drop");
    f.Operation = foNONE;
    grid.Filter() = {f};
    grid.ApplyFilter();
}

int levelOfReal(TExStringGrid &grid, int real)
{
    // The level is read from the cell properties of column 0 of the real row, so hidden rows count
    // too; a row with no such object is level 0.
    const TCellProperties *p = grid.GetObjectOfRealRow(0, real);
    return p ? p->FNodeLevel : 0;
}

TEST(StringGridNodes, EveryNodeOperationCountsTheRowsHiddenInsideANode)
{
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &)> act;
        // A's rows 1..3 and B's rows 4..5 start at level 1 and row 6 at 0; where node A is gone,
        // GetNodeSpan(1) is expected to give -1.
        std::vector<int> levels; // of real rows 1..6 afterwards
        int nodes;
        int spanOfA;
    };
    const Case cases[] = {
        {"AddNode", [](TExStringGrid &) {}, {1, 1, 1, 1, 1, 0}, 2, 3},
        {"RemoveNode", [](TExStringGrid &g) { g.RemoveNode(1); }, {0, 0, 0, 1, 1, 0}, 1, -1},
        {"RemoveNode, contracted",
         [](TExStringGrid &g) {
             g.ContractNode(1);
             g.RemoveNode(1);
         },
         {0, 0, 0, 1, 1, 0},
         1,
         -1},
        {"RemoveAllNodes", [](TExStringGrid &g) { g.RemoveAllNodes(); }, {0, 0, 0, 0, 0, 0}, 0, -1},
        {"ContractNode, ExpandNode",
         [](TExStringGrid &g) {
             g.ContractNode(1);
             EXPECT_EQ(g.RealRowIndex(2), 4) << "the node hides real row 3 only";
             g.ExpandNode(1);
         },
         {1, 1, 1, 1, 1, 0},
         2,
         3},
        {"ContractAll, ExpandAll",
         [](TExStringGrid &g) {
             g.ContractAll();
             // After ContractAll the shown rows are 0, node A at 1 and node B (real 4) at 2; with
             // real row 5 under B, shown row 3 is real row 6.
             EXPECT_EQ(g.RealRowIndex(3), 6);
             g.ExpandAll();
         },
         {1, 1, 1, 1, 1, 0},
         2,
         3},
        {"RemoveChildRow", [](TExStringGrid &g) { g.RemoveChildRow(3); }, {1, 1, 1, 1, 0, 0}, 2, 2},
        {"InsertChildRow", [](TExStringGrid &g) { g.InsertChildRow(3, 1); }, {1, 1, 1, 1, 1, 1}, 2, 4},
    };
    const HiddenInside hidings[] = {
        {"by hand, after the nodes", false, false},
        {"by a filter, after the nodes", true, false},
        {"by hand, before the nodes", false, true},
        {"by a filter, before the nodes", true, true},
    };
    // Every hiding is paired with every case, each on a fresh grid: 4 times 8 runs.
    for (const HiddenInside &h : hidings)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", a row hidden " + h.name);
            TExStringGrid grid;
            fillLabels(grid);
            if (h.beforeNodes)
                hideRowTwo(grid, h);
            grid.AddNode(1, 3);
            grid.AddNode(4, 2);
            if (!h.beforeNodes)
                hideRowTwo(grid, h);
            // Before the action both nodes must be whole despite the hidden row: real row 3
            // belongs to A and real row 5 to B.
            ASSERT_EQ(grid.GetParentRow(grid.DisplRowIndex(3)), 1);
            ASSERT_EQ(grid.GetParentRow(grid.DisplRowIndex(5)), grid.DisplRowIndex(4));
            c.act(grid);
            std::vector<int> levels;
            for (int real = 1; real <= 6; ++real)
                levels.push_back(levelOfReal(grid, real));
            EXPECT_EQ(levels, c.levels);
            EXPECT_EQ(grid.NumNodes(), c.nodes);
            EXPECT_EQ(grid.GetNodeSpan(1), c.spanOfA);
            EXPECT_TRUE(grid.IsHiddenRow(2)) << "the row stays hidden";
            // Only row 2 remains hidden, so every node ends expanded.
            EXPECT_EQ(grid.RowCount(), grid.TotalRowCount() - 1);
        }
}

} // namespace
