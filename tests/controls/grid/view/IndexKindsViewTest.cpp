// What a user sees and does under hidden, filtered and moved rows and
// columns: which stored cell is painted and printed where, the indexes the
// owner's drawing events get, where the selection and the focus rectangle
// fall, which check box a press toggles, which cells Ctrl+X empties.
#include "MouseEvents.h"
#include "ViewFixture.h"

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
std::unique_ptr<TExStringGrid> makeGrid(QWidget *parent = nullptr)
{
    auto grid = std::make_unique<TExStringGrid>();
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

TEST(IndexView, TheSelectionAndTheFocusRectangleStandOnDisplayCells)
{
    QWidget window;
    window.resize(420, 270);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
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
        grid.setFocus();
        ASSERT_TRUE(grid.hasFocus()) << s.name;
        const QImage focused = grid.paintToImage();
        grid.setHideFocusRect(true);
        const QImage unfocused = grid.paintToImage();
        grid.setHideFocusRect(false);
        const QRect frame = differenceBox(focused, unfocused, platform::Rect(0, 0, grid.width(), grid.height()));
        const TRect cell = grid.CellRect(2, 2);
        EXPECT_FALSE(frame.isEmpty()) << s.name;
        EXPECT_TRUE(QRect(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top).contains(frame))
            << s.name;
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

} // namespace
