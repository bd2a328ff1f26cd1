/*
 * Tests the spin edit and its arrow button through their setters, keys, mouse events and painted
 * images. Text is read and written per kind (integer, float, date, time) with clamping and
 * fallbacks, and steps move the field under the caret. A character filter refuses keys by kind and
 * caret position, with a counted beep. Further tests check that no way of editing changes the text
 * while the editor is off, time held arrows with a timer advanced by hand, and compare painted
 * arrows and panels with what the style draws. The fixture pins English format settings and a beep
 * counter for each test and restores both afterwards.
 */
#include "controls/base/editors/SpinEdit.h"
#include "controls/base/editors/EditorKeys.h"
#include "controls/base/editors/SpinText.h"

#include "EditorEvents.h"
#include "support/EnglishFormat.h"
#include "support/ManualIntervalTimer.h"

#include "platform/draw/Edges.h"
#include "platform/ui/WidgetColors.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace controls;
using namespace editortest;
using testsupport::english;
using ms = std::chrono::milliseconds;

namespace {

// Fixed separators and a counted beep for every test.
class SpinEditTest : public ::testing::Test {
protected:
    // The current settings are saved before the English ones replace them, so TearDown can put
    // back whatever the process had.
    void SetUp() override
    {
        saved = formatSettings();
        setFormatSettings(english());
        setBeepHook([this] { ++beeps; });
    }
    void TearDown() override
    {
        setFormatSettings(saved);
        // The hook captures this, so it is cleared before the fixture that owns the counter goes
        // away.
        setBeepHook(nullptr);
    }

    TDateTime date(int y, int m, int d) { return *encodeDate(y, m, d); }
    TDateTime time(int h, int m, int s) { return *encodeTime(h, m, s); }

    TFormatSettings saved;
    int beeps = 0;
    // Each test gets a fresh edit with the default limits, which the clamping test shows to be 0
    // to 100.
    TEsgSpinEdit spin;
};

// A point of an arrow, where its holder hears the mouse.
QPoint inside(const TExTimerSpeedButton &arrow) { return arrow.geometry().topLeft() + QPoint(2, 2); }

} // namespace

TEST_F(SpinEditTest, ReadsIntegersWithTheirFallbacks)
{
    spin.MinValue = 5;
    const struct {
        const char *text;
        int value;
    } cases[] = {{" 42 ", 42}, {"", 0}, {"4x", 5}, {"$1F", 31}, {"-7", -7}, {"99999999999", 5}};
    // With MinValue 5, surrounding spaces are ignored, so " 42 " reads 42. Empty text reads 0, and
    // "4x" is not a number, so it reads the minimum 5. "$1F" reads as hexadecimal 31. "-7" comes
    // back below the minimum because reading does not clamp. "99999999999", too big for an int,
    // falls back to 5.
    for (const auto &c : cases) {
        spin.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin.Value(), c.value) << c.text;
    }
}

TEST_F(SpinEditTest, WritesClampedUnlessTheLimitsAreEqual)
{
    // 150 is written as the maximum 100, and -3 as the minimum 0.
    spin.setValue(150);
    EXPECT_EQ(spin.text(), "100");
    spin.setValue(-3);
    EXPECT_EQ(spin.text(), "0");
    // Equal limits turn clamping off, so -12345 is kept. The float limits behave the same way, and
    // 1e20 is written in exponent form as "1E20".
    spin.MinValue = spin.MaxValue = 0;
    spin.setValue(-12345);
    EXPECT_EQ(spin.text(), "-12345");

    spin.MinFloatValue = spin.MaxFloatValue = 0;
    spin.setSpinType(TEsgSpinType::sptFloat);
    spin.setFloatValue(1e20);
    EXPECT_EQ(spin.text(), "1E20");
}

