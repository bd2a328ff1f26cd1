/*
 * Exercises the string grid's CSV reading and writing through files and streams: quoting, line
 * breaks inside cells, encodings with and without a byte-order mark, delimiter detection, header
 * lines and row limits, inserting and appending, progress reports, footer rows and the load and
 * save cell hooks. The CsvFile fixture builds on GridFileTest, whose path, write and bytesOf
 * helpers supply temporary files and their raw bytes. Most tests save from one grid and load into
 * a fresh copy cut to one cell, so the load alone must size it.
 */
#include "GridFixture.h"
#include "controls/grid/model/FloatingFooter.h"

#include "platform/Error.h"
#include "platform/FileRead.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace controls;

namespace {

class CsvFile : public stringgridtest::GridFileTest {
protected:
    // SetUp runs before each test, so every test starts from a plain 2×2 grid.
    void SetUp() override { plainGrid(grid, 2, 2); }
    // Both fixed counts are zeroed so that CSV records and fields map one to one onto cells
    // starting at (0,0).
    static void plainGrid(TExStringGrid &g, int cols, int rows)
    {
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setColCount(cols);
        g.setRowCount(rows);
    }
};

TEST_F(CsvFile, WritesTheFieldRulesAndLoadsThemBack)
{
    grid.setCells(0, 0, QStringLiteral("a,b"));
    grid.setCells(1, 0, QStringLiteral("say \"x\""));
    grid.setCells(0, 1, QStringLiteral("one\r\ntwo"));
    grid.SaveToCSV(path("a.csv"));
    // The comma field and the quote field are quoted, with inner quotes doubled. The cell's CR LF
    // goes out as one \x0b byte, the empty cell as a pair of quotes, and each row ends in CR LF.
    EXPECT_EQ(bytesOf(path("a.csv")), QByteArray("\"a,b\",\"say \"\"x\"\"\"\r\n\"one\x0btwo\",\"\"\r\n"));

    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    // The copy starts at 1×1 and must grow to 2×2 from the file, and its high-water mark follows.
    copy.LoadFromCSV(path("a.csv"));
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.ColCount(), 2);
    EXPECT_EQ(copy.MaxRowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(copy.Cells(c, r), grid.Cells(c, r)) << c << "," << r;
}

TEST_F(CsvFile, EveryLineBreakComesBackAsItWas)
{
    const QString texts[] = {QStringLiteral("a\r\nb"), QStringLiteral("a\rb"), QStringLiteral("a\nb"),
                             QStringLiteral("\"q\"\nr,s\r")};
    plainGrid(grid, 1, 4);
    for (int r = 0; r < 4; ++r)
        grid.setCells(0, r, texts[r]);
    // Both the ANSI and the UTF-8 saves are loaded back.
    for (const bool unicode : {false, true}) {
        grid.SaveToCSV(path("b.csv"), unicode);
        TExStringGrid copy;
        plainGrid(copy, 1, 1);
        // The fourth text holds a comma inside quotes, so the delimiter is set rather than
        // detected from the first lines.
        copy.setDelimiter(u',');
        copy.LoadFromCSV(path("b.csv"));
        ASSERT_EQ(copy.RowCount(), 4);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(copy.Cells(0, r), texts[r]) << r;
    }
}

TEST_F(CsvFile, Utf8CarriesAMark)
{
    grid.setCells(0, 0, QStringLiteral("€"));
    grid.SaveToCSV(path("u.csv"), true);
    EXPECT_TRUE(bytesOf(path("u.csv")).startsWith("\xEF\xBB\xBF\xE2\x82\xAC,"));
}

TEST_F(CsvFile, ALongUtf8SaveIsTheWholeTextEncodedOnce)
{
    // Rows of one, two, three and four bytes a character, the last of a
    // surrogate pair, and a lone surrogate, over many times the text a
    // save encodes at a time: the file must be the mark and the lines
    // encoded as one text, and load back to the same cells.
    const QString texts[] = {QStringLiteral("plain"), QStringLiteral("Köln"), QStringLiteral("€ 北京"),
                             QStringLiteral("\U0001F600x"), QString(QChar(0xD800)) + u'y'};
    // Forty thousand rows make a text many times larger than one encoding step, so a character
    // split at a step boundary would show up in the bytes.
    constexpr int Rows = 40000;
    plainGrid(grid, 2, Rows);
    QString lines;
    for (int r = 0; r < Rows; ++r) {
        // r % 5 cycles the five texts, and the appended row number makes every cell unique; column
        // 1 holds r % 7.
        const QString text = texts[r % 5] + QString::number(r);
        grid.setCells(0, r, text);
        grid.setCells(1, r, QString::number(r % 7));
        lines += text + u',' + QString::number(r % 7) + QStringLiteral("\r\n");
    }
    grid.SaveToCSV(path("long.csv"), true);
    QStringEncoder wholeText(QStringEncoder::Utf8);
    // The expected bytes are the mark followed by all the lines encoded in one call, so a save
    // that encodes in steps must produce exactly the same bytes.
    EXPECT_EQ(bytesOf(path("long.csv")), "\xEF\xBB\xBF" + QByteArray(wholeText(lines)));

    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.LoadFromCSV(path("long.csv"));
    ASSERT_EQ(copy.RowCount(), Rows);
    // Every 997th row is sampled to keep the check short.
    for (int r = 0; r < Rows; r += 997)
        EXPECT_EQ(copy.Cells(1, r), QString::number(r % 7)) << r;
    // Row 3 holds the surrogate-pair text, since 3 % 5 is 3, so this checks that the pair comes
    // back whole.
    EXPECT_EQ(copy.Cells(0, 3), grid.Cells(0, 3));
}

TEST_F(CsvFile, ASemicolonFileIsDetectedOverAQuotedComma)
{
    // Each line has three semicolons and one comma, and the comma sits inside quotes, so the
    // semicolon wins and the quoted field keeps its comma.
    write(path("s.csv"), "a;b;\"x,y\";d\r\n1;2;\"3,4\";5\r\n");
    grid.LoadFromCSV(path("s.csv"));
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("x,y"));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("5"));
    // Detection does not store what it found: the grid's delimiter stays unset for the next load.
    EXPECT_TRUE(grid.Delimiter().isNull());
}

