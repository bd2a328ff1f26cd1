// The size of a cell's text as it is shown: its display text in the cell's
// font (one line per CR with multi-line cells, one line without), mini-HTML
// as rendered, rich text as its document lays out, rotated text as its
// rotated box.
#include "controls/base/CellText.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/core/RichText.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "controls/grid/view/paint/RichTextLayout.h"

#include <cmath>
#include <numbers>

namespace controls {

using namespace platform;

TSize TExStringGrid::MeasureCellText(TCanvas &ACanvas, const QString &AText, bool Multiline)
{
    const int lineHeight = ACanvas.TextHeight(QStringLiteral("gh"));
    // A link is measured as it shows: without its protocol unless URLFull.
    const TGridAppearance &look = Appearance();
    const QStringList lines = CellTextLines(AText, Multiline, look.URLShow && !look.URLFull);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, ACanvas.TextWidth(line));
    return {width, lineHeight * int(lines.size())};
}

TSize TExStringGrid::GetCellTextSize(int ACol, int ARow) { return GetCellTextSize(ACol, ARow, false, false); }

TSize TExStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    const TGridAppearance &look = Appearance();
    const int displayCol = DisplColIndex(ACol);
    QImage scratch(1, 1, QImage::Format_ARGB32);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(Font());
    TGridDrawState state;
    TBrush brush;
    // The font of the cell itself (real column ACol), also where hidden
    // columns part its display index from it.
    GetFontProperties(displayCol, ACol, ARow, state, canvas.Font(), brush, false);
    if ((displayCol < FixedCols() || ARow < FixedRows()) && ActiveCellShow() && ActiveCellFont().Style().bold) {
        FontStyle bold = canvas.Font().Style();
        bold.bold = true;
        canvas.Font().setStyle(bold);
    }
    if (look.ZoomFactor != 0)
        canvas.Font().setSize(canvas.Font().Size() + look.ZoomFactor);

    // The room the text has: the cell less the offsets and, with SB, a button.
    TRect r = CellRect(displayCol, ARow);
    r.Left += look.XYOffset.X;
    r.Top += look.XYOffset.Y;
    if (!look.XYOffsetTopLeftOnly) {
        r.Right -= look.XYOffset.X;
        r.Bottom -= look.XYOffset.Y;
    }
    if (SB)
        r.Right -= 17;

    QString text = GetFormattedCell(ACol, ARow);
    const TCellTextKind kind = GetCellTextKind(text, look.EnableHTML);
    if (kind == ckHtml) {
        if (!VS)
            r.Right = 65535;
        r.Bottom = 65535;
        THtmlDrawParams params;
        htmlDrawParams(params);
        params.MeasureOnly = true;
        THtmlDrawResult result;
        DrawHtmlText(canvas, text, r, params, result);
        return {result.MaxLineWidth + 2, result.TotalHeight + 2};
    }
    if (kind == ckFormula)
        text = ReadCellText(ACol, ARow);
    const bool rich = kind == ckRichText && !IsDesigning();
    TRichText richText;
    TFont cellFont;
    if (rich) {
        // The canvas takes the look the text starts in; the document below
        // gives the size.
        cellFont.Assign(canvas.Font());
        richText = readRichText(text);
        if (!richText.runs.empty())
            takeRichFormat(canvas.Font(), richText.runs.front().format, canvas.Font().Size());
        text = richText.plainText();
    }
    int angle = 0;
    const bool rotated = IsRotated(ACol, ARow, angle);
    const TRect room = r;
    TSize size;
    if (!VS) {
        size = MeasureCellText(canvas, text, look.Multilinecells);
    } else {
        r = InflateRect(r, -2, -2);
        if (EditorMode() && Col() == displayCol && Row() == ARow && text.endsWith(u'\n'))
            text += u'w'; // the empty last line counts
        TRect calc = r;
        const unsigned flags =
            DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | (rotated ? DT_SINGLELINE : DT_WORDBREAK);
        const int height = canvas.DrawText(text, calc, flags);
        size = {calc.Right - calc.Left, height};
    }
    if (rotated) {
        // The box the rotated text takes, plus a margin.
        const double a = angle * std::numbers::pi / 180.0;
        const auto part = [](double v) { return std::abs(int(std::nearbyint(v))); };
        size = {part(size.cx * std::cos(a)) + part(size.cy * std::sin(a)) + 12,
                part(size.cx * std::sin(a)) + part(size.cy * std::cos(a)) + 12};
    }
    if (rich) {
        // Laid out in the room painting gives it, inside its margin,
        // wrapped only with the grid's word wrap, every run in its own look;
        // the margin counts on every side, as painting keeps it.
        const int margin = richTextMargin(look);
        const TSize asked = TRichTextLayout(richText, cellFont, room.Right - room.Left - 2 * margin, WordWrap()).size();
        size = {asked.cx + 2 * margin, asked.cy + 2 * margin};
    }
    return size;
}

} // namespace controls
