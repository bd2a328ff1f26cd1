#pragma once
// Accessibility of the tree through Qt's accessibility interface. Trees get
// their accessibility objects from one process-wide registry of providers;
// a process that registers none has trees that make none (Qt then describes
// the window as a plain scroll area). TLTTreeAccessibleProvider makes the
// tree's object (role Tree, one item per shown row) and the object of its
// focused item.
//
// Qt's accessibility factory (QAccessible::installFactory) stands in for the
// window's get-object request: it asks the tree, which answers from the
// registry, or with nil so that Qt makes its plain object. Qt has no
// standard tree-view control whose queries a tool could send (next, parent,
// child, caret, a row's rectangle, state and text); tools walk the tree
// through the rows of its Qt object instead, which answer from the nodes:
// each row's rectangle, name (the main column's text), and its selected,
// focused, expanded and checked states.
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
