#include "platform/ui/BandedScrollBarStyle.h"

#include "platform/draw/SerialFill.h"
#include "platform/ui/ApplicationStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionComplex>

namespace platform {

// A style of the application's own kind: a proxy left without a base
// would make one of the desktop's default kind.
TBandedScrollBarStyle::TBandedScrollBarStyle() : QProxyStyle(newStyleOfApplicationKind()) {}

void TBandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                               QPainter *painter, const QWidget *widget) const
{
    const QRect whole = option != nullptr ? option->rect : QRect();
    if (control != CC_ScrollBar || painter == nullptr || whole.height() <= SerialFillRows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Each band paints the whole bar clipped to its rows; the clip keeps
    // every fill under the engine's threshold.
    for (int top = whole.top(); top <= whole.bottom(); top += SerialFillRows) {
        painter->save();
        painter->setClipRect(QRect(whole.left(), top, whole.width(), SerialFillRows), Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }
}

QStyle *bandedScrollBarStyle()
{
    static QPointer<TBandedScrollBarStyle> style;
    static QString kind;
    // One made over an earlier application style stays with the bars that
    // took it until they take the new one.
    if (!style || kind != applicationStyleKind()) {
        kind = applicationStyleKind();
        style = new TBandedScrollBarStyle;
        // Freed with the application, after its widgets.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void useBandedScrollBars(QWidget &window)
{
    QStyle *banded = bandedScrollBarStyle();
    for (QScrollBar *bar : window.findChildren<QScrollBar *>())
        if (bar->style() != banded)
            bar->setStyle(banded);
}

} // namespace platform
