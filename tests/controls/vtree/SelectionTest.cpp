// Selecting single nodes and ranges under the constraints, the change
// notification, and the focus.
#include "TreeFixture.h"

#include <functional>
#include <thread>

namespace vtreetest {
namespace {

using namespace std::chrono_literals;
using enum TLTSelectionOption;

// Two top-level nodes with three children each, all open.
struct Selectable {
    // Builds two open top-level nodes with three children each, so the visible order is 0, 0.0,
    // 0.1, 0.2, 1, 1.0, 1.1, 1.2 and every range test can walk across both levels; the options are
    // set before any node is added, and by default only toMultiSelect is on.
    explicit Selectable(TLTSelectionOptions options = {toMultiSelect})
    {
        tree.TreeOptions().SetSelectionOptions(options);
        for (PLazyNode top : addChildren(tree, nullptr, 2)) {
            addChildren(tree, top, 3);
            // Expanding each top makes its children visible, which the range tests rely on, since
            // their expected selections include children.
            tree.SetExpanded(top, true);
        }
    }
    // Any i other than 0 gives the second top-level node; there are only two.
    PLazyNode top(int i) { return i == 0 ? tree.GetFirstNoInit() : tree.GetFirstNoInit()->NextSibling; }
    // Walks j siblings from the first child, so child(1, 2) is the third child of the second
    // top-level node.
    PLazyNode child(int i, int j)
    {
        PLazyNode node = top(i)->FirstChild;
        while (j-- > 0)
            node = node->NextSibling;
        return node;
    }
    // Lists the selected nodes' paths in the order SelectedNodes yields them; the tests write
    // child(0, 1) as "0.1" and top(1) as "1".
    std::vector<std::string> selection() const
    {
        std::vector<std::string> result;
        // SelectedNodes is called on a non-const tree, so the const member has to cast the
        // constness away.
        for (PLazyNode node : const_cast<TestTree &>(tree).SelectedNodes())
            result.push_back(path(node).toStdString());
        return result;
    }
    TestTree tree;
};

TEST(Selection, WithoutMultiSelectASecondNodeReplacesTheFirstAndTakesTheFocus)
{
    Selectable s(TLTSelectionOptions{});
    s.tree.SetSelected(s.top(0), true);
    s.tree.SetSelected(s.top(1), true);
    // With no selection options the second SetSelected drops the first node, so only "1" is left.
    EXPECT_EQ(s.selection(), std::vector<std::string>{"1"});
    EXPECT_EQ(s.tree.FocusedNode(), s.top(1));
    expectConsistent(s.tree);
}

TEST(Selection, RangesKeepToTheLevelOrToTheAnchorsSiblings)
{
    // Under the level constraint a range from top 0 to child 1.1 keeps only nodes at the anchor's
    // level, so the children in between are skipped and just "0" and "1" end up selected.
    Selectable level(TLTSelectionOptions{toMultiSelect, toLevelSelectConstraint});
    level.tree.SetSelected(level.top(0), true);
    level.tree.SelectRange(level.top(0), level.child(1, 1), false);
    EXPECT_EQ(level.selection(), (std::vector<std::string>{"0", "1"}));

    // Under the sibling constraint only siblings of the anchor 0.1 join the range, so a range
    // ending at 1.2 still stops at 0.2.
    Selectable siblings(TLTSelectionOptions{toMultiSelect, toSiblingSelectConstraint});
    siblings.tree.SetSelected(siblings.child(0, 1), true);
    siblings.tree.SelectRange(siblings.child(0, 1), siblings.child(1, 2), true);
    EXPECT_EQ(siblings.selection(), (std::vector<std::string>{"0.1", "0.2"}));

    Selectable plain;
    plain.tree.SelectRange(plain.child(1, 0), plain.child(0, 1), false); // ends in either order
    EXPECT_EQ(plain.selection(), (std::vector<std::string>{"0.1", "0.2", "1", "1.0"}));
    // Unselecting from 0.2 to 1 takes out exactly those two nodes, so 0.1 and 1.0 from the earlier
    // range stay.
    plain.tree.UnselectRange(plain.child(0, 2), plain.top(1));
    EXPECT_EQ(plain.selection(), (std::vector<std::string>{"0.1", "1.0"}));
    EXPECT_EQ(assertionOf([&] { plain.tree.SelectRange(nullptr, nullptr, false); }), "EndNode must not be nil!");
    expectConsistent(plain.tree);
}

TEST(Selection, ToggledRangesTurnAtTheAnchorAndKeepIt)
{
    Selectable s;
    std::vector<PLazyNode> changes;
    s.tree.OnChange = [&](TBaseLazyTree *, PLazyNode node) { changes.push_back(node); };
    // 0.1 becomes the anchor; the first toggle selects from it down to 1, and the second, run back
    // past the anchor up to 0, drops the nodes below the anchor and selects those above it.
    s.tree.SetSelected(s.child(0, 1), true);
    s.tree.ToggleRangeSelection(s.child(0, 1), s.top(1));
    EXPECT_EQ(s.selection(), (std::vector<std::string>{"0.1", "0.2", "1"}));
    s.tree.ToggleRangeSelection(s.top(1), s.top(0)); // back across the anchor
    EXPECT_EQ(s.selection(), (std::vector<std::string>{"0", "0.0", "0.1"}));
    changes.clear();
    // Toggling from 0 to 0.1 only unselects 0 and 0.0, and that removal of two nodes is reported
    // as one change naming no node.
    s.tree.ToggleRangeSelection(s.top(0), s.child(0, 1)); // only giving up
    EXPECT_EQ(s.selection(), std::vector<std::string>{"0.1"});
    EXPECT_EQ(changes, std::vector<PLazyNode>{nullptr});
    EXPECT_EQ(assertionOf([&] { s.tree.ToggleRangeSelection(nullptr, nullptr); }), "EndNode must not be nil!");
    expectConsistent(s.tree);
}

// A tree without a window reports each change at once, whatever the delay.
TEST(Selection, ChangesWithinTheDelayMakeOneNotificationForTheLast)
{
    // Each case sets a change delay and whether the tree has a window; three selections are made
    // 100 ms apart, then the clock moves 300 ms more so that any pending notification can fire.
    const struct {
        unsigned delay;
        bool window;
    } cases[] = {{0, true}, {300, true}, {300, false}};
    for (const auto &c : cases) {
        std::vector<PLazyNode> changes;
        Selectable s;
        s.tree.window = c.window;
        s.tree.SetChangeDelay(c.delay);
        s.tree.OnChange = [&](TBaseLazyTree *, PLazyNode node) { changes.push_back(node); };
        for (int i = 0; i < 3; ++i) {
            s.tree.SetSelected(s.child(0, i), true);
            s.tree.clock->advance(100ms);
        }
        s.tree.clock->advance(300ms);
        // With no delay, or with no window, each of the three changes is reported at once; with a
        // 300 ms delay and a window, each change comes within the delay of the one before, so one
        // report names the last node.
        if (c.delay == 0 || !c.window) {
            EXPECT_EQ(changes, (std::vector<PLazyNode>{s.child(0, 0), s.child(0, 1), s.child(0, 2)}));
        } else {
            EXPECT_EQ(changes, std::vector<PLazyNode>{s.child(0, 2)});
        }
    }
}

TEST(Selection, ARangeIsAnnouncedAsOneChange)
{
    std::vector<PLazyNode> changes;
    Selectable s;
    s.tree.OnChange = [&](TBaseLazyTree *, PLazyNode node) { changes.push_back(node); };
    s.tree.SelectRange(s.child(0, 0), s.child(0, 2), false);
    EXPECT_EQ(changes, std::vector<PLazyNode>{nullptr}) << "several nodes: no node named";
    changes.clear();
    // A range whose ends are the same node is reported as a change of that node.
    s.tree.SelectRange(s.child(1, 1), s.child(1, 1), false);
    EXPECT_EQ(changes, std::vector<PLazyNode>{s.child(1, 1)});
}

// A bulk add names its node only when it was given one node; given several,
// some of them selected before, it names none, never one it did not add.
TEST(Selection, ABulkAddNamesTheNodeOnlyWhenGivenOne)
{
    // Each case lists which children of top 0 are passed, which were selected beforehand, and the
    // nodes the change report must name; an empty list means no report at all, as when the only
    // node given was already selected.
    const struct {
        std::vector<int> given; // children of the first top-level node
        std::vector<int> selectedBefore;
        std::vector<int> announced; // -1: no node named
    } cases[] = {
        {{0, 1, 2}, {0, 1}, {-1}},
        {{0, 1, 2}, {}, {-1}},
        {{2}, {0}, {2}},
        {{0}, {0}, {}},
    };
    for (const auto &c : cases) {
        Selectable s;
        for (int i : c.selectedBefore)
            s.tree.SetSelected(s.child(0, i), true);
        std::vector<PLazyNode> changes;
        s.tree.OnChange = [&](TBaseLazyTree *, PLazyNode node) { changes.push_back(node); };
        std::vector<PLazyNode> given;
        for (int i : c.given)
            given.push_back(s.child(0, i));
        // The nodes are handed over as a pointer and a count.
        s.tree.AddNodesToSelection(given.data(), given.size());
        std::vector<PLazyNode> expected;
        for (int i : c.announced)
            expected.push_back(i < 0 ? nullptr : s.child(0, i));
        EXPECT_EQ(changes, expected) << c.given.size() << " given, " << c.selectedBefore.size() << " selected before";
        expectConsistent(s.tree);
    }
}

TEST(Selection, InvertingAFullSelectionEmptiesItWithOneNotification)
{
    std::vector<PLazyNode> changes;
    Selectable s;
    s.tree.SelectAll(false);
    // Two top-level nodes plus six children give 8.
    EXPECT_EQ(s.tree.SelectedCount(), 8u);
    s.tree.OnChange = [&](TBaseLazyTree *, PLazyNode node) { changes.push_back(node); };
    s.tree.InvertSelection(false);
    EXPECT_EQ(s.tree.SelectedCount(), 0u);
    EXPECT_EQ(changes, std::vector<PLazyNode>{nullptr});
    expectConsistent(s.tree);

    // Inverting all but one: the one added is the change announced.
    s.tree.SelectAll(false);
    // With every node but 1.2 selected, inverting leaves only 1.2, and the report names it because
    // it is the single node added.
    s.tree.SetSelected(s.child(1, 2), false);
    changes.clear();
    s.tree.InvertSelection(false);
    EXPECT_EQ(s.selection(), std::vector<std::string>{"1.2"});
    EXPECT_EQ(changes, std::vector<PLazyNode>{s.child(1, 2)});
    expectConsistent(s.tree);

    Selectable single(TLTSelectionOptions{});
    single.tree.SelectAll(false);
    EXPECT_EQ(single.tree.SelectedCount(), 0u) << "only with multi-select";
}

TEST(Selection, DisabledNodesAreNeverSelected)
{
    Selectable s;
    // The disabled node is refused both by SetSelected and by SelectAll, so only the 7 other nodes
    // end up selected.
    s.tree.SetDisabled(s.top(0), true);
    s.tree.SetSelected(s.top(0), true);
    s.tree.SelectAll(true);
    EXPECT_FALSE(s.tree.Selected(s.top(0)));
    EXPECT_EQ(s.tree.SelectedCount(), 7u);
}

TEST(Selection, NodesLeavingDuringAnUpdateArePackedOutAtItsEnd)
{
    Selectable s;
    s.tree.SelectAll(false);
    // Deleting top 1 inside an update takes its four nodes out of the count at once, while their
    // entries stay in the selection list until EndUpdate packs them out.
    s.tree.BeginUpdate();
    s.tree.DeleteNode(s.top(1));
    EXPECT_EQ(s.tree.SelectedCount(), 4u);
    EXPECT_EQ(s.tree.selectionEntries(), 8u) << "marked, not yet removed";
    s.tree.EndUpdate();
    EXPECT_EQ(s.tree.selectionEntries(), 4u);
    // With true, the selected top 0 stands for its selected children, so one node is returned;
    // with false all four are.
    EXPECT_EQ(s.tree.GetSortedSelection(true).size(), 1u) << "a selected node stands for its subtree";
    EXPECT_EQ(s.tree.GetSortedSelection(false).size(), 4u);
    expectConsistent(s.tree);
}

TEST(Selection, RemovalIsForTheInterfaceThreadAndNeedsANode)
{
    Selectable s;
    s.tree.SetSelected(s.top(0), true);
    QString failure;
    // A call from another thread must fail its assertion and leave the selection as it was.
    std::thread worker([&] { failure = assertionOf([&] { s.tree.RemoveFromSelection(s.top(0)); }); });
    worker.join();
    EXPECT_EQ(failure, "TBaseLazyTree.RemoveFromSelection() must only be called from UI thread.");
    EXPECT_TRUE(s.tree.Selected(s.top(0)));
    EXPECT_EQ(assertionOf([&] { s.tree.AddToSelection(nullptr); }), "Node must not be nil!");
}

TEST(Selection, AlwaysSelectNodeKeepsASelection)
{
    // Only toAlwaysSelectNode is set here, without toMultiSelect.
    Selectable s(TLTSelectionOptions{toAlwaysSelectNode});
    s.tree.SetSelected(s.child(0, 1), true);
    // Collapsing top 0 while 0.1 is selected moves the selection up to 0; the second toggle opens
    // it again.
    s.tree.ToggleNode(s.top(0));
    EXPECT_EQ(s.selection(), std::vector<std::string>{"0"}) << "a collapse hands the selection to the shown parent";
    s.tree.ToggleNode(s.top(0));
    s.tree.SetSelected(s.child(0, 1), true);
    // After the delete the former 0.2 is the second child, so it shows up as "0.1".
    s.tree.DeleteNode(s.child(0, 1));
    EXPECT_EQ(s.selection(), std::vector<std::string>{"0.1"}) << "the next sibling takes the deleted node's place";
    expectConsistent(s.tree);
}

TEST(Focus, MovesWithItsEventsUnlessRefused)
{
    Selectable s;
    std::vector<PLazyNode> changed;
    bool allow = true;
    // The handler writes the shared allow flag into the event's answer, so the test can refuse a
    // focus move after the first one went through.
    s.tree.OnFocusChanging = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TColumnIndex, TColumnIndex, bool &allowed) {
        allowed = allow;
    };
    s.tree.OnFocusChanged = [&](TBaseLazyTree *, PLazyNode node, TColumnIndex) { changed.push_back(node); };
    s.tree.SetFocusedNode(s.top(1));
    allow = false;
    s.tree.SetFocusedNode(s.top(0));
    EXPECT_EQ(s.tree.FocusedNode(), s.top(1));
    EXPECT_EQ(changed, std::vector<PLazyNode>{s.top(1)});
    // Asking to focus the root is treated like focusing no node, and with allow still false that
    // move is refused too.
    s.tree.SetFocusedNode(s.tree.RootNode());
    EXPECT_EQ(s.tree.FocusedNode(), s.top(1)) << "the root counts as no node, and that was refused too";
    EXPECT_FALSE(s.tree.QueryFocusChanging(nullptr, nullptr, NoColumn, 0)) << "no column to move to without a header";
}

TEST(Selection, ALockedSelectionChangesOnlyByDeletingNodes)
{
    Selectable s;
    // Each entry pairs a name for the failure message with one way of changing the selection;
    // every way runs against the same locked tree.
    const struct {
        const char *way;
        std::function<void(Selectable &)> change;
    } ways[] = {
        {"SetSelected on", [](Selectable &t) { t.tree.SetSelected(t.child(1, 0), true); }},
        {"SetSelected off", [](Selectable &t) { t.tree.SetSelected(t.child(0, 0), false); }},
        {"AddToSelection", [](Selectable &t) { t.tree.AddToSelection(t.child(1, 1)); }},
        {"RemoveFromSelection", [](Selectable &t) { t.tree.RemoveFromSelection(t.child(0, 0)); }},
        {"ClearSelection", [](Selectable &t) { t.tree.ClearSelection(); }},
        {"SelectAll", [](Selectable &t) { t.tree.SelectAll(false); }},
        {"InvertSelection", [](Selectable &t) { t.tree.InvertSelection(false); }},
        {"SelectRange", [](Selectable &t) { t.tree.SelectRange(t.top(0), t.child(1, 2), false); }},
        {"UnselectRange", [](Selectable &t) { t.tree.UnselectRange(t.top(0), t.child(1, 2)); }},
        {"ToggleRangeSelection", [](Selectable &t) { t.tree.ToggleRangeSelection(t.top(0), t.child(1, 2)); }},
    };
    // 0.0 and 0.2 are selected before the lock, and every way in the table must leave exactly
    // these two.
    s.tree.SetSelected(s.child(0, 0), true);
    s.tree.SetSelected(s.child(0, 2), true);
    s.tree.SetSelectionLocked(true);
    for (const auto &w : ways) {
        w.change(s);
        EXPECT_EQ(s.selection(), (std::vector<std::string>{"0.0", "0.2"})) << w.way;
    }
    // A deleted node still leaves the selection.
    s.tree.DeleteNode(s.child(0, 2));
    EXPECT_EQ(s.selection(), std::vector<std::string>{"0.0"});
    expectConsistent(s.tree);
    EXPECT_TRUE(s.tree.SelectionLocked());
    // Once the lock is off, SetSelected works again and adds 1.0 next to the remaining 0.0.
    s.tree.SetSelectionLocked(false);
    s.tree.SetSelected(s.child(1, 0), true);
    EXPECT_EQ(s.selection(), (std::vector<std::string>{"0.0", "1.0"}));
}

} // namespace
} // namespace vtreetest
