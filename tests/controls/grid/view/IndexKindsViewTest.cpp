// What a user sees and does under hidden, filtered and moved rows and
// columns: which stored cell is painted and printed where, the indexes the
// owner's drawing events get, where the selection and the focus rectangle
// fall, which check box a press toggles, which cells Ctrl+X empties.
#include "KeyFixture.h"
#include "MouseEvents.h"
#include "RecordingGrid.h"
#include "ViewFixture.h"

#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/print/RecordingPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace controls;
using namespace viewtest;

namespace {

// Five columns, six rows (one fixed, no fixed column); cell (c, r) holds
// "c:r" and a background colour of its own, which travel with it.
TColor colourOf(int c, int r) { return platform::RGB(40 + 40 * c, 40 + 30 * r, 200); }

// A fresh grid for every case: hidden, moved and merged columns stay.
template <class Grid = TExStringGrid>
std::unique_ptr<Grid> makeGrid(QWidget *parent = nullptr)
{
    auto grid = std::make_unique<Grid>();
    if (parent != nullptr)
        grid->setParent(parent);
    grid->setScrollBars(ssNone);
    grid->resize(400, 250);
    grid->setColCount(5);
    grid->setRowCount(6);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            grid->setCells(c, r, label(c, r));
    return grid;
}

struct Situation {
    const char *name;
    std::function<void(TExStringGrid &)> prepare;
    // The cells display row 2 shows, left to right.
    const char *row2;
};

const std::vector<Situation> &situations()
{
    static const std::vector<Situation> list = {
        {"nothing hidden", [](auto &) {}, "0:2 1:2 2:2 3:2 4:2"},
        {"column hidden before", [](auto &g) { g.HideColumn(1); }, "0:2 2:2 3:2 4:2"},
        {"column hidden at", [](auto &g) { g.HideColumn(2); }, "0:2 1:2 3:2 4:2"},
        {"column hidden after", [](auto &g) { g.HideColumn(3); }, "0:2 1:2 2:2 4:2"},
        {"row hidden before", [](auto &g) { g.HideRow(1); }, "0:3 1:3 2:3 3:3 4:3"},
        {"filtered rows",
         [](auto &g) {
             g.setCells(3, 2, QStringLiteral("q"));
             g.setCells(3, 4, QStringLiteral("q"));
             g.NarrowDown(QStringLiteral("q"), 3);
         },
         "0:4 1:4 2:4 q 4:4"},
        {"after a column move", [](auto &g) { g.MoveColumn(0, 2); }, "1:2 2:2 0:2 3:2 4:2"},
        {"a column move, then a column hidden before",
         [](auto &g) {
             g.MoveColumn(0, 3);
             g.HideColumn(1);
         },
         "1:2 3:2 0:2 4:2"},
    };
    return list;
}

struct Drawn {
    int col;
    int row;
    TRect rect;
    QString text;
};

// The display column whose cell in the row holds the point; -1 for none.
// The cell's own rectangle: a merged area's spans the columns it covers.
int displayColumnAt(TExStringGrid &g, int row, QPoint p)
{
    for (int d = 0; d < g.ColCount(); ++d) {
        const TRect r = g.VirtualCellRect(d, row);
        if (p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom)
            return d;
    }
    return -1;
}

// The texts of one row's drawn cells, left to right, and every event whose
// column is not the real column of the display column it was drawn in.
QString rowOf(std::vector<Drawn> drawn, TExStringGrid &g, int row, QString &misplaced)
{
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [&](const Drawn &d) { return d.row != row; }), drawn.end());
    std::sort(drawn.begin(), drawn.end(), [](const Drawn &a, const Drawn &b) { return a.rect.Left < b.rect.Left; });
    // A merged area may be painted twice in a pass, by its base cell and
    // through another of its cells, the same cell in the same place.
    drawn.erase(std::unique(drawn.begin(), drawn.end(),
                            [](const Drawn &a, const Drawn &b) {
                                return a.col == b.col && a.row == b.row && a.rect == b.rect && a.text == b.text;
                            }),
                drawn.end());
    QStringList texts;
    for (const Drawn &d : drawn) {
        texts << d.text;
        const int shown = displayColumnAt(g, row, centre(d.rect));
        if (shown < 0 || g.RealColIndex(shown) != d.col)
            misplaced += QStringLiteral("%1 drawn in display column %2; ").arg(d.col).arg(shown);
    }
    return texts.join(u' ');
}

