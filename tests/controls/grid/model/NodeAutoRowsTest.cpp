// Rows the keys add and delete in an outline stay inside their nodes, so
// that every node keeps its span; rows outside the outline stay outside.
#include "GridFixture.h"

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

// Rows 1..3 a node (its rows 2 and 3), rows 4..5 another, rows 6.. plain.
class OutlineRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRowCount(9);
        fillLabels(grid);
        grid.AddNode(1, 3);
        grid.AddNode(4, 2);
    }
    TExStringGrid grid;
};

TEST_F(OutlineRows, AnAutoDeletedChildRowLeavesItsNodeOneShorterAndTheNextNodeWhole)
{
    grid.DoAutoDeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.GetNodeSpan(1), 2);
    ASSERT_TRUE(grid.IsNode(3));
    EXPECT_EQ(grid.GetNodeSpan(3), 2);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 3));
    // Contracting the first node hides its one row only.
    grid.ContractNode(1);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 4));
    EXPECT_TRUE(grid.IsNode(2));
}

TEST_F(OutlineRows, AnAutoDeletedChildRowBelowAContractedNodeIsTheRowShownThere)
{
    grid.ContractNode(1); // rows 2 and 3 hidden: real row 5 is shown as row 3
    grid.DoAutoDeleteRow(3);
    EXPECT_EQ(grid.TotalRowCount(), 8);
    EXPECT_EQ(grid.Cells(1, 3), label(1, 6));
    EXPECT_EQ(grid.GetNodeSpan(2), 1);
    grid.ExpandNode(1);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 2));
    EXPECT_EQ(grid.Cells(1, 3), label(1, 3));
}

TEST_F(OutlineRows, AnAutoDeletedPlainRowLeavesTheNodesAsTheyWere)
{
    grid.DoAutoDeleteRow(7);
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.GetNodeSpan(1), 3);
    EXPECT_EQ(grid.GetNodeSpan(4), 2);
    EXPECT_EQ(grid.Cells(1, 7), label(1, 8));
}

TEST_F(OutlineRows, AnAutoInsertedRowInsideANodeWidensItAndContractingHidesItToo)
{
    grid.InsertAutoRow(3);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.GetNodeSpan(1), 4);
    ASSERT_TRUE(grid.IsNode(5));
    EXPECT_EQ(grid.GetNodeSpan(5), 2);
    grid.ContractNode(1);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_TRUE(grid.IsNode(2));
}

TEST_F(OutlineRows, AnAutoInsertedRowOutsideTheOutlineJoinsNoNode)
{
    grid.InsertAutoRow(7);
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.GetNodeSpan(1), 3);
    EXPECT_EQ(grid.GetNodeSpan(4), 2);
    EXPECT_TRUE(grid.Cells(1, 7).isEmpty());
}

// The row asked for is a real row: with rows hidden above it, the new row
// goes in where that row is shown, in a grid with nodes or without.
TEST(StringGridAutoRows, AnAutoInsertedRowGoesBeforeTheRealRowAskedFor)
{
    for (const bool nodes : {false, true}) {
        TExStringGrid grid;
        grid.setRowCount(9);
        fillLabels(grid);
        if (nodes)
            grid.AddNode(7, 2);
        grid.HideRow(2);
        grid.InsertAutoRow(5);
        EXPECT_EQ(grid.TotalRowCount(), 10) << nodes;
        EXPECT_TRUE(grid.AllCells(1, 5).isEmpty()) << nodes;
        EXPECT_EQ(grid.AllCells(1, 6), label(1, 5)) << nodes;
        EXPECT_EQ(grid.AllCells(1, 4), label(1, 4)) << nodes;
    }
}

TEST_F(OutlineRows, RemoveAllNodesShowsEveryRowAndLeavesNoLevel)
{
    grid.ContractNode(1);
    grid.RemoveAllNodes();
    EXPECT_EQ(grid.NumNodes(), 0);
    EXPECT_EQ(grid.RowCount(), 9);
    for (int r = 1; r < 9; ++r) {
        EXPECT_FALSE(grid.IsNode(r)) << r;
        EXPECT_EQ(grid.Cells(1, r), label(1, r));
    }
}

TEST(StringGridNormalRows, InsertAndRemoveOutsideTheOutline)
{
    TExStringGrid grid;
    fillLabels(grid);
    grid.HideRow(6);
    grid.InsertNormalRow(3);
    EXPECT_TRUE(grid.Cells(1, 3).isEmpty());
    EXPECT_EQ(grid.AllCells(1, 7), label(1, 6)); // the hidden row moved down with the rest
    EXPECT_TRUE(grid.IsHiddenRow(7));
    grid.RemoveNormalRow(3);
    EXPECT_EQ(grid.Cells(1, 3), label(1, 3));
    EXPECT_EQ(grid.AllCells(1, 6), label(1, 6));
}

} // namespace
