// Adding, inserting, deleting, clearing, moving and copying nodes, with the
// events each raises and the structure-change notification.
#include "TreeFixture.h"

#include "controls/vtree/TreeErrors.h"

#include <QIODevice>

namespace vtreetest {
namespace {

using namespace std::chrono_literals;

// Lists the children of parent in sibling order, naming each by its position in named and giving
// "?" for a node not found there; names must be at least as long as named. Example: named {A, B},
// names {"a", "b"} and children B, X, A give {"b", "?", "a"}. The tests pass nullptr to list the
// top level.
std::vector<std::string> childPaths(const TBaseLazyTree &tree, PLazyNode parent, const std::vector<PLazyNode> &named,
                                    const std::vector<std::string> &names)
{
    std::vector<std::string> order;
    for (PLazyNode node = tree.GetFirstChildNoInit(parent); node; node = node->NextSibling) {
        const auto at = std::find(named.begin(), named.end(), node);
        // The distance from named.begin() is the node's position in named, which indexes its name
        // in names.
        order.push_back(at == named.end() ? "?" : names[static_cast<std::size_t>(at - named.begin())]);
    }
    return order;
}

// AddChild(nullptr) appends under the hidden root. Indexes count up from 0 in insertion order. The
// root's TotalCount includes the root itself, so one top-level node gives 1 + 1 = 2.
TEST(Structure, AddChildAppendsWithDenseIndexesAndTotals)
{
    TestTree tree;
    PLazyNode first = tree.AddChild(nullptr);
    EXPECT_EQ(first->Index, 0u);
    EXPECT_EQ(tree.RootNode()->ChildCount, 1u);
    EXPECT_EQ(tree.RootNode()->TotalCount, 2u);
    EXPECT_EQ(tree.AddChild(nullptr)->Index, 1u);
    PLazyNode child = tree.AddChild(first);
    EXPECT_EQ(child->Parent, first);
    // Adding the first child to a plain node marks that node as having children and as
    // initialised.
    EXPECT_TRUE(first->States.containsAll({vsHasChildren, vsInitialized})) << "the parent is initialised first";
    expectConsistent(tree);
}

// Each case starts from a parent with children a, b, c. It attaches n relative to one of them, or
// to the parent for the child-first and child-last modes, and lists the parent's children
// afterwards. Example: amInsertBefore at index 2 (c) gives a, b, n, c.
TEST(Structure, InsertNodeTakesItsPlaceInEveryMode)
{
    struct Case {
        TLTNodeAttachMode mode;
        int destination; // child of the parent; -1: the parent itself
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {amInsertBefore, 0, {"n", "a", "b", "c"}},   {amInsertBefore, 2, {"a", "b", "n", "c"}},
        {amInsertAfter, 0, {"a", "n", "b", "c"}},    {amInsertAfter, 2, {"a", "b", "c", "n"}},
        {amAddChildFirst, -1, {"n", "a", "b", "c"}}, {amAddChildLast, -1, {"a", "b", "c", "n"}},
    };
    for (const Case &c : cases) {
        TestTree tree;
        PLazyNode parent = tree.AddChild(nullptr);
        std::vector<PLazyNode> named = addChildren(tree, parent, 3);
        // A destination of -1 stands for the parent, which the amAddChild modes attach under.
        PLazyNode destination = c.destination < 0 ? parent : named[static_cast<std::size_t>(c.destination)];
        // The inserted node goes fourth in named, so childPaths reports it as "n".
        named.push_back(tree.InsertNode(destination, c.mode));
        // The streamed mode and destination identify which case failed.
        EXPECT_EQ(childPaths(tree, parent, named, {"a", "b", "c", "n"}), c.order)
            << int(c.mode) << ' ' << c.destination;
        expectConsistent(tree);
    }
    // These are top-level edge cases on a fresh tree with one node.
    TestTree tree;
    PLazyNode old = tree.AddChild(nullptr);
    PLazyNode inserted = tree.InsertNode(nullptr, amInsertBefore);
    EXPECT_EQ(tree.GetFirstNoInit(), inserted) << "before nothing is first at the top level";
    // The inserted node takes index 0, so the node that was there moves up to 1.
    EXPECT_EQ(old->Index, 1u);
    // amNoWhere places nothing and returns nullptr.
    EXPECT_EQ(tree.InsertNode(nullptr, amNoWhere), nullptr);
}

// A small tree: 0 (initialised) with children 0.0 (initialised, with 0.0.0
// and 0.0.1) and 0.1 (never touched); 1 whose data was read.
struct FreeOrderTree {
    // Builds the shape described above the struct, so that the free events show which nodes count
    // as initialised or touched.
    FreeOrderTree()
    {
        // No automatic sort initialises the nodes it compares.
        removeOption(tree, TLTAutoOption::toAutoSort);
        tree.SetNodeDataSize(8);
        // Each free is logged with the freed node's path.
        tree.OnFreeNode = [this](TBaseLazyTree *, PLazyNode node) { log.add("free", node); };
        top = tree.AddChild(nullptr);
        PLazyNode first = tree.AddChild(top);
        addChildren(tree, first, 2);
        // The deletion test expects 0.0.0 and 0.0.1 to be freed, so this validation reaches them
        // as well as 0.0.
        tree.ValidateNode(first, true);
        // This adds 0.1, which nothing validates or reads afterwards.
        tree.InsertNode(top, amAddChildLast);
        // Node 1 is never validated; only reading its data puts it among the nodes that get a free
        // event.
        tree.GetNodeData(tree.InsertNode(nullptr, amAddChildLast));
    }
    // log is declared before tree, so it is destroyed after it. A free raised by the tree's
    // destructor can therefore still write into log.
    EventLog log;
    TestTree tree;
    PLazyNode top;
};

// Deleting 0 frees the deepest nodes first and, among siblings, the last first. The silent 0.1 is
// left out. Clear then frees only node 1, the one whose data was read.
TEST(Structure, DeletingFreesDeepestAndLastFirstOnlyWhatWasInitialisedOrTouched)
{
    FreeOrderTree t;
    t.tree.DeleteNode(t.top);
    // 0.1 was never initialised nor touched: freed silently.
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"free 0.0.1", "free 0.0.0", "free 0.0", "free 0"}));
    t.log.entries.clear();
    t.tree.Clear();
    EXPECT_EQ(t.log.entries, (std::vector<std::string>{"free 0"}));
    expectConsistent(t.tree);
}

