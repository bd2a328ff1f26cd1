/*
 * These tests cover the toggle animation from its timing up to a shown tree. TAnimationPacer turns
 * a step count and a duration into a step size and an interval. TTimedAnimation calls a step
 * function on each tick of a clock the test sets, then sends a zero-size closing step and a finish
 * callback. prepareToggleSteps, AnimateToggleStep and the planners work out which areas slide and
 * by how much, then draw the slide into a QImage. AnimatedTree shows a real tree and moves the
 * driver's clock by hand, and the later tests check that finishing, stopping or destroying
 * mid-slide leaves neither tsInAnimation nor a running driver.
 */
#include "TreeWidgetProbe.h"

#include "controls/vtree/widget/ToggleGeometry.h"
#include "controls/vtree/widget/TreeAnimation.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vtreetest {
namespace {

using enum TToggleDirection;

TEST(AnimationTest, ThePacerSpreadsTheStepsAndGrowsThemWhenTimeRunsShort)
{
    struct Case {
        int steps;
        unsigned duration;
        int stepSize, interval;
    };
    // 90 steps over 200 ms give an interval of 200 / 90 = 2, and 255 over 400 give 1. A thousand
    // steps cannot fit into 100 ms at one per millisecond, so each step grows to 10 pixels.
    for (const Case &c : {Case{90, 200, 1, 2}, Case{255, 400, 1, 1}, Case{1000, 100, 10, 1}, Case{30, 300, 1, 10}}) {
        TAnimationPacer pacer;
        ASSERT_TRUE(pacer.start(c.steps, c.duration));
        EXPECT_EQ(pacer.nextStep(), 0);
        EXPECT_EQ(pacer.stepSize(), c.stepSize) << c.steps;
        EXPECT_EQ(int(pacer.interval()), c.interval) << c.steps;
    }
    TAnimationPacer pacer;
    // Zero duration or zero steps make start fail.
    EXPECT_FALSE(pacer.start(10, 0));
    EXPECT_FALSE(pacer.start(0, 100));
    // 30 steps over 300 ms: on time, one pixel a step; late, bigger steps.
    ASSERT_TRUE(pacer.start(30, 300));
    ASSERT_TRUE(pacer.advance(10));
    EXPECT_EQ(pacer.nextStep(), 1);
    EXPECT_EQ(pacer.stepSize(), 1);
    ASSERT_TRUE(pacer.advance(280));
    EXPECT_GT(pacer.stepSize(), 1);
    EXPECT_FALSE(pacer.advance(100));
}

TEST(AnimationTest, TheDriverStepsOnItsTimerAndClosesWithAZeroStep)
{
    TTimedAnimation animation;
    unsigned now = 0;
    animation.setClock([&now] { return now; });
    std::vector<std::pair<int, int>> calls;
    bool finished = false;
    // Four steps over 40 ms are driven with 10 ms per tick. Each step gets size 1, then comes a
    // closing call of (0, 0), then the finish callback. The step callback returns true to go on.
    ASSERT_TRUE(animation.start(
        4, 40, [&calls](int step, int size) { return calls.emplace_back(step, size), true; },
        [&finished] { finished = true; }));
    while (animation.isRunning()) {
        now += 10;
        animation.tick();
    }
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}}));
    EXPECT_TRUE(finished);
}

