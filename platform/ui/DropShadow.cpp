#include "platform/ui/DropShadow.h"

#include "platform/draw/SerialFill.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace platform {

namespace {

// How dark the shadow is at the popup's edge (0-255), fading to nothing.
constexpr int EdgeAlpha = 110;

// One strip: the screen beneath as it was before the popup showed, with a
// gradient of black over it. Without a picture of the screen (a platform
// that cannot grab it) the gradient falls on the button face. The picture
// is made as the strip is placed, so that a paint is one copy.
class ShadowStrip : public QWidget {
public:
    explicit ShadowStrip(Qt::Orientation fade)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
          m_fade(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // The picture covers every pixel.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void place(const QRect &area, const QPixmap &under)
    {
        m_picture = QImage(area.size(), QImage::Format_RGB32);
        QPainter painter(&m_picture);
        painter.fillRect(m_picture.rect(), palette().window());
        if (!under.isNull())
            painter.drawPixmap(0, 0, under);
        const QPointF end = m_fade == Qt::Horizontal ? QPointF(area.width(), 0) : QPointF(0, area.height());
        QLinearGradient shade(QPointF(0, 0), end);
        shade.setColorAt(0, QColor(0, 0, 0, EdgeAlpha));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        fillInBands(painter, m_picture.rect(), shade);
        painter.end();
        setGeometry(area);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    Qt::Orientation m_fade;
    QImage m_picture;
};

} // namespace

TDropShadow::TDropShadow(QWidget &window) : QObject(&window), m_window(window) { m_window.installEventFilter(this); }

TDropShadow::~TDropShadow()
{
    for (QPointer<QWidget> *strip : {&m_right, &m_bottom})
        delete std::exchange(*strip, nullptr).data();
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
    else if (m_window.isVisible() && cast())
        m_window.raise();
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
            // Strips shown after the window cover it until it is raised.
            if (!m_cast && cast())
                m_window.raise();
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
    // The screen under the popup and its strips as it is before the popup
    // maps (the show event comes first), so that sizing the popup later
    // finds the pixels it covers now, and never our own strips. Only that
    // much: a picture of the whole screen costs most of a popup's opening.
    m_grabbed = m_window.frameGeometry().adjusted(0, 0, Depth, Depth);
    m_screen = grabScreen(m_grabbed);
    if (!m_right)
        m_right = new ShadowStrip(Qt::Horizontal);
    if (!m_bottom)
        m_bottom = new ShadowStrip(Qt::Vertical);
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
    for (QWidget *strip : {m_right.data(), m_bottom.data()})
        if (strip)
            strip->hide();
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
    if (!m_cast || !m_right || !m_bottom)
        return;
    const QRect frame = m_window.frameGeometry();
    if (frame.width() <= Depth || frame.height() <= Depth) {
        m_right->hide();
        m_bottom->hide();
        m_placedFor = QRect();
        return;
    }
    if (frame == m_placedFor)
        return;
    m_placedFor = frame;
    const QRect right(frame.right() + 1, frame.top() + Depth, Depth, frame.height());
    const QRect bottom(frame.left() + Depth, frame.bottom() + 1, frame.width() - Depth, Depth);
    // Beyond the pictured area (the popup moved or grew) the screen is
    // asked for the strip's own area.
    const auto under = [this](const QRect &area) {
        if (!m_grabbed.contains(area))
            return grabScreen(area);
        return m_screen.isNull() ? QPixmap() : m_screen.copy(area.translated(-m_grabbed.topLeft()));
    };
    static_cast<ShadowStrip *>(m_right.data())->place(right, under(right));
    static_cast<ShadowStrip *>(m_bottom.data())->place(bottom, under(bottom));
    m_right->show();
    m_bottom->show();
}

} // namespace platform
