/*
 * Tests how TExStringGrid clears, trims, removes, hides and merges cells, rows and columns. They
 * cover which texts, properties, nodes and controls each kind of clear drops, how duplicates,
 * checked, selected and unselected rows or columns are removed, and how persistent selections and
 * check boxes are read by real row once rows are hidden. They also cover how MergedColumns,
 * MergeRowCells and SplitRowCells build and undo merged areas. Grids filled with fillLabels hold
 * "column:row" texts, so a test can tell which original cell ended up where after rows or columns
 * move.
 */
#include "GridFixture.h"
#include "support/QtPrinters.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

TEST(StringGridClearing, ClearingTheWholeGridForgetsItHadProperties)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.setColors(2, 2, 0x0000FF);
    grid.setClearTextOnly(true);
    // With ClearTextOnly the texts go and the colour stays, yet HasCellProps reads false
    // afterwards.
    grid.Clear();
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty());
    EXPECT_EQ(grid.Colors(2, 2), platform::TColor(0x0000FF));
    EXPECT_FALSE(grid.HasCellProps()) << "a clear of the whole grid drops the note";
    // Setting a property again raises HasCellProps once more.
    grid.setColors(2, 3, 0x00FF00);
    EXPECT_TRUE(grid.HasCellProps());
    grid.setClearTextOnly(false);
    // Without ClearTextOnly the colours are reset to clNone as well.
    grid.Clear();
    EXPECT_EQ(grid.Colors(2, 2), platform::clNone);
    EXPECT_FALSE(grid.HasCellProps());
}

TEST(StringGridClearing, NormalCellsLeaveTheFixedOnes)
{
    TExStringGrid grid;
    fillLabels(grid);
    // Fixed row 0 and fixed column 0 keep their labels, and only normal cells are emptied.
    grid.ClearNormalCells();
    EXPECT_EQ(grid.Cells(0, 3), label(0, 3));
    EXPECT_EQ(grid.Cells(3, 0), label(3, 0));
    EXPECT_TRUE(grid.Cells(3, 3).isEmpty());
}

TEST(StringGridClearing, TrimsBlanksAndControlCharacters)
{
    TExStringGrid grid;
    // Leading and trailing spaces, tabs and CR/LF go, while the inner space stays.
    grid.setCells(1, 1, QStringLiteral(" \t a b \r\n"));
    grid.TrimAll();
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a b"));
}

TEST(StringGridClearing, RemoveDuplicatesIgnoresCaseAndKeepsTheFirst)
{
    TExStringGrid grid;
    grid.setRowCount(5);
    const char *texts[] = {"abc", "x", "ABC", "x"};
    for (int r = 1; r <= 4; ++r)
        grid.setCells(1, r, QString::fromUtf8(texts[r - 1]));
    // "ABC" matches "abc" regardless of case, and the second "x" matches the first, so rows 3 and
    // 4 go and row count 5 drops to 3.
    grid.RemoveDuplicates(1, false);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("abc"));
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("x"));
}

TEST(StringGridClearing, MergesRunsOfEqualTexts)
{
    TExStringGrid grid;
    grid.setRowCount(6);
    const char *texts[] = {"A", "A", "B", "B", "B"};
    for (int r = 1; r <= 5; ++r)
        grid.setCells(1, r, QString::fromUtf8(texts[r - 1]));
    grid.MergeColumnCells(1, true);
    // A span counts the extra rows past the first: the run of two "A" rows has span 1, and the run
    // of three "B" rows has span 2.
    EXPECT_EQ(grid.CellSpan(1, 1).Y, 1);
    EXPECT_EQ(grid.BaseCell(1, 2), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.CellSpan(1, 3).Y, 2);
    EXPECT_EQ(grid.BaseCell(1, 5), (TGridCoord{1, 3}));
    grid.SplitColumnCells(1);
    EXPECT_FALSE(grid.IsMergedCell(1, 4));
    // An area from the last normal row into the footer is split too.
    grid.setFixedFooters(1);
    // With one footer, row 5 is the footer, so this two-row area runs from the last normal row
    // into it.
    grid.MergeCells(1, 4, 1, 2);
    grid.SplitColumnCells(1);
    EXPECT_FALSE(grid.IsMergedCell(1, 4));
}

