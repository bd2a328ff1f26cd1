// Where the current cell may go and where it stays: cells painted as
// fixed refuse it, a moved column takes it along; and what a move or a
// change of the selection, or of a column's check boxes, repaints beside
// the cells themselves.
#include "../MouseEvents.h"
#include "../RecordingGrid.h"

#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/ExGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using viewtest::centre;

namespace {

// A grid that can move its current cell as the grid's own forced moves do.
struct ForcingGrid : viewtest::RecordingGrid {
    void forceTo(int col, int row)
    {
        FForceSel = true;
        FocusCell(col, row);
        FForceSel = false;
    }
};

struct CurrentCellMoves : testing::Test {
    QWidget window;
    ForcingGrid *grid = new ForcingGrid;

    void SetUp() override
    {
        grid->setParent(&window);
        window.resize(500, 300);
        grid->setGeometry(0, 0, 500, 300);
        grid->setScrollBars(ssNone);
        grid->setColCount(5);
        grid->setRowCount(10);
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->setCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
        window.show();
        settle();
    }
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // What the grid paints after the change, and nothing before it.
    template <class Change>
    QRegion repaintedBy(Change change)
    {
        settle();
        grid->painted = QRegion();
        change();
        settle();
        return grid->painted;
    }
    QRect cell(int col, int row) const { return platform::toQRect(grid->CellRect(col, row)); }
    void indicate()
    {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        grid->setRowIndicator(picture);
    }
};

TEST_F(CurrentCellMoves, ACellPaintedAsFixedTakesItOnlyInAWholeRow)
{
    grid->OnIsFixedCell = [](TExStringGrid *, int, int ACol, bool &IsFixed) { IsFixed = ACol == 3; };
    grid->FocusCell(2, 2);
    grid->FocusCell(3, 4);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    viewtest::click(*grid, centre(grid->CellRect(3, 5)));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    grid->setOptions(grid->Options() | goRowSelect);
    grid->FocusCell(3, 4);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(CurrentCellMoves, AFixedColumnOfTheColumnGridRefusesIt)
{
    TExColumnGrid columns(&window);
    columns.setGeometry(0, 0, 500, 300);
    columns.setColCount(5);
    columns.setRowCount(6);
    columns.Columns()[3]->setFixed(true);
    columns.FocusCell(2, 2);
    columns.FocusCell(3, 3);
    EXPECT_EQ(columns.Col(), 2);
    EXPECT_EQ(columns.Row(), 2);
}

TEST_F(CurrentCellMoves, AColumnDraggedByItsHeaderTakesTheCurrentCellAlong)
{
    grid->setOptions(grid->Options() | goColMoving);
    const struct {
        int current, from, to, after;
    } cases[] = {
        {2, 1, 3, 1}, // a column moved from before it to after it
        {2, 3, 1, 3}, // one moved from after it to before it
        {2, 2, 4, 4}, // its own column
        {1, 3, 4, 1}, // one that passes elsewhere
    };
    for (const auto &c : cases) {
        grid->FocusCell(c.current, 3);
        const QString current = grid->Cells(c.current, 3);
        const QString moved = grid->Cells(c.from, 3);
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, centre(grid->CellRect(c.from, 0)));
        viewtest::dragMove(*grid, centre(grid->CellRect(c.to, 0)));
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, centre(grid->CellRect(c.to, 0)));
        ASSERT_EQ(grid->Cells(c.to, 3), moved) << "no move";
        EXPECT_EQ(grid->Col(), c.after) << c.from << " to " << c.to;
        EXPECT_EQ(grid->Cells(grid->Col(), 3), current);
    }
}

TEST_F(CurrentCellMoves, AForcedMoveRepaintsTheRowIndicator)
{
    indicate();
    grid->FocusCell(2, 2);
    const QRegion painted = repaintedBy([&] { grid->forceTo(2, 6); });
    EXPECT_EQ(grid->Row(), 6);
    EXPECT_TRUE(painted.contains(cell(0, 2))) << "the row left";
    EXPECT_TRUE(painted.contains(cell(0, 6))) << "the row reached";
}

TEST_F(CurrentCellMoves, ARefusedMoveRepaintsWhatAMoveWould)
{
    indicate();
    grid->FocusCell(2, 2);
    grid->OnCellChanging = [](TExStringGrid *, int, int, int, int, bool &Allow) { Allow = false; };
    QRegion painted = repaintedBy([&] { grid->FocusCell(2, 6); });
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(painted.contains(cell(0, 6))) << "refused by the changing event";
    grid->OnCellChanging = nullptr;

    // An open edit whose check refuses it.
    grid->setOptions(grid->Options() | goEditing);
    window.activateWindow();
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("x"));
    ASSERT_TRUE(grid->EditorMode());
    grid->OnCellValidate = [](TExStringGrid *, int, int, QString &, bool &Valid) { Valid = false; };
    painted = repaintedBy([&] { grid->FocusCell(2, 7); });
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(painted.contains(cell(0, 7))) << "refused by the edit's check";
    grid->OnCellValidate = nullptr;
}

TEST_F(CurrentCellMoves, SelectingRowsRepaintsTheRowIndicatorColumn)
{
    indicate();
    for (const bool disjunct : {false, true}) {
        grid->changeMouseActions([&](TMouseActions &m) { m.DisjunctRowSelect = disjunct; });
        const QRegion painted = repaintedBy([&] { grid->SelectRows(4, 2); });
        EXPECT_TRUE(painted.contains(cell(0, 8))) << disjunct;
    }
}

TEST_F(CurrentCellMoves, RowFlagsTakenFromTheRectangleRepaintTheGridWithHiddenRows)
{
    grid->changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid->setRowSelect(3, true);
    grid->HideRow(6);
    grid->setSelection(TGridRect{1, 3, 2, 3});
    // The flags stay as they are; the grid is painted again all the same.
    const QRegion painted = repaintedBy([&] { grid->SelectionToRowSelect(false); });
    EXPECT_TRUE(painted.contains(cell(4, 8)));
}

// Checking a whole column with columns hidden paints its display column
// again, also where no box changed.
TEST_F(CurrentCellMoves, CheckingAColumnWithColumnsHiddenRepaintsItsDisplayColumn)
{
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->AddCheckBox(3, r, true, false);
    const QRegion shown = repaintedBy([&] { grid->CheckAll(3); });
    EXPECT_FALSE(shown.contains(cell(3, 9))) << "nothing changed, nothing hidden";
    grid->HideColumn(1);
    const QRegion hidden = repaintedBy([&] { grid->CheckAll(3); });
    EXPECT_TRUE(hidden.contains(cell(2, 9)));
    grid->UnCheckAll(3);
    const QRegion unchecked = repaintedBy([&] { grid->UnCheckAll(3); });
    EXPECT_TRUE(unchecked.contains(cell(2, 9)));
}

} // namespace
