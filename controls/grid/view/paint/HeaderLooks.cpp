// The looks' drawing of fixed cells beyond their plain gradient: the
// hovered, moved or pressed header with its drop-down button, the
// list-view header (the theme's header items),
// the edges of the classic and soft looks and the box of a flat grid's
// right fixed columns; and the sizing guide lines over the cells.
#include "controls/base/ThemeBinding.h"
#include "controls/base/paint/CellShapes.h"
#include "controls/base/paint/ColorSteps.h"
#include "controls/base/paint/Fills.h"
#include "controls/grid/view/state/GridHoverState.h"
#include "controls/grid/view/state/GridMouseState.h"
#include "platform/draw/Edges.h"

#include <algorithm>

namespace controls {

using platform::TCanvas;
using platform::TColor;
using platform::TRect;

namespace {

// Width of the drop-down button strip at a header's right end; the marker drawn at Right - 8 sits
// in its middle.
constexpr int kDropDownWidth = 16;

// Vertical mirrored gradient built from the appearance's hover colours; downGradient below is the
// same shape with the pressed colours.
TGradientCellLook hoverGradient(const TGridAppearance &look)
{
    TGradientCellLook g;
    g.Vertical = true;
    g.Color = look.FenloGradientHoverFrom;
    g.ColorTo = look.FenloGradientHoverTo;
    g.MirrorColor = look.FenloGradientHoverMirrorFrom;
    g.MirrorColorTo = look.FenloGradientHoverMirrorTo;
    g.BorderColor = look.FenloGradientHoverBorder;
    return g;
}

TGradientCellLook downGradient(const TGridAppearance &look)
{
    TGradientCellLook g;
    g.Vertical = true;
    g.Color = look.FenloGradientDownFrom;
    g.ColorTo = look.FenloGradientDownTo;
    g.MirrorColor = look.FenloGradientDownMirrorFrom;
    g.MirrorColorTo = look.FenloGradientDownMirrorTo;
    g.BorderColor = look.FenloGradientDownBorder;
    return g;
}

// Leaves the solid one-pixel pen set and the pen position at (x2, y2), so a following LineTo goes
// on in the same colour, as the edge drawers below rely on.
void line(TCanvas &canvas, TColor color, int x1, int y1, int x2, int y2)
{
    canvas.Pen().setColor(color);
    canvas.Pen().setWidth(1);
    canvas.Pen().setStyle(platform::TPenStyle::psSolid);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// Returns false, leaving the cell to its plain look, unless the cell is hovered (no column move
// running) or is a fixed-row cell in the column being moved, or while designing. On true, ARect is
// changed for the caller: it reaches one pixel lower and, with a drop-down button, ends where the
// button starts.
bool TExStringGrid::renderHoverHeader(TCanvas &ACanvas, int ACol, int ARow, TRect &ARect)
{
    const TGridHover &h = hover();
    const TGridAppearance &look = Appearance();
    const bool moving = GridState() == gsColMoving;
    const bool moved = moving && ARow < FixedRows() && ACol == mouse().MoveCell;
    const bool hovered = !moving && IsHoverFixedCell(ACol, ARow) && h.HoverFixed == TGridCoord{ACol, ARow};
    if ((!hovered && !moved) || IsDesigning())
        return false;
    ARect.Bottom += 1;
    const bool held = mouse().MouseDownMove;
    const bool pressed = held || moved;
    const bool dropDown = m_controlLook.FixedDropDownButton && DoCanShowFixedDropDown(RealColIndex(ACol));
    // While the button is held, the two parts take opposite gradients: with DropDownDown the
    // button looks pressed and the rest hovered, otherwise the reverse. For a cell spanning 0..100
    // the rest is 0..84 and the button 84..100.
    if (dropDown && held) {
        const TRect rest = platform::Rect(ARect.Left, ARect.Top, ARect.Right - kDropDownWidth, ARect.Bottom);
        const TRect button = platform::Rect(ARect.Right - kDropDownWidth, ARect.Top, ARect.Right, ARect.Bottom);
        DrawGradientCell(ACanvas, rest, h.DropDownDown ? hoverGradient(look) : downGradient(look));
        DrawGradientCell(ACanvas, button, h.DropDownDown ? downGradient(look) : hoverGradient(look));
    } else {
        DrawGradientCell(ACanvas, ARect, pressed ? downGradient(look) : hoverGradient(look));
    }
    // The separator at the button's left edge takes the pressed border colour only while held;
    // shrinking ARect.Right afterwards keeps the caller's content clear of the button.
    if (dropDown) {
        const int x = ARect.Right - kDropDownWidth;
        line(ACanvas, held ? look.FenloGradientDownBorder : look.FenloGradientHoverBorder, x, ARect.Top, x,
             ARect.Bottom);
        DrawDownMarker(ACanvas, ARect.Right - 8, ARect.Top + 8, platform::clBlack);
        ARect.Right -= kDropDownWidth;
    }
    return true;
}

// Always returns true, so the caller never paints its own fixed-cell look here. The theme draws
// one pixel lower than ARect and gets a white top line; if no theme opens, the platform is not XP,
// or DrawBackground fails, a button-face rectangle with a white pen fills ARect instead.
bool TExStringGrid::renderListViewHeader(TCanvas &ACanvas, int ACol, int ARow, const TRect &ARect)
{
    const TGridHover &h = hover();
    const TRect r = platform::Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom + 1);
    // The theme's header item while the mouse is on it, hot or pressed;
    // otherwise the right-hand item, whose edge parts one header from the next.
    if (const TOpenTheme theme(ExXPVS(), this, QStringLiteral("header")); theme && IsWinXP()) {
        const bool inside = h.HotFixedCell == TGridCoord{ACol, ARow};
        const int part = inside ? platform::HP_HEADERITEM : platform::HP_HEADERITEMRIGHT;
        const int state = inside && mouse().MouseDownMove ? platform::HIS_PRESSED
                          : inside                        ? platform::HIS_HOT
                                                          : platform::HIS_NORMAL;
        if (theme.DrawBackground(ACanvas, part, state, r)) {
            line(ACanvas, platform::clWhite, r.Left, r.Top, r.Right, r.Top);
            return true;
        }
    }
    ACanvas.Brush().setStyle(platform::TBrushStyle::bsSolid);
    ACanvas.Brush().setColor(platform::clBtnFace);
    ACanvas.Pen().setStyle(platform::TPenStyle::psSolid);
    ACanvas.Pen().setWidth(1);
    ACanvas.Pen().setColor(platform::clWhite);
    ACanvas.Rectangle(ARect);
    return true;
}

// ARect arrives by value, so the shifted copy never reaches the caller. The black line runs down
// the column just inside the right edge, then the LineTo below carries the same black pen along
// the bottom to two pixels left of r.Left.
void TExStringGrid::renderClassicEdges(TCanvas &ACanvas, TRect ARect)
{
    TRect r = ARect;
    r.Left += 1;
    r.Top += 1;
    r.Bottom += 1;
    platform::DrawEdge(ACanvas, r, platform::BDR_RAISEDINNER, platform::BF_LEFT | platform::BF_TOP);
    platform::DrawEdge(ACanvas, r, platform::EDGE_RAISED, platform::BF_RIGHT | platform::BF_BOTTOM);
    line(ACanvas, platform::clBlack, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    ACanvas.LineTo(r.Left - 2, r.Bottom - 1);
}

// Each part is drawn only when its grid-line option is set: a half-tone line along the bottom with
// a white highlight up the left and across the top, and a half-tone plus white pair near the right
// edge.
void TExStringGrid::renderSoftEdges(TCanvas &ACanvas, TRect ARect)
{
    TRect r = ARect;
    r.Right += 1;
    r.Bottom += 1;
    const TColor half = HalveColor(FixedColor());
    if (Options().testFlag(goFixedHorzLine)) {
        line(ACanvas, half, r.Left, r.Bottom - 2, r.Right, r.Bottom - 2);
        line(ACanvas, platform::clWhite, r.Left + 1, r.Bottom - 2, r.Left + 1, r.Top + 1);
        ACanvas.LineTo(r.Right - 1, r.Top + 1);
    }
    if (Options().testFlag(goFixedVertLine)) {
        line(ACanvas, half, r.Right - 3, r.Top, r.Right - 3, r.Bottom - 1);
        line(ACanvas, platform::clWhite, r.Right - 2, r.Top, r.Right - 2, r.Bottom - 1);
    }
}

// A gray box one pixel outside the cell on every side; its top and bottom need goFixedHorzLine,
// its sides goFixedVertLine.
void TExStringGrid::renderFixedRightBox(TCanvas &ACanvas, int ACol, const TRect &ARect)
{
    const TRect r = platform::InflateRect(ARect, 1, 1);
    constexpr TColor gray = 0x808080;
    if (Options().testFlag(goFixedHorzLine)) {
        line(ACanvas, gray, r.Left, r.Top, r.Right, r.Top);
        line(ACanvas, gray, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
    }
    if (Options().testFlag(goFixedVertLine)) {
        line(ACanvas, gray, r.Left, r.Top, r.Left, r.Bottom);
        line(ACanvas, gray, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    }
}

// --- sizing guide lines --------------------------------------------------------------------
// A widget paints only inside its paint pass: the guide lines are kept and
// drawn over the cells at the end of each pass, inverting what is below.

namespace {

// Removes the first entry equal to pos, or appends pos if none; a second call at the same place
// takes the line away again, matching how an inverted line is undone by drawing it twice.
void toggle(std::vector<int> &lines, int pos)
{
    const auto it = std::find(lines.begin(), lines.end(), pos);
    if (it != lines.end())
        lines.erase(it);
    else
        lines.push_back(pos);
}

} // namespace

// Repaints only a three-pixel strip centred on the line, full height: for X = 50, columns 49 to
// 51. The next pass then draws the lines still kept.
void TExStringGrid::DrawColSizingLine(int X)
{
    toggle(hover().GuideCols, X);
    update(X - 1, 0, 3, height());
}

void TExStringGrid::DrawRowSizingLine(int Y)
{
    toggle(hover().GuideRows, Y);
    update(0, Y - 1, width(), 3);
}

void TExStringGrid::paintSizingGuides(TCanvas &ACanvas)
{
    const TGridHover &h = hover();
    QPainter *painter = ACanvas.painter();
    if (painter == nullptr || (h.GuideCols.empty() && h.GuideRows.empty()))
        return;
    // The guides reach past the widget's size when the cells run further: the largest bottom over
    // every row of column 0 and the largest right over every column of row 0.
    int bottom = 0;
    for (int r = 0; r < RowCount(); ++r)
        bottom = std::max(bottom, CellRect(0, r).Bottom);
    int right = 0;
    for (int c = 0; c < ColCount(); ++c)
        right = std::max(right, CellRect(c, 0).Right);
    painter->save();
    // Inverting with XOR lets each guide show against any cell colour; save and restore stop this
    // mode and the dotted pen from leaking into later painting.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1, Qt::DotLine);
    painter->setPen(pen);
    for (const int x : h.GuideCols)
        painter->drawLine(x, 0, x, std::max(height(), bottom));
    for (const int y : h.GuideRows)
        painter->drawLine(0, y, std::max(width(), right), y);
    painter->restore();
}

} // namespace controls
