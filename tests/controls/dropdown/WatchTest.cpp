#include "controls/dropdown/Watch.h"

#include "controls/base/editors/EditorEvents.h"
#include "controls/dropdown/core/WatchGeometry.h"
#include "platform/Error.h"
#include "support/PaletteLook.h"
#include "support/QtPrinters.h"
#include "tests/support/ManualIntervalTimer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace controls;
using namespace platform;
using namespace std::chrono_literals;
using editortest::pixel;
using testsupport::ManualIntervalTimer;

namespace {

// A clock whose timers and time of day the test moves.
struct Clock {
    TExWatch watch;
    ManualIntervalTimer *watchTimer = new ManualIntervalTimer;
    ManualIntervalTimer *animationTimer = new ManualIntervalTimer;
    TWatchTime now{13, 45, 10, 0};
    int changes = 0;

    Clock()
    {
        watch.setTimers(std::unique_ptr<IntervalTimer>(watchTimer), std::unique_ptr<IntervalTimer>(animationTimer));
        watch.setRollPause([](std::chrono::milliseconds) {});
        watch.setSystemTime([this] { return now; });
        watch.OnChange = [this](QObject *) { ++changes; };
    }
    // The whole clock drawn once, as its first paint does.
    void draw() { watch.DrawWatch(); }
    TColor screen(int x, int y) const { return pixel(watch.screenImage(), x, y); }
    TColor cache(int x, int y) const { return pixel(watch.cacheImage(), x, y); }
    void clickAt(QPoint p) { editortest::click(watch, p); }
};

// Some pixel of the area within a few steps of the colour (text is smoothed).
bool anyNear(const QImage &image, const QRect &area, TColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (editortest::near(pixel(image, x, y), color, 60))
                return true;
    return false;
}

bool anyPixel(const QImage &image, const QRect &area, TColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) == color)
                return true;
    return false;
}

TEST(ExWatch, ANewClockHasTheFirstLookAndMidnight)
{
    Clock c;
    EXPECT_EQ(c.watch.size(), QSize(180, 180));
    EXPECT_EQ(c.watch.Time(), QTime(0, 0, 0));
    EXPECT_TRUE(c.watch.AM());
    EXPECT_EQ(c.watch.Style(), wsClassic);
    // Not the classic preset: the first look.
    EXPECT_EQ(c.watch.Appearance().look(), TWatchLook());
    EXPECT_EQ(c.watch.Appearance().HourFont().Name(), u"Tahoma");
    EXPECT_EQ(c.watch.Appearance().AMPMFont().Size(), 10);
    EXPECT_TRUE(c.watch.Animation());
    EXPECT_EQ(c.watch.AnimationFactor(), 10);
    EXPECT_EQ(GetWatchRect(c.watch.size(), 0).width(), 160);
    EXPECT_FALSE(c.watch.watchTimer().isEnabled());
    EXPECT_FALSE(c.watch.animationTimer().isEnabled());
}

// The dial is white whatever the desktop's colours, so its texts are black
// on it also where the desktop writes light text on dark.
TEST(ExWatch, TheNumbersAndAmPmStayDarkOnTheDialUnderADarkPalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(4, 40));
    c.watch.grab();
    EXPECT_EQ(c.watch.Appearance().HourFont().Color(), clBlack);
    EXPECT_EQ(c.watch.Appearance().AMPMFont().Color(), clBlack);
    // "3" left of the 3 o'clock mark, "AM" in its box.
    EXPECT_TRUE(anyNear(c.watch.cacheImage(), QRect(146, 83, 12, 14), clBlack));
    const QRect box = c.watch.AMPMRect();
    EXPECT_TRUE(anyNear(c.watch.cacheImage(), box.adjusted(2, 1, -2, -1), clBlack));
}

