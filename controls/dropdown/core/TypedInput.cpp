/*
 * Decides what a typed key, a Delete, a paste or leaving the field does to an edit's text under
 * its edit type. Each step takes a TEditState (value, caret, selection start and length) and gives
 * back a new one. TypeCharacter clamps the state, applies the checks shared by all types, then
 * runs typeRules for the edit type. The verdict is Refuse, Pass (left to the edit) or Apply with
 * the new state. After a change that applies, the money type is reformatted by FormatMoneyText.
 */
#include "controls/dropdown/core/TypedInput.h"

#include "controls/base/TextTransform.h"
#include "controls/dropdown/core/NumberRules.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace controls {

namespace {

constexpr QChar Backspace(u'\b');

constexpr bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
constexpr bool isSigned(TDropDownEditType type) { return type == etNumeric || type == etFloat || type == etMoney; }

TTypedResult refuse() { return {TTypedVerdict::Refuse, {}, std::nullopt}; }
TTypedResult apply(const TEditState &state) { return {TTypedVerdict::Apply, state, std::nullopt}; }

// Leaves no selection: selStart equals the clamped caret and the length is 0.
TEditState withCaret(const QString &value, int caret)
{
    caret = std::clamp(caret, 0, int(value.size()));
    return {value, caret, caret, 0};
}

bool wholeValueSelected(const TEditState &s)
{
    // A selection from 0 at least as long as the value; an empty value never counts.
    return !s.value.isEmpty() && s.selStart == 0 && s.selLength >= s.value.size();
}

bool selectionContains(const TEditState &s, QChar c)
{
    return s.hasSelection() && QStringView(s.value).sliced(s.selStart, s.selLength).contains(c);
}

// Without a selection it removes the character before the caret, so the caret must be above 0.
// TypeCharacter refuses Backspace at 0 before any rule runs.
TEditState deleteBackwards(const TEditState &s)
{
    QString value = s.value;
    if (s.hasSelection()) {
        value.remove(s.selStart, s.selLength);
        return withCaret(value, s.selStart);
    }
    value.remove(s.caret - 1, 1);
    return withCaret(value, s.caret - 1);
}

// Drops the selection InsertText keeps over inserted text, so typing goes on after the character.
TEditState typed(const TEditState &s, QChar c)
{
    const TEditState inserted = InsertText(s, QString(c));
    return withCaret(inserted.value, inserted.caret);
}

bool fitsMaxLength(const TEditTypeSettings &settings, const TEditState &after)
{
    return settings.MaxLength <= 0 || after.value.size() <= settings.MaxLength;
}

// The integer digits LengthLimit counts: without thousand separators, up
// to the decimal separator, a sign not counted when one is accepted.
int integerLength(const TEditTypeSettings &settings, const QString &value, const TFormatSettings &fs)
{
    QString plain = StripThousandSeparators(value, fs);
    const qsizetype point = plain.indexOf(fs.DecimalSeparator);
    if (point >= 0)
        plain.truncate(point);
    if (settings.Signed && plain.startsWith(u'-'))
        plain.remove(0, 1);
    return int(plain.size());
}

// Examples: "12" with caret 2 becomes "-12" with caret 3; "-12" with caret 3 becomes "12" with
// caret 2; a wholly selected value becomes "-" alone.
TEditState toggledSign(const TEditState &s)
{
    if (wholeValueSelected(s))
        return withCaret(QStringLiteral("-"), 1);
    if (s.value.startsWith(u'-'))
        return withCaret(s.value.sliced(1), std::max(0, s.caret - 1));
    return withCaret(u'-' + s.value, s.caret + 1);
}

// A typed separator only three characters from the nearest thousand
// separator keeps the groups whole.
bool separatorSpacingAccepts(const TEditState &s, const TFormatSettings &fs)
{
    if (fs.ThousandSeparator.isNull() || !s.value.contains(fs.ThousandSeparator))
        return true;
    // As each separator is passed, the caret position is moved into the coordinates of rest, so
    // every distance runs from the caret to the character just after a separator.
    int d = s.caret;
    int nearest = INT_MAX;
    QStringView rest(s.value);
    for (qsizetype at = rest.indexOf(fs.ThousandSeparator); at >= 0; at = rest.indexOf(fs.ThousandSeparator)) {
        const int c = int(at) + 1;
        const int distance = std::abs(c - d);
        nearest = std::min(nearest, distance);
        if (distance < 3)
            return false;
        if (c < d)
            d -= c;
        rest = rest.sliced(at + 1);
    }
    // Traced with ',' as the thousand separator: "1,234" with caret 5 gives distance 3 and is
    // accepted; caret 4 gives 2 and is refused; "1,2345" with caret 6 gives 4, too far, and is
    // refused.
    return nearest <= 3;
}

// Precision decimals typed already, the caret among them.
bool decimalPartFull(const TEditTypeSettings &settings, const TEditState &s, const TFormatSettings &fs)
{
    if (settings.Precision <= 0)
        return false;
    const qsizetype point = s.value.indexOf(fs.DecimalSeparator);
    if (point < 0)
        return false;
    const int p = int(point) + 1;
    // True when the caret stands among the decimals, there are at least Precision of them, and at
    // most Precision characters follow the caret. With Precision 2, "1.25" and caret 3 is full.
    return s.caret >= p && s.value.size() - p >= settings.Precision && s.value.size() - s.caret <= settings.Precision;
}

// The decimal separator typed outside a selection: a second one moves the
// caret behind the first when decimals are wanted.
std::optional<TTypedResult> decimalSeparatorJump(const TEditTypeSettings &settings, const TEditState &s,
                                                 const TFormatSettings &fs)
{
    // A separator inside the selection is typed over by the later rules like any character.
    if (selectionContains(s, fs.DecimalSeparator))
        return std::nullopt;
    const qsizetype point = s.value.indexOf(fs.DecimalSeparator);
    // With no decimals wanted, a separator is refused, even for an empty value.
    if (settings.Precision == 0)
        return refuse();
    if (point < 0)
        return std::nullopt;
    // A negative Precision with a separator already present refuses a second one.
    if (settings.Precision < 0)
        return refuse();
    // Example: "3.14" with caret 0 and Precision 2 keeps the value and moves the caret to 2.
    return apply(withCaret(s.value, int(point) + 1));
}

// Rules (c) to (g) shared by etFloat and etMoney.
TTypedResult decimalNumberRules(const TEditTypeSettings &settings, const TEditState &s, QChar c,
                                const TFormatSettings &fs)
{
    const bool separator = c == fs.DecimalSeparator || (!fs.ThousandSeparator.isNull() && c == fs.ThousandSeparator);
    if (separator && !separatorSpacingAccepts(s, fs))
        return refuse();
    // With the decimals full, a digit overwrites the character at the caret: Precision 2, "1.25",
    // caret 2 and '7' give "1.75" with caret 3. A separator here, or a digit at the end, is
    // refused.
    if (!s.hasSelection() && (IsDecimalDigit(c) || separator) && decimalPartFull(settings, s, fs)) {
        if (!IsDecimalDigit(c) || s.caret >= s.value.size())
            return refuse();
        TEditState replaced = s;
        replaced.selStart = s.caret;
        replaced.selLength = 1;
        return apply(typed(replaced, c));
    }
    // A separator typed into an empty value gets a leading zero in front, with the caret behind
    // the separator at 2.
    if (c == fs.DecimalSeparator && s.value.isEmpty())
        return apply(withCaret(u'0' + QString(c), 2));
    // TypeCharacter has already refused '-' when Signed is off.
    if (c == u'-')
        return apply(toggledSign(s));
    if (c == Backspace)
        return apply(deleteBackwards(s));
    return apply(typed(s, c));
}

TTypedResult floatRules(const TEditTypeSettings &settings, const TEditState &s, QChar c, const TFormatSettings &fs)
{
    const bool localeChar = c == fs.DecimalSeparator || c == fs.ThousandSeparator;
    // A '.' or ',' that is neither of the locale's separators is refused.
    if ((c == u',' || c == u'.') && !localeChar)
        return refuse();
    if (!(c == Backspace || c == u',' || c == u'-' || c == u'.' || IsDecimalDigit(c)))
        return refuse();
    // A decimal separator that the jump does not settle goes on to the shared rules.
    if (c == fs.DecimalSeparator)
        if (auto jump = decimalSeparatorJump(settings, s, fs))
            return *jump;
    if (c == u',' && c != fs.ThousandSeparator && s.value.contains(u',') && !selectionContains(s, u','))
        return refuse();
    return decimalNumberRules(settings, s, c, fs);
}

TTypedResult moneyRules(const TEditTypeSettings &settings, const TEditState &s, QChar c, const TFormatSettings &fs)
{
    if (!(c == Backspace || c == u'-' || IsDecimalDigit(c) || c == fs.DecimalSeparator))
        return refuse();
    if (c == fs.DecimalSeparator) {
        // With every character selected, the separator replaces the value with a normalised zero
        // and puts the caret just behind its separator. written holds the text before normalising.
        if (wholeValueSelected(s) && settings.Precision > 0) {
            const QString written = u'0' + QString(fs.DecimalSeparator) + u'0';
            const QString zero = NormalizeTextValue(written, settings, fs);
            TTypedResult result = apply(withCaret(zero, int(zero.indexOf(fs.DecimalSeparator)) + 1));
            result.written = written;
            return result;
        }
        if (auto jump = decimalSeparatorJump(settings, s, fs))
            return *jump;
    }
    TTypedResult result = decimalNumberRules(settings, s, c, fs);
    // A typed decimal separator, an empty value and a lone '-' are left as they stand; any other
    // applied change is reformatted.
    if (result.verdict == TTypedVerdict::Apply && c != fs.DecimalSeparator && !result.state.value.isEmpty()
        && result.state.value != u"-")
        result.state = FormatMoneyText(result.state, settings, fs);
    return result;
}

TTypedResult rangeRules(const TEditState &s, QChar c)
{
    if (c == Backspace)
        return apply(deleteBackwards(s));
    if (!(IsDecimalDigit(c) || IsRangeSeparator(c)))
        return refuse();
    if (IsRangeSeparator(c)) {
        // A range separator is judged on the value with the selection removed: it may not start
        // the value or stand beside another separator.
        const TEditState at =
            s.hasSelection() ? withCaret(QString(s.value).remove(s.selStart, s.selLength), s.selStart) : s;
        const bool before = at.caret > 0 && IsRangeSeparator(at.value[at.caret - 1]);
        const bool after = at.caret < at.value.size() && IsRangeSeparator(at.value[at.caret]);
        if (at.caret == 0 || before || after)
            return refuse();
    }
    return apply(typed(s, c));
}

TTypedResult typeRules(const TEditTypeSettings &settings, const TEditState &s, QChar c, const TFormatSettings &fs)
{
    switch (settings.EditType) {
    case etString:
    case etPassword:
        return apply(c == Backspace ? deleteBackwards(s) : typed(s, c));
    // The user's locale decides the case: a Turkish i rises to a dotted capital.
    case etUppercase:
        return apply(c == Backspace ? deleteBackwards(s) : typed(s, QLocale().toUpper(QString(c)).front()));
    case etLowerCase:
        return apply(c == Backspace ? deleteBackwards(s) : typed(s, QLocale().toLower(QString(c)).front()));
    case etMixedCase: {
        // After every key, Backspace included, the whole value is capitalised again, not only the
        // new character.
        TEditState next = c == Backspace ? deleteBackwards(s) : typed(s, c);
        next.value = CapitalizeName(next.value);
        return apply(next);
    }
    case etNumeric:
        if (c == u'-' && settings.Signed)
            return apply(toggledSign(s));
        if (c == Backspace)
            return apply(deleteBackwards(s));
        // Any other character is refused, a decimal separator included; a '-' without Signed was
        // refused in TypeCharacter.
        return IsDecimalDigit(c) ? apply(typed(s, c)) : refuse();
    case etFloat:
        return floatRules(settings, s, c, fs);
    case etMoney:
        return moneyRules(settings, s, c, fs);
    case etRange:
        return rangeRules(s, c);
    case etHex:
        if (c == Backspace)
            return apply(deleteBackwards(s));
        // A sign only in front.
        if (c == u'-') {
            const TEditState next = typed(s, c);
            // The sign may stand only at the front: in "A", caret 0 gives "-A", while caret 1
            // gives "A-" and is refused; a second '-' is refused anywhere.
            return next.value.indexOf(u'-', 1) < 0 ? apply(next) : refuse();
        }
        return IsDecimalDigit(c) || IsHexLetter(c) ? apply(typed(s, c)) : refuse();
    case etAlphaNumeric:
        if (c == Backspace)
            return apply(deleteBackwards(s));
        // Only ASCII letters and digits; letters from other scripts are refused.
        return c.unicode() < 128 && (IsDecimalDigit(c) || isAsciiLetter(c)) ? apply(typed(s, c)) : refuse();
    case etValidChars:
        if (c == Backspace)
            return apply(deleteBackwards(s));
        return settings.ValidChars.contains(c) ? apply(typed(s, c)) : refuse();
    }
    return refuse();
}

} // namespace

