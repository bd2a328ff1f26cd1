// Printing the string grid: a PDF of 10,000 rows by 10 columns, and the
// page count of 100,000 rows beside that of 10,000 (it should grow
// linearly). Ours prints through the grid's own print engine (column widths
// fitted to the texts, pages shrunk to fit, every cell framed by the grid
// lines, the fixed row and column shaded as headers) into a QPdfWriter.
// The peer paints the same grid with QPainter into a QPdfWriter at the same
// resolution and font, laid out as ours is: it measures every cell's text
// for its column's width, shrinks the columns and the font to the page's
// width when they are wider, fits as many rows to a page as their height
// (the text's and an eighth) leaves room for above the footer line, and
// paints each cell's text in its frame, the header row and column filled in
// the fixed cells' colour. After its run the two page counts are checked.
//
// pair: Pdf_StringGrid/iterations:1 vs Pdf_QPainter/iterations:1 goal <= 2
#include "support/Smoke.h"
#include "support/TimesReporter.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/PagedDevicePrinter.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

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

void printGrid(TExStringGrid &grid, const QString &file)
{
    platform::TPdfPrinter printer(file);
    printer.Writer().setResolution(Resolution);
    grid.Printing().setPrinter(&printer);
    grid.Printing().Print();
    grid.Printing().setPrinter(nullptr);
}

// The pages the grid prints, for the peer's check.
int gridPages()
{
    static const int pages = [] {
        TExStringGrid &grid = gridOfRows(kRows);
        printGrid(grid, folder().filePath(QStringLiteral("pages.pdf")));
        return grid.Printing().PrintPageCount();
    }();
    return pages;
}

void Pdf_StringGrid(benchmark::State &state)
{
    TExStringGrid &grid = gridOfRows(kRows);
    const QString file = folder().filePath(QStringLiteral("grid.pdf"));
    const int pages = gridPages();
    for (auto _ : state) {
        printGrid(grid, file);
        // Each round prints the pages a print of the grid has, into its file.
        state.PauseTiming();
        const bool printed = grid.Printing().PrintPageCount() == pages && QFileInfo(file).size() > 0;
        state.ResumeTiming();
        if (!printed) {
            state.SkipWithError("the grid printed another number of pages");
            break;
        }
    }
    state.counters["pages"] = grid.Printing().PrintPageCount();
}
BENCHMARK(Pdf_StringGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

// A length in tenths of a millimetre, the print engine's unit, in pixels.
double lometric(double tenthsOfMm) { return tenthsOfMm * Resolution / 254.0; }

// The grid's font at the print engine's size, scaled by `scale`.
QFont printFont(const TExStringGrid &grid, double scale)
{
    QFont font(grid.Font().Name());
    const int height = int(std::trunc(grid.Font().Size() * 254.0 / 72.0 * scale));
    font.setPixelSize(std::max(1, int(std::lround(lometric(height)))));
    return font;
}

// The peer's own page layout: column widths, the font and rows per page.
struct PeerLayout {
    std::vector<int> widths;
    QFont font;
    int rowHeight = 0;
    int rowsPerPage = 0;
    int pages = 0;
};

PeerLayout peerLayout(const TExStringGrid &grid, int rows, int pageWidth, int pageHeight)
{
    PeerLayout layout;
    const QFont base = printFont(grid, 1.0);
    const QFontMetrics metrics(base);
    const int spacing = int(std::lround(lometric(20)));
    double widest = 0;
    layout.widths.assign(Columns, 0);
    for (int c = 0; c < Columns; ++c) {
        for (int r = 0; r < rows; ++r)
            layout.widths[std::size_t(c)] =
                std::max(layout.widths[std::size_t(c)], metrics.horizontalAdvance(cellText(c, r)));
        widest += layout.widths[std::size_t(c)];
    }
    double scale = (pageWidth - Columns * spacing) / widest;
    if (scale > 1)
        scale = 1;
    for (int &w : layout.widths)
        w = int(w * scale) + spacing;
    layout.font = printFont(grid, scale);
    // A row: its text's height and an eighth, and an eighth of a line of the
    // unscaled font above and below it.
    const int text = QFontMetrics(layout.font).height();
    const int eighth = metrics.height() / 8;
    layout.rowHeight = text + text / 8 + 2 * eighth;
    // The footer line: an eighth of a line and a line of the grid's font.
    const int footer = eighth + metrics.height();
    layout.rowsPerPage = std::max(1, (pageHeight - footer) / layout.rowHeight);
    layout.pages = (rows + layout.rowsPerPage - 1) / layout.rowsPerPage;
    return layout;
}

void Pdf_QPainter(benchmark::State &state)
{
    const QString file = folder().filePath(QStringLiteral("painter.pdf"));
    const TExStringGrid &grid = gridOfRows(kRows);
    // The fixed cells' shade and the grid lines' colour, as the grid prints them.
    const QColor fixedColor(0xF0, 0xF0, 0xF0);
    const QPen gridPen(Qt::black, 1);
    // Both lay the pages out in their own units and roundings: a page in
    // fifty may differ.
    const int ours = gridPages();
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(Resolution);
        const PeerLayout layout = peerLayout(grid, kRows, writer.width(), writer.height());
        QPainter painter(&writer);
        painter.setFont(layout.font);
        painter.setPen(gridPen);
        const int inset = QFontMetrics(layout.font).horizontalAdvance(u'g') / 2;
        int x0 = 0;
        for (int w : layout.widths)
            x0 += w;
        x0 = std::max(0, (writer.width() - x0) / 2);
        pages = 1;
        for (int r = 0; r < kRows; ++r) {
            if (r > 0 && r % layout.rowsPerPage == 0) {
                writer.newPage();
                ++pages;
            }
            const int y = (r % layout.rowsPerPage) * layout.rowHeight;
            int x = x0;
            for (int c = 0; c < Columns; ++c) {
                const QRect cell(x, y, layout.widths[std::size_t(c)], layout.rowHeight);
                x += cell.width();
                // The header row and column are the grid's fixed cells.
                if (r == 0 || c == 0)
                    painter.fillRect(cell, fixedColor);
                painter.drawText(cell.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter, cellText(c, r));
                painter.drawRect(cell);
            }
        }
        if (std::abs(pages - ours) * 50 > ours) {
            state.SkipWithError(
                QStringLiteral("the peer printed %1 pages, the grid %2").arg(pages).arg(ours).toStdString().c_str());
            break;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(Pdf_QPainter)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counting only: the preview's page count, the drawing refused.
void countPages(benchmark::State &state, int rows)
{
    TExStringGrid &grid = gridOfRows(rows);
    QImage page(559, 794, QImage::Format_ARGB32_Premultiplied);
    int total = 0;
    grid.Printing().OnPrintStart = [&](TExStringGrid *, int pages, int &from, int &) {
        total = pages;
        from = 0;
    };
    for (auto _ : state) {
        platform::TCanvas canvas(&page);
        grid.Printing().PrintPreview(canvas, {0, 0, page.width(), page.height()});
    }
    grid.Printing().OnPrintStart = nullptr;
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
