#include "scan/RecordParser.h"

#include "platform/LocalTime.h"
#include "scan/KeptTexts.h"
#include "scan/MBusTables.h"
#include "scan/RecordArena.h"
#include "scan/RecordShapes.h"
#include "scan/StaticTexts.h"
#include "scan/TextWriter.h"
#include "scan/ValueDecoder.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace scan {
namespace {

constexpr int kMaxExtensions = 10; // DIFE and VIFE per record
constexpr int kPlainTextCapacity = 192;
constexpr std::uint8_t kManufacturerData = 0x0F;
constexpr std::uint8_t kMoreRecordsFollow = 0x1F;
constexpr std::uint8_t kIdleFiller = 0x2F;
// Kinds of kept texts of the parser's own (the value decoder's are below 16).
constexpr std::uint8_t kKeptHexList = 16;

constexpr char16_t hexDigit(int nibble)
{
    return static_cast<char16_t>(nibble < 10 ? u'0' + nibble : u'A' + nibble - 10);
}

// "$XX " of every byte, each followed by a null character ("$XX" is its
// start). Records take their DIF text, and a single DIFE's or VIFE's, from
// here: texts over static characters cost nothing to copy or free.
struct HexTexts {
    static constexpr std::size_t kStride = 5;
    std::array<char16_t, 256 * kStride> chars{};
    constexpr HexTexts()
    {
        for (std::size_t b = 0; b < 256; ++b) {
            char16_t *text = &chars[b * kStride];
            text[0] = u'$';
            text[1] = hexDigit(static_cast<int>(b >> 4));
            text[2] = hexDigit(static_cast<int>(b & 0x0F));
            text[3] = u' ';
        }
    }
};
constexpr HexTexts kHexTexts;

// The same as QStrings, made once: copying one is then no call into Qt.
struct DollarHexStrings {
    std::array<QString, 256> blank;
    std::array<QString, 256> bare;
    DollarHexStrings()
    {
        for (std::size_t b = 0; b < 256; ++b) {
            const auto *chars = reinterpret_cast<const QChar *>(&kHexTexts.chars[b * HexTexts::kStride]);
            blank[b] = QString::fromRawData(chars, 4);
            bare[b] = QString::fromRawData(chars, 3);
        }
    }
};

const DollarHexStrings kDollarHexStrings;

QString dollarHex(std::uint8_t byte, bool blank)
{
    return blank ? kDollarHexStrings.blank[byte] : kDollarHexStrings.bare[byte];
}

// Copy-assigning a QString is a call into Qt; copy-constructing and moving
// is not. Records take a dozen texts from the tables this way.
[[gnu::always_inline]] inline void setText(QString &field, const QString &text) { field = QString(text); }

// The two digits of "$XX ", copied as one: a telegram's data bytes make
// thousands of digits a second.
void writeHex(char16_t *at, std::uint8_t byte)
{
    std::memcpy(at, &kHexTexts.chars[byte * HexTexts::kStride + 1], 2 * sizeof(char16_t));
}

// "$XX " for each byte: shared for one byte, written out once for more
// (a meter's records repeat their lists).
void setDollarHexList(QString &field, const std::uint8_t *bytes, int count, TextWriter &texts)
{
    if (count == 1) {
        field = dollarHex(bytes[0], true);
        return;
    }
    KeptTextKey key;
    key.kind = kKeptHexList;
    for (int i = 0; i < count; ++i)
        key.add(bytes[i]);
    if (QString kept = findKeptText(key); !kept.isNull()) {
        field = std::move(kept);
        return;
    }
    char16_t *at = texts.extend(4 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i, at += 4) {
        at[0] = u'$';
        writeHex(at + 1, bytes[i]);
        at[3] = u' ';
    }
    finishKept(texts, key, field);
}

// A text kept for the life of the process: a QString over characters that
// never go away costs nothing to copy or to free, where a counted one costs
// an atomic operation each time. Every record of a telegram carries the date
// and time of its decoding, and they change once a second, so the kept
// characters grow slowly; past the room set aside (some hours of steady
// decoding) the texts stay counted as usual.
QString lastingText(const QString &text)
{
    static constexpr std::size_t kRoom = 1 << 18;
    static char16_t kept[kRoom];
    static std::size_t used = 0;
    static std::mutex mutex;
    const auto length = static_cast<std::size_t>(text.size());
    const std::lock_guard lock(mutex);
    if (used + length + 1 > kRoom)
        return text;
    char16_t *at = kept + used;
    std::copy_n(text.utf16(), length, at);
    at[length] = u'\0';
    used += length + 1;
    return QString::fromRawData(reinterpret_cast<const QChar *>(at), static_cast<qsizetype>(length));
}

// The local date and time texts of a decoding moment in the user's locale
// (the long time format without its time-zone part), and the locale's
// decimal separator. Formatting costs more than decoding a telegram, so
// each thread keeps the texts of its last second.
struct DecodeStamp {
    QString date;
    QString time;
    QString decimalPoint;
};

const DecodeStamp &decodeStamp(const QDateTime &decodedAt)
{
    struct Cache {
        qint64 second = std::numeric_limits<qint64>::min();
        QLocale locale;
        DecodeStamp stamp;
    };
    [[gnu::tls_model("initial-exec")]] thread_local Cache cache;
    const QLocale locale;
    // Keyed on the local date and time as they are: converting to epoch
    // seconds would consult the time-zone files on every call.
    const qint64 second = decodedAt.date().toJulianDay() * 86400 + decodedAt.time().msecsSinceStartOfDay() / 1000;
    if (second != cache.second || locale != cache.locale) {
        const QString date = platform::localeDateText(decodedAt.date(), locale);
        if (date != cache.stamp.date)
            cache.stamp.date = lastingText(date);
        cache.stamp.time = lastingText(platform::localeTimeText(decodedAt.time(), locale));
        cache.stamp.decimalPoint = locale.decimalPoint();
        cache.second = second;
        cache.locale = locale;
    }
    return cache.stamp;
}

// One record's bytes as found in the block: positions and counts, nothing
// copied yet.
struct RawRecord {
    RecordShapeKey shape;      // DIF, DIFE, VIF, VIFE, LVAR: what makes the record's shape
    std::size_t plainText = 0; // plain-text unit, in telegram order
    int plainTextLength = 0;
    std::size_t data = 0;
    int dataCount = 0;
    bool filler = false;                       // a wireless idle filler, kept as such
    const RecordShapes::Shape *kept = nullptr; // its shape as kept, when it was
};

// Reads one record from position p; p ends on the record's last byte.
// Returns an error text when the record does not fit the block.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> block) : m_block(block) {}

