#pragma once
// Where a row's mark of a disjunct row selection is kept.
#include "controls/grid/model/ExGrid.h"

namespace controls {

// A persistent selection keeps its marks at the real rows, so that they
// stay with their rows through hiding and filtering; otherwise a mark
// belongs to the row as shown.
inline int selectionFlagRow(const TExStringGrid &grid, int ARow)
{
    return grid.MouseActions().RowSelectPersistent ? grid.RealRowIndex(ARow) : ARow;
}

// The same for a row given by its real row.
inline int selectionFlagOfRealRow(const TExStringGrid &grid, int ARealRow)
{
    return grid.MouseActions().RowSelectPersistent ? ARealRow : grid.DisplRowIndex(ARealRow);
}

} // namespace controls
