/*
 * Copies and compares the calculator keys' appearance, and fills it from a drop-down's
 * popup-button colours when a component style is applied. Copying goes through the colour writers,
 * so each colour that actually changes raises the target's OnChange.
 */
#include "controls/dropdown/ButtonAppearance.h"

#include "controls/dropdown/paint/PopupAppearance.h"

namespace controls {

TButtonAppearance::TButtonAppearance()
{
    m_font.setSize(10);
    m_font.setStyle(platform::FontStyle{.bold = true});
}

void TButtonAppearance::Assign(const TButtonAppearance &s)
{
    // Copying onto itself does nothing. The copy constructor also lands here, on an object that
    // still holds the in-class defaults and has no OnChange, so a copy raises nothing.
    if (&s == this)
        return;
    setBorderColor(s.m_borderColor);
    setBorderColorHot(s.m_borderColorHot);
    setBorderColorDown(s.m_borderColorDown);
    setBorderColorChecked(s.m_borderColorChecked);
    setColor(s.m_color);
    setColorTo(s.m_colorTo);
    setColorDown(s.m_colorDown);
    setColorDownTo(s.m_colorDownTo);
    setColorHot(s.m_colorHot);
    setColorHotTo(s.m_colorHotTo);
    setColorChecked(s.m_colorChecked);
    setColorCheckedTo(s.m_colorCheckedTo);
    setColorDisabled(s.m_colorDisabled);
    setColorDisabledTo(s.m_colorDisabledTo);
    setShineColor(s.m_shineColor);
    GlowColorHot = s.GlowColorHot;
    GlowColorDown = s.GlowColorDown;
    // The font and the two caption colours are copied directly and raise no change;
    // setButtonAppearance raises the panel's repaint itself for that reason.
    m_font.Assign(s.m_font);
    m_textColor = s.m_textColor;
    m_specialTextColor = s.m_specialTextColor;
}

bool TButtonAppearance::operator==(const TButtonAppearance &o) const
{
    // Fonts are compared with sameLook. OnChange takes no part, so a copy equals its source.
    return m_borderColor == o.m_borderColor && m_borderColorHot == o.m_borderColorHot
           && m_borderColorDown == o.m_borderColorDown && m_borderColorChecked == o.m_borderColorChecked
           && m_color == o.m_color && m_colorTo == o.m_colorTo && m_colorDown == o.m_colorDown
           && m_colorDownTo == o.m_colorDownTo && m_colorHot == o.m_colorHot && m_colorHotTo == o.m_colorHotTo
           && m_colorChecked == o.m_colorChecked && m_colorCheckedTo == o.m_colorCheckedTo
           && m_colorDisabled == o.m_colorDisabled && m_colorDisabledTo == o.m_colorDisabledTo
           && GlowColorHot == o.GlowColorHot && GlowColorDown == o.GlowColorDown && m_shineColor == o.m_shineColor
           && m_font.sameLook(o.m_font) && m_textColor == o.m_textColor && m_specialTextColor == o.m_specialTextColor;
}

// Each writer raises the keys' OnChange when its colour changes, so one call can raise it many
// times.
void takeStyleColors(TButtonAppearance &keys, const TExButtonAppearance &b, bool office2010)
{
    keys.setBorderColorChecked(b.BorderColorDisabled());
    keys.setBorderColor(b.BorderColor());
    keys.setBorderColorHot(b.BorderColorHot());
    keys.setBorderColorDown(b.BorderColorDown());
    keys.setColor(b.Color());
    keys.setColorTo(b.ColorTo());
    keys.setColorDown(b.ColorDown());
    keys.setColorDownTo(b.ColorDownTo());
    keys.setColorChecked(b.ColorDisabledTo());
    keys.setColorCheckedTo(b.ColorHotTo());
    keys.setColorDisabled(b.ColorDisabled());
    keys.setColorDisabledTo(b.ColorDisabledTo());
    keys.setColorHot(b.ColorHot());
    keys.setColorHotTo(b.ColorHotTo());
    // With office2010 set, both glow colours take the buttons' hot colour. Otherwise the down glow
    // gets the same value as the class's default glow, and the hot glow gets ColorDownTo.
    if (office2010) {
        keys.GlowColorHot = b.ColorHot();
        keys.GlowColorDown = b.ColorHot();
    } else {
        keys.GlowColorDown = 14008900;
        keys.GlowColorHot = b.ColorDownTo();
    }
}

} // namespace controls
