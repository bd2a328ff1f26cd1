// The one theme service: its answer and its themes come from whatever
// library is installed when they are asked, and a theme goes back to the
// library that opened it.
#include "platform/ThemeService.h"
#include "support/FakeThemeLibrary.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using testsupport::FakeThemeLibrary;

TEST(ThemeService, ThemesAreOnWhileTheInstalledLibrarySaysSo)
{
    // The test relies on no library being installed at its start: without one, IsThemeActive is
    // false and a theme fails to open.
    ASSERT_FALSE(installedThemeLibrary()) << "a core without windows has no theme library";
    EXPECT_FALSE(IsThemeActive());
    EXPECT_FALSE(TWindowTheme(nullptr, QStringLiteral("button")));
    FakeThemeLibrary library;
    library.install();
    EXPECT_TRUE(IsThemeActive());
    // The fake's active flag is read at each call, not copied when the library is installed.
    library.active = false;
    EXPECT_FALSE(IsThemeActive()) << "asked each time";
    {
        FakeThemeLibrary mute;
        // A library whose IsThemeActive entry is null counts as themes off.
        mute.entries.IsThemeActive = nullptr;
        mute.install();
        EXPECT_FALSE(IsThemeActive()) << "a library that cannot say";
    }
    // Leaving the block destroyed mute, and the library installed before it answers again.
    library.active = true;
    EXPECT_TRUE(IsThemeActive()) << "the library the other replaced comes back";
}

TEST(ThemeService, AThemeClosesThroughTheLibraryThatOpenedIt)
{
    FakeThemeLibrary first;
    first.install();
    auto theme = std::make_unique<TWindowTheme>(nullptr, QStringLiteral("button"));
    ASSERT_TRUE(*theme);
    FakeThemeLibrary second;
    // Installing second while the theme is open must not move its close: the reset below goes to
    // first.
    second.install();
    theme.reset();
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 0);
}

TEST(ThemeService, APaintPassOpensEachClassOnceAndClosesItWhenItEnds)
{
    FakeThemeLibrary library;
    library.install();
    {
        TPaintThemes pass(nullptr);
        // Twenty rows of requests for both classes: pass keeps one theme per class name, so the
        // library opens each name once, in order of first request, and closes both when pass is
        // destroyed.
        for (int row = 0; row < 20; ++row) {
            EXPECT_TRUE(pass.Theme(QStringLiteral("button")));
            EXPECT_TRUE(pass.Theme(QStringLiteral("Explorer::TreeView")));
        }
        EXPECT_EQ(library.classes, (std::vector<QString>{"button", "Explorer::TreeView"}));
        EXPECT_EQ(library.closed, 0);
    }
    EXPECT_EQ(library.closed, 2);
}
