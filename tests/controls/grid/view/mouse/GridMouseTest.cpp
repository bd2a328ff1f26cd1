// Clicks, double clicks, right clicks and the wheel on the string grid,
// sent as real mouse events; links reach the desktop only as web or mail
// addresses.
#include "../MouseEvents.h"
#include "../RecordingGrid.h"

#include "controls/base/widget/ParentWheel.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/view/mouse/AnchorTarget.h"
#include "controls/grid/view/scrolling/MetroScrollBars.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/ShellOpen.h"
#include "support/ManualNumberedTimers.h"

#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>

#include <vector>

namespace {

using controls::TExStringGrid;
using controls::TMouseActions;
using viewtest::centre;
using viewtest::RecordingGrid;

// One recorded cell event, stored as row then column to match the handlers' (ARow, ACol) order,
// while at() and CellRect take the column first. The defaulted == lets EXPECT_EQ compare whole
// vectors of them.
struct Click {
    int row;
    int col;
    friend bool operator==(const Click &, const Click &) = default;
};

// Shared fixture: a 4-column, 8-row string grid of 300×250 pixels whose cell handlers append to
// the vectors below, so each test reads back what fired and in what order.
struct GridMouseTest : testing::Test {
    RecordingGrid grid;
    // Every OnClickCell call, in arrival order.
    std::vector<Click> clicks;
    // Every OnDblClickCell call, in arrival order.
    std::vector<Click> dblClicks;
    // Names of the double-click events, interleaved, so a test can check that OnDblClick precedes
    // OnDblClickCell.
    std::vector<QString> order;

    void SetUp() override
    {
        // With no scroll bars shown, every pixel position the tests compute from CellRect depends
        // only on column widths and row heights.
        grid.setScrollBars(controls::ssNone);
        grid.setColCount(4);
        grid.setRowCount(8);
        grid.resize(300, 250);
        // Fills every cell, fixed ones included, with "col:row" text; for example, cell (2,5)
        // reads "2:5".
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.setCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
        grid.OnClickCell = [this](TExStringGrid *, int ARow, int ACol) { clicks.push_back({ARow, ACol}); };
        grid.OnDblClickCell = [this](TExStringGrid *, int ARow, int ACol) {
            dblClicks.push_back({ARow, ACol});
            order.push_back(QStringLiteral("DblClickCell"));
        };
        // Only the order is recorded here, since OnDblClick carries no cell.
        grid.OnDblClick = [this](QObject *) { order.push_back(QStringLiteral("DblClick")); };
    }
    // Pixel centre of a cell; the arguments are column first, then row.
    QPoint at(int col, int row) const { return centre(grid.CellRect(col, row)); }
    // Shows the grid and lets every pending paint happen.
    void settle()
    {
        // Posted events, such as queued updates, are delivered before the event loop runs, so
        // `painted` holds the complete repaint once this returns.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(GridMouseTest, PressOnARowSelectCellMovesTheRowRepaintsTwoRowsAndFiresOnClickCellOnce)
{
    grid.setOptions(grid.Options() | controls::goRowSelect);
    grid.show();
    settle();
    // Clears what the first show painted, so only the repaint caused by the click below is
    // checked.
    grid.painted = QRegion();

    viewtest::click(grid, at(2, 5));
    settle();

    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(clicks, (std::vector<Click>{{5, 2}}));
    // Only the rows left and entered are painted again.
    const QRect oldRow(0, grid.CellRect(1, 1).Top, grid.width(), grid.RowHeights(1));
    const QRect newRow(0, grid.CellRect(1, 5).Top, grid.width(), grid.RowHeights(5));
    EXPECT_FALSE(grid.painted.isEmpty());
    // Taking both row bands away must leave nothing. Any remainder is painting outside the two
    // rows, and its top is streamed to show where it lies.
    EXPECT_TRUE((grid.painted - QRegion(oldRow) - QRegion(newRow)).isEmpty()) << grid.painted.boundingRect().top();
}

// What a press paints beyond the cells it selects: the hot header of the
// list-view look, and the headers of the old and the new active cell when
// they show it.
TEST_F(GridMouseTest, APressRepaintsTheHotHeaderAndTheActiveCellsHeaders)
{
    // Range selection plus the RowSelect mouse action, so a later press on a row header selects
    // that row.
    grid.setOptions(grid.Options() | controls::goRangeSelect);
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    grid.show();
    settle();
    // CellRect gives a platform rectangle, and QRegion::contains needs a QRect.
    const auto cellRect = [this](int col, int row) { return platform::toQRect(grid.CellRect(col, row)); };

    grid.setLook(controls::glListView);
    // Hovering over the header first makes it the hot header, which the press then turns into the
    // pressed one.
    viewtest::moveTo(grid, at(2, 0));
    settle();
    grid.painted = QRegion();
    // Only the press is sent, so the repaint checked is the one for the pressed state, before any
    // release.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(2, 0));
    settle();
    EXPECT_TRUE(grid.painted.contains(cellRect(2, 0))) << "the hot header is pressed";
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, at(2, 0));
    // The row-header part of the test runs in the classic look.
    grid.setLook(controls::glClassic);
    settle();

    // A press on a row's header selects it: the header of the old active
    // column repaints only where the grid shows the active cell.
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        grid.setActiveCellShow(show);
        // Column 2 becomes the active column, so its header at (2,0) is the one whose repaint is
        // checked.
        grid.FocusCell(2, 2);
        // The hover over the fixed column turns on row mode before the press.
        viewtest::moveTo(grid, at(0, 5));
        settle();
        grid.painted = QRegion();
        viewtest::click(grid, at(0, 5));
        settle();
        EXPECT_EQ(grid.Row(), 5);
        // The header is in the repainted area exactly when the active cell is shown; for example,
        // show == false expects contains() to be false.
        EXPECT_EQ(grid.painted.contains(cellRect(2, 0)), show);
    }
}

TEST_F(GridMouseTest, PressOnAHeaderFiresWithoutSelecting)
{
    // Row 0 is the fixed header row. The event reports it, but Row and Col keep their starting
    // values of 1 and 1.
    viewtest::click(grid, at(2, 0));
    EXPECT_EQ(clicks, (std::vector<Click>{{0, 2}}));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridMouseTest, DoubleClickFiresOnDblClickThenOnDblClickCell)
{
    viewtest::doubleClick(grid, at(3, 4));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("DblClick"), QStringLiteral("DblClickCell")}));
    EXPECT_EQ(dblClicks, (std::vector<Click>{{4, 3}}));
    // The first press of the pair selected the cell; the second is no new click.
    EXPECT_EQ(clicks, (std::vector<Click>{{4, 3}}));
}

