/*
 * Shows a premultiplied picture in a frameless tool window. setLayeredImage converts the picture,
 * sizes the window to it and asks for a repaint. paintEvent clears the window, or makes it white
 * and draws the underlay, then draws the picture over that at the stored opacity. The two Dyn
 * functions pass their work on to this window, or to Qt's window opacity, and return true in every
 * case.
 */
#include "controls/base/paint/LayeredWindow.h"

#include <QPainter>

namespace controls {

TLayeredWindow::TLayeredWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // Without this, the pixels cleared to transparent in paintEvent would not let what lies
    // beneath show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TLayeredWindow::setLayeredImage(const QImage &image, std::uint8_t opacity)
{
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_opacity = opacity;
    // The window takes the picture's size, so the picture is always drawn at 0,0 and nothing is
    // scaled.
    resize(m_image.size());
    update();
}

void TLayeredWindow::setUnderlay(const QImage &below)
{
    m_underlay = below.isNull() ? QImage() : below.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TLayeredWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode makes the fills replace pixels instead of blending with them, which is what lets
    // a transparent fill clear the window.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_image.isNull()) {
        paintWithoutImage(painter);
        return;
    }
    if (m_underlay.isNull()) {
        painter.fillRect(rect(), Qt::transparent);
    } else {
        // Opaque: what lies below, and the picture over it.
        painter.fillRect(rect(), Qt::white);
        // The underlay has to blend over the white fill; under Source mode its own alpha would be
        // copied as it is.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, m_underlay);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // For example, an opacity of 230 draws the picture at 230 / 255, about 0.90.
    painter.setOpacity(m_opacity / 255.0);
    painter.drawImage(0, 0, m_image);
}

void TLayeredWindow::paintWithoutImage(QPainter &painter) { painter.fillRect(rect(), Qt::transparent); }

bool DynUpdateLayeredWindow(TLayeredWindow *window, const TLayeredWindowUpdate &update)
{
    if (!window)
        return true;
    if (update.Position)
        window->move(*update.Position);
    window->setLayeredImage(update.Image, update.ConstantAlpha);
    return true;
}

bool DynSetLayeredWindowAttributes(QWidget *window, platform::TColor, std::uint8_t alpha, unsigned flags)
{
    // The colour key is not used, and LWA_COLORKEY on its own does nothing.
    if (window && (flags & LWA_ALPHA))
        window->setWindowOpacity(alpha / 255.0);
    return true;
}

} // namespace controls
