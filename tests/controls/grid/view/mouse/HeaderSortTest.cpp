// Sorting by clicks on the header row, sent as real mouse events: the
// direction turning round, the undone order, the index of several columns,
// the places and refusals where a click never sorts, the border double
// click; and the header's indicator, index numbers and gradient as painted.
#include "../MouseEvents.h"
#include "../ViewFixture.h"
#include "controls/grid/model/GridSortSettings.h"

#include "controls/grid/model/GridAppearance.h"

#include <QFontMetrics>

namespace {

using namespace controls;
using namespace viewtest;

// Four columns, one fixed row and column; column 1 holds c a d b e.
struct HeaderSortTest : ViewTest {
    // Each column number OnClickSort reports, in order; a click that undoes the sort reports -1,
    // as the first test expects {1, 1, -1}.
    std::vector<int> clickSorts;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(4);
        grid.setRowCount(6);
        // Row r takes names[r - 1], so rows 1..5 of column 1 read c a d b e. Column 2 gets 10 - r,
        // which is 9 8 7 6 5. Column 0 holds the row numbers, so after any sort it shows where
        // each row came from.
        const QStringList names{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b"),
                                QStringLiteral("e")};
        for (int r = 1; r < 6; ++r) {
            grid.setCells(0, r, QString::number(r));
            grid.setCells(1, r, names[r - 1]);
            grid.setCells(2, r, QString::number(10 - r));
        }
        grid.setCells(1, 0, QStringLiteral("Name"));
        grid.setCells(2, 0, QStringLiteral("Number"));
        // The indicator must be on for a header click to sort at all; the "with the indicator off"
        // case below shows a click then leaves the order alone.
        grid.changeSortSettings([](TSortSettings &s) { s.Show = true; });
        grid.OnClickSort = [this](TExStringGrid *, int col) { clickSorts.push_back(col); };
    }
    // Joins the data rows from row 1 down, skipping the fixed header row, so an ascending sort of
    // column 1 reads "abcde".
    QString column(int col)
    {
        QString s;
        for (int r = 1; r < grid.RowCount(); ++r)
            s += grid.Cells(col, r);
        return s;
    }
    void clickHeader(int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Clicks the centre of the header cell, which keeps away from the sizing zone at the right
        // border and from a filter button at the right edge; both of those refuse to sort.
        click(grid, centre(cell(col, 0)), Qt::LeftButton, mods);
    }
};

TEST_F(HeaderSortTest, WithUndoSortTheThirdClickRestoresTheOrder)
{
    grid.changeSortSettings([](TSortSettings &s) { s.UndoSort = true; });
    // Without InitSortDirection set, the first click on a column sorts it ascending.
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("abcde"));
    EXPECT_EQ(grid.SortSettings().Column, 1);
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("edcba"));
    EXPECT_EQ(grid.SortSettings().Direction, sdDescending);
    // With UndoSort the third click returns to the unsorted state. Column 0 reading 12345 again
    // proves that every row went back to its first place, not only column 1.
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("cadbe"));
    EXPECT_EQ(column(0), QStringLiteral("12345"));
    EXPECT_EQ(grid.SortSettings().Column, -1);
    EXPECT_EQ(clickSorts, (std::vector<int>{1, 1, -1}));
    // Without UndoSort the clicks only turn the direction round.
    grid.changeSortSettings([](TSortSettings &s) { s.UndoSort = false; });
    // The sort was undone before this, so the three clicks go ascending, descending, ascending,
    // and they end on "abcde".
    clickHeader(1);
    clickHeader(1);
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("abcde"));
}

TEST_F(HeaderSortTest, ADescendingFirstClickStartsDescending)
{
    grid.changeSortSettings([](TSortSettings &s) { s.InitSortDirection = sdDescending; });
    // Column 2 already holds 9 8 7 6 5, so a descending first sort keeps "98765". The click on
    // column 1 that follows is again a first click and also starts descending: "edcba".
    clickHeader(2);
    EXPECT_EQ(column(2), QStringLiteral("98765"));
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("edcba"));
}

