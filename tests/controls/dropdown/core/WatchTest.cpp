/*
 * Checks the clock-face geometry helpers on a 180-pixel square and the watch model's stepping,
 * keys, range checks and automatic mode. The geometry tests pass exact pixel inputs and compare
 * each derived rectangle, radius and angle result. The Clock fixture owns a TWatchModel, counts
 * its onChange calls, and drives the animation by hand, calling animationStep until the model's
 * timer stops. Model tests usually turn animation off before setTime so the start time shows at
 * once, then turn it on so a later setHour or setMinute starts a walk that the test steps through.
 */
#include "controls/dropdown/core/WatchGeometry.h"
#include "controls/dropdown/core/WatchModel.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controls;

namespace {

TEST(WatchGeometry, A180PixelClockHasItsRadiiAndMarks)
{
    // The expected rectangle leaves a 10-pixel margin on every side of the 180 by 180 area, so it
    // is 160 wide with its centre at (90, 90).
    const QRect watch = GetWatchRect(QSize(180, 180), 0);
    EXPECT_EQ(watch, QRect(10, 10, 160, 160));
    const QPoint c = GetCenter(watch);
    EXPECT_EQ(c, QPoint(90, 90));
    // The radius is half the 160-pixel width.
    const double r = GetRadius(watch);
    EXPECT_EQ(r, 80);
    // The expected inner radius is the radius less half the border width: a border of 4 gives 80 -
    // 2 = 78, and a border of 8 gives 80 - 4 = 76.
    const double inner = watchInnerRadius(r, 4);
    EXPECT_EQ(inner, 78);
    // With no extra offsets the expected hour marks start at 0.9 of the inner radius (78 x 0.9 =
    // 70.2) and the minute marks at 0.95 of it (78 x 0.95 = 74.1). The outer end of both is the
    // inner radius itself.
    const TWatchMarkRadii marks = watchMarkRadii(inner, 0, 0);
    EXPECT_DOUBLE_EQ(marks.hourInner, 70.2);
    EXPECT_DOUBLE_EQ(marks.minuteInner, 74.1);
    EXPECT_EQ(marks.outer, 78);
    // A wide border moves marks in, not the hands' radius.
    EXPECT_EQ(watchInnerRadius(r, 8), 76);
    EXPECT_EQ(watchMarkRadii(78, 8, 4).hourInner, 70);
}

TEST(WatchGeometry, NumbersTenAndElevenMoveIn)
{
    // b = 8: the numbers sit on R' - 18 + 4.
    EXPECT_EQ(watchNumberRadius(78, 8, 3, 13), 78 - 18 + 4);
    // The base number radius is 78 - 18 + 4 = 64. The 10 is drawn 3 pixels further in (61) and the
    // 11 is drawn 2 pixels further in (62).
    EXPECT_EQ(watchNumberRadius(78, 8, 10, 13), 78 - 18 + 4 - 3);
    EXPECT_EQ(watchNumberRadius(78, 8, 11, 13), 78 - 18 + 4 - 2);
}

TEST(WatchGeometry, TheAmPmBoxIsBelowTheCentre)
{
    // The box is 28 wide and centred on x, with its left edge 14 to the left of the centre. Its
    // top is 22 below the centre and its height of 13 comes from the given size. Passing false
    // gives a box with left -1 that contains no point, so it cannot catch clicks.
    const QRect box = GetAMPMRect(QPoint(90, 90), 80, QSize(20, 13), true);
    EXPECT_EQ(box, QRect(90 - 14, 90 + 22, 28, 13));
    const QRect hidden = GetAMPMRect(QPoint(90, 90), 80, QSize(20, 13), false);
    EXPECT_EQ(hidden.left(), -1);
    EXPECT_FALSE(hidden.contains(QPoint(-1, -1)));
}

TEST(WatchGeometry, MinuteAndHourFromAPoint)
{
    const QPoint c(90, 90);
    struct Case {
        QPoint point;
        int minute;
    };
    // Each point lies 80 pixels from the centre at (90, 90). A point 5 pixels off the top is about
    // 3.6 degrees from the 12, which is 0.6 of a minute. That lands on minute 1 to the right of
    // the 12 and on minute 59 to the left.
    const Case cases[] = {
        {{90, 10}, 0},  {{170, 90}, 15},  {{90, 170}, 30}, {{10, 90}, 45}, // the axes
        {{150, 30}, 7}, {{150, 150}, 23}, {{30, 150}, 37}, {{30, 30}, 53}, // the diagonals round 7.5 to 8
        {{95, 10}, 1},  {{85, 10}, 59},                                    // near the 12
    };
    // The point is streamed into the failure message so a broken case names its coordinates.
    for (const Case &k : cases)
        EXPECT_EQ(minuteAt(c, k.point), k.minute) << k.point.x() << "," << k.point.y();
    // Near the 12 the hour is 0 before noon and 12 after.
    for (QPoint near12 : {QPoint(95, 10), QPoint(85, 10), QPoint(90, 10), QPoint(100, 30)}) {
        // The third argument picks the half of the day. The point (100, 30) is about 9.5 degrees
        // from the 12, which is under the 15 degrees of half an hour, so it still reads as hour 0
        // or hour 12.
        EXPECT_EQ(hourAt(c, near12, true), 0);
        EXPECT_EQ(hourAt(c, near12, false), 12);
    }
    EXPECT_EQ(hourAt(c, QPoint(170, 90), true), 3);
    EXPECT_EQ(hourAt(c, QPoint(170, 90), false), 15);
}

TEST(WatchGeometry, PresetSizesKeepTheirLowByte)
{
    // Only the low 8 bits are kept, so values wrap modulo 256: 256 becomes 0, 306 becomes 50 and
    // 319 becomes 63.
    EXPECT_EQ(storedInByte(213), 213);
    EXPECT_EQ(storedInByte(256), 0);
    EXPECT_EQ(storedInByte(306), 50);
    EXPECT_EQ(storedInByte(319), 63);
}

struct Clock {
    TWatchModel model;
    int changes = 0;
    Clock()
    {
        // The lambda captures this, so a Clock must stay where it was built. A copy would keep
        // counting into the original's changes.
        model.onChange = [this] { ++changes; };
    }
    std::vector<int> walk(bool hours)
    {
        std::vector<int> seen;
        // The 100-tick cap ends the loop even if the timer never stops. The loop records the hour
        // or minute shown after each step, including the step that stops the timer.
        for (int tick = 0; tick < 100 && model.timerRunning(); ++tick) {
            model.animationStep();
            seen.push_back(hours ? model.GetDisplayTime().hour : model.GetDisplayTime().minute);
        }
        return seen;
    }
};

TEST(WatchModel, HourWalksOneAnHourATickWithOneChange)
{
    Clock clock;
    clock.model.setAnimation(false);
    // Animation is off here so 9:00 shows at once and does not walk.
    clock.model.setTime({9, 0, 0, 0});
    clock.model.setAnimation(true);
    clock.model.setHour(3);
    // With animation on, setHour only sets a target, and the display still shows 9.
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 9);
    // The hour moves one per tick from 9 down to 3. The extra trailing 3 is the step taken after
    // arrival, which stops the timer.
    EXPECT_EQ(clock.walk(true), (std::vector<int>{8, 7, 6, 5, 4, 3, 3}));
    // The whole walk reports only once, on reaching the target.
    EXPECT_EQ(clock.changes, 1);
    EXPECT_FALSE(clock.model.timerRunning());
}

