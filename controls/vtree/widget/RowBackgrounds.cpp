// A row's background and highlights: erasing (colour, background picture,
// full-row selection), the selection and focus of a cell, dotted lines, the
// drop mark between rows.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "platform/ThemeParts.h"

#include <algorithm>

namespace vtree {

using platform::TRect;
using enum TLTInternalPaintOption;

// Fills a rectangle 1 pixel high from Left to Right inclusive, in either order, with the dotted
// pattern.
void TBaseLazyTreeWidget::DottedHorzLine(TLTPaintInfo &PaintInfo, int Left, int Y, int Right)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    // The gaps take the brush's colour: a new brush pattern sets the
    // canvas's background colour from it.
    canvas.Brush().setColor(BackGroundColor());
    canvas.Brush().setPattern(linePattern());
    canvas.FillRect({std::min(Left, Right), Y, std::max(Left, Right) + 1, Y + 1});
    // Back to solid, so the next fill on this canvas is not patterned.
    canvas.Brush().setStyle(platform::TBrushStyle::bsSolid);
}

void TBaseLazyTreeWidget::DottedVertLine(TLTPaintInfo &PaintInfo, int Top, bool UseSelectionColor, int X, int Bottom)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    TColor gaps = BackGroundColor();
    // Under a selection the gaps take the selection colour, focused or unfocused like the row.
    if (UseSelectionColor)
        gaps = PaintsFocused() ? Colors().GetColor(TLTColors::FocusedSelectionColor)
                               : Colors().GetColor(TLTColors::UnfocusedSelectionColor);
    canvas.Brush().setColor(gaps);
    canvas.Brush().setPattern(linePattern());
    canvas.FillRect({X, std::min(Top, Bottom), X + 1, std::max(Top, Bottom) + 1});
    canvas.Brush().setStyle(platform::TBrushStyle::bsSolid);
}

void TBaseLazyTreeWidget::TileBackgroundBitmap(platform::TCanvas &Canvas, TRect R, platform::TPoint Offset)
{
    const int width = Background().width();
    const int height = Background().height();
    // An empty picture is no background.
    if (width <= 0 || height <= 0)
        return;
    // Keeps negative offsets in range. Example: -5 modulo 32 gives 27.
    auto positiveMod = [](int value, int modulus) { return ((value % modulus) + modulus) % modulus; };
    // Starting inside the picture at the offset keeps the pattern continuous across rows and while
    // scrolling. Example: height 32 and an offset of 40 start at 8, so the first piece is 24 rows
    // and the later ones are 32.
    int y0 = positiveMod(R.Top + Offset.Y + BackgroundOffsetY(), height);
    for (int y = R.Top; y < R.Bottom; y0 = 0) {
        const int pieceHeight = std::min(height - y0, R.Bottom - y);
        int x0 = positiveMod(R.Left + Offset.X + BackgroundOffsetX(), width);
        for (int x = R.Left; x < R.Right; x0 = 0) {
            const int pieceWidth = std::min(width - x0, R.Right - x);
            Canvas.DrawImage(x, y, Background().copy(x0, y0, pieceWidth, pieceHeight));
            x += pieceWidth;
        }
        y += pieceHeight;
    }
}

void TBaseLazyTreeWidget::PlaceStaticBackground(platform::TCanvas &Canvas, TRect R, platform::TPoint Offset)
{
    // The colour fills the whole rectangle; the picture then covers only its own place in tree
    // coordinates.
    Canvas.FillColor(R, Color());
    const TRect picture{BackgroundOffsetX(), BackgroundOffsetY(), BackgroundOffsetX() + Background().width(),
                        BackgroundOffsetY() + Background().height()};
    const TRect moved = OffsetRect(R, Offset.X, Offset.Y);
    // Example: a picture at (10, 10), 100 by 50, and R (0, 0, 200, 20) moved by (0, 30) overlap at
    // (10, 30, 110, 50). That part is drawn at (10, 0) from the picture's (0, 20).
    const TRect part = IntersectRect(picture, moved);
    if (IsRectEmpty(part))
        return;
    Canvas.DrawImage(part.Left - Offset.X, part.Top - Offset.Y,
                     Background().copy(part.Left - picture.Left, part.Top - picture.Top, part.Width(), part.Height()));
}