TEST(ExWatch, TheCacheHoldsTheDialAndAHandUpdateOnlyTheHands)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(3, 0));
    c.draw();
    // The dial: the 12 o'clock hour mark from 70.2 to 78 px above the
    // centre, a minute mark in grey, white face, black border.
    EXPECT_EQ(c.cache(90, 15), clBlack);
    EXPECT_TRUE(anyPixel(c.watch.cacheImage(), QRect(162, 95, 6, 6), clGray));
    EXPECT_EQ(c.cache(60, 60), clWhite);
    EXPECT_EQ(c.cache(90, 11), clBlack);
    // No hands in the cache; on the screen the hour hand points at 3, the
    // minute hand at 12.
    EXPECT_EQ(c.cache(120, 90), clWhite);
    EXPECT_EQ(c.cache(90, 50), clWhite);
    EXPECT_EQ(c.screen(120, 90), clBlack);
    EXPECT_EQ(c.screen(90, 50), clBlack);

    const QImage dial = c.watch.cacheImage().copy();
    c.watch.setTime(QTime(9, 0));
    EXPECT_EQ(c.watch.cacheImage(), dial);
    EXPECT_EQ(c.screen(120, 90), clWhite);
    EXPECT_EQ(c.screen(60, 90), clBlack);
    // A look changed without telling shows only at the next full drawing.
    const QRect box = c.watch.AMPMRect();
    c.watch.Appearance().setAMPMColor(clYellow);
    c.watch.RepaintHands();
    EXPECT_EQ(c.screen(box.left() + 2, box.top() + 1), clWhite);
    c.draw();
    EXPECT_EQ(c.screen(box.left() + 2, box.top() + 1), clYellow);
}

// A look changed without telling (the AM/PM colours have no writer, a font
// changed in place) shows at the next paint, as the dial is drawn there.
TEST(ExWatch, ALookChangedWithoutTellingShowsAtTheNextPaint)
{
    struct Case {
        const char *what;
        void (*change)(TWatchAppearance &);
        QRect (*area)(const QRect &box);
    };
    const Case cases[] = {
        {"fill", [](TWatchAppearance &a) { a.setAMPMColor(clRed); },
         [](const QRect &box) { return QRect(box.left() + 2, box.top() + 1, 1, 1); }},
        {"frame", [](TWatchAppearance &a) { a.setAMPMBorderColor(clRed); },
         [](const QRect &box) { return QRect(box.left(), box.center().y(), 1, 1); }},
        {"text", [](TWatchAppearance &a) { a.AMPMFont().setColor(clRed); },
         [](const QRect &box) { return box.adjusted(2, 1, -2, -1); }},
    };
    for (const Case &k : cases) {
        Clock c;
        c.watch.show();
        editortest::settle();
        c.watch.repaint();
        const QRect area = k.area(c.watch.AMPMRect());
        ASSERT_FALSE(anyNear(c.watch.screenImage(), area, clRed)) << k.what;
        k.change(c.watch.Appearance());
        c.watch.repaint();
        EXPECT_TRUE(anyNear(c.watch.screenImage(), area, clRed)) << k.what;
    }
}

// Drawn whole again for the other half of the day, a clock without a
// background keeps the dial without hands: only the hands of now show.
TEST(ExWatch, AClockWithoutBackgroundRedrawnWholeShowsOnlyTheHandsOfNow)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.Appearance().set(&TWatchLook::BackgroundColor, clNone);
    c.watch.Appearance().set(&TWatchLook::BackgroundColorTo, clNone);
    c.watch.setTime(QTime(9, 0));
    c.draw();
    ASSERT_EQ(c.screen(60, 90), clBlack);
    c.clickAt(c.watch.AMPMRect().center());
    ASSERT_FALSE(c.watch.AM());
    c.watch.setTime(QTime(15, 0));
    EXPECT_EQ(c.screen(120, 90), clBlack);
    EXPECT_NE(c.cache(60, 90), clBlack);
    EXPECT_NE(c.screen(60, 90), clBlack);
}

// The picture is laid unscaled on a white sheet of the clock's size; the
// sheet's lower-left pixel is the colour left out. A small picture leaves out
// its white; one taller than the clock, the colour at the clock's bottom.
TEST(ExWatch, ThePicturesTransparentColourIsTheLowerLeftPixelOfTheClocksSheet)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.Appearance().set(&TWatchLook::BackgroundColor, clYellow);
    const QSize client = c.watch.size();
    // Red on the left, white on the right, reaching into the yellow dial.
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            small.setPixelColor(x, y, Qt::red);
    c.watch.Appearance().setPicture(small);
    c.draw();
    EXPECT_EQ(c.cache(10, 10), clRed);
    EXPECT_EQ(c.cache(80, 60), clYellow) << "the picture's white is left out";

    QImage tall(client.width(), client.height() + 10, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    for (int x = 0; x < tall.width(); ++x)
        tall.setPixelColor(x, tall.height() - 1, Qt::green); // below the clock
    c.watch.Appearance().setPicture(tall);
    c.draw();
    EXPECT_NE(c.cache(10, 10), clBlue) << "blue reaches the lower-left pixel";
}

