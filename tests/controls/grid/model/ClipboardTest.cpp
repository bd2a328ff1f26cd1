/*
 * Checks how the string grid moves cells to and from the application clipboard: plain
 * tab-and-line-break text, the spreadsheet quoting, the grid's own cell format, rich text and
 * HTML. Most tests use a fixture grid of five columns and eight rows with editing on, make a
 * selection with select, then call copy, cut or paste and compare the grid's cells and the
 * clipboard text. Other tests cover the smart series fill, insert mode, undo and redo recording,
 * keyboard shortcuts, a copy's progress notes and the text parser on its own. The clipboard
 * belongs to the whole process, so text put there stays until the next copy or putText.
 */
#include "GridFixture.h"
#include "support/EnglishFormat.h"

#include "controls/base/CellText.h"
#include "controls/base/GridDragDrop.h"
#include "controls/base/widget/ExGridUndoRedo.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/ComponentStream.h"
#include "controls/grid/model/core/GridCellsPayload.h"
#include "platform/Input.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// Reads the process-wide clipboard, so the result depends on the last copy or putText made
// anywhere, not only in the current test.
QString clipText() { return QApplication::clipboard()->text(); }

void putText(const QString &text) { QApplication::clipboard()->setText(text); }

class ClipboardTest : public ::testing::Test {
protected:
    // The numbers below are written with ".".
    testsupport::EnglishLocale english;
    // Five columns and eight rows; the tests treat column 0 and row 0 as fixed, so normal cells
    // run from (1, 1) to (4, 7).
    ClipboardTest()
    {
        grid.setColCount(5);
        grid.setRowCount(8);
        grid.setOptions(grid.Options() | goEditing);
        // These tests copy and paste the normal cells only.
        grid.setSaveFixedCells(false);
    }
    // Arguments follow TGridRect order: left column, top row, right column, bottom row.
    void select(int l, int t, int r, int b) { grid.setSelection(TGridRect{l, t, r, b}); }
    // Collects the texts of column c from row from to row to, both ends included, so a run of
    // cells can be compared in one check.
    QStringList column(int c, int from, int to)
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << grid.Cells(c, r);
        return out;
    }

    TExStringGrid grid;
};

} // namespace

TEST_F(ClipboardTest, ARangeCopiesAsTabsAndLineBreaks)
{
    grid.setCells(1, 1, "a");
    grid.setCells(2, 1, "b");
    grid.setCells(1, 2, "c");
    grid.setCells(2, 2, "d");
    select(1, 1, 2, 2);
    grid.CopySelectionToClipboard();
    // Each row of a multi-row copy ends in CR LF, the last one too, so the 2 by 2 block is two
    // lines, each closed by a break.
    EXPECT_EQ(clipText(), QStringLiteral("a\tb\r\nc\td\r\n"));
    select(1, 1, 2, 1);
    grid.CopySelectionToClipboard();
    // A single row carries no closing break.
    EXPECT_EQ(clipText(), QStringLiteral("a\tb"));
    // The grid remembers where the copied block started and that the last clipboard operation was
    // a copy.
    EXPECT_EQ(grid.ClipTopLeft(), QPoint(1, 1));
    EXPECT_EQ(grid.ClipLastOp(), TExStringGrid::coCopy);
}

TEST_F(ClipboardTest, DisjunctRowsLeaveTheUnselectedOut)
{
    fillLabels(grid);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setRowSelect(2, true);
    grid.setRowSelect(4, true);
    grid.CopySelectionToClipboard();
    // With disjunct row select only rows 2 and 4 count; each line is the four normal cells of one
    // row, labelled column:row, and rows 1 and 3 are skipped.
    const QString expected = QStringLiteral("1:2\t2:2\t3:2\t4:2\r\n1:4\t2:4\t3:4\t4:4\r\n");
    EXPECT_EQ(clipText(), expected);
}

TEST_F(ClipboardTest, TagsAreLeftOutOnRequest)
{
    grid.setCells(1, 1, "<b>bold</b>");
    select(1, 1, 1, 1);
    grid.CopySelectionToClipboard();
    EXPECT_EQ(clipText(), QStringLiteral("<b>bold</b>"));
    // With CopyHTMLTagsToClipboard off, the copy strips the markup and keeps only the text between
    // the tags.
    grid.changeNavigation([](TNavigation &n) { n.CopyHTMLTagsToClipboard = false; });
    grid.CopySelectionToClipboard();
    EXPECT_EQ(clipText(), QStringLiteral("bold"));
}

TEST_F(ClipboardTest, EveryCellSurvivesCopyAndPasteByteForByte)
{
    const QString cells[] = {"two\r\nlines", "say \"hi\"", "\"quoted\"", "tab\tinside"};
    for (int i = 0; i < 4; ++i)
        grid.setCells(i + 1, 1, cells[i]);
    select(1, 1, 4, 1);
    grid.CopySelectionToClipboard();
    // A cell holding a line break is put in double quotes and its CR LF becomes a bare LF; the
    // paste below must turn that back, and the cells with quote marks and a tab must also come
    // back unchanged.
    EXPECT_TRUE(clipText().startsWith(QStringLiteral("\"two\nlines\"\t")));
    select(1, 5, 1, 5);
    grid.PasteSelectionFromClipboard();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.Cells(i + 1, 5), cells[i]) << i;
}

