// The settings of printing: each setter stores the value and does what a write
// of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/print/GridPrintState.h"

namespace controls {

platform::TPagePrinter *TExStringGrid::Printer() const { return printState().Printer; }

void TExStringGrid::setPrinter(platform::TPagePrinter *Value) { printState().Printer = Value; }

bool TExStringGrid::FastPrint() const { return printState().FastPrint; }

void TExStringGrid::setFastPrint(bool Value) { printState().FastPrint = Value; }

} // namespace controls
