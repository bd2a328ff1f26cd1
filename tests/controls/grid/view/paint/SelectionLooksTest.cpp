// The looks that paint the selection as one shape draw it again whole when
// the selection changes; the others leave that to the cells that changed.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A grid shown after other windows of the process were shown and closed
// is exposed, activated and focused by the window system later, each
// bringing a paint: those must all have come before paints are counted.
void settle(TExStringGrid &grid, testsupport::PaintCounter &counter)
{
    grid.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    for (int round = 0; round < 50; ++round) {
        counter.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (counter.paints == 0)
            break;
    }
    counter.reset();
}

TEST(SelectionLooks, ASelectionChangeRepaintsTheSelectionInTheLooksThatShapeIt)
{
    struct Case {
        TGridLook look;
        bool repaints;
    };
    for (const Case c : {Case{glXP, false}, Case{glVista, true}, Case{glWin7, true}, Case{glOffice2007, true}}) {
        TExStringGrid grid;
        grid.resize(300, 200);
        grid.setLook(c.look);
        grid.show();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        settle(grid, counter);
        grid.DoSelectionChanged(1, 1, 2, 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, c.repaints) << int(c.look);
    }
}

// The repaint helpers cover the cells they name and nothing of a fixed
// row that they leave out.
TEST(SelectionLooks, TheRepaintHelpersCoverTheCellsTheyName)
{
    TExStringGrid grid;
    grid.resize(400, 260);
    grid.show();
    testsupport::PaintCounter counter;
    grid.installEventFilter(&counter);
    settle(grid, counter);
    const auto cell = [&](int col, int row) { return platform::toQRect(grid.CellRect(col, row)); };
    const auto run = [&](const std::function<void()> &repaint) {
        counter.reset();
        repaint();
        QCoreApplication::processEvents();
    };

    run([&] { grid.RepaintRow(2); });
    EXPECT_TRUE(counter.painted.contains(cell(0, 2)) && counter.painted.contains(cell(3, 2)));
    EXPECT_FALSE(counter.painted.intersects(cell(1, 3)));

    run([&] { grid.RepaintCol(2); });
    EXPECT_TRUE(counter.painted.contains(cell(2, 1)) && counter.painted.contains(cell(2, 4)));
    EXPECT_FALSE(counter.painted.intersects(cell(2, 0))) << "the fixed row lies above TopRow";
    EXPECT_FALSE(counter.painted.intersects(cell(3, 2)));

    run([&] { grid.RepaintRect(platform::Rect(1, 1, 2, 3)); });
    EXPECT_TRUE(counter.painted.contains(cell(1, 1)) && counter.painted.contains(cell(2, 3)));
    EXPECT_FALSE(counter.painted.intersects(cell(4, 4)));

    run([&] { grid.RepaintRect(platform::Rect(-1, 1, 2, 3)); });
    EXPECT_EQ(counter.paints, 0);

    run([&] { grid.RepaintActiveHeaders(2, 3, 3, 4); });
    for (const QRect &header : {cell(2, 0), cell(0, 3), cell(3, 0), cell(0, 4)})
        EXPECT_TRUE(counter.painted.contains(header)) << header.x() << "," << header.y();
    EXPECT_FALSE(counter.painted.intersects(cell(2, 3)));
}

// A change of the modified marker's colour repaints column 0, where the
// marker is, and shows it; a change of the bands or of the text offset
// repaints the grid.
TEST(SelectionLooks, TheModifiedMarkerBandsAndTextOffsetRepaintWhatTheyChange)
{
    TExStringGrid grid;
    grid.resize(400, 260);
    grid.ShowModified().Enabled = true;
    grid.setRowModified(2, true);
    grid.show();
    testsupport::PaintCounter counter;
    grid.installEventFilter(&counter);
    settle(grid, counter);
    const auto cell = [&](int col, int row) { return platform::toQRect(grid.CellRect(col, row)); };

    counter.reset();
    grid.ShowModified().setColor(0xFF00FF);
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.painted.contains(cell(0, 2)));
    EXPECT_FALSE(counter.painted.intersects(cell(2, 2))) << "column 0 only";
    const QRect marked = cell(0, 2);
    EXPECT_EQ(grid.grab().toImage().pixelColor(marked.right() - 1, marked.center().y()), QColor(255, 0, 255));

    grid.Bands().setActive(true);
    QCoreApplication::processEvents();
    counter.reset();
    grid.Bands().setPrimaryColor(0x00FF00);
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.painted.contains(cell(1, 1)) && counter.painted.contains(cell(3, 4)));

    // UpdateXYOffset only stores the text offset; XYOffset repaints.
    counter.reset();
    grid.UpdateXYOffset(6, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(grid.XYOffset().X, 6);
    EXPECT_EQ(grid.XYOffset().Y, 4);
    grid.setXYOffset({2, 2});
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.painted.contains(cell(1, 1)));
    grid.removeEventFilter(&counter);
}

} // namespace
