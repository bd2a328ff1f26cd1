// The string grid's delimited files beside a plain reader and writer of the
// same file: 100,000 and 1,000,000 rows by 10 columns (the larger about
// 110 MB of UTF-8 with a byte-order mark), one field in a hundred quoted
// because it holds a comma, a doubled quote or a line break.
//
// Load: ours is LoadFromCSV into a fresh grid. The peer reads the whole
// file with QFile, decodes it with QString::fromUtf8 and splits it by the
// quoting rules (quoted fields, doubled quotes, line breaks inside quotes)
// into a plain cell store, a std::deque of QString, ten per row.
// Save: ours is SaveToCSV of the loaded grid. The peer quotes the fields
// that need it, joins them into one text, and writes it as UTF-8 with a
// byte-order mark through QSaveFile (written whole or not at all, as ours).
// Both read the same cells and write the same bytes, those of the file they
// read: each timed load leaves a digest of the cells it read, each timed
// save one of the file it wrote (the source file's first), and a side whose
// digest differs from the other's stops with an error.
//
// Every timed load or save runs in a fresh child process of this program
// (ours and the peer alternating, the child timing only the load or the
// save), so that neither side inherits a heap that the other, or its own
// last round, grew and broke up. The child also reports how far its
// resident set grew above what it held before the load: the peak_load_MB
// and peak_save_MB counters; the goal is ours at most 1.3 times the peer's.
// pair: Grid_LoadCsv/100000 vs Plain_LoadCsv/100000 goal <= 1.2
// pair: Grid_LoadCsv/1000000 vs Plain_LoadCsv/1000000 goal <= 1.2
// pair: Grid_SaveCsv/1000000 vs Plain_SaveCsv/1000000 goal <= 1.5
#include "support/BenchMain.h"
#include "support/ChildProcess.h"
#include "support/CsvGrids.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace controls;

constexpr int kCols = 10;
const int kRows = bench::sized(1000000, 200);
const int kFewerRows = bench::sized(100000, 100);

QString fieldText(int c, int r)
{
    QString text = u'v' + QString::number(r).rightJustified(7, u'0') + u'-' + QChar(u'0' + c);
    switch ((r * kCols + c) % 300) {
    case 0:
        return text + QStringLiteral(",q");
    case 100:
        return text + QStringLiteral(" \"said\"");
    case 200:
        return text + QStringLiteral("\nl");
    default:
        return text;
    }
}

// --- the peer ------------------------------------------------------------------------------------

struct PlainTable {
    std::deque<QString> cells; // row after row, kCols each
    int rows() const { return int(cells.size() / kCols); }
};

// The fields of the text by the quoting rules, kCols per row.
PlainTable plainRead(const QString &file)
{
    PlainTable table;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return table;
    const QString text = [&] {
        const QByteArray bytes = f.readAll();
        QByteArrayView view(bytes);
        if (view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        return QString::fromUtf8(view);
    }();
    const QStringView all(text);
    const qsizetype n = all.size();
    qsizetype i = 0;
    int inRow = 0;
    while (i < n) {
        if (all[i] == u'"') {
            QString field;
            qsizetype start = ++i;
            for (;;) {
                const qsizetype q = all.indexOf(u'"', i);
                if (q < 0) {
                    field += all.sliced(start);
                    i = n;
                    break;
                }
                if (q + 1 < n && all[q + 1] == u'"') {
                    field += all.sliced(start, q + 1 - start);
                    i = start = q + 2;
                    continue;
                }
                field += all.sliced(start, q - start);
                i = q + 1;
                break;
            }
            table.cells.push_back(std::move(field));
        } else {
            qsizetype j = i;
            while (j < n && all[j] != u',' && all[j] != u'\r' && all[j] != u'\n')
                ++j;
            table.cells.push_back(all.sliced(i, j - i).toString());
            i = j;
        }
        ++inRow;
        if (i < n && all[i] == u',') {
            ++i;
            continue;
        }
        if (i < n && all[i] == u'\r')
            ++i;
        if (i < n && all[i] == u'\n')
            ++i;
        for (; inRow < kCols; ++inRow)
            table.cells.emplace_back();
        inRow = 0;
    }
    return table;
}

bool plainWrite(const PlainTable &table, const QString &file)
{
    QString text;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c > 0)
                text += u',';
            const QString &cell = table.cells[std::size_t(r) * kCols + std::size_t(c)];
            const bool quote = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r')
                               || cell.contains(u'\n') || cell.startsWith(u' ') || cell.isEmpty();
            if (quote) {
                text += u'"';
                text += QString(cell).replace(u'"', QStringLiteral("\"\""));
                text += u'"';
            } else {
                text += cell;
            }
        }
        text += QStringLiteral("\r\n");
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("\xEF\xBB\xBF");
    f.write(text.toUtf8());
    return f.commit();
}

