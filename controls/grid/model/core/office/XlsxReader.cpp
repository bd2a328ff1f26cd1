/*
 * Reads .xlsx workbooks: openXlsxWorkbook opens the zip and reads the workbook's structure, then
 * hands both to XlsxWorkbook, which reads one sheet when asked. readSheet walks the sheet part
 * element by element as it unpacks; before the first cell it loads the shared texts and styles
 * once (loadShared, retried if it failed), the styles becoming one flag per cell style saying
 * whether its numbers are dates. Progress for the limits' cancel and deadline checks is measured
 * in the sheet part's unpacked bytes, even while the shared texts are read. isDateFormat decides
 * from a number format's id or code whether it shows a date or time.
 */
#include "controls/grid/model/core/office/XlsxReader.h"

#include "controls/grid/model/core/office/OfficeXml.h"
#include "controls/grid/model/core/office/XlsxSharedTexts.h"
#include "controls/grid/model/core/office/XlsxStructure.h"
#include "controls/grid/model/core/office/XmlPart.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

namespace controls {

namespace {

// A cell's type attribute: what its value is.
enum class CellType { Number, Shared, Text, Boolean, Error, Date };

// Any other value, absent included, reads as a number; an inline string is taken by its <is>
// element whatever its type says.
CellType cellType(QStringView t)
{
    if (t == QStringLiteral("s"))
        return CellType::Shared;
    if (t == QStringLiteral("str"))
        return CellType::Text;
    if (t == QStringLiteral("b"))
        return CellType::Boolean;
    if (t == QStringLiteral("e"))
        return CellType::Error;
    if (t == QStringLiteral("d"))
        return CellType::Date;
    return CellType::Number;
}

class XlsxWorkbook final : public TWorkbookReader {
public:
    XlsxWorkbook(std::unique_ptr<TZipReader> zip, TXlsxStructure book, const TWorkbookLimits &limits)
        : zip_(std::move(zip)), book_(std::move(book)), limits_(limits), shared_(limits)
    {
    }

    QStringList sheetNames() const override
    {
        QStringList names;
        for (const TXlsxSheetEntry &sheet : book_.sheets)
            names << sheet.name;
        return names;
    }
    // at throws for an index outside the sheet list, as in readSheet.
    bool worksheet(int index) const override { return book_.sheets.at(size_t(index)).worksheet; }
    int activeSheet() const override { return book_.activeSheet; }

    std::optional<TSheetCells> readSheet(int index, QString &error) override
    {
        const TXlsxSheetEntry &entry = book_.sheets.at(size_t(index));
        // A sheet the structure found faulty gives that fault without its part being opened.
        if (!entry.fault.isEmpty()) {
            error = entry.fault;
            return std::nullopt;
        }
        // Chart, macro and other non-worksheet sheets read as an empty sheet.
        if (!entry.worksheet)
            return TSheetCells{};
        // The sheet is walked as it unpacks: a million cells' part is not
        // held whole, nor decoded whole. The shared texts are read beside
        // it, as far as its cells ask.
        const std::unique_ptr<TXmlPart> part = TXmlPart::open(*zip_, entry.part, error, [&](qint64, QString &why) {
            return goesOn(progressDone(), progressTotal(), why);
        });
        if (!part)
            return std::nullopt;
        // Set only while the sheet is read, so the shared texts' progress callbacks measure
        // against this sheet; afterwards they report 0 of 0.
        sheet_ = part.get();
        std::optional<TSheetCells> cells = loadShared(error) ? cellsOf(*part, error) : std::nullopt;
        sheet_ = nullptr;
        return cells;
    }

private:
    // Whether the load may go on: `done` of `total` bytes of the parts being
    // walked.
    bool goesOn(qint64 done, qint64 total, QString &error) const
    {
        // e.g. 250 of 1000 bytes asks at 25 percent; an unknown total asks at 0.
        return workbookLoadGoesOn(limits_, total > 0 ? int(done * 100 / total) : 0, error);
    }

    // The sheet's bytes measure the load: the shared texts are read as its
    // cells ask, however far that is; while they are, the load is asked
    // again at the sheet's mark, so that a Cancel or the deadline is heard.
    qint64 progressDone() const { return sheet_ ? sheet_->unpacked() : 0; }
    // A negative claimed size counts as 0, so goesOn asks at 0 percent.
    qint64 progressTotal() const { return sheet_ ? std::max<qint64>(sheet_->claimedSize(), 0) : 0; }

