// The settings of scrolling and zoom: each setter stores the value and does
// what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/GridScrollState.h"

namespace controls {

bool TExStringGrid::ScrollSynch() const { return scrolling().ScrollSynch; }

void TExStringGrid::setScrollSynch(bool Value) { scrolling().ScrollSynch = Value; }

bool TExStringGrid::IntelliZoom() const { return scrolling().IntelliZoom; }

void TExStringGrid::setIntelliZoom(bool Value) { scrolling().IntelliZoom = Value; }

} // namespace controls
