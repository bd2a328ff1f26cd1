#pragma once
// The tree's data object: the nodes that leave a tree through the clipboard
// or a drag. It lists the formats its tree offers and renders each only when
// a reader asks for it; the tree is looked up each time, so a data object
// that outlives its tree (the clipboard keeps it) renders nothing. Data
// stored into it with setData is handed out as stored.
//
// Qt's MIME data is the platform's data object interface here, and the
// data object's own operations are virtuals a descendant may change: Qt's
// formats() asks EnumFormatEtc, hasFormat asks QueryGetData, and data()
// asks GetData. A MIME type is one canonical format, so GetCanonicalFormatEtc
// answers the same one; it names no medium, aspect or index, so
// QueryGetData answers only that a type is offered or not (DV_E_FORMATETC),
// and EnumFormatEtc hands out a copy of the list of types where the
// platform's hands out an enumerator (IEnumFORMATETC: Next, Skip, Reset,
// Clone) over such a copy. GetDataHere, which fills a reader's own medium, has
// no reader here and answers that it is not implemented. The advise sinks
// are the data object's own list: SetData tells those of its format.
#include "controls/vtree/TreeEvents.h"

#include <QMimeData>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vtree {

class TBaseLazyTreeWidget;

// The data object's answers beside S_OK and E_FAIL.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT OLE_S_USEREG = static_cast<HRESULT>(0x00040000u);
inline constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
inline constexpr HRESULT OLE_E_NOCONNECTION = static_cast<HRESULT>(0x80040004u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DATA_S_SAMEFORMATETC = static_cast<HRESULT>(0x00040130u);

// Which way the formats asked for go: read from the object or stored in it.
enum class TDataDirection : std::uint8_t { ddGet, ddSet };
// Told the format whose data was stored.
using TDataAdviseSink = std::function<void(const QString &MimeType)>;

class TLTDataObject : public QMimeData {
public:
    TLTDataObject(TBaseLazyTreeWidget &Owner, bool ForClipboard, std::uint64_t CutCopyGeneration);
    ~TLTDataObject() override;

    bool ForClipboard() const { return FForClipboard; }
    // The tree it was made for while that lives, else nil.
    TBaseLazyTreeWidget *Owner() const;
    QStringList formats() const override;
    bool hasFormat(const QString &MimeType) const override;

    // An advise sink for a format (empty: every format); Connection names
    // it for DUnadvise. DUnadvise without any sink: E_NOTIMPL; EnumDAdvise
    // without any: OLE_E_ADVISENOTSUPPORTED.
    virtual HRESULT DAdvise(const QString &MimeType, TDataAdviseSink Sink, std::uint32_t &Connection);
    virtual HRESULT DUnadvise(std::uint32_t Connection);
    virtual HRESULT EnumDAdvise(std::vector<std::uint32_t> &Connections) const;
    // The formats a reader may take (ddGet); OLE_S_USEREG for ddSet.
    virtual HRESULT EnumFormatEtc(TDataDirection Direction, QStringList &Formats) const;
    virtual HRESULT GetCanonicalFormatEtc(const QString &MimeType, QString &Canonical) const;
    // The bytes of a format: stored ones as stored, the reference, or what
    // the tree renders. E_FAIL when there are none.
    virtual HRESULT GetData(const QString &MimeType, QByteArray &Medium) const;
    virtual HRESULT GetDataHere(const QString &MimeType, QByteArray &Medium) const;
    // S_OK for a format the object offers, DV_E_FORMATETC otherwise.
    virtual HRESULT QueryGetData(const QString &MimeType) const;
    // Stores the bytes, handed out as stored from then on, and tells the
    // format's advise sinks.
    virtual HRESULT SetData(const QString &MimeType, const QByteArray &Medium);

protected:
    QVariant retrieveData(const QString &MimeType, QMetaType Type) const override;

private:
    struct TAdvise {
        QString MimeType;
        TDataAdviseSink Sink;
    };
    std::map<std::uint32_t, TAdvise> m_advises;
    std::uint32_t m_nextConnection = 1;
    bool m_adviseHolder = false;
    std::uint64_t m_ownerSerial;
    bool FForClipboard;
    std::uint64_t m_cutCopyGeneration;
    QStringList m_formats; // MIME types the tree offers
};

} // namespace vtree