    QString read(qint64 &p, RawRecord &r) const
    {
        r.shape.dif = m_block[static_cast<std::size_t>(p)];
        const qint64 start = p;
        // Special functions below 0x80 (0F, 1F, 2F, 3F-7F) carry no VIF worth
        // reading: they end the block or are a one-byte filler.
        const bool specialWithoutVif = (r.shape.dif & 0x0F) == kSpecialFunctionField && r.shape.dif < 0x80;
        if (!specialWithoutVif) {
            for (std::uint8_t b = r.shape.dif; b & 0x80;) {
                if (!next(p, b))
                    return pastEnd(start);
                if (r.shape.difeCount == kMaxExtensions)
                    return QStringLiteral("more than ten DIFE in the record at byte %1").arg(start);
                r.shape.difes[static_cast<std::size_t>(r.shape.difeCount++)] = b;
            }
            if (!next(p, r.shape.vif))
                return pastEnd(start);
            if ((r.shape.vif & 0x7F) == 0x7C) {
                std::uint8_t length = 0;
                if (!next(p, length) || p + length >= size())
                    return pastEnd(start);
                r.plainText = static_cast<std::size_t>(p + 1);
                r.plainTextLength = std::min<int>(length, kPlainTextCapacity);
                p += length;
            }
            // The VIF's extension bit opens the VIFE chain (after the plain
            // text for VIF FC).
            for (std::uint8_t b = r.shape.vif; b & 0x80;) {
                if (!next(p, b))
                    return pastEnd(start);
                if (r.shape.vifeCount == kMaxExtensions)
                    return QStringLiteral("more than ten VIFE in the record at byte %1").arg(start);
                r.shape.vifes[static_cast<std::size_t>(r.shape.vifeCount++)] = b;
            }
        }
        const int dataField = r.shape.dif & 0x0F;
        r.dataCount = kDataFieldBytes[static_cast<std::size_t>(dataField)];
        if (dataField == kVariableLengthField) {
            if (!next(p, r.shape.lvar))
                return pastEnd(start);
            r.dataCount = lvarByteCount(r.shape.lvar);
        }
        if (p + r.dataCount >= size())
            return pastEnd(start);
        r.data = static_cast<std::size_t>(p + 1);
        p += r.dataCount;
        return {};
    }

private:
    qint64 size() const { return static_cast<qint64>(m_block.size()); }

