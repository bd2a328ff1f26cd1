#include "controls/grid/model/core/ClipboardText.h"

#include <algorithm>

namespace controls {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kQuote = u'"';
constexpr QChar kVerticalTab = QChar(11);

bool isSpecial(QChar c) { return c == kCR || c == kLF || c == kTab; }

// The quoted form's length: the quotes, each quote twice, CR LF as one LF.
qsizetype quotedLength(QStringView field)
{
    qsizetype n = 2;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c == kQuote)
            n += 2;
        else if (c == kCR && i + 1 < field.size() && field[i + 1] == kLF)
            continue; // the LF that follows stands for both
        else
            ++n;
    }
    return n;
}

// Writes the quoted form at out and returns the position after it.
QChar *writeQuoted(QChar *out, QStringView field)
{
    *out++ = kQuote;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c == kQuote) {
            *out++ = kQuote;
            *out++ = kQuote;
        } else if (c == kCR) {
            if (i + 1 < field.size() && field[i + 1] == kLF)
                ++i;
            *out++ = kLF;
        } else {
            *out++ = c;
        }
    }
    *out++ = kQuote;
    return out;
}

QChar *writePlain(QChar *out, QStringView field)
{
    std::copy(field.begin(), field.end(), out);
    return out + field.size();
}

// Reads one field from pos; pos ends on the TAB, the line break or the end.
QString readField(QStringView text, qsizetype &pos, bool verticalTabs)
{
    const qsizetype n = text.size();
    QString field;
    if (pos < n && text[pos] == kQuote) {
        const qsizetype open = pos;
        ++pos;
        bool closed = false;
        // Quotes only make sense round a field that needs them: one that
        // holds a line break, a TAB or a quote of its own.
        bool needed = false;
        while (pos < n) {
            const QChar c = text[pos];
            if (c == kQuote) {
                if (pos + 1 < n && text[pos + 1] == kQuote) {
                    field.append(kQuote);
                    pos += 2;
                    needed = true;
                    continue;
                }
                ++pos;
                closed = true;
                break;
            }
            if (c == kCR || c == kLF) {
                field.append(kCR);
                field.append(kLF);
                pos += (c == kCR && pos + 1 < n && text[pos + 1] == kLF) ? 2 : 1;
                needed = true;
                continue;
            }
            needed = needed || c == kTab || c == kVerticalTab;
            field.append(c);
            ++pos;
        }
        // Any other quote is the text's own: "hello" or an unclosed quote
        // read as written, up to the field's end.
        if (!closed || !needed) {
            field.clear();
            pos = open;
        }
    }
    // Plain text, or what follows a closing quote, up to the field's end;
    // a plain field is made in one exact allocation.
    const qsizetype start = pos;
    while (pos < n && !isSpecial(text[pos]))
        ++pos;
    if (field.isEmpty() && pos > start)
        field = text.sliced(start, pos - start).toString();
    else
        field.append(text.sliced(start, pos - start));
    if (verticalTabs && field.contains(kVerticalTab))
        field.replace(kVerticalTab, QStringLiteral("\r\n"));
    return field;
}

} // namespace

bool clipboardFieldNeedsQuotes(QStringView field)
{
    if (field.isEmpty())
        return false;
    if (field.front() == kQuote)
        return true;
    // A short field is read once; a long one through Qt's vectorised
    // searches, where most fields hold none of the three.
    if (field.size() <= 64)
        return std::any_of(field.begin(), field.end(), [](QChar c) { return c.unicode() <= 13 && isSpecial(c); });
    return field.contains(kTab) || field.contains(kCR) || field.contains(kLF);
}

QString encodeClipboardField(QStringView field)
{
    if (!clipboardFieldNeedsQuotes(field))
        return field.toString();
    QString out(quotedLength(field), Qt::Uninitialized);
    writeQuoted(out.data(), field);
    return out;
}

TClipboardTextWriter::TClipboardTextWriter(qsizetype sizeHint)
    : m_text(std::clamp<qsizetype>(sizeHint, 64, qsizetype(1) << 22), Qt::Uninitialized) // doubling does the rest
{
}

QChar *TClipboardTextWriter::room(qsizetype n)
{
    if (m_used + n > m_text.size())
        m_text.resize(std::max(2 * m_text.size(), m_used + n)); // what was written stays
    return m_text.data() + m_used;
}

void TClipboardTextWriter::addField(QStringView field, bool firstOfRow)
{
    putField(field, firstOfRow, clipboardFieldNeedsQuotes(field));
}

void TClipboardTextWriter::addWrittenField(QStringView field, bool firstOfRow) { putField(field, firstOfRow, false); }

void TClipboardTextWriter::putField(QStringView field, bool firstOfRow, bool quoted)
{
    const qsizetype length = (firstOfRow ? 0 : 1) + (quoted ? quotedLength(field) : field.size());
    QChar *at = room(length);
    if (!firstOfRow)
        *at++ = kTab;
    at = quoted ? writeQuoted(at, field) : writePlain(at, field);
    m_used = at - m_text.data();
}

void TClipboardTextWriter::endRow()
{
    QChar *at = room(2);
    at[0] = kCR;
    at[1] = kLF;
    m_used += 2;
}

QString TClipboardTextWriter::take(bool dropLastBreak)
{
    if (dropLastBreak && m_used >= 2 && m_text[m_used - 2] == kCR && m_text[m_used - 1] == kLF)
        m_used -= 2;
    m_text.truncate(m_used);
    m_used = 0;
    return std::move(m_text);
}

QString joinClipboardFields(const std::vector<QString> &fields, int cols, bool lineBreaks)
{
    if (cols <= 0 || fields.empty())
        return {};
    const qsizetype count = qsizetype(fields.size());
    TClipboardTextWriter writer(count * 8);
    for (qsizetype i = 0; i < count; ++i) {
        writer.addField(fields[std::size_t(i)], i % cols == 0);
        const bool rowEnd = (i + 1) % cols == 0 || i + 1 == count;
        if (rowEnd && lineBreaks)
            writer.endRow();
    }
    return writer.take(false);
}

TClipboardTable parseClipboardText(QStringView text, bool verticalTabs)
{
    TClipboardTable table;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    std::size_t lastWidth = 0;
    while (pos < n) {
        // Rows mostly have the width of the one before: no regrowth.
        std::vector<QString> row;
        row.reserve(lastWidth);
        while (true) {
            row.push_back(readField(text, pos, verticalTabs));
            if (pos < n && text[pos] == kTab) {
                ++pos;
                continue;
            }
            break;
        }
        if (pos < n) { // a line break
            pos += (text[pos] == kCR && pos + 1 < n && text[pos + 1] == kLF) ? 2 : 1;
        }
        table.maxFields = std::max(table.maxFields, int(row.size()));
        lastWidth = row.size();
        table.rows.push_back(std::move(row));
    }
    return table;
}

TPastedSize countPastedText(QStringView text)
{
    const TClipboardTable table = parseClipboardText(text);
    return {table.maxFields, std::max(0, int(table.rows.size()) - 1)};
}

} // namespace controls
