/*
 * Tests the grid's text search and replace, the highlighting of hits inside cell text, the
 * floating footer's column calculations and the fill helpers. Most search tests share one grid
 * where each cell holds "x" followed by its column and row, with "ab" put into three cells. A hit
 * comes back as QPoint(column, row), and (-1, -1) means none was found. By default the search runs
 * column by column, and fnDirectionLeftRight makes it run row by row. The footer tests read
 * numbers written with "." and always take the footer from the grid's last row.
 */
#include "GridFixture.h"
#include "controls/base/FormatSettings.h"
#include "controls/grid/model/FloatingFooter.h"
#include "support/EnglishFormat.h"

#include "controls/base/CellText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/Error.h"
#include "support/FailureLogRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controls;

namespace {

// 4 columns (1 fixed), 5 rows (1 fixed); "ab" in three scattered cells.
struct FindGrid : testing::Test {
    TExStringGrid grid;
    void SetUp() override
    {
        grid.setColCount(4);
        grid.setRowCount(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setCells(c, r, QStringLiteral("x%1%2").arg(c).arg(r));
        grid.setCells(3, 1, QStringLiteral("ab1"));
        grid.setCells(1, 4, QStringLiteral("xAB"));
        grid.setCells(2, 2, QStringLiteral("cab"));
    }
};

} // namespace

TEST_F(FindGrid, FindNextVisitsEachHitOnceThenStartsOver)
{
    std::vector<QPoint> hits{grid.FindFirst(QStringLiteral("ab"), {})};
    for (int i = 0; i < 4; ++i)
        hits.push_back(grid.FindNext());
    // Column by column, column 1 gives (1,4), column 2 gives (2,2) and column 3 gives (3,1). After
    // the last hit, one call answers (-1,-1), and the call after that starts again from the first
    // hit.
    EXPECT_EQ(hits, (std::vector<QPoint>{{1, 4}, {2, 2}, {3, 1}, {-1, -1}, {1, 4}}));
    EXPECT_FALSE(grid.FindBusy());
}

// A start in a fixed row of column 2 goes on down column 2: the hit in
// column 1 lies before it.
TEST_F(FindGrid, FindFromAFixedCellStartsAtTheCellAfterIt)
{
    EXPECT_EQ(grid.Find(QPoint(2, 0), QStringLiteral("ab"), {}), QPoint(2, 2));
}

TEST_F(FindGrid, FindNextInsideTheCurrentRowOrColumnMovesOn)
{
    struct Case {
        const char *name;
        TFindParams params;
        std::vector<QPoint> hits;
    };
    // The current cell is (2,3). The row search still starts at column 1 of row 3 and ends after
    // column 3. The column search, with (2,2) cleared, finds rows 1 and 3, answers (-1,-1), then
    // starts over at (2,1). The hits (3,1) and (1,4) lie outside both and never appear.
    const Case cases[] = {
        {"current row, column by column", fnFindInCurrentRow, {{1, 3}, {2, 3}, {3, 3}, {-1, -1}}},
        {"current column, row by row", fnFindInCurrentCol | fnDirectionLeftRight, {{2, 1}, {2, 3}, {-1, -1}, {2, 1}}},
    };
    grid.setCells(1, 3, QStringLiteral("ab"));
    grid.setCells(3, 3, QStringLiteral("ab"));
    grid.setCells(2, 1, QStringLiteral("ab"));
    // This clears the "cab" hit so that column 2 holds "ab" only in rows 1 and 3.
    grid.setCells(2, 2, QStringLiteral("x"));
    grid.setCells(2, 3, QStringLiteral("ab"));
    grid.FocusCell(2, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QPoint> hits{grid.FindFirst(QStringLiteral("ab"), c.params)};
        for (int i = 0; i < 3; ++i)
            hits.push_back(grid.FindNext());
        EXPECT_EQ(hits, c.hits);
    }
}

TEST_F(FindGrid, AMergedAreaHidesItsCellsTextsWhateverTheMergeCount)
{
    grid.MergeCells(3, 1, 1, 2);
    grid.SplitCells(1, 1); // a cell of no area: one call fewer, the area stands
    // MergeCount reads zero after one merge and one split, yet (3,2) still lies under the area
    // that starts at (3,1). Its text x32 is not found, while the area's own cell (3,1) is.
    ASSERT_EQ(grid.MergeCount(), 0);
    EXPECT_EQ(grid.FindFirst(QStringLiteral("x32"), {}), QPoint(-1, -1));
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab1"), {}), QPoint(3, 1));
}

TEST_F(FindGrid, RowByRowOrder)
{
    // Row by row, row 1 gives (3,1), row 2 gives (2,2) and row 4 gives (1,4), which is the column
    // order turned around.
    std::vector<QPoint> hits{grid.FindFirst(QStringLiteral("ab"), fnDirectionLeftRight)};
    hits.push_back(grid.FindNext());
    hits.push_back(grid.FindNext());
    EXPECT_EQ(hits, (std::vector<QPoint>{{3, 1}, {2, 2}, {1, 4}}));
}

TEST_F(FindGrid, TwoQuotesFindTheFirstEmptyCellAndAnEmptyTextNothing)
{
    grid.setCells(2, 3, QString());
    // Two quote marks as the text ask for an empty cell, and (2,3) is the only cell emptied here.
    // The empty text on the next line matches no cell at all.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("\"\""), {}), QPoint(2, 3));
    EXPECT_EQ(grid.FindFirst(QString(), {}), QPoint(-1, -1));
}

TEST_F(FindGrid, ReplaceIgnoresCaseAndCountsChangedCells)
{
    EXPECT_EQ(grid.Replace(QStringLiteral("ab"), QStringLiteral("--"), fnMatchCase), 2);
    // fnMatchCase chose the cells; inside them case does not count.
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("--1"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("c--"));
    // The cell holding "xAB" differs from "ab" in case, so the case-matching search never took it
    // and its text stays unchanged.
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("xAB"));
}

