/*
 * Turns one data record's VIF, VIFE chain and data bytes into its category, extension code,
 * description and value text. describeValueAndUnit reads the code tables to fix the description
 * and a ValueShape, which holds the scaling and the kind of text that may replace the number.
 * writeValue then reads the raw number from the data bytes under that shape and writes ValueStr.
 * Both write through one TextWriter, and joined descriptions and date texts are kept under keys,
 * so repeated records reuse one QString.
 */
#include "scan/ValueDecoder.h"

#include "scan/KeptTexts.h"
#include "scan/MBusTables.h"
#include "scan/StaticTexts.h"
#include "scan/TextWriter.h"
#include "scan/ValueText.h"

#include <QLocale>
#include <algorithm>
#include <bit>

namespace scan {
namespace {

constexpr int kVifExtensionFd = 0xFD;
constexpr int kVifExtensionFb = 0xFB;

using DataBytes = std::array<std::uint8_t, 256>;

// The first byte is least significant: {0x34, 0x12} with a count of 2 gives 0x1234.
std::uint32_t littleEndian(const std::uint8_t *bytes, int count)
{
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | bytes[i];
    return v;
}

// The integer the data bytes hold (0 for a float, data field 5).
std::int64_t rawInteger(int dataField, std::uint8_t lvar, const DataBytes &d)
{
    // Data fields 1 to 4, 6 and 7 are signed integers of 1, 2, 3, 4, 6 and 8 bytes. The 3-byte and
    // 6-byte forms are sign-extended by hand: {0xFF, 0xFF, 0xFF} gives 0xFFFFFF, minus 2^24, which
    // is -1.
    switch (dataField) {
    case 1:
        return static_cast<std::int8_t>(d[0]);
    case 2:
        return static_cast<std::int16_t>(littleEndian(d.data(), 2));
    case 3: {
        const std::int64_t v = littleEndian(d.data(), 3);
        return (d[2] & 0x80) ? v - (std::int64_t(1) << 24) : v;
    }
    case 4:
        return static_cast<std::int32_t>(littleEndian(d.data(), 4));
    case 6: {
        const std::int64_t v =
            std::int64_t(littleEndian(d.data(), 4)) | std::int64_t(littleEndian(d.data() + 4, 2)) << 32;
        return (d[5] & 0x80) ? v - (std::int64_t(1) << 48) : v;
    }
    case 7: {
        const std::uint64_t v =
            std::uint64_t(littleEndian(d.data(), 4)) | std::uint64_t(littleEndian(d.data() + 4, 4)) << 32;
        return static_cast<std::int64_t>(v);
    }
    case 9:
    case 10:
    case 11:
    case 12:
        // Data fields 9 to 12 are BCD of 1 to 4 bytes, and data field 14 is BCD of six.
        return BCD_To_Int64(d, dataField - 8);
    case 14:
        return BCD_To_Int64(d, 6);
    case 13:
        // For variable length, an LVAR of 0xC3 reads three BCD bytes and 0xD3 reads the same bytes
        // negated; any other LVAR gives 0.
        if (lvar >= 0xC0 && lvar <= 0xC9)
            return BCD_To_Int64(d, lvar - 0xC0);
        if (lvar >= 0xD0 && lvar <= 0xD9)
            return -BCD_To_Int64(d, lvar - 0xD0);
        return 0;
    default:
        return 0;
    }
}

// The raw number into `n`, field by field: a whole RecordNumber handed back
// and copied would be read at once just after being written piecemeal,
// which stalls the processor.
void setRawNumber(int dataField, std::uint8_t lvar, const DataBytes &d, RecordNumber &n)
{
    // Data field 5 is a four-byte float, whose bits are taken as they stand.
    if (dataField == 5) {
        n.kind = RecordNumber::Kind::Single;
        n.integer = 0;
        n.single = std::bit_cast<float>(littleEndian(d.data(), 4));
    } else {
        n.kind = RecordNumber::Kind::Integer;
        n.integer = rawInteger(dataField, lvar, d);
        n.single = 0;
    }
}

int twoDigitYear(std::uint8_t dayByte, std::uint8_t monthByte)
{
    // The year's three low bits come from bits 7-5 of the day byte and its four high bits from
    // bits 7-4 of the month byte: 0x6F and 0x23 give day 15, month 3 and year 3 | 2 << 3 = 19.
    return ((dayByte >> 5) & 0x07) | ((monthByte >> 4) & 0x0F) << 3;
}

void appendDate(TextWriter &text, std::uint8_t dayByte, std::uint8_t monthByte)
{
    appendTwoDigitText(text, dayByte & 0x1F);
    text.append(u'/');
    appendTwoDigitText(text, monthByte & 0x0F);
    text.append(u'/');
    appendTwoDigitText(text, twoDigitYear(dayByte, monthByte));
}

void appendClock(TextWriter &text, int hour, int minute)
{
    appendTwoDigitText(text, hour);
    text.append(u':');
    appendTwoDigitText(text, minute);
}

// Type G (data field 2) and type F (data field 4); other data fields give
// no text and the number shows.
void appendDateOrDateTime(TextWriter &text, int dataField, const DataBytes &d)
{
    if (dataField == 2) {
        appendDate(text, d[0], d[1]);
    } else if (dataField == 4) {
        // Type F keeps the date in bytes 2 and 3, the hour in byte 1 and the minute in byte 0.
        appendDate(text, d[2], d[3]);
        text.append(u' ');
        appendClock(text, d[1] & 0x1F, d[0] & 0x3F);
    }
}

void appendTimePoint(TextWriter &text, int dataField, const DataBytes &d)
{
    // Data field 3 is a time of day with the seconds in byte 0. Data field 6 adds the weekday from
    // bits 7-5 of byte 2 and the date from bytes 3 and 4.
    switch (dataField) {
    case 3:
        appendClock(text, d[2] & 0x1F, d[1] & 0x3F);
        text.append(u':');
        appendTwoDigitText(text, d[0] & 0x3F);
        break;
    case 6:
        text.append(weekdayText((d[2] >> 5) & 0x07));
        appendDate(text, d[3], d[4]);
        text.append(u' ');
        appendClock(text, d[2] & 0x1F, d[1] & 0x3F);
        text.append(u':');
        appendTwoDigitText(text, d[0] & 0x3F);
        break;
    default:
        appendDateOrDateTime(text, dataField, d);
    }
}

// What replaces the number, when it makes a text.
using ValueText = ValueShape::Text;

// Holds what describeValueAndUnit builds up: the scaled number, the category, the first extension
// code met (-1 for none) and the description parts, which point into the tables and are not
// copied.
struct Working {
    RecordNumber number;
    int category = -1;
    int extensionCode = -1;
    // The description in parts, each a text of the tables (left
    // uninitialised: only the first partCount are read).
    std::array<const QString *, 12> parts;
    int partCount = 0;
    ValueText valueText = ValueText::Number;