TEditState InsertText(const TEditState &state, const QString &text)
{
    TEditState next;
    next.value = state.value;
    // Text goes where the selection starts, or at the caret without one. The caret is not clamped
    // here, so callers clamp it first.
    const int at = state.hasSelection() ? state.selStart : state.caret;
    if (state.hasSelection())
        next.value.remove(state.selStart, state.selLength);
    next.value.insert(at, text);
    // Text inserted over a selection stays selected: "abc" with "b" selected and "XY" gives "aXYc"
    // with selStart 1, selLength 2 and caret 3.
    if (state.hasSelection() && !text.isEmpty()) {
        next.selStart = at;
        next.selLength = int(text.size());
        next.caret = at + int(text.size());
    } else {
        next.caret = next.selStart = at + int(text.size());
        next.selLength = 0;
    }
    return next;
}

TTypedResult TypeCharacter(const TEditTypeSettings &settings, const TEditState &state, TTypedKey key,
                           const TFormatSettings &fs)
{
    TEditState s = state;
    // The state may arrive with positions past the value; all three are clamped so the rules can
    // index the value.
    s.caret = std::clamp(s.caret, 0, int(s.value.size()));
    s.selStart = std::clamp(s.selStart, 0, int(s.value.size()));
    s.selLength = std::clamp(s.selLength, 0, int(s.value.size()) - s.selStart);
    QChar c = key.c;
    // A newline typed with Ctrl held is refused, not passed on like the other control characters.
    if (c == u'\n' && key.ctrl)
        return refuse();
    // Control characters (Ctrl+C, Tab, Enter...) are the edit's own.
    if (c != Backspace && (c.unicode() < 32 || c.unicode() == 127))
        return {TTypedVerdict::Pass, {}, std::nullopt};
    // With ExcelStyleDecimalSeparator set, a keypad '.' or ',' becomes the locale's decimal
    // separator before any rule sees it.
    if (settings.ExcelStyleDecimalSeparator && key.keypad && (c == u'.' || c == u','))
        c = fs.DecimalSeparator;
    // Nothing to delete before the caret: the prefix is out of reach.
    if (c == Backspace && !s.hasSelection() && s.caret == 0)
        return refuse();
    // Once the integer digits reach LengthLimit, with the caret before the decimal separator and
    // no selection, the key is refused. Backspace, the decimal separator and an accepted sign are
    // exempt.
    if (settings.LengthLimit > 0 && c != Backspace && c != fs.DecimalSeparator
        && !(c == u'-' && settings.Signed && isSigned(settings.EditType)) && !s.hasSelection()) {
        const qsizetype point = s.value.indexOf(fs.DecimalSeparator);
        const bool beforePoint = point < 0 || s.caret <= point;
        if (beforePoint && integerLength(settings, s.value, fs) >= settings.LengthLimit)
            return refuse();
    }
    if (c == u'-' && isSigned(settings.EditType) && !settings.Signed)
        return refuse();
    // A whole-number edit leaves what is typed with Ctrl held to the edit.
    if (settings.EditType == etNumeric && key.ctrl && c != Backspace && c != u'-' && !IsDecimalDigit(c))
        return {TTypedVerdict::Pass, {}, std::nullopt};
    TTypedResult result = typeRules(settings, s, c, fs);
    // MaxLength only stops growth: a change that keeps or shortens the value applies even when the
    // value is already too long.
    if (result.verdict == TTypedVerdict::Apply && result.state.value.size() > s.value.size()
        && !fitsMaxLength(settings, result.state))
        return refuse();
    return result;
}

