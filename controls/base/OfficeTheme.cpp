/*
 * Gives fixed answers to the controls' platform questions and picks an Office colour scheme by
 * reading keys through platform::TRegistry on a settings store. CurrentOfficeTheme tries Office
 * 2010's Theme value, then Office 2007's. Only when both return -1 does it fall back to the visual
 * style's scheme from CurrentXPThemeStyle.
 */
#include "controls/base/OfficeTheme.h"

#include "controls/base/ThemeBinding.h"

#include <array>

namespace controls {
namespace {

const QString kOffice2010General = kOffice2010Common + QStringLiteral("\\General");
const QString kOffice2007General = kOffice2007Common + QStringLiteral("\\General");

// An Office "Theme" value of 1, 2 or 3, or -1 to look further; any other
// value means the blue scheme of Office 2003.
std::optional<TOfficeTheme> officeChoice(int value, const std::array<TOfficeTheme, 3> &themes)
{
    if (value == -1)
        return std::nullopt;
    // For example, 2 picks themes[1], the silver scheme, while 0 or 7 give ot2003Blue and stop the
    // search there.
    return value >= 1 && value <= 3 ? themes[std::size_t(value - 1)] : ot2003Blue;
}

} // namespace

bool IsComCtl6OrLater() { return true; }
bool IsWindowsXPOrLater() { return true; }
bool IsWindowsVistaOrLater() { return true; }
bool IsWinXPOrLater() { return IsWindowsXPOrLater(); }
bool IsThemedComCtl6() { return IsWinXPOrLater() && platform::IsThemeActive() && IsComCtl6OrLater(); }

QString DefaultUIFontName() { return IsWindowsVistaOrLater() ? QStringLiteral("Segoe UI") : QStringLiteral("Tahoma"); }

int InstalledOfficeVersion(platform::TSettingsStore &store)
{
    // Office 2010 is checked first, so with both versions installed the result is 2.
    const platform::TRegistry reg(store);
    if (reg.KeyExists(kOffice2010General))
        return 2;
    return reg.KeyExists(kOffice2007General) ? 1 : 0;
}

int ReadOfficeThemeValue(platform::TSettingsStore &store, const QString &key)
{
    platform::TRegistry reg(store);
    // A key that cannot be opened reads as -1, so officeChoice moves on to the next Office
    // version.
    if (!reg.OpenKeyReadOnly(key))
        return -1;
    return reg.ReadInteger(QStringLiteral("Theme")).value_or(-1);
}

int CurrentXPThemeStyle()
{
    if (!IsWindowsXPOrLater() || !IsComCtl6OrLater())
        return 0;
    const std::shared_ptr<const TThemeEntryPoints> library = platform::installedThemeLibrary();
    if (!platform::IsThemeActive() || !library->GetCurrentThemeName)
        return 0;
    QString file, color, size;
    library->GetCurrentThemeName(file, color, size);
    const auto within = [&](const char *scheme) {
        return !color.isEmpty() && QString::fromLatin1(scheme).contains(color);
    };
    if (within("NormalColor"))
        return 1;
    if (within("HomeStead"))
        return 2;
    return within("Metallic") ? 3 : 0;
}

TOfficeTheme CurrentOfficeTheme(platform::TSettingsStore &store)
{
    if (const auto theme =
            officeChoice(ReadOfficeThemeValue(store, kOffice2010Common), {ot2010Blue, ot2010Silver, ot2010Black}))
        return *theme;
    if (const auto theme =
            officeChoice(ReadOfficeThemeValue(store, kOffice2007Common), {ot2007Blue, ot2007Silver, ot2007Black}))
        return *theme;
    // Indexed by CurrentXPThemeStyle, which returns only 0 to 3: 0 gives ot2003Classic, 3 gives
    // ot2003Silver.
    constexpr std::array<TOfficeTheme, 4> byStyle = {ot2003Classic, ot2003Blue, ot2003Olive, ot2003Silver};
    return byStyle[std::size_t(CurrentXPThemeStyle())];
}

} // namespace controls
