/*
 * Tests the calculator engine behind the dropdown calculator under two locales, one with a point
 * and one with a comma as decimal separator. The tests press keypad keys by caption, type
 * characters into the closed edit or the open popup, or set the display directly. They then check
 * the display text, the accumulator, the pending operator and the memory. Expected numbers are
 * written with point and comma and turned into each locale's form by loc.
 */
#include "controls/dropdown/core/CalculatorEngine.h"
#include "controls/dropdown/core/CalculatorKeypad.h"

#include "EditLocales.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace controls;
using namespace controls::test;

namespace {

// Finds a keypad tag by a linear search over calculatorKeys(). An unknown caption records a
// non-fatal failure and returns -1, so the test goes on and reports every bad caption.
int tagOf(const QString &caption)
{
    for (const TCalculatorKey &key : calculatorKeys())
        if (QString::fromUtf16(key.caption) == caption)
            return key.tag;
    ADD_FAILURE() << "no key " << caption.toStdString();
    return -1;
}

// Clicks the keys named by their captions, space-separated.
void click(TCalculatorEngine &calc, const char *keys)
{
    // SkipEmptyParts lets doubled or trailing spaces pass. The return value of pressKey is dropped
    // here, so tests that check whether a key was taken call pressKey themselves.
    for (const QString &key : QString::fromUtf8(keys).split(u' ', Qt::SkipEmptyParts))
        calc.pressKey(tagOf(key));
}

// Every TEST_P below runs once per locale that INSTANTIATE_TEST_SUITE_P supplies.
class Calculator : public ::testing::TestWithParam<TFormatSettings> {
protected:
    const TFormatSettings &fs() const { return GetParam(); }
    // Rewrites expected text written with a point decimal and comma grouping into the current
    // locale's separators.
    QString loc(const char *text) const { return localized(QString::fromUtf8(text), fs()); }
    // Each call builds a new engine with the default edit settings, so cases in a loop share no
    // state.
    TCalculatorEngine make() const { return TCalculatorEngine(TCalculatorEngine::defaultSettings(), fs()); }
};

// The suffix for each instance is picked from the decimal separator alone, giving each locale a
// readable test name.
INSTANTIATE_TEST_SUITE_P(Locales, Calculator, ::testing::Values(pointLocale(), commaLocale()),
                         [](const auto &info) { return info.param.DecimalSeparator == u'.' ? "point" : "comma"; });

TEST_P(Calculator, KeySequencesShow)
{
    struct Case {
        const char *keys;
        const char *shows;
    };
    // Operators chain left to right with no precedence, so "2 + 3 * 4 =" gives 20, not 14. "%"
    // takes a percentage of the accumulator: 10% of 200 is 20, and "=" then adds it, giving 220.
    // After MS the display still takes digits, so "9 MS 2" shows 92, and M+ makes memory 9 + 92 =
    // 101.
    const Case cases[] = {
        {"2 + 3 *", "5.00"},
        {"2 + 3 * 4 =", "20.00"},
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        // A percentage keeps every digit the display shows.
        {"1 2 3 4 5 6 7 * 5 0 %", "617,283.50"},
        {"5 / 0 =", "Error"},
        {"5 / 0 = 7", "7.00"},
        {"5 + +", "10.00"},
        {"+ . 5", "0.50"},
        {"1 . 2 3 4", "1.23"},
        {"4 +/- sqrt", "Error"},
        {"0 1/x", "Error"},
        {"4 sqrt", "2.00"},
        {"4 1/x", "0.25"},
        {"7 = =", "7.00"},
        {"1 2 3 4 5 6 7 8 9", "123,456,789.00"},
        {"9 MS C MR", "9.00"},
        {"9 MS C 2 M+ MR", "11.00"},
        {"9 MS 2 M+ MR", "101.00"},
        {"9 MS MC MR", "0.00"},
        {"1 2 Back", "1.00"},
        {"3 C", "0.00"},
        {"3 + 4 CE =", "0.00"},
        // Keypad digits on a negative number extend it as typing does.
        {"5 +/- 3", "-53.00"},
        {"5 +/- . 3", "-5.30"},
        // Back leaves no lone sign: -5 gives 0.
        {"5 +/- Back", "0.00"},
    };
    for (const Case &c : cases) {
        TCalculatorEngine calc = make();
        click(calc, c.keys);
        // "Error" is compared as it stands. Other text is localized and then loses its grouping,
        // so "123,456,789.00" becomes "123456789.00" in the point locale.
        QString shows = c.shows == std::string_view("Error") ? QStringLiteral("Error") : loc(c.shows);
        // The display groups nothing under etFloat.
        shows.remove(fs().ThousandSeparator);
        EXPECT_EQ(calc.display(), shows) << c.keys;
    }
}

TEST_P(Calculator, DivisionByZeroClearsTheAccumulatorAndADigitStartsAnew)
{
    TCalculatorEngine calc = make();
    // A division by zero resets the accumulator and the value, so a following "3 + 2 =" starts
    // from nothing and shows 5.
    click(calc, "5 / 0 =");
    EXPECT_EQ(calc.display(), u"Error");
    EXPECT_EQ(calc.accumulator(), 0);
    EXPECT_EQ(calc.value(), 0);
    click(calc, "3 + 2 =");
    EXPECT_EQ(calc.display(), loc("5.00"));
}

// Unlike a division by zero, a root or reciprocal that fails leaves the
// calculation running: "=" adds 0 for the "Error" shown.
TEST_P(Calculator, AFailedRootOrReciprocalKeepsTheAccumulator)
{
    struct Case {
        const char *display;
        const char *key;
    };
    // 1/1e-320 is no double.
    const Case cases[] = {{"-4", "sqrt"}, {"0", "1/x"}, {"1e-320", "1/x"}};
    for (const Case &c : cases) {
        TCalculatorEngine calc = make();
        click(calc, "2 +");
        // setRawDisplay puts text in the display as it stands, letting the test feed values the
        // keypad cannot type.
        calc.setRawDisplay(QString::fromUtf8(c.display));
        click(calc, c.key);
        EXPECT_EQ(calc.display(), u"Error") << c.display << " " << c.key;
        EXPECT_EQ(calc.accumulator(), 2) << c.display << " " << c.key;
        EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::Add) << c.display << " " << c.key;
        click(calc, "=");
        // The pending addition treats the "Error" display as 0, giving 2 + 0 = 2.
        EXPECT_EQ(calc.display(), loc("2.00")) << c.display << " " << c.key;
    }
}

