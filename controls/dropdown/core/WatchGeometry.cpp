/*
 * Layout arithmetic for the analogue clock: the dial square comes from the client size, the centre
 * and radius from that square, and the mark, number and AM/PM positions from the radius. minuteAt
 * and hourAt turn a point back into clock units, and the rounding goes through roundEven.
 */
#include "controls/dropdown/core/WatchGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace controls {

int roundEven(double value)
{
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

QRect GetWatchRect(QSize client, int appearanceSize)
{
    // With no size set, a 200 by 150 client gives an edge of 130 and the square (35, 10, 130,
    // 130).
    const int edge = appearanceSize > 0 ? std::min({appearanceSize, client.width(), client.height()})
                                        : std::min(client.width(), client.height()) - 20;
    return QRect((client.width() - edge) / 2, (client.height() - edge) / 2, edge, edge);
}

QPoint GetCenter(const QRect &watch)
{
    // Right and Bottom here are one past the square, as the layout counts.
    return {watch.left() + watch.width() / 2, watch.top() + watch.height() / 2};
}

double GetRadius(const QRect &watch) { return watch.width() / 2; }

// The border is halved in whole pixels: a border of 3 takes 1 off the radius.
double watchInnerRadius(double radius, int borderWidth) { return radius - borderWidth / 2; }

TWatchMarkRadii watchMarkRadii(double innerRadius, int hourMarkLength, int minuteMarkLength)
{
    return {
        hourMarkLength != 0 ? innerRadius - hourMarkLength : 0.9 * innerRadius,
        minuteMarkLength != 0 ? innerRadius - minuteMarkLength : 0.95 * innerRadius,
        innerRadius,
    };
}

double watchNumberRadius(double innerRadius, int hourMarkLength, int number, int textHeight)
{
    // With no hour mark length, b is a tenth of R' plus 2. An R' of 100 gives b 12 and r0 74, and
    // the 10 at text height 15 gets a radius of 74 - 3 + 6 = 77.
    const int b = hourMarkLength != 0 ? hourMarkLength : roundEven(innerRadius - 0.9 * innerRadius) + 2;
    const double r0 = innerRadius - (b + 2) - b;
    const int d = number == 10 ? roundEven(0.2 * textHeight) : number == 11 ? roundEven(0.15 * textHeight) : 0;
    return r0 - d + b / 2;
}

QRect GetAMPMRect(QPoint center, double radius, QSize textSize, bool shown)
{
    if (!shown)
        return QRect(-1, -1, 0, 0);
    const int w = textSize.width() + 8;
    const int h = textSize.height();
    const int left = center.x() - w / 2;
    const int top = center.y() + roundEven((radius - h) / 3);
    return QRect(left, top, w, h);
}

int minuteAt(QPoint center, QPoint point)
{
    const int x = point.x(), y = point.y(), cx = center.x(), cy = center.y();
    // A zero difference becomes 1, so the ratio below never divides by zero.
    int dx = std::abs(cx - x), dy = std::abs(cy - y);
    if (dx == 0)
        dx = 1;
    if (dy == 0)
        dy = 1;
    // f is the angle from the horizontal counted in six-degree minutes, from 0 to 15.
    const int f = roundEven(std::atan(double(dy) / dx) * 180 / std::numbers::pi / 6);
    const int g = 15 - f;
    int minute;
    if (x >= cx && y >= cy)
        minute = f + 15;
    else if (x <= cx && y >= cy)
        minute = g + 30;
    else if (x <= cx && y <= cy)
        minute = f + 45;
    else
        minute = g;
    // A point straight above the centre falls into the last branch but one as 15 + 45 = 60, which
    // this turns into 0.
    return minute >= 0 && minute <= 59 ? minute : 0;
}

int hourAt(QPoint center, QPoint point, bool am)
{
    // Minute 58 gives 11.6, which rounds to 12 and is taken as 0; minute 57 gives 11.
    int c = roundEven(minuteAt(center, point) / 5.0);
    if (c == 12)
        c = 0;
    return am ? c : c + 12;
}

// A value of 300 keeps 44.
int storedInByte(int value) { return value & 0xFF; }

} // namespace controls
