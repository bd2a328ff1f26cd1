/*
 * Checks what a freshly made string grid starts with and what follows from it: default sizes,
 * texts and flags, the event types it registers, integral-height sizing, clamping, and the loading
 * bracket. CountingGrid counts PaintGrid calls, so the lock tests can tell how many repaints a run
 * of BeginUpdate and EndUpdate causes and how that changes when the grid is invisible. The later
 * tests cover the fixed-row request kept by FixedRowAlways, the horizontal scroll bar inside the
 * integral-height formula, and the high-water mark of the row count.
 */
#include "GridFixture.h"
#include "controls/grid/model/GridAppearance.h"

#include <QCoreApplication>
#include <QStyle>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// Counts the paints the grid gets.
class CountingGrid : public TExStringGrid {
public:
    // Each test resets this to 0 after the first show, so only paints caused by its own steps are
    // counted.
    int paints = 0;

protected:
    void PaintGrid() override
    {
        ++paints;
        // The base painter still runs, so the grid draws as usual; the override only counts.
        TExStringGrid::PaintGrid();
    }
};

TEST(StringGridConstruction, StartsWithItsDefaults)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.DefaultRowHeight(), 22);
    EXPECT_EQ(grid.RowHeights(9), 22);
    EXPECT_EQ(grid.width(), 400);
    EXPECT_EQ(grid.height(), 250);
    EXPECT_EQ(grid.VersionNr(), 33816577);
    EXPECT_EQ(grid.Version(), QStringLiteral("2.4.0.1"));
    EXPECT_EQ(grid.VersionString(), QStringLiteral("2.4.0.1 Mar, 2024"));
    EXPECT_EQ(grid.FloatFormat(), QStringLiteral("%.2f"));
    EXPECT_EQ(grid.CheckTrue(), QStringLiteral("Y"));
    EXPECT_EQ(grid.CheckFalse(), QStringLiteral("N"));
    EXPECT_EQ(grid.FilterDropDownClear(), QStringLiteral("(All)"));
    EXPECT_FALSE(grid.IsWinXP());
    EXPECT_FALSE(grid.UseVCLStyles());
    EXPECT_TRUE(grid.EnhRowColMove());
}

// The fixed cells' gradient starts as colours: the button face is taken
// once, as the grid is made, and a later palette leaves it as it was.
TEST(StringGridConstruction, TheFixedGradientStartsAsColours)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xFFFFFF);
    EXPECT_EQ(grid.Appearance().FenloGradientTo, platform::ColorToRGB(platform::clBtnFace));
}

TEST(StringGridConstruction, RegistersItsEventTypesOnce)
{
    // The type is registered on the first call, and the second call must return the same value, so
    // registration happens once.
    const QEvent::Type done = GridEditDoneMessage();
    EXPECT_GE(int(done), int(QEvent::User));
    EXPECT_EQ(GridEditDoneMessage(), done);
    // The focus message is a different registered type, so the two cannot be mixed up in event
    // handling.
    EXPECT_NE(DTPShiftFocusMessage(), done);
    EXPECT_FALSE(GridCellsClipboardFormat().isEmpty());
}

TEST(StringGridConstruction, IntegralHeightCutsToWholeRows)
{
    TExStringGrid grid;
    grid.setIntegralHeight(true);
    grid.SetBounds(0, 0, 400, 100);
    // Here 98 mod 22 is 10, so the height becomes 100 - 10 + 2 = 92. The 0 in the formula stands
    // where the scroll bar's extent goes, and five columns need no scroll bar.
    EXPECT_EQ(grid.height(), 92); // 100 - ((100 - 0 - 2) mod 22) + 2
    grid.setIntegralHeight(false);
    grid.SetBounds(0, 0, 400, 100);
    // With the flag off, the height asked for is kept.
    EXPECT_EQ(grid.height(), 100);
}

