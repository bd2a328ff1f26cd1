// Feeds arbitrary bytes to the .xlsx sheet reader as the XML of a sheet and
// of its table of shared texts (the bytes before the first NUL are the
// sheet's, the rest the table's), packed into a workbook. Each is read by
// expat and by Qt's reader alone: nothing may crash, hang or read outside
// the bytes, and both readings must give the same cells or the same error.
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/ZipPackage.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QByteArray>

#include <cstdint>

using namespace controls;

namespace {

// The first sheet's cells, or the error, by expat or by Qt's reader alone.
QString reading(const QByteArray &package, bool expat)
{
    TWorkbookLimits limits;
    limits.zip.maxPartSize = 4 << 20;
    limits.zip.maxTotalSize = 16 << 20;
    limits.maxCells = 100000;
    limits.maxArea = 1000000;
    limits.expat = expat;
    return firstSheetReading(package, limits);
}

} // namespace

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
    check(reading(*package, true) == reading(*package, false));
    return 0;
}
