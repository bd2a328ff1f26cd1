/*
 * Serves a tree's nodes to the clipboard or a drag as MIME data. It keeps only the MIME types the
 * owning tree offered when it was made, and finds the tree again by its live serial whenever data
 * is read. A reader's request goes to stored bytes first, then the in-process reference, then the
 * tree's own rendering. Bytes stored through SetData override the tree's rendering and are passed
 * to the matching advise sinks. The destructor ends the cut or copy the object was made for.
 */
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
    // Registration comes first so the format list can name the tree's formats.
    RegisterTreeClipboardFormats();
    const QStringList &allowed = Owner.ClipboardFormats().Names();
    // The offered types are the tree's allowed clipboard format names that the format list
    // enumerates. The application may then add its own to m_formats.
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
    // Null once the tree is gone, or when the live object is not a tree widget, so every reader
    // must check it.
    return dynamic_cast<TBaseLazyTreeWidget *>(TWorkerThread::LiveTree(m_ownerSerial));
}

QStringList TLTDataObject::formats() const
{
    QStringList all;
    EnumFormatEtc(TDataDirection::ddGet, all);
    return all;
}

// The reference answers within this process without being listed: other
// programs see only the formats the tree offers.
bool TLTDataObject::hasFormat(const QString &MimeType) const
{
    return MimeType == treeReferenceMimeType() || QueryGetData(MimeType) == S_OK;
}

// Type is not used: data always comes back as a byte array, or as an empty QVariant when GetData
// fails.
QVariant TLTDataObject::retrieveData(const QString &MimeType, QMetaType Type) const
{
    QByteArray medium;
    if (GetData(MimeType, medium) != S_OK)
        return {};
    return medium;
}

HRESULT TLTDataObject::DAdvise(const QString &MimeType, TDataAdviseSink Sink, std::uint32_t &Connection)
{
    // Once a sink has been added, the flag stays set even after every sink is removed. Unadvising
    // then answers OLE_E_NOCONNECTION instead of E_NOTIMPL.
    m_adviseHolder = true;
    // Connection numbers start at 1 and only grow, so a removed one is never handed out again.
    Connection = m_nextConnection++;
    m_advises[Connection] = {MimeType, std::move(Sink)};
    return S_OK;
}

HRESULT TLTDataObject::DUnadvise(std::uint32_t Connection)
{
    if (!m_adviseHolder)
        return E_NOTIMPL;
    return m_advises.erase(Connection) != 0 ? S_OK : OLE_E_NOCONNECTION;
}

HRESULT TLTDataObject::EnumDAdvise(std::vector<std::uint32_t> &Connections) const
{
    Connections.clear();
    if (!m_adviseHolder)
        return OLE_E_ADVISENOTSUPPORTED;
    for (const auto &[connection, advise] : m_advises)
        Connections.push_back(connection);
    return S_OK;
}

HRESULT TLTDataObject::EnumFormatEtc(TDataDirection Direction, QStringList &Formats) const
{
    if (Direction != TDataDirection::ddGet)
        return OLE_S_USEREG;
    Formats = m_formats;
    // Types stored with setData follow the offered ones, without duplicates.
    for (const QString &stored : QMimeData::formats())
        if (!Formats.contains(stored))
            Formats.append(stored);
    return S_OK;
}

HRESULT TLTDataObject::GetCanonicalFormatEtc(const QString &MimeType, QString &Canonical) const
{
    Canonical = MimeType;
    return DATA_S_SAMEFORMATETC;
}

HRESULT TLTDataObject::GetData(const QString &MimeType, QByteArray &Medium) const
{
    Medium.clear();
    // The reference passes even though it is not among the offered formats.
    if (MimeType != treeReferenceMimeType() && QueryGetData(MimeType) != S_OK)
        return E_FAIL;
    // Stored bytes win over rendering, even for a type the tree renders itself.
    if (QMimeData::formats().contains(MimeType)) {
        Medium = QMimeData::retrieveData(MimeType, QMetaType(QMetaType::QByteArray)).toByteArray();
        return S_OK;
    }
    TBaseLazyTreeWidget *owner = Owner();
    if (!owner)
        return E_FAIL;
    if (MimeType == treeReferenceMimeType()) {
        // While the tree is flushing to the clipboard, no reference is given out.
        if (owner->TreeStates().contains(TLazyTreeState::tsClipboardFlushing))
            return E_FAIL;
        Medium = treeReferenceOf(*owner);
        return S_OK;
    }
    // Rendering fails without raising: the reader may be another program
    // served from Qt's event handling.
    try {
        if (owner->RenderOLEData(MimeType, Medium, FForClipboard) != S_OK) {
            Medium.clear();
            return E_FAIL;
        }
    } catch (...) {
        platform::logCaughtFailure("a tree's clipboard data");
        Medium.clear();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT TLTDataObject::GetDataHere(const QString &, QByteArray &) const { return E_NOTIMPL; }

HRESULT TLTDataObject::QueryGetData(const QString &MimeType) const
{
    // The reference is not among these, so it is missing from EnumFormatEtc as well.
    return m_formats.contains(MimeType) || QMimeData::formats().contains(MimeType) ? S_OK : DV_E_FORMATETC;
}

HRESULT TLTDataObject::SetData(const QString &MimeType, const QByteArray &Medium)
{
    QMimeData::setData(MimeType, Medium);
    // A sink may unadvise while it is told: the list is read first.
    std::vector<TDataAdviseSink> told;
    for (const auto &[connection, advise] : m_advises)
        if (advise.Sink && (advise.MimeType.isEmpty() || advise.MimeType == MimeType))
            told.push_back(advise.Sink);
    for (const TDataAdviseSink &sink : told)
        sink(MimeType);
    return S_OK;
}

} // namespace vtree
