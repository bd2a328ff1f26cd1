/*
 * Checks the tree widget's geometry: row and text rectangles, finding a node or hit position at a
 * point, clamping of the scroll offsets, ranges and scroll-bar state, ScrollIntoView, scrolling on
 * expand, and the mapping of scroll codes, thumb drags and track clicks onto offsets. Each test
 * builds its own TreeWidgetProbe and adds rows 18 pixels high. Expected values come from that
 * height, the 18-pixel indent, the 4-pixel margin and the client size. BarCountingTree wraps the
 * virtual scroll-bar hooks so that a test can see which of them a given action runs.
 */
#include "TreeWidgetProbe.h"
#include "support/PaintCounter.h"

#include "platform/AssertionFailed.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace vtreetest {
namespace {

using platform::TRect;
using enum THitPosition;

// Hit-tests one point with a fresh THitInfo and returns only its position flags.
THitPositions hitAt(TreeWidgetProbe &tree, int x, int y)
{
    THitInfo info;
    tree.GetHitTestInfoAt(x, y, true, info);
    return info.HitPositions;
}

TEST(TreeGeometryTest, ADisplayRectangleIsTheRowInClientCoordinates)
{
    TreeWidgetProbe tree;
    tree.addNodes(3);
    PLazyNode second = tree.GetNextSibling(tree.GetFirst());
    const TRect row = tree.GetDisplayRect(second, NoColumn, false);
    // Rows are 18 high, so the second row spans y 18 to 36. The row reaches to the larger of the
    // client width and the horizontal range.
    EXPECT_EQ(row, TRect({0, 18, std::max(tree.ClientWidth(), tree.RangeX()), 36}));
}

TEST(TreeGeometryTest, TheTextRectangleStartsAfterIndentMarginAndImages)
{
    TreeWidgetProbe tree;
    tree.texts = {QStringLiteral("abc")};
    PLazyNode node = tree.addNodes(1);
    // The expected rectangle is one row high, with its width taken from the measured text.
    const int textWidth = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    // toShowRoot adds one level of indentation.
    EXPECT_EQ(tree.GetDisplayRect(node, NoColumn, true), TRect({4 + 18, 0, 4 + 18 + textWidth, 18}));
}

TEST(TreeGeometryTest, ANodeUnderACollapsedParentHasAnEmptyRectangle)
{
    TreeWidgetProbe tree;
    PLazyNode parent = tree.addNodes(1);
    PLazyNode child = tree.AddChild(parent);
    // The child is not visible, so the result is an all-zero rectangle rather than an assertion.
    EXPECT_EQ(tree.GetDisplayRect(child, NoColumn, false), TRect({0, 0, 0, 0}));
}

TEST(TreeGeometryTest, ANilNodeHasNoRectangle)
{
    TreeWidgetProbe tree;
    EXPECT_THROW(tree.GetDisplayRect(nullptr, NoColumn, false), platform::EAssertionFailed);
    // Both a null node and the hidden root node raise EAssertionFailed.
    EXPECT_THROW(tree.GetDisplayRect(tree.RootNode(), NoColumn, false), platform::EAssertionFailed);
}

TEST(TreeGeometryTest, NodeAtAPointClampsAboveAndIsNilBelowTheLastRow)
{
    TreeWidgetProbe tree;
    tree.addNodes(2);
    int top = -1;
    // A y above the first row clamps to the first node, and the row top is reported as 0.
    EXPECT_EQ(tree.GetNodeAt(0, -5, true, top), tree.GetFirst());
    EXPECT_EQ(top, 0);
    EXPECT_EQ(tree.GetNodeAt(0, 20), tree.GetLast());
    top = -7;
    // y = 36 lies just past two rows of 18. The result is null, and the -7 sentinel shows that top
    // was not written.
    EXPECT_EQ(tree.GetNodeAt(0, 36, true, top), nullptr);
    EXPECT_EQ(top, -7);
}

TEST(TreeGeometryTest, TopAndBottomNodesAreAtTheWindowsEdges)
{
    TreeWidgetProbe tree;
    tree.addNodes(20);
    EXPECT_EQ(tree.TopNode(), tree.GetFirst());
    // The bottom node is the row that holds the last client pixel, so its index is (ClientHeight −
    // 1) / 18.
    EXPECT_EQ(tree.BottomNode()->Index, unsigned((tree.ClientHeight() - 1) / 18));
    PLazyNode tenth = tree.GetFirst();
    for (int i = 0; i < 10; ++i)
        tenth = tree.GetNext(tenth);
    // After advancing ten times from the first node, "tenth" has index 10, so the offset becomes
    // −10 × 18 = −180.
    tree.SetTopNode(tenth);
    EXPECT_EQ(tree.TopNode(), tenth);
    EXPECT_EQ(tree.OffsetY(), -10 * 18);
}

// A node brought to the bottom or the top of the window is drawn there:
// the rows in view are painted again at their new place.
TEST(TreeGeometryTest, ANodeBroughtToAnEdgeRepaintsTheRows)
{
    TreeWidgetProbe tree;
    tree.addNodes(40);
    // The widget must really be shown for paint events to reach the viewport and its counter.
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    PLazyNode node = tree.GetFirst();
    for (int i = 0; i < 25; ++i)
        node = tree.GetNext(node);
    // The order matters: bringing node 25 to the bottom scrolls down first, so bringing the first
    // node back to the top then moves the offset too. In both cases the whole viewport must be
    // repainted.
    for (const bool bottom : {true, false}) {
        counter.reset();
        const int before = tree.OffsetY();
        if (bottom)
            tree.SetBottomNode(node);
        else
            tree.SetTopNode(tree.GetFirst());
        QCoreApplication::processEvents();
        ASSERT_NE(tree.OffsetY(), before) << bottom;
        EXPECT_EQ(counter.painted, QRegion(tree.viewport()->rect())) << bottom;
    }
}

// A widget placed over the rows goes with them as they scroll, with or
// without a background picture; beside fixed columns only up and down.
TEST(TreeGeometryTest, WidgetsOverTheRowsScrollWithThem)
{
    // The widget starts at (10, 40). A vertical offset of −20 puts it at y 20, and an offset of
    // −30 puts it at x −20. Whether a background picture is drawn does not change this. Beside a
    // fixed column it moves only up and down, so x stays at 10.
    struct Case {
        bool picture, fixedColumn;
        QPoint offset, expected;
    } const cases[] = {{false, false, {0, -20}, {10, 20}},
                       {true, false, {0, -20}, {10, 20}},
                       {false, false, {-30, 0}, {-20, 40}},
                       {true, false, {-30, -20}, {-20, 20}},
                       {false, true, {-30, -20}, {10, 20}}};
    for (const Case &c : cases) {
        TreeWidgetProbe tree;
        TLazyTreeColumns &columns = tree.Header()->Columns();
        // Three columns of 150 are wider than the client area, so a horizontal offset is possible.
        for (int i = 0; i < 3; ++i)
            columns.Add().SetWidth(150);
        if (c.fixedColumn)
            columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
        tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoVisible);
        if (c.picture) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(Qt::red);
            tree.SetBackground(picture);
            tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() + TLTPaintOption::toShowBackground);
        }
        tree.addNodes(30);
        QWidget widget(tree.viewport());
        widget.setGeometry(10, 40, 20, 10);
        tree.SetOffsetXY(c.offset);
        // The offset must be taken unclamped for the expected position to hold.
        ASSERT_EQ(QPoint(tree.OffsetX(), tree.OffsetY()), c.offset);
        EXPECT_EQ(widget.pos(), c.expected) << c.picture << c.fixedColumn << c.offset.x() << "," << c.offset.y();
    }
}

