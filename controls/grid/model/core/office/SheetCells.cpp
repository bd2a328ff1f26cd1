/*
 * Shared steps of the workbook readers, and the entry point that picks one. addSheetCell grows a
 * sheet's range while counting cells against the limits, workbookLoadGoesOn is the deadline and
 * cancel check that readers call as they go, and checkSheetArea runs once a sheet is complete.
 * openWorkbook tells the two formats apart by their first bytes and hands the file to the .xlsx or
 * the .xls reader.
 */
#include "controls/grid/model/core/office/SheetCells.h"

#include "controls/grid/model/core/office/XlsReader.h"
#include "controls/grid/model/core/office/XlsxReader.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

namespace controls {

bool addSheetCell(TSheetCells &sheet, TSheetCell cell, const TWorkbookLimits &limits, QString &error, qint64 counted)
{
    // Cells together with the cells and texts counted earlier must stay below maxCells. With a
    // limit of 10, 4 texts counted and 6 cells held, the next cell is refused.
    if (counted + qint64(sheet.cells.size()) >= limits.maxCells) {
        error = QStringLiteral("The workbook holds more than %1 cells and texts").arg(countText(limits.maxCells));
        return false;
    }
    // The first cell replaces the A1 default range with its own position.
    if (sheet.cells.empty()) {
        sheet.firstColumn = sheet.lastColumn = cell.column;
        sheet.firstRow = sheet.lastRow = cell.row;
    } else {
        sheet.firstColumn = std::min(sheet.firstColumn, cell.column);
        sheet.lastColumn = std::max(sheet.lastColumn, cell.column);
        sheet.firstRow = std::min(sheet.firstRow, cell.row);
        sheet.lastRow = std::max(sheet.lastRow, cell.row);
    }
    sheet.cells.push_back(std::move(cell));
    return true;
}

bool workbookLoadGoesOn(const TWorkbookLimits &limits, int percent, QString &error)
{
    if (limits.deadline.hasExpired()) {
        // 120000 ms reads as "2 minutes"; 90000 ms is not a whole number of minutes and reads as
        // "90 seconds".
        const qint64 seconds = limits.maxMilliseconds / 1000;
        const bool minutes = seconds >= 60 && seconds % 60 == 0;
        const qint64 count = minutes ? seconds / 60 : seconds;
        error = QStringLiteral("The workbook does not read within the %1 %2 a load may take")
                    .arg(count)
                    .arg(minutes ? (count == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"))
                                 : (count == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
        return false;
    }
    // Progress is clamped to 0..100 before the watcher sees it.
    if (limits.progress && !limits.progress(std::clamp(percent, 0, 100))) {
        error = QStringLiteral("The workbook's loading was cancelled");
        return false;
    }
    return true;
}

bool checkSheetArea(const TSheetCells &sheet, const TWorkbookLimits &limits, QString &error)
{
    // Computed in 64 bits, since A1 to XFD1048576 spans 16384 × 1048576 cells, past the range of
    // int.
    const qint64 area = qint64(sheet.lastColumn - sheet.firstColumn + 1) * (sheet.lastRow - sheet.firstRow + 1);
    if (area <= limits.maxArea)
        return true;
    error = QStringLiteral("The sheet's used range spans %1 cells, more than %2 are read")
                .arg(countText(area), countText(limits.maxArea));
    return false;
}

std::optional<double> isoDateTimeSerial(const QString &text)
{
    static const QDate epoch(1899, 12, 30);
    const QString t = text.trimmed();
    QTime time;
    QDate date;
    // A date needs '-' at index 4; otherwise the text is read as a time alone. The time part is at
    // most 12 characters ("HH:mm:ss.zzz"), so whatever follows is ignored.
    if (t.size() >= 10 && t[4] == u'-') {
        date = QDate::fromString(t.left(10), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        if (t.size() > 10) {
            if (t[10] != u'T' && t[10] != u' ')
                return std::nullopt;
            time = QTime::fromString(t.mid(11).left(12), Qt::ISODateWithMs);
            if (!time.isValid())
                return std::nullopt;
        }
    } else {
        time = QTime::fromString(t.left(12), Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
    }
    const double days = date.isValid() ? double(epoch.daysTo(date)) : 0.0;
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // "2024-01-05T10:30:00" adds 37800000 ms / 86400000 = 0.4375 to the day count, and
    // "1900-01-01" gives 2.
    return days + fraction;
}

std::unique_ptr<TWorkbookReader> openWorkbook(const QString &fileName, QString &error, const TWorkbookLimits &limits)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return nullptr;
    }
    // peek leaves the bytes in place for the readers.
    const QByteArray magic = file.peek(8);
    if (magic.startsWith("PK")) {
        // A zip workbook is read whole into memory, so its size is checked against the package
        // limit first.
        if (file.size() > limits.zip.maxTotalSize) {
            error = QStringLiteral("%1 is larger than the %2 of a workbook that is read")
                        .arg(fileName, byteSizeText(limits.zip.maxTotalSize));
            return nullptr;
        }
        return openXlsxWorkbook(file.readAll(), error, limits);
    }
    if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return openXlsWorkbook(fileName, error, limits);
    error = QStringLiteral("%1 is no workbook (.xlsx or .xls)").arg(fileName);
    return nullptr;
}

} // namespace controls
