/*
 * Checks the grid's search helpers: walkCells over a 3 x 3 block in each order and restriction,
 * TCellMatcher's text rules, case-blind replacement, highlight tags and footer templates. Block
 * builds each TFindWalk with a Test callback that records every cell it is asked about and reports
 * whether that cell is listed in hits. Tests can therefore check both what a walk finds and which
 * cell it looked at first. The next hit comes from restarting walkCells at the previous hit, and a
 * result with a negative x means the walk is over.
 */
#include "controls/grid/model/core/CellFinder.h"
#include "controls/grid/model/core/FooterTemplate.h"
#include "controls/grid/model/core/HighlightTags.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controls;

namespace {

// A 3 x 3 block at (1..3, 1..3) whose cells named in hits match.
struct Block {
    // Cells that count as matches; the rest of the block never matches.
    std::vector<QPoint> hits;
    // Every cell Test was called with, in call order, so a test can see where a walk began.
    std::vector<QPoint> visited;
    // A start of (-1, -1) asks for the first hit; any other start asks for the hit after that
    // cell.
    TFindWalk walk(TFindParams params, QPoint start = {-1, -1})
    {
        TFindWalk w;
        w.Params = params;
        // Columns 1 to 3 and rows 1 to 3, so cells at 0 or at 4 and above lie outside the block.
        w.Range = TFindRange{1, 3, 1, 3};
        w.Start = start;
        // The current cell (2, 2) is what fnFindInCurrentRow and fnFindInCurrentCol restrict to.
        w.CurrentCol = 2;
        w.CurrentRow = 2;
        // Captures this, so the walk must not outlive the Block that made it.
        w.Test = [this](int c, int r) {
            visited.emplace_back(c, r);
            return std::find(hits.begin(), hits.end(), QPoint(c, r)) != hits.end();
        };
        return w;
    }
    // Every hit in order, as FindFirst and FindNext give them.
    std::vector<QPoint> all(TFindParams params)
    {
        std::vector<QPoint> out;
        // The first walk uses the default start, which asks for the first hit.
        QPoint p = walkCells(walk(params));
        // The cap of 20 stops a walk that never reports its end from looping forever; the block
        // holds only 9 cells.
        while (p.x() >= 0 && out.size() < 20) {
            out.push_back(p);
            p = walkCells(walk(params, p));
        }
        return out;
    }
};

} // namespace

