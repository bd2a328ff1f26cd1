/*
 * Draws and drives a check box by hand on a plain widget: the box comes from the active theme or
 * from a classic frame control, and the caption is drawn beside it. Keyboard, mouse and shortcut
 * events set the pressed, hot and focused flags and then call Toggle and Click, and paint reads
 * those flags with the state, alignment and colours. A state change from the keyboard or the mouse
 * always runs Toggle before Click, so OnClick sees the new state. A read-only box skips only the
 * flip, so clicks are still reported.
 */
#include "controls/base/editors/ExCheckBox.h"

#include "controls/base/OfficeTheme.h"
#include "controls/base/ThemeBinding.h"
#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorKeys.h"
#include "platform/HandlerGuard.h"
#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace controls {

using namespace platform;

namespace {

constexpr int kBox = 13;
constexpr int kThemedBox = 14;
constexpr int kStrip = 20;
constexpr int kBoxArea = 16;
constexpr TColor kDisabledShadow = 0x808080;

} // namespace

TExCheckBox::TExCheckBox(QWidget *parent) : QWidget(parent)
{
    resize(98, 20);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    updateAccelerator();
}

// Right-justified with width 98, the box starts at x 83 themed or 85 classic. Centred with height
// 20, y is 20/2-6 = 4. Bottom-aligned with height 20, y is 6 themed or 3 classic.
QRect TExCheckBox::boxRect() const
{
    // The themed box is a pixel larger and sits a pixel further in at the
    // right and three pixels lower at the bottom than the classic one.
    const bool themed = IsThemedComCtl6();
    const int size = themed ? kThemedBox : kBox;
    const int x = m_alignment == TLeftRight::taRightJustify ? width() - (themed ? kThemedBox + 1 : kBox) : 0;
    int y = 4;
    if (m_btnVAlign == TTextLayout::tlCenter)
        y = height() / 2 - 6;
    else if (m_btnVAlign == TTextLayout::tlBottom)
        y = height() - (themed ? kThemedBox : 17);
    return {x, y, size, size};
}

int TExCheckBox::themeState() const
{
    const int checkState = m_state == TCheckBoxState::cbChecked  ? CBS_CHECKEDNORMAL
                           : m_state == TCheckBoxState::cbGrayed ? CBS_MIXEDNORMAL
                                                                 : CBS_UNCHECKEDNORMAL;
    // Adds 0 to 3 to the normal state of the check state's group. Disabled outranks pressed, and
    // pressed outranks hot.
    const int phase = !isEnabled() ? 3 : m_down ? 2 : m_hot ? 1 : 0;
    return checkState + phase;
}

QRect TExCheckBox::stateStrip() const
{
    return m_alignment == TLeftRight::taRightJustify ? QRect(width() - kStrip, 0, kStrip, height())
                                                     : QRect(0, 0, kStrip, height());
}

void TExCheckBox::setState(TCheckBoxState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update(stateStrip());
}

// Unlike setState, this sets the state even when it is unchanged and repaints the whole control.
void TExCheckBox::setChecked(bool checked)
{
    m_state = checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    update();
}

void TExCheckBox::setCaption(const QString &caption)
{
    m_caption = caption;
    // The caption also becomes the window title, and the accelerator is grabbed again from the new
    // text.
    setWindowTitle(caption);
    updateAccelerator();
    update();
}

void TExCheckBox::updateAccelerator() { m_accelerator = grabAccelerator(*this, m_accelerator, m_caption); }

void TExCheckBox::setButtonVertAlign(TTextLayout align)
{
    if (align == m_btnVAlign)
        return;
    m_btnVAlign = align;
    update();
}

void TExCheckBox::setAlignment(TLeftRight alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TExCheckBox::setEllipsis(bool ellipsis)
{
    if (ellipsis == m_ellipsis)
        return;
    m_ellipsis = ellipsis;
    update();
}

void TExCheckBox::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    repaint();
}

void TExCheckBox::setColor(TColor color)
{
    m_color = color;
    update();
}

void TExCheckBox::setFontColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TExCheckBox::Toggle()
{
    if (!m_readOnly)
        setChecked(!Checked());
}

void TExCheckBox::Click()
{
    platform::guarded([this] {
        if (OnClick)
            OnClick(this);
    });
}

bool TExCheckBox::inside(QPoint pos) const
{
    // Both edges count as inside, so a point at x equal to width() still toggles on release.
    return pos.x() >= 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height();
}

void TExCheckBox::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    // With ReturnIsTab, Return or Enter posts a Tab, and the handler and the later checks see Tab
    // instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_returnIsTab) {
        key = Qt::Key_Tab;
        postTab(*this);
    }
    if (key == Qt::Key_Space) {
        m_down = true;
        m_spacePressed = true;
    }
    // OnKeyDown gets the key by reference; if it changes the key to Tab, the key press is not
    // passed on.
    if (OnKeyDown)
        platform::guarded([&] { OnKeyDown(this, key, event->modifiers()); });
    if (key == Qt::Key_Tab)
        return;
    QWidget::keyPressEvent(event);
}

void TExCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    // Only a real release of a Space pressed here toggles: auto-repeats and a Space pressed
    // elsewhere are ignored.
    if (key == Qt::Key_Space && !event->isAutoRepeat() && m_spacePressed) {
        m_spacePressed = false;
        m_down = false;
        // Toggle runs before Click, so OnClick sees the new state; a read-only box still clicks.
        Toggle();
        Click();
    }
    if (OnKeyUp)
        platform::guarded([&] { OnKeyUp(this, key, event->modifiers()); });
    QWidget::keyReleaseEvent(event);
}

void TExCheckBox::mousePressEvent(QMouseEvent *)
{
    // A press of any button presses the box, the right and middle ones too.
    m_mouseDown = true;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    m_down = true;
    // Only the 16-pixel square from the box's top-left corner is repainted.
    update(QRect(boxRect().topLeft(), QSize(kBoxArea, kBoxArea)));
}

void TExCheckBox::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void TExCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseDown)
        m_down = inside(event->position().toPoint());
}

void TExCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool began = m_mouseDown;
    m_mouseDown = false;
    m_down = false;
    // The release toggles only when the press began here, the pointer is still over the control
    // and the box has the focus.
    if (inside(event->position().toPoint()) && hasFocus() && began) {
        Toggle();
        Click();
    }
    update(QRect(boxRect().topLeft(), QSize(kBoxArea, kBoxArea)));
}

void TExCheckBox::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hot = true;
    update(QRect(boxRect().topLeft(), QSize(kBoxArea, kBoxArea)));
}

void TExCheckBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update(QRect(boxRect().topLeft(), QSize(kBoxArea, kBoxArea)));
}

void TExCheckBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focused = true;
    update();
}

void TExCheckBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focused = false;
    m_spacePressed = false;
    update();
}

bool TExCheckBox::event(QEvent *event)
{
    // The caption's accelerator toggles without calling Click, and it is consumed even while the
    // box is disabled or hidden.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == m_accelerator) {
        if (isEnabled() && isVisible()) {
            Toggle();
            if (focusPolicy() & Qt::TabFocus)
                setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
    return QWidget::event(event);
}

void TExCheckBox::paint(TCanvas &canvas)
{
    setCanvasFont(canvas.Font(), font(), m_fontColor);
    if (!m_transparent)
        canvas.FillColor(Rect(0, 0, width(), height()), m_color);

    // Falls back to the classic frame control when themes are off or the theme cannot draw the
    // box.
    if (!(IsThemedComCtl6()
          && TOpenTheme(ExXPVS(), this, QStringLiteral("button"))
                 .DrawBackground(canvas, BP_CHECKBOX, themeState(), fromQRect(boxRect())))) {
        unsigned state = DFCS_BUTTONCHECK;
        if (m_state == TCheckBoxState::cbChecked)
            state |= DFCS_CHECKED;
        // A grayed state and a disabled box both draw the classic box inactive.
        if (m_state == TCheckBoxState::cbGrayed || !isEnabled())
            state |= DFCS_INACTIVE;
        DrawFrameControl(canvas, fromQRect(boxRect()), DFC_BUTTON, state);
    }

    // With width 98, left-justified text spans 15 to 98 from y 4; right-justified text spans 6 to
    // 89.
    TRect r = Rect(0, 0, width(), height());
    if (m_alignment == TLeftRight::taLeftJustify) {
        r.Left += 9;
    } else {
        r.Left = 0;
        r.Right -= 9;
    }
    r.Top += 4;
    r.Left += 6;
    const unsigned flags = m_ellipsis ? DT_END_ELLIPSIS : 0u;
    canvas.Brush().setStyle(TBrushStyle::bsClear);
    // A disabled caption is drawn twice: once in white one pixel down and right, then in
    // kDisabledShadow at its place.
    if (!isEnabled()) {
        TRect shadow = OffsetRect(r, 1, 1);
        canvas.Font().setColor(clWhite);
        canvas.DrawText(m_caption, shadow, flags);
        canvas.Font().setColor(kDisabledShadow);
    }
    TRect text = r;
    canvas.DrawText(m_caption, text, flags);
    if (m_focused) {
        TRect measure = r;
        // DT_CALCRECT only measures the text. The focus rectangle is then grown two pixels to the
        // left and one to the right and bottom.
        canvas.DrawText(m_caption, measure, flags | DT_CALCRECT);
        canvas.Brush().setStyle(TBrushStyle::bsSolid);
        canvas.DrawFocusRect(Rect(measure.Left - 2, measure.Top, measure.Right + 1, measure.Bottom + 1));
    }
}

void TExCheckBox::paintEvent(QPaintEvent *)
{
    platform::TWidgetCanvas canvas(*this);
    paint(canvas);
}

} // namespace controls
