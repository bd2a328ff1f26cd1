// The base grid beside QStandardItemModel and QTableView doing the same
// work: a million cell writes and reads with a look on every tenth cell
// (time and memory), the rectangles of 2,000 merged areas near the end of a
// million rows, full repaints of a screen of cells, and a million undo
// registrations beside QUndoStack. Each side leaves what its timed work
// gave, and a side whose result differs from its partner's stops with an
// error: the cells written (texts and the coloured ones) as its last round
// left them, the length and coloured cells read, the merged areas'
// rectangles by their sizes and the steps between them (on rows and columns
// of the grid's sizes on both sides), the texts of the body cells its last
// repaint painted (the peer's headers carry the grid's fixed row and
// column), and the changes registered.
// pair: Grid_WriteMillionCells vs Model_WriteMillionCells
// pair: Grid_ReadMillionCells vs Model_ReadMillionCells
// pair: Grid_MergedRectsNearTheEnd vs TableView_MergedRectsNearTheEnd
// pair: Grid_FullRepaint vs TableView_FullRepaint
// pair: Grid_MillionUndoRegistrations vs UndoStack_MillionPushes
#include "support/BenchMain.h"
#include "support/PaintedCells.h"
#include "support/PairCheck.h"
#include "support/RenderFrames.h"
#include "support/Smoke.h"

#include "controls/base/widget/BaseGrid.h"
#include "controls/base/widget/ExGridUndoRedo.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using controls::TBaseGrid;

constexpr int kCols = 100;
const int kRows = bench::sized(10000, 100); // a million cells
const int kMillion = kCols * kRows;
constexpr int kAreas = 2000;

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The texts written, made once so that neither side pays for them.
const std::vector<QString> &texts()
{
    static const std::vector<QString> all = [] {
        std::vector<QString> v;
        v.reserve(kMillion);
        for (int i = 0; i < kMillion; ++i)
            v.push_back(QString::number(std::int64_t{i} * 7919 % 100000));
        return v;
    }();
    return all;
}

void setCells(benchmark::State &state, std::int64_t cells)
{
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate);
}

// ---- Writes and reads ----------------------------------------------------------

std::unique_ptr<TBaseGrid> filledGrid()
{
    auto grid = std::make_unique<TBaseGrid>();
    grid->setColCount(kCols);
    grid->setRowCount(kRows);
    const std::vector<QString> &t = texts();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const int i = row * kCols + col;
            grid->setCells(col, row, t[static_cast<std::size_t>(i)]);
            if (i % 10 == 0)
                grid->CellProperties(col, row).setBrushColor(0x00FFEE);
        }
    return grid;
}

std::unique_ptr<QStandardItemModel> filledModel()
{
    auto model = std::make_unique<QStandardItemModel>(kRows, kCols);
    const std::vector<QString> &t = texts();
    const QBrush brush(QColor(0xEE, 0xFF, 0x00));
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const int i = row * kCols + col;
            auto *item = new QStandardItem(t[static_cast<std::size_t>(i)]);
            if (i % 10 == 0)
                item->setBackground(brush);
            model->setItem(row, col, item);
        }
    return model;
}

// Every cell's text and whether it is coloured, row after row.
template <typename Cell>
QByteArray cellsDigest(Cell cell)
{
    bench::Digest digest;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const auto [text, coloured] = cell(col, row);
            digest.add(text).addNumber(coloured);
        }
    return digest.result();
}

void Grid_WriteMillionCells(benchmark::State &state)
{
    bench::EveryRound same(state, "write", "the grid");
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto grid = filledGrid();
        state.counters["bytes/cell"] = static_cast<double>(heapInUse() - before) / kMillion;
        state.PauseTiming();
        const bool written = same(cellsDigest([&](int col, int row) {
            return std::pair{grid->Cells(col, row), grid->CellHasProperties(col, row)
                                                        && grid->GetGridObject(col, row)->BrushColor() == 0x00FFEE};
        }));
        grid.reset();
        if (!written)
            break;
        state.ResumeTiming();
    }
    setCells(state, kMillion);
}
BENCHMARK(Grid_WriteMillionCells)->Unit(benchmark::kMillisecond);

