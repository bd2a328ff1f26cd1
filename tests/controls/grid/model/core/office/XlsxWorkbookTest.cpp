// Workbooks written and read: every text keeps every character and every
// number every digit; workbooks other programs wrote read as they show;
// damaged and oversized ones are refused with the reason.
#include "OfficeFiles.h"

#include "controls/grid/model/core/office/SheetCells.h"
#include "controls/grid/model/core/office/XlsReader.h"
#include "controls/grid/model/core/office/XlsxReader.h"
#include "controls/grid/model/core/office/XlsxSharedTexts.h"
#include "controls/grid/model/core/office/XlsxWorkbook.h"
#include "controls/grid/model/core/office/XmlPart.h"

#include <QLocale>

using namespace controls;
using officetest::fixtureBytes;
using officetest::partOf;
using officetest::zipOf;

namespace {

// Opens the bytes and reads sheet 0 under the given limits. It reports failures with EXPECT rather
// than ASSERT, because gtest's ASSERT macros return from the enclosing function and so only fit
// functions returning void. On any failure it hands back an empty TSheetCells, so the calling test
// goes on and fails at its own checks.
TSheetCells readFirstSheet(const QByteArray &bytes, const TWorkbookLimits &limits = {})
{
    QString error;
    const auto book = openXlsxWorkbook(bytes, error, limits);
    EXPECT_TRUE(book) << error.toStdString();
    if (!book)
        return {};
    const auto cells = book->readSheet(0, error);
    EXPECT_TRUE(cells) << error.toStdString();
    return cells.value_or(TSheetCells{});
}

// Finds a cell by walking every cell in turn, with columns and rows counted from 1 (A1 is 1,1). It
// returns a pointer into sheet.cells, which stays valid only while that TSheetCells lives
// unchanged. A nullptr means no cell is listed at that place, which differs from a listed cell
// whose value is empty.
const TSheetValue *valueAt(const TSheetCells &sheet, int column, int row)
{
    for (const TSheetCell &cell : sheet.cells)
        if (cell.column == column && cell.row == row)
            return &cell.value;
    return nullptr;
}

QString shown(const TSheetValue *value)
{
    if (!value)
        return QStringLiteral("<none>");
    return value->kind == TSheetValue::Number ? QString::number(value->number, 'g', QLocale::FloatingPointShortest)
                                              : value->text;
}

} // namespace

// Each case goes into its own one-column row, so case i lands at column 1, row i + 1. The workbook
// is then read back, and each cell must match in both kind and characters.
TEST(XlsxWorkbook, EveryTextAndNumberReadsBackAsItWasWritten)
{
    // text is what the cell is given; number says whether the reader must report it as a number
    // rather than as a text.
    struct Case {
        QString text;
        bool number;
    };
    // An embedded NUL is not a character XML 1.0 can carry, yet it must come back from the round
    // trip.
    const QString nul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    // inf, nan and -inf would parse as doubles, yet must stay texts. 007 and 1.50 stay texts
    // because a number would lose their leading zeros and trailing zero. _x0041_ must come back
    // literally, not as the escape a reader decodes to A. 0x1F and 0xFFFF are not characters XML
    // 1.0 allows, so the writer must carry them another way.
    const Case cases[] = {{"inf", false},
                          {"nan", false},
                          {"-inf", false},
                          {"0.30000000000000004", true},
                          {"12.5", true},
                          {"-3", true},
                          {"007", false},
                          {"1.50", false},
                          {nul, false},
                          {"_x0041_", false},
                          {"x\ny\tz", false},
                          {"  two leading", false},
                          {QString::fromUtf8("K\u00f6ln \u20ac \U0001F600"), false},
                          {QString(QChar(0x1F)) + QChar(0xFFFF), false},
                          {"a & <b> \"c\"", false}};
    TXlsxSheet sheet{"Data", {}};
    for (const Case &c : cases)
        sheet.rows.push_back({c.text});
    QString error;
    const std::optional<QByteArray> bytes = buildXlsxWorkbook({sheet}, &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    // The written sheet part is checked as well. The number must be stored with no t attribute and
    // all 17 significant digits. The text inf must be stored as an inline string, where no reader
    // could take it for a number.
    const QByteArray xml = partOf(*bytes, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains("<c r=\"A4\"><v>0.30000000000000004</v></c>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<c r=\"A1\" t=\"inlineStr\">")) << "a text 'inf' is no number";
    const TSheetCells read = readFirstSheet(*bytes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TSheetValue *value = valueAt(read, 1, int(i) + 1);
        // This guard stops the test before value->kind is read through a null pointer.
        ASSERT_TRUE(value) << i;
        EXPECT_EQ(value->kind, cases[i].number ? TSheetValue::Number : TSheetValue::Text) << i;
        EXPECT_EQ(shown(value), cases[i].text) << i;
    }
}

TEST(XlsxWorkbook, AWorkbookLimitNamesTheCellAndTheReason)
{
    // Row 2's second cell holds 32,768 characters, one more than a cell may hold. The error names
    // the cell as B2 (column B, row 2) and names the sheet.
    TXlsxSheet sheet{"Data", {{"a", "b"}, {"c", QString(32768, u'x')}}};
    QString error;
    EXPECT_FALSE(buildXlsxWorkbook({sheet}, &error));
    EXPECT_EQ(error,
              QStringLiteral("Cell B2 of sheet Data holds 32768 characters; a workbook cell holds at most 32767"));
    // Chopping one character leaves exactly 32,767, the largest length accepted, and the same
    // sheet then builds.
    sheet.rows[1][1].chop(1);
    EXPECT_TRUE(buildXlsxWorkbook({sheet}, &error));
}

TEST(XlsxWorkbook, AWorkbookAnotherProgramWroteReadsAsItShows)
{
    QString error;
    const auto book = openXlsxWorkbook(fixtureBytes("openpyxl.xlsx"), error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"Meters", "Second"}));
    // activeSheet counts from 0, so 1 is the second sheet, Second.
    EXPECT_EQ(book->activeSheet(), 1);
    const auto meters = book->readSheet(0, error);
    ASSERT_TRUE(meters);
    // The bounds are 1-based columns and rows: (3, 2, 5, 5) is the range C2:E5, not starting at
    // A1.
    EXPECT_EQ(std::tie(meters->firstColumn, meters->firstRow, meters->lastColumn, meters->lastRow),
              std::make_tuple(3, 2, 5, 5));
    EXPECT_EQ(valueAt(*meters, 3, 3)->text, QStringLiteral("  leading"));
    EXPECT_EQ(valueAt(*meters, 5, 3)->kind, TSheetValue::DateTime);
    EXPECT_EQ(valueAt(*meters, 5, 3)->number, 45296.0);
    // Dates come back as serial day numbers with kind DateTime. 45297.4375 is a day plus 0.4375 of
    // a day, which is 10 hours 30 minutes.
    EXPECT_EQ(valueAt(*meters, 5, 4)->number, 45297.4375);
    EXPECT_EQ(valueAt(*meters, 3, 4)->kind, TSheetValue::Boolean);
    EXPECT_EQ(valueAt(*meters, 4, 4)->kind, TSheetValue::Error);
    EXPECT_EQ(valueAt(*meters, 3, 5)->text, QString::fromUtf8("K\u00f6ln \u20ac"));
    EXPECT_EQ(valueAt(*meters, 5, 5)->kind, TSheetValue::Number);
    // D5 lies inside the range but holds nothing, so no cell is listed there.
    EXPECT_EQ(valueAt(*meters, 4, 5), nullptr);
}

