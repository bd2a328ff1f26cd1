#include "controls/grid/model/core/CsvCodec.h"

#include "controls/base/LineBreaks.h"
#include "controls/base/OemText.h"
#include "controls/base/TextSearch.h"
#include "controls/base/TextTransform.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace controls {

namespace {

const QChar kCsvQuote = u'"';
const QChar kLineTab = QChar(11);

bool isBreak(QChar ch) { return ch == u'\r' || ch == u'\n'; }

// The length of the break at i: 2 for CR LF, else 1.
qsizetype breakLength(QStringView text, qsizetype i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

// The first place from `from` on whose character is a, b or c; `n` when
// none is. Eight characters are looked at in one step where the processor
// allows: a field of a dozen takes two.
qsizetype findAnyOf(const char16_t *chars, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c)
{
    qsizetype j = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    const __m128i wantC = _mm_set1_epi16(static_cast<short>(c));
    for (; j + 8 <= n; j += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + j));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(eight, wantA), _mm_cmpeq_epi16(eight, wantB)),
                                          _mm_cmpeq_epi16(eight, wantC));
        if (const int mask = _mm_movemask_epi8(hits))
            return j + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; j < n; ++j)
        if (chars[j] == a || chars[j] == b || chars[j] == c)
            return j;
    return n;
}

// The same over UTF-8 bytes, sixteen at a step, for characters below 128:
// no byte of a longer sequence is one of them.
qsizetype findAnyOf(const char8_t *chars, qsizetype from, qsizetype n, char16_t a, char16_t b, char16_t c)
{
    qsizetype j = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(static_cast<char>(a));
    const __m128i wantB = _mm_set1_epi8(static_cast<char>(b));
    const __m128i wantC = _mm_set1_epi8(static_cast<char>(c));
    for (; j + 16 <= n; j += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + j));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(sixteen, wantA), _mm_cmpeq_epi8(sixteen, wantB)),
                                          _mm_cmpeq_epi8(sixteen, wantC));
        if (const int mask = _mm_movemask_epi8(hits))
            return j + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; j < n; ++j)
        if (chars[j] == a || chars[j] == b || chars[j] == c)
            return j;
    return n;
}

// The first quote not one of a doubled pair; -1 when none.
template <class Char>
qsizetype unpairedQuote(std::basic_string_view<Char> text)
{
    const qsizetype n = qsizetype(text.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (text[std::size_t(i)] != u'"')
            continue;
        if (i + 1 < n && text[std::size_t(i + 1)] == u'"')
            ++i;
        else
            return i;
    }
    return -1;
}

QString decodeField(QString field, bool javaCsv)
{
    if (javaCsv)
        TildeToLineBreaks(field);
    else
        LTToCRLF(field);
    return field;
}

// Blanks before a field go, but never its last character.
template <class Char>
void dropLeadingBlanks(std::basic_string_view<Char> &line)
{
    while (line.size() >= 2 && line[0] == u' ')
        line.remove_prefix(1);
}

} // namespace

namespace {

// A field that is written as it is: not empty, no leading blank, nothing
// the reader would take for a quote, a delimiter or a line end.
bool isPlainField(const QString &text, const TCsvWriteOptions &options)
{
    if (options.alwaysQuotes || text.isEmpty() || text.front() == u' ')
        return false;
    const char16_t delimiter = options.delimiter.unicode();
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'"' || u == delimiter || u == u'\r' || u == u'\n')
            return false;
    }
    return true;
}

} // namespace

void appendCsvField(QString &out, const QString &text, const TCsvWriteOptions &options)
{
    if (isPlainField(text, options))
        out += text;
    else
        out += encodeCsvField(text, options);
}