TEST_F(CsvFile, HeaderLineAndMaxRows)
{
    write(path("h.csv"), "head,er\r\n1,2\r\n3,4\r\n5,6\r\n");
    // With LoadFirstRow off, the first line is a header and is skipped; the limit of 2 then takes
    // only 1,2 and 3,4.
    grid.setLoadFirstRow(false);
    grid.LoadFromCSV(path("h.csv"), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("4"));
}

// A line's cells go into its row in one step: what the row held beside
// them stays.
TEST_F(CsvFile, ALoadedLineKeepsWhatItsRowHeldBesideItsCells)
{
    plainGrid(grid, 4, 3);
    // Column 3 lies beyond the fields of every line, so its colour and text show that a line
    // writes only the cells it has.
    grid.setColors(3, 0, 0x00FF00);
    grid.setCells(3, 0, QStringLiteral("old"));
    write(path("p.csv"), "a,b\r\n,,\r\nc,,\r\n");
    grid.LoadFromCSV(path("p.csv"));
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("a"));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("b"));
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("old"));
    EXPECT_EQ(grid.Colors(3, 0), 0x00FF00u);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(grid.Cells(c, 1).isEmpty()) << c;
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("c"));
    EXPECT_TRUE(grid.Cells(1, 2).isEmpty());
}

TEST_F(CsvFile, AnEmptyFileChangesNothingAnEmptyStreamRaises)
{
    grid.setCells(0, 0, QStringLiteral("kept"));
    write(path("e.csv"), "");
    // A file of zero bytes returns without error and leaves the grid as it was.
    grid.LoadFromCSV(path("e.csv"));
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("kept"));
    EXPECT_EQ(grid.RowCount(), 2);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    try {
        // A stream with no bytes raises platform::Error with this message instead.
        grid.LoadFromCSVStream(empty);
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("File is empty"));
    }
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("kept"));
    // A file of a byte-order mark alone has bytes but no line.
    write(path("m.csv"), "\xEF\xBB\xBF");
    try {
        // The mark alone raises the same error, and the grid still keeps its cell.
        grid.LoadFromCSV(path("m.csv"));
        FAIL() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("File is empty"));
    }
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("kept"));
}

