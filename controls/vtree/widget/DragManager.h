#pragma once
// The tree's partner in drag and drop, and the data a drag carries. Qt runs
// the drag loop and hands a window the drags over it as events; the manager
// keeps what a drop target keeps (the data of the drag over its tree and the
// tree that drag comes from) and passes each event on to its tree's steps.
// The data of a drag is the tree's data object behind an interface, so that
// every format the tree offers is rendered only when a reader asks.
#include "controls/vtree/TreeEvents.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace vtree {

class TBaseLazyTreeWidget;
class TMimeDataObject;

// A drop target as Qt's drag events reach a window: S_OK, or E_UNEXPECTED
// when a handler raised (the event is then refused).
class IDropTarget : public virtual platform::IInterface {
public:
    virtual HRESULT DragEnter(QDragEnterEvent &Event) = 0;
    virtual HRESULT DragOver(QDragMoveEvent &Event) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(QDropEvent &Event) = 0;
};

class TLTDragManager : public platform::TInterfacedObject, public ILTDragManager, public IDropTarget {
public:
    explicit TLTDragManager(TBaseLazyTreeWidget &Owner);
    ~TLTDragManager() override;
    TLTDragManager(const TLTDragManager &) = delete;
    TLTDragManager &operator=(const TLTDragManager &) = delete;

    void ForceDragLeave() override;
    platform::InterfaceRef<IDataObject> DragDataObject() override;
    // The tree the last drag over the owner came from while it lives; a drop
    // leaves it known until the next drag enters or leaves.
    TBaseLazyTree *DragSourceTree() const override;
    // Qt draws a drag's picture itself: there is no helper to tell.
    bool DropHelperSupported() const override { return false; }
    bool DropTargetActive() const override { return FIsDropTarget; }

    HRESULT DragEnter(QDragEnterEvent &Event) override;
    HRESULT DragOver(QDragMoveEvent &Event) override;
    HRESULT DragLeave() override;
    // A handler's error goes to the program's error reporter.
    HRESULT Drop(QDropEvent &Event) override;

private:
    // The tree while it lives, else nil.
    TBaseLazyTreeWidget *owner() const;
    void forgetDrag();
    // The drop target's mark and the data, not the source.
    void forgetDropTarget();
    // A step raised: the drag is refused and forgotten (no leave follows).
    void abandon(TBaseLazyTreeWidget &Tree, QDropEvent &Event);

    std::uint64_t m_ownerSerial;
    std::uint64_t m_dragSourceSerial = 0;
    bool FIsDropTarget = false;
    // Data from outside this process, as the drop event hands it (it goes
    // after the reference to it).
    std::unique_ptr<TMimeDataObject> m_foreignData;
    platform::InterfaceRef<IDataObject> FDataObject;
};

// MIME data as a counted data object: the tree's own data object, or any the
// application makes for OnCreateDataObject.
class TInterfacedMimeData : public platform::TInterfacedObject, public IDataObject {
public:
    explicit TInterfacedMimeData(std::unique_ptr<QMimeData> Data) : FData(std::move(Data)) {}
    const QMimeData *MimeData() const override { return FData.get(); }

private:
    std::unique_ptr<QMimeData> FData;
};

// What Qt's drag takes (and frees): a view of a data object that asks it for
// each format when a reader does. Frozen, it keeps the bytes of every format
// instead, for a reader in another program that asks after the drag ended.
class TDragMimeData : public QMimeData {
public:
    explicit TDragMimeData(platform::InterfaceRef<IDataObject> DataObject) : FDataObject(std::move(DataObject)) {}
    // Nil once frozen.
    IDataObject *DataObject() const { return FDataObject.get(); }
    QStringList formats() const override;
    bool hasFormat(const QString &MimeType) const override;
    void Freeze();

protected:
    QVariant retrieveData(const QString &MimeType, QMetaType Type) const override;

private:
    const QMimeData *source() const { return FDataObject ? FDataObject->MimeData() : nullptr; }
    platform::InterfaceRef<IDataObject> FDataObject;
};

// The drop source's say in Qt's drag loop, which stands for the platform's:
// Qt cancels the drag on Escape and drops it when the button goes up; both
// the left and the right button held down cancel it too. The cursors are
// Qt's own. Watches the application's mouse presses while it lives.
class TDragContinueWatch : public QObject {
public:
    explicit TDragContinueWatch(std::function<void()> Cancel = &QDrag::cancel);
    ~TDragContinueWatch() override;
    TDragContinueWatch(const TDragContinueWatch &) = delete;
    TDragContinueWatch &operator=(const TDragContinueWatch &) = delete;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    std::function<void()> m_cancel;
};

// What a drag of the platform's own kind (DragType dtVCL) carries: no data
// for other programs, only the object that stands for the drag in this one.
class TControlDragObject : public QMimeData {
public:
    TControlDragObject(QObject *Source, QObject *SourceControl, TBaseLazyTree *SourceTree)
        : m_source(Source), m_sourceControl(SourceControl), m_sourceTree(SourceTree)
    {
    }
    // The drag object the source's OnStartDrag made, else the source control.
    QObject *Source() const { return m_source; }
    // The tree the drag started from while it lives, else nil.
    TBaseLazyTree *SourceTree() const { return m_sourceControl ? m_sourceTree : nullptr; }

private:
    QPointer<QObject> m_source;
    QPointer<QObject> m_sourceControl;
    TBaseLazyTree *m_sourceTree;
};

} // namespace vtree
