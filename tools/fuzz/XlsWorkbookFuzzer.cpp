// Feeds arbitrary bytes to the readers of the lines the .xls reading
// process prints: its sheet list, and a sheet's cells taken whole and in
// pieces. Nothing may crash or hang; every cell read lies inside its
// sheet's used range, and the pieces read as the whole does.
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
    if (const auto list = parseXlsSheetList(bytes, error))
        check(list->active >= 0 && (list->names.isEmpty() || list->active < list->names.size()));
    else
        check(!error.isEmpty());

    const std::optional<TSheetCells> whole = parseXlsCells(bytes, error, limits);
    if (!whole) {
        check(!error.isEmpty());
    } else {
        for (const TSheetCell &cell : whole->cells)
            check(cell.column >= whole->firstColumn && cell.column <= whole->lastColumn && cell.row >= whole->firstRow
                  && cell.row <= whole->lastRow);
    }
    TXlsCellLines pieces(limits);
    bool taken = true;
    for (qsizetype i = 0; taken && i < bytes.size(); i += 7)
        taken = pieces.take(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(7, bytes.size() - i)), error);
    const std::optional<TSheetCells> joined = taken ? pieces.finish(error) : std::nullopt;
    check(joined.has_value() == whole.has_value());
    if (whole && joined)
        check(joined->cells.size() == whole->cells.size());
    return 0;
}
