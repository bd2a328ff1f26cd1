// Lazy initialisation: OnInitNode and OnInitChildren when a node is first
// needed, again on request, and reset.
#include "TreeFixture.h"

#include <map>

namespace vtreetest {
namespace {

using enum TLazyNodeInitState;

// The tree sorts nothing by itself: a sort initialises the nodes it compares.
struct InitLog {
    // Hooks OnInitNode so that each initialisation adds one log entry of the form "init <node
    // path> parent <parent path>", with " again" when the call carries ivsReInit. A test sets
    // `answer` before the initialisation it wants to steer, and the handler adds those states to
    // the node.
    explicit InitLog(TestTree &tree)
    {
        removeOption(tree, TLTAutoOption::toAutoSort);
        tree.OnInitNode = [this](TBaseLazyTree *, PLazyNode parent, PLazyNode node, TLazyNodeInitStates &states) {
            // Inside the handler the node already holds both vsInitialized and vsInitializing, so
            // the tree marks the node before it calls out.
            EXPECT_TRUE(node->States.containsAll({vsInitialized, vsInitializing}));
            log.add("init " + path(node).toStdString() + " parent " + path(parent).toStdString()
                    + (states.contains(ivsReInit) ? " again" : ""));
            // `include` only adds states, so an empty answer leaves whatever the tree put into
            // `states`.
            states.include(answer);
        };
    }
    // Entries are in call order; tests compare whole sequences, so a missing or extra
    // initialisation fails the check.
    EventLog log;
    // Starts empty; tests change it between steps so that only later initialisations take the new
    // states.
    TLazyNodeInitStates answer;
};

TEST(Initialization, HappensOnceOnFirstUseAndAgainOnlyOnRequest)
{
    TestTree tree;
    InitLog init(tree);
    // The node is only created here; the log check on the next line shows that creating it starts
    // no initialisation.
    tree.SetRootNodeCount(1);
    EXPECT_TRUE(init.log.entries.empty()) << "created uninitialised";
    PLazyNode node = tree.GetFirst();
    // The second GetFirst finds vsInitialized already set, so the log still holds a single entry.
    tree.GetFirst();
    EXPECT_EQ(init.log.entries, std::vector<std::string>{"init 0 parent nil"});
    tree.ReinitNode(node, false);
    EXPECT_EQ(init.log.entries.back(), "init 0 parent nil again");
    // With automatic sorting off, nothing initialises the inserted node, so the reinitialisation
    // below finds it never initialised.
    PLazyNode fresh = tree.InsertNode(node, amInsertAfter);
    const std::size_t before = init.log.entries.size();
    tree.ReinitNode(fresh, false);
    EXPECT_EQ(init.log.entries.size(), before) << "a node never initialised is not initialised by a re-initialisation";
}

// A tree that notes each step of a re-initialisation of children.
class ReinitStepsTree : public TestTree {
public:
    // Records the node's path before handing on to the base class, so `steps` gives the order in
    // which levels are visited, parents before their children.
    void ReinitChildren(PLazyNode Node, bool Recursive) override
    {
        steps.push_back(path(Node).toStdString());
        TestTree::ReinitChildren(Node, Recursive);
    }
    std::vector<std::string> steps;
};

TEST(Initialization, ARecursiveReinitialisationTakesEveryLevelThroughReinitChildren)
{
    ReinitStepsTree tree;
    PLazyNode top = tree.AddChild(nullptr);
    tree.AddChild(tree.AddChild(top));
    tree.AddChild(top);
    // Initialises every node first, so the recursive reinitialisation below has initialised nodes
    // at every level to visit.
    tree.ValidateNode(nullptr, true);
    tree.ReinitNode(top, true);
    // The expected order is depth first: the first child's whole subtree, "0.0" then "0.0.0",
    // comes before its sibling "0.1".
    EXPECT_EQ(tree.steps, (std::vector<std::string>{"0", "0.0", "0.0.0", "0.1"}));
    tree.steps.clear();
    tree.ReinitNode(nullptr, true);
    // Starting at nullptr adds the hidden root, logged as "nil", ahead of the same depth-first
    // order.
    EXPECT_EQ(tree.steps, (std::vector<std::string>{"nil", "0", "0.0", "0.0.0", "0.1"}));
}

// However deep the levels go, each node is re-initialised once and takes its
// children through a descendant's own ReinitChildren, also where the levels
// are too many to go down by recursion.
TEST(Initialization, ADeepReinitialisationReachesTheOverriddenStepsAtEveryLevel)
{
    // Counts each node's calls through both overrides, so a level that is skipped or visited twice
    // shows up as a count other than 1.
    struct CountingTree : TestTree {
        void ReinitNode(PLazyNode Node, bool Recursive) override
        {
            ++nodes[Node];
            TestTree::ReinitNode(Node, Recursive);
        }
        void ReinitChildren(PLazyNode Node, bool Recursive) override
        {
            ++children[Node];
            TestTree::ReinitChildren(Node, Recursive);
        }
        std::map<PLazyNode, int> nodes, children;
    } tree;
    // 1500 levels, each with a chain node and a sibling; the test name ties this to a depth too
    // great to descend by recursion.
    constexpr int depth = 1500;
    std::vector<PLazyNode> chain{tree.AddChild(nullptr)};
    for (int level = 1; level < depth; ++level) {
        // Each new chain node goes under the previous one. The next line then adds a sibling under
        // that same previous node, so the sibling becomes the new chain node's NextSibling.
        chain.push_back(tree.AddChild(chain.back()));
        tree.AddChild(chain[chain.size() - 2]); // a sibling at every level
    }
    tree.ValidateNode(nullptr, true);
    int again = 0;
    // Set after ValidateNode, so only the reinitialisation below is counted. It counts calls that
    // carry ivsReInit.
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &states) {
        again += states.contains(ivsReInit) ? 1 : 0;
    };
    tree.ReinitNode(chain.front(), true);
    // The subtree holds 1 + 2 × (1500 − 1) = 2999 nodes, the first chain node plus a chain node
    // and a sibling per further level, and each is reinitialised once.
    EXPECT_EQ(again, 2 * depth - 1);
    for (int level : {1, depth / 2, depth - 1}) {
        EXPECT_EQ(tree.nodes[chain[level]], 1) << level;
        EXPECT_EQ(tree.children[chain[level]], 1) << level;
        // Even a leaf sibling goes through ReinitChildren once.
        EXPECT_EQ(tree.children[chain[level]->NextSibling], 1) << level;
    }
}

TEST(Initialization, AnExpandedAnswerOpensTheNodeWithTheChildrenAskedFor)
{
    TestTree tree;
    InitLog init(tree);
    init.answer = {ivsHasChildren, ivsExpanded};
    tree.OnInitChildren = [](TBaseLazyTree *, PLazyNode, std::uint32_t &count) { count = 3; };
    tree.SetRootNodeCount(1);
    init.answer = {};
    PLazyNode node = tree.GetFirstNoInit();
    // The expanded answer is set only now, just before ValidateNode runs the first initialisation
    // of this node.
    init.answer = {ivsHasChildren, ivsExpanded};
    tree.ValidateNode(node, false);
    EXPECT_TRUE(node->States.contains(vsExpanded));
    // The three children come from OnInitChildren, which runs because the answer asked for
    // children and expansion.
    EXPECT_EQ(node->ChildCount, 3u);
    expectConsistent(tree);
}

TEST(Initialization, AnExpandedNodeWithoutTheExpandedAnswerGetsItsChildren)
{
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    tree.SetHasChildren(node, true);
    // With no OnInitChildren yet, expanding gives the node vsExpanded but no children.
    tree.ToggleNode(node); // expanded, no children handler yet
    EXPECT_TRUE(node->States.contains(vsExpanded));
    EXPECT_EQ(node->ChildCount, 0u);
    tree.OnInitChildren = [](TBaseLazyTree *, PLazyNode, std::uint32_t &count) { count = 2; };
    InitLog init(tree);
    // InitLog's answer is empty here, yet the node keeps vsExpanded and now gets two children from
    // the new handler.
    tree.ReinitNode(node, false);
    EXPECT_TRUE(node->States.contains(vsExpanded));
    EXPECT_EQ(node->ChildCount, 2u);
    expectConsistent(tree);
}

TEST(Initialization, TheAnswerAddsStatesButNeverTakesAny)
{
    TestTree tree;
    addOption(tree, TLTSelectionOption::toMultiSelect);
    InitLog init(tree);
    // vsSelected is asked for together with vsDisabled. Multi-select is on, so any refusal below
    // can only come from the node being disabled.
    init.answer = {ivsDisabled, ivsMultiline, ivsSelected, ivsFiltered};
    PLazyNode node = tree.AddChild(nullptr);
    tree.GetFirst();
    EXPECT_TRUE(node->States.containsAll({vsDisabled, vsMultiline, vsFiltered}));
    EXPECT_FALSE(node->States.contains(vsSelected)) << "a disabled node is never selected";
    // The filtered node is the only node, so no row stays visible.
    EXPECT_EQ(tree.VisibleCount(), 0u);
    init.answer = {};
    // A reinitialisation with an empty answer keeps every state the first answer gave.
    tree.ReinitNode(node, false);
    EXPECT_TRUE(node->States.containsAll({vsDisabled, vsMultiline, vsFiltered}));
    expectConsistent(tree);
}

TEST(Initialization, AFailingHandlerLeavesTheNodeInitialisedButNotInitialising)
{
    TestTree tree;
    removeOption(tree, TLTAutoOption::toAutoSort); // a sort would initialise the node on insertion
    tree.OnInitNode = [](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &) {
        throw std::runtime_error("no");
    };
    // With automatic sorting off, inserting does not initialise, so the handler first runs inside
    // GetFirst.
    PLazyNode node = tree.InsertNode(nullptr, amAddChildLast);
    EXPECT_THROW(tree.GetFirst(), std::runtime_error);
    // The exception leaves vsInitialized set, so a later GetFirst will not call the failing
    // handler again.
    EXPECT_TRUE(node->States.contains(vsInitialized));
    EXPECT_FALSE(node->States.contains(vsInitializing));
}

TEST(Initialization, InitRecursiveGoesAsDeepAsAskedAndOnlyIntoOpenNodes)
{
    TestTree tree;
    // This first 2×2×2 build is removed again by ResetNode(nullptr) below before the tree under
    // test is made.
    tree.BeginUpdate();
    for (PLazyNode top : addChildren(tree, nullptr, 2))
        for (PLazyNode child : addChildren(tree, top, 2))
            addChildren(tree, child, 2);
    tree.EndUpdate();
    tree.ResetNode(nullptr);
    tree.BeginUpdate();
    // Three levels again, none initialised, the first top-level node open.
    tree.SetRootNodeCount(2);
    // Each top node gets two children, and each child gets one grandchild: 2 + 4 + 4 = 10 nodes.
    for (PLazyNode top = tree.GetFirstNoInit(); top; top = top->NextSibling)
        for (int i = 0; i < 2; ++i)
            tree.InsertNode(tree.InsertNode(top, amAddChildLast), amAddChildLast);
    tree.EndUpdate();
    for (PLazyNode node = tree.GetFirstNoInit(); node; node = tree.GetNextNoInit(node))
        node->States.exclude(vsInitialized);
    tree.RootNode()->FirstChild->States.include(vsExpanded);
    // Expansion was set directly on the state, so the heights are recomputed by hand to match it.
    tree.RecomputeSubtreeHeight(tree.RootNode());

    int count = 0;
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &) { ++count; };
    tree.InitRecursive(nullptr, 1, true);
    EXPECT_EQ(count, 2) << "the top level only";
    // Depth 2 with visible-only set adds only the two children of the open first node; the two top
    // nodes are already initialised and are not counted again.
    tree.InitRecursive(nullptr, 2, true);
    EXPECT_EQ(count, 4) << "the children of the open node";
    tree.InitRecursive(nullptr, 3, false);
    // Visible-only is false here: the second node's two children and all four grandchildren are
    // added, 2 + 4 + 4 = 10 in all.
    EXPECT_EQ(count, 2 + 4 + 4);
}

