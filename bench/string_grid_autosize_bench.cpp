// A column sized to its content beside QTableView's resizeColumnToContents
// over QStandardItemModel, each measuring every row (Qt's header told to
// look at all of them), at a thousand and at a hundred thousand rows. The
// grid measures each cell as it is painted: its font, its lines, links
// without their protocol, its graphic and the marks beside it.
// pair: Grid_AutoSizeColumn/1000 vs TableView_ResizeColumnToContents/1000 goal <= 1.5
// pair: Grid_AutoSizeColumn/100000 vs TableView_ResizeColumnToContents/100000 goal <= 1.5
#include "support/BenchMain.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using controls::TExStringGrid;

const int kRounds = bench::rounds(3);

// Texts of a few widths.
QString text(int row) { return QStringLiteral("Meter %1 heat %2").arg(row).arg(QString(row % 7, u'x')); }

// The widest text in a side's font.
int widestText(const QFont &font, int rows)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = 1; row < rows; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(text(row)));
    return widest;
}

// Either side's column holds the widest text in its font and a few pixels
// of margin, after every round: a comparison, made in place.
bool checkWidth(benchmark::State &state, int width, int widest)
{
    if (width >= widest && width <= widest + 24)
        return true;
    state.SkipWithError("the column does not take its widest text");
    return false;
}

void Grid_AutoSizeColumn(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    TExStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(rows);
    for (int row = 1; row < rows; ++row)
        grid.setCells(1, row, text(row));
    const int widest = widestText(grid.Font().qfont(), rows);
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            grid.setColWidths(1, 10);
            grid.AutoSizeCol(1);
        }
        if (!checkWidth(state, grid.ColWidths(1), widest))
            break;
    }
}
BENCHMARK(Grid_AutoSizeColumn)
    ->Arg(bench::sized(1000, 100))
    ->Arg(bench::sized(100000, 300))
    ->Unit(benchmark::kMillisecond);

void TableView_ResizeColumnToContents(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    QStandardItemModel model(rows, 2);
    for (int row = 1; row < rows; ++row)
        model.setItem(row, 1, new QStandardItem(text(row)));
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->setResizeContentsPrecision(-1);
    const int widest = widestText(view.font(), rows);
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            view.setColumnWidth(1, 10);
            view.resizeColumnToContents(1);
        }
        if (!checkWidth(state, view.columnWidth(1), widest))
            break;
    }
}
BENCHMARK(TableView_ResizeColumnToContents)
    ->Arg(bench::sized(1000, 100))
    ->Arg(bench::sized(100000, 300))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
