#include "controls/dropdown/TimePickerDropDown.h"

#include "controls/base/DateText.h"
#include "controls/base/EditMask.h"
#include "controls/base/FormatSettings.h"
#include "controls/base/editors/MaskTyping.h"
#include "controls/base/editors/PickerBase.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/Watch.h"
#include "controls/dropdown/core/TimeText.h"
#include "platform/ui/QtColor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace controls {

TExWatch *TExTimePickerDropDown::Watch() const { return m_watch; }
TDateTimePickerBase *TExTimePickerDropDown::TimePicker() const { return m_picker; }

namespace {

constexpr int WatchSide = 170;

QTime toQTime(const TWatchTime &t) { return QTime(t.hour, t.minute, t.second, t.msec); }

TDateTime pickerValue(const TWatchTime &t) { return encodeTime(t.hour, t.minute, t.second, t.msec).value_or(0); }

TWatchTime pickerTime(TDateTime value)
{
    const double fraction = value - std::floor(value);
    const int ms = std::clamp(int(std::lround(fraction * 86400000.0)), 0, 86399999);
    return {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}

// Keys the popup keeps from the edit unless Alt is held: they would move
// its caret or reach its closing keys.
bool popupKey(const QKeyEvent &event)
{
    const int key = event.key();
    return (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down)
           && !(event.modifiers() & Qt::AltModifier);
}

} // namespace

TExTimePickerDropDown::TExTimePickerDropDown(TConstructKey key, QWidget *parent) : TExCustomDropDown(key, parent) {}

void TExTimePickerDropDown::Initialize()
{
    TExCustomDropDown::Initialize();
    setEditorEnabled(false);
    setDropDownEnabled(true);
    DropDownHeader().setVisible(false);
    DropDownFooter().setVisible(false);
    applyMask();
    showTime();
}

QChar TExTimePickerDropDown::separator() const { return formatSettings().TimeSeparator; }

void TExTimePickerDropDown::applyMask()
{
    const QScopedValueRollback internal(m_internalCall, true);
    setInputMask(inputMaskFromEditMask(timeEditMask(m_showSeconds, separator())));
}

void TExTimePickerDropDown::showTime()
{
    const QScopedValueRollback internal(m_internalCall, true);
    SetPlainText(FormatTime(m_time, m_showSeconds, separator()));
}

void TExTimePickerDropDown::setMaskedText(const QString &text)
{
    setText(TEditMask(timeEditMask(m_showSeconds, separator())).laidOut(text));
}

QTime TExTimePickerDropDown::Time() const { return toQTime(m_time); }

void TExTimePickerDropDown::setTime(const QTime &time)
{
    if (!time.isValid())
        return;
    storeTime(fromQTime(time));
    if (DroppedDown()) {
        m_atOpening = fromQTime(time);
        setCancelText(Value());
    }
}

void TExTimePickerDropDown::storeTime(const TWatchTime &t)
{
    if (t == m_time)
        return;
    m_time = t;
    showTime();
    if (DroppedDown() && m_watch) {
        m_watch->setTime(toQTime(t));
        if (m_showTimePicker && m_picker)
            m_picker->setPlatformDateTime(pickerValue(t));
    }
}

void TExTimePickerDropDown::showHeldTime()
{
    const std::optional<TParsedTime> parsed = parseTimeText(displayText(), m_showSeconds, separator());
    if (!parsed || !(parsed->time == m_time))
        showTime();
}

void TExTimePickerDropDown::setShowSeconds(bool show)
{
    if (show == m_showSeconds)
        return;
    m_showSeconds = show;
    {
        const QScopedValueRollback internal(m_internalCall, true);
        setInputMask(QString());
        SetPlainText(QString());
    }
    applyMask();
    showTime();
}

void TExTimePickerDropDown::changeTime(const TWatchTime &time)
{
    if (time == m_time)
        return;
    storeTime(time);
    if (OnTimeChange)
        OnTimeChange(this);
}

void TExTimePickerDropDown::SetComponentStyle(TFenloStyle style)
{
    TExCustomDropDown::SetComponentStyle(style);
    applyWatchColorStyle(m_watchAppearance, style);
}

// ---- the popup ----

void TExTimePickerDropDown::EnsureDropDownForm()
{
    TExCustomDropDown::EnsureDropDownForm();
    if (!m_panel) {
        m_panel = new QWidget(DropDownForm());
        m_panel->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(m_panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_panel->resize(WatchSide, 180);
    }
    ensureWatch();
    SetDropDownControl(m_panel);
}

void TExTimePickerDropDown::ensureWatch()
{
    // Made with the panel, and again when a caller deleted it.
    if (m_panel && !m_watch) {
        m_watch = new TExWatch(m_panel);
        static_cast<QVBoxLayout *>(m_panel->layout())->insertWidget(0, m_watch, 1);
    }
}

void TExTimePickerDropDown::PrepareDropDown()
{
    // The clock opens on the time the control holds; the edit shows it too.
    showHeldTime();
    TExCustomDropDown::PrepareDropDown();
    ensureWatch();
    if (!m_panel)
        return;
    m_atOpening = m_time;
    // A click elsewhere keeps the time the clock was set to.
    DropDownForm()->setCancelOnDeActivate(false);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, platform::toQColor(DropDownColor()));
    m_panel->setPalette(palette);
    m_watch->OnChange = nullptr;
    m_watch->StopAnimation();
    m_watch->setAppearance(m_watchAppearance);
    m_watch->setSettings(m_watchSettings);
    m_watch->setShowAMPM(m_showWatchAMPM);
    m_watch->setShowNumbers(m_showWatchNumbers);
    m_watch->setAnimation(m_animation);
    m_watch->setAnimationFactor(m_animationFactor);
    if (!m_watchSettings.Auto())
        m_watch->setTime(toQTime(m_time));
    m_watch->OnChange = [this](QObject *) { watchChanged(); };
    int height = WatchSide;
    if (m_showTimePicker) {
        if (!m_picker) {
            m_picker = new TDateTimePickerBase(m_panel);
            m_picker->setPlatformKind(TDateTimeKind::dtkTime);
            static_cast<QVBoxLayout *>(m_panel->layout())->addWidget(m_picker);
            bindControlKeys(*m_picker);
        }
        m_picker->OnChange = nullptr;
        m_picker->setFormat(m_showSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        m_picker->show();
        m_picker->setPlatformDateTime(pickerValue(m_time));
        m_picker->OnChange = [this](QObject *) { timePickerChanged(); };
        height += m_picker->sizeHint().height();
    } else if (m_picker) {
        m_picker->hide();
    }
    m_panel->resize(WatchSide, height);
}

void TExTimePickerDropDown::CloseDropDown(bool cancel)
{
    // A hand still walking at a cancel would set the time the cancel took
    // back; closed otherwise, the walk ends on its target and sets that.
    if (m_watch && cancel)
        m_watch->StopAnimation();
    // A closed popup's clock holds the time of its last opening, not the
    // time typed since.
    const bool open = DropDownForm() && DropDownForm()->isVisible();
    QPointer<TExTimePickerDropDown> alive(this);
    TExCustomDropDown::CloseDropDown(cancel);
    if (alive && open && !cancel && m_watch)
        storeTime(fromQTime(m_watch->Time()));
}

void TExTimePickerDropDown::AfterCloseDropDown()
{
    TExCustomDropDown::AfterCloseDropDown();
    if (!m_watch)
        return;
    // A cancel puts the time of the opening back after this.
    storeTime(fromQTime(m_watch->Time()));
    // The clock serves the edit while the popup is open, and until a hand
    // still walking at the close reaches its target.
    if (!m_watch->animationTimer().isEnabled())
        m_watch->OnChange = nullptr;
    if (m_picker)
        m_picker->OnChange = nullptr;
}

void TExTimePickerDropDown::RestoreDropDownValue()
{
    // A cancel: the time of the opening, in the edit and on the clock.
    m_time = m_atOpening;
    showTime();
    if (m_watch)
        m_watch->setTime(toQTime(m_time));
    if (m_picker)
        m_picker->setPlatformDateTime(pickerValue(m_time));
}

void TExTimePickerDropDown::watchChanged()
{
    const TWatchTime shown = fromQTime(m_watch->Time());
    if (m_showTimePicker && m_picker && m_picker->isVisible() && !(pickerTime(m_picker->PlatformDateTime()) == shown)) {
        const platform::TNotifyEvent keep = std::move(m_picker->OnChange);
        m_picker->OnChange = nullptr;
        m_picker->setPlatformDateTime(pickerValue(shown));
        m_picker->OnChange = keep;
        if (OnTimeChange)
            OnTimeChange(this);
    }
    storeTime(shown);
}

void TExTimePickerDropDown::timePickerChanged()
{
    if (m_picker && m_watch && !m_watchSettings.Auto())
        m_watch->setTime(toQTime(pickerTime(m_picker->PlatformDateTime())));
}

// ---- keys ----

void TExTimePickerDropDown::DropDownFormKeyDown(QKeyEvent &event)
{
    QPointer<TExTimePickerDropDown> alive(this);
    if (!popupKey(event))
        TExCustomDropDown::DropDownFormKeyDown(event);
    if (alive && m_watch && DropDownForm() && DropDownForm()->isVisible())
        m_watch->WatchKeyDown(event.key());
}

void TExTimePickerDropDown::DropDownFormKeyUp(QKeyEvent &event)
{
    if (!popupKey(event))
        TExCustomDropDown::DropDownFormKeyUp(event);
}

void TExTimePickerDropDown::ControlKeyDown(QKeyEvent &event)
{
    if (!popupKey(event))
        TExCustomDropDown::ControlKeyDown(event);
}

void TExTimePickerDropDown::ControlKeyUp(QKeyEvent &event)
{
    if (!popupKey(event))
        TExCustomDropDown::ControlKeyUp(event);
}

void TExTimePickerDropDown::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TExCustomDropDown::HandleKeyDown(key, shift);
    if (shift & (Qt::AltModifier | Qt::ControlModifier))
        return;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EditorEnabled()) {
        // Enter takes the time held, which the edit then shows.
        showHeldTime();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Qt's masked edit keeps its caret off the separators: moved onto
        // one from the left it goes past it, from the right before the
        // digit left of it. The caret thus always lies within a part; the
        // place just before a separator is never the caret's here.
        const int caret = cursorPosition();
        changeTime(stepTimePart(m_time, displayText(), caret, key == Qt::Key_Up, m_showSeconds, separator()));
        setCursorPosition(caret);
        key = 0;
    } else if (key == Qt::Key_Delete && !isReadOnly()) {
        // The mask blanks the character; the typed rules would cut it out.
        del();
        key = 0;
    }
}

void TExTimePickerDropDown::HandleCharMessage(QChar &key)
{
    if (!EditorEnabled() || key.unicode() == 13) {
        TExCustomDropDown::HandleCharMessage(key);
        return;
    }
    // The mask places the character, not the typed rules.
    HandleKeyPress(key);
    if (!key.isNull() && typeIntoMask(*this, TEditMask(timeEditMask(m_showSeconds, separator())), key))
        key = QChar();
}

void TExTimePickerDropDown::HandleKillFocus(QFocusEvent &event)
{
    TExCustomDropDown::HandleKillFocus(event);
    // Leaving the edit for another control, the text is the time held.
    if (event.reason() != Qt::PopupFocusReason)
        showHeldTime();
}

void TExTimePickerDropDown::HandleTextChange()
{
    TExCustomDropDown::HandleTextChange();
    if (!EditorEnabled() || m_internalCall)
        return;
    const std::optional<TParsedTime> parsed = parseTimeText(displayText(), m_showSeconds, separator());
    if (!parsed)
        return;
    m_time = parsed->time;
    if (parsed->rewrite)
        showTime();
}

} // namespace controls