TEST(ExWatch, TheAmPmBoxSitsBelowTheCentreWithItsText)
{
    Clock c;
    c.draw();
    const QRect box = c.watch.AMPMRect();
    EXPECT_EQ(box.left() + box.width() / 2, 90);
    EXPECT_GT(box.top(), 90);
    EXPECT_EQ(c.cache(box.left(), box.top()), clBlack);
    EXPECT_EQ(c.cache(box.left() + 1, box.top() + 1), clWhite);
    int ink = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            ink += editortest::near(c.cache(x, y), clBlack, 80);
    EXPECT_GT(ink, 10);
    c.watch.setShowAMPM(false);
    EXPECT_EQ(c.watch.AMPMRect().left(), -1);
}

// The dial is white whatever the palette: its numbers and the AM/PM text,
// in the palette's text by default, stay dark under a dark palette.
TEST(ExWatch, NumbersAndAmPmStayDarkOnTheWhiteDialUnderADarkPalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(4, 40));
    c.watch.grab();
    EXPECT_TRUE(anyNear(c.watch.cacheImage(), QRect(146, 83, 12, 14), clBlack)) << "the 3";
    const QRect box = c.watch.AMPMRect().adjusted(1, 1, -1, -1);
    EXPECT_TRUE(anyNear(c.watch.cacheImage(), box, clBlack)) << "AM or PM";
}

TEST(ExWatch, ShortLineHandsLeaveOnlyTheCentrePoint)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(3, 0));
    c.watch.Appearance().set(&TWatchLook::PointerStyle, psShortLine);
    c.draw();
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x)
            if (std::abs(x - 90) > 3 || std::abs(y - 90) > 3) {
                ASSERT_EQ(c.screen(x, y), c.cache(x, y)) << x << "," << y;
            }
    EXPECT_EQ(c.screen(90, 90), clBlack);
}

TEST(ExWatch, MarksNumbersAndMarginsFollowTheLook)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(4, 40));
    // The first paint erases the control, then draws the clock.
    c.watch.grab();
    // Numbers: "3" sits left of the 3 o'clock mark.
    EXPECT_TRUE(anyNear(c.watch.cacheImage(), QRect(146, 83, 12, 14), clBlack));
    // A round dial leaves the corners of its square, also when drawn again.
    c.draw();
    const TColor margin = c.cache(12, 12);
    EXPECT_NE(margin, clWhite);
    EXPECT_EQ(c.cache(12, 12), c.cache(2, 2));

    c.watch.Appearance().set(&TWatchLook::HourMarkStyle, hmsQuartDblLine);
    c.watch.Appearance().set(&TWatchLook::TickMarks, tmHours);
    c.draw();
    // The 12 o'clock mark doubled 2 px either side of the axis.
    EXPECT_EQ(c.cache(88, 15), clBlack);
    EXPECT_EQ(c.cache(92, 15), clBlack);
    EXPECT_EQ(c.cache(90, 15), clWhite);
    // No minute marks and, with tmHours, no numbers.
    EXPECT_FALSE(anyPixel(c.watch.cacheImage(), QRect(162, 95, 6, 6), clGray));
    EXPECT_FALSE(anyNear(c.watch.cacheImage(), QRect(146, 83, 12, 14), clBlack));

    c.watch.Appearance().set(&TWatchLook::Shape, wsRoundRect);
    c.watch.Appearance().set(&TWatchLook::BackgroundColor, clYellow);
    c.draw();
    EXPECT_EQ(c.cache(12, 12), clYellow);
    // Outside the rounded corner the control shows through.
    EXPECT_EQ(c.cache(0, 0), margin);
}

