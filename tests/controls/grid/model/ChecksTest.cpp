/*
 * Tests how TExStringGrid's check boxes, tri-state boxes and radio buttons behave. They cover how
 * a box's state relates to its cell text, how clicks, toggles, CheckAll and the space key change
 * it, which change events fire, how precise hit testing works, which errors cells outside the grid
 * raise, what undo records, and how row check boxes map shown rows to real rows once rows are
 * hidden. Each test builds its own grid, so no state is shared between them.
 */
#include "GridFixture.h"

#include "controls/base/widget/ExGridUndoRedo.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

TEST(StringGridChecks, ADataCheckBoxKeepsAStateText)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("N"));
    // The last argument makes the cell text carry the state, and the cell already holds "N", so
    // the true passed as the state does not override it.
    grid.AddCheckBox(1, 1, true, true);
    bool state = true;
    EXPECT_TRUE(grid.GetCheckBoxState(1, 1, state));
    EXPECT_FALSE(state); // the text decides
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("N"));
    // An empty cell gets the text for the requested state, "Y" for checked.
    grid.AddCheckBox(1, 2, true, true);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("Y"));
    grid.setCells(1, 3, QStringLiteral("maybe"));
    // "maybe" is neither state text, so adding the box replaces it with "N" to match the unchecked
    // state asked for.
    grid.AddCheckBox(1, 3, false, true);
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("N"));
    // A third text reads unchecked; a click writes the checked text.
    grid.setCells(1, 3, QStringLiteral("other"));
    EXPECT_FALSE(grid.IsChecked(1, 3));
    bool reported = false;
    // The handler keeps the bool that OnCheckBoxChange passes for the new state.
    grid.OnCheckBoxChange = [&](TExStringGrid *, int, int, bool s) { reported = s; };
    EXPECT_TRUE(grid.ClickCellCheckBox(1, 3, false));
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("Y"));
    EXPECT_TRUE(reported);
}

TEST(StringGridChecks, TriStateClicksCycle)
{
    TExStringGrid grid;
    grid.AddCheckBox(2, 2, cbUnchecked);
    std::vector<bool> reports;
    grid.OnCheckBoxChange = [&](TExStringGrid *, int, int, bool s) { reports.push_back(s); };
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked};
    for (const TCheckBoxState expected : cycle) {
        grid.ToggleCheckBox(2, 2);
        TCheckBoxState state = cbChecked;
        EXPECT_TRUE(grid.GetCheckBoxState(2, 2, state));
        EXPECT_EQ(state, expected);
    }
    // Each of the three toggles fires OnCheckBoxChange once, yet the bool is false each time, even
    // after the toggle to cbChecked, so a tri-state handler cannot learn the state from it.
    EXPECT_EQ(reports, (std::vector<bool>{false, false, false}));
}

TEST(StringGridChecks, RadioButtonsOfAColumnAreExclusiveByClick)
{
    TExStringGrid grid;
    for (int r = 1; r < 10; ++r)
        grid.AddRadioButton(1, r, r == 5);
    EXPECT_TRUE(grid.ClickRadioButton(1, 3, false));
    EXPECT_TRUE(grid.IsRadioButtonChecked(1, 3));
    EXPECT_FALSE(grid.IsRadioButtonChecked(1, 5));
    // A second click on the button already checked leaves it checked rather than clearing it.
    EXPECT_TRUE(grid.ClickRadioButton(1, 3, false));
    EXPECT_TRUE(grid.IsRadioButtonChecked(1, 3));
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), 3);
    // 99 is past the last row, and afterwards the column's index reads -1.
    grid.SetRadioButtonColumnIndex(1, 99);
    EXPECT_EQ(grid.GetRadioButtonColumnIndex(1), -1);
    EXPECT_FALSE(grid.ClickRadioButton(2, 3, false));
}

