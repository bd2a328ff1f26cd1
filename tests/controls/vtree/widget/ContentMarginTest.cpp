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
    MarginTree()
    {
        texts = {QStringLiteral("alpha"), QStringLiteral("beta")};
        addNodes(2);
        OnBeforeCellPaint = [this](TreeSender, TCanvasPtr, PLazyNode, TColumnIndex, TLTCellPaintMode Mode, QRect,
                                   QRect &Content) {
            modes.push_back(Mode);
            if (Mode == TLTCellPaintMode::cpmGetContentMargin)
                Content.adjust(3, 2, -5, -4);
        };
    }
    std::vector<TLTCellPaintMode> modes;
};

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
    tree.OnBeforeCellPaint = {};
    EXPECT_EQ(tree.QueryCellContentMargin(node, NoColumn, TLTCellContentMarginType::ccmtAllSides), QPoint());
}

TEST(ContentMarginTest, TheDisplayRectangleShrinksByTheMarginOnlyWhenAsked)
{
    MarginTree tree;
    PLazyNode node = tree.GetFirst();
    const platform::TRect plain = tree.GetDisplayRect(node, NoColumn, true);
    const platform::TRect inner = tree.GetDisplayRect(node, NoColumn, true, false, true);
    // Clipped and left-aligned, the text keeps its width from the new left edge.
    EXPECT_EQ(inner.Left, plain.Left + 3);
    EXPECT_EQ(inner.Top, plain.Top + 2);
    EXPECT_EQ(inner.Bottom, plain.Bottom - 4);
    EXPECT_EQ(inner.Width(), plain.Width());
    const platform::TRect row = tree.GetDisplayRect(node, NoColumn, false, false, true);
    EXPECT_EQ(row.Height(), int(tree.GetNodeHeight(node))) << "the margin belongs to the text only";
}

TEST(ContentMarginTest, FittingAColumnMakesRoomForTheMarginOfBothSides)
{
    MarginTree tree;
    showHeaderColumns(tree, {40});
    const int fitted = tree.GetMaxColumnWidth(0);
    tree.OnBeforeCellPaint = {};
    EXPECT_EQ(fitted, tree.GetMaxColumnWidth(0) + 8);
}

} // namespace
} // namespace vtreetest
