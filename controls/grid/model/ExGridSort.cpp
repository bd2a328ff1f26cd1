// Sorting the string grid's data rows: keys made once per column, a stable
// merge sort over row numbers, then the rows moved once along the cycles
// of the order through SortSwapRows.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/SortKernel.h"
#include "controls/grid/model/core/SortSpecifier.h"
#include "platform/Error.h"
#include "platform/ScopeGuard.h"

#include <numeric>
#include <optional>

namespace controls {

void TExStringGrid::TPartDeleter::operator()(TGridSortFilter *part) const { delete part; }

TExStringGrid::TPart<TGridSortFilter> TExStringGrid::newSortFilter(TExStringGrid &)
{
    return TPart<TGridSortFilter>(new TGridSortFilter());
}

TSortIndexList &TExStringGrid::SortIndexes() { return sortFilter().sortIndexes; }
int TExStringGrid::SortSwaps() const { return sortFilter().swaps; }

QString TExStringGrid::SaveSortToString() const
{
    const TSortSettings &settings = SortSettings();
    if (settings.IndexShow)
        return sortSpecifierText(sortFilter().sortIndexes);
    return sortSpecifierText(settings.Column, settings.Direction == sdAscending);
}

void TExStringGrid::LoadSortFromString(const QString &Value)
{
    const TSortSpecifier spec = parseSortSpecifier(Value);
    if (std::holds_alternative<TSortSpecifierNone>(spec))
        return;
    TSortSettings settings = SortSettings();
    settings.Show = true;
    if (std::holds_alternative<TSortSpecifierTooShort>(spec)) {
        setSortSettings(settings);
        throw platform::Error(invalidSortSpecifierMessage());
    }
    if (const auto *indexed = std::get_if<TSortSpecifierIndexed>(&spec)) {
        settings.IndexShow = true;
        setSortSettings(settings);
        if (Value.size() > 2) {
            SortIndexes() = indexed->Indexes;
            QSortIndexed();
        }
        return;
    }
    const auto &column = std::get<TSortSpecifierColumn>(spec);
    settings.IndexShow = false;
    settings.Direction = column.Ascending ? sdAscending : sdDescending;
    if (column.Column)
        settings.Column = *column.Column;
    setSortSettings(settings);
    if (column.Column)
        QSort();
}

void TExStringGrid::RemoveSort()
{
    writableSortSettings().Column = -1;
    SortIndexes().Clear();
    update();
}

void TExStringGrid::Sort(int Column, TSortDirection Direction)
{
    TSortSettings &settings = writableSortSettings();
    settings.Column = Column;
    settings.Direction = Direction;
    QSort();
}

void TExStringGrid::SortByColumn(int Col)
{
    if (RowCount() <= 1)
        return;
    writableSortSettings().Column = Col;
    QSort();
}

void TExStringGrid::InitSortXRef()
{
    std::vector<int> &xref = sortFilter().sortRowXRef;
    xref.resize(static_cast<std::size_t>(RowCount()));
    std::iota(xref.begin(), xref.end(), 0);
}

void TExStringGrid::DoGetFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)
{
    if (OnGetFormat)
        OnGetFormat(this, ACol, AStyle, APrefix, ASuffix);
}

namespace {

bool isCheckBoxType(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}

// Which of the texts are empty: the blanks of a column whose keys are not
// its texts.
std::vector<bool> emptyTexts(const std::vector<QString> &texts)
{
    std::vector<bool> blanks;
    blanks.reserve(texts.size());
    for (const QString &t : texts)
        blanks.push_back(t.isEmpty());
    return blanks;
}

} // namespace

// A column the owner compares (ssCustom: by the texts, ssRaw: by the rows)
// has no keys of its own; with blanks placed apart, its keys tell only
// which cells are empty.
template <class Texts>
static TSortColumnRule ownerColumnRule(TExStringGrid &grid, TSortColumnRule column, TSortStyle style, Texts textsOf,
                                       int first, int count)
{
    const auto cache = std::make_shared<std::vector<QString>>();
    const auto cachedTexts = [textsOf, cache]() -> const std::vector<QString> & {
        if (cache->empty())
            *cache = textsOf();
        return *cache;
    };
    column.MakeKeys = [cachedTexts, count] {
        return TColumnSortKeys::fromNumbers(std::vector<double>(static_cast<std::size_t>(count)),
                                            emptyTexts(cachedTexts()));
    };
    const int col = column.Column;
    if (style == ssCustom) {
        column.Compare = [&grid, cachedTexts](int a, int b) {
            const std::vector<QString> &texts = cachedTexts();
            int res = 0;
            if (grid.OnCustomCompare)
                grid.OnCustomCompare(&grid, texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)],
                                     res);
            return res;
        };
    } else {
        column.Compare = [&grid, col, first](int a, int b) {
            int res = 0;
            if (grid.OnRawCompare)
                grid.OnRawCompare(&grid, col, first + a, first + b, res);
            return res;
        };
    }
    return column;
}

