// Check controls: the order of the checking events, tri-state tracking in both
// directions, radio groups, disabled nodes and the image a control shows.
#include "TreeFixture.h"

namespace vtreetest {
namespace {

using enum TCheckState;
using enum TCheckType;

// A tree with tracking on whose check events land in a log.
struct CheckTree {
    // The tree under test; each CheckTree builds its own, so no state carries between test cases.
    TestTree tree;
    // Records one entry per event, naming the node by its index path: "0" is the first root and
    // "0.1" is that root's second child, as the expectations show.
    EventLog log;

    // Turns on automatic tri-state tracking and check support before any node exists, so every
    // node added later is tracked.
    CheckTree()
    {
        addOption(tree, TLTAutoOption::toAutoTristateTracking);
        addOption(tree, TLTMiscOption::toCheckSupport);
        // The handler leaves the requested state and the allowed flag untouched, so each request
        // goes ahead as asked unless a test replaces this handler.
        tree.OnChecking = [this](TBaseLazyTree *, PLazyNode node, TCheckState &, bool &) { log.add("checking", node); };
        tree.OnChecked = [this](TBaseLazyTree *, PLazyNode node) { log.add("checked", node); };
    }
    // Sets type and state straight on the node's fields, which logs no event and starts no
    // propagation; this is how tests set up starting states without polluting the log.
    PLazyNode add(PLazyNode parent, TCheckType type, TCheckState state = csUncheckedNormal)
    {
        PLazyNode node = tree.AddChild(parent);
        node->CheckType = type;
        node->CheckState = state;
        return node;
    }
};

TEST(Checks, ATriStateParentPushesDownAndIsRecomputedFromItsChildren)
{
    CheckTree t;
    PLazyNode parent = t.add(nullptr, ctTriStateCheckBox);
    PLazyNode kids[3] = {t.add(parent, ctCheckBox), t.add(parent, ctCheckBox), t.add(parent, ctCheckBox)};

    // Trace: the parent's checking event comes first, then each child's checking and checked pair
    // in child order, and the parent's checked event comes last.
    t.tree.SetCheckState(parent, csCheckedNormal);
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"checking 0", "checking 0.0", "checked 0.0", "checking 0.1",
                                                       "checked 0.1", "checking 0.2", "checked 0.2", "checked 0"}));
    for (PLazyNode kid : kids)
        EXPECT_EQ(kid->CheckState, csCheckedNormal);

    t.log.entries.clear();
    // Unchecking one of three checked children leaves the parent with mixed children, so it is
    // recomputed to mixed.
    t.tree.SetCheckState(kids[1], csUncheckedNormal);
    EXPECT_EQ(parent->CheckState, csMixedNormal);
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"checking 0.1", "checking 0", "checked 0", "checked 0.1"}))
        << "the parent's change is reported inside the child's";
    // Once all three children are unchecked, the recompute gives the parent unchecked rather than
    // mixed.
    t.tree.SetCheckState(kids[0], csUncheckedNormal);
    t.tree.SetCheckState(kids[2], csUncheckedNormal);
    EXPECT_EQ(parent->CheckState, csUncheckedNormal);
    // Nothing of the propagation is left behind after the calls return: neither the tree flag nor
    // the counter.
    EXPECT_FALSE(t.tree.TreeStates().contains(TLazyTreeState::tsCheckPropagation));
    EXPECT_EQ(t.tree.CheckPropagationCount(), 0u);
}

