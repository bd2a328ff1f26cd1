// The settings of the clipboard and the selection resizer: each setter stores
// the value and does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridExchangeState.h"

namespace controls {

bool TExStringGrid::ExcelClipboardFormat() const { return exchange().excelClipboardFormat; }

void TExStringGrid::setExcelClipboardFormat(bool Value) { exchange().excelClipboardFormat = Value; }

bool TExStringGrid::SelectionResizer() const { return exchange().selectionResizer; }

void TExStringGrid::setSelectionResizer(bool Value)
{
    if (exchange().selectionResizer == Value)
        return;
    exchange().selectionResizer = Value;
    update();
}

bool TExStringGrid::SelectionRectangle() const { return exchange().selectionRectangle; }

void TExStringGrid::setSelectionRectangle(bool Value)
{
    if (exchange().selectionRectangle == Value)
        return;
    exchange().selectionRectangle = Value;
    update();
}

} // namespace controls
