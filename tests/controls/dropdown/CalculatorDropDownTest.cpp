#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/ButtonPanel.h"
#include "controls/dropdown/DropDownForm.h"

#include "controls/base/FormatSettings.h"
#include "controls/base/editors/EditorEvents.h"
#include "support/EnglishFormat.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace controls;
using editortest::key;
using editortest::settle;

namespace {

struct CalculatorWindow {
    // The "." locale: the texts below are written in it.
    testsupport::EnglishLocale english;
    QWidget window;
    TExCalculatorDropdown *calc = TExCustomDropDown::create<TExCalculatorDropdown>(&window);
    int changes = 0;
    CalculatorWindow()
    {
        window.resize(400, 300);
        calc->move(50, 40);
        calc->OnChange = [this](QObject *) { ++changes; };
        window.show();
        window.activateWindow();
        calc->setFocus();
        settle();
    }
    ~CalculatorWindow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int indexOf(const char16_t *caption) const
    {
        const TButtonItems &keys = calc->ButtonPanel()->Buttons();
        for (int i = 0; i < keys.Count(); ++i)
            if (keys.Items(i).Caption() == QString::fromUtf16(caption))
                return i;
        return -1;
    }
    void click(std::initializer_list<const char16_t *> captions)
    {
        for (const char16_t *caption : captions)
            calc->HandleButtonClick(indexOf(caption));
    }
};

TEST(CalculatorDropDown, KeypadClicksCalculateInTheEdit)
{
    CalculatorWindow w;
    EXPECT_EQ(w.calc->Text(), u"0.00");
    w.click({u"2", u"+", u"3", u"*"});
    EXPECT_EQ(w.calc->Text(), u"5.00");
    w.click({u"4", u"="});
    EXPECT_EQ(w.calc->Text(), u"20.00");
    EXPECT_DOUBLE_EQ(w.calc->Value(), 20);
    EXPECT_TRUE(w.calc->isModified());
}

// A value written in code shows every digit the edit's precision shows.
TEST(CalculatorDropDown, AValueWrittenInCodeKeepsItsDigits)
{
    CalculatorWindow w;
    w.calc->setValue(1234567.89);
    EXPECT_EQ(w.calc->Text(), u"1234567.89");
    EXPECT_DOUBLE_EQ(w.calc->Value(), 1234567.89);
}

// The closed edit is a number edit first: its rules refuse the operator
// keys before the calculator could see them, and Enter only ends the edit.
TEST(CalculatorDropDown, OperatorsTypedWhileClosedAreRefused)
{
    CalculatorWindow w;
    w.calc->setValue(7);
    w.calc->setCursorPosition(int(w.calc->text().size()));
    for (const char *typed : {"+", "*", "/", "%", "=", "c", "C"})
        key(*w.calc, Qt::Key_unknown, QString::fromUtf8(typed));
    key(*w.calc, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w.calc->Text(), u"7.00");
    // Nothing is pending: "=" keeps the number.
    w.calc->CalcResult();
    EXPECT_EQ(w.calc->Text(), u"7.00");
}

// What the number rules pass reaches the calculator's key press, which
// also calculates the operators a caller hands it (the grid's cell editor).
TEST(CalculatorDropDown, TheKeyPressCalculatesWhatReachesIt)
{
    CalculatorWindow w;
    w.calc->selectAll();
    key(*w.calc, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(w.calc->Text(), u"2");
    key(*w.calc, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(w.calc->Text(), u"25");
    QChar plus(u'+');
    w.calc->HandleKeyPress(plus);
    EXPECT_TRUE(plus.isNull()) << "an operator is never inserted";
    w.click({u"3"});
    w.calc->CalcResult();
    EXPECT_EQ(w.calc->Text(), u"28.00");
}

TEST(CalculatorDropDown, MaxLengthRefusesKeypadEntryAtItsLength)
{
    CalculatorWindow w;
    w.calc->setMaxLength(7);
    w.click({u"1", u"2", u"3", u"4"});
    w.calc->SetModifiedFlag(false);
    w.click({u"5"});
    EXPECT_EQ(w.calc->Text(), u"1234.00");
    EXPECT_FALSE(w.calc->isModified());
    // The running result is as long: the next operand cannot be keyed.
    w.click({u"+", u"5", u"="});
    EXPECT_EQ(w.calc->Text(), u"2468.00");
    w.click({u"C", u"5"});
    EXPECT_EQ(w.calc->Text(), u"5.00");
}

TEST(CalculatorDropDown, NegativeResultsStayButAMinusIsNotPasted)
{
    CalculatorWindow w;
    w.click({u"5", u"-", u"8", u"="});
    EXPECT_EQ(w.calc->Text(), u"-3.00");
    QLineEdit other(&w.window);
    other.show();
    other.setFocus();
    settle();
    EXPECT_EQ(w.calc->Text(), u"-3.00");
    // The edit takes no sign of its own: a pasted negative number is refused.
    w.calc->setFocus();
    w.calc->selectAll();
    w.calc->PasteValue(QStringLiteral("-5"));
    EXPECT_EQ(w.calc->Text(), u"-3.00");
    w.calc->PasteValue(QStringLiteral("5"));
    EXPECT_EQ(w.calc->Text(), u"5.00");
}

TEST(CalculatorDropDown, ThousandSeparatorsSwitchTheDisplay)
{
    CalculatorWindow w;
    w.calc->setValue(12345);
    w.calc->setShowThousandSeparator(true);
    EXPECT_EQ(w.calc->Text(), u"12,345.00");
    w.calc->setShowThousandSeparator(false);
    EXPECT_EQ(w.calc->Text(), u"12345.00");
}

// Switching the separators on a failed calculation leaves it failed: the
// display does not turn into a result of 0.
TEST(CalculatorDropDown, AFailedDisplayStaysFailedWhenTheSeparatorsSwitch)
{
    CalculatorWindow w;
    w.click({u"5", u"/", u"0", u"="});
    ASSERT_EQ(w.calc->Text(), CalculatorErrorText);
    for (const bool show : {true, false}) {
        w.calc->setShowThousandSeparator(show);
        EXPECT_EQ(w.calc->Text(), CalculatorErrorText) << show;
    }
    // The next digit starts a number in the new format.
    w.calc->setShowThousandSeparator(true);
    w.click({u"1", u"2", u"3", u"4"});
    EXPECT_EQ(w.calc->Text(), u"1,234.00");
}

TEST(CalculatorDropDown, PopupKeysCalculateAndEscapeRestores)
{
    CalculatorWindow w;
    w.calc->setValue(12);
    w.calc->ShowDropDown();
    settle();
    ASSERT_TRUE(w.calc->DroppedDown());
    QWidget &popup = *w.calc->DropDownForm();
    key(popup, Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(w.calc->Text(), u"7");
    key(popup, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(w.calc->Text(), u"0.00");
    key(popup, Qt::Key_Plus, QStringLiteral("+"));
    key(popup, Qt::Key_Escape, QStringLiteral("\x1b"));
    settle();
    EXPECT_FALSE(w.calc->DroppedDown());
    EXPECT_EQ(w.calc->Text(), u"12.00");
    EXPECT_EQ(w.calc->Calculator().pendingOperator(), TCalculatorOp::None);

    w.calc->ShowDropDown();
    settle();
    key(popup, Qt::Key_2, QStringLiteral("2"));
    key(popup, Qt::Key_Plus, QStringLiteral("+"));
    key(popup, Qt::Key_3, QStringLiteral("3"));
    key(popup, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_FALSE(w.calc->DroppedDown());
    EXPECT_EQ(w.calc->Text(), u"5.00");
}

TEST(CalculatorDropDown, AClickElsewhereKeepsWhatWasCalculated)
{
    struct Case {
        const char *typed;
        double shown;
    };
    // The edit showed 0 before: the popup's display stays when it closes.
    for (const Case &c : {Case{"7+5=", 12}, Case{"7+5", 5}, Case{"3*4", 4}}) {
        SCOPED_TRACE(c.typed);
        CalculatorWindow w;
        w.calc->ShowDropDown();
        settle();
        ASSERT_TRUE(w.calc->DroppedDown());
        QWidget &popup = *w.calc->DropDownForm();
        for (const char *t = c.typed; *t; ++t)
            key(popup, Qt::Key(QChar(*t).unicode()), QString(QChar(*t)));
        editortest::press(popup, {-5, -5});
        settle();
        EXPECT_FALSE(w.calc->DroppedDown());
        EXPECT_DOUBLE_EQ(w.calc->Value(), c.shown);
    }
}

TEST(CalculatorDropDown, DigitsTypedIntoThePopupFollowTheEditsRules)
{
    CalculatorWindow w;
    ASSERT_EQ(w.calc->Precision(), 2);
    w.calc->ShowDropDown();
    settle();
    QWidget &popup = *w.calc->DropDownForm();
    for (const QChar c : QStringLiteral("1.234"))
        key(popup, Qt::Key(c.unicode()), QString(c));
    EXPECT_EQ(w.calc->Text(), u"1.23");
    // A second separator adds nothing either.
    key(popup, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(w.calc->Text(), u"1.23");
}

// Keypad keys and typed keys enter one number together, in either order:
// "k" steps click the keypad, "t" steps type into the popup.
TEST(CalculatorDropDown, TypedDigitsAndKeypadKeysEnterOneNumber)
{
    struct Case {
        std::vector<std::pair<char, const char16_t *>> steps;
        const char16_t *shown;
    };
    const Case cases[] = {
        {{{'k', u"C"}, {'t', u"56"}}, u"56"},
        {{{'k', u"4"}, {'t', u"89"}}, u"489.00"},
        {{{'k', u"4"}, {'k', u"."}, {'t', u"5"}}, u"4.50"},
        {{{'k', u"4"}, {'t', u".5"}}, u"4.50"},
        {{{'t', u"12"}, {'k', u"3"}}, u"123.00"},
        {{{'t', u"1.5"}, {'k', u"7"}}, u"1.57"},
        {{{'t', u"5"}, {'k', u"+"}, {'t', u".5"}, {'k', u"="}}, u"5.50"},
    };
    for (const Case &c : cases) {
        CalculatorWindow w;
        w.calc->ShowDropDown();
        settle();
        ASSERT_TRUE(w.calc->DroppedDown());
        QString trace;
        for (const auto &[kind, what] : c.steps) {
            trace += QLatin1Char(kind) + QString::fromUtf16(what) + u' ';
            if (kind == 'k')
                w.click({what});
            else
                for (const QChar ch : QString::fromUtf16(what))
                    key(*w.calc->DropDownForm(), Qt::Key(ch.unicode()), QString(ch));
        }
        EXPECT_EQ(w.calc->Text(), QString::fromUtf16(c.shown)) << trace.toStdString();
    }
}

// Delete deletes as in any edit; only a display left empty, or still the
// failure, turns into 0.
TEST(CalculatorDropDown, DeleteOnAFailedOrEmptiedDisplayShowsZero)
{
    struct Case {
        const char16_t *display;
        int caret;
        const char16_t *after;
    };
    const Case cases[] = {
        {u"Error", 0, u"rror"}, {u"Error", 1, u"Eror"}, {u"Error", 5, u"0.00"},  {u"-", 0, u"0.00"},
        {u"5", 0, u"0.00"},     {u"12.00", 0, u"2.00"}, {u"12.00", 5, u"12.00"},
    };
    for (const Case &k : cases) {
        CalculatorWindow w;
        w.calc->SetPlainText(QString::fromUtf16(k.display));
        w.calc->setCursorPosition(k.caret);
        key(*w.calc, Qt::Key_Delete);
        EXPECT_EQ(w.calc->Text(), QString::fromUtf16(k.after))
            << QString::fromUtf16(k.display).toStdString() << " " << k.caret;
    }
    // Another change that empties the text afterwards is left alone.
    CalculatorWindow w;
    w.calc->SetPlainText(QStringLiteral("12.00"));
    w.calc->setCursorPosition(5);
    key(*w.calc, Qt::Key_Delete);
    w.calc->SetPlainText(QString());
    EXPECT_EQ(w.calc->Text(), u"");
}

TEST(CalculatorDropDown, AComponentStyleColoursTheKeysFromThePopupButtons)
{
    CalculatorWindow w;
    for (TFenloStyle style : {tsOffice2010Blue, tsWindows7}) {
        w.calc->SetComponentStyle(style);
        const TExButtonAppearance &buttons = w.calc->ButtonAppearance();
        const TButtonAppearance &keys = w.calc->CalcButtonAppearance();
        EXPECT_EQ(keys.Color(), buttons.Color());
        EXPECT_EQ(keys.ColorHotTo(), buttons.ColorHotTo());
        EXPECT_EQ(keys.BorderColorChecked(), buttons.BorderColorDisabled());
        EXPECT_EQ(keys.ColorChecked(), buttons.ColorDisabledTo());
        EXPECT_EQ(keys.ColorCheckedTo(), buttons.ColorHotTo());
        if (style == tsOffice2010Blue) {
            EXPECT_EQ(keys.GlowColorHot, buttons.ColorHot());
            EXPECT_EQ(keys.GlowColorDown, buttons.ColorHot());
        } else {
            EXPECT_EQ(keys.GlowColorHot, buttons.ColorDownTo());
            EXPECT_EQ(keys.GlowColorDown, 14008900);
        }
    }
}

TEST(CalculatorDropDown, TheKeypadTakesTheKeysLookAtOpening)
{
    CalculatorWindow w;
    TButtonAppearance look = w.calc->CalcButtonAppearance();
    look.setTextColor(platform::clBlue);
    look.setSpecialTextColor(platform::clRed);
    w.calc->setCalcButtonAppearance(look);
    EXPECT_FALSE(w.calc->ButtonPanel()->ButtonAppearance() == look);
    w.calc->ShowDropDown();
    settle();
    TCustomButtonPanel &panel = *w.calc->ButtonPanel();
    EXPECT_TRUE(panel.ButtonAppearance() == look);
    const QImage image = panel.grab().toImage();
    const auto inked = [&](int index, platform::TColor color) {
        const QRect r = panel.GetButtonRect(index);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (editortest::near(editortest::pixel(image, x, y), color, 40))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(w.indexOf(u"7"), platform::clBlue));
    EXPECT_FALSE(inked(w.indexOf(u"7"), platform::clRed));
    EXPECT_TRUE(inked(w.indexOf(u"+"), platform::clRed));
}

TEST(CalculatorDropDown, TheKeypadStandsOnThePopupsColour)
{
    CalculatorWindow w;
    w.calc->ShowDropDown();
    settle();
    TCustomButtonPanel &panel = *w.calc->ButtonPanel();
    EXPECT_EQ(panel.Color(), platform::clWhite);
    EXPECT_EQ(editortest::pixel(panel.grab().toImage(), 3, 3), platform::clWhite);
    w.calc->HideDropDown(false);
    w.calc->setDropDownColor(platform::clYellow);
    w.calc->ShowDropDown();
    settle();
    EXPECT_EQ(editortest::pixel(panel.grab().toImage(), 3, 3), platform::clYellow);
}

TEST(CalculatorDropDown, TabInThePopupClosesKeepingTheResult)
{
    CalculatorWindow w;
    w.calc->ShowDropDown();
    settle();
    QWidget &popup = *w.calc->DropDownForm();
    key(popup, Qt::Key_4, QStringLiteral("4"));
    key(popup, Qt::Key_Tab, QStringLiteral("\t"));
    settle();
    EXPECT_FALSE(w.calc->DroppedDown());
    EXPECT_EQ(w.calc->Text(), u"4");
}

// A descendant readies itself before each key of the keypad or the popup.
class TKeyHookProbe : public TExCalculatorDropdown {
public:
    TKeyHookProbe(TConstructKey key, QWidget *parent) : TExCalculatorDropdown(key, parent) {}
    QStringList seen;

protected:
    void CalculatorKeyHook() override { seen << Text(); }
};

TEST(CalculatorDropDown, ADescendantsKeyHookRunsBeforeEachKeypadAndPopupKey)
{
    testsupport::EnglishLocale english;
    QWidget window;
    auto *calc = TExCustomDropDown::create<TKeyHookProbe>(&window);
    window.show();
    calc->ShowDropDown();
    settle();
    const TButtonItems &keys = calc->ButtonPanel()->Buttons();
    for (int i = 0; i < keys.Count(); ++i)
        if (keys.Items(i).Caption() == u"7")
            calc->HandleButtonClick(i);
    key(*calc->DropDownForm(), Qt::Key_Plus, QStringLiteral("+"));
    // Each before its key took effect.
    EXPECT_EQ(calc->seen, QStringList({"0.00", "7.00"}));
    // Backspace, Enter and Escape are typed keys of the popup as well.
    key(*calc->DropDownForm(), Qt::Key_2, QStringLiteral("2"));
    key(*calc->DropDownForm(), Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(calc->seen.size(), 4);
    key(*calc->DropDownForm(), Qt::Key_Return, QStringLiteral("\r"));
    settle();
    ASSERT_FALSE(calc->DroppedDown());
    EXPECT_EQ(calc->seen.size(), 5);
    calc->ShowDropDown();
    settle();
    key(*calc->DropDownForm(), Qt::Key_Escape, QStringLiteral("\x1b"));
    settle();
    ASSERT_FALSE(calc->DroppedDown());
    EXPECT_EQ(calc->seen.size(), 6);
    key(*calc, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(calc->seen.size(), 6);
}

// A descendant's Text writer sees every value the calculator writes (its
// results, a cleared display, what the popup's Backspace leaves), and none
// of the characters typed or pasted into the edit.
class TTextWriterProbe : public TExCalculatorDropdown {
public:
    TTextWriterProbe(TConstructKey key, QWidget *parent) : TExCalculatorDropdown(key, parent) {}
    QStringList written;
    void setText(const QString &value) override
    {
        written << value;
        TExCalculatorDropdown::setText(value);
    }
};

TEST(CalculatorDropDown, ADescendantsTextWriterTakesEveryWrittenValue)
{
    testsupport::EnglishLocale english;
    QWidget window;
    auto *calc = TExCustomDropDown::create<TTextWriterProbe>(&window);
    window.show();
    window.activateWindow();
    calc->setFocus();
    settle();
    const auto clickKey = [calc](const char16_t *caption) {
        const TButtonItems &keys = calc->ButtonPanel()->Buttons();
        for (int i = 0; i < keys.Count(); ++i)
            if (keys.Items(i).Caption() == QString::fromUtf16(caption))
                calc->HandleButtonClick(i);
    };
    calc->written.clear();
    calc->ShowDropDown();
    settle();
    ASSERT_TRUE(calc->DroppedDown());
    QWidget &popup = *calc->DropDownForm();
    clickKey(u"7");
    EXPECT_EQ(calc->written, QStringList({"7.00"}));
    EXPECT_TRUE(calc->isModified());
    clickKey(u"+");
    clickKey(u"5");
    clickKey(u"=");
    EXPECT_EQ(calc->written, QStringList({"7.00", "7.00", "5.00", "12.00"}));
    EXPECT_EQ(calc->Text(), u"12.00");
    // The popup's Backspace writes what is left.
    key(popup, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(calc->written.size(), 5);
    EXPECT_EQ(calc->written.last(), calc->Text());
    // A digit typed into the popup stays as typed, even where it starts a
    // new number: written, it would show formatted ("4.00") and the
    // separator typed after it would be refused (see the test below).
    calc->written.clear();
    key(popup, Qt::Key_C, QStringLiteral("C"));
    EXPECT_EQ(calc->written, QStringList({"0.00"}));
    key(popup, Qt::Key_4, QStringLiteral("4"));
    key(popup, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(calc->Text(), u"42");
    EXPECT_EQ(calc->written.size(), 1);
    // A typed operator's result is written.
    key(popup, Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_EQ(calc->written, QStringList({"0.00", "42.00"}));
    key(popup, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    ASSERT_FALSE(calc->DroppedDown());
    // Typed into the closed edit: the edit's own insertion; pasted: the
    // value written, then formatted again.
    calc->written.clear();
    calc->SelectAllValue();
    key(*calc, Qt::Key_3, QStringLiteral("3"));
    EXPECT_TRUE(calc->written.isEmpty());
    calc->PasteValue(QStringLiteral("1"));
    EXPECT_EQ(calc->written, QStringList({"31", "31.00"}));
}

// A digit that starts a new number in the closed edit (over a bare "0" or
// after an operator), and the "0" a Backspace leaves, are typed, not
// written: written, they would be formatted ("1.00", "0.00"), the
// separator typed next would be refused for the one already shown, and
// "1.5" would be taken for 15.
TEST(CalculatorDropDown, ANumberTypedAfterAnOperatorKeepsItsDecimals)
{
    testsupport::EnglishLocale english;
    QWidget window;
    auto *calc = TExCustomDropDown::create<TTextWriterProbe>(&window);
    window.show();
    window.activateWindow();
    calc->setFocus();
    settle();
    const auto typeText = [calc](const QString &text) {
        for (const QChar c : text) {
            if (c == QChar(8))
                key(*calc, Qt::Key_Backspace, QStringLiteral("\b"));
            else
                key(*calc, Qt::Key_unknown, QString(c));
        }
    };
    calc->selectAll();
    typeText(QStringLiteral("2"));
    QChar plus(u'+');
    calc->HandleKeyPress(plus);
    calc->written.clear();
    calc->selectAll();
    typeText(QStringLiteral("1.5"));
    EXPECT_EQ(calc->Text(), u"1.5");
    EXPECT_TRUE(calc->written.isEmpty());
    calc->CalcResult();
    EXPECT_EQ(calc->Text(), u"3.50");
    // A Backspace on the last digit leaves "0": the next digit replaces it
    // and a separator goes on after it.
    calc->selectAll();
    typeText(QStringLiteral("7"));
    calc->written.clear();
    typeText(QStringLiteral("\b"));
    EXPECT_EQ(calc->Text(), u"0");
    typeText(QStringLiteral("4.2"));
    EXPECT_EQ(calc->Text(), u"4.2");
    calc->selectAll();
    typeText(QStringLiteral("7\b.5"));
    EXPECT_EQ(calc->Text(), u"0.5");
    EXPECT_TRUE(calc->written.isEmpty());
}

} // namespace
