// The grid text stream (core/GridTextStream.h) and copying cells through it.
#include "controls/base/LineBreaks.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/GridTextStream.h"
#include "controls/grid/model/core/NativeTextFile.h"
#include "platform/ConversionError.h"
#include "platform/StreamWrite.h"

#include <QBuffer>

namespace controls {

namespace {

// Reads a whole decimal integer, ignoring surrounding whitespace. Any text that does not parse
// raises ZOraZaziRarar with the not-an-integer message, and the empty string counts as text that
// does not parse.
int streamNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ZOraZaziRarar(platform::notAnIntegerMessage(text));
    return value;
}

// A header count must lie in 0..limit inclusive. With limit 10, "10" passes, while "11" or "-1"
// raises the range error.
int headerCount(const QString &text, int limit)
{
    const int value = streamNumber(text);
    if (value < 0 || value > limit)
        throw ZOraZaziRarar(QStringLiteral("Grid index out of range"));
    return value;
}

} // namespace

// Writes a "cols,rows" header, one "cw col,width" line for every grid column, then a
// "col,row,text" line per saved cell. Cell coordinates are relative to SaveStartCol/SaveStartRow,
// and LoadFromStream adds those offsets back.
void TExStringGrid::SaveToStream(QIODevice &Stream)
{
    platform::writeToStream(Stream,
                            encodeGridTextLine(QStringLiteral("%1,%2").arg(SaveColCount()).arg(SaveRowCount())));
    for (int c = 0; c < ColCount(); ++c)
        platform::writeToStream(Stream, encodeGridTextLine(QStringLiteral("cw %1,%2").arg(c).arg(ColWidths(c))));
    ExportNotification(esExportStart, SaveStartRow());
    const bool sparse = sparseSave();
    const int lastRow = SaveEndRow();
    // Rows advance through nextSavedRow rather than by one, so sparse saving can skip rows; the
    // end row is fetched once.
    for (int r = SaveStartRow(); r <= lastRow; r = nextSavedRow(r, lastRow, sparse)) {
        ExportNotification(esExportNextRow, r);
        const int width = savedRowWidth(r, sparse);
        for (int c = SaveStartCol(); width > 0 && c <= SaveEndCol(); ++c) {
            const int real = RealColIndex(c);
            // Real columns at or past the row's saved width are left out, and a width of 0 skips
            // the whole row.
            if (real >= width)
                continue;
            QString text;
            DoSaveCell(real, r, text);
            // Empty cells write no line, so loading the stream leaves the matching target cells as
            // they were.
            if (text.isEmpty())
                continue;
            // With SaveStartCol 1 and SaveStartRow 1, cell (3,2) is written as "2,1,text". Line
            // breaks are masked so each record stays on one line.
            platform::writeToStream(
                Stream, encodeGridTextLine(QStringLiteral("%1,%2,").arg(c - SaveStartCol()).arg(r - SaveStartRow())
                                           + MaskLineBreaks(text)));
        }
    }
    platform::finishStreamWrite(Stream);
    ExportNotification(esExportDone, -1);
}

// An empty stream changes nothing. A header, if present, resizes the grid. Then cw lines and cell
// lines are read until the end or the first line that is not a cell record; that line is left
// unread for the caller.
void TExStringGrid::LoadFromStream(QIODevice &Stream)
{
    if (Stream.atEnd())
        return;
    const qint64 start = Stream.pos();
    const std::optional<QString> header = readGridTextLine(Stream);
    // A missing or empty header keeps the current grid size and goes straight to the records.
    if (header && !header->isEmpty()) {
        const qsizetype comma = header->indexOf(u',');
        try {
            const int cols = headerCount(comma < 0 ? *header : header->first(comma), MaxNativeFileCols);
            // Without a comma there is no row count, so the empty string fails streamNumber and
            // the whole header is rejected.
            const int rows = headerCount(comma < 0 ? QString() : header->sliced(comma + 1), MaxNativeFileRows);
            if (!withinNativeFileCells(cols, rows))
                throw ZOraZaziRarar(QStringLiteral("Grid index out of range"));
            // The saved counts exclude the start offsets, so the offsets are added back here.
            setColCount(cols + SaveStartCol());
            setRowCount(rows + SaveStartRow());
        } catch (...) {
            // A header that does not read leaves the stream where it was.
            Stream.seek(start);
            throw;
        }
    }
    const auto changed = [this] {
        DoCellsChanged(platform::Rect(0, 0, ColCount(), RowCount()));
        RecalcFooter();
    };
    // If a record raises, the cells loaded so far are still reported as changed and the footer is
    // recalculated before the error propagates.
    try {
        while (!Stream.atEnd()) {
            const qint64 mark = Stream.pos();
            const std::optional<QString> line = readGridTextLine(Stream);
            if (!line)
                break;
            if (line->startsWith(u"cw")) {
                // mid(3) skips "cw" and the separator after it.
                const QString rest = line->mid(3);
                const qsizetype comma = rest.indexOf(u',');
                const int col = streamNumber(comma < 0 ? rest : rest.first(comma));
                const int width = streamNumber(comma < 0 ? QString() : rest.sliced(comma + 1));
                // Widths of columns the grid did not load (fixed right
                // columns of a copy) are skipped, not an error.
                if (col >= 0 && col < ColCount())
                    setColWidths(col, std::max(0, width));
                continue;
            }
            const std::optional<TGridTextCell> cell = splitGridTextCell(*line);
            if (!cell) {
                Stream.seek(mark);
                break;
            }
            const int col = streamNumber(cell->col) + SaveStartCol();
            const int row = streamNumber(cell->row) + SaveStartRow();
            // Cells outside the grid are skipped silently rather than raised.
            if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
                continue;
            DoLoadCell(col, row, UnmaskLineBreaks(cell->text, Multilinecells()));
        }
    } catch (...) {
        changed();
        throw;
    }
    changed();
}

// Copies cells by writing the source to an in-memory buffer and loading it back. A source that is
// not a TExStringGrid is ignored.
void TExStringGrid::AssignCells(const QObject *Source)
{
    const auto *source = qobject_cast<const TExStringGrid *>(Source);
    if (!source)
        return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    const_cast<TExStringGrid *>(source)->SaveToStream(stream);
    // Writing leaves the buffer at its end; without the rewind LoadFromStream would see atEnd and
    // load nothing.
    stream.seek(0);
    LoadFromStream(stream);
}

} // namespace controls
