/*
 * Implements a spin edit: a QLineEdit with an embedded pair of arrows (TEsgSpinButton), whose two
 * arrows (TExTimerSpeedButton) are not widgets but painted regions of the pair. A press on the
 * pair finds the arrow under the mouse, moves focus to the edit, starts the hold-repeat timer and
 * clicks once; the click reaches the edit's StepUp or StepDown through the arrow's and the pair's
 * OnClick callbacks. The edit's text is the only value it reads: Value, FloatValue, DateValue and
 * TimeValue parse it on every call, and the setters clamp and write it back. Keys pass through
 * HandleKeyDown, HandleCharMessage and HandleKeyPress before QLineEdit sees what is left.
 */
#include "controls/base/editors/SpinEdit.h"

#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/CachedPanelStyle.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorKeys.h"
#include "controls/base/editors/SpinText.h"
#include "platform/IntText.h"
#include "platform/LocalTime.h"
#include "platform/ScopeGuard.h"
#include "platform/draw/Edges.h"
#include "platform/ui/ApplicationStyle.h"
#include "platform/ui/QtIntervalTimer.h"
#include "platform/ui/WidgetColors.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>
#include <utility>

namespace controls {

using namespace platform;

namespace {

// Hold-repeat timing: the first tick comes 400 ms after the press, and later ticks come 100 ms
// apart, because timerTick switches the interval on each tick.
constexpr auto kFirstRepeat = std::chrono::milliseconds(400);
constexpr auto kNextRepeat = std::chrono::milliseconds(100);
// Widths of the pair for the vertical and the horizontal direction; resizeEvent keeps the pair at
// least this wide.
constexpr int kVerticalWidth = 15;
constexpr int kHorizontalWidth = 20;

// The arrows of the classic up and down buttons: 7 by 4 pixels on a ground
// of the transparent colour (the lower-left pixel).
TBitmap makeArrowGlyph(bool up)
{
    // Row r (0 to 3) gets 2*half+1 black pixels centred on x = 4; for up, half = r, so the rows
    // are 1, 3, 5 and 7 pixels wide, giving a 7 by 4 arrow in rows 1 to 4 of a 9 by 6 image.
    QImage image(9, 6, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        for (int x = 4 - half; x <= 4 + half; ++x)
            image.setPixel(x, 1 + row, qRgb(0, 0, 0));
    }
    TBitmap glyph(image);
    glyph.setTransparent(true);
    return glyph;
}

// Made once: every spin button starts with the same two.
const TBitmap &arrowGlyph(bool up)
{
    // Function-local statics are built on the first call only, and C++ makes that first
    // construction thread-safe.
    static const TBitmap upGlyph = makeArrowGlyph(true);
    static const TBitmap downGlyph = makeArrowGlyph(false);
    return up ? upGlyph : downGlyph;
}

// The day count of today plus the elapsed fraction of the day: at 18:00, 64800000 / 86400000 adds
// 0.75.
TDateTime nowValue()
{
    const QDateTime now = platform::currentLocalTime();
    return *encodeDate(now.date().year(), now.date().month(), now.date().day())
           + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Equal limits mean no limits: with 0 and 0, any value passes through; with 1 and 10, 12 becomes
// 10 and -3 becomes 1.
template <class T>
T clampUnlessEqual(T value, T minimum, T maximum)
{
    if (minimum == maximum)
        return value;
    return value < minimum ? minimum : value > maximum ? maximum : value;
}

// Backspace (8) and Enter (13) are among these; IsValidSpinChar tells them apart.
bool isControlChar(QChar c) { return c.unicode() < 32; }

} // namespace

// ---- the arrow button ----

TExTimerSpeedButton::TExTimerSpeedButton(TEsgSpinButton &owner, TButtonDirection direction)
    : m_owner(owner), m_direction(direction)
{
}

TExTimerSpeedButton::~TExTimerSpeedButton() = default;

// An arrow has no widget of its own, so it is enabled exactly when its pair is.
bool TExTimerSpeedButton::isEnabled() const { return m_owner.isEnabled(); }

// Repaints only this arrow's rectangle of the pair.
void TExTimerSpeedButton::update() const { m_owner.update(m_geometry); }

void TExTimerSpeedButton::setGeometry(const QRect &rect)
{
    // Repaints the old rectangle before the move and the new one after it, so nothing of the old
    // place is left on screen.
    if (rect == m_geometry)
        return;
    update();
    m_geometry = rect;
    update();
}

void TExTimerSpeedButton::setButtonDirection(TButtonDirection direction)
{
    m_direction = direction;
    update();
}

void TExTimerSpeedButton::setFocusMark(bool mark)
{
    FTimeBtnState.setFlag(TTimeBtnStateFlag::tbFocusRect, mark);
    update();
}

void TExTimerSpeedButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void TExTimerSpeedButton::setWinXP(bool xp)
{
    m_isWinXP = xp;
    update();
}

void TExTimerSpeedButton::setGlyph(const TBitmap &glyph)
{
    m_glyph = glyph;
    m_glyph.setTransparent(true);
    update();
}

void TExTimerSpeedButton::setNumGlyphs(int count)
{
    // A count of 0 or below becomes 1.
    m_numGlyphs = std::max(1, count);
    update();
}

// The button owns the timer and binds its handler to itself; a timer given here before the first
// press replaces the QtIntervalTimer that repeatTimer would otherwise make.
void TExTimerSpeedButton::setRepeatTimer(std::unique_ptr<IntervalTimer> timer)
{
    m_repeatTimer = std::move(timer);
    m_repeatTimer->setHandler([this] { timerTick(); });
}

// The timer is made lazily at the first press that wants one.
IntervalTimer &TExTimerSpeedButton::repeatTimer()
{
    if (!m_repeatTimer)
        setRepeatTimer(std::make_unique<QtIntervalTimer>());
    return *m_repeatTimer;
}

void TExTimerSpeedButton::Click()
{
    if (OnClick)
        OnClick(&m_owner);
}

// OnLeftPress runs first, so the pair can hand focus to the edit before Click steps its value; the
// repeat starts at the first-repeat interval only when AllowTimer agrees, and the first step
// happens at once, not at the first tick.
void TExTimerSpeedButton::mousePress()
{
    m_pressed = true;
    if (OnLeftPress)
        OnLeftPress();
    if (AllowTimer()) {
        repeatTimer().setInterval(kFirstRepeat);
        repeatTimer().setEnabled(true);
    }
    m_owner.update();
    Click();
}

// A release stops the repeat and clicks nothing; mouseRelease only disables a timer that already
// exists.
void TExTimerSpeedButton::mouseRelease()
{
    m_pressed = false;
    if (m_repeatTimer)
        m_repeatTimer->setEnabled(false);
    m_owner.update();
}

// Clears the press and the hot look without a repaint, for a pair that is being hidden.
void TExTimerSpeedButton::stopHolding()
{
    m_pressed = false;
    m_hasMouse = false;
    if (m_repeatTimer)
        m_repeatTimer->setEnabled(false);
}

// Setting the interval on every tick turns the 400 ms first wait into 100 ms steps; a tick after
// the release, or while the pair is disabled, clicks nothing.
void TExTimerSpeedButton::timerTick()
{
    m_repeatTimer->setInterval(kNextRepeat);
    if (!m_pressed || !isEnabled())
        return;
    // A click that fails stops the repeating, so that it does not fail again each tick.
    platform::OnFailure stop([this] { m_repeatTimer->setEnabled(false); });
    Click();
}

// Repaints only when the hot state really changes.
void TExTimerSpeedButton::setHasMouse(bool hasMouse)
{
    if (hasMouse == m_hasMouse)
        return;
    m_hasMouse = hasMouse;
    update();
}

// The spin theme's part for the arrow's direction, in the pressed, hot or
// normal state; false when the holder's window has no spin theme.
bool TExTimerSpeedButton::paintThemed(TCanvas &canvas, const TRect &rect) const
{
    const TOpenTheme theme(ExXPVS(), &m_owner, QStringLiteral("spin"));
    // Up and down map to the vertical spin parts; right maps to the horizontal up part and left to
    // the horizontal down part, matching setDirection's use of right for up and left for down.
    const int part = m_direction == TButtonDirection::bdUp      ? SPNP_UP
                     : m_direction == TButtonDirection::bdDown  ? SPNP_DOWN
                     : m_direction == TButtonDirection::bdRight ? SPNP_UPHORZ
                                                                : SPNP_DOWNHORZ;
    // Pressed wins over hot, and hot wins over normal.
    return theme.DrawBackground(canvas, part, m_pressed ? TBS_PRESSED : m_hasMouse ? TBS_HOT : TBS_NORMAL, rect);
}

// Three looks, tried in order: with ButtonColor set, a flat fill in the colour for the state plus
// a small black triangle at fixed coordinates; else the theme's spin part when the XP look is on
// and the theme draws; else classic frame controls, with scroll-bar arrows for left and right, and
// push buttons carrying the glyph for up and down.
void TExTimerSpeedButton::paint(TCanvas &canvas) const
{
    // Drawn in the arrow's own coordinates from (0, 0); paintEvent shifts the origin and clips.
    const TRect r = Rect(0, 0, m_geometry.width(), m_geometry.height());
    if (isColorSet(m_owner.ButtonColor)) {
        canvas.FillColor(
            r, stateColor(m_owner.ButtonColor, m_owner.ButtonColorHot, m_owner.ButtonColorDown, m_hasMouse, m_pressed));
        switch (m_direction) {
        case TButtonDirection::bdLeft:
            fillPolygon(canvas, {{5, 5}, {3, 7}, {5, 9}}, clBlack);
            break;
        case TButtonDirection::bdRight:
            fillPolygon(canvas, {{3, 5}, {5, 7}, {3, 9}}, clBlack);
            break;
        case TButtonDirection::bdUp:
            fillPolygon(canvas, {{4, 4}, {8, 4}, {6, 2}}, clBlack);
            break;
        case TButtonDirection::bdDown:
            fillPolygon(canvas, {{4, 2}, {8, 2}, {6, 4}}, clBlack);
            break;
        }
        return;
    }
    if (m_isWinXP && paintThemed(canvas, r))
        return;
    if (m_direction == TButtonDirection::bdLeft || m_direction == TButtonDirection::bdRight) {
        const unsigned part = m_direction == TButtonDirection::bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        DrawFrameControl(canvas, r, DFC_SCROLL, part | (m_pressed ? DFCS_PUSHED : 0) | (m_flat ? DFCS_FLAT : 0));
        return;
    }
    DrawFrameControl(canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pressed ? DFCS_PUSHED : 0));
    drawSpeedButtonGlyph(canvas, size(), m_glyph, m_numGlyphs, isEnabled(), m_pressed);
}

QImage TExTimerSpeedButton::paintFace() const
{
    const platform::TWidgetColors colors(m_owner);
    // Each side is at least 1 pixel, so an arrow of zero size still gives a valid image.
    QImage image(std::max(m_geometry.width(), 1), std::max(m_geometry.height(), 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TCanvas canvas(&image);
    paint(canvas);
    return image;
}

// ---- the pair of arrows ----

TEsgSpinButton::TEsgSpinButton(QWidget *parent)
    : QWidget(parent), m_upButton(std::make_unique<TExTimerSpeedButton>(*this, TButtonDirection::bdUp)),
      m_downButton(std::make_unique<TExTimerSpeedButton>(*this, TButtonDirection::bdDown)),
      m_focusedButton(m_upButton.get())
{
    // The pair itself takes no focus by default; arrowPressed passes focus to the focus control,
    // so a click does not take focus away from the edit.
    setFocusPolicy(Qt::NoFocus);
    // The arrows' hot look follows the mouse without a button held.
    setMouseTracking(true);
    m_upButton->setGlyph(arrowGlyph(true));
    m_downButton->setGlyph(arrowGlyph(false));
    // Both arrow clicks are re-sent with the pair as the sender, to whichever of OnUpClick and
    // OnDownClick is set.
    m_upButton->OnClick = [this](QObject *) {
        if (OnUpClick)
            OnUpClick(this);
    };
    m_downButton->OnClick = [this](QObject *) {
        if (OnDownClick)
            OnDownClick(this);
    };
    m_upButton->OnLeftPress = [this] { arrowPressed(m_upButton.get()); };
    m_downButton->OnLeftPress = [this] { arrowPressed(m_downButton.get()); };
    // m_focusedButton starts as the up arrow, so the up arrow carries the focus mark.
    m_upButton->setFocusMark(true);
    resize(kVerticalWidth, 25);
    layoutButtons();
}

TEsgSpinButton::~TEsgSpinButton() = default;

// The old arrow loses the mark; the new one shows it only while the pair has focus.
void TEsgSpinButton::setFocusedButton(TExTimerSpeedButton *button)
{
    m_focusedButton->setFocusMark(false);
    m_focusedButton = button;
    m_focusedButton->setFocusMark(hasFocus());
}

// The pressed arrow becomes the focused one only for a pair that can take focus. The focus control
// gets focus when it is enabled and accepts focus; otherwise the pair takes focus itself if it
// allows tab focus.
void TEsgSpinButton::arrowPressed(TExTimerSpeedButton *button)
{
    if (focusPolicy() != Qt::NoFocus)
        setFocusedButton(button);
    if (m_focusControl && m_focusControl->isEnabled() && m_focusControl->focusPolicy() != Qt::NoFocus) {
        if (!m_focusControl->hasFocus())
            m_focusControl->setFocus(Qt::MouseFocusReason);
    } else if (focusPolicy() & Qt::TabFocus) {
        setFocus(Qt::MouseFocusReason);
    }
}

// Horizontally, up is the right arrow and down the left one, and the pair switches to the wider
// width.
void TEsgSpinButton::setDirection(TSpinDirection direction)
{
    m_direction = direction;
    const bool horizontal = direction == TSpinDirection::spHorizontal;
    m_upButton->setButtonDirection(horizontal ? TButtonDirection::bdRight : TButtonDirection::bdUp);
    m_downButton->setButtonDirection(horizontal ? TButtonDirection::bdLeft : TButtonDirection::bdDown);
    resize(horizontal ? kHorizontalWidth : kVerticalWidth, height());
    layoutButtons();
}

// An empty glyph restores the built-in arrow.
void TEsgSpinButton::setUpGlyph(const TBitmap &glyph)
{
    m_upButton->setGlyph(glyph.Empty() ? arrowGlyph(true) : glyph);
}

void TEsgSpinButton::setDownGlyph(const TBitmap &glyph)
{
    m_downButton->setGlyph(glyph.Empty() ? arrowGlyph(false) : glyph);
}

void TEsgSpinButton::SetWinXPLook(bool xp)
{
    m_upButton->setWinXP(xp);
    m_downButton->setWinXP(xp);
}

// Vertically, the arrows share one row: for h = 25, up gets rows 0 to 11 and down gets rows 11 to
// 24. Horizontally, down gets the left half and up starts one pixel past the middle: for w = 20,
// down is x 0 to 9 and up starts at x 11.
void TEsgSpinButton::layoutButtons()
{
    const int w = width();
    const int h = height();
    if (m_direction == TSpinDirection::spVertical) {
        const int upHeight = h / 2;
        m_upButton->setGeometry(QRect(0, 0, w, upHeight));
        m_downButton->setGeometry(QRect(0, upHeight - 1, w, h - upHeight + 1));
    } else {
        m_downButton->setGeometry(QRect(0, 0, w / 2, h));
        m_upButton->setGeometry(QRect(w / 2 + 1, 0, w / 2, h));
    }
}

// Down is tested first, so the row both vertical arrows share belongs to down, matching
// paintEvent, which draws down last.
TExTimerSpeedButton *TEsgSpinButton::arrowAt(QPoint point) const
{
    if (m_downButton->geometry().contains(point))
        return m_downButton.get();
    if (m_upButton->geometry().contains(point))
        return m_upButton.get();
    return nullptr;
}

void TEsgSpinButton::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    // The up arrow first: the down arrow lies over its last row.
    for (const TExTimerSpeedButton *arrow : {m_upButton.get(), m_downButton.get()}) {
        const QRect &place = arrow->geometry();
        // Each arrow is clipped to its own rectangle, with the origin moved to its corner;
        // RestoreDC(-1) undoes both before the next arrow.
        canvas.SaveDC();
        canvas.IntersectClipRect(Rect(place.left(), place.top(), place.right() + 1, place.bottom() + 1));
        canvas.SetWindowOrg({-place.left(), -place.top()});
        arrow->paint(canvas);
        canvas.RestoreDC(-1);
    }
}

void TEsgSpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Widening the pair triggers another resize event, which then lays out the arrows, so this one
    // returns.
    const int least = m_direction == TSpinDirection::spVertical ? kVerticalWidth : kHorizontalWidth;
    if (width() < least) {
        resize(least, height());
        return;
    }
    layoutButtons();
}

// While an arrow holds the mouse the hot look stays as it was, as a
// captured window hears no one else's enter and leave.
void TEsgSpinButton::hoverAt(std::optional<QPoint> point)
{
    if (m_captured)
        return;
    // Only an enabled pair shows a hot arrow; a point outside both arrows clears both.
    TExTimerSpeedButton *hot = point ? arrowAt(*point) : nullptr;
    for (TExTimerSpeedButton *arrow : {m_upButton.get(), m_downButton.get()})
        arrow->setHasMouse(arrow == hot && isEnabled());
}

void TEsgSpinButton::mousePressEvent(QMouseEvent *event)
{
    // Only the left button acts, and a second press while one arrow is held is ignored; the held
    // arrow keeps m_captured until the left button's release.
    if (event->button() != Qt::LeftButton || !isEnabled() || m_captured)
        return;
    TExTimerSpeedButton *arrow = arrowAt(event->position().toPoint());
    if (!arrow)
        return;
    m_captured = arrow;
    arrow->mousePress();
}

void TEsgSpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_captured)
        return;
    // The capture is cleared before hoverAt, which returns early while an arrow is captured; the
    // hot look is then set from the release point, or cleared when the point is outside the pair.
    TExTimerSpeedButton *arrow = std::exchange(m_captured, nullptr);
    arrow->mouseRelease();
    hoverAt(rect().contains(event->position().toPoint()) ? std::optional(event->position().toPoint()) : std::nullopt);
}

