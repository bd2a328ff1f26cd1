// Feeds arbitrary bytes to the delimited-text reader: decoded, the delimiter
// detected, split into records and fields. Nothing may crash, hang or read
// outside the bytes, and every record's fields, written out again, read
// back the same; the list a loader keeps from record to record holds the
// same fields as a fresh one; and UTF-8 split as bytes gives the records and
// fields of its decoded text.
#include "controls/grid/model/core/CsvCodec.h"
#include "tools/fuzz/FuzzCheck.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace controls;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = decodeCsvText(bytes);
    const QStringList lines = csvPhysicalLines(text);
    const QChar found = detectCsvDelimiter(lines.value(0), lines.value(1));
    const QStringList records = splitCsvRecords(text, found);
    check(records.size() <= lines.size() + 1);
    TCsvWriteOptions options;
    options.delimiter = found.isNull() ? QChar(u',') : found;
    QStringList kept;
    for (const QString &record : records) {
        const QStringList fields = splitCsvFields(record, found, false);
        splitCsvFields(record, found, false, kept);
        check(kept == fields);
        if (fields.isEmpty())
            continue;
        QString line;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += options.delimiter;
            line += encodeCsvField(fields[i], options);
        }
        const QStringList again = splitCsvRecords(line, options.delimiter);
        check(again.size() == 1);
        check(splitCsvFields(again[0], options.delimiter, false) == fields);
    }
    const TCsvText asBytes = readCsvText(bytes);
    if (!asBytes.isUtf8() || found.unicode() >= 0x80)
        return 0;
    TCsvRecordReader decoded(text, found);
    TCsvUtf8RecordReader raw(asBytes.utf8(), found);
    std::vector<QString> want;
    std::vector<QString> got;
    for (;;) {
        const std::optional<QStringView> record = decoded.next();
        const std::optional<QByteArrayView> rawRecord = raw.next();
        check(record.has_value() == rawRecord.has_value());
        if (!record)
            break;
        for (const bool java : {false, true}) {
            splitCsvFields(*record, found, java, want);
            splitCsvUtf8Fields(*rawRecord, found, java, got);
            check(got == want);
        }
    }
    return 0;
}
