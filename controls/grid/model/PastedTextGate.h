#pragma once
// Whether a pasted text may write into the grid at all: a paste and a
// dropped text ask the same question.
#include "controls/grid/model/ExGrid.h"

namespace controls {

// With goEditing, AllowClipboardAlways or RangeSelectAndEdit; fill stands
// for the selection resizer's fill, which writes without them.
inline bool TakesPastedText(const TExStringGrid &Grid, bool fill)
{
    return (Grid.Options() & goEditing) || Grid.Navigation().AllowClipboardAlways
           || Grid.MouseActions().RangeSelectAndEdit || fill;
}

} // namespace controls