TEST_F(ClipboardTest, WideCellsTravelAsTheirText)
{
    // The marker alone is a wide cell holding nothing.
    grid.setCells(1, 1, EncodeWideCellText(QStringLiteral("Ω wide")));
    grid.setCells(2, 1, QStringLiteral("|\\"));
    select(1, 1, 2, 1);
    grid.CopySelectionToClipboard();
    // The wide marker is stripped on copy, so cell 1 travels as its plain text and the empty wide
    // cell as an empty field after the tab.
    EXPECT_EQ(clipText(), QStringLiteral("Ω wide\t"));

    // Text that already carries the wide encoding pastes as a wide cell, while the plain field
    // after the tab stays a normal cell.
    putText(EncodeWideCellText(QStringLiteral("pasted")) + QStringLiteral("\tplain"));
    select(1, 5, 1, 5);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 5), EncodeWideCellText(QStringLiteral("pasted")));
    EXPECT_TRUE(grid.IsWideCell(1, 5));
    EXPECT_EQ(grid.Cells(2, 5), QStringLiteral("plain"));
}

TEST_F(ClipboardTest, ASpreadsheetsQuotedFieldsPasteAsLines)
{
    // A spreadsheet quotes a field that has a line break inside and uses a bare LF there; the grid
    // stores that break as CR LF.
    putText(QStringLiteral("\"first\nsecond\"\tnext\r\n"));
    select(1, 1, 1, 1);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("next"));
    // The closing CR LF ends the only line and does not start an empty second row.
    EXPECT_EQ(grid.Cells(1, 2), QString());
}

TEST_F(ClipboardTest, PasteGrowsAndWritesOnlyInside)
{
    // Three lines of three fields pasted at column 3, row 6 need columns 3 to 5 and rows 6 to 8,
    // so the 5 by 8 grid grows to 6 columns and 9 rows, and the last field, i, lands at (5, 8).
    putText(QStringLiteral("a\tb\tc\r\nd\te\tf\r\ng\th\ti"));
    select(3, 6, 3, 6);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(5, 8), QStringLiteral("i"));

    // The clipboard still holds the same 3 by 3 text; with growth off, a paste at (2, 2) of a 3 by
    // 3 grid writes only the field a, and the rest falls outside.
    TExStringGrid fixed;
    fixed.setColCount(3);
    fixed.setRowCount(3);
    fixed.setOptions(fixed.Options() | goEditing);
    fixed.changeNavigation([](TNavigation &n) {
        n.AllowClipboardColGrow = false;
        n.AllowClipboardRowGrow = false;
    });
    fixed.setSelection(TGridRect{2, 2, 2, 2});
    fixed.PasteSelectionFromClipboard();
    EXPECT_EQ(fixed.ColCount(), 3);
    EXPECT_EQ(fixed.RowCount(), 3);
    EXPECT_EQ(fixed.Cells(2, 2), QStringLiteral("a"));
    // TotalColCount counts hidden columns too, so it shows that no column was added anywhere.
    EXPECT_EQ(fixed.TotalColCount(), 3);
}

TEST_F(ClipboardTest, NothingIsPastedWithoutEditing)
{
    grid.setOptions(grid.Options() & ~goEditing);
    putText(QStringLiteral("x"));
    select(1, 1, 1, 1);
    // Without goEditing the paste is refused and the cell stays empty.
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QString());
    // AllowClipboardAlways lets the same paste through even though editing is still off.
    grid.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("x"));
}

TEST_F(ClipboardTest, SmartPasteContinuesASeries)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowSmartClipboard = true; });
    // Each case pastes a short column into rows 1 to 5 of column 1: 1, 2 continues by its step to
    // 3, 4, 5; 1.5, 2 has step 0.5 and every value, the pasted two included, is written with two
    // decimals; a trailing line break changes nothing; texts that are not numbers repeat in turn.
    struct Case {
        QString clip;
        QStringList expected;
    } cases[] = {
        {"1\r\n2", {"1", "2", "3", "4", "5"}},
        {"1\r\n2\r\n", {"1", "2", "3", "4", "5"}},
        {"1.5\r\n2", {"1.50", "2.00", "2.50", "3.00", "3.50"}},
        {"a\r\nb", {"a", "b", "a", "b", "a"}},
    };
    for (const Case &c : cases) {
        // Clearing first keeps each case from seeing the cells of the one before.
        grid.Clear();
        putText(c.clip);
        select(1, 1, 1, 5);
        grid.PasteSelectionFromClipboard();
        EXPECT_EQ(column(1, 1, 5), c.expected) << c.clip.toStdString();
    }
}

TEST_F(ClipboardTest, SmartPasteOfOneRowOntoItsOwnSizeIsThatRow)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowSmartClipboard = true; });
    grid.setCells(1, 1, "a");
    grid.setCells(2, 1, "b");
    select(1, 1, 2, 1);
    grid.CopySelectionToClipboard();
    select(1, 3, 2, 3);
    // When the selection is the same size as the copied row, smart paste writes that row once and
    // fills no series.
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("a"));
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("b"));
}

