// The grid's keys, pressed as a user presses them: a real key event to
// whatever has the focus.
#include "../KeyFixture.h"
#include "../MouseEvents.h"

#include "controls/grid/model/FloatingFooter.h"

#include <QLineEdit>

#include <functional>

using namespace controls;
using viewtest::KeyGrid;

namespace {

using GridKeys = KeyGrid;

// Leaving the grid for another control is its exit: OnExit fires and a
// reported selection change that the disjunct row flags do not hold yet
// becomes them. The grid's own editor taking the focus is no exit.
TEST_F(GridKeys, LeavingTheGridMakesThePendingRowSelection)
{
    // A second focusable control to move the focus to, so the grid sees a real exit.
    QLineEdit other(&window);
    other.setGeometry(0, 0, 40, 20);
    other.show();
    grid->setOptions(grid->Options() | goEditing);
    // DisjunctRowSelect makes the grid keep per-row selection flags, which RowSelect reads.
    grid->changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    int exits = 0;
    grid->OnExit = [&](QObject *) { ++exits; };
    // Moves the focus away and back, waiting up to five seconds for each step, so OnExit has its
    // chance to fire.
    const auto leave = [&] {
        other.setFocus();
        testsupport::processEventsUntil([&] { return other.hasFocus(); }, std::chrono::seconds(5));
        grid->setFocus();
        testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
    };

    // F2 opens the editor and Escape closes it. That focus change stays inside the grid, so no
    // exit is counted.
    at(1, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    key(Qt::Key_Escape);
    EXPECT_EQ(exits, 0);

    // The selection on row 5 is reported through DoSelectionChanged, but row 5's flag is still
    // unset until the grid is left.
    grid->setSelection(TGridRect{1, 5, 1, 5});
    grid->DoSelectionChanged(1, 5, 1, 5);
    EXPECT_FALSE(grid->RowSelect(5));
    leave();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(grid->RowSelect(5));

    // Nothing pending: the next exit leaves the flags alone.
    grid->setSelection(TGridRect{1, 7, 1, 7});
    leave();
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(grid->RowSelect(7));

    // A Ctrl press that lets the row go moves the selection there, which is
    // no change to make at the exit.
    grid->setOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->ClearRowSelect();
    const auto pressRow = [&](int row, Qt::KeyboardModifiers keys) {
        viewtest::click(*grid, viewtest::centre(grid->CellRect(2, row)), Qt::LeftButton, keys);
    };
    pressRow(2, Qt::NoModifier);
    pressRow(4, Qt::ControlModifier);
    pressRow(2, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->RowSelect(4));
    EXPECT_FALSE(grid->RowSelect(2));
    // The exit must not flag row 2 again, because the Ctrl press already settled it.
    leave();
    EXPECT_FALSE(grid->RowSelect(2));
    // The handler captures the local exits counter, so it is cleared before the test ends.
    grid->OnExit = nullptr;
}

// With MoveScrollOnly on and 60 rows, Down scrolls TopRow from 1 to 2 while the current row stays
// 3. End scrolls to the last possible top, 60 minus the visible row count. PageDown cannot scroll
// beyond that.
TEST_F(GridKeys, MoveScrollOnlyMovesTheViewAndLeavesTheCell)
{
    grid->setRowCount(60);
    grid->changeNavigation([](TNavigation &n) { n.MoveScrollOnly = true; });
    at(2, 3);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(grid->Row(), 3);
    key(Qt::Key_End);
    const int lastTop = grid->TopRow();
    EXPECT_EQ(lastTop, 60 - grid->VisibleRowCount());
    key(Qt::Key_PageDown);
    EXPECT_EQ(grid->TopRow(), lastTop);
    // Left and Right keep their meaning.
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 3);
}

// Under RangeSelectAndEdit a typed character opens the editor with itself,
// Backspace too; one typed with Ctrl held starts no edit. The mouse moved
// afterwards, no button held, selects nothing.
TEST_F(GridKeys, TypingOpensTheEditorUnderRangeSelectAndEditWithoutCtrl)
{
    // Each case first turns goEditing off, so any editor that opens comes from RangeSelectAndEdit
    // alone. X opens it holding "x" and Backspace opens it empty, while Ctrl+1 opens nothing.
    grid->changeMouseActions([](TMouseActions &m) { m.RangeSelectAndEdit = true; });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool opens;
        QString text;
    } cases[] = {
        {Qt::Key_X, Qt::NoModifier, true, QStringLiteral("x")},
        {Qt::Key_Backspace, Qt::NoModifier, true, QString()},
        {Qt::Key_1, Qt::ControlModifier, false, QString()},
    };
    for (const auto &c : cases) {
        // Prints the key code in any failure from this iteration.
        SCOPED_TRACE(int(c.key));
        grid->setOptions(grid->Options() & ~TGridOptions(goEditing));
        grid->setCells(2, 2, QStringLiteral("hello"));
        at(2, 2);
        key(c.key, c.mods);
        EXPECT_EQ(editorOpen(), c.opens);
        // Moving the mouse over 4,5 with no button held must leave the current cell, and any
        // selection, at 2,2.
        viewtest::moveTo(*grid, viewtest::centre(grid->CellRect(4, 5)));
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), 2);
        if (editorOpen()) {
            EXPECT_EQ(editor()->text(), c.text);
            // Escape cancels the edit, so the cell keeps "hello" in every case.
            key(Qt::Key_Escape);
        }
        EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("hello"));
    }
}

