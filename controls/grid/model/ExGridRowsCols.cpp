// Inserting, removing and clearing rows and columns. Every per-row and
// per-column datum (flags, hidden-row indexes, hidden-column flags and
// widths, the column order, the sort column) moves with its line.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/GridStructure.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace controls {

void TExStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (RCount <= 0)
        return;
    RowIndex = std::clamp(RowIndex, 0, RowCount());
    // A selection parked (when the last data rows went, say) comes back:
    // where it was when that cell is in the grid before the insertion, else
    // on the first normal cell, which the new rows may be the first to give.
    const bool parked = m_selection->selHidden || Col() >= ColCount() || Row() >= RowCount();
    const bool oldFits = oldSelectionFits();
    // A user's insertion shifts the real rows after it, hidden ones too.
    const TRealRow real = realOf(TDisplRow(RowIndex));
    insertStoreRows(TDisplRow(RowIndex), RCount);
    if (parked)
        bringSelectionBack(oldFits);
    // A persistent selection's flags step aside with the real rows.
    if (m_mouseActions.RowSelectPersistent)
        TGridSelection::insertAt(m_selection->rowSelect, real.v, RCount);
    m_structure->hiddenRows.insertRows(real, RCount);
    if (UpdateCellControls)
        CellControlsUpdate(false);
    DoCellsChanged(platform::TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

std::vector<TRowCells> TExStringGrid::RemoveRowsCore(int RowIndex, int RCount, bool RemoveControls)
{
    std::vector<TRowCells> taken;
    // A negative start or a count past the last row would take rows the
    // caller did not name.
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
        return taken;
    RCount = std::min(RCount, RowCount() - RowIndex);
    std::vector<int> reals;
    for (int i = 0; i < RCount; ++i)
        reals.push_back(RealRowIndex(RowIndex + i));
    for (int i = 0; i < RCount; ++i) {
        taken.push_back(takeStoreRow(TDisplRow(RowIndex)).toRowCells(TotalColCount()));
        removeStoreRow(TDisplRow(RowIndex));
    }
    // A persistent selection's flags go with the real rows, last first so
    // that the earlier ones keep their places.
    if (m_mouseActions.RowSelectPersistent && !m_hidingRowsEx)
        for (std::size_t i = reals.size(); i-- > 0;)
            taken[i].selected = TGridSelection::removeAt(m_selection->rowSelect, reals[i]) != 0;
    if (!m_hidingRowsEx)
        m_structure->hiddenRows.removeShownRows(reals);
    FMaxRowCount -= RCount;
    if (RemoveControls)
        for (TRowCells &row : taken)
            for (THiddenCell &cell : row.cells)
                if (cell.props && cell.props->FControlPlaced) {
                    if (cell.props->FControl)
                        cell.props->FControl->hide();
                    FNumCellControls = std::max(FNumCellControls - 1, 0);
                }
    return taken;
}

std::vector<TRowCells> TExStringGrid::RemoveRowsEx(int RowIndex, int RCount)
{
    const int keepRow = Row();
    const int keepTop = TopRow();
    std::vector<TRowCells> taken = RemoveRowsCore(RowIndex, RCount, false);
    if (taken.empty())
        return taken;
    if (keepRow < RowCount()) {
        setRow(keepRow);
        setTopRow(keepTop);
    } else if (FixedRows() < RowCount()) {
        setRow(FixedRows());
        setTopRow(FixedRows());
    }
    CellControlsUpdate(false);
    DoCellsChanged(platform::TRect{0, RowIndex, ColCount() - 1, RowIndex + static_cast<int>(taken.size())});
    return taken;
}

void TExStringGrid::RemoveRows(int RowIndex, int RCount)
{
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
        return;
    // An open edit ends first, its value checked once, as for any change
    // of the rows; the cell is then asked with no edit left to check.
    HideEditor();
    CanSelectCell(Col(), Row());
    const int keepRow = Row();
    const int keepTop = TopRow();
    // The rows' properties are freed with the rows taken out.
    const int removed = static_cast<int>(RemoveRowsCore(RowIndex, RCount, true).size());
    placeRowAfterRemoval(keepRow < RowCount() - m_fixedFooters, !MouseActions().DisjunctRowSelect, keepRow, keepTop);
    DoCellsChanged(platform::TRect{0, RowIndex, ColCount() - 1, RowIndex + removed});
    // Scrolled to the end, the view keeps the row before the last in view.
    if (const int top = RowCount() + FixedRows() - VisibleRowCount() - 2;
        TopRow() >= top && RowCount() - VisibleRowCount() - 1 > 0)
        setTopRow(top);
    CellControlsUpdate(false);
    if (SearchPanelHeight() > 0)
        UpdateSearchPanel();
}

// The current row after rows went: kept where it was when it Stays (its
// index only with KeepIndex), else on the last row above the footers. With
// no normal row left to hold the current cell, the selection is parked for
// good, with nothing for UnHideSelection to bring back.
void TExStringGrid::placeRowAfterRemoval(bool Stays, bool KeepIndex, int KeptRow, int KeptTop)
{
    if (Stays) {
        if (KeepIndex)
            setRow(KeptRow);
        setTopRow(KeptTop);
    } else if (RowCount() - m_fixedFooters - 1 >= FixedRows()) {
        setRow(RowCount() - m_fixedFooters - 1);
    } else {
        HideSelection();
        m_selection->selHidden = false;
    }
}

void TExStringGrid::DeleteRowRange(int RowIndex, int RCount) { removeRowsPlaced(RowIndex, RCount, true); }

void TExStringGrid::removeRowsPlaced(int RowIndex, int RCount, bool RemoveControls)
{
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
        return;
    const int keepRow = Row();
    const int keepTop = TopRow();
    if (HasNodes() && keepRow < RowCount())
        setCol(FixedCols());
    const int removed = static_cast<int>(RemoveRowsCore(RowIndex, RCount, RemoveControls).size());
    placeRowAfterRemoval(keepRow < RowCount(), true, keepRow, keepTop);
    DoCellsChanged(platform::TRect{0, RowIndex, ColCount() - 1, RowIndex + removed});
    if (TopRow() >= RowCount() - 1)
        setTopRow(RowCount() - 1);
    CellControlsUpdate(false);
}

void TExStringGrid::AddRow()
{
    if (FloatingFooterVisible()) {
        InsertRows(RowCount() - 1, 1, true);
        if (FloatingFooter().FooterStyle() == fsFixedLastRow)
            ClearRows(RowCount() - 2, 1);
        return;
    }
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
}

void TExStringGrid::InsertCols(int ColIndex, int CCount)
{
    if (CCount <= 0)
        return;
    syncColumnCount();
    const int all = TotalColCount();
    ColIndex = std::clamp(ColIndex, 0, all);
    // An edit open at or after the new columns would stand over the cell
    // that slides into the edited one's place and end by writing there.
    if (ColIndex <= RealCol())
        HideEditor();
    const int displ = DisplColIndex(ColIndex);
    // New shown columns at the end of the store, their data then moved to
    // their place; the display widths after them step right.
    setColCount(ColCount() + CCount);
    for (int i = 0; i < CCount; ++i)
        moveStoreColumn(TRealCol(all + i), TRealCol(ColIndex + i));
    for (int k = ColCount() - 1; k >= displ + CCount; --k)
        setColWidths(k, ColWidths(k - CCount));
    for (int k = displ; k < displ + CCount; ++k)
        setColWidths(k, DefaultColWidth());
    THiddenColumns &columns = m_structure->hiddenColumns;
    columns.removeCols(TRealCol(all), CCount);
    columns.insertCols(TRealCol(ColIndex), CCount);
    TColumnOrder &order = m_structure->columnOrder;
    if (!order.empty()) {
        order.removeCols(all, CCount);
        order.insertCols(ColIndex, CCount);
    }
    m_selection->selectedCells.insertCols(ColIndex, CCount);
    // The sort column stays on its column.
    if (int &sortColumn = writableSortSettings().Column; sortColumn >= ColIndex)
        sortColumn += CCount;
    for (int i = 0; i < CCount; ++i)
        for (int r = 0; r < RowCount(); ++r)
            ResetCell(ColIndex + i, r);
    CellControlsUpdate(false);
}

void TExStringGrid::RemoveCols(int ColIndex, int CCount)
{
    syncColumnCount();
    if (ColIndex < 0 || ColIndex >= TotalColCount() || CCount <= 0)
        return;
    // An edit still open would stand over the column that slides into the
    // edited one's place and end by writing its text there.
    HideInplaceEdit();
    CCount = std::min(CCount, TotalColCount() - ColIndex);
    {
        // These are store columns: cleared as they stand, not through the
        // display mapping that SaveHiddenCells gives ClearCols, which would
        // empty a column that stays.
        const bool saveHidden = SaveHiddenCells();
        setSaveHiddenCells(false);
        platform::Finally restore([&] { setSaveHiddenCells(saveHidden); });
        ClearCols(ColIndex, CCount);
    }
    for (int i = 0; i < CCount; ++i) {
        const int c = ColIndex;
        const bool hidden = IsHiddenColumn(c);
        const int displ = DisplColIndex(c);
        // The emptied column goes to the end of the store, past the columns
        // the grid has; a shown one gives up its display width.
        moveStoreColumn(TRealCol(c), TRealCol(TotalColCount() - 1));
        for (int h = 0; h < m_structure->hiddenRows.count(); ++h) {
            auto &slot = m_structure->hiddenRows.at(h).Items.slot;
            const std::size_t last = static_cast<std::size_t>(TotalColCount() - 1);
            if (last < slot.texts.size())
                slot.texts.erase(slot.texts.begin() + static_cast<std::ptrdiff_t>(last));
            if (last < slot.objects.size())
                slot.objects.erase(slot.objects.begin() + static_cast<std::ptrdiff_t>(last));
        }
        if (!hidden) {
            for (int k = displ; k < ColCount() - 1; ++k)
                setColWidths(k, ColWidths(k + 1));
        }
        m_structure->hiddenColumns.removeCols(TRealCol(c), 1);
        m_structure->columnOrder.removeCols(c, 1);
        m_selection->selectedCells.removeCols(c, 1);
        if (int &sortColumn = writableSortSettings().Column; sortColumn == c)
            sortColumn = -1;
        else if (sortColumn > c)
            --sortColumn;
        if (!hidden)
            TCellGrid::setColCount(ColCount() - 1);
    }
    CellControlsUpdate(false);
    DoCellsChanged(platform::TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TExStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            const TRealCol real = SaveHiddenCells() ? realOf(TDisplCol(c)) : TRealCol(c);
            const int store = real.v;
            if (!ClearTextOnly() && CellHasProperties(store, r)) {
                RemoveCellGraphic(store, r);
                if (TCellProperties *p = propsOf(real, TDisplRow(r)); p && p->FControlPlaced)
                    setCellControls(store, r, nullptr);
                FreeCellProperties(store, r);
            }
            if (!GetGridCell(store, r).isEmpty())
                SetGridCell(store, r, QString());
        }
    if (ACol1 <= 0 && ARow1 <= 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1)
        FHasCellProps = false;
    // The notification names store columns.
    if (SaveHiddenCells())
        DoCellsChanged(platform::TRect{RealColIndex(ACol1), ARow1, RealColIndex(ACol2), ARow2});
    else
        DoCellsChanged(platform::TRect{ACol1, ARow1, ACol2, ARow2});
}

void TExStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
        ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TExStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (RowCount() > 0 && ColCount() > 0 && CCount > 0)
        ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

} // namespace controls
