// Hiding and showing rows and columns, and the conversions between display
// and real indexes. A hidden row's cells, properties and flags move into
// its item and come back from it: the same objects, never copies.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/ShownSpan.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <utility>

namespace controls {

// --- counts ---------------------------------------------------------------------------------

void TExStringGrid::setRowCount(int count)
{
    // An edit open on a row that goes ends first, while its cell is there.
    if (count <= Row())
        HideEditor();
    // A grid kept to its fixed rows alone holds its selection parked: it
    // comes back before rows do.
    if (RowCount() == FixedRows() && FFixedRowAlways && m_selection->selHidden)
        UnHideSelection();
    std::vector<THiddenCell> footer = takeFooterRow(count);
    TCellGrid::setRowCount(count);
    FMaxRowCount = std::max(FMaxRowCount, count);
    FNormalRowCount = RowCount();
    if (FFixedRowAlways && FFixedRowsMin < RowCount() && FixedRows() != FFixedRowsMin)
        TCellGrid::setFixedRows(FFixedRowsMin);
    putFooterRow(std::move(footer));
}

void TExStringGrid::setFixedRows(int count)
{
    if (!m_loading)
        FFixedRowsMin = count;
    if (FFixedRowAlways && count >= RowCount())
        count = RowCount() - 1;
    TCellGrid::setFixedRows(count);
}

void TExStringGrid::setFixedCols(int count)
{
    if (!m_loading)
        FFixedColsMin = count;
    if (m_fixedColAlways && count >= ColCount())
        count = ColCount() - 1;
    TCellGrid::setFixedCols(count);
}

void TExStringGrid::setColCount(int count)
{
    count = std::max(count, 0);
    // An edit open in a column that goes ends first, while its cell is there.
    if (count <= Col())
        HideEditor();
    // The store must reach every real column: widened over the hidden ones
    // first, so that new shown columns get cells of their own.
    const int hidden = NumHiddenColumns();
    if (hidden > 0)
        TCellGrid::setColCount(count + hidden);
    TCellGrid::setColCount(count);
    syncColumnCount();
    if (m_fixedColAlways && FFixedColsMin < ColCount() && FixedCols() != FFixedColsMin)
        TCellGrid::setFixedCols(FFixedColsMin);
    // A horizontal scroll bar may come or go: the whole rows are fitted again.
    if (FIntegralHeight)
        SetBounds(x(), y(), width(), height());
}

void TExStringGrid::syncColumnCount()
{
    THiddenColumns &columns = m_structure->hiddenColumns;
    columns.setAllCount(ColCount() + columns.hiddenCount());
    if (!m_structure->columnOrder.empty() && m_structure->columnOrder.count() < columns.allCount())
        m_structure->columnOrder.insertCols(m_structure->columnOrder.count(),
                                            columns.allCount() - m_structure->columnOrder.count());
}

// --- conversions ------------------------------------------------------------------------------

int TExStringGrid::RealRowIndex(int ARow) const { return m_structure->hiddenRows.realOf(TDisplRow(ARow)).v; }
int TExStringGrid::DisplRowIndex(int ARow) const { return m_structure->hiddenRows.displOf(TRealRow(ARow)).v; }
int TExStringGrid::RealColIndex(int ACol) const
{
    if (ACol < 0)
        return ACol;
    return m_structure->hiddenColumns.realOf(TDisplCol(ACol)).v;
}
int TExStringGrid::DisplColIndex(int ACol) const
{
    if (ACol < 0)
        return ACol;
    return m_structure->hiddenColumns.displOf(TRealCol(ACol)).v;
}
int shownSpanX(const TExStringGrid &grid, TRealCol RealCol, TDisplRow ARow)
{
    const TRealCol base(grid.BaseCell(RealCol.v, ARow.v).X);
    return grid.displOf(base + grid.CellSpan(RealCol.v, ARow.v).X + 1) - grid.displOf(base) - 1;
}

int TExStringGrid::TotalColCount() const { return ColCount() + m_structure->hiddenColumns.hiddenCount(); }
int TExStringGrid::NumHiddenColumns() const { return m_structure->hiddenColumns.hiddenCount(); }
int TExStringGrid::NumHiddenRows() const { return m_structure->hiddenRows.count(); }

THiddenRowCells *TExStringGrid::HiddenRowStrings(TRealRow RealRow)
{
    auto *item = m_structure->hiddenRows.find(RealRow);
    return item ? &item->Items : nullptr;
}

const THiddenRowCells *TExStringGrid::HiddenRowStrings(TRealRow RealRow) const
{
    const auto *item = m_structure->hiddenRows.find(RealRow);
    return item ? &item->Items : nullptr;
}
bool TExStringGrid::IsHiddenColumn(int ColIndex) const
{
    return m_structure->hiddenColumns.isHidden(TRealCol(ColIndex));
}
bool TExStringGrid::IsHiddenRow(int RowIndex) const { return m_structure->hiddenRows.isHidden(TRealRow(RowIndex)); }

THideReason TExStringGrid::HiddenRowReason(int RowIndex) const
{
    const auto *item = m_structure->hiddenRows.find(TRealRow(RowIndex));
    return item ? item->Reason : THideReason::Rows;
}

int TExStringGrid::HiddenRowHeight(int RowIndex) const
{
    const auto *item = m_structure->hiddenRows.find(TRealRow(RowIndex));
    return item ? item->Height : 0;
}

// --- columns ----------------------------------------------------------------------------------

void TExStringGrid::HideColumns(int FromCol, int ToCol)
{
    HideEditor();
    syncColumnCount();
    THiddenColumns &columns = m_structure->hiddenColumns;
    for (TRealCol c(std::max(FromCol, 0)); c.v <= ToCol && c.v < TotalColCount(); ++c) {
        if (columns.isHidden(c) || ColCount() <= 1)
            continue;
        const int d = displOf(c).v;
        const int width = ColWidths(d);
        for (int k = d; k < ColCount() - 1; ++k)
            setColWidths(k, ColWidths(k + 1));
        columns.hide(c, width);
        if (Col() == ColCount() - 1 && Col() > 0)
            setCol(Col() - 1);
        TCellGrid::setColCount(ColCount() - 1);
    }
    CellControlsUpdate(false);
    InvalidateGrid();
}

void TExStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    HideEditor();
    syncColumnCount();
    THiddenColumns &columns = m_structure->hiddenColumns;
    for (TRealCol c(std::max(FromCol, 0)); c.v <= ToCol && c.v < TotalColCount(); ++c) {
        if (!columns.show(c))
            continue;
        TCellGrid::setColCount(ColCount() + 1);
        const int d = displOf(c).v;
        for (int k = ColCount() - 1; k > d; --k)
            setColWidths(k, ColWidths(k - 1));
        setColWidths(d, columns.savedWidth(c));
    }
    CellControlsUpdate(false);
    InvalidateGrid();
}

