// Spreadsheet, document and database exchange where no Office program and
// no ADO exist: workbooks and documents are written and read back by the
// grid itself, other programs' files load as they show, and targets of
// other kinds are refused before anything changes.
#include "GridFixture.h"
#include "ZipEntry.h"

#include "controls/base/DateText.h"
#include "controls/base/FormatSettings.h"
#include "controls/grid/model/GridRecordImport.h"
#include "controls/grid/model/core/GridError.h"
#include "controls/grid/model/core/office/RecordSource.h"
#include "controls/grid/model/core/office/ZipPackage.h"
#include "platform/Automation.h"
#include "support/EnglishFormat.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::zipEntry;

namespace {

// Sample workbooks made by other programs, read from the test data folder.
const QString kData = testsupport::testDataDir() + QStringLiteral("/office/");

// What openpyxl reads from a workbook's sheet (the first, or the one named):
// each cell that holds a value as "A1|<value>|<number format>".
QStringList openpyxlCells(const QString &file, const QString &sheet = QString())
{
    // The script loads the workbook with openpyxl and prints, for each cell with a value, its
    // coordinate, the repr of the value and its number format. repr quotes texts, so '007' shows
    // as text while 12.5 shows as a number. An empty sheet argument picks the first worksheet.
    static const char *const script = "import sys, openpyxl\n"
                                      "book = openpyxl.load_workbook(sys.argv[1])\n"
                                      "sheet = book[sys.argv[2]] if sys.argv[2] else book.worksheets[0]\n"
                                      "for row in sheet.iter_rows():\n"
                                      "    for c in row:\n"
                                      "        if c.value is not None:\n"
                                      "            print('%s|%r|%s' % (c.coordinate, c.value, c.number_format))\n";
    QProcess python;
    // The script goes on the command line after -c, with the file and sheet following as
    // sys.argv[1] and sys.argv[2].
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file, sheet});
    // -1 waits with no time limit; on a nonzero exit the script's stderr is printed with the
    // failure.
    EXPECT_TRUE(python.waitForFinished(-1));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The trailing newline would give an empty last entry, which SkipEmptyParts drops.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class OfficeExchange : public stringgridtest::GridFileTest {
protected:
    // The workbook's numbers read and show with ".", as the texts below.
    testsupport::EnglishLocale english;
    void SetUp() override
    {
        grid.setColCount(4);
        grid.setRowCount(3);
        // The cells set here fill columns 1..3 of rows 1 and 2, each text testing one rule:
        // escaping of & and <, a decimal number, leading zeros, a CR LF break and a negative
        // number.
        grid.setCells(1, 1, QStringLiteral("a & <b>"));
        grid.setCells(2, 1, QStringLiteral("12.5"));
        grid.setCells(3, 1, QStringLiteral("007"));
        grid.setCells(1, 2, QStringLiteral("x\r\ny"));
        grid.setCells(3, 2, QStringLiteral("-3"));
        // The fixed cells join a workbook only when a test asks.
        grid.setSaveFixedCells(false);
    }
    // Reads one named part of a zip package the test wrote into its folder.
    QByteArray entry(const char *file, const char *name) const
    {
        return zipEntry(bytesOf(path(file)), QString::fromLatin1(name));
    }
    // Texts of every column of one row, fixed ones included, so whole rows can be compared.
    QStringList rowTexts(const TExStringGrid &g, int row) const
    {
        QStringList texts;
        for (int c = 0; c < g.ColCount(); ++c)
            texts << g.Cells(c, row);
        return texts;
    }
};

TEST_F(OfficeExchange, SaveToXlsWritesTheSavedCellsFromA1OfANewWorkbook)
{
    // With fixed cells left out, grid cell (1, 1) becomes A1, so (2, 1) "12.5" lands in B1 and (3,
    // 2) "-3" in C2.
    grid.SaveToXLS(path("a.xlsx"), false);
    EXPECT_TRUE(entry("a.xlsx", "xl/workbook.xml").contains("name=\"Sheet1\""));
    const QByteArray sheet = entry("a.xlsx", "xl/worksheets/sheet1.xml");
    // Numbers as numbers where they print as written; the rest as text.
    EXPECT_TRUE(sheet.contains("<c r=\"B1\"><v>12.5</v></c>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"C2\"><v>-3</v></c>")) << sheet.toStdString();
    // Texts are written inline, with the XML special characters escaped and spaces kept.
    EXPECT_TRUE(sheet.contains("<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a &amp; &lt;b&gt;</t>"));
    // "007" would lose its zeros as a number, so it stays text.
    EXPECT_TRUE(sheet.contains("<t xml:space=\"preserve\">007</t>"));
    EXPECT_FALSE(sheet.contains("r=\"D")) << "the fixed column stays out";
    // Carriage returns go; the line feed stays.
    EXPECT_TRUE(sheet.contains("x\ny</t>"));
}

