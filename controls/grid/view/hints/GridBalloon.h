#pragma once
// The balloon over the grid's cells: a rounded box with a stem pointing
// at the mouse, an icon, a bold title and the text, painted by us and
// shown as a layered window at the opacity the settings ask.
#include "controls/base/paint/LayeredWindow.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace controls {

class TGridBalloon : public TLayeredWindow {
public:
    explicit TGridBalloon(QWidget *owner);

    // 0 none, 1 information, 2 warning, 3 error; any other value is none.
    void setTip(const QString &title, const QString &text, int icon);
    int Icon() const { return m_icon; }
    QString Title() const { return m_title; }
    QString Text() const { return m_text; }
    int MaxTipWidth = 300;
    // None: the tip colours of the balloon's palette.
    platform::TColor TextColor = platform::clNone;
    platform::TColor BackgroundColor = platform::clNone;
    std::uint8_t Alpha = 255;
    // The delays the settings set, in milliseconds; none keeps the
    // system's. The tip opens once the mouse has rested for the initial
    // delay, or for the reshow delay when it moved on from a cell whose tip
    // showed; the auto-hide delay closes the tip that long after it showed.
    std::optional<int> InitialDelay;
    std::optional<int> ReshowDelay;
    std::optional<int> AutoHideDelay;
    // Run when the mouse has rested long enough, with the client point it
    // rests on.
    std::function<void(QPoint)> OnWaitDone;
    // The mouse moved to the client point: the wait starts again.
    void Await(QPoint point, bool reshow);
    void StopWaiting() { m_wait.stop(); }
    // The wait, for tests to read its delay and end it.
    QTimer &WaitTimer() { return m_wait; }
    // Paints the tip with its stem's point at the screen point and shows it.
    void ShowAt(QPoint point);
    // The tip as it shows, for tests.
    QImage render() const;

private:
    QTimer m_wait;
    QPoint m_waitPoint;
    QTimer m_autoHide;
    QString m_title;
    QString m_text;
    int m_icon = 0;
};

} // namespace controls
