#include "controls/vtree/widget/TreeAccessibility.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeDataState.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace vtree {

namespace {

// Qt's accessibility update stands in for the platform's NotifyWinEvent.
TAccessibleEventSink g_eventSink = QAccessible::updateAccessibility;

// A node by the places it takes among its siblings, from the top level
// down: what an item stands for. A path names no node of its own, so an
// item never outlives one; a path whose node went leads nowhere.
using TNodePath = QList<std::uint32_t>;

TNodePath pathOf(const TBaseLazyTreeWidget &tree, PLazyNode node)
{
    TNodePath path;
    for (; node && node != tree.RootNode(); node = node->Parent)
        path.prepend(node->Index);
    return path;
}

PLazyNode nodeAt(const TBaseLazyTreeWidget &tree, const TNodePath &path)
{
    PLazyNode node = tree.RootNode();
    for (const std::uint32_t index : path) {
        PLazyNode child = node->FirstChild;
        for (std::uint32_t i = 0; child && i < index; ++i)
            child = child->NextSibling;
        if (!child)
            return nullptr;
        node = child;
    }
    return path.isEmpty() ? nullptr : node;
}

// The object of the node at a path (nil when the tree's object is not this
// provider's, which keeps its items).
QAccessibleInterface *itemAt(TBaseLazyTreeWidget &tree, const TNodePath &path);

// A node of the tree, or (following) whichever node has the focus. Its
// parent is its node's parent's object (the tree's for a top-level node),
// its children its node's children, also those of a collapsed node: the
// parent, child and sibling relations of the nodes.
class TLTAccessibleItem : public QAccessibleInterface {
public:
    TLTAccessibleItem(TBaseLazyTreeWidget *tree, TNodePath path) : m_tree(tree), m_path(std::move(path)) {}
    // The focused node's object.
    explicit TLTAccessibleItem(TBaseLazyTreeWidget *tree) : m_tree(tree), m_following(true) {}

    PLazyNode node() const
    {
        if (!m_tree)
            return nullptr;
        return m_following ? m_tree->FocusedNode() : nodeAt(*m_tree, m_path);
    }
    TNodePath path() const { return m_following && m_tree ? pathOf(*m_tree, m_tree->FocusedNode()) : m_path; }

    bool isValid() const override { return node() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tree ? m_tree->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        if (!m_tree)
            return nullptr;
        const TNodePath mine = path();
        if (mine.size() <= 1)
            return QAccessible::queryAccessibleInterface(m_tree.data());
        return itemAt(*m_tree, mine.first(mine.size() - 1));
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return itemAt(*m_tree, path() << std::uint32_t(index));
    }
    int childCount() const override
    {
        PLazyNode n = node();
        return n ? int(n->ChildCount) : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const TLTAccessibleItem *>(child);
        if (!item || item->m_tree != m_tree)
            return -1;
        const TNodePath mine = path();
        const TNodePath theirs = item->path();
        if (theirs.size() != mine.size() + 1 || !std::equal(mine.begin(), mine.end(), theirs.begin()))
            return -1;
        return int(theirs.last());
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        PLazyNode n = node();
        if (!n || t != QAccessible::Name)
            return {};
        // The node's text asked without a column, as an editor would show
        // it: none in a tree without texts.
        platform::TFont font;
        platform::TRect where;
        QString text;
        m_tree->GetTextInfo(n, NoColumn, font, where, text);
        return text;
    }

