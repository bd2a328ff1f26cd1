#pragma once
// The tree's data object: the nodes that leave a tree through the clipboard
// or a drag. It lists the formats its tree offers and renders each only when
// a reader asks for it; the tree is looked up each time, so a data object
// that outlives its tree (the clipboard keeps it) renders nothing. Data
// stored into it with setData is handed out as stored.
//
// Qt's MIME data is the platform's data object interface here: formats()
// stands for EnumFormatEtc (a list: there is no enumerator to step, skip,
// reset or clone; a MIME type has one canonical form, so there is no
// GetCanonicalFormatEtc), hasFormat for QueryGetData (every format is
// bytes: there are no media, aspects or indexes to tell apart),
// retrieveData for GetData and GetDataHere, and QMimeData::setData for
// SetData. Qt keeps no advise connections, so DAdvise, DUnadvise and
// EnumDAdvise have nothing to stand for.
#include <QMimeData>
#include <QStringList>
#include <cstdint>

namespace vtree {

class TBaseLazyTreeWidget;

class TLTDataObject : public QMimeData {
public:
    TLTDataObject(TBaseLazyTreeWidget &Owner, bool ForClipboard, std::uint64_t CutCopyGeneration);
    ~TLTDataObject() override;

    bool ForClipboard() const { return FForClipboard; }
    // The tree it was made for while that lives, else nil.
    TBaseLazyTreeWidget *Owner() const;
    QStringList formats() const override;
    bool hasFormat(const QString &MimeType) const override;

protected:
    QVariant retrieveData(const QString &MimeType, QMetaType Type) const override;

private:
    std::uint64_t m_ownerSerial;
    bool FForClipboard;
    std::uint64_t m_cutCopyGeneration;
    QStringList m_formats; // MIME types the tree offers
};

} // namespace vtree
