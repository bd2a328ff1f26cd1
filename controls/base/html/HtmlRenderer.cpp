/*
 * Lays out and draws the mini-HTML text one line at a time. For each line, run makes a Layout pass
 * that measures words and records hit events, then places and aligns the line, resolves hits
 * against the recorded events, and, unless only measuring or hit testing, makes a Replay pass over
 * the same characters that draws them. The two passes keep separate PassState records (font,
 * anchor counter, list level, colour flags), so each pass carries its own state from line to line.
 * Tags go through openingTag and closingTag, picked by their first letters, and text goes through
 * textChunk. Drawn chunks collect into runs that are flushed before every tag and at each line's
 * end.
 */
#include "controls/base/html/HtmlRenderer.h"

#include "controls/base/HtmlColors.h"
#include "controls/base/HtmlText.h"
#include "controls/base/OfficeTheme.h"
#include "controls/base/html/HtmlMarkup.h"

#include "platform/draw/DrawFlags.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace controls {

using namespace platform;

// Evaluated once, during static initialisation.
const bool HtmlXPOrLater = IsWindowsXPOrLater();

namespace html {

namespace {

// FONT SIZE 1 to 5 are these point sizes; any other size is points.
constexpr int kFontSizes[] = {8, 10, 12, 14, 16};

// Measured for a line's glyph height, since it has both an ascender and a descender.
const QString kGh = QStringLiteral("gh");
// Its width is taken off a line's end when the last chunk ends in a blank.
const QString kSpace = QStringLiteral(" ");

// Widths of the words met, by font: shaping a word is the dearest step of a
// layout, and the cells of a grid repeat their words from row to row. Each
// font's table is emptied when it grows past a limit, and so are all of
// them when too many fonts were met.
class WordWidths {
public:
    // The font is looked up again in every call: a font's change count only
    // tells changes of that one font object apart.
    void forget() { m_current = nullptr; }
    // Returns the cached width of word in the canvas's current font, measuring and storing it on a
    // miss.
    int width(TCanvas &canvas, const QString &word)
    {
        const TFont &font = canvas.Font();
        // The table is chosen again only when there is none yet or the font's change count moved
        // since the last choice.
        if (!m_current || m_stamp != font.changeStamp()) {
            // QFont::key identifies family, size and style together, so equal fonts share one
            // table.
            const QString key = font.qfont().key();
            // Texts may name any number of faces and sizes.
            if (m_byFont.size() >= kFontLimit && !m_byFont.contains(key))
                m_byFont.clear();
            // operator[] creates an empty table for a new font; the pointer is taken only after
            // any clear or insert into the outer hash.
            m_current = &m_byFont[key];
            m_stamp = font.changeStamp();
        }
        if (const auto found = m_current->constFind(word); found != m_current->constEnd())
            return found.value();
        // A full table is emptied whole rather than trimmed, so later words start filling it
        // again.
        if (m_current->size() >= kLimit)
            m_current->clear();
        const int w = canvas.TextWidth(word);
        m_current->insert(word, w);
        return w;
    }

private:
    static constexpr qsizetype kLimit = 4096;
    static constexpr qsizetype kFontLimit = 64;
    QHash<QString, QHash<QString, int>> m_byFont;
    QHash<QString, int> *m_current = nullptr;
    std::uint64_t m_stamp = 0;
};

// Each thread has its own cache, so renderers on different threads share no table.
thread_local WordWidths wordWidths;

// Past the end it gives a null character, so tests on a short tag's letters simply fail.
QChar upperAt(QStringView text, qsizetype at) { return at < text.size() ? text[at].toUpper() : QChar(); }

// A value starting with '#' is read as hex, and any other value as a lower-case name: "Red"
// becomes "red" for HtmlColorByName.
TColor colorValue(const QString &value)
{
    const QString upper = value.toUpper();
    return upper.startsWith(u'#') ? HtmlHexColor(upper) : HtmlColorByName(upper.toLower());
}

} // namespace

// The result is rebuilt for every call; the hit anchor passed in stays unless a hit replaces it.
bool Renderer::run(const QString &text)
{
    m_result = THtmlDrawResult{};
    m_result.HitAnchor = m_params.HitAnchor;
    if (m_params.HitTestOnly)
        m_result.ControlID = m_params.ControlID;

    // The pen and brush are put back at the end, and m_reference keeps the entry font that closing
    // tags return to.
    const TColor entryPenColor = m_canvas.Pen().Color();
    const int entryPenWidth = m_canvas.Pen().Width();
    m_entryBrush = m_canvas.Brush().Color();
    m_reference.Assign(m_canvas.Font());
    // Text is drawn with no background of its own, and only tags that set a colour fill behind it.
    m_canvas.Brush().setColor(clNone);
    m_canvas.SetBkMode(TRANSPARENT);

    // Every chunk is drawn as a single line sitting on its box's bottom edge, which is why the
    // baseline and sub/sup offsets move box bottoms.
    m_flags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING;
    if (!m_params.WordWrap)
        m_flags |= DT_END_ELLIPSIS;
    // Right-to-left reading applies only under a right-to-left locale, and then only when BiDiMode
    // is not left-to-right.
    if (QLocale().textDirection() == Qt::RightToLeft) {
        if (m_params.BiDiMode == TBiDiMode::bdRightToLeft)
            m_flags |= DT_RIGHT; // the flags carry no alignment of their own to mirror
        if (m_params.BiDiMode != TBiDiMode::bdLeftToRight)
            m_flags |= DT_RTLREADING;
    }
    m_rightToLeft = m_flags & DT_RTLREADING;

    // Both passes start from the entry font; each then keeps the font its last line ended with.
    m_layout.font.Assign(m_reference);
    m_replay.font.Assign(m_reference);
    m_text = preprocessHtml(text);
    m_result.PlainText.reserve(m_text.size());
    wordWidths.forget();
    // The line starts one pixel in from the rectangle's left, and m_lineWidth is the width the fit
    // test in textChunk compares against.
    m_lineRect = m_rect;
    m_lineRect.Left += 1;
    m_lineWidth = m_lineRect.Width();

    qsizetype pos = 0;
    while (pos < m_text.size()) {
        // The layout pass resumes in the font the previous line's layout ended in, and the glyph
        // height is measured in that font.
        m_canvas.Font().Assign(m_layout.font);
        m_gh = m_canvas.TextHeight(kGh);
        m_line = LineMetrics{m_gh};
        m_events.clear();
        m_lineAnchorTextHit = false;
        // The layout pass may run to the text's end, but it stops where the line ends; layout.p is
        // the first character of the next line.
        const Cursor layout = RenderHtmlPass(PassKind::Layout, pos, m_text.size(), m_lineRect);
        m_layout.font.Assign(m_canvas.Font());
        m_result.MaxLineWidth = std::max(m_result.MaxLineWidth, layout.x);

        // Placement needs the layout width, and hits are resolved before the replay because their
        // events hold positions relative to the placed line.
        const TRect placed = placeLine(layout.x);
        alignLine();
        resolveHits(placed);
        // A hit test has all it needs from the layout.
        if (!m_params.MeasureOnly && !m_params.HitTestOnly) {
            m_canvas.Font().Assign(m_replay.font);
            // The replay covers exactly the characters the layout took, in the placed rectangle.
            RenderHtmlPass(PassKind::Replay, pos, layout.p, placed);
            m_replay.font.Assign(m_canvas.Font());
        }
        if (!m_params.MeasureOnly) {
            // A text hit needs both the horizontal match found in resolveHits and a Y inside the
            // text band just above the baseline.
            const int textBottom = placed.Bottom - m_line.baseline;
            if (m_lineAnchorTextHit && m_params.HitTestOnly && m_params.HitY > textBottom - m_gh
                && m_params.HitY < textBottom)
                m_hit = true;
        }

        // The line's height plus its subscript and superscript room; saturation keeps very long
        // texts from wrapping the total around.
        const int advance = saturatedAdd(saturatedAdd(m_line.height, m_line.subExtra), m_line.supExtra);
        m_lineRect.Top = saturatedAdd(m_lineRect.Top, advance);
        m_result.TotalHeight = saturatedAdd(m_result.TotalHeight, advance);
        ++m_lineNumber;
        // Every line moves on by at least one character, whatever the text.
        pos = layout.dropRest ? m_text.size() : std::max(layout.p, pos + 1);
        // Drawing stops once another line's glyph height would pass the rectangle's bottom, but
        // measuring goes to the end to get the full height.
        if (!m_params.MeasureOnly && saturatedAdd(m_lineRect.Top, m_gh) > m_rect.Bottom)
            break;
    }

    m_canvas.Font().Assign(m_reference);
    // An empty text still reports the height of one line in the entry font.
    if (m_result.TotalHeight == 0)
        m_result.TotalHeight = m_canvas.TextHeight(kGh);
    m_result.AnchorCount = m_layout.anchorCounter;
    m_canvas.Pen().setColor(entryPenColor);
    m_canvas.Pen().setWidth(entryPenWidth);
    m_canvas.Brush().setColor(m_entryBrush);
    // Measuring never reports a hit.
    return m_hit && !m_params.MeasureOnly;
}

Cursor Renderer::RenderHtmlPass(PassKind kind, qsizetype start, qsizetype end, const TRect &line)
{
    Cursor c;
    c.kind = kind;
    // A hit test measures in both passes; otherwise only the replay draws.
    c.measuring = kind == PassKind::Layout || m_params.HitTestOnly;
    c.drawing = !c.measuring;
    c.state = kind == PassKind::Layout ? &m_layout : &m_replay;
    c.finders = kind == PassKind::Layout ? &m_layoutFinders : &m_replayFinders;
    c.R = line;
    // The chunk boxes end above the line's subscript room, so subscripts can drop into it.
    c.R.Bottom -= m_line.subExtra;
    c.start = c.p = start;
    c.end = end;
    c.drawX = c.R.Left;
    // A paragraph background still open from an earlier line fills this line's band before any
    // text.
    if (c.state->paragraphBackground && c.drawing)
        fillParagraphBand(c);
    // The loop also stops for a second list item on the line and for a dropped remainder.
    while (c.p < c.end && !c.lineEnded && !c.stayed && !c.dropRest) {
        if (m_text[c.p] == u'<')
            tag(c);
        else
            textChunk(c);
    }
    endOfLine(c);
    return c;
}

void Renderer::endOfLine(Cursor &c)
{
    flushRun();
    // The trailing blank does not count in the line's width, so alignment ignores it.
    c.x -= c.trailingSpace;
    const PassState &s = *c.state;
    // A focused anchor still open at the line's end gets its rectangle up to here, and the next
    // part starts at the left of the row below.
    if (c.drawing && m_focusOpen && s.inAnchor && s.anchorCounter == m_params.FocusAnchorIndex + 1) {
        m_canvas.DrawFocusRect(InflateRect(Rect(m_focus.Left, m_focus.Top, c.drawX, c.R.Bottom), 1, 0));
        m_focus.Left = m_lineRect.Left + 1;
        m_focus.Top = c.R.Bottom;
    }
}

// The text of a line with an aligned picture stands at the picture's top or
// middle, measured on the line's full height.
void Renderer::alignLine()
{
    // With height 30 and glyph height 14, Top gives baseline 16 and Middle gives 8; the baseline
    // is taken off chunk box bottoms, which lifts the text.
    if (m_line.align == LineAlign::Top)
        m_line.baseline = m_line.height - m_gh;
    else if (m_line.align == LineAlign::Middle)
        m_line.baseline = (m_line.height - m_gh) / 2;
}

TRect Renderer::placeLine(int width) const
{
    TRect placed = m_lineRect;
    // Alignment 1 is right and 2 is centre; anything else leaves the line at the left.
    if (m_alignment == 1) {
        placed.Left = std::max(placed.Left, m_lineRect.Right - width);
    } else if (m_alignment == 2) {
        // With 200 pixels available and a 150-pixel line, the line moves right by 25; a line too
        // wide stays at the left.
        const int free = m_lineRect.Width() - width;
        if (free > 0)
            placed.Left += free / 2;
    }
    // The paragraph indent comes after alignment, so it shifts right- and centre-aligned lines
    // too.
    placed.Left += m_indent;
    placed.Bottom = saturatedAdd(placed.Top, saturatedAdd(m_line.height, m_line.subExtra + m_line.supExtra));
    return placed;
}

void Renderer::resolveHits(const TRect &placed)
{
    using Kind = HitEvent::Kind;
    const int left = placed.Left;
    const int top = placed.Top;
    const int bottom = placed.Bottom - m_line.subExtra;
    // Event positions are relative to the line's start, so the hit X is moved into the same frame.
    const int hx = m_params.HitX - left;
    const int hy = m_params.HitY;
    // Strictly inside, with the event's own height counted from the line's top.
    const auto under = [&](const HitEvent &e) {
        return hx > e.x && hx < e.x + e.width && hy > top && hy < top + e.height;
    };
    for (const HitEvent &e : m_events) {
        switch (e.kind) {
        case Kind::AnchorOpen:
            // The line number lets an anchor that wraps get a rectangle starting at the left of
            // the line where it closes.
            m_anchorStart = {left + e.x, top};
            m_anchorStartLine = m_lineNumber;
            break;
        case Kind::AnchorText:
            // Right to left, words stand mirrored on the line, and so does the test.
            if (const int tx = m_rightToLeft ? placed.Right - m_params.HitX : hx; tx >= e.x && tx <= e.x + e.width) {
                m_lineAnchorTextHit = true;
                // Only a Y below the line's top sets the hit anchor; run then checks the text band
                // for the hit itself.
                if (hy > top) {
                    m_result.HitAnchor = e.ref;
                    m_result.HitAnchorTitle = e.title;
                    m_anchorPending = true;
                }
            }
            break;
        case Kind::AnchorClose:
            // The rectangle is set only for an anchor whose text was hit, when that anchor closes.
            if (m_anchorPending) {
                const TPoint from = m_anchorStartLine == m_lineNumber ? m_anchorStart : TPoint{left, top};
                m_result.HitAnchorRect = Rect(from.X, from.Y, left + e.x, bottom);
                m_result.HitAnchorIndex = e.anchor;
                m_anchorPending = false;
            }
            break;
        case Kind::Image:
            // Images count only inside an anchor.
            if (e.inAnchor && under(e)) {
                m_result.HitAnchor = e.ref;
                m_result.HitAnchorTitle = e.title;
                m_hoveredImage = e.image;
                m_hit = true;
            }
            break;
        case Kind::Control:
            // Every control, a check box as well, is hit from the line's top.
            if (under(e) || (m_params.HitTestOnly && m_params.ControlID == e.control.ID)) {
                m_hit = true;
                m_result.HitAnchor = QStringLiteral("ctrl");
                m_result.HitControlRect = Bounds(left + e.x, top, e.width, e.height);
                m_result.ControlID = e.control.ID;
                m_result.ControlValue = e.control.Value;
                m_result.ControlType = e.control.Type;
            }
            break;
        }
    }
}

// ---- Text ----------------------------------------------------------------

void Renderer::textChunk(Cursor &c)
{
    PassState &s = *c.state;
    // A chunk runs to the next '<' or the range's end; with wrapping it ends just after the next
    // blank, so "two words<B>" gives "two " first.
    qsizetype next = c.finders->tagStart.find(m_text, c.p);
    if (next < 0 || next > c.end)
        next = c.end;
    if (m_params.WordWrap) {
        const qsizetype space = c.finders->space.find(m_text, c.p);
        if (space >= 0 && space < next)
            next = space + 1;
    }
    const QString chunk = decodeHtmlChunk(QStringView(m_text).sliced(c.p, next - c.p));

    // Every chunk, hidden ones too, can raise the line's height; sub and sup reserve a quarter of
    // the chunk's height, 4 pixels for a 16-pixel chunk.
    const int height = m_canvas.TextHeight(chunk);
    m_line.height = std::max(m_line.height, height);
    if (s.sub)
        m_line.subExtra = std::max(m_line.subExtra, height / 4);
    if (s.sup)
        m_line.supExtra = std::max(m_line.supExtra, height / 4);
    // Hidden text goes into the plain text but takes no width and draws nothing.
    if (s.hidden) {
        if (c.kind == PassKind::Layout)
            m_result.PlainText += chunk;
        c.p = next;
        return;
    }

    const int width = chunkWidth(chunk);
    // Anchor text events come only from the layout pass, where c.x is the position relative to the
    // line.
    if (c.kind == PassKind::Layout && s.inAnchor)
        m_events.push_back({.kind = HitEvent::Kind::AnchorText,
                            .x = c.x,
                            .width = width,
                            .anchor = s.anchorCounter,
                            .inAnchor = true,
                            .ref = s.anchorRef,
                            .title = s.anchorTitle});
    // Drawing only happens in the replay, where the chunk always fits, so it comes before the fit
    // test.
    if (c.drawing)
        drawChunk(c, chunk, width);

    // A chunk right after a tag in the middle of a word (wo<B>rd) stays
    // with the word; after a blank it may begin the next line.
    bool fits = c.replay() || c.atStart() || saturatedAdd(c.x, width) < m_lineWidth || width >= m_lineWidth
                || c.last == LastVisible::Other;
    // Without wrapping, the first chunk that overflows ends the layout for the whole text, and the
    // chunk is still taken.
    if (!m_params.WordWrap) {
        if (!fits && c.measuring)
            c.dropRest = true;
        fits = true;
    }
    if (!fits) {
        // The chunk is not consumed, so the next line begins with it.
        c.lineEnded = true;
        return;
    }
    // A word that moves to the next line is written out there, once.
    if (c.kind == PassKind::Layout)
        m_result.PlainText += chunk;
    c.x = saturatedAdd(c.x, width);
    c.drawX = saturatedAdd(c.drawX, width);
    c.p = next;
    const bool endsInSpace = chunk.endsWith(u' ');
    // The space width is remembered so endOfLine can take it off if this chunk ends the line.
    c.trailingSpace = endsInSpace ? wordWidths.width(m_canvas, kSpace) : 0;
    c.last = endsInSpace ? LastVisible::Space : LastVisible::Other;
}

namespace {

// The characters DrawText shows of a text with prefixes: "&x" shows x, "&&"
// one ampersand, and a last lone "&" nothing.
QString shownText(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The ampersand is skipped and the character after it is kept, so "&&" keeps the second
        // one.
        if (text[i] == u'&' && ++i >= text.size())
            break;
        shown += text[i];
    }
    return shown;
}

} // namespace

