// The background picture and gradient inside cells and in the client area
// outside them. The tiles and the gradient run on across cells: each cell
// shows its own part of one picture (one gradient) laid over the grid.
#include "controls/base/paint/ColorSteps.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "platform/draw/ColorMath.h"

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

// The picture repeated from (x0, y0) over the rectangle, cut at its edges.
void drawTiles(TCanvas &canvas, const QImage &picture, const TRect &rect, int x0, int y0)
{
    // A picture with no width or height would make the loops below step by nothing, so it returns
    // early, as does an empty rectangle.
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0 || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    // The clip is saved and restored so that the cut at the rectangle's edges does not stay on the
    // canvas for whatever is drawn next.
    const int saved = canvas.SaveDC();
    canvas.IntersectClipRect(rect);
    // Tiles may start left of or above the rectangle, and the clip cuts those parts off. Example:
    // a 10-pixel picture from x0 = 95 over Left 100, Right 120 is drawn at 95, 105 and 115.
    for (int y = y0; y < rect.Bottom; y += h)
        for (int x = x0; x < rect.Right; x += w)
            canvas.DrawImage(x, y, picture);
    canvas.RestoreDC(saved);
}

// The picture is drawn once with its top-left at (x, y), clipped to where it meets the rectangle.
// If they do not meet, nothing is drawn and the clip is not touched.
void drawAt(TCanvas &canvas, const QImage &picture, const TRect &rect, int x, int y)
{
    const TRect overlap = IntersectRect(rect, Bounds(x, y, picture.width(), picture.height()));
    if (overlap.Right <= overlap.Left || overlap.Bottom <= overlap.Top)
        return;
    const int saved = canvas.SaveDC();
    canvas.IntersectClipRect(overlap);
    canvas.DrawImage(x, y, picture);
    canvas.RestoreDC(saved);
}

// Where the tiles start so that the cell's edge falls `phase` pixels into
// the picture.
int tileStart(int edge, int phase, int size) { return edge - (size > 0 ? phase % size : 0); }

// These cell kinds keep the background gradient even when they have a colour of their own. A null
// graphic does not keep it.
bool kindTakesGradient(const TCellGraphic *g)
{
    if (g == nullptr)
        return false;
    switch (g->FCellType) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctRadio:
    case ctButton:
    case ctRadioButton:
        return true;
    default:
        return false;
    }
}

} // namespace

// The picture stands at the background's Left and Top whatever rectangle is painted, and only its
// part inside ARect shows.
void TExStringGrid::DrawBackGroundPicture(TCanvas &ACanvas, TRect ARect)
{
    const TBackGround &back = Appearance().BackGround;
    if (back.Bitmap.isNull())
        return;
    ACanvas.SetBkMode(TRANSPARENT);
    drawAt(ACanvas, back.Bitmap, ARect, back.Left, back.Top);
}

void TExStringGrid::DrawBackGroundTiled(TCanvas &ACanvas, TRect ARect)
{
    const TBackGround &back = Appearance().BackGround;
    if (back.Bitmap.isNull())
        return;
    ACanvas.SetBkMode(TRANSPARENT);
    // The tiles start one pixel left of and above ARect, so each rectangle begins its own tiling.
    drawTiles(ACanvas, back.Bitmap, ARect, ARect.Left - 1, ARect.Top - 1);
}