TEST_F(HeaderSortTest, CtrlClickAddsAnIndexColumnAndAPlainClickOnTheOnlyOneTurnsIt)
{
    grid.changeSortSettings([](TSortSettings &s) {
        s.IndexShow = true;
        s.IndexSortKey = TSortSettings::ikCtrl;
    });
    // Row 1 gets "1" in column 2 and row 3 becomes "c", so column 1 reads c a c b e and column 2
    // reads 1 8 7 6 5. Sorted by 1 then 2 this gives a b c c e, with the c of row 1 (value 1)
    // before the c holding 7.
    grid.setCells(2, 1, QStringLiteral("1"));
    grid.setCells(1, 3, QStringLiteral("c")); // c c ... ties broken by column 2
    clickHeader(1);
    ASSERT_EQ(grid.SortIndexes().Count(), 1);
    clickHeader(2, Qt::ControlModifier);
    ASSERT_EQ(grid.SortIndexes().Count(), 2);
    EXPECT_EQ(grid.SortIndexes().SortColumns(1), 2);
    EXPECT_EQ(column(1), QStringLiteral("abcce"));
    EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("1")) << "the tie on c ordered by column 2";
    EXPECT_EQ(grid.SortSettings().Column, 1);
    // Shift is not the key here: a plain click starts a new index.
    clickHeader(2, Qt::ShiftModifier);
    // A modifier that is not the configured key acts like a plain click. The index is rebuilt with
    // column 2 alone, ascending.
    ASSERT_EQ(grid.SortIndexes().Count(), 1);
    EXPECT_TRUE(grid.SortIndexes().SortDirections(0));
    clickHeader(2);
    EXPECT_FALSE(grid.SortIndexes().SortDirections(0)) << "the only listed column turns round";
    EXPECT_EQ(grid.SortSettings().Column, 2);
}

// name labels the trace, prepare sets up the fresh grid, and at gives the click point. A null at
// means a press on a data row with the release on the header.
struct NoSortCase {
    const char *name;
    std::function<void(TExStringGrid &)> prepare;
    std::function<QPoint(TExStringGrid &)> at;
};

TEST_F(HeaderSortTest, SomeReleasesNeverSort)
{
    const auto middle = [](TExStringGrid &g) { return centre(g.CellRect(1, 0)); };
    // Each case sets up one reason not to sort. With goColSizing, 3 pixels inside the right border
    // lies in the sizing zone. 8 pixels inside lies on the button that OnGetColumnFilter's
    // non-empty list puts there. The two-row grid leaves a single data row.
    const std::vector<NoSortCase> cases{
        {"3 pixels left of the right border with column sizing",
         [](TExStringGrid &g) { g.setOptions(g.Options() | goColSizing); },
         [](TExStringGrid &g) { return QPoint(g.CellRect(1, 0).Right - 3, 5); }},
        {"on the filter button",
         [](TExStringGrid &g) {
             g.OnGetColumnFilter = [](TExStringGrid *, int, QStringList &f) { f << QStringLiteral("a"); };
         },
         [](TExStringGrid &g) { return QPoint(g.CellRect(1, 0).Right - 8, 5); }},
        {"on an ignored column", [](TExStringGrid &g) { g.IgnoreColumns().Add(1); }, middle},
        {"after OnCanSort refuses",
         [](TExStringGrid &g) { g.OnCanSort = [](TExStringGrid *, int col, bool &doSort) { doSort = col != 1; }; },
         middle},
        {"in a grid of two rows", [](TExStringGrid &g) { g.setRowCount(2); }, middle},
        {"with the indicator off",
         [](TExStringGrid &g) { g.changeSortSettings([](TSortSettings &s) { s.Show = false; }); }, middle},
        {"press on a data row, release on the header", [](TExStringGrid &) {}, nullptr},
    };
    for (const NoSortCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case, so the settings one case prepares cannot leak into the next.
        TExStringGrid g;
        g.setScrollBars(ssNone);
        g.resize(400, 250);
        g.setColCount(4);
        g.setRowCount(6);
        for (int r = 1; r < 6; ++r)
            g.setCells(1, r, QString(QChar(u'e' - r + 1)));
        g.changeSortSettings([](TSortSettings &s) { s.Show = true; });
        c.prepare(g);
        // Read after prepare, because the two-row case removes rows.
        const QString before = g.Cells(1, 1);
        if (c.at) {
            click(g, c.at(g));
        } else {
            sendMouse(g, QEvent::MouseButtonPress, Qt::LeftButton, centre(g.CellRect(1, 2)));
            sendMouse(g, QEvent::MouseButtonRelease, Qt::LeftButton, centre(g.CellRect(1, 0)));
        }
        EXPECT_EQ(g.SortSettings().Column, -1);
        EXPECT_EQ(g.Cells(1, 1), before);
    }
}

