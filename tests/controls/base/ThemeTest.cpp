/*
 * Checks theme drawing against FakeThemeLibrary installed through platform hooks. TThemeBinding
 * binds and unbinds idempotently, and the global ExXPVS and ATXPVS bindings follow whatever
 * library is installed and the entry points each needs. TOpenTheme closes what it opens. Further
 * tests map colour-scheme names to styles, pick the Office theme from the store's keys, and detect
 * the installed version.
 */
#include "controls/base/OfficeTheme.h"
#include "controls/base/ThemeBinding.h"
#include "platform/Registry.h"
#include "support/FakeThemeLibrary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace controls;
using testsupport::FakeThemeLibrary;

// Binding twice and unbinding twice leave one consistent state, and a binding can be bound again
// after an unbind.
TEST(ThemeBinding, BindsOnceAndUnbindsOnlyWhatItBound)
{
    FakeThemeLibrary library;
    library.install();
    {
        TThemeBinding binding("ExXPVS", TThemeBinding::UsesOpenClose);
        EXPECT_FALSE(binding.Loaded()) << "not bound before its start-up code ran";
        binding.BindThemeApi();
        binding.BindThemeApi();
        EXPECT_TRUE(binding.Loaded());
        binding.UnbindThemeApi();
        EXPECT_FALSE(binding.Loaded());
        binding.UnbindThemeApi();
        EXPECT_FALSE(binding.Loaded());
        binding.BindThemeApi();
        EXPECT_TRUE(binding.Loaded());
    }
    // installThemeLibrary returns what it replaced, so the previous library can be put back at the
    // end.
    const std::optional<TThemeEntryPoints> replaced = platform::installThemeLibrary(std::nullopt);
    TThemeBinding missing("ATXPVS", TThemeBinding::UsesOpenClose);
    missing.BindThemeApi();
    EXPECT_FALSE(missing.Loaded()) << "no library";
    missing.UnbindThemeApi();
    EXPECT_FALSE(missing.Loaded());
    platform::installThemeLibrary(replaced);
}

// The program's start binds the grid and the drop-downs before anything
// installs a library; they draw through whatever is installed later, and
// stop when it goes.
TEST(ThemeBinding, ABindingTouchedFirstDrawsThroughTheLibraryInstalledLater)
{
    // Before any library is installed, the global grid binding is unloaded and no theme opens.
    ASSERT_FALSE(ExXPVS().Loaded()) << "a core without windows has no theme library";
    EXPECT_FALSE(TOpenTheme(ExXPVS(), nullptr, "button"));
    {
        FakeThemeLibrary library;
        library.install();
        EXPECT_TRUE(ExXPVS().Loaded());
        EXPECT_TRUE(ATXPVS().Loaded());
        EXPECT_TRUE(platform::IsThemeActive());
        EXPECT_TRUE(TOpenTheme(ExXPVS(), nullptr, "button"));
        library.active = false;
        // IsThemeActive asks the library on each call, so changing library.active takes effect at
        // once. Once the fake library's scope ends the binding reads as unloaded.
        EXPECT_FALSE(platform::IsThemeActive()) << "the library's answer, asked each time";
    }
    EXPECT_FALSE(ExXPVS().Loaded());
    EXPECT_FALSE(platform::IsThemeActive());
}

