#pragma once
// A row tested against the grid's filter: a list of conditions, each on one
// column's text (or on the whole row), joined in order by their operation.
// The grid hands each condition the text it names; the matching is here.
#include "controls/base/FormatSettings.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace controls {

enum TFilterCells : std::uint8_t { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
enum TFilterOperation : std::uint8_t { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterMethod : std::uint8_t { fmExpression, fmLiteral };

struct TFilterData {
    int Column = 0; // a real column; grids have more than 32767 of them
    QString Condition;
    bool CaseSensitive = true;
    TFilterCells Data = fcVirtual;
    QString Prefix;
    QString Suffix;
    TFilterOperation Operation = foSHORT;
    TFilterMethod Method = fmExpression;
};

// The grid's conditions. Copying carries the items only: the repaint hook
// belongs to the grid that owns the list.
class TFilter : public std::vector<TFilterData> {
public:
    TFilter() = default;
    TFilter(const TFilter &other) : std::vector<TFilterData>(other) {}
    TFilter &operator=(const TFilter &other)
    {
        std::vector<TFilterData>::operator=(other);
        return *this;
    }
    TFilter &operator=(const std::vector<TFilterData> &items)
    {
        std::vector<TFilterData>::operator=(items);
        return *this;
    }
    // Appends an item joined by foNONE when it is the only one, else foAND.
    TFilterData &Add();
    // A new item at index (cut to the items' range), joined by foSHORT.
    TFilterData &Insert(int index);
    // The first item of the column; a new one added for it when none is.
    TFilterData &ColumnFilter(int Col);
    bool HasFilter(int Col) const;
    // Every item of the column goes; the owner repaints its header cell.
    void RemoveColumnFilter(int Col);
    std::function<void(int Col)> OnColumnRemoved;
};

// Whether one condition holds for its text (untrimmed, as the grid gives
// it; wide-text cells are decoded here).
bool matchFilterItem(const TFilterData &item, const QString &text, const TFormatSettings &fs = formatSettings());

// Whether the row passes: textOf gives each condition the text its Data
// and Column name.
bool matchFilterRow(const std::vector<TFilterData> &items, const std::function<QString(const TFilterData &)> &textOf,
                    const TFormatSettings &fs = formatSettings());

// The run of characters a condition asks its text to hold ("*run*" with
// no operator, mark, wildcard or blank inside), or an empty string when the
// condition asks anything else. Such a condition is tested with
// containsRun, which reads it once for all rows.
QString containedText(const TFilterData &item);

// Whether the text holds the condition's run (its containedText, not
// empty), as matchFilterItem finds; none for a wide-text cell, which only
// matchFilterItem decodes.
std::optional<bool> containsRun(const TFilterData &item, QStringView run, const QString &text);

// The condition that narrows the rows to those holding text: in the whole
// row (column -1) or in one column.
TFilterData narrowDownItem(const QString &text, int column, bool quoteBlanks);

} // namespace controls
