/*
 * Paints the faces of item lists and colour panels onto a canvas. Item faces take the hot, then
 * the selected, state colours, and go through DrawFaceRect when flat or DrawRoundedButtonFace when
 * the appearance keeps a top border colour. Palette boxes draw only the border lines their place
 * in a column asks for, so stacked boxes share edges. Cube cells and swatches set pen and brush
 * themselves before each shape.
 */
#include "controls/dropdown/paint/SelectorPainting.h"

#include "controls/base/paint/DrawHelpers.h"
#include "controls/base/paint/Fills.h"
#include "controls/dropdown/paint/Gradient.h"

namespace controls {

using namespace platform;

void PaintSelectorItemFace(TCanvas &canvas, const TRect &r, const TItemAppearance &a, bool hot, bool selected,
                           TColor panelColor)
{
    // An item neither hot nor selected is a plain fill of the panel colour, with no border.
    if (!hot && !selected) {
        canvas.FillColor(r, panelColor);
        return;
    }
    TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
    TColor face = clNone, faceTo = clNone, mirror = clNone, mirrorTo = clNone;
    // Hot first, then selected: a state's border, where set, frames the item
    // alone; a selected item that is also hot keeps the hot border unless it
    // has one of its own.
    const auto takeState = [&](TColor stateFace, TColor stateFaceTo, TColor stateMirror, TColor stateMirrorTo,
                               TColor stateBorder) {
        face = stateFace;
        faceTo = stateFaceTo;
        mirror = stateMirror;
        mirrorTo = stateMirrorTo;
        if (stateBorder != clNone) {
            border = stateBorder;
            top = bottom = edge = clNone;
        }
    };
    // Example: hot and selected with BorderColorSelected none takes the selected face colours but
    // keeps BorderColorHot and, if that was set, the flat face.
    if (hot)
        takeState(a.ColorHot, a.ColorHotTo, a.ColorMirrorHot, a.ColorMirrorHotTo, a.BorderColorHot);
    if (selected)
        takeState(a.ColorSelected, a.ColorSelectedTo, a.ColorMirrorSelected, a.ColorMirrorSelectedTo,
                  a.BorderColorSelected);
    // Top is none when the appearance has none or a state's border cleared it; then the face is
    // flat with a one-pixel border.
    if (top == clNone) {
        DrawFaceRect(&canvas, r, face, faceTo, border, 1, gdVertical);
        return;
    }
    TButtonFaceColors colors;
    colors.Color = face;
    colors.ColorTo = faceTo;
    colors.MirrorColor = mirror;
    colors.MirrorColorTo = mirrorTo;
    colors.Highlight = top;
    colors.Shadow = bottom;
    colors.Border = border;
    colors.Corner = edge;
    colors.Background = panelColor;
    DrawRoundedButtonFace(canvas, r, colors, TButtonFacePart::Whole);
}

TColor selectorItemTextColor(const TItemAppearance &a, bool hot, bool selected, TColor normal)
{
    // Selected text wins over hot text when both hold.
    if (selected)
        return a.ColorSelectedText;
    if (hot)
        return a.ColorHotText;
    return normal;
}

void PaintColorBox(TCanvas &canvas, const TRect &box, TColor color, TItemPos pos, bool hot, bool selected,
                   const TColorBoxAppearance &look)
{
    TRect r = box;
    if (color != clNone) {
        setPen(canvas, color);
        setBrush(canvas, color);
        canvas.Rectangle(r);
    }
    // Hot or selected boxes get up to two frames, the inner one a pixel inside the outer when the
    // outer is drawn, and none of the column lines.
    if (hot || selected) {
        const TColor outer = selected ? look.OuterBorderColorSelected : look.OuterBorderColorHot;
        const TColor inner = selected ? look.InnerBorderColorSelected : look.InnerBorderColorHot;
        setBrushClear(canvas);
        if (outer != clNone) {
            setPen(canvas, outer);
            canvas.Rectangle(r);
            r = InflateRect(r, -1, -1);
        }
        if (inner != clNone) {
            setPen(canvas, inner);
            canvas.Rectangle(r);
        }
        return;
    }
    setPen(canvas, look.BorderColor);
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    switch (pos) {
    case ipStandAlone:
    case ipTop:
        // A box above others leaves its bottom edge to the one below.
        canvas.MoveTo(L, B);
        canvas.LineTo(L, T);
        canvas.LineTo(R, T);
        canvas.LineTo(R, B);
        // Only a lone box closes its bottom edge.
        if (pos == ipStandAlone)
            canvas.LineTo(L, B);
        break;
    // Middle boxes draw only their two sides.
    case ipMiddle:
        canvas.MoveTo(L, T);
        canvas.LineTo(L, B);
        canvas.MoveTo(R, T);
        canvas.LineTo(R, B);
        break;
    case ipBottom:
        canvas.MoveTo(L, T);
        canvas.LineTo(L, B);
        canvas.LineTo(R, B);
        canvas.MoveTo(R, T);
        // The right side runs to B + 1, one pixel past the end of the bottom line at (R, B).
        canvas.LineTo(R, B + 1);
        break;
    }
}

namespace {

void hexagon(TCanvas &canvas, QPoint centre, QPoint size)
{
    // The six corners from hexagonCorners are copied into TPoint for the canvas polygon.
    const auto corners = hexagonCorners(centre, size);
    TPoint points[6];
    for (int i = 0; i < 6; ++i)
        points[i] = {corners[std::size_t(i)].x(), corners[std::size_t(i)].y()};
    canvas.Polygon(points);
}

void outline(TCanvas &canvas, const TCubeCell &cell, TColor first)
{
    const QPoint centre(cell.X, cell.Y);
    setBrushClear(canvas);
    setPen(canvas, first);
    // Two nested outlines inside the filled cell: the state colour one pixel narrower than the
    // cell, then white one pixel smaller again in both directions.
    hexagon(canvas, centre, {CubeCellSize.x() - 1, CubeCellSize.y()});
    setPen(canvas, clWhite);
    hexagon(canvas, centre, {CubeCellSize.x() - 2, CubeCellSize.y() - 1});
}

} // namespace

void PaintCubeCell(TCanvas &canvas, const TCubeCell &cell, bool hot, bool selected)
{
    setPen(canvas, cell.Color);
    setBrush(canvas, cell.Color);
    hexagon(canvas, {cell.X, cell.Y}, CubeCellSize);
    if (hot)
        outline(canvas, cell, 0x0000FF);
    // A cell both hot and selected ends with the selected outline drawn over the hot one.
    if (selected)
        outline(canvas, cell, clBlack);
}

void PaintSwatch(TCanvas &canvas, const TRect &r, TColor color)
{
    setBrushClear(canvas);
    setPen(canvas, 0x808080);
    // The grey frame lies one pixel outside r, so the colour does not cover it; a none colour
    // leaves the inside unfilled within the white pen.
    canvas.Rectangle(InflateRect(r, 1, 1));
    setPen(canvas, clWhite);
    if (color == clNone)
        setBrushClear(canvas);
    else
        setBrush(canvas, color);
    canvas.Rectangle(r);
}

} // namespace controls
