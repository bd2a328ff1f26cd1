// Grouping's summary and header rows, merges, sub-groups and the row count
// a header shows.
#include "GridFixture.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/base/SearchFooter.h"
#include "controls/grid/view/panels/SearchPanel.h"

#include "controls/grid/model/GridGrouping.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::column;
using stringgridtest::texts;

namespace {

// Column 2 holds the group values under one fixed row, column 1 numbers,
// column 3 labels "x1"..., column 4 p and q by turns, column 5 empty.
void fill(TExStringGrid &grid, std::initializer_list<const char *> kinds)
{
    // Six columns leave column 5 empty and make index 5 the last column. Each kind gets one row
    // below the fixed row.
    grid.setColCount(6);
    grid.setRowCount(static_cast<int>(kinds.size()) + 1);
    grid.setFixedRows(1);
    grid.setCells(2, 0, QStringLiteral("Kind"));
    int r = 1;
    for (const char *k : kinds) {
        grid.setCells(1, r, QString::number(r));
        grid.setCells(2, r, QString::fromUtf8(k));
        grid.setCells(3, r, QStringLiteral("x%1").arg(r));
        grid.setCells(4, r, r % 2 ? QStringLiteral("p") : QStringLiteral("q"));
        ++r;
    }
    grid.setColWidths(2, 77);
}

// One letter per row: H header, S summary, d data.
std::string shape(TExStringGrid &grid)
{
    std::string out;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        out += grid.IsNode(r) ? 'H' : grid.IsSummary(r) ? 'S' : 'd';
    return out;
}

TEST(StringGridGroupRows, SummaryRowsFollowEveryGroupAndTakeTheCalculations)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Grouping().Summary = true;
    grid.Grouping().SummaryColor = 0x00FFFF;
    grid.Group(2);
    // With Summary on, group A (rows 1 and 2) and group B (row 3) each get a header and a closing
    // summary row.
    EXPECT_EQ(shape(grid), "HddSHdS");
    EXPECT_EQ(grid.GetNodeSpan(1), 3) << "a span holds the header and its rows, not the summary";
    EXPECT_EQ(grid.Colors(2, 4), 0x00FFFFu);
    grid.GroupSum(1);
    // Row 4 is A's summary, whose data rows held 1 and 2. Row 7 is B's summary, over the single
    // row holding 3.
    EXPECT_EQ(grid.Floats(1, 4), 3.0); // 1 + 2
    EXPECT_EQ(grid.Floats(1, 7), 3.0);
    grid.GroupCount(3);
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("2"));
    // The standard deviation of rows 2 and 3, A's two data rows, is the value GroupStdDev must put
    // into A's summary row 4.
    const double spread = grid.ColumnStdDev(1, 2, 3);
    EXPECT_GT(spread, 0.0);
    grid.GroupStdDev(1);
    EXPECT_NEAR(grid.Floats(1, 4), spread, 1e-6);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("A")) << "the header keeps its value";

    grid.UnGroup();
    // UnGroup drops the header and summary rows and puts column 2 back with its values in their
    // rows.
    EXPECT_EQ(shape(grid), "ddd");
    EXPECT_EQ(column(grid, 2), texts({"A", "A", "B"}));
    EXPECT_EQ(column(grid, 3), texts({"x1", "x2", "x3"}));
    EXPECT_EQ(grid.Colors(2, 3), platform::clNone) << "no summary colour is left on a data row";
    EXPECT_EQ(grid.NumNodes(), 0);
}

TEST(StringGridGroupRows, SummarySetAfterGroupingLeavesTheCalculationsInTheHeaders)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HddHd");
    grid.Grouping().Summary = true;
    grid.GroupCount(4);
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("2"));
    // No summary rows existed when grouping, so switching Summary on afterwards still sends the
    // counts to the header rows: A's row 1 gets 2 and B's row 4 gets 1.
    EXPECT_EQ(grid.Cells(4, 4), QStringLiteral("1")) << "the next header takes its own group's count only";
}