TEST_F(GridMouseTest, RefusedOnCanClickCellChangesNothing)
{
    int mouseDowns = 0;
    // Counts OnMouseDown, to show that a refused press also never reaches the owner as a
    // mouse-down.
    grid.OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) { ++mouseDowns; };
    // Allows every row except 6.
    grid.OnCanClickCell = [](TExStringGrid *, int ARow, int, bool &Allow) { Allow = ARow != 6; };
    viewtest::click(grid, at(2, 6));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(mouseDowns, 0);
    // Row 5 is allowed, so the same kind of press now selects and reaches OnMouseDown once.
    viewtest::click(grid, at(2, 5));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(mouseDowns, 1);
}

// A descendant hears the click processing, and the owner's OnClick comes
// from the grid's own part of it.
class ClickHearingGrid : public RecordingGrid {
public:
    std::vector<QString> heard;

protected:
    // Records Col and Row as they stand when the click is processed, which is after the press
    // moved the current cell. It then calls the base, which in this test is what produces OnClick.
    void GridClick() override
    {
        heard.push_back(QStringLiteral("GridClick %1:%2").arg(Col()).arg(Row()));
        RecordingGrid::GridClick();
    }
};

TEST(GridClick, EachCellClickReachesTheOverrideAndThroughItOnClick)
{
    // Builds its own grid with the fixture's settings, because the fixture's member is a plain
    // RecordingGrid and not this subclass.
    ClickHearingGrid grid;
    grid.setScrollBars(controls::ssNone);
    grid.setColCount(4);
    grid.setRowCount(8);
    grid.resize(300, 250);
    grid.OnClick = [&](QObject *) { grid.heard.push_back(QStringLiteral("OnClick")); };
    viewtest::click(grid, centre(grid.CellRect(2, 5)));
    viewtest::click(grid, centre(grid.CellRect(3, 6)));
    // Each click yields its GridClick entry followed by its OnClick, so OnClick never comes before
    // the override has run.
    EXPECT_EQ(grid.heard, (std::vector<QString>{QStringLiteral("GridClick 2:5"), QStringLiteral("OnClick"),
                                                QStringLiteral("GridClick 3:6"), QStringLiteral("OnClick")}));
}

TEST_F(GridMouseTest, CheckBoxTogglesOnEveryPressInsideIt)
{
    // goEditing makes the check box respond to presses.
    grid.setOptions(grid.Options() | controls::goEditing);
    // The box in cell (2,3) starts unchecked.
    grid.AddCheckBox(2, 3, false, false);
    std::vector<bool> mouseUps;
    grid.OnCheckBoxMouseUp = [&](TExStringGrid *, int, int, bool State) { mouseUps.push_back(State); };
    const platform::TRect r = grid.CellRect(2, 3);
    // A point 4 pixels inside the cell's top-left corner, where the test expects the box to be
    // drawn.
    const QPoint box(r.Left + 4, r.Top + 4);
    bool state = true;
    viewtest::click(grid, box);
    ASSERT_TRUE(grid.GetCheckBoxState(2, 3, state));
    EXPECT_TRUE(state);
    viewtest::click(grid, box);
    ASSERT_TRUE(grid.GetCheckBoxState(2, 3, state));
    EXPECT_FALSE(state);
    // Each release reports the state after its toggle: true after the first press, false after the
    // second.
    EXPECT_EQ(mouseUps, (std::vector<bool>{true, false}));
}

// A fixed column's check box and radio group tell their release only
// where the fixed columns take part in sorting.
TEST_F(GridMouseTest, FixedColumnControlsTellTheirReleaseWithSortSettingsFixedCols)
{
    // goEditing lets presses change the box and the radio group.
    grid.setOptions(grid.Options() | controls::goEditing);
    grid.AddCheckBox(0, 3, false, false);
    // The radio group gets two choices; its third argument, 0, is used as the starting index.
    QStringList options{QStringLiteral("a"), QStringLiteral("b")};
    grid.AddRadio(0, 5, 0, 1, &options);
    std::vector<QString> heard;
    grid.OnCheckBoxMouseUp = [&](TExStringGrid *, int c, int r, bool s) {
        heard.push_back(QStringLiteral("check %1,%2 %3").arg(c).arg(r).arg(s));
    };
    grid.OnRadioMouseUp = [&](TExStringGrid *, int c, int r, int i) {
        heard.push_back(QStringLiteral("radio %1,%2 %3").arg(c).arg(r).arg(i));
    };
    const platform::TRect box = grid.CellRect(0, 3);
    const platform::TRect radio = grid.CellRect(0, 5);
    for (const bool sortFixed : {false, true}) {
        heard.clear();
        // Only the FixedCols part of the sort settings changes between the two passes.
        grid.changeSortSettings([&](controls::TSortSettings &s) { s.FixedCols = sortFixed; });
        viewtest::click(grid, QPoint(box.Left + 4, box.Top + 4));
        viewtest::click(grid, QPoint(radio.Left + 4, radio.Top + 4));
        bool state = false;
        // The states are read back after the presses, so the expected strings match whatever the
        // presses set. The check is only whether the release events were reported.
        grid.GetCheckBoxState(0, 3, state);
        int idx = -1;
        grid.GetRadioIdx(0, 5, idx);
        // With FixedCols on, both releases arrive in press order; with it off, neither is
        // reported.
        if (sortFixed)
            EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("check 0,3 %1").arg(state),
                                                   QStringLiteral("radio 0,5 %1").arg(idx)}));
        else
            EXPECT_TRUE(heard.empty());
    }
}

