#pragma once
// A font's size scaled by M/D as a form scales its controls: rounded like
// Windows' MulDiv (halves away from zero).
#include "controls/base/MulDiv.h"
#include "platform/draw/GraphicsObjects.h"

#include <cstdint>

namespace controls {

inline void ScaleFontSize(platform::TFont &font, int M, int D) { font.setSize(MulDiv(font.Size(), M, D)); }

} // namespace controls
