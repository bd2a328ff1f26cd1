// How the grid's text readers and savers grow with the input, each at three
// sizes beside Qt doing the same job on the same data in the same run: one
// CSV line of many fields (QString::split into one QStandardItemModel row;
// both sides' fields checked), a file of bare CR line ends (QString::split
// into model rows; each load in a process of its own, its fresh pages
// counted), and the native file of a large grid that holds one text in a
// thousand rows of 100 columns (QSaveFile writing the same lines, compared
// byte for byte). Each side's time per element should stay flat from size
// to size; the ratios are printed at the end.
//
// The sparse save announces every row to its descendants, but asks only
// the cells its table holds: its CPU time keeps to a small multiple of the
// writer's that knows where the texts are, at every size alike.
// pair: Grid_LongCsvLine/100000 vs Qt_LongCsvLine/100000
// pair: Grid_LongCsvLine/200000 vs Qt_LongCsvLine/200000
// pair: Grid_LongCsvLine/400000 vs Qt_LongCsvLine/400000
// pair: Grid_BareCrs/1000000 vs Qt_BareCrs/1000000 goal <= 1.2
// pair: Grid_BareCrs/2000000 vs Qt_BareCrs/2000000
// pair: Grid_BareCrs/4000000 vs Qt_BareCrs/4000000 goal <= 1.2
// pair: Grid_SaveSparse/100000 vs Qt_SaveSparse/100000 cpu-goal <= 2.5
// pair: Grid_SaveSparse/400000 vs Qt_SaveSparse/400000 cpu-goal <= 2.5
// pair: Grid_SaveSparse/1600000 vs Qt_SaveSparse/1600000 cpu-goal <= 2.5
#include "support/BenchMain.h"
#include "support/ChildProcess.h"
#include "support/CsvGrids.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace controls;

std::string key(const char *what, const char *side, long n)
{
    return std::string(what) + "_" + side + "_" + std::to_string(n);
}

QByteArray longLine(int fields)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(fields) * 8);
    for (int i = 0; i < fields; ++i)
        bytes += (i ? "," : "") + QByteArray::number(i);
    return bytes + "\r\n";
}

// Whether the fields read are the line's: 0, 1, 2 and so on.
template <class Field>
bool fieldsRead(int count, int n, Field field)
{
    if (count != n)
        return false;
    for (int c = 0; c < n; ++c)
        if (field(c) != QString::number(c))
            return false;
    return true;
}

void Grid_LongCsvLine(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes = longLine(n);
    for (auto _ : state) {
        const auto load = bench::loadCsvTimed(bytes);
        bench::record(state, key("line", "grid", state.range(0)), load.seconds, load.cpuSeconds);
        const TExStringGrid &grid = *load.grid;
        if (grid.RowCount() != 1 || !fieldsRead(grid.ColCount(), n, [&](int c) { return grid.Cells(c, 0); })) {
            state.SkipWithError("the grid read other fields than the line's");
            return;
        }
    }
}

void Qt_LongCsvLine(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes = longLine(n);
    for (auto _ : state) {
        QStandardItemModel model;
        const bench::Stopwatch watch;
        const QStringList fields = QString::fromUtf8(bytes).trimmed().split(u',');
        model.setRowCount(1);
        model.setColumnCount(int(fields.size()));
        for (int c = 0; c < int(fields.size()); ++c)
            model.setItem(0, c, new QStandardItem(fields[c]));
        bench::record(state, key("line", "qt", state.range(0)), watch);
        if (model.rowCount() != 1
            || !fieldsRead(model.columnCount(), n, [&](int c) { return model.item(0, c)->text(); })) {
            state.SkipWithError("the model read other fields than the line's");
            return;
        }
    }
}

// A load of n bare CRs into the grid or into the peer's model, timed in a
// process of its own, so that neither side finds pages the other (or an
// earlier size) left in the heap: the child prints its real and CPU
// seconds and the pages it touched for the first time.
int bareCrsChild(bool grid, int n)
{
    const QByteArray bytes(n, '\r');
    double seconds = 0;
    double cpu = 0;
    long pages = 0;
    bool whole = false;
    if (grid) {
        const auto loader = bench::emptyCsvGrid();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const long before = bench::minorFaults();
        const bench::Stopwatch watch;
        loader->LoadFromCSVStream(buffer);
        seconds = watch.seconds();
        cpu = watch.cpuSeconds();
        pages = bench::minorFaults() - before;
        whole = loader->RowCount() == n;
    } else {
        QStandardItemModel model;
        const long before = bench::minorFaults();
        const bench::Stopwatch watch;
        const QStringList lines = QString::fromUtf8(bytes).split(u'\r');
        model.setColumnCount(1);
        model.setRowCount(int(lines.size()) - 1);
        seconds = watch.seconds();
        cpu = watch.cpuSeconds();
        pages = bench::minorFaults() - before;
        whole = model.rowCount() == n;
    }
    std::printf("%.6f %ld %.6f\n", seconds, pages, cpu);
    std::fflush(stdout);
    // The process ends here: its memory goes back whole.
    std::_Exit(whole ? 0 : 1);
}

// The fresh pages of each side's last load, by key.
std::map<std::string, double> &freshPages()
{
    static std::map<std::string, double> pages;
    return pages;
}

