// The pointer over the grid: over a header it shows what a press would
// select (row, column, all), in cell-selector mode the selector, over a cell
// what the owner asks for; a fixed cell's sizing border shows the split.
#include "controls/grid/view/state/GridHoverState.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/ui/GridCursors.h"

namespace controls {

void TExStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y)
{
    if (!OnGetCellCursor)
        return;
    // The handler starts from the grid's own cursor, whatever shows now.
    QCursor c = mouse().OwnerCursor;
    OnGetCellCursor(this, ACol, ARow, X, Y, c);
    setCursor(c);
}

void TExStringGrid::applyGridCursor(int ACol, int ARow, int X, int Y)
{
    const TGridMouse &m = mouse();
    const bool sizing = GridState() == gsColSizing || GridState() == gsRowSizing;
    // The cell grid's own move put back the arrow; a link under the mouse
    // takes the hand instead.
    const bool hand = hover().OverLink && m.SelectMode == msNormal && !sizing && !CellSelectorMode()
                      && GridState() != gsColMoving && GridState() != gsRowMoving;
    if (hand) {
        setCursor(Qt::PointingHandCursor);
    } else if (m.SelectMode != msNormal && !sizing) {
        switch (m.SelectMode) {
        case msColumn:
            setCursor(platform::gridCursor(platform::crGridColSelect));
            break;
        case msRow:
            setCursor(platform::gridCursor(platform::crGridRowSelect));
            break;
        case msAll:
        case msResize:
            setCursor(platform::gridCursor(platform::crGridSelectAll));
            break;
        case msURL: // a link keeps the cursor it has
        default:
            break;
        }
    } else if (CellSelectorMode()) {
        setCursor(platform::gridCursor(platform::crGridCellSelector));
    } else {
        // At rest the cell grid's move shows the split over a sizing border
        // and the arrow elsewhere; the arrow stands for the grid's own cursor.
        const Qt::CursorShape shown = cursor().shape();
        if (GridState() == gsNormal && shown != Qt::SplitHCursor && shown != Qt::SplitVCursor)
            setCursor(m.OwnerCursor);
        if (ACol >= 0 && ARow >= 0)
            DoGetCellCursor(ACol, ARow, X, Y);
    }
    if (m.SizeFixed)
        setCursor(Qt::SplitHCursor);
    if (m.SizeFixedR)
        setCursor(Qt::SplitVCursor);
}

} // namespace controls
