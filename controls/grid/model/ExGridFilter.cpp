// Filtering the string grid: the rows that fail the filter leave as one
// filter level of the hidden rows, and a level, when removed, brings back
// its own rows only.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "platform/ScopeGuard.h"

#include <cmath>
#include <optional>
#include <typeinfo>

namespace controls {

TFilter &TExStringGrid::Filter()
{
    TFilter &filter = sortFilter().filter;
    if (!filter.OnColumnRemoved)
        filter.OnColumnRemoved = [this](int ACol) { RepaintCell(DisplColIndex(ACol), 0); };
    return filter;
}
const TFilter &TExStringGrid::Filter() const { return sortFilter().filter; }
bool TExStringGrid::FilterActive() const { return sortFilter().filterActive; }
int TExStringGrid::FilterLevel() const { return m_structure->filterLevel; }

bool TExStringGrid::mayMatchRowsItself() const { return typeid(*this) != typeid(TExStringGrid); }

bool TExStringGrid::MatchFilter(int ARow)
{
    const auto textOf = [&](const TFilterData &item) -> QString {
        switch (item.Data) {
        case fcVirtual:
            return Cells(item.Column, ARow);
        case fcNormal:
            return GetGridCell(item.Column, ARow);
        case fcStripHTML:
            return GetStrippedCell(item.Column, ARow);
        case fcCalculated:
            return ReadCellText(item.Column, ARow);
        case fcRow: {
            QStringList texts;
            for (int c = 0; c < TotalColCount(); ++c)
                texts.push_back(GetGridCell(c, ARow));
            return texts.join(u'\n');
        }
        }
        return {};
    };
    bool accept = matchFilterRow(sortFilter().filter, textOf);
    if (OnCustomFilter)
        OnCustomFilter(this, ARow, accept);
    return accept;
}

void TExStringGrid::FilterRow(int ARow)
{
    if (!MatchFilter(ARow))
        HideRow(RealRowIndex(ARow));
}

// A filter of one condition on a column's own text that asks for a run of
// characters (what a narrow-down sets) is read once for all rows instead of
// parsed again for each: the same verdicts in a fraction of the time.
struct TContainedTest {
    const TFilterData *item = nullptr;
    QString run;
};

static TContainedTest containedTest(const TFilter &filter, bool customFilter)
{
    if (filter.size() != 1 || customFilter || filter.front().Data != fcNormal)
        return {};
    QString run = containedText(filter.front());
    if (run.isEmpty())
        return {};
    return {&filter.front(), std::move(run)};
}

// A single condition's verdict joined to the row's starting "passes".
static bool joinSingle(TFilterOperation operation, bool match)
{
    switch (operation) {
    case foXOR:
        return !match;
    case foOR:
        return true;
    case foSHORT:
    case foNONE:
    case foAND:
        break;
    }
    return match;
}

void TExStringGrid::ApplyFilter()
{
    sortFilter().filterFixedRows = FixedRows();
    // A descendant's own MatchFilter is asked for every row.
    const bool ownMatch = mayMatchRowsItself();
    const TContainedTest contained = containedTest(sortFilter().filter, static_cast<bool>(OnCustomFilter) || ownMatch);
    const auto passes = [&](int r) {
        if (!contained.item)
            return MatchFilter(r);
        const TFilterData &item = *contained.item;
        const std::optional<bool> match = containsRun(item, contained.run, GetGridCell(item.Column, r));
        return match ? joinSingle(item.Operation, *match) : MatchFilter(r);
    };
    std::vector<int> failing;
    const int total = RowCount() - FixedFooters() - FixedRows();
    failing.reserve(static_cast<std::size_t>(std::max(total, 0)));
    int tested = 0;
    int percent = 0;
    const auto progress = [&] {
        percent = static_cast<int>(std::lround(100.0 * tested / total));
        OnFilterProgress(this, percent);
    };
    for (int r = FixedRows(); r <= RowCount() - FixedFooters() - 1; ++r) {
        if (FilterNormalCellsOnly()) {
            const TCellType kind = GetCellType(0, r);
            if (kind == ctNode || kind == ctSummary)
                continue;
        }
        if (!passes(r))
            failing.push_back(r);
        ++tested;
        if (OnFilterProgress && total > 0)
            progress();
    }
    HideRowList(failing);
    if (OnFilterProgress && total > 0)
        OnFilterProgress(this, percent);
}

// Rows of the latest level inside a contracted node pass to the node: the
// level lifted, they stay hidden under it until it expands.
static void handLevelToContractedNodes(TExStringGrid &grid, THiddenRows<THiddenRowCells> &rows, int level)
{
    for (int d = grid.FixedRows(); d < grid.RowCount(); ++d) {
        if (!grid.IsNode(d) || !grid.GetNodeState(d) || grid.GetNodeSpan(d) <= 0)
            continue;
        const TRealRow real = grid.realOf(TDisplRow(d));
        for (TRealRow k = real + 1; k < real + grid.GetNodeSpan(d); ++k)
            if (auto *item = rows.find(k); item && item->Reason == THideReason::Filter && item->Level == level)
                item->Reason = THideReason::Node;
    }
}

bool TExStringGrid::RemoveLastFilter()
{
    if (m_structure->filterLevel <= 0)
        return false;
    handLevelToContractedNodes(*this, m_structure->hiddenRows, m_structure->filterLevel - 1);
    UnHideRowList();
    setFixedRows(sortFilter().filterFixedRows);
    if (m_selection->selHidden)
        UnHideSelection();
    CalcFooter(-1);
    --m_structure->filterLevel;
    return m_structure->filterLevel > 1;
}

void TExStringGrid::RemoveAllFilters()
{
    if (m_structure->filterLevel > 0) {
        while (m_structure->filterLevel > 0)
            RemoveLastFilter();
        return;
    }
    sortFilter().filter.clear();
}

void TExStringGrid::setFilterActive(bool Value)
{
    TGridSortFilter &state = sortFilter();
    if (Value != state.filterActive) {
        state.filterActive = Value;
        if (Value) {
            if (Row() >= RowCount() || Col() >= ColCount())
                FocusCell(FixedCols(), FixedRows());
            BeginUpdate();
            platform::Finally endUpdate([&] { EndUpdate(); });
            ApplyFilter();
            m_selection->selHidden = false;
        } else {
            handLevelToContractedNodes(*this, m_structure->hiddenRows, m_structure->filterLevel - 1);
            // The level's rows come back; the count of levels stays, as
            // only taking a filter away (RemoveLastFilter) lowers it.
            UnHideRowList();
            setFixedRows(state.filterFixedRows);
            if (m_selection->selHidden)
                UnHideSelection();
        }
        setTopRow(FixedRows());
    }
    CalcFooter(-1);
}

void TExStringGrid::NarrowDown(const QString &ACondition, int AColumn)
{
    TGridSortFilter &state = sortFilter();
    FFixedRowAlways = true;
    const QString &last = state.lastFilter;
    if (ACondition.size() == last.size() + 1 && ACondition.startsWith(last)) {
        state.filter.assign(1, narrowDownItem(ACondition, AColumn, true));
        ApplyFilter();
    } else if (!ACondition.isEmpty() && last.size() == ACondition.size() + 1 && last.startsWith(ACondition)) {
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!ACondition.isEmpty()) {
            state.filter.assign(1, narrowDownItem(ACondition, AColumn, false));
            ApplyFilter();
        }
    }
    state.lastFilter = ACondition;
}

} // namespace controls
