/*
 * Tests the grid's text stream format and its fixed-width files through save and load round trips.
 * SaveToStream writes UTF-16 lines: a header with the column and row counts, a width line per
 * column and a line per non-empty cell. LoadFromStream reads them back, stops at the first line of
 * another kind, and raises ZOraZaziRarar with set messages on bad numbers or sizes. SaveToFixed
 * fills in missing widths from the texts, and LoadFromFixed cuts lines at sorted start positions.
 */
#include "GridFixture.h"

#include "controls/grid/model/core/GridError.h"
#include "platform/FileRead.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controls;

namespace {

// With no fixed rows or columns, every cell from (0,0) on is a normal cell, so the sizes given are
// exactly the cells saved and loaded.
void plainGrid(TExStringGrid &g, int cols, int rows)
{
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(cols);
    g.setRowCount(rows);
}

// Each input byte is followed by a zero byte, so "2," becomes '2',0,',',0. This matches
// little-endian UTF-16 only for ASCII text, which is all the tests pass.
QByteArray utf16(const char *text)
{
    QByteArray bytes;
    for (const char *p = text; *p; ++p)
        bytes += QByteArray(1, *p) + '\0';
    return bytes;
}

// The expected bytes show the layout. "2,1" is columns then rows, each "cw c,w" line gives a
// column's width, and "1,0,…" gives column, row and text. The empty cell (0,0) gets no line, and
// the cell's line break goes out as the two characters shown, so the cell stays on one line.
TEST(TextStream, IsUtf16LinesWithoutAMark)
{
    TExStringGrid grid;
    plainGrid(grid, 2, 1);
    grid.setColWidths(0, 30);
    grid.setColWidths(1, 40);
    grid.setCells(1, 0, QStringLiteral("a\r\nb"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    grid.SaveToStream(buffer);
    EXPECT_EQ(buffer.data(), utf16("2,1\r\ncw 0,30\r\ncw 1,40\r\n1,0,a\x09\x08"
                                   "b\r\n"));
}

TEST(TextStream, LoadStopsAtTheFirstOtherLineAndLeavesTheStreamThere)
{
    TExStringGrid grid;
    plainGrid(grid, 3, 2);
    grid.setCells(0, 0, QStringLiteral("x"));
    grid.setCells(2, 1, QStringLiteral("two\r\nlines"));
    grid.setColWidths(2, 77);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    grid.SaveToStream(buffer);
    // tail is where the grid's own lines end. The foreign line written after it must stay unread,
    // so the stream position after loading must equal tail.
    const qint64 tail = buffer.pos();
    buffer.write(utf16("other data\r\n"));
    buffer.seek(0);

    TExStringGrid copy;
    // The copy starts at 1x1, so the header's 3x2 and the width line for column 2 must resize it.
    plainGrid(copy, 1, 1);
    // With multiline cells on, the check below expects the saved line break to come back as
    // "\r\n".
    copy.setMultilinecells(true);
    copy.LoadFromStream(buffer);
    EXPECT_EQ(buffer.pos(), tail);
    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.ColWidths(2), 77);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("x"));
    EXPECT_EQ(copy.Cells(2, 1), QStringLiteral("two\r\nlines"));
}

struct BadStream {
    const char *name;
    const char *text;
    const char *error;
};

class TextStreamBad : public ::testing::TestWithParam<BadStream> {};

TEST_P(TextStreamBad, RaisesAndKeepsWhatWasRead)
{
    TExStringGrid grid;
    plainGrid(grid, 2, 2);
    QBuffer buffer;
    buffer.setData(utf16(GetParam().text));
    buffer.open(QIODevice::ReadOnly);
    try {
        grid.LoadFromStream(buffer);
        FAIL() << "no error";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(GetParam().error));
    }
}

