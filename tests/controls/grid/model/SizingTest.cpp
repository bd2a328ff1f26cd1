// The stretch column through column count changes and resizes, AutoSize
// and loading, and the text extents in characters and lines.
#include "GridFixture.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/grid/model/GridAppearance.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// A 400-pixel client area: no scroll bars, no border.
void stretchGrid(TExStringGrid &grid)
{
    grid.setScrollBars(ssNone);
    grid.resize(400, 100);
    grid.setColCount(3);
    grid.setColWidths(0, 150);
    grid.setColWidths(1, 150);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
}

void resizeTo(TExStringGrid &grid, int width)
{
    const QSize old = grid.size();
    grid.resize(width, old.height());
    // A widget that is not shown gets no resize event from resize(), so the event is sent directly
    // to make the grid react at once.
    QResizeEvent event(grid.size(), old);
    QCoreApplication::sendEvent(&grid, &event);
}

TEST(StringGridStretch, TheLastColumnTakesTheRestAndFollowsTheColumnCount)
{
    TExStringGrid grid;
    stretchGrid(grid);
    ASSERT_EQ(grid.ClientWidth(), 400);
    grid.StretchRightColumn();
    // 400 - 150 - 150 leaves 100, and the stretch column takes one pixel less: 99.
    EXPECT_EQ(grid.ColWidths(2), 99);
    // Any width change keeps the stretch column stretched.
    grid.setColWidths(2, 50);
    // A width set on the stretch column is overridden back to 99.
    EXPECT_EQ(grid.ColWidths(2), 99);
    grid.setColWidths(0, 100);
    // Narrowing column 0 by 50 gives the stretch column 400 - 250 - 1 = 149.
    EXPECT_EQ(grid.ColWidths(2), 149);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    grid.setColWidths(0, 150);
    grid.setColWidths(2, 50);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    // Turning Stretch back on does not resize column 2. The new column 3 takes 400 - (150 + 150 +
    // 50) - 1 = 49.
    grid.setColCount(4); // -1 is the new last column
    EXPECT_EQ(grid.ColWidths(2), 50);
    EXPECT_EQ(grid.ColWidths(3), 400 - 350 - 1);
}

TEST(StringGridStretch, AResizeStretchesUnlessTheOthersAlreadyScroll)
{
    TExStringGrid grid;
    stretchGrid(grid);
    resizeTo(grid, 500);
    // Widening to 500 gives 500 - 300 - 1 = 199.
    EXPECT_EQ(grid.ColWidths(2), 500 - 300 - 1);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    grid.setColWidths(0, 600);
    grid.setColWidths(2, 33);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    // Column 0 at 600 already overflows 450, so the stretch column keeps 33.
    resizeTo(grid, 450);
    EXPECT_EQ(grid.ColWidths(2), 33);
    // A horizontal bar kept shown means the grid scrolls: no stretch.
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    grid.setColWidths(0, 150);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    grid.setScrollBarAlways(saHorz);
    resizeTo(grid, 480);
    EXPECT_EQ(grid.ColWidths(2), 33);
}

TEST(StringGridStretch, EveryResizeIsAnnouncedOnceAfterTheStretch)
{
    TExStringGrid grid;
    stretchGrid(grid);
    int announced = 0;
    int stretchWidth = 0;
    // Column 2's width is recorded when the resize is announced, to show that the stretch ran
    // first.
    grid.OnGridResize = [&](QObject *sender) {
        EXPECT_EQ(sender, &grid);
        ++announced;
        stretchWidth = grid.ColWidths(2);
    };
    resizeTo(grid, 500);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(stretchWidth, grid.ColWidths(2)) << "told after the stretch";
    // A vertical bar kept shown narrows the client area, yet widening to 560 still grows the
    // stretch column and is announced.
    grid.setScrollBarAlways(saVert);
    const int before = grid.ColWidths(2);
    resizeTo(grid, 560);
    EXPECT_GT(grid.ColWidths(2), before) << "it stretches all the same";
    EXPECT_EQ(announced, 2) << "a bar kept shown";
    grid.setScrollBarAlways(saNone);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    grid.setColWidths(0, 600);
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = true; });
    resizeTo(grid, 540);
    EXPECT_EQ(announced, 3) << "columns wider than the grid";
    grid.changeColumnSize([](TColumnSize &size) { size.Stretch = false; });
    resizeTo(grid, 520);
    EXPECT_EQ(announced, 4) << "a grid that stretches nothing";
}

TEST(StringGridStretch, OnlyAnExplicitCallRaisesForAColumnBeyondTheGrid)
{
    TExStringGrid grid;
    stretchGrid(grid);
    // StretchColumn 7 lies beyond every column count used here; changing the count and resizing
    // pass it silently.
    grid.changeColumnSize([](TColumnSize &size) { size.StretchColumn = 7; });
    EXPECT_NO_THROW(grid.setColCount(5));
    EXPECT_NO_THROW(resizeTo(grid, 300));
    EXPECT_THROW(grid.ApplyColumnStretch(7), platform::Error);
    grid.changeColumnSize([](TColumnSize &size) { size.StretchColumn = 1; });
    // With StretchColumn 1, column 1 takes 600 minus the four other widths minus one.
    resizeTo(grid, 600);
    EXPECT_EQ(grid.ColWidths(1),
              600 - grid.ColWidths(0) - grid.ColWidths(2) - grid.ColWidths(3) - grid.ColWidths(4) - 1);
}

// Column 2 holds texts of three widths.
void fillWidths(TExStringGrid &grid)
{
    grid.setColCount(3);
    grid.setCells(2, 1, QStringLiteral("a text of some width"));
    grid.setCells(2, 2, QStringLiteral("short"));
    grid.setCells(2, 3, QStringLiteral("wider still than that"));
}

