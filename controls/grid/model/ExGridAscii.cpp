// The grid as aligned plain text: each column padded with blanks to its
// longest line + 1, further lines of a cell in continuation lines.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/CsvCodec.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/NativeTextFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/ui/BusyCursor.h"

#include <QFile>

#include <vector>

namespace controls {

namespace {

// Returns the text padded to exactly width + 1 characters when it fits, so a column's last
// character is always a blank gap. Right alignment pads on the left. Centring adds one blank on
// each side until the text reaches width, so it can overshoot by one. For example, "abc" at width
// 6 becomes 7 characters after centring, and leftJustified(7) then adds nothing. Text longer than
// width is not cut.
QString aligned(QString text, int width, TAlignment ha)
{
    if (ha == taRightJustify)
        text = text.rightJustified(width, u' ');
    else if (ha == taCenter)
        while (text.size() < width)
            text = u' ' + text + u' ';
    return text.leftJustified(width + 1, u' ');
}

QStringList cellLines(const QString &text, bool multiLine)
{
    // A single-line grid exports only the text before the first CRLF. The whole text is kept if
    // there is none.
    if (!multiLine) {
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"));
        return {end < 0 ? text : text.left(end)};
    }
    // CRLF is first turned into CR, so both CRLF and a bare CR start a new line. A bare LF does
    // not. An empty text still gives one empty part.
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return unified.split(u'\r');
}

} // namespace

void TExStringGrid::saveAsciiFile(const QString &FileName, bool Unicode, bool append)
{
    const platform::BusyCursor busy;
    QStringList lines;
    // When appending, the existing file is decoded into lines that stay in front of the new ones.
    // The whole file is then rewritten in one atomic write.
    if (append && QFile::exists(FileName)) {
        const platform::FileRead read = platform::readWholeFile(FileName);
        if (!read.ok())
            throw ZOraZaziRarar(QStringLiteral("Cannot open file ") + FileName);
        lines = csvPhysicalLines(decodeCsvText(read.bytes));
    }
    // Saving hidden cells widens the column range by the hidden count and uses the indexes
    // unmapped. For example, with ColCount 5 and 2 hidden columns, lastCol is 6. Without hidden
    // cells, each index goes through RealColIndex.
    const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const int firstCol = SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
    const int firstRow = SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
    const int lastCol = ColCount() - 1 + hidden;
    const auto realCol = [&](int c) { return hidden > 0 ? c : RealColIndex(c); };
    // One width per exported column, as wide as its text: no column count
    // or text length is cut to fit a small store.
    std::vector<int> widths;
    for (int c = firstCol; c <= lastCol; ++c)
        widths.push_back(MaxColumnTextLength(realCol(c)));

    ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        QString main;
        QStringList continuation;
        // The character offset at which the current cell starts in its line. Each earlier cell
        // took its width plus one blank.
        int position = 0;
        for (int c = firstCol; c <= lastCol; ++c) {
            const int width = widths[size_t(c - firstCol)];
            QString text;
            DoSaveCell(realCol(c), r, text);
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            ResolveCellAlignment(realCol(c), r, ha, va);
            const QStringList parts = cellLines(text, Multilinecells());
            main += aligned(parts.value(0), width, ha);
            for (qsizetype i = 1; i < parts.size(); ++i) {
                // Continuation lines are created only when some cell needs them. A cell's second
                // part pads its line out to the cell's start first. For example, with widths 3 and
                // 4 and "a\rb" in the second cell, the continuation gets 4 blanks, then "b" padded
                // to 5.
                if (continuation.size() < i)
                    continuation << QString();
                QString &line = continuation[i - 1];
                line = line.leftJustified(position, u' ');
                line += aligned(parts[i], width, ha);
            }
            position += width + 1;
        }
        // The row's main line comes first, then its continuation lines. A row whose tallest cell
        // has three parts therefore takes three lines of output.
        lines << main << continuation;
    }
    ExportNotification(esExportDone, -1);
    // The lines are encoded as native text, Unicode or not, and written atomically. If the write
    // fails, an exception naming the file is raised.
    if (!platform::writeFileAtomically(FileName, encodeNativeText(lines, Unicode)))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
}

// Replaces any existing file with the grid's text.
void TExStringGrid::SaveToASCII(const QString &FileName, bool Unicode) { saveAsciiFile(FileName, Unicode, false); }

// Keeps an existing file's lines and adds the grid's text after them.
void TExStringGrid::AppendToASCII(const QString &FileName, bool Unicode) { saveAsciiFile(FileName, Unicode, true); }

} // namespace controls
