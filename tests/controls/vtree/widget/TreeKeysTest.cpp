/*
 * Drives a lazy tree widget through key presses, focus events and a modal dialog, and checks the
 * focus, selection, scroll offsets, expansion, check states and callbacks that result. Each test
 * builds its tree through KeyTreeProbe, sends keys with key() or with raw QKeyEvents, and then
 * reads the state back through FocusedNode, selection(), the offsets and the event lists. The
 * fixtures give every test a fresh tree. Within one test the cases of a loop share that tree: some
 * loops reset focus or offset first, while the expand loop builds on what each earlier case left.
 */
#include "KeyTreeProbe.h"

#include <gtest/gtest.h>

#include "platform/Input.h"

#include <QDialog>
#include <QFocusEvent>
#include <optional>

namespace vtreetest {
namespace {

using enum TLTSelectionOption;
using Ints = std::vector<int>;

// Twenty rows of 18 pixels in a client 100 pixels high: a page is five rows.
struct KeysTest : ::testing::Test {
    // Twenty top-level rows, which indexOf numbers 0 to 19.
    KeysTest() { tree.addNodes(20); }
    KeyTreeProbe tree;
};

TEST_F(KeysTest, NavigationKeysMoveTheFocusAndTheSingleSelection)
{
    struct Case {
        int from;
        int key;
        int to;
    };
    // PageDown from 2 lands on 2 + 5 = 7 and PageUp from 12 lands on 7, while PageDown from 17
    // stops at the last row, 19; Up at row 0 and Down at row 19 leave the focus where it is.
    for (const Case &c : {Case{3, Qt::Key_Down, 4}, Case{3, Qt::Key_Up, 2}, Case{0, Qt::Key_Up, 0},
                          Case{19, Qt::Key_Down, 19}, Case{7, Qt::Key_Home, 0}, Case{7, Qt::Key_End, 19},
                          Case{2, Qt::Key_PageDown, 7}, Case{12, Qt::Key_PageUp, 7}, Case{17, Qt::Key_PageDown, 19}}) {
        // Each case starts from its own row, so no case depends on where the one before left the
        // focus.
        tree.focus(c.from);
        // key() reports whether the tree consumed the press, and every navigation key must be
        // consumed.
        EXPECT_TRUE(tree.key(c.key));
        EXPECT_EQ(tree.indexOf(tree.FocusedNode()), c.to) << c.from << " key " << c.key;
        // Without multi-select, the selection follows the focus and holds only the target row.
        EXPECT_EQ(tree.selection(), Ints{c.to}) << c.from << " key " << c.key;
    }
}

TEST_F(KeysTest, ShiftExtendsTheSelectionFromTheAnchorAndGivesItBackOnTheWayBack)
{
    // Multi-select is needed for Shift to extend, as the next test shows.
    tree.setSelectionOptions({toMultiSelect});
    tree.focus(2);
    // A plain move down and back leaves the focus on 2 and makes row 2 the anchor for the shifted
    // moves that follow.
    tree.key(Qt::Key_Down);
    tree.key(Qt::Key_Up);
    for (int i = 0; i < 3; ++i)
        tree.key(Qt::Key_Down, Qt::ShiftModifier);
    // Three shifted steps from anchor 2 reach row 5, so rows 2 to 5 are selected.
    EXPECT_EQ(tree.selection(), (Ints{2, 3, 4, 5}));
    tree.key(Qt::Key_Up, Qt::ShiftModifier);
    // Stepping back toward the anchor gives row 5 up again.
    EXPECT_EQ(tree.selection(), (Ints{2, 3, 4}));

    tree.key(Qt::Key_End, Qt::ShiftModifier);
    // Rows 2 through 19 make 18 rows.
    EXPECT_EQ(tree.selection().size(), 18u);
    EXPECT_EQ(tree.selection().back(), 19);
    // Across the anchor: what lay beyond it is given up, the anchor stays.
    tree.key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(tree.selection(), (Ints{0, 1, 2}));
    // A plain move from 0 to 1 drops the range and makes row 1 the new anchor.
    tree.key(Qt::Key_Down);
    EXPECT_EQ(tree.selection(), Ints{1});
    tree.key(Qt::Key_PageDown, Qt::ShiftModifier);
    // Shift+PageDown goes five rows, from 1 to 6, and selects everything in between.
    EXPECT_EQ(tree.selection(), (Ints{1, 2, 3, 4, 5, 6}));
}

TEST_F(KeysTest, ShiftWithoutMultiSelectMovesTheSingleSelection)
{
    tree.focus(2);
    tree.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(tree.selection(), Ints{3});
}

TEST_F(KeysTest, CtrlScrollsWithoutMovingFocusOrSelection)
{
    tree.focus(0);
    tree.key(Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down scrolls by one 18-pixel row, and scrolling down makes the vertical offset
    // negative.
    EXPECT_EQ(tree.OffsetY(), -18);
    tree.key(Qt::Key_PageDown, Qt::ControlModifier);
    // Ctrl+PageDown scrolls one whole client height further.
    EXPECT_EQ(tree.OffsetY(), -18 - tree.ClientHeight());
    tree.key(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End goes to the lowest offset, where the bottom of the range meets the bottom of the
    // client; for example, a 360-pixel range in a 100-pixel client gives -260.
    EXPECT_EQ(tree.OffsetY(), tree.ClientHeight() - tree.RangeY());
    EXPECT_EQ(tree.OffsetX(), 0) << "nothing to scroll sideways";
    tree.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tree.OffsetY(), 0);
    // None of the scrolling moved the focus or the selection set by focus(0).
    EXPECT_EQ(tree.indexOf(tree.FocusedNode()), 0);
    EXPECT_EQ(tree.selection(), Ints{0});
}

// Read right to left, Home and End exchange their targets and Ctrl with
// the arrows scrolls the other way.
TEST_F(KeysTest, RightToLeftReadingExchangesHomeAndEndAndMirrorsCtrlArrows)
{
    TLazyTreeColumns &columns = tree.Header()->Columns();
    // Two 300-pixel columns make the content wider than the client, so a horizontal scroll has
    // room to move.
    for (int width : {300, 300})
        columns.Add().SetWidth(width);
    // The scroll bars are updated so that RangeX counts the new columns before it is read below.
    tree.UpdateScrollBars(true);
    struct Case {
        TBiDiMode mode;
        int key;
        Qt::KeyboardModifiers modifiers;
        int focused;
        std::optional<int> offsetX; // none: where the focused node's showing leaves it
    };
    // One horizontal Ctrl+arrow scroll step, computed from the column widths and the tree's
    // indent.
    const int step = columns.GetScrollWidth(static_cast<int>(tree.Indent()));
    // The most negative horizontal offset, the one that shows the right edge of the content.
    const int farRight = tree.ClientWidth() - tree.RangeX();
    // Keeping the far right beyond one step keeps the step cases from being clamped and keeps them
    // apart from the far-right cases.
    ASSERT_LT(farRight, -step);
    // With Ctrl, the focus stays on row 7 and only the offset changes; bdRightToLeftReadingOnly
    // mirrors Ctrl+Left just as full right-to-left does.
    const Case cases[] = {
        {TBiDiMode::bdLeftToRight, Qt::Key_Home, Qt::NoModifier, 0, {}},
        {TBiDiMode::bdRightToLeft, Qt::Key_Home, Qt::NoModifier, 19, {}},
        {TBiDiMode::bdRightToLeft, Qt::Key_End, Qt::NoModifier, 0, {}},
        {TBiDiMode::bdLeftToRight, Qt::Key_End, Qt::ControlModifier, 7, farRight},
        {TBiDiMode::bdRightToLeft, Qt::Key_Home, Qt::ControlModifier, 7, farRight},
        {TBiDiMode::bdLeftToRight, Qt::Key_Right, Qt::ControlModifier, 7, -step},
        {TBiDiMode::bdRightToLeftReadingOnly, Qt::Key_Left, Qt::ControlModifier, 7, -step},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        tree.SetBiDiMode(c.mode);
        tree.focus(7);
        // Each case measures its offset from the left edge.
        tree.SetOffsetX(0);
        tree.key(c.key, c.modifiers);
        EXPECT_EQ(tree.indexOf(tree.FocusedNode()), c.focused);
        // Home and End without Ctrl leave the offset to scrolling the new focus into view, so it
        // is not checked.
        if (c.offsetX) {
            EXPECT_EQ(tree.OffsetX(), *c.offsetX);
        }
    }
}

TEST_F(KeysTest, CtrlASelectsAllOnlyInAMultiSelection)
{
    tree.focus(1);
    // The text "\x01" is the control character that goes with Ctrl+A; in a single selection only
    // row 1 stays selected.
    tree.key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(tree.SelectedCount(), 1u);
    tree.setSelectionOptions({toMultiSelect});
    tree.key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    // With multi-select, all twenty rows are selected.
    EXPECT_EQ(tree.SelectedCount(), 20u);
}

TEST(TreeKeysTest, PlusMinusMultiplyAndDivideFromEitherKeyboardExpandAndCollapse)
{
    KeyTreeProbe tree;
    PLazyNode parent = tree.addNodes(2);
    // A grandchild under child lets the recursive expand show on a second level.
    PLazyNode child = tree.addNodes(2, parent);
    tree.addNodes(1, child);
    tree.SetFocusedNode(parent);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        bool parentExpanded;
        bool childExpanded;
    };
    // The cases run in order on one tree. Plus expands only parent and Minus collapses it, from
    // the main keyboard or the keypad alike. Keypad Asterisk expands parent and child recursively,
    // and Slash collapses both.
    for (const Case &c :
         {Case{Qt::Key_Plus, {}, "+", true, false}, Case{Qt::Key_Minus, {}, "-", false, false},
          Case{Qt::Key_Plus, Qt::KeypadModifier, "+", true, false},
          Case{Qt::Key_Minus, Qt::KeypadModifier, "-", false, false},
          Case{Qt::Key_Asterisk, Qt::KeypadModifier, "*", true, true}, Case{Qt::Key_Slash, {}, "/", false, false}}) {
        tree.key(c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(tree.GetExpanded(parent), c.parentExpanded) << c.text;
        EXPECT_EQ(tree.GetExpanded(child), c.childExpanded) << c.text;
        // Expanding or collapsing never moves the focus off parent.
        EXPECT_EQ(tree.FocusedNode(), parent);
    }
}

TEST(TreeKeysTest, CtrlPlusAndMinusExpandAndCollapseTheWholeTreeWithShiftOrItsReverse)
{
    KeyTreeProbe tree;
    PLazyNode first = tree.addNodes(1);
    tree.addNodes(1, first);
    TLazyTreeColumn &column = tree.Header()->Columns().Add();
    column.SetWidth(80);
    // Two widths in a row, so that a return to 80 shows up.
    column.SetWidth(120);
    // Ctrl, Shift and the keypad Plus together expand the whole tree.
    tree.key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, QStringLiteral("+"));
    EXPECT_TRUE(tree.GetExpanded(first));
    // Without Shift, Ctrl+Minus must not collapse; the test expects the node to stay open and the
    // column to read 80 afterwards.
    tree.key(Qt::Key_Minus, Qt::ControlModifier, QStringLiteral("-"));
    EXPECT_TRUE(tree.GetExpanded(first));
    EXPECT_EQ(column.Width(), 80);
    tree.key(Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, QStringLiteral("-"));
    EXPECT_FALSE(tree.GetExpanded(first));
    // With the reversed hot key, Ctrl+Plus without Shift does the full expand.
    tree.setMiscOptions({TLTMiscOption::toReverseFullExpandHotKey});
    tree.key(Qt::Key_Plus, Qt::ControlModifier, QStringLiteral("+"));
    EXPECT_TRUE(tree.GetExpanded(first));
}

TEST(TreeKeysTest, RightExpandsThenEntersLeftCollapsesThenLeavesAndBackspaceGoesUp)
{
    KeyTreeProbe tree;
    PLazyNode parent = tree.addNodes(1);
    PLazyNode child = tree.addNodes(2, parent);
    PLazyNode firstChild = tree.GetFirstChild(parent);
    tree.SetFocusedNode(parent);
    // The first Right expands the collapsed parent, and the second moves the focus to its first
    // child.
    tree.key(Qt::Key_Right);
    EXPECT_TRUE(tree.GetExpanded(parent));
    tree.key(Qt::Key_Right);
    EXPECT_EQ(tree.FocusedNode(), firstChild);
    tree.SetFocusedNode(child);
    // Backspace moves from a child up to its parent.
    tree.key(Qt::Key_Backspace, {}, QStringLiteral("\b"));
    EXPECT_EQ(tree.FocusedNode(), parent);
    // Left on an expanded node collapses it and keeps the focus there.
    tree.key(Qt::Key_Left);
    EXPECT_FALSE(tree.GetExpanded(parent));
    EXPECT_EQ(tree.FocusedNode(), parent);
}

struct CheckKeysTest : ::testing::Test {
    CheckKeysTest()
    {
        // Check support must be on for the checkbox to react to Space.
        tree.setMiscOptions({TLTMiscOption::toCheckSupport});
        node = tree.addNodes(1);
        tree.SetCheckType(node, TCheckType::ctCheckBox);
        tree.SetFocusedNode(node);
        // Both handlers log into events, so the tests can check which callbacks fired and in what
        // order.
        tree.OnChecking = [this](TreeSender, PLazyNode, TCheckState &, bool &) { events.push_back("checking"); };
        tree.OnChecked = [this](TreeSender, PLazyNode) { events.push_back("checked"); };
    }
    // press() and release() send separate raw events with no modifiers, so a test can put other
    // keys between them.
    void press(int key, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, {}, text);
        QApplication::sendEvent(&tree, &event);
    }
    void release(int key)
    {
        QKeyEvent event(QEvent::KeyRelease, key, {});
        QApplication::sendEvent(&tree, &event);
    }
    KeyTreeProbe tree;
    PLazyNode node;
    std::vector<std::string> events;
};

TEST_F(CheckKeysTest, SpaceShowsThePressedBoxAndChecksOnRelease)
{
    press(Qt::Key_Space, QStringLiteral(" "));
    // Holding Space shows the box pressed and raises only OnChecking.
    EXPECT_EQ(tree.GetCheckState(node), TCheckState::csUncheckedPressed);
    EXPECT_EQ(events, std::vector<std::string>{"checking"});
    release(Qt::Key_Space);
    // The release checks the box and raises OnChecked.
    EXPECT_EQ(tree.GetCheckState(node), TCheckState::csCheckedNormal);
    EXPECT_EQ(events, (std::vector<std::string>{"checking", "checked"}));
}

TEST_F(CheckKeysTest, AnotherKeyAbandonsThePressAndADisabledNodeIgnoresSpace)
{
    press(Qt::Key_Space, QStringLiteral(" "));
    // A second key while Space is held abandons the press, so the release that follows checks
    // nothing.
    press(Qt::Key_Down);
    release(Qt::Key_Space);
    EXPECT_EQ(tree.GetCheckState(node), TCheckState::csUncheckedNormal);
    EXPECT_EQ(events, std::vector<std::string>{"checking"});

    events.clear();
    tree.SetDisabled(node, true);
    // A disabled node ignores Space entirely and raises no event.
    tree.key(Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_EQ(tree.GetCheckState(node), TCheckState::csUncheckedNormal);
    EXPECT_TRUE(events.empty());
}

TEST(TreeKeysTest, F1AsksTheNodesThenTheTreeAndRaisesTheHelpEvent)
{
    KeyTreeProbe tree;
    PLazyNode parent = tree.addNodes(1);
    PLazyNode child = tree.addNodes(1, parent);
    std::vector<int> shown;
    tree.OnShowHelp = [&](TreeSender, int context) { shown.push_back(context); };
    tree.SetHelpContext(7);
    tree.SetFocusedNode(child);
    // A help context set on the tree is not enough without OnGetHelpContext.
    tree.key(Qt::Key_F1);
    EXPECT_TRUE(shown.empty()) << "without the context event there is no help";
    // The handler gives 42 only for parent, so the F1 on child gets 42 by moving on to the parent;
    // column 0 is asked because the tree has no columns.
    tree.OnGetHelpContext = [&](TreeSender, PLazyNode node, TColumnIndex column, int &context) {
        EXPECT_EQ(column, 0);
        if (node == parent)
            context = 42;
    };
    tree.key(Qt::Key_F1);
    // A handler that sets nothing leaves the tree's own context, 7.
    tree.OnGetHelpContext = [](TreeSender, PLazyNode, TColumnIndex, int &) {};
    tree.key(Qt::Key_F1);
    EXPECT_EQ(shown, (std::vector<int>{42, 7}));
}

TEST(TreeKeysTest, F2EditsAnEditableFocusedCell)
{
    KeyTreeProbe tree;
    PLazyNode node = tree.addNodes(1);
    tree.SetFocusedNode(node);
    tree.key(Qt::Key_F2);
    // Without toEditable, F2 starts no edit.
    EXPECT_TRUE(tree.edits.empty());
    tree.setMiscOptions({TLTMiscOption::toEditable});
    tree.key(Qt::Key_F2, Qt::ShiftModifier);
    // Shift+F2 starts no edit even on an editable tree.
    EXPECT_TRUE(tree.edits.empty());
    tree.key(Qt::Key_F2);
    ASSERT_EQ(tree.edits.size(), 1u);
    EXPECT_EQ(tree.edits[0].first, node);
}

TEST(TreeKeysTest, EscapeAbandonsARubberBandOrCancelsAnEditElseGoesOnToTheDialogAsEnterDoes)
{
    KeyTreeProbe tree;
    tree.addNodes(2);
    const QString escape = QStringLiteral("\x1b");
    // Return, Escape and Alt+X go unconsumed, so a dialog can take them, while Down is consumed.
    EXPECT_FALSE(tree.key(Qt::Key_Return, {}, QStringLiteral("\r")));
    EXPECT_FALSE(tree.key(Qt::Key_Escape, {}, escape));
    EXPECT_FALSE(tree.key(Qt::Key_X, Qt::AltModifier, QStringLiteral("x")));
    EXPECT_TRUE(tree.key(Qt::Key_Down));

    tree.SetTreeStates(tree.TreeStates() + TLazyTreeState::tsDrawSelecting);
    // While a rubber band is being drawn, Escape is consumed and ends it.
    EXPECT_TRUE(tree.key(Qt::Key_Escape, {}, escape));
    EXPECT_FALSE(tree.IsMouseSelecting());
    tree.SetTreeStates(tree.TreeStates() + TLazyTreeState::tsEditing);
    const int cancelled = tree.cancelledEdits;
    // While editing, Escape is consumed and cancels the edit once.
    EXPECT_TRUE(tree.key(Qt::Key_Escape, {}, escape));
    EXPECT_EQ(tree.cancelledEdits, cancelled + 1);
}

TEST(TreeKeysTest, KeyActionMayChangeOrSwallowTheKey)
{
    KeyTreeProbe tree;
    tree.addNodes(5);
    tree.focus(2);
    // The handler sees platform virtual keys. It turns Down into End and swallows every other key
    // by clearing doDefault.
    tree.OnKeyAction = [](TreeSender, std::uint16_t &key, TShiftState &, bool &doDefault) {
        if (key == platform::VK_DOWN)
            key = platform::VK_END;
        else
            doDefault = false;
    };
    tree.key(Qt::Key_Down);
    // Down handled as End lands on row 4, the last of the five.
    EXPECT_EQ(tree.indexOf(tree.FocusedNode()), 4);
    tree.key(Qt::Key_Home);
    // Home was swallowed, so the focus stays on row 4.
    EXPECT_EQ(tree.indexOf(tree.FocusedNode()), 4);
}

TEST(TreeKeysTest, TheContextMenuKeyOpensThePopupAtTheFocusedCell)
{
    KeyTreeProbe tree;
    tree.texts = {QStringLiteral("first"), QStringLiteral("second")};
    tree.addNodes(2);
    // With no focused node, the popup gets a null node and the position (-1, -1).
    tree.key(Qt::Key_Menu);
    tree.focus(1);
    tree.key(Qt::Key_Menu);
    ASSERT_EQ(tree.popups.size(), 2u);
    EXPECT_EQ(tree.popups[0].node, nullptr);
    EXPECT_EQ(tree.popups[0].position, QPoint(-1, -1));
    EXPECT_EQ(tree.popups[1].node, tree.visible(1));
    // With the focus on row 1, the popup opens half a row into it: 18 + 9 = 27.
    EXPECT_EQ(tree.popups[1].position.y(), 18 + 9);
    EXPECT_EQ(tree.popups[1].position.x(), tree.MeasureNodeWidth(nullptr, tree.visible(1), NoColumn) / 2);
}

TEST(TreeKeysTest, TabMovesThroughTheCellsWhenTheTreeWantsIt)
{
    KeyTreeProbe tree;
    tree.addNodes(2);
    for (int i = 0; i < 2; ++i)
        tree.Header()->Columns().Add();
    // WantTabs makes the tree take Tab, and extended focus lets the focus move across columns.
    tree.SetWantTabs(true);
    tree.setSelectionOptions({toExtendedFocus});
    tree.focus(0);
    tree.SetFocusedColumn(0);
    tree.key(Qt::Key_Tab, {}, QStringLiteral("\t"));
    // Tab moves from column 0 to column 1.
    EXPECT_EQ(tree.FocusedColumn(), 1);
    tree.key(Qt::Key_Tab, {}, QStringLiteral("\t"));
    // Tab from the last column wraps to column 0 of the next row.
    EXPECT_EQ(tree.FocusedNode(), tree.visible(1));
    EXPECT_EQ(tree.FocusedColumn(), 0);
    // Backtab moves back across the wrap to the last column of row 0.
    tree.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tree.FocusedNode(), tree.visible(0));
    EXPECT_EQ(tree.FocusedColumn(), 1);
}

TEST(TreeKeysTest, WithGridExtensionsHomeEndAndTheArrowsMoveBetweenColumns)
{
    KeyTreeProbe tree;
    tree.addNodes(3);
    for (int i = 0; i < 3; ++i)
        tree.Header()->Columns().Add();
    tree.setSelectionOptions({toExtendedFocus});
    // Grid extensions make Home, End and the arrows move between columns.
    tree.setMiscOptions({TLTMiscOption::toGridExtensions});
    tree.focus(1);
    tree.SetFocusedColumn(1);
    tree.key(Qt::Key_End);
    EXPECT_EQ(tree.FocusedColumn(), 2);
    EXPECT_EQ(tree.FocusedNode(), tree.visible(1)) << "the row stays without Ctrl";
    tree.key(Qt::Key_Left);
    EXPECT_EQ(tree.FocusedColumn(), 1);
    // Ctrl+Home goes to the first column of the first row and selects only that row.
    tree.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tree.FocusedColumn(), 0);
    EXPECT_EQ(tree.FocusedNode(), tree.visible(0));
    EXPECT_EQ(tree.selection(), Ints{0});
}