TEST(TreeGeometryTest, OutsidePointsGiveOnlyTheirDirection)
{
    TreeWidgetProbe tree;
    tree.addNodes(2);
    THitInfo info;
    // A point left of the window sets only hiToLeft, with no node, and keeps the point as given.
    tree.GetHitTestInfoAt(-1, 5, true, info);
    EXPECT_EQ(info.HitPositions, THitPositions(hiToLeft));
    EXPECT_EQ(info.HitNode, nullptr);
    EXPECT_EQ(info.HitPoint, QPoint(-1, 5));
    EXPECT_EQ(hitAt(tree, 5, -1), THitPositions(hiAbove));
    EXPECT_EQ(hitAt(tree, 10000, 10000), (THitPositions{hiToRight, hiBelow}));
    // (5, 50) is inside the window but below the two rows (36), so the hit is hiNowhere.
    EXPECT_EQ(hitAt(tree, 5, 50), THitPositions(hiNowhere));
}

// One row with children, a check box, a state and a normal image and a short
// text; x positions from the left edge of the row.
class HitPositionTest : public ::testing::Test {
protected:
    // One 16×16 image serves as both the state and the normal image, and every index request
    // returns 0. Check support with a check box, plus children for the expand button, gives a row
    // with every part. The 400-pixel width leaves room right of the label.
    void SetUp() override
    {
        images.Add(QPixmap(16, 16));
        tree.texts = {QStringLiteral("ab")};
        TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
        misc.include(TLTMiscOption::toCheckSupport);
        tree.TreeOptions().SetMiscOptions(misc);
        tree.SetImages(&images);
        tree.SetStateImages(&images);
        tree.OnGetImageIndex = [](TreeSender, PLazyNode, TLTImageKind, TColumnIndex, bool &, TImageIndex &Index) {
            Index = 0;
        };
        node = tree.addNodes(1);
        tree.SetCheckType(node, TCheckType::ctCheckBox);
        tree.SetHasChildren(node, true);
        tree.resize(400, 100);
    }

