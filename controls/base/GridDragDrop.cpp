/*
 * Reads dropped Qt MIME data in the grid's formats and builds the data a drag started here offers.
 * TEnumFormats parses the URI list once and reads the data object through a reference, so it must
 * not outlive that object. TESGDropTarget builds one at DragEnter and again at Drop, and keeps
 * only the verdict and the format set in between. The column and cell frames are little-endian
 * 32-bit numbers, written by frameGridColumn and frameGridCells and read by leadingInt32 and
 * unframeGridCells.
 */
#include "controls/base/GridDragDrop.h"

#include <QUrl>
#include <QtEndian>

namespace controls {

namespace {

// A cell block's header: the 32-bit length, then 4 reserved bytes written as zero.
constexpr qsizetype kCellsHeader = 8;

// One switch for every grid and for both sides of a drag.
bool g_rtfAllowed = false;

// The little-endian 32-bit number at the start; nullopt when the bytes are
// too few to hold one.
std::optional<std::int32_t> leadingInt32(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    return qFromLittleEndian<std::int32_t>(bytes.constData());
}

// The payload of a cell block, or nullopt when its length lies.
std::optional<QByteArray> unframeGridCells(const QByteArray &bytes)
{
    const auto length = leadingInt32(bytes);
    // Rejects a missing or negative length and one longer than the bytes after the header; e.g. 12
    // bytes declaring 4 give bytes 8 to 11, and declaring 5 give nullopt. Bytes past the declared
    // length are ignored.
    if (!length || *length < 0 || bytes.size() < kCellsHeader || *length > bytes.size() - kCellsHeader)
        return std::nullopt;
    return bytes.mid(kCellsHeader, *length);
}

QByteArray withTerminator(QByteArray bytes)
{
    // RTF() on the receiving side stops at the first zero.
    bytes.append('\0');
    return bytes;
}

} // namespace

void AllowRTFDragDrop(bool allow) { g_rtfAllowed = allow; }

bool rtfDragDropAllowed() { return g_rtfAllowed; }

TUriList readUriList(const QByteArray &bytes)
{
    TUriList list;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        // Lines that fail strict parsing, and relative references, are skipped without failing the
        // rest of the list.
        if (!url.isValid() || url.isRelative())
            continue;
        if (url.isLocalFile())
            list.files.append(url.toLocalFile());
        else
            list.webAddresses.append(QString::fromUtf8(line));
    }
    return list;
}

TEnumFormats::TEnumFormats(const QMimeData &data) : m_data(data)
{
    if (data.hasFormat(mime::UriList)) {
        TUriList list = readUriList(data.data(mime::UriList));
        m_files = std::move(list.files);
        // Only the first web address is kept.
        if (!list.webAddresses.isEmpty())
            m_webAddress = list.webAddresses.front();
    }
}

TDropFormats TEnumFormats::Formats() const
{
    TDropFormats formats;
    const std::pair<bool, TDropFormat> offered[] = {
        {HasText(), TDropFormat::dfText}, {HasFile(), TDropFormat::dfFile}, {HasRTF(), TDropFormat::dfRTF},
        {HasCol(), TDropFormat::dfCol},   {HasURL(), TDropFormat::dfURL},   {HasGridCells(), TDropFormat::dfGridCells},
    };
    for (const auto &[has, format] : offered)
        if (has)
            formats.insert(format);
    return formats;
}

QString TEnumFormats::Text() const { return HasText() ? QString::fromUtf8(m_data.data(mime::Text)) : QString(); }

// The text wins over the list when both are offered.
QString TEnumFormats::URL() const { return HasText() ? Text() : m_webAddress; }

QString TEnumFormats::RTF() const
{
    if (!HasRTF())
        return {};
    const QByteArray bytes = m_data.data(mime::RichText);
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.first(end));
}

int TEnumFormats::Col() const
{
    if (!HasCol())
        return -1;
    return leadingInt32(m_data.data(mime::GridColumn)).value_or(-1);
}

std::optional<QByteArray> TEnumFormats::Stream() const
{
    if (!HasGridCells())
        return std::nullopt;
    return unframeGridCells(m_data.data(mime::GridCells));
}

bool TEnumFormats::Trustworthy() const
{
    // Only the column and the cell block carry numbers that can lie; the other formats are taken
    // as they come.
    if (HasCol() && !leadingInt32(m_data.data(mime::GridColumn)))
        return false;
    return !HasGridCells() || Stream().has_value();
}

