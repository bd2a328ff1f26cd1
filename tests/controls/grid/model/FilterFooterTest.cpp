// The filter's list of conditions, its progress, and the footer that sums
// the rows a filter leaves.
#include "GridFixture.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "support/EnglishFormat.h"

#include "controls/grid/model/FloatingFooter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controls;

namespace {

// On an empty list the first item added has nothing before it to join and gets foNONE. Every later
// Add gives foAND.
TEST(StringGridFilterList, AddJoinsTheFirstByNoneAndTheOthersByAnd)
{
    TExStringGrid grid;
    TFilter &filter = grid.Filter();
    EXPECT_EQ(filter.Add().Operation, foNONE);
    EXPECT_EQ(filter.Add().Operation, foAND);
    EXPECT_EQ(filter.Add().Operation, foAND);
}

TEST(StringGridFilterList, ColumnFilterFindsOrAddsAndRemoveTakesEveryItemOfTheColumn)
{
    TExStringGrid grid;
    TFilter &filter = grid.Filter();
    EXPECT_FALSE(filter.HasFilter(2));
    filter.ColumnFilter(2).Condition = QStringLiteral("a*");
    ASSERT_EQ(filter.size(), 1U);
    EXPECT_EQ(filter[0].Operation, foNONE);
    EXPECT_TRUE(filter.HasFilter(2));
    // The same column: the same item.
    filter.ColumnFilter(2).CaseSensitive = false;
    ASSERT_EQ(filter.size(), 1U);
    EXPECT_FALSE(filter[0].CaseSensitive);
    filter.ColumnFilter(1).Condition = QStringLiteral("x");
    // Add does not look up the column, so this second item for column 2 stands beside the first,
    // making three items. RemoveColumnFilter then drops both column-2 items and leaves the
    // column-1 item alone.
    filter.Add().Column = 2;
    ASSERT_EQ(filter.size(), 3U);
    filter.RemoveColumnFilter(2);
    ASSERT_EQ(filter.size(), 1U);
    EXPECT_EQ(filter[0].Column, 1);
    EXPECT_FALSE(filter.HasFilter(2));
}

// Values 1.50, 2.50, 2.00 and 4.00 summed by the footer row; column 2
// marks the row a filter keeps.
class FooterUnderFilter : public ::testing::Test {
protected:
    // The numbers below are written with ".".
    testsupport::EnglishLocale english;
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(6);
        grid.FloatingFooter().setVisible(true);
        // The footer sums the rows shown only.
        grid.FloatingFooter().CalculateHiddenRows = false;
        // Rows 1 to 4 hold the data and row 5, the last, is the footer, so the sum is 1.5 + 2.5 +
        // 2 + 4 = 10. Only row 3, worth 2.00, is marked keep.
        const char *values[] = {"1.50", "2.50", "2.00", "4.00"};
        for (int r = 1; r <= 4; ++r) {
            grid.setCells(1, r, QString::fromLatin1(values[r - 1]));
            grid.setCells(2, r, r == 3 ? QStringLiteral("keep") : QStringLiteral("drop"));
        }
        grid.FloatingFooter().setColumnCalc(1, acSUM);
        ASSERT_DOUBLE_EQ(footer(), 10.0);
        TFilterData &item = grid.Filter().ColumnFilter(2);
        item.Condition = QStringLiteral("keep");
    }
    double footer() { return grid.Floats(1, grid.RowCount() - 1); }

    TExStringGrid grid;
};

TEST_F(FooterUnderFilter, SumsTheRowsTheFilterLeavesAndAllAgainWhenSwitchedOff)
{
    grid.setFilterActive(true);
    // The filter leaves the header row, row 3 and the footer row, three rows in all, so the footer
    // reads 2.0.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_DOUBLE_EQ(footer(), 2.0);
    grid.setFilterActive(false);
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_DOUBLE_EQ(footer(), 10.0);
}

TEST_F(FooterUnderFilter, RemovingTheLastLevelSumsAllRowsAgain)
{
    // ApplyFilter filters without setFilterActive, and CalcFooter(-1) recomputes the footer over
    // the rows it left.
    grid.ApplyFilter();
    grid.CalcFooter(-1);
    ASSERT_DOUBLE_EQ(footer(), 2.0);
    // Taking off the only level applied answers false here and brings back all six rows, which the
    // footer sums again.
    EXPECT_FALSE(grid.RemoveLastFilter());
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_DOUBLE_EQ(footer(), 10.0);
}

TEST(StringGridFilterProgress, RisesWithTheTestedRowsAndEndsAtAHundred)
{
    TExStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(5);
    for (int r = 1; r < 5; ++r)
        grid.setCells(1, r, QString::number(r));
    grid.Filter().ColumnFilter(1).Condition = QStringLiteral("<3");
    std::vector<int> reports;
    grid.OnFilterProgress = [&](TExStringGrid *, int percent) { reports.push_back(percent); };
    grid.ApplyFilter();
    // Each of the four data rows tested adds 25 percent, and one more 100 follows. Values 1 and 2
    // pass "<3", so they stay along with the header row.
    EXPECT_EQ(reports, (std::vector<int>{25, 50, 75, 100, 100}));
    EXPECT_EQ(grid.RowCount(), 3);
}

} // namespace
