/*
 * Writes and reads the tagged binary form of records. The writer first works out the size of each
 * value, asks room for exactly that many bytes, and fills them through the put helpers, so one
 * value grows the output at most once. The reader moves a single position over a borrowed view.
 * byte, take and length32 check each step against the bytes left and throw through fail, and
 * readValue recurses into lists and collections under a depth cap. The free typed readers and
 * TPropertyNames turn the values read into checked fields of a record class.
 */
#include "controls/grid/model/core/ComponentStream.h"

#include "controls/base/OemText.h"
#include "platform/ColorNames.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace controls {

namespace {

// These four bytes open every record; they are written and compared without the terminating zero.
constexpr char kSignature[] = "TPF0";
// These are the exponent biases of the 80-bit and 64-bit floating forms; converting between them
// adds one bias and takes off the other.
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F: texts without
// those bytes (nearly all) take the fast way.
QString ansiText(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (std::uint8_t(b) >= 0x80 && std::uint8_t(b) <= 0x9F)
            return AnsiToString(bytes.toByteArray());
    return QString::fromLatin1(bytes);
}

} // namespace

void doubleToExtended(double value, std::uint8_t out[10])
{
    // The 80-bit form stores its leading one explicitly in bit 63, so the double's 52 fraction
    // bits are shifted up by 11 to sit beneath it. Example: 1.0 has exponent 1023, which becomes
    // 16383, and mantissa 1 << 63.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t mantissa = 0;
    int extExponent = 0;
    // Infinity and NaN keep the all-ones exponent, and a NaN's fraction bits come along, so it
    // stays a NaN.
    if (exponent == 0x7FF) {
        extExponent = 0x7FFF;
        mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    } else if (exponent != 0) {
        extExponent = exponent - kDoubleBias + kExtendedBias;
        mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    } else if (fraction != 0) {
        // A subnormal double is a normal extended: shift its leading one up.
        extExponent = 1 - kDoubleBias + kExtendedBias;
        mantissa = fraction << 11;
        while (!(mantissa >> 63)) {
            mantissa <<= 1;
            --extExponent;
        }
    }
    // Zero, signed or not, falls through with exponent and mantissa 0; for -0.0 only the sign bit
    // is set.
    qToLittleEndian<std::uint64_t>(mantissa, out);
    qToLittleEndian<std::uint16_t>(std::uint16_t((negative ? 0x8000 : 0) | extExponent), out + 8);
}

double extendedToDouble(const std::uint8_t in[10])
{
    const std::uint64_t mantissa = qFromLittleEndian<std::uint64_t>(in);
    const std::uint16_t head = qFromLittleEndian<std::uint16_t>(in + 8);
    const bool negative = head & 0x8000;
    const int exponent = head & 0x7FFF;
    double magnitude = 0;
    if (exponent == 0x7FFF) {
        // An all-ones exponent is infinity when the 63 bits below the explicit leading one are all
        // zero, and NaN otherwise.
        magnitude = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    } else if (mantissa != 0) {
        // The value is the mantissa times 2 to the power of exponent - bias - 63, since the binary
        // point sits after bit 63, and exponent 0 is scaled as exponent 1 is. Converting the
        // mantissa to double rounds it to 53 bits before ldexp applies the scale. Example:
        // mantissa 1 << 63 with exponent 16383 gives shift -63 and so 1.0.
        const int shift = exponent == 0 ? 1 - kExtendedBias - 63 : exponent - kExtendedBias - 63;
        magnitude = std::ldexp(double(mantissa), shift);
    }
    return negative ? -magnitude : magnitude;
}

TValueType stringValueType(const QString &text)
{
    const qsizetype units = text.size();
    bool ascii = true;
    qsizetype utf8 = 0;
    // utf8 counts the bytes the UTF-8 form would take, for comparison against the 2 bytes per unit
    // of the UTF-16 form.
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            ++utf8;
        } else {
            ascii = false;
            // A surrogate pair is two units and four bytes: two per unit.
            utf8 += u < 0x800 ? 2 : (ch.isSurrogate() ? 2 : 3);
        }
    }
    // Examples: é alone needs 2 UTF-8 bytes against 2 UTF-16 bytes and takes vaWString; aé needs 3
    // against 4 and takes vaUTF8String; an empty text needs 0 against 0 and takes vaWString.
    if (utf8 >= 2 * units)
        return vaWString;
    if (!ascii)
        return vaUTF8String;
    // ASCII text under 256 bytes fits the one-byte length of vaString.
    return utf8 >= 256 ? vaLString : vaString;
}