// With NoScrollOnPartialRow a press on the partly shown last row selects
// it where it stands; the press's own release is the only one told.
TEST_F(GridMouseTest, APressOnThePartlyShownRowSelectsItWithoutScrolling)
{
    // Thirty rows no longer fit in 250 pixels, so a row is cut off at the bottom.
    grid.setRowCount(30);
    grid.changeMouseActions([](TMouseActions &m) { m.NoScrollOnPartialRow = true; });
    std::vector<QString> heard;
    grid.OnMouseUp = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int X, int Y) {
        heard.push_back(QStringLiteral("up %1,%2").arg(X).arg(Y));
    };
    grid.OnClick = [&](QObject *) { heard.push_back(QStringLiteral("click")); };
    // The first row below the fully shown ones. For example, with TopRow 1 and seven whole rows
    // visible, this is row 8.
    const int partial = grid.TopRow() + grid.VisibleRowCount();
    const platform::TRect r = grid.CellRect(2, partial);
    // These asserts make sure the row really straddles the bottom edge. Otherwise the test would
    // not involve a partly shown row.
    ASSERT_LT(r.Top, grid.height());
    ASSERT_GT(r.Bottom, grid.height());
    // Three pixels below the row's top, inside the part that is shown.
    const QPoint p(centre(r).x(), r.Top + 3);
    viewtest::click(grid, p);
    // The view did not scroll: the top row is still 1.
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), partial);
    // The list holds one "up" entry at the press point and no "click" entry.
    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("up %1,%2").arg(p.x()).arg(p.y())});
}

// Without goEditing the box ignores presses unless the control look overrides this.
TEST_F(GridMouseTest, ReadOnlyCheckBoxStaysUnlessCheckAlwaysActive)
{
    grid.AddCheckBox(2, 3, false, false);
    const platform::TRect r = grid.CellRect(2, 3);
    bool state = true;
    viewtest::click(grid, QPoint(r.Left + 4, r.Top + 4));
    ASSERT_TRUE(grid.GetCheckBoxState(2, 3, state));
    EXPECT_FALSE(state) << "no goEditing: the box is read-only";
    // The look is copied, changed and set back as a whole, since the setter takes the full struct.
    controls::TGridControlLook look = grid.ControlLook();
    look.CheckAlwaysActive = true;
    grid.setControlLook(look);
    viewtest::click(grid, QPoint(r.Left + 4, r.Top + 4));
    ASSERT_TRUE(grid.GetCheckBoxState(2, 3, state));
    EXPECT_TRUE(state);
}

// Disjunct cells: a range selected joins the list whole, a plain click
// starts the list afresh with its cell.
TEST_F(GridMouseTest, ASelectedRangeJoinsTheDisjunctCells)
{
    // DisjunctCellSelect keeps a list of separate selected cells instead of one rectangle.
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
    grid.show();
    settle();
    click(grid, at(1, 1));
    // Shift extends from (1,1) to (2,3), covering rows 1–3 of columns 1–2.
    click(grid, at(2, 3), Qt::LeftButton, Qt::ShiftModifier);
    // The count is 3 rows × 2 columns = 6.
    EXPECT_EQ(grid.SelectedCellsCount(), 6);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_TRUE(grid.SelectedCells(c, r)) << c << "," << r;
    // A plain click with no modifier replaces the list with its one cell.
    click(grid, at(3, 5));
    EXPECT_EQ(grid.SelectedCellsCount(), 1);
    EXPECT_TRUE(grid.SelectedCells(3, 5));
}

TEST_F(GridMouseTest, RightClickSelectsOnlyWithSelectOnRightClickAndAlwaysFires)
{
    std::vector<Click> rightClicks;
    grid.OnRightClickCell = [&](TExStringGrid *, int ARow, int ACol) { rightClicks.push_back({ARow, ACol}); };
    // Without SelectOnRightClick the current row stays at 1, but the handler still fires.
    viewtest::click(grid, at(2, 4), Qt::RightButton);
    EXPECT_EQ(grid.Row(), 1);
    grid.changeMouseActions([](TMouseActions &m) { m.SelectOnRightClick = true; });
    viewtest::click(grid, at(2, 4), Qt::RightButton);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    // The bottom-right corner of the widget, which the test treats as outside every cell. The
    // handler gets (-1,-1) there.
    viewtest::click(grid, QPoint(grid.width() - 2, grid.height() - 2), Qt::RightButton);
    // Three entries, one for each right click, whether or not it selected anything.
    EXPECT_EQ(rightClicks, (std::vector<Click>{{4, 2}, {4, 2}, {-1, -1}}));
}

TEST_F(GridMouseTest, ARightClickInsideARowSelectionWithAMenuKeepsItOutsideSelectsItsRow)
{
    grid.OnRightClickCell = [](TExStringGrid *, int, int) {};
    grid.changeMouseActions([](TMouseActions &m) {
        m.SelectOnRightClick = true;
        m.DisjunctRowSelect = true;
    });
    // Each case gives the menu policy, the row that is right-clicked, and the real rows expected
    // to be selected afterwards.
    struct Case {
        Qt::ContextMenuPolicy menu;
        int row;
        std::vector<int> selected;
    };
    // With a custom menu, a press on row 3 inside the {2,3} selection keeps it, while row 5
    // replaces it with {5}. With the default menu policy, row 3 alone is kept.
    for (const Case &c : {Case{Qt::CustomContextMenu, 3, {2, 3}}, Case{Qt::CustomContextMenu, 5, {5}},
                          Case{Qt::DefaultContextMenu, 3, {3}}}) {
        grid.setContextMenuPolicy(c.menu);
        // Each case starts again from rows 2 and 3 selected.
        grid.ClearRowSelect();
        grid.setRowSelect(2, true);
        grid.setRowSelect(3, true);
        viewtest::click(grid, at(1, c.row), Qt::RightButton);
        std::vector<int> selected;
        // Starts at 1 to skip the fixed header row.
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.RowSelect(r))
                selected.push_back(r);
        EXPECT_EQ(selected, c.selected) << c.row << " " << int(c.menu);
    }
}

