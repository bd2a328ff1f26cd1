/*
 * Checks layoutText, the line layout that needs no real font. It takes a text, a rectangle, DT_
 * flags and a TextFontInfo, and returns lines with their text and x,y position, together with tab
 * runs, prefix underlines, bounds and resultHeight. A monospace font of 5 px per character, 10 px
 * lines and a 5 px average character makes every position exact. The last test records which
 * strings get measured, which shows what work the layout does.
 */
#include "platform/draw/TextLayout.h"
#include "platform/draw/DrawFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Every character 5 pixels wide, lines 10 high: positions are exact.
TextFontInfo monospace()
{
    // The fields are the measure function, the line height of 10 and the average character width
    // of 5.
    return {[](QStringView s) { return int(s.size()) * 5; }, 10, 5};
}

// Lines as "text@x,y" for compact comparison.
std::vector<std::string> placed(const TextLayout &layout)
{
    std::vector<std::string> out;
    for (const TextLine &line : layout.lines)
        out.push_back(line.text.toStdString() + "@" + std::to_string(line.x) + "," + std::to_string(line.y));
    return out;
}

struct LayoutCase {
    const char *name;
    QString text;
    TRect rect;
    unsigned format;
    std::vector<std::string> lines;
};

} // namespace

TEST(TextLayout, PlacesLinesByTheFlags)
{
    // Alignment works out as follows. "abc" is 15 wide in (10, 110), so centred it sits at 10 +
    // (100 - 15) / 2 = 52 and right-aligned at 110 - 15 = 95. For a single line in a rectangle 31
    // high, centred gives (31 - 10) / 2 = 10 and bottom gives 31 - 10 = 21. Without DT_SINGLELINE
    // the vertical flags are ignored.
    const LayoutCase cases[] = {
        {"left top", QStringLiteral("abc"), Rect(10, 20, 110, 70), DT_LEFT, {"abc@10,20"}},
        {"centred", QStringLiteral("abc"), Rect(10, 20, 110, 70), DT_CENTER, {"abc@52,20"}},
        {"right", QStringLiteral("abc"), Rect(10, 20, 110, 70), DT_RIGHT, {"abc@95,20"}},
        {"vertical centre of a single line",
         QStringLiteral("abc"),
         Rect(0, 0, 100, 31),
         DT_SINGLELINE | DT_VCENTER,
         {"abc@0,10"}},
        {"bottom of a single line",
         QStringLiteral("abc"),
         Rect(0, 0, 100, 31),
         DT_SINGLELINE | DT_BOTTOM,
         {"abc@0,21"}},
        {"vertical flags need a single line",
         QStringLiteral("abc"),
         Rect(0, 0, 100, 31),
         DT_VCENTER | DT_BOTTOM,
         {"abc@0,0"}},
        {"line breaks of every kind",
         QStringLiteral("a\r\nb\nc\rd"),
         Rect(0, 0, 100, 100),
         DT_LEFT,
         {"a@0,0", "b@0,10", "c@0,20", "d@0,30"}},
        {"a single line ignores line breaks",
         QStringLiteral("a\r\nb"),
         Rect(0, 0, 100, 100),
         DT_SINGLELINE,
         {"ab@0,0"}},
        {"word break at blanks, blanks at the break dropped",
         QStringLiteral("aaa bbb  ccc"),
         Rect(0, 0, 30, 100),
         DT_WORDBREAK,
         {"aaa@0,0", "bbb@0,10", "ccc@0,20"}},
        {"two words that fit stay together",
         QStringLiteral("aa bb cc"),
         Rect(0, 0, 25, 100),
         DT_WORDBREAK,
         {"aa bb@0,0", "cc@0,10"}},
        {"a word wider than the line breaks inside",
         QStringLiteral("abcdefgh ij"),
         Rect(0, 0, 30, 100),
         DT_WORDBREAK,
         {"abcdef@0,0", "gh ij@0,10"}},
        {"word-broken lines are aligned one by one",
         QStringLiteral("aaaa b"),
         Rect(0, 0, 25, 100),
         DT_WORDBREAK | DT_CENTER,
         {"aaaa@2,0", "b@10,10"}},
        {"prefix resolved", QStringLiteral("&Save && quit"), Rect(0, 0, 200, 20), DT_LEFT, {"Save & quit@0,0"}},
        {"no prefix keeps the ampersands",
         QStringLiteral("&Save && quit"),
         Rect(0, 0, 200, 20),
         DT_NOPREFIX,
         {"&Save && quit@0,0"}},
        {"a lone ampersand at the end shows nothing", QStringLiteral("ab&"), Rect(0, 0, 200, 20), 0, {"ab@0,0"}},
        {"end ellipsis", QStringLiteral("abcdefghij"), Rect(0, 0, 33, 20), DT_END_ELLIPSIS, {"abc...@0,0"}},
        {"end ellipsis when it fits", QStringLiteral("abcdef"), Rect(0, 0, 30, 20), DT_END_ELLIPSIS, {"abcdef@0,0"}},
        {"path ellipsis keeps the last part",
         QStringLiteral("C:\\data\\projects\\file.xml"),
         Rect(0, 0, 80, 20),
         DT_PATH_ELLIPSIS,
         {"C:\\d...\\file.xml@0,0"}},
        {"path ellipsis without a folder takes the middle",
         QStringLiteral("abcdefghij"),
         Rect(0, 0, 40, 20),
         DT_PATH_ELLIPSIS,
         {"abc...ij@0,0"}},
        {"edit control leaves out a partly visible line",
         QStringLiteral("a\nb\nc"),
         Rect(0, 0, 50, 25),
         DT_EDITCONTROL,
         {"a@0,0", "b@0,10"}},
        {"edit control with end ellipsis marks the cut",
         QStringLiteral("aaa bbb ccc"),
         Rect(0, 0, 30, 20),
         DT_EDITCONTROL | DT_WORDBREAK | DT_END_ELLIPSIS,
         {"aaa@0,0", "bbb...@0,10"}},
        {"without edit control partial lines stay",
         QStringLiteral("a\nb\nc"),
         Rect(0, 0, 50, 25),
         0,
         {"a@0,0", "b@0,10", "c@0,20"}},
        {"an empty text is one empty line", QString(), Rect(0, 0, 50, 25), 0, {"@0,0"}},
        {"an inverted rectangle keeps the text at its left",
         QStringLiteral("ab"),
         Rect(40, 0, 10, 25),
         DT_SINGLELINE,
         {"ab@40,0"}},
    };
    // Worked limits for these cases: a width of 30 holds 6 characters. For the end ellipsis,
    // "abc..." is 30 wide and fits in 33, while "abcd..." would be 35. For the path ellipsis, 80
    // holds 16 characters, exactly "C:\d...\file.xml". For the edit control, a height of 25 fits
    // lines at y 0 and 10, but the line at y 20 would end at 30.
    for (const LayoutCase &c : cases)
        EXPECT_EQ(placed(layoutText(c.text, c.rect, c.format, monospace())), c.lines) << c.name;
}