int Renderer::chunkWidth(const QString &chunk)
{
    // Without tabs DrawText measures the characters it shows as the font does.
    if (!chunk.contains(u'\t'))
        return wordWidths.width(m_canvas, shownText(chunk));
    // With tabs the width comes from DrawText itself, since tab stops depend on the flags.
    TRect measured;
    m_canvas.DrawText(chunk, measured, m_flags | DT_CALCRECT);
    return measured.Width();
}

void Renderer::drawChunk(Cursor &c, const QString &chunk, int width)
{
    const PassState &s = *c.state;
    // FocusAnchorHref takes the address of the focused anchor whenever one of its chunks is drawn.
    if (s.inAnchor && s.anchorCounter == m_params.FocusAnchorIndex + 1)
        m_result.FocusAnchorHref = s.anchorRef;
    // The box runs from the drawing position to the line's right edge; the single-line,
    // bottom-aligned flags place the text on its bottom.
    TRect box = Rect(c.drawX, c.R.Top, c.R.Right, c.R.Bottom);
    if (s.sup)
        box.Bottom -= m_line.supExtra;
    if (s.sub)
        box.Bottom += m_line.subExtra;
    box.Bottom -= m_line.baseline;
    if (m_rightToLeft) {
        // Right to left, the line fills from its right edge, word by word.
        const int right = c.R.Right - (c.drawX - c.R.Left);
        box.Left = right - width;
        box.Right = right;
        flushRun();
        m_run = {chunk, box, width, c.R.Bottom, s.shadow, s.errorMark};
        flushRun();
        return;
    }
    // Only a tag changes the look, and every tag ends the run.
    if (m_run.open() && m_run.box.Left + m_run.width == box.Left && m_run.box.Top == box.Top
        && m_run.box.Bottom == box.Bottom) {
        m_run.text += chunk;
        m_run.width += width;
        return;
    }
    flushRun();
    m_run = {chunk, box, width, c.R.Bottom, s.shadow, s.errorMark};
}

