// After column widths change: the stretch column is stretched again, and a
// column the mouse sized is reported (OnEndColumnSize, then
// OnUpdateColumnSize, whose width wins), scaling the others with
// AllColumnSize.
#include "controls/grid/model/HeaderClickState.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/ScopeGuard.h"

#include <cmath>
#include <utility>

namespace controls {

void TExStringGrid::DoUpdateColumnSize(int ACol, int &AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TExStringGrid::GridColWidthsChanged()
{
    TGridHeaderClick &h = headerClick();
    // The widths set below come back here.
    if (h.isColChanging)
        return;
    h.isColChanging = true;
    platform::Finally done([&h] { h.isColChanging = false; });

    if (h.colChanged)
        ApplyOwnStretch();
    TGridMouse &m = mouse();
    const int sized = m.ColClicked;
    // A press on a border released without a move sized nothing; a move
    // that ends at the old width did.
    const bool byMouse = m.ColSizeFlg && std::exchange(m.ColSized, false);
    if (m.ColSizeFlg && !byMouse)
        m.ColClicked = m.RowClicked = -1;
    if (byMouse && sized >= 0 && sized < ColCount()) {
        if (m_mouseActions.AllColumnSize && m.ColClickedSize > 0) {
            const double factor = double(ColWidths(sized)) / m.ColClickedSize;
            for (int c = FixedCols(); c < ColCount(); ++c)
                if (c != sized)
                    setColWidths(c, static_cast<int>(std::nearbyint(ColWidths(c) * factor)));
            // The writes above come back to no notification: the stretch
            // column, scaled with the others, is stretched again here.
            if (h.colChanged)
                ApplyOwnStretch();
        }
        if (OnEndColumnSize)
            OnEndColumnSize(this, sized);
        int w = ColWidths(sized);
        DoUpdateColumnSize(sized, w);
        if (w != ColWidths(sized)) {
            setColWidths(sized, w);
            if (h.colChanged)
                ApplyOwnStretch();
        }
        m.ColClicked = m.RowClicked = -1;
    }
    if (NumCellControls() > 0)
        CellControlsUpdate(false);
}

// A row the mouse sized is reported (OnEndRowSize); with AllRowSize the
// other rows scale with it.
void TExStringGrid::GridRowHeightsChanged()
{
    TBaseGrid::GridRowHeightsChanged();
    TGridMouse &m = mouse();
    // The heights set below come back here with the flag off.
    if (!std::exchange(m.RowSizeFlg, false))
        return;
    const int sized = m.RowClicked;
    if (std::exchange(m.RowSized, false) && sized >= 0 && sized < RowCount()) {
        if (m_mouseActions.AllRowSize && m.RowClickedSize > 0) {
            const double factor = double(RowHeights(sized)) / m.RowClickedSize;
            for (int r = FixedRows(); r < RowCount(); ++r)
                if (r != sized)
                    setRowHeights(r, static_cast<int>(std::nearbyint(RowHeights(r) * factor)));
        }
        if (OnEndRowSize)
            OnEndRowSize(this, sized);
    }
    m.ColClicked = m.RowClicked = -1;
    if (NumCellControls() > 0)
        CellControlsUpdate(false);
}

} // namespace controls
