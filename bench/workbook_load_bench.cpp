// Workbooks loaded into the grid, each beside a peer that reads the same
// workbook to the same cells:
// - rows of 16 columns, texts and numbers in turn (2,000, 20,000 and
//   200,000 rows), written as an .xlsx package by the grid's writer, beside
//   openpyxl's read-only reader: the workbooks users exchange;
// - one text of 8,000 characters that fills every cell (10,000 and 100,000
//   cells, 100 to a row), as a .xls written by xlwt beside the same cells as
//   an .xlsx whose one shared string they show: the text is stored once
//   either way and is to be kept once either way;
// - scaling checks at sizes no workbook a user exchanges comes near: a
//   table of empty shared texts (1 and 4 million) that one cell points past,
//   a table of empty shared texts (1 and 16 million) after the one text the
//   one cell shows, and one cell whose text is a run of blanks (4 and 12
//   MiB; a cell holds at most 32,767 characters). Packages no spreadsheet
//   program would write are made with python's zip module.
//
// Ours is LoadFromXLS into a fresh grid: the package, the parts walked, the
// cells with their kinds, the grid sized and filled. The peer openpyxl is
// load_workbook(read_only=True) with every row's values kept
// (iter_rows(values_only=True) into a list), run by the system's python3.
// Neither side's clock holds the loading of its libraries: the peer imports
// openpyxl before its clock starts, ours opens libzip before its.
// Each side leaves a digest of the cells its timed load read (the sheet's
// rows from the first, each to its last cell that holds a text, numbers as
// their shortest text), and a side whose digest differs from the other's
// stops with an error.
// Each timed load runs in a fresh process, ours a child of this program,
// so that neither inherits a heap the other grew; each reports how far its
// resident set rose above what it held before the load: at its peak
// (peak_MB) and, for ours, what the loaded cells keep (kept_MB).
//
// The goals: ours no slower than openpyxl on the rows, with a peak of
// memory within 1.5 times openpyxl's at 200,000 rows (the grid keeps every
// cell as the text it shows, a number as its digits, where openpyxl keeps
// a number as a number); for a .xls, whatever the two starts of its reading
// process cost, no goal. The scaling checks hold ours at the larger size
// within a fifth above the time the smaller one's grows to in proportion
// (the unshown texts are never read: ours at 16 million within twice its
// CPU time at 1 million, the load being a few milliseconds of one process,
// whose real time a busy machine's scheduling stretches by as much again);
// openpyxl reads them all, the blanks and the empty texts beside ours
// without a goal, the unshown ones not at all.
// The rows of 200,000 are not ten times those of 20,000 in bytes: their
// longer row numbers, cell names and digits make the sheet 902 bytes a
// row against 872 (its XML 10.34 times as large), and the 280 MB of cells
// the grid keeps at that size come in as fresh pages where 27 MB did;
// openpyxl's own load grows about 11 times from the one to the other.
// pair: Grid_LoadXlsx/2000/iterations:1/manual_time vs Openpyxl_LoadXlsx/2000/iterations:1/manual_time goal <= 1.0
// pair: Grid_LoadXlsx/20000/iterations:1/manual_time vs Openpyxl_LoadXlsx/20000/iterations:1/manual_time goal <= 1.0
// pair: Grid_LoadXlsx/200000/iterations:1/manual_time vs Openpyxl_LoadXlsx/200000/iterations:1/manual_time goal <= 1.0
// pair: Grid_LoadXlsx/200000/iterations:1/manual_time vs Openpyxl_LoadXlsx/200000/iterations:1/manual_time goal <= 1.5 counter peak_MB
// pair: Grid_LoadXlsx/200000/iterations:1/manual_time vs Grid_LoadXlsx/20000/iterations:1/manual_time goal <= 12
// pair: Grid_LoadSharedXls/10000/iterations:1/manual_time vs Grid_LoadSharedXlsx/10000/iterations:1/manual_time
// pair: Grid_LoadSharedXls/100000/iterations:1/manual_time vs Grid_LoadSharedXlsx/100000/iterations:1/manual_time
// pair: Grid_LoadEmptyTexts/1000000/iterations:1/manual_time vs Openpyxl_LoadEmptyTexts/1000000/iterations:1/manual_time
// pair: Grid_LoadEmptyTexts/4000000/iterations:1/manual_time vs Grid_LoadEmptyTexts/1000000/iterations:1/manual_time goal <= 4.8
// pair: Grid_LoadUnshownTexts/16000000/iterations:1/manual_time vs Grid_LoadUnshownTexts/1000000/iterations:1/manual_time cpu-goal <= 2
// pair: Grid_LoadBlankText/4/iterations:1/manual_time vs Openpyxl_LoadBlankText/4/iterations:1/manual_time
// pair: Grid_LoadBlankText/12/iterations:1/manual_time vs Grid_LoadBlankText/4/iterations:1/manual_time goal <= 3.6
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"
#include "controls/grid/model/core/office/ZipLibrary.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace controls;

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

