#pragma once
// The reachability check the Ethernet update wizard runs before it lets the
// user go on: echo requests one after the other until two attempts have
// succeeded or the time is up. An attempt succeeds while the last echo that
// came back carried data (an empty echo is no proof of the device), so after
// one answer a silent attempt counts as well; the device is found when the
// last echo carried data. Only echoes of this check's own requests count.
#include "platform/IcmpPing.h"

#include <QString>
#include <chrono>

namespace compiler {

struct DevicePingLimits {
    std::chrono::milliseconds attemptTimeout{400}; // one request and its wait
    std::chrono::milliseconds totalLimit{10000};   // no new attempt after this
    int answersWanted = 2;
};

enum class DevicePingResult {
    Found,
    NotFound,
    Cancelled, // the wait hook asked to stop
    Failed,    // pinging is impossible here (see error)
};

struct DevicePingOutcome {
    DevicePingResult result = DevicePingResult::NotFound;
    int attempts = 0;
    int answers = 0; // attempts that succeeded
    QString error;
};

// Time as the check sees it; tests drive it by hand.
class PingClock {
public:
    virtual ~PingClock() = default;
    virtual std::chrono::milliseconds now() = 0;
    // Waits for the given time, calling hook about every 10 ms; false when
    // the hook asked to stop.
    virtual bool pause(std::chrono::milliseconds duration, const platform::WaitHook &hook) = 0;
};

PingClock &steadyPingClock();

DevicePingOutcome pingDevice(platform::Pinger &pinger, const platform::Ipv4Address &device,
                             const DevicePingLimits &limits = {}, const platform::WaitHook &hook = {},
                             PingClock &clock = steadyPingClock());

} // namespace compiler
