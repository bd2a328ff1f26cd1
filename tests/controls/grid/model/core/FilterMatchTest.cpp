/*
 * Tests the filter matcher's free functions. matchFilterItem tests one condition against one cell
 * text. matchFilterRow asks a callback for each condition's text and joins the verdicts by each
 * item's Operation. TFilter keeps the conditions in the order they are asked. narrowDownItem
 * builds a condition from a search text. containedText and containsRun give a shortcut for plain
 * "*run*" conditions, and that shortcut must agree with the full parser on every text tried.
 */
#include "controls/grid/model/core/FilterMatch.h"
#include "support/FailureLogRecorder.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Builds a condition with only its text and operation set, leaving every other field at
// TFilterData's default; foSHORT is the default operation, the one whose failure ends a row's
// test.
TFilterData filterItem(const char *condition, TFilterOperation op = foSHORT)
{
    TFilterData d;
    d.Condition = QString::fromUtf8(condition);
    d.Operation = op;
    return d;
}

TEST(FilterMatch, OneConditionOnItsText)
{
    // One row of the table: a condition, the cell text it is tried on, and the verdict expected.
    struct Case {
        TFilterData item;
        const char *text;
        bool match;
    };
    // With fmLiteral the "*" is an ordinary character, so "a*" matches only the text "a*" and not
    // "abc".
    TFilterData literal = filterItem("a*");
    literal.Method = fmLiteral;
    // The prefix "$" and suffix " kWh" are taken off before the comparison, so "$12 kWh" is tested
    // as 12 > 10 and matches, while "$9 kWh" fails as 9 > 10.
    TFilterData affixed = filterItem(">10");
    affixed.Prefix = QStringLiteral("$");
    affixed.Suffix = QStringLiteral(" kWh");
    // fcRow makes the condition look at the whole row text, line break included, rather than one
    // cell.
    TFilterData row = filterItem("bc");
    row.Data = fcRow;
    TFilterData noCase = filterItem("ab*");
    noCase.CaseSensitive = false;
    const Case cases[] = {
        {filterItem(""), "anything", true},
        {filterItem("ab*"), "  abc ", true}, // trimmed first
        {filterItem("ab*"), "ABC", false},
        {noCase, "ABC", true},
        {literal, "a*", true},
        {literal, "abc", false},
        {affixed, "$12 kWh", true},
        {affixed, "$9 kWh", false},
        {row, "A\nxBCx", true}, // the whole row, without regard to case
        {filterItem(">5&<10"), "7", true},
        {filterItem(">5&<10"), "12", false},
    };
    // The streamed message names the condition and the text so a failing row of the table can be
    // told apart.
    for (const Case &c : cases)
        EXPECT_EQ(matchFilterItem(c.item, QString::fromUtf8(c.text)), c.match)
            << c.item.Condition.toStdString() << " on " << c.text;
}

// Only the second item's operation varies the join: AND needs both to match, OR either, XOR
// exactly one; "x" fails and "b" matches throughout.
TEST(FilterMatch, ConditionsJoinByTheirOperation)
{
    // Each case: two conditions on the texts "a" (column 0) and "b"
    // (column 1); the second's operation decides.
    struct Case {
        const char *first;
        TFilterOperation firstOp;
        const char *second;
        TFilterOperation op;
        bool match;
    };
    // In the last case the first condition is foSHORT and fails on "a", so the OR with a matching
    // "b" is never reached and the row fails.
    const Case cases[] = {
        {"a", foNONE, "b", foAND, true},  {"a", foNONE, "x", foAND, false}, {"x", foNONE, "b", foOR, true},
        {"a", foNONE, "b", foXOR, false}, {"x", foNONE, "b", foXOR, true},  {"x", foNONE, "b", foNONE, true},
        {"x", foSHORT, "b", foOR, false}, // a failing short condition ends the test
    };
    for (const Case &c : cases) {
        TFilterData a = filterItem(c.first, c.firstOp);
        a.Column = 0;
        TFilterData b = filterItem(c.second, c.op);
        b.Column = 1;
        // Counts how often the callback is asked for a text; after a failing foSHORT first item it
        // must be exactly 1, proving the second item's cell is never read.
        int asked = 0;
        const bool m = matchFilterRow({a, b}, [&](const TFilterData &d) {
            ++asked;
            // Column 0 reads as "a", every other column as "b", so a condition's verdict depends
            // only on its Column.
            return d.Column == 0 ? QStringLiteral("a") : QStringLiteral("b");
        });
        EXPECT_EQ(m, c.match) << c.first << " " << c.second << " op " << int(c.op);
        if (c.firstOp == foSHORT) {
            EXPECT_EQ(asked, 1);
        }
    }
}

// Insert clamps its position: 99 past the end appends, and -1 puts the item before everything,
// even before the one just inserted at 0.
TEST(FilterMatch, InsertPutsAShortConditionWhereItIsAsked)
{
    TFilter filter;
    filter.Add().Condition = QStringLiteral("a");
    filter.Add().Condition = QStringLiteral("b");
    filter.Insert(0).Condition = QStringLiteral("first");
    filter.Insert(99).Condition = QStringLiteral("last");
    filter.Insert(-1).Condition = QStringLiteral("before all");
    QStringList order;
    for (const TFilterData &d : filter)
        order << d.Condition;
    EXPECT_EQ(order, (QStringList{"before all", "first", "a", "b", "last"}));
    // filter[1] is "first", made by Insert, and carries foSHORT; filter[2] is "a", made by Add,
    // and has foNONE.
    EXPECT_EQ(filter[1].Operation, foSHORT);
    EXPECT_EQ(filter[2].Operation, foNONE) << "the items around it keep theirs";
}