TEST(IndexView, OwnerDrawingGetsTheRealColumnOfTheCellItPaints)
{
    for (const Situation &s : situations()) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        s.prepare(grid);
        std::vector<Drawn> background, custom, plain;
        grid.OnCustomCellBkgDraw = [&](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState,
                                       TRect ARect, bool) {
            background.push_back({ACol, ARow, ARect, grid.Cells(ACol, ARow)});
        };
        grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState,
                                    TRect ARect, bool) {
            custom.push_back({ACol, ARow, ARect, grid.Cells(ACol, ARow)});
        };
        grid.OnDrawCell = [&](TCellGrid *, int ACol, int ARow, const TRect &ARect, TGridDrawState) {
            plain.push_back({ACol, ARow, ARect, grid.Cells(ACol, ARow)});
        };
        grid.paintToImage();
        for (auto *events : {&background, &custom, &plain}) {
            QString misplaced;
            EXPECT_EQ(rowOf(*events, grid, 2, misplaced).toStdString(), std::string(s.row2)) << s.name;
            EXPECT_EQ(misplaced.toStdString(), "") << s.name;
        }
    }
}

TEST(IndexView, EveryShownCellPaintsItsOwnLookWhereItStands)
{
    for (const Situation &s : situations()) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.setColors(c, r, colourOf(c, r));
        s.prepare(grid);
        const QImage image = grid.paintToImage();
        QStringList wrong;
        for (int r = 1; r < grid.RowCount(); ++r) {
            for (int d = 0; d < grid.ColCount(); ++d) {
                if (d == grid.Col() && r == grid.Row())
                    continue;
                const QString text = grid.Cells(grid.RealColIndex(d), r);
                if (text == QStringLiteral("q"))
                    continue;
                const TColor want = colourOf(text.section(u':', 0, 0).toInt(), text.section(u':', 1, 1).toInt());
                const TRect cell = grid.CellRect(d, r);
                if (at(image, cell.Right - 4, cell.Bottom - 4) != want)
                    wrong << QStringLiteral("%1,%2 (%3)").arg(d).arg(r).arg(text);
            }
        }
        EXPECT_EQ(wrong.join(u' ').toStdString(), "") << s.name;
    }
}

