/*
 * Draws the buttons cells show: a drop-down button at the right edge, a push button filling the
 * rectangle, and up/down spin buttons at the right edge. Each comes in three ways. The Tones look
 * fills with the colours of the tone for the state. The Themed look asks the theme library for the
 * part. Every other look, and Themed when the theme library fails, falls back to DrawFrameControl,
 * flat for the Flat look and inactive when disabled.
 */
#include "controls/base/paint/CellButtons.h"

#include "controls/base/ThemeBinding.h"
#include "platform/draw/Edges.h"

#include <array>

namespace controls {

using namespace platform;

namespace {

// Draws the themed part when the theme library has the class, else says
// that the caller draws the classic look.
bool drawThemed(TCanvas &canvas, const QObject *window, const QString &classList,
                std::initializer_list<std::pair<int, TRect>> parts, int stateId)
{
    const TOpenTheme theme(ExXPVS(), window, classList);
    // Fails only when no theme opens for the class; otherwise the result says whether every part
    // drew.
    if (!theme)
        return false;
    bool drawn = true;
    for (const auto &[partId, rect] : parts)
        drawn = theme.DrawBackground(canvas, partId, stateId, rect) && drawn;
    return drawn;
}

unsigned frameLook(TButtonLook look, TCellButtonState state)
{
    return (state == TCellButtonState::Disabled ? DFCS_INACTIVE : 0u) | (look == TButtonLook::Flat ? DFCS_FLAT : 0u);
}

void fillTone(TCanvas &canvas, const TRect &rect, TColor brush, TColor border)
{
    canvas.Brush().setStyle(TBrushStyle::bsSolid);
    canvas.Brush().setColor(brush);
    canvas.Pen().setColor(border);
    canvas.Pen().setWidth(1);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.Rectangle(rect);
}

void triangle(TCanvas &canvas, TColor color, std::array<TPoint, 3> points)
{
    canvas.Brush().setColor(color);
    canvas.Pen().setColor(color);
    canvas.Polygon(points);
}

} // namespace

// Normal, and any value not listed, uses the background tone.
const TColorTone &toneOf(const TColorTones &tones, TCellButtonState state)
{
    switch (state) {
    case TCellButtonState::Hot:
        return tones.Hover;
    case TCellButtonState::Down:
        return tones.Selected;
    case TCellButtonState::Disabled:
        return tones.Disabled;
    case TCellButtonState::Normal:
        break;
    }
    return tones.Background;
}

void DrawDropDownButton(TCanvas &canvas, const QObject *window, const TRect &rect, TButtonLook look,
                        TCellButtonState state, const TColorTones &tones)
{
    // A 17-pixel-wide button ending 2 pixels in from the right edge and 1 pixel in from top and
    // bottom: with Right 100 it spans 81 to 98.
    TRect button{rect.Right - 19, rect.Top + 1, rect.Right - 2, rect.Bottom - 1};
    if (look == TButtonLook::Tones) {
        // The Tones look narrows the button by 3 pixels, to 84 to 98 in that example.
        button.Left += 3;
        const TColorTone &tone = toneOf(tones, state);
        fillTone(canvas, button, tone.BrushColor, tone.BrushColor);
        canvas.Pen().setColor(tones.Background.BorderColor);
        // A separator line one pixel inside the button's left edge, in the background tone's
        // border colour.
        canvas.MoveTo(button.Left + 1, button.Top);
        canvas.LineTo(button.Left + 1, button.Bottom);
        const int l = button.Left, t = button.Top;
        // A downward triangle: base from l+5 to l+11 on row t+8, tip at l+8, t+11.
        triangle(canvas, tones.Background.TextColor, {Point(l + 5, t + 8), Point(l + 11, t + 8), Point(l + 8, t + 11)});
        return;
    }
    // In the themed look only the disabled state gets its own state id; hot and down draw like
    // normal.
    const int themedState = state == TCellButtonState::Disabled ? 4 : 1;
    if (look == TButtonLook::Themed
        && drawThemed(canvas, window, QStringLiteral("combobox"), {{1, button}}, themedState))
        return;
    DrawFrameControl(canvas, button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | frameLook(look, state));
}

void DrawPushButton(TCanvas &canvas, const QObject *window, const TRect &rect, TButtonLook look, TCellButtonState state,
                    const TColorTones &tones)
{
    if (look == TButtonLook::Tones) {
        const TColorTone &tone = toneOf(tones, state);
        fillTone(canvas, rect, tone.BrushColor, tone.BorderColor);
        return;
    }
    // The theme state id is the state's enum value plus one, so it depends on the enum's order.
    if (look == TButtonLook::Themed
        && drawThemed(canvas, window, QStringLiteral("button"), {{1, rect}}, int(state) + 1))
        return;
    // Indexed by the state's value, so the entries must keep the enum's order.
    static constexpr std::array<unsigned, 4> byState = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
    DrawFrameControl(canvas, rect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | byState[std::size_t(state)] | (look == TButtonLook::Flat ? DFCS_FLAT : 0u));
}

void DrawSpinButtons(TCanvas &canvas, const QObject *window, const TRect &rect, TButtonLook look,
                     TCellButtonState state, const TColorTones &tones)
{
    // A 15-pixel strip, one pixel above the cell, split in half: with Top 10 and Bottom 30 it runs
    // 9 to 29, up 9 to 19, down 19 to 29.
    const TRect strip{rect.Right - 16, rect.Top - 1, rect.Right - 1, rect.Bottom - 1};
    const int split = strip.Top + strip.Height() / 2;
    const TRect up{strip.Left, strip.Top, strip.Right, split};
    const TRect down{strip.Left, split, strip.Right, strip.Bottom};
    if (look == TButtonLook::Tones) {
        const TColorTone &tone = toneOf(tones, state);
        fillTone(canvas, up, tone.BrushColor, tone.BrushColor);
        fillTone(canvas, down, tone.BrushColor, tone.BrushColor);
        const int l = strip.Left;
        // Black triangles: the upper points up, its tip two rows above its base, and the lower
        // mirrors it.
        triangle(canvas, clBlack, {Point(l + 5, up.Top + 5), Point(l + 9, up.Top + 5), Point(l + 7, up.Top + 3)});
        triangle(canvas, clBlack, {Point(l + 5, down.Top + 3), Point(l + 9, down.Top + 3), Point(l + 7, down.Top + 5)});
        return;
    }
    const int themedState = state == TCellButtonState::Disabled ? 4 : 1;
    // Up and down are theme parts 1 and 2 and share one state.
    if (look == TButtonLook::Themed
        && drawThemed(canvas, window, QStringLiteral("spin"), {{1, up}, {2, down}}, themedState))
        return;
    // Both halves get the same look flags, since one state covers the whole spin control.
    DrawFrameControl(canvas, up, DFC_SCROLL, DFCS_SCROLLUP | frameLook(look, state));
    DrawFrameControl(canvas, down, DFC_SCROLL, DFCS_SCROLLDOWN | frameLook(look, state));
}

} // namespace controls