std::optional<TEditState> DeleteForward(const TEditTypeSettings &settings, const TEditState &state,
                                        const TFormatSettings &fs)
{
    TEditState s = state;
    s.caret = std::clamp(s.caret, 0, int(s.value.size()));
    if (!s.hasSelection()) {
        if (s.caret >= s.value.size())
            return std::nullopt;
        s.selStart = s.caret;
        s.selLength = 1;
    }
    TEditState next = withCaret(QString(s.value).remove(s.selStart, s.selLength), s.selStart);
    // Deleting can merge digits: with LengthLimit 3 and the caret before '.' in "123.45", the
    // result "12345" has five integer digits, so the Delete is refused.
    if (settings.LengthLimit > 0 && integerLength(settings, next.value, fs) > settings.LengthLimit)
        return std::nullopt;
    if (settings.EditType == etMoney)
        next = FormatMoneyText(next, settings, fs);
    return next;
}

namespace {

// The caret and selection step one of a paste leaves, on the value they
// end up in; money longer than three characters ends selected whole.
TEditState pastedCaret(const TEditTypeSettings &settings, TEditState state)
{
    const int length = int(state.value.size());
    // Money longer than three characters ends with the caret at the end and the whole value
    // selected.
    if (settings.EditType == etMoney && length > 3)
        return TEditState{state.value, length, 0, length};
    state.caret = std::clamp(state.caret, 0, length);
    state.selStart = std::clamp(state.selStart, 0, length);
    state.selLength = std::clamp(state.selLength, 0, length - state.selStart);
    return state;
}

// The pasted value by the edit type's rule; none when the type refuses it.
std::optional<QString> pastedValue(const TEditTypeSettings &settings, const QString &value, const QString &text,
                                   const TFormatSettings &fs)
{
    const auto everyChar = [&](auto accepted) { return std::all_of(text.begin(), text.end(), accepted); };
    switch (settings.EditType) {
    case etString:
    case etPassword:
        return value;
    case etNumeric:
        // The whole value after the paste must read as an integer, not just the pasted text.
        if (ClassifyEditNumberText(value, fs) != entInteger || (value.contains(u'-') && !settings.Signed))
            return std::nullopt;
        return NormalizeTextValue(value, settings, fs);
    case etFloat:
    case etMoney: {
        const int kind = ClassifyEditNumberText(value, fs);
        if (kind == entOther || kind == entHex)
            return std::nullopt;
        // This check looks at the pasted text alone; a separator already in the value is not
        // counted.
        if (settings.Precision == 0 && text.contains(fs.DecimalSeparator))
            return std::nullopt;
        if (value.contains(u'-') && !settings.Signed)
            return std::nullopt;
        const QString stored = NormalizeTextValue(value, settings, fs);
        // The normalised text goes through its float value and back, so the result is the text
        // FloatValueText makes of it, normalised again. A value it cannot show refuses the paste.
        const auto shown = FloatValueText(FloatValueOf(stored, settings, fs), settings, fs);
        if (!shown)
            return std::nullopt;
        return NormalizeTextValue(*shown, settings, fs);
    }
    case etUppercase:
        // Uses QString's own case mapping, not the user's locale that typed keys use.
        return value.toUpper();
    case etLowerCase:
        return value.toLower();
    case etMixedCase:
        return CapitalizeName(value);
    case etAlphaNumeric:
        // Only the pasted characters are checked, not what the value held before.
        if (!everyChar([](QChar c) { return c.unicode() < 128 && (IsDecimalDigit(c) || isAsciiLetter(c)); }))
            return std::nullopt;
        return value;
    case etValidChars:
        if (!everyChar([&](QChar c) { return settings.ValidChars.contains(c); }))
            return std::nullopt;
        return value;
    case etRange:
    case etHex:
        break;
    }
    return std::nullopt;
}

} // namespace

