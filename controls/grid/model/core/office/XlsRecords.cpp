/*
 * Reads a .xls file's compound container and the records of its workbook stream. CompoundFile
 * checks the header, gathers the allocation table from the header's and the chained table-naming
 * sectors, then reads the directory and the first root entry's mini stream; open must succeed
 * before stream is asked. xlsWorkbookStream asks for "Workbook", then "Book", and readXlsRecords
 * walks that stream with recordAt, which refuses any record whose header or data passes the
 * stream's end. A first pass takes the sheet list and active sheet; a second jumps to one sheet's
 * own offset for its boolean and error cells.
 */
#include "controls/grid/model/core/office/XlsRecords.h"

#include <cstdint>

namespace controls {

namespace {

// Values above kLastRegularSector are markers, not sector numbers, so every chain loop stops on
// them and the table gathering skips them.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;

// Little-endian: bytes 0x34 then 0x12 give 0x1234. The caller must keep at + 1 inside the array;
// the header's 512-byte minimum and recordAt's checks do.
std::uint16_t u16(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(u16(b, at)) | std::uint32_t(u16(b, at + 2)) << 16;
}

// The compound file's sectors and its allocation table.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray &file) : file_(file) {}

    bool open()
    {
        // 512 bytes is the header; the file must begin with the compound file's eight-byte
        // signature.
        if (file_.size() < 512 || !file_.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            return false;
        // The header's sector and mini-sector shifts: only 512- or 4096-byte sectors and 64-byte
        // mini sectors are accepted, which miniStream's fixed 64 relies on.
        const int shift = u16(file_, 0x1E);
        const int miniShift = u16(file_, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        sectorSize_ = qsizetype(1) << shift;
        // A partial last sector still counts: with 512-byte sectors and 1300 bytes after the
        // header, 2 full sectors plus 276 bytes give 3.
        sectors_ = (file_.size() - 512) / sectorSize_ + ((file_.size() - 512) % sectorSize_ ? 1 : 0);
        // The table's own sectors: 109 named in the header, the rest in a
        // chain of sectors each naming as many as it holds but one.
        std::vector<std::uint32_t> tableSectors;
        for (int i = 0; i < 109; ++i)
            tableSectors.push_back(u32(file_, 0x4C + 4 * i));
        std::uint32_t next = u32(file_, 0x44);
        // Bounding the steps by the file's sector count ends a chain that loops back on itself.
        for (qsizetype steps = 0; next <= kLastRegularSector && steps < sectors_; ++steps) {
            const qsizetype at = offsetOf(next);
            if (at < 0 || at + sectorSize_ > file_.size())
                return false;
            // The last four bytes of each such sector name the next one, so a 512-byte sector adds
            // 127 table sectors, not 128.
            for (qsizetype i = 0; i + 4 < sectorSize_; i += 4)
                tableSectors.push_back(u32(file_, at + i));
            next = u32(file_, at + sectorSize_ - 4);
        }
        for (const std::uint32_t sector : tableSectors) {
            if (sector > kLastRegularSector)
                continue;
            const qsizetype at = offsetOf(sector);
            // Gathering stops at the first table sector outside the file, or once the table has at
            // least as many entries as the file has sectors.
            if (at < 0 || at + sectorSize_ > file_.size() || qsizetype(table_.size()) >= sectors_)
                break;
            for (qsizetype i = 0; i < sectorSize_; i += 4)
                table_.push_back(u32(file_, at + i));
        }
        // Streams smaller than this cutoff are read from the mini stream, larger ones from their
        // own sector chain.
        miniCutoff_ = u32(file_, 0x38);
        miniTableStart_ = u32(file_, 0x3C);
        return readDirectory(u32(file_, 0x30));
    }

    // The named stream whole; none when the directory names none, and
    // none with the damage said when its sectors do not give all of it.
    std::optional<QByteArray> stream(const QString &name, QString &damage) const
    {
        // Only entries of type 2 are taken; names match without regard to case, and the first
        // match wins.
        for (const Entry &entry : entries_) {
            if (entry.type != 2 || entry.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QByteArray bytes =
                entry.size < miniCutoff_ ? miniStream(entry.start, entry.size) : chain(entry.start, entry.size);
            // A chain that ends early gives fewer bytes, e.g. "its Workbook stream ends after 1024
            // of its 4096 bytes".
            if (qint64(bytes.size()) < entry.size) {
                damage = QStringLiteral("its %1 stream ends after %2 of its %3 bytes")
                             .arg(name)
                             .arg(bytes.size())
                             .arg(entry.size);
                return std::nullopt;
            }
            return bytes;
        }
        return std::nullopt;
    }

private:
    struct Entry {
        QString name;
        int type = 0;
        std::uint32_t start = 0;
        qint64 size = 0;
    };

    qsizetype offsetOf(std::uint32_t sector) const
    {
        // Sectors at or past the file's sector count give -1, which every caller checks.
        return qsizetype(sector) < sectors_ ? 512 + qsizetype(sector) * sectorSize_ : -1;
    }

    // The sectors of a chain joined, at most `limit` bytes; the chain ends
    // early where it leaves the file or comes back to a sector it took: a
    // sector belongs to one place of one stream.
    QByteArray chain(std::uint32_t sector, qint64 limit) const
    {
        QByteArray out;
        // Each sector is marked as it is taken, so a chain that comes back to one stops there
        // instead of looping.
        std::vector<bool> taken(table_.size(), false);
        while (sector <= kLastRegularSector && out.size() < limit) {
            const qsizetype at = offsetOf(sector);
            if (at < 0 || sector >= table_.size() || taken[sector])
                break;
            taken[sector] = true;
            // The last piece is cut to the limit: a limit of 1000 with 512-byte sectors takes 512,
            // then 488.
            out += file_.mid(at, std::min<qint64>(sectorSize_, limit - out.size()));
            sector = table_[sector];
        }
        return out;
    }

    bool readDirectory(std::uint32_t first)
    {
        // The directory chain is bounded only by the file's size; each 128-byte entry is read, a
        // short tail is ignored.
        const QByteArray directory = chain(first, file_.size());
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            Entry entry;
            // The name's byte count includes a two-byte terminator, so 18 bytes give 8 characters
            // (i = 0..14); the cap of 64 keeps reading inside the entry's name field.
            const int nameBytes = std::min<int>(u16(directory, at + 0x40), 64);
            for (int i = 0; i + 1 < nameBytes - 1; i += 2)
                entry.name += QChar(u16(directory, at + i));
            entry.type = std::uint8_t(directory[at + 0x42]);
            entry.start = u32(directory, at + 0x74);
            entry.size = qint64(u32(directory, at + 0x78));
            // Only with 4096-byte sectors do the next four bytes give the size's upper half.
            if (sectorSize_ == 4096)
                entry.size |= qint64(u32(directory, at + 0x7C)) << 32;
            // The first type-5 entry is taken as the root; its chain is the mini stream's data.
            // Without one, open fails.
            if (entry.type == 5 && !rootSeen_) {
                rootSeen_ = true;
                miniData_ = chain(entry.start, std::min<qint64>(entry.size, file_.size()));
            }
            entries_.push_back(entry);
        }
        return rootSeen_;
    }

    // A small stream's pieces of the mini stream joined, at most `size`
    // bytes; it ends early as a chain of sectors does.
    QByteArray miniStream(std::uint32_t sector, qint64 size) const
    {
        // The mini table is read again from its chain on every call; each four bytes name the next
        // mini sector.
        const QByteArray miniTable = chain(miniTableStart_, file_.size());
        const qsizetype miniSectors = miniTable.size() / 4;
        std::vector<bool> taken(size_t(miniSectors), false);
        QByteArray out;
        while (sector <= kLastRegularSector && out.size() < size) {
            // Mini sectors are 64 bytes each, laid end to end in miniData_.
            const qsizetype at = qsizetype(sector) * 64;
            if (qsizetype(sector) >= miniSectors || at + 64 > miniData_.size() || taken[sector])
                break;
            taken[sector] = true;
            out += miniData_.mid(at, std::min<qint64>(64, size - out.size()));
            sector = u32(miniTable, qsizetype(sector) * 4);
        }
        return out;
    }

    const QByteArray &file_;
    qsizetype sectorSize_ = 512;
    qsizetype sectors_ = 0;
    std::vector<std::uint32_t> table_;
    qint64 miniCutoff_ = 4096;
    std::uint32_t miniTableStart_ = kEndOfChain;
    bool rootSeen_ = false;
    QByteArray miniData_;
    std::vector<Entry> entries_;
};

// A record of the stream: its type and where its data lies.
struct Record {
    int type = 0;
    qsizetype data = 0;
    int size = 0;
};

std::optional<Record> recordAt(const QByteArray &stream, qsizetype at)
{
    if (at < 0 || at + 4 > stream.size())
        return std::nullopt;
    // Each record is a 16-bit type and a 16-bit data size, then the data, so a record holds at
    // most 65535 bytes.
    const Record record{u16(stream, at), at + 4, u16(stream, at + 2)};
    if (record.data + record.size > stream.size())
        return std::nullopt;
    return record;
}

constexpr int kBof = 0x0809;
constexpr int kEof = 0x000A;
constexpr int kWindow1 = 0x003D;
constexpr int kBoundSheet = 0x0085;
constexpr int kBoolErr = 0x0205;

// A sheet name of the sheet list: a byte count and a byte string in the
// older versions; a character count, a flag byte and either Latin-1 bytes
// or UTF-16 in the eighth.
QString sheetName(const QByteArray &stream, const Record &record, bool biff8)
{
    const qsizetype end = record.data + record.size;
    // The name's count is the seventh data byte, after the sheet's four-byte offset and the two
    // bytes readXlsRecords reads itself.
    qsizetype at = record.data + 6;
    if (at >= end)
        return {};
    const int count = std::uint8_t(stream[at++]);
    if (!biff8)
        return QString::fromLatin1(stream.mid(at, std::min<qsizetype>(count, end - at)));
    if (at >= end)
        return {};
    const bool wide = std::uint8_t(stream[at++]) & 1;
    QString name;
    // The count is of characters, not bytes: wide names take two bytes each; reading stops early
    // at the record's end.
    for (int i = 0; i < count && at + (wide ? 2 : 1) <= end; ++i, at += wide ? 2 : 1)
        name += wide ? QChar(u16(stream, at)) : QChar(std::uint8_t(stream[at]));
    return name;
}

} // namespace

std::optional<QByteArray> xlsWorkbookStream(const QByteArray &file, QString &damage)
{
    // Cleared first, so an empty damage afterwards means nothing was found damaged.
    damage.clear();
    CompoundFile compound(file);
    if (!compound.open())
        return std::nullopt;
    if (std::optional<QByteArray> stream = compound.stream(QStringLiteral("Workbook"), damage))
        return stream;
    // "Book" is tried only when "Workbook" is absent, not when it is there but damaged.
    if (!damage.isEmpty())
        return std::nullopt;
    return compound.stream(QStringLiteral("Book"), damage);
}

TXlsRecords readXlsRecords(const QByteArray &stream, int flagsOf)
{
    TXlsRecords out;
    const std::optional<Record> bof = recordAt(stream, 0);
    if (!bof || bof->type != kBof || bof->size < 2)
        return out;
    // The BOF's first field selects the name layout: 0x0600 reads names as sheetName's BIFF8 form.
    const bool biff8 = u16(stream, bof->data) == 0x0600;
    std::vector<qint64> sheetStarts;
    bool windowSeen = false;
    qsizetype at = 0;
    // The walk ends at the first EOF or at the first record that does not fit in the stream.
    while (const std::optional<Record> record = recordAt(stream, at)) {
        at = record->data + record->size;
        if (record->type == kEof)
            break;
        // Only the first Window1 counts; its data byte 10 gives the active sheet's index.
        if (record->type == kWindow1 && record->size >= 12 && !windowSeen) {
            windowSeen = true;
            out.activeSheet = u16(stream, record->data + 10);
        } else if (record->type == kBoundSheet && record->size >= 6) {
            sheetStarts.push_back(u32(stream, record->data));
            // The sixth data byte is zero for a worksheet; any other value marks the sheet as not
            // one.
            out.sheets.push_back({sheetName(stream, *record, biff8), std::uint8_t(stream[record->data + 5]) == 0});
        }
    }
    // An active index past the sheet list, e.g. 5 with 3 sheets, falls back to the first sheet.
    if (out.activeSheet >= int(out.sheets.size()))
        out.activeSheet = 0;
    if (flagsOf < 0 || flagsOf >= int(sheetStarts.size()))
        return out;
    // The BoundSheet offset is into this stream; it must land on a BOF or no flags are read.
    at = qsizetype(sheetStarts[size_t(flagsOf)]);
    const std::optional<Record> sheetBof = recordAt(stream, at);
    if (!sheetBof || sheetBof->type != kBof)
        return out;
    at = sheetBof->data + sheetBof->size;
    // Nested substreams (a chart inside the sheet) end with their own EOF.
    int depth = 0;
    while (const std::optional<Record> record = recordAt(stream, at)) {
        at = record->data + record->size;
        // With a chart inside the sheet: its BOF raises depth to 1, its EOF brings it back to 0
        // without ending, and the next EOF at depth 0 ends the sheet.
        if (record->type == kBof)
            ++depth;
        else if (record->type == kEof && depth-- == 0)
            break;
        else if (record->type == kBoolErr && record->size >= 8 && depth == 0)
            out.flags[{u16(stream, record->data), u16(stream, record->data + 2)}] = {
                stream[record->data + 7] != 0, std::uint8_t(stream[record->data + 6])};
    }
    return out;
}

QString xlsErrorText(int code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    // Every code not listed, known or not, reads as "#N/A".
    default:
        return QStringLiteral("#N/A");
    }
}

} // namespace controls