    // Declared before tree, so it is destroyed after the tree that holds a pointer to it.
    platform::TImageList images{16, 16};
    TreeWidgetProbe tree;
    PLazyNode node = nullptr;
};

TEST_F(HitPositionTest, EachPartOfARowHasItsPosition)
{
    // Indent 18 (the root level), margin 4, check (the style's indicator)
    // + 2, state 16 + 2, normal 16 + 2, then the label.
    const int check = tree.CheckImages()->Width() + 2;
    // From the left: indent 18 and margin 4, then the check image plus 2, then state and normal
    // images of 18 each. With a check width c, the state image starts at 22 + c, the normal image
    // at 40 + c, and the label at 58 + c.
    const int label = 18 + 4 + check + 18 + 18;
    // The label's width, so the cases can find its right edge.
    const int textWidth = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    const struct {
        int x;
        THitPositions expected;
    } cases[] = {
        {0, {hiOnItem, hiOnItemButton}},
        {8, {hiOnItem, hiOnItemButton}},
        {9, {hiOnItem, hiOnItemButton, hiOnItemButtonExact}},
        {21, {hiOnItem, hiOnItemButton, hiOnItemButtonExact}}, // the margin counts to the button
        {22, {hiOnItem, hiOnItemCheckbox}},
        {21 + check, {hiOnItem, hiOnItemCheckbox}},
        {22 + check, {hiOnItem, hiOnStateIcon}},
        {40 + check, {hiOnItem, hiOnNormalIcon}},
        {label, {hiOnItem, hiOnItemLabel}},
        {label + textWidth - 1, {hiOnItem, hiOnItemLabel}},
        {label + textWidth, {hiOnItem, hiOnItemRight}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hitAt(tree, c.x, 5), c.expected) << c.x;
}

TEST_F(HitPositionTest, AlignedLabelsLeaveRoomOnTheirLeft)
{
    const int textWidth = tree.MeasureNodeWidth(nullptr, node, NoColumn);
    const int width = tree.ClientWidth();
    tree.SetAlignment(TAlignment::taRightJustify);
    // Right-justified, the label ends at the client edge; the pixel left of it is hiOnItemLeft.
    EXPECT_EQ(hitAt(tree, width - textWidth - 1, 5), (THitPositions{hiOnItem, hiOnItemLeft}));
    EXPECT_EQ(hitAt(tree, width - textWidth, 5), (THitPositions{hiOnItem, hiOnItemLabel}));
    tree.SetAlignment(TAlignment::taCenter);
    const int label = 18 + 4 + tree.CheckImages()->Width() + 2 + 18 + 18;
    // Centred, the label sits midway in the room between its unaligned start and the client edge,
    // minus its own width.
    const int mid = (label + width - textWidth) / 2;
    EXPECT_EQ(hitAt(tree, mid - 1, 5), (THitPositions{hiOnItem, hiOnItemLeft}));
    EXPECT_EQ(hitAt(tree, mid, 5), (THitPositions{hiOnItem, hiOnItemLabel}));
    EXPECT_EQ(hitAt(tree, mid + textWidth, 5), (THitPositions{hiOnItem, hiOnItemRight}));
}

TEST_F(HitPositionTest, NodeHeightResizingFindsTheSplitters)
{
    TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
    misc.include(TLTMiscOption::toNodeHeightResize);
    tree.TreeOptions().SetMiscOptions(misc);
    // With toNodeHeightResize the top pixels of the 18-pixel row count as the upper splitter and
    // the bottom pixels as the lower one; the middle (y 8) is neither.
    EXPECT_TRUE(hitAt(tree, 100, 1).contains(hiUpperSplitter));
    EXPECT_TRUE(hitAt(tree, 100, 15).contains(hiLowerSplitter));
    EXPECT_FALSE(hitAt(tree, 100, 8).containsAny({hiUpperSplitter, hiLowerSplitter}));
}

TEST(TreeGeometryTest, OffsetsStayWithinTheirRange)
{
    TreeWidgetProbe tree;
    tree.addNodes(20);
    tree.SetOffsetY(50);
    // A positive offset clamps to 0.
    EXPECT_EQ(tree.OffsetY(), 0);
    tree.SetOffsetY(-100000);
    // The most negative offset puts the last row's bottom, plus the bottom space, at the client
    // edge.
    EXPECT_EQ(tree.OffsetY(), tree.ClientHeight() - tree.RangeY());
    tree.SetOffsetX(-10);
    EXPECT_EQ(tree.OffsetX(), 0) << "a narrow tree does not scroll sideways";
}

TEST(TreeGeometryTest, RangesAndScrollBarsFollowTheRows)
{
    TreeWidgetProbe tree;
    tree.SetBottomSpace(7);
    tree.addNodes(20);
    // The range is the 20 rows plus the bottom space: 360 + 7 = 367.
    EXPECT_EQ(tree.RangeY(), 20 * 18 + 7);
    const TTreeScrollInfo &v = tree.VerticalScrollInfo();
    EXPECT_TRUE(v.Visible);
    EXPECT_EQ(v.Max, tree.RangeY());
    // The page is one more than the client height.
    EXPECT_EQ(v.Page, tree.ClientHeight() + 1);
    // The QScrollBar's maximum is the range minus the visible height, and its value is the negated
    // offset, in both directions.
    EXPECT_EQ(tree.verticalScrollBar()->maximum(), tree.RangeY() - tree.ClientHeight());
    EXPECT_FALSE(tree.HorizontalScrollInfo().Visible);
    tree.SetOffsetY(-40);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 40);
    tree.verticalScrollBar()->setValue(60);
    EXPECT_EQ(tree.OffsetY(), -60);
}

