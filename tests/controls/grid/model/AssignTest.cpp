/*
 * Tests Assign on TExStringGrid: each case sets up a source grid (sizes, options, settings objects
 * or cells), assigns it to a fresh grid and checks what the target shows afterwards. The cases
 * cover fixed rows beyond the target's own count, sizes and options, each settings object Assign
 * copies, cells arriving as texts while the target's old cells and properties go, and calls with a
 * non-grid, null or the grid itself that must leave the grid as it was. fillLabels and label from
 * the fixture give each cell a text known by its position.
 */
#include "GridFixture.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/base/SearchFooter.h"
#include "controls/base/widget/SyncGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/HtmlSettings.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// The sort row 2 lies among the source's three fixed rows but beyond the target's single one, so
// Assign must neither throw on it nor drop it.
TEST(Assign, ASortRowAmongTheSourcesFixedRowsComesOverWhole)
{
    TExStringGrid source;
    source.setRowCount(6);
    source.setFixedRows(3);
    source.changeSortSettings([](TSortSettings &s) { s.Row = 2; });
    TExStringGrid grid;
    ASSERT_EQ(grid.FixedRows(), 1);
    EXPECT_NO_THROW(grid.Assign(&source));
    EXPECT_EQ(grid.FixedRows(), 3);
    EXPECT_EQ(grid.SortSettings().Row, 2);
}

TEST(Assign, CopiesSizesOptionsSettingsAndCells)
{
    TExStringGrid source;
    source.setColCount(4);
    source.setRowCount(6);
    source.setFixedRows(2);
    source.setColWidths(3, 99);
    source.setRowHeights(5, 41);
    source.setOptions(source.Options() | goEditing | goRowSelect);
    source.setColumnHeaders({QStringLiteral("h0"), QStringLiteral("h1")});
    source.changeSortSettings([](TSortSettings &s) { s.Show = true; });
    source.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    fillLabels(source);
    // The cells below the header come over; the header comes from the settings.
    source.setSaveFixedCells(false);

    TExStringGrid grid;
    // Both grids leave fixed cells out of their saved texts, so cell (0,0) takes its text from the
    // column headers: "gone" is replaced by "h0".
    grid.setSaveFixedCells(false);
    grid.setCells(0, 0, QStringLiteral("gone"));
    grid.Assign(&source);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.ColWidths(3), 99);
    EXPECT_EQ(grid.RowHeights(5), 41);
    EXPECT_EQ(grid.Options(), source.Options());
    EXPECT_EQ(grid.ColumnHeaders(), source.ColumnHeaders());
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("h0"));
    EXPECT_TRUE(grid.SortSettings().Show);
    EXPECT_TRUE(grid.MouseActions().DisjunctRowSelect);
    // (3,5) and (1,2) lie below the two fixed rows, so they come over as the texts fillLabels gave
    // them.
    EXPECT_EQ(grid.Cells(3, 5), label(3, 5));
    EXPECT_EQ(grid.Cells(1, 2), label(1, 2));
}

// Each setting is set on the source alone, so a check on the target passes only if Assign carried
// that setting over.
TEST(Assign, CopiesEverySettingsObjectItLists)
{
    TExStringGrid other;
    TExStringGrid source;
    source.SearchFooter().setFindNextCaption(QStringLiteral("Onward"));
    source.HTMLSettings().BorderSize = 4;
    source.DragScrollOptions().Active = true;
    source.SyncGrid().setGrid(&other);
    source.SyncGrid().ScrollVertical = true;
    source.setAnchorHint(true);
    source.setAutoFilterUpdate(false);
    source.setScrollSynch(true);
    source.setScrollHints(shBoth);
    source.setScrollWidth(21);
    source.setScrollColor(platform::clNavy);
    source.setScrollBarAlways(saVert);
    source.DragDropSettings().OleEntireRows = true;
    source.FocusHelper().Enabled = true;
    source.setFixedRowHeight(31);
    source.setInvalidEntryIcon(ieError);

    TExStringGrid grid;
    grid.Assign(&source);
    EXPECT_TRUE(grid.DragDropSettings().OleEntireRows);
    EXPECT_TRUE(grid.FocusHelper().Enabled);
    EXPECT_EQ(grid.FixedRowHeight(), 31);
    // Setting the fixed row height also sets row 0's height, and the target shows it.
    EXPECT_EQ(grid.RowHeights(0), 31);
    EXPECT_EQ(grid.InvalidEntryIcon(), ieError);
    EXPECT_EQ(grid.SearchFooter().FindNextCaption(), QStringLiteral("Onward"));
    EXPECT_EQ(grid.HTMLSettings().BorderSize, 4);
    EXPECT_TRUE(grid.DragScrollOptions().Active);
    // The sync target comes over as the same pointer, to other.
    EXPECT_EQ(grid.SyncGrid().Grid(), &other);
    EXPECT_TRUE(grid.SyncGrid().ScrollVertical);
    EXPECT_TRUE(grid.AnchorHint());
    EXPECT_FALSE(grid.AutoFilterUpdate());
    EXPECT_TRUE(grid.ScrollSynch());
    EXPECT_EQ(grid.ScrollHints(), shBoth);
    EXPECT_EQ(grid.ScrollWidth(), 21);
    EXPECT_EQ(grid.ScrollColor(), platform::clNavy);
    EXPECT_EQ(grid.Appearance().ScrollBarAlways, saVert);
}

TEST(Assign, TheCellsComeThroughTheTextStreamAndNothingOfTheTargetsStays)
{
    TExStringGrid source;
    source.setCells(1, 1, QStringLiteral("one"));
    source.setColors(1, 1, platform::clAqua);
    TExStringGrid grid;
    grid.setCells(2, 2, QStringLiteral("old"));
    grid.setColors(3, 3, platform::clRed);
    grid.Assign(&source);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("one"));
    // The old text at (2,2) and the colour at (3,3) are gone, so nothing the target held before
    // Assign stays.
    EXPECT_EQ(grid.Cells(2, 2), QString());
    EXPECT_FALSE(grid.CellHasProperties(3, 3));
    // Texts only: the cell's own colour stays the source's.
    EXPECT_FALSE(grid.CellHasProperties(1, 1));
}

TEST(Assign, AnythingButAGridChangesNothing)
{
    TExStringGrid grid;
    fillLabels(grid);
    const int cols = grid.ColCount();
    QObject other;
    // A QObject that is not a grid, null and the grid itself each leave the grid as it was, and
    // AssignCells ignores a non-grid too.
    grid.Assign(&other);
    grid.Assign(nullptr);
    grid.Assign(&grid);
    grid.AssignCells(&other);
    EXPECT_EQ(grid.ColCount(), cols);
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));
}

} // namespace