TEST_P(Calculator, EqualsWithoutOperatorCopiesTheDisplayAndTwiceChangesNothing)
{
    TCalculatorEngine calc = make();
    // "=" folds the pending addition into the accumulator and clears the operator, so a second "="
    // has nothing to apply.
    click(calc, "2 + 3 =");
    EXPECT_EQ(calc.accumulator(), 5);
    click(calc, "=");
    EXPECT_EQ(calc.display(), loc("5.00"));
    EXPECT_EQ(calc.accumulator(), 5);
    EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::None);
}

TEST_P(Calculator, TheAccumulatorKeepsLongDoublePrecision)
{
    TCalculatorEngine calc = make();
    // 1 / 3 * 3 comes back as exactly 1 here. Calling calcResult again with no pending operator
    // must not change the display.
    click(calc, "1 / 3 * 3 =");
    EXPECT_EQ(calc.display(), loc("1.00"));
    calc.calcResult();
    EXPECT_EQ(calc.display(), loc("1.00"));
}

// Keys that leave a display no number can be read from start from 0 and
// never make "-Error", "Error." or "1E-".
TEST_P(Calculator, KeysOnErrorStartFromZero)
{
    struct Case {
        const char *keys;
        const char *shows;
    };
    // "0 1/x" makes the display "Error". Each key after it reads that display as 0: "+/-" gives 0
    // rather than "-Error", and "." followed by "5" gives 0.50.
    const Case cases[] = {
        {"0 1/x +/-", "0.00"}, {"0 1/x .", "0.00"}, {"0 1/x . 5", "0.50"}, {"0 1/x 8", "8.00"},
        {"0 1/x +", "0.00"},   {"0 1/x %", "0.00"}, {"0 1/x =", "0.00"},
    };
    for (const Case &c : cases) {
        TCalculatorEngine calc = make();
        click(calc, c.keys);
        EXPECT_EQ(calc.display(), c.shows == std::string_view("Error") ? QStringLiteral("Error") : loc(c.shows))
            << c.keys;
    }
}