TEST(XlsxWorkbook, SharedRichAndPhoneticTextsReadAsTheirShownText)
{
    // The targets take forms a writer may choose: an absolute /xl/workbook.xml counted from the
    // package root, and ../xl/strings.xml, which climbs out of xl and back in. The relationship
    // types match the standard ones only in their last path segment, and they still resolve.
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"r1\" Type=\"http://x/officeDocument\" Target=\"/xl/workbook.xml\"/>"
                            "</Relationships>";
    const QByteArray bookRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"s\" Type=\"http://x/worksheet\" Target=\"worksheets/one.xml\"/>"
        "<Relationship Id=\"t\" Type=\"http://x/sharedStrings\" Target=\"../xl/strings.xml\"/></Relationships>";
    const QByteArray book = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"s\"/></sheets></workbook>";
    // Entry 1 joins the texts of its two runs, keeping the trailing blank that xml:space
    // preserves, and leaves out the phonetic run. Entry 2 holds an _x0009_ escape that reads as a
    // tab.
    const QByteArray strings = "<sst><si><t>plain</t></si><si><r><t>ri</t></r><r><t xml:space=\"preserve\">ch "
                               "</t></r><rPh><t>PHONETIC</t></rPh></si><si><t>_x0009_tab</t></si></sst>";
    // No row numbers and no cell names: each follows the one before.
    const QByteArray sheet =
        "<worksheet><sheetData><row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c></row>"
        "<row><c t=\"s\"><v>2</v></c><c t=\"str\"><v>formula</v></c></row></sheetData></worksheet>";
    // No [Content_Types].xml part is included, and the sheet still reads.
    const TSheetCells read = readFirstSheet(zipOf({{"_rels/.rels", rels},
                                                   {"xl/_rels/workbook.xml.rels", bookRels},
                                                   {"xl/workbook.xml", book},
                                                   {"xl/strings.xml", strings},
                                                   {"xl/worksheets/one.xml", sheet}}));
    EXPECT_EQ(shown(valueAt(read, 1, 1)), QStringLiteral("rich "));
    EXPECT_EQ(shown(valueAt(read, 2, 1)), QStringLiteral("plain"));
    EXPECT_EQ(shown(valueAt(read, 1, 2)), QStringLiteral("\ttab"));
    // A cell typed str (a formula's cached text) gives its v element as a text.
    EXPECT_EQ(shown(valueAt(read, 2, 2)), QStringLiteral("formula"));
}

// Each case starts from one good workbook and changes a single part, so the reason reported can
// only come from that change.
TEST(XlsxWorkbook, DamagedWorkbooksAreRefusedWithTheReason)
{
    TXlsxSheet good{"S", {{"a"}}};
    const QByteArray base = *buildXlsxWorkbook({good});
    // Points A1 at shared text 0, adds a sharedStrings relationship and adds a strings.xml part
    // holding the given table. A damaged table is therefore met only while the sheet is read.
    const auto withStrings = [&](const QByteArray &strings) {
        QString error;
        auto zip = TZipReader::open(base, error);
        auto parts = readAllParts(*zip, error).value();
        for (auto &part : parts) {
            if (part.first == QStringLiteral("xl/worksheets/sheet1.xml"))
                part.second = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                              "</sheetData></worksheet>";
            else if (part.first == QStringLiteral("xl/_rels/workbook.xml.rels"))
                part.second.replace("</Relationships>", "<Relationship Id=\"rS\" Type=\"http://x/sharedStrings\" "
                                                        "Target=\"strings.xml\"/></Relationships>");
        }
        parts.emplace_back(QStringLiteral("xl/strings.xml"), strings);
        return zipOf(parts);
    };
    // Replaces only the sheet part's bytes; the relationships and the workbook part stay as the
    // writer made them.
    const auto withSheet = [&](const QByteArray &xml) {
        QString error;
        auto zip = TZipReader::open(base, error);
        auto parts = readAllParts(*zip, error).value();
        for (auto &part : parts) {
            if (part.first == QStringLiteral("xl/worksheets/sheet1.xml"))
                part.second = xml;
        }
        return zipOf(parts);
    };
    // Appends one more part under the given name without removing any, so the package can hold two
    // spellings of one part.
    const auto withPart = [&](const QString &name, const QByteArray &bytes) {
        QString error;
        auto parts = readAllParts(*TZipReader::open(base, error), error).value();
        parts.emplace_back(name, bytes);
        return zipOf(parts);
    };
    // Opens 400 run elements inside the inline text and never closes them. The depth passes 256
    // before the document ends, so the depth error has to be the one reported.
    QByteArray deep = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>";
    for (int i = 0; i < 400; ++i)
        deep += "<r>";
    // Texts nested far past the bound, closed again: read as a whole they
    // would take a stack frame per element.
    const QByteArray nested = QByteArray("<b>").repeated(60000) + QByteArray("</b>").repeated(60000);
    const QByteArray deepValue =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>" + nested + "</v></c></row></sheetData></worksheet>";
    const QByteArray deepInline = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + nested
                                  + "</t></is></c></row></sheetData></worksheet>";
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
        TWorkbookLimits limits;
    };
    // A cap of two cells makes the many-cells case fail at its third empty cell.
    TWorkbookLimits fewCells;
    fewCells.maxCells = 2;
    // The missing-text case points at entry 9 with no table present. The huge-range case pairs A1
    // with XFD1048576, which spans 16,384 columns by 1,048,576 rows, or 17,179,869,184 cells,
    // though only two cells exist. The outside case uses row 1,048,577, one past the last row. The
    // doctype case carries an entity declaration. The last case adds a second part whose name
    // differs only in case.
    const Case cases[] = {
        {"no zip", "just text", "Not a zip package", {}},
        {"no workbook", zipOf({{"a.xml", "<a/>"}}), "no workbook", {}},
        {"broken sheet", withSheet("<worksheet><sheetData><row>"), "does not read", {}},
        {"deep nesting", withSheet(deep), "nests deeper than 256", {}},
        {"deep value", withSheet(deepValue), "nests deeper than 256", {}},
        {"deep inline text", withSheet(deepInline), "nests deeper than 256", {}},
        {"deep shared text", withStrings("<sst><si><t>" + nested + "</t></si></sst>"), "nests deeper than 256", {}},
        {"missing text",
         withSheet("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>"
                   "</sheetData></worksheet>"),
         "does not hold",
         {}},
        {"bad number",
         withSheet("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>x1</v></c></row></sheetData>"
                   "</worksheet>"),
         "A number cell holds x1",
         {}},
        {"huge range",
         withSheet("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"/></row><row r=\"1048576\">"
                   "<c r=\"XFD1048576\"/></row></sheetData></worksheet>"),
         "spans 17,179,869,184 cells",
         {}},
        {"outside",
         withSheet("<worksheet><sheetData><row r=\"1048577\"><c/></row></sheetData></worksheet>"),
         "outside a sheet",
         {}},
        {"many cells", withSheet("<worksheet><sheetData><row r=\"1\"><c/><c/><c/></row></sheetData></worksheet>"),
         "more than 2 cells", fewCells},
        {"doctype", withSheet("<!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet/>"), "type declaration", {}},
        // Which of the two a reader meets would depend on the reader.
        {"a part under two spellings",
         withPart("XL/Worksheets/Sheet1.xml", "<worksheet/>"),
         "The package holds the part xl/worksheets/sheet1.xml twice, also as XL/Worksheets/Sheet1.xml",
         {}},
    };
    // A case may fail when the workbook opens or only when its sheet is read. The sheet read is
    // tried only if the workbook opened. Either way the same error string must carry the reason.
    for (const Case &c : cases) {
        QString error;
        const auto book = openXlsxWorkbook(c.bytes, error, c.limits);
        if (book) {
            EXPECT_FALSE(book->readSheet(0, error)) << c.name;
        }
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << c.name << ": " << error.toStdString();
    }
}

