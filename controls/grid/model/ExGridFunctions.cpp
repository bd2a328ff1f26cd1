// The string grid's column and row functions: which cells count is the
// grid's to say (base cells, no node or summary rows); the arithmetic is
// the core's.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/ColumnFunctions.h"

#include <functional>

namespace controls {

namespace {

bool isNodeOrSummary(TExStringGrid &grid, int displRow)
{
    const TCellType kind = grid.GetCellType(0, displRow);
    return kind == ctNode || kind == ctSummary;
}

} // namespace

// The cells of a column: display rows, or real rows (the hidden ones among
// them) when the range reaches beyond the shown data.
static TCalcCells columnCells(TExStringGrid &grid, int ACol, int FromRow, int ToRow)
{
    TCalcCells cells;
    if (FromRow == -1 || ToRow == -1) {
        FromRow = grid.FixedRows();
        ToRow = grid.RowCount() - grid.FixedFooters() - 1;
    }
    cells.From = FromRow;
    cells.To = ToRow;
    // A group's header and summary rows hold no data; a merged area counts
    // once, at its base cell.
    const bool grouped = grid.GroupColumn() != -1;
    const auto shownCounts = [&grid, ACol, grouped](int d) {
        return (!grouped || !isNodeOrSummary(grid, d)) && grid.IsBaseCell(ACol, d);
    };
    if (calcUsesRealRows(ToRow, grid.RowCount(), grid.FooterRowShown())) {
        cells.To = std::min(ToRow, grid.TotalRowCount() - 1);
        cells.Text = [&grid, ACol](int r) { return grid.AllCells(ACol, r); };
        cells.Counts = [&grid, shownCounts](int r) {
            return grid.IsHiddenRow(r) || shownCounts(grid.DisplRowIndex(r));
        };
    } else {
        cells.Text = [&grid, ACol](int r) { return grid.Cells(ACol, r); };
        cells.Counts = shownCounts;
    }
    return cells;
}

// A column function tells its start, each row it reads and its end, as
// the exports do: a descendant may show its progress.
template <class Function>
static auto notified(TExStringGrid &grid, TCalcCells cells, Function function)
{
    grid.ExportNotification(TExStringGrid::esExportStart, cells.From);
    const std::function<QString(int)> text = cells.Text;
    cells.Text = [&grid, text](int r) {
        grid.ExportNotification(TExStringGrid::esExportNextRow, r);
        return text(r);
    };
    const auto result = function(cells);
    grid.ExportNotification(TExStringGrid::esExportDone, -1);
    return result;
}

static TCalcCells rowCells(TExStringGrid &grid, int ARow, int FromCol, int ToCol)
{
    TCalcCells cells;
    cells.From = FromCol;
    cells.To = ToCol;
    cells.Text = [&grid, ARow](int c) { return grid.Cells(c, ARow); };
    // A merged area counts once, at its base cell.
    cells.Counts = [&grid, ARow](int c) { return grid.IsBaseCell(c, ARow); };
    return cells;
}

double TExStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    return notified(*this, columnCells(*this, ACol, FromRow, ToRow), cellsSum);
}

double TExStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    return notified(*this, columnCells(*this, ACol, FromRow, ToRow), cellsAvg);
}

double TExStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return notified(*this, columnCells(*this, ACol, FromRow, ToRow), cellsMin);
}

double TExStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return notified(*this, columnCells(*this, ACol, FromRow, ToRow), cellsMax);
}

double TExStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    // Its mean is told row by row; its own pass only starts and ends.
    const double mean = ColumnAvg(ACol, FromRow, ToRow);
    const TCalcCells cells = columnCells(*this, ACol, FromRow, ToRow);
    ExportNotification(esExportStart, cells.From);
    const double result = cellsStdDev(cells, mean);
    ExportNotification(esExportDone, -1);
    return result;
}

int TExStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    return notified(*this, columnCells(*this, ACol, FromRow, ToRow), cellsDistinct);
}

double TExStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
    return cellsSum(rowCells(*this, ARow, FromCol, ToCol));
}
double TExStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    return cellsAvg(rowCells(*this, ARow, FromCol, ToCol));
}
double TExStringGrid::RowMin(int ARow, int FromCol, int ToCol)
{
    return cellsMin(rowCells(*this, ARow, FromCol, ToCol));
}
double TExStringGrid::RowMax(int ARow, int FromCol, int ToCol)
{
    return cellsMax(rowCells(*this, ARow, FromCol, ToCol));
}

} // namespace controls