void TExStringGrid::renderCellBackground(TCellPaint &cell, const TRect &textRect)
{
    const TGridAppearance &look = Appearance();
    const TBackGround &back = look.BackGround;
    const bool fixed = cell.col.v < FixedCols() || cell.row < FixedRows();
    // bcAll takes every cell. Otherwise bcFixed takes only fixed cells and bcNormal only the
    // others.
    const bool included = back.Cells == bcAll || (fixed ? back.Cells == bcFixed : back.Cells == bcNormal);
    if (!included)
        return;
    // A cell with a set colour of its own keeps that colour instead of the picture.
    const bool ownColor = CellHasProperties(cell.realCol.v, cell.row) && isColorSet(Colors(cell.realCol.v, cell.row));
    const bool selected = cell.state.testFlag(gdSelected);
    const int lineWidth = GridLineWidth();
    TCanvas &canvas = cell.canvas;

    if (!back.Bitmap.isNull() && !ownColor && (!look.ShowSelection || !selected)) {
        TRect r = textRect;
        // The rectangle grows up and left by one less than the grid line width so that the picture
        // covers the lines too. A width of 1 leaves it as it is, and a width of 3 grows it by 2.
        r.Left -= lineWidth - 1;
        r.Top -= lineWidth - 1;
        if (back.Display != bdTile)
            DrawCellBackGroundPicture(canvas, r);
        else
            DrawCellBackGroundTiled(canvas, cell.col.v, cell.row, r);
    }

    const bool gradient = back.Display == bdGradientHorz || back.Display == bdGradientVert;
    const bool focused = cell.state.testFlag(gdFocused);
    // Only the selection colours hide the gradient: a selected cell, or a focused one under
    // goDrawFocusSelected, while ShowSelection is on.
    const bool shown =
        (!selected && !focused) || (focused && !Options().testFlag(goDrawFocusSelected)) || !look.ShowSelection;
    if (gradient && (!ownColor || kindTakesGradient(cell.graphic)) && shown) {
        const TRect r =
            Rect(textRect.Left - 1, textRect.Top - lineWidth, textRect.Right, textRect.Bottom + lineWidth - 1);
        DrawCellBackGroundGradient(canvas, r);
        // backgroundFace is set to an even mix of the gradient's two end colours.
        cell.backgroundFace = platform::MixColors(back.Color, back.ColorTo, 1, 2);
    }
}

// A picture at its fixed position falls into a cell as into the client area.
void TExStringGrid::DrawCellBackGroundPicture(TCanvas &ACanvas, TRect ARect) { DrawBackGroundPicture(ACanvas, ARect); }

void TExStringGrid::DrawCellBackGroundTiled(TCanvas &ACanvas, int ACol, int ARow, TRect ARect)
{
    const TBackGround &back = Appearance().BackGround;
    if (back.Bitmap.isNull())
        return;
    ACanvas.SetBkMode(TRANSPARENT);
    // The tiling runs on from the first column (row) that takes it.
    const int firstCol = back.Cells == bcNormal ? FixedCols() : 0;
    const int firstRow = back.Cells == bcNormal ? FixedRows() : 0;
    int dx = 0;
    int dy = 0;
    // dx and dy run from the first tiled column and row to this cell. Example: widths 64 and 80
    // before column 2 and a 50-pixel picture give dx = 144, so tiles start 44 pixels left of the
    // cell's edge.
    for (int c = firstCol; c < ACol; ++c)
        dx += ColWidths(c);
    for (int row = firstRow; row < ARow; ++row)
        dy += RowHeights(row);
    const TRect whole = CellRect(ACol, ARow);
    drawTiles(ACanvas, back.Bitmap, ARect, tileStart(whole.Left, dx, back.Bitmap.width()),
              tileStart(whole.Top, dy, back.Bitmap.height()));
}

void TExStringGrid::DrawCellBackGroundGradient(TCanvas &ACanvas, TRect ARect)
{
    const TBackGround &back = Appearance().BackGround;
    const bool horizontal = back.Display == bdGradientHorz;
    // The gradient spans the whole grid in 128 bands, so neighbouring cells continue it. Taking
    // the max with 1 keeps the extent from being zero.
    const int extent = std::max(1, horizontal ? width() : height());
    constexpr int steps = 128;
    const int from = horizontal ? ARect.Left : ARect.Top;
    const int to = horizontal ? ARect.Right : ARect.Bottom;
    // One fill per band of the grid-wide gradient that meets the cell.
    for (int p = from; p < to;) {
        // p is scaled to its band, 0 to 127, and a negative p counts as band 0. The products are
        // 64-bit so they cannot overflow.
        const int band = std::clamp(int(std::int64_t{std::max(p, 0)} * steps / extent), 0, steps - 1);
        // bandEnd is the band's upper bound rounded up. Example: with an extent of 300, band 0
        // ends at 3, so pixels 0 to 2 share a colour.
        const int bandEnd =
            int((std::int64_t{band} + 1) * extent / steps + ((std::int64_t{band} + 1) * extent % steps ? 1 : 0));
        // end is always past p, so the loop advances, and never past to, so the fill stays inside
        // the cell.
        const int end = std::clamp(std::max(bandEnd, p + 1), p + 1, to);
        const TColor color = BlendColorStep(back.Color, back.ColorTo, 0, steps - 1, band);
        ACanvas.FillColor(horizontal ? Rect(p, ARect.Top, end, ARect.Bottom) : Rect(ARect.Left, p, ARect.Right, end),
                          color);
        p = end;
    }
}

} // namespace controls
