// A settings write takes effect at once: each repaints what the setting
// shows (the grid, column 0, the current row's indicator cell, the sorted
// header's row) and nothing for a value it holds already or a setting that
// shows nowhere; the sort row is checked and the stretch applied. A record
// taken from another grid acts on the grid it is written to, and the rules
// between options hold for a record written whole.
#include "controls/base/Bands.h"
#include "controls/base/MouseActions.h"
#include "controls/base/NavigationSettings.h"
#include "controls/dropdown/paint/PopupAppearance.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/HeaderClickState.h"
#include "platform/Error.h"
#include "support/PaintCounter.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace controls;

namespace {

// Checks that each settings write on TExStringGrid takes effect at once and repaints only what the
// setting shows. Most tests build a ShownGrid, which shows a grid and counts its paints through a
// PaintCounter event filter. They write one setting through write(), then compare the painted
// region or paint count with an expected Repaint kind. The counter must be reset after the show's
// own paints are processed, or those paints would be counted against the write. Other tests check
// what a write keeps: that the sort row is checked, that stretch applies only to a grid with a
// parent, that records copied out stay detached, that Assign copies only some fields, and that the
// mouse and navigation rules hold.
enum class Repaint { None, Grid, Column0, IndicatorCell, HeaderRow };

// QRect takes a width and height where TRect has edges, so Left 10, Right 50 becomes x 10 with
// width 40.
QRect rectOf(const platform::TRect &r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Pairs a grid with the counter that watches it, so each case starts from a freshly shown grid
// with a zero count.
struct ShownGrid {
    TExStringGrid grid;
    testsupport::PaintCounter counter;
    // Row 3 is made the current row, which the IndicatorCell case reads back through Row() to find
    // the cell it expects to be repainted.
    ShownGrid()
    {
        grid.setScrollBars(ssNone);
        grid.resize(400, 250);
        grid.setRow(3);
        grid.show();
        // The filter goes on only after show(); processing events and then resetting drops the
        // show's paints, so the first write is measured from zero.
        grid.installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.reset();
    }
    // What the grid painted after the write.
    void write(const std::function<void(TExStringGrid &)> &change)
    {
        change(grid);
        QCoreApplication::processEvents();
    }
};

// Each case is one write on a fresh grid, paired with the area it must repaint, or None when it
// must not paint at all.
TEST(GridSettingsWrites, EachRepaintsWhatItShowsAndNothingElse)
{
    // The blue bitmap becomes the filter drop-down glyph, and the red image becomes the row
    // indicator, in the cases below that capture them by reference.
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const platform::TBitmap glyph(blue);
    QImage indicator(6, 6, QImage::Format_RGB32);
    indicator.fill(Qt::red);
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &)> write;
        Repaint repaint;
    };
    // The "it has" cases write the value the grid already holds and expect no paint. The link
    // cases write while links are hidden, so nothing on screen shows them.
    const Case cases[] = {
        {"a new selection colour", [](TExStringGrid &g) { g.setSelectionColor(0x0000FF); }, Repaint::Grid},
        {"the selection colour it has", [](TExStringGrid &g) { g.setSelectionColor(0xEACAB6); }, Repaint::None},
        {"the selection text colour", [](TExStringGrid &g) { g.setSelectionTextColor(0x00FF00); }, Repaint::Grid},
        {"links shown", [](TExStringGrid &g) { g.setURLShow(true); }, Repaint::Grid},
        {"the link colour while links are not shown", [](TExStringGrid &g) { g.setURLColor(0x00FF00); }, Repaint::None},
        {"full links while links are not shown", [](TExStringGrid &g) { g.setURLFull(true); }, Repaint::None},
        {"the flat look", [](TExStringGrid &g) { g.setFlat(true); }, Repaint::Grid},
        {"the border colour", [](TExStringGrid &g) { g.setBorderColor(0x0000FF); }, Repaint::Grid},
        {"the highlight colour", [](TExStringGrid &g) { g.setHighlightColor(0x00FFFF); }, Repaint::Grid},
        {"hover tracking, stored only", [](TExStringGrid &g) { g.setHovering(true); }, Repaint::None},
        {"numbers aligned right", [](TExStringGrid &g) { g.setAutoNumAlign(true); }, Repaint::Grid},
        {"a fixed gradient colour", [](TExStringGrid &g) { g.setFenloGradientFrom(0x00FF00); }, Repaint::Grid},
        {"the row indicator", [&](TExStringGrid &g) { g.setRowIndicator(indicator); }, Repaint::IndicatorCell},
        {"a background",
         [](TExStringGrid &g) {
             // The whole background record is read, one field is changed, and the record is
             // written back, so the setter sees a full record that differs in Display only.
             TBackGround back = g.Appearance().BackGround;
             back.Display = bdGradientVert;
             g.setBackGround(back);
         },
         Repaint::Grid},
        {"the modified marker's colour", [](TExStringGrid &g) { g.ShowModified().setColor(0xFF00FF); },
         Repaint::Column0},
        {"the progress look",
         [](TExStringGrid &g) {
             // As with the background, the progress record is written whole, with only
             // ShowPercentage changed.
             TGridProgressAppearance progress = g.Appearance().ProgressAppearance;
             progress.ShowPercentage = false;
             g.setProgressAppearance(progress);
         },
         Repaint::Grid},
        {"the node glyph", [](TExStringGrid &g) { g.CellNode().setNodeType(cnFlat); }, Repaint::Grid},
        {"the node glyph it has", [](TExStringGrid &g) { g.CellNode().setNodeType(cnXP); }, Repaint::None},
        {"the tree lines' colour", [](TExStringGrid &g) { g.CellNode().setTreeColor(0x0000FF); }, Repaint::Grid},
        {"the sort indicator shown",
         [](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.Show = true; }); }, Repaint::Grid},
        {"the sorted header's colour",
         [](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.HeaderColor = 0x00FF00; }); },
         Repaint::HeaderRow},
        {"the sorted header's mirror colour",
         [](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.HeaderMirrorColorTo = 0x00FF00; }); },
         Repaint::HeaderRow},
        {"a filter button glyph", [&](TExStringGrid &g) { g.FilterDropDown().setGlyph(glyph); }, Repaint::Grid},
        {"row selection by check boxes",
         [](TExStringGrid &g) { g.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; }); },
         Repaint::Grid},
    };
    // A new ShownGrid per case keeps one case's writes from changing the defaults that the next
    // case's "it has" writes depend on.
    for (const Case &c : cases) {
        ShownGrid shown;
        TExStringGrid &grid = shown.grid;
        shown.write(c.write);
        // The region holds the union of every rectangle painted since the last reset.
        const QRegion &painted = shown.counter.painted;
        switch (c.repaint) {
        case Repaint::None:
            EXPECT_EQ(shown.counter.paints, 0) << c.name;
            break;
        case Repaint::Grid:
            // For a whole-grid repaint the painted region must cover the full client rect.
            EXPECT_TRUE(painted.contains(grid.rect())) << c.name;
            break;
        case Repaint::Column0: {
            // The column strip spans the whole height and is one pixel wider than column 0, so
            // that it takes in the line at its right edge.
            const QRect column(grid.CellRect(0, 0).Left, 0, grid.ColWidths(0) + 1, grid.height());
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            // The last row's cell must be painted as well, which shows that the whole column was
            // repainted and not just the marked row.
            EXPECT_TRUE(painted.contains(rectOf(grid.CellRect(0, grid.RowCount() - 1)))) << c.name;
            // Two pixels of slack on each side are allowed. If column 0 starts at 0 and is 64
            // wide, the strip is 65 wide and painting may reach from x -2 up to but not including
            // x 67.
            EXPECT_TRUE(column.adjusted(-2, 0, 2, 0).contains(painted.boundingRect())) << c.name;
            break;
        }
        case Repaint::IndicatorCell: {
            // The current row is 3, set in ShownGrid, so only the cell (0, 3) and two pixels
            // around it may be painted.
            const QRect cell = rectOf(grid.CellRect(0, grid.Row()));
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(painted.boundingRect())) << c.name;
            break;
        }
        case Repaint::HeaderRow: {
            // The header row is the full width and one pixel taller than row 0. Cell (2, 0) must
            // be inside it, and nothing may be painted more than two pixels above or below it.
            const QRect row(0, 0, grid.width(), grid.RowHeights(0) + 1);
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            EXPECT_TRUE(painted.contains(rectOf(grid.CellRect(2, 0)))) << c.name;
            EXPECT_TRUE(row.adjusted(0, -2, 0, 2).contains(painted.boundingRect())) << c.name;
            break;
        }
        }
    }
}