void Renderer::flushRun()
{
    if (!m_run.open())
        return;
    const QString &text = m_run.text;
    const auto draw = [&](const TRect &at) {
        TRect r = at;
        // Orientation is in tenths of a degree, and a rotated font is written with TextOut at one
        // text height above the box's bottom.
        if (m_canvas.Font().Orientation() % 3600 != 0)
            m_canvas.TextOut(r.Left, r.Bottom - m_canvas.TextHeight(text), text);
        else
            m_canvas.DrawText(text, r, m_flags);
    };
    // The shadow is drawn first, offset down and right, and the text colour then returns to the
    // font's.
    if (m_run.shadow) {
        m_canvas.SetTextColor(m_params.ShadowColor);
        draw(OffsetRect(m_run.box, m_params.ShadowOffset, m_params.ShadowOffset));
        m_canvas.SetTextColor(m_canvas.Font().Color());
    }
    draw(m_run.box);
    // The wave covers the run's measured width along the line's bottom, not the box's.
    if (m_run.errorMark)
        errorWave(m_run.box.Left, m_run.box.Left + m_run.width, m_run.lineBottom);
    m_run = {};
}

void Renderer::errorWave(int left, int right, int bottom)
{
    TPen &pen = m_canvas.Pen();
    const TColor color = pen.Color();
    const int penWidth = pen.Width();
    pen.setColor(clRed);
    pen.setWidth(1);
    // x is rounded down to even and the phase depends on x mod 4, so separate waves on one line
    // join into one pattern; left 7 starts at 6, one pixel above bottom.
    int x = left - (left & 1);
    int y = x % 4 == 0 ? bottom + 1 : bottom - 1;
    m_canvas.MoveTo(x, y);
    // Each step goes 2 pixels right and switches between one pixel below and one pixel above the
    // bottom.
    while (x < right) {
        x += 2;
        y = y == bottom + 1 ? bottom - 1 : bottom + 1;
        m_canvas.LineTo(x, y);
    }
    pen.setColor(color);
    pen.setWidth(penWidth);
}

