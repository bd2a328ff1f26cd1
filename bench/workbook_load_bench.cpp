// A workbook loaded into the grid beside openpyxl's read-only reader of the
// same workbook, at two sizes: 20,000 and 200,000 rows by 16 columns,
// texts and numbers in turn, written as an .xlsx package by the grid's
// writer.
//
// Ours is LoadFromXLS into a fresh grid: the package, the sheet part
// walked, the cells with their kinds, the grid sized and filled. The peer
// is openpyxl's load_workbook(read_only=True) with every row's values
// kept (iter_rows(values_only=True) into a list), run by the system's
// python3. Each timed load runs in a fresh process, ours a child of this
// program, so that neither inherits a heap the other grew; each reports
// how far its resident set rose above what it held before the load: at its
// peak (peak_MB) and, for ours, what the loaded cells keep (kept_MB). The
// goals: ours no slower than openpyxl, and a load's peak within twice what
// its cells keep.
// pair: Grid_LoadXlsx/20000/iterations:1/manual_time vs Openpyxl_LoadXlsx/20000/iterations:1/manual_time goal <= 1.0
// pair: Grid_LoadXlsx/200000/iterations:1/manual_time vs Openpyxl_LoadXlsx/200000/iterations:1/manual_time goal <= 1.0
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace controls;
using Clock = std::chrono::steady_clock;

constexpr int kCols = 16;
const QString kPython = QStringLiteral("/usr/bin/python3");

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The workbook of `rows` rows, written once.
QString workbookFile(int rows)
{
    const QString file = folder().filePath(QStringLiteral("rows-%1.xlsx").arg(rows));
    if (QFile::exists(file))
        return file;
    TXlsxSheet sheet{QStringLiteral("Data"), {}};
    sheet.rows.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < kCols; ++c)
            row << (c % 2 ? QString::number(r * 0.25 + c) : QStringLiteral("m%1-%2").arg(r).arg(c));
        sheet.rows.push_back(std::move(row));
    }
    const std::optional<QByteArray> bytes = buildXlsxWorkbook({sheet});
    QSaveFile out(file);
    if (!bytes || !out.open(QIODevice::WriteOnly))
        return QString();
    out.write(*bytes);
    return out.commit() ? file : QString();
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peak = 0; // megabytes above the start, at the load's peak
    double kept = 0; // megabytes above the start once loaded
};

Run parseFigures(QProcess &process)
{
    Run run;
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return run;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 3) {
        run.ok = true;
        run.seconds = figures[0].toDouble();
        run.peak = figures[1].toDouble();
        run.kept = figures[2].toDouble();
    }
    return run;
}

Run runOurs(const QString &file)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--workbook-child"), file});
    return parseFigures(child);
}

Run runOpenpyxl(const QString &file)
{
    static const char *const script =
        "import sys, time\n"
        "import openpyxl\n"
        "def megabytes(key):\n"
        "    for line in open('/proc/self/status'):\n"
        "        if line.startswith(key + ':'):\n"
        "            return int(line.split()[1]) / 1024\n"
        "before = megabytes('VmRSS')\n"
        "start = time.perf_counter()\n"
        "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "rows = list(book.worksheets[0].iter_rows(values_only=True))\n"
        "seconds = time.perf_counter() - start\n"
        "print('%.6f %.1f %.1f' % (seconds, megabytes('VmHWM') - before, megabytes('VmRSS') - before))\n";
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(script), file});
    return parseFigures(python);
}

std::map<std::string, Run> &runs()
{
    static std::map<std::string, Run> r;
    return r;
}

void timeLoad(benchmark::State &state, bool ours)
{
    const int rows = int(state.range(0));
    const QString file = workbookFile(rows);
    if (file.isEmpty()) {
        state.SkipWithError("the workbook was not written");
        return;
    }
    const std::string name = (ours ? "grid_" : "openpyxl_") + std::to_string(rows);
    Run run;
    for (auto _ : state) {
        run = ours ? runOurs(file) : runOpenpyxl(file);
        if (!run.ok) {
            state.SkipWithError(ours ? "the grid's load failed" : "openpyxl did not run (python3-openpyxl)");
            break;
        }
        bench::record(state, name, run.seconds);
    }
    state.counters["peak_MB"] = run.peak;
    if (ours)
        state.counters["kept_MB"] = run.kept;
    runs()[name] = run;
}

void Grid_LoadXlsx(benchmark::State &state) { timeLoad(state, true); }
BENCHMARK(Grid_LoadXlsx)
    ->Arg(bench::sized(20000, 50))
    ->Arg(bench::sized(200000, 100))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void Openpyxl_LoadXlsx(benchmark::State &state) { timeLoad(state, false); }
BENCHMARK(Openpyxl_LoadXlsx)
    ->Arg(bench::sized(20000, 50))
    ->Arg(bench::sized(200000, 100))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// --- the child -----------------------------------------------------------------------------------

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ':';
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

int child(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TExStringGrid grid;
    const double before = statusMegabytes("VmRSS");
    const auto start = Clock::now();
    try {
        grid.LoadFromXLS(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double seconds = bench::since(start);
    std::printf("%.6f %.1f %.1f\n", seconds, statusMegabytes("VmHWM") - before, statusMegabytes("VmRSS") - before);
    std::fflush(stdout);
    // The process ends here: its memory goes back whole, not cell by cell.
    std::_Exit(grid.RowCount() > 1 ? 0 : 1);
}

void printFigures()
{
    for (const auto &[name, ours] : runs()) {
        if (name.rfind("grid_", 0) != 0)
            continue;
        const std::string rows = name.substr(5);
        const auto peer = runs().find("openpyxl_" + rows);
        if (peer == runs().end() || peer->second.seconds <= 0 || ours.kept <= 0)
            continue;
        std::printf("load %s rows x %d: ours %.0f ms, openpyxl %.0f ms, ratio %.2f; peak ours %.0f MB "
                    "(%.2f of the %.0f MB its cells keep), openpyxl %.0f MB\n",
                    rows.c_str(), kCols, ours.seconds * 1e3, peer->second.seconds * 1e3,
                    ours.seconds / peer->second.seconds, ours.peak, ours.peak / ours.kept, ours.kept,
                    peer->second.peak);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--workbook-child") == 0)
        return child(argc, argv);
    return bench::runBenchmarks<QApplication>(argc, argv, nullptr, printFigures);
}
