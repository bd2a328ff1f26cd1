// The string tree's cell content: the text asked of the application, in the
// node's colours, and its static text beside it.
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "platform/ScopeGuard.h"
#include "platform/draw/DrawFlags.h"

namespace vtree {

using platform::TRect;

// The base gives the next column. With toAutoSpanColumns and a left-to-right text, CellRect also
// grows by each following empty left-to-right visible column. The result is the first column not
// taken, or InvalidColumn when the visible columns run out.
TColumnIndex TLazyStringTreeWidget::SpanCellRect(TLTPaintInfo &PaintInfo)
{
    const TColumnIndex next = TBaseLazyTreeWidget::SpanCellRect(PaintInfo);
    if (!toOption(TLTAutoOption::toAutoSpanColumns) || !ColumnsUsed() || readsRightToLeft(PaintInfo.Column))
        return next;
    // A left-to-right text runs on over the empty left-to-right cells after it.
    const TLazyTreeColumns &columns = FHeader.Columns();
    TColumnIndex column = next;
    // The run stops at a right-to-left column, at a cell with text, or when no visible column
    // follows.
    while (column >= 0 && !readsRightToLeft(column) && IsCellEmpty(PaintInfo.Node, column)) {
        PaintInfo.CellRect.Right += columns[column].Width();
        column = columns.GetNextVisibleColumn(column);
    }
    return column < 0 ? InvalidColumn : column;
}

// Sets the colours in order: tree font and node colour (the disabled colour for a disabled tree),
// then the hot underline and colour, then the selection text colour, which is set last and so wins
// over the hot colour.
void TLazyStringTreeWidget::ApplyTextFontColors(TLTPaintInfo &PaintInfo)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    canvas.Font().Assign(TreeFont());
    canvas.Font().setColor(IsTreeEnabled() ? NodeFontColor() : Colors().GetColor(TLTColors::DisabledColor));
    // The explorer look marks hot and selected rows by their panel only:
    // the text keeps its own colour and is not underlined.
    if (UsesExplorerTheme())
        return;
    PLazyNode node = PaintInfo.Node;
    if (toOption(TLTPaintOption::toHotTrack) && node == HotNode()) {
        platform::FontStyle style = canvas.Font().Style();
        style.underline = true;
        canvas.Font().setStyle(style);
        canvas.Font().setColor(Colors().GetColor(TLTColors::HotColor));
    }
    // The selection colour is only for a pass that draws the selection, and only in the focused
    // column unless the whole row is selected.
    const bool withSelection =
        PaintInfo.PaintOptions.contains(TLTInternalPaintOption::poDrawSelection)
        && (PaintInfo.Column == FocusedColumn() || toOption(TLTSelectionOption::toFullRowSelect));
    if (!withSelection)
        return;
    // The drop target takes the selection colour when dropping on it or when it is selected. Other
    // nodes take it only when selected while PaintsFocused.
    if (node == DropTargetNode()) {
        if (LastDropMode() == TDropMode::dmOnNode || Selected(node))
            canvas.Font().setColor(Colors().GetColor(TLTColors::SelectionTextColor));
    } else if (Selected(node) && PaintsFocused())
        canvas.Font().setColor(Colors().GetColor(TLTColors::SelectionTextColor));
}

void TLazyStringTreeWidget::PaintNodeContent(TLTPaintInfo &PaintInfo)
{
    // Hooked for the whole content, and unhooked on every way out.
    HookCanvasFont(*PaintInfo.Canvas);
    platform::Finally unhook([this, &PaintInfo] { UnhookCanvasFont(*PaintInfo.Canvas); });
    // The cell text is drawn first: DrawCellText may update PaintInfo.NodeWidth, and the static
    // text is placed after that width.
    const TLSTGetCellTextEventArgs args = cellTexts(PaintInfo.Node, PaintInfo.Column);
    if (!args.CellText.isEmpty())
        DrawCellText(PaintInfo, args.CellText);
    if (!args.StaticText.isEmpty() && Alignment() != TAlignment::taCenter && !GetMultiline(PaintInfo.Node)
        && StringOptions().contains(TLTStringOption::toShowStaticText))
        DrawCellStaticText(PaintInfo, args.StaticText);
}