TEST_F(OfficeExchange, AHeaderRowAndFixedColumnSavedToAWorkbookLoadBackIntoTheSameCells)
{
    // Saved with the fixed cells, the grid's column 0 and row 0 start at A1, and are expected to
    // load back as one fixed column and one fixed row.
    grid.setSaveFixedCells(true);
    grid.setCells(0, 0, QStringLiteral("corner"));
    grid.setCells(1, 0, QStringLiteral("Name"));
    grid.setCells(0, 1, QStringLiteral("row 1"));
    // A long float, inf, nan and a text holding a NUL character must all load back as written, not
    // as a number would print them.
    grid.setCells(2, 2, QStringLiteral("0.30000000000000004"));
    grid.setCells(3, 0, QStringLiteral("inf"));
    grid.setCells(0, 2, QStringLiteral("nan"));
    grid.setCells(1, 2, QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
    grid.SaveToXLSSheet(path("b.XLSX"), QStringLiteral("Meters"));
    EXPECT_TRUE(entry("b.XLSX", "xl/workbook.xml").contains("name=\"Meters\""));

    TExStringGrid back;
    back.setSaveFixedCells(true);
    back.LoadFromXLSSheet(path("b.XLSX"), QStringLiteral("Meters"));
    ASSERT_EQ(back.ColCount(), 4);
    ASSERT_EQ(back.RowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rowTexts(back, r), rowTexts(grid, r).replaceInStrings(QStringLiteral("\r"), QString())) << r;
    EXPECT_EQ(back.FixedRows(), 1);
    EXPECT_EQ(back.FixedCols(), 1);
}

TEST_F(OfficeExchange, AWorkbookLimitRefusesTheSaveNamingTheCellAndWritesNothing)
{
    // 40000 characters make the save refuse; cell (2, 2) is named B2 because the fixed column and
    // row are not saved.
    grid.setCells(2, 2, QString(40000, u'x'));
    try {
        grid.SaveToXLS(path("c.xlsx"), true);
        FAIL() << "no error";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cell B2 of sheet Sheet1 holds 40000 characters"))) << e.what();
    }
    // The refusal comes before any file is made.
    EXPECT_FALSE(QFile::exists(path("c.xlsx")));
}

TEST_F(OfficeExchange, ABadSheetNameIsAnAutomationErrorAndWritesNothing)
{
    // A slash in the name and an empty name are both refused.
    EXPECT_THROW(grid.SaveToXLSSheet(path("c.xlsx"), QStringLiteral("a/b")), platform::EOleSysError);
    EXPECT_THROW(grid.SaveToXLSSheet(path("c.xlsx"), QString()), platform::EOleSysError);
    EXPECT_FALSE(QFile::exists(path("c.xlsx")));
}

TEST_F(OfficeExchange, TheActiveSheetLoadsItsUsedRangeAfterTheFixedCells)
{
    // A1:C4 of the sheet that was active when the workbook was saved.
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    // The fixed column and row set before the load stay, and the used range A1:C4 is placed after
    // them: 3 + 1 columns, 4 + 1 rows.
    grid.LoadFromXLS(kData + "openpyxl.xlsx");
    EXPECT_EQ(grid.ColCount(), 3 + 1);
    EXPECT_EQ(grid.RowCount(), 4 + 1);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("3.5"));
    EXPECT_EQ(grid.Cells(2, 2), QString());
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    // Sheet names come back in the workbook's order.
    EXPECT_EQ(grid.GetXLSSheets(kData + "openpyxl.xlsx"), QStringList({"Meters", "Second"}));
}

