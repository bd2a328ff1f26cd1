// What is selected in the string grid and whether the current cell may
// move: the rectangle, the disjunct rows, columns and cells, the modified
// and disabled rows, and the selection's text.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/model/ShownSpan.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/RichText.h"
#include "controls/grid/model/core/SelectedText.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <utility>

namespace controls {

namespace {

// A cell source for selectedText that shows the grid as the user sees it: counts are display
// counts, and each column index is mapped to its real column before the text is read. It keeps
// only a reference, so it must not outlive the grid; SelectedText builds it as a temporary for one
// call.
class TShownCells : public ICellSource {
public:
    explicit TShownCells(const TExStringGrid &grid) : m_grid(grid) {}
    int colCount() const override { return m_grid.ColCount(); }
    int rowCount() const override { return m_grid.RowCount(); }
    // Display column to real column: what the user sees selected; rich
    // text as the words it shows.
    QString cellText(int col, int row) const override
    {
        const QString text = m_grid.Cells(m_grid.RealColIndex(col), row);
        // Text holding the "{\" marker is taken as rich text and given as the plain words it
        // shows; any other text passes unchanged.
        return text.contains(QStringLiteral("{\\")) ? richCellPlainText(text) : text;
    }

private:
    const TExStringGrid &m_grid;
};

} // namespace

// --- row and column flags ---------------------------------------------------------------------------

bool TExStringGrid::RowSelect(int ARow)
{
    // Flags are kept by real row, hidden rows too, so rows up to RowCount() + NumHiddenRows() are
    // valid. With a persistent selection any non-negative row is accepted. A negative row always
    // throws.
    if (ARow < 0 || (ARow >= RowCount() + NumHiddenRows() && !m_mouseActions.RowSelectPersistent))
        throw ZOraZaziRarar(QStringLiteral("Invalid row %1 accessed").arg(ARow));
    // The flag vector is first grown to reach ARow, which is why this getter is not const. Without
    // disjunct selection, a row counts as selected when it lies between the top and bottom of the
    // normalised rectangle.
    if (m_mouseActions.DisjunctRowSelect) {
        TGridSelection::reach(m_selection->rowSelect, ARow);
        return TGridSelection::flag(m_selection->rowSelect, ARow);
    }
    const TGridRect sel = normalisedGridRect(Selection());
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

void TExStringGrid::setRowSelect(int ARow, bool Value)
{
    // Unlike the getter, a row past the shown and hidden rows is accepted only while the grid has
    // no rows below its fixed ones.
    if (ARow < 0 || (ARow >= RowCount() + NumHiddenRows() && RowCount() > FixedRows()))
        throw ZOraZaziRarar(QStringLiteral("Invalid row accessed"));
    TGridSelection &sel = *m_selection;
    bool allow = true;
    const bool beyond = static_cast<std::size_t>(ARow) >= sel.rowSelect.size();
    // The veto handler is asked only when the flag would change. A row past the flag vector counts
    // as a change even when Value is false. Clearing allow drops the whole call.
    if ((beyond || TGridSelection::flag(sel.rowSelect, ARow) != Value) && OnRowDisjunctSelect)
        OnRowDisjunctSelect(this, ARow, Value, allow);
    if (!allow)
        return;
    TGridSelection::reach(sel.rowSelect, ARow);
    const bool was = sel.rowSelect[static_cast<std::size_t>(ARow)] != 0;
    sel.rowSelect[static_cast<std::size_t>(ARow)] = Value ? 1 : 0;
    if (Value) {
        // selectedRows lists each selected non-fixed row once, in the order it was selected. A
        // fixed row gets its flag but is never listed, while clearing takes the row out of the
        // list in any case.
        if (ARow >= FixedRows()
            && std::find(sel.selectedRows.begin(), sel.selectedRows.end(), ARow) == sel.selectedRows.end())
            sel.selectedRows.push_back(ARow);
    } else {
        std::erase(sel.selectedRows, ARow);
    }
    // Only a real change repaints. OnRowDisjunctSelected still fires on every call the veto let
    // through.
    if (was != Value)
        InvalidateRow(ARow);
    if (OnRowDisjunctSelected)
        OnRowDisjunctSelected(this, ARow);
}

bool TExStringGrid::ColSelect(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ZOraZaziRarar(QStringLiteral("Invalid column accessed"));
    // The flag vector is grown to reach ACol before the read, so the getter changes state.
    TGridSelection::reach(m_selection->colSelect, ACol);
    return TGridSelection::flag(m_selection->colSelect, ACol);
}

void TExStringGrid::setColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ZOraZaziRarar(QStringLiteral("Invalid column accessed"));
    TGridSelection::reach(m_selection->colSelect, ACol);
    char &flag = m_selection->colSelect[static_cast<std::size_t>(ACol)];
    // The old flag is compared before it is overwritten; only a change invalidates the column.
    if ((flag != 0) != Value)
        InvalidateCol(ACol);
    flag = Value ? 1 : 0;
}

bool TExStringGrid::RowModified(int ARow) const { return TGridSelection::flag(m_selection->modifiedRows, ARow); }

void TExStringGrid::setRowModified(int ARow, bool Value)
{
    // A negative row is ignored here, where the row-select setters throw.
    if (ARow < 0)
        return;
    TGridSelection::reach(m_selection->modifiedRows, ARow);
    m_selection->modifiedRows[static_cast<std::size_t>(ARow)] = Value ? 1 : 0;
    // Only the row's first cell is repainted.
    RepaintCell(0, ARow);
}

bool TExStringGrid::RowEnabled(int ARow) const { return !TGridSelection::flag(m_selection->disabledRows, ARow); }

void TExStringGrid::setRowEnabled(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    TGridSelection &sel = *m_selection;
    // Disabling the current row first moves focus to the first other enabled row at or below the
    // fixed rows. If there is none, the current cell stays on the disabled row.
    if (!Value && ARow == Row()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && RowEnabled(r)) {
                FocusCell(Col(), r);
                break;
            }
    }
    // Any call, enabling too, switches on the disabled-row check that selectCellQuery makes when
    // SkipDisabledRows is set.
    sel.useEnabledRows = true;
    TGridSelection::reach(sel.disabledRows, ARow);
    sel.disabledRows[static_cast<std::size_t>(ARow)] = Value ? 0 : 1;
    InvalidateRow(ARow);
}