void Model_WriteMillionCells(benchmark::State &state)
{
    bench::EveryRound same(state, "write", "QStandardItemModel");
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto model = filledModel();
        state.counters["bytes/cell"] = static_cast<double>(heapInUse() - before) / kMillion;
        state.PauseTiming();
        const bool written = same(cellsDigest([&](int col, int row) {
            const QStandardItem *item = model->item(row, col);
            return std::pair{item->text(), item->background().style() != Qt::NoBrush};
        }));
        model.reset();
        if (!written)
            break;
        state.ResumeTiming();
    }
    setCells(state, kMillion);
}
BENCHMARK(Model_WriteMillionCells)->Unit(benchmark::kMillisecond);

void Grid_ReadMillionCells(benchmark::State &state)
{
    const auto grid = filledGrid();
    bench::EveryRound same(state, "read", "the grid");
    for (auto _ : state) {
        qsizetype length = 0;
        int colored = 0;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                length += grid->Cells(col, row).size();
                if (grid->CellHasProperties(col, row) && grid->GetGridObject(col, row)->BrushColor() == 0x00FFEE)
                    ++colored;
            }
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(colored);
        // Two numbers beside a million cells read: checked in place.
        if (!same(QByteArray::number(length) + ' ' + QByteArray::number(colored)))
            break;
    }
    setCells(state, kMillion);
}
BENCHMARK(Grid_ReadMillionCells)->Unit(benchmark::kMillisecond);

void Model_ReadMillionCells(benchmark::State &state)
{
    const auto model = filledModel();
    bench::EveryRound same(state, "read", "QStandardItemModel");
    for (auto _ : state) {
        qsizetype length = 0;
        int colored = 0;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                const QModelIndex index = model->index(row, col);
                length += index.data(Qt::DisplayRole).toString().size();
                if (index.data(Qt::BackgroundRole).isValid())
                    ++colored;
            }
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(colored);
        if (!same(QByteArray::number(length) + ' ' + QByteArray::number(colored)))
            break;
    }
    setCells(state, kMillion);
}
BENCHMARK(Model_ReadMillionCells)->Unit(benchmark::kMillisecond);

// ---- Rectangles of merged areas far down -----------------------------------

// Each rectangle's width and height and how far below the one before it
// it starts, the peer's widened by the grid line it leaves out (the sides'
// rows and columns have the same sizes).
template <typename Rect>
QByteArray rectShapes(const std::vector<Rect> &rects, int gridLine)
{
    const auto shape = [&](const Rect &r) {
        if constexpr (std::is_same_v<Rect, QRect>)
            return r.adjusted(0, 0, gridLine, gridLine);
        else
            return QRect(r.Left, r.Top, r.Width(), r.Height());
    };
    bench::Digest digest;
    int previousTop = rects.empty() ? 0 : shape(rects.front()).top();
    for (const Rect &r : rects) {
        const QRect q = shape(r);
        digest.addNumber(q.width()).addNumber(q.height()).addNumber(q.top() - previousTop);
        previousTop = q.top();
    }
    return digest.result();
}

// 2,000 areas of 2 x 2 in the last 8,000 of a million rows, a few rows
// taller than the rest all the way down; the view shows the last page.
void Grid_MergedRectsNearTheEnd(benchmark::State &state)
{
    TBaseGrid grid;
    grid.resize(1200, 800);
    grid.setColCount(10);
    grid.setRowCount(kMillion);
    for (int row = 1; row < kMillion; row += 997)
        grid.setRowHeights(row, 31);
    const int first = kMillion - 4 * kAreas;
    for (int i = 0; i < kAreas; ++i)
        grid.MergeCells(1 + i % 8, first + 4 * i, 2, 2);
    grid.setTopRow(grid.MaxTopRow());
    std::vector<platform::TRect> rects(kAreas);
    bench::EveryRound same(state, "merged", "the grid");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kAreas; ++i) {
            const platform::TRect r = grid.CellRect(2 + i % 8, first + 4 * i + 1);
            sum += r.Top + r.Bottom;
            rects[std::size_t(i)] = r;
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        const bool shapes = same(rectShapes(rects, 0));
        if (!shapes)
            break;
        state.ResumeTiming();
    }
    state.counters["rects/s"] = benchmark::Counter(kAreas, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Grid_MergedRectsNearTheEnd)->Unit(benchmark::kMicrosecond);

