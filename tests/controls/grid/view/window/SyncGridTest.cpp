// A grid kept in step with another: it scrolls along, its current cell
// follows the keys and clicks, it makes the same row and column moves; a
// synchronised grid that goes away is let go.
#include "../KeyFixture.h"

#include <QTest>

using namespace controls;
using viewtest::KeyGrid;

namespace {

struct SyncGridTest : KeyGrid {
    TExStringGrid *other = new TExStringGrid(&window);
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setRowCount(80);
        grid->setColCount(20);
        other->setGeometry(0, 0, 200, 150);
        other->setRowCount(80);
        other->setColCount(20);
        other->show();
        grid->SyncGrid().setGrid(other);
        grid->setFocus();
    }
};

TEST_F(SyncGridTest, ScrollingCarriesTheOtherGridAlong)
{
    grid->SyncGrid().ScrollVertical = true;
    grid->setTopRow(30);
    EXPECT_EQ(other->TopRow(), 30);
    grid->setLeftCol(4);
    EXPECT_EQ(other->LeftCol(), 1) << "columns only with ScrollHorizontal";
    grid->SyncGrid().ScrollHorizontal = true;
    grid->setLeftCol(5);
    EXPECT_EQ(other->LeftCol(), 5);
}

TEST_F(SyncGridTest, TheOtherCurrentCellFollowsTheKeys)
{
    grid->SyncGrid().SelectionRow = true;
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(other->Row(), 3);
    key(Qt::Key_Right);
    EXPECT_EQ(other->Col(), 1) << "the column only with SelectionColumn";
    grid->SyncGrid().SelectionColumn = true;
    key(Qt::Key_Right);
    EXPECT_EQ(other->Col(), 3);
}

// Writing Row carries the other grid along, also in a pair that follows
// each other, where the round ends at the grid that began it.
TEST_F(SyncGridTest, TheOtherCurrentRowFollowsRowWritten)
{
    grid->SyncGrid().SelectionRow = true;
    grid->setRow(7);
    EXPECT_EQ(other->Row(), 7);
    other->SyncGrid().setGrid(grid);
    other->SyncGrid().SelectionRow = true;
    grid->setRow(12);
    EXPECT_EQ(other->Row(), 12);
    other->setRow(20);
    EXPECT_EQ(grid->Row(), 20);
    // The same row written again brings a partner moved on its own back.
    other->SyncGrid().SelectionRow = false;
    other->setRow(30);
    grid->setRow(grid->Row());
    EXPECT_EQ(other->Row(), 20);
}

// Writing Col carries the other grid along as writing Row does, also in a
// pair that follows each other.
TEST_F(SyncGridTest, TheOtherCurrentColumnFollowsColWritten)
{
    grid->setCol(3);
    EXPECT_EQ(other->Col(), 1) << "the column only with SelectionColumn";
    grid->SyncGrid().SelectionColumn = true;
    grid->setCol(4);
    EXPECT_EQ(other->Col(), 4);
    other->SyncGrid().setGrid(grid);
    other->SyncGrid().SelectionColumn = true;
    grid->setCol(6);
    EXPECT_EQ(other->Col(), 6);
    other->setCol(9);
    EXPECT_EQ(grid->Col(), 9);
}

TEST_F(SyncGridTest, TheOtherCurrentCellFollowsAClick)
{
    grid->SyncGrid().SelectionColumn = true;
    grid->SyncGrid().SelectionRow = true;
    const platform::TRect r = grid->CellRect(3, 4);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 4, r.Top + 4));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(other->Col(), 3);
    EXPECT_EQ(other->Row(), 4);
}

// Each grid of a pair that follows the other makes a move once: the one
// it makes for its partner does not come back.
TEST_F(SyncGridTest, TheOtherGridMakesTheSameMovesOnce)
{
    for (TExStringGrid *g : {grid, other})
        for (int i = 1; i < 6; ++i) {
            g->setCells(i, 0, QString(QChar(u'A' + i)));
            g->setCells(0, i, QString(QChar(u'a' + i)));
        }
    other->SyncGrid().setGrid(grid);
    for (TExStringGrid *g : {grid, other}) {
        g->SyncGrid().MoveColumn = true;
        g->SyncGrid().MoveRow = true;
    }
    // The headers of columns 1 to 5, the first cells of rows 1 to 5.
    const auto headers = [](TExStringGrid *g) {
        QString h;
        for (int i = 1; i < 6; ++i)
            h += g->Cells(i, 0);
        return h;
    };
    const auto firsts = [](TExStringGrid *g) {
        QString h;
        for (int i = 1; i < 6; ++i)
            h += g->Cells(0, i);
        return h;
    };
    grid->MoveColumn(1, 3);
    EXPECT_EQ(headers(grid), QStringLiteral("CDBEF"));
    EXPECT_EQ(headers(other), QStringLiteral("CDBEF"));
    // A header dragged: the cell grid's move.
    other->TCellGrid::MoveColumn(4, 2);
    EXPECT_EQ(headers(other), QStringLiteral("CEDBF"));
    EXPECT_EQ(headers(grid), QStringLiteral("CEDBF"));
    grid->MoveRow(2, 5);
    EXPECT_EQ(firsts(grid), QStringLiteral("bdefc"));
    EXPECT_EQ(firsts(other), QStringLiteral("bdefc"));
    grid->SyncGrid().MoveColumn = false;
    grid->MoveColumn(1, 2);
    EXPECT_EQ(headers(other), QStringLiteral("CEDBF")) << "columns only with MoveColumn";
}

TEST_F(SyncGridTest, TheGridItselfAndAGoneGridAreNoPartner)
{
    grid->SyncGrid().ScrollVertical = true;
    grid->SyncGrid().setGrid(grid);
    EXPECT_EQ(grid->SyncGrid().Grid(), other) << "a grid cannot follow itself";
    grid->setTopRow(10);
    EXPECT_EQ(other->TopRow(), 10);
    delete other;
    grid->setTopRow(20); // would scroll a gone grid
    EXPECT_EQ(grid->TopRow(), 20);
    EXPECT_EQ(grid->SyncGrid().Grid(), nullptr) << "let go";
}

} // namespace
