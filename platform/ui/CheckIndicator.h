#pragma once
// A check box's or radio button's indicator drawn by a style, framed so that
// it reads on the palette it is drawn in.
class QPainter;
class QStyle;
class QStyleOptionButton;
class QWidget;

namespace platform {

// Draws the style's check box (or, with radio, radio button) indicator for
// the option's rectangle, state and palette, on window's behalf (nil: off
// any window).
void drawCheckIndicator(const QStyle &style, QPainter &painter, const QStyleOptionButton &option, bool radio,
                        const QWidget *window);

} // namespace platform