TEST(WatchModel, MinuteWalksForwardThroughTwelveAndAdvancesTheHour)
{
    Clock clock;
    // Animation is left at the model's default here, and the walk below shows that the default is
    // on.
    clock.model.setTime({5, 45, 30, 0});
    clock.model.setMinute(0);
    const std::vector<int> seen = clock.walk(false);
    ASSERT_GE(seen.size(), 2u);
    // The first step already lands on 47, so a minute walk moves more than one minute per tick.
    EXPECT_EQ(seen.front(), 47);
    // Going forward from 45 to 0 passes 59, which bumps the hour from 5 to 6. The seconds stay at
    // 30 throughout.
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{6, 0, 30, 0}));
    EXPECT_EQ(clock.changes, 1);
}

TEST(WatchModel, Keys)
{
    Clock clock;
    clock.model.setAnimation(false);
    clock.model.setTime({0, 0, 17, 0});
    clock.model.keyDown(TWatchKey::Left);
    // Left steps back one minute and wraps across midnight, from 0:00 to 23:59.
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{23, 59, 17, 0}));
    // This key step raised no onChange report.
    EXPECT_EQ(clock.changes, 0);
    clock.model.keyDown(TWatchKey::Right);
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{0, 0, 17, 0}));
    // PageDown steps back one hour, and from hour 0 it wraps to 23.
    clock.model.keyDown(TWatchKey::PageDown);
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 23);
    clock.model.keyDown(TWatchKey::PageUp);
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 0);
    // P moves the hour into the afternoon half, so 0 becomes 12; A moves it back.
    clock.model.keyDown(TWatchKey::P);
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 12);
    EXPECT_FALSE(clock.model.am());
    clock.model.keyDown(TWatchKey::A);
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 0);
    clock.model.keyDown(TWatchKey::Home);
    // Home from hour 0 gives 12.
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 12);
    clock.model.setMinute(30);
    // End clears the minute, from 30 to 0 here.
    clock.model.keyDown(TWatchKey::End);
    EXPECT_EQ(clock.model.GetDisplayTime().minute, 0);
    // toggleHalf from 12 gives 0 and the morning half again.
    clock.model.toggleHalf();
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 0);
    EXPECT_TRUE(clock.model.am());
}

