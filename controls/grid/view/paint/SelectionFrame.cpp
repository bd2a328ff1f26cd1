// The spreadsheet look of a selection: a 2-pixel frame along its border,
// drawn cell by cell, and the resizer's handle at its bottom-right corner
// (the square a drag of the mouse enlarges the selection by).
#include "controls/grid/view/paint/CellPaint.h"

#include <algorithm>

namespace controls {

void TExStringGrid::renderSelectionFrame(TCellPaint &cell)
{
    if (!SelectionRectangle() || cell.fixedLike)
        return;
    const TGridRect s = Selection();
    const int left = std::min(s.Left, s.Right);
    const int right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    if (cell.col.v < left || cell.col.v > right || cell.row < top || cell.row > bottom)
        return;
    const platform::TColor color = Appearance().SelectionRectangleColor;
    platform::TCanvas &canvas = cell.canvas;
    const platform::TRect &r = cell.rect;
    if (cell.col.v == left)
        canvas.FillColor(platform::Rect(r.Left, r.Top, r.Left + 2, r.Bottom), color);
    if (cell.col.v == right)
        canvas.FillColor(platform::Rect(r.Right - 2, r.Top, r.Right, r.Bottom), color);
    if (cell.row == top)
        canvas.FillColor(platform::Rect(r.Left, r.Top, r.Right, r.Top + 2), color);
    if (cell.row == bottom)
        canvas.FillColor(platform::Rect(r.Left, r.Bottom - 2, r.Right, r.Bottom), color);
    if (SelectionResizer() && cell.col.v == right && cell.row == bottom)
        canvas.FillColor(platform::Rect(r.Right - 4, r.Bottom - 4, r.Right, r.Bottom), color);
}

} // namespace controls
