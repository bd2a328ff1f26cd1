// Bulk cell operations over the row and column structure: clearing and
// trimming rectangles, removing checked, duplicate or selected rows,
// hiding selected rows, splitting merged cells and merging runs of equal
// texts.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridStructure.h"
#include "controls/grid/model/SelectionFlagRow.h"

#include <QSet>

#include <algorithm>

namespace controls {

namespace {

// Leading and trailing blanks and control characters.
QString trimmedCellText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

// A display row's RowSelect flag as the row removals and hidings read it:
// a persistent disjunct selection keeps its flags by real row.
bool rowSelectFlag(TExStringGrid &grid, int ARow)
{
    const TMouseActions &m = grid.MouseActions();
    return grid.RowSelect(m.DisjunctRowSelect && m.RowSelectPersistent ? grid.RealRowIndex(ARow) : ARow);
}

} // namespace

void TExStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
        ClearRect(FixedCols(), RowIndex, TotalColCount() - m_fixedRightCols - 1, RowIndex + RCount - 1);
}

void TExStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (RowCount() > 0 && ColCount() > 0 && CCount > 0)
        ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - m_fixedFooters - 1);
}

void TExStringGrid::ClearNormalCells()
{
    // The node glyphs live in column 0: clearing them leaves no outline.
    if (FixedCols() == 0 && NumNodes() > 0)
        RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(FixedCols(), FixedRows(), TotalColCount() - m_fixedRightCols - 1, RowCount() - m_fixedFooters - 1);
}

void TExStringGrid::Clear()
{
    if (NumNodes() > 0)
        RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    setIncrSearchText(QString());
    if (NumHiddenColumns() > 0)
        InvalidateGrid();
}

void TExStringGrid::ClearAll()
{
    Clear();
    THiddenRows<THiddenRowCells> &rows = m_structure->hiddenRows;
    for (int i = 0; i < rows.count(); ++i)
        rows.at(i).Items.slot = {};
}

void TExStringGrid::ClearSelection()
{
    if (m_mouseActions.DisjunctRowSelect) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, r)))
                ClearRows(r, 1);
        return;
    }
    if (m_mouseActions.DisjunctColSelect) {
        clearSelectedCols();
        return;
    }
    const TGridRect sel = Selection();
    ClearRect(std::min(sel.Left, sel.Right), std::min(sel.Top, sel.Bottom), std::max(sel.Left, sel.Right),
              std::max(sel.Top, sel.Bottom));
}

void TExStringGrid::clearSelectedCols()
{
    // The flags are shown columns; ClearRect maps its columns to real ones
    // itself only with SaveHiddenCells.
    for (int c = FixedCols(); c < ColCount(); ++c)
        if (TGridSelection::flag(m_selection->colSelect, c))
            ClearCols(SaveHiddenCells() ? c : RealColIndex(c), 1);
}

void TExStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            const int store = SaveHiddenCells() ? RealColIndex(c) : c;
            const QString text = GetGridCell(store, r);
            const QString trimmed = trimmedCellText(text);
            if (trimmed != text)
                SetGridCell(store, r, trimmed);
        }
}

void TExStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, platform::TColor AColor)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c)
            setColors(c, r, AColor);
}

// --- bulk removal ----------------------------------------------------------------------------------------

void TExStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    BeginUpdate();
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (IsChecked(CheckBoxColumn, RealRowIndex(r)) == RemoveChecked)
            RemoveRows(r, 1);
    EndUpdate();
}

void TExStringGrid::RemoveDuplicates(int ACol, bool DoCase)
{
    const int c = RealColIndex(ACol);
    QSet<QString> seen;
    BeginUpdate();
    for (int r = FixedRows(); r < RowCount() - m_fixedFooters;) {
        const QString text = GetCellEx(c, r);
        const QString key = DoCase ? text : text.toUpper();
        if (seen.contains(key)) {
            DeleteRowRange(r, 1);
            continue;
        }
        seen.insert(key);
        ++r;
    }
    EndUpdate();
}

