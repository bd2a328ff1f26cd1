/*
 * Decides whether grid rows pass a filter and keeps the filter's list of conditions.
 * matchFilterRow walks the conditions in order, asks the caller's textOf for each one's text,
 * tests it with matchFilterItem and folds the outcomes by each item's operation. containedText and
 * containsRun are a shortcut for plain "*run*" conditions: the run is read once and searched for
 * directly, and containsRun declines wide-text cells so the caller falls back to matchFilterItem.
 * TFilter appends, inserts and removes items and picks their joining operation.
 */
#include "controls/grid/model/core/FilterMatch.h"

#include "controls/base/CellText.h"
#include "controls/base/FilterCondition.h"
#include "platform/FailureLog.h"

#include <algorithm>

namespace controls {

bool matchFilterItem(const TFilterData &item, const QString &text, const TFormatSettings &fs)
{
    QString t = text.trimmed();
    // Wide-text cells are decoded before any other step, so the prefix, the suffix and the
    // condition all see the decoded text.
    if (t.contains(QStringLiteral("|\\")))
        t = DecodeWideCellText(t);
    // A row condition is a plain substring test that ignores case, and also ignores Method, Prefix
    // and Suffix.
    if (item.Data == fcRow)
        return t.toUpper().contains(item.Condition.toUpper());
    if (!item.Prefix.isEmpty() && t.startsWith(item.Prefix))
        t.remove(0, item.Prefix.size());
    if (!item.Suffix.isEmpty()) {
        const qsizetype at = t.indexOf(item.Suffix);
        // The suffix is cut only when its first occurrence ends the text: with the suffix "kg",
        // the text "5kg" becomes "5".
        if (at >= 0 && at + item.Suffix.size() == t.size())
            t.truncate(at);
    }
    if (item.Condition.isEmpty())
        return true;
    // A literal condition is an exact, case-sensitive comparison of the stripped text, whatever
    // CaseSensitive says.
    if (item.Method == fmLiteral)
        return t == item.Condition;
    return MatchFilterCondition(item.Condition, t, item.CaseSensitive, fs);
}

namespace {

// What the condition's parser reads as more than a character: operators,
// groups, comparisons, marks, wildcards and the blanks it drops.
bool plainInCondition(QChar c)
{
    static constexpr QStringView special = u"()|&^;<>=!\"*?";
    return !c.isSpace() && !special.contains(c);
}

// Whether the characters compare as the condition's wildcard match
// compares them: equal, or equal upper-cased when case does not count.
bool sameLetter(QChar run, QChar runUpper, QChar text, bool caseSensitive)
{
    if (run == text || caseSensitive)
        return run == text;
    const char16_t c = text.unicode();
    // ASCII upper-cased here gives what QChar::toUpper gives, without a call.
    if (c < 0x80)
        return runUpper.unicode() == (c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    return runUpper == text.toUpper();
}

// A direct search for run in text; run must hold at least one character, which containedText
// ensures.
bool holdsRun(QStringView text, QStringView run, bool caseSensitive)
{
    const qsizetype n = run.size();
    const QChar first = run.front();
    const QChar firstUpper = first.toUpper();
    for (qsizetype at = 0; at + n <= text.size(); ++at) {
        if (!sameLetter(first, firstUpper, text[at], caseSensitive))
            continue;
        qsizetype k = 1;
        while (k < n && sameLetter(run[k], run[k].toUpper(), text[at + k], caseSensitive))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

} // namespace

QString containedText(const TFilterData &item)
{
    if (item.Data == fcRow || item.Method != fmExpression || !item.Prefix.isEmpty() || !item.Suffix.isEmpty())
        return {};
    const QString &condition = item.Condition;
    // With fewer than three characters no run lies between the stars, so "*" and "**" go to the
    // full matcher; "*kg*" gives the run "kg".
    if (condition.size() < 3 || condition.front() != u'*' || condition.back() != u'*')
        return {};
    const QStringView run = QStringView(condition).sliced(1, condition.size() - 2);
    if (!std::all_of(run.begin(), run.end(), plainInCondition))
        return {};
    return run.toString();
}

std::optional<bool> containsRun(const TFilterData &item, QStringView run, const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    // Wide-text cells need decoding, which only matchFilterItem does, so the caller is told to use
    // it instead.
    if (t.contains(u"|\\"))
        return std::nullopt;
    return holdsRun(t, run, item.CaseSensitive);
}

bool matchFilterRow(const std::vector<TFilterData> &items, const std::function<QString(const TFilterData &)> &textOf,
                    const TFormatSettings &fs)
{
    // The fold starts at true, so a first item joined by foAND keeps its own match, one joined by
    // foOR passes and one joined by foXOR inverts it. Example: A false with foNONE, then B true
    // with foOR, gives true.
    bool result = true;
    for (const TFilterData &item : items) {
        bool match = false;
        try {
            match = matchFilterItem(item, textOf(item), fs);
        } catch (...) { // a text the owner could not give fails the condition
            platform::logCaughtFailure("a filter condition could not read its cell");
            match = false;
        }
        switch (item.Operation) {
        // A failing foSHORT item rejects the row at once, and textOf is not asked for the
        // remaining items.
        case foSHORT:
            result = match;
            if (!match)
                return false;
            break;
        case foNONE:
            result = match;
            break;
        case foAND:
            result = result && match;
            break;
        case foXOR:
            result = result != match;
            break;
        case foOR:
            result = result || match;
            break;
        }
    }
    return result;
}

TFilterData narrowDownItem(const QString &text, int column, bool quoteBlanks)
{
    TFilterData item;
    item.CaseSensitive = false;
    item.Column = column;
    // A negative column asks for the whole row, which matchFilterItem matches as a
    // case-insensitive substring.
    if (column < 0) {
        item.Data = fcRow;
        item.Condition = text;
        return item;
    }
    item.Data = fcNormal;
    item.Condition = QStringLiteral("*") + text + QStringLiteral("*");
    // Example: the text a b becomes *a b* wrapped in double quotes.
    if (quoteBlanks && item.Condition.contains(u' '))
        item.Condition = u'"' + item.Condition + u'"';
    return item;
}

} // namespace controls

namespace controls {

TFilterData &TFilter::Add()
{
    TFilterData &item = emplace_back();
    // The first item gets foNONE, which takes its own match; later ones are ANDed with what came
    // before.
    item.Operation = size() == 1 ? foNONE : foAND;
    return item;
}

TFilterData &TFilter::Insert(int index)
{
    const auto at = begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(size()));
    // The new item keeps the default foSHORT join; the index is clamped, so -1 inserts at the
    // front and a large one appends.
    return *emplace(at);
}

TFilterData &TFilter::ColumnFilter(int Col)
{
    for (TFilterData &item : *this)
        if (item.Column == Col)
            return item;
    TFilterData &item = Add();
    item.Column = Col;
    return item;
}

bool TFilter::HasFilter(int Col) const
{
    return std::any_of(begin(), end(), [Col](const TFilterData &item) { return item.Column == Col; });
}

void TFilter::RemoveColumnFilter(int Col)
{
    std::erase_if(*this, [Col](const TFilterData &item) { return item.Column == Col; });
    // The callback runs even when the column had no item.
    if (OnColumnRemoved)
        OnColumnRemoved(Col);
}

} // namespace controls