TEST_F(SpinEditTest, FloatKindFallsBackToTheIntegerMinimumAndFormatsFromFifteenDigits)
{
    spin.MinValue = 3;
    spin.MinFloatValue = 1.5;
    // The kind is still integer here, and the unreadable text reads as MinValue 3, not
    // MinFloatValue 1.5.
    spin.setText(QStringLiteral("abc"));
    EXPECT_EQ(spin.FloatValue(), 3);

    spin.setSpinType(TEsgSpinType::sptFloat);
    const struct {
        int precision;
        double value;
        const char *text;
    } cases[] = {{2, 1.005, "1.01"}, {2, 99.999, "100.00"},         {0, 1.005, "1.005"},          {0, 0.1 + 0.2, "0.3"},
                 {3, 2, "2.000"},    {0, 0.00001234, "0.00001234"}, {0, 0.000001234, "1.234E-6"}, {2, -0.001, "0.00"}};
    // At precision 2, 1.005 rounds up to "1.01" because the value is formatted from fifteen
    // significant digits, not from its binary expansion, and 99.999 carries to "100.00". Precision
    // 0 gives the shortest form, so 0.1 + 0.2 shows "0.3". 0.00001234 is still written plainly,
    // but one decade lower it turns into "1.234E-6". -0.001 rounds to "0.00" with no sign.
    for (const auto &c : cases) {
        // A wide range on every pass, so clamping does not alter the values under test.
        spin.MinFloatValue = -1000;
        spin.MaxFloatValue = 1000;
        spin.setPrecision(c.precision);
        spin.setFloatValue(c.value);
        EXPECT_EQ(spin.text(), c.text) << c.value;
    }

    TFormatSettings comma = english();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // With the comma as decimal separator, "2,5" reads 2.5. "2.5" is not a valid number under
    // these settings and falls back to MinValue 3.
    setFormatSettings(comma);
    spin.setText(QStringLiteral("2,5"));
    EXPECT_EQ(spin.FloatValue(), 2.5);
    spin.setText(QStringLiteral("2.5"));
    EXPECT_EQ(spin.FloatValue(), 3);
}

TEST_F(SpinEditTest, DateStepsByTheFieldUnderTheCaret)
{
    spin.setSpinType(TEsgSpinType::sptDate);
    const struct {
        TDateTime from;
        int caret;
        int sign;
        const char *shown;
    } cases[] = {
        {date(2024, 1, 31), 1, 1, "01/02/2024"},  {date(2024, 1, 31), 4, 1, "29/02/2024"},
        {date(2024, 2, 29), 8, 1, "28/02/2025"}, // no 29th in that February
        {date(2024, 2, 29), 8, -1, "28/02/2023"}, {date(2024, 3, 31), 3, -1, "29/02/2024"},
        {date(2024, 1, 1), 0, -1, "31/12/2023"},
    };
    // Dates show as dd/mm/yyyy: caret 1 sits in the day, 3 and 4 in the month, 8 in the year. 31
    // Jan plus a day is 1 Feb, and plus a month it lands on 29 Feb, the last day of that month. 31
    // Mar minus a month is also 29 Feb. 1 Jan minus a day crosses into the previous year.
    for (const auto &c : cases) {
        spin.setDateValue(c.from);
        spin.setCursorPosition(c.caret);
        if (c.sign > 0)
            spin.StepUp(false);
        else
            spin.StepDown(false);
        EXPECT_EQ(spin.text(), c.shown) << c.caret;
    }

    // Month first: the first field is the month.
    TFormatSettings us = english();
    us.ShortDateFormat = QStringLiteral("M/d/yyyy");
    setFormatSettings(us);
    // With the month first, caret 0 is in the month, so 31 Jan plus a month gives 2/29/2024. In
    // "2/29/2024" caret 3 falls inside the day, so one day more gives 3/1/2024. This format shows
    // days and months without leading zeros.
    spin.setDateValue(date(2024, 1, 31));
    EXPECT_EQ(spin.text(), "1/31/2024");
    spin.setCursorPosition(0);
    spin.StepUp(false);
    EXPECT_EQ(spin.text(), "2/29/2024");
    spin.setCursorPosition(3);
    spin.StepUp(false);
    EXPECT_EQ(spin.text(), "3/1/2024");
}

