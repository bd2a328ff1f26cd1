/*
 * Adds a month calendar's marks to Qt's calendar. The month view paints each cell as Qt does and
 * then rings today's cell. The line under it draws its text in bold, after an optional small ring,
 * and calls OnClick on a left-button release inside it. Both rings share one red colour and a pen
 * of 1.5.
 */
#include "controls/base/editors/MonthCalendar.h"

#include "platform/HandlerGuard.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace {

// The ring a month calendar puts around today.
const QColor kTodayRing(255, 0, 0);

} // namespace

TMonthCalendar::TMonthCalendar(QWidget *parent) : QCalendarWidget(parent) {}

void TMonthCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    // Only today's cell gets the ring, as today() gives it (the set Today, else the clock), and
    // only while ShowTodayCircle is set.
    if (!ShowTodayCircle || date != today())
        return;
    // Saved and restored so that the antialiasing, pen and brush set here stay out of whatever the
    // painter draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(kTodayRing, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(todayCircleRect(rect));
    painter->restore();
}

TTodayLine::TTodayLine(QWidget *parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void TTodayLine::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The hint's width follows the text, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

void TTodayLine::setCircle(bool circle)
{
    if (circle == m_circle)
        return;
    m_circle = circle;
    update();
}

QSize TTodayLine::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return {metrics.horizontalAdvance(m_text) + 40, metrics.height() + 6};
}

void TTodayLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    int x = 6;
    const int h = height();
    if (m_circle) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(kTodayRing, 1.5));
        painter.drawEllipse(QRect(x, 3, 20, h - 7));
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The text starts past the ring: its 20 pixels and a gap of 6.
        x += 26;
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(x, 0, width() - x, h), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void TTodayLine::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release still inside the line counts, so a press dragged off it does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        platform::guarded([&] { OnClick(); });
}

} // namespace controls