    // None for a node whose own visibility is off; otherwise the display
    // rectangle of the whole row, as the tree gives it also for a child of a
    // collapsed node.
    QRect rect() const override
    {
        PLazyNode n = node();
        if (!n || !n->States.contains(TLazyNodeState::vsVisible))
            return {};
        const platform::TRect r = m_tree->GetDisplayRect(n, NoColumn, false);
        const QPoint origin = m_tree->viewport()->mapToGlobal(QPoint(r.Left, r.Top));
        return {origin, QSize(r.Right - r.Left, r.Bottom - r.Top)};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        PLazyNode n = node();
        if (!n) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_tree->Selected(n);
        s.focused = n == m_tree->FocusedNode() && m_tree->hasFocus();
        s.active = n == m_tree->FocusedNode();
        s.disabled = m_tree->GetDisabled(n);
        s.invisible = !n->States.contains(TLazyNodeState::vsVisible);
        // Below a collapsed node (or filtered) a node takes no row.
        s.offscreen = !s.invisible && !m_tree->GetFullyVisible(n);
        if (m_tree->GetHasChildren(n)) {
            s.expandable = true;
            s.expanded = m_tree->GetExpanded(n);
            s.collapsed = !s.expanded;
        }
        if (m_tree->GetCheckType(n) != TCheckType::ctNone) {
            s.checkable = true;
            const TCheckState c = m_tree->GetCheckState(n);
            s.checked = c == TCheckState::csCheckedNormal || c == TCheckState::csCheckedPressed
                        || c == TCheckState::csCheckedDisabled;
            s.checkStateMixed = c == TCheckState::csMixedNormal || c == TCheckState::csMixedPressed
                                || c == TCheckState::csMixedDisabled;
        }
        return s;
    }

private:
    QPointer<TBaseLazyTreeWidget> m_tree;
    TNodePath m_path;
    bool m_following = false;
};

// The tree itself: its top-level nodes are its children.
class TLTAccessibleTree : public QAccessibleWidget {
public:
    explicit TLTAccessibleTree(TBaseLazyTreeWidget *tree) : QAccessibleWidget(tree, QAccessible::Tree), m_tree(tree) {}
    ~TLTAccessibleTree() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !m_tree->AccessibleName().isEmpty())
            return m_tree->AccessibleName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(m_tree->RootNode()->ChildCount); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return item(TNodePath{std::uint32_t(index)});
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const TLTAccessibleItem *>(child);
        if (!item)
            return -1;
        const TNodePath path = item->path();
        return path.size() == 1 && item->node() ? int(path.first()) : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        PLazyNode focused = m_tree->FocusedNode();
        return focused ? item(pathOf(*m_tree, focused)) : nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.multiSelectable = m_tree->TreeOptions().SelectionOptions().contains(TLTSelectionOption::toMultiSelect);
        return s;
    }

    // The one object of the node at the path, made when first asked for.
    QAccessibleInterface *item(const TNodePath &path) const
    {
        if (auto it = m_items.constFind(path); it != m_items.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *made = new TLTAccessibleItem(m_tree, path);
        m_items.insert(path, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    TBaseLazyTreeWidget *m_tree;
    mutable QHash<TNodePath, QAccessible::Id> m_items;
};

QAccessibleInterface *itemAt(TBaseLazyTreeWidget &tree, const TNodePath &path)
{
    auto *own = dynamic_cast<TLTAccessibleTree *>(QAccessible::queryAccessibleInterface(&tree));
    return own ? own->item(path) : nullptr;
}

// The object that events about a node name: the node's own object, or the
// tree's when the tree's object keeps none.
template <class Event, class... Args>
void reportFor(TBaseLazyTreeWidget &tree, PLazyNode node, Args &&...args)
{
    QAccessibleInterface *item = node ? itemAt(tree, pathOf(tree, node)) : nullptr;
    if (item) {
        Event event(item, std::forward<Args>(args)...);
        g_eventSink(&event);
    } else {
        Event event(&tree, std::forward<Args>(args)...);
        g_eventSink(&event);
    }
}

} // namespace

QAccessibleInterface *accessibleTreeFactory(const QString &, QObject *object)
{
    auto *tree = dynamic_cast<TBaseLazyTreeWidget *>(object);
    if (!tree)
        return nullptr;
    // Qt keeps what this returns: the tree need not hand it over itself.
    const bool asked = std::exchange(tree->m_treeData->AskedByQt, true);
    QAccessibleInterface *accessible = tree->AccessibleObject();
    tree->m_treeData->AskedByQt = asked;
    return accessible;
}

TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink Sink)
{
    return std::exchange(g_eventSink, Sink ? Sink : QAccessible::updateAccessibility);
}

TLTAccessibilityFactory &GetAccessibilityFactory()
{
    static TLTAccessibilityFactory factory;
    return factory;
}

QAccessibleInterface *TLTAccessibilityFactory::CreateIAccessible(TBaseLazyTreeWidget *Tree)
{
    if (!Tree || FAccessibleProviders.empty())
        return nullptr;
    if (!Tree->m_treeData->Accessible)
        return FAccessibleProviders.front()->CreateIAccessible(Tree);
    if (QAccessibleInterface *item = Tree->m_treeData->AccessibleItem)
        return item;
    for (std::size_t i = FAccessibleProviders.size() - 1; i >= 1; --i)
        if (QAccessibleInterface *answer = FAccessibleProviders[i]->CreateIAccessible(Tree))
            return answer;
    return FAccessibleProviders.front()->CreateIAccessible(Tree);
}

