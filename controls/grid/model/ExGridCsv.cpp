// Delimited text files of the grid (core/CsvCodec.h): the export bounds
// written through the save hook, lines read back through the load hook.
#include "controls/base/OemText.h"
#include "controls/base/PercentSteps.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/CsvCodec.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"

#include <QFile>
#include <QStringEncoder>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

namespace {

struct FirstLines {
    QString line1;
    QString line2;
};

// The first two lines of the text, without splitting all of it.
FirstLines firstTwoLines(QStringView text)
{
    QString lines[2];
    qsizetype start = 0;
    for (int k = 0; k < 2 && start < text.size(); ++k) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines[k] = text.sliced(start, end - start).toString();
        if (end < text.size())
            end += text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1;
        start = end;
    }
    return {lines[0], lines[1]};
}

// The records of a text as found: the views of those that hold text, and
// the empty ones only as runs, for an empty record loads nothing and is
// only a row.
template <class View>
struct FoundRecords {
    std::vector<View> texts;
    // Each run of empty records: the place of its first among all
    // records, and its length.
    std::vector<std::pair<int, int>> blanks;
    int count = 0;
};

// The records the reader finds in a text of `total` units, at most
// `limit`. Room for them is taken once, by the length of the first (but
// for no record shorter than eight units): room beyond the need is only
// address space, never touched.
template <class Reader, class View>
void findCsvRecords(Reader reader, qsizetype total, int limit, FoundRecords<View> &found)
{
    while (found.count < limit) {
        const std::optional<View> record = reader.next();
        if (!record)
            break;
        if (record->isEmpty()) {
            if (!found.blanks.empty() && found.blanks.back().first + found.blanks.back().second == found.count)
                ++found.blanks.back().second;
            else
                found.blanks.emplace_back(found.count, 1);
        } else {
            if (found.texts.empty()) {
                const qsizetype guess = total / std::max<qsizetype>(record->size() + 1, 8) * 5 / 4 + 16;
                found.texts.reserve(std::size_t(std::min<qsizetype>(limit, guess)));
            }
            found.texts.push_back(*record);
        }
        ++found.count;
    }
}

// The records from `first` on, in order: each that holds text by its place
// among the texts, each run of empty ones by its length.
template <class View, class Text, class Blanks>
void walkCsvRecords(const FoundRecords<View> &found, int first, Text text, Blanks blanks)
{
    std::size_t next = 0;
    std::size_t run = 0;
    for (int at = 0; at < found.count;) {
        if (run < found.blanks.size() && found.blanks[run].first == at) {
            const int end = at + found.blanks[run++].second;
            if (end > first)
                blanks(end - std::max(at, first));
            at = end;
        } else {
            if (at >= first)
                text(next);
            ++next;
            ++at;
        }
    }
}

} // namespace

void TExStringGrid::writeCsvRows(const std::function<void(QStringView piece, int rowsDone, int rowsLeft)> &take)
{
    TCsvWriteOptions options;
    options.delimiter = Delimiter().isNull() ? QChar(u',') : Delimiter();
    options.alwaysQuotes = AlwaysQuotes();
    options.quoteEmptyCells = QuoteEmptyCells();
    options.javaCsv = JavaCSV();
    const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const int startCol = SaveStartCol();
    const int endCol = SaveEndCol() + hidden;
    // The real column of each saved one, looked up once for all rows.
    std::vector<int> realCols;
    for (int c = startCol; c <= endCol; ++c)
        realCols.push_back(hidden > 0 ? c : RealColIndex(c));
    // Rows gather in one piece that is handed on and filled again: no list
    // of lines, no join.
    constexpr qsizetype pieceChars = 32768;
    QString piece;
    QString cell;
    ExportNotification(esExportStart, SaveStartRow());
    int last = -1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (size_t k = 0; k < realCols.size(); ++k) {
            DoSaveCell(realCols[k], r, cell);
            if (OemConvert())
                StringToOem(cell);
            if (k > 0)
                piece += options.delimiter;
            appendCsvField(piece, cell, options);
        }
        piece += u"\r\n";
        // The first row alone tells how long the whole will be.
        if (r == SaveStartRow() || r == SaveEndRow() || piece.size() >= pieceChars) {
            take(piece, r - SaveStartRow() + 1, SaveEndRow() - r);
            piece.truncate(0);
        }
        fireFileProgress(percentOfSteps(r, RowCount() - 1), last);
    }
    ExportNotification(esExportDone, -1);
}

namespace {

// Room for the rows still to come, at the length per row of those so far
// and a tenth more, taken once after the first row.
qsizetype expectedLength(qsizetype sizeSoFar, int rowsDone, int rowsLeft)
{
    return sizeSoFar + sizeSoFar * qsizetype(rowsLeft) / qsizetype(rowsDone) * 11 / 10;
}

} // namespace

