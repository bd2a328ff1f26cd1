/*
 * Repaints the event's region into the retained image and copies that region onto the widget,
 * while a TWidgetColors built from the widget stays alive.
 */
#include "platform/ui/WidgetPainting.h"

#include "platform/ui/WidgetColors.h"

#include <QPainter>

namespace platform {

void paintRetained(QWidget &widget, const QPaintEvent &event, TRetainedImage &retained,
                   const TRetainedImage::Paint &paint)
{
    const TWidgetColors colors(widget);
    retained.repaint(widget.size(), event.region(), paint);
    QPainter painter(&widget);
    retained.present(painter, event.region());
}

} // namespace platform
