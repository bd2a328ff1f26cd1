#include "controls/vtree/widget/TreeAccessibility.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeDataState.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace vtree {

namespace {

// Qt's accessibility update stands in for the platform's NotifyWinEvent.
TAccessibleEventSink g_eventSink = QAccessible::updateAccessibility;

// The shown row of a node, -1 when it is not shown.
int rowOf(TBaseLazyTreeWidget &tree, PLazyNode node)
{
    int row = 0;
    for (PLazyNode shown = tree.GetFirstVisible(nullptr, true); shown; shown = tree.GetNextVisible(shown, true), ++row)
        if (shown == node)
            return row;
    return -1;
}

PLazyNode nodeAtRow(TBaseLazyTreeWidget &tree, int row)
{
    PLazyNode node = row >= 0 ? tree.GetFirstVisible(nullptr, true) : nullptr;
    for (int i = 0; node && i < row; ++i)
        node = tree.GetNextVisible(node, true);
    return node;
}

TColumnIndex textColumn(const TBaseLazyTreeWidget &tree) { return tree.ColumnsUsed() ? tree.MainColumn() : NoColumn; }

// A row of the tree, or (Row -1) whichever node has the focus. It names no
// node of its own, so it never outlives one.
class TLTAccessibleItem : public QAccessibleInterface {
public:
    TLTAccessibleItem(TBaseLazyTreeWidget *tree, int row) : m_tree(tree), m_row(row) {}

    PLazyNode node() const
    {
        if (!m_tree)
            return nullptr;
        return m_row < 0 ? m_tree->FocusedNode() : nodeAtRow(*m_tree, m_row);
    }
    bool isValid() const override { return node() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tree ? m_tree->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_tree ? QAccessible::queryAccessibleInterface(m_tree.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        PLazyNode n = node();
        if (!n || t != QAccessible::Name)
            return {};
        // The node's text as an editor would show it: none in a tree
        // without texts.
        platform::TFont font;
        platform::TRect where;
        QString text;
        m_tree->GetTextInfo(n, textColumn(*m_tree), font, where, text);
        return text;
    }

    QRect rect() const override
    {
        PLazyNode n = node();
        if (!n)
            return {};
        const platform::TRect r = m_tree->GetDisplayRect(n, textColumn(*m_tree), false);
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
    int m_row;
};

// The tree itself: its shown rows are its children.
class TLTAccessibleTree : public QAccessibleWidget {
public:
    explicit TLTAccessibleTree(TBaseLazyTreeWidget *tree) : QAccessibleWidget(tree, QAccessible::Tree), m_tree(tree) {}
    ~TLTAccessibleTree() override
    {
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !m_tree->AccessibleName().isEmpty())
            return m_tree->AccessibleName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(m_tree->VisibleCount()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (auto it = m_rows.constFind(index); it != m_rows.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *item = new TLTAccessibleItem(m_tree, index);
        m_rows.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const int row = rowOf(*m_tree, m_tree->FocusedNode());
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.multiSelectable = m_tree->TreeOptions().SelectionOptions().contains(TLTSelectionOption::toMultiSelect);
        return s;
    }

private:
    TBaseLazyTreeWidget *m_tree;
    mutable QHash<int, QAccessible::Id> m_rows;
};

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
    return new TLTAccessibleItem(Tree, -1);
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
    // The events go to the tree's client object; a tool then asks that
    // object which item has the focus. Qt's bridges do not ask back: they
    // pass on what the event names, so the event names the focused row.
    const int row = rowOf(*this, FocusedNode());
    auto send = [row](QAccessibleEvent &event) {
        event.setChild(row);
        g_eventSink(&event);
    };
    // Tools read the new row's place, name, value and state, then learn that
    // the selection and the focus moved, in that order.
    for (QAccessible::Event kind : {QAccessible::LocationChanged, QAccessible::NameChanged}) {
        QAccessibleEvent event(this, kind);
        send(event);
    }
    // Qt's value change carries the value along; a row has none of its own,
    // so the event only tells the tool to ask again.
    QAccessibleValueChangeEvent value(this, QVariant());
    send(value);
    QAccessible::State changed;
    changed.focused = true;
    changed.selected = true;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    send(stateEvent);
    for (QAccessible::Event kind : {QAccessible::Selection, QAccessible::Focus}) {
        QAccessibleEvent event(this, kind);
        send(event);
    }
}

void TBaseLazyTreeWidget::MainColumnChanged()
{
    TBaseLazyTree::MainColumnChanged();
    if (!m_treeData->AccessibleItem)
        return;
    // An item's name is its main column's text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(rowOf(*this, FocusedNode()));
    g_eventSink(&event);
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
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(rowOf(*this, FocusedNode()));
    g_eventSink(&event);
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