// --- writer ------------------------------------------------------------------------------------------------
// Each value is put together in place: the array grows once per value (by
// doubling), not once per byte of it.

namespace {

// A name or ident: its length byte, then at most 255 bytes of it.
qsizetype shortSize(QByteArrayView bytes) { return 1 + std::min<qsizetype>(bytes.size(), 255); }

char *putShort(char *p, QByteArrayView bytes)
{
    // Longer texts are cut to 255 bytes so the length fits its single byte; shortSize cuts the
    // same way, so the room reserved matches.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 255);
    *p++ = char(n);
    std::memcpy(p, bytes.data(), std::size_t(n));
    return p + n;
}

// The smallest integer tag that holds the value: 2, 3 or 5 bytes.
qsizetype integerSize(std::int64_t value)
{
    return value >= -128 && value <= 127 ? 2 : (value >= -32768 && value <= 32767 ? 3 : 5);
}

char *putInteger(char *p, std::int64_t value)
{
    // Values beyond the 16-bit range take the 32-bit tag and four bytes.
    if (value >= -128 && value <= 127) {
        *p++ = char(vaInt8);
        *p++ = char(std::int8_t(value));
    } else if (value >= -32768 && value <= 32767) {
        *p++ = char(vaInt16);
        qToLittleEndian<std::int16_t>(std::int16_t(value), p);
        p += 2;
    } else {
        *p++ = char(vaInt32);
        qToLittleEndian<std::int32_t>(std::int32_t(value), p);
        p += 4;
    }
    return p;
}

} // namespace

char *TComponentWriter::room(qsizetype n)
{
    const qsizetype at = m_out.size();
    // Growing to at least twice the capacity keeps appends amortised. The pointer returned stays
    // valid only until the next call that grows m_out, so each caller fills its bytes before
    // asking again.
    if (m_out.capacity() - at < n)
        m_out.reserve(std::max(2 * m_out.capacity(), at + n));
    m_out.resize(at + n);
    return m_out.data() + at;
}

void TComponentWriter::writeShort(QByteArrayView bytes) { putShort(room(shortSize(bytes)), bytes); }

void TComponentWriter::writeName(QByteArrayView name) { writeShort(name); }

void TComponentWriter::writeInt32(std::int32_t value) { qToLittleEndian<std::int32_t>(value, room(4)); }

void TComponentWriter::beginRecord(QByteArrayView className)
{
    // This is the signature, the class name as a short string, and one zero byte for the empty
    // component name that the reader's beginRecord skips.
    char *p = room(4 + shortSize(className) + 1);
    std::memcpy(p, kSignature, 4);
    p = putShort(p + 4, className);
    *p = char(0);
}

void TComponentWriter::endRecord()
{
    char *p = room(2);
    // The first zero ends the property list and the second the list of children; nextProperty
    // expects both.
    p[0] = char(vaNull);
    p[1] = char(vaNull);
}

void TComponentWriter::writeIntegerValue(std::int64_t value) { putInteger(room(integerSize(value)), value); }

void TComponentWriter::writeStringValue(const QString &text)
{
    const TValueType type = stringValueType(text);
    const qsizetype n = text.size();
    switch (type) {
    case vaWString: {
        // vaWString counts UTF-16 units, not bytes, after its tag: a header of 5 bytes, then 2
        // bytes per unit.
        char *p = room(5 + 2 * n);
        *p = char(type);
        qToLittleEndian<std::int32_t>(std::int32_t(n), p + 1);
        qToLittleEndian<char16_t>(text.utf16(), n, p + 5);
        break;
    }
    case vaUTF8String: {
        // vaUTF8String counts the bytes of the encoded text.
        const QByteArray bytes = text.toUtf8();
        char *p = room(5 + bytes.size());
        *p = char(type);
        qToLittleEndian<std::int32_t>(std::int32_t(bytes.size()), p + 1);
        std::memcpy(p + 5, bytes.constData(), std::size_t(bytes.size()));
        break;
    }
    default: {
        // ASCII only: each unit is its byte.
        const qsizetype head = type == vaLString ? 5 : 2;
        // stringValueType picks vaString only below 256 units, so n fits its single length byte.
        char *p = room(head + n);
        *p = char(type);
        if (type == vaLString)
            qToLittleEndian<std::int32_t>(std::int32_t(n), p + 1);
        else
            p[1] = char(n);
        p += head;
        const QChar *in = text.constData();
        for (qsizetype i = 0; i < n; ++i)
            p[i] = char(in[i].unicode());
        break;
    }
    }
}

