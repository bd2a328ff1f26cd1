#pragma once
// The theme library the controls draw themed parts through, bound once per
// user: ExXPVS serves the grid, its editors, the date pickers, the cell
// drawing helpers and the mini-HTML renderer; ATXPVS the drop-down
// controls. A binding takes from the installed library
// (platform/ThemeLibrary.h) only the entry points its users call, at the
// moment they call them: while the library or one of them is missing the
// binding is not loaded, and its users draw their classic look. So a
// binding touched before the program installs the application's style
// draws themed as soon as the style is installed, and a library a test
// installs reaches every user.
#include "platform/ThemeLibrary.h"
#include "platform/ThemeParts.h"
#include "platform/ThemeService.h"

#include <QSize>
#include <QString>

namespace controls {

using platform::HTHEME;
using platform::TThemeEntryPoints;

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

    // Binds the installed library from now on; a second call while bound
    // does nothing.
    void BindThemeApi();
    // Lets the library go when it was bound.
    void UnbindThemeApi();
    // Bound, and the installed library has every entry point the users
    // call.
    bool Loaded() const;
    // The library's answer whether themes are on, asked only while loaded:
    // false otherwise.
    bool IsThemeActive() const;
    const QString &UnitName() const { return m_unitName; }

private:
    QString m_unitName;
    unsigned m_uses;
    bool m_bound = false;
};

// Both bound on first use and unbound when the program ends.
TThemeBinding &ExXPVS();
TThemeBinding &ATXPVS();

// The states a push button, a combo-box or a spin button is drawn in.
using platform::BP_PUSHBUTTON;
enum TPushButtonState { stNormal = 1, stHot = 2, stPressed = 3, stDisabled = 4 };

// A theme of the theme service opened through a binding: empty when the
// binding is not loaded, else as the service's.
class TOpenTheme : public platform::TWindowTheme {
public:
    TOpenTheme(const TThemeBinding &binding, const QObject *window, const QString &classList)
        : TWindowTheme(window, classList, binding.Loaded())
    {
    }
};

} // namespace controls
