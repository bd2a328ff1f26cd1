#pragma once
// Shows a top-level window so that it maps before its children are shown.
// Each child shown with its window announces itself to the accessibility
// bridge, and the first announcement starts the bridge (a D-Bus
// connection, a process started when no session bus is known) before the
// window's map request is sent; shown right after the map, the children
// are painted in the same first paint.
class QWidget;

namespace platform {

void showMappedFirst(QWidget &window);

} // namespace platform