void TEsgSpinButton::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    hoverAt(event->position().toPoint());
}

void TEsgSpinButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hoverAt(std::nullopt);
}

// Without this, a hold whose release never arrives would leave the repeat timer clicking a hidden
// pair.
void TEsgSpinButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_captured = nullptr;
    m_upButton->stopHolding();
    m_downButton->stopHolding();
}

// With the pair focused, Space clicks the marked arrow, and Up or Down move the mark to that arrow
// and click it.
void TEsgSpinButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_focusedButton->Click();
        break;
    case Qt::Key_Up:
        setFocusedButton(m_upButton.get());
        m_upButton->Click();
        break;
    case Qt::Key_Down:
        setFocusedButton(m_downButton.get());
        m_downButton->Click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TEsgSpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusedButton->setFocusMark(true);
}

void TEsgSpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusedButton->setFocusMark(false);
}

// ---- the edit ----

TEsgSpinEdit::TEsgSpinEdit(QWidget *parent) : QLineEdit(parent)
{
    // The shared panel style is taken now and again on each change of the application style; when
    // none is available the edit keeps the style it has.
    const auto takePanelStyle = [this] {
        if (QStyle *style = CachedPanelStyle::shared())
            setStyle(style);
    };
    takePanelStyle();
    platform::followApplicationStyle(*this, takePanelStyle);
    // The pair is a child of the edit and hands focus to it, so pressing an arrow focuses the
    // edit.
    m_button = new TEsgSpinButton(this);
    m_button->resize(kVerticalWidth, 17);
    m_button->setFocusControl(this);
    m_button->OnUpClick = [this](QObject *) { UpButtonClick(); };
    m_button->OnDownClick = [this](QObject *) { DownButtonClick(); };
    setText(QStringLiteral("0"));
    layoutButton();
    // Without its editor the text takes nothing typed, pasted, dropped or composed.
    guardTextInput(*this, [this] { return editable(); });
}