// ---- Tags ----------------------------------------------------------------

void Renderer::tag(Cursor &c)
{
    // Any tag may change the look, so the open run is drawn first.
    flushRun();
    const qsizetype remaining = m_text.size() - c.p;
    // Fewer than three characters cannot form a tag, and the rest of the text is dropped.
    if (remaining < 3) {
        c.dropRest = true;
        return;
    }
    const qsizetype close = c.finders->tagEnd.find(m_text, c.p);
    // A tag without '>' takes the rest of the text, and the rest is dropped after it.
    const qsizetype tagEnd = close < 0 ? m_text.size() : close + 1;
    const QStringView tagText = QStringView(m_text).sliced(c.p, tagEnd - c.p);
    // A closing tag needs at least four characters, as in "</B>".
    if (tagText[1] == u'/' && remaining > 3)
        closingTag(c, tagText);
    else
        openingTag(c, tagText);
    // A held list item is not consumed, so the next line starts at it.
    if (c.stayed)
        return;
    c.p = tagEnd;
    if (close < 0)
        c.dropRest = true;
}

void Renderer::setFontStyle(bool FontStyle::*flag, bool on)
{
    FontStyle style = m_canvas.Font().Style();
    style.*flag = on;
    m_canvas.Font().setStyle(style);
}