void TExStringGrid::UnHideColumnsAll() { UnHideColumns(0, TotalColCount() - 1); }

int TExStringGrid::AllColWidths(int ACol) const
{
    const TRealCol real(ACol);
    if (m_structure->hiddenColumns.isHidden(real))
        return m_structure->hiddenColumns.savedWidth(real);
    return ColWidths(displOf(real).v);
}

void TExStringGrid::setAllColWidths(int ACol, int Width)
{
    const TRealCol real(ACol);
    m_structure->hiddenColumns.setSavedWidth(real, Width);
    if (ACol >= 0 && ACol < TotalColCount() && !m_structure->hiddenColumns.isHidden(real))
        setColWidths(displOf(real).v, Width);
}

// --- hidden rows' cells -------------------------------------------------------------------------

QString THiddenRowCells::text(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < slot.texts.size() ? slot.texts[static_cast<std::size_t>(col)]
                                                                         : QString();
}

TCellProperties *THiddenRowCells::props(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < slot.objects.size()
               ? static_cast<TCellProperties *>(slot.objects[static_cast<std::size_t>(col)].get())
               : nullptr;
}

QString &THiddenRowCells::grownText(int col)
{
    if (static_cast<std::size_t>(col) >= slot.texts.size())
        slot.texts.resize(static_cast<std::size_t>(col) + 1);
    return slot.texts[static_cast<std::size_t>(col)];
}

