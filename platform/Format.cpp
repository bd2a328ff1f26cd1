/*
 * Formats a printf-like format against typed arguments in one pass. run copies literal text, reads
 * each specifier with readSpec, takes its argument with formatOne and widens the piece with pad.
 * The Formatter keeps its position in the format and the next argument index as state, which "*"
 * counts and explicit indexes both advance. A bad specifier, a missing argument or a kind mismatch
 * ends the run with a single refusal, and no partial text is returned.
 */
#include "platform/Format.h"

#include "platform/QuotedValue.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

// Widths and precisions beyond this are taken for a damaged format rather
// than allocated.
constexpr int kLargestWidth = 1000;

// One parsed specifier; width and precision stay -1 when the format gives none.
struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

class Formatter {
public:
    // Holds the format by reference, so a Formatter must not outlive that text; both Format
    // overloads use it only within the call.
    Formatter(const QString &format, std::initializer_list<FormatArg> args, NumberSeparators separators = {})
        : m_format(format), m_args(args), m_separators(separators)
    {
    }

    FormatResult run()
    {
        QString out;
        out.reserve(m_format.size() + 16);
        for (m_at = 0; m_at < m_format.size();) {
            const QChar c = m_format[m_at++];
            if (c != u'%') {
                out += c;
                continue;
            }
            // "%%" writes one percent sign and uses no argument.
            if (m_at < m_format.size() && m_format[m_at] == u'%') {
                out += u'%';
                ++m_at;
                continue;
            }
            Spec spec;
            if (!readSpec(spec))
                return refused();
            QString piece;
            if (!formatOne(spec, piece))
                return refused();
            out += pad(piece, spec);
        }
        return {true, out, {}};
    }

private:
    FormatResult refused() const
    {
        return {
            false, {}, QStringLiteral("Format '%1' invalid or incompatible with argument").arg(quotedValue(m_format))};
    }

    bool readNumber(int &value)
    {
        const qsizetype start = m_at;
        qint64 number = 0;
        // Only ASCII digits count, and stopping past kLargestWidth keeps the value within int:
        // "1001" fails at its fourth digit.
        while (m_at < m_format.size() && m_format[m_at].isDigit() && m_format[m_at].unicode() < 0x80) {
            number = number * 10 + (m_format[m_at++].unicode() - u'0');
            if (number > kLargestWidth)
                return false;
        }
        value = int(number);
        return m_at > start;
    }

    // A number written in the format, or "*" for the next integer argument.
    bool readCount(int &value)
    {
        if (m_at < m_format.size() && m_format[m_at] == u'*') {
            ++m_at;
            const FormatArg *arg = next();
            // A "*" uses up an argument: "%*d" with (5, 42) pads 42 to five columns.
            if (!arg || arg->kind() != FormatArg::Kind::Integer || arg->integer() < 0 || arg->integer() > kLargestWidth)
                return false;
            value = int(arg->integer());
            return true;
        }
        return readNumber(value);
    }

    bool readSpec(Spec &spec)
    {
        // An index ("%1:s") moves the argument position.
        const qsizetype start = m_at;
        int index = 0;
        // The index is zero-based as next() reads it: "%1:s" takes the second argument, and later
        // specifiers go on from the third. Digits without a colon after them were a width, so the
        // position goes back.
        if (readNumber(index) && m_at < m_format.size() && m_format[m_at] == u':') {
            m_next = std::size_t(index);
            ++m_at;
        } else {
            m_at = start;
        }
        if (m_at < m_format.size() && m_format[m_at] == u'-') {
            spec.leftAlign = true;
            ++m_at;
        }
        if (m_at < m_format.size() && m_format[m_at] == u'0') {
            spec.zeroPad = true;
            ++m_at;
        }
        if (m_at < m_format.size() && (m_format[m_at] == u'*' || m_format[m_at].isDigit()) && !readCount(spec.width))
            return false;
        if (m_at < m_format.size() && m_format[m_at] == u'.') {
            ++m_at;
            // A bare "." means precision 0.
            spec.precision = 0;
            if (m_at < m_format.size() && (m_format[m_at] == u'*' || m_format[m_at].isDigit())
                && !readCount(spec.precision))
                return false;
        }
        if (m_at >= m_format.size())
            return false;
        // Lower-cased, so "%D" works as "%d"; the hexadecimal digits still come out in upper case.
        spec.type = m_format[m_at++].toLower();
        return true;
    }

    const FormatArg *next()
    {
        if (m_next >= m_args.size())
            return nullptr;
        return m_args.begin() + m_next++;
    }