// With no fixed rows there is no header to show the sorted header's colour, so the write stores
// the value without painting anything.
TEST(GridSettingsWrites, WithoutFixedRowsTheSortedHeaderRepaintsNothing)
{
    ShownGrid shown;
    // The repaint that setFixedRows causes is processed and cleared first, so that only the sort
    // write is counted.
    shown.grid.setFixedRows(0);
    QCoreApplication::processEvents();
    shown.counter.reset();
    shown.write([](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.HeaderColor = 0x00FF00; }); });
    EXPECT_EQ(shown.counter.paints, 0);
    EXPECT_EQ(shown.grid.SortSettings().HeaderColor, 0x00FF00u);
}

// The default complete colour is clRed, and a record written back is read back with the new
// colour.
TEST(GridSettingsWrites, TheProgressLookIsKeptAsWritten)
{
    TExStringGrid grid;
    EXPECT_EQ(grid.Appearance().ProgressAppearance.CompleteColor, platform::clRed);
    TGridProgressAppearance progress = grid.Appearance().ProgressAppearance;
    progress.CompleteColor = 0x00FF00;
    grid.setProgressAppearance(progress);
    EXPECT_EQ(grid.Appearance().ProgressAppearance.CompleteColor, 0x00FF00);
}

// A system colour constant is stored as the RGB value that ColorToRGB gives for it, not as the
// constant.
TEST(GridSettingsWrites, GradientColoursAreKeptAsRgb)
{
    TExStringGrid grid;
    grid.setFenloGradientHoverBorder(platform::clBtnFace);
    EXPECT_EQ(grid.Appearance().FenloGradientHoverBorder, platform::ColorToRGB(platform::clBtnFace));
}

