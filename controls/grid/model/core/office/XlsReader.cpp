/*
 * Reads a .xls workbook through a separate helper program, xls_cells, and parses its tab-separated
 * text output. runReader starts the helper under a memory limit, feeds its output piece by piece
 * to a callback, and checks output size, deadline and progress in short slices. openXlsWorkbook
 * runs the helper with the file name alone and parses the sheet list it prints.
 * XlsWorkbook::readSheet runs it again with a sheet index and lets TXlsCellLines turn the lines
 * into cells, with shared texts from "X" lines kept in order for later "S" cells.
 */
#include "controls/grid/model/core/office/XlsReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

namespace controls {

namespace {

// The binary format holds at most 65,536 rows of 256 columns; a file much
// larger than such a sheet's text is no workbook to read.
constexpr qint64 kMaxXlsFile = qint64(256) << 20;
// The reading process's exit codes when its memory ran out, and when the
// workbook stream does not read whole (the damage on its standard error).
constexpr int kOutOfMemory = 3;
constexpr int kDamaged = 4;
// How long the wait for the process's output lasts before the deadline and
// the progress watcher are asked again.
constexpr int kWaitSliceMilliseconds = 50;

// In backslash escapes, "\t", "\n" and "\r" become their characters and any other escaped
// character stands for itself, so "\\" gives one backslash. A backslash that ends the field is
// kept, and the bytes are decoded as UTF-8.
QString unescaped(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(out);
}

// The line's fields apart by tabs.
QList<QByteArrayView> fieldsOf(QByteArrayView line)
{
    QList<QByteArrayView> fields;
    qsizetype from = 0;
    // Every tab splits the line, so n tabs give n+1 fields and an empty line gives one empty
    // field; fields[0] always exists.
    for (qsizetype tab = line.indexOf('\t'); tab >= 0; tab = line.indexOf('\t', from)) {
        fields << line.sliced(from, tab - from);
        from = tab + 1;
    }
    fields << line.sliced(from);
    return fields;
}

std::optional<qint64> wholeNumber(QByteArrayView field)
{
    bool ok = false;
    // Accepts only text that toLongLong reads whole.
    const qint64 value = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString helperProgram()
{
    // A helper next to the application's executable is preferred over the path fixed at build
    // time.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/xls_cells");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(XLS_CELLS_PROGRAM);
}

// Runs the reading process with the arguments, handing its output to `take`
// as it comes. False, with the reason, when the process does not start,
// fails, passes a limit, or `take` refuses what it printed.
template <class Take, class Percent>
bool runReader(const QStringList &arguments, const TWorkbookLimits &limits, Take take, Percent percent, QString &error)
{
    QProcess reader;
    reader.setProgram(helperProgram());
    reader.setArguments(arguments);
    // The helper gets no input, so it cannot wait on any.
    reader.setStandardInputFile(QProcess::nullDevice());
    const rlim_t memory = rlim_t(std::max<qint64>(limits.maxReaderMemory, 0));
    // The modifier runs in the child before the helper starts, capping its address space at
    // maxReaderMemory; a negative limit becomes 0.
    reader.setChildProcessModifier([memory] {
        const rlimit limit{memory, memory};
        setrlimit(RLIMIT_AS, &limit);
    });
    // Kills and reaps the helper before returning the reason, so no process is left running.
    const auto stop = [&](const QString &why) {
        reader.kill();
        reader.waitForFinished(-1);
        error = why;
        return false;
    };
    reader.start();
    if (!reader.waitForStarted(-1)) {
        error = QStringLiteral("The .xls reader does not start: ") + reader.errorString();
        return false;
    }
    qint64 received = 0;
    for (;;) {
        // Waits at most one slice, so the deadline and the watcher are asked at least every 50 ms
        // even when the helper prints nothing.
        const bool more = reader.waitForReadyRead(kWaitSliceMilliseconds);
        const QByteArray piece = reader.readAllStandardOutput();
        received += piece.size();
        // The total printed is bounded by the package size limit, checked before the piece is
        // handed on.
        if (received > limits.zip.maxTotalSize)
            return stop(QStringLiteral("The .xls workbook's cells come to more than %1 of text")
                            .arg(byteSizeText(limits.zip.maxTotalSize)));
        QString why;
        if (!piece.isEmpty() && !take(piece, why))
            return stop(why);
        if (!workbookLoadGoesOn(limits, percent(), why))
            return stop(why);
        // The loop ends only once a wait found nothing and the helper has exited, after that
        // round's output was taken, so the last output is not lost.
        if (!more && reader.state() == QProcess::NotRunning)
            break;
    }
    // Exit codes are read in this order: memory ran out, then workbook damaged (with up to 200
    // bytes of the helper's standard error), then any other failure. The message for another
    // failure adds the standard error only after a normal exit with 1 to 200 bytes of it.
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == kOutOfMemory) {
        error = QStringLiteral("The .xls workbook needs more than %1 of memory to read")
                    .arg(byteSizeText(limits.maxReaderMemory));
        return false;
    }
    const QByteArray why = reader.readAllStandardError().trimmed();
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == kDamaged) {
        error = QStringLiteral("The .xls workbook is damaged: ") + QString::fromUtf8(why.left(200));
        return false;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        error = QStringLiteral("The .xls workbook does not read")
                + (why.isEmpty() || why.size() > 200 || reader.exitStatus() != QProcess::NormalExit
                       ? QString()
                       : QStringLiteral(": ") + QString::fromUtf8(why));
        return false;
    }
    return true;
}

class XlsWorkbook final : public TWorkbookReader {
public:
    XlsWorkbook(QString fileName, TXlsSheetList list, const TWorkbookLimits &limits)
        : fileName_(std::move(fileName)), list_(std::move(list)), limits_(limits)
    {
    }
    QStringList sheetNames() const override { return list_.names; }
    // Every name the helper lists counts as a worksheet.
    bool worksheet(int) const override { return true; }
    int activeSheet() const override { return list_.active; }
    std::optional<TSheetCells> readSheet(int index, QString &error) override
    {
        // A fresh parser for each read, so shared text ids start from 0 again.
        TXlsCellLines lines(limits_);
        if (!runReader(
                {fileName_, QString::number(index)}, limits_,
                [&](QByteArrayView piece, QString &why) { return lines.take(piece, why); },
                [&] { return lines.percent(); }, error))
            return std::nullopt;
        std::optional<TSheetCells> sheet = lines.finish(error);
        // The area is checked only once all cells are in, since the range grows with each cell.
        if (sheet && !checkSheetArea(*sheet, limits_, error))
            return std::nullopt;
        return sheet;
    }

private:
    QString fileName_;
    TXlsSheetList list_;
    TWorkbookLimits limits_;
};

} // namespace

