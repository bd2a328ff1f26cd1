// The grid's options as a program writes them: a write that changes what
// the cells show repaints the grid, the same value again does not, and an
// option the painting does not read only stores.
#include "controls/dropdown/paint/PopupAppearance.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

using namespace controls;

namespace {

template <class Change>
void changeLook(TExStringGrid &grid, Change change)
{
    TGridControlLook look = grid.ControlLook();
    change(look);
    grid.setControlLook(look);
}

struct OptionWrite {
    const char *name;
    std::function<void(TExStringGrid &)> write;
    bool repaints;
};

// Paints the grid once, counts the paints a write brings, then the paints
// the same write brings again.
std::pair<int, int> paintsOfWrite(const OptionWrite &c)
{
    TExStringGrid grid;
    grid.resize(300, 150);
    grid.setCells(1, 1, QStringLiteral("3.14159"));
    grid.show();
    testsupport::PaintCounter counter;
    grid.installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.reset();
    c.write(grid);
    QCoreApplication::processEvents();
    const int first = counter.paints;
    counter.reset();
    c.write(grid);
    QCoreApplication::processEvents();
    return {first, counter.paints};
}

TEST(GridOptions, AWriteThatChangesTheLookRepaintsOnce)
{
    const OptionWrite cases[] = {
        {"FloatFormat", [](TExStringGrid &g) { g.setFloatFormat(QStringLiteral("%.1f")); }, true},
        {"FilterDropDownAuto", [](TExStringGrid &g) { g.setFilterDropDownAuto(true); }, true},
        {"SelectionResizer", [](TExStringGrid &g) { g.setSelectionResizer(true); }, true},
        {"SelectionRectangle", [](TExStringGrid &g) { g.setSelectionRectangle(true); }, true},
        {"ActiveCellShow", [](TExStringGrid &g) { g.setActiveCellShow(true); }, true},
        {"ActiveCellColor", [](TExStringGrid &g) { g.setActiveCellColor(0x00FF00); }, true},
        {"VAlignment", [](TExStringGrid &g) { g.setVAlignment(vtaBottom); }, true},
        {"SelectionRTFKeep", [](TExStringGrid &g) { g.setSelectionRTFKeep(true); }, true},
        {"Multilinecells", [](TExStringGrid &g) { g.setMultilinecells(true); }, true},
        {"PasswordChar", [](TExStringGrid &g) { g.setPasswordChar(u'#'); }, true},
        {"CheckTrue", [](TExStringGrid &g) { g.setCheckTrue(QStringLiteral("yes")); }, false},
        {"ExcelClipboardFormat", [](TExStringGrid &g) { g.setExcelClipboardFormat(true); }, false},
        {"SaveFixedCells", [](TExStringGrid &g) { g.setSaveFixedCells(false); }, false},
        {"HintShowCells", [](TExStringGrid &g) { g.setHintShowCells(true); }, false},
        {"ControlLook.CheckSize",
         [](TExStringGrid &g) { changeLook(g, [](TGridControlLook &l) { l.CheckSize = 20; }); }, true},
        {"ControlLook.ControlStyle",
         [](TExStringGrid &g) { changeLook(g, [](TGridControlLook &l) { l.ControlStyle = csFlat; }); }, true},
        {"ControlLook.FixedGradientFrom",
         [](TExStringGrid &g) { changeLook(g, [](TGridControlLook &l) { l.FixedGradientFrom = 0x123456; }); }, true},
        {"ControlLook.DropDownCount",
         [](TExStringGrid &g) { changeLook(g, [](TGridControlLook &l) { l.DropDownCount = 12; }); }, false},
    };
    for (const OptionWrite &c : cases) {
        const auto [first, again] = paintsOfWrite(c);
        EXPECT_EQ(first, c.repaints ? 1 : 0) << c.name;
        EXPECT_EQ(again, 0) << c.name << ": the same value again";
    }
}

TEST(GridOptions, VAlignmentWaitsWhileUpdatesAreLocked)
{
    const auto [first, again] = paintsOfWrite({"VAlignment under StartUpdate",
                                               [](TExStringGrid &g) {
                                                   g.StartUpdate();
                                                   g.setVAlignment(vtaCenter);
                                               },
                                               false});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(again, 0);
}

// One option for the painting, the editor and the files alike: the cell is
// measured on as many lines as it holds.
TEST(GridOptions, MultilinecellsReachesThePainting)
{
    TExStringGrid grid;
    grid.setCells(1, 1, QStringLiteral("one\r\ntwo"));
    const int oneLine = grid.GetCellTextSize(1, 1).cy;
    grid.setMultilinecells(true);
    EXPECT_TRUE(grid.Multilinecells());
    EXPECT_GE(grid.GetCellTextSize(1, 1).cy, 2 * oneLine - 2);
}

// The control look's fixed-gradient colours are the grid's too: a set one
// reaches the grid's (the fixed ones as RGB), none leaves the grid's as it is.
TEST(GridOptions, AControlLookGradientColourReachesTheGrids)
{
    TExStringGrid grid;
    const platform::TColor hoverBefore = grid.Appearance().FenloGradientHoverFrom;
    TGridControlLook look = grid.ControlLook();
    look.FixedGradientFrom = 0x123456;
    look.FixedGradientDownBorder = 0x00AA00;
    look.FixedGradientHoverFrom = platform::clNone;
    grid.setControlLook(look);
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0x123456);
    EXPECT_EQ(grid.Appearance().FenloGradientDownBorder, 0x00AA00);
    EXPECT_EQ(grid.Appearance().FenloGradientHoverFrom, hoverBefore);
    EXPECT_EQ(grid.ControlLook().FixedGradientHoverFrom, platform::clNone);
}

// The popup header and footer stay the grid's own objects; a look that
// carries its own has them copied in.
TEST(GridOptions, AWrittenLookCopiesItsPopupStripsIntoTheGrids)
{
    TExStringGrid grid;
    THeaderAppearance &own = grid.ControlLook().DropDownHeader();
    TGridControlLook other;
    other.DropDownHeader().Caption = QStringLiteral("Choose");
    other.CheckSize = 18;
    grid.setControlLook(other);
    EXPECT_EQ(&grid.ControlLook().DropDownHeader(), &own);
    EXPECT_EQ(own.Caption, QStringLiteral("Choose"));
    EXPECT_EQ(grid.ControlLook().CheckSize, 18);
    other.DropDownHeader().Caption = QStringLiteral("Other");
    EXPECT_EQ(own.Caption, QStringLiteral("Choose"));
}
} // namespace
