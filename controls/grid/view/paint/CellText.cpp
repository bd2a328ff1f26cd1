// The text of a cell: selection colours, then plain text by DrawText's
// rules (one line unless multi-line cells or word wrap), a password mask,
// URLs underlined without their protocol, mini-HTML through the HTML
// renderer and rich text laid out as it is measured.
#include "controls/base/CellText.h"
#include "controls/base/HtmlText.h"
#include "controls/base/LineBreaks.h"
#include "controls/base/TextTransform.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/base/paint/ErrorWave.h"
#include "controls/grid/model/core/RichText.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "controls/grid/view/paint/RichTextLayout.h"
#include "controls/grid/view/paint/SortIndicator.h"
#include "controls/grid/view/state/GridMouseState.h"
#include "platform/draw/ColorMath.h"

namespace controls {

using namespace platform;

namespace {

unsigned plainTextFlags(const QString &text, const TGridAppearance &look, TAlignment ha, TVAlignment va, bool ww,
                        QString &shown)
{
    unsigned flags = DT_EDITCONTROL;
    shown = text;
    if (CountTextLines(text, look.Multilinecells) == 1 && !ww) {
        QString rest = text;
        CutFirstLine(rest, false, shown);
        flags = DT_SINGLELINE;
        if (look.EnhTextSize)
            flags |= DT_END_ELLIPSIS;
    }
    if (ww && !look.Multilinecells && look.EnhTextSize)
        flags |= DT_END_ELLIPSIS;
    flags |= DT_EXPANDTABS | DT_NOPREFIX;
    flags |= ha == taRightJustify ? DT_RIGHT : ha == taCenter ? DT_CENTER : DT_LEFT;
    flags |= va == vtaCenter ? DT_VCENTER : va == vtaBottom ? DT_BOTTOM : DT_TOP;
    flags |= ww || look.Multilinecells ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
    return flags;
}

} // namespace

void takeRichFormat(TFont &font, const TRichCharFormat &format, int baseSize)
{
    font.setStyle({format.bold, format.italic, format.underline, format.strikeOut});
    font.setSize(format.halfPoints > 0 ? std::max(1, format.halfPoints / 2) : baseSize);
}

void TExStringGrid::RenderRichCell(int ACol, int ARow, TRect ARect, TCanvas &Canvas)
{
    if (IsDesigning())
        return;
    const TGridAppearance &look = Appearance();
    const bool selected = look.ShowSelection && IsSelected(ACol, ARow)
                          && !(ACol == Col() && ARow == Row() && !Options().testFlag(goDrawFocusSelected)
                               && !m_mouseActions.DisjunctRowSelect && !m_mouseActions.DisjunctColSelect);
    const TColor only = selected && !SelectionRTFKeep() ? look.SelectionTextColor : clNone;
    // The canvas's pixels are the 96 dpi ones the margin is given in. The
    // text wraps at the width left, as a formatted range of rich text does.
    const int margin = richTextMargin(look);
    const TRect inner = InflateRect(ARect, -margin, -margin);
    TRichTextLayout layout(readRichText(GetFormattedCell(RealColIndex(ACol), ARow)), Canvas.Font(),
                           inner.Right - inner.Left, true);
    layout.draw(Canvas, inner, Canvas.Font().Color(), only);
}

QString TExStringGrid::DisplayCellText(int ACol, int ARow)
{
    QString text = GetFormattedCell(ACol, ARow);
    if (isRichText(text))
        text = readRichText(text).plainText();
    return text;
}

void TExStringGrid::renderCellText(TCellPaint &cell)
{
    const TGridAppearance &look = Appearance();
    TCanvas &canvas = cell.canvas;
    TColor anchorColor = look.URLColor;
    if (cell.state.testFlag(gdSelected) && !cell.fixedLike && look.ShowSelection) {
        if (isColorSet(look.SelectionColor))
            canvas.Brush().setColor(look.SelectionColor);
        if (isColorSet(look.SelectionTextColor) && isEnabled())
            canvas.Font().setColor(look.SelectionTextColor);
        anchorColor = look.SelectionTextColor;
    }

    QString text = GetFormattedCell(cell.realCol.v, cell.row);
    TCellTextKind kind = GetCellTextKind(text, look.EnableHTML);
    // A formula shows what it reads as, not its source.
    if (kind == ckFormula) {
        text = ReadCellText(cell.realCol.v, cell.row);
        kind = GetCellTextKind(text, look.EnableHTML);
    }
    if (DoIsPasswordCell(cell.realCol.v, cell.row))
        FillWithChar(text, look.PasswordChar);

    TRect r = cell.rect;
    if (IsFixed(cell.col.v, cell.row)) {
        r.Left += GridLineWidth();
        r.Top += GridLineWidth();
    }
    const TCellScrollClip scrolled(*this, cell, r);
    renderCellBackground(cell, r);
    const bool filterButton =
        cell.row == FilterDropDownRow() && cell.row < FixedRows() && DoGetColumnFilter(cell.realCol.v);
    if (filterButton)
        renderFilterButton(canvas, cell.realCol, r);
    renderSelectionFrame(cell);
    if (!cell.graphicText)
        return;
    // The text stands on the cell's colour or the background's gradient,
    // either of which may be fixed: a palette's text that does not read on
    // it gives way to one that does, and the link's fixed blue is lightened
    // on a dark window until it reads.
    const TColor face = isColorSet(cell.backgroundFace) ? cell.backgroundFace : canvas.Brush().Color();
    canvas.Font().setColor(readableOn(face, canvas.Font().Color()));
    anchorColor = legibleOn(face, anchorColor);
    // The rows a node holds are indented by their level; the node row's
    // own text starts at the cell's edge.
    r.Left += NodeTextIndent(*this, cell.realCol, cell.row);
    r.Left += look.XYOffset.X;
    if (!look.XYOffsetTopLeftOnly)
        r.Right -= look.XYOffset.X;
    r.Top += look.XYOffset.Y;
    // The indicator moves right past a graphic left of the text.
    int sortOffset = 0;
    const bool sortCell = ShowsSortIndicator(cell.col.v, cell.row);
    if (cell.graphic && cell.graphic->FCellType != ctNode) {
        const TSize room = cell.graphicSize;
        if (cell.graphic->FCellHAlign == haLeft
            || (cell.graphic->FCellHAlign == haBeforeText && cell.ha == taLeftJustify))
            sortOffset = room.cx;
        if (cell.graphic->FCellHAlign == haBeforeText)
            r.Left += room.cx;
        else if (cell.graphic->FCellHAlign == haAfterText)
            r.Right -= room.cx;
        if (cell.graphic->FCellVAlign == vaAboveText)
            r.Top += room.cy;
        else if (cell.graphic->FCellVAlign == vaUnderText)
            r.Bottom -= room.cy;
    }
    canvas.SetBkMode(TRANSPARENT);

    if (kind == ckHtml) {
        THtmlDrawParams params;
        htmlDrawParams(params, cell.col.v, cell.row);
        params.AnchorColor = anchorColor;
        params.BlinkVisible = !EnableBlink() || GridBlink();
        if (htmlButtonHeld(cell.realCol, cell.row)) {
            // The BUTTON control under the press is drawn pressed while held.
            params.MouseDown = true;
            params.HitX = mouse().ClickPosX;
            params.HitY = mouse().ClickPosY;
        }
        THtmlDrawResult result;
        TRect hr = r;
        hr.Left -= 1;
        if (sortCell)
            hr.Right -= 10;
        // Mini-HTML keeps 18 pixels clear of the filter button's edge, the
        // button's 16 taken above.
        if (filterButton)
            hr.Right -= 2;
        // Highlighted parts (<HI>, the search's marks) in this grid's colours.
        SetHtmlHighlightColors(look.HighlightColor, look.HighlightTextColor);
        DrawHtmlText(canvas, text, hr, params, result);
        cell.textWidth = result.MaxLineWidth + 2;
        if (sortCell)
            RenderSortIndicator(canvas, cell.realCol.v, sortIndicatorY(r, cell.va), hr.Right + 2);
        return;
    }
    if (kind == ckRichText) {
        RenderRichCell(cell.col.v, cell.row, r, canvas);
        return;
    }

    const bool url = look.URLShow && IsUrlText(text);
    if (url) {
        if (!look.URLFull)
            StripUrlProtocol(text);
        FontStyle style = canvas.Font().Style();
        style.underline = true;
        canvas.Font().setStyle(style);
        canvas.Font().setColor(anchorColor);
    }
    QString shown;
    const unsigned flags = plainTextFlags(text, look, cell.ha, cell.va, cell.ww, shown);
    if (cell.graphic && !shown.isEmpty()) {
        TRect measure = r;
        canvas.DrawText(shown, measure, flags | DT_CALCRECT);
        cell.textWidth = measure.Right - measure.Left + 2;
    }
    const TRect textRect = r;
    const int sortX = sortCell ? sortIndicatorX(textRect, canvas.TextWidth(shown), cell.ha, sortOffset) : 0;
    if (sortCell && cell.ha == taCenter)
        r.Left += 10;
    if (!shown.isEmpty())
        canvas.DrawText(shown, r, flags);
    r = textRect;
    if (cell.graphic && (cell.graphic->FCellType == ctEmpty || cell.graphic->FCellType == ctValue)
        && cell.graphic->FCellErrLen > 0)
        DrawErrorWave(canvas, shown, r, canvas.TextHeight(QStringLiteral("gh")), cell.graphic->FCellErrFrom,
                      cell.graphic->FCellErrLen);
    if (url) {
        FontStyle style = canvas.Font().Style();
        style.underline = false;
        canvas.Font().setStyle(style);
    }
    if (sortCell)
        RenderSortIndicator(canvas, cell.realCol.v, sortIndicatorY(r, cell.va), sortX);
}

} // namespace controls