TEST_F(CsvFile, InsertKeepsTheFloatingFootersRowLast)
{
    plainGrid(grid, 2, 3);
    grid.setCells(0, 0, QStringLiteral("r0"));
    grid.setCells(0, 1, QStringLiteral("r1"));
    grid.setCells(0, 2, QStringLiteral("sum"));
    // Row 2 becomes the footer row once the floating footer is visible; its object 42 shows where
    // that row ends up.
    grid.SetObjectEx(1, 2, 42);
    grid.FloatingFooter().setVisible(true);
    write(path("i.csv"), "n1,x\r\nn2,y\r\n");
    // The two records go in before the footer row, at rows 2 and 3, and the footer moves from row
    // 2 to row 4, giving 3 + 2 = 5 rows.
    grid.InsertFromCSV(path("i.csv"));
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("r1"));
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("n1"));
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("y"));
    EXPECT_EQ(grid.Cells(0, 4), QStringLiteral("sum"));
    // The footer row's objects move with its texts.
    EXPECT_EQ(grid.Objects(1, 4), 42);
    EXPECT_EQ(grid.Objects(1, 2), 0);
}

// The grid is sized for the records and the footer rows before the first
// record lands: no record finds it too short and grows it on the way.
TEST_F(CsvFile, ALoadSizesTheGridOnceFootersIncluded)
{
    write(path("f.csv"), "n1,x\r\nn2,y\r\nn3,z\r\n");
    struct Case {
        bool insert;
        bool firstRow;
        int rows;        // the grid's rows when the load is done
        int firstLoaded; // where the first loaded record lands
    };
    // The final row count is the old rows when inserting, plus the loaded records, plus one footer
    // row. Inserting all three lines gives 3 + 3 + 1 = 7; loading without the header line gives 2
    // + 1 = 3.
    for (const Case c :
         {Case{true, true, 7, 3}, Case{true, false, 6, 3}, Case{false, true, 4, 0}, Case{false, false, 3, 0}}) {
        plainGrid(grid, 2, 3);
        grid.setFixedFooters(1);
        grid.setLoadFirstRow(c.firstRow);
        std::vector<int> sizes;
        // Each progress call records the row count at that moment. If every value equals the final
        // count, the grid was sized before the first record.
        grid.OnFileProgress = [&](TExStringGrid *g, int) { sizes.push_back(g->RowCount()); };
        if (c.insert)
            grid.InsertFromCSV(path("f.csv"));
        else
            grid.LoadFromCSV(path("f.csv"));
        grid.OnFileProgress = nullptr;
        const int loaded = c.firstRow ? 3 : 2;
        EXPECT_EQ(grid.RowCount(), c.rows) << c.insert << c.firstRow;
        // There is one progress call per loaded record.
        EXPECT_EQ(sizes, std::vector<int>(std::size_t(loaded), c.rows)) << c.insert << c.firstRow;
        EXPECT_EQ(grid.Cells(0, c.firstLoaded), c.firstRow ? QStringLiteral("n1") : QStringLiteral("n2"));
        EXPECT_EQ(grid.Cells(1, c.firstLoaded + loaded - 1), QStringLiteral("z"));
    }
}

TEST_F(CsvFile, AppendAddsItsLinesAfterTheOldOnes)
{
    write(path("p.csv"), "old,\"li\nne\"\r\n");
    grid.setCells(0, 0, QStringLiteral("n"));
    // Empty cells are written bare, so the row holding n gives "n," and the empty row a lone
    // comma.
    grid.setQuoteEmptyCells(false);
    grid.AppendToCSV(path("p.csv"));
    // The old lines, including the quoted field with its bare LF, stay byte for byte before the
    // two new lines.
    EXPECT_EQ(bytesOf(path("p.csv")), QByteArray("old,\"li\nne\"\r\nn,\r\n,\r\n"));
}

TEST_F(CsvFile, ProgressAndExportNotificationsRun)
{
    plainGrid(grid, 1, 3);
    std::vector<int> seen;
    grid.OnFileProgress = [&](TExStringGrid *, int p) { seen.push_back(p); };
    grid.SaveToCSV(path("g.csv"));
    // Saving three rows reports 0, 50 and 100 for rows 0, 1 and 2.
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));
    seen.clear();
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.OnFileProgress = grid.OnFileProgress;
    copy.LoadFromCSV(path("g.csv"));
    // Loading reports after each record, rounded: 1/3 and 2/3 of the records give 33 and 67.
    EXPECT_EQ(seen, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(copy.RowCount(), 3);
}

TEST_F(CsvFile, OemTextsGoOutInTheOemCodePage)
{
    grid.setCells(0, 0, QStringLiteral("é"));
    grid.setOemConvert(true);
    grid.SaveToCSV(path("o.csv"));
    // With OemConvert on, é goes out as the single byte shown rather than as UTF-8, and a copy
    // with the same setting reads it back.
    EXPECT_TRUE(bytesOf(path("o.csv")).startsWith("\x82,"));
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.setOemConvert(true);
    copy.LoadFromCSV(path("o.csv"));
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("é"));
}