// A round dial's fill keeps to its square, solid or graded: the pixel
// just outside each side keeps the margin, the one just inside is filled.
TEST(ExWatch, ARoundDialsFillKeepsToItsSquare)
{
    for (const TColor to : {clNone, clRed}) {
        Clock c;
        c.watch.Appearance().set(&TWatchLook::BorderColor, clNone);
        c.watch.Appearance().set(&TWatchLook::TickMarks, tmNone);
        c.watch.Appearance().set(&TWatchLook::BackgroundColor, clRed);
        c.watch.Appearance().set(&TWatchLook::BackgroundColorTo, to);
        c.draw();
        const TColor margin = c.cache(2, 2);
        ASSERT_NE(margin, clRed);
        // The square is (10, 10) to (169, 169).
        for (const QPoint outside : {QPoint(9, 90), QPoint(170, 90), QPoint(90, 9), QPoint(90, 170)})
            EXPECT_EQ(c.cache(outside.x(), outside.y()), margin) << outside.x() << "," << outside.y() << " " << to;
        for (const QPoint inside : {QPoint(10, 90), QPoint(169, 90), QPoint(90, 10), QPoint(90, 169)})
            EXPECT_EQ(c.cache(inside.x(), inside.y()), clRed) << inside.x() << "," << inside.y() << " " << to;
    }
}

// Assign tells through the picture's copy every time, and once more for
// each of the outer centre ring, the tick marks and the hour mark style
// that it changes.
TEST(ExWatch, AppearanceAssignTellsThroughThePictureAndTheLastThreeWriters)
{
    struct Case {
        void (*change)(TWatchAppearance &);
        int told;
    };
    const Case cases[] = {
        {[](TWatchAppearance &) {}, 1},
        {[](TWatchAppearance &a) { a.set(&TWatchLook::BorderColor, clRed); }, 1},
        {[](TWatchAppearance &a) { a.set(&TWatchLook::TickMarks, tmHours); }, 2},
        {[](TWatchAppearance &a) {
             a.set(&TWatchLook::CenterPointOuterBorderColor, clRed);
             a.set(&TWatchLook::TickMarks, tmNone);
             a.set(&TWatchLook::HourMarkStyle, hmsQuartDblLine);
         },
         4},
    };
    for (const Case &k : cases) {
        TWatchAppearance target;
        TWatchAppearance source;
        k.change(source);
        int told = 0;
        target.OnChange = [&told](QObject *) { ++told; };
        target.Assign(source);
        EXPECT_EQ(told, k.told);
        EXPECT_EQ(target.look(), source.look());
    }
}

TEST(ExWatch, PresetsApplyOverTheFirstLookAndTheSameStyleDoesNothing)
{
    Clock c;
    c.watch.setStyle(wsClassic);
    EXPECT_EQ(c.watch.Appearance().look(), TWatchLook());
    c.watch.setAnimation(false);
    c.watch.setStyle(wsTower);
    const TWatchLook &look = c.watch.Appearance().look();
    EXPECT_EQ(look.Shape, wsRect);
    EXPECT_EQ(look.PointerStyle, psPointer);
    EXPECT_EQ(look.BackgroundColor, 0xB1F0FE);
    EXPECT_EQ(c.watch.Appearance().HourFont().Style().bold, true);
    EXPECT_FALSE(c.watch.ShowNumbers());
    EXPECT_TRUE(c.watch.ShowAMPM());
    EXPECT_FALSE(c.watch.Animation());
    // A rectangle fills the whole client, margins too.
    c.draw();
    EXPECT_TRUE(editortest::near(c.screen(3, 3), 0xB1F0FE, 8));
    // The same style again keeps a changed look.
    c.watch.Appearance().set(&TWatchLook::BorderWidth, 6);
    c.watch.setStyle(wsTower);
    EXPECT_EQ(look.BorderWidth, 6);
    // Only the classic look touches the animation.
    c.watch.setStyle(wsClassic);
    EXPECT_TRUE(c.watch.Animation());
    EXPECT_EQ(look.HourMarkLength, 8);
    EXPECT_EQ(c.watch.Appearance().HourFont().Name(), u"Comic Sans MS");
}

// The sizes are byte settings: on a large clock they keep their low byte.
TEST(ExWatch, PresetSizesFromALargeClockKeepTheirLowByte)
{
    struct Case {
        int side;
        TWatchStyle style;
        int TWatchLook::*field;
        int expected;
    };
    const Case cases[] = {
        {180, wsSuperNova, &TWatchLook::HourMarkLength, 40},  {180, wsSuperNova, &TWatchLook::MinuteMarkLength, 60},
        {920, wsSuperNova, &TWatchLook::HourMarkLength, 204}, {920, wsSuperNova, &TWatchLook::MinuteMarkLength, 50},
        {1150, wsSuperNova, &TWatchLook::HourMarkLength, 0},  {180, wsSports, &TWatchLook::CenterPointSize, 50},
        {768, wsSports, &TWatchLook::CenterPointSize, 213},   {1150, wsSports, &TWatchLook::CenterPointSize, 63},
    };
    for (const Case &k : cases) {
        TExWatch watch;
        watch.resize(k.side, k.side);
        watch.setStyle(k.style);
        EXPECT_EQ(watch.Appearance().look().*k.field, k.expected) << k.side;
    }
}

