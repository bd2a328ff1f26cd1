#include "scan/ValueText.h"

#include "scan/TextWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace scan {
namespace {

constexpr int kRecordDigits = 15;
constexpr std::uint64_t kFifteenDigitLimit = 1'000'000'000'000'000; // 10^15

// Significant digits of a number without trailing zeros (at least one),
// and the power of ten of the first.
struct Digits {
    bool negative = false;
    char digits[24];
    int length = 0;
    int exponent = 0;
};

void appendDigits(TextWriter &text, const char *from, const char *to)
{
    text.appendLatin1(from, static_cast<std::size_t>(to - from));
}

void appendInteger(TextWriter &text, long long value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    appendDigits(text, buffer, end);
}

char16_t *putDigits(char16_t *at, const char *digits, int count)
{
    for (int i = 0; i < count; ++i)
        at[i] = static_cast<char16_t>(digits[i]);
    return at + count;
}

char16_t *putText(char16_t *at, QStringView text)
{
    const char16_t *from = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        at[i] = from[i];
    return at + text.size();
}

char16_t *putZeros(char16_t *at, int count)
{
    for (int i = 0; i < count; ++i)
        at[i] = u'0';
    return at + count;
}

void appendLaidOut(TextWriter &text, const Digits &d, int maxDigits, QStringView decimalPoint)
{
    const char *digits = d.digits;
    if (d.exponent < -5 || d.exponent >= maxDigits) {
        if (d.negative)
            text.append(u'-');
        appendDigits(text, digits, digits + 1);
        if (d.length > 1) {
            text.append(decimalPoint);
            appendDigits(text, digits + 1, digits + d.length);
        }
        text.append(u'E');
        appendInteger(text, d.exponent);
        return;
    }
    // Fixed notation, its length worked out first and written in one go.
    const auto point = static_cast<int>(decimalPoint.size());
    const int integerDigits = d.exponent + 1; // 0 or less below 1
    int size = d.negative ? 1 : 0;
    if (d.exponent < 0)
        size += 1 + point - d.exponent - 1 + d.length;
    else
        size += d.length <= integerDigits ? integerDigits : d.length + point;
    char16_t *at = text.extend(static_cast<std::size_t>(size));
    if (d.negative)
        *at++ = u'-';
    if (d.exponent < 0) {
        *at++ = u'0';
        at = putText(at, decimalPoint);
        at = putZeros(at, -d.exponent - 1);
        putDigits(at, digits, d.length);
    } else if (d.length <= integerDigits) {
        at = putDigits(at, digits, d.length);
        putZeros(at, integerDigits - d.length);
    } else {
        at = putDigits(at, digits, integerDigits);
        at = putText(at, decimalPoint);
        putDigits(at, digits + integerDigits, d.length - integerDigits);
    }
}

// Reads "-d.ddde+XX" as printf's %e and to_chars' scientific format write it.
Digits scientificDigits(const char *p)
{
    Digits d;
    d.negative = *p == '-';
    if (d.negative)
        ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && d.length < int(sizeof d.digits))
            d.digits[d.length++] = *p;
    // The exponent is written as a sign and digits.
    if (*p == 'e') {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        for (; *p >= '0' && *p <= '9'; ++p)
            d.exponent = d.exponent * 10 + (*p - '0');
        if (negativeExponent)
            d.exponent = -d.exponent;
    }
    while (d.length > 1 && d.digits[d.length - 1] == '0')
        --d.length;
    return d;
}

// The special values and zero; false when the value is an ordinary number.
bool appendSpecial(TextWriter &text, long double value)
{
    if (std::isnan(value))
        text.appendLatin1("NAN", 3);
    else if (std::isinf(value))
        value < 0 ? text.appendLatin1("-INF", 4) : text.appendLatin1("INF", 3);
    else if (value == 0)
        text.append(u'0');
    else
        return false;
    return true;
}

void appendPrinted(TextWriter &text, long double value, int digits, QStringView decimalPoint)
{
    if (appendSpecial(text, value))
        return;
    digits = std::clamp(digits, 1, 18);
    // printf rounds to the wanted significant digits and gives the exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
    appendLaidOut(text, scientificDigits(buffer), digits, decimalPoint);
}