QString encodeCsvField(const QString &text, const TCsvWriteOptions &options)
{
    // Most fields need nothing: one pass over them, no copy.
    if (!options.alwaysQuotes && !text.isEmpty() && text.front() != u' ') {
        bool plain = true;
        for (const QChar ch : text)
            if (ch == kCsvQuote || ch == options.delimiter || ch == u'\r' || ch == u'\n') {
                plain = false;
                break;
            }
        if (plain)
            return text;
    }
    QString t = DoubleQuoteChars(text);
    const bool hasDelimiter = t.contains(options.delimiter);
    bool enclosed = false;
    // Leading blanks are dropped by the reader unless quoted.
    if (options.alwaysQuotes || (!hasDelimiter && (t.contains(kCsvQuote) || t.startsWith(u' ')))) {
        t = kCsvQuote + t + kCsvQuote;
        enclosed = true;
    }
    if (t.isEmpty()) {
        if (options.javaCsv)
            t = QStringLiteral("^");
        else if (options.quoteEmptyCells)
            t = QStringLiteral("\"\"");
        return t;
    }
    const bool hasBreak = t.contains(u'\r') || t.contains(u'\n');
    if (!hasDelimiter && !hasBreak)
        return t;
    if (options.javaCsv) {
        // Every break, lone or paired, is one "~".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        t.replace(u'\n', u'\r');
        LineBreaksToTilde(t);
    } else {
        // CR LF as the character 11 keeps the record on one line; a lone
        // CR or LF stays, safe inside the quotes.
        t.replace(QStringLiteral("\r\n"), QString(kLineTab));
    }
    if (!enclosed && (hasDelimiter || !options.javaCsv))
        t = kCsvQuote + t + kCsvQuote;
    return t;
}

QChar detectCsvDelimiter(const QString &line1, const QString &line2)
{
    static constexpr std::array<char16_t, 10> candidates{u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    // A candidate found as often in both lines, more often than any before
    // it; the earlier candidate keeps a tie.
    const auto sameInBoth = [&](auto count) {
        QChar found;
        int best = 0;
        for (const char16_t c : candidates) {
            const int n1 = count(QChar(c), line1);
            if (n1 == count(QChar(c), line2) && n1 > best) {
                best = n1;
                found = QChar(c);
            }
        }
        return found;
    };
    QChar found = sameInBoth(CountUnpairedChars);
    if (found.isNull())
        found = sameInBoth(CountCharInText);
    if (!found.isNull())
        return found;
    // Otherwise the candidate found most often in either line.
    int best = 0;
    for (const char16_t c : candidates) {
        const int n = std::max(CountCharInText(QChar(c), line1), CountCharInText(QChar(c), line2));
        if (n > best) {
            best = n;
            found = QChar(c);
        }
    }
    return found;
}

QStringList csvPhysicalLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i]))
            continue;
        lines.append(text.sliced(start, i - start).toString());
        i += breakLength(text, i) - 1;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

namespace {

// A record's place in its text.
struct RecordSpan {
    qsizetype from;
    qsizetype size;
};

// A quoted field joins any number of lines. Reading stays linear: a scan
// that reaches the end with its quote open goes back to the line's end
// once, and the rest of the text then holds no quote that could open
// another such scan, only doubled ones (see the tests of long files).
template <class Char>
std::optional<RecordSpan> nextRecordIn(const Char *chars, qsizetype n, qsizetype &pos, char16_t delimiter)
{
    enum class State : std::uint8_t { FieldStart, Unquoted, Quoted };
    if (pos >= n)
        return std::nullopt;
    const qsizetype start = pos;
    State state = State::FieldStart;
    qsizetype firstBreak = -1;
    qsizetype firstBreakLength = 0;
    for (qsizetype j = start; j < n; ++j) {
        // Inside an unquoted field only the delimiter and a line break
        // matter, inside a quoted one only a quote and a line break: the
        // characters between are passed without looking at the state.
        if (state == State::Unquoted)
            j = findAnyOf(chars, j, n, delimiter, u'\r', u'\n');
        else if (state == State::Quoted)
            j = findAnyOf(chars, j, n, u'"', u'\r', u'\n');
        if (j == n)
            break;
        const char16_t ch = chars[j];
        if (ch == u'\r' || ch == u'\n') {
            const qsizetype length = ch == u'\r' && j + 1 < n && chars[j + 1] == u'\n' ? 2 : 1;
            if (state != State::Quoted) {
                pos = j + length;
                return RecordSpan{start, j - start};
            }
            if (firstBreak < 0) {
                firstBreak = j;
                firstBreakLength = length;
            }
            j += length - 1;
            continue;
        }
        switch (state) {
        case State::FieldStart:
            if (ch == u'"')
                state = State::Quoted;
            else if (ch != u' ' && ch != delimiter)
                state = State::Unquoted;
            break;
        case State::Unquoted:
            if (ch == delimiter)
                state = State::FieldStart;
            break;
        case State::Quoted:
            if (ch == u'"') {
                if (j + 1 < n && chars[j + 1] == u'"')
                    ++j;
                else
                    state = State::Unquoted;
            }
            break;
        }
    }
    if (state != State::Quoted || firstBreak < 0) {
        pos = n;
        return RecordSpan{start, n - start};
    }
    // The quote never closed: the line stands alone.
    pos = firstBreak + firstBreakLength;
    return RecordSpan{start, firstBreak - start};
}

const char8_t *utf8Chars(QByteArrayView bytes) { return reinterpret_cast<const char8_t *>(bytes.data()); }

} // namespace

