// Sorting: stability in both directions, the order the handler is asked in,
// a cancel in the middle, and which levels a whole-tree sort enters.
#include "TreeFixture.h"

#include <algorithm>
#include <random>

namespace vtreetest {
namespace {

// Nodes carry an integer key in their data.
struct KeyTree {
    TestTree tree;
    // Each pair holds the keys of the two nodes the handler was asked about, in the order the
    // handler received them.
    std::vector<std::pair<int, int>> compared; // keys asked, in order

    KeyTree()
    {
        tree.SetNodeDataSize(sizeof(int));
        // Keys are written after AddChild: no sorting on the way.
        tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOption::toAutoSort);
        // Only the tens are compared, so 31 and 35 compare equal; the units digit then shows
        // whether equal nodes kept their order.
        tree.OnCompareNodes = [this](TBaseLazyTree *, PLazyNode a, PLazyNode b, TColumnIndex, int &result) {
            compared.emplace_back(key(a), key(b));
            result = key(a) / 10 - key(b) / 10; // equal tens compare equal
        };
    }
    int key(PLazyNode node) { return *tree.GetNodeData<int>(node); }
    PLazyNode add(PLazyNode parent, int key)
    {
        PLazyNode node = tree.AddChild(parent);
        *tree.GetNodeData<int>(node) = key;
        return node;
    }
    std::vector<int> keys(PLazyNode parent)
    {
        std::vector<int> out;
        // A null parent stands for the top level, which is read from the root's children.
        for (PLazyNode node = parent ? parent->FirstChild : tree.RootNode()->FirstChild; node; node = node->NextSibling)
            out.push_back(key(node));
        return out;
    }
};

TEST(Sorting, StableInBothDirectionsAndLikeStableSort)
{
    // The seed is fixed, so the 257 keys are the same on every run; each key is tens times ten
    // plus a random unit, so many keys share their tens but differ in the unit.
    std::mt19937 random(7);
    std::vector<int> keys(257);
    for (int &k : keys)
        k = std::uniform_int_distribution<int>(0, 99)(random) * 10 + std::uniform_int_distribution<int>(0, 9)(random);
    for (auto direction : {TSortDirection::sdAscending, TSortDirection::sdDescending}) {
        KeyTree t;
        for (int k : keys)
            t.add(nullptr, k);
        // A null node sorts the top-level nodes.
        t.tree.Sort(nullptr, 0, direction);
        std::vector<int> expected = keys;
        // The expected order comes from std::stable_sort on the tens alone, so in both directions
        // equal tens must keep their input order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return direction == TSortDirection::sdAscending ? a / 10 < b / 10 : a / 10 > b / 10;
        });
        EXPECT_EQ(t.keys(nullptr), expected);
        expectConsistent(t.tree);
    }
}

TEST(Sorting, TheHandlerIsAskedInMergeOrderAndNotForFewerThanTwo)
{
    KeyTree t;
    PLazyNode parent = t.add(nullptr, 0);
    t.add(parent, 30);
    t.add(parent, 20);
    t.add(parent, 10);
    PLazyNode single = t.add(nullptr, 0);
    t.add(single, 5);
    // A node with one child and a node with no children are sorted without asking the handler.
    t.tree.Sort(single, 0, TSortDirection::sdAscending);
    PLazyNode leaf = single->FirstChild;
    t.tree.Sort(leaf, 0, TSortDirection::sdAscending);
    EXPECT_TRUE(t.compared.empty());
    t.tree.Sort(parent, 0, TSortDirection::sdAscending);
    // Three children split at 1: the run [20, 10] is merged first with the pair (20, 10), then
    // [30] is merged with [10, 20], asking (30, 10) and then (30, 20).
    EXPECT_EQ(t.compared, (std::vector<std::pair<int, int>>{{20, 10}, {30, 10}, {30, 20}}));
    EXPECT_EQ(t.keys(parent), (std::vector<int>{10, 20, 30}));
}