TEST(StringGridChecks, PreciseHitTestFindsTheSquare)
{
    TExStringGrid grid;
    // The row height is fixed so that the offsets below fall at known places in the cell.
    grid.setRowHeights(2, 20);
    grid.AddCheckBox(1, 2, false, false);
    const platform::TRect r = grid.CellRect(1, 2);
    EXPECT_TRUE(grid.IsInCheckBox(1, 2, r.Right - 2, r.Top + 1)); // anywhere without precision
    // With PreciseCheckBoxCheck the point must fall inside the box's square; in this 20-pixel row,
    // offsets 2 and 16 from the cell's top-left corner hit, while 17 in either direction misses.
    grid.changeMouseActions([](TMouseActions &m) { m.PreciseCheckBoxCheck = true; });
    EXPECT_TRUE(grid.IsInCheckBox(1, 2, r.Left + 2, r.Top + 2));
    EXPECT_FALSE(grid.IsInCheckBox(1, 2, r.Left + 2, r.Top + 17));
    EXPECT_TRUE(grid.IsInCheckBox(1, 2, r.Left + 16, r.Top + 16));
    EXPECT_FALSE(grid.IsInCheckBox(1, 2, r.Left + 17, r.Top + 2));
    EXPECT_FALSE(grid.IsInCheckBox(2, 2, r.Left + 2, r.Top + 2)); // no box there
}

TEST(StringGridChecks, AddingOutsideTheGridRaises)
{
    TExStringGrid grid;
    EXPECT_THROW(grid.AddCheckBox(5, 1, true, false), platform::Error);
    EXPECT_THROW(grid.AddCheckBox(1, 10, cbChecked), platform::Error);
    EXPECT_THROW(grid.AddRadioButton(1, 10, true), platform::Error);
    // Bounds are checked against all columns, hidden ones included: column 4 is no longer shown,
    // yet a box may still be added there.
    grid.HideColumn(4);
    EXPECT_NO_THROW(grid.AddCheckBox(4, 1, true, false));
}

TEST(StringGridChecks, AClickIsUndoneOnlyWhereTheStateIsTheText)
{
    // Undo writes texts back: a fixed "N"/"Y" recorded for a plain box
    // overwrote its caption.
    TExStringGrid grid;
    TExGridUndoRedo undo;
    grid.setUndoRedo(&undo);
    grid.setCells(1, 1, QStringLiteral("caption"));
    grid.AddCheckBox(1, 1, false, false);
    // This box keeps its state apart from its text, so its click records nothing, and the caption
    // cannot later be overwritten by an undo.
    grid.ClickCellCheckBox(1, 1, false);
    EXPECT_EQ(undo.ItemCount(), 0);
    grid.setCells(1, 2, QStringLiteral("other"));
    grid.AddCheckBox(1, 2, false, true); // writes "N"
    grid.setCells(1, 2, QStringLiteral("N"));
    grid.ClickCellCheckBox(1, 2, false);
    ASSERT_EQ(undo.ItemCount(), 1);
    // The undo item holds the text before and after the click, so Undo writes "N" back.
    EXPECT_EQ(undo.Items().back().OrigValue, QStringLiteral("N"));
    EXPECT_EQ(undo.Items().back().Value, QStringLiteral("Y"));
    undo.Undo();
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("N"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("caption"));
    // Locals are destroyed in reverse order, undo before grid, so the grid is detached first and
    // holds no pointer to it then.
    grid.setUndoRedo(nullptr);
}

TEST(StringGridChecks, ARowCheckBoxClickSelectsTheRow)
{
    TExStringGrid grid;
    grid.setRowCount(4);
    grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
    // HotmailRowSelect turns cells of the fixed column 0 into row check boxes.
    ASSERT_EQ(grid.GetCellType(0, 2), ctRowCheckBox);
    const QString text = grid.GetCellEx(0, 2);
    EXPECT_TRUE(grid.ClickCellCheckBox(0, 2, false));
    EXPECT_TRUE(grid.RowSelect(2));
    // The click flips the row's selection and leaves the cell text as it was.
    EXPECT_EQ(grid.GetCellEx(0, 2), text);
    EXPECT_TRUE(grid.ClickCellCheckBox(0, 2, false));
    EXPECT_FALSE(grid.RowSelect(2));
}