// For a text height of 13, the least height is 15, or 19 with a single border.
int TEsgSpinEdit::minimumEditHeight() const { return minimumEditTextHeight(*this) + 2 + (m_borderSingle ? 4 : 0); }

// The right text margin keeps the text clear of the button: with a 15-pixel button and no single
// border, the margins are 3, 3, 20 and 0.
void TEsgSpinEdit::layoutButton()
{
    const int w = m_button->width();
    m_button->setGeometry(embeddedButtonRect(size(), w, m_borderSingle));
    const int inset = m_borderSingle ? 0 : 3;
    setTextMargins(inset, inset, w + inset + 2, 0);
}

void TEsgSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // Growing triggers another resize event, which does the layout, so this one returns.
    if (height() < minimumEditHeight()) {
        resize(width(), minimumEditHeight());
        return;
    }
    layoutButton();
}

void TEsgSpinEdit::setBorderSingle(bool single)
{
    m_borderSingle = single;
    setFrame(single);
    layoutButton();
}

void TEsgSpinEdit::setDirection(TSpinDirection direction)
{
    m_button->setDirection(direction);
    layoutButton();
}

void TEsgSpinEdit::setEditAlign(TEditAlign align)
{
    m_editAlign = align;
    const Qt::Alignment horizontal = align == TEditAlign::eaRight    ? Qt::AlignRight
                                     : align == TEditAlign::eaCenter ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TEsgSpinEdit::setSpinFlat(bool flat)
{
    m_spinFlat = flat;
    m_button->UpButton().setFlat(flat);
    m_button->DownButton().setFlat(flat);
}

void TEsgSpinEdit::SetWinXPLook(bool xp)
{
    m_isWinXP = xp;
    m_button->SetWinXPLook(xp);
}

// Blank text reads as 0; the result is not clamped to the limits on reading.
int TEsgSpinEdit::Value() const
{
    const QString trimmed = text().trimmed();
    if (trimmed.isEmpty())
        return 0;
    return parseInt32Or(trimmed, MinValue);
}

// With the editor disabled, the whole new text is selected.
void TEsgSpinEdit::setValue(int value)
{
    setText(QString::number(clampUnlessEqual(value, MinValue, MaxValue)));
    if (!m_editorEnabled)
        selectAll();
}

double TEsgSpinEdit::FloatValue() const
{
    // The integer minimum, as the Windows control falls back.
    return readFloatText(text()).value_or(double(MinValue));
}

void TEsgSpinEdit::setFloatValue(double value)
{
    setText(floatText(clampUnlessEqual(value, MinFloatValue, MaxFloatValue), m_precision));
}

// Empty text or "0" reads as now, with the time of day; unreadable text reads as MinDateValue.
TDateTime TEsgSpinEdit::DateValue() const
{
    const QString t = text();
    if (t.isEmpty() || t == QStringLiteral("0"))
        return nowValue();
    return readDateText(t).value_or(MinDateValue);
}

// The date and time setters share MinDateValue and MaxDateValue as limits.
void TEsgSpinEdit::setDateValue(TDateTime value)
{
    m_dateValue = clampUnlessEqual(value, MinDateValue, MaxDateValue);
    writeKeepingCaret(dateText(m_dateValue));
}

TDateTime TEsgSpinEdit::TimeValue() const { return readTimeText(text()).value_or(0); }

void TEsgSpinEdit::setTimeValue(TDateTime value)
{
    m_timeValue = clampUnlessEqual(value, MinDateValue, MaxDateValue);
    writeKeepingCaret(timeText(m_timeValue, ShowSeconds));
}

// The caret keeps its index, cut to the new length: caret 8 in "12:30:45" becomes 4 when the new
// text is "1:05".
void TEsgSpinEdit::writeKeepingCaret(const QString &text)
{
    const int caret = cursorPosition();
    setText(text);
    setCursorPosition(std::min(caret, int(text.size())));
}

// The current text is read as the new type and written back in that type's form.
void TEsgSpinEdit::setSpinType(TEsgSpinType type)
{
    m_spinType = type;
    switch (type) {
    case TEsgSpinType::sptNormal:
        setValue(Value());
        break;
    case TEsgSpinType::sptFloat:
        setFloatValue(FloatValue());
        break;
    case TEsgSpinType::sptDate:
        setDateValue(DateValue());
        break;
    case TEsgSpinType::sptTime:
        setTimeValue(TimeValue());
        break;
    }
}

// Rewrites the text at the new precision, but only for a float spin.
void TEsgSpinEdit::setPrecision(int precision)
{
    m_precision = precision;
    if (m_spinType == TEsgSpinType::sptFloat)
        setFloatValue(FloatValue());
}

void TEsgSpinEdit::StepUp(bool page) { step(1, page); }

void TEsgSpinEdit::StepDown(bool page) { step(-1, page); }

// A read-only edit beeps and steps nothing; page only changes the float step.
void TEsgSpinEdit::step(int sign, bool page)
{
    if (isReadOnly()) {
        editorBeep();
        return;
    }
    switch (m_spinType) {
    case TEsgSpinType::sptNormal:
        setValue(Value() + sign * Increment);
        break;
    case TEsgSpinType::sptFloat:
        setFloatValue(FloatValue() + sign * (page ? IncrementFloatPage : IncrementFloat));
        break;
    case TEsgSpinType::sptDate:
        stepDate(sign);
        break;
    case TEsgSpinType::sptTime:
        stepTime(sign);
        break;
    }
}

// The field to step is chosen by the caret against the date separators. With "dd.MM.yyyy" and text
// "15.03.2024", caret 1 steps the day, 4 the month and 8 the year; a caret right at a separator
// counts as the field before it.
void TEsgSpinEdit::stepDate(int sign)
{
    const TFormatSettings &fs = formatSettings();
    const QString format = fs.ShortDateFormat.toUpper();
    const bool monthFirst = format.indexOf(u'M') < format.indexOf(u'D');
    const QString t = text();
    const qsizetype first = t.indexOf(fs.DateSeparator);
    const qsizetype second = first < 0 ? -1 : t.indexOf(fs.DateSeparator, first + 1);
    const int caret = cursorPosition();
    int years = 0, months = 0, days = 0;
    if (first < 0 || caret <= first)
        (monthFirst ? months : days) = sign;
    else if (second < 0 || caret <= second)
        (monthFirst ? days : months) = sign;
    else
        years = sign;
    // The months and years are stepped by calendar: the 29th of February
    // becomes the 28th in a year without it.
    setDateValue(AddDateParts(years, months, days, DateValue(), 0));
}

void TEsgSpinEdit::stepTime(int sign)
{
    const TFormatSettings &fs = formatSettings();
    const QString t = text();
    const qsizetype first = t.indexOf(fs.TimeSeparator);
    const qsizetype second = first < 0 ? -1 : t.indexOf(fs.TimeSeparator, first + 1);
    const int caret = cursorPosition();
    // Minutes by default; hours before the first separator; seconds after the second separator
    // only when seconds are shown.
    double stepSize = IncrementMinutes / 1440.0;
    if (first < 0 || caret <= first)
        stepSize = IncrementHours / 24.0;
    else if (ShowSeconds && second >= 0 && caret > second)
        stepSize = IncrementSeconds / 86400.0;
    const TDateTime time = TimeValue();
    if (sign > 0) {
        setTimeValue(time + stepSize);
        return;
    }
    // A step down wraps below midnight: 6:00 (0.25) minus one hour is 1.25 − 0.0417 ≈ 1.208, which
    // becomes 0.208 (5:00), and 0:00 gives 0.958 (23:00). A step up adds the step without
    // wrapping.
    TDateTime wrapped = time + 1 - stepSize;
    if (wrapped > 1)
        wrapped -= 1;
    setTimeValue(wrapped);
}

void TEsgSpinEdit::UpButtonClick() { StepUp(false); }

void TEsgSpinEdit::DownButtonClick() { StepDown(false); }

bool TEsgSpinEdit::IsValidSpinChar(QChar key) const
{
    // Backspace is accepted only when the editor is enabled.
    if (key == QChar(8))
        return m_editorEnabled;
    const TFormatSettings &fs = formatSettings();
    const bool separator =
        key == fs.DecimalSeparator || key == fs.ThousandSeparator || key == fs.TimeSeparator || key == fs.DateSeparator;
    // Other non-digits, except the separators and '-', are accepted only as control characters
    // other than Enter.
    if (!separator && !key.isNumber() && key != u'-')
        return isControlChar(key) && key != QChar(13);

    const QString t = text();
    const QString selected = selectedText();
    bool valid = true;
    // In a number or float spin, a time or date separator is accepted only if it is also the
    // decimal or thousand separator.
    const auto foreignSeparator = [&](QChar sep) {
        return (m_spinType == TEsgSpinType::sptNormal || m_spinType == TEsgSpinType::sptFloat)
               && (sep == fs.DecimalSeparator || sep == fs.ThousandSeparator || sep == u'-' || sep == u'+');
    };
    if (key == fs.TimeSeparator && m_spinType != TEsgSpinType::sptTime)
        valid = foreignSeparator(key);
    if (key == fs.DateSeparator && m_spinType != TEsgSpinType::sptDate)
        valid = valid && foreignSeparator(key);
    // A minus goes only at the start, and only once, unless the selection replaces the minus that
    // is there.
    if (key == u'-') {
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        valid = valid && at == 0 && (!t.contains(u'-') || selected.contains(u'-'));
    }
    if (m_spinType == TEsgSpinType::sptNormal)
        valid = valid && (key.isNumber() || key == u'-');
    // A float takes no thousand separator unless it equals the decimal separator, and takes one
    // decimal separator. With precision 2, "3.14" rejects further digits while the caret is after
    // the point and nothing is selected.
    if (m_spinType == TEsgSpinType::sptFloat) {
        if (key == fs.ThousandSeparator && key != fs.DecimalSeparator)
            valid = false;
        if (key == fs.DecimalSeparator && t.contains(fs.DecimalSeparator) && !selected.contains(fs.DecimalSeparator))
            valid = false;
        const qsizetype point = t.indexOf(fs.DecimalSeparator);
        if (m_precision > 0 && point >= 0 && cursorPosition() > point && !hasSelectedText()
            && t.size() - point - 1 >= m_precision)
            valid = false;
    }
    // A time takes at most two separators.
    if (m_spinType == TEsgSpinType::sptTime && key == fs.TimeSeparator && t.count(fs.TimeSeparator) >= 2)
        valid = false;
    // With the editor disabled, only control characters pass.
    if (!m_editorEnabled)
        valid = valid && isControlChar(key);
    return valid;
}

// Arrow keys step by the normal increment and page keys by the page increment; setting key to 0
// keeps the key from going any further. Enter becomes a Tab when ReturnIsTab is set, and Delete is
// swallowed while the editor is disabled.
void TEsgSpinEdit::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_PageUp:
        StepUp(true);
        key = 0;
        return;
    case Qt::Key_PageDown:
        StepDown(true);
        key = 0;
        return;
    case Qt::Key_Up:
        StepUp(false);
        key = 0;
        return;
    case Qt::Key_Down:
        StepDown(false);
        key = 0;
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ReturnIsTab) {
            postTab(*this);
            key = 0;
        }
        return;
    case Qt::Key_Delete:
        if (!m_editorEnabled)
            key = 0;
        return;
    default:
        return;
    }
}

