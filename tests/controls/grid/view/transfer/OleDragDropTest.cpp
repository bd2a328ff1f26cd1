// Drops onto the string grid by synthesized drag events, drags out of it
// through a drag loop the test installs (which drops into a grid of the
// test's choosing), the selection resizer and the moving of headers, all
// driven by real mouse events. Drags to or from other programs need the
// desktop's drag protocol and are not covered here.
#include "../MouseEvents.h"
#include "../ViewFixture.h"
#include "DropAt.h"

#include "controls/base/editors/GridDrag.h"
#include "controls/base/paint/ArrowWindow.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/view/transfer/GridDropSource.h"
#include "controls/grid/view/transfer/GridOleDrop.h"
#include "controls/grid/view/transfer/HeaderDragButton.h"
#include "controls/grid/view/window/NoActiveForm.h"
#include "platform/HandlerGuard.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using namespace controls;
using viewtest::centre;
using viewtest::dragMove;
using viewtest::dropAt;
using viewtest::label;

namespace {

// Fills every cell, fixed ones included, with label(c, r), so that a test can tell by value which
// cell's text ended up where.
void fill(TExStringGrid &g)
{
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            g.setCells(c, r, label(c, r));
}

// The arrow windows among the grid's children (they carry no meta-object
// of their own, so they are told apart by their type).
std::vector<const TArrowWindow *> arrows(const QWidget &grid)
{
    // Searches every descendant, since findChildren recurses by default.
    std::vector<const TArrowWindow *> found;
    for (const QWidget *w : grid.findChildren<QWidget *>())
        if (const auto *arrow = dynamic_cast<const TArrowWindow *>(w))
            found.push_back(arrow);
    return found;
}

// The picture of dragged cells: a window of its own, no child of the grid.
TNoActiveForm *dragPicture()
{
    // Returns the first top-level TNoActiveForm, or nullptr once the picture is gone; the tests
    // expect at most one at a time.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TNoActiveForm *>(w))
            return form;
    return nullptr;
}

// A 640x480 grid of 6 columns and 8 rows that takes edits and drops. Each test gets a new fixture,
// so settings changed in one test do not reach the next.
class OleDrop : public ::testing::Test {
protected:
    OleDrop()
    {
        grid.resize(640, 480);
        grid.setColCount(6);
        grid.setRowCount(8);
        grid.setOptions(grid.Options() | goEditing);
        // Turning the setting on creates the drop target that dropAt fetches through
        // GridDropTarget.
        grid.DragDropSettings().setOleDropTarget(true);
    }
    // Drops and presses aim at the cell's centre, well inside its borders.
    QPoint cell(int c, int r) { return centre(grid.CellRect(c, r)); }
    // A payload of plain text only; tabs in it split fields and CRLF splits rows when dropped.
    static std::unique_ptr<QMimeData> text(const QString &t)
    {
        auto d = std::make_unique<QMimeData>();
        d->setText(t);
        return d;
    }
    // A file of two rows in the folder of the test, which it names.
    QString metersCsv()
    {
        // The file lies in the fixture's temporary folder and goes with it.
        const QString csv = dir.filePath("meters.csv");
        QFile f(csv);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; a failed open still fails the test.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // A header row and one data row, each ending in CRLF. Dropped at (1,1), "id" lands in
        // (1,1) and "42" in (2,2).
        f.write("id,value\r\n7,42\r\n");
        return csv;
    }
    // Each name becomes a local-file URL, the form in which files are carried by a drop.
    static std::unique_ptr<QMimeData> files(const QStringList &names)
    {
        auto d = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &n : names)
            urls << QUrl::fromLocalFile(n);
        d->setUrls(urls);
        return d;
    }

    // Declared before the grid, so it is destroyed after the grid (members are destroyed in
    // reverse order).
    QTemporaryDir dir;
    TExStringGrid grid;
};

} // namespace

// Two rows of three tab-separated fields dropped on (2,5) fill columns 2 to 4 of rows 5 and 6. The
// selection and the rectangle passed to OnOleDropped cover exactly that block.
TEST_F(OleDrop, TextFillsAndSelectsTheCellsFromTheDropCell)
{
    TGridRect dropped{};
    grid.OnOleDropped = [&](TExStringGrid *, const TGridRect &r) { dropped = r; };
    dropAt(grid, *text("a\tb\tc\r\nd\te\tf"), cell(2, 5));
    EXPECT_EQ(grid.Cells(2, 5), QStringLiteral("a"));
    EXPECT_EQ(grid.Cells(4, 6), QStringLiteral("f"));
    const TGridRect sel = grid.Selection();
    // Turns the inclusive TGridRect into a QRect: width = Right - Left + 1, so columns 2..4 are 3
    // wide and rows 5..6 are 2 high.
    EXPECT_EQ(QRect(sel.Left, sel.Top, sel.Right - sel.Left + 1, sel.Bottom - sel.Top + 1), QRect(2, 5, 3, 2));
    EXPECT_EQ(dropped.Right, 4);
    EXPECT_EQ(dropped.Bottom, 6);
}

TEST_F(OleDrop, ARefusedTextDropIsNotReportedAsDropped)
{
    fill(grid);
    int dropped = 0;
    grid.OnOleDropped = [&](TExStringGrid *, const TGridRect &) { ++dropped; };
    // When Allow is set false the drop writes nothing and OnOleDropped is not called. Once the
    // handler is cleared, the same drop writes "a" and is reported exactly once.
    grid.OnOleDrop = [](TExStringGrid *, int, int, const QString &, bool &Allow) { Allow = false; };
    dropAt(grid, *text("a\tb"), cell(2, 5));
    EXPECT_EQ(grid.Cells(2, 5), label(2, 5));
    EXPECT_EQ(dropped, 0);
    grid.OnOleDrop = nullptr;
    dropAt(grid, *text("a\tb"), cell(2, 5));
    EXPECT_EQ(grid.Cells(2, 5), QStringLiteral("a"));
    EXPECT_EQ(dropped, 1);
}

TEST_F(OleDrop, RowsAppendBelowTheLastRow)
{
    // Entire rows, appending and inserting all on. The drop point is 10 pixels below the last row,
    // where there is no cell, so the two text rows become rows 8 and 9 and RowCount goes from 8 to
    // 10.
    grid.DragDropSettings().OleEntireRows = true;
    grid.DragDropSettings().OleAppendRows = true;
    grid.DragDropSettings().OleInsertRows = true;
    fill(grid);
    const platform::TRect last = grid.CellRect(2, grid.RowCount() - 1);
    // Left + 5 keeps the point within column 2; Bottom + 10 puts it below the last row.
    dropAt(grid, *text("x\r\ny"), QPoint(last.Left + 5, last.Bottom + 10));
    EXPECT_EQ(grid.RowCount(), 10);
    // Row 7, the last, keeps its label. With entire rows, "x" lands in column 1, not under the
    // pointer's column 2.
    EXPECT_EQ(grid.Cells(1, 7), label(1, 7));
    EXPECT_EQ(grid.Cells(1, 8), QStringLiteral("x"));
    EXPECT_EQ(grid.Cells(1, 9), QStringLiteral("y"));
}

// Below the last row a drop appends whether or not drops insert rows
// elsewhere: the last row keeps its cells.
TEST_F(OleDrop, RowsDroppedBelowTheLastRowGoAfterIt)
{
    // A new grid for each OleInsertRows value, so the two rounds do not share rows.
    for (const bool insertRows : {false, true}) {
        SCOPED_TRACE(insertRows ? "inserting" : "replacing");
        TExStringGrid g;
        g.resize(640, 480);
        g.setColCount(6);
        g.setRowCount(8);
        g.setOptions(g.Options() | goEditing);
        TDragDropSettings &dd = g.DragDropSettings();
        dd.setOleDropTarget(true);
        dd.OleEntireRows = true;
        dd.OleAppendRows = true;
        dd.OleInsertRows = insertRows;
        fill(g);
        const platform::TRect last = g.CellRect(2, g.RowCount() - 1);
        dropAt(g, *text("x\r\ny"), QPoint(last.Left + 5, last.Bottom + 10));
        EXPECT_EQ(g.RowCount(), 10);
        EXPECT_EQ(g.Cells(1, 7), label(1, 7));
        EXPECT_EQ(g.Cells(1, 8), QStringLiteral("x"));
        EXPECT_EQ(g.Cells(1, 9), QStringLiteral("y"));
    }
}

