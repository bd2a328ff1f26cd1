/*
 * Tests of TExStringGrid selection: row and column flags in plain and disjunct modes, range checks
 * that raise ZOraZaziRarar, a handler that vetoes a row flag, and how selected cells become text.
 * They also cover current-cell moves into merged areas and around disabled rows, disjunct cells on
 * very high rows, copying the rectangle into flags, modified-row counts and SwapCells. Each test
 * builds its own grid. Mouse actions are changed before any selecting, because the mode decides
 * where SelectRows puts its rows. Tests that need the grid to fire move events put it on a form
 * through GridOnForm.
 */
#include "GridFixture.h"

#include "controls/base/NavigationSettings.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/core/GridError.h"

#include <gtest/gtest.h>

#include <utility>

using namespace controls;

namespace {

TEST(StringGridSelection, SelectRowsInBothModes)
{
    TExStringGrid grid;
    // SelectRows takes a start and a count, so (3, 2) marks rows 3 and 4 and leaves row 5 out.
    grid.SelectRows(3, 2);
    EXPECT_TRUE(grid.RowSelect(3));
    EXPECT_TRUE(grid.RowSelect(4));
    EXPECT_FALSE(grid.RowSelect(5));
    EXPECT_EQ(grid.RowSelectCount(), 2);

    TExStringGrid disjunct;
    // In disjunct mode the rows become per-row flags, read back in order through SelectedRow,
    // instead of moving the rectangle.
    disjunct.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    const TGridRect before = disjunct.Selection();
    disjunct.SelectRows(3, 2);
    EXPECT_TRUE(disjunct.RowSelect(3));
    EXPECT_TRUE(disjunct.RowSelect(4));
    EXPECT_FALSE(disjunct.RowSelect(5));
    EXPECT_EQ(disjunct.SelectedRow(0), 3);
    EXPECT_EQ(disjunct.SelectedRowCount(), 2);
    EXPECT_EQ(disjunct.Selection().Top, before.Top); // the rectangle stays
    // Cut to the grid.
    disjunct.SelectRows(8, 5);
    // Five rows asked for from row 8 give four flags, the rows left before the grid ends.
    EXPECT_EQ(disjunct.SelectedRowCount(), 4);
}

// A persistent selection marks real rows: with a row hidden, the last rows
// shown stand at real rows past the shown row count and are selected too.
TEST(StringGridSelection, SelectRowsMarksEveryShownRowPastAHiddenOne)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) {
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    grid.HideRow(2);
    grid.SelectRows(grid.FixedRows(), grid.RowCount() - grid.FixedRows());
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        EXPECT_TRUE(grid.RowSelect(grid.RealRowIndex(r))) << "shown row " << r;
    EXPECT_FALSE(grid.RowSelect(2)) << "the hidden row is not among them";
    EXPECT_EQ(grid.SelectedRowCount(), grid.RowCount() - grid.FixedRows());
}

TEST(StringGridSelection, SelectRowsAskedForNoRowsChangesNothing)
{
    TExStringGrid grid;
    const TGridRect before = grid.Selection();
    // Three requests that select nothing: a zero count, a negative count, and a start equal to
    // RowCount, one past the last row.
    for (const auto &[start, count] : {std::pair{3, 0}, std::pair{3, -2}, std::pair{grid.RowCount(), 2}}) {
        grid.SelectRows(start, count);
        EXPECT_EQ(grid.Selection().Top, before.Top) << start << "," << count;
        EXPECT_EQ(grid.Selection().Bottom, before.Bottom) << start << "," << count;
    }
}