std::optional<QStringView> TCsvRecordReader::next()
{
    const std::optional<RecordSpan> found = nextRecordIn(m_text.utf16(), m_text.size(), m_pos, m_delimiter.unicode());
    if (!found)
        return std::nullopt;
    return m_text.sliced(found->from, found->size);
}

std::optional<QByteArrayView> TCsvUtf8RecordReader::next()
{
    const std::optional<RecordSpan> found = nextRecordIn(utf8Chars(m_bytes), m_bytes.size(), m_pos, m_delimiter);
    if (!found)
        return std::nullopt;
    return m_bytes.sliced(found->from, found->size);
}

QStringList splitCsvRecords(QStringView text, QChar delimiter)
{
    QStringList records;
    TCsvRecordReader reader(text, delimiter);
    while (const std::optional<QStringView> record = reader.next())
        records.append(record->toString());
    return records;
}

QStringList splitCsvFields(QStringView record, QChar delimiter, bool javaCsv)
{
    QStringList fields;
    splitCsvFields(record, delimiter, javaCsv, fields);
    return fields;
}

namespace {

// The first `c` in the text, or -1: most fields are a dozen characters,
// shorter than a call of Qt's search pays for.
template <class Char>
qsizetype findChar(std::basic_string_view<Char> text, char16_t c)
{
    const qsizetype n = qsizetype(text.size());
    const qsizetype at = findAnyOf(text.data(), 0, n, c, c, c);
    return at < n ? at : -1;
}

// The fields of a record; `make` turns a part of it into a text.
template <class Char, class Fields, class Make>
void splitFieldsIn(std::basic_string_view<Char> record, char16_t delimiter, bool javaCsv, Fields &fields, Make make)
{
    using View = std::basic_string_view<Char>;
    fields.clear();
    // Without a line tab in the record no field needs a decoding step.
    const bool decode = javaCsv || findChar(record, kLineTab.unicode()) >= 0;
    const auto add = [&](QString field) {
        fields.push_back(decode ? decodeField(std::move(field), javaCsv) : std::move(field));
    };
    View line = record;
    if (delimiter != 0) {
        qsizetype next = 0;
        while ((next = findChar(line, delimiter)) >= 0) {
            const std::size_t before = line.size();
            dropLeadingBlanks(line);
            QString field;
            if (!line.empty() && line.front() == u'"') {
                line.remove_prefix(1);
                const qsizetype close = unpairedQuote(line);
                if (close >= 0) {
                    field = UndoubleChar(kCsvQuote, make(line.substr(0, std::size_t(close))));
                    line.remove_prefix(std::size_t(close) + 1);
                }
                next = findChar(line, delimiter);
            } else {
                if (line.size() != before)
                    next = findChar(line, delimiter);
                field = make(line.substr(0, std::size_t(next)));
            }
            add(std::move(field));
            line = next < 0 ? View() : line.substr(std::size_t(next) + 1);
        }
    }
    if (line.empty())
        return;
    dropLeadingBlanks(line);
    if (line.front() == u'"') {
        line.remove_prefix(1);
        if (!line.empty() && line.back() == u'"')
            line.remove_suffix(1);
        add(UndoubleChar(kCsvQuote, make(line)));
    } else {
        add(make(line));
    }
}

// A part of decoded text as it is.
QString textOf(std::u16string_view part) { return QStringView(part.data(), qsizetype(part.size())).toString(); }

bool startsWithMark(std::u8string_view bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// A part of UTF-8 text decoded; an empty part is empty like an empty part
// of decoded text, not null. Qt drops a byte-order mark that opens what it
// decodes; inside the text it is a character like any other and stays.
QString textOf(std::u8string_view part)
{
    if (part.empty())
        return QStringView(u"").toString();
    // Most fields are ASCII, which widens without decoding.
    char8_t high = 0;
    for (const char8_t byte : part)
        high |= byte;
    if (high < 0x80)
        return QString::fromLatin1(reinterpret_cast<const char *>(part.data()), qsizetype(part.size()));
    qsizetype marks = 0;
    for (; startsWithMark(part); ++marks)
        part.remove_prefix(3);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(part.data()), qsizetype(part.size()));
    if (marks > 0)
        text.prepend(QString(marks, QChar(0xFEFF)));
    return text;
}

template <class Fields>
void splitFieldsInto(QStringView record, QChar delimiter, bool javaCsv, Fields &fields)
{
    const std::u16string_view chars(record.utf16(), std::size_t(record.size()));
    splitFieldsIn(chars, delimiter.unicode(), javaCsv, fields, [](std::u16string_view part) { return textOf(part); });
}

} // namespace

