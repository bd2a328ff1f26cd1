// The settings of the mouse and the wheel: each setter stores the value and
// does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/GridMouseState.h"

namespace controls {

bool TExStringGrid::EnableWheel() const { return mouse().EnableWheel; }

void TExStringGrid::setEnableWheel(bool Value) { mouse().EnableWheel = Value; }

bool TExStringGrid::CellSelectorMode() const { return mouse().CellSelectorMode; }

void TExStringGrid::setCellSelectorMode(bool Value) { mouse().CellSelectorMode = Value; }

bool TExStringGrid::FixedAsButtons() const { return mouse().FixedAsButtons; }

void TExStringGrid::setFixedAsButtons(bool Value) { mouse().FixedAsButtons = Value; }

} // namespace controls