    void describe(const QString &text)
    {
        parts[0] = &text;
        partCount = 1;
    }
    void extendDescription(const QString &text)
    {
        // Parts past the twelfth are dropped without notice.
        if (partCount < static_cast<int>(parts.size()))
            parts[static_cast<std::size_t>(partCount++)] = &text;
    }
};

void applyCombinable(const CodeTable &table, int code, Working &w)
{
    const CodeEntry &entry = table.lookup(code);
    w.extendDescription(table.textOf(code));
    // Only the first extension code in the chain counts.
    if (w.extensionCode == -1)
        w.extensionCode = entry.codeFor(code);
    if (entry.scaling.applies)
        w.number.scale(entry.scaling.exponentFor(code));
    if (entry.dateText)
        w.valueText = ValueText::Date;
}

// Combinable VIFE from `start`, never past the tenth.
void walkCombinableVifes(int start, const DecoderScratch &scratch, Working &w)
{
    const auto &vifes = scratch.App_Vife_Val;
    int i = start;
    for (;;) {
        const int code = vifes[static_cast<std::size_t>(i)] & 0x7F;
        // A phase extension takes the next VIFE as its argument, and that argument's bit 7 then
        // decides whether the walk goes on; at position 9 no argument is taken.
        if (code == kPhaseExtensionVife) {
            if (i < 9) {
                ++i;
                w.extendDescription(phaseExtensionText(vifes[static_cast<std::size_t>(i)] & 0x7F));
            }
        } else {
            applyCombinable(combinableVifeTable(), code, w);
        }
        // The walk stops at the first VIFE without bit 7, or at position 9.
        if ((vifes[static_cast<std::size_t>(i)] & 0x80) && i < 9)
            ++i;
        else
            break;
    }
}

// What keys the texts kept for good (see KeptTexts.h).
enum KeptKind : std::uint8_t { kKeptDescription = 1, kKeptTimePoint, kKeptDate };

// A description follows from the VIF, the data field (time points) and the
// VIFE chain.
KeptTextKey descriptionKey(std::uint8_t vif, std::uint8_t dataField, const DecoderScratch &scratch)
{
    KeptTextKey key;
    key.kind = kKeptDescription;
    key.add(vif);
    key.add(dataField);
    // Every VIFE position of the scratch goes into the key, not only the chain that was walked.
    for (const std::uint8_t vife : scratch.App_Vife_Val)
        key.add(vife);
    return key;
}

// A date or time point follows from its kind, the data field and the first
// six data bytes.
KeptTextKey dateKey(ValueText kind, int dataField, const DataBytes &d)
{
    KeptTextKey key;
    key.kind = kind == ValueText::TimePoint ? kKeptTimePoint : kKeptDate;
    key.add(static_cast<std::uint8_t>(dataField));
    for (std::size_t i = 0; i < 6; ++i)
        key.add(d[i]);
    return key;
}

// The parts joined as appending QStrings would: null only when every part is.
// Joined descriptions are kept: a meter's records repeat them.
void setDescription(const Working &w, std::uint8_t vif, std::uint8_t dataField, const DecoderScratch &scratch,
                    TVariable_MBus &record, TextWriter &texts)
{
    const QString *only = nullptr;
    int textCount = 0;
    for (int i = 0; i < w.partCount; ++i) {
        if (!w.parts[static_cast<std::size_t>(i)]->isNull()) {
            only = w.parts[static_cast<std::size_t>(i)];
            ++textCount;
        }
    }
    // With one non-null part, the record shares that table text; with none, it gets a null
    // QString. Neither case builds a key.
    if (textCount <= 1) {
        record.Desc_Type_Data = only ? *only : QString();
        return;
    }
    const KeptTextKey key = descriptionKey(vif, dataField, scratch);
    if (QString kept = findKeptText(key); !kept.isNull()) {
        record.Desc_Type_Data = std::move(kept);
        return;
    }
    // When no text is kept under the key, the parts are joined in the writer and handed to
    // finishKept with the key.
    for (int i = 0; i < w.partCount; ++i)
        texts.append(*w.parts[static_cast<std::size_t>(i)]);
    finishKept(texts, key, record.Desc_Type_Data);
}

} // namespace

qint64 BCD_To_Int64(std::span<const std::uint8_t> bytes, int n)
{
    // n is clamped to the span, so a count past its end reads only the bytes that are there, and 0
    // gives 0.
    n = std::clamp<int>(n, 0, static_cast<int>(bytes.size()));
    if (n == 0)
        return 0;
    // From the most significant byte down, two digits a step. At most 9
    // bytes reach here, far below overflow.
    const std::uint8_t top = bytes[static_cast<std::size_t>(n - 1)];
    // A high nibble of F in the top byte marks a negative number, and its low nibble is the
    // leading digit: {0x23, 0xF1} with n of 2 gives 1, then 123, and returns -123.
    const bool negative = (top >> 4) == 0x0F;
    std::uint64_t sum = negative ? (top & 0x0Fu) : (top >> 4) * 10u + (top & 0x0Fu);
    for (int i = n - 2; i >= 0; --i) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
        sum = sum * 100 + (b >> 4) * 10u + (b & 0x0Fu);
    }
    return negative ? -static_cast<qint64>(sum) : static_cast<qint64>(sum);
}

