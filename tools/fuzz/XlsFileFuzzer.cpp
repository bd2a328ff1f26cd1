// Feeds arbitrary bytes, as a .xls file, to the workbook reader: libfreexl
// in its own process, its lines read back here. A file that breaks the
// library fails to load; nothing may crash or hang here.
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsReader.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QTemporaryFile>

#include <cstdint>
#include <cstdlib>

using namespace controls;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryFile file;
    check(file.open());
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.flush();
    QString error;
    const auto book = openXlsWorkbook(file.fileName(), error);
    if (!book) {
        check(!error.isEmpty());
        return 0;
    }
    for (int i = 0; i < book->sheetNames().size(); ++i)
        book->readSheet(i, error);
    return 0;
}