std::unique_ptr<TGridObject> &THiddenRowCells::grownProps(int col)
{
    if (static_cast<std::size_t>(col) >= slot.objects.size())
        slot.objects.resize(static_cast<std::size_t>(col) + 1);
    return slot.objects[static_cast<std::size_t>(col)];
}

THiddenRowCells THiddenRowCells::of(TRowCells row)
{
    THiddenRowCells cells;
    cells.slot.texts.reserve(row.cells.size());
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        cells.slot.texts.push_back(std::move(row.cells[c].text));
        if (row.cells[c].props)
            cells.grownProps(static_cast<int>(c)) = std::move(row.cells[c].props);
    }
    cells.modified = row.modified;
    cells.disabled = row.disabled;
    cells.selected = row.selected;
    return cells;
}

TRowCells THiddenRowCells::toRowCells(int cols) &&
{
    TRowCells row;
    row.cells.resize(static_cast<std::size_t>(std::max(cols, 0)));
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        THiddenCell &cell = row.cells[c];
        if (c < slot.texts.size())
            cell.text = std::move(slot.texts[c]);
        if (c < slot.objects.size())
            cell.props.reset(static_cast<TCellProperties *>(slot.objects[c].release()));
    }
    row.modified = modified;
    row.disabled = disabled;
    row.selected = selected;
    return row;
}

// --- store rows ---------------------------------------------------------------------------------

THiddenRowCells TExStringGrid::takeStoreRow(TDisplRow Row)
{
    const int ARow = Row.v;
    THiddenRowCells row;
    const int cols = TotalColCount();
    row.slot.texts.resize(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        row.slot.texts[static_cast<std::size_t>(c)] = GetGridCell(c, ARow);
        if (std::unique_ptr<TCellProperties> props = TakeGridObject(c, ARow))
            row.grownProps(c) = std::move(props);
    }
    TGridSelection &sel = *m_selection;
    row.modified = TGridSelection::removeAt(sel.modifiedRows, ARow) != 0;
    row.disabled = TGridSelection::removeAt(sel.disabledRows, ARow) != 0;
    // A persistent selection keeps its flags by real row, and a hidden or
    // shown row keeps its real row: its flag stays where it is.
    row.selected = !m_mouseActions.RowSelectPersistent && TGridSelection::removeAt(sel.rowSelect, ARow) != 0;
    return row;
}

void TExStringGrid::putStoreRow(TDisplRow Row, THiddenRowCells row)
{
    const int ARow = Row.v;
    for (std::size_t c = 0; c < row.slot.texts.size(); ++c)
        SetGridCell(static_cast<int>(c), ARow, row.slot.texts[c]);
    for (std::size_t c = 0; c < row.slot.objects.size(); ++c)
        if (std::unique_ptr<TGridObject> &object = row.slot.objects[c])
            SetGridObject(static_cast<int>(c), ARow,
                          std::unique_ptr<TCellProperties>(static_cast<TCellProperties *>(object.release())));
    m_selection->markRow(ARow, row.modified, row.disabled, row.selected);
}

void TExStringGrid::insertStoreRows(TDisplRow Row, int RCount)
{
    if (RCount <= 0)
        return;
    const int ARow = std::clamp(Row.v, 0, RowCount());
    const int old = RowCount();
    // The store grows at the end and the rows from ARow on step down with
    // their heights, leaving the new rows empty at their place: no row
    // moves, so a descendant's row-move handling is not reached.
    const int current = TCellGrid::Row();
    // An open edit would stand over the row that steps down from under it.
    if (ARow < old)
        HideEditor();
    {
        const QScopedValueRollback internal(m_internalMove, true);
        setRowCount(old + RCount);
    }
    for (int i = old + RCount - 1; i >= ARow + RCount; --i) {
        putRowSlot(i, takeRowSlot(i - RCount));
        setRowHeights(i, RowHeights(i - RCount));
    }
    for (int i = ARow; i < std::min(ARow + RCount, old); ++i)
        setRowHeights(i, DefaultRowHeight());
    // A parked selection stood past the last row: it stays past it.
    if (current >= old && TCellGrid::Row() != current)
        ParkSelection();
    InvalidateGrid();
    TGridSelection &sel = *m_selection;
    TGridSelection::insertAt(sel.modifiedRows, ARow, RCount);
    TGridSelection::insertAt(sel.disabledRows, ARow, RCount);
    if (!m_mouseActions.RowSelectPersistent)
        TGridSelection::insertAt(sel.rowSelect, ARow, RCount);
    sel.selectedCells.insertRows(ARow, RCount);
}

