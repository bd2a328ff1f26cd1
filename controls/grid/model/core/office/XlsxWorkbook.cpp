/*
 * Writes .xlsx workbooks, either new from a list of sheets or by putting one sheet into an
 * existing package. buildXlsxWorkbook checks every sheet, then builds each part as text and zips
 * them. putXlsxSheet opens the package, reads its structure and styles, and writes over the sheet
 * of the same name or adds a new one. Its changed parts are kept in a PackageEdit and zipped with
 * the untouched ones at the end. Both paths turn cells into XML through CellWriter, which asks
 * TXlsxStyles for a cell format for each number format. The styles part is therefore written only
 * after every cell.
 */
#include "controls/grid/model/core/office/XlsxWorkbook.h"

#include "controls/grid/model/core/office/OfficeXml.h"
#include "controls/grid/model/core/office/XlsxStructure.h"
#include "controls/grid/model/core/office/XlsxStyles.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <list>
#include <map>

namespace controls {

namespace {

// The format's own limits on a sheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
constexpr int kMaxSheetName = 31;
constexpr int kMaxCellText = 32767;
// 1 March 1900 as a day count from 30 December 1899: a spreadsheet counts
// the days before it one off (it takes 1900 for a leap year).
constexpr double kFirstTrueDay = 61;

const char *const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char *const kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const kWorksheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char *const kStylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char *const kStylesContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// A cell's name (B7) put straight into the XML: a sheet writes one per
// cell.
void appendCellName(QByteArray &out, int column, int row)
{
    // Columns count in letters with no zero digit: for 28, (27 % 26) gives 'B' and 27 / 26 leaves
    // 1, which gives 'A', read back as "AB", so cellName(28, 7) is "AB7". A column of 0 has no
    // letters.
    char letters[8];
    int count = 0;
    for (; column > 0 && count < int(sizeof letters); column = (column - 1) / 26)
        letters[count++] = char('A' + (column - 1) % 26);
    while (count > 0)
        out += letters[--count];
    char digits[16];
    // to_chars returns the end of the digits it wrote, so the span appended is exactly the row's
    // digits.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, row).ptr - digits);
}

QByteArray cellName(int column, int row)
{
    QByteArray out;
    appendCellName(out, column, row);
    return out;
}

QByteArray attributeText(const QString &value)
{
    QByteArray out;
    appendXmlText(out, value);
    return out;
}

// Writes a sheet's cells: numbers as numbers with their formats, which the
// styles table takes in.
class CellWriter {
public:
    // The writer keeps references, so numberOf and styles must outlive it, and each number cell
    // may add to those styles.
    CellWriter(const TXlsxNumberOf &numberOf, TXlsxStyles &styles, bool date1904)
        : numberOf_(numberOf), styles_(styles), date1904_(date1904)
    {
    }

    // One cell's element, keeping a style the cell had.
    void append(QByteArray &out, int column, int row, const QString &text, const QByteArray &style) const
    {
        out += "<c r=\"";
        appendCellName(out, column, row);
        out += '"';
        // An empty text never becomes a number.
        const std::optional<TXlsxNumber> number = text.isEmpty() ? std::nullopt : numberOf(text);
        // Appended piece by piece: a sheet writes this per cell, and a
        // joined text would be a new array each time.
        if (number) {
            // A number without a format keeps the cell's own style; one with a format gets a style
            // from styleFor built on the cell's old one.
            const QByteArray s = number->format.isEmpty() ? style : styles_.styleFor(style, number->format);
            appendStyle(out, s);
            out += "><v>";
            out += shortestNumberText(number->value).toLatin1();
            out += "</v></c>";
            return;
        }
        appendStyle(out, style);
        // An empty cell is written only to carry its style, as an element with no value.
        if (text.isEmpty()) {
            out += "/>";
        } else {
            // preserve keeps a text's leading and trailing spaces, which XML readers could
            // otherwise drop.
            out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            appendWorkbookText(out, text);
            out += "</t></is></c>";
        }
    }

private:
    static void appendStyle(QByteArray &out, const QByteArray &style)
    {
        if (style.isEmpty())
            return;
        out += " s=\"";
        out += style;
        out += '"';
    }