// An integer of at most fifteen significant digits times a power of ten is
// what the extended number approximates to far better than half a unit of
// its fifteenth digit, so printf would round it back to exactly these digits.
bool appendExactInteger(TextWriter &text, std::int64_t integer, int tenPower, QStringView decimalPoint)
{
    if (integer == 0) {
        text.append(u'0');
        return true;
    }
    Digits d;
    d.negative = integer < 0;
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(integer) : static_cast<std::uint64_t>(integer);
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++tenPower;
    }
    if (magnitude >= kFifteenDigitLimit)
        return false;
    d.length = static_cast<int>(std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude).ptr - d.digits);
    d.exponent = d.length - 1 + tenPower;
    appendLaidOut(text, d, kRecordDigits, decimalPoint);
    return true;
}

// A float is exactly a double, and to_chars rounds a double to the wanted
// digits as printf rounds the same value held in extended precision (ties
// to even, both).
bool appendExactSingle(TextWriter &text, float single, QStringView decimalPoint)
{
    if (!std::isfinite(single))
        return false;
    if (single == 0) {
        text.append(u'0');
        return true;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(single),
                                   std::chars_format::scientific, kRecordDigits - 1)
                         .ptr;
    *end = '\0';
    appendLaidOut(text, scientificDigits(buffer), kRecordDigits, decimalPoint);
    return true;
}

// 10^k for k from 0, computed exactly: extended precision holds every
// power up to 10^27.
long double Pow10(int k)
{
    long double power = 1;
    for (int i = 0; i < k; ++i)
        power *= 10;
    return power;
}

} // namespace

void appendTwoDigitText(TextWriter &text, qint64 value)
{
    if (value >= 0 && value <= 9) {
        text.append(u'0');
        text.append(static_cast<char16_t>(u'0' + value));
    } else {
        appendInteger(text, value);
    }
}

QString Two_Digit_Text(qint64 value)
{
    TextWriter text;
    appendTwoDigitText(text, value);
    return text.take();
}

QString formatGeneral(long double value, int digits, const QString &decimalPoint)
{
    TextWriter text;
    appendPrinted(text, value, digits, decimalPoint);
    return text.take();
}

long double RecordNumber::value() const
{
    long double v = kind == Kind::Integer ? static_cast<long double>(integer) : static_cast<long double>(single);
    // Scaling divides by an exact power rather than multiplying by an
    // inexact fraction.
    for (int i = 0; i < stepCount; ++i) {
        const int exponent = steps[static_cast<std::size_t>(i)];
        const long double power = Pow10(exponent < 0 ? -exponent : exponent);
        v = exponent < 0 ? v / power : v * power;
    }
    return v;
}

int smallWholeValue(const RecordNumber &number, int largest)
{
    if (number.kind == RecordNumber::Kind::Single) {
        // Unscaled, the float is the value itself.
        const float single = number.single;
        if (number.scaled || !(single >= 0 && single <= static_cast<float>(largest)) || single != std::floor(single))
            return -1;
        return static_cast<int>(single);
    }
    if (number.integer < 0)
        return -1;
    auto value = static_cast<std::uint64_t>(number.integer);
    int tenPower = number.tenPower;
    if (value == 0)
        return 0;
    for (; tenPower < 0 && value % 10 == 0; ++tenPower)
        value /= 10;
    for (; tenPower > 0 && value <= static_cast<std::uint64_t>(largest); --tenPower)
        value *= 10;
    return tenPower == 0 && value <= static_cast<std::uint64_t>(largest) ? static_cast<int>(value) : -1;
}

void appendRecordValue(TextWriter &text, const RecordNumber &number, QStringView decimalPoint)
{
    if (number.kind == RecordNumber::Kind::Integer
            ? appendExactInteger(text, number.integer, number.tenPower, decimalPoint)
            : !number.scaled && appendExactSingle(text, number.single, decimalPoint))
        return;
    appendPrinted(text, number.value(), kRecordDigits, decimalPoint);
}

} // namespace scan