void TExStringGrid::removeStoreRow(TDisplRow ARow)
{
    m_selection->selectedCells.removeRows(ARow.v, 1);
    TCellGrid::DeleteRow(ARow.v);
    FNormalRowCount = RowCount();
}

// Flags of the rows at these places (ascending) taken out in one pass.
static void removeFlagList(std::vector<char> &flags, const std::vector<int> &rows)
{
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (next < rows.size() && static_cast<std::size_t>(rows[next]) == i) {
            ++next;
            continue;
        }
        flags[kept++] = flags[i];
    }
    flags.resize(kept);
}

// Cleared flags put in at these places of the grown grid (ascending); the
// list first reaches the old grid's last row, so that every place lies
// inside it. A list with no flags set stays empty.
static void insertFlagList(std::vector<char> &flags, const std::vector<int> &rows, int oldRowCount)
{
    if (flags.empty() || rows.empty())
        return;
    const std::size_t old = std::max(flags.size(), static_cast<std::size_t>(std::max(oldRowCount, 0)));
    flags.resize(old + rows.size(), 0);
    std::ptrdiff_t from = static_cast<std::ptrdiff_t>(old) - 1;
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(rows.size()) - 1;
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(flags.size()) - 1; k >= 0; --at) {
        if (rows[static_cast<std::size_t>(k)] == at) {
            flags[static_cast<std::size_t>(at)] = 0;
            --k;
        } else {
            flags[static_cast<std::size_t>(at)] = flags[static_cast<std::size_t>(from--)];
        }
    }
}

void TExStringGrid::takeStoreRowList(const std::vector<int> &ARows, const std::function<void(THiddenRowCells)> &take)
{
    const TGridSelection &sel = *m_selection;
    const bool byShownRow = !m_mouseActions.RowSelectPersistent;
    for (const int d : ARows) {
        THiddenRowCells row;
        // The row's cells moved out whole: no text copied, no object made.
        row.slot = takeRowSlot(d);
        row.modified = TGridSelection::flag(sel.modifiedRows, d);
        row.disabled = TGridSelection::flag(sel.disabledRows, d);
        row.selected = byShownRow && TGridSelection::flag(sel.rowSelect, d);
        take(std::move(row));
    }
    TGridSelection &s = *m_selection;
    removeFlagList(s.modifiedRows, ARows);
    removeFlagList(s.disabledRows, ARows);
    if (byShownRow)
        removeFlagList(s.rowSelect, ARows);
    s.selectedCells.removeRowList(ARows);
    TCellGrid::DeleteRowList(ARows);
    FNormalRowCount = RowCount();
}

void TExStringGrid::putStoreRowList(const std::vector<int> &ARows, const std::vector<int> &heights,
                                    const std::function<THiddenRowCells(std::size_t)> &cellsOf)
{
    const int oldRows = RowCount();
    TCellGrid::InsertRowList(ARows, heights);
    FNormalRowCount = RowCount();
    TGridSelection &sel = *m_selection;
    insertFlagList(sel.modifiedRows, ARows, oldRows);
    insertFlagList(sel.disabledRows, ARows, oldRows);
    if (!m_mouseActions.RowSelectPersistent)
        insertFlagList(sel.rowSelect, ARows, oldRows);
    sel.selectedCells.insertRowList(ARows);
    for (std::size_t i = 0; i < ARows.size(); ++i) {
        THiddenRowCells row = cellsOf(i);
        if (std::any_of(row.slot.objects.begin(), row.slot.objects.end(),
                        [](const std::unique_ptr<TGridObject> &object) { return object != nullptr; }))
            FHasCellProps = true;
        const int d = ARows[i];
        putRowSlot(d, std::move(row.slot));
        sel.markRow(d, row.modified, row.disabled, row.selected);
    }
}