// Each case's text is turned into UTF-16 and loaded into a 2x2 grid, and the message must match
// exactly. In billionsOfCells each count alone is modest, but 16384 × 2097151 = 34,359,721,984
// cells, far past the 2,147,483,647 a 32-bit int holds, and the load refuses it as out of range.
INSTANTIATE_TEST_SUITE_P(Cases, TextStreamBad,
                         ::testing::Values(BadStream{"header", "x,2\r\n", "'x' is not a valid integer value"},
                                           BadStream{"negative", "-1,2\r\n", "Grid index out of range"},
                                           BadStream{"huge", "2,99999999\r\n", "Grid index out of range"},
                                           BadStream{"billionsOfCells", "16384,2097151\r\n", "Grid index out of range"},
                                           BadStream{"cellNumber", "2,2\r\n1,z,t\r\n",
                                                     "'z' is not a valid integer value"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A bad number of 100000 characters is not quoted whole. The message stays under 200 characters,
// opens with a quote and the first z's, and marks the cut with an ellipsis.
TEST(TextStream, AnErrorQuotesAShortExcerptOfALongNumber)
{
    TExStringGrid grid;
    plainGrid(grid, 2, 2);
    QBuffer buffer;
    buffer.setData(utf16(("2,2\r\n1," + std::string(100000, 'z') + ",t\r\n").c_str()));
    buffer.open(QIODevice::ReadOnly);
    try {
        grid.LoadFromStream(buffer);
        FAIL() << "no error";
    } catch (const ZOraZaziRarar &e) {
        EXPECT_LT(e.message().size(), 200);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("'zzz")));
        EXPECT_TRUE(e.message().contains(u'…'));
    }
}

TEST(TextStream, WidthLinesBeyondTheLoadedColumnsAreSkipped)
{
    // A grid with a fixed right column saves its width line, not its cells.
    TExStringGrid source;
    // The source has 3 columns, the last one fixed on the right, and SaveFixedCells is off. The
    // copy ends with 2 columns, because the width line for column 2 is skipped rather than
    // widening the grid.
    plainGrid(source, 3, 1);
    source.setFixedRightCols(1);
    source.setSaveFixedCells(false);
    source.setCells(0, 0, QStringLiteral("a"));
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.AssignCells(&source);
    EXPECT_EQ(copy.ColCount(), 2);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("a"));
}

TEST(TextStream, AssignCellsCopiesCellsAndIgnoresOtherSources)
{
    TExStringGrid source;
    plainGrid(source, 2, 2);
    stringgridtest::fillLabels(source);
    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    copy.AssignCells(&source);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(copy.Cells(c, r), stringgridtest::label(c, r));
    // A QObject that is not a grid and a null pointer are both accepted and change nothing, so the
    // copy keeps its two columns.
    QObject other;
    copy.AssignCells(&other);
    copy.AssignCells(nullptr);
    EXPECT_EQ(copy.ColCount(), 2);
}

class FixedFile : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(FixedFile, SaveCompletesTheWidthsAndLoadSortsThePositions)
{
    TExStringGrid grid;
    plainGrid(grid, 3, 2);
    grid.setCells(0, 0, QStringLiteral("abcdef"));
    grid.setCells(1, 0, QStringLiteral("xy"));
    grid.setCells(2, 1, QStringLiteral("long text"));
    // Only column 0 has a width, 4, so "abcdef" is cut to "abcd". SaveToFixed appends the missing
    // widths as the longest text plus one: "xy" gives 3 and "long text" gives 10, so each line is
    // 4 + 3 + 10 = 17 characters before the CRLF.
    TIntList widths;
    widths.Add(4);
    grid.SaveToFixed(path("f.txt"), widths);
    ASSERT_EQ(widths.Count(), 3);
    EXPECT_EQ(widths[1], 3);
    EXPECT_EQ(widths[2], 10);
    EXPECT_EQ(platform::readWholeFile(path("f.txt")).bytes, QByteArray("abcdxy           \r\n       long text \r\n"));

    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    // The starts come unsorted, and LoadFromFixed sorts the list in place to 1, 5, 8, 18. That
    // gives the fields 1–4, 5–7 and 8–17, three columns whose texts come back without their
    // padding.
    TIntList starts;
    for (const int p : {18, 1, 8, 5})
        starts.Add(p);
    copy.LoadFromFixed(path("f.txt"), starts);
    EXPECT_EQ(starts[0], 1);
    EXPECT_EQ(starts[3], 18);
    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("abcd"));
    EXPECT_EQ(copy.Cells(1, 0), QStringLiteral("xy"));
    EXPECT_EQ(copy.Cells(2, 1), QStringLiteral("long text"));
}

