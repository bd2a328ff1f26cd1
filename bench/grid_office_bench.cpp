// Workbooks beside a plain reader of the same bytes, in the same run: a
// sheet of 100,000 rows by 10 columns (texts and numbers) written as an
// .xlsx package by the grid's writer. Read: the workbook reader (package,
// structure, cells with their kinds and used range) against unpacking the
// sheet part and walking it with QXmlStreamReader, keeping each <v> or <t>
// text; each side's cells are checked against the sheet written. Write: the grid's writer (the package's parts, the
// sheet deflated) against QXmlStreamWriter writing the same sheet XML (cell names, types, inline strings, numbers),
// packed with the few parts that make it a workbook by the same zip writer; both workbooks are read back and their
// cells compared. A side whose bytes do not read, or whose cells differ,
// stops the run with an error rather than timing nothing. The sheet is
// a tenth of the format's row limit: large enough that per-row work
// dominates, small enough that a full run ends in a minute or two (at a
// million rows the sheet part passes the reader's 256 MiB cap). The ratios
// of the means are printed at the end.
// pair: Grid_ReadXlsx/iterations:2/manual_time vs Qt_ReadXml/iterations:2/manual_time
// pair: Grid_WriteXlsx/iterations:2/manual_time vs Qt_WriteXml/iterations:2/manual_time goal <= 1.2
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

#include <algorithm>
#include <optional>

namespace {

using namespace controls;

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

// Whether a text read for the cell of the sheet at `index` (row by row) is
// the one written: a number's value, or the text itself.
bool readAsWritten(qsizetype index, const QString &read)
{
    const QString &written = sheet().rows[std::size_t(index / kCols)][index % kCols];
    bool number = false;
    const double value = written.toDouble(&number);
    return number ? read.toDouble() == value : read == written;
}

// The reader's cells are the sheet's, in order, with their kinds.
bool sheetReadBack(const TSheetCells &read)
{
    if (read.cells.size() != std::size_t(kRows) * kCols || read.lastRow != kRows || read.lastColumn != kCols)
        return false;
    for (std::size_t i = 0; i < read.cells.size(); ++i) {
        const TSheetCell &cell = read.cells[i];
        const bool number = cell.value.kind == TSheetValue::Number;
        if (cell.row != int(i / kCols) + 1 || cell.column != int(i % kCols) + 1
            || (!number && cell.value.kind != TSheetValue::Text)
            || !readAsWritten(qsizetype(i), number ? QString::number(cell.value.number, 'g', 17) : cell.value.text))
            return false;
    }
    return true;
}

void Grid_ReadXlsx(benchmark::State &state)
{
    const QByteArray &bytes = workbook();
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QString error;
        const auto book = openXlsxWorkbook(bytes, error);
        const std::optional<TSheetCells> cells = book ? book->readSheet(0, error) : std::nullopt;
        bench::record(state, "read_grid", watch);
        if (!cells) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(cells->cells.size());
        if (!sheetReadBack(*cells)) {
            state.SkipWithError("the workbook reader read other cells than the sheet's");
            return;
        }
    }
}
BENCHMARK(Grid_ReadXlsx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

void Qt_ReadXml(benchmark::State &state)
{
    const QByteArray &bytes = workbook();
    std::vector<QString> texts;
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QString error;
        const auto zip = TZipReader::open(bytes, error);
        const auto part = zip ? zip->part(QStringLiteral("xl/worksheets/sheet1.xml"), error) : std::nullopt;
        if (!part) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QXmlStreamReader xml(*part);
        texts.clear();
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement
                && (xml.name() == QStringLiteral("v") || xml.name() == QStringLiteral("t")))
                texts.push_back(xml.readElementText());
        bench::record(state, "read_qt", watch);
        benchmark::DoNotOptimize(texts.size());
        bool same = !xml.hasError() && texts.size() == std::size_t(kRows) * kCols;
        for (std::size_t i = 0; same && i < texts.size(); ++i)
            same = readAsWritten(qsizetype(i), texts[i]);
        if (!same) {
            state.SkipWithError("the XML walk read other texts than the sheet's");
            return;
        }
    }
}
BENCHMARK(Qt_ReadXml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

// The cells a workbook's first sheet reads back to.
std::optional<TSheetCells> cellsOf(const QByteArray &book)
{
    QString error;
    const auto reader = openXlsxWorkbook(book, error);
    return reader ? reader->readSheet(0, error) : std::nullopt;
}

void Grid_WriteXlsx(benchmark::State &state)
{
    const TXlsxSheet &rows = sheet();
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QString error;
        const auto bytes = buildXlsxWorkbook({rows}, &error);
        bench::record(state, "write_grid", watch);
        if (!bytes) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(bytes->size());
        // Each round's workbook reads back to the sheet's cells.
        if (const auto cells = cellsOf(*bytes); !cells || !sheetReadBack(*cells)) {
            state.SkipWithError("the workbook written reads back to other cells than the sheet's");
            break;
        }
    }
}
BENCHMARK(Grid_WriteXlsx)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(2));

