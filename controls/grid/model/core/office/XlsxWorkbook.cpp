#include "controls/grid/model/core/office/XlsxWorkbook.h"

#include "controls/grid/model/core/office/OfficeXml.h"
#include "controls/grid/model/core/office/XlsxStructure.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace controls {

namespace {

// The format's own limits on a sheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
constexpr int kMaxSheetName = 31;
constexpr int kMaxCellText = 32767;

const char *const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char *const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const kWorksheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

QByteArray cellName(int column, int row)
{
    return columnLetters(column).toLatin1() + QByteArray::number(row);
}

// One cell's element, keeping a style the cell had.
void appendCell(QByteArray &out, int column, int row, const QString &text, const QByteArray &style)
{
    out += "<c r=\"" + cellName(column, row) + '"';
    if (!style.isEmpty())
        out += " s=\"" + style + '"';
    if (text.isEmpty()) {
        out += "/>";
    } else if (xlsxNumberOf(text)) {
        out += "><v>" + text.toLatin1() + "</v></c>";
    } else {
        out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
        appendWorkbookText(out, text);
        out += "</t></is></c>";
    }
}

// A sheet's rows: per row number its attributes, per column its element.
struct SheetRow {
    QByteArray attributes;
    std::map<int, QByteArray> cells;
};
using SheetRows = std::map<int, SheetRow>;

void putSheetCells(SheetRows &rows, const TXlsxSheet &sheet, const std::map<std::pair<int, int>, QByteArray> &styles)
{
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const int row = int(r) + 1;
        for (qsizetype c = 0; c < sheet.rows[r].size(); ++c) {
            const int column = int(c) + 1;
            const auto style = styles.find({row, column});
            const QByteArray s = style == styles.end() ? QByteArray() : style->second;
            const QString &text = sheet.rows[r][c];
            if (text.isEmpty() && s.isEmpty()) {
                auto it = rows.find(row);
                if (it != rows.end())
                    it->second.cells.erase(column);
                continue;
            }
            QByteArray element;
            appendCell(element, column, row, text, s);
            rows[row].cells[column] = std::move(element);
        }
    }
}

QByteArray sheetDataOf(const SheetRows &rows, QByteArray &dimension)
{
    QByteArray out = "<sheetData>";
    int firstCol = kMaxCols + 1, lastCol = 0, firstRow = 0, lastRow = 0;
    for (const auto &[row, content] : rows) {
        if (content.cells.empty() && content.attributes.isEmpty())
            continue;
        out += "<row r=\"" + QByteArray::number(row) + '"' + content.attributes + '>';
        for (const auto &[column, element] : content.cells) {
            out += element;
            firstCol = std::min(firstCol, column);
            lastCol = std::max(lastCol, column);
            if (!firstRow)
                firstRow = row;
            lastRow = row;
        }
        out += "</row>";
    }
    out += "</sheetData>";
    dimension = lastCol ? cellName(firstCol, firstRow) + ':' + cellName(lastCol, lastRow) : QByteArray("A1");
    return out;
}

QByteArray newSheetXml(const TXlsxSheet &sheet)
{
    SheetRows rows;
    putSheetCells(rows, sheet, {});
    QByteArray dimension;
    const QByteArray data = sheetDataOf(rows, dimension);
    return kXmlHead + QByteArray("<worksheet xmlns=\"") + kMainNs + "\"><dimension ref=\"" + dimension + "\"/>" + data
        + "</worksheet>";
}

QByteArray attributeText(const QString &value)
{
    QByteArray out;
    appendXmlText(out, value);
    return out;
}

