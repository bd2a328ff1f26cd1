// What follows a check box toggled by a press or by Space: the modified
// marker of its row, OnCheckBoxClick with the new state, and a header check
// box that sets the whole column (or every row's selection).
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/view/state/GridMouseState.h"

namespace controls {

void TExStringGrid::DoCheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, ACol, ARow, State);
}

void TExStringGrid::markCheckRowModified(int ARow)
{
    if (!Appearance().ShowModified.Enabled)
        return;
    setRowModified(ARow, true);
    RepaintCell(0, ARow);
}

void TExStringGrid::pressCheckOrRadio(TRealCol Real, int ARow)
{
    const int RealCol = Real.v;
    if (HasRadioButton(RealCol, ARow)) {
        ClickRadioButton(RealCol, ARow, true);
        if (OnRadioButtonClick)
            OnRadioButtonClick(this, RealCol, ARow);
    } else {
        ClickCellCheckBox(RealCol, ARow, true);
    }
    // Every press that changes the control shows its row modified.
    markCheckRowModified(ARow);
}

void TExStringGrid::checkBoxPressed(int ACol, int ARow, TRealCol RealCol)
{
    bool state = false;
    GetCheckBoxState(RealCol.v, realOf(TDisplRow(ARow)).v, state);
    DoCheckBoxClick(ACol, ARow, state);
    if (Appearance().HideFocusRect)
        RepaintCell(ACol, ARow);
    if (ARow >= FixedRows() || !m_mouseActions.CheckAllCheck)
        return;
    // A header check box sets every data row alike.
    for (int row = FixedRows(); row < RowCount(); ++row) {
        if (m_mouseActions.HotmailRowSelect)
            setRowSelect(selectionFlagRow(*this, row), state);
        else
            SetCheckBoxState(RealCol.v, realOf(TDisplRow(row)).v, state); // the writer takes a real row
    }
    InvalidateGrid();
}

} // namespace controls