TEST(StringGridSelection, RowsOutsideTheGridRaise)
{
    TExStringGrid grid;
    try {
        // Writing a flag past the last row raises a message that names no row, while reading one
        // names the row asked for.
        grid.setRowSelect(grid.RowCount() + 5, true);
        FAIL() << "no exception";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid row accessed"));
    }
    try {
        (void)grid.RowSelect(15);
        FAIL() << "no exception";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid row 15 accessed"));
    }
    // Column flags are range-checked both on writing and on reading, a negative index included.
    EXPECT_THROW(grid.setColSelect(5, true), ZOraZaziRarar);
    EXPECT_THROW((void)grid.ColSelect(-1), ZOraZaziRarar);
}

TEST(StringGridSelection, AHandlerMayRefuseARowFlag)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    // The handler clears allow only for row 4, so that row stays unflagged while row 5 takes its
    // flag.
    grid.OnRowDisjunctSelect = [](TExStringGrid *, int row, bool, bool &allow) { allow = row != 4; };
    grid.setRowSelect(4, true);
    grid.setRowSelect(5, true);
    EXPECT_FALSE(grid.RowSelect(4));
    EXPECT_TRUE(grid.RowSelect(5));
}

TEST(StringGridSelection, SelectedTextJoinsByTabAndCrLf)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("a"));
    grid.setCells(2, 1, QStringLiteral("b"));
    grid.setCells(1, 2, QStringLiteral("c"));
    grid.setCells(2, 2, QStringLiteral("d"));
    grid.setSelection(TGridRect{1, 1, 2, 2});
    // Cells in a row are joined by a tab and rows by CR LF, with no break after the last row.
    EXPECT_EQ(grid.SelectedText(), QStringLiteral("a\tb\r\nc\td"));
    // With a hidden column the shown cells are the ones copied.
    grid.setCells(3, 1, QStringLiteral("e"));
    grid.setCells(3, 2, QStringLiteral("f"));
    grid.HideColumn(2);
    // Once column 2 is hidden, the copied cells are e and f from column 3 instead of b and d.
    EXPECT_EQ(grid.SelectedText(), QStringLiteral("a\te\r\nc\tf"));
}

TEST(StringGridSelection, SelectedRowsEndWithALineBreakButAtTheRectanglesBottom)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    for (const int r : {2, 4, 6})
        grid.setCells(1, r, QStringLiteral("r%1").arg(r));
    // Rows 2 and 4 are flagged; the copied text follows the flags, and only its trailing break
    // depends on the rectangle.
    grid.setRowSelect(2, true);
    grid.setRowSelect(4, true);
    const struct {
        int bottom;
        const char *text;
    } cases[] = {
        {4, "r2\r\nr4"},     // the last row selected is the bottom one
        {2, "r2\r\nr4\r\n"}, // rows go on past the bottom one
        {6, "r2\r\nr4\r\n"},
    };
    for (const auto &c : cases) {
        // The rectangle is one cell at row c.bottom. When that row is the last flagged row, 4, the
        // text ends without a break. When it is row 2 or row 6, a CR LF follows row 4.
        grid.setSelection(TGridRect{1, c.bottom, 1, c.bottom});
        EXPECT_EQ(grid.SelectedText(), QString::fromLatin1(c.text)) << c.bottom;
    }
}

TEST(StringGridSelection, SelectedTextShowsRichTextPlainQuotesLinesForSheetsAndTakesWholeRows)
{
    TExStringGrid grid;
    grid.setCells(0, 1, QStringLiteral("h"));
    grid.setCells(1, 1, QStringLiteral("{\\rtf1 \\b y}"));
    grid.setCells(2, 1, QStringLiteral("one\r\ntwo"));
    grid.setSelection(TGridRect{1, 1, 2, 1});
    // The rich-text cell copies as its plain text, y, and the two-line cell copies unchanged.
    EXPECT_EQ(grid.SelectedText(), QStringLiteral("y\tone\r\ntwo"));
    grid.setMultilinecells(true);
    grid.setExcelClipboardFormat(true);
    // With multi-line cells in the sheet clipboard format, the cell with a break is quoted and its
    // CR LF becomes a vertical tab.
    EXPECT_EQ(grid.SelectedText(), QStringLiteral("y\t\"one\x0btwo\""));
    grid.setExcelClipboardFormat(false);
    grid.setOptions(grid.Options() | goRowSelect);
    grid.DragDropSettings().OleEntireRows = true;
    grid.setSelection(TGridRect{1, 1, 2, 1});
    // With row select and OleEntireRows, the whole row is copied from fixed column 0 on, and the
    // two empty cells at its end leave two tabs.
    EXPECT_EQ(grid.SelectedText(), QStringLiteral("h\ty\tone\r\ntwo\t\t"));
}