// With two fixed rows, rows 0, 1 and 2 are accepted here, while 3 and 9 throw platform::Error with
// the message checked below.
TEST(GridSettingsWrites, TheSortRowMustBeAFixedRow)
{
    TExStringGrid grid;
    grid.setFixedRows(2);
    struct Case {
        int row;
        bool refused;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{9, true}}) {
        // Each round resets the row to 0 first, so that a refused write can be shown to leave 0 in
        // place.
        grid.changeSortSettings([](TSortSettings &s) { s.Row = 0; });
        if (c.refused) {
            try {
                grid.changeSortSettings([&](TSortSettings &s) { s.Row = c.row; });
                ADD_FAILURE() << c.row << " taken";
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Sort row should be smaller than number of fixed rows")) << c.row;
            }
            EXPECT_EQ(grid.SortSettings().Row, 0) << "a refused row leaves the setting";
        } else {
            grid.changeSortSettings([&](TSortSettings &s) { s.Row = c.row; });
            EXPECT_EQ(grid.SortSettings().Row, c.row);
        }
    }
}

// Three columns of 150, 150 and 64 pixels in a 400-pixel client area; the
// last one stretched takes 400 - 300 - 1.
void threeColumns(TExStringGrid &grid)
{
    grid.setScrollBars(ssNone);
    // Without the single border the client width equals the widget's 400 pixels, which the stretch
    // tests assert before they rely on it.
    grid.setBorderSingle(false);
    grid.resize(400, 100);
    grid.setColCount(3);
    grid.setColWidths(0, 150);
    grid.setColWidths(1, 150);
    grid.setColWidths(2, 64);
}