// With hidden rows searched, a hit's row is a real row: the cell changed
// is that one, and its mark goes to the row where it is shown.
TEST_F(FindGrid, ReplaceOverHiddenRowsMarksTheRowsShown)
{
    grid.ShowModified().Enabled = true;
    grid.HideRow(2); // "cab": real row 2; real row 4 is shown as row 3
    EXPECT_EQ(grid.Replace(QStringLiteral("ab"), QStringLiteral("--"), fnIncludeHiddenRows), 3);
    EXPECT_EQ(grid.AllCells(2, 2), QStringLiteral("c--"));
    // Shown row 3 is real row 4. Without fnMatchCase, its upper-case "AB" was replaced as well.
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("x--"));
    std::vector<bool> marks;
    // RowCount now counts the four shown rows. Shown row 2 is real row 3, which had no hit, so its
    // mark stays false.
    for (int r = 0; r < grid.RowCount(); ++r)
        marks.push_back(grid.RowModified(r));
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true}));
}

TEST_F(FindGrid, ReplaceOfAnEmptyTextChangesNothing)
{
    // A condition would take every cell; an empty text is never replaced.
    EXPECT_EQ(grid.Replace(QString(), QStringLiteral("z"), fnMatchRegular), 0);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("ab1"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("x11"));
}

TEST_F(FindGrid, AutoGotoMakesTheHitCurrent)
{
    grid.FindFirst(QStringLiteral("cab"), fnAutoGoto);
    // fnAutoGoto moves the current cell to the hit (2,2) for "cab".
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(FindInNodes, HitInACollapsedNodeExpandsIt)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(8);
    grid.setCells(2, 4, QStringLiteral("needle"));
    grid.AddNode(2, 4); // rows 2..5
    grid.ContractNode(2);
    ASSERT_TRUE(grid.IsHiddenRow(4));
    const QPoint hit = grid.FindFirst(QStringLiteral("needle"), fnIncludeHiddenRows | fnAutoGoto);
    // The hit is given by its real row 4, even though that row was hidden when the search began.
    EXPECT_EQ(hit, QPoint(2, 4));
    EXPECT_FALSE(grid.IsHiddenRow(4));
    // Row() is a display index, so real row 4 is turned into its shown place before the
    // comparison.
    EXPECT_EQ(grid.Row(), grid.DisplRowIndex(4));
}

