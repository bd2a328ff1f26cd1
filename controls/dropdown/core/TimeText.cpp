/*
 * Turns a TWatchTime into the picker's text and back. FormatTime writes the text, timeEditMask
 * gives the edit its mask, parseTimeText reads a typed text once it is complete, and stepTimePart
 * changes the part the caret stands in. Parsing and stepping find the parts by the same separator
 * the text was formatted with.
 */
#include "controls/dropdown/core/TimeText.h"

#include <QStringList>

#include <algorithm>

namespace controls {

namespace {

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

constexpr bool isClockDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Up to two leading digits; empty counts as 0.
std::optional<int> readPart(const QString &part)
{
    const QString p = part.trimmed();
    if (p.isEmpty())
        return 0;
    // One digit or two; only the first two count.
    if (!isClockDigit(p[0]) || (p.size() > 1 && !isClockDigit(p[1])))
        return std::nullopt;
    return p.left(2).toInt();
}

// Keeps the result in [0, count) even below zero: wrap(-1, 24) is 23.
int wrap(int value, int count) { return (value % count + count) % count; }

} // namespace

QString FormatTime(const TWatchTime &time, bool seconds, QChar separator)
{
    QString text = twoDigits(time.hour) + separator + twoDigits(time.minute);
    if (seconds)
        text += separator + twoDigits(time.second);
    return text;
}

QString timeEditMask(bool seconds, QChar separator)
{
    return QStringLiteral("!90") + separator + QStringLiteral("00")
           + (seconds ? separator + QStringLiteral("00") : QString()) + QStringLiteral(";1; ");
}

std::optional<TParsedTime> parseTimeText(const QString &text, bool seconds, QChar separator)
{
    const qsizetype whole = seconds ? 8 : 5;
    // Complete: its blanks within, none around it. The blank the mask lays
    // in front of a short hour (" 7:45:00") leaves it short of complete.
    if (text.trimmed().size() != whole)
        return std::nullopt;
    if (text.count(separator) != (seconds ? 2 : 1))
        return std::nullopt;
    QString t = text;
    // Blanks the mask leaves become zeros, so "1 :30" reads as 10:30.
    t.replace(u' ', u'0');
    const QStringList parts = t.split(separator);
    const std::optional<int> h = readPart(parts.value(0));
    const std::optional<int> m = readPart(parts.value(1));
    const std::optional<int> s = seconds ? readPart(parts.value(2)) : std::optional<int>(0);
    if (!h || !m || !s)
        return std::nullopt;
    // Two digits can name hours and minutes no clock has.
    if (*h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    TParsedTime parsed;
    parsed.time = {*h, *m, *s, 0};
    // Example: "1 :00" reads as 10:00, which differs from "10:00" and is a whole hour, so rewrite
    // is set; "1 :30" does not set it.
    parsed.rewrite = FormatTime(parsed.time, seconds, separator) != text && *m == 0 && *s == 0;
    return parsed;
}

TWatchTime stepTimePart(const TWatchTime &time, const QString &text, int caret, bool up, bool seconds, QChar separator)
{
    TWatchTime t = time;
    const int delta = up ? -1 : 1;
    const qsizetype first = text.indexOf(separator);
    // A caret up to the first separator's position, or no separator at all, steps the hour. In
    // "12:34:56", caret 2 steps the hour and caret 3 the minute.
    if (first < 0 || caret <= first) {
        t.hour = wrap(t.hour + delta, 24);
        return t;
    }
    const qsizetype second = text.indexOf(separator, first + 1);
    // From the second separator's own position on, the seconds step: caret 5 in "12:34:56" already
    // changes the seconds.
    if (seconds && second >= 0 && caret >= second)
        t.second = wrap(t.second + delta, 60);
    else
        t.minute = wrap(t.minute + delta, 60);
    return t;
}

} // namespace controls
