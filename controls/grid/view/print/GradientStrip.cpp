/*
 * Fills a one-pixel-wide RGB32 image with white, then paints FillGradient over its full height in
 * 64 steps.
 */
#include "controls/grid/view/print/GradientStrip.h"
#include "controls/base/paint/Fills.h"
#include "platform/draw/Canvas.h"
#include "platform/draw/Gradient.h"

#include <algorithm>

namespace controls {

QImage VerticalGradientStrip(platform::TColor from, platform::TColor to, int height)
{
    // A height below 1 is raised to 1, so the image is never empty.
    QImage strip(1, std::max(height, 1), QImage::Format_RGB32);
    strip.fill(Qt::white);
    platform::TCanvas canvas(&strip);
    FillGradient(canvas, platform::Rect(0, 0, 1, strip.height()), from, to, 64, platform::TGradientAxis::Vertical);
    return strip;
}

} // namespace controls
