/*
 * Sends mouse, wheel and double-click events straight to the tree's viewport and keeps track of
 * the held buttons, so that a move between a press and a release carries the pressed button the
 * way a drag does. Drags that the tree starts come back through ExecDrag, which counts them,
 * records the allowed actions and lets the test's dragLoop pick the result. labelOf and pointWith
 * turn a node into a viewport point that the senders can use.
 */
#pragma once
// A tree window for the mouse and drag tests: mouse, wheel and drag events
// sent straight to its viewport, and a drag loop that the test answers.
#include "TreeWidgetProbe.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>

namespace vtreetest {

class MouseProbe : public TreeWidgetProbe {
public:
    using TLazyStringTreeWidget::AutoScrollStep;
    using TLazyStringTreeWidget::SuggestDropEffect;

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = {})
    {
        // A release reports no button held and a press reports its own button. A move instead
        // reports what the last press left in heldButtons, so press(p) followed by move(q) is seen
        // as a left-button drag, and a move after release(p) is seen as a plain hover.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        if (type == QEvent::MouseMove)
            held = heldButtons;
        if (type == QEvent::MouseButtonPress)
            heldButtons = button;
        if (type == QEvent::MouseButtonRelease)
            heldButtons = Qt::NoButton;
        // A move names no button of its own and carries only the held buttons.
        QMouseEvent event(type, QPointF(p), QPointF(viewport()->mapToGlobal(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(viewport(), &event);
    }
    void press(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, p, b, m);
    }
    void release(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, p, b, m);
    }
    void click(QPoint p, Qt::KeyboardModifiers m = {})
    {
        press(p, m);
        release(p, m);
    }
    void move(QPoint p) { send(QEvent::MouseMove, p); }
    // The order is press, release, double-click, release: the double-click event stands in for the
    // second press, so it needs its own release afterwards.
    void doubleClick(QPoint p)
    {
        click(p);
        send(QEvent::MouseButtonDblClick, p);
        release(p);
    }
    void wheel(int delta, Qt::KeyboardModifiers m = {})
    {
        const QPoint p(50, 50);
        QWheelEvent event(QPointF(p), QPointF(viewport()->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    // The middle of a node's label, and the first point of its row with a hit position.
    QPoint labelOf(PLazyNode node)
    {
        const platform::TRect r = GetDisplayRect(node, NoColumn, true);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    QPoint pointWith(PLazyNode node, THitPosition position)
    {
        const platform::TRect r = GetDisplayRect(node, NoColumn, false);
        // Scans every x along the row's middle line from left to right and returns the first point
        // where the hit test reports this node with the asked position. The result is {-1, -1}
        // when no x in the client width gives that position.
        for (int x = 0; x < ClientWidth(); ++x) {
            THitInfo hit;
            GetHitTestInfoAt(x, (r.Top + r.Bottom) / 2, true, hit);
            if (hit.HitNode == node && hit.HitPositions.contains(position))
                return {x, (r.Top + r.Bottom) / 2};
        }
        return {-1, -1};
    }
    bool has(TLazyTreeState state) const { return TreeStates().contains(state); }

    Qt::DropAction ExecDrag(QDrag &drag, Qt::DropActions allowed, Qt::DropAction) override
    {
        ++drags;
        lastAllowed = allowed;
        // With no dragLoop set, every drag ends as ignored.
        return dragLoop ? dragLoop(drag, allowed) : Qt::IgnoreAction;
    }

    // Written only by send: a press sets it and a release clears it.
    Qt::MouseButtons heldButtons;
    std::function<Qt::DropAction(QDrag &, Qt::DropActions)> dragLoop;
    Qt::DropActions lastAllowed;
    int drags = 0;
};

} // namespace vtreetest