// Alt with a letter that no button of a shown search panel answers is the
// window's: the grid lets it go on.
TEST_F(GridKeys, AltWithALetterGoesOnToTheWindowWithoutTheSearchPanel)
{
    // Counts every key press that reaches the window. Returning false lets each one continue.
    struct Heard : QObject {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            keys += e->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } heard;
    window.installEventFilter(&heard);
    // No search panel is shown here, so the grid must pass Alt+K on to the window, which hears it
    // once.
    key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(heard.keys, 1);
    window.removeEventFilter(&heard);
}

// Enter on a cell that cannot be edited is told, as a key and as its
// character, and opens nothing.
TEST_F(GridKeys, EnterOnAReadOnlyCellIsToldAndOpensNoEditor)
{
    QString typed;
    // Gathers every character the grid reports through OnKeyPress.
    grid->OnKeyPress = [&](QObject *, QChar &Key) { typed += Key; };
    // Runs once with goEditing off and once with it on. Both passes must report Enter and neither
    // may open an editor.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        grid->setOptions(editing ? grid->Options() | goEditing : grid->Options() & ~TGridOptions(goEditing));
        // Every cell refuses editing, so Enter has no cell to open.
        grid->OnCanEditCell = [](TExStringGrid *, int, int, bool &CanEdit) { CanEdit = false; };
        at(2, 2);
        keysDown.clear();
        typed.clear();
        key(Qt::Key_Return);
        // The fixture records each key-down code in keysDown. Enter must appear there exactly
        // once.
        EXPECT_EQ(keysDown, std::vector<int>{13});
        EXPECT_EQ(typed, QStringLiteral("\r"));
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(grid->Row(), 2);
    }
    grid->OnKeyPress = nullptr;
}

// Tab with goTabs moves on and still types its character: the key press
// hears it, and it opens no editor and types into no cell.
TEST_F(GridKeys, TabWithGoTabsMovesOnAndIsHeardAsACharacter)
{
    // Runs the four combinations of goEditing and RangeSelectAndEdit. Tab and Shift+Tab must each
    // move one column, report the tab character and leave both cells' texts unchanged.
    QString typed;
    grid->OnKeyPress = [&](QObject *, QChar &Key) { typed += Key; };
    grid->setOptions(grid->Options() | goTabs);
    grid->setCells(2, 2, QStringLiteral("b"));
    grid->setCells(3, 2, QStringLiteral("c"));
    for (const bool editing : {false, true})
        for (const bool rangeEdit : {false, true}) {
            SCOPED_TRACE(testing::Message() << editing << rangeEdit);
            grid->setOptions(editing ? grid->Options() | goEditing : grid->Options() & ~TGridOptions(goEditing));
            grid->changeMouseActions([&](TMouseActions &m) { m.RangeSelectAndEdit = rangeEdit; });
            at(2, 2);
            typed.clear();
            key(Qt::Key_Tab);
            EXPECT_EQ(grid->Col(), 3);
            EXPECT_EQ(typed, QStringLiteral("\t"));
            // If the move opened an editor, it must hold the target cell's own text, not a typed
            // tab.
            EXPECT_FALSE(editorOpen() && editor()->text() != QStringLiteral("c"));
            // The next key goes to the grid, not to an editor the move opened.
            grid->HideInplaceEdit();
            grid->setFocus();
            testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
            ASSERT_TRUE(grid->hasFocus());
            typed.clear();
            key(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(typed, QStringLiteral("\t"));
            EXPECT_FALSE(editorOpen() && editor()->text() != QStringLiteral("b"));
            grid->HideInplaceEdit();
            EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("b"));
            EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("c"));
        }
    grid->OnKeyPress = nullptr;
}

TEST_F(GridKeys, HomeAndEndWithFirstLastCell)
{
    // With heFirstLastCell, Home goes to the first non-fixed cell and End to the last cell, 4,9,
    // in both directions at once.
    grid->changeNavigation([](TNavigation &n) { n.HomeEndKey = THomeEndAction::heFirstLastCell; });
    at(3, 5);
    key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), grid->FixedCols());
    EXPECT_EQ(grid->Row(), grid->FixedRows());
    // Only the Home press is recorded as a key-down at this point.
    EXPECT_EQ(keysDown, std::vector<int>{36});
    key(Qt::Key_End);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Row(), 9);
}