// On a grid with no parent, stretch is stored but not applied: the last column keeps its 64
// pixels.
TEST(GridSettingsWrites, StretchAppliesAtOnceInAWindowOnly)
{
    struct Case {
        const char *name;
        bool inWindow;
        int lastWidth;
    };
    for (const Case c : {Case{"in a window", true, 400 - 300 - 1}, Case{"on its own", false, 64}}) {
        QWidget window;
        // Only the grid in the window has a parent widget, which is the one difference between the
        // two cases.
        TExStringGrid grid(c.inWindow ? &window : nullptr);
        threeColumns(grid);
        ASSERT_EQ(grid.ClientWidth(), 400) << c.name;
        grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
        EXPECT_TRUE(grid.ColumnSize().Stretch) << c.name;
        EXPECT_EQ(grid.ColWidths(2), c.lastWidth) << c.name;
    }
}

// After Assign, the grid's records must still report to this grid. A change made through them
// repaints it, and the copied node type and stretch stay.
TEST(GridSettingsWrites, CopiedSettingsStayWithTheirOwnGrid)
{
    // A copy of another grid's records repaints this grid, not the other.
    ShownGrid shown;
    TExStringGrid other;
    other.CellNode().setNodeType(cnFlat);
    other.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    shown.write([&](TExStringGrid &g) { g.Assign(&other); });
    // The reset after Assign drops the paints the copy caused, so only the setShowTree write is
    // measured.
    shown.counter.reset();
    shown.write([](TExStringGrid &g) { g.CellNode().setShowTree(false); });
    EXPECT_TRUE(shown.counter.painted.contains(shown.grid.rect()));
    EXPECT_EQ(shown.grid.CellNode().NodeType(), cnFlat);
    EXPECT_TRUE(shown.grid.ColumnSize().Stretch);
}

// Each accessor returns the grid's own font by reference. A TFont taken by value from it is
// detached, and writing to it neither paints nor changes the grid's size.
TEST(GridSettingsWrites, AFontCopiedOutOfTheGridChangesNothingInIt)
{
    ShownGrid shown;
    TExStringGrid &grid = shown.grid;
    const std::function<platform::TFont &()> fonts[] = {
        [&]() -> platform::TFont & { return grid.Font(); },
        [&]() -> platform::TFont & { return grid.FixedFont(); },
        [&]() -> platform::TFont & { return grid.ActiveCellFont(); },
        [&]() -> platform::TFont & { return grid.Fonts(2, 2); },
    };
    int which = 0;
    for (const auto &font : fonts) {
        // The trace index 0 to 3 names which of the four fonts failed.
        SCOPED_TRACE(which++);
        platform::TFont copy = font();
        const int size = font().Size();
        shown.counter.reset();
        shown.write([&](TExStringGrid &) { copy.setSize(size + 9); });
        EXPECT_EQ(shown.counter.paints, 0);
        EXPECT_EQ(font().Size(), size);
        // Assigned to the grid's own, it is the grid's change.
        shown.write([&](TExStringGrid &) { font() = copy; });
        EXPECT_EQ(font().Size(), size + 9);
        EXPECT_GT(shown.counter.paints, 0);
    }
}

// A record copied out of the grid, changed, tells the grid nothing; the
// grid's own record, assigned a copy, takes its values and still tells.
template <class Record, class Change>
void copiedRecordStaysApart(ShownGrid &shown, Record &own, Change change)
{
    Record copy = own;
    // The empty write flushes any pending paints before the reset, so leftovers do not count as
    // the copy's change.
    shown.write([](TExStringGrid &) {});
    shown.counter.reset();
    shown.write([&](TExStringGrid &) { change(copy, 1); });
    EXPECT_EQ(shown.counter.paints, 0) << "a copy's change";
    shown.write([&](TExStringGrid &) { own = copy; });
    // The reset drops the paints of the assignment itself. The step 2 change that follows must
    // still paint, which shows the own record stays tied to the grid after taking the copy's
    // values.
    shown.counter.reset();
    shown.write([&](TExStringGrid &) { change(own, 2); });
    EXPECT_GT(shown.counter.paints, 0) << "the grid's own, after the assignment";
}

