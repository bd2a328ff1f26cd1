#include "controls/grid/model/core/office/XlsReader.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace controls {

namespace {

// The binary format holds at most 65,536 rows of 256 columns; a file much
// larger than such a sheet's text is no workbook to read.
constexpr qint64 kMaxXlsFile = qint64(256) << 20;

QString freexlMessage(int code)
{
    return QStringLiteral("The .xls workbook does not read (error %1)").arg(code);
}

class XlsWorkbook final : public TWorkbookReader {
public:
    XlsWorkbook(const void *handle, QStringList names, const TWorkbookLimits &limits)
        : handle_(handle), names_(std::move(names)), limits_(limits)
    {
    }
    ~XlsWorkbook() override { freexl_close(handle_); }
    XlsWorkbook(const XlsWorkbook &) = delete;
    XlsWorkbook &operator=(const XlsWorkbook &) = delete;

    QStringList sheetNames() const override { return names_; }
    bool worksheet(int) const override { return true; }
    int activeSheet() const override { return 0; }

    std::optional<TSheetCells> readSheet(int index, QString &error) override
    {
        int code = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (code == FREEXL_OK)
            code = freexl_worksheet_dimensions(handle_, &rows, &columns);
        if (code != FREEXL_OK) {
            error = freexlMessage(code);
            return std::nullopt;
        }
        if (qint64(rows) * columns > limits_.maxArea) {
            error = QStringLiteral("The sheet spans %1 cells, more than %2 are read")
                        .arg(qint64(rows) * columns)
                        .arg(limits_.maxArea);
            return std::nullopt;
        }
        TSheetCells sheet;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell{};
                code = freexl_get_cell_value(handle_, r, c, &cell);
                if (code != FREEXL_OK) {
                    error = freexlMessage(code);
                    return std::nullopt;
                }
                TSheetValue value;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value = {TSheetValue::Number, QString(), double(cell.value.int_value)};
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = {TSheetValue::Number, QString(), cell.value.double_value};
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value = {TSheetValue::Text, QString::fromUtf8(cell.value.text_value), 0};
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    const QString text = QString::fromUtf8(cell.value.text_value);
                    const std::optional<double> serial = isoDateTimeSerial(text);
                    value = serial ? TSheetValue{TSheetValue::DateTime, QString(), *serial}
                                   : TSheetValue{TSheetValue::Text, text, 0};
                    break;
                }
                default:
                    continue; // no value: outside the used range
                }
                if (!addSheetCell(sheet, {int(c) + 1, int(r) + 1, std::move(value)}, limits_, error))
                    return std::nullopt;
            }
        }
        return sheet;
    }

private:
    const void *handle_;
    QStringList names_;
    TWorkbookLimits limits_;
};

} // namespace

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error,
                                                 const TWorkbookLimits &limits)
{
    if (QFileInfo(fileName).size() > kMaxXlsFile) {
        error = QStringLiteral("%1 is larger than a .xls workbook that is read").arg(fileName);
        return nullptr;
    }
    const void *handle = nullptr;
    const int code = freexl_open(QFile::encodeName(fileName).constData(), &handle);
    if (code != FREEXL_OK) {
        freexl_close(handle);
        error = freexlMessage(code);
        return nullptr;
    }
    unsigned int count = 0;
    QStringList names;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK) {
        for (unsigned int i = 0; i < count && i < 65535; ++i) {
            const char *name = nullptr;
            if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
                break;
            names << QString::fromUtf8(name);
        }
    }
    return std::make_unique<XlsWorkbook>(handle, names, limits);
}

} // namespace controls