// A window of the tests' size, shown and made active.
bool showActive(QWidget &window)
{
    window.resize(420, 270);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QRect asQRect(const TRect &r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Where the focus rectangle stands once the grid has the focus: its
// painting against one with the rectangle hidden.
QRect focusFrame(TExStringGrid &grid)
{
    grid.setFocus();
    const QImage focused = grid.paintToImage();
    grid.setHideFocusRect(true);
    const QImage unfocused = grid.paintToImage();
    grid.setHideFocusRect(false);
    return differenceBox(focused, unfocused, platform::Rect(0, 0, grid.width(), grid.height()));
}

TEST(IndexView, TheSelectionAndTheFocusRectangleStandOnDisplayCells)
{
    QWidget window;
    ASSERT_TRUE(showActive(window));
    for (const Situation &s : situations()) {
        const auto owned = makeGrid(&window);
        TExStringGrid &grid = *owned;
        grid.show();
        s.prepare(grid);
        grid.setSelectionColor(platform::RGB(0, 200, 0));
        grid.setSelection(TGridRect{1, 1, 2, 2});
        const QImage image = grid.paintToImage();
        QString selected;
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int d = 0; d < grid.ColCount(); ++d) {
                const TRect cell = grid.CellRect(d, r);
                if (at(image, cell.Right - 4, cell.Bottom - 4) == platform::RGB(0, 200, 0))
                    selected += QStringLiteral("%1,%2 ").arg(d).arg(r);
            }
        EXPECT_EQ(selected.toStdString(), "1,1 2,1 1,2 2,2 ") << s.name;

        grid.setSelection(TGridRect{2, 2, 2, 2});
        const QRect frame = focusFrame(grid);
        ASSERT_TRUE(grid.hasFocus()) << s.name;
        EXPECT_FALSE(frame.isEmpty()) << s.name;
        EXPECT_TRUE(asQRect(grid.CellRect(2, 2)).contains(frame)) << s.name;
    }
}

// The cells printed, with the indexes their drawing event got.
std::vector<Drawn> print(TExStringGrid &grid)
{
    platform::TRecordingPrinter printer{{559, 794}, 96};
    std::vector<Drawn> drawn;
    grid.Printing().setPrinter(&printer);
    grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState, TRect ARect,
                                bool printing) {
        if (printing)
            drawn.push_back({ACol, ARow, ARect, grid.Cells(ACol, ARow)});
    };
    grid.Printing().Print();
    grid.Printing().setPrinter(nullptr);
    grid.OnCustomCellDraw = nullptr;
    return drawn;
}

// The texts of the printed cells of one row, in the order printed.
QString printedRow(const std::vector<Drawn> &drawn, int row)
{
    QStringList texts;
    for (const Drawn &d : drawn)
        if (d.row == row)
            texts << d.text;
    return texts.join(u' ');
}

TEST(IndexView, EveryPrintedCellGetsItsRealColumn)
{
    for (const Situation &s : situations()) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        s.prepare(grid);
        EXPECT_EQ(printedRow(print(grid), 2).toStdString(), std::string(s.row2)) << s.name;
    }
}

// A merged area (real columns, display rows) with a hidden column inside,
// before, at its end or after it: painted and printed once, as its base
// cell, over the shown columns it covers.
struct MergeCase {
    const char *name;
    std::function<void(TExStringGrid &)> prepare;
    const char *row2;
    const char *base;
    int firstDisplay;
    int lastDisplay;
};

const std::vector<MergeCase> &merges()
{
    static const std::vector<MergeCase> list = {
        {"hidden before the merge",
         [](auto &g) {
             g.MergeCells(2, 2, 2, 1);
             g.HideColumn(0);
         },
         "1:2 2:2 4:2", "2:2", 1, 2},
        {"hidden inside the merge",
         [](auto &g) {
             g.MergeCells(1, 2, 3, 1);
             g.HideColumn(2);
         },
         "0:2 1:2 4:2", "1:2", 1, 2},
        {"the merge's first column hidden",
         [](auto &g) {
             g.MergeCells(1, 2, 3, 1);
             g.HideColumn(1);
         },
         "0:2 1:2 4:2", "1:2", 1, 2},
        {"the merge's last column hidden",
         [](auto &g) {
             g.MergeCells(2, 2, 2, 1);
             g.HideColumn(3);
         },
         "0:2 1:2 2:2 4:2", "2:2", 2, 2},
        {"hidden after the merge",
         [](auto &g) {
             g.MergeCells(1, 2, 2, 1);
             g.HideColumn(3);
         },
         "0:2 1:2 4:2", "1:2", 1, 2},
    };
    return list;
}