    bool next(qint64 &p, std::uint8_t &byte) const
    {
        if (p + 1 >= size())
            return false;
        byte = m_block[static_cast<std::size_t>(++p)];
        return true;
    }

    static QString pastEnd(qint64 start)
    {
        return QStringLiteral("the record at byte %1 runs past the end of the data").arg(start);
    }

    std::span<const std::uint8_t> m_block;
};

// The records a block yields, read before any is made, so that they are
// made in one go. A record that does not fit the block ends it: the records
// before it stay.
ParseResult readRecords(std::span<const std::uint8_t> block, qint64 lastStart, TMBusType mode,
                        std::vector<RawRecord> &records)
{
    ParseResult result;
    const RecordReader reader(block);
    qint64 p = 0;
    do {
        RawRecord &r = records.emplace_back();
        if (QString error = reader.read(p, r); !error.isEmpty()) {
            result.droppedRecord = std::move(error);
            records.pop_back();
            break;
        }
        const int dataField = r.shape.dif & 0x0F;
        if (dataField == kSpecialFunctionField) {
            if (r.shape.dif == kManufacturerData || r.shape.dif == kMoreRecordsFollow) {
                if (r.shape.dif == kMoreRecordsFollow)
                    result.result = 0;
                records.pop_back();
                break;
            }
            if (r.shape.dif >= 0x3F && r.shape.dif <= 0x7F) {
                records.pop_back();
                break;
            }
            if (mode == TMBusType::mtWireless && r.shape.dif == kIdleFiller)
                r.filler = true;
            else
                records.pop_back();
            ++p;
            continue;
        }
        if (dataField == kSelectionForReadoutField || (r.shape.vif & 0x7F) == 0x7E) {
            records.pop_back();
            break;
        }
        // Nothing tells how long reserved variable-length data is, so the
        // records after it cannot be found.
        if (dataField == kVariableLengthField && lvarEntry(r.shape.lvar).reserved)
            break;
        ++p;
    } while (p <= lastStart);
    return result;
}

// Storage number, tariff and sub-unit from the DIF and its DIFE, the last
// DIFE holding the most significant bits. Up to 41 storage bits: unsigned
// 64-bit arithmetic keeps every one.
void setStorageTariffSubunit(const RawRecord &r, TVariable_MBus &record)
{
    const std::uint64_t difStorageBit = (r.shape.dif >> 6) & 1;
    if (r.shape.difeCount == 0) {
        record.storage_number = static_cast<qint64>(difStorageBit);
        return;
    }
    std::uint64_t storage = 0;
    std::uint32_t tariff = 0;
    std::uint32_t subunit = 0;
    for (int i = r.shape.difeCount - 1; i >= 0; --i) {
        const std::uint8_t d = r.shape.difes[static_cast<std::size_t>(i)];
        storage = storage * 16 + (d & 0x0F);
        tariff = tariff * 4 + ((d >> 4) & 0x03);
        subunit = subunit * 2 + ((d >> 6) & 0x01);
    }
    record.storage_number = static_cast<qint64>(storage * 2 + difStorageBit);
    record.tarif = static_cast<quint16>(tariff);
    record.device = static_cast<quint16>(subunit);
}

void setVifFields(const RawRecord &r, std::span<const std::uint8_t> block, TVariable_MBus &record)
{
    record.VIF = r.shape.vif;
    const int code = r.shape.vif & 0x7F;
    const std::uint8_t firstVife = r.shape.vifes[0];
    if (code == 0x7C) {
        record.casovif = 101;
        record.VIF_ASCII =
            QString::fromLatin1(reinterpret_cast<const char *>(block.data() + r.plainText), r.plainTextLength);
        std::reverse(record.VIF_ASCII.begin(), record.VIF_ASCII.end());
    } else if (code <= 0x7A) {
        record.vifvalue = r.shape.vif;
        record.casovif = 0;
    } else if (r.shape.vif == 0xFB) {
        record.casovif = 2;
        record.vifvalue = firstVife;
    } else if (r.shape.vif == 0xFD) {
        record.casovif = 1;
        record.vifvalue = firstVife;
    } else if (code == 0x7F) {
        record.casovif = 100;
    }
}

void setVifeFields(const RawRecord &r, TVariable_MBus &record, TextWriter &texts)
{
    if (r.shape.vifeCount == 0)
        record.VIFE = QStringLiteral("");
    else
        setDollarHexList(record.VIFE, r.shape.vifes.data(), r.shape.vifeCount, texts);
    record.PrinVIFE = r.shape.vifes[0];
}

