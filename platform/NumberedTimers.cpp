/*
 * Gives an owner timers under its own numbers on top of Qt's: a hidden QObject starts the Qt
 * timers, maps each owner number to its Qt id, and on expiry calls the owner's fire with the
 * owner's number. Setting a number that is already set replaces its timer.
 */
#include "platform/NumberedTimers.h"

#include "platform/HandlerGuard.h"

#include <QObject>
#include <QTimerEvent>
#include <map>

namespace platform {

// Qt numbers its timers itself; the receiver maps them to the owner's numbers.
class QtNumberedTimers::Receiver final : public QObject {
public:
    explicit Receiver(std::function<void(int)> fire) : m_fire(std::move(fire)) {}

    void set(int id, std::chrono::milliseconds interval)
    {
        kill(id);
        // A negative interval starts as zero; when Qt refuses the timer (id 0) the number stays
        // unset, so isSet reports false.
        const int qtId = startTimer(std::max(interval, std::chrono::milliseconds(0)));
        if (qtId != 0)
            m_byId[id] = qtId;
    }

    void kill(int id)
    {
        const auto it = m_byId.find(id);
        if (it == m_byId.end())
            return;
        QObject::killTimer(it->second);
        m_byId.erase(it);
    }

    bool isSet(int id) const { return m_byId.count(id) != 0; }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        // Linear search by Qt id; an event whose id is no longer mapped, such as one for a timer
        // just killed, is ignored. The return right after the handler keeps the loop off entries
        // the handler may have erased.
        for (const auto &[id, qtId] : m_byId) {
            if (qtId == event->timerId()) {
                const int fired = id; // the handler may kill or set timers
                guarded([&] { m_fire(fired); });
                return;
            }
        }
    }

private:
    std::function<void(int)> m_fire;
    std::map<int, int> m_byId;
};

QtNumberedTimers::QtNumberedTimers() : m_receiver(std::make_unique<Receiver>([this](int id) { fire(id); })) {}

QtNumberedTimers::~QtNumberedTimers() = default;

void QtNumberedTimers::setTimer(int id, std::chrono::milliseconds interval) { m_receiver->set(id, interval); }

void QtNumberedTimers::killTimer(int id) { m_receiver->kill(id); }

bool QtNumberedTimers::isTimerSet(int id) const { return m_receiver->isSet(id); }

} // namespace platform