// Each case gives a CursorAdvance mode, a start cell, a key and the expected target.
TEST_F(GridKeys, CursorWrapsAtTheEdges)
{
    struct Case {
        TCursorAdvance advance;
        int col, row;
        Qt::Key key;
        int toCol, toRow;
    };
    // caLoop wraps within the same line: Left at column 1 goes to column 4 of the same row.
    // caSnake goes on to the neighbouring line: Left at 1,3 goes to 4,2, and Down at 2,9 goes to
    // 3,1. caDefault stops at the edge.
    const Case cases[] = {
        {TCursorAdvance::caLoop, 1, 3, Qt::Key_Left, 4, 3},    {TCursorAdvance::caSnake, 1, 3, Qt::Key_Left, 4, 2},
        {TCursorAdvance::caLoop, 4, 3, Qt::Key_Right, 1, 3},   {TCursorAdvance::caSnake, 4, 3, Qt::Key_Right, 1, 4},
        {TCursorAdvance::caLoop, 2, 1, Qt::Key_Up, 2, 9},      {TCursorAdvance::caSnake, 2, 9, Qt::Key_Down, 3, 1},
        {TCursorAdvance::caDefault, 1, 3, Qt::Key_Left, 1, 3},
    };
    for (const Case &c : cases) {
        grid->changeNavigation([&](TNavigation &n) { n.CursorAdvance = c.advance; });
        at(c.col, c.row);
        key(c.key);
        EXPECT_EQ(grid->Col(), c.toCol) << int(c.advance) << " " << c.col << "," << c.row << " key " << c.key;
        EXPECT_EQ(grid->Row(), c.toRow) << int(c.advance) << " " << c.col << "," << c.row << " key " << c.key;
    }
}

// With one fixed right column, column 3 is the last one the cursor can take. Right there must stay
// put even under caLoop, rather than wrapping to column 1.
TEST_F(GridKeys, AFixedRightColumnNeverWraps)
{
    grid->setFixedRightCols(1);
    grid->changeNavigation([](TNavigation &n) { n.CursorAdvance = TCursorAdvance::caLoop; });
    at(3, 3);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 3);
}

// Rows 4 and 5 are disabled, so Down from row 3 lands on 6 and Up returns to 3.
TEST_F(GridKeys, DownJumpsOverDisabledRows)
{
    grid->setRowEnabled(4, false);
    grid->setRowEnabled(5, false);
    at(1, 3);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 6);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 3);
    // Nothing enabled below: the row stays.
    for (int r = 7; r < grid->RowCount(); ++r)
        grid->setRowEnabled(r, false);
    at(1, 6);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 6);
}

// Column 1 holds each row's number, and column() joins them. The string therefore shows the row
// order: "124356789" means rows 3 and 4 swapped.
TEST_F(GridKeys, CtrlUpAndDownMoveTheSelectedRowsWithCursorMoveRows)
{
    grid->changeNavigation([](TNavigation &n) { n.CursorMoveRows = true; });
    grid->setOptions(grid->Options() | goRangeSelect);
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->setCells(1, r, QString::number(r));
    const auto column = [&] {
        QString s;
        for (int r = 1; r < grid->RowCount(); ++r)
            s += grid->Cells(1, r);
        return s;
    };
    at(1, 3);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(column(), QStringLiteral("124356789"));
    EXPECT_EQ(grid->Row(), 4) << "the row goes along";
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(column(), QStringLiteral("123456789"));
    EXPECT_EQ(grid->Row(), 3);

    // Rows 2 to 4 selected move as a block, and the selection with them.
    grid->setSelection({1, 2, 1, 4});
    key(Qt::Key_Down, Qt::ControlModifier);
    // Row 5 moves above the block of rows 2 to 4, which now fills rows 3 to 5.
    EXPECT_EQ(column(), QStringLiteral("152346789"));
    EXPECT_EQ(grid->Selection(), (TGridRect{grid->FixedCols(), 3, grid->ColCount() - 1, 5}));
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(column(), QStringLiteral("123456789"));
    EXPECT_EQ(grid->Selection(), (TGridRect{grid->FixedCols(), 2, grid->ColCount() - 1, 4}));
}

// One arrow press: the key, the start cell and the cell it must reach.
struct SkipCase {
    Qt::Key key;
    QPoint from;
    QPoint to;
};