// --- hiding rows ----------------------------------------------------------------------------------

namespace {

struct THideRequest {
    THideReason reason;
    bool keepHeight;
    int level;
};

} // namespace

static void hideOne(TExStringGrid &grid, THiddenRows<THiddenRowCells> &rows, TRealRow real, int height,
                    THiddenRowCells cells, const THideRequest &request)
{
    THiddenRows<THiddenRowCells>::Item item;
    item.Idx = real.v;
    item.Height = request.keepHeight ? height : 0;
    item.Level = request.level;
    item.Reason = request.reason;
    item.Items = std::move(cells);
    rows.add(std::move(item));
}

void TExStringGrid::HideRows(int FromRow, int ToRow)
{
    THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
    const THideRequest request{THideReason::Rows, true, 0};
    for (TRealRow k(std::max(FromRow, 0)); k.v <= ToRow && k.v < TotalRowCount(); ++k) {
        if (rows.isHidden(k))
            continue;
        // Each row at its own display place: rows hidden before it, in or
        // out of the range, are counted.
        const TDisplRow d = displOf(k);
        const int height = RowHeights(d.v);
        THiddenRowCells cells = takeStoreRow(d);
        removeStoreRow(d);
        hideOne(*this, rows, k, height, std::move(cells), request);
    }
    CellControlsUpdate(false);
}

void TExStringGrid::HideRowsEx(int FromRow, int ToRow)
{
    THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
    // A range that starts at a hidden row counts as hidden already.
    if (rows.isHidden(TRealRow(FromRow)))
        return;
    const THideRequest request{THideReason::Rows, false, 0};
    // Each run of shown rows goes through RemoveRowsEx at once: a range
    // without hidden rows inside is one call.
    const TRealRow last(std::min(ToRow, TotalRowCount() - 1));
    for (TRealRow k(std::max(FromRow, 0)); k <= last;) {
        if (rows.isHidden(k)) {
            ++k;
            continue;
        }
        TRealRow end = k;
        while (end + 1 <= last && !rows.isHidden(end + 1))
            ++end;
        std::vector<TRowCells> taken;
        {
            const QScopedValueRollback hiding(m_hidingRowsEx, true);
            taken = RemoveRowsEx(displOf(k).v, end - k + 1);
        }
        for (std::size_t i = 0; i < taken.size(); ++i)
            hideOne(*this, rows, k + static_cast<int>(i), 0, THiddenRowCells::of(std::move(taken[i])), request);
        k = end + 1;
    }
    CellControlsUpdate(false);
}

void TExStringGrid::HideRowList(const std::vector<int> &RowList)
{
    // Store rows become real ones before any of them goes; then all go in
    // one pass and their items join the hidden rows in one merge.
    // A filter lists its rows ascending and inside the grid already: that
    // list is used as it is, any other one is put in order first.
    const bool clean = std::adjacent_find(RowList.begin(), RowList.end(), std::greater_equal<>()) == RowList.end()
                       && (RowList.empty() || (RowList.front() >= 0 && RowList.back() < RowCount()));
    std::vector<int> ordered;
    if (!clean) {
        ordered.assign(RowList.begin(), RowList.end());
        std::sort(ordered.begin(), ordered.end());
        ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
        std::erase_if(ordered, [&](int d) { return d < 0 || d >= RowCount(); });
    }
    const std::vector<int> &stores = clean ? RowList : ordered;
    // Each item is made once, where it stays: a list the size of the rows
    // filled with empty items first would be written twice. The storage is
    // the one the last lifted level left, unless it is more than the
    // grid's rows could need.
    using Items = std::vector<THiddenRows<THiddenRowCells>::Item>;
    Items items = std::exchange(m_structure->spareItems, Items());
    if (items.capacity() > static_cast<std::size_t>(std::max(TotalRowCount(), 0)))
        items = Items();
    items.clear();
    items.reserve(stores.size());
    for (const int d : stores) {
        THiddenRows<THiddenRowCells>::Item &item = items.emplace_back();
        item.Idx = RealRowIndex(d);
        item.Height = RowHeights(d);
        item.Level = m_structure->filterLevel;
        item.Reason = THideReason::Filter;
    }
    std::size_t next = 0;
    takeStoreRowList(stores, [&](THiddenRowCells cells) { items[next++].Items = std::move(cells); });
    m_structure->hiddenRows.addAll(std::move(items));
    ++m_structure->filterLevel;
    CellControlsUpdate(false);
}

