// What the cell-selection check does for editing: whether the target cell
// may be edited (goEditing follows it), and validating an open edit before
// the current cell leaves it.
#include "controls/grid/view/state/GridEditState.h"

namespace controls {

void TExStringGrid::editOnMergedEntry(int ACol, int ARow)
{
    if (m_mouseActions.DirectEdit || (m_controlLook.DropDownAlwaysVisible && DoHasComboBox(ACol, ARow)))
        ShowInplaceEdit();
}

bool TExStringGrid::editStepsOfMove(int ACol, int ARow, bool Validate)
{
    TEditSession &session = editSession();
    const bool editWasOpen = session.isOpen();
    const bool editorFocused = session.hasFocus();
    // An edit still open ends before its cell is left; refused, the current
    // cell stays and so does the edit.
    // A move its check's handler asks for goes on as if no edit were open.
    if (Validate && session.editing() && !session.end({TEndReason::CellMove}))
        return false;
    prepareCellEditing(realOf(TDisplCol(ACol)), ARow);
    return moveAnswer(ACol, ARow, editWasOpen && Validate, editorFocused);
}

void TExStringGrid::prepareCellEditing(TRealCol Real, int ARow)
{
    const int RealCol = Real.v;
    auto &st = editState();
    const TGridOptions options = Options();
    const bool editingOn = options.testFlag(goEditing);
    if (IsClickControlCell(RealCol, ARow)) {
        bool canEdit = true;
        CheckCellEditable(RealCol, ARow, canEdit);
        if (!FEditDisable)
            FEditDisable = !canEdit && (editingOn || m_mouseActions.RangeSelectAndEdit);
        if (!editingOn && !options.testFlag(goRowSelect) && canEdit) {
            st.editChange = true;
            setOptions(options | goEditing);
        }
        return;
    }
    bool canEdit = editingOn || FEditDisable;
    CheckCellEditable(RealCol, ARow, canEdit);
    if (canEdit && m_mouseActions.DirectEdit) {
        editSession().setType(DefaultEditor());
        if (HasNoEditor(RealCol, ARow))
            canEdit = false;
    }
    if (m_mouseActions.EditOnDblClickOnly)
        canEdit = false;
    if (canEdit) {
        FEditDisable = false;
        if (!editingOn) {
            st.editChange = true;
            if (!editSession().isOpen())
                SaveOldCellText(displOf(Real).v, ARow);
            TGridOptions next = options | goEditing;
            if (m_mouseActions.RangeSelectAndEdit)
                next &= ~TGridOptions(goRowSelect);
            setOptions(next);
        }
        return;
    }
    if (editingOn) {
        FEditDisable = true;
        st.editChange = true;
        setOptions(options & ~TGridOptions(goEditing));
    }
}

bool TExStringGrid::moveAnswer(int ACol, int ARow, bool EditWasOpen, bool EditorFocused)
{
    auto &st = editState();
    // The target's text once an open edit was closed: an allowed move takes
    // it as the text an Escape puts back.
    const QString newText = Cells(RealColIndex(ACol), ARow);
    const bool allowed = [&] {
        const bool allow = cellChangingAllowed(ACol, ARow);
        // A cell painted as fixed takes the current cell only as part of a
        // row selected whole, or in a grid of its always-fixed rows alone.
        if ((!EditWasOpen || EditorFocused) && (!allow || IsFixed(ACol, ARow)))
            return (allow && Options().testFlag(goRowSelect)) || (FFixedRowAlways && RowCount() <= FFixedRowsMin);
        return allow && TBaseGrid::CanSelectCell(ACol, ARow);
    }();
    if (allowed)
        st.cellCache = newText;
    return allowed;
}

bool TExStringGrid::cellChangingAllowed(int ACol, int ARow)
{
    bool allow = true;
    DoCellChanging(ACol, ARow, allow);
    return allow;
}

} // namespace controls