TEST_F(ClipboardTest, SmartRepeatOfACutPasteNeverGrowsTheGrid)
{
    // Two lines fit above the grid's edge, the third (two fields) is cut:
    // what was pasted is one column, repeated inside the selection only.
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.changeNavigation([](TNavigation &n) {
        n.AllowClipboardColGrow = true;
        n.AllowClipboardRowGrow = false;
        n.AllowSmartClipboard = true;
    });
    // Two bare CRs and a tab make the pasted text; with row growth off, the grid keeps 4 columns
    // and 4 rows even though column growth is allowed.
    putText(QStringLiteral("\r\r\t"));
    select(2, 2, 3, 3);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST_F(ClipboardTest, OneValueFillsTheSelectionWithEventsButAtTheTopLeft)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowSmartClipboard = true; });
    QList<QPoint> before;
    // Records the cell that each before-paste event names, one entry per call.
    grid.OnClipboardBeforePasteCell = [&](QObject *, int c, int r, QString &, bool &) { before << QPoint(c, r); };
    putText(QStringLiteral("v"));
    select(1, 1, 3, 3);
    // One value over a 3 by 3 selection is written to all nine cells.
    grid.PasteSelectionFromClipboard();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(grid.Cells(c, r), QStringLiteral("v"));
    // The paste itself asks once at the top-left, the fill at the eight others.
    EXPECT_EQ(before.count(QPoint(1, 1)), 1);
    EXPECT_EQ(before.size(), 9);
}

TEST_F(ClipboardTest, InsertModeInsertsARowPerPastedLine)
{
    fillLabels(grid);
    grid.changeNavigation([](TNavigation &n) { n.ClipboardPasteAction = TClipboardPasteAction::paInsert; });
    putText(QStringLiteral("x\r\ny\r\nz\r\n"));
    select(1, 2, 1, 2);
    grid.PasteSelectionFromClipboard();
    // Insert mode adds one row per pasted line: three lines take eight rows to eleven, x, y and z
    // fill rows 2 to 4, and the old row 2 moves down to row 5.
    EXPECT_EQ(grid.RowCount(), 11);
    EXPECT_EQ(column(1, 2, 5), (QStringList{"x", "y", "z", label(1, 2)}));
}

// One row pasted onto several selected rows is pasted again at each of
// them, each made the current row: inserting, every one inserts its row.
TEST_F(ClipboardTest, ARowRepeatedOverTheSelectionInsertsOneRowPerSelectedRow)
{
    // The same paste runs once replacing and once inserting; each run resets the grid to ten rows
    // and relabels it.
    for (const bool insert : {false, true}) {
        grid.setRowCount(10);
        fillLabels(grid);
        grid.changeNavigation([insert](TNavigation &n) {
            n.AllowSmartClipboard = true;
            n.ClipboardPasteAction = insert ? TClipboardPasteAction::paInsert : TClipboardPasteAction::paReplace;
        });
        QList<QPoint> pastedAt;
        grid.OnClipboardBeforePasteCell = [&](QObject *, int, int r, QString &, bool &) {
            // Each entry pairs the row the event names with the grid's current row at that moment.
            pastedAt << QPoint(r, grid.Row());
        };
        putText(QStringLiteral("x\ty"));
        select(1, 2, 2, 4);
        grid.PasteSelectionFromClipboard();
        // Two fields over three selected rows: inserting adds one row per selected row, taking ten
        // rows to thirteen, while replacing keeps ten.
        EXPECT_EQ(grid.RowCount(), insert ? 13 : 10) << insert;
        // Row 5 shows the difference: replacing leaves its own label there, while inserting pushes
        // the old row 2 down to it.
        EXPECT_EQ(column(1, 2, 5), (QStringList{"x", "x", "x", label(1, insert ? 2 : 5)})) << insert;
        EXPECT_EQ(column(2, 2, 4), (QStringList{"y", "y", "y"})) << insert;
        // Six events, one per pasted field: two fields times three rows.
        ASSERT_EQ(pastedAt.size(), 6) << insert;
        // Entries past row 2 come from the repeats, and each must name the row that was current at
        // that moment.
        for (const QPoint &p : pastedAt)
            if (p.x() > 2) {
                EXPECT_EQ(p.x(), p.y()) << "the row pasted again is the current one";
            }
    }
}

// One column pasted onto several selected columns while inserting: the
// rows its first paste inserted take the repeats, no rows of their own.
TEST_F(ClipboardTest, AColumnRepeatedWhileInsertingFillsTheRowsItInserted)
{
    grid.setRowCount(10);
    fillLabels(grid);
    grid.changeNavigation([](TNavigation &n) {
        n.AllowSmartClipboard = true;
        n.ClipboardPasteAction = TClipboardPasteAction::paInsert;
    });
    // A bare CR separates the two lines here, giving a column of x and y.
    putText(QStringLiteral("x\ry"));
    select(1, 2, 3, 4);
    grid.PasteSelectionFromClipboard();
    // Only the first paste inserts, two rows for two lines, so ten rows become twelve.
    EXPECT_EQ(grid.RowCount(), 12);
    // In every selected column, rows 2 and 3 take x and y, and row 4 holds the old row 2, moved
    // down by the insert.
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(column(c, 2, 4), (QStringList{"x", "y", label(c, 2)})) << c;
}

