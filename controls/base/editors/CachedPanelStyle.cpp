#include "controls/base/editors/CachedPanelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <bit>
#include <iterator>

namespace controls {

namespace {

// The numbers' own bits after a name: one allocation and no formatting, as
// the key is asked for on every paint.
QString panelKey(const QStyleOptionFrame &option, qreal ratio)
{
    const quint64 parts[] = {quint64(option.rect.width()),  quint64(option.rect.height()),
                             quint64(uint(option.state)),   quint64(option.palette.cacheKey()),
                             quint64(option.lineWidth),     std::bit_cast<quint64>(double(ratio)),
                             quint64(int(option.direction))};
    QString key = QStringLiteral("esg-panel-");
    constexpr qsizetype chars = qsizetype(std::size(parts) * (sizeof(quint64) / sizeof(QChar)));
    key.append(reinterpret_cast<const QChar *>(parts), chars);
    return key;
}

} // namespace

CachedPanelStyle::CachedPanelStyle(const QString &baseStyleKey) : QProxyStyle(baseStyleKey) {}

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !frame || frame->rect.isEmpty()
        || frame->palette.base().style() != Qt::SolidPattern) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QString key = panelKey(*frame, ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(frame->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QPainter onPanel(&panel);
        QStyleOptionFrame moved(*frame);
        moved.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(element, &moved, &onPanel, widget);
        onPanel.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(frame->rect.topLeft(), panel);
}

QStyle *CachedPanelStyle::shared()
{
    static QPointer<CachedPanelStyle> style;
    static QPointer<QStyle> over;
    if (!qApp || !qApp->styleSheet().isEmpty())
        return nullptr;
    QStyle *application = QApplication::style();
    // One made for an earlier application style stays with the widgets
    // that took it, until the application goes.
    if (!style || over != application) {
        over = application;
        // Only a style the factory can make again can stand under the
        // proxy; any other keeps drawing its own panels.
        style = nullptr;
        if (QStyleFactory::keys().contains(application->name(), Qt::CaseInsensitive)) {
            style = new CachedPanelStyle(application->name());
            style->setParent(qApp);
        }
    }
    return style;
}

} // namespace controls
