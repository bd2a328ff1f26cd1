/*
 * Turns a DrawText call into placed lines of text. The text is split into paragraphs, and prefix
 * ampersands become underline marks. Each paragraph is wrapped at runs of blanks or shortened with
 * an ellipsis, and each line is then cut into runs at tabs and placed by alignment. Every width
 * comes from the caller's measure function, so no painter is needed, and binary searches keep the
 * number of measures low. With DT_EDITCONTROL, lines past the rectangle's height are dropped, and
 * at most one blank line past the fit records that text was dropped.
 */
#include "platform/draw/TextLayout.h"

#include "platform/draw/DrawFlags.h"

#include <algorithm>

namespace platform {
namespace {

const QString Ellipsis = QStringLiteral("...");

// A piece of text with the positions of its underlined characters.
struct Marked {
    QString text;
    std::vector<int> underlined;
};

// "&x" underlines x, "&&" shows one "&", a lone "&" at the end shows nothing.
Marked resolvePrefixes(const QString &raw, bool process)
{
    // With DT_NOPREFIX the text stays as given and nothing is underlined.
    if (!process)
        return {raw, {}};
    Marked out;
    out.text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'&') {
            out.text += raw[i];
            continue;
        }
        if (i + 1 >= raw.size())
            break;
        // Each mark is the character's index in the resolved text; e.g. "&File" gives "File" with
        // mark 0, and "A&&B" gives "A&B" with none.
        ++i;
        if (raw[i] != u'&')
            out.underlined.push_back(int(out.text.size()));
        out.text += raw[i];
    }
    return out;
}

std::vector<QString> paragraphsOf(const QString &text, bool singleLine)
{
    if (singleLine) {
        QString joined = text;
        // Breaks are removed, not replaced, so the lines run together without a space.
        joined.remove(u'\r');
        joined.remove(u'\n');
        return {joined};
    }
    std::vector<QString> out;
    QString current;
    // CR, LF and CRLF each end a paragraph; a text ending in a break gives a last empty paragraph,
    // and an empty text gives one empty paragraph.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out.push_back(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    out.push_back(current);
    return out;
}

class Measurer {
public:
    Measurer(const TextFontInfo &font, bool expandTabs) : m_font(font), m_expandTabs(expandTabs)
    {
        // Tab stops fall every eight average character widths, or every 8 pixels when that width
        // is zero or less.
        m_tab = 8 * std::max(1, font.averageCharWidth);
    }

    // Runs of a line, tabs expanded to the next stop when asked for.
    std::vector<TextRun> runs(const QString &line, int *width) const
    {
        std::vector<TextRun> out;
        if (!m_expandTabs || !line.contains(u'\t')) {
            if (width)
                *width = m_font.measure(line);
            out.push_back({line, 0});
            return out;
        }
        int x = 0;
        qsizetype start = 0;
        // The loop runs one past the end so that the last piece is flushed as if a tab followed,
        // but without moving to a stop; e.g. with stops of 64 and "ab" measuring 14, "ab\tc" gives
        // "ab" at 0 and "c" at 64.
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != u'\t')
                continue;
            const QString piece = line.mid(start, i - start);
            // Consecutive tabs give empty pieces, which add no run but still move x to the next
            // stop.
            if (!piece.isEmpty())
                out.push_back({piece, x});
            x += m_font.measure(piece);
            if (i < line.size())
                x = (x / m_tab + 1) * m_tab;
            start = i + 1;
        }
        if (width)
            *width = x;
        return out;
    }

    int width(const QString &line) const
    {
        int w = 0;
        runs(line, &w);
        return w;
    }

private:
    const TextFontInfo &m_font;
    bool m_expandTabs;
    int m_tab = 8;
};

QString trimmedRight(const QString &s)
{
    qsizetype end = s.size();
    // Only spaces are trimmed; tabs and other blanks stay.
    while (end > 0 && s[end - 1] == u' ')
        --end;
    return s.left(end);
}

// Keeps the underline marks that fall inside [start, start + length).
Marked slice(const Marked &from, qsizetype start, qsizetype length)
{
    // Marks are shifted to the slice's start; e.g. marks {2, 7} sliced from 5 with length 4 keep
    // only 7, as 2.
    Marked out{from.text.mid(start, length), {}};
    for (int u : from.underlined)
        if (u >= start && u < start + length)
            out.underlined.push_back(int(u - start));
    return out;
}