TEST(IndexView, AMergedAreaPaintsOverTheShownColumnsItCovers)
{
    for (const MergeCase &m : merges()) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        m.prepare(grid);
        std::vector<Drawn> custom;
        grid.OnCustomCellDraw = [&](TExStringGrid *, platform::TCanvas &, int ACol, int ARow, TGridDrawState,
                                    TRect ARect, bool) {
            custom.push_back({ACol, ARow, ARect, grid.Cells(ACol, ARow)});
        };
        grid.paintToImage();
        QString misplaced;
        EXPECT_EQ(rowOf(custom, grid, 2, misplaced).toStdString(), std::string(m.row2)) << m.name;
        const auto base = std::find_if(custom.begin(), custom.end(),
                                       [&](const Drawn &d) { return d.row == 2 && d.text == QLatin1String(m.base); });
        ASSERT_NE(base, custom.end()) << m.name;
        EXPECT_EQ(displayColumnAt(grid, 2, QPoint(base->rect.Left + 2, base->rect.Top + 2)), m.firstDisplay) << m.name;
        EXPECT_EQ(displayColumnAt(grid, 2, QPoint(base->rect.Right - 2, base->rect.Top + 2)), m.lastDisplay) << m.name;
    }
}

// The current cell of an area whose base column is hidden stands at its
// first shown column, and the area shows the focus rectangle there.
TEST(IndexView, AMergedAreaShowsTheFocusRectangleWhereItIsShown)
{
    QWidget window;
    ASSERT_TRUE(showActive(window));
    for (const MergeCase &m : merges()) {
        const auto owned = makeGrid(&window);
        TExStringGrid &grid = *owned;
        grid.show();
        m.prepare(grid);
        grid.setSelection(TGridRect{m.firstDisplay, 2, m.firstDisplay, 2});
        grid.SnapToBaseCell();
        const QRect frame = focusFrame(grid);
        ASSERT_TRUE(grid.hasFocus()) << m.name;
        EXPECT_FALSE(frame.isEmpty()) << m.name;
        EXPECT_TRUE(asQRect(grid.CellRect(m.firstDisplay, 2)).contains(frame)) << m.name;
    }
}

TEST(IndexView, AMergedAreaPrintsOnceOverTheShownColumnsItCovers)
{
    for (const MergeCase &m : merges()) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        m.prepare(grid);
        EXPECT_EQ(printedRow(print(grid), 2).toStdString(), std::string(m.row2)) << m.name;
    }
}

// A press on a check box: the box of the real column shown where pressed,
// its row the display row; the owner told the display cell.
struct CheckCase {
    const char *name;
    std::function<void(TExStringGrid &)> prepare;
    int pressCol; // display
    int pressRow; // display
    int boxCol;   // real
    int boxRow;   // real
    const char *told;
};

TEST(IndexView, APressTogglesTheCheckBoxOfTheCellShownThere)
{
    const CheckCase cases[] = {
        {"column hidden before",
         [](auto &g) {
             g.AddCheckBox(3, 2, false, false);
             g.HideColumn(1);
         },
         2, 2, 3, 2, "2,2,1"},
        {"column hidden after",
         [](auto &g) {
             g.AddCheckBox(2, 2, false, false);
             g.HideColumn(3);
         },
         2, 2, 2, 2, "2,2,1"},
        {"row hidden before",
         [](auto &g) {
             g.AddCheckBox(3, 3, false, false);
             g.HideRow(1);
         },
         3, 2, 3, 3, "3,2,1"},
        {"filtered rows",
         [](auto &g) {
             g.AddCheckBox(2, 4, false, false);
             g.setCells(3, 2, QStringLiteral("q"));
             g.setCells(3, 4, QStringLiteral("q"));
             g.NarrowDown(QStringLiteral("q"), 3);
         },
         2, 2, 2, 4, "2,2,1"},
        {"after a column move",
         [](auto &g) {
             g.AddCheckBox(0, 2, false, false);
             g.MoveColumn(0, 2);
         },
         2, 2, 2, 2, "2,2,1"},
    };
    for (const CheckCase &c : cases) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        grid.setOptions(grid.Options() | goEditing);
        c.prepare(grid);
        QString told;
        grid.OnCheckBoxClick = [&](TExStringGrid *, int ACol, int ARow, bool State) {
            told += QStringLiteral("%1,%2,%3").arg(ACol).arg(ARow).arg(State);
        };
        const TRect r = grid.CellRect(c.pressCol, c.pressRow);
        click(grid, QPoint(r.Left + 4, r.Top + 4));
        bool state = false;
        EXPECT_TRUE(grid.GetCheckBoxState(c.boxCol, c.boxRow, state)) << c.name;
        EXPECT_TRUE(state) << c.name;
        EXPECT_EQ(told.toStdString(), std::string(c.told)) << c.name;
    }
}

