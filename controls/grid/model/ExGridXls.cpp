// Spreadsheet exchange without a spreadsheet program: workbooks are read
// (.xlsx and .xls) and written (.xlsx) through the grid's office codecs, in
// the steps and with the results the program's automation gave.
#include "controls/base/FormatSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/CellNumberFormat.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/office/OfficeXml.h"
#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"
#include "platform/AtomicFile.h"
#include "platform/Automation.h"
#include "platform/ui/BusyCursor.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <deque>

namespace controls {

namespace {

bool isXlsxName(const QString &Filename) { return Filename.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }

void refuseOtherWorkbookKinds(const QString &Filename)
{
    if (!isXlsxName(Filename))
        throw ZOraZaziRarar(QStringLiteral("Workbooks are written as .xlsx files only: ") + Filename);
}

// A date as the short date format orders and separates it, the time after
// it when the day has one; a time alone when the value is below one day.
// The year is written whole, whatever the format's width: two digits would
// read back in another century for a date outside the window.
QString dateTimeText(double serial, const TFormatSettings &fs)
{
    const double whole = std::floor(serial);
    const qint64 ms = std::llround((serial - whole) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole) + ms / 86400000);
    const QTime time = QTime(0, 0).addMSecs(int(ms % 86400000));
    QString dateText;
    const QString format = fs.ShortDateFormat.toUpper();
    QList<QPair<qsizetype, QString>> parts;
    const auto add = [&](QChar letter, const QString &text) {
        const qsizetype at = format.indexOf(letter);
        parts.append({at < 0 ? format.size() : at, text});
    };
    add(u'D', QStringLiteral("%1").arg(date.day(), format.count(u'D') > 1 ? 2 : 1, 10, QLatin1Char('0')));
    add(u'M', QStringLiteral("%1").arg(date.month(), format.count(u'M') > 1 ? 2 : 1, 10, QLatin1Char('0')));
    add(u'Y', QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
    std::stable_sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &part : parts)
        dateText += (dateText.isEmpty() ? QString() : QString(fs.DateSeparator)) + part.second;
    const QString timeText = time.toString(QStringLiteral("HH'%1'mm'%1'ss").arg(fs.TimeSeparator));
    if (whole == 0 && ms != 0)
        return timeText;
    return ms == 0 ? dateText : dateText + u' ' + timeText;
}

// A cell value as text; none for an error value, which leaves its cell.
std::optional<QString> valueText(const TSheetValue &value)
{
    const TFormatSettings &fs = formatSettings();
    switch (value.kind) {
    case TSheetValue::Empty:
        return QString();
    case TSheetValue::Text:
        return value.text;
    case TSheetValue::Number: {
        QString text = shortestNumberText(value.number);
        if (fs.DecimalSeparator != u'.')
            text.replace(u'.', fs.DecimalSeparator);
        return text;
    }
    case TSheetValue::Boolean:
        return value.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TSheetValue::DateTime:
        return dateTimeText(value.number, fs);
    case TSheetValue::Error:
        break;
    }
    return std::nullopt;
}

std::unique_ptr<TWorkbookReader> openOrRaise(const QString &Filename, const TWorkbookLimits &limits = {})
{
    QString error;
    std::unique_ptr<TWorkbookReader> book = openWorkbook(Filename, error, limits);
    if (!book)
        throw platform::EOleSysError(error);
    return book;
}

// The saved cells as the sheet's rows, from the export's first row and
// column, with the export's notifications.
TXlsxSheet xlsxSheetOfCells(TExStringGrid &grid, const QString &SheetName)
{
    const int startCol = grid.SaveStartCol();
    const int startRow = grid.SaveStartRow();
    TXlsxSheet sheet{SheetName, {}};
    sheet.rows.reserve(size_t(std::max(0, grid.RowCount() - startRow)));
    grid.ExportNotification(TExStringGrid::esExportStart, startRow);
    for (int r = startRow; r < grid.RowCount(); ++r) {
        grid.ExportNotification(TExStringGrid::esExportNextRow, r);
        QStringList row;
        row.reserve(std::max(0, grid.ColCount() - startCol));
        for (int c = startCol; c < grid.ColCount(); ++c) {
            QString text;
            grid.DoSaveCell(grid.RealColIndex(c), r, text);
            text.remove(u'\r');
            row << text;
        }
        sheet.rows.push_back(std::move(row));
    }
    grid.ExportNotification(TExStringGrid::esExportDone, -1);
    return sheet;
}

// A text that reads as a number or a date under the grid's rules goes in as
// that number, shown as the grid showed it.
TXlsxNumberOf gridNumbers()
{
    return [fs = formatSettings()](const QString &text) -> std::optional<TXlsxNumber> {
        const std::optional<TCellNumber> number = cellNumberOf(text, fs);
        if (!number)
            return std::nullopt;
        return TXlsxNumber{number->value, number->date, number->format};
    };
}

} // namespace