// The parts of a new workbook, its sheets not yet in.
TZipParts newWorkbookParts(const std::vector<TXlsxSheet> &sheets)
{
    QByteArray types = QByteArray(kXmlHead)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    QByteArray book = QByteArray(kXmlHead) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\""
        + kRelationshipsNs.toLatin1() + "\"><sheets>";
    QByteArray rels = QByteArray(kXmlHead)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/>";
    TZipParts sheetParts;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        const QByteArray id = "rId" + QByteArray::number(qulonglong(i + 2));
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + kWorksheetContent
            + "\"/>";
        book += "<sheet name=\"" + attributeText(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + kWorksheetType + "\" Target=\"worksheets/sheet" + n
            + ".xml\"/>";
        sheetParts.emplace_back(QStringLiteral("xl/worksheets/sheet") + QString::fromLatin1(n)
                                    + QStringLiteral(".xml"),
                                newSheetXml(sheets[i]));
    }
    types += "</Types>";
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    TZipParts parts{
        {QStringLiteral("[Content_Types].xml"), types},
        {QStringLiteral("_rels/.rels"),
         QByteArray(kXmlHead)
             + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"), book},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
        {QStringLiteral("xl/styles.xml"),
         QByteArray(kXmlHead) + "<styleSheet xmlns=\"" + kMainNs
             + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
               "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
               "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
               "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
               "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
               "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
               "</styleSheet>"}};
    for (auto &part : sheetParts)
        parts.push_back(std::move(part));
    return parts;
}

QByteArray *partBytes(TZipParts &parts, const QString &name)
{
    for (auto &part : parts)
        if (part.first == name)
            return &part.second;
    return nullptr;
}

// The existing sheet's cells and rows, each element kept as written.
struct ParsedSheet {
    QString head;  // up to <sheetData>
    QString tail;  // after </sheetData>
    QString prefix; // the namespace prefix of the sheet's elements, with its ':'
    SheetRows rows;
    std::map<std::pair<int, int>, QByteArray> styles;
    std::map<std::pair<int, int>, bool> formulas;
};

std::optional<ParsedSheet> parseSheet(const QByteArray &bytes, QString &error)
{
    const QString text = QString::fromUtf8(bytes);
    static const QRegularExpression open(QStringLiteral("<([A-Za-z_][\\w.-]*:)?sheetData\\b[^>]*?(/?)>"));
    const QRegularExpressionMatch m = open.match(text);
    if (!m.hasMatch()) {
        error = QStringLiteral("The sheet holds no cell data");
        return std::nullopt;
    }
    ParsedSheet sheet;
    sheet.prefix = m.captured(1);
    sheet.head = text.left(m.capturedStart());
    QString inner;
    if (m.captured(2).isEmpty()) {
        const QString close = QStringLiteral("</") + sheet.prefix + QStringLiteral("sheetData>");
        const qsizetype end = text.indexOf(close, m.capturedEnd());
        if (end < 0) {
            error = QStringLiteral("The sheet's cell data has no end");
            return std::nullopt;
        }
        inner = text.mid(m.capturedEnd(), end - m.capturedEnd());
        sheet.tail = text.mid(end + close.size());
    } else {
        sheet.tail = text.mid(m.capturedEnd());
    }
    // The cells are read without their namespaces, which the sheet's root
    // declares; their elements are copied as they stand.
    const QString wrapped = QStringLiteral("<w>") + inner + QStringLiteral("</w>");
    QXmlStreamReader xml(wrapped);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    int row = 0, column = 0;
    qint64 tokenStart = 0, cellStart = -1;
    bool inCell = false;
    QString cellName;
    QString rowName = sheet.prefix + QStringLiteral("row");
    QString cName = sheet.prefix + QStringLiteral("c");
    QString fName = sheet.prefix + QStringLiteral("f");
    std::pair<int, int> at;
    while (true) {
        tokenStart = xml.characterOffset();
        if (!nextXmlToken(xml, depth))
            break;
        if (xml.isStartElement() && depth == 2 && xml.qualifiedName() == rowName) {
            const QXmlStreamAttributes a = xml.attributes();
            const int r = a.value(QStringLiteral("r")).toInt();
            row = r > 0 ? r : row + 1;
            column = 0;
            QByteArray kept;
            for (const QXmlStreamAttribute &attribute : a) {
                if (attribute.qualifiedName() == QStringLiteral("r")
                    || attribute.qualifiedName() == QStringLiteral("spans"))
                    continue;
                kept += ' ' + attribute.qualifiedName().toUtf8() + "=\"" + attributeText(attribute.value().toString())
                    + '"';
            }
            sheet.rows[row].attributes = kept;
        } else if (xml.isStartElement() && depth == 3 && xml.qualifiedName() == cName) {
            const QXmlStreamAttributes a = xml.attributes();
            int c = 0, r = 0;
            if (parseCellName(a.value(QStringLiteral("r")), c, r) && r == row)
                column = c;
            else
                ++column;
            at = {row, column};
            if (a.hasAttribute(QStringLiteral("s")))
                sheet.styles[at] = a.value(QStringLiteral("s")).toLatin1();
            cellStart = tokenStart;
            cellName = xml.qualifiedName().toString();
            inCell = true;
        } else if (inCell && xml.isStartElement() && xml.qualifiedName() == fName) {
            sheet.formulas[at] = true;
        } else if (inCell && xml.isEndElement() && depth == 2) {
            QString element = wrapped.mid(cellStart, xml.characterOffset() - cellStart);
            // The cell's place is written into it, for it may move among
            // new neighbours.
            static const QRegularExpression place(QStringLiteral("\\sr=\"[^\"]*\""));
            element.remove(place);
            element.insert(1 + cellName.size(), QStringLiteral(" r=\"%1%2\"").arg(columnLetters(column)).arg(row));
            sheet.rows[row].cells[column] = element.toUtf8();
            inCell = false;
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("The sheet's cells do not read: ") + xml.errorString();
        return std::nullopt;
    }
    return sheet;
}

void removeCalcChain(TZipParts &parts, const QString &workbookPart)
{
    // The calculation chain names formula cells; one written over leaves it
    // wrong, and a spreadsheet rebuilds it when it is missing.
    static const QRegularExpression chainOverride(QStringLiteral("<Override[^>]*calcChain[^>]*/>"));
    static const QRegularExpression chainRelation(QStringLiteral("<Relationship[^>]*calcChain[^>]*/>"));
    if (QByteArray *types = partBytes(parts, QStringLiteral("[Content_Types].xml")))
        *types = QString::fromUtf8(*types).remove(chainOverride).toUtf8();
    if (QByteArray *rels = partBytes(parts, relationshipsPartOf(workbookPart)))
        *rels = QString::fromUtf8(*rels).remove(chainRelation).toUtf8();
    std::erase_if(parts, [](const auto &part) { return part.first.endsWith(QStringLiteral("calcChain.xml")); });
}

bool insertBefore(QByteArray &part, const QRegularExpression &closing, const QByteArray &element, QString &prefix)
{
    const QString text = QString::fromUtf8(part);
    const QRegularExpressionMatch m = closing.match(text);
    if (!m.hasMatch())
        return false;
    prefix = m.captured(1);
    QString changed = text;
    changed.insert(m.capturedStart(), QString::fromUtf8(element).replace(QStringLiteral("<@"), QStringLiteral("<") + prefix));
    part = changed.toUtf8();
    return true;
}

bool addSheet(TZipParts &parts, const TXlsxStructure &book, const TXlsxSheet &sheet, QString &error)
{
    const QString folder = book.workbookPart.left(book.workbookPart.lastIndexOf(u'/') + 1);
    int n = 1;
    while (partBytes(parts, folder + QStringLiteral("worksheets/sheet%1.xml").arg(n)))
        ++n;
    const QString target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
    QByteArray *rels = partBytes(parts, relationshipsPartOf(book.workbookPart));
    QByteArray *workbook = partBytes(parts, book.workbookPart);
    QByteArray *types = partBytes(parts, QStringLiteral("[Content_Types].xml"));
    if (!rels || !workbook || !types) {
        error = QStringLiteral("The workbook's parts are incomplete");
        return false;
    }
    const QString relsText = QString::fromUtf8(*rels);
    int id = 1;
    while (relsText.contains(QStringLiteral("Id=\"rIdX%1\"").arg(id)))
        ++id;
    const QByteArray relId = "rIdX" + QByteArray::number(id);
    int sheetId = 0;
    static const QRegularExpression ids(QStringLiteral("sheetId=\"(\\d+)\""));
    for (const QRegularExpressionMatch &m : ids.globalMatch(QString::fromUtf8(*workbook)))
        sheetId = std::max(sheetId, m.captured(1).toInt());
    QString prefix;
    static const QRegularExpression relsEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?Relationships>"));
    static const QRegularExpression sheetsEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?sheets>"));
    static const QRegularExpression typesEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?Types>"));
    const bool done
        = insertBefore(*rels, relsEnd,
                       "<@Relationship Id=\"" + relId + "\" Type=\"" + kWorksheetType + "\" Target=\""
                           + target.toUtf8() + "\"/>",
                       prefix)
        && insertBefore(*workbook, sheetsEnd,
                        "<@sheet xmlns:r=\"" + kRelationshipsNs.toLatin1() + "\" name=\"" + attributeText(sheet.name)
                            + "\" sheetId=\"" + QByteArray::number(sheetId + 1) + "\" r:id=\"" + relId + "\"/>",
                        prefix)
        && insertBefore(*types, typesEnd,
                        "<@Override PartName=\"/" + (folder + target).toUtf8() + "\" ContentType=\""
                            + kWorksheetContent + "\"/>",
                        prefix);
    if (!done) {
        error = QStringLiteral("The workbook's parts do not read");
        return false;
    }
    parts.emplace_back(folder + target, newSheetXml(sheet));
    return true;
}

bool writeOverSheet(TZipParts &parts, const TXlsxStructure &book, const QString &part, const TXlsxSheet &sheet,
                    QString &error)
{
    QByteArray *bytes = partBytes(parts, part);
    if (!bytes) {
        error = QStringLiteral("The package has no part ") + part;
        return false;
    }
    std::optional<ParsedSheet> parsed = parseSheet(*bytes, error);
    if (!parsed)
        return false;
    bool formulaLost = false;
    for (const auto &[at, formula] : parsed->formulas)
        if (at.first <= int(sheet.rows.size()) && at.second <= sheet.rows[size_t(at.first - 1)].size())
            formulaLost = true;
    putSheetCells(parsed->rows, sheet, parsed->styles);
    QByteArray dimension;
    QByteArray data = sheetDataOf(parsed->rows, dimension);
    if (!parsed->prefix.isEmpty()) {
        static const QRegularExpression tag(QStringLiteral("<(/?)(sheetData|row|c|v|is|t)([ >/])"));
        data = QString::fromUtf8(data)
                   .replace(tag, QStringLiteral("<\\1") + parsed->prefix + QStringLiteral("\\2\\3"))
                   .toUtf8();
    }
    static const QRegularExpression dimensionRef(QStringLiteral("(<([A-Za-z_][\\w.-]*:)?dimension\\s+ref=\")[^\"]*\""));
    const QString head = QString(parsed->head).replace(dimensionRef, QStringLiteral("\\1") + QString::fromLatin1(dimension)
                                                                         + QStringLiteral("\""));
    *bytes = head.toUtf8() + data + parsed->tail.toUtf8();
    if (formulaLost)
        removeCalcChain(parts, book.workbookPart);
    return true;
}

} // namespace

std::optional<QString> xlsxSheetNameFault(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A sheet name cannot be empty");
    if (name.size() > kMaxSheetName)
        return QStringLiteral("A sheet name has at most 31 characters: ") + name.left(40);
    for (const QChar ch : name)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            return QStringLiteral("A sheet name cannot hold %1: ").arg(ch) + name;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("A sheet name cannot start or end with an apostrophe: ") + name;
    return std::nullopt;
}

std::optional<double> xlsxNumberOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 32)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // "inf" and "nan" print as they read, but a workbook has no such number.
    if (!ok || !std::isfinite(value) || shortestNumberText(value) != text)
        return std::nullopt;
    return value;
}

