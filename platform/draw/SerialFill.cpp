#include "platform/draw/SerialFill.h"

#include <QPaintEngine>
#include <QRegion>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// The most rectangles of the region side by side on one row: a region keeps
// its rectangles in bands of rows, left to right within a band.
int mostPerRow(const QRegion &region)
{
    int most = 1;
    int inBand = 0;
    int bandTop = INT_MIN;
    for (const QRect &rect : region) {
        if (rect.top() != bandTop) {
            bandTop = rect.top();
            inBand = 0;
        }
        most = std::max(most, ++inBand);
    }
    return most;
}

} // namespace

int serialBandRows(QPainter &painter)
{
    // Where two clips cut a row, their parts come to at most the sum.
    int perRow = 0;
    if (const QPaintEngine *engine = painter.paintEngine(); engine && !engine->systemClip().isEmpty())
        perRow += mostPerRow(engine->systemClip());
    if (painter.hasClipping())
        perRow += mostPerRow(painter.clipRegion());
    return std::max(1, SerialFillRows / std::max(1, perRow));
}

void fillInBands(QPainter &painter, const QRect &rect, const QBrush &brush)
{
    const int rows = serialBandRows(painter);
    for (int top = rect.top(); top <= rect.bottom(); top += rows)
        painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)), brush);
}

} // namespace platform
