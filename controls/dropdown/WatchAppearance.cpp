#include "controls/dropdown/WatchAppearance.h"

namespace controls {

using namespace platform;

namespace {

// The platform's default font with a family and a size: the style returns
// to the default too. The colour is black: the first look's dial and AM/PM
// box are white on any desktop, light text on dark ones included.
void resetFont(TFont &font, const QString &name, int points)
{
    TFont fresh;
    fresh.setName(name);
    fresh.setSize(points);
    fresh.setColor(clBlack);
    const TNotify keep = std::move(font.OnChange);
    font.OnChange = nullptr;
    font.Assign(fresh);
    font.OnChange = keep;
}

} // namespace

TWatchAppearance::TWatchAppearance() { InitDefaults(); }

void TWatchAppearance::changed()
{
    if (OnChange)
        OnChange(nullptr);
}

void TWatchAppearance::setHourFont(const TFont &font)
{
    m_hourFont.Assign(font);
    changed();
}

void TWatchAppearance::setAMPMFont(const TFont &font)
{
    m_ampmFont.Assign(font);
    changed();
}

void TWatchAppearance::setPicture(const QImage &picture)
{
    m_picture = picture;
    changed();
}

void TWatchAppearance::InitDefaults()
{
    m_look = TWatchLook();
    resetFont(m_ampmFont, QStringLiteral("Tahoma"), 10);
    resetFont(m_hourFont, QStringLiteral("Tahoma"), 8);
    m_picture = QImage();
}

void TWatchAppearance::Assign(const TWatchAppearance &source)
{
    if (&source == this)
        return;
    // The outer centre ring, the tick marks and the hour mark style are
    // copied last, through their writers.
    const TWatchLook last = m_look;
    m_look = source.m_look;
    m_look.CenterPointOuterBorderColor = last.CenterPointOuterBorderColor;
    m_look.TickMarks = last.TickMarks;
    m_look.HourMarkStyle = last.HourMarkStyle;
    m_hourFont.Assign(source.m_hourFont);
    m_ampmFont.Assign(source.m_ampmFont);
    // The picture's copy tells, whether or not it changed.
    m_picture = source.m_picture;
    changed();
    set(&TWatchLook::CenterPointOuterBorderColor, source.m_look.CenterPointOuterBorderColor);
    set(&TWatchLook::TickMarks, source.m_look.TickMarks);
    set(&TWatchLook::HourMarkStyle, source.m_look.HourMarkStyle);
}

void TWatchSettings::setAuto(bool on)
{
    if (on == m_auto)
        return;
    m_auto = on;
    if (OnChange)
        OnChange(nullptr);
}

void TWatchSettings::setTimeOffset(int minutes)
{
    if (minutes == m_timeOffset)
        return;
    m_timeOffset = minutes;
    if (OnChange)
        OnChange(nullptr);
}

void TWatchSettings::setSecond(bool shown)
{
    if (shown == m_second)
        return;
    m_second = shown;
    if (OnChange)
        OnChange(nullptr);
}

void TWatchSettings::Assign(const TWatchSettings &source)
{
    m_second = source.m_second;
    m_timeOffset = source.m_timeOffset;
    setAuto(source.m_auto);
}

} // namespace controls
