#pragma once
// The header's font as a canvas draws it. The header keeps its style as the
// stream's bits: bold 1, italic 2, underline 4, strike-out 8.
#include "controls/vtree/TreeHeader.h"
#include "platform/draw/GraphicsObjects.h"

namespace vtree {

platform::FontStyle headerFontStyle(int Bits);
int headerFontStyleBits(const platform::FontStyle &Style);
// Name, height, colour and style of the header's font on Font.
void applyHeaderFont(platform::TFont &Font, const THeaderFont &Header);

} // namespace vtree
