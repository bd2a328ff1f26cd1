/*
 * Exercises the date helpers on a day count in which 30 December 1899 is day 0 and a fraction is
 * the time of day. The tests cover encoding and decoding, the two short-date readers for day-first
 * and month-first text, the reader that follows a short date format's field order and an optional
 * time, the shape test LooksLikeDate, and stepping a date by years, months, days or a plain
 * increment. Every expected value is built through day(), so the tables hold day numbers, not
 * QDates.
 */
#include "controls/base/DateText.h"

#include "Settings.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Dereferences the optional without a check, so it may only be called with a date that encodeDate
// accepts.
TDateTime day(int y, int m, int d) { return *encodeDate(y, m, d); }

TEST(DateCount, DayZeroIsTheLastDayButOneOf1899)
{
    // Day 2 for 1 January 1900 follows from day 0 being 30 December 1899, and dateOf drops the
    // .75, the time part. 2021 has no 29 February and year 10000 lies past the range, so neither
    // gives a value.
    EXPECT_EQ(day(1899, 12, 30), 0);
    EXPECT_EQ(day(1900, 1, 1), 2);
    EXPECT_EQ(day(2000, 1, 1), 36526);
    EXPECT_EQ(dateOf(36526.75), QDate(2000, 1, 1));
    EXPECT_FALSE(encodeDate(2021, 2, 29).has_value());
    EXPECT_FALSE(encodeDate(10000, 1, 1).has_value());
}

// Only a one- or two-digit year goes through the century window: up to 25 it lands in the 2000s
// and from 26 in the 1900s, so "25" is 2025 and "26" is 1926, while "0024" stays year 24. A result
// of 0 is the readers' answer for text that is no date.
TEST(ParseShortDates, ReadDayMonthYearWithTheCenturyWindowForShortYearsOnly)
{
    struct Case {
        const char *text;
        bool dayFirst;
        TDateTime date;
    };
    const Case cases[] = {
        {"31.12.99", true, day(1999, 12, 31)},
        {"1-2-25", true, day(2025, 2, 1)},
        {"1-2-26", true, day(1926, 2, 1)},
        {"1/2/0", true, day(2000, 2, 1)},
        // Written with four digits, a year below 100 is the year written.
        {"1/2/0024", true, day(24, 2, 1)},
        // A four-digit year is the year written, not 3921.
        {"1/2/2021", true, day(2021, 2, 1)},
        {"12/31/1999", false, day(1999, 12, 31)},
        {"2.1.2024", false, day(2024, 2, 1)},
        // Each number is a whole integer: a blank makes the text no date.
        {" 3 / 4 / 2024 ", true, 0},
        {"3/4/2024 ", true, 0},
        {"3. 4.2024", true, 0},
        {"31.2.2024", true, 0},
        {"29.2.2023", true, 0},
        {"1.13.2024", true, 0},
        {"1/2", true, 0},
        {"a/b/c", true, 0},
        {"1/2/-5", true, 0},
        {"1/2/99999", true, 0},
        {"", true, 0},
        {"1/2/3/4", true, 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.dayFirst ? ParseDateDMY(text) : ParseDateMDY(text), c.date) << c.text;
    }
}

