/*
 * Turns an RTF string into runs of plain text, each run tagged with one character format; any
 * other text becomes a single unformatted run. Reader walks the input once, with a stack of
 * GroupState values: '{' pushes the current state and '}' restores it, so format changes end with
 * their group. Control words change the current format, or mark the group as skipped, as the font
 * table or as the colour table. Every piece of text goes through append, which does one of three
 * things: collects font names, drops text in skipped groups, or adds to the runs. Limits on depth,
 * text length, font name length and table sizes bound the work, and the truncated flag records
 * when text was lost.
 */
#include "controls/grid/model/core/RichText.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace controls {

namespace {

// Destinations whose content is not cell text. A group starting with "\*"
// is skipped too when its word is unknown, as readers must.
constexpr std::array kSkippedDestinations{
    u"fonttbl",      u"stylesheet",        u"info",     u"pict",      u"header",     u"footer",
    u"headerl",      u"headerr",           u"footerl",  u"footerr",   u"footnote",   u"object",
    u"listtable",    u"listoverridetable", u"rsidtbl",  u"generator", u"themedata",  u"colorschememapping",
    u"latentstyles", u"datastore",         u"xmlnstbl", u"field",     u"fldinst",    u"filetbl",
    u"revtbl",       u"pgdsctbl",          u"mmathPr",  u"shp",       u"nonshppict",
};

// This is an exact, case-sensitive comparison against each listed word in turn.
bool isSkipped(QStringView word)
{
    for (const char16_t *d : kSkippedDestinations)
        if (word == QStringView(d))
            return true;
    return false;
}

// Windows-1252 for \'hh: the bytes 0x80-0x9F differ from Latin-1.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2014, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F go through the table. Every other byte maps to the code point of the same
// value, so 0xE9 gives U+00E9.
QChar cp1252(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kCp1252High[static_cast<std::size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// Returns -1 for anything that is not a hex digit. The \' escape uses this to reject an incomplete
// pair.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

struct GroupState {
    TRichCharFormat format;
    bool skip = false;
    bool fontTable = false; // inside the font table: text names fonts
    int unicodeSkip = 1;    // \ucN: fallback characters after \u
};

// The reader keeps a reference to the input and never resets its position or output, so each
// instance reads once. read moves its result out.
class Reader {
public:
    explicit Reader(const QString &text) : m_in(text) {}

    TRichText read()
    {
        std::vector<GroupState> stack;
        GroupState state;
        int pendingSkip = 0; // fallback characters of the last \u still to drop
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos];
            if (c == u'{') {
                ++m_pos;
                // Past the depth limit, the whole group is passed over without pushing a state,
                // because skipGroupBody also consumes the group's closing brace.
                if (stack.size() >= static_cast<std::size_t>(kMaxRichDepth)) {
                    m_out.truncated = true;
                    skipGroupBody();
                    continue;
                }
                stack.push_back(state);
                pendingSkip = 0;
                // Any group that opens with \* is skipped, whatever its word. Clearing fontTable
                // keeps such a group's text out of the font name being collected.
                if (m_pos + 1 < m_in.size() && m_in[m_pos] == u'\\' && m_in[m_pos + 1] == u'*') {
                    state.skip = true;
                    state.fontTable = false;
                }
                continue;
            }
            if (c == u'}') {
                ++m_pos;
                // Only an unmatched '}' reaches this point; the outermost group's own brace pops
                // the state that its '{' pushed.
                if (stack.empty())
                    break; // the end of the document
                state = stack.back();
                stack.pop_back();
                pendingSkip = 0;
                continue;
            }
            if (c == u'\\') {
                controlSymbolOrWord(state, pendingSkip);
                continue;
            }
            ++m_pos;
            // Raw line breaks in the source are not text. Breaks come only from \par, \line, \row
            // or an escaped line break.
            if (c == u'\r' || c == u'\n')
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            // Inside the font table, each ';' ends the current font name.
            if (state.fontTable && c == u';') {
                endFontName();
                continue;
            }
            append(state, QString(c));
            if (m_full)
                break;
        }
        return std::move(m_out);
    }

private:
    // Past the matching brace, for a group too deep to read.
    void skipGroupBody()
    {
        int depth = 1;
        while (m_pos < m_in.size() && depth > 0) {
            const QChar c = m_in[m_pos++];
            // The character after a backslash is stepped over, so "\{" or "\}" does not change the
            // depth.
            if (c == u'\\')
                ++m_pos; // an escaped brace does not count
            else if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
        }
    }

    void controlSymbolOrWord(GroupState &state, int &pendingSkip)
    {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size())
            return;
        const QChar c = m_in[m_pos];
        // A non-letter or non-ASCII character after the backslash is a control symbol one
        // character long.
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++m_pos;
            symbol(c, state, pendingSkip);
            return;
        }
        const qsizetype start = m_pos;
        // A word is at most 32 ASCII letters. Any letters beyond that are read afterwards as plain
        // text.
        while (m_pos < m_in.size() && m_pos - start < 32 && m_in[m_pos].unicode() < 0x80 && m_in[m_pos].isLetter())
            ++m_pos;
        const QStringView word = QStringView(m_in).mid(start, m_pos - start);
        std::optional<int> param;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == u'-') {
            negative = true;
            ++m_pos;
        }
        long long value = 0;
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos].isDigit() && m_in[m_pos].unicode() < 0x80) {
            // Only the first 10 digits count, and the value is then clamped to the int range. For
            // example, "\fs99999999999" reads as 9999999999, is clamped to 2147483647, and then
            // becomes 3276 in the \fs branch.
            if (digits < 10)
                value = value * 10 + (m_in[m_pos].unicode() - '0');
            ++digits;
            ++m_pos;
        }
        if (digits > 0)
            param = static_cast<int>(std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL));
        // A single space after a word is its delimiter and is consumed, not kept as text.
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos;
        controlWord(word, param, state, pendingSkip);
    }

    void symbol(QChar c, GroupState &state, int &pendingSkip)
    {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            text(state, QString(c), pendingSkip);
            break;
        case u'~':
            text(state, QString(QChar(0x00A0)), pendingSkip);
            break;
        case u'_':
            text(state, QStringLiteral("-"), pendingSkip);
            break;
        case u'\'': {
            const int hi = m_pos < m_in.size() ? hexDigit(m_in[m_pos]) : -1;
            const int lo = m_pos + 1 < m_in.size() ? hexDigit(m_in[m_pos + 1]) : -1;
            // If either hex digit is missing, nothing is appended, and the characters after \' are
            // read as ordinary input.
            if (hi < 0 || lo < 0)
                return;
            m_pos += 2;
            text(state, QString(cp1252(hi * 16 + lo)), pendingSkip);
            break;
        }
        // A backslash followed by a raw line break counts as a paragraph break.
        case u'\r':
        case u'\n':
            text(state, QStringLiteral("\r\n"), pendingSkip);
            break;
        default:
            break; // \* and \- and the rest change no text
        }
    }

    void controlWord(QStringView word, std::optional<int> param, GroupState &state, int &pendingSkip)
    {
        TRichCharFormat &f = state.format;
        // With no parameter or a non-zero one, a toggle turns on; "\b0" turns it off.
        const bool on = param.value_or(1) != 0;
        if (word == u"par" || word == u"line" || word == u"row")
            text(state, QStringLiteral("\r\n"), pendingSkip, false);
        else if (word == u"tab" || word == u"cell")
            text(state, QStringLiteral("\t"), pendingSkip, false);
        else if (word == u"u" && param) {
            int code = *param;
            if (code < 0)
                code += 65536;
            if (code >= 0 && code <= 0xFFFF)
                text(state, QString(QChar(static_cast<char16_t>(code))), pendingSkip, false);
            pendingSkip = state.unicodeSkip;
        } else if (word == u"uc")
            state.unicodeSkip = std::clamp(param.value_or(1), 0, 8);
        else if (word == u"bin") {
            // Binary data: skipped whole, never read as text.
            const qsizetype n = std::max(0, param.value_or(0));
            m_pos = std::min(m_in.size(), m_pos + n);
        } else if (word == u"b")
            f.bold = on;
        else if (word == u"i")
            f.italic = on;
        else if (word == u"ul")
            f.underline = on;
        else if (word == u"ulnone")
            f.underline = false;
        else if (word == u"strike")
            f.strikeOut = on;
        else if (word == u"fs")
            f.halfPoints = std::clamp(param.value_or(0), 0, 3276);
        else if (word == u"cf")
            f.color = colorOf(param.value_or(0));
        else if (word == u"f") {
            // Inside the font table, \fN only picks the index for the name that follows. Elsewhere
            // it looks the name up, and an unknown index gives an empty name.
            if (state.fontTable)
                m_fontIndex = param.value_or(0);
            else
                f.fontName = fontOf(param.value_or(0));
        } else if (word == u"up")
            f.offsetTwips = std::clamp(param.value_or(6), 0, 3276) * 10;
        else if (word == u"dn")
            f.offsetTwips = -std::clamp(param.value_or(6), 0, 3276) * 10;
        else if (word == u"plain")
            f = TRichCharFormat{};
        else if (word == u"colortbl") {
            // The table is read on the spot up to the next brace, and the rest of its group is
            // then skipped.
            readColorTable();
            state.skip = true;
        } else if (word == u"fonttbl") {
            // The font table's text still reaches the name buffer, because append checks fontTable
            // before it checks skip.
            state.skip = true;
            state.fontTable = true;
            m_fontName.clear();
        } else if (isSkipped(word)) {
            state.skip = true;
            state.fontTable = false;
        }
    }

    void endFontName()
    {
        // At most 4096 distinct indexes are stored, but a name already stored can still be
        // replaced.
        if (m_fonts.size() < 4096 || m_fonts.count(m_fontIndex) > 0)
            m_fonts[m_fontIndex] = m_fontName;
        m_fontName.clear();
    }

    QString fontOf(int index) const
    {
        const auto it = m_fonts.find(index);
        return it == m_fonts.end() ? QString() : it->second;
    }

    // The colour table: entries "\redR\greenG\blueB;" up to the group's end.
    // Entry 0 is often empty (the automatic colour).
    void readColorTable()
    {
        // A later colour table replaces an earlier one entirely.
        m_colors.clear();
        int r = 0, g = 0, b = 0;
        bool any = false;
        // The loop stops at a brace without consuming it, so the main loop still sees the group's
        // end.
        while (m_pos < m_in.size() && m_in[m_pos] != u'}' && m_in[m_pos] != u'{') {
            const QChar c = m_in[m_pos];
            if (c == u';') {
                m_colors.push_back(any ? platform::RGB(r, g, b) : platform::clNone);
                r = g = b = 0;
                any = false;
                ++m_pos;
                continue;
            }
            if (c != u'\\') {
                ++m_pos;
                continue;
            }
            ++m_pos;
            const qsizetype start = m_pos;
            while (m_pos < m_in.size() && m_pos - start < 32 && m_in[m_pos].unicode() < 0x80 && m_in[m_pos].isLetter())
                ++m_pos;
            const QStringView word = QStringView(m_in).mid(start, m_pos - start);
            int value = 0;
            int digits = 0;
            while (m_pos < m_in.size() && m_in[m_pos].unicode() < 0x80 && m_in[m_pos].isDigit()) {
                // Only the first four digits count, and the value is capped at 255, so "\red300"
                // gives 255.
                if (digits++ < 4)
                    value = value * 10 + (m_in[m_pos].unicode() - '0');
                ++m_pos;
            }
            // When no letter or digit follows the backslash, one character is stepped over so the
            // loop always advances.
            if (m_pos == start)
                ++m_pos; // a control symbol inside the table: ignored
            value = std::min(value, 255);
            if (word == u"red")
                r = value, any = true;
            else if (word == u"green")
                g = value, any = true;
            else if (word == u"blue")
                b = value, any = true;
            // After more than 4096 entries, reading stops, and the main loop skips the rest of the
            // group.
            if (m_colors.size() > 4096)
                break;
        }
    }

    platform::TColor colorOf(int index) const
    {
        // An index outside the table gives clNone, the same as an empty entry.
        if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size())
            return platform::clNone;
        return m_colors[static_cast<std::size_t>(index)];
    }

    void text(const GroupState &state, const QString &s, int &pendingSkip, bool countsAsFallback = true)
    {
        if (countsAsFallback && pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        append(state, s);
    }

    void append(const GroupState &state, const QString &s)
    {
        if (state.fontTable) {
            // A piece that would take the name past kMaxRichFontName is dropped, while later
            // pieces that still fit are kept.
            if (m_fontName.size() + s.size() <= kMaxRichFontName)
                m_fontName += s;
            return;
        }
        if (state.skip || m_full)
            return;
        // The piece that would cross the limit is dropped whole. From then on m_full stops all
        // further text and ends the main loop.
        if (m_length + s.size() > kMaxRichText) {
            m_full = true;
            m_out.truncated = true;
            return;
        }
        m_length += s.size();
        // A new run starts only when the format changes, so neighbouring text in the same format
        // joins one run.
        if (m_out.runs.empty() || !(m_out.runs.back().format == state.format))
            m_out.runs.push_back({QString(), state.format});
        m_out.runs.back().text += s;
    }

    const QString &m_in;
    qsizetype m_pos = 0;
    TRichText m_out;
    std::vector<platform::TColor> m_colors;
    std::map<int, QString> m_fonts; // the last name of an index counts
    // This is the index named by the last \f inside the font table. endFontName stores the
    // collected name under it.
    int m_fontIndex = 0;
    QString m_fontName;
    qsizetype m_length = 0;
    bool m_full = false;
};

} // namespace

QString TRichText::plainText() const
{
    QString s;
    for (const TRichRun &run : runs)
        s += run.text;
    return s;
}

// The check is an exact, case-sensitive prefix match.
bool isRichText(const QString &text) { return text.startsWith(QLatin1String("{\\rtf")); }

TRichText readRichText(const QString &text)
{
    if (!isRichText(text)) {
        TRichText plain;
        // Non-RTF text becomes one run in the default format, cut to kMaxRichText. Empty text
        // gives no runs at all.
        if (!text.isEmpty())
            plain.runs.push_back({text.left(kMaxRichText), {}});
        plain.truncated = text.size() > kMaxRichText;
        return plain;
    }
    return Reader(text).read();
}

// Plain text is returned unchanged, with no length limit. Only RTF goes through the reader.
QString richCellPlainText(const QString &text) { return isRichText(text) ? readRichText(text).plainText() : text; }

} // namespace controls