// One column of a row comparison over the data rows first..first+count-1;
// the comparer's row numbers count from first.
static TSortColumnRule sortColumnRule(TExStringGrid &grid, int col, bool descending, int first, int count)
{
    const TSortSettings &settings = grid.SortSettings();
    TSortKeyRule rule;
    rule.Style = settings.AutoFormat ? ssAutomatic : (settings.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
    grid.DoGetFormat(col, rule.Style, rule.Prefix, rule.Suffix);
    TSortColumnRule column;
    column.Column = col;
    column.Descending = descending;
    const bool virtualCells = settings.SortOnVirtualCells;
    const auto textsOf = [&grid, col, first, count, virtualCells] {
        std::vector<QString> texts;
        texts.reserve(static_cast<std::size_t>(count));
        for (int r = first; r < first + count; ++r)
            texts.push_back(virtualCells ? grid.Cells(col, r) : grid.AllGridCells(col, grid.RealRowIndex(r)));
        return texts;
    };
    if (rule.Style == ssAutomatic && count > 0 && isCheckBoxType(grid.GetCellType(col, first)))
        rule.Style = ssCheckBox;
    if (rule.Style == ssCustom || rule.Style == ssRaw)
        return ownerColumnRule(grid, std::move(column), rule.Style, textsOf, first, count);
    column.MakeKeys = [&grid, rule, textsOf, col, first, count]() mutable {
        if (rule.Style == ssCheckBox || rule.Style == ssImages) {
            std::vector<double> keys(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const int r = first + i;
                if (rule.Style == ssCheckBox) {
                    bool state = false;
                    grid.GetCheckBoxState(col, grid.RealRowIndex(r), state);
                    keys[static_cast<std::size_t>(i)] = state ? 1 : 0;
                } else {
                    keys[static_cast<std::size_t>(i)] = grid.GetCellImageKey(col, r);
                }
            }
            return TColumnSortKeys::fromNumbers(
                std::move(keys), grid.SortSettings().IgnoreBlanks ? emptyTexts(textsOf()) : std::vector<bool>{});
        }
        std::vector<QString> texts = textsOf();
        if (rule.Style == ssAutomatic)
            rule.Style = resolveAutomaticStyle(texts, grid.SortSettings().IgnoreCase, rule.Format);
        rule.Style = resolveAlphaNumericStyle(rule.Style, texts, rule.Format);
        return TColumnSortKeys::fromTexts(std::move(texts), rule);
    };
    return column;
}

// Column 0 set aside while rows move (NormalCellsOnly with fixed
// columns) and put back in its places after.
class TColumnZeroAside {
public:
    TColumnZeroAside(TExStringGrid &grid, int first, int last) : m_grid(grid), m_first(first)
    {
        if (!grid.SortSettings().NormalCellsOnly || grid.FixedCols() <= 0)
            return;
        for (int r = first; r <= last; ++r)
            m_cells.emplace_back(grid.AllGridCells(0, grid.RealRowIndex(r)), grid.TakeGridObject(0, r));
    }
    TColumnZeroAside(const TColumnZeroAside &) = delete;
    TColumnZeroAside &operator=(const TColumnZeroAside &) = delete;
    // Put back also when a sort is left by an exception.
    ~TColumnZeroAside()
    {
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const int r = m_first + static_cast<int>(i);
            auto &[text, props] = m_cells[i];
            m_grid.setAllGridCells(0, m_grid.RealRowIndex(r), text);
            if (props)
                m_grid.SetGridObject(0, r, std::move(props));
        }
    }

private:
    TExStringGrid &m_grid;
    int m_first;
    std::vector<std::pair<QString, std::unique_ptr<TCellProperties>>> m_cells;
};

// What a sort does with the current row once the rows have moved.
enum class TSortRowFinish : std::uint8_t {
    Leave,        // a range sorted on its own: the caller's business
    FollowOrTell, // the plain sort: follows its data, or OnRowUpdate
    Follow,       // the indexed and group sorts: follows, tells no one
};

