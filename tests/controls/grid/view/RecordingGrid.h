#pragma once
// A string grid that gathers the area it was asked to repaint.
#include "controls/grid/model/ExGrid.h"

#include <QPaintEvent>
#include <QRegion>

namespace viewtest {

class RecordingGrid : public controls::TExStringGrid {
public:
    QRegion painted;
    // The wheel as a notification from a child.
    using TExStringGrid::GridWheelDown;
    using TExStringGrid::GridWheelUp;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        TExStringGrid::paintEvent(event);
    }
};

} // namespace viewtest
