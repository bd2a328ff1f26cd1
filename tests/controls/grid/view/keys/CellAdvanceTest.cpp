// Moving on after Enter and Tab: where the current cell lands, what it
// appends, which events report it, and that a grid with nothing to enter
// ends the walk.
#include "../KeyFixture.h"

using namespace controls;
using viewtest::KeyGrid;

namespace {

// Fixture for Enter and Tab moves. It turns on editing and advance on Enter. It keeps
// AdvanceAutoEdit off, so a move opens no editor and the tests see only where the cursor lands.
// The cases below take the grid as 5 columns by 10 rows with the first data cell at 1,1.
struct CellAdvance : KeyGrid {
    void SetUp() override
    {
        KeyGrid::SetUp();
        // Or-ing goEditing into the current options keeps whatever options KeyGrid already set.
        grid->setOptions(grid->Options() | goEditing);
        grid->changeNavigation([](TNavigation &n) {
            n.AdvanceOnEnter = true;
            n.AdvanceAutoEdit = false;
        });
    }
    // x is the column and y the row, the same order as EnterCase's from and expected and as
    // at(col, row).
    QPoint cell() const { return {grid->Col(), grid->Row()}; }
    // Advances from the current cell with the last flag false. The tests near the end pass true
    // there, and then a check box or button in the cell reached is clicked.
    bool enter() { return grid->AdvanceToNextCell(grid->Col(), grid->Row(), false, false, true, false, false); }
    // For the 5 by 10 grid this is 4; the case table writes it as -1.
    int lastCol() const { return grid->ColCount() - 1; }
    // For the 5 by 10 grid this is 9.
    int lastRow() const { return grid->RowCount() - 1; }
};

// One row of the Enter table: the navigation settings to apply, the start cell, where the cursor
// must end up and the grid size that must follow.
struct EnterCase {
    const char *name;
    TAdvanceDirection direction;
    bool loop;
    bool insert;
    QPoint from; // -1 stands for the last column or row
    QPoint expected;
    // Width is the column count and height the row count. The test derives from it which append
    // event must have fired.
    QSize size; // the grid's size after the advance
};

// Runs LandsOnItsCell once for each entry of kEnterCases.
class EnterAdvance : public CellAdvance, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterAdvance, LandsOnItsCell)
{
    const EnterCase &c = GetParam();
    // Only these three settings vary per case. AdvanceOnEnter and the edit settings come from the
    // fixture.
    grid->changeNavigation([&](TNavigation &n) {
        n.AdvanceDirection = c.direction;
        n.AdvanceOnEnterLoop = c.loop;
        n.AdvanceInsert = c.insert;
    });
    // -1 means the event never fired; a case without growth expects exactly that.
    int addedRow = -1;
    int addedCol = -1;
    grid->OnAutoAddRow = [&](TExStringGrid *, int ARow) { addedRow = ARow; };
    grid->OnAutoInsertCol = [&](TExStringGrid *, int ACol) { addedCol = ACol; };
    // Resolves the -1 placeholders. For example {-1, 3} becomes at(4, 3) and {-1, -1} becomes
    // at(4, 9).
    at(c.from.x() < 0 ? lastCol() : c.from.x(), c.from.y() < 0 ? lastRow() : c.from.y());
    enter();
    EXPECT_EQ(cell(), c.expected);
    EXPECT_EQ(QSize(grid->ColCount(), grid->RowCount()), c.size);
    // A row was appended only if the grid grew past 10 rows, and then its index is the new last
    // row. For example a size of {5, 11} expects row 10, while {5, 10} expects -1. The column
    // check works the same way: a width of 6 expects column 5.
    EXPECT_EQ(addedRow, c.size.height() > 10 ? c.size.height() - 1 : -1);
    EXPECT_EQ(addedCol, c.size.width() > 5 ? c.size.width() - 1 : -1);
}

