#pragma once
// The format settings of an English system: "," between thousands, "." before
// decimals, dd/MM/yyyy dates with "/", times with ":".
#include "controls/base/FormatSettings.h"

namespace testsupport {

inline controls::TFormatSettings english()
{
    controls::TFormatSettings fs;
    fs.ThousandSeparator = u',';
    fs.DecimalSeparator = u'.';
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    return fs;
}

} // namespace testsupport