void TableView_MergedRectsNearTheEnd(benchmark::State &state)
{
    QStandardItemModel model(kMillion, 10);
    QTableView view;
    view.resize(1200, 800);
    view.setModel(&model);
    // The grid's row and column sizes.
    const TBaseGrid sizes;
    view.horizontalHeader()->setDefaultSectionSize(sizes.DefaultColWidth());
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(sizes.DefaultRowHeight());
    for (int row = 1; row < kMillion; row += 997)
        view.setRowHeight(row, 31);
    const int first = kMillion - 4 * kAreas;
    for (int i = 0; i < kAreas; ++i)
        view.setSpan(first + 4 * i, 1 + i % 8, 2, 2);
    view.scrollToBottom();
    std::vector<QRect> rects(kAreas);
    bench::EveryRound same(state, "merged", "QTableView");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kAreas; ++i) {
            const QRect r = view.visualRect(model.index(first + 4 * i + 1, 2 + i % 8));
            sum += r.top() + r.bottom();
            rects[std::size_t(i)] = r;
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        const bool shapes = same(rectShapes(rects, view.showGrid() ? 1 : 0));
        if (!shapes)
            break;
        state.ResumeTiming();
    }
    state.counters["rects/s"] = benchmark::Counter(kAreas, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TableView_MergedRectsNearTheEnd)->Unit(benchmark::kMicrosecond);

// ---- Full repaints ---------------------------------------------------------------

const int kRepaints = bench::rounds(200);

// The text of cell (col, row) of the repainted screen, the fixed row and
// column included.
const QString &screenText(int col, int row) { return texts()[static_cast<std::size_t>(row * 40 + col)]; }

