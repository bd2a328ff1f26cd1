// Part of TExStringGrid's class body: the special editors and the cell
// advance. Included only by controls/grid/model/ExGrid.h, inside the class,
// which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== special editors and cell advance (controls/grid/view/editors/SpecialEditor.h,
// SpecialEditors.cpp, SpecialEditorTable.cpp, the editors' GridSpinEditor.cpp,
// GridComboEditor.cpp, GridEditBtnEditor.cpp, GridDateEditors.cpp, GridButtonEditors.cpp,
// and CellAdvance.cpp, SizeWhileTyping.cpp) ===================================================
public:
// The control of the open special editor; nullptr while none is open, and
// for the check box and the date-and-time picker.
QWidget *EditCtrl() const;
// The editor of a special type, made on first use; nullptr for a type
// that opens none.
class TGridSpecialEditor *SpecialEditor(TEditorType type);
// The longest text the combo editor takes; 0 for no limit.
int MaxComboLength() const;
void setMaxComboLength(int Value);
using TAutoAdvanceEvent =
    std::function<void(TExStringGrid *Sender, int OldRow, int OldCol, int &NewRow, int &NewCol, bool &Allow)>;
using TAutoInsertColEvent = std::function<void(TExStringGrid *Sender, int ACol)>;
TAutoAdvanceEvent OnAutoAdvance;
TAutoInsertColEvent OnAutoInsertCol;
using TComboChangeEvent =
    std::function<void(TExStringGrid *Sender, int ACol, int ARow, int ItemIndex, const QString &ASelection)>;
using TComboObjectChangeEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, int ItemIndex,
                                                   const QString &ASelection, QObject *AObject)>;
TComboChangeEvent OnComboChange;
TComboObjectChangeEvent OnComboObjectChange;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, int AValue, bool UpDown)> OnSpinClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, double AValue, bool UpDown)> OnFloatSpinClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, double AValue, bool UpDown)> OnDateSpinClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, double AValue, bool UpDown)> OnTimeSpinClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, QString &S)> OnEllipsClick;
using TDateTimeChangeEvent = std::function<void(TExStringGrid *Sender, int ACol, int ARow, double ADateTime)>;
TDateTimeChangeEvent OnDateTimeChange;
std::function<void(TExStringGrid *Sender, int ARow, int ACol)> OnDatePickerCloseUp;
std::function<void(TExStringGrid *Sender, int ARow, int ACol)> OnDatePickerDropDown;
TUnitChangedEvent OnUnitChanged;
std::function<void(TExStringGrid *Sender, const QString &Text, double &ADate)> OnCustomStrToDate;
virtual void DoEllipsClick(const QString &Text, QString &Result);
// The right fixed columns that are not hidden.
int VisibleFixedRightCols() const;
virtual void GotoFirstRow() { setRow(FixedRows()); }
// The cell grid's own left press and release 2 pixels inside the cell's
// top-left corner, the move forced: no mouse or cell-click events.
void SimulateCellClick(int ACol, int ARow);

private:
friend class TGridSpecialEditor;
// With the edit shown as it goes, the cell follows every change of the
// text of a default, spin or edit-button editor.
void showEditText(const QString &Text);
// A click on an always-visible spin button opened the editor: it steps
// once. Marked by the press, taken by the editor when it opens.
void markSpinClick(bool Up);
void clearSpinClicks();
bool takeSpinClick(bool Up);
int FAECol = -1; // where the running Enter advance started
int FAERow = -1;
int FLastTabCol = -1; // where the innermost running Tab advance started
int FLastTabRow = -1;
bool FDisableChange = false; // the advance fires OnCellChanging itself
TSpecialEditors &specialEditors() { return *m_specialEditors; }
const TSpecialEditors &specialEditors() const { return *m_specialEditors; }
// The editors take the grid's colour tones for their buttons.
void applyEditorTones();
// One Enter advance step; depth counts the steps over read-only cells.
bool advanceStep(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool ShowEditor, int Depth);
bool tabStep(bool Backward, int Depth);
struct TEnterAdvance; // the steps of the advances (CellAdvance.cpp)
struct TTabAdvance;
// Enter handed on by an editor or pressed on a click-control cell: the
// advance, then the editor in the cell reached; true when it took the key.
bool enterAdvance(QChar &Key);
// An editor closed by Enter: the advance and, with AdvanceAutoEdit, the
// next cell's editor.
void editorEnter();
// The caret walked out of the in-place edit's text: the cell to the left
// or right, its editor opened with CursorWalkAlwaysEdit.
void editorWalk(bool Forward);
// The drop-down and spin buttons a cell shows while no editor is open;
// ARect loses the width they take.
void renderEditorButtons(platform::TCanvas &ACanvas, int ACol, int ARow, platform::TRect &ARect);
// A press on a cell's always-visible spin pair marks the step the editor
// it opens takes; true when it hit the pair.
bool editorButtonPress(int ACol, int ARow, int X, int Y);
// The unit editor's unit changed.
void UnitChanged(QObject *Sender, const QString &NewUnit);
void DatePickerCloseUp();
void DatePickerDropDown();
void DatePickerChange(const QString &Value);
void DateAndTimePickerChange(double ADateTime);