// Each preset's marks on the first look: its shape and hands, its dial
// colours, its hour font and what it says of the numbers and the AM/PM box.
TEST(ExWatch, EachPresetSetsItsOwnLook)
{
    struct Case {
        TWatchStyle style;
        TWatchShape shape;
        TTickMarks ticks;
        TPointerStyle pointer;
        TColor background, backgroundTo;
        int centerSize, hourPointerSize, minuteMarkLength;
        const char *hourFont;
        std::optional<bool> ampm, numbers;
    };
    const std::optional<bool> unset;
    const Case cases[] = {
        {wsClassic, wsCircle, tmAll, psLine, clWhite, clNone, 4, 5, 4, "Comic Sans MS", true, true},
        {wsTower, wsRect, tmHours, psPointer, 0xB1F0FE, 0x5BCCE8, 6, 5, 0, "Century", unset, false},
        {wsFluorescent, wsRoundRect, tmHours, psLine, clBlack, clBlack, 20, 2, 0, "MS Sans Serif", false, false},
        {wsEmerald, wsRect, tmHours, psPointer, 0x3AE800, clBlack, 16, 5, 0, "MS Sans Serif", false, false},
        {wsBlueStar, wsRoundRect, tmAll, psPointer, 0xFFD5D5, 0xA00000, 4, 5, 0, "MS Sans Serif", true, true},
        {wsFuchsia, wsRect, tmQuartHours, psLine, clBlack, clBlack, 20, 2, 0, "MS Sans Serif", false, false},
        {wsBlack, wsCircle, tmAll, psLine, 0x202020, clNone, 4, 5, 4, "Century Gothic", false, true},
        {wsBlackWhite, wsCircle, tmQuartHours, psPointer, clWhite, clNone, 8, 5, 4, "Century Gothic", false, true},
        {wsGray, wsCircle, tmAll, psLine, 0xD1D1D1, 0x6C6C6C, 4, 1, 0, "Comic Sans MS", true, true},
        {wsSuperNova, wsCircle, tmAll, psLine, clWhite, 0xD1D3D3, 10, 4, 60, "Tahoma", false, false},
        {wsSports, wsCircle, tmQuartHours, psLine, clBlack, clNone, 50, 2, 1, "Times New Roman", false, true},
        {wsSmooth, wsCircle, tmQuartHours, psLine, clWhite, 0xABB0B1, 6, 2, 1, "Times New Roman", false, true},
    };
    for (const Case &k : cases) {
        TWatchAppearance a;
        const TWatchPresetExtras extras = applyWatchPreset(a, k.style, QSize(180, 180));
        const TWatchLook &look = a.look();
        EXPECT_EQ(look.Shape, k.shape) << k.style;
        EXPECT_EQ(look.TickMarks, k.ticks) << k.style;
        EXPECT_EQ(look.PointerStyle, k.pointer) << k.style;
        EXPECT_EQ(look.BackgroundColor, k.background) << k.style;
        EXPECT_EQ(look.BackgroundColorTo, k.backgroundTo) << k.style;
        EXPECT_EQ(look.CenterPointSize, k.centerSize) << k.style;
        EXPECT_EQ(look.HourPointerSize, k.hourPointerSize) << k.style;
        EXPECT_EQ(look.MinuteMarkLength, k.minuteMarkLength) << k.style;
        EXPECT_EQ(a.HourFont().Name(), QString::fromLatin1(k.hourFont)) << k.style;
        EXPECT_EQ(extras.showAMPM, k.ampm) << k.style;
        EXPECT_EQ(extras.showNumbers, k.numbers) << k.style;
    }
}

