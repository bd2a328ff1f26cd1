#pragma once
// The colours, caption font and caption colours of the calculator's keys.
// The drop-down keeps one and hands a copy to its keypad at every opening;
// a component style recolours it from the drop-down's button colours.
#include "controls/base/OptionEvent.h"
#include "platform/Color.h"
#include "platform/draw/GraphicsObjects.h"

namespace controls {

class TExButtonAppearance;

// A colour writer stores a changed value and tells OnChange, so that a
// keypad on a form repaints; the shine colour is stored without telling
// and the two glow colours are plain values. A change made on the font
// itself tells nobody.
class TButtonAppearance {
public:
    TButtonAppearance();
    // A copy starts without the original's OnChange.
    TButtonAppearance(const TButtonAppearance &other) { Assign(other); }
    TButtonAppearance &operator=(const TButtonAppearance &other)
    {
        Assign(other);
        return *this;
    }

    platform::TColor BorderColor() const { return m_borderColor; }
    void setBorderColor(platform::TColor color) { store(m_borderColor, color); }
    platform::TColor BorderColorHot() const { return m_borderColorHot; }
    void setBorderColorHot(platform::TColor color) { store(m_borderColorHot, color); }
    platform::TColor BorderColorDown() const { return m_borderColorDown; }
    void setBorderColorDown(platform::TColor color) { store(m_borderColorDown, color); }
    platform::TColor BorderColorChecked() const { return m_borderColorChecked; }
    void setBorderColorChecked(platform::TColor color) { store(m_borderColorChecked, color); }
    platform::TColor Color() const { return m_color; }
    void setColor(platform::TColor color) { store(m_color, color); }
    platform::TColor ColorTo() const { return m_colorTo; }
    void setColorTo(platform::TColor color) { store(m_colorTo, color); }
    platform::TColor ColorDown() const { return m_colorDown; }
    void setColorDown(platform::TColor color) { store(m_colorDown, color); }
    platform::TColor ColorDownTo() const { return m_colorDownTo; }
    void setColorDownTo(platform::TColor color) { store(m_colorDownTo, color); }
    platform::TColor ColorHot() const { return m_colorHot; }
    void setColorHot(platform::TColor color) { store(m_colorHot, color); }
    platform::TColor ColorHotTo() const { return m_colorHotTo; }
    void setColorHotTo(platform::TColor color) { store(m_colorHotTo, color); }
    platform::TColor ColorChecked() const { return m_colorChecked; }
    void setColorChecked(platform::TColor color) { store(m_colorChecked, color); }
    platform::TColor ColorCheckedTo() const { return m_colorCheckedTo; }
    void setColorCheckedTo(platform::TColor color) { store(m_colorCheckedTo, color); }
    platform::TColor ColorDisabled() const { return m_colorDisabled; }
    void setColorDisabled(platform::TColor color) { store(m_colorDisabled, color); }
    platform::TColor ColorDisabledTo() const { return m_colorDisabledTo; }
    void setColorDisabledTo(platform::TColor color) { store(m_colorDisabledTo, color); }
    platform::TColor TextColor() const { return m_textColor; }
    void setTextColor(platform::TColor color) { store(m_textColor, color); }
    // Operator and memory keys.
    platform::TColor SpecialTextColor() const { return m_specialTextColor; }
    void setSpecialTextColor(platform::TColor color) { store(m_specialTextColor, color); }
    platform::TColor ShineColor() const { return m_shineColor; }
    void setShineColor(platform::TColor color) { m_shineColor = color; }
    platform::TColor GlowColorHot = 14008900;
    platform::TColor GlowColorDown = 14008900;
    // Size 10, bold.
    platform::TFont &Font() { return m_font; }
    const platform::TFont &Font() const { return m_font; }
    void setFont(const platform::TFont &font) { m_font.Assign(font); }

    // Every colour through its writer (each changed one tells), then the
    // glow colours, the font and the two caption colours as they are.
    void Assign(const TButtonAppearance &source);
    bool operator==(const TButtonAppearance &other) const;

    TOwnerEvent<void()> OnChange;

private:
    void store(platform::TColor &field, platform::TColor value)
    {
        if (storeChanged(field, value) && OnChange)
            OnChange();
    }

    platform::TColor m_borderColor = 0;
    platform::TColor m_borderColorHot = 0;
    platform::TColor m_borderColorDown = 0;
    platform::TColor m_borderColorChecked = 16711680;
    platform::TColor m_color = 10129759;
    platform::TColor m_colorTo = 11575664;
    platform::TColor m_colorDown = 4927240;
    platform::TColor m_colorDownTo = 11384084;
    platform::TColor m_colorHot = 10448668;
    platform::TColor m_colorHotTo = 14008900;
    platform::TColor m_colorChecked = 16111818;
    platform::TColor m_colorCheckedTo = 16367008;
    platform::TColor m_colorDisabled = 15921906;
    platform::TColor m_colorDisabledTo = 15921906;
    platform::TColor m_shineColor = platform::clWhite;
    platform::TFont m_font;
    platform::TColor m_textColor = platform::clBlack;
    platform::TColor m_specialTextColor = 128;
};

// The key colours a component style gives: taken from the drop-down's
// popup-button colours, the glow from the style's family.
void takeStyleColors(TButtonAppearance &keys, const TExButtonAppearance &buttons, bool office2010);

} // namespace controls