void TExStringGrid::RemoveSelectedRows()
{
    BeginUpdate();
    if (m_mouseActions.DisjunctRowSelect) {
        // A persistent selection keeps its flags by real row.
        const bool persistent = m_mouseActions.RowSelectPersistent;
        std::vector<int> picked;
        for (int r = FixedRows(); r < RowCount() - m_fixedFooters; ++r)
            if (TGridSelection::flag(m_selection->rowSelect, persistent ? RealRowIndex(r) : r))
                picked.push_back(r);
        for (auto it = picked.rbegin(); it != picked.rend(); ++it)
            DeleteRowRange(*it, 1);
        ClearRowSelect();
    } else {
        const TGridRect sel = Selection();
        const int top = std::max(std::min(sel.Top, sel.Bottom), FixedRows());
        for (int r = std::max(sel.Top, sel.Bottom); r >= top; --r)
            DeleteRowRange(r, 1);
    }
    EndUpdate();
}

void TExStringGrid::RemoveUnSelectedRows()
{
    BeginUpdate();
    // Every flag is read before a row goes: a removal takes the flag at the
    // row's shown place, while a persistent selection keeps its flags by
    // real row.
    std::vector<int> gone;
    for (int r = RowCount() - m_fixedFooters - 1; r >= FixedRows(); --r)
        if (!rowSelectFlag(*this, r))
            gone.push_back(r);
    for (const int r : gone)
        DeleteRowRange(r, 1);
    if (m_mouseActions.RowSelectPersistent) {
        // Every row left was selected and keeps its flag, hidden ones too.
        // The removals moved the flags with their rows but not the list of
        // selected rows, which is read afresh from the flags; then every row
        // is selected, so that only a row whose flag was off is told.
        TGridSelection &sel = *m_selection;
        sel.selectedRows.clear();
        for (int r = FixedRows(); r < static_cast<int>(sel.rowSelect.size()); ++r)
            if (sel.rowSelect[static_cast<std::size_t>(r)])
                sel.selectedRows.push_back(r);
        SelectRows(FixedRows(), RowCount() - FixedRows());
    } else {
        ClearRowSelect();
    }
    EndUpdate();
}

void TExStringGrid::RemoveSelectedCols()
{
    if (m_mouseActions.DisjunctColSelect) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (TGridSelection::flag(m_selection->colSelect, c)) {
                RemoveCols(RealColIndex(c), 1);
                TGridSelection::removeAt(m_selection->colSelect, c);
            }
        return;
    }
    const TGridRect sel = Selection();
    const int left = std::min(sel.Left, sel.Right);
    const int right = std::max(sel.Left, sel.Right);
    for (int c = right; c >= left; --c)
        RemoveCols(RealColIndex(c), 1);
}

void TExStringGrid::RemoveUnSelectedCols()
{
    if (m_mouseActions.DisjunctColSelect) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (!TGridSelection::flag(m_selection->colSelect, c)) {
                RemoveCols(RealColIndex(c), 1);
                TGridSelection::removeAt(m_selection->colSelect, c);
            }
    } else {
        const TGridRect sel = Selection();
        const int left = std::min(sel.Left, sel.Right);
        const int right = std::max(sel.Left, sel.Right);
        // From the right, so that the columns still to go keep their places.
        for (int c = ColCount() - 1; c > right; --c)
            RemoveCols(RealColIndex(c), 1);
        for (int c = left - 1; c >= FixedCols(); --c)
            RemoveCols(RealColIndex(c), 1);
    }
    ClearColSelect();
}

void TExStringGrid::HideSelectedRows()
{
    BeginUpdate();
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (rowSelectFlag(*this, r))
            HideRow(RealRowIndex(r));
    EndUpdate();
}

void TExStringGrid::HideUnSelectedRows()
{
    BeginUpdate();
    for (int r = FixedRows(); r < RowCount();) {
        if (rowSelectFlag(*this, r)) {
            ++r;
            continue;
        }
        HideRow(RealRowIndex(r));
    }
    EndUpdate();
}

// --- merging ------------------------------------------------------------------------------------------------

