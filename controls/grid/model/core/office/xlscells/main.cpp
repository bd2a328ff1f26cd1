// Prints what the grid's workbook reader asks of a .xls workbook read
// through libfreexl, one line each, fields apart by tabs, with "\\", "\t",
// "\n" and "\r" escaped.
//   xls_cells FILE         the sheets and the active one:
//     S <name>             a sheet, in order
//     A <index>            the sheet that was active, from 0
//   xls_cells FILE INDEX   the cells of that sheet, as they are read:
//     R <rows> <columns>   the sheet's extent, first
//     P <row>              how far the reading got, now and then
//     X <id> <text>        a text many cells may show, before its first use
//     C <column> <row> <kind> <value>
//                          a cell (from 1); kind N number, D day count, T
//                          text, S the id of a text, B boolean (0 or 1), E
//                          an error's text
// Exits 1 with the reason on standard error when the file does not read,
// 3 when it needs more memory than the process may take, 4 with the damage
// on standard error when the workbook stream does not read whole (the
// library would read what it can of it and take that for the workbook).
#include "controls/grid/model/core/office/XlsRecords.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>

namespace {

constexpr int kOutOfMemory = 3;
constexpr int kDamaged = 4;

[[noreturn]] void outOfMemory()
{
    static const char message[] = "The workbook needs more memory than its reading may take\n";
    std::fwrite(message, 1, sizeof message - 1, stderr);
    std::_Exit(kOutOfMemory);
}

void put(const QByteArray &line) { std::fwrite(line.constData(), 1, size_t(line.size()), stdout); }

QByteArray escaped(const QByteArray &utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QByteArray numberText(double value) { return QByteArray::number(value, 'g', QLocale::FloatingPointShortest); }

// "2024-01-05", "2024-01-05 10:30:00" or "10:30:00" as a day count.
QByteArray dayCount(const char *text)
{
    const QString t = QString::fromUtf8(text);
    const QDate date = QDate::fromString(t.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(date.isValid() ? t.mid(11) : t, Qt::ISODate);
    const double days = date.isValid() ? double(QDate(1899, 12, 30).daysTo(date)) : 0.0;
    return numberText(days + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0));
}

int fail(const char *what, int code)
{
    if (code == FREEXL_INSUFFICIENT_MEMORY)
        outOfMemory();
    std::fprintf(stderr, "%s (error %d)\n", what, code);
    return 1;
}

QStringList sheetNames(const void *handle)
{
    QStringList names;
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            break;
        names << QString::fromUtf8(name);
    }
    return names;
}

// The index among the records' sheets of the library's sheet `index`: by
// name, else by place when both count alike.
int recordsIndexOf(const controls::TXlsRecords &records, const QStringList &names, int index)
{
    for (size_t i = 0; i < records.sheets.size(); ++i)
        if (records.sheets[i].name == names[index])
            return int(i);
    return records.sheets.size() == size_t(names.size()) ? index : -1;
}

// The file's workbook stream, checked before the library reads the file;
// none for a file that holds none, none with the damage said for one whose
// stream does not read whole.
std::optional<QByteArray> workbookStream(const char *fileName, QString &damage)
{
    QFile file(QString::fromLocal8Bit(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return controls::xlsWorkbookStream(file.readAll(), damage);
}

// The workbook's own records, the flag cells those of sheet `flagsOf` (an
// index among the library's sheets, or -1 for none).
controls::TXlsRecords workbookRecords(const std::optional<QByteArray> &stream, const QStringList &names, int flagsOf)
{
    if (!stream)
        return {};
    const controls::TXlsRecords records = controls::readXlsRecords(*stream);
    return flagsOf < 0 ? records : controls::readXlsRecords(*stream, recordsIndexOf(records, names, flagsOf));
}

int listSheets(const void *handle, const std::optional<QByteArray> &stream)
{
    const QStringList names = sheetNames(handle);
    const controls::TXlsRecords records = workbookRecords(stream, names, -1);
    int active = 0;
    for (int i = 0; i < names.size(); ++i) {
        put("S\t" + escaped(names[i].toUtf8()) + '\n');
        if (recordsIndexOf(records, names, i) == records.activeSheet)
            active = i;
    }
    put("A\t" + QByteArray::number(active) + '\n');
    return 0;
}

int printSheet(const void *handle, const std::optional<QByteArray> &stream, int index)
{
    const QStringList names = sheetNames(handle);
    if (index < 0 || index >= names.size())
        return fail("The .xls workbook has no such sheet", 0);
    const controls::TXlsRecords records = workbookRecords(stream, names, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    int code = freexl_select_active_worksheet(handle, static_cast<unsigned short>(index));
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (code != FREEXL_OK)
        return fail("A sheet of the .xls workbook does not read", code);
    put("R\t" + QByteArray::number(rows) + '\t' + QByteArray::number(columns) + '\n');
    // A text of the shared table is the same string wherever a cell shows
    // it: it is printed once.
    std::map<const char *, int> shared;
    for (unsigned int r = 0; r < rows; ++r) {
        if (r % 1024 == 0)
            put("P\t" + QByteArray::number(r) + '\n');
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            if ((code = freexl_get_cell_value(handle, r, c, &cell)) != FREEXL_OK)
                return fail("A cell of the .xls workbook does not read", code);
            QByteArray value;
            const bool number = cell.type == FREEXL_CELL_INT || cell.type == FREEXL_CELL_DOUBLE;
            const auto flag = number ? records.flags.find({int(r), int(c)}) : records.flags.end();
            if (flag != records.flags.end()) {
                value = flag->second.error ? "E\t" + controls::xlsErrorText(flag->second.value).toUtf8()
                                           : "B\t" + QByteArray(flag->second.value ? "1" : "0");
            } else {
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = "N\t" + QByteArray::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = "N\t" + numberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                    value = "T\t" + escaped(cell.value.text_value);
                    break;
                case FREEXL_CELL_SST_TEXT: {
                    const auto [at, added] = shared.try_emplace(cell.value.text_value, int(shared.size()));
                    if (added)
                        put("X\t" + QByteArray::number(at->second) + '\t' + escaped(cell.value.text_value) + '\n');
                    value = "S\t" + QByteArray::number(at->second);
                    break;
                }
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = "D\t" + dayCount(cell.value.text_value);
                    break;
                default:
                    continue;
                }
            }
            put("C\t" + QByteArray::number(c + 1) + '\t' + QByteArray::number(r + 1) + '\t' + value + '\n');
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::set_new_handler(outOfMemory);
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return fail("usage: xls_cells FILE [SHEET]", 0);
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    QString damage;
    const std::optional<QByteArray> stream = workbookStream(argv[1], damage);
    if (!damage.isEmpty()) {
        std::fprintf(stderr, "%s\n", damage.toUtf8().constData());
        return kDamaged;
    }
    const void *handle = nullptr;
    const int code = freexl_open(argv[1], &handle);
    if (code != FREEXL_OK) {
        freexl_close(handle);
        return fail("The .xls workbook does not open", code);
    }
    // The library answers a file it had no memory to read with no workbook
    // and no error.
    if (!handle)
        outOfMemory();
    bool isIndex = false;
    const int index = argc == 3 ? QByteArray(argv[2]).toInt(&isIndex) : 0;
    const int result = argc == 2 ? listSheets(handle, stream)
                       : isIndex ? printSheet(handle, stream, index)
                                 : fail("usage: xls_cells FILE [SHEET]", 0);
    freexl_close(handle);
    std::fflush(stdout);
    return result;
}