// A press on the check mark of column 0 turns the flag of the row pressed
// (a display row, as the row flags are) once; the box reads it at the real
// row it shows.
TEST(IndexView, APressOnARowCheckMarkSelectsThatRow)
{
    const struct {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        int realRow; // the real row display row 2 shows
    } cases[] = {
        {"nothing hidden", [](auto &) {}, 2},
        {"column hidden after", [](auto &g) { g.HideColumn(2); }, 2},
        {"row hidden before", [](auto &g) { g.HideRow(1); }, 3},
    };
    for (const auto &c : cases) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        grid.changeMouseActions([](TMouseActions &m) { m.HotmailRowSelect = true; });
        c.prepare(grid);
        QString told;
        grid.OnCheckBoxClick = [&](TExStringGrid *, int ACol, int ARow, bool State) {
            told += QStringLiteral("%1,%2,%3").arg(ACol).arg(ARow).arg(State);
        };
        // Column 0 centres its check marks.
        click(grid, centre(grid.CellRect(0, 2)));
        QString flags;
        for (int r = 1; r < grid.RowCount(); ++r)
            flags += grid.RowSelect(r) ? QString::number(r) : QString();
        EXPECT_EQ(flags.toStdString(), "2") << c.name;
        bool state = false;
        EXPECT_TRUE(grid.GetCheckBoxState(0, c.realRow, state)) << c.name;
        EXPECT_TRUE(state) << c.name << ": the mark shows on the row pressed";
        EXPECT_EQ(told.toStdString(), "0,2,1") << c.name;
        click(grid, centre(grid.CellRect(0, 2)));
        EXPECT_FALSE(grid.RowSelect(2)) << c.name << ": a second press lets the row go";
    }
}

// The keys, the wheel and the snap onto a base cell step over a merged
// area where it is shown: real columns 2 and 3 of row 2 merged (rows 2 and
// 3 of real column 2 for the wheel), with real column 0 hidden the area
// stands at display columns 1 and 2; a moved area goes with its data.
TEST(IndexView, KeysAndTheWheelStepOverAMergedAreaWhereItIsShown)
{
    const auto hiddenBefore = [](TExStringGrid &g) {
        g.MergeCells(2, 2, 2, 1);
        g.HideColumn(0);
    };
    const auto moved = [](TExStringGrid &g) {
        g.MergeCells(1, 2, 2, 1);
        g.MoveColumn(4, 0); // the area now at real columns 2 and 3
        g.HideColumn(0);
    };
    const auto tallHiddenBefore = [](TExStringGrid &g) {
        g.MergeCells(2, 2, 1, 2);
        g.HideColumn(0);
    };
    const auto snap = [](TExStringGrid &g) { g.SnapToBaseCell(); };
    const auto press = [](Qt::Key k) {
        return [k](TExStringGrid &g) {
            QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(&g, &down);
        };
    };
    // The wheel as a control inside the grid passes it on.
    const auto wheelDown = [](TExStringGrid &g) { static_cast<RecordingGrid &>(g).GridWheelDown({}, QPoint()); };
    const struct {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        int col; // display
        int row;
        std::function<void(TExStringGrid &)> step;
        int wantCol; // display
        int wantRow;
    } cases[] = {
        {"a covered cell snaps to the base", hiddenBefore, 2, 2, snap, 1, 2},
        {"Right from before the area", hiddenBefore, 0, 2, press(Qt::Key_Right), 1, 2},
        {"Right from the base leaves the area", hiddenBefore, 1, 2, press(Qt::Key_Right), 3, 2},
        {"Left from after the area", hiddenBefore, 3, 2, press(Qt::Key_Left), 1, 2},
        {"Left from the base leaves the area", hiddenBefore, 1, 2, press(Qt::Key_Left), 0, 2},
        {"Down onto a covered cell", hiddenBefore, 2, 1, press(Qt::Key_Down), 1, 2},
        {"Up onto a covered cell", hiddenBefore, 2, 3, press(Qt::Key_Up), 1, 2},
        {"End passes the area", hiddenBefore, 0, 2, press(Qt::Key_End), 3, 2},
        {"moved: a covered cell snaps to the base", moved, 2, 2, snap, 1, 2},
        {"moved: Right from the base leaves the area", moved, 1, 2, press(Qt::Key_Right), 3, 2},
        {"moved: Down onto a covered cell", moved, 2, 1, press(Qt::Key_Down), 1, 2},
        {"the wheel leaves a tall area", tallHiddenBefore, 1, 2, wheelDown, 1, 4},
    };
    for (const auto &c : cases) {
        const auto owned = makeGrid<RecordingGrid>();
        TExStringGrid &grid = *owned;
        c.prepare(grid);
        grid.FocusCell(c.col, c.row);
        c.step(grid);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(grid.Col()).arg(grid.Row()).toStdString(),
                  QStringLiteral("%1,%2").arg(c.wantCol).arg(c.wantRow).toStdString())
            << c.name;
    }
}

