#pragma once
// Colour arithmetic of the painting code. Every routine turns system colours
// into RGB first; clNone and clDefault are not colours and come back as they
// are, so that a caller that passes them draws nothing.
#include "platform/Color.h"

namespace platform {

enum class TRounding {
    HalfEven, // to the nearest integer, halves to the even neighbour
    Truncate, // toward zero
};

int roundWith(double value, TRounding rounding);

// From + part / whole of the way to To, channel by channel; whole <= 0 gives From.
TColor MixColors(TColor from, TColor to, double part, double whole, TRounding rounding = TRounding::HalfEven);
// Alpha 0 gives a, 255 gives b.
TColor BlendColors(TColor a, TColor b, int alpha);
// Percent of the way to white, or to black.
TColor LightenColor(TColor color, int percent);
TColor DarkenColor(TColor color, int percent);

// The contrast of two colours as the web's accessibility guidelines measure
// it: 1 for equal lightness, 21 for black on white.
double contrastRatio(TColor a, TColor b);
// The ink of an outline or a line on its field. A scheme's shadows are
// drawn for light fields: on a dark one (lighter window text) dark inks
// vanish, so an ink that does not read there (a contrast under 3, as for
// any control's outline) becomes the grey halfway to the window text.
// Otherwise, and on a light field always, the ink as given.
TColor outlineOn(TColor field, TColor ink);
// The caption of a face, in text. On a dark palette (darkSystemColors) a
// system colour that does not read on face (a contrast under 3: the
// palette's light text on a light face of the program's own) becomes black
// or white, whichever reads better. Otherwise, and on a light palette
// always, text as given: a fixed colour is the program's choice.
TColor readableOn(TColor face, TColor text);
// A text colour of the program's own (a warning's red, a found device's
// green, a caption's black) on a face that a dark palette may have made
// dark: on a dark palette, on a dark face it does not read on, a grey one
// becomes white and any other is lightened by tenths until it reads well,
// so that it keeps its hue. Otherwise the colour as given; a system colour
// is taken as readableOn takes it.
TColor legibleOn(TColor face, TColor text);

} // namespace platform