// N bytes as a little-endian number.
template <std::size_t N>
std::uint64_t littleEndianOf(const std::uint8_t *bytes)
{
    std::uint64_t v = 0;
    for (std::size_t k = N; k-- > 0;)
        v = v << 8 | bytes[k];
    return v;
}

// The first `count` bytes (at most eight) as a little-endian number, each
// width read at once.
std::uint64_t firstEightBytes(const std::uint8_t *bytes, std::size_t count)
{
    switch (count) {
    case 0:
        return 0;
    case 1:
        return littleEndianOf<1>(bytes);
    case 2:
        return littleEndianOf<2>(bytes);
    case 3:
        return littleEndianOf<3>(bytes);
    case 4:
        return littleEndianOf<4>(bytes);
    case 5:
        return littleEndianOf<5>(bytes);
    case 6:
        return littleEndianOf<6>(bytes);
    case 7:
        return littleEndianOf<7>(bytes);
    default:
        return littleEndianOf<8>(bytes);
    }
}

// `scratch` holds the record's data bytes, `firstEight` the first eight of
// them (fewer: zeros above) as a little-endian number.
void setDataFields(const RawRecord &r, std::uint64_t firstEight, const DecoderScratch &scratch, TVariable_MBus &record)
{
    const std::uint8_t *data = scratch.App_Data_Val.data();
    const auto count = static_cast<std::size_t>(r.dataCount);
    // Bytes past the eighth add up into the second word in turn.
    const auto a = static_cast<std::uint32_t>(firstEight);
    auto b = static_cast<std::uint32_t>(firstEight >> 32);
    bool any = firstEight != 0;
    for (std::size_t k = 8; k < count; ++k) {
        any = any || data[k] != 0;
        b += std::uint32_t(data[k]) << (8 * ((k - 4) % 4));
    }
    record.dato_A = static_cast<qint32>(a);
    record.dato_B = static_cast<qint32>(b);

    // The data bytes in hexadecimal: shared when one or two bytes or all
    // zero, otherwise written straight into a text of their length.
    if (count == 0) {
        record.totdati = QStringLiteral("");
    } else if (count == 1) {
        record.totdati = staticHexByte(data[0]);
    } else if (count == 2) {
        record.totdati = staticHexPair(data[0], data[1]);
    } else if (QString zeros = !any ? staticZeros(2 * count) : QString(); !zeros.isNull()) {
        record.totdati = std::move(zeros);
    } else {
        QString hex(static_cast<qsizetype>(2 * count), Qt::Uninitialized);
        char16_t *at = reinterpret_cast<char16_t *>(hex.data());
        for (std::size_t k = 0; k < count; ++k)
            writeHex(at + 2 * k, data[k]);
        record.totdati = std::move(hex);
    }
}

struct TelegramTexts {
    QString date;
    QString time;
    QStringView decimalPoint;
};

// Every field of a (non-filler) record that follows from its shape; the
// VIFE bytes go to the scratch for the value decoder.
ValueShape describeRecord(const RawRecord &r, std::span<const std::uint8_t> block, TVariable_MBus &record,
                          DecoderScratch &scratch, TextWriter &texts)
{
    const int dataField = r.shape.dif & 0x0F;
    const DataFieldEntry &field = dataFieldEntry(dataField);
    record.Is_BCD = field.bcd;
    setText(record.DataFieldStr, field.dataFieldStr);
    record.DIF = dollarHex(r.shape.dif, false);
    record.Real_Wireless_Var = true;
    record.dimension = static_cast<quint8>(dataField);
    bool reservedLength = false;
    if (dataField == kVariableLengthField) {
        const LvarEntry &lvar = lvarEntry(r.shape.lvar);
        setText(record.DataFieldStr, lvar.dataFieldStr);
        setText(record.descdim, lvar.descdim);
        record.nbyte = lvar.byteCount;
        reservedLength = lvar.reserved;
    } else {
        setText(record.descdim, field.descdim);
        record.nbyte = field.nbyte;
    }

    record.function_fild = (r.shape.dif >> 4) & 0x03;
    if (r.shape.difeCount > 0) {
        setDollarHexList(record.DIFE, r.shape.difes.data(), r.shape.difeCount, texts);
        record.numdife = r.shape.difeCount;
    }
    setStorageTariffSubunit(r, record);
    setVifFields(r, block, record);
    setVifeFields(r, record, texts);
    if (reservedLength) {
        record.errata = true;
        record.sterror = QStringLiteral("Non analizabile");
    }
    setText(record.FunctionFieldStr, functionFieldText(record.function_fild));
    scratch.App_Vife_Val = r.shape.vifes;
    return describeValueAndUnit(r.shape.vif, r.shape.vifes[0], static_cast<std::uint8_t>(dataField), record, scratch,
                                texts);
}

