/*
 * Checks the tab layout on its own: layoutTabs turns a TabLayoutInput (side, control size, tab
 * lengths, thickness, wrapping flags, selection) into one rectangle per tab, and tabAt maps a
 * point back to a tab index, or -1. The expected rectangles keep a 2-pixel inset from the
 * control's edge.
 */
#include "controls/pagecontrol/TabLayout.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(TabLayout, SideTabsStackFromTheTopAtTheirOwnLength)
{
    TabLayoutInput in;
    in.position = TTabPosition::tpLeft;
    in.control = QSize(400, 300);
    in.lengths = {60, 90};
    in.thickness = 20;
    in.selected = 1;
    // Left tabs sit at x = 2 and run down from y = 2, each as tall as its length, so the second
    // starts at 2 + 60 = 62.
    EXPECT_EQ(layoutTabs(in), (std::vector<QRect>{QRect(2, 2, 20, 60), QRect(2, 62, 20, 90)}));
    in.position = TTabPosition::tpRight;
    // Right tabs keep the same rows but sit at 400 - 2 - 20 = 378.
    EXPECT_EQ(layoutTabs(in), (std::vector<QRect>{QRect(378, 2, 20, 60), QRect(378, 62, 20, 90)}));
    // A fixed length replaces every entry of lengths.
    in.fixedLength = 100;
    EXPECT_EQ(layoutTabs(in), (std::vector<QRect>{QRect(378, 2, 20, 100), QRect(378, 102, 20, 100)})) << "TabWidth";
}

TEST(TabLayout, RowsWrapStretchAndBringTheSelectedRowToTheSheet)
{
    const struct {
        const char *name;
        TTabPosition position;
        bool multiLine;
        bool ragged;
        int selected;
        std::vector<QRect> expected;
    } cases[] = {
        // Room is 200 - 4: tabs of 80, 80, 80, 50 make rows {0, 1} and {2, 3}.
        {"one row when not multi-line",
         TTabPosition::tpTop,
         false,
         false,
         0,
         {{2, 2, 80, 20}, {82, 2, 80, 20}, {162, 2, 80, 20}, {242, 2, 50, 20}}},
        {"selected in the last row",
         TTabPosition::tpTop,
         true,
         false,
         3,
         {{2, 2, 98, 20}, {100, 2, 98, 20}, {2, 22, 113, 20}, {115, 22, 83, 20}}},
        {"selected in the first row",
         TTabPosition::tpTop,
         true,
         false,
         0,
         {{2, 22, 98, 20}, {100, 22, 98, 20}, {2, 2, 113, 20}, {115, 2, 83, 20}}},
        {"ragged rows keep their lengths",
         TTabPosition::tpTop,
         true,
         true,
         3,
         {{2, 2, 80, 20}, {82, 2, 80, 20}, {2, 22, 80, 20}, {82, 22, 50, 20}}},
        {"rows at the bottom grow upward",
         TTabPosition::tpBottom,
         true,
         true,
         3,
         {{2, 158, 80, 20}, {82, 158, 80, 20}, {2, 138, 80, 20}, {82, 138, 50, 20}}},
    };
    // Stretched rows share their leftover room evenly: 80 + 80 = 160 gains 36 to make 98 each, and
    // 80 + 50 = 130 gains 66 to make 113 and 83. The selected tab's row goes next to the sheet: y
    // = 22 for top tabs, and y = 138 for bottom tabs, whose outer row is at 180 - 2 - 20 = 158.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TabLayoutInput in;
        in.position = c.position;
        in.control = QSize(200, 180);
        in.lengths = {80, 80, 80, 50};
        in.thickness = 20;
        in.multiLine = c.multiLine;
        in.raggedRight = c.ragged;
        in.selected = c.selected;
        EXPECT_EQ(layoutTabs(in), c.expected);
    }
}

TEST(TabLayout, HitTestingFindsTheTabUnderAPoint)
{
    const std::vector<QRect> tabs{{2, 2, 20, 60}, {2, 62, 20, 90}};
    // A tab covers its left and top edges but not left + width or top + height, so (21, 61) hits
    // tab 0 while x = 22 and y = 152 miss both tabs.
    EXPECT_EQ(tabAt(tabs, {10, 2}), 0);
    EXPECT_EQ(tabAt(tabs, {21, 61}), 0);
    EXPECT_EQ(tabAt(tabs, {10, 62}), 1);
    EXPECT_EQ(tabAt(tabs, {22, 70}), -1);
    EXPECT_EQ(tabAt(tabs, {10, 152}), -1);
    EXPECT_EQ(tabAt({}, {10, 10}), -1);
}