TEST(StringGridClearing, RemovesCheckedAndSelectedRows)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddCheckBoxColumn(1);
    grid.SetCheckBoxState(1, 3, true);
    grid.SetCheckBoxState(1, 5, true);
    // Rows 3 and 5 go, so 10 rows become 8, label row 4 moves up to row 3, and label row 6 moves
    // up to row 4.
    grid.RemoveCheckedRows(1, true);
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(2, 3), label(2, 4));
    EXPECT_EQ(grid.Cells(2, 4), label(2, 6));

    TExStringGrid disjunct;
    fillLabels(disjunct);
    disjunct.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    disjunct.setRowSelect(2, true);
    disjunct.setRowSelect(7, true);
    // The selected rows 2 and 7 go, and their selection flags go with them, so none remains.
    disjunct.RemoveSelectedRows();
    EXPECT_EQ(disjunct.RowCount(), 8);
    EXPECT_EQ(disjunct.Cells(1, 2), label(1, 3));
    EXPECT_EQ(disjunct.SelectedRowCount(), 0);
}

TEST(StringGridClearing, ClearingTakesTheOutlineAlongAndShowsItsRows)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.AddNode(1, 3);
    // Contracting the node hides rows 2 and 3, leaving 8 shown rows.
    grid.ContractNode(1);
    ASSERT_EQ(grid.RowCount(), 8);
    grid.setIncrSearchText(QStringLiteral("ab"));
    // Clear drops the node, shows the contracted rows again and empties the incremental search
    // text.
    grid.Clear();
    EXPECT_EQ(grid.NumNodes(), 0);
    EXPECT_EQ(grid.RowCount(), 10) << "the contracted rows are shown again";
    EXPECT_TRUE(grid.Cells(1, 3).isEmpty());
    EXPECT_TRUE(grid.IncrSearchText().isEmpty());

    TExStringGrid noFixedCol;
    noFixedCol.setFixedCols(0);
    fillLabels(noFixedCol);
    noFixedCol.AddNode(2, 2);
    // With no fixed column the node's glyph sits in column 0, which counts as normal and is
    // cleared, so the node goes while fixed row 0 keeps its labels.
    noFixedCol.ClearNormalCells();
    EXPECT_EQ(noFixedCol.NumNodes(), 0) << "its glyph column was cleared";
    EXPECT_EQ(noFixedCol.Cells(0, 0), label(0, 0));
}

TEST(StringGridClearing, APersistentRowSelectionIsReadAndKeptByRealRow)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    grid.HideRow(2);
    // setRowSelect takes real row 5; with row 2 hidden, that row is shown at 4, and removing it
    // moves label row 6 up to shown row 4.
    grid.setRowSelect(5, true); // real row 5, shown at 4
    grid.RemoveSelectedRows();
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(1, 4), label(1, 6)) << "the selected row went, not the one after it";
    EXPECT_EQ(grid.Cells(1, 3), label(1, 4));

    TExStringGrid kept;
    fillLabels(kept);
    kept.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    kept.setRowSelect(3, true);
    kept.setRowSelect(6, true);
    // Only fixed row 0 and real rows 3 and 6 stay, giving three rows, and the two normal ones keep
    // their selection.
    kept.RemoveUnSelectedRows();
    ASSERT_EQ(kept.RowCount(), 3);
    EXPECT_EQ(kept.Cells(1, 2), label(1, 6));
    EXPECT_TRUE(kept.RowSelect(1));
    EXPECT_TRUE(kept.RowSelect(2)) << "the rows left stay selected";
}