QStringList TExStringGrid::GetXLSSheets(const QString &FileName)
{
    const platform::BusyCursor busy;
    const std::unique_ptr<TWorkbookReader> book = openOrRaise(FileName);
    QStringList names;
    const QStringList all = book->sheetNames();
    for (int i = 0; i < all.size(); ++i)
        if (book->worksheet(i))
            names << all[i];
    return names;
}

void TExStringGrid::LoadFromXLS(const QString &Filename) { loadWorkbookSheet(Filename, nullptr); }

void TExStringGrid::LoadFromXLSSheet(const QString &Filename, const QString &SheetName)
{
    loadWorkbookSheet(Filename, &SheetName);
}

void TExStringGrid::loadWorkbookSheet(const QString &Filename, const QString *SheetName)
{
    const platform::BusyCursor busy;
    // One deadline from opening to the last cell; the reading reports its
    // progress and may be cancelled from the report.
    TWorkbookLimits limits;
    const QPointer<TExStringGrid> alive(this);
    int last = -1;
    m_fileLoadCancelled = false;
    limits.progress = [&](int percent) {
        if (alive)
            fireFileProgress(percent, last);
        return alive && !m_fileLoadCancelled;
    };
    try {
        // What a killed save of the workbook left beside it goes with the load.
        platform::removeSaveLeftovers(Filename);
        std::unique_ptr<TWorkbookReader> book;
        try {
            book = openOrRaise(Filename, limits);
        } catch (...) {
            // A progress handler that freed the grid ended the load as a cancel does.
            if (!alive)
                return;
            throw;
        }
        TExStringGrid &grid = *this;
        const QStringList names = book->sheetNames();
        int index = -1;
        if (SheetName) {
            // The last sheet of that very name.
            for (int i = 0; i < names.size(); ++i)
                if (names[i] == *SheetName)
                    index = i;
            if (index < 0)
                throw ZOraZaziRarar(QStringLiteral("Excel worksheet ") + *SheetName + QStringLiteral(" not found"));
        } else {
            if (names.isEmpty())
                throw platform::EOleSysError(QStringLiteral("The workbook holds no sheet: ") + Filename);
            index = book->activeSheet();
        }
        QString error;
        std::optional<TSheetCells> sheet = book->readSheet(index, error);
        if (!alive)
            return;
        if (!sheet)
            throw platform::EOleSysError(error);
        // The package's bytes go before the grid takes the cells.
        book.reset();
        fireFileProgress(100, last);
        // Cells in the order they fill the range: rows, then columns. A sheet
        // lists them so as a rule, and sorting a million cells that need none
        // would take their size again in memory.
        const auto before = [](const TSheetCell &a, const TSheetCell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        if (!std::is_sorted(sheet->cells.begin(), sheet->cells.end(), before))
            std::stable_sort(sheet->cells.begin(), sheet->cells.end(), before);

        const int colOffset = grid.SaveFixedCells() || grid.SaveFixedCols() ? 0 : grid.FixedCols();
        const int rowOffset = grid.SaveFixedCells() || grid.SaveFixedRows() ? 0 : grid.FixedRows();
        const int columns = sheet->lastColumn - sheet->firstColumn + 1;
        const int rows = sheet->lastRow - sheet->firstRow + 1;
        {
            const int fixedCols = grid.FixedCols();
            const int fixedRows = grid.FixedRows();
            grid.setColCount(columns + colOffset);
            grid.setRowCount(rows + rowOffset);
            if (fixedCols < grid.ColCount())
                grid.setFixedCols(fixedCols);
            if (fixedRows < grid.RowCount())
                grid.setFixedRows(fixedRows);
            // Every cell of the used range: one the sheet does not hold loads
            // as the empty text, an error value leaves its cell as it was. The
            // sheet's cells go as they are loaded: the grid's cells take their
            // room.
            std::deque<TSheetCell> &cells = sheet->cells;
            for (int r = 1; r <= rows; ++r) {
                for (int m = 1; m <= columns; ++m) {
                    const int sheetRow = sheet->firstRow + r - 1;
                    const int sheetCol = sheet->firstColumn + m - 1;
                    while (!cells.empty()
                           && (cells.front().row < sheetRow
                               || (cells.front().row == sheetRow && cells.front().column < sheetCol)))
                        cells.pop_front();
                    const bool held =
                        !cells.empty() && cells.front().row == sheetRow && cells.front().column == sheetCol;
                    const std::optional<QString> text =
                        held ? valueText(cells.front().value) : std::optional<QString>(QString());
                    if (text)
                        grid.DoLoadCell(m + colOffset - 1, r + rowOffset - 1, *text);
                }
            }
        }
    } catch (...) {
        // Wherever the load failed, the grid is told its cells changed
        // and its footer is recalculated before the error passes on.
        if (alive) {
            DoCellsChanged(platform::Rect(0, 0, ColCount(), RowCount()));
            RecalcFooter();
        }
        throw;
    }
    DoCellsChanged(platform::Rect(0, 0, ColCount(), RowCount()));
    RecalcFooter();
}

void TExStringGrid::SaveToXLS(const QString &Filename, bool CreateNewSheet)
{
    // No workbook is open where no spreadsheet program runs: a new one is
    // made either way and saved under the name, its first sheet filled from
    // its first row.
    Q_UNUSED(CreateNewSheet);
    const platform::BusyCursor busy;
    refuseOtherWorkbookKinds(Filename);
    const TXlsxSheet sheet = xlsxSheetOfCells(*this, QStringLiteral("Sheet1"));
    QString error;
    const std::optional<QByteArray> bytes = buildXlsxWorkbook({sheet}, &error, gridNumbers());
    if (!bytes)
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Filename + QStringLiteral(": ") + error);
    if (!platform::writeFileAtomically(Filename, *bytes, &error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Filename + QStringLiteral(": ") + error);
}

void TExStringGrid::SaveToXLSSheet(const QString &Filename, const QString &SheetName)
{
    saveXlsxWorkbook(Filename, SheetName);
}

void TExStringGrid::saveXlsxWorkbook(const QString &Filename, const QString &SheetName)
{
    const platform::BusyCursor busy;
    refuseOtherWorkbookKinds(Filename);
    if (const std::optional<QString> fault = xlsxSheetNameFault(SheetName))
        throw platform::EOleSysError(*fault);
    QString error;
    std::optional<QByteArray> bytes;
    if (QFileInfo::exists(Filename)) {
        // The workbook is opened first; one that does not open is left as
        // it is, not replaced.
        QFile file(Filename);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::EOleSysError(QStringLiteral("Cannot open %1: %2").arg(Filename, file.errorString()));
        // As opening a workbook does: a file past what is read is not read.
        if (const qint64 most = TZipLimits{}.maxTotalSize; file.size() > most)
            throw platform::EOleSysError(QStringLiteral("%1 is larger than the %2 of a workbook that is read")
                                             .arg(Filename, byteSizeText(most)));
        const QByteArray workbook = file.readAll();
        if (!openXlsxWorkbook(workbook, error))
            throw platform::EOleSysError(Filename + QStringLiteral(": ") + error);
        bytes = putXlsxSheet(workbook, xlsxSheetOfCells(*this, SheetName), error, {}, gridNumbers());
        if (!bytes)
            throw platform::EOleSysError(Filename + QStringLiteral(": ") + error);
    } else {
        const TXlsxSheet sheet = xlsxSheetOfCells(*this, SheetName);
        bytes = buildXlsxWorkbook({sheet}, &error, gridNumbers());
        if (!bytes)
            throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Filename + QStringLiteral(": ") + error);
    }
    if (!platform::writeFileAtomically(Filename, *bytes, &error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + Filename + QStringLiteral(": ") + error);
}

} // namespace controls
