/*
 * Keeps a caption label placed beside a control it does not belong to: the label is a sibling on
 * the control's parent, and an event filter on the control reruns place() on moves, resizes,
 * shows, hides, font and enabled changes, and moves the label along when the control changes
 * parent. The same filter, installed on the label, turns its mouse presses and releases into
 * OnClick and OnDblClick. Every setter stores its value and then calls place(), which does nothing
 * until setCaption has made the label.
 */
#include "controls/base/editors/AttachedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace controls {

// Places to the left end the caption margin pixels before the control, measured by captionWidth
// rather than by the label's width. For a control at (100, 50) sized 80 by 20, a label 40 by 14, a
// caption 36 wide and margin 4: left of it x = 60, centred y = 53, above y = 32, below y = 74,
// right of it x = 184, right-aligned x = 140, centred x = 120.
QPoint labelTopLeft(TLabelPosition position, const QRect &control, QSize label, int captionWidth, int margin)
{
    const int l = control.left();
    const int t = control.top();
    const int w = control.width();
    const int h = control.height();
    const int leftOf = l - captionWidth - margin;
    const int centredTop = t + (h - label.height()) / 2;
    const int centredLeft = l + (w - label.width()) / 2;
    const int bottomAligned = t + h - label.height();
    const int above = t - label.height() - margin;
    const int below = t + h + margin;
    const int rightOf = l + w + margin;
    const int rightAligned = l + w - label.width();
    using P = TLabelPosition;
    switch (position) {
    case P::lpLeftTop:
        return {leftOf, t};
    case P::lpLeftCenter:
        return {leftOf, centredTop};
    case P::lpLeftBottom:
        return {leftOf, bottomAligned};
    case P::lpTopLeft:
        return {l, above};
    case P::lpBottomLeft:
        return {l, below};
    case P::lpLeftTopLeft:
        return {l - margin, t};
    case P::lpLeftCenterLeft:
        return {l - margin, centredTop};
    case P::lpLeftBottomLeft:
        return {l - margin, bottomAligned};
    case P::lpTopCenter:
        return {centredLeft, above};
    case P::lpBottomCenter:
        return {centredLeft, below};
    case P::lpRightTop:
        return {rightOf, t};
    case P::lpRightCenter:
        return {rightOf, centredTop};
    case P::lpRighBottom:
        return {rightOf, bottomAligned};
    case P::lpTopRight:
        return {rightAligned, above};
    case P::lpBottomRight:
        return {rightAligned, below};
    }
    // Reached only for a value outside the enumeration; the label then sits on the control's
    // top-left corner.
    return {l, t};
}

TAttachedLabel::TAttachedLabel(QWidget &control) : QObject(&control), m_control(control), m_font(control.font())
{
    // The object is the control's child, so it goes with the control; the filter is what keeps the
    // label in step with it.
    control.installEventFilter(this);
}

// The guarded pointer reads null once the parent has freed the label, so this then deletes
// nothing.
TAttachedLabel::~TAttachedLabel() { delete m_label.data(); }

QString TAttachedLabel::caption() const { return m_label ? m_label->Caption() : QString(); }

void TAttachedLabel::setCaption(const QString &caption)
{
    if (!m_label) {
        // Made on the control's parent so it can stand outside the control's area; the filter
        // installed on it feeds the click events, and followEnabled gives it the control's enabled
        // state from the start.
        m_label = new platform::TLabel(m_control.parentWidget());
        m_label->setBuddy(&m_control);
        m_label->installEventFilter(this);
        followEnabled();
    }
    m_label->setCaption(caption);
    place();
}

void TAttachedLabel::setPosition(TLabelPosition position)
{
    m_position = position;
    place();
}

void TAttachedLabel::setMargin(int margin)
{
    m_margin = margin;
    place();
}

void TAttachedLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    place();
}

void TAttachedLabel::setAlwaysEnabled(bool always)
{
    m_alwaysEnabled = always;
    place();
}

void TAttachedLabel::setFont(const QFont &font)
{
    // While the control's font is shown, the given font is dropped, not stored for later.
    if (m_useControlFont)
        return;
    m_font = font;
    place();
}

void TAttachedLabel::setUseControlFont(bool use)
{
    m_useControlFont = use;
    place();
}

void TAttachedLabel::setControlFocused(bool focused)
{
    // Without focusLabel the bold state is left as it is.
    if (!m_focusLabel)
        return;
    m_bold = focused;
    place();
}

void TAttachedLabel::setMeasureWithoutPrefix(bool without)
{
    m_measureWithoutPrefix = without;
    place();
}

void TAttachedLabel::place()
{
    if (!m_label)
        return;
    m_label->setAutoFillBackground(!m_transparent);
    QFont font = m_useControlFont ? m_control.font() : m_font;
    if (m_bold)
        font.setBold(true);
    m_label->setFont(font);
    // The font goes on first so that adjustSize sizes the label in the font it will show.
    m_label->adjustSize();
    const QString measured = m_measureWithoutPrefix
                                 ? platform::readAccelMarks(m_label->Caption()).shown
                                 : QString(m_label->Caption()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Measured as the label lays out its text, so that a label sized to
    // its caption ends where the place it is given says.
    const int captionWidth = QFontMetrics(font).size(0, measured).width();
    m_label->move(labelTopLeft(m_position, m_control.geometry(), m_label->size(), captionWidth, m_margin));
    // A control hidden by its own hide() hides the label with it; a label with no parent stays
    // hidden.
    m_label->setVisible(!m_control.isHidden() && m_label->parentWidget() != nullptr);
}

void TAttachedLabel::followEnabled()
{
    // An always-enabled label keeps whatever state it has; writing the flag
    // changes nothing until the control is next enabled or disabled.
    if (m_label && !m_alwaysEnabled)
        m_label->setEnabled(m_control.isEnabled());
}

void TAttachedLabel::followParent()
{
    // Qt hides a widget it reparents, so place() runs to show the label again wherever the control
    // is not hidden.
    if (m_label && m_label->parentWidget() != m_control.parentWidget()) {
        m_label->setParent(m_control.parentWidget());
        place();
    }
}

bool TAttachedLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_control) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::FontChange:
            place();
            break;
        case QEvent::EnabledChange:
            // With followsEnabled off the enabled state is left alone, but the label is still
            // placed again.
            if (m_followsEnabled)
                followEnabled();
            place();
            break;
        case QEvent::ParentChange:
            followParent();
            break;
        default:
            break;
        }
    } else {
        // The only other object watched is the label; it is not asked for
        // through the guarded pointer, which may be half torn down here. A
        // click is a left press and release on it; the release that ends a
        // double click is none.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_leftPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The exchange clears the flag on every release, so each click needs its own left
            // press; a release outside the label's rect is no click.
            const bool click = std::exchange(m_leftPressed, false) && mouse->button() == Qt::LeftButton
                               && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
            if (click && OnClick)
                OnClick();
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Clearing the flag keeps the release that ends the double click from also firing
            // OnClick.
            m_leftPressed = false;
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && OnDblClick)
                OnDblClick();
            break;
        default:
            break;
        }
    }
    // Never eats an event: the control and the label still handle everything they receive.
    return false;
}

} // namespace controls