// Column 2 and row 4 paint as fixed; column 4 is the last column.
TEST_F(GridKeys, ArrowsStepOverCellsThatPaintAsFixed)
{
    // Column 2 and row 4 report themselves as fixed, so arrows jump over them. For example Right
    // from 1,3 lands on 3,3 and Down from 1,3 lands on 1,5. The last case, Right from 3,3 to 4,3,
    // is a plain step.
    grid->OnIsFixedCell = [](TExStringGrid *, int ARow, int ACol, bool &IsFixed) { IsFixed = ACol == 2 || ARow == 4; };
    grid->setSelectionRectangle(true);
    int changes = 0;
    grid->OnSelectionChanged = [&](TExStringGrid *, int, int, int, int) { ++changes; };
    const SkipCase cases[] = {
        {Qt::Key_Right, {1, 3}, {3, 3}}, {Qt::Key_Left, {3, 3}, {1, 3}},  {Qt::Key_Down, {1, 3}, {1, 5}},
        {Qt::Key_Up, {1, 5}, {1, 3}},    {Qt::Key_Right, {3, 3}, {4, 3}},
    };
    for (const SkipCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " from " << c.from.x() << "," << c.from.y());
        at(c.from.x(), c.from.y());
        keysDown.clear();
        changes = 0;
        key(c.key);
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), c.to);
        // Each jump must still be a single key press that produces a single selection change.
        EXPECT_EQ(keysDown.size(), 1u);
        EXPECT_EQ(changes, 1) << "the move is told once";
    }
}

// With AppendOnArrowDown on, Down on the last row, 9, appends row 10. The cursor goes there and
// OnAutoAddRow receives 10. Once OnCanAddRow refuses, Down on the new last row changes nothing.
TEST_F(GridKeys, DownOnTheLastRowAppendsWhenAllowed)
{
    grid->changeNavigation([](TNavigation &n) { n.AppendOnArrowDown = true; });
    int added = -1;
    grid->OnAutoAddRow = [&](TExStringGrid *, int ARow) { added = ARow; };
    at(1, 9);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Row(), 10);
    EXPECT_EQ(added, 10);
    grid->OnCanAddRow = [](TExStringGrid *, bool &CanAdd) { CanAdd = false; };
    key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Row(), 10);
}

// With one fixed footer, row 9 is the footer holding "sum". Down from the last data row, 8,
// inserts an empty row 9 and pushes the footer to row 10.
TEST_F(GridKeys, AppendingKeepsTheFooterRowsAndTheirTexts)
{
    grid->setFixedFooters(1);
    grid->changeNavigation([](TNavigation &n) { n.AppendOnArrowDown = true; });
    grid->setCells(1, 9, QStringLiteral("sum"));
    at(1, 8);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_EQ(grid->Cells(1, 10), QStringLiteral("sum"));
    EXPECT_EQ(grid->Cells(1, 9), QString());
}

// A shown floating footer stays the last row: its texts and what it
// calculates; the appended row is an empty data row above it.
TEST_F(GridKeys, AppendingKeepsTheFloatingFooterAndItsSums)
{
    // Rows 1 to 8 hold 1 in column 2, and the floating footer on row 9 sums that column. After the
    // append, the footer is row 10 with a sum of 8. Writing 5 into the new row and recalculating
    // gives 8 + 5 = 13.
    for (int r = 1; r < 9; ++r)
        grid->setCells(2, r, QStringLiteral("1"));
    grid->FloatingFooter().setVisible(true);
    grid->FloatingFooter().setColumnCalc(2, acSUM);
    grid->setCells(1, 9, QStringLiteral("Total"));
    grid->changeNavigation([](TNavigation &n) { n.AppendOnArrowDown = true; });
    at(2, 8);
    key(Qt::Key_Down);
    ASSERT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_EQ(grid->Cells(1, 10), QStringLiteral("Total"));
    EXPECT_DOUBLE_EQ(grid->Floats(2, 10), 8);
    EXPECT_EQ(grid->Cells(1, 9), QString());
    EXPECT_EQ(grid->Cells(2, 9), QString());
    grid->setCells(2, 9, QStringLiteral("5"));
    grid->CalcFooter(-1);
    EXPECT_DOUBLE_EQ(grid->Floats(2, 10), 13) << "the new row counts in the footer";
}

TEST_F(GridKeys, HomeSkipsARowWithoutANavigableCell)
{
    // Only the current cell could be edited, and it refuses selection:
    // the row has no cell to go to, and Home must not pick one anyway.
    grid->setOptions(grid->Options() | goEditing);
    grid->OnCanEditCell = [](TExStringGrid *, int, int ACol, bool &CanEdit) { CanEdit = ACol == 3; };
    at(3, 2);
    grid->OnSelectCell = [](TCellGrid *, int col, int, bool &can) { can = can && col != 3; };
    // FirstNavigableCol returns -1 when a row has no cell to go to, so Home must leave the cursor
    // on column 3.
    ASSERT_EQ(grid->FirstNavigableCol(2), -1);
    key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 3);
}