// --- the file and the timed runs -----------------------------------------------------------------

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The file of `rows` rows, written once.
QString sourceFile(int rows)
{
    static std::map<int, QString> paths;
    QString &path = paths[rows];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("source-%1.csv").arg(rows));
        PlainTable table;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                table.cells.push_back(fieldText(c, r));
        plainWrite(table, path);
    }
    return path;
}

// The file each side's last save wrote.
QString savedFile(const char *side)
{
    return folder().filePath(QStringLiteral("out-%1.csv").arg(QLatin1StringView(side)));
}

// What a child run measured: real and CPU seconds of its timed step, and
// megabytes its resident set grew above its start by the end of the load
// and the save.
struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakLoad = 0;
    double peakSave = 0;
    QByteArray digest; // of the cells loaded, or of the file saved
};

// The program run again with --csv-child: side "grid" or "plain", step
// "load" or "save" (a save loads first, untimed).
ChildRun runChild(const char *side, const char *step, int rows)
{
    const auto figures = bench::childFigures({QStringLiteral("--csv-child"), QString::fromLatin1(side),
                                              QString::fromLatin1(step), sourceFile(rows), savedFile(side)});
    ChildRun run;
    if (!figures || figures->size() != 5)
        return run;
    run.ok = true;
    run.digest = (*figures)[4];
    run.seconds = (*figures)[0].toDouble();
    run.peakLoad = (*figures)[1].toDouble();
    run.peakSave = (*figures)[2].toDouble();
    run.cpuSeconds = (*figures)[3].toDouble();
    return run;
}

std::map<std::string, double> &peaks()
{
    static std::map<std::string, double> p;
    return p;
}

// The digest of a file's bytes.
QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    bench::Digest digest;
    if (f.open(QIODevice::ReadOnly))
        digest.add(f.readAll());
    return digest.result();
}

