// What follows the cells when the grid scrolls: the controls in cells, the
// footer, a special editor (which closes), and the editor of cells of
// several lines, a child of its own that moves with its cell and hides
// while the cell is out of view by standing outside the grid, still open
// with its text (the one-line editor is placed by the cell grid itself).
#include "controls/grid/view/edit/MemoEdit.h"
#include "controls/grid/view/state/GridEditState.h"

#include "platform/draw/Geometry.h"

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
    if (!m_editState || m_editState->memo.isNull() || !memoOpen())
        return;
    TExMemoEdit *memo = m_editState->memo;
    const QRect cell =
        platform::toQRect(CellRect(Col(), Row())).intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (cell.isEmpty() || platform::IsRectEmpty(TCellGrid::CellRect(Col(), Row())))
        memo->move(-memo->width() - 1, -memo->height() - 1);
    else
        memo->place(cell);
}

} // namespace controls