// Neither starts a walk: a walk toward a time no clock has would fail at
// every tick.
TEST(WatchModel, AnHourOrMinuteOutOfRangeRaisesAndChangesNothing)
{
    struct Case {
        bool hour;
        int value;
        const char *message;
    };
    // Minutes of 60 and above raise a different message from hours of 24 and above. Each case is
    // tried with animation both off and on.
    const Case cases[] = {
        {false, 60, "Invalid time"},
        {false, 61, "Invalid time"},
        {false, 1000, "Invalid time"},
        {true, 24, "Invalid argument to time encode"},
        {true, 255, "Invalid argument to time encode"},
    };
    for (const bool animation : {false, true}) {
        Clock clock;
        clock.model.setAnimation(false);
        clock.model.setTime({4, 20, 0, 0});
        clock.model.setAnimation(animation);
        for (const Case &c : cases) {
            try {
                c.hour ? clock.model.setHour(c.value) : clock.model.setMinute(c.value);
                // This line is reached only when no platform::Error was thrown.
                ADD_FAILURE() << c.value << " was taken";
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
            }
        }
        EXPECT_FALSE(clock.model.timerRunning());
        EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{4, 20, 0, 0}));
        EXPECT_EQ(clock.changes, 0);
        // After the rejected values, the largest valid ones, minute 59 and hour 23, are still
        // accepted and shown at once.
        clock.model.setAnimation(false);
        clock.model.setMinute(59);
        clock.model.setHour(23);
        EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{23, 59, 0, 0}));
    }
}

TEST(WatchModel, OutOfRangeValuesAreIgnored)
{
    Clock clock;
    clock.model.setAnimation(false);
    clock.model.setTime({4, 20, 0, 0});
    // A negative hour is neither shown nor raised: with no try block here, an exception would fail
    // the test.
    clock.model.setHour(-1);
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{4, 20, 0, 0}));
}

