#include "controls/vtree/widget/LazyDataObject.h"
#include "controls/vtree/CacheWorker.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/FailureLog.h"

namespace vtree {

TLTDataObject::TLTDataObject(TBaseLazyTreeWidget &Owner, bool ForClipboard, std::uint64_t CutCopyGeneration)
    : m_ownerSerial(Owner.LiveSerial()), FForClipboard(ForClipboard), m_cutCopyGeneration(CutCopyGeneration)
{
    RegisterTreeClipboardFormats();
    const QStringList &allowed = Owner.ClipboardFormats().Names();
    for (const TFormatEtc &format : TClipboardFormatList::EnumerateFormats(Owner, &allowed))
        m_formats.append(format.MimeType);
    Owner.QueryUserClipboardFormats(m_formats);
}

// The clipboard letting go of the data ends the cut or copy it was made for,
// unless the tree hands the data over itself (flushing) or cut or copied
// again since.
TLTDataObject::~TLTDataObject()
{
    TBaseLazyTreeWidget *owner = Owner();
    if (FForClipboard && owner && !owner->TreeStates().contains(TLazyTreeState::tsClipboardFlushing)
        && owner->CutCopyGeneration() == m_cutCopyGeneration)
        owner->CancelCutOrCopy();
}

TBaseLazyTreeWidget *TLTDataObject::Owner() const
{
    return dynamic_cast<TBaseLazyTreeWidget *>(TWorkerThread::LiveTree(m_ownerSerial));
}

QStringList TLTDataObject::formats() const
{
    QStringList all = m_formats;
    for (const QString &stored : QMimeData::formats())
        if (!all.contains(stored))
            all.append(stored);
    return all;
}

// The reference answers within this process without being listed: other
// programs see only the formats the tree offers.
bool TLTDataObject::hasFormat(const QString &MimeType) const
{
    return MimeType == treeReferenceMimeType() || formats().contains(MimeType);
}

QVariant TLTDataObject::retrieveData(const QString &MimeType, QMetaType Type) const
{
    if (QMimeData::formats().contains(MimeType))
        return QMimeData::retrieveData(MimeType, Type);
    TBaseLazyTreeWidget *owner = Owner();
    if (!owner)
        return {};
    if (MimeType == treeReferenceMimeType()) {
        if (owner->TreeStates().contains(TLazyTreeState::tsClipboardFlushing))
            return {};
        return treeReferenceOf(*owner);
    }
    if (!m_formats.contains(MimeType))
        return {};
    // Rendering fails without raising: the reader may be another program
    // served from Qt's event handling.
    QByteArray medium;
    try {
        if (owner->RenderOLEData(MimeType, medium, FForClipboard) != 0)
            return {};
    } catch (...) {
        platform::logCaughtFailure("a tree's clipboard data");
        return {};
    }
    return medium;
}

} // namespace vtree
