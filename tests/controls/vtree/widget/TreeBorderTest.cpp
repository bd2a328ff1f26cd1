// The border ring: its thickness from the settings, its pixels, and the
// header and rows laid out inside it with their coordinates unchanged.
#include "HeaderColumns.h"
#include "TreePixels.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <tuple>
#include <vector>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;

// One setting of the border and bevel properties, together with the ring thickness it must produce
// and pixels expected in the grabbed 200 by 100 window.
struct RingCase {
    const char *name;
    int borderWidth;
    TBevelKind kind;
    TBevelCut inner;
    TBevelCut outer;
    int bevelWidth;
    TBevelEdges edges;
    bool ctl3D;
    // Expected left, top, right and bottom thickness; the viewport must be the widget rect shrunk
    // by exactly these.
    QMargins margins;
    // Pixels of the 200 by 100 window: x, y and the colour there (a system
    // colour is read from the palette when the test runs; behind: the ring
    // leaves the pixel to what lies beneath it).
    std::vector<std::tuple<int, int, TColor>> pixels;
};

// Every tree in the ring tests is given red as its border colour, so red pixels are the border
// part of the ring.
const TColor red = ColorToRGB(platform::clRed);
const TColor shadow = ColorToRGB(platform::clBtnShadow);
const TColor highlight = ColorToRGB(platform::clBtnHighlight);
const TColor face = ColorToRGB(platform::clBtnFace);
// Between a wide bevel's lines and the border, neither is drawn.
const TColor behind = platform::clNone;

// Worked case "flat bevel on two sides": left and top are 5, two lowered cuts of width 2 (4) plus
// border 1, while right and bottom have no bevel edge and take the border 1 alone. Along x at y 50
// that gives shadow, face, two pixels left undrawn, red at 4 and the window from 5 on.
const RingCase ringCases[] = {
    {"border only",
     3,
     TBevelKind::bkNone,
     TBevelCut::bvRaised,
     TBevelCut::bvLowered,
     1,
     AllBevelEdges,
     true,
     {3, 3, 3, 3},
     {{0, 0, red}, {2, 50, red}, {3, 50, window}, {196, 50, window}, {197, 97, red}, {199, 99, red}}},
    {"tiled bevel",
     0,
     TBevelKind::bkTile,
     TBevelCut::bvRaised,
     TBevelCut::bvLowered,
     1,
     AllBevelEdges,
     true,
     {2, 2, 2, 2},
     {{0, 50, shadow}, {1, 50, highlight}, {2, 50, window}, {198, 50, shadow}, {199, 50, highlight}}},
    {"flat bevel on two sides",
     1,
     TBevelKind::bkFlat,
     TBevelCut::bvLowered,
     TBevelCut::bvLowered,
     2,
     TBevelEdges{TBevelEdge::beLeft, TBevelEdge::beTop},
     true,
     {5, 5, 1, 1},
     {{0, 50, shadow},
      {1, 50, face},
      {2, 50, behind},
      {3, 50, behind},
      {4, 50, red},
      {5, 50, window},
      {50, 0, shadow},
      {199, 50, red},
      {198, 50, window}}},
    {"mono bevel of one cut",
     0,
     TBevelKind::bkSoft,
     TBevelCut::bvNone,
     TBevelCut::bvRaised,
     3,
     AllBevelEdges,
     false,
     {3, 3, 3, 3},
     {{0, 50, platform::clWindowFrame},
      {1, 50, behind},
      {2, 50, behind},
      {3, 50, window},
      {199, 50, platform::clWindowFrame}}},
};

// Runs TheRingHasItsThicknessAndPixels once for each entry of ringCases.
class TreeBorderRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(TreeBorderRingTest, TheRingHasItsThicknessAndPixels)
{
    const RingCase &c = GetParam();
    TreeWidgetProbe tree;
    tree.Colors().SetColor(TLTColors::BorderColor, platform::clRed);
    // The kind is set last, so the margins checked below must take every earlier setting into
    // account, whatever the order of the setters.
    tree.SetBevelEdges(c.edges);
    tree.SetBevelInner(c.inner);
    tree.SetBevelOuter(c.outer);
    tree.SetBevelWidth(c.bevelWidth);
    tree.SetCtl3D(c.ctl3D);
    tree.SetBorderWidth(c.borderWidth);
    tree.SetBevelKind(c.kind);
    EXPECT_EQ(tree.BorderMargins(), c.margins);
    // The viewport loses the margins while BorderRect stays the whole widget rect: the ring is
    // painted in the widget's own area around the viewport.
    EXPECT_EQ(tree.viewport()->geometry(), tree.rect().marginsRemoved(c.margins));
    EXPECT_EQ(tree.BorderRect(), tree.rect());
    const QImage image = tree.grab().toImage();
    // Pixels marked behind are compared with the colour of the widget's background role, since the
    // ring draws nothing there.
    const QColor beneath = tree.palette().color(tree.backgroundRole());
    for (const auto &[x, y, color] : c.pixels)
        EXPECT_EQ(pixel(image, x, y),
                  color == behind ? platform::RGB(beneath.red(), beneath.green(), beneath.blue()) : ColorToRGB(color))
            << x << ", " << y;
}

