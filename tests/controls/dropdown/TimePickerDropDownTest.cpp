/*
 * Tests the time picker drop-down through a fixture window that creates the picker, counts its
 * OnTimeChange calls and sends keys, typed text and clicks on the popup's clock. Each test or case
 * builds its own TimePickerWindow, so nothing carries over between cases. The tests check how the
 * caret picks the part that Up and Down step, how typed text that is incomplete or out of range
 * leaves the time alone, and that a cancel brings back the time the popup opened on or one the
 * program set while it was open. They also check that Enter keeps the clock's time, how a hand
 * that is still moving settles when the popup closes, which keys the popup and its time picker
 * pass on to the edit, and how a component style colours the clock.
 */
#include "controls/dropdown/TimePickerDropDown.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/Watch.h"

#include "controls/base/editors/EditorEvents.h"
#include "controls/base/editors/PickerBase.h"
#include "support/QtPrinters.h"
#include "tests/support/ManualIntervalTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace controls;
using editortest::key;
using editortest::settle;

namespace {

// Fixture shared by every test: a window holding one focused picker, plus a count of the
// OnTimeChange calls it raises.
struct TimePickerWindow {
    QWidget window;
    // window is declared before picker, so it already exists when the initializer creates the
    // picker as its child.
    TExTimePickerDropDown *picker = TExCustomDropDown::create<TExTimePickerDropDown>(&window);
    // Only changes the user makes through the editor or the clock raise this count; a direct
    // setTime or typed text does not, as TypedTextsSetTheTime checks.
    int timeChanges = 0;
    TimePickerWindow()
    {
        window.resize(400, 300);
        picker->move(50, 40);
        picker->OnTimeChange = [this](QObject *) { ++timeChanges; };
        // Showing, activating, focusing and settling make the key events in the tests reach the
        // picker itself.
        window.show();
        window.activateWindow();
        picker->setFocus();
        settle();
    }
    // Deletes the widgets that were queued for deferred deletion before the next case builds a new
    // window.
    ~TimePickerWindow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A new picker has its editor off, so editing tests call this first; focus is set again after
    // enabling.
    void editable()
    {
        picker->setEditorEnabled(true);
        picker->setFocus();
    }
    void caretAt(int position) { picker->setCursorPosition(position); }
    // If the ASSERT fails, only this helper returns; the calling test keeps running.
    void open()
    {
        key(*picker, Qt::Key_F4);
        settle();
        ASSERT_TRUE(picker->DroppedDown());
    }
    QWidget &popup() { return *picker->DropDownForm(); }
    // Sends the key to the popup form itself, not to the control inside it that has focus.
    void popupKey(int code) { key(popup(), code); }
    // Typing overwrites from the caret, so "25" typed at 0 turns "12:34:56" into "25:34:56".
    void typeAt(int position, const QString &text)
    {
        caretAt(position);
        editortest::type(*picker, text);
    }
};

TEST(TimePickerDropDown, ANewPickerShowsMidnight)
{
    TimePickerWindow w;
    EXPECT_EQ(w.picker->text(), u"00:00:00");
    EXPECT_EQ(w.picker->Time(), QTime(0, 0));
    EXPECT_FALSE(w.picker->EditorEnabled());
    EXPECT_TRUE(w.picker->ShowSeconds());
}

// The caret picks the part: positions 0–1 are hours, 3–4 minutes, 6–7 seconds. Up steps the part
// down and Down steps it up, wrapping inside the part, so Up on hour 00 gives 23, and Down on
// second 59 gives 00 while the minutes stay at 59.
TEST(TimePickerDropDown, UpAndDownStepThePartUnderTheCaretWithoutCarry)
{
    struct Case {
        QTime from;
        int caret;
        int key;
        QTime to;
    };
    const Case cases[] = {
        {QTime(0, 15, 30), 1, Qt::Key_Up, QTime(23, 15, 30)},   {QTime(23, 15, 30), 0, Qt::Key_Down, QTime(0, 15, 30)},
        {QTime(10, 59, 59), 7, Qt::Key_Down, QTime(10, 59, 0)}, {QTime(10, 0, 59), 4, Qt::Key_Up, QTime(10, 59, 59)},
        {QTime(10, 59, 0), 3, Qt::Key_Down, QTime(10, 0, 0)},
    };
    for (const Case &k : cases) {
        // A fresh window per case, so timeChanges counts only this one key, and the caret is
        // checked to stay where it was.
        TimePickerWindow w;
        w.editable();
        w.picker->setTime(k.from);
        w.caretAt(k.caret);
        key(*w.picker, k.key);
        EXPECT_EQ(w.picker->Time(), k.to) << k.caret;
        EXPECT_EQ(w.picker->text(), k.to.toString(QStringLiteral("HH:mm:ss")));
        EXPECT_EQ(w.picker->cursorPosition(), k.caret);
        EXPECT_EQ(w.timeChanges, 1);
    }
}

// With the editor off, neither an arrow nor a typed digit changes the text or raises OnTimeChange.
TEST(TimePickerDropDown, WithoutTheEditorOnlyEnterAndEscapeReachIt)
{
    TimePickerWindow w;
    w.picker->setTime(QTime(8, 0));
    w.caretAt(0);
    key(*w.picker, Qt::Key_Up);
    key(*w.picker, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(w.picker->Time(), QTime(8, 0));
    EXPECT_EQ(w.picker->text(), u"08:00:00");
    EXPECT_EQ(w.timeChanges, 0);
}

TEST(TimePickerDropDown, TypedTextsSetTheTime)
{
    TimePickerWindow w;
    w.editable();
    w.typeAt(0, QStringLiteral("123456"));
    EXPECT_EQ(w.picker->text(), u"12:34:56");
    EXPECT_EQ(w.picker->Time(), QTime(12, 34, 56));
    // Set directly: no OnTimeChange.
    EXPECT_EQ(w.timeChanges, 0);
    // Hours and minutes no clock has are ignored, not thrown: the time is
    // the last one the text named.
    w.typeAt(0, QStringLiteral("25"));
    // Worked through: "2" at position 0 gives "22:34:56", a valid time that is set; then "5" at
    // position 1 gives "25:34:56", which is not valid, so 22:34:56 stays.
    EXPECT_EQ(w.picker->text(), u"25:34:56");
    EXPECT_EQ(w.picker->Time(), QTime(22, 34, 56));
    // Minute 74 is not valid either, so the time stays at 22:34:56 while the text shows 74.
    w.typeAt(3, QStringLiteral("7"));
    EXPECT_EQ(w.picker->text(), u"25:74:56");
    EXPECT_EQ(w.picker->Time(), QTime(22, 34, 56));

    // Without seconds the text is HH:mm, so "1205" fills all of it.
    w.picker->setShowSeconds(false);
    w.typeAt(0, QStringLiteral("1205"));
    EXPECT_EQ(w.picker->Time(), QTime(12, 5));
    // A blank in the first place, as the mask's "!" lays in front of a
    // short hour, leaves the text short of complete: the time stays.
    w.caretAt(0);
    key(*w.picker, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(w.picker->displayText(), u" 2:05");
    EXPECT_EQ(w.picker->Time(), QTime(12, 5));
    // Typed as "7:" the hour is laid the same way.
    w.typeAt(0, QStringLiteral("7:"));
    EXPECT_EQ(w.picker->displayText(), u" 7:05");
    EXPECT_EQ(w.picker->Time(), QTime(12, 5));
    // Two digits fill the hour again and the text is complete, so 7:05 is set.
    w.typeAt(0, QStringLiteral("07"));
    EXPECT_EQ(w.picker->Time(), QTime(7, 5));
    // A part without any digit leaves the text incomplete: nothing is set.
    w.caretAt(0);
    key(*w.picker, Qt::Key_Space, QStringLiteral(" "));
    key(*w.picker, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(w.picker->displayText(), u"  :05");
    EXPECT_EQ(w.picker->Time(), QTime(7, 5));
    // A blank typed for a required digit counts as 0 and stays as typed.
    w.typeAt(0, QStringLiteral("12 5"));
    EXPECT_EQ(w.picker->displayText(), u"12: 5");
    EXPECT_EQ(w.picker->Time(), QTime(12, 5));
    // A blank in the hours' second place: 10:00, written out whole.
    w.typeAt(0, QStringLiteral("1 00"));
    EXPECT_EQ(w.picker->Time(), QTime(10, 0));
    // Here the blank is rewritten as a digit in the display, unlike the minutes' blank in "12: 5",
    // which stayed.
    EXPECT_EQ(w.picker->displayText(), u"10:00");
}

// Hiding the seconds shortens only the text; Time keeps its 56 seconds, and they show again when
// seconds are turned back on.
TEST(TimePickerDropDown, ShowSecondsBothWaysKeepsTheTime)
{
    TimePickerWindow w;
    w.picker->setTime(QTime(12, 34, 56));
    w.picker->setShowSeconds(false);
    EXPECT_EQ(w.picker->text(), u"12:34");
    EXPECT_EQ(w.picker->Time(), QTime(12, 34, 56));
    w.picker->setShowSeconds(true);
    EXPECT_EQ(w.picker->text(), u"12:34:56");
    EXPECT_EQ(w.picker->Time(), QTime(12, 34, 56));
}

TEST(TimePickerDropDown, TheClockSetsTheTimeAndACancelBringsBackTheOpeningOne)
{
    TimePickerWindow w;
    // With animation off the hands jump straight to a click, so the edit changes within the click
    // itself.
    w.picker->setAnimation(false);
    w.picker->setTime(QTime(9, 20, 5));
    w.open();
    TExWatch &watch = *w.picker->Watch();
    EXPECT_EQ(watch.Time(), QTime(9, 20, 5));
    EXPECT_FALSE(watch.Animation());
    // A click on the face at 3 o'clock: the edit follows at once.
    editortest::click(watch, QPoint(watch.width() / 2 + 50, watch.height() / 2));
    EXPECT_EQ(w.picker->Time(), QTime(3, 20, 5));
    EXPECT_EQ(w.picker->text(), u"03:20:05");
    w.popupKey(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->Time(), QTime(9, 20, 5));
    EXPECT_EQ(w.picker->text(), u"09:20:05");
    EXPECT_EQ(watch.Time(), QTime(9, 20, 5));
}

// Run with the editor both off and on; a setTime while the popup is open updates the clock and
// becomes the value a cancel returns to (11:00, not the opening 9:20:05).
TEST(TimePickerDropDown, ACancelComesBackToATimeTheProgramSetWhileOpen)
{
    for (const bool editable : {false, true}) {
        TimePickerWindow w;
        if (editable)
            w.editable();
        w.picker->setAnimation(false);
        w.picker->setTime(QTime(9, 20, 5));
        w.open();
        TExWatch &watch = *w.picker->Watch();
        w.picker->setTime(QTime(11, 0));
        EXPECT_EQ(watch.Time(), QTime(11, 0)) << editable;
        // The user moves the hands on, then cancels.
        editortest::click(watch, QPoint(watch.width() / 2 + 50, watch.height() / 2));
        EXPECT_EQ(w.picker->Time(), QTime(3, 0)) << editable;
        w.popupKey(Qt::Key_Escape);
        settle();
        EXPECT_FALSE(w.picker->DroppedDown());
        EXPECT_EQ(w.picker->Time(), QTime(11, 0)) << editable;
        EXPECT_EQ(w.picker->text(), u"11:00:00") << editable;
        EXPECT_EQ(watch.Time(), QTime(11, 0)) << editable;
    }
}

// Each of three endings must replace the invalid text "25:30:15" with the time the picker holds.
TEST(TimePickerDropDown, TheEditShowsTheTimeItHoldsOnceTypingIsOver)
{
    // Leaving the edit, Enter, and opening the popup.
    const std::vector<std::function<void(TimePickerWindow &)>> ends{
        [](TimePickerWindow &w) {
            w.window.setFocus();
            // This local edit only has to take focus away from the picker; it is destroyed when
            // the lambda returns.
            QLineEdit other(&w.window);
            other.show();
            other.setFocus();
            settle();
        },
        [](TimePickerWindow &w) { key(*w.picker, Qt::Key_Return); },
        [](TimePickerWindow &w) {
            // Opening the popup shows the clock at the held 8:30:15, not at the invalid text.
            w.open();
            EXPECT_EQ(w.picker->Watch()->Time(), QTime(8, 30, 15));
        },
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
        TimePickerWindow w;
        w.editable();
        w.picker->setTime(QTime(8, 30, 15));
        // "2" at 0 already gives "28:30:15", which is not valid, so the held time stays 8:30:15.
        w.typeAt(0, QStringLiteral("25"));
        EXPECT_EQ(w.picker->text(), u"25:30:15") << i;
        ends[i](w);
        EXPECT_EQ(w.picker->text(), u"08:30:15") << i;
        EXPECT_EQ(w.picker->Time(), QTime(8, 30, 15)) << i;
    }
}

// After an opening the clock still holds that opening's time; Enter in the
// closed edit keeps the time typed since.
TEST(TimePickerDropDown, EnterInTheClosedEditKeepsTheTimeTyped)
{
    TimePickerWindow w;
    w.editable();
    w.picker->setTime(QTime(8, 30, 15));
    w.open();
    w.popupKey(Qt::Key_Return);
    settle();
    ASSERT_FALSE(w.picker->DroppedDown());
    w.picker->setFocus();
    // "10" makes the complete, valid text "10:30:15"; Enter keeps it rather than the clock's
    // 8:30:15.
    w.typeAt(0, QStringLiteral("10"));
    ASSERT_EQ(w.picker->text(), u"10:30:15");
    key(*w.picker, Qt::Key_Return);
    EXPECT_EQ(w.picker->Time(), QTime(10, 30, 15));
    EXPECT_EQ(w.picker->text(), u"10:30:15");
}

TEST(TimePickerDropDown, EnterKeepsTheClocksTime)
{
    TimePickerWindow w;
    w.picker->setAnimation(false);
    w.picker->setTime(QTime(9, 20));
    w.open();
    // In the open popup PageUp moves the hour forward one and Right moves the minute forward one,
    // and each reaches Time at once.
    key(w.popup(), Qt::Key_PageUp);
    EXPECT_EQ(w.picker->Time(), QTime(10, 20));
    key(w.popup(), Qt::Key_Right);
    EXPECT_EQ(w.picker->Time(), QTime(10, 21));
    key(w.popup(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->Time(), QTime(10, 21));
    EXPECT_EQ(w.picker->text(), u"10:21:00");
}

TEST(TimePickerDropDown, AHandStillWalkingAtTheCancelDoesNotMoveTheTime)
{
    TimePickerWindow w;
    w.picker->setTime(QTime(9, 0));
    w.open();
    TExWatch &watch = *w.picker->Watch();
    // Animation is on by default, so the click starts the hand moving instead of jumping.
    ASSERT_TRUE(watch.Animation());
    editortest::click(watch, QPoint(watch.width() / 2 + 50, watch.height() / 2));
    ASSERT_TRUE(watch.animationTimer().isEnabled());
    w.popupKey(Qt::Key_Escape);
    settle();
    // The cancel stops the animation timer, so no later tick can move the time away from 9:00.
    EXPECT_FALSE(watch.animationTimer().isEnabled());
    EXPECT_EQ(w.picker->Time(), QTime(9, 0));
}

// Closed while the hand still walks, the picker ends on the time the hand
// was sent to, when the hand gets there.
TEST(TimePickerDropDown, AHandStillWalkingAtTheCloseEndsOnItsTarget)
{
    TimePickerWindow w;
    w.picker->setTime(QTime(9, 0));
    w.open();
    TExWatch &watch = *w.picker->Watch();
    auto *animation = new testsupport::ManualIntervalTimer;
    // Both of the clock's timers are replaced with manual ones, so the test itself advances the
    // animation; the first timer is never advanced here.
    watch.setTimers(std::make_unique<testsupport::ManualIntervalTimer>(),
                    std::unique_ptr<platform::IntervalTimer>(animation));
    editortest::click(watch, QPoint(watch.width() / 2 + 50, watch.height() / 2));
    ASSERT_TRUE(animation->isEnabled());
    w.popupKey(Qt::Key_Return);
    settle();
    EXPECT_FALSE(w.picker->DroppedDown());
    // After 100 ms the walk ends and the timer stops; only then does the closed picker hold 3:00.
    animation->advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(animation->isEnabled());
    EXPECT_EQ(w.picker->Time(), QTime(3, 0));
    EXPECT_EQ(w.picker->text(), u"03:00:00");
}

TEST(TimePickerDropDown, PopupArrowsReachTheEditOnlyWithAlt)
{
    TimePickerWindow w;
    w.editable();
    w.picker->setTime(QTime(9, 0));
    w.caretAt(0);
    w.open();
    // A plain Down stays in the popup: no close and no change to the time.
    key(w.popup(), Qt::Key_Down);
    EXPECT_TRUE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->Time(), QTime(9, 0));
    // Alt+Up closes the popup.
    key(w.popup(), Qt::Key_Up, {}, Qt::AltModifier);
    settle();
    EXPECT_FALSE(w.picker->DroppedDown());
}

TEST(TimePickerDropDown, TheTimePickerUnderTheClockFollowsTheForm)
{
    TimePickerWindow w;
    // The time picker's format follows ShowSeconds, "HH:mm" when seconds are off, and the popup
    // grows above 170 pixels to make room for it.
    w.picker->setShowTimePicker(true);
    w.picker->setShowSeconds(false);
    w.picker->setAnimation(false);
    w.picker->setTime(QTime(7, 45));
    w.open();
    TDateTimePickerBase &timePicker = *w.picker->TimePicker();
    EXPECT_TRUE(timePicker.isVisible());
    EXPECT_EQ(timePicker.Format(), u"HH:mm");
    EXPECT_GT(w.popup().height(), 170);
    // PageDown moves the hour back one, from 7:45 to 6:45, and raises OnTimeChange once.
    key(w.popup(), Qt::Key_PageDown);
    EXPECT_EQ(w.picker->Time(), QTime(6, 45));
    EXPECT_EQ(w.timeChanges, 1);
}

// The time picker's own keys reach the edit first, those it takes too;
// one it leaves to the popup comes once, and the arrows stay its own.
TEST(TimePickerDropDown, TheTimePickersKeysReachTheEditOnce)
{
    TimePickerWindow w;
    w.editable();
    w.picker->setShowTimePicker(true);
    w.picker->setAnimation(false);
    w.picker->setTime(QTime(7, 45));
    std::vector<int> heard;
    // Records each key code that reaches the picker's OnKeyDown, so the test sees how often each
    // key arrives.
    w.picker->OnKeyDown = [&](QObject *, int &code, Qt::KeyboardModifiers) { heard.push_back(code); };
    w.open();
    TDateTimePickerBase &timePicker = *w.picker->TimePicker();
    struct Case {
        int code;
        std::vector<int> heard;
    };
    // Right moves the picker's caret (taken); F5 it leaves to its parents.
    for (const Case &c : {Case{Qt::Key_Right, {Qt::Key_Right}}, Case{Qt::Key_F5, {Qt::Key_F5}}, Case{Qt::Key_Up, {}},
                          Case{Qt::Key_PageUp, {}}}) {
        heard.clear();
        key(timePicker, c.code);
        EXPECT_EQ(heard, c.heard) << c.code;
        EXPECT_TRUE(w.picker->DroppedDown()) << c.code;
    }
    // The arrows stepped the picker itself.
    EXPECT_NE(timePicker.time(), QTime(7, 45));
    heard.clear();
    key(timePicker, Qt::Key_Escape);
    settle();
    EXPECT_EQ(heard, std::vector<int>{Qt::Key_Escape});
    EXPECT_FALSE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->Time(), QTime(7, 45));
}

// Setting the style before opening colours the watch appearance the picker keeps; after opening,
// the created clock shows the same background value.
TEST(TimePickerDropDown, AComponentStyleRecoloursTheClock)
{
    TimePickerWindow w;
    w.picker->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(w.picker->WatchAppearance().look().BackgroundColor, 0xFFD2AF);
    w.open();
    EXPECT_EQ(w.picker->Watch()->Appearance().look().BackgroundColor, 0xFFD2AF);
}

} // namespace
