#pragma once
// Reads the sheets of a .xls workbook (the older binary format). libfreexl
// reads them in a process of its own (xls_cells), under a limit on its
// memory; its lines are parsed here as they come, within the limits, so
// that a load stops as soon as it passes one.
#include "controls/grid/model/core/office/SharedTexts.h"
#include "controls/grid/model/core/office/SheetCells.h"

#include <QByteArrayView>

namespace controls {

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error,
                                                 const TWorkbookLimits &limits = {});

struct TXlsSheetList {
    QStringList names;
    int active = 0;
};

// The reading process's list of sheets; none, with the reason, for lines
// that do not read.
std::optional<TXlsSheetList> parseXlsSheetList(const QByteArray &lines, QString &error);

// A sheet's cells from the reading process's lines, taken in pieces as they
// arrive: a line may span pieces.
class TXlsCellLines {
public:
    explicit TXlsCellLines(const TWorkbookLimits &limits) : limits_(limits) {}
    // False, with the reason, for a line that does not read or passes a
    // limit; nothing more is taken then.
    bool take(QByteArrayView piece, QString &error);
    // The sheet, once every piece is in; none for an unfinished line.
    std::optional<TSheetCells> finish(QString &error);
    // How far the reading got, in percent of the sheet's rows.
    int percent() const;

private:
    bool line(QByteArrayView line, QString &error);
    TWorkbookLimits limits_;
    QByteArray pending_;
    TSheetCells sheet_;
    TSharedTexts shared_;
    qint64 rows_ = 0;
    qint64 row_ = 0;
};

// All the lines at once.
std::optional<TSheetCells> parseXlsCells(const QByteArray &lines, QString &error, const TWorkbookLimits &limits = {});

} // namespace controls
