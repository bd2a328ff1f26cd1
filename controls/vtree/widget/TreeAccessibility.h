#pragma once
// Accessibility of the tree through Qt's accessibility interface. Trees get
// their accessibility objects from one process-wide registry of providers;
// a process that registers none has trees that make none (Qt then describes
// the window as a plain scroll area). TLTTreeAccessibleProvider makes the
// tree's object (role Tree, its top-level nodes its children, each node's
// object with its node's children as its own) and the object of its focused
// item.
//
// Qt's accessibility factory (QAccessible::installFactory) stands in for the
// window's get-object request: it asks the tree, which answers from the
// registry, or with nil so that Qt makes its plain object. Qt has no
// standard tree-view control whose queries a tool could send; tools walk
// the tree through its Qt objects instead, which answer from the nodes: the
// parent, children and siblings (a collapsed node's children too), the
// focused node (focusChild), each node's rectangle (none while its own
// visibility is off; else its whole row), name (its text asked without a
// column), child count, and its
// selected, focused, expanded, checked, invisible and off-screen (below a
// collapsed node) states. Qt's states have no mark for a node cut or
// copied, nor for the drop target, and no place for image indexes; there is
// no relation for the order of the shown rows (first, next, previous, last
// shown) other than walking the nodes and reading which are off-screen.
#include <QAccessibleInterface>
#include <memory>
#include <vector>

namespace vtree {

class TBaseLazyTreeWidget;

class ILTAccessibleProvider {
public:
    virtual ~ILTAccessibleProvider() = default;
    // A new object for the tree (Qt's cache owns it), or nil.
    virtual QAccessibleInterface *CreateIAccessible(TBaseLazyTreeWidget *Tree) = 0;
};

class TLTAccessibilityFactory {
public:
    // The tree's object first, later its focused item's: asked of the
    // providers in the order the registry keeps.
    QAccessibleInterface *CreateIAccessible(TBaseLazyTreeWidget *Tree);
    void RegisterAccessibleProvider(const std::shared_ptr<ILTAccessibleProvider> &Provider);
    void UnRegisterAccessibleProvider(const std::shared_ptr<ILTAccessibleProvider> &Provider);
    std::size_t ProviderCount() const { return FAccessibleProviders.size(); }

private:
    std::vector<std::shared_ptr<ILTAccessibleProvider>> FAccessibleProviders;
};

// Where the trees' accessibility events go: Qt's accessibility, which passes
// them on only while an assistive tool listens; tests put their own here.
using TAccessibleEventSink = void (*)(QAccessibleEvent *);
TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink Sink);

// The registry of the process (interface thread only).
TLTAccessibilityFactory &GetAccessibilityFactory();

class TLTTreeAccessibleProvider : public ILTAccessibleProvider {
public:
    QAccessibleInterface *CreateIAccessible(TBaseLazyTreeWidget *Tree) override;
};

} // namespace vtree
