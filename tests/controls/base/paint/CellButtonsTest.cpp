/*
 * Checks the grid's cell-button painters (drop-down, spin pair and push button) pixel for pixel.
 * For the classic and flat looks, and for the themed look when no theme library is bound, each
 * painter must give exactly the image that the system frame controls give for the same rectangles
 * and state flags. With a fake theme library bound, the themed look must pass each part to the
 * library and paint nothing itself. The tones look must paint with the colours of the tone chosen
 * for the state. Every case paints on a fresh white 40 by 20 image, so two results can be compared
 * directly with ==.
 */
#include "platform/draw/Pixels.h"

#include "controls/base/ThemeBinding.h"
#include "controls/base/paint/CellButtons.h"
#include "platform/draw/Edges.h"
#include "support/FakeThemeLibrary.h"

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using namespace drawtest;
using testsupport::FakeThemeLibrary;
using testsupport::ThemeCall;

namespace {

// Every painter gets this 40 by 20 cell, and the rectangles expected below are in its coordinates.
const TRect Cell = Rect(0, 0, 40, 20);

// The four tones use different colours, so a pixel painted with the wrong state's tone shows up as
// a mismatch in OwnColoursTakeTheToneOfTheState.
TColorTones tones()
{
    TColorTones t;
    t.Background = {clSilver, clBlack, clBlue};
    t.Hover = {clYellow, clRed, clBlack};
    t.Selected = {clAqua, clBlue, clBlack};
    t.Disabled = {clGray, clBlack, clWhite};
    return t;
}

using Draw = void (*)(TCanvas &, const QObject *, const TRect &, TButtonLook, TCellButtonState, const TColorTones &);

// Paints with no owner object onto a blank image each time, so no case can see another case's
// pixels.
QImage drawn(Draw draw, TButtonLook look, TCellButtonState state)
{
    QImage image = whiteImage(Cell.Width(), Cell.Height());
    TCanvas canvas(&image);
    draw(canvas, nullptr, Cell, look, state, tones());
    return image;
}

// What the system's frame controls draw in the same places.
QImage framed(std::initializer_list<std::pair<TRect, unsigned>> parts, unsigned kind)
{
    // The reference image: each part is drawn with DrawFrameControl of the given kind on a blank
    // image the size of the cell, in the listed order.
    QImage image = whiteImage(Cell.Width(), Cell.Height());
    TCanvas canvas(&image);
    for (const auto &[rect, state] : parts)
        DrawFrameControl(canvas, rect, kind, state);
    return image;
}

// The drop-down button keeps a one-pixel margin inside the cell. The spin pair is split at y = 9,
// and the upper half starts one row above the cell.
const TRect DropDown = Rect(21, 1, 38, 19);
const TRect SpinUp = Rect(24, -1, 39, 9);
const TRect SpinDown = Rect(24, 9, 39, 19);

} // namespace

TEST(CellButtons, ClassicAndFlatLooksAreTheSystemFrameControlsInPlace)
{
    const struct {
        TButtonLook look;
        TCellButtonState state;
        unsigned extra;
    } cases[] = {
        {TButtonLook::Classic, TCellButtonState::Normal, 0},
        {TButtonLook::Classic, TCellButtonState::Disabled, DFCS_INACTIVE},
        {TButtonLook::Flat, TCellButtonState::Hot, DFCS_FLAT},
        {TButtonLook::Flat, TCellButtonState::Disabled, DFCS_FLAT | DFCS_INACTIVE},
        // No theme library here: the themed look is the classic one.
        {TButtonLook::Themed, TCellButtonState::Normal, 0},
    };
    for (const auto &c : cases) {
        // The enums are turned into ints only so that a failure message can print them.
        const int look = int(c.look), state = int(c.state);
        EXPECT_EQ(drawn(DrawDropDownButton, c.look, c.state),
                  framed({{DropDown, DFCS_SCROLLCOMBOBOX | c.extra}}, DFC_SCROLL))
            << look << " " << state;
        EXPECT_EQ(drawn(DrawSpinButtons, c.look, c.state),
                  framed({{SpinUp, DFCS_SCROLLUP | c.extra}, {SpinDown, DFCS_SCROLLDOWN | c.extra}}, DFC_SCROLL))
            << look << " " << state;
    }
    // Indexed by the state's int value 0 to 3, so it relies on the order normal, hot, down,
    // disabled. In the loop below the flat look adds DFCS_FLAT in every state, and the unbound
    // themed look matches the classic one.
    const unsigned pushStates[] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
    for (int state = 0; state < 4; ++state)
        for (const TButtonLook look : {TButtonLook::Classic, TButtonLook::Flat, TButtonLook::Themed})
            EXPECT_EQ(
                drawn(DrawPushButton, look, TCellButtonState(state)),
                framed({{Cell, DFCS_BUTTONPUSH | pushStates[state] | (look == TButtonLook::Flat ? DFCS_FLAT : 0)}},
                       DFC_BUTTON))
                << int(look) << " " << state;
}

