#pragma once
// What a .xls workbook's own records tell and libfreexl does not: the sheet
// that was active when the workbook was saved, and which cells hold a
// boolean or an error value (the library hands both over as numbers). Read
// from the workbook stream of the compound file, every sector chain and
// record checked against the bytes; what does not read is left out.
#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

struct TXlsFlagCell {
    bool error = false;
    int value = 0; // a boolean's 0 or 1, or an error's code
};

struct TXlsSheetRecords {
    QString name;
    bool worksheet = true; // false for a chart, macro or module sheet
};

struct TXlsRecords {
    int activeSheet = 0; // among all sheets, in order
    std::vector<TXlsSheetRecords> sheets;
    // The boolean and error cells of the sheet asked for, by row and column
    // from 0.
    std::map<std::pair<int, int>, TXlsFlagCell> flags;
};

// The workbook stream ("Workbook", or "Book" in the older versions) of a
// compound file; none for bytes that hold none. None too, with `damage`
// saying how much of it there is, when the directory names the stream but
// its sectors do not give all the bytes it names (they end early, leave
// the file or come back to one taken before): a reader of the file would
// meet only part of the workbook. `damage` is empty otherwise.
std::optional<QByteArray> xlsWorkbookStream(const QByteArray &file, QString &damage);

// The workbook stream's sheets and active sheet, and the flag cells of
// sheet flagsOf (an index among all sheets; none for -1).
TXlsRecords readXlsRecords(const QByteArray &stream, int flagsOf = -1);

// The text a spreadsheet shows for an error value ("#DIV/0!"); "#N/A" for a
// code it does not know.
QString xlsErrorText(int code);

} // namespace controls
