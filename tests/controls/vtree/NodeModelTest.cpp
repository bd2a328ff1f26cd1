// The node record, the caller's data behind it, the hidden root and deep trees.
#include "TreeFixture.h"

#include "controls/vtree/NodeAllocator.h"
#include "controls/vtree/TreeErrors.h"
#include "platform/Interface.h"

#include <cstring>

namespace vtreetest {
namespace {

TEST(NodeData, IsAskedForNeedsASizeAndLiesRightBehindTheRecord)
{
    // A size of −1 or 0 makes GetNodeData raise the assertion, even for a nil node.
    for (int size : {-1, 0}) {
        TestTree tree;
        tree.SetNodeDataSize(size);
        EXPECT_EQ(assertionOf([&] { tree.GetNodeData(nullptr); }), "NodeDataSize not initialized.") << size;
    }
    TestTree tree;
    int asked = 0;
    // Called once, when the first node is created. It starts from the default size and changes it
    // to 12.
    tree.OnGetNodeDataSize = [&](TBaseLazyTree *, int &size) {
        ++asked;
        EXPECT_EQ(size, static_cast<int>(sizeof(void *))) << "room for one whole pointer by default";
        size = 12;
    };
    PLazyNode node = tree.AddChild(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree.NodeDataSize(), 12);
    // Nil and the hidden root have no caller data.
    EXPECT_EQ(tree.GetNodeData(nullptr), nullptr);
    EXPECT_EQ(tree.GetNodeData(tree.RootNode()), nullptr);
    EXPECT_FALSE(node->States.contains(vsOnFreeNodeCallRequired));
    // The caller's data begins 72 bytes past the start of the node record.
    EXPECT_EQ(tree.GetNodeData(node), reinterpret_cast<std::byte *>(node) + 72);
    EXPECT_TRUE(node->States.contains(vsOnFreeNodeCallRequired)) << "touched data makes OnFreeNode due";
    tree.AddChild(nullptr);
    // The size is fixed after the first node, so a second AddChild does not ask again.
    EXPECT_EQ(asked, 1);
}

TEST(NodeData, KeepsWholePointersAndRefusesTooLittleRoomBeforeAnythingChanges)
{
    TestTree tree;
    tree.SetNodeDataSize(8);
    void *const far = reinterpret_cast<void *>(std::uintptr_t{0x7FFF12345678});
    PLazyNode node = tree.AddChild(nullptr, far);
    void *stored = nullptr;
    // Read back with memcpy, since the 8 data bytes need not be aligned as a pointer.
    std::memcpy(&stored, tree.GetNodeData(node), sizeof stored);
    EXPECT_EQ(stored, far);

    TestTree small;
    small.SetNodeDataSize(4);
    const QString refusal =
        "TBaseLazyTree: Cannot set initial user data because there is not enough user data space allocated.";
    // Four bytes cannot hold the pointer, so each of these calls raises the refusal instead.
    EXPECT_EQ(assertionOf([&] { small.AddChild(nullptr, far); }), refusal);
    EXPECT_EQ(assertionOf([&] { small.InsertNode(nullptr, amAddChildLast, far); }), refusal);
    EXPECT_EQ(small.RootNodeCount(), 0u) << "no node is made when the data cannot go in";
    PLazyNode plain = small.AddChild(nullptr);
    // An existing node gets the same refusal when handed the pointer.
    EXPECT_EQ(assertionOf([&] { small.SetNodeData(plain, far); }), refusal);
}

// While loading, a tree that holds nodes keeps their data size: the nodes
// have areas of that size, and a larger one would be read past their end.
TEST(NodeData, TheSizeHoldsWhileALoadingTreeHasNodes)
{
    TestTree tree;
    tree.SetNodeDataSize(4);
    tree.AddChild(nullptr);
    tree.BeginLoading();
    // The tree already has a 4-byte node while loading, so the request for 16 is ignored.
    tree.SetNodeDataSize(16);
    EXPECT_EQ(tree.NodeDataSize(), 4);
    tree.Loaded();
    EXPECT_EQ(tree.RootNodeCount(), 1u);
    TestTree empty;
    empty.BeginLoading();
    empty.SetNodeDataSize(16);
    EXPECT_EQ(empty.NodeDataSize(), 16) << "a tree without nodes takes it";
    empty.Loaded();
}

class Counted final : public platform::TInterfacedObject {
public:
    // Keeps a reference to the caller's counter, adding one when built and removing one when
    // destroyed, so `alive` is the number of live objects.
    explicit Counted(int &alive) : m_alive(alive) { ++m_alive; }
    ~Counted() override { --m_alive; }

private:
    int &m_alive;
};

TEST(NodeData, AnInterfaceLivesAsLongAsItsNode)
{
    int alive = 0;
    TestTree tree;
    tree.SetNodeDataSize(8);
    {
        platform::InterfaceRef<Counted> object(new Counted(alive));
        PLazyNode node = tree.AddChild(nullptr, object.get());
        // Storing an interface marks the node both for OnFreeNode and for a release of its data
        // when freed.
        EXPECT_TRUE(node->States.containsAll({vsOnFreeNodeCallRequired, vsReleaseCallOnUserDataRequired}));
        EXPECT_EQ(tree.GetNodeInterface(node).get(), object.get());
    }
    // The test's own reference has ended, and only the node's keeps the object alive.
    EXPECT_EQ(alive, 1) << "the node holds it";
    tree.Clear();
    EXPECT_EQ(alive, 0);
}

// Data set again over an interface lets the interface go: freeing the node
// then releases only what it holds now (a pointer stored over it was once
// released as an interface, and a second interface leaked the first).
TEST(NodeData, DataSetOverAnInterfaceLetsItGo)
{
    int alive = 0;
    TestTree tree;
    tree.SetNodeDataSize(8);
    platform::InterfaceRef<Counted> second(new Counted(alive));
    {
        platform::InterfaceRef<Counted> first(new Counted(alive));
        PLazyNode node = tree.AddChild(nullptr, first.get());
        tree.SetNodeData(node, second.get());
        // Only the test's `first` reference is left, so the node released its own when the second
        // interface replaced it.
        EXPECT_EQ(first->RefCount(), 1) << "the node let the first go";
        EXPECT_EQ(tree.GetNodeInterface(node).get(), second.get());
        int plain = 0;
        tree.SetNodeData(node, static_cast<void *>(&plain));
        // Storing a plain pointer clears the release flag, so freeing the node will not treat the
        // pointer as an interface.
        EXPECT_FALSE(node->States.contains(vsReleaseCallOnUserDataRequired));
        EXPECT_EQ(second->RefCount(), 1) << "a pointer stored over it lets it go";
    }
    // `first` was destroyed when its reference ended; only `second` is still alive.
    EXPECT_EQ(alive, 1);
    tree.Clear();
    EXPECT_EQ(second->RefCount(), 1) << "freeing the node releases nothing more";
}

// A data size too small for an interface clears the tree: the nodes that
// held one still let it go, as they were made with room for it.
TEST(NodeData, ShrinkingTheDataSizeReleasesTheInterfacesHeld)
{
    // Each size below 8 runs in a fresh tree. An `alive` of 0 shows the node's reference was
    // released when the tree was cleared.
    for (int size : {4, 0, -1}) {
        int alive = 0;
        TestTree tree;
        tree.SetNodeDataSize(8);
        {
            platform::InterfaceRef<Counted> object(new Counted(alive));
            tree.AddChild(nullptr, object.get());
        }
        tree.SetNodeDataSize(size);
        EXPECT_EQ(alive, 0) << size;
    }
}

// The reference is taken before the node is asked for; where no node comes
// of it, it stays on the object: the caller lets it go.
TEST(NodeData, AnInterfaceNoNodeTookKeepsTheReferenceTakenForIt)
{
    int alive = 0;
    TestTree readOnly;
    readOnly.SetNodeDataSize(8);
    addOption(readOnly, TLTMiscOption::toReadOnly);
    TestTree small;
    small.SetNodeDataSize(4);
    {
        platform::InterfaceRef<Counted> object(new Counted(alive));
        // A read-only tree makes no node and returns nullptr, but the count rises from 1 to 2.
        EXPECT_EQ(readOnly.AddChild(nullptr, object.get()), nullptr);
        EXPECT_EQ(object->RefCount(), 2) << "read-only";
        EXPECT_FALSE(assertionOf([&] { small.AddChild(nullptr, object.get()); }).isEmpty());
        // The refusal raised by the 4-byte tree still leaves one more reference, 3 in all.
        EXPECT_EQ(object->RefCount(), 3) << "failed while adding";
        // Two releases drop the two references that no node took, so the object dies when `object`
        // goes out of scope.
        object->Release();
        object->Release();
    }
    EXPECT_EQ(alive, 0);
}

TEST(NodeModel, LevelsParentsAndTheOwningTree)
{
    TestTree tree;
    PLazyNode top = tree.AddChild(nullptr);
    PLazyNode child = tree.AddChild(top);
    PLazyNode grandchild = tree.AddChild(child);
    EXPECT_EQ(tree.GetNodeLevel(nullptr), 0u);
    // Nil, the hidden root and a top-level node are all level 0. Levels count from the top-level
    // nodes.
    EXPECT_EQ(tree.GetNodeLevel(tree.RootNode()), 0u);
    EXPECT_EQ(tree.GetNodeLevel(top), 0u);
    EXPECT_EQ(tree.GetNodeLevel(grandchild), 2u);
    EXPECT_EQ(top->Parent, tree.RootNode());
    // The record's Parent is the hidden root, but GetNodeParent gives nil for a top-level node.
    EXPECT_EQ(tree.GetNodeParent(top), nullptr);
    EXPECT_EQ(tree.GetNodeParent(grandchild), child);
    for (PLazyNode node : {top, grandchild, tree.RootNode()})
        EXPECT_EQ(TBaseLazyTree::OwnerTreeOf(node), &tree);
    EXPECT_EQ(assertionOf([] { TBaseLazyTree::OwnerTreeOf(nullptr); }), "Node must not be nil.");
    // The hidden root counts as a parent of every node.
    EXPECT_TRUE(tree.HasAsParent(grandchild, tree.RootNode()));
}

TEST(NodeModel, ChangingTheDataSizeRecreatesTheTopLevelUnlessTheNodesWouldSurvive)
{
    std::vector<PLazyNode> freed;
    TestTree tree;
    // No automatic sort initialises the nodes it compares.
    removeOption(tree, TLTAutoOption::toAutoSort);
    tree.SetNodeDataSize(8);
    tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode node) { freed.push_back(node); };
    // Three top-level nodes with two children each: nine nodes.
    for (PLazyNode top : addChildren(tree, nullptr, 3))
        addChildren(tree, top, 2);
    PLazyNode touched = tree.RootNode()->LastChild->LastChild;
    tree.GetNodeData(touched);