TEST(GridSettingsWrites, AnOptionRecordCopiedOutOfTheGridTellsItNothing)
{
    ShownGrid shown;
    TExStringGrid &grid = shown.grid;
    // A node at (2, 3) and active bands give the node glyph and the band colour something visible,
    // so their changes have something to repaint.
    grid.AddNode(2, 3);
    grid.Bands().setActive(true);
    {
        SCOPED_TRACE("CellNode");
        copiedRecordStaysApart(shown, grid.CellNode(),
                               [](TCellNode &n, int step) { n.setNodeType(step == 1 ? cnFlat : cnLeaf); });
        // The final type is step 2's cnLeaf, written through the grid's own record.
        EXPECT_EQ(grid.CellNode().NodeType(), cnLeaf);
    }
    {
        SCOPED_TRACE("Bands");
        copiedRecordStaysApart(shown, grid.Bands(),
                               [](TBands &b, int step) { b.setPrimaryColor(step == 1 ? 0x00FF00 : 0xFF0000); });
        EXPECT_EQ(grid.Bands().PrimaryColor(), 0xFF0000u);
    }
    {
        SCOPED_TRACE("ShowModified");
        // The marker is enabled so that its colour shows and a change to it paints.
        grid.ShowModified().Enabled = true;
        copiedRecordStaysApart(shown, grid.ShowModified(),
                               [](TShowModified &m, int step) { m.setColor(step == 1 ? 0x00FF00 : 0xFF0000); });
    }
}

// A copy of the control look has popup header and footer objects of its own. Changing them leaves
// the grid's strips alone.
TEST(GridSettingsWrites, ALookCopiedOutOfTheGridHasPopupStripsOfItsOwn)
{
    TExStringGrid grid;
    grid.ControlLook().DropDownHeader().Caption = QStringLiteral("Grid's");
    TGridControlLook copy = grid.ControlLook();
    EXPECT_EQ(copy.DropDownHeader().Caption, QStringLiteral("Grid's"));
    copy.DropDownHeader().Caption = QStringLiteral("Copy's");
    copy.DropDownFooter().Height = 40;
    EXPECT_EQ(grid.ControlLook().DropDownHeader().Caption, QStringLiteral("Grid's"));
    EXPECT_NE(grid.ControlLook().DropDownFooter().Height, 40);
    // Written back, its settings go into the grid's own strips.
    THeaderAppearance &own = grid.ControlLook().DropDownHeader();
    // setControlLook copies the values into the existing strips and keeps the same header object,
    // which the address check confirms.
    grid.setControlLook(copy);
    EXPECT_EQ(&grid.ControlLook().DropDownHeader(), &own);
    EXPECT_EQ(own.Caption, QStringLiteral("Copy's"));
    EXPECT_EQ(grid.ControlLook().DropDownFooter().Height, 40);
}

TEST(GridSettingsWrites, ARecordTakenFromAnotherGridActsOnThisOneOnly)
{
    ShownGrid target;
    ShownGrid source;
    // Only the source's sort column is set, to 2, before the target takes the whole record.
    source.grid.changeSortSettings([](TSortSettings &s) { s.Column = 2; });
    target.write([&](TExStringGrid &g) { g.setSortSettings(source.grid.SortSettings()); });
    target.counter.reset();
    source.counter.reset();
    // A change to the target's record must paint the target only. The source's paint count and its
    // Show flag stay unchanged.
    target.write([](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.Show = true; }); });
    EXPECT_TRUE(target.counter.painted.contains(target.grid.rect()));
    EXPECT_EQ(source.counter.paints, 0);
    EXPECT_FALSE(source.grid.SortSettings().Show);
    // Each grid keeps its own sort column on its column.
    target.grid.MoveColumn(2, 4);
    EXPECT_EQ(target.grid.SortSettings().Column, 4);
    EXPECT_EQ(source.grid.SortSettings().Column, 2);

    // The mouse actions of a grid that is gone write on.
    auto gone = std::make_unique<TExStringGrid>();
    // RowSelect is set on a grid that is destroyed after its mouse actions have been copied out.
    // The target's later write must keep RowSelect and add DisjunctRowSelect.
    gone->changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    target.grid.setMouseActions(gone->MouseActions());
    gone.reset();
    target.grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    EXPECT_TRUE(target.grid.MouseActions().RowSelect && target.grid.MouseActions().DisjunctRowSelect);
}

