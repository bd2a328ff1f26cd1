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

namespace controls {

namespace {

const QChar kQuote = u'"';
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

// The first quote not one of a doubled pair; -1 when none.
qsizetype unpairedQuote(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kQuote)
            continue;
        if (i + 1 < text.size() && text[i + 1] == kQuote)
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
void dropLeadingBlanks(QStringView &line)
{
    while (line.size() >= 2 && line[0] == u' ')
        line = line.sliced(1);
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
            if (ch == kQuote || ch == options.delimiter || ch == u'\r' || ch == u'\n') {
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
    if (options.alwaysQuotes || (!hasDelimiter && (t.contains(kQuote) || t.startsWith(u' ')))) {
        t = kQuote + t + kQuote;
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
        t = kQuote + t + kQuote;
    return t;
}

QChar detectCsvDelimiter(const QString &line1, const QString &line2, bool oneLine)
{
    static constexpr std::array<char16_t, 10> candidates{u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    // The separators spreadsheets write. One of them found as often in
    // every line looked at wins over signs inside the values: the "-" of
    // dates and negative numbers, the "@" of addresses, the "+" of phone
    // numbers.
    static constexpr std::array<char16_t, 4> separators{u',', u';', u'\t', u'|'};
    // With one line only, a separator needs no second count to match.
    const auto sameInBoth = [&](auto count, const auto &among, bool separator) {
        QChar found;
        int best = 0;
        for (const char16_t c : among) {
            const int n1 = count(QChar(c), line1);
            if ((n1 == count(QChar(c), line2) || (oneLine && separator)) && n1 > best) {
                best = n1;
                found = QChar(c);
            }
        }
        return found;
    };
    for (const auto count : {CountUnpairedChars, CountCharInText})
        if (const QChar found = sameInBoth(count, separators, true); !found.isNull())
            return found;
    // Otherwise every candidate, as often in both lines, then the most
    // frequent in either.
    QChar found = sameInBoth(CountUnpairedChars, candidates, false);
    if (found.isNull())
        found = sameInBoth(CountCharInText, candidates, false);
    if (!found.isNull())
        return found;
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

// A quoted field joins any number of lines. Reading stays linear: a scan
// that reaches the end with its quote open goes back to the line's end
// once, and the rest of the text then holds no quote that could open
// another such scan, only doubled ones (see the tests of long files).
std::optional<QStringView> TCsvRecordReader::next()
{
    enum class State : std::uint8_t { FieldStart, Unquoted, Quoted };
    const QStringView text = m_text;
    const qsizetype n = text.size();
    if (m_pos >= n)
        return std::nullopt;
    const qsizetype start = m_pos;
    State state = State::FieldStart;
    qsizetype firstBreak = -1;
    qsizetype firstBreakLength = 0;
    const char16_t *chars = text.utf16();
    const char16_t delimiter = m_delimiter.unicode();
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
        const QChar ch = text[j];
        if (isBreak(ch)) {
            const qsizetype length = breakLength(text, j);
            if (state != State::Quoted) {
                m_pos = j + length;
                return text.sliced(start, j - start);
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
            if (ch == kQuote)
                state = State::Quoted;
            else if (ch != u' ' && ch != m_delimiter)
                state = State::Unquoted;
            break;
        case State::Unquoted:
            if (ch == m_delimiter)
                state = State::FieldStart;
            break;
        case State::Quoted:
            if (ch == kQuote) {
                if (j + 1 < n && text[j + 1] == kQuote)
                    ++j;
                else
                    state = State::Unquoted;
            }
            break;
        }
    }
    if (state != State::Quoted || firstBreak < 0) {
        m_pos = n;
        return text.sliced(start);
    }
    // The quote never closed: the line stands alone.
    m_pos = firstBreak + firstBreakLength;
    return text.sliced(start, firstBreak - start);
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
qsizetype findChar(QStringView text, QChar c)
{
    const qsizetype at = findAnyOf(text.utf16(), 0, text.size(), c.unicode(), c.unicode(), c.unicode());
    return at < text.size() ? at : -1;
}

} // namespace

namespace {

template <class Fields>
void splitFieldsInto(QStringView record, QChar delimiter, bool javaCsv, Fields &fields)
{
    fields.clear();
    // Without a line tab in the record no field needs a decoding step.
    const bool decode = javaCsv || record.contains(kLineTab);
    const auto add = [&](QString field) {
        fields.push_back(decode ? decodeField(std::move(field), javaCsv) : std::move(field));
    };
    QStringView line = record;
    if (!delimiter.isNull()) {
        qsizetype next = 0;
        while ((next = findChar(line, delimiter)) >= 0) {
            const qsizetype before = line.size();
            dropLeadingBlanks(line);
            QString field;
            if (line.startsWith(kQuote)) {
                line = line.sliced(1);
                const qsizetype close = unpairedQuote(line);
                if (close >= 0) {
                    field = UndoubleChar(kQuote, line.first(close).toString());
                    line = line.sliced(close + 1);
                }
                next = findChar(line, delimiter);
            } else {
                if (line.size() != before)
                    next = findChar(line, delimiter);
                field = line.first(next).toString();
            }
            add(std::move(field));
            line = next < 0 ? QStringView() : line.sliced(next + 1);
        }
    }
    if (line.isEmpty())
        return;
    dropLeadingBlanks(line);
    if (line.startsWith(kQuote)) {
        line = line.sliced(1);
        if (line.endsWith(kQuote))
            line.chop(1);
        add(UndoubleChar(kQuote, line.toString()));
    } else {
        add(line.toString());
    }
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