// A display that is no number stops the keys that read it with the
// conversion error, leaving everything as it was; an empty one, and
// "Error" for the operators and "%", count as 0.
TEST_P(Calculator, AnUnparsableDisplayRaisesTheConversionError)
{
    struct Case {
        const char *text;
        const char *key;
        bool raises;
        const char *shows; // when it does not raise
    };
    // The setup leaves memory 6, accumulator 4 and a pending Add. An empty display with "=" gives
    // 4 + 0 = 4. "Error" with "%" gives 0% of 4 = 0. MS and M+ do not accept "Error" and raise the
    // error.
    const Case cases[] = {
        {"12x", "=", true, ""},        {"12x", "+", true, ""},        {"1e", "%", true, ""},
        {"Err", "MS", true, ""},       {"-", "M+", true, ""},         {"--1", "*", true, ""},
        {"Error", "MS", true, ""},     {"Error", "M+", true, ""},     {"", "=", false, "4.00"},
        {"Error", "=", false, "4.00"}, {"Error", "%", false, "0.00"},
    };
    for (const Case &c : cases) {
        TCalculatorEngine calc = make();
        click(calc, "6 MS C 4 +");
        calc.setRawDisplay(QString::fromUtf8(c.text));
        // The message quotes the raw display text, so it is built from the case's own text.
        const QString message = QStringLiteral("'%1' is not a valid floating point value").arg(c.text);
        try {
            click(calc, c.key);
            EXPECT_FALSE(c.raises) << c.text << " " << c.key;
            EXPECT_EQ(calc.display(), loc(c.shows)) << c.text << " " << c.key;
        } catch (const platform::Error &e) {
            EXPECT_TRUE(c.raises) << c.text << " " << c.key;
            EXPECT_EQ(e.message(), message);
            // After the exception, the display, accumulator, operator and memory must be exactly
            // as they were before the key.
            EXPECT_EQ(calc.display(), QString::fromUtf8(c.text)) << c.key;
            EXPECT_EQ(calc.accumulator(), 4) << c.text << " " << c.key;
            EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::Add) << c.text << " " << c.key;
            EXPECT_EQ(calc.memory(), 6) << c.text << " " << c.key;
        }
    }
}

TEST_P(Calculator, BackLeavesANumber)
{
    TCalculatorEngine calc = make();
    calc.setDisplay(loc("0.00001"));
    // The raw "1e-05" has no digit to drop that leaves a plain number, so Back must fall back to a
    // readable value and not leave something like "1e-0".
    calc.setRawDisplay(QStringLiteral("1e-05"));
    click(calc, "Back");
    EXPECT_FALSE(calc.isError());
    EXPECT_EQ(calc.display(), loc("0.00"));
}

