// The system colours are the application's palette: each reads its role,
// a dark palette gives light texts on dark faces, and the classic scheme's
// palette gives the classic colours back.
#include "platform/SystemColors.h"

#include "platform/ui/QtColor.h"
#include "support/PaletteLook.h"

#include <QPalette>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace platform;
using testsupport::everyRoleApart;
using testsupport::PaletteLook;

namespace {

// The low byte of the colour's bits is the system colour's index; it labels failures and is the
// argument classicSysColor and sysColor take.
int indexOf(TColor systemColour) { return static_cast<int>(colorBits(systemColour) & 0xFFu); }

} // namespace

TEST(SystemColors, EachReadsItsRoleOfTheApplicationsPalette)
{
    const QPalette palette = everyRoleApart();
    // Lives to the end of the test; the expectations compare ColorToRGB against palette itself, so
    // the colours must be read while look has it in force.
    const PaletteLook look(palette);
    // Each case names the group and role of the palette that a system colour must equal; grey text
    // reads the Disabled group, the inactive caption pair the Inactive one, every other case
    // Active.
    const struct {
        TColor colour;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } cases[] = {
        {clWindow, QPalette::Active, QPalette::Base},
        {clWindowText, QPalette::Active, QPalette::Text},
        {clBtnFace, QPalette::Active, QPalette::Button},
        {clBtnText, QPalette::Active, QPalette::ButtonText},
        {clBtnShadow, QPalette::Active, QPalette::Dark},
        {clBtnHighlight, QPalette::Active, QPalette::Light},
        {cl3DLight, QPalette::Active, QPalette::Midlight},
        {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
        {clInfoText, QPalette::Active, QPalette::ToolTipText},
        {clHotLight, QPalette::Active, QPalette::Link},
        {clMenu, QPalette::Active, QPalette::Window},
        {clMenuText, QPalette::Active, QPalette::WindowText},
        {clActiveCaption, QPalette::Active, QPalette::Highlight},
        {clCaptionText, QPalette::Active, QPalette::HighlightedText},
        {clInactiveCaption, QPalette::Inactive, QPalette::Highlight},
        {clInactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorToRGB(c.colour), fromQColor(palette.color(c.group, c.role))) << indexOf(c.colour);
}

TEST(SystemColors, EveryTextStandsOutFromItsFaceLightOnDarkInADarkPalette)
{
    const struct {
        TColor face, text;
    } pairs[] = {
        {clWindow, clWindowText}, {clBtnFace, clBtnText},           {clHighlight, clHighlightText},
        {clInfoBk, clInfoText},   {clActiveCaption, clCaptionText}, {clInactiveCaption, clInactiveCaptionText},
        {clMenu, clMenuText},     {clMenuBar, clMenuText},          {clBtnFace, clGrayText},
    };
    // Qt lightness runs from 0 to 255, so the threshold of 60 below asks for roughly a quarter of
    // that range between text and face.
    const auto lightness = [](TColor colour) { return toQColor(colour).lightness(); };
    for (const bool dark : {false, true}) {
        // The classic scheme is laid over a default palette so both runs go through the same
        // pairs; only the dark run also requires the text to be the lighter of the two.
        const PaletteLook look(dark ? testsupport::darkPalette() : withClassicSystemColors(QPalette()));
        for (const auto &p : pairs) {
            SCOPED_TRACE(testing::Message()
                         << (dark ? "dark " : "classic ") << indexOf(p.face) << " " << indexOf(p.text));
            // The gap is checked without regard to order: a text at 200 on a face at 120 passes
            // with 80, on a face at 150 it fails with 50.
            EXPECT_GT(std::abs(lightness(p.text) - lightness(p.face)), 60);
            if (dark) {
                EXPECT_GT(lightness(p.text), lightness(p.face));
            }
        }
    }
}

TEST(SystemColors, TheClassicPaletteGivesTheClassicColoursBack)
{
    // Classic colours laid over a dark palette must win in every role a system colour owns.
    const PaletteLook look(withClassicSystemColors(testsupport::darkPalette()));
    for (const TColor colour : {clScrollBar, clMenu, clWindow, clMenuText, clWindowText, clHighlight, clHighlightText,
                                clBtnFace, clBtnShadow, clGrayText, clBtnText, clBtnHighlight, cl3DDkShadow, cl3DLight,
                                clInfoText, clInfoBk, clHotLight, clMenuHighlight, clMenuBar})
        EXPECT_EQ(ColorToRGB(colour), classicSysColor(indexOf(colour))) << indexOf(colour);
    // Inactive windows look as active ones; roles no system colour owns are
    // the palette's own.
    const QPalette classic = QApplication::palette();
    EXPECT_EQ(classic.color(QPalette::Inactive, QPalette::Button), classic.color(QPalette::Active, QPalette::Button));
    // AlternateBase is compared with a fresh dark palette, so withClassicSystemColors must pass
    // that role through untouched.
    EXPECT_EQ(classic.color(QPalette::AlternateBase), testsupport::darkPalette().color(QPalette::AlternateBase));
}

TEST(SystemColors, OtherThreadsTheUnusedIndexAndIndexesOutsideAnswerWithoutThePalette)
{
    const PaletteLook look(testsupport::darkPalette());
    // The dark face must differ from the classic colour, or the thread check below could not tell
    // which one answered.
    ASSERT_NE(ColorToRGB(clBtnFace), classicSysColor(indexOf(clBtnFace)));
    TColor seenElsewhere = clNone;
    // Joined before the check, so seenElsewhere is written before it is read.
    std::thread([&] { seenElsewhere = ColorToRGB(clBtnFace); }).join();
    EXPECT_EQ(seenElsewhere, classicSysColor(indexOf(clBtnFace))) << "the palette is the interface thread's";
    // The unused index 25 and the tested out-of-range indexes -1, 31 and 255 all give black.
    EXPECT_EQ(sysColor(25), clBlack);
    for (const int outside : {-1, 31, 255})
        EXPECT_EQ(sysColor(outside), clBlack) << outside;
}
