/*
 * Decides whether a cell text is a number or date that some spreadsheet number format shows
 * exactly as written, and which format that is. cellNumberOf sorts the text into a kind, reads its
 * value and tries the general format first. Otherwise it rebuilds the text under a fixed, grouped
 * or exponent format, or for a date-like text under a day-month-year format with an optional time.
 * The result is accepted only when the rebuilt text equals the input character for character. Any
 * mismatch or failed read gives none, so such a cell is written as text.
 */
#include "controls/grid/model/core/CellNumberFormat.h"

#include "controls/grid/base/DateText.h"
#include "controls/grid/base/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace controls {

namespace {

// A spreadsheet shows no more significant digits than these.
constexpr int kShownDigits = 15;
// More decimals than any format a grid shows numbers with.
constexpr int kMaxDecimals = 30;

// The digits from the first that is not 0.
int significantDigits(QStringView text)
{
    // Leading zeros are not counted, but later zeros are, and non-digit characters are passed
    // over: "0.0120" counts 1, 2, 0, giving 3.
    int digits = 0;
    bool started = false;
    for (const QChar c : text) {
        if (!IsDigitChar(c))
            continue;
        started = started || c != u'0';
        digits += started;
    }
    return digits;
}

// A separator goes before each digit that has a multiple of three digits from it to the end:
// "1234567" becomes "1,234,567".
QString grouped(const QString &digits, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The decimals are counted after the decimal separator, and grouping is assumed when the thousand
// separator appears anywhere. The absolute value is rebuilt with exactly that many decimals, its
// sign is restored, and the result must equal the text. With '.' and ',' as separators, "1,234.50"
// rebuilds as "1,234.50" with format "#,##0.00". "007" rebuilds as "7" and is refused.
std::optional<TCellNumber> fixedNumber(const QString &text, double value, const TFormatSettings &fs)
{
    const QStringView body = QStringView(text).mid(text.startsWith(u'-') ? 1 : 0);
    const qsizetype point = body.indexOf(fs.DecimalSeparator);
    const int decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const bool group = body.contains(fs.ThousandSeparator);
    // Texts past these limits are refused before any rebuilding.
    if (decimals > kMaxDecimals || significantDigits(body) > kShownDigits)
        return std::nullopt;
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = digits.indexOf(u'.');
    QString shown = group ? grouped(digits.left(dot < 0 ? digits.size() : dot), fs.ThousandSeparator)
                          : digits.left(dot < 0 ? digits.size() : dot);
    if (dot >= 0)
        shown += fs.DecimalSeparator + digits.mid(dot + 1);
    if (value < 0)
        shown.prepend(u'-');
    if (shown != text)
        return std::nullopt;
    QString format = group ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return TCellNumber{value, false, format};
}

std::optional<TCellNumber> exponentNumber(const QString &text, double value, const TFormatSettings &fs)
{
    // When only one of the two letters is present, the other gives -1, so max picks the present
    // one.
    const qsizetype e = std::max(text.indexOf(u'e'), text.indexOf(u'E'));
    const QStringView mantissa = QStringView(text).first(e).mid(text.startsWith(u'-') ? 1 : 0);
    const QStringView exponent = QStringView(text).mid(e + 1);
    const qsizetype point = mantissa.indexOf(fs.DecimalSeparator);
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    bool ok = false;
    const int power = exponent.toInt(&ok);
    if (!ok || decimals > kMaxDecimals || significantDigits(mantissa) > kShownDigits)
        return std::nullopt;
    // The mantissa as the number's own, one digit before the point.
    const QString shown = QString::number(std::fabs(value), 'e', decimals);
    // For 1500 with two decimals, QString::number gives "1.50e+03". The mantissa "1.50" is
    // compared after the separator swap. The exponent is compared as a number, so a written "E3"
    // also matches power 3.
    const qsizetype shownE = shown.indexOf(u'e');
    QString shownMantissa = shown.left(shownE);
    shownMantissa.replace(u'.', fs.DecimalSeparator);
    if (shownMantissa != mantissa || QStringView(shown).mid(shownE + 1).toInt() != power)
        return std::nullopt;
    // The written exponent digits, not counting any sign, set the width of the exponent code:
    // "1.50E+03" gives format "0.00E+00".
    const qsizetype exponentDigits =
        std::max<qsizetype>(1, exponent.size() - (exponent.startsWith(u'+') || exponent.startsWith(u'-')));
    QString format = QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return TCellNumber{value, false, format + QStringLiteral("E+") + QString(exponentDigits, u'0')};
}

// A separator as a format code shows it: the common ones plain, any other
// escaped.
QString literal(QChar separator)
{
    return QStringLiteral("/-: ").contains(separator) ? QString(separator) : QStringLiteral("\\") + separator;
}

// Three date fields are required. The part after the first blank, if any, must split into two or
// three time fields.
std::optional<TCellNumber> dateNumber(const QString &text, const TFormatSettings &fs)
{
    TDateTime value = 0;
    if (!ParseLocaleDateTime(text, value, fs))
        return std::nullopt;
    const qsizetype blank = text.indexOf(u' ');
    const QStringList dateFields = text.left(blank < 0 ? text.size() : blank).split(fs.DateSeparator);
    const QStringList timeFields = blank < 0 ? QStringList() : text.mid(blank + 1).split(fs.TimeSeparator);
    if (dateFields.size() != 3 || (blank >= 0 && timeFields.size() != 2 && timeFields.size() != 3))
        return std::nullopt;
    const double whole = std::floor(value);
    // The fraction becomes milliseconds: 0.5 gives 43200000, which is 12:00. A fraction that
    // rounds to a full day is refused.
    const qint64 ms = std::llround((value - whole) * 86400000.0);
    const QDate date = dateOf(whole);
    if (!date.isValid() || ms >= 86400000)
        return std::nullopt;
    // The fields in the order of the short date format, each as wide as
    // the text writes it.
    const QString order = fs.ShortDateFormat.toUpper();
    // Sorting by position in the short date format gives the field order: "dd/MM/yyyy" puts D at
    // 0, M at 3 and Y at 6.
    std::array<std::pair<qsizetype, QChar>, 3> letters{
        {{order.indexOf(u'D'), u'D'}, {order.indexOf(u'M'), u'M'}, {order.indexOf(u'Y'), u'Y'}}};
    std::sort(letters.begin(), letters.end());
    QString shown, format;
    for (int i = 0; i < 3; ++i) {
        const qsizetype width = dateFields[i].size();
        const QChar letter = letters[size_t(i)].second;
        const int field = letter == u'D' ? date.day() : letter == u'M' ? date.month() : date.year();
        // A year must be written with 2 or 4 digits, and a day or month with 1 or 2. A two-digit
        // year shows the year modulo 100, so 2024 shows as 24.
        if (letter == u'Y' ? width != 2 && width != 4 : width != 1 && width != 2)
            return std::nullopt;
        shown += (i ? QString(fs.DateSeparator) : QString())
                 + QStringLiteral("%1").arg(letter == u'Y' && width == 2 ? field % 100 : field, int(width), 10,
                                            QLatin1Char('0'));
        format += (i ? literal(fs.DateSeparator) : QString()) + QString(width, letter.toLower());
    }
    if (blank >= 0) {
        // For example, 45296000 ms splits into 12 hours, 34 minutes and 56 seconds. Only the hour
        // field may be one digit wide.
        const int parts[3] = {int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60)};
        const char *const codes[3] = {"h", "m", "s"};
        for (qsizetype i = 0; i < timeFields.size(); ++i) {
            const qsizetype width = timeFields[i].size();
            if (width != 2 && (i > 0 || width != 1))
                return std::nullopt;
            shown += (i ? QString(fs.TimeSeparator) : QStringLiteral(" "))
                     + QStringLiteral("%1").arg(parts[i], int(width), 10, QLatin1Char('0'));
            format +=
                (i ? literal(fs.TimeSeparator) : QStringLiteral(" ")) + QString::fromLatin1(codes[i]).repeated(width);
        }
        // With only hours and minutes written, any seconds or milliseconds mean the text would not
        // show the value. The same holds for a date with no time.
        if (timeFields.size() == 2 && ms % 60000 != 0)
            return std::nullopt;
    } else if (ms != 0) {
        return std::nullopt;
    }
    // Catches any field the parse read differently from what the text writes.
    if (shown != text)
        return std::nullopt;
    return TCellNumber{value, true, format};
}

} // namespace

std::optional<TCellNumber> cellNumberOf(const QString &text, const TFormatSettings &fs)
{
    if (text.isEmpty())
        return std::nullopt;
    const int kind = ClassifyNumberText(text, fs);
    if (kind == ntOther)
        return LooksLikeDate(text, fs) ? dateNumber(text, fs) : std::nullopt;
    const std::optional<double> value = parsePlainNumber(CleanNumericText(text, fs));
    // "-0" would show as 0.
    if (!value || !std::isfinite(*value) || (*value == 0 && text.startsWith(u'-')))
        return std::nullopt;
    // The general format shows a number in its shortest form.
    QString shortest = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    shortest.replace(u'.', fs.DecimalSeparator);
    // A match with the shortest form needs no format code, so the format is left empty.
    if (shortest == text)
        return TCellNumber{*value, false, QString()};
    return kind == ntExponent ? exponentNumber(text, *value, fs) : fixedNumber(text, *value, fs);
}

} // namespace controls
