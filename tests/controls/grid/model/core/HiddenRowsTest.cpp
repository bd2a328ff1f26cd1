/*
 * Tests THiddenRows over vectors of texts. It keeps hidden rows as items sorted by real row index,
 * each carrying its height, its hide reason and its cell texts, and maps between real and display
 * rows by skipping them. Items can be added one at a time or in bulk, taken back one at a time or
 * by a predicate, and must be renumbered whenever rows are removed, inserted or moved around them.
 */
#include "controls/grid/model/core/HiddenRows.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

using namespace controls;

namespace {

using Rows = THiddenRows<std::vector<QString>>;

// Builds a hidden row of height 22 holding one text; the reason defaults to Rows.
Rows::Item hiddenRow(int idx, const char *text, THideReason reason = THideReason::Rows)
{
    Rows::Item i;
    i.Idx = idx;
    i.Height = 22;
    i.Reason = reason;
    i.Items = {QString::fromUtf8(text)};
    return i;
}

TEST(HiddenRows, ItemsStaySortedWhateverTheOrderOfHiding)
{
    Rows rows;
    // add rejects an index that is already hidden, so row 5 keeps "e"; addAll likewise drops the
    // duplicate 3, keeping "c".
    EXPECT_TRUE(rows.add(hiddenRow(5, "e")));
    EXPECT_TRUE(rows.add(hiddenRow(3, "c")));
    EXPECT_FALSE(rows.add(hiddenRow(5, "again")));
    std::vector<Rows::Item> more;
    more.push_back(hiddenRow(4, "d", THideReason::Filter));
    more.push_back(hiddenRow(1, "a", THideReason::Filter));
    more.push_back(hiddenRow(3, "dup"));
    rows.addAll(std::move(more));
    ASSERT_EQ(rows.count(), 4);
    const int expected[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.at(i).Idx, expected[i]);
    EXPECT_EQ(rows.find(TRealRow(3))->Items.front(), QStringLiteral("c"));
    EXPECT_EQ(rows.find(TRealRow(4))->Reason, THideReason::Filter);
    // With 1, 3, 4 and 5 hidden, the shown rows are 0, 2, 6, so display 1 is real 2 and real 6 is
    // display 2.
    EXPECT_EQ(rows.realOf(TDisplRow(1)), TRealRow(2));
    EXPECT_EQ(rows.displOf(TRealRow(6)), TDisplRow(2));
}

TEST(HiddenRows, TakingAnItemShowsTheRow)
{
    Rows rows;
    rows.add(hiddenRow(3, "c"));
    rows.add(hiddenRow(4, "d"));
    Rows::Item out;
    // take hands the removed item back through out and fails once the row is no longer hidden.
    EXPECT_TRUE(rows.take(TRealRow(3), out));
    EXPECT_EQ(out.Items.front(), QStringLiteral("c"));
    EXPECT_FALSE(rows.take(TRealRow(3), out));
    EXPECT_FALSE(rows.isHidden(TRealRow(3)));
    EXPECT_TRUE(rows.isHidden(TRealRow(4)));
}

TEST(HiddenRows, RowsRemovedAboveLowerTheRealIndexesInsertedRaiseThem)
{
    Rows rows;
    rows.add(hiddenRow(6, "f"));
    rows.add(hiddenRow(9, "i"));
    // Removing rows 2 and 3, both above the hidden ones, lowers 6 and 9 to 4 and 7. Then a row
    // inserted at 5 raises only 7, to 8.
    rows.removeRows(TRealRow(2), 2);
    EXPECT_EQ(rows.at(0).Idx, 4);
    EXPECT_EQ(rows.at(1).Idx, 7);
    EXPECT_TRUE(rows.isHidden(TRealRow(4)));
    rows.insertRows(TRealRow(5), 1);
    EXPECT_EQ(rows.at(0).Idx, 4);
    EXPECT_EQ(rows.at(1).Idx, 8);
    EXPECT_TRUE(rows.isHidden(TRealRow(8)));
    EXPECT_FALSE(rows.isHidden(TRealRow(7)));
}

TEST(HiddenRows, TakesOutOnlyWhatAReasonHid)
{
    Rows rows;
    rows.add(hiddenRow(1, "a", THideReason::Filter));
    rows.add(hiddenRow(2, "b"));
    rows.add(hiddenRow(3, "c", THideReason::Filter));
    // takeIf returns the removed items in row order and leaves the rest hidden.
    const auto taken = rows.takeIf([](const Rows::Item &i) { return i.Reason == THideReason::Filter; });
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Idx, 1);
    EXPECT_EQ(taken[1].Idx, 3);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_TRUE(rows.isHidden(TRealRow(2)));
    EXPECT_FALSE(rows.isHidden(TRealRow(3)));
}

} // namespace

namespace {

TEST(HiddenRows, RemovedAndMovedShownRowsRenumberTheHiddenOnes)
{
    Rows rows;
    rows.add(hiddenRow(2, "b"));
    rows.add(hiddenRow(5, "e"));
    const int removed[] = {0, 3, 4}; // shown rows around the hidden ones
    // Indexes 0, 3 and 4 are shown rows; hidden 2 has one removed row below it and becomes 1,
    // hidden 5 has three and becomes 2. The shown rows are then 0 and 3, so display 1 is real 3.
    rows.removeShownRows(removed);
    EXPECT_EQ(rows.at(0).Idx, 1);
    EXPECT_EQ(rows.at(1).Idx, 2);
    EXPECT_EQ(rows.realOf(TDisplRow(1)), TRealRow(3));
    // The shown row 0 moves past hidden 1 and 2 to position 3, so the hidden rows each step down
    // to 0 and 1.
    rows.moveShownRow(TRealRow(0), TRealRow(3)); // passes both hidden rows
    EXPECT_EQ(rows.at(0).Idx, 0);
    EXPECT_EQ(rows.at(1).Idx, 1);
    EXPECT_TRUE(rows.isHidden(TRealRow(1)));
    EXPECT_FALSE(rows.isHidden(TRealRow(2)));
}

} // namespace

namespace {

TEST(HiddenRows, AllAtOnceIntoNoneAndAllTakenBack)
{
    Rows rows;
    std::vector<Rows::Item> many;
    many.push_back(hiddenRow(7, "g", THideReason::Filter));
    many.push_back(hiddenRow(2, "b", THideReason::Filter));
    many.push_back(hiddenRow(2, "twice", THideReason::Filter));
    // The second item with index 2 is dropped. With 2 and 7 hidden, display 2 is real 3, display 5
    // is real 6, and display 6 skips 7 to reach 8.
    rows.addAll(std::move(many));
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.realOf(TDisplRow(2)), TRealRow(3));
    EXPECT_EQ(rows.realOf(TDisplRow(5)), TRealRow(6));
    EXPECT_EQ(rows.realOf(TDisplRow(6)), TRealRow(8));
    // A predicate that accepts every item empties the set, after which display rows map to
    // themselves.
    const auto taken = rows.takeIf([](const Rows::Item &) { return true; });
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Idx, 2);
    EXPECT_EQ(taken[1].Idx, 7);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.realOf(TDisplRow(5)), TRealRow(5));
}

} // namespace
