// The serial port's event and critical section.
#include "scan/CommObjs.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>
#include <vector>

using namespace scan;

namespace {

// The two state changes a case applies to the event before it is waited on.
enum class Op { Set, Reset };

// A manual-reset event stays signaled across waits, while an automatic one is consumed by the
// first wait that sees it. Sets do not count up: two sets and one reset leave the event
// unsignaled.
TEST(CommObjs, AnEventAnswersEachWaitByItsState)
{
    using R = TEventWaitResult;
    struct Case {
        const char *name;
        bool manualReset;
        bool initialState;
        std::vector<Op> ops;
        // Every wait uses a zero timeout, so an unsignaled event answers wrTimeout at once instead
        // of blocking.
        std::vector<R> waits; // each WaitFor(0) in turn
    };
    const Case cases[] = {
        {"not set", true, false, {}, {R::wrTimeout}},
        {"set at first, manual", true, true, {}, {R::wrSignaled, R::wrSignaled}},
        {"set", true, false, {Op::Set}, {R::wrSignaled, R::wrSignaled}},
        {"set twice, reset once", true, false, {Op::Set, Op::Set, Op::Reset}, {R::wrTimeout}},
        {"reset when not set", true, false, {Op::Reset}, {R::wrTimeout}},
        {"set, automatic", false, false, {Op::Set}, {R::wrSignaled, R::wrTimeout}},
        {"set at first, automatic", false, true, {}, {R::wrSignaled, R::wrTimeout}},
    };
    for (const Case &c : cases) {
        TEvent event(c.manualReset, c.initialState);
        for (const Op op : c.ops)
            op == Op::Set ? event.SetEvent() : event.ResetEvent();
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_EQ(event.WaitFor(0), c.waits[i]) << c.name << ", wait " << i;
        // None of these sequences may leave an error behind.
        EXPECT_EQ(event.LastError(), 0) << c.name;
    }
    // A TSimpleEvent starts unsignaled.
    EXPECT_EQ(TSimpleEvent().WaitFor(0), R::wrTimeout);
}

TEST(CommObjs, AWaitWithoutLimitEndsWhenAnotherThreadSetsTheEvent)
{
    TSimpleEvent event;
    // The setter may run before or after the wait begins. Either way the unlimited wait must end
    // signaled, and join keeps the thread from outliving the event.
    std::thread setter([&] { event.SetEvent(); });
    EXPECT_EQ(event.WaitFor(TEvent::Infinite), TEventWaitResult::wrSignaled);
    setter.join();
}

TEST(CommObjs, AnEventWithoutItsHandleAnswersAnError)
{
    // Closes the event's descriptor and sets FHandle to -1 in the constructor, so the wait has
    // nothing valid to wait on and must report wrError.
    struct Broken : TSimpleEvent {
        Broken()
        {
            ::close(FHandle);
            FHandle = -1;
        }
    } event;
    EXPECT_EQ(event.WaitFor(0), TEventWaitResult::wrError);
}

TEST(CommObjs, ACriticalSectionLetsItsOwnThreadInAgainAndNoOtherThread)
{
    TCriticalSection section;
    // The same thread takes the section twice, once with Acquire and once with Enter. A
    // non-recursive lock would deadlock here.
    section.Acquire();
    section.Enter();
    bool otherGotIn = true;
    // try_lock runs on another thread and must fail while this thread holds the section.
    std::thread([&] { otherGotIn = section.try_lock(); }).join();
    EXPECT_FALSE(otherGotIn);
    // Leave and Release undo both acquisitions. Only then may another thread get in, and that
    // thread releases what it took, so the section ends unlocked.
    section.Leave();
    section.Release();
    std::thread([&] {
        otherGotIn = section.try_lock();
        if (otherGotIn)
            section.Release();
    }).join();
    EXPECT_TRUE(otherGotIn);
}

} // namespace