TEST(ExWatch, ColourStylesRecolourTheDial)
{
    Clock c;
    c.watch.SetComponentStyle(tsOffice2003Blue);
    const TWatchLook &look = c.watch.Appearance().look();
    EXPECT_EQ(look.BackgroundColor, 0xFFD2AF);
    EXPECT_EQ(look.AMPMColor, 0xD68759);
    EXPECT_EQ(look.AMPMBorderColor, 0x962D00);
    EXPECT_EQ(look.HourPointer, 0xD68759);
    EXPECT_EQ(look.HourPointerShadow, clWhite);
    EXPECT_EQ(look.CenterPointOuterBorderColor, clBlack);
    EXPECT_EQ(c.watch.Appearance().HourFont().Color(), clBlack);
    c.draw();
    EXPECT_EQ(c.cache(60, 60), 0xFFD2AF);
    EXPECT_EQ(c.cache(90, 15), 0xD68759);

    c.watch.SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(c.watch.Appearance().AMPMFont().Color(), 0xF2F1F0);
    // Custom keeps the colours, blackening only the ring and the fonts.
    c.watch.SetComponentStyle(tsCustom);
    EXPECT_EQ(look.BackgroundColor, 0x5C534C);
    EXPECT_EQ(c.watch.Appearance().AMPMFont().Color(), clBlack);
}

TEST(ExWatch, TheAnimationTimerWalksTheHourAndStopsWhenOff)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(9, 0));
    c.watch.setAnimation(true);
    c.watch.SetHour(3);
    EXPECT_TRUE(c.animationTimer->isEnabled());
    c.animationTimer->advance(2ms);
    EXPECT_EQ(c.watch.Time().hour(), 7);
    // Off: the timer stops and the hand stays where it is.
    c.watch.setAnimation(false);
    EXPECT_FALSE(c.animationTimer->isEnabled());
    c.animationTimer->advance(10ms);
    EXPECT_EQ(c.watch.Time().hour(), 7);
    // On again: it walks on to its target, reported once.
    c.watch.setAnimation(true);
    EXPECT_TRUE(c.animationTimer->isEnabled());
    c.animationTimer->advance(20ms);
    EXPECT_EQ(c.watch.Time().hour(), 3);
    EXPECT_FALSE(c.animationTimer->isEnabled());
    EXPECT_EQ(c.changes, 1);
}

TEST(ExWatch, ClicksSetTheMinuteOutsideTheFaceAndTheHourOnIt)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.setTime(QTime(10, 20));
    c.clickAt({175, 90});
    EXPECT_EQ(c.watch.Time(), QTime(10, 15));
    c.clickAt({150, 90});
    EXPECT_EQ(c.watch.Time(), QTime(3, 15));
    c.watch.setTime(QTime(15, 15));
    c.clickAt({92, 20});
    EXPECT_EQ(c.watch.Time(), QTime(12, 15));
    // The right button's release sets the time as the left one's does.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        editortest::mouse(c.watch, type, {150, 90}, Qt::RightButton);
    EXPECT_EQ(c.watch.Time(), QTime(15, 15));
    // An hour or a minute out of range raises and changes nothing, walking
    // or not: no walk starts toward it.
    for (const bool animated : {false, true}) {
        c.watch.setAnimation(animated);
        EXPECT_THROW(c.watch.SetHour(24), platform::Error);
        EXPECT_THROW(c.watch.SetMinute(60), platform::Error);
        EXPECT_FALSE(c.watch.animationTimer().isEnabled());
        EXPECT_EQ(c.watch.Time(), QTime(15, 15));
    }
    c.watch.setAnimationFactor(0);
    EXPECT_EQ(c.watch.AnimationFactor(), 0);
}

TEST(ExWatch, TheAmPmBoxRollsAPixelEveryTenMillisecondsBeforeTheClickReturns)
{
    Clock c;
    c.watch.setAnimation(true);
    c.draw();
    const QRect box = c.watch.AMPMRect();
    const QImage before = c.watch.screenImage().copy(box);
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<QImage> frames;
    std::vector<int> hours;
    c.watch.setRollPause([&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        frames.push_back(c.watch.screenImage().copy(box));
        hours.push_back(c.watch.Time().hour());
    });
    c.clickAt(box.center());
    const int h = box.height() - 2;
    ASSERT_GT(h, 2);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(std::size_t(h), 10ms));
    // The hour moves by 12 once the box has rolled.
    EXPECT_EQ(hours, std::vector<int>(std::size_t(h), 0));
    EXPECT_EQ(c.watch.Time().hour(), 12);
    EXPECT_FALSE(c.watch.AM());
    const QImage middle = frames[std::size_t(h / 2)];
    EXPECT_NE(middle, before);
    const QImage after = c.watch.screenImage().copy(box);
    EXPECT_NE(after, before);
    EXPECT_NE(after, middle);
    // Without animation the box changes at once.
    pauses.clear();
    c.watch.setAnimation(false);
    c.clickAt(box.center());
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(c.watch.AM());
    EXPECT_EQ(c.watch.screenImage().copy(box), before);
}