TEST_P(Calculator, NonFiniteResultsShowErrorAndClearTheAccumulator)
{
    {
        // Endless digits: the number outgrows a double, then the next digit
        // starts anew.
        TCalculatorEngine calc = make();
        // The pending "1 +" makes the number be read on each digit. 308 nines stay below the
        // largest double, about 1.8e308, and the 309th overflows to "Error".
        click(calc, "1 +");
        int presses = 0;
        while (calc.display() != u"Error" && presses < 400) {
            click(calc, "9");
            ++presses;
        }
        // The accumulator is cleared, so the ninth digit after the error starts a new number.
        EXPECT_EQ(presses, 309);
        EXPECT_EQ(calc.accumulator(), 0);
        click(calc, "9");
        EXPECT_EQ(calc.display(), loc("9.00"));
    }

    TCalculatorEngine calc = make();
    // "=" with no pending operator copies 1e300 into the accumulator. Then "*" with a second 1e300
    // gives 1e600, which is shown as "Error".
    calc.setDisplay(QStringLiteral("1e300"));
    click(calc, "=");
    EXPECT_EQ(calc.accumulator(), static_cast<long double>(1e300));
    click(calc, "*");
    calc.setDisplay(QStringLiteral("1e300"));
    click(calc, "=");
    EXPECT_EQ(calc.display(), u"Error");
    EXPECT_EQ(calc.accumulator(), 0);

    calc.setDisplay(QStringLiteral("1e300"));
    // Memory gets 1e300 three times, then ten more times. The test only checks that recalling it
    // never shows the text "inf".
    click(calc, "MS M+ M+");
    calc.setDisplay(QStringLiteral("1e300"));
    for (int i = 0; i < 10; ++i)
        click(calc, "M+");
    click(calc, "MR");
    EXPECT_FALSE(calc.display().contains(u"inf"));

    calc.setDisplay(QStringLiteral("1e300"));
    click(calc, "+");
    calc.setDisplay(QStringLiteral("1e300"));
    // The percentage 1e300% of 1e300 is 1e598, which is also a non-finite result.
    click(calc, "%");
    EXPECT_EQ(calc.display(), u"Error");
    EXPECT_EQ(calc.accumulator(), 0);

    calc.setDisplay(QStringLiteral("1e-320"));
    click(calc, "1/x");
    EXPECT_EQ(calc.display(), u"Error");
}

// A display as long as MaxLength refuses the digit, sign and decimal keys,
// whatever they would do; one shorter or longer takes them.
TEST_P(Calculator, MaxLengthRefusesEntryKeysAtExactlyItsLength)
{
    struct Case {
        const char *display;
        const char *keys; // clicked before the key tried
        int tag;
        bool taken;
        const char *shows;
    };
    // MaxLength is 7. "1234.00" is exactly 7 characters, so digit, sign and decimal keys are
    // refused, even after "+" when the digit would start a new number. "C" first shortens the
    // display to "0.00", so 5 is taken. An operator is never refused. "123.00" is 6 characters, so
    // the digit joins the integer part and gives "1235.00".
    const Case cases[] = {
        {"1234.00", "", 5, false, "1234.00"},         {"1234.00", "", ctSign, false, "1234.00"},
        {"1234.00", "", ctDecimal, false, "1234.00"}, {"1234.00", "+", 5, false, "1234.00"},
        {"-123.00", "", ctSign, false, "-123.00"},    {"1234.00", "C", 5, true, "5.00"},
        {"1234.00", "", ctAdd, true, "1234.00"},      {"123.00", "", 5, true, "1235.00"},
        {"12345.00", "", 6, true, "123456.00"},
    };
    for (const Case &c : cases) {
        TEditTypeSettings settings = TCalculatorEngine::defaultSettings();
        settings.MaxLength = 7;
        TCalculatorEngine calc(settings, fs());
        calc.setDisplay(loc(c.display));
        click(calc, c.keys);
        // pressKey reports whether the key was taken. It is compared directly here because click
        // ignores that result.
        EXPECT_EQ(calc.pressKey(c.tag), c.taken) << c.display << " " << c.keys << " " << c.tag;
        EXPECT_EQ(calc.display(), loc(c.shows)) << c.display << " " << c.keys << " " << c.tag;
    }
}