TEST_F(ClipboardTest, OneUndoRestoresThePastedTextsAndNamesTheRealColumn)
{
    fillLabels(grid);
    // Hiding column 1 makes the display columns differ from the real ones, so the checks read
    // cells by real column through AllCells.
    grid.HideColumn(1);
    TExGridUndoRedo undo;
    grid.setUndoRedo(&undo);
    // Two by two fields pasted at display (1, 1) land in real columns 2 and 3, rows 1 and 2.
    putText(QStringLiteral("p\tq\r\nr\ts"));
    select(1, 1, 1, 1); // display column 1 is real column 2
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.AllCells(2, 1), QStringLiteral("p"));
    EXPECT_EQ(grid.AllCells(3, 2), QStringLiteral("s"));
    ASSERT_GE(undo.ItemCount(), 2);
    // The entry at index 1 is checked as the first pasted cell: it names real column 2, the label
    // the cell held and the text written.
    const TUndoRedoItem &first = undo.Items()[1];
    EXPECT_EQ(first.Col, 2);
    EXPECT_EQ(first.OrigValue, label(2, 1));
    EXPECT_EQ(first.Value, QStringLiteral("p"));
    // A single Undo puts back all four cells, so the paste was recorded as one step.
    undo.Undo();
    EXPECT_EQ(grid.AllCells(2, 1), label(2, 1));
    EXPECT_EQ(grid.AllCells(3, 2), label(3, 2));
    grid.setUndoRedo(nullptr);
}

TEST_F(ClipboardTest, CutEmptiesExactlyTheEditableCopiedCells)
{
    fillLabels(grid);
    // The handler's parameters arrive as row, then column; only cell (2, 2) is made non-editable.
    grid.OnCanEditCell = [](TExStringGrid *, int r, int c, bool &can) { can = !(c == 2 && r == 2); };
    select(1, 1, 2, 2);
    grid.CutSelectionToClipboard();
    // The copy still holds all four texts, the locked one included.
    EXPECT_EQ(clipText(), QStringLiteral("1:1\t2:1\r\n1:2\t2:2\r\n"));
    EXPECT_EQ(grid.Cells(1, 1), QString());
    EXPECT_EQ(grid.Cells(2, 1), QString());
    EXPECT_EQ(grid.Cells(1, 2), QString());
    // Only the locked cell keeps its text, and column 3, outside the selection, is untouched.
    EXPECT_EQ(grid.Cells(2, 2), label(2, 2));
    EXPECT_EQ(grid.Cells(3, 1), label(3, 1));
    // ClipLastOp tells a cut from a copy.
    EXPECT_EQ(grid.ClipLastOp(), TExStringGrid::coCut);
}

TEST_F(ClipboardTest, ACutEmptiesTheMergedAreaItsCopyTookIn)
{
    fillLabels(grid);
    // Cells (1, 1) to (2, 2) become one area whose base cell, (1, 1), holds the text.
    grid.MergeCells(1, 1, 2, 2);
    platform::TRect told{};
    grid.OnCellsChanged = [&](TExStringGrid *, const platform::TRect &r) { told = r; };
    // The selection from (2, 2) to (3, 2) touches the merged area, so the copy and the cut both
    // reach out to the area's rows and columns.
    select(2, 2, 3, 2);
    grid.CutSelectionToClipboard();
    EXPECT_TRUE(clipText().startsWith(label(1, 1))) << "the copy reaches the area's base cell";
    EXPECT_EQ(grid.Cells(1, 1), QString()) << "and so does the cut";
    EXPECT_EQ(grid.Cells(3, 2), QString());
    // Cell (3, 1) is emptied because the area's top row is taken in, while column 4 lies outside.
    EXPECT_EQ(grid.Cells(3, 1), QString());
    EXPECT_EQ(grid.Cells(4, 2), label(4, 2));
    EXPECT_EQ(told, platform::Rect(2, 2, 3, 2)) << "the change names the selection the cut was asked for";
}

TEST_F(ClipboardTest, ACutIsOneUndoStepOnTheRealColumns)
{
    fillLabels(grid);
    grid.HideColumn(1);
    TExGridUndoRedo undo;
    grid.setUndoRedo(&undo);
    select(1, 1, 1, 2); // display column 1 is real column 2
    grid.CutSelectionToClipboard();
    EXPECT_EQ(grid.AllCells(2, 1), QString());
    // The recorded change names real column 2, the cell's old label and an empty new text.
    EXPECT_EQ(undo.Items()[1].Col, 2);
    EXPECT_EQ(undo.Items()[1].OrigValue, label(2, 1));
    EXPECT_EQ(undo.Items()[1].Value, QString());
    // A single Undo restores both cut cells, rows 1 and 2.
    undo.Undo();
    EXPECT_EQ(grid.AllCells(2, 1), label(2, 1));
    EXPECT_EQ(grid.AllCells(2, 2), label(2, 2));
    grid.setUndoRedo(nullptr);
}

// A cut and a paste record the cell's old text as the one undo puts back
// and the new text as the one redo writes again.
TEST_F(ClipboardTest, UndoPutsBackTheOldTextAndRedoTheNewAfterACutOrAPaste)
{
    // Each case gives a name, the action to run and the text the cell must hold afterwards: empty
    // after a cut, p after a paste of the clipboard text set below.
    const struct {
        const char *name;
        void (*act)(TExStringGrid &);
        const char *written;
    } cases[] = {
        {"cut", [](TExStringGrid &g) { g.CutSelectionToClipboard(); }, ""},
        {"paste", [](TExStringGrid &g) { g.PasteSelectionFromClipboard(); }, "p"},
    };
    for (const auto &c : cases) {
        fillLabels(grid);
        TExGridUndoRedo undo;
        grid.setUndoRedo(&undo);
        putText(QStringLiteral("p"));
        select(1, 1, 1, 1);
        c.act(grid);
        // ASSERT stops the case if the action itself did not write, since undo and redo would then
        // prove nothing.
        ASSERT_EQ(grid.Cells(1, 1), QString::fromUtf8(c.written)) << c.name;
        undo.Undo();
        EXPECT_EQ(grid.Cells(1, 1), label(1, 1)) << c.name;
        undo.Redo();
        EXPECT_EQ(grid.Cells(1, 1), QString::fromUtf8(c.written)) << c.name;
        grid.setUndoRedo(nullptr);
    }
}

