// Printing the string grid: a PDF of 10,000 rows by 10 columns, and the
// page count of 100,000 rows beside that of 10,000 (it should grow
// linearly). Ours prints through the grid's own print engine (column widths
// fitted to the texts, pages shrunk to fit, every cell framed by the grid
// lines, the fixed row and column shaded as headers) into a QPdfWriter.
// The peer paints the same grid with QPainter into a QPdfWriter at the same
// resolution and font: the same pages of rows, each cell's text in its
// frame, the header row and column filled in the fixed cells' colour, the
// grid lines drawn around every cell. The ratios are printed at the end.
//
// pair: Pdf_StringGrid/iterations:1 vs Pdf_QPainter/iterations:1 goal <= 2
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "platform/print/PagedDevicePrinter.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace controls;

constexpr int Columns = 10;
constexpr int Resolution = 300;
// The rows printed, and the rows whose page count is set beside theirs.
const int kRows = bench::sized(10000, 100);
const int kManyRows = bench::sized(100000, 1000);

QString cellText(int c, int r) { return QStringLiteral("Meter %1 value %2").arg(r).arg(c); }

TExStringGrid &gridOfRows(int rows)
{
    static std::map<int, std::unique_ptr<TExStringGrid>> grids;
    std::unique_ptr<TExStringGrid> &grid = grids[rows];
    if (!grid) {
        grid = std::make_unique<TExStringGrid>();
        grid->setColCount(Columns);
        grid->setRowCount(rows);
        grid->BeginUpdate();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Columns; ++c)
                grid->setCells(c, r, cellText(c, r));
        grid->EndUpdate();
        grid->PrintSettings().FitToPage = fpShrink;
    }
    return *grid;
}

const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void Pdf_StringGrid(benchmark::State &state)
{
    TExStringGrid &grid = gridOfRows(kRows);
    const QString file = folder().filePath(QStringLiteral("grid.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(Resolution);
        platform::TPdfPrinter printer(writer, file);
        grid.setPrinter(&printer);
        grid.Print();
        grid.setPrinter(nullptr);
    }
    state.counters["pages"] = grid.PrintPageCount();
}
BENCHMARK(Pdf_StringGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

void Pdf_QPainter(benchmark::State &state)
{
    const QString file = folder().filePath(QStringLiteral("painter.pdf"));
    const int pages = gridOfRows(kRows).PrintPageCount();
    const int rowsPerPage = pages > 0 ? kRows / pages + 1 : 60;
    // The fixed cells' shade and the grid lines' colour, as the grid prints them.
    const QColor fixedColor(0xF0, 0xF0, 0xF0);
    const QPen gridPen(Qt::black, 1);
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(Resolution);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(Resolution * 10 / 72);
        painter.setFont(font);
        painter.setPen(gridPen);
        const int lineHeight = painter.fontMetrics().height() * 5 / 4;
        const int columnWidth = writer.width() / Columns;
        for (int r = 0; r < kRows; ++r) {
            if (r > 0 && r % rowsPerPage == 0)
                writer.newPage();
            const int y = (r % rowsPerPage) * lineHeight;
            for (int c = 0; c < Columns; ++c) {
                const QRect cell(c * columnWidth, y, columnWidth, lineHeight);
                // The header row and column are the grid's fixed cells.
                if (r == 0 || c == 0)
                    painter.fillRect(cell, fixedColor);
                painter.drawText(cell.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, cellText(c, r));
                painter.drawRect(cell);
            }
        }
    }
}
BENCHMARK(Pdf_QPainter)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counting only: the preview's page count, the drawing refused.
void countPages(benchmark::State &state, int rows)
{
    TExStringGrid &grid = gridOfRows(rows);
    QImage page(559, 794, QImage::Format_ARGB32_Premultiplied);
    int total = 0;
    grid.OnPrintStart = [&](TExStringGrid *, int pages, int &from, int &) {
        total = pages;
        from = 0;
    };
    for (auto _ : state) {
        platform::TCanvas canvas(&page);
        grid.PrintPreview(canvas, {0, 0, page.width(), page.height()});
    }
    grid.OnPrintStart = nullptr;
    state.counters["pages"] = total;
}

void Count_10000(benchmark::State &state) { countPages(state, kRows); }
void Count_100000(benchmark::State &state) { countPages(state, kManyRows); }
BENCHMARK(Count_10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Count_100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter(bench::TimesReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("PDF of 10,000 x 10: string grid / QPainter", "Pdf_StringGrid", "Pdf_QPainter");
    reporter.printRatio("page count: 100,000 rows / 10,000 rows", "Count_100000", "Count_10000");
    benchmark::Shutdown();
    return 0;
}