// A column carried over a header of several rows is marked at the header
// cell under the pointer: the down arrow 8 pixels above its top, the up
// arrow at its bottom.
TEST_F(OleDrop, ColumnMarkersStandAtTheHeaderCellUnderThePointer)
{
    // Two fixed rows form a header two rows deep; the loop checks each of them at column 3.
    grid.setFixedRows(2);
    grid.show();
    TGridDropTarget &target = *grid.GridDropTarget();
    QMimeData column;
    // The payload carries only the grid-column format, so the target treats the drag as a column
    // being carried.
    column.setData(mime::GridColumn, QByteArray("\x01\0\0\0", 4));
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        const platform::TRect r = grid.CellRect(3, row);
        // A point 3 pixels inside the header cell's top-left corner, mapped to the screen
        // coordinates the target's methods take.
        const QPoint pt = grid.mapToGlobal(QPoint(r.Left + 3, r.Top + 3));
        int effect = DROPEFFECT_COPY;
        target.DragEnter(column, false, pt, effect);
        effect = DROPEFFECT_COPY;
        target.DragOver(false, pt, effect);
        // If the column were refused no arrows would be placed, so the round stops here.
        ASSERT_NE(effect, DROPEFFECT_NONE);
        // Arrow positions are screen positions, so the cell's client corners are mapped the same
        // way before comparing.
        EXPECT_EQ(target.ArwD().pos(), grid.mapToGlobal(QPoint(r.Left, r.Top - 8)));
        EXPECT_EQ(target.ArwU().pos(), grid.mapToGlobal(QPoint(r.Left, r.Bottom)));
        // DragLeave ends each round, so the next DragEnter starts a new drag.
        target.DragLeave();
    }
}

// With 60 rows and top row 3, three rows are dropped at (1,5) with insertion on. p, q and r take
// rows 5 to 7, the old row 5 moves to row 8, and RowCount becomes 63.
TEST_F(OleDrop, InsertedRowsKeepTheTopRow)
{
    grid.setRowCount(60);
    fill(grid);
    grid.DragDropSettings().OleInsertRows = true;
    grid.setTopRow(3);
    dropAt(grid, *text("p\r\nq\r\nr"), cell(1, 5));
    EXPECT_EQ(grid.RowCount(), 63);
    EXPECT_EQ(grid.Cells(1, 5), QStringLiteral("p"));
    EXPECT_EQ(grid.Cells(1, 7), QStringLiteral("r"));
    EXPECT_EQ(grid.Cells(1, 8), label(1, 5));
    // The expected top row after the insertion is 4.
    EXPECT_EQ(grid.TopRow(), 4);
}

// A file loads only when exactly one is dropped and its name mentions a kind the grid reads. Load
// errors go to DropErrorReporter instead of out of the drop.
TEST_F(OleDrop, FilesAreJudgedByTheKindTheirNameMentions)
{
    const QString csv = metersCsv();
    // "meters.csv.bak" does not end in .csv but mentions it, while "meters.txt" mentions neither
    // kind; both copy the same CSV.
    QFile::copy(csv, dir.filePath("meters.csv.bak"));
    QFile::copy(csv, dir.filePath("meters.txt"));
    QStringList reported;
    // Each reported message is collected, so the test can count them.
    grid.DropErrorReporter = [&](const QString &m) { reported << m; };
    grid.setSaveFixedCells(false); // the file's cells land after the fixed ones

    dropAt(grid, *files({csv, csv}), cell(1, 1));
    // A drop of two files is refused as a whole, and the target cell stays empty.
    EXPECT_EQ(grid.Cells(1, 1), QString()) << "two files";
    dropAt(grid, *files({dir.filePath("meters.txt")}), cell(1, 1));
    EXPECT_EQ(grid.Cells(1, 1), QString()) << "neither kind";
    dropAt(grid, *files({dir.filePath("meters.csv.bak")}), cell(1, 1));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("id")) << "the kind named inside the name";
    // The cell is cleared so the next drop, of the .csv itself, is seen to write "id" again.
    grid.setCells(1, 1, QString());
    dropAt(grid, *files({csv}), cell(1, 1));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("id"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("42"));
    EXPECT_TRUE(reported.isEmpty());
    // A workbook loads through the workbook reader; one that is not there is
    // reported, not thrown out of the drop.
    dropAt(grid, *files({dir.filePath("book.xls")}), cell(1, 1));
    // The missing .xls gives exactly one report, and its message is not the one compared against
    // here.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_NE(reported.front(), QStringLiteral("Excel OLE server not found"));
    // The grid saves a real workbook itself; the cell is then cleared so that the drop back is
    // what refills it.
    const QString book = dir.filePath("book.xlsx");
    grid.setCells(1, 1, QStringLiteral("from the book"));
    grid.SaveToXLS(book, true);
    grid.setCells(1, 1, QString());
    dropAt(grid, *files({book}), cell(1, 1));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("from the book"));
    // The good workbook adds no report, so the count stays at one.
    EXPECT_EQ(reported.size(), 1);
}

// A point below the last row, where no cell is, still takes a file. OnOleDropFile is told row -1
// and the column under the point, and the file's cells load.
TEST_F(OleDrop, AFileDroppedOnTheEmptyAreaLoads)
{
    const QString csv = metersCsv();
    grid.setSaveFixedCells(false);
    std::vector<std::pair<int, int>> asked;
    grid.OnOleDropFile = [&](TExStringGrid *, int ARow, int ACol, const QString &, bool &) {
        asked.emplace_back(ACol, ARow);
    };
    // Ten pixels above the grid's bottom, under column 2; the ASSERT below checks that no row lies
    // there.
    const QPoint below(grid.CellRect(2, grid.RowCount() - 1).Left + 5, grid.height() - 10);
    int ACol = 0, ARow = 0;
    // The same point in screen coordinates; ACol and ARow come back as out parameters.
    grid.ScreenToCell(grid.mapToGlobal(below), ACol, ARow);
    ASSERT_EQ(ARow, -1) << "no cell there";
    EXPECT_NE(dropAt(grid, *files({csv}), below), DROPEFFECT_NONE);
    // Pairs are stored as (column, row), the reverse of the handler's row-first arguments.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{ACol, -1}}));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("42"));
    // Text there has no cell to go to.
    EXPECT_EQ(dropAt(grid, *text("x"), below), DROPEFFECT_NONE);
}

// Column 4 is hidden, and a list box stands for the place the column is dragged from. Dropping its
// column data on the header over column 1 shows the column again, moves it to column 1 and removes
// its entry from the list.
TEST_F(OleDrop, AListBoxColumnIsShownMovedAndLeavesTheList)
{
    fill(grid);
    grid.HideColumn(4);
    QListWidget list;
    list.addItems({"first", "column four", "last"});
    // Column 4 is taken from the list's entry at index 1, "column four"; after the drop the list
    // shrinks to two entries and "last" moves up to index 1.
    grid.OleColumnDragStart(4, 1, &list);
    auto data = std::make_unique<QMimeData>();
    // The payload names column 4 in the grid-column format, as a column drag carries it.
    data->setData(mime::GridColumn, frameGridColumn(4));
    int dropCol = -1;
    grid.OnOleDropCol = [&](TExStringGrid *, int, int, int col) { dropCol = col; };
    dropAt(grid, *data, cell(1, 0));
    EXPECT_FALSE(grid.IsHiddenColumn(4));
    // Row 2 of column 1 now holds what column 4 held, so the cells moved with the column, not just
    // its header.
    EXPECT_EQ(grid.Cells(1, 2), label(4, 2));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("last"));
    // OnOleDropCol reports the carried column, 4.
    EXPECT_EQ(dropCol, 4);
}

// Row 0 is fixed, so a drop there is refused, writes nothing and shows no left arrow. A grid whose
// single row is kept fixed by setFixedRowAlways still takes a drop on it.
TEST_F(OleDrop, FixedRowsRefuseDropsUnlessTheGridIsOneFixedRow)
{
    EXPECT_EQ(dropAt(grid, *text("x"), cell(2, 0)), DROPEFFECT_NONE);
    EXPECT_EQ(grid.Cells(2, 0), QString());
    EXPECT_FALSE(grid.GridDropTarget()->ArwL().isVisible());
    TExStringGrid one;
    one.resize(300, 200);
    one.setColCount(3);
    one.setRowCount(1);
    one.setFixedRowAlways(true);
    one.setOptions(one.Options() | goEditing);
    one.DragDropSettings().setOleDropTarget(true);
    EXPECT_NE(dropAt(one, *text("x"), centre(one.CellRect(1, 0))), DROPEFFECT_NONE);
}

// Clearing the setting also turns off Qt's acceptDrops and removes the drop target.
TEST_F(OleDrop, ClearingTheTargetSettingTakesNoMoreDrops)
{
    EXPECT_TRUE(grid.acceptDrops());
    grid.DragDropSettings().setOleDropTarget(false);
    EXPECT_FALSE(grid.acceptDrops());
    EXPECT_EQ(grid.GridDropTarget(), nullptr);
}

