#pragma once
// The mouse as the window system gives it to a button: one real event sent
// to the widget, the button held while it is pressed.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace buttontest {

inline void mouse(QWidget &widget, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton,
                  QPointF at = QPointF(5, 5))
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace buttontest