using enum TAdvanceDirection;
// Example: "end of row 3 goes to row 4" starts at 4,3, runs off the right edge under adLeftRight
// and lands on the first data column of the next row, 1,4. "last column appends a column" starts
// at 4,9 and goes top to bottom with insert on. It adds column 5, lands on 5,1 and leaves the grid
// 6 by 10.
const EnterCase kEnterCases[] = {
    {"along the row", adLeftRight, true, false, {2, 3}, {3, 3}, {5, 10}},
    {"end of row 3 goes to row 4", adLeftRight, true, false, {-1, 3}, {1, 4}, {5, 10}},
    {"last data row wraps to the top", adLeftRight, true, false, {-1, -1}, {1, 1}, {5, 10}},
    {"last data row stays without loop", adLeftRight, false, false, {-1, -1}, {4, 9}, {5, 10}},
    {"last data row appends a row", adLeftRight, true, true, {-1, -1}, {1, 10}, {5, 11}},
    {"in the row wraps to its start", adLeftRightInRow, true, false, {-1, 3}, {1, 3}, {5, 10}},
    {"down the column", adTopBottom, true, false, {2, 3}, {2, 4}, {5, 10}},
    {"column end goes to the next column", adTopBottom, true, false, {2, -1}, {3, 1}, {5, 10}},
    {"last column appends a column", adTopBottom, true, true, {-1, -1}, {5, 1}, {6, 10}},
    {"last column without insert goes home", adTopBottom, true, false, {-1, -1}, {1, 1}, {5, 10}},
    {"in the column wraps to its top", adTopBottomInCol, true, false, {2, -1}, {2, 1}, {5, 10}},
};
// GoogleTest names allow only letters, digits and underscores, so every other character of the
// case name becomes '_'. For example "end of row 3 goes to row 4" becomes
// "end_of_row_3_goes_to_row_4".
INSTANTIATE_TEST_SUITE_P(Cases, EnterAdvance, testing::ValuesIn(kEnterCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// Cells 2,2 and 3,2 refuse editing, so Enter from 1,2 passes both and lands on 4,2. OnAutoAdvance
// is told once, with the start and the final cell, not once for each skipped cell.
TEST_F(CellAdvance, SkipsReadOnlyCellsAndReportsTheFirstStart)
{
    grid->setReadOnly(2, 2, true);
    grid->setReadOnly(3, 2, true);
    std::vector<QString> events;
    grid->OnAutoAdvance = [&](TExStringGrid *, int OldRow, int OldCol, int &NewRow, int &NewCol, bool &) {
        // The handler receives row before column, but the text is written column first so it reads
        // like at() and cell().
        events.push_back(QStringLiteral("advance %1,%2 -> %3,%4").arg(OldCol).arg(OldRow).arg(NewCol).arg(NewRow));
    };
    at(1, 2);
    enter();
    EXPECT_EQ(cell(), QPoint(4, 2));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("advance 1,2 -> 4,2")}));
}

TEST_F(CellAdvance, RefusedAdvanceStays)
{
    // Setting Allow to false in OnAutoAdvance vetoes the move, so the current cell must stay where
    // it was.
    grid->OnAutoAdvance = [](TExStringGrid *, int, int, int &, int &, bool &Allow) { Allow = false; };
    at(2, 2);
    enter();
    EXPECT_EQ(cell(), QPoint(2, 2));
}

// Every data cell, columns 1 to 4 by rows 1 to 9, is read-only. The walk must give up after one
// full round and leave the cursor on its start cell.
TEST_F(CellAdvance, NothingEditableEndsAfterOneRound)
{
    for (int c = 1; c < 5; ++c)
        for (int r = 1; r < 10; ++r)
            grid->setReadOnly(c, r, true);
    at(2, 2);
    enter(); // returns: before, it walked forever
    EXPECT_EQ(cell(), QPoint(2, 2));
}

// AdvanceInsert appends row 10, so RowCount becomes 11. OnCanEditCell refuses every row from 10
// on, so the advance finds no target there and the cursor stays at 4,9 even though the row was
// added.
TEST_F(CellAdvance, AppendedRowOfReadOnlyCellsStopsWithoutMoving)
{
    grid->changeNavigation([](TNavigation &n) { n.AdvanceInsert = true; });
    grid->OnCanEditCell = [](TExStringGrid *, int ARow, int, bool &CanEdit) { CanEdit = ARow < 10; };
    at(4, 9);
    enter();
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(cell(), QPoint(4, 9));
}