// A descendant undo component gets the grid's recording calls, and is
// written with the recording's cell, old text and new text as arguments.
TEST_F(ClipboardTest, ACutRecordsThroughTheUndoComponentsOwnSteps)
{
    // Overrides the three recording calls and logs each one as text, so the order of calls can be
    // compared as a list.
    struct RecordingUndo : TExGridUndoRedo {
        QStringList calls;
        void RegisterChange(int ACol, int ARow, const QString &OldValue, const QString &NewValue) override
        {
            calls << QStringLiteral("change %1,%2 %3>%4").arg(ACol).arg(ARow).arg(OldValue, NewValue);
        }
        void StartSequence() override { calls << QStringLiteral("start"); }
        void StopSequence() override { calls << QStringLiteral("stop"); }
    };
    fillLabels(grid);
    RecordingUndo undo;
    grid.setUndoRedo(&undo);
    select(2, 1, 2, 2);
    grid.CutSelectionToClipboard();
    // One start, then one change per cut cell in row order with the old label and an empty new
    // text, then stop.
    EXPECT_EQ(undo.calls, (QStringList{"start", "change 2,1 2:1>", "change 2,2 2:2>", "stop"}));
    EXPECT_EQ(undo.ItemCount(), 0) << "the descendant's steps replace the recording";
    grid.setUndoRedo(nullptr);
}

TEST_F(ClipboardTest, OwnFormatBringsPropertiesAndMarksRows)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    // ShowModified must be on for the pasted row to be marked.
    grid.ShowModified().Enabled = true;
    grid.setCells(1, 1, "red");
    grid.setColors(1, 1, 0x0000FF);
    select(1, 1, 1, 1);
    grid.CopySelectionToClipboard();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // With AllowFmtClipboard the copy puts the grid's own cell format beside the text.
    ASSERT_TRUE(data->hasFormat(GridCellsClipboardFormat()));
    EXPECT_EQ(GridCellsClipboardFormat(), mime::GridCells);
    select(3, 7, 3, 7);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(3, 7), QStringLiteral("red"));
    // The paste used the own format, since the plain text alone could not bring the color.
    EXPECT_EQ(grid.Colors(3, 7), platform::TColor(0x0000FF));
    // Only the row that received a cell, row 7, is marked modified.
    EXPECT_TRUE(grid.RowModified(7));
    EXPECT_FALSE(grid.RowModified(6));
}

TEST_F(ClipboardTest, AFormattedCutLeavesTheCellsItMayNotChangeWhole)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    grid.setOptions(grid.Options() | goEditing);
    grid.setCells(1, 1, "cut");
    grid.setColors(1, 1, 0x0000FF);
    grid.setCells(2, 1, "locked");
    grid.setColors(2, 1, 0x00FF00);
    // Cell (2, 1) is read-only, so the cut may not change it.
    grid.setReadOnly(2, 1, true);
    select(1, 1, 2, 1);
    grid.CutSelectionToClipboard();
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty());
    EXPECT_EQ(grid.Colors(1, 1), platform::clNone) << "the emptied cell's properties went";
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("locked"));
    EXPECT_TRUE(grid.ReadOnly(2, 1));
    // The read-only cell keeps its text, its flag and its color.
    EXPECT_EQ(grid.Colors(2, 1), platform::TColor(0x00FF00));
}

// A cut of rows or columns picked apart empties the cells its copy took
// and no others: with the grid's own format the selection rectangle, else
// the picked rows' (columns') normal cells, a hidden column's left alone.
TEST_F(ClipboardTest, ACutOfPickedRowsOrColumnsEmptiesWhatItCopied)
{
    // Each case chooses rows or columns and whether the own format is on, and runs in a fresh
    // six-column grid.
    struct Case {
        const char *name;
        bool rows;
        bool ownFormat;
    };
    for (const Case &c : {Case{"rows", true, false}, Case{"columns", false, false},
                          Case{"rows, own format", true, true}, Case{"columns, own format", false, true}}) {
        SCOPED_TRACE(c.name);
        TExStringGrid g;
        g.setColCount(6);
        g.setRowCount(8);
        g.setOptions(g.Options() | goEditing);
        g.setSaveFixedCells(false);
        g.changeNavigation([&](TNavigation &n) { n.AllowFmtClipboard = c.ownFormat; });
        g.changeMouseActions([&](TMouseActions &m) { (c.rows ? m.DisjunctRowSelect : m.DisjunctColSelect) = true; });
        fillLabels(g);
        // Column 5 is hidden, so the checks below need AllCells and TotalColCount to see its
        // cells.
        g.HideColumn(5);
        // Rows 2, 3 and 5, or columns 1, 2 and 4, are picked; the selection rectangle covers
        // columns 1 to 2 of row 2.
        g.setSelection(TGridRect{1, 2, 2, 2});
        for (const int i : {2, 3, 5})
            c.rows ? g.setRowSelect(i, true) : g.setColSelect(i - 1, true);
        g.CutSelectionToClipboard();
        // Splitting on runs of tabs and line breaks leaves just the copied cell texts, each a
        // column:row label.
        const QStringList carried = clipText().split(QRegularExpression(QStringLiteral("[\t\r\n]+")));
        QStringList emptied;
        for (int r = 0; r < g.RowCount(); ++r) {
            for (int col = 0; col < g.TotalColCount(); ++col) {
                if (g.AllCells(col, r).isEmpty())
                    emptied << label(col, r);
            }
        }
        // Both directions are checked: each copied text must now be empty in the grid, and each
        // empty cell's label must have been copied.
        for (const QString &cell : carried) {
            if (!cell.isEmpty()) {
                EXPECT_TRUE(emptied.contains(cell)) << qPrintable(cell) << " copied and kept";
            }
        }
        for (const QString &cell : emptied)
            EXPECT_TRUE(carried.contains(cell)) << qPrintable(cell) << " emptied, never copied";
        EXPECT_FALSE(emptied.isEmpty());
    }
}

