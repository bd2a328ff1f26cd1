#pragma once
// Scroll bars painted in bands of rows short enough that Qt's raster engine
// fills their gradients on the painting thread (SerialFill.h says why): a
// tall scroll bar paints on each opening of a popup list.
#include <QProxyStyle>

namespace platform {

class TBandedScrollBarStyle : public QProxyStyle {
public:
    // Over the application's style.
    TBandedScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// The instance the application shares, over the application style's kind
// (made again when that changes); it goes with the application.
QStyle *bandedScrollBarStyle();

// Gives the scroll bars inside `window` the banded style.
void useBandedScrollBars(QWidget &window);

} // namespace platform
