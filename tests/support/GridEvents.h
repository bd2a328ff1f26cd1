/*
 * Builds Qt key, mouse and wheel events and delivers each with sendEvent, so the widget's handler
 * has already run when the helper returns. Points are in the widget's own coordinates, and the
 * global position is derived with mapToGlobal. press, moveTo and release combine into drag.
 */
#pragma once
// Keys, clicks and drags delivered to a grid as Qt events, the way a user
// makes them.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace gridtest {

inline void key(QWidget &w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    // Only a KeyPress is sent; no KeyRelease follows it.
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QCoreApplication::sendEvent(&w, &press);
}

inline void type(QWidget &w, const QString &text)
{
    // Each character goes as the key code of its upper case with the character itself as text, so
    // 'a' gives Qt::Key_A (0x41) with text "a".
    for (const QChar c : text)
        key(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

inline void mouse(QWidget &w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(p), QPointF(w.mapToGlobal(p)), button, buttons, mods);
    QCoreApplication::sendEvent(&w, &event);
}

inline void press(QWidget &w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
}
// No button changes during the move, but the left one is reported as held, as in the middle of a
// drag.
inline void moveTo(QWidget &w, QPoint p) { mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
inline void release(QWidget &w, QPoint p) { mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
inline void drag(QWidget &w, QPoint from, QPoint to)
{
    press(w, from);
    moveTo(w, to);
    release(w, to);
}

inline void wheel(QWidget &w, QPoint p, int delta)
{
    // Only the vertical angle delta is set, and the pixel delta stays empty.
    QWheelEvent event(QPointF(p), QPointF(w.mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &event);
}

} // namespace gridtest
