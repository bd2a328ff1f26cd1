/*
 * Holds the number rules of the typed edit: it classifies edit text, parses text to numbers and
 * writes numbers back as text, each time using the separators found in TFormatSettings. Parsing
 * turns the locale's form into the C locale's point form before handing it to QLocale, and
 * formatting works the other way, letting platform::Format or QString::number write with a point
 * and comma, then swapping in the locale's characters. Money text goes through FormatMoneyText
 * after any other formatting, which regroups the whole digits and moves the caret. Any text that
 * cannot be parsed reads as 0, while numbers that cannot be written give no text.
 */
#include "controls/dropdown/core/NumberRules.h"

#include "platform/Format.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Trunc(X) of a hex value must fit a signed 64-bit integer.
constexpr double Int64Limit = 9223372036854775808.0; // 2^63

// "%.2f" and the like.
QString precisionFormat(int precision, char type)
{
    // Precision 2 with type 'n' gives "%.2n".
    return QStringLiteral("%.") + QString::number(precision) + QLatin1Char(type);
}

QString hexText(std::int64_t value)
{
    // The value is negated in unsigned arithmetic so that the most negative int64 does not
    // overflow; -31 gives "-1F".
    if (value < 0)
        return u'-' + QString::number(0 - static_cast<std::uint64_t>(value), 16).toUpper();
    return QString::number(value, 16).toUpper();
}

} // namespace

int ClassifyEditNumberText(const QString &text, const TFormatSettings &fs)
{
    if (text.isEmpty())
        return entOther;
    // Each flag starts true and is cleared by the first character that type cannot hold; plain
    // digits keep all three, so the order of the final checks decides, and a lone "-" keeps every
    // flag and gives entInteger.
    bool integer = true, decimal = true, hex = true;
    int minus = 0, decimals = 0;
    qsizetype previousThousand = -1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        const qsizetype position = at + 1;
        if (c == u'-') {
            ++minus;
            // A sign anywhere but first makes no number.
            if (at > 0)
                return entOther;
        }
        if (c != u'-' && !IsDecimalDigit(c))
            integer = false;
        if (c != u'-' && !IsDecimalDigit(c) && c != fs.DecimalSeparator && c != fs.ThousandSeparator)
            decimal = false;
        if (c != u'-' && !IsDecimalDigit(c) && !IsHexLetter(c))
            hex = false;
        // A null thousand separator turns off the spacing check.
        if (!fs.ThousandSeparator.isNull() && c == fs.ThousandSeparator) {
            // With a comma as the separator, "1,2,3" puts separators at positions 2 and 4; 4 - 2 =
            // 2 is below 3, so the text is not decimal, and ",5" fails too, since 1 - (-1) = 2.
            if (position - previousThousand < 3)
                decimal = false;
            previousThousand = position;
        }
        if (c == fs.DecimalSeparator)
            ++decimals;
    }
    // Under a decimal comma, "1,2,3" also has two decimal separators and gives entOther here.
    if (minus > 1 || decimals > 1)
        return entOther;
    // Hex digits that are not all decimal mean the text has at least one letter A to F, so "1F" is
    // entHex and "19" is entInteger.
    if (hex && !integer)
        return entHex;
    if (integer)
        return entInteger;
    return decimal ? entDecimal : entOther;
}

QString StripThousandSeparators(const QString &text, const TFormatSettings &fs)
{
    if (fs.ThousandSeparator.isNull() || !text.contains(fs.ThousandSeparator))
        return text;
    QString stripped = text;
    stripped.remove(fs.ThousandSeparator);
    return stripped;
}

int HexDigitValue(QChar c)
{
    if (IsDecimalDigit(c))
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    // Any other character counts as digit 0, so it adds a zero digit instead of stopping the
    // parse.
    return 0;
}

std::int64_t HexTextToInt(const QString &text)
{
    const bool negative = text.startsWith(u'-');
    std::uint64_t sum = 0;
    for (qsizetype at = negative ? 1 : 0; at < text.size(); ++at)
        sum = sum * 16 + static_cast<std::uint64_t>(HexDigitValue(text[at]));
    return static_cast<std::int64_t>(negative ? 0 - sum : sum);
}

