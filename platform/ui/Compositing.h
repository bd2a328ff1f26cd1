#pragma once
// Whether the window system blends a translucent window over what lies below
// it. X11 does so only while a compositing manager runs (it owns the
// screen's _NET_WM_CM_S<n> selection); a bare server shows such a window
// opaque, and a window that wants to look translucent there must draw what
// lies below itself. Every other window system composites.
#include <optional>

class QScreen;
class QWidget;

namespace platform {

bool windowSystemComposites(const QScreen *Screen = nullptr);
// From now on windowSystemComposites answers Composites, whatever the
// window system does; nullopt asks the window system again. For a test
// that shows what a window looks like with a compositor or without one.
void assumeWindowSystemComposites(std::optional<bool> Composites);

// A window drawn over what lies below it that follows the mouse during a
// drag (its picture) must not be taken for the drop's target. X11 asks the
// window under the mouse whether it takes drops, and Qt makes every window
// say so; this one says no. Elsewhere nothing needs doing.
void takeNoDrops(QWidget &Window);

} // namespace platform
