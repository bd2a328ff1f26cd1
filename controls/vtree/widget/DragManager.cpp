/*
 * Passes Qt's drag events over a tree on to that tree's steps, and keeps what a drop target needs
 * between them: the data of the current drag and the serial of the tree it came from. Both trees
 * are looked up again through the worker's live-tree registry, so a destroyed tree reads as nil.
 * DragEnter sets the state, DragOver and Drop forward the event, and DragLeave or a step that
 * raises clears it. Drop clears only the target's part, so the source tree stays known after it.
 */
#include "controls/vtree/widget/DragManager.h"

#include "controls/vtree/CacheWorker.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/LazyDataObject.h"
#include "controls/vtree/widget/TreeMouseTypes.h"
#include "platform/FailureLog.h"
#include "platform/HandlerGuard.h"

#include <QColor>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMouseEvent>

namespace vtree {

// Only the owner's serial is kept, never a pointer, so owner() gives nil once the tree is gone;
// each handler below checks for that.
TLTDragManager::TLTDragManager(TBaseLazyTreeWidget &Owner) : m_ownerSerial(Owner.LiveSerial()) {}

TLTDragManager::~TLTDragManager() = default;

TBaseLazyTreeWidget *TLTDragManager::owner() const
{
    return dynamic_cast<TBaseLazyTreeWidget *>(TWorkerThread::LiveTree(m_ownerSerial));
}

// Qt's drag picture goes with its loop: there is no helper left to tell.
void TLTDragManager::ForceDragLeave() {}

platform::InterfaceRef<IDataObject> TLTDragManager::DragDataObject()
{
    // The order is the data of the drag over the tree, then the tree's own QueryDataObject, then a
    // new object wrapping what CreateDataObject(false) makes. Without a live tree the result is
    // nil.
    if (FDataObject)
        return FDataObject;
    TBaseLazyTreeWidget *tree = owner();
    if (!tree)
        return {};
    if (platform::InterfaceRef<IDataObject> made = tree->QueryDataObject())
        return made;
    return new TInterfacedMimeData(std::unique_ptr<QMimeData>(tree->CreateDataObject(false)));
}

void TLTDragManager::abandon(TBaseLazyTreeWidget &Tree, QDropEvent &Event)
{
    // The event is refused first and both the target and source state are then cleared, so nothing
    // is left for a later leave to forget.
    Event.ignore();
    Tree.AbandonDrag();
    forgetDrag();
}

TBaseLazyTree *TLTDragManager::DragSourceTree() const
{
    return m_dragSourceSerial ? TWorkerThread::LiveTree(m_dragSourceSerial) : nullptr;
}

void TLTDragManager::forgetDrag()
{
    forgetDropTarget();
    m_dragSourceSerial = 0;
}

void TLTDragManager::forgetDropTarget()
{
    FIsDropTarget = false;
    FDataObject.reset();
    m_foreignData.reset();
}

HRESULT TLTDragManager::DragEnter(QDragEnterEvent &Event)
{
    TBaseLazyTreeWidget *tree = owner();
    if (!tree) {
        Event.ignore();
        return S_OK;
    }
    // A new drag starts clean: the data and the source that a previous drop left behind are
    // dropped first.
    forgetDrag();
    const QMimeData *data = Event.mimeData();
    // A drag of this process hands over the data object itself.
    auto *ours = dynamic_cast<const TDragMimeData *>(data);
    if (ours && ours->DataObject()) {
        FDataObject = ours->DataObject();
    } else {
        // Foreign data lives in an object this manager owns, and FDataObject refers to it.
        // forgetDropTarget therefore resets the reference before freeing the object.
        m_foreignData = std::make_unique<TMimeDataObject>(data);
        FDataObject = m_foreignData.get();
    }
    FIsDropTarget = true;
    // Without data, or without a live source tree, the serial stays 0 and DragSourceTree gives
    // nil.
    const TBaseLazyTree *source =
        data ? referencedTree(data->data(treeReferenceMimeType()), TBaseLazyTreeWidget::DraggingTree()) : nullptr;
    m_dragSourceSerial = source ? source->LiveSerial() : 0;
    try {
        tree->TreeDragEnter(Event);
        return S_OK;
    } catch (...) {
        // A handler that raises is logged, the event refused and the drag forgotten, and
        // E_UNEXPECTED is returned instead of letting the exception reach Qt's event dispatch.
        platform::logCaughtFailure("a tree's drag enter");
        abandon(*tree, Event);
        return E_UNEXPECTED;
    }
}

HRESULT TLTDragManager::DragOver(QDragMoveEvent &Event)
{
    TBaseLazyTreeWidget *tree = owner();
    if (!tree) {
        Event.ignore();
        return S_OK;
    }
    try {
        tree->TreeDragOver(Event);
        return S_OK;
    } catch (...) {
        platform::logCaughtFailure("a tree's drag over");
        abandon(*tree, Event);
        return E_UNEXPECTED;
    }
}

HRESULT TLTDragManager::DragLeave()
{
    HRESULT result = S_OK;
    try {
        if (TBaseLazyTreeWidget *tree = owner())
            tree->DragLeaveStep();
    } catch (...) {
        platform::logCaughtFailure("a tree's drag leave");
        result = E_UNEXPECTED;
    }
    // Runs even when the leave step raised, so no stale data outlives the drag.
    forgetDrag();
    return result;
}

HRESULT TLTDragManager::Drop(QDropEvent &Event)
{
    // The data object lives through the drop even when a handler forgets the drag.
    const std::unique_ptr<TMimeDataObject> foreign = std::move(m_foreignData);
    // A counted reference is held locally for the same reason as foreign; the tree's drop step
    // gets only the raw pointer.
    const platform::InterfaceRef<IDataObject> data = FDataObject;
    // result becomes S_OK only when the lambda runs to its end, so a failure inside it leaves
    // E_UNEXPECTED and the event refused.
    HRESULT result = E_UNEXPECTED;
    platform::guarded([&] {
        if (TBaseLazyTreeWidget *tree = owner())
            tree->TreeDrop(Event, data.get());
        else
            Event.ignore();
        result = S_OK;
    });
    if (result != S_OK)
        Event.ignore();
    // Only the target's state goes: the source serial outlives the drop, as DragSourceTree
    // promises.
    forgetDropTarget();
    return result;
}

// ---- The drop source ------------------------------------------------------------

TDragContinueWatch::TDragContinueWatch(std::function<void()> Cancel) : m_cancel(std::move(Cancel))
{
    // The filter sees events for every object in the application; without an application instance
    // nothing is watched.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

TDragContinueWatch::~TDragContinueWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TDragContinueWatch::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(Watched, Event);
    const Qt::MouseButtons buttons = static_cast<const QMouseEvent &>(*Event).buttons();
    // buttons() holds the buttons down after the press. For example, with left held and right
    // pressed it reads Left|Right, so the drag is cancelled and the press consumed. A lone left
    // press passes on.
    if (!buttons.testFlag(Qt::LeftButton) || !buttons.testFlag(Qt::RightButton))
        return QObject::eventFilter(Watched, Event);
    m_cancel();
    return true;
}

// ---- The data of a drag ------------------------------------------------------------

QStringList TDragMimeData::formats() const
{
    const QMimeData *data = source();
    // Answers from the data object's MIME data while there is one. Once frozen (or with none) the
    // base class answers from the bytes stored on it.
    return data ? data->formats() : QMimeData::formats();
}

bool TDragMimeData::hasFormat(const QString &MimeType) const
{
    const QMimeData *data = source();
    return data ? data->hasFormat(MimeType) : QMimeData::hasFormat(MimeType);
}

QVariant TDragMimeData::retrieveData(const QString &MimeType, QMetaType Type) const
{
    const QMimeData *data = source();
    if (!data)
        return QMimeData::retrieveData(MimeType, Type);
    // A format the source lacks gives an empty variant; the base class is not asked.
    if (!data->hasFormat(MimeType))
        return {};
    // Qt's own types ask for what they are; every other format is bytes.
    if (MimeType == QLatin1String("application/x-qt-image"))
        return data->imageData();
    if (MimeType == QLatin1String("application/x-color"))
        return data->colorData();
    return data->data(MimeType);
}

void TDragMimeData::Freeze()
{
    const QMimeData *data = source();
    if (!data)
        return;
    const QStringList all = data->formats();
    QList<QPair<QString, QByteArray>> rendered;
    for (const QString &format : all) {
        const QByteArray bytes = data->data(format);
        // Formats that render to no bytes are skipped, so they are absent from the frozen data.
        if (!bytes.isEmpty())
            rendered.append({format, bytes});
    }
    // All bytes are read before the object is released, because source() goes nil with it. From
    // here on formats() and retrieveData fall to the base class.
    FDataObject.reset();
    for (const auto &[format, bytes] : rendered)
        setData(format, bytes);
}

} // namespace vtree