TEST_F(GridMouseTest, HeaderMoveGivesColumnModeExceptNearASizingBorder)
{
    // ColSelect makes hovering over a column header switch on column mode. goColSizing adds sizing
    // borders at header edges.
    grid.changeMouseActions([](TMouseActions &m) { m.ColSelect = true; });
    grid.setOptions(grid.Options() | controls::goColSizing);
    const platform::TRect r = grid.CellRect(2, 0);
    viewtest::moveTo(grid, centre(r));
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msColumn);
    // Two pixels from the right border, the sizing zone has priority, so the mode returns to
    // normal.
    viewtest::moveTo(grid, QPoint(r.Right - 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal);
    viewtest::moveTo(grid, centre(r));
    // Leaving the widget also ends column mode.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&grid, &leave);
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal);
}

TEST_F(GridMouseTest, ACursorTheProgramSetsEndsTheColumnModeTheGridsOwnDoNot)
{
    grid.changeMouseActions([](TMouseActions &m) { m.ColSelect = true; });
    const platform::TRect r = grid.CellRect(2, 0);
    viewtest::moveTo(grid, centre(r));
    ASSERT_EQ(grid.MouseSelectMode(), TExStringGrid::msColumn);
    // The grid setting its own column cursor again does not count as an outside cursor change.
    viewtest::moveTo(grid, centre(r) + QPoint(3, 0)); // the grid sets its column cursor again
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msColumn);
    // A cursor set from outside the grid's mouse handling ends column mode.
    grid.setCursor(Qt::IBeamCursor);
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal);
    // A press now selects no column.
    viewtest::click(grid, centre(r));
    // A whole-column selection would reach the last row, so Bottom below RowCount - 1 shows no
    // column was taken.
    EXPECT_NE(grid.Selection().Bottom, grid.RowCount() - 1) << "no whole column";
}

TEST_F(GridMouseTest, AColumnHeaderDragOverTheFixedColumnsSelectsToTheFirstNormalColumn)
{
    grid.changeMouseActions([](TMouseActions &m) { m.ColSelect = true; });
    const QPoint start = at(3, 0);
    viewtest::moveTo(grid, start);
    ASSERT_EQ(grid.MouseSelectMode(), TExStringGrid::msColumn);
    // The press in column 3's header starts a column drag.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
    viewtest::dragMove(grid, at(2, 0));
    EXPECT_EQ(grid.Selection().Left, 2);
    EXPECT_EQ(grid.Selection().Right, 3);
    // Over a fixed column the selection reaches the first normal one.
    viewtest::dragMove(grid, at(0, 2));
    EXPECT_EQ(grid.Selection().Left, 1);
    EXPECT_EQ(grid.Selection().Right, 3);
    // Past the last column the pointer is on no column: the selection stays.
    viewtest::dragMove(grid, QPoint(grid.width() - 2, start.y()));
    EXPECT_EQ(grid.Selection().Left, 1);
    EXPECT_EQ(grid.Selection().Right, 3);
    // The release ends the drag, so no capture carries over.
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(grid.width() - 2, start.y()));
}

TEST_F(GridMouseTest, AColumnHeaderDragPastTheLastColumnKeepsTheColumnsDraggedOver)
{
    grid.changeMouseActions([](TMouseActions &m) { m.ColSelect = true; });
    const QPoint start = at(2, 0);
    viewtest::moveTo(grid, start);
    ASSERT_EQ(grid.MouseSelectMode(), TExStringGrid::msColumn);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
    viewtest::dragMove(grid, at(3, 0));
    ASSERT_EQ(grid.Selection().Left, 2);
    ASSERT_EQ(grid.Selection().Right, 3);
    // A little past the last column: not the columns left of the start.
    const QPoint past(grid.CellRect(3, 0).Right + 8, start.y());
    ASSERT_LT(past.x(), grid.width());
    viewtest::dragMove(grid, past);
    EXPECT_EQ(grid.Selection().Left, 2);
    EXPECT_EQ(grid.Selection().Right, 3);
    // A column selection covers every non-fixed row, from FixedRows to RowCount - 1.
    EXPECT_EQ(grid.Selection().Top, grid.FixedRows());
    EXPECT_EQ(grid.Selection().Bottom, grid.RowCount() - 1);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, past);
}

TEST_F(GridMouseTest, RowModeOnTheFixedColumnButNotOnAFloatingFooterRow)
{
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    // A shown footer row makes the last row a floating footer.
    grid.setFooterRowShown(true);
    viewtest::moveTo(grid, at(0, 3));
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msRow);
    // Even in the fixed column, the footer row does not turn on row mode.
    viewtest::moveTo(grid, at(0, grid.RowCount() - 1));
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal);
    // A press in row mode selects the whole row.
    viewtest::moveTo(grid, at(0, 4));
    viewtest::click(grid, at(0, 4));
    const controls::TGridRect sel = grid.Selection();
    EXPECT_EQ(sel.Top, 4);
    EXPECT_EQ(sel.Bottom, 4);
    // A whole row spans from the first non-fixed column to the last column.
    EXPECT_EQ(sel.Left, grid.FixedCols());
    EXPECT_EQ(sel.Right, grid.ColCount() - 1);
}

TEST_F(GridMouseTest, ARowDragThatScrollsUpKeepsRowModeOverTheHeader)
{
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    // Forty rows with the top at 4 leave rows above the view, so the drag can scroll up.
    grid.setRowCount(40);
    grid.setTopRow(4);
    viewtest::moveTo(grid, at(0, 6));
    // The press on row 6 in the fixed column starts a row drag.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, at(0, 6));
    const QPoint header = at(0, 0);
    // Each move over the header scrolls up by one row (4→3→2→1), and row mode stays on through
    // every step.
    for (int top = 3; top >= 1; --top) {
        viewtest::dragMove(grid, header);
        EXPECT_EQ(grid.TopRow(), top);
        EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msRow) << "scrolled up to " << top;
    }
    // A fifth move finds nothing above row 1, so the mode drops to normal.
    viewtest::dragMove(grid, header);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.MouseSelectMode(), TExStringGrid::msNormal) << "at the top nothing scrolled";
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, header);
}

// --- wheel ---------------------------------------------------------------------------------------

TEST_F(GridMouseTest, WheelMoveSelectionNeverReachesTheFooterRows)
{
    // Two footer rows out of eight make rows 6 and 7 footers, so row 5 (RowCount - 3) is the last
    // data row.
    grid.setFixedFooters(2);
    grid.setWheelScrollLines(3);
    // `true` means a downward notch. Four notches of 3 lines from row 1 would reach row 13, but
    // stop at row 5.
    for (int notch = 0; notch < 4; ++notch)
        viewtest::wheel(grid, at(1, 2), true);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 3);
    // One upward notch moves 3 rows, from 5 to 2, which is RowCount - 6.
    viewtest::wheel(grid, at(1, 2), false);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 6);
}