    bool loadShared(QString &error)
    {
        if (sharedLoaded_)
            return true;
        // A shared texts or styles part named but absent from the zip is skipped, not reported.
        if (!book_.sharedStringsPart.isEmpty() && zip_->contains(book_.sharedStringsPart)) {
            const auto watch = [this](qint64, QString &why) { return goesOn(progressDone(), progressTotal(), why); };
            if (!shared_.open(*zip_, book_.sharedStringsPart, watch, error))
                return false;
        }
        if (!book_.stylesPart.isEmpty() && zip_->contains(book_.stylesPart) && !loadStyles(error))
            return false;
        sharedLoaded_ = true;
        return true;
    }

    bool loadStyles(QString &error)
    {
        const std::unique_ptr<TXmlPart> part =
            TXmlPart::open(*zip_, book_.stylesPart, error,
                           [&](qint64, QString &why) { return goesOn(progressDone(), progressTotal(), why); });
        if (!part)
            return false;
        // Custom format codes by their id; a built-in id has none and is judged by id alone.
        std::map<int, QString> codes;
        QXmlStreamReader &xml = part->xml();
        int depth = 0;
        bool inCellXfs = false;
        std::vector<int> formats;
        while (part->next(depth)) {
            if (xml.isStartElement() && xml.name() == QStringLiteral("numFmt")) {
                const QXmlStreamAttributes a = xml.attributes();
                codes[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
            } else if (xml.isStartElement() && xml.name() == QStringLiteral("cellXfs")) {
                inCellXfs = true;
            } else if (xml.isEndElement() && xml.name() == QStringLiteral("cellXfs")) {
                inCellXfs = false;
            } else if (inCellXfs && xml.isStartElement() && xml.name() == QStringLiteral("xf")) {
                // The count of styles is capped by the cell limit; styles past it are not read and
                // their cells read as plain numbers.
                if (qint64(formats.size()) >= limits_.maxCells)
                    break;
                // A cell's s attribute indexes this list by position among cellXfs' xf elements.
                formats.push_back(xml.attributes().value(QStringLiteral("numFmtId")).toInt());
            }
        }
        if (const QString failure = part->failure(); !failure.isEmpty()) {
            error = failure;
            return false;
        }
        if (xml.hasError()) {
            error = QStringLiteral("%1: %2").arg(book_.stylesPart, xml.errorString());
            return false;
        }
        for (const int id : formats)
            dateStyle_.push_back(isDateFormat(id, codes.count(id) ? codes[id] : QString()));
        return true;
    }

    bool dateStyled(int style) const
    {
        // A missing or out-of-range style, such as -1, reads as not a date.
        return style >= 0 && size_t(style) < dateStyle_.size() && dateStyle_[size_t(style)];
    }

    std::optional<TSheetCells> cellsOf(TXmlPart &xml, QString &error)
    {
        TSheetCells sheet;
        int depth = 0;
        int row = 0, column = 0;
        while (xml.next(depth)) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("row")) {
                const int r = xml.attribute(QLatin1StringView("r")).toInt();
                // A row with no r, or a non-positive one, follows the previous row: the first row
                // read is then 1.
                row = r > 0 ? r : row + 1;
                column = 0;
                continue;
            }
            // Cells before any row element are skipped.
            if (xml.name() != QStringLiteral("c") || row == 0)
                continue;
            int c = 0, r = 0;
            // A cell's own reference counts only when its row matches; otherwise it takes the next
            // column, so cells "B3", unnamed, "E3" in row 3 land in columns 2, 3 and 5.
            if (parseCellName(xml.attribute(QLatin1StringView("r")), c, r) && r == row)
                column = c;
            else
                ++column;
            // The largest sheet a spreadsheet holds: 1048576 rows by 16384 columns.
            if (row > 1048576 || column > 16384) {
                error = QStringLiteral("A cell stands outside a sheet's rows and columns");
                return std::nullopt;
            }
            TSheetCell cell{column, row, {}};
            const CellType type = cellType(xml.attribute(QLatin1StringView("t")));
            const int style =
                xml.hasAttribute(QLatin1StringView("s")) ? xml.attribute(QLatin1StringView("s")).toInt() : -1;
            if (!readCell(xml, depth, type, style, cell.value, error)
                || !addSheetCell(sheet, std::move(cell), limits_, error, shared_.size()))
                return std::nullopt;
        }
        if (const QString failure = xml.failure(); !failure.isEmpty()) {
            error = failure;
            return std::nullopt;
        }
        if (xml.hasError()) {
            error = QStringLiteral("The sheet does not read: ") + xml.errorString();
            return std::nullopt;
        }
        if (!checkSheetArea(sheet, limits_, error))
            return std::nullopt;
        return sheet;
    }

