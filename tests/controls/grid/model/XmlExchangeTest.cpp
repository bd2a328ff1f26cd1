/*
 * Checks the grid's XML exchange. SaveToXML writes a declaration naming the encoding, a root
 * element, and one record element per saved row with FIELDn children named by column index.
 * LoadFromXML reads records back as rows and child elements or loose texts as cells. The fixture
 * gives a grid of two columns and three rows, with one fixed header row left out of saves, plus
 * helpers that write raw bytes to a file in a temporary directory and read it back. The tests
 * cover text and encoding round trips, empty cells, refusals that leave files and grids unchanged,
 * and the options that map nesting levels to rows and element names to headers.
 */
#include "GridFixture.h"

#include "controls/grid/model/core/GridError.h"
#include "platform/FileRead.h"
#include "platform/XmlStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace controls;

namespace {

class XmlExchange : public ::testing::Test {
protected:
    // With no fixed columns, column 0 is a normal column and saves as FIELD0.
    void SetUp() override
    {
        grid.setFixedCols(0);
        grid.setColCount(2);
        grid.setRowCount(3); // one fixed row, two normal rows
        // The header row is left out unless a test asks for it.
        grid.setSaveFixedCells(false);
    }
    QString file(const char *name = "g.xml") const { return dir.filePath(QString::fromLatin1(name)); }
    // ASSERT_TRUE in a void helper returns only from write, not from the test. The file is closed
    // when f goes out of scope, before any load reads it.
    void write(const QByteArray &bytes, const char *name = "g.xml") const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Latin-1 maps each byte to one character, so ASCII markup compares exactly whatever encoding
    // the file declares.
    QString readBack() const { return QString::fromLatin1(platform::readWholeFile(file()).bytes); }

    QTemporaryDir dir;
    TExStringGrid grid;
};

TEST_F(XmlExchange, TwoRowsOfTwoCellsAndBack)
{
    grid.setCells(0, 1, QStringLiteral("a"));
    grid.setCells(1, 1, QStringLiteral("b"));
    grid.setCells(0, 2, QStringLiteral("c"));
    grid.setCells(1, 2, QStringLiteral("d"));
    // The two names after the path are the root and record elements. With SaveFixedCells off, only
    // rows 1 and 2 become REC elements.
    grid.SaveToXML(file(), QStringLiteral("LIST"), QStringLiteral("REC"), nullptr, false);
    EXPECT_EQ(readBack(), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<LIST>\r\n"
                                         "<REC>\r\n<FIELD0>a</FIELD0>\r\n<FIELD1>b</FIELD1>\r\n</REC>\r\n"
                                         "<REC>\r\n<FIELD0>c</FIELD0>\r\n<FIELD1>d</FIELD1>\r\n</REC>\r\n"
                                         "</LIST>\r\n"));
    // The copy keeps its default fixed row, so the two records load into rows 1 and 2 and RowCount
    // is 3.
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.LoadFromXML(file(), false, false);
    EXPECT_EQ(copy.ColCount(), 2);
    EXPECT_EQ(copy.RowCount(), 3);
    EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("a"));
    EXPECT_EQ(copy.Cells(1, 2), QStringLiteral("d"));
}

TEST_F(XmlExchange, TextsComeBackAsTheyWent)
{
    // Entity names and dollar forms typed into a cell stay what was typed.
    const QString texts[] = {QStringLiteral("R&D"),
                             QStringLiteral("a<b>c"),
                             QStringLiteral("&gt; stays"),
                             QStringLiteral("&lt;&quot;&amp;"),
                             QStringLiteral("say \"hi\""),
                             QString::fromUtf8("€ ж"),
                             QStringLiteral("Cost $#36; each"),
                             QStringLiteral("line\r\nbreak\rand\nfeed")};
    // Each text is saved and then loaded into a fresh copy, so nothing carries over between texts.
    for (const QString &text : texts) {
        grid.setCells(0, 1, text);
        grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
        TExStringGrid copy;
        copy.setSaveFixedCells(false);
        copy.setFixedCols(0);
        copy.LoadFromXML(file(), false, false);
        EXPECT_EQ(copy.Cells(0, 1), text);
    }
    // In the file itself, an "&" in a cell is written as "$amp;", as the last check shows.
    grid.setCells(0, 1, QStringLiteral("R&D"));
    grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
    EXPECT_TRUE(readBack().contains(QStringLiteral("<FIELD0>R$amp;D</FIELD0>")));
}

