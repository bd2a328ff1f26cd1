// The header stream: the columns with their display order, then the header's
// own settings. Nothing read is trusted: every length is bounded by the bytes
// left, ordinals by their ranges, and the positions must be a permutation; the
// whole stream is read before the header changes.
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/ScopeGuard.h"
#include "platform/StreamWrite.h"

#include <QtEndian>
#include <limits>
#include <optional>

namespace vtree {

namespace {

// The version the writer stores; readHeader rejects any version above it.
constexpr std::int32_t headerStreamVersion = 6;
// Length and hint length, then the eleven integers every version has.
constexpr qsizetype minimumColumnRecord = 4 * 2 + 4 * 11;

// All integers are written as 32-bit little-endian.
void put32(QByteArray &out, std::int32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The length counts UTF-16 units, and each unit follows as two little-endian bytes; Reader::text
// reads this back.
void putText(QByteArray &out, const QString &text)
{
    put32(out, static_cast<std::int32_t>(text.size()));
    for (QChar c : text) {
        char bytes[2];
        qToLittleEndian(c.unicode(), bytes);
        out.append(bytes, 2);
    }
}

// Reads bytes it does not own, so the QByteArray must outlive the reader; every read that runs
// short or out of range raises a tree error instead of returning.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
    qsizetype left() const { return m_bytes.size() - m_pos; }
    qsizetype pos() const { return m_pos; }
    // Used only to re-read the first integer of a stream that has no version marker.
    void back4() { m_pos -= 4; }
    std::int32_t int32()
    {
        if (left() < 4)
            RaiseTreeError(errStreamTooShort);
        const auto value = qFromLittleEndian<std::int32_t>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }
    // A value that must lie in 0 .. Last.
    int ordinal(int last)
    {
        const std::int32_t value = int32();
        if (value < 0 || value > last)
            RaiseTreeError(errStreamFormat);
        return value;
    }
    QString text()
    {
        const std::int32_t length = int32();
        // A length is refused when the bytes left cannot hold that many 16-bit units, so a corrupt
        // length never allocates beyond the data.
        if (length < 0 || length > left() / 2)
            RaiseTreeError(errStreamFormat);
        QString text(length, Qt::Uninitialized);
        for (std::int32_t i = 0; i < length; ++i)
            text[i] = QChar(qFromLittleEndian<std::uint16_t>(m_bytes.constData() + m_pos + 2 * i));
        m_pos += 2 * static_cast<qsizetype>(length);
        return text;
    }
    // Here the length counts bytes, matching the font name that SaveToStream writes as UTF-8.
    QString utf8()
    {
        const std::int32_t length = int32();
        if (length < 0 || length > left())
            RaiseTreeError(errStreamFormat);
        const QString text = QString::fromUtf8(m_bytes.constData() + m_pos, length);
        m_pos += length;
        return text;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

struct ColumnRecord {
    QString text, hint;
    int width = 0, minWidth = 0, maxWidth = 0;
    TLazyTreeColumnStyle style{};
    int imageIndex = -1;
    TLTHeaderColumnLayout layout{};
    int margin = 0, spacing = 0;
    TBiDiMode bidiMode{};
    TLTColumnOptions options;
    std::int32_t tag = 0;
    std::optional<TAlignment> alignment;
    std::optional<std::int32_t> color;
    std::optional<TAlignment> captionAlignment;
};

// Options of older streams: version 2 knew eight, versions before it seven,
// without the parent colour at bit 4.
TLTColumnOptions convertOptions(std::uint32_t bits, int version)
{
    if (version >= 3)
        return TLTColumnOptions::fromBits(static_cast<std::uint16_t>(bits));
    if (version == 2)
        return TLTColumnOptions::fromBits(static_cast<std::uint16_t>(bits & 0xFF));
    return TLTColumnOptions::fromBits(static_cast<std::uint16_t>((bits & 0x0F) | ((bits & 0x70) << 1)));
}

// Reads fields in the order TLazyTreeColumns::SaveToStream writes them; tag and alignment need
// version 1, colour version 2, and the caption alignment version 6 with its option set; an
// unmarked stream (-1) has only the base fields.
ColumnRecord readColumn(Reader &in, int version)
{
    ColumnRecord record;
    record.text = in.text();
    record.hint = in.text();
    record.width = in.int32();
    record.minWidth = in.int32();
    record.maxWidth = in.int32();
    record.style = static_cast<TLazyTreeColumnStyle>(in.ordinal(1));
    record.imageIndex = in.int32();
    record.layout = static_cast<TLTHeaderColumnLayout>(in.ordinal(3));
    record.margin = in.int32();
    record.spacing = in.int32();
    record.bidiMode = static_cast<TBiDiMode>(in.ordinal(3));
    record.options = convertOptions(static_cast<std::uint32_t>(in.int32()), version);
    if (version > 0) {
        record.tag = in.int32();
        record.alignment = static_cast<TAlignment>(in.ordinal(2));
    }
    if (version > 1)
        record.color = in.int32();
    if (version > 5 && record.options.contains(TLTColumnOption::coUseCaptionAlignment))
        record.captionAlignment = static_cast<TAlignment>(in.ordinal(2));
    return record;
}

struct HeaderRecord {
    std::vector<ColumnRecord> columns;
    std::vector<TColIndex> positions;
    std::optional<int> defaultWidth;
    TColumnIndex autoSizeIndex = 0;
    TColor background = 0;
    int height = 0;
    TLTHeaderOptions options;
    TLTHeaderStyle style{};
    THeaderFont font;
    std::optional<TColumnIndex> mainColumn, sortColumn;
    std::optional<TSortDirection> sortDirection;
    std::optional<bool> parentFont;
    int maxHeight = 0, minHeight = 0, defaultHeight = 0;
    TLTFixedAreaConstraints constraints;
};

HeaderRecord readHeader(Reader &in)
{
    HeaderRecord record;
    // The writer starts with -1 and then the version; a non-negative first integer means a stream
    // without the marker, so that integer is re-read as the column count and the version is taken
    // as -1.
    int version = in.int32();
    if (version < 0) {
        version = in.int32();
        if (version < 0 || version > headerStreamVersion)
            RaiseTreeError(errStreamVersion);
    } else {
        in.back4();
        version = -1;
    }
    const std::int32_t count = in.int32();
    // Each column needs at least 52 bytes, so 520 bytes left allow at most 10 columns; a larger
    // count is refused before any memory is reserved.
    if (count < 0 || count > in.left() / minimumColumnRecord)
        RaiseTreeError(errStreamFormat);
    record.columns.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        record.columns.push_back(readColumn(in, version));
    if (count > 0) {
        // count positions, each in range and none repeated, make the positions a permutation of
        // the columns.
        std::vector<bool> seen(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            const int index = in.ordinal(count - 1);
            if (seen[static_cast<std::size_t>(index)])
                RaiseTreeError(errStreamFormat);
            seen[static_cast<std::size_t>(index)] = true;
            record.positions.push_back(TColIndex(index));
        }
    }
    // From version 5 the default width follows; a writer that could not store columns writes count
    // 0 and then this width.
    if (version > 4)
        record.defaultWidth = in.int32();
    record.autoSizeIndex = in.int32();
    record.background = in.int32();
    record.height = in.int32();
    // Only the low 18 option bits are kept, and the font style keeps its low 4 bits.
    record.options = TLTHeaderOptions::fromBits(static_cast<std::uint32_t>(in.int32()) & 0x3FFFF);
    record.style = static_cast<TLTHeaderStyle>(in.ordinal(2));
    record.font.Color = in.int32();
    record.font.Height = in.int32();
    record.font.Name = in.utf8();
    record.font.Pitch = in.ordinal(2);
    record.font.Style = in.int32() & 0x0F;
    if (version > 0) {
        record.mainColumn = in.int32();
        record.sortColumn = in.int32();
        record.sortDirection = static_cast<TSortDirection>(in.ordinal(1));
    }
    if (version > 4) {
        // From version 5 the parent-font flag, the height limits and the four percentages, each
        // between 0 and 100, follow.
        record.parentFont = in.ordinal(1) != 0;
        record.maxHeight = in.int32();
        record.minHeight = in.int32();
        record.defaultHeight = in.int32();
        record.constraints.MaxHeightPercent = in.ordinal(100);
        record.constraints.MaxWidthPercent = in.ordinal(100);
        record.constraints.MinHeightPercent = in.ordinal(100);
        record.constraints.MinWidthPercent = in.ordinal(100);
    }
    return record;
}

void applyColumn(TLazyTreeColumn &column, const ColumnRecord &record)
{
    column.SetText(record.text);
    column.SetHint(record.hint);
    // Limits open first, so a saved width below the default minimum comes back as it was.
    column.SetMinWidth(0);
    column.SetMaxWidth(std::numeric_limits<int>::max());
    column.SetWidth(record.width);
    column.SetMinWidth(record.minWidth);
    column.SetMaxWidth(record.maxWidth);
    column.SetStyle(record.style);
    column.SetImageIndex(record.imageIndex);
    column.SetLayout(record.layout);
    column.SetMargin(record.margin);
    column.SetSpacing(record.spacing);
    column.SetBiDiMode(record.bidiMode);
    column.SetOptions(record.options);
    column.SetTag(record.tag);
    if (record.alignment)
        column.SetAlignment(*record.alignment);
    if (record.color)
        column.SetColor(*record.color);
    if (record.captionAlignment)
        column.SetCaptionAlignment(*record.captionAlignment);
}

} // namespace

void TLazyTreeColumns::SaveToStream(QByteArray &Out) const
{
    // Record layout: the count, every column, the display-order positions, then the default width;
    // alignment and colour are always written, so the output reads back as version 6.
    put32(Out, Count());
    for (const auto &column : FItems) {
        putText(Out, column->FText);
        putText(Out, column->FHint);
        put32(Out, column->FWidth);
        put32(Out, column->FMinWidth);
        put32(Out, column->FMaxWidth);
        put32(Out, static_cast<std::int32_t>(column->FStyle));
        put32(Out, column->FImageIndex);
        put32(Out, static_cast<std::int32_t>(column->FLayout));
        put32(Out, column->FMargin);
        put32(Out, column->FSpacing);
        put32(Out, static_cast<std::int32_t>(column->FBiDiMode));
        put32(Out, column->FOptions.bits());
        put32(Out, static_cast<std::int32_t>(column->FTag));
        put32(Out, static_cast<std::int32_t>(column->FAlignment));
        put32(Out, column->FColor);
        if (column->FOptions.contains(TLTColumnOption::coUseCaptionAlignment))
            put32(Out, static_cast<std::int32_t>(column->FCaptionAlignment));
    }
    for (const TColIndex index : FPositionToIndex)
        put32(Out, index.v);
    put32(Out, FDefaultWidth);
}

void TLTHeader::SaveToStream(QIODevice &Stream) const
{
    QByteArray out;
    // -1 marks a versioned stream, and the version follows it.
    put32(out, -1);
    put32(out, headerStreamVersion);
    if (CanStoreColumns()) {
        columns().SaveToStream(out);
    } else {
        put32(out, 0);
        put32(out, columns().DefaultWidth());
    }
    put32(out, FAutoSizeIndex);
    put32(out, FBackground);
    put32(out, FHeight);
    put32(out, static_cast<std::int32_t>(FOptions.bits()));
    put32(out, static_cast<std::int32_t>(FStyle));
    put32(out, FFont.Color);
    put32(out, FFont.Height);
    const QByteArray name = FFont.Name.toUtf8();
    put32(out, static_cast<std::int32_t>(name.size()));
    out.append(name);
    put32(out, FFont.Pitch);
    put32(out, FFont.Style);
    put32(out, FMainColumn);
    put32(out, FSortColumn);
    put32(out, static_cast<std::int32_t>(FSortDirection));
    put32(out, FParentFont ? 1 : 0);
    put32(out, FMaxHeight);
    put32(out, FMinHeight);
    put32(out, FDefaultHeight);
    put32(out, m_constraints.MaxHeightPercent);
    put32(out, m_constraints.MaxWidthPercent);
    put32(out, m_constraints.MinHeightPercent);
    put32(out, m_constraints.MinWidthPercent);
    // The whole header is built in memory and written in one step.
    platform::writeToStream(Stream, out);
    platform::finishStreamWrite(Stream);
}

void TLTHeader::LoadFromStream(QIODevice &Stream)
{
    const qint64 start = Stream.pos();
    // All remaining bytes are read and parsed before the header changes; a parse error only
    // notifies a column resize and is then rethrown, leaving the header as it was.
    const QByteArray bytes = Stream.readAll();
    Reader in(bytes);
    HeaderRecord record;
    try {
        record = readHeader(in);
    } catch (...) {
        notifyColumnResize(NoColumn);
        throw;
    }
    // A seekable stream is placed just after the header's bytes so any following data can be read;
    // a sequential stream has already been consumed to its end.
    if (!Stream.isSequential())
        Stream.seek(start + in.pos());

    // hsLoading is set while the record is applied, and the options stay empty until the previous
    // ones are restored just before SetOptions takes the loaded ones.
    FStates += THeaderState::hsLoading;
    const TLTHeaderOptions keep = FOptions;
    FOptions = {};
    platform::Finally done([this] {
        FStates -= THeaderState::hsLoading;
        notifyColumnResize(NoColumn);
    });
    if (CanStoreColumns()) {
        columns().Clear();
        if (!record.columns.empty()) {
            columns().BeginUpdate();
            platform::Finally endUpdate([this] { columns().EndUpdate(); });
            for (const ColumnRecord &column : record.columns)
                applyColumn(columns().Add(), column);
            columns().FPositionToIndex = record.positions;
            // The stream's order holds, also while the tree loads.
            columns().FNeedPositionsFix = false;
        }
        // The lefts are laid out anew from the positions read, the geometry dropped.
        columns().RecomputeColumnLefts(true);
        if (record.defaultWidth)
            columns().SetDefaultWidth(*record.defaultWidth);
    }
    FAutoSizeIndex = record.autoSizeIndex;
    FBackground = record.background;
    SetHeight(record.height);
    FOptions = keep;
    SetOptions(record.options);
    // The window may have laid the header out while its options were empty.
    RefreshTreeFrame();
    FStyle = record.style;
    applyFont(record.font);
    // The main column, sort column and sort direction are read together, so one present value
    // means all three are present.
    if (record.mainColumn) {
        FMainColumn = *record.mainColumn;
        FSortColumn = *record.sortColumn;
        FSortDirection = *record.sortDirection;
    }
    // Kept or read, they name columns of the header as loaded.
    FMainColumn = std::min(std::max(FMainColumn, NoColumn), columns().Count() - 1);
    FSortColumn = std::min(std::max(FSortColumn, NoColumn), columns().Count() - 1);
    // The parent-font flag is present only in version 5 and later, and it gates the other fields
    // of that version.
    if (record.parentFont) {
        FParentFont = *record.parentFont;
        FMaxHeight = record.maxHeight;
        FMinHeight = record.minHeight;
        FDefaultHeight = record.defaultHeight;
        m_constraints = record.constraints;
    }
}

} // namespace vtree
