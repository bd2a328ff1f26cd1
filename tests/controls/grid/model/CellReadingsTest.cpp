// Cells read as dates and times, by their place before the sorts, by user
// object and font; the used area; and the small members of selection,
// columns and looks, each with its rule.
#include "GridFixture.h"

#include "controls/base/FormatSettings.h"
#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/core/GridError.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// Day-month-year with dots, restored after.
class DottedDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = formatSettings();
        TFormatSettings fs = saved;
        fs.DateSeparator = u'.';
        fs.TimeSeparator = u':';
        fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
        setFormatSettings(fs);
    }
    void TearDown() override { setFormatSettings(saved); }
    TFormatSettings saved;
    TExStringGrid grid;
};

TEST_F(DottedDates, DatesAndTimesWriteAndReadBack)
{
    grid.setCells(1, 1, QStringLiteral("05.01.2024"));
    const double day = grid.Dates(1, 1);
    grid.setDates(2, 1, day + 1);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("06.01.2024"));
    grid.setTimes(3, 1, 0.75);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("18:00:00"));
    EXPECT_DOUBLE_EQ(grid.Times(3, 1), 0.75);
}

TEST_F(DottedDates, ATextThatIsNoDateOrTimeRaisesAndANullDateFollowsShowNullDates)
{
    grid.setCells(1, 1, QStringLiteral("soon"));
    EXPECT_THROW(grid.Dates(1, 1), ZOraZaziRarar);
    grid.setCells(4, 1, QStringLiteral("05.01.2024 10:30"));
    EXPECT_THROW(grid.Dates(4, 1), ZOraZaziRarar) << "a date with a time is no date";
    EXPECT_THROW(grid.Times(1, 1), ZOraZaziRarar);
    grid.setCells(2, 1, QStringLiteral("x"));
    grid.setShowNullDates(false);
    grid.setDates(2, 1, 0);
    EXPECT_TRUE(grid.Cells(2, 1).isEmpty());
    grid.setShowNullDates(true);
    grid.setDates(2, 1, 0);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("30.12.1899"));
    // The day the dates count from reads back as itself.
    EXPECT_EQ(grid.Dates(2, 1), 0.0);
}