double TextToFloat(const QString &text, const TFormatSettings &fs)
{
    static const QLocale c = QLocale::c();
    // The locale's decimal separator becomes the point; a point that is
    // not the locale's separator makes no number.
    bool plainAlready = fs.DecimalSeparator == u'.';
    // The text can be parsed as given only when the decimal separator is already a point and no
    // thousand separator appears; a point under any other decimal separator also forces the
    // rebuild below.
    for (const QChar ch : text)
        if ((!fs.ThousandSeparator.isNull() && ch == fs.ThousandSeparator) || (ch == u'.' && !plainAlready)) {
            plainAlready = false;
            break;
        }
    bool ok = false;
    double value = 0;
    if (plainAlready) {
        value = c.toDouble(QStringView(text).trimmed(), &ok);
    } else {
        QString plain;
        plain.reserve(text.size());
        for (const QChar ch : text) {
            if (!fs.ThousandSeparator.isNull() && ch == fs.ThousandSeparator)
                continue;
            // Under decimal ',' and thousand '.', "1.234,5" becomes "1234.5", while under decimal
            // ',' with no thousand separator "1.5" returns 0.
            if (ch == fs.DecimalSeparator)
                plain += u'.';
            else if (ch == u'.')
                return 0;
            else
                plain += ch;
        }
        value = c.toDouble(QStringView(plain).trimmed(), &ok);
    }
    // A failed parse or an infinite result both give 0, as the header promises.
    return ok && std::isfinite(value) ? value : 0;
}

// The platform's "%.Nf" without parsing a format: SetFloatValue's
// commonest text.
static QString fixedText(double value, int precision, const TFormatSettings &fs)
{
    // Value 2.5 at precision 2 under a decimal comma gives "2,50".
    QString text = QString::number(value, 'f', precision);
    if (fs.DecimalSeparator != u'.')
        text.replace(u'.', fs.DecimalSeparator);
    return text;
}

QString FormatLocaleFloat(const QString &format, double value, const TFormatSettings &fs)
{
    const platform::FormatResult formatted = platform::Format(format, {value});
    if (!formatted.ok)
        return QString();
    QString text;
    text.reserve(formatted.text.size());
    for (const QChar c : formatted.text) {
        // Format writes with a point and a comma, and they are mapped one to one; with no thousand
        // separator the commas are dropped.
        if (c == u'.')
            text += fs.DecimalSeparator;
        else if (c == u',') {
            if (!fs.ThousandSeparator.isNull())
                text += fs.ThousandSeparator;
        } else
            text += c;
    }
    return text;
}

// The general format's digits written out: money groups the digits before
// its decimal separator, which an exponent ("1.5E-7") would turn into
// another number.
static QString generalDigits(double value, const TFormatSettings &fs)
{
    const QString general = FormatLocaleFloat(QStringLiteral("%g"), value, fs);
    // Only the exponent form needs rewriting; other %g text is returned with the locale's
    // separators already in place.
    if (!general.contains(u'E'))
        return general;
    const platform::FormatResult plain = platform::Format(QStringLiteral("%g"), {value});
    // The %g text is parsed back and written in fixed notation with the fewest digits that keep
    // its value, so 1.5E-7 becomes "0.00000015".
    QString text = QString::number(QLocale::c().toDouble(plain.text), 'f', QLocale::FloatingPointShortest);
    if (fs.DecimalSeparator != u'.')
        text.replace(u'.', fs.DecimalSeparator);
    return text;
}

QString NormalizeTextValue(const QString &value, const TEditTypeSettings &settings, const TFormatSettings &fs)
{
    QString v = value;
    // The order matters: an empty number becomes "0" first, so precision formatting then writes it
    // as "0.00" or the like.
    if (v.isEmpty() && isNumberEditType(settings.EditType))
        v = QStringLiteral("0");
    // "Error" is left as it is rather than parsed to 0.
    if (settings.Precision > 0 && !v.isEmpty() && v != u"Error") {
        if (settings.EditType == etMoney)
            v = FormatLocaleFloat(precisionFormat(settings.Precision, 'n'), TextToFloat(v, fs), fs);
        else if (settings.EditType == etFloat)
            v = fixedText(TextToFloat(v, fs), settings.Precision, fs);
    }
    if (settings.EditType == etHex)
        v = v.toUpper();
    return v;
}