// --- disjunct cells ----------------------------------------------------------------------------------------

bool TExStringGrid::SelectedCells(int ACol, int ARow) const
{
    if (m_mouseActions.DisjunctCellSelect)
        return m_selection->selectedCells.contains(ACol, ARow);
    const TGridRect sel = normalisedGridRect(Selection());
    return ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
}

void TExStringGrid::setSelectedCells(int ACol, int ARow, bool Value)
{
    // add and remove report whether the set changed; only then is the cell repainted.
    if (Value ? m_selection->selectedCells.add(ACol, ARow) : m_selection->selectedCells.remove(ACol, ARow))
        RepaintCell(ACol, ARow);
}

TGridCoord TExStringGrid::SelectedCell(int i) const
{
    const TCellPoint p = m_selection->selectedCells.at(i);
    return {p.col, p.row};
}

// Outside disjunct mode the cell set is rebuilt from the rectangle, which overwrites whatever it
// held. A one-cell rectangle stores the current cell rather than the rectangle's corner. Example:
// columns 1..2 by rows 3..4 gives 4 cells.
int TExStringGrid::SelectedCellsCount()
{
    TCellKeySet &cells = m_selection->selectedCells;
    if (m_mouseActions.DisjunctCellSelect)
        return cells.count();
    cells.clear();
    const TGridRect sel = normalisedGridRect(Selection());
    if (sel.Left == sel.Right && sel.Top == sel.Bottom) {
        cells.add(Col(), Row());
        return cells.count();
    }
    for (int c = sel.Left; c <= sel.Right; ++c)
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            cells.add(c, r);
    return cells.count();
}

// --- counts ------------------------------------------------------------------------------------------------------

int TExStringGrid::SelectedRow(int i) const
{
    // i counts selected rows in the order they were selected; an index out of range gives -1.
    if (m_mouseActions.DisjunctRowSelect) {
        const auto &rows = m_selection->selectedRows;
        return i >= 0 && static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : -1;
    }
    const TGridRect sel = normalisedGridRect(Selection());
    // Example: Top 3 and Bottom 5 give 5 for i = 2 and -1 for i = 3.
    return i >= 0 && sel.Top + i <= sel.Bottom ? sel.Top + i : -1;
}

