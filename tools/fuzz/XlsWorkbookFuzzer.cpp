// Feeds arbitrary bytes to the reader of the lines the .xls reading process
// prints. Nothing may crash or hang; every cell read lies inside its
// sheet's used range.
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsReader.h"
#include "tools/fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>

using namespace controls;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TWorkbookLimits limits;
    limits.maxCells = 100000;
    limits.maxArea = 1000000;
    QString error;
    const auto book = parseXlsCells(bytes, error, limits);
    if (!book) {
        check(!error.isEmpty());
        return 0;
    }
    for (int i = 0; i < book->sheetNames().size(); ++i) {
        const std::optional<TSheetCells> cells = book->readSheet(i, error);
        if (!cells)
            continue;
        for (const TSheetCell &cell : cells->cells)
            check(cell.column >= cells->firstColumn && cell.column <= cells->lastColumn
                  && cell.row >= cells->firstRow && cell.row <= cells->lastRow);
    }
    return 0;
}