TEST_F(SpinEditTest, DateReadsNowForZeroAndTheMinimumForNonsense)
{
    spin.MinDateValue = date(2000, 1, 1);
    spin.MaxDateValue = date(2030, 1, 1);
    spin.setText(QStringLiteral("0"));
    // The range check allows a day on either side of today rather than demanding equality. A value
    // that carries a time of day, or a date turning over between the reads, still passes.
    const TDateTime today =
        *encodeDate(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day());
    EXPECT_GE(spin.DateValue(), today - 1);
    EXPECT_LT(spin.DateValue(), today + 2);
    // 31 February does not exist, so the text reads as the minimum, 1 Jan 2000. Writing 2040 is
    // clamped to the maximum and shown as 01/01/2030.
    spin.setText(QStringLiteral("31/02/2024"));
    EXPECT_EQ(spin.DateValue(), date(2000, 1, 1));
    spin.setDateValue(date(2040, 5, 5));
    EXPECT_EQ(spin.text(), "01/01/2030");
}

TEST_F(SpinEditTest, TimeWrapsDownwardAndIsHeldToTheDateRange)
{
    spin.setSpinType(TEsgSpinType::sptTime);
    const struct {
        TDateTime from;
        int caret;
        int sign;
        const char *shown;
    } cases[] = {
        {time(0, 0, 30), 4, -1, "23:59:30"}, {time(23, 59, 30), 4, 1, "00:00:30"}, {time(23, 30, 0), 0, 1, "00:30:00"},
        {time(0, 10, 0), 1, -1, "23:10:00"}, {time(10, 0, 59), 7, 1, "10:01:00"},  {time(10, 0, 0), 6, -1, "09:59:59"},
    };
    // Times show as hh:mm:ss: caret 0 and 1 are in the hour, 4 in the minutes, 6 and 7 in the
    // seconds. Stepping wraps across the whole day: 00:00:30 minus a minute is 23:59:30, and the
    // hour wraps at midnight both ways. Seconds carry into minutes, so 10:00:59 goes up to
    // 10:01:00 and 10:00:00 goes down to 09:59:59.
    for (const auto &c : cases) {
        spin.setTimeValue(c.from);
        spin.setCursorPosition(c.caret);
        if (c.sign > 0)
            spin.StepUp(false);
        else
            spin.StepDown(false);
        EXPECT_EQ(spin.text(), c.shown) << c.shown;
    }
    // Without seconds the hour loses its leading zero, as in 7:05.
    spin.ShowSeconds = false;
    spin.setTimeValue(time(7, 5, 0));
    EXPECT_EQ(spin.text(), "7:05");

    // The range of a time edit given as times of day: written and left
    // times are held to it.
    spin.ShowSeconds = true;
    // 0.5 is half a day, 12:00, which lies inside 06:00–18:00 and is kept. 21:36 is written as
    // 18:00, and a step up at the maximum stays there. 03:00 typed into the text is raised to
    // 06:00 only when focus leaves.
    spin.MinDateValue = time(6, 0, 0);
    spin.MaxDateValue = time(18, 0, 0);
    spin.setTimeValue(0.5);
    EXPECT_EQ(spin.text(), "12:00:00");
    spin.setTimeValue(time(21, 36, 0));
    EXPECT_EQ(spin.text(), "18:00:00");
    spin.setCursorPosition(0);
    spin.StepUp(false);
    EXPECT_EQ(spin.text(), "18:00:00");
    spin.setText(QStringLiteral("03:00:00"));
    // The focus-out event is sent straight to the edit, so no window or real focus change is
    // needed.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&spin, &out);
    EXPECT_EQ(spin.text(), "06:00:00");
}

