// The design state, which only tests set: the "Quick config" box, its
// areas and what a click on each does, the column numbers of the header.
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/grid/model/GridAppearance.h"
#include "platform/draw/Resources.h"

#include <QFontMetrics>
#include <QScrollBar>

using namespace controls;

namespace {

struct DesignTime : viewtest::ViewTest {
    // Height in pixels of the text "gh" in the 8-point Tahoma font set below; the box's layout is
    // measured in it.
    int gh = 0;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setLook(glStandard);
        platform::TCanvas &c = grid.Canvas();
        c.Font().setName(QStringLiteral("Tahoma"));
        c.Font().setSize(8);
        gh = c.TextHeight(QStringLiteral("gh"));
    }
    // A point inside the line of area n (1 to 3) of the box.
    QPoint lineOf(int n) const
    {
        const int B = 4 * gh + 18;
        return {grid.ClientWidth() - 140, grid.ClientHeight() - B + n * (gh + 2) + 4 + (gh + 2) / 2};
    }
    // Eight pixels in from the right edge and down from the box's top, inside the close picture
    // that is drawn from 16 pixels in and 2 pixels down.
    QPoint closeBox() const { return {grid.ClientWidth() - 8, grid.ClientHeight() - (4 * gh + 18) + 8}; }
    void click(QPoint p)
    {
        // The move comes before the press so that the grid sees the pointer over the area before
        // the button goes down.
        viewtest::sendMouse(grid, QEvent::MouseMove, Qt::NoButton, p);
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, p);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
};

TEST_F(DesignTime, TheBoxIsDrawnOnlyInTheDesignState)
{
    const QImage run = paint();
    grid.setDesigning(true);
    const QImage design = paint();
    const platform::TRect client = platform::Rect(0, 0, grid.ClientWidth(), grid.ClientHeight());
    // Only the part below the header row is compared, because the header changes too in the design
    // state.
    const QRect changed =
        viewtest::differenceBox(run, design, platform::Rect(0, cell(0, 0).Bottom + 2, client.Right, client.Bottom));
    EXPECT_EQ(changed.right(), client.Right - 1);
    EXPECT_EQ(changed.bottom(), client.Bottom - 1);
    // The box is 150 pixels wide and reaches the client's bottom-right corner.
    EXPECT_EQ(changed.left(), client.Right - 150);
    EXPECT_EQ(changed.top(), client.Bottom - 4 * gh - 18);
    // With the helper hidden, the design state draws the same as run time below the header.
    grid.setShowDesignHelper(false);
    EXPECT_TRUE(
        viewtest::differenceBox(run, paint(), platform::Rect(0, cell(0, 0).Bottom + 2, client.Right, client.Bottom))
            .isEmpty());
}

TEST_F(DesignTime, TheCloseBoxIsItsPicture)
{
    const QImage picture = platform::loadResourceImage(QStringLiteral("ESGCLOSE"));
    ASSERT_FALSE(picture.isNull());
    grid.setDesigning(true);
    const QImage shown = paint();
    const QPoint at(grid.ClientWidth() - 16, grid.ClientHeight() - 4 * gh - 18 + 2);
    // The corner's colour is taken as the picture's background, so those pixels are skipped and
    // only the drawing itself is compared.
    const QRgb corner = picture.pixel(0, 0);
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != corner) {
                // Both sides get a full alpha byte, so only the colour counts and not the
                // transparency.
                EXPECT_EQ(shown.pixel(at + QPoint(x, y)) | 0xFF000000u, picture.pixel(x, y) | 0xFF000000u)
                    << x << "," << y;
                ++compared;
            }
    // More than 100 compared pixels show that the picture really has drawing in it and the check
    // was not empty.
    EXPECT_GT(compared, 100);
}

TEST_F(DesignTime, TheHeaderRowShowsRealColumnNumbers)
{
    const QImage run = paint();
    grid.setDesigning(true);
    const QImage design = paint();
    for (int col = 0; col < 3; ++col) {
        const platform::TRect r = cell(col, 0);
        const QRect changed = viewtest::differenceBox(run, design, r);
        ASSERT_FALSE(changed.isEmpty()) << col;
        // The numbers sit in the right half of each header cell.
        EXPECT_GT(changed.left(), r.Left + (r.Right - r.Left) / 2) << "at the bottom right";
    }
}