// The workbooks of the kinds above: python3 with xlwt, or its zip module for
// a bare package. Arguments: the file, the kind, the size.
const char *const kMakeWorkbook = R"(
import sys, zipfile
path, kind, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = 'y' * 8000
if kind == 'shared-xls':
    import xlwt
    book = xlwt.Workbook()
    sheet = book.add_sheet('Shared')
    for i in range(n):
        sheet.write(i // 100, i % 100, text)
    book.save(path)
    sys.exit()
if kind == 'shared-xlsx':
    strings = '<si><t>' + text + '</t></si>'
    rows = ''.join('<row r="%d">' % (r + 1) + '<c t="s"><v>0</v></c>' * 100 + '</row>' for r in range(n // 100))
elif kind == 'empty-texts':
    strings = '<si/>' * n + '<si><t>last</t></si>'
    rows = '<row r="1"><c r="A1" t="s"><v>%d</v></c></row>' % n
elif kind == 'unshown-texts':
    strings = '<si><t>first</t></si>' + '<si/>' * n
    rows = '<row r="1"><c r="A1" t="s"><v>0</v></c></row>'
else:
    strings = ''
    rows = ('<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">' + ' ' * (n << 20)
            + 'x</t></is></c></row>')
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
P = 'http://schemas.openxmlformats.org/package/2006/relationships'
M = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
X = 'application/vnd.openxmlformats-officedocument.spreadsheetml.'
z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml',
           '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
           '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
           '<Default Extension="xml" ContentType="application/xml"/>'
           '<Override PartName="/xl/workbook.xml" ContentType="' + X + 'sheet.main+xml"/>'
           '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="' + X + 'worksheet+xml"/>'
           '<Override PartName="/xl/sharedStrings.xml" ContentType="' + X + 'sharedStrings+xml"/></Types>')
z.writestr('_rels/.rels', '<Relationships xmlns="' + P + '"><Relationship Id="r1" Type="' + R
           + '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="' + P + '"><Relationship Id="s1" Type="' + R
           + '/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="t1" Type="' + R
           + '/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
z.writestr('xl/workbook.xml', '<workbook xmlns="' + M + '" xmlns:r="' + R
           + '"><sheets><sheet name="S" sheetId="1" r:id="s1"/></sheets></workbook>')
z.writestr('xl/sharedStrings.xml', '<sst xmlns="' + M + '">' + strings + '</sst>')
z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="' + M + '"><sheetData>' + rows + '</sheetData></worksheet>')
z.close()
)";

// The workbook of that kind and size, written once; none when python3 or
// its module is missing.
QString madeWorkbook(const char *kind, qint64 size, const char *suffix)
{
    const QString file = folder().filePath(QStringLiteral("%1-%2.%3").arg(kind).arg(size).arg(suffix));
    if (QFile::exists(file))
        return file;
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(kMakeWorkbook), file, QString::fromLatin1(kind),
                           QString::number(size)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0 || !QFile::exists(file)) {
        std::fprintf(stderr, "%s\n", python.readAllStandardError().constData());
        return QString();
    }
    return file;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    double peak = 0;   // megabytes above the start, at the load's peak
    double kept = 0;   // megabytes above the start once loaded
    QByteArray digest; // of the cells read
};

Run parseFigures(QProcess &process)
{
    Run run;
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return run;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 5) {
        run.ok = true;
        run.digest = figures[4];
        run.seconds = figures[0].toDouble();
        run.peak = figures[1].toDouble();
        run.kept = figures[2].toDouble();
        run.cpuSeconds = figures[3].toDouble();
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
        "cpu = time.process_time()\n"
        "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "rows = list(book.worksheets[0].iter_rows(values_only=True))\n"
        "seconds = time.perf_counter() - start\n"
        "cpu = time.process_time() - cpu\n"
        "peak, kept = megabytes('VmHWM') - before, megabytes('VmRSS') - before\n"
        // The digest of bench::Digest over the texts of the rows: each row
        // cut after its last text, the empty rows at the end left out.
        "import hashlib, struct\n"
        "texts = [['' if v is None else str(v) for v in row] for row in rows]\n"
        "texts = [row[:max([i + 1 for i, t in enumerate(row) if t] or [0])] for row in texts]\n"
        "while texts and not texts[-1]:\n"
        "    texts.pop()\n"
        "h = hashlib.md5()\n"
        "number = lambda n: h.update(struct.pack('<q', n))\n"
        "number(len(texts))\n"
        "for row in texts:\n"
        "    number(len(row))\n"
        "    for t in row:\n"
        "        b = t.encode('utf-16-le')\n"
        "        number(len(b))\n"
        "        h.update(b)\n"
        "print('%.6f %.1f %.1f %.6f %s' % (seconds, peak, kept, cpu, h.hexdigest()))\n";
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QString::fromLatin1(script), file});
    return parseFigures(python);
}