// --- drags out of the grid ---------------------------------------------------------------------

namespace {

// A drag loop that drops the data on a grid at a cell and answers with
// the effect given.
struct DropOnGrid {
    // With no target the loop drops nowhere.
    TExStringGrid *target = nullptr;
    QPoint at;
    // This is the effect the loop reports back, whatever the drop itself answered.
    int effect = DROPEFFECT_MOVE;
    // Counts drag loops started, so a test can tell whether a press became a drag.
    int runs = 0;
};

// The source grid is filled and does not take edits; other is a separate empty, editable drop
// target. Each drag runs the loop set up below, steered through loop.
class OleDrag : public OleDrop {
protected:
    OleDrag()
    {
        fill(grid);
        grid.DragDropSettings().OleDropSource = true;
        grid.setOptions(grid.Options() & ~goEditing);
        other.resize(640, 480);
        other.setColCount(6);
        other.setRowCount(8);
        other.setOptions(other.Options() | goEditing);
        other.DragDropSettings().setOleDropTarget(true);
        // The installed loop drops on loop.target if there is one, then replaces the effect with
        // loop.effect. It hands that effect to the source's feedback and returns the source's
        // answer with no key or button reported held.
        setDragLoop([this](QWidget &, std::unique_ptr<QMimeData> data, TESGDropSource &source, int, int &effect) {
            ++loop.runs;
            if (loop.target)
                dropAt(*loop.target, *data, loop.at, effect);
            effect = loop.effect;
            source.GiveFeedback(effect);
            return source.QueryContinueDrag(false, false);
        });
    }
    // The loop captures this, so it is removed before the fixture goes.
    ~OleDrag() override { setDragLoop(nullptr); }

    // Columns 1 to 5 are all the non-fixed columns of the six-column grid.
    void selectRows(int top, int bottom) { grid.setSelection(TGridRect{1, top, 5, bottom}); }
    // Press on a selected cell and move by (dx, dy) with the button held.
    void pressAndDrag(QPoint from, int dx, int dy)
    {
        // A single press followed by a single move with the button held; a test sends the release
        // separately when it needs one.
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
        dragMove(grid, from + QPoint(dx, dy));
    }

    TExStringGrid other;
    DropOnGrid loop;
};

} // namespace

// The loop moves the cursor to two screen points and records where the picture stands each time.
// It is expected 4 pixels right of and below the pointer.
TEST_F(OleDrag, ThePictureOfTheDraggedCellsFollowsThePointer)
{
    std::vector<QPoint> seen;
    setDragLoop([&](QWidget &origin, std::unique_ptr<QMimeData>, TESGDropSource &source, int, int &effect) {
        // As the system's loop does: events run while the pointer moves.
        QCoreApplication::processEvents();
        for (const QPoint p : {QPoint(300, 200), QPoint(340, 260)}) {
            QCursor::setPos(p);
            dragMove(origin, origin.mapFromGlobal(p));
            const auto *picture = dragPicture();
            // (-1,-1) marks a missing or hidden picture, which never appears in the expected list.
            seen.push_back(picture != nullptr && picture->isVisible() ? picture->pos() : QPoint(-1, -1));
        }
        effect = DROPEFFECT_NONE;
        source.GiveFeedback(effect);
        return source.QueryContinueDrag(false, false);
    });
    selectRows(2, 3);
    pressAndDrag(cell(2, 2), 20, 0);
    // Each pointer position plus (4,4): (300,200) gives (304,204) and (340,260) gives (344,264).
    EXPECT_EQ(seen, (std::vector<QPoint>{{304, 204}, {344, 264}}));
    // After the loop returns, the picture is no longer among the top-level windows.
    EXPECT_EQ(dragPicture(), nullptr) << "gone with the drag";
}

// The picture shows the cells as they are, without the selection's colour;
// the grid shows its selection afterwards, also one its owner had hidden.
TEST_F(OleDrag, ThePictureOfTheDraggedCellsShowsNoSelection)
{
    grid.setSelectionColor(0x0000FF); // pure red
    // Counts pixels exactly equal to the selection colour as it shows on screen.
    const auto redPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 0, 0))
                    ++n;
        return n;
    };
    // The round with the selection hidden checks that the grid shows it again after the drag.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "selection shown" : "selection hidden");
        grid.setShowSelection(shown);
        int inPicture = -1;
        int inGrid = -1;
        setDragLoop([&](QWidget &origin, std::unique_ptr<QMimeData>, TESGDropSource &source, int, int &effect) {
            // Both grabs happen while the drag runs: the picture, if there is one, and the grid
            // itself.
            if (auto *picture = dragPicture())
                inPicture = redPixels(picture->grab().toImage());
            inGrid = redPixels(origin.grab().toImage());
            effect = DROPEFFECT_NONE;
            source.GiveFeedback(effect);
            return source.QueryContinueDrag(false, false);
        });
        selectRows(2, 3);
        pressAndDrag(cell(3, 2), 20, 0);
        // The release ends the press, so the next round starts with a new one.
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(3, 2) + QPoint(20, 0));
        EXPECT_EQ(inPicture, 0);
        EXPECT_GT(inGrid, 0) << "the grid shows its selection once the picture is made";
        // ShowSelection is set again even in the round where the owner had cleared it.
        EXPECT_TRUE(grid.Appearance().ShowSelection);
    }
}

TEST_F(OleDrag, AColumnDragEndsWithTheColumnArrowsHidden)
{
    // A column move leaves its arrows with the grid.
    grid.setOptions(grid.Options() | goColMoving);
    // An ordinary column move with goColMoving first creates the arrow windows as the grid's
    // children; the ASSERT makes sure some exist to check.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    dragMove(grid, cell(2, 0));
    dragMove(grid, cell(3, 0));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 0));
    ASSERT_FALSE(arrows(grid).empty());
    // Ordinary moving is then turned off and column drags through the drag loop are turned on.
    grid.setOptions(grid.Options() & ~goColMoving);
    grid.setEnhRowColMove(false);
    grid.DragDropSettings().OleColumnDragDrop = true;
    int runs = 0;
    setDragLoop([&](QWidget &, std::unique_ptr<QMimeData>, TESGDropSource &source, int, int &effect) {
        ++runs;
        // Shown over the header while the column is carried.
        for (const TArrowWindow *arrow : arrows(grid))
            const_cast<TArrowWindow *>(arrow)->show();
        effect = DROPEFFECT_NONE;
        source.GiveFeedback(effect);
        return source.QueryContinueDrag(false, false);
    });
    pressAndDrag(cell(2, 0), 20, 0);
    ASSERT_EQ(runs, 1);
    // After the loop, the up and down arrows that mark a column drop must be hidden; left and
    // right arrows are not checked.
    for (const TArrowWindow *arrow : arrows(grid)) {
        if (arrow->Dir() == arrUp || arrow->Dir() == arrDown) {
            EXPECT_FALSE(arrow->isVisible());
        }
    }
}

// A move of (3,3) starts no drag, while 4 pixels along x alone does. The test expects the
// threshold to apply to each axis separately: the (3,3) move is about 4.24 pixels long yet starts
// none.
TEST_F(OleDrag, ThreePixelsAreAWobbleFourADrag)
{
    grid.setSelection(TGridRect{1, 1, 2, 2});
    pressAndDrag(cell(1, 1), 3, 3);
    EXPECT_EQ(loop.runs, 0);
    dragMove(grid, cell(1, 1) + QPoint(4, 0));
    EXPECT_EQ(loop.runs, 1);
}

// The drag source's press comes before the cell's link: a selected link
// cell is only clicked, and the drag may follow.
TEST_F(OleDrag, APressOnASelectedLinkCellIsADragPress)
{
    // With URLs shown, the cell's address is a link. A press on it while it is selected goes to
    // the drag source as an ordinary click, so OnAnchorClick is not called.
    grid.setURLShow(true);
    grid.setCells(1, 1, QStringLiteral("http://example.org/"));
    int anchors = 0;
    grid.OnAnchorClick = [&](TExStringGrid *, int, int, const QString &, bool &AutoHandle) {
        ++anchors;
        // Clearing AutoHandle stops the grid from opening the address if the handler is called.
        AutoHandle = false;
    };
    int clicks = 0;
    grid.OnClickCell = [&](TExStringGrid *, int, int) { ++clicks; };
    grid.setSelection(TGridRect{1, 1, 2, 2});
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 1));
    EXPECT_EQ(anchors, 0);
    EXPECT_EQ(clicks, 1);
    dragMove(grid, cell(1, 1) + QPoint(4, 0));
    EXPECT_EQ(loop.runs, 1);
}

