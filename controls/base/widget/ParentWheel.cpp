/*
 * Registers the offer event type once and sends a wheel to a control's parent as that event,
 * reporting whether the parent accepted it.
 */
#include "controls/base/widget/ParentWheel.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace controls {

QEvent::Type TParentWheelEvent::Kind()
{
    // A function-local static: registered on the first call, and every later call returns the same
    // type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TParentWheelEvent::TParentWheelEvent(const QWheelEvent &wheel, QPointF position)
    : QEvent(Kind()), m_angleDelta(wheel.angleDelta()), m_modifiers(wheel.modifiers()), m_buttons(wheel.buttons()),
      m_position(position), m_globalPosition(wheel.globalPosition())
{
    // Left until a parent takes it.
    ignore();
}

bool offerWheelToParent(const QWidget &control, const QWheelEvent &wheel)
{
    QWidget *parent = control.parentWidget();
    if (!parent)
        return false;
    TParentWheelEvent offer(wheel, control.mapToParent(wheel.position()));
    // Delivered synchronously, so the acceptance is known on return.
    QCoreApplication::sendEvent(parent, &offer);
    return offer.isAccepted();
}

} // namespace controls