int TExStringGrid::RowSelectCount() const
{
    if (m_mouseActions.DisjunctRowSelect) {
        const auto &flags = m_selection->rowSelect;
        // Only set flags among the shown and hidden rows are counted; flags past them are ignored.
        const std::size_t n = std::min(flags.size(), static_cast<std::size_t>(RowCount() + NumHiddenRows()));
        return static_cast<int>(std::count(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(n), 1));
    }
    const TGridRect sel = Selection();
    // The rectangle is not normalised here, so the absolute difference is used.
    return std::abs(sel.Bottom - sel.Top) + 1;
}

int TExStringGrid::SelectedRowCount() const
{
    if (m_mouseActions.DisjunctRowSelect)
        return static_cast<int>(m_selection->selectedRows.size());
    TGridRect sel = Selection();
    // Rows under the fixed footers do not count.
    sel.Bottom = std::min(sel.Bottom, RowCount() - m_fixedFooters - 1);
    // The merges are those of the real column shown at the selection.
    const int left = RealColIndex(sel.Left);
    if (IsMergedCell(left, sel.Top)) {
        const int s = CellSpan(left, sel.Top).Y;
        // A merge at the top that reaches past the bottom gives its span plus one. Example: Top 2,
        // Bottom 3 and span Y 3 give 2 + 3 > 3, so 4.
        return sel.Top + s > sel.Bottom ? s + 1 : std::abs(sel.Top - sel.Bottom) + 1;
    }
    if (IsMergedCell(left, sel.Bottom))
        return std::abs(sel.Top - sel.Bottom) + CellSpan(left, sel.Bottom).Y + 1;
    return std::abs(sel.Top - sel.Bottom) + 1;
}

int TExStringGrid::SelectedColCount() const
{
    if (m_mouseActions.DisjunctColSelect)
        return static_cast<int>(m_selection->colSelect.size());
    const TGridRect sel = Selection();
    // The merges are those of the real columns shown at the selection, and
    // an area spans the shown columns it covers.
    const TRealCol left = realOf(TDisplCol(sel.Left));
    const TRealCol right = realOf(TDisplCol(sel.Right));
    if (IsMergedCell(left.v, sel.Top)) {
        // shownSpanX counts the span in shown columns, so hidden columns inside a merge are not
        // counted.
        const int s = shownSpanX(*this, left, TDisplRow(sel.Top));
        return sel.Left + s > sel.Right ? s + 1 : std::abs(sel.Left - sel.Right) + 1;
    }
    if (IsMergedCell(right.v, sel.Top))
        return std::abs(sel.Left - sel.Right) + shownSpanX(*this, right, TDisplRow(sel.Top)) + 1;
    return std::abs(sel.Left - sel.Right) + 1;
}

// --- selecting ---------------------------------------------------------------------------------------------------

void TExStringGrid::SelectRows(int RowIndex, int RCount)
{
    // The count is clipped to the rows that remain. Example: RowCount 10, RowIndex 8 and RCount 5
    // give 2. A start past the end gives a count of zero or less, and nothing happens.
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0)
        return;
    if (!m_mouseActions.DisjunctRowSelect) {
        // The rectangle runs from the first non-fixed column to the last column.
        setSelection(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    } else {
        // A persistent selection marks real rows: past a hidden row the
        // last shown rows stand at real rows beyond the shown row count.
        for (int r = RowIndex; r < RowIndex + RCount; ++r) {
            const int index = selectionFlagRow(*this, r);
            // Flag rows past the shown and hidden rows are skipped, so setRowSelect never throws
            // for them.
            if (index < RowCount() + NumHiddenRows())
                setRowSelect(index, true);
        }
    }
    // The row indicator marks the selected rows.
    if (!Appearance().RowIndicator.isNull())
        RepaintCol(0);
    m_selection->selChange = false;
}

void TExStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    // In rectangle mode this does nothing.
    if (!m_mouseActions.DisjunctRowSelect)
        return;
    for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
        setRowSelect(selectionFlagRow(*this, r), false);
    m_selection->selChange = false;
}

void TExStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (!m_mouseActions.DisjunctColSelect) {
        // The column count is not clipped here; the rectangle runs from the first non-fixed row to
        // the last row.
        setSelection(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        setColSelect(c, true);
}

void TExStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (!m_mouseActions.DisjunctColSelect)
        return;
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        setColSelect(c, false);
}