TEST(StringGridGroupRows, ColumnFunctionsLeaveTheHeaderAndSummaryRowsOut)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Grouping().Summary = true;
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HddSHdS");
    grid.GroupSum(1);
    ASSERT_EQ(grid.Floats(1, 4), 3.0);
    grid.setCells(1, 1, QStringLiteral("100")); // a header that holds a number
    // The layout is H d d S H d S. The header's 100 and the summaries' 3 and 3 are left out, so
    // only 1 + 2 + 3 = 6 is summed.
    EXPECT_EQ(grid.ColumnSum(1, -1, -1), 6.0) << "only the data rows 1, 2 and 3";
    grid.setCells(1, 7, QStringLiteral("50"));
    grid.setCells(1, 4, QStringLiteral("-7"));
    // Between rows 2 and 7, the -7 on row 4 and the 50 on row 7 sit on summary rows and are
    // skipped, leaving the data values 1, 2 and 3.
    EXPECT_EQ(grid.ColumnMax(1, 2, 7), 3.0);
    EXPECT_EQ(grid.ColumnMin(1, 2, 7), 1.0);
}

TEST(StringGridGroupRows, SummaryRowsLeaveEvenWhenSummaryWasSwitchedOff)
{
    TExStringGrid grid;
    fill(grid, {"A", "B"});
    grid.Grouping().Summary = true;
    grid.Group(2);
    grid.Grouping().Summary = false;
    grid.UnGroup();
    // The summary rows are still removed even though the flag was turned off before UnGroup.
    EXPECT_EQ(column(grid, 2), texts({"A", "B"}));
}

TEST(StringGridGroupRows, MergedHeadersAndSummariesSpanTheRowAndSplitOnUnGroup)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Grouping().MergeHeader = true;
    grid.Grouping().MergeSummary = true;
    grid.Grouping().Summary = true;
    grid.Grouping().HeaderColor = 0x0000FF;
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HddSHdS");
    EXPECT_TRUE(grid.IsMergedCell(3, 1));
    EXPECT_EQ(grid.CellSpan(1, 1).X, grid.ColCount() - 2);
    EXPECT_TRUE(grid.IsMergedCell(2, 4));
    // Only header and summary rows are merged, never data rows.
    EXPECT_FALSE(grid.IsMergedCell(2, 2));
    EXPECT_EQ(grid.Colors(1, 1), 0x0000FFu);
    grid.UnGroup();
    // After UnGroup, no cell right of column 0 is left merged.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            EXPECT_FALSE(grid.IsMergedCell(c, r)) << c << "," << r;
    EXPECT_EQ(column(grid, 2), texts({"A", "A", "B"}));
}

TEST(StringGridGroupRows, HeaderColoursWithoutMerge)
{
    TExStringGrid grid;
    fill(grid, {"A", "B"});
    grid.Grouping().HeaderColor = 0x112233;
    grid.Grouping().HeaderTextColor = 0x445566;
    grid.Group(2);
    EXPECT_EQ(grid.Colors(1, 1), 0x112233u);
    // With no merge, the header colour fills header row 1 and the header text colour reaches B's
    // header at (3, 3). Data row 2 keeps no colour.
    EXPECT_EQ(grid.FontColors(3, 3), 0x445566u);
    EXPECT_EQ(grid.Colors(1, 2), platform::clNone);
    grid.UnGroup();
    // UnGroup clears the header colour as well.
    EXPECT_EQ(grid.Colors(1, 1), platform::clNone);
}

