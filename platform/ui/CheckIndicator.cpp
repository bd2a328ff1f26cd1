#include "platform/ui/CheckIndicator.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace platform {

namespace {

// Between two colours: share parts of to, the rest of from.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

} // namespace

void drawCheckIndicator(const QStyle &style, QPainter &painter, const QStyleOptionButton &option, bool radio,
                        const QWidget *window)
{
    QStyleOptionButton drawn = option;
    // Styles such as Fusion draw the indicator's frame a shade darker than
    // the window colour, which on a dark base is as dark as the base: an
    // unchecked box would not show. On a dark base the frame is taken from
    // a window colour well towards the text, so it stands out as the text
    // does; a light palette keeps the style's own look.
    const QPalette::ColorGroup group = drawn.palette.currentColorGroup();
    const QColor base = drawn.palette.color(group, QPalette::Base);
    if (base.lightnessF() < 0.5)
        drawn.palette.setColor(group, QPalette::Window, mixed(base, drawn.palette.color(group, QPalette::Text), 0.65));
    style.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &drawn, &painter,
                        window);
}

} // namespace platform