// The delimiter is the candidate found as often in both first lines, and
// most often; without one, the most frequent in either line.
TEST_F(CsvFile, TheDelimiterIsTheCandidateCountedMostAlike)
{
    struct Case {
        const char *bytes;
        QStringList row0;
    };
    // In the first case '-' occurs twice in each line and ',' once. Both are equally steady across
    // the lines, so the more frequent '-' splits the row and "05,10" stays one cell.
    const Case cases[] = {
        {"2024-01-05,10\r\n2024-01-06,11\r\n", {"2024", "01", "05,10"}},
        {"-1;-2\r\n-3;-4\r\n", {"", "1;", "2"}},
        {"a@b.de|x\r\nc@d.de|y\r\n", {"a@b.de", "x"}},
        {"+49 30 1\t+49 40 2\r\n+49 89 3\t+49 69 4\r\n", {"", "49 30 1\t", "49 40 2"}},
        // One line: the second is empty, so the most frequent wins.
        {"2024-01-05,10\r\n", {"2024", "01", "05,10"}},
        {"a-b-c\r\nd-e-f\r\n", {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        write(path("d.csv"), c.bytes);
        TExStringGrid copy;
        plainGrid(copy, 1, 1);
        // The copy's delimiter is unset, so each file goes through detection.
        copy.LoadFromCSV(path("d.csv"));
        QStringList row;
        for (int col = 0; col < copy.ColCount(); ++col)
            row << copy.Cells(col, 0);
        EXPECT_EQ(row, c.row0) << c.bytes;
    }
}

TEST_F(CsvFile, BytesWithoutAMarkReadAsUtf8WhenValidElseAsWindows1252)
{
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("K\xC3\xB6ln,\xE2\x82\xAC\r\n"), QStringLiteral("Köln")},
        {QByteArray("K\xF6ln,\x80\r\n"), QStringLiteral("Köln")},
    };
    // The first bytes are valid UTF-8. The second hold \xF6 followed by ASCII, which is not valid
    // UTF-8, so they are read as Windows-1252, where \x80 is the euro sign.
    for (const auto &[bytes, first] : cases) {
        write(path("e.csv"), bytes);
        TExStringGrid copy;
        plainGrid(copy, 1, 1);
        copy.LoadFromCSV(path("e.csv"));
        EXPECT_EQ(copy.Cells(0, 0), first);
        EXPECT_EQ(copy.Cells(1, 0), QStringLiteral("€"));
    }
}

// UTF-8 is split as bytes when the delimiter is below 128 and decoded whole
// when it is not: the cells are the same either way.
TEST_F(CsvFile, Utf8LoadsTheSameCellsByAnyDelimiter)
{
    // The second row starts with a U+FEFF that is not the file's mark and stays in the cell. Its
    // second field has leading spaces that the load drops, and its third is a quoted field with a
    // line feed.
    const QString rows[] = {QStringLiteral("K\u00f6ln#\"a#\"\"b\"\"\"#\u20ac"), QStringLiteral("\ufeffx#  y#\"z\nw\"")};
    // '#' is below 128 and § is not, so each run takes a different way of splitting.
    for (const QChar delimiter : {QChar(u'#'), QChar(u'\u00a7')}) {
        QString text = QStringLiteral("\ufeff");
        for (const QString &row : rows)
            text += QString(row).replace(u'#', delimiter) + QStringLiteral("\r\n");
        write(path("d.csv"), text.toUtf8());
        TExStringGrid copy;
        plainGrid(copy, 1, 1);
        copy.setDelimiter(delimiter);
        copy.LoadFromCSV(path("d.csv"));
        ASSERT_EQ(copy.RowCount(), 2) << int(delimiter.unicode());
        EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("K\u00f6ln"));
        // The quoted field's doubled quotes become single ones, and the delimiter inside it stays
        // as text.
        EXPECT_EQ(copy.Cells(1, 0), QString(QStringLiteral("a#\"b\"")).replace(u'#', delimiter));
        EXPECT_EQ(copy.Cells(2, 0), QStringLiteral("\u20ac"));
        EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("\ufeffx"));
        EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("y"));
        EXPECT_EQ(copy.Cells(2, 1), QStringLiteral("z\nw"));
    }
}

