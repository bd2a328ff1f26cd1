// The string grid's painting beside QTableView over QStandardItemModel: a
// 1920 x 1080 viewport of a million-row grid at its first row and at row
// 500,000, and of a thousand-row grid, each repainted whole. A repaint
// costs the rows in view, not the rows in the grid. Beside its peer, each
// side leaves the texts of the body cells its last repaint painted (the
// peer's vertical header carries the grid's fixed column), and a side that
// painted other cells than its partner stops with an error.
// pair: Grid_ThousandRows vs TableView_ThousandRows
#include "support/BenchMain.h"
#include "support/PaintedCells.h"
#include "support/PairCheck.h"
#include "support/RenderFrames.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using controls::TExStringGrid;

constexpr int kCols = 30;
const int kRepaints = bench::rounds(20);
// The rows of the large and of the small grid.
const int kMillion = bench::sized(1000000, 2000);
const int kThousand = bench::sized(1000, 100);
// The viewport painted.
const QSize kViewport = bench::sized(QSize(1920, 1080), QSize(640, 360));

// Texts of one length wherever the row is, so that each viewport draws the same.
QString text(int col, int row)
{
    return QStringLiteral("%1:%2").arg(col, 2, 10, QChar(u' ')).arg(row, 7, 10, QChar(u'0'));
}

using Grid = bench::RecordingGrid<TExStringGrid>;

std::unique_ptr<Grid> grid(int rows, int topRow)
{
    auto g = std::make_unique<Grid>();
    g->resize(kViewport);
    g->setColCount(kCols);
    g->setRowCount(rows);
    for (int row = topRow; row < std::min(rows, topRow + 60); ++row)
        for (int col = 0; col < kCols; ++col)
            g->setCells(col, row, text(col, row));
    g->setTopRow(topRow);
    return g;
}

// Records what the last frame of each round painted and, when given a
// check, holds it to the pair's with the timer paused.
void repaint(benchmark::State &state, Grid &g, bench::EveryRound *same = nullptr)
{
    for (auto _ : state) {
        for (int i = 0; i < kRepaints; ++i) {
            g.recording = same && i == kRepaints - 1;
            benchmark::DoNotOptimize(g.paintToImage());
        }
        if (same) {
            state.PauseTiming();
            const bool painted = (*same)(bench::paintedDigest(g.painted));
            g.painted.clear();
            if (!painted)
                break;
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] = benchmark::Counter(kRepaints, benchmark::Counter::kIsIterationInvariantRate);
}

void Grid_MillionRowsAtTop(benchmark::State &state)
{
    const auto g = grid(kMillion, 1);
    repaint(state, *g);
}
BENCHMARK(Grid_MillionRowsAtTop)->Unit(benchmark::kMillisecond);

void Grid_MillionRowsAtHalf(benchmark::State &state)
{
    const auto g = grid(kMillion, kMillion / 2);
    repaint(state, *g);
}
BENCHMARK(Grid_MillionRowsAtHalf)->Unit(benchmark::kMillisecond);

void Grid_ThousandRows(benchmark::State &state)
{
    const auto g = grid(kThousand, 1);
    bench::EveryRound same(state, "thousand rows", "the grid");
    repaint(state, *g, &same);
}
BENCHMARK(Grid_ThousandRows)->Unit(benchmark::kMillisecond);

void TableView_ThousandRows(benchmark::State &state)
{
    // The grid's fixed column is the vertical header's captions; its fixed
    // row holds no text.
    QStandardItemModel model(kThousand - 1, kCols - 1);
    for (int row = 1; row < kThousand; ++row) {
        for (int col = 1; col < kCols; ++col)
            model.setItem(row - 1, col - 1, new QStandardItem(text(col, row)));
        model.setVerticalHeaderItem(row - 1, new QStandardItem(text(0, row)));
    }
    for (int col = 1; col < kCols; ++col)
        model.setHorizontalHeaderItem(col - 1, new QStandardItem(QString()));
    QTableView view;
    bench::RecordingDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(kViewport);
    view.setModel(&model);
    // The grid's shape: 64 x 22 cells under one fixed row and column.
    const TExStringGrid sizes;
    view.horizontalHeader()->setDefaultSectionSize(sizes.DefaultColWidth());
    view.horizontalHeader()->setFixedHeight(sizes.DefaultRowHeight());
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(sizes.DefaultRowHeight());
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setFixedWidth(sizes.DefaultColWidth());
    bench::EveryRound same(state, "thousand rows", "QTableView");
    bench::renderFrames(
        state, view, kRepaints, [&](int i) { delegate.recording = i == kRepaints - 1; },
        [&](const QImage &) {
            const bool painted = same(bench::paintedDigest(delegate.painted));
            delegate.painted.clear();
            return painted;
        });
}
BENCHMARK(TableView_ThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks<QApplication>(argc, argv); }