TEST(FindInNodes, HitInsideANestedCollapsedNodeOpensThatNode)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(10);
    grid.setCells(2, 5, QStringLiteral("needle"));
    grid.AddNode(2, 6);   // rows 2..7
    grid.AddNode(4, 3);   // rows 4..6, inside it
    grid.ContractNode(4); // the outer node stays expanded
    ASSERT_TRUE(grid.IsHiddenRow(5));
    const QPoint hit = grid.FindFirst(QStringLiteral("needle"), fnIncludeHiddenRows | fnAutoGoto);
    EXPECT_EQ(hit, QPoint(2, 5));
    EXPECT_FALSE(grid.IsHiddenRow(5));
    // The current row is read back through Cells, which uses shown rows. It holds "needle" only if
    // the inner node was opened and the outer one kept expanded.
    EXPECT_EQ(grid.Cells(2, grid.Row()), QStringLiteral("needle"));

    // Plain rows before the node count too.
    TExStringGrid later;
    later.setColCount(3);
    later.setRowCount(10);
    later.setCells(2, 7, QStringLiteral("needle"));
    later.AddNode(6, 3); // rows 6..8
    later.ContractNode(6);
    ASSERT_TRUE(later.IsHiddenRow(7));
    // Rows 0 to 5 come before this node, so the shown index of real row 7 must count them.
    EXPECT_EQ(later.FindFirst(QStringLiteral("needle"), fnIncludeHiddenRows | fnAutoGoto), QPoint(2, 7));
    EXPECT_FALSE(later.IsHiddenRow(7));
    EXPECT_EQ(later.Cells(2, later.Row()), QStringLiteral("needle"));
}

// --- highlighting --------------------------------------------------------------------------------

TEST(Highlight, ALessThanIsEscapedAndComesBack)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("a<b"));
    grid.HilightInCell(false, 1, 1, QStringLiteral("b"));
    // The "<" already in the text is written as an entity, so it cannot be read as part of the
    // <hi> tag put around the hit.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a&lt;<hi>b</hi>"));
    grid.UnHilightInCell(1, 1);
    // Unhighlighting removes the tag and turns the entity back into "<".
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a<b"));
}

TEST(Highlight, OnlyHitsChangeAndUnhighlightGivesBackEveryText)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(4);
    const QStringList texts{QStringLiteral("AT&amp;T"), QStringLiteral("<b>T &amp; x</b>"),   QStringLiteral("no hit"),
                            QStringLiteral("a < b"),    QStringLiteral("<i>also no hit</i>"), QStringLiteral("Tea")};
    int i = 0;
    // Row 1 holds the two texts with "T" and entities, row 2 holds "no hit" and "a < b", and row 3
    // holds the italic text and "Tea".
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 3; ++c)
            grid.setCells(c, r, texts[i++]);
    grid.HilightInGrid(false, true, QStringLiteral("T"));
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("<i>also no hit</i>"));
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("no hit"));
    EXPECT_TRUE(grid.Cells(1, 1).contains(QStringLiteral("<hi>")));
    // A second highlight, as the panel gives with AlwaysHighLight, and one
    // unhighlight still give back the texts.
    grid.UnHilightInGrid(false);
    grid.HilightInGrid(false, true, QStringLiteral("T"));
    grid.UnHilightInGrid(false);
    // Every cell must come back to its text, with entities and tags as they were, whether it held
    // a hit or not.
    i = 0;
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 3; ++c)
            EXPECT_EQ(grid.Cells(c, r), texts[i++]) << c << "," << r;
}

// --- the floating footer -------------------------------------------------------------------------

namespace {

struct FooterGrid : testing::Test {
    // The numbers below are written with ".".
    testsupport::EnglishLocale english;
    TExStringGrid grid;
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(5); // data rows 1..3, footer row 4
        grid.FloatingFooter().setVisible(true);
        for (int r = 1; r <= 3; ++r)
            grid.setCells(1, r, QString::number(r * 10));
    }
};

} // namespace