TEST_F(XmlExchange, EmptyCellsAreSkippedOrQuoted)
{
    // Cell (0,1) is empty. With the last argument false its FIELD0 is left out, and with true it
    // is written as two quote entities. Loading that quoted form empties the copy's "old" cell
    // rather than storing quotes.
    grid.setCells(1, 1, QStringLiteral("b"));
    grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
    EXPECT_FALSE(readBack().contains(QStringLiteral("FIELD0")));
    grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, true);
    EXPECT_TRUE(readBack().contains(QStringLiteral("<FIELD0>&quot;&quot;</FIELD0>")));
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.setCells(0, 1, QStringLiteral("old"));
    copy.LoadFromXML(file(), false, false);
    EXPECT_EQ(copy.Cells(0, 1), QString());
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("b"));
}

TEST_F(XmlExchange, EveryCharacterXmlHoldsComesBackInEachEncoding)
{
    // Characters 0x20 to 0x24F are joined by tabs, line breaks, a character outside the BMP and a
    // typed "$amp;". Each of the four encodings, US-ASCII included, must carry all of them back.
    QString all;
    for (char16_t u = 0x20; u < 0x250; ++u)
        all += QChar(u);
    all += QString::fromUtf8("\t\r\n\r€ ж 😀 $amp;");
    grid.setCells(0, 1, all);
    grid.setCells(1, 1, QStringLiteral("x"));
    for (const QString &encoding : {QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8"),
                                    QStringLiteral("windows-1251"), QStringLiteral("US-ASCII")}) {
        grid.setXMLEncoding(encoding);
        grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, true);
        TExStringGrid copy;
        copy.setSaveFixedCells(false);
        copy.setFixedCols(0);
        copy.LoadFromXML(file(), false, false);
        // The one form the files share with other readers: "$amp;" is "&".
        QString expected = all;
        expected.replace(QStringLiteral("$amp;"), QStringLiteral("&"));
        EXPECT_EQ(copy.Cells(0, 1), expected) << encoding.toStdString();
        EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("x"));
    }
}