// Without columns the tree is as wide as the rows in view: a long row
// scrolled into the window widens it and brings the horizontal bar.
TEST(TreeGeometryTest, TheWidthFollowsTheRowsAVerticalScrollBringsIntoView)
{
    TreeWidgetProbe tree;
    for (int i = 0; i < 40; ++i)
        tree.texts << QStringLiteral("a");
    // Only the last row is wide, so the range widens only while that row is in view.
    tree.texts.back() = QStringLiteral("a text far wider than the two hundred pixels of the window");
    tree.addNodes(40);
    ASSERT_LT(tree.RangeX(), tree.ClientWidth());
    tree.SetOffsetY(-100000);
    // At the bottom the horizontal range is the measured extent of the rows in view.
    EXPECT_EQ(tree.RangeX(), tree.MeasureVisibleExtent());
    EXPECT_GT(tree.RangeX(), tree.ClientWidth());
    EXPECT_TRUE(tree.HorizontalScrollInfo().Visible);
    tree.SetOffsetY(0);
    EXPECT_LT(tree.RangeX(), tree.ClientWidth());
}

TEST(TreeGeometryTest, AlwaysVisibleBarsShowWithoutAnythingToScroll)
{
    TreeWidgetProbe tree;
    tree.addNodes(1);
    EXPECT_FALSE(tree.VerticalScrollInfo().Visible);
    // AlwaysVisible shows the bar with nothing to scroll, but ssNone still hides it.
    tree.ScrollBarOptions().SetAlwaysVisible(true);
    EXPECT_TRUE(tree.VerticalScrollInfo().Visible);
    tree.ScrollBarOptions().SetScrollBars(TScrollStyle::ssNone);
    EXPECT_FALSE(tree.VerticalScrollInfo().Visible);
}

TEST(TreeGeometryTest, ScrollIntoViewBringsARowIntoTheWindow)
{
    TreeWidgetProbe tree;
    tree.addNodes(50);
    PLazyNode last = tree.GetLast();
    EXPECT_TRUE(tree.ScrollIntoView(last, false));
    // Scrolling down brings the row's bottom to the client bottom, not its top to the top.
    EXPECT_EQ(tree.GetDisplayRect(last, NoColumn, false).Bottom, tree.ClientHeight());
    EXPECT_FALSE(tree.ScrollIntoView(last, false)) << "a row in view does not scroll";
    EXPECT_TRUE(tree.ScrollIntoView(tree.GetFirst(), false));
    EXPECT_EQ(tree.OffsetY(), 0);
    // A null node does nothing and returns false.
    EXPECT_FALSE(tree.ScrollIntoView(nullptr, false));
}

TEST(TreeGeometryTest, CentredScrollIntoViewEndsTheRowAtTheMiddle)
{
    TreeWidgetProbe tree;
    tree.addNodes(50);
    PLazyNode node = tree.GetFirst();
    for (int i = 0; i < 20; ++i)
        node = tree.GetNext(node);
    EXPECT_TRUE(tree.ScrollIntoView(node, true));
    // Centred, the bottom of node 20 ends at half the client height.
    EXPECT_EQ(tree.GetDisplayRect(node, NoColumn, false).Bottom, tree.ClientHeight() / 2);
}

TEST(TreeGeometryTest, ScrollIntoViewExpandsTheParents)
{
    TreeWidgetProbe tree;
    PLazyNode parent = tree.addNodes(1);
    PLazyNode child = tree.AddChild(parent);
    // The child is hidden under a collapsed parent, so bringing it into view must expand the
    // parent first.
    tree.ScrollIntoView(child, false);
    EXPECT_TRUE(tree.GetExpanded(parent));
}