std::map<std::string, Run> &runs()
{
    static std::map<std::string, Run> r;
    return r;
}

// Who loads the workbook: the grid, or openpyxl.
enum class Loader { Grid, Openpyxl };

// Times one load of the file by the loader, recorded under `name` (the
// figures pair "grid_<what>" with its peer's name).
void timeLoad(benchmark::State &state, Loader loader, const QString &file, const std::string &name,
              const std::string &work)
{
    if (file.isEmpty()) {
        state.SkipWithError("the workbook was not written (python3-xlwt, python3-openpyxl)");
        return;
    }
    Run run;
    bench::EveryRound same(state, work, loader == Loader::Grid ? "the grid" : "openpyxl");
    for (auto _ : state) {
        run = loader == Loader::Grid ? runOurs(file) : runOpenpyxl(file);
        if (!run.ok) {
            state.SkipWithError(loader == Loader::Grid ? "the grid's load failed"
                                                       : "openpyxl did not run (python3-openpyxl)");
            break;
        }
        bench::record(state, name, run.seconds, run.cpuSeconds);
        if (!same(run.digest))
            break;
    }
    state.counters["peak_MB"] = run.peak;
    if (loader == Loader::Grid)
        state.counters["kept_MB"] = run.kept;
    runs()[name] = run;
}

// One benchmark: who loads which workbook, its two sizes, and the name its
// figures go under (the figures pair "grid_<what>" with its peer's).
struct LoadCase {
    const char *name;
    Loader loader;
    const char *kind; // of madeWorkbook; none for the grid's own rows
    const char *suffix;
    const char *figures;
    std::vector<int64_t> sizes;
    std::vector<int64_t> smokeSizes;
};

const LoadCase kLoads[] = {
    {"Grid_LoadXlsx", Loader::Grid, nullptr, "xlsx", "grid_", {2000, 20000, 200000}, {20, 50, 100}},
    {"Openpyxl_LoadXlsx", Loader::Openpyxl, nullptr, "xlsx", "openpyxl_", {2000, 20000, 200000}, {20, 50, 100}},
    // The .xls of one shared text beside the same cells as .xlsx, both
    // loaded by the grid.
    {"Grid_LoadSharedXls", Loader::Grid, "shared-xls", "xls", "grid_shared-xls_", {10000, 100000}, {100, 200}},
    {"Grid_LoadSharedXlsx", Loader::Grid, "shared-xlsx", "xlsx", "xlsx_shared-xls_", {10000, 100000}, {100, 200}},
    {"Grid_LoadEmptyTexts", Loader::Grid, "empty-texts", "xlsx", "grid_empty-texts_", {1000000, 4000000}, {1000, 2000}},
    {"Openpyxl_LoadEmptyTexts", Loader::Openpyxl, "empty-texts", "xlsx", "openpyxl_empty-texts_", {1000000}, {1000}},
    {"Grid_LoadUnshownTexts",
     Loader::Grid,
     "unshown-texts",
     "xlsx",
     "grid_unshown-texts_",
     {1000000, 16000000},
     {1000, 2000}},
    {"Grid_LoadBlankText", Loader::Grid, "blank-text", "xlsx", "grid_blank-text_", {4, 12}, {1, 2}},
    {"Openpyxl_LoadBlankText", Loader::Openpyxl, "blank-text", "xlsx", "openpyxl_blank-text_", {4}, {1}},
};