TEST_F(OfficeExchange, ANamedSheetLoadsExactlyItsCellsAsTexts)
{
    // Default format settings fix how dates and numbers are turned into the texts expected below.
    setFormatSettings(TFormatSettings{});
    grid.setFixedCols(0);
    grid.setFixedRows(0);
    grid.setColCount(3);
    grid.setRowCount(4);
    // Grid cell (1, 2) lies over D4, the error cell, and keeps "kept"; cell (1, 3) lies over the
    // empty D5 and is cleared.
    grid.setCells(1, 2, QStringLiteral("kept"));
    grid.setCells(1, 3, QStringLiteral("cleared"));
    // C2:E5: C3 a text with leading spaces, D3 a number, E3 and E4 dates,
    // C4 a boolean, D4 an error, D5 empty.
    grid.LoadFromXLSSheet(kData + "openpyxl.xlsx", QStringLiteral("Meters"));
    // The grid keeps the size it had, which matches C2:E5 exactly.
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(rowTexts(grid, 0), QStringList({"Name", "Value", "Read"}));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"  leading", "0.3", "05/01/2024"}));
    EXPECT_EQ(rowTexts(grid, 2), QStringList({"True", "kept", "06/01/2024 10:30:00"}));
    EXPECT_EQ(rowTexts(grid, 3), QStringList({QString::fromUtf8("K\u00f6ln \u20ac"), "", "12"}));

    try {
        // An unknown sheet name raises the grid's error with this exact message.
        grid.LoadFromXLSSheet(kData + "openpyxl.xlsx", QStringLiteral("Nope"));
        FAIL() << "no error";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Excel worksheet Nope not found"));
    }
}

TEST_F(OfficeExchange, AnOlderBinaryWorkbookLoadsToo)
{
    grid.setFixedCols(0);
    grid.setFixedRows(0);
    // With no fixed cells, the grid takes the sheet's own extent, 2 columns by 3 rows.
    grid.LoadFromXLS(kData + "xlwt.xls");
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(rowTexts(grid, 0), QStringList({"Name", "12.5"}));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({QString::fromUtf8("K\u00f6ln"), "7"}));
    EXPECT_EQ(grid.GetXLSSheets(kData + "xlwt.xls"), QStringList({"Readings", "Other"}));
}