// Ten rows of 18 pixels in a window of about 100; the fourth row opens.
TEST(TreeGeometryTest, AnExpandedNodeShowsItsRowsAsTheOptionsAsk)
{
    // The six outcomes the expected layouts reduce to.
    enum class Shown { LastRowAtBottom, NodeAtTop, Unscrolled, NodeInPlace, FirstChildAtTop, NodeAtBottom };
    struct Case {
        bool autoScroll;
        bool childrenAbove;
        int children;
        Shown shown;
    };
    // Below the node, 3 children fit, so the last child ends at the bottom, while 10 do not fit,
    // so the node goes to the top. Without auto-scroll nothing moves. With the children above, one
    // child leaves the node in place whether or not auto-scroll is on, four put the first child at
    // the top, and ten put the node at the bottom.
    const Case cases[] = {
        {true, false, 3, Shown::LastRowAtBottom}, {true, false, 10, Shown::NodeAtTop},
        {false, false, 3, Shown::Unscrolled},     {false, true, 1, Shown::NodeInPlace},
        {true, true, 1, Shown::NodeInPlace},      {true, true, 4, Shown::FirstChildAtTop},
        {true, true, 10, Shown::NodeAtBottom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoScroll << c.childrenAbove << c.children);
        TreeWidgetProbe tree;
        tree.addNodes(10);
        // Three steps along the siblings from the first node reach the fourth top-level node.
        PLazyNode node = tree.GetNextSibling(tree.GetNextSibling(tree.GetNextSibling(tree.GetFirst())));
        tree.addNodes(c.children, node);
        TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
        if (!c.autoScroll)
            autoOptions.exclude(TLTAutoOption::toAutoScrollOnExpand);
        tree.TreeOptions().SetAutoOptions(autoOptions);
        if (c.childrenAbove)
            tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() + TLTPaintOption::toChildrenAbove);
        // The fourth row starts at 3 × 18 = 54 before the toggle.
        ASSERT_EQ(tree.GetDisplayRect(node, NoColumn, false).Top, 54);
        tree.ToggleNode(node);
        const TRect row = tree.GetDisplayRect(node, NoColumn, false);
        switch (c.shown) {
        case Shown::LastRowAtBottom:
            EXPECT_EQ(tree.GetDisplayRect(tree.GetLastChild(node), NoColumn, false).Bottom, tree.ClientHeight());
            break;
        case Shown::NodeAtTop:
            EXPECT_EQ(row.Top, 0);
            break;
        case Shown::Unscrolled:
            EXPECT_EQ(tree.OffsetY(), 0);
            break;
        case Shown::NodeInPlace:
            EXPECT_EQ(row.Top, 54);
            break;
        case Shown::FirstChildAtTop:
            EXPECT_EQ(tree.GetDisplayRect(tree.GetFirstChild(node), NoColumn, false).Top, 0);
            break;
        case Shown::NodeAtBottom:
            EXPECT_EQ(row.Bottom, tree.ClientHeight());
            break;
        }
    }
}

TEST(TreeGeometryTest, NothingIsInvalidatedDuringAnUpdate)
{
    TreeWidgetProbe tree;
    PLazyNode node = tree.addNodes(2);
    tree.BeginUpdate();
    // Between BeginUpdate and EndUpdate nothing is invalidated, and the call returns the all −1
    // rectangle.
    EXPECT_EQ(tree.InvalidateNodeRect(node), TRect({-1, -1, -1, -1}));
    tree.EndUpdate();
    // After the update the invalidated rectangle is the row's display rectangle.
    EXPECT_EQ(tree.InvalidateNodeRect(node), tree.GetDisplayRect(node, NoColumn, false));
}

TEST(TreeGeometryTest, TheVisibleExtentIsTheWidestRowPlusTheMargin)
{
    TreeWidgetProbe tree;
    tree.texts = {QStringLiteral("a"), QStringLiteral("a much longer text")};
    tree.addNodes(2);
    const int widest = tree.MeasureNodeWidth(nullptr, tree.GetLast(), NoColumn);
    // The extent is the 18-pixel indent, plus the widest row, plus the 4-pixel margin.
    EXPECT_EQ(tree.MeasureVisibleExtent(), 18 + widest + 4);
}

} // namespace
} // namespace vtreetest

