// Part of TExStringGrid's class body: check boxes and radio buttons in cells.
// Included only by controls/grid/model/ExGrid.h, inside the class, which
// defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// --- check boxes and radio buttons ------------------------------------------------------
// Raise platform::Error "Invalid cell" outside the grid.
void AddCheckBox(int ACol, int ARow, bool State, bool Data);
void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
void AddCheckBoxColumn(int ACol, bool DefaultState = false, bool DataCheckBox = false);
void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
void RemoveCheckBoxColumn(int ACol);
void RemoveCheckBox(int ACol, int ARow);
bool HasCheckBox(int ACol, int ARow);
bool HasDataCheckBox(int ACol, int ARow);
// Real row, so that hidden rows are reached.
bool GetCheckBoxState(int ACol, int ARow, bool &State);
bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState &State);
bool SetCheckBoxState(int ACol, int ARow, bool State);
bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
bool IsChecked(int ACol, int ARow);
bool ToggleCheckBox(int ACol, int ARow) { return ClickCellCheckBox(ACol, ARow, false); }
virtual bool ClickCellCheckBox(int ACol, int ARow, bool CheckEditable);
bool SetCheckBoxStateNotify(int ACol, int ARow, bool State);
void CheckAll(int ACol);
void UnCheckAll(int ACol);
bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
void AddRadioButton(int ACol, int ARow, bool State);
void RemoveRadioButton(int ACol, int ARow);
void AddRadioButtonColumn(int ACol);
void RemoveRadioButtonColumn(int ACol);
// The space key on a radio group: the next option, round to the first.
bool SelectNextRadioItem(int ACol, int ARow, bool CheckEditable);
// A cell whose text is its control's value (a data check box, a data
// image): printing leaves the text out.
bool IsDataTextCell(int ACol, int ARow);
bool HasRadioButton(int ACol, int ARow);
bool IsRadioButtonChecked(int ACol, int ARow);
bool SetRadioButtonState(int ACol, int ARow, bool State);
void SetRadioButtonColumnIndex(int ACol, int Index);
int GetRadioButtonColumnIndex(int ACol);
virtual bool ClickRadioButton(int ACol, int ARow, bool CheckEditable);
bool IsClickControlCell(int ACol, int ARow);
static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