TEST_F(OfficeExchange, ATextAWorkbookStoresOnceIsKeptOnceForEveryCellThatShowsIt)
{
    // xlwt-shared.xls: one text of 5,000 characters in its shared table,
    // shown by 1,500 cells, 50 to a row; the same cells as .xlsx with one
    // shared string.
    grid.SaveToXLS(path("shared.xlsx"), true);
    // The saved workbook serves only as a package whose parts are replaced below.
    QString error;
    const auto zip = TZipReader::open(bytesOf(path("shared.xlsx")), error);
    ASSERT_TRUE(zip) << error.toStdString();
    // The cells carry no r attribute, so each one's place comes from its order in the row; all of
    // them point to shared string 0.
    const QByteArray shared = "<c t=\"s\"><v>0</v></c>";
    QByteArray rows;
    for (int r = 1; r <= 30; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + shared.repeated(50) + "</row>";
    // The package's existing relationships are kept, and one naming sharedStrings.xml is appended
    // before the closing tag.
    const QByteArray rels = zip->part(QStringLiteral("xl/_rels/workbook.xml.rels"), error).value_or(QByteArray());
    write(
        path("shared.xlsx"),
        zip->rewritten(
               {{QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
                {QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>" + QByteArray(5000, 'x') + "</t></si></sst>"},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 QByteArray(rels).replace("</Relationships>", "<Relationship Id=\"t9\" Type=\"http://x/sharedStrings\" "
                                                              "Target=\"sharedStrings.xml\"/></Relationships>")}},
               {}, error)
            .value());
    for (const QString &file : {kData + "xlwt-shared.xls", path("shared.xlsx")}) {
        SCOPED_TRACE(file.toStdString());
        TExStringGrid loaded;
        loaded.setFixedCols(0);
        loaded.setFixedRows(0);
        loaded.LoadFromXLS(file);
        // Both the .xls and the .xlsx must give 50 by 30 cells.
        ASSERT_EQ(loaded.ColCount(), 50);
        ASSERT_EQ(loaded.RowCount(), 30);
        const QString first = loaded.Cells(0, 0);
        EXPECT_EQ(first, QString(5000, u'x'));
        // isSharedWith checks that cells far apart use one stored copy of the 5000-character text.
        EXPECT_TRUE(first.isSharedWith(loaded.Cells(49, 29)));
        EXPECT_TRUE(first.isSharedWith(loaded.Cells(17, 12)));
    }
}

TEST_F(OfficeExchange, ASheetSavedIntoAnExistingWorkbookKeepsTheOtherSheets)
{
    // A copy is written to so that the sample in the data folder stays unchanged.
    QFile::copy(kData + "openpyxl.xlsx", path("book.xlsx"));
    grid.SaveToXLSSheet(path("book.xlsx"), QStringLiteral("Added"));
    EXPECT_EQ(grid.GetXLSSheets(path("book.xlsx")), QStringList({"Meters", "Second", "Added"}));
    // The second sheet's part comes through byte for byte.
    EXPECT_EQ(entry("book.xlsx", "xl/worksheets/sheet2.xml"),
              zipEntry(bytesOf(kData + "openpyxl.xlsx"), QStringLiteral("xl/worksheets/sheet2.xml")));
    TExStringGrid back;
    back.setSaveFixedCells(false); // read as the fixture's grid wrote it, after the fixed cells
    back.LoadFromXLSSheet(path("book.xlsx"), QStringLiteral("Added"));
    // The fixture's cell (1, 1) was saved at A1, so it loads into the first cell after the fixed
    // ones.
    EXPECT_EQ(back.Cells(back.FixedCols(), back.FixedRows()), QStringLiteral("a & <b>"));

    // A damaged workbook is reported and left as it was.
    write(path("bad.xlsx"), "PK not a workbook");
    EXPECT_THROW(grid.SaveToXLSSheet(path("bad.xlsx"), QStringLiteral("S")), platform::EOleSysError);
    // The damaged file's bytes are unchanged after the refusal.
    EXPECT_EQ(bytesOf(path("bad.xlsx")), QByteArray("PK not a workbook"));
}

TEST_F(OfficeExchange, SaveToDocWritesTheGridTextThenEveryCellAsATable)
{
    // The window title is written as text ahead of the table.
    grid.setWindowTitle(QStringLiteral("Meters"));
    grid.setAlignments(3, 2, taRightJustify);
    // A leading space and a line feed, to check that both survive in the document.
    grid.setCells(2, 2, QStringLiteral(" lead\nnext"));
    grid.SaveToDOC(path("d.odt"), true);
    EXPECT_EQ(entry("d.odt", "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
    const QByteArray content = entry("d.odt", "content.xml");
    EXPECT_LT(content.indexOf("Meters"), content.indexOf("<table:table "));
    // Every cell, the fixed ones too: 3 rows of 4.
    EXPECT_EQ(content.count("<table:table-row"), 3);
    EXPECT_EQ(content.count("<table:table-cell"), 12);
    EXPECT_TRUE(content.contains("a &amp; &lt;b&gt;"));
    EXPECT_TRUE(content.contains(">x<text:line-break/>y<")) << "two lines stay two lines, no tab between";
    EXPECT_TRUE(content.contains("><text:s/>lead<text:line-break/>next<")) << "the leading space stays";
    // The right justification set on cell (3, 2) appears as text-align end.
    EXPECT_TRUE(content.contains("fo:text-align=\"end\"")) << content.toStdString();
}

TEST_F(OfficeExchange, AppendToDocPutsTheTableIntoTheDocument)
{
    grid.SaveToDOC(path("e.odt"), true);
    const int before = entry("e.odt", "content.xml").count("<table:table ");
    grid.setCells(1, 1, QStringLiteral("second"));
    // A bookmark the document does not have still gets the table appended, after the first table's
    // text.
    grid.AppendToDoc(path("e.odt"), QStringLiteral("no such bookmark"));
    const QByteArray content = entry("e.odt", "content.xml");
    EXPECT_EQ(content.count("<table:table "), before + 1);
    EXPECT_GT(content.lastIndexOf("second"), content.indexOf("a &amp; &lt;b&gt;"));
    // Appending to a file that does not exist raises.
    EXPECT_THROW(grid.AppendToDoc(path("missing.odt"), QString()), platform::EOleSysError);
}

// Record source that gives field names Id and Name and then the test's records in order; the count
// it reports is set by the test and may be -1.
class FakeRecords : public TRecordSource {
public:
    FakeRecords(qint64 count, std::vector<QStringList> records) : count_(count), records_(std::move(records)) {}
    QStringList fieldNames() const override { return {"Id", "Name"}; }
    qint64 recordCount() const override { return count_; }
    bool next(QStringList &values) override
    {
        // at_ is a cursor into records_; next returns false once every record has been served.
        if (at_ >= records_.size())
            return false;
        values = records_[at_++];
        return true;
    }

private:
    qint64 count_;
    std::vector<QStringList> records_;
    size_t at_ = 0;
};

TEST_F(OfficeExchange, RecordsLoadBelowTheFieldNamesAndGrowTheGridWhenTheirNumberIsUnknown)
{
    // The same records with a known count of 3 and with -1 must give the same grid.
    for (const qint64 count : {qint64(3), qint64(-1)}) {
        TExStringGrid g;
        g.setFixedCols(1);
        g.setFixedRows(1);
        g.setRowCount(2);
        FakeRecords records(count, {{"1", "a"}, {"2", ""}, {"3", "c"}});
        loadRecordsIntoGrid(g, records);
        // Columns: the fixed column plus the two fields; rows: the field-name row plus 3 records,
        // grown from 2.
        EXPECT_EQ(g.ColCount(), 3) << count;
        EXPECT_EQ(g.RowCount(), 4) << count;
        EXPECT_EQ(rowTexts(g, 0), QStringList({"", "Id", "Name"})) << count;
        EXPECT_EQ(rowTexts(g, 1), QStringList({"", "1", "a"})) << count;
        EXPECT_EQ(rowTexts(g, 3), QStringList({"", "3", "c"})) << count;
    }
}

struct Refusal {
    const char *name;
    // Gets the test folder with a trailing slash appended.
    std::function<void(TExStringGrid &, const QString &folder)> call;
    // The expected start of the error message.
    const char *message;
};

class OfficeRefusal : public OfficeExchange, public ::testing::WithParamInterface<Refusal> {};

TEST_P(OfficeRefusal, FailsBeforeTouchingAnything)
{
    // Two files holding "old", to prove that a refused call neither overwrites nor removes them.
    write(path("old.xlsx"), "old");
    write(path("old.odt"), "old");
    grid.setSaveFixedCells(true);
    // A snapshot of the grid's whole content, compared after the failure.
    const QByteArray before = grid.SaveToBinStream();
    int saved = 0;
    // Counts cells handed out for saving; a refused call must hand out none.
    grid.OnSaveCell = [&](TExStringGrid *, int, int, QString &) { ++saved; };
    try {
        GetParam().call(grid, dir.path() + u'/');
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(GetParam().message))) << e.what();
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(grid.SaveToBinStream(), before);
    EXPECT_EQ(bytesOf(path("old.xlsx")), QByteArray("old"));
    EXPECT_EQ(bytesOf(path("old.odt")), QByteArray("old"));
    // Only the two old files remain in the folder, hidden files included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // No override cursor is left set after the failure.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OfficeRefusal,
    ::testing::Values(
        Refusal{"getSheets", [](TExStringGrid &g, const QString &d) { g.GetXLSSheets(d + "old.xlsx"); }, ""},
        Refusal{"loadXls", [](TExStringGrid &g, const QString &d) { g.LoadFromXLS(d + "old.xlsx"); }, "/"},
        Refusal{"loadMissing", [](TExStringGrid &g, const QString &d) { g.LoadFromXLS(d + "none.xlsx"); },
                "Cannot open"},
        Refusal{"loadXlsSheet",
                [](TExStringGrid &g, const QString &d) { g.LoadFromXLSSheet(d + "old.xlsx", "Sheet1"); }, "/"},
        // A stream whose sectors loop: the library would read part of it.
        Refusal{"loadXlsDamaged",
                [](TExStringGrid &g, const QString &) { g.LoadFromXLS(kData + "xlwt-numbers-looped.xls"); },
                "The .xls workbook is damaged: its Workbook stream ends after 1536 of its 4096 bytes"},
        Refusal{"getSheetsXlsDamaged",
                [](TExStringGrid &g, const QString &) { g.GetXLSSheets(kData + "xlwt-numbers-looped.xls"); },
                "The .xls workbook is damaged"},
        Refusal{"saveXlsOldKind", [](TExStringGrid &g, const QString &d) { g.SaveToXLS(d + "new.xls", false); },
                "Workbooks are written as .xlsx files only"},
        Refusal{"saveXlsSheetDamaged",
                [](TExStringGrid &g, const QString &d) { g.SaveToXLSSheet(d + "old.xlsx", "Sheet1"); }, "/"},
        Refusal{"saveDocWordKind", [](TExStringGrid &g, const QString &d) { g.SaveToDOC(d + "new.doc", true); },
                "Documents are written as .odt files only"},
        Refusal{"appendDocWordKind", [](TExStringGrid &g, const QString &d) { g.AppendToDoc(d + "old.doc", "here"); },
                "Documents are written as .odt files only"},
        Refusal{"appendDocDamaged", [](TExStringGrid &g, const QString &d) { g.AppendToDoc(d + "old.odt", "here"); },
                "/"},
        Refusal{"mdbSql", [](TExStringGrid &g, const QString &d) { g.LoadFromMDBSQL(d + "a.mdb", "SELECT 1"); },
                "Cannot open"},
        Refusal{"mdbTable", [](TExStringGrid &g, const QString &d) { g.LoadFromMDBTable(d + "old.odt", "Meters"); },
                "Cannot open"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OfficeExchange, TheBusyCursorShowsWhileAWorkbookOrDocumentIsWritten)
{
    QList<Qt::CursorShape> seen;
    // Called for each saved cell, it records the override cursor's shape at that moment.
    grid.OnSaveCell = [&](TExStringGrid *, int, int, QString &) {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        seen << (cursor ? cursor->shape() : Qt::ArrowCursor);
    };
    grid.SaveToXLS(path("e.xlsx"), true);
    grid.SaveToDOC(path("e.odt"), true);
    // The workbook leaves the fixed cells out, 2 rows of 3; the document writes every cell, 3 rows
    // of 4.
    ASSERT_EQ(seen.size(), 2 * 3 + 3 * 4);
    EXPECT_EQ(seen.count(Qt::WaitCursor), seen.size());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(OfficeExchange, FiguresAndDatesAsTheGridShowsThemGoInAsNumbersAnotherProgramReadsBack)
{
    // Default settings give the date texts below in day/month/year order.
    setFormatSettings(TFormatSettings{});
    // The texts a float format ("%.2f"), grouped figures and the grid's
    // date format give, and texts a number would change.
    const std::pair<const char *, const char *> cells[] = {
        {"12.50", "A1|12.5|0.00"},
        {"10.00", "A2|10|0.00"},
        {"1,234.5", "A3|1234.5|#,##0.0"},
        {"1e5", "A4|100000.0|0E+0"},
        {"-3", "A5|-3|General"},
        {"05/01/2024", "A6|datetime.datetime(2024, 1, 5, 0, 0)|dd/mm/yyyy"},
        {"06/01/2024 10:30:00", "A7|datetime.datetime(2024, 1, 6, 10, 30)|dd/mm/yyyy hh:mm:ss"},
        {"007", "A8|'007'|General"},
        {"+5", "A9|'+5'|General"},
        {"12345678901234567890", "A10|'12345678901234567890'|General"},
    };
    TExStringGrid g;
    g.setSaveFixedCells(true);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setColCount(1);
    // One column, one row per text.
    g.setRowCount(int(std::size(cells)));
    QStringList expected;
    for (int r = 0; r < int(std::size(cells)); ++r) {
        g.setCells(0, r, QString::fromUtf8(cells[r].first));
        expected << QString::fromUtf8(cells[r].second);
    }
    g.SaveToXLS(path("n.xlsx"), true);
    // openpyxl must see each value and number format as listed, in row order.
    EXPECT_EQ(openpyxlCells(path("n.xlsx")), expected);

    // Put into a workbook of the 1904 date system, over its sheet "Dates"
    // (named without regard to case), a date keeps its day.
    QFile::copy(kData + "openpyxl-1904.xlsx", path("1904.xlsx"));
    // The same grid, cut to one date cell, is saved over the existing sheet.
    g.setRowCount(1);
    g.setCells(0, 0, QStringLiteral("05/01/2024"));
    g.SaveToXLSSheet(path("1904.xlsx"), QStringLiteral("dates"));
    // "dates" matched the sheet "Dates" on saving, so no sheet is added and the name keeps its
    // case; loading by name needs the exact case.
    EXPECT_EQ(g.GetXLSSheets(path("1904.xlsx")), QStringList({"Dates"}));
    EXPECT_EQ(openpyxlCells(path("1904.xlsx")).value(0),
              QStringLiteral("A1|datetime.datetime(2024, 1, 5, 0, 0)|dd/mm/yyyy"));
}

// Under each locale's short date format (C's writes a four-digit year,
// de_DE's and en_US's two digits), a date loaded from a workbook reads
// back as the day it is, saved and loaded again too, inside the two-digit
// window and outside it.
TEST_F(OfficeExchange, ADateLoadedFromAWorkbookKeepsItsYear)
{
    struct Restore {
        // Puts the format settings back when the scope ends, after a failure too.
        TFormatSettings kept = formatSettings();
        ~Restore() { setFormatSettings(kept); }
    } restore;
    // encodeDate gives an optional day number, dereferenced here; one date in 2024 and one in
    // 1915, inside and outside the two-digit year window.
    const double days[] = {*encodeDate(2024, 1, 5), *encodeDate(1915, 6, 30)};
    for (const char *locale : {"C", "de_DE", "en_US"}) {
        SCOPED_TRACE(locale);
        setFormatSettings(TFormatSettings::fromLocale(QLocale(QString::fromLatin1(locale))));
        TExStringGrid written;
        written.setSaveFixedCells(true);
        written.setFixedCols(0);
        written.setFixedRows(0);
        written.setColCount(1);
        written.setRowCount(2);
        for (int r = 0; r < 2; ++r)
            written.setDates(0, r, days[r]);
        written.SaveToXLS(path("dates.xlsx"), true);
        // The second pass loads the file the first pass saved again, so each date must survive a
        // load, a save and a second load.
        for (const char *pass : {"loaded", "saved and loaded again"}) {
            SCOPED_TRACE(pass);
            TExStringGrid loaded;
            loaded.setSaveFixedCells(true);
            loaded.setFixedCols(0);
            loaded.setFixedRows(0);
            loaded.LoadFromXLS(path("dates.xlsx"));
            for (int r = 0; r < 2; ++r)
                EXPECT_EQ(loaded.Dates(0, r), days[r]) << loaded.Cells(0, r).toStdString();
            loaded.SaveToXLS(path("dates.xlsx"), true);
        }
    }
}

TEST_F(OfficeExchange, TheActiveSheetOfAnOlderWorkbookLoadsWithItsBooleansAndDates)
{
    // xlwt-flags.xls, written by xlwt in the 1904 date system, has its
    // second sheet active: True, False, 1 and a #DIV/0! error, then two dates
    // and a text.
    setFormatSettings(TFormatSettings{});
    grid.setFixedCols(0);
    grid.setFixedRows(0);
    grid.setColCount(4);
    grid.setRowCount(2);
    // Grid cell (3, 0) lies over the #DIV/0! error and keeps "kept", as the first expected row
    // shows.
    grid.setCells(3, 0, QStringLiteral("kept"));
    grid.LoadFromXLS(kData + "xlwt-flags.xls");
    EXPECT_EQ(rowTexts(grid, 0), QStringList({"True", "False", "1", "kept"}));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"05/01/2024", "06/01/2024 10:30:00", "text", ""}));
    // A sheet is found by its very name, .xls and .xlsx alike; another
    // case of it names no sheet.
    grid.LoadFromXLSSheet(kData + "xlwt-flags.xls", QStringLiteral("First"));
    // Named, the first sheet loads instead of the active one.
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("one"));
    grid.LoadFromXLSSheet(kData + "openpyxl-1904.xlsx", QStringLiteral("Dates"));
    EXPECT_EQ(rowTexts(grid, 0).first(), QStringLiteral("05/01/2024"));
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("True"));
    for (const char *name : {"FIRST", "dates"}) {
        // FIRST goes with the .xls, dates with the .xlsx.
        const QString file = kData + (name[0] == 'F' ? "xlwt-flags.xls" : "openpyxl-1904.xlsx");
        try {
            grid.LoadFromXLSSheet(file, QString::fromLatin1(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const ZOraZaziRarar &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Excel worksheet %1 not found").arg(QString::fromLatin1(name)));
        }
    }
}

TEST_F(OfficeExchange, ALargeLoadReportsItsProgressAndCanBeCancelled)
{
    TExStringGrid big;
    big.setSaveFixedCells(true);
    big.setColCount(2);
    // 20000 rows; the load is expected to report progress more than twice.
    big.setRowCount(20000);
    for (int r = 0; r < big.RowCount(); ++r)
        big.setCells(0, r, QStringLiteral("r%1").arg(r));
    big.SaveToXLS(path("big.xlsx"), true);

    std::vector<int> seen;
    grid.OnFileProgress = [&](TExStringGrid *, int percent) { seen.push_back(percent); };
    grid.LoadFromXLS(path("big.xlsx"));
    // The fixture's fixed cells shift the data, so the last saved row is found from FixedCols and
    // FixedRows.
    EXPECT_EQ(grid.Cells(grid.FixedCols(), grid.FixedRows() + 19999), QStringLiteral("r19999"));
    EXPECT_GT(seen.size(), 2U);
    // Reports never go down and end at 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);

    // Cancelled from its first report, a load raises and leaves the cells.
    for (const QString &file : {path("big.xlsx"), kData + "xlwt-corners.xls"}) {
        TExStringGrid other;
        other.setCells(1, 1, QStringLiteral("kept"));
        const QByteArray before = other.SaveToBinStream();
        // Cancelling from inside the first progress report stops the load.
        other.OnFileProgress = [](TExStringGrid *sender, int) { sender->CancelFileLoad(); };
        try {
            other.LoadFromXLS(file);
            FAIL() << "no error";
        } catch (const platform::EOleSysError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("cancelled"))) << e.what();
        }
        // The cells are as before the load.
        EXPECT_EQ(other.SaveToBinStream(), before);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(OfficeExchange, ASheetWhosePartCannotBeReadIsRefusedAndTheCellsStay)
{
    grid.SaveToXLS(path("broken.xlsx"), true);
    QString error;
    const auto zip = TZipReader::open(bytesOf(path("broken.xlsx")), error);
    ASSERT_TRUE(zip) << error.toStdString();
    QByteArray rels = zip->part(QStringLiteral("xl/_rels/workbook.xml.rels"), error).value_or(QByteArray());
    ASSERT_TRUE(rels.contains("worksheets/sheet1.xml"));
    // The sheet's target is turned into a path that climbs out of the package with ../ segments.
    rels.replace("worksheets/sheet1.xml", "../../../../etc/passwd");
    write(path("broken.xlsx"),
          zip->rewritten({{QStringLiteral("xl/_rels/workbook.xml.rels"), rels}}, {}, error).value());

    TExStringGrid other;
    other.setCells(1, 1, QStringLiteral("kept"));
    const QByteArray before = other.SaveToBinStream();
    try {
        other.LoadFromXLS(path("broken.xlsx"));
        FAIL() << "no error";
    } catch (const platform::EOleSysError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sheet Sheet1 lies outside the workbook's package"));
    }
    // The refused load leaves the grid as it was.
    EXPECT_EQ(other.SaveToBinStream(), before);
}

// A workbook load that fails, wherever it fails, tells the grid's cells
// changed and recalculates the footer before the error reaches the caller.
TEST_F(OfficeExchange, AFailedWorkbookLoadTellsTheCellsChangedAndRecalculatesTheFooter)
{
    // Records every cells-changed notice and counts footer recalculations, passing both on to the
    // grid.
    struct Told : TExStringGrid {
        std::vector<platform::TRect> changed;
        int recalculated = 0;
        void DoCellsChanged(const platform::TRect &R) override
        {
            changed.push_back(R);
            TExStringGrid::DoCellsChanged(R);
        }
        void RecalcFooter() override
        {
            ++recalculated;
            TExStringGrid::RecalcFooter();
        }
    };
    grid.SaveToXLS(path("book.xlsx"), true);
    // A folder gives LoadFromXLS a path that is not a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    const std::pair<const char *, std::function<void(TExStringGrid &)>> loads[] = {
        {"a file that is not there", [&](TExStringGrid &g) { g.LoadFromXLS(path("none.xlsx")); }},
        {"a folder", [&](TExStringGrid &g) { g.LoadFromXLS(path("folder")); }},
        {"a sheet the workbook has not",
         [&](TExStringGrid &g) { g.LoadFromXLSSheet(path("book.xlsx"), QStringLiteral("Other")); }},
        {"a cell the owner's hook refuses",
         [&](TExStringGrid &g) {
             // The OnLoadCell hook throws on the first cell it sees, failing the load partway.
             g.OnLoadCell = [](TExStringGrid *, int, int, QString &) { throw std::runtime_error("refused"); };
             g.LoadFromXLS(path("book.xlsx"));
         }},
    };
    for (const auto &[name, load] : loads) {
        SCOPED_TRACE(name);
        Told told;
        // Each kind of failure must reach the caller as an exception.
        EXPECT_THROW(load(told), std::exception);
        // Exactly one notice, covering the whole grid from (0, 0) to its column and row count, and
        // exactly one recalculation.
        EXPECT_EQ(told.changed, std::vector<platform::TRect>{platform::Rect(0, 0, told.ColCount(), told.RowCount())});
        EXPECT_EQ(told.recalculated, 1);
    }
}

TEST_F(OfficeExchange, AWorkbookLoadRemovesWhatAKilledSaveOfItLeft)
{
    grid.SaveToXLS(path("book.xlsx"), true);
    // A file named as a save in progress beside the workbook; the load is expected to delete it.
    write(path("book.xlsx.saving-Ab12Cd"), "half a workbook");
    TExStringGrid other;
    other.setSaveFixedCells(false);
    other.LoadFromXLS(path("book.xlsx"));
    EXPECT_EQ(other.Cells(1, 1), QStringLiteral("a & <b>"));
    // Only the workbook remains in the folder afterwards.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.xlsx"});
}

TEST_F(OfficeExchange, AWorkbookPastWhatIsReadIsRefusedBeforeItIsRead)
{
    // A sparse file of 1 GiB and a byte: nothing of it is read.
    QFile file(path("huge.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK");
    // Resizing to 1 GiB plus one byte writes no data beyond the first two bytes.
    ASSERT_TRUE(file.resize((qint64(1) << 30) + 1));
    file.close();
    try {
        // The size alone must make the save refuse before the file is read.
        grid.SaveToXLSSheet(path("huge.xlsx"), QStringLiteral("S"));
        FAIL() << "no error";
    } catch (const platform::EOleSysError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("larger than the 1 GiB of a workbook that is read")))
            << e.what();
    }
    // The file keeps its size: nothing was written to it.
    EXPECT_EQ(QFileInfo(path("huge.xlsx")).size(), (qint64(1) << 30) + 1);
}

} // namespace
