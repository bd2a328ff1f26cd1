/*
 * Reads numbers out of cell texts using the separators of a TFormatSettings. CleanNumericText
 * turns display text into the plain form that parsePlainNumber accepts. ClassifyNumberText sorts a
 * text by counting its characters in a single pass. parseWholeInt reads a signed int digit by
 * digit. The exponent letters and signs count as numeric, so that forms like 1e5 pass.
 */
#include "controls/base/NumberText.h"

#include <array>
#include <charconv>
#include <limits>

namespace controls {

bool IsNumberChar(QChar c, const TFormatSettings &fs)
{
    return IsDigitChar(c) || c == fs.ThousandSeparator || c == fs.DecimalSeparator || c == u'e' || c == u'E';
}

bool IsNumberOrSignChar(QChar c, const TFormatSettings &fs) { return IsNumberChar(c, fs) || c == u'+' || c == u'-'; }

QString CleanNumericText(const QString &text, const TFormatSettings &fs)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    while (end > begin && text[end - 1].isSpace())
        --end;
    if (begin == end)
        return {};

    // Brackets count only when both the first and the last trimmed character are brackets: "(12)"
    // skips "(", copies "12", stops at ")" and gives "-12".
    bool negative = text[begin] == u'(' && text[end - 1] == u')';
    // Leading characters that are not part of a number, such as a currency sign, are dropped, but
    // at least one character always stays. "-" is not a number character, so "-5" drops it and
    // marks the result negative, while "+5" just drops the sign.
    while (end - begin >= 2 && !IsNumberChar(text[begin], fs)) {
        if (text[begin] == u'-')
            negative = true;
        ++begin;
    }

    QString result;
    // The extra 1 leaves room for the minus added in front.
    result.reserve(end - begin + 1);
    if (negative)
        result += u'-';
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c == fs.ThousandSeparator)
            continue;
        // With "." as the thousand separator and "," as the decimal one, "1.234,5" gives "1234.5".
        if (c == fs.DecimalSeparator)
            result += u'.';
        else if (IsNumericTextChar(c))
            result += c;
        else
            break;
    }
    return result;
}

int ClassifyNumberText(const QString &text, const TFormatSettings &fs)
{
    if (text.isEmpty())
        return ntOther;

    int digits = 0, minus = 0, decimals = 0, thousands = 0, exponents = 0;
    // lastThousand starts at -4 so that the first separator is never crowded: at i = 0, 0 - (-4) =
    // 4 is more than 3.
    qsizetype exponentAt = -1, lastThousand = -4, digitsBeforeExponent = 0;
    bool minusOnlyFirst = true, plainChars = true, decimalChars = true, signChars = true, crowded = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool digit = IsDigitChar(c);
        digits += digit;
        if (digit && exponentAt < 0)
            ++digitsBeforeExponent;
        if (c == u'-') {
            ++minus;
            minusOnlyFirst = minusOnlyFirst && i == 0;
        }
        if (c == fs.DecimalSeparator)
            ++decimals;
        if (c == fs.ThousandSeparator) {
            ++thousands;
            // Two thousand separators three or fewer positions apart mark the text crowded: with
            // "." at indexes 1 and 4 ("1.23.456") the gap is 3, while "1.234.567" has a gap of 4.
            crowded = crowded || i - lastThousand <= 3;
            lastThousand = i;
        }
        if (c == u'e' || c == u'E') {
            ++exponents;
            exponentAt = i;
        }
        plainChars = plainChars && (digit || c == u'-');
        decimalChars = decimalChars && (digit || c == u'-' || c == fs.DecimalSeparator || c == fs.ThousandSeparator);
        signChars = signChars && IsNumberOrSignChar(c, fs);
    }
    if (digits == 0 || decimals > 1)
        return ntOther;

    // Only digits with at most a leading minus: "-42" is ntInteger, while "4-2" fails
    // minusOnlyFirst and ends as ntOther.
    if (plainChars && minusOnlyFirst)
        return ntInteger;
    if (decimalChars && minusOnlyFirst && !crowded)
        return ntDecimal;

    const QChar last = text.back();
    // With "." as the decimal separator, "1.5e-3" has one "e" at index 3, ends in a digit, has 2
    // digits before the "e" and 3 in all, so it is ntExponent. The limit of two minus signs admits
    // "-1e-3".
    const bool exponentForm = exponents == 1 && exponentAt > 0 && last != u'+' && last != u'-' && last != u'e'
                              && last != u'E' && thousands == 0 && signChars && digitsBeforeExponent > 0
                              && digits > digitsBeforeExponent;
    if (exponentForm && minus <= 2)
        return ntExponent;
    return ntOther;
}

std::optional<double> parsePlainNumber(QStringView text)
{
    // A text of 64 characters or more is refused, so the copy always fits the zeroed buffer.
    std::array<char, 64> ascii{};
    // std::from_chars rejects a leading "+", so it is dropped here; a "+" after the exponent
    // stays.
    if (text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty() || text.size() >= qsizetype(ascii.size()))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Letters other than the exponent would let "inf" and "nan" through.
        if (!IsNumericTextChar(c))
            return std::nullopt;
        ascii[std::size_t(i)] = char(c.unicode());
    }
    double value = 0;
    const char *last = ascii.data() + text.size();
    const auto [end, error] = std::from_chars(ascii.data(), last, value);
    // A text only partly a number, such as "1-2", stops the parse after "1" and is refused.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<int> parseWholeInt(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : text) {
        if (!IsDigitChar(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The bound is INT_MAX + 1 so that "-2147483648" can still be read. Checking after each
        // digit also keeps the long long from overflowing.
        if (value > std::numeric_limits<int>::max() + 1LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Only a positive text reaching INT_MAX + 1 is left to refuse here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace controls