TEST(StringGridConstruction, SelectionColorMixerFactorIsClamped)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.SelectionColorMixerFactor(), 50);
    // Values outside 0..100 are clamped: 150 becomes 100 and -5 becomes 0.
    grid.setSelectionColorMixerFactor(150);
    EXPECT_EQ(grid.SelectionColorMixerFactor(), 100);
    grid.setSelectionColorMixerFactor(-5);
    EXPECT_EQ(grid.SelectionColorMixerFactor(), 0);
}

TEST(StringGridConstruction, NestedLocksRepaintOnce)
{
    CountingGrid grid;
    // The grid is shown and events are processed first, so the initial paint is done before
    // counting starts.
    grid.show();
    QCoreApplication::processEvents();
    grid.paints = 0;
    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.setCells(1, 1, QStringLiteral("a"));
    // One EndUpdate of two leaves the grid locked, so processing events paints nothing.
    grid.EndUpdate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.LockUpdate());
    EXPECT_EQ(grid.paints, 0);
    grid.setCells(2, 2, QStringLiteral("b"));
    // The outer EndUpdate unlocks, and the two cell changes together give exactly one repaint.
    grid.EndUpdate();
    EXPECT_FALSE(grid.LockUpdate());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.paints, 1);
    // An unmatched EndUpdate keeps the count at 0.
    grid.EndUpdate();
    EXPECT_EQ(grid.UpdateCount(), 0);
}

TEST(StringGridConstruction, WritingLockUpdateLocksAndReleasesAsTheCallsDo)
{
    CountingGrid grid;
    grid.show();
    QCoreApplication::processEvents();
    // Each setLockUpdate(true) adds to the count as BeginUpdate does, and turns widget updates
    // off.
    grid.setLockUpdate(true);
    grid.setLockUpdate(true);
    EXPECT_EQ(grid.UpdateCount(), 2);
    EXPECT_FALSE(grid.updatesEnabled());
    // One release of two leaves the count at 1, still locked and with updates off.
    grid.setLockUpdate(false);
    EXPECT_TRUE(grid.LockUpdate());
    EXPECT_FALSE(grid.updatesEnabled());
    grid.paints = 0;
    grid.setLockUpdate(false);
    EXPECT_FALSE(grid.LockUpdate());
    EXPECT_TRUE(grid.updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.paints, 1);
}

TEST(StringGridConstruction, LockingAnInvisibleGridChangesNothingButStartUpdateCounts)
{
    // This grid is never shown. On an invisible grid BeginUpdate does not count, while StartUpdate
    // counts anyway.
    TExStringGrid grid;
    grid.BeginUpdate();
    EXPECT_FALSE(grid.LockUpdate());
    grid.StartUpdate();
    EXPECT_TRUE(grid.LockUpdate());
    // EndUpdate leaves the StartUpdate lock in place here; only ResetUpdate clears it.
    grid.EndUpdate();
    EXPECT_TRUE(grid.LockUpdate());
    grid.ResetUpdate();
    EXPECT_FALSE(grid.LockUpdate());
}

TEST(StringGridConstruction, TheLoadingBracketRunsGridLoaded)
{
    TExStringGrid grid;
    grid.BeginLoading();
    EXPECT_TRUE(grid.Loading());
    EXPECT_FALSE(grid.Loaded());
    grid.EndLoading();
    EXPECT_TRUE(grid.Loaded());
    // After loading, column positions map to themselves: position 3 is column 3.
    EXPECT_EQ(grid.ColumnAtPosition(3), 3);
}

