/*
 * Type-ahead matching for the multi-column list. TLookupIndex keeps the texts, their upper-cased
 * forms and index orders sorted by them, so a prefix search is a binary search. rebuild must
 * follow every change to the texts, and it drops the case-sensitive order, which is then built
 * lazily on first use. TPopupLookup builds up typed characters in m_entry across calls and starts
 * over from the single key when the built-up entry stops matching.
 */
#include "controls/dropdown/core/LookupMatching.h"

#include <algorithm>
#include <numeric>

namespace controls::multicol {

// QString::toUpper, with no locale.
QString foldCase(const QString &text) { return text.toUpper(); }

void TLookupIndex::rebuild(const QStringList &texts)
{
    m_texts = texts;
    m_folded.clear();
    m_folded.reserve(texts.size());
    for (const QString &text : texts)
        m_folded.append(foldCase(text));
    m_foldedOrder = sortedOrder(m_folded);
    m_textOrder.reset();
}

void TLookupIndex::clear()
{
    m_texts.clear();
    m_folded.clear();
    m_foldedOrder.clear();
    m_textOrder.reset();
}

TLookupIndex::TOrder TLookupIndex::sortedOrder(const QStringList &texts)
{
    TOrder order(std::size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps equal texts in index order; QString's operator< compares by UTF-16 code
    // units.
    std::stable_sort(order.begin(), order.end(), [&texts](int a, int b) { return texts.at(a) < texts.at(b); });
    return order;
}

// Texts starting with key sort together, beginning at lower_bound, and partition_point finds where
// they end. min_element then picks the lowest item index, not the alphabetically first: for
// {"Beta", "Bar", "Alpha"} and "B" the range is [1, 0], giving 0.
int TLookupIndex::firstWithPrefix(const QStringList &texts, const TOrder &order, const QString &key)
{
    const auto from = std::lower_bound(order.begin(), order.end(), key,
                                       [&texts](int entry, const QString &k) { return texts.at(entry) < k; });
    const auto to =
        std::partition_point(from, order.end(), [&texts, &key](int entry) { return texts.at(entry).startsWith(key); });
    if (from == to)
        return -1;
    return *std::min_element(from, to);
}

int TLookupIndex::findPrefix(const QString &key, bool caseSensitive) const
{
    if (key.isEmpty())
        return -1;
    // Case-insensitive search uses the index built by rebuild and folds the key the same way.
    if (!caseSensitive)
        return firstWithPrefix(m_folded, m_foldedOrder, foldCase(key));
    // Built on the first case-sensitive search and kept until rebuild or clear.
    if (!m_textOrder)
        m_textOrder = sortedOrder(m_texts);
    return firstWithPrefix(m_texts, *m_textOrder, key);
}

// Always case-insensitive and exact on the folded text; among duplicates the lowest index wins.
int TLookupIndex::indexOfText(const QString &text) const
{
    const QString wanted = foldCase(text);
    const auto from = std::lower_bound(m_foldedOrder.begin(), m_foldedOrder.end(), wanted,
                                       [this](int entry, const QString &k) { return m_folded.at(entry) < k; });
    const auto to = std::partition_point(from, m_foldedOrder.end(),
                                         [this, &wanted](int entry) { return m_folded.at(entry) == wanted; });
    if (from == to)
        return -1;
    return *std::min_element(from, to);
}

std::optional<TEditCompletion> completeTypedText(const TLookupIndex &lookup, const QString &text, int caret)
{
    // A caret past the end takes the whole text; a caret at or below 0 takes nothing and gives no
    // completion.
    const QString typed = text.left(std::max(0, caret));
    if (typed.isEmpty())
        return std::nullopt;
    const QString key = foldCase(typed);
    // Example: item "Apple", text "apx" with caret 2: the typed part is "ap", and the completion
    // is "ap" + "ple" = "apple" with length 2, keeping the user's case for the typed part.
    const int found = lookup.findPrefix(typed, false);
    if (found < 0)
        return std::nullopt;
    // The rest of the entry after the typed part, however long.
    return TEditCompletion{typed + lookup.text(found).mid(key.size()), found, int(key.size())};
}

TPopupLookup::TResult TPopupLookup::key(QChar key, const TEditSnapshot &edit, const TLookupIndex &lookup,
                                        bool caseSensitive)
{
    constexpr char16_t Backspace = 8;
    constexpr char16_t Tab = 9;
    // Backspace and Tab are never added to the entry.
    if (key.unicode() != Backspace && key.unicode() != Tab)
        m_entry += key;
    if (key.unicode() == Backspace) {
        TEditSnapshot after;
        // Without a selection, backspace drops the entry's last character. With one, the selected
        // characters are cut from the edit's text while m_entry stays as it was; the caret goes to
        // the end and no row is returned.
        if (edit.selLength == 0) {
            m_entry.chop(1);
            after.text = m_entry;
        } else {
            after.text = edit.text;
            after.text.remove(edit.selStart, edit.selLength);
        }
        after.selStart = int(after.text.size());
        return {-1, after};
    }
    const auto found = [&](int row, int typedLength) {
        const QString &text = lookup.text(row);
        return TResult{row, TEditSnapshot{text, typedLength, int(text.size()) - typedLength}};
    };
    // On a match the whole item text is returned with the typed part before selStart and the rest
    // selected: entry "ap" against "Apple" gives selStart 2 and selLength 3.
    if (const int row = lookup.findPrefix(m_entry, caseSensitive); row >= 0)
        return found(row, std::min(int(m_entry.size()), int(lookup.text(row).size())));
    // Tab never starts a new search.
    if (key.unicode() != Tab) {
        if (const int row = lookup.findPrefix(QString(key), caseSensitive); row >= 0) {
            // A new search starts with this character.
            m_entry = QString(key);
            return found(row, std::min(1, int(lookup.text(row).size())));
        }
    }
    // With no match the entry is cleared and the default TResult is returned.
    m_entry.clear();
    return {};
}

} // namespace controls::multicol
