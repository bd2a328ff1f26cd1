#pragma once
// What the tree's painting keeps between paints: the expand button images,
// the line pattern, the hooked canvas font and the reading direction; and
// during a paint pass the themes it opened.
#include "controls/vtree/TreeColumns.h"
#include "controls/vtree/widget/ButtonImages.h"
#include "platform/ThemeService.h"
#include "platform/draw/GraphicsObjects.h"

#include <optional>

namespace vtree {

struct TTreePaintState {
    TButtonBitmaps Buttons;
    // The dot pattern of tree and grid lines, eight rows of eight bits.
    platform::TPattern8 LinePattern{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    // Set when a handler changed the hooked canvas font while a text was
    // prepared; the handler the font had before it was hooked.
    bool FontChanged = false;
    platform::TNotify OldFontChange;
    TBiDiMode BiDiMode = TBiDiMode::bdLeftToRight;
    // The themes of the pass under way, each class opened once for all rows.
    std::optional<platform::TPaintThemes> Themes;
};

} // namespace vtree