TColor Renderer::brushColor() const
{
    const TBrush &brush = m_canvas.Brush();
    // A clear brush reads as no colour, so restoring it later leaves a clear background.
    return brush.Style() == TBrushStyle::bsClear ? clNone : brush.Color();
}

void Renderer::setBrushColor(TColor color) { m_canvas.Brush().setColor(color); }

void Renderer::fillParagraphBand(const Cursor &c)
{
    // The band spans the whole rectangle's width for the line's height, not only the text.
    m_canvas.FillColor(Rect(m_rect.Left, c.R.Top, m_rect.Right, saturatedAdd(c.R.Top, m_line.height)), brushColor());
}

void Renderer::openingTag(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    TFont &font = m_canvas.Font();
    // Only the first one or two letters choose the action, so "<BR>" and "<BRX>" both end the
    // line.
    const QChar first = upperAt(tag, 1);
    const QChar second = upperAt(tag, 2);
    switch (first.unicode()) {
    case u'A':
        openAnchor(c, tag);
        break;
    case u'B':
        if (second == u'>') {
            setFontStyle(&FontStyle::bold, true);
        } else if (second == u'R') {
            if (c.kind == PassKind::Layout)
                m_result.PlainText += u'\r';
            c.lineEnded = true;
        } else if (second == u'L') {
            // When blinking text is hidden, it takes the entry brush colour.
            if (!m_params.BlinkVisible)
                font.setColor(m_entryBrush);
        } else if (second == u'O' && c.drawing) {
            body(tag);
        }
        break;
    case u'C':
        control(c, tag);
        break;
    case u'E':
        s.errorMark = true;
        break;
    case u'F':
        fontTag(c, tag);
        break;
    case u'H':
        if (second == u'I') {
            if (c.drawing) {
                s.hiFontColor = font.Color();
                s.hiBrush = brushColor();
                setBrushColor(HtmlHighlightColors().Background);
                font.setColor(HtmlHighlightColors().Text);
            }
        } else if (second == u'R') {
            c.lineEnded = true;
            if (c.drawing) {
                const TColor color = m_canvas.Pen().Color();
                m_canvas.Pen().setColor(clBlack);
                m_canvas.MoveTo(c.R.Left, c.R.Bottom + 1);
                m_canvas.LineTo(c.R.Right, c.R.Bottom + 1);
                m_canvas.Pen().setColor(color);
            }
        }
        break;
    case u'I':
        if (second == u'>') {
            setFontStyle(&FontStyle::italic, true);
        } else if (second == u'M') {
            image(c, tag);
        } else if (second == u'N') {
            const THtmlAttribute at = htmlAttribute(tag, u"X");
            const int n = leadingNumber(at.value);
            // The X position only moves the line forward: at x 25, X="40" gives x 40 and drawX
            // m_rect.Left plus 40.
            if (n > c.x) {
                c.x = n;
                c.drawX = m_rect.Left + n;
            }
        }
        break;
    case u'L':
        listItem(c);
        break;
    case u'P':
        paragraph(c, tag);
        break;
    case u'R': {
        const int angle = leadingNumber(htmlAttribute(tag, u"A").value, true);
        // Only the first rotation saves the font, so the closing tag returns to the font from
        // before any rotation.
        if (!s.unrotated)
            s.unrotated = font;
        // The angle is wrapped to a full turn and given in tenths: 450 becomes 90, set as 900.
        font.setOrientation(angle % 360 * 10);
        break;
    }
    case u'S':
        // SUB and SUP are told apart by their whole names, since both start with "SU".
        if (tag.startsWith(u"<SUB>", Qt::CaseInsensitive))
            s.sub = true;
        else if (tag.startsWith(u"<SUP>", Qt::CaseInsensitive))
            s.sup = true;
        else if (second == u'H')
            s.shadow = true;
        else if (second == u'>')
            setFontStyle(&FontStyle::strikeOut, true);
        break;
    case u'U':
        if (second == u'>') {
            setFontStyle(&FontStyle::underline, true);
        } else {
            // Any other tag starting with U opens a deeper list level and ends the line.
            ++s.listLevel;
            c.lineEnded = true;
        }
        break;
    case u'Z':
        s.hidden = true;
        break;
    default:
        break;
    }
}

