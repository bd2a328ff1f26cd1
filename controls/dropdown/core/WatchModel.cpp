/*
 * Keeps the clock's time and decides how a change reaches it. setHour and setMinute either write
 * at once through the Direct setters or, with Animation on, record a target that each
 * animationStep moves toward by walkStep. m_internalCall forces the direct path, and m_stepping
 * holds onChange back until the target is reached. In Auto mode the displayed time comes from the
 * system time plus the offset, and the keys and toggleHalf do nothing.
 */
#include "controls/dropdown/core/WatchModel.h"

#include "controls/dropdown/core/WatchGeometry.h"
#include "platform/Error.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstdlib>

namespace controls {

TWatchTime TWatchModel::GetDisplayTime() const
{
    if (!m_auto || !m_now)
        return m_time;
    TWatchTime t = m_now();
    const int offset = m_offsetSource ? m_offsetSource() : m_offsetMinutes;
    // The double modulo wraps negative minutes: 00:10 with an offset of -30 gives -20, then 1420,
    // which shows as 23:40.
    const int minutes = ((t.hour * 60 + t.minute + offset) % 1440 + 1440) % 1440;
    t.hour = minutes / 60;
    t.minute = minutes % 60;
    return t;
}

void TWatchModel::SetTimeInternal(const TWatchTime &time)
{
    m_time = time;
    // The box shows the half of the day the stored time is in.
    m_am = time.hour < 12;
}

void TWatchModel::setTime(const TWatchTime &time)
{
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59)
        return;
    if (time != m_time)
        SetTimeInternal(time);
}

void TWatchModel::toggleHalf()
{
    if (m_auto)
        return;
    // The target is set so that setHourDirect raises onChange. The internal flag makes the change
    // direct even with Animation on, and the rollback gives the flag back its earlier value on
    // return.
    const int hour = m_time.hour < 12 ? m_time.hour + 12 : m_time.hour - 12;
    m_hourTo = hour;
    const QScopedValueRollback internal(m_internalCall, true);
    setHour(hour);
}

void TWatchModel::setAnimation(bool on) { m_animation = on; }

void TWatchModel::setAnimationFactor(int factor) { m_factor = factor; }

int TWatchModel::walkStep(int distance) const
{
    // A factor of 0 would divide by nothing: the hand goes the whole way.
    if (m_factor == 0)
        return std::max(1, distance);
    // A distance of 25 with factor 10 gives 2, since 2.5 rounds to even; a distance of 3 gives
    // 0.3, which is raised to 1.
    return std::max(1, roundEven(distance / double(m_factor)));
}

void TWatchModel::setHour(int hour)
{
    // Refused at once: a walk toward it would fail at every tick.
    if (hour > 23)
        throw platform::Error(QStringLiteral("Invalid argument to time encode"));
    if (hour < 0 || hour == GetDisplayTime().hour)
        return;
    // Ticks set m_internalCall, so a step from animationStep lands at once instead of starting
    // another walk.
    if (!m_animation || m_internalCall) {
        setHourDirect(hour);
        return;
    }
    // Only the target is kept. A setMinute before the hand arrives turns this walk into a minute
    // walk.
    m_hourTo = hour;
    m_hourWalking = true;
    m_walking = true;
}

void TWatchModel::setHourDirect(int hour)
{
    TWatchTime t = GetDisplayTime();
    t.hour = hour;
    SetTimeInternal(t);
    if (onChange && (hour == m_hourTo || !m_stepping))
        onChange();
}

void TWatchModel::setMinute(int minute)
{
    if (minute >= 60)
        throw platform::Error(QStringLiteral("Invalid time"));
    const TWatchTime now = GetDisplayTime();
    if (minute < 0 || minute == now.minute)
        return;
    if (m_animation && !m_internalCall) {
        m_minuteTo = minute;
        m_hourWalking = false;
        // The walk's start minute tells setMinuteDirect whether reaching 0 passed forward through
        // the 12.
        m_minuteFrom = now.minute;
        m_walking = true;
        return;
    }
    setMinuteDirect(minute);
}