TEST_F(FooterGrid, TheLastRowIsTheFooter)
{
    // With the footer visible, the last row counts as one fixed footer row.
    EXPECT_EQ(grid.FixedFooters(), 1);
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    EXPECT_EQ(grid.Floats(1, 4), 60.0);
    grid.setCells(1, 2, QStringLiteral("25"));
    // CalcFooter(-1) recomputes the footer after the edit, giving 10 + 25 + 30 = 65.
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Floats(1, 4), 65.0);
    grid.FloatingFooter().setVisible(false);
    EXPECT_EQ(grid.FixedFooters(), 0);
}

// A sum written under a locale with a decimal comma shows the comma and
// reads back as the sum.
TEST_F(FooterGrid, TheSumIsWrittenWithTheLocalesSeparators)
{
    const TFormatSettings before = formatSettings();
    TFormatSettings comma = before;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // The separator change affects both the cell text that is parsed and the sum that is written:
    // 1.25 + 20 + 30 = 51.25.
    setFormatSettings(comma);
    grid.setCells(1, 1, QStringLiteral("1,25"));
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    const QString shown = grid.Cells(1, 4);
    const double read = grid.Floats(1, 4);
    // The old settings go back before any check, so the tests after this one read numbers with "."
    // again.
    setFormatSettings(before);
    EXPECT_EQ(shown, QStringLiteral("51,25"));
    EXPECT_EQ(read, 51.25);
}

TEST_F(FooterGrid, CountTakesHiddenRowsWhenAsked)
{
    // Column 2 holds no text, so the count is of data rows and not of filled cells.
    grid.FloatingFooter().setColumnCalc(2, acCOUNT);
    grid.HideRow(2);
    grid.CalcFooter(-1);
    // After the hide, RowCount is 4 and the footer is read at shown row 3, where three rows are
    // counted with the hidden one included.
    EXPECT_EQ(grid.Ints(2, grid.RowCount() - 1), 3);
    grid.FloatingFooter().CalculateHiddenRows = false;
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Ints(2, grid.RowCount() - 1), 2);
}

TEST_F(FooterGrid, AWordInANumberColumnReadsAsZero)
{
    grid.setCells(1, 1, QStringLiteral("n/a"));
    grid.setCells(1, 2, QStringLiteral("4"));
    grid.setCells(1, 3, QStringLiteral("2"));
    const testsupport::FailureLogRecorder log;
    grid.FloatingFooter().setColumnCalc(1, acMIN);
    // setColumnCalc computes at once. The word "n/a" counts as 0 and gives the minimum, while 4
    // gives the maximum, both written with two decimals and without a log line.
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("0.00"));
    grid.FloatingFooter().setColumnCalc(1, acMAX);
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("4.00"));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(FooterGrid, ATextThatIsNoNumberLeavesTheFooterEmptyAndALogLine)
{
    for (TColumnCalcType type : {acMIN, acMAX, acSTDDEV}) {
        // Unlike a word, "1.2.3" is a malformed number. Only its column's footer stays empty,
        // while column 2 still writes its sum of empty cells, "0.00".
        grid.setCells(1, 1, QStringLiteral("1.2.3"));
        const testsupport::FailureLogRecorder log;
        grid.FloatingFooter().setColumnCalc(1, type);
        grid.FloatingFooter().setColumnCalc(2, acSUM);
        EXPECT_NO_THROW(grid.CalcFooter(-1));
        EXPECT_EQ(grid.Cells(1, 4), QString()) << type;
        EXPECT_EQ(grid.Cells(2, 4), QStringLiteral("0.00")) << "the other columns go on";
        ASSERT_FALSE(log.lines().isEmpty()) << type;
        EXPECT_TRUE(log.lines().back().startsWith(QStringLiteral("a footer's calculation: "))) << type;
        // Computing that column again on its own does not raise either.
        EXPECT_NO_THROW(grid.CalcFooterColumn(1)) << type;
    }
}