// Sorts the data rows by the columns given: the order is found first, so
// that a compare event that raises leaves every row where it was; then
// the rows move.
static void sortRowRange(TExStringGrid &grid, std::vector<TSortColumnRule> columns, int first, int last,
                         TSortRowFinish finish, bool keepColumn0, bool waitOnLastRow = false)
{
    const int count = last - first + 1;
    if (count < 2)
        return;
    // An open edit ends first, its text in the row it was typed in and
    // sorted with it: the rows move under the current cell, and an editor
    // left open would write its text into whichever row lands there.
    grid.HideEditor();
    const TSortSettings &settings = grid.SortSettings();
    TRowSortComparer comparer(std::move(columns), settings.IgnoreBlanks, settings.BlankPos);
    const std::vector<int> order = comparer.sortedOrder(count);

    const int current = grid.Row();
    const int top = grid.TopRow();
    grid.BeginUpdate();
    platform::Finally endUpdate([&] { grid.EndUpdate(); });
    // A whole sort that follows the current row parks it on the last data
    // row while the rows move: the row it follows then comes into view
    // from below, at the top of the view.
    const bool moveRow = grid.Navigation().MoveRowOnSort;
    if (waitOnLastRow && moveRow)
        grid.setRow(last);
    {
        std::optional<TColumnZeroAside> column0;
        if (keepColumn0)
            column0.emplace(grid, first, last);
        applySortOrder(order, [&](int i, int j) { grid.SortSwapRows(first + i, first + j); });
    }
    // The current row follows its data, or stays where it is.
    if (finish == TSortRowFinish::Leave) {
        // A range sorted on its own leaves the current row to the caller.
    } else if (moveRow && finish == TSortRowFinish::FollowOrTell && grid.MouseActions().DisjunctRowSelect) {
        // The selected rows carry their flags along; the plain sort leaves
        // the cursor on the last data row rather than on one of them.
        grid.setRow(last);
    } else if (moveRow) {
        int to = current; // a row outside the sorted ones comes back
        if (current >= first && current <= last) {
            const auto at = std::find(order.begin(), order.end(), current - first);
            to = first + static_cast<int>(at - order.begin());
        }
        grid.setRow(to);
    } else if (finish == TSortRowFinish::FollowOrTell && grid.OnRowUpdate) {
        // The row stayed, its data changed under it.
        grid.OnRowUpdate(&grid, current, grid.Row());
    }
    if (grid.Navigation().KeepScrollOnSort && top != grid.TopRow())
        grid.setTopRow(top);
}

static void sortDataRows(TExStringGrid &grid, std::vector<TSortColumnRule> columns, TSortRowFinish finish)
{
    sortRowRange(grid, std::move(columns), grid.FixedRows(), grid.RowCount() - grid.FixedFooters() - 1, finish, true,
                 true);
}

// The columns a single-column sort compares, ignored ones left out (they
// count as equal).
static std::vector<TSortColumnRule> columnRules(TExStringGrid &grid, int first, int count, int column)
{
    std::vector<TSortColumnRule> columns;
    const bool descending = grid.SortSettings().Direction == sdDescending;
    if (!grid.IsIgnoredColumn(column))
        columns.push_back(sortColumnRule(grid, column, descending, first, count));
    if (grid.SortSettings().Full)
        for (int c = column + 1; c < grid.TotalColCount(); ++c)
            if (!grid.IsIgnoredColumn(c))
                columns.push_back(sortColumnRule(grid, c, descending, first, count));
    return columns;
}

static std::vector<TSortColumnRule> indexRules(TExStringGrid &grid, int first, int count)
{
    std::vector<TSortColumnRule> columns;
    TSortIndexList &indexes = grid.SortIndexes();
    const int entries = grid.SortSettings().Full ? indexes.Count() : std::min(1, indexes.Count());
    for (int i = 0; i < entries; ++i)
        if (!grid.IsIgnoredColumn(indexes.SortColumns(i)))
            columns.push_back(sortColumnRule(grid, indexes.SortColumns(i), !indexes.SortDirections(i), first, count));
    return columns;
}

void TExStringGrid::QSort()
{
    TGridSortFilter &state = sortFilter();
    const int column = SortSettings().Column;
    if (column < 0)
        return;
    if (static_cast<int>(state.sortRowXRef.size()) != RowCount())
        InitSortXRef();
    state.sortIndexes.Clear();
    const int first = FixedRows();
    const int count = RowCount() - FixedFooters() - first;
    sortDataRows(*this, columnRules(*this, first, count, column), TSortRowFinish::FollowOrTell);
}

