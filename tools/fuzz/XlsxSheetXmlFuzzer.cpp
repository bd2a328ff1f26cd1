// Feeds arbitrary bytes to the .xlsx sheet reader as the XML of a sheet and
// of its table of shared texts (the bytes before the first NUL are the
// sheet's, the rest the table's), packed into a workbook. Nothing may crash,
// hang or read outside the bytes; a sheet that reads keeps within the
// limits and every cell within its used range, and one that does not says
// why.
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/ZipPackage.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QByteArray>

#include <cstdint>

using namespace controls;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray sheet = end < 0 ? bytes : bytes.first(end);
    const QByteArray strings = end < 0 ? QByteArray("<sst/>") : bytes.sliced(end + 1);
    QString error;
    const std::optional<QByteArray> package = writeZipPackage(
        {{"_rels/.rels", "<Relationships><Relationship Id=\"r1\" Type=\"http://x/officeDocument\" "
                         "Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"s1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
          "<Relationship Id=\"t\" Type=\"http://x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
         {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                             "relationships\"><sheets><sheet name=\"S\" r:id=\"s1\"/></sheets></workbook>"},
         {"xl/sharedStrings.xml", strings},
         {"xl/worksheets/sheet1.xml", sheet}},
        error);
    check(package.has_value());
    TWorkbookLimits limits;
    limits.zip.maxPartSize = 4 << 20;
    limits.zip.maxTotalSize = 16 << 20;
    limits.maxCells = 100000;
    limits.maxArea = 1000000;
    const auto book = openXlsxWorkbook(*package, error, limits);
    check(book != nullptr);
    const std::optional<TSheetCells> cells = book->readSheet(0, error);
    if (!cells) {
        check(!error.isEmpty());
        return 0;
    }
    check(qint64(cells->cells.size()) <= limits.maxCells);
    check(qint64(cells->lastColumn - cells->firstColumn + 1) * (cells->lastRow - cells->firstRow + 1)
          <= limits.maxArea);
    for (const TSheetCell &cell : cells->cells)
        check(cell.column >= cells->firstColumn && cell.column <= cells->lastColumn && cell.row >= cells->firstRow
              && cell.row <= cells->lastRow);
    return 0;
}
