/*
 * Tests the column statistics over a run of cells. A TCalcCells holds an inclusive index range, a
 * Text callback and an optional Counts filter. cellsOf fills the range 0 to size - 1 from a copied
 * vector of texts. The tests cover sum, average, distinct count, minimum, maximum and standard
 * deviation, plus calcUsesRealRows, which decides when a range reaches past the shown data.
 */
#include "controls/grid/model/core/ColumnFunctions.h"
#include "controls/grid/model/core/GridError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace controls;

namespace {

TCalcCells cellsOf(const std::vector<QString> &texts)
{
    TCalcCells cells;
    cells.From = 0;
    // An empty vector gives To = -1, a range with no cells.
    cells.To = static_cast<int>(texts.size()) - 1;
    cells.Text = [texts](int i) { return texts[static_cast<std::size_t>(i)]; };
    cells.Format = TFormatSettings{};
    return cells;
}

TEST(ColumnFunctions, SumAverageAndDistinct)
{
    const TCalcCells c = cellsOf({"1", "word", "2"});
    EXPECT_EQ(cellsSum(c), 3.0);
    // (1 + 0 + 2) / 3 = 1.
    EXPECT_EQ(cellsAvg(c), 1.0); // the word counts in the divisor
    EXPECT_EQ(cellsDistinct(cellsOf({"a", "A", "b", ""})), 3);
    EXPECT_EQ(cellsMin(c), 0.0); // the word reads as 0
    EXPECT_EQ(cellsMax(c), 2.0);
    // Tags are stripped and parentheses read as a minus sign, so these cells give 5 and -7.
    EXPECT_EQ(cellsMax(cellsOf({"<b>5</b>", "(7)", "-", ""})), 5.0);
    EXPECT_EQ(cellsMin(cellsOf({"<b>5</b>", "(7)", "-", ""})), -7.0);
}

TEST(ColumnFunctions, AWordReadsAsZeroInTheExtremes)
{
    EXPECT_EQ(cellsMin(cellsOf({"word", "1"})), 0.0);
    EXPECT_EQ(cellsMax(cellsOf({"word", "1"})), 1.0);
    EXPECT_NO_THROW(cellsStdDev(cellsOf({"1", "word"})));
}

TEST(ColumnFunctions, EmptyRunsGiveZero)
{
    // The row average of no columns divides by nothing: 0, as a column's.
    const TCalcCells none = cellsOf({});
    EXPECT_EQ(cellsAvg(none), 0.0);
    EXPECT_EQ(cellsSum(none), 0.0);
    EXPECT_EQ(cellsMin(none), 0.0);
    EXPECT_EQ(cellsStdDev(none), 0.0);
    TCalcCells backwards = cellsOf({"1", "2"});
    backwards.From = 1;
    backwards.To = 0;
    // From after To counts as an empty run.
    EXPECT_EQ(cellsAvg(backwards), 0.0);
}

TEST(ColumnFunctions, CellsThatDoNotCountAreLeftOut)
{
    TCalcCells c = cellsOf({"10", "100", "1"});
    // Index 1 is left out, so the sum is 10 + 1 = 11.
    c.Counts = [](int i) { return i != 1; }; // a node row
    EXPECT_EQ(cellsSum(c), 11.0);
    EXPECT_EQ(cellsMax(c), 10.0);
    // The mean is 5, the squared deviations sum to 32, and 32 / 8 = 4 gives 2, so the divisor is
    // the cell count.
    EXPECT_NEAR(cellsStdDev(cellsOf({"2", "4", "4", "4", "5", "5", "7", "9"})), 2.0, 1e-12);
}

TEST(ColumnFunctions, RealRowsExactlyBeyondTheShownData)
{
    struct Case {
        int toRow;
        int rowCount;
        bool footer;
        bool real;
    };
    const Case cases[] = {
        {8, 10, true, false}, {9, 10, true, true}, {12, 10, true, true}, {9, 10, false, false}, {10, 10, false, true},
    };
    // With a footer, real rows start at toRow 9 of 10 rows; without one, at toRow 10.
    for (const Case &c : cases)
        EXPECT_EQ(calcUsesRealRows(c.toRow, c.rowCount, c.footer), c.real) << c.toRow << " " << c.footer;
}

} // namespace
