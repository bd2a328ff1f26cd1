/*
 * Answers three questions about the grid's default editor as pure functions of its text and
 * selection: the verdict on one typed character, the text after a paste, and the completion of
 * what was typed from a list. Each entry point first clamps the given selection into the text with
 * inside(), then branches on the editor type in the rules. Typed characters are judged alone, with
 * only the current text as context, while a paste builds the whole resulting text first and then
 * checks it against the length limit and the number classification. No state is kept between
 * calls.
 */
#include "controls/grid/model/core/EditorFilters.h"

#include "controls/base/NumberText.h"
#include "controls/base/TextTransform.h"

#include <QStringList>

#include <algorithm>

namespace controls {

namespace {

constexpr QChar kBack = u'\b';
constexpr QChar kTabKey = u'\t';
constexpr QChar kEnter = u'\r';
constexpr QChar kEscape = QChar(27);

// These keys pass every numeric filter whatever the text holds.
bool isEditKey(QChar c) { return c == kBack || c == kTabKey || c == kEnter || c == kEscape; }

TCharFilter verdict(TCharVerdict v, QChar ch) { return TCharFilter{v, ch, false}; }

// An editor's selection always lies inside its text; callers' may not.
TEditorText inside(const TEditorText &s)
{
    TEditorText r = s;
    const int length = int(r.text.size());
    // selStart is clamped first so selLength is bounded by the corrected start: text "abc" with
    // selStart 5 and selLength 2 gives selStart 3 and selLength 0.
    r.selStart = std::clamp(r.selStart, 0, length);
    r.selLength = std::clamp(r.selLength, 0, length - r.selStart);
    return r;
}

TCharFilter filterNumeric(QChar ch, const TEditorText &state, bool allowMinus)
{
    if (isEditKey(ch) || ch.isDigit())
        return verdict(TCharVerdict::Accept, ch);
    // A minus is taken only at the very start and only when the text has none yet; anything else
    // beeps.
    if (allowMinus && ch == u'-' && !state.text.contains(u'-') && state.selStart == 0)
        return verdict(TCharVerdict::Accept, ch);
    return verdict(TCharVerdict::Beep, ch);
}

TCharFilter filterFloat(QChar ch, const TEditorText &state, bool allowMinus, bool ctrlDown, const TFormatSettings &fs)
{
    // Characters outside this set are accepted while Ctrl is down and silently dropped otherwise.
    const bool known = isEditKey(ch) || ch.isDigit() || ch == u',' || ch == u'.' || (allowMinus && ch == u'-');
    if (!known)
        return verdict(ctrlDown ? TCharVerdict::Accept : TCharVerdict::Drop, ch);
    if (ch == fs.DecimalSeparator) {
        // One separator: a second one only replaces a selected one.
        const QString outside = state.text.left(state.selStart) + state.text.mid(state.caret());
        return verdict(outside.contains(ch) ? TCharVerdict::Drop : TCharVerdict::Accept, ch);
    }
    // This is tested after the decimal separator, so when both separators are the same character
    // the decimal rule decides.
    if (ch == fs.ThousandSeparator)
        return verdict(TCharVerdict::Drop, ch);
    // A minus beeps unless it goes at the start of a text without one, or the selection holds the
    // existing minus it would replace.
    if (ch == u'-' && (state.selStart != 0 || state.text.contains(u'-')) && !state.selects(u'-'))
        return verdict(TCharVerdict::Beep, ch);
    return verdict(TCharVerdict::Accept, ch);
}

TCharFilter filterValidChars(QChar ch, const TEditorFilterRules &rules)
{
    if (ch == kBack || ch == kEnter)
        return verdict(TCharVerdict::Accept, ch);
    // With no explicit list, a character must be below 256 and in validCharSet; Tab and Escape get
    // no exemption here.
    const bool ok = rules.validChars.isEmpty() ? ch.unicode() < 256 && rules.validCharSet.contains(ch)
                                               : rules.validChars.contains(ch);
    return verdict(ok ? TCharVerdict::Accept : TCharVerdict::Beep, ch);
}

bool allCharsIn(const QString &text, const QString &allowed)
{
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

} // namespace

bool isDefaultEditType(TEditorType type)
{
    switch (type) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
    case edValidChars:
    case edPositiveFloat:
        return true;
    default:
        return false;
    }
}

TCharFilter filterEditorChar(QChar ch, const TEditorText &given, const TEditorFilterRules &rules,
                             const TFormatSettings &fs)
{
    const TEditorText state = inside(given);
    // A full editor takes only the keys that edit or leave it.
    if (rules.lengthLimit > 0 && state.text.size() >= rules.lengthLimit && state.selLength == 0
        && !(ch == kBack || ch == kEscape || ch == kEnter))
        return verdict(TCharVerdict::Drop, ch);
    // The length check comes before the type filters, so in a full numeric editor even a digit is
    // dropped rather than beeped.
    switch (rules.type) {
    case edNumeric:
        return filterNumeric(ch, state, true);
    case edPositiveNumeric:
        return filterNumeric(ch, state, false);
    case edFloat:
        return filterFloat(ch, state, true, rules.ctrlDown, fs);
    case edPositiveFloat:
        return filterFloat(ch, state, false, rules.ctrlDown, fs);
    case edCapital:
    case edUpperCase:
        return verdict(TCharVerdict::Accept, ch.toUpper());
    case edLowerCase:
        return verdict(TCharVerdict::Accept, ch.toLower());
    case edMixedCase:
        // The character goes in as typed; the flag asks the caller to recapitalise the whole text
        // afterwards.
        return TCharFilter{TCharVerdict::Accept, ch, true};
    case edValidChars:
        return filterValidChars(ch, rules);
    default:
        return verdict(TCharVerdict::Accept, ch);
    }
}

std::optional<TEditorText> pasteIntoEditor(const QString &clip, const TEditorText &given,
                                           const TEditorFilterRules &rules, const TFormatSettings &fs)
{
    const TEditorText state = inside(given);
    // A limit below 1 means none; a clip that is longer than the limit on its own is refused
    // before anything is built.
    const bool limited = rules.lengthLimit >= 1;
    if (limited && clip.size() > rules.lengthLimit)
        return std::nullopt;
    QString value = clip;
    // One line copied from a spreadsheet ends with its line break.
    if (const int crlf = value.indexOf(QStringLiteral("\r\n")); crlf >= 0 && crlf == value.size() - 2)
        value.chop(2);
    TEditorText result;
    // caret() is the selection's end, so the selected part is replaced: "abcd" with selStart 1,
    // selLength 2 and value "X" gives "aXd", selStart 1, selLength 1.
    result.text = state.text.left(state.selStart) + value + state.text.mid(state.caret());
    if (state.selLength > 0) {
        result.selStart = state.selStart;
        result.selLength = int(value.size());
    } else {
        result.selStart = state.selStart + int(value.size());
    }
    if (limited && result.text.size() > rules.lengthLimit)
        return std::nullopt;
    // The whole resulting text is classified, not the clip alone, so pasting "5" behind "-" gives
    // "-5", an integer.
    const int kind = ClassifyNumberText(result.text, fs);
    switch (rules.type) {
    case edNumeric:
        return kind == ntInteger ? std::optional(result) : std::nullopt;
    case edPositiveNumeric:
        // The positive types refuse any minus, even in a text that classifies as a number.
        return kind == ntInteger && !result.text.contains(u'-') ? std::optional(result) : std::nullopt;
    case edFloat:
        return kind == ntInteger || kind == ntDecimal ? std::optional(result) : std::nullopt;
    case edPositiveFloat:
        return (kind == ntInteger || kind == ntDecimal) && !result.text.contains(u'-') ? std::optional(result)
                                                                                       : std::nullopt;
    case edMixedCase:
        result.text = CapitalizeName(result.text);
        return result;
    case edLowerCase:
        result.text = result.text.toLower();
        return result;
    case edCapital:
    case edUpperCase:
        result.text = result.text.toUpper();
        return result;
    case edValidChars:
        // The same fallback to validCharSet as for typing, but without the below-256 check.
        return allCharsIn(result.text, rules.validChars.isEmpty() ? rules.validCharSet : rules.validChars)
                   ? std::optional(result)
                   : std::nullopt;
    default:
        return result;
    }
}

std::optional<TEditorText> lookupCompletion(const TEditorText &given, const QStringList &items, bool caseSensitive)
{
    const TEditorText state = inside(given);
    if (state.selLength > 0)
        return std::nullopt;
    // Text after the caret is dropped: the completion replaces it.
    const QString typed = state.text.left(state.caret());
    // Nothing typed yet completes nothing: an emptied editor stays empty.
    if (typed.isEmpty())
        return std::nullopt;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const QString &item : items) {
        if (!item.startsWith(typed, cs))
            continue;
        TEditorText result;
        // The typed part keeps its own case: "ap" matching "Apple" case-insensitively gives
        // "apple", selStart 2, selLength 3.
        result.text = typed + item.mid(typed.size());
        result.selStart = int(typed.size());
        result.selLength = int(result.text.size() - typed.size());
        return result;
    }
    return std::nullopt;
}

} // namespace controls
