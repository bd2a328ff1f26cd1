// Feeds arbitrary bytes, as a file, to the Access database reader
// (mdbtools reads from a file), with a query over a table and one over
// the system catalogue. Nothing may crash or hang; the records are read to
// their end or to a bound.
#include "controls/grid/model/core/office/RecordSource.h"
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
    for (const char *sql : {"SELECT * FROM Meters", "SELECT * FROM MSysObjects"}) {
        QString error;
        const auto records = openAccessQuery(file.fileName(), QString::fromLatin1(sql), error);
        if (!records) {
            check(!error.isEmpty());
            continue;
        }
        QStringList values;
        for (int n = 0; n < 10000 && records->next(values); ++n)
            check(values.size() == records->fieldNames().size());
    }
    return 0;
}