TEST(StringGridGroupRows, SubGroupNestsInsideEveryGroupAndSubUnGroupRestores)
{
    TExStringGrid grid;
    // By column 2, then column 4 (p, q alternating by row).
    fill(grid, {"A", "A", "A", "B"});
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HdddHd");
    // After the grouped column went, p/q stand in column 3.
    EXPECT_EQ(column(grid, 3), texts({"", "p", "q", "p", "", "q"}));
    // With auto sort off, SubGroup keeps the row order and opens a new sub-group at each change of
    // value, so A's p, q, p become three sub-groups.
    grid.changeSortSettings([](TSortSettings &s) { s.AutoSortForGrouping = false; });
    grid.SubGroup(3);
    // A: (p: 1), (q: 2), (p: 3); B: (q: 4).
    EXPECT_EQ(shape(grid), "HHdHdHdHHd");
    // Row 1 spans itself, three sub-headers and their three rows, 7 in all. B's header at row 8
    // spans itself, one sub-header and one row, 3 in all.
    EXPECT_EQ(grid.GetNodeSpan(1), 7) << "the group holds its sub-groups";
    EXPECT_EQ(grid.GetSubNodeCount(1), 3);
    EXPECT_EQ(grid.GetNodeSpan(2), 2);
    EXPECT_EQ(grid.GetNodeLevel(2), 2);
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("p"));
    // Sub-header row 2 shows p in column 4, and data row 3 no longer holds it in column 3.
    EXPECT_EQ(grid.Cells(3, 3), QString()) << "the value moved into the sub-header";
    EXPECT_EQ(grid.GetParentRow(3), 2);
    EXPECT_EQ(grid.GetParentRow(2), 1);
    EXPECT_EQ(grid.GetParentRow(9), 8);
    EXPECT_EQ(grid.GetNodeSpan(8), 3);

    // Contracting the outer node takes the sub-groups along.
    grid.ContractNode(1);
    // Only B's header, sub-header and data row stay visible beside A's header.
    EXPECT_EQ(shape(grid), "HHHd");
    grid.ExpandNode(1);
    EXPECT_EQ(shape(grid), "HHdHdHdHHd");

    grid.SubUnGroup(3);
    EXPECT_EQ(shape(grid), "HdddHd");
    // SubUnGroup reverses SubGroup: p/q return to column 3, and A spans its header and three rows
    // again.
    EXPECT_EQ(column(grid, 3), texts({"", "p", "q", "p", "", "q"}));
    EXPECT_EQ(grid.GetNodeSpan(1), 4);
    EXPECT_EQ(grid.GetSubNodeCount(1), 0);
    grid.UnGroup();
    EXPECT_EQ(column(grid, 2), texts({"A", "A", "A", "B"}));
    EXPECT_EQ(column(grid, 4), texts({"p", "q", "p", "q"}));
    EXPECT_EQ(grid.NumNodes(), 0);
}

TEST(StringGridGroupRows, SubGroupByTheLastColumnIsRefused)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HddHd");
    const int last = grid.ColCount() - 1;
    grid.setCells(last, 2, QStringLiteral("v"));
    grid.SubGroup(last); // its header text would go right of the last column
    // Nothing changes: still two nodes, and the cell keeps "v".
    EXPECT_EQ(shape(grid), "HddHd");
    EXPECT_EQ(grid.NumNodes(), 2);
    EXPECT_EQ(grid.Cells(last, 2), QStringLiteral("v"));
}

TEST(StringGridGroupRows, SubGroupOnAPlainGridTakesTheFirstRowAndSubUnGroupItsSummary)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.SubGroup(2);
    EXPECT_EQ(shape(grid).substr(0, 1), "H") << "the first data row lies inside a sub-group";
    EXPECT_EQ(grid.NumNodes(), 2);
    EXPECT_EQ(grid.GroupColumn(), -1) << "no column left the grid for UnGroup to bring back";

    TExStringGrid grouped;
    fill(grouped, {"A", "A", "B"});
    grouped.Group(2);
    grouped.Grouping().Summary = true;
    const std::string before = shape(grouped);
    grouped.SubGroup(3);
    grouped.SubUnGroup(3);
    // Summary was switched on after grouping, so SubGroup adds summary rows, and SubUnGroup
    // removes them again to give the same shape back.
    EXPECT_EQ(shape(grouped), before) << "the summary row SubGroup added goes again";
}