// The log lives outside the block so that it outlives the tree and records the frees raised while
// the tree is destroyed.
TEST(Structure, DestroyingTheTreeFreesItsNodes)
{
    EventLog log;
    {
        TestTree tree;
        tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode node) { log.add("free", node); };
        // Validating the node is what makes its destruction raise OnFreeNode.
        tree.ValidateNode(tree.AddChild(nullptr), false);
        // Read-only is set after the node exists, because AddChild returns nullptr on a read-only
        // tree.
        addOption(tree, TLTMiscOption::toReadOnly);
    }
    EXPECT_EQ(log.entries, std::vector<std::string>{"free 0"}) << "also in a read-only tree";
}

// The handler throws for every childless node that gets a free event. Clear still empties the
// tree, closes its update bracket and then lets the exception through.
TEST(Structure, AFailingFreeHandlerStillFreesEveryNode)
{
    FreeOrderTree t;
    t.tree.OnFreeNode = [](TBaseLazyTree *, PLazyNode node) {
        if (node->ChildCount == 0)
            throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(t.tree.Clear(), std::runtime_error);
    EXPECT_TRUE(t.tree.IsEmpty());
    // An update count of 0 shows that Clear's internal update was ended despite the exception.
    EXPECT_EQ(t.tree.UpdateCount(), 0u);
    expectConsistent(t.tree);
}

// Each operation runs on the same fresh shape and records every node passed to UnlinkNode, plus
// how many times the root's hidden-children flag is recomputed.
TEST(Structure, EveryNodeDeletedIsUnlinkedThroughTheOverridableStep)
{
    struct UnlinkCounting : TestTree {
        void UnlinkNode(PLazyNode Node, bool KeepFocus, bool Reindex, bool ParentClearing) override
        {
            // The path is taken before delegating, while the node is still linked where it was.
            unlinked.push_back(path(Node).toStdString());
            TestTree::UnlinkNode(Node, KeepFocus, Reindex, ParentClearing);
        }
        void UpdateHiddenChildrenFlag(PLazyNode Node) override
        {
            // The comparison adds 1 only for calls on the root.
            flagsSettled += Node == RootNode();
            TestTree::UpdateHiddenChildrenFlag(Node);
        }
        std::vector<std::string> unlinked;
        int flagsSettled = 0; // of the root
    };
    using Strings = std::vector<std::string>;
    // These expectations follow the shape built in the loop: top 0 with 0.0 (children 0.0.0 and
    // 0.0.1) and 0.1, plus 1. Each list runs deepest and last first.
    const Strings underTop{"0.1", "0.0.1", "0.0.0", "0.0"};
    const Strings wholeTop{"0.1", "0.0.1", "0.0.0", "0.0", "0"};
    const struct {
        const char *operation;
        std::function<void(UnlinkCounting &, PLazyNode)> run;
        Strings unlinked;
        // Only the operations that remove top itself recompute the root's flag, once each.
        // Emptying top, or clearing, leaves it at 0.
        int rootFlagsSettled;
    } cases[] = {
        {"DeleteNode", [](UnlinkCounting &t, PLazyNode top) { t.DeleteNode(top); }, wholeTop, 1},
        {"DeleteChildren", [](UnlinkCounting &t, PLazyNode top) { t.DeleteChildren(top); }, underTop, 0},
        {"SetChildCount 0", [](UnlinkCounting &t, PLazyNode top) { t.SetChildCount(top, 0); }, underTop, 0},
        {"SetHasChildren", [](UnlinkCounting &t, PLazyNode top) { t.SetHasChildren(top, false); }, underTop, 0},
        {"ResetNode", [](UnlinkCounting &t, PLazyNode top) { t.ResetNode(top); }, underTop, 0},
        {"DeleteSelectedNodes",
         [](UnlinkCounting &t, PLazyNode top) {
             // Selecting top gives DeleteSelectedNodes something to delete.
             t.SetSelected(top, true);
             t.DeleteSelectedNodes();
         },
         wholeTop, 1},
        {"Clear", [](UnlinkCounting &t, PLazyNode) { t.Clear(); }, {"1", "0.1", "0.0.1", "0.0.0", "0.0", "0"}, 0},
    };
    for (const auto &c : cases) {
        UnlinkCounting tree;
        PLazyNode top = tree.AddChild(nullptr);
        addChildren(tree, tree.AddChild(top), 2);
        tree.AddChild(top);
        tree.AddChild(nullptr);
        // Building the tree may itself unlink or settle flags, so both records are reset to count
        // only the operation.
        tree.unlinked.clear();
        tree.flagsSettled = 0;
        c.run(tree, top);
        EXPECT_EQ(tree.unlinked, c.unlinked) << c.operation;
        EXPECT_EQ(tree.flagsSettled, c.rootFlagsSettled) << c.operation;
        expectConsistent(tree);
    }
}

// Runs once on an empty tree and once with one existing top-level node. The count set during
// loading replaces the existing nodes rather than adding to them: 3 nodes, so TotalCount is 3 + 1
// for the root.
TEST(Structure, ARootCountGivenWhileLoadingMakesItsNodesWhenLoadingEnds)
{
    for (int before : {0, 1}) {
        TestTree tree;
        addChildren(tree, nullptr, before);
        tree.BeginLoading();
        tree.SetRootNodeCount(3);
        // Read-only is switched on before Loaded, yet the deferred nodes are still made and the
        // option survives.
        addOption(tree, TLTMiscOption::toReadOnly);
        tree.Loaded();
        EXPECT_EQ(tree.RootNodeCount(), 3u) << before;
        EXPECT_EQ(tree.RootNode()->TotalCount, 4u) << before;
        EXPECT_TRUE(tree.TreeOptions().MiscOptions().contains(TLTMiscOption::toReadOnly));
        expectConsistent(tree);
    }
}

// Deleting the only child of an expanded parent clears both its expanded and has-children states.
// SetChildCount(0) keeps the node expandable, while SetHasChildren(false) removes the children
// along with the flag.
TEST(Structure, LosingTheLastChildCollapsesTheParent)
{
    TestTree tree;
    PLazyNode parent = tree.AddChild(nullptr);
    PLazyNode only = tree.AddChild(parent);
    tree.SetExpanded(parent, true);
    tree.DeleteNode(only);
    EXPECT_FALSE(parent->States.containsAny({vsExpanded, vsHasChildren}));
    expectConsistent(tree);

    addChildren(tree, parent, 2);
    tree.SetChildCount(parent, 0);
    EXPECT_TRUE(parent->States.contains(vsHasChildren)) << "a zero child count keeps the node expandable";
    addChildren(tree, parent, 2);
    tree.SetHasChildren(parent, false);
    EXPECT_EQ(parent->ChildCount, 0u);
    EXPECT_FALSE(parent->States.contains(vsHasChildren));
    expectConsistent(tree);
}

// On an empty tree Clear raises no OnUpdating at all.
TEST(Structure, ClearOnAnEmptyTreeDoesNothing)
{
    int updates = 0;
    TestTree tree;
    tree.OnUpdating = [&](TBaseLazyTree *, TLTUpdateState) { ++updates; };
    tree.Clear();
    EXPECT_EQ(updates, 0);
}

// Each operation gets a fresh tree: top with two children, top selected, then read-only.
// Afterwards the totals must still be root + top + 2 = 4, and AddChild and CopyTo must return
// nullptr.
TEST(Structure, AReadOnlyTreeChangesNothing)
{
    const std::vector<std::pair<const char *, std::function<void(TestTree &, PLazyNode)>>> operations = {
        {"AddChild", [](TestTree &t, PLazyNode) { EXPECT_EQ(t.AddChild(nullptr), nullptr); }},
        {"SetChildCount", [](TestTree &t, PLazyNode n) { t.SetChildCount(n, 5); }},
        {"DeleteNode", [](TestTree &t, PLazyNode n) { t.DeleteNode(n); }},
        {"DeleteChildren", [](TestTree &t, PLazyNode n) { t.DeleteChildren(n); }},
        {"DeleteSelectedNodes", [](TestTree &t, PLazyNode) { t.DeleteSelectedNodes(); }},
        {"Clear", [](TestTree &t, PLazyNode) { t.Clear(); }},
        {"MoveTo", [](TestTree &t, PLazyNode n) { t.MoveTo(n->FirstChild, nullptr, amAddChildLast, false); }},
        {"CopyTo", [](TestTree &t, PLazyNode n) { EXPECT_EQ(t.CopyTo(n, nullptr, amAddChildLast, false), nullptr); }},
        {"SetHasChildren", [](TestTree &t, PLazyNode n) { t.SetHasChildren(n, false); }},
        {"RootNodeCount", [](TestTree &t, PLazyNode) { t.SetRootNodeCount(9); }},
    };
    for (const auto &[name, operation] : operations) {
        TestTree tree;
        addOption(tree, TLTSelectionOption::toMultiSelect);
        PLazyNode top = tree.AddChild(nullptr);
        addChildren(tree, top, 2);
        tree.SetSelected(top, true);
        // Read-only is set last so that the setup itself is not refused.
        addOption(tree, TLTMiscOption::toReadOnly);
        operation(tree, top);
        EXPECT_EQ(tree.RootNode()->TotalCount, 4u) << name;
        EXPECT_EQ(top->ChildCount, 2u) << name;
        EXPECT_TRUE(top->States.contains(vsHasChildren)) << name;
    }
}

// s (children x, y) and t (child o) sit at the top level. With childrenOnly only x and y move, in
// their order. Example: amInsertAfter with children gives s, t, x, y; amAddChildFirst without
// children leaves only t, with s before o.
TEST(Structure, MovingKeepsTheOrderOfMovedChildrenInEveryMode)
{
    struct Case {
        TLTNodeAttachMode mode;
        bool childrenOnly;
        std::vector<std::string> topLevel; // after moving s (children x, y) to t
    };
    const Case cases[] = {
        {amInsertBefore, false, {"s", "t"}},
        {amInsertAfter, false, {"t", "s"}},
        {amInsertBefore, true, {"s", "x", "y", "t"}},
        {amInsertAfter, true, {"s", "t", "x", "y"}},
        {amAddChildFirst, false, {"t"}},
        {amAddChildLast, true, {"s", "t"}},
    };
    for (const Case &c : cases) {
        TestTree tree;
        PLazyNode s = tree.AddChild(nullptr);
        PLazyNode t = tree.AddChild(nullptr);
        std::vector<PLazyNode> kids = addChildren(tree, s, 2);
        PLazyNode other = tree.AddChild(t);
        EventLog moved;
        tree.OnNodeMoved = [&](TBaseLazyTree *, PLazyNode node) { moved.add("moved", node); };
        tree.MoveTo(s, t, c.mode, c.childrenOnly);
        const std::vector<PLazyNode> named{s, t, kids[0], kids[1], other};
        const std::vector<std::string> names{"s", "t", "x", "y", "o"};
        EXPECT_EQ(childPaths(tree, nullptr, named, names), c.topLevel) << int(c.mode) << c.childrenOnly;
        // Here x and y are appended after t's existing child o.
        if (c.mode == amAddChildLast && c.childrenOnly) {
            EXPECT_EQ(childPaths(tree, t, named, names), (std::vector<std::string>{"o", "x", "y"}));
        }
        if (c.mode == amAddChildFirst) {
            EXPECT_EQ(childPaths(tree, t, named, names), (std::vector<std::string>{"s", "o"}));
        }
        // OnNodeMoved is raised once per node moved directly: twice for x and y, and once for s,
        // whose children travel with it silently.
        EXPECT_EQ(moved.entries.size(), c.childrenOnly ? 2u : 1u);
        expectConsistent(tree);
    }
}

// The failed move throws ELazyTreeError with help context 2001 and leaves both links unchanged. A
// MoveTo with no target puts the node first at the top level. A refusing OnNodeMoving stops the
// move. A tree asked to move a node it does not own fails an assertion.
TEST(Structure, MovingANodeBelowItselfFailsAndMovesNothing)
{
    TestTree tree;
    PLazyNode top = tree.AddChild(nullptr);
    PLazyNode child = tree.AddChild(top);
    try {
        tree.MoveTo(top, child, amAddChildLast, false);
        // This is reached only if MoveTo returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const ELazyTreeError &error) {
        EXPECT_EQ(error.HelpContext(), 2001);
        EXPECT_EQ(error.message(), "Target node cannot be a child node of the node to be moved.");
    }
    EXPECT_EQ(top->Parent, tree.RootNode());
    EXPECT_EQ(child->Parent, top);
    expectConsistent(tree);

    PLazyNode second = tree.AddChild(nullptr);
    // second is already last at the top level, so only the nullptr target explains it ending up
    // first.
    tree.MoveTo(second, nullptr, amAddChildLast, false);
    EXPECT_EQ(tree.GetFirstNoInit(), second) << "no target: first at the top level";
    tree.OnNodeMoving = [](TBaseLazyTree *, PLazyNode, PLazyNode, bool &allowed) { allowed = false; };
    tree.MoveTo(second, child, amAddChildLast, false);
    EXPECT_EQ(second->Parent, tree.RootNode());

    // child belongs to tree, not otherTree.
    TestTree otherTree;
    EXPECT_EQ(assertionOf([&] { otherTree.MoveTo(child, nullptr, amAddChildLast, false); }),
              "The source tree must contain the source node.");
}

// The parent's flag is settled before the node leaves, counting the node
// that goes; inside an update, the update's end settles it once the node
// is gone.
TEST(Structure, MovingAwayTheLastShownChildSettlesTheFlagBeforeItGoes)
{
    TestTree tree;
    PLazyNode parent = tree.AddChild(nullptr);
    std::vector<PLazyNode> kids = addChildren(tree, parent, 2);
    // After this the parent has one shown child, kids[0].
    tree.SetVisible(kids[1], false);
    ASSERT_FALSE(parent->States.contains(vsAllChildrenHidden));
    // After the move the parent's only child is the hidden kids[1], yet its flag stays clear,
    // because it was settled while kids[0] still counted.
    tree.MoveTo(kids[0], nullptr, amAddChildLast, false);
    EXPECT_FALSE(parent->States.contains(vsAllChildrenHidden));
    tree.MoveTo(kids[0], parent, amAddChildFirst, false);
    EXPECT_FALSE(parent->States.contains(vsAllChildrenHidden));

    tree.BeginUpdate();
    // Inside the update the flag is left to EndUpdate, which sees only the hidden child and sets
    // it.
    tree.MoveTo(kids[0], nullptr, amAddChildLast, false);
    tree.EndUpdate();
    EXPECT_TRUE(parent->States.contains(vsAllChildrenHidden));
}

// A descendant that stores its nodes' data itself, through the overridable
// steps, with no handler set.
TEST(Structure, CopiesCarryADescendantsDataWithoutHandlers)
{
    // The data is written and read in the overridden Notify steps, with no OnSaveNode or
    // OnLoadNode set. Each case then reads the 8 bytes back from wherever the node ended up.
    struct DataTree : TestTree {
        DataTree() { SetNodeDataSize(8); }
        void NotifySaveNode(PLazyNode Node, QIODevice *Stream) override
        {
            Stream->write(static_cast<const char *>(GetNodeData(Node)), 8);
        }
        void NotifyLoadNode(PLazyNode Node, QIODevice *Stream) override
        {
            Stream->read(static_cast<char *>(GetNodeData(Node)), 8);
        }
    };
    const struct {
        const char *operation;
        std::function<PLazyNode(DataTree &, PLazyNode, DataTree &)> run;
    } cases[] = {
        {"CopyTo", [](DataTree &t, PLazyNode n, DataTree &) { return t.CopyTo(n, nullptr, amAddChildLast, false); }},
        {"MoveTo another tree",
         [](DataTree &t, PLazyNode n, DataTree &other) {
             // This overload targets another tree. The moved node becomes that tree's first
             // top-level node.
             t.MoveTo(n, other, amAddChildLast, false);
             return other.GetFirstNoInit();
         }},
        {"SaveToStream",
         [](DataTree &t, PLazyNode, DataTree &other) {
             // The whole tree is streamed to bytes with the fixture helpers and loaded into other.
             loadBytes(other, streamedBytes(t));
             return other.GetFirstNoInit();
         }},
    };
    for (const auto &c : cases) {
        DataTree tree, other;
        PLazyNode node = tree.AddChild(nullptr);
        *tree.GetNodeData<std::int64_t>(node) = 42;
        PLazyNode result = c.run(tree, node, other);
        ASSERT_NE(result, nullptr) << c.operation;
        // OwnerTreeOf finds the tree the result lives in, because for two of the cases that is
        // other, not tree.
        EXPECT_EQ(*TBaseLazyTree::OwnerTreeOf(result)->GetNodeData<std::int64_t>(result), 42) << c.operation;
    }
}

// Copying top saves the children before their parent, 0.0, 0.1, then 0, and loads in the same
// order. The copy keeps the data (7 and 101), its initialised and expanded states, and the
// selection of its last child.
TEST(Structure, CopiesCarryTheirDataThroughTheSaveAndLoadEvents)
{
    TestTree tree;
    tree.SetNodeDataSize(8);
    addOption(tree, TLTSelectionOption::toMultiSelect);
    EventLog log;
    tree.OnSaveNode = [&](TBaseLazyTree *t, PLazyNode node, QIODevice *stream) {
        log.add("save", node);
        stream->write(static_cast<const char *>(t->GetNodeData(node)), 8);
    };
    tree.OnLoadNode = [&](TBaseLazyTree *t, PLazyNode node, QIODevice *stream) {
        log.add("load", node);
        stream->read(static_cast<char *>(t->GetNodeData(node)), 8);
    };
    PLazyNode top = tree.AddChild(nullptr);
    for (int i = 0; i < 2; ++i)
        *tree.GetNodeData<std::int64_t>(tree.AddChild(top)) = 100 + i;
    *tree.GetNodeData<std::int64_t>(top) = 7;
    tree.SetExpanded(top, true);
    tree.SetSelected(top->LastChild, true);

    // Without a target the copy goes first at the top level.
    PLazyNode copy = tree.CopyTo(top, nullptr, amAddChildLast, false);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"save 0.0", "save 0.1", "save 0", "load 0.0", "load 0.1", "load 0"}));
    EXPECT_EQ(*tree.GetNodeData<std::int64_t>(copy), 7);
    EXPECT_EQ(*tree.GetNodeData<std::int64_t>(copy->LastChild), 101);
    EXPECT_TRUE(copy->States.containsAll({vsInitialized, vsExpanded}));
    EXPECT_TRUE(copy->LastChild->States.contains(vsSelected));
    // Two are selected: the original 0.1 and the copy's last child, which multi-selection allows.
    EXPECT_EQ(tree.SelectedCount(), 2u);
    expectConsistent(tree);
}