TEST(TextLayout, CalculatedRectangleAndHeight)
{
    const TextFontInfo font = monospace();
    // A width of 40 holds 8 characters, so "aaa bbb" (35) fits and "ccc" wraps. The bounds become
    // (5, 5, 5 + 35, 5 + 2 × 10).
    TextLayout l = layoutText(QStringLiteral("aaa bbb ccc"), Rect(5, 5, 45, 5), DT_WORDBREAK | DT_CALCRECT, font);
    EXPECT_EQ(l.bounds, Rect(5, 5, 40, 25)) << "width shrinks to the widest line";
    EXPECT_EQ(l.resultHeight, 20);
    l = layoutText(QStringLiteral("abcdefgh"), Rect(0, 0, 10, 0), DT_WORDBREAK | DT_CALCRECT, font);
    EXPECT_EQ(l.bounds.Right, 10) << "a long word is broken to the width";
    // "abcd" is 20 wide and 10 high, so the bounds become (3, 4, 23, 14).
    l = layoutText(QStringLiteral("abcd"), Rect(3, 4, 3, 4), DT_SINGLELINE | DT_CALCRECT, font);
    EXPECT_EQ(l.bounds, Rect(3, 4, 23, 14));
    l = layoutText(QStringLiteral("abc"), Rect(0, 0, 100, 30), DT_SINGLELINE | DT_VCENTER, font);
    // The line's top is at (30 - 10) / 2 = 10 and its bottom at 10 + 10 = 20.
    EXPECT_EQ(l.resultHeight, 20) << "offset from the top to the bottom of the text";
    l = layoutText(QStringLiteral("abc"), Rect(0, 0, 100, 30), DT_SINGLELINE | DT_BOTTOM, font);
    EXPECT_EQ(l.resultHeight, 30);
}

