#pragma once
// A theme library that records what the controls ask of it, installed in
// place of the program's from install() until the object goes.
#include "platform/ThemeLibrary.h"
#include "platform/draw/Geometry.h"

#include <QString>

#include <optional>
#include <vector>

namespace testsupport {

using platform::HTHEME;
using platform::TThemeEntryPoints;

struct ThemeCall {
    QString classList;
    int part = 0;
    int state = 0;
    platform::TRect rect;
    friend bool operator==(const ThemeCall &, const ThemeCall &) = default;
};

class FakeThemeLibrary {
public:
    // The entry points; tests may clear some before install().
    TThemeEntryPoints entries;
    bool active = true;
    QString colorName = QStringLiteral("NormalColor");
    int opened = 0;
    int closed = 0;
    // The class lists opened, in order.
    std::vector<QString> classes;
    std::vector<ThemeCall> drawn;

    FakeThemeLibrary()
    {
        entries.OpenThemeData = [this](const QObject *, const QString &classList) {
            classes.push_back(classList);
            ++opened;
            return HTHEME(classes.size());
        };
        entries.CloseThemeData = [this](HTHEME) {
            ++closed;
            return 0L;
        };
        entries.DrawThemeBackground = [this](HTHEME theme, platform::TCanvas &, int part, int state,
                                             const platform::TRect &rect, const platform::TRect *) {
            drawn.push_back({classes[theme - 1], part, state, rect});
            return 0L;
        };
        entries.IsThemeActive = [this] { return active; };
        entries.GetCurrentThemeName = [this](QString &file, QString &color, QString &size) {
            file = QStringLiteral("Luna.msstyles");
            color = colorName;
            size = QStringLiteral("NormalSize");
            return 0L;
        };
    }

    // Every control draws through this library until the object goes.
    void install()
    {
        std::optional<TThemeEntryPoints> replaced = platform::installThemeLibrary(entries);
        if (!m_installed)
            m_replaced = std::move(replaced);
        m_installed = true;
    }
    ~FakeThemeLibrary()
    {
        if (m_installed)
            platform::installThemeLibrary(std::move(m_replaced));
    }
    FakeThemeLibrary(const FakeThemeLibrary &) = delete;
    FakeThemeLibrary &operator=(const FakeThemeLibrary &) = delete;

private:
    bool m_installed = false;
    std::optional<TThemeEntryPoints> m_replaced;
};

} // namespace testsupport
