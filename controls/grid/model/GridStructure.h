#pragma once
// The private part of the string grid that its structure files share: the
// hidden rows with their cells, the hidden columns with their widths, the
// filter level and the remembered column order.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/ColumnOrder.h"
#include "controls/grid/model/core/HiddenColumns.h"
#include "controls/grid/model/core/HiddenRows.h"
#include "platform/draw/GraphicsObjects.h"

#include <vector>

namespace controls {

struct TGridStructure {
    THiddenRows<THiddenRowCells> hiddenRows;
    THiddenColumns hiddenColumns;
    int filterLevel = 0;
    // The storage of the items a lifted filter level gave back, emptied and
    // kept for the next filter to fill: a large grid filtered again and
    // again then writes to memory it already holds instead of taking fresh
    // pages for tens of megabytes each time. Never larger than the items
    // the grid's rows can need.
    std::vector<THiddenRows<THiddenRowCells>::Item> spareItems;
    TColumnOrder columnOrder;
    // The font Fonts hands out for a cell with properties, loaded afresh
    // on every read: changing it changes no cell.
    platform::TFont cellFont;
    // The grid's options of this concern, read and written through its accessors.
    bool clearTextOnly = false;
};

} // namespace controls