void Renderer::closingTag(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    TFont &font = m_canvas.Font();
    const QChar first = upperAt(tag, 2);
    const QChar second = upperAt(tag, 3);
    switch (first.unicode()) {
    case u'A':
        closeAnchor(c);
        break;
    case u'B':
        // Only the exact "</B>" ends bold; any other closing tag starting with B returns the font
        // to the entry colour.
        if (tag.compare(u"</B>", Qt::CaseInsensitive) == 0)
            setFontStyle(&FontStyle::bold, false);
        else
            font.setColor(m_reference.Color());
        break;
    case u'E':
        s.errorMark = false;
        break;
    case u'F':
        // The face and height return to the entry font's, not to those from before the FONT tag.
        font.setName(m_reference.Name());
        font.setHeight(m_reference.Height());
        if (!m_params.KeepColors && c.drawing) {
            font.setColor(m_reference.Color());
            if (s.fontBrush)
                setBrushColor(*std::exchange(s.fontBrush, std::nullopt));
        }
        break;
    case u'H':
        if (c.drawing) {
            if (s.hiFontColor)
                font.setColor(*std::exchange(s.hiFontColor, std::nullopt));
            if (s.hiBrush)
                setBrushColor(*std::exchange(s.hiBrush, std::nullopt));
        }
        break;
    case u'I':
        setFontStyle(&FontStyle::italic, false);
        break;
    case u'L':
        c.lineEnded = true;
        break;
    case u'P':
        c.lineEnded = true;
        if (c.drawing) {
            // The brush from before the paragraph comes back, and later lines stop filling the
            // band.
            if (s.paragraphBrush)
                setBrushColor(*std::exchange(s.paragraphBrush, std::nullopt));
            s.paragraphBackground = false;
        }
        break;
    case u'R':
        if (s.unrotated) {
            font.Assign(*s.unrotated);
            s.unrotated.reset();
        }
        break;
    case u'S':
        // Either closing tag starting with "SU" ends both subscript and superscript.
        if (second == u'U') {
            s.sub = false;
            s.sup = false;
        } else if (second == u'H') {
            s.shadow = false;
        } else {
            setFontStyle(&FontStyle::strikeOut, false);
        }
        break;
    case u'U':
        // "</UL>" at level 2 goes back to level 1; at level 0 it ends underlining instead.
        if (tag.compare(u"</U>", Qt::CaseInsensitive) == 0 || s.listLevel < 1)
            setFontStyle(&FontStyle::underline, false);
        else
            --s.listLevel;
        break;
    case u'Z':
        s.hidden = false;
        break;
    default:
        break;
    }
}

