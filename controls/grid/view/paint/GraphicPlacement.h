#pragma once
// Where a cell's graphic goes in its cell and what the text keeps beside it:
// one placement for the screen and the paper, each of which then draws with
// its own device. Coordinates grow rightward and downward; the paper turns
// its upward ones over before and after.
#include "controls/base/GridTypes.h"
#include "controls/grid/model/CellGraphic.h"
#include "platform/draw/Geometry.h"

#include <optional>

namespace controls {

// Check boxes and radio buttons.
bool isControlGlyph(TCellType kind);

// What is placed: the graphic's kind, its size and its alignments.
struct TGraphicToPlace {
    TCellType kind = ctNone;
    platform::TSize size;
    TCellHAlign ha = haLeft;
    TCellVAlign va = vaTop;
};

// The text as measured before the graphic is placed: its alignment and its
// painted width (0 without text).
struct TTextBeside {
    TAlignment align = taLeftJustify;
    int width = 0;
};

// Where a device's placement differs.
struct TPlacementRules {
    // The gap kept from the room's edges.
    int inset = 1;
    // A graphic exactly as large as its room is centred in it, or starts at
    // the inset as a larger one does.
    bool centreExactFit = false;
    // A graphic under the text stands on the room's bottom edge, or the
    // inset above it.
    bool underTextOnEdge = true;
};

struct TGraphicPlacement {
    platform::TRect graphic;
    platform::TRect text; // what the text keeps of the rectangle it was given
};

// With the text beside known, a check box or radio button goes where the
// text's alignment puts it (never stretched), and a graphic before or after
// the text goes by the text's alignment and width; without it, before the
// text is at the left and after it at the right.
TGraphicPlacement placeCellGraphic(const TGraphicToPlace &graphic, const platform::TRect &room,
                                   const platform::TRect &text, const std::optional<TTextBeside> &beside,
                                   const TPlacementRules &rules);

} // namespace controls
