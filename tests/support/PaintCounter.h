#pragma once
// Counts the paints a widget gets, as an event filter installed on it, and
// gathers the area they cover.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace testsupport {

struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    void reset()
    {
        paints = 0;
        painted = QRegion();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

} // namespace testsupport