TEST_F(GridMouseTest, WheelOffDoesNothingAtAll)
{
    grid.setEnableWheel(false);
    // Setting an increment shows that even a configured step does nothing while the wheel is off.
    grid.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 1; });
    int wheelEvents = 0;
    grid.OnMouseWheelDown = [&](TExStringGrid *, platform::TShiftState, QPoint, bool &) { ++wheelEvents; };
    const int top = grid.TopRow();
    viewtest::wheel(grid, at(1, 2), true);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), top);
    EXPECT_EQ(wheelEvents, 0);
}

TEST_F(GridMouseTest, WheelIncrementStepsAndTellsTheOwner)
{
    grid.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 2; });
    int wheelEvents = 0;
    grid.OnMouseWheelDown = [&](TExStringGrid *, platform::TShiftState, QPoint, bool &) { ++wheelEvents; };
    viewtest::wheel(grid, at(1, 2), true);
    // The increment of 2 overrides the scroll lines and moves row 1 to row 3. The owner is told
    // once.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(wheelEvents, 1);
}

TEST_F(GridMouseTest, WheelScrollMovesTheViewNotTheCell)
{
    grid.setRowCount(40);
    grid.changeMouseActions([&](TMouseActions &m) { m.WheelAction = controls::TWheelAction::waScroll; });
    grid.setWheelScrollLines(3);
    viewtest::wheel(grid, at(1, 2), true);
    // Scroll mode moves the top row by 3 lines, from 1 to 4, and leaves the current cell at row 1.
    EXPECT_EQ(grid.TopRow(), 4);
    EXPECT_EQ(grid.Row(), 1);
    viewtest::wheel(grid, at(1, 2), false);
    EXPECT_EQ(grid.TopRow(), 1);
}

// The parent hears the wheel first and may keep it.
class WheelKeeper : public QObject {
public:
    int seen = 0;
    // Consumes only wheel events, counting them. Any other event passes on to the grid.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        ++seen;
        return true;
    }
};

TEST_F(GridMouseTest, ParentFilterTakesTheWheelBeforeTheGrid)
{
    WheelKeeper keeper;
    // The filter sits on the grid itself, so it sees the wheel before the grid's own handler.
    grid.installEventFilter(&keeper);
    viewtest::wheel(grid, at(1, 2), true);
    EXPECT_EQ(keeper.seen, 1);
    // The row stays at 1 because the grid never got the wheel.
    EXPECT_EQ(grid.Row(), 1);
}

// A parent that scrolls a panel of controls and takes the wheel it is
// offered, or leaves it.
class WheelPanel : public QWidget {
public:
    bool takes = false;
    std::vector<QPointF> offers;

protected:
    bool event(QEvent *event) override
    {
        // Only the grid's custom parent-wheel event is handled here. Everything else goes to
        // QWidget.
        if (event->type() != controls::TParentWheelEvent::Kind())
            return QWidget::event(event);
        const auto *offer = static_cast<controls::TParentWheelEvent *>(event);
        offers.push_back(offer->position());
        // In Qt's convention, (0,-120) is one standard notch of a downward turn.
        EXPECT_EQ(offer->angleDelta(), QPoint(0, -120));
        // The accepted flag reports the choice. The event returns true in both cases, so the flag
        // alone carries the decision.
        event->setAccepted(takes);
        return true;
    }
};

TEST_F(GridMouseTest, TheParentIsOfferedTheWheelFirstAndMayTakeIt)
{
    WheelPanel panel;
    grid.setParent(&panel);
    // The offset of (20,30) makes the offered position differ from the grid-local one.
    grid.move(20, 30);
    grid.setWheelScrollLines(3);
    const QPoint p = at(1, 2);
    for (const bool takes : {true, false}) {
        panel.takes = takes;
        panel.offers.clear();
        // Resetting row 1 for each pass makes the two outcomes comparable.
        grid.FocusCell(1, 1);
        EXPECT_TRUE(viewtest::wheel(grid, p, true)) << "the wheel goes no further than the grid";
        // The position is offered in the panel's coordinates: the grid point plus its (20,30)
        // offset.
        EXPECT_EQ(panel.offers, std::vector<QPointF>{QPointF(p + QPoint(20, 30))});
        // When the panel takes the wheel, the row stays at 1. When it leaves it, the grid moves 3
        // lines, to row 4.
        EXPECT_EQ(grid.Row(), takes ? 1 : 4) << (takes ? "taken" : "left");
    }
    // Detaches the grid before the panel goes out of scope. A QWidget deletes its children, and
    // the fixture still owns the grid.
    grid.setParent(nullptr);
}

TEST_F(GridMouseTest, WheelNotificationWithScrollActionOnlyAsksTheOwner)
{
    grid.changeMouseActions([&](TMouseActions &m) { m.WheelAction = controls::TWheelAction::waScroll; });
    // The owner marks the upward wheel as handled; there is no downward handler.
    grid.OnMouseWheelUp = [](TExStringGrid *, platform::TShiftState, QPoint, bool &Handled) { Handled = true; };
    // The return value reflects the owner's Handled flag. With no downward handler the return is
    // false, and in scroll mode neither call moves the row.
    EXPECT_TRUE(grid.GridWheelUp({}, QPoint()));
    EXPECT_FALSE(grid.GridWheelDown({}, QPoint()));
    EXPECT_EQ(grid.Row(), 1);
}

// The wheel a control passes on moves the current row as the wheel over
// the grid does: it stops above the fixed footer rows.
TEST_F(GridMouseTest, AWheelPassedOnStopsAboveTheFooterRows)
{
    grid.setFixedFooters(2);
    // Row 5 is the last data row above the two footers.
    const int lastData = grid.RowCount() - 3;
    // Starting at row 4, the first call moves to row 5 and the other three stop there.
    grid.FocusCell(1, lastData - 1);
    for (int i = 0; i < 4; ++i)
        grid.GridWheelDown({}, QPoint());
    EXPECT_EQ(grid.Row(), lastData);
    EXPECT_EQ(grid.Col(), 1);
}

