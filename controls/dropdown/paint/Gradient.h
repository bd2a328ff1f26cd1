#pragma once
// The stepped gradient of the popups, their headers and footers, the
// button faces, the string grid and the clock: Steps solid bands from one
// colour to another, each one pixel wider than its share so that no gap
// shows between them.
#include "controls/dropdown/core/DropDownTypes.h"
#include "platform/draw/Canvas.h"

namespace controls {

// Paints r less its last pixel along the gradient (DrawGradientBands); the
// last band stops one step short of toColor.
void DrawGradient(platform::TCanvas &canvas, platform::TColor fromColor, platform::TColor toColor, int steps,
                  const platform::TRect &r, bool horizontal);

// Paints area in Steps bands from fromColor (first band, left or top)
// towards toColor: band i, coloured fromColor + i / Steps of the way per
// channel, starts i / Steps along the area and is one pixel longer than its
// share. Steps 0 counts as 1; a negative Steps paints nothing.
void DrawGradientBands(platform::TCanvas &canvas, platform::TColor fromColor, platform::TColor toColor, int steps,
                       const platform::TRect &area, bool horizontal);

// A gradient of 80 steps from color to colorTo in the direction, or a
// solid fill when colorTo is none (nothing when color is none too), then a
// border of the width when its colour is set.
void DrawFaceRect(platform::TCanvas *canvas, const platform::TRect &r, platform::TColor color, platform::TColor colorTo,
                  platform::TColor borderColor, int borderWidth, TGradientDirection direction);

} // namespace controls