// The longest prefix of text (at least one character) no wider than width,
// of a text measured wider.
qsizetype fittingPrefix(const QString &text, int width, const Measurer &m)
{
    qsizetype low = 1;
    // The search covers lengths 1 to size - 1, since the whole text is known to be too wide. One
    // character is returned even when it alone overflows, so wrapping always moves on.
    qsizetype high = std::max<qsizetype>(low, text.size() - 1);
    while (high > low) {
        // Rounding mid up keeps the loop from stalling when high is one above low.
        const qsizetype mid = (low + high + 1) / 2;
        if (m.width(text.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

struct WrapOptions {
    int width = 0;
    bool ellipsisForLongWords = false;
    // The lines whose text is wanted, 0 for all: past them a blank line
    // only says that the text goes on, which spares measuring lines that
    // are cut anyway.
    std::size_t wanted = 0;
};

std::vector<Marked> wrapParagraph(const Marked &para, const WrapOptions &opt, const Measurer &m,
                                  const TextFontInfo &font)
{
    std::vector<Marked> lines;
    const QString &p = para.text;
    if (p.isEmpty()) {
        lines.push_back(para);
        return lines;
    }
    // Most paragraphs fit on their line: one measure of the whole settles
    // it, and it is the one the last break opportunity would take.
    const QString whole = trimmedRight(p);
    const int wholeWidth = m.width(whole);
    if (wholeWidth <= opt.width) {
        Marked line = para;
        line.text = whole;
        lines.push_back(std::move(line));
        return lines;
    }
    const auto prefixWidth = [&](qsizetype from, qsizetype to) {
        return from == 0 && to == p.size() ? wholeWidth : m.width(trimmedRight(p.mid(from, to - from)));
    };
    qsizetype i = 0;
    while (i < p.size()) {
        // Once the wanted lines are filled, one empty line marks that more text follows, and the
        // rest is not measured.
        if (opt.wanted != 0 && lines.size() >= opt.wanted) {
            lines.emplace_back();
            break;
        }
        // Break opportunities: after a run of blanks, and the paragraph's end.
        qsizetype best = -1;
        qsizetype j = i;
        while (j < p.size()) {
            // Each step takes leading blanks, one word and its trailing blanks. best keeps the
            // farthest such end whose text from i, trimmed on the right, fits the width.
            qsizetype next = j;
            while (next < p.size() && p[next] == u' ')
                ++next;
            while (next < p.size() && p[next] != u' ')
                ++next;
            while (next < p.size() && p[next] == u' ')
                ++next;
            if (prefixWidth(i, next) > opt.width)
                break;
            best = next;
            j = next;
        }
        if (best < 0) {
            // The first word alone is too wide.
            qsizetype wordEnd = i;
            while (wordEnd < p.size() && p[wordEnd] == u' ')
                ++wordEnd;
            while (wordEnd < p.size() && p[wordEnd] != u' ')
                ++wordEnd;
            // With DT_END_ELLIPSIS the overlong word gets a line of its own that ends in the
            // ellipsis; otherwise it is split after its fitting prefix and the rest starts the
            // next line.
            if (opt.ellipsisForLongWords) {
                Marked line = slice(para, i, wordEnd - i);
                line.text = ellipsizeEnd(line.text, opt.width, font);
                lines.push_back(line);
                best = wordEnd;
            } else {
                // The word is the piece just measured too wide.
                const qsizetype take = fittingPrefix(p.mid(i, wordEnd - i), opt.width, m);
                lines.push_back(slice(para, i, take));
                best = i + take;
            }
            // Blanks after the break are skipped so that the next line does not start with them.
            while (best < p.size() && p[best] == u' ')
                ++best;
        } else {
            Marked line = slice(para, i, best - i);
            line.text = trimmedRight(line.text);
            lines.push_back(line);
        }
        i = best;
    }
    return lines;
}

void dropMarksBeyond(Marked &line)
{
    // Only marks at or past the text's new length are removed.
    std::erase_if(line.underlined, [&](int u) { return u >= line.text.size(); });
}

} // namespace

QString ellipsizeEnd(const QString &text, int width, const TextFontInfo &font)
{
    if (font.measure(text) <= width)
        return text;
    const int ellipsis = font.measure(Ellipsis);
    // Binary search for the longest start whose width plus the ellipsis fits; e.g. for width 50,
    // an ellipsis of 12 and starts of 5 and 6 characters measuring 36 and 41, 5 characters are
    // kept. low can end at 0, giving "..." alone.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (high > low) {
        const qsizetype mid = (low + high + 1) / 2;
        if (font.measure(QStringView(text).left(mid)) + ellipsis <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low) + Ellipsis;
}

QString ellipsizePath(const QString &text, int width, const TextFontInfo &font)
{
    if (font.measure(text) <= width)
        return text;
    // The rightmost separator, backslash or slash; a separator at index 0 counts as no folder
    // part, the same as none.
    const qsizetype cut = std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
    if (cut <= 0) {
        // No folder part: the middle gives way.
        for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
            // Half of the kept characters, rounded up, stay at the front and the rest at the end;
            // e.g. keeping 5 of "abcdefg" gives "abc...fg".
            const qsizetype front = (keep + 1) / 2;
            const QString candidate = text.left(front) + Ellipsis + text.right(keep - front);
            if (font.measure(candidate) <= width)
                return candidate;
        }
        return Ellipsis;
    }
    const QString head = text.left(cut);
    const QString tail = text.mid(cut);
    // The tail keeps its separator while the head loses characters from its end; e.g.
    // "C:\dir\file.txt" first tries "C:\di...\file.txt".
    for (qsizetype keep = head.size() - 1; keep >= 0; --keep) {
        const QString candidate = head.left(keep) + Ellipsis + tail;
        if (font.measure(candidate) <= width)
            return candidate;
    }
    // Then the tail loses characters from its start, the separator first; when nothing fits, "..."
    // alone is the result.
    for (qsizetype drop = 1; drop < tail.size(); ++drop) {
        const QString candidate = Ellipsis + tail.mid(drop);
        if (font.measure(candidate) <= width)
            return candidate;
    }
    return Ellipsis;
}

TextLayout layoutText(const QString &text, const TRect &rect, unsigned format, const TextFontInfo &font)
{
    const bool singleLine = format & DT_SINGLELINE;
    const bool wordBreak = (format & DT_WORDBREAK) && !singleLine;
    const bool endEllipsis = format & DT_END_ELLIPSIS;
    const bool pathEllipsis = format & DT_PATH_ELLIPSIS;
    const bool hidePrefix = format & DT_HIDEPREFIX;
    // A rectangle with negative width counts as zero wide.
    const int width = std::max(0, rect.Width());
    const Measurer m(font, format & DT_EXPANDTABS);

    const int lineHeight = font.lineHeight;
    // A line that would show only in part is left out, like in an edit box;
    // the last line shown then ends with the ellipsis when one is asked for.
    const bool cut = (format & DT_EDITCONTROL) && !(format & DT_CALCRECT) && lineHeight > 0;
    // fit is the number of whole lines the rectangle holds, at least one; e.g. a height of 40 and
    // a line height of 16 give 2. It stays 0 when nothing is cut.
    const std::size_t fit = cut ? std::max<std::size_t>(1, std::size_t(std::max(0, rect.Height()) / lineHeight)) : 0;

    std::vector<Marked> lines;
    for (const QString &raw : paragraphsOf(text, singleLine)) {
        // Past the lines that fit only that the text goes on counts.
        if (cut && lines.size() >= fit) {
            lines.emplace_back();
            break;
        }
        Marked para = resolvePrefixes(raw, !(format & DT_NOPREFIX));
        if (hidePrefix)
            para.underlined.clear();
        if (wordBreak) {
            // The wanted count is what is left of fit, so wrapping stops measuring after the lines
            // that show.
            for (Marked &line : wrapParagraph(para, {width, endEllipsis, cut ? fit - lines.size() : 0}, m, font))
                lines.push_back(std::move(line));
            continue;
        }
        // DT_CALCRECT measures the full text, so no ellipsis shortens it.
        if (!(format & DT_CALCRECT)) {
            if (pathEllipsis)
                para.text = ellipsizePath(para.text, width, font);
            else if (endEllipsis)
                para.text = ellipsizeEnd(para.text, width, font);
            dropMarksBeyond(para);
        }
        lines.push_back(std::move(para));
    }

    if (cut) {
        if (lines.size() > fit) {
            lines.resize(fit);
            if (endEllipsis) {
                Marked &last = lines.back();
                // Appending the dots before fitting makes a line that fits keep all its text and
                // still show that more follows.
                last.text = ellipsizeEnd(last.text + Ellipsis, width, font);
                if (!last.text.endsWith(Ellipsis))
                    last.text += Ellipsis;
                dropMarksBeyond(last);
            }
        }
    }

    TextLayout out;
    const int height = int(lines.size()) * lineHeight;
    int top = rect.Top;
    // Vertical centring and bottom alignment apply only to a single line; e.g. a rectangle from 0
    // to 30 with one 16-pixel line puts top at 7.
    if (singleLine && (format & DT_VCENTER))
        top = (rect.Top + rect.Bottom - height) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect.Bottom - height;

    // Widths are left at 0 when neither the caller nor an alignment or DT_CALCRECT reads them,
    // sparing one measure per line.
    const bool measureLines = font.lineWidths || (format & (DT_RIGHT | DT_CENTER | DT_CALCRECT));
    int widest = 0;
    int y = top;
    for (Marked &marked : lines) {
        TextLine line;
        line.text = marked.text;
        line.runs = m.runs(marked.text, measureLines ? &line.width : nullptr);
        widest = std::max(widest, line.width);
        // Each underline spans its marked character: x is the width of the text before it, and the
        // width is the difference once that character is added.
        for (int u : marked.underlined) {
            const int x = m.width(marked.text.left(u));
            line.underlines.push_back({x, m.width(marked.text.left(u + 1)) - x});
        }
        // Right and centre alignment read line.width, which measureLines ensures was measured.
        if (format & DT_RIGHT)
            line.x = rect.Right - line.width;
        else if (format & DT_CENTER)
            line.x = rect.Left + (width - line.width) / 2;
        else
            line.x = rect.Left;
        line.y = y;
        y += lineHeight;
        out.lines.push_back(std::move(line));
    }
    // The bounds run from the rectangle's top-left corner to the widest line and the total height,
    // whatever the alignment.
    out.bounds = {rect.Left, rect.Top, rect.Left + widest, rect.Top + height};
    // For a single line centred vertically or at the bottom, the answer runs from the rectangle's
    // top to the text's bottom; e.g. top 7 and height 16 in a rectangle starting at 0 give 23.
    out.resultHeight = (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) ? top - rect.Top + height : height;
    return out;
}

} // namespace platform