TEST(StringGridGroupRows, UnGroupTakesSubGroupsAlong)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Group(2);
    grid.SubGroup(3);
    grid.UnGroup();
    EXPECT_EQ(shape(grid), "ddd");
    EXPECT_EQ(column(grid, 2), texts({"A", "A", "B"}));
    // A single UnGroup also undoes the sub-groups and restores both column 2 and column 4.
    EXPECT_EQ(column(grid, 4), texts({"p", "q", "p"}));
    EXPECT_EQ(grid.NumNodes(), 0);
}

TEST(StringGridGroupRows, ASubGroupsNodeHoldsTheRowsHiddenInsideItsRun)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "A", "A"});
    for (int r = 1; r <= 4; ++r)
        grid.setCells(4, r, r < 4 ? QStringLiteral("p") : QStringLiteral("q"));
    grid.HideRow(2);
    grid.Group(2);
    grid.SubGroup(3);
    // Rows 1 to 3 hold p and row 4 holds q. Row 2 was hidden before grouping, so the p sub-group
    // shows two data rows while it holds three.
    ASSERT_EQ(shape(grid), "HHddHd"); // A: (p: 1, [2], 3), (q: 4)
    const int shown = grid.RowCount();
    // ContractNode takes a real row, so display row 2, the p sub-header, is converted first. Its
    // two shown rows go, and the already hidden row stays hidden.
    grid.ContractNode(grid.RealRowIndex(2));
    EXPECT_EQ(grid.RowCount(), shown - 2) << "the sub-group's last row goes with it";
    grid.ExpandAll();
    grid.SubUnGroup(3);
    grid.UnGroup();
    grid.UnHideRowsAll();
    // Undoing everything in reverse (expand, sub-ungroup, ungroup, unhide) gives the original
    // column back.
    EXPECT_EQ(column(grid, 4), texts({"p", "p", "p", "q"}));
}

TEST(StringGridGroupRows, AHeaderShowsItsRowCount)
{
    struct Case {
        const char *format;
        const char *shown;
    };
    // An empty format shows " (5)". A single %d takes the count, and %s or two %d fall back to "
    // (5)". Text with no %d is added as it stands, and %% shows a single %.
    const Case cases[] = {
        {"", "A (5)"},          {" [%d]", "A [5]"}, {" - %d rows", "A - 5 rows"},
        {" %s", "A (5)"},       // not a number format
        {" %d of %d", "A (5)"}, // two numbers
        {" rows", "A rows"},    // takes no number at all
        {" 100%%", "A 100%"},
    };
    for (const Case &c : cases) {
        TExStringGrid grid;
        fill(grid, {"A", "A", "A", "A", "A", "B"});
        grid.Group(2);
        grid.Grouping().ShowGroupCount = true;
        grid.Grouping().GroupCountFormat = QString::fromUtf8(c.format);
        EXPECT_EQ(grid.Cells(1, 1), QString::fromUtf8(c.shown)) << c.format;
        // Only the displayed text carries the count; GetGridCell still returns the stored value.
        EXPECT_EQ(grid.GetGridCell(1, 1), QStringLiteral("A")) << "the stored value stays";
        EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1")) << "data rows show no count";
    }
}

TEST(StringGridGroupRows, SubGroupRowsAreNotCountedAsGroupRows)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "A"});
    grid.Group(2);
    grid.SubGroup(3);
    grid.Grouping().ShowGroupCount = true;
    // The count 3 is A's three data rows; the sub-group header rows are not counted.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("A (3)"));
}

