/*
 * Converts between calendar dates and day counts in which day 0 is 30 December 1899 and the
 * fraction is the time of day, and builds parsing and date arithmetic on that. Dates are cut into
 * three numbers by splitThree, ordered by the caller, completed by fullYear and checked by
 * encodeDate. AddDateParts steps by calendar months through dateOf and encodeDate and keeps the
 * time with withTimeOf.
 */
#include "controls/base/DateText.h"

#include "controls/base/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace controls {

namespace {

// So 1 January 1900, two days later, encodes as 2.
constexpr qint64 kJulianDayOfZero = 2415019; // 30 December 1899

struct DayParts {
    int first = 0, second = 0, third = 0;
    // The digits each number is written with.
    qsizetype widths[3] = {};
};

// A year written with one or two digits falls in 2000-2025 when below 26
// and in 1926-1999 otherwise; a longer one is the year written.
int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year + (year < 26 ? 2000 : 1900);
}

// Three whole numbers separated by sep; the third runs to the end.
std::optional<DayParts> splitThree(QStringView text, QChar sep, qsizetype &afterThird, bool stopAtBlank)
{
    // afterThird is set once both separators are found, even if a number then fails to parse.
    const qsizetype a = text.indexOf(sep);
    if (a < 0)
        return std::nullopt;
    const qsizetype b = text.indexOf(sep, a + 1);
    if (b < 0)
        return std::nullopt;
    qsizetype end = text.size();
    // The third number ends at the first blank after the second separator, which leaves the rest
    // for a time part.
    if (stopAtBlank) {
        const qsizetype blank = text.indexOf(u' ', b + 1);
        if (blank >= 0)
            end = blank;
    }
    afterThird = end;
    const auto first = parseWholeInt(text.first(a));
    const auto second = parseWholeInt(text.sliced(a + 1, b - a - 1));
    const auto third = parseWholeInt(text.sliced(b + 1, end - b - 1));
    if (!first || !second || !third)
        return std::nullopt;
    // Widths are the digit counts as written: "05/3/2024" gives 2, 1 and 4.
    return DayParts{*first, *second, *third, {a, b - a - 1, end - b - 1}};
}

TDateTime parseShortDate(const QString &text, bool dayFirst)
{
    // '/' wins over '.', and '.' over '-'; a result of 0 stands for a failed parse.
    const QChar sep = text.contains(u'/') ? u'/' : text.contains(u'.') ? u'.' : u'-';
    qsizetype unused = 0;
    const auto parts = splitThree(text, sep, unused, false);
    if (!parts || parts->third < 0)
        return 0;
    const int year = fullYear(parts->third, parts->widths[2]);
    // ParseDateDMY("3/4/25") gives day 3, month 4 and year 2025.
    const int day = dayFirst ? parts->first : parts->second;
    const int month = dayFirst ? parts->second : parts->first;
    return encodeDate(year, month, day).value_or(0);
}

// Delphi-style day counts before day 0 keep the time as a positive fraction
// of the (negative) day.
TDateTime withTimeOf(TDateTime day, TDateTime source)
{
    const double fraction = std::fabs(source - std::trunc(source));
    // Day -2 with a source of 1.25 gives -2.25; day 2 gives 2.25.
    return day >= 0 ? day + fraction : day - fraction;
}

int lastDayOf(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

} // namespace

std::optional<TDateTime> encodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return TDateTime(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
}

std::optional<TDateTime> encodeTime(int hour, int minute, int second, int millisecond)
{
    if (!QTime::isValid(hour, minute, second, millisecond))
        return std::nullopt;
    // A fraction of the day: 12:00 gives 0.5.
    return (((hour * 60 + minute) * 60 + second) * 1000.0 + millisecond) / 86400000.0;
}

QDate dateOf(TDateTime value)
{
    // A non-finite count, or one beyond three million days, gives an invalid date; the fraction is
    // cut toward zero, so -1.5 reads as day -1.
    if (!std::isfinite(value) || std::fabs(value) > 3e6)
        return {};
    return QDate::fromJulianDay(qint64(std::trunc(value)) + kJulianDayOfZero);
}

TDateTime ParseDateDMY(const QString &text) { return parseShortDate(text, true); }

TDateTime ParseDateMDY(const QString &text) { return parseShortDate(text, false); }