TEST_F(HeaderSortTest, IgnoredColumnsCountAsEqualInASort)
{
    // Rows 1 and 2 both hold "a" in column 1. Their column 2 values (9, 8) lie in an ignored
    // column, so column 3 (z, y) has to order them, and row 2 comes first.
    grid.setCells(1, 1, QStringLiteral("a"));
    grid.setCells(1, 2, QStringLiteral("a")); // rows 1 and 2 tie on column 1
    grid.IgnoreColumns().Add(2);
    grid.setCells(3, 1, QStringLiteral("z"));
    grid.setCells(3, 2, QStringLiteral("y"));
    clickHeader(1);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("y")) << "the tie skips column 2 and goes on to 3";
}

TEST_F(HeaderSortTest, ABorderDoubleClickSizesTheColumnAndItsReleaseDoesNotSort)
{
    grid.setOptions(grid.Options() | goColSizing);
    grid.setCells(1, 2, QStringLiteral("a considerably longer text"));
    std::vector<int> ended;
    grid.OnEndColumnSize = [&](TExStringGrid *, int col) { ended.push_back(col); };
    // The right edge of the header cell of column 1. A double click at y 6 lands on the border
    // inside the header row.
    const int border = cell(1, 0).Right;
    doubleClick(grid, QPoint(border, 6));
    // The text is measured with the grid's own font, so the new width has to exceed the cell
    // text's advance.
    const int textWidth =
        QFontMetrics(grid.Font().qfont()).horizontalAdvance(QStringLiteral("a considerably longer text"));
    EXPECT_GT(grid.ColWidths(1), textWidth);
    // The border auto size reports the end of a column size once, for column 1, and does not go
    // through the sort path.
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(grid.SortSettings().Column, -1);
    EXPECT_TRUE(clickSorts.empty());
    // The next plain click sorts again.
    clickHeader(1);
    EXPECT_EQ(grid.SortSettings().Column, 1);
}

TEST_F(HeaderSortTest, ABorderDoubleClickSizesALinkToTheTextItShows)
{
    grid.setOptions(grid.Options() | goColSizing);
    grid.setURLShow(true);
    // Column 1 holds a link with its protocol and column 2 the same link without it. With URLShow
    // on, both cells show the same text, so auto sizing must give equal widths.
    grid.setCells(1, 2, QStringLiteral("http://www.example.com/meters/heat"));
    grid.setCells(2, 2, QStringLiteral("www.example.com/meters/heat"));
    doubleClick(grid, QPoint(cell(1, 0).Right, 6));
    doubleClick(grid, QPoint(cell(2, 0).Right, 6));
    const int shown =
        QFontMetrics(grid.Font().qfont()).horizontalAdvance(QStringLiteral("www.example.com/meters/heat"));
    EXPECT_GT(grid.ColWidths(1), shown);
    EXPECT_EQ(grid.ColWidths(1), grid.ColWidths(2)) << "the protocol the cell does not show takes no room";
}

TEST_F(HeaderSortTest, OnColumnSizeCanRefuseTheBorderAutoSize)
{
    grid.setOptions(grid.Options() | goColSizing);
    grid.setCells(1, 2, QStringLiteral("a considerably longer text"));
    // OnColumnSize clears allow, so the double click neither changes the width nor sorts.
    grid.OnColumnSize = [](TExStringGrid *, int, bool &allow) { allow = false; };
    const int before = grid.ColWidths(1);
    doubleClick(grid, QPoint(cell(1, 0).Right, 6));
    EXPECT_EQ(grid.ColWidths(1), before);
    EXPECT_EQ(grid.SortSettings().Column, -1);
}