void TExStringGrid::QuickSort(int Col, int Left, int Right)
{
    const int first = std::max(Left, 0);
    const int last = std::min(Right, RowCount() - 1);
    if (Col < 0 || last <= first)
        return;
    if (static_cast<int>(sortFilter().sortRowXRef.size()) != RowCount())
        InitSortXRef();
    sortRowRange(*this, columnRules(*this, first, last - first + 1, Col), first, last, TSortRowFinish::Leave, false);
}

void TExStringGrid::QuickSortIndexed(int Left, int Right)
{
    const int first = std::max(Left, 0);
    const int last = std::min(Right, RowCount() - 1);
    if (last <= first || SortIndexes().Count() == 0)
        return;
    if (static_cast<int>(sortFilter().sortRowXRef.size()) != RowCount())
        InitSortXRef();
    sortRowRange(*this, indexRules(*this, first, last - first + 1), first, last, TSortRowFinish::Leave, false);
}

bool TExStringGrid::SortLine(int Col, int ARow1, int ARow2)
{
    const int first = std::min(ARow1, ARow2);
    const int count = std::max(ARow1, ARow2) - first + 1;
    if (ARow1 == ARow2 || first < 0 || first + count > RowCount())
        return false;
    // The column, then each column after it, until two texts differ.
    std::vector<TSortColumnRule> columns;
    const bool descending = SortSettings().Direction == sdDescending;
    for (int c = Col; c < TotalColCount(); ++c)
        columns.push_back(sortColumnRule(*this, c, descending, first, count));
    TRowSortComparer comparer(std::move(columns), SortSettings().IgnoreBlanks, SortSettings().BlankPos);
    if (comparer.compare(ARow1 - first, ARow2 - first) <= 0)
        return false;
    SortSwapRows(ARow1, ARow2);
    return true;
}

void TExStringGrid::QSortIndexed()
{
    TGridSortFilter &state = sortFilter();
    if (static_cast<int>(state.sortRowXRef.size()) != RowCount())
        InitSortXRef();
    if (state.sortIndexes.Count() == 0)
        throw ZOraZaziRarar(noSortIndexesMessage());
    const int first = FixedRows();
    const int count = RowCount() - FixedFooters() - first;
    sortDataRows(*this, indexRules(*this, first, count), TSortRowFinish::Follow);
}

// Inside node groups: only the child rows of the deepest expanded nodes
// move, each group on its own, so that the outline stays as it is.
static void sortGroups(TExStringGrid &grid, bool indexed)
{
    // The index list sorts by itself: a header click sets the sort column
    // only after the sort.
    if (!indexed && grid.SortSettings().Column < 0)
        return;
    if (indexed && grid.SortIndexes().Count() == 0)
        return;
    const int last = grid.RowCount() - grid.FixedFooters() - 1;
    int deepest = 0;
    for (int r = grid.FixedRows(); r <= last; ++r)
        if (grid.IsNode(r))
            deepest = std::max(deepest, grid.GetNodeLevel(r));
    for (int r = grid.FixedRows(); r <= last; ++r) {
        if (!grid.IsNode(r) || grid.GetNodeState(r) || grid.GetNodeLevel(r) != deepest)
            continue;
        const int span = grid.GetNodeSpan(r);
        if (span - 1 <= 1)
            continue;
        const int from = r + 1;
        const int to = std::min(r + span - 1, last);
        const int count = to - from + 1;
        sortRowRange(
            grid, indexed ? indexRules(grid, from, count) : columnRules(grid, from, count, grid.SortSettings().Column),
            from, to, TSortRowFinish::Follow, true);
    }
}

void TExStringGrid::QSortGroup()
{
    if (static_cast<int>(sortFilter().sortRowXRef.size()) != RowCount())
        InitSortXRef();
    sortGroups(*this, false);
}

void TExStringGrid::QSortGroupIndexed()
{
    if (static_cast<int>(sortFilter().sortRowXRef.size()) != RowCount())
        InitSortXRef();
    sortGroups(*this, true);
}

void TExStringGrid::QUnSort()
{
    TGridSortFilter &state = sortFilter();
    if (static_cast<int>(state.sortRowXRef.size()) != RowCount())
        return; // rows came or went since: no order to go back to
    const std::vector<int> xref = state.sortRowXRef;
    // As a sort does, an open edit ends before the rows move.
    HideEditor();
    const std::vector<int> order = stableSortOrder(static_cast<int>(xref.size()), [&](int a, int b) {
        return xref[static_cast<std::size_t>(a)] < xref[static_cast<std::size_t>(b)];
    });
    BeginUpdate();
    platform::Finally endUpdate([&] { EndUpdate(); });
    const TColumnZeroAside column0(*this, 0, RowCount() - 1);
    applySortOrder(order, [&](int i, int j) { SortSwapRows(i, j); });
}

