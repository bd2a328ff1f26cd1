// Expanding, collapsing, hiding, filtering and row heights, each keeping the
// totals and the visible count exact.
#include "TreeFixture.h"

namespace vtreetest {
namespace {

// Two top-level nodes with three children each, the children with two each.
struct ThreeLevels {
    // The fixture builds 2 top nodes, 6 children and 12 grandchildren, 20 nodes in all. The
    // bracket settles the totals once at EndUpdate. Nothing is expanded, so only the two top nodes
    // count as visible.
    ThreeLevels()
    {
        tree.BeginUpdate();
        for (PLazyNode top : addChildren(tree, nullptr, 2))
            for (PLazyNode child : addChildren(tree, top, 3))
                addChildren(tree, child, 2);
        tree.EndUpdate();
    }
    TestTree tree;
};

TEST(Expansion, CountsTheShownDescendantsInAndOut)
{
    ThreeLevels t;
    PLazyNode top = t.tree.GetFirstNoInit();
    EXPECT_EQ(t.tree.VisibleCount(), 2u);
    // The child is opened first, so it counts nothing while its parent is closed.
    t.tree.ToggleNode(top->FirstChild); // opens below a closed parent: no rows yet
    EXPECT_EQ(t.tree.VisibleCount(), 2u);
    // Opening the top node shows its 3 children plus the 2 grandchildren of the child that is
    // already open: 2 + 3 + 2 = 7.
    t.tree.ToggleNode(top);
    EXPECT_EQ(t.tree.VisibleCount(), 2u + 3 + 2);
    t.tree.ToggleNode(top);
    EXPECT_EQ(t.tree.VisibleCount(), 2u);
    // Toggling the root changes nothing, because the root is never collapsed and has no row of its
    // own.
    t.tree.ToggleNode(t.tree.RootNode());
    EXPECT_TRUE(t.tree.RootNode()->States.contains(vsExpanded)) << "the hidden root stays open";
    EXPECT_EQ(t.tree.VisibleCount(), 2u);
    expectConsistent(t.tree);
}

// The first SetExpanded is refused, so only "expanding 0" is logged and the node stays closed.
// Once allowed, expanding asks OnInitChildren for one child and then reports expanded. With
// toAutoFreeOnCollapse, collapsing reports the collapse and then frees child 0.0. Expanding again
// asks for the children anew.
TEST(Expansion, EventsCanRefuseAndAutoFreeAsksForTheChildrenAgain)
{
    EventLog log;
    TestTree tree;
    bool allow = false;
    tree.OnExpanding = [&](TBaseLazyTree *, PLazyNode node, bool &allowed) {
        log.add("expanding", node);
        allowed = allow;
    };
    tree.OnExpanded = [&](TBaseLazyTree *, PLazyNode node) { log.add("expanded", node); };
    tree.OnCollapsed = [&](TBaseLazyTree *, PLazyNode node) { log.add("collapsed", node); };
    tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode node) { log.add("free", node); };
    tree.OnInitChildren = [&](TBaseLazyTree *, PLazyNode node, std::uint32_t &count) {
        log.add("children", node);
        count = 1;
    };
    addOption(tree, TLTAutoOption::toAutoFreeOnCollapse);
    PLazyNode node = tree.AddChild(nullptr);
    tree.SetHasChildren(node, true);
    tree.SetExpanded(node, true);
    EXPECT_FALSE(node->States.contains(vsExpanded));
    allow = true;
    tree.SetExpanded(node, true);
    tree.ValidateNode(node->FirstChild, false);
    tree.SetExpanded(node, false);
    tree.SetExpanded(node, true);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"expanding 0", "expanding 0", "children 0", "expanded 0", "collapsed 0",
                                        "free 0.0", "expanding 0", "children 0", "expanded 0"}));
    expectConsistent(tree);
}

// FullExpand opens all three levels: 2 + 6 + 12 = 20 rows. After FullCollapse, no node that has
// children may still be expanded.
TEST(Expansion, FullExpandOpensEveryNodeAndStopsWhenCancelled)
{
    ThreeLevels t;
    t.tree.FullExpand();
    EXPECT_EQ(t.tree.VisibleCount(), 2u + 6 + 12);
    expectConsistent(t.tree);
    t.tree.FullCollapse();
    EXPECT_EQ(t.tree.VisibleCount(), 2u);
    for (PLazyNode node = t.tree.GetFirstNoInit(); node; node = t.tree.GetNextNoInit(node))
        EXPECT_FALSE(node->States.contains(vsExpanded) && node->States.contains(vsHasChildren))
            << path(node).toStdString();

    int expanded = 0;
    // The handler cancels at the second expansion. FullExpand must stop there and still end its
    // operation, so the operation count returns to zero.
    t.tree.OnExpanded = [&](TBaseLazyTree *tree, PLazyNode) {
        if (++expanded == 2)
            tree->CancelOperation();
    };
    t.tree.FullExpand();
    EXPECT_EQ(expanded, 2);
    EXPECT_EQ(t.tree.OperationCount(), 0u);
    expectConsistent(t.tree);
}

// Collapsing the first top node closes its children from the last to the first and then the node
// itself, so 0.2, 0.1, 0.0, 0 is logged.
TEST(Expansion, FullCollapseClosesASubtreeFromTheBottomUp)
{
    ThreeLevels t;
    t.tree.FullExpand();
    std::vector<std::string> order;
    t.tree.OnCollapsed = [&](TBaseLazyTree *, PLazyNode node) { order.push_back(path(node).toStdString()); };
    t.tree.FullCollapse(t.tree.GetFirstNoInit());
    EXPECT_EQ(order, (std::vector<std::string>{"0.2", "0.1", "0.0", "0"}));
    expectConsistent(t.tree);
}

