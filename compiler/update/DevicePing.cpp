/*
 * Checks that a device answers echo requests: pingDevice sends one request at a time through the
 * Pinger, keeps the kind of the last echo that came back, and counts attempts and successful
 * attempts in the outcome. Between unsuccessful attempts it waits through the PingClock, which
 * also tells elapsed time. The wait hook goes to both the pinger and the clock's pauses, and
 * either can end the check as Cancelled.
 */
#include "compiler/update/DevicePing.h"

#include <algorithm>
#include <thread>

namespace compiler {

namespace {

class SteadyPingClock final : public PingClock {
public:
    std::chrono::milliseconds now() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

    bool pause(std::chrono::milliseconds duration, const platform::WaitHook &hook) override
    {
        const auto end = now() + duration;
        // Sleeps in slices of at most 10 ms and measures what is left from the fixed end, so
        // oversleeping ends the loop sooner: a 25 ms pause sleeps 10, 10 and about 5.
        for (auto left = duration; left.count() > 0; left = end - now()) {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
            if (hook && !hook())
                return false;
        }
        return true;
    }
};

// What the last echo said, which holds until another one comes back.
enum class LastEcho { None, WithData, Empty };

// An echo proves the device only when it carries data.
LastEcho PingReply(const platform::EchoResult &echo)
{
    return echo.dataBytes > 0 ? LastEcho::WithData : LastEcho::Empty;
}

} // namespace

PingClock &steadyPingClock()
{
    static SteadyPingClock clock;
    return clock;
}

DevicePingOutcome pingDevice(platform::Pinger &pinger, const platform::Ipv4Address &device,
                             const DevicePingLimits &limits, const platform::WaitHook &hook, PingClock &clock)
{
    DevicePingOutcome outcome;
    LastEcho ping_ = LastEcho::None;
    const auto start = clock.now();
    for (;;) {
        const auto attemptStart = clock.now();
        const platform::EchoResult echo = pinger.echo(device, limits.attemptTimeout, hook);
        ++outcome.attempts;
        switch (echo.status) {
        case platform::EchoStatus::Failed:
            outcome.result = DevicePingResult::Failed;
            outcome.error = echo.error;
            return outcome;
        case platform::EchoStatus::Interrupted:
            outcome.result = DevicePingResult::Cancelled;
            return outcome;
        case platform::EchoStatus::Reply:
            ping_ = PingReply(echo);
            break;
        case platform::EchoStatus::NoReply:
            break;
        }
        const bool succeeded = ping_ == LastEcho::WithData;
        // Example with two answers wanted: a reply with data gives answers 1; a following NoReply
        // leaves ping_ at WithData, so answers reaches 2 and the result is Found.
        if (succeeded && ++outcome.answers >= limits.answersWanted)
            break;
        // A request that failed at once must not turn the check into a busy loop.
        if (!succeeded) {
            const auto used = clock.now() - attemptStart;
            // An echo that failed after 30 ms of a 400 ms attempt leaves a 370 ms pause.
            if (used < limits.attemptTimeout && !clock.pause(limits.attemptTimeout - used, hook)) {
                outcome.result = DevicePingResult::Cancelled;
                return outcome;
            }
        }
        if (clock.now() - start > limits.totalLimit)
            break;
    }
    outcome.result = ping_ == LastEcho::WithData ? DevicePingResult::Found : DevicePingResult::NotFound;
    return outcome;
}

} // namespace compiler
