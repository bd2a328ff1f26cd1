/*
 * Checks reading cell text as numbers and writing numbers as cell text. cellTextToInt and
 * cellTextToFloat strip tags and blanks, read empty text or a lone minus as zero, and give no
 * value when they fail. cellIntOf raises ZOraZaziRarar with the grid's message when the text is
 * not an integer. floatCellText formats with a printf-style format and the format settings'
 * separators.
 */
#include "controls/grid/model/core/TypedText.h"
#include "controls/grid/model/core/GridError.h"
#include "support/EnglishFormat.h"

#include <gtest/gtest.h>

using namespace controls;
using testsupport::english;

namespace {

TEST(TypedText, IntegersReadThroughTagsAndBlanks)
{
    struct Case {
        const char *text;
        std::optional<int> value;
    };
    // "12a", "1.5", eleven digits past the int range, and a letter all give no value.
    const Case cases[] = {
        {"<B>12</B>", 12},
        {"  7 ", 7},
        {"", 0},
        {"-", 0},
        {"-42", -42},
        {"+3", 3},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
        {"a", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellTextToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TypedText, FloatsReadDisplayFormatting)
{
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // Parentheses read as a minus and the thousands separator is dropped; "x" reads as 0, unlike
    // in the integer case.
    const Case cases[] = {
        {"(1,234.50)", -1234.5}, {"<I>2.5</I>", 2.5}, {"", 0.0}, {"-", 0.0}, {"$ 3", 3.0}, {"x", 0.0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellTextToFloat(QString::fromUtf8(c.text), english()), c.value) << c.text;
}

TEST(TypedText, RaisesTheGridsMessages)
{
    try {
        cellIntOf(QStringLiteral("12a"));
        // Reached only when the call does not throw.
        FAIL() << "no exception";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cell does not contain integer value"));
    }
    EXPECT_EQ(cellIntOf(QStringLiteral("<B>12</B>")), 12);
    EXPECT_DOUBLE_EQ(cellFloatOf(QStringLiteral("(1,234.50)"), english()), -1234.5);
}

TEST(TypedText, FloatsWriteWithTheFormat)
{
    // %.2f rounds 3.14159 to 3.14.
    EXPECT_EQ(floatCellText(3.14159, QStringLiteral("%.2f")), QStringLiteral("3.14"));
    EXPECT_EQ(floatCellText(-0.5, QStringLiteral("%.3f")), QStringLiteral("-0.500"));
    // A format that takes no number writes the number plainly.
    EXPECT_EQ(floatCellText(2.5, QStringLiteral("%s")), QStringLiteral("2.5"));
    EXPECT_EQ(floatCellText(2.5, QStringLiteral("%d")), QStringLiteral("2.5"));
}

// Under a locale with a decimal comma the written text reads back as the
// value it was written from.
TEST(TypedText, FloatsWriteWithTheLocalesSeparators)
{
    // A decimal comma and a thousands dot.
    TFormatSettings comma = english();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    struct Case {
        double value;
        const char *format;
        const char *text;
        bool number; // the text is the number alone
    };
    // %n adds the thousands separator, giving "1.234,5". The text with "kg." after the number is
    // not read back.
    const Case cases[] = {
        {1.5, "%.2f", "1,50", true},
        {1234.5, "%.1n", "1.234,5", true},
        {-0.25, "%.2f kg.", "-0,25 kg.", false},
        {2.5, "%d", "2,5", true},
    };
    for (const Case &c : cases) {
        const QString text = floatCellText(c.value, QString::fromUtf8(c.format), comma);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.format;
        if (c.number) {
            EXPECT_DOUBLE_EQ(cellFloatOf(text, comma), c.value) << c.format;
        }
    }
}

} // namespace
