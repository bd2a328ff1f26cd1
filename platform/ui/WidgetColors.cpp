#include "platform/ui/WidgetColors.h"

#include <QWidget>

namespace platform {

QPalette::ColorGroup drawnColorGroup(const QWidget &widget)
{
    if (!widget.isEnabled())
        return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QPalette drawnPalette(const QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setCurrentColorGroup(drawnColorGroup(widget));
    return palette;
}

TWidgetCanvas::TWidgetCanvas(QWidget &widget) : TWidgetColors(widget), TCanvas(&widget) {}

TColor colorFor(const QWidget &widget, TColor color) { return colorIn(drawnPalette(widget), color); }

} // namespace platform