TEST(Sorting, WithoutAHandlerTheOrderStaysAndTheOperationStillRuns)
{
    KeyTree t;
    for (int k : {30, 10, 20})
        t.add(nullptr, k);
    // With no handler set, the sort still starts one sort operation but leaves the order as it
    // was.
    t.tree.OnCompareNodes = nullptr;
    std::vector<TLTOperationKind> started;
    t.tree.OnStartOperation = [&](TBaseLazyTree *, TLTOperationKind kind) { started.push_back(kind); };
    t.tree.Sort(nullptr, 0, TSortDirection::sdAscending);
    EXPECT_EQ(t.keys(nullptr), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(started, std::vector<TLTOperationKind>{TLTOperationKind::okSortNode});
    expectConsistent(t.tree);
}

TEST(Sorting, ACancelStopsTheEventsAndLeavesADenseChain)
{
    KeyTree t;
    // Keys 1000 down to 10, in descending order, so an ascending sort has to move every node.
    for (int k = 100; k > 0; --k)
        t.add(nullptr, k * 10);
    int asked = 0;
    // The 40th call cancels the operation, and the answer compares the full keys.
    t.tree.OnCompareNodes = [&](TBaseLazyTree *tree, PLazyNode a, PLazyNode b, TColumnIndex, int &result) {
        if (++asked == 40)
            tree->CancelOperation();
        result = t.key(a) - t.key(b);
    };
    t.tree.Sort(nullptr, 0, TSortDirection::sdAscending);
    // No comparison is asked after the cancel, and the nodes must still form a chain holding each
    // of the 100 keys once, in whatever order the cancel left.
    EXPECT_EQ(asked, 40);
    std::vector<int> keys = t.keys(nullptr);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_TRUE(std::adjacent_find(keys.begin(), keys.end()) == keys.end()) << "every node once";
    expectConsistent(t.tree);
    EXPECT_EQ(t.tree.OperationCount(), 0u);
}

// A cancelled expansion is over when its update ends: the automatic sort
// at that end is an operation of its own, and runs whole.
TEST(Sorting, TheSortAfterACancelledFullExpandRuns)
{
    // Each of the three top-level nodes gets one child, so FullExpand has nodes to open;
    // toAutoSort is switched on only after they are added.
    KeyTree t;
    for (int k : {30, 10, 20}) {
        PLazyNode top = t.add(nullptr, k);
        t.add(top, k + 1);
    }
    t.tree.TreeOptions().SetAutoOptions(t.tree.TreeOptions().AutoOptions() + TLTAutoOption::toAutoSort);
    // Each expansion cancels the running operation, yet the top level still ends sorted 10, 20, 30
    // and no operation is left open.
    t.tree.OnExpanded = [](TBaseLazyTree *tree, PLazyNode) { tree->CancelOperation(); };
    t.tree.FullExpand();
    EXPECT_EQ(t.keys(nullptr), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(t.tree.OperationCount(), 0u);
    expectConsistent(t.tree);
}

TEST(Sorting, AFailingHandlerLeavesACompleteChain)
{
    KeyTree t;
    for (int k = 0; k < 9; ++k)
        t.add(nullptr, 90 - k * 10);
    int asked = 0;
    // The fifth comparison throws; the four before it answer 1.
    t.tree.OnCompareNodes = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TColumnIndex, int &result) {
        if (++asked == 5)
            throw std::runtime_error("compare");
        result = 1;
    };
    EXPECT_THROW(t.tree.Sort(nullptr, 0, TSortDirection::sdAscending), std::runtime_error);
    // All nine nodes remain linked after the exception.
    EXPECT_EQ(t.tree.RootNodeCount(), 9u);
    expectConsistent(t.tree);
    // Nothing is relinked from a sort that did not end: the order stays.
    EXPECT_EQ(t.keys(nullptr), (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
}

// The keys a top-down merge sort compares, in order: first half n div 2,
// first half first, each merge asking (head of first run, head of second).
void referenceMergeSort(std::vector<int> &keys, std::size_t begin, std::size_t end,
                        std::vector<std::pair<int, int>> &compared)
{
    // Runs shorter than two need no comparison; the split point is begin + (end - begin) / 2, so a
    // run of 3 splits as 1 and 2.
    if (end - begin < 2)
        return;
    const std::size_t middle = begin + (end - begin) / 2;
    referenceMergeSort(keys, begin, middle, compared);
    referenceMergeSort(keys, middle, end, compared);
    std::vector<int> out;
    std::size_t i = begin, j = middle;
    while (i < middle && j < end) {
        compared.emplace_back(keys[i], keys[j]);
        // The right head is taken only when its tens are strictly smaller, so ties go to the left
        // run and the merge stays stable, like the KeyTree handler.
        out.push_back(keys[j] / 10 < keys[i] / 10 ? keys[j++] : keys[i++]);
    }
    out.insert(out.end(), keys.begin() + std::ptrdiff_t(i), keys.begin() + std::ptrdiff_t(middle));
    out.insert(out.end(), keys.begin() + std::ptrdiff_t(j), keys.begin() + std::ptrdiff_t(end));
    std::copy(out.begin(), out.end(), keys.begin() + std::ptrdiff_t(begin));
}

TEST(Sorting, LongListsAskTheHandlerInTopDownMergeOrder)
{
    std::mt19937 random(5);
    // Sizes include 2 and odd lengths, so the uneven splits are compared pair by pair against the
    // reference.
    for (const int count : {2, 5, 37, 300, 1000}) {
        std::vector<int> keys(static_cast<std::size_t>(count));
        for (int &k : keys)
            k = std::uniform_int_distribution<int>(0, 99999)(random);
        KeyTree t;
        for (int k : keys)
            t.add(nullptr, k);
        t.tree.Sort(nullptr, 0, TSortDirection::sdAscending);
        std::vector<std::pair<int, int>> expected;
        referenceMergeSort(keys, 0, keys.size(), expected);
        EXPECT_EQ(t.compared, expected) << count;
        // The reference sorts keys in place, so after the call keys holds the order the tree must
        // have.
        EXPECT_EQ(t.keys(nullptr), keys) << count;
        expectConsistent(t.tree);
    }
}

TEST(Sorting, SortTreeEntersCollapsedNodesOnlyWithoutAutoSort)
{
    for (bool autoSort : {false, true}) {
        KeyTree t;
        PLazyNode expanded = t.add(nullptr, 20);
        PLazyNode collapsed = t.add(nullptr, 10);
        for (int k : {30, 10, 20}) {
            t.add(expanded, k);
            t.add(collapsed, k);
        }
        // Only the first node is expanded; toAutoSort is added after this, in the second run.
        t.tree.SetExpanded(expanded, true);
        if (autoSort)
            addOption(t.tree, TLTAutoOption::toAutoSort);
        t.tree.SortTree(0, TSortDirection::sdAscending);
        EXPECT_EQ(t.keys(nullptr), (std::vector<int>{10, 20}));
        EXPECT_EQ(t.keys(expanded), (std::vector<int>{10, 20, 30}));
        // The collapsed node's children are sorted only when toAutoSort is off; with it on, they
        // keep 30, 10, 20.
        EXPECT_EQ(t.keys(collapsed), (autoSort ? std::vector<int>{30, 10, 20} : std::vector<int>{10, 20, 30}));
    }
}

TEST(Sorting, SortTreeWithoutAColumnSortsNothing)
{
    KeyTree t;
    for (int k : {30, 10, 20})
        t.add(nullptr, k);
    t.tree.ChangeTreeStates(TLazyTreeState::tsUseCache, {});
    // With InvalidColumn no comparison is asked and the order stays 30, 10, 20.
    t.tree.SortTree(InvalidColumn, TSortDirection::sdAscending);
    EXPECT_TRUE(t.compared.empty());
    EXPECT_EQ(t.keys(nullptr), (std::vector<int>{30, 10, 20}));
}

// A tree that compares its nodes by itself, with no handler: by key,
// descending. A node takes the next waiting key when it is initialised, as
// the sort initialises the nodes it compares; with none waiting it keeps
// what was written into it.
class SelfComparingTree : public TestTree {
public:
    SelfComparingTree()
    {
        SetNodeDataSize(sizeof(int));
        // Each node that gets initialised takes the first waiting key and removes it from the
        // list; when the list is empty, the node keeps what was written into it.
        OnInitNode = [this](TBaseLazyTree *, PLazyNode, PLazyNode node, TLazyNodeInitStates &) {
            if (waiting.empty())
                return;
            *GetNodeData<int>(node) = waiting.front();
            waiting.erase(waiting.begin());
        };
        // Counts only the sort operations among those started.
        OnStartOperation = [this](TBaseLazyTree *, TLTOperationKind kind) {
            sorts += kind == TLTOperationKind::okSortNode ? 1 : 0;
        };
    }
    int key(PLazyNode node) { return *GetNodeData<int>(node); }
    std::vector<int> keys(PLazyNode parent)
    {
        std::vector<int> out;
        for (PLazyNode node = GetFirstChildNoInit(parent); node; node = GetNextSiblingNoInit(node))
            out.push_back(key(node));
        return out;
    }
    std::vector<int> waiting;
    int asked = 0;
    int sorts = 0;

protected:
    // Returns the second key minus the first, so larger keys come first: comparing 40 with 20
    // gives 20 - 40 = -20, which puts 40 ahead.
    int QueryCompareNodes(PLazyNode Node1, PLazyNode Node2, TColumnIndex) override
    {
        ++asked;
        return key(Node2) - key(Node1);
    }
};

TEST(Sorting, AutoSortAsksADescendantsOwnComparison)
{
    SelfComparingTree tree; // toAutoSort is on by default
    // Each insertion sorts the children it joins, once two are there.
    tree.waiting = {20, 40, 10};
    // The nodes take 20, 40 and 10 as they are added; the second and third additions each sort the
    // top level, so two sorts give 40, 20, 10.
    for (int i = 0; i < 3; ++i)
        tree.AddChild(nullptr);
    EXPECT_EQ(tree.keys(nullptr), (std::vector<int>{40, 20, 10}));
    EXPECT_GT(tree.asked, 0);
    EXPECT_EQ(tree.sorts, 2);

    // Nodes added inside an update are sorted once, at its end; the
    // children of a collapsed node wait for its expansion.
    tree.sorts = 0;
    // Inside the update, the new top-level nodes take 30 and 50; the waiting list is then empty,
    // so the children keep the keys 1, 3 and 2 written into them.
    tree.waiting = {30, 50};
    tree.BeginUpdate();
    PLazyNode parent = tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    for (int k : {1, 3, 2})
        *tree.GetNodeData<int>(tree.AddChild(parent)) = k;
    EXPECT_EQ(tree.sorts, 0);
    // One sort runs at EndUpdate and places 50 and 30 among the top-level nodes, while the
    // collapsed parent's children stay as written.
    tree.EndUpdate();
    EXPECT_EQ(tree.keys(nullptr), (std::vector<int>{50, 40, 30, 20, 10}));
    EXPECT_EQ(tree.keys(parent), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(tree.sorts, 1);

    // Expanding the parent sorts its children, the second sort since the count was reset.
    tree.SetExpanded(parent, true);
    EXPECT_EQ(tree.keys(parent), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tree.sorts, 2);
    expectConsistent(tree);
}

TEST(Sorting, AutoSortWithoutAComparisonKeepsTheOrder)
{
    KeyTree t;
    // toAutoSort is switched on with no handler, so each of the second and third additions starts
    // a sort that asks nothing and moves nothing.
    addOption(t.tree, TLTAutoOption::toAutoSort);
    t.tree.OnCompareNodes = nullptr;
    int sorts = 0;
    t.tree.OnStartOperation = [&](TBaseLazyTree *, TLTOperationKind kind) {
        sorts += kind == TLTOperationKind::okSortNode ? 1 : 0;
    };
    for (int k : {30, 10, 20})
        t.add(nullptr, k);
    EXPECT_EQ(t.keys(nullptr), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(sorts, 2) << "every insertion sorts, asking nothing";
    expectConsistent(t.tree);
}

} // namespace
} // namespace vtreetest