TPasteResult PasteText(const TEditTypeSettings &settings, const TEditState &state, const QString &text,
                       const TFormatSettings &fs)
{
    // An empty paste, and one that makes the value longer than MaxLength, return a default result.
    if (text.isEmpty())
        return {};
    TEditState s = state;
    s.caret = std::clamp(s.caret, 0, int(s.value.size()));
    s.selStart = std::clamp(s.selStart, 0, int(s.value.size()));
    s.selLength = std::clamp(s.selLength, 0, int(s.value.size()) - s.selStart);
    TEditState next = InsertText(s, text);
    if (settings.MaxLength > 0 && next.value.size() > settings.MaxLength)
        return {};
    const std::optional<QString> pasted = pastedValue(settings, next.value, text, fs);
    if (!pasted) {
        // Refused: the value stays as it was, and the caret keeps the insertion's place, clamped
        // to that value.
        next.value = s.value;
        return {TPasteVerdict::Refused, pastedCaret(settings, next)};
    }
    next.value = *pasted;
    return {TPasteVerdict::Pasted, pastedCaret(settings, next)};
}

std::optional<QString> ValueOnLeave(const TEditTypeSettings &settings, const QString &value, bool allowNullValue,
                                    const TFormatSettings &fs)
{
    const bool decimal = settings.EditType == etFloat || settings.EditType == etMoney;
    if (value.isEmpty() && allowNullValue)
        return std::nullopt;
    if (settings.EditType == etNumeric && value.isEmpty())
        return QStringLiteral("0");
    // A decimal type is reformatted when it is empty or has decimals to show, an empty value
    // reading as 0. Returns none when FloatValueText fails, and in every other case.
    if (decimal && (value.isEmpty() || settings.Precision > 0)) {
        const auto shown = FloatValueText(value.isEmpty() ? 0.0 : FloatValueOf(value, settings, fs), settings, fs);
        if (!shown)
            return std::nullopt;
        return NormalizeTextValue(*shown, settings, fs);
    }
    return std::nullopt;
}

} // namespace controls