std::optional<QString> FloatValueText(double value, const TEditTypeSettings &settings, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const int p = settings.Precision;
    switch (settings.EditType) {
    case etString:
    case etFloat:
        // A negative precision means the general format; otherwise fixed decimals, with no
        // grouping.
        return p < 0 ? FormatLocaleFloat(QStringLiteral("%g"), value, fs) : fixedText(value, p, fs);
    case etNumeric:
        return FormatLocaleFloat(p < 0 ? QStringLiteral("%g") : precisionFormat(p, 'n'), value, fs);
    case etMoney: {
        const QString text = p < 0 ? generalDigits(value, fs) : fixedText(value, p, fs);
        // The caret and selection start at the end, so FormatMoneyText keeps the caret at the end
        // once the digits are grouped.
        TEditState state{text, int(text.size()), int(text.size()), 0};
        return FormatMoneyText(state, settings, fs).value;
    }
    case etHex: {
        const double whole = std::trunc(value);
        // -2^63 still fits an int64 and 2^63 does not, so the lower bound is inclusive and the
        // upper one exclusive; 255.9 truncates to 255 and gives "FF".
        if (whole >= Int64Limit || whole < -Int64Limit)
            return std::nullopt;
        return hexText(static_cast<std::int64_t>(whole));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> IntValueText(std::int64_t value, const TEditTypeSettings &settings, const TFormatSettings &fs)
{
    switch (settings.EditType) {
    case etNumeric:
    case etFloat:
        // etFloat takes no decimals for a whole number here, unlike FloatValueText.
        return QString::number(value);
    case etMoney: {
        const QString text = QString::number(value);
        TEditState state{text, int(text.size()), int(text.size()), 0};
        return FormatMoneyText(state, settings, fs).value;
    }
    case etHex:
        return hexText(value);
    default:
        // etString is among the types that fall here, so only the float setter writes a string.
        return std::nullopt;
    }
}

double FloatValueOf(const QString &value, const TEditTypeSettings &settings, const TFormatSettings &fs)
{
    switch (settings.EditType) {
    case etString: {
        // The point first; then the locale's own form, in which the
        // drop-down writes its numbers ("2,00" under a decimal comma).
        static const QLocale pointOnly = [] {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            return c;
        }();
        bool ok = false;
        const double v = pointOnly.toDouble(QStringView(value).trimmed(), &ok);
        if (ok && std::isfinite(v))
            return v;
        // "2,00" under a decimal comma fails the point-only parse because the group separator is
        // rejected, then TextToFloat reads it as 2.
        return TextToFloat(value, fs);
    }
    case etNumeric:
    case etFloat:
        if (value.isEmpty() || value == u"Error" || value == u"-")
            return 0;
        return TextToFloat(value, fs);
    case etMoney: {
        QString v = StripThousandSeparators(value, fs);
        // A trailing separator left while typing, as in "12,", is dropped so the text still parses
        // as 12.
        if (v.endsWith(fs.DecimalSeparator))
            v.chop(1);
        if (v.isEmpty() || v == u"-")
            return 0;
        return TextToFloat(v, fs);
    }
    case etHex: {
        if (value.isEmpty())
            return 0;
        // The hex text goes through int64, so any digits beyond 64 bits wrap first.
        return static_cast<double>(HexTextToInt(value));
    }
    default:
        return 0;
    }
}

TEditState FormatMoneyText(const TEditState &state, const TEditTypeSettings &settings, const TFormatSettings &fs)
{
    if (state.value.isEmpty())
        return state;
    QStringView rest(state.value);
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest = rest.sliced(1);
    const qsizetype point = rest.indexOf(fs.DecimalSeparator);
    // The decimals keep their separator and are cut to at most 255 characters in all.
    const QStringView decimals =
        point < 0 ? QStringView() : rest.sliced(point).first(std::min<qsizetype>(255, rest.size() - point));
    const QStringView whole = point < 0 ? rest : rest.first(point);
    // The text's own digits, without leading zeros, grouped in threes.
    QString digits;
    digits.reserve(whole.size());
    // Only ASCII digits are kept, so separators already typed drop out and leading zeros vanish;
    // "007" keeps "7", and all zeros leave "0".
    for (const QChar c : whole)
        if (IsDecimalDigit(c) && !(digits.isEmpty() && c == u'0'))
            digits += c;
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Separators go in from the right every three digits: "1234567" becomes "1234,567", then
    // "1,234,567".
    if (settings.AutoThousandSeparator && !fs.ThousandSeparator.isNull())
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, fs.ThousandSeparator);
    TEditState formatted;
    formatted.value = (negative ? QStringLiteral("-") : QString()) + digits;
    formatted.value.append(decimals);
    // The caret moves by the change in length, so it keeps its distance from the end: caret 3 in
    // "1234" becomes 4 in "1,234", clamped to the new text.
    formatted.caret =
        std::clamp(state.caret + int(formatted.value.size() - state.value.size()), 0, int(formatted.value.size()));
    formatted.selStart = formatted.caret;
    formatted.selLength = 0;
    return formatted;
}

} // namespace controls