TEST(ExWatch, AutoModeFollowsTheInjectedClockAndIgnoresInput)
{
    Clock c;
    c.watch.Settings().setAuto(true);
    EXPECT_TRUE(c.watchTimer->isEnabled());
    EXPECT_EQ(c.watch.Time(), QTime(13, 45, 10));
    EXPECT_FALSE(c.watch.AM());
    c.draw();
    // The second hand at 10 s (60 degrees), in red.
    EXPECT_TRUE(anyPixel(c.watch.screenImage(), QRect(140, 58, 8, 8), clRed));
    c.watch.WatchKeyDown(Qt::Key_PageUp);
    c.clickAt({150, 90});
    EXPECT_EQ(c.watch.Time(), QTime(13, 45, 10));
    c.now = {9, 0, 0, 0};
    c.watch.Settings().setTimeOffset(30);
    c.watchTimer->advance(100ms);
    EXPECT_EQ(c.watch.Time(), QTime(9, 30, 0));
    EXPECT_TRUE(c.watch.AM());
    // Settings copied in without a change of Auto tell nothing; their
    // offset shows at the next tick.
    TWatchSettings copied;
    copied.setAuto(true);
    copied.setTimeOffset(-60);
    c.watch.setSettings(copied);
    c.watchTimer->advance(100ms);
    EXPECT_EQ(c.watch.Time(), QTime(8, 0, 0));
    c.watch.Settings().setAuto(false);
    EXPECT_FALSE(c.watchTimer->isEnabled());
    // The time stored at the last change of the settings, without the offset.
    EXPECT_EQ(c.watch.Time(), QTime(9, 0, 0));
}

TEST(ExWatch, ForwardedKeysMoveTheHands)
{
    Clock c;
    c.watch.setAnimation(false);
    c.watch.WatchKeyDown(Qt::Key_Left);
    EXPECT_EQ(c.watch.Time(), QTime(23, 59));
    EXPECT_EQ(c.changes, 0);
    c.watch.WatchKeyDown(Qt::Key_Right);
    EXPECT_EQ(c.watch.Time(), QTime(0, 0));
    c.watch.WatchKeyDown(Qt::Key_P);
    EXPECT_EQ(c.watch.Time(), QTime(12, 0));
    EXPECT_FALSE(c.watch.AM());
    c.watch.WatchKeyDown(Qt::Key_Up);
    EXPECT_EQ(c.watch.Time(), QTime(12, 0));
}

TEST(ExWatch, TheCursorIsAHandOverTheAmPmBox)
{
    Clock c;
    editortest::moveTo(c.watch, c.watch.AMPMRect().center());
    EXPECT_EQ(c.watch.cursor().shape(), Qt::PointingHandCursor);
    editortest::moveTo(c.watch, {20, 20});
    EXPECT_EQ(c.watch.cursor().shape(), Qt::ArrowCursor);
}

TEST(ExWatch, DestroyingAClockWithEveryTimerRunningIsClean)
{
    auto *watch = new TExWatch;
    watch->show();
    watch->setAnimation(true);
    watch->Settings().setAuto(true);
    watch->Settings().setAuto(false);
    watch->SetHour(11);
    watch->Settings().setAuto(true);
    ASSERT_TRUE(watch->watchTimer().isEnabled());
    editortest::click(*watch, watch->AMPMRect().center());
    editortest::settle();
    delete watch;
    // Nothing ticks into the freed clock.
    editortest::settle();

    auto *walking = new TExWatch;
    walking->SetHour(7);
    ASSERT_TRUE(walking->animationTimer().isEnabled());
    walking->Settings().setAuto(true);
    ASSERT_TRUE(walking->watchTimer().isEnabled());
    editortest::settle();
    delete walking;
    editortest::settle();
}

} // namespace
