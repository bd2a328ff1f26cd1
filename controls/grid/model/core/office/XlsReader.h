#pragma once
// Reads the sheets of a .xls workbook (the older binary format) through
// libfreexl, which reads from a file.
#include "controls/grid/model/core/office/SheetCells.h"

namespace controls {

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error,
                                                 const TWorkbookLimits &limits = {});

} // namespace controls