void TLazyStringTreeWidget::DrawCellText(TLTPaintInfo &PaintInfo, const QString &Text)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    PLazyNode node = PaintInfo.Node;
    const TColumnIndex column = PaintInfo.Column;
    ApplyTextFontColors(PaintInfo);
    TRect r = PaintInfo.ContentRect;
    r.Left += TextMargin();
    r.Right -= TextMargin();
    canvas.setTextFlags(0);
    // The disabled colour is applied after NotifyPaintText, so the handler cannot change it.
    const bool disabled = node->States.contains(TLazyNodeState::vsDisabled) || !IsTreeEnabled();
    const unsigned reading = readsRightToLeft(column) ? platform::DT_RTLREADING : 0;
    QString shown = Text;
    unsigned flags = platform::DT_NOPREFIX | reading;
    if (GetMultiline(node)) {
        NotifyPaintText(canvas, node, column, TLSTTextType::ttNormal);
        // For example, a row 60 high and a text 32 high move in 14 at the top and 14 at the
        // bottom.
        const int height = ComputeNodeHeight(&canvas, node, column, Text);
        if (disabled)
            canvas.Font().setColor(Colors().GetColor(TLTColors::DisabledColor));
        flags |= alignmentFlag(PaintInfo.Alignment) | platform::DT_WORDBREAK | platform::DT_END_ELLIPSIS
                 | platform::DT_EDITCONTROL;
        // A text shorter than the row stands in its middle.
        if (height < r.Height()) {
            const int half = (r.Height() - height) / 2;
            r.Top += half;
            r.Bottom -= half;
        }
    } else {
        // The flag is cleared so that only this event's change counts.
        SetFontChanged(false);
        int ellipsisWidth = EllipsisWidth();
        NotifyPaintText(canvas, node, column, TLSTTextType::ttNormal);
        if (FontChanged()) {
            // Another font: the ellipsis and the text are measured in it.
            ellipsisWidth = 0;
            // NodeWidth is measured in the new font, so the shortening check below and the static
            // text's place use it.
            PaintInfo.NodeWidth = 2 * TextMargin() + canvas.TextWidth(Text);
        }
        if (disabled)
            canvas.Font().setColor(Colors().GetColor(TLTColors::DisabledColor));
        flags |= platform::DT_VCENTER | platform::DT_SINGLELINE;
        // Without columns nothing is shortened: the row is as wide as its text.
        if (column < 0)
            flags |= alignmentFlag(PaintInfo.Alignment);
        else if (r.Width() < PaintInfo.NodeWidth - 2 * TextMargin()) {
            shown = FitTextToWidth(canvas, node, column, Text, r.Width(), ellipsisWidth);
            // A shortened text is set at one edge; a centred alignment falls back to the left.
            flags |= PaintInfo.Alignment == TAlignment::taRightJustify ? platform::DT_RIGHT : platform::DT_LEFT;
        } else
            flags |= alignmentFlag(PaintInfo.Alignment);
    }
    // Text flags were cleared to 0 above, so the background is opaque only when the handler set
    // ETO_OPAQUE.
    canvas.SetBkMode(canvas.TextFlags() & platform::ETO_OPAQUE ? platform::OPAQUE : platform::TRANSPARENT);
    RenderCellText(canvas, node, column, shown, r, flags);
}

// An OnShortenString handler that sets done supplies the shortened text; otherwise EllipsizeText
// cuts S to Width.
QString TLazyStringTreeWidget::FitTextToWidth(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                              const QString &S, int Width, int EllipsisWidth)
{
    QString result;
    bool done = false;
    if (OnShortenString)
        OnShortenString(this, &Canvas, Node, Column, S, Width, result, done);
    return done ? result : EllipsizeText(canvasExtent(Canvas), S, Width, EllipsisWidth);
}

// The OnDrawText handler sees the text and rectangle, and may clear defaultDraw to draw the text
// itself.
void TLazyStringTreeWidget::RenderCellText(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                           const QString &Text, TRect R, unsigned Flags)
{
    bool defaultDraw = true;
    if (OnDrawText)
        OnDrawText(this, &Canvas, Node, Column, Text, platform::toQRect(R), defaultDraw);
    // The canvas's DrawText stands in for the platform's DrawTextW.
    if (defaultDraw)
        Canvas.DrawText(Text, R, Flags);
}

// Uses the node's font colour. Under full row select it uses the selection colour by the same rule
// as the cell text.
void TLazyStringTreeWidget::DrawCellStaticText(TLTPaintInfo &PaintInfo, const QString &Text)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    PLazyNode node = PaintInfo.Node;
    canvas.Font().Assign(TreeFont());
    canvas.Font().setColor(NodeFontColor());
    if (toOption(TLTSelectionOption::toFullRowSelect)) {
        const bool highlighted = node == DropTargetNode() ? LastDropMode() == TDropMode::dmOnNode || Selected(node)
                                                          : Selected(node) && PaintsFocused();
        if (highlighted)
            canvas.Font().setColor(Colors().GetColor(TLTColors::SelectionTextColor));
    }
    canvas.setTextFlags(0);
    NotifyPaintText(canvas, node, PaintInfo.Column, TLSTTextType::ttStatic);
    // As with the cell text, the disabled colour overrides the event's colour.
    if (node->States.contains(TLazyNodeState::vsDisabled) || !IsTreeEnabled())
        canvas.Font().setColor(Colors().GetColor(TLTColors::DisabledColor));
    TRect r = PaintInfo.ContentRect;
    // Placed past the text and a margin on the alignment's side. For example, NodeWidth 80 and
    // margin 4 move the left edge 84.
    if (Alignment() == TAlignment::taRightJustify)
        r.Right -= PaintInfo.NodeWidth + TextMargin();
    else
        r.Left += PaintInfo.NodeWidth + TextMargin();
    canvas.SetBkMode(canvas.TextFlags() & platform::ETO_OPAQUE ? platform::OPAQUE : platform::TRANSPARENT);
    canvas.DrawText(Text, r, platform::DT_NOPREFIX | platform::DT_SINGLELINE | platform::DT_VCENTER);
}

} // namespace vtree