// The walks reach the last normal row and column, and every store column.
void TExStringGrid::SplitColumnCells(int ColIndex)
{
    for (int r = 0; r < RowCount() - m_fixedFooters;) {
        if (IsYMergedCell(ColIndex, r)) {
            const TGridCoord base = BaseCell(ColIndex, r);
            const int span = CellSpan(base.X, base.Y).Y;
            SplitCells(ColIndex, r);
            r = base.Y + span + 1;
        } else {
            ++r;
        }
    }
}

void TExStringGrid::SplitRowCells(int RowIndex)
{
    for (int c = 0; c < TotalColCount() - m_fixedRightCols;) {
        if (IsMergedCell(c, RowIndex)) {
            const TGridCoord base = BaseCell(c, RowIndex);
            const int span = CellSpan(base.X, base.Y).X;
            SplitCells(c, RowIndex);
            c = base.X + span + 1;
        } else {
            ++c;
        }
    }
}

void TExStringGrid::SplitAllCells()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (IsMergedCell(c, r))
                SplitCells(c, r);
}

void TExStringGrid::MergeColumnCells(int ColIndex, bool MainMerge)
{
    const int last = RowCount() - m_fixedFooters - 1;
    int runStart = FixedRows();
    for (int r = FixedRows() + 1; r <= last + 1; ++r) {
        const bool extends = r <= last && GetCellEx(ColIndex, r) == GetCellEx(ColIndex, r - 1)
                             && (MainMerge || RowSpanIdentical(r, r - 1));
        if (extends)
            continue;
        if (r - runStart >= 2)
            MergeCells(ColIndex, runStart, 1, r - runStart);
        runStart = r;
    }
}

void TExStringGrid::SplitAllColumnCells()
{
    for (int c = 0; c < ColCount(); ++c)
        SplitColumnCells(c);
}

void TExStringGrid::MergedColumnsChanged()
{
    SplitAllColumnCells();
    ReapplyMergedColumns();
}

void TExStringGrid::ReapplyMergedColumns()
{
    for (int i = 0; i < m_mergedColumns.Count(); ++i)
        MergeColumnCells(m_mergedColumns[i], i == 0);
}

void TExStringGrid::MergeRowCells(int RowIndex, bool MainMerge)
{
    const int last = ColCount() - m_fixedRightCols - 1;
    int runStart = FixedCols();
    for (int c = FixedCols() + 1; c <= last + 1; ++c) {
        const bool extends = c <= last && GetCellEx(c, RowIndex) == GetCellEx(c - 1, RowIndex)
                             && (MainMerge || ColSpanIdentical(c, c - 1));
        if (extends)
            continue;
        // A break inside the row closes its run whatever its length: a
        // single cell becomes a base cell of its own. The last run merges
        // only when it holds two cells or more.
        if (c <= last || c - runStart >= 2)
            MergeCells(runStart, RowIndex, c - runStart, 1);
        runStart = c;
    }
}

void TExStringGrid::MergeCols(int ColIndex1, int ColIndex2, const QString &Separator)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCellEx(ColIndex1, r, trimmedCellText(GetCellEx(ColIndex1, r) + Separator + GetCellEx(ColIndex2, r)));
    RemoveCols(ColIndex2, 1);
}

bool TExStringGrid::IsCell(const QString &SubStr, int &ACol, int &ARow) const
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (GetGridCell(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TExStringGrid::IsWideCell(int ACol, int ARow) const
{
    return GetCellEx(ACol, ARow).startsWith(QStringLiteral("|\\"));
}

QString TExStringGrid::WideCells(int ACol, int ARow) const { return GetCellEx(ACol, ARow); }

void TExStringGrid::setWideCells(int ACol, int ARow, const QString &Value) { SetCellEx(ACol, ARow, Value); }

QString TExStringGrid::AllWideCells(int ACol, int ARow) const { return AllCells(ACol, ARow); }

void TExStringGrid::setAllWideCells(int ACol, int ARow, const QString &Value) { setAllCells(ACol, ARow, Value); }

} // namespace controls
