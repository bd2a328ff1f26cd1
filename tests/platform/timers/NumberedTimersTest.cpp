/*
 * Tests the numbered-timer interface in two forms: QtNumberedTimers, driven by the real Qt event
 * loop, and testsupport::ManualNumberedTimers, whose clock moves only when advance is called. Each
 * test installs one handler with setHandler, which receives the number of the timer that fired,
 * and then sets, restarts and kills timers by number. The checks show four things: a timer repeats
 * until it is killed, setting a number already set restarts that timer instead of adding a second
 * one, killing a number never set causes no firing, and nothing fires once the owner is destroyed.
 */
#include "platform/NumberedTimers.h"

#include "support/ManualNumberedTimers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Qt's zero-interval timers fire on the next pass of the event loop, so the
// real timers are checked without waiting.
TEST(QtNumberedTimers, FireWithTheirNumberUntilKilled)
{
    QtNumberedTimers timers;
    std::vector<int> fired;
    timers.setHandler([&](int id) {
        fired.push_back(id);
        // The handler kills its own timer on the third call, so a count of exactly three shows
        // both that the timer repeats and that a kill from inside the handler stops it.
        if (fired.size() == 3)
            timers.killTimer(id);
    });
    timers.setTimer(6, 0ms);
    EXPECT_TRUE(timers.isTimerSet(6));
    // Ten passes give a zero-interval timer room to fire more than three times if the kill did not
    // hold.
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(fired, (std::vector<int>{6, 6, 6}));
    EXPECT_FALSE(timers.isTimerSet(6));
}

TEST(QtNumberedTimers, KilledOrRestartedTimersDoNotFireTwice)
{
    QtNumberedTimers timers;
    std::vector<int> fired;
    timers.setHandler([&](int id) {
        fired.push_back(id);
        // Each timer kills itself on its first call, so a second entry for one number would mean a
        // duplicate timer.
        timers.killTimer(id);
    });
    timers.setTimer(5, 0ms);
    timers.setTimer(5, 0ms); // restarts the one timer 5
    timers.setTimer(4, 0ms);
    timers.killTimer(4);
    timers.killTimer(7); // never set
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    // Only 5 fires: 4 was killed before the loop ran, and 7 was never set.
    EXPECT_EQ(fired, (std::vector<int>{5}));
}

TEST(QtNumberedTimers, NothingFiresAfterTheOwnerIsGone)
{
    std::vector<int> fired;
    {
        QtNumberedTimers timers;
        timers.setHandler([&](int id) { fired.push_back(id); });
        // The owner is destroyed before any event is processed, so the pending zero-interval timer
        // must never reach the handler.
        timers.setTimer(1, 0ms);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired.empty());
}

TEST(ManualNumberedTimers, FireInTimeOrderAndRestartOnSet)
{
    testsupport::ManualNumberedTimers timers;
    std::vector<int> fired;
    timers.setHandler([&](int id) { fired.push_back(id); });
    timers.setTimer(1, 30ms);
    timers.setTimer(2, 20ms);
    // Advancing to 25 fires 2 once, at 20, while 1 is not due until 30.
    timers.advance(25ms);
    timers.setTimer(2, 20ms); // restarted at 25: due at 45
    timers.advance(20ms);     // to 45: 1 at 30, 2 at 45
    timers.killTimer(1);
    timers.advance(100ms); // 2 at 65, 85, 105, 125, 145
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 2, 2, 2, 2, 2, 2}));
}

} // namespace