// Typing opens the editor on 2,2 under goEditing. Return first stores "ab" in the cell and then
// moves the cursor one cell to the right.
TEST_F(CellAdvance, EnterInTheEditorStoresAndMovesOn)
{
    at(2, 2);
    type(QStringLiteral("ab"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("ab"));
    EXPECT_EQ(cell(), QPoint(3, 2));
}

// With AdvanceAutoEdit on, the editor is already open on 3,2 after the move. The next typed "c"
// therefore goes into that cell and Return stores it there.
TEST_F(CellAdvance, EnterWithAutoEditOpensTheNextEditor)
{
    grid->changeNavigation([](TNavigation &n) { n.AdvanceAutoEdit = true; });
    at(2, 2);
    type(QStringLiteral("ab"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), QPoint(3, 2));
    EXPECT_TRUE(editorOpen());
    type(QStringLiteral("c"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("c"));
}

// Enter on a check box moves on and opens the editor of the cell it
// reaches, whatever that cell holds.
TEST_F(CellAdvance, EnterOnACheckBoxOpensTheNextEditor)
{
    grid->changeNavigation([](TNavigation &n) { n.AdvanceAutoEdit = true; });
    // The box sits on the cell being left. The cell reached, 3,2, is a plain text cell.
    grid->AddCheckBox(2, 2, false, false);
    at(2, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(), QPoint(3, 2));
    EXPECT_TRUE(editorOpen());
}

// The advance asks OnCellChanging once itself; the column's own event
// still comes from the move.
TEST_F(CellAdvance, EnterTellsEachChangeOnce)
{
    // Records the order in which the three changing events fire.
    std::vector<std::string> told;
    grid->OnColChanging = [&](TExStringGrid *, int, int, bool &) { told.push_back("col"); };
    grid->OnRowChanging = [&](TExStringGrid *, int, int, bool &) { told.push_back("row"); };
    grid->OnCellChanging = [&](TExStringGrid *, int, int, int, int, bool &) { told.push_back("cell"); };
    at(2, 2);
    // Drops the events that positioning with at() produced, so only the advance is checked.
    told.clear();
    enter();
    EXPECT_EQ(cell(), QPoint(3, 2));
    // "cell" comes from the advance's own query and "col" from the move. No "row" appears because
    // the row stays 2.
    EXPECT_EQ(told, (std::vector<std::string>{"cell", "col"}));
}

// With MaxEditLength 2, the second typed character fills the editor. AdvanceAuto then stores the
// text and moves on, and AdvanceAutoEdit opens the next editor, so "34" lands in 2,1 without any
// Enter press.
TEST_F(CellAdvance, FullTextMovesOnWithAdvanceAuto)
{
    grid->changeNavigation([](TNavigation &n) {
        n.AdvanceAuto = true;
        n.AdvanceAutoEdit = true;
    });
    grid->setMaxEditLength(2);
    at(1, 1);
    type(QStringLiteral("12"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
    EXPECT_EQ(cell(), QPoint(2, 1));
    type(QStringLiteral("34"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("34"));
    EXPECT_EQ(cell(), QPoint(3, 1));
}

// CursorWalkEditor: Right with the caret after the last character leaves the editor. The text is
// stored and the cursor moves to 3,2. Home then puts the caret at the start, so Left walks back
// out to 2,2.
TEST_F(CellAdvance, CaretWalksOutOfTheEditor)
{
    grid->changeNavigation([](TNavigation &n) { n.CursorWalkEditor = true; });
    at(2, 2);
    type(QStringLiteral("x"));
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("x"));
    EXPECT_EQ(cell(), QPoint(3, 2));
    EXPECT_TRUE(editorOpen()) << "CursorWalkAlwaysEdit opens the editor there";
    key(Qt::Key_Home);
    key(Qt::Key_Left);
    EXPECT_EQ(cell(), QPoint(2, 2));
}

// --- Tab -----------------------------------------------------------------------------------

struct TabAdvance : CellAdvance {
    void SetUp() override
    {
        CellAdvance::SetUp();
        grid->setOptions(grid->Options() | goTabs);
    }
};

// The merged area starts at 2,3. Tab from there must land on 4,3, beyond the whole merged block,
// not on a cell inside it.
TEST_F(TabAdvance, StepsOverAMergedArea)
{
    grid->MergeCells(2, 3, 2, 1);
    at(2, 3);
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), QPoint(4, 3));
}

// Tab from the last column of row 3 continues at the first data column of row 4.
TEST_F(TabAdvance, WrapsToTheNextRow)
{
    at(4, 3);
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), QPoint(1, 4));
}

