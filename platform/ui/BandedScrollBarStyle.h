#pragma once
// Scroll bars painted in bands of rows short enough that Qt's raster engine
// fills their gradients on the painting thread. A gradient fill of more than
// about a hundred rows is otherwise split over the global thread pool while
// the painting thread waits: a wake-up of the pool's threads, and a switch
// to them and back, every time a tall scroll bar paints (a popup list on
// each opening).
#include <QProxyStyle>

namespace platform {

class TBandedScrollBarStyle : public QProxyStyle {
public:
    // Rows per band: the engine hands a fill to the pool from 96 rows on.
    static constexpr int BandRows = 64;

    // Over the application's style.
    TBandedScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// The one instance the application shares; it goes with the application.
QStyle *bandedScrollBarStyle();

// Gives the scroll bars inside `window` the banded style.
void useBandedScrollBars(QWidget &window);

} // namespace platform