TEST(StringGridAutoSize, SwitchedOnOrLoadedTheColumnsTakeTheirContent)
{
    TExStringGrid reference;
    fillWidths(reference);
    // Reference widths for column 2, padded by 10 and by 4, which the grids below must match.
    reference.AutoSizeColumns(false, 10);
    const int padded10 = reference.ColWidths(2);
    reference.AutoSizeColumns(false, 4);
    const int padded4 = reference.ColWidths(2);

    TExStringGrid grid;
    fillWidths(grid);
    // Switching AutoSize on sizes column 2 as a padding of 10 would.
    grid.setAutoSize(true);
    EXPECT_EQ(grid.ColWidths(2), padded10);
    EXPECT_EQ(grid.ColWidths(0), grid.DefaultColWidth()) << "fixed columns keep their width";

    TExStringGrid loaded;
    fillWidths(loaded);
    // Between BeginLoading and EndLoading, switching AutoSize on sizes nothing. EndLoading then
    // sizes column 2 as a padding of 4 would, and the test expects MinColWidth to be 10.
    loaded.BeginLoading();
    loaded.setAutoSize(true);
    EXPECT_EQ(loaded.ColWidths(2), loaded.DefaultColWidth()) << "nothing while loading";
    loaded.EndLoading();
    EXPECT_EQ(loaded.ColWidths(2), padded4);
    EXPECT_EQ(loaded.MinColWidth(), 10);
}

// Column 1 of a small grid sized to its content, after `prepare` set it up.
int contentWidth(const std::function<void(TExStringGrid &)> &prepare)
{
    TExStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    prepare(grid);
    // Only column 1 is sized from its cells, so each case sees the width of the content alone.
    grid.AutoSizeCol(1);
    return grid.ColWidths(1);
}

TEST(StringGridAutoSize, AColumnMeasuresWhatItsCellsShow)
{
    const auto plain = [](const char *text) {
        return [text](TExStringGrid &g) { g.setCells(1, 1, QString::fromUtf8(text)); };
    };
    // The check box case expects this CheckSize from the default control look as the extra width
    // beside the text.
    const int checkSize = TExStringGrid().ControlLook().CheckSize;
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &)> shown;
        std::function<void(TExStringGrid &)> reference; // a plain cell showing the same text
        int extra;                                      // what the shown cell needs beyond it
    };
    const Case cases[] = {
        {"a link without its protocol",
         [](TExStringGrid &g) {
             g.setURLShow(true);
             g.setCells(1, 1, QStringLiteral("http://www.example.com/meters"));
         },
         plain("www.example.com/meters"), 0},
        {"a link in full",
         [](TExStringGrid &g) {
             g.setURLShow(true);
             g.setURLFull(true);
             g.setCells(1, 1, QStringLiteral("http://www.example.com/meters"));
         },
         plain("http://www.example.com/meters"), 0},
        {"mini-HTML as rendered", plain("<u>Heat meter</u>"), plain("Heat meter"), 2},
        {"the longest of two lines",
         [](TExStringGrid &g) {
             g.setMultilinecells(true);
             g.setCells(1, 1, QStringLiteral("Heat\r\nmeter 12345678"));
         },
         plain("meter 12345678"), 0},
        {"a check box beside its text",
         [](TExStringGrid &g) {
             g.setCells(1, 1, QStringLiteral("Yes"));
             g.AddCheckBox(1, 1, true, false);
         },
         plain("Yes"), checkSize},
        {"a drop-down button always shown",
         [](TExStringGrid &g) {
             TGridControlLook look = g.ControlLook();
             look.DropDownAlwaysVisible = true;
             g.setControlLook(look);
             g.setDefaultEditor(edComboList);
             g.setCells(1, 1, QStringLiteral("Water"));
         },
         plain("Water"), 16},
    };
    // Each shown cell must measure as a plain cell of the text it shows, plus its extra: 2 for the
    // mini-HTML, CheckSize for the check box and 16 for the drop-down button.
    for (const Case &c : cases)
        EXPECT_EQ(contentWidth(c.shown), contentWidth(c.reference) + c.extra) << c.name;
}

TEST(StringGridTextExtents, ColumnLengthsAndRowLines)
{
    struct Case {
        bool multi;
        int length; // of column 1
        int lines;  // of row 1
    };
    // Without multi-line cells "ab\r\ncdefg" counts whole, 2 + 2 + 5 = 9, and row 1 has one line.
    // With them, the longest line "cdefg" gives 5, and column 2's three lines set row 1's count.
    for (const Case c : {Case{false, 9, 1}, Case{true, 5, 3}}) {
        TExStringGrid grid;
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setMultilinecells(c.multi);
        grid.setCells(1, 1, QStringLiteral("ab\r\ncdefg"));
        grid.setCells(2, 1, QStringLiteral("a\r\nb\r\nc"));
        grid.setCells(1, 2, QStringLiteral("xyz"));
        EXPECT_EQ(grid.MaxColumnTextLength(1), c.length) << c.multi;
        EXPECT_EQ(grid.MaxRowLineCount(1), c.lines) << c.multi;
        EXPECT_EQ(grid.MaxRowLineCount(2), 1);
        if (c.multi) {
            grid.HideColumn(2); // its lines take no room now
            // With column 2 hidden, column 1's two lines set the row.
            EXPECT_EQ(grid.MaxRowLineCount(1), 2);
        }
    }
    TExStringGrid empty;
    empty.setColCount(0);
    // A grid with no columns still reports one line for row 0.
    EXPECT_EQ(empty.MaxRowLineCount(0), 1);
}

} // namespace