void TEsgSpinEdit::HandleCharMessage(QChar &key, bool numericKeypad)
{
    // With this option, the keypad '.' types the decimal separator of the format settings, for
    // example ',' where that is the separator.
    if (ExcelStyleDecimalSeparator && numericKeypad && key == u'.')
        key = formatSettings().DecimalSeparator;
}

void TEsgSpinEdit::HandleKeyPress(QChar &key)
{
    if (!IsValidSpinChar(key)) {
        editorBeep();
        key = QChar();
    }
}

// The key-down and character steps see every key, as the Windows edit's
// messages do; what is left reaches the edit only when it would not change
// a text that may not change.
void TEsgSpinEdit::keyPressEvent(QKeyEvent *event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    auto passed = splitKeyPress(
        *event, [this](int &key, Qt::KeyboardModifiers shift) { HandleKeyDown(key, shift); },
        [this, keypad](QChar &key) {
            HandleCharMessage(key, keypad);
            if (!key.isNull())
                HandleKeyPress(key);
        });
    // The event is accepted in every case, so a swallowed key does not reach the parent.
    if (passed && (editable() || !changesEditText(*passed)))
        QLineEdit::keyPressEvent(passed.get());
    event->accept();
}

// A composed text is what the Windows edit gets as characters one by one:
// each takes the steps a typed character takes, at the caret it finds.
void TEsgSpinEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString composed = event->commitString();
    if (composed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The empty event ends the composition in the edit before the committed characters are typed
    // one by one. Each goes in as a key press with its upper-case code and itself as the text, so
    // IsValidSpinChar judges it; any pre-edit text is shown again afterwards.
    QInputMethodEvent ended;
    QLineEdit::inputMethodEvent(&ended);
    for (const QChar c : composed) {
        QKeyEvent typed(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        keyPressEvent(&typed);
    }
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
    event->accept();
}

void TEsgSpinEdit::contextMenuEvent(QContextMenuEvent *event) { showEditMenu(*this, event->globalPos(), editable()); }

void TEsgSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A focus gained by a left click with the editor enabled keeps the click's caret instead of
    // selecting everything.
    if (AutoSelect && !((QApplication::mouseButtons() & Qt::LeftButton) && m_editorEnabled))
        selectAll();
}

void TEsgSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Text outside the limits is rewritten clamped, for example "25" becomes "10" with limits 1
    // and 10; text within the limits is left as typed.
    switch (m_spinType) {
    case TEsgSpinType::sptNormal: {
        const int value = Value();
        if (clampUnlessEqual(value, MinValue, MaxValue) != value)
            setValue(value);
        break;
    }
    case TEsgSpinType::sptFloat: {
        const double value = FloatValue();
        if (clampUnlessEqual(value, MinFloatValue, MaxFloatValue) != value)
            setFloatValue(value);
        break;
    }
    case TEsgSpinType::sptDate: {
        const TDateTime value = DateValue();
        if (clampUnlessEqual(value, MinDateValue, MaxDateValue) != value)
            setDateValue(value);
        break;
    }
    case TEsgSpinType::sptTime: {
        const TDateTime value = TimeValue();
        if (clampUnlessEqual(value, MinDateValue, MaxDateValue) != value)
            setTimeValue(value);
        break;
    }
    }
}

} // namespace controls