std::optional<QString> xlsxSheetFault(const TXlsxSheet &sheet)
{
    if (sheet.rows.size() > size_t(kMaxRows))
        return QStringLiteral("Sheet %1 has %2 rows; a sheet holds at most %3")
            .arg(sheet.name)
            .arg(sheet.rows.size())
            .arg(kMaxRows);
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const QStringList &row = sheet.rows[r];
        if (row.size() > kMaxCols)
            return QStringLiteral("Sheet %1 has %2 columns; a sheet holds at most %3")
                .arg(sheet.name)
                .arg(row.size())
                .arg(kMaxCols);
        for (qsizetype c = 0; c < row.size(); ++c)
            if (row[c].size() > kMaxCellText)
                return QStringLiteral("Cell %1 of sheet %2 holds %3 characters; a workbook cell holds at most %4")
                    .arg(QString::fromLatin1(cellName(int(c) + 1, int(r) + 1)), sheet.name)
                    .arg(row[c].size())
                    .arg(kMaxCellText);
    }
    return std::nullopt;
}

std::optional<QByteArray> buildXlsxWorkbook(const std::vector<TXlsxSheet> &sheets, QString *error)
{
    QString why;
    for (const TXlsxSheet &sheet : sheets) {
        std::optional<QString> fault = xlsxSheetNameFault(sheet.name);
        if (!fault)
            fault = xlsxSheetFault(sheet);
        if (fault) {
            if (error)
                *error = *fault;
            return std::nullopt;
        }
    }
    std::optional<QByteArray> bytes = writeZipPackage(newWorkbookParts(sheets), why);
    if (!bytes && error)
        *error = why;
    return bytes;
}