TEST_F(GridKeys, SpaceTogglesACheckBoxOnlyWhereItMayChange)
{
    // Space reaches this box first in a grid without goEditing, and that grid keeps the box
    // unchecked.
    grid->AddCheckBox(2, 2, false, false);
    at(2, 2);
    key(Qt::Key_Space);
    bool state = true;
    grid->GetCheckBoxState(2, 2, state);
    EXPECT_FALSE(state) << "a read-only grid keeps its boxes";
    TGridControlLook look = grid->ControlLook();
    // CheckAlwaysActive lets Space toggle the box even in the read-only grid. The change is
    // reported once, with the new state true.
    look.CheckAlwaysActive = true;
    grid->setControlLook(look);
    std::vector<bool> clicks;
    grid->OnCheckBoxClick = [&](TExStringGrid *, int, int, bool State) { clicks.push_back(State); };
    key(Qt::Key_Space);
    grid->GetCheckBoxState(2, 2, state);
    EXPECT_TRUE(state);
    EXPECT_EQ(clicks, std::vector<bool>{true});
}

TEST_F(GridKeys, InsertAndDeleteRows)
{
    // The test inserts with Insert and deletes with Delete.
    grid->changeNavigation([](TNavigation &n) {
        n.AllowInsertRow = true;
        n.AllowDeleteRow = true;
    });
    grid->setCells(1, 5, QStringLiteral("five"));
    at(1, 5);
    // The new empty row takes row 5 and the cursor stays there, so "five" moves to row 6.
    key(Qt::Key_Insert);
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Cells(1, 6), QStringLiteral("five"));
    EXPECT_TRUE(grid->Modified());
    // A refused delete leaves the row count unchanged. Without the handler, Delete removes the
    // current row and "five" is back on row 5.
    grid->OnCanDeleteRow = [](TExStringGrid *, int, bool &CanDelete) { CanDelete = false; };
    key(Qt::Key_Delete);
    EXPECT_EQ(grid->RowCount(), 11);
    grid->OnCanDeleteRow = nullptr;
    key(Qt::Key_Delete);
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("five"));
}

// A row hidden above the current one leaves the new row beside the current
// row; the owner hears the new row's real index.
TEST_F(GridKeys, InsertWithAHiddenRowAboveGoesBesideTheCurrentRow)
{
    // Runs with both insert positions. Each pass resets the rows, hides row 2 and starts on shown
    // row 4, which holds "5". The new row takes shown row 4 before it or shown row 5 after it, and
    // the cursor follows the new row.
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after);
        grid->setRowCount(10);
        for (int r = 1; r < 10; ++r)
            grid->setCells(1, r, QString::number(r));
        grid->changeNavigation([&](TNavigation &n) {
            n.AllowInsertRow = true;
            n.InsertPosition = after ? TInsertPosition::pInsertAfter : TInsertPosition::pInsertBefore;
        });
        grid->HideRow(2);
        at(1, 4);
        ASSERT_EQ(grid->Cells(1, 4), QStringLiteral("5"));
        std::vector<int> told;
        grid->OnAutoInsertRow = [&](TExStringGrid *, int ARow) { told.push_back(ARow); };
        key(Qt::Key_Insert);
        const int added = after ? 5 : 4;
        EXPECT_EQ(grid->Cells(1, added), QString());
        EXPECT_EQ(grid->Cells(1, after ? 4 : 5), QStringLiteral("5"));
        EXPECT_EQ(grid->Row(), added);
        // The handler receives the real index of the new row, not the shown one; RealRowIndex
        // converts between the two.
        EXPECT_EQ(told, std::vector<int>{grid->RealRowIndex(added)});
        // The hidden row keeps its text, so the insert did not land in it.
        EXPECT_EQ(grid->AllCells(1, 2), QStringLiteral("2"));
        grid->OnAutoInsertRow = nullptr;
        grid->UnHideRowsAll();
    }
}

// With FixedRowAlways and a row count of 1, the grid holds only its header. Insert with
// pInsertAfter must add row 1 below the header and leave the header's text in place.
TEST_F(GridKeys, InsertAfterInAGridOfFixedRowsAloneKeepsTheHeader)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AllowInsertRow = true;
        n.InsertPosition = TInsertPosition::pInsertAfter;
    });
    grid->setFixedRowAlways(true);
    grid->setRowCount(1);
    ASSERT_EQ(grid->FixedRows(), 1);
    grid->setCells(1, 0, QStringLiteral("head"));
    key(Qt::Key_Insert);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("head"));
    EXPECT_EQ(grid->Cells(1, 1), QString());
    EXPECT_EQ(grid->Row(), 1);
}