TEST(Checks, DisabledChildrenAreSkippedAndCountOnlyWhenUnchecking)
{
    struct Case {
        TCheckState to, first, disabled, firstAfter, parentAfter;
    };
    // Row one unchecks a parent that has a checked-disabled child, which stays checked, so the
    // parent becomes mixed. Row two checks a parent that has an unchecked-disabled child, which
    // stays unchecked, yet the parent ends checked.
    for (const Case &c :
         {Case{csUncheckedNormal, csCheckedNormal, csCheckedDisabled, csUncheckedNormal, csMixedNormal},
          Case{csCheckedNormal, csUncheckedNormal, csUncheckedDisabled, csCheckedNormal, csCheckedNormal}}) {
        CheckTree t;
        // The parent starts at the opposite of the target, so SetCheckState is a real change and
        // is not skipped as a same-state request.
        PLazyNode parent =
            t.add(nullptr, ctTriStateCheckBox, c.to == csCheckedNormal ? csUncheckedNormal : csCheckedNormal);
        PLazyNode first = t.add(parent, ctCheckBox, c.first);
        PLazyNode disabled = t.add(parent, ctCheckBox, c.disabled);
        t.tree.SetCheckState(parent, c.to);
        EXPECT_EQ(first->CheckState, c.firstAfter);
        EXPECT_EQ(disabled->CheckState, c.disabled);
        EXPECT_EQ(parent->CheckState, c.parentAfter);
    }
}

TEST(Checks, CheckBoxesUnderCheckBoxesChangeAlone)
{
    // The scan dialog's trees: a slave and its records are all plain boxes.
    CheckTree t;
    // A plain check box neither pushes its state down nor is recomputed from its children, so the
    // log holds only each node's own pair.
    PLazyNode slave = t.add(nullptr, ctCheckBox);
    PLazyNode record = t.add(slave, ctCheckBox);
    t.tree.SetCheckState(slave, csCheckedNormal);
    EXPECT_EQ(record->CheckState, csUncheckedNormal);
    t.tree.SetCheckState(record, csCheckedNormal);
    t.tree.SetCheckState(slave, csUncheckedNormal);
    EXPECT_EQ(record->CheckState, csCheckedNormal);
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"checking 0", "checked 0", "checking 0.0", "checked 0.0",
                                                       "checking 0", "checked 0"}));
}

TEST(Checks, ARadioButtonUnchecksItsGroupWithoutEvents)
{
    CheckTree t;
    // Three siblings: checking radio b silently unchecks radio a, while the checked check box
    // outside the radio type is left alone.
    PLazyNode a = t.add(nullptr, ctRadioButton, csCheckedNormal);
    PLazyNode b = t.add(nullptr, ctRadioButton);
    PLazyNode box = t.add(nullptr, ctCheckBox, csCheckedNormal);
    t.tree.SetCheckState(b, csCheckedNormal);
    EXPECT_EQ(a->CheckState, csUncheckedNormal);
    EXPECT_EQ(b->CheckState, csCheckedNormal);
    EXPECT_EQ(box->CheckState, csCheckedNormal);
    // Only b, the second root, reports events; a's forced uncheck is not logged.
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"checking 1", "checked 1"}));
}

TEST(Checks, NoEventForTheSameStateADisabledNodeOrAReadOnlyTree)
{
    CheckTree t;
    PLazyNode node = t.add(nullptr, ctCheckBox, csCheckedNormal);
    PLazyNode disabled = t.add(nullptr, ctCheckBox);
    // SetDisabled flags the node itself, which is distinct from giving it a disabled check state.
    t.tree.SetDisabled(disabled, true);
    t.tree.SetCheckState(node, csCheckedNormal);
    t.tree.SetCheckState(disabled, csCheckedNormal);
    // Read-only is switched on only after the first two calls, so those calls test the same-state
    // case and the disabled case on their own.
    addOption(t.tree, TLTMiscOption::toReadOnly);
    t.tree.SetCheckState(node, csUncheckedNormal);
    // Under read-only, changing the check type is refused as well as changing the state.
    t.tree.SetCheckType(node, ctRadioButton);
    EXPECT_TRUE(t.log.entries.empty());
    EXPECT_EQ(disabled->CheckState, csUncheckedNormal);
    EXPECT_EQ(node->CheckType, ctCheckBox);
}