TEST_F(SpinEditTest, RefusesCharactersByKindAndPosition)
{
    const struct {
        TEsgSpinType kind;
        const char *text;
        int caret;
        QChar key;
        bool accepted;
    } cases[] = {
        {TEsgSpinType::sptNormal, "12", 1, u'-', false},
        {TEsgSpinType::sptNormal, "12", 0, u'-', true},
        {TEsgSpinType::sptNormal, "-12", 0, u'-', false},
        {TEsgSpinType::sptNormal, "12", 2, u'a', false},
        {TEsgSpinType::sptNormal, "12", 2, u'.', false},
        {TEsgSpinType::sptNormal, "12", 2, u'7', true},
        {TEsgSpinType::sptNormal, "12", 2, QChar(27), true},
        {TEsgSpinType::sptNormal, "12", 2, QChar(13), false},
        {TEsgSpinType::sptFloat, "1.5", 3, u'.', false},
        {TEsgSpinType::sptFloat, "15", 2, u'.', true},
        {TEsgSpinType::sptFloat, "15", 2, u',', false},
        {TEsgSpinType::sptFloat, "1.25", 4, u'7', false}, // two decimals already
        {TEsgSpinType::sptFloat, "1.2", 3, u'7', true},
        {TEsgSpinType::sptFloat, "1.25", 1, u'7', true},
        {TEsgSpinType::sptTime, "10:20:30", 8, u':', false},
        {TEsgSpinType::sptTime, "10:20", 5, u':', true},
        {TEsgSpinType::sptDate, "1/2", 3, u'/', true},
        {TEsgSpinType::sptFloat, "1", 1, u'/', false},
        {TEsgSpinType::sptFloat, "1", 1, u':', false},
    };
    // Each case gets its own edit with precision 2. A minus is taken only at caret 0 and only
    // once, and the integer kind refuses letters and a point; Escape passes, Enter does not. The
    // float kind takes a single point and refuses the comma while the point is the separator. It
    // also refuses a third decimal after the point but takes a digit before it. The time kind
    // takes a second colon but not a third, the date kind takes a slash, and the float kind
    // refuses both separators.
    for (const auto &c : cases) {
        TEsgSpinEdit edit;
        edit.setPrecision(2);
        edit.setSpinType(c.kind);
        edit.setText(QString::fromLatin1(c.text));
        edit.setCursorPosition(c.caret);
        EXPECT_EQ(edit.IsValidSpinChar(c.key), c.accepted) << c.text << " " << c.caret << " " << int(c.key.unicode());
    }
}

TEST_F(SpinEditTest, TypedKeysGoThroughTheFilterWithABeep)
{
    spin.setText(QStringLiteral("12"));
    spin.setCursorPosition(1);
    // At caret 1 the minus is refused with one beep; at caret 0 it is taken. Up from -12, below
    // the default minimum, leaves 0.
    type(spin, QStringLiteral("-"));
    EXPECT_EQ(spin.text(), "12");
    EXPECT_EQ(beeps, 1);
    spin.setCursorPosition(0);
    type(spin, QStringLiteral("-"));
    EXPECT_EQ(spin.text(), "-12");
    key(spin, Qt::Key_Up);
    EXPECT_EQ(spin.text(), "0") << "clamped to the range";

    // With the editor off, typing and Delete change nothing; the arrows still step.
    spin.setText(QStringLiteral("5"));
    spin.setEditorEnabled(false);
    spin.setCursorPosition(0);
    type(spin, QStringLiteral("7"));
    key(spin, Qt::Key_Delete);
    // Backspace carries its character, as a real key does, so the character path is also tried.
    key(spin, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(spin.text(), "5");
    key(spin, Qt::Key_Up);
    EXPECT_EQ(spin.text(), "6");
    // Typing, Delete and Backspace were refused, yet the Up key, the up arrow and PageDown each
    // step by one: 5 to 6 to 7 and back to 6.
    click(spin.Button(), inside(spin.Button().UpButton()));
    EXPECT_EQ(spin.text(), "7");
    key(spin, Qt::Key_PageDown);
    EXPECT_EQ(spin.text(), "6");
}

// A text composed by an input method reaches the edit as typed
// characters do, each through the character filter at the caret it
// finds.
TEST_F(SpinEditTest, AComposedTextGoesThroughTheFilterCharacterByCharacter)
{
    const struct {
        int caret;
        const char *composed;
        const char *shown;
        int beeps;
    } cases[] = {
        {2, "5", "125", 0}, {2, "x", "12", 1}, {2, "-", "12", 1}, {0, "-", "-12", 0}, {2, "3a4", "1234", 1},
    };
    // Typing "3a4" at the end keeps 3 and 4 and drops the a with one beep, so each character is
    // checked at the caret the previous one left. "x" and a minus at the end are refused; a minus
    // at the start is kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.composed);
        // The fixture's counter runs across cases, so it is reset for each.
        beeps = 0;
        spin.setText(QStringLiteral("12"));
        spin.setCursorPosition(c.caret);
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromLatin1(c.composed));
        QApplication::sendEvent(&spin, &composed);
        EXPECT_EQ(spin.text(), c.shown);
        EXPECT_EQ(beeps, c.beeps);
    }
}

