// The string grid's clipboard text beside Qt doing the same job, in the
// same run, over 100,000 rows of 10 cells.
// Copy: ours writes the range as tab and line text (reading each cell
// through the save hook, quoting fields that need it). The peer reads the
// same cells from the same grid, quotes each field as ours does (a field
// that begins with a double quote or holds a TAB or a line break goes out
// in quotes, its quotes doubled, each CR LF as one LF) and joins them with
// QStringList::join. One field in a hundred needs the quotes.
// Paste: ours parses that text (quoted fields and all) into an editable
// grid of one row, growing it to the text's rows and storing every cell;
// the peer splits the same text into lines and fields with QString::split,
// sizes a QStandardItemModel to it and stores every cell as an item. The
// pasted text holds no quotes and no empty lines, so the plain split reads
// the same cells as our parser.
// Every timed copy or paste runs in a fresh child process of this program,
// which builds its source untimed and times only the copy or the paste, so
// that neither side inherits a heap that the other, or its own last round,
// grew and broke up. After its timed step the child prints a digest of what
// that step made (the copied text; the pasted store's size and cells), and
// every round of both sides must leave the same digest: a paste also the
// digest of the cells the text was made from. The ratios of the means are
// printed at the end.
// pair: Grid_CopyText vs QuotingJoin_CopyText goal <= 1
// pair: Grid_PasteText vs Split_PasteText goal <= 1.5
#include "support/BenchMain.h"
#include "support/ChildProcess.h"
#include "support/ManualTimes.h"
#include "support/PairCheck.h"
#include "support/Smoke.h"

#include "controls/grid/model/ExGrid.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using namespace controls;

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

// A cell of the copied grid: one in a hundred needs quotes (a TAB, a
// leading quote, a line break).
QString copiedCell(int c, int r)
{
    const QString text = QStringLiteral("meter %1 value %2").arg(r).arg(c);
    switch ((r * kCols + c) % 300) {
    case 0:
        return text + QStringLiteral("\tnote");
    case 100:
        return u'"' + text + QStringLiteral("\" said");
    case 200:
        return text + QStringLiteral("\r\nsecond line");
    default:
        return text;
    }
}

std::unique_ptr<TExStringGrid> copiedGrid()
{
    auto g = makeGrid(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            g->setCells(c, r, copiedCell(c, r));
    return g;
}

// The text pasted: plain fields, TAB between them, CR LF after each row.
QString pastedText()
{
    QString text;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c > 0)
                text += u'\t';
            text += QStringLiteral("meter %1 value %2").arg(r).arg(c);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString gridCopy(TExStringGrid &grid) { return grid.FormatSelectionText({0, 0, kCols - 1, kRows - 1}, false); }

// The peer's copy: each field read from the grid, checked and quoted as a
// spreadsheet writes it, the fields and lines joined.
QString quotingJoinCopy(TExStringGrid &grid)
{
    const auto quoted = [](const QString &field) {
        const bool needs =
            field.startsWith(u'"') || field.contains(u'\t') || field.contains(u'\r') || field.contains(u'\n');
        if (!needs)
            return field;
        QString out = field;
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out.replace(u'\r', u'\n');
        out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + out + u'"';
    };
    QStringList lines;
    lines.reserve(kRows + 1);
    QStringList fields;
    for (int r = 0; r < kRows; ++r) {
        fields.clear();
        for (int c = 0; c < kCols; ++c)
            fields << quoted(grid.Cells(c, r));
        lines << fields.join(u'\t');
    }
    lines << QString();
    return lines.join(QStringLiteral("\r\n"));
}

std::unique_ptr<TExStringGrid> gridPaste(const QString &text)
{
    auto grid = makeGrid(1);
    int rows = 0, cols = 0;
    grid->ParseTextToCells(text, 0, 0, rows, cols);
    benchmark::DoNotOptimize(rows);
    return grid;
}

std::unique_ptr<QStandardItemModel> splitPaste(const QString &text)
{
    auto model = std::make_unique<QStandardItemModel>();
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    model->setRowCount(int(lines.size()));
    model->setColumnCount(kCols);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(u'\t');
        for (int c = 0; c < fields.size(); ++c)
            model->setItem(r, c, new QStandardItem(fields[c]));
    }
    return model;
}

