// The string grid's clipboard text beside Qt doing the same job, in the
// same run, over 100,000 rows of 10 cells.
// Copy: ours writes the range as tab and line text (reading each cell
// through the save hook, quoting fields that need it); the peer reads the
// same cells from the same grid and joins them with QStringList::join.
// Paste: ours parses that text (quoted fields and all) into an editable
// grid of one row, growing it to the text's rows and storing every cell;
// the peer splits the same text into lines and fields with QString::split,
// sizes a QStandardItemModel to it and stores every cell as an item. The
// text holds no quotes and no empty lines, so the plain split reads the
// same cells as our parser; a check after the peer's runs compares the two
// stores cell by cell. Each side's store is made before its clock starts
// and dropped after it stops. The ratios of the means are printed at the
// end; the goals are 1 or below for the copy and 1.5 or below for the paste.
// pair: Grid_CopyText vs Join_CopyText goal <= 1
// pair: Grid_PasteText vs Split_PasteText goal <= 1.5
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace controls;
using Clock = std::chrono::steady_clock;

constexpr int kCols = 10;
const int kRows = bench::sized(100000, 100);

std::unique_ptr<TExStringGrid> makeGrid(int rows)
{
    auto grid = std::make_unique<TExStringGrid>();
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setColCount(kCols);
    grid->setRowCount(rows);
    grid->setOptions(grid->Options() | goEditing);
    return grid;
}

TExStringGrid &sourceGrid()
{
    static const std::unique_ptr<TExStringGrid> grid = [] {
        auto g = makeGrid(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                g->setCells(c, r, QStringLiteral("meter %1 value %2").arg(r).arg(c));
        return g;
    }();
    return *grid;
}

const QString &copiedText()
{
    static const QString text = sourceGrid().RangeText({0, 0, kCols - 1, kRows - 1}, false);
    return text;
}

void Grid_CopyText(benchmark::State &state)
{
    TExStringGrid &grid = sourceGrid();
    for (auto _ : state) {
        const auto start = Clock::now();
        const QString text = grid.RangeText({0, 0, kCols - 1, kRows - 1}, false);
        bench::record(state, "copy_grid", bench::since(start));
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Grid_CopyText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

// The peer reads the same cells from the same grid and joins them.
void Join_CopyText(benchmark::State &state)
{
    TExStringGrid &grid = sourceGrid();
    for (auto _ : state) {
        const auto start = Clock::now();
        QStringList lines;
        lines.reserve(kRows + 1);
        QStringList fields;
        for (int r = 0; r < kRows; ++r) {
            fields.clear();
            for (int c = 0; c < kCols; ++c)
                fields << grid.Cells(c, r);
            lines << fields.join(u'\t');
        }
        lines << QString();
        const QString text = lines.join(QStringLiteral("\r\n"));
        bench::record(state, "copy_join", bench::since(start));
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Join_CopyText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

void Grid_PasteText(benchmark::State &state)
{
    const QString &text = copiedText();
    for (auto _ : state) {
        auto grid = makeGrid(1);
        int rows = 0, cols = 0;
        const auto start = Clock::now();
        grid->ParseTextToCells(text, 0, 0, rows, cols);
        bench::record(state, "paste_grid", bench::since(start));
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Grid_PasteText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

// Whether the grid and the model hold the same cells.
bool sameCells(TExStringGrid &grid, const QStandardItemModel &model)
{
    if (grid.RowCount() != model.rowCount() || grid.ColCount() != model.columnCount())
        return false;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < kCols; ++c)
            if (grid.Cells(c, r) != model.item(r, c)->text())
                return false;
    return true;
}

void Split_PasteText(benchmark::State &state)
{
    const QString &text = copiedText();
    std::unique_ptr<QStandardItemModel> last;
    for (auto _ : state) {
        last.reset();
        auto owned = std::make_unique<QStandardItemModel>();
        QStandardItemModel &model = *owned;
        const auto start = Clock::now();
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        model.setRowCount(int(lines.size()));
        model.setColumnCount(kCols);
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList fields = lines[r].split(u'\t');
            for (int c = 0; c < fields.size(); ++c)
                model.setItem(r, c, new QStandardItem(fields[c]));
        }
        bench::record(state, "paste_split", bench::since(start));
        benchmark::DoNotOptimize(model.rowCount());
        last = std::move(owned);
    }
    auto grid = makeGrid(1);
    int rows = 0, cols = 0;
    grid->ParseTextToCells(text, 0, 0, rows, cols);
    if (!last || !sameCells(*grid, *last))
        state.SkipWithError("the split and the grid's paste read different cells");
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(Split_PasteText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QApplication>(argc, argv);
    bench::printMeanRatio("copy 100k x 10 cells as text", "copy_grid", "copy_join", "QStringList::join");
    bench::printMeanRatio("paste 100k x 10 cells of text", "paste_grid", "paste_split",
                          "QString::split into QStandardItemModel");
    return result;
}
