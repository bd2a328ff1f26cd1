#pragma once
// What the mouse selects, sizes and edits in the grid: a plain record the
// grid reads when it needs an option. A grid takes a record whole through
// its setMouseActions, which keeps the disjunct selection modes apart while
// a form is designed, has HotmailRowSelect bring its two companions, and
// repaints or tells its change handler what the new options change: the
// grid's own handling there stands for the object's OnChange, OnInvalidate,
// OnIsDesigning (TIsDesigningEvent) and OnDisableEdit.
#include <QStringList>

namespace controls {

enum class TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum class TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum class TWheelAction { waMoveSelection, waScroll };

struct TMouseActions {
    bool AllColumnSize = false;
    bool AllRowSize = false;
    bool AllSelect = false;
    bool AutoSizeColOnDblClick = true;
    bool CaretPositioning = false;
    bool CheckAllCheck = false;
    bool ColSelect = false;
    bool DirectComboClose = false;
    bool DirectComboDrop = false;
    bool DirectDateClose = false;
    bool DirectDateDrop = false;
    bool DirectEdit = false;
    bool DisjunctRowSelect = false;
    bool DisjunctRowSelectNoCtrl = false;
    bool DisjunctColSelect = false;
    bool DisjunctCellSelect = false;
    bool EditOnDblClickOnly = false;
    bool HotmailRowSelect = false;
    bool MoveRowOnNodeClick = false;
    bool NoAutoRangeScroll = false;
    bool NodeAllExpandContract = false;
    bool NoScrollOnPartialRow = false;
    bool PreciseCheckBoxCheck = false;
    bool PreciseNodeClick = true;
    bool RangeSelectAndEdit = false;
    bool RowSelect = false;
    bool RowSelectPersistent = false;
    bool SelectOnRightClick = false;
    bool SizeFixedCol = false;
    bool SizeFixedRow = false;
    TGridFixedCellEdit FixedRowsEdit = TGridFixedCellEdit::fceNone;
    TGridFixedCellEdit FixedColsEdit = TGridFixedCellEdit::fceNone;
    TGridFixedCellEditor FixedRowsEditor = TGridFixedCellEditor::fceEdit;
    TGridFixedCellEditor FixedColsEditor = TGridFixedCellEditor::fceEdit;
    QStringList FixedComboValues;
    int WheelIncrement = 0;
    TWheelAction WheelAction = TWheelAction::waMoveSelection;

    // Takes every option of the source except EditOnDblClickOnly,
    // HotmailRowSelect, SizeFixedRow and FixedComboValues, which stay.
    void Assign(const TMouseActions &source);
};

} // namespace controls