// Each case installs a fresh fake library with one entry point cleared. The grid binding needs all
// five. The drop-downs do without GetCurrentThemeName but need the other four.
TEST(ThemeBinding, AMissingEntryPointThatIsUsedLeavesTheBindingUnloaded)
{
    using Member = std::function<void(TThemeEntryPoints &)>;
    const struct {
        const char *missing;
        Member clear;
        bool gridLoads;
        bool dropDownsLoad;
    } cases[] = {
        {"nothing", [](TThemeEntryPoints &) {}, true, true},
        {"OpenThemeData", [](TThemeEntryPoints &e) { e.OpenThemeData = nullptr; }, false, false},
        {"CloseThemeData", [](TThemeEntryPoints &e) { e.CloseThemeData = nullptr; }, false, false},
        {"DrawThemeBackground", [](TThemeEntryPoints &e) { e.DrawThemeBackground = nullptr; }, false, false},
        {"IsThemeActive", [](TThemeEntryPoints &e) { e.IsThemeActive = nullptr; }, false, false},
        {"GetCurrentThemeName", [](TThemeEntryPoints &e) { e.GetCurrentThemeName = nullptr; }, false, true},
    };
    for (const auto &c : cases) {
        FakeThemeLibrary library;
        c.clear(library.entries);
        library.install();
        EXPECT_EQ(ExXPVS().Loaded(), c.gridLoads) << c.missing;
        EXPECT_EQ(ATXPVS().Loaded(), c.dropDownsLoad) << c.missing;
    }
    EXPECT_FALSE(ExXPVS().Loaded()) << "a core without windows has no theme library";
    EXPECT_FALSE(ATXPVS().Loaded());
}

// A binding asks the library whether themes are on only while it is
// loaded: its users draw classic while it is not, whatever the library says.
TEST(ThemeBinding, ThemesAreOnForABindingOnlyWhileItIsLoaded)
{
    // With GetCurrentThemeName missing the platform still says themes are on. The unloaded grid
    // binding says off, while the loaded drop-down binding follows the library.
    FakeThemeLibrary library;
    library.entries.GetCurrentThemeName = nullptr;
    library.install();
    ASSERT_TRUE(platform::IsThemeActive());
    EXPECT_FALSE(ExXPVS().IsThemeActive());
    EXPECT_TRUE(ATXPVS().IsThemeActive());
    library.active = false;
    EXPECT_FALSE(ATXPVS().IsThemeActive());
}

// An open theme is closed when the TOpenTheme goes out of scope, giving one open and one close.
// The attempt before any library exists opens nothing.
TEST(ThemeBinding, AnOpenThemeIsClosedAgainAndNoneOpensWithoutALibrary)
{
    {
        const TOpenTheme none(ExXPVS(), nullptr, "button");
        EXPECT_FALSE(none);
    }
    FakeThemeLibrary library;
    library.install();
    {
        const TOpenTheme theme(ExXPVS(), nullptr, "button");
        EXPECT_TRUE(theme);
    }
    EXPECT_EQ(library.opened, 1);
    EXPECT_EQ(library.closed, 1);
}

// Without a theme library the style reads 0, while the version checks all report a current system.
TEST(PlatformChecks, AnswerAsACurrentSystemWithoutVisualStyles)
{
    EXPECT_TRUE(IsWindowsXPOrLater());
    EXPECT_TRUE(IsWindowsVistaOrLater());
    EXPECT_TRUE(IsComCtl6OrLater());
    EXPECT_EQ(DefaultUIFontName(), "Segoe UI");
    EXPECT_EQ(CurrentXPThemeStyle(), 0);
}

// NormalColor, Normal and Color give 1, HomeStead and Home give 2, Metallic gives 3, and any other
// name gives 0. Matching is case-sensitive, and an inactive library gives 0 whatever the name.
TEST(PlatformChecks, TheVisualStyleColourSchemeByName)
{
    const struct {
        const char *name;
        bool active;
        int style;
    } cases[] = {
        {"NormalColor", true, 1},  {"Normal", true, 1},      {"Color", true, 1},  {"HomeStead", true, 2},
        {"Home", true, 2},         {"Metallic", true, 3},    {"Royale", true, 0}, {"", true, 0},
        {"NormalColor", false, 0}, {"normalcolor", true, 0},
    };
    for (const auto &c : cases) {
        FakeThemeLibrary library;
        library.colorName = c.name;
        library.active = c.active;
        library.install();
        EXPECT_EQ(CurrentXPThemeStyle(), c.style) << c.name << " active " << c.active;
    }
}

namespace {

// dir is declared before store, so the temporary directory exists when store is built from its
// path. set writes the Theme string under a key opened from the root and created if missing.
struct OfficeStore {
    QTemporaryDir dir;
    platform::TSettingsStore store{dir.path()};

