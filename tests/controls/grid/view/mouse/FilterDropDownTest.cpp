// The filter drop-downs of a header row, driven by real mouse events: the
// list opens inside the grid at the button, a choice filters and closes
// it, the check list ticks the column's conditions and stays open, the
// clear entry lifts the column's condition; the column grid's own entries.
#include "../KeyFixture.h"
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/HeaderClickState.h"
#include "controls/grid/model/core/FilterMatch.h"
#include "support/PaintCounter.h"

#include <QFocusEvent>
#include <QListWidget>

namespace {

using namespace controls;
using namespace viewtest;

// Returns a point 8 px left of the header cell's right edge and 5 px below its top. That point
// lies inside the drop-down button at the cell's top right, which the painting tests take as the
// 16×16 square ending at the cell's right edge.
QPoint filterButton(TExStringGrid &grid, int col)
{
    return {grid.CellRect(col, 0).Right - 8, grid.CellRect(col, 0).Top + 5};
}

// Yields null both when no list is open and when the grid's drop-down is not a QListWidget, so
// callers assert before they dereference it.
QListWidget *openList(TExStringGrid &grid) { return qobject_cast<QListWidget *>(grid.FilterDropDownList()); }

// Collects the entry texts in row order, so tests can compare the whole list, including the
// leading clear entry, in one expectation.
QStringList names(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// Clicks the centre of the entry's visual rectangle on the viewport, since an item view takes its
// mouse events there and not on the list widget itself.
void choose(QListWidget &list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Column 1 holds a b a c, column 2 the row numbers.
struct FilterDropDownTest : KeyGrid {
    // Row 0 is the only fixed row and holds the buttons. Rows 1 to 4 carry the data. Turning the
    // automatic list on fills each drop-down from the distinct values of its column.
    void SetUp() override
    {
        KeyGrid::SetUp();
        grid->setColCount(3);
        grid->setRowCount(5);
        const QStringList texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
        for (int r = 1; r < 5; ++r) {
            grid->setCells(1, r, texts[r - 1]);
            grid->setCells(2, r, QString::number(r));
        }
        grid->setFilterDropDownAuto(true);
    }
    // Joins the visible texts of a column from row 1 down. Filtered-out rows leave the grid, so
    // after choosing "a" in column 1 this gives "aa" instead of "abac".
    QString shown(int col)
    {
        QString s;
        for (int r = 1; r < grid->RowCount(); ++r)
            s += grid->Cells(col, r);
        return s;
    }
};

TEST_F(FilterDropDownTest, TheListOpensInsideTheGridAtTheButton)
{
    click(*grid, filterButton(*grid, 1));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), grid);
    EXPECT_EQ(names(*list),
              (QStringList{QStringLiteral("(All)"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    const TRect r = grid->CellRect(1, 0);
    // The list starts at the button's left edge (Right − 16) and 16 px below the cell's top, just
    // under the button. It is 150 by 150 px.
    EXPECT_EQ(list->geometry(), QRect(r.Right - 16, r.Top + 16, 150, 150));
    // Row 0 is the clear entry "(All)", so it is current on opening.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(grid->FilterDropDownColumn(), 1);
    // A release elsewhere closes it.
    click(*grid, centre(grid->CellRect(2, 2)));
    EXPECT_EQ(grid->FilterDropDownList(), nullptr);
    EXPECT_EQ(grid->FilterDropDownColumn(), -1);
}

TEST_F(FilterDropDownTest, ReleasesBesideTheButtonOpenNothing)
{
    const TRect r = grid->CellRect(1, 0);
    // Right − 17 lies just left of the button and Right − 2 near the cell edge. A data cell has no
    // button at all. None of these clicks may open a list.
    const QPoint beside[] = {QPoint(r.Right - 17, r.Top + 5), QPoint(r.Right - 2, r.Top + 5),
                             centre(grid->CellRect(1, 2))};
    for (const QPoint p : beside) {
        click(*grid, p);
        EXPECT_EQ(grid->FilterDropDownList(), nullptr) << p.x() << "," << p.y();
    }
    grid->setFilterDropDownAuto(false); // no entries: no button
    click(*grid, filterButton(*grid, 1));
    EXPECT_EQ(grid->FilterDropDownList(), nullptr);
}

TEST_F(FilterDropDownTest, TheButtonsMayStandInAnotherFixedRow)
{
    grid->setFilterDropDownRow(1);
    // With one fixed row, row 1 is refused and the button row stays 0.
    EXPECT_EQ(grid->FilterDropDownRow(), 0) << "row 1 is no fixed row";
    grid->setRowCount(6);
    // Once two rows are fixed, row 1 is a fixed row and is accepted.
    grid->setFixedRows(2);
    grid->setFilterDropDownRow(1);
    ASSERT_EQ(grid->FilterDropDownRow(), 1);
    click(*grid, filterButton(*grid, 1));
    EXPECT_EQ(grid->FilterDropDownList(), nullptr) << "row 0 has no button now";
    const TRect r = grid->CellRect(1, 1);
    click(*grid, QPoint(r.Right - 8, r.Top + 5));
    ASSERT_NE(openList(*grid), nullptr);
    // The list hangs 16 px below the top of the header cell that holds the button, here in row 1.
    EXPECT_EQ(openList(*grid)->geometry().top(), r.Top + 16);
}

TEST_F(FilterDropDownTest, NearTheRightEdgeTheListShiftsLeftAndNeverPastZero)
{
    grid->setColWidths(2, 300);
    click(*grid, filterButton(*grid, 2));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    const int right = grid->CellRect(2, 0).Right;
    // Checks that the list, placed at Right − 16, would overrun the client area. Without that, the
    // shift to Right − 150 would not be exercised.
    ASSERT_GT(right - 16 + 150, grid->ClientWidth());
    EXPECT_EQ(list->geometry().left(), right - 150);
    click(*grid, centre(grid->CellRect(1, 2)));

    // A width of 2000 px cannot fit at all, so the left edge is clamped to 0 instead of going
    // negative.
    grid->FilterDropDown().Width = 2000;
    click(*grid, filterButton(*grid, 2));
    ASSERT_NE(openList(*grid), nullptr);
    EXPECT_EQ(openList(*grid)->geometry().left(), 0);
}

TEST_F(FilterDropDownTest, AChoiceFiltersTheRowsAndClosesTheList)
{
    int done = 0;
    // Counts the done notifications, which should fire once for each choice that filters.
    grid->OnFilterDone = [&](QObject *) { ++done; };
    click(*grid, filterButton(*grid, 1));
    choose(*openList(*grid), 1); // a
    EXPECT_EQ(shown(1), QStringLiteral("aa"));
    EXPECT_EQ(grid->FilterDropDownList(), nullptr);
    EXPECT_EQ(grid->FilterDropDownColumn(), -1);
    EXPECT_EQ(done, 1);
    // The clear entry lifts the column's condition.
    click(*grid, filterButton(*grid, 1));
    ASSERT_NE(openList(*grid), nullptr);
    // Entry 0 is "(All)". It removes column 1's condition, so every row comes back and the filter
    // list is left empty.
    choose(*openList(*grid), 0);
    EXPECT_EQ(shown(1), QStringLiteral("abac"));
    EXPECT_TRUE(grid->Filter().empty());
}

TEST_F(FilterDropDownTest, TheColumnStaysOpenWhileItsChoiceIsHandled)
{
    // −2 differs from both −1 (closed) and any column, so the test can tell whether the handler
    // ran and what it saw.
    int seen = -2;
    grid->OnFilterSelect = [&](TExStringGrid *, int, int, const QString &, QString &) {
        seen = grid->FilterDropDownColumn();
    };
    click(*grid, filterButton(*grid, 1));
    choose(*openList(*grid), 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(grid->FilterDropDownColumn(), -1);
}

TEST_F(FilterDropDownTest, AFilterRowAtOrBeyondTheFixedRowsIsRefused)
{
    // With two fixed rows, row 1 is accepted and row 2, which is not fixed, is refused, leaving
    // the row at 1.
    grid->setFixedRows(2);
    grid->setFilterDropDownRow(1);
    grid->setFilterDropDownRow(2);
    EXPECT_EQ(grid->FilterDropDownRow(), 1);
    grid->setFilterDropDownRow(-1); // below the fixed rows: no row shows the buttons
    EXPECT_EQ(grid->FilterDropDownRow(), -1);
}

TEST_F(FilterDropDownTest, AChoiceJoinsTheConditionsThereAreByAnd)
{
    TFilterData &one = grid->Filter().Add();
    one.Column = 2;
    one.Condition = QStringLiteral("1");
    TFilterData &two = grid->Filter().Add();
    two.Column = 2;
    two.Condition = QStringLiteral("2");
    // Joins the second condition to the first, so column 2 keeps rows 1 and 2 before the choice is
    // made.
    two.Operation = foOR;
    click(*grid, filterButton(*grid, 1));
    choose(*openList(*grid), 1); // a
    ASSERT_EQ(grid->Filter().size(), 3u);
    // The appended condition is joined by AND. So (1 or 2) and "a" keeps only row 1, which is the
    // only one of the two holding "a".
    EXPECT_EQ(grid->Filter()[2].Operation, foAND);
    EXPECT_EQ(shown(2), QStringLiteral("1")) << "(row 1 or row 2) and a";
}

TEST_F(FilterDropDownTest, WithoutAutoFilterUpdateAChoiceOnlyChangesTheFilter)
{
    // With the automatic update off, the choice only records the condition. The rows stay until
    // the filter is switched on.
    grid->setAutoFilterUpdate(false);
    click(*grid, filterButton(*grid, 1));
    choose(*openList(*grid), 3); // c
    EXPECT_EQ(shown(1), QStringLiteral("abac"));
    ASSERT_EQ(grid->Filter().size(), 1u);
    EXPECT_EQ(grid->Filter()[0].Condition, QStringLiteral("c"));
    grid->setFilterActive(true);
    EXPECT_EQ(shown(1), QStringLiteral("c"));
}

TEST_F(FilterDropDownTest, TheCheckListTicksTheConditionsAndStaysOpen)
{
    grid->setFilterDropDownCheck(true);
    // The pre-existing condition "a" on column 1 should show up as a ticked entry when the check
    // list opens.
    TFilterData a;
    a.Column = 1;
    a.Condition = QStringLiteral("a");
    grid->Filter().push_back(a);
    click(*grid, filterButton(*grid, 1));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    // Ticking "c" adds a condition joined by OR to "a". That keeps rows a, a and c and gives
    // "aac", while the list stays open.
    list->item(3)->setCheckState(Qt::Checked); // c
    EXPECT_EQ(shown(1), QStringLiteral("aac"));
    EXPECT_EQ(grid->FilterDropDownList(), list);
    ASSERT_EQ(grid->Filter().size(), 2u);
    EXPECT_EQ(grid->Filter()[1].Operation, foOR);
    // Losing the focus hides it.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(list, &out);
    EXPECT_EQ(grid->FilterDropDownList(), nullptr);
}

// A descendant's own check handling sees every tick, told as no index.
struct CheckRecordingGrid : TExStringGrid {
    using TExStringGrid::TExStringGrid;
    std::vector<int> told;
    // Records each index before passing it on, so the test sees what the grid reports for a tick.
    void DoFilterCheck(int ItemIndex) override
    {
        told.push_back(ItemIndex);
        TExStringGrid::DoFilterCheck(ItemIndex);
    }
};

struct CheckRecordingTest : KeyGridOf<CheckRecordingGrid> {};

TEST_F(CheckRecordingTest, ATickInTheCheckListIsToldAsNoIndex)
{
    grid->setColCount(3);
    grid->setRowCount(5);
    for (int r = 1; r < 5; ++r)
        grid->setCells(1, r, QString(QChar(u'a' + r)));
    grid->setFilterDropDownAuto(true);
    grid->setFilterDropDownCheck(true);
    click(*grid, filterButton(*grid, 1));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    // Ticking entries 2 and 3 (c and d) keeps two data rows, so the row count is the header plus
    // 2. Each tick reaches the override as −1.
    list->item(2)->setCheckState(Qt::Checked);
    list->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(grid->told, (std::vector<int>{-1, -1}));
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(FilterDropDownTest, AnAutoSizedListFitsItsEntries)
{
    grid->FilterDropDown().AutoSize = true;
    click(*grid, filterButton(*grid, 1));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    // Four entries of one row height each, plus 4 px, give the fitted height. The width also falls
    // below the fixed 150 px.
    EXPECT_EQ(list->height(), 4 * list->sizeHintForRow(0) + 4);
    EXPECT_LT(list->width(), 150);
}

TEST_F(FilterDropDownTest, TheFilterRowShowsTheFunnelOnlyWhereAColumnFilters)
{
    // Clearing the entry list for every column but 1 leaves only column 1 with a button, so only
    // its button square should hold dark funnel pixels.
    grid->OnGetColumnFilter = [](TExStringGrid *, int col, QStringList &f) {
        if (col != 1)
            f.clear();
    };
    const QImage image = grid->paintToImage();
    const TRect r1 = grid->CellRect(1, 0);
    const TRect r2 = grid->CellRect(2, 0);
    const TRect button1 = platform::Rect(r1.Right - 16, r1.Top, r1.Right, r1.Top + 16);
    const TRect button2 = platform::Rect(r2.Right - 16, r2.Top, r2.Right, r2.Top + 16);
    EXPECT_FALSE(darkBox(image, button1).isEmpty());
    EXPECT_TRUE(darkBox(image, button2).isEmpty());
}

// A red square on white, the corner pixel being the glyph's transparent
// colour.
QImage redGlyph()
{
    // The white corner pixel is taken as the glyph's transparent colour. Only the red 8×8 square
    // in the middle is painted.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::white);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            red.setPixelColor(x, y, Qt::red);
    return red;
}

TEST_F(FilterDropDownTest, ANewGlyphRepaintsTheHeadersAndShowsThere)
{
    grid->OnGetColumnFilter = [](TExStringGrid *, int col, QStringList &f) {
        if (col != 1)
            f.clear();
    };
    testsupport::PaintCounter counter;
    grid->installEventFilter(&counter);
    // Pending paints are flushed before the counter is reset, so only the repaint caused by the
    // new glyph is counted.
    drain();
    QCoreApplication::processEvents();
    const TRect r = grid->CellRect(1, 0);
    const TRect button = platform::Rect(r.Right - 16, r.Top, r.Right, r.Top + 16);
    const QImage red = redGlyph();
    // The first pass sets the plain glyph on an unfiltered column. The second pass activates a
    // filter on column 1 and sets the active glyph, since that is the one a filtered column shows.
    for (const bool active : {false, true}) {
        if (active) {
            TFilterData f;
            f.Column = 1;
            f.Condition = QStringLiteral("a");
            grid->Filter().push_back(f);
            grid->setFilterActive(true);
            QCoreApplication::processEvents();
        }
        counter.paints = 0;
        if (active)
            grid->FilterDropDown().setGlyphActive(platform::TBitmap(red));
        else
            grid->FilterDropDown().setGlyph(platform::TBitmap(red));
        QCoreApplication::processEvents();
        // Setting a glyph alone must cause at least one repaint of the grid.
        EXPECT_GT(counter.paints, 0) << active;
        const QImage image = grid->paintToImage();
        EXPECT_FALSE(boxOf(image, button, [](TColor c) { return c == platform::clRed; }).isEmpty()) << active;
    }
    grid->removeEventFilter(&counter);
}

// A filtered column shows the active glyph, or the grid's own funnel when
// none is set: the plain glyph marks the columns without a filter only.
TEST_F(FilterDropDownTest, AFilteredColumnWithoutAnActiveGlyphShowsTheFunnel)
{
    grid->OnGetColumnFilter = [](TExStringGrid *, int col, QStringList &f) {
        if (col != 1)
            f.clear();
    };
    const TRect r = grid->CellRect(1, 0);
    const TRect button = platform::Rect(r.Right - 16, r.Top, r.Right, r.Top + 16);
    const QImage red = redGlyph();
    // Only the plain glyph is set. A filtered column therefore has no active glyph and falls back
    // to the grid's funnel.
    grid->FilterDropDown().setGlyph(platform::TBitmap(red));
    const auto redShown = [&] {
        return !boxOf(grid->paintToImage(), button, [](TColor c) { return c == platform::clRed; }).isEmpty();
    };
    EXPECT_TRUE(redShown());
    const QImage unfiltered = grid->paintToImage();
    TFilterData f;
    f.Column = 1;
    f.Condition = QStringLiteral("a");
    grid->Filter().push_back(f);
    grid->setFilterActive(true);
    // Once column 1 filters, the red plain glyph must disappear, and the button area must differ
    // from the unfiltered image because the funnel is drawn there.
    EXPECT_FALSE(redShown());
    EXPECT_FALSE(differenceBox(unfiltered, grid->paintToImage(), button).isEmpty()) << "the funnel shows";
}

// --- the column grid -------------------------------------------------------------------

struct ColumnFilterTest : testing::Test {
    QWidget window;
    // The window is the grid's parent and deletes it, so the fixture never deletes the grid
    // itself.
    TExColumnGrid *grid = new TExColumnGrid(&window);
    void SetUp() override
    {
        window.resize(500, 300);
        grid->setGeometry(0, 0, 500, 300);
        grid->setScrollBars(ssNone);
        grid->Columns().Add();
        grid->Columns().Add();
        grid->Columns().Add();
        grid->setRowCount(5);
        for (int r = 1; r < 5; ++r) {
            // Column 1 holds 4, 8, 12 and 16. Column 2 alternates odd and even, starting with odd
            // at row 1.
            grid->setCells(1, r, QString::number(r * 4));
            grid->setCells(2, r, r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        }
        // Each entry is name=condition. The list shows the name, and choosing it applies the
        // condition after the '='.
        grid->Columns()[1]->setFilter(QStringList{QStringLiteral("Small=<10"), QStringLiteral("Large=>=10")});
        grid->Columns()[1]->setHeader(QStringLiteral("Value"));
        window.show();
    }
};

TEST_F(ColumnFilterTest, AnItemsEntriesShowByNameAndAChoiceMayNameTheColumn)
{
    // With this switch on, the chosen entry's name replaces the column header, both in the item
    // and in cell (1, 0).
    grid->AutoFilterDisplay = true;
    click(*grid, filterButton(*grid, 1));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(names(*list), (QStringList{QStringLiteral("Small"), QStringLiteral("Large")}));
    choose(*list, 1);
    ASSERT_EQ(grid->Filter().size(), 1u);
    EXPECT_EQ(grid->Filter()[0].Condition, QStringLiteral(">=10"));
    EXPECT_EQ(grid->Columns()[1]->Header(), QStringLiteral("Large"));
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("Large"));
    // The condition ">=10" keeps 12 and 16 out of 4, 8, 12 and 16, so two data rows remain under
    // the header.
    EXPECT_EQ(grid->RowCount(), 1 + 2) << "12 and 16 stay";
}

TEST_F(ColumnFilterTest, AnItemWithoutEntriesPassesTheStringGridsListOn)
{
    grid->setFilterDropDownAuto(true);
    click(*grid, filterButton(*grid, 2));
    QListWidget *list = openList(*grid);
    ASSERT_NE(list, nullptr);
    // Column 2 has no entries of its own, so the string grid's automatic list is used. It has the
    // clear entry followed by the distinct values even and odd.
    EXPECT_EQ(names(*list), (QStringList{QStringLiteral("(All)"), QStringLiteral("even"), QStringLiteral("odd")}));
    choose(*list, 2);
    // Choosing "odd" keeps rows 1 and 3, so two rows remain under the header and the first of them
    // reads "odd".
    EXPECT_EQ(grid->RowCount(), 1 + 2);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("odd"));
}

} // namespace
