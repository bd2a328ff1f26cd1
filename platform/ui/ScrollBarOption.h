#pragma once
// What a scroll bar would hand its style when painting itself: the bar's
// range, steps, position and orientation, for code that asks the style to
// draw or measure a bar on the bar's behalf (QScrollBar keeps its own
// initStyleOption protected).
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

inline QStyleOptionSlider scrollBarStyleOption(const QScrollBar &bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

} // namespace platform