std::optional<QByteArray> putXlsxSheet(const QByteArray &workbook, const TXlsxSheet &sheet, QString &error,
                                       TZipLimits limits)
{
    std::optional<QString> fault = xlsxSheetNameFault(sheet.name);
    if (!fault)
        fault = xlsxSheetFault(sheet);
    if (fault) {
        error = *fault;
        return std::nullopt;
    }
    const std::unique_ptr<TZipReader> zip = TZipReader::open(workbook, error, limits);
    if (!zip)
        return std::nullopt;
    const std::optional<TXlsxStructure> book = readXlsxStructure(*zip, error);
    if (!book)
        return std::nullopt;
    std::optional<TZipParts> parts = readAllParts(*zip, error);
    if (!parts)
        return std::nullopt;
    const TXlsxSheetEntry *target = nullptr;
    for (const TXlsxSheetEntry &entry : book->sheets)
        if (entry.name.compare(sheet.name, Qt::CaseInsensitive) == 0)
            target = &entry;
    if (target && !target->worksheet) {
        error = QStringLiteral("Sheet %1 holds no cells").arg(target->name);
        return std::nullopt;
    }
    if (target ? !writeOverSheet(*parts, *book, target->part, sheet, error) : !addSheet(*parts, *book, sheet, error))
        return std::nullopt;
    return writeZipPackage(*parts, error);
}

} // namespace controls
