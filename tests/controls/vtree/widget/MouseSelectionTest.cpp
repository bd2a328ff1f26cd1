/*
 * Tests HandleMouseSelection and CompleteMouseSelection by calling them directly with a hand-built
 * THitInfo instead of going through mouse events. In the fixture, down makes only the press-time
 * call, and click adds the mouse-up call on the same row. The cases cover plain, Shift, Ctrl and
 * Ctrl+Shift clicks, toggles that wait for mouse-up when a drag may start, clicks on nowhere, a
 * misuse that must assert, scrolling to the clicked row, and the level constraint.
 */
#include "KeyTreeProbe.h"

#include "platform/AssertionFailed.h"

#include <gtest/gtest.h>

namespace vtreetest {
namespace {

using enum TLTSelectionOption;
using enum TShiftStateItem;
using Ints = std::vector<int>;

struct MouseSelectionTest : ::testing::Test {
    MouseSelectionTest()
    {
        tree.addNodes(6);
        tree.setSelectionOptions({toMultiSelect});
    }
    // With dragPossible true, the tests expect some changes to wait until CompleteMouseSelection
    // instead of happening at once.
    void down(int row, TShiftState shift = {}, bool dragPossible = false)
    {
        THitInfo hit;
        hit.HitNode = tree.visible(row);
        hit.HitPositions = {THitPosition::hiOnItem, THitPosition::hiOnItemLabel};
        tree.HandleMouseSelection(hit, shift, TMouseButton::mbLeft, dragPossible, false);
    }
    void click(int row, TShiftState shift = {}, bool dragPossible = false)
    {
        down(row, shift, dragPossible);
        tree.CompleteMouseSelection(tree.visible(row));
    }
    KeyTreeProbe tree;
};

TEST_F(MouseSelectionTest, APlainClickSelectsFocusesAndAnchorsOnlyTheNode)
{
    click(1);
    click(3);
    EXPECT_EQ(tree.selection(), Ints{3});
    EXPECT_EQ(tree.FocusedNode(), tree.visible(3));
    EXPECT_EQ(tree.RangeAnchor(), tree.visible(3));
}

TEST_F(MouseSelectionTest, ShiftSelectsTheRangeFromTheAnchorAndCtrlShiftAddsIt)
{
    click(1);
    // The anchor is row 1 from the plain click, so Shift on row 3 selects rows 1 to 3. Shift on
    // row 2 then replaces that range with 1 to 2, and the anchor stays on row 1.
    click(3, {ssShift});
    EXPECT_EQ(tree.selection(), (Ints{1, 2, 3}));
    click(2, {ssShift});
    EXPECT_EQ(tree.selection(), (Ints{1, 2}));
    // Ctrl on row 5 adds it and moves the anchor there, so Ctrl+Shift on row 4 adds the range 4 to
    // 5 and keeps rows 1 and 2. Had the anchor stayed on row 1, row 3 would be selected too.
    click(5, {ssCtrl});
    click(4, {ssCtrl, ssShift});
    EXPECT_EQ(tree.selection(), (Ints{1, 2, 4, 5}));
}

TEST_F(MouseSelectionTest, CtrlTogglesAtOnceOrAtMouseUpWhenADragMayStart)
{
    click(1);
    click(3, {ssCtrl});
    EXPECT_EQ(tree.selection(), (Ints{1, 3}));
    // A Ctrl press on the already selected row 3 while a drag may start leaves it selected for the
    // drag, and only the mouse-up removes it.
    down(3, {ssCtrl}, true);
    EXPECT_EQ(tree.selection(), (Ints{1, 3})) << "a drag keeps it";
    tree.CompleteMouseSelection(tree.visible(3));
    EXPECT_EQ(tree.selection(), Ints{1});
    click(1, {ssCtrl});
    EXPECT_TRUE(tree.selection().empty());
}

TEST_F(MouseSelectionTest, ASelectedNodeThatMayBeDraggedKeepsTheOthersUntilMouseUp)
{
    click(1);
    click(3, {ssShift});
    // A plain press on the selected row 2 while a drag may start keeps rows 1 to 3 and sets
    // tsClearPending. The mouse-up then clears the other rows and drops the flag.
    down(2, {}, true);
    EXPECT_EQ(tree.selection(), (Ints{1, 2, 3}));
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsClearPending));
    tree.CompleteMouseSelection(tree.visible(2));
    EXPECT_EQ(tree.selection(), Ints{2});
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsClearPending));
}