TEST(Checks, ARefusingOrChangingHandlerDecides)
{
    CheckTree t;
    PLazyNode node = t.add(nullptr, ctTriStateCheckBox);
    // Refuses any request to uncheck, and turns every allowed request into mixed. Trace: checking
    // becomes mixed; unchecking is refused, so the node stays mixed.
    t.tree.OnChecking = [](TBaseLazyTree *, PLazyNode, TCheckState &state, bool &allowed) {
        allowed = state != csUncheckedNormal;
        state = csMixedNormal;
    };
    t.tree.SetCheckState(node, csCheckedNormal);
    EXPECT_EQ(node->CheckState, csMixedNormal);
    t.tree.SetCheckState(node, csUncheckedNormal);
    EXPECT_EQ(node->CheckState, csMixedNormal);
}

TEST(Checks, AFailingHandlerLeavesNoNodeChecking)
{
    CheckTree t;
    PLazyNode parent = t.add(nullptr, ctTriStateCheckBox);
    PLazyNode kid = t.add(parent, ctCheckBox);
    // The throw comes from inside the kid's change while the parent is also being processed, so
    // the assertions below show the flags and counter are undone as the exception unwinds.
    t.tree.OnChecked = [](TBaseLazyTree *, PLazyNode) { throw std::runtime_error("handler"); };
    EXPECT_THROW(t.tree.SetCheckState(kid, csCheckedNormal), std::runtime_error);
    EXPECT_FALSE(kid->States.contains(vsChecking));
    EXPECT_FALSE(parent->States.contains(vsChecking));
    EXPECT_EQ(t.tree.CheckPropagationCount(), 0u);
    EXPECT_FALSE(t.tree.TreeStates().contains(TLazyTreeState::tsCheckPropagation));
}

TEST(Checks, SettingTheTypeDropsMixedAndFollowsATriStateParent)
{
    CheckTree t;
    PLazyNode parent = t.add(nullptr, ctTriStateCheckBox, csCheckedNormal);
    PLazyNode kid = t.add(parent, ctTriStateCheckBox, csMixedNormal);
    // Mixed is dropped when the kid becomes a radio button, leaving it unchecked.
    t.tree.SetCheckType(kid, ctRadioButton);
    EXPECT_EQ(kid->CheckState, csUncheckedNormal);
    // As a check box under a checked tri-state parent, the kid takes the parent's checked state.
    t.tree.SetCheckType(kid, ctCheckBox);
    EXPECT_EQ(kid->CheckState, csCheckedNormal);
}

TEST(Checks, BulkOperationsSkipDisabledNodes)
{
    CheckTree t;
    std::vector<PLazyNode> nodes{t.add(nullptr, ctCheckBox), t.add(nullptr, ctCheckBox),
                                 t.add(nullptr, ctCheckBox, csCheckedDisabled)};
    // A fourth node, checked and flagged disabled, is added outside the vector; nodes[2] only has
    // a disabled state value and no disabled flag.
    t.tree.SetDisabled(t.add(nullptr, ctCheckBox, csCheckedNormal), true);
    t.tree.SetCheckStateForAll(csCheckedNormal, false, true);
    EXPECT_EQ(t.tree.CheckedCount(), 3u) << "two set, one disabled node kept its state";
    EXPECT_EQ(nodes[2]->CheckState, csCheckedDisabled);
    // Only the flagged node keeps its state; nodes[2], despite its csCheckedDisabled value, is
    // reset to csUncheckedNormal.
    t.tree.ClearChecked();
    EXPECT_EQ(t.tree.CheckedCount(), 1u) << "only the node with vsDisabled keeps its state";
    EXPECT_EQ(nodes[2]->CheckState, csUncheckedNormal);
}