// Copying either the record or the whole grid into a parented grid applies the stretch, so column
// 2 becomes 400 - 300 - 1 = 99.
TEST(GridSettingsWrites, ACopiedStretchStretches)
{
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &, const TExStringGrid &)> copy;
    };
    const Case cases[] = {
        {"the record", [](TExStringGrid &g, const TExStringGrid &from) { g.setColumnSize(from.ColumnSize()); }},
        {"the whole grid", [](TExStringGrid &g, const TExStringGrid &from) { g.Assign(&from); }},
    };
    for (const Case &c : cases) {
        TExStringGrid source;
        threeColumns(source);
        source.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
        QWidget window;
        TExStringGrid grid(&window);
        threeColumns(grid);
        c.copy(grid, source);
        EXPECT_TRUE(grid.ColumnSize().Stretch) << c.name;
        EXPECT_EQ(grid.ColWidths(2), 400 - 300 - 1) << c.name;
    }
}

// A grid that counts what its change handlers hear.
struct HeardGrid : TExStringGrid {
    // The counters start at zero and go up once for each time the grid calls the overridden
    // handlers.
    int mouseChanges = 0;
    int navigationChanges = 0;
    void MouseActionsChanged() override { ++mouseChanges; }
    void NavigationChanged() override { ++navigationChanges; }
};

TEST(GridSettingsWrites, TheMouseAndNavigationRulesHoldForAWholeRecord)
{
    struct Case {
        const char *name;
        bool designing;
        std::function<void(TExStringGrid &)> write;
        std::function<bool(const TMouseActions &, const TNavigation &)> holds;
        int mouseChanges, navigationChanges;
    };
    // Each case names the resulting state and how many mouse and navigation change notices it
    // expects.
    const Case cases[] = {
        {"HotmailRowSelect brings its companions", false,
         [](TExStringGrid &g) { g.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; }); },
         [](const TMouseActions &m, const TNavigation &) { return m.DisjunctRowSelect && m.CheckAllCheck; }, 0, 0},
        {"HotmailRowSelect switched off leaves them", false,
         [](TExStringGrid &g) {
             g.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
             g.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = false; });
         },
         [](const TMouseActions &m, const TNavigation &) { return m.DisjunctRowSelect && m.CheckAllCheck; }, 0, 0},
        {"disjunct modes side by side at run time", false,
         [](TExStringGrid &g) {
             g.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = m.DisjunctColSelect = true; });
         },
         [](const TMouseActions &m, const TNavigation &) { return m.DisjunctRowSelect && m.DisjunctColSelect; }, 0, 0},
        {"while designed the mode switched on last wins", true,
         [](TExStringGrid &g) {
             g.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = m.DisjunctColSelect = true; });
             g.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
         },
         [](const TMouseActions &m, const TNavigation &) {
             return m.DisjunctCellSelect && !m.DisjunctRowSelect && !m.DisjunctColSelect;
         },
         0, 0},
        {"the direct write passes the design rule by", true,
         [](TExStringGrid &g) {
             g.changeMouseActions([](TMouseActions &m) { m.DisjunctCellSelect = true; });
             g.setDisjunctRowSelectDirect(true);
         },
         [](const TMouseActions &m, const TNavigation &) { return m.DisjunctCellSelect && m.DisjunctRowSelect; }, 0, 0},
        {"a new wheel action is heard once", false,
         [](TExStringGrid &g) {
             // The wheel action is written twice with the same value and then the increment is
             // changed, and the case expects one mouse change notice in all.
             g.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
             g.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
             g.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 3; });
         },
         [](const TMouseActions &m, const TNavigation &) { return m.WheelIncrement == 3; }, 1, 0},
        {"AdvanceAuto brings AdvanceOnEnter, which stays", false,
         [](TExStringGrid &g) {
             g.changeNavigation([](TNavigation &n) { n.AdvanceAuto = true; });
             g.changeNavigation([](TNavigation &n) { n.AdvanceAuto = false; });
         },
         [](const TMouseActions &, const TNavigation &n) { return n.AdvanceOnEnter && !n.AdvanceAuto; }, 0, 0},
        {"the advance direction and AdvanceInsert are heard when they change", false,
         [](TExStringGrid &g) {
             // Of these four navigation writes the case expects exactly two notices.
             g.changeNavigation([](TNavigation &n) { n.AdvanceDirection = TAdvanceDirection::adLeftRight; });
             g.changeNavigation([](TNavigation &n) { n.AdvanceDirection = TAdvanceDirection::adTopBottom; });
             g.changeNavigation([](TNavigation &n) { n.AdvanceInsert = true; });
             g.changeNavigation([](TNavigation &n) { n.AllowInsertRow = true; });
         },
         [](const TMouseActions &, const TNavigation &n) { return n.AdvanceInsert && n.AllowInsertRow; }, 0, 2},
    };
    for (const Case &c : cases) {
        HeardGrid grid;
        // The design flag chooses the rule for disjunct modes: two can be on together at run time,
        // while in design only the last one switched on is kept.
        grid.setDesigning(c.designing);
        c.write(grid);
        EXPECT_TRUE(c.holds(grid.MouseActions(), grid.Navigation())) << c.name;
        EXPECT_EQ(grid.mouseChanges, c.mouseChanges) << c.name;
        EXPECT_EQ(grid.navigationChanges, c.navigationChanges) << c.name;
    }
}