void TComponentWriter::writeInteger(QByteArrayView name, std::int64_t value)
{
    // The name and the value share one room call, sized from both.
    putInteger(putShort(room(shortSize(name) + integerSize(value)), name), value);
}

void TComponentWriter::writeBoolean(QByteArrayView name, bool value)
{
    *putShort(room(shortSize(name) + 1), name) = char(value ? vaTrue : vaFalse);
}

void TComponentWriter::writeIdent(QByteArrayView name, QByteArrayView ident)
{
    char *p = putShort(room(shortSize(name) + 1 + shortSize(ident)), name);
    *p++ = char(vaIdent);
    putShort(p, ident);
}

void TComponentWriter::writeSet(QByteArrayView name, const std::vector<QByteArrayView> &members)
{
    writeName(name);
    m_out.append(char(vaSet));
    for (const QByteArrayView member : members)
        writeShort(member);
    // An empty member name ends the set; the reader stops at the first empty one.
    m_out.append(char(0));
}

void TComponentWriter::writeString(QByteArrayView name, const QString &text)
{
    writeName(name);
    writeStringValue(text);
}

void TComponentWriter::writeExtended(QByteArrayView name, double value)
{
    writeName(name);
    // The tag and the 10 extended bytes are built on the stack and appended together.
    char bytes[11] = {char(vaExtended)};
    doubleToExtended(value, reinterpret_cast<std::uint8_t *>(bytes + 1));
    m_out.append(bytes, 11);
}

void TComponentWriter::writeBinary(QByteArrayView name, const QByteArray &bytes)
{
    writeName(name);
    m_out.append(char(vaBinary));
    // The length is written as a signed 32-bit count, followed by the raw bytes.
    writeInt32(std::int32_t(bytes.size()));
    m_out.append(bytes);
}

void TComponentWriter::writeStringList(QByteArrayView name, const QStringList &lines)
{
    writeName(name);
    m_out.append(char(vaList));
    for (const QString &line : lines)
        writeStringValue(line);
    m_out.append(char(vaNull));
}

void TComponentWriter::beginCollection(QByteArrayView name)
{
    writeName(name);
    m_out.append(char(vaCollection));
}

void TComponentWriter::writeBareValue(const TStreamValue &value)
{
    // Integers and strings are tagged again from their content, not from value.type. So a vaInt32
    // holding 5 comes out as vaInt8, and a string may change form; the reader still gives back the
    // same numbers and texts.
    switch (value.type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
        writeIntegerValue(value.integer);
        break;
    case vaExtended: {
        char bytes[11] = {char(vaExtended)};
        doubleToExtended(value.real, reinterpret_cast<std::uint8_t *>(bytes + 1));
        m_out.append(bytes, 11);
        break;
    }
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        writeStringValue(value.text);
        break;
    case vaIdent:
        m_out.append(char(vaIdent));
        writeShort(value.ident);
        break;
    case vaBinary:
        m_out.append(char(vaBinary));
        writeInt32(std::int32_t(value.binary.size()));
        m_out.append(value.binary);
        break;
    case vaSet:
        m_out.append(char(vaSet));
        // Set members are written as UTF-8, the form the reader decodes them from.
        for (const QString &member : value.names)
            writeShort(member.toUtf8());
        m_out.append(char(0));
        break;
    case vaList:
        m_out.append(char(vaList));
        for (const QString &line : value.names)
            writeStringValue(line);
        m_out.append(char(vaNull));
        break;
    case vaCollection:
        m_out.append(char(vaCollection));
        // An order integer that a read item carried is not kept, so items come out as bare lists.
        for (const TPropertyList &item : value.items) {
            beginItem();
            for (const TStreamProperty &p : item)
                writeValue(p.name, p.value);
            endItem();
        }
        endCollection();
        break;
    // Tags that carry no payload are written as the tag byte alone.
    default: // vaFalse, vaTrue, vaNil, vaNull
        m_out.append(char(value.type));
        break;
    }
}

void TComponentWriter::writeValue(QByteArrayView name, const TStreamValue &value)
{
    writeName(name);
    writeBareValue(value);
}

// --- reader ------------------------------------------------------------------------------------------------

void TComponentReader::fail(const char *what) const { throw EReadError(QString::fromLatin1(what)); }

