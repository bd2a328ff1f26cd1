// A descendant that overrides a conversion between index kinds is asked by
// every operation that converts, through const members and free helpers
// too: each conversion is one virtual that every path calls.
#include "GridFixture.h"

#include <functional>

using namespace controls;

namespace {

// Each override counts its calls and then defers to the base conversion, so the results stay
// unchanged.
class CountingConversionsGrid : public TExStringGrid {
public:
    // The counters are mutable so the const overrides can raise them when const members such as
    // AllColWidths call through.
    mutable int realCols = 0;
    mutable int displCols = 0;
    mutable int realRows = 0;
    mutable int displRows = 0;

    int RealColIndex(int ACol) const override
    {
        ++realCols;
        return TExStringGrid::RealColIndex(ACol);
    }
    int DisplColIndex(int ACol) const override
    {
        ++displCols;
        return TExStringGrid::DisplColIndex(ACol);
    }
    int RealRowIndex(int ARow) const override
    {
        ++realRows;
        return TExStringGrid::RealRowIndex(ARow);
    }
    int DisplRowIndex(int ARow) const override
    {
        ++displRows;
        return TExStringGrid::DisplRowIndex(ARow);
    }
};

struct ConversionCase {
    const char *operation;
    // Points at the counter that this case's operation must raise.
    int CountingConversionsGrid::*calls;
    std::function<void(const CountingConversionsGrid &)> run;
};

} // namespace

TEST(ConversionOverrides, EveryConvertingOperationAsksTheDescendant)
{
    const ConversionCase cases[] = {
        {"AllColWidths (a const member)", &CountingConversionsGrid::displCols,
         [](const CountingConversionsGrid &g) { g.AllColWidths(3); }},
        {"RealCol", &CountingConversionsGrid::realCols, [](const CountingConversionsGrid &g) { g.RealCol(); }},
        {"RealRow", &CountingConversionsGrid::realRows, [](const CountingConversionsGrid &g) { g.RealRow(); }},
        {"AllCells (a const member)", &CountingConversionsGrid::displRows,
         [](const CountingConversionsGrid &g) { g.AllCells(1, 3); }},
    };
    for (const ConversionCase &c : cases) {
        CountingConversionsGrid grid;
        grid.setColCount(5);
        grid.setRowCount(6);
        // Hiding a column and a row makes display and real indices differ.
        grid.HideColumn(1);
        grid.HideRow(2);
        // The setup itself converts, so the chosen counter is zeroed just before the operation and
        // only the operation's calls count.
        grid.*c.calls = 0;
        c.run(grid);
        EXPECT_GT(grid.*c.calls, 0) << c.operation;
    }
}