// Editing is taken off only when EditOnDblClickOnly changes to on. Other mouse writes, including
// those made after editing was switched back on, leave goEditing as it is.
TEST(GridSettingsWrites, EditOnDblClickOnlySwitchedOnTakesEditingOff)
{
    TExStringGrid grid;
    grid.setOptions(grid.Options() | goEditing);
    grid.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 2; });
    EXPECT_TRUE(grid.Options() & goEditing) << "another option leaves editing on";
    grid.changeMouseActions([](TMouseActions &m) { m.EditOnDblClickOnly = true; });
    EXPECT_FALSE(grid.Options() & goEditing) << "the next edit waits for a double click";
    grid.setOptions(grid.Options() | goEditing);
    grid.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 3; });
    EXPECT_TRUE(grid.Options() & goEditing) << "an edit a double click began goes on";
}

// Assign copies SizeFixedCol, AllowInsertRow, UndoSort and the sort column. The other fields set
// here keep the fresh grid's values, so IgnoreCase stays false and SortOnVirtualCells stays true.
TEST(GridSettingsWrites, AssignCopiesTheRecordsAsTheirOwnAssignDoes)
{
    TExStringGrid source;
    source.changeMouseActions([](TMouseActions &m) {
        m.EditOnDblClickOnly = true;
        m.SizeFixedRow = true;
        m.SizeFixedCol = true;
    });
    source.changeNavigation([](TNavigation &n) {
        n.KeepScrollOnSort = true;
        n.AllowInsertRow = true;
    });
    source.changeSortSettings([](TSortSettings &s) {
        s.IgnoreCase = true;
        s.SortOnVirtualCells = false;
        s.UndoSort = true;
        s.Column = 2;
    });
    TExStringGrid grid;
    grid.Assign(&source);
    EXPECT_TRUE(grid.MouseActions().SizeFixedCol);
    EXPECT_FALSE(grid.MouseActions().EditOnDblClickOnly || grid.MouseActions().SizeFixedRow);
    EXPECT_TRUE(grid.Navigation().AllowInsertRow);
    EXPECT_FALSE(grid.Navigation().KeepScrollOnSort);
    EXPECT_TRUE(grid.SortSettings().UndoSort);
    EXPECT_EQ(grid.SortSettings().Column, 2);
    EXPECT_FALSE(grid.SortSettings().IgnoreCase);
    EXPECT_TRUE(grid.SortSettings().SortOnVirtualCells);
}

} // namespace
