// The settings of clearing: each setter stores the value and does what a write
// of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridStructure.h"

namespace controls {

bool TExStringGrid::ClearTextOnly() const { return (*m_structure).clearTextOnly; }

void TExStringGrid::setClearTextOnly(bool Value) { (*m_structure).clearTextOnly = Value; }

} // namespace controls
