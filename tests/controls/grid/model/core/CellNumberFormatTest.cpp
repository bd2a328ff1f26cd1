// Cell texts as the numbers a workbook keeps: what the grid reads as a
// number or a date goes in as one, with the format that shows it as the
// grid did; a text a number would change stays text.
#include "controls/grid/model/core/CellNumberFormat.h"
#include "support/EnglishFormat.h"

#include <gtest/gtest.h>

using namespace controls;
using testsupport::english;

namespace {

// An empty format means the number needs no format to show as written.
struct Case {
    const char *text;
    // Double-checked: a wrong value must fail, not pass by chance.
    std::optional<double> value; // none: the text stays text
    const char *format = "";
    bool date = false;
};

// ASSERT_EQ returns from this function, so a case whose has-number result is wrong also skips
// every case after it.
void expectCases(const std::vector<Case> &cases, const TFormatSettings &fs)
{
    for (const Case &c : cases) {
        const std::optional<TCellNumber> number = cellNumberOf(QString::fromUtf8(c.text), fs);
        ASSERT_EQ(number.has_value(), c.value.has_value()) << c.text;
        if (!number)
            continue;
        // Values are compared exactly, because the stored number must be the very double the text
        // spells.
        EXPECT_EQ(number->value, *c.value) << c.text;
        EXPECT_EQ(number->format, QString::fromLatin1(c.format)) << c.text;
        EXPECT_EQ(number->date, c.date) << c.text;
    }
}

// Trailing zeros, thousands separators and exponents each set a format so the number shows as
// typed. "05/01/2024" and "5/1/2024" give the same serial 45296 and differ only in the format's
// padding. Adding 10:30 gives 45297 + 10.5 / 24 = 45297.4375. Leading zeros, a plus sign and extra
// spaces keep a text as text, as do impossible dates and digits a double cannot hold.
TEST(CellNumberFormat, FiguresAndDatesAsTheGridShowsThem)
{
    expectCases(
        {
            {"12.5", 12.5},
            {"-3", -3},
            {"0.30000000000000004", 0.30000000000000004},
            {"12.50", 12.5, "0.00"},
            {"10.00", 10, "0.00"},
            {"-0.50", -0.5, "0.00"},
            {"1,234.5", 1234.5, "#,##0.0"},
            {"1,234,567", 1234567, "#,##0"},
            {"1e5", 100000, "0E+0"},
            {"2.50E-03", 0.0025, "0.00E+00"},
            {"1e+20", 1e20},
            {"05/01/2024", 45296, "dd/mm/yyyy", true},
            {"5/1/2024", 45296, "d/m/yyyy", true},
            {"06/01/2024 10:30:00", 45297.4375, "dd/mm/yyyy hh:mm:ss", true},
            {"06/01/2024 10:30", 45297.4375, "dd/mm/yyyy hh:mm", true},
            // Texts a number would show otherwise.
            {"007", std::nullopt},
            {"+5", std::nullopt},
            {".5", std::nullopt},
            {"5.", std::nullopt},
            {"-0", std::nullopt},
            {"1,23", std::nullopt},
            {"12345678901234567890", std::nullopt},
            {"0.1234567890123456789", std::nullopt},
            {" 12", std::nullopt},
            {"10e5", std::nullopt},
            {"inf", std::nullopt},
            {"1.5.2", std::nullopt},
            {"31/02/2024", std::nullopt},
            {"05/01/2024 10:30:60", std::nullopt},
            {"05/01/2024  10:30", std::nullopt},
            {"05/01/202", std::nullopt},
            {"abc", std::nullopt},
            {"", std::nullopt},
        },
        english());
}

TEST(CellNumberFormat, TheGridsSeparatorsDecide)
{
    // Swaps the separators for these cases and keeps all other settings from english().
    TFormatSettings german = english();
    german.ThousandSeparator = u'.';
    german.DecimalSeparator = u',';
    german.DateSeparator = u'.';
    german.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    // Format codes still use "," and "." whatever the grid's separators are. The dots in the date
    // format are escaped. "12.5" stays text because its dot is the thousands separator here.
    expectCases(
        {
            {"12,5", 12.5},
            {"12,50", 12.5, "0.00"},
            {"1.234,5", 1234.5, "#,##0.0"},
            {"05.01.2024", 45296, "dd\\.mm\\.yyyy", true},
            {"12.5", std::nullopt},
        },
        german);
}

} // namespace