TEST_F(HeaderSortTest, AClickInANodeGridSortsInsideTheGroups)
{
    // Rows 1..3 under a node at 1 and 4..5 under one at 4.
    grid.setCells(1, 1, QStringLiteral("x"));
    // Column 1 now reads x z y q p. Node rows 1 and 4 keep their places, and only the children
    // move: z y becomes y z under the first node, while p sits alone under the second. The result
    // is "xyzq" then "p".
    grid.setCells(1, 2, QStringLiteral("z"));
    grid.setCells(1, 3, QStringLiteral("y"));
    grid.setCells(1, 4, QStringLiteral("q"));
    grid.setCells(1, 5, QStringLiteral("p"));
    grid.AddNode(1, 3);
    grid.AddNode(4, 2);
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("xyzq") + QStringLiteral("p")) << "the node rows stay; children sorted";
}

TEST_F(HeaderSortTest, AnIndexClickInANodeGridSortsInsideTheGroups)
{
    grid.changeSortSettings([](TSortSettings &s) { s.IndexShow = true; });
    // Under node row 1 the children z y sort to y z, so row 2 becomes y. Row 4, a node row, keeps
    // the fixture's "b".
    grid.setCells(1, 1, QStringLiteral("x"));
    grid.setCells(1, 2, QStringLiteral("z"));
    grid.setCells(1, 3, QStringLiteral("y"));
    grid.AddNode(1, 3);
    grid.AddNode(4, 2);
    clickHeader(1);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("y"));
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("b")) << "the second node row stays";
    EXPECT_EQ(grid.SortSettings().Column, 1);
}

TEST_F(HeaderSortTest, MergedColumnsAreSplitForTheSortAndMergedAgain)
{
    grid.changeSortSettings([](TSortSettings &s) { s.AutoColumnMerge = true; });
    // Rows 1..2 of column 3 hold "same" and rows 3..5 "other", which gives two runs for the merge.
    for (int r = 1; r < 6; ++r)
        grid.setCells(3, r, r < 3 ? QStringLiteral("same") : QStringLiteral("other"));
    grid.MergedColumns().Add(3);
    grid.ReapplyMergedColumns();
    ASSERT_TRUE(grid.IsMergedCell(3, 1));
    clickHeader(1); // a b c d e come from rows 2 4 1 3 5
    // The rows come back in the order 2 4 1 3 5, so column 3 reads same other same other other.
    // The old run of rows 1..2 breaks up, and rows 4..5 form a new run.
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("same"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("other"));
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("same"));
    EXPECT_FALSE(grid.IsMergedCell(3, 1)) << "no longer a run of equal cells";
    EXPECT_TRUE(grid.IsMergedCell(3, 4)) << "the new run of two is merged";
}

// --- what the header shows ---------------------------------------------------------------

struct HeaderPaintTest : HeaderSortTest {
    void SetUp() override
    {
        HeaderSortTest::SetUp();
        // Fixed widths of 90 for the two named columns, so the pixel positions measured in these
        // paint tests don't depend on default widths.
        grid.setColWidths(1, 90);
        grid.setColWidths(2, 90);
    }
};

TEST_F(HeaderPaintTest, TheClickedHeaderShowsItsIndicator)
{
    const QImage before = paint();
    clickHeader(1);
    const QImage after = paint();
    // Finds the bounding box of pixels that differ between the two paints, limited to the clicked
    // header cell.
    const QRect changed = differenceBox(before, after, cell(1, 0));
    ASSERT_FALSE(changed.isEmpty());
    // The right end of "Name", counting from the cell's left edge. The changed pixels must lie
    // past it.
    const int textRight = cell(1, 0).Left + QFontMetrics(grid.Font().qfont()).horizontalAdvance(QStringLiteral("Name"));
    EXPECT_GT(changed.left(), textRight) << "beside the text, not over it";
    EXPECT_TRUE(differenceBox(before, after, cell(2, 0)).isEmpty());
}