// Under disjunct cell selection Shift+arrows put the cells the range
// covers into the chosen cells, the current cell aside, and take out again
// the cells a shrinking range leaves.
TEST_F(GridKeys, ShiftArrowsUnderDisjunctCellSelectionFollowTheRange)
{
    // Range select is on and editing off, so Shift+arrows stretch a range from 1,1 that the
    // disjunct cell flags must follow.
    grid->changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    grid->setOptions((grid->Options() | goRangeSelect) & ~TGridOptions(goEditing));
    at(1, 1);
    // Every cell whose disjunct flag is set, scanned column by column.
    const auto chosen = [this] {
        std::vector<std::pair<int, int>> cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            for (int r = 0; r < grid->RowCount(); ++r)
                if (grid->SelectedCells(c, r))
                    cells.emplace_back(c, r);
        return cells;
    };
    // Every cell inside the selection rectangle except the current one. min and max keep the loops
    // working whichever corner the range grew from.
    const auto rangeLessCurrent = [this] {
        std::vector<std::pair<int, int>> cells;
        const TGridRect sel = grid->Selection();
        for (int c = std::min(sel.Left, sel.Right); c <= std::max(sel.Left, sel.Right); ++c)
            for (int r = std::min(sel.Top, sel.Bottom); r <= std::max(sel.Top, sel.Bottom); ++r)
                if (c != grid->Col() || r != grid->Row())
                    cells.emplace_back(c, r);
        return cells;
    };
    // Right, Right and Down grow the range, then Left and Up shrink it again. After each key the
    // flags must match the range exactly.
    for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        key(k, Qt::ShiftModifier);
        EXPECT_EQ(chosen(), rangeLessCurrent()) << "after key " << k;
    }
}

// Space chooses the current cell alone, Ctrl+Space adds or takes it; both
// ask OnSelectCell first, which may refuse.
TEST_F(GridKeys, SpaceUnderDisjunctCellSelectionChoosesTheCurrentCell)
{
    // allow sets what OnSelectCell answers, and asked counts how often it is consulted.
    grid->changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    grid->setOptions(grid->Options() & ~TGridOptions(goEditing));
    bool allow = true;
    int asked = 0;
    grid->OnSelectCell = [&](TCellGrid *, int, int, bool &CanSelect) {
        ++asked;
        CanSelect = allow;
    };
    // Cell 3,3 is chosen first, so the test can see plain Space clear the other chosen cells.
    grid->setSelectedCells(3, 3, true);
    at(2, 2);
    asked = 0;
    key(Qt::Key_Space);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(grid->SelectedCells(2, 2));
    EXPECT_FALSE(grid->SelectedCells(3, 3)) << "the others go";
    at(3, 2);
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(grid->SelectedCells(2, 2));
    EXPECT_TRUE(grid->SelectedCells(3, 2));
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(grid->SelectedCells(3, 2));
    allow = false;
    // OnSelectCell now refuses, so plain Space must leave 2,2 chosen rather than clearing it.
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->SelectedCells(2, 2)) << "refused: nothing changes";
}

// One fixed right column and one footer row leave columns 1 to 3 and rows 1 to 8 as normal cells.
// Ctrl+A selects exactly that rectangle, and only when goRangeSelect is set.
TEST_F(GridKeys, CtrlASelectsTheNormalCellsOfARangeGrid)
{
    grid->setFixedRightCols(1);
    grid->setFixedFooters(1);
    grid->setOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    at(2, 2);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->Selection().Bottom - grid->Selection().Top, 0) << "no range select: nothing";
    grid->setOptions(grid->Options() | goRangeSelect);
    key(Qt::Key_A, Qt::ControlModifier);
    const TGridRect sel = grid->Selection();
    EXPECT_EQ(sel.Left, 1);
    EXPECT_EQ(sel.Top, 1);
    EXPECT_EQ(sel.Right, 3);
    EXPECT_EQ(sel.Bottom, 8);
}