TEST(CellButtons, TheThemedLookAsksTheThemeLibraryForItsPartsAndStates)
{
    FakeThemeLibrary library;
    library.install();
    // In each expected call, the first number is the part (1 and 2 for the upper and lower spin
    // buttons) and the second is the state. The hot drop-down and the pressed spin buttons both
    // expect state 1, so not every cell state has a theme state of its own.
    const struct {
        Draw draw;
        TCellButtonState state;
        std::vector<ThemeCall> calls;
    } cases[] = {
        {DrawDropDownButton, TCellButtonState::Normal, {{"combobox", 1, 1, DropDown}}},
        {DrawDropDownButton, TCellButtonState::Hot, {{"combobox", 1, 1, DropDown}}},
        {DrawDropDownButton, TCellButtonState::Disabled, {{"combobox", 1, 4, DropDown}}},
        {DrawPushButton, TCellButtonState::Normal, {{"button", 1, 1, Cell}}},
        {DrawPushButton, TCellButtonState::Hot, {{"button", 1, 2, Cell}}},
        {DrawPushButton, TCellButtonState::Down, {{"button", 1, 3, Cell}}},
        {DrawPushButton, TCellButtonState::Disabled, {{"button", 1, 4, Cell}}},
        {DrawSpinButtons, TCellButtonState::Down, {{"spin", 1, 1, SpinUp}, {"spin", 2, 1, SpinDown}}},
        {DrawSpinButtons, TCellButtonState::Disabled, {{"spin", 1, 4, SpinUp}, {"spin", 2, 4, SpinDown}}},
    };
    for (const auto &c : cases) {
        // The recorded calls are cleared for each case, so the comparison sees only that painter's
        // calls.
        library.drawn.clear();
        const QImage image = drawn(c.draw, TButtonLook::Themed, c.state);
        EXPECT_EQ(library.drawn, c.calls) << int(c.state);
        // A white image shows that the painter drew nothing itself and left all drawing to the
        // library.
        EXPECT_EQ(image, whiteImage(Cell.Width(), Cell.Height())) << "the library draws, nothing else";
    }
    // The opened and closed counters must match, so each theme handle the painters obtain is
    // released.
    EXPECT_EQ(library.closed, library.opened) << "every theme opened is closed";
}

TEST(CellButtons, ALibraryWithoutAnEntryPointTheGridUsesLeavesTheClassicLook)
{
    FakeThemeLibrary library;
    // With one entry point missing, the library does not bind at all, so the themed look falls
    // back to the frame controls.
    library.entries.GetCurrentThemeName = nullptr;
    library.install();
    ASSERT_FALSE(ExXPVS().Loaded());
    EXPECT_EQ(drawn(DrawPushButton, TButtonLook::Themed, TCellButtonState::Down),
              framed({{Cell, DFCS_BUTTONPUSH | DFCS_PUSHED}}, DFC_BUTTON));
    EXPECT_EQ(drawn(DrawDropDownButton, TButtonLook::Themed, TCellButtonState::Normal),
              framed({{DropDown, DFCS_SCROLLCOMBOBOX}}, DFC_SCROLL));
    EXPECT_TRUE(library.drawn.empty()) << "nothing is asked of a library that is not bound";
    EXPECT_EQ(library.opened, 0);
}

TEST(CellButtons, OwnColoursTakeTheToneOfTheState)
{
    const TColorTones all = tones();
    // For each state, the corners must show the border colour and an inner pixel the brush colour.
    for (int state = 0; state < 4; ++state) {
        const TColorTone &tone = toneOf(all, TCellButtonState(state));
        const QImage push = drawn(DrawPushButton, TButtonLook::Tones, TCellButtonState(state));
        EXPECT_EQ(colorAt(push, 0, 0), tone.BorderColor) << state;
        EXPECT_EQ(colorAt(push, 5, 5), tone.BrushColor) << state;
        EXPECT_EQ(colorAt(push, 39, 19), tone.BorderColor) << state;
    }
    // The button from x = 24 to 37, the line at 25 in the normal border
    // colour, the arrow below (29, 9)..(35, 9) in the normal text colour.
    const QImage drop = drawn(DrawDropDownButton, TButtonLook::Tones, TCellButtonState::Hot);
    // One character per pixel, from x = 22 across 17 pixels of row 5: '.' is white, 'y' is yellow
    // and '#' is black.
    EXPECT_EQ(picture(drop, 22, 5, 17, 1), "..y#yyyyyyyyyyyy.\n");
    EXPECT_EQ(colorAt(drop, 30, 9), clBlue);
    EXPECT_EQ(colorAt(drop, 32, 11), clBlue);
    EXPECT_EQ(colorAt(drop, 32, 13), clYellow);
    // Row 0 above the button stays white.
    EXPECT_EQ(colorAt(drop, 30, 0), clWhite);

    const QImage spin = drawn(DrawSpinButtons, TButtonLook::Tones, TCellButtonState::Normal);
    EXPECT_EQ(colorAt(spin, 31, 3), clBlack) << "the up arrow";
    EXPECT_EQ(colorAt(spin, 31, 13), clBlack) << "the down arrow";
    EXPECT_EQ(colorAt(spin, 26, 6), clSilver);
    // At x = 23 the pixel lies left of the spin buttons and stays white, while x = 26 lies inside
    // them in the background colour.
    EXPECT_EQ(colorAt(spin, 23, 6), clWhite);
}
