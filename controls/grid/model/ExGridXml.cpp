// The grid's simple XML form: one element per row, one child per cell
// (core/GridXml.h); reading takes any XML document, nesting levels into
// rows when asked.
#include "controls/base/PercentSteps.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/GridXml.h"
#include "controls/grid/model/core/NativeTextFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/ScopeGuard.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <cmath>
#include <optional>

namespace controls {

namespace {

// The bytes of the file in the encoding it declares, a character the
// encoding lacks written as a character reference; an encoding unknown here
// as ASCII with references, which every reader of an ASCII-based encoding
// reads alike. Only cell texts hold such characters.
QByteArray encodeXml(const QString &text, const QString &encoding)
{
    const QByteArray name = encoding.toLatin1();
    QStringEncoder encoder(name.constData());
    QStringDecoder decoder(name.constData());
    // A character is written as itself where its bytes read back as it: an
    // encoder that lacks it gives a substitute, not always with an error.
    const bool known = encoder.isValid() && decoder.isValid();
    if (known) {
        QByteArray whole = encoder.encode(text);
        if (!encoder.hasError() && QString(decoder.decode(whole)) == text)
            return whole;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView ch = QStringView(text).sliced(i, n);
        const char32_t code = n == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        QByteArray one;
        if (known) {
            one = encoder.encode(ch);
            if (QString(decoder.decode(one)) != ch)
                one.clear();
        } else if (code < 0x80) {
            one = QByteArray(1, char(code));
        }
        if (one.isEmpty())
            bytes.append("&#" + QByteArray::number(quint32(code)) + ';');
        else
            bytes.append(one);
        i += n;
    }
    return bytes;
}

// The number of an element named "FIELD" and a number, as the writer
// names the cells of a row: the cell's column within the saved ones.
std::optional<int> fieldNumber(const TXmlNode &node)
{
    if (node.isText || !node.name.startsWith(QLatin1String("FIELD")) || node.name.size() == 5)
        return std::nullopt;
    bool ok = false;
    const int n = QStringView(node.name).sliced(5).toInt(&ok);
    return ok && n >= 0 && node.name.at(5).isDigit() ? std::optional<int>(n) : std::nullopt;
}

// Where the walk of a document stands.
struct TXmlWalk {
    TExStringGrid &grid;
    bool levelToRow;
    bool loadFieldDescr;
    bool headerRow; // SaveFixedCells or SaveFixedRows
    int colBase;
    int rowBase;
    int colOffset = 0;
    int rowOffset = 0;
    int level = 1;
    int highestCol;
    int highestRow;

    int col() const { return colBase + colOffset; }
    int row() const { return rowBase + rowOffset; }

    // Grows the grid to hold the current cell; false when the document
    // spreads wider or deeper than a grid can be.
    bool reach()
    {
        const int c = col();
        const int r = row();
        if (c < 0 || r < 0 || c >= MaxNativeFileCols || r >= MaxNativeFileRows)
            return false;
        const bool grows = c >= grid.ColCount() || r >= grid.RowCount();
        if (grows && !withinNativeFileCells(std::max(c + 1, grid.ColCount()), std::max(r + 1, grid.RowCount())))
            return false;
        if (c >= grid.ColCount())
            grid.setColCount(c + 1);
        if (r >= grid.RowCount())
            grid.setRowCount(r + 1);
        return true;
    }

    void store(const QString &text)
    {
        if (!reach())
            return;
        grid.DoLoadCell(col(), row(), text);
        highestCol = std::max(highestCol, col());
        highestRow = std::max(highestRow, row());
    }

    // A name into row 0 above the current cell, unless a header is there.
    void header(const QString &name)
    {
        if (reach() && grid.Cells(col(), 0).isEmpty())
            grid.DoLoadCell(col(), 0, name);
    }