TEST_F(XmlExchange, TheFileHoldsTheBytesOfTheEncodingItDeclares)
{
    // Each case gives the bytes the cell must become under that encoding. Where an encoding has no
    // byte for a character, a numeric reference appears instead.
    const struct {
        const char *encoding;
        QByteArray cell; // the bytes between <FIELD0> and </FIELD0>
    } cases[] = {
        {"windows-1251", "caf&#233; \x88 \xE6"},
        {"ISO-8859-1", "caf\xE9 &#8364; &#1078;"},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC \xD0\xB6"},
        // An encoding unknown here: ASCII, every other character a reference.
        {"x-unknown", "caf&#233; &#8364; &#1078;"},
    };
    grid.setCells(0, 1, QString::fromUtf8("café € ж"));
    for (const auto &c : cases) {
        grid.setXMLEncoding(QString::fromLatin1(c.encoding));
        grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
        const QByteArray bytes = platform::readWholeFile(file()).bytes;
        EXPECT_TRUE(bytes.startsWith(QByteArray("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\" ?>\r\n"))
            << c.encoding;
        EXPECT_TRUE(bytes.contains("<FIELD0>" + c.cell + "</FIELD0>")) << c.encoding << ": " << bytes.constData();
    }
}

TEST_F(XmlExchange, ATextXmlCannotHoldRefusesTheSaveAndKeepsTheFile)
{
    // The file starts as "kept", and after each refused save its bytes must still be exactly that.
    write("kept");
    grid.setCells(1, 2, QStringLiteral("fine"));
    // The three texts hold a control character, U+FFFE and an unpaired high surrogate, none of
    // which XML 1.0 allows. Each message must name the file and the cell at column 1, row 1.
    for (const QString &text : {QStringLiteral("bell\x07"), QString(QChar(0xFFFE)), QString(QChar(0xD800)) + u'x'}) {
        grid.setCells(1, 1, text);
        try {
            grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
            ADD_FAILURE() << "saved";
        } catch (const ZOraZaziRarar &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot Create file ") + file()))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("cell 1, 1"))) << e.message().toStdString();
        }
        EXPECT_EQ(platform::readWholeFile(file()).bytes, QByteArray("kept"));
    }
}

TEST_F(XmlExchange, TheSaveThatCannotCreateItsFileReportsNothing)
{
    // Reporting records each export state it is notified of. Together with the progress callback,
    // it shows that a save which cannot create its file raises before any notification or
    // progress.
    struct Reporting : TExStringGrid {
        std::vector<TGridExportState> notes;
        void ExportNotification(TGridExportState AState, int) override { notes.push_back(AState); }
    } reporting;
    reporting.setCells(1, 1, QStringLiteral("x"));
    std::vector<int> progress;
    reporting.OnFileProgress = [&](TExStringGrid *, int p) { progress.push_back(p); };
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/g.xml"));
    try {
        reporting.SaveToXML(missing, QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
        ADD_FAILURE() << "saved";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot Create file ") + missing);
    }
    EXPECT_TRUE(reporting.notes.empty());
    EXPECT_TRUE(progress.empty());
}

TEST_F(XmlExchange, AnEmptyElementEmptiesItsCellAndDoesNotWidenTheGrid)
{
    // The second record is all empty elements, and the first record's trailing C is empty. So the
    // copy, which began with three columns and four rows, ends with two columns and one normal
    // row.
    write("<L><R><A/><B>b</B><C/></R><R><A/><B/></R></L>");
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.setColCount(3);
    copy.setRowCount(4);
    copy.setCells(0, 1, QStringLiteral("old"));
    copy.LoadFromXML(file(), false, false);
    EXPECT_EQ(copy.Cells(0, 1), QString());
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("b"));
    // The extent is that of the texts loaded: the empty elements after
    // them add no column and no row.
    EXPECT_EQ(copy.ColCount(), 2);
    EXPECT_EQ(copy.RowCount(), 2);
}

TEST_F(XmlExchange, ALeftOutEmptyCellKeepsTheNextInItsColumn)
{
    // Cells (0,1) and (1,2) stay empty, so each record leaves out one field. The copy must still
    // find "x" in column 1 and "y" in column 0.
    grid.setSaveFixedCells(false);
    grid.setCells(1, 1, QStringLiteral("x"));
    grid.setCells(0, 2, QStringLiteral("y"));
    grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.LoadFromXML(file(), false, false);
    EXPECT_EQ(copy.Cells(0, 1), QString());
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(copy.Cells(0, 2), QStringLiteral("y"));
    EXPECT_EQ(copy.Cells(1, 2), QString());
}

TEST_F(XmlExchange, ATextBetweenElementsIsACellOfItsOwn)
{
    // The loose "note" between A and B takes the column between theirs, whichever value the levels
    // option has.
    write("<L><R><A>1</A>note<B>2</B></R></L>");
    for (const bool levelToRow : {false, true}) {
        TExStringGrid copy;
        copy.setSaveFixedCells(false);
        copy.setFixedCols(0);
        copy.LoadFromXML(file(), levelToRow, false);
        EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("1")) << levelToRow;
        EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("note")) << levelToRow;
        EXPECT_EQ(copy.Cells(2, 1), QStringLiteral("2")) << levelToRow;
    }
}