// The callback throws instead of returning a text; matchFilterRow must catch it, count the
// condition as failed, and log one line carrying the exception's message.
TEST(FilterMatch, ATextThatCannotBeHadFailsItsCondition)
{
    TFilterData a = filterItem("*", foNONE);
    // Collects the failure lines logged while it lives, so the expected line can be compared
    // exactly.
    const testsupport::FailureLogRecorder log;
    EXPECT_FALSE(matchFilterRow({a}, [](const TFilterData &) -> QString { throw std::runtime_error("gone"); }));
    EXPECT_EQ(log.lines(), QStringList{"a filter condition could not read its cell: gone"}) << "and says why";
}

// If the column were kept in 16 bits, 70000 would wrap to 4464 (70000 - 65536), the callback would
// return "y", and the match would fail.
TEST(FilterMatch, ColumnsBeyondSixteenBitsStayTheirColumn)
{
    TFilterData a = filterItem("x", foNONE);
    a.Column = 70000;
    EXPECT_TRUE(matchFilterRow(
        {a}, [](const TFilterData &d) { return d.Column == 70000 ? QStringLiteral("x") : QStringLiteral("y"); }));
}

// Column -1 gives a row-wide condition with the text unchanged; a real column gives a
// case-insensitive "*text*" condition, quoted when the third argument is true so the blank in "a
// b" is part of the run.
TEST(FilterMatch, NarrowingConditions)
{
    const TFilterData row = narrowDownItem(QStringLiteral("ab"), -1, true);
    EXPECT_EQ(row.Data, fcRow);
    EXPECT_EQ(row.Condition, QStringLiteral("ab"));
    const TFilterData column = narrowDownItem(QStringLiteral("a b"), 2, true);
    EXPECT_EQ(column.Data, fcNormal);
    EXPECT_EQ(column.Condition, QStringLiteral("\"*a b*\""));
    EXPECT_FALSE(column.CaseSensitive);
    // The quoted "*a b*" finds "A B" inside "xA By" because CaseSensitive is off.
    EXPECT_TRUE(matchFilterItem(column, QStringLiteral("xA By")));
    EXPECT_EQ(narrowDownItem(QStringLiteral("a b"), 2, false).Condition, QStringLiteral("*a b*"));
}

// A condition asking for a plain run of characters is tested without the
// condition's parser, with the parser's verdict on every text.
TEST(FilterMatch, ARunOfCharactersIsTestedAsTheParserWould)
{
    struct Case {
        const char *condition;
        const char *run; // "" when the condition asks more than a run
    };
    // Each condition is paired with the run containedText should find, or "" when a wildcard,
    // operator, quote, tab or missing leading or trailing "*" puts it beyond a plain run.
    const Case conditions[] = {
        {"*9*", "9"},     {"*ab*", "ab"}, {"*Ä.b,c*", "Ä.b,c"}, {"**", ""},    {"*a b*", ""},
        {"\"*ab*\"", ""}, {"*a*b*", ""},  {"*a?*", ""},         {"*a|b*", ""}, {"*a&b*", ""},
        {"*!a*", ""},     {"*>a*", ""},   {"*(a)*", ""},        {"*a;b*", ""}, {"*a^b*", ""},
        {"ab*", ""},      {"*ab", ""},    {"*a\tb*", ""},       {"*a=b*", ""}, {"*", ""},
    };
    // Texts chosen to probe the shortcut: empty, padded with blanks and tabs, mixed case,
    // non-ASCII letters, "ß", and cells holding the wide-text marker "|\".
    const char *texts[] = {"",         "9",           " 19 ", "Heat, building 9, floor 3",
                           "AB",       "xaBy",        "a",    "äÄ.B,C",
                           "aab",      "Ä.b,c|\\x",   "ba",   "straße",
                           "\t ab \t", "Ab|\\41|\\42"};
    // Both case settings are tried, because the shortcut has to compare case the same way the
    // parser does.
    for (const bool caseSensitive : {false, true}) {
        for (const Case &c : conditions) {
            TFilterData item = filterItem(c.condition);
            item.Data = fcNormal;
            item.CaseSensitive = caseSensitive;
            // An empty run means no shortcut exists for this condition; ASSERT stops the loop on a
            // wrong extraction rather than testing texts against it.
            const QString run = containedText(item);
            ASSERT_EQ(run, QString::fromUtf8(c.run)) << c.condition;
            if (run.isEmpty())
                continue;
            for (const char *text : texts) {
                // containsRun returns no value when it will not decide, and a verdict otherwise.
                const std::optional<bool> holds = containsRun(item, run, QString::fromUtf8(text));
                // A wide-text cell is left to the parser, which decodes it.
                if (QString::fromUtf8(text).contains(QStringLiteral("|\\"))) {
                    EXPECT_FALSE(holds.has_value()) << text;
                    continue;
                }
                // Any other text must get a verdict, and it must equal matchFilterItem's on the
                // same text, trimming and case included.
                ASSERT_TRUE(holds.has_value()) << text;
                EXPECT_EQ(*holds, matchFilterItem(item, QString::fromUtf8(text)))
                    << c.condition << " on " << text << (caseSensitive ? " (case counts)" : "");
            }
        }
    }
    // A condition with affixes, a literal one and one on the whole row ask
    // more than a run.
    TFilterData affixed = filterItem("*a*");
    // Each of these has the shape "*a*", yet the prefix, the literal method or fcRow must stop
    // containedText from offering a run.
    affixed.Prefix = QStringLiteral("$");
    TFilterData literal = filterItem("*a*");
    literal.Method = fmLiteral;
    TFilterData row = filterItem("*a*");
    row.Data = fcRow;
    for (const TFilterData &item : {affixed, literal, row})
        EXPECT_TRUE(containedText(item).isEmpty()) << item.Condition.toStdString();
}

} // namespace