void Grid_FullRepaint(benchmark::State &state)
{
    bench::RecordingGrid<TBaseGrid> grid;
    grid.resize(1200, 800);
    grid.setColCount(40);
    grid.setRowCount(200);
    for (int row = 0; row < 200; ++row)
        for (int col = 0; col < 40; ++col)
            grid.setCells(col, row, screenText(col, row));
    // Each round's last frame is recorded and held to the pair's.
    bench::EveryRound same(state, "repaint", "the grid");
    for (auto _ : state) {
        for (int i = 0; i < kRepaints; ++i) {
            grid.recording = i == kRepaints - 1;
            benchmark::DoNotOptimize(grid.paintToImage());
        }
        state.PauseTiming();
        const bool painted = same(bench::paintedDigest(grid.painted));
        grid.painted.clear();
        if (!painted)
            break;
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(kRepaints, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Grid_FullRepaint)->Unit(benchmark::kMillisecond);

void TableView_FullRepaint(benchmark::State &state)
{
    // The grid's fixed row and column are the headers' captions.
    QStandardItemModel model(199, 39);
    for (int row = 1; row < 200; ++row)
        for (int col = 1; col < 40; ++col)
            model.setItem(row - 1, col - 1, new QStandardItem(screenText(col, row)));
    for (int col = 1; col < 40; ++col)
        model.setHorizontalHeaderItem(col - 1, new QStandardItem(screenText(col, 0)));
    for (int row = 1; row < 200; ++row)
        model.setVerticalHeaderItem(row - 1, new QStandardItem(screenText(0, row)));
    QTableView view;
    bench::RecordingDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(1200, 800);
    view.setModel(&model);
    // The grid's shape: 64 x 24 cells under one fixed row and column.
    view.horizontalHeader()->setDefaultSectionSize(64);
    view.horizontalHeader()->setFixedHeight(24);
    view.verticalHeader()->setDefaultSectionSize(24);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setFixedWidth(64);
    bench::EveryRound same(state, "repaint", "QTableView");
    bench::renderFrames(
        state, view, kRepaints, [&](int i) { delegate.recording = i == kRepaints - 1; },
        [&](const QImage &) {
            const bool painted = same(bench::paintedDigest(delegate.painted));
            delegate.painted.clear();
            return painted;
        });
}
BENCHMARK(TableView_FullRepaint)->Unit(benchmark::kMillisecond);

// ---- Undo registrations ------------------------------------------------------------

// The changes registered, oldest first: cell, old text, new text.
template <typename ChangeAt>
QByteArray changesDigest(int count, ChangeAt changeAt)
{
    bench::Digest digest;
    digest.addNumber(count);
    for (int i = 0; i < count; ++i) {
        const auto [col, row, old, now] = changeAt(i);
        digest.addNumber(col).addNumber(row).add(old).add(now);
    }
    return digest.result();
}

void Grid_MillionUndoRegistrations(benchmark::State &state)
{
    const std::vector<QString> &t = texts();
    bench::EveryRound same(state, "undo", "the grid's history");
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        controls::TExGridUndoRedo undo;
        for (int i = 0; i < kMillion; ++i)
            undo.RegisterChange(i % kCols, i / kCols, t[static_cast<std::size_t>(i)],
                                t[static_cast<std::size_t>(kMillion - 1 - i)]);
        state.counters["bytes/change"] = static_cast<double>(heapInUse() - before) / kMillion;
        state.PauseTiming();
        const bool registered = same(changesDigest(undo.ItemCount(), [&](int i) {
            const controls::TUndoRedoItem &item = undo.Items()[std::size_t(i)];
            return std::tuple{item.Col, item.Row, item.OrigValue, item.Value};
        }));
        if (!registered)
            break;
        state.ResumeTiming();
    }
    state.counters["changes/s"] = benchmark::Counter(kMillion, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Grid_MillionUndoRegistrations)->Unit(benchmark::kMillisecond);

// The same record as a command: the cell and both texts; pushing runs redo,
// which has nothing to do the first time.
class CellChangeCommand : public QUndoCommand {
public:
    CellChangeCommand(int col, int row, QString oldValue, QString newValue)
        : m_col(col), m_row(row), m_old(std::move(oldValue)), m_new(std::move(newValue))
    {
    }
    void undo() override { benchmark::DoNotOptimize(m_old); }
    void redo() override { benchmark::DoNotOptimize(m_new); }
    std::tuple<int, int, QString, QString> change() const { return {m_col, m_row, m_old, m_new}; }

private:
    int m_col;
    int m_row;
    QString m_old;
    QString m_new;
};

void UndoStack_MillionPushes(benchmark::State &state)
{
    const std::vector<QString> &t = texts();
    bench::EveryRound same(state, "undo", "QUndoStack");
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        QUndoStack stack;
        for (int i = 0; i < kMillion; ++i)
            stack.push(new CellChangeCommand(i % kCols, i / kCols, t[static_cast<std::size_t>(i)],
                                             t[static_cast<std::size_t>(kMillion - 1 - i)]));
        state.counters["bytes/change"] = static_cast<double>(heapInUse() - before) / kMillion;
        state.PauseTiming();
        const bool registered = same(changesDigest(
            stack.count(), [&](int i) { return static_cast<const CellChangeCommand *>(stack.command(i))->change(); }));
        if (!registered)
            break;
        state.ResumeTiming();
    }
    state.counters["changes/s"] = benchmark::Counter(kMillion, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(UndoStack_MillionPushes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays in the process, the same for both sides, so that
    // later runs measure the work rather than fresh pages.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    texts();
    return bench::runBenchmarks<QApplication>(argc, argv);
}