TEST(StringGridUnSorted, RowsByTheirPlaceBeforeTheSort)
{
    TExStringGrid grid;
    grid.setRowCount(4);
    grid.setCells(1, 1, QStringLiteral("c"));
    grid.setCells(1, 2, QStringLiteral("a"));
    grid.setCells(1, 3, QStringLiteral("b"));
    grid.Sort(1, sdAscending);
    ASSERT_EQ(grid.Cells(1, 1), QStringLiteral("a"));
    EXPECT_EQ(grid.UnSortedCells(1, 1), QStringLiteral("c"));
    EXPECT_EQ(grid.UnSortedRowIndex(1), 3);
    EXPECT_EQ(grid.SortedRowIndex(1), 2);
    grid.setUnSortedCells(1, 2, QStringLiteral("A"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(grid.UnSortedCells(1, 3), QStringLiteral("b"));
    // A row the sort never saw: the count of the rows it saw.
    EXPECT_EQ(grid.UnSortedRowIndex(9), 4);

    // A negative row is no row, also once rows came after the sort: its
    // write does not land on the first of them.
    grid.setRowCount(6);
    grid.setCells(1, 4, QStringLiteral("new"));
    EXPECT_EQ(grid.UnSortedCells(1, 4), QStringLiteral("new"));
    EXPECT_EQ(grid.UnSortedCells(1, -1), QString());
    grid.setUnSortedCells(1, -1, QStringLiteral("x"));
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("new"));
}

TEST(StringGridAllObjects, ReachHiddenRowsByTheirRealRow)
{
    TExStringGrid grid;
    grid.setAllObjects(2, 3, 42);
    grid.HideRow(3);
    EXPECT_EQ(grid.AllObjects(2, 3), 42);
    grid.setAllObjects(2, 3, 43);
    grid.setAllObjects(1, 3, 7); // a hidden cell without properties gets some
    grid.UnHideRow(3);
    EXPECT_EQ(grid.Objects(2, 3), 43);
    EXPECT_EQ(grid.Objects(1, 3), 7);
}

TEST(StringGridFonts, ACellWithoutPropertiesGivesTheGridsFontAnotherItsOwn)
{
    TExStringGrid grid;
    EXPECT_EQ(&grid.Fonts(1, 1), &grid.Font());
    platform::TFont big;
    big.Assign(grid.Font());
    big.setSize(20);
    big.setColor(0x0000FF);
    grid.setFonts(1, 1, big);
    EXPECT_EQ(grid.FontSizes(1, 1), 20);
    EXPECT_EQ(grid.FontColors(1, 1), 0x0000FFU);
    platform::TFont &read = grid.Fonts(1, 1);
    EXPECT_NE(&read, &grid.Font());
    EXPECT_EQ(read.Size(), 20);
    read.setSize(30); // the scratch font: no cell changes
    EXPECT_EQ(grid.FontSizes(1, 1), 20);
    EXPECT_EQ(grid.Fonts(1, 1).Size(), 20) << "the next read loads the cell's again";
    // The grid's own font, through a cell without properties, is the grid's.
    grid.Fonts(2, 2).setSize(14);
    EXPECT_EQ(grid.Font().Size(), 14);
    EXPECT_FALSE(grid.CellHasProperties(2, 2));
    // A cell with only a colour of its own reads as the grid's font in it.
    grid.setFontColors(3, 3, 0x00FF00);
    const platform::TFont &coloured = grid.Fonts(3, 3);
    EXPECT_EQ(coloured.Name(), grid.Font().Name());
    EXPECT_EQ(coloured.Size(), grid.Font().Size());
    EXPECT_EQ(coloured.Color(), 0x00FF00U);
    // One without a colour of its own shows the grid font's colour.
    grid.setFontSizes(4, 4, 18);
    EXPECT_EQ(grid.Fonts(4, 4).Color(), grid.Font().Color());
    // A record made while its row was hidden holds none of the grid's
    // font: the cell is drawn in the grid's, and reads so.
    grid.HideRow(2);
    grid.setAllObjects(1, 2, 7);
    grid.UnHideRow(2);
    ASSERT_TRUE(grid.CellHasProperties(1, 2));
    const platform::TFont &bare = grid.Fonts(1, 2);
    EXPECT_EQ(bare.Name(), grid.Font().Name());
    EXPECT_EQ(bare.Size(), grid.Font().Size());
    EXPECT_EQ(bare.Color(), grid.Font().Color());
}

TEST(StringGridUsedCells, TheNonEmptyCellsFixedOnesIncluded)
{
    TExStringGrid grid;
    grid.setColCount(6);
    grid.setRowCount(10);
    const TGridRect none = grid.UsedCells();
    EXPECT_EQ((std::array{none.Left, none.Top, none.Right, none.Bottom}), (std::array{0, 0, 0, 0}));
    grid.setCells(3, 7, QStringLiteral("x"));
    TGridRect one = grid.UsedCells();
    EXPECT_EQ((std::array{one.Left, one.Top, one.Right, one.Bottom}), (std::array{3, 7, 3, 7}));
    grid.setCells(0, 2, QStringLiteral("h"));
    grid.setCells(5, 9, QStringLiteral("y"));
    one = grid.UsedCells();
    EXPECT_EQ((std::array{one.Left, one.Top, one.Right, one.Bottom}), (std::array{0, 2, 5, 9}));
}

TEST(StringGridSortLine, SwapsTwoRowsOutOfOrderTheNextColumnDecidingATie)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("b"));
    grid.setCells(1, 2, QStringLiteral("a"));
    EXPECT_TRUE(grid.SortLine(1, 1, 2));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("a"));
    EXPECT_FALSE(grid.SortLine(1, 1, 2));
    grid.setCells(1, 3, QStringLiteral("k"));
    grid.setCells(2, 3, QStringLiteral("2"));
    grid.setCells(1, 4, QStringLiteral("k"));
    grid.setCells(2, 4, QStringLiteral("1"));
    EXPECT_TRUE(grid.SortLine(1, 3, 4));
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("1"));
}

TEST(StringGridImageKey, NoImageIsMinusOne)
{
    TExStringGrid grid;
    platform::TImageList images;
    grid.setGridImages(&images);
    EXPECT_EQ(grid.GetCellImageKey(1, 1), -1);
    grid.AddImageIdx(1, 1, 4, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellImageKey(1, 1), 4);
    grid.AddCheckBox(2, 1, false, false);
    EXPECT_EQ(grid.GetCellImageKey(2, 1), -1);
}

TEST(StringGridSelectionMembers, UnSelectColsOnlyWithDisjunctColumnsAndWithinTheGrid)
{
    TExStringGrid grid;
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctColSelect = true; });
    grid.SelectCols(1, 3);
    grid.UnSelectCols(2, 10);
    EXPECT_TRUE(grid.ColSelect(1));
    EXPECT_FALSE(grid.ColSelect(2));
    EXPECT_FALSE(grid.ColSelect(3));
}