TEST_F(OleDrag, ARefusedDragBecomesARangeSelection)
{
    // With OnOleDrag refusing, a 40-pixel move down starts no drag loop, and the grid falls back
    // to selecting a range.
    grid.OnOleDrag = [](TExStringGrid *, int, int, const QString &, bool &allow) { allow = false; };
    grid.setSelection(TGridRect{1, 1, 1, 1});
    pressAndDrag(cell(1, 1), 0, 40);
    EXPECT_EQ(loop.runs, 0);
    EXPECT_EQ(grid.GridState(), gsSelecting);
}

TEST_F(OleDrag, MovedRowsAreRemovedOrEmptiedAndCopiesChangeNothing)
{
    // Whole rows are selected; each case drags rows 2 and 3 onto (1,1) of other.
    grid.setOptions(grid.Options() | goRowSelect);
    struct Case {
        // removeRows takes the moved rows out (8 rows become 6, and row 2 then holds the old row
        // 4). Without it the rows stay but are emptied, and copyAlways makes the drag a copy that
        // changes nothing.
        bool removeRows, copyAlways;
        int rows;
        QString leftAtRow2;
    } cases[] = {
        {true, false, 6, label(1, 4)},
        {false, false, 8, QString()},
        {false, true, 8, label(1, 2)},
    };
    // loop.effect stays MOVE, so the source is told that every drag was a move.
    loop.target = &other;
    loop.at = centre(other.CellRect(1, 1));
    int stops = 0;
    grid.OnOleDragStop = [&](TExStringGrid *, int) { ++stops; };
    for (const Case &c : cases) {
        // Rows and cells are restored each round, since the previous case may have removed rows.
        grid.setRowCount(8);
        fill(grid);
        grid.DragDropSettings().OleRemoveRows = c.removeRows;
        grid.DragDropSettings().OleCopyAlways = c.copyAlways;
        selectRows(2, 3);
        pressAndDrag(cell(2, 2), 0, 30);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 2) + QPoint(0, 30));
        EXPECT_EQ(grid.RowCount(), c.rows);
        EXPECT_EQ(grid.Cells(1, 2), c.leftAtRow2);
        EXPECT_EQ(other.Cells(1, 1), label(1, 2));
    }
    // OnOleDragStop is called once per finished drag: three cases, three calls.
    EXPECT_EQ(stops, 3);
}

// A drop that takes nothing answers no effect, as the drag loop hands the
// answer back: the rows dragged with a move stay where they were.
TEST_F(OleDrag, AMoveNothingTookLeavesTheDraggedRows)
{
    grid.setOptions(grid.Options() | goRowSelect);
    grid.DragDropSettings().OleRemoveRows = true;
    int stops = 0;
    grid.OnOleDragStop = [&](TExStringGrid *, int) { ++stops; };
    // Unlike the fixture's loop, this one passes on the effect the drop answered, so a drop that
    // took nothing answers none.
    setDragLoop([this](QWidget &, std::unique_ptr<QMimeData> data, TESGDropSource &source, int, int &effect) {
        effect = dropAt(other, *data, centre(other.CellRect(1, 1)), effect);
        source.GiveFeedback(effect);
        return source.QueryContinueDrag(false, false);
    });
    struct Case {
        const char *name;
        bool editing, refused;
    } cases[] = {{"refused by OnOleDrop", true, true}, {"a grid that takes no pastes", false, false}};
    for (const Case &c : cases) {
        // The first case keeps editing on but OnOleDrop refuses; the second turns goEditing off,
        // and the handler allows.
        other.setOptions(c.editing ? other.Options() | goEditing : other.Options() & ~goEditing);
        other.OnOleDrop = [&c](TExStringGrid *, int, int, const QString &, bool &Allow) { Allow = !c.refused; };
        selectRows(2, 3);
        pressAndDrag(cell(2, 2), 0, 30);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 2) + QPoint(0, 30));
        EXPECT_EQ(grid.RowCount(), 8) << c.name;
        EXPECT_EQ(grid.Cells(1, 2), label(1, 2)) << c.name;
        EXPECT_EQ(other.Cells(1, 1), QString()) << c.name;
    }
    // No drag stop is reported for a drop that took nothing.
    EXPECT_EQ(stops, 0);
}

// A drop that writes only some of the fields answers a copy: the rows a
// move would remove keep the fields a read-only cell, a paste handler or
// the grid's edge left out.
TEST_F(OleDrag, AMovePartlyTakenLeavesTheDraggedRows)
{
    grid.setOptions(grid.Options() | goRowSelect);
    grid.DragDropSettings().OleRemoveRows = true;
    int answered = -1;
    // Keeps the effect the drop answered and hands it to the source.
    setDragLoop([&](QWidget &, std::unique_ptr<QMimeData> data, TESGDropSource &source, int, int &effect) {
        effect = answered = dropAt(other, *data, loop.at, effect);
        source.GiveFeedback(effect);
        return source.QueryContinueDrag(false, false);
    });
    struct Case {
        const char *name;
        int atCol, atRow;
        std::function<void()> setUp;
        int written; // a column of the landing row the drop wrote
    } cases[] = {
        {"read-only column", 1, 1,
         [&] { other.OnCanEditCell = [](TExStringGrid *, int, int ACol, bool &CanEdit) { CanEdit = ACol != 2; }; }, 1},
        {"paste handler refuses a field", 1, 1,
         [&] {
             other.OnClipboardBeforePasteCell = [](QObject *, int ACol, int, QString &, bool &Allow) {
                 Allow = ACol != 3;
             };
         },
         1},
        {"past the last column", 3, 1,
         [&] { other.changeNavigation([](TNavigation &n) { n.AllowClipboardColGrow = false; }); }, 3},
        {"past the last row", 1, 7,
         [&] { other.changeNavigation([](TNavigation &n) { n.AllowClipboardRowGrow = false; }); }, 1},
    };
    // Each round resets both grids, other's handlers and its growth settings, then applies its own
    // way of leaving a field out.
    for (const Case &c : cases) {
        grid.setRowCount(8);
        fill(grid);
        other.setRowCount(8);
        other.Clear();
        other.OnCanEditCell = nullptr;
        other.OnClipboardBeforePasteCell = nullptr;
        // Growth by clipboard is allowed in both directions again, since the last two cases turn
        // one of them off.
        other.changeNavigation([](TNavigation &n) { n.AllowClipboardColGrow = n.AllowClipboardRowGrow = true; });
        c.setUp();
        // "Past the last column": five fields dropped at column 3 would need columns 3 to 7, but
        // other has columns 0 to 5. "Past the last row": two rows at row 7 would need rows 7 and 8
        // of its 8 rows.
        loop.at = centre(other.CellRect(c.atCol, c.atRow));
        selectRows(2, 3);
        pressAndDrag(cell(2, 2), 0, 30);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 2) + QPoint(0, 30));
        // In every case part of the fields was left out, so the drop answers copy, not move.
        EXPECT_EQ(answered, DROPEFFECT_COPY) << c.name;
        EXPECT_EQ(other.Cells(c.written, c.atRow), label(1, 2)) << c.name;
        EXPECT_EQ(grid.RowCount(), 8) << c.name;
        // Corner cells of the dragged rows keep their labels: nothing was removed.
        EXPECT_EQ(grid.Cells(2, 2), label(2, 2)) << c.name;
        EXPECT_EQ(grid.Cells(5, 3), label(5, 3)) << c.name;
    }
    // Every field taken: the move goes ahead.
    grid.setRowCount(8);
    fill(grid);
    other.Clear();
    other.OnCanEditCell = nullptr;
    other.OnClipboardBeforePasteCell = nullptr;
    other.changeNavigation([](TNavigation &n) { n.AllowClipboardColGrow = n.AllowClipboardRowGrow = true; });
    loop.at = centre(other.CellRect(1, 1));
    selectRows(2, 3);
    pressAndDrag(cell(2, 2), 0, 30);
    // With every field written, the drop answers move and the two dragged rows are removed, so 8
    // rows become 6.
    EXPECT_EQ(answered, DROPEFFECT_MOVE);
    EXPECT_EQ(grid.RowCount(), 6);
}

