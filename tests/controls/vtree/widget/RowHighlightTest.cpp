// Highlights drawn cell by cell over a row of several columns: the
// selection of a full-row selected node and the focus rectangle.
#include "TreePixels.h"
#include "TreeWidgetProbe.h"

#include <gtest/gtest.h>

#include <optional>

namespace vtreetest {
namespace {

using platform::ColorToRGB;
using platform::TColor;

// Three columns of 60 pixels; the node in row 0 focused in column 1.
struct ColumnRow : TreeWidgetProbe {
    ColumnRow()
    {
        resize(200, 60);
        for (int i = 0; i < 3; ++i)
            Header()->Columns().Add().SetWidth(60);
        node = addNodes(2);
        node = GetFirst();
        // Empty cells: no text breaks the highlight.
        texts = {QString(), QString()};
        setPaint(*this, TLTPaintOption::toPopupMode); // paints as focused
        TLTSelectionOptions selection = TreeOptions().SelectionOptions();
        selection.include(TLTSelectionOption::toFullRowSelect);
        TreeOptions().SetSelectionOptions(selection);
    }
    PLazyNode node = nullptr;
};

int differing(const QImage &a, const QImage &b, int left, int right, int y)
{
    int count = 0;
    for (int x = left; x < right; ++x)
        count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// With a full-row selection the focus rectangle still marks the focused
// cell only; the other cells of the focused row show none.
TEST(RowHighlightTest, TheFocusRectangleMarksTheFocusedCellOnly)
{
    ColumnRow tree;
    tree.SetFocusedNode(nullptr);
    const QImage before = tree.paintToImage();
    tree.SetFocusedNode(tree.node);
    tree.SetFocusedColumn(1);
    const QImage after = tree.paintToImage();
    EXPECT_GT(differing(before, after, 62, 118, 0), 0) << "the focused cell";
    EXPECT_EQ(differing(before, after, 0, 60, 0), 0) << "column 0";
    EXPECT_EQ(differing(before, after, 120, 180, 0), 0) << "column 2";
}

// Each cell of a full-row selected node draws its own selection rectangle,
// framed in the border colour, over the row the erase already filled.
TEST(RowHighlightTest, EachCellOfAFullRowSelectionIsFramed)
{
    ColumnRow tree;
    tree.SetFocusedNode(nullptr);
    tree.Colors().SetColor(TLTColors::FocusedSelectionBorderColor, platform::clRed);
    tree.SetSelected(tree.node, true);
    Painted p(tree);
    const TColor red = ColorToRGB(platform::clRed);
    const TColor highlight = ColorToRGB(platform::clHighlight);
    EXPECT_EQ(p.at(30, 8), highlight) << "inside a cell";
    for (int edge : {59, 60, 119, 120})
        EXPECT_EQ(p.at(edge, 8), red) << "a cell's own frame at x " << edge;
}

// An unselected drop target between rows takes no highlight: the cell's
// brush is left clear, and the mark between the rows is still filled.
TEST(RowHighlightTest, ADropTargetBetweenRowsLeavesTheBrushClear)
{
    const struct {
        TDropMode mode;
        platform::TBrushStyle style;
    } cases[] = {
        {TDropMode::dmAbove, platform::TBrushStyle::bsClear},
        {TDropMode::dmBelow, platform::TBrushStyle::bsClear},
        {TDropMode::dmNowhere, platform::TBrushStyle::bsClear},
        {TDropMode::dmOnNode, platform::TBrushStyle::bsSolid},
    };
    struct StyleLog : TreeWidgetProbe {
        void DecorateCell(TLTPaintInfo &PaintInfo, int WindowOrgX, int MaxWidth) override
        {
            TreeWidgetProbe::DecorateCell(PaintInfo, WindowOrgX, MaxWidth);
            style = PaintInfo.Canvas->Brush().Style();
        }
        std::optional<platform::TBrushStyle> style;
    };
    for (const auto &c : cases) {
        StyleLog tree;
        setPaint(tree, TLTPaintOption::toPopupMode);
        PLazyNode node = tree.addNodes(1);
        tree.SetDropTargetNode(node);
        tree.setLastDropMode(c.mode);
        Painted p(tree);
        ASSERT_TRUE(tree.style.has_value());
        EXPECT_EQ(*tree.style, c.style) << int(c.mode);
        if (c.mode == TDropMode::dmBelow) {
            EXPECT_EQ(p.at(100, 16), ColorToRGB(platform::clHighlight)) << "the mark is filled";
        }
    }
}

} // namespace
} // namespace vtreetest