// Called for every byte of a stream: kept in line, the fault out of it.
inline std::uint8_t TComponentReader::byte()
{
    // Reading past the end throws through fail, which does not return.
    if (m_pos >= m_bytes.size()) [[unlikely]]
        fail("Stream read error");
    return std::uint8_t(m_bytes[m_pos++]);
}

inline QByteArrayView TComponentReader::take(qsizetype n)
{
    // n is checked against the bytes left before slicing. The result is a view into the stream's
    // bytes, not a copy.
    if (n < 0 || n > remaining()) [[unlikely]]
        fail("Stream read error");
    const QByteArrayView part = m_bytes.sliced(m_pos, n);
    m_pos += n;
    return part;
}

std::int32_t TComponentReader::int32() { return qFromLittleEndian<std::int32_t>(take(4).data()); }

qsizetype TComponentReader::length32()
{
    const std::int32_t n = int32();
    // A negative or oversized length is refused before any caller slices or allocates for it.
    if (n < 0 || n > remaining())
        fail("Stream read error");
    return n;
}

// One length byte, then that many bytes, from 0 to 255.
QByteArrayView TComponentReader::shortBytes() { return take(byte()); }

QByteArrayView TComponentReader::beginRecord()
{
    if (remaining() < 4 || m_bytes.sliced(m_pos, 4) != QByteArrayView(kSignature, 4))
        fail("Invalid stream format");
    m_pos += 4;
    const QByteArrayView className = shortBytes();
    // The name is read and dropped so that the position lands on the first property.
    shortBytes(); // the component's name; records are unnamed
    return className;
}

bool TComponentReader::nextProperty(QByteArrayView &name, TStreamValue &value)
{
    // A zero length byte cannot start a name, so it marks the end of the properties. With no bytes
    // left, the shortBytes below throws instead.
    if (remaining() > 0 && std::uint8_t(m_bytes[m_pos]) == 0) {
        ++m_pos;
        // The list of children: records carry none.
        if (byte() != 0)
            fail("Invalid stream format");
        return false;
    }
    name = shortBytes();
    readValue(TValueType(byte()), value, 0);
    return true;
}

QByteArrayView TComponentReader::readRecord(TPropertyList &properties)
{
    const QByteArrayView className = beginRecord();
    properties.clear();
    QByteArrayView name;
    TStreamValue value;
    // Names are copied out as QByteArray, but an ident value still points into the stream's bytes,
    // so those bytes must outlive the list.
    while (nextProperty(name, value))
        properties.push_back({name.toByteArray(), std::move(value)});
    return className;
}

void TComponentReader::readPropertyList(TPropertyList &properties, int depth)
{
    int count = 0;
    while (true) {
        // A zero byte ends the list; any other value is the length of the next name.
        const std::uint8_t head = byte();
        if (head == 0)
            return;
        if (++count > MaxListEntries)
            fail("Stream read error");
        TStreamProperty p;
        p.name = take(head).toByteArray();
        // The depth is passed on unchanged: readValue checks it, and only a nested list or
        // collection raises it.
        readValue(TValueType(byte()), p.value, depth);
        properties.push_back(std::move(p));
    }
}