TEST_F(MouseSelectionTest, AClickOnNowhereClearsUnlessANodeMustStaySelected)
{
    click(1);
    THitInfo nowhere;
    nowhere.HitPositions = {THitPosition::hiNowhere};
    tree.HandleMouseSelection(nowhere, {}, TMouseButton::mbLeft, false, false);
    EXPECT_TRUE(tree.selection().empty());
    click(1);
    tree.setSelectionOptions({toMultiSelect, toAlwaysSelectNode});
    tree.HandleMouseSelection(nowhere, {}, TMouseButton::mbLeft, false, false);
    EXPECT_EQ(tree.selection(), Ints{1});
}

TEST_F(MouseSelectionTest, APendingClearMeetingADirectOneIsAProgrammingError)
{
    click(1);
    // Sets tsClearPending by hand, then makes a plain press with no drag possible; that
    // combination must throw EAssertionFailed.
    tree.SetTreeStates(tree.TreeStates() + TLazyTreeState::tsClearPending);
    EXPECT_THROW(down(2), platform::EAssertionFailed);
}

TEST(MouseSelectionScrollTest, AClickedRowScrollsInVerticallyEvenWithoutAutoscrollOnFocus)
{
    KeyTreeProbe tree;
    tree.addNodes(30);
    TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
    autoOptions.include(TLTAutoOption::toDisableAutoscrollOnFocus);
    tree.TreeOptions().SetAutoOptions(autoOptions);
    // OffsetY turning negative means the content has moved up so that row 20 of 30 comes into
    // view.
    ASSERT_EQ(tree.OffsetY(), 0);
    THitInfo hit;
    hit.HitNode = tree.visible(20);
    hit.HitPositions = {THitPosition::hiOnItem, THitPosition::hiOnItemLabel};
    tree.HandleMouseSelection(hit, {}, TMouseButton::mbLeft, false, false);
    EXPECT_EQ(tree.FocusedNode(), hit.HitNode);
    EXPECT_LT(tree.OffsetY(), 0) << "the clicked row comes into view";
    EXPECT_EQ(tree.OffsetX(), 0) << "but not sideways";
}

TEST(MouseSelectionLevelTest, TheLevelConstraintKeepsAShiftRangeOnTheClickedLevel)
{
    KeyTreeProbe tree;
    // Visible rows are: 0 is the first top-level node, 1 and 2 are its children, and 3 is the
    // second top-level node. With the level constraint, Shift from row 0 to row 3 selects only the
    // top-level rows 0 and 3 and skips the children.
    PLazyNode first = tree.addNodes(1);
    tree.addNodes(2, first);
    tree.addNodes(1);
    tree.FullExpand();
    tree.setSelectionOptions({toMultiSelect, toLevelSelectConstraint});
    auto click = [&](int row, TShiftState shift) {
        THitInfo hit;
        hit.HitNode = tree.visible(row);
        hit.HitPositions = {THitPosition::hiOnItem, THitPosition::hiOnItemLabel};
        tree.HandleMouseSelection(hit, shift, TMouseButton::mbLeft, false, false);
        tree.CompleteMouseSelection(hit.HitNode);
    };
    click(0, {});
    click(3, {ssShift});
    EXPECT_EQ(tree.selection(), (Ints{0, 3}));
}

} // namespace
} // namespace vtreetest
