// A system colour drawn for a widget is the widget's own palette, in the
// group the widget shows: active, inactive or disabled; off any widget it
// is the application's palette, active.
#include "platform/ui/WidgetColors.h"

#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Converts one role of one group of a palette to a TColor, the form ColorToRGB returns, so the two
// compare directly.
TColor roleColour(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return fromQColor(palette.color(group, role));
}

} // namespace

TEST(WidgetColors, AWidgetsSystemColoursAreItsPaletteInTheGroupItShows)
{
    const QPalette palette = testsupport::everyRoleApart();
    QWidget window;
    window.setPalette(palette);
    // Owned by window through its Qt parent, so it is deleted along with it.
    auto *child = new QWidget(&window);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    // The active case only holds if window really took activation; a platform that refuses it
    // stops the test here.
    ASSERT_TRUE(window.isActiveWindow());

    const struct {
        const char *name;
        // Applied in array order and never undone, so "enabled again" relies on "disabled" having
        // run just before it.
        std::function<void()> turn;
        QPalette::ColorGroup group;
    } states[] = {
        {"active", [] {}, QPalette::Active},
        {"disabled", [&] { child->setEnabled(false); }, QPalette::Disabled},
        {"enabled again", [&] { child->setEnabled(true); }, QPalette::Active},
    };
    for (const auto &s : states) {
        s.turn();
        EXPECT_EQ(drawnColorGroup(*child), s.group) << s.name;
        // Lives only for this iteration; while it does, system colours are read from child's
        // palette in the group it shows.
        const TWidgetColors colors(*child);
        EXPECT_EQ(ColorToRGB(clBtnFace), roleColour(palette, s.group, QPalette::Button)) << s.name;
        EXPECT_EQ(ColorToRGB(clWindowText), roleColour(palette, s.group, QPalette::Text)) << s.name;
        // Colours the desktop names for a group keep it.
        EXPECT_EQ(ColorToRGB(clGrayText), roleColour(palette, QPalette::Disabled, QPalette::Text)) << s.name;
        EXPECT_EQ(ColorToRGB(clInactiveCaption), roleColour(palette, QPalette::Inactive, QPalette::Highlight))
            << s.name;
    }
    // colorFor answers for a widget directly, with no TWidgetColors in scope.
    EXPECT_EQ(colorFor(*child, clHighlight), roleColour(palette, QPalette::Active, QPalette::Highlight));
    // Every TWidgetColors of the loop has ended, so the application's palette answers again.
    EXPECT_EQ(ColorToRGB(clBtnFace), fromQColor(QApplication::palette().color(QPalette::Active, QPalette::Button)))
        << "off any widget, the application's palette";

    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    // Showing and activating another window takes activation from window, so child now shows the
    // Inactive group.
    ASSERT_FALSE(window.isActiveWindow());
    EXPECT_EQ(colorFor(*child, clBtnFace), roleColour(palette, QPalette::Inactive, QPalette::Button)) << "inactive";
}

TEST(WidgetColors, ScopesNestAndTheInnermostAnswers)
{
    const QPalette palette = testsupport::everyRoleApart();
    QWidget outer, inner;
    outer.setPalette(palette);
    QPalette innerPalette = palette;
    innerPalette.setColor(QPalette::Button, Qt::red);
    inner.setPalette(innerPalette);
    // Taken before any scope, to check that ending the last one brings it back.
    const TColor application = ColorToRGB(clBtnFace);
    {
        const TWidgetColors outerColors(outer);
        const TColor outerFace = ColorToRGB(clBtnFace);
        EXPECT_EQ(outerFace, roleColour(palette, QPalette::Inactive, QPalette::Button))
            << "a hidden window is inactive";
        {
            const TWidgetColors innerColors(inner);
            // The innermost scope answers while it lives; its Button is Qt::red, read back as
            // RGB(255, 0, 0).
            EXPECT_EQ(ColorToRGB(clBtnFace), RGB(255, 0, 0));
        }
        // Ending the inner scope restores the outer one, not the application's palette.
        EXPECT_EQ(ColorToRGB(clBtnFace), outerFace);
    }
    EXPECT_EQ(ColorToRGB(clBtnFace), application);
}

// A widget given a system colour in a role keeps reading on the desktop's
// colours as they change: the role follows the palette; a fixed colour
// stays as it is.
TEST(WidgetColors, ARoleGivenASystemColourFollowsAPaletteChange)
{
    QWidget window;
    auto *system = new QWidget(&window);
    auto *fixed = new QWidget(&window);
    setRoleColor(*system, {QPalette::Base}, clWindow);
    // 0x00FFFF is read back as yellow, so TColor keeps red in its low byte, green next and blue
    // above: red and green FF, blue 0.
    setRoleColor(*fixed, {QPalette::Base}, TColor(0x00FFFF));
    window.show();
    const QPalette dark = testsupport::darkPalette();
    {
        // While look is in force the application palette is dark, and the role given a system
        // colour must follow it.
        const testsupport::PaletteLook look(dark);
        EXPECT_EQ(system->palette().color(QPalette::Base), dark.color(QPalette::Base));
        EXPECT_EQ(fixed->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Text was never given a colour, so it follows the palette like any other role.
        EXPECT_EQ(system->palette().color(QPalette::Text), dark.color(QPalette::Text));
    }
    // Once look ends, the role follows the restored application palette.
    EXPECT_EQ(system->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // Giving the role a fixed colour afterwards stops it following the palette.
    setRoleColor(*system, {QPalette::Base}, TColor(0x00FFFF));
    EXPECT_EQ(system->palette().color(QPalette::Base), QColor(Qt::yellow));
}