// Every way the edit itself would change its text, besides typing and
// Delete: each changes it while the editor is on and none while it is off.
// The edit's own keys are those of the platform's key scheme (Ctrl+K and
// Ctrl+U delete under X11).
TEST_F(SpinEditTest, WithTheEditorOffNoWayOfTheEditChangesTheText)
{
    // Gives Paste something to insert that differs from the text under test.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    struct Way {
        QString name;
        std::function<void()> act;
    };
    std::vector<Way> ways;
    // Every binding the platform has for each command becomes one way, named by its sequence. A
    // command with no binding adds none, and only a binding's first key combination is sent.
    for (const QKeySequence::StandardKey command :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine})
        for (const QKeySequence &sequence : QKeySequence::keyBindings(command))
            ways.push_back({sequence.toString(), [this, combination = sequence[0]] {
                                key(spin, combination.key(), {}, combination.keyboardModifiers());
                            }});
    // Enter, move and drop go out in the order a real drag delivers them. sendEvent handles each
    // at once, so the local data outlives them.
    ways.push_back({QStringLiteral("a drop"), [this] {
                        QMimeData data;
                        data.setText(QStringLiteral("99"));
                        const QPoint at = spin.rect().center();
                        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(&spin, &enter);
                        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(&spin, &move);
                        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(&spin, &drop);
                    }});
    ways.push_back({QStringLiteral("a composed text"), [this] {
                        QInputMethodEvent composed;
                        composed.setCommitString(QStringLiteral("8"));
                        QApplication::sendEvent(&spin, &composed);
                    }});
    // The enabled pass runs first and shows that each way changes the text at all. On the disabled
    // pass, an unchanged text therefore means the edit refused it.
    for (const bool enabled : {true, false}) {
        spin.setEditorEnabled(enabled);
        for (const Way &w : ways) {
            spin.setText(QStringLiteral("4242"));
            // Selects "24" in the middle, so cut and delete have a selection and word and line
            // deletions have text on both sides of the caret.
            spin.setSelection(1, 2);
            w.act();
            if (enabled)
                EXPECT_NE(spin.text(), "4242") << w.name.toStdString() << " works at all";
            else
                EXPECT_EQ(spin.text(), "4242") << w.name.toStdString();
        }
    }
}