void TBaseLazyTreeWidget::EraseNodeBackground(TLTPaintInfo &PaintInfo, bool ShowBackground, TRect R, bool Translate)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    TColor color = BackGroundColor();
    TItemEraseAction action = TItemEraseAction::eaDefault;
    // Translated: the picture follows the horizontal scroll, and R's top is
    // where the picture's rows begin.
    platform::TPoint offset{0, 0};
    if (Translate) {
        offset = {-EffectiveOffsetX(), R.Top};
        R = OffsetRect(R, 0, -R.Top);
    }
    // The handler may change the colour and the action. eaColor fills with its colour, and eaNone
    // leaves the rectangle untouched.
    RaiseBeforeItemErase(&canvas, PaintInfo.Node, platform::toQRect(R), color, action);
    switch (action) {
    case TItemEraseAction::eaColor:
        canvas.FillColor(R, color);
        break;
    case TItemEraseAction::eaNone:
        break;
    case TItemEraseAction::eaDefault:
        if (ShowBackground) {
            if (toOption(TLTPaintOption::toStaticBackground))
                PlaceStaticBackground(canvas, R, offset);
            else
                TileBackgroundBitmap(canvas, R, offset);
        } else if (PaintInfo.PaintOptions.contains(poDrawSelection) && toOption(TLTSelectionOption::toFullRowSelect)
                   && Selected(PaintInfo.Node) && !toOption(TLTPaintOption::toUseBlendedSelection)
                   && !UsesExplorerTheme()) {
            // With horizontal grid lines the bottom pixel row gets the background colour and the
            // selection stops above it, so the line stays visible.
            if (toOption(TLTPaintOption::toShowHorzGridLines)) {
                canvas.FillColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, color);
                --R.Bottom;
            }
            const bool focused = PaintsFocused();
            canvas.Brush().setColor(
                Colors().GetColor(focused ? TLTColors::FocusedSelectionColor : TLTColors::UnfocusedSelectionColor));
            canvas.Pen().setColor(Colors().GetColor(focused ? TLTColors::FocusedSelectionBorderColor
                                                            : TLTColors::UnfocusedSelectionBorderColor));
            const int radius = int(SelectionCurveRadius());
            // The brush fills the selection and the pen draws its border.
            canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, radius, radius);
        } else
            canvas.FillColor(R, color);
        break;
    }
    // The handler gets the rectangle as erased: translated, and shortened by a grid line.
    RaiseAfterItemErase(&canvas, PaintInfo.Node, platform::toQRect(R));
}

void TBaseLazyTreeWidget::blendSelection(platform::TCanvas &Canvas, TRect Inner, TColor Color)
{
    // The row bitmap's pixels are tinted directly: the painter lets go first.
    TRect device = OffsetRect(Inner, -Canvas.WindowOrg().X, -Canvas.WindowOrg().Y);
    // Inner is in canvas coordinates; subtracting the window origin turns it into image pixels,
    // clipped to the bitmap.
    device = IntersectRect(device, {0, 0, Canvas.image()->width(), Canvas.image()->height()});
    if (IsRectEmpty(device))
        return;
    // The painter must release the image before its pixels are written directly.
    Canvas.endPainting();
    QImage &row = *Canvas.image();
    AlphaBlendRect(nullptr, row, device, {}, TPixelBlend::pbColorTint, SelectionBlendFactor(), Color);
    // The tint counts the alpha byte as a colour byte; the row stays opaque,
    // as a screen bitmap's alpha means nothing.
    for (int y = std::max(device.Top, 0); y < std::min(device.Bottom, row.height()); ++y) {
        auto *line = reinterpret_cast<QRgb *>(row.scanLine(y));
        for (int x = device.Left; x < device.Right; ++x)
            line[x] |= 0xFF000000u;
    }
}

