#pragma once
// While one of these is alive, labels show their captions and size
// themselves to them when it ends instead of at once. Measuring the first
// text loads the font database and the fonts, and the first text shown
// starts the accessibility bridge; a window made in such a scope can map
// first and show and size its labels before its first paint, which looks
// the same. Nothing made in the scope may read a label's size or shown
// text (its Caption() is kept at once) before it ends.
// Other work a window can do after it maps (drawing its pictures) waits for
// the scope's end the same way.
#include <functional>

class QWidget;

namespace platform {

class TLabel;

class TDeferredLabelSizing {
public:
    TDeferredLabelSizing();
    ~TDeferredLabelSizing();
    TDeferredLabelSizing(const TDeferredLabelSizing &) = delete;
    TDeferredLabelSizing &operator=(const TDeferredLabelSizing &) = delete;
};

// Whether the label's sizing waits for the end of a scope (then it is
// noted): only while one is alive and the label's window is not shown.
bool deferLabelSizing(TLabel &label);

// Runs `work` when the scope ends, if `owner` still exists then, or at once
// when no scope is alive or owner's window is already shown.
void deferUntilMapped(QWidget &owner, std::function<void()> work);

} // namespace platform