// A merged area repainted through a shown column whose own cell is
// scrolled out of view is still repainted where it shows: real columns 3
// and 4 of a row merged, real columns 0 and 1 hidden, the view scrolled past
// the area's first shown column. The repaint of the current cell, and the
// repaint of a merged header after a scroll, go this way.
TEST(IndexView, AMergedAreaIsRepaintedWhereItShowsPastItsScrolledOutBase)
{
    const struct {
        const char *name;
        int row;
        std::function<void(RecordingGrid &)> repaint;
    } cases[] = {
        {"the cell repaint, body row", 2, [](RecordingGrid &g) { g.RepaintCell(1, 2); }},
        {"the merged headers after a scroll", 0, [](RecordingGrid &g) { g.RepaintFixedRowMerges(); }},
    };
    for (const auto &c : cases) {
        const auto grid = makeGrid<RecordingGrid>();
        grid->setColCount(14);
        grid->setDefaultColWidth(60);
        grid->MergeCells(3, c.row, 2, 1);
        grid->HideColumn(0);
        grid->HideColumn(1);
        grid->setLeftCol(2); // the area shows at display columns 1 and 2
        grid->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(grid->LeftCol(), 2) << c.name;
        const platform::TRect area = grid->CellRect(2, c.row);
        ASSERT_FALSE(platform::IsRectEmpty(area)) << c.name;
        grid->painted = QRegion();
        c.repaint(*grid);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRect shown(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
        EXPECT_TRUE(grid->painted.contains(shown.intersected(grid->rect()).center())) << c.name;
    }
}

TEST(IndexView, CtrlXEmptiesTheSelectedDisplayCellsAtTheirRealColumns)
{
    const struct {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        int hidden; // real, -1 for none
        const char *row2;
    } cases[] = {
        {"column hidden before", [](auto &g) { g.HideColumn(1); }, 1, "0:2   4:2|1:2"},
        {"column hidden at", [](auto &g) { g.HideColumn(2); }, 2, "0:2   4:2|2:2"},
        {"column hidden after", [](auto &g) { g.HideColumn(3); }, 3, "0:2   4:2|3:2"},
        {"after a column move", [](auto &g) { g.MoveColumn(0, 2); }, -1, "1:2   3:2 4:2|"},
    };
    for (const auto &c : cases) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        grid.setOptions(grid.Options() | goEditing | goRangeSelect);
        grid.changeNavigation([](TNavigation &n) { n.AllowClipboardShortCuts = true; });
        c.prepare(grid);
        grid.setSelection(TGridRect{1, 2, 2, 2});
        QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
        QCoreApplication::sendEvent(&grid, &cut);
        QStringList shown;
        for (int d = 0; d < grid.ColCount(); ++d)
            shown << grid.Cells(grid.RealColIndex(d), 2);
        const QString hidden = c.hidden >= 0 ? grid.Cells(c.hidden, 2) : QString();
        EXPECT_EQ((shown.join(u' ') + QLatin1Char('|') + hidden).toStdString(), std::string(c.row2)) << c.name;
    }
}