TEST(StringGridSelection, ReadingARowFlagPastTheRowsRaisesUnlessFlagsOutliveTheRows)
{
    TExStringGrid grid;
    // With persistent row flags, reading past the last row gives false instead of raising, but a
    // negative row still raises.
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelectPersistent = true; });
    EXPECT_FALSE(grid.RowSelect(15));
    EXPECT_THROW((void)grid.RowSelect(-1), ZOraZaziRarar);
}

TEST(StringGridSelection, EnteringAMergedAreaGoesToItsBaseCell)
{
    stringgridtest::GridOnForm on;
    TExStringGrid &grid = on.grid;
    grid.setOptions(grid.Options() & ~TGridOptions(goRangeSelect));
    // The merge reaches from column 2 to 3 and from row 2 to 4, so focusing cell 3,4 lands on the
    // base cell 2,2.
    grid.MergeCells(2, 2, 2, 3);
    std::vector<QString> told;
    grid.OnCellChanging = [&told](TExStringGrid *, int, int, int NewRow, int NewCol, bool &) {
        told.push_back(QStringLiteral("changing to %1:%2").arg(NewCol).arg(NewRow));
    };
    grid.OnRowUpdate = [&told](TExStringGrid *, int OldRow, int NewRow) {
        told.push_back(QStringLiteral("row %1 to %2").arg(OldRow).arg(NewRow));
    };
    // The change event names the base cell 2:2, not 3:4, and the first row update reports old row
    // -1.
    grid.FocusCell(3, 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
    grid.FocusCell(1, 1);
    // The move is the one to the base cell, asked and told as such.
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("changing to 2:2"), QStringLiteral("row -1 to 2"),
                                          QStringLiteral("changing to 1:1"), QStringLiteral("row 2 to 1")}));
    // A refused move to the base cell leaves the current cell.
    grid.OnCellChanging = [](TExStringGrid *, int, int, int, int, bool &Allow) { Allow = false; };
    // Every change is now refused, so the move to base cell 2,2 fails and the current cell stays
    // at 1,1.
    grid.FocusCell(3, 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(StringGridSelection, AGridInNoWindowTakesEveryMoveUntold)
{
    const auto prepare = [](TExStringGrid &g, int &told) {
        g.changeNavigation([](TNavigation &n) { n.SkipDisabledRows = true; });
        g.setRowEnabled(3, false);
        g.OnRowUpdate = [&told](TExStringGrid *, int, int) { ++told; };
    };
    int told = 0;
    TExStringGrid loose;
    prepare(loose, told);
    // A grid on no form takes the disabled row 3 and fires no row update.
    loose.FocusCell(2, 3);
    EXPECT_EQ(loose.Row(), 3);
    EXPECT_EQ(told, 0);

    stringgridtest::GridOnForm on;
    prepare(on.grid, told);
    // On a form, the move to disabled row 3 is skipped and leaves row 1; the move to row 4 fires
    // the only update.
    on.grid.FocusCell(2, 3);
    EXPECT_EQ(on.grid.Row(), 1);
    on.grid.FocusCell(2, 4);
    EXPECT_EQ(on.grid.Row(), 4);
    EXPECT_EQ(told, 1);
}

TEST(StringGridSelection, SelectedCellsOfARectangleColumnByColumn)
{
    TExStringGrid grid;
    grid.setSelection(TGridRect{1, 1, 2, 3});
    // Two columns by three rows give six cells, listed down column 1 first: index 2 is its row 3,
    // and index 3 starts column 2 at row 1.
    EXPECT_EQ(grid.SelectedCellsCount(), 6);
    EXPECT_EQ(grid.SelectedCell(0), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.SelectedCell(2), (TGridCoord{1, 3}));
    EXPECT_EQ(grid.SelectedCell(3), (TGridCoord{2, 1}));
}

TEST(StringGridSelection, DisjunctCellsFarDownKeepTheirOwnRow)
{
    // Keys of row << 16 | col made row 70,000 the same cell as row 4,464.
    TExStringGrid grid;
    grid.setRowCount(70001);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    // Row 70000 needs more than 16 bits; 70000 - 65536 = 4464, which must stay unselected.
    grid.setSelectedCells(2, 70000, true);
    EXPECT_TRUE(grid.SelectedCells(2, 70000));
    EXPECT_FALSE(grid.SelectedCells(2, 4464));
    EXPECT_EQ(grid.SelectedCell(0), (TGridCoord{2, 70000}));
}

TEST(StringGridSelection, DisablingTheCurrentRowMovesToTheFirstEnabledOne)
{
    stringgridtest::GridOnForm on;
    TExStringGrid &grid = on.grid;
    grid.setRowEnabled(1, false);
    grid.FocusCell(2, 3);
    // Row 1 is disabled too, so disabling the current row 3 moves the grid to row 2, the first
    // enabled one.
    grid.setRowEnabled(3, false);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(grid.RowEnabled(3));
    grid.FocusCell(2, 3); // disabled rows are skipped
    EXPECT_EQ(grid.Row(), 2);
}

} // namespace

