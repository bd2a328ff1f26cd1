// Part of TExStringGrid's class body: the shared editor lists, hot buttons,
// the empty area, cursors and the timer's tick. Included only by
// controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== shared editor lists, hot buttons, the empty area, cursors and the timer's tick
// (controls/grid/view/edit/EditorLists.cpp, HotButtons.cpp, EmptyArea.cpp, GridCursors.cpp,
// GridTimerTick.cpp) ====================================================================
public:
// One list for every combo cell of the grid; OnGetEditorProp refills it
// per cell, and the column grid from the column's items.
struct TGridComboList {
    QStringList Items;
    // The objects added with items, by the item's index; none for the others.
    QList<QObject *> Objects;
    int DropDownCount = 8;
    int ItemIndex = -1;
};
// The spin editor's range, from 0 to 100 until a program sets it; equal
// ends leave the arrows unbounded.
struct TGridSpinRange {
    int MinValue = 0;
    int MaxValue = 100;
    int Increment = 1;
};
TGridComboList &Combobox();
const TGridComboList &Combobox() const;
TGridSpinRange &SpinEdit();
const TGridSpinRange &SpinEdit() const;
void ClearComboString();
void AddComboString(const QString &s);
void AddComboStringObject(const QString &s, QObject *AObject);
bool RemoveComboString(const QString &s);
bool SetComboSelectionString(const QString &s);
void SetComboSelection(int idx);
int GetComboCount() const;
// ACol is a real column; an index outside the list raises.
void SetComboIndex(int ACol, int ARow, int Value);
int GetComboIndex(int ACol, int ARow);

// Beyond the last column and below the last row: the background
// gradient or picture, when the background has one.
void PaintEmptyArea(platform::TCanvas &ACanvas);
// Blinking mini-HTML text shows and hides with each tick of the grid's timer.
bool EnableBlink() const;
void setEnableBlink(bool Value);
bool GridBlink() const;
int TimerTicks() const;
// Fires OnCheckBoxClick after a check box changed by a press or a key.
virtual void DoCheckBoxClick(int ACol, int ARow, bool State);
// A press or Space that toggled a check box marks its row modified.
void markCheckRowModified(int ARow);
virtual void CellSelectorClick(int ACol, int ARow) {}
// The cursor over a cell, when the owner wants its own.
using TCellCursorEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, int X, int Y, QCursor &ACursor)>;
TCellCursorEvent OnGetCellCursor;
virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y);
// Another grid that scrolls along and follows the current cell.
TSyncGrid &SyncGrid();
const TSyncGrid &SyncGrid() const;

protected:
// An open editor of several lines stays on its cell as the grid scrolls.
void GridTopLeftChanged() override;

public:
private:
void clearHoverButton();
TGridEditorLists &editorLists() { return *m_editorLists; }
const TGridEditorLists &editorLists() const { return *m_editorLists; }
void hoverToCell();
// The cursor of the header selection mode, the cell selector or the cell.
void applyGridCursor(int ACol, int ARow, int X, int Y);
// A press that edits at once: the pressed cell becomes current, through
// the changing events unless the cell grid's press asked them already,
// and its editor opens.
void directEditPress(int ACol, int ARow, bool AskedByBase);
// The current cell's text, for OnCellValidate to compare against.
void rememberForValidation();
void syncGridSelection();
// The partner's current column follows this grid's, with SelectionColumn,
// and its current row, with SelectionRow.
void syncGridCol();
void syncGridRow();
// The partner makes the same move, unless this grid is making its partner's.
void syncGridMove(bool Rows, int FromIndex, int ToIndex);
void syncGridScroll();
// After the mouse toggled the check box of (ACol, ARow), display column.
void checkBoxPressed(int ACol, int ARow, TRealCol RealCol);
// A press on the check box or radio button of a cell (real column): the
// radio button is chosen, the check box toggles.
void pressCheckOrRadio(TRealCol RealCol, int ARow);
void pushFixedCell(int ACol, int ARow);
void releaseFixedCell();
void paintPushedFixedCell(platform::TCanvas &ACanvas);
void repaintBlinkingCells();