std::optional<TXlsSheetList> parseXlsSheetList(const QByteArray &lines, QString &error)
{
    TXlsSheetList list;
    // Lines are "S<tab>name" for each sheet in order and "A<tab>index" for the active one; any
    // other line fails the whole list. A 65536th S line also falls through to the error.
    for (const QByteArray &line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArrayView> fields = fieldsOf(line);
        const std::optional<qint64> active = fields.size() == 2 ? wholeNumber(fields[1]) : std::nullopt;
        if (fields[0] == "S" && fields.size() == 2 && list.names.size() < 65535) {
            list.names << unescaped(fields[1]);
        } else if (fields[0] == "A" && active) {
            // The active index is clamped, and one that names no listed sheet falls back to 0.
            list.active = int(std::clamp<qint64>(*active, 0, 65535));
        } else {
            error = QStringLiteral("The workbook's sheets do not read");
            return std::nullopt;
        }
    }
    if (list.active >= list.names.size())
        list.active = 0;
    return list;
}

bool TXlsCellLines::take(QByteArrayView piece, QString &error)
{
    qsizetype from = 0;
    // A line split across pieces is gathered in pending_ and parsed once its newline arrives; a
    // piece without a newline only grows pending_.
    for (qsizetype end = piece.indexOf('\n'); end >= 0; end = piece.indexOf('\n', from)) {
        bool ok = true;
        if (pending_.isEmpty()) {
            ok = line(piece.sliced(from, end - from), error);
        } else {
            pending_ += piece.sliced(from, end - from);
            ok = line(pending_, error);
            pending_.clear();
        }
        if (!ok)
            return false;
        from = end + 1;
    }
    pending_ += piece.sliced(from);
    return true;
}

std::optional<TSheetCells> TXlsCellLines::finish(QString &error)
{
    // Output that did not end in a newline leaves a partial line behind, which fails the read.
    if (!pending_.isEmpty()) {
        error = QStringLiteral("The workbook's cells do not read");
        return std::nullopt;
    }
    // Moves the sheet out, so finish is called once.
    return std::move(sheet_);
}

// row_ of rows_ in percent, capped at 100: 50 of 200 gives 25, and an unknown total gives 0.
int TXlsCellLines::percent() const { return rows_ > 0 ? int(std::min<qint64>(100, row_ * 100 / rows_)) : 0; }