TEST(StringGridSelectionMembers, RemoveUnSelectedColsKeepsTheFixedAndTheSelectedColumns)
{
    TExStringGrid grid; // 5 columns, 1 fixed
    fillLabels(grid);
    grid.setSelection(TGridRect{2, 1, 3, 2});
    grid.RemoveUnSelectedCols();
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 1), label(0, 1));
    EXPECT_EQ(grid.Cells(1, 1), label(2, 1));
    EXPECT_EQ(grid.Cells(2, 1), label(3, 1));
}

TEST(StringGridSelectionMembers, MoveCurrentCellMovesTheAnchorToo)
{
    TExStringGrid grid;
    grid.MoveCurrentCell(3, 4);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Anchor().X, 3);
    EXPECT_EQ(grid.Anchor().Y, 4);
}

TEST(StringGridLooks, SpreadSheetSwitchesOnRangeSelectionWithEditing)
{
    TExStringGrid grid;
    grid.setSpreadSheet(true);
    EXPECT_TRUE(grid.SpreadSheet());
    EXPECT_TRUE(grid.SelectionRectangle());
    EXPECT_TRUE(grid.SelectionResizer());
    EXPECT_TRUE(grid.Navigation().AllowSmartClipboard);
    EXPECT_TRUE(grid.Options() & goRangeSelect);
    EXPECT_TRUE(grid.Options() & goEditing);
    EXPECT_TRUE(grid.MouseActions().RangeSelectAndEdit);
}

TEST(StringGridLooks, DefaultAlignmentAlignsCellsWithoutARecord)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.DefaultAlignment(), taLeftJustify);
    grid.setDefaultAlignment(taCenter);
    grid.setColors(2, 1, 0x00FF00); // a record, its alignment left as it starts
    grid.setAlignments(3, 1, taRightJustify);
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    grid.ResolveCellAlignment(1, 1, ha, va);
    EXPECT_EQ(ha, taCenter);
    grid.ResolveCellAlignment(2, 1, ha, va);
    EXPECT_EQ(ha, taLeftJustify);
    grid.ResolveCellAlignment(3, 1, ha, va);
    EXPECT_EQ(ha, taRightJustify);
}

TEST(StringGridLooks, ADisabledRowTakesTheDisabledFontColour)
{
    TExStringGrid grid;
    EXPECT_TRUE(grid.UseDisabledFont());
    EXPECT_EQ(grid.DisabledFontColor(), 0xC0C0C0U);
    grid.setRowEnabled(2, false);
    const auto fontColor = [&](int row) {
        TGridDrawState state;
        platform::TBrush brush;
        platform::TFont font;
        font.setColor(0x000000);
        platform::TColor to = 0, mirror = 0, mirrorTo = 0;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        grid.GetVisualProperties(1, row, state, false, false, false, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
        return font.Color();
    };
    EXPECT_EQ(fontColor(2), 0xC0C0C0U);
    // Any other cell takes the grid's font, not the one passed in.
    EXPECT_EQ(fontColor(3), grid.Font().Color());
    grid.setUseDisabledFont(false);
    EXPECT_EQ(fontColor(2), grid.Font().Color());
}

TEST(StringGridFixedCells, FixedColAlwaysKeepsTheRememberedFixedColumnsFixed)
{
    TExStringGrid grid;
    grid.setFixedColAlways(true);
    grid.setColCount(1); // only the remembered fixed column is left
    bool fixed = false;
    grid.DoIsFixedCell(0, 3, fixed);
    EXPECT_TRUE(fixed);
    grid.setColCount(3);
    fixed = false;
    grid.DoIsFixedCell(1, 3, fixed);
    EXPECT_FALSE(fixed);
}

TEST(StringGridColumnItem, RowsIntsAndFloatsReachTheColumnsCells)
{
    TExColumnGrid grid;
    grid.setRowCount(4);
    TGridColumnItem *item = grid.Columns().Items(2);
    ASSERT_NE(item, nullptr);
    item->setRows(1, QStringLiteral("abc"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("abc"));
    item->setInts(2, 17);
    EXPECT_EQ(item->Ints(2), 17);
    item->setFloats(3, 1.5);
    EXPECT_DOUBLE_EQ(grid.Floats(2, 3), 1.5);
    EXPECT_EQ(item->Rows(1), QStringLiteral("abc"));
    EXPECT_TRUE(item->EditLink.isNull());
}

} // namespace