// A web address dropped on a cell the grid would not paste into is not
// taken: the drop answers no effect.
TEST_F(OleDrop, AWebAddressOnAReadOnlyCellIsNotTaken)
{
    fill(grid);
    // Only column 2 refuses, so the same address is refused at (2,5) with no effect and taken at
    // (3,5).
    grid.OnCanEditCell = [](TExStringGrid *, int, int ACol, bool &CanEdit) { CanEdit = ACol != 2; };
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl(QStringLiteral("http://127.0.0.1/meters"))});
    EXPECT_EQ(dropAt(grid, *data, cell(2, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(grid.Cells(2, 5), label(2, 5));
    EXPECT_NE(dropAt(grid, *data, cell(3, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(grid.Cells(3, 5), QStringLiteral("http://127.0.0.1/meters"));
}

// Disjunct rows dragged away carry every selected row, not the selection
// rectangle's: a move removes them all, so each must have gone.
TEST_F(OleDrag, DisjunctRowsDraggedAwayCarryEveryRowTheMoveRemoves)
{
    grid.setOptions(grid.Options() | goRowSelect);
    // Disjunct row selection lets rows 2, 4 and 6 be picked separately.
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.DragDropSettings().OleRemoveRows = true;
    for (const int row : {2, 4, 6})
        grid.setRowSelect(row, true);
    // The selection rectangle covers only row 6, so a drag that used it would carry one row.
    selectRows(6, 6);
    QString carried;
    setDragLoop([&](QWidget &, std::unique_ptr<QMimeData> data, TESGDropSource &source, int, int &effect) {
        // The loop only records the carried text and answers move; it drops nowhere.
        carried = data->text();
        effect = DROPEFFECT_MOVE;
        source.GiveFeedback(effect);
        return source.QueryContinueDrag(false, false);
    });
    pressAndDrag(cell(2, 6), 0, 30);
    QStringList rows;
    // The expected text has columns 1 to 5 of each picked row joined by tabs, and rows joined by
    // CRLF with no trailing break.
    for (const int row : {2, 4, 6}) {
        QStringList cells;
        for (int col = 1; col <= 5; ++col)
            cells << label(col, row);
        rows << cells.join(u'\t');
    }
    EXPECT_EQ(carried.toStdString(), rows.join(QStringLiteral("\r\n")).toStdString());
    // All three picked rows are removed, 8 rows become 5, and row 2 then holds the old row 3.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 3));
}

// Moved to another grid with the grid's own cell format allowed, disjunct
// rows arrive whole: each row the move removes is in the other grid.
TEST_F(OleDrag, DisjunctRowsMovedToAnotherGridArriveWhole)
{
    grid.setOptions(grid.Options() | goRowSelect);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    for (TExStringGrid *g : {&grid, &other})
        g->changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    grid.DragDropSettings().OleRemoveRows = true;
    for (const int row : {2, 4, 6})
        grid.setRowSelect(row, true);
    selectRows(6, 6);
    loop.target = &other;
    loop.at = centre(other.CellRect(1, 1));
    pressAndDrag(cell(2, 6), 0, 30);
    EXPECT_EQ(grid.RowCount(), 5);
    // Other's rows 1, 2 and 3 hold the source's rows 2, 4 and 6, which is label(1, 2 * row).
    for (const int row : {1, 2, 3})
        EXPECT_EQ(other.Cells(1, row), label(1, 2 * row)) << "row " << row;
}

TEST_F(OleDrag, AMoveWithinTheGridKeepsWhatTheDropWrote)
{
    // Cells (1,2)-(2,3) dragged one row down onto (1,3): the drop writes
    // rows 3 and 4; the move empties only row 2, which it did not write.
    grid.setSelection(TGridRect{1, 2, 2, 3});
    // The grid drops onto itself.
    loop.target = &grid;
    loop.at = cell(1, 3);
    grid.setOptions(grid.Options() | goEditing);
    grid.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    // The grid ends with AllowClipboardAlways set but goEditing off, so its drops still write.
    grid.setOptions(grid.Options() & ~goEditing);
    // The first drop point, (1,3), lies inside the dragged rows 2 and 3.
    pressAndDrag(cell(1, 2), 0, 25);
    // Inside the dragged block: nothing happens at all.
    EXPECT_EQ(grid.Cells(1, 3), label(1, 3));
    EXPECT_EQ(grid.Cells(1, 2), label(1, 2));

    // Released, reselected, and dropped at (1,4): the block lands on rows 4 and 5, outside the
    // dragged rows, and both rows it came from are emptied.
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 2));
    grid.setSelection(TGridRect{1, 2, 2, 3});
    loop.at = cell(1, 4);
    pressAndDrag(cell(1, 2), 0, 25);
    EXPECT_EQ(grid.Cells(1, 4), label(1, 2));
    EXPECT_EQ(grid.Cells(2, 5), label(2, 3));
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(1, 3), QString());
}

// Disjunct rows 2, 4 and 6 moved onto row 3 of their own grid: the drop
// writes rows 3 to 5, and the move takes out only the picked rows it did
// not write into.
TEST_F(OleDrag, DisjunctRowsMovedWithinTheGridKeepWhatTheDropWrote)
{
    grid.setOptions(grid.Options() | goRowSelect);
    grid.changeMouseActions([](TMouseActions &m) { m.DisjunctRowSelect = true; });
    grid.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    // Each round moves the picked rows 2, 4 and 6 onto row 3 of the same grid, so the drop writes
    // them into rows 3 to 5.
    loop.target = &grid;
    loop.at = cell(1, 3);
    struct Case {
        bool removeRows;
        std::vector<QString> rows; // column 1 from row 1 on
    } cases[] = {
        {true, {label(1, 1), label(1, 2), label(1, 4), label(1, 6), label(1, 7)}},
        {false, {label(1, 1), QString(), label(1, 2), label(1, 4), label(1, 6), QString(), label(1, 7)}},
    };
    // With removal, picked rows 2 and 6 are removed, not having been written into, while row 4 was
    // written and stays, so 8 rows become 6. Without removal, rows 2 and 6 are emptied instead.
    for (const Case &c : cases) {
        grid.setRowCount(8);
        fill(grid);
        // Picks from the previous round would otherwise remain.
        grid.ClearRowSelect();
        grid.DragDropSettings().OleRemoveRows = c.removeRows;
        for (const int row : {2, 4, 6})
            grid.setRowSelect(row, true);
        selectRows(6, 6);
        pressAndDrag(cell(2, 6), 0, 30);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 6) + QPoint(0, 30));
        std::vector<QString> rows;
        // Column 1 from row 1 to the last row, so the length of each expected list also checks the
        // row count.
        for (int r = 1; r < grid.RowCount(); ++r)
            rows.push_back(grid.Cells(1, r));
        EXPECT_EQ(rows, c.rows) << "OleRemoveRows " << c.removeRows;
    }
}

// --- the resizer and moving headers ------------------------------------------------------------

// A press where the pointer was last seen on the resizer, the handle having
// moved away since: the owner's veto and the cell selector come before it,
// and it leaves the grid's state to the cell grid.
TEST_F(OleDrop, APressInResizeModeComesAfterTheVetoAndTheCellSelector)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionResizer(true);
    grid.setCells(3, 3, "x");
    struct Case {
        const char *name;
        bool veto;
        bool selector;
        bool editing;
        bool copies;
    };
    const Case cases[] = {
        {"refused by the owner", true, false, false, false},
        {"cell selector", false, true, false, false},
        {"editing", false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid.OnCanClickCell = [&c](TExStringGrid *, int, int, bool &Allow) { Allow = !c.veto; };
        grid.setCellSelectorMode(c.selector);
        grid.setOptions(c.editing ? grid.Options() | goEditing : grid.Options() & ~TGridOptions(goEditing));
        grid.setSelection(TGridRect{1, 1, 1, 1});
        // The pointer rests on the resizer handle of (1,1), which puts the grid in resize mode;
        // the selection then moves to (3,3), so the press lands where no handle is any more.
        const platform::TRect handle = grid.SelectionResizerRect();
        const QPoint grip(handle.Left + 3, handle.Top + 3);
        viewtest::moveTo(grid, grip);
        ASSERT_EQ(grid.MouseSelectMode(), TExStringGrid::msResize);
        grid.setSelection(TGridRect{3, 3, 3, 3}); // the handle is elsewhere now
        // A marker on the clipboard shows whether the press copied; only the editing case is
        // expected to change it.
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, grip);
        EXPECT_EQ(QApplication::clipboard()->text() != QStringLiteral("untouched"), c.copies);
        if (c.editing) {
            // In the editing case the grid state stays normal after the press.
            EXPECT_EQ(grid.GridState(), gsNormal);
        }
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, grip);
    }
    grid.OnCanClickCell = nullptr;
    grid.setCellSelectorMode(false);
}

