// Walks over the tree in both orders, restricted to rows, checked, selected,
// leaf or same-level nodes; enumerations; iteration and positions.
#include "TreeFixture.h"

namespace vtreetest {
namespace {

//   0 open: 0.0 open (0.0.0, 0.0.1), 0.1 hidden (0.1.0), 0.2
//   1 closed: 1.0, 1.1
//   2 filtered
struct Sample {
    // Builds the tree while updates are held back, then initialises every node before changing
    // states. Node 0.1 is opened before it is hidden, so the walks below skip 0.1.0 only because
    // its parent is hidden, not because it is closed. Node 1 is never opened, and node 2 is only
    // filtered.
    Sample()
    {
        tree.BeginUpdate();
        PLazyNode zero = tree.AddChild(nullptr);
        PLazyNode zeroZero = tree.AddChild(zero);
        addChildren(tree, zeroZero, 2);
        PLazyNode hidden = tree.AddChild(zero);
        tree.AddChild(hidden);
        tree.AddChild(zero);
        // The new top-level node is 1, with children 1.0 and 1.1.
        addChildren(tree, tree.AddChild(nullptr), 2);
        filtered = tree.AddChild(nullptr);
        tree.EndUpdate();
        tree.ValidateNode(nullptr, true);
        tree.SetExpanded(zero, true);
        tree.SetExpanded(zeroZero, true);
        tree.SetExpanded(hidden, true);
        tree.SetVisible(hidden, false);
        tree.SetFiltered(filtered, true);
    }
    // Follows a dotted path down from the hidden root. Each digit steps to the first child and
    // then that many siblings on, and dots are skipped, so each level takes a single digit. For
    // "0.1.0": 0 is the root's first child; "1" gives 0's first child plus one sibling, 0.1; "0"
    // gives 0.1's first child, 0.1.0.
    PLazyNode at(const char *indexes) const
    {
        PLazyNode node = tree.RootNode();
        for (const char *c = indexes; *c; ++c) {
            if (*c == '.')
                continue;
            node = node->FirstChild;
            for (int i = 0; i < *c - '0'; ++i)
                node = node->NextSibling;
        }
        return node;
    }
    TestTree tree;
    PLazyNode filtered;
};

// Turns nodes into their dotted paths, in the given order, so that walks compare against plain
// string lists.
std::vector<std::string> paths(const std::vector<PLazyNode> &nodes)
{
    std::vector<std::string> result;
    for (PLazyNode node : nodes)
        result.push_back(path(node).toStdString());
    return result;
}

// Calls first once, then next on each node it returned, until a null node ends the walk. Nodes are
// listed in the order visited.
template <class First, class Next>
std::vector<std::string> walk(First first, Next next)
{
    std::vector<PLazyNode> nodes;
    for (PLazyNode node = first(); node; node = next(node))
        nodes.push_back(node);
    return paths(nodes);
}

// Every node of the sample, each parent before its children. The hidden 0.1 and its child, the
// closed 1's children and the filtered 2 are all included.
const std::vector<std::string> treeOrder{"0", "0.0", "0.0.0", "0.0.1", "0.1", "0.1.0", "0.2", "1", "1.0", "1.1", "2"};
// The same nodes with each node after its children.
const std::vector<std::string> childrenAboveOrder{"0.0.0", "0.0.1", "0.0", "0.1.0", "0.1", "0.2",
                                                  "0",     "1.0",   "1.1", "1",     "2"};

// The argument is taken by value, so the shared orders above are left unchanged.
std::vector<std::string> reversed(std::vector<std::string> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

TEST(NodeWalks, AnEmptyTreeHasNothingToWalk)
{
    TestTree tree;
    EXPECT_EQ(tree.GetFirst(), nullptr);
    EXPECT_EQ(tree.GetLast(), nullptr);
    EXPECT_EQ(tree.GetFirstVisible(), nullptr);
    EXPECT_EQ(tree.GetLastVisible(), nullptr);
    EXPECT_EQ(tree.GetFirstLeaf(), nullptr);
    EXPECT_EQ(tree.GetFirstLevel(0), nullptr);
    EXPECT_EQ(tree.GetFirstChecked(), nullptr);
    int count = 0;
    for ([[maybe_unused]] PLazyNode node : tree.Nodes())
        ++count;
    for ([[maybe_unused]] PLazyNode node : tree.VisibleNodes())
        ++count;
    EXPECT_EQ(count, 0);
}

// Walking back from the last node must give exactly the reverse of the forward walk. The no-init
// forms give the same order because the sample initialised every node.
TEST(NodeWalks, AllNodesInTreeOrderOrWithChildrenAbove)
{
    Sample s;
    TestTree &t = s.tree;
    EXPECT_EQ(walk([&] { return t.GetFirst(); }, [&](PLazyNode n) { return t.GetNext(n); }), treeOrder);
    EXPECT_EQ(walk([&] { return t.GetLast(); }, [&](PLazyNode n) { return t.GetPrevious(n); }), reversed(treeOrder));
    EXPECT_EQ(walk([&] { return t.GetFirstNoInit(); }, [&](PLazyNode n) { return t.GetNextNoInit(n); }), treeOrder);
    // From here on, a true flag makes the walks follow the children-above order, and false keeps
    // tree order.
    addOption(t, TLTPaintOption::toChildrenAbove);
    EXPECT_EQ(walk([&] { return t.GetFirst(true); }, [&](PLazyNode n) { return t.GetNext(n, true); }),
              childrenAboveOrder);
    EXPECT_EQ(walk([&] { return t.GetLast(nullptr, true); }, [&](PLazyNode n) { return t.GetPrevious(n, true); }),
              reversed(childrenAboveOrder));
    EXPECT_EQ(
        walk([&] { return t.GetLastNoInit(nullptr, true); }, [&](PLazyNode n) { return t.GetPreviousNoInit(n, true); }),
        reversed(childrenAboveOrder));
    EXPECT_EQ(walk([&] { return t.GetFirst(false); }, [&](PLazyNode n) { return t.GetNext(n, false); }), treeOrder)
        << "without considering the option, tree order";
    EXPECT_EQ(assertionOf([&] { t.GetNext(t.RootNode()); }), "Node must not be the hidden root node.");
}

// Every node claims children, and levels 0 and 1 get two each while level 2 gets none. The
// non-initialising walk sees only the 2 root nodes and initialises nothing. The initialising walk
// makes children on its way: 2 roots, then 2×2 = 4, then 4×2 = 8, giving 14 nodes, each
// initialised once.
TEST(NodeWalks, OnlyTheInitialisingFormsAskTheApplication)
{
    TestTree tree;
    removeOption(tree, TLTAutoOption::toAutoSort); // a sort initialises the nodes it compares
    int inits = 0;
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &states) {
        ++inits;
        states.include(TLazyNodeInitState::ivsHasChildren);
    };
    tree.OnInitChildren = [](TBaseLazyTree *t, PLazyNode node, std::uint32_t &count) {
        count = t->GetNodeLevel(node) < 2 ? 2 : 0;
    };
    tree.SetRootNodeCount(2);
    EXPECT_EQ(walk([&] { return tree.GetFirstNoInit(); }, [&](PLazyNode n) { return tree.GetNextNoInit(n); }).size(),
              2u);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(walk([&] { return tree.GetFirst(); }, [&](PLazyNode n) { return tree.GetNext(n); }).size(), 2u + 4 + 8);
    EXPECT_EQ(inits, 14) << "each node once, its children made on the way";
}

// The visible rows leave out the hidden 0.1 with its child, the closed 1's children and the
// filtered 2.
TEST(NodeWalks, VisibleWalksSkipClosedHiddenAndFilteredParts)
{
    Sample s;
    TestTree &t = s.tree;
    const std::vector<std::string> rows{"0", "0.0", "0.0.0", "0.0.1", "0.2", "1"};
    EXPECT_EQ(walk([&] { return t.GetFirstVisible(); }, [&](PLazyNode n) { return t.GetNextVisible(n); }), rows);
    EXPECT_EQ(walk([&] { return t.GetLastVisible(); }, [&](PLazyNode n) { return t.GetPreviousVisible(n); }),
              reversed(rows));
    EXPECT_EQ(t.GetPreviousVisible(s.at("0.0")), s.at("0"));
    EXPECT_EQ(t.GetNextVisible(s.at("0.1.0")), s.at("0.2")) << "from inside a hidden part: on after it";
    EXPECT_EQ(t.GetPreviousVisible(s.at("0.1.0")), s.at("0.0.1")) << "from inside a hidden part: on before it";
    EXPECT_EQ(t.GetPreviousVisible(s.at("1.1")), s.at("1")) << "from inside a closed part: its shown parent";
    EXPECT_EQ(t.GetLastVisible(s.at("0")), s.at("0.2"));
    EXPECT_EQ(t.GetLastVisible(s.at("1")), nullptr);
    // With both flags set, the filtered node 2 counts as a row and is the last one.
    EXPECT_EQ(t.GetLastVisible(nullptr, true, true), s.filtered);
    // The hidden 0.1 is passed over on the way up, landing on 0.
    EXPECT_EQ(t.GetVisibleParent(s.at("0.1.0")), s.at("0"));
    EXPECT_EQ(assertionOf([&] { t.GetVisibleParent(nullptr); }), "Node must not be nil.");

    std::vector<PLazyNode> enumerated;
    // With the same flags, the enumeration adds the filtered node after the rows.
    for (PLazyNode node : t.VisibleNodes(nullptr, true, true))
        enumerated.push_back(node);
    std::vector<std::string> withFiltered = rows;
    withFiltered.push_back("2");
    EXPECT_EQ(paths(enumerated), withFiltered);

    addOption(t, TLTPaintOption::toChildrenAbove);
    // The rows are the same, but each is placed after its shown children.
    const std::vector<std::string> above{"0.0.0", "0.0.1", "0.0", "0.2", "0", "1"};
    EXPECT_EQ(walk([&] { return t.GetFirstVisible(); }, [&](PLazyNode n) { return t.GetNextVisible(n); }), above);
    EXPECT_EQ(walk([&] { return t.GetLastVisible(); }, [&](PLazyNode n) { return t.GetPreviousVisible(n); }),
              reversed(above));
    EXPECT_EQ(t.GetPreviousVisible(s.at("0.2")), s.at("0.0")) << "over the hidden sibling, never into it";
    EXPECT_EQ(t.GetLastVisible(s.at("1")), nullptr) << "a closed part shows no row, also with children above";
    EXPECT_EQ(t.GetLastVisibleNoInit(s.at("1")), nullptr);
}

// 0.0's next visible sibling skips the hidden 0.1. Node 1's only later sibling is the filtered 2,
// which is returned only when the flag is set. A null parent means the top level.
TEST(NodeWalks, SiblingWalks)
{
    Sample s;
    TestTree &t = s.tree;
    EXPECT_EQ(t.GetNextVisibleSibling(s.at("0.0")), s.at("0.2"));
    EXPECT_EQ(t.GetNextVisibleSibling(s.at("1")), nullptr);
    EXPECT_EQ(t.GetNextVisibleSibling(s.at("1"), true), s.filtered);
    EXPECT_EQ(t.GetLastVisibleChild(s.at("0")), s.at("0.2"));
    EXPECT_EQ(t.GetLastVisibleChild(s.at("1")), nullptr) << "a closed node shows no child";
    EXPECT_EQ(t.GetFirstVisibleChild(nullptr), s.at("0"));
    EXPECT_EQ(assertionOf([&] { t.GetNextVisibleSibling(nullptr); }), "Invalid parameter.");
    EXPECT_EQ(assertionOf([&] { t.GetPreviousVisibleSibling(t.RootNode()); }), "Invalid parameter.");
    std::vector<PLazyNode> children;
    for (PLazyNode node : t.VisibleChildNodes(s.at("0")))
        children.push_back(node);
    EXPECT_EQ(paths(children), (std::vector<std::string>{"0.0", "0.2"}));
}

// Only fully checked nodes are found, so the mixed state on 0 does not count. Selection and leaf
// walks also reach nodes inside hidden or closed parts.
TEST(NodeWalks, CheckedSelectedLeavesAndLevels)
{
    Sample s;
    TestTree &t = s.tree;
    s.at("0")->CheckState = TCheckState::csMixedNormal;
    s.at("0.0.1")->CheckState = TCheckState::csCheckedNormal;
    s.at("1.1")->CheckState = TCheckState::csCheckedNormal;
    EXPECT_EQ(walk([&] { return t.GetFirstChecked(); }, [&](PLazyNode n) { return t.GetNextChecked(n); }),
              (std::vector<std::string>{"0.0.1", "1.1"}));
    EXPECT_EQ(t.GetPreviousChecked(nullptr), s.at("1.1"));

    EXPECT_EQ(t.GetFirstSelected(), nullptr);
    // Multi-select is switched on first so that the second selection keeps the first. The walk
    // then lists the nodes in tree order, not in the order they were selected.
    addOption(t, TLTSelectionOption::toMultiSelect);
    t.SetSelected(s.at("1.0"), true);
    t.SetSelected(s.at("0.1"), true);
    EXPECT_EQ(walk([&] { return t.GetFirstSelected(); }, [&](PLazyNode n) { return t.GetNextSelected(n); }),
              (std::vector<std::string>{"0.1", "1.0"}));
    EXPECT_EQ(t.GetPreviousSelected(nullptr), s.at("1.0")) << "from the very end, below the last top-level node too";

    // Nodes without children, including the hidden 0.1.0 and the filtered 2.
    const std::vector<std::string> leaves{"0.0.0", "0.0.1", "0.1.0", "0.2", "1.0", "1.1", "2"};
    EXPECT_EQ(walk([&] { return t.GetFirstLeaf(); }, [&](PLazyNode n) { return t.GetNextLeaf(n); }), leaves);
    EXPECT_EQ(walk([&] { return t.GetPreviousLeaf(nullptr); }, [&](PLazyNode n) { return t.GetPreviousLeaf(n); }),
              reversed(leaves));

    const std::vector<std::string> levelOne{"0.0", "0.1", "0.2", "1.0", "1.1"};
    EXPECT_EQ(walk([&] { return t.GetFirstLevel(1); }, [&](PLazyNode n) { return t.GetNextLevel(n, 1); }), levelOne);
    EXPECT_EQ(walk([&] { return s.at("1.1"); }, [&](PLazyNode n) { return t.GetPreviousLevel(n, 1); }),
              reversed(levelOne));
    // From 0.0.1 at level 2, the next level-1 node comes after its ancestor 0.0, which is 0.1.
    EXPECT_EQ(t.GetNextLevel(s.at("0.0.1"), 1), s.at("0.1")) << "from below the level: after its ancestor";
    // Walking back from 0.1.0, its own ancestor 0.1 is not returned, and the walk lands on 0.0.
    EXPECT_EQ(t.GetPreviousLevel(s.at("0.1.0"), 1), s.at("0.0"));
    // From 0 at level 0, the walk goes down to the first node at level 2.
    EXPECT_EQ(t.GetNextLevel(s.at("0"), 2), s.at("0.0.0"));

    std::vector<PLazyNode> enumerated;
    for (PLazyNode node : t.LevelNodes(1))
        enumerated.push_back(node);
    EXPECT_EQ(paths(enumerated), levelOne);
}

// With the last flag set, the start node itself is not visited, so a leaf yields nothing. The
// states filter vsExpanded keeps only the open nodes of 0's subtree, counting 0 itself and the
// hidden but open 0.1. The walk returns null when it runs to the end, and the node at which the
// callback set abort when stopped. Afterwards the iterating state must be cleared.
TEST(NodeWalks, IterateSubtreeVisitsFiltersAndStops)
{
    Sample s;
    TestTree &t = s.tree;
    std::vector<PLazyNode> seen;
    auto collect = [&](TBaseLazyTree *, PLazyNode node, void *, bool &) { seen.push_back(node); };
    EXPECT_EQ(t.IterateSubtree(s.at("0.2"), collect, nullptr, {}, false, true), nullptr);
    EXPECT_TRUE(seen.empty()) << "the children of a leaf: none";
    t.IterateSubtree(s.at("0"), collect, nullptr, TLazyNodeStates{vsExpanded});
    EXPECT_EQ(paths(seen), (std::vector<std::string>{"0", "0.0", "0.1"}));
    PLazyNode stopped = t.IterateSubtree(
        nullptr,
        [&](TBaseLazyTree *, PLazyNode node, void *data, bool &abort) { abort = node == static_cast<PLazyNode>(data); },
        s.at("1"));
    EXPECT_EQ(stopped, s.at("1"));
    EXPECT_FALSE(t.TreeStates().contains(TLazyTreeState::tsIterating));
    EXPECT_EQ(assertionOf([&] { t.IterateSubtree(t.RootNode(), collect, nullptr); }),
              "Node must not be the hidden root node.");
}

// A walk over a node's children that may initialise makes the children a
// node has but has not made yet, as the walk over its whole subtree does.
TEST(NodeWalks, IterateSubtreeOverChildrenMakesThemWhenItInitialises)
{
    TestTree tree;
    // Only top-level nodes claim children.
    tree.OnInitNode = [](TBaseLazyTree *t, PLazyNode, PLazyNode node, TLazyNodeInitStates &states) {
        if (t->GetNodeLevel(node) == 0)
            states.include(TLazyNodeInitState::ivsHasChildren);
    };
    tree.OnInitChildren = [](TBaseLazyTree *, PLazyNode, std::uint32_t &count) { count = 2; };
    tree.SetRootNodeCount(1);
    // The non-initialising accessor leaves the node uninitialised, so its children have not been
    // made yet.
    PLazyNode top = tree.GetFirstNoInit();
    ASSERT_EQ(top->FirstChild, nullptr);
    std::vector<PLazyNode> seen;
    auto collect = [&](TBaseLazyTree *, PLazyNode node, void *, bool &) { seen.push_back(node); };
    tree.IterateSubtree(top, collect, nullptr, {}, false, true);
    EXPECT_TRUE(seen.empty()) << "without initialising: nothing made, nothing visited";
    tree.IterateSubtree(top, collect, nullptr, {}, true, true);
    EXPECT_EQ(paths(seen), (std::vector<std::string>{"0.0", "0.1"}));
}

// Walking back from no node starts at the tree's last node: the nodes below
// the last top-level node come after it and are reached too.
TEST(NodeWalks, BackwardWalksFromNoNodeReachBelowTheLastTopLevelNode)
{
    // Two top-level nodes with children. The last one's children come after it in tree order, so a
    // backward walk from the end meets them before it.
    TestTree tree;
    addOption(tree, TLTSelectionOption::toMultiSelect);
    addChildren(tree, tree.AddChild(nullptr), 1);
    PLazyNode last = tree.AddChild(nullptr);
    addChildren(tree, last, 2);
    tree.SetSelected(last->FirstChild, true);
    EXPECT_EQ(tree.GetPreviousSelected(nullptr), last->FirstChild);
    EXPECT_EQ(tree.GetPreviousLeaf(nullptr), last->LastChild);
}

// Tree order asked for in a tree drawn with children above: the row before a
// node whose previous sibling is open is that sibling's deepest last row.
TEST(NodeWalks, TheRowBeforeInTreeOrderIsTheDeepestLastRowAlsoWithChildrenAbove)
{
    // False asks for tree order despite the option. Before 1, that is 0.2. Once 0.2 is hidden and
    // 0.1 is also hidden, the row before 1 is the last row inside the open 0.0, which is 0.0.1.
    Sample s;
    TestTree &t = s.tree;
    addOption(t, TLTPaintOption::toChildrenAbove);
    EXPECT_EQ(t.GetPreviousVisible(s.at("1"), false), s.at("0.2"));
    t.SetVisible(s.at("0.2"), false);
    for (bool init : {false, true}) {
        PLazyNode before = init ? t.GetPreviousVisible(s.at("1"), false) : t.GetPreviousVisibleNoInit(s.at("1"), false);
        EXPECT_EQ(before, s.at("0.0.1")) << init;
    }
}

// Index of 1.0 in tree order: 0's subtree takes positions 0 to 6 (TotalCount 7, itself included),
// and 1 takes position 7, so 1.0 is at 8 = 1 + 7. A node is not its own parent, and a null parent
// is never an ancestor.
TEST(NodeWalks, PositionsAndAncestry)
{
    Sample s;
    TestTree &t = s.tree;
    EXPECT_EQ(t.AbsoluteIndex(s.at("1.0")), 1 + s.at("0")->TotalCount);
    EXPECT_EQ(t.AbsoluteIndex(s.at("0")), 0u);
    EXPECT_EQ(t.AbsoluteIndex(nullptr), 0u);
    for (PLazyNode node : t.NoInitNodes())
        EXPECT_TRUE(t.HasAsParent(node, t.RootNode()));
    EXPECT_TRUE(t.HasAsParent(s.at("0.1.0"), s.at("0")));
    EXPECT_FALSE(t.HasAsParent(s.at("0"), s.at("0")));
    EXPECT_FALSE(t.HasAsParent(s.at("0"), nullptr));
}

// Each enumeration yields the same nodes as its walk, for example 7 leaves and the 6 visible rows.
TEST(NodeWalks, EnumerationsFollowTheirWalks)
{
    Sample s;
    TestTree &t = s.tree;
    auto listed = [](TLTLazyNodeEnumeration e) {
        std::vector<PLazyNode> nodes;
        for (PLazyNode node : e)
            nodes.push_back(node);
        return paths(nodes);
    };
    EXPECT_EQ(listed(t.Nodes()), treeOrder);
    EXPECT_EQ(listed(t.ChildNodes(s.at("0"))), (std::vector<std::string>{"0.0", "0.1", "0.2"}));
    EXPECT_EQ(listed(t.InitializedNodes()), treeOrder);
    EXPECT_EQ(listed(t.LeafNodes()).size(), 7u);
    EXPECT_EQ(listed(t.VisibleNoInitNodes()), (std::vector<std::string>{"0", "0.0", "0.0.0", "0.0.1", "0.2", "1"}));
    EXPECT_TRUE(listed(t.SelectedNodes()).empty());
    EXPECT_TRUE(listed(t.CutCopyNodes()).empty());

    // Eleven moves, one for each node in tree order. After the end, further moves keep returning
    // false.
    TLTLazyNodeEnumerator enumerator = t.Nodes().GetEnumerator();
    int moves = 0;
    while (enumerator.MoveNext())
        ++moves;
    EXPECT_EQ(moves, 11);
    EXPECT_FALSE(enumerator.MoveNext()) << "stays done";
}

} // namespace
} // namespace vtreetest