// OnNodeCopying receives the intended target. Refusing makes CopyTo return nullptr and leaves the
// target with no children.
TEST(Structure, ARefusedCopyLeavesTheTargetAsItWas)
{
    TestTree tree;
    PLazyNode source = tree.AddChild(nullptr);
    PLazyNode target = tree.AddChild(nullptr);
    tree.OnNodeCopying = [&](TBaseLazyTree *, PLazyNode, PLazyNode to, bool &allowed) {
        EXPECT_EQ(to, target);
        allowed = false;
    };
    EXPECT_EQ(tree.CopyTo(source, target, amAddChildLast, false), nullptr);
    EXPECT_EQ(target->ChildCount, 0u);
    expectConsistent(tree);
}

// For each mode, the three children of source, holding data 0, 1, 2, are copied relative to
// anchor. The copies' data must come out in the same order.
TEST(Structure, CopiedChildrenKeepTheirOrderInEveryMode)
{
    for (TLTNodeAttachMode mode : {amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast}) {
        TestTree tree;
        tree.SetNodeDataSize(8);
        PLazyNode source = tree.AddChild(nullptr);
        for (std::int64_t i = 0; i < 3; ++i)
            *tree.GetNodeData<std::int64_t>(tree.AddChild(source)) = i;
        tree.OnSaveNode = [](TBaseLazyTree *t, PLazyNode node, QIODevice *s) {
            s->write(static_cast<char *>(t->GetNodeData(node)), 8);
        };
        tree.OnLoadNode = [](TBaseLazyTree *t, PLazyNode node, QIODevice *s) {
            s->read(static_cast<char *>(t->GetNodeData(node)), 8);
        };
        PLazyNode target = tree.AddChild(nullptr);
        PLazyNode anchor = tree.AddChild(target);
        tree.CopyTo(source, anchor, mode, true);
        std::vector<std::int64_t> copied;
        // The child modes put the copies under anchor. The insert modes put them beside anchor
        // under target, so anchor is skipped when reading.
        const bool asChildren = mode == amAddChildFirst || mode == amAddChildLast;
        for (PLazyNode node = (asChildren ? anchor : target)->FirstChild; node; node = node->NextSibling)
            if (node != anchor)
                copied.push_back(*tree.GetNodeData<std::int64_t>(node));
        EXPECT_EQ(copied, (std::vector<std::int64_t>{0, 1, 2})) << int(mode);
        expectConsistent(tree);
    }
}