// A header merged over the fixed rows shows the sort indicator of its
// column through the whole area, where the column is shown.
TEST(IndexView, AMergedHeaderShowsTheSortIndicatorWhereItsColumnIsShown)
{
    const struct {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        const char *shown; // per display column: indicator in rows 0 and 1
    } cases[] = {
        {"nothing hidden", [](auto &) {}, "00 00 00 11 00"},
        {"column hidden before", [](auto &g) { g.HideColumn(1); }, "00 00 11 00"},
        {"after a column move, a column hidden before",
         [](auto &g) {
             g.MoveColumn(3, 1);
             g.HideColumn(0);
         },
         "11 00 00 00"},
    };
    for (const auto &c : cases) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        grid.setFixedRows(2);
        grid.changeSortSettings([](TSortSettings &s) {
            s.Show = true;
            s.Row = 1;
            s.Column = 3;
        });
        grid.MergeCells(3, 0, 1, 2);
        c.prepare(grid);
        QStringList shown;
        for (int d = 0; d < grid.ColCount(); ++d)
            shown << QStringLiteral("%1%2").arg(grid.ShowsSortIndicator(d, 0)).arg(grid.ShowsSortIndicator(d, 1));
        EXPECT_EQ(shown.join(u' ').toStdString(), std::string(c.shown)) << c.name;
    }
}

// The editor opened on a cell takes the cell's look: the font colour and
// background of the real column shown there (an edit with a button takes
// the background).
struct IndexEditor : EditorTypeGrid {};

TEST_F(IndexEditor, TheEditorTakesTheLookOfTheCellShown)
{
    const struct {
        const char *name;
        std::function<void(TExStringGrid &)> prepare;
        int col; // display column showing real column 3
        TEditorType type;
    } cases[] = {
        {"column hidden before", [](auto &g) { g.HideColumn(1); }, 2, edNormal},
        {"after a column move, a column hidden before",
         [](auto &g) {
             g.MoveColumn(3, 1);
             g.HideColumn(0);
         },
         0, edNormal},
        {"an edit with a button, column hidden before", [](auto &g) { g.HideColumn(1); }, 2, edEditBtn},
    };
    for (const auto &c : cases) {
        key(Qt::Key_Escape);
        grid->UnHideColumnsAll();
        grid->ResetColumnOrder();
        grid->setFixedCols(0);
        for (int r = 1; r < grid->RowCount(); ++r) {
            grid->setFontColors(3, r, platform::RGB(220, 0, 0));
            grid->setColors(3, r, platform::RGB(0, 0, 200));
        }
        c.prepare(*grid);
        at(c.col, 2);
        QWidget *control = openEditor(c.type);
        QWidget *shown = c.type == edNormal ? editor().widget() : control;
        ASSERT_NE(shown, nullptr) << c.name;
        if (c.type == edNormal) {
            EXPECT_EQ(shown->palette().color(QPalette::Text), QColor(220, 0, 0)) << c.name;
        }
        EXPECT_EQ(shown->palette().color(QPalette::Base), QColor(0, 0, 200)) << c.name;
    }
}

// A grid that notes every cell whose shown text is read.
class TextReadsGrid : public TExStringGrid {
public:
    mutable std::vector<std::pair<int, int>> reads;

protected:
    void DoGetDisplText(int ACol, int ARow, QString &Value) const override
    {
        reads.emplace_back(ACol, ARow);
        TExStringGrid::DoGetDisplText(ACol, ARow, Value);
    }
};