TEST_F(ClipboardTest, OwnCellsThatLieAboutTheirLengthFallBackToTheText)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("plain"));
    // This own-format payload cannot be read as cells, so the paste must use the plain text set
    // beside it.
    data->setData(GridCellsClipboardFormat(), QByteArray("\xff\xff\x00\x00\0\0\0\0TPF0", 12));
    QApplication::clipboard()->setMimeData(data.release());
    select(1, 1, 1, 1);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("plain"));
}

TEST_F(ClipboardTest, RichTextTravelsAsTheCellsBytes)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowRTFClipboard = true; });
    // The text holds a Latin-1 character, so the byte check below shows how the cell text is
    // encoded.
    const QString rtf = QStringLiteral("{\\rtf1 caf\xe9}");
    grid.setCells(1, 1, rtf);
    select(1, 1, 1, 1);
    grid.CopySelectionToClipboard();
    // With AllowRTFClipboard, the rich text type carries the cell text as its Latin-1 bytes.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(mime::RichText), rtf.toLatin1());
    select(2, 2, 2, 2);
    grid.PasteSelectionFromClipboard();
    // Pasting reads the rich text back into the cell unchanged.
    EXPECT_EQ(grid.Cells(2, 2), rtf);
}

// The grid's document goes out in the clipboard's HTML framing, which says
// it is UTF-8; the platform's HTML type holds it without the header of
// offsets.
TEST_F(ClipboardTest, HtmlGoesOutAsUtf8InTheClipboardsFramingWithTheSameText)
{
    // An accented letter and the euro sign, which lies outside Latin-1, show that the text is
    // carried in UTF-8.
    grid.setCells(1, 1, QStringLiteral("caf\xe9 \u20ac"));
    grid.CopyToClipBoardAsHTML();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasHtml());
    const QString html = data->html();
    EXPECT_TRUE(html.contains(QStringLiteral("caf\xe9 \u20ac")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    EXPECT_TRUE(html.contains(QStringLiteral("charset=utf-8")));
    // The fragment between the markers is exactly the grid's own HTML export.
    EXPECT_TRUE(html.contains(QStringLiteral("<!--StartFragment-->") + grid.SaveToHTMLString(QString())
                              + "<!--EndFragment-->"));
    EXPECT_FALSE(html.contains(QStringLiteral("StartHTML:")));
    // The plain text slot carries the same HTML.
    EXPECT_EQ(data->text(), html);
}

TEST_F(ClipboardTest, ShortcutsNeedTheSettingAndTheirEventsMayRefuse)
{
    grid.setCells(1, 1, "k");
    select(1, 1, 1, 1);
    putText(QStringLiteral("before"));
    auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&grid, &e);
    };
    // Ctrl+C does nothing while AllowClipboardShortCuts is off, so the clipboard keeps its earlier
    // text.
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipText(), QStringLiteral("before"));
    grid.changeNavigation([](TNavigation &n) { n.AllowClipboardShortCuts = true; });
    bool allow = false;
    // The copy event can refuse by leaving its flag false; allow decides that here.
    grid.OnClipboardCopy = [&](QObject *, bool &a) { a = allow; };
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipText(), QStringLiteral("before"));
    allow = true;
    // Ctrl+Insert is a copy key too and, now allowed, puts k on the clipboard.
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipText(), QStringLiteral("k"));
    // The cut event refuses, so Ctrl+X leaves the cell's text.
    grid.OnClipboardCut = [](QObject *, bool &a) { a = false; };
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("k"));
    select(2, 2, 2, 2);
    // Shift+Insert pastes the k copied above.
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("k"));
}

TEST_F(ClipboardTest, DisjunctColumnsLeaveTheUnselectedOut)
{
    fillLabels(grid);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
    grid.setColSelect(1, true);
    grid.setColSelect(3, true);
    grid.CopySelectionToClipboard();
    // Only columns 1 and 3 are written on each line.
    EXPECT_TRUE(clipText().startsWith(QStringLiteral("1:1\t3:1\r\n1:2\t3:2\r\n")));
}

TEST_F(ClipboardTest, OwnCellsGrowTheGridByTheirSize)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    fillLabels(grid);
    select(1, 1, 2, 2);
    grid.CopySelectionToClipboard();
    select(4, 7, 4, 7);
    // A 2 by 2 block pasted at column 4, row 7 needs columns 4 to 5 and rows 7 to 8, so the grid
    // grows to 6 columns and 9 rows, and (5, 8) gets the copied (2, 2).
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(5, 8), label(2, 2));
}