namespace vtreetest {
namespace {

TEST(ScrollCodeTest, EachVerticalCodeMovesTheOffsetItsWay)
{
    TreeWidgetProbe tree;
    tree.addNodes(100);
    const int h = tree.ClientHeight();
    // The most negative offset the clamping allows.
    const int lowest = h - tree.RangeY();
    const struct {
        int code;
        int start;
        int expected;
    } cases[] = {
        {TLazyStringTreeWidget::SB_LINEUP, -100, -80},
        {TLazyStringTreeWidget::SB_LINEDOWN, -100, -120},
        {TLazyStringTreeWidget::SB_PAGEUP, -300, -300 + h},
        {TLazyStringTreeWidget::SB_PAGEDOWN, -300, -300 - h},
        {TLazyStringTreeWidget::SB_PAGEDOWN, lowest + 5, lowest},
        {TLazyStringTreeWidget::SB_TOP, -300, 0},
        {TLazyStringTreeWidget::SB_BOTTOM, 0, lowest}, // asks for the whole height, clamped
        {TLazyStringTreeWidget::SB_ENDSCROLL, -300, -300},
        {9, -300, -300},
    };
    for (const auto &c : cases) {
        // Each case starts from its own offset, so the cases do not depend on each other.
        tree.SetOffsetY(c.start);
        const bool known = tree.HandleScroll(Qt::Vertical, c.code);
        // HandleScroll returns whether it knew the code; only codes up to SB_ENDSCROLL count.
        EXPECT_EQ(known, c.code <= TLazyStringTreeWidget::SB_ENDSCROLL) << c.code;
        EXPECT_EQ(tree.OffsetY(), c.expected) << c.code;
    }
}

TEST(ScrollCodeTest, ThumbTrackingFollowsTheThumbUntilTheEnd)
{
    TreeWidgetProbe tree;
    tree.addNodes(100);
    // The third argument is the thumb position; 250 becomes an offset of −250 and starts the
    // tracking state.
    tree.HandleScroll(Qt::Vertical, TLazyStringTreeWidget::SB_THUMBTRACK, 250);
    EXPECT_EQ(tree.OffsetY(), -250);
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsThumbTracking));
    tree.HandleScroll(Qt::Vertical, TLazyStringTreeWidget::SB_ENDSCROLL);
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsThumbTracking));
    // SB_ENDSCROLL ends tracking and keeps the tracked position as the scroll info's Pos.
    EXPECT_EQ(tree.VerticalScrollInfo().Pos, 250);
}

// Dragging a bar's thumb tracks it as the thumb codes do, until it is let go.
TEST(ScrollCodeTest, ADraggedThumbIsTrackedUntilItIsLetGo)
{
    TreeWidgetProbe tree;
    // The wide text gives a horizontal range, so both bars can be dragged.
    tree.texts = {QStringLiteral("a text far wider than the two hundred pixels of the window, so it scrolls")};
    tree.addNodes(100);
    for (QScrollBar *bar : {tree.verticalScrollBar(), tree.horizontalScrollBar()}) {
        bar->setSliderDown(true);
        // Moving a held-down slider tracks it the way SB_THUMBTRACK does.
        bar->setSliderPosition(30);
        EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsThumbTracking)) << bar->orientation();
        bar->setSliderDown(false);
        EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsThumbTracking)) << bar->orientation();
    }
    // Only the vertical bar moves the vertical offset; the later horizontal drag leaves it at −30.
    EXPECT_EQ(tree.OffsetY(), -30);
}

TEST(ScrollCodeTest, HorizontalCodesStepByTheIncrement)
{
    TreeWidgetProbe tree;
    tree.texts = {QStringLiteral("a text far wider than the two hundred pixels of the window, so it scrolls")};
    tree.addNodes(1);
    ASSERT_GT(tree.RangeX(), tree.ClientWidth());
    tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_LINEDOWN);
    // A horizontal line step is 20 pixels.
    EXPECT_EQ(tree.OffsetX(), -20);
    tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_BOTTOM);
    // SB_BOTTOM scrolls as far right as the range allows.
    EXPECT_EQ(tree.OffsetX(), tree.ClientWidth() - tree.RangeX());
    tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_LINEUP);
    EXPECT_EQ(tree.OffsetX(), tree.ClientWidth() - tree.RangeX() + 20);
}

// A tree of a class of its own hears each of its bars' operations on their
// paths: the rectangles found again, each bar painted, both painted again.
class BarCountingTree : public TreeWidgetProbe {
public:
    int rects = 0, horz = 0, vert = 0, repaints = 0;
    void CalcScrollBarRects() override
    {
        ++rects;
        TreeWidgetProbe::CalcScrollBarRects();
    }
    void PaintHorzScrollBar(QPaintEvent *Event) override
    {
        ++horz;
        TreeWidgetProbe::PaintHorzScrollBar(Event);
    }
    void PaintVertScrollBar(QPaintEvent *Event) override
    {
        ++vert;
        TreeWidgetProbe::PaintVertScrollBar(Event);
    }
    void RepaintScrollBarWindows() override
    {
        ++repaints;
        TreeWidgetProbe::RepaintScrollBarWindows();
    }
};