// Ctrl+A makes the last normal cell current, scrolled into view, and
// presses and releases the left button on it, which the owner sees; the
// normal cells stay selected.
TEST_F(GridKeys, CtrlAClicksTheLastNormalCellAndKeepsAllSelected)
{
    // 60 rows with a footer make row 58 and column 3 the last normal cell, which is off screen
    // until Ctrl+A scrolls to it.
    grid->setRowCount(60);
    grid->setFixedRightCols(1);
    grid->setFixedFooters(1);
    grid->setOptions(grid->Options() | goRangeSelect);
    struct Press {
        platform::TMouseButton button;
        platform::TShiftState shift;
        QPoint at;
        TGridCoord cell;    // under the point
        TGridCoord current; // when the button went down or up
    };
    std::vector<Press> downs;
    std::vector<Press> ups;
    // Turns one mouse callback into a record: the cell under the point, from MouseToCell, and the
    // current cell at that moment.
    const auto press = [this](platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) {
        Press p{Button, Shift, {X, Y}, {-1, -1}, {grid->Col(), grid->Row()}};
        grid->MouseToCell(X, Y, p.cell.X, p.cell.Y);
        // The press lands 2 pixels inside the cell's top-left corner.
        const platform::TRect r = grid->CellRect(p.cell.X, p.cell.Y);
        EXPECT_EQ(QPoint(X, Y), QPoint(r.Left + 2, r.Top + 2));
        return p;
    };
    grid->OnMouseDown = [&](TExStringGrid *, platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) {
        downs.push_back(press(Button, Shift, X, Y));
    };
    grid->OnMouseUp = [&](TExStringGrid *, platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) {
        ups.push_back(press(Button, Shift, X, Y));
    };
    at(2, 2);
    ASSERT_EQ(grid->TopRow(), 1);
    key(Qt::Key_A, Qt::ControlModifier);
    // All normal cells stay selected even after the click on the last one.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 58}));
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    for (const Press &p : {downs[0], ups[0]}) {
        EXPECT_EQ(p.button, platform::mbLeft);
        EXPECT_EQ(p.shift, platform::TShiftState());
        EXPECT_EQ(p.cell, (TGridCoord{3, 58})) << "the last normal cell, scrolled into view";
        EXPECT_EQ(p.current, (TGridCoord{3, 58}));
    }
    EXPECT_EQ(grid->GridState(), gsNormal) << "the press ended with its release";
    // Without range or row select nothing is pressed.
    downs.clear();
    grid->setOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    at(2, 2);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(grid->Row(), 2);
}

// A descendant changes what Ctrl+A selects through AdjustKeySelection.
struct FirstThreeRowsGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    // Keeps every rectangle Ctrl+A offers, then cuts it to three rows. For example Top 1 gives
    // Bottom 3.
    std::vector<TGridRect> offered;
    void AdjustKeySelection(TGridRect &R) override
    {
        offered.push_back(R);
        R.Bottom = R.Top + 2;
    }
};

// A descendant grid of 5 columns and 10 rows, shown and focused.
template <class Grid>
Grid *shownDescendant(QWidget &window, const std::function<void(Grid &)> &setUp)
{
    // The grid is created as a child of window, so it is destroyed along with window. setUp runs
    // before the window is shown, and the function waits up to five seconds for the grid to get
    // the focus.
    auto *grid = new Grid(&window);
    window.resize(500, 300);
    grid->setGeometry(0, 0, 500, 300);
    grid->setColCount(5);
    grid->setRowCount(10);
    setUp(*grid);
    window.show();
    window.activateWindow();
    grid->setFocus();
    testsupport::processEventsUntil([grid] { return grid->hasFocus(); }, std::chrono::seconds(5));
    return grid;
}

TEST(GridKeysHook, CtrlASelectsWhatAdjustKeySelectionLeaves)
{
    QWidget window;
    auto *grid = shownDescendant<FirstThreeRowsGrid>(window, [](FirstThreeRowsGrid &g) {
        g.setFixedFooters(1);
        g.setOptions(g.Options() | goRangeSelect);
    });
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(grid->offered.size(), 1u);
    // No fixed right column here, so the offer reaches column 4. The footer on row 9 ends it at
    // row 8.
    EXPECT_EQ(grid->offered[0], (TGridRect{1, 1, 4, 8}));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 4, 3}));
}

// Ctrl+A and Enter onto a check box click as the mouse does: a descendant
// that overrides the control-level press and release hears what reaches
// them. The check box takes its press itself, so only its release goes on.
struct PressCountingGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    std::vector<QString> heard;
    // Logs each press and release that reaches these overridable methods, then passes it to the
    // grid's own handling so the click still takes effect.
    void GridMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override
    {
        heard.push_back(QStringLiteral("down %1 %2").arg(X).arg(Y));
        TExStringGrid::GridMouseDown(Button, Shift, X, Y);
    }
    void GridMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override
    {
        heard.push_back(QStringLiteral("up %1 %2").arg(X).arg(Y));
        TExStringGrid::GridMouseUp(Button, Shift, X, Y);
    }
};

