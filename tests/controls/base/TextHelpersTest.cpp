/*
 * Checks the text helpers. It covers 1-based search, unpaired quote finding, grid rectangle hits,
 * name capitalisation, quoting and tokens, R/C references, line-break conversions and masking, and
 * the OEM code page round trip.
 */
#include "controls/base/LineBreaks.h"
#include "controls/base/OemText.h"
#include "controls/base/TextSearch.h"
#include "controls/base/TextTransform.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Positions count from 1. PosWithResult writes 0 into the out value when nothing is found.
// FindCharWithResult leaves the out value alone on a miss (7 stays 7) and writes it only on a hit.
// UpperCasePos matches "CD" inside lower-case "abcd".
TEST(TextSearch, PositionsCountFromOneAndZeroIsNotFound)
{
    int position = -1;
    EXPECT_EQ(PosWithResult(QStringLiteral("cd"), QStringLiteral("abcd"), position), 3);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(PosWithResult(QStringLiteral("x"), QStringLiteral("abcd"), position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(UpperCasePos(QStringLiteral("CD"), QStringLiteral("abcd")), 3);
    position = 7;
    EXPECT_EQ(FindCharWithResult(u'x', QStringLiteral("abc"), position), 0);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(FindCharWithResult(u'c', QStringLiteral("abc"), position), 3);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(CountCharInText(u'a', QStringLiteral("banana")), 3);
}

// A doubled quote is escaped, unless its run ends the text. In a"""b positions 2 and 3 pair,
// leaving 4. In a""b"" the inner pair is skipped, but the final pair reaches the end and is
// reported at 6.
TEST(TextSearch, UnpairedQuotesAreThoseNotDoubled)
{
    struct Case {
        const char *text;
        int first;
        int count;
    };
    const Case cases[] = {
        {R"(ab"c)", 3, 1},
        {R"(a""b)", 0, 0},
        {R"(a"""b)", 4, 1},
        {R"(abc")", 4, 1},
        {R"(abc"")", 5, 1},
        {R"(abc""")", 6, 1},
        {R"("a"b")", 1, 3},
        {"", 0, 0},
        {R"(""a""")", 6, 1},
        // A run that reaches the end is returned at its last character.
        {R"("")", 2, 1},
        {R"(a""b"")", 6, 1},
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that the out value is written on a miss as well, as 0.
        int position = -1;
        EXPECT_EQ(FindUnpairedChar(u'"', QString::fromUtf8(c.text), position), c.first) << c.text;
        EXPECT_EQ(position, c.first) << c.text;
        EXPECT_EQ(CountUnpairedChars(u'"', QString::fromUtf8(c.text)), c.count) << c.text;
    }
}

// The corner points matching the first two and the last two initializers are both inside, so every
// edge is inclusive.
TEST(TextSearch, GridRectanglesIncludeTheirEdges)
{
    const TGridRect rect{1, 2, 3, 4};
    EXPECT_TRUE(PointInGridRect(rect, 1, 2));
    EXPECT_TRUE(PointInGridRect(rect, 3, 4));
    EXPECT_FALSE(PointInGridRect(rect, 0, 3));
    EXPECT_FALSE(PointInGridRect(rect, 2, 5));
}

// Mc, O', hyphens and "st." start new capitals, and all-caps input is lowered first. Only the
// numerals II and III are kept upper case, so "xiv" becomes "Xiv".
TEST(TextTransform, CapitalizesNamesWithTheirExceptions)
{
    struct Case {
        const char *text;
        const char *name;
    };
    const Case cases[] = {
        {"mcdonald", "McDonald"},     {"henry iii", "Henry III"},
        {"henry ii", "Henry II"},     {"john o'neil", "John O'Neil"},
        {"ANNE-MARIE", "Anne-Marie"}, {"ronald mcdonald", "Ronald McDonald"},
        {"st. john", "St. John"},     {"", ""},
        {"louis xiv", "Louis Xiv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapitalizeName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

// UndoubleChar halves each run: "" becomes ", """ becomes "" and a single " stays. CutNextToken
// returns the text before the separator and removes it together with the separator. With no
// separator it returns empty and leaves the text as it was.
TEST(TextTransform, QuotesTokensAndFills)
{
    EXPECT_EQ(DoubleQuoteChars(QStringLiteral(R"(a"b)")), QStringLiteral(R"(a""b)"));
    EXPECT_EQ(UndoubleChar(u'"', QStringLiteral(R"(a""b"""c")")), QStringLiteral(R"(a"b""c")"));
    QString text = QStringLiteral("ab;cd;ef");
    EXPECT_EQ(CutNextToken(text, u';'), QStringLiteral("ab"));
    EXPECT_EQ(text, QStringLiteral("cd;ef"));
    text = QStringLiteral("last");
    EXPECT_EQ(CutNextToken(text, u';'), QString());
    EXPECT_EQ(text, QStringLiteral("last"));
    FillWithChar(text, u'*');
    EXPECT_EQ(text, QStringLiteral("****"));
    EXPECT_EQ(JoinStringItems({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("ab"));
}

// Letters are matched without regard to case, and the row goes into y and the column into x. A
// rejected reference leaves the point untouched.
TEST(TextTransform, ReadsRowColumnReferences)
{
    QPoint cell(-1, -1);
    EXPECT_TRUE(ParseRowColRef(QStringLiteral("r12c3"), cell));
    EXPECT_EQ(cell, QPoint(3, 12));
    for (const char *bad : {"R1", "R1C", "RxC1", "C1R1", "R1C1x", "r1c"}) {
        cell = QPoint(-1, -1);
        EXPECT_FALSE(ParseRowColRef(QString::fromUtf8(bad), cell)) << bad;
        EXPECT_EQ(cell, QPoint(-1, -1)) << bad;
    }
}

// With true, CRLF counts as a break (2 lines), with false not (1). CRToLF turns the CR itself into
// a second LF. The escaped forms map CRLF to a literal backslash-n, and back to a lone CR. A lone
// "^" turns into nothing.
TEST(LineBreaks, OneLineFormsOfMultiLineText)
{
    const QString twoLines = QStringLiteral("a\r\nb");
    EXPECT_EQ(CountTextLines(twoLines, true), 2);
    EXPECT_EQ(CountTextLines(twoLines, false), 1);
    EXPECT_EQ(RemoveCR(twoLines), QStringLiteral("a\nb"));
    EXPECT_EQ(CRToLF(twoLines), QStringLiteral("a\n\nb"));
    EXPECT_EQ(CRToEscapedNewline(twoLines), QStringLiteral("a\\nb"));
    EXPECT_EQ(EscapedNewlineToCR(QStringLiteral("a\\nb")), QStringLiteral("a\rb"));

    QString text = twoLines;
    CRLFToLF(text);
    EXPECT_EQ(text, QStringLiteral("a\nb"));
    text = twoLines;
    LineBreaksToTilde(text);
    EXPECT_EQ(text, QStringLiteral("a~b"));
    TildeToLineBreaks(text);
    EXPECT_EQ(text, twoLines);
    text = QStringLiteral("^");
    TildeToLineBreaks(text);
    EXPECT_EQ(text, QString());
    text = twoLines;
    QuoteMultiLineText(text);
    // The literal is split because \x takes every following hex digit, and "b" is one.
    EXPECT_EQ(text, QStringLiteral("\"a\x0B"
                                   "b\""));
    LTToCRLF(text);
    EXPECT_EQ(text, QStringLiteral("\"a\r\nb\""));
}

// Masking replaces CR, LF and NUL and unmasking with true restores them. With false the text is
// cut at the first break, which holds for an unmasked lone CR too. CutFirstLine with false drops
// everything after the first line.
TEST(LineBreaks, MaskingKeepsEveryCharacterButTabsAndBackspaces)
{
    const QString text = QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c\r\nd");
    const QString masked = MaskLineBreaks(text);
    EXPECT_FALSE(masked.contains(u'\r') || masked.contains(u'\n') || masked.contains(QChar(0)));
    EXPECT_EQ(UnmaskLineBreaks(masked, true), text);
    EXPECT_EQ(UnmaskLineBreaks(masked, false), QStringLiteral("a"));
    EXPECT_EQ(MaskLineBreaks(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(UnmaskLineBreaks(QStringLiteral("one\rtwo"), true), QStringLiteral("one\rtwo"));
    EXPECT_EQ(UnmaskLineBreaks(QStringLiteral("one\rtwo"), false), QStringLiteral("one"));

    QString rest = QStringLiteral("x\r\ny\rz");
    QString line;
    CutFirstLine(rest, true, line);
    EXPECT_EQ(line, QStringLiteral("x"));
    EXPECT_EQ(rest, QStringLiteral("y\rz"));
    CutFirstLine(rest, false, line);
    EXPECT_EQ(line, QStringLiteral("y"));
    EXPECT_EQ(rest, QString());
}

// StringToOem stores each code page 850 byte as the code page 1252 character for that byte.
// Characters that code page 850 lacks become "?" and cannot come back.
TEST(OemText, ConvertsThroughCodePage850AndBack)
{
    // é is byte 0x82 in code page 850, which Windows-1252 shows as ‚.
    QString text = QStringLiteral(u"Caffè é ÄÖÜ ß ½");
    const QString original = text;
    StringToOem(text);
    // The character after the first space is the é.
    EXPECT_EQ(text[text.indexOf(u' ') + 1], QChar(0x201A));
    OemToString(text);
    EXPECT_EQ(text, original);

    QString unknown = QStringLiteral(u"\u20AC\u4E2D");
    StringToOem(unknown);
    EXPECT_EQ(unknown, QStringLiteral("??"));
}

} // namespace