void splitCsvFields(QStringView record, QChar delimiter, bool javaCsv, QStringList &fields)
{
    splitFieldsInto(record, delimiter, javaCsv, fields);
}

void splitCsvFields(QStringView record, QChar delimiter, bool javaCsv, std::vector<QString> &fields)
{
    splitFieldsInto(record, delimiter, javaCsv, fields);
}

void splitCsvUtf8Fields(QByteArrayView record, QChar delimiter, bool javaCsv, std::vector<QString> &fields)
{
    const std::u8string_view chars(utf8Chars(record), std::size_t(record.size()));
    splitFieldsIn(chars, delimiter.unicode(), javaCsv, fields, [](std::u8string_view part) { return textOf(part); });
}

QByteArray encodeCsvText(const QStringList &lines, bool unicode)
{
    const QString text = JoinLinesCrLf(lines);
    if (unicode)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return StringToLocalText(text);
}

QByteArray encodeCsvBody(const QString &text, bool unicode, bool oem)
{
    if (!unicode)
        return oem ? StringToAnsiOrMark(text) : StringToLocalText(text);
    // Encoded straight behind the mark: room for the longest form is
    // reserved but only what is written is ever touched, and no second
    // copy of the file is made.
    QStringEncoder encode(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes(3 + encode.requiredSpace(text.size()), Qt::Uninitialized);
    std::memcpy(bytes.data(), "\xEF\xBB\xBF", 3);
    const char *end = encode.appendToBuffer(bytes.data() + 3, text);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

TCsvText readCsvText(QByteArray bytes, bool oem)
{
    TCsvText read;
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = QByteArrayView(bytes).sliced(marked ? 3 : 0);
    const bool otherMark = !marked && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"));
    if (oem || otherMark || !body.isValidUtf8()) {
        read.text = decodeCsvText(bytes, oem);
        return read;
    }
    // Decoded whole, a second mark right behind the first would go too.
    read.m_from = !marked ? 0 : bytes.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF") ? 6 : 3;
    read.m_utf8 = std::move(bytes);
    return read;
}

QByteArrayView TCsvText::utf8() const { return QByteArrayView(m_utf8).sliced(m_from); }

void TCsvText::decodeWhole()
{
    if (m_utf8.isNull())
        return;
    text = decodeCsvText(m_utf8);
    m_utf8 = QByteArray();
    m_from = 0;
}

QString decodeCsvText(const QByteArray &bytes, bool oem)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decode(QStringDecoder::Utf16LE);
        return decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decode(QStringDecoder::Utf16BE);
        return decode(QByteArrayView(bytes).sliced(2));
    }
    return oem ? AnsiToString(bytes) : LocalTextToString(bytes);
}

} // namespace controls
