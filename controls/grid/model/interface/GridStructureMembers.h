// Part of TExStringGrid's class body: hiding, inserting, removing, clearing,
// merging and moving rows and columns, and the index kinds. Included only by
// controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// --- structure: hiding and the index kinds ---------------------------------------------
// One const virtual each, called by every conversion the grid makes
// (realOf and displOf), so that a descendant's override is taken wherever
// an index changes kind.
virtual int RealRowIndex(int ARow) const;
virtual int DisplRowIndex(int ARow) const;
int RealColIndex(int ACol) const override;
int DisplColIndex(int ACol) const override;
using TBaseGrid::displOf;
using TBaseGrid::realOf;
TRealRow realOf(TDisplRow ARow) const { return TRealRow(RealRowIndex(ARow.v)); }
TDisplRow displOf(TRealRow ARow) const { return TDisplRow(DisplRowIndex(ARow.v)); }
int TotalColCount() const override;
int AllColCount() const { return TotalColCount(); }
int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
int AllRowCount() const { return TotalRowCount(); }
int RealRow() const { return RealRowIndex(Row()); }
int RealCol() const { return RealColIndex(Col()); }
void HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }
void HideColumns(int FromCol, int ToCol);
void UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }
void UnHideColumns(int FromCol, int ToCol);
void UnHideColumnsAll();
bool IsHiddenColumn(int ColIndex) const;
int NumHiddenColumns() const;
// A real column's width: the one it had when hidden, or its shown one.
int AllColWidths(int ACol) const;
void setAllColWidths(int ACol, int Width);
void HideRow(int RowIndex) { HideRows(RowIndex, RowIndex); }
// Each row of the range at its own display place, whether or not some
// are hidden already.
void HideRows(int FromRow, int ToRow);
void HideRowsEx(int FromRow, int ToRow);
// Store rows, as a filter hides them: one level more.
void HideRowList(const std::vector<int> &RowList);
void UnHideRow(int RowIndex) { UnHideRows(RowIndex, RowIndex); }
void UnHideRows(int FromRow, int ToRow);
void UnHideRowsAll();
// Shows the rows of the latest filter level only.
void UnHideRowList();
bool IsHiddenRow(int RowIndex) const;
int NumHiddenRows() const;
// Who hid a row: Rows, Filter or Node; Rows for a shown one.
THideReason HiddenRowReason(int RowIndex) const;
int HiddenRowHeight(int RowIndex) const;

// --- structure: inserting and removing ------------------------------------------------
virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
// Frees the rows' cell properties.
virtual void RemoveRows(int RowIndex, int RCount);
// Takes the rows out without freeing anything: their cells come back to
// the caller, properties and all.
virtual std::vector<TRowCells> RemoveRowsEx(int RowIndex, int RCount);
virtual void DeleteRowRange(int RowIndex, int RCount);
virtual void InsertCols(int ColIndex, int CCount);
virtual void RemoveCols(int ColIndex, int CCount);
void AddRow();
void AddColumn() { InsertCols(ColCount(), 1); }
void ClearRows(int RowIndex, int RCount);
void ClearCols(int ColIndex, int CCount);
// With SaveHiddenCells the rectangle's columns are display columns,
// mapped to real ones; with ClearTextOnly the cells keep their
// properties.
virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
bool ClearTextOnly() const;
void setClearTextOnly(bool Value);
void ClearNormalRows(int RowIndex, int RCount);
void ClearNormalCols(int ColIndex, int CCount);
void ClearNormalCells();
void Clear();
// Clear, and the kept cells of hidden rows too.
void ClearAll();
void ClearSelection();
virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
void TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
void TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, platform::TColor AColor);
void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
// Texts equal but for case are duplicates unless DoCase.
void RemoveDuplicates(int ACol, bool DoCase);
void RemoveSelectedRows();
void RemoveUnSelectedRows();
void RemoveSelectedCols();
void HideSelectedRows();
void HideUnSelectedRows();
void SplitColumnCells(int ColIndex);
void SplitRowCells(int RowIndex);
void SplitAllCells();
// SplitColumnCells for every column.
void SplitAllColumnCells();
void MergeColumnCells(int ColIndex, bool MainMerge);
void MergeRowCells(int RowIndex, bool MainMerge);
void MergeCols(int ColIndex1, int ColIndex2, const QString &Separator);
// Columns whose runs of equal cells stay merged: a change of the list
// (Add, Delete, an item written, a list assigned) splits every column and
// merges the listed ones again; Insert and Clear, as on any integer list,
// tell nobody.
TIntList &MergedColumns() { return m_mergedColumns; }
void ReapplyMergedColumns();

private:
// The merged-columns list's OnChange.
void MergedColumnsChanged();
// Empties every selected whole column (DisjunctColSelect) at the real
// column shown there, whatever SaveHiddenCells makes ClearRect take.
void clearSelectedCols();

public:
bool IsCell(const QString &SubStr, int &ACol, int &ARow) const;
bool IsWideCell(int ACol, int ARow) const;
// The cell's text as a wide text, and a wide text into the cell, each as
// given: a grid text holds any character already, so nothing is converted.
// The All forms take a real row, hidden rows included.
QString WideCells(int ACol, int ARow) const;
void setWideCells(int ACol, int ARow, const QString &Value);
QString AllWideCells(int ACol, int ARow) const;
void setAllWideCells(int ACol, int ARow, const QString &Value);

// --- structure: moving and the column order ---------------------------------------------
void MoveRow(int FromIndex, int ToIndex);
// Count rows from FromIndex so that they start at ToIndex, or, moving
// down past themselves, at ToIndex - Count; each row keeps what the
// grid keeps per row.
void MoveRows(int FromIndex, int ToIndex, int Count);
void MoveColumn(int FromIndex, int ToIndex);
void SwapRows(int Index, int Index2);
void SwapColumns(int Index, int Index2);
void SetColumnOrder();
// A remembered order as a stored layout gives it, taken as it is.
void SetColumnOrderList(const std::vector<int> &Order);
// False, changing nothing, when the remembered order is no permutation.
bool ResetColumnOrder();
int ColumnPosition(int ACol) const;
int ColumnAtPosition(int APos);
int ColumnByHeader(const QString &AValue) const;