    // The number the text stands for, a date as the workbook counts days;
    // none for a date the workbook cannot show.
    std::optional<TXlsxNumber> numberOf(const QString &text) const
    {
        // Without a numberOf, only texts that xlsxNumberOf takes become numbers, with no format
        // and never as dates.
        if (!numberOf_) {
            const std::optional<double> value = xlsxNumberOf(text);
            return value ? std::optional<TXlsxNumber>(TXlsxNumber{*value, false, QString()}) : std::nullopt;
        }
        std::optional<TXlsxNumber> number = numberOf_(text);
        if (!number || !std::isfinite(number->value))
            return std::nullopt;
        if (number->date) {
            // A date is refused when it would fall before the first day the workbook counts right:
            // before kFirstTrueDay in the 1900 count, or, in the 1904 count, before its start,
            // since the shift below would make it negative.
            if (number->value < (date1904_ ? kDays1900To1904 : kFirstTrueDay))
                return std::nullopt;
            if (date1904_)
                number->value -= kDays1900To1904;
        }
        return number;
    }

    const TXlsxNumberOf &numberOf_;
    TXlsxStyles &styles_;
    bool date1904_;
};

// A sheet's rows: per row number its attributes, per column its element.
struct SheetRow {
    QByteArray attributes;
    // Cells are keyed by column in a map, so they come out in column order whatever order they
    // were put in.
    std::map<int, QByteArray> cells;
};
using SheetRows = std::map<int, SheetRow>;

void putSheetCells(SheetRows &rows, const TXlsxSheet &sheet, const CellWriter &writer,
                   const std::map<std::pair<int, int>, QByteArray> &styles)
{
    // Each given cell replaces the element at its place, an empty unstyled one removes it, and
    // cells beyond the given rows and columns stay as they were.
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const int row = int(r) + 1;
        for (qsizetype c = 0; c < sheet.rows[r].size(); ++c) {
            const int column = int(c) + 1;
            const auto style = styles.find({row, column});
            // A cell keeps the style it had in the sheet, so writing over it keeps its look.
            const QByteArray s = style == styles.end() ? QByteArray() : style->second;
            const QString &text = sheet.rows[r][c];
            if (text.isEmpty() && s.isEmpty()) {
                auto it = rows.find(row);
                if (it != rows.end())
                    it->second.cells.erase(column);
                continue;
            }
            QByteArray element;
            // rows[row] makes a row entry only for a cell that is written, never for one removed.
            writer.append(element, column, row, text, s);
            rows[row].cells[column] = std::move(element);
        }
    }
}

QByteArray sheetDataOf(const SheetRows &rows, QByteArray &dimension)
{
    QByteArray out = "<sheetData>";
    // firstCol starts above any column so the first min takes it, and a row of 0 means none yet,
    // since rows count from 1.
    int firstCol = kMaxCols + 1, lastCol = 0, firstRow = 0, lastRow = 0;
    for (const auto &[row, content] : rows) {
        // A row with neither cells nor kept attributes is left out; one with attributes but no
        // cells is written empty and does not widen the range.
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
    // The range takes the extreme columns and rows apart: cells at B2 and D5 give "B2:D5", and a
    // sheet without cells gives "A1".
    dimension = lastCol ? cellName(firstCol, firstRow) + ':' + cellName(lastCol, lastRow) : QByteArray("A1");
    return out;
}

// The used range of a new sheet, "A1" for one without cells.
QByteArray newSheetDimension(const TXlsxSheet &sheet)
{
    int firstCol = kMaxCols + 1, lastCol = 0, firstRow = 0, lastRow = 0;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const QStringList &texts = sheet.rows[r];
        // Empty texts at either end of a row are trimmed; a row of only empty texts has first past
        // last and is skipped.
        qsizetype first = 0, last = texts.size() - 1;
        while (first <= last && texts[first].isEmpty())
            ++first;
        if (first > last)
            continue;
        // This stops at the latest at `first`, which holds a text.
        while (texts[last].isEmpty())
            --last;
        firstCol = std::min(firstCol, int(first) + 1);
        lastCol = std::max(lastCol, int(last) + 1);
        if (!firstRow)
            firstRow = int(r) + 1;
        lastRow = int(r) + 1;
    }
    return lastCol ? cellName(firstCol, firstRow) + ':' + cellName(lastCol, lastRow) : QByteArray("A1");
}

// A new sheet holds only the texts it is given, in order: its XML is
// written as the cells are walked, a row only where a cell is.
QByteArray newSheetXml(const TXlsxSheet &sheet, const CellWriter &writer)
{
    // The range is found by a walk of its own before the cells, since the dimension comes ahead of
    // the data.
    QByteArray out = kXmlHead + QByteArray("<worksheet xmlns=\"") + kSpreadsheetNs + "\"><dimension ref=\""
                     + newSheetDimension(sheet) + "\"/><sheetData>";
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const QStringList &texts = sheet.rows[r];
        bool open = false;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            if (texts[c].isEmpty())
                continue;
            if (!open) {
                // The row opens at its first non-empty cell, so a row of empty texts writes
                // nothing.
                out += "<row r=\"" + QByteArray::number(qulonglong(r + 1)) + "\">";
                open = true;
            }
            // New cells have no style of their own, so a number gets only the style its format
            // needs.
            writer.append(out, int(c) + 1, int(r) + 1, texts[c], QByteArray());
        }
        if (open)
            out += "</row>";
    }
    out += "</sheetData></worksheet>";
    return out;
}

