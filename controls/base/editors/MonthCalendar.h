#pragma once
// The calendar a date picker drops: Qt's month view with the marks of a
// month calendar control: today's date ringed, and a "Today:" line under
// the month that goes to today when clicked; week numbers on request.
#include <QCalendarWidget>
#include <QDate>
#include <QWidget>

#include <functional>

namespace controls {

class TMonthCalendar : public QCalendarWidget {
public:
    explicit TMonthCalendar(QWidget *parent = nullptr);

    bool ShowTodayCircle = true;
    // Today's date; the clock's when not set.
    QDate Today;
    QDate today() const { return Today.isValid() ? Today : QDate::currentDate(); }
    // Where the ring around today's cell is drawn.
    QRect todayCircleRect(const QRect &cell) const { return cell.adjusted(2, 1, -3, -2); }

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
};

// The line under the month: "Today:" and the date, after a small ring
// when the calendar rings today.
class TTodayLine : public QWidget {
public:
    explicit TTodayLine(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setCircle(bool circle);
    // A click on the line.
    std::function<void()> OnClick;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    bool m_circle = true;
};

} // namespace controls
