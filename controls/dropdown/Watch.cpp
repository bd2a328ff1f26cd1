/*
 * Runs the analogue clock widget around its TWatchModel. Every change to the time goes through
 * changeModel: the model moves, the animation timer follows whether the model still runs, the
 * AM/PM box follows the half of the day, and the hands are redrawn. Drawing uses two bitmaps. The
 * cache holds the dial without hands. The screen is the cache plus any roll frame plus the hands,
 * and paintEvent only blits it. paintEvent redraws the dial first when it is dirty, when its look
 * changed unreported, or when the size changed. A mouse release sets the minute, the half or the
 * hour, depending on where it falls.
 */
#include "controls/dropdown/Watch.h"

#include "controls/dropdown/WatchPainting.h"
#include "controls/dropdown/core/WatchGeometry.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/QtIntervalTimer.h"
#include "platform/ui/WidgetColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QThread>

namespace controls {

using namespace platform;
using namespace std::chrono_literals;

namespace {

// The default time source, and the fallback when setSystemTime gets an empty function.
TWatchTime systemTimeOfDay() { return fromQTime(QTime::currentTime()); }

// Blocks the calling thread for the pause; setRollPause falls back to this when given an empty
// function.
void sleepFor(std::chrono::milliseconds pause) { QThread::msleep(static_cast<unsigned long>(pause.count())); }

// The whole of one bitmap onto another of its size, pixels as they are:
// no intermediate copy, since every hand update pays for it.
void copyWhole(TBitmap &to, const TBitmap &from)
{
    QPainter *painter = to.Canvas().painter();
    // Source replaces the target's pixels, alpha included, instead of blending; SourceOver is
    // restored so later drawing on that canvas blends as usual.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(0, 0, from.image());
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

TExWatch::TExWatch(QWidget *parent)
    : QWidget(parent), m_watchTimer(std::make_unique<QtIntervalTimer>()),
      m_animationTimer(std::make_unique<QtIntervalTimer>()), m_rollPause(sleepFor)
{
    // paintEvent always draws the whole screen image, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets mouseMoveEvent see moves with no button held, so the cursor can change over the AM/PM
    // box.
    setMouseTracking(true);
    m_model.setSystemTime(systemTimeOfDay);
    // The offset is read from the settings through this lambda each time, so a later setTimeOffset
    // needs no rebinding.
    m_model.followTimeOffset([this] { return m_settings.TimeOffset(); });
    m_model.onChange = [this] {
        if (OnChange)
            OnChange(this);
    };
    m_appearance.OnChange = [this](QObject *) { invalidateDial(); };
    m_settings.OnChange = [this](QObject *) { settingsChanged(); };
    // Must follow the handler assignments above, since it reads m_settings and m_model to enable
    // the timers.
    bindTimers();
    resize(180, 180);
}

TExWatch::~TExWatch()
{
    // The timers go first: none may tick into a clock half torn down.
    m_animationTimer.reset();
    m_watchTimer.reset();
    // Member destruction follows this body; clearing the handlers keeps any change raised then
    // from calling back into this clock.
    m_appearance.OnChange = nullptr;
    m_settings.OnChange = nullptr;
}

void TExWatch::setTimers(std::unique_ptr<IntervalTimer> watch, std::unique_ptr<IntervalTimer> animation)
{
    // The old timers are destroyed by these assignments; bindTimers gives the new ones interval,
    // handler and enabled state.
    m_watchTimer = std::move(watch);
    m_animationTimer = std::move(animation);
    bindTimers();
}

void TExWatch::setRollPause(std::function<void(std::chrono::milliseconds)> pause)
{
    m_rollPause = pause ? std::move(pause) : std::function<void(std::chrono::milliseconds)>(sleepFor);
}

void TExWatch::bindTimers()
{
    // Ticks every 100 ms, only in Auto mode, to move the hands with the system clock.
    m_watchTimer->setInterval(100ms);
    m_watchTimer->setHandler([this] { WatchTimerTick(); });
    m_watchTimer->setEnabled(m_settings.Auto());
    // Steps a walking hand every 1 ms, only while the model reports its timer running.
    m_animationTimer->setInterval(1ms);
    m_animationTimer->setHandler([this] { HandAnimationStep(); });
    m_animationTimer->setEnabled(m_model.timerRunning());
}

void TExWatch::setSystemTime(std::function<TWatchTime()> now)
{
    m_model.setSystemTime(now ? std::move(now) : std::function<TWatchTime()>(systemTimeOfDay));
}

QTime TExWatch::Time() const
{
    const TWatchTime t = m_model.GetDisplayTime();
    return QTime(t.hour, t.minute, t.second, t.msec);
}

TWatchTime TExWatch::shownTime() const { return m_model.GetDisplayTime(); }

void TExWatch::setTime(const QTime &time)
{
    // An invalid QTime is ignored without any repaint.
    if (time.isValid())
        changeModel([&] { m_model.setTime(fromQTime(time)); });
}

void TExWatch::setAnimation(bool on)
{
    changeModel([&] { m_model.setAnimation(on); });
}

void TExWatch::StopAnimation()
{
    changeModel([&] { m_model.stopWalk(); });
}

void TExWatch::setShowAMPM(bool show)
{
    if (show == m_showAMPM)
        return;
    m_showAMPM = show;
    invalidateDial();
}

void TExWatch::setShowNumbers(bool show)
{
    if (show == m_showNumbers)
        return;
    m_showNumbers = show;
    invalidateDial();
}

void TExWatch::setStyle(TWatchStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // The preset rewrites the appearance and may return extras; each one present goes through its
    // setter, so the model and the dial follow it.
    const TWatchPresetExtras extras = applyWatchPreset(m_appearance, style, size());
    if (extras.animation)
        setAnimation(*extras.animation);
    if (extras.animationFactor)
        setAnimationFactor(*extras.animationFactor);
    if (extras.showAMPM)
        setShowAMPM(*extras.showAMPM);
    if (extras.showNumbers)
        setShowNumbers(*extras.showNumbers);
    invalidateDial();
}

void TExWatch::SetComponentStyle(TFenloStyle style)
{
    applyWatchColorStyle(m_appearance, style);
    invalidateDial();
}

void TExWatch::SetHour(int hour)
{
    changeModel([&] { m_model.setHour(hour); });
}

void TExWatch::SetMinute(int minute)
{
    changeModel([&] { m_model.setMinute(minute); });
}

void TExWatch::WatchKeyDown(int key)
{
    std::optional<TWatchKey> k;
    switch (key) {
    case Qt::Key_A:
        k = TWatchKey::A;
        break;
    case Qt::Key_P:
        k = TWatchKey::P;
        break;
    case Qt::Key_PageUp:
        k = TWatchKey::PageUp;
        break;
    case Qt::Key_PageDown:
        k = TWatchKey::PageDown;
        break;
    case Qt::Key_Home:
        k = TWatchKey::Home;
        break;
    case Qt::Key_Left:
        k = TWatchKey::Left;
        break;
    case Qt::Key_Right:
        k = TWatchKey::Right;
        break;
    case Qt::Key_End:
        k = TWatchKey::End;
        break;
    // Any other key returns before changeModel, so nothing moves or repaints.
    default:
        return;
    }
    changeModel([&] { m_model.keyDown(*k); });
}

template <class Change>
void TExWatch::changeModel(Change &&change)
{
    // The order matters: syncHalf and RepaintHands read the model's new state, and SetAM inside
    // syncHalf may draw the whole clock.
    change();
    m_animationTimer->setEnabled(m_model.timerRunning());
    syncHalf();
    RepaintHands();
}

void TExWatch::syncHalf()
{
    // In Auto mode the box follows the hour shown, elsewhere the stored one;
    // following a time, it does not roll.
    const QScopedValueRollback internal(m_internalSet, true);
    // For example, in Auto mode showing 14:05: 14 is not below 12, so the box shows PM.
    SetAM(m_settings.Auto() ? shownTime().hour < 12 : m_model.am());
}

void TExWatch::SetAM(bool am)
{
    if (am == m_am)
        return;
    m_am = am;
    // Because syncHalf sets m_internalSet, the only roll comes from a click on the box with
    // Animation on, a shown box and a set AM/PM colour.
    if (Animation() && m_showAMPM && isColorSet(m_appearance.look().AMPMColor) && !m_internalSet)
        roll(!am);
    DrawWatch();
}

void TExWatch::settingsChanged()
{
    // Started or stopped before the model takes the mode, so ticks match Auto from the first
    // change.
    m_watchTimer->setEnabled(m_settings.Auto());
    changeModel([&] { m_model.setAuto(m_settings.Auto()); });
    invalidateDial();
}

void TExWatch::invalidateDial()
{
    m_dialDirty = true;
    update();
}

void TExWatch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ActivationChange
        || event->type() == QEvent::EnabledChange)
        invalidateDial();
}

void TExWatch::HandAnimationStep()
{
    changeModel([&] { m_model.animationStep(); });
}

void TExWatch::WatchTimerTick()
{
    changeModel([] {});
}

QRect TExWatch::AMPMRect() const { return watchAmPmBox(m_appearance, size(), m_showAMPM); }

void TExWatch::fitBitmaps()
{
    // Both bitmaps are resized together; the resized screen counts as erased, so DrawWatch copies
    // it into the cache.
    if (m_cache.Width() != width() || m_cache.Height() != height()) {
        m_cache.SetSize(width(), height());
        m_screen.SetSize(width(), height());
        m_screenErased = true;
    }
}

void TExWatch::DrawWatch()
{
    if (width() < 1 || height() < 1)
        return;
    fitBitmaps();
    const TWatchScene scene{
        m_appearance, size(), m_showAMPM, m_showNumbers, m_am, shownTime(), m_settings.Auto() && m_settings.Second()};
    // The margins a round dial leaves keep what the control showed. Hands
    // and the rolling box stay inside the dial, so the cache's margins are
    // the control's unless the control was erased since.
    if (m_screenErased) {
        // The freshly erased screen seeds the cache, so the margins outside a round dial show the
        // background.
        copyWhole(m_cache, m_screen);
        m_screenErased = false;
    }
    // The background, marks, numbers and the AM/PM box: what the cache holds.
    DrawBackground(&m_cache.Canvas(), scene);
    DrawDial(&m_cache.Canvas(), scene);
    DrawAMPM(&m_cache.Canvas(), scene);
    m_dialDirty = false;
    // Kept so that dialOutdated can spot look or font changes that raised no OnChange.
    m_drawnLook = m_appearance.look();
    m_drawnHourFont.Assign(m_appearance.HourFont());
    m_drawnAMPMFont.Assign(m_appearance.AMPMFont());
    composeScreen();
}

bool TExWatch::dialOutdated() const
{
    return !(m_drawnLook == m_appearance.look()) || !m_drawnHourFont.sameLook(m_appearance.HourFont())
           || !m_drawnAMPMFont.sameLook(m_appearance.AMPMFont());
}

void TExWatch::RepaintHands()
{
    // A dial still to be drawn is drawn whole by the coming paint.
    if (m_dialDirty) {
        update();
        return;
    }
    composeScreen();
}

void TExWatch::composeScreen()
{
    if (width() < 1 || height() < 1)
        return;
    fitBitmaps();
    TCanvas &screen = m_screen.Canvas();
    // Each frame starts from the cache, which removes the previous hands.
    copyWhole(m_screen, m_cache);
    // The roll frame is drawn before the hands, so the hands stay on top of the box.
    if (m_roll)
        DrawAmPmRollFrame(screen, m_appearance, m_roll->box, m_roll->strip, m_roll->y);
    const TWatchScene scene{
        m_appearance, size(), m_showAMPM, m_showNumbers, m_am, shownTime(), m_settings.Auto() && m_settings.Second()};
    DrawHands(&screen, scene);
    update();
}

void TExWatch::roll(bool toPM)
{
    const QRect box = AMPMRect();
    // The box's 1-pixel border is left out. For a box 20 high, h is 18: 18 frames of 10 ms, with y
    // going 0 to 17 toward PM or 18 down to 1 toward AM.
    const int h = box.height() - 2;
    if (h >= 1 && box.width() >= 3) {
        // One pixel a step, each frame on the screen at once: the roll is
        // over before the click that started it returns.
        m_roll = Roll{makeAmPmStrip(m_appearance, box.adjusted(1, 1, -1, -1).size()), box, toPM ? 0 : h};
        for (int i = 0; i < h; ++i) {
            composeScreen();
            // repaint paints at once, where update would wait for an event loop this loop never
            // returns to.
            repaint();
            m_rollPause(10ms);
            m_roll->y += toPM ? 1 : -1;
        }
        // Cleared, so later compositions show the box as the cache holds it.
        m_roll.reset();
    }
}

void TExWatch::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    guarded([this] {
        // Every paint draws a dial whose look changed, told or not.
        if (m_dialDirty || dialOutdated() || m_screen.Width() != width() || m_screen.Height() != height()) {
            fitBitmaps();
            const QColor back = palette().color(backgroundRole());
            // The fill becomes the margins that DrawWatch copies into the cache, because
            // m_screenErased is set.
            m_screen.Canvas().FillColor(Rect(0, 0, width(), height()), RGB(back.red(), back.green(), back.blue()));
            m_screenErased = true;
            DrawWatch();
        }
        QPainter painter(this);
        painter.drawImage(0, 0, m_screen.image());
    });
}

void TExWatch::resizeEvent(QResizeEvent *) { invalidateDial(); }

void TExWatch::mouseReleaseEvent(QMouseEvent *event)
{
    guarded([&] {
        // Whichever button is released sets the time.
        if (m_settings.Auto())
            return;
        const QPoint p = event->position().toPoint();
        const QRect watch = GetWatchRect(size(), m_appearance.look().Size);
        const QPoint center = GetCenter(watch);
        // Outside the dial's ellipse a click sets the minute; inside the AM/PM box it toggles the
        // half; anywhere else inside it sets the hour within the current half.
        if (!QRegion(watch, QRegion::Ellipse).contains(p)) {
            SetMinute(minuteAt(center, p));
        } else if (AMPMRect().contains(p)) {
            // With Animation on, the box rolls first; syncHalf then finds m_am already matching
            // the model's toggled half, so there is no second roll.
            if (Animation())
                SetAM(!m_am);
            changeModel([&] { m_model.toggleHalf(); });
        } else {
            SetHour(hourAt(center, p, m_am));
        }
    });
}

void TExWatch::mouseMoveEvent(QMouseEvent *event)
{
    // The pointing hand marks the one area whose click toggles the half.
    setCursor(AMPMRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace controls