// The source's user data is a counted interface object. The copy must not take over its release
// duty, free event or selection. With one release only, alive returns from 1 to 0 after Clear.
TEST(Structure, CopiesKeepOnlyTheStatesOfAStoredNode)
{
    TestTree tree;
    tree.SetNodeDataSize(8);
    int alive = 0;
    struct Probe final : platform::TInterfacedObject {
        // alive goes up on construction and down on destruction, so it tracks how many Probe
        // objects exist.
        explicit Probe(int &a) : alive(a) { ++alive; }
        ~Probe() override { --alive; }
        int &alive;
    };
    PLazyNode source = tree.AddChild(nullptr, static_cast<platform::IInterface *>(new Probe(alive)));
    tree.SetSelected(source, true); // single selection: the copy is not selected
    PLazyNode copy = tree.CopyTo(source, nullptr, amAddChildLast, false);
    EXPECT_FALSE(copy->States.containsAny({vsReleaseCallOnUserDataRequired, vsOnFreeNodeCallRequired, vsSelected}));
    tree.Clear();
    EXPECT_EQ(alive, 0) << "released once, by its own node";
}

// Outside an update, each change is reported at once with its own reason and node: adding under
// the root gives crChildAdded on the root ("nil"), InsertNode gives crNodeAdded on the new node 1,
// and deleting gives crChildDeleted on the root. Inside an update nothing is raised until
// EndUpdate, which reports one crAccumulated.
TEST(Structure, NotificationsCarryTheirReasonOrAccumulate)
{
    TestTree tree;
    EventLog log;
    tree.OnStructureChange = [&](TBaseLazyTree *, PLazyNode node, TChangeReason reason) {
        log.add("change " + std::to_string(int(reason)) + ' ' + path(node).toStdString());
    };
    auto reason = [](TChangeReason r) { return std::to_string(int(r)); };
    PLazyNode top = tree.AddChild(nullptr);
    tree.InsertNode(top, amInsertAfter);
    tree.DeleteNode(tree.RootNode()->LastChild);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"change " + reason(TChangeReason::crChildAdded) + " nil",
                                                     "change " + reason(TChangeReason::crNodeAdded) + " 1",
                                                     "change " + reason(TChangeReason::crChildDeleted) + " nil"}));
    log.entries.clear();
    tree.BeginUpdate();
    tree.AddChild(top);
    EXPECT_TRUE(log.entries.empty());
    tree.DeleteNode(top->FirstChild);
    tree.EndUpdate();
    EXPECT_EQ(log.entries.size(), 1u);
    // Only the first 8 characters are compared: "change " plus a one-digit reason, without the
    // node part.
    EXPECT_EQ(log.entries[0].substr(0, 8), "change " + reason(TChangeReason::crAccumulated));
}

