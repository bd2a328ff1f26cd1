#pragma once
// The number a cell text stands for under the grid's own number and date
// rules, with the spreadsheet number format that shows the number as the
// text shows it: "12.50" is 12.5 shown "0.00", "1,234.5" is 1234.5 shown
// "#,##0.0", "05/01/2024" is a day count shown "dd/mm/yyyy". For writing a
// grid's cells into a workbook, where a number can be counted with and a
// text cannot.
#include "controls/grid/base/FormatSettings.h"

#include <QString>

#include <optional>

namespace controls {

struct TCellNumber {
    double value = 0;
    // A date: the value counts days from 30 December 1899, the time of day
    // its fraction.
    bool date = false;
    // The spreadsheet number format; empty for the general one, which shows
    // the number in its shortest form.
    QString format;
};

// None for a text that reads as no number or date, and for one that no
// number format would show as it stands: leading zeros ("007"), a leading
// "+", a bare decimal point (".5"), more digits than a number keeps.
std::optional<TCellNumber> cellNumberOf(const QString &text, const TFormatSettings &fs = formatSettings());

} // namespace controls
