/*
 * Turns the texts of a sort column into one key per row and compares rows by those keys. The two
 * resolve functions pick a concrete style for ssAutomatic and ssAlphaNumeric* from the column's
 * texts. TColumnSortKeys::fromTexts then reads every text once into numbers, plain texts or
 * collation keys. TRowSortComparer builds a column's keys through MakeKeys the first time a
 * comparison reaches that column, and compareFrom walks the columns until one differs. sortedOrder
 * carries the first column's key beside each row number and asks the other columns only on ties.
 */
#include "controls/grid/model/core/SortCompare.h"

#include "controls/base/DateText.h"
#include "controls/base/NumberText.h"
#include "controls/grid/model/core/SortKernel.h"
#include "controls/grid/model/core/TypedText.h"

#include <QLocale>

namespace controls {

namespace {

bool readsAsNumber(const QString &text, const TFormatSettings &fs)
{
    const int kind = ClassifyNumberText(text, fs);
    // Only the integer, decimal and exponent classes count as numbers.
    return kind == ntInteger || kind == ntDecimal || kind == ntExponent;
}

QString asciiUpper(const QString &text)
{
    QString upper = text;
    // Only 'a' to 'z' are raised, so letters outside ASCII keep their case and compare by code
    // unit.
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return upper;
}

// A NaN is neither less nor greater than anything, so it compares equal to every value.
int sign(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

double dateTimeOf(const QString &text, const TFormatSettings &fs)
{
    TDateTime value = 0;
    // Empty or unreadable texts read as day 0 rather than as no value, so in date keys every row
    // counts as a number.
    if (text.isEmpty() || !ParseLocaleDateTime(text, value, fs))
        return 0;
    return value;
}

} // namespace

TSortStyle resolveAutomaticStyle(const std::vector<QString> &texts, bool ignoreCase, const TFormatSettings &fs)
{
    // Only non-empty texts are counted, and a text may count as both a number and a date; numbers
    // are tested first. Each kind needs a strict majority: 3 of 5 gives 6 > 5, but 2 of 4 gives 4
    // > 4, which fails. With no non-empty text, any is 0 and the text style is chosen.
    int any = 0;
    int numbers = 0;
    int dates = 0;
    int times = 0;
    bool anyTime = false;
    for (const QString &t : texts) {
        if (t.isEmpty())
            continue;
        ++any;
        numbers += readsAsNumber(t, fs);
        const bool hasTime = t.contains(fs.TimeSeparator);
        if (LooksLikeDate(t, fs)) {
            ++dates;
            // Only texts that also look like dates can set anyTime.
            anyTime = anyTime || hasTime;
        }
        times += hasTime && sortTimeOf(t, fs).has_value();
    }
    // The kind most of the texts are: a stray word among numbers, dates or
    // times reads as 0 there, and a stray number among words sorts as text.
    if (numbers * 2 > any)
        return ssNumeric;
    if (dates * 2 > any)
        return anyTime ? ssDateTime : ssDate;
    if (times * 2 > any)
        return ssTime;
    return ignoreCase ? ssAlphaNoCase : ssAlphabetic;
}

TSortStyle resolveAlphaNumericStyle(TSortStyle style, const std::vector<QString> &texts, const TFormatSettings &fs)
{
    if (style != ssAlphaNumeric && style != ssAlphaNumericNoCase)
        return style;
    // One non-empty text that is no number makes the column text; a column of only empty texts
    // resolves to numbers.
    for (const QString &t : texts)
        if (!t.isEmpty() && !readsAsNumber(t, fs))
            return style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
    return ssNumeric;
}

std::optional<double> sortNumberOf(const QString &text, const TSortKeyRule &rule)
{
    // The first occurrence of the suffix, and then of the prefix, is removed wherever it stands,
    // and only the first decimal separator becomes '.'. With prefix "$", ssFinancial and ',' for
    // thousands, "$1,234.5" becomes "1234.5" before parsePlainNumber reads it. A text of only
    // spaces reads as 0.
    QString t = text;
    if (!rule.Suffix.isEmpty()) {
        const qsizetype at = t.indexOf(rule.Suffix);
        if (at >= 0)
            t.remove(at, rule.Suffix.size());
    }
    if (!rule.Prefix.isEmpty()) {
        const qsizetype at = t.indexOf(rule.Prefix);
        if (at >= 0)
            t.remove(at, rule.Prefix.size());
    }
    if (rule.Style == ssFinancial)
        t.remove(rule.Format.ThousandSeparator);
    if (rule.Format.DecimalSeparator != u'.') {
        const qsizetype at = t.indexOf(rule.Format.DecimalSeparator);
        if (at >= 0)
            t[at] = u'.';
    }
    t = t.trimmed();
    if (t.isEmpty())
        return 0.0;
    return parsePlainNumber(t);
}

std::optional<double> sortTimeOf(const QString &text, const TFormatSettings &fs)
{
    const QStringList parts = text.trimmed().split(fs.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Each part must be a whole, non-negative int; missing seconds stay 0, and encodeTime decides
    // whether the values make a time.
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<int> v = parseWholeInt(parts[i]);
        if (!v || *v < 0)
            return std::nullopt;
        values[i] = *v;
    }
    const std::optional<TDateTime> t = encodeTime(values[0], values[1], values[2]);
    if (!t)
        return std::nullopt;
    return *t;
}

std::unique_ptr<TColumnSortKeys> TColumnSortKeys::fromTexts(std::vector<QString> texts, const TSortKeyRule &rule)
{
    auto keys = std::make_unique<TColumnSortKeys>();
    const std::size_t n = texts.size();
    // Blank flags are taken first because the default branch moves the texts into the keys.
    keys->m_blank.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        keys->m_blank[i] = texts[i].isEmpty();
    const TFormatSettings &fs = rule.Format;
    // A text that read gives no value for keeps 0 and is marked as no number; the date and time
    // readers always give a value.
    const auto numbersBy = [&](auto read) {
        keys->m_kind = Kind::Numbers;
        keys->m_numbers.resize(n);
        keys->m_isNumber.assign(n, 1);
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<double> v = read(texts[i]);
            keys->m_numbers[i] = v.value_or(0);
            keys->m_isNumber[i] = v.has_value();
        }
    };
    switch (rule.Style) {
    case ssNumeric:
    case ssFinancial:
        numbersBy([&](const QString &t) { return sortNumberOf(t, rule); });
        break;
    case ssDate:
    case ssDateTime:
        numbersBy([&](const QString &t) { return std::optional<double>(dateTimeOf(t, fs)); });
        break;
    case ssTime:
        numbersBy([&](const QString &t) { return std::optional<double>(sortTimeOf(t, fs).value_or(0)); });
        break;
    case ssShortDateEU:
        numbersBy([](const QString &t) { return std::optional<double>(ParseDateDMY(t)); });
        break;
    case ssShortDateUS:
        numbersBy([](const QString &t) { return std::optional<double>(ParseDateMDY(t)); });
        break;
    case ssAnsiAlphaCase:
    case ssAnsiAlphaNoCase: {
        keys->m_kind = Kind::Collated;
        QCollator collator{rule.Locale};
        const bool noCase = rule.Style == ssAnsiAlphaNoCase;
        collator.setCaseSensitivity(noCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        // The C locale's keys are the texts' code units, whatever the case
        // setting: there the texts are folded first.
        const bool fold = noCase && rule.Locale.language() == QLocale::C;
        // Each text gets its collation key once, so comparisons compare keys rather than collating
        // the texts again.
        keys->m_collated.reserve(n);
        for (const QString &t : texts)
            keys->m_collated.push_back(collator.sortKey(fold ? t.toCaseFolded() : t));
        break;
    }
    case ssAlphaNoCase:
        keys->m_kind = Kind::Texts;
        keys->m_texts.reserve(n);
        for (const QString &t : texts)
            keys->m_texts.push_back(asciiUpper(t));
        break;
    case ssHTML:
        keys->m_kind = Kind::Texts;
        keys->m_texts.reserve(n);
        for (const QString &t : texts)
            keys->m_texts.push_back(strippedCellText(t));
        break;
    case ssAlphabetic:
    case ssAlphaCase:
    default: // and anything unresolved: the texts as they are, by UTF-16 code unit
        keys->m_kind = Kind::Texts;
        keys->m_texts = std::move(texts);
        break;
    }
    return keys;
}

std::unique_ptr<TColumnSortKeys> TColumnSortKeys::fromNumbers(std::vector<double> numbers, std::vector<bool> blanks)
{
    auto keys = std::make_unique<TColumnSortKeys>();
    keys->m_kind = Kind::Numbers;
    // Every row counts as a number; blanks is cut, or padded with false, to the number count.
    keys->m_isNumber.assign(numbers.size(), 1);
    keys->m_numbers = std::move(numbers);
    blanks.resize(keys->m_numbers.size());
    keys->m_blank.assign(blanks.begin(), blanks.end());
    return keys;
}

int TColumnSortKeys::compare(int a, int b) const
{
    // a and b must be rows below count(); they are not checked. In Numbers, a row that holds no
    // number comes before any row that does, whatever the values.
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    switch (m_kind) {
    case Kind::Numbers:
        if (m_isNumber[ia] != m_isNumber[ib])
            return m_isNumber[ia] ? 1 : -1;
        return sign(m_numbers[ia], m_numbers[ib]);
    case Kind::Texts: {
        const int r = QString::compare(m_texts[ia], m_texts[ib], Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case Kind::Collated: {
        const int r = m_collated[ia].compare(m_collated[ib]);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    }
    return 0;
}

TRowSortComparer::TRowSortComparer(std::vector<TSortColumnRule> columns, bool ignoreBlanks, TSortBlankPosition blankPos)
    : m_columns(std::move(columns)), m_keys(m_columns.size()), m_ignoreBlanks(ignoreBlanks), m_blankPos(blankPos)
{
}

const TColumnSortKeys &TRowSortComparer::keysOf(std::size_t i)
{
    // Builds the column's keys on first use and keeps them for the comparer's lifetime; the column
    // must have MakeKeys set by the time this is reached.
    if (!m_keys[i])
        m_keys[i] = m_columns[i].MakeKeys();
    return *m_keys[i];
}

int TRowSortComparer::compare(int a, int b) { return compareFrom(0, a, b); }

int TRowSortComparer::compareFrom(std::size_t first, int a, int b)
{
    // The blank placement returns before Descending is applied, so blanks stay where blankPos puts
    // them in either direction. A column without Compare must have MakeKeys, because keysOf calls
    // it.
    for (std::size_t i = first; i < m_columns.size(); ++i) {
        const TSortColumnRule &rule = m_columns[i];
        // Blanks go by blankPos whoever compares, the owner included.
        if (m_ignoreBlanks && rule.MakeKeys) {
            const TColumnSortKeys &keys = keysOf(i);
            if (keys.blank(a) != keys.blank(b)) {
                const int blankFirst = keys.blank(a) ? -1 : 1;
                return m_blankPos == blFirst ? blankFirst : -blankFirst;
            }
        }
        int r = 0;
        if (rule.Compare) {
            r = rule.Compare(a, b);
            // The owner's result is reduced to its sign before the direction is applied.
            r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        } else {
            r = keysOf(i).compare(a, b);
        }
        if (r != 0)
            return rule.Descending ? -r : r;
    }
    return 0;
}

namespace {

// The first column's key beside its row: the class orders blanks (when
// placed apart), texts that hold no number and numbers, in the direction.
struct TNumberItem {
    std::int8_t cls;
    double value;
    int row;
};
// A view of the key, which the keys hold while the sort runs: no count
// to touch when an item moves.
struct TTextItem {
    const QChar *text;
    qsizetype size;
    int row;
    std::int8_t cls;
};

} // namespace

std::vector<int> TRowSortComparer::sortedOrder(int count)
{
    // Falls back to the generic stable sort for no columns, fewer than two rows, a custom
    // first-column comparison, collation keys, or keys for fewer rows than count. The Compare test
    // runs before keysOf, so custom columns build no keys here.
    if (m_columns.empty() || count < 2 || m_columns[0].Compare || keysOf(0).kind() == TColumnSortKeys::Kind::Collated
        || keysOf(0).count() < count)
        return stableSortOrder(count, [this](int a, int b) { return before(a, b); });
    const TColumnSortKeys &keys = keysOf(0);
    const bool descending = m_columns[0].Descending;
    const bool more = m_columns.size() > 1;
    // Classes order items before values. Blanks get -1 (blFirst) or 2, outside the 0 and 1 of
    // other rows, so they stay first or last in either direction. Descending swaps 0 and 1, which
    // puts numbers before texts that hold none.
    const auto classOf = [&](int row, std::int8_t normal) -> std::int8_t {
        if (m_ignoreBlanks && keys.blank(row))
            return m_blankPos == blFirst ? -1 : 2;
        return descending ? static_cast<std::int8_t>(1 - normal) : normal;
    };
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    if (keys.kind() == TColumnSortKeys::Kind::Numbers) {
        std::vector<TNumberItem> items(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r)
            items[static_cast<std::size_t>(r)] = {classOf(r, keys.isNumber(r) ? 1 : 0),
                                                  descending ? -keys.number(r) : keys.number(r), r};
        stableSortItems(items, [&](const TNumberItem &x, const TNumberItem &y) {
            if (x.cls != y.cls)
                return x.cls < y.cls;
            if (x.value < y.value)
                return true;
            // Equal values with no further column are not before each other, so the stable sort
            // keeps row order; otherwise the later columns decide, each in its own direction.
            if (y.value < x.value || !more)
                return false;
            return compareFrom(1, x.row, y.row) < 0;
        });
        for (const TNumberItem &i : items)
            order.push_back(i.row);
        return order;
    }
    // Here the keys are texts, since Numbers returned above and Collated took the generic path.
    // Items point into the keys' strings, which m_keys keeps alive through the sort.
    std::vector<TTextItem> items(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        const QString &text = keys.text(r);
        items[static_cast<std::size_t>(r)] = {text.constData(), text.size(), r, classOf(r, 0)};
    }
    stableSortItems(items, [&](const TTextItem &x, const TTextItem &y) {
        if (x.cls != y.cls)
            return x.cls < y.cls;
        const int c =
            QtPrivate::compareStrings(QStringView(x.text, x.size), QStringView(y.text, y.size), Qt::CaseSensitive);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return more && compareFrom(1, x.row, y.row) < 0;
    });
    for (const TTextItem &i : items)
        order.push_back(i.row);
    return order;
}
} // namespace controls
