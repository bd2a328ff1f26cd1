// The spreadsheet look of a selection: a 2-pixel frame along its border,
// drawn cell by cell, and the resizer's handle at its bottom-right corner
// (the square a drag of the mouse enlarges the selection by).
#include "controls/grid/model/ShownSpan.h"
#include "controls/grid/view/paint/CellPaint.h"

#include <algorithm>

namespace controls {

void TExStringGrid::renderSelectionFrame(TCellPaint &cell)
{
    if (!SelectionRectangle() || cell.fixedLike)
        return;
    const TGridRect s = Selection();
    int left = std::min(s.Left, s.Right);
    const int right = std::max(s.Left, s.Right);
    int top = std::min(s.Top, s.Bottom);
    const int bottom = std::max(s.Top, s.Bottom);
    // A selection that starts inside a merged cell starts at that cell's base.
    const TGridCoord start = BaseCell(RealColIndex(left), top);
    left = DisplColIndex(start.X);
    top = start.Y;
    // A merged cell is painted once, over every column and row it spans: an
    // edge of the selection anywhere in that span is one of its edges.
    const int lastCol = cell.col.v + shownSpanX(*this, cell.realCol, TDisplRow(cell.row));
    const int lastRow = cell.row + CellSpan(cell.realCol.v, cell.row).Y;
    if (lastCol < left || cell.col.v > right || lastRow < top || cell.row > bottom)
        return;
    const auto spans = [](int first, int last, int at) { return first <= at && at <= last; };
    const platform::TColor color = Appearance().SelectionRectangleColor;
    platform::TCanvas &canvas = cell.canvas;
    const platform::TRect &r = cell.rect;
    if (spans(cell.col.v, lastCol, left))
        canvas.FillColor(platform::Rect(r.Left, r.Top, r.Left + 2, r.Bottom), color);
    if (spans(cell.col.v, lastCol, right))
        canvas.FillColor(platform::Rect(r.Right - 2, r.Top, r.Right, r.Bottom), color);
    if (spans(cell.row, lastRow, top))
        canvas.FillColor(platform::Rect(r.Left, r.Top, r.Right, r.Top + 2), color);
    if (spans(cell.row, lastRow, bottom))
        canvas.FillColor(platform::Rect(r.Left, r.Bottom - 2, r.Right, r.Bottom), color);
    if (SelectionResizer() && spans(cell.col.v, lastCol, right) && spans(cell.row, lastRow, bottom))
        canvas.FillColor(platform::Rect(r.Right - 4, r.Bottom - 4, r.Right, r.Bottom), color);
}

} // namespace controls
