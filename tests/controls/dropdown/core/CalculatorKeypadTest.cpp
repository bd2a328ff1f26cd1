#include "controls/dropdown/core/CalculatorKeypad.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using namespace controls;

namespace {

int indexOf(const char16_t *caption)
{
    const auto &keys = calculatorKeys();
    for (int i = 0; i < CalculatorKeyCount; ++i)
        if (std::u16string_view(keys[size_t(i)].caption) == caption)
            return i;
    return -1;
}

TEST(CalculatorKeypad, HasTwentyEightKeysWithTheirTags)
{
    const auto &keys = calculatorKeys();
    ASSERT_EQ(CalculatorKeyCount, 28);
    EXPECT_EQ(std::u16string_view(keys[0].name), u"BTN_ON");
    EXPECT_EQ(keys[0].tag, 30);
    // The keys run column by column: 0, 1, 4, 7, then 8 at the top of the next.
    EXPECT_EQ(indexOf(u"7"), 11);
    EXPECT_EQ(indexOf(u"8"), 12);
    EXPECT_EQ(keys[size_t(indexOf(u"sqrt"))].tag, 37);
    EXPECT_TRUE(keys[size_t(indexOf(u"sqrt"))].special);
    EXPECT_FALSE(keys[size_t(indexOf(u"1/x"))].special);
    // Every key has a name and a tag of its own, and every key but the
    // display (BTN_ON) a caption of its own; a digit's tag is its value,
    // which the keypad's input relies on.
    std::set<int> tags;
    std::set<std::u16string_view> names;
    std::set<std::u16string_view> captions;
    for (const TCalculatorKey &key : keys) {
        const std::u16string_view name(key.name);
        const std::u16string_view caption(key.caption);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(caption.empty(), name == u"BTN_ON");
        EXPECT_TRUE(tags.insert(key.tag).second) << "tag " << key.tag << " twice";
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(caption.empty() || captions.insert(caption).second);
        if (caption.size() == 1 && caption[0] >= u'0' && caption[0] <= u'9') {
            EXPECT_EQ(key.tag, int(caption[0] - u'0'));
        }
    }
    for (int digit = 0; digit <= 9; ++digit) {
        const char16_t caption[] = {char16_t(u'0' + digit), 0};
        EXPECT_GE(indexOf(caption), 0) << digit;
    }

    // The whole table, key by key in keypad order: the order is the index
    // the keypad reports, the tag is what the keypad's input does.
    struct Expected {
        std::u16string_view caption;
        std::u16string_view name;
        int tag;
        bool special;
    };
    const Expected expected[CalculatorKeyCount] = {
        {u"", u"BTN_ON", 30, false},      {u"Back", u"BTN_BACK", 31, true}, {u"CE", u"BTN_CE", 32, true},
        {u"C", u"BTN_C", 16, true},       {u"MC", u"BTN_MC", 33, true},     {u"MR", u"BTN_MR", 34, true},
        {u"MS", u"BTN_MS", 35, true},     {u"M+", u"BTN_M+", 36, true},     {u"0", u"BTN_0", 0, false},
        {u"1", u"BTN_1", 1, false},       {u"4", u"BTN_4", 4, false},       {u"7", u"BTN_7", 7, false},
        {u"8", u"BTN_8", 8, false},       {u"5", u"BTN_5", 5, false},       {u"2", u"BTN_2", 2, false},
        {u"+/-", u"BTN_+/-", 14, false},  {u".", u"BTN_.", 15, false},      {u"3", u"BTN_3", 3, false},
        {u"6", u"BTN_6", 6, false},       {u"9", u"BTN_9", 9, false},       {u"/", u"BTN_/", 13, true},
        {u"*", u"BTN_*", 12, true},       {u"-", u"BTN_-", 11, true},       {u"+", u"BTN_+", 10, true},
        {u"=", u"BTN_=", 17, true},       {u"1/x", u"BTN_1/x", 38, false},  {u"%", u"BTN_%", 18, false},
        {u"sqrt", u"BTN_sqrt", 37, true},
    };
    for (int i = 0; i < CalculatorKeyCount; ++i) {
        const TCalculatorKey &key = keys[size_t(i)];
        const Expected &e = expected[i];
        EXPECT_TRUE(std::u16string_view(key.caption) == e.caption) << "key " << i;
        EXPECT_TRUE(std::u16string_view(key.name) == e.name) << "key " << i;
        EXPECT_EQ(key.tag, e.tag) << "key " << i;
        EXPECT_EQ(key.special, e.special) << "key " << i;
    }
}

TEST(CalculatorKeypad, A212By134AreaGivesKeysOf34By26)
{
    const QRect area(8, 8, 212, 134);
    const auto rects = arrangeCalculatorKeys(area);
    for (int i : {0, 4, 8, 11, 12, 19, 20, 27})
        EXPECT_EQ(rects[size_t(i)].size(), QSize(34, 26)) << i;
    const QRect seven = rects[size_t(indexOf(u"7"))];
    const QRect eight = rects[size_t(indexOf(u"8"))];
    EXPECT_EQ(seven.topLeft(), QPoint(8 + 34 + 4, 8 + 26 + 4));
    // Neighbours in a block share their border line.
    EXPECT_EQ(eight.left(), seven.right());
    EXPECT_EQ(rects[size_t(indexOf(u"4"))].top(), seven.bottom());
    // Back, CE and C in thirds from column 1 to the right of column 5, C
    // taking the remainder.
    const QRect back = rects[1], ce = rects[2], c = rects[3];
    const int right = rects[size_t(indexOf(u"sqrt"))].left() + 34;
    EXPECT_EQ(back.left(), seven.left());
    EXPECT_EQ(back.width(), (right - back.left() - 8) / 3);
    EXPECT_EQ(ce.left(), back.left() + back.width() + 4);
    EXPECT_EQ(ce.width(), back.width());
    EXPECT_EQ(c.left() + c.width(), right);
    EXPECT_GE(c.width(), back.width());
    for (const QRect &r : {back, ce, c})
        EXPECT_EQ(r.height(), 26);
}

TEST(CalculatorKeypad, ASharedLineHitsTheLowerIndex)
{
    const auto rects = arrangeCalculatorKeys(QRect(8, 8, 212, 134));
    const QRect seven = rects[11];
    EXPECT_EQ(keyAt(rects, QPoint(seven.right(), seven.center().y())), 11);
    EXPECT_EQ(keyAt(rects, QPoint(seven.right() + 1, seven.center().y())), 12);
    EXPECT_EQ(keyAt(rects, QPoint(seven.center().x(), seven.bottom())), 10);
    EXPECT_EQ(keyAt(rects, QPoint(0, 0)), -1);
    // The gap between blocks hits nothing.
    EXPECT_EQ(keyAt(rects, QPoint(seven.left() - 2, seven.center().y())), -1);
}

TEST(CalculatorKeypad, AClickCountsOnlyWhereItWasPressed)
{
    EXPECT_EQ(clickedKey(11, 12), -1);
    EXPECT_EQ(clickedKey(11, 11), 11);
    EXPECT_EQ(clickedKey(-1, -1), -1);
}

} // namespace