TEST_P(Calculator, TypedOperatorsWorkOnlyWhileThePopupIsClosed)
{
    TCalculatorEngine calc = make();
    click(calc, "7");
    // insert is null when the engine handled the character itself. Otherwise insert holds the
    // character the edit should type.
    EXPECT_TRUE(calc.typedKey(u'+', false).insert.isNull());
    EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::Add);
    // After an operator the digit replaces the display with "3", and caretAfterDigit asks the edit
    // to put the caret after it.
    const TCalculatorEngine::TTyped typed = calc.typedKey(u'3', false);
    EXPECT_TRUE(typed.insert.isNull());
    EXPECT_TRUE(typed.caretAfterDigit);
    EXPECT_EQ(calc.display(), u"3");
    // A digit that continues the number is handed back for the edit to insert, so the test writes
    // the edit's text "31" itself. QChar(13) is Enter and gives 7 + 31 = 38.
    EXPECT_EQ(calc.typedKey(u'1', false).insert, u'1');
    calc.setRawDisplay(QStringLiteral("31"));
    EXPECT_TRUE(calc.typedKey(QChar(13), false).insert.isNull());
    EXPECT_EQ(calc.display(), loc("38.00"));
    // The separators and a letter are swallowed with nothing to insert.
    EXPECT_TRUE(calc.typedKey(fs().DecimalSeparator, false).insert.isNull());
    EXPECT_TRUE(calc.typedKey(fs().ThousandSeparator, false).insert.isNull());
    EXPECT_TRUE(calc.typedKey(u'x', false).insert.isNull());
    // A typed "c" clears both the display and the pending operator.
    calc.typedKey(u'c', false);
    EXPECT_EQ(calc.display(), loc("0.00"));
    EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::None);
    // Open, "+" is the popup's: the edit's step only drops it.
    calc.setRawDisplay(QStringLiteral("4"));
    EXPECT_TRUE(calc.typedKey(u'+', true).insert.isNull());
    EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::None);
    // Closed, a minus subtracts and is not typed into the result shown.
    calc.setRawDisplay(QStringLiteral("9"));
    EXPECT_TRUE(calc.typedKey(u'-', false).insert.isNull());
    EXPECT_EQ(calc.pendingOperator(), TCalculatorOp::Subtract);
    EXPECT_EQ(calc.display(), loc("9.00"));
}

TEST_P(Calculator, AClosedEditReplacesOnlyABareZero)
{
    TCalculatorEngine calc = make();
    ASSERT_EQ(calc.display(), loc("0.00"));
    ASSERT_FALSE(calc.startsNewNumber());
    // The formatted "0.00" is left to the edit, which types the 5 itself. Only the raw text "0" is
    // replaced by the engine.
    EXPECT_EQ(calc.typedKey(u'5', false).insert, u'5');
    EXPECT_EQ(calc.display(), loc("0.00"));
    calc.setRawDisplay(QStringLiteral("0"));
    const TCalculatorEngine::TTyped typed = calc.typedKey(u'5', false);
    EXPECT_TRUE(typed.insert.isNull());
    EXPECT_TRUE(typed.caretAfterDigit);
    EXPECT_EQ(calc.display(), u"5");
}

// In the popup the edit stops taking digits at MaxLength, while a digit
// that starts a new number still replaces the display.
TEST_P(Calculator, PopupDigitsStopAtMaxLength)
{
    TEditTypeSettings settings = TCalculatorEngine::defaultSettings();
    settings.MaxLength = 3;
    TCalculatorEngine calc(settings, fs());
    calc.popupOpened();
    // The fourth digit goes past MaxLength 3 and is dropped, yet the popup still reports no close.
    for (QChar key : {u'1', u'2', u'3', u'4'})
        EXPECT_EQ(calc.CalculatorKeyPress(key), TCalculatorClose::None);
    EXPECT_EQ(calc.display(), u"123");
    EXPECT_FALSE(calc.startsNewNumber());
    calc.CalculatorKeyPress(u'+');
    ASSERT_TRUE(calc.startsNewNumber());
    // After "+" the digit replaces "123" outright, so MaxLength does not refuse it.
    calc.CalculatorKeyPress(u'5');
    EXPECT_EQ(calc.display(), u"5");
    EXPECT_FALSE(calc.startsNewNumber());
    calc.CalculatorKeyPress(u'6');
    calc.CalculatorKeyPress(u'7');
    calc.CalculatorKeyPress(u'8');
    EXPECT_EQ(calc.display(), u"567");
}

