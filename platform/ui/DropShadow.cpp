#include "platform/ui/DropShadow.h"

#include "platform/draw/SerialFill.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <utility>

namespace platform {

namespace {

// How dark the shadow is at the popup's edge (0-255), fading to nothing.
constexpr int EdgeAlpha = 110;

// One strip's picture: the screen beneath as it was before the popup
// showed, with a gradient of black over it darkest at its edge towards the
// popup. Without a picture of the screen (a platform that cannot grab it)
// the gradient falls on the window colour.
QImage shadedStrip(const QSize &size, const QPixmap &under, const QBrush &window, Qt::Orientation fade)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), window);
    if (!under.isNull())
        painter.drawPixmap(0, 0, under);
    const QPointF end = fade == Qt::Horizontal ? QPointF(size.width(), 0) : QPointF(0, size.height());
    QLinearGradient shade(QPointF(0, 0), end);
    shade.setColorAt(0, QColor(0, 0, 0, EdgeAlpha));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    fillInBands(painter, picture.rect(), shade);
    return picture;
}

// The shadow's window: the popup's frame grown by the depth, cut to the
// two strips by its mask, so that it never covers the popup and the window
// system shows only the strips. Their pictures are made as the window is
// placed, so that a paint is two copies.
class ShadowWindow : public QWidget {
public:
    ShadowWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // The pictures cover every pixel the mask lets show.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // Placed beside frame, with the screen's pictures of the strips' areas.
    void place(const QRect &frame, const QPixmap &underRight, const QPixmap &underBottom)
    {
        const QRect area = frame.adjusted(0, 0, TDropShadow::Depth, TDropShadow::Depth);
        m_right = TDropShadow::rightStrip(frame).translated(-area.topLeft());
        m_bottom = TDropShadow::bottomStrip(frame).translated(-area.topLeft());
        m_rightPicture = shadedStrip(m_right.size(), underRight, palette().window(), Qt::Horizontal);
        m_bottomPicture = shadedStrip(m_bottom.size(), underBottom, palette().window(), Qt::Vertical);
        const QRegion shape = QRegion(m_right) + m_bottom;
        if (mask() != shape)
            setMask(shape);
        setGeometry(area);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int rows = serialBandRows(painter);
        for (const auto &[at, picture] :
             {std::pair(m_right.topLeft(), &m_rightPicture), std::pair(m_bottom.topLeft(), &m_bottomPicture)})
            forEachImageBand(*picture, rows, [&, at = at](int top, const QImage &band) {
                painter.drawImage(at + QPoint(0, top), band);
            });
    }

private:
    QRect m_right;
    QRect m_bottom;
    QImage m_rightPicture;
    QImage m_bottomPicture;
};

} // namespace

TDropShadow::TDropShadow(QWidget &window) : QObject(&window), m_window(window) { m_window.installEventFilter(this); }

TDropShadow::~TDropShadow() { delete std::exchange(m_shade, nullptr).data(); }

QRect TDropShadow::rightStrip(const QRect &frame)
{
    return QRect(frame.right() + 1, frame.top() + Depth, Depth, frame.height());
}

QRect TDropShadow::bottomStrip(const QRect &frame)
{
    return QRect(frame.left() + Depth, frame.bottom() + 1, frame.width() - Depth, Depth);
}

bool TDropShadow::windowSystemDrawsNone()
{
    // A Wayland compositor decorates popups itself; X11 draws a shadow
    // only through a compositing manager, which a bare server lacks.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TDropShadow::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        withdraw();
    else if (m_window.isVisible())
        cast();
}

void TDropShadow::castBeforeShow()
{
    if (!m_window.isVisible())
        cast();
}

bool TDropShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_cast)
                cast();
            break;
        case QEvent::Hide:
            withdraw();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TDropShadow::cast()
{
    if (m_cast || !m_enabled || !windowSystemDrawsNone())
        return false;
    // The screen under the popup and its shadow as it is before the popup
    // maps (the show event comes first), so that sizing the popup later
    // finds the pixels it covers now, and never our own shadow. Only that
    // much: a picture of the whole screen costs most of a popup's opening.
    m_grabbed = m_window.frameGeometry().adjusted(0, 0, Depth, Depth);
    m_screen = grabScreen(m_grabbed);
    if (!m_shade)
        m_shade = new ShadowWindow;
    m_cast = true;
    m_placedFor = QRect();
    follow();
    return true;
}

void TDropShadow::withdraw()
{
    if (!m_cast)
        return;
    m_cast = false;
    if (m_shade)
        m_shade->hide();
    m_screen = QPixmap();
    m_grabbed = QRect();
}

QPixmap TDropShadow::grabScreen(const QRect &area) const
{
    QScreen *screen = m_window.screen();
    if (!screen || area.isEmpty())
        return {};
    const QPoint at = area.topLeft() - screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), area.width(), area.height());
}

void TDropShadow::follow()
{
    if (!m_cast || !m_shade)
        return;
    const QRect frame = m_window.frameGeometry();
    if (frame.width() <= Depth || frame.height() <= Depth) {
        m_shade->hide();
        m_placedFor = QRect();
        return;
    }
    if (frame == m_placedFor)
        return;
    m_placedFor = frame;
    // Beyond the pictured area (the popup moved or grew) the screen is
    // asked for the strip's own area.
    const auto under = [this](const QRect &area) {
        if (!m_grabbed.contains(area))
            return grabScreen(area);
        return m_screen.isNull() ? QPixmap() : m_screen.copy(area.translated(-m_grabbed.topLeft()));
    };
    static_cast<ShadowWindow *>(m_shade.data())->place(frame, under(rightStrip(frame)), under(bottomStrip(frame)));
    m_shade->show();
}

} // namespace platform