// With a window and a 100 ms delay on the fixture clock, each change restarts the timer. The first
// add is at 0 ms and the second at 60 ms, so nothing fires at 120 ms; at 160 ms, 100 ms after the
// restart, both changes arrive as one crAccumulated.
TEST(Structure, DelayedNotificationsWaitForTheirTimerUnlessFlushed)
{
    TestTree tree;
    tree.window = true;
    tree.SetChangeDelay(100);
    std::vector<TChangeReason> seen;
    tree.OnStructureChange = [&](TBaseLazyTree *, PLazyNode, TChangeReason reason) { seen.push_back(reason); };
    tree.AddChild(nullptr);
    tree.clock->advance(60ms);
    tree.AddChild(nullptr); // restarts the delay
    tree.clock->advance(60ms);
    EXPECT_TRUE(seen.empty());
    tree.clock->advance(40ms);
    EXPECT_EQ(seen, std::vector<TChangeReason>{TChangeReason::crAccumulated});
    EXPECT_FALSE(tree.clock->isTimerSet(StructureChangeTimer));

    seen.clear();
    tree.InsertNode(nullptr, amAddChildLast);
    // Here only the single crNodeAdded is waiting, so it is raised with its own reason.
    tree.BeginSynch(); // raises what waits, and then everything at once
    EXPECT_EQ(seen, std::vector<TChangeReason>{TChangeReason::crNodeAdded});
    tree.AddChild(nullptr);
    // During synchronisation each change is raised immediately instead of waiting.
    EXPECT_EQ(seen.size(), 2u);
    tree.EndSynch();
    EXPECT_FALSE(tree.clock->isTimerSet(StructureChangeTimer));

    // Without a window nothing waits.
    TestTree bare;
    bare.SetChangeDelay(100);
    seen.clear();
    bare.OnStructureChange = [&](TBaseLazyTree *, PLazyNode, TChangeReason reason) { seen.push_back(reason); };
    bare.InsertNode(nullptr, amAddChildLast);
    EXPECT_EQ(seen, std::vector<TChangeReason>{TChangeReason::crNodeAdded});
    EXPECT_FALSE(bare.clock->isTimerSet(StructureChangeTimer));
}

