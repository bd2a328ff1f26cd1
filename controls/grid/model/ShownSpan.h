#pragma once
// A merged area as the user sees it, with columns hidden.
#include "controls/base/IndexKinds.h"

namespace controls {

class TExStringGrid;

// The number of shown columns the merged area of the stored cell (RealCol,
// ARow) covers, less one: its horizontal span as shown, a hidden column
// inside it left out. 0 for a cell that is not merged.
int shownSpanX(const TExStringGrid &grid, TRealCol RealCol, TDisplRow ARow);

} // namespace controls