// The parts of a new workbook.
std::optional<TZipParts> newWorkbookParts(const std::vector<TXlsxSheet> &sheets, const TXlsxNumberOf &numberOf,
                                          QString &error)
{
    // The content types, workbook and its relationships grow together per sheet: styles take rId1,
    // so sheet i is sheet{i+1}.xml with rId{i+2}, the first being sheet1.xml with rId2.
    QByteArray types =
        QByteArray(kXmlHead)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" ContentType=\""
        + kStylesContent + "\"/>";
    QByteArray book = QByteArray(kXmlHead) + "<workbook xmlns=\"" + kSpreadsheetNs + "\" xmlns:r=\""
                      + kRelationshipsNs.toLatin1() + "\"><sheets>";
    QByteArray rels = QByteArray(kXmlHead)
                      + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\""
                      + kStylesType + "\" Target=\"styles.xml\"/>";
    TXlsxStyles styles;
    // Starting from the plain part gives the new workbook a cellXfs that number formats can be
    // added to.
    if (!styles.read(TXlsxStyles::plainPart(), error))
        return std::nullopt;
    TZipParts sheetParts;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        const QByteArray id = "rId" + QByteArray::number(qulonglong(i + 2));
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + kWorksheetContent + "\"/>";
        book += "<sheet name=\"" + attributeText(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + kWorksheetType + "\" Target=\"worksheets/sheet" + n
                + ".xml\"/>";
        sheetParts.emplace_back(QStringLiteral("xl/worksheets/sheet") + QString::fromLatin1(n) + QStringLiteral(".xml"),
                                newSheetXml(sheets[i], CellWriter(numberOf, styles, false)));
    }
    types += "</Types>";
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    // The styles are written only after every sheet, since each sheet's cells may add formats.
    const std::optional<QByteArray> stylesPart = styles.written();
    if (!stylesPart) {
        error = QStringLiteral("The workbook's styles cannot take the number formats");
        return std::nullopt;
    }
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
        {QStringLiteral("xl/styles.xml"), *stylesPart}};
    for (auto &part : sheetParts)
        parts.push_back(std::move(part));
    return parts;
}

// The parts a save changes, read from the package when first asked for;
// every other part is copied as it is stored. Names compare as the
// package's do (samePartName).
class PackageEdit {
public:
    explicit PackageEdit(TZipReader &zip) : zip_(zip) {}

    // A part is there when it was changed or put, or when the package stores it and it was not
    // removed.
    bool contains(const QString &name) const { return find(name) || (zip_.contains(name) && !removed(name)); }