// Writing a sheet replaces the cells in its range, keeps cells outside that range with their
// values and styles, and leaves the listed parts byte for byte as they were.
TEST(XlsxWorkbook, ASheetPutIntoAWorkbookKeepsEveryOtherPartAndCell)
{
    const QByteArray original = fixtureBytes("openpyxl.xlsx");
    QString error;
    // Written over "meters" (names compare without case): A1:D3.
    const TXlsxSheet sheet{"meters", {{"h1", "h2", "h3", "h4"}, {"1", "", "x", ""}, {"", "", "", "2.5"}}};
    const std::optional<QByteArray> put = putXlsxSheet(original, sheet, error);
    ASSERT_TRUE(put) << error.toStdString();
    // workbook.xml is among the unchanged parts, so writing over an existing sheet keeps the
    // workbook's own spelling, Meters.
    for (const char *part : {"xl/theme/theme1.xml", "xl/worksheets/sheet2.xml", "xl/styles.xml", "docProps/core.xml",
                             "xl/workbook.xml", "[Content_Types].xml"})
        EXPECT_EQ(partOf(*put, part), partOf(original, part)) << part;
    const TSheetCells read = readFirstSheet(*put);
    EXPECT_EQ(shown(valueAt(read, 1, 1)), QStringLiteral("h1"));
    EXPECT_EQ(shown(valueAt(read, 4, 3)), QStringLiteral("2.5"));
    EXPECT_EQ(shown(valueAt(read, 3, 2)), QStringLiteral("x"));
    EXPECT_EQ(valueAt(read, 4, 2), nullptr) << "D2 was written over with an empty text";
    EXPECT_EQ(shown(valueAt(read, 5, 2)), QStringLiteral("Read")) << "outside the range";
    EXPECT_EQ(valueAt(read, 5, 3)->kind, TSheetValue::DateTime) << "kept with its style";
    // The bounds join the written A1:D3 with the sheet's earlier C2:E5, giving A1:E5. The
    // dimension element in the written part says the same.
    EXPECT_EQ(std::tie(read.firstColumn, read.firstRow, read.lastColumn, read.lastRow), std::make_tuple(1, 1, 5, 5));
    EXPECT_TRUE(partOf(*put, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:E5\"/>"));

    // A new name adds a sheet after the others.
    const std::optional<QByteArray> added = putXlsxSheet(*put, TXlsxSheet{"New & <one>", {{"n"}}}, error);
    ASSERT_TRUE(added) << error.toStdString();
    const auto book = openXlsxWorkbook(*added, error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"Meters", "Second", "New & <one>"}));
    const auto third = book->readSheet(2, error);
    ASSERT_TRUE(third) << error.toStdString();
    EXPECT_EQ(shown(valueAt(*third, 1, 1)), QStringLiteral("n"));
    // sheet2.xml is unchanged after a sheet is appended, so the new sheet's part takes another
    // name.
    EXPECT_EQ(partOf(*added, "xl/worksheets/sheet2.xml"), partOf(original, "xl/worksheets/sheet2.xml"));

    // Bytes that are no package give no result.
    EXPECT_FALSE(putXlsxSheet("not a workbook", sheet, error));
}

TEST(XlsxWorkbook, PartsAreFoundWrittenOverAndAddedWithoutRegardToCase)
{
    // The sheet's part spelled otherwise than its relationship names it.
    QString error;
    // Builds a one-sheet workbook, then renames only its sheet part and leaves its relationship as
    // it was.
    TZipParts parts = readAllParts(*TZipReader::open(*buildXlsxWorkbook({{"S", {{"a"}}}}), error), error).value();
    for (auto &part : parts)
        if (part.first == QStringLiteral("xl/worksheets/sheet1.xml"))
            part.first = QStringLiteral("XL/Worksheets/Sheet1.XML");
    const QByteArray spelled = zipOf(parts);
    EXPECT_EQ(shown(valueAt(readFirstSheet(spelled), 1, 1)), QStringLiteral("a"));

    // Written over in its place, under its own spelling.
    const std::optional<QByteArray> over = putXlsxSheet(spelled, {"S", {{"b"}}}, error);
    ASSERT_TRUE(over) << error.toStdString();
    EXPECT_EQ(shown(valueAt(readFirstSheet(*over), 1, 1)), QStringLiteral("b"));
    // The part names before and after match in order and spelling. The write therefore replaced
    // XL/Worksheets/Sheet1.XML in place and added no lower-case twin.
    EXPECT_EQ(TZipReader::open(*over, error)->names(), TZipReader::open(spelled, error)->names());

    // A new sheet takes a name no part has in any case.
    const std::optional<QByteArray> added = putXlsxSheet(spelled, {"T", {{"c"}}}, error);
    ASSERT_TRUE(added) << error.toStdString();
    const auto book = openXlsxWorkbook(*added, error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"S", "T"}));
    const auto second = book->readSheet(1, error);
    ASSERT_TRUE(second) << error.toStdString();
    EXPECT_EQ(shown(valueAt(*second, 1, 1)), QStringLiteral("c"));
}