namespace {

// Counts the footer calculations a descendant is asked for.
struct CountingFooterGrid : TExStringGrid {
    std::vector<int> asked;
    void CalcFooterColumn(int ACol) override
    {
        // The column is recorded before the base calculation runs, so each request is counted even
        // if the footer has nothing to do.
        asked.push_back(ACol);
        TExStringGrid::CalcFooterColumn(ACol);
    }
};

} // namespace

TEST(FooterCalculation, CalcFooterHandsItsColumnToTheCalculationOnce)
{
    CountingFooterGrid grid;
    grid.setRowCount(4);
    grid.setCells(1, 1, QStringLiteral("2"));
    grid.setCells(1, 2, QStringLiteral("3"));
    grid.FloatingFooter().setVisible(true);
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    for (const int col : {-1, 1, 2}) {
        grid.asked.clear();
        grid.CalcFooter(col);
        // Whatever column is given, including -1 and column 2 with no calculation, the descendant
        // is asked exactly once, with that same value.
        EXPECT_EQ(grid.asked, std::vector<int>{col});
    }
    // With four rows the footer is row 3, and its sum over rows 1 and 2 is 2 + 3 = 5.
    EXPECT_EQ(grid.Floats(1, 3), 5.0);
    // The calculation itself decides that a hidden footer has nothing to do.
    grid.FloatingFooter().setVisible(false);
    grid.asked.clear();
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.asked, std::vector<int>{-1});
}

TEST_F(FooterGrid, GrowingTheGridMovesTheFooterRow)
{
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    grid.setCells(2, 4, QStringLiteral("total"));
    grid.setRowCount(8);
    // The footer row moves to the new last row, 7, with its texts, and its old place, row 4, is
    // left empty.
    EXPECT_EQ(grid.Cells(2, 7), QStringLiteral("total"));
    EXPECT_EQ(grid.Cells(2, 4), QString());
    EXPECT_EQ(grid.FloatingFooter().ColumnCalc(1), acSUM);
    EXPECT_EQ(grid.Floats(1, 7), 60.0);
    grid.setRowCount(4);
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("total"));
    // Shrinking to four rows makes row 3 the footer, so only rows 1 and 2 remain to sum: 10 + 20 =
    // 30.
    EXPECT_EQ(grid.Floats(1, 3), 30.0);
}

TEST_F(FooterGrid, CustomCalculationAsksTheOwner)
{
    grid.OnFooterCalc = [](TExStringGrid *, int ACol, int, QString &Value) { Value = QStringLiteral("c%1").arg(ACol); };
    grid.FloatingFooter().setColumnCalc(2, acCUSTOM);
    // For acCUSTOM, the text the handler writes into Value is what the footer cell shows, here "c"
    // followed by the column.
    EXPECT_EQ(grid.Cells(2, 4), QStringLiteral("c2"));
}

TEST(Fills, LinearFillWritesColumnAndRow)
{
    TExStringGrid grid;
    grid.LinearFill(false);
    // LinearFill(false) writes "column:row" into the cells but leaves (0,0) empty.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1:1"));
    EXPECT_EQ(grid.Cells(0, 0), QString());
    grid.TextFill(true, QStringLiteral("t"));
    // With true, (0,0) is filled too, where the false call left it empty.
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("t"));
    grid.FormatFill(false, QStringLiteral("%d-%d"));
    // The format takes the column and then the row, so (2,3) becomes "2-3".
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("2-3"));
    // A format the two integers do not fit is an error, and fills nothing.
    EXPECT_THROW(grid.FormatFill(false, QStringLiteral("%s/%s")), platform::Error);
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("2-3"));
    grid.RandomFill(false, 5);
    // RandomFill with 5 gives integers from 0 up to 4.
    EXPECT_GE(grid.Ints(1, 1), 0);
    EXPECT_LT(grid.Ints(1, 1), 5);
}