TEST(StringGridGroupRows, ChildRowsGrowEveryEnclosingNode)
{
    TExStringGrid grid; // 10 rows, 1 fixed
    stringgridtest::fillLabels(grid);
    grid.AddNode(1, 6); // rows 1..6
    grid.AddNode(2, 3); // rows 2..4
    // A row inserted at 3 lies inside both nodes: the spans grow from 6 to 7 and from 3 to 4, and
    // the old row 3 moves down to 4.
    grid.InsertChildRow(3, 0);
    EXPECT_EQ(grid.GetNodeSpan(1), 7);
    EXPECT_EQ(grid.GetNodeSpan(2), 4);
    EXPECT_EQ(grid.GetSubNodeCount(2), 1);
    EXPECT_EQ(grid.GetNodeLevel(2), 2);
    EXPECT_EQ(grid.Cells(1, 4), stringgridtest::label(1, 3)) << "the row that was there moved down";
    // On a node row, InsertAt 0 puts the node's contents below it.
    grid.InsertChildRow(2, 0);
    EXPECT_TRUE(grid.IsNode(2));
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(1, 3), stringgridtest::label(1, 2));
    EXPECT_EQ(grid.GetNodeSpan(1), 8);
    EXPECT_EQ(grid.GetNodeSpan(2), 5) << "the new row lies inside the nested node too";

    // Removing row 4 shrinks both enclosing spans by one.
    grid.RemoveChildRow(4);
    EXPECT_EQ(grid.GetNodeSpan(1), 7);
    EXPECT_EQ(grid.GetNodeSpan(2), 4);
    EXPECT_EQ(grid.GetNodeSpanType(3), 2);
    EXPECT_EQ(grid.GetNodeSpanType(2), 0);

    // A node row taken out takes its node along: the count stays true.
    grid.RemoveChildRow(2);
    EXPECT_EQ(grid.NumNodes(), 1);
    EXPECT_EQ(grid.GetNodeSpan(1), 6);
    EXPECT_FALSE(grid.IsNode(2));
}

// A child row asked for by its real row while a contracted node hides it
// is the row taken out: its nodes open; a row hidden by hand stays.
TEST(StringGridGroupRows, AChildRowHiddenUnderAContractedNodeIsTheRowTakenOut)
{
    // One pass hides row 5 with HideRow. The other contracts node 3, which hides rows 4 and 5
    // inside its span.
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand);
        TExStringGrid grid; // 10 rows, 1 fixed
        stringgridtest::fillLabels(grid);
        grid.AddNode(1, 6); // rows 1..6
        grid.AddNode(3, 3); // rows 3..5
        if (byHand)
            grid.HideRow(5);
        else
            grid.ContractNode(3);
        grid.RemoveChildRow(5);
        // Under the contracted node, real row 5 is taken out: 9 rows remain, both spans shrink by
        // one, and row 6's text moves up to 5. A row hidden by hand is kept, so nothing changes.
        EXPECT_EQ(grid.TotalRowCount(), byHand ? 10 : 9);
        EXPECT_EQ(grid.AllCells(1, 5), stringgridtest::label(1, byHand ? 5 : 6)) << "the row after it stays";
        EXPECT_EQ(grid.GetNodeSpan(1), byHand ? 6 : 5);
        EXPECT_EQ(grid.GetNodeSpan(3), byHand ? 3 : 2);
    }
}

} // namespace

TEST(StringGridGroupRows, CustomGroupCalculationFillsEveryNodeRow)
{
    TExStringGrid grid;
    fill(grid, {"A", "A", "B"});
    grid.Group(2);
    std::vector<std::pair<int, int>> ranges;
    // The handler adds to Res, so each node gets its row count plus a half: A's rows 2 to 3 give
    // 2.5, and B's row 5 gives 1.5.
    grid.OnGroupCalc = [&](TExStringGrid *, int ACol, int FromRow, int ToRow, double &Res) {
        EXPECT_EQ(ACol, 1);
        ranges.emplace_back(FromRow, ToRow);
        Res += ToRow - FromRow + 1 + 0.5;
    };
    grid.GroupCustomCalc(1);
    // Shape HddHd: each node takes the count of its rows plus a half.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{2, 3}, {5, 5}}));
    EXPECT_EQ(grid.Floats(1, 1), 2.5);
    EXPECT_EQ(grid.Floats(1, 4), 1.5);
    // ColumnCustomCalc uses a different event, so with none set it gives 0.
    EXPECT_EQ(grid.ColumnCustomCalc(1, 2, 3), 0.0) << "the column event is another one";
}