TEST_F(CsvFile, ASaveWithoutUnicodeLosesNoCharacter)
{
    // These texts go well beyond Windows-1252, up to a surrogate pair, and must still come back
    // from a save without Unicode.
    const QString texts[] = {QStringLiteral("Köln"), QStringLiteral("€"), QStringLiteral("北京"),
                             QStringLiteral("\U0001F600")};
    plainGrid(grid, 4, 1);
    for (int c = 0; c < 4; ++c)
        grid.setCells(c, 0, texts[c]);
    grid.SaveToCSV(path("n.csv"), false);
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.LoadFromCSV(path("n.csv"));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(copy.Cells(c, 0), texts[c]);
}

TEST_F(CsvFile, AQuotedFieldHoldsAnyNumberOfLines)
{
    QStringList lines;
    // Five thousand line feeds sit inside one quoted field, so the reader must keep joining lines
    // until the closing quote.
    for (int i = 0; i < 5000; ++i)
        lines << QString::number(i);
    const QString text = lines.join(u'\n');
    plainGrid(grid, 2, 2);
    grid.setCells(0, 0, text);
    grid.setCells(1, 1, QStringLiteral("after"));
    grid.SaveToCSV(path("q.csv"), true);
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    // The delimiter is looked for in the first two lines, here inside the field.
    copy.setDelimiter(u',');
    copy.LoadFromCSV(path("q.csv"));
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.Cells(0, 0), text);
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("after"));
}

TEST_F(CsvFile, LongLinesAndBareLineEndsGiveWhatTheyHold)
{
    // One line of many fields sizes the grid to them; lone CRs are rows.
    QByteArray wide;
    // 3000 numbered fields, each followed by a comma, then "end" make 3001 fields.
    for (int i = 0; i < 3000; ++i)
        wide += QByteArray::number(i) + ',';
    wide += "end";
    // The wide line ends at the first CR, the next two CRs make two empty rows, and x with CR LF
    // is row 3, giving 4 rows.
    write(path("w.csv"), wide + "\r\r\rx\r\n");
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.setDelimiter(u',');
    copy.LoadFromCSV(path("w.csv"));
    EXPECT_EQ(copy.ColCount(), 3001);
    EXPECT_EQ(copy.RowCount(), 4);
    EXPECT_EQ(copy.Cells(2999, 0), QStringLiteral("2999"));
    EXPECT_EQ(copy.Cells(3000, 0), QStringLiteral("end"));
    EXPECT_EQ(copy.Cells(0, 3), QStringLiteral("x"));
}

TEST_F(CsvFile, EmptyRecordsAreRowsThatTouchNoCell)
{
    // Blank lines first, between and last, loaded over cells that hold
    // texts, with the first line taken as a header or not, and through the
    // load hook or not: each blank line is a row and changes nothing.
    write(path("b.csv"), "\r\rx,y\r\r\r\rz\r\r");
    // Split at each CR, the file holds eight records: two blanks, x,y, three blanks, z and one
    // blank. The final CR ends a record rather than starting one.
    for (const bool header : {false, true}) {
        for (const bool hook : {false, true}) {
            SCOPED_TRACE(testing::Message() << "header " << header << ", hook " << hook);
            TExStringGrid copy;
            plainGrid(copy, 1, 9);
            // Every row starts with its own old text, so a blank record that wrote anything would
            // show.
            for (int r = 0; r < copy.RowCount(); ++r)
                copy.setCells(0, r, QStringLiteral("old %1").arg(r));
            copy.setDelimiter(u',');
            copy.setLoadFirstRow(!header);
            std::vector<int> seen;
            copy.OnFileProgress = [&](TExStringGrid *, int p) { seen.push_back(p); };
            QStringList loaded;
            if (hook)
                copy.OnLoadCell = [&](TExStringGrid *, int c, int r, QString &text) {
                    loaded << QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(text);
                };
            copy.LoadFromCSV(path("b.csv"));
            const int shift = header ? 1 : 0; // the rows move up by the header's line
            EXPECT_EQ(copy.RowCount(), 8 - shift);
            EXPECT_EQ(copy.ColCount(), 2);
            for (int r = 0; r < copy.RowCount(); ++r) {
                // Only the x,y and z records touch cells. Every other row keeps its old text in
                // column 0 and nothing in the new column 1.
                const bool xy = r == 2 - shift, z = r == 6 - shift;
                const QString first = xy  ? QStringLiteral("x")
                                      : z ? QStringLiteral("z")
                                          : QStringLiteral("old %1").arg(r);
                EXPECT_EQ(copy.Cells(0, r), first) << r;
                EXPECT_EQ(copy.Cells(1, r), xy ? QStringLiteral("y") : QString()) << r;
            }
            const QStringList hooked{QStringLiteral("0,%1:x").arg(2 - shift), QStringLiteral("1,%1:y").arg(2 - shift),
                                     QStringLiteral("0,%1:z").arg(6 - shift)};
            EXPECT_EQ(loaded, hook ? hooked : QStringList());
            // Each whole percent the records pass, once.
            const std::vector<int> percents = header ? std::vector<int>{14, 29, 43, 57, 71, 86, 100}
                                                     : std::vector<int>{13, 25, 38, 50, 63, 75, 88, 100};
            // Eight records give 12.5, 25, 37.5 and so on, rounded with halves up to 13, 25, 38,
            // 50, 63, 75, 88 and 100. Seven records give 14, 29, 43, 57, 71, 86 and 100.
            EXPECT_EQ(seen, percents);
        }
    }
}