// A persistent selection marks real rows: the row check box of a shown row
// reads and turns its real row's mark, the one the row removals read.
TEST(StringGridChecks, ARowCheckBoxPastAHiddenRowMarksItsRealRow)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.changeMouseActions([](TMouseActions &m) {
        m.HotmailRowSelect = true;
        m.DisjunctRowSelect = true;
        m.RowSelectPersistent = true;
    });
    grid.HideRow(2); // shown row 3 is real row 4
    EXPECT_TRUE(grid.ClickCellCheckBox(0, 3, false));
    EXPECT_TRUE(grid.RowSelect(4));
    EXPECT_FALSE(grid.RowSelect(3)) << "real row 3, shown at 2, was not pressed";
    // GetCellGraphic takes the shown row, and its FCellBoolean mirrors the selection of that row's
    // real row.
    ASSERT_NE(grid.GetCellGraphic(0, 3), nullptr);
    EXPECT_TRUE(grid.GetCellGraphic(0, 3)->FCellBoolean);
    EXPECT_FALSE(grid.GetCellGraphic(0, 2)->FCellBoolean);
    // IsChecked and SetCheckBoxState take real rows, while SetCheckBoxStateNotify takes the shown
    // row: shown row 4 is real row 5 here, so it clears the mark set just above.
    EXPECT_TRUE(grid.IsChecked(0, 4)); // by real row
    EXPECT_FALSE(grid.IsChecked(0, 3));
    EXPECT_TRUE(grid.SetCheckBoxState(0, 5, true)); // real row 5, shown at 4
    EXPECT_TRUE(grid.RowSelect(5));
    EXPECT_TRUE(grid.SetCheckBoxStateNotify(0, 4, false)); // shown row 4
    EXPECT_FALSE(grid.RowSelect(5));
    grid.RemoveSelectedRows();
    // Each remaining shown row is checked so that label row 4 is found nowhere.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        EXPECT_NE(grid.Cells(1, r), label(1, 4)) << "the checked row went";
    EXPECT_EQ(grid.Cells(1, 2), label(1, 3)) << "the row shown above it stays";
}

TEST(StringGridChecks, ReadOnlyCellsRefuseClicksUnlessAlwaysActive)
{
    TExStringGrid grid;
    grid.setOptions(grid.Options() | goEditing);
    grid.AddCheckBox(1, 1, false, false);
    grid.setReadOnly(1, 1, true);
    EXPECT_FALSE(grid.ClickCellCheckBox(1, 1, true));
    EXPECT_FALSE(grid.IsChecked(1, 1));
    // ControlLook returns a copy, so the change takes effect only once it is written back with
    // setControlLook.
    TGridControlLook look = grid.ControlLook();
    look.CheckAlwaysActive = true;
    grid.setControlLook(look);
    EXPECT_TRUE(grid.ClickCellCheckBox(1, 1, true));
    EXPECT_TRUE(grid.IsChecked(1, 1));
}

TEST(StringGridChecks, StateByRealRowReachesHiddenRows)
{
    TExStringGrid grid;
    grid.AddCheckBox(1, 6, false, true);
    grid.HideRow(2);
    // Row 6 is a real row, so with row 2 hidden the state lands on label row 6, which AllCells
    // reads by real index, not on shown row 6.
    EXPECT_TRUE(grid.SetCheckBoxState(1, 6, true));
    EXPECT_EQ(grid.AllCells(1, 6), QStringLiteral("Y"));
    bool state = false;
    EXPECT_TRUE(grid.GetCheckBoxState(1, 6, state));
    EXPECT_TRUE(state);
    // The box's own row can be hidden and still takes a new state, with its text following it.
    grid.HideRow(6);
    EXPECT_TRUE(grid.SetCheckBoxState(1, 6, false));
    EXPECT_EQ(grid.AllCells(1, 6), QStringLiteral("N"));
}

TEST(StringGridChecks, CheckAllReportsOnlyBoxesThatChanged)
{
    TExStringGrid grid;
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, false, false);
    grid.AddCheckBox(1, 3, false, true);
    int reports = 0;
    grid.OnCheckBoxChange = [&](TExStringGrid *, int, int, bool) { ++reports; };
    grid.CheckAll(1);
    // The first box was already checked, so only the second and third boxes report a change.
    EXPECT_EQ(reports, 2);
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(grid.IsChecked(1, r));
}

} // namespace