namespace {

TEST(StringGridGroupRows, HeaderAndSummaryRowsAskForTheirLinesPastTheNodeColumn)
{
    TExStringGrid grid;
    fill(grid, {"A", "B"});
    grid.Grouping().Summary = true;
    grid.Grouping().HeaderUnderline = true;
    grid.Grouping().HeaderLineColor = platform::clRed;
    grid.Grouping().HeaderLineWidth = 3;
    grid.Grouping().SummaryLine = true;
    grid.Grouping().SummaryLineColor = platform::clBlue;
    grid.Grouping().SummaryLineWidth = 4;
    grid.Group(2);
    ASSERT_EQ(shape(grid), "HdSHdS");
    struct Case {
        int col, row;
        TCellBorders borders;
        platform::TColor color;
        int width;
    };
    const Case cases[] = {
        {1, 1, TCellBorders().set(cbBottom), platform::clRed, 3},
        {1, 3, TCellBorders().set(cbTop), platform::clBlue, 4},
        {1, 2, TCellBorders(), platform::clBlack, 1},
        {0, 1, TCellBorders(), platform::clBlack, 1},
    };
    for (const Case &c : cases) {
        platform::TPen pen;
        TCellBorders borders;
        grid.DoGetCellBorder(c.col, c.row, pen, borders);
        EXPECT_EQ(borders, c.borders) << c.col << "," << c.row;
        EXPECT_EQ(pen.Color(), c.color) << c.col << "," << c.row;
        EXPECT_EQ(pen.Width(), c.width) << c.col << "," << c.row;
    }
}

} // namespace

namespace {

// Grouping leaves the column order as it was: the position lookups count
// the columns by the numbers they had before, stepping over the grouped one.
TEST(StringGridGroupRows, ColumnPositionsStepOverTheGroupedColumn)
{
    TExStringGrid grid;
    fill(grid, {"A", "B"});
    // SetColumnOrder is called before grouping, so the position lookups have the order from before
    // column 2 left the grid.
    grid.SetColumnOrder();
    grid.Group(2);
    EXPECT_EQ(grid.ColumnPosition(1), 1);
    EXPECT_EQ(grid.ColumnPosition(3), 2) << "column 3 stands where column 2 stood";
    EXPECT_EQ(grid.ColumnPosition(5), 4);
    EXPECT_EQ(grid.ColumnAtPosition(1), 1);
    EXPECT_EQ(grid.ColumnAtPosition(2), 3);
    EXPECT_EQ(grid.ColumnAtPosition(4), 5);
    grid.UnGroup();
    for (int c = 0; c < grid.ColCount(); ++c) {
        EXPECT_EQ(grid.ColumnPosition(c), c);
        EXPECT_EQ(grid.ColumnAtPosition(c), c);
    }
}

} // namespace

namespace {

TEST(StringGridGroupRows, GroupingLaysTheSearchPanelOutBesideTheBarItBrings)
{
    stringgridtest::GridOnForm f;
    TExStringGrid &grid = f.grid;
    grid.setColCount(3);
    grid.setRowCount(6);
    grid.resize(300, 200);
    f.form.show();
    for (int r = 1; r <= 5; ++r)
        grid.setCells(2, r, QString(QChar(u'A' + r)));
    grid.SearchFooter().setVisible(true);
    ASSERT_EQ(grid.SearchPanel()->width(), grid.ClientWidth());
    grid.Group(2); // ten data rows: more than the grid shows
    // Grouping adds more rows than fit in the grid, so a vertical scroll bar now takes part of the
    // width and the client area narrows.
    ASSERT_LT(grid.ClientWidth(), grid.width());
    // The search panel follows the narrower client width instead of keeping its old full width.
    EXPECT_EQ(grid.SearchPanel()->width(), grid.ClientWidth());
}

} // namespace
