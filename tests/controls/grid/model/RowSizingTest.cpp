// Rows sized to their content within their limits, the control sized to
// its cells, the fixed sizes, running numbers along a row, the rows column
// sizing measures.
#include "GridFixture.h"

#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

class RowSizing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Multiline cells make the CR LF pairs below split the text into lines, so row 2 measures
        // three lines against row 1's one.
        grid.setMultilinecells(true);
        grid.setCells(1, 1, QStringLiteral("one"));
        grid.setCells(1, 2, QStringLiteral("one\r\ntwo\r\nthree")); // lines end in CR LF
    }
    TExStringGrid grid;
};

TEST_F(RowSizing, ATallerTextMakesATallerRowWithinTheLimits)
{
    grid.AutoSizeRow(1);
    grid.AutoSizeRow(2);
    const int one = grid.RowHeights(1);
    const int three = grid.RowHeights(2);
    // Three lines need more than twice the height of one; this leaves room for the limits below to
    // be checked apart.
    EXPECT_GT(three, one + one);
    // A maximum of one + 5 caps row 2, which on its own would be taller.
    grid.setMaxRowHeight(one + 5);
    grid.AutoSizeRow(2);
    EXPECT_EQ(grid.RowHeights(2), one + 5);
    // After the maximum is set to 0, row 1 reaches three + 10, above the earlier cap, so 0 leaves
    // no cap in force. The minimum alone then decides the height.
    grid.setMaxRowHeight(0);
    grid.setMinRowHeight(three + 10);
    grid.AutoSizeRow(1);
    EXPECT_EQ(grid.RowHeights(1), three + 10);
}

TEST_F(RowSizing, PaddingAddsToTheContentAndGrowOnlyNeverShrinks)
{
    grid.AutoSizeRow(2);
    const int fitted = grid.RowHeights(2);
    // The second argument adds its 7 pixels on top of the height that fits the content.
    grid.AutoSizeRow(2, 7);
    EXPECT_EQ(grid.RowHeights(2), fitted + 7);
    grid.setRowHeights(1, 200);
    // With grow-only on, a row already taller than its content keeps its 200; turned off, the same
    // call shrinks it.
    grid.setSizeGrowOnly(true);
    grid.AutoSizeRow(1);
    EXPECT_EQ(grid.RowHeights(1), 200);
    grid.setSizeGrowOnly(false);
    grid.AutoSizeRow(1);
    EXPECT_LT(grid.RowHeights(1), 200);
}

