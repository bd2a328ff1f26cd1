/*
 * Tests TIntList, a list of integers that carries a cell (column and row) and an OnChange
 * callback, and TSortIndexList, which Recorder attaches to as a TIntList. The tests cover which
 * edits report, how copies and assignments treat the callback, index errors, the comma text form,
 * and the sort list's stored "u"/"d" text.
 */
#include "controls/base/IntList.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace controls;

namespace {

// Keeps the cell of each OnChange call and checks the sender is the list it was attached to; the
// lambda holds the list by reference, so the list must outlive any later call.
struct Recorder {
    std::vector<std::pair<int, int>> calls;
    void attach(TIntList &list)
    {
        list.OnChange = [this, &list](TIntList *sender, int col, int row) {
            EXPECT_EQ(sender, &list);
            calls.emplace_back(col, row);
        };
    }
};

std::vector<int> itemsOf(const TIntList &list)
{
    std::vector<int> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

// The list goes 5; 5,6; 4,5,6; 4,50,6; 4,50; unchanged by 99; then 50. The first call carries the
// cell given to the constructor.
TEST(IntList, ReportsAddDeleteAndWritesWithItsCell)
{
    TIntList list(3, 7);
    Recorder recorder;
    recorder.attach(list);
    list.Add(5);
    list.Add(6);
    list.Insert(0, 4);
    list.SetInteger(1, 50);
    list.Delete(2);
    list.DeleteValue(99);
    list.DeleteValue(4);
    EXPECT_EQ(itemsOf(list), std::vector<int>{50});
    EXPECT_EQ(recorder.calls.size(), 5u);
    EXPECT_EQ(recorder.calls.front(), std::make_pair(3, 7));
}

// A copy takes the items and the cell but not OnChange; assigning different items to the owner
// reports with the owner's own cell, and assigning equal items reports nothing.
TEST(IntList, ACopyLeavesTheOwnersOnChangeBehindAndAnAssignmentTellsIt)
{
    TIntList owned(3, 7);
    Recorder recorder;
    recorder.attach(owned);
    owned.Add(1);
    TIntList copy = owned;
    EXPECT_FALSE(copy.OnChange);
    EXPECT_EQ((std::pair{copy.Col(), copy.Row()}), std::make_pair(3, 7));
    copy.Add(2);
    EXPECT_EQ(recorder.calls.size(), 1u) << "the copy's Add reaches no owner";
    owned = copy;
    EXPECT_EQ(itemsOf(owned), (std::vector<int>{1, 2}));
    EXPECT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.back(), std::make_pair(3, 7)) << "the list keeps its own cell";
    owned = copy;
    EXPECT_EQ(recorder.calls.size(), 2u) << "the same integers change nothing";
}

// Every bad index raises platform::Error starting "List index out of bounds", and none of these
// changes the list or reports; Insert at Count is allowed and appends.
TEST(IntList, AnIndexOutsideTheListRaisesTheListError)
{
    TIntList list;
    Recorder recorder;
    recorder.attach(list);
    list.Add(1);
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"Items(-1)", [&] { (void)list.Items(-1); }},
        {"Items(1)", [&] { (void)list.Items(1); }},
        {"SetInteger(1)", [&] { list.SetInteger(1, 9); }},
        {"Delete(-1)", [&] { list.Delete(-1); }},
        {"Delete(1)", [&] { list.Delete(1); }},
        {"Insert(2)", [&] { list.Insert(2, 9); }},
        {"Insert(-1)", [&] { list.Insert(-1, 9); }},
    };
    for (const auto &[name, act] : cases) {
        SCOPED_TRACE(name);
        try {
            act();
            ADD_FAILURE() << "no error";
        } catch (const platform::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("List index out of bounds")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(itemsOf(list), std::vector<int>{1});
    EXPECT_EQ(recorder.calls.size(), 1u);
    list.Insert(1, 2); // at the end: no error
    EXPECT_EQ(itemsOf(list), (std::vector<int>{1, 2}));
}

// StrValue joins with commas and no blanks. setStrValue takes commas, blanks or tabs as
// separators, quotes, and "$" or "0x" hex, and for two integers reports twice; at the first bad
// item it raises and keeps the items read before it, and an overflowing number leaves none.
TEST(IntList, TextFormRoundTripsAndStopsAtTheFirstNonInteger)
{
    TIntList list;
    for (const int v : {3, 10, -1})
        list.Add(v);
    EXPECT_EQ(list.StrValue(), QStringLiteral("3,10,-1"));
    EXPECT_EQ(TIntList().StrValue(), QString());

    Recorder recorder;
    recorder.attach(list);
    list.setStrValue(QStringLiteral("1, 2"));
    EXPECT_EQ(itemsOf(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(recorder.calls.size(), 2u);

    struct Case {
        const char *text;
        std::vector<int> items;
        bool ok;
    };
    const Case cases[] = {
        {"", {}, true},       {"7 8\t9", {7, 8, 9}, true}, {"\"12\",13", {12, 13}, true}, {"1,x,3", {1}, false},
        {"1,,3", {1}, false}, {"1,", {1}, false},          {"99999999999", {}, false},    {"$10,0x1F", {16, 31}, true},
    };
    for (const Case &c : cases) {
        QString error;
        try {
            list.setStrValue(QString::fromUtf8(c.text));
        } catch (const platform::Error &e) {
            error = e.message();
        }
        EXPECT_EQ(error.isEmpty(), c.ok) << c.text;
        EXPECT_EQ(itemsOf(list), c.items) << c.text;
    }
    try {
        list.setStrValue(QStringLiteral("1,x"));
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'x' is not a valid integer value"));
    }
}

// Each entry holds a column and a direction, saved as "u" or "d" before the column and joined by
// ";". The five calls come from the two AddIndex calls, the toggle and the two setters; toggling
// an absent column changes and reports nothing. Column 65536 + 3 saves as u3.
TEST(SortIndexList, KeepsColumnsWithTheirDirections)
{
    TSortIndexList list;
    Recorder recorder;
    recorder.attach(list);
    list.AddIndex(2, true);
    list.AddIndex(5, false);
    EXPECT_EQ(list.SaveToString(), QStringLiteral("u2;d5"));
    EXPECT_EQ(list.FindIndex(5), 1);
    EXPECT_EQ(list.FindIndex(9), -1);
    EXPECT_EQ(list.SortColumns(1), 5);
    EXPECT_FALSE(list.SortDirections(1));

    list.ToggleIndex(5);
    EXPECT_TRUE(list.SortDirections(1));
    list.setSortDirections(0, false);
    list.setSortColumns(0, 7);
    EXPECT_EQ(list.SaveToString(), QStringLiteral("d7;u5"));
    list.ToggleIndex(9);
    EXPECT_EQ(recorder.calls.size(), 5u);

    list.AddIndex(65536 + 3, true);
    EXPECT_EQ(list.SaveToString(), QStringLiteral("d7;u5;u3"));

    // The number is stored whole: -1 reads as the column of bits 0 to 30
    // and, by its sign bit, descending; -1 finds none and toggles nothing.
    list.AddIndex(-1, true);
    EXPECT_EQ(list.FindIndex(-1), -1);
    list.ToggleIndex(-1);
    EXPECT_EQ(list.SortColumns(3), 0x7FFFFFFF);
    EXPECT_FALSE(list.SortDirections(3));
}

// LoadFromString replaces the contents. "U2" and "6-3" read descending, and "u-1" comes back as
// d65535; items shorter than two characters are skipped; 70000 becomes 4464, "x" reads as 0 and
// "$10" as 16. Each saved text loads back to itself.
TEST(SortIndexList, LoadsStoredTextSkippingShortItems)
{
    struct Case {
        const char *text;
        const char *saved;
    };
    const Case cases[] = {
        {"u2;d5", "u2;d5"}, {"U2", "d2"},
        {";;x;u7", "u7"},   {"u70000;d65535;u-1;ux;u$10", "u4464;d65535;d65535;u0;u16"},
        {"", ""},           {"u1;", "u1"},
        {"6-3", "d65533"},
    };
    TSortIndexList list;
    list.AddIndex(1, true);
    for (const Case &c : cases) {
        list.LoadFromString(QString::fromUtf8(c.text));
        EXPECT_EQ(list.SaveToString(), QString::fromUtf8(c.saved)) << c.text;
        TSortIndexList again;
        again.LoadFromString(list.SaveToString());
        EXPECT_EQ(again.SaveToString(), QString::fromUtf8(c.saved)) << "read back: " << c.text;
    }
}

} // namespace
