#pragma once
// System colours as a widget is drawn: its own palette, in the colour group
// the widget shows now (disabled, else that of its window, active or not),
// as Qt's own widgets are drawn (QStyleOption::initFrom).
#include "platform/SystemColors.h"
#include "platform/draw/Canvas.h"

#include <QPalette>

#include <initializer_list>

class QWidget;

namespace platform {

// The group widget is drawn in.
QPalette::ColorGroup drawnColorGroup(const QWidget &widget);

// widget's palette with the group it is drawn in as its current one.
QPalette drawnPalette(const QWidget &widget);

// While it lives, system colours on this thread resolve as widget is drawn:
// what a paint event of a control holds while it paints, also into an
// image of its own.
class TWidgetColors {
public:
    explicit TWidgetColors(const QWidget &widget) : m_scope(drawnPalette(widget)) {}

private:
    TPaletteScope m_scope;
};

// A canvas on a widget inside its paint event, its system colours the
// widget's.
class TWidgetCanvas : private TWidgetColors, public TCanvas {
public:
    explicit TWidgetCanvas(QWidget &widget);
};

// The RGB value of color as widget is drawn now, for a widget that keeps a
// colour outside its paint event.
TColor colorFor(const QWidget &widget, TColor color);

// Gives roles of widget's palette the colour color, in every group. A
// system colour is resolved in the palette widget would have without it
// (its parent's, else the application's) and again after each palette
// change, so that a Qt widget painted in a cell's colour keeps reading on
// the desktop's colours as they change. A later call replaces the colour.
void setRoleColor(QWidget &widget, std::initializer_list<QPalette::ColorRole> roles, TColor color);

} // namespace platform