void TExStringGrid::SortSwapRows(int Index, int Index2)
{
    TGridSortFilter &state = sortFilter();
    ++state.swaps;
    std::vector<int> &xref = state.sortRowXRef;
    const auto inside = [&](int i) { return i >= 0 && i < static_cast<int>(xref.size()); };
    if (inside(Index) && inside(Index2))
        std::swap(xref[static_cast<std::size_t>(Index)], xref[static_cast<std::size_t>(Index2)]);
    const auto swapCell = [&](int c) {
        const QString a = GetGridCell(c, Index);
        SetGridCell(c, Index, GetGridCell(c, Index2));
        SetGridCell(c, Index2, a);
        std::unique_ptr<TCellProperties> pa = TakeGridObject(c, Index);
        std::unique_ptr<TCellProperties> pb = TakeGridObject(c, Index2);
        if (pb)
            SetGridObject(c, Index, std::move(pb));
        if (pa)
            SetGridObject(c, Index2, std::move(pa));
    };
    if (SortSettings().SingleColumn) {
        swapCell(SortSettings().Column);
        return;
    }
    // Under a bracket the grid is painted whole when it closes: the two
    // rows' places are not worked out for each exchange.
    const auto repaintRows = [&] {
        if (UpdateCount() > 0) {
            InvalidateGrid();
        } else {
            InvalidateRow(Index);
            InvalidateRow(Index2);
        }
    };
    const bool rowsInside = std::min(Index, Index2) >= 0 && std::max(Index, Index2) < RowCount();
    if (rowsInside && StoreColCount() == TotalColCount()) {
        // Every column changes place: the rows' cells trade places whole,
        // no text copied.
        TCellTable<TGridObject>::Row cells = takeRowSlot(Index);
        putRowSlot(Index, takeRowSlot(Index2));
        putRowSlot(Index2, std::move(cells));
        repaintRows();
    } else if (rowsInside) {
        // Stored columns beyond the shown ones stay: the shown ones trade
        // places inside the two rows, taken out whole. A cell that comes
        // empty past a row's end does not lengthen it, as a write of an
        // empty cell does not.
        TCellTable<TGridObject>::Row a = takeRowSlot(Index);
        TCellTable<TGridObject>::Row b = takeRowSlot(Index2);
        const std::size_t shown = std::size_t(std::max(0, std::min(TotalColCount(), StoreColCount())));
        const auto swapShown = [shown](auto &x, auto &y, auto isEmpty) {
            const std::size_t sizeX = x.size(), sizeY = y.size();
            const std::size_t n = std::min(shown, std::max(sizeX, sizeY));
            x.resize(std::max(sizeX, n));
            y.resize(std::max(sizeY, n));
            for (std::size_t c = 0; c < n; ++c)
                std::swap(x[c], y[c]);
            while (x.size() > sizeX && isEmpty(x.back()))
                x.pop_back();
            while (y.size() > sizeY && isEmpty(y.back()))
                y.pop_back();
        };
        swapShown(a.texts, b.texts, [](const QString &text) { return text.isEmpty(); });
        swapShown(a.objects, b.objects, [](const auto &object) { return !object; });
        putRowSlot(Index, std::move(a));
        putRowSlot(Index2, std::move(b));
        repaintRows();
    } else {
        for (int c = 0; c < TotalColCount(); ++c)
            swapCell(c);
    }
    if (RowHeights(Index) != RowHeights(Index2)) {
        const int h = RowHeights(Index);
        setRowHeights(Index, RowHeights(Index2));
        setRowHeights(Index2, h);
    }
    TGridSelection &sel = *m_selection;
    // The selection flags trade places where they are kept: at the real
    // rows for a persistent selection, at the shown rows otherwise.
    if (m_mouseActions.DisjunctRowSelect && m_navigation.MoveRowOnSort)
        TGridSelection::exchange(sel.rowSelect, selectionFlagRow(*this, Index), selectionFlagRow(*this, Index2));
    // The modified marks are kept only while they are shown.
    if (Appearance().ShowModified.Enabled)
        TGridSelection::exchange(sel.modifiedRows, Index, Index2);
    if (state.sortRow == Index)
        state.sortRow = Index2;
    else if (state.sortRow == Index2)
        state.sortRow = Index;
}

} // namespace controls