TEST(StringGridConstruction, LoadingShowsTheHeadersAndTakesTheEditorIntoTheNavigation)
{
    TExStringGrid grid;
    grid.BeginLoading();
    grid.setColumnHeaders({QStringLiteral("a"), QStringLiteral("b")});
    // The headers go in by column index at EndLoading, so "b" lands in column 1 over the stale
    // text.
    grid.setCells(1, 0, QStringLiteral("stale"));
    grid.setOptions(grid.Options() | goAlwaysShowEditor);
    grid.setRowCount(14);
    grid.EndLoading();
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("b"));
    // EndLoading moves goAlwaysShowEditor out of Options and into Navigation().AlwaysEdit.
    EXPECT_FALSE(grid.Options().testFlag(goAlwaysShowEditor));
    EXPECT_TRUE(grid.Navigation().AlwaysEdit);
    // The 14 rows set while loading become the high-water mark.
    EXPECT_EQ(grid.MaxRowCount(), 14);
    EXPECT_EQ(grid.MinRowHeight(), grid.DefaultRowHeight());
}

} // namespace

namespace {

TEST(StringGridConstruction, FixedRowsAskedForComeBackWithTheRows)
{
    TExStringGrid grid;
    // With FixedRowAlways, the fixed-row count asked for is remembered. Asking 5 on 3 rows gives
    // 2, which leaves one normal row, and growing to 10 rows brings back 5.
    grid.setFixedRowAlways(true);
    grid.setRowCount(3);
    grid.setFixedRows(5);
    EXPECT_EQ(grid.FixedRows(), 2);
    grid.setRowCount(10);
    EXPECT_EQ(grid.FixedRows(), 5);

    TExStringGrid plain;
    plain.setRowCount(3);
    plain.setFixedRows(5);
    // Without the flag, no request is remembered: whatever count the 3 rows allowed stays after
    // the grid grows.
    const int fixed = plain.FixedRows();
    plain.setRowCount(10);
    EXPECT_EQ(plain.FixedRows(), fixed);
}

// A grid kept to its header row reads it as its fixed row: clearing the
// normal cells leaves the header. Asked for none, it reads none.
TEST(StringGridConstruction, AGridKeptToItsHeaderRowReadsItAsFixed)
{
    TExStringGrid grid;
    grid.setFixedRowAlways(true);
    grid.setColCount(3);
    grid.setRowCount(1);
    grid.setFixedRows(1);
    grid.setCells(1, 0, QStringLiteral("Name"));
    EXPECT_EQ(grid.FixedRows(), 1);
    // ClearNormalCells treats the lone header row as fixed and leaves its text.
    grid.ClearNormalCells();
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Name"));
    grid.setRowCount(3);
    EXPECT_EQ(grid.FixedRows(), 1);
    // Asking for 0 replaces the remembered request, so shrinking back to one row keeps no row
    // fixed.
    grid.setFixedRows(0);
    grid.setRowCount(1);
    EXPECT_EQ(grid.FixedRows(), 0);
}

} // namespace

namespace {

TEST(StringGridConstruction, MoreColumnsThanFitMakeRoomForTheScrollBar)
{
    TExStringGrid grid;
    grid.setIntegralHeight(true);
    grid.SetBounds(0, 0, 400, 100);
    ASSERT_EQ(grid.height(), 92);
    // Twenty columns do not fit in 400, so a horizontal scroll bar appears and its extent hs
    // enters the integral-height formula.
    grid.setColCount(20); // a horizontal scroll bar now
    const int hs = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(grid.height(), 92 - ((92 - hs - 2) % 22) + 2);
}

TEST(StringGridConstruction, TheRowHighWaterMarkFollowsGrowthAndRemoval)
{
    TExStringGrid grid;
    grid.setRowCount(12);
    grid.setRowCount(6);
    EXPECT_EQ(grid.MaxRowCount(), 12) << "a smaller count leaves the mark";
    grid.RemoveRows(2, 2);
    EXPECT_EQ(grid.MaxRowCount(), 10) << "removed rows lower it";
    // After the removal 4 rows are left. Inserting 9 gives 13 rows, which is above the lowered
    // mark of 10, so the mark rises to 13.
    grid.InsertRows(1, 9);
    EXPECT_EQ(grid.MaxRowCount(), 13);
}

} // namespace