TEST_P(Calculator, PopupKeysTypeAndCalculate)
{
    TCalculatorEngine calc = make();
    calc.popupOpened();
    // In the popup "=" keeps it open. The result 12 + 3 is formatted as 15.00, while the digits
    // typed for 2.5 stay unformatted until a calculation.
    for (QChar key : {u'1', u'2', u'+', u'3', u'='})
        EXPECT_EQ(calc.CalculatorKeyPress(key), TCalculatorClose::None);
    EXPECT_EQ(calc.display(), loc("15.00"));
    calc.popupOpened();
    calc.CalculatorKeyPress(u'2');
    calc.CalculatorKeyPress(fs().DecimalSeparator);
    calc.CalculatorKeyPress(u'5');
    EXPECT_EQ(calc.display(), loc("2.5"));
    calc.CalculatorKeyPress(u'*');
    calc.CalculatorKeyPress(u'4');
    // Enter (13) computes 2.5 * 4 and asks to keep the value. Escape (27) asks to cancel.
    EXPECT_EQ(calc.CalculatorKeyPress(QChar(13)), TCalculatorClose::Keep);
    EXPECT_EQ(calc.display(), loc("10.00"));
    EXPECT_EQ(calc.CalculatorKeyPress(QChar(27)), TCalculatorClose::Cancel);
}

TEST_P(Calculator, PopupBackspaceTakesOneCharacterAKey)
{
    TCalculatorEngine calc = make();
    calc.popupOpened();
    calc.CalculatorKeyPress(u'7');
    ASSERT_EQ(calc.display(), u"7");
    // The backspace character (8) has no effect through CalculatorKeyPress. Only popupBackspace
    // removes a character.
    calc.CalculatorKeyPress(QChar(8));
    EXPECT_EQ(calc.display(), u"7");
    calc.popupBackspace();
    EXPECT_EQ(calc.display(), loc("0.00"));

    // What is left is formatted again, as the edit's text is.
    calc.setDisplay(loc("78.56"));
    // Dropping the last digit of "78.56" leaves "78.5", which is formatted back to "78.50". A
    // second press takes the trailing 0 and lands on the same text.
    calc.popupBackspace();
    EXPECT_EQ(calc.display(), loc("78.50"));
    calc.popupBackspace();
    EXPECT_EQ(calc.display(), loc("78.50"));
    calc.setDisplay(QStringLiteral("Error"));
    calc.popupBackspace();
    EXPECT_EQ(calc.display(), loc("0.00"));
    // "-5" without its digit would be a lone sign, so the result is zero.
    calc.setDisplay(loc("-5"));
    calc.setRawDisplay(QStringLiteral("-5"));
    calc.popupBackspace();
    EXPECT_EQ(calc.display(), loc("0.00"));
}

TEST_P(Calculator, ThousandSeparatorsComeWithMoney)
{
    TCalculatorEngine calc = make();
    click(calc, "1 2 3 4 5");
    EXPECT_EQ(calc.display(), loc("12345.00"));
    // Switching the edit type formats the current display again at once, adding grouping for money
    // and removing it for float.
    calc.setEditType(etMoney);
    EXPECT_EQ(calc.display(), loc("12,345.00"));
    click(calc, "+ 1 =");
    EXPECT_EQ(calc.display(), loc("12,346.00"));
    calc.setEditType(etFloat);
    EXPECT_EQ(calc.display(), loc("12346.00"));
}

// Typed into the open popup over an error, the separator starts a new
// number as the keypad's does, never "Error.".
TEST_P(Calculator, ASeparatorTypedOverAnErrorStartsANewNumber)
{
    TCalculatorEngine calc = make();
    calc.setDisplay(QStringLiteral("Error"));
    calc.popupOpened();
    // The separator turns "Error" into "0.", and the next digit extends it to "0.5".
    calc.CalculatorKeyPress(fs().DecimalSeparator);
    EXPECT_EQ(calc.display(), loc("0."));
    calc.CalculatorKeyPress(u'5');
    EXPECT_EQ(calc.display(), loc("0.5"));
    EXPECT_FALSE(calc.isError());
}

TEST_P(Calculator, DeleteTurnsAFailedDisplayIntoZero)
{
    TCalculatorEngine calc = make();
    calc.setDisplay(QStringLiteral("Error"));
    // Delete on "Error" gives the formatted zero.
    calc.deleteKey();
    EXPECT_EQ(calc.display(), loc("0.00"));
}

} // namespace
