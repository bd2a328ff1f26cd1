#include "controls/dropdown/core/CalculatorKeypad.h"

#include <gtest/gtest.h>

#include <set>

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