    bool formatOne(const Spec &spec, QString &piece)
    {
        const FormatArg *arg = next();
        if (!arg)
            return false;
        // Characters outside ASCII become 0 and reach the refusing default.
        const char type = char(spec.type.unicode() < 0x80 ? spec.type.unicode() : 0);
        switch (type) {
        case 'd':
        case 'u':
        case 'x':
            if (arg->kind() != FormatArg::Kind::Integer)
                return false;
            piece = integerText(arg->integer(), type, spec.precision);
            return true;
        case 'e':
        case 'f':
        case 'g':
        case 'n':
            if (arg->kind() != FormatArg::Kind::Float)
                return false;
            // Separators are swapped only for floating types; integer and text pieces keep their
            // own characters.
            piece = withSeparators(floatText(arg->floating(), type, spec.precision));
            return true;
        case 's':
            if (arg->kind() != FormatArg::Kind::Text)
                return false;
            piece = spec.precision >= 0 ? arg->text().left(spec.precision) : arg->text();
            return true;
        default:
            return false;
        }
    }

    static QString integerText(std::int64_t value, char type, int precision)
    {
        const bool negative = type == 'd' && value < 0;
        // The negation is done in unsigned arithmetic, so the most negative int64 cannot overflow.
        // For u and x, a negative value shows as its 64-bit pattern: -1 with x gives
        // FFFFFFFFFFFFFFFF.
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        QString digits = QString::number(magnitude, type == 'x' ? 16 : 10).toUpper();
        // Precision pads the digits, not the sign: -5 with precision 3 gives "-005".
        if (precision > digits.size())
            digits = digits.rightJustified(precision, u'0');
        return negative ? u'-' + digits : digits;
    }

    static QString withThousands(const QString &fixed)
    {
        const qsizetype sign = fixed.startsWith(u'-') ? 1 : 0;
        qsizetype point = fixed.indexOf(u'.');
        if (point < 0)
            point = fixed.size();
        QString grouped = fixed;
        // A comma goes in every three digits left of the point, never before the sign.
        // "-1234567.50" gets one at 5, then one at 2, giving "-1,234,567.50".
        for (qsizetype at = point - 3; at > sign; at -= 3)
            grouped.insert(at, u',');
        return grouped;
    }

    // Scientific with at least three exponent digits: 1.2300E+002.
    static QString scientific(double value, int digits)
    {
        QString text = QString::number(value, 'E', std::max(digits - 1, 0));
        const qsizetype e = text.indexOf(u'E');
        if (e < 0 || e + 2 > text.size())
            return text;
        // Qt writes two exponent digits for small exponents, so the part after the sign is widened
        // to three: 123 with four digits goes from "1.230E+02" to "1.230E+002".
        const QString exponent = text.sliced(e + 2).rightJustified(3, u'0');
        return text.first(e + 2) + exponent;
    }

    static QString floatText(double value, char type, int precision)
    {
        if (std::isnan(value))
            return QStringLiteral("NAN");
        if (std::isinf(value))
            return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
        switch (type) {
        case 'e':
            // For e and g, precision counts significant digits, at least one, and defaults to 15;
            // f and n default to two decimals.
            return scientific(value, precision < 0 ? 15 : std::max(precision, 1));
        case 'g':
            return QString::number(value, 'G', precision < 0 ? 15 : std::max(precision, 1));
        case 'n':
            return withThousands(QString::number(value, 'f', precision < 0 ? 2 : precision));
        default:
            return QString::number(value, 'f', precision < 0 ? 2 : precision);
        }
    }

    // One pass, so that a decimal comma is not then taken for a thousands
    // separator.
    QString withSeparators(QString number) const
    {
        if (m_separators.Decimal == u'.' && m_separators.Thousand == u',')
            return number;
        for (QChar &c : number) {
            if (c == u'.')
                c = m_separators.Decimal;
            else if (c == u',')
                c = m_separators.Thousand;
        }
        return number;
    }

    static QString pad(const QString &piece, const Spec &spec)
    {
        // A width no larger than the piece leaves it whole; a piece is never cut to fit.
        if (spec.width <= piece.size())
            return piece;
        if (spec.leftAlign)
            return piece.leftJustified(spec.width, u' ');
        // Left alignment wins over zero padding. Zeros go in only for a non-text piece that ends
        // in a digit, so NAN and INF get blanks, and a leading minus stays in front: -42 at width
        // 5 gives "-0042".
        const bool numeric = spec.type != u's' && piece.back().isDigit();
        if (spec.zeroPad && numeric) {
            const qsizetype sign = piece.startsWith(u'-') ? 1 : 0;
            return piece.first(sign) + piece.sliced(sign).rightJustified(spec.width - sign, u'0');
        }
        return piece.rightJustified(spec.width, u' ');
    }

    const QString &m_format;
    std::initializer_list<FormatArg> m_args;
    qsizetype m_at = 0;
    std::size_t m_next = 0;
    NumberSeparators m_separators;
};

} // namespace

FormatResult Format(const QString &format, std::initializer_list<FormatArg> args)
{
    return Formatter(format, args).run();
}

FormatResult Format(const QString &format, std::initializer_list<FormatArg> args, NumberSeparators separators)
{
    return Formatter(format, args, separators).run();
}

} // namespace platform
