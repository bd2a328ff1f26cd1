#pragma once
// The desktop's system colours are a palette: each system colour index
// reads one role of a palette (window and window text are the palette's
// base and text, button face, text, shadow and highlight its button roles,
// grey text the disabled group's text), in the colour group the palette is
// drawn in. While a widget paints, that is the widget's own palette in its
// current group (a TPaletteScope, platform/ui/WidgetColors.h); off any
// widget it is the application's palette, active. A palette change is the
// desktop's system-colour change. A program without a GUI, and a thread
// other than the interface thread outside a scope, see the colours of a
// standard desktop scheme (sysColor in Color.h answers every way).
#include "platform/Color.h"

#include <QPalette>

namespace platform {

// While it lives, the system colours this thread resolves are palette's,
// in its current colour group (the roles a system colour reads from the
// inactive or the disabled group keep that group). Scopes nest: the
// innermost answers.
class TPaletteScope {
public:
    explicit TPaletteScope(const QPalette &palette);
    ~TPaletteScope();
    TPaletteScope(const TPaletteScope &) = delete;
    TPaletteScope &operator=(const TPaletteScope &) = delete;

    const QPalette &palette() const { return m_palette; }

private:
    QPalette m_palette;
    const TPaletteScope *m_outer;
};

// The RGB value of color against palette in its current group: what
// ColorToRGB gives inside a scope of that palette.
TColor colorIn(const QPalette &palette, TColor color);

// The standard scheme's value of a system colour index; black outside the
// table.
TColor classicSysColor(int index);

// The desktop draws light texts on dark faces: its button text is lighter
// than its button face.
bool darkSystemColors();

// palette with the standard scheme's system colours in their roles (active,
// inactive and disabled alike, but for the disabled group's grey text), so
// that every machine draws the same: what pixel tests set before they look
// at a colour.
QPalette withClassicSystemColors(QPalette palette);

} // namespace platform
