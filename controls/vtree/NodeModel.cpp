// The node record, its data areas, the hidden root and the per-node totals.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/CacheWorker.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeGlobals.h"
#include "controls/vtree/TreeNodeStore.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

namespace vtree {

using enum TLazyNodeState;

namespace {
// The root block is raw storage taken with this alignment, so the TLazyNode at its start is
// aligned like any node record; TRootBlockDeleter must hand the same value back when freeing it.
constexpr std::align_val_t rootAlignment{alignof(TLazyNode)};
// Cap for the default node height, which is also stored in the root's 16-bit NodeHeight field, so
// the cast there cannot cut the value.
constexpr unsigned largestNodeHeight = 0xFFFF;
} // namespace

// Frees with the aligned array form of operator delete, matching the aligned operator new[] in
// setupRootNode; pairing it with any other form would be undefined.
void TRootBlockDeleter::operator()(std::byte *Block) const { ::operator delete[](Block, rootAlignment); }

void TCorePartDeleter::operator()(TTreeNodeStore *Part) const { delete Part; }

TCorePart<TTreeNodeStore> TBaseLazyTree::newNodeStore() { return TCorePart<TTreeNodeStore>(new TTreeNodeStore); }

// The order matters: the options factory is installed and FOptions built at once, timers are set,
// and only then is the root made and the worker thread retained.
TBaseLazyTree::TBaseLazyTree()
{
    InitTreeGlobals();
    SetTreeOptionsClass([](TBaseLazyTree &tree) { return std::make_unique<TCustomLazyTreeOptions>(tree); });
    SetTreeTimers(std::make_unique<platform::QtNumberedTimers>());
    // The base is constructed first, so the root is made here, before any
    // descendant's constructor: one that reserves internal data grows it.
    setupRootNode(0);
    TWorkerThread::RetainWorkerThread(*this);
}

TBaseLazyTree::~TBaseLazyTree()
{
    // Setting Destroying first lets Clear free the nodes even when its usual conditions would make
    // it return early.
    BeginDestruction();
    TWorkerThread::ReleaseWorkerThread(*this);
    // The nodes must go whatever the options say.
    FOptions->FMiscOptions.exclude(TLTMiscOption::toReadOnly);
    Clear();
    stopTreeTimers();
}

// Builds a new zeroed block of sizeof(TLazyNode) plus all reserved internal areas. It copies at
// most min(oldSize, previous block size, new size) bytes from the old root, so areas reserved
// earlier keep their bytes. The constructor passes 0, so nothing is copied. The link, state and
// height fields are set afresh below every time.
void TBaseLazyTree::setupRootNode(std::size_t oldSize)
{
    const std::size_t size = sizeof(TLazyNode) + m_store->TotalInternalDataSize;
    std::unique_ptr<std::byte[], TRootBlockDeleter> block(
        static_cast<std::byte *>(::operator new[](size, rootAlignment)));
    std::memset(block.get(), 0, size);
    if (m_store->RootBlock)
        std::memcpy(block.get(), m_store->RootBlock.get(), std::min({oldSize, m_store->RootBlockSize, size}));
    m_store->RootBlock = std::move(block);
    m_store->RootBlockSize = size;
    m_store->Root = reinterpret_cast<PLazyNode>(m_store->RootBlock.get());
    // The root is the only node linked to itself; OwnerTreeOf climbs until it finds a node whose
    // NextSibling is the node itself.
    m_store->Root->PrevSibling = m_store->Root;
    m_store->Root->NextSibling = m_store->Root;
    // The tree stands in the root's parent link so that OwnerTreeOf finds it.
    m_store->Root->Parent = reinterpret_cast<PLazyNode>(this);
    m_store->Root->States = {vsInitialized, vsExpanded, vsHasChildren, vsVisible};
    // A TotalCount of 1 counts the root alone; TotalCount() subtracts it again.
    m_store->Root->TotalCount = 1;
    m_store->Root->NodeHeight = static_cast<std::uint16_t>(m_store->DefaultNodeHeight);
    m_store->Root->TotalHeight = m_store->DefaultNodeHeight;
    m_store->Root->Align = 50;
}

// Returns where the new area begins, measured from the node's start with the node record included.
// For example, the first reservation of 10 bytes returns sizeof(TLazyNode) and grows the total by
// alignNodeArea(10). Allowed only while the root has no children, because nodes already made were
// allocated without the new area.
std::size_t TBaseLazyTree::ReserveInternalData(std::size_t Size)
{
    LT_ASSERT(m_store->Root->ChildCount == 0, assertions::internalDataAfterNodes);
    const std::size_t offset = sizeof(TLazyNode) + m_store->TotalInternalDataSize;
    m_store->TotalInternalDataSize += alignNodeArea(Size);
    // Passing the old end offset as oldSize keeps the root's record and every earlier area while
    // the block grows.
    setupRootNode(offset);
    return offset;
}

// Offset already includes sizeof(TLazyNode), so only the caller's data, rounded by alignNodeArea,
// is added for ordinary nodes.
void *TBaseLazyTree::InternalData(PLazyNode Node, std::size_t Offset) const
{
    // Behind the caller's data, which is rounded up so that the areas keep
    // their alignment; the root has no caller's data.
    const std::size_t data =
        Node == m_store->Root ? 0 : alignNodeArea(static_cast<std::size_t>(std::max(m_store->NodeDataSize, 0)));
    return reinterpret_cast<std::byte *>(Node) + data + Offset;
}

// Layout of each node block: the record, then the caller's data rounded by alignNodeArea, then the
// internal areas; a NodeDataSize of -1 counts as 0 here.
std::size_t TBaseLazyTree::nodeBlockSize() const
{
    return sizeof(TLazyNode) + alignNodeArea(static_cast<std::size_t>(std::max(m_store->NodeDataSize, 0)))
           + m_store->TotalInternalDataSize;
}

// A NodeDataSize of -1 means not yet asked. Answers below -1 are raised to -1, so an answer of -1
// leaves it unasked and the next call queries again. The result is never negative.
std::size_t TBaseLazyTree::ensureNodeDataSize()
{
    if (m_store->NodeDataSize == -1)
        m_store->NodeDataSize = std::max(QueryNodeDataSize(), -1);
    return static_cast<std::size_t>(std::max(m_store->NodeDataSize, 0));
}

PLazyNode TBaseLazyTree::AllocateNode()
{
    // No form designer shows a tree here: every node has its data area.
    ensureNodeDataSize();
    // The block size is fixed only while no node is alive, so every live node shares one size;
    // SetNodeDataSize clears the tree so a new size can take effect.
    if (m_store->Allocator.liveCount() == 0)
        m_store->Allocator.setBlockSize(nodeBlockSize());
    auto *node = static_cast<PLazyNode>(m_store->Allocator.allocate());
    node->TotalCount = 1;
    node->NodeHeight = static_cast<std::uint16_t>(m_store->DefaultNodeHeight);
    node->TotalHeight = m_store->DefaultNodeHeight;
    // A new node carries only vsVisible: it is not initialized, not expanded and not marked as
    // having children.
    node->States = vsVisible;
    node->Align = 50;
    return node;
}

// The root block has no caller's data area, so the root and null both give null.
void *TBaseLazyTree::GetNodeData(PLazyNode Node)
{
    LT_ASSERT(m_store->NodeDataSize > 0, assertions::nodeDataSizeNotInitialized);
    if (!Node || Node == m_store->Root)
        return nullptr;
    return Node->GetData();
}

// Only a non-null pointer needs checking: the data area must hold at least one pointer.
void TBaseLazyTree::checkInitialUserData(void *UserData)
{
    if (!UserData)
        return;
    ensureNodeDataSize();
    LT_ASSERT_TEXT(m_store->NodeDataSize >= static_cast<int>(sizeof(void *)),
                   ClassName() + QString::fromUtf8(assertions::notEnoughUserData));
}

void TBaseLazyTree::SetNodeData(PLazyNode Node, void *pUserData)
{
    LT_ASSERT_TEXT(m_store->NodeDataSize >= static_cast<int>(sizeof(void *)),
                   ClassName() + QString::fromUtf8(assertions::notEnoughUserData));
    if (Node && Node != m_store->Root)
        Node->SetData(pUserData);
}

void TBaseLazyTree::SetNodeData(PLazyNode Node, platform::IInterface *pUserData)
{
    LT_ASSERT_TEXT(m_store->NodeDataSize >= static_cast<int>(sizeof(void *)),
                   ClassName() + QString::fromUtf8(assertions::notEnoughUserData));
    if (Node && Node != m_store->Root)
        Node->SetData(pUserData);
}

// Reads the pointer-sized first bytes of the data area with memcpy, which needs no alignment;
// null, the root and a data area smaller than a pointer give an empty reference.
platform::InterfaceRef<platform::IInterface> TBaseLazyTree::GetNodeInterface(PLazyNode Node)
{
    if (!Node)
        return {};
    void *data = GetNodeData(Node);
    if (!data || m_store->NodeDataSize < static_cast<int>(sizeof(void *)))
        return {};
    platform::IInterface *stored = nullptr;
    std::memcpy(&stored, data, sizeof stored);
    return platform::InterfaceRef<platform::IInterface>(stored);
}

// Counts the parents between the node and the root: a top-level node gives 0, and its child gives
// 1.
unsigned TBaseLazyTree::GetNodeLevel(PLazyNode Node) const
{
    if (!Node || Node == m_store->Root)
        return 0;
    unsigned level = 0;
    for (PLazyNode parent = Node->Parent; parent != m_store->Root; parent = parent->Parent)
        ++level;
    return level;
}

// Top-level nodes report a null parent, so the hidden root never reaches callers.
PLazyNode TBaseLazyTree::GetNodeParent(PLazyNode Node) const
{
    if (!Node || Node == m_store->Root || Node->Parent == m_store->Root)
        return nullptr;
    return Node->Parent;
}

void TBaseLazyTree::SetNodeParent(PLazyNode Node, PLazyNode Value)
{
    // The node always becomes its new parent's last child; a null Value does nothing, so this
    // cannot move a node to the top level.
    if (Node && Value && Node->Parent != Value)
        MoveTo(Node, Value, TLTNodeAttachMode::amAddChildLast, false);
}

void TBaseLazyTree::SetVerticalAlignment(PLazyNode Node, std::uint8_t Value)
{
    if (!Node || Node == m_store->Root)
        return;
    // Values above 100 are stored as 100, so 150 becomes 100; the row is repainted only when it is
    // on screen and not filtered.
    Value = std::min<std::uint8_t>(Value, 100);
    if (Node->Align == Value)
        return;
    Node->Align = Value;
    if (GetFullyVisible(Node) && !GetEffectivelyFiltered(Node))
        InvalidateNode(Node);
}

unsigned TBaseLazyTree::TotalCount()
{
    // The raised update count suppresses repainting while ValidateNode runs on the root;
    // subtracting 1 leaves out the root itself.
    RaisedUpdateCount raised(*this);
    ValidateNode(m_store->Root, true);
    return m_store->Root->TotalCount - 1;
}

// Climbs to the self-linked root, whose Parent field holds the tree pointer written in
// setupRootNode; the node must belong to a tree.
TBaseLazyTree *TBaseLazyTree::OwnerTreeOf(PLazyNode Node)
{
    LT_ASSERT(Node, assertions::nodeNil);
    while (Node->NextSibling != Node)
        Node = Node->Parent;
    return reinterpret_cast<TBaseLazyTree *>(Node->Parent);
}

void TBaseLazyTree::SetNodeDataSize(int value)
{
    // Values below -1 become -1.
    value = std::max(value, -1);
    if (value == m_store->NodeDataSize)
        return;
    // Nodes that would survive the change keep areas of the old size: refuse.
    if ((IsReadOnly() || m_store->Loading) && m_store->Root->ChildCount > 0)
        return;
    m_store->NodeDataSize = value;
    // While loading and empty, the size is only stored. Otherwise the tree is cleared and the same
    // number of top-level nodes is made again, because the allocator takes a new block size only
    // when no node is alive.
    if (m_store->Loading)
        return;
    const std::uint32_t count = m_store->Root->ChildCount;
    Clear();
    SetRootNodeCount(count);
}

void TBaseLazyTree::SetDefaultNodeHeight(unsigned value)
{
    // Zero is replaced by 18, and the result is capped at largestNodeHeight.
    if (value == 0)
        value = 18;
    value = std::min(value, largestNodeHeight);
    if (value == m_store->DefaultNodeHeight)
        return;
    // Signed and 64-bit so that lowering the height works. Going from 18 to 20 adds 2 to the
    // root's TotalHeight; other nodes keep their stored heights.
    const std::int64_t difference = static_cast<std::int64_t>(value) - m_store->DefaultNodeHeight;
    m_store->Root->TotalHeight = static_cast<std::uint32_t>(m_store->Root->TotalHeight + difference);
    m_store->Root->NodeHeight = static_cast<std::uint16_t>(value);
    m_store->DefaultNodeHeight = value;
    MarkCacheStale();
    if (!IsUpdating() && HandleAllocated() && !m_store->Loading) {
        ScheduleCacheValidation();
        UpdateScrollBars(true);
        ScrollIntoView(FocusedNode(), toOption(TLTSelectionOption::toCenterScrollIntoView), true);
        Invalidate();
    }
}

// In absolute mode Value is turned into the change from the node's current count. The change is
// then added to the node and each ancestor up to the root. For example, setting a node of 5 to 8
// adds 3 to it and to every ancestor.
void TBaseLazyTree::PropagateTotalCount(PLazyNode Node, std::int64_t Value, bool Relative)
{
    if (!Relative)
        Value -= Node->TotalCount;
    if (Value == 0)
        return;
    for (PLazyNode node = Node;; node = node->Parent) {
        node->TotalCount = static_cast<std::uint32_t>(node->TotalCount + Value);
        if (node == m_store->Root)
            break;
    }
}

// Unlike the count, height stops climbing after a hidden node, or below a collapsed parent,
// because a collapsed parent's total leaves out its children. UpdateVerticalRange runs even when
// nothing changed.
void TBaseLazyTree::PropagateTotalHeight(PLazyNode Node, std::int64_t Value, bool Relative)
{
    if (!Relative)
        Value -= Node->TotalHeight;
    if (Value != 0) {
        // Row marks record vertical positions, which a height change makes stale.
        forgetWalkMarks();
        for (PLazyNode node = Node;; node = node->Parent) {
            node->TotalHeight = static_cast<std::uint32_t>(node->TotalHeight + Value);
            if (node == m_store->Root || !node->States.contains(vsVisible) || !node->Parent
                || !node->Parent->States.contains(vsExpanded))
                break;
        }
    }
    UpdateVerticalRange();
}

namespace {
// Calls visit for every node of top's subtree, children before their parent,
// without recursion.
template <class Visit>
void forEachPostOrder(PLazyNode top, Visit visit)
{
    // Start at the deepest first descendant. After each visit, move to the deepest first
    // descendant of the next sibling, or to the parent when there is no sibling. Top is checked
    // before its siblings, so nodes beside top are never reached.
    PLazyNode node = top;
    while (node->FirstChild)
        node = node->FirstChild;
    for (;;) {
        visit(node);
        if (node == top)
            return;
        if (node->NextSibling) {
            node = node->NextSibling;
            while (node->FirstChild)
                node = node->FirstChild;
        } else {
            node = node->Parent;
        }
    }
}
} // namespace

// Children are visited before their parent, so their totals are ready; each node becomes 1 plus
// its children's totals. For example, a node with two leaf children gets 3. Ancestors above Node
// are not touched.
void TBaseLazyTree::RecountSubtree(PLazyNode Node)
{
    forEachPostOrder(Node, [](PLazyNode node) {
        std::uint32_t count = 1;
        for (PLazyNode child = node->FirstChild; child; child = child->NextSibling)
            count += child->TotalCount;
        node->TotalCount = count;
    });
}

// Each node gets its own height (0 when filtered), plus the totals of its visible children when it
// is expanded; a collapsed node's children add nothing.
void TBaseLazyTree::RecomputeSubtreeHeight(PLazyNode Node)
{
    forgetWalkMarks();
    forEachPostOrder(Node, [this](PLazyNode node) {
        std::uint32_t height = GetEffectivelyFiltered(node) ? 0 : node->NodeHeight;
        if (node->States.contains(vsExpanded))
            for (PLazyNode child = node->FirstChild; child; child = child->NextSibling)
                if (child->States.contains(vsVisible))
                    height += child->TotalHeight;
        node->TotalHeight = height;
    });
}

PLazyNode TBaseLazyTree::RootNode() const { return m_store->Root; }

int TBaseLazyTree::NodeDataSize() const { return m_store->NodeDataSize; }

unsigned TBaseLazyTree::DefaultNodeHeight() const { return m_store->DefaultNodeHeight; }

unsigned TBaseLazyTree::VisibleCount() const { return m_store->VisibleCount; }

std::uint32_t TBaseLazyTree::RootNodeCount() const { return m_store->Root->ChildCount; }

bool TBaseLazyTree::IsEmpty() const { return m_store->Root->ChildCount == 0; }

PLazyNode TBaseLazyTree::nodeOrNil(PLazyNode Node) const { return Node == m_store->Root ? nullptr : Node; }

const NodeAllocator &TBaseLazyTree::Allocator() const { return m_store->Allocator; }

void TBaseLazyTree::BeginLoading() { m_store->Loading = true; }

bool TBaseLazyTree::IsLoading() const { return m_store->Loading; }

bool TBaseLazyTree::IsDestroying() const { return m_store->Destroying; }
void TBaseLazyTree::BeginDestruction() { m_store->Destroying = true; }

void TBaseLazyTree::SetTreeOptionsClass(const OptionsFactory &TreeOptionsClass)
{
    // FOptions is replaced at once by an instance from the new factory, not only on the next
    // MakeTreeOptions.
    m_treeOptionsClass = TreeOptionsClass;
    FOptions = m_treeOptionsClass(*this);
}

TBaseLazyTree::OptionsFactory TBaseLazyTree::TreeOptionsClass() const { return m_treeOptionsClass; }

void TBaseLazyTree::MakeTreeOptions() { FOptions = TreeOptionsClass()(*this); }

void TBaseLazyTree::freeNodeRecord(PLazyNode Node)
{
    // The mark alone says the data holds an interface: the node was made with
    // room for one, whatever size the tree asks for now.
    if (Node->States.contains(vsReleaseCallOnUserDataRequired)) {
        platform::IInterface *stored = nullptr;
        // NodeDataOffset is the start of the caller's data; memcpy avoids assuming the pointer
        // there is aligned.
        std::memcpy(&stored, reinterpret_cast<std::byte *>(Node) + NodeDataOffset, sizeof stored);
        if (stored)
            stored->Release();
    }
    m_store->Allocator.release(Node);
}

// The state is set only if it was not already set, and Leave clears only what this scope set.
// Nested scopes for the same state therefore keep it set until the outermost one ends.
TBaseLazyTree::StateScope::StateScope(TBaseLazyTree &tree, TLazyTreeState state) : m_leave(enter(tree, state)) {}

TBaseLazyTree::StateScope::Leave TBaseLazyTree::StateScope::enter(TBaseLazyTree &tree, TLazyTreeState state)
{
    const bool entered = !tree.TreeStates().contains(state);
    if (entered)
        tree.ChangeTreeStates(state, {});
    return {&tree, state, entered};
}

void TBaseLazyTree::StateScope::Leave::operator()() const
{
    if (Entered)
        Tree->ChangeTreeStates({}, State);
}

// The index is one past the old last child, or 0 for an empty parent; for example, after children
// 0 to 2 the new one gets 3. ChildCount and the totals are left to the caller.
void TBaseLazyTree::linkAsLastChild(PLazyNode Parent, PLazyNode Node)
{
    Node->Parent = Parent;
    Node->PrevSibling = Parent->LastChild;
    Node->NextSibling = nullptr;
    if (Parent->LastChild) {
        Parent->LastChild->NextSibling = Node;
        Node->Index = Parent->LastChild->Index + 1;
    } else {
        Parent->FirstChild = Node;
        Node->Index = 0;
    }
    Parent->LastChild = Node;
}

bool TBaseLazyTree::autoSortApplies() const { return toOption(TLTAutoOption::toAutoSort) && SortColumn() >= NoColumn; }

} // namespace vtree