void TComponentReader::readValue(TValueType type, TStreamValue &value, int depth)
{
    // Each list or collection level adds one, so depths 0 through MaxNesting are read and anything
    // deeper throws before recursing further.
    if (depth > MaxNesting)
        fail("Stream read error");
    // Only the members belonging to the tag are set; the others keep whatever they held before.
    value.type = type;
    switch (type) {
    case vaInt8:
        value.integer = std::int8_t(byte());
        return;
    case vaInt16:
        value.integer = qFromLittleEndian<std::int16_t>(take(2).data());
        return;
    case vaInt32:
        value.integer = int32();
        return;
    case vaExtended:
        value.real = extendedToDouble(reinterpret_cast<const std::uint8_t *>(take(10).data()));
        return;
    case vaString:
        value.text = ansiText(shortBytes());
        return;
    case vaLString:
        value.text = ansiText(take(length32()));
        return;
    case vaIdent:
        // Its text is made only where it is asked for (identValue).
        value.ident = shortBytes();
        return;
    case vaFalse:
    case vaTrue:
    case vaNil:
    case vaNull:
        return;
    case vaBinary:
        value.binary = take(length32()).toByteArray();
        return;
    case vaSet: {
        value.names.clear();
        while (true) {
            const QByteArrayView member = shortBytes();
            if (member.isEmpty())
                return;
            if (value.names.size() >= MaxListEntries)
                fail("Stream read error");
            value.names.append(QString::fromUtf8(member));
        }
    }
    case vaWString: {
        const std::int32_t units = int32();
        // Units are checked against half the bytes left before 2 * units is formed, so the
        // doubling cannot overflow and the text is sized only to what the stream holds.
        if (units < 0 || units > remaining() / 2)
            fail("Stream read error");
        const QByteArrayView bytes = take(2 * qsizetype(units));
        value.text.resize(units);
        qFromLittleEndian<char16_t>(bytes.data(), units, value.text.data());
        return;
    }
    case vaUTF8String:
        value.text = QString::fromUtf8(take(length32()));
        return;
    case vaList: {
        // Lists of plain values: the string lists of our records.
        value.names.clear();
        while (true) {
            const auto itemType = TValueType(byte());
            if (itemType == vaNull)
                return;
            if (value.names.size() >= MaxListEntries)
                fail("Stream read error");
            TStreamValue item;
            readValue(itemType, item, depth + 1);
            // Only string items are accepted, since names holds texts.
            if (!item.isString())
                fail("Invalid property value");
            value.names.append(item.text);
        }
    }
    case vaCollection: {
        value.items.clear();
        while (true) {
            const std::uint8_t head = byte();
            if (head == vaNull)
                return;
            // An item may carry its order as an integer before its list.
            TValueType itemType = TValueType(head);
            // The order integer is read to get past its bytes and then dropped.
            if (itemType == vaInt8 || itemType == vaInt16 || itemType == vaInt32) {
                TStreamValue order;
                readValue(itemType, order, depth + 1);
                itemType = TValueType(byte());
            }
            // Anything but a list after the optional order, or an item beyond MaxCollectionItems,
            // fails.
            if (itemType != vaList || int(value.items.size()) >= MaxCollectionItems)
                fail("Stream read error");
            value.items.emplace_back();
            readPropertyList(value.items.back(), depth + 1);
        }
    }
    default:
        // Any tag not listed above, such as the unused numbers between 14 and 20, fails.
        fail("Invalid property value");
    }
}

// --- typed reading -----------------------------------------------------------------------------------------

[[noreturn]] static void badValue(QByteArrayView name)
{
    throw EReadError(QStringLiteral("Invalid property value for %1").arg(QString::fromUtf8(name)));
}

std::int64_t integerValue(QByteArrayView name, const TStreamValue &value, std::int64_t min, std::int64_t max)
{
    // Both bounds are inclusive: with min 0 and max 255, a value of 256 or a string throws an
    // error naming the property.
    if (!value.isInteger() || value.integer < min || value.integer > max)
        badValue(name);
    return value.integer;
}

bool booleanValue(QByteArrayView name, const TStreamValue &value)
{
    if (!value.isBoolean())
        badValue(name);
    return value.type == vaTrue;
}

QString stringValue(QByteArrayView name, const TStreamValue &value)
{
    if (!value.isString())
        badValue(name);
    return value.text;
}

QString stringValue(QByteArrayView name, TStreamValue &&value)
{
    if (!value.isString())
        badValue(name);
    // The text is moved out, leaving the caller's value without it.
    return std::move(value.text);
}

QString identValue(QByteArrayView name, const TStreamValue &value)
{
    if (value.type != vaIdent)
        badValue(name);
    // The ident's bytes are decoded as UTF-8 only here, so the view must still point into live
    // stream bytes.
    return QString::fromUtf8(value.ident);
}

int TPropertyNames::find(QByteArrayView name)
{
    const std::size_t n = m_names.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The search wraps around from m_next. Example: with names A, B, C and m_next 2 after
        // finding B, a lookup for A tries C, wraps to A at index 0, and sets m_next to 1. A miss
        // leaves m_next as it was.
        const std::size_t i = m_next + k < n ? m_next + k : m_next + k - n;
        const QByteArrayView candidate = m_names[i];
        if (candidate.size() == name.size()
            && std::memcmp(candidate.data(), name.data(), std::size_t(name.size())) == 0) {
            m_next = i + 1;
            return int(i);
        }
    }
    return -1;
}

void unknownProperty(QByteArrayView name)
{
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(QString::fromUtf8(name)));
}

void writeColor(TComponentWriter &w, QByteArrayView name, platform::TColor color)
{
    // A colour that platform::colorToIdent gives a name for is written as that ident; any other is
    // written as its integer value.
    if (const auto ident = platform::colorToIdent(color))
        w.writeIdent(name, *ident);
    else
        w.writeInteger(name, color);
}

} // namespace controls