ValueShape describeValueAndUnit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField,
                                TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts)
{
    Working w;
    const int vifCode = vif & 0x7F;
    const CodeTable &primaryTable = primaryVifTable();
    const CodeEntry &primary = primaryTable.lookup(vifCode);
    w.category = primary.category;
    // The category always comes from the primary table, even when an FD or FB extension replaces
    // the description below.
    switch (primary.kind) {
    case VifKind::Plain:
        w.describe(primaryTable.textOf(vifCode));
        if (primary.scaling.applies)
            w.number.scale(primary.scaling.exponentFor(vifCode));
        break;
    case VifKind::PlainTextUnit:
        w.describe(primaryTable.textOf(vifCode));
        w.valueText = ValueText::PlainText;
        break;
    case VifKind::TimePoint:
        w.describe(timePointDescription(dataField));
        w.valueText = ValueText::TimePoint;
        break;
    }

    // FD and FB read the first VIFE from their own table, whose text replaces the primary one; the
    // combinable walk then starts at position 1.
    if (vif == kVifExtensionFd || vif == kVifExtensionFb) {
        const CodeTable &table = vif == kVifExtensionFd ? vifExtensionFdTable() : vifExtensionFbTable();
        const int code = firstVife & 0x7F;
        const CodeEntry &entry = table.lookup(code);
        w.describe(table.textOf(code));
        w.extensionCode = entry.codeFor(code);
        if (entry.scaling.applies)
            w.number.scale(entry.scaling.exponentFor(code));
        if (firstVife & 0x80)
            walkCombinableVifes(1, scratch, w);
    } else if ((vif & 0x80) && vif != 0xFE && vif != 0xFF) {
        // A primary VIF with bit 7 set starts the combinable chain at position 0; 0xFE and 0xFF
        // are left out.
        walkCombinableVifes(0, scratch, w);
    }

    record.type_data = static_cast<quint16>(w.category);
    record.Type_Data_Vife = w.extensionCode == -1 ? 0 : w.extensionCode;
    setDescription(w, vif, dataField, scratch, record, texts);

    ValueShape shape;
    shape.scaling = w.number;
    shape.text = w.valueText;
    return shape;
}

