// Column sizing of the string grid: the stretched column, fitting the
// columns into the width, content widths as the cells show their text and
// graphics, and running numbers.
#include "controls/base/NumberText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/core/ColumnSizing.h"
#include "platform/Error.h"

namespace controls {

// Throws when Index names no column, even with stretching off; a grid with no columns returns
// quietly instead. The width comes from the client width less the sum of every other column's
// width, and whether LeftCol equals FixedCols (the view is not scrolled) is passed along. A single
// column simply takes the whole client width.
void TExStringGrid::ApplyColumnStretch(int Index)
{
    if (Loading())
        return;
    const std::optional<int> index = stretchColumnIndex(Index, ColCount());
    if (!index) {
        if (ColCount() == 0)
            return;
        throw platform::Error(QStringLiteral("Stretch column index out of range"));
    }
    if (!ColumnSize().Stretch)
        return;
    if (ColCount() == 1) {
        setColWidths(0, ClientWidth());
        return;
    }
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
        if (c != *index)
            others += ColWidths(c);
    const std::optional<int> width =
        stretchedColumnWidth(ClientWidth(), others, DefaultColWidth(), LeftCol() == FixedCols());
    if (width)
        setColWidths(*index, *width);
}

// Like ApplyColumnStretch, but a StretchColumn outside the columns does nothing instead of
// throwing.
void TExStringGrid::ApplyOwnStretch()
{
    if (Loading() || !ColumnSize().Stretch || !stretchColumnIndex(ColumnSize().StretchColumn, ColCount()))
        return;
    ApplyColumnStretch(ColumnSize().StretchColumn);
}

void TExStringGrid::GridSizeChanged(int OldColCount, int OldRowCount)
{
    // The base class runs first, so the stretch is worked out on the new column count.
    TBaseGrid::GridSizeChanged(OldColCount, OldRowCount);
    ApplyOwnStretch();
}

// Reports whether it stretched. It does not when the scroll bars are forced to a setting other
// than saNone or saVert, or when the other columns already fill the control's full width().
bool TExStringGrid::StretchOnResize()
{
    const TScrollBarAlways bars = Appearance().ScrollBarAlways;
    if (Loading() || !ColumnSize().Stretch || (bars != saNone && bars != saVert))
        return false;
    const std::optional<int> index = stretchColumnIndex(ColumnSize().StretchColumn, ColCount());
    if (!index)
        return false;
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
        if (c != *index)
            others += ColWidths(c);
    // Columns wider than the grid already scroll: the stretch column keeps
    // its width.
    if (others >= width())
        return false;
    ApplyOwnStretch();
    return true;
}

bool TExStringGrid::AutoSize() const { return sortFilter().autoSize; }

// The flag is stored whatever it was before. Each switch to true outside loading sizes the data
// columns again, with a padding of 10.
void TExStringGrid::setAutoSize(bool Value)
{
    sortFilter().autoSize = Value;
    if (Value && !Loading())
        AutoSizeColumns(false, 10);
}

// Only the columns from first to last are scaled, and the fixed ones are included only with
// DoFixedCells. Every other column's width comes off the room. Example: 5 columns, 1 fixed left, 1
// fixed right, DoFixedCells false: columns 1 to 3 share the client width less columns 0 and 4.
void TExStringGrid::AutoFitColumns(bool DoFixedCells)
{
    const int first = DoFixedCells ? 0 : FixedCols();
    const int last = DoFixedCells ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    if (last < first)
        return;
    int room = ClientWidth();
    if (ColCount() < 2) {
        setColWidths(0, room);
        return;
    }
    std::vector<int> widths;
    for (int c = 0; c <= last; ++c) {
        if (c < first)
            room -= ColWidths(c);
        else
            widths.push_back(ColWidths(c));
    }
    for (int c = last + 1; c < ColCount(); ++c)
        room -= ColWidths(c);
    // The grid lines of the range are left out of the scaling.
    int lines = Options().testFlag(goVertLine) ? GridLineWidth() * (ColCount() - FixedCols() - FixedRightCols()) : 0;
    if (DoFixedCells && Options().testFlag(goFixedVertLine))
        lines += FixedCols() + FixedRightCols();
    // fitted holds one width per entry of widths, in order, so column c reads entry c - first.
    const std::vector<int> fitted = fittedColumnWidths(widths, room, lines);
    for (int c = first; c <= last; ++c)
        setColWidths(c, fitted[static_cast<std::size_t>(c - first)]);
}

// Numbers the data rows from the first row after the fixed rows to the last row before the
// footers, counting down when AutoNumberDirection is sdDescending.
void TExStringGrid::AutoNumberCol(int ACol)
{
    if (RowCount() <= 0)
        return;
    const int last = RowCount() - FixedFooters() - 1;
    for (const auto &[row, value] :
         autoNumbers(FixedRows(), last, AutoNumberStart(), AutoNumberOffset(), AutoNumberDirection() == sdDescending))
        setInts(ACol, row, value);
}

void TExStringGrid::DoUpdateAutoSizeColumn(int ACol, int &AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

// Sums the graphic width, the text width and the room for whatever buttons the cell shows. The
// sort indicator counts only in the sort column on the indicator row, and the combo button only
// when drop-downs stay visible.
int TExStringGrid::cellContentWidth(int ACol, int ARow, bool FilterButton)
{
    const int rc = RealColIndex(ACol);
    const int graphic = GetCellGraphicSize(rc, ARow).cx;
    // A graphic that fills the cell asks for the width it has.
    if (const TCellGraphic *g = GetCellGraphic(rc, ARow); g && g->FCellHAlign == haFull)
        return graphic - 2 * GridLineWidth() - Appearance().XYOffset.X - 2;
    const bool sortIndicator = rc == SortSettings().Column && IsSortIndicatorRow(ACol, ARow);
    const bool comboButton = ControlLook().DropDownAlwaysVisible && DoHasComboBox(rc, ARow);
    return graphic + GetCellTextSize(rc, ARow).cx + contentExtraWidth(sortIndicator, FilterButton, comboButton);
}

// arNormal measures the data rows, arFixed the fixed rows, and any other setting every row. Cells
// merged across columns are skipped.
void TExStringGrid::SizeColumnToContent(int Index, bool GrowOnly)
{
    const int rc = RealColIndex(Index);
    // The filter button's room in the filter row.
    const int filterRow =
        FilterDropDownAuto() && FilterDropDownRow() < FixedRows() && DoGetColumnFilter(rc) ? FilterDropDownRow() : -1;
    // The rows ColumnSize.Rows names.
    int firstRow = 0;
    int lastRow = RowCount() - 1;
    if (ColumnSize().Rows == arNormal) {
        firstRow = FixedRows();
        lastRow = RowCount() - FixedFooters() - 1;
    } else if (ColumnSize().Rows == arFixed) {
        lastRow = FixedRows() - 1;
    }
    int widest = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        if (!IsXMergedCell(rc, r))
            widest = std::max(widest, cellContentWidth(Index, r, r == filterRow));
    // The lines the cell painter draws inside each cell.
    int width = widest + TotalXOffset() + 2 * GridLineWidth() + 2;
    if (GrowOnly && ColWidths(Index) >= width)
        return;
    // The handler may change the width before it is clamped to MinColWidth and MaxColWidth.
    DoUpdateAutoSizeColumn(Index, width);
    setColWidths(Index, contentColumnWidth(width, ColWidths(Index), MinColWidth(), MaxColWidth(), false));
}

void TExStringGrid::AutoSizeCol(int Index, int Padding)
{
    SizeColumnToContent(Index, SizeGrowOnly());
    // Padding is added to whatever width the column ends with, also when a grow-only sizing left
    // it as it was.
    if (Padding != 0)
        setColWidths(Index, ClampToLimits(ColWidths(Index) + Padding, MinColWidth(), MaxColWidth()));
}

void TExStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    // Uses the same column range as AutoFitColumns.
    const int first = DoFixedCols ? 0 : FixedCols();
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    for (int c = first; c <= last; ++c)
        AutoSizeCol(c, Padding);
}

} // namespace controls
