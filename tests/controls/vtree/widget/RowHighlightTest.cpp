// Highlights drawn cell by cell over a row of several columns: the
// selection of a full-row selected node and the focus rectangle.
#include "TreePixels.h"
#include "TreeWidgetProbe.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vtreetest
