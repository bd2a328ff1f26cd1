// What follows the cells when the grid scrolls: the controls in cells, the
// footer and an editor that stays where it is (its edit ends); the default
// editor is placed by the cell grid itself.
#include "controls/grid/view/state/GridEditState.h"

namespace controls {

void TExStringGrid::GridTopLeftChanged()
{
    TBaseGrid::GridTopLeftChanged();
    // A selection frame over several rows is painted whole again, not moved.
    if (SelectionRectangle() && Selection().Top != Selection().Bottom)
        InvalidateGrid();
    // An editor that does not scroll with its cell ends its edit.
    if (m_editState)
        editSession().end({TEndReason::Scroll});
    // The footer's sums and the controls in cells follow the cells.
    UpdateFooter();
    CellControlsUpdate(false);
    syncGridScroll();
    // The design-time box and column numbers stay where they are.
    if (IsDesigning())
        update();
}

} // namespace controls