TEST_F(ClipboardTest, SelectionAsTextWritesRawCellsAndGrows)
{
    int hooks = 0;
    grid.OnClipboardBeforePasteCell = [&](QObject *, int, int, QString &, bool &) { ++hooks; };
    select(3, 7, 3, 7);
    // SetSelectionAsText writes from the selection's top-left without raising paste events, and
    // grows the grid for the second line.
    grid.SetSelectionAsText(QStringLiteral("a\tb\tc\r\nd"));
    EXPECT_EQ(grid.Cells(5, 7), QStringLiteral("c"));
    EXPECT_EQ(grid.Cells(3, 8), QStringLiteral("d"));
    EXPECT_EQ(hooks, 0);
    select(3, 7, 5, 7);
    // Reading back one row gives no closing line break, as with a copy.
    EXPECT_EQ(grid.GetSelectionAsText(), QStringLiteral("a\tb\tc"));
}

TEST_F(ClipboardTest, SelectionAsTextGrowsTheGridAboveAFloatingFooter)
{
    // With the floating footer on, the last row, 7, is the footer.
    grid.FloatingFooter().setVisible(true);
    grid.setCells(1, 7, QStringLiteral("footer"));
    select(1, 6, 1, 6);
    // Three lines from row 6 need rows 6 to 8; the grid adds its rows above the footer, reaching
    // ten, and the footer text moves to row 9.
    grid.SetSelectionAsText(QStringLiteral("s1\r\ns2\r\ns3"));
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(column(1, 6, 9), QStringList({"s1", "s2", "s3", "footer"}));
}

TEST_F(ClipboardTest, OwnCellsThatDoNotReadLeaveTheGridAsItWas)
{
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    fillLabels(grid);
    // Well-formed records, but a cell whose column is no number.
    QByteArray stream;
    // TComponentWriter builds a record stream by hand: one grid record and one cell record.
    TComponentWriter w(stream);
    w.beginRecord("TGridPropIO");
    w.writeInteger("ColCount", 2);
    w.writeInteger("RowCount", 2);
    w.writeString("ColWidths", "64,64");
    w.writeString("RowHeights", "24,24");
    w.writeBoolean("FullGrid", false);
    w.writeInteger("ID", 1);
    w.endRecord();
    w.beginRecord("TGridCellIO");
    w.writeString("Col", "x");
    w.writeInteger("Row", 0);
    w.writeBoolean("HasProp", false);
    w.endRecord();
    // The stream passes the format check, so the failure can come only from reading the cell.
    ASSERT_TRUE(isCellStream(stream));
    auto data = std::make_unique<QMimeData>();
    data->setData(GridCellsClipboardFormat(), gridCellsPayload(stream));
    QApplication::clipboard()->setMimeData(data.release());
    select(4, 7, 4, 7);
    // The read error reaches the caller, and the grid's size and cells show that nothing was
    // partly pasted.
    EXPECT_THROW(grid.PasteSelectionFromClipboard(), EReadError);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(4, 7), label(4, 7));
}

TEST_F(ClipboardTest, TheSpreadsheetFormPutsATaggedCellsLinesOnOneQuotedLine)
{
    grid.setExcelClipboardFormat(true);
    grid.setMultilinecells(true);
    grid.changeNavigation([](TNavigation &n) { n.CopyHTMLTagsToClipboard = false; });
    grid.setCells(1, 1, "<b>a</b>\r\nb");
    grid.setCells(2, 1, "c\r\nd");
    grid.setCells(3, 1, "e");
    select(1, 1, 3, 1);
    grid.CopySelectionToClipboard();
    // QChar(11) is the vertical tab; with the spreadsheet format and Multilinecells on, the tagged
    // cell loses its tags and its line break becomes a vertical tab inside quotes.
    const QString vt(QChar(11));
    // The plain cell travels as it does without the setting.
    EXPECT_EQ(clipText(), "\"a" + vt + "b\"\t\"c\nd\"\te");
    select(1, 4, 1, 4);
    grid.PasteSelectionFromClipboard();
    // Pasting turns the vertical tab and the LF back into CR LF.
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("a\r\nb"));
    EXPECT_EQ(grid.Cells(2, 4), QStringLiteral("c\r\nd"));
    // Without Multilinecells a cell is one line: no quotes of the setting.
    grid.setMultilinecells(false);
    select(1, 1, 1, 1);
    grid.CopySelectionToClipboard();
    // Without Multilinecells, the same tagged cell is quoted with a plain LF.
    EXPECT_EQ(clipText(), QStringLiteral("\"a\nb\""));
}

TEST_F(ClipboardTest, TheWholeGridCopiesCutsAndPastesByItsExportBounds)
{
    fillLabels(grid);
    // Column 4 is not editable, so the cut must leave it alone.
    grid.OnCanEditCell = [](TExStringGrid *, int r, int c, bool &can) { can = c != 4; };
    grid.CopyToClipBoard();
    // The copy starts at the first normal row, so the fixed row is left out.
    EXPECT_TRUE(clipText().startsWith(QStringLiteral("1:1\t2:1\t3:1\t4:1\r\n")));
    grid.CutToClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QString());
    EXPECT_EQ(grid.Cells(4, 1), label(4, 1));
    // The fixed column 0 lies outside the export bounds and keeps its text.
    EXPECT_EQ(grid.Cells(0, 1), label(0, 1));
    // Pasting what was copied writes every label back, the cut cells included.
    grid.PasteFromClipboard();
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));
    EXPECT_EQ(grid.Cells(3, 7), label(3, 7));
}