    tree.SetNodeDataSize(16);
    EXPECT_EQ(tree.NodeDataSize(), 16);
    EXPECT_EQ(tree.RootNodeCount(), 3u);
    // The root plus three new top-level nodes; the old children are gone with their parents.
    EXPECT_EQ(tree.RootNode()->TotalCount, 4u);
    // The recreated top-level nodes are all uninitialised.
    for (PLazyNode node = tree.GetFirstNoInit(); node; node = tree.GetNextNoInit(node))
        EXPECT_FALSE(node->States.contains(vsInitialized));
    // AddChild initialised each parent; the one leaf had its data read.
    EXPECT_EQ(freed.size(), 4u);
    expectConsistent(tree);

    addOption(tree, TLTMiscOption::toReadOnly);
    tree.SetNodeDataSize(32);
    // A read-only tree refuses the change and keeps 16.
    EXPECT_EQ(tree.NodeDataSize(), 16) << "the nodes of a read-only tree would keep 16 bytes";
}

TEST(NodeModel, TheTreeStatesChangeThroughChangeTreeStatesAndTheirWriteBypassesIt)
{
    struct StatesTree : TestTree {
        void ChangeTreeStates(TLazyTreeStates Enter, TLazyTreeStates Leave) override
        {
            // Records each change before handing it to the base class, so the test can see whether
            // a change went through here.
            changes.emplace_back(Enter, Leave);
            TestTree::ChangeTreeStates(Enter, Leave);
        }
        std::vector<std::pair<TLazyTreeStates, TLazyTreeStates>> changes;
    } tree;
    int reported = 0;
    tree.OnStateChange = [&](TBaseLazyTree *, TLazyTreeStates, TLazyTreeStates) { ++reported; };
    const TLazyTreeStates before = tree.TreeStates();
    // The tree's own changes go through the virtual and are reported.
    tree.ChangeTreeStates(TLazyTreeState::tsEditing, {});
    ASSERT_EQ(tree.changes.size(), 1u);
    EXPECT_EQ(tree.changes[0].first, TLazyTreeStates(TLazyTreeState::tsEditing));
    EXPECT_EQ(reported, 1);
    // The property's write stores the set as it is, unreported.
    tree.SetTreeStates(before);
    EXPECT_EQ(tree.TreeStates(), before);
    tree.SetTreeStates(before + TLazyTreeState::tsScrolling);
    EXPECT_EQ(tree.TreeStates(), before + TLazyTreeState::tsScrolling);
    // Neither SetTreeStates call reached the override or OnStateChange.
    EXPECT_EQ(tree.changes.size(), 1u);
    EXPECT_EQ(reported, 1);
}

TEST(NodeModel, DefaultHeightIsNeverZeroAndFitsTheRecord)
{
    TestTree tree;
    addChildren(tree, nullptr, 2);
    // 0 becomes 18, 70000 is cut down to 65535, and 30 stays 30. Each new node takes the stored
    // height.
    for (auto [given, stored] : {std::pair{0u, 18u}, {70000u, 65535u}, {30u, 30u}}) {
        tree.SetDefaultNodeHeight(given);
        EXPECT_EQ(tree.DefaultNodeHeight(), stored);
        EXPECT_EQ(tree.AddChild(nullptr)->NodeHeight, stored);
        // Checked after each change, since the existing nodes keep their heights while new ones
        // take the new value.
        expectConsistent(tree);
    }
}

TEST(NodeModel, AlignmentIsAPercentage)
{
    TestTree tree;
    PLazyNode node = tree.AddChild(nullptr);
    // 50 by default. 250 is cut down to 100.
    EXPECT_EQ(tree.GetVerticalAlignment(node), 50);
    tree.SetVerticalAlignment(node, 250);
    EXPECT_EQ(tree.GetVerticalAlignment(node), 100);
}

TEST(NodeModel, InternalDataIsReservedBeforeNodesAndStaysAligned)
{
    TestTree tree;
    const std::size_t first = tree.ReserveInternalData(4);
    const std::size_t second = tree.ReserveInternalData(8);
    // The first 4 bytes start at 72, after the record. The next 8 bytes start at 80, aligned to 8,
    // not at 76.
    EXPECT_EQ(first, 72u);
    EXPECT_EQ(second, 80u);
    tree.SetNodeDataSize(5);
    PLazyNode node = tree.AddChild(nullptr);
    for (std::size_t offset : {first, second}) {
        const auto address = reinterpret_cast<std::uintptr_t>(tree.InternalData(node, offset));
        EXPECT_EQ(address % 8, 0u);
        // Each address lies at or past the end of the 5 caller bytes, so internal data sits after
        // the caller's data.
        EXPECT_GE(address, reinterpret_cast<std::uintptr_t>(node) + 72 + 5);
    }
    // 96 bytes: the 72-byte record, the 5 data bytes rounded up to 8, and the 16 internal bytes (4
    // padded to 8, plus 8).
    EXPECT_EQ(tree.Allocator().blockSize(), 72u + 8u + 16u);
    EXPECT_EQ(assertionOf([&] { tree.ReserveInternalData(4); }),
              "Internal data allocation must be done before any node is created.");
}

TEST(NodeModel, BlocksCostTheRecordAndTheDataOnly)
{
    TestTree tree;
    tree.SetNodeDataSize(8);
    tree.BeginUpdate();
    // 100000 top-level nodes made inside one update.
    tree.SetRootNodeCount(100000);
    tree.EndUpdate();
    // 72-byte record plus 8 data bytes; no internal data was reserved.
    EXPECT_EQ(tree.Allocator().blockSize(), 80u);
    // Room not yet used never exceeds one slab of 4 MiB.
    EXPECT_LT(tree.Allocator().reservedBytes() - 100000u * 80u, std::size_t{4} << 20);
    tree.Clear();
    // Clearing gives back every reserved byte.
    EXPECT_EQ(tree.Allocator().reservedBytes(), 0u) << "an empty tree gives its blocks back";
}

// A chain far deeper than any recursion would survive.
TEST(NodeModel, DeepTreesAreWalkedCountedCopiedAndFreedWithoutRecursion)
{
    constexpr unsigned depth = 200000;
    unsigned freed = 0;
    TestTree tree;
    tree.SetNodeDataSize(8);
    unsigned initialised = 0;
    tree.OnInitNode = [&](TBaseLazyTree *, PLazyNode, PLazyNode, TLazyNodeInitStates &) { ++initialised; };
    // Each new top-level node takes the chain so far as its child: no step
    // climbs the whole chain.
    PLazyNode chain = tree.AddChild(nullptr);
    for (unsigned level = 1; level < depth; ++level) {
        PLazyNode top = tree.AddChild(nullptr);
        // Moves the chain under the new top node. The move touches only the chain's top, so the
        // chain ends one level deeper.
        tree.MoveTo(chain, top, amAddChildLast, false);
        chain = top;
    }
    // The last node is the first one added, now at level 199999.
    EXPECT_EQ(tree.GetNodeLevel(tree.GetLastNoInit()), depth - 1);

    EXPECT_EQ(tree.TotalCount(), depth);
    // Each AddChild led to one initialisation, one per node.
    EXPECT_EQ(initialised, depth);
    tree.ReinitNode(nullptr, true);
    EXPECT_EQ(initialised, 2 * depth);
    // ~0u sets no depth limit.
    tree.InitRecursive(nullptr, ~0u, false);
    tree.ValidateNode(nullptr, true);
    tree.ValidateChildren(nullptr, true);
    tree.RecountSubtree(tree.RootNode());
    tree.RecomputeSubtreeHeight(tree.RootNode());
    EXPECT_EQ(tree.RootNode()->TotalCount, depth + 1);
    // The callback leaves its bool untouched, and the walk returns nullptr after visiting every
    // node.
    EXPECT_EQ(tree.IterateSubtree(
                  nullptr, [](TBaseLazyTree *, PLazyNode, void *, bool &) {}, nullptr),
              nullptr);

    // With nullptr as the target, the copy goes into the same tree, doubling the node count.
    tree.CopyTo(chain, nullptr, amAddChildLast, false);
    EXPECT_EQ(tree.RootNode()->TotalCount, 2 * depth + 1);
    tree.OnFreeNode = [&](TBaseLazyTree *, PLazyNode) { ++freed; };
    // Deleting the chain's top frees all 200000 of its nodes. The copy is freed by Clear below.
    tree.DeleteNode(chain);
    EXPECT_EQ(freed, depth);
    tree.Clear();
    EXPECT_EQ(freed, 2 * depth);
}

} // namespace
} // namespace vtreetest