bool Renderer::hovered(const PassState &s) const
{
    // Without HoverOnly every anchor counts as hovered.
    return !m_params.HoverOnly || s.anchorCounter == m_params.HoverAnchorIndex;
}

void Renderer::openAnchor(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    TFont &font = m_canvas.Font();
    // The focused anchor is the one opened after FocusAnchorIndex others, compared before the
    // count goes up, so later tests use the index plus one.
    if (c.drawing && s.anchorCounter == m_params.FocusAnchorIndex) {
        m_focus.Left = c.drawX;
        m_focus.Top = c.R.Top;
        m_focusOpen = true;
    }
    ++s.anchorCounter;
    // Hover styling is applied only when drawing; the saved brush and colour come back in
    // closeAnchor.
    if (hovered(s) && c.drawing) {
        setFontStyle(&FontStyle::underline, true);
        if (m_params.HoverBackColor != clNone) {
            s.anchorBrush = brushColor();
            setBrushColor(m_params.HoverBackColor);
        }
        if (m_params.HoverTextColor != clNone) {
            s.anchorFontColor = font.Color();
            font.setColor(m_params.HoverTextColor);
        }
    }
    // The anchor colour applies unless a hover text colour belongs to this very anchor.
    if (!m_params.KeepColors
        && (m_params.HoverTextColor == clNone || s.anchorCounter != m_params.HoverAnchorIndex || !m_params.HoverOnly))
        font.setColor(m_params.AnchorColor);
    s.anchorRef = htmlAttribute(tag, u"HREF").value;
    s.anchorTitle = htmlAttribute(tag, u"TITLE").value;
    s.inAnchor = true;
    // The open event's x is where the anchor rectangle starts in resolveHits.
    if (c.kind == PassKind::Layout)
        m_events.push_back({.kind = HitEvent::Kind::AnchorOpen, .x = c.x, .anchor = s.anchorCounter});
}