// Child 0.0 is hidden in the fully expanded tree. Its own TotalHeight, covering itself and two
// grandchildren, is kept. The root loses exactly that amount, and the visible rows fall from 20 to
// 17. Showing the child again restores the root's total.
TEST(Visibility, HidingTakesTheSubtreeOutOfItsAncestorsButKeepsItsOwnTotal)
{
    ThreeLevels t;
    t.tree.FullExpand();
    PLazyNode child = t.tree.GetFirstNoInit()->FirstChild;
    const std::uint32_t own = child->TotalHeight;
    const std::uint32_t rootHeight = t.tree.RootNode()->TotalHeight;
    t.tree.SetVisible(child, false);
    EXPECT_EQ(child->TotalHeight, own);
    EXPECT_EQ(t.tree.RootNode()->TotalHeight, rootHeight - own);
    EXPECT_EQ(t.tree.VisibleCount(), 20u - 3);
    t.tree.SetVisible(child, true);
    EXPECT_EQ(t.tree.RootNode()->TotalHeight, rootHeight);
    expectConsistent(t.tree);

    t.tree.FullCollapse();
    PLazyNode deep = child->FirstChild;
    // The grandchild sits under two collapsed ancestors. SetFullyVisible must open both of them.
    t.tree.SetFullyVisible(deep, true);
    EXPECT_TRUE(t.tree.GetFullyVisible(deep)) << "both collapsed ancestors opened";
    expectConsistent(t.tree);
    // The three assertion texts differ in punctuation and plural, and each is matched exactly.
    EXPECT_EQ(assertionOf([&] { t.tree.SetVisible(nullptr, true); }), "Invalid parameter.");
    EXPECT_EQ(assertionOf([&] { t.tree.SetFullyVisible(t.tree.RootNode(), true); }), "Invalid parameter");
    EXPECT_EQ(assertionOf([&] { t.tree.GetVisiblePath(nullptr); }), "Invalid parameters.");
}

// A filtered node gives its NodeHeight back to the root's total and leaves the visible count while
// filtered nodes are hidden. Turning on toShowFilteredNodes puts both back and makes
// GetEffectivelyFiltered false. Unfiltering under that option then changes only the flag, not the
// totals.
TEST(Filtering, AFilteredRowCountsOnlyWhenFilteredNodesAreShown)
{
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    const std::uint32_t rootHeight = tree.RootNode()->TotalHeight;
    tree.SetFiltered(node, true);
    EXPECT_EQ(tree.RootNode()->TotalHeight, rootHeight - node->NodeHeight);
    EXPECT_EQ(tree.VisibleCount(), 1u);
    EXPECT_TRUE(tree.GetEffectivelyFiltered(node));
    addOption(tree, TLTPaintOption::toShowFilteredNodes);
    EXPECT_EQ(tree.RootNode()->TotalHeight, rootHeight);
    EXPECT_EQ(tree.VisibleCount(), 2u);
    EXPECT_FALSE(tree.GetEffectivelyFiltered(node));
    tree.SetFiltered(node, false);
    EXPECT_EQ(tree.RootNode()->TotalHeight, rootHeight) << "only the flag changes";
    expectConsistent(tree);
}

// GetNodeHeight reports 0 for the root. Setting the root's height to 50 leaves its stored
// NodeHeight at the default. A height of 70000 is stored as 65535. The root's total moves only by
// the stored amounts, so after 70001 and then 5 it is the default plus 5.
TEST(Heights, AreClampedToTheRecordBeforeTheTotalsMove)
{
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    EXPECT_EQ(tree.GetNodeHeight(tree.RootNode()), 0u);
    tree.SetNodeHeight(tree.RootNode(), 50);
    EXPECT_EQ(tree.RootNode()->NodeHeight, tree.DefaultNodeHeight());
    tree.SetNodeHeight(node, 70000);
    EXPECT_EQ(node->NodeHeight, 65535u);
    expectConsistent(tree);
    tree.SetNodeHeight(node, 70001);
    tree.SetNodeHeight(node, 5);
    EXPECT_EQ(tree.RootNode()->TotalHeight, tree.DefaultNodeHeight() + 5) << "no drift";
}

// With toVariableNodeHeight, OnMeasureItem is asked once when the node is created. Later
// GetNodeHeight calls use the stored 30 without asking again. ReinitNode makes it ask a second
// time.
TEST(Heights, VariableHeightsAreAskedOnce)
{
    TestTree tree;
    addOption(tree, TLTMiscOption::toVariableNodeHeight);
    int asked = 0;
    tree.OnMeasureItem = [&](TBaseLazyTree *, platform::TCanvas *, PLazyNode, int &height) {
        ++asked;
        height = 30;
    };
    PLazyNode node = tree.AddChild(nullptr); // asked as it is created
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree.GetNodeHeight(node), 30u);
    EXPECT_EQ(asked, 1);
    tree.ReinitNode(node, false);
    EXPECT_EQ(tree.GetNodeHeight(node), 30u);
    EXPECT_EQ(asked, 2);
    expectConsistent(tree);
}

} // namespace
} // namespace vtreetest