// A line break inside a cell would start another line, which loads as
// another row: it goes out as a blank, and the rows stay as they were.
TEST_F(FixedFile, ALineBreakInACellIsWrittenAsABlank)
{
    TExStringGrid grid;
    plainGrid(grid, 2, 2);
    grid.setCells(0, 0, QStringLiteral("a\r\nb"));
    grid.setCells(1, 0, QStringLiteral("c\nd"));
    grid.setCells(0, 1, QStringLiteral("e\rf"));
    // Each cell is 4 characters wide. "a\r\nb" becomes "a b", so a CRLF pair is one blank, and a
    // lone "\n" or "\r" is one blank too.
    TIntList widths;
    widths.Add(4);
    widths.Add(4);
    grid.SaveToFixed(path("breaks.txt"), widths);
    EXPECT_EQ(platform::readWholeFile(path("breaks.txt")).bytes, QByteArray("a b c d \r\ne f     \r\n"));

    TExStringGrid copy;
    plainGrid(copy, 1, 1);
    TIntList starts;
    // The starts 1, 5 and 9 cut each line into two 4-character fields, and the two lines make
    // exactly two rows.
    for (const int p : {1, 5, 9})
        starts.Add(p);
    copy.LoadFromFixed(path("breaks.txt"), starts);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("a b"));
    EXPECT_EQ(copy.Cells(1, 0), QStringLiteral("c d"));
    EXPECT_EQ(copy.Cells(0, 1), QStringLiteral("e f"));
}

// Fewer than two positions mark no field: the normal columns go and the
// lines still make the rows; the fixed columns stay, also with no position.
TEST_F(FixedFile, FewerThanTwoPositionsLeaveTheFixedColumns)
{
    QFile f(path("few.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("aa\r\nbb\r\ncc\r\n");
    f.close();
    // Both an empty list and the single position 5 are tried. Each time, the four-column grid
    // keeps only its one fixed column, and the file's three lines make three rows.
    for (const std::vector<int> &positions : {std::vector<int>{}, std::vector<int>{5}}) {
        TExStringGrid grid;
        plainGrid(grid, 4, 1);
        grid.setFixedCols(1);
        TIntList starts;
        for (const int p : positions)
            starts.Add(p);
        grid.LoadFromFixed(path("few.txt"), starts);
        EXPECT_EQ(grid.ColCount(), 1) << positions.size();
        EXPECT_EQ(grid.FixedCols(), 1) << positions.size();
        EXPECT_EQ(grid.RowCount(), 3) << positions.size();
    }
}

// The missing folder makes both the open and the create fail, and each message quotes the full
// path as it was given.
TEST_F(FixedFile, ErrorTextsNameTheFile)
{
    TExStringGrid grid;
    TIntList list;
    const QString missing = path("none/x.txt");
    try {
        grid.LoadFromFixed(missing, list);
        FAIL();
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("File ") + missing + QStringLiteral(" not found"));
    }
    try {
        grid.SaveToFixed(missing, list);
        FAIL();
    } catch (const ZOraZaziRarar &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot Create file ") + missing);
    }
}

TEST_F(FixedFile, MaxRowsOfZeroOrOneLoadsOneLine)
{
    QFile f(path("m.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("aa\r\nbb\r\ncc\r\n");
    f.close();
    // The fourth argument caps the rows read from the three-line file. A cap of 0 or 1 loads one
    // line and a cap of 2 loads two, which std::max(1, max) expresses.
    for (const int max : {0, 1, 2}) {
        TExStringGrid grid;
        plainGrid(grid, 1, 1);
        TIntList starts;
        starts.Add(1);
        starts.Add(3);
        grid.LoadFromFixed(path("m.txt"), starts, true, max);
        EXPECT_EQ(grid.RowCount(), std::max(1, max)) << max;
    }
}

} // namespace
