/*
 * Turns a stored sort specifier into one of the variant's cases, and writes the column and indexed
 * forms back as text. Parsing only classifies the text: the caller acts on the returned case and
 * picks the matching message for the error cases.
 */
#include "controls/grid/model/core/SortSpecifier.h"

#include "controls/base/NumberText.h"

namespace controls {

TSortSpecifier parseSortSpecifier(const QString &text)
{
    if (text.isEmpty())
        return TSortSpecifierNone{};
    // A lone direction letter such as "u" has no column after it, so it counts as too short rather
    // than as a column sort.
    if (text.size() < 2)
        return TSortSpecifierTooShort{};
    if (text.contains(QStringLiteral("i;"))) {
        TSortSpecifierIndexed indexed;
        const QString rest = text.mid(2);
        if (!rest.isEmpty())
            indexed.Indexes.LoadFromString(rest);
        return indexed;
    }
    TSortSpecifierColumn column;
    // For "d2" no 'u' appears, so Ascending is false and "2" parses to column 2. For "u-1" the
    // negative value leaves Column empty.
    column.Ascending = text.contains(u'u');
    const std::optional<int> value = parseWholeInt(QStringView(text).mid(1));
    if (value && *value >= 0)
        column.Column = value;
    return column;
}

QString sortSpecifierText(int column, bool ascending)
{
    return (ascending ? QStringLiteral("u") : QStringLiteral("d")) + QString::number(column);
}

QString sortSpecifierText(const TSortIndexList &indexes) { return QStringLiteral("i;") + indexes.SaveToString(); }

QString invalidSortSpecifierMessage() { return QStringLiteral("Invalid sort settings specifier"); }
QString noSortIndexesMessage() { return QStringLiteral("No indexes specified for indexed sort"); }

} // namespace controls
