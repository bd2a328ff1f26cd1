#pragma once
// A wheel turned over a control is offered to the control's parent before
// the control turns it, so that a panel that scrolls its controls as a
// whole can take it. Qt hands the wheel to the widget under the mouse
// first; the offer is an event of our own that the parent takes by
// accepting it, in its event() or in an event filter. A parent that does
// not know it leaves it, and the control turns the wheel itself.
#include <QEvent>
#include <QPoint>
#include <QPointF>

class QWheelEvent;
class QWidget;

namespace controls {

class TParentWheelEvent : public QEvent {
public:
    // The event type, registered with the first use.
    static QEvent::Type Kind();

    // The wheel as the parent sees it: the position in its coordinates.
    TParentWheelEvent(const QWheelEvent &wheel, QPointF position);

    QPoint angleDelta() const { return m_angleDelta; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    Qt::MouseButtons buttons() const { return m_buttons; }
    QPointF position() const { return m_position; }
    QPointF globalPosition() const { return m_globalPosition; }

private:
    QPoint m_angleDelta;
    Qt::KeyboardModifiers m_modifiers;
    Qt::MouseButtons m_buttons;
    QPointF m_position;
    QPointF m_globalPosition;
};

// True when the control's parent took the wheel; false for a control
// without a parent.
bool offerWheelToParent(const QWidget &control, const QWheelEvent &wheel);

} // namespace controls
