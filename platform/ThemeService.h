#pragma once
// The one theme service every control asks: whether themes are on, and a
// theme class opened for a window that draws its parts and tells their
// sizes without a handle in the caller's hands. It answers from the
// installed theme library (ThemeLibrary.h) at the moment it is asked.
#include "platform/ThemeLibrary.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace platform {

// True while a theme library is installed and reports a theme active: the
// one answer to "are themes on?" for every window.
bool IsThemeActive();

// A theme class opened for a window, closed again when the object goes.
// Empty while themes are off or the library has no theme for the class;
// then the caller draws its classic look.
class TWindowTheme {
public:
    TWindowTheme(const QObject *window, const QString &classList) : TWindowTheme(window, classList, true) {}
    ~TWindowTheme();
    TWindowTheme(const TWindowTheme &) = delete;
    TWindowTheme &operator=(const TWindowTheme &) = delete;

    explicit operator bool() const { return m_theme != 0; }
    // False when nothing was drawn: no theme, or no element for the part
    // and state.
    bool DrawBackground(TCanvas &canvas, int partId, int stateId, const TRect &rect, const TRect *clip = nullptr) const;
    // The part's own size; nothing when the theme has none for it.
    std::optional<QSize> PartSize(int partId, int stateId) const;

protected:
    // Opened only when open is set: a user that may not draw themed (its
    // binding lacks an entry point it calls) stays empty.
    TWindowTheme(const QObject *window, const QString &classList, bool open);

private:
    std::shared_ptr<const TThemeEntryPoints> m_library;
    HTHEME m_theme = 0;
};

// The themes one paint pass of a window draws with: each class is opened at
// its first use and kept until the pass ends, however many rows ask.
class TPaintThemes {
public:
    explicit TPaintThemes(const QObject *window) : m_window(window) {}

    const TWindowTheme &Theme(const QString &classList);

private:
    const QObject *m_window;
    std::vector<std::pair<QString, std::unique_ptr<TWindowTheme>>> m_open;
};

} // namespace platform
