/*
 * Settings objects for the popup's header and footer strips and for the state colours of their
 * buttons. The strips share colours, caption, sizes and visibility through TStripAppearance; the
 * header and footer each add their own button collection, whose item changes reach
 * OnButtonsChanged. Copying goes through Assign, which does nothing when given the object itself.
 */
#include "controls/dropdown/paint/PopupAppearance.h"

namespace controls {

TStripAppearance::TStripAppearance(QObject *owner) : m_owner(owner) { m_font.setName(QStringLiteral("Tahoma")); }

void TStripAppearance::setVisible(bool visible)
{
    // Setting the same value raises nothing.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (OnChange)
        OnChange();
}

void TStripAppearance::AssignColors(const TStripAppearance &source)
{
    ColorTo = source.ColorTo;
    Color = source.Color;
    BorderColor = source.BorderColor;
    m_font.Assign(source.m_font);
    GradientDirection = source.GradientDirection;
}

// Copies every strip setting but the owner; Visible goes through setVisible, so OnChange fires
// when it differs.
void TStripAppearance::assignStrip(const TStripAppearance &source)
{
    ColorTo = source.ColorTo;
    Color = source.Color;
    BorderColor = source.BorderColor;
    Caption = source.Caption;
    m_font.Assign(source.m_font);
    ImageIndex = source.ImageIndex;
    BorderWidth = source.BorderWidth;
    GradientDirection = source.GradientDirection;
    Height = source.Height;
    setVisible(source.m_visible);
    ButtonAlignment = source.ButtonAlignment;
}

THeaderAppearance::THeaderAppearance(QObject *owner) : TStripAppearance(owner), m_buttons(owner)
{
    // A button's caption, enabled state or width change reaches the strip's OnButtonsChanged
    // through this.
    m_buttons.OnChange = [this] { buttonsChanged(); };
}

void THeaderAppearance::Assign(const THeaderAppearance &source)
{
    if (&source == this)
        return;
    assignStrip(source);
    m_buttons.Assign(source.m_buttons);
}

TFooterAppearance::TFooterAppearance(QObject *owner) : TStripAppearance(owner), m_buttons(owner)
{
    // The footer keeps the platform's default font name.
    Font().setName(platform::TFont().Name());
    m_buttons.OnChange = [this] { buttonsChanged(); };
}

void TFooterAppearance::Assign(const TFooterAppearance &source)
{
    if (&source == this)
        return;
    assignStrip(source);
    SizeGrip = source.SizeGrip;
    m_buttons.Assign(source.m_buttons);
}

TExButtonAppearance::TExButtonAppearance() { m_font.setName(QStringLiteral("Tahoma")); }

void TExButtonAppearance::Assign(const TExButtonAppearance &source)
{
    if (&source == this)
        return;
    // Each setter raises OnChange for a value that differs, so one Assign can raise it up to
    // thirteen times; the font is left as it is.
    setColor(source.Color());
    setColorTo(source.ColorTo());
    setBorderColor(source.BorderColor());
    setColorHot(source.ColorHot());
    setColorHotTo(source.ColorHotTo());
    setBorderColorHot(source.BorderColorHot());
    setColorDown(source.ColorDown());
    setColorDownTo(source.ColorDownTo());
    setBorderColorDown(source.BorderColorDown());
    setColorDisabled(source.ColorDisabled());
    setColorDisabledTo(source.ColorDisabledTo());
    setBorderColorDisabled(source.BorderColorDisabled());
    setGradient(source.Gradient());
}

} // namespace controls