TEST(ScrollBarHookTest, EachBarOperationRunsOnItsPaths)
{
    // Which operations ran (a path may run one more than once).
    struct Counts {
        bool rects, horz, vert, repaints;
        // Compares only whether each hook ran, not how often.
        bool operator==(const Counts &) const = default;
    };
    struct Case {
        const char *name;
        std::function<void(BarCountingTree &)> drive;
        Counts counts;
    };
    // Delivers the event at once, and the event is taken by rvalue so that a temporary can be
    // passed in.
    const auto send = [](QWidget &w, QEvent &&e) { QCoreApplication::sendEvent(&w, &e); };
    const Case cases[] = {
        {"a resize", [](BarCountingTree &t) { t.resize(220, 110); }, {true, false, false, true}},
        {"the bars set up", [](BarCountingTree &t) { t.UpdateScrollBars(true); }, {true, false, false, true}},
        {"a move",
         [](BarCountingTree &t) {
             // Only a move, once its events are processed, runs all four hooks.
             t.move(t.pos() + QPoint(30, 20));
             QCoreApplication::processEvents();
         },
         {true, true, true, true}},
        {"shown again",
         [](BarCountingTree &t) {
             t.hide();
             t.show();
         },
         {true, false, false, true}},
        {"a scroll", [](BarCountingTree &t) { t.SetOffsetY(-40); }, {true, false, false, true}},
        {"a scroll code",
         [](BarCountingTree &t) { t.HandleScroll(Qt::Vertical, TLazyStringTreeWidget::SB_TOP); },
         {false, false, false, true}},
        {"a key",
         [&](BarCountingTree &t) { send(t, QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier)); },
         {false, false, false, true}},
        {"the wheel",
         [&](BarCountingTree &t) {
             // A vertical wheel step of 120 sent to the viewport.
             send(*t.viewport(), QWheelEvent(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, 120), Qt::NoButton,
                                             Qt::NoModifier, Qt::NoScrollPhase, false));
         },
         {false, false, false, true}},
        {"the pointer leaving",
         [&](BarCountingTree &t) { send(t, QEvent(QEvent::Leave)); },
         {false, false, false, true}},
        {"the bars painted",
         [](BarCountingTree &t) {
             // Painting a bar runs only its own paint hook; no rectangles are recalculated and
             // nothing is repainted.
             t.horizontalScrollBar()->repaint();
             t.verticalScrollBar()->repaint();
         },
         {false, true, true, false}},
    };
    for (const Case &c : cases) {
        BarCountingTree tree;
        tree.texts = {QStringLiteral("a text far wider than the two hundred pixels of the window, so it scrolls")};
        tree.addNodes(100);
        // Each case gets a fresh tree shown with both bars, so only what drive does is counted.
        tree.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(tree.horizontalScrollBar()->isVisible() && tree.verticalScrollBar()->isVisible()) << c.name;
        // Resets the counters after setup, so the calls made while showing the tree are not
        // counted.
        tree.rects = tree.horz = tree.vert = tree.repaints = 0;
        c.drive(tree);
        const Counts counts{tree.rects > 0, tree.horz > 0, tree.vert > 0, tree.repaints > 0};
        EXPECT_TRUE(counts == c.counts) << c.name << ": " << counts.rects << " " << counts.horz << " " << counts.vert
                                        << " " << counts.repaints;
    }
    // The rectangles are the bar's, in the tree's coordinates.
    BarCountingTree tree;
    tree.addNodes(100);
    tree.show();
    QCoreApplication::processEvents();
    const QScrollBar &bar = *tree.verticalScrollBar();
    const auto &rects = tree.ScrollBarRects(Qt::Vertical);
    EXPECT_TRUE(rects.Visible);
    // The bar rectangle is the vertical bar's own geometry, mapped into the tree's coordinates.
    EXPECT_EQ(rects.Bar, QRect(bar.mapTo(&tree, QPoint()), bar.size()));
    EXPECT_TRUE(rects.Bar.contains(rects.UpButton) && rects.Bar.contains(rects.DownButton)
                && rects.Bar.contains(rects.Track));
    // The up button lies above the down button.
    EXPECT_LT(rects.UpButton.top(), rects.DownButton.top());
}

