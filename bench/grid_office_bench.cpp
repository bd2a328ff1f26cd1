// Workbooks beside a plain reader of the same bytes, in the same run: a
// sheet of 100,000 rows by 10 columns (texts and numbers) written as an
// .xlsx package by the grid's writer. Read: the workbook reader (package,
// structure, cells with their kinds and used range) against unpacking the
// sheet part and walking it with QXmlStreamReader, keeping each <v> or <t>
// text. Write: the grid's writer (the package's parts, the sheet deflated)
// against QXmlStreamWriter writing the same cells, deflated by zlib at the
// best compression, the level the package's writer deflates its parts at
// (libzip's default). A side whose bytes do not
// read stops the run with an error rather than timing nothing. The sheet is
// a tenth of the format's row limit: large enough that per-row work
// dominates, small enough that a full run ends in a minute or two (at a
// million rows the sheet part passes the reader's 256 MiB cap). The ratios
// of the means are printed at the end.
// pair: Grid_ReadXlsx/iterations:2/manual_time vs Qt_ReadXml/iterations:2/manual_time
// pair: Grid_WriteXlsx/iterations:2/manual_time vs Qt_WriteXml/iterations:2/manual_time
#include "support/BenchMain.h"
#include "support/ManualTimes.h"
#include "support/Smoke.h"

#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace controls;
using Clock = std::chrono::steady_clock;

constexpr int kCols = 10;
const int kRows = bench::sized(100000, 200);

const TXlsxSheet &sheet()
{
    static const TXlsxSheet rows = [] {
        TXlsxSheet s{QStringLiteral("Data"), {}};
        s.rows.reserve(size_t(kRows));
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            for (int c = 0; c < kCols; ++c)
                row << (c % 2 ? QString::number(r * 0.25 + c) : QStringLiteral("m%1-%2").arg(r).arg(c));
            s.rows.push_back(std::move(row));
        }
        return s;
    }();
    return rows;
}

const QByteArray &workbook()
{
    static const QByteArray bytes = buildXlsxWorkbook({sheet()}).value_or(QByteArray());
    return bytes;
}

void Grid_ReadXlsx(benchmark::State &state)
{
    const QByteArray &bytes = workbook();
    for (auto _ : state) {
        const auto start = Clock::now();
        QString error;
        const auto book = openXlsxWorkbook(bytes, error);
        const auto cells = book ? book->readSheet(0, error) : std::nullopt;
        bench::record(state, "read_grid", bench::since(start));
        if (!cells) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(cells->cells.size());
    }
}
BENCHMARK(Grid_ReadXlsx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

void Qt_ReadXml(benchmark::State &state)
{
    const QByteArray &bytes = workbook();
    for (auto _ : state) {
        const auto start = Clock::now();
        QString error;
        const auto zip = TZipReader::open(bytes, error);
        const auto part = zip ? zip->part(QStringLiteral("xl/worksheets/sheet1.xml"), error) : std::nullopt;
        if (!part) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        QXmlStreamReader xml(*part);
        std::vector<QString> texts;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement
                && (xml.name() == QStringLiteral("v") || xml.name() == QStringLiteral("t")))
                texts.push_back(xml.readElementText());
        bench::record(state, "read_qt", bench::since(start));
        benchmark::DoNotOptimize(texts.size());
    }
}
BENCHMARK(Qt_ReadXml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

void Grid_WriteXlsx(benchmark::State &state)
{
    const TXlsxSheet &rows = sheet();
    for (auto _ : state) {
        const auto start = Clock::now();
        QString error;
        const auto bytes = buildXlsxWorkbook({rows}, &error);
        bench::record(state, "write_grid", bench::since(start));
        if (!bytes) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(bytes->size());
    }
}
BENCHMARK(Grid_WriteXlsx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

void Qt_WriteXml(benchmark::State &state)
{
    const TXlsxSheet &rows = sheet();
    for (auto _ : state) {
        const auto start = Clock::now();
        QByteArray out;
        QXmlStreamWriter xml(&out);
        xml.writeStartElement(QStringLiteral("sheetData"));
        for (const QStringList &row : rows.rows) {
            xml.writeStartElement(QStringLiteral("row"));
            for (const QString &text : row)
                xml.writeTextElement(QStringLiteral("c"), text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        const QByteArray packed = qCompress(out, 9);
        bench::record(state, "write_qt", bench::since(start));
        benchmark::DoNotOptimize(packed.size());
    }
}
BENCHMARK(Qt_WriteXml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

} // namespace

int main(int argc, char **argv)
{
    const int result = bench::runBenchmarks<QCoreApplication>(argc, argv);
    const QByteArray read = QStringLiteral("read a %1 x %2 .xlsx sheet").arg(kRows).arg(kCols).toUtf8();
    const QByteArray write = QStringLiteral("write a %1 x %2 .xlsx sheet").arg(kRows).arg(kCols).toUtf8();
    bench::printMeanRatio(read.constData(), "read_grid", "read_qt",
                          "unpacking the sheet and walking it with QXmlStreamReader");
    bench::printMeanRatio(write.constData(), "write_grid", "write_qt", "QXmlStreamWriter writing the cells, deflated");
    return result;
}
