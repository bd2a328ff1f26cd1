/*
 * Answers theme questions through the library installed at that moment. TWindowTheme keeps the
 * library it opened with, so its handle closes through the same entry points. TPaintThemes keeps
 * one TWindowTheme per class list for a paint pass.
 */
#include "platform/ThemeService.h"

namespace platform {

bool IsThemeActive()
{
    const std::shared_ptr<const TThemeEntryPoints> library = installedThemeLibrary();
    return library && library->IsThemeActive && library->IsThemeActive();
}

TWindowTheme::TWindowTheme(const QObject *window, const QString &classList, bool open)
    : m_library(open ? installedThemeLibrary() : nullptr)
{
    // A theme is opened only when CloseThemeData also exists, so the destructor may call it
    // whenever m_theme is non-zero.
    if (m_library && m_library->OpenThemeData && m_library->CloseThemeData)
        m_theme = m_library->OpenThemeData(window, classList);
}

TWindowTheme::~TWindowTheme()
{
    if (m_theme != 0)
        m_library->CloseThemeData(m_theme);
}

bool TWindowTheme::DrawBackground(TCanvas &canvas, int partId, int stateId, const TRect &rect, const TRect *clip) const
{
    return m_theme != 0 && m_library->DrawThemeBackground
           && m_library->DrawThemeBackground(m_theme, canvas, partId, stateId, rect, clip) == 0;
}

std::optional<QSize> TWindowTheme::PartSize(int partId, int stateId) const
{
    QSize size;
    if (m_theme == 0 || !m_library->GetThemePartSize
        || m_library->GetThemePartSize(m_theme, partId, stateId, TS_TRUE, size) != 0)
        return std::nullopt;
    return size;
}

const TWindowTheme &TPaintThemes::Theme(const QString &classList)
{
    for (const auto &[name, theme] : m_open)
        if (name == classList)
            return *theme;
    // Lookup is linear and case-sensitive. unique_ptr keeps returned references valid as the
    // vector grows.
    return *m_open.emplace_back(classList, std::make_unique<TWindowTheme>(m_window, classList)).second;
}

} // namespace platform
