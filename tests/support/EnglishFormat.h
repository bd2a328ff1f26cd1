#pragma once
// The format settings of an English system: "," between thousands, "." before
// decimals, dd/MM/yyyy dates with "/", times with ":".
#include "controls/base/FormatSettings.h"
#include "support/FixedLocale.h"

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

// An English system for as long as it lives (FixedLocale.h).
struct EnglishLocale : FixedLocale {
    EnglishLocale() : FixedLocale(QLocale(QLocale::English, QLocale::UnitedKingdom), english()) {}
};

} // namespace testsupport