TEST_F(HeaderPaintTest, IndexHeadersShowTheirNumbersOnTheIndexColour)
{
    grid.changeSortSettings([](TSortSettings &s) {
        s.IndexShow = true;
        s.IndexSortKey = TSortSettings::ikCtrl;
    });
    clickHeader(1);
    clickHeader(2, Qt::ControlModifier);
    const QImage image = paint();
    // In TColor red is the low byte (the gradient test reads 0x0000FF as red), so 0x00FFFF has
    // full red and green and no blue.
    const auto yellow = [](TColor c) { return c == 0x00FFFF; };
    EXPECT_FALSE(boxOf(image, cell(1, 0), yellow).isEmpty());
    EXPECT_FALSE(boxOf(image, cell(2, 0), yellow).isEmpty());
    // Only columns 1 and 2 are in the index, so the header of column 3 has no index colour.
    EXPECT_TRUE(boxOf(image, cell(3, 0), yellow).isEmpty());
}

TEST_F(HeaderPaintTest, TheSortedHeaderTakesTheHeaderGradient)
{
    grid.setLook(glXP);
    grid.changeSortSettings([](TSortSettings &sort) {
        // A red gradient from 0x0000FF to 0x000080 for the upper half and a green mirror gradient
        // for the lower half, used by the sorted header under the XP look.
        sort.HeaderColor = 0x0000FF;
        sort.HeaderColorTo = 0x000080;
        sort.HeaderMirrorColor = 0x00FF00;
        sort.HeaderMirrorColorTo = 0x008000;
    });
    clickHeader(2);
    const QImage image = paint();
    const TRect r = cell(2, 0);
    const int h = r.Bottom - r.Top;
    // Red in the upper half, green in the lower, each darkening downwards.
    const TColor top = at(image, r.Left + 3, r.Top + 2);
    // Samples taken just above and just below the middle of the header cell, where the upper
    // gradient ends and the mirror gradient begins.
    const TColor upper = at(image, r.Left + 3, r.Top + h / 2 - 1);
    const TColor lower = at(image, r.Left + 3, r.Top + h / 2 + 1);
    EXPECT_GT(platform::GetRValue(top), 200);
    EXPECT_LT(platform::GetRValue(upper), platform::GetRValue(top));
    EXPECT_EQ(platform::GetBValue(top), 0);
    EXPECT_GT(platform::GetGValue(lower), 100);
    EXPECT_EQ(platform::GetRValue(lower), 0);
    // Another header keeps the look's own.
    EXPECT_NE(at(image, cell(1, 0).Left + 3, r.Top + 2), top);
}

TEST_F(HeaderPaintTest, TheIndicatorMovesPastAGraphicLeftOfTheText)
{
    clickHeader(1);
    // A one-letter header keeps the dark box small, so its right edge follows the indicator's
    // place.
    grid.setCells(1, 0, QStringLiteral("N"));
    const QImage plain = paint();
    // A white picture adds no dark pixels. Any move of the dark box comes from the indicator being
    // pushed past the 16-pixel graphic.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    grid.AddBitmap(1, 0, &picture, false, haBeforeText, vaTop);
    const QImage withGraphic = paint();
    const auto darkRight = [](const QImage &im, const TRect &r) { return darkBox(im, r).right(); };
    EXPECT_GE(darkRight(withGraphic, cell(1, 0)), darkRight(plain, cell(1, 0)) + 14);
    // Takes the bitmap off the header cell again.
    grid.RemoveBitmap(1, 0);
}

TEST_F(HeaderPaintTest, ACentredHeaderStartsItsTextTenPixelsRight)
{
    // Centred text: the indicator takes room at the left. Centring the text in what is left moves
    // it by half of that room, 10 / 2 = 5 pixels.
    grid.setAlignments(2, 0, taCenter);
    const QImage unsorted = paint();
    clickHeader(2);
    const QImage sorted = paint();
    // The indicator stands at the left: the text's right end shows the move.
    EXPECT_EQ(darkBox(sorted, cell(2, 0)).right(), darkBox(unsorted, cell(2, 0)).right() + 5)
        << "half of 10: the centre moves with the left edge";
}

} // namespace
