#pragma once
// The theme library the controls draw themed parts through, bound once per
// user: ExXPVS serves the grid, its editors, the date pickers, the cell
// drawing helpers and the mini-HTML renderer; ATXPVS the drop-down
// controls. A binding asks the library only for the entry points its users
// call; when the library or one of them is missing the binding is not
// loaded, and its users draw their classic look.
//
// The library here is the application's style (platform/ui/StyleThemes.h);
// a test may install a recording fake, and a program or a test that
// switches themes off gets the classic looks.
#include "platform/ThemeLibrary.h"
#include "platform/ThemeParts.h"

#include <QSize>
#include <QString>

namespace controls {

using platform::HTHEME;
using platform::TThemeEntryPoints;
using platform::TThemeLibraryLoader;

// The loader every binding uses from now on; an empty one restores the
// platform's (the application's style once the window layer installed it).
void setThemeLibraryLoader(TThemeLibraryLoader loader);
std::optional<TThemeEntryPoints> loadThemeLibrary();

class TThemeBinding {
public:
    enum Use : unsigned {
        UsesOpenClose = 0x1,
        UsesDrawBackground = 0x2,
        UsesIsThemeActive = 0x4,
        UsesThemeName = 0x8,
    };

    TThemeBinding(QString unitName, unsigned uses);
    ~TThemeBinding();
    TThemeBinding(const TThemeBinding &) = delete;
    TThemeBinding &operator=(const TThemeBinding &) = delete;

    // Loads the library once; a second call while loaded does nothing.
    void BindThemeApi();
    // Frees the library when it was loaded.
    void UnbindThemeApi();
    bool Loaded() const { return m_loaded; }
    const QString &UnitName() const { return m_unitName; }

    // The entry points; call them only while Loaded().
    const TThemeEntryPoints &Api() const { return m_api; }
    // Loaded, and the library reports themes active.
    bool ThemesActive() const;

private:
    QString m_unitName;
    unsigned m_uses;
    bool m_loaded = false;
    TThemeEntryPoints m_api;
};

// Both bound on first use and unbound when the program ends.
TThemeBinding &ExXPVS();
TThemeBinding &ATXPVS();

// The states a push button, a combo-box or a spin button is drawn in.
using platform::BP_PUSHBUTTON;
enum TPushButtonState { stNormal = 1, stHot = 2, stPressed = 3, stDisabled = 4 };

// An open theme, closed again when it goes out of scope; empty when the
// binding is not loaded or the library has no theme for the class.
class TOpenTheme {
public:
    TOpenTheme(const TThemeBinding &binding, const QObject *window, const QString &classList);
    ~TOpenTheme();
    TOpenTheme(const TOpenTheme &) = delete;
    TOpenTheme &operator=(const TOpenTheme &) = delete;

    explicit operator bool() const { return m_theme != 0; }
    void DrawBackground(platform::TCanvas &canvas, int partId, int stateId, const platform::TRect &rect) const;
    // The part's own size; nothing when the library has none for it.
    std::optional<QSize> PartSize(int partId, int stateId) const;

private:
    const TThemeBinding &m_binding;
    HTHEME m_theme = 0;
};

} // namespace controls
