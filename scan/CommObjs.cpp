/*
 * Implements the eventfd-backed event: its counter is nonzero while set, SetEvent adds to it,
 * ResetEvent and an automatic-reset wait read it back to zero, and WaitFor polls it.
 */
#include "scan/CommObjs.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace scan {

THandleObject::~THandleObject()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

TEvent::TEvent(bool ManualReset, bool InitialState) : m_manualReset(ManualReset)
{
    // Non-blocking, so reading an unset event, or writing a counter at its limit, fails with
    // EAGAIN instead of waiting.
    FHandle = ::eventfd(InitialState ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FHandle < 0)
        FError = errno;
}

TEventWaitResult TEvent::WaitFor(quint32 Timeout)
{
    if (FHandle < 0)
        return TEventWaitResult::wrError;
    for (;;) {
        pollfd wait{FHandle, POLLIN, 0};
        // Time-outs above INT_MAX ms are clamped to what poll accepts.
        const int ready = ::poll(&wait, 1, Timeout == Infinite ? -1 : int(std::min<quint32>(Timeout, INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            FError = errno;
            return TEventWaitResult::wrError;
        }
        if (ready == 0)
            return TEventWaitResult::wrTimeout;
        // A manual-reset event is left set for the next waiter.
        if (m_manualReset)
            return TEventWaitResult::wrSignaled;
        // Another waiter may have taken the signal between the poll and the read.
        std::uint64_t count = 0;
        if (::read(FHandle, &count, sizeof count) == sizeof count)
            return TEventWaitResult::wrSignaled;
        if (errno != EAGAIN) {
            FError = errno;
            return TEventWaitResult::wrError;
        }
    }
}

void TEvent::SetEvent()
{
    const std::uint64_t one = 1;
    // EAGAIN means the counter is at its limit, so the event is already set.
    if (::write(FHandle, &one, sizeof one) != sizeof one && errno != EAGAIN)
        FError = errno;
}

void TEvent::ResetEvent()
{
    std::uint64_t count = 0;
    if (::read(FHandle, &count, sizeof count) != sizeof count && errno != EAGAIN)
        FError = errno;
}

} // namespace scan
