// Moving and swapping rows and columns, and the remembered column order.
// A moved column takes all of its data along once: cells, properties, the
// cells of hidden rows, its width, its hidden flag and saved width, its
// entry of the order; the sort column, the indexed sort's columns and the
// current column follow.
#include "controls/base/IntList.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace controls {

namespace {

template <class T>
void rotateOne(std::vector<T> &v, int from, int to)
{
    const int reach = std::max(from, to);
    if (static_cast<std::size_t>(reach) >= v.size())
        v.resize(static_cast<std::size_t>(reach) + 1);
    const auto first = v.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace

void TExStringGrid::moveStoreCells(TRealCol From, TRealCol To)
{
    if (From == To)
        return;
    const int FromCol = From.v;
    const int ToCol = To.v;
    const int step = FromCol < ToCol ? 1 : -1;
    for (int r = 0; r < RowCount(); ++r) {
        const QString text = GetGridCell(FromCol, r);
        std::unique_ptr<TCellProperties> props = TakeGridObject(FromCol, r);
        for (int c = FromCol; c != ToCol; c += step) {
            SetGridCell(c, r, GetGridCell(c + step, r));
            (void)SetGridObject(c, r, TakeGridObject(c + step, r));
        }
        SetGridCell(ToCol, r, text);
        (void)SetGridObject(ToCol, r, std::move(props));
    }
}

void TExStringGrid::moveHiddenRowCells(TRealCol FromCol, TRealCol ToCol)
{
    if (FromCol == ToCol)
        return;
    THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
    for (int i = 0; i < rows.count(); ++i) {
        auto &slot = rows.at(i).Items.slot;
        rotateOne(slot.texts, FromCol.v, ToCol.v);
        // A row without properties holds none to move.
        if (!slot.objects.empty())
            rotateOne(slot.objects, FromCol.v, ToCol.v);
    }
}

void TExStringGrid::moveStoreColumn(TRealCol FromCol, TRealCol ToCol)
{
    moveStoreCells(FromCol, ToCol);
    moveHiddenRowCells(FromCol, ToCol);
}

void TExStringGrid::moveColumnData(TRealCol From, TRealCol To)
{
    const int RealFrom = From.v;
    const int RealTo = To.v;
    m_structure->hiddenColumns.moveCol(From, To);
    m_structure->columnOrder.move(RealFrom, RealTo);
    if (int &sortColumn = writableSortSettings().Column; sortColumn >= 0)
        sortColumn = followMovedLine(sortColumn, RealFrom, RealTo);
    // The numbered indicators stay over their columns; the direction bits
    // stay as they are.
    if (SortSettings().IndexShow) {
        TSortIndexList &indexes = SortIndexes();
        for (int i = 0; i < indexes.Count(); ++i)
            indexes.setSortColumns(i, followMovedLine(indexes.SortColumns(i), RealFrom, RealTo));
    }
}

// The move goes through the column-moved handler, as a header drag does,
// so that a descendant keeping its own per-column data moves it too.
void TExStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
        return;
    syncColumnCount();
    if (m_structure->columnOrder.empty())
        SetColumnOrder();
    const int col = followMovedLine(Col(), FromIndex, ToIndex);
    TCellGrid::MoveColumn(FromIndex, ToIndex);
    if (col != Col())
        FocusCell(col, Row());
}

std::pair<TRealCol, TRealCol> TExStringGrid::movedRealColumns(int FromIndex, int ToIndex) const
{
    if (m_realMoveFrom.v >= 0)
        return {m_realMoveFrom, m_realMoveTo};
    return {realOf(TDisplCol(FromIndex)), realOf(TDisplCol(ToIndex))};
}

void TExStringGrid::moveRealColumn(TRealCol RealFrom, TRealCol RealTo)
{
    if (RealFrom == RealTo)
        return;
    syncColumnCount();
    if (m_structure->columnOrder.empty())
        SetColumnOrder();
    const bool shown = !m_structure->hiddenColumns.isHidden(RealFrom);
    const TDisplCol from = displOf(RealFrom);
    // Its shown place once it has left its old one: moving right, the
    // columns shown before the one after its new place, itself not counted.
    const TDisplCol to = RealFrom < RealTo ? displOf(RealTo + 1) - (shown ? 1 : 0) : displOf(RealTo);
    m_realMoveFrom = RealFrom;
    m_realMoveTo = RealTo;
    const platform::Finally done([this] { m_realMoveFrom = m_realMoveTo = TRealCol(-1); });
    if (shown && from != to)
        MoveColumn(from.v, to.v);
    else
        GridColumnMoved(from.v, from.v); // nothing moves on screen
}

void TExStringGrid::GridColumnMoved(int FromIndex, int ToIndex)
{
    // The cell grid moved the column (a header drag or MoveColumn): it moved
    // the widths, the current cell and the store at the display indexes.
    if (m_internalMove)
        return;
    syncColumnCount();
    const auto [realFrom, realTo] = movedRealColumns(FromIndex, ToIndex);
    if (NumHiddenColumns() > 0) {
        // The store holds hidden columns too: the cell grid, which knows
        // none, moved the store columns at the display numbers; that move
        // is undone and the real columns moved instead.
        moveStoreCells(TRealCol(ToIndex), TRealCol(FromIndex));
        moveStoreCells(realFrom, realTo);
    }
    moveHiddenRowCells(realFrom, realTo);
    if (m_structure->columnOrder.empty())
        m_structure->columnOrder.reset(TotalColCount());
    moveColumnData(realFrom, realTo);
    // A column that only passed hidden ones, or a hidden one, moved nowhere
    // on screen: there is no move to tell.
    const bool seen = FromIndex != ToIndex;
    TGridSelection::move(m_selection->colSelect, FromIndex, ToIndex);
    CellControlsUpdate(false);
    if (seen) {
        TBaseGrid::GridColumnMoved(FromIndex, ToIndex);
        if (OnGridColumnMoved)
            OnGridColumnMoved(this, FromIndex, ToIndex);
    }
    UpdateFooter();
    if (seen)
        syncGridMove(false, FromIndex, ToIndex);
}

void TExStringGrid::MoveRow(int FromIndex, int ToIndex) { TCellGrid::MoveRow(FromIndex, ToIndex); }

// The block is taken out and put back in as new rows: its cells travel
// with their properties and its rows with their marks, states and
// selection, while the new rows have the default height.
void TExStringGrid::MoveRows(int FromIndex, int ToIndex, int Count)
{
    if (FromIndex == ToIndex || Count == 0)
        return;
    std::vector<TRowCells> block = RemoveRowsEx(FromIndex, Count);
    if (block.empty())
        return;
    if (FromIndex + Count < ToIndex)
        ToIndex -= Count;
    const int rows = static_cast<int>(block.size());
    InsertRows(ToIndex, rows, true);
    TGridSelection &sel = *m_selection;
    for (int i = 0; i < rows; ++i) {
        const int row = ToIndex + i;
        TRowCells &cells = block[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < cells.cells.size(); ++c) {
            SetGridCell(static_cast<int>(c), row, cells.cells[c].text);
            if (cells.cells[c].props)
                (void)SetGridObject(static_cast<int>(c), row, std::move(cells.cells[c].props));
        }
        sel.markRow(row, cells.modified, cells.disabled, false);
        sel.markRow(selectionFlagRow(*this, row), false, false, cells.selected);
    }
    if (NumCellControls() > 0)
        CellControlsUpdate(false);
    for (int i = 0; i < rows; ++i)
        InvalidateRow(ToIndex + i);
}

void TExStringGrid::GridRowMoved(int FromIndex, int ToIndex)
{
    if (m_internalMove)
        return;
    if (refuseMoveOntoFooterRow(FromIndex, ToIndex))
        return;
    // The row passed hidden rows on its way: their real indexes step aside.
    const TRealRow realFrom = realOf(TDisplRow(FromIndex));
    const TRealRow realTo = realOf(TDisplRow(ToIndex));
    m_structure->hiddenRows.moveShownRow(realFrom, realTo);
    TGridSelection &sel = *m_selection;
    TGridSelection::move(sel.modifiedRows, FromIndex, ToIndex);
    TGridSelection::move(sel.disabledRows, FromIndex, ToIndex);
    // A persistent selection keeps its flags by real row: the flag moves
    // between the real rows, and those of the hidden rows passed step aside
    // with them.
    if (m_mouseActions.RowSelectPersistent)
        TGridSelection::move(sel.rowSelect, realFrom.v, realTo.v);
    else
        TGridSelection::move(sel.rowSelect, FromIndex, ToIndex);
    CellControlsUpdate(false);
    TBaseGrid::GridRowMoved(FromIndex, ToIndex);
    if (OnGridRowMoved)
        OnGridRowMoved(this, FromIndex, ToIndex);
    syncGridMove(true, FromIndex, ToIndex);
}

// The two rows trade their cells, heights and flags in place: no row
// moves, so no move is reported.
void TExStringGrid::SwapRows(int Index, int Index2)
{
    if (Index == Index2 || std::min(Index, Index2) < 0 || std::max(Index, Index2) >= RowCount())
        return;
    TCellTable<TGridObject>::Row cells = takeRowSlot(Index);
    putRowSlot(Index, takeRowSlot(Index2));
    putRowSlot(Index2, std::move(cells));
    const int height = RowHeights(Index);
    setRowHeights(Index, RowHeights(Index2));
    setRowHeights(Index2, height);
    TGridSelection &sel = *m_selection;
    TGridSelection::exchange(sel.modifiedRows, Index, Index2);
    TGridSelection::exchange(sel.disabledRows, Index, Index2);
    if (m_mouseActions.RowSelectPersistent)
        TGridSelection::exchange(sel.rowSelect, RealRowIndex(Index), RealRowIndex(Index2));
    else
        TGridSelection::exchange(sel.rowSelect, Index, Index2);
    if (NumCellControls() > 0)
        CellControlsUpdate(false);
    InvalidateRow(Index);
    InvalidateRow(Index2);
}

// The two store columns trade places, hidden columns counted, as two moves
// that take all of each column's data along; the hidden columns between
// them stay where they are.
void TExStringGrid::SwapColumns(int Index, int Index2)
{
    syncColumnCount();
    if (Index == Index2 || std::min(Index, Index2) < 0 || std::max(Index, Index2) >= TotalColCount())
        return;
    const TRealCol a(std::min(Index, Index2));
    const TRealCol b(std::max(Index, Index2));
    const TGridCoord current{Col(), Row()};
    const TGridCoord anchor = Anchor();
    moveRealColumn(a, b);
    moveRealColumn(b - 1, a);
    // The columns trade their contents: the current cell stays in its place
    // rather than follow one of them.
    restoreCurrent(current, anchor);
}

void TExStringGrid::SetColumnOrder()
{
    syncColumnCount();
    m_structure->columnOrder.reset(TotalColCount());
}

void TExStringGrid::SetColumnOrderList(const std::vector<int> &Order) { m_structure->columnOrder.assign(Order); }

bool TExStringGrid::ResetColumnOrder()
{
    TColumnOrder &order = m_structure->columnOrder;
    if (!order.empty() && !order.isPermutation())
        return false;
    UnHideColumnsAll();
    if (order.empty()) {
        SetColumnOrder();
        return true;
    }
    const auto moves = order.restoringMoves();
    if (!moves)
        return false;
    for (const auto &[from, to] : *moves)
        MoveColumn(from, to);
    return true;
}

// Grouping takes its column out of the grid and leaves the order list as it
// was: a column's number is the one it had before grouping, so the columns
// from the grouped one on stand one position further left than the list
// says.
int TExStringGrid::ColumnPosition(int ACol) const
{
    const TColumnOrder &order = m_structure->columnOrder;
    if (order.empty())
        return ACol;
    int p = ACol;
    for (int i = 0; i < std::min(order.count(), TotalColCount()); ++i)
        if (order.at(i) == ACol) {
            p = i;
            break;
        }
    const int grouped = GroupColumn();
    return grouped != -1 && ACol >= grouped ? p - 1 : p;
}

int TExStringGrid::ColumnAtPosition(int APos)
{
    if (m_structure->columnOrder.empty())
        SetColumnOrder();
    const int c = m_structure->columnOrder.at(APos);
    if (c < 0)
        return APos;
    const int grouped = GroupColumn();
    return grouped != -1 && c >= grouped ? c + 1 : c;
}

int TExStringGrid::ColumnByHeader(const QString &AValue) const
{
    for (int c = 0; c < TotalColCount(); ++c)
        if (AllCells(c, 0) == AValue)
            return c;
    return -1;
}

} // namespace controls