TEST_F(SpinEditTest, KeypadPointBecomesTheLocaleSeparatorWhenAsked)
{
    TFormatSettings comma = english();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    setFormatSettings(comma);
    spin.setSpinType(TEsgSpinType::sptFloat);
    spin.setText(QStringLiteral("3"));
    spin.setCursorPosition(1);
    // With this flag the keypad point is typed as the locale's separator, here a comma, giving
    // "3,".
    spin.ExcelStyleDecimalSeparator = true;
    key(spin, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    EXPECT_EQ(spin.text(), "3,");
}

TEST_F(SpinEditTest, ReadOnlyStepsBeepAndChangeNothing)
{
    spin.setText(QStringLiteral("4"));
    spin.setReadOnly(true);
    // Both the direct step and the Down key are refused, each with a beep: two in all.
    spin.StepUp(false);
    key(spin, Qt::Key_Down);
    EXPECT_EQ(spin.text(), "4");
    EXPECT_EQ(beeps, 2);
}

TEST_F(SpinEditTest, HeldArrowRepeatsAfter400ThenEvery100Milliseconds)
{
    // Created raw and kept as a pointer to drive it; the arrow takes ownership through the
    // unique_ptr and deletes it.
    auto *timer = new testsupport::ManualIntervalTimer;
    TEsgSpinButton &button = spin.Button();
    TExTimerSpeedButton &up = button.UpButton();
    up.setRepeatTimer(std::unique_ptr<platform::IntervalTimer>(timer));
    spin.setText(QStringLiteral("0"));

    // The press steps at once, from 0 to 1, and nothing more happens until 400 ms. Then one step
    // fires at 400 and one every 100 ms after, giving 4 at 600. After the release no step fires,
    // and the timer recorded exactly those three times.
    press(button, inside(up));
    EXPECT_EQ(spin.text(), "1");
    timer->advance(ms(399));
    EXPECT_EQ(spin.text(), "1");
    timer->advance(ms(1));
    EXPECT_EQ(spin.text(), "2");
    timer->advance(ms(200));
    EXPECT_EQ(spin.text(), "4");
    release(button, inside(up));
    timer->advance(ms(1000));
    EXPECT_EQ(spin.text(), "4");
    EXPECT_EQ(timer->firedAt, (std::vector<ms>{ms(400), ms(500), ms(600)}));
}

// The holder hears the mouse for its arrows: the arrow under it is hot
// (the down arrow over the up arrow's last row), and the arrow a press went
// to keeps the mouse until the release, wherever that is.
TEST_F(SpinEditTest, TheMouseReachesTheArrowItIsOver)
{
    TEsgSpinButton &button = spin.Button();
    TExTimerSpeedButton &up = button.UpButton();
    TExTimerSpeedButton &down = button.DownButton();
    // This timer fires only when advanced, and this test never advances it, so the press gives no
    // repeat steps.
    up.setRepeatTimer(std::make_unique<testsupport::ManualIntervalTimer>());
    const QPoint upRow = inside(up);
    // The up arrow's bottom row, which the down arrow overlaps, so there the down arrow is hot.
    const QPoint sharedRow(2, up.geometry().bottom());
    const QPoint downRow(2, down.geometry().bottom());

    moveTo(button, sharedRow);
    EXPECT_TRUE(down.HasMouse());
    EXPECT_FALSE(up.HasMouse());
    moveTo(button, upRow);
    EXPECT_TRUE(up.HasMouse());
    EXPECT_FALSE(down.HasMouse());

    spin.setText(QStringLiteral("0"));
    press(button, upRow);
    // Dragged onto the down arrow with the button held, the up arrow stays pressed and hot.
    // Releasing there unpresses it and adds no second step.
    moveTo(button, downRow, Qt::LeftButton);
    EXPECT_TRUE(up.Pressed());
    EXPECT_TRUE(up.HasMouse()) << "held, the arrow keeps its look";
    release(button, downRow);
    EXPECT_FALSE(up.Pressed());
    EXPECT_TRUE(down.HasMouse());
    EXPECT_EQ(spin.text(), "1") << "one click, at the press";

    leave(button);
    EXPECT_FALSE(up.HasMouse() || down.HasMouse());
}

TEST_F(SpinEditTest, ArrowsLayOutByDirection)
{
    // A hidden widget hears of its new size only when it shows.
    spin.show();
    TEsgSpinButton &button = spin.Button();
    // Vertical at 15×20, the up arrow takes rows 0–9 and the down arrow starts at row 9 with
    // height 11, so they share row 9. Turning horizontal makes the button 20 wide and puts the
    // down arrow on the left. The up arrow, pointing right, starts at x 11.
    button.resize(15, 20);
    EXPECT_EQ(button.UpButton().geometry(), QRect(0, 0, 15, 10));
    EXPECT_EQ(button.DownButton().geometry(), QRect(0, 9, 15, 11));
    button.setDirection(TSpinDirection::spHorizontal);
    EXPECT_EQ(button.width(), 20);
    EXPECT_EQ(button.DownButton().geometry(), QRect(0, 0, 10, 20));
    EXPECT_EQ(button.UpButton().geometry(), QRect(11, 0, 10, 20));
    EXPECT_EQ(button.UpButton().ButtonDirection(), TButtonDirection::bdRight);
}

TEST_F(SpinEditTest, ColouredArrowsPaintTheirFaceAndABlackArrow)
{
    TEsgSpinButton &button = spin.Button();
    button.resize(15, 20);
    button.ButtonColor = platform::RGB(10, 200, 10);
    button.ButtonColorDown = platform::RGB(200, 10, 10);
    TExTimerSpeedButton &up = button.UpButton();
    // Pixel (1, 8) lies on the face away from the glyph and shows ButtonColor; (6, 3) lies on the
    // arrow, which is drawn black. While pressed, the face takes ButtonColorDown.
    QImage face = up.paintFace();
    EXPECT_EQ(pixel(face, 1, 8), platform::RGB(10, 200, 10));
    EXPECT_EQ(pixel(face, 6, 3), platform::clBlack);
    up.setRepeatTimer(std::make_unique<testsupport::ManualIntervalTimer>());
    press(button, inside(up));
    EXPECT_EQ(pixel(up.paintFace(), 1, 8), platform::RGB(200, 10, 10));
    release(button, inside(up));
    // A pressed colour left at none leaves the face unpainted.
    button.ButtonColorDown = platform::clNone;
    press(button, inside(up));
    // Compared as a raw pixel with its alpha, so the check sees the face left fully transparent.
    EXPECT_EQ(up.paintFace().pixel(1, 8), qRgba(0, 0, 0, 0));
    release(button, inside(up));
}

// The classic side arrows are the scroll bar's arrows, pushed while pressed;
// a disabled spin button draws them as an enabled one does.
TEST_F(SpinEditTest, ClassicSideArrowsAreScrollArrowsEnabledOrNot)
{
    TEsgSpinButton &button = spin.Button();
    // Classic look and horizontal, so the up arrow points right. The edit is shown so the arrow
    // has a laid-out, non-empty size.
    button.SetWinXPLook(false);
    button.setDirection(TSpinDirection::spHorizontal);
    spin.show();
    TExTimerSpeedButton &right = button.UpButton();
    ASSERT_EQ(right.ButtonDirection(), TButtonDirection::bdRight);
    const QSize size = right.geometry().size();
    ASSERT_FALSE(size.isEmpty());
    // The reference: the platform's scroll-right frame control, drawn into a transparent image of
    // the arrow's size.
    const auto scrollArrow = [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const platform::TWidgetColors colors(button);
        platform::TCanvas canvas(&image);
        platform::DrawFrameControl(canvas, platform::Rect(0, 0, size.width(), size.height()), platform::DFC_SCROLL,
                                   platform::DFCS_SCROLLRIGHT);
        return image;
    };
    EXPECT_EQ(right.paintFace(), scrollArrow());
    spin.setEnabled(false);
    EXPECT_EQ(right.paintFace(), scrollArrow());
}

// The arrows' plain faces are drawn once and copied on later paints; what an
// arrow shows must still follow its state, its palette and its glyph, also
// right after an editor in another state or palette painted.
TEST_F(SpinEditTest, ArrowsShowTheirOwnFaceAfterOthersPainted)
{
    // What an arrow shows and what it draws alone, but for the up arrow's
    // last row, which the down arrow covers.
    const auto seen = [](const TExTimerSpeedButton &arrow, const QImage &image, QPoint at) {
        const bool up = arrow.ButtonDirection() == TButtonDirection::bdUp;
        const QRect part(at, arrow.size() - QSize(0, up ? 1 : 0));
        // The pixels alone: a grab carries the screen's colour space.
        std::vector<QRgb> pixels;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                pixels.push_back(image.pixel(x, y));
        return pixels;
    };
    const auto shows = [&](TEsgSpinButton &button, const TExTimerSpeedButton &arrow) {
        return seen(arrow, button.grab().toImage(), arrow.geometry().topLeft());
    };
    const auto draws = [&](const TExTimerSpeedButton &arrow) { return seen(arrow, arrow.paintFace(), {0, 0}); };
    // An 11×7 glyph unlike the default arrow, so a copied default face would show as a difference.
    QImage bigGlyph(11, 7, QImage::Format_ARGB32);
    bigGlyph.fill(QColor(255, 0, 255));
    bigGlyph.setPixel(5, 3, qRgb(0, 0, 255));
    QPalette red = spin.palette();
    red.setColor(QPalette::Button, QColor(200, 40, 40));
    struct Case {
        const char *name;
        std::function<void(TEsgSpinEdit &)> set;
    };
    const Case cases[] = {
        {"plain", [](TEsgSpinEdit &) {}},
        {"disabled", [](TEsgSpinEdit &e) { e.setEnabled(false); }},
        {"red faces", [&](TEsgSpinEdit &e) { e.setPalette(red); }},
        {"a glyph of its own", [&](TEsgSpinEdit &e) { e.Button().setUpGlyph(platform::TBitmap(bigGlyph)); }},
        {"taller", [](TEsgSpinEdit &e) { e.resize(80, 40); }},
    };
    // Each case first builds a plain editor and grabs its arrows, so any stored plain face exists
    // before the changed editor paints. The changed editor's arrows must still show what they draw
    // alone.
    for (const Case &c : cases) {
        // Another editor paints its plain arrows first.
        TEsgSpinEdit other;
        other.resize(80, 22);
        other.show();
        other.Button().grab();
        TEsgSpinEdit edit;
        edit.resize(80, 22);
        c.set(edit);
        // Shown, so that its arrows are laid out before they are looked at.
        edit.show();
        TEsgSpinButton &button = edit.Button();
        for (const TExTimerSpeedButton *arrow : {&button.UpButton(), &button.DownButton()})
            EXPECT_EQ(shows(button, *arrow), draws(*arrow)) << c.name;
    }

    TEsgSpinEdit edit;
    edit.resize(80, 22);
    edit.show();
    TEsgSpinButton &button = edit.Button();
    TExTimerSpeedButton &up = button.UpButton();
    // Pressing must change what shows and match what the arrow draws, and releasing must restore
    // the released look exactly. A palette change must again differ from the released look yet
    // match the arrow's own drawing.
    const auto released = shows(button, up);
    up.setRepeatTimer(std::make_unique<testsupport::ManualIntervalTimer>());
    press(button, inside(up));
    EXPECT_NE(shows(button, up), released);
    EXPECT_EQ(shows(button, up), draws(up)) << "pressed";
    release(button, inside(up));
    EXPECT_EQ(shows(button, up), released);
    edit.setPalette(red);
    EXPECT_NE(shows(button, up), released);
    EXPECT_EQ(shows(button, up), draws(up)) << "after a palette change";
}

// The edit's panel comes from a copy drawn once per size and state; it must
// show what the application's style draws itself, in every state it keys on.
TEST_F(SpinEditTest, CachedPanelPaintsWhatTheStyleDraws)
{
    // The cases cover enabled, disabled, read-only and no border, and one second size.
    struct Case {
        QSize size;
        bool enabled;
        bool readOnly;
        bool border;
    };
    const Case cases[] = {
        {{120, 22}, true, false, true},
        {{120, 22}, false, false, true},
        {{60, 30}, true, true, true},
        {{120, 22}, true, false, false},
    };
    for (const Case &c : cases) {
        TEsgSpinEdit cached;
        TEsgSpinEdit plain;
        // The plain edit paints with the application's style directly, while the cached one keeps
        // its own style, which the assertion requires to differ. Equal grabs therefore show that
        // the stored panel reproduces the style.
        plain.setStyle(QApplication::style());
        ASSERT_NE(cached.style(), plain.style());
        for (TEsgSpinEdit *edit : {&cached, &plain}) {
            edit->resize(c.size);
            edit->setEnabled(c.enabled);
            edit->setReadOnly(c.readOnly);
            edit->setBorderSingle(c.border);
            edit->setValue(42);
        }
        // Twice: the second paint copies what the first drew.
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(cached.grab().toImage(), plain.grab().toImage())
                << c.size.width() << "x" << c.size.height() << " enabled " << c.enabled << " read-only " << c.readOnly
                << " border " << c.border << " round " << round;
    }
}