TEST(GridKeysHook, CtrlAAndEnterOntoACheckBoxPressThroughTheOverridableMouseMethods)
{
    QWidget window;
    auto *grid = shownDescendant<PressCountingGrid>(window, [](PressCountingGrid &g) {
        g.setOptions(g.Options() | goRangeSelect | goEditing);
        g.changeNavigation([](TNavigation &n) {
            n.AdvanceOnEnter = true;
            n.AdvanceAutoEdit = false;
            n.AdvanceDirection = TAdvanceDirection::adLeftRight;
        });
        g.AddCheckBox(3, 2, false, false);
    });
    // Makes 2,2 current, so the advance starts from there and reaches the box on 3,2.
    grid->FocusCell(2, 2);
    const platform::TRect box = grid->CellRect(3, 2);
    grid->AdvanceToNextCell(2, 2, false, false, true, false, true);
    EXPECT_EQ(grid->heard, (std::vector<QString>{QStringLiteral("up %1 %2").arg(box.Left + 2).arg(box.Top + 2)}));
    bool checked = false;
    grid->GetCheckBoxState(3, 2, checked);
    EXPECT_TRUE(checked) << "clicked once";
    grid->heard.clear();
    // Cell 4,9 is the last normal cell here, and Ctrl+A must press and release 2 pixels inside its
    // corner.
    const platform::TRect last = grid->CellRect(4, 9);
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->heard, (std::vector<QString>{QStringLiteral("down %1 %2").arg(last.Left + 2).arg(last.Top + 2),
                                                 QStringLiteral("up %1 %2").arg(last.Left + 2).arg(last.Top + 2)}));
}

// A descendant puts the row the Insert key asks for in a place of its own:
// always at the end.
struct AppendingGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    std::vector<int> asked;
    // Records the row Insert asked for, then inserts at RowCount(), so the new row always goes
    // after the last one.
    void InsertAutoRow(int ARow) override
    {
        asked.push_back(ARow);
        TExStringGrid::InsertAutoRow(RowCount());
    }
};

TEST(GridKeysHook, TheInsertKeyAddsTheRowThroughInsertAutoRow)
{
    QWidget window;
    auto *grid = shownDescendant<AppendingGrid>(
        window, [](AppendingGrid &g) { g.changeNavigation([](TNavigation &n) { n.AllowInsertRow = true; }); });
    grid->setCells(1, 5, QStringLiteral("five"));
    grid->FocusCell(1, 5);
    QTest::keyClick(grid, Qt::Key_Insert);
    // Insert from row 5 asks for row 5. Because the row goes to the end instead, "five" stays on
    // row 5.
    EXPECT_EQ(grid->asked, std::vector<int>{5});
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("five")) << "nothing moved down";
}

} // namespace

namespace {

// What the screen shows after rows were moved instead of painted again
// equals a full painting of the grid.
TEST_F(GridKeys, ScrolledRowsShowWhatAFullPaintShows)
{
    // Scrolls 30 rows down and 7 back up, processing events after each key so every scroll is
    // drawn. The window grab is then compared pixel by pixel with a full paint.
    grid->setRowCount(200);
    for (int r = 1; r < 200; ++r)
        grid->setCells(1, r, QStringLiteral("row %1").arg(r));
    grid->setOptions(grid->Options() | goRowSelect);
    QApplication::processEvents();
    for (int i = 0; i < 30; ++i) {
        key(Qt::Key_Down);
        QApplication::processEvents();
    }
    for (int i = 0; i < 7; ++i) {
        key(Qt::Key_Up);
        QApplication::processEvents();
    }
    // Ensures the view really scrolled before the screen and the full paint are compared.
    ASSERT_GT(grid->TopRow(), 1);
    // Both images are converted to RGB32, so pixel values compare equal whatever format the screen
    // and the paint produce.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = grid->paintToImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += shown.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace

namespace {

// Space chooses 1,1, and Ctrl+Space on 2,1 adds it and then takes it out again. Plain Space on 3,1
// replaces the whole choice, so only that one cell stays.
TEST_F(GridKeys, SpaceSelectsDisjunctCellsAndCtrlSpaceTogglesThem)
{
    grid->changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    at(1, 1);
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(grid->SelectedCells(1, 1));
    EXPECT_TRUE(grid->SelectedCells(2, 1));
    key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(grid->SelectedCells(2, 1));
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_FALSE(grid->SelectedCells(1, 1));
    EXPECT_TRUE(grid->SelectedCells(3, 1));
    EXPECT_EQ(grid->SelectedCellsCount(), 1);
}

} // namespace

TEST_F(GridKeys, SpaceClicksAButtonCellOnlyWhereTheCellMayChange)
{
    // Space reaches the button first in a grid without goEditing, where the button takes no keys.
    // After goEditing is turned on, the same Space reports exactly one click on 2,2.
    grid->AddButton(2, 2, 40, 16, QStringLiteral("Go"), haCenter, vaCenter);
    std::vector<QPoint> clicks;
    grid->OnButtonClick = [&](TExStringGrid *, int ACol, int ARow) { clicks.emplace_back(ACol, ARow); };
    at(2, 2);
    key(Qt::Key_Space);
    EXPECT_TRUE(clicks.empty()) << "a read-only grid's buttons take no keys";
    grid->setOptions(grid->Options() | goEditing);
    key(Qt::Key_Space);
    EXPECT_EQ(clicks, std::vector<QPoint>{QPoint(2, 2)});
}