QString TExStringGrid::csvTextToSave()
{
    QString text;
    writeCsvRows([&](QStringView piece, int rowsDone, int rowsLeft) {
        text += piece;
        if (rowsDone == 1 && rowsLeft > 0)
            text.reserve(expectedLength(text.size(), rowsDone, rowsLeft));
    });
    return text;
}

QByteArray TExStringGrid::csvUtf8ToSave()
{
    // Every piece ends with a line end, so that encoding piece by piece
    // gives the bytes of the whole text encoded at once.
    QStringEncoder encode(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes("\xEF\xBB\xBF");
    writeCsvRows([&](QStringView piece, int rowsDone, int rowsLeft) {
        const qsizetype at = bytes.size();
        bytes.resize(at + encode.requiredSpace(piece.size()));
        bytes.truncate(encode.appendToBuffer(bytes.data() + at, piece) - bytes.constData());
        if (rowsDone == 1 && rowsLeft > 0)
            bytes.reserve(expectedLength(bytes.size(), rowsDone, rowsLeft));
    });
    return bytes;
}

void TExStringGrid::SaveToCSV(const QString &FileName, bool Unicode)
{
    const QByteArray bytes = Unicode ? csvUtf8ToSave() : encodeCsvBody(csvTextToSave(), false, OemConvert());
    if (!platform::writeFileAtomically(FileName, bytes))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
}

void TExStringGrid::AppendToCSV(const QString &FileName, bool Unicode)
{
    QString text;
    if (QFile::exists(FileName)) {
        const platform::FileRead read = platform::readWholeFile(FileName);
        if (!read.ok())
            throw ZOraZaziRarar(QStringLiteral("Cannot open file ") + FileName);
        QString existing = decodeCsvText(read.bytes, OemConvert());
        // The old text is kept as it is, quoted line breaks included; only
        // its last line end is the one written after it.
        if (existing.endsWith(u"\r\n"))
            existing.chop(2);
        else if (existing.endsWith(u'\r') || existing.endsWith(u'\n'))
            existing.chop(1);
        if (!read.bytes.isEmpty())
            text = existing + QStringLiteral("\r\n");
    }
    text += csvTextToSave();
    if (!platform::writeFileAtomically(FileName, encodeCsvBody(text, Unicode, OemConvert())))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
}

namespace {

// The file's text: UTF-8 stays as its bytes, anything else is decoded and
// its bytes are gone before the cells are made. Nothing for a file of no
// bytes at all; a byte-order mark alone is a text without lines.
std::optional<TCsvText> csvFileText(const QString &FileName, bool oem)
{
    platform::FileRead read = platform::readWholeFile(FileName);
    if (!read.ok())
        throw ZOraZaziRarar(QStringLiteral("Cannot open file ") + FileName);
    if (read.bytes.isEmpty())
        return std::nullopt;
    return readCsvText(std::exchange(read.bytes, {}), oem);
}

// The end of the second line of UTF-8 text (of the first when there is
// only one), its break included: the lines the delimiter is told from.
qsizetype twoLinesEnd(QByteArrayView bytes)
{
    qsizetype end = 0;
    for (int k = 0; k < 2 && end < bytes.size(); ++k) {
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
    }
    return end;
}

} // namespace

void TExStringGrid::LoadFromCSV(const QString &FileName, int MaxRows)
{
    std::optional<TCsvText> text = csvFileText(FileName, OemConvert());
    if (text)
        loadCsvText(*text, MaxRows, false);
}

void TExStringGrid::InsertFromCSV(const QString &FileName, int MaxRows)
{
    std::optional<TCsvText> text = csvFileText(FileName, OemConvert());
    if (text)
        loadCsvText(*text, MaxRows, true);
}

void TExStringGrid::LoadFromCSVStream(QIODevice &AStream, int MaxRows)
{
    TCsvText text = readCsvText(AStream.readAll(), OemConvert());
    loadCsvText(text, MaxRows, false);
}

void TExStringGrid::loadCsvText(TCsvText &text, int MaxRows, bool insert)
{
    if (text.isEmpty())
        throw platform::Error(QStringLiteral("File is empty"));
    const auto [line1, line2] = text.isUtf8()
                                    ? firstTwoLines(QString::fromUtf8(text.utf8().first(twoLinesEnd(text.utf8()))))
                                    : firstTwoLines(text.text);
    const QChar delimiter = Delimiter().isNull() ? detectCsvDelimiter(line1, line2) : Delimiter();
    // Only a delimiter below 128 is never a byte of a longer sequence.
    if (text.isUtf8() && delimiter.unicode() >= 0x80)
        text.decodeWhole();

    int row = insert ? RowCount() : SaveStartRow();
    // The floating footer shows the last row: an insert puts its texts
    // aside and writes them back below the new rows.
    QStringList footer;
    // The row's cell records go along, taken out of the row, not freed.
    std::vector<std::unique_ptr<TCellProperties>> footerObjects;
    const bool keepFooter = insert && FloatingFooterVisible() && RowCount() > 0;
    if (keepFooter) {
        row = RowCount() - 1;
        for (int c = 0; c < ColCount(); ++c) {
            footer << Cells(c, row);
            setCells(c, row, QString());
            footerObjects.push_back(TakeGridObject(c, row));
        }
    }
    const int first = LoadFirstRow() ? 0 : 1;
    // The records are found first, so that the grid is sized once and not
    // grown (and its rows moved) as the lines come; each is a view into the
    // text, found in the one pass over it.
    const int limit = MaxRows > 0 ? MaxRows + first : std::numeric_limits<int>::max();
    FoundRecords<QStringView> found;
    FoundRecords<QByteArrayView> foundUtf8;
    if (text.isUtf8())
        findCsvRecords(TCsvUtf8RecordReader(text.utf8(), delimiter), text.utf8().size(), limit, foundUtf8);
    else
        findCsvRecords(TCsvRecordReader(text.text, delimiter), text.text.size(), limit, found);
    const int recordCount = text.isUtf8() ? foundUtf8.count : found.count;
    const int counted = std::max(0, recordCount - first);
    // Sized to what the end leaves: the loaded rows, then the footers (or
    // the floating footer's row); no record finds the grid too short.
    const int tail = std::max(FixedFooters(), keepFooter ? 1 : 0);
    setRowCount(row + counted + tail);
    const int startCol = SaveStartCol();
    const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    int read = 0;
    int last = -1;
    TPercentSteps progress(counted, 1);
    const auto report = [&](int percent) { fireFileProgress(percent, last); };
    // The widest record sizes the grid once, not per field.
    const auto widenTo = [&](int fieldCount) {
        const int needed = startCol + fieldCount;
        if (ColCount() + hidden < needed)
            setColCount(needed - hidden);
    };
    // One list of fields for all records: its room is kept.
    std::vector<QString> fields;
    const auto loadText = [&](std::size_t at) {
        // MaxRows bounded what was found.
        if (text.isUtf8()) {
            splitCsvUtf8Fields(foundUtf8.texts[at], delimiter, JavaCSV(), fields);
        } else if (OemConvert()) {
            QString line = found.texts[at].toString();
            OemToString(line);
            splitCsvFields(line, delimiter, JavaCSV(), fields);
        } else {
            splitCsvFields(found.texts[at], delimiter, JavaCSV(), fields);
        }
        widenTo(int(fields.size()));
        // The row's store takes the line's cells in one step, not growing
        // cell by cell.
        qsizetype filled = qsizetype(fields.size());
        while (filled > 0 && fields[std::size_t(filled - 1)].isEmpty())
            --filled;
        if (loadCellHeard() || row >= RowCount()) {
            if (filled > 0) {
                TCellTable<TGridObject>::Row cells = takeRowSlot(row);
                if (cells.texts.size() < std::size_t(startCol + filled))
                    cells.texts.resize(std::size_t(startCol + filled));
                putRowSlot(row, std::move(cells));
            }
            for (std::size_t k = 0; k < fields.size(); ++k)
                DoLoadCell(startCol + int(k), row, fields[k]);
        } else {
            // With no load hook to hear them the texts move into the row as they are,
            // as the hook's store would put them: no copy of each. The rows
            // are repainted together once the last one is in.
            TCellTable<TGridObject>::Row cells = takeRowSlot(row);
            if (filled > 0 && cells.texts.size() < std::size_t(startCol + filled))
                cells.texts.resize(std::size_t(startCol + filled));
            const int columns = StoreColCount();
            for (std::size_t k = 0; k < fields.size(); ++k) {
                const std::size_t col = std::size_t(startCol) + k;
                if (int(col) < columns && col < cells.texts.size())
                    cells.texts[col] = std::move(fields[k]);
            }
            putRowSlot(row, std::move(cells));
        }
        ++row;
        ++read;
        progress.advance(read, report);
    };
    // An empty record has no field: it touches no cell and is only a row.
    const auto passBlanks = [&](int count) {
        widenTo(0);
        row += count;
        read += count;
        progress.advance(read, report);
    };
    if (text.isUtf8())
        walkCsvRecords(foundUtf8, first, loadText, passBlanks);
    else
        walkCsvRecords(found, first, loadText, passBlanks);
    setRowCount(row + tail);
    if (read > 0)
        InvalidateGrid();
    FMaxRowCount = RowCount();
    if (keepFooter) {
        for (int c = 0; c < std::min(ColCount(), int(footer.size())); ++c) {
            SetGridObject(c, RowCount() - 1, std::move(footerObjects[std::size_t(c)]));
            setCells(c, RowCount() - 1, footer[c]);
        }
    }
    DoCellsChanged(platform::Rect(0, 0, ColCount(), RowCount()));
    RecalcFooter();
}

} // namespace controls