// With smart clipboard on, a column holding 1 and 2 stretched by the resizer to row 5 is continued
// as 3, 4 and 5.
TEST_F(OleDrop, TheResizerCopiesAndFillsTheEnlargedSelection)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionResizer(true);
    grid.changeNavigation([](TNavigation &n) { n.AllowSmartClipboard = true; });
    grid.setCells(1, 1, "1");
    grid.setCells(1, 2, "2");
    grid.setSelection(TGridRect{1, 1, 1, 2});
    TGridRect before{}, after{};
    grid.OnSelectionResized = [&](TExStringGrid *, const TGridRect &o, const TGridRect &e) {
        before = o;
        after = e;
    };
    const platform::TRect handle = grid.SelectionResizerRect();
    const QPoint grip(handle.Left + 3, handle.Top + 3);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, grip);
    // The press on the handle copies the selection at once, each row ending in CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\r\n2\r\n"));
    dragMove(grid, cell(1, 5));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 5));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(grid.Cells(1, r), QString::number(r)) << r;
    // OnSelectionResized receives the old and the new rectangle: bottom 2 before, 5 after.
    EXPECT_EQ(before.Bottom, 2);
    EXPECT_EQ(after.Bottom, 5);
}

// A selection dragged out with the mouse has its current cell at the
// bottom-right corner; the resizer still enlarges it whole and fills on.
TEST_F(OleDrop, TheResizerEnlargesASelectionDraggedWithTheMouse)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionResizer(true);
    grid.changeNavigation([](TNavigation &n) { n.AllowSmartClipboard = true; });
    grid.setCells(1, 1, "1");
    grid.setCells(1, 2, "2");
    // The selection is made by dragging from (1,1) to (1,2), which leaves the current cell at
    // (1,2).
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 1));
    dragMove(grid, cell(1, 2));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 2));
    ASSERT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 2}));
    const platform::TRect handle = grid.SelectionResizerRect();
    const QPoint grip(handle.Left + 3, handle.Top + 3);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, grip);
    // The press alone leaves the selection as it is; the move to row 4 then stretches it from its
    // top-left corner.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 2}));
    dragMove(grid, cell(1, 4));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 4}));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 4));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(grid.Cells(1, r), QString::number(r)) << r;
}

// Unless a press may edit, the cell grid has the resizer's press too (the
// owner hears it); the selection still grows from its top-left corner.
TEST_F(OleDrop, TheResizerPressReachesTheOwnerUnlessThePressMayEdit)
{
    grid.setSelectionRectangle(true);
    grid.setSelectionResizer(true);
    int downs = 0;
    grid.OnMouseDown = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState, int, int) { ++downs; };
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        grid.setOptions(editing ? grid.Options() | goEditing : grid.Options() & ~TGridOptions(goEditing));
        grid.setSelection(TGridRect{1, 1, 2, 2});
        downs = 0;
        const platform::TRect handle = grid.SelectionResizerRect();
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(handle.Left + 3, handle.Top + 3));
        // OnMouseDown is called for the resizer's press only when goEditing is off.
        EXPECT_EQ(downs, editing ? 0 : 1);
        dragMove(grid, cell(2, 4));
        // In both rounds, moving to (2,4) grows the 2x2 selection to rows 1 to 4.
        EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 4}));
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 4));
    }
}

// The header that follows the pointer takes the keys from the grid: its
// parent window holds the focus from then on.
TEST(HeaderMove, TheParentWindowTakesTheFocusWhenTheHeaderFollowsThePointer)
{
    // A shown window with a focused grid, since the test checks which widget holds the focus.
    QWidget window;
    window.resize(500, 300);
    auto *grid = new TExStringGrid(&window);
    grid->setGeometry(0, 0, 500, 300);
    grid->setColCount(5);
    grid->setRowCount(6);
    grid->setOptions(grid->Options() | goColMoving);
    // With ShowCells off, the header button follows the pointer instead of a picture of the
    // column's cells.
    grid->DragDropSettings().ShowCells = false;
    window.show();
    window.activateWindow();
    grid->setFocus();
    testsupport::processEventsUntil([&] { return grid->hasFocus(); }, std::chrono::seconds(5));
    ASSERT_TRUE(grid->hasFocus());
    const QPoint from = centre(grid->CellRect(1, 0));
    const QPoint to = centre(grid->CellRect(3, 0));
    viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, from);
    viewtest::dragMove(*grid, to);
    ASSERT_TRUE(grid->HeaderDragButton()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &window);
    viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    EXPECT_EQ(QApplication::focusWidget(), &window) << "the release does not hand it back";
}

// Three rounds. OnColumnMove refusing stops the move from starting; OnColumnMoving refusing at
// column 3 shows a forbidden cursor and moves nothing; then column 1 is moved onto column 2.
TEST_F(OleDrop, ColumnMovesCanBeRefusedWhollyOrWhereTheyWouldDrop)
{
    fill(grid);
    grid.setOptions(grid.Options() | goColMoving);
    grid.DragDropSettings().ShowCells = false; // the header itself follows the pointer
    grid.OnColumnMove = [](TExStringGrid *, int, bool &allow) { allow = false; };
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    dragMove(grid, cell(3, 0));
    // With the move refused, the grid never leaves its normal state.
    EXPECT_EQ(grid.GridState(), gsNormal);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(3, 0));
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));

    grid.OnColumnMove = nullptr;
    // The handler receives the column the move would drop on and refuses only 3.
    grid.OnColumnMoving = [](TExStringGrid *, int col, bool &allow) { allow = col != 3; };
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    dragMove(grid, cell(3, 0));
    EXPECT_TRUE(grid.HeaderDragButton()->isVisible());
    EXPECT_EQ(grid.cursor().shape(), Qt::ForbiddenCursor);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(3, 0));
    EXPECT_EQ(grid.Cells(1, 1), label(1, 1));
    EXPECT_FALSE(grid.HeaderDragButton()->isVisible());

    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    dragMove(grid, cell(2, 0));
    // A second small move gives the arrows a previous position to stand at.
    dragMove(grid, cell(2, 0) + QPoint(2, 0));
    EXPECT_EQ(grid.cursor().shape(), Qt::DragMoveCursor);
    // The arrows stand at the right edge of the column it would drop on.
    int shown = 0;
    for (const TArrowWindow *arrow : arrows(grid))
        if (arrow->isVisible() && (arrow->Dir() == arrUp || arrow->Dir() == arrDown)) {
            ++shown;
            // The arrows stand 5 pixels inside column 2's right edge.
            EXPECT_EQ(arrow->x(), grid.mapToGlobal(QPoint(grid.CellRect(2, 0).Right - 5, 0)).x());
        }
    EXPECT_EQ(shown, 2);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 0));
    // After the release, column 1's cells are in column 2 and all arrows are hidden.
    EXPECT_EQ(grid.Cells(2, 1), label(1, 1));
    for (const TArrowWindow *arrow : arrows(grid))
        EXPECT_FALSE(arrow->isVisible());
}

namespace {

// The arrows of a direction that are shown, by their screen x (y for the
// left and right ones).
std::vector<int> shownArrows(const QWidget &grid, TArrowDirection dir)
{
    std::vector<int> at;
    for (const TArrowWindow *arrow : arrows(grid))
        if (arrow->isVisible() && arrow->Dir() == dir)
            at.push_back(dir == arrUp || dir == arrDown ? arrow->x() : arrow->y());
    return at;
}

} // namespace

// Arrows appear only from the second move on, and stand where the move before was. After moving to
// column 2 and then column 3 they mark the right edge of column 2, 5 pixels in.
TEST_F(OleDrop, MoveArrowsPointWhereThePreviousMoveOfThePointerWas)
{
    fill(grid);
    grid.setOptions(grid.Options() | goColMoving | goRowMoving);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    dragMove(grid, cell(2, 0));
    EXPECT_TRUE(shownArrows(grid, arrUp).empty()) << "no drop point yet";
    dragMove(grid, cell(3, 0));
    const int rightOf2 = grid.mapToGlobal(QPoint(grid.CellRect(2, 0).Left + grid.ColWidths(2) - 5, 0)).x();
    EXPECT_EQ(shownArrows(grid, arrUp), std::vector<int>{rightOf2});
    EXPECT_EQ(shownArrows(grid, arrDown), std::vector<int>{rightOf2});
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(3, 0));

    // No arrows point into the row of sums at the bottom.
    grid.FloatingFooter().setVisible(true);
    const int last = grid.RowCount() - 1;
    ASSERT_TRUE(grid.FloatingFooter().ShowsLastRow());
    // A press on the fixed column at row 2 starts a row move.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(0, 2));
    ASSERT_EQ(grid.GridState(), gsRowMoving);
    dragMove(grid, cell(1, 3));
    dragMove(grid, cell(1, 4));
    // After moves to rows 3 and 4, the left arrow marks the bottom of row 3, 5 pixels in.
    const int below3 = grid.mapToGlobal(QPoint(0, grid.CellRect(0, 3).Top + grid.RowHeights(3) - 5)).y();
    EXPECT_EQ(shownArrows(grid, arrLeft), std::vector<int>{below3});
    // Moving over the last row, which the footer shows, leaves the arrow at the bottom of row 4,
    // where the previous move put it.
    dragMove(grid, cell(1, last));
    dragMove(grid, cell(1, last) + QPoint(0, 1));
    EXPECT_EQ(shownArrows(grid, arrLeft),
              std::vector<int>{grid.mapToGlobal(QPoint(0, grid.CellRect(0, 4).Top + grid.RowHeights(4) - 5)).y()})
        << "left where they were";
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 4));
}