    bool readCell(TXmlPart &xml, int &depth, CellType type, int style, TSheetValue &value, QString &error)
    {
        QString v;
        bool hasV = false;
        // Children are read until the cell's end element brings depth back below the cell's own
        // level.
        const int end = depth - 1;
        while (xml.next(depth) && depth > end) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("v")) {
                v = xmlPartElementText(xml, depth);
                hasV = true;
            } else if (xml.name() == QStringLiteral("is")) {
                value = {TSheetValue::Text, xlsxRichText(xml, depth), 0};
                return true;
            }
        }
        // The parse error is left to cellsOf, which checks hasError after its loop.
        if (xml.hasError())
            return true; // the caller reports it
        if (!hasV)
            return true; // a cell with no value counts as an empty text
        bool ok = true;
        if (type == CellType::Shared) {
            const qsizetype index = v.trimmed().toLongLong(&ok);
            const QString *text = ok && index >= 0 ? shared_.text(index, error) : nullptr;
            if (!text) {
                // shared_.text may already have set a reason; the generic one is used only when it
                // did not.
                if (error.isEmpty())
                    error = QStringLiteral("A cell names a text the workbook does not hold");
                return false;
            }
            value = {TSheetValue::Text, *text, 0};
        } else if (type == CellType::Text) {
            value = {TSheetValue::Text, decodeWorkbookText(v), 0};
        } else if (type == CellType::Boolean) {
            // Only "1" is true; "0", "true" or anything else reads as false.
            value = {TSheetValue::Boolean, QString(), v.trimmed() == QStringLiteral("1") ? 1.0 : 0.0};
        } else if (type == CellType::Error) {
            value = {TSheetValue::Error, v, 0};
        } else if (type == CellType::Date) {
            const std::optional<double> serial = isoDateTimeSerial(v);
            // An ISO date that does not convert stays as its text.
            value =
                serial ? TSheetValue{TSheetValue::DateTime, QString(), *serial} : TSheetValue{TSheetValue::Text, v, 0};
        } else {
            const double number = v.trimmed().toDouble(&ok);
            if (!ok) {
                error = QStringLiteral("A number cell holds %1").arg(v.left(40));
                return false;
            }
            if (dateStyled(style))
                value = {TSheetValue::DateTime, QString(), book_.date1904 ? number + kDays1900To1904 : number};
            else
                value = {TSheetValue::Number, QString(), number};
        }
        return true;
    }

    std::unique_ptr<TZipReader> zip_;
    TXlsxStructure book_;
    TWorkbookLimits limits_;
    bool sharedLoaded_ = false;
    TXlsxSharedTexts shared_;
    const TXmlPart *sheet_ = nullptr; // the sheet being read
    std::vector<bool> dateStyle_;
};

} // namespace

bool isDateFormat(int numFmtId, const QString &code)
{
    // These built-in format ids are dates or times by id, whatever code is given.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 45 && numFmtId <= 47)
        || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false;

    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        // Text in double quotes is shown as is, so its letters do not make a date.
        if (ch == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i; // the next character stands for itself or for a space
        } else if (ch == u'[') {
            // [h], [m] and [s] are elapsed times; other brackets are colours
            // and conditions.
            const qsizetype close = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            // [h], [mm] or [ss] is an elapsed time and counts as a date; [Red] or [>100] is passed
            // over.
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside[0])
                && inside.count(inside[0]) == inside.size())
                return true;
            // An unclosed bracket ends the scan with no date found.
            if (close < 0)
                return false;
            i = close;

        } else if (QStringLiteral("dmyhsDMYHS").contains(ch)) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<TWorkbookReader> openXlsxWorkbook(const QByteArray &bytes, QString &error,
                                                  const TWorkbookLimits &limits)
{
    // The archive is opened under the limits' own zip limits.
    std::unique_ptr<TZipReader> zip = TZipReader::open(bytes, error, limits.zip);
    if (!zip)
        return nullptr;
    std::optional<TXlsxStructure> book = readXlsxStructure(*zip, error);
    if (!book)
        return nullptr;
    return std::make_unique<XlsxWorkbook>(std::move(zip), std::move(*book), limits);
}

} // namespace controls
