/*
 * Paints a group box's frame and caption itself instead of through the style. An etched rectangle
 * starts half a font line down. The caption is then painted over the frame's top edge on the
 * widget's background colour, so the lines break around the text.
 */
#include "platform/ui/GroupBox.h"

#include "platform/Color.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QPainter>

namespace platform {
namespace {

constexpr int CaptionLeft = 8;

} // namespace

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent) {}

// Half the font's height, so the frame's top line runs through the middle of the caption.
int TGroupBox::frameTop() const { return fontMetrics().height() / 2; }

void TGroupBox::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    QPainter painter(this);
    const int top = frameTop();
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Etched: a shadow line with a highlight line one pixel inside and below it.
    painter.setPen(toQColor(clBtnHighlight));
    // The highlight goes first; the shadow, drawn one pixel up and left, covers all of it but its
    // lower and right edges.
    painter.drawRect(1, top + 1, right - 1, bottom - top - 1);
    painter.setPen(toQColor(clBtnShadow));
    painter.drawRect(0, top, right - 1, bottom - top - 1);

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect text(CaptionLeft, 0, fontMetrics().horizontalAdvance(caption), fontMetrics().height());
    const QPalette drawn = drawnPalette(*this);
    // Clears the frame lines behind the caption before the text is drawn.
    painter.fillRect(text, drawn.color(backgroundRole()));
    painter.setPen(drawn.color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

} // namespace platform
