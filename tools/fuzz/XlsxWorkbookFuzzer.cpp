// Feeds arbitrary bytes to the .xlsx workbook reader and to the writer that
// puts a sheet, numbers with their formats, into an existing workbook.
// Nothing may crash, hang or read outside the bytes; every cell read lies
// inside its sheet's used range, and a workbook the writer accepted reads
// back with the sheet in it.
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace controls;

namespace {

TWorkbookLimits smallLimits()
{
    TWorkbookLimits limits;
    limits.zip.maxPartSize = 4 << 20;
    limits.zip.maxTotalSize = 16 << 20;
    limits.maxCells = 100000;
    limits.maxArea = 1000000;
    return limits;
}

void readAll(TWorkbookReader &book)
{
    const int sheets = int(book.sheetNames().size());
    check(book.activeSheet() >= 0 && (sheets == 0 || book.activeSheet() < sheets));
    for (int i = 0; i < sheets; ++i) {
        QString error;
        const std::optional<TSheetCells> cells = book.readSheet(i, error);
        if (!cells) {
            check(!error.isEmpty());
            continue;
        }
        for (const TSheetCell &cell : cells->cells)
            check(cell.column >= cells->firstColumn && cell.column <= cells->lastColumn && cell.row >= cells->firstRow
                  && cell.row <= cells->lastRow);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TWorkbookLimits limits = smallLimits();
    QString error;
    if (const auto book = openXlsxWorkbook(bytes, error, limits))
        readAll(*book);
    else
        check(!error.isEmpty());

    // A figure and a date, each with a number format the workbook's styles
    // must take in.
    const TXlsxSheet sheet{QStringLiteral("Fuzz"),
                           {{QStringLiteral("a"), QStringLiteral("1.50"), QStringLiteral("05/01/2024")}}};
    const auto numberOf = [](const QString &text) -> std::optional<TXlsxNumber> {
        if (text == QStringLiteral("1.50"))
            return TXlsxNumber{1.5, false, QStringLiteral("0.00")};
        if (text == QStringLiteral("05/01/2024"))
            return TXlsxNumber{45296, true, QStringLiteral("dd/mm/yyyy")};
        return std::nullopt;
    };
    if (const std::optional<QByteArray> put = putXlsxSheet(bytes, sheet, error, limits.zip, numberOf)) {
        const auto again = openXlsxWorkbook(*put, error, limits);
        check(again != nullptr);
        bool found = false;
        for (const QString &name : again->sheetNames())
            found = found || name.compare(sheet.name, Qt::CaseInsensitive) == 0;
        check(found);
        readAll(*again);
    }
    return 0;
}