// A wheel that a control inside the grid leaves comes to the grid as a
// notification; over a cell, or over the grid's own thin bar, it is the
// grid's own wheel.
TEST_F(GridMouseTest, AWheelLeftByAControlInsideIsANotification)
{
    enum Over { Cell, Control, ThinBar };
    struct Case {
        Over over;
        controls::TWheelAction action;
        int row;
        int top;
        int asked;
    };
    // Each row of the table gives the position, the wheel action, and the expected current row,
    // top row and owner calls. A wheel left by the control moves the selection one row (to 2) but
    // scrolls nothing and only asks the owner. Over a cell or the thin bar, the grid's own 3-line
    // step applies.
    const Case cases[] = {
        {Control, controls::TWheelAction::waMoveSelection, 2, 1, 0},
        {Cell, controls::TWheelAction::waMoveSelection, 4, 1, 0},
        {Control, controls::TWheelAction::waScroll, 1, 1, 1},
        {Cell, controls::TWheelAction::waScroll, 1, 4, 0},
        {ThinBar, controls::TWheelAction::waScroll, 1, 4, 0},
    };
    grid.setRowCount(40);
    grid.setWheelScrollLines(3);
    // The metro scroll type gives the grid a thin bar widget of its own, which is checked below.
    grid.setScrollType(controls::ssMetro);
    grid.show();
    // A child widget covers part of cell (1,2), so a wheel over it reaches that child first.
    QWidget control(&grid);
    control.setGeometry(grid.CellRect(1, 2).Left, grid.CellRect(1, 2).Top, 40, 12);
    control.show();
    ASSERT_NE(grid.VertScrollControl(), nullptr);
    int asked = 0;
    grid.OnMouseWheelDown = [&](TExStringGrid *, platform::TShiftState, QPoint, bool &) { ++asked; };
    for (const Case &c : cases) {
        // Top row, current cell and counter are reset for each case, so the cases do not depend on
        // each other.
        grid.changeMouseActions([&](TMouseActions &m) { m.WheelAction = c.action; });
        grid.setTopRow(1);
        grid.FocusCell(1, 1);
        asked = 0;
        // `this->at` is needed here because the local `at` hides the member function.
        const QPoint at = c.over == Control   ? control.geometry().center()
                          : c.over == ThinBar ? grid.VertScrollControl()->geometry().center()
                                              : this->at(2, 3);
        viewtest::wheel(grid, at, true);
        EXPECT_EQ(grid.Row(), c.row) << c.over << int(c.action);
        EXPECT_EQ(grid.TopRow(), c.top) << c.over << int(c.action);
        EXPECT_EQ(asked, c.asked) << c.over << int(c.action);
    }
}

// --- the grid's timer -----------------------------------------------------------------------------

class TickingGrid : public TExStringGrid {
public:
    std::vector<int> ticks;

protected:
    // Records each timer id. The base is not called, so the test only sees which ids arrive.
    void GridTimer(int id) override { ticks.push_back(id); }
};

TEST(GridTimer, Timer111RunsEvery500msFromTheFirstShow)
{
    TickingGrid grid;
    auto timers = std::make_unique<testsupport::ManualNumberedTimers>();
    // The reference stays valid after the move, because the grid owns the same object.
    testsupport::ManualNumberedTimers &clock = *timers;
    grid.setGridTimers(std::move(timers));
    // Before the first show the grid has no window, so no timer is set.
    EXPECT_FALSE(clock.isTimerSet(TExStringGrid::GridTimerID)) << "no window yet";
    grid.show();
    ASSERT_TRUE(clock.isTimerSet(TExStringGrid::GridTimerID));
    EXPECT_EQ(clock.interval(TExStringGrid::GridTimerID), std::chrono::milliseconds(500));
    // 1600 ms at a 500 ms interval gives ticks at 500, 1000 and 1500, which is three ticks.
    clock.advance(std::chrono::milliseconds(1600));
    EXPECT_EQ(grid.ticks, (std::vector<int>{111, 111, 111}));
    grid.hide();
    grid.show();
    // Another 500 ms reaches 2100 ms and gives one tick, for a total of four. A second timer would
    // have added more.
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(grid.ticks.size(), 4u) << "showing again starts no second timer";
}

// --- links ---------------------------------------------------------------------------------------

TEST(AnchorTarget, OnlyWebAndMailAddressesReachTheShell)
{
    struct Case {
        const char *anchor;
        const char *target; // nullptr: not opened
    };
    const Case cases[] = {
        {"http://example.org/a", "http://example.org/a"},
        {"HTTPS://Example.org", "HTTPS://Example.org"},
        {"MailTo:someone@example.org", "MailTo:someone@example.org"},
        {"www.example.org", "http://www.example.org"},
        {"  https://example.org  ", "https://example.org"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"see http://example.org", nullptr},
        {"ftp://example.org", nullptr},
        {"CELL://R1C1", nullptr},
        {"xCELL://R1C1", nullptr},
        {"http://", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> target = controls::AnchorShellTarget(QString::fromUtf8(c.anchor));
        if (c.target)
            EXPECT_EQ(target, QString::fromUtf8(c.target)) << c.anchor;
        else
            EXPECT_FALSE(target.has_value()) << c.anchor;
    }
    EXPECT_EQ(controls::AnchorCellReference(QStringLiteral("cell://r3c2")), QStringLiteral("r3c2"));
    EXPECT_FALSE(controls::AnchorCellReference(QStringLiteral("see CELL://R3C2")).has_value());
}

// Inherits the string grid fixture and catches shell opens, so links are recorded instead of being
// opened.
struct GridLinkTest : GridMouseTest {
    std::vector<QString> opened;
    std::vector<QString> anchorClicks;
    platform::ShellOpenHook previous;
    void SetUp() override
    {
        GridMouseTest::SetUp();
        // Widening column 2 to 200 pixels gives the link text room in the cell.
        grid.setColWidths(2, 200);
        // The previous hook is kept, so TearDown can put it back for later tests.
        previous = platform::setShellOpenHook([this](const QString &a) { opened.push_back(a); });
        grid.OnAnchorClick = [this](TExStringGrid *, int, int, const QString &Anchor, bool &) {
            anchorClicks.push_back(Anchor);
        };
    }
    // Restoring the hook keeps this fixture's recorder out of other tests.
    void TearDown() override { platform::setShellOpenHook(std::move(previous)); }
    // The first pixels of the cell's text, where an anchor starting it lies.
    QPoint textStart(int col, int row) const
    {
        const platform::TRect r = grid.CellRect(col, row);
        // Eight pixels in from the cell corner, which the tests take to be on the first characters
        // of the text.
        return {r.Left + 8, r.Top + 8};
    }
};

TEST_F(GridLinkTest, HtmlAnchorsOpenOnlyWebAndMail)
{
    const struct {
        const char *href;
        const char *opened;
    } cases[] = {
        {"http://example.org", "http://example.org"},
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"www.example.org", "http://www.example.org"},
        {"file:///etc/passwd", nullptr},
        {"notepad.exe", nullptr},
    };
    for (const auto &c : cases) {
        opened.clear();
        anchorClicks.clear();
        // The link text is repeated so it reaches well past the point pressed.
        grid.setCells(2, 3, QStringLiteral("<A HREF=\"%1\">link link link</A>").arg(QString::fromUtf8(c.href)));
        viewtest::click(grid, textStart(2, 3));
        // The anchor is reported to the owner every time, including when nothing is opened.
        EXPECT_EQ(anchorClicks, (std::vector<QString>{QString::fromUtf8(c.href)})) << c.href;
        if (c.opened)
            EXPECT_EQ(opened, (std::vector<QString>{QString::fromUtf8(c.opened)})) << c.href;
        else
            EXPECT_TRUE(opened.empty()) << c.href;
    }
}