bool ParseLocaleDateTime(const QString &text, TDateTime &date, const TFormatSettings &fs)
{
    date = 0;
    const QString format = fs.ShortDateFormat.toUpper();
    // Each field is placed by where its letter first appears in the upper-cased format; a format
    // that lacks any of the three is refused.
    std::array<std::pair<qsizetype, char>, 3> order{
        {{format.indexOf(u'D'), 'D'}, {format.indexOf(u'M'), 'M'}, {format.indexOf(u'Y'), 'Y'}}};
    for (const auto &[at, field] : order)
        if (at < 0)
            return false;
    // Sorting by position puts the fields in written order: "dd/mm/yyyy" gives D at 0, M at 3 and
    // Y at 6.
    std::sort(order.begin(), order.end());

    // Each number is read as it stands: a blank before or after one makes
    // the text no date.
    const QStringView whole(text);
    qsizetype dateEnd = 0;
    const auto parts = splitThree(whole, fs.DateSeparator, dateEnd, true);
    if (!parts)
        return false;
    const int values[3] = {parts->first, parts->second, parts->third};
    int day = 0, month = 0, year = 0;
    qsizetype yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        const char field = order[std::size_t(i)].second;
        (field == 'D' ? day : field == 'M' ? month : year) = values[i];
        if (field == 'Y')
            yearDigits = parts->widths[i];
    }
    if (day >= 32 || month > 12 || year < 0)
        return false;
    year = fullYear(year, yearDigits);
    const auto encoded = encodeDate(year, month, day);
    if (!encoded)
        return false;
    date = *encoded;
    if (dateEnd == whole.size())
        return true;

    // The time starts after the blank: "25/12/2023 14:30" adds 14.5 / 24 to the date, with the
    // seconds taken as 0.
    const QStringView time = whole.sliced(dateEnd + 1);
    const qsizetype colon = time.indexOf(fs.TimeSeparator);
    if (colon < 0)
        return false;
    const qsizetype secondColon = time.indexOf(fs.TimeSeparator, colon + 1);
    const auto hours = parseWholeInt(time.first(colon));
    const auto minutes =
        parseWholeInt(time.sliced(colon + 1, (secondColon < 0 ? time.size() : secondColon) - colon - 1));
    const auto seconds = secondColon < 0 ? std::optional<int>(0) : parseWholeInt(time.sliced(secondColon + 1));
    const auto encodedTime = hours && minutes && seconds && *hours <= 23 && *minutes < 60 && *seconds <= 60
                                 ? encodeTime(*hours, *minutes, *seconds)
                                 : std::nullopt;
    if (!encodedTime) {
        // A bad time leaves no half result.
        date = 0;
        return false;
    }
    date += *encodedTime;
    return true;
}

bool LooksLikeDate(const QString &text, const TFormatSettings &fs)
{
    // There must be at least one character before the first separator and one between it and the
    // second: "1/2/" passes, while "/1/2" and "1//2" fail.
    const qsizetype first = text.indexOf(fs.DateSeparator);
    if (first < 1)
        return false;
    return text.indexOf(fs.DateSeparator, first + 1) > first + 1;
}

TDateTime AddDateParts(int years, int months, int days, TDateTime date, double increment)
{
    // Only one unit changed alone takes a calendar path; days alone add whole days, and any mix or
    // all zeros adds increment instead.
    const bool onlyDays = years == 0 && months == 0 && days != 0;
    const bool onlyYears = years != 0 && months == 0 && days == 0;
    const bool onlyMonths = years == 0 && months != 0 && days == 0;
    if (onlyDays)
        return date + days;
    if (!onlyYears && !onlyMonths)
        return date + increment;

    const QDate from = dateOf(date);
    if (!from.isValid())
        return date;
    const long long monthIndex = (from.year() + (long long)years) * 12 + (from.month() - 1) + months;
    // Floor division, so a negative month index still gives a month from 1 to 12.
    const long long year = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const int month = int(monthIndex - year * 12) + 1;
    if (year < 1 || year > 9999)
        return date;
    // 31 January 2024 plus one month gives index 2024 * 12 + 1, which is February 2024, and day
    // 29, the month's last.
    const int day = std::min(from.day(), lastDayOf(int(year), month));
    // Year and day already lie in range, so encodeDate yields a value; the time of day is carried
    // over.
    return withTimeOf(*encodeDate(int(year), month, day), date);
}

} // namespace controls
