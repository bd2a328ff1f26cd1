#pragma once
// The desktop's system colours are the application's palette: each system
// colour index reads one role of one colour group of QGuiApplication's
// palette (window and window text are the palette's base and text, button
// face, text, shadow and highlight its button roles, grey text the disabled
// group's text), and a palette change is the desktop's system-colour
// change. A program without a GUI, and a thread other than the interface
// thread, see the colours of a standard desktop scheme (sysColor in
// Color.h answers either way).
#include "platform/Color.h"

class QPalette;

namespace platform {

// The standard scheme's value of a system colour index; black outside the
// table.
TColor classicSysColor(int index);

// The desktop draws light texts on dark faces: its button text is lighter
// than its button face.
bool darkSystemColors();

// palette with the standard scheme's system colours in their roles (active
// and inactive alike), so that every machine draws the same: what pixel
// tests set before they look at a colour.
QPalette withClassicSystemColors(QPalette palette);

} // namespace platform