void TBaseLazyTreeWidget::DecorateCell(TLTPaintInfo &PaintInfo, int WindowOrgX, int MaxWidth)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    // The column colour goes under everything else in the cell.
    if (PaintInfo.PaintOptions.contains(poColumnColor) && IsValidColumn(PaintInfo.Column))
        canvas.FillColor(PaintInfo.CellRect, FHeader.Columns()[PaintInfo.Column].Color());
    QRect content = platform::toQRect(PaintInfo.ContentRect);
    RaiseBeforeCellPaint(&canvas, PaintInfo.Node, PaintInfo.Column, TLTCellPaintMode::cpmPaint,
                         platform::toQRect(PaintInfo.CellRect), content);
    // QRect's right and bottom are inclusive, hence the +1. A null rectangle from the handler
    // keeps the earlier one.
    if (!content.isNull())
        PaintInfo.ContentRect = {content.left(), content.top(), content.right() + 1, content.bottom() + 1};
    TRect inner = PaintInfo.ContentRect;
    const int nodeWidth = PaintInfo.NodeWidth;
    // Without grid extensions the selection hugs the text: inner narrows to the node's width,
    // placed by the alignment.
    if (!toOption(TLTMiscOption::toGridExtensions))
        alignTextRect(inner, nodeWidth, PaintInfo.Alignment, false);
    if (UsesExplorerTheme()) {
        decorateExplorerCell(PaintInfo, inner);
        return;
    }
    PLazyNode node = PaintInfo.Node;
    const bool focused = PaintsFocused();
    const bool inFocusColumn = PaintInfo.Column == FocusedColumn() || toOption(TLTSelectionOption::toFullRowSelect);
    const bool wholeCell = toOption(TLTMiscOption::toGridExtensions) || toOption(TLTSelectionOption::toFullRowSelect);
    const int radius = int(SelectionCurveRadius());
    if (inFocusColumn && PaintInfo.PaintOptions.contains(poDrawSelection)) {
        bool draw = false;
        // A drop target shows the drop colours when dropping on it or when it is selected. A drop
        // above or below an unselected target draws nothing.
        if (node == DropTargetNode()) {
            if (LastDropMode() == TDropMode::dmOnNode || Selected(node)) {
                canvas.Brush().setColor(Colors().GetColor(TLTColors::DropTargetColor));
                canvas.Pen().setColor(Colors().GetColor(TLTColors::DropTargetBorderColor));
                draw = true;
            } else {
                canvas.Brush().setStyle(platform::TBrushStyle::bsClear);
            }
        } else if (Selected(node)) {
            canvas.Brush().setColor(
                Colors().GetColor(focused ? TLTColors::FocusedSelectionColor : TLTColors::UnfocusedSelectionColor));
            canvas.Pen().setColor(Colors().GetColor(focused ? TLTColors::FocusedSelectionBorderColor
                                                            : TLTColors::UnfocusedSelectionBorderColor));
            draw = true;
        }
        if (draw) {
            if (wholeCell)
                inner = PaintInfo.CellRect;
            if (!IsRectEmpty(inner)) {
                if (toOption(TLTPaintOption::toUseBlendedSelection) && canvas.image()) {
                    // Only the row picture's own pixels are tinted.
                    TRect tinted = inner;
                    // Clipped to the part of the row the bitmap holds, from WindowOrgX to
                    // WindowOrgX + MaxWidth.
                    tinted.Left = std::max(tinted.Left, WindowOrgX);
                    tinted.Right = std::min(tinted.Right, WindowOrgX + MaxWidth);
                    blendSelection(canvas, tinted, canvas.Brush().Color());
                } else
                    canvas.RoundRect(inner.Left, inner.Top, inner.Right, inner.Bottom, radius, radius);
            }
        }
    }
    // Without the explorer look only the focused cell is framed, also in a
    // full-row selection.
    if (PaintInfo.Column == FocusedColumn() && PaintInfo.PaintOptions.contains(poDrawFocusRect) && focused
        && node == FocusedNode())
        drawDottedFrame(canvas, toOption(TLTMiscOption::toGridExtensions) ? PaintInfo.CellRect : inner);
}

TRect TBaseLazyTreeWidget::explorerRowRect(const TLTPaintInfo &PaintInfo) const
{
    // Spans the whole scroll range. Without columns, a full-row selection reaches at least the
    // client's width, and vertical grid lines leave their last pixel free.
    TRect row{0, PaintInfo.CellRect.Top, RangeX(), PaintInfo.CellRect.Bottom};
    if (!ColumnsUsed() && toOption(TLTSelectionOption::toFullRowSelect))
        row.Right = std::max(row.Right, ClientWidth());
    if (toOption(TLTPaintOption::toShowVertGridLines))
        --row.Right;
    return row;
}

