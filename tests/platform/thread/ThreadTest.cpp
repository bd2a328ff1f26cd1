/*
 * Tests TThread through LambdaThread, whose body each test supplies. The body runs on its own
 * thread and hands calls to the interface thread, the one running the tests, with Synchronize,
 * which waits, or Queue, which does not. serveUntil pumps Qt events so that those calls run. The
 * tests cover start, return values, exceptions, terminate, suspend and resume, and destruction
 * while calls are pending. Shared test locals are either atomics or touched only on the interface
 * thread.
 */
#include "platform/Thread.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

using platform::TThread;

namespace {

// A thread whose body the test gives.
class LambdaThread : public TThread {
public:
    explicit LambdaThread(std::function<void(LambdaThread &)> body) : m_body(std::move(body)) {}
    // Terminating and waiting here keeps the body from outliving the test locals it captures.
    ~LambdaThread() override { TerminateAndWait(); }

    // Exposes the protected Sleep and setReturnValue to the bodies.
    bool sleepFor(std::chrono::milliseconds d) { return Sleep(d); }
    void returns(int value) { setReturnValue(value); }

protected:
    void Execute() override { m_body(*this); }

private:
    std::function<void(LambdaThread &)> m_body;
};

// Runs what threads hand to the interface thread until done() holds.
template <class Done>
void serveUntil(Done done)
{
    // WaitForMoreEvents blocks until something arrives, so the loop checks done() after each batch
    // without spinning.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

TEST(Thread, SynchronizeRunsOnTheInterfaceThreadAndWaitsForIt)
{
    std::vector<std::string> log;
    bool onInterfaceThread = false;
    LambdaThread t([&](LambdaThread &self) {
        self.Synchronize([&] {
            onInterfaceThread = TThread::isInterfaceThread();
            log.push_back("synchronized");
        });
        log.push_back("after");
        self.returns(7);
    });
    // A new thread is created suspended, so nothing runs until Start.
    EXPECT_TRUE(t.Suspended()) << "created paused";
    t.Start();
    // The body is blocked in Synchronize, so WaitFor on the interface thread must serve that call
    // or the two would wait on each other. It returns the value the body set.
    EXPECT_EQ(t.WaitFor(), 7) << "waiting serves the call";
    EXPECT_TRUE(onInterfaceThread);
    EXPECT_EQ(log, (std::vector<std::string>{"synchronized", "after"}));
    EXPECT_TRUE(t.Finished());
}

TEST(Thread, QueueReturnsAtOnceAndTheCallsRunInOrderLater)
{
    std::vector<int> ran;
    std::promise<void> queued;
    LambdaThread t([&](LambdaThread &self) {
        for (int i = 0; i < 3; ++i)
            self.Queue([&ran, i] { ran.push_back(i); });
        // Set after all three calls are queued. Waiting on it without pumping events shows that
        // Queue returned before any call ran.
        queued.set_value();
    });
    t.Start();
    // The interface thread has run nothing yet, and the thread went on.
    queued.get_future().wait();
    EXPECT_TRUE(ran.empty());
    serveUntil([&] { return ran.size() == 3; });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(Thread, ExceptionsReachTheirCaller)
{
    std::string caught;
    LambdaThread t([&](LambdaThread &self) {
        try {
            // The exception thrown in the call on the interface thread comes back out of
            // Synchronize on the worker.
            self.Synchronize([] { throw std::runtime_error("from the interface thread"); });
        } catch (const std::runtime_error &e) {
            caught = e.what();
        }
        // An exception that leaves the body ends the thread and is kept as FatalException.
        throw std::logic_error("ends the thread");
    });
    t.Start();
    t.WaitFor();
    EXPECT_EQ(caught, "from the interface thread");
    ASSERT_TRUE(t.FatalException());
    EXPECT_THROW(std::rethrow_exception(t.FatalException()), std::logic_error);
}

TEST(Thread, DestroyingABusyThreadServesItsCallsAndEnds)
{
    // The body asks the interface thread once more after it was told to
    // end: the destruction must serve that call, or it would wait for ever.
    int calls = 0; // touched on the interface thread only
    int callsAtTheEnd = -1;
    std::atomic<bool> ended = false;
    // Held on the heap so that reset destroys the object while its body is still looping.
    auto t = std::make_unique<LambdaThread>([&](LambdaThread &self) {
        while (!self.Terminated())
            self.Synchronize([&] { ++calls; });
        self.Synchronize([&] { callsAtTheEnd = ++calls; });
        ended = true;
    });
    t->Start();
    // At least two calls show that the body is inside its loop.
    serveUntil([&] { return calls >= 2; });
    // Destruction terminates the thread and must serve the body's final Synchronize while waiting.
    t.reset();
    EXPECT_TRUE(ended) << "the body ran to its end before the object went";
    EXPECT_GE(callsAtTheEnd, 3) << "the last call was served by the destruction";
    EXPECT_EQ(calls, callsAtTheEnd) << "no call ran after the body ended";
}

TEST(Thread, TerminateWakesASleepingThread)
{
    std::atomic<int> slept = -1;
    // Sleep returns false when Terminate wakes it; a day-long sleep can only end that way here.
    LambdaThread t([&](LambdaThread &self) { slept = self.sleepFor(std::chrono::hours(24)) ? 1 : 0; });
    t.Start();
    t.Terminate();
    t.WaitFor();
    EXPECT_EQ(slept, 0) << "woken early, told it was terminated";
}

TEST(Thread, PausesAfterASuspendAndGoesOnWhenResumed)
{
    // The pattern of a fade: steps run on the interface thread; the last
    // step pauses the thread until it is needed again.
    int step = 0;
    LambdaThread t([&](LambdaThread &self) {
        while (!self.Terminated())
            self.Synchronize([&] {
                // Every third step suspends from inside the synchronized call on the interface
                // thread: steps 3 and 6.
                if (++step % 3 == 0)
                    self.Suspend();
            });
    });
    t.Start();
    serveUntil([&] { return step == 3; });
    EXPECT_TRUE(t.Suspended());
    // Five non-blocking passes would run any further step if the thread had gone on.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(step, 3) << "paused";
    t.Resume();
    serveUntil([&] { return step == 6; });
    EXPECT_TRUE(t.Suspended());
    // TerminateAndWait must also end a suspended thread.
    t.TerminateAndWait(); // a paused thread ends too
    EXPECT_EQ(step, 6);
}

TEST(Thread, NeverStartedThreadsAndSelfWaitsReturnAtOnce)
{
    // The thread is never started: WaitFor returns 0 at once and Finished stays false.
    LambdaThread idle([](LambdaThread &) { FAIL() << "never runs"; });
    EXPECT_EQ(idle.WaitFor(), 0);
    EXPECT_FALSE(idle.Finished());

    int fromInside = -1;
    LambdaThread self([&](LambdaThread &t) {
        t.returns(3);
        // Waiting on itself returns the value already set, 3, instead of blocking.
        fromInside = t.WaitFor();
    });
    self.Start();
    EXPECT_EQ(self.WaitFor(), 3);
    EXPECT_EQ(fromInside, 3);
}

TEST(Thread, QueuedCallsOfADestroyedThreadAreDropped)
{
    bool ran = false;
    auto t = std::make_unique<LambdaThread>([&](LambdaThread &self) { self.Queue([&] { ran = true; }); });
    t->Start();
    // Yielding until the body ends makes sure the queued call is pending when the object is
    // destroyed.
    while (!t->Finished())
        std::this_thread::yield();
    t.reset();
    QCoreApplication::processEvents();
    // Neither the event loop nor CheckSynchronize may run the dropped call.
    TThread::CheckSynchronize();
    EXPECT_FALSE(ran);
}

TEST(Thread, SynchronizeOnTheInterfaceThreadRunsAtOnce)
{
    LambdaThread t([](LambdaThread &) {});
    bool ran = false;
    // Called on the interface thread, Synchronize runs the call inline, leaving nothing for
    // CheckSynchronize.
    t.Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(TThread::CheckSynchronize());
}