// --- showing rows ------------------------------------------------------------------------------------

namespace {

// Shows the taken items, in ascending real order, each at its own place.
void showItems(TExStringGrid &grid, std::vector<THiddenRows<THiddenRowCells>::Item> items,
               const std::function<void(TRealRow, THiddenRowCells, int)> &place)
{
    for (auto &item : items)
        place(TRealRow(item.Idx), std::move(item.Items), item.Height);
}

} // namespace

void TExStringGrid::UnHideRows(int FromRow, int ToRow)
{
    auto items = m_structure->hiddenRows.takeIf(
        [&](const THiddenRows<THiddenRowCells>::Item &i) { return i.Idx >= FromRow && i.Idx <= ToRow; });
    showItems(*this, std::move(items), [this](TRealRow real, THiddenRowCells cells, int height) {
        const TDisplRow d = displOf(real);
        insertStoreRows(d, 1);
        putStoreRow(d, std::move(cells));
        if (height > 0)
            setRowHeights(d.v, height);
    });
    CellControlsUpdate(false);
}

void TExStringGrid::UnHideRowsAll() { UnHideRows(0, TotalRowCount()); }

void TExStringGrid::UnHideRowList()
{
    if (m_structure->filterLevel <= 0)
        return;
    const int level = m_structure->filterLevel - 1;
    // Only what this filter level hid: rows hidden by hand or by a node
    // stay hidden.
    auto items = m_structure->hiddenRows.takeIf([&](const THiddenRows<THiddenRowCells>::Item &i) {
        return i.Reason == THideReason::Filter && i.Level == level;
    });
    // With the items out of the index, a real row maps to the display
    // place it takes once all of them are back.
    std::vector<int> places;
    std::vector<int> heights;
    places.reserve(items.size());
    heights.reserve(items.size());
    for (const auto &item : items) {
        places.push_back(DisplRowIndex(item.Idx));
        heights.push_back(item.Height > 0 ? item.Height : DefaultRowHeight());
    }
    putStoreRowList(places, heights, [&](std::size_t i) { return std::move(items[i].Items); });
    // The items' storage stays for the next filter (HideRowList).
    items.clear();
    if (items.capacity() > m_structure->spareItems.capacity())
        m_structure->spareItems = std::move(items);
    CellControlsUpdate(false);
}

// --- selection parking ------------------------------------------------------------------------------

void TExStringGrid::HideSelection()
{
    const TGridRect sel = Selection();
    TGridSelection &s = *m_selection;
    s.oldSelLeft = sel.Left;
    s.oldSelTop = sel.Top;
    s.oldSelRight = sel.Right;
    s.oldSelBottom = sel.Bottom;
    ParkSelection();
    s.selHidden = true;
}

void TExStringGrid::UnHideSelection() { bringSelectionBack(oldSelectionFits()); }

// A selection parked once no normal row was left lies in the fixed rows:
// there is no cell of it to bring back.
bool TExStringGrid::oldSelectionFits() const
{
    const TGridSelection &s = *m_selection;
    return s.oldSelTop >= FixedRows() && s.oldSelTop < RowCount() && s.oldSelLeft >= FixedCols()
           && s.oldSelLeft < ColCount();
}

void TExStringGrid::bringSelectionBack(bool restoreOld)
{
    TGridSelection &s = *m_selection;
    s.selHidden = false;
    if (restoreOld) {
        setSelection(TGridRect{s.oldSelLeft, s.oldSelTop, std::min(s.oldSelRight, ColCount() - 1),
                               std::min(s.oldSelBottom, RowCount() - 1)});
        return;
    }
    FocusCell(FixedCols(), FixedRows());
}

} // namespace controls
