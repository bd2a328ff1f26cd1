#pragma once
// Reads the sheets of an .xlsx workbook: shared and inline strings,
// numbers, booleans, errors and dates (numbers whose cell format is a date
// format, and ISO date cells), each part unpacked and walked within the
// limits.
#include "controls/grid/model/core/office/SheetCells.h"

#include <QByteArray>

namespace controls {

std::unique_ptr<TWorkbookReader> openXlsxWorkbook(const QByteArray &bytes, QString &error,
                                                  const TWorkbookLimits &limits = {});

// Whether a number format shows a date or a time: a built-in date format,
// or a format code that holds day, month, year, hour or second letters
// outside its quoted texts and brackets.
bool isDateFormat(int numFmtId, const QString &code);

} // namespace controls