bool TXlsCellLines::line(QByteArrayView line, QString &error)
{
    if (line.isEmpty())
        return true;
    const QList<QByteArrayView> fields = fieldsOf(line);
    const auto bad = [&] {
        error = QStringLiteral("The workbook's cells do not read");
        return false;
    };
    const QByteArrayView kind = fields[0];
    // "R<tab>n" gives the sheet's row count and "P<tab>n" the row reached; both serve only
    // percent().
    if (kind == "R" || kind == "P") {
        const std::optional<qint64> n = fields.size() >= 2 ? wholeNumber(fields[1]) : std::nullopt;
        if (!n || *n < 0)
            return bad();
        (kind == "R" ? rows_ : row_) = *n;
        return true;
    }
    const qint64 counted = shared_.size();
    if (kind == "X") {
        // "X<tab>id<tab>text" adds a shared text. Ids must come as 0, 1, 2 in order, so each id
        // equals its position in shared_.
        const std::optional<qint64> id = fields.size() == 3 ? wholeNumber(fields[1]) : std::nullopt;
        if (!id || *id != counted)
            return bad();
        // Shared texts count against maxCells together with the cells, as in addSheetCell.
        if (counted + qint64(sheet_.cells.size()) >= limits_.maxCells) {
            error = QStringLiteral("The workbook holds more than %1 cells and texts").arg(countText(limits_.maxCells));
            return false;
        }
        shared_.add(unescaped(fields[2]));
        return true;
    }
    // Plain numbers, 0 where the field is missing or no number (outside the
    // sheet either way): an optional read after its check here is one the
    // optimiser cannot follow, and warns of as maybe uninitialised.
    const qint64 column = fields.size() == 5 ? wholeNumber(fields[1]).value_or(0) : 0;
    const qint64 row = fields.size() == 5 ? wholeNumber(fields[2]).value_or(0) : 0;
    // A cell line is "C<tab>column<tab>row<tab>type<tab>value", with a one-letter type and a
    // position inside 16384 columns by 1048576 rows.
    if (kind != "C" || column < 1 || column > 16384 || row < 1 || row > 1048576 || fields[3].size() != 1)
        return bad();
    const QByteArrayView field = fields[4];
    TSheetValue value;
    bool ok = true;
    // The types are T for inline text, S for the index of an earlier shared text, N for a number,
    // D for a date as a day count, B for 0 or 1, and E for an error name. A number that does not
    // parse, or any other letter, fails the line.
    switch (fields[3][0]) {
    case 'T':
        value = {TSheetValue::Text, unescaped(field), 0};
        break;
    case 'S': {
        const std::optional<qint64> id = wholeNumber(field);
        if (!id || *id < 0 || *id >= counted)
            return bad();
        value = {TSheetValue::Text, shared_.at(*id), 0};
        break;
    }
    case 'N':
        value = {TSheetValue::Number, QString(), field.toDouble(&ok)};
        break;
    case 'D':
        value = {TSheetValue::DateTime, QString(), field.toDouble(&ok)};
        break;
    case 'B':
        ok = field == "0" || field == "1";
        value = {TSheetValue::Boolean, QString(), field == "1" ? 1.0 : 0.0};
        break;
    case 'E':
        value = {TSheetValue::Error, unescaped(field), 0};
        break;
    default:
        ok = false;
    }
    if (!ok)
        return bad();
    // Progress counts the rows before this cell's row as done.
    row_ = row - 1;
    // `counted` passes the shared texts on, so the limit covers both texts and cells.
    return addSheetCell(sheet_, {int(column), int(row), std::move(value)}, limits_, error, counted);
}

std::optional<TSheetCells> parseXlsCells(const QByteArray &lines, QString &error, const TWorkbookLimits &limits)
{
    // The same parser, run over output held whole and without progress.
    TXlsCellLines cells(limits);
    if (!cells.take(lines, error))
        return std::nullopt;
    return cells.finish(error);
}

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error, const TWorkbookLimits &limits)
{
    // A file larger than kMaxXlsFile is refused before the helper starts.
    if (QFileInfo(fileName).size() > kMaxXlsFile) {
        error = QStringLiteral("%1 is larger than the %2 of a .xls workbook that is read")
                    .arg(fileName, byteSizeText(kMaxXlsFile));
        return nullptr;
    }
    QByteArray lines;
    // Given the file name alone, the helper prints the sheet list. Its output is gathered whole,
    // with progress fixed at 0.
    if (!runReader(
            {fileName}, limits,
            [&](QByteArrayView piece, QString &) {
                lines += piece;
                return true;
            },
            [] { return 0; }, error))
        return nullptr;
    std::optional<TXlsSheetList> list = parseXlsSheetList(lines, error);
    if (!list)
        return nullptr;
    // The reader keeps its own copy of the limits, so the same deadline bounds each later
    // readSheet.
    return std::make_unique<XlsWorkbook>(fileName, std::move(*list), limits);
}

} // namespace controls