TEST_F(GridLinkTest, PlainUrlTextWithUrlShowOpensOnlyWhenItIsAnAddress)
{
    grid.setURLShow(true);
    // With URLShow on, plain address text counts as a link.
    grid.setCells(2, 3, QStringLiteral("https://example.org/x"));
    viewtest::click(grid, textStart(2, 3));
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("https://example.org/x")}));
    opened.clear();
    grid.setCells(2, 4, QStringLiteral("smb://server/share"));
    viewtest::click(grid, textStart(2, 4));
    // The smb address is not opened but is still reported to the owner.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(anchorClicks.back(), QStringLiteral("smb://server/share"));
    opened.clear();
    grid.setURLShow(false);
    // With URLShow off, the same https text opens nothing.
    viewtest::click(grid, textStart(2, 3));
    EXPECT_TRUE(opened.empty());
}

TEST_F(GridLinkTest, CellAnchorJumpsUnlessTheOwnerTakesIt)
{
    // R6C3 names row 6, column 3, which the jump below lands on.
    grid.setCells(2, 3, QStringLiteral("<A HREF=\"cell://R6C3\">go to the cell</A>"));
    viewtest::click(grid, textStart(2, 3));
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(opened.empty());

    grid.FocusCell(1, 1);
    // AutoHandle = false stops both the cell jump and the web opening.
    grid.OnAnchorClick = [](TExStringGrid *, int, int, const QString &, bool &AutoHandle) { AutoHandle = false; };
    viewtest::click(grid, textStart(2, 3));
    EXPECT_EQ(grid.Row(), 1);
    grid.setCells(2, 4, QStringLiteral("<A HREF=\"http://example.org\">web</A>"));
    viewtest::click(grid, textStart(2, 4));
    EXPECT_TRUE(opened.empty());
}

// A cell's own font lays its links out as they are painted: a press on the
// far end of a link set in a large font hits it.
TEST_F(GridLinkTest, AnchorsAreFoundWhereTheCellsOwnFontPaintsThem)
{
    // A 60-pixel row leaves room for the 28-point text.
    grid.setRowHeights(3, 60);
    grid.setCells(2, 3, QStringLiteral("<A HREF=\"cell://R6C3\">WWWW</A>"));
    grid.setFontSizes(2, 3, 28);
    platform::TFont big;
    big.Assign(grid.Font());
    big.setSize(28);
    const int wide = QFontMetrics(big.qfont()).horizontalAdvance(QStringLiteral("WWWW"));
    platform::TFont plain;
    plain.Assign(grid.Font());
    // The large text must be more than twice the plain width plus 8 pixels. Then a press at three
    // quarters of it lies past the plain text's end and can hit the link only if the cell's own
    // font is used.
    ASSERT_GT(wide, 2 * QFontMetrics(plain.qfont()).horizontalAdvance(QStringLiteral("WWWW")) + 8);
    const platform::TRect r = grid.CellRect(2, 3);
    viewtest::click(grid, QPoint(r.Left + wide * 3 / 4, r.Top + 12));
    EXPECT_EQ(anchorClicks, std::vector<QString>{QStringLiteral("cell://R6C3")});
}

// A cell with its own scroll bar shows its text moved up by the scroll
// position: a press finds the anchor that is painted under it.
TEST_F(GridLinkTest, AnchorsOfAScrolledCellAreFoundWhereTheyShow)
{
    grid.setRowHeights(3, 60);
    // Three lines: "a", "b", and then the link.
    grid.setCells(2, 3, QStringLiteral("a<br>b<br><A HREF=\"x\">link</A>"));
    grid.AddScrollBar(2, 3, false);
    grid.SetScrollProp(2, 3, controls::TScrollProp{20, 100});
    platform::TFont plain;
    plain.Assign(grid.Font());
    const int line = QFontMetrics(plain.qfont()).height();
    // Scrolling by two line heights brings the link's line to the top of the cell.
    grid.SetScrollPosition(2, 3, 2 * line);
    const platform::TRect r = grid.CellRect(2, 3);
    // The press falls in the cell's first visible line, where the link now shows.
    viewtest::click(grid, QPoint(r.Left + 8, r.Top + 2 + line / 2));
    EXPECT_EQ(anchorClicks, std::vector<QString>{QStringLiteral("x")});
}

// --- the column grid's click side ----------------------------------------------------------------