TEST(TextLayout, TabsExpandToStopsOfEightAverageCharacters)
{
    // Tab stops fall every 8 × 5 = 40 pixels. "ab" ends at 10 and its tab moves on to 40, where
    // "c" runs to 45. Two more tabs reach 80 and then 120, so "d" ends at 125.
    const TextLayout l = layoutText(QStringLiteral("ab\tc\t\td"), Rect(0, 0, 500, 20), DT_EXPANDTABS, monospace());
    ASSERT_EQ(l.lines.size(), 1u);
    const std::vector<TextRun> &runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, QStringLiteral("c"));
    EXPECT_EQ(runs[1].x, 40);
    EXPECT_EQ(runs[2].x, 120);
    EXPECT_EQ(l.lines[0].width, 125);
}

TEST(TextLayout, UnderlinesThePrefixedCharacters)
{
    // The resolved text is "Save & quit". The marked v is character 2, at x 10, and q is character
    // 7, at x 35.
    TextLayout l = layoutText(QStringLiteral("Sa&ve && &quit"), Rect(0, 0, 500, 20), 0, monospace());
    ASSERT_EQ(l.lines[0].underlines.size(), 2u);
    EXPECT_EQ(l.lines[0].underlines[0].x, 10);
    EXPECT_EQ(l.lines[0].underlines[0].width, 5);
    EXPECT_EQ(l.lines[0].underlines[1].x, 35);
    l = layoutText(QStringLiteral("Sa&ve"), Rect(0, 0, 500, 20), DT_HIDEPREFIX, monospace());
    EXPECT_TRUE(l.lines[0].underlines.empty());
    EXPECT_EQ(l.lines[0].text, QStringLiteral("Save"));
    // A width of 12 holds 2 characters, so "bb" starts the second line and its underline moves
    // there with it, to x 0.
    l = layoutText(QStringLiteral("aa &bb"), Rect(0, 0, 12, 20), DT_WORDBREAK, monospace());
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[1].underlines.size(), 1u) << "the mark moves with its word to the next line";
    EXPECT_EQ(l.lines[1].underlines[0].x, 0);
}

TEST(TextLayout, EllipsisOnNarrowAndZeroWidths)
{
    const TextFontInfo font = monospace();
    // A width of 15 holds 3 characters. "abc" fits, while "abcd" (20) leaves room only for the
    // ellipsis. Even at width 0 the ellipsis is kept.
    EXPECT_EQ(ellipsizeEnd(QStringLiteral("abc"), 15, font), QStringLiteral("abc"));
    EXPECT_EQ(ellipsizeEnd(QStringLiteral("abcd"), 15, font), QStringLiteral("..."));
    EXPECT_EQ(ellipsizeEnd(QStringLiteral("abcd"), 0, font), QStringLiteral("..."));
    // A width of 25 holds 5 characters, so the path keeps only its last two characters after the
    // ellipsis.
    EXPECT_EQ(ellipsizePath(QStringLiteral("a\\bcdefgh"), 25, font), QStringLiteral("...gh"));
    EXPECT_EQ(ellipsizePath(QStringLiteral("a\\b"), 0, font), QStringLiteral("..."));
}