// A click in a bar's track pages as the page codes do: by the client
// height, or by the width beside the fixed columns, not by the bar's page.
TEST(ScrollCodeTest, AClickInABarsTrackPagesByTheTreesPage)
{
    TreeWidgetProbe tree;
    // The 80-pixel fixed column plus two of 400 give a horizontal range well beyond the 300-pixel
    // width.
    tree.resize(300, 200);
    TLazyTreeColumns &columns = tree.Header()->Columns();
    for (int width : {80, 400, 400})
        columns.Add().SetWidth(width);
    columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
    tree.addNodes(100);
    // The vertical page is the client height; the horizontal page is the width left beside the
    // 80-pixel fixed column.
    const int height = tree.ClientHeight(), beside = tree.ClientWidth() - 80;
    const struct {
        Qt::Orientation bar;
        QAbstractSlider::SliderAction action;
        QPoint expected;
    } cases[] = {{Qt::Vertical, QAbstractSlider::SliderPageStepAdd, {-300, -300 - height}},
                 {Qt::Vertical, QAbstractSlider::SliderPageStepSub, {-300, -300 + height}},
                 {Qt::Horizontal, QAbstractSlider::SliderPageStepAdd, {-300 - beside, -300}},
                 {Qt::Horizontal, QAbstractSlider::SliderPageStepSub, {-300 + beside, -300}}};
    for (const auto &c : cases) {
        tree.SetOffsetXY({-300, -300});
        QScrollBar *bar = c.bar == Qt::Vertical ? tree.verticalScrollBar() : tree.horizontalScrollBar();
        // triggerAction performs the same page step as a click in the track.
        bar->triggerAction(c.action);
        EXPECT_EQ(QPoint(tree.OffsetX(), tree.OffsetY()), c.expected) << c.bar << " " << c.action;
    }
}

// Centred, a column's place counts from its left edge as the header shows
// it: a fixed column's does not move with the scroll, so centring one
// moves the view from where it stands.
TEST(TreeGeometryTest, CentringAColumnCountsFromItsLeftEdgeAsShown)
{
    const struct {
        TColumnIndex column;
        int offset;
    } cases[] = {{0, 300 + 40 - 40 - 150}, {1, (80 - 300) + 300 + 200 - 40 - 150}};
    for (const auto &c : cases) {
        TreeWidgetProbe tree;
        tree.resize(300, 100);
        TLazyTreeColumns &columns = tree.Header()->Columns();
        for (int width : {80, 400, 400})
            columns.Add().SetWidth(width);
        columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
        tree.addNodes(1);
        ASSERT_EQ(tree.ClientWidth(), 300);
        // Moves the view before centring, so that a fixed column's place differs from where it
        // would be unscrolled.
        tree.SetOffsetX(-300);
        EXPECT_TRUE(tree.ScrollIntoView(c.column, true));
        EXPECT_EQ(tree.EffectiveOffsetX(), c.offset) << c.column;
    }
}

// A line or page to the right shows what lies right of the view in either
// reading direction, and a page is the room beside the fixed columns.
TEST(ScrollCodeTest, HorizontalCodesFollowTheReadingDirectionBesideTheFixedColumns)
{
    for (bool rightToLeft : {false, true}) {
        TreeWidgetProbe tree;
        tree.resize(300, 100);
        TLazyTreeColumns &columns = tree.Header()->Columns();
        for (int width : {80, 400, 400})
            columns.Add().SetWidth(width);
        columns[0].SetOptions(columns[0].Options() + TLTColumnOption::coFixed);
        if (rightToLeft)
            tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
        tree.addNodes(1);
        // The range is the sum of the columns: 80 + 400 + 400 = 880.
        ASSERT_EQ(tree.RangeX(), 880);
        // A page is the room beside the fixed column.
        const int page = tree.ClientWidth() - 80;
        // The offset that shows the range from Position on.
        const auto showFrom = [&](int Position) {
            // Left to right, showing from a position takes an offset of −position. Right to left
            // it takes ClientWidth + position − RangeX, so EffectiveOffsetX reads the same number
            // in both directions.
            tree.SetOffsetX(rightToLeft ? tree.ClientWidth() + Position - tree.RangeX() : -Position);
        };
        showFrom(300);
        ASSERT_EQ(tree.EffectiveOffsetX(), 300) << rightToLeft;
        tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_LINEDOWN);
        // A line to the right adds 20 in either direction.
        EXPECT_EQ(tree.EffectiveOffsetX(), 320) << rightToLeft;
        tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_PAGEUP);
        EXPECT_EQ(tree.EffectiveOffsetX(), 320 - page) << rightToLeft;
        tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_THUMBTRACK, 250);
        // Thumb tracking also counts from the left edge of the range in either direction.
        EXPECT_EQ(tree.EffectiveOffsetX(), 250) << rightToLeft;
        // Ends the tracking started by SB_THUMBTRACK before the tree is destroyed.
        tree.HandleScroll(Qt::Horizontal, TLazyStringTreeWidget::SB_ENDSCROLL);
    }
}

} // namespace
} // namespace vtreetest
