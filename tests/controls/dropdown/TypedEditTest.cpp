/*
 * Tests a typed drop-down edit: which characters each edit type lets through by typing, pasting
 * and dropping, how values are reformatted, and which writes go through Text. Reformatting covers
 * money grouping, float decimals on leaving, and hex conversion with its failures. TypedWindow
 * puts the English locale in place before DropDownWindow is built, so "," groups thousands and "."
 * marks decimals in every expected string, and it counts OnChange calls. Cases clear changes and
 * the fixture's log after their setup, so only the step under test is counted. The log is expected
 * to hold one "setText <value>" entry for each write through Text.
 */
#include "DropDownFixture.h"
#include "controls/base/FormatSettings.h"
#include "platform/Error.h"
#include "support/EnglishFormat.h"

#include <QClipboard>
#include <QMimeData>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace controls;
using namespace dropdowntest;

namespace {

// A drop-down whose changes are counted, with the "." locale's separators
// and a clean clipboard.
// The "," thousands and "." decimals the texts below are written with hold
// from before the window is built until after it is gone.
struct TypedWindow : testsupport::EnglishLocale, DropDownWindow {
    // Raised by OnChange. The cases set it back to zero after their own setup writes.
    int changes = 0;

    TypedWindow()
    {
        dropDown->OnChange = [this](QObject *) { ++changes; };
    }

