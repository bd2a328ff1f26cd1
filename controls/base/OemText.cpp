/*
 * Converts text between code page 850, Windows-1252 and Unicode with two tables holding each
 * page's upper 128 characters. Hash maps built from these tables on first use serve the reverse
 * direction. StringToOem and OemToString both go through recode, which maps each character to a
 * byte of one page and reads that byte back in the other. The ANSI functions use the 1252 table
 * alone, and LocalTextToString tries UTF-8 before falling back to that table.
 */
#include "controls/base/OemText.h"

#include <QStringDecoder>

#include <QHash>
#include <array>

namespace controls {

namespace {

// The upper halves of the two code pages, byte 0x80 first. The lower halves
// are ASCII in both. Bytes that Windows-1252 leaves undefined stand for the
// control character of the same code, as Windows reads them.
constexpr std::array<char16_t, 128> kOem850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
constexpr std::array<char16_t, 128> kAnsi1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

using ByteOf = QHash<char16_t, unsigned char>;

// Each table character maps to 0x80 plus its index. QHash::insert replaces an existing entry, so a
// character listed twice would keep its later byte.
ByteOf reverseOf(const std::array<char16_t, 128> &upper)
{
    ByteOf bytes;
    for (std::size_t i = 0; i < upper.size(); ++i)
        bytes.insert(upper[i], static_cast<unsigned char>(0x80 + i));
    return bytes;
}

// Each character of text through one code page's bytes and back out
// through the other's; what the first cannot hold becomes "?".
QString recode(const QString &text, const ByteOf &into, const std::array<char16_t, 128> &outOf)
{
    // The result has one character per input character, each UTF-16 unit handled alone.
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Characters below 0x80 pass unchanged, as both pages share ASCII. "?" is itself below
        // 0x80, so a character the first page lacks comes out as "?".
        unsigned char byte = '?';
        if (c < 0x80)
            byte = static_cast<unsigned char>(c);
        else if (const auto found = into.constFind(c); found != into.cend())
            byte = *found;
        // A character found at index 5 of the first page's table becomes byte 0x85 and is then
        // read as outOf[5].
        result[i] = byte < 0x80 ? QChar(byte) : QChar(outOf[byte - 0x80]);
    }
    return result;
}

const ByteOf &ansiBytes()
{
    // A function-local static, initialised once even when first called concurrently, and shared by
    // OemToString and the ANSI conversions.
    static const ByteOf bytes = reverseOf(kAnsi1252);
    return bytes;
}

} // namespace

void StringToOem(QString &text)
{
    // Only StringToOem needs the code-page-850 reverse map.
    static const ByteOf oemBytes = reverseOf(kOem850);
    text = recode(text, oemBytes, kAnsi1252);
}

void OemToString(QString &text) { text = recode(text, ansiBytes(), kOem850); }

QString AnsiToString(const QByteArray &bytes)
{
    // Every byte has exactly one character, so the lengths match and no byte is lost.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte < 0x80 ? QChar(byte) : QChar(kAnsi1252[byte - 0x80]);
    }
    return text;
}

std::optional<QByteArray> StringToAnsi(const QString &text)
{
    // Stops at the first character with no byte and returns nothing, rather than a partly filled
    // array.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes[i] = char(c);
            continue;
        }
        const auto found = ansiBytes().constFind(c);
        if (found == ansiBytes().cend())
            return std::nullopt;
        bytes[i] = char(*found);
    }
    return bytes;
}

QByteArray StringToAnsiOrMark(const QString &text)
{
    // The whole text is tried first. Only when that fails is each character converted alone, which
    // costs one small string per character.
    if (auto ansi = StringToAnsi(text))
        return *ansi;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const auto one = StringToAnsi(QString(ch));
        bytes += one ? *one : QByteArray("?");
    }
    return bytes;
}

QString LocalTextToString(const QByteArray &bytes)
{
    // A stateless decoder treats the array as one complete input. When any byte sequence is
    // invalid UTF-8, the whole array is read again as Windows-1252, not just the bad part.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? AnsiToString(bytes) : text;
}

QByteArray StringToLocalText(const QString &text) { return text.toUtf8(); }

} // namespace controls
