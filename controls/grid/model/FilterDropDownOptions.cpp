// The settings of the filter drop-downs: each setter stores the value and does
// what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/HeaderClickState.h"

namespace controls {

// Returns a reference to the text held in the headerClick() state rather than a copy of it.
const QString &TExStringGrid::FilterDropDownClear() const { return headerClick().filterDropDownClear; }

void TExStringGrid::setFilterDropDownClear(const QString &Value) { headerClick().filterDropDownClear = Value; }

bool TExStringGrid::FilterDropDownAuto() const { return headerClick().filterDropDownAuto; }

// Unlike the other setters here, a change of this value repaints the grid through update().
// Writing the value it already holds returns early, so no repaint is asked for.
void TExStringGrid::setFilterDropDownAuto(bool Value)
{
    if (headerClick().filterDropDownAuto == Value)
        return;
    headerClick().filterDropDownAuto = Value;
    update();
}

bool TExStringGrid::FilterIncremental() const { return headerClick().filterIncremental; }

void TExStringGrid::setFilterIncremental(bool Value) { headerClick().filterIncremental = Value; }

TFilterDropDownColumns TExStringGrid::FilterDropDownColumns() const { return headerClick().filterDropDownColumns; }

// Stores the value as given, with no comparison against the current one and no repaint.
void TExStringGrid::setFilterDropDownColumns(TFilterDropDownColumns Value)
{
    headerClick().filterDropDownColumns = Value;
}

bool TExStringGrid::FilterDropDownCheck() const { return headerClick().filterDropDownCheck; }

void TExStringGrid::setFilterDropDownCheck(bool Value) { headerClick().filterDropDownCheck = Value; }

bool TExStringGrid::AutoFilterUpdate() const { return headerClick().autoFilterUpdate; }

// Only stored: nothing is repainted or filtered again here when it changes.
void TExStringGrid::setAutoFilterUpdate(bool Value) { headerClick().autoFilterUpdate = Value; }

} // namespace controls