    void walk(const TXmlNode &node)
    {
        // Cells the writer left out (empty ones) leave their columns empty:
        // a numbered field goes to its own column.
        if (!levelToRow)
            if (const std::optional<int> n = fieldNumber(node))
                colOffset = *n;
        bool startedRow = false;
        if (!node.isText) {
            for (const auto &[name, value] : node.attributes) {
                if (headerRow)
                    header(name);
                store(unescapeXmlCellText(value));
                ++colOffset;
            }
            if (levelToRow && !node.attributes.empty()) {
                ++rowOffset;
                colOffset = level;
                startedRow = true;
            }
        }
        const bool oneField =
            !levelToRow && node.children.size() == 1 && fieldNumber(node.children.front()).has_value();
        if (node.children.size() > 1 || oneField) {
            if (levelToRow && !startedRow) {
                ++rowOffset;
                colOffset = 0;
            }
            ++level;
            for (const TXmlNode &child : node.children)
                walk(child);
        } else if (node.children.empty() && !node.isText) {
            // An empty element empties its cell where the grid has one; it
            // neither grows the grid nor counts in the loaded extent.
            if (col() >= 0 && row() >= 0)
                grid.DoLoadCell(col(), row(), QString());
            ++colOffset;
        } else {
            if (headerRow && loadFieldDescr && !node.isText)
                header(node.name);
            QString text = unescapeXmlCellText(node.allText());
            if (grid.QuoteEmptyCells() && text == QStringLiteral("\"\""))
                text.clear();
            store(text);
            ++colOffset;
        }
    }
};

} // namespace

void TExStringGrid::SaveToXML(const QString &FileName, const QString &ListDescr, const QString &RecordDescr,
                              const QStringList *FieldDescr, bool ExportEmptyCells)
{
    platform::AtomicFileWriter file;
    QString error;
    if (!file.open(FileName, &error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName);
    const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const int startCol = SaveStartCol();
    const int endCol = SaveEndCol() + hidden;
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>").arg(XMLEncoding()) + crlf;
    text += u'<' + ListDescr + u'>' + crlf;
    ExportNotification(esExportStart, SaveStartRow());
    int last = -1;
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        text += u'<' + RecordDescr + u'>' + crlf;
        for (int c = startCol; c <= endCol; ++c) {
            // A shown column is read where it lies in the store.
            const int real = hidden > 0 ? c : RealColIndex(c);
            if (!IsBaseCell(real, r))
                continue;
            QString value;
            DoSaveCell(real, r, value);
            if (value.isEmpty() && !ExportEmptyCells)
                continue;
            if (value.isEmpty() && QuoteEmptyCells())
                value = QStringLiteral("\"\"");
            if (const std::optional<char32_t> bad = characterXmlCannotHold(value))
                throw ZOraZaziRarar(
                    QStringLiteral("Cannot Create file %1: cell %2, %3 holds the character U+%4, which XML cannot hold")
                        .arg(FileName)
                        .arg(real)
                        .arg(r)
                        .arg(QStringLiteral("%1").arg(uint(*bad), 4, 16, QLatin1Char('0')).toUpper()));
            const int i = c - startCol;
            const QString tag =
                FieldDescr && i < FieldDescr->size() ? FieldDescr->at(i) : QStringLiteral("FIELD%1").arg(i);
            text += u'<' + tag + u'>' + escapeXmlCellText(value) + QStringLiteral("</") + tag + u'>' + crlf;
        }
        text += QStringLiteral("</") + RecordDescr + u'>' + crlf;
        fireFileProgress(percentOfSteps(r - SaveStartRow(), SaveEndRow() - SaveStartRow()), last);
    }
    text += QStringLiteral("</") + ListDescr + u'>' + crlf;
    ExportNotification(esExportDone, -1);
    if (!file.commit(encodeXml(text, XMLEncoding()), &error))
        throw ZOraZaziRarar(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") + error);
}

void TExStringGrid::LoadFromXML(const QString &FileName, bool LevelToRow, bool LoadFieldDescr)
{
    // The footer follows what was loaded, also when a load hook raised.
    const platform::Finally recalc([this] { RecalcFooter(); });
    if (!QFileInfo(FileName).isFile())
        throw platform::Error(QStringLiteral("XML file not found"));
    const platform::FileRead read = platform::readWholeFile(FileName);
    if (!read.ok())
        throw platform::Error(QStringLiteral("XML file not found"));
    TXmlParseError ParseError;
    const auto root = parseXmlTree(read.bytes, ParseError);
    if (!root) {
        QString message =
            QStringLiteral("XMLDOM Parsing error %1 on line %2").arg(ParseError.errorCode).arg(ParseError.line);
        if (!ParseError.reason.isEmpty())
            message += QStringLiteral(": ") + ParseError.reason;
        throw platform::Error(message);
    }

    const bool headerRow = SaveFixedCells() || SaveFixedRows();
    const int rowBase = headerRow && !LoadFieldDescr ? 0 : FixedRows();
    TXmlWalk walk{*this, LevelToRow, LoadFieldDescr, headerRow, SaveStartCol(), rowBase, 0,
                  0,     1,          SaveStartCol(), rowBase};
    for (std::size_t i = 0; i < root->children.size(); ++i) {
        const TXmlNode &child = root->children[i];
        walk.colOffset = 0;
        walk.level = 1;
        if (LevelToRow && i == 0 && child.attributes.empty())
            walk.rowOffset = -1;
        walk.walk(child);
        if (!LevelToRow)
            ++walk.rowOffset;
    }
    setColCount(walk.highestCol + 1);
    setRowCount(walk.highestRow + 1);
}

} // namespace controls
