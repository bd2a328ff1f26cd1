#pragma once
// A worksheet's used range and its cells as a workbook reader hands them
// over: typed values, which the grid turns into its texts. Every reader
// is bounded by the same limits.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace controls {

struct TSheetValue {
    enum Kind { Empty, Text, Number, Boolean, DateTime, Error };
    Kind kind = Empty;
    QString text;      // Text; the error's name for Error
    double number = 0; // Number; Boolean as 0 or 1; DateTime as days from 30 December 1899
};

struct TSheetCell {
    int column = 0; // from 1
    int row = 0;    // from 1
    TSheetValue value;
};

struct TSheetCells {
    // The used range; an empty sheet uses A1 alone.
    int firstColumn = 1, firstRow = 1, lastColumn = 1, lastRow = 1;
    // In blocks, not one array: a reader grows it without copying what it
    // holds, and a loader gives back the cells it took as it goes, so that a
    // sheet of millions of cells is not held twice over, once here and once
    // where it is loaded.
    std::deque<TSheetCell> cells;
};

struct TWorkbookLimits {
    TZipLimits zip;
    // Cells and the shared texts they may show, together: each costs its
    // reading and its keeping.
    qint64 maxCells = qint64(16) << 20;
    // Columns times rows of the used range: a sheet whose two cells stand
    // at A1 and XFD1048576 is refused, not grown to 17 billion cells.
    qint64 maxArea = qint64(32) << 20;
    // The memory the process that reads a .xls workbook may take.
    qint64 maxReaderMemory = qint64(1) << 30;
    // One deadline for the whole load, from opening the file to its last
    // cell; it runs from the limits' making.
    qint64 maxMilliseconds = 120000;
    QDeadlineTimer deadline = QDeadlineTimer(maxMilliseconds);
    // Told now and then how far the reading of a sheet got, in percent; a
    // false answer stops the load.
    std::function<bool(int percent)> progress;
};

// Adds a cell to the sheet, growing its range; false, with the reason, past
// the limits. `counted` are the cells and texts the workbook read before.
bool addSheetCell(TSheetCells &sheet, TSheetCell cell, const TWorkbookLimits &limits, QString &error,
                  qint64 counted = 0);
// Whether the load may go on: false, with the reason, once its deadline has
// passed or its progress watcher has stopped it.
bool workbookLoadGoesOn(const TWorkbookLimits &limits, int percent, QString &error);
// The range's area checked against the limits once all cells are in.
bool checkSheetArea(const TSheetCells &sheet, const TWorkbookLimits &limits, QString &error);

class TWorkbookReader {
public:
    virtual ~TWorkbookReader() = default;
    // Every sheet's name in order; worksheet(i) is false for chart sheets.
    virtual QStringList sheetNames() const = 0;
    virtual bool worksheet(int index) const = 0;
    virtual int activeSheet() const = 0;
    virtual std::optional<TSheetCells> readSheet(int index, QString &error) = 0;
};

// The day count of an ISO date, date and time or time ("2024-01-05",
// "2024-01-05T10:30:00", "10:30:00"); none for anything else.
std::optional<double> isoDateTimeSerial(const QString &text);

// A .xlsx workbook (a zip package) or a .xls workbook (BIFF), told apart by
// their first bytes; none, with the reason, for anything else.
std::unique_ptr<TWorkbookReader> openWorkbook(const QString &fileName, QString &error,
                                              const TWorkbookLimits &limits = {});

} // namespace controls