    // The part to change; null, with the reason, when it is missing or
    // does not unpack.
    QByteArray *edit(const QString &name, QString &error)
    {
        // The first edit unpacks the part into changed_ and later edits return that same copy, so
        // changes build on one another.
        if (QByteArray *bytes = find(name))
            return bytes;
        if (!zip_.contains(name) || removed(name)) {
            error = QStringLiteral("The package has no part ") + name;
            return nullptr;
        }
        std::optional<QByteArray> bytes = zip_.part(name, error);
        if (!bytes)
            return nullptr;
        // A list keeps the returned pointer good while other parts are added.
        changed_.emplace_back(name, std::move(*bytes));
        return &changed_.back().second;
    }

    // The part as it stands, to read only.
    std::optional<QByteArray> read(const QString &name, QString &error)
    {
        if (const QByteArray *bytes = find(name))
            return *bytes;
        return zip_.part(name, error);
    }

    // The part put in, in place of one of that name or after the others.
    void put(const QString &name, QByteArray bytes)
    {
        // A part removed and then put again is found through changed_ once more.
        if (QByteArray *old = find(name))
            *old = std::move(bytes);
        else
            changed_.emplace_back(name, std::move(bytes));
    }

    QStringList names() const
    {
        QStringList all;
        // Stored parts come first in their order, then parts new to the package that no stored
        // name matches.
        for (const QString &name : zip_.names())
            if (!removed(name))
                all << name;
        for (const auto &part : changed_)
            if (std::none_of(all.begin(), all.end(), [&](const QString &n) { return samePartName(n, part.first); }))
                all << part.first;
        return all;
    }

    void remove(const QString &name)
    {
        // Removing drops any pending change to the part too, so it is neither written nor kept.
        changed_.remove_if([&](const auto &part) { return samePartName(part.first, name); });
        removed_ << name;
    }

    std::optional<QByteArray> written(QString &error)
    {
        // Only the changed parts and removed names are handed on; the package copies the rest as
        // stored.
        return zip_.rewritten(TZipParts(changed_.begin(), changed_.end()), removed_, error);
    }

private:
    QByteArray *find(const QString &name) const
    {
        // find is const but hands out a changed part to edit, which the mutable list allows.
        for (auto &part : changed_)
            if (samePartName(part.first, name))
                return &part.second;
        return nullptr;
    }

    bool removed(const QString &name) const
    {
        return std::any_of(removed_.begin(), removed_.end(), [&](const QString &r) { return samePartName(r, name); });
    }

    TZipReader &zip_;
    // A list, so that a part handed out stays where it is.
    mutable std::list<std::pair<QString, QByteArray>> changed_;
    QStringList removed_;
};

// The existing sheet's cells and rows, each element kept as written.
struct ParsedSheet {
    QString head;   // up to <sheetData>
    QString tail;   // after </sheetData>
    QString prefix; // the namespace prefix of the sheet's elements, with its ':'
    SheetRows rows;
    std::map<std::pair<int, int>, QByteArray> styles;
    std::map<std::pair<int, int>, bool> formulas;
};

std::optional<ParsedSheet> parseSheet(const QByteArray &bytes, QString &error)
{
    const QString text = QString::fromUtf8(bytes);
    // Group 1 is the element's prefix with its ':', group 2 is the '/' of a self-closing tag.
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
        // The data ends at the first closing tag after its start, which must carry the same
        // prefix.
        const qsizetype end = text.indexOf(close, m.capturedEnd());
        if (end < 0) {
            error = QStringLiteral("The sheet's cell data has no end");
            return std::nullopt;
        }
        inner = text.mid(m.capturedEnd(), end - m.capturedEnd());
        sheet.tail = text.mid(end + close.size());
    } else {
        // A self-closing sheetData has no cells, only the text after it.
        sheet.tail = text.mid(m.capturedEnd());
    }
    // The cells are read without their namespaces, which the sheet's root
    // declares; their elements are copied as they stand.
    const QString wrapped = QStringLiteral("<w>") + inner + QStringLiteral("</w>");
    // Wrapped in <w>, rows stand at depth 2 and their cells at depth 3.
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
            // A row without a number, or with one of 0 or less, follows the one before: rows 3 and
            // then one without r make 4.
            row = r > 0 ? r : row + 1;
            column = 0;
            QByteArray kept;
            // r and spans are dropped; sheetDataOf writes each row's number again.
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
            // A cell's own name is used only when it lies in this row; otherwise the cell takes
            // the next column, so r="C5" in row 5 is column 3 and a following cell without r is
            // column 4.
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
            // The slice runs from the cell's start tag to the end of its end tag, the whole cell
            // as written.
            QString element = wrapped.mid(cellStart, xml.characterOffset() - cellStart);
            // The cell's place is written into it, for it may move among
            // new neighbours.
            static const QRegularExpression place(QStringLiteral("\\sr=\"[^\"]*\""));
            element.remove(place);
            // The new r goes right after "<" and the name, at 1 + 3 = 4 for "<x:c".
            element.insert(1 + cellName.size(), QStringLiteral(" r=\"%1%2\"").arg(columnLetters(column)).arg(row));
            // A later cell at the same place replaces an earlier one.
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

