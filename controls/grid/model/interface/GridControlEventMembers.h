// Part of TExStringGrid's class body: the control's own mouse-move and key-up
// events, the cell gradient hook, header drop-downs and the combo's list.
// Included only by controls/grid/model/ExGrid.h, inside the class, which
// defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== the control's own mouse-move and key-up events, the cell gradient hook, header
// drop-downs and the combo's list (GridMouseMove.cpp, GridKeys.cpp, CellColors.cpp,
// GridHover.cpp, GridComboEditor.cpp in controls/grid/view/) ================================
public:
std::function<void(TExStringGrid *Sender, platform::TShiftState Shift, int X, int Y)> OnMouseMove;
std::function<void(TExStringGrid *Sender, std::uint16_t &Key, platform::TShiftState Shift)> OnKeyUp;
// Last say on a cell's background: brush colour, gradient end, mirror
// half and direction (real column).
using TGridGradientEvent =
    std::function<void(TExStringGrid *Sender, int ARow, int ACol, platform::TColor &Color, platform::TColor &ColorTo,
                       platform::TColor &ColorMirror, platform::TColor &ColorMirrorTo, TCellGradientDirection &GD)>;
TGridGradientEvent OnGetCellGradient;
// Whether a header shows its drop-down button (real column); unset, all do.
std::function<void(TExStringGrid *Sender, int ACol, bool &CanShow)> OnCanShowFixedDropDown;
// The combo editor's list opened and closed (real column).
TClickCellEvent OnComboDropDown;
TClickCellEvent OnComboCloseUp;
virtual void DoComboDropDown(int ARow, int ACol);
virtual void DoComboCloseUp(int ARow, int ACol);
// The combo editor's OnReturnKey: Enter typed in it (Sender the combo),
// after the key's own work.
platform::TNotifyEvent OnComboReturnKey;

private:
// The frame along the selection's border and the resizer's handle
// (controls/grid/view/paint/SelectionFrame.cpp).
void renderSelectionFrame(TCellPaint &cell);