TEST_F(RowSizing, APaddedGraphicIsPaddedOnceAndTheCellLinesCount)
{
    QImage picture(20, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // A 20 by 40 picture placed above the text, in a row with no text, so the picture alone sets
    // the height.
    grid.AddBitmap(1, 3, &picture, false, haLeft, vaAboveText);
    grid.AutoSizeRow(3);
    const int fitted = grid.RowHeights(3);
    EXPECT_GE(fitted, 40);
    // The padding is added to the row once, not to the graphic as well.
    grid.AutoSizeRow(3, 6);
    EXPECT_EQ(grid.RowHeights(3), fitted + 6);
    // The lines drawn inside each cell take room above and below it.
    grid.setGridLineWidth(3);
    grid.AutoSizeRow(3);
    // A line width of 3 adds 3 - 1 = 2 pixels on each of the two sides, so the row grows by 4 over
    // the height that fits.
    EXPECT_EQ(grid.RowHeights(3), fitted + 2 * (3 - 1));
}

TEST_F(RowSizing, RowsWithoutWordWrapTakeTheirLineCount)
{
    grid.setWordWrap(false);
    // All rows are sized with a padding of 4 and no wrapping, so each row's height follows its
    // line count.
    grid.AutoSizeRows(false, 4);
    const int oneLine = grid.RowHeights(1);
    EXPECT_EQ(grid.RowHeights(3), oneLine); // an empty row counts one line
    // Row 5 is set to three lines with the same padding of 4 and must match row 2, which holds
    // three lines.
    grid.SetRowHeightForLines(5, 3, 4);
    EXPECT_EQ(grid.RowHeights(2), grid.RowHeights(5));
    // Without the padding of 4, one line is oneLine - 4; three lines take more than twice that.
    EXPECT_GT(grid.RowHeights(2), 2 * (oneLine - 4));
}

TEST(StringGridSizeTo, TheClientAreaTakesTheCellsWholeGridLinesIncluded)
{
    TExStringGrid grid;
    grid.resize(600, 500);
    grid.setColCount(3);
    grid.setRowCount(4);
    grid.setColWidths(1, 80);
    grid.setRowHeights(2, 40);
    int width = 0, height = 0;
    for (int c = 0; c < 3; ++c)
        width += grid.ColWidths(c) + grid.LineWidth();
    for (int r = 0; r < 4; ++r)
        height += grid.RowHeights(r) + grid.LineWidth();
    // SizeToCols changes only the width, so the height must stay 500. The resize before each call
    // below restores the starting size.
    grid.SizeToCols();
    EXPECT_EQ(grid.ClientWidth(), width);
    EXPECT_EQ(grid.height(), 500);
    grid.resize(600, 500);
    grid.SizeToRows();
    EXPECT_EQ(grid.ClientHeight(), height);
    EXPECT_EQ(grid.width(), 600);
    grid.resize(600, 500);
    grid.SizeToCells();
    // SizeToCells fits both sides at once, to the same sums.
    EXPECT_EQ(grid.ClientWidth(), width);
    EXPECT_EQ(grid.ClientHeight(), height);
}

// Sized to all its cells, the grid needs no scroll bar: the room of the
// bars it showed before is no part of the client area.
TEST(StringGridSizeTo, SizedToItsCellsAGridLeavesNoRoomForTheBarsItNoLongerShows)
{
    QWidget form;
    TExStringGrid grid(&form);
    grid.resize(200, 150);
    grid.setColCount(5);
    grid.setRowCount(30);
    // The form is shown so that the scroll bars are laid out; 5 columns and 30 rows in 200 by 150
    // need both.
    form.show();
    ASSERT_LT(grid.ClientWidth(), grid.width()) << "both bars shown";
    int width = 0, height = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        width += grid.ColWidths(c) + grid.LineWidth();
    for (int r = 0; r < grid.RowCount(); ++r)
        height += grid.RowHeights(r) + grid.LineWidth();
    grid.SizeToCells();
    // Once the grid fits its cells, no bar is needed, so the client area equals the sums with no
    // bar width taken off.
    EXPECT_EQ(grid.ClientWidth(), width);
    EXPECT_EQ(grid.ClientHeight(), height);
    // The ScrollBars setting itself stays ssBoth; only the bars shown change.
    EXPECT_EQ(grid.ScrollBars(), ssBoth);
}

TEST(StringGridAutoNumberRow, NumbersTheNormalColumnsFromTheStart)
{
    TExStringGrid grid; // 5 columns, 1 fixed
    grid.setAutoNumberStart(1);
    grid.setAutoNumberOffset(10);
    // With start 1 and offset 10, columns 0 and 1 stay empty and column c gets c + 10 in the cells
    // checked: column 2 gets "12", column 4 gets "14".
    grid.AutoNumberRow(2);
    EXPECT_TRUE(grid.Cells(0, 2).isEmpty());
    EXPECT_TRUE(grid.Cells(1, 2).isEmpty());
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("12"));
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("14"));
}

TEST(StringGridFixedSizes, FixedColWidthAndFixedRowHeightSizeTheFixedCellsOnly)
{
    TExStringGrid grid;
    grid.setFixedCols(2);
    // Both fixed columns take 33, and the first normal column keeps the default width.
    grid.setFixedColWidth(33);
    EXPECT_EQ(grid.ColWidths(0), 33);
    EXPECT_EQ(grid.ColWidths(1), 33);
    EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth());
    EXPECT_EQ(grid.FixedColWidth(), 33);
    // 22 is the fixed row height before any setting; setting 30 changes row 0 only.
    EXPECT_EQ(grid.FixedRowHeight(), 22);
    grid.setFixedRowHeight(30);
    EXPECT_EQ(grid.RowHeights(0), 30);
    EXPECT_EQ(grid.RowHeights(1), grid.DefaultRowHeight());
    EXPECT_EQ(grid.FixedRowHeight(), 30);
}