void timeChild(benchmark::State &state, const char *side, const char *step, const std::string &base)
{
    const int rows = int(state.range(0));
    const std::string name = base + "_" + std::to_string(rows);
    sourceFile(rows);
    const bool load = std::strcmp(step, "load") == 0;
    // A save must write the bytes it loaded, the source's: its digest is
    // the first a save of these rows meets. Every round's is held to it.
    const std::string work = std::string(step) + "_" + std::to_string(rows);
    if (!load)
        bench::sameResult(state, work, "the source file", fileDigest(sourceFile(rows)));
    bench::EveryRound same(state, work, side);
    ChildRun run;
    for (auto _ : state) {
        run = runChild(side, step, rows);
        if (!run.ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        bench::record(state, name, run.seconds, run.cpuSeconds);
        if (!same(run.digest))
            return;
    }
    const double peak = load ? run.peakLoad : run.peakSave;
    state.counters[load ? "peak_load_MB" : "peak_save_MB"] = peak;
    peaks()[name] = peak;
}

void Grid_LoadCsv(benchmark::State &state) { timeChild(state, "grid", "load", "load_grid"); }
BENCHMARK(Grid_LoadCsv)->Arg(kFewerRows)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Plain_LoadCsv(benchmark::State &state) { timeChild(state, "plain", "load", "load_plain"); }
BENCHMARK(Plain_LoadCsv)->Arg(kFewerRows)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Grid_SaveCsv(benchmark::State &state) { timeChild(state, "grid", "save", "save_grid"); }
BENCHMARK(Grid_SaveCsv)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Plain_SaveCsv(benchmark::State &state) { timeChild(state, "plain", "save", "save_plain"); }
BENCHMARK(Plain_SaveCsv)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
    const bool grid = std::strcmp(argv[2], "grid") == 0;
    const bool save = std::strcmp(argv[3], "save") == 0;
    const QString source = QString::fromLocal8Bit(argv[4]);
    const QString target = QString::fromLocal8Bit(argv[5]);
    const double before = statusMegabytes("VmRSS");
    // The grid is there before the load, as the plain table is: making a
    // window is no part of reading a file.
    std::unique_ptr<TExStringGrid> ours = grid ? bench::emptyCsvGrid() : nullptr;
    PlainTable table;
    std::optional<bench::Stopwatch> watch;
    watch.emplace();
    if (grid) {
        ours->LoadFromCSV(source);
    } else {
        table = plainRead(source);
    }
    double seconds = watch->seconds();
    double cpu = watch->cpuSeconds();
    const double afterLoad = statusMegabytes("VmHWM");
    if (save) {
        watch.emplace();
        if (grid)
            ours->SaveToCSV(target, true);
        else
            plainWrite(table, target);
        seconds = watch->seconds();
        cpu = watch->cpuSeconds();
    }
    const double afterSave = statusMegabytes("VmHWM");
    // What the timed step produced: the cells read, or the file written.
    QByteArray digest;
    if (save) {
        digest = fileDigest(target);
    } else {
        bench::Digest cells;
        const int rows = grid ? ours->RowCount() : table.rows();
        cells.addNumber(rows).addNumber(grid ? ours->ColCount() : kCols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                cells.add(grid ? ours->Cells(c, r) : table.cells[std::size_t(r) * kCols + std::size_t(c)]);
        digest = cells.result();
    }
    std::printf("%.6f %.1f %.1f %.6f %s\n", seconds, afterLoad - before, afterSave - before, cpu, digest.constData());
    std::fflush(stdout);
    // The process ends here: its memory goes back whole, not cell by cell.
    std::_Exit(0);
}

void printPeakRatio(const char *what, const std::string &ours, const std::string &peer)
{
    const auto &p = peaks();
    if (p.contains(ours) && p.contains(peer) && p.at(peer) > 0)
        std::printf("%s: ours %.0f MB, plain %.0f MB, ratio %.2f\n", what, p.at(ours), p.at(peer),
                    p.at(ours) / p.at(peer));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--csv-child") == 0)
        return child(argc, argv);
    const std::string fewer = "_" + std::to_string(kFewerRows), all = "_" + std::to_string(kRows);
    const int result = bench::runBenchmarks<QApplication>(argc, argv, [&] {
        printPeakRatio("peak memory of the load, 100k rows", "load_grid" + fewer, "load_plain" + fewer);
        printPeakRatio("peak memory of the load, 1M rows", "load_grid" + all, "load_plain" + all);
        printPeakRatio("peak memory of load and save, 1M rows", "save_grid" + all, "save_plain" + all);
    });
    bench::printMeanRatio("load 100k x 10 CSV", ("load_grid" + fewer).c_str(), ("load_plain" + fewer).c_str(),
                          "plain reader");
    bench::printMeanRatio("load 1M x 10 CSV", ("load_grid" + all).c_str(), ("load_plain" + all).c_str(),
                          "plain reader");
    bench::printMeanRatio("save 1M x 10 CSV", ("save_grid" + all).c_str(), ("save_plain" + all).c_str(),
                          "plain writer");
    return result;
}
