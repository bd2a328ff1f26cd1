// What follows the cells when the grid scrolls: the controls in cells, the
// footer and a special editor (which closes); the default editor is placed
// by the cell grid itself.
#include "controls/grid/view/state/GridEditState.h"

namespace controls {

void TExStringGrid::GridTopLeftChanged()
{
    TBaseGrid::GridTopLeftChanged();
    // A selection frame over several rows is painted whole again, not moved.
    if (SelectionRectangle() && Selection().Top != Selection().Bottom)
        InvalidateGrid();
    // A special editor does not scroll with its cell: it closes.
    if (m_editState && EditMode() && m_editState->editControl != edNormal && openEditorControl() != nullptr)
        HideInplaceEdit();
    // The footer's sums and the controls in cells follow the cells.
    UpdateFooter();
    CellControlsUpdate(false);
    syncGridScroll();
    // The design-time box and column numbers stay where they are.
    if (IsDesigning())
        update();
}

} // namespace controls