void removeCalcChain(PackageEdit &package, const QString &workbookPart)
{
    // The calculation chain names formula cells; one written over leaves it
    // wrong, and a spreadsheet rebuilds it when it is missing.
    static const QRegularExpression chainOverride(QStringLiteral("<Override[^>]*calcChain[^>]*/>"));
    static const QRegularExpression chainRelation(QStringLiteral("<Relationship[^>]*calcChain[^>]*/>"));
    // Failures are ignored: a part the package lacks has nothing to remove.
    QString ignored;
    if (QByteArray *types = package.edit(QStringLiteral("[Content_Types].xml"), ignored))
        *types = QString::fromUtf8(*types).remove(chainOverride).toUtf8();
    if (QByteArray *rels = package.edit(relationshipsPartOf(workbookPart), ignored))
        *rels = QString::fromUtf8(*rels).remove(chainRelation).toUtf8();
    // Every part whose name ends in calcchain.xml is removed, whatever folder holds it.
    for (const QString &name : package.names())
        if (partNameKey(name).endsWith(QStringLiteral("calcchain.xml")))
            package.remove(name);
}

bool insertBefore(QByteArray &part, const QRegularExpression &closing, const QByteArray &element, QString &prefix)
{
    const QString text = QString::fromUtf8(part);
    const QRegularExpressionMatch m = closing.match(text);
    if (!m.hasMatch())
        return false;
    // The prefix is taken from the closing tag, and every "<@" in the element becomes "<" with it,
    // so what is put in matches the part's own elements.
    prefix = m.captured(1);
    QString changed = text;
    changed.insert(m.capturedStart(),
                   QString::fromUtf8(element).replace(QStringLiteral("<@"), QStringLiteral("<") + prefix));
    part = changed.toUtf8();
    return true;
}

// A part new to the package: its relationship from the workbook and its
// content type. `target` is relative to the workbook's folder.
bool addWorkbookPart(PackageEdit &package, const TXlsxStructure &book, const QString &target, const char *type,
                     const char *content, QByteArray *relId, QString &error)
{
    const QString folder = book.workbookPart.left(book.workbookPart.lastIndexOf(u'/') + 1);
    // The relationships are opened before the content types; when they fail, the types are not
    // tried and the error is theirs.
    QByteArray *rels = package.edit(relationshipsPartOf(book.workbookPart), error);
    QByteArray *types = rels ? package.edit(QStringLiteral("[Content_Types].xml"), error) : nullptr;
    if (!types)
        return false;
    const QString relsText = QString::fromUtf8(*rels);
    int id = 1;
    // Ids are tried as "rIdX1", "rIdX2" and on until one is not in the text.
    while (relsText.contains(QStringLiteral("Id=\"rIdX%1\"").arg(id)))
        ++id;
    const QByteArray newId = "rIdX" + QByteArray::number(id);
    static const QRegularExpression relsEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?Relationships>"));
    static const QRegularExpression typesEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?Types>"));
    QString prefix;
    if (!insertBefore(*rels, relsEnd,
                      "<@Relationship Id=\"" + newId + "\" Type=\"" + type + "\" Target=\"" + target.toUtf8() + "\"/>",
                      prefix)
        || !insertBefore(
            *types, typesEnd,
            "<@Override PartName=\"/" + (folder + target).toUtf8() + "\" ContentType=\"" + content + "\"/>", prefix)) {
        error = QStringLiteral("The workbook's parts do not read");
        return false;
    }
    if (relId)
        *relId = newId;
    return true;
}