// A plain-text unit is read from the telegram's bytes, so it makes no shape.
bool hasShape(const RawRecord &r) { return (r.shape.vif & 0x7F) != 0x7C; }

std::unique_ptr<TVariable_MBus> makeRecord(const RawRecord &r, std::span<const std::uint8_t> block,
                                           const TelegramTexts &shared, DecoderScratch &scratch, RecordArena &arena,
                                           TextWriter &texts, RecordShapes &shapes)
{
    if (r.filler) {
        const DataFieldEntry &field = dataFieldEntry(r.shape.dif & 0x0F);
        auto record = arena.make();
        record->Is_BCD = field.bcd;
        setText(record->DataFieldStr, field.dataFieldStr);
        setText(record->datagiorno, shared.date);
        setText(record->tempo, shared.time);
        record->DIF = dollarHex(r.shape.dif, false);
        record->Real_Wireless_Var = false;
        return record;
    }

    std::unique_ptr<TVariable_MBus> record;
    ValueShape described;
    const ValueShape *value = &described; // the kept one's is read in place
    if (r.kept) {
        record = arena.make(r.kept->record);
        value = &r.kept->value;
    } else {
        record = arena.make();
        described = describeRecord(r, block, *record, scratch, texts);
        if (hasShape(r) && described.text != ValueShape::Text::PlainText)
            shapes.keep(r.shape, *record, described);
    }
    setText(record->datagiorno, shared.date);
    setText(record->tempo, shared.time);

    // The value decoder reads the bytes from a zeroed scratch; they are
    // zeroed again for the next record. The first eight are read from the
    // telegram and written to the scratch as one word: read back piecemeal
    // right after a copy of their own length, they would stall.
    const std::uint8_t *bytes = block.data() + r.data;
    const std::uint64_t firstEight = firstEightBytes(bytes, static_cast<std::size_t>(r.dataCount));
    std::uint8_t *scratchBytes = scratch.App_Data_Val.data();
    for (std::size_t k = 0; k < 8; ++k)
        scratchBytes[k] = static_cast<std::uint8_t>(firstEight >> (8 * k));
    if (r.dataCount > 8)
        std::copy(bytes + 8, bytes + r.dataCount, scratchBytes + 8);
    setDataFields(r, firstEight, scratch, *record);
    writeValue(*value, static_cast<std::uint8_t>(r.shape.dif & 0x0F), r.shape.lvar, record->nbyte, *record, scratch,
               texts, shared.decimalPoint);
    std::fill_n(scratch.App_Data_Val.data(), r.dataCount, std::uint8_t(0));
    return record;
}

} // namespace

QDateTime currentDecodeTime()
{
    struct Cache {
        qint64 second = std::numeric_limits<qint64>::min();
        QDateTime local;
    };
    [[gnu::tls_model("initial-exec")]] thread_local Cache cache;
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != cache.second) {
        cache.local = QDateTime::fromMSecsSinceEpoch(second * 1000);
        cache.second = second;
    }
    return cache.local;
}

ParseResult Parse_Data_Records(TVariableList &target, qint32 last, std::span<const std::uint8_t> block, TMBusType mode,
                               const QDateTime &decodedAt)
{
    if (block.empty())
        return {};

    [[gnu::tls_model("initial-exec")]] thread_local std::vector<RawRecord> raw;
    raw.clear();
    const qint64 lastStart = std::min<qint64>(last, static_cast<qint64>(block.size()) - 1);
    const ParseResult result = readRecords(block, lastStart, mode, raw);
    if (raw.empty())
        return result;

    const DecodeStamp &stamp = decodeStamp(decodedAt);
    const TelegramTexts shared{stamp.date, stamp.time, stamp.decimalPoint};

    const std::size_t needed = target.size() + raw.size();
    if (needed > target.capacity())
        target.reserve(std::max(needed, target.capacity() * 2));
    // The telegram's records share one allocation; each text is built once.
    DecoderScratch scratch;
    RecordArena arena(raw.size());
    TextWriter texts;
    RecordShapes &shapes = RecordShapes::ofThisThread();
    // All lookups first: they do not wait for each other.
    for (RawRecord &r : raw)
        if (!r.filler && hasShape(r))
            r.kept = shapes.find(r.shape);
    for (const RawRecord &r : raw)
        target.push_back(makeRecord(r, block, shared, scratch, arena, texts, shapes));
    return result;
}

} // namespace scan