// A DeleteNode from inside the iteration callback fails its assertion, and all three top-level
// nodes remain. Once the iteration has returned, deleting works again.
TEST(Structure, DeletingWhileIteratingFailsBeforeAnythingIsDeleted)
{
    TestTree tree;
    addChildren(tree, nullptr, 3);
    QString failure;
    tree.IterateSubtree(
        nullptr,
        [&](TBaseLazyTree *t, PLazyNode node, void *, bool &) { failure = assertionOf([&] { t->DeleteNode(node); }); },
        nullptr);
    EXPECT_EQ(failure, "Deleting nodes during tree iteration leads to invalid pointers.");
    EXPECT_EQ(tree.RootNodeCount(), 3u);
    tree.DeleteNode(tree.GetFirstNoInit()); // allowed again afterwards
    EXPECT_EQ(tree.RootNodeCount(), 2u);
}

// Focus, drop target and selection all rest on child. Deleting its parent inside an update clears
// all three, and OnFocusChanged is raised once with nullptr.
TEST(Structure, AFreedNodeIsForgottenEverywhere)
{
    TestTree tree;
    addOption(tree, TLTSelectionOption::toMultiSelect);
    PLazyNode top = tree.AddChild(nullptr);
    PLazyNode child = tree.AddChild(top);
    tree.SetFocusedNode(child);
    tree.SetDropTargetNode(child);
    tree.SetSelected(child, true);
    std::vector<PLazyNode> focus;
    tree.OnFocusChanged = [&](TBaseLazyTree *, PLazyNode node, TColumnIndex) { focus.push_back(node); };
    tree.BeginUpdate();
    tree.DeleteNode(top);
    tree.EndUpdate();
    EXPECT_EQ(tree.FocusedNode(), nullptr);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
    EXPECT_EQ(tree.SelectedCount(), 0u);
    EXPECT_EQ(focus, std::vector<PLazyNode>{nullptr});
    expectConsistent(tree);
}

