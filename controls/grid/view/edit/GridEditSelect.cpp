// What the cell-selection check does for editing: whether the target cell
// may be edited (goEditing follows it), and validating an open edit before
// the current cell leaves it.
#include "controls/base/CellText.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "controls/grid/view/state/GridEditState.h"

#include <utility>

namespace controls {

void TExStringGrid::editOnMergedEntry(int ACol, int ARow)
{
    if (m_mouseActions.DirectEdit || (m_controlLook.DropDownAlwaysVisible && DoHasComboBox(ACol, ARow)))
        ShowInplaceEdit();
}

void TExStringGrid::prepareCellEditing(int RealCol, int ARow)
{
    auto &st = editState();
    // A press whose focus change had the open editor's value refused moves
    // nowhere: the editor stays open with its value (moveAnswer refuses).
    if (st.pressRefused)
        return;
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
        st.editControl = DefaultEditor();
        if (HasNoEditor(RealCol, ARow))
            canEdit = false;
    }
    if (m_mouseActions.EditOnDblClickOnly)
        canEdit = false;
    if (canEdit) {
        FEditDisable = false;
        if (!editingOn) {
            st.editChange = true;
            if (!st.editing)
                SaveOldCellText(DisplColIndex(RealCol), ARow);
            TGridOptions next = options | goEditing;
            if (m_mouseActions.RangeSelectAndEdit)
                next &= ~TGridOptions(goRowSelect);
            setOptions(next);
        }
        if ((st.editing && EditorMode()) || openEditorControl() != nullptr)
            HideInplaceEdit();
        return;
    }
    if ((st.editing && EditorMode()) || openEditorControl() != nullptr)
        HideInplaceEdit();
    if (editingOn) {
        st.editMode = false;
        FEditDisable = true;
        st.editChange = true;
        setOptions(options & ~TGridOptions(goEditing));
    }
}

bool TExStringGrid::validateOpenEdit(bool Validate)
{
    auto &st = editState();
    // An edit still open is checked before its cell is left; refused, the
    // current cell stays and so does the edit.
    if (Validate && st.editing) {
        if (std::exchange(st.pressRefused, false))
            return false;
        const TInplaceEditor *editor = EditorMode() ? CellEditor() : nullptr;
        QString text = editor != nullptr ? editor->editorText() : CurrentCell();
        // A special editor's value is checked as the in-place edit's text is.
        if (openEditorControl() != nullptr)
            if (const TGridSpecialEditor *open = SpecialEditor(EditControl()); open != nullptr && open->isOpen())
                text = open->value().value_or(text);
        return validateEdit(text);
    }
    return true;
}

bool TExStringGrid::moveAnswer(int ACol, int ARow, bool Validate)
{
    auto &st = editState();
    const bool editing = st.editing;
    const bool editorFocused = editorHasFocus();
    // The target's text once an open edit was closed: an allowed move takes
    // it as the text an Escape puts back.
    const QString newText = Cells(RealColIndex(ACol), ARow);
    const bool allowed = [&] {
        if (!validateOpenEdit(Validate))
            return false;
        const bool allow = cellChangingAllowed(ACol, ARow);
        // A cell painted as fixed takes the current cell only as part of a
        // row selected whole, or in a grid of its always-fixed rows alone.
        if ((!editing || editorFocused) && (!allow || IsFixed(ACol, ARow)))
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