// The explorer look: selection, hot row and focus as the theme's item
// backgrounds, over the whole row with a full-row selection.
void TBaseLazyTreeWidget::decorateExplorerCell(TLTPaintInfo &PaintInfo, TRect Inner)
{
    platform::TCanvas &canvas = *PaintInfo.Canvas;
    PLazyNode node = PaintInfo.Node;
    const bool fullRow = toOption(TLTSelectionOption::toFullRowSelect);
    const bool gridExtensions = toOption(TLTMiscOption::toGridExtensions);
    const bool focused = PaintsFocused();
    const bool inFocusColumn = PaintInfo.Column == FocusedColumn() || fullRow;
    const TRect row = explorerRowRect(PaintInfo);
    if ((gridExtensions || fullRow) && (node == DropTargetNode() || Selected(node)))
        Inner = PaintInfo.CellRect;
    // A full-row selection without grid extensions uses the whole row, and otherwise the cell's
    // inner rectangle.
    const auto itemRect = [&] { return fullRow && !gridExtensions ? row : Inner; };
    const bool hotRow =
        toOption(TLTPaintOption::toHotTrack) && node == HotNode() && (PaintInfo.Column == HotColumn() || fullRow);
    if (inFocusColumn && PaintInfo.PaintOptions.contains(poDrawSelection) && !IsRectEmpty(Inner)) {
        if (node == DropTargetNode()) {
            if (LastDropMode() == TDropMode::dmOnNode || Selected(node))
                drawExplorerItem(canvas, platform::TREIS_SELECTED, itemRect());
            else
                canvas.Brush().setStyle(platform::TBrushStyle::bsClear);
        } else if (Selected(node) && !hotRow) {
            drawExplorerItem(canvas, focused ? platform::TREIS_SELECTED : platform::TREIS_SELECTEDNOTFOCUS, itemRect());
        }
    }
    if (hotRow)
        drawExplorerItem(canvas,
                         Selected(node) && !toOption(TLTPaintOption::toAlwaysHideSelection)
                             ? platform::TREIS_HOTSELECTED
                             : platform::TREIS_HOT,
                         itemRect());
    if (inFocusColumn && PaintInfo.PaintOptions.contains(poDrawFocusRect) && focused && node == FocusedNode()
        && (PaintInfo.Column == FocusedColumn() || fullRow)) {
        // A focused, selected node takes the hot-selected look, and a focused, unselected one
        // takes the theme's focus frame.
        if (Selected(node))
            drawExplorerItem(canvas, platform::TREIS_HOTSELECTED, itemRect());
        else
            drawExplorerFocus(canvas, itemRect());
    }
}

void TBaseLazyTreeWidget::drawDottedFrame(platform::TCanvas &Canvas, const TRect &R)
{
    // The canvas's text and background colours are set for the frame and restored afterwards.
    const TColor textColor = Canvas.TextColor();
    const TColor bkColor = Canvas.BkColor();
    Canvas.SetTextColor(platform::clWhite);
    Canvas.SetBkColor(platform::clBlack);
    Canvas.DrawFocusRect(R);
    Canvas.SetTextColor(textColor);
    Canvas.SetBkColor(bkColor);
}

void TBaseLazyTreeWidget::PaintNodeDropMark(platform::TCanvas &Canvas, PLazyNode, TRect R)
{
    // Only drops above or below a node get a mark.
    if (LastDropMode() != TDropMode::dmAbove && LastDropMode() != TDropMode::dmBelow)
        return;
    const platform::TPenStyle pen = Canvas.Pen().Style();
    const TColor brush = Canvas.Brush().Color();
    Canvas.Pen().setStyle(platform::TPenStyle::psClear);
    // The canvas's brush keeps a clear style when its colour is set, so the
    // mark asks for a solid one.
    const platform::TBrushStyle style = Canvas.Brush().Style();
    Canvas.Brush().setStyle(platform::TBrushStyle::bsSolid);
    Canvas.Brush().setColor(Colors().GetColor(TLTColors::DropMarkColor));
    const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
    // A bar along the edge with both ends bent inward. Example: a row 100 wide gives (2, t), (98,
    // t), (98, t+6), (94, t+2), (6, t+2), (2, t+6). The mark below is the mirror image, a little
    // deeper.
    if (LastDropMode() == TDropMode::dmAbove) {
        const platform::TPoint mark[] = {{l + 2, t},     {r - 2, t},     {r - 2, t + 6},
                                         {r - 6, t + 2}, {l + 6, t + 2}, {l + 2, t + 6}};
        Canvas.Polygon(mark);
    } else {
        const platform::TPoint mark[] = {{l + 2, b - 1}, {r - 2, b - 1}, {r - 2, b - 8},
                                         {r - 7, b - 3}, {l + 7, b - 3}, {l + 2, b - 8}};
        Canvas.Polygon(mark);
    }
    // Pen style, brush colour and brush style go back to what they were before the mark.
    Canvas.Pen().setStyle(pen);
    Canvas.Brush().setColor(brush);
    Canvas.Brush().setStyle(style);
}

} // namespace vtree