// The pieces a layout measures: a word-broken paragraph that fits is
// measured once, a word too wide is not measured whole twice, and the lines
// an edit control leaves out are not measured (only that the text goes on
// counts), with the same lines laid out.
TEST(TextLayout, MeasuresNoLineItLeavesOut)
{
    struct MeasureCase {
        const char *name;
        QString text;
        TRect rect;
        unsigned format;
        std::vector<std::string> lines;
        std::vector<std::string> measured;
    };
    // Each paragraph is measured whole first, and it needs nothing more when it fits. Otherwise
    // lines grow word by word. For a word too wide for the line, the order "abcd", "abcdef",
    // "abcdefg" closes in on the 6 characters that fit in 30 pixels. An edit control stops
    // measuring once its height is full, except for the ellipsis of its last line. With
    // DT_CALCRECT, every line is kept and each one is measured again after the breaking.
    const MeasureCase cases[] = {
        {"a paragraph that fits",
         QStringLiteral("aa bb cc"),
         Rect(0, 0, 50, 10),
         DT_WORDBREAK,
         {"aa bb cc@0,0"},
         {"aa bb cc"}},
        {"the whole measured once more breaks nothing",
         QStringLiteral("aa bb cc"),
         Rect(0, 0, 25, 100),
         DT_WORDBREAK,
         {"aa bb@0,0", "cc@0,10"},
         {"aa bb cc", "aa", "aa bb", "cc"}},
        {"lines below an edit control's rectangle",
         QStringLiteral("aa bb cc dd"),
         Rect(0, 0, 10, 10),
         DT_WORDBREAK | DT_EDITCONTROL,
         {"aa@0,0"},
         {"aa bb cc dd", "aa", "aa bb"}},
        {"paragraphs below it",
         QStringLiteral("aa\nbb cc\ndd"),
         Rect(0, 0, 50, 10),
         DT_WORDBREAK | DT_EDITCONTROL,
         {"aa@0,0"},
         {"aa"}},
        {"its ellipsis reads the last line shown",
         QStringLiteral("aaa bbb ccc ddd"),
         Rect(0, 0, 30, 20),
         DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS,
         {"aaa@0,0", "bbb...@0,10"},
         {"aaa bbb ccc ddd", "aaa", "aaa bbb", "bbb", "bbb ccc", "bbb..."}},
        {"a word too wide is not measured whole again",
         QStringLiteral("abcdefgh ij"),
         Rect(0, 0, 30, 100),
         DT_WORDBREAK,
         {"abcdef@0,0", "gh ij@0,10"},
         {"abcdefgh ij", "abcdefgh", "abcd", "abcdef", "abcdefg", "gh", "gh ij"}},
        {"measuring keeps every line",
         QStringLiteral("aa bb cc dd"),
         Rect(0, 0, 10, 10),
         DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT,
         {"aa@0,0", "bb@0,10", "cc@0,20", "dd@0,30"},
         {"aa bb cc dd", "aa", "aa bb", "bb", "bb cc", "cc", "cc dd", "dd", "aa", "bb", "cc", "dd"}},
    };
    for (const MeasureCase &c : cases) {
        std::vector<std::string> measured;
        TextFontInfo font = monospace();
        // Only the layout's own choices: no line's width is asked for.
        font.lineWidths = false;
        font.measure = [&measured](QStringView s) {
            measured.push_back(s.toString().toStdString());
            return int(s.size()) * 5;
        };
        EXPECT_EQ(placed(layoutText(c.text, c.rect, c.format, font)), c.lines) << c.name;
        EXPECT_EQ(measured, c.measured) << c.name;
    }
}