// A cell graphic whose look comes from its cell's text, at real column 3
// shown in display column 2 past the hidden real column 2: painted and
// printed, it reads the text of its own real column, never that of the
// hidden column whose number is its display column's.
TEST(IndexView, AGraphicShowsTheTextOfTheRealColumnItStandsIn)
{
    platform::TImageList images(16, 16);
    QStringList options{QStringLiteral("a"), QStringLiteral("3:2")};
    const struct {
        const char *kind;
        std::function<void(TExStringGrid &)> add;
    } cases[] = {
        {"data image",
         [&](TExStringGrid &g) {
             g.setGridImages(&images);
             g.AddDataImage(3, 2, 0, haLeft, vaTop);
         }},
        {"data check box", [](TExStringGrid &g) { g.AddCheckBox(3, 2, false, true); }},
        {"rotated text", [](TExStringGrid &g) { g.AddRotated(3, 2, 45, QStringLiteral("r")); }},
        {"progress bar", [](TExStringGrid &g) { g.AddProgress(3, 2, platform::clRed, platform::clWhite); }},
        {"rating", [](TExStringGrid &g) { g.AddRating(3, 2, 5, platform::clRed, platform::clWhite); }},
        {"radio group by its text", [&](TExStringGrid &g) { g.AddRadio(3, 2, 0, -1, &options); }},
    };
    for (const auto &c : cases) {
        const auto owned = makeGrid<TextReadsGrid>();
        TextReadsGrid &grid = *owned;
        grid.PrintSettings().PrintGraphics = true;
        c.add(grid);
        grid.HideColumn(2);
        const std::pair<int, int> hidden{2, 2};
        grid.reads.clear();
        grid.paintToImage();
        EXPECT_EQ(std::count(grid.reads.begin(), grid.reads.end(), hidden), 0) << c.kind << ", painted";
        grid.reads.clear();
        print(grid);
        EXPECT_EQ(std::count(grid.reads.begin(), grid.reads.end(), hidden), 0) << c.kind << ", printed";
    }
}

// A printed check box shows the state of the real row it is printed for,
// with a row hidden above it.
TEST(IndexView, APrintedCheckBoxShowsTheStateOfItsOwnRow)
{
    const auto page = [](bool checked) {
        const auto owned = makeGrid();
        TExStringGrid &grid = *owned;
        grid.PrintSettings().PrintGraphics = true;
        grid.AddCheckBox(2, 3, checked, false);
        grid.HideRow(1);
        platform::TRecordingPrinter printer{{559, 794}, 96};
        grid.Printing().setPrinter(&printer);
        grid.Printing().Print();
        grid.Printing().setPrinter(nullptr);
        return printer.Pages.empty() ? QImage() : printer.Pages.front();
    };
    const QImage unchecked = page(false);
    ASSERT_FALSE(unchecked.isNull());
    EXPECT_NE(page(true), unchecked) << "the box printed the state of the row above it";
}

// The header's check box sets the boxes of the rows shown, each read at
// its real row; a hidden row keeps its own.
TEST(IndexView, TheHeaderCheckBoxSetsTheBoxesOfTheRowsShown)
{
    const auto owned = makeGrid();
    TExStringGrid &grid = *owned;
    grid.setOptions(grid.Options() | goEditing);
    TMouseActions actions = grid.MouseActions();
    actions.CheckAllCheck = true;
    grid.setMouseActions(actions);
    grid.AddCheckBoxColumn(2);
    grid.HideRow(2);
    const TRect r = grid.CellRect(2, 0);
    click(grid, QPoint(r.Left + 4, r.Top + 4));
    QString states;
    for (int real = 1; real < grid.TotalRowCount(); ++real) {
        bool state = false;
        grid.GetCheckBoxState(2, real, state);
        states += state ? u'1' : u'0';
    }
    EXPECT_EQ(states.toStdString(), "10111") << "real rows 1 to 5, row 2 hidden";
}

} // namespace