    TProbeDropDown &d() const { return *dropDown; }
    void typeText(const QString &text) { editortest::type(d(), text); }
    // Puts the text on the application clipboard, then sends the paste shortcut: Ctrl+V unless
    // another key and modifiers are given.
    void paste(const QString &text, int code = Qt::Key_V, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QApplication::clipboard()->setText(text);
        editortest::key(d(), code, QString(), mods);
    }
};

// Money with 2 decimals and all text selected, so the first digit replaces everything.
TEST(TypedEdit, OneChangePerKeystrokeAfterTheMoneyReformat)
{
    TypedWindow w;
    w.d().setEditType(etMoney);
    w.d().setPrecision(2);
    w.d().setText(QString());
    w.d().selectAll();
    w.changes = 0;
    w.typeText(QStringLiteral("12345"));
    EXPECT_EQ(w.d().text(), QStringLiteral("12,345"));
    // Five digits plus one comma. The caret ends after the last digit even though the grouping
    // inserted a character in front of it.
    EXPECT_EQ(w.d().cursorPosition(), 6);
    // One change per key: the regrouping after each key adds no change of its own.
    EXPECT_EQ(w.changes, 5);
}

TEST(TypedEdit, OnlyCharactersTheEditTypeTakesReachOnKeyPress)
{
    struct Case {
        TDropDownEditType type;
        const char *typed;
        const char *heard;
        const char *shown;
    };
    // OnKeyPress hears only what the type accepts. Numeric drops "a", and drops "-" because Signed
    // is off. Hex drops "g". String takes every character.
    const Case cases[] = {
        {etNumeric, "a5-", "5", "5"},
        {etString, "a5-", "a5-", "a5-"},
        {etHex, "g1F", "1F", "1F"},
    };
    for (const Case &c : cases) {
        TypedWindow w;
        w.d().setEditType(c.type);
        w.d().SetPlainText(QString());
        QString heard;
        w.d().OnKeyPress = [&](QObject *, QChar &key) { heard += key; };
        w.typeText(QString::fromLatin1(c.typed));
        EXPECT_EQ(heard, QString::fromLatin1(c.heard)) << c.typed;
        EXPECT_EQ(w.d().Text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(TypedEdit, ARefusedCharacterSwallowsNoLaterChange)
{
    TypedWindow w;
    w.d().setEditType(etNumeric);
    w.d().setText(QStringLiteral("12"));
    w.d().selectAll();
    w.changes = 0;
    w.typeText(QStringLiteral("x"));
    // The refused key leaves both the text and the selection, so the next accepted key still
    // replaces the whole of "12".
    EXPECT_EQ(w.d().text(), QStringLiteral("12"));
    EXPECT_EQ(w.changes, 0);
    EXPECT_TRUE(w.d().hasSelectedText()) << "the refused key keeps the selection";
    w.typeText(QStringLiteral("7"));
    EXPECT_EQ(w.d().text(), QStringLiteral("7"));
    EXPECT_EQ(w.changes, 1);
    // A minus without Signed changes nothing either.
    w.typeText(QStringLiteral("-"));
    EXPECT_EQ(w.d().text(), QStringLiteral("7"));
    EXPECT_EQ(w.changes, 1);
}

TEST(TypedEdit, EveryPasteKeyFollowsTheRuleAndARefusalMovesOnlyTheCaret)
{
    TypedWindow w;
    w.d().setEditType(etNumeric);
    w.d().setText(QStringLiteral("1234"));
    w.d().setSelection(1, 2);
    w.changes = 0;
    // The selection covers "23". A minus is refused while Signed is off, so both the text and the
    // selection stay.
    w.paste(QStringLiteral("-5"));
    EXPECT_EQ(w.d().text(), QStringLiteral("1234"));
    EXPECT_EQ(w.d().selectionStart(), 1);
    EXPECT_EQ(w.d().selectedText(), QStringLiteral("23"));
    w.d().setSigned(true);
    // The selection as long as the refused text would have been.
    w.paste(QStringLiteral("1-2"));
    EXPECT_EQ(w.d().text(), QStringLiteral("1234"));
    EXPECT_EQ(w.d().selectedText(), QStringLiteral("234"));
    EXPECT_EQ(w.changes, 0);
    EXPECT_FALSE(w.d().isModified());
    w.d().setSelection(1, 2);
    // Shift+Insert pastes like Ctrl+V: "99" replaces "23" and stays selected, with one change.
    w.paste(QStringLiteral("99"), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.d().text(), QStringLiteral("1994"));
    EXPECT_EQ(w.d().selectedText(), QStringLiteral("99"));
    EXPECT_EQ(w.changes, 1);
    // Without a selection the caret goes after where the text would be.
    w.d().setCursorPosition(1);
    // Refused with the caret at 1 and no selection, so the caret moves by the pasted length of 2,
    // to 3.
    w.paste(QStringLiteral("ab"));
    EXPECT_EQ(w.d().text(), QStringLiteral("1994"));
    EXPECT_FALSE(w.d().hasSelectedText());
    EXPECT_EQ(w.d().cursorPosition(), 3);
}

TEST(TypedEdit, ADropPastesByTheRule)
{
    TypedWindow w;
    w.d().setEditType(etNumeric);
    w.d().setText(QStringLiteral("5"));
    // "abc" is refused and "12" accepted. The drop point may fall on either side of the single
    // "5", so both "125" and "512" pass.
    for (const QString &dropped : {QStringLiteral("abc"), QStringLiteral("12")}) {
        QMimeData data;
        data.setText(dropped);
        QDropEvent drop(QPointF(5, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the edit: without a drag in progress the application
        // delivers no drop.
        static_cast<QObject &>(w.d()).event(&drop);
    }
    EXPECT_TRUE(w.d().text() == QStringLiteral("125") || w.d().text() == QStringLiteral("512"))
        << w.d().text().toStdString();
}

TEST(TypedEdit, ThePasteEventMayRefuse)
{
    TypedWindow w;
    QString offered;
    w.d().OnClipboardPaste = [&](QObject *, const QString &value, bool &allow) {
        offered = value;
        allow = false;
    };
    w.d().setText(QStringLiteral("ab"));
    w.d().setCursorPosition(1);
    w.paste(QStringLiteral("X"));
    // The handler gets the whole text as it would be after the paste, not just the pasted "X".
    // Setting allow to false leaves "ab".
    EXPECT_EQ(offered, QStringLiteral("aXb"));
    EXPECT_EQ(w.d().text(), QStringLiteral("ab"));
}

TEST(TypedEdit, CopyAndCutAskTheirEventsWithTheSelectedValue)
{
    TypedWindow w;
    TProbeDropDown &d = w.d();
    QStringList asked;
    bool allowCut = false;
    // The copy handler leaves allow untouched, and the copy goes ahead, putting "me" on the
    // clipboard.
    d.OnClipboardCopy = [&](QObject *, const QString &value, bool &) { asked << QStringLiteral("copy ") + value; };
    d.OnClipboardCut = [&](QObject *, const QString &value, bool &allow) {
        asked << QStringLiteral("cut ") + value;
        allow = allowCut;
    };
    d.setText(QStringLiteral("meter"));
    d.setSelection(0, 2);
    editortest::key(d, Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("me"));
    // The cut handler is asked with "me", but allowCut is false, so the text stays.
    editortest::key(d, Qt::Key_X, QString(), Qt::ControlModifier);
    EXPECT_EQ(d.text(), QStringLiteral("meter")) << "the cut was refused";
    allowCut = true;
    w.changes = 0;
    editortest::key(d, Qt::Key_X, QString(), Qt::ControlModifier);
    EXPECT_EQ(d.text(), QStringLiteral("ter"));
    EXPECT_EQ(w.changes, 1);
    // The handler is asked once for each attempt, allowed or not, so the refused cut is recorded
    // too.
    EXPECT_EQ(asked, QStringList({"copy me", "cut me", "cut me"}));
}

TEST(TypedEdit, MaxLengthLimitsTypingAndPasteButNotCode)
{
    TypedWindow w;
    w.d().setMaxLength(3);
    // MaxLength limits only the user: text set from code keeps all six characters.
    w.d().setText(QStringLiteral("abcdef"));
    EXPECT_EQ(w.d().text(), QStringLiteral("abcdef"));
    w.d().setText(QStringLiteral("ab"));
    w.d().setCursorPosition(2);
    // The caret is at the end of "ab", so only "c" fits under the limit of 3. The later paste of
    // "z" is refused.
    w.typeText(QStringLiteral("cd"));
    EXPECT_EQ(w.d().text(), QStringLiteral("abc"));
    w.paste(QStringLiteral("z"));
    EXPECT_EQ(w.d().text(), QStringLiteral("abc"));
}

TEST(TypedEdit, PrefixAndSuffixKeepTheCaretOnTheValue)
{
    TypedWindow w;
    TProbeDropDown &d = w.d();
    d.setPrefix(QStringLiteral("EUR "));
    d.setSuffix(QStringLiteral(" net"));
    d.setText(QStringLiteral("12"));
    // text() shows the prefix and suffix, while Text() holds only the value.
    EXPECT_EQ(d.text(), QStringLiteral("EUR 12 net"));
    EXPECT_EQ(d.Text(), QStringLiteral("12"));
    // "EUR " is 4 characters, so the value spans caret positions 4 to 6. Home, End and the arrows
    // stay inside that span, and Backspace at 4 or Delete at 6 removes nothing.
    d.setCursorPosition(6);
    editortest::key(d, Qt::Key_Home);
    EXPECT_EQ(d.cursorPosition(), 4);
    editortest::key(d, Qt::Key_Left);
    EXPECT_EQ(d.cursorPosition(), 4);
    editortest::key(d, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(d.text(), QStringLiteral("EUR 12 net"));
    editortest::key(d, Qt::Key_End);
    EXPECT_EQ(d.cursorPosition(), 6);
    editortest::key(d, Qt::Key_Right);
    EXPECT_EQ(d.cursorPosition(), 6);
    editortest::key(d, Qt::Key_Delete);
    EXPECT_EQ(d.text(), QStringLiteral("EUR 12 net"));
    // From 6, Shift+Home selects back only to the value's start, 4.
    editortest::key(d, Qt::Key_Home, QString(), Qt::ShiftModifier);
    EXPECT_EQ(d.selectedText(), QStringLiteral("12"));
    d.setCursorPosition(4);
    editortest::key(d, Qt::Key_End, QString(), Qt::ShiftModifier);
    EXPECT_EQ(d.selectedText(), QStringLiteral("12"));
    // A click into the prefix selects the value.
    d.setCursorPosition(1);
    // A click released inside the prefix selects the value, so typing "7" replaces it.
    editortest::release(d, {2, 10});
    EXPECT_EQ(d.selectedText(), QStringLiteral("12"));
    w.typeText(QStringLiteral("7"));
    EXPECT_EQ(d.text(), QStringLiteral("EUR 7 net"));
}

TEST(TypedEdit, DeleteOnTheSeparatorKeepsLengthLimit)
{
    TypedWindow w;
    TProbeDropDown &d = w.d();
    d.setEditType(etFloat);
    d.setPrecision(2);
    // Three whole digits against a length limit of 3. With the caret before ".", Delete leaves
    // "123.45" as it is, and leaving the edit keeps it too.
    d.setLengthLimit(3);
    d.setText(QStringLiteral("123.45"));
    d.setCursorPosition(3);
    editortest::key(d, Qt::Key_Delete);
    EXPECT_EQ(d.text(), QStringLiteral("123.45"));
    w.other->setFocus();
    editortest::settle();
    EXPECT_EQ(d.text(), QStringLiteral("123.45"));
    // Inside the decimals Delete deletes.
    d.setFocus();
    d.setCursorPosition(4);
    editortest::key(d, Qt::Key_Delete);
    // With the caret after ".", Delete removes the "4".
    EXPECT_EQ(d.text(), QStringLiteral("123.5"));
}

TEST(TypedEdit, TheKeypadsDecimalKeyTypesTheLocaleSeparator)
{
    TypedWindow w;
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // Switches to "," for decimals and "." for thousands. With ExcelStyleDecimalSeparator on, the
    // keypad's "." key types ",".
    setFormatSettings(comma);
    w.d().setEditType(etFloat);
    w.d().setPrecision(2);
    w.d().setExcelStyleDecimalSeparator(true);
    w.d().setText(QString());
    w.d().SelectAllValue();
    w.typeText(QStringLiteral("3"));
    editortest::key(w.d(), Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    w.typeText(QStringLiteral("5"));
    EXPECT_EQ(w.d().text(), QStringLiteral("3,5"));
    // The value is read back through the "," setting: "3,5" gives 3.5.
    EXPECT_DOUBLE_EQ(w.d().GetFloatValue(), 3.5);
}

TEST(TypedEdit, LeavingFormatsTheDecimalsAndKeepsModified)
{
    TypedWindow w;
    w.d().setEditType(etFloat);
    w.d().setPrecision(2);
    w.d().SetPlainText(QStringLiteral("7"));
    w.d().setModified(false);
    w.other->setFocus();
    editortest::settle();
    // Leaving pads "7" to the precision of 2 decimals without setting the modified mark.
    EXPECT_EQ(w.d().text(), QStringLiteral("7.00"));
    EXPECT_FALSE(w.d().isModified());
}

// Leaving a number writes it through Text, reformatted or as it is; the
// modified mark stays as it was, an empty number's too.
TEST(TypedEdit, LeavingWritesThroughTextAndKeepsTheModifiedMark)
{
    struct Case {
        TDropDownEditType type;
        int precision;
        const char *value;
        const char *shown;
    };
    // An empty numeric or float edit shows "0" after leaving. "7.00" is already formatted, yet it
    // is still written once.
    const Case cases[] = {
        {etFloat, 2, "7", "7.00"}, {etFloat, 2, "7.00", "7.00"}, {etNumeric, 0, "", "0"}, {etFloat, 0, "", "0"}};
    for (const Case &c : cases)
        for (const bool modified : {false, true}) {
            TypedWindow w;
            w.d().setEditType(c.type);
            w.d().setPrecision(c.precision);
            w.d().SetPlainText(QString::fromLatin1(c.value));
            w.d().setModified(modified);
            // Cleared after the setup writes, so the check at the end sees only the write made by
            // leaving.
            w.log.clear();
            w.other->setFocus();
            editortest::settle();
            EXPECT_EQ(w.d().text(), QString::fromLatin1(c.shown)) << c.value;
            EXPECT_EQ(w.d().isModified(), modified) << c.value;
            EXPECT_EQ(w.log, QStringList{QStringLiteral("setText %1").arg(c.shown)}) << c.value << modified;
        }
}

// An accepted paste, and the money separator typed over the whole value,
// write through Text (a decimal paste formatted once more by
// SetFloatValue), so a descendant's writer sees them; one change each, and
// the edit stays marked as the user's entry.
TEST(TypedEdit, PastesAndTheMoneySeparatorWriteThroughText)
{
    struct Case {
        TDropDownEditType type;
        int precision;
        const char *value;
        // When null, the value is selected whole and the decimal separator typed over it.
        const char *pasted; // none: the decimal separator typed over it all
        QStringList writes;
        const char *shown;
    };
    const Case cases[] = {
        {etString, 0, "ab", "X", {"setText abX"}, "abX"},
        {etUppercase, 0, "AB", "x", {"setText ABX"}, "ABX"},
        {etNumeric, 0, "12", "3", {"setText 123"}, "123"},
        {etFloat, 2, "", "1.5", {"setText 1.5", "setText 1.50"}, "1.50"},
        {etMoney, 2, "", "1234", {"setText 1234", "setText 1,234.00"}, "1,234.00"},
        {etMoney, 2, "1,234.00", nullptr, {"setText 0.0"}, "0.00"},
    };
    for (const Case &c : cases) {
        TypedWindow w;
        w.d().setEditType(c.type);
        w.d().setPrecision(c.precision);
        w.d().SetPlainText(QString::fromLatin1(c.value));
        w.d().setModified(false);
        w.log.clear();
        w.changes = 0;
        if (c.pasted) {
            // Moves the caret to the end without selecting, so the paste appends.
            w.d().end(false);
            w.paste(QString::fromLatin1(c.pasted));
        } else {
            w.d().selectAll();
            w.typeText(QStringLiteral("."));
            EXPECT_EQ(w.d().cursorPosition(), 2);
        }
        EXPECT_EQ(w.log, c.writes) << c.shown;
        EXPECT_EQ(w.d().text(), QString::fromLatin1(c.shown));
        // Every case ends marked modified with exactly one OnChange, even where Text was written
        // twice.
        EXPECT_TRUE(w.d().isModified()) << c.shown;
        EXPECT_EQ(w.changes, 1) << c.shown;
    }
}

// A hexadecimal drop-down takes the whole part of a value in 64 bits; a
// value past them, or no number, fails the conversion: the caller hears
// it, and the edit stays as it was.
TEST(TypedEdit, AHexValuePast64BitsFailsTheConversion)
{
    TypedWindow w;
    w.d().setEditType(etHex);
    w.d().SetIntValue(255);
    w.d().setModified(false);
    // 2^63 is one past the largest 64-bit signed value, so it fails. NaN and infinity fail the
    // same way, while -2^63 still fits.
    for (const double beyond : {1e19, -1e19, 9223372036854775808.0, std::nan(""), HUGE_VAL}) {
        EXPECT_THROW(w.d().SetFloatValue(beyond), platform::Error) << beyond;
        EXPECT_EQ(w.d().text(), QStringLiteral("FF")) << beyond;
        EXPECT_FALSE(w.d().isModified()) << beyond;
    }
    w.d().SetFloatValue(-9223372036854775808.0);
    // Written as a sign followed by the magnitude in hex.
    EXPECT_EQ(w.d().text(), QStringLiteral("-8000000000000000"));
}

// SetIntValue on a money drop-down writes the plain number through Text;
// the digits are grouped after it, and OnChange hears of the write alone.
TEST(TypedEdit, SetIntValueOnMoneyWritesThePlainNumber)
{
    struct Case {
        int precision;
        std::int64_t value;
        const char *shown;
    };
    // The plain number is written first and grouped afterwards. A precision of 2 adds decimals,
    // and -1 adds none: 12 shows as "12".
    const Case cases[] = {{0, 1234567, "1,234,567"}, {2, -1234, "-1,234.00"}, {-1, 12, "12"}};
    for (const Case &c : cases) {
        TypedWindow w;
        w.d().setEditType(etMoney);
        w.d().setPrecision(c.precision);
        w.d().setModified(false);
        w.log.clear();
        w.changes = 0;
        QStringList heard;
        // Replaces the counting handler, so the check relies on heard and not on changes.
        w.d().OnChange = [&](QObject *) { heard << w.d().Text(); };
        w.d().SetIntValue(c.value);
        EXPECT_EQ(w.log, QStringList{QStringLiteral("setText %1").arg(c.value)}) << c.shown;
        EXPECT_EQ(w.d().text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(heard.size(), 1) << c.shown;
        EXPECT_TRUE(w.d().isModified()) << c.shown;
    }
}

TEST(TypedEdit, ValueAccessorsByType)
{
    TypedWindow w;
    TProbeDropDown &d = w.d();
    d.setEditType(etNumeric);
    d.setText(QString());
    // An empty numeric text becomes "0".
    EXPECT_EQ(d.text(), QStringLiteral("0"));
    d.setEditType(etMoney);
    d.setPrecision(2);
    d.setText(QStringLiteral("1234.5"));
    EXPECT_EQ(d.text(), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(d.GetFloatValue(), 1234.5);
    d.setModified(false);
    // On money, NaN and infinities are ignored without throwing, unlike hex. The text stays and
    // the modified mark stays off.
    for (const double nothing : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        d.SetFloatValue(nothing);
    EXPECT_EQ(d.text(), QStringLiteral("1,234.50")) << "no number is refused";
    EXPECT_FALSE(d.isModified());
    d.setEditType(etHex);
    d.SetIntValue(-31);
    // Negative hex is a sign followed by the magnitude: -31 shows as "-1F".
    EXPECT_EQ(d.text(), QStringLiteral("-1F"));
    EXPECT_DOUBLE_EQ(d.GetFloatValue(), -31);
    d.setEditType(etPassword);
    EXPECT_EQ(d.echoMode(), QLineEdit::Password);
    // Switching to password sets password echo and leaves nothing to undo.
    EXPECT_FALSE(d.CanUndo());
    // A type without numbers keeps its text and is marked modified.
    for (const auto &set :
         {std::function<void()>([&] { d.SetFloatValue(2); }), std::function<void()>([&] { d.SetIntValue(2); })}) {
        d.setEditType(etUppercase);
        d.SetPlainText(QStringLiteral("AB"));
        d.setModified(false);
        set();
        EXPECT_EQ(d.text(), QStringLiteral("AB"));
        EXPECT_TRUE(d.isModified());
    }
}

} // namespace