TEST(Initialization, ResetTakesANodeBackToItsUninitialisedStart)
{
    EventLog log;
    TestTree tree;
    tree.OnResetNode = [&](TBaseLazyTree *, PLazyNode node) { log.add("reset", node); };
    tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode node) { log.add("free", node); };
    PLazyNode node = tree.AddChild(nullptr);
    tree.ValidateNode(tree.AddChild(node), false);
    tree.ToggleNode(node);
    // Reset reports the node itself through OnResetNode and frees its child through OnFreeNode, in
    // that order.
    tree.ResetNode(node);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"reset 0", "free 0.0"}));
    EXPECT_FALSE(node->States.containsAny({vsInitialized, vsExpanded, vsHasChildren}));
    // With vsHasChildren cleared, there are no children left to initialise, so the result is true.
    // Setting it again makes the result false.
    EXPECT_TRUE(tree.GetChildrenInitialized(node));
    tree.SetHasChildren(node, true);
    EXPECT_FALSE(tree.GetChildrenInitialized(node));
    // Resetting from nullptr removes every top-level node.
    tree.ResetNode(nullptr);
    EXPECT_TRUE(tree.IsEmpty());
    expectConsistent(tree);
}

TEST(Initialization, AResetFilteredNodeLosesItsRowOnceWhenFilteredAgain)
{
    TestTree tree;
    InitLog init(tree);
    init.answer = {ivsFiltered};
    PLazyNode node = tree.AddChild(nullptr);
    tree.AddChild(nullptr);
    tree.ValidateNode(node, false);
    // Root height taken while the filtered node adds no rows to it.
    const std::uint32_t rootHeight = tree.RootNode()->TotalHeight;
    EXPECT_EQ(node->TotalHeight, 0u);
    tree.ResetNode(node);
    EXPECT_TRUE(node->States.contains(vsFiltered)) << "a reset keeps the filter";
    tree.ValidateNode(node, false);
    // Both entries lack " again": after a reset the next ValidateNode is a first initialisation,
    // not a reinitialisation.
    EXPECT_EQ(init.log.entries, (std::vector<std::string>{"init 0 parent nil", "init 0 parent nil"}));
    EXPECT_EQ(node->TotalHeight, 0u);
    // The root's height is unchanged, so the filtered node's row was taken off once and not a
    // second time.
    EXPECT_EQ(tree.RootNode()->TotalHeight, rootHeight);
    expectConsistent(tree);
}

} // namespace
} // namespace vtreetest