// A descendant that counts the cells its load and save hooks are asked for.
struct HookCountingGrid : TExStringGrid {
    int loads = 0;
    int saves = 0;
    // Counts each call before the base hook runs, so every cell a reader stores is counted.
    void DoLoadCell(int ACol, int ARow, const QString &Value) override
    {
        ++loads;
        TExStringGrid::DoLoadCell(ACol, ARow, Value);
    }
    void DoSaveCell(int ACol, int ARow, QString &Value) override
    {
        ++saves;
        TExStringGrid::DoSaveCell(ACol, ARow, Value);
        // Empty cells come out as "-", so callers can tell which texts the hook supplied.
        if (Value.isEmpty())
            Value = QStringLiteral("-");
    }
};

// Every reader stores through the load hook and every writer asks the save
// hook for each cell, whether or not a handler is set: a descendant's own
// hook hears them all.
TEST_F(CsvFile, EveryCellGoesThroughADescendantsLoadAndSaveHooks)
{
    write(path("in.csv"), "a,b,c\r\nd,e,f\r\n");
    struct Case {
        const char *name;
        std::function<void(HookCountingGrid &)> act;
        int loads, saves;
    };
    // Loads count the six fields of the two lines; saves count all nine cells of the 3×3 grid,
    // empty or not.
    const Case cases[] = {
        {"LoadFromCSV", [&](HookCountingGrid &g) { g.LoadFromCSV(path("in.csv")); }, 6, 0},
        {"InsertFromCSV", [&](HookCountingGrid &g) { g.InsertFromCSV(path("in.csv")); }, 6, 0},
        {"LoadFromCSVStream",
         [&](HookCountingGrid &g) {
             QFile f(path("in.csv"));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             g.LoadFromCSVStream(f);
         },
         6, 0},
        {"SaveToStream",
         [](HookCountingGrid &g) {
             QBuffer out;
             out.open(QIODevice::WriteOnly);
             g.SaveToStream(out);
         },
         0, 9},
        {"SaveToCSV", [&](HookCountingGrid &g) { g.SaveToCSV(path("out.csv")); }, 0, 9},
    };
    // Each case runs without and with handlers set, and the counts must be the same both ways.
    for (const bool handler : {false, true}) {
        for (const Case &c : cases) {
            HookCountingGrid g;
            g.setColCount(3);
            g.setRowCount(3);
            g.setFixedRows(0);
            g.setFixedCols(0);
            g.setCells(1, 1, QStringLiteral("x"));
            if (handler) {
                g.OnLoadCell = [](TExStringGrid *, int, int, QString &) {};
                g.OnSaveCell = [](TExStringGrid *, int, int, QString &) {};
            }
            c.act(g);
            EXPECT_EQ(g.loads, c.loads) << c.name << " handler " << handler;
            EXPECT_EQ(g.saves, c.saves) << c.name << " handler " << handler;
        }
    }
}

// What the save hook gives is what another grid takes over.
TEST_F(CsvFile, AssignedCellsAreTheSaveHooksTexts)
{
    HookCountingGrid from;
    from.setColCount(3);
    from.setRowCount(3);
    from.setFixedRows(0);
    from.setFixedCols(0);
    from.setCells(1, 1, QStringLiteral("x"));
    TExStringGrid to;
    to.setFixedRows(0);
    to.setFixedCols(0);
    // AssignCells reads each source cell through the save hook, so empty cells arrive as "-" and
    // the set cell as "x".
    to.AssignCells(&from);
    EXPECT_EQ(to.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(to.Cells(0, 0), QStringLiteral("-"));
    EXPECT_EQ(to.Cells(2, 2), QStringLiteral("-"));
}

} // namespace
