#pragma once
// Reads the sheets of a .xls workbook (the older binary format). libfreexl
// reads them in a process of its own (xls_cells), whose lines are parsed
// here within the limits.
#include "controls/grid/model/core/office/SheetCells.h"

namespace controls {

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error,
                                                 const TWorkbookLimits &limits = {});

// The workbook from the reading process's lines; none, with the reason, for
// lines that do not read or pass the limits.
std::unique_ptr<TWorkbookReader> parseXlsCells(const QByteArray &lines, QString &error,
                                               const TWorkbookLimits &limits = {});

} // namespace controls