TEST(StringGridClearing, RemovalsByFlagOrBoxReadEachShownRowsRealRow)
{
    TExStringGrid kept;
    fillLabels(kept);
    kept.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    kept.HideRow(2);
    // These indices are real rows, so row 3 is label row 3 even though it is shown at 2.
    kept.setRowSelect(3, true); // real rows
    kept.setRowSelect(6, true);
    kept.RemoveUnSelectedRows();
    EXPECT_EQ(kept.RowCount(), 3);
    EXPECT_EQ(kept.Cells(1, 1), label(1, 3));
    EXPECT_EQ(kept.Cells(1, 2), label(1, 6));
    // The rows left stay selected, the last one shown too, whose real row
    // lies past the shown row count.
    for (int r = kept.FixedRows(); r < kept.RowCount(); ++r)
        EXPECT_TRUE(kept.RowSelect(kept.RealRowIndex(r))) << r;

    TExStringGrid checked;
    fillLabels(checked);
    checked.AddCheckBoxColumn(1);
    checked.SetCheckBoxState(1, 5, true);
    // The box is set on real row 5 before row 2 is hidden, and the removal reads it through the
    // real row, so label row 5 goes.
    checked.HideRow(2); // real row 5 is shown at 4
    checked.RemoveCheckedRows(1, true);
    EXPECT_EQ(checked.RowCount(), 8);
    EXPECT_EQ(checked.Cells(2, 4), label(2, 6)) << "the checked row went, not another";
    EXPECT_EQ(checked.Cells(2, 3), label(2, 4));
}

// The rows RemoveUnSelectedRows keeps were selected and stay so without
// being told again; a selected hidden row keeps its flag, and the selected
// rows counted are those left.
TEST(StringGridClearing, RowsKeptSelectedAreNotToldAgain)
{
    TExStringGrid kept;
    fillLabels(kept);
    kept.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    kept.setRowSelect(2, true); // real rows
    kept.HideRow(2);
    kept.setRowSelect(3, true);
    kept.setRowSelect(6, true);
    std::vector<int> told;
    // The handler collects every row OnRowDisjunctSelect reports during the removal.
    kept.OnRowDisjunctSelect = [&](TExStringGrid *, int ARow, bool, bool &) { told.push_back(ARow); };
    kept.RemoveUnSelectedRows();
    ASSERT_EQ(kept.RowCount(), 3);
    EXPECT_EQ(told, std::vector<int>{}) << "every row left was selected already";
    // The hidden row is not removed, and it sits just before the real row of shown row 1.
    const int hidden = kept.RealRowIndex(1) - 1; // the hidden row stands before the first row left
    ASSERT_TRUE(kept.IsHiddenRow(hidden));
    EXPECT_TRUE(kept.RowSelect(hidden)) << "the hidden row stays selected";
    // The count of three is the two shown rows left plus the hidden row, which keeps its flag, and
    // each row SelectedRow lists reads as selected.
    EXPECT_EQ(kept.SelectedRowCount(), 3);
    for (int i = 0; i < kept.SelectedRowCount(); ++i)
        EXPECT_TRUE(kept.RowSelect(kept.SelectedRow(i))) << i;
}

TEST(StringGridClearing, AClearedRectangleNamesTheColumnsItCleared)
{
    for (const bool saveHidden : {false, true}) {
        TExStringGrid grid;
        grid.setColCount(6);
        fillLabels(grid);
        grid.setSaveHiddenCells(saveHidden);
        grid.HideColumn(1);
        platform::TRect told{-1, -1, -1, -1};
        grid.OnCellsChanged = [&](TExStringGrid *, const platform::TRect &r) { told = r; };
        // Column 1 is hidden. Without SaveHiddenCells the rectangle's columns 2 and 3 are store
        // columns; with it they are shown columns, which are store columns 3 and 4, and the
        // reported rectangle follows the same columns.
        grid.ClearRect(2, 1, 3, 1);
        // Without SaveHiddenCells the rectangle's columns are store columns;
        // with it, shown ones.
        const int left = saveHidden ? 3 : 2;
        EXPECT_TRUE(grid.AllCells(left, 1).isEmpty()) << saveHidden;
        EXPECT_TRUE(grid.AllCells(left + 1, 1).isEmpty()) << saveHidden;
        EXPECT_EQ(told.Left, left) << saveHidden;
        EXPECT_EQ(told.Right, left + 1) << saveHidden;
    }
}