// At the last cell, 4,9, with TabToNextAtEnd on, AdvanceAfterEdit returns false and puts the
// cursor back on 1,1. It also sends a Tab key press to the window, which is counted only after
// drain().
TEST_F(TabAdvance, LastCellHandsTheFocusOnWithTabToNextAtEnd)
{
    grid->changeNavigation([](TNavigation &n) { n.TabToNextAtEnd = true; });
    int parentTabs = 0;
    // Counts Tab key presses that reach the window. Returning false lets each press continue on
    // its normal path.
    struct TTabCounter : QObject {
        int &count;
        explicit TTabCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab)
                ++count;
            return false;
        }
    } counter(parentTabs);
    // The filter object lives on this test's stack, so it is removed again before the test ends.
    window.installEventFilter(&counter);
    at(4, 9);
    EXPECT_FALSE(grid->AdvanceAfterEdit(false));
    EXPECT_EQ(cell(), QPoint(1, 1));
    drain();
    EXPECT_EQ(parentTabs, 1);
    window.removeEventFilter(&counter);
}

// The editor opens by the cell grid's own press and release on the cell
// reached, which neither the owner's mouse events nor its cell-click events
// hear of.
TEST_F(TabAdvance, AutoEditOpensTheNextEditorWithoutMouseEvents)
{
    // Counts every mouse and cell-click event the owner could hear while Tab opens the next
    // editor. The editor must open with none of them firing.
    grid->changeNavigation([](TNavigation &n) { n.AdvanceAutoEdit = true; });
    int mouseEvents = 0;
    grid->OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) {
        ++mouseEvents;
    };
    // The same counting handler serves for the button's release.
    grid->OnMouseUp = grid->OnMouseDown;
    int cellClicks = 0;
    grid->OnClickCell = [&](TExStringGrid *, int, int) { ++cellClicks; };
    grid->OnCanClickCell = [&](TExStringGrid *, int, int, bool &) { ++cellClicks; };
    at(2, 3);
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(), QPoint(3, 3));
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(mouseEvents, 0);
    EXPECT_EQ(cellClicks, 0);
    // The handlers must still be assigned after the advance, not left cleared.
    ASSERT_TRUE(grid->OnMouseDown) << "the events are attached again";
    ASSERT_TRUE(grid->OnMouseUp);
}

// Cell 4,5 refuses editing. Shift+Tab from 1,5 lands on 3,4, the column the message explains. From
// 1,1 it wraps to the last row, 9. From 3,2 it is a plain step left to 2,2.
TEST_F(TabAdvance, ShiftTabRules)
{
    grid->setReadOnly(4, 5, true);
    at(1, 5);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell(), QPoint(3, 4)) << "row 4, at the last column navigable in row 5";
    at(1, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell().y(), 9) << "the first data row goes to the last";
    at(3, 2);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell(), QPoint(2, 2));
}

// With no fixed columns, and every cell refusing both selection and editing, Tab forward and back
// from 0,3 must return true. Neither direction may leave Col below 0.
TEST_F(TabAdvance, NothingNavigableEndsAndSetsNoColumnBeforeTheFirst)
{
    grid->setFixedCols(0);
    grid->OnSelectCell = [](TCellGrid *, int, int, bool &CanSelect) { CanSelect = false; };
    grid->OnCanEditCell = [](TExStringGrid *, int, int, bool &CanEdit) { CanEdit = false; };
    at(0, 3);
    EXPECT_TRUE(grid->AdvanceAfterEdit(true)); // returns: before, it walked forever
    EXPECT_GE(grid->Col(), 0);
    EXPECT_TRUE(grid->AdvanceAfterEdit(false));
    EXPECT_GE(grid->Col(), 0);
}

// Column 4 refuses selection, so moving on from 3,2 needs the next row, and OnRowChanging refuses
// that. The veto is installed after at() so that positioning itself is not blocked.
TEST_F(TabAdvance, RefusedRowChangeStays)
{
    grid->OnSelectCell = [](TCellGrid *, int ACol, int, bool &CanSelect) { CanSelect = ACol != 4; };
    at(3, 2);
    grid->OnRowChanging = [](TExStringGrid *, int, int, bool &Allow) { Allow = false; };
    grid->AdvanceAfterEdit(false);
    EXPECT_EQ(cell(), QPoint(3, 2));
}

} // namespace

