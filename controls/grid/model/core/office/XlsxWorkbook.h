#pragma once
// Workbooks written as .xlsx packages: a new workbook of given sheets, or a
// sheet put into an existing workbook, its cells written over the range
// they cover and every other part of the package copied as it is stored.
// A text that stands for a number goes in as that number, with a number
// format that shows it as the text did ("12.50" as 12.5 shown "0.00", a
// date as its day count shown as a date), so that a spreadsheet can count
// with it; a text a number would change ("007", "+5", "inf") stays text.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace controls {

struct TXlsxNumber {
    double value = 0;
    // A date: the value counts days from 30 December 1899, the time of day
    // its fraction.
    bool date = false;
    // The number format that shows the value as its text; empty for the
    // general format.
    QString format;
};

struct TXlsxSheet {
    QString name;
    // One list per row from the sheet's first row, one text per column from
    // column A; empty texts leave their cells empty.
    std::vector<QStringList> rows;
};

// The number a text stands for, for a writer that takes its caller's rules;
// without one, a text written the way its number prints (xlsxNumberOf) in
// the general format.
using TXlsxNumberOf = std::function<std::optional<TXlsxNumber>(const QString &text)>;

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
std::optional<QByteArray> buildXlsxWorkbook(const std::vector<TXlsxSheet> &sheets, QString *error = nullptr,
                                            const TXlsxNumberOf &numberOf = {});

// The workbook with the sheet put in: written over the last sheet of that
// name (compared as a spreadsheet compares sheet names, ignoring case),
// else added after the others.
std::optional<QByteArray> putXlsxSheet(const QByteArray &workbook, const TXlsxSheet &sheet, QString &error,
                                       TZipLimits limits = {}, const TXlsxNumberOf &numberOf = {});

} // namespace controls