TEST(StringGridClearing, HidesSelectedRowsAndJoinsColumns)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setRowSelect(3, true);
    grid.setRowSelect(4, true);
    // Rows 3 and 4 are hidden rather than removed, so they keep their indices.
    grid.HideSelectedRows();
    EXPECT_TRUE(grid.IsHiddenRow(3));
    EXPECT_TRUE(grid.IsHiddenRow(4));
    grid.setCells(1, 2, QString(QChar(1)) + u'a');
    grid.setCells(2, 2, QString::fromUtf8("b\u00a0"));
    // Columns 1 and 2 are joined with "-" into column 1, for example "1:1" and "2:1" give
    // "1:1-2:1"; the control character before "a" is stripped, but the no-break space after "b"
    // stays.
    grid.MergeCols(1, 2, QStringLiteral("-"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1:1-2:1"));
    // Blanks and control characters go from both ends, other spaces stay.
    EXPECT_EQ(grid.Cells(1, 2), QString::fromUtf8("a-b\u00a0"));
    EXPECT_EQ(grid.AllColCount(), 4);
    int col = -1;
    int row = -1;
    // IsCell answers in shown coordinates: label 3:5 moved to column 2 when column 2 was merged
    // away, and to row 3 because rows 3 and 4 are hidden.
    EXPECT_TRUE(grid.IsCell(label(3, 5), col, row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
}

TEST(StringGridClearing, RowOperationsReadTheRowsFlagsNotTheSelectedColumns)
{
    // Selected columns select no rows: the rectangle's rows are the selected ones.
    struct Case {
        const char *name;
        void (*act)(TExStringGrid &);
        std::vector<int> rowsLeft; // label rows shown afterwards
    };
    // The focused cell makes row 3 the selection's only row; the flag on column 2 adds no rows, so
    // the hide keeps every row but 3, while the other two cases keep only fixed row 0 and row 3.
    const Case cases[] = {
        {"HideSelectedRows", [](TExStringGrid &g) { g.HideSelectedRows(); }, {0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {"HideUnSelectedRows", [](TExStringGrid &g) { g.HideUnSelectedRows(); }, {0, 3}},
        {"RemoveUnSelectedRows", [](TExStringGrid &g) { g.RemoveUnSelectedRows(); }, {0, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        fillLabels(grid);
        grid.changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
        grid.FocusCell(2, 3);
        grid.setColSelect(2, true);
        c.act(grid);
        std::vector<int> left;
        // The text after the colon of each remaining column-1 label gives the row it started in.
        for (int r = 0; r < grid.RowCount(); ++r)
            left.push_back(grid.Cells(1, r).section(u':', 1).toInt());
        EXPECT_EQ(left, c.rowsLeft);
    }
}

TEST(StringGridClearing, RemovedRowsTakeTheirControlsAlong)
{
    TExStringGrid grid;
    auto *control = new QWidget;
    grid.setCellControls(2, 4, control);
    // Removing the row drops the cell control and hides its widget.
    grid.RemoveRows(4, 1);
    EXPECT_EQ(grid.NumCellControls(), 0);
    EXPECT_TRUE(control->isHidden());
    auto *other = new QWidget;
    grid.setCellControls(2, 3, other);
    // Clearing a row also drops the control in it.
    grid.ClearRows(3, 1);
    EXPECT_EQ(grid.NumCellControls(), 0);
}

} // namespace

namespace {

TEST(StringGridClearing, MergedColumnsStayMergedThroughChangesOfTheList)
{
    TExStringGrid grid;
    grid.setRowCount(5);
    for (int r = 1; r <= 4; ++r) {
        grid.setCells(1, r, r <= 2 ? QStringLiteral("A") : QStringLiteral("B"));
        grid.setCells(2, r, QStringLiteral("x"));
    }
    // Adding column 1 merges its runs of equal text: rows 1 and 2 ("A") and rows 3 and 4 ("B").
    grid.MergedColumns().Add(1);
    EXPECT_EQ(grid.BaseCell(1, 2), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.BaseCell(1, 4), (TGridCoord{1, 3}));
    // The second column merges only inside the first one's areas.
    grid.MergedColumns().Add(2);
    // Column 2 holds "x" throughout, yet it breaks between rows 2 and 3, where column 1's areas
    // meet.
    EXPECT_EQ(grid.BaseCell(2, 2), (TGridCoord{2, 1}));
    EXPECT_EQ(grid.BaseCell(2, 3), (TGridCoord{2, 3}));
    grid.MergedColumns().Delete(0);
    EXPECT_FALSE(grid.IsMergedCell(1, 2));
}

TEST(StringGridClearing, MergedColumnsInsertClearAndCopiesTellTheGridNothing)
{
    TExStringGrid grid;
    grid.setRowCount(5);
    for (int r = 1; r <= 4; ++r)
        grid.setCells(1, r, QStringLiteral("A"));
    // A merge of the program's own, which a change of the list would split.
    grid.MergeCells(3, 1, 1, 2);
    TIntList &merged = grid.MergedColumns();
    // Insert changes the list without telling the grid, so column 1 stays unmerged.
    merged.Insert(0, 1);
    EXPECT_FALSE(grid.IsMergedCell(1, 2)) << "Insert tells nobody";
    // The copy holds 1 from the Insert, and Add makes it hold 1 twice; that is why the Count after
    // the assignment is 2.
    TIntList copy = merged;
    copy.Add(1);
    EXPECT_TRUE(grid.IsMergedCell(3, 2)) << "a copy's change never reaches the grid";
    EXPECT_FALSE(grid.IsMergedCell(1, 2));
    // Add tells the grid, which merges column 1 and splits the program's own merge in column 3.
    merged.Add(1);
    EXPECT_TRUE(grid.IsMergedCell(1, 2));
    EXPECT_FALSE(grid.IsMergedCell(3, 2)) << "a change splits every column";
    // Clear leaves the list empty, yet the grid keeps its merges until the next change it is told
    // of.
    merged.Clear();
    EXPECT_TRUE(grid.IsMergedCell(1, 2)) << "Clear tells nobody";
    // A list assigned to it is a change of it.
    merged = copy;
    // Assigning the copy counts as a change, so the grid merges column 1 again; assigning an empty
    // list splits it.
    EXPECT_EQ(merged.Count(), 2);
    EXPECT_TRUE(grid.IsMergedCell(1, 2));
    merged = TIntList();
    EXPECT_FALSE(grid.IsMergedCell(1, 2));
}

// The texts of a row, left to right, fixed columns included.
std::vector<QString> textsOfRow(TExStringGrid &grid, int row)
{
    // Reads shown columns only, through Cells.
    std::vector<QString> out;
    for (int c = 0; c < grid.ColCount(); ++c)
        out.push_back(grid.Cells(c, row));
    return out;
}

TEST(StringGridClearing, RemoveSelectedColsTakesTheFlaggedColumnsOrTheSelectionsColumns)
{
    struct Case {
        const char *name;
        bool disjunct;
        std::vector<int> flagged; // with disjunct selection
        TGridRect selection;      // without
        std::vector<int> kept;    // the columns left, by their first labels
    };
    // The TGridRect values read left, top, right, bottom, so {2, 1, 3, 4} and {3, 1, 2, 1} both
    // cover columns 2 and 3, and columns 0, 1 and 4 remain; with disjunct selection and no flagged
    // column, nothing is removed.
    const Case cases[] = {
        {"flagged columns", true, {1, 3}, {}, {0, 2, 4}},
        {"one flagged column at the end", true, {4}, {}, {0, 1, 2, 3}},
        {"no flagged column", true, {}, {}, {0, 1, 2, 3, 4}},
        {"the selection's columns", false, {}, {2, 1, 3, 4}, {0, 1, 4}},
        {"a selection given right to left", false, {}, {3, 1, 2, 1}, {0, 1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        fillLabels(grid);
        grid.changeMouseActions([&](TMouseActions &m) { m.DisjunctColSelect = c.disjunct; });
        if (c.disjunct) {
            for (const int col : c.flagged)
                grid.setColSelect(col, true);
        } else {
            grid.setSelection(c.selection);
        }
        grid.RemoveSelectedCols();
        ASSERT_EQ(grid.ColCount(), int(c.kept.size()));
        std::vector<QString> expected;
        for (const int col : c.kept)
            expected.push_back(label(col, 3));
        EXPECT_EQ(textsOfRow(grid, 3), expected);
        EXPECT_EQ(grid.RowCount(), 10);
        // Only with disjunct selection were flags set, so only then is their count checked.
        if (c.disjunct) {
            EXPECT_EQ(grid.ColSelectCount(), 0) << "the removed columns take their flags along";
        }
    }
}

TEST(StringGridClearing, MergeRowCellsJoinsRunsOfEqualTextsSplitRowCellsUndoesThem)
{
    // Row 1 of six columns holds one text a column, column 0 fixed; the
    // spans and base columns are those of columns 1 to 5 after the merge.
    // Every break inside the row closes its run, a single cell included;
    // the merge count tells the calls.
    struct Case {
        const char *name;
        const char *texts;
        bool mainMerge;
        int mergedAbove; // row 0's columns 1 to this one merged first, when above 1
        int fixedRightCols;
        const char *spans;
        const char *bases;
        int merges;
    };
    // Spans count the extra columns: in "AAABBB" column 0 is fixed, columns 1 and 2 make a run
    // with span 1 and base 1, and columns 3 to 5 make a run with span 2 and base 3, giving "11222"
    // and "11333". Without MainMerge, equal texts merge only within row 0's merged columns, here 1
    // and 2.
    const Case cases[] = {
        {"runs of two and three", "AAABBB", true, 0, 0, "11222", "11333", 2},
        {"the fixed column stays apart", "AABCCD", true, 0, 0, "00110", "12335", 3},
        {"a run at the start, one alone", "xxxxyx", true, 0, 0, "22200", "11145", 2},
        {"the fixed right column stays apart", "AABBCC", true, 0, 1, "01100", "12245", 2},
        {"without MainMerge where merged alike", "AAABBB", false, 2, 0, "11000", "11345", 4},
        {"without MainMerge, nothing merged", "AAABBB", false, 0, 0, "00000", "12345", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExStringGrid grid;
        grid.setColCount(6);
        grid.setRowCount(4);
        for (int col = 0; col < 6; ++col)
            grid.setCells(col, 1, QString(QChar::fromLatin1(c.texts[col])));
        if (c.mergedAbove > 1)
            grid.MergeCells(1, 0, c.mergedAbove, 1);
        grid.setFixedRightCols(c.fixedRightCols);
        // The merges are built from the row's texts, with fixed left and right columns left apart.
        grid.MergeRowCells(1, c.mainMerge);
        QString spans;
        QString bases;
        for (int col = 1; col < 6; ++col) {
            // CellSpan is read on every column of an area, and each gives the span of the area's
            // base cell.
            spans += QString::number(grid.CellSpan(col, 1).X);
            bases += QString::number(grid.BaseCell(col, 1).X);
        }
        EXPECT_EQ(spans, QString::fromLatin1(c.spans));
        EXPECT_EQ(bases, QString::fromLatin1(c.bases));
        EXPECT_EQ(grid.MergeCount(), c.merges);
        EXPECT_FALSE(grid.IsMergedCell(0, 1));
        EXPECT_FALSE(grid.IsMergedCell(1, 2)) << "other rows keep their cells";

        // Splitting row 1 undoes its merges but leaves every text as it was.
        grid.SplitRowCells(1);
        for (int col = 0; col < 6; ++col) {
            EXPECT_FALSE(grid.IsMergedCell(col, 1)) << col;
            EXPECT_EQ(grid.Cells(col, 1), QString(QChar::fromLatin1(c.texts[col]))) << col;
        }
        // Row 0's merge, made by MergeCells, survives the split of row 1.
        EXPECT_EQ(grid.IsMergedCell(1, 0), c.mergedAbove > 1) << "other rows keep their merges";
    }
}

TEST(StringGridClearing, SplitRowCellsSplitsEveryAreaTheRowCrossesAndNoOther)
{
    TExStringGrid grid;
    grid.setColCount(6);
    grid.setRowCount(6);
    // MergeCells takes column, row, width and height.
    grid.MergeCells(1, 1, 2, 1); // in the row
    grid.MergeCells(3, 0, 1, 3); // from the row above through the row
    grid.MergeCells(5, 1, 1, 2); // in the last column, down from the row
    grid.MergeCells(1, 3, 3, 2); // below the row
    grid.SplitRowCells(1);
    for (const TGridCoord cell : {TGridCoord{1, 1}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {5, 1}, {5, 2}})
        EXPECT_FALSE(grid.IsMergedCell(cell.X, cell.Y)) << cell.X << "," << cell.Y;
    // The area below row 1 is not split: it is 3 columns by 2 rows, so its span reads {2, 1} and
    // (3, 4) still has (1, 3) as its base.
    EXPECT_EQ(grid.CellSpan(1, 3), (TGridCoord{2, 1}));
    EXPECT_EQ(grid.BaseCell(3, 4), (TGridCoord{1, 3}));
}

} // namespace
