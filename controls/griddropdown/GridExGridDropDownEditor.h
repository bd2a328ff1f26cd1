#pragma once
// The string grid's grid drop-down cell editor (edExGridDropDown). The
// grid does not link this library: it makes the editor through the maker
// that registerGridExGridDropDownEditor() registers, once, before the
// first such cell opens.
#include "controls/grid/view/editors/GridDropDownEditor.h"
#include "controls/griddropdown/ExGridDropDown.h"

namespace controls {

class TGridExGridDropDown final : public TGridDropDownControl<griddd::TCustomExGridDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
    // The drop-down's own inner grid.
    TExStringGrid *Grid() const;
};

// Registers the maker of edExGridDropDown with the string grid.
void registerGridExGridDropDownEditor();

// The grid's grid drop-down editor control, made on first use; nullptr
// before registerGridExGridDropDownEditor().
TGridExGridDropDown *ExGridDropDown(TExStringGrid &grid);

} // namespace controls
