/*
 * Checks the helpers that turn displayed number text into something readable, using the european
 * and english separator sets from Settings.h. CleanNumericText strips formatting and
 * ClassifyNumberText decides whether the result is an integer, a decimal, an exponent or no number
 * at all. parsePlainNumber and parseWholeInt then read the whole string. One test ties the
 * classifier to the parser, so anything called a number must also parse. Other tests cover
 * ClampToLimits and the settings built from a QLocale.
 */
#include "controls/base/NumberText.h"

#include "Settings.h"

#include <gtest/gtest.h>

using namespace controls;
using controls::test::english;
using controls::test::european;

namespace {

// Cleaning does not validate. Parentheses become a leading minus, so " (1.234,5) " gives
// "-1234.5": the thousands dot is dropped and the decimal comma becomes a dot. Currency signs,
// units and letters are removed, while "e", a lone "-" and an inner "5-3" survive for
// ClassifyNumberText to reject.
TEST(CleanNumericText, ReducesDisplayTextsToPlainNumbers)
{
    struct Case {
        const char *text;
        const char *clean;
    };
    const Case european_cases[] = {
        {" (1.234,5) ", "-1234.5"},
        {"", ""},
        {"   ", ""},
        {"\u20AC -12,50", "-12.50"},
        {"12,5 kg", "12.5"},
        {"1e5", "1e5"},
        {"x", ""},
        {"-", "-"},
        {"5-3", "5-3"},
    };
    for (const Case &c : european_cases)
        EXPECT_EQ(CleanNumericText(QString::fromUtf8(c.text), european()), QString::fromUtf8(c.clean)) << c.text;
    // english() sets only date fields, so this case expects the TFormatSettings defaults to be
    // comma thousands and dot decimal.
    EXPECT_EQ(CleanNumericText(QStringLiteral("$1,234.50"), english()), QStringLiteral("1234.50"));
}

// Thousands groups must be consistent. "1.234.567" counts as a decimal, but "1.23.4" has a
// two-digit group and is refused. Grouping is refused before an exponent ("1.000e5"), and an
// exponent needs a digit on both sides of the "e".
TEST(ClassifyNumberText, TellsIntegersDecimalsAndExponents)
{
    struct Case {
        const char *text;
        int kind;
    };
    const Case cases[] = {
        {"12", ntInteger},
        {"-12", ntInteger},
        {"1.234,56", ntDecimal},
        {"1.234.567", ntDecimal},
        {"1.23.4", ntOther},
        {"1e5", ntExponent},
        {"-1,5e-3", ntExponent},
        {"e5", ntOther},
        {"1e", ntOther},
        {"1,2,3", ntOther},
        {"", ntOther},
        {"1-2", ntOther},
        {"--1", ntOther},
        {"1E+", ntOther},
        {"1.000e5", ntOther},
        {"1e5e5", ntOther},
        // No digit, no number: these used to pass as numbers that no
        // conversion could then read.
        {"-", ntOther},
        {",", ntOther},
        {"-e5", ntOther},
        {"1e-", ntOther},
        // A digit after the "e": this one no conversion reads.
        {"1e,", ntOther},
        {"\u00B2", ntOther},
        {"12\u00BD", ntOther},
    };
    // Every case is read with the european separators, where dot groups thousands and comma marks
    // decimals.
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyNumberText(QString::fromUtf8(c.text), european()), c.kind) << c.text;
}

// The classifier must not accept anything the conversion then fails on. Each text is cleaned and
// handed to parsePlainNumber, so "1.000" must clean to a readable 1000.
TEST(ClassifyNumberText, EveryTextItCallsANumberReadsAsOne)
{
    for (const char *text : {"12", "-12", "1.234,56", "1e5", "-1,5e-3", "0,5", "1.000"}) {
        const QString t = QString::fromUtf8(text);
        // ASSERT stops the whole test at the first misclassified text, since parsing it would
        // prove nothing.
        ASSERT_NE(ClassifyNumberText(t, european()), ntOther) << text;
        EXPECT_TRUE(parsePlainNumber(CleanNumericText(t, european())).has_value()) << text;
    }
}

// Without a settings argument CleanNumericText reads the global formatSettings(). The test saves
// and restores them, and EXPECT failures do not return early, so later tests see the globals
// unchanged.
TEST(NumberText, TheCurrentSettingsAreTheDefault)
{
    const TFormatSettings saved = formatSettings();
    setFormatSettings(european());
    EXPECT_EQ(CleanNumericText(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
    setFormatSettings(english());
    EXPECT_EQ(CleanNumericText(QStringLiteral("1,234.5")), QStringLiteral("1234.5"));
    setFormatSettings(saved);
}

// parsePlainNumber takes an optional sign, a dot decimal and an exponent, and nothing else. It
// returns an empty optional for partial text, commas, inf, nan or trailing blanks.
TEST(ParsePlainNumber, TakesOnlyAWholePlainNumber)
{
    EXPECT_EQ(parsePlainNumber(u"-1234.5"), -1234.5);
    EXPECT_EQ(parsePlainNumber(u"+3"), 3.0);
    EXPECT_EQ(parsePlainNumber(u"1e5"), 1e5);
    for (const char16_t *bad : {u"", u"-", u".", u"1,5", u"inf", u"nan", u"1 ", u"--1", u"1e"})
        EXPECT_FALSE(parsePlainNumber(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(ParseWholeInt, RefusesWhatDoesNotFitOrIsNoInteger)
{
    // The minimum is written as -2147483647 - 1 so the expected value stays an int; the literal
    // 2147483648 does not fit in one.
    EXPECT_EQ(parseWholeInt(u"-2147483648"), -2147483647 - 1);
    EXPECT_EQ(parseWholeInt(u"+7"), 7);
    // Values one past the int maximum, far larger ones, decimals and leading blanks all give an
    // empty optional rather than a wrapped or truncated int.
    for (const char16_t *bad : {u"", u"-", u"2147483648", u"1.0", u" 1", u"99999999999999999999"})
        EXPECT_FALSE(parseWholeInt(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

// A bound applies only when it is positive, and equal bounds apply none. With {5,10,0} only the
// minimum counts, giving 10. With {50,30,20}, 50 is above 30 and the maximum caps it at 20. With
// {-5,0,20} the zero minimum is ignored, so -5 stays.
TEST(ClampToLimits, LimitsOnlyByPositiveBoundsAndNeverByEqualOnes)
{
    struct Case {
        int value, minimum, maximum, result;
    };
    const Case cases[] = {{5, 10, 10, 5},   {5, 10, 0, 10},  {50, 0, 20, 20},
                          {50, 30, 20, 20}, {-5, 0, 20, -5}, {7, 1, 9, 7}};
    for (const Case &c : cases)
        EXPECT_EQ(ClampToLimits(c.value, c.minimum, c.maximum), c.result)
            << c.value << " " << c.minimum << " " << c.maximum;
}

} // namespace

namespace {

// fromLocale fills the number and date separators from the locale. For the German date format only
// the day-month prefix is checked.
TEST(FormatSettings, ComeFromALocale)
{
    const TFormatSettings german = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, u',');
    EXPECT_EQ(german.ThousandSeparator, u'.');
    EXPECT_EQ(german.DateSeparator, u'.');
    EXPECT_EQ(german.TimeSeparator, u':');
    EXPECT_TRUE(german.ShortDateFormat.startsWith(QStringLiteral("dd.MM.")));
    const TFormatSettings us = TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, u'.');
    EXPECT_EQ(us.DateSeparator, u'/');
}

} // namespace