TEST_F(XmlExchange, ElementNamesFillAnEmptyHeaderRow)
{
    // With the third argument true, element names go into the header row only where it is empty.
    // Column 0 gets "Name", while column 1 keeps "Years".
    write("<L><R><Name>n</Name><Age>4</Age></R></L>");
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.setSaveFixedRows(true);
    copy.setCells(1, 0, QStringLiteral("Years"));
    copy.LoadFromXML(file(), false, true);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(copy.Cells(1, 0), QStringLiteral("Years"));
    EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("n"));
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("4"));
}

TEST_F(XmlExchange, LevelsBecomeRows)
{
    // With levels as rows and no fixed rows, the attributes of a fill row 0 from column 0, and its
    // children b and c fill row 1 from column 1. That gives three columns and two rows.
    write("<root><a x=\"1\" y=\"2\"><b>t</b><c>u</c></a></root>");
    TExStringGrid copy;
    copy.setSaveFixedCells(false);
    copy.setFixedCols(0);
    copy.setFixedRows(0);
    copy.LoadFromXML(file(), true, false);
    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(copy.Cells(1, 0), QStringLiteral("2"));
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("t"));
    EXPECT_EQ(copy.Cells(2, 1), QStringLiteral("u"));
}

TEST_F(XmlExchange, AShownColumnIsReadAtItsRealColumn)
{
    // With column 1 hidden, the shown columns are 0 and 2. "two" is written as FIELD1, its place
    // among the shown columns, and the hidden text is not written at all.
    grid.setColCount(3);
    grid.setCells(0, 1, QStringLiteral("zero"));
    grid.setCells(1, 1, QStringLiteral("hidden"));
    grid.setCells(2, 1, QStringLiteral("two"));
    grid.HideColumn(1);
    grid.SaveToXML(file(), QStringLiteral("L"), QStringLiteral("R"), nullptr, false);
    EXPECT_TRUE(readBack().contains(QStringLiteral("<FIELD1>two</FIELD1>")));
    EXPECT_FALSE(readBack().contains(QStringLiteral("hidden")));
}

// Any XML reads, however deep its elements nest (short of the readers'
// bound) and however many attributes a tag has.
TEST_F(XmlExchange, ReadsDeepAndWideDocuments)
{
    // L and R plus depth − 3 D elements keep the nesting within MaxXmlDepth, so the document
    // parses and the innermost text lands in cell (0,1).
    const int depth = platform::MaxXmlDepth;
    write("<L><R>" + QByteArray("<D>").repeated(depth - 3) + "deep" + QByteArray("</D>").repeated(depth - 3)
          + "</R></L>");
    grid.LoadFromXML(file(), false, false);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("deep"));

    // Two thousand attributes on one record give cells 0 to 1999 of row 1, each holding its own
    // number. The grid widens from two columns to hold them.
    QByteArray wide = "<L><R";
    for (int i = 0; i < 2000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    write(wide + "/></L>");
    grid.LoadFromXML(file(), false, false);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid.Cells(1999, 1), QStringLiteral("1999"));
}

TEST_F(XmlExchange, FailuresRaiseAndChangeNothing)
{
    grid.setCells(0, 1, QStringLiteral("kept"));
    struct Case {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"<L><R>", QStringLiteral("XMLDOM Parsing error")},
        {"<L><R></X></L>", QStringLiteral("XMLDOM Parsing error")},
        {QByteArray("<L>").repeated(platform::MaxXmlDepth + 1) + QByteArray("</L>").repeated(platform::MaxXmlDepth + 1),
         QStringLiteral("XMLDOM Parsing error 2 on line 1: Elements are nested deeper than %1 levels.")
             .arg(platform::MaxXmlDepth)},
    };
    for (const Case &c : cases) {
        write(c.bytes);
        try {
            grid.LoadFromXML(file(), false, false);
            ADD_FAILURE() << c.bytes.constData();
        } catch (const platform::Error &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral(" on line 1"))) << e.message().toStdString();
        }
        EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("kept"));
        EXPECT_EQ(grid.RowCount(), 3);
    }
    // A missing file raises a fixed message that does not include the path.
    try {
        grid.LoadFromXML(file("none.xml"), false, false);
        ADD_FAILURE();
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("XML file not found"));
    }
}

} // namespace
