// A settings write takes effect at once: each repaints what the setting
// shows (the grid, column 0, the current row's indicator cell, the sorted
// header's row) and nothing for a value it holds already or a setting that
// shows nowhere; the sort row is checked and the stretch applied.
#include "controls/base/Bands.h"
#include "controls/base/MouseActions.h"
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

using namespace controls;

namespace {

enum class Repaint { None, Grid, Column0, IndicatorCell, HeaderRow };

QRect rectOf(const platform::TRect &r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

struct ShownGrid {
    TExStringGrid grid;
    testsupport::PaintCounter counter;
    ShownGrid()
    {
        grid.setScrollBars(ssNone);
        grid.resize(400, 250);
        grid.setRow(3);
        grid.show();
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

TEST(GridSettingsWrites, EachRepaintsWhatItShowsAndNothingElse)
{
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
             TBackGround back = g.Appearance().BackGround;
             back.Display = bdGradientVert;
             g.setBackGround(back);
         },
         Repaint::Grid},
        {"the modified marker's colour", [](TExStringGrid &g) { g.ShowModified().setColor(0xFF00FF); },
         Repaint::Column0},
        {"the progress look",
         [](TExStringGrid &g) {
             TGridProgressAppearance progress = g.Appearance().ProgressAppearance;
             progress.ShowPercentage = false;
             g.setProgressAppearance(progress);
         },
         Repaint::Grid},
        {"the node glyph", [](TExStringGrid &g) { g.CellNode().setNodeType(cnFlat); }, Repaint::Grid},
        {"the node glyph it has", [](TExStringGrid &g) { g.CellNode().setNodeType(cnXP); }, Repaint::None},
        {"the tree lines' colour", [](TExStringGrid &g) { g.CellNode().setTreeColor(0x0000FF); }, Repaint::Grid},
        {"the sort indicator shown", [](TExStringGrid &g) { g.SortSettings().setShow(true); }, Repaint::Grid},
        {"the sorted header's colour", [](TExStringGrid &g) { g.SortSettings().setHeaderColor(0x00FF00); },
         Repaint::HeaderRow},
        {"the sorted header's mirror colour",
         [](TExStringGrid &g) { g.SortSettings().setHeaderMirrorColorTo(0x00FF00); }, Repaint::HeaderRow},
        {"a filter button glyph", [&](TExStringGrid &g) { g.FilterDropDown().setGlyph(glyph); }, Repaint::Grid},
        {"row selection by check boxes", [](TExStringGrid &g) { g.MouseActions().setHotmailRowSelect(true); },
         Repaint::Grid},
    };
    for (const Case &c : cases) {
        ShownGrid shown;
        TExStringGrid &grid = shown.grid;
        shown.write(c.write);
        const QRegion &painted = shown.counter.painted;
        switch (c.repaint) {
        case Repaint::None:
            EXPECT_EQ(shown.counter.paints, 0) << c.name;
            break;
        case Repaint::Grid:
            EXPECT_TRUE(painted.contains(grid.rect())) << c.name;
            break;
        case Repaint::Column0: {
            const QRect column(grid.CellRect(0, 0).Left, 0, grid.ColWidths(0) + 1, grid.height());
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            EXPECT_TRUE(painted.contains(rectOf(grid.CellRect(0, grid.RowCount() - 1)))) << c.name;
            EXPECT_TRUE(column.adjusted(-2, 0, 2, 0).contains(painted.boundingRect())) << c.name;
            break;
        }
        case Repaint::IndicatorCell: {
            const QRect cell = rectOf(grid.CellRect(0, grid.Row()));
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(painted.boundingRect())) << c.name;
            break;
        }
        case Repaint::HeaderRow: {
            const QRect row(0, 0, grid.width(), grid.RowHeights(0) + 1);
            ASSERT_FALSE(painted.isEmpty()) << c.name;
            EXPECT_TRUE(painted.contains(rectOf(grid.CellRect(2, 0)))) << c.name;
            EXPECT_TRUE(row.adjusted(0, -2, 0, 2).contains(painted.boundingRect())) << c.name;
            break;
        }
        }
    }
}

TEST(GridSettingsWrites, WithoutFixedRowsTheSortedHeaderRepaintsNothing)
{
    ShownGrid shown;
    shown.grid.setFixedRows(0);
    QCoreApplication::processEvents();
    shown.counter.reset();
    shown.write([](TExStringGrid &g) { g.SortSettings().setHeaderColor(0x00FF00); });
    EXPECT_EQ(shown.counter.paints, 0);
    EXPECT_EQ(shown.grid.SortSettings().HeaderColor(), 0x00FF00u);
}

TEST(GridSettingsWrites, GradientColoursAreKeptAsRgb)
{
    TExStringGrid grid;
    grid.setFenloGradientHoverBorder(platform::clBtnFace);
    EXPECT_EQ(grid.Appearance().FenloGradientHoverBorder, platform::ColorToRGB(platform::clBtnFace));
}

TEST(GridSettingsWrites, TheSortRowMustBeAFixedRow)
{
    TExStringGrid grid;
    grid.setFixedRows(2);
    struct Case {
        int row;
        bool refused;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{9, true}}) {
        grid.SortSettings().setRow(0);
        if (c.refused) {
            try {
                grid.SortSettings().setRow(c.row);
                ADD_FAILURE() << c.row << " taken";
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Sort row should be smaller than number of fixed rows")) << c.row;
            }
            EXPECT_EQ(grid.SortSettings().Row(), 0) << "a refused row leaves the setting";
        } else {
            grid.SortSettings().setRow(c.row);
            EXPECT_EQ(grid.SortSettings().Row(), c.row);
        }
    }
}

TEST(GridSettingsWrites, StretchAppliesAtOnceInAWindowOnly)
{
    struct Case {
        const char *name;
        bool inWindow;
        int lastWidth;
    };
    for (const Case c : {Case{"in a window", true, 400 - 300 - 1}, Case{"on its own", false, 64}}) {
        QWidget window;
        TExStringGrid grid(c.inWindow ? &window : nullptr);
        grid.setScrollBars(ssNone);
        grid.setBorderSingle(false);
        grid.resize(400, 100);
        grid.setColCount(3);
        grid.setColWidths(0, 150);
        grid.setColWidths(1, 150);
        grid.setColWidths(2, 64);
        ASSERT_EQ(grid.ClientWidth(), 400) << c.name;
        grid.ColumnSize().setStretch(true);
        EXPECT_TRUE(grid.ColumnSize().Stretch()) << c.name;
        EXPECT_EQ(grid.ColWidths(2), c.lastWidth) << c.name;
    }
}

TEST(GridSettingsWrites, CopiedSettingsStayWithTheirOwnGrid)
{
    // A copy of another grid's records repaints this grid, not the other.
    ShownGrid shown;
    TExStringGrid other;
    other.CellNode().setNodeType(cnFlat);
    other.ColumnSize().setStretch(true);
    shown.write([&](TExStringGrid &g) { g.Assign(&other); });
    shown.counter.reset();
    shown.write([](TExStringGrid &g) { g.CellNode().setShowTree(false); });
    EXPECT_TRUE(shown.counter.painted.contains(shown.grid.rect()));
    EXPECT_EQ(shown.grid.CellNode().NodeType(), cnFlat);
    EXPECT_TRUE(shown.grid.ColumnSize().Stretch());
}

} // namespace