// Every node the tree remembers, the edited one too, is forgotten when it goes.
TEST(Structure, AReleasedNodeLeavesNoReferenceBehind)
{
    // CancelEditNode is overridden to count its calls. remembered() copies the tree's remembered
    // node slots into a vector, so the test can write into them directly.
    struct RememberingTree : TestTree {
        int cancelledEdits = 0;
        bool CancelEditNode() override
        {
            ++cancelledEdits;
            return true;
        }
        std::vector<PLazyNode *> remembered()
        {
            const auto known = rememberedNodeSlots();
            return {known.begin(), known.end()};
        }
    } tree;
    PLazyNode top = tree.AddChild(nullptr);
    PLazyNode child = tree.AddChild(top);
    PLazyNode other = tree.AddChild(nullptr);
    // Pointing every slot at child checks that deleting child's parent clears each of them, and
    // cancels the edit at least once.
    for (PLazyNode *slot : tree.remembered())
        *slot = child;
    tree.DeleteNode(top);
    for (PLazyNode *slot : tree.remembered())
        EXPECT_EQ(*slot, nullptr);
    EXPECT_GE(tree.cancelledEdits, 1);
    // The slots are then refilled with a surviving node to check that Clear clears them too.
    for (PLazyNode *slot : tree.remembered())
        *slot = other;
    tree.Clear();
    for (PLazyNode *slot : tree.remembered())
        EXPECT_EQ(*slot, nullptr);
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

// For both a writable and a read-only target, moving the node (data 42, two children) empties the
// source. The target ends with one top-level node carrying the data, and a TotalCount of root + 1
// + 2 = 4.
TEST(Structure, NodesMoveIntoAnotherTreeWithTheirDataAlsoWhenItIsReadOnly)
{
    for (const bool readOnly : {false, true}) {
        TestTree source;
        TestTree target;
        for (TestTree *tree : {&source, &target}) {
            tree->SetNodeDataSize(8);
            tree->OnSaveNode = [](TBaseLazyTree *t, PLazyNode node, QIODevice *s) {
                s->write(static_cast<char *>(t->GetNodeData(node)), 8);
            };
            tree->OnLoadNode = [](TBaseLazyTree *t, PLazyNode node, QIODevice *s) {
                s->read(static_cast<char *>(t->GetNodeData(node)), 8);
            };
        }
        PLazyNode moving = source.AddChild(nullptr);
        *source.GetNodeData<std::int64_t>(moving) = 42;
        addChildren(source, moving, 2);
        // Only the target is made read-only here; the move into it must still succeed.
        if (readOnly)
            addOption(target, TLTMiscOption::toReadOnly);

        source.MoveTo(moving, target, amAddChildLast, false);
        EXPECT_TRUE(source.IsEmpty()) << readOnly;
        ASSERT_EQ(target.RootNodeCount(), 1u) << readOnly;
        EXPECT_EQ(*target.GetNodeData<std::int64_t>(target.GetFirstNoInit()), 42) << readOnly;
        EXPECT_EQ(target.RootNode()->TotalCount, 4u) << readOnly;
        expectConsistent(source);
        expectConsistent(target);
    }
    // A read-only source keeps its nodes.
    TestTree source;
    TestTree target;
    PLazyNode kept = source.AddChild(nullptr);
    addOption(source, TLTMiscOption::toReadOnly);
    // With the source read-only the move does nothing: the source keeps its node and the target
    // stays empty.
    source.MoveTo(kept, target, amAddChildLast, false);
    EXPECT_EQ(source.RootNodeCount(), 1u);
    EXPECT_TRUE(target.IsEmpty());
    expectConsistent(source);
    expectConsistent(target);
}

} // namespace
} // namespace vtreetest
