/*
 * Places a cell's graphic inside its room and trims the text rectangle to what the graphic leaves
 * it. placeCellGraphic sends a check box or radio button whose text is known through controlGlyphX
 * and a vertical pass whose text changes are discarded. Every other graphic goes through graphicX
 * and graphicY, each of which narrows placed.text on the side the graphic takes. Full alignments
 * then stretch the graphic across the room. TPlacementRules carries the inset and the two choices
 * in which devices differ.
 */
#include "controls/grid/view/paint/GraphicPlacement.h"

#include <algorithm>

namespace controls {

using platform::TRect;

namespace {

// The check boxes drawn beside a text rather than in its place.
bool besideItsText(TCellType kind) { return kind == ctCheckBox || kind == ctTriStateCheckBox || kind == ctRadioButton; }

// A control glyph moves aside for the text when both share its alignment.
int controlGlyphX(TCellType kind, int w, const TRect &room, const TTextBeside &text, int inset)
{
    const int width = room.Right - room.Left;
    const int tw = text.width;
    const bool besideText = besideItsText(kind);
    // Right-justified text sits at the right edge and the glyph sits left of it: room 0..100, text
    // 30 wide, glyph 16 and inset 1 give 100-30-1-16 = 53.
    if (text.align == taRightJustify)
        return (besideText ? room.Right - tw : room.Right) - inset - w;
    // Centred text of width 30 in a room 100 wide starts at (100-30)/2 = 35, so a 16-wide glyph
    // goes to 35-16 = 19. A glyph not beside its text, or with no text, centres on its own width:
    // (100-16)/2 = 42. The max keeps it at least the inset from the left edge.
    if (text.align == taCenter)
        return besideText && tw > 0 ? std::max(room.Left + inset, room.Left + (width - tw) / 2 - w)
                                    : std::max(room.Left + inset, room.Left + (width - w) / 2);
    // Left-justified text leaves the glyph at the inset, and the caller does not move the text.
    return room.Left + inset;
}

int graphicX(const TGraphicToPlace &g, const TRect &room, TRect &text, const std::optional<TTextBeside> &beside,
             const TPlacementRules &rules)
{
    const int w = g.size.cx;
    const int width = room.Right - room.Left;
    const int inset = rules.inset;
    const int tw = beside ? beside->width : 0;
    // Without a measured text, a graphic after the text assumes right-justified text and every
    // other graphic assumes left-justified text.
    const TAlignment textAlign = beside ? beside->align : g.ha == haAfterText ? taRightJustify : taLeftJustify;
    int x = room.Left + inset;
    switch (g.ha) {
    case haRight:
        x = room.Right - inset - w;
        text.Right = x;
        break;
    // A graphic larger than its room (or exactly as large, without centreExactFit) stays at the
    // inset and the text is left whole.
    case haCenter:
        if (w < width || (rules.centreExactFit && w == width))
            x = room.Left + (width - w) / 2;
        break;
    // Before right-justified text, the graphic ends where the text starts, with no inset: room
    // 0..100, text 30, graphic 16 give x = 54. With centred text the pair is centred:
    // (100-30-16)/2 = 27.
    case haBeforeText:
        if (textAlign == taRightJustify)
            x = room.Right - tw - w;
        else if (textAlign == taCenter)
            x = std::max(room.Left + inset, room.Left + (width - tw - w) / 2);
        text.Left = x + w;
        break;
    // After left-justified text, the graphic follows the text's width. After centred text, the
    // pair is centred: text at 27, graphic at 27+30 = 57 for the numbers above.
    case haAfterText:
        if (textAlign == taLeftJustify)
            x = room.Left + tw;
        else if (textAlign == taRightJustify)
            x = room.Right - inset - w;
        else
            x = std::max(room.Left + inset, room.Left + tw + (width - tw - w) / 2);
        text.Right = x;
        break;
    // The text keeps its rectangle, and the caller stretches the graphic afterwards.
    case haFull:
        break;
    default:
        text.Left = x + w;
        break;
    }
    return x;
}

int graphicY(const TGraphicToPlace &g, const TRect &room, TRect &text, const TPlacementRules &rules)
{
    const int h = g.size.cy;
    const int height = room.Bottom - room.Top;
    int y = room.Top + rules.inset;
    // A vaCenter graphic that does not fit falls through every branch and keeps the top inset.
    if (g.va == vaCenter && (h < height || (rules.centreExactFit && h == height))) {
        y = room.Top + (height - h) / 2;
    } else if (g.va == vaBottom) {
        y = room.Bottom - rules.inset - h;
    } else if (g.va == vaUnderText) {
        y = room.Bottom - h - (rules.underTextOnEdge ? 0 : rules.inset);
        text.Bottom = y;
    } else if (g.va == vaAboveText) {
        text.Top = y + h;
    }
    return y;
}

} // namespace

bool isControlGlyph(TCellType kind)
{
    // Data, virtual and row check boxes count as controls but are centred on their own width, not
    // beside their text.
    return besideItsText(kind) || kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRowCheckBox;
}

TGraphicPlacement placeCellGraphic(const TGraphicToPlace &graphic, const TRect &room, const TRect &text,
                                   const std::optional<TTextBeside> &beside, const TPlacementRules &rules)
{
    TGraphicPlacement placed{{}, text};
    TGraphicToPlace g = graphic;
    platform::TSize size = g.size;
    int x = 0;
    // Without a measured text, even a control glyph takes the general path below.
    if (beside && isControlGlyph(g.kind)) {
        x = controlGlyphX(g.kind, size.cx, room, *beside, rules.inset);
        // Only its own row's height decides: the text keeps its rectangle.
        TRect ignored = text;
        const int y = graphicY(g, room, ignored, rules);
        placed.graphic = platform::Rect(x, y, x + size.cx, y + size.cy);
        return placed;
    }
    x = graphicX(g, room, placed.text, beside, rules);
    int y = graphicY(g, room, placed.text, rules);
    // graphicX left the text whole for haFull, so only the graphic's own rectangle widens.
    if (g.ha == haFull) {
        x = room.Left;
        size.cx = room.Right - room.Left;
    }
    if (g.va == vaFull) {
        y = room.Top;
        size.cy = room.Bottom - room.Top;
    }
    placed.graphic = platform::Rect(x, y, x + size.cx, y + size.cy);
    return placed;
}

} // namespace controls
