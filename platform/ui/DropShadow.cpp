#include "platform/ui/DropShadow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace platform {

namespace {

// How dark the shadow is at the popup's edge (0-255), fading to nothing.
constexpr int EdgeAlpha = 110;

// One strip: the screen beneath as it was before the popup showed, with a
// gradient of black over it. Without a picture of the screen (a platform
// that cannot grab it) the gradient falls on the button face.
class ShadowStrip : public QWidget {
public:
    explicit ShadowStrip(Qt::Orientation fade)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
          m_fade(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

    void place(const QRect &area, const QPixmap &under)
    {
        m_under = under;
        setGeometry(area);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_under.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawPixmap(0, 0, m_under);
        const QPointF end = m_fade == Qt::Horizontal ? QPointF(width(), 0) : QPointF(0, height());
        QLinearGradient shade(QPointF(0, 0), end);
        shade.setColorAt(0, QColor(0, 0, 0, EdgeAlpha));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), shade);
    }

private:
    Qt::Orientation m_fade;
    QPixmap m_under;
};

} // namespace

TDropShadow::TDropShadow(QWidget &window) : QObject(&window), m_window(window)
{
    m_window.installEventFilter(this);
}

TDropShadow::~TDropShadow() { hide(); }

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
        hide();
    else if (m_window.isVisible())
        show();
}

bool TDropShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Show:
            show();
            break;
        case QEvent::Hide:
            hide();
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

void TDropShadow::show()
{
    hide();
    if (!m_enabled || !windowSystemDrawsNone())
        return;
    // The screen as it is before the popup maps (the show event comes
    // first), so that moving or sizing the popup later finds the pixels it
    // covers now, and never our own strips.
    if (QScreen *screen = m_window.screen()) {
        m_screenOrigin = screen->geometry().topLeft();
        m_screen = screen->grabWindow(0);
    }
    m_right = new ShadowStrip(Qt::Horizontal);
    m_bottom = new ShadowStrip(Qt::Vertical);
    follow();
}

void TDropShadow::hide()
{
    for (QPointer<QWidget> *strip : {&m_right, &m_bottom})
        delete std::exchange(*strip, nullptr).data();
    m_screen = QPixmap();
}

void TDropShadow::follow()
{
    if (!m_right || !m_bottom)
        return;
    const QRect frame = m_window.frameGeometry();
    if (frame.width() <= Depth || frame.height() <= Depth) {
        m_right->hide();
        m_bottom->hide();
        return;
    }
    const QRect right(frame.right() + 1, frame.top() + Depth, Depth, frame.height());
    const QRect bottom(frame.left() + Depth, frame.bottom() + 1, frame.width() - Depth, Depth);
    const auto under = [this](const QRect &area) {
        return m_screen.isNull() ? QPixmap() : m_screen.copy(area.translated(-m_screenOrigin));
    };
    static_cast<ShadowStrip *>(m_right.data())->place(right, under(right));
    static_cast<ShadowStrip *>(m_bottom.data())->place(bottom, under(bottom));
    m_right->show();
    m_bottom->show();
    // The popup stays above its shadow.
    m_window.raise();
}

} // namespace platform