TEST(ClipboardWholeGrid, APasteOfTheWholeGridLeavesTheFixedCellsAlone)
{
    TExStringGrid source, target;
    target.setOptions(target.Options() | goEditing);
    source.setCells(1, 0, QStringLiteral("source head"));
    source.setCells(0, 1, QStringLiteral("source row"));
    source.setCells(1, 1, QStringLiteral("v"));
    target.setCells(1, 0, QStringLiteral("target head"));
    target.setCells(0, 1, QStringLiteral("target row"));
    // The copy carries the source's fixed header text.
    source.CopyToClipBoard();
    EXPECT_TRUE(clipText().contains(QStringLiteral("source head")));
    // Without AllowClipboardAlways, the paste writes the normal cell but keeps the target's fixed
    // cells.
    target.PasteFromClipboard();
    EXPECT_EQ(target.Cells(1, 1), QStringLiteral("v"));
    EXPECT_EQ(target.Cells(1, 0), QStringLiteral("target head"));
    EXPECT_EQ(target.Cells(0, 1), QStringLiteral("target row"));
    target.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    target.PasteFromClipboard();
    EXPECT_EQ(target.Cells(1, 0), QStringLiteral("source head")) << "unless every cell takes a paste";
}

namespace {

// Records what a copy tells of its progress.
class ProgressGrid : public TExStringGrid {
public:
    // Each note pairs the export state with the row it names, in the order the notes arrive.
    std::vector<std::pair<int, int>> notes;
    void ExportNotification(TGridExportState AState, int ARow) override { notes.emplace_back(AState, ARow); }
};

TEST(ClipboardProgress, ACopyMeasuresItsRowsBeforeItWritesThem)
{
    using G = TExStringGrid;
    ProgressGrid grid;
    grid.setRowCount(6);
    // Rows 2 and 3 are first both reported as selection rows, then each as a new row when written,
    // between one start note and one done note, both of which name row -1.
    grid.FormatSelectionText(platform::Rect(1, 2, 2, 3), false);
    const std::vector<std::pair<int, int>> part{{G::esExportStart, -1}, {G::esExportSelRow, 2}, {G::esExportSelRow, 3},
                                                {G::esExportNewRow, 2}, {G::esExportNewRow, 3}, {G::esExportDone, -1}};
    EXPECT_EQ(grid.notes, part);
    grid.notes.clear();
    grid.FormatSelectionText(platform::Rect(1, 1, 2, 5), false);
    // Rows 1 to 5 cover all five normal rows: one start, one done and ten per-row notes make
    // twelve.
    EXPECT_EQ(grid.notes.size(), 12u);
    EXPECT_EQ(grid.notes[1], std::make_pair(int(G::esExportNewRow), 1)) << "every normal row: told as written";
}

} // namespace

// Each field counts, and a final line break one more: the empty field
// after it. The grid grows line by line as the text reaches past it.
TEST(ClipboardParser, CountsEveryFieldAndGrowsLineByLine)
{
    TExStringGrid grid;
    grid.setColCount(5);
    grid.setRowCount(8);
    grid.setOptions(grid.Options() | goEditing);
    int rows = 0, cols = 0;
    // The return value counts fields: two lines of two fields give 4.
    EXPECT_EQ(grid.ParseTextToCells(QStringLiteral("a\tb\r\nc\td"), 1, 1, rows, cols), 4);
    // A closing line break adds one empty field after it, so the count is 5, while rows still
    // reports two lines.
    EXPECT_EQ(grid.ParseTextToCells(QStringLiteral("a\tb\r\nc\td\r\n"), 1, 1, rows, cols), 5);
    EXPECT_EQ(rows, 2);
    QList<int> rowCounts;
    // Logs the row count seen at each cell's event.
    grid.OnClipboardBeforePasteCell = [&](QObject *, int, int, QString &, bool &) { rowCounts << grid.RowCount(); };
    grid.ParseTextToCells(QStringLiteral("x\r\ny\r\nz"), 1, 7, rows, cols);
    // At row 7 of an eight-row grid the first line fits; each further line grows the grid by one
    // row before its cell, giving 8, 9 and 10.
    EXPECT_EQ(rowCounts, (QList<int>{8, 9, 10}));
    EXPECT_EQ(grid.Cells(1, 9), QStringLiteral("z"));
}

// Inserting our own cells grows the grid to hold them too.
TEST_F(ClipboardTest, OwnCellsInsertedAlsoGrowTheGrid)
{
    grid.changeNavigation([](TNavigation &n) {
        n.AllowFmtClipboard = true;
        n.ClipboardPasteAction = TClipboardPasteAction::paInsert;
    });
    fillLabels(grid);
    select(1, 1, 2, 2);
    grid.CopySelectionToClipboard();
    select(1, 7, 1, 7);
    // The 2 by 2 block pasted in insert mode at row 7 takes the grid from eight rows to eleven,
    // and (2, 8) gets the copied (2, 2).
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.RowCount(), 11);
    EXPECT_EQ(grid.Cells(2, 8), label(2, 2));
}

// Cutting the whole grid is no step of the undo component.
TEST_F(ClipboardTest, CuttingTheWholeGridRecordsNoUndoStep)
{
    fillLabels(grid);
    TExGridUndoRedo undo;
    grid.setUndoRedo(&undo);
    // The whole-grid cut empties the cells but records nothing in the undo component.
    grid.CutToClipboard();
    EXPECT_EQ(grid.Cells(1, 1), QString());
    EXPECT_EQ(undo.ItemCount(), 0);
    grid.setUndoRedo(nullptr);
}
