#include "controls/grid/model/core/office/XlsReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

namespace controls {

namespace {

// The binary format holds at most 65,536 rows of 256 columns; a file much
// larger than such a sheet's text is no workbook to read.
constexpr qint64 kMaxXlsFile = qint64(256) << 20;
// A workbook of that size reads in well under this.
constexpr int kReadMilliseconds = 120000;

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

class XlsWorkbook final : public TWorkbookReader {
public:
    QStringList sheetNames() const override { return names_; }
    bool worksheet(int) const override { return true; }
    int activeSheet() const override { return 0; }
    std::optional<TSheetCells> readSheet(int index, QString &error) override
    {
        const TSheetCells &sheet = sheets_.at(size_t(index));
        if (!checkSheetArea(sheet, limits_, error))
            return std::nullopt;
        return sheet;
    }

    QStringList names_;
    std::vector<TSheetCells> sheets_;
    TWorkbookLimits limits_;
};

QString helperProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/xls_cells");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(XLS_CELLS_PROGRAM);
}

} // namespace

std::unique_ptr<TWorkbookReader> parseXlsCells(const QByteArray &lines, QString &error, const TWorkbookLimits &limits)
{
    auto book = std::make_unique<XlsWorkbook>();
    book->limits_ = limits;
    qint64 cells = 0;
    for (const QByteArray &line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields[0] == "S" && fields.size() == 2) {
            if (book->names_.size() >= 65535) {
                error = QStringLiteral("The workbook holds too many sheets");
                return nullptr;
            }
            book->names_ << unescaped(fields[1]);
            book->sheets_.emplace_back();
            continue;
        }
        bool okColumn = false, okRow = false;
        const int column = fields.size() == 5 ? fields[1].toInt(&okColumn) : 0;
        const int row = fields.size() == 5 ? fields[2].toInt(&okRow) : 0;
        if (fields[0] != "C" || !okColumn || !okRow || column < 1 || column > 16384 || row < 1 || row > 1048576
            || book->sheets_.empty() || fields[3].size() != 1) {
            error = QStringLiteral("The workbook's cells do not read");
            return nullptr;
        }
        TSheetValue value;
        bool ok = true;
        switch (fields[3][0]) {
        case 'T':
            value = {TSheetValue::Text, unescaped(fields[4]), 0};
            break;
        case 'N':
            value = {TSheetValue::Number, QString(), fields[4].toDouble(&ok)};
            break;
        case 'D':
            value = {TSheetValue::DateTime, QString(), fields[4].toDouble(&ok)};
            break;
        default:
            ok = false;
        }
        if (!ok) {
            error = QStringLiteral("The workbook's cells do not read");
            return nullptr;
        }
        if (++cells > limits.maxCells) {
            error = QStringLiteral("The workbook holds more than %1 cells").arg(limits.maxCells);
            return nullptr;
        }
        if (!addSheetCell(book->sheets_.back(), {column, row, std::move(value)}, limits, error))
            return nullptr;
    }
    return book;
}

std::unique_ptr<TWorkbookReader> openXlsWorkbook(const QString &fileName, QString &error,
                                                 const TWorkbookLimits &limits)
{
    if (QFileInfo(fileName).size() > kMaxXlsFile) {
        error = QStringLiteral("%1 is larger than a .xls workbook that is read").arg(fileName);
        return nullptr;
    }
    QProcess reader;
    reader.setProgram(helperProgram());
    reader.setArguments({fileName});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.start();
    if (!reader.waitForStarted(kReadMilliseconds)) {
        error = QStringLiteral("The .xls reader does not start: ") + reader.errorString();
        return nullptr;
    }
    // Read as it comes, so that the reader never waits on a full pipe; a
    // reader that runs too long or prints too much is stopped.
    QByteArray lines;
    const QDeadlineTimer deadline(kReadMilliseconds);
    while (!reader.waitForFinished(100) && reader.state() != QProcess::NotRunning) {
        lines += reader.readAllStandardOutput();
        if (deadline.hasExpired() || lines.size() > limits.zip.maxTotalSize) {
            reader.kill();
            reader.waitForFinished(kReadMilliseconds);
            error = QStringLiteral("The .xls workbook does not read within the limits");
            return nullptr;
        }
    }
    lines += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        const QByteArray why = reader.readAllStandardError().trimmed();
        error = QStringLiteral("The .xls workbook does not read")
            + (why.isEmpty() || why.size() > 200 || reader.exitStatus() != QProcess::NormalExit
                   ? QString()
                   : QStringLiteral(": ") + QString::fromUtf8(why));
        return nullptr;
    }
    return parseXlsCells(lines, error, limits);
}

} // namespace controls