void TWatchModel::setMinuteDirect(int minute)
{
    TWatchTime t = GetDisplayTime();
    if (!m_animation)
        m_minuteFrom = t.minute;
    t.minute = minute;
    // Walking forward through the 12 is the next hour.
    if (minute == 0 && m_minuteFrom > 30) {
        t.hour = (t.hour + 1) % 24;
        // This is reset so later ticks at minute 0 add no further hour. A walk from 50 to 0 moves
        // 10:50 to 11:00 once.
        m_minuteFrom = 0;
    }
    SetTimeInternal(t);
    if (onChange && (minute == m_minuteTo || !m_stepping))
        onChange();
}

void TWatchModel::animationStep()
{
    if (!m_animation || !m_walking)
        return;
    const TWatchTime now = GetDisplayTime();
    // Both flags make the setHour and setMinute calls below write directly and stay quiet until
    // the target is reached.
    m_internalCall = true;
    m_stepping = true;
    if (m_hourWalking) {
        if (now.hour == m_hourTo) {
            // At the target this call returns at once, and only the walk stops.
            setHour(m_hourTo);
            m_walking = false;
        } else {
            // Hour 3 to 9 with factor 2 goes 3, 6, 8, 9, in steps of 3, then 2 (1.5 to even), then
            // 1.
            const int step = walkStep(std::abs(m_hourTo - now.hour));
            setHour(now.hour < m_hourTo ? now.hour + step : now.hour - step);
        }
    } else {
        const int minute = now.minute;
        if (minute == m_minuteTo) {
            setMinute(m_minuteTo);
            m_walking = false;
        } else {
            // A target of 0 from past 30 is reached going forward. From 50 the distance is 10, and
            // the hand counts up to 60, which becomes 0.
            const int distance = m_minuteTo == 0 && minute > 30 ? 60 - minute : std::abs(m_minuteTo - minute);
            const int step = walkStep(distance);
            const bool backward = minute >= m_minuteTo && (m_minuteTo != 0 || minute <= 30);
            int next = backward ? minute - step : minute + step;
            if (next >= 60)
                next = 0;
            setMinute(next);
        }
    }
    m_stepping = false;
    m_internalCall = false;
}

void TWatchModel::keyDown(TWatchKey key)
{
    if (m_auto)
        return;
    const TWatchTime t = GetDisplayTime();
    // The wraps at the ends of the day go through this, so they are set at once instead of walked.
    const auto internal = [this](auto &&set) {
        const QScopedValueRollback internalCall(m_internalCall, true);
        set();
    };
    switch (key) {
    case TWatchKey::A:
        if (t.hour > 11)
            setHour(t.hour - 12);
        break;
    case TWatchKey::P:
        if (t.hour < 12)
            setHour(t.hour + 12);
        break;
    case TWatchKey::PageUp:
        if (t.hour <= 22)
            setHour(t.hour + 1);
        else
            internal([this] { setHour(0); });
        break;
    case TWatchKey::PageDown:
        if (t.hour > 0)
            setHour(t.hour - 1);
        else
            internal([this] { setHour(23); });
        break;
    case TWatchKey::Home:
        internal([this] { setHour(12); });
        break;
    case TWatchKey::Left:
        if (t.minute > 0)
            setMinute(t.minute - 1);
        else
            setTime({t.hour == 0 ? 23 : t.hour - 1, 59, t.second, t.msec});
        break;
    case TWatchKey::Right:
        setMinute(t.minute < 59 ? t.minute + 1 : 0);
        break;
    case TWatchKey::End:
        setMinute(0);
        break;
    }
}

void TWatchModel::setAuto(bool on)
{
    // Every change of the settings in Auto mode, an offset's too, takes the
    // system time: it is the time the clock keeps when Auto goes off.
    m_auto = on;
    if (on && m_now)
        setTime(m_now());
}

} // namespace controls