bool addSheet(PackageEdit &package, const TXlsxStructure &book, const TXlsxSheet &sheet, const CellWriter &writer,
              QString &error)
{
    const QString folder = book.workbookPart.left(book.workbookPart.lastIndexOf(u'/') + 1);
    int n = 1;
    // The first number with no part of that name is taken, so a gap is filled before any new
    // number.
    while (package.contains(folder + QStringLiteral("worksheets/sheet%1.xml").arg(n)))
        ++n;
    const QString target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
    QByteArray relId;
    if (!addWorkbookPart(package, book, target, kWorksheetType, kWorksheetContent, &relId, error))
        return false;
    QByteArray *workbook = package.edit(book.workbookPart, error);
    if (!workbook)
        return false;
    int sheetId = 0;
    static const QRegularExpression ids(QStringLiteral("sheetId=\"(\\d+)\""));
    // The new sheet's id is one above the highest in the workbook, and 1 when it has none.
    for (const QRegularExpressionMatch &m : ids.globalMatch(QString::fromUtf8(*workbook)))
        sheetId = std::max(sheetId, m.captured(1).toInt());
    static const QRegularExpression sheetsEnd(QStringLiteral("</([A-Za-z_][\\w.-]*:)?sheets>"));
    QString prefix;
    // The sheet declares the relationships namespace itself, so r:id holds whatever prefix the
    // workbook's root uses.
    if (!insertBefore(*workbook, sheetsEnd,
                      "<@sheet xmlns:r=\"" + kRelationshipsNs.toLatin1() + "\" name=\"" + attributeText(sheet.name)
                          + "\" sheetId=\"" + QByteArray::number(sheetId + 1) + "\" r:id=\"" + relId + "\"/>",
                      prefix)) {
        error = QStringLiteral("The workbook's parts do not read");
        return false;
    }
    package.put(folder + target, newSheetXml(sheet, writer));
    return true;
}

bool writeOverSheet(PackageEdit &package, const TXlsxStructure &book, const QString &part, const TXlsxSheet &sheet,
                    const CellWriter &writer, QString &error)
{
    QByteArray *bytes = package.edit(part, error);
    if (!bytes)
        return false;
    std::optional<ParsedSheet> parsed = parseSheet(*bytes, error);
    if (!parsed)
        return false;
    bool formulaLost = false;
    // Every cell within the given rows and columns is written over, so a formula anywhere in that
    // range, such as one at row 2, column 3 with three texts given for row 2, is lost.
    for (const auto &[at, formula] : parsed->formulas)
        if (at.first <= int(sheet.rows.size()) && at.second <= sheet.rows[size_t(at.first - 1)].size())
            formulaLost = true;
    putSheetCells(parsed->rows, sheet, writer, parsed->styles);
    QByteArray dimension;
    QByteArray data = sheetDataOf(parsed->rows, dimension);
    // sheetDataOf writes unprefixed names; these get the sheet's prefix, while kept cells already
    // carry it and do not match.
    if (!parsed->prefix.isEmpty()) {
        static const QRegularExpression tag(QStringLiteral("<(/?)(sheetData|row|c|v|is|t)([ >/])"));
        data = QString::fromUtf8(data)
                   .replace(tag, QStringLiteral("<\\1") + parsed->prefix + QStringLiteral("\\2\\3"))
                   .toUtf8();
    }
    // A head with no dimension element is left as it was.
    static const QRegularExpression dimensionRef(QStringLiteral("(<([A-Za-z_][\\w.-]*:)?dimension\\s+ref=\")[^\"]*\""));
    const QString head =
        QString(parsed->head)
            .replace(dimensionRef, QStringLiteral("\\1") + QString::fromLatin1(dimension) + QStringLiteral("\""));
    *bytes = head.toUtf8() + data + parsed->tail.toUtf8();
    if (formulaLost)
        removeCalcChain(package, book.workbookPart);
    return true;
}