TEST_F(FindGrid, TheShownTextIsSearchedWhenAHookChangesIt)
{
    // The store says "x12"; the grid shows "shown" there.
    grid.OnGetDisplText = [](TBaseGrid *, int ACol, int ARow, QString &Value) {
        if (ACol == 1 && ARow == 2)
            Value = QStringLiteral("shown");
    };
    // The search reads the text after the hook has run, so the stored "x12" at (1,2) is never
    // seen.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("shown"), {}), QPoint(1, 2));
    EXPECT_EQ(grid.FindFirst(QStringLiteral("x12"), {}), QPoint(-1, -1));
}

TEST_F(FindGrid, WideSearchAndItsCache)
{
    grid.setCells(2, 3, EncodeWideCellText(QStringLiteral("\u00e9t\u00e9")));
    // An upper-case search text finds the stored wide text.
    EXPECT_EQ(grid.FindWide(QPoint(-1, -1), QStringLiteral("\u00c9T\u00c9"), {}), QPoint(2, 3));
    EXPECT_TRUE(grid.SearchCache().isEmpty());
    grid.FindFirst(QStringLiteral("ab"), {});
    // FindWide leaves the cache empty, while FindFirst stores its text there in upper case.
    EXPECT_EQ(grid.SearchCache(), QStringLiteral("AB"));
}

TEST_F(FindGrid, HiddenColumnsAreRealIndexesOnlyWhenAsked)
{
    grid.HideColumn(2);
    // Display column 2 is real column 3 now.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab1"), {}), QPoint(2, 1));
    EXPECT_EQ(grid.FindFirst(QStringLiteral("cab"), {}), QPoint(-1, -1));
    // With fnIncludeHiddenColumns, the hit is given by its real column 2.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("cab"), fnIncludeHiddenColumns), QPoint(2, 2));
}

TEST_F(FooterGrid, RemovingAndAddingRowsKeepsTheFooterLast)
{
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    grid.RemoveRows(1, 1);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Floats(1, 3), 50.0);
    grid.AddRow();
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 3), QString());
    EXPECT_EQ(grid.FloatingFooter().ColumnCalc(1), acSUM);
    EXPECT_EQ(grid.Floats(1, 4), 50.0);
}

TEST_F(FindGrid, IgnoredColumnsArePassedOverOnlyRowByRow)
{
    grid.IgnoreColumns().Add(3);
    // Row by row, "ab1" at (3,1) is passed over, so the first hit is "cab" at (2,2).
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab"), fnDirectionLeftRight), QPoint(2, 2));
    // Column by column the list is not consulted.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab1"), {}), QPoint(3, 1));
    // The list holds stored columns: with column 1 hidden, display column 2
    // is stored column 3.
    grid.HideColumn(1);
    // Column 1 is hidden, so "ab1" shows in display column 2, but its stored column 3 is still on
    // the list.
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab1"), fnDirectionLeftRight), QPoint(-1, -1));
    grid.IgnoreColumns().Clear();
    // Once the list is cleared, the same text is found at its display position (2,1).
    EXPECT_EQ(grid.FindFirst(QStringLiteral("ab1"), fnDirectionLeftRight), QPoint(2, 1));
}

TEST_F(FooterGrid, ColumnCustomCalcAsksTheOwnerOverTheDataRows)
{
    // Without an OnColumnCalc handler, the answer is 0.
    EXPECT_EQ(grid.ColumnCustomCalc(1, -1, -1), 0.0) << "no handler: 0";
    std::vector<int> asked;
    grid.OnColumnCalc = [&](TExStringGrid *, int ACol, int FromRow, int ToRow, double &Res) {
        asked = {ACol, FromRow, ToRow};
        Res += 7.5; // starts at 0
    };
    // The default range stops above the footer row.
    EXPECT_EQ(grid.ColumnCustomCalc(1, -1, -1), 7.5);
    // With -1 for both ends, rows 1 to 3 are handed over, stopping above footer row 4. An explicit
    // range is passed through as given.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(grid.ColumnCustomCalc(2, 2, 2), 7.5);
    EXPECT_EQ(asked, (std::vector<int>{2, 2, 2}));
    // GroupCustomCalc does not call OnColumnCalc, so it answers 0 even with that handler set.
    EXPECT_EQ(grid.GroupCustomCalc(1, 1, 3), 0.0) << "the group event is another one";
}