namespace {

TEST(StringGridSelection, TheRectangleCopiesIntoTheFlags)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.setRowSelect(8, true);
    grid.setSelection(TGridRect{1, 2, 3, 4});
    // With false the rectangle's rows 2 to 4 are added, and the flag on row 8 is kept.
    grid.SelectionToRowSelect(false);
    EXPECT_TRUE(grid.RowSelect(3));
    EXPECT_TRUE(grid.RowSelect(8));
    // With true the old flags are cleared first, leaving exactly the three rectangle rows.
    grid.SelectionToRowSelect(true);
    EXPECT_FALSE(grid.RowSelect(8));
    EXPECT_EQ(grid.RowSelectCount(), 3);
    grid.SelectionToColSelect(true);
    EXPECT_TRUE(grid.ColSelect(2));
    EXPECT_FALSE(grid.ColSelect(4));
    EXPECT_EQ(grid.ColSelectCount(), 3); // the rectangle's width without the mode
}

TEST(StringGridSelection, ModifiedRowsAreCountedAndCleared)
{
    TExStringGrid grid;
    grid.setRowModified(2, true);
    grid.setRowModified(5, true);
    // Flagging row 5 a second time does not add to the count.
    grid.setRowModified(5, true);
    EXPECT_EQ(grid.ModifiedRowCount(), 2);
    grid.ClearModifiedRows();
    EXPECT_EQ(grid.ModifiedRowCount(), 0);
    EXPECT_FALSE(grid.RowModified(2));
}

TEST(StringGridSelection, SwapCellsExchangesTextsAndProperties)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("a"));
    grid.setColors(1, 1, 0x0000FF);
    grid.setCells(3, 4, QStringLiteral("b"));
    // The swap moves the texts and the color property; cell 1,1 ends with no properties, because
    // cell 3,4 had none.
    grid.SwapCells(TGridCoord{1, 1}, TGridCoord{3, 4});
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("a"));
    EXPECT_EQ(grid.Colors(3, 4), platform::TColor(0x0000FF));
    EXPECT_FALSE(grid.CellHasProperties(1, 1));
}

} // namespace