// The cell's name as the peer writes it.
QString peerCellName(int column, int row)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters + QString::number(row);
}

// The same sheet XML through QXmlStreamWriter: the used range, each row and
// cell with its name, a text that reads as a number as a number, any other
// as an inline string.
QByteArray peerSheetXml(const TXlsxSheet &rows)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    xml.writeStartElement(QStringLiteral("worksheet"));
    xml.writeEmptyElement(QStringLiteral("dimension"));
    xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:") + peerCellName(kCols, int(rows.rows.size())));
    xml.writeStartElement(QStringLiteral("sheetData"));
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (qsizetype c = 0; c < rows.rows[r].size(); ++c) {
            const QString &text = rows.rows[r][c];
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), peerCellName(int(c) + 1, int(r) + 1));
            bool number = false;
            text.toDouble(&number);
            if (number) {
                xml.writeTextElement(QStringLiteral("v"), text);
            } else {
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                xml.writeStartElement(QStringLiteral("is"));
                xml.writeStartElement(QStringLiteral("t"));
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                xml.writeCharacters(text);
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

// The peer's package: the sheet beside the few parts that make it a
// workbook, packed by the same zip writer as ours.
std::optional<QByteArray> peerWorkbook(const TXlsxSheet &rows, QString &error)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const TZipParts parts{
        {QStringLiteral("[Content_Types].xml"),
         head
             + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         head
             + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         head
             + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         head
             + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), peerSheetXml(rows)}};
    return writeZipPackage(parts, error);
}

void Qt_WriteXml(benchmark::State &state)
{
    const TXlsxSheet &rows = sheet();
    // Every round's workbook reads back to the cells ours does, or the two
    // did different work.
    const auto ours = cellsOf(workbook());
    const auto same = [](const TSheetCell &a, const TSheetCell &b) {
        return a.column == b.column && a.row == b.row && a.value.kind == b.value.kind && a.value.text == b.value.text
               && a.value.number == b.value.number;
    };
    for (auto _ : state) {
        const bench::Stopwatch watch;
        QString error;
        const std::optional<QByteArray> bytes = peerWorkbook(rows, error);
        bench::record(state, "write_qt", watch);
        if (!bytes) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(bytes->size());
        const auto peer = cellsOf(*bytes);
        if (!ours || !peer || ours->cells.size() != peer->cells.size() || ours->firstColumn != peer->firstColumn
            || ours->lastColumn != peer->lastColumn || ours->firstRow != peer->firstRow
            || ours->lastRow != peer->lastRow
            || !std::equal(ours->cells.begin(), ours->cells.end(), peer->cells.begin(), same)) {
            state.SkipWithError("the two workbooks read back to different cells");
            return;
        }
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
    bench::printMeanRatio(write.constData(), "write_grid", "write_qt",
                          "QXmlStreamWriter writing the same sheet, packed alike");
    return result;
}
