// How the grid's text readers and savers grow with the input, each at three
// sizes beside Qt doing the same job on the same data in the same run: one
// CSV line of many fields (QString::split into one QStandardItemModel row),
// a file of bare CR line ends (QString::split into model rows), and the
// native file of a large grid that holds few texts (a QTextStream writing
// the same lines). Each side's time per element should stay flat from size
// to size; the ratios are printed at the end.
// pair: Grid_LongCsvLine/100000 vs Qt_LongCsvLine/100000
// pair: Grid_LongCsvLine/200000 vs Qt_LongCsvLine/200000
// pair: Grid_LongCsvLine/400000 vs Qt_LongCsvLine/400000
// pair: Grid_BareCrs/1000000 vs Qt_BareCrs/1000000
// pair: Grid_BareCrs/2000000 vs Qt_BareCrs/2000000
// pair: Grid_BareCrs/4000000 vs Qt_BareCrs/4000000
// pair: Grid_SaveSparse/100000 vs Qt_SaveSparse/100000
// pair: Grid_SaveSparse/400000 vs Qt_SaveSparse/400000
// pair: Grid_SaveSparse/1600000 vs Qt_SaveSparse/1600000
#include "support/BenchMain.h"
#include "support/CsvGrids.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace controls;
using Clock = std::chrono::steady_clock;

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

void Grid_LongCsvLine(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes = longLine(n);
    for (auto _ : state) {
        const auto load = bench::loadCsvTimed(bytes);
        bench::record(state, key("line", "grid", state.range(0)), std::chrono::duration<double>(load.took).count());
        if (load.grid->ColCount() != n)
            state.SkipWithError("fields lost");
    }
}

void Qt_LongCsvLine(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes = longLine(n);
    for (auto _ : state) {
        QStandardItemModel model;
        const auto start = Clock::now();
        const QStringList fields = QString::fromUtf8(bytes).trimmed().split(u',');
        model.setRowCount(1);
        model.setColumnCount(int(fields.size()));
        for (int c = 0; c < int(fields.size()); ++c)
            model.setItem(0, c, new QStandardItem(fields[c]));
        bench::record(state, key("line", "qt", state.range(0)), bench::since(start));
    }
}

void Grid_BareCrs(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes(n, '\r');
    for (auto _ : state) {
        const auto load = bench::loadCsvTimed(bytes);
        bench::record(state, key("crs", "grid", state.range(0)), std::chrono::duration<double>(load.took).count());
        if (load.grid->RowCount() != n)
            state.SkipWithError("rows lost");
    }
}

void Qt_BareCrs(benchmark::State &state)
{
    const int n = bench::sized(int(state.range(0)), 500);
    const QByteArray bytes(n, '\r');
    for (auto _ : state) {
        QStandardItemModel model;
        const auto start = Clock::now();
        const QStringList lines = QString::fromUtf8(bytes).split(u'\r');
        model.setColumnCount(1);
        model.setRowCount(int(lines.size()) - 1);
        bench::record(state, key("crs", "qt", state.range(0)), bench::since(start));
    }
}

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

void Grid_SaveSparse(benchmark::State &state)
{
    const int rows = bench::sized(int(state.range(0)), 2000);
    auto grid = sparseGrid(rows);
    const QString file = folder().filePath(QStringLiteral("grid.txt"));
    for (auto _ : state) {
        const auto start = Clock::now();
        grid->SaveToFile(file);
        bench::record(state, key("sparse", "grid", state.range(0)), bench::since(start));
    }
}

void Qt_SaveSparse(benchmark::State &state)
{
    const int rows = bench::sized(int(state.range(0)), 2000);
    const QString file = folder().filePath(QStringLiteral("qt.txt"));
    for (auto _ : state) {
        const auto start = Clock::now();
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        QTextStream out(&f);
        out << kSparseCols << ',' << rows << "\r\n";
        for (int c = 0; c < kSparseCols; ++c)
            out << "cw " << c << ",64\r\n";
        for (int r = 0; r < rows; r += 1000)
            out << r % kSparseCols << ',' << r << ",text " << r << "\r\n";
        out.flush();
        bench::record(state, key("sparse", "qt", state.range(0)), bench::since(start));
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
    const int result = bench::runBenchmarks<QApplication>(argc, argv);
    const auto ratios = [](const char *what, const char *label, std::initializer_list<long> sizes, const char *peer) {
        for (const long n : sizes) {
            const std::string text = std::string(label) + " " + std::to_string(n);
            bench::printMeanRatio(text.c_str(), key(what, "grid", n).c_str(), key(what, "qt", n).c_str(), peer);
        }
    };
    ratios("line", "one CSV line, fields:", kFields, "QString::split into QStandardItemModel");
    ratios("crs", "bare CR line ends:", kCrs, "QString::split into QStandardItemModel");
    ratios("sparse", "native file of 100 columns, one text per 1000 rows, rows:", kRows, "QTextStream");
    return result;
}