TEST(AnimationTest, AStepThatDestroysTheDriversOwnerEndsTheAnimation)
{
    // The driver is a child QObject of owner, so resetting owner inside the step deletes the
    // driver too. One call is counted right after start, so the first step runs during start, and
    // start must still return true.
    auto owner = std::make_unique<QObject>();
    auto *animation = new TTimedAnimation(owner.get());
    int calls = 0;
    ASSERT_TRUE(animation->start(10, 100, [&](int, int) {
        ++calls;
        owner.reset();
        return true;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(AnimationTest, TwoMovingAreasAreExchangedSoThatTheBiggerLeads)
{
    ToggleScrollData data;
    data.ScrollRect1 = QRect(0, 0, 100, 40);
    data.Direction1 = Up;
    data.Amount1 = 30;
    data.ScrollRect2 = QRect(0, 40, 100, 60);
    data.Direction2 = Down;
    data.Amount2 = 90;
    // The second area moves further (90 against 30), so the two areas are swapped to make it lead.
    // The step count is 90, and the other area moves by 30 / 90 = 1/3 of a pixel per leading
    // pixel.
    EXPECT_EQ(prepareToggleSteps(data), 90);
    EXPECT_EQ(data.ScrollRect1, QRect(0, 40, 100, 60));
    EXPECT_EQ(data.Direction1, Down);
    EXPECT_DOUBLE_EQ(data.Scale, 1.0 / 3.0);
    QImage frame(100, 100, QImage::Format_RGB32);
    frame.fill(Qt::black);
    data.Background = platform::clWhite;
    AnimateToggleStep(0, 1, data, frame);
    // The leading area moved one row and its strip (two rows) is filled;
    // the other moved Round(1/3) = 0 rows and keeps a third of a row.
    EXPECT_DOUBLE_EQ(data.Carry, 1.0 / 3.0);
    EXPECT_EQ(frame.pixelColor(50, 40), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(50, 41), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(50, 42), QColor(Qt::black));
    EXPECT_EQ(frame.pixelColor(50, 39), QColor(Qt::black));
    // Later steps move pixels but fill nothing.
    frame.fill(Qt::black);
    AnimateToggleStep(1, 1, data, frame);
    EXPECT_EQ(frame.pixelColor(50, 40), QColor(Qt::black));
}

TEST(AnimationTest, TheUncoveredStripTakesEachColumnsColour)
{
    ToggleScrollData data;
    data.ScrollRect1 = QRect(0, 20, 100, 80);
    data.Direction1 = Down;
    data.Amount1 = 10;
    data.Background = platform::clWhite;
    // Columns 0 to 40 fill red and 60 to 100 fill blue. Column 50 falls in neither piece and takes
    // the white background.
    data.Pieces = {{0, 40, platform::clRed}, {60, 100, platform::clBlue}};
    QImage frame(100, 100, QImage::Format_RGB32);
    frame.fill(Qt::black);
    ASSERT_EQ(prepareToggleSteps(data), 10);
    AnimateToggleStep(0, 3, data, frame);
    // Four rows from the area's top: the three moved and one more.
    for (int y : {20, 23}) {
        EXPECT_EQ(frame.pixelColor(10, y), QColor(Qt::red)) << y;
        EXPECT_EQ(frame.pixelColor(50, y), QColor(Qt::white)) << y;
        EXPECT_EQ(frame.pixelColor(80, y), QColor(Qt::blue)) << y;
    }
    EXPECT_EQ(frame.pixelColor(50, 24), QColor(Qt::black));
}

TEST(AnimationTest, CollapsingMovesTheRowsBelowUpByAtMostTheChildrensHeight)
{
    // The node is 18 high, and its three 18-pixel children collapse: total 72, change -54. The
    // area from the node's bottom to the client bottom (100) slides up. A node at 0 moves that
    // area up 54. A node at 54 moves it by only 29. A node ending at 100 has nothing below, so no
    // plan is made.
    TToggleGeometry g;
    g.Right = 200;
    g.NodeHeight = 18;
    g.TotalHeight = 18 + 3 * 18;
    g.HeightChange = -3 * 18;
    g.ClientHeight = 100;
    g.RangeY = 200;
    struct Case {
        int top;
        bool animates;
        int amount;
    };
    // Rows from y 18 to 100 move up by 54; near the bottom by what shows;
    // a row ending at the bottom has nothing below to move.
    for (const Case &c : {Case{0, true, 54}, Case{54, true, 29}, Case{82, false, 0}}) {
        ToggleScrollData data;
        g.Top = c.top;
        g.Bottom = c.top + 18;
        EXPECT_EQ(planCollapseAnimation(g, data), c.animates) << c.top;
        if (!c.animates)
            continue;
        EXPECT_EQ(data.ScrollRect1, QRect(0, c.top + 18, 200, 100 - c.top - 18));
        EXPECT_EQ(data.Direction1, Up);
        EXPECT_EQ(data.Amount1, c.amount);
        EXPECT_EQ(data.Direction2, None);
    }
}

TEST(AnimationTest, ExpandingMovesTheRowsBelowDownByWhatShows)
{
    // The node sits at 18 to 36 and five 18-pixel children open below it. The 64 rows from 36 to
    // 100 slide down by 64, not by the full 90. A node whose top is at the client bottom gives no
    // plan.
    TToggleGeometry g;
    g.Right = 200;
    g.Top = 18;
    g.Bottom = 36;
    g.NodeHeight = 18;
    g.TotalHeight = 18;
    g.HeightChange = 5 * 18;
    g.ClientHeight = 100;
    ToggleScrollData data;
    ASSERT_TRUE(planExpandAnimation(g, data));
    EXPECT_EQ(data.ScrollRect1, QRect(0, 36, 200, 64));
    EXPECT_EQ(data.Direction1, Down);
    EXPECT_EQ(data.Amount1, 64);
    g.Top = 100;
    EXPECT_FALSE(planExpandAnimation(g, data));
}

// The test drives the tree's runner with its own clock and stops it as the
// tree's own paths do.
class AnimationProbe : public TreeWidgetProbe {
public:
    using TreeWidgetProbe::Animation;
    using TreeWidgetProbe::stopAnimation;
};

// A shown tree that can animate, its clock moved by hand.
struct AnimatedTree {
    // The tree is really shown, so it takes the animated path. The driver's clock is swapped for
    // now. Two children are added under parent, so toggling it has rows to slide.
    AnimatedTree()
    {
        tree->setAttribute(Qt::WA_DontShowOnScreen, false);
        tree->show();
        driver = &tree->Animation();
        driver->setClock([this] { return now; });
        tree->TreeOptions().SetAnimationOptions({TLTAnimationOption::toAnimatedToggle});
        parent = tree->addNodes(2);
        tree->AddChild(parent);
        tree->AddChild(parent);
    }
    // Each tick moves the clock 5 ms. The loop stops when the driver is gone or idle, and the
    // 1000-tick cap keeps a stuck animation from hanging the test.
    void runOut()
    {
        for (int i = 0; i < 1000 && driver && driver->isRunning(); ++i) {
            now += 5;
            driver->tick();
        }
    }
    // The tree is held by unique_ptr so tests can destroy it mid-slide. driver is a QPointer, so
    // it reads null once the tree takes the driver down with it.
    std::unique_ptr<AnimationProbe> tree = std::make_unique<AnimationProbe>();
    PLazyNode parent = nullptr;
    QPointer<TTimedAnimation> driver;
    unsigned now = 0;
};

TEST(AnimationTest, AShownTreeSlidesTheRowsAndRepaintsWhenDone)
{
    AnimatedTree animated;
    AnimationProbe &tree = *animated.tree;
    testsupport::PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    // The first processEvents flushes the paints from showing the tree before the toggle.
    QCoreApplication::processEvents();
    tree.ToggleNode(animated.parent);
    // The node is open at once; only the picture slides.
    EXPECT_TRUE(tree.GetExpanded(animated.parent));
    EXPECT_TRUE(tree.IsToggleAnimating());
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
    QCoreApplication::processEvents();
    const int paintsWhileSliding = counter.paints;
    animated.runOut();
    EXPECT_FALSE(tree.IsToggleAnimating());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, paintsWhileSliding) << "the rows are painted again when the slide is done";
    // Nothing more is pending once the slide has ended.
    const int paintsWhenDone = counter.paints;
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, paintsWhenDone);
}

// The probe here is never shown the way AnimatedTree shows its tree. The toggle still opens the
// node, but no slide starts and tsInAnimation is never set.
TEST(AnimationTest, ATreeOffTheScreenTogglesWithoutAnimation)
{
    TreeWidgetProbe tree;
    tree.TreeOptions().SetAnimationOptions({TLTAnimationOption::toAnimatedToggle});
    PLazyNode parent = tree.addNodes(2);
    tree.AddChild(parent);
    tree.ToggleNode(parent);
    EXPECT_TRUE(tree.GetExpanded(parent));
    EXPECT_FALSE(tree.IsToggleAnimating());
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
}

TEST(AnimationTest, ATreeDestroyedDuringAToggleAnimationStopsIt)
{
    AnimatedTree animated;
    animated.tree->ToggleNode(animated.parent);
    ASSERT_TRUE(animated.tree->IsToggleAnimating());
    animated.tree.reset();
    EXPECT_TRUE(animated.driver.isNull());
}

// A tree that goes while it animates marks hints as closing, so that a hint
// animation still running anywhere ends; one at rest leaves the mark alone.
TEST(AnimationTest, ATreeDestroyedWhileAnimatingMarksHintsClosing)
{
    for (const bool toggling : {false, true}) {
        SCOPED_TRACE(toggling ? "toggling" : "at rest");
        AnimatedTree animated;
        const THintWindow fresh(nullptr); // clears the mark
        ASSERT_FALSE(HintWindowClosing());
        if (toggling)
            animated.tree->ToggleNode(animated.parent);
        ASSERT_EQ(animated.tree->TreeStates().contains(TLazyTreeState::tsInAnimation), toggling);
        // Resetting the tree destroys it, with the slide still running or at rest depending on the
        // case.
        animated.tree.reset();
        EXPECT_EQ(HintWindowClosing(), toggling);
    }
}

TEST(AnimationTest, OneAnimationRunsAtATimeAndNoneWithoutTime)
{
    AnimatedTree animated;
    AnimationProbe &tree = *animated.tree;
    const auto step = [](int, int) { return true; };
    // Zero duration is refused. While the first animation runs, a second is refused. After the run
    // ends, a new one is accepted, and FinishAnimation ends it and clears tsInAnimation.
    EXPECT_FALSE(tree.RunAnimation(10, 0, step));
    ASSERT_TRUE(tree.RunAnimation(10, 100, step));
    EXPECT_FALSE(tree.RunAnimation(10, 100, step));
    animated.runOut();
    EXPECT_TRUE(tree.RunAnimation(10, 100, step));
    tree.FinishAnimation();
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
}

// A toggle's slide ended halfway, with or without its closing step, leaves
// nothing behind: the next toggle slides again and ends cleanly.
TEST(AnimationTest, AToggleEndedHalfwaySlidesAgainOnTheNextToggle)
{
    const struct {
        const char *name;
        void (*end)(AnimationProbe &);
    } cases[] = {
        {"finished", [](AnimationProbe &tree) { tree.FinishAnimation(); }},
        {"stopped", [](AnimationProbe &tree) { tree.stopAnimation(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnimatedTree animated;
        AnimationProbe &tree = *animated.tree;
        tree.ToggleNode(animated.parent);
        ASSERT_TRUE(tree.IsToggleAnimating());
        // One millisecond and one tick leave the slide unfinished, so the end function hits it
        // midway.
        animated.now += 1;
        animated.driver->tick();
        ASSERT_TRUE(animated.driver->isRunning()) << "halfway";
        c.end(tree);
        EXPECT_FALSE(tree.IsToggleAnimating());
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
        // The second toggle collapses the node and must start a fresh slide, proving the first
        // left no state behind.
        tree.ToggleNode(animated.parent);
        EXPECT_FALSE(tree.GetExpanded(animated.parent));
        EXPECT_TRUE(tree.IsToggleAnimating()) << "the next toggle slides";
        animated.runOut();
        EXPECT_FALSE(tree.IsToggleAnimating());
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsInAnimation));
    }
}

TEST(AnimationTest, AHandlerThatDestroysTheTreeDuringAStepEndsTheAnimation)
{
    AnimatedTree animated;
    AnimationProbe *tree = animated.tree.get();
    int steps = 0;
    // The handler counts only non-zero steps and destroys the tree on the second. runOut then
    // stops because the driver went with the tree, so no third step runs.
    ASSERT_TRUE(tree->RunAnimation(10, 100, [&](int, int size) {
        if (size > 0 && ++steps == 2)
            animated.tree.reset();
        return true;
    }));
    animated.runOut();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(animated.tree, nullptr);
}

} // namespace
} // namespace vtreetest
