#pragma once
// The dots per inch a canvas draws at, as the mini-HTML pictures scale by it.
// An image carries its own resolution, and so does a printer's page, which
// the grid lays out in the printer's own pixels; a widget is laid out at the
// 96 dpi the layer's fonts are made for.
#include "platform/draw/Canvas.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace controls {

struct TLogPixels {
    int x = 96;
    int y = 96;
};

inline TLogPixels canvasLogPixels(platform::TCanvas &canvas)
{
    if (const QImage *image = canvas.image()) {
        if (image->isNull() || image->logicalDpiX() <= 0 || image->logicalDpiY() <= 0)
            return {};
        return {image->logicalDpiX(), image->logicalDpiY()};
    }
    // A page (a printer's, a PDF writer's) is neither a widget nor a pixmap
    // of the screen. A canvas that is not an image's paints while its
    // painter is open.
    const QPainter *painter = canvas.painter();
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    if (device && device->devType() != QInternal::Widget && device->devType() != QInternal::Pixmap)
        return {canvas.LogPixelsX(), canvas.LogPixelsY()};
    return {};
}

// value * numerator / denominator, rounded half away from zero, in 64 bits.
inline int mulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    const long long product = static_cast<long long>(value) * numerator;
    const long long divisor = std::llabs(denominator);
    long long quotient = (std::llabs(product) + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0))
        quotient = -quotient;
    return static_cast<int>(std::clamp<long long>(quotient, INT32_MIN, INT32_MAX));
}

} // namespace controls
