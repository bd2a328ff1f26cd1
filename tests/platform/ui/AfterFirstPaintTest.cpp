/*
 * Tests platform::afterFirstPaint, which takes a widget and a callable that must run exactly once,
 * only after the widget has painted, and never if the widget is destroyed before that. PaintNoting
 * counts its paint events, so the callable can record how many paints had already happened when it
 * ran.
 */
#include "platform/ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Records whether the work ran while the window had painted yet.
class PaintNoting : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

void runEventsUntil(const std::function<bool()> &done)
{
    // Events are pumped until the condition holds, capped at 200 passes, so work that never runs
    // fails the test instead of hanging it.
    for (int round = 0; round < 200 && !done(); ++round)
        QCoreApplication::processEvents();
}

} // namespace

TEST(AfterFirstPaint, RunsOnceAfterTheFirstFrameNotBefore)
{
    PaintNoting window;
    window.resize(120, 80);
    int runs = 0;
    // Starts at -1 so that any count recorded by the work, which is at least 0, stands apart from
    // "never ran".
    int paintsWhenRun = -1;
    platform::afterFirstPaint(window, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "the window has not shown yet";
    window.show();
    runEventsUntil([&] { return runs > 0; });
    ASSERT_EQ(runs, 1);
    EXPECT_GE(paintsWhenRun, 1);
    // A repaint and a hide and show bring further paints; the wait below lasts until at least two
    // more have happened, and runs must still be 1.
    window.repaint();
    window.hide();
    window.show();
    runEventsUntil([&] { return window.paints > paintsWhenRun + 1; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, NothingRunsForAWindowGoneBeforeItPainted)
{
    int runs = 0;
    {
        auto window = std::make_unique<PaintNoting>();
        platform::afterFirstPaint(*window, [&] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}