TEST(XlsxWorkbook, DateFormatsAreToldFromNumberFormats)
{
    // 200 lies past the built-in ids, so the code alone decides. Year, month, day and hour tokens
    // make a date, and [h]:mm (elapsed hours) counts as one. A colour in brackets, a quoted text,
    // a backslash-escaped d and the E of an exponent do not.
    const std::pair<QString, bool> codes[] = {{"General", false},   {"0.00", false},     {"yyyy-mm-dd", true},
                                              {"[h]:mm", true},     {"[Red]0.0", false}, {"\"day\" 0", false},
                                              {"#,##0 \\d", false}, {"d/m", true},       {"0.0E+00", false}};
    for (const auto &[code, date] : codes)
        EXPECT_EQ(isDateFormat(200, code), date) << code.toStdString();
    // With an empty code the id alone decides: built-in 14 is a date format, and built-in 2 is
    // 0.00.
    EXPECT_TRUE(isDateFormat(14, QString()));
    EXPECT_FALSE(isDateFormat(2, QString()));
}

TEST(XlsWorkbook, AnOlderBinaryWorkbookReadsThroughItsLibrary)
{
    QString error;
    // Unlike openXlsxWorkbook, openWorkbook is given a path to a file rather than its bytes.
    const auto book = openWorkbook(officetest::fixture("xlwt.xls"), error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"Readings", "Other"}));
    const auto sheet = book->readSheet(0, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // (3, 2, 4, 4) is the range C2:D4.
    EXPECT_EQ(std::tie(sheet->firstColumn, sheet->firstRow, sheet->lastColumn, sheet->lastRow),
              std::make_tuple(3, 2, 4, 4));
    EXPECT_EQ(shown(valueAt(*sheet, 3, 3)), QString::fromUtf8("K\u00f6ln"));
    EXPECT_EQ(shown(valueAt(*sheet, 4, 2)), QStringLiteral("12.5"));
    EXPECT_EQ(shown(valueAt(*sheet, 4, 3)), QStringLiteral("7"));
    EXPECT_EQ(valueAt(*sheet, 3, 4)->kind, TSheetValue::DateTime);
    EXPECT_EQ(valueAt(*sheet, 3, 4)->number, 45296.0);

    // A path naming no file does not open.
    EXPECT_FALSE(openWorkbook(officetest::fixture("missing.xls"), error));
    // A file that makes the library read past its buffers: the process
    // that reads it may fail, this one goes on.
    const auto damaged = openWorkbook(officetest::fixture("freexl-overread.xls"), error);
    if (!damaged) {
        EXPECT_TRUE(error.startsWith("The .xls workbook does not read")) << error.toStdString();
    }
    // The path resolves to a directory, which is no workbook.
    EXPECT_FALSE(openWorkbook(testsupport::testDataDir() + QStringLiteral("/office/../office"), error));
}

TEST(XlsWorkbook, TheReadingProcesssLinesAreCheckedBeforeTheyAreBelieved)
{
    TWorkbookLimits fewCells;
    fewCells.maxCells = 2;
    // Each line starts with a kind letter, followed by tab-separated fields. C lines carry a
    // column, a row, a value kind and a value; X lines carry a shared text's index and its text.
    // The refused lines are: column 0, since places count from 1; row 1,048,577; an N value that
    // is no number; the unknown kind Q; a C line without its value; a boolean of 2; shared text 0
    // that was never given; an X line starting at index 1; and a last line with no newline.
    const std::pair<QByteArray, const char *> cases[] = {
        {"C\t0\t1\tT\tx\n", "do not read"},
        {"C\t1\t1048577\tT\tx\n", "do not read"},
        {"C\t1\t1\tN\tnot a number\n", "do not read"},
        {"C\t1\t1\tQ\tx\n", "do not read"},
        {"C\t1\t1\tT\n", "do not read"},
        {"C\t1\t1\tB\t2\n", "do not read"},
        {"C\t1\t1\tS\t0\n", "do not read"},
        {"X\t1\tskips the first\n", "do not read"},
        {"C\t1\t1\tT\tunfinished", "do not read"},
        {"C\t1\t1\tT\ta\nC\t2\t1\tT\tb\nC\t3\t1\tT\tc\n", "more than 2 cells and texts"},
        // Shared texts count as they are read, before any cell shows them.
        {"X\t0\ta\nX\t1\tb\nX\t2\tc\n", "more than 2 cells and texts"},
    };
    // All cases run under a cap of two, so only the last two cases reach it.
    for (const auto &[lines, reason] : cases) {
        QString error;
        EXPECT_FALSE(parseXlsCells(lines, error, fewCells)) << lines.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(reason))) << error.toStdString();
    }
    // A line may arrive in pieces.
    const QByteArray lines = "R\t3\t2\nX\t0\ta\\nb\\\\c\nC\t2\t3\tS\t0\nC\t1\t3\tB\t1\nC\t2\t2\tE\t#N/A\n";
    TXlsCellLines pieces({});
    QString error;
    // The lines are fed three bytes at a time, so lines and escapes are split between calls; the
    // last slice is cut short to the bytes that remain.
    for (qsizetype i = 0; i < lines.size(); i += 3)
        ASSERT_TRUE(pieces.take(QByteArrayView(lines).sliced(i, std::min<qsizetype>(3, lines.size() - i)), error));
    EXPECT_EQ(pieces.percent(), 33);
    const std::optional<TSheetCells> sheet = pieces.finish(error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // The three C lines give three cells in the order the lines came; the X line defines a text
    // but adds no cell.
    ASSERT_EQ(sheet->cells.size(), 3U);
    EXPECT_EQ(sheet->cells[0].value.text, QStringLiteral("a\nb\\c"));
    EXPECT_EQ(sheet->cells[1].value.kind, TSheetValue::Boolean);
    EXPECT_EQ(sheet->cells[2].value.kind, TSheetValue::Error);

    // A sheet list uses S lines for names, with the same escapes, and an A line for the active
    // sheet counted from 0. A C line inside a sheet list is refused.
    const auto list = parseXlsSheetList("S\tTab\\tName\nS\tB\nA\t1\n", error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(list->names, QStringList({"Tab\tName", "B"}));
    EXPECT_EQ(list->active, 1);
    EXPECT_FALSE(parseXlsSheetList("S\tA\nC\t1\t1\tT\tx\n", error));
}

TEST(XlsWorkbook, ActiveSheetBooleansErrorsAndTheLaterDateSystemReadAsTheWorkbookMeansThem)
{
    // Written by xlwt in the 1904 date system, its second sheet active.
    QString error;
    // The expected numbers are 1900-system serials, although the file counts from 1904. The reader
    // therefore moves each serial across the 1,462 days between the two starting points.
    const auto book = openWorkbook(officetest::fixture("xlwt-flags.xls"), error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"First", "Flags"}));
    EXPECT_EQ(book->activeSheet(), 1);
    const auto sheet = book->readSheet(1, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // A boolean keeps its truth in number: 1.0 for true and 0.0 for false.
    EXPECT_EQ(valueAt(*sheet, 1, 1)->kind, TSheetValue::Boolean);
    EXPECT_EQ(valueAt(*sheet, 1, 1)->number, 1.0);
    EXPECT_EQ(valueAt(*sheet, 2, 1)->kind, TSheetValue::Boolean);
    EXPECT_EQ(valueAt(*sheet, 2, 1)->number, 0.0);
    EXPECT_EQ(valueAt(*sheet, 3, 1)->kind, TSheetValue::Number) << "a number 1 stays a number";
    EXPECT_EQ(valueAt(*sheet, 4, 1)->kind, TSheetValue::Error);
    EXPECT_EQ(valueAt(*sheet, 4, 1)->text, QStringLiteral("#DIV/0!"));
    // 5 January 2024 and 6 January 2024 10:30, as days from 30 December 1899.
    EXPECT_EQ(valueAt(*sheet, 1, 2)->number, 45296.0);
    EXPECT_EQ(valueAt(*sheet, 2, 2)->number, 45297.4375);
    EXPECT_EQ(shown(valueAt(*sheet, 3, 2)), QStringLiteral("text"));
}

