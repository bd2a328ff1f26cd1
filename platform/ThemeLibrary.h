#pragma once
// The theme library that windows draw themed parts through, as a set of
// entry points any of which may be missing, and the one place it is
// installed. The window layer installs the application's style
// (platform/ui/StyleThemes.h); a test may install a library of its own for a
// while; a core without windows has none, and its users draw their classic
// look. Everyone reaches the installed library through the theme service
// (platform/ThemeService.h), at the moment they draw, so that a library
// installed late still reaches every control.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QSize;

namespace platform {

class TCanvas;
struct TRect;

// An open theme of a window class; 0 is none.
using HTHEME = std::uintptr_t;

// Which size of a part is asked for: the smallest it can be drawn in, its
// own size, or the size it takes when drawn into a given rectangle.
enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

struct TThemeEntryPoints {
    // The theme of a class list ("button", "combobox", "spin"...) for a
    // window; 0 when there is none.
    std::function<HTHEME(const QObject *window, const QString &classList)> OpenThemeData;
    std::function<long(HTHEME theme)> CloseThemeData;
    std::function<long(HTHEME theme, TCanvas &canvas, int partId, int stateId, const TRect &rect, const TRect *clip)>
        DrawThemeBackground;
    // The part's size in pixels; non-zero when the theme has no size for it.
    std::function<long(HTHEME theme, int partId, int stateId, THEMESIZE kind, QSize &size)> GetThemePartSize;
    std::function<bool()> IsThemeActive;
    // The theme's file, colour scheme and size names.
    std::function<long(QString &fileName, QString &colorName, QString &sizeName)> GetCurrentThemeName;
};

// Makes library the installed one (nothing: none) and returns the one it
// replaces, so that a caller can put that back. Every window hears of the
// change as of any other theme change.
std::optional<TThemeEntryPoints> installThemeLibrary(std::optional<TThemeEntryPoints> library);
// The installed library, null when there is none. A holder keeps the
// library it opened a theme with until it has closed the theme, whatever
// is installed meanwhile.
std::shared_ptr<const TThemeEntryPoints> installedThemeLibrary();

// What tells the windows that themes changed (the window layer sends each
// a theme-change event); none in a core without windows.
void setThemeChangeBroadcast(std::function<void()> broadcast);
// Tells every window that themes changed: switched on or off, or another
// library installed.
void broadcastThemeChange();

} // namespace platform
