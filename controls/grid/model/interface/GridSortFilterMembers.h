// Part of TExStringGrid's class body: sorting, filtering, column functions and
// column sizing. Included only by controls/grid/model/ExGrid.h, inside the
// class, which defines the check below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

public:
// ===== sorting, filtering, column functions and sizing ================================
// (ExGridSort.cpp, ExGridFilter.cpp, ExGridFunctions.cpp, ExGridSizing.cpp; their
// state in GridSortFilter.h)
// The sort settings, read here and written whole: a sort row beyond the
// fixed rows is refused (platform::Error "Sort row should be smaller than
// number of fixed rows") and nothing changes; a new Show repaints the
// grid, a new header colour the last fixed row.
const TSortSettings &SortSettings() const;
void setSortSettings(const TSortSettings &Value);
// setSortSettings of the settings as Edit changes them.
void changeSortSettings(const std::function<void(TSortSettings &)> &Edit);
// The sort as one text: "u3", "d2" or "i;u1;d4".
QString SaveSortToString() const;
// Sorts as the text says; raises platform::Error "Invalid sort settings
// specifier" for a one-character text and ZOraZaziRarar when an index
// sort names no index.
void LoadSortFromString(const QString &Value);
// No sort column and an empty index list; the header row repaints.
void RemoveSort();
void Sort(int Column, TSortDirection Direction);
void SortByColumn(int Col);
// The rows Left..Right (display rows) by column Col, or by the index list;
// the rest of the grid and the current row stay as they are.
void QuickSort(int Col, int Left, int Right);
void QuickSortIndexed(int Left, int Right);
// The data rows (fixed rows and footers stay) in the order of the sort
// column, ties broken by the columns after it with Full; stable. The
// rows move once, after every comparison is made: a compare event that
// raises leaves the grid as it was.
virtual void QSort();
// By the index list; raises ZOraZaziRarar when it is empty.
virtual void QSortIndexed();
// The order before the first sort.
virtual void QUnSort();
virtual void SortSwapRows(int Index, int Index2);
void InitSortXRef();
TSortIndexList &SortIndexes();
int SortSwaps() const;
using TGridFormatEvent =
    std::function<void(TExStringGrid *Sender, int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)>;
TGridFormatEvent OnGetFormat;
std::function<void(TExStringGrid *Sender, const QString &Str1, const QString &Str2, int &Res)> OnCustomCompare;
std::function<void(TExStringGrid *Sender, int ACol, int Row1, int Row2, int &Res)> OnRawCompare;
virtual void DoGetFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix);

TFilter &Filter();
const TFilter &Filter() const;
virtual bool MatchFilter(int ARow);
void FilterRow(int ARow);
// Hides the data rows that fail as one filter level.
void ApplyFilter();
// Takes the latest level away; true when more than one level is left.
bool RemoveLastFilter();
void RemoveAllFilters();
bool FilterActive() const;
void setFilterActive(bool Value);
int FilterLevel() const;
// Narrows the rows to those holding ACondition (in column AColumn, or
// anywhere in the row for -1), one level per added character.
void NarrowDown(const QString &ACondition, int AColumn);
bool FilterNormalCellsOnly() const;
void setFilterNormalCellsOnly(bool Value);
using TCustomFilterEvent = std::function<void(TExStringGrid *Sender, int ARow, bool &AcceptRow)>;
TCustomFilterEvent OnCustomFilter;

// Rows of the visible grid; real rows when ToRow lies beyond them
// (a footer's range with the hidden rows added).
double ColumnSum(int ACol, int FromRow, int ToRow);
double ColumnAvg(int ACol, int FromRow, int ToRow);
double ColumnMin(int ACol, int FromRow, int ToRow);
double ColumnMax(int ACol, int FromRow, int ToRow);
double ColumnStdDev(int ACol, int FromRow, int ToRow);
int ColumnDistinct(int ACol, int FromRow, int ToRow);
double RowSum(int ARow, int FromCol, int ToCol);
double RowAvg(int ARow, int FromCol, int ToCol);
double RowMin(int ARow, int FromCol, int ToCol);
double RowMax(int ARow, int FromCol, int ToCol);
// The last row is a footer of sums (fsFixedLastRow).
bool FooterRowShown() const;
void setFooterRowShown(bool Value);

