/*
 * Checks platform::Format, a printf-like formatter whose FormatResult holds either the formatted
 * text or a refusal, through the ok flag, text and message. One test walks each conversion and
 * flag with the default separators. One shows that the decimal and grouping marks come from an
 * optional NumberSeparators argument. One checks that any specifier that does not fit its argument
 * gives ok false, empty text and a fixed message quoting the format.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Format;

namespace {

TEST(Format, FormatsEachTypeOfSpecifier)
{
    struct Case {
        const char *expected;
        platform::FormatResult result;
    };
    // Precision on %d counts digits and pads with zeros, with the sign outside them: -42 at %.4d
    // is -0042. %u reads -1 as the unsigned 64-bit 18446744073709551615, and %x prints upper case.
    // %f and %n default to two decimals. The precision of %e counts significant digits, so
    // 12345.6789 at %.5e is 1.2346E+004. Extra arguments, as in the last case, are not an error.
    const Case cases[] = {
        {"StartHTML:00000097", Format(QStringLiteral("%s%.8d"), {"StartHTML:", 97})},
        {"-0042", Format(QStringLiteral("%.4d"), {-42})},
        {"   42|42   |", Format(QStringLiteral("%5d|%-5d|"), {42, 42})},
        {"00042", Format(QStringLiteral("%05d"), {42})},
        {"-0042", Format(QStringLiteral("%05d"), {-42})},
        {"18446744073709551615", Format(QStringLiteral("%u"), {-1})},
        {"00FF", Format(QStringLiteral("%.4x"), {255})},
        {"3.14", Format(QStringLiteral("%.2f"), {3.14159})},
        {"2.50", Format(QStringLiteral("%f"), {2.5})},
        {"1,234,567.9", Format(QStringLiteral("%.1n"), {1234567.89})},
        {"-1,234.00", Format(QStringLiteral("%n"), {-1234.0})},
        {"1.2346E+004", Format(QStringLiteral("%.5e"), {12345.6789})},
        {"0.5", Format(QStringLiteral("%g"), {0.5})},
        {"abc", Format(QStringLiteral("%.3s"), {"abcdef"})},
        {"  ab", Format(QStringLiteral("%*s"), {4, "ab"})},
        {"b a", Format(QStringLiteral("%1:s %0:s"), {"a", "b"})},
        {"50%", Format(QStringLiteral("%d%%"), {50})},
        {"INF NAN", Format(QStringLiteral("%f %f"), {std::numeric_limits<double>::infinity(), std::nan("")})},
        {"", Format(QString(), {})},
        {"x", Format(QStringLiteral("x"), {1})},
    };
    for (const Case &c : cases) {
        // The streamed text shows only on failure and names the case that broke.
        EXPECT_TRUE(c.result.ok) << c.expected << ": " << c.result.message.toStdString();
        EXPECT_EQ(c.result.text, QString::fromUtf8(c.expected));
    }
}

TEST(Format, WritesNumbersWithTheSeparatorsGiven)
{
    // The first character is the decimal mark and the second the grouping mark; a null QChar turns
    // grouping off, so 1234567.89 at %.1n gives 1234567,9.
    const platform::NumberSeparators german{u',', u'.'};
    const platform::NumberSeparators noGrouping{u',', QChar()};
    struct Case {
        const char *expected;
        platform::FormatResult result;
    };
    // Integers take no grouping even with german separators: 1234 at %d stays 1234.
    const Case cases[] = {
        {"3,14 kg.", Format(QStringLiteral("%.2f kg."), {3.14159}, german)},
        {"1.234.567,9", Format(QStringLiteral("%.1n"), {1234567.89}, german)},
        {"1234567,9", Format(QStringLiteral("%.1n"), {1234567.89}, noGrouping)},
        {"1,2346E+004", Format(QStringLiteral("%.5e"), {12345.6789}, german)},
        {"0,5", Format(QStringLiteral("%g"), {0.5}, german)},
        {"1234", Format(QStringLiteral("%d"), {1234}, german)},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.result.ok) << c.expected;
        EXPECT_EQ(c.result.text, QString::fromUtf8(c.expected));
    }
}

TEST(Format, RefusesASpecifierThatDoesNotFitItsArgument)
{
    struct Refusal {
        platform::FormatResult result;
        const char *format;
    };
    // No conversion between types happens: an int is not a string or a float, and a double is not
    // an int. A width read from an argument must be a non-negative int. Very large widths or
    // precisions, and argument indices past the end such as %9:, are refused.
    const Refusal refusals[] = {
        {Format(QStringLiteral("%s"), {42}), "%s"},
        {Format(QStringLiteral("%d"), {"42"}), "%d"},
        {Format(QStringLiteral("%d"), {4.2}), "%d"},
        {Format(QStringLiteral("%f"), {4}), "%f"},
        {Format(QStringLiteral("%x"), {QStringLiteral("ff")}), "%x"},
        {Format(QStringLiteral("%d %d"), {1}), "%d %d"},
        {Format(QStringLiteral("%q"), {1}), "%q"},
        {Format(QStringLiteral("%"), {1}), "%"},
        {Format(QStringLiteral("%5"), {1}), "%5"},
        {Format(QStringLiteral("%*d"), {"wide", 1}), "%*d"},
        {Format(QStringLiteral("%*d"), {-3, 1}), "%*d"},
        {Format(QStringLiteral("%99999999d"), {1}), "%99999999d"},
        {Format(QStringLiteral("%.*f"), {100000, 1.0}), "%.*f"},
        {Format(QStringLiteral("%9:d"), {1}), "%9:d"},
    };
    for (const auto &[result, format] : refusals) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.text.isEmpty());
        EXPECT_FALSE(result.message.isEmpty());
        // Each message quotes the whole format, not only the specifier that failed.
        EXPECT_EQ(result.message,
                  QStringLiteral("Format '%1' invalid or incompatible with argument").arg(QString::fromUtf8(format)));
    }
    // A damaged format is quoted cut to a readable length.
    const QString longFormat = QStringLiteral("%q") + QString(200, u'x');
    const QString message = Format(longFormat, {1}).message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Format '%qxxxxxxxxxx"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("' invalid or incompatible with argument"))) << message.toStdString();
    // A format of 202 characters gives a message shorter than itself, so the quote must have been
    // cut.
    EXPECT_LT(message.size(), longFormat.size()) << message.toStdString();
}

} // namespace