void TExStringGrid::MoveCurrentCell(int ACol, int ARow) { MoveColRow(ACol, ARow, true, true); }

void TExStringGrid::EditCell(int ACol, int ARow)
{
    // Focus comes first, then the move, so the editor opens on the target cell.
    setFocus();
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

void TExStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    // The To corner becomes the current cell, and the rectangle is written after the focus moves.
    FocusCell(ToCol, ToRow);
    setSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TExStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    setSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

int TExStringGrid::ColSelectCount() const
{
    // Disjunct mode counts set flags, fixed columns included.
    if (m_mouseActions.DisjunctColSelect)
        return static_cast<int>(std::count(m_selection->colSelect.begin(), m_selection->colSelect.end(), 1));
    const TGridRect sel = Selection();
    return sel.Right - sel.Left + 1;
}

void TExStringGrid::SelectionToRowSelect(bool All)
{
    TGridRect sel = normalisedGridRect(Selection());
    // Rows under the fixed footers are never marked inside. With All they are cleared like any
    // other row outside.
    sel.Bottom = std::min(sel.Bottom, RowCount() - m_fixedFooters - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= sel.Top && r <= sel.Bottom;
        // With All, every non-fixed row gets its flag set to whether it is inside. Without All,
        // rows outside keep their flags and only rows inside are set.
        if (All || inside)
            setRowSelect(selectionFlagRow(*this, r), inside);
    }
    // A flag set by real row may belong to a row shown elsewhere.
    if (NumHiddenRows() > 0)
        InvalidateGrid();
}

void TExStringGrid::SelectionToColSelect(bool All)
{
    const TGridRect sel = normalisedGridRect(Selection());
    // Same as for rows, but with no footer clipping.
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= sel.Left && c <= sel.Right;
        if (All || inside)
            setColSelect(c, inside);
    }
}

void TExStringGrid::ClearModifiedRows()
{
    m_selection->modifiedRows.clear();
    // The whole grid is repainted, since the marks may be anywhere.
    InvalidateGrid();
}

int TExStringGrid::ModifiedRowCount() const
{
    return static_cast<int>(std::count(m_selection->modifiedRows.begin(), m_selection->modifiedRows.end(), 1));
}

void TExStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    const QString text = GetGridCell(FromCell.X, FromCell.Y);
    // The properties object is taken out rather than copied, so each cell's object moves to the
    // other cell with its text.
    std::unique_ptr<TCellProperties> props = TakeGridObject(FromCell.X, FromCell.Y);
    SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
    (void)SetGridObject(FromCell.X, FromCell.Y, TakeGridObject(ToCell.X, ToCell.Y));
    SetGridCell(ToCell.X, ToCell.Y, text);
    (void)SetGridObject(ToCell.X, ToCell.Y, std::move(props));
}

void TExStringGrid::ClearRowSelect()
{
    TGridSelection &sel = *m_selection;
    // Only rows whose flag was set are invalidated; the vector keeps its size. The disjunct-select
    // events are not fired.
    for (std::size_t r = 0; r < sel.rowSelect.size(); ++r)
        if (sel.rowSelect[r]) {
            sel.rowSelect[r] = 0;
            InvalidateRow(static_cast<int>(r));
        }
    sel.selectedRows.clear();
}

void TExStringGrid::ClearColSelect()
{
    TGridSelection &sel = *m_selection;
    for (std::size_t c = 0; c < sel.colSelect.size(); ++c)
        if (sel.colSelect[c]) {
            sel.colSelect[c] = 0;
            InvalidateCol(static_cast<int>(c));
        }
}

void TExStringGrid::ClearSelectedCells()
{
    // The rectangle collapses to the first non-fixed cell.
    setSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    m_selection->selectedCells.clear();
    InvalidateGrid();
}

bool TExStringGrid::IsSelected(int ACol, int ARow)
{
    // Fixed cells are never selected. The modes are checked in this order: cells, then rows, then
    // columns, then the rectangle.
    if (ARow < FixedRows() || ACol < FixedCols())
        return false;
    if (m_mouseActions.DisjunctCellSelect)
        return m_selection->selectedCells.contains(ACol, ARow);
    if (m_mouseActions.DisjunctRowSelect)
        return TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, ARow));
    if (m_mouseActions.DisjunctColSelect)
        return TGridSelection::flag(m_selection->colSelect, ACol);
    const TGridRect sel = normalisedGridRect(Selection());
    return ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
}