TEST_F(DesignTime, AreasOfTheBox)
{
    grid.setDesigning(true);
    EXPECT_EQ(grid.DesignHelperArea(closeBox().x(), closeBox().y()), 4);
    EXPECT_EQ(grid.DesignHelperArea(lineOf(1).x(), lineOf(1).y()), 1);
    EXPECT_EQ(grid.DesignHelperArea(lineOf(2).x(), lineOf(2).y()), 2);
    EXPECT_EQ(grid.DesignHelperArea(lineOf(3).x(), lineOf(3).y()), 3);
    // Outside the box the result is -1, both far away and 5 pixels to the left of its edge.
    EXPECT_EQ(grid.DesignHelperArea(10, 10), -1);
    EXPECT_EQ(grid.DesignHelperArea(grid.ClientWidth() - 155, lineOf(1).y()), -1);
}

TEST_F(DesignTime, ClicksActOnTheGrid)
{
    grid.setDesigning(true);
    const bool editing = grid.Options().testFlag(goEditing);
    click(lineOf(1));
    // Area 1 switches goEditing either way; area 2 then switches the column numbers off, which the
    // design state had on.
    EXPECT_NE(grid.Options().testFlag(goEditing), editing);
    EXPECT_TRUE(grid.ShowColNrs());
    click(lineOf(2));
    EXPECT_FALSE(grid.ShowColNrs());

    std::vector<int> ids;
    int checked = 0;
    // The hook stands in for the popup menu: it receives the items and the checked id, and returns
    // the id that was chosen.
    grid.DesignMenuHook = [&](const std::vector<std::pair<int, QString>> &items, int c, QPoint) {
        for (const auto &item : items)
            ids.push_back(item.first);
        checked = c;
        return 4; // "Fenlo"
    };
    click(lineOf(3));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 6, 9, 5, 7, 8}));
    // Id 1 is checked for glStandard, which SetUp set; id 4 gives glFenlo, whose enum value is 3,
    // so the menu ids are not the enum values.
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(grid.Look(), glFenlo);
    EXPECT_EQ(static_cast<int>(glFenlo), 3);
    click(lineOf(3));
    EXPECT_EQ(checked, 4) << "the current look is checked";
    EXPECT_EQ(grid.Look(), glFenlo);

    click(closeBox());
    EXPECT_FALSE(grid.ShowDesignHelper());
    // A closed box still reports its areas, but the hit test turns clicks on them away.
    EXPECT_EQ(grid.DesignHelperArea(closeBox().x(), closeBox().y()), 4);
    EXPECT_FALSE(grid.GridDesignHitTest(closeBox().x(), closeBox().y())) << "a closed box takes no clicks";
}

TEST_F(DesignTime, AtRunTimeTheCornerIsTheGrids)
{
    const bool editing = grid.Options().testFlag(goEditing);
    int menus = 0;
    // Counts any menu that is opened; none should be opened outside the design state.
    grid.DesignMenuHook = [&](const auto &, int, QPoint) { return ++menus, 0; };
    click(lineOf(1));
    click(lineOf(3));
    EXPECT_EQ(grid.Options().testFlag(goEditing), editing);
    EXPECT_EQ(menus, 0);
    EXPECT_FALSE(grid.GridDesignHitTest(lineOf(1).x(), lineOf(1).y()));
}

} // namespace

namespace {

// Rows 1 to 20 are 100 pixels high, so a page measured in pixels differs from one counted in rows,
// and the vertical bar's page step shows which way was used.
TEST(DesignTimeScrolling, ProportionalThumbsWaitForRunTime)
{
    TExStringGrid g;
    g.resize(400, 250);
    g.setRowCount(300);
    for (int r = 1; r <= 20; ++r)
        g.setRowHeights(r, 100);
    QScrollBar *v = nullptr;
    for (QScrollBar *b : g.findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical)
            v = b;
    ASSERT_NE(v, nullptr);
    g.setDesigning(true);
    // Page step in rows, read before the proportional mode is switched on.
    const int rowsPage = v->pageStep();
    g.setScrollProportional(true);
    g.UpdateVertScrollProportion();
    EXPECT_EQ(v->pageStep(), rowsPage);
    g.setDesigning(false);
    g.UpdateVertScrollProportion();
    EXPECT_NE(v->pageStep(), rowsPage);
}

} // namespace