TEST(XlsxWorkbook, TheLaterDateSystemReadsItsDatesRight)
{
    // Written by openpyxl with dates counted from 1904.
    QString error;
    // The same serials as in the .xls test come from an .xlsx in the 1904 system, so
    // openXlsxWorkbook moves them onto the 1900 count too.
    const auto book = openXlsxWorkbook(fixtureBytes("openpyxl-1904.xlsx"), error);
    ASSERT_TRUE(book) << error.toStdString();
    const auto sheet = book->readSheet(0, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(valueAt(*sheet, 1, 1)->kind, TSheetValue::DateTime);
    EXPECT_EQ(valueAt(*sheet, 1, 1)->number, 45296.0);
    EXPECT_EQ(valueAt(*sheet, 1, 2)->number, 45297.4375);
    EXPECT_EQ(valueAt(*sheet, 1, 3)->kind, TSheetValue::Boolean);
    EXPECT_EQ(valueAt(*sheet, 1, 4)->number, 0.0);
}

TEST(XlsWorkbook, AHostileFileStopsAtTheLimitItMeetsAndSaysWhich)
{
    // xlwt-shared.xls: one text of 5,000 characters shown by 1,500 cells;
    // xlwt-corners.xls: two cells at A1 and IV65536, 16.7 million for the
    // library to walk.
    struct Case {
        const char *name;
        const char *file;
        // Each case changes one limit of a default TWorkbookLimits and leaves the others as they
        // are.
        std::function<void(TWorkbookLimits &)> limit;
        const char *reason;
    };
    // 1,500 cells pass a cap of 1,000. The 5,000-character text passes a 4 KiB total. IV65536 is
    // column 256 of row 65,536, so the corners span 256 × 65,536 = 16,777,216 cells. A progress
    // callback returning false asks the load to stop.
    const Case cases[] = {
        {"cells", "xlwt-shared.xls", [](TWorkbookLimits &l) { l.maxCells = 1000; }, "more than 1,000 cells and texts"},
        {"text", "xlwt-shared.xls", [](TWorkbookLimits &l) { l.zip.maxTotalSize = 4096; },
         "come to more than 4 KiB of text"},
        {"memory", "xlwt-corners.xls", [](TWorkbookLimits &l) { l.maxReaderMemory = qint64(160) << 20; },
         "needs more than 160 MiB of memory"},
        {"time", "xlwt-corners.xls",
         [](TWorkbookLimits &l) {
             // 60,000 ms is the 1 minute the message names; QDeadlineTimer(0) has already expired
             // when the load starts.
             l.maxMilliseconds = 60000;
             l.deadline = QDeadlineTimer(0);
         },
         "within the 1 minute a load may take"},
        {"cancel", "xlwt-corners.xls", [](TWorkbookLimits &l) { l.progress = [](int) { return false; }; }, "cancelled"},
    };
    for (const Case &c : cases) {
        TWorkbookLimits limits;
        c.limit(limits);
        QString error;
        const auto book = openWorkbook(officetest::fixture(c.file), error, limits);
        if (book) {
            EXPECT_FALSE(book->readSheet(0, error)) << c.name;
        }
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << c.name << ": " << error.toStdString();
    }
    // Within the limits, the long text is read once and shown by each cell.
    QString error;
    const auto book = openWorkbook(officetest::fixture("xlwt-shared.xls"), error);
    ASSERT_TRUE(book) << error.toStdString();
    const auto sheet = book->readSheet(0, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // isSharedWith checks that the first and last cells' strings share one buffer, so the 5,000
    // characters are held once for all 1,500 cells.
    ASSERT_EQ(sheet->cells.size(), 1500U);
    EXPECT_TRUE(sheet->cells.front().value.text.isSharedWith(sheet->cells.back().value.text));
}

TEST(XlsxWorkbook, PartsASaveDoesNotChangeAreCopiedAsTheyAreStored)
{
    // Eight media parts of 3 MiB each, where a part may unpack to 1 MiB and
    // all parts together to 4 MiB: unpacked, they would pass both limits.
    TZipLimits small;
    // The limits are 1 MiB per part and 4 MiB in all, while the eight media parts are 3 MiB each,
    // 24 MiB together.
    small.maxPartSize = qint64(1) << 20;
    small.maxTotalSize = qint64(4) << 20;
    QString error;
    auto zip = TZipReader::open(*buildXlsxWorkbook({TXlsxSheet{"Data", {{"a"}}}}), error);
    TZipParts parts = readAllParts(*zip, error).value();
    for (int i = 0; i < 8; ++i)
        parts.emplace_back(QStringLiteral("xl/media/image%1.bin").arg(i), QByteArray(3 << 20, char('0' + i)));
    const QByteArray big = zipOf(parts);

    // The name data matches the sheet Data without regard to case, so the write goes over it; 12.5
    // lands at B1.
    const std::optional<QByteArray> put = putXlsxSheet(big, TXlsxSheet{"data", {{"b", "12.5"}}}, error, small);
    ASSERT_TRUE(put) << error.toStdString();
    EXPECT_LT(put->size(), big.size() + 1024);
    EXPECT_EQ(partOf(*put, "xl/media/image7.bin"), QByteArray(3 << 20, '7'));
    EXPECT_EQ(shown(valueAt(readFirstSheet(*put), 2, 1)), QStringLiteral("12.5"));

    // A part the save changes is unpacked, within its limit, which the
    // refusal names as a user knows it.
    TXlsxSheet wide{"Data", {}};
    // Forty thousand one-column rows make a sheet part that unpacks past the 1 MiB part limit, as
    // the expected error shows.
    for (int r = 0; r < 40000; ++r)
        wide.rows.push_back({QStringLiteral("row %1").arg(r)});
    const QByteArray wideBook = *buildXlsxWorkbook({wide});
    EXPECT_FALSE(putXlsxSheet(wideBook, TXlsxSheet{"Data", {{"b"}}}, error, small));
    EXPECT_EQ(error, QStringLiteral("The part xl/worksheets/sheet1.xml unpacks to more than 1 MiB"));
    // Read, the same part is walked as it unpacks, piece by piece.
    const TSheetCells read = readFirstSheet(wideBook);
    ASSERT_EQ(read.cells.size(), 40000U);
    EXPECT_EQ(read.cells.back().value.text, QStringLiteral("row 39999"));
}

TEST(XlsxWorkbook, NumbersGoInWithTheFormatsThatShowThemKeepingTheCellsStyles)
{
    // The texts' numbers as a caller reads them: "12.50" shown with two
    // decimals, "05/01/2024" a date.
    const auto numberOf = [](const QString &text) -> std::optional<TXlsxNumber> {
        if (text == QStringLiteral("12.50"))
            return TXlsxNumber{12.5, false, QStringLiteral("0.00")};
        if (text == QStringLiteral("05/01/2024"))
            return TXlsxNumber{45296, true, QStringLiteral("dd/mm/yyyy")};
        return std::nullopt;
    };
    QString error;
    // Row 1 holds 12.50 twice, a date and x. The two 12.50 cells share one style, and x stays an
    // inline text.
    const std::optional<QByteArray> book =
        buildXlsxWorkbook({TXlsxSheet{"S", {{"12.50", "05/01/2024", "12.50", "x"}}}}, &error, numberOf);
    ASSERT_TRUE(book) << error.toStdString();
    const QByteArray sheet = partOf(*book, "xl/worksheets/sheet1.xml");
    // Style 1 carries 0.00 and style 2 carries dd/mm/yyyy. 0.00 is built-in format 2, so only the
    // date needs a numFmt entry, and it takes 164, the first id past the built-in range. cellXfs
    // counts three: the default style plus these two.
    EXPECT_TRUE(sheet.contains("<c r=\"A1\" s=\"1\"><v>12.5</v></c><c r=\"B1\" s=\"2\"><v>45296</v></c>"
                               "<c r=\"C1\" s=\"1\"><v>12.5</v></c>"))
        << sheet.toStdString();
    const QByteArray styles = partOf(*book, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains("<cellXfs count=\"3\">")) << styles.toStdString();
    const TSheetCells read = readFirstSheet(*book);
    EXPECT_EQ(valueAt(read, 1, 1)->kind, TSheetValue::Number);
    EXPECT_EQ(valueAt(read, 2, 1)->kind, TSheetValue::DateTime);

    // Over a cell of its own style (openpyxl.xlsx's E3, a date with a fill
    // or font of its own), the new format keeps the rest of that style.
    const QByteArray original = fixtureBytes("openpyxl.xlsx");
    // The two empty leading rows put 12.50 at E3, the fixture's date cell. It then reads as the
    // number 12.5, while E4 keeps its date style.
    const std::optional<QByteArray> put =
        putXlsxSheet(original, TXlsxSheet{"Meters", {{}, {}, {"", "", "", "", "12.50"}}}, error, {}, numberOf);
    ASSERT_TRUE(put) << error.toStdString();
    const TSheetCells meters = readFirstSheet(*put);
    EXPECT_EQ(valueAt(meters, 5, 3)->kind, TSheetValue::Number);
    EXPECT_EQ(valueAt(meters, 5, 3)->number, 12.5);
    EXPECT_EQ(valueAt(meters, 5, 4)->kind, TSheetValue::DateTime) << "the next cell keeps its date style";
}

namespace {

// A workbook of one sheet "S", its relationship's target and mode as given,
// its sheet part as given.
QByteArray workbookWithSheetTarget(const QByteArray &target, const QByteArray &mode = {},
                                   const QByteArray &sheet = "<worksheet><sheetData/></worksheet>",
                                   const QByteArray &sheetId = "s1")
{
    // The package relationships point at xl/workbook.xml. Its own relationships, under xl/_rels,
    // hold the one worksheet target under id s1. The sheet element names its relationship by
    // sheetId, so any other id leaves the sheet unresolved, and TargetMode is written only when a
    // mode is given.
    const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"r1\" Type=\"http://x/officeDocument\" Target=\"xl/workbook.xml\"/>"
                            "</Relationships>";
    const QByteArray bookRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"s1\" Type=\"http://x/worksheet\" Target=\""
                                + target + "\"" + (mode.isEmpty() ? QByteArray() : " TargetMode=\"" + mode + "\"")
                                + "/></Relationships>";
    const QByteArray book = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\""
                            + sheetId + "\"/></sheets></workbook>";
    // The sheet part is always stored as xl/worksheets/sheet1.xml, whatever the target names.
    return zipOf({{"_rels/.rels", rels},
                  {"xl/_rels/workbook.xml.rels", bookRels},
                  {"xl/workbook.xml", book},
                  {"xl/worksheets/sheet1.xml", sheet}});
}

} // namespace

TEST(XlsxWorkbook, ASheetWhosePartCannotBeReadIsRefusedNamingTheSheet)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    // Targets resolve from xl/, the workbook part's folder, so worksheets/none.xml becomes
    // xl/worksheets/none.xml. Four ../ steps climb above the package root and are refused as
    // outside it. A leading / starts from the root, giving etc/passwd, which is simply absent.
    // workbook.xml and _rels/workbook.xml.rels resolve to the workbook's own parts.
    const Case cases[] = {
        {"missing part", workbookWithSheetTarget("worksheets/none.xml"),
         "Sheet S names the part xl/worksheets/none.xml, which the workbook does not hold"},
        {"above the package", workbookWithSheetTarget("../../../../etc/passwd"),
         "Sheet S lies outside the workbook's package"},
        {"from the package's root", workbookWithSheetTarget("/etc/passwd"),
         "Sheet S names the part etc/passwd, which the workbook does not hold"},
        {"the workbook itself", workbookWithSheetTarget("workbook.xml"),
         "Sheet S names the workbook's own part xl/workbook.xml"},
        {"its relationships", workbookWithSheetTarget("_rels/workbook.xml.rels"),
         "Sheet S names the workbook's own part xl/_rels/workbook.xml.rels"},
        {"an address", workbookWithSheetTarget("http://127.0.0.1/sheet1.xml"),
         "Sheet S lies outside the workbook's package"},
        {"an external target", workbookWithSheetTarget("worksheets/sheet1.xml", "External"),
         "Sheet S lies outside the workbook's package"},
        {"no relationship", workbookWithSheetTarget("worksheets/sheet1.xml", {}, {}, "none"),
         "Sheet S names no part of the workbook"},
    };
    // In every case the workbook opens and lists S. The refusal comes only when the sheet is read,
    // and its message is compared whole.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto book = openXlsxWorkbook(c.bytes, error);
        ASSERT_TRUE(book) << error.toStdString();
        EXPECT_EQ(book->sheetNames(), QStringList{"S"});
        EXPECT_FALSE(book->readSheet(0, error));
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
    // The same package with the sheet where its relationship says.
    EXPECT_EQ(readFirstSheet(workbookWithSheetTarget("worksheets/sheet1.xml")).cells.size(), 0U);
}

TEST(XlsxWorkbook, ATextOfManyMegabytesIsWatchedByItsBytes)
{
    // One token of blanks: the reader would hold it whole, twice over, before
    // handing it on; progress and a Cancel cannot wait for it to end.
    const auto blanks = [](qint64 size) {
        return workbookWithSheetTarget("worksheets/sheet1.xml", {},
                                       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                                           + QByteArray(size, ' ') + "x</t></is></c></row></sheetData></worksheet>");
    };
    QString error;
    // One MiB past kMaxXmlTokenBytes: the workbook opens, and the sheet read fails, naming the
    // part and the 16 MiB bound.
    auto book = openXlsxWorkbook(blanks(kMaxXmlTokenBytes + (1 << 20)), error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_FALSE(book->readSheet(0, error));
    EXPECT_EQ(error, QStringLiteral("The part xl/worksheets/sheet1.xml holds more than 16 MiB in one piece of text"));

    std::vector<int> reports;
    TWorkbookLimits watched;
    // Records each percent and returns true so the load goes on.
    watched.progress = [&](int percent) {
        reports.push_back(percent);
        return true;
    };
    // 4 MiB of blanks plus x makes 4,194,305 characters, under the token bound. Progress must be
    // reported more than ten times while that single text unpacks, and in non-decreasing order.
    const TSheetCells read = readFirstSheet(blanks(4 << 20), watched);
    ASSERT_EQ(read.cells.size(), 1U);
    EXPECT_EQ(read.cells[0].value.text.size(), (4 << 20) + 1);
    EXPECT_GT(reports.size(), 10U) << "reported as the one text's bytes unpack";
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    TWorkbookLimits cancelled;
    // A callback that always returns false cancels the load. The workbook still opens, and the
    // refusal comes from readSheet.
    cancelled.progress = [](int) { return false; };
    book = openXlsxWorkbook(blanks(4 << 20), error, cancelled);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_FALSE(book->readSheet(0, error));
    EXPECT_EQ(error, QStringLiteral("The workbook's loading was cancelled"));
}

namespace {

// A workbook of one sheet and its table of shared texts, as given.
QByteArray workbookOfParts(const QByteArray &sheet, const QByteArray &strings)
{
    // The relationships carry no namespace, and the workbook element has neither a default
    // namespace nor a sheetId, yet the tests that use this package open it.
    return zipOf({{"_rels/.rels", "<Relationships><Relationship Id=\"r1\" Type=\"http://x/officeDocument\" "
                                  "Target=\"xl/workbook.xml\"/></Relationships>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"s1\" Type=\"http://x/worksheet\" "
                   "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"t\" Type=\"http://x/sharedStrings\" "
                   "Target=\"sharedStrings.xml\"/></Relationships>"},
                  {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                      "relationships\"><sheets><sheet name=\"S\" r:id=\"s1\"/></sheets></workbook>"},
                  {"xl/sharedStrings.xml", strings},
                  {"xl/worksheets/sheet1.xml", sheet}});
}

} // namespace

TEST(XlsxWorkbook, SharedTextsPastTheCapAreRefusedWhenDeclaredOrCrossed)
{
    // Cells A1 and B1 show texts 1 and `last`.
    const auto withTexts = [](const QByteArray &strings, const QByteArray &last = "2") {
        return workbookOfParts("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" "
                               "t=\"s\"><v>"
                                   + last + "</v></c></row></sheetData></worksheet>",
                               strings);
    };
    // The cap of five counts cells and shared texts together, as the error message says.
    TWorkbookLimits few;
    few.maxCells = 5;
    struct Case {
        const char *name;
        QByteArray strings;
        QByteArray last; // the text B1 shows
        bool read;
    };
    // A uniqueCount of 6 is refused at once, though the table holds one entry. With six entries
    // and B1 at index 5, the reader must reach the sixth entry, passing five. With eight entries
    // and B1 at index 2, the last five are never read. count="99" is not checked against the cap,
    // and uniqueCount="x" is ignored.
    const Case cases[] = {
        {"declared beyond the cap", "<sst uniqueCount=\"6\"><si/></sst>", "0", false},
        {"crossed without a word", "<sst><si/><si/><si/><si/><si/><si/></sst>", "5", false},
        // Texts no cell shows are not read, nor counted.
        {"crossed past the texts shown", "<sst><si/><si/><si/><si/><si/><si/><si/><si/></sst>", "2", true},
        {"within it, however many are declared alike", "<sst count=\"99\" uniqueCount=\"3\"><si/><si/><si/></sst>", "2",
         true},
        {"a declaration that is no number", "<sst uniqueCount=\"x\"><si/><si><t>b</t></si><si/></sst>", "2", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto book = openXlsxWorkbook(withTexts(c.strings, c.last), error, few);
        ASSERT_TRUE(book) << error.toStdString();
        const auto sheet = book->readSheet(0, error);
        EXPECT_EQ(sheet.has_value(), c.read) << error.toStdString();
        if (!c.read) {
            EXPECT_EQ(error, QStringLiteral("The workbook holds more than 5 cells and texts"));
        }
    }
    // Many empty texts and a repeated one cost their entries, not a text each;
    // every cell shows the one text.
    QString error;
    // Entries 1 and 2 both hold rep. A1 shows entry 1 and B1 shows entry 2, and the two cells'
    // strings share one buffer, so equal entries are held once.
    const auto book =
        openXlsxWorkbook(withTexts("<sst><si><t>a</t></si><si><t>rep</t></si><si><t>rep</t></si></sst>"), error);
    ASSERT_TRUE(book) << error.toStdString();
    const auto sheet = book->readSheet(0, error);
    ASSERT_TRUE(sheet) << error.toStdString();
    ASSERT_EQ(sheet->cells.size(), 2U);
    EXPECT_EQ(sheet->cells[0].value.text, QStringLiteral("rep"));
    EXPECT_TRUE(sheet->cells[0].value.text.isSharedWith(sheet->cells[1].value.text));
}

TEST(XlsxWorkbook, ATableTakesRoomForTheTextsItsBytesCanHoldNotForWhatItClaims)
{
    struct Case {
        const char *name;
        qint64 declared, partBytes, room;
    };
    // Each expected room is the smaller of the declared count and the part's bytes divided by
    // five. It is 0 when the declaration is zero or negative, or when the size is unknown (-1). So
    // 100,000 / 5 = 20,000 keeps the declared 1,000; 60 / 5 = 12; and 1,048,576 / 5 = 209,715.
    const Case cases[] = {
        {"as declared", 1000, 100000, 1000},
        {"a claim its bytes cannot hold", qint64(16) << 20, 60, 12},
        {"a lie of billions in a megabyte", qint64(1) << 40, 1 << 20, (1 << 20) / 5},
        {"no declaration", 0, 100000, 0},
        {"a negative one", -5, 100000, 0},
        {"a part of unknown size", 1000, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sharedTextsRoom(c.declared, c.partBytes), c.room);
    }
}

namespace {

// What reading the first sheet gives, as text: each cell's place, kind and
// value a line, or the error.
QString readingOf(const QByteArray &bytes)
{
    QString error;
    const auto book = openXlsxWorkbook(bytes, error);
    if (!book)
        return QStringLiteral("not opened: ") + error;
    const auto sheet = book->readSheet(0, error);
    if (!sheet)
        return QStringLiteral("not read: ") + error;
    QString out;
    // The kind prints as its integer. In the expected lines below, 0 is an empty cell, 1 a text, 2
    // a number, 3 a boolean, 4 a date-time and 5 an error. The number prints with up to 17
    // significant digits, so no digit is lost.
    for (const TSheetCell &c : sheet->cells)
        out += QStringLiteral("%1,%2 %3 [%4] %5\n")
                   .arg(c.column)
                   .arg(c.row)
                   .arg(int(c.value.kind))
                   .arg(c.value.text)
                   .arg(c.value.number, 0, 'g', 17);
    return out;
}

QByteArray sheetOf(const QByteArray &cells)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + cells
           + "</sheetData></worksheet>";
}

} // namespace

TEST(XlsxWorkbook, WellFormedSheetsReadAndAnythingElseSaysWhyNot)
{
    // Entry 0 is one. Entry 1 joins two runs, keeping the second run's leading blank through
    // xml:space and leaving out the phonetic run, which gives ri ch.
    const QByteArray shared = "<sst><si><t>one</t></si><si><r><t>ri</t></r><r><t xml:space=\"preserve\"> ch</t></r>"
                              "<rPh><t>ph</t></rPh></si></sst>";
    // The bytes FF FE are the byte-order mark of little-endian UTF-16; each QChar's two bytes are
    // then copied as they lie in memory.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QString::fromLatin1(sheetOf("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>")))
        utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2);
    // 300 x elements are nested right after sheetData and closed again at once, reaching past 256
    // outside any cell.
    QByteArray deep = sheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    deep.replace("<sheetData>", "<sheetData>" + QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300));
    const QString notRead = QStringLiteral("not read: The sheet does not read: ");
    struct Case {
        const char *name;
        QByteArray sheet;
        QString reading; // whole, or how it starts when it ends in "..."
    };
    // G1's blanks around 2 are dropped. E1's ISO date becomes 45296.5, since noon is half a day.
    // F1 decodes _x0041_ to A. Row 2 has no r attributes, so it fills columns 1 to 3, the bare c
    // being an empty cell. CR LF and a lone CR each read as LF. B2's o:t lies in another
    // namespace, so it is no type and B2 stays the number 3. The Latin-1 byte E9 reads as é.
    const Case cases[] = {
        {"every kind of cell",
         sheetOf("<dimension ref=\"A1:G2\"/><row r=\"1\"><c r=\"A1\"><v>1.5</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                 "<c r=\"C1\" t=\"b\"><v>1</v></c><c r=\"D1\" t=\"e\"><v>#N/A</v></c><c r=\"E1\" t=\"d\">"
                 "<v>2024-01-05T12:00:00</v></c><c r=\"F1\" t=\"str\"><v>f_x0041_</v></c><c r=\"G1\" s=\"0\">"
                 "<v> 2 </v></c></row><row><c t=\"s\"><v>1</v></c><c t=\"inlineStr\"><is><t>in</t></is></c>"
                 "<c/></row>"),
         "1,1 2 [] 1.5\n2,1 1 [one] 0\n3,1 3 [] 1\n4,1 5 [#N/A] 0\n5,1 4 [] 45296.5\n6,1 1 [fA] 0\n7,1 2 [] 2\n"
         "1,2 1 [ri ch] 0\n2,2 1 [in] 0\n3,2 0 [] 0\n"},
        {"entities, character references, CDATA and line ends",
         sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a &amp; &lt;b&gt; &#x41;&#66;<![CDATA[<c>]]>"
                 "\r\nd\re</t></is></c></row>"),
         "1,1 1 [a & <b> AB<c>\nd\ne] 0\n"},
        {"prefixed names and comments",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><!-- a --><?pi x?>"
         "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:o=\"urn:o\">"
         "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\" o:t=\"s\"><x:v>3</x:v><!-- b --></x:c></x:row>"
         "</x:sheetData></x:worksheet>",
         "2,2 2 [] 3\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" + sheetOf("<row r=\"1\"><c r=\"A1\"><v>5</v></c></row>"), "1,1 2 [] 5\n"},
        {"Latin-1 declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
             + sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xE9</t></is></c></row>"),
         QStringLiteral("1,1 1 [\u00E9] 0\n")},
        {"UTF-16", utf16, "1,1 2 [] 7\n"},
        {"a long text",
         sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(300000, ' ') + "x</t></is></c></row>"),
         "1,1 1 [" + QString(300000, u' ') + "x] 0\n"},
        {"an undeclared prefix", "<x:worksheet><x:sheetData/></x:worksheet>", notRead + "..."},
        {"a document type", "<!DOCTYPE w [<!ENTITY e \"boom\">]>" + sheetOf("<row r=\"1\"><c r=\"A1\"/></row>"),
         notRead + "A document type declaration is not read"},
        {"an entity nobody declared", sheetOf("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&nbsp;</v></c></row>"),
         notRead + "..."},
        {"a mismatched end", sheetOf("<row r=\"1\"><c r=\"A1\"><v>1</c></row>"), notRead + "..."},
        {"cut short", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1", notRead + "..."},
        {"a repeated attribute", sheetOf("<row r=\"1\"><c r=\"A1\" r=\"B1\"><v>1</v></c></row>"), notRead + "..."},
        {"nested past the bound", deep, notRead + "The part nests deeper than 256 elements"},
        {"more after the document", sheetOf("") + "<more/>", notRead + "..."},
        {"XML 1.1", "<?xml version=\"1.1\"?>" + sheetOf(""), notRead + "..."},
        {"a text the table lacks", sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>"),
         "not read: A cell names a text the workbook does not hold"},
        {"a number that is none", sheetOf("<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"),
         "not read: A number cell holds abc"},
    };
    // A reading that ends in ... fixes only its start, and the actual error must add words of its
    // own after that start.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString reading = readingOf(workbookOfParts(c.sheet, shared));
        if (c.reading.endsWith(QStringLiteral("..."))) {
            EXPECT_TRUE(reading.startsWith(c.reading.chopped(3))) << reading.toStdString();
            EXPECT_GT(reading.size(), c.reading.size() - 3) << "the reader's own words follow";
        } else {
            EXPECT_EQ(reading, c.reading);
        }
    }
    // A table of shared texts that does not read fails the sheet.
    for (const QByteArray &strings : {QByteArray("<sst><si><t>a</si></sst>"), QByteArray("<sst><si><t>&x;</t>")}) {
        const QString reading =
            readingOf(workbookOfParts(sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), strings));
        EXPECT_TRUE(reading.startsWith(QStringLiteral("not read: xl/sharedStrings.xml: ")))
            << strings.toStdString() << ": " << reading.toStdString();
    }
}
