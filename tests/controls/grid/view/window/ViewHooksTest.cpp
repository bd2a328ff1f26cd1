// The view's operations a descendant replaces: the grid calls through them,
// so the descendant's answer takes effect where no event is assigned.
#include "../MouseEvents.h"

#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <vector>

using namespace controls;
using viewtest::centre;

namespace {

// Test descendant whose view hooks record what the grid asks instead of acting on it: block-focus
// starts and ends are counted, each in-cell scroll position is logged, one header column can be
// refused its drop-down button, and a printed cell's content width can be forced.
struct ViewHookedGrid : TExStringGrid {
    int blockStarts = 0;
    int blockEnds = 0;
    std::vector<int> scrolledTo;
    int refusedDropDownCol = -1;
    int printedGraphicWidth = 0;

    void DoStartBlockFocus() override { ++blockStarts; }
    void DoEndBlockFocus() override { ++blockEnds; }
    // Only the new scroll position is kept, so the test compares just the positions the grid
    // reports and ignores the cell and the range arguments.
    void DoScrollCell(int, int, int ScrollPosition, int, int) override { scrolledTo.push_back(ScrollPosition); }
    bool DoCanShowFixedDropDown(int ACol) override
    {
        // The refused column is turned down before the base is asked; every other column keeps the
        // base answer, so only that one header loses its button.
        return ACol != refusedDropDownCol && TExStringGrid::DoCanShowFixedDropDown(ACol);
    }
    void PrintCellContentSize(int ACol, int ARow, platform::TPoint &Size, double Scale, int AvailWidth,
                              int AvailHeight) override
    {
        TExStringGrid::PrintCellContentSize(ACol, ARow, Size, Scale, AvailWidth, AvailHeight);
        // The width is replaced only when one is set and the base already gave the cell some
        // content (Size.X > 0), so a cell the base sizes as empty stays empty.
        if (printedGraphicWidth > 0 && Size.X > 0)
            Size.X = printedGraphicWidth;
    }
};

// Gives a 6 by 8 grid whose cells read "col:row", so cell (2,3) holds "2:3" and every cell's text
// is distinct.
void fillGrid(TExStringGrid &grid)
{
    grid.resize(640, 480);
    grid.setColCount(6);
    grid.setRowCount(8);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.setCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
}

TEST(ViewHooks, AColumnMoveBlocksAndReleasesTheFocusThroughTheDescendant)
{
    ViewHookedGrid grid;
    fillGrid(grid);
    grid.setOptions(grid.Options() | goColMoving);
    const auto cell = [&](int c, int r) { return centre(grid.CellRect(c, r)); };
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    viewtest::dragMove(grid, cell(2, 0));
    // While the drag is held the focus has been blocked at least once but not yet released; only
    // the button release ends the block, and exactly once.
    EXPECT_GT(grid.blockStarts, 0);
    EXPECT_EQ(grid.blockEnds, 0);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 0));
    EXPECT_EQ(grid.blockEnds, 1);
}

TEST(ViewHooks, TheInCellScrollBarReportsToTheDescendant)
{
    ViewHookedGrid grid;
    fillGrid(grid);
    // Without the grid's own scroll bars, the only bar the pointer can reach is the one added to
    // cell (1,1).
    grid.setScrollBars(ssNone);
    grid.setColWidths(1, 150);
    grid.setRowHeights(1, 30);
    grid.AddScrollBar(1, 1, false);
    grid.SetScrollProp(1, 1, TScrollProp{30, 75});
    grid.show();
    // The pointer must hover the cell first so the in-cell bar is under it; InCellScroll then
    // reports the step to the descendant through DoScrollCell, once.
    viewtest::moveTo(grid, centre(grid.CellRect(1, 1)));
    EXPECT_TRUE(grid.InCellScroll(1, 0)); // a line down
    EXPECT_EQ(grid.scrolledTo, std::vector<int>{10});
}

TEST(ViewHooks, AHeaderTheDescendantRefusesShowsNoDropDownButton)
{
    ViewHookedGrid grid;
    fillGrid(grid);
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    TGridControlLook look = grid.ControlLook();
    look.FixedDropDownButton = true;
    grid.setControlLook(look);
    QMenu menu;
    menu.addAction(QStringLiteral("Sort"));
    grid.setFixedDropDownMenu(&menu);
    grid.refusedDropDownCol = 2;
    grid.show();
    const auto press = [&](int col) {
        const platform::TRect r = grid.CellRect(col, 0);
        // A point 8 pixels in from the header's right edge; the menu's visibility is read between
        // press and release, because the menu is hidden again before the next column is tried.
        const QPoint at(r.Right - 8, r.Top + 6);
        viewtest::moveTo(grid, at);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at);
        const bool shown = menu.isVisible();
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at);
        menu.hide();
        return shown;
    };
    EXPECT_FALSE(press(2));
    EXPECT_TRUE(press(3));
}

TEST(ViewHooks, APrintedGraphicTakesTheSizeTheDescendantGives)
{
    QIcon icon{QPixmap(16, 16)};
    int widths[2] = {};
    // Prints twice on a fresh grid and printer each pass, first with the base content size and
    // then with the width forced to 400; the printed width of column 1 must grow by more than 400.
    for (const int graphicWidth : {0, 400}) {
        ViewHookedGrid grid;
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setCells(1, 1, QStringLiteral("x"));
        grid.AddIcon(1, 1, &icon, haLeft, vaTop);
        platform::TRecordingPrinter printer{{874, 1240}, 150};
        grid.Printing().setPrinter(&printer);
        grid.PrintSettings().PrintGraphics = true;
        grid.printedGraphicWidth = graphicWidth;
        grid.Printing().Print();
        widths[graphicWidth > 0 ? 1 : 0] = grid.Printing().GetPrintColWidth(1);
    }
    EXPECT_GT(widths[1], widths[0] + 400);
}

} // namespace