// The column-size settings, read here and written whole: the stretch
// switched on while the grid is placed in a window applies at once.
const TColumnSize &ColumnSize() const;
void setColumnSize(const TColumnSize &Value);
void changeColumnSize(const std::function<void(TColumnSize &)> &Edit);
// Raises platform::Error "Stretch column index out of range" for a
// column beyond the grid; the grid's own calls never raise.
void ApplyColumnStretch(int Index);
void StretchRightColumn() { ApplyColumnStretch(ColCount() - 1); }
void AutoFitColumns(bool DoFixedCells);
void AutoNumberCol(int ACol);
int AutoNumberStart() const;
void setAutoNumberStart(int Value);
int AutoNumberOffset() const;
void setAutoNumberOffset(int Value);
TSortDirection AutoNumberDirection() const;
void setAutoNumberDirection(TSortDirection Value);
int MinColWidth() const;
void setMinColWidth(int Value);
int MaxColWidth() const;
void setMaxColWidth(int Value);
bool SizeGrowOnly() const;
void setSizeGrowOnly(bool Value);
// The width content sizing gives a display column: each cell's text and
// graphic measured as they are shown, with room for the marks beside them.
void SizeColumnToContent(int Index, bool GrowOnly);
void AutoSizeCol(int Index, int Padding = 0);
void AutoSizeColumns(bool DoFixedCols, int Padding = 0);
using TUpdateColumnSizeEvent = std::function<void(TExStringGrid *Sender, int ACol, int &AWidth)>;
TUpdateColumnSizeEvent OnUpdateColumnSize;
// Switched on (outside loading), and when loading ends, the normal
// columns take their content's width.
bool AutoSize() const;
void setAutoSize(bool Value);
// The longest text line of a real column, in characters; the most
// lines a cell of a display row holds (1 without Multilinecells).
int MaxColumnTextLength(int ACol);
int MaxRowLineCount(int ARow);

// Rows sized to their content (ExGridRowSizing.cpp). Limits as for the
// columns: equal limits (0, 0) limit nothing.
int MinRowHeight() const;
void setMinRowHeight(int Value);
int MaxRowHeight() const;
void setMaxRowHeight(int Value);
// The tallest cell of a display row, text and graphic; the editor's
// size-while-typing reads it too.
void SizeRowToContent(int ARow, bool GrowOnly, int Margin);
void SetRowHeightForLines(int ARow, int Lines, int Extra);
void AutoSizeRow(int Index, int Padding = 0);
void AutoSizeRows(bool DoFixedRows, int Padding = 0);
// The client area takes the sum of the column widths, row heights, or both.
void SizeToCols();
void SizeToRows();
void SizeToCells();
void AutoNumberRow(int ARow);
// Reading gives column 0's width; writing sets every fixed column.
int FixedColWidth() const;
void setFixedColWidth(int Value);
int FixedRowHeight() const;
void setFixedRowHeight(int Value);
// Every row takes the height, and so does the floating footer.
void setDefaultRowHeight(int Value);
// The colour of the arrows that show where a moved column drops.
platform::TColor ArrowColor() const;
void setArrowColor(platform::TColor Value);
// A resize stretched the stretch column while no scroll bar is kept shown.
platform::TNotifyEvent OnGridResize;

protected:
// Whether a row's verdict may be a class's own: true for a descendant,
// which may replace MatchFilter, so that ApplyFilter asks it for every row
// and takes none of its shortcuts. A descendant that replaces nothing of
// the filter's says false for its own class.
virtual bool mayMatchRowsItself() const;
// What a cell of a display column needs of its width (FilterButton: the
// cell shows the filter row's button).
int cellContentWidth(int ACol, int ARow, bool FilterButton);
// Column count changes and resizes keep the stretch column stretched;
// a stretch column beyond the grid stretches nothing and raises nothing.
void GridSizeChanged(int OldColCount, int OldRowCount) override;
void ApplyOwnStretch();
// True when the resize stretched the stretch column.
bool StretchOnResize();

private:
// The grid's own writes of its settings, which take effect by themselves.
TSortSettings &writableSortSettings();
TColumnSize &writableColumnSize();