void Renderer::closeAnchor(Cursor &c)
{
    PassState &s = *c.state;
    TFont &font = m_canvas.Font();
    if (hovered(s) && c.drawing) {
        setFontStyle(&FontStyle::underline, false);
        if (m_params.HoverBackColor != clNone)
            setBrushColor(s.anchorBrush);
        if (m_params.HoverTextColor != clNone)
            font.setColor(s.anchorFontColor);
    }
    // After the anchor, the text returns to the entry colour, not to the colour before the anchor.
    if (!m_params.KeepColors)
        font.setColor(m_reference.Color());
    s.inAnchor = false;
    if (c.kind == PassKind::Layout)
        m_events.push_back({.kind = HitEvent::Kind::AnchorClose, .x = c.x, .anchor = s.anchorCounter});
    // The focus rectangle ends at this point and sits one glyph height above the line's baseline.
    if (c.drawing && m_focusOpen && s.anchorCounter == m_params.FocusAnchorIndex + 1) {
        m_focus.Right = c.drawX;
        m_focus.Bottom = c.R.Bottom - m_line.baseline;
        m_focus.Top = m_focus.Bottom - m_gh;
        m_canvas.DrawFocusRect(InflateRect(m_focus, 1, 0));
        m_focusOpen = false;
    }
}

void Renderer::fontTag(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    TFont &font = m_canvas.Font();
    const QString face = htmlAttribute(tag, u"FACE").value;
    // A face name that is present is set upper-cased.
    if (!face.isEmpty())
        font.setName(face.toUpper());
    const QString color = htmlAttribute(tag, u" COLOR").value;
    if (!color.isEmpty() && !m_params.KeepColors)
        font.setColor(colorValue(color));
    const QString background = htmlAttribute(tag, u"BGCOLOR").value;
    // The brush before the FONT tag is saved when drawing, so the closing tag can restore it.
    if (!background.isEmpty() && c.drawing && !m_params.KeepColors) {
        s.fontBrush = brushColor();
        setBrushColor(colorValue(background));
    }
    const THtmlAttribute size = htmlAttribute(tag, u"SIZE");
    if (size.present) {
        // Without a number ("0", "+1", "big") the size reads 0 points: the
        // font of no height, which the system draws at its default size.
        const int n = leadingNumber(size.quoted ? QStringView(size.value) : size.rest);
        // SIZE="3" gives 12 points; SIZE="20" gives 20 points.
        if (n >= 1 && n <= 5)
            font.setSize(kFontSizes[n - 1]);
        else
            font.setSize(n);
    }
}

void Renderer::paragraph(Cursor &c, QStringView tag)
{
    PassState &s = *c.state;
    // The checks run in this order, so when the value names several alignments, CENTER wins over
    // LEFT, and LEFT over RIGHT.
    const QString align = htmlAttribute(tag, u"ALIGN").value.toUpper();
    if (align.contains(u"RIGHT"))
        m_alignment = 1;
    if (align.contains(u"LEFT"))
        m_alignment = 0;
    if (align.contains(u"CENTER"))
        m_alignment = 2;
    // Written without quotes the indent has no value, and reads 0.
    const THtmlAttribute indent = htmlAttribute(tag, u"INDENT");
    if (indent.present)
        m_indent = leadingNumber(indent.value);
    const THtmlAttribute background = htmlAttribute(tag, u"BGCOLOR");
    // An empty colour value fills with no colour, and paragraphBackground lets the following lines
    // fill their bands too.
    if (background.present && c.drawing) {
        const TColor color = background.value.isEmpty() ? clNone : colorValue(background.value);
        s.paragraphBackground = true;
        s.paragraphBrush = brushColor();
        setBrushColor(color);
        fillParagraphBand(c);
    }
}

void Renderer::listItem(Cursor &c)
{
    // One item to a line: a second one begins the next line.
    if (c.listItem && !c.replay()) {
        c.stayed = true;
        return;
    }
    c.listItem = true;
    const int level = c.state->listLevel;
    // Twelve pixels a level, counted wide: a text may nest deep.
    const int indent = int(std::min<long long>(12LL * level, INT32_MAX));
    c.x = saturatedAdd(c.x, indent);
    c.drawX = saturatedAdd(c.drawX, indent - 12);
    if (c.drawing) {
        // The bullet of odd levels, the circle of even ones. They were drawn
        // as "\u00B7" and "o" in the symbol-encoded "Symbol" font; the fonts
        // here are Unicode ones, where "\u00B7" is a middle dot, so the
        // bullet's own character in the text's font stands in.
        const QString bullet = level % 2 == 1 ? QStringLiteral("\u2022") : QStringLiteral("o");
        TRect box = Rect(c.drawX, c.R.Top, c.R.Right, c.R.Bottom - m_line.baseline);
        m_canvas.DrawText(bullet, box, m_flags);
    }
    c.drawX += 12;
}

} // namespace html

// A new renderer is built for every call, and its result says whether the hit point fell on
// something.
bool DrawHtmlText(TCanvas &Canvas, const QString &Text, const TRect &Rect, const THtmlDrawParams &Params,
                  THtmlDrawResult &Result)
{
    return html::Renderer(Canvas, Rect, Params, Result).run(Text);
}

} // namespace controls