    void set(const QString &key, const char *theme)
    {
        platform::TRegistry reg(store);
        ASSERT_TRUE(reg.OpenKey("\\" + key, true));
        ASSERT_TRUE(reg.WriteString("Theme", theme));
    }
};

} // namespace

// A 2010 value of 1, 2 or 3 picks the 2010 themes. Other numbers such as 0 or 5 give ot2003Blue
// without consulting 2007. A 2010 value of -1 or non-numeric text falls through to the 2007 value,
// where 7 also gives ot2003Blue. With neither value set, the colour scheme picks a 2003 theme, and
// Royale or no library gives ot2003Classic.
TEST(OfficeTheme, Office2010ThenOffice2007ThenTheVisualStyle)
{
    const struct {
        const char *office2010; // nullptr: no value
        const char *office2007;
        const char *colorScheme; // nullptr: no theme library
        TOfficeTheme theme;
    } cases[] = {
        {nullptr, nullptr, nullptr, ot2003Classic},
        {"1", "3", nullptr, ot2010Blue},
        {"2", "3", nullptr, ot2010Silver},
        {"3", "1", nullptr, ot2010Black},
        {"5", "1", nullptr, ot2003Blue},
        {"0", nullptr, nullptr, ot2003Blue},
        {nullptr, "1", nullptr, ot2007Blue},
        {nullptr, "2", nullptr, ot2007Silver},
        {nullptr, "3", nullptr, ot2007Black},
        {nullptr, "7", nullptr, ot2003Blue},
        {"-1", "2", nullptr, ot2007Silver},
        {"blue", "2", nullptr, ot2007Silver},
        {nullptr, nullptr, "NormalColor", ot2003Blue},
        {nullptr, nullptr, "HomeStead", ot2003Olive},
        {nullptr, nullptr, "Metallic", ot2003Silver},
        {nullptr, nullptr, "Royale", ot2003Classic},
    };
    for (const auto &c : cases) {
        OfficeStore office;
        if (c.office2010)
            office.set(kOffice2010Common, c.office2010);
        if (c.office2007)
            office.set(kOffice2007Common, c.office2007);
        FakeThemeLibrary library;
        if (c.colorScheme) {
            library.colorName = c.colorScheme;
            library.install();
        }
        EXPECT_EQ(CurrentOfficeTheme(office.store), c.theme)
            << (c.office2010 ? c.office2010 : "-") << " " << (c.office2007 ? c.office2007 : "-") << " "
            << (c.colorScheme ? c.colorScheme : "-");
    }
}

// The version comes from which General subkey exists: none or the 11.0 one gives 0, the 2007 one
// gives 1, the 2010 one gives 2. ReadOfficeThemeValue returns the stored number, or -1 when the
// key has no Theme value.
TEST(OfficeTheme, TheInstalledVersionByItsGeneralKey)
{
    OfficeStore office;
    EXPECT_EQ(InstalledOfficeVersion(office.store), 0);
    office.set(kOffice2010Common, "1");
    EXPECT_EQ(InstalledOfficeVersion(office.store), 0) << "a theme value alone is no installation";
    platform::TRegistry reg(office.store);
    ASSERT_TRUE(reg.OpenKey("Software\\Microsoft\\Office\\11.0\\Common\\General", true));
    EXPECT_EQ(InstalledOfficeVersion(office.store), 0) << "Office 2003 counts as none";
    ASSERT_TRUE(reg.OpenKey("\\" + kOffice2007Common + "\\General", true));
    EXPECT_EQ(InstalledOfficeVersion(office.store), 1);
    ASSERT_TRUE(reg.OpenKey("\\" + kOffice2010Common + "\\General", true));
    EXPECT_EQ(InstalledOfficeVersion(office.store), 2);
    EXPECT_EQ(ReadOfficeThemeValue(office.store, kOffice2010Common), 1);
    EXPECT_EQ(ReadOfficeThemeValue(office.store, kOffice2007Common), -1);
}
