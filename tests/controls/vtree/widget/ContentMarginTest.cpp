// A cell's content margin: the room OnBeforeCellPaint leaves around the text
// when asked with cpmGetContentMargin, and where it counts (the text's
// display rectangle, fitting a column, the tooltip's test for clipped text).
#include "HeaderColumns.h"

#include <gtest/gtest.h>

namespace vtreetest {
namespace {

// Left 3, top 2, right 5, bottom 4 pixels of room, for the margin query only.
class MarginTree : public TreeWidgetProbe {
public:
    // The handler records every mode it is called with, so tests can see which calls reached it.
    // It changes Content only for a margin query.
    MarginTree()
    {
        texts = {QStringLiteral("alpha"), QStringLiteral("beta")};
        addNodes(2);
        OnBeforeCellPaint = [this](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, TLTCellPaintMode Mode, QRect,
                                   QRect &Content) {
            modes.push_back(Mode);
            // adjust(3, 2, -5, -4) moves the left edge right by 3 and the top down by 2. It pulls
            // the right edge in by 5 and the bottom up by 4.
            if (Mode == TLTCellPaintMode::cpmGetContentMargin)
                Content.adjust(3, 2, -5, -4);
        };
    }
    // Paint modes in the order the handler saw them. Tests clear this before the call they check.
    std::vector<TLTCellPaintMode> modes;
};

// Each margin type must reach the handler exactly once, in cpmGetContentMargin mode. All sides
// adds both sides of each axis: x = 3 + 5 = 8 and y = 2 + 4 = 6. The top-left and bottom-right
// types give (3, 2) and (5, 4) alone.
TEST(ContentMarginTest, TheMarginIsAskedForAndMeasuredPerSide)
{
    MarginTree tree;
    PLazyNode node = tree.GetFirst();
    const struct {
        TLTCellContentMarginType type;
        QPoint margin;
    } cases[] = {
        {TLTCellContentMarginType::ccmtAllSides, {8, 6}},
        {TLTCellContentMarginType::ccmtTopLeftOnly, {3, 2}},
        {TLTCellContentMarginType::ccmtBottomRightOnly, {5, 4}},
    };
    for (const auto &c : cases) {
        tree.modes.clear();
        EXPECT_EQ(tree.QueryCellContentMargin(node, NoColumn, c.type), c.margin) << int(c.type);
        EXPECT_EQ(tree.modes, std::vector<TLTCellPaintMode>{TLTCellPaintMode::cpmGetContentMargin});
    }
    // With no handler, nothing shrinks the content rectangle, so the margin is the zero point.
    tree.OnBeforeCellPaint = {};
    EXPECT_EQ(tree.QueryCellContentMargin(node, NoColumn, TLTCellContentMarginType::ccmtAllSides), QPoint());
}

TEST(ContentMarginTest, TheDisplayRectangleShrinksByTheMarginOnlyWhenAsked)
{
    MarginTree tree;
    PLazyNode node = tree.GetFirst();
    // The third argument asks for the text's rectangle, and the fifth asks for the margin to be
    // applied.
    const platform::TRect plain = tree.GetDisplayRect(node, NoColumn, true);
    const platform::TRect inner = tree.GetDisplayRect(node, NoColumn, true, false, true);
    // Clipped and left-aligned, the text keeps its width from the new left edge.
    EXPECT_EQ(inner.Left, plain.Left + 3);
    // Top and bottom move in by 2 and 4 pixels, so the height shrinks by 6.
    EXPECT_EQ(inner.Top, plain.Top + 2);
    EXPECT_EQ(inner.Bottom, plain.Bottom - 4);
    EXPECT_EQ(inner.Width(), plain.Width());
    // Without the text-only flag the rectangle is the whole row's. Even with the margin flag set,
    // its height stays the node's height.
    const platform::TRect row = tree.GetDisplayRect(node, NoColumn, false, false, true);
    EXPECT_EQ(row.Height(), int(tree.GetNodeHeight(node))) << "the margin belongs to the text only";
}

// A descendant that keeps the margin in its own step, without a handler.
class OwnMarginTree : public TreeWidgetProbe {
public:
    OwnMarginTree()
    {
        texts = {QStringLiteral("alpha")};
        addNodes(1);
    }
    // The margin comes from this overridden raise step alone. The tree must therefore call the
    // step itself, not only when OnBeforeCellPaint is set.
    void RaiseBeforeCellPaint(platform::TCanvas *, PLazyNode, TColumnIndex, TLTCellPaintMode Mode, QRect,
                              QRect &Content) override
    {
        if (Mode == TLTCellPaintMode::cpmGetContentMargin)
            Content.adjust(3, 2, -5, -4);
    }
};

TEST(ContentMarginTest, TheDisplayRectangleAsksADescendantsStepWithoutAHandler)
{
    OwnMarginTree tree;
    PLazyNode node = tree.GetFirst();
    const platform::TRect plain = tree.GetDisplayRect(node, NoColumn, true);
    const platform::TRect inner = tree.GetDisplayRect(node, NoColumn, true, false, true);
    EXPECT_EQ(inner.Left, plain.Left + 3);
    EXPECT_EQ(inner.Top, plain.Top + 2);
    EXPECT_EQ(inner.Bottom, plain.Bottom - 4);
}

// The same per-side numbers as with the handler, now coming from the overridden step.
TEST(ContentMarginTest, TheMarginQueryAsksADescendantsStepWithoutAHandler)
{
    OwnMarginTree tree;
    PLazyNode node = tree.GetFirst();
    const struct {
        TLTCellContentMarginType type;
        QPoint margin;
    } cases[] = {
        {TLTCellContentMarginType::ccmtAllSides, {8, 6}},
        {TLTCellContentMarginType::ccmtTopLeftOnly, {3, 2}},
        {TLTCellContentMarginType::ccmtBottomRightOnly, {5, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tree.QueryCellContentMargin(node, NoColumn, c.type), c.margin) << int(c.type);
}

// Unclipped, a margin that leaves less than a line's height gives the line
// its height back, taken evenly from above and below, never beyond the row.
TEST(ContentMarginTest, AnUnclippedRectangleIsAtLeastALineHigh)
{
    MarginTree tree;
    PLazyNode node = tree.GetFirst();
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    platform::TCanvas canvas(&image);
    canvas.Font().Assign(tree.TreeFont());
    // The height of one text line in the tree's font, measured on a canvas over a one-pixel image.
    const int line = canvas.TextMetrics().tmHeight;
    const platform::TRect row = tree.GetDisplayRect(node, NoColumn, false);
    const platform::TRect inner = tree.GetDisplayRect(node, NoColumn, true, false, true);
    // Without this precondition the unclipped rectangle would have nothing to grow by, and the
    // test would prove nothing.
    ASSERT_LT(inner.Height(), line) << "the margin leaves less than a line";
    const platform::TRect unclipped = tree.GetDisplayRect(node, NoColumn, true, true, true);
    // The shortfall is split, rounding up. With a line of 15 and a margined height of 10, grow =
    // (15 - 10 + 1) / 2 = 3 on each side.
    const int grow = (line - inner.Height() + 1) / 2;
    // Each grown edge is clamped to the row, so the text never reaches outside its row.
    EXPECT_EQ(unclipped.Top, std::max(inner.Top - grow, row.Top));
    EXPECT_EQ(unclipped.Bottom, std::min(inner.Bottom + grow, row.Bottom));
}

TEST(ContentMarginTest, FittingAColumnMakesRoomForTheMarginOfBothSides)
{
    MarginTree tree;
    showHeaderColumns(tree, {40});
    const int fitted = tree.GetMaxColumnWidth(0);
    tree.OnBeforeCellPaint = {};
    // Fitting counts both horizontal sides of the margin, 3 + 5 = 8 pixels, on top of the width
    // measured without a handler.
    EXPECT_EQ(fitted, tree.GetMaxColumnWidth(0) + 8);
}

TEST(ContentMarginTest, TheHandlerDrawsWithTheTreesFontAndAMarginQueryShowsNothing)
{
    MarginTree tree;
    showHeaderColumns(tree, {80});
    std::vector<QString> fonts;
    // Asked for a margin, the handler paints the whole cell black.
    tree.OnBeforeCellPaint = [&](TreeSender, TCanvasPtr Canvas, PLazyNode, TColumnIndex, TLTCellPaintMode Mode,
                                 QRect Cell, QRect &Content) {
        fonts.push_back(QStringLiteral("%1 %2").arg(Canvas->Font().Name()).arg(Canvas->Font().Height()));
        // The handler changes the font on every call. This checks that each call starts again from
        // the tree's font rather than the one the previous call left.
        Canvas->Font().setName(QStringLiteral("Courier New"));
        if (Mode == TLTCellPaintMode::cpmGetContentMargin) {
            Canvas->FillColor({Cell.left(), Cell.top(), Cell.right() + 1, Cell.bottom() + 1}, platform::clBlack);
            Content.adjust(3, 2, -5, -4);
        }
    };
    // After the margin queries below, painting must give the same pixels, so filling the cell
    // black during a query must not reach the screen.
    const QImage before = tree.paintToImage();
    // Fonts recorded while painting are dropped, so only those seen during the margin queries are
    // checked.
    fonts.clear();
    tree.GetMaxColumnWidth(0);
    tree.QueryCellContentMargin(tree.GetFirst(), 0, TLTCellContentMarginType::ccmtAllSides);
    EXPECT_EQ(tree.paintToImage(), before);
    const QString treeFont = QStringLiteral("%1 %2").arg(tree.TreeFont().Name()).arg(tree.TreeFont().Height());
    // Guards the loop below from passing with no calls at all.
    ASSERT_FALSE(fonts.empty());
    for (const QString &font : fonts)
        EXPECT_EQ(font, treeFont);
}

} // namespace
} // namespace vtreetest