struct ColumnGridClickTest : testing::Test {
    // This fixture uses the column grid rather than the string grid, with the same no-scroll-bar
    // start.
    controls::TExColumnGrid grid;
    void SetUp() override
    {
        grid.setScrollBars(controls::ssNone);
        grid.resize(400, 200);
        grid.setOptions(grid.Options() | controls::goEditing);
        // The cell grid's own calls open and close the one-line editor.
        grid.setWordWrap(false);
        // Column 2 is read-only, column 3 is fixed through its column settings, and column 0 is
        // the grid's fixed column.
        grid.Columns().Items(2)->ReadOnly = true;
        grid.Columns().Items(3)->setFixed(true);
    }
    QPoint at(int col, int row) const { return centre(grid.CellRect(col, row)); }
    // The editor is closed first, so the result shows only what this double click did.
    bool editsAfterDoubleClick(int col, int row)
    {
        grid.HideEditor(true);
        viewtest::doubleClick(grid, at(col, row));
        return grid.EditorMode();
    }
};

TEST_F(ColumnGridClickTest, DoubleClickEditsOnlyEditableColumns)
{
    // Column 1, row 2 is the only case that is editable.
    EXPECT_TRUE(editsAfterDoubleClick(1, 2));
    EXPECT_FALSE(editsAfterDoubleClick(2, 2)) << "ReadOnly column";
    EXPECT_FALSE(editsAfterDoubleClick(3, 2)) << "Fixed column";
    EXPECT_FALSE(editsAfterDoubleClick(0, 2)) << "fixed column";
    EXPECT_FALSE(editsAfterDoubleClick(1, 0)) << "fixed row";
}

TEST_F(ColumnGridClickTest, SecondPressOnTheCurrentCellEditsIt)
{
    // The first click makes (1,3) current, and the second click on the same cell opens the editor.
    viewtest::click(grid, at(1, 3));
    EXPECT_FALSE(grid.EditorMode());
    viewtest::click(grid, at(1, 3));
    EXPECT_TRUE(grid.EditorMode());
    // Closes the editor so the read-only check starts with none open.
    grid.HideEditor(true);
    viewtest::click(grid, at(2, 3));
    viewtest::click(grid, at(2, 3));
    EXPECT_FALSE(grid.EditorMode()) << "ReadOnly column";
}

TEST_F(ColumnGridClickTest, NothingEditsWhileLoadingUnlessOnCanEditCellAllows)
{
    // While loading, the grid's own answer is that nothing can be edited.
    grid.BeginLoading();
    EXPECT_FALSE(editsAfterDoubleClick(1, 2));
    grid.OnCanEditCell = [](controls::TExStringGrid *, int, int ACol, bool &CanEdit) {
        // Keeps the grid's own answer and also allows column 2, even though that column is
        // read-only.
        CanEdit = CanEdit || ACol == 2;
    };
    EXPECT_TRUE(editsAfterDoubleClick(2, 2)) << "the handler allows the ReadOnly column even while loading";
    grid.EndLoading();
    // After EndLoading, column 1's default is editable again, and the handler, which is still set,
    // also allows column 2.
    EXPECT_TRUE(editsAfterDoubleClick(2, 3));
}

} // namespace

namespace {

// A grid of eight rows whose column 0 holds row check boxes.
void makeRowCheckGrid(RecordingGrid &g, bool persistent, bool checkAll)
{
    // Same geometry as the fixture. The mouse actions give row check boxes in column 0 with
    // disjunct row marks.
    g.setScrollBars(controls::ssNone);
    g.setColCount(4);
    g.setRowCount(8);
    g.resize(300, 250);
    g.changeMouseActions([&](TMouseActions &m) {
        m.HotmailRowSelect = true;
        m.DisjunctRowSelect = true;
        m.CheckAllCheck = checkAll;
        m.RowSelectPersistent = persistent;
    });
}

// The header's row check box marks every row where the row selection keeps
// its marks, as the rows' own boxes read them: by the row as shown, or by
// real row with a persistent selection.
TEST_F(GridMouseTest, TheHeadersRowCheckBoxMarksEveryRowAsTheirBoxesReadThem)
{
    for (const bool persistent : {false, true}) {
        RecordingGrid g;
        makeRowCheckGrid(g, persistent, true);
        // Hides real row 2, so the shown rows and the real rows differ from there down.
        g.HideRow(2);
        // A press on the header's box in cell (0,0).
        viewtest::click(g, centre(g.CellRect(0, 0)));
        // Every shown row's box reads checked in both modes.
        for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
            ASSERT_NE(g.GetCellGraphic(0, r), nullptr);
            EXPECT_TRUE(g.GetCellGraphic(0, r)->FCellBoolean) << persistent << ", shown row " << r;
        }
        // Every non-fixed row counts as selected.
        EXPECT_EQ(g.SelectedRowCount(), g.RowCount() - g.FixedRows()) << persistent;
        EXPECT_TRUE(g.GetCellGraphic(0, 0)->FCellBoolean) << persistent << ": the header's box shows all";
    }
}

} // namespace

namespace {

// A press on the current row's check box lets the row go (its selection
// hidden) when the row's own mark is now off, read where a persistent
// selection keeps it: at the real row, not at the hidden row before it
// whose real number is the pressed row's shown one.
TEST_F(GridMouseTest, ARowCheckBoxPressLetsTheCurrentRowGoByItsOwnMark)
{
    for (const bool markedBefore : {false, true}) {
        RecordingGrid g;
        makeRowCheckGrid(g, true, false);
        // The hidden row keeps the pressed row's mark from before the press:
        // after it, the opposite of the pressed row's.
        g.setRowSelect(2, markedBefore); // real rows
        g.HideRow(2);
        g.setRowSelect(3, markedBefore); // shown at 2
        // Shown row 2, which is real row 3, becomes the current row.
        g.FocusCell(1, 2);
        // Presses the row check box in column 0 of shown row 2.
        viewtest::click(g, centre(g.CellRect(0, 2)));
        // Real row 3's mark flips.
        EXPECT_EQ(g.RowSelect(3), !markedBefore) << markedBefore;
        // The selection stays on shown row 2 only when the mark turned on. When the mark turned
        // off, the row is let go and Top moves away from 2.
        EXPECT_EQ(g.Selection().Top == 2, !markedBefore) << markedBefore << ": the row is let go when its mark is off";
    }
}

} // namespace
