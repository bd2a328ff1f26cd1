// Feeds arbitrary bytes, as an .odt document, to the writer that puts the
// grid's table into it. Nothing may crash or hang; a document it accepted
// holds the table in its content.
#include "controls/grid/model/core/office/OdtDocument.h"
#include "controls/grid/model/core/office/ZipPackage.h"
#include "tools/fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>

using namespace controls;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TDocTable table{QStringLiteral("caption"), {{{QStringLiteral(" a\tb\nc"), TDocCell::Right}}}};
    TZipLimits limits;
    limits.maxPartSize = 4 << 20;
    limits.maxTotalSize = 16 << 20;
    QString error;
    const std::optional<QByteArray> put = appendOdtTable(bytes, QStringLiteral("mark"), table, error, limits);
    if (!put) {
        check(!error.isEmpty());
        return 0;
    }
    const auto zip = TZipReader::open(*put, error);
    check(zip != nullptr);
    const std::optional<QByteArray> content = zip->part(QStringLiteral("content.xml"), error);
    check(content && content->contains("<table:table ") && content->contains("<text:s/>a<text:tab/>b"));
    return 0;
}
