#pragma once
// The theme library that windows draw themed parts through, as a set of
// entry points any of which may be missing. The window layer installs the
// application's style as the platform's library (platform/ui/StyleThemes.h);
// a core without windows has none, and its users draw their classic look.
#include <QString>

#include <cstdint>
#include <functional>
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

// Opens a theme library: its entry points, or nothing when there is none.
using TThemeLibraryLoader = std::function<std::optional<TThemeEntryPoints>()>;

// The platform's own library, which the window layer installs; an empty
// loader leaves the platform without one.
void setPlatformThemeLibrary(TThemeLibraryLoader loader);
std::optional<TThemeEntryPoints> platformThemeLibrary();

} // namespace platform
