#include "controls/dropdown/paint/TextFitting.h"

#include "controls/base/html/DrawHtmlText.h"
#include "controls/base/html/HtmlRenderer.h"

#include <algorithm>
#include <cstdint>

namespace controls {

using namespace platform;

QSize MeasureTextSize(TCanvas &canvas, const QString &text)
{
    if (text.isEmpty())
        return {0, 0};
    TRect r = Rect(0, 0, 1000, 500);
    canvas.DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    return {r.Right, r.Bottom};
}

QString FitTextWithEllipsis(TCanvas &canvas, const QString &text, int maxWidth, bool addEllipsis)
{
    if (canvas.TextWidth(text) <= maxWidth)
        return text;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        QString candidate = text.left(text.size() - n);
        if (addEllipsis)
            candidate += QStringLiteral("...");
        if (canvas.TextWidth(candidate) < maxWidth)
            return candidate;
    }
    return text;
}

namespace {

QSize renderHtmlCaption(TCanvas &canvas, const QString &text, const TRect &r, bool draw, const TImageList *images)
{
    THtmlDrawParams params;
    params.Images = images;
    params.MeasureOnly = !draw;
    // The drop-downs' fixed rendering colours.
    params.ShadowColor = clGray;
    params.HoverBackColor = clNone;
    params.HoverTextColor = clNone;
    params.AnchorColor = clBlue;
    THtmlDrawResult result;
    DrawHtmlText(canvas, text, r, params, result);
    return {result.MaxLineWidth, result.TotalHeight};
}

// Text the renderer lays out as bare words: nothing in it is a tag, an
// entity or a prefix, nor a tab or a line break, which it measures or
// turns otherwise.
bool bareWords(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c == u'<' || c == u'&' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

} // namespace

template <class Held>
int TWordWidths::widthOf(TCanvas &canvas, QStringView word, Held held)
{
    if (const auto found = m_words.find(rawKey(word)); found != m_words.end()) {
        found->metAgain = true;
        return found->width;
    }
    if (m_words.size() >= kLimit) {
        m_words.removeIf([](const auto &entry) { return !entry.value().metAgain; });
        // Most of them met again: the words shared are too many to keep.
        if (m_words.size() >= kLimit / 2)
            m_words.clear();
        for (Entry &entry : m_words)
            entry.metAgain = false;
    }
    // Measured as held: the canvas keeps the texts it measured, and a
    // view's text may go.
    QString kept = held();
    const int w = canvas.TextWidth(kept);
    m_words.insert(std::move(kept), {w, false});
    return w;
}

int TWordWidths::width(TCanvas &canvas, const QString &word)
{
    return widthOf(canvas, word, [&word] { return word; });
}

int TWordWidths::width(TCanvas &canvas, QStringView word)
{
    return widthOf(canvas, word, [word] { return word.toString(); });
}

QSize DrawHtmlCaption(TCanvas &canvas, const QString &text, const TRect &r, const QObject *, bool draw,
                      const TImageList *images)
{
    if (text.isEmpty())
        return {0, 0};
    if (!draw) {
        TWordWidths words;
        return MeasureHtmlCaption(canvas, text, r, images, words);
    }
    return renderHtmlCaption(canvas, text, r, true, images);
}

QSize MeasureHtmlCaption(TCanvas &canvas, const QString &text, const TRect &r, const TImageList *images,
                         TWordWidths &words)
{
    if (text.isEmpty())
        return {0, 0};
    if (!bareWords(text))
        return renderHtmlCaption(canvas, text, r, false, images);
    // The renderer's layout of bare words, step for step. A word ends after
    // each space (so a run of spaces is a run of one-space words) and is
    // as wide as the font's rounded advance of it. A line takes words while
    // its width stays under the rectangle's less one pixel; its first word,
    // and a word at least that wide, it takes whatever the width. A line is
    // as wide as its words less the space that ends its last one, and as
    // high as the font's "gh".
    const int room = r.Width() - 1;
    const int spaceWidth = words.width(canvas, QStringLiteral(" "));
    int widest = 0;
    int lines = 0;
    int x = 0;
    int trailingSpace = 0;
    bool lineStart = true;
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype space = text.indexOf(u' ', p);
        const qsizetype next = space < 0 ? text.size() : space + 1;
        const int w = p == 0 && next == text.size() ? words.width(canvas, text)
                                                    : words.width(canvas, QStringView(text).sliced(p, next - p));
        if (!lineStart && html::saturatedAdd(x, w) >= room && w < room) {
            widest = std::max(widest, x - trailingSpace);
            ++lines;
            x = 0;
            trailingSpace = 0;
            lineStart = true;
            continue;
        }
        x = html::saturatedAdd(x, w);
        trailingSpace = space < 0 ? 0 : spaceWidth;
        lineStart = false;
        p = next;
    }
    widest = std::max(widest, x - trailingSpace);
    ++lines;
    const long long height = static_cast<long long>(lines) * canvas.TextHeight(QStringLiteral("gh"));
    return {widest, int(std::min<long long>(height, INT32_MAX))};
}

} // namespace controls