// The factor is kept as given. It divides the distance, a step being at
// least one; a factor of 0 takes the hand the whole way at once.
TEST(WatchModel, TheFactorDividesTheDistanceOfEachStep)
{
    struct Case {
        int factor;
        std::vector<int> hours;
    };
    // Every case walks from hour 4 to hour 10, a distance of 6. With factor 2 the first step is 6
    // / 2 = 3, landing on 7, and the steps then shrink to the minimum of one. With factor -5 every
    // step is one hour.
    for (const Case &c :
         {Case{2, {7, 9, 10, 10}}, Case{1, {10, 10}}, Case{0, {10, 10}}, Case{-5, {5, 6, 7, 8, 9, 10, 10}}}) {
        Clock clock;
        clock.model.setAnimation(false);
        clock.model.setTime({4, 20, 0, 0});
        clock.model.setAnimation(true);
        clock.model.setAnimationFactor(c.factor);
        // The getter returns zero and negative factors as they were set.
        EXPECT_EQ(clock.model.animationFactor(), c.factor);
        clock.model.setHour(10);
        EXPECT_EQ(clock.walk(true), c.hours) << c.factor;
        EXPECT_EQ(clock.changes, 1) << c.factor;
    }
}

TEST(WatchModel, AnimationOffStopsTheTimerAndOnResumesTheWalk)
{
    Clock clock;
    clock.model.setAnimation(false);
    clock.model.setTime({9, 0, 0, 0});
    clock.model.setAnimation(true);
    clock.model.setHour(3);
    // One step brings the display to hour 8.
    clock.model.animationStep();
    clock.model.setAnimation(false);
    EXPECT_FALSE(clock.model.timerRunning());
    // While animation is off, a step moves nothing, so the hour stays at 8.
    clock.model.animationStep();
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 8);
    clock.model.setAnimation(true);
    // Turning animation back on restarts the timer toward the target that is still pending.
    EXPECT_TRUE(clock.model.timerRunning());
    clock.walk(true);
    EXPECT_EQ(clock.model.GetDisplayTime().hour, 3);
    // The interrupted walk still reports just once, when it finishes.
    EXPECT_EQ(clock.changes, 1);
}

TEST(WatchModel, AutoModeShowsTheInjectedTimeAndIgnoresKeys)
{
    Clock clock;
    TWatchTime now{13, 58, 5, 0};
    // The injected function stands in for the system time, so the test controls what auto mode
    // reads.
    clock.model.setSystemTime([&now] { return now; });
    clock.model.setTimeOffset(3);
    clock.model.setAuto(true);
    // The offset of 3 is added as minutes: 13:58:05 becomes 14:01:05, and hour 14 is in the
    // afternoon.
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{14, 1, 5, 0}));
    EXPECT_FALSE(clock.model.am());
    clock.model.keyDown(TWatchKey::Home);
    // In auto mode both the key and setHour leave the shown time alone.
    clock.model.setHour(2);
    now = {23, 59, 0, 0};
    // The offset also wraps across midnight: 23:59 plus 3 minutes is 0:02.
    EXPECT_EQ(clock.model.GetDisplayTime(), (TWatchTime{0, 2, 0, 0}));
}

} // namespace

namespace {

TEST(WatchModel, DirectChangesReportAtOnceAnimationStepsOnlyAtTheTarget)
{
    Clock clock;
    clock.model.setAnimation(false);
    clock.model.setHour(7);
    clock.model.setMinute(30);
    clock.model.keyDown(TWatchKey::Home);
    // setHour, setMinute and the Home key each reported once, for 3 reports in all.
    EXPECT_EQ(clock.changes, 3);
    // Through the Time writer: no report.
    clock.model.setTime({1, 2, 3, 0});
    EXPECT_EQ(clock.changes, 3);
    clock.model.setAnimation(true);
    // An animated change takes several ticks but adds only one report, raising the count to 4.
    clock.model.setMinute(40);
    const std::vector<int> seen = clock.walk(false);
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(clock.changes, 4);
}

} // namespace
