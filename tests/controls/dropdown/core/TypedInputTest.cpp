/*
 * Tests how typed characters, forward deletes, pastes and leaving the edit change an edit's value,
 * caret and selection for each dropdown edit type. It runs under a point and a comma locale.
 * TypeCharacter takes the settings, the current state and one key, and returns a verdict with a
 * new state. Apply means take the state, Refuse means drop the key, and Pass leaves the key to the
 * edit. typeAll chains these calls the way a user types. PasteText adds a Nothing verdict, used
 * when no paste happens. DeleteForward and ValueOnLeave return an empty optional when they refuse
 * or have nothing to write.
 */
#include "controls/dropdown/core/TypedInput.h"

#include "EditLocales.h"
#include "support/FixedLocale.h"

#include <gtest/gtest.h>

using namespace controls;
using namespace controls::test;

namespace {

// type() builds the settings for one edit type. at() places the caret with no selection, and
// selected() puts the caret at the selection's end.
class TypedInput : public ::testing::TestWithParam<TFormatSettings> {
protected:
    const TFormatSettings &fs() const { return GetParam(); }
    QString loc(const char *text) const { return localized(QString::fromUtf8(text), fs()); }
    QChar point() const { return fs().DecimalSeparator; }

    static TEditTypeSettings type(TDropDownEditType editType, int precision = 0, bool isSigned = false)
    {
        TEditTypeSettings settings;
        settings.EditType = editType;
        settings.Precision = precision;
        settings.Signed = isSigned;
        return settings;
    }
    static TEditState at(const QString &value, int caret) { return {value, caret, caret, 0}; }
    static TEditState selected(const QString &value, int start, int length)
    {
        return {value, start + length, start, length};
    }