void bareCrs(benchmark::State &state, const char *side)
{
    const int n = bench::sized(int(state.range(0)), 500);
    double pages = 0;
    for (auto _ : state) {
        const auto figures =
            bench::childFigures({QStringLiteral("--bare-crs"), QString::fromLatin1(side), QString::number(n)});
        if (!figures || figures->size() != 3) {
            state.SkipWithError("the load lost rows or did not end");
            return;
        }
        bench::record(state, key("crs", side, state.range(0)), figures->at(0).toDouble(), figures->at(2).toDouble());
        pages += figures->at(1).toDouble();
    }
    state.counters["fresh_pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    freshPages()[key("crs", side, state.range(0))] =
        pages / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void Grid_BareCrs(benchmark::State &state) { bareCrs(state, "grid"); }
void Qt_BareCrs(benchmark::State &state) { bareCrs(state, "qt"); }

// A grid of rows x 100 columns with a text in every thousandth row.
constexpr int kSparseCols = 100;
std::unique_ptr<TExStringGrid> sparseGrid(int rows)
{
    auto grid = bench::emptyCsvGrid();
    grid->setColCount(kSparseCols);
    grid->setRowCount(rows);
    for (int r = 0; r < rows; r += 1000)
        grid->setCells(r % kSparseCols, r, QStringLiteral("text %1").arg(r));
    return grid;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines a writer that knows where the texts are writes.
QByteArray sparseLines(int rows)
{
    QByteArray out = QByteArray::number(kSparseCols) + ',' + QByteArray::number(rows) + "\r\n";
    for (int c = 0; c < kSparseCols; ++c)
        out += "cw " + QByteArray::number(c) + ",64\r\n";
    for (int r = 0; r < rows; r += 1000)
        out += QByteArray::number(r % kSparseCols) + ',' + QByteArray::number(r) + ",text " + QByteArray::number(r)
               + "\r\n";
    return out;
}

// Each side saves once untimed before its rounds: the first save of a run
// meets a file system and caches that the later ones find warm.
void Grid_SaveSparse(benchmark::State &state)
{
    const int rows = bench::sized(int(state.range(0)), 2000);
    auto grid = sparseGrid(rows);
    const QString file = folder().filePath(QStringLiteral("grid.txt"));
    grid->SaveToFile(file);
    const QByteArray lines = sparseLines(rows);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        grid->SaveToFile(file);
        bench::record(state, key("sparse", "grid", state.range(0)), watch);
        if (contentOf(file) != lines) {
            state.SkipWithError("the grid saved other lines than the grid holds");
            return;
        }
    }
}

// The folder synced after a rename, as ours syncs it: the new name lasts
// through a crash only once its folder is on the disk.
bool syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The same lines written through QSaveFile, which syncs the file and
// renames it, then the folder synced, as ours does; its file must hold the
// lines the grid holds, as ours must.
void Qt_SaveSparse(benchmark::State &state)
{
    const int rows = bench::sized(int(state.range(0)), 2000);
    const QString file = folder().filePath(QStringLiteral("qt.txt"));
    const auto save = [&] {
        QSaveFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(sparseLines(rows));
        return f.commit() && syncFolder(folder().path());
    };
    if (!save()) {
        state.SkipWithError("cannot write");
        return;
    }
    // Ours is held to the same lines, so the two files are the same.
    const QByteArray lines = sparseLines(rows);
    for (auto _ : state) {
        const bench::Stopwatch watch;
        if (!save()) {
            state.SkipWithError("cannot write");
            return;
        }
        bench::record(state, key("sparse", "qt", state.range(0)), watch);
        if (contentOf(file) != lines) {
            state.SkipWithError("QSaveFile wrote other lines than the grid holds");
            return;
        }
    }
}

const std::initializer_list<long> kFields{100000, 200000, 400000};
const std::initializer_list<long> kCrs{1000000, 2000000, 4000000};
const std::initializer_list<long> kRows{100000, 400000, 1600000};

BENCHMARK(Grid_LongCsvLine)
    ->ArgsProduct({kFields})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));
BENCHMARK(Qt_LongCsvLine)
    ->ArgsProduct({kFields})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));
BENCHMARK(Grid_BareCrs)
    ->ArgsProduct({kCrs})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));
BENCHMARK(Qt_BareCrs)
    ->ArgsProduct({kCrs})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));
BENCHMARK(Grid_SaveSparse)
    ->ArgsProduct({kRows})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));
BENCHMARK(Qt_SaveSparse)
    ->ArgsProduct({kRows})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::rounds(3));

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--bare-crs") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return bareCrsChild(std::strcmp(argv[2], "grid") == 0, std::atoi(argv[3]));
    }
    const int result = bench::runBenchmarks<QApplication>(argc, argv);
    const auto ratios = [](const char *what, const char *label, std::initializer_list<long> sizes, const char *peer) {
        for (const long n : sizes) {
            const std::string text = std::string(label) + " " + std::to_string(n);
            bench::printMeanRatio(text.c_str(), key(what, "grid", n).c_str(), key(what, "qt", n).c_str(), peer);
        }
    };
    ratios("line", "one CSV line, fields:", kFields, "QString::split into QStandardItemModel");
    ratios("crs", "bare CR line ends:", kCrs, "QString::split into QStandardItemModel");
    for (const long n : kCrs) {
        const double ours = freshPages()[key("crs", "grid", n)], peer = freshPages()[key("crs", "qt", n)];
        if (peer > 0)
            std::printf("bare CR line ends: %ld: fresh pages ours %.0f, peer %.0f, ratio %.2f\n", n, ours, peer,
                        ours / peer);
    }
    ratios("sparse", "native file of 100 columns, one text per 1000 rows, rows:", kRows, "QSaveFile");
    return result;
}
