// The page's header and footer (time, date, page number and title at their
// positions, multi-line and mini-HTML titles), the borders around the
// printed block and the start of the next page.
#include "controls/base/CellText.h"
#include "controls/base/FormatSettings.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/print/PrintEngine.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace controls {

using namespace platform;

namespace {

// True for the two left positions, where joinInto puts a part in front of the position's text
// rather than behind it.
bool isLeft(TPrintPosition p) { return p == ppTopLeft || p == ppBottomLeft; }

// A part joined into a position's text: in front at the left positions,
// behind elsewhere, with a blank between (also when the text was empty).
void joinInto(std::array<QString, 7> &texts, TPrintPosition p, const QString &part)
{
    // The position's value indexes the seven texts, so only values 0..6 may reach here.
    QString &text = texts[std::size_t(p)];
    // For example, part "B" joined into text "A" gives "B A" at ppTopLeft and "A B" at ppTopRight.
    // An empty text still gets the blank, so "B " results.
    text = isLeft(p) ? part + u' ' + text : text + u' ' + part;
}

} // namespace

// Translates the grid's format into a QLocale format, one run of a letter (case ignored) at a
// time, and formats When with it. With "/" and ":" as the separators, "dd/mm/yyyy hh:nn" becomes
// "dd'/'MM'/'yyyy' 'hh':'mm".
QString PrintDateTimeText(const QDateTime &When, const QString &Format)
{
    // The grid's letters: d..dddd day, ddddd and dddddd the short and long
    // date, m..mmmm month (minutes right after an hour), y year, h hour,
    // n minute, s second, "/" and ":" the separators, quotes literal text.
    const QLocale locale;
    const TFormatSettings &fs = formatSettings();
    QString out;
    // Literal text is quoted in one piece: two quoted pieces side by side
    // would read as a quote.
    QString pending;
    const auto literal = [&pending](const QString &text) { pending += text; };
    // Flushes the literal text gathered so far as one quoted piece, doubling any quote inside it
    // as QLocale reads it, then appends the field's letters.
    const auto field = [&out, &pending](const QString &letters) {
        if (!pending.isEmpty())
            out += u'\'' + pending.replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
        pending.clear();
        out += letters;
    };
    // Whether the last field was an hour, so that a following "m" or "mm" means minutes. Spaces
    // and ":" leave it as it was.
    bool afterHour = false;
    for (qsizetype i = 0; i < Format.size();) {
        const QChar c = Format[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < Format.size() && Format[i + run].toLower() == lower)
            ++run;
        // A quoted piece is copied up to the matching quote. An unclosed quote takes the rest of
        // the format.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = Format.indexOf(c, i + 1);
            literal(Format.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? Format.size() : end + 1;
            continue;
        }
        // Five d's give the locale's short date, six or more its long date.
        if (lower == u'd' && run >= 5) {
            field(locale.dateFormat(run == 5 ? QLocale::ShortFormat : QLocale::LongFormat));
        } else if (lower == u'd') {
            field(QString(std::min<qsizetype>(run, 4), u'd'));
        } else if (lower == u'y') {
            field(run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
        } else if (lower == u's') {
            field(QString(std::min<qsizetype>(run, 2), u's'));
        } else if (lower == u'm') {
            // After an hour, one or two m's are minutes. Otherwise they are a month, capped at
            // four letters ("MMMM").
            field(afterHour && run <= 2 ? QString(run, u'm') : QString(std::min<qsizetype>(run, 4), u'M'));
        } else if (lower == u'h') {
            field(QString(std::min<qsizetype>(run, 2), u'h'));
        } else if (lower == u'n') {
            field(QString(std::min<qsizetype>(run, 2), u'm'));
        } else if (c == u'/') {
            literal(QString(fs.DateSeparator));
            // Each separator is taken alone, so "//" gives two separators rather than one run.
            run = 1;
        } else if (c == u':') {
            literal(QString(fs.TimeSeparator));
            run = 1;
        } else {
            // Any other character is literal and ends up quoted, so QLocale never reads it as a
            // field.
            literal(QString(run, c));
        }
        if (lower != u' ' && c != u':')
            afterHour = lower == u'h';
        i += run;
    }
    // Flushes literal text left at the end of the format.
    field(QString());
    return locale.toString(When, out);
}

QString JoinWithSpace(const QString &A, const QString &B)
{
    if (B.isEmpty())
        return A;
    if (A.isEmpty())
        return B;
    return A + u' ' + B;
}

// With split strips the number is "page in strip-strip", e.g. "2-3" for the second page of the
// third strip, with no offset or total. Otherwise it is P+1 plus PageNumberOffset, e.g. "1/5" with
// PageNumSep "/" and 5 counted pages. The event gets the strip-relative number when strips are
// split and may rewrite the text.
QString TGridPrintEngine::PrintPageNumberText()
{
    QString text;
    int pageNum = P + 1;
    if (stripsSplit) {
        pageNum = rowPageInStrip + 1;
        text = QString::number(pageNum) + u'-' + QString::number(stripNumber + 1);
    } else {
        // The sums are widened to 64 bits so that a large offset cannot overflow int.
        text = QString::number(std::int64_t(P) + settings.PageNumberOffset + 1);
        // The total is known only after a count (not with FastPrint).
        if (!settings.PageNumSep.isEmpty() && !printing.FastPrint() && st.PageNum > 1)
            text += settings.PageNumSep + QString::number(std::int64_t(st.PageNum) + settings.MaxPagesOffset);
    }
    grid.DoPrintGetPageNum(pageNum, stripNumber + 1, text);
    return text;
}

QString TGridPrintEngine::htmlTitleText() const
{
    const QStringList &lines = settings.TitleLines;
    if (settings.Title == ppNone || !settings.TitleText.isEmpty() || lines.isEmpty())
        return {};
    QString joined = lines.join(QString());
    // The lines are joined without separators before testing for mini-HTML; only an HTML result is
    // returned.
    return GetCellTextKind(joined, grid.Appearance().EnableHTML) == ckHtml ? joined : QString();
}

// The page's width right of LeftSize in screen pixels, e.g. W 2000 and LeftSize 100 give 1900 /
// 2.6458 ≈ 718. It is at least 1.
int TGridPrintEngine::htmlTitlePixelWidth() const { return std::max(1, int(std::lround((W - settings.LeftSize) / L))); }

int TGridPrintEngine::htmlTitlePixelHeight(const QString &html) const
{
    // Measures on a scratch 1×1 image. The height limit 0xFFFF lets the text take what height it
    // needs; the result is at least 1, so a picture can be made from it.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas screen(&scratch);
    screen.Font().Assign(settings.HeaderFont);
    THtmlDrawParams params;
    params.MeasureOnly = true;
    THtmlDrawResult measured;
    DrawHtmlText(screen, html, {0, 0, htmlTitlePixelWidth(), 0xFFFF}, params, measured);
    return std::max(1, measured.TotalHeight);
}

// Returns the height in print units that a top mini-HTML title took, which rowPages moves the
// first row down by. It returns 0, drawing nothing, while counting or outside the pages asked for.
int TGridPrintEngine::RenderPrintHeaderFooter()
{
    if (!drawing() || !pageInRange())
        return 0;
    std::array<QString, 7> texts;
    // An owner's clock lets every page of a job show a fixed time.
    const QDateTime now = printing.PrintClock ? printing.PrintClock() : QDateTime::currentDateTime();
    if (settings.Time != ppNone)
        joinInto(texts, settings.Time, PrintDateTimeText(now, QStringLiteral("hh:nn")));
    if (settings.Date != ppNone)
        joinInto(texts, settings.Date, PrintDateTimeText(now, settings.DateFormat));
    if (settings.PageNr != ppNone)
        joinInto(texts, settings.PageNr,
                 settings.PagePrefix + u' ' + PrintPageNumberText() + u' ' + settings.PageSuffix);
    const QString htmlTitle = htmlTitleText();
    const QStringList &lines = settings.TitleLines;
    const bool titleTop = isTopPosition(settings.Title);
    if (settings.Title != ppNone) {
        // TitleText takes the place of the title lines. Otherwise only the first plain line joins
        // the position's text; the other lines are drawn below it.
        if (!settings.TitleText.isEmpty()) {
            joinInto(texts, settings.Title, settings.TitleText);
        } else if (!lines.isEmpty() && htmlTitle.isEmpty()) {
            QString &text = texts[std::size_t(settings.Title)];
            text = isLeft(settings.Title) ? JoinWithSpace(lines.first(), text) : JoinWithSpace(text, lines.first());
        }
    }
    // The canvas's font and brush are restored at the end, so rows drawn after the header keep
    // theirs.
    TFont keepFont;
    keepFont.Assign(canvas.Font());
    TBrush keepBrush;
    keepBrush.Assign(canvas.Brush());
    // A clear brush keeps the text from painting a background over the page.
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    const bool moreLines = settings.TitleText.isEmpty() && lines.size() > 1 && htmlTitle.isEmpty();
    // Uses the canvas's current font, so it must follow setPrintFont. Right texts end 20 units (2
    // mm) inside RightSize; centred texts are centred on the whole page width.
    const auto xOf = [&](TPrintPosition p, const QString &text) {
        const int w = canvas.TextWidth(text);
        if (p == ppTopLeft || p == ppBottomLeft)
            return settings.LeftSize;
        if (p == ppTopRight || p == ppBottomRight)
            return W - w - settings.RightSize - 20;
        return (W - w) / 2;
    };

    setPrintFont(settings.HeaderFont);
    // y grows upwards, so the header sits HeaderSize below the top, and extra title lines step
    // down by one "gh" height each.
    const int yh = -settings.HeaderSize;
    for (TPrintPosition p : {ppTopLeft, ppTopRight, ppTopCenter})
        if (!texts[std::size_t(p)].isEmpty())
            canvas.TextOut(xOf(p, texts[std::size_t(p)]), yh, texts[std::size_t(p)]);
    const int gh = canvas.TextHeight(QStringLiteral("gh"));
    if (titleTop && moreLines)
        for (qsizetype i = 1; i < lines.size(); ++i)
            canvas.TextOut(xOf(settings.Title, lines[i]), yh - int(i) * gh, lines[i]);
    int htmlHeight = 0;
    if (!htmlTitle.isEmpty()) {
        const int pixelWidth = htmlTitlePixelWidth();
        const int pixelHeight = htmlTitlePixelHeight(htmlTitle);
        QImage picture(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            TCanvas c(&picture);
            c.Font().Assign(settings.HeaderFont);
            THtmlDrawParams draw;
            draw.AnchorColor = grid.Appearance().URLColor;
            THtmlDrawResult result;
            DrawHtmlText(c, htmlTitle, {0, 0, pixelWidth, pixelHeight}, draw, result);
        }
        // The picture's height in pixels becomes print units; the target rectangle runs downwards
        // from its top edge.
        const int height = int(std::lround(pixelHeight * L));
        if (titleTop) {
            canvas.StretchImage({settings.LeftSize, -settings.HeaderSize, W, -settings.HeaderSize - height}, picture);
            htmlHeight = height;
        } else {
            // Under the footer line, hanging from the top of the band.
            canvas.StretchImage({settings.LeftSize, H + footerBand, W, H + footerBand - height}, picture);
        }
    }

    setPrintFont(settings.FooterFont);
    const bool bottomLines = isBottomPosition(settings.Title) && moreLines;
    const int fh = canvas.TextHeight(QStringLiteral("gh"));
    // H is negative, so H + footerBand is the top of the band above the page's bottom edge, and
    // the footer's text sits a gap and a line above it.
    int yf = H + footerBand + S8 + footerLineHeight;
    // Title lines 2..n go down from the first; a band too low for them
    // would print them past the page's edge, so the footer stands higher,
    // in the room the rows left for the extra lines.
    if (bottomLines)
        yf = std::max(yf, H + int(lines.size()) * fh);
    for (TPrintPosition p : {ppBottomLeft, ppBottomRight, ppBottomCenter})
        if (!texts[std::size_t(p)].isEmpty())
            canvas.TextOut(xOf(p, texts[std::size_t(p)]), yf, texts[std::size_t(p)]);
    if (bottomLines)
        for (qsizetype i = 1; i < lines.size(); ++i)
            canvas.TextOut(xOf(settings.Title, lines[i]), yf - int(i) * fh, lines[i]);
    canvas.Font().Assign(keepFont);
    canvas.Brush().Assign(keepBrush);
    return htmlHeight;
}

void TGridPrintEngine::DrawPrintBlockBorders(int C1, int C2, int Yb)
{
    if (!drawing() || !pageInRange())
        return;
    // When the fixed columns repeat, the frame starts at their left edge rather than at the
    // strip's first column.
    const int x0 = repeatFixedCols ? st.Indents[0] : st.Indents[std::size_t(C1)];
    const int x1 = st.Indents[std::size_t(C2 + 1)];
    const int top = -E - settings.TitleSpacing;
    const int bottom = Yb + S8 / 2;
    const TPrintBorders b = settings.Borders;
    if (b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal) {
        const TPoint frame[] = {{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}, {x0, top}};
        canvas.Polyline(frame);
    }
    if (b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal) {
        canvas.MoveTo(x0, bottom);
        canvas.LineTo(x1, bottom);
    }
    // Vertical lines go only at the left edges of repeated fixed columns.
    if ((b == pbDouble || b == pbVertical || b == pbAroundVertical) && repeatFixedCols)
        for (int i = 0; i < grid.FixedCols(); ++i) {
            canvas.MoveTo(st.Indents[std::size_t(i)], top);
            canvas.LineTo(st.Indents[std::size_t(i)], bottom);
        }
}

void TGridPrintEngine::StartNextPrintPage()
{
    // P+2 is the next page's number from 1. Nothing is done past the pages asked for, or while
    // counting.
    if (P + 2 < st.PageFrom || P + 2 > st.PageTo || !drawing())
        return;
    if (stopIfPrinterGone())
        return;
    // A new device page is started only once the current page was printed itself. With PageFrom 3,
    // page 3 starts the printer's first page, with no blank page before it.
    if (mode == TPrintMode::Print && P + 1 >= st.PageFrom && printer)
        printer->NewPage();
    // A new page resets the device's mapping; the pen and fonts stay ours.
    canvas.SetMapMode(MM_LOMETRIC);
    if (printing.OnPrintPage)
        printing.OnPrintPage(&grid, canvas, P + 2, W, H);
    // The page event's handler may have deleted the printer; checking here stops the run before
    // anything more is drawn.
    stopIfPrinterGone();
}

} // namespace controls