int chooseDropEffect(bool ctrlHeld, int allowedEffects)
{
    if (ctrlHeld)
        return DROPEFFECT_COPY;
    // Ctrl forces a copy even when the source does not allow one; otherwise allowed 3 (copy and
    // move) gives move, and allowed 1 gives copy.
    return (allowedEffects & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

bool TESGDropTarget::accepts(const TEnumFormats &f) const
{
    if (!f.Trustworthy())
        return false;
    // Grid cells are taken whatever the accept flags say; rich text needs both the global switch
    // and AcceptText.
    return (f.HasText() && AcceptText) || (f.HasFile() && AcceptFiles)
           || (f.HasRTF() && rtfDragDropAllowed() && AcceptText) || (f.HasCol() && AcceptCols)
           || (f.HasURL() && AcceptURLs) || f.HasGridCells();
}

void TESGDropTarget::DragEnter(const QMimeData &data, bool ctrlHeld, QPoint pt, int &effect)
{
    const TEnumFormats formats(data);
    m_ok = accepts(formats);
    m_dropFormats = formats.Formats();
    // m_ok is set before DragMouseEnter runs, so that hook can already read Ok().
    effect = m_ok ? chooseDropEffect(ctrlHeld, effect) : DROPEFFECT_NONE;
    DragMouseEnter();
}

void TESGDropTarget::DragOver(bool ctrlHeld, QPoint pt, int &effect)
{
    effect = m_ok ? chooseDropEffect(ctrlHeld, effect) : DROPEFFECT_NONE;
    bool allow = effect != DROPEFFECT_NONE;
    DragMouseMove(pt, allow, m_dropFormats);
    // The hook can only refuse: when the effect is already none, setting allow leaves it none.
    if (!allow)
        effect = DROPEFFECT_NONE;
}

void TESGDropTarget::DragLeave() { DragMouseLeave(); }

void TESGDropTarget::Drop(const QMimeData &data, bool ctrlHeld, QPoint pt, int &effect)
{
    const TEnumFormats formats(data);
    // The data object may differ from the one that entered: it is judged
    // again, so that a payload that lies reaches no hook.
    if (!m_ok || !formats.Trustworthy()) {
        effect = DROPEFFECT_NONE;
        return;
    }
    effect = chooseDropEffect(ctrlHeld, effect);
    // Cleared before the hooks run, so RefuseDrop and KeepSource count only for this drop.
    m_refused = false;
    m_partial = false;
    // A column excludes everything else; otherwise at most one of cells, rich text or text is
    // delivered, in that precedence, and then files and a URL as well.
    if (formats.HasCol()) {
        DropCol(pt, formats.Col());
    } else {
        if (const auto stream = formats.Stream())
            DropStream(pt, *stream);
        else if (formats.HasRTF() && rtfDragDropAllowed()) {
            DropRTF(pt, formats.RTF());
            // The rich text takes the place of a text that says more (a
            // grid's rows beside one cell's rich text): what only the text
            // carried stays with a moving source.
            if (formats.HasText() && formats.Text() != formats.RTF())
                KeepSource();
        } else if (formats.HasText())
            DropText(pt, formats.Text());
        if (formats.HasFile())
            DropFiles(pt, formats.Files());
        if (formats.HasURL())
            DropURL(pt, formats.URL());
    }
    // A refusal beats a partial take; a partial take only turns a move into a copy.
    if (m_refused)
        effect = DROPEFFECT_NONE;
    else if (m_partial && effect == DROPEFFECT_MOVE)
        effect = DROPEFFECT_COPY;
}

std::uint32_t TESGDropSource::QueryContinueDrag(bool escapePressed, bool leftButtonDown)
{
    std::uint32_t result = S_OK;
    if (escapePressed) {
        DragEnded();
        result = DRAGDROP_S_CANCEL;
    } else if (!leftButtonDown) {
        DragEnded();
        result = DRAGDROP_S_DROP;
    }
    // Runs on every poll, after DragEnded on the last one.
    QueryDrag();
    return result;
}

std::uint32_t TESGDropSource::GiveFeedback(int effect)
{
    // Kept so NoAccept can answer after the loop; the cursors are always the default ones.
    m_noAccept = effect == DROPEFFECT_NONE;
    CurrentEffect(effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

TSourceDataObject::TSourceDataObject(const QString &text, const QString &rtf, int column,
                                     std::optional<QByteArray> cells)
    : textdata(text), rtfdata(rtf), scolidx(column < 0 ? -1 : column), memstr(std::move(cells))
{
}

QStringList TSourceDataObject::formats() const
{
    // Text and a column exclude each other; a cell block may come beside either.
    QStringList list;
    if (hasText()) {
        list << mime::Text;
        if (rtfDragDropAllowed())
            list << mime::RichText;
    }
    if (scolidx >= 0)
        list << mime::GridColumn;
    if (memstr)
        list << mime::GridCells;
    return list;
}

bool TSourceDataObject::QueryGetData(const QString &format) const { return formats().contains(format); }

std::optional<QByteArray> TSourceDataObject::GetData(const QString &format) const
{
    if (!QueryGetData(format))
        return std::nullopt;
    if (format == mime::Text)
        return textdata.toUtf8();
    if (format == mime::RichText)
        return withTerminator(rtfdata.toLatin1());
    if (format == mime::GridColumn)
        return frameGridColumn(scolidx);
    // Reached only for the cell format, which formats() lists only when memstr holds a value.
    return frameGridCells(*memstr);
}

QByteArray frameGridCells(const QByteArray &stream)
{
    QByteArray bytes(kCellsHeader, '\0');
    // E.g. a 3-byte stream gives 03 00 00 00, four zero bytes, then its 3 bytes.
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(stream.size()), bytes.data());
    return bytes + stream;
}

QByteArray frameGridColumn(int column)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<std::int32_t>(column, bytes.data());
    return bytes;
}

} // namespace controls
