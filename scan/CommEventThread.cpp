/*
 * Runs the serial port's watcher thread: one loop polls the device and a wake-up event together,
 * gathers received bytes, a hang-up, drained output, modem-line changes and line-error counts into
 * a comm-event mask, and passes each non-empty mask, cut to the watched events, to the signal
 * handler on this thread. Stop and StopFromHandler end the loop through m_terminated and the
 * wake-up event, and noteWrite arms the drained-output check. The loop's last act either purges
 * the device or, after a handler's Close, closes its descriptor.
 */
#include "scan/CommEventThread.h"

#include "platform/FailureLog.h"
#include "scan/Comm.h"

#include <cerrno>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace scan {

namespace {

using namespace commevent;

constexpr int LookInterval = 20; // ms

constexpr quint32 ModemEvents = EV_CTS | EV_DSR | EV_RING | EV_RLSD;
constexpr quint32 LineEvents = EV_ERR | EV_BREAK;

// A failed ioctl counts as an empty queue.
int queued(int fd, unsigned long request)
{
    int count = 0;
    return ::ioctl(fd, request, &count) == 0 ? count : 0;
}

quint32 modemChanges(int before, int now)
{
    // XOR keeps the lines that flipped in either direction: CTS set before and clear now yields
    // EV_CTS, and so does the reverse.
    const int changed = before ^ now;
    quint32 events = 0;
    if (changed & TIOCM_CTS)
        events |= EV_CTS;
    if (changed & TIOCM_DSR)
        events |= EV_DSR;
    if (changed & TIOCM_RNG)
        events |= EV_RING;
    if (changed & TIOCM_CAR)
        events |= EV_RLSD;
    return events;
}

// Line errors and breaks since the last look, from the driver's counters.
quint32 lineErrors(const serial_icounter_struct &before, const serial_icounter_struct &now)
{
    quint32 errors = 0;
    // Each counter is compared only for change, e.g. a parity count going from 3 to 5 sets
    // CE_RXPARITY once, however many errors came between looks.
    if (now.buf_overrun != before.buf_overrun)
        errors |= commerror::CE_RXOVER;
    if (now.overrun != before.overrun)
        errors |= commerror::CE_OVERRUN;
    if (now.parity != before.parity)
        errors |= commerror::CE_RXPARITY;
    if (now.frame != before.frame)
        errors |= commerror::CE_FRAME;
    if (now.brk != before.brk)
        errors |= commerror::CE_BREAK;
    return errors;
}

} // namespace

TCommEventThread::TCommEventThread(int CommHandle, quint32 EventMask, TTakeInput TakeInput, TSignalEvent OnSignal)
    : FCommHandle(CommHandle), FEventMask(EventMask), m_takeInput(std::move(TakeInput)), FOnSignal(std::move(OnSignal))
{
    // The thread keeps the normal priority: Linux's normal scheduling gives
    // its threads no higher priority without privileges (a lower nice value
    // needs CAP_SYS_NICE), and QThread::HighPriority changes nothing under it.
    m_thread = std::thread([this] { Execute(); });
}

TCommEventThread::~TCommEventThread() { Stop(); }

// A thread that is no longer joinable after an earlier Stop returns at once, so the destructor may
// follow Stop.
void TCommEventThread::Stop()
{
    if (!m_thread.joinable())
        return;
    m_terminated = true;
    wake();
    m_thread.join();
}

// Runs on the watcher's own thread, which cannot join itself; m_terminated lets the loop end once
// the handler returns.
void TCommEventThread::StopFromHandler()
{
    m_closeOnExit = true;
    m_terminated = true;
    wake();
}

void TCommEventThread::noteWrite()
{
    // Without EV_TXEMPTY in the mask nothing would report the drain, so the loop is not made to
    // keep looking.
    if (FEventMask & EV_TXEMPTY) {
        m_writePending = true;
        wake();
    }
}

void TCommEventThread::wake() { FEvent.SetEvent(); }

void TCommEventThread::Execute()
{
    m_threadId = std::this_thread::get_id();
    const int fd = FCommHandle;
    int modem = 0;
    // When the first read of the modem lines or of the error counters fails, that kind of event is
    // not watched for the thread's whole life.
    const bool watchModem = (FEventMask & ModemEvents) && ::ioctl(fd, TIOCMGET, &modem) == 0;
    serial_icounter_struct counters{};
    const bool watchLine = (FEventMask & LineEvents) && ::ioctl(fd, TIOCGICOUNT, &counters) == 0;
    bool reportedHangUp = false;
    bool inputFull = false;
    bool hungUp = false;

    while (!m_terminated) {
        // The wait is unbounded only when nothing needs a periodic look; without a working wake-up
        // descriptor the loop must also look each interval to notice m_terminated.
        const bool look = FEvent.Handle() < 0 || watchModem || watchLine || inputFull || m_writePending;
        // A descriptor of -1 makes poll skip a hung-up device; asking for no events while the
        // input queue is full still reports errors and hang-ups but not waiting bytes.
        pollfd waits[2] = {{hungUp ? -1 : fd, short(inputFull ? 0 : POLLIN), 0}, {FEvent.Handle(), POLLIN, 0}};
        if (::poll(waits, 2, look ? LookInterval : -1) < 0 && errno != EINTR)
            break;
        // Checked right after the wait, so a Stop ends the loop without making another signal.
        if (m_terminated)
            break;
        if (waits[1].revents)
            FEvent.ResetEvent();

        quint32 status = 0;
        quint32 errors = 0;
        // While the queue is full, the waiting bytes are retried every interval instead of on
        // POLLIN.
        if (!hungUp && ((waits[0].revents & POLLIN) || inputFull)) {
            const TInput input = m_takeInput();
            inputFull = input.full;
            status |= (input.arrived ? EV_RXCHAR : 0) | (input.flagged ? EV_RXFLAG : 0);
            hungUp = input.failed;
        }
        if (!hungUp && (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
            hungUp = true;
        if (hungUp && !std::exchange(reportedHangUp, true)) {
            // The device went away: say so once, then wait for Close.
            status |= EV_ERR;
        }
        if (m_writePending && !hungUp && queued(fd, TIOCOUTQ) == 0) {
            m_writePending = false;
            status |= EV_TXEMPTY;
        }
        if (watchModem) {
            int now = 0;
            if (::ioctl(fd, TIOCMGET, &now) == 0) {
                status |= modemChanges(modem, now);
                modem = now;
            }
        }
        if (watchLine) {
            serial_icounter_struct now{};
            if (::ioctl(fd, TIOCGICOUNT, &now) == 0) {
                errors = lineErrors(counters, now);
                if (errors & commerror::CE_BREAK)
                    status |= EV_BREAK;
                if (errors & ~commerror::CE_BREAK)
                    status |= EV_ERR;
                counters = now;
            }
        }

        status &= FEventMask;
        if (status) {
            try {
                FOnSignal(status, errors);
            } catch (...) {
                // A handler's failure must not end the process, and this
                // thread has no window to show it in.
                platform::logCaughtFailure("a handler of the serial port's events failed");
            }
        }
    }
    // A handler's Close purged the device itself (see StopFromHandler).
    if (m_closeOnExit)
        ::close(fd);
    else
        ::tcflush(fd, TCIOFLUSH);
}

} // namespace scan
