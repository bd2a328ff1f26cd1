#pragma once
// Workbooks written as .xlsx packages: a new workbook of given sheets, or a
// sheet put into an existing workbook, its cells written over the range
// they cover and every other part of the package kept as it was. A text
// that is a number written the way the number prints goes in as a number,
// as a spreadsheet turns typed digits into numbers; any other text ("007",
// "1.50", "inf", a date) stays text, so nothing the grid holds is changed.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace controls {

struct TXlsxSheet {
    QString name;
    // One list per row from the sheet's first row, one text per column from
    // column A; empty texts leave their cells empty.
    std::vector<QStringList> rows;
};

// The reason a sheet name cannot be used (empty, longer than 31
// characters, holding one of []:*?/\ or starting or ending with '); none
// for a good one.
std::optional<QString> xlsxSheetNameFault(const QString &name);

// The number a cell text stands for, when it is written the way that
// number prints (shortest form, so every digit of it is kept).
std::optional<double> xlsxNumberOf(const QString &text);

// The reason a workbook cannot hold the sheet's cells (too many rows or
// columns, a text past a cell's 32,767 characters), naming the cell.
std::optional<QString> xlsxSheetFault(const TXlsxSheet &sheet);

// The workbook's bytes, its sheets in order; on failure none, and *error
// (when given) says why.
std::optional<QByteArray> buildXlsxWorkbook(const std::vector<TXlsxSheet> &sheets, QString *error = nullptr);

// The workbook with the sheet put in: written over the last sheet of that
// name (compared as a spreadsheet compares sheet names, ignoring case),
// else added after the others.
std::optional<QByteArray> putXlsxSheet(const QByteArray &workbook, const TXlsxSheet &sheet, QString &error,
                                       TZipLimits limits = {});

} // namespace controls