// Enter onto a check box or a button clicks it through the grid's own
// mouse methods at the cell's corner: the owner hears what a click of the
// mouse there gives, the box ticked as it is pressed, the button clicked as
// it is let go.
TEST_F(CellAdvance, EnterOntoACheckBoxOrAButtonClicksItWithTheGridsOwnPress)
{
    // One control kind to place on 3,2, with the event log and the box state expected once Enter
    // reaches it.
    struct Case {
        const char *name;
        void (*add)(TExStringGrid &);
        QStringList expected;
        bool checked;
    };
    // The check box is ticked by the press: the log shows its state change, then the mouse down at
    // the cell's corner, OnClick and the up. The button cell reports a cell click and a button
    // click, with no mouse events. GetCheckBoxState on it leaves checked at its initial false.
    const Case cases[] = {
        {"check box",
         [](TExStringGrid &g) { g.AddCheckBox(3, 2, false, false); },
         {"check 3 2 1", "down 194 46", "click", "up 194 46"},
         true},
        {"button",
         [](TExStringGrid &g) { g.AddButton(3, 2, 40, 16, QStringLiteral("Go"), haLeft, vaTop); },
         {"cell click 3 2", "button 3 2"},
         false},
    };
    for (const Case &c : cases) {
        TExStringGrid &g = *grid;
        // Clears whatever control the previous case left on 3,2, so each case sees only its own.
        g.RemoveCheckBox(3, 2);
        g.RemoveButton(3, 2);
        c.add(g);
        QStringList log;
        g.OnCheckBoxClick = [&](TExStringGrid *, int ACol, int ARow, bool State) {
            log << QStringLiteral("check %1 %2 %3").arg(ACol).arg(ARow).arg(State);
        };
        g.OnButtonClick = [&](TExStringGrid *, int ACol, int ARow) {
            log << QStringLiteral("button %1 %2").arg(ACol).arg(ARow);
        };
        // The handler receives row before column; the log writes column first, matching the other
        // entries.
        g.OnClickCell = [&](TExStringGrid *, int ARow, int ACol) {
            log << QStringLiteral("cell click %1 %2").arg(ACol).arg(ARow);
        };
        g.OnClick = [&](QObject *) { log << QStringLiteral("click"); };
        g.OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int X, int Y) {
            log << QStringLiteral("down %1 %2").arg(X).arg(Y);
        };
        g.OnMouseUp = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int X, int Y) {
            log << QStringLiteral("up %1 %2").arg(X).arg(Y);
        };
        at(2, 2);
        // Guards the coordinates written into the expected log: 194,46 must be 2 pixels inside
        // cell 3,2's top-left corner.
        ASSERT_EQ(g.CellRect(3, 2).Left + 2, 194) << c.name;
        ASSERT_EQ(g.CellRect(3, 2).Top + 2, 46) << c.name;
        // The last flag is true, the form that clicks a control in the cell reached.
        g.AdvanceToNextCell(2, 2, false, false, true, false, true);
        bool checked = false;
        g.GetCheckBoxState(3, 2, checked);
        EXPECT_EQ(cell(), QPoint(3, 2)) << c.name;
        EXPECT_EQ(log.join(" | ").toStdString(), c.expected.join(" | ").toStdString()) << c.name;
        EXPECT_EQ(checked, c.checked) << c.name;
        // The handlers capture log by reference, and log ends with this iteration, so they are
        // cleared before the next case assigns new ones.
        g.OnCheckBoxClick = nullptr;
        g.OnButtonClick = nullptr;
        g.OnClickCell = nullptr;
        g.OnClick = nullptr;
        g.OnMouseDown = nullptr;
        g.OnMouseUp = nullptr;
    }
}

// After Enter clicked a control in the cell reached, the editor of the cell
// left is asked for by its store column, as every editor-type query is:
// with a column hidden before it, the shown place is another column's.
TEST_F(CellAdvance, TheCellLeftIsAskedForItsEditorByItsStoreColumn)
{
    // With column 1 hidden, the shown column 2 is store column 3, and the box added at store
    // column 4 shows in column 3.
    TExStringGrid &g = *grid;
    g.HideColumn(1);
    g.AddCheckBox(4, 2, false, false); // shown in column 3
    QList<int> asked;
    g.OnGetEditorType = [&](TExStringGrid *, int ACol, int, TEditorType &) { asked << ACol; };
    at(2, 2); // the store's column 3
    g.AdvanceToNextCell(2, 2, false, false, true, false, true);
    EXPECT_EQ(cell(), QPoint(3, 2));
    // OnGetEditorType is asked for the cell left, and must receive store column 3, not the shown
    // index 2.
    EXPECT_TRUE(asked.contains(3));
    EXPECT_FALSE(asked.contains(2)) << "the shown column 2 is the store's column 3";
}