TEST(Checks, StateAlgebra)
{
    // Walks every state value from zero through csMixedDisabled and checks the helper rules
    // against each one.
    for (int i = 0; i <= static_cast<int>(csMixedDisabled); ++i) {
        const auto s = static_cast<TCheckState>(i);
        EXPECT_TRUE(ReleasedState(PressedState(s)) == s || PressedState(ReleasedState(s)) == s);
        EXPECT_EQ(IsCheckedState(s), s == csCheckedNormal || s == csCheckedPressed || s == csCheckedDisabled);
        EXPECT_FALSE(IsDisabledState(EnabledState(s)));
        if (IsDisabledState(s))
            EXPECT_EQ(ToggledState(s), s);
        else
            EXPECT_EQ(IsCheckedState(ToggledState(s)), !IsCheckedState(s));
    }
    // Toggling mixed goes to checked and keeps the pressed part.
    EXPECT_EQ(ToggledState(csMixedPressed), csCheckedPressed);
    TestTree tree;
    // A checked radio button stays checked, a button springs back to unchecked, and a tri-state
    // box moves from mixed to checked.
    EXPECT_EQ(tree.NextCheckState(ctRadioButton, csCheckedNormal), csCheckedNormal);
    EXPECT_EQ(tree.NextCheckState(ctButton, csCheckedNormal), csUncheckedNormal);
    EXPECT_EQ(tree.NextCheckState(ctTriStateCheckBox, csMixedNormal), csCheckedNormal);
}

TEST(Checks, ImageIndexByTypeStateEnabledAndHot)
{
    struct Case {
        TCheckType type;
        TCheckState state;
        bool enabled, hot;
        int index;
    };
    // Fields are type, state, enabled, hot and expected index. Example for a check box: unchecked
    // enabled gives 9, adding hot gives 10, pressed and hot gives 11, and disabled gives 12. A
    // csCheckedDisabled state gives 16 even when enabled and hot, and ctNone gives -1.
    const Case cases[] = {
        {ctCheckBox, csUncheckedNormal, true, false, 9},      {ctCheckBox, csUncheckedNormal, true, true, 10},
        {ctCheckBox, csUncheckedPressed, true, true, 11},     {ctCheckBox, csUncheckedNormal, false, false, 12},
        {ctCheckBox, csCheckedNormal, true, true, 14},        {ctCheckBox, csCheckedDisabled, true, true, 16},
        {ctTriStateCheckBox, csMixedNormal, true, false, 17}, {ctTriStateCheckBox, csMixedPressed, true, false, 19},
        {ctRadioButton, csUncheckedNormal, true, false, 1},   {ctRadioButton, csCheckedNormal, true, true, 6},
        {ctRadioButton, csCheckedPressed, true, false, 7},    {ctRadioButton, csMixedNormal, true, true, 18},
        {ctRadioButton, csCheckedNormal, false, false, 8},    {ctButton, csCheckedNormal, true, false, 21},
        {ctButton, csUncheckedPressed, true, false, 23},      {ctButton, csMixedNormal, false, false, 20},
        {ctButton, csUncheckedDisabled, true, true, 24},      {ctNone, csCheckedNormal, true, false, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkImageIndexOf(c.type, c.state, c.enabled, c.hot), c.index)
            << int(c.type) << ' ' << int(c.state) << ' ' << c.enabled << c.hot;
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    node->CheckType = ctCheckBox;
    node->CheckState = csCheckedNormal;
    // Checked, enabled and not hot gives 13, one below the hot value of 14 in the table.
    EXPECT_EQ(tree.CheckImageIndex(node), 13);
    tree.SetDisabled(node, true);
    // The node's disabled flag feeds the enabled argument, so the same checked state now maps to
    // 16.
    EXPECT_EQ(tree.CheckImageIndex(node), 16);
    // Without a node, the index comes from the given type and state alone and matches the table
    // row for mixed, enabled and not hot.
    EXPECT_EQ(tree.CheckImageIndex(nullptr, ctTriStateCheckBox, csMixedNormal), 17);
}

} // namespace
} // namespace vtreetest
