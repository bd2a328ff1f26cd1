#pragma once
// A vertical gradient as a strip one pixel wide: the bands FillGradient
// paints over a rectangle of that height, to be stretched across one. A
// printed page then holds one image drawn many times instead of a figure
// per band of every cell.
#include "platform/Color.h"

#include <QImage>

namespace controls {

QImage VerticalGradientStrip(platform::TColor from, platform::TColor to, int height);

} // namespace controls
