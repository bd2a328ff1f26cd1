/*
 * Paints a frame for other controls: an optional fill in the brush colour, then a one-pixel
 * outline in the pen colour. Each setter stores its colour and schedules a repaint.
 */
#include "platform/ui/Shape.h"

#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QPainter>

namespace platform {

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    // Never takes the mouse from the controls it frames.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setPenColor(TColor color)
{
    m_penColor = color;
    update();
}

void TShape::setBrushColor(TColor color)
{
    m_brushColor = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    // Kept alive through the whole paint so that system colours passed to toQColor resolve in this
    // widget's palette.
    const platform::TWidgetColors colors(*this);
    QPainter painter(this);
    if (isColorSet(m_brushColor))
        painter.fillRect(rect(), toQColor(m_brushColor));
    const QColor pen = toQColor(m_penColor);
    // A strip one pixel thin has no inside to outline, so it is filled with the pen colour.
    if (height() <= 1 || width() <= 1) {
        painter.fillRect(rect(), pen);
        return;
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
