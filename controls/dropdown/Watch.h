#pragma once
// The analogue clock: a dial with hour and minute hands (and a second hand
// while it follows the system clock), an AM/PM box, marks and numbers in a
// look of its own or one of twelve presets. Its time logic is the core's
// TWatchModel; this paints it and runs its timers. The dial without hands
// is cached, so that the frequent hand updates of an animation or of Auto
// mode copy the cache and draw only the hands. The AM/PM box rolls to the
// other half of the day one pixel every 10 ms before the click that rolls
// it returns; no input is taken meanwhile.
#include "controls/base/Themes.h"
#include "controls/dropdown/WatchAppearance.h"
#include "controls/dropdown/core/WatchModel.h"
#include "platform/IntervalTimer.h"
#include "platform/NotifyEvent.h"
#include "platform/draw/Bitmap.h"

#include <QTime>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace controls {

class TExWatch : public QWidget, public IFenloStyle {
public:
    explicit TExWatch(QWidget *parent = nullptr);
    ~TExWatch() override;

    bool Animation() const { return m_model.animation(); }
    // Off stops a walking hand where it is; on again it walks on.
    void setAnimation(bool on);
    // A walking hand stops where it is, for good.
    void StopAnimation();
    int AnimationFactor() const { return m_model.animationFactor(); }
    // Stored as given; a factor of 0 walks a hand in one step.
    void setAnimationFactor(int factor) { m_model.setAnimationFactor(factor); }
    TWatchAppearance &Appearance() { return m_appearance; }
    const TWatchAppearance &Appearance() const { return m_appearance; }
    void setAppearance(const TWatchAppearance &appearance) { m_appearance.Assign(appearance); }
    TWatchSettings &Settings() { return m_settings; }
    const TWatchSettings &Settings() const { return m_settings; }
    void setSettings(const TWatchSettings &settings) { m_settings.Assign(settings); }
    // The time shown: the stored one, in Auto mode the system's plus the
    // offset. Setting it raises no OnChange.
    QTime Time() const;
    void setTime(const QTime &time);
    bool ShowAMPM() const { return m_showAMPM; }
    void setShowAMPM(bool show);
    bool ShowNumbers() const { return m_showNumbers; }
    void setShowNumbers(bool show);
    TWatchStyle Style() const { return m_style; }
    // A preset over the first look; the style it already has does nothing.
    void setStyle(TWatchStyle style);
    // The half of the day the box shows.
    bool AM() const { return m_am; }

    // Animated while Animation is on; an hour of 24 or more raises "Invalid
    // argument to time encode", a minute of 60 or more "Invalid time"
    // (platform::Error).
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetComponentStyle(TFenloStyle style) override;
    // Keys the owner forwards (Qt key codes): A, P, Page Up and Down, Home,
    // Left, Right, End; nothing in Auto mode. The clock's own key events get
    // Qt's handling: Qt hands a focused widget every key, arrows included,
    // where the window system would first ask which keys it wants.
    void WatchKeyDown(int key);

    // Raised when a change reaches the target of the last animated one.
    platform::TNotifyEvent OnChange;

    // The whole clock again: the dial into the cache, then the hands.
    void DrawWatch();
    // The cache and the hands over it; the dial is not drawn.
    void RepaintHands();
    QRect AMPMRect() const;
    // The dial as last fully drawn, and what the control shows.
    const QImage &cacheImage() const { return m_cache.image(); }
    const QImage &screenImage() const { return m_screen.image(); }

    // Timers, the time of day and the pause between two steps of the AM/PM
    // roll, replaced by tests.
    void setTimers(std::unique_ptr<platform::IntervalTimer> watch, std::unique_ptr<platform::IntervalTimer> animation);
    void setSystemTime(std::function<TWatchTime()> now);
    void setRollPause(std::function<void(std::chrono::milliseconds)> pause);
    const platform::IntervalTimer &watchTimer() const { return *m_watchTimer; }
    const platform::IntervalTimer &animationTimer() const { return *m_animationTimer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The dial kept is drawn again in a new palette, or in the other colours
    // of a window that turns active or inactive.
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Roll {
        platform::TBitmap strip;
        QRect box;
        int y;
    };

    void bindTimers();
    void settingsChanged();
    void invalidateDial();
    // After the model moved: the timer follows, the box follows the half of
    // the day, the hands are repainted.
    template <class Change>
    void changeModel(Change &&change);
    void syncHalf();
    // The box to the other half of the day: rolled there unless it follows
    // a time (m_internalSet), then the whole clock drawn.
    void SetAM(bool am);
    // Shows the box rolling to the other half.
    void roll(bool toPM);
    void HandAnimationStep();
    void WatchTimerTick();
    void composeScreen();
    void fitBitmaps();
    // The look differs from the one the cached dial was drawn in: changed
    // without telling (the AM/PM colours, a font changed in place).
    bool dialOutdated() const;
    TWatchTime shownTime() const;

    TWatchModel m_model;
    TWatchAppearance m_appearance;
    TWatchSettings m_settings;
    TWatchStyle m_style = wsClassic;
    bool m_showAMPM = true;
    bool m_showNumbers = true;
    bool m_am = true;
    bool m_internalSet = false;
    bool m_dialDirty = true;
    // The control was erased (or resized) since the cache last took it.
    bool m_screenErased = true;
    TWatchLook m_drawnLook;
    platform::TFont m_drawnHourFont;
    platform::TFont m_drawnAMPMFont;
    platform::TBitmap m_cache;
    platform::TBitmap m_screen;
    std::optional<Roll> m_roll;
    std::unique_ptr<platform::IntervalTimer> m_watchTimer;
    std::unique_ptr<platform::IntervalTimer> m_animationTimer;
    std::function<void(std::chrono::milliseconds)> m_rollPause;
};

} // namespace controls
