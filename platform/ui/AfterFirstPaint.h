#pragma once
// Work that waits for a window's first frame: run once the window has
// painted for the first time and its frame has gone to the screen, so that
// what is made for later (dialogs not yet shown) never delays what the user
// sees first.
#include <functional>

class QWidget;

namespace platform {

// Runs `work` on the event loop after `window`'s first paint; not at all
// when the window goes first.
void afterFirstPaint(QWidget &window, std::function<void()> work);

} // namespace platform
