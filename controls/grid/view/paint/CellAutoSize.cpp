// Every cell's text and graphic measured at once, columns widened and rows
// heightened to them (after a zoom the text no longer fits).
#include "controls/base/NumberText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/paint/CellPaint.h"

#include "platform/ScopeGuard.h"

namespace controls {

// The first column's text of a row a node holds starts at its level's
// indent, as painted; a node row's own text starts at the cell's edge.
int NodeTextIndent(TExStringGrid &grid, TRealCol RealCol, int ARow)
{
    if (RealCol != TRealCol(0) || grid.NumNodes() <= 0 || grid.IsNode(ARow))
        return 0;
    return grid.RowNodeIndent(ARow);
}

void TExStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    BeginUpdate();
    platform::Finally done([this] { EndUpdate(); });
    const platform::TPoint offset = Appearance().XYOffset;
    for (int c = DoFixedCells ? 0 : FixedCols(); c < ColCount(); ++c) {
        const TRealCol real = realOf(TDisplCol(c));
        const int realCol = real.v;
        int widest = SizeGrowOnly() ? ColWidths(c) : 0;
        for (int r = DoFixedCells ? 0 : FixedRows(); r < RowCount(); ++r) {
            // The cell's graphic and merge are the stored cell's, at the
            // real column the display column shows.
            const platform::TSize graphic = GetCellGraphicSize(realCol, r);
            const platform::TSize text = GetCellTextSize(realCol, r);
            const int w = text.cx + graphic.cx + PaddingX + offset.X + NodeTextIndent(*this, real, r);
            const int h = text.cy + graphic.cy + PaddingY + offset.Y;
            if (!IsXMergedCell(realCol, r) && w > widest) {
                const int clamped = ClampToLimits(w, MinColWidth(), MaxColWidth());
                if (clamped > widest) {
                    setColWidths(c, clamped);
                    widest = clamped;
                }
            }
            if (!IsYMergedCell(realCol, r) && h > RowHeights(r))
                setRowHeights(r, h);
        }
    }
}

} // namespace controls