TEST_F(OleDrop, AMovedHeaderShowsThePictureOfItsCellsAtThePressOffset)
{
    fill(grid);
    grid.setOptions(grid.Options() | goColMoving);
    for (const bool rightToLeft : {false, true}) {
        grid.setRightToLeft(rightToLeft);
        const platform::TRect pressed = grid.CellRect(1, 0);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
        dragMove(grid, cell(1, 0) + QPoint(40, 6));
        const auto *picture = dragPicture();
        ASSERT_NE(picture, nullptr) << rightToLeft;
        EXPECT_TRUE(picture->isVisible());
        EXPECT_FALSE(grid.HeaderDragButton()->isVisible()) << "the picture instead of the header";
        // The picture stands at the pressed cell's top-left corner plus the pointer's travel of
        // (40, 6). Right to left, it is shifted by column 0's width minus the picture's width.
        QPoint at = grid.mapToGlobal(QPoint(pressed.Left, pressed.Top) + QPoint(40, 6));
        if (rightToLeft)
            at.rx() += grid.ColWidths(0) - picture->width();
        EXPECT_EQ(picture->pos(), at) << rightToLeft;
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(1, 0) + QPoint(40, 6));
        EXPECT_EQ(dragPicture(), nullptr) << "gone with the release";
    }
}

// A modal window opened over the grid's, or the grid disabled, takes the
// mouse away: a column move, a sizing and a pan end there, and the release
// that follows moves and sizes nothing.
TEST_F(OleDrop, AModalWindowOrDisablingEndsAMoveASizingAndAPan)
{
    fill(grid);
    grid.setOptions(grid.Options() | goColMoving | goColSizing);
    grid.DragDropSettings().ShowCells = false;
    grid.setIntelliPan(ipBoth);
    grid.show();
    const int width = grid.ColWidths(1);
    // A point on column 1's right border at the header row's height, where a sizing starts.
    const QPoint border(grid.CellRect(1, 0).Right, cell(1, 0).y());
    struct Start {
        const char *what;
        std::function<void()> start;
        std::function<bool()> running;
        std::function<void()> release;
    };
    // Each start comes with its own test of whether it is still running and its own release.
    const Start starts[] = {
        {"a column move",
         [&] {
             viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
             dragMove(grid, cell(3, 0));
         },
         [&] { return grid.GridState() == gsColMoving || grid.HeaderDragButton()->isVisible(); },
         [&] { viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(3, 0)); }},
        {"a column sizing",
         [&] {
             viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, border);
             dragMove(grid, border + QPoint(20, 0));
         },
         [&] { return grid.GridState() == gsColSizing; },
         [&] {
             dragMove(grid, border + QPoint(40, 0));
             viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, border + QPoint(40, 0));
         }},
        {"a pan", [&] { viewtest::click(grid, cell(2, 3), Qt::MiddleButton); }, [&] { return grid.Panning(); }, [] {}},
    };
    const std::pair<const char *, std::function<void()>> interruptions[] = {
        {"a modal window",
         [] {
             // A modal dialog shown and its events processed; it closes when the lambda returns
             // and it goes out of scope.
             QDialog dialog;
             dialog.setWindowModality(Qt::ApplicationModal);
             dialog.show();
             QCoreApplication::processEvents();
         }},
        {"disabled",
         [&] {
             // Disabling the grid and enabling it again at once is all this interruption does.
             grid.setEnabled(false);
             grid.setEnabled(true);
         }},
    };
    // Two interruptions times three starts gives six rounds; column 1's width is reset first, so
    // each sizing starts from the same width.
    for (const auto &[how, interrupt] : interruptions) {
        for (const Start &s : starts) {
            SCOPED_TRACE(testing::Message() << s.what << ", " << how);
            grid.setColWidths(1, width);
            s.start();
            ASSERT_TRUE(s.running());
            interrupt();
            EXPECT_FALSE(s.running());
            s.release();
            EXPECT_EQ(grid.GridState(), gsNormal);
            EXPECT_EQ(grid.Cells(1, 1), label(1, 1)) << "the column stays";
            // The sizing moved 20 pixels before the interruption; a release after moving to 40
            // must not bring the width to width + 40.
            EXPECT_LT(grid.ColWidths(1), width + 40) << "the sizing follows the mouse no further";
            EXPECT_NE(grid.cursor().shape(), Qt::DragMoveCursor);
        }
    }
}

TEST_F(OleDrop, AHeaderDragSelectionScrollsAtTheBottomEdge)
{
    grid.setRowCount(100);
    grid.changeMouseActions([](TMouseActions &m) { m.RowSelect = true; });
    // A plain move first, so the grid knows where the pointer is before the press.
    viewtest::moveTo(grid, cell(0, 2));
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(0, 2));
    const int top = grid.TopRow();
    dragMove(grid, QPoint(cell(0, 2).x(), grid.height() - 2));
    dragMove(grid, QPoint(cell(0, 2).x(), grid.height() - 1));
    // Two moves near the bottom edge advance the top row by 2 while the selection keeps its top at
    // row 2.
    EXPECT_EQ(grid.TopRow(), top + 2);
    EXPECT_EQ(grid.Selection().Top, 2);
    EXPECT_GT(grid.Selection().Bottom, 2);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(0, 3));
}

TEST_F(OleDrop, ADragHoveringAtTheBottomEdgeScrolls)
{
    grid.setRowCount(60);
    // A height of 490 leaves a partly shown row below the fully visible ones; the hover point lies
    // halfway down it.
    grid.resize(640, 490);
    grid.setTopRow(1);
    const int top = grid.TopRow();
    // The first row past the fully visible ones; the ASSERT checks that its top is still inside
    // the client area.
    const int edgeRow = grid.TopRow() + grid.VisibleRowCount();
    const platform::TRect edge = grid.CellRect(2, edgeRow);
    ASSERT_LT(edge.Top, grid.ClientHeight());
    auto data = text("x");
    const QPoint pt = grid.mapToGlobal(QPoint(edge.Left + 5, (edge.Top + grid.ClientHeight()) / 2));
    int effect = DROPEFFECT_COPY;
    grid.GridDropTarget()->DragEnter(*data, false, pt, effect);
    effect = DROPEFFECT_COPY;
    grid.GridDropTarget()->DragOver(false, pt, effect);
    // One DragOver at that point scrolls by one row.
    EXPECT_EQ(grid.TopRow(), top + 1);
    EXPECT_TRUE(grid.GridDropTarget()->ArwL().isVisibleTo(&grid) || effect != DROPEFFECT_NONE);
    grid.GridDropTarget()->DragLeave();
    // DragLeave hides the left arrow.
    EXPECT_FALSE(grid.GridDropTarget()->ArwL().isVisible());
}

TEST_F(OleDrag, RowsMovedWithinTheGridShiftOnlyByTheRowsInsertedAboveThem)
{
    grid.setOptions(grid.Options() | goRowSelect);
    grid.DragDropSettings().OleRemoveRows = true;
    grid.DragDropSettings().setOleDropTarget(true);
    grid.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    loop.target = &grid;

    // Overwriting rows above: nothing is inserted, the dragged rows stay put.
    selectRows(4, 5);
    // Rows 4 and 5 dropped on row 1 overwrite rows 1 and 2, and the move removes rows 4 and 5: 8
    // rows become 6, and the old row 6 moves up to row 4.
    loop.at = cell(1, 1);
    pressAndDrag(cell(2, 4), 0, 30);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 4));
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(1, 1), label(1, 4));
    EXPECT_EQ(grid.Cells(1, 2), label(1, 5));
    EXPECT_EQ(grid.Cells(1, 3), label(1, 3));
    EXPECT_EQ(grid.Cells(1, 4), label(1, 6));

    // Inserting rows above: the dragged rows moved down by exactly those.
    grid.setRowCount(8);
    fill(grid);
    grid.DragDropSettings().OleInsertRows = true;
    selectRows(4, 5);
    loop.at = cell(1, 2);
    pressAndDrag(cell(2, 4), 0, 30);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 4));
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(1, 2), label(1, 4));
    EXPECT_EQ(grid.Cells(1, 3), label(1, 5));
    EXPECT_EQ(grid.Cells(1, 4), label(1, 2));
    EXPECT_EQ(grid.Cells(1, 6), label(1, 6));
}

