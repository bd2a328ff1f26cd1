/*
 * Tests the line-based text file of grid cells. encodeNativeText ends every line with CR LF, in
 * UTF-8 or in UTF-16 with a byte-order mark; decodeNativeText reads either and treats bytes that
 * are not valid UTF-8 as Windows-1252. nativeCellLine and nativeWidthLine format cell and
 * column-width lines. parseNativeText checks the two-count header against size limits and skips
 * body lines it cannot read.
 */
#include "controls/grid/model/core/NativeTextFile.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(NativeTextFile, LinesEndWithCrLfInTheLocalCodePageOrUtf16)
{
    const QStringList lines{QStringLiteral("1,1"), QString::fromUtf8("0,0,é€ж\U0001F600")};
    // Without a mark the local code page, UTF-8, holds every character.
    EXPECT_EQ(encodeNativeText(lines, false), QByteArray("1,1\r\n") + lines[1].toUtf8() + "\r\n");
    const QByteArray wide = encodeNativeText(lines, true);
    // The mark FF FE, then each character as two bytes with the low byte first, CR LF included.
    EXPECT_TRUE(wide.startsWith("\xff\xfe"
                                "1\0,\0"
                                "1\0\r\0\n\0"));
    EXPECT_EQ(decodeNativeText(wide), lines);
    EXPECT_EQ(decodeNativeText(encodeNativeText(lines, false)), lines);
    // Bytes that are no UTF-8 came from Windows: Windows-1252.
    EXPECT_EQ(decodeNativeText("0,0,\xe9\x80\r\n"), QStringList{QString::fromUtf8("0,0,é€")});
}

TEST(NativeTextFile, CellLinesKeepBreaksOnOneLine)
{
    // A CR LF pair becomes tab plus backspace and a lone LF a backspace, so a cell stays on one
    // file line; a tab on its own is kept.
    EXPECT_EQ(nativeCellLine(1, 2, QStringLiteral("a\r\nb")), QStringLiteral("1,2,a\t\bb"));
    EXPECT_EQ(nativeCellLine(0, 0, QStringLiteral("a\tb")), QStringLiteral("0,0,a\tb"));
    EXPECT_EQ(nativeCellLine(0, 0, QStringLiteral("a\nb")), QStringLiteral("0,0,a\bb"));
    EXPECT_EQ(nativeWidthLine(2, 64), QStringLiteral("cw 2,64"));
}

TEST(NativeTextFile, HeadersThatAskTooMuchAreCorrupt)
{
    // Each header with whether parsing must succeed; negative, non-numeric, single or oversized
    // counts are rejected.
    struct Case {
        const char *header;
        bool ok;
    } cases[] = {
        {"3,3", true},
        {"0,0", true},
        {"-1,3", false},
        {"3,-1", false},
        {"99999999,1", false},
        {"1,99999999", false},
        {"x,3", false},
        {"3", false},
        {"1,2097152", true},
        // Both counts within bounds may still ask for too many cells.
        {"8192,8192", true},
        {"8192,8193", false},
        {"16384,2097152", false},
        {"2000,1000000", false},
    };
    // 8192 × 8192 = 67,108,864 cells passes, while 8192 × 8193 = 67,117,056 fails, so the product
    // of the counts is checked as well as each count.
    for (const Case &c : cases)
        EXPECT_EQ(parseNativeText({QString::fromLatin1(c.header)}).has_value(), c.ok) << c.header;
}

TEST(NativeTextFile, ParsesWidthsAndCellsSkippingWhatDoesNotRead)
{
    // "cw x,5" and "nonsense" are skipped; the cell text keeps every comma after the second,
    // giving "x,y", and "2,0," gives an empty text.
    const auto file = parseNativeText({QStringLiteral("3,3"), QStringLiteral("cw 0,64"), QStringLiteral("cw x,5"),
                                       QStringLiteral("1,1,x,y"), QStringLiteral("nonsense"), QStringLiteral("2,0,")});
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->cols, 3);
    ASSERT_EQ(file->widths.size(), 1u);
    EXPECT_EQ(file->widths[0].width, 64);
    ASSERT_EQ(file->cells.size(), 2u);
    EXPECT_EQ(file->cells[0].text, QStringLiteral("x,y"));
    EXPECT_EQ(file->cells[1].text, QString());
    // An empty first line keeps the grid's size.
    const auto headless = parseNativeText({QString(), QStringLiteral("0,0,a")});
    ASSERT_TRUE(headless);
    EXPECT_FALSE(headless->cols);
}

} // namespace