QString TExStringGrid::SelectedText() const
{
    const TGridRect sel = normalisedGridRect(Selection());
    // Whole rows go where rows are selected and dragged whole.
    const bool entireRows = Options().testFlag(goRowSelect) && exchange().dragDrop.OleEntireRows;
    std::vector<int> cols;
    for (int c = entireRows ? 0 : sel.Left; c <= (entireRows ? ColCount() - 1 : sel.Right); ++c)
        cols.push_back(c);
    std::vector<int> rows;
    if (m_mouseActions.DisjunctRowSelect) {
        // Disjunct rows are taken in display order, not in the order they were selected.
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, r)))
                rows.push_back(r);
    } else {
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            rows.push_back(r);
    }
    // The Excel clipboard format is used only when multiline cells are on as well.
    QString text = selectedText(TShownCells(*this), cols, rows, ExcelClipboardFormat() && Multilinecells());
    // Selected rows past the rectangle's bottom row end with a line break.
    if (!rows.empty() && rows.back() != sel.Bottom)
        text += QStringLiteral("\r\n");
    return text;
}

void TExStringGrid::GotoCell(int ACol, int ARow)
{
    // The row is set before the column.
    setRow(ARow);
    setCol(ACol);
}

// --- moving the current cell --------------------------------------------------------------------------------

void TExStringGrid::setCol(int ACol)
{
    TBaseGrid::setCol(ACol);
    // Writing Col keeps the partner column in step, as setRow does for rows.
    syncGridCol();
}

void TExStringGrid::setRow(int ARow)
{
    TBaseGrid::setRow(ARow);
    // Also when the row stays: writing Row its own value brings the
    // partner back in step.
    syncGridRow();
}

void TExStringGrid::reportRowUpdate(int NewRow)
{
    int &reported = m_selection->oldRowSel;
    // No report is made while loading, or for the row already reported.
    if (Loading() || NewRow == reported)
        return;
    if (OnRowUpdate) {
        OnRowUpdate(this, reported, NewRow);
        // The reported row moves on only when a handler exists, so a handler set later is told
        // from the last row it could have heard.
        reported = NewRow;
    }
}

bool TExStringGrid::CanSelectCell(int ACol, int ARow)
{
    // std::exchange consumes the skip flag, so only one query goes unvalidated and the next call
    // validates again.
    return selectCellQuery(ACol, ARow, !std::exchange(m_selectUnchecked, false));
}

void TExStringGrid::reselectCurrentCell()
{
    m_selectUnchecked = true;
    // Also when a descendant's answer leaves the query unasked.
    const platform::Finally clear([this] { m_selectUnchecked = false; });
    CanSelectCell(Col(), Row());
}

bool TExStringGrid::selectCellQuery(int ACol, int ARow, bool Validate)
{
    // A forced selection allows every move. It repaints only the row indicators and tells no
    // listener.
    if (FForceSel) {
        repaintRowIndicators(Row(), ARow);
        return true;
    }
    // A grid in no window (no parent, no window of its own yet), as a grid
    // no form holds yet: every move goes, unchecked and untold.
    if (!parentWidget() && !testAttribute(Qt::WA_WState_Created))
        return true;
    if (!footerPanelsAllowCell(ACol, ARow))
        return false;
    if (ACol < 0 || ARow < 0)
        return false;
    const int rc = RealColIndex(ACol);
    // A merged cell is entered at its base cell, a move that is checked and
    // told as any other; the move asked for does not happen.
    if (IsMergedNonBaseCell(rc, ARow) && !(Options() & goRangeSelect)) {
        const TGridCoord base = BaseCell(rc, ARow);
        MoveCurrentCell(DisplColIndex(base.X), base.Y);
        RepaintCell(DisplColIndex(base.X), base.Y);
        editOnMergedEntry(ACol, ARow);
        return false;
    }
    // The node column holds the outline's glyphs, no data.
    if (ACol == 0 && NumNodes() > 0 && !(Options() & goRowSelect))
        return false;
    // Disabled rows are refused only when both the grid's disabled-row flag and SkipDisabledRows
    // are set.
    if (m_selection->useEnabledRows && m_navigation.SkipDisabledRows && !RowEnabled(ARow))
        return false;
    const int oldCol = Col();
    const int oldRow = Row();
    const TGridRect oldSelection = normalisedGridRect(Selection());
    // An open edit ends first, a refusal keeping the current cell; then
    // goEditing follows the target and the move is asked.
    const bool allowed = editStepsOfMove(ACol, ARow, Validate);
    repaintAroundMove(oldCol, oldRow, oldSelection, ACol, ARow);
    // Only a move that happens is told; a listener that unregisters while it
    // is told lives to the end of the call.
    if (allowed) {
        // The copied shared_ptr keeps the listener alive for the call. It is told the current
        // column after the move together with the row asked for.
        if (const std::shared_ptr<ITExStringGridSelect> listener = m_selListener)
            listener->CellSelected(Col(), ARow);
        reportRowUpdate(ARow);
    }
    return allowed;
}