TEST(TreeKeysTest, LosingTheFocusOrCancelModeEndsTheSearchAndGainingTheFocusEnsuresASelectedNode)
{
    KeyTreeProbe tree;
    tree.texts = {QStringLiteral("alpha"), QStringLiteral("beta")};
    tree.addNodes(2);
    tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
    // Typing "b" starts an incremental search and fills its buffer.
    tree.type(QStringLiteral("b"));
    EXPECT_EQ(tree.SearchBuffer(), QStringLiteral("b"));
    QFocusEvent out(QEvent::FocusOut);
    // Losing the focus empties the buffer, clears the searching state and stops the search timer.
    QApplication::sendEvent(&tree, &out);
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsIncrementalSearching));
    EXPECT_FALSE(tree.timers->isTimerSet(SearchTimer));

    tree.type(QStringLiteral("b"));
    tree.SetTreeStates(tree.TreeStates() + TLazyTreeState::tsClearPending);
    // CancelMode ends the search and clears the pending state as well.
    tree.CancelMode();
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    EXPECT_FALSE(
        tree.TreeStates().containsAny({TLazyTreeState::tsClearPending, TLazyTreeState::tsIncrementalSearching}));

    tree.ClearSelection();
    tree.SetFocusedNode(nullptr);
    // With nothing focused or selected, toAlwaysSelectNode makes gaining the focus pick a node.
    tree.setSelectionOptions({toAlwaysSelectNode});
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&tree, &in);
    EXPECT_NE(tree.FocusedNode(), nullptr);
}

// A modal window coming up over the tree's window ends the search and the
// pending mouse work there, as the platform's cancel mode does.
TEST(TreeKeysTest, AModalWindowOverTheTreeCancelsWhatWasPending)
{
    KeyTreeProbe tree;
    tree.texts = {QStringLiteral("alpha"), QStringLiteral("beta")};
    tree.addNodes(2);
    tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
    tree.type(QStringLiteral("b"));
    ASSERT_EQ(tree.SearchBuffer(), QStringLiteral("b"));
    tree.SetTreeStates(tree.TreeStates() + TLazyTreeState::tsClearPending + TLazyTreeState::tsDrawSelPending);
    QDialog dialog(&tree);
    // The dialog is shown without any window on screen, which is enough for a test.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    // Window modality puts the dialog over the tree's own window.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    // Processing events delivers the effects of the dialog's showing to the tree before the
    // checks.
    QApplication::processEvents();
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    EXPECT_FALSE(tree.TreeStates().containsAny(
        {TLazyTreeState::tsClearPending, TLazyTreeState::tsDrawSelPending, TLazyTreeState::tsIncrementalSearching}));
}

} // namespace
} // namespace vtreetest
