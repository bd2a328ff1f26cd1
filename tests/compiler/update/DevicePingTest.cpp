/*
 * Checks pingDevice, which repeats echo attempts against one address until enough answers come
 * back, the time window closes, the pinger fails or the wait hook says stop. A ScriptedPinger
 * plays a list of steps against a fake clock, so each attempt's status, echo size and time taken
 * are fixed. The expected counts show that the last step repeats once the list runs out. Each run
 * is judged by its outcome, its answer and attempt counts, and a bound on the fake time that
 * passed.
 */
#include "compiler/update/DevicePing.h"
#include "support/ScriptedPinger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using compiler::DevicePingResult;
using platform::EchoStatus;
using namespace std::chrono_literals;

using testsupport::PingStep;
using testsupport::ScriptedPinger;

// A clock that starts at an odd moment: only differences count.
class FakeClock : public testsupport::FakePingClock {
public:
    // Starting at 123456 ms rather than zero catches any code that reads the absolute time instead
    // of a difference from the start.
    FakeClock() : FakePingClock(std::chrono::milliseconds(123456)) {}
};

const platform::Ipv4Address Device(127, 0, 0, 9);
const PingStep Answer{EchoStatus::Reply, 1024, 1ms};
const PingStep Silence{EchoStatus::NoReply, 0, 400ms};
const PingStep EmptyEcho{EchoStatus::Reply, 0, 1ms};

TEST(DevicePing, StopsAfterTwoSucceededAttemptsAndTheLastEchoDecides)
{
    struct Case {
        const char *name;
        std::vector<PingStep> steps;
        DevicePingResult result;
        int answers;
        int attempts;
    };
    // "Answers on the third try" takes 4 attempts: two silent ones, then the repeated Answer
    // twice. For "silent", attempts of 400 ms begin at 0, 400, …, 10000 ms, which makes 26.
    const Case cases[] = {
        {"answers at once", {Answer}, DevicePingResult::Found, 2, 2},
        {"answers on the third try", {Silence, Silence, Answer}, DevicePingResult::Found, 2, 4},
        // 400 ms per attempt; a new one starts until 10 s have passed.
        {"silent", {Silence}, DevicePingResult::NotFound, 0, 26},
        // An answer holds until another echo comes back: the silent attempt
        // after it succeeds too.
        {"answers once, then silent", {Answer, Silence}, DevicePingResult::Found, 2, 2},
        {"empty echoes only", {EmptyEcho}, DevicePingResult::NotFound, 0, 26},
        // An empty echo is no proof of the device, and it undoes the answer before it.
        {"answers, then echoes empty", {Answer, EmptyEcho, Silence}, DevicePingResult::NotFound, 1, 26},
        // A request that cannot leave still waits its turn instead of spinning.
        {"sending fails at once", {{EchoStatus::NoReply, 0, 0ms}}, DevicePingResult::NotFound, 0, 26},
    };
    for (const Case &c : cases) {
        FakeClock clock;
        ScriptedPinger pinger(clock, c.steps);
        const auto start = clock.now();
        const auto outcome = compiler::pingDevice(pinger, Device, {}, {}, clock);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(outcome.answers, c.answers) << c.name;
        EXPECT_EQ(outcome.attempts, c.attempts) << c.name;
        // 10400 ms is the 10 s window plus one 400 ms attempt started at its edge.
        EXPECT_LE(clock.now() - start, 10400ms) << c.name;
        for (const platform::Ipv4Address &t : pinger.targets)
            EXPECT_EQ(t, Device);
        // Every attempt uses the 400 ms default timeout, including steps that take no time at all.
        for (const auto timeout : pinger.timeouts)
            EXPECT_EQ(timeout, 400ms);
    }
}

TEST(DevicePing, LimitsAreTheCallersToSet)
{
    FakeClock clock;
    ScriptedPinger pinger(clock, {Silence});
    // Read against the results below: 100 ms per attempt, a 1000 ms window and 3 answers needed.
    // Silence then gives 11 attempts, started at 0 to 1000 ms, and a steady answer stops after 3.
    const compiler::DevicePingLimits limits{100ms, 1000ms, 3};
    const auto outcome = compiler::pingDevice(pinger, Device, limits, {}, clock);
    EXPECT_EQ(outcome.result, DevicePingResult::NotFound);
    EXPECT_EQ(outcome.attempts, 11);
    EXPECT_EQ(pinger.timeouts.front(), 100ms);

    ScriptedPinger answering(clock, {Answer});
    EXPECT_EQ(compiler::pingDevice(answering, Device, limits, {}, clock).attempts, 3);
}

TEST(DevicePing, ImpossiblePingIsAnErrorAtOnce)
{
    FakeClock clock;
    ScriptedPinger pinger(clock, {{EchoStatus::Failed, 0, 0ms}});
    // A Failed step ends the check after its first attempt, with an error text, instead of waiting
    // out the window.
    const auto outcome = compiler::pingDevice(pinger, Device, {}, {}, clock);
    EXPECT_EQ(outcome.result, DevicePingResult::Failed);
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_EQ(outcome.error, "no ICMP here");
}

TEST(DevicePing, TheWaitHookCanStopTheCheck)
{
    for (const PingStep &step : {Silence, PingStep{EchoStatus::NoReply, 0, 0ms}}) {
        FakeClock clock;
        ScriptedPinger pinger(clock, {step});
        int calls = 0;
        // The hook returns false on its fifth call, and the check ends as Cancelled there, whether
        // an attempt took 400 ms or no time.
        const auto outcome = compiler::pingDevice(
            pinger, Device, {}, [&] { return ++calls < 5; }, clock);
        EXPECT_EQ(outcome.result, DevicePingResult::Cancelled);
        EXPECT_EQ(calls, 5);
    }
}

TEST(DevicePing, RealPingOfLoopbackFindsIt)
{
    platform::IcmpPinger pinger;
    const auto outcome = compiler::pingDevice(pinger, platform::Ipv4Address::loopback());
    // A system may refuse ICMP sockets; the test is then skipped rather than failed.
    if (outcome.result == DevicePingResult::Failed)
        GTEST_SKIP() << "This system forbids ICMP sockets: " << outcome.error.toStdString();
    EXPECT_EQ(outcome.result, DevicePingResult::Found);
    EXPECT_EQ(outcome.answers, 2);
}

} // namespace