void TExStringGrid::repaintRowIndicators(int oldRow, int newRow)
{
    // With no indicator image, or no fixed column to draw it in, nothing is repainted.
    if (Appearance().RowIndicator.isNull() || FixedCols() <= 0)
        return;
    RepaintCell(0, oldRow);
    RepaintCell(0, newRow);
}

// What shows the current cell outside it: the row indicator, the active
// headers, the active row, the selection's frame and the cell borders.
void TExStringGrid::repaintAroundMove(int oldCol, int oldRow, const TGridRect &oldSelection, int ACol, int ARow)
{
    repaintRowIndicators(oldRow, ARow);
    if (ActiveCellShow()) {
        RepaintActiveHeaders(oldCol, oldRow, ACol, ARow);
        // The second repaint runs only when the old rectangle's corner differs from the old
        // current cell in both column and row.
        if (oldSelection.Left != oldCol && oldSelection.Top != oldRow)
            RepaintActiveHeaders(oldSelection.Left, oldSelection.Top, ACol, ARow);
    }
    if (ActiveRowShow()) {
        // Both the new row and the old rectangle's top row are repainted.
        RepaintRow(ARow);
        RepaintRow(oldSelection.Top);
    }
    if (SelectionRectangle())
        RepaintRect(platform::TRect{Selection().Left, Selection().Top, Selection().Right, Selection().Bottom});
    // Borders of the cells' own reach past the cells they frame.
    if (UsesCellBorders())
        RepaintRect(
            platform::TRect{FixedCols(), oldSelection.Top, FixedCols() + VisibleColCount(), oldSelection.Bottom});
}

// --- repainting parts of the grid ---------------------------------------------------------------

void TExStringGrid::RepaintRow(int ARow)
{
    const platform::TRect first = CellRect(0, ARow);
    // An empty first-cell rectangle means the row is not on screen.
    if (platform::IsRectEmpty(first))
        return;
    // The area runs from the first cell's left edge to the widget's right edge.
    update(QRect(first.Left, first.Top, width() - first.Left, first.Height()));
}

void TExStringGrid::RepaintCol(int ACol)
{
    // The area starts at the top row, so fixed rows above it are not repainted.
    const platform::TRect first = CellRect(ACol, TopRow());
    if (platform::IsRectEmpty(first))
        return;
    update(QRect(first.Left, first.Top, first.Width(), height() - first.Top));
}

void TExStringGrid::RepaintRect(const platform::TRect &r)
{
    // A negative coordinate in the rectangle repaints nothing.
    if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0)
        return;
    const platform::TRect a = CellRect(r.Left, r.Top);
    // The right edge is clamped to the last visible column. If either corner is off screen, the
    // whole widget is updated instead.
    const platform::TRect b = CellRect(std::min(VisibleColCount() + FixedCols(), r.Right), r.Bottom);
    if (platform::IsRectEmpty(a) || platform::IsRectEmpty(b)) {
        update();
        return;
    }
    update(platform::toQRect(a) | platform::toQRect(b));
}

void TExStringGrid::RepaintActiveHeaders(int Col1, int Row1, int Col2, int Row2)
{
    // For each of the two cells, the header cell in the last fixed row above it and the one in the
    // last fixed column beside it are repainted.
    for (const auto &[col, row] : {std::pair{Col1, Row1}, std::pair{Col2, Row2}}) {
        if (FixedRows() > 0)
            RepaintCell(col, FixedRows() - 1);
        if (FixedCols() > 0)
            RepaintCell(FixedCols() - 1, row);
    }
}

} // namespace controls