TEST_F(OleDrag, OwnCellsTravelWithTheirProperties)
{
    // With formatted clipboard, the colour of (2,2) travels with its text to (3,4) of other.
    grid.changeNavigation([](TNavigation &n) { n.AllowFmtClipboard = true; });
    grid.setColors(2, 2, 0x00FF00);
    grid.setSelection(TGridRect{2, 2, 2, 2});
    loop.target = &other;
    loop.at = centre(other.CellRect(3, 4));
    // The loop answers copy, so the source cell keeps its text.
    loop.effect = DROPEFFECT_COPY;
    pressAndDrag(cell(2, 2), 10, 10);
    EXPECT_EQ(other.Cells(3, 4), label(2, 2));
    EXPECT_EQ(other.Colors(3, 4), platform::TColor(0x00FF00));
    EXPECT_EQ(grid.Cells(2, 2), label(2, 2));
}

// A press on a selected row of a drag source that does not become a drag:
// with disjunct rows the release flips the row (Ctrl, or the option that
// needs no Ctrl) and tells OnMouseUp as a Ctrl release; a plain release
// starts the row selection afresh.
TEST_F(OleDrag, AReleaseWithoutADragFlipsTheDisjunctRow)
{
    struct Case {
        Qt::KeyboardModifiers keys;
        bool noCtrl;
        std::vector<int> selectedRows;
        int ctrlMouseUps;
    };
    // With Ctrl, row 4 is unpicked, leaving row 2, and OnMouseUp sees Ctrl. With the no-Ctrl
    // option and no key, row 4 alone stays picked and OnMouseUp still sees Ctrl. A plain release
    // leaves row 4 alone picked, with no Ctrl.
    const Case cases[] = {
        {Qt::ControlModifier, false, {2}, 1},
        {Qt::NoModifier, true, {4}, 1},
        {Qt::NoModifier, false, {4}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ctrl " << (c.keys == Qt::ControlModifier) << ", no ctrl " << c.noCtrl);
        grid.changeMouseActions([&](TMouseActions &m) {
            m.DisjunctRowSelect = true;
            m.DisjunctRowSelectNoCtrl = c.noCtrl;
        });
        grid.ClearRowSelect();
        grid.setRowSelect(2, true);
        grid.setRowSelect(4, true);
        // The current cell is on row 4, one of the two picked rows.
        grid.setSelection(TGridRect{2, 4, 2, 4});
        int ctrlMouseUps = 0;
        int mouseUps = 0;
        grid.OnMouseUp = [&](TExStringGrid *, platform::TMouseButton, platform::TShiftState Shift, int, int) {
            ++mouseUps;
            // Counts only releases reported with Ctrl and no other key.
            ctrlMouseUps += Shift == platform::TShiftState(platform::ssCtrl);
        };
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(2, 4), c.keys);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 4), c.keys);
        // Press and release at the same point never start a drag.
        EXPECT_EQ(loop.runs, 0);
        std::vector<int> selected;
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
            if (grid.RowSelect(row))
                selected.push_back(row);
        EXPECT_EQ(selected, c.selectedRows);
        EXPECT_EQ(ctrlMouseUps, c.ctrlMouseUps);
        EXPECT_EQ(mouseUps, 1);
        grid.OnMouseUp = nullptr;
    }
}

// A target switched on in code takes what may be dropped at once: no
// loading need pass for a text refused to stay out of the cells.
TEST_F(OleDrop, ANewTargetRefusesWhatTheSettingsRefuse)
{
    // Off and on again, so the target is created after OleAcceptText has been cleared.
    grid.DragDropSettings().setOleDropTarget(false);
    grid.DragDropSettings().OleAcceptText = false;
    grid.DragDropSettings().setOleDropTarget(true);
    EXPECT_EQ(dropAt(grid, *text("x"), cell(1, 1)), DROPEFFECT_NONE);
    EXPECT_EQ(grid.Cells(1, 1), QString());
}

TEST_F(OleDrop, LoadingAppliesWhatMayBeDropped)
{
    grid.DragDropSettings().OleAcceptText = false;
    // The setting is cleared on a target that already exists; loading is what applies it here.
    grid.BeginLoading();
    grid.EndLoading();
    EXPECT_EQ(dropAt(grid, *text("x"), cell(1, 1)), DROPEFFECT_NONE);
    EXPECT_EQ(grid.Cells(1, 1), QString());
}

namespace {

TEST_F(OleDrop, AColumnMoveBlocksTheFocusWhileItRunsAndEndsTheBlock)
{
    fill(grid);
    grid.setOptions(grid.Options() | goColMoving);
    int starts = 0;
    int ends = 0;
    // The block must come from the grid itself; it starts once the header moves, not at the press.
    grid.OnStartBlockFocus = [&](QObject *sender) {
        EXPECT_EQ(sender, &grid);
        ++starts;
    };
    grid.OnEndBlockFocus = [&](QObject *) { ++ends; };
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, cell(1, 0));
    EXPECT_EQ(starts, 0);
    dragMove(grid, cell(2, 0));
    EXPECT_GT(starts, 0);
    EXPECT_EQ(ends, 0);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, cell(2, 0));
    // The block ends exactly once, at the release, which also completes the move.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(grid.Cells(2, 1), label(1, 1));
}

} // namespace

namespace {

// A descendant sees every effect the target shows.
class TCountingDropSource : public TGridDropSource {
public:
    using TGridDropSource::TGridDropSource;
    // Counts every call the base class makes to CurrentEffect.
    int calls = 0;

protected:
    void CurrentEffect(int dwEffect) override
    {
        ++calls;
        // The base is still called, so it goes on recording the last effect.
        TGridDropSource::CurrentEffect(dwEffect);
    }
};

} // namespace

// LastEffect starts at 0 and keeps the last copy or move shown: none keeps the previous move, and
// copy with move together is remembered as copy.
TEST(GridDropSource, RemembersTheLastCopyOrMoveEffect)
{
    TExStringGrid grid;
    TCountingDropSource source(grid);
    EXPECT_EQ(source.LastEffect(), 0);
    const std::pair<int, int> steps[] = {{DROPEFFECT_MOVE, DROPEFFECT_MOVE},
                                         {DROPEFFECT_NONE, DROPEFFECT_MOVE},
                                         {DROPEFFECT_COPY, DROPEFFECT_COPY},
                                         {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY}};
    for (const auto &[shown, remembered] : steps) {
        source.GiveFeedback(shown);
        EXPECT_EQ(source.LastEffect(), remembered) << shown;
    }
    // CurrentEffect is reached once per GiveFeedback, the none step included.
    EXPECT_EQ(source.calls, 4);
}

namespace {

// The left and right ends of the dark pixels of a picture (-1 without any).
std::pair<int, int> inkSpan(const QImage &image)
{
    int left = -1, right = -1;
    // A 2-pixel margin on every side keeps the button's border out of the count.
    for (int x = 2; x < image.width() - 2; ++x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                left = left < 0 ? x : left;
                right = x;
            }
    return {left, right};
}

} // namespace

TEST(HeaderDragButtonTest, PaintsAsAFixedCellWithItsCaptionCentredAndMiniHtmlDrawn)
{
    TExStringGrid grid;
    grid.resize(300, 200);
    grid.show();
    // The test sizes the button to 160 pixels wide and the header row's height.
    auto *button = static_cast<THeaderDragButton *>(grid.HeaderDragButton());
    button->resize(160, grid.RowHeights(0));
    const auto spanOf = [&](const QString &caption) {
        button->setCaption(caption);
        return inkSpan(button->grab().toImage());
    };
    const auto [left, right] = spanOf(QStringLiteral("Name"));
    ASSERT_GE(left, 0);
    // The middle of the ink should lie within 3 pixels of 80, half the button's width.
    EXPECT_NEAR((left + right) / 2.0, 80, 3) << "centred across the button";
    const auto [htmlLeft, htmlRight] = spanOf(QStringLiteral("<b>Name</b>"));
    // Had the tags been drawn as text, the bold caption would be far wider; it must stay under
    // twice the plain caption's width.
    EXPECT_LT(htmlRight - htmlLeft, 2 * (right - left)) << "the tags are not drawn as text";
    const QImage face = button->grab().toImage();
    const QImage cell = grid.grab(QRect(0, 0, 160, grid.RowHeights(0))).toImage();
    // A pixel near the button's right edge matches one in the grid's header row, so the button's
    // face is painted like the header cell.
    EXPECT_EQ(face.pixel(150, 3), cell.pixel(40, 3)) << "the face is the header cell's";
}
