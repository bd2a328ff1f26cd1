#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

// Watches the window's paints; the first one posts the work, which runs
// once the paint's frame has been flushed.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget &window, std::function<void()> work) : QObject(&window), m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_work) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(m_work));
            m_work = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstPaint(QWidget &window, std::function<void()> work) { new TFirstPaintWatch(window, std::move(work)); }

} // namespace platform