// For hits (3,1), (1,3) and (2,2), the default order goes down column 1, then column 2, then
// column 3. fnDirectionLeftRight goes along row 1, row 2, then row 3. fnBackward reverses
// whichever order is chosen.
TEST(CellFinder, WalksColumnsFirstByDefaultAndRowsFirstLeftRight)
{
    Block b;
    b.hits = {{3, 1}, {1, 3}, {2, 2}};
    EXPECT_EQ(b.all({}), (std::vector<QPoint>{{1, 3}, {2, 2}, {3, 1}}));
    EXPECT_EQ(b.all(fnDirectionLeftRight), (std::vector<QPoint>{{3, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(b.all(fnBackward), (std::vector<QPoint>{{3, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(b.all(fnBackward | fnDirectionLeftRight), (std::vector<QPoint>{{1, 3}, {2, 2}, {3, 1}}));
}

// Restarting at the only hit gives (-1, -1), not that same hit again after a wrap.
TEST(CellFinder, EndsAfterTheLastHitWithoutWrapping)
{
    Block b;
    b.hits = {{2, 2}};
    // Restarting at the last hit must report the end.
    EXPECT_EQ(walkCells(b.walk({}, {2, 2})), QPoint(-1, -1));
}

// From a start outside the block, the first cell tested is the one that order reaches next. Above
// column 2, (2, 0) leads to (2, 1). Below it, (2, 9) leads to the top of column 3. Going backward
// from (0, 2), no cell lies before the start, so nothing is tested.
TEST(CellFinder, StartedOutsideTheBlockItBeginsAtTheCellAfterTheStart)
{
    struct Case {
        TFindParams params;
        QPoint start;
        // Only the first visited cell is compared, so the rest of the walk does not matter here.
        std::vector<QPoint> firstVisited; // none when the walk is over
    };
    const Case cases[] = {
        {{}, {2, 0}, {{2, 1}}},
        {{}, {2, 9}, {{3, 1}}},
        {{}, {0, 5}, {{1, 1}}},
        {{}, {9, 9}, {{1, 1}}},
        {fnDirectionLeftRight, {9, 9}, {{1, 1}}},
        {fnBackward, {9, 9}, {{3, 3}}},
        {fnBackward, {2, 9}, {{2, 3}}},
        {fnBackward, {2, 0}, {{1, 3}}},
        {fnBackward, {0, 0}, {{3, 3}}},
        {fnBackward | fnDirectionLeftRight, {0, 0}, {{3, 3}}},
        {fnBackward, {0, 2}, {}},
        {fnDirectionLeftRight, {0, 2}, {{1, 2}}},
        {fnDirectionLeftRight, {5, 2}, {{1, 3}}},
        {fnDirectionLeftRight, {5, 3}, {}},
    };
    for (const Case &c : cases) {
        // Names the start and flags of a failing case, since all cases share one loop.
        SCOPED_TRACE(testing::Message() << "from " << c.start.x() << "," << c.start.y() << " params " << int(c.params));
        Block b;
        walkCells(b.walk(c.params, c.start));
        // Cuts the record down to its first entry, or leaves it empty if the walk tested nothing.
        b.visited.resize(std::min<std::size_t>(b.visited.size(), 1));
        EXPECT_EQ(b.visited, c.firstVisited);
    }
}

// The hits are (1,2), (3,2) and (2,1), and the current cell is (2,2).
TEST(CellFinder, CurrentRowRestrictionStepsToTheNextCellOfThatRow)
{
    // Column order inside one row: the cell after a hit is the next column,
    // never the same hit again.
    Block b;
    b.hits = {{1, 2}, {3, 2}, {2, 1}};
    // Only row 2's hits are found; (2,1) lies outside that row.
    EXPECT_EQ(b.all(fnFindInCurrentRow), (std::vector<QPoint>{{1, 2}, {3, 2}}));
    // Only column 2's hit is found, because (2,2) is not a hit.
    EXPECT_EQ(b.all(fnFindInCurrentCol), (std::vector<QPoint>{{2, 1}}));
}

// The only hit, (2,1), sits in an ignored column.
TEST(CellFinder, IgnoredColumnsArePassedOverOnlyRowByRow)
{
    Block b;
    b.hits = {{2, 1}};
    const auto ignore2 = [](int c) { return c == 2; };
    // Going row by row, column 2 is skipped, so the hit is never found.
    TFindWalk rows = b.walk(fnDirectionLeftRight);
    rows.IgnoreColumn = ignore2;
    EXPECT_EQ(walkCells(rows), QPoint(-1, -1));
    // Going column by column, IgnoreColumn has no effect and the hit in column 2 is found.
    TFindWalk cols = b.walk({});
    cols.IgnoreColumn = ignore2;
    EXPECT_EQ(walkCells(cols), QPoint(2, 1));
}

// These cases show several rules. With no flags the search is found case-blind anywhere in the
// text. fnMatchStart and fnMatchFull narrow that to a prefix or the whole text. An empty search
// matches nothing, while two quote marks match only an empty text. fnIgnoreHTMLTags matches across
// tags. fnMatchRegular reads ">5" as a comparison, so "7" matches and "3" does not.
TEST(CellMatcher, Cases)
{
    struct Case {
        const char *search;
        TFindParams params;
        const char *text;
        bool match;
    } cases[] = {
        {"AB", fnMatchStart, "abc", true},
        {"AB", fnMatchStart, "cab", false},
        {"ab", {}, "xABy", true},
        {"ab", fnMatchCase, "xABy", false},
        {"abc", fnMatchFull, "ABC", true},
        {"abc", fnMatchFull, "abcd", false},
        {"", {}, "", false},
        {"", {}, "text", false},
        {"\"\"", {}, "", true},
        {"\"\"", {}, "x", false},
        {"bold", fnIgnoreHTMLTags, "<b>bo</b>ld", true},
        {"bold", {}, "<b>bo</b>ld", false},
        {">5", fnMatchRegular, "7", true},
        {">5", fnMatchRegular, "3", false},
    };
    for (const Case &c : cases) {
        // A matcher is built for each case from its search text and flags.
        const TCellMatcher m(QString::fromUtf8(c.search), c.params, false);
        EXPECT_EQ(m.matches(QString::fromUtf8(c.text)), c.match) << c.search << " in " << c.text;
    }
}

// An empty search text leaves the text unchanged.
TEST(ReplaceIgnoringCase, EmptyTextChangesNothing)
{
    EXPECT_EQ(replaceIgnoringCase(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    // Every match is replaced regardless of case, so "bC" replaces both "Bc" and "bc" in "aBcabc",
    // giving "a-a-".
    EXPECT_EQ(replaceIgnoringCase(QStringLiteral("aBcabc"), QStringLiteral("bC"), QStringLiteral("-")),
              QStringLiteral("a-a-"));
}

// Tagging and then untagging returns each text exactly, entities and markup included.
TEST(HighlightTags, RoundTripGivesBackEveryText)
{
    const char *texts[] = {
        "AT&amp;T", "a<b", "<b>bold &amp; T</b>", "plain T", "x &lt; T", "<font color=\"red\">T</font>", "no hit here"};
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        // Every text is tagged for "T" with the fourth argument true.
        const QString tagged = tagMatchesInCell(text, QStringLiteral("T"), QStringLiteral("hi"), true);
        EXPECT_EQ(untagCell(tagged, QStringLiteral("hi")), text) << t;
    }
}

// Text changes only where there is a hit.
TEST(HighlightTags, OnlyHitsAndOnlyTaggedCellsChange)
{
    // No hit: not even escaped.
    EXPECT_EQ(tagMatchesInCell(QStringLiteral("a<b & c"), QStringLiteral("z"), QStringLiteral("hi"), false),
              QStringLiteral("a<b & c"));
    // Never tagged: its entity stays.
    EXPECT_EQ(untagCell(QStringLiteral("AT&amp;T"), QStringLiteral("hi")), QStringLiteral("AT&amp;T"));
    // A hit in a plain text with a less-than sign escapes it.
    EXPECT_EQ(tagMatchesInCell(QStringLiteral("a<b"), QStringLiteral("b"), QStringLiteral("hi"), false),
              QStringLiteral("a&lt;<hi>b</hi>"));
}

// Each <#n> is replaced by the text the callback gives for column n.
TEST(FooterTemplate, Expansion)
{
    const auto cell = [](int c) { return QStringLiteral("c%1").arg(c); };
    EXPECT_EQ(expandFooterTemplate(QStringLiteral("Name: <#2>"), cell), QStringLiteral("Name: c2"));
    // A marker without a number expands to nothing.
    EXPECT_EQ(expandFooterTemplate(QStringLiteral("a<#x>b"), cell), QStringLiteral("ab"));
    // A marker without its closing bracket stays as literal text.
    EXPECT_EQ(expandFooterTemplate(QStringLiteral("<#1> and <#2"), cell), QStringLiteral("c1 and <#2"));
}