void writeValue(const ValueShape &shape, std::uint8_t dataField, std::uint8_t lvar, qint32 nbyte,
                TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts, QStringView decimalPoint)
{
    const auto &data = scratch.App_Data_Val;
    const ValueText valueText = shape.text;
    // The number starts from the shape's scaling, and setRawNumber overwrites only its kind,
    // integer and single, so that scaling stays.
    RecordNumber number = shape.scaling;
    setRawNumber(dataField, lvar, data, number);

    switch (valueText) {
    case ValueText::Number:
        break;
    case ValueText::PlainText: {
        // Plain text takes nbyte characters, held to 0 to 256; an empty result falls through to
        // the number.
        const int count = std::clamp<int>(nbyte, 0, static_cast<int>(data.size()));
        texts.appendLatin1(reinterpret_cast<const char *>(data.data()), static_cast<std::size_t>(count));
        break;
    }
    case ValueText::TimePoint:
    case ValueText::Date: {
        // Dates come back telegram after telegram: they are kept.
        const KeptTextKey key = dateKey(valueText, dataField, data);
        // A kept text ends the record at once. When nothing is kept and the date forms give no
        // text for this data field, the code falls through to the number.
        if (QString kept = findKeptText(key); !kept.isNull()) {
            record.ValueStr = std::move(kept);
            return;
        }
        if (valueText == ValueText::TimePoint)
            appendTimePoint(texts, dataField, data);
        else
            appendDateOrDateTime(texts, dataField, data);
        if (!texts.current().isEmpty()) {
            finishKept(texts, key, record.ValueStr);
            return;
        }
        break;
    }
    }
    if (texts.current().isEmpty()) {
        // A whole number of up to four digits is shared, not written out.
        if (const int whole = smallWholeValue(number, kLargestStaticInteger); whole >= 0) {
            record.ValueStr = staticInteger(whole);
            return;
        }
        appendRecordValue(texts, number, decimalPoint);
    }
    // Any text equal to a shared integer, such as plain text "12", is discarded from the writer in
    // favour of the shared QString. Otherwise ValueStr takes the writer's text, which leaves the
    // writer empty for the next text.
    if (QString shared = staticSmallInteger(texts.current()); !shared.isNull()) {
        record.ValueStr = std::move(shared);
        texts.discard();
    } else {
        texts.finish(record.ValueStr);
    }
}

void decodeValueAndUnit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField, std::uint8_t lvar,
                        qint32 nbyte, TVariable_MBus &record, const DecoderScratch &scratch, TextWriter &texts,
                        QStringView decimalPoint)
{
    const ValueShape shape = describeValueAndUnit(vif, firstVife, dataField, record, scratch, texts);
    writeValue(shape, dataField, lvar, nbyte, record, scratch, texts, decimalPoint);
}

void Decode_Value_And_Unit(std::uint8_t vif, std::uint8_t firstVife, std::uint8_t dataField, std::uint8_t lvar,
                           qint32 nbyte, TVariable_MBus &record, const DecoderScratch &scratch)
{
    // Each call gets a fresh writer and the current locale's decimal point, whose QString outlives
    // the view passed on; decodeValueAndUnit lets a caller keep both across a telegram.
    TextWriter texts;
    const QString decimalPoint = QLocale().decimalPoint();
    decodeValueAndUnit(vif, firstVife, dataField, lvar, nbyte, record, scratch, texts, decimalPoint);
}

} // namespace scan
