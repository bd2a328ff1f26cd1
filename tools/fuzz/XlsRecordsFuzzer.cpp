// Feeds arbitrary bytes to the reader of a .xls workbook's own records: as
// a compound file, and as the workbook stream itself. Nothing may crash,
// hang or read outside the bytes; a stream takes no sector twice; the active
// sheet is one of the sheets.
#include "controls/grid/model/core/office/XlsRecords.h"
#include "tools/fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>

using namespace controls;

namespace {

void readStream(const QByteArray &stream)
{
    for (const int flagsOf : {-1, 0, 1}) {
        const TXlsRecords records = readXlsRecords(stream, flagsOf);
        check(records.activeSheet >= 0 && (records.sheets.empty() || records.activeSheet < int(records.sheets.size())));
        check(flagsOf >= 0 || records.flags.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString damage;
    if (const std::optional<QByteArray> stream = xlsWorkbookStream(bytes, damage)) {
        // Each sector is taken once: the stream is no longer than the file.
        check(stream->size() <= bytes.size() && damage.isEmpty());
        readStream(*stream);
    }
    readStream(bytes);
    return 0;
}