// A store's size and its cells, row by row; `cell` is asked for the text
// of each.
template <typename Cell>
QByteArray cellsDigest(int rows, int cols, Cell cell)
{
    bench::Digest digest;
    digest.addNumber(rows).addNumber(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            digest.add(cell(c, r));
    return digest.result();
}

// The cells the pasted text was made from.
QByteArray pastedCellsDigest()
{
    return cellsDigest(kRows, kCols, [](int c, int r) { return QStringLiteral("meter %1 value %2").arg(r).arg(c); });
}

// --- the child -----------------------------------------------------------------------------------

// Builds its source, then times one copy or paste of one side; prints the
// real and the CPU seconds and a digest of what the timed step made. The
// process ends at once: its memory goes back whole.
int child(const char *side, const char *step)
{
    const bool grid = std::strcmp(side, "grid") == 0;
    double seconds = 0;
    double cpu = 0;
    QByteArray made;
    if (std::strcmp(step, "copy") == 0) {
        auto source = copiedGrid();
        const bench::Stopwatch watch;
        const QString text = grid ? gridCopy(*source) : quotingJoinCopy(*source);
        seconds = watch.seconds();
        cpu = watch.cpuSeconds();
        made = bench::Digest().add(text).result();
    } else {
        const QString text = pastedText();
        // The stores are dropped with the process, for both alike.
        if (grid) {
            const bench::Stopwatch watch;
            const auto pasted = gridPaste(text);
            seconds = watch.seconds();
            cpu = watch.cpuSeconds();
            made =
                cellsDigest(pasted->RowCount(), pasted->ColCount(), [&](int c, int r) { return pasted->Cells(c, r); });
        } else {
            const bench::Stopwatch watch;
            const auto pasted = splitPaste(text);
            seconds = watch.seconds();
            cpu = watch.cpuSeconds();
            made = cellsDigest(pasted->rowCount(), pasted->columnCount(), [&](int c, int r) {
                const QStandardItem *item = pasted->item(r, c);
                return item ? item->text() : QString();
            });
        }
    }
    std::printf("%.6f %.6f %s\n", seconds, cpu, made.constData());
    std::fflush(stdout);
    std::_Exit(0);
}

// What a child's timed step took and made.
struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;
    QByteArray made;
};

// The child's figures; nothing when it failed.
std::optional<ChildRun> runChild(const char *side, const char *step)
{
    const auto figures = bench::childFigures(
        {QStringLiteral("--clipboard-child"), QString::fromLatin1(side), QString::fromLatin1(step)});
    if (!figures || figures->size() != 3)
        return std::nullopt;
    bool ok = false, cpuOk = false;
    ChildRun run;
    run.seconds = figures->at(0).toDouble(&ok);
    run.cpuSeconds = figures->at(1).toDouble(&cpuOk);
    run.made = figures->at(2);
    if (!ok || !cpuOk)
        return std::nullopt;
    return run;
}

// --- the timed runs ------------------------------------------------------------------------------

// Every round's result is held to the first one left for the step, whichever
// side left it; a paste's are held to the cells the text was made from too.
void timeChild(benchmark::State &state, const char *side, const char *step, const char *name)
{
    const bool paste = std::strcmp(step, "paste") == 0;
    if (paste)
        bench::sameResult(state, step, "the pasted text's cells", pastedCellsDigest());
    for (auto _ : state) {
        const auto run = runChild(side, step);
        if (!run) {
            state.SkipWithError("the child process failed");
            return;
        }
        bench::record(state, name, run->seconds, run->cpuSeconds);
        if (!bench::sameResult(state, step, side, run->made))
            return;
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}

void Grid_CopyText(benchmark::State &state) { timeChild(state, "grid", "copy", "copy_grid"); }
void QuotingJoin_CopyText(benchmark::State &state) { timeChild(state, "peer", "copy", "copy_join"); }
void Grid_PasteText(benchmark::State &state) { timeChild(state, "grid", "paste", "paste_grid"); }
void Split_PasteText(benchmark::State &state) { timeChild(state, "peer", "paste", "paste_split"); }

BENCHMARK(Grid_CopyText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));
BENCHMARK(QuotingJoin_CopyText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));
BENCHMARK(Grid_PasteText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));
BENCHMARK(Split_PasteText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--clipboard-child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return child(argv[2], argv[3]);
    }
    const int result = bench::runBenchmarks<QApplication>(argc, argv);
    bench::printMeanRatio("copy 100k x 10 cells as text", "copy_grid", "copy_join", "quoting QStringList::join");
    bench::printMeanRatio("paste 100k x 10 cells of text", "paste_grid", "paste_split",
                          "QString::split into QStandardItemModel");
    return result;
}