void registerLoads()
{
    for (const LoadCase &c : kLoads) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(c.name, [&c](benchmark::State &state) {
            const QString file =
                c.kind ? madeWorkbook(c.kind, state.range(0), c.suffix) : workbookFile(int(state.range(0)));
            // The sheet read: the .xls and the .xlsx of one shared text hold the same cells.
            const std::string work = std::string(c.kind ? c.kind : "rows") + "_" + std::to_string(state.range(0));
            timeLoad(state, c.loader, file, c.figures + std::to_string(state.range(0)),
                     work == "shared-xlsx_" + std::to_string(state.range(0))
                         ? "shared-xls_" + std::to_string(state.range(0))
                         : work);
        });
        for (size_t i = 0; i < c.sizes.size(); ++i)
            b->Arg(bench::sized(c.sizes[i], c.smokeSizes[i]));
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}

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

// The digest the peer's script makes of the sheet's rows: the grid's rows
// from where its load puts the sheet's first cell (past the fixed ones
// unless it saves them), each cut after its last text, the empty rows at
// the end left out.
QByteArray sheetDigest(const TExStringGrid &grid)
{
    const int top = grid.SaveFixedCells() || grid.SaveFixedRows() ? 0 : grid.FixedRows();
    const int left = grid.SaveFixedCells() || grid.SaveFixedCols() ? 0 : grid.FixedCols();
    const auto width = [&](int r) {
        int w = grid.ColCount() - left;
        while (w > 0 && grid.Cells(left + w - 1, r).isEmpty())
            --w;
        return w;
    };
    int rows = grid.RowCount() - top;
    while (rows > 0 && width(top + rows - 1) == 0)
        --rows;
    bench::Digest digest;
    digest.addNumber(rows);
    for (int r = top; r < top + rows; ++r) {
        const int w = width(r);
        digest.addNumber(w);
        for (int c = left; c < left + w; ++c)
            digest.add(grid.Cells(c, r));
    }
    return digest.result();
}

int child(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TExStringGrid grid;
    // The peer's script imports openpyxl, and with it zipfile, zlib and
    // expat, before its clock starts; ours opens the library it loads with
    // the first package (libzip, and libcrypto behind it) before its own,
    // so that each side times its reading.
    QString unused;
    zipLibrary(unused);
    const double before = statusMegabytes("VmRSS");
    const bench::Stopwatch watch;
    try {
        grid.LoadFromXLS(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double seconds = watch.seconds();
    const double cpu = watch.cpuSeconds();
    const double peak = statusMegabytes("VmHWM") - before, kept = statusMegabytes("VmRSS") - before;
    std::printf("%.6f %.1f %.1f %.6f %s\n", seconds, peak, kept, cpu, sheetDigest(grid).constData());
    std::fflush(stdout);
    // The process ends here: its memory goes back whole, not cell by cell.
    std::_Exit(0);
}

// "grid_<what>" beside its peer: openpyxl's load of the same workbook, or,
// for a .xls, the grid's load of the same cells as .xlsx.
void printFigures()
{
    for (const auto &[name, ours] : runs()) {
        if (name.rfind("grid_", 0) != 0)
            continue;
        const std::string what = name.substr(5);
        const bool xls = what.rfind("shared-xls_", 0) == 0;
        const auto peer = runs().find((xls ? "xlsx_" : "openpyxl_") + what);
        if (peer == runs().end() || peer->second.seconds <= 0 || ours.kept <= 0)
            continue;
        std::printf("load %s: ours %.0f ms, %s %.0f ms, ratio %.2f; peak ours %.0f MB "
                    "(%.2f of the %.0f MB its cells keep), %s %.0f MB\n",
                    what.c_str(), ours.seconds * 1e3, xls ? "as .xlsx" : "openpyxl", peer->second.seconds * 1e3,
                    ours.seconds / peer->second.seconds, ours.peak, ours.peak / ours.kept, ours.kept,
                    xls ? "as .xlsx" : "openpyxl", peer->second.peak);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--workbook-child") == 0)
        return child(argc, argv);
    registerLoads();
    return bench::runBenchmarks<QApplication>(argc, argv, nullptr, printFigures);
}