TEST(StringGridFixedSizes, DefaultRowHeightSizesEveryRowAndTheFloatingFooter)
{
    TExStringGrid grid;
    grid.setDefaultRowHeight(30);
    EXPECT_EQ(grid.RowHeights(1), 30);
    EXPECT_EQ(grid.FloatingFooter().Height(), 30);
    grid.FloatingFooter().setVisible(true);
    // The footer follows the default row height while it is shown as well.
    grid.setDefaultRowHeight(26);
    EXPECT_EQ(grid.FloatingFooter().Height(), 26);
}

TEST(StringGridColumnSizeRows, TheRowsSetMeasureTheColumn)
{
    // The header is measured in the fixed font, as it shows.
    const auto text = [](int row) {
        return row == 0   ? QStringLiteral("the widest text: in the header")
               : row == 9 ? QStringLiteral("a wider text in the footer")
                          : QStringLiteral("data");
    };
    struct Case {
        TAutoSizeRows rows;
        // The reference grid below holds only this row's text; its width for column 1 is the width
        // expected.
        int widest; // the row with the widest text of the rows measured
    };
    // With all rows, the header text in row 0 is widest. With normal rows only, the plain "data"
    // of row 1 stands for every data row. With fixed rows, the header still beats the footer in
    // row 9.
    for (const Case c : {Case{arAll, 0}, Case{arNormal, 1}, Case{arFixed, 0}}) {
        TExStringGrid grid;
        // One footer row makes row 9 a fixed row, so arNormal leaves its text unmeasured.
        grid.setFixedFooters(1);
        for (int r = 0; r < 10; ++r)
            grid.setCells(1, r, text(r));
        grid.changeColumnSize([&](TColumnSize &size) { size.Rows = c.rows; });
        grid.AutoSizeCol(1);
        TExStringGrid reference;
        reference.setCells(1, c.widest, text(c.widest));
        reference.AutoSizeCol(1);
        EXPECT_EQ(grid.ColWidths(1), reference.ColWidths(1)) << int(c.rows);
    }
}

} // namespace

namespace {

// Real column 1 hidden, rows 2 and 3 of it merged; the four lines of real
// column 2, shown beside the hidden merge, size row 2 as they do without
// the merge.
TEST(StringGridRowSizing, ARowIsSizedByTheCellsItShowsBesideAHiddenMerge)
{
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &)> size;
    };
    const Case cases[] = {
        {"AutoSizeRow", [](TExStringGrid &g) { g.AutoSizeRow(2); }},
        {"AutoSizeRows with word wrap", [](TExStringGrid &g) { g.AutoSizeRows(false, 0); }},
        {"AutoSizeRows without word wrap",
         [](TExStringGrid &g) {
             g.setWordWrap(false);
             g.AutoSizeRows(false, 0);
         }},
        {"AutoSizeCells", [](TExStringGrid &g) { g.AutoSizeCells(false, 0, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by the bool merged: [0] without the merge, [1] with it.
        int heights[2] = {};
        for (const bool merged : {false, true}) {
            TExStringGrid grid;
            grid.setMultilinecells(true);
            grid.setCells(2, 2, QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
            if (merged)
                grid.MergeCells(1, 2, 1, 2);
            grid.HideColumn(1);
            c.size(grid);
            heights[merged] = grid.RowHeights(2);
        }
        // The four lines must take more than one and a half default rows, so the unmerged run
        // really sized the row.
        EXPECT_GT(heights[false], 3 * TExStringGrid().DefaultRowHeight() / 2) << "four lines";
        EXPECT_EQ(heights[true], heights[false]);
    }
}

} // namespace
