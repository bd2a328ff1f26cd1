/*
 * Tests where the dropdown popup is placed against the edit and the monitor's work area, how large
 * the popup is made from its parts, and the short block on reopening it after a deactivation.
 * Placement cases are checked through placeDropDown, the size through computeDropDownSize with
 * optional parts set and reset, and the block through reopenBlocked with tick counts that include
 * a wrap and a step backwards.
 */
#include "controls/dropdown/core/PopupPlacement.h"
#include "controls/dropdown/core/PopupRules.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A 1920 x 1040 work area (a panel of 40 below it), and a second monitor
// to the left of the primary one.
const QRect Primary(0, 0, 1920, 1040);
// Spans x from -1280 to -1, so every point on it is negative.
const QRect LeftMonitor(-1280, 0, 1280, 984);

TEST(PlaceDropDown, GoesBelowOrAboveAsTheWorkAreaAllows)
{
    struct Case {
        const char *what;
        QRect edit;
        QSize popup;
        QRect area;
        TDropPosition position;
        QPoint at;
    };
    // Below, the popup's top is the edit's last row: 100 + 21 - 1 = 120. At y 868 it ends at 888 +
    // 152 = 1040, the area's bottom, so it fits. One pixel lower it would end at 1041, so it goes
    // above at 869 - 152 = 717. With 900 rows of popup neither side fits, so the popup takes the
    // roomier side and is clamped to the area, for example 1040 - 900 = 140. Too wide, its right
    // edge is pulled to 1920, giving 1620 or -580. It is not moved when the edit starts outside
    // the area.
    const Case cases[] = {
        {"room below: below, over the edit's last row", {100, 100, 200, 21}, {200, 150}, Primary, dpAuto, {100, 120}},
        {"exactly fits below", {100, 868, 200, 21}, {200, 152}, Primary, dpAuto, {100, 888}},
        {"one pixel short below: above", {100, 869, 200, 21}, {200, 152}, Primary, dpAuto, {100, 717}},
        // Short of the screen's bottom but under the panel: above.
        {"under the panel: above", {100, 900, 200, 21}, {200, 150}, Primary, dpAuto, {100, 750}},
        {"fits neither side, more room above: above, clamped",
         {100, 700, 200, 21},
         {200, 900},
         Primary,
         dpAuto,
         {100, 0}},
        {"fits neither side, more room below: below, clamped",
         {100, 300, 200, 21},
         {200, 900},
         Primary,
         dpAuto,
         {100, 140}},
        {"taller than the work area: its top on it", {100, 300, 200, 21}, {200, 2000}, Primary, dpAuto, {100, 0}},
        {"dpDown with room below", {100, 500, 200, 21}, {200, 150}, Primary, dpDown, {100, 520}},
        {"dpDown at the bottom: above", {100, 1000, 200, 21}, {200, 150}, Primary, dpDown, {100, 850}},
        {"dpUp at the top: below", {100, 10, 200, 21}, {200, 150}, Primary, dpUp, {100, 30}},
        {"dpUp with room above", {100, 500, 200, 21}, {200, 150}, Primary, dpUp, {100, 350}},
        {"dpUp fitting neither side, more room below: below, clamped",
         {100, 300, 200, 21},
         {200, 900},
         Primary,
         dpUp,
         {100, 140}},
        {"dpUp below a top panel: below", {100, 60, 200, 21}, {200, 150}, QRect(0, 40, 1920, 1000), dpUp, {100, 80}},
        {"wider than the room right: right edges meet", {1800, 100, 200, 21}, {300, 150}, Primary, dpAuto, {1620, 120}},
        {"on a monitor left of 0, not moved", {-200, 100, 150, 21}, {300, 150}, LeftMonitor, dpAuto, {-200, 120}},
        {"edit partly left of the work area: not moved", {-50, 100, 200, 21}, {200, 150}, Primary, dpAuto, {-50, 120}},
        {"wider than the work area: right edges meet", {100, 100, 200, 21}, {2500, 150}, Primary, dpAuto, {-580, 120}},
        {"starting right of the work area: not moved", {1950, 100, 200, 21}, {200, 150}, Primary, dpAuto, {1950, 120}},
        {"work area below a top panel", {100, 60, 200, 21}, {200, 1000}, QRect(0, 40, 1920, 1000), dpAuto, {100, 40}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeDropDown(c.edit, c.popup, c.area, c.position), c.at) << c.what;
}

TEST(ComputeDropDownSize, StacksBordersHeaderFooterAndControl)
{
    TDropDownSizeInput input;
    input.editWidth = 200;
    input.borderWidth = 1;
    input.control = QSize(120, 100);
    input.header = 22;
    input.footer = 22;
    // Width is the control's 120. Height is 100 + 22 + 22 plus one border row top and bottom, 146.
    EXPECT_EQ(computeDropDownSize(input), QSize(120, 146));

    input.control.reset();
    input.header.reset();
    // Without a control the edit's width is used, and the height is the footer's 22 plus the two
    // borders.
    EXPECT_EQ(computeDropDownSize(input), QSize(200, 24));

    input.dropDownWidth = 300;
    input.dropDownHeight = 90;
    input.control = QSize(120, 100);
    // Explicit dropdown width and height override whatever the parts add up to.
    EXPECT_EQ(computeDropDownSize(input), QSize(300, 90));
}

TEST(ReopenGuard, BlocksForAQuarterSecondAfterADeactivation)
{
    struct Case {
        std::uint32_t now;
        std::optional<std::uint32_t> deactivated;
        bool blocked;
    };
    // The window is 250 ticks and includes its end, so 1250 is blocked and 1251 is not. Without a
    // deactivation nothing is blocked. The tick difference is unsigned, so 100 - 0xFFFFFFF0 is
    // 116, inside the window, while 999 - 1000 is 0xFFFFFFFF, far outside it.
    const Case cases[] = {
        {0, std::nullopt, false}, {1000, 1000, true},       {1250, 1000, true},
        {1251, 1000, false},      {100, 0xFFFFFFF0u, true}, // the tick count wrapped
        {999, 1000, false},                                 // a clock that went back is far away, not near
    };
    for (const Case &c : cases)
        EXPECT_EQ(reopenBlocked(c.now, c.deactivated), c.blocked) << c.now;
}

} // namespace