namespace {

TEST(StringGridChecks, ColumnsOfBoxesStartAtTheFirstNormalRowUnlessCheckAllCheck)
{
    TExStringGrid grid;
    grid.AddCheckBoxColumn(1);
    // Without CheckAllCheck the column starts at the first normal row, so fixed row 0 gets no box
    // while the last row, 9, does.
    EXPECT_FALSE(grid.HasCheckBox(1, 0));
    EXPECT_TRUE(grid.HasCheckBox(1, 9));
    // With CheckAllCheck the fixed row gets a box too, in the state the column was added with, and
    // removing the column takes it away again.
    grid.changeMouseActions([](TMouseActions &m) { m.CheckAllCheck = true; });
    grid.AddTriStateCheckBoxColumn(2, cbGrayed);
    TCheckBoxState state = cbUnchecked;
    EXPECT_TRUE(grid.GetCheckBoxState(2, 0, state));
    EXPECT_EQ(state, cbGrayed);
    grid.RemoveCheckBoxColumn(2);
    EXPECT_FALSE(grid.HasCheckBox(2, 0));
    grid.AddRadioButtonColumn(3);
    EXPECT_TRUE(grid.HasRadioButton(3, 4));
    grid.RemoveRadioButtonColumn(3);
    EXPECT_FALSE(grid.HasRadioButton(3, 4));
    // A box from AddCheckBoxColumn counts as a click control and not as a data text cell.
    EXPECT_TRUE(grid.IsClickControlCell(1, 3));
    EXPECT_FALSE(grid.IsDataTextCell(1, 3));
}

TEST(StringGridChecks, AColumnOfBoxesGivesNodesThreeStatesAndSummariesNone)
{
    TExStringGrid grid;
    grid.AddNode(1, 3); // rows 2 and 3 under it
    grid.MarkSummaryRow(4);
    ASSERT_TRUE(grid.IsSummary(4));
    // Normal rows come out checked, the node's row gets a tri-state box that reads cbUnchecked
    // although rows 2 and 3 under it read checked, summary row 4 gets no box, and row 5 past the
    // node is checked.
    grid.AddCheckBoxColumn(2, true, false);
    TCheckBoxState node = cbChecked;
    EXPECT_TRUE(grid.GetCheckBoxState(2, 1, node));
    EXPECT_EQ(node, cbUnchecked);
    EXPECT_EQ(grid.GetCellType(2, 1), ctTriStateCheckBox);
    EXPECT_TRUE(grid.IsChecked(2, 2));
    EXPECT_TRUE(grid.IsChecked(2, 3));
    EXPECT_FALSE(grid.HasCheckBox(2, 4));
    EXPECT_TRUE(grid.IsChecked(2, 5));
}

TEST(StringGridChecks, TheSpaceKeyAdvancesARadioGroupRoundToTheFirst)
{
    TExStringGrid grid;
    QStringList options{"a", "b", "c"};
    // The group starts at index 2, the last of three items, so the next item wraps round to index
    // 0 and the cell text becomes "a".
    grid.AddRadio(1, 1, 0, 2, &options);
    EXPECT_TRUE(grid.SelectNextRadioItem(1, 1, false));
    int idx = -1;
    grid.GetRadioIdx(1, 1, idx);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a"));
    // A group that follows its text keeps its marker.
    grid.AddRadio(1, 2, 0, -2, &options);
    grid.setCells(1, 2, QStringLiteral("b"));
    // The text moves on from "b" to "c" while the -2 marker stays as the stored index.
    EXPECT_TRUE(grid.SelectNextRadioItem(1, 2, false));
    grid.GetRadioIdx(1, 2, idx);
    EXPECT_EQ(idx, -2);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("c"));
}

} // namespace

namespace {

// A box or radio button asked for a cell outside the grid, before it or
// past it, raises "Invalid cell" and leaves the cells as they were.
TEST(StringGridChecks, ABoxOutsideTheGridRaisesInvalidCell)
{
    const std::pair<const char *, std::function<void(TExStringGrid &, int, int)>> adds[] = {
        {"AddCheckBox", [](TExStringGrid &g, int c, int r) { g.AddCheckBox(c, r, true, false); }},
        {"AddCheckBox, three states", [](TExStringGrid &g, int c, int r) { g.AddCheckBox(c, r, cbGrayed); }},
        {"AddRadioButton", [](TExStringGrid &g, int c, int r) { g.AddRadioButton(c, r, true); }},
    };
    // The cells lie one before the first column, one before the first row, one past the last
    // column (5) and one past the last row (10).
    const QPoint cells[] = {{-1, 2}, {2, -1}, {5, 2}, {2, 10}};
    for (const auto &[name, add] : adds)
        for (const QPoint cell : cells) {
            SCOPED_TRACE(testing::Message() << name << " at " << cell.x() << "," << cell.y());
            TExStringGrid grid; // 5 columns, 10 rows
            // The binary snapshot is taken before the add and compared afterwards, so that any
            // cell written before the error shows up as a difference.
            const QByteArray before = grid.SaveToBinStream();
            try {
                add(grid, cell.x(), cell.y());
                // Reached only when the add returned without raising.
                ADD_FAILURE() << "no error";
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Invalid cell"));
            }
            EXPECT_EQ(grid.SaveToBinStream(), before);
        }
}

} // namespace
