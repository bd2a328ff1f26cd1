/*
 * Makes a frameless tool window that takes no focus and does not activate when shown. The window
 * is sized to the arrow's outline and masked to it, so painting the whole rectangle lime shows
 * only the arrow.
 */
#include "controls/base/paint/ArrowWindow.h"

#include "platform/ui/QtColor.h"

#include <QPainter>
#include <QRegion>

namespace controls {
namespace {

QPolygon outlineOf(TArrowDirection direction)
{
    switch (direction) {
    case arrUp:
        return QPolygon({{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}});
    case arrDown:
        return QPolygon({{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}});
    case arrLeft:
        return QPolygon({{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}});
    case arrRight:
        return QPolygon({{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}});
    }
    // A value outside the four directions gives an empty outline.
    return {};
}

} // namespace

TArrowWindow::TArrowWindow(QWidget *owner, TArrowDirection direction)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_dir(direction),
      m_arrow(outlineOf(direction))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QRect bounds = m_arrow.boundingRect();
    // QRect's right and bottom are inclusive, hence the +1: the up arrow reaches x 10 and y 9, so
    // its window is 11 by 10.
    resize(bounds.right() + 1, bounds.bottom() + 1);
    // The mask keeps only the polygon's pixels; the window beyond it is neither drawn nor hit.
    setMask(QRegion(m_arrow, Qt::WindingFill));
    hide();
}

void TArrowWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), platform::toQColor(platform::clLime));
}

} // namespace controls