void TLTAccessibilityFactory::RegisterAccessibleProvider(const std::shared_ptr<ILTAccessibleProvider> &Provider)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTreeFactory);
        return true;
    }();
    (void)installed;
    if (Provider
        && std::find(FAccessibleProviders.begin(), FAccessibleProviders.end(), Provider) == FAccessibleProviders.end())
        FAccessibleProviders.push_back(Provider);
}

void TLTAccessibilityFactory::UnRegisterAccessibleProvider(const std::shared_ptr<ILTAccessibleProvider> &Provider)
{
    std::erase(FAccessibleProviders, Provider);
}

QAccessibleInterface *TLTTreeAccessibleProvider::CreateIAccessible(TBaseLazyTreeWidget *Tree)
{
    if (!Tree->m_treeData->Accessible)
        return new TLTAccessibleTree(Tree);
    return new TLTAccessibleItem(Tree);
}

QAccessibleInterface *TBaseLazyTreeWidget::AccessibleObject()
{
    TLTAccessibilityFactory &factory = GetAccessibilityFactory();
    const bool made = !m_treeData->Accessible;
    if (made)
        m_treeData->Accessible = factory.CreateIAccessible(this);
    if (m_treeData->Accessible && !m_treeData->AccessibleItem) {
        m_treeData->AccessibleItem = factory.CreateIAccessible(this);
        // Qt keeps objects without a QObject only when they are registered.
        if (m_treeData->AccessibleItem && !m_treeData->AccessibleItem->object())
            m_treeData->AccessibleItemId = QAccessible::registerAccessibleInterface(m_treeData->AccessibleItem);
    }
    if (made && m_treeData->Accessible && !m_treeData->AskedByQt) {
        // Qt may describe the window already, by the plain object it made
        // before a provider was registered: the tree's own takes its place.
        QAccessibleInterface *known = QAccessible::queryAccessibleInterface(this);
        if (known != m_treeData->Accessible) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
            QAccessible::registerAccessibleInterface(m_treeData->Accessible);
        }
    }
    return m_treeData->Accessible;
}

QAccessibleInterface *TBaseLazyTreeWidget::AccessibleItemObject() { return m_treeData->AccessibleItem; }

void TBaseLazyTreeWidget::NotifyAccessibleFocusChange()
{
    if (!m_treeData->AccessibleItem)
        return;
    // The events name the focused node's object; a tool then asks it. Qt's
    // bridges do not ask back: they pass on what the event names.
    PLazyNode focused = FocusedNode();
    // Tools read the new node's place, name, value and state, then learn
    // that the selection and the focus moved, in that order.
    for (QAccessible::Event kind : {QAccessible::LocationChanged, QAccessible::NameChanged})
        reportFor<QAccessibleEvent>(*this, focused, kind);
    // Qt's value change carries the value along; a node has none of its
    // own, so the event only tells the tool to ask again.
    reportFor<QAccessibleValueChangeEvent>(*this, focused, QVariant());
    QAccessible::State changed;
    changed.focused = true;
    changed.selected = true;
    reportFor<QAccessibleStateChangeEvent>(*this, focused, changed);
    for (QAccessible::Event kind : {QAccessible::Selection, QAccessible::Focus})
        reportFor<QAccessibleEvent>(*this, focused, kind);
}

void TBaseLazyTreeWidget::MainColumnChanged()
{
    TBaseLazyTree::MainColumnChanged();
    if (!m_treeData->AccessibleItem)
        return;
    // Tools read the focused item's name again.
    reportFor<QAccessibleEvent>(*this, FocusedNode(), QAccessible::NameChanged);
}

void TBaseLazyTreeWidget::NotifyAccessibleStateChange()
{
    if (!m_treeData->AccessibleItem)
        return;
    // Checks, expansion and collapse report here, for the focused item.
    QAccessible::State changed;
    changed.checked = true;
    changed.expanded = true;
    changed.collapsed = true;
    reportFor<QAccessibleStateChangeEvent>(*this, FocusedNode(), changed);
}

void TTreePartDeleter::operator()(TTreeDataState *Part) const { delete Part; }

TTreePart<TTreeDataState> TBaseLazyTreeWidget::newDataState(const TBaseLazyTree &Tree)
{
    return TTreePart<TTreeDataState>(new TTreeDataState(Tree));
}

QString TBaseLazyTreeWidget::AccessibleName() const { return m_treeData->AccessibleName; }
void TBaseLazyTreeWidget::SetAccessibleName(const QString &value) { m_treeData->AccessibleName = value; }

TTreeDataState::~TTreeDataState()
{
    if (AccessibleItemId)
        QAccessible::deleteAccessibleInterface(AccessibleItemId);
}

} // namespace vtree
