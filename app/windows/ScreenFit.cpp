#include "app/windows/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace app {
namespace {

QMargins widest(const QMargins &a, const QMargins &b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

} // namespace

void ScreenFit::setClientSize(QSize client)
{
    m_client = client;
    fitToScreen();
}

QScrollArea *ScreenFit::scrollArea() const { return m_scroll; }

QScreen *ScreenFit::screen() const
{
    if (QScreen *own = m_window.screen())
        return own;
    return QGuiApplication::primaryScreen();
}

QMargins ScreenFit::frameMargins() const
{
    if (const QWindow *own = m_window.windowHandle(); own && !own->frameMargins().isNull())
        return own->frameMargins();
    // Before the window's first showing its frame is not known yet: the
    // window manager gives it the frame it gives the program's other windows.
    QMargins frame;
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != &m_window && other->isVisible() && other->windowHandle())
            frame = widest(frame, other->windowHandle()->frameMargins());
    return frame;
}

void ScreenFit::fitToScreen()
{
    if (m_client.isEmpty())
        return;
    const QScreen *on = screen();
    const QSize room = on ? on->availableGeometry().size().shrunkBy(frameMargins()) : m_client;
    const bool holds = m_client.width() <= room.width() && m_client.height() <= room.height();
    if (!holds)
        wrapControls();
    if (!m_scroll) {
        m_window.setFixedSize(m_client);
        if (m_window.isVisible())
            placeOnScreen();
        return;
    }
    m_content->setFixedSize(m_client);
    QSize size = m_client.boundedTo(room);
    // The scroll bar of one direction takes room from the other.
    const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    if (size.height() < m_client.height())
        size.setWidth(std::min(m_client.width() + bar, std::max(room.width(), 1)));
    if (size.width() < m_client.width())
        size.setHeight(std::min(m_client.height() + bar, std::max(room.height(), 1)));
    size = size.expandedTo(QSize(1, 1));
    m_window.setFixedSize(size);
    m_scroll->setGeometry(QRect(QPoint(), size));
    if (m_window.isVisible()) {
        // A window that grows while open stays inside the area too.
        placeOnScreen();
    } else {
        // Each showing opens at the top of the client area, as a window the
        // screen holds does.
        m_scroll->horizontalScrollBar()->setValue(0);
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void ScreenFit::placeOnScreen()
{
    const QScreen *on = screen();
    if (!on)
        return;
    const QRect area = on->availableGeometry();
    const QMargins margins = frameMargins();
    QRect frame = m_window.geometry().marginsAdded(margins);
    const QPoint before = frame.topLeft();
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.topLeft() != before)
        m_window.move(frame.topLeft());
}

void ScreenFit::centreOnScreen()
{
    const QScreen *on = screen();
    if (!on)
        return;
    QRect frame = m_window.geometry().marginsAdded(frameMargins());
    frame.moveCenter(on->availableGeometry().center());
    m_window.move(frame.topLeft());
    placeOnScreen();
}

void ScreenFit::wrapControls()
{
    if (m_scroll)
        return;
    // The control that has the window's focus keeps it across the move.
    QWidget *focused = m_window.focusWidget();

    auto *scroll = new QScrollArea(&m_window);
    scroll->setObjectName(QStringLiteral("ScreenFitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area is no stop of the Tab chain; a field Tab reaches is
    // scrolled into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ScreenFitContent"));
    const QObjectList children = m_window.children(); // a copy: moving a control changes the list
    for (QObject *child : children) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control == scroll || control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(content); // keeps its place, hides it
        control->setVisible(!hidden);
    }
    content->setFixedSize(m_client);
    scroll->setWidget(content);
    // The window's own background shows through, as it did behind the controls.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // First among the window's children, as the controls were: a search by
    // name meets them before the windows the window owns.
    scroll->lower();
    scroll->show();
    m_scroll = scroll;
    m_content = content;
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

} // namespace app
