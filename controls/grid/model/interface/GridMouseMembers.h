// Part of TExStringGrid's class body: the mouse and the wheel. Included only
// by controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== mouse and wheel (controls/grid/view/mouse/GridMouse*.cpp, GridAnchors.cpp, GridWheel.cpp;
// their state in GridMouseState.h) ======================================================
public:
// In cell-selector mode a press only reports its cell.
bool CellSelectorMode() const;
void setCellSelectorMode(bool Value);
// Fixed cells press in and out like buttons (with both fixed lines and
// a 3D look).
bool FixedAsButtons() const;
void setFixedAsButtons(bool Value);
// What a press on a header does, as the pointer's place decided it.
enum TMouseSelectMode : std::uint8_t { msNormal, msColumn, msRow, msAll, msURL, msResize };
// The row comes before the column.
using TClickCellEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol)>;
using TCanClickCellEvent = std::function<void(TExStringGrid *Sender, int ARow, int ACol, bool &Allow)>;
using TAnchorClickEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle)>;
using TGridMouseEvent = std::function<void(TExStringGrid *Sender, platform::TMouseButton Button,
                                           platform::TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TExStringGrid *Sender, platform::TShiftState Shift, QPoint MousePos, bool &Handled)>;
TClickCellEvent OnClickCell;
TClickCellEvent OnDblClickCell;
TClickCellEvent OnRightClickCell;
TCanClickCellEvent OnCanClickCell;
TAnchorClickEvent OnAnchorClick;
TGridMouseEvent OnMouseDown;
TGridMouseEvent OnMouseUp;
platform::TNotifyEvent OnClick;
platform::TNotifyEvent OnDblClick;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, bool State)> OnCheckBoxMouseUp;
std::function<void(TExStringGrid *Sender, int ACol, int ARow, int AIdx)> OnRadioMouseUp;
TMouseWheelUpDownEvent OnMouseWheelDown;
TMouseWheelUpDownEvent OnMouseWheelUp;
bool EnableWheel() const;
void setEnableWheel(bool Value);
// The cell under a screen point; -1 outside the cells.
void ScreenToCell(QPoint P, int &ACol, int &ARow) const;
bool IsOnSizingBorder(int X, int Y);
TMouseSelectMode MouseSelectMode() const;
// Rows per wheel notch (the system's setting at creation).
int WheelScrollLines() const;
void setWheelScrollLines(int lines);
// Timer 111, every 500 ms from the first show; tests put their own clock in.
static constexpr int GridTimerID = 111;
void setGridTimers(std::unique_ptr<platform::NumberedTimers> timers);
// The click processing: OnClick, then the current cell remembered for
// validation.
virtual void GridClick();
// Selects the option of the cell's radio group under the offset from
// the cell's top-left corner (real column); none on a boundary.
void RadioGroupClick(int ACol, int ARow, int XOffset, int YOffset);
virtual void SelectAllHook(TGridRect &R) {}
virtual void AfterWheelRowMove(int RowDelta, bool &Handled) {}
// After a press with MouseActions.CaretPositioning, once: the press in
// the editor's coordinates, when it lies inside the editor.
std::optional<QPoint> takeCaretClick(const QWidget &editor);

protected:
// The window's press and release: the left, right and double press's own
// handling, which passes a press on to the control-level GridMouseDown and
// GridMouseUp.
void GridButtonDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
void GridButtonUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
// The control-level press: a second press on the current cell edits it, the
// cell grid selects, sizes or moves, and OnMouseDown fires.
void GridMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
void GridMouseMove(platform::TShiftState Shift, int X, int Y) override;
// The control-level release: the disjunct cells, OnSelectionChanged and the
// cell grid's own release (range selection, sizing, moving; OnMouseUp).
void GridMouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
bool GridWheelDown(platform::TShiftState Shift, QPoint MousePos) override;
bool GridWheelUp(platform::TShiftState Shift, QPoint MousePos) override;
virtual void GridMouseLeave();
// The work of timer 111 each time it fires.
virtual void GridTimer(int id);
void wheelEvent(QWheelEvent *event) override;
void leaveEvent(QEvent *event) override;
void showEvent(QShowEvent *event) override;

private:
// The grid's own timers, made with the first show unless a test put its own in.
platform::NumberedTimers &GridTimers();
TGridMouse &mouse() { return *m_mouse; }
const TGridMouse &mouse() const { return *m_mouse; }
void GridLeftButtonDownMessage(int X, int Y, platform::TShiftState Shift);
struct TLeftPress; // the left press's steps (GridMouseDown.cpp)
void GridLeftButtonUpMessage(int X, int Y, platform::TShiftState Shift);
void GridLeftDoubleClickMessage(int X, int Y);
void GridRightButtonDownMessage(int X, int Y, platform::TShiftState Shift);
void GridRightButtonUpMessage(int X, int Y, platform::TShiftState Shift);
// A left click at a point of the grid's window through its own mouse
// methods, a descendant's too, as the mouse gives it; false when a handler
// of the click deleted the grid, which is then left alone.
bool clickThroughMouseMethods(int X, int Y);
// The cell grid's press only selects; a left press on the current cell with
// editing on and no editor up is a second click, whose editor opens once the
// press is through (cellGridSecondPressDone).
bool cellGridSecondPress(platform::TMouseButton Button, int ACol, int ARow) const;
void cellGridSecondPressDone(int ACol, int ARow);
// The release of a press that waited for an OLE drag; true when it ends the release.
bool releaseDragSourceClick(int ACol, int ARow, int X, int Y, platform::TShiftState Shift);
void fireMouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y);
void fireClickCell(const TClickCellEvent &event, int ARow, int ACol);
// The press on a link: true when the text held one under the point.
bool pressLink(int ACol, int ARow, TRealCol RealCol, int X, int Y, const platform::TRect &CellR);
// The mini-HTML of a cell laid out as painted, hit-tested at (X, Y): true
// on an anchor that is no control.
bool htmlHitTest(TRealCol RealCol, int ARow, const QString &Text, const platform::TRect &CellR, int X, int Y,
                 struct THtmlDrawResult &Result);
// Where the painting lays out a cell's mini-HTML inside CellR.
platform::TRect htmlTextRect(TRealCol RealCol, int ARow, const platform::TRect &CellR);
void followAnchor(const QString &Anchor, bool AutoHandle);
bool wheelMessage(bool Down, platform::TShiftState Shift, QPoint MousePos);
bool wheelNotification(bool Down, platform::TShiftState Shift, QPoint MousePos);