// Each instance is named after its case, with spaces turned into underscores because gtest
// parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, TreeBorderRingTest, ::testing::ValuesIn(ringCases), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(TreeBorderTest, NoBorderAndNoBevelLeaveTheWindowAsItWas)
{
    TreeWidgetProbe tree;
    tree.SetBevelKind(TBevelKind::bkTile);
    tree.SetBevelInner(TBevelCut::bvNone);
    tree.SetBevelOuter(TBevelCut::bvNone);
    // Both cuts are none, so the tile bevel adds nothing and, with no border width set, the
    // margins, the ring rect and the viewport offset are all zero.
    EXPECT_TRUE(tree.BorderMargins().isNull());
    EXPECT_TRUE(tree.BorderRect().isEmpty());
    EXPECT_EQ(tree.viewport()->geometry(), tree.rect());
    // Out-of-range widths are taken at their bounds.
    tree.SetBorderWidth(-4);
    tree.SetBevelWidth(0);
    // -4 is read back as 0 and a bevel width of 0 as 1.
    EXPECT_EQ(tree.BorderWidth(), 0);
    EXPECT_EQ(tree.BevelWidth(), 1);
}

TEST(TreeBorderTest, HeaderAndRowsLieInsideTheRingWithClientCoordinatesKept)
{
    TreeWidgetProbe tree;
    // 300 by 100 gives round numbers below once the border of 4 is set.
    tree.resize(300, 100);
    showHeaderColumns(tree, {80, 100, 60});
    tree.addNodes(3);
    THitInfo before;
    tree.GetHitTestInfoAt(90, 20, true, before);
    const QImage rowsBefore = tree.paintToImage();

    tree.SetBorderWidth(4);
    QWidget *strip = headerStripOf(tree);
    ASSERT_NE(strip, nullptr);
    // With border 4 the header starts at (4, 4) and is 300 - 8 = 292 wide and 19 high; the rows
    // start at y 4 + 19 = 23 and are 100 - 4 - 23 = 73 high.
    EXPECT_EQ(strip->geometry(), QRect(4, 4, 292, 19));
    EXPECT_EQ(tree.viewport()->geometry(), QRect(4, 23, 292, 73));
    // Client size is the viewport's size, not the widget's.
    EXPECT_EQ(tree.ClientWidth(), 292);
    EXPECT_EQ(tree.ClientHeight(), 73);
    // What lies where in the window: ring, header, rows.
    EXPECT_EQ(tree.childAt(2, 50), nullptr);
    EXPECT_EQ(tree.childAt(10, 10), strip);
    EXPECT_EQ(tree.childAt(10, 30), tree.viewport());
    // Hit tests and row painting in client coordinates are as they were.
    THitInfo after;
    tree.GetHitTestInfoAt(90, 20, true, after);
    EXPECT_EQ(after.HitNode, before.HitNode);
    EXPECT_EQ(after.HitColumn, before.HitColumn);
    EXPECT_EQ(after.HitPositions, before.HitPositions);
    // The top-left 292 by 73 block of the rows must match the same block painted before the
    // border, so row painting is not shifted by the ring.
    EXPECT_EQ(tree.paintToImage().copy(0, 0, 292, 73), rowsBefore.copy(0, 0, 292, 73));
    const QImage image = tree.grab().toImage();
    // y 3 is the innermost row of the 4-pixel ring, and y 22 is the last row of the header, which
    // spans y 4 to 22.
    EXPECT_EQ(pixel(image, 10, 3), face) << "the ring in the border colour";
    EXPECT_EQ(pixel(image, 150, 22), ColorToRGB(platform::cl3DDkShadow)) << "the header button's bottom";
}

TEST(TreeBorderTest, TheRingLiesInsideQtsFrameAndAroundTheRowsBesideScrollBars)
{
    TreeWidgetProbe tree;
    tree.SetBorderStyle(TBorderStyle::bsSingle);
    tree.SetBorderWidth(2);
    const QPoint frame = tree.WindowFrameSize();
    EXPECT_EQ(tree.BorderRect(), tree.rect().adjusted(-frame.x(), -frame.y(), frame.x(), frame.y()));
    // Enough nodes to need the vertical scroll bar, which the ASSERT confirms; from then on the
    // ring must wrap the viewport, 2 pixels on each side, and end before the scroll bar's
    // container.
    tree.addNodes(40);
    ASSERT_TRUE(tree.verticalScrollBar()->isVisible());
    const QRect rows = tree.viewport()->geometry();
    EXPECT_EQ(tree.BorderRect(), rows.marginsAdded({2, 2, 2, 2}));
    // The scroll bar's parent is its container; the ring's right edge must end at least one pixel
    // left of it.
    EXPECT_LE(tree.BorderRect().right(), tree.verticalScrollBar()->parentWidget()->geometry().left() - 1);
}

TEST(TreeBorderTest, AssignTakesTheBorderSettings)
{
    TreeWidgetProbe source;
    source.SetBorderWidth(3);
    source.SetBevelKind(TBevelKind::bkSoft);
    source.SetBevelEdges(TBevelEdge::beTop);
    source.SetBevelWidth(2);
    source.SetCtl3D(false);
    TreeWidgetProbe tree;
    tree.Assign(source);
    // 7 on top against 3 elsewhere: the copied bevel of width 2 adds 4 on beTop, its only edge, on
    // top of the border of 3.
    EXPECT_EQ(tree.BorderMargins(), QMargins(3, 7, 3, 3));
    EXPECT_EQ(tree.BevelKind(), TBevelKind::bkSoft);
    EXPECT_FALSE(tree.Ctl3D());
    EXPECT_EQ(tree.viewport()->geometry(), tree.rect().marginsRemoved(QMargins(3, 7, 3, 3)));
}

} // namespace
} // namespace vtreetest