// The field order comes from ShortDateFormat alone, so "ddMMyyyy" still reads a dotted date while
// "dd.MM" cannot take three fields. A time after one blank adds its fraction of a day: 12:00 adds
// 0.5 and 30 seconds add 30/86400. The out value is checked on failure too: it is 0 in most
// rejected rows, but where the text after the blank is no time at all, the day stays in it.
TEST(ParseLocaleDateTime, ReadsInTheOrderOfTheShortDateFormat)
{
    struct Case {
        const char *format;
        const char *text;
        bool ok;
        TDateTime date;
    };
    const TDateTime noon = 0.5;
    const Case cases[] = {
        {"dd.MM.yyyy", "24.12.2023", true, day(2023, 12, 24)},
        {"MM.dd.yyyy", "12.24.2023", true, day(2023, 12, 24)},
        {"yyyy.MM.dd", "2023.12.24", true, day(2023, 12, 24)},
        {"dd.MM.yyyy", "24.12.2023 12:00", true, day(2023, 12, 24) + noon},
        {"dd.MM.yyyy", "24.12.2023 12:00:30", true, day(2023, 12, 24) + noon + 30.0 / 86400},
        {"dd.MM.yyyy", "24.12.2023 noon", false, day(2023, 12, 24)},
        {"dd.MM.yyyy", "24.12.2023 24:00", false, 0},
        {"dd.MM.yyyy", "24.12.2023 12:60", false, 0},
        {"dd.MM.yyyy", "24.12.2023 12:00:60", false, 0},
        {"dd.MM.yyyy", "32.12.2023", false, 0},
        {"dd.MM.yyyy", "31.11.2023", false, 0},
        {"dd.MM.yyyy", "1.5", false, 0},
        {"dd.MM.yyyy", " 24.12.2023", false, 0},
        {"dd.MM.yyyy", "24 .12.2023", false, 0},
        // What follows the blank is the time: none there.
        {"dd.MM.yyyy", "24.12.2023 ", false, day(2023, 12, 24)},
        {"dd.MM.yyyy", "24.12.2023 12: 00", false, 0},
        {"ddMMyyyy", "24.12.2023", true, day(2023, 12, 24)},
        {"dd.MM", "24.12.2023", false, 0},
    };
    for (const Case &c : cases) {
        TFormatSettings fs = test::european();
        fs.ShortDateFormat = QString::fromUtf8(c.format);
        // -1 shows whether the call wrote the out value at all.
        TDateTime date = -1;
        EXPECT_EQ(ParseLocaleDateTime(QString::fromUtf8(c.text), date, fs), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(date, c.date) << c.text;
    }
}

// Two-digit years, as the short date formats of de_DE ("dd.MM.yy") and
// en_US ("M/d/yy") write them, read as the short-date sort reads them.
TEST(ParseLocaleDateTime, ATwoDigitYearReadsAsTheShortDateReadersReadIt)
{
    struct Case {
        const char *locale;
        const char *text;
        TDateTime date;
    };
    const Case cases[] = {
        {"de_DE", "05.01.24", day(2024, 1, 5)},   {"de_DE", "05.01.99", day(1999, 1, 5)},
        {"de_DE", "05.01.2024", day(2024, 1, 5)}, {"de_DE", "05.01.1915", day(1915, 1, 5)},
        {"de_DE", "05.01.0024", day(24, 1, 5)},   {"en_US", "1/5/24", day(2024, 1, 5)},
        {"en_US", "1/5/26", day(1926, 1, 5)},     {"en_GB", "05/01/24", day(2024, 1, 5)},
    };
    for (const Case &c : cases) {
        const QString locale = QString::fromLatin1(c.locale);
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        // The format comes from the locale, so these rows rest on what QLocale gives for de_DE,
        // en_US and en_GB.
        const TFormatSettings fs = TFormatSettings::fromLocale(QLocale(locale));
        TDateTime date = -1;
        EXPECT_TRUE(ParseLocaleDateTime(text, date, fs));
        EXPECT_DOUBLE_EQ(date, c.date);
        // Month-first when the first M precedes the first D after upper-casing: "M/d/yy" gives 0
        // against 2, so true; "dd.MM.yy" gives 3 against 0, so false.
        const bool monthFirst = fs.ShortDateFormat.toUpper().indexOf(u'M') < fs.ShortDateFormat.toUpper().indexOf(u'D');
        EXPECT_DOUBLE_EQ(monthFirst ? ParseDateMDY(text) : ParseDateDMY(text), date) << "the sort's reader";
    }
}

// ".1.2" fails because its first separator follows nothing, "1..2" because its second follows only
// a separator, and "1.5" has only one.
TEST(LooksLikeDate, WantsTwoSeparatorsEachAfterSomething)
{
    const TFormatSettings fs = test::european();
    EXPECT_TRUE(LooksLikeDate(QStringLiteral("1.2.3"), fs));
    EXPECT_TRUE(LooksLikeDate(QStringLiteral("24.12.2023"), fs));
    EXPECT_FALSE(LooksLikeDate(QStringLiteral(".1.2"), fs));
    EXPECT_FALSE(LooksLikeDate(QStringLiteral("1..2"), fs));
    EXPECT_FALSE(LooksLikeDate(QStringLiteral("1.5"), fs));
}

// A nonzero increment is added on its own and the parts are ignored, so 1 year 1 month with 7
// gives 8 January. Otherwise months wrap across years (-25 from January 2024 is December 2021), a
// day past the month end is cut to its last day (31 January gives 29 February 2024 or 28 February
// 2023), the time of day is kept, and a step out of range from year 9999 or year 1 leaves the date
// as it was.
TEST(AddDateParts, MovesByOnePartWithFullWrapAndMonthEnds)
{
    struct Case {
        int years, months, days;
        TDateTime from;
        double increment;
        TDateTime to;
    };
    const Case cases[] = {
        {0, -1, 0, day(2024, 1, 15), 0, day(2023, 12, 15)},
        {0, 1, 0, day(2024, 12, 15), 0, day(2025, 1, 15)},
        {0, -25, 0, day(2024, 1, 15), 0, day(2021, 12, 15)},
        {0, 14, 0, day(2024, 11, 30), 0, day(2026, 1, 30)},
        {0, 1, 0, day(2024, 1, 31), 0, day(2024, 2, 29)},
        {0, 1, 0, day(2023, 1, 31), 0, day(2023, 2, 28)},
        {1, 0, 0, day(2024, 2, 29), 0, day(2025, 2, 28)},
        {-3, 0, 0, day(2024, 6, 1), 0, day(2021, 6, 1)},
        {0, 0, 10, day(2024, 12, 25), 0, day(2025, 1, 4)},
        {0, 0, 0, day(2024, 1, 1), 0.25, day(2024, 1, 1) + 0.25},
        {1, 1, 0, day(2024, 1, 1), 7, day(2024, 1, 8)},
        {0, 1, 0, day(2024, 1, 31) + 0.5, 0, day(2024, 2, 29) + 0.5},
        {1, 0, 0, day(9999, 6, 1), 0, day(9999, 6, 1)},
        {0, -1, 0, day(1, 1, 1), 0, day(1, 1, 1)},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AddDateParts(c.years, c.months, c.days, c.from, c.increment), c.to)
            << c.years << "y " << c.months << "m " << c.days << "d from " << dateOf(c.from).toString().toStdString();
}

} // namespace
