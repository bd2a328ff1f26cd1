#pragma once
// Fills and copies that Qt's raster engine does on the painting thread. It
// splits one that covers more than about a hundred spans (a span: the part
// of a row inside the clip) over its thread pool while the painting thread
// waits: a wake-up of the pool's threads, and a switch to them and back, for
// work of microseconds. Done in bands of rows, each stays under that.
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>

namespace platform {

// Spans per call: the engine hands a call to the pool from 96 on.
constexpr int SerialFillRows = 64;

// The rows a band may have on the painter's device so that its spans stay
// within SerialFillRows through the painter's clip and the paint event's.
int serialBandRows(QPainter &painter);

// The brush over rect, band by band; the same pixels as one fill, the
// brush's gradient being set in the painter's coordinates, not the band's.
void fillInBands(QPainter &painter, const QRect &rect, const QBrush &brush);

// Calls copy(top, band) for each band of the image's rows, of at most the
// rows given, each band a view of the image's pixels (no copy).
template <typename Copy>
void forEachImageBand(const QImage &image, int rows, Copy &&copy)
{
    for (int top = 0; top < image.height(); top += rows) {
        const int height = std::min(rows, image.height() - top);
        const QImage band(image.constScanLine(top), image.width(), height, image.bytesPerLine(), image.format());
        copy(top, band);
    }
}

} // namespace platform
