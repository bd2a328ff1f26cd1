// The grid timer's tick on a clock the test moves: typed look-up text
// expires, a resting mouse moves the current cell with Hovering, and
// blinking text repaints only the cells that blink.
#include "../RecordingGrid.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "support/ManualNumberedTimers.h"

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using controls::TExStringGrid;
using controls::TNavigation;
using std::chrono::milliseconds;
using viewtest::RecordingGrid;

// The grid owns the manual timers; clock is a pointer to them that the test keeps so that it can
// move time.
struct GridTimerTickTest : testing::Test {
    RecordingGrid grid;
    testsupport::ManualNumberedTimers *clock = nullptr;
    void SetUp() override
    {
        auto timers = std::make_unique<testsupport::ManualNumberedTimers>();
        clock = timers.get();
        grid.setGridTimers(std::move(timers));
        grid.setScrollBars(controls::ssNone);
        grid.resize(340, 200);
        grid.show();
        QCoreApplication::processEvents();
    }
    // One tick is 500 ms, so tick(n) moves the clock by n ticks.
    void tick(int n = 1) { clock->advance(milliseconds(500 * n)); }
    void flushPaints()
    {
        QCoreApplication::processEvents();
        // Paints still queued are handled first and then forgotten, so the next check sees only
        // what a later tick repaints.
        grid.painted = QRegion();
    }
};

TEST_F(GridTimerTickTest, LookupTextExpiresOnTheFourthTickAfterTheLastKey)
{
    grid.changeNavigation([](TNavigation &n) { n.AutoGotoIncremental = true; });
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.setCells(1, r, QStringLiteral("Meter %1").arg(r));
    EXPECT_EQ(grid.LookupKey(u'M'), QStringLiteral("M"));
    // Two ticks pass after the first key; the second key adds to the text and starts its time
    // again.
    tick(2);
    EXPECT_EQ(grid.LookupKey(u'E'), QStringLiteral("ME")) << "a key within the time adds to the text";
    tick(3);
    EXPECT_EQ(grid.LookupKey(u'T'), QStringLiteral("MET")) << "three ticks later the text still stands";
    // Four ticks after the last key the text is gone, so the next key starts it afresh.
    tick(4);
    EXPECT_EQ(grid.LookupKey(u'M'), QStringLiteral("M")) << "the fourth tick cleared it";
    // 2 + 3 + 4 ticks were given in all, and each one reached the grid.
    EXPECT_EQ(grid.TimerTicks(), 9);

    grid.changeNavigation([](TNavigation &n) { n.AutoGotoIncremental = false; });
    // Ten ticks with incremental look-up off leave "M" in place, so the next key adds to it.
    tick(10);
    EXPECT_EQ(grid.LookupKey(u'E'), QStringLiteral("ME")) << "without incremental look-up nothing expires";
}

// Typed look-up keys collect in the public IncrSearchText; each key starts
// the text's time afresh.
TEST_F(GridTimerTickTest, TypedLookupTextIsPublicAndEachKeyRestartsItsTime)
{
    grid.changeNavigation([](TNavigation &n) {
        n.AutoGotoWhenSorted = true;
        n.AutoGotoIncremental = true;
    });
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.setCells(1, r, QStringLiteral("Meter %1").arg(r));
    QTest::keyClicks(&grid, QStringLiteral("m"));
    EXPECT_EQ(grid.IncrSearchText(), QStringLiteral("m"));
    tick(3);
    QTest::keyClicks(&grid, QStringLiteral("e"));
    tick(3);
    QTest::keyClicks(&grid, QStringLiteral("t"));
    EXPECT_EQ(grid.IncrSearchText(), QStringLiteral("met")) << "kept as typed, searched in capitals";
    // "met" matches "Meter 1" first, so the search runs without regard to case.
    EXPECT_EQ(grid.Row(), 1);
    tick(4);
    EXPECT_EQ(grid.IncrSearchText(), QString());
    grid.setIncrSearchText(QStringLiteral("METER 4"));
    // A backspace takes the last character off the text, and a new digit then finds "METER 5" in
    // row 5.
    QTest::keyClicks(&grid, QStringLiteral("\b"));
    EXPECT_EQ(grid.IncrSearchText(), QStringLiteral("METER "));
    QTest::keyClicks(&grid, QStringLiteral("5"));
    EXPECT_EQ(grid.Row(), 5);
}

TEST_F(GridTimerTickTest, BlinkingRepaintsOnlyTheCellsThatBlink)
{
    grid.setEnableBlink(true);
    flushPaints();
    tick();
    // The first tick turns the blink phase on even when no cell blinks.
    EXPECT_TRUE(grid.GridBlink());
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.painted.isEmpty()) << "no cell blinks: the phase turns, nothing repaints";

    // Blink tags are found in either case, in a normal cell and in a fixed header cell alike.
    grid.setCells(2, 3, QStringLiteral("<p>al<bLInk>arm</blink></p>"));
    grid.setCells(1, 0, QStringLiteral("<BLINK>head</BLINK>"));
    flushPaints();
    tick();
    EXPECT_FALSE(grid.GridBlink());
    QCoreApplication::processEvents();
    const QRect cell23 = QRect(grid.CellRect(2, 3).Left, grid.CellRect(2, 3).Top, grid.CellRect(2, 3).Width(),
                               grid.CellRect(2, 3).Height());
    EXPECT_TRUE(grid.painted.intersects(cell23));
    EXPECT_TRUE(grid.painted.contains(QPoint(grid.CellRect(1, 0).Left + 3, grid.CellRect(1, 0).Top + 3)));
    // A cell without a blink tag is not repainted.
    EXPECT_FALSE(grid.painted.contains(QPoint(grid.CellRect(3, 4).Left + 3, grid.CellRect(3, 4).Top + 3)));

    grid.setEnableBlink(false);
    tick();
    // With blinking off, a tick no longer turns the phase, so it stays off.
    EXPECT_FALSE(grid.GridBlink()) << "blinking off leaves the phase";
}

TEST_F(GridTimerTickTest, HoveringMovesTheCurrentCellToANormalCellUnderARestingMouse)
{
    grid.setHovering(true);
    const auto restOn = [&](int col, int row) {
        const auto r = grid.CellRect(col, row);
        // The mouse rests 5 pixels inside the cell's top-left corner, given in screen coordinates.
        QCursor::setPos(grid.mapToGlobal(QPoint(r.Left + 5, r.Top + 5)));
    };
    restOn(3, 2);
    // The test needs a platform that can really place the cursor over the grid; elsewhere it is
    // skipped.
    if (QApplication::widgetAt(QCursor::pos()) != &grid)
        GTEST_SKIP() << "this platform plugin places no cursor";
    tick();
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    restOn(0, 4);
    tick();
    // Column 0 and row 0 are fixed, so resting on them leaves the current cell where it was.
    EXPECT_EQ(grid.Row(), 2) << "a fixed cell does not move it";
    restOn(2, 0);
    tick();
    EXPECT_EQ(grid.Col(), 3);

    grid.setHovering(false);
    restOn(1, 1);
    tick();
    // With Hovering off, resting on (1, 1) leaves column 3 current.
    EXPECT_EQ(grid.Col(), 3);

    grid.setHovering(true);
    grid.setDesigning(true);
    tick();
    EXPECT_EQ(grid.Col(), 3) << "a grid being designed keeps its cell";
    grid.setDesigning(false);
}

} // namespace
