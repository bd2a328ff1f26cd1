// How much room the string tree's texts take: widths (cached for the main
// text), extents with the measuring events, heights of multiline cells, the
// editor's rectangle and font, and the font's metrics.
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include "platform/ScopeGuard.h"
#include "platform/draw/DrawFlags.h"

#include <climits>

namespace vtree {

using platform::TRect;

// Gives the OnPaintText handler the canvas so it can change font and colours; measuring and
// painting both call it, so a text is measured in the font it is drawn in. Without a handler it
// does nothing.
void TLazyStringTreeWidget::NotifyPaintText(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                            TLSTTextType TextType)
{
    if (OnPaintText)
        OnPaintText(this, &Canvas, Node, Column, TextType);
}

// Starts from the single-line extent. For a multiline node it word-wraps with DT_CALCRECT in a box
// as wide as that single line, then takes the width DrawText leaves. The two measuring events may
// then change the width and the height.
platform::TSize TLazyStringTreeWidget::MeasureTextExtent(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                                         const QString &Text)
{
    platform::TSize extent = Canvas.TextExtent(Text);
    if (GetMultiline(Node)) {
        unsigned flags = platform::DT_CALCRECT | platform::DT_WORDBREAK | platform::DT_NOPREFIX
                         | platform::DT_EDITCONTROL | platform::DT_END_ELLIPSIS | alignmentFlag(Alignment());
        if (UseRightToLeftReading())
            flags |= platform::DT_RTLREADING;
        // A bottom of INT_MAX keeps the height from limiting the wrap.
        TRect r{0, 0, extent.cx, INT_MAX};
        Canvas.DrawText(Text, r, flags);
        extent.cx = r.Width();
    }
    if (OnMeasureTextWidth)
        OnMeasureTextWidth(this, &Canvas, Node, Column, Text, extent.cx);
    if (OnMeasureTextHeight)
        OnMeasureTextHeight(this, &Canvas, Node, Column, Text, extent.cy);
    return extent;
}

// Width of a cell's text plus a TextMargin on each side. For example, a margin of 4 and a text 50
// wide give 58, which is cached for the main column.
int TLazyStringTreeWidget::MeasureNodeWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column)
{
    // A multiline cell takes its whole column.
    if (Column >= 0 && IsValidColumn(Column) && GetMultiline(Node))
        return FHeader.Columns()[Column].Width();
    // The main column's width is kept with the node (the only column of a
    // tree without header columns).
    const bool main = Column == MainColumn();
    // A cached 0 counts as not measured yet, so a width that comes out 0 is measured again each
    // time.
    if (main && CachedTextWidth(Node) > 0)
        return int(CachedTextWidth(Node));
    const QString text = GetText(Node, Column);
    int width = 2 * TextMargin();
    if (!text.isEmpty())
        width += MeasureCellTextWidth(Canvas ? *Canvas : *m_canvas, Node, Column, text);
    if (main)
        SetCachedTextWidth(Node, std::uint32_t(width));
    return width;
}

int TLazyStringTreeWidget::MeasureCellTextWidth(platform::TCanvas &Canvas, PLazyNode Node, TColumnIndex Column,
                                                const QString &Text)
{
    // The font is reset first so that a change the event made for another node does not carry
    // over.
    Canvas.Font().Assign(TreeFont());
    NotifyPaintText(Canvas, Node, Column, TLSTTextType::ttNormal);
    return MeasureTextExtent(Canvas, Node, Column, Text).cx;
}

int TLazyStringTreeWidget::MeasureStaticTextWidth(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column)
{
    // Returns 0 in the same cases in which PaintNodeContent draws no static text. The TextMargin
    // added is the gap DrawCellStaticText leaves before it.
    if (!StringOptions().contains(TLTStringOption::toShowStaticText))
        return 0;
    const QString text = GetStaticText(Node, Column);
    if (text.isEmpty() || Alignment() == TAlignment::taCenter || GetMultiline(Node))
        return 0;
    platform::TCanvas &canvas = Canvas ? *Canvas : *m_canvas;
    canvas.Font().Assign(TreeFont());
    NotifyPaintText(canvas, Node, Column, TLSTTextType::ttStatic);
    return TextMargin() + canvas.TextWidth(text);
}

// An empty S means the node's own text. The height is that of the text wrapped (multiline) or set
// on one line in the cell's text rectangle, as DT_CALCRECT returns it.
int TLazyStringTreeWidget::ComputeNodeHeight(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column, QString S)
{
    if (S.isEmpty())
        S = GetText(Node, Column);
    const bool rightToLeft = readsRightToLeft(Column);
    unsigned flags = platform::DT_CALCRECT
                     | (GetMultiline(Node) ? platform::DT_WORDBREAK | platform::DT_NOPREFIX | platform::DT_EDITCONTROL
                                           : platform::DT_NOPREFIX | platform::DT_SINGLELINE | platform::DT_VCENTER);
    if (rightToLeft)
        flags |= platform::DT_RIGHT | platform::DT_RTLREADING;
    TLTPaintInfo info;
    info.Node = Node;
    info.Column = Column;
    // Without a valid column, the text gets the client area's width.
    if (Column < 0 || !IsValidColumn(Column))
        info.CellRect = {0, 0, ClientWidth(), 0};
    else {
        info.CellRect = {TextMargin() + Margin(), 0, FHeader.Columns()[Column].Width() - TextMargin(), 0};
        if (Column == MainColumn()) {
            TLineImage lines;
            ComputeLineImage(Node, lines);
            // With three line levels and an Indent of 18, the left edge moves 54; with
            // toFixedIndent it moves one level, 18.
            const int levels = toOption(TLTPaintOption::toFixedIndent) ? 1 : int(lines.size());
            info.CellRect.Left += int(Indent()) * levels;
        }
        // Empty neighbours lend the text their room.
        SpanCellRect(info);
    }
    platform::TCanvas &canvas = Canvas ? *Canvas : *m_canvas;
    TRect r = info.CellRect;
    canvas.DrawText(S, r, flags);
    return r.Height();
}

void TLazyStringTreeWidget::GetTextInfo(PLazyNode Node, TColumnIndex Column, platform::TFont &AFont, TRect &R,
                                        QString &Text)
{
    TBaseLazyTreeWidget::GetTextInfo(Node, Column, AFont, R, Text);
    platform::TCanvas &canvas = *m_canvas;
    canvas.Font().Assign(AFont);
    int lineHeight = FTextHeight;
    HookCanvasFont(canvas);
    {
        // Unhooks when the block ends, the handler's exceptions included.
        platform::Finally unhook([this, &canvas] { UnhookCanvasFont(canvas); });
        // Cleared first, so FontChanged reports only this event's change.
        SetFontChanged(false);
        NotifyPaintText(canvas, Node, Column, TLSTTextType::ttNormal);
    }
    if (FontChanged()) {
        AFont.Assign(canvas.Font());
        lineHeight = canvas.TextMetrics().tmHeight;
    }
    Text = GetText(Node, Column);
    R = GetDisplayRect(Node, Column, true, !GetMultiline(Node), false);
    // The horizontal grid line takes the row's bottom pixel.
    if (toOption(TLTPaintOption::toShowHorzGridLines))
        --R.Bottom;
    const int half = (R.Height() - lineHeight) / 2;
    R.Top += half;
    R.Bottom -= half;
}

} // namespace vtree
