// The settings of the focus glow, the cell checker and edit links: each setter
// stores the value and does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/EditExtrasState.h"

namespace controls {

bool TExStringGrid::InvokedFocusChange() const { return editExtras().invokedFocusChange; }

void TExStringGrid::setInvokedFocusChange(bool Value) { editExtras().invokedFocusChange = Value; }

TExStringGridCheck *TExStringGrid::CellChecker() const { return editExtras().cellChecker; }

void TExStringGrid::setCellChecker(TExStringGridCheck *Value) { editExtras().cellChecker = Value; }

TFocusHelper &TExStringGrid::FocusHelper() { return editExtras().focusHelper; }

const TFocusHelper &TExStringGrid::FocusHelper() const { return editExtras().focusHelper; }

void TExStringGrid::setFocusHelper(const TFocusHelper &Value) { editExtras().focusHelper.Assign(Value); }

} // namespace controls
