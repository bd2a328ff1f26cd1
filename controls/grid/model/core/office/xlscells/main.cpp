// Prints the sheets and cells of a .xls workbook read through libfreexl,
// one line each, for the grid's workbook reader:
//   S <name>                       a sheet, in order
//   C <column> <row> <kind> <text> a cell (from 1), kind N number, D day
//                                  count, T text
// fields apart by tabs, with "\\", "\t", "\n" and "\r" escaped. Exits 1 with
// the reason on standard error when the file does not read.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <freexl.h>

#include <cstdio>

namespace {

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const char ch : text.toUtf8()) {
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

QByteArray numberText(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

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
    std::fprintf(stderr, "%s (error %d)\n", what, code);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return fail("usage: xls_cells FILE", 0);
    const void *handle = nullptr;
    int code = freexl_open(argv[1], &handle);
    if (code != FREEXL_OK) {
        freexl_close(handle);
        return fail("The .xls workbook does not open", code);
    }
    QByteArray out;
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            break;
        out += "S\t" + escaped(QString::fromUtf8(name)) + '\n';
        unsigned int rows = 0;
        unsigned short columns = 0;
        code = freexl_select_active_worksheet(handle, static_cast<unsigned short>(i));
        if (code == FREEXL_OK)
            code = freexl_worksheet_dimensions(handle, &rows, &columns);
        if (code != FREEXL_OK)
            return fail("A sheet of the .xls workbook does not read", code);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell{};
                if ((code = freexl_get_cell_value(handle, r, c, &cell)) != FREEXL_OK)
                    return fail("A cell of the .xls workbook does not read", code);
                QByteArray value;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = "N\t" + QByteArray::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = "N\t" + numberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value = "T\t" + escaped(QString::fromUtf8(cell.value.text_value));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value = "D\t" + dayCount(cell.value.text_value);
                    break;
                default:
                    continue;
                }
                out += "C\t" + QByteArray::number(c + 1) + '\t' + QByteArray::number(r + 1) + '\t' + value + '\n';
            }
        }
    }
    freexl_close(handle);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
