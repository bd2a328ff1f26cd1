// Every loader that resizes or fills the grid recalculates the floating
// footer once it is done.
#include "GridFixture.h"

#include "controls/grid/model/FloatingFooter.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

struct LoadCase {
    const char *name;
    std::function<void(TExStringGrid &source, const QString &file)> save;
    std::function<void(TExStringGrid &grid, const QString &file)> load;
};

class FooterAfterLoad : public stringgridtest::GridFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(FooterAfterLoad, SumsWhatWasLoaded)
{
    TExStringGrid source;
    source.setColCount(3);
    source.setRowCount(5);
    for (int r = 1; r <= 3; ++r)
        source.setCells(1, r, QString::number(r));
    const QString file = path("cells");
    GetParam().save(source, file);

    grid.setColCount(3);
    grid.setRowCount(5);
    grid.FloatingFooter().setVisible(true);
    for (int r = 1; r <= 3; ++r)
        grid.setCells(1, r, QString::number(r * 10));
    grid.FloatingFooter().setColumnCalc(1, acSUM);
    // Before the load, the footer on row 4 (the last of five rows) sums 10 + 20 + 30 = 60, which
    // shows the footer is already calculating.
    ASSERT_EQ(grid.Floats(1, 4), 60.0);
    GetParam().load(grid, file);
    // The file holds 1, 2 and 3 in column 1, so a footer recalculated after the load reads 6,
    // while one left alone would still read 60. The row is taken from RowCount() rather than fixed
    // at 4, so the check follows whatever row count the loaded file brings.
    EXPECT_EQ(grid.Floats(1, grid.RowCount() - 1), 6.0);
}

// Each case pairs a writer with its matching reader, and the test name each case reports is its
// name field.
INSTANTIATE_TEST_SUITE_P(
    Loaders, FooterAfterLoad,
    ::testing::Values(LoadCase{"nativeFile", [](TExStringGrid &s, const QString &f) { s.SaveToFile(f); },
                               [](TExStringGrid &g, const QString &f) { g.LoadFromFile(f); }},
                      LoadCase{"xml",
                               [](TExStringGrid &s, const QString &f) { s.SaveToXML(f, "L", "R", nullptr, true); },
                               [](TExStringGrid &g, const QString &f) { g.LoadFromXML(f, false, false); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