    // The value after typing the characters one by one from an empty
    // value; "!" where one was refused.
    QString typeAll(const TEditTypeSettings &settings, const QString &keys, TEditState state = {}) const
    {
        for (QChar c : keys) {
            const TTypedResult r = TypeCharacter(settings, state, {c}, fs());
            // The "!" marks where typing stopped, so the expected text shows both what was taken
            // and where refusal began.
            if (r.verdict == TTypedVerdict::Refuse)
                return state.value + u'!';
            // A Pass verdict leaves the state as it was.
            if (r.verdict == TTypedVerdict::Apply)
                state = r.state;
        }
        return state.value;
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, TypedInput, ::testing::Values(pointLocale(), commaLocale()),
                         [](const auto &info) { return info.param.DecimalSeparator == u'.' ? "point" : "comma"; });

TEST_P(TypedInput, FloatKeepsItsDecimals)
{
    const TEditTypeSettings settings = type(etFloat, 2);
    const QString pi = loc("3.14");
    // Both decimals of "3.14" are taken, so a third is refused at the end. Just after the
    // separator, a digit overwrites the '1' instead of being inserted, and at the caret 3 it
    // overwrites the '4'.
    EXPECT_EQ(TypeCharacter(settings, at(pi, 4), {u'5'}, fs()).verdict, TTypedVerdict::Refuse);
    const TTypedResult replaced = TypeCharacter(settings, at(pi, 2), {u'5'}, fs());
    ASSERT_EQ(replaced.verdict, TTypedVerdict::Apply);
    EXPECT_EQ(replaced.state, at(loc("3.54"), 3));
    const TTypedResult last = TypeCharacter(settings, at(pi, 3), {u'5'}, fs());
    EXPECT_EQ(last.state, at(loc("3.15"), 4));
    // A second separator moves the caret behind the first.
    const TTypedResult jump = TypeCharacter(settings, at(pi, 0), {point()}, fs());
    EXPECT_EQ(jump.state, at(pi, 2));
    // Backspace and the minus are no decimals.
    EXPECT_EQ(TypeCharacter(settings, at(pi, 4), {u'\b'}, fs()).state, at(loc("3.1"), 3));
    TEditTypeSettings signedFloat = settings;
    signedFloat.Signed = true;
    EXPECT_EQ(TypeCharacter(signedFloat, at(pi, 4), {u'-'}, fs()).state, at(loc("-3.14"), 5));
    // Into an empty value it brings its zero.
    EXPECT_EQ(TypeCharacter(settings, at("", 0), {point()}, fs()).state, at(u'0' + QString(point()), 2));
}

TEST_P(TypedInput, FloatWithoutPrecisionTakesNoSeparator)
{
    const TEditTypeSettings settings = type(etFloat, 0);
    // With precision 0 a decimal separator is refused.
    EXPECT_EQ(typeAll(settings, QStringLiteral("12") + point()), "12!");
    // The general format takes one.
    EXPECT_EQ(typeAll(type(etFloat, -1), QStringLiteral("1") + point() + u'5'), loc("1.5"));
    EXPECT_EQ(typeAll(type(etFloat, -1), QStringLiteral("1") + point() + u'5' + point()), loc("1.5!"));
    EXPECT_EQ(typeAll(settings, "1a"), "1!");
}

TEST_P(TypedInput, MoneyGroupsWhileTyping)
{
    const TEditTypeSettings settings = type(etMoney, 2);
    TEditState state;
    // Each digit's state feeds the next, and grouping is redone as the digits come, so the caret
    // ends at 6, after the separator that was added.
    for (QChar c : QStringLiteral("12345"))
        state = TypeCharacter(settings, state, {c}, fs()).state;
    EXPECT_EQ(state, at(loc("12,345"), 6));
    // The separator only three digits from the last group.
    const TTypedResult decimals = TypeCharacter(settings, state, {point()}, fs());
    ASSERT_EQ(decimals.verdict, TTypedVerdict::Apply);
    EXPECT_EQ(decimals.state, at(loc("12,345."), 7));
    // With the caret at 4, between '3' and '4', the separator is refused.
    EXPECT_EQ(TypeCharacter(settings, at(loc("12,345"), 4), {point()}, fs()).verdict, TTypedVerdict::Refuse);
    // Over a whole selected value the separator starts from zero.
    const TTypedResult fresh = TypeCharacter(settings, selected(loc("12,345"), 0, 6), {point()}, fs());
    // The result is padded to precision 2 with the caret right after the separator.
    EXPECT_EQ(fresh.state, at(loc("0.00"), 2));
}

TEST_P(TypedInput, MinusFollowsSigned)
{
    // Without Signed, a minus is refused under each of these types.
    for (TDropDownEditType t : {etNumeric, etFloat, etMoney})
        EXPECT_EQ(TypeCharacter(type(t, 2), at("5", 1), {u'-'}, fs()).verdict, TTypedVerdict::Refuse) << int(t);
    // Signed, the minus toggles the sign wherever the caret is.
    const TEditTypeSettings settings = type(etNumeric, 0, true);
    // The minus is added or removed at the front, and the caret shifts one place with the text.
    EXPECT_EQ(TypeCharacter(settings, at("12", 1), {u'-'}, fs()).state, at("-12", 2));
    EXPECT_EQ(TypeCharacter(settings, at("-12", 2), {u'-'}, fs()).state, at("12", 1));
    EXPECT_EQ(TypeCharacter(settings, selected("12", 0, 2), {u'-'}, fs()).state, at("-", 1));
}

TEST_P(TypedInput, CharacterSetsByType)
{
    struct Case {
        TDropDownEditType type;
        const char *keys;
        const char *shown;
    };
    // Mixed case capitalizes the first letter of each word. Hex takes digits in either case but
    // refuses 'g' and a minus. Alphanumeric refuses '_'. Range takes digits, '-' and ',', but not
    // a leading minus or a doubled one.
    const Case cases[] = {
        {etUppercase, "abc", "ABC"}, {etLowerCase, "AbC", "abc"},    {etMixedCase, "john mc", "John Mc"},
        {etNumeric, "12x", "12!"},   {etHex, "1aF", "1aF"},          {etHex, "1g", "1!"},
        {etHex, "1-", "1!"},         {etAlphaNumeric, "a1_", "a1!"}, {etRange, "1-3,5", "1-3,5"},
        {etRange, "-", "!"},         {etRange, "1--", "1-!"},        {etString, "a b", "a b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAll(type(c.type), QString::fromUtf8(c.keys)), QString::fromUtf8(c.shown)) << c.keys;
    TEditTypeSettings valid = type(etValidChars);
    valid.ValidChars = QStringLiteral("xy");
    // Only the characters in ValidChars are taken.
    EXPECT_EQ(typeAll(valid, "xyz"), "xy!");
}

TEST_P(TypedInput, CaseFollowsTheUsersLocale)
{
    const testsupport::FixedLocale turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString upper = typeAll(type(etUppercase), QStringLiteral("i"));
    const QString lower = typeAll(type(etLowerCase), QStringLiteral("I"));
    EXPECT_EQ(upper, QString(QChar(0x130)));
    EXPECT_EQ(lower, QString(QChar(0x131)));
}

TEST_P(TypedInput, BackspaceStopsAtTheValuesStart)
{
    // At the start there is nothing to erase, so the key is refused.
    EXPECT_EQ(TypeCharacter(type(etString), at("ab", 0), {u'\b'}, fs()).verdict, TTypedVerdict::Refuse);
    EXPECT_EQ(TypeCharacter(type(etString), at("ab", 1), {u'\b'}, fs()).state, at("b", 0));
    EXPECT_EQ(TypeCharacter(type(etString), selected("abc", 1, 2), {u'\b'}, fs()).state, at("a", 1));
    // Money regroups what is left.
    EXPECT_EQ(TypeCharacter(type(etMoney, 2), at(loc("1,234"), 5), {u'\b'}, fs()).state, at("123", 3));
}

TEST_P(TypedInput, LengthLimitCountsIntegerDigits)
{
    TEditTypeSettings settings = type(etFloat, 2, true);
    settings.LengthLimit = 3;
    // LengthLimit counts integer digits only, so a fourth digit is refused, yet the separator and
    // decimals still go in. Removing the sign does not count against it.
    EXPECT_EQ(typeAll(settings, "1234"), "123!");
    EXPECT_EQ(TypeCharacter(settings, at("123", 3), {point()}, fs()).state, at(loc("123."), 4));
    EXPECT_EQ(TypeCharacter(settings, at(loc("123.4"), 5), {u'5'}, fs()).state, at(loc("123.45"), 6));
    EXPECT_EQ(TypeCharacter(settings, at("-123", 4), {u'-'}, fs()).state, at("123", 3));
}

TEST_P(TypedInput, DeleteKeepsTheIntegerDigitsWithinLengthLimit)
{
    TEditTypeSettings settings = type(etFloat, 2);
    settings.LengthLimit = 3;
    struct Case {
        const char *value;
        int selStart, selLength; // no selection: the caret at selStart
        const char *left;        // nullptr: refused
    };
    // At 3 the separator would go and join 45 onto 123. Deleting "3." at 2 would leave 1245, and
    // at 6 there is nothing to delete. In "12.5" removing the separator leaves 125, which fits the
    // limit.
    const Case cases[] = {
        {"123.45", 3, 0, nullptr}, // the separator would join the decimals on
        {"123.45", 0, 0, "23.45"}, {"123.45", 4, 0, "123.5"}, {"123.45", 2, 2, nullptr},
        {"123.45", 2, 4, "12"},    {"123.45", 6, 0, nullptr}, // the end of the value
        {"12.5", 2, 0, "125"},
    };
    for (const Case &c : cases) {
        const TEditState state{loc(c.value), c.selStart + c.selLength, c.selStart, c.selLength};
        const auto left = DeleteForward(settings, state, fs());
        if (!c.left)
            EXPECT_FALSE(left) << c.value << " at " << c.selStart;
        else
            EXPECT_EQ(left ? left->value : QStringLiteral("(refused)"), loc(c.left)) << c.value << " at " << c.selStart;
    }
    // Money is grouped again.
    EXPECT_EQ(DeleteForward(type(etMoney, 2), at(loc("1,234"), 0), fs()), at("234", 0));
}

TEST_P(TypedInput, MaxLengthLimitsTyping)
{
    TEditTypeSettings settings = type(etString);
    settings.MaxLength = 2;
    // A third character would go past MaxLength 2, so it is refused.
    EXPECT_EQ(typeAll(settings, "abc"), "ab!");
}

TEST_P(TypedInput, KeypadDecimalKeyTypesTheLocaleSeparator)
{
    TEditTypeSettings settings = type(etFloat, 2);
    settings.ExcelStyleDecimalSeparator = true;
    const QChar other = point() == u'.' ? u',' : u'.';
    // With ExcelStyleDecimalSeparator on, the keypad key carrying the other separator types the
    // locale's own separator. With it off, the other character goes in unchanged.
    const TTypedResult r = TypeCharacter(settings, at("1", 1), {other, true}, fs());
    EXPECT_EQ(r.state, at(u'1' + QString(point()), 2));
    settings.ExcelStyleDecimalSeparator = false;
    EXPECT_EQ(TypeCharacter(settings, at("1", 1), {other, true}, fs()).state.value, u'1' + QString(other));
}

TEST_P(TypedInput, ControlCharactersAreTheEditsOwn)
{
    // With the key's third field set, a numeric edit passes QChar(3) and 'x' on to the edit, while
    // a string edit refuses a newline. Without it, 'x' is refused as a non-digit.
    EXPECT_EQ(TypeCharacter(type(etNumeric), at("1", 1), {QChar(3), false, true}, fs()).verdict, TTypedVerdict::Pass);
    EXPECT_EQ(TypeCharacter(type(etString), at("1", 1), {u'\n', false, true}, fs()).verdict, TTypedVerdict::Refuse);
    EXPECT_EQ(TypeCharacter(type(etNumeric), at("1", 1), {u'x', false, true}, fs()).verdict, TTypedVerdict::Pass);
    EXPECT_EQ(TypeCharacter(type(etNumeric), at("1", 1), {u'x', false, false}, fs()).verdict, TTypedVerdict::Refuse);
}

TEST_P(TypedInput, PasteByType)
{
    struct Case {
        TDropDownEditType type;
        bool isSigned;
        const char *value;
        const char *clip;
        const char *result; // nullptr: refused
    };
    // Pasted text goes at the end of the value. Float with precision 2 pads "1.5" to "1.50". "1F"
    // is not a float, and hex and range refuse these pastes. Upper case converts the pasted "bc"
    // as well. A string keeps a newline.
    const Case cases[] = {
        {etNumeric, false, "", "12", "12"},
        {etNumeric, false, "", "-5", nullptr},
        {etNumeric, true, "", "-5", "-5"},
        // A minus counts only first.
        {etNumeric, true, "", "1-2", nullptr},
        {etNumeric, true, "5", "-", nullptr},
        {etFloat, false, "", "1.5", "1.50"},
        {etFloat, false, "", "1x", nullptr},
        {etFloat, false, "", "1F", nullptr},
        // A lone sign reads as no amount.
        {etFloat, true, "", "-", "0.00"},
        {etMoney, true, "", "-1234.5", "-1,234.50"},
        {etMoney, false, "", "12345678", "12,345,678.00"},
        {etUppercase, false, "a", "bc", "ABC"},
        {etAlphaNumeric, false, "", "ab1", "ab1"},
        {etAlphaNumeric, false, "", "ab 1", nullptr},
        {etHex, false, "", "1F", nullptr},
        {etRange, false, "", "1-2", nullptr},
        {etString, false, "ab", "\n", "ab\n"},
    };
    for (const Case &c : cases) {
        const TEditTypeSettings settings = type(c.type, 2, c.isSigned);
        const QString value = loc(c.value);
        // Precision 2 applies to every case, which is why the float and money results end in two
        // decimals.
        const TPasteResult pasted = PasteText(settings, at(value, int(value.size())), loc(c.clip), fs());
        if (!c.result) {
            EXPECT_EQ(pasted.verdict, TPasteVerdict::Refused) << c.clip;
            EXPECT_EQ(pasted.state.value, value) << c.clip;
        } else {
            EXPECT_EQ(pasted.verdict, TPasteVerdict::Pasted) << c.clip;
            EXPECT_EQ(pasted.state.value, loc(c.result)) << c.clip;
        }
    }
}

TEST_P(TypedInput, PasteSetsCaretAndSelection)
{
    const auto pasted = [](const TPasteResult &r) {
        // A paste that did not happen maps to an empty state, so the comparison fails instead of
        // matching by chance.
        return r.verdict == TPasteVerdict::Pasted ? r.state : TEditState{};
    };
    const TEditTypeSettings plain = type(etString);
    // The caret lands after the pasted text. Pasted over a selection, the new text ends selected.
    EXPECT_EQ(pasted(PasteText(plain, at("ad", 1), "bc", fs())), at("abcd", 3));
    EXPECT_EQ(pasted(PasteText(plain, selected("aXd", 1, 1), "bc", fs())), selected("abcd", 1, 2));
    // Money longer than three characters ends selected whole.
    EXPECT_EQ(pasted(PasteText(type(etMoney, 2), at("", 0), "12", fs())), selected(loc("12.00"), 0, 5));
    TEditTypeSettings limited = plain;
    limited.MaxLength = 3;
    // "ab" plus "cd" would be 4 characters, one past MaxLength 3, so nothing is pasted. Replacing
    // the selected "ab" with "cde" fits.
    EXPECT_EQ(PasteText(limited, at("ab", 2), "cd", fs()).verdict, TPasteVerdict::Nothing);
    EXPECT_EQ(pasted(PasteText(limited, selected("ab", 0, 2), "cde", fs())), selected("cde", 0, 3));
    EXPECT_EQ(PasteText(plain, at("ab", 2), "", fs()).verdict, TPasteVerdict::Nothing);
}

TEST_P(TypedInput, ARefusedPasteMovesTheCaretAsThePasteWould)
{
    struct Case {
        TDropDownEditType type;
        TEditState before;
        const char *clip;
        TEditState after;
    };
    // The caret moves by the clip's length, 1 + 2 = 3, and is capped at the value's end, so 1 + 4
    // becomes 2. A selection grows to the clip's length within the value, 0 + 5 capped to 2. A
    // money value longer than three characters, "1,234", ends fully selected, while "12" only
    // moves the caret.
    const Case cases[] = {
        // The caret after where the text would have gone, the value kept.
        {etNumeric, at("1234", 1), "ab", at("1234", 3)},
        {etNumeric, at("12", 1), "abcd", at("12", 2)},
        // The selection as long as the text would have been.
        {etNumeric, selected("1234", 1, 1), "abc", selected("1234", 1, 3)},
        {etHex, selected("1F", 0, 1), "12345", selected("1F", 0, 2)},
        // Money longer than three characters ends selected whole.
        {etMoney, at(loc("1,234"), 0), "x", selected(loc("1,234"), 0, 5)},
        {etMoney, at("12", 0), "x", at("12", 1)},
    };
    for (const Case &c : cases) {
        const TPasteResult r = PasteText(type(c.type, 2), c.before, loc(c.clip), fs());
        EXPECT_EQ(r.verdict, TPasteVerdict::Refused) << c.clip;
        EXPECT_EQ(r.state, c.after) << c.clip;
    }
}

TEST_P(TypedInput, LeavingNormalizes)
{
    // An empty numeric value becomes "0" and an empty money value "0.00" unless the third argument
    // is true, in which case nothing is written. An empty string is never rewritten.
    EXPECT_EQ(ValueOnLeave(type(etFloat, 2), "7", false, fs()), loc("7.00"));
    // Written again as it is: the leave goes through Text whenever it
    // formats.
    EXPECT_EQ(ValueOnLeave(type(etFloat, 2), loc("7.00"), false, fs()), loc("7.00"));
    EXPECT_EQ(ValueOnLeave(type(etNumeric), "", false, fs()), "0");
    EXPECT_EQ(ValueOnLeave(type(etNumeric), "", true, fs()), std::nullopt);
    EXPECT_EQ(ValueOnLeave(type(etMoney, 2), "", false, fs()), loc("0.00"));
    EXPECT_EQ(ValueOnLeave(type(etFloat, 2), "", true, fs()), std::nullopt);
    EXPECT_EQ(ValueOnLeave(type(etString), "", false, fs()), std::nullopt);
}

} // namespace