// The workbook's styles, read so that number formats can be added; a
// workbook without a styles part gets the plain one.
bool readStyles(PackageEdit &package, const TXlsxStructure &book, TXlsxStyles &styles, QString &error)
{
    // A workbook without styles starts from the plain part, which writeStyles then adds.
    if (book.stylesPart.isEmpty() || !package.contains(book.stylesPart))
        return styles.read(TXlsxStyles::plainPart(), error);
    const std::optional<QByteArray> bytes = package.read(book.stylesPart, error);
    return bytes && styles.read(*bytes, error);
}

bool writeStyles(PackageEdit &package, const TXlsxStructure &book, const TXlsxStyles &styles, QString &error)
{
    // Unchanged styles leave the part alone, and a workbook without one gets none.
    if (!styles.changed())
        return true;
    const std::optional<QByteArray> bytes = styles.written();
    if (!bytes) {
        error = QStringLiteral("The workbook's styles cannot take the number formats");
        return false;
    }
    if (!book.stylesPart.isEmpty() && package.contains(book.stylesPart)) {
        package.put(book.stylesPart, *bytes);
        return true;
    }
    const QString folder = book.workbookPart.left(book.workbookPart.lastIndexOf(u'/') + 1);
    int n = 0;
    QString target = QStringLiteral("styles.xml");
    // A new part takes the first free name among styles.xml, styles1.xml and on.
    while (package.contains(folder + target))
        target = QStringLiteral("styles%1.xml").arg(++n);
    if (!addWorkbookPart(package, book, target, kStylesType, kStylesContent, nullptr, error))
        return false;
    package.put(folder + target, *bytes);
    return true;
}

} // namespace

std::optional<QString> xlsxSheetNameFault(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A sheet name cannot be empty");
    // The message shows at most 40 characters of the name.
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
    // A text of more than 32 characters is never read as a number.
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
    // The first limit a sheet passes is reported: its rows, then row by row its columns and its
    // cells' lengths.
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

std::optional<QByteArray> buildXlsxWorkbook(const std::vector<TXlsxSheet> &sheets, QString *error,
                                            const TXlsxNumberOf &numberOf)
{
    QString why;
    // Every sheet is checked before any part is built, so a fault in the last sheet writes
    // nothing.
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
    std::optional<TZipParts> parts = newWorkbookParts(sheets, numberOf, why);
    // The zip is written only when the parts are built; either failure's reason reaches `error`
    // when one is given.
    std::optional<QByteArray> bytes = parts ? writeZipPackage(*parts, why) : std::nullopt;
    if (!bytes && error)
        *error = why;
    return bytes;
}

std::optional<QByteArray> putXlsxSheet(const QByteArray &workbook, const TXlsxSheet &sheet, QString &error,
                                       TZipLimits limits, const TXlsxNumberOf &numberOf)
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
    const TXlsxSheetEntry *target = nullptr;
    // Sheet names match without regard to case, and with several matching, the last is written
    // over.
    for (const TXlsxSheetEntry &entry : book->sheets)
        if (entry.name.compare(sheet.name, Qt::CaseInsensitive) == 0)
            target = &entry;
    // A sheet of another kind, such as a chart sheet, cannot be written over and is not added
    // beside.
    if (target && !target->worksheet) {
        error = QStringLiteral("Sheet %1 holds no cells").arg(target->name);
        return std::nullopt;
    }
    PackageEdit package(*zip);
    TXlsxStyles styles;
    if (!readStyles(package, *book, styles, error))
        return std::nullopt;
    // The writer shares the styles with writeStyles below and shifts dates when the workbook
    // counts from 1904.
    const CellWriter writer(numberOf, styles, book->date1904);
    if (target ? !writeOverSheet(package, *book, target->part, sheet, writer, error)
               : !addSheet(package, *book, sheet, writer, error))
        return std::nullopt;
    // Styles go last, after the sheet has added every number format it needs.
    if (!writeStyles(package, *book, styles, error))
        return std::nullopt;
    return package.written(error);
}

} // namespace controls
