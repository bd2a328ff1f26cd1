// The mouse resting and moving over the grid, as real events: hovered and
// pressed headers with their drop-down button, links entered and left,
// fixed columns sized by a press, cell hints and balloons.
#include "../MouseEvents.h"
#include "../NamedPictures.h"
#include "../RecordingGrid.h"
#include "../ViewFixture.h"
#include "support/DarkPalette.h"
#include "support/EventLoop.h"

#include "controls/base/CellText.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/hints/GridBalloon.h"
#include "controls/grid/view/hints/HintWindow.h"
#include "controls/grid/view/state/GridHoverState.h"
#include "platform/draw/ImageList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace controls;
using platform::TColor;
using viewtest::at;
using viewtest::centre;
using viewtest::dragMove;
using viewtest::RecordingGrid;

// Posted events go out first, and then the rest of the queue is processed. That way any repaint a
// mouse move queued has reached paintEvent, and so grid.painted, before a test reads it.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// This builds the tool-tip request Qt itself would send and delivers it synchronously, so the hint
// window's state can be checked on the very next line.
void askHint(QWidget &w, QPoint p)
{
    // The global position is given from mapToGlobal so a hint placed in screen coordinates can be
    // compared with mapToGlobal of a cell corner.
    QHelpEvent request(QEvent::ToolTip, p, w.mapToGlobal(p));
    QCoreApplication::sendEvent(&w, &request);
}

// The mouse rests at a client point until the balloon's wait ends: the
// wait is cut short rather than waited out.
void restForTheBalloon(TExStringGrid &g, QPoint p)
{
    viewtest::moveTo(g, p);
    // The wait timer is restarted with an interval of 0, so it fires on the next pass of the event
    // loop. Tests that check the timer's interval therefore read it before calling this. The wait
    // is bounded by five seconds, so a balloon that never opens fails the test instead of hanging
    // it.
    QTimer &wait = g.BalloonWindow()->WaitTimer();
    wait.start(0);
    testsupport::processEventsUntil([&] { return !wait.isActive(); }, std::chrono::seconds(5));
}

// Every test here starts from this fixture. There are five columns and six rows in a 400 by 200
// widget with no scroll bars, so cell rectangles are not shifted by a bar. Each cell holds "c:r";
// for example cell (1, 3) holds "1:3", which the password test relies on for an unmasked column.
struct HoverTest : testing::Test {
    RecordingGrid grid;
    void SetUp() override
    {
        grid.setScrollBars(ssNone);
        grid.setColCount(5);
        grid.setRowCount(6);
        grid.resize(400, 200);
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.setCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    }
    // This is the grid's own client rectangle for the cell. Right and Bottom lie one past the last
    // pixel, as the QRect conversions below, which use Right - Left as the width, show.
    platform::TRect cell(int c, int r) const { return grid.CellRect(c, r); }
    QPoint mid(int c, int r) const { return centre(cell(c, r)); }
};

// --- hovered and pressed headers -----------------------------------------------------------

TEST_F(HoverTest, AnOffice2007HoveredHeaderIsFramedOnePixelTallerAndTakesThePressedColoursWhenHeld)
{
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    const platform::TRect r = cell(2, 0);
    const QImage plain = grid.paintToImage();
    viewtest::moveTo(grid, mid(2, 0));
    // The hovered header is reported as the grid coordinate (column 2, row 0), which is set by the
    // move alone without any paint.
    EXPECT_EQ(grid.HoverFixedCell(), (TGridCoord{2, 0}));
    const QImage hot = grid.paintToImage();
    const TColor hoverBorder = grid.Appearance().FenloGradientHoverBorder;
    // The appearance's hover border is pinned to a known value first, so the pixel checks below
    // compare against a fixed colour.
    ASSERT_EQ(hoverBorder, 0xB79F87u);
    EXPECT_EQ(at(hot, r.Left, r.Top + 6), hoverBorder);
    // The unhovered header ends one pixel higher than the frame's bottom line.
    const int frameBottom = r.Bottom - 2;
    EXPECT_EQ(at(hot, r.Left + 6, frameBottom), hoverBorder);
    EXPECT_NE(at(plain, r.Left + 6, frameBottom), at(plain, r.Left + 6, frameBottom - 1));
    EXPECT_NE(at(plain, r.Left, r.Top + 6), hoverBorder);
    // A pixel inside the frame also changes, so the hover draws more than an outline.
    EXPECT_NE(at(hot, r.Left + 6, r.Top + 6), at(plain, r.Left + 6, r.Top + 6)) << "the hover gradient";

    // A press on the hovered header puts it into the pressed state, which paints with the
    // appearance's down border; the release below clears that state again.
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, mid(2, 0));
    EXPECT_TRUE(grid.FixedCellPressed());
    const QImage held = grid.paintToImage();
    EXPECT_EQ(at(held, r.Left, r.Top + 6), grid.Appearance().FenloGradientDownBorder);
    EXPECT_EQ(at(held, r.Left + 6, r.Top + 3), 0xE4C19Du);
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, mid(2, 0));
    EXPECT_FALSE(grid.FixedCellPressed());
}

TEST_F(HoverTest, OnlyTheFixedCellsAHoverChangeConcernsAreRepainted)
{
    grid.setHoverFixedCells(TExStringGrid::hfFixedRows);
    grid.show();
    settle();
    viewtest::moveTo(grid, mid(1, 0));
    settle();
    // The region is cleared only after the first hover has settled, so what follows counts just
    // the repaints caused by the next moves.
    grid.painted = QRegion();
    // A move of a few pixels that stays in the same hot header must not queue any repaint.
    viewtest::moveTo(grid, mid(1, 0) + QPoint(3, 1));
    settle();
    EXPECT_TRUE(grid.painted.isEmpty()) << "moving inside the hot cell repaints nothing";

    // Going to the neighbouring header repaints exactly the header that cools and the one that
    // heats, and nothing between or beside them.
    viewtest::moveTo(grid, mid(2, 0));
    settle();
    const auto rect = [this](int c, int r) {
        const platform::TRect t = cell(c, r);
        // For example, a cell with Left 64 and Right 128 becomes a QRect 64 pixels wide that
        // starts at x 64.
        return QRect(t.Left, t.Top, t.Right - t.Left, t.Bottom - t.Top);
    };
    EXPECT_EQ(grid.painted, QRegion(rect(1, 0)) + rect(2, 0));

    grid.painted = QRegion();
    // With only fixed rows hovering, moving onto a normal cell cools header (2, 0), and the normal
    // cell itself is not redrawn.
    viewtest::moveTo(grid, mid(2, 3));
    settle();
    EXPECT_EQ(grid.painted, QRegion(rect(2, 0))) << "a normal cell never draws hot";

    grid.painted = QRegion();
    // Nothing is hot now, so a move between two normal cells has nothing to repaint.
    viewtest::moveTo(grid, mid(3, 4));
    settle();
    EXPECT_TRUE(grid.painted.isEmpty());
}

TEST_F(HoverTest, TheHoveredRowAndTheListViewsHotHeaderRepaintOnlyWhatChanged)
{
    // Row hover is switched on together with the list-view look. The second half of this test
    // turns row hover off to watch the list view's hot header alone.
    grid.setHoverRow(true);
    grid.setLook(glListView);
    grid.show();
    settle();
    const auto rect = [this](int c, int r) {
        const platform::TRect t = cell(c, r);
        return QRect(t.Left, t.Top, t.Right - t.Left, t.Bottom - t.Top);
    };
    // A whole row is the union of its five cells, which across the widget.
    const auto rowRect = [&](int r) { return QRegion(rect(0, r)) + rect(1, r) + rect(2, r) + rect(3, r) + rect(4, r); };
    viewtest::moveTo(grid, mid(2, 2));
    settle();
    grid.painted = QRegion();
    viewtest::moveTo(grid, mid(2, 3));
    settle();
    // The two rows, across the widget.
    EXPECT_TRUE((rowRect(2) + rowRect(3)).subtracted(grid.painted).isEmpty());
    EXPECT_EQ(grid.painted.boundingRect().top(), cell(0, 2).Top);
    // QRect::bottom is the last pixel, not one past it, hence the + 1 to compare with the
    // exclusive TRect Bottom.
    EXPECT_EQ(grid.painted.boundingRect().bottom() + 1, cell(0, 3).Bottom) << "the row left and the row entered";

    grid.setHoverRow(false);
    viewtest::moveTo(grid, mid(2, 0));
    settle();
    grid.painted = QRegion();
    viewtest::moveTo(grid, mid(3, 0));
    settle();
    EXPECT_EQ(grid.painted, QRegion(rect(2, 0)) + rect(3, 0));
    grid.painted = QRegion();
    // The Leave event is sent directly, just as a window system sends it when the pointer leaves
    // the widget.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&grid, &leave);
    settle();
    EXPECT_EQ(grid.painted, QRegion(rect(3, 0))) << "leaving cools the hot header";
}

TEST_F(HoverTest, TheHeadersDropDownButtonPopsItsMenuBelowTheHeaderAndKeepsItHot)
{
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    // ControlLook hands out a value, so the copy is changed and then written back with
    // setControlLook for the button to take effect.
    TGridControlLook look = grid.ControlLook();
    look.FixedDropDownButton = true;
    grid.setControlLook(look);
    QMenu menu;
    menu.addAction(QStringLiteral("Sort"));
    grid.setFixedDropDownMenu(&menu);
    int clickedCol = -1;
    // The handler only records the column. The menu and the keep flag, passed by reference, are
    // left as they are, so the grid's own drop-down menu is the one that opens.
    grid.OnFixedDropDownClick = [&](TExStringGrid *, int ACol, int, QMenu *&, bool &) { clickedCol = ACol; };
    grid.show();
    settle();
    const platform::TRect r = cell(2, 0);

    viewtest::moveTo(grid, mid(2, 0));
    const QImage hot = grid.paintToImage();
    EXPECT_EQ(at(hot, r.Right - 8, r.Top + 9), platform::clBlack) << "the down marker";
    EXPECT_EQ(at(hot, r.Right - 17, r.Top + 6), grid.Appearance().FenloGradientHoverBorder) << "the button's left line";

    // The press point is 8 pixels inside the right edge, which lies within the button whose left
    // line was found 17 pixels inside that edge.
    const QPoint press(r.Right - 8, r.Top + 6);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, press);
    EXPECT_EQ(clickedCol, 2);
    ASSERT_TRUE(menu.isVisible());
    // The grid records in the menu's "Tag" property the column whose button opened it.
    EXPECT_EQ(menu.property("Tag").toInt(), 2);
    // The menu's top-left corner is 16 pixels inside the header's right edge, at its bottom line,
    // mapped to screen coordinates.
    EXPECT_EQ(menu.pos(), grid.mapToGlobal(QPoint(r.Right - 16, r.Bottom)));
    EXPECT_TRUE(grid.FixedDropDownPressed());
    viewtest::moveTo(grid, mid(3, 3));
    // While the menu is open, moving onto a normal cell does not move the hover; the header that
    // opened the menu stays hot.
    EXPECT_EQ(grid.HoverFixedCell(), (TGridCoord{2, 0})) << "frozen while the menu is up";
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, press);
    EXPECT_FALSE(grid.FixedDropDownPressed());
    menu.hide();
    // Hiding the menu releases the frozen hover completely; no cell is hot, even though the
    // pointer is over cell (3, 3).
    EXPECT_EQ(grid.HoverFixedCell(), (TGridCoord{-1, -1}));
}

// Resetting the highlight ends a header's hover, also one that a drop-down
// click froze, after which the next header the mouse reaches is hovered.
TEST_F(HoverTest, ResettingTheFixedCellHighlightEndsTheHoverAlsoAFrozenOne)
{
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    TGridControlLook look = grid.ControlLook();
    look.FixedDropDownButton = true;
    grid.setControlLook(look);
    // Setting the last parameter, Keep, to true with no menu set keeps the header frozen after the
    // release, which is the state that ResetFixedCellHighlight must end.
    grid.OnFixedDropDownClick = [](TExStringGrid *, int, int, QMenu *&, bool &Keep) { Keep = true; };
    grid.show();
    settle();
    const QImage plain = grid.paintToImage();
    viewtest::moveTo(grid, mid(2, 0));
    const platform::TRect r = cell(2, 0);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(r.Right - 8, r.Top + 6));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(r.Right - 8, r.Top + 6));
    viewtest::moveTo(grid, mid(3, 0));
    ASSERT_EQ(grid.HoverFixedCell(), (TGridCoord{2, 0})) << "frozen by the kept drop-down";
    grid.ResetFixedCellHighlight();
    EXPECT_EQ(grid.HoverFixedCell(), (TGridCoord{-1, -1}));
    // After the reset the whole widget paints exactly as it did before any hover, so no trace of
    // the frozen highlight stays.
    EXPECT_EQ(grid.paintToImage(), plain);
    // The pointer is already at this point, so it is the fresh move event that makes header (3, 0)
    // hot.
    viewtest::moveTo(grid, mid(3, 0));
    EXPECT_EQ(grid.HoverFixedCell(), (TGridCoord{3, 0}));
    grid.OnFixedDropDownClick = nullptr;
}

TEST_F(HoverTest, AHeaderRefusedItsDropDownButtonNeitherDrawsNorPopsIt)
{
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    TGridControlLook look = grid.ControlLook();
    look.FixedDropDownButton = true;
    grid.setControlLook(look);
    QMenu menu;
    menu.addAction(QStringLiteral("Sort"));
    grid.setFixedDropDownMenu(&menu);
    // Hiding column 1 makes the display columns differ from the real ones. This is what lets the
    // test tell which index the event receives.
    grid.HideColumn(1);
    QList<int> asked;
    // Display column 2 shows real column 3, which may not show its button.
    grid.OnCanShowFixedDropDown = [&](TExStringGrid *, int ACol, bool &canShow) {
        asked << ACol;
        // The event is asked with the real column index; only real column 3 is refused its button.
        canShow = ACol != 3;
    };
    grid.show();
    settle();
    const platform::TRect r = cell(2, 0);
    viewtest::moveTo(grid, mid(2, 0));
    const QImage hot = grid.paintToImage();
    EXPECT_TRUE(asked.contains(3));
    // A refused header draws no down marker where the button's marker would be, even while it is
    // hovered.
    EXPECT_NE(at(hot, r.Right - 8, r.Top + 9), platform::clBlack) << "no down marker";
    const QPoint press(r.Right - 8, r.Top + 6);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, press);
    // A press where the button would be neither opens the menu nor enters the pressed state of the
    // drop-down.
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(grid.FixedDropDownPressed());
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, press);
    // Its neighbour keeps both.
    const platform::TRect n = cell(3, 0);
    viewtest::moveTo(grid, mid(3, 0));
    EXPECT_EQ(at(grid.paintToImage(), n.Right - 8, n.Top + 9), platform::clBlack);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(n.Right - 8, n.Top + 6));
    EXPECT_TRUE(menu.isVisible());
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(n.Right - 8, n.Top + 6));
    menu.hide();
    grid.OnCanShowFixedDropDown = nullptr;
}

TEST_F(HoverTest, ClassicAndSoftLooksDrawTheirEdges)
{
    grid.setLook(glClassic);
    const platform::TRect r = cell(2, 0);
    const QImage classic = grid.paintToImage();
    // The black line inside the right edge and along the bottom.
    EXPECT_EQ(at(classic, r.Right - 1, r.Top + 5), platform::clBlack);
    EXPECT_EQ(at(classic, r.Left + 6, r.Bottom - 1), platform::clBlack);
    grid.setLook(glSoft);
    // The soft look's edges are checked with both fixed grid lines switched on.
    grid.setOptions(grid.Options() | goFixedHorzLine | goFixedVertLine);
    const QImage soft = grid.paintToImage();
    EXPECT_EQ(at(soft, r.Right - 1, r.Top + 5), platform::clWhite) << "white 1 pixel inside the grown right edge";
    EXPECT_EQ(at(soft, r.Left, r.Top + 5), platform::clWhite) << "white down the left side";
    EXPECT_EQ(at(soft, r.Right - 2, r.Top + 5), 0x787878u) << "the fixed colour halved beside it";
}

TEST_F(HoverTest, AFlatGridBoxesItsRightFixedColumnsInGray)
{
    grid.setLook(glFenlo);
    grid.setFlat(true);
    grid.setOptions(grid.Options() | goFixedHorzLine | goFixedVertLine);
    // The last of the five columns becomes a fixed right column, which is what the flat grid
    // boxes.
    grid.setFixedRightCols(1);
    const platform::TRect r = cell(4, 2);
    const QImage image = grid.paintToImage();
    // One pixel outside the rectangle, which reaches a pixel past the cell:
    // the left line falls on the column before.
    EXPECT_EQ(at(image, r.Left - 2, r.Top + 5), 0x808080u);
}

// --- links ---------------------------------------------------------------------------------

TEST_F(HoverTest, EnteringAndLeavingALinkFiresEachEventOnceAndExitGetsTheAnchorLeft)
{
    grid.setCells(1, 2, QStringLiteral("<a href=\"one\">link</a> and more text"));
    std::vector<QString> entered;
    std::vector<QString> left;
    grid.OnAnchorEnter = [&](TExStringGrid *, int, int, const QString &a) { entered.push_back(a); };
    grid.OnAnchorExit = [&](TExStringGrid *, int, int, const QString &a) { left.push_back(a); };
    const platform::TRect r = cell(1, 2);
    // This point, 8 pixels in and 9 down, falls on the word "link" at the start of the cell's
    // text.
    const QPoint onLink(r.Left + 8, r.Top + 9);
    viewtest::moveTo(grid, onLink);
    // A second move that stays on the same anchor fires nothing more; the check below still sees a
    // single entry.
    viewtest::moveTo(grid, onLink + QPoint(3, 0));
    EXPECT_EQ(entered, std::vector<QString>{"one"});
    EXPECT_TRUE(left.empty());
    // Moving to another cell fires the exit handler, which receives the anchor's href "one".
    viewtest::moveTo(grid, mid(3, 4));
    EXPECT_EQ(left, std::vector<QString>{"one"});
    EXPECT_EQ(entered.size(), 1u);
}

// Passing from one link straight onto the next enters the next; only a
// move off every link leaves.
TEST_F(HoverTest, PassingFromALinkStraightOntoTheNextOnlyEntersIt)
{
    // Column 1 is widened to 200 pixels so both four-letter anchors lie inside the cell one after
    // the other.
    grid.setColWidths(1, 200);
    grid.setCells(1, 2, QStringLiteral("<a href=\"one\">aaaa</a><a href=\"two\">bbbb</a>"));
    std::vector<QString> heard;
    grid.OnAnchorEnter = [&](TExStringGrid *, int, int, const QString &a) { heard.push_back("enter " + a); };
    grid.OnAnchorExit = [&](TExStringGrid *, int, int, const QString &a) { heard.push_back("exit " + a); };
    const platform::TRect r = cell(1, 2);
    // The sweep moves one pixel at a time across the cell's inner width, so no position between
    // the anchors is skipped. Even so, the only exit heard is the one after the last anchor.
    for (int x = r.Left + 1; x < r.Right - 1; ++x)
        viewtest::moveTo(grid, QPoint(x, r.Top + 9));
    EXPECT_EQ(heard, (std::vector<QString>{"enter one", "enter two", "exit two"}));
}

// --- fixed columns sized by a press -------------------------------------------------------

TEST_F(HoverTest, AFixedColumnIsSizedByAPressWithAGuideLineAndTheWidthHint)
{
    // changeMouseActions hands the mouse actions to the lambda to edit. Only fixed-column sizing
    // is switched on here; the sizing hint is switched on separately on the next line.
    grid.changeMouseActions([](TMouseActions &m) { m.SizeFixedCol = true; });
    grid.setHintShowSizing(true);
    std::vector<int> sizing;
    std::vector<int> ended;
    grid.OnColumnSizing = [&](TExStringGrid *, int ACol, int size) {
        // Sizing events for other columns are ignored, so sizing.back() is always the latest width
        // offered for column 0.
        if (ACol == 0)
            sizing.push_back(size);
    };
    grid.OnEndColumnSize = [&](TExStringGrid *, int ACol) { ended.push_back(ACol); };
    grid.show();
    settle();
    const int edge = cell(0, 3).Right;
    // The press starts one pixel inside the right edge of fixed column 0, in row 3, which is where
    // a sizing press is taken.
    const QPoint start(edge - 1, mid(0, 3).y());
    viewtest::moveTo(grid, start);
    // The reference picture is taken before the press, so that the guide line's column and the
    // start column can be compared with it.
    const QImage before = grid.paintToImage();
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
    EXPECT_TRUE(grid.FixedSizingActive());
    const QPoint to(edge + 30, start.y());
    dragMove(grid, to);
    const QImage guided = grid.paintToImage();
    // This reads a whole vertical line of pixels at x, from the top of the image to its bottom.
    const auto column = [](const QImage &image, int x) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < image.height(); ++y)
            pixels.push_back(image.pixel(x, y));
        return pixels;
    };
    EXPECT_NE(column(guided, to.x()), column(before, to.x())) << "the guide line at the mouse";
    EXPECT_EQ(column(guided, start.x()), column(before, start.x())) << "the first line is gone";

    // The new width runs from the column's left edge to the pointer. For example, if column 0
    // starts at x 0 and its edge is at 64, the drag to 94 gives a width of 94.
    const int width = to.x() - cell(0, 3).Left;
    ASSERT_FALSE(sizing.empty());
    EXPECT_EQ(sizing.back(), width);
    ASSERT_NE(grid.SizingHintWindow(), nullptr);
    EXPECT_TRUE(grid.SizingHintWindow()->isVisible());
    // The sizing hint shows "cw=" followed by the bolded width in the grid's mini-HTML.
    EXPECT_EQ(grid.SizingHintWindow()->Text(), QStringLiteral("cw=<b>%1</b>").arg(width));

    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    EXPECT_FALSE(grid.FixedSizingActive());
    EXPECT_EQ(grid.ColWidths(0), width);
    EXPECT_EQ(ended, std::vector<int>{0});
    // The release applies the width, tells OnEndColumnSize which column it was, and hides the
    // sizing hint.
    EXPECT_FALSE(grid.SizingHintWindow()->isVisible());
    const QImage after = grid.paintToImage();
    // Two paints in a row must agree, so nothing left over from the drag changes the picture
    // between paints.
    const QImage again = grid.paintToImage();
    EXPECT_EQ(after, again) << "no guide line stays behind";
}

// With two fixed columns (rows), sizing the second names it and the width
// (height) it will get, not the first and the pointer's position.
TEST_F(HoverTest, SizingTheSecondFixedColumnOrRowNamesItAndItsNewSize)
{
    grid.setFixedCols(2);
    grid.setFixedRows(2);
    // Both fixed-column and fixed-row sizing are switched on, because this test sizes one of each.
    grid.changeMouseActions([](TMouseActions &m) {
        m.SizeFixedCol = true;
        m.SizeFixedRow = true;
    });
    grid.setHintShowSizing(true);
    std::vector<std::pair<int, int>> columns;
    std::vector<std::pair<int, int>> rows;
    grid.OnColumnSizing = [&](TExStringGrid *, int ACol, int size) { columns.emplace_back(ACol, size); };
    grid.OnRowSizing = [&](TExStringGrid *, int ARow, int size) { rows.emplace_back(ARow, size); };
    grid.show();
    settle();

    // The edge of the second fixed column, column 1, is pressed in row 3, a normal row.
    const QPoint colStart(cell(1, 3).Right - 1, mid(1, 3).y());
    viewtest::moveTo(grid, colStart);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, colStart);
    ASSERT_TRUE(grid.FixedSizingActive());
    const QPoint colTo = colStart + QPoint(20, 0);
    dragMove(grid, colTo);
    const int width = colTo.x() - cell(1, 3).Left;
    ASSERT_FALSE(columns.empty());
    // The event names column 1, not column 0, and the width measured from column 1's own left
    // edge.
    EXPECT_EQ(columns.back(), std::make_pair(1, width));
    ASSERT_NE(grid.SizingHintWindow(), nullptr);
    EXPECT_EQ(grid.SizingHintWindow()->Text(), QStringLiteral("cw=<b>%1</b>").arg(width));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, colTo);
    EXPECT_EQ(grid.ColWidths(1), width);

    // The bottom edge of the second fixed row, row 1, is pressed in column 3.
    const QPoint rowStart(mid(3, 1).x(), cell(3, 1).Bottom - 1);
    viewtest::moveTo(grid, rowStart);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, rowStart);
    ASSERT_TRUE(grid.FixedSizingActive());
    const QPoint rowTo = rowStart + QPoint(0, 10);
    dragMove(grid, rowTo);
    const int height = rowTo.y() - cell(3, 1).Top;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), std::make_pair(1, height));
    // For rows, the hint's prefix is "rh=" and it carries the new height.
    EXPECT_EQ(grid.SizingHintWindow()->Text(), QStringLiteral("rh=<b>%1</b>").arg(height));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, rowTo);
    EXPECT_EQ(grid.RowHeights(1), height);
}

TEST_F(HoverTest, AColumnSizingDragShowsTheWidthItWillGetAndOnColumnSizingGetsTheSame)
{
    // Ordinary column sizing through the header is used here, not fixed-column sizing.
    grid.setOptions(grid.Options() | goColSizing);
    grid.setHintShowSizing(true);
    std::vector<int> sizing;
    grid.OnColumnSizing = [&](TExStringGrid *, int ACol, int size) {
        if (ACol == 2)
            sizing.push_back(size);
    };
    grid.show();
    settle();
    const QPoint start(cell(2, 0).Right - 1, mid(2, 0).y());
    viewtest::moveTo(grid, start);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
    dragMove(grid, start + QPoint(25, 0));
    ASSERT_FALSE(sizing.empty());
    ASSERT_NE(grid.SizingHintWindow(), nullptr);
    // The hint and the event agree: the hint shows exactly the last size the event received.
    EXPECT_EQ(grid.SizingHintWindow()->Text(), QStringLiteral("cw=<b>%1</b>").arg(sizing.back()));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(25, 0));
    EXPECT_EQ(grid.ColWidths(2), sizing.back());
    EXPECT_FALSE(grid.SizingHintWindow()->isVisible());
}

// A grid on a form being designed shows the sizes without being asked.
struct DesignTimeGrid : TExStringGrid {
    // Only this override separates a design-time grid from a normal one in the tests below.
    bool IsDesigning() const override { return true; }
};

TEST(SizingHint, AtDesignTimeAColumnSizingDragShowsTheWidth)
{
    // The same drag runs on a normal grid and on a design-time grid, and neither calls
    // setHintShowSizing. Only the design-time grid may show the hint.
    for (const bool designed : {false, true}) {
        std::unique_ptr<TExStringGrid> grid =
            designed ? std::make_unique<DesignTimeGrid>() : std::make_unique<TExStringGrid>();
        grid->setScrollBars(ssNone);
        grid->resize(400, 200);
        grid->setOptions(grid->Options() | goColSizing);
        grid->show();
        settle();
        const platform::TRect header = grid->CellRect(2, 0);
        const QPoint start(header.Right - 1, (header.Top + header.Bottom) / 2);
        viewtest::moveTo(*grid, start);
        viewtest::sendMouse(*grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
        dragMove(*grid, start + QPoint(25, 0));
        // A normal grid may never create the sizing window, so its absence counts as not shown.
        const bool shown = grid->SizingHintWindow() != nullptr && grid->SizingHintWindow()->isVisible();
        EXPECT_EQ(shown, designed);
        viewtest::sendMouse(*grid, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(25, 0));
    }
}

TEST(DesignedHover, AHeaderOnAFormBeingDesignedIsNotDrawnHovered)
{
    DesignTimeGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(400, 200);
    grid.SetStyle(gsOffice2007Luna);
    grid.setHoverFixedCells(TExStringGrid::hfAll);
    const QImage plain = grid.paintToImage();
    viewtest::moveTo(grid, centre(grid.CellRect(2, 0)));
    // The design-time grid paints the same with the pointer over a header as it did before.
    EXPECT_EQ(grid.paintToImage(), plain);
}

TEST_F(HoverTest, WithoutSizeFixedColTheEdgeOfAFixedColumnDoesNothing)
{
    // The fixture leaves SizeFixedCol unset, so the same press that sizes column 0 in the earlier
    // test must start nothing here.
    const int edge = cell(0, 3).Right;
    const QPoint start(edge - 1, mid(0, 3).y());
    const int before = grid.ColWidths(0);
    viewtest::moveTo(grid, start);
    viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, start);
    EXPECT_FALSE(grid.FixedSizingActive());
    dragMove(grid, start + QPoint(30, 0));
    viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(30, 0));
    EXPECT_EQ(grid.ColWidths(0), before);
}

TEST_F(HoverTest, OnColumnSizeRefusingAColumnKeepsTheSizingCursorOffItsBorder)
{
    grid.setOptions(grid.Options() | goColSizing);
    const platform::TRect r = cell(1, 0);
    viewtest::moveTo(grid, QPoint(r.Right - 1, mid(1, 0).y()));
    // With column sizing allowed, resting on column 1's border shows the horizontal split cursor.
    EXPECT_EQ(grid.cursor().shape(), Qt::SplitHCursor);
    grid.OnColumnSize = [](TExStringGrid *, int ACol, bool &Allow) { Allow = ACol != 1; };
    // The pointer returns to the same border point, so the cursor is worked out again on this
    // move, now asking OnColumnSize, which refuses column 1.
    viewtest::moveTo(grid, QPoint(r.Right - 1, mid(1, 0).y()));
    EXPECT_NE(grid.cursor().shape(), Qt::SplitHCursor);
}

TEST_F(HoverTest, ARefusedColumnOrRowLeavesTheOtherSizingOfTheCornerCell)
{
    // The corner cell (0, 0) has a border for sizing columns and one for sizing rows. Each case
    // refuses the other kind and checks that its own kind still works.
    grid.setOptions(grid.Options() | goColSizing | goRowSizing);
    const platform::TRect r = cell(0, 0);
    struct Case {
        QPoint edge;
        QPoint by;
        Qt::CursorShape cursor;
        bool row;
    };
    // The first case sizes row 0 from its bottom edge, and the second sizes column 0 from its
    // right edge, each by 12 pixels.
    for (const Case &c : {Case{QPoint(mid(0, 0).x(), r.Bottom - 1), QPoint(0, 12), Qt::SplitVCursor, true},
                          Case{QPoint(r.Right - 1, mid(0, 0).y()), QPoint(12, 0), Qt::SplitHCursor, false}}) {
        // The other kind is refused: columns under the row's border, rows
        // under the column's.
        grid.OnColumnSize = [&c](TExStringGrid *, int, bool &Allow) { Allow = !c.row; };
        grid.OnRowSize = [&c](TExStringGrid *, int, bool &Allow) { Allow = c.row; };
        const int before = c.row ? grid.RowHeights(0) : grid.ColWidths(0);
        viewtest::moveTo(grid, c.edge);
        EXPECT_EQ(grid.cursor().shape(), c.cursor) << (c.row ? "row" : "column");
        viewtest::sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, c.edge);
        dragMove(grid, c.edge + c.by);
        viewtest::sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, c.edge + c.by);
        // The size grows by exactly the 12-pixel drag, so a refused kind of sizing does not take
        // the press away from the allowed one.
        EXPECT_EQ(c.row ? grid.RowHeights(0) : grid.ColWidths(0), before + 12) << (c.row ? "row" : "column");
    }
}

// --- cell hints ----------------------------------------------------------------------------

TEST_F(HoverTest, ACellHintShowsTheCellsTextBelowItAndClosesInAnotherCellButNotInsideAMergedArea)
{
    grid.setHintShowCells(true);
    // Cells (1, 2) and (2, 2) are merged into one area, as the move below shows by keeping the
    // hint open over column 2.
    grid.MergeCells(1, 2, 2, 1);
    grid.setCells(1, 2, QStringLiteral("merged text"));
    grid.show();
    settle();
    askHint(grid, mid(1, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    EXPECT_TRUE(grid.HintWindow()->isVisible());
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("merged text"));
    // LastHintPos records the merged area's starting cell, (1, 2).
    EXPECT_EQ(grid.LastHintPos(), (TGridCoord{1, 2}));
    // The hint's top edge lines up with the cell's top, in screen coordinates.
    EXPECT_EQ(grid.HintWindow()->pos().y(), grid.mapToGlobal(QPoint(0, cell(1, 2).Top)).y());

    viewtest::moveTo(grid, mid(2, 2));
    EXPECT_TRUE(grid.HintWindow()->isVisible()) << "the merged area is one cell";
    viewtest::moveTo(grid, mid(3, 4));
    EXPECT_FALSE(grid.HintWindow()->isVisible());
    // Leaving for an unmerged cell closes the hint and resets LastHintPos to (-1, -1).
    EXPECT_EQ(grid.LastHintPos(), (TGridCoord{-1, -1}));
}

TEST_F(HoverTest, ACommentShowsBesideItsCell)
{
    TCellGraphic *comment = grid.AttachNewCellGraphic(3, 2);
    // A cell graphic of the comment type makes its text the cell's hint.
    comment->FCellType = ctComment;
    comment->FCellText = QStringLiteral("Battery replaced");
    grid.show();
    settle();
    askHint(grid, mid(3, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("Battery replaced"));
    // The comment's top-left corner sits at the cell's right edge and top edge, so it opens beside
    // the cell.
    EXPECT_EQ(grid.HintWindow()->pos(), grid.mapToGlobal(QPoint(cell(3, 2).Right, cell(3, 2).Top)));
}

// A hint's mini-HTML shows the grid's pictures: an image of GridImages by
// its index and a named picture of the PictureContainer, the window sized
// around them.
TEST_F(HoverTest, AHintShowsTheGridsImagesAndNamedPictures)
{
    platform::TImageList images(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(QPixmap::fromImage(red));
    TPictureContainer pictures;
    // The named picture is 24 by 12 and blue, so it can be told apart in the hint from the 16 by
    // 16 red image of the list.
    ASSERT_TRUE(viewtest::addNamedPicture(pictures, QStringLiteral("Logo"), {24, 12}, qRgb(0, 0, 255)));

    TCellGraphic *comment = grid.AttachNewCellGraphic(3, 2);
    comment->FCellType = ctComment;
    // "idx:0" refers to the first image of the grid's image list, and "Logo" to the picture of
    // that name in the container.
    comment->FCellText = QStringLiteral(R"(Meter <IMG src="idx:0"> <IMG src="Logo"> ok)");
    grid.show();
    settle();
    // This gives the bounding box of all pixels that exactly match a colour, and an empty
    // rectangle if none match.
    const auto boxOf = [](const QImage &image, QColor color) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    askHint(grid, mid(3, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    const QImage without = grid.HintWindow()->grab().toImage();
    // Before the list and the container are attached, neither picture's colour appears in the
    // hint.
    EXPECT_TRUE(boxOf(without, Qt::red).isEmpty());
    EXPECT_TRUE(boxOf(without, Qt::blue).isEmpty());
    const int narrow = grid.HintWindow()->width();

    grid.setGridImages(&images);
    grid.setPictureContainer(&pictures);
    askHint(grid, mid(3, 2));
    const QImage with = grid.HintWindow()->grab().toImage();
    EXPECT_EQ(boxOf(with, Qt::red).size(), QSize(16, 16)) << "the image list's image";
    EXPECT_EQ(boxOf(with, Qt::blue).size(), QSize(24, 12)) << "the named picture";
    EXPECT_GE(grid.HintWindow()->width(), narrow + 16 + 24) << "the window holds them";
    // The window is at least as tall as the 16-pixel image plus the 4 pixels of vertical margin
    // that the hint window adds to the measured height.
    EXPECT_GE(grid.HintWindow()->height(), 16 + 4);
    // The image list and the container are locals destroyed at the end of the test, while the
    // fixture's grid lives on. So the hint is hidden and the grid detached from both first.
    grid.HintWindow()->hide();
    grid.setPictureContainer(nullptr);
    grid.setGridImages(nullptr);
}

TEST_F(HoverTest, OrigColSizesRecordTheWidthsAndTheGridWidth)
{
    grid.setColWidths(1, 33);
    grid.InitOrigColSizes();
    // One width is recorded per column, five here, together with the widget's width of 400.
    EXPECT_EQ(grid.OrigColSizes().size(), 5u);
    EXPECT_EQ(grid.OrigColSizes()[1], 33);
    EXPECT_EQ(grid.OrigGridWidth(), 400);
    grid.setColCount(0);
    grid.InitOrigColSizes();
    EXPECT_TRUE(grid.OrigColSizes().empty());
    // With no columns the list is empty, but the grid width is still recorded.
    EXPECT_EQ(grid.OrigGridWidth(), 400);
}

TEST_F(HoverTest, OnGridHintHasTheLastWordAndAnEmptyHintShowsNothing)
{
    grid.setHintShowCells(true);
    // This handler receives the row before the column. It gives an empty hint for row 3.
    grid.OnGridHint = [](TExStringGrid *, int ARow, int ACol, QString &hint) {
        hint = ARow == 3 ? QString() : QStringLiteral("row %1").arg(ARow);
    };
    grid.show();
    settle();
    askHint(grid, mid(2, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("row 2"));
    askHint(grid, mid(2, 3));
    // An empty hint from OnGridHint hides the window rather than showing an empty one.
    EXPECT_FALSE(grid.HintWindow()->isVisible());
}

TEST_F(HoverTest, OnGridWideHintReplacesTheHintWhenItGivesAText)
{
    grid.OnGridHint = [](TExStringGrid *, int, int, QString &hint) { hint = QStringLiteral("narrow"); };
    // The wide hint is given only for row 2. For other rows it leaves the string empty, and the
    // narrow hint from OnGridHint stays.
    grid.OnGridWideHint = [](TExStringGrid *, int ARow, int, QString &hint) {
        if (ARow == 2)
            hint = QStringLiteral("\u03a9 wide");
    };
    grid.show();
    settle();
    askHint(grid, mid(2, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    // A wide hint reaches the window in the form EncodeWideCellText gives it.
    EXPECT_EQ(grid.HintWindow()->Text(), EncodeWideCellText(QStringLiteral("\u03a9 wide")));
    askHint(grid, mid(2, 3));
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("narrow")) << "an empty wide text leaves the hint";
}

// The fault: a password cell's text must not reach a hint or a balloon.
TEST_F(HoverTest, PasswordCellsShowTheirMaskInHintsAndBalloons)
{
    // "s3cret" has six characters, so its mask is six stars.
    grid.setCells(2, 2, QStringLiteral("s3cret"));
    grid.setCells(2, 3, QStringLiteral("<b>hidden</b>"));
    grid.OnIsPasswordCell = [](TExStringGrid *, int ACol, int, bool &isPassword) { isPassword = ACol == 2; };
    grid.show();
    settle();

    grid.setHintShowCells(true);
    askHint(grid, mid(2, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("******"));
    grid.setHTMLHint(true);
    // With HTML hints on, the mask covers only the six characters of "hidden" that the cell shows,
    // not the tags around them.
    askHint(grid, mid(2, 3));
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("******"));
    grid.setCells(2, 1, EncodeWideCellText(QStringLiteral("abc")));
    askHint(grid, mid(2, 1));
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("***")) << "as long as the text the cell shows";

    grid.setHintShowCells(false);
    grid.setHintShowLargeText(true);
    // This text is 49 characters long, so the large-text hint shows 49 stars.
    grid.setCells(2, 4, QStringLiteral("a secret far too long to fit into its narrow cell"));
    askHint(grid, mid(2, 4));
    EXPECT_EQ(grid.HintWindow()->Text(), QString(49, u'*'));

    grid.Balloon().setEnable(true);
    QString title, text;
    int icon = 0;
    // Balloons go through the same masking; BalloonText returns the mask in place of the text for
    // column 2.
    ASSERT_TRUE(grid.BalloonText(2, 2, title, text, icon));
    EXPECT_EQ(text, QStringLiteral("******"));
    ASSERT_TRUE(grid.BalloonText(2, 3, title, text, icon));
    EXPECT_EQ(text, QStringLiteral("******"));
    ASSERT_TRUE(grid.BalloonText(1, 3, title, text, icon));
    EXPECT_EQ(text, QStringLiteral("1:3")) << "other columns show their text";
}

TEST_F(HoverTest, ACellsOwnBalloonGivesTitleTextAndIconAndTheEventStillHasTheLastWord)
{
    grid.Balloon().setEnable(true);
    grid.setCells(2, 2, QStringLiteral("cell text"));
    // A balloon added to a single cell carries its own title, text and icon, which replace the
    // cell's text.
    grid.AddBalloon(2, 2, QStringLiteral("Meter"), QStringLiteral("reads once a day"), biWarning);
    QString title, text;
    int icon = 0;
    ASSERT_TRUE(grid.BalloonText(2, 2, title, text, icon));
    EXPECT_EQ(title, QStringLiteral("Meter"));
    EXPECT_EQ(text, QStringLiteral("reads once a day"));
    EXPECT_EQ(icon, int(biWarning));
    ASSERT_TRUE(grid.BalloonText(2, 3, title, text, icon));
    EXPECT_EQ(text, QStringLiteral("2:3")) << "a cell without one shows its text";

    // The event replaces only the text it sets; the title comes from the cell's own balloon, as
    // the check below shows.
    grid.OnCellBalloon = [](TExStringGrid *, int, int, QString &, QString &text, int &) { text = "from the event"; };
    ASSERT_TRUE(grid.BalloonText(2, 2, title, text, icon));
    EXPECT_EQ(text, QStringLiteral("from the event"));
    EXPECT_EQ(title, QStringLiteral("Meter"));
}

// Each icon is drawn in its own colour before the title; without one the
// title starts where the icon would stand.
TEST_F(HoverTest, EachBalloonIconDrawsItsOwnMarkAndNoneLeavesNoRoom)
{
    const QColor blue(0x1E, 0x64, 0xC8), yellow(0xF0, 0xC0, 0x20), red(0xD0, 0x20, 0x20);
    const struct {
        TBalloonIcon icon;
        std::optional<QColor> mark;
    } cases[] = {{biNone, std::nullopt}, {biInfo, blue}, {biWarning, yellow}, {biError, red}};
    // This counts pixels within 8 of a colour in each channel, over the 16 by 16 square where the
    // icon is drawn.
    const auto count = [](const QImage &image, QColor colour) {
        int n = 0;
        // The icon's square: the balloon's padding below the stem.
        for (int y = 20; y < 36; ++y)
            for (int x = 8; x < 24; ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) <= 8 && std::abs(c.green() - colour.green()) <= 8
                     && std::abs(c.blue() - colour.blue()) <= 8;
            }
        return n;
    };
    // The balloon is built directly on the grid and drawn with render(), without showing it.
    TGridBalloon balloon(&grid);
    int plainWidth = 0;
    for (const auto &c : cases) {
        balloon.setTip(QStringLiteral("Meter reading"), QStringLiteral("x"), c.icon);
        const QImage image = balloon.render();
        for (const QColor &colour : {blue, yellow, red}) {
            const int n = count(image, colour);
            // An empty optional never compares equal to a colour, so the no-icon case expects
            // every colour to be absent.
            if (c.mark == colour)
                EXPECT_GT(n, 40) << int(c.icon);
            else
                EXPECT_EQ(n, 0) << int(c.icon) << " " << colour.name().toStdString();
        }
        if (c.icon == biNone)
            plainWidth = image.width();
        else
            EXPECT_EQ(image.width(), plainWidth + 20) << "room for the icon beside the title";
    }
}

// A balloon given no colours of its own takes the tip colours of its
// palette, the light one or the dark one.
TEST_F(HoverTest, ABalloonWithoutColoursTakesItsPalettesTipColours)
{
    QPalette light = QApplication::style()->standardPalette();
    // The light palette is given explicit tip colours, so the checks do not depend on the platform
    // style's defaults.
    light.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    light.setColor(QPalette::ToolTipText, Qt::black);
    for (const QPalette &palette : {light, testsupport::darkPalette()}) {
        TGridBalloon balloon(&grid);
        balloon.setPalette(palette);
        balloon.setTip(QString(), QStringLiteral("WWWW"), biNone);
        const QImage image = balloon.render();
        const QColor base = palette.color(QPalette::ToolTipBase);
        // The pixel 4 rows above the bottom, in the middle, is the balloon's background, which
        // must be the palette's tip base colour.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 4), base) << base.name().toStdString();
        // The text's darkest (or lightest) pixels are its colour.
        const QColor ink = palette.color(QPalette::ToolTipText);
        int text = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                text += std::abs(image.pixelColor(x, y).lightness() - ink.lightness()) < 40;
        EXPECT_GT(text, 10) << base.name().toStdString();
    }
}

TEST_F(HoverTest, NoCellHintWhileHintsAreOff)
{
    grid.setCells(2, 2, QStringLiteral("visible"));
    grid.show();
    settle();
    grid.setHintShowCells(true);
    // With ShowHint off, no cell hint appears even though HintShowCells is on. Switching it back
    // on brings the same hint back.
    grid.setShowHint(false);
    askHint(grid, mid(2, 2));
    EXPECT_TRUE(grid.HintWindow() == nullptr || !grid.HintWindow()->isVisible());
    grid.setShowHint(true);
    askHint(grid, mid(2, 2));
    ASSERT_NE(grid.HintWindow(), nullptr);
    EXPECT_EQ(grid.HintWindow()->Text(), QStringLiteral("visible"));
}

TEST_F(HoverTest, LargeTextHintMovesToTheCellOnlyForTextThatDoesNotFit)
{
    grid.setHintShowLargeText(true);
    grid.setCells(2, 4, QStringLiteral("a text far too long to fit into its narrow cell"));
    grid.show();
    settle();
    askHint(grid, mid(2, 2));
    // A text that fits its cell gets no large-text hint; the window is either never made or stays
    // hidden.
    EXPECT_TRUE(grid.HintWindow() == nullptr || !grid.HintWindow()->isVisible()) << "a short text fits";
    askHint(grid, mid(2, 4));
    ASSERT_NE(grid.HintWindow(), nullptr);
    // For text that does not fit, the hint's top-left corner is placed on the cell's top-left
    // corner.
    EXPECT_EQ(grid.HintWindow()->pos(), grid.mapToGlobal(QPoint(cell(2, 4).Left, cell(2, 4).Top)));
}

// --- the hint window -----------------------------------------------------------------------

TEST(HintWindow, MarginsByKindAndKeptInsideTheScreen)
{
    QWidget owner;
    THTMLHintWindow window(&owner);
    const QString html = QStringLiteral("<b>bold</b> text");
    // The text is measured against a maximum width of 1008 pixels.
    const platform::TRect measured = window.CalcHintRect(1008, html);
    window.ActivateHint(platform::Rect(10, 10, 10, 10), html);
    // An HTML hint gets 16 pixels added to its measured width and 4 to its height.
    EXPECT_EQ(window.width(), measured.Right + 16);
    EXPECT_EQ(window.height(), measured.Bottom + 4);

    // This second kind of hint text, built by hand here, takes a horizontal margin of 8 instead of
    // 16, with the same 4 vertically.
    const QString wide = QStringLiteral("|\\") + QString(QChar(0)) + QChar(u'W') + QChar(0) + QChar(u'x');
    const platform::TRect wideSize = window.CalcHintRect(1008, wide);
    window.ActivateHint(platform::Rect(10, 10, 10, 10), wide);
    EXPECT_EQ(window.width(), wideSize.Right + 8);
    EXPECT_EQ(window.height(), wideSize.Bottom + 4);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString longText(300, u'm');
    // The hint is placed 20 pixels from the screen's right edge with a 300-character text, which
    // would run past the edge.
    window.ActivateHint(platform::Rect(screen.right() - 20, 10, screen.right() - 20, 10), longText);
    // The window is pulled back so that its right edge ends 2 pixels inside the screen's right
    // edge.
    EXPECT_EQ(window.geometry().right() + 1, screen.x() + screen.width() - 2);
}

// A hint window of the application's own takes over the sizing, the
// showing and the grid's hint data; the grid's data comes to its own
// ActivateHint.
class TCountingHintWindow : public THTMLHintWindow {
public:
    using THTMLHintWindow::THTMLHintWindow;
    // Each override counts its calls and passes the call on to the base class, so the base class's
    // results are unchanged.
    platform::TRect CalcHintRect(int MaxWidth, const QString &AHint, const QObject *AData) override
    {
        ++calcs;
        return THTMLHintWindow::CalcHintRect(MaxWidth, AHint, AData);
    }
    void ActivateHint(platform::TRect Rect, const QString &AHint) override
    {
        ++activations;
        THTMLHintWindow::ActivateHint(Rect, AHint);
    }
    void ActivateHintData(platform::TRect Rect, const QString &AHint, const QObject *AData) override
    {
        ++dataActivations;
        THTMLHintWindow::ActivateHintData(Rect, AHint, AData);
    }
    int calcs = 0;
    int activations = 0;
    int dataActivations = 0;
};

TEST(HintWindow, ADescendantSeesEachOfItsOverrides)
{
    TExStringGrid grid;
    TCountingHintWindow window(&grid);
    // Calling through a base-class reference shows the calls reach the overrides by virtual
    // dispatch.
    THTMLHintWindow &base = window;
    const platform::TRect r = base.CalcHintRect(1008, QStringLiteral("tip"), &grid);
    base.ActivateHintData(r, QStringLiteral("tip"), &grid);
    EXPECT_EQ(window.calcs, 1);
    EXPECT_EQ(window.dataActivations, 1);
    // A single ActivateHintData call also reaches the override of ActivateHint, so the data path
    // ends in the plain activation.
    EXPECT_EQ(window.activations, 1);
    EXPECT_TRUE(window.isVisible());
}

// --- balloons ------------------------------------------------------------------------------

TEST_F(HoverTest, BalloonSettingsMakeTheirWindowAndCutLongTextsAndTitles)
{
    TBalloonSettings &balloon = grid.Balloon();
    // A transparency of 55 gives the window an Alpha of 255 - 55 = 200.
    balloon.Transparency = 55;
    balloon.setEnable(true);
    ASSERT_NE(grid.BalloonWindow(), nullptr);
    EXPECT_EQ(grid.BalloonWindow()->Alpha, 200);
    // The tip it starts with, until a cell asks for its own.
    EXPECT_EQ(grid.BalloonWindow()->Title(), QStringLiteral("ToolTipText"));
    EXPECT_EQ(grid.BalloonWindow()->Icon(), biError);

    grid.setCells(1, 1, QString(3000, u'x'));
    grid.setCells(1, 2, QStringLiteral("\r\n\tone\ttwo"));
    // For row 1 the event sets a 150-character title and icon 7, which lies beyond the icons the
    // balloon knows.
    grid.OnCellBalloon = [](TExStringGrid *, int, int ARow, QString &title, QString &, int &icon) {
        if (ARow == 1) {
            title = QString(150, u't');
            icon = 7;
        }
    };
    QString title, text;
    int icon = 0;
    ASSERT_TRUE(grid.BalloonText(1, 1, title, text, icon));
    // The 3000-character text is cut to 2045 characters plus "...", 2048 in all.
    EXPECT_EQ(text, QString(2045, u'x') + QStringLiteral("..."));
    // The 150-character title is cut to 97 characters plus "...", 100 in all.
    EXPECT_EQ(title, QString(97, u't') + QStringLiteral("..."));
    ASSERT_TRUE(grid.BalloonText(1, 2, title, text, icon));
    // The leading carriage return, line feed and tab are dropped, and the inner tab becomes a
    // space.
    EXPECT_EQ(text, QStringLiteral("one two"));
    EXPECT_EQ(title, QStringLiteral(" "));
    EXPECT_EQ(icon, 1);

    grid.show();
    settle();
    // Delays of -1 keep the system's: the style's wake-up delay of a tip.
    viewtest::moveTo(grid, mid(1, 1));
    // The interval is read here, before restForTheBalloon restarts the timer with 0 and so changes
    // it.
    EXPECT_EQ(grid.BalloonWindow()->WaitTimer().interval(), grid.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
    restForTheBalloon(grid, mid(1, 1));
    EXPECT_TRUE(grid.BalloonWindow()->isVisible());
    EXPECT_FALSE(grid.BalloonWindow()->AutoHideDelay.has_value()) << "it stays until the mouse leaves its cell";
    EXPECT_EQ(grid.BalloonWindow()->Icon(), 0) << "an icon beyond 3 shows none";
    // LastBalloonPos records the cell whose balloon is showing.
    EXPECT_EQ(grid.LastBalloonPos(), (TGridCoord{1, 1}));
    viewtest::moveTo(grid, mid(3, 3));
    EXPECT_FALSE(grid.BalloonWindow()->isVisible());

    balloon.setEnable(false);
    // Switching balloons off destroys the window, so BalloonWindow returns null afterwards.
    EXPECT_EQ(grid.BalloonWindow(), nullptr) << "switched off, its window goes";
}

// The balloon opens once the mouse has rested for its initial delay, not
// at Qt's tool-tip request, and for the next cell after the reshow delay.
TEST_F(HoverTest, TheBalloonWaitsItsInitialAndReshowDelays)
{
    TBalloonSettings &balloon = grid.Balloon();
    balloon.InitialDelay = 3000;
    balloon.ReshowDelay = 40;
    balloon.setEnable(true);
    grid.show();
    settle();
    TGridBalloon &window = *grid.BalloonWindow();
    viewtest::moveTo(grid, mid(1, 1));
    // Qt's tool-tip request arrives while the 3000 ms wait is still running, and it must not open
    // the balloon early.
    askHint(grid, mid(1, 1));
    EXPECT_FALSE(window.isVisible()) << "Qt's request comes before the delay is out";
    EXPECT_TRUE(window.WaitTimer().isActive());
    EXPECT_EQ(window.WaitTimer().interval(), 3000);
    restForTheBalloon(grid, mid(1, 1));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(grid.LastBalloonPos(), (TGridCoord{1, 1}));
    viewtest::moveTo(grid, mid(2, 2));
    EXPECT_FALSE(window.isVisible());
    // Once a balloon has been shown, moving to the next cell closes it and waits the reshow delay
    // of 40 instead of the initial delay.
    EXPECT_EQ(window.WaitTimer().interval(), 40);
    restForTheBalloon(grid, mid(2, 2));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(grid.LastBalloonPos(), (TGridCoord{2, 2}));
}

// A balloon closes by itself after its auto-hide delay; without one it
// stays until the mouse leaves its cell.
TEST_F(HoverTest, ABalloonClosesAfterItsAutoHideDelay)
{
    TBalloonSettings &balloon = grid.Balloon();
    balloon.AutoHideDelay = 1;
    balloon.setEnable(true);
    ASSERT_NE(grid.BalloonWindow(), nullptr);
    grid.show();
    settle();
    restForTheBalloon(grid, mid(1, 1));
    ASSERT_TRUE(grid.BalloonWindow()->isVisible());
    // The wait is bounded by five seconds, so a balloon that never closes fails the check below
    // instead of hanging the test.
    testsupport::processEventsUntil([this] { return !grid.BalloonWindow()->isVisible(); }, std::chrono::seconds(5));
    EXPECT_FALSE(grid.BalloonWindow()->isVisible());
}

TEST(BalloonSettings, AssignLeavesTransparencyAndTellsNobody)
{
    TBalloonSettings from;
    from.setEnable(true);
    from.TextColor = 0x112233;
    from.InitialDelay = 100;
    from.Transparency = 9;
    TBalloonSettings to;
    to.Transparency = 4;
    int told = 0;
    to.OnEnableChange = [&] { ++told; };
    // Assign copies Enable, TextColor and InitialDelay, keeps the target's own Transparency of 4,
    // and does not call OnEnableChange.
    to.Assign(from);
    EXPECT_TRUE(to.Enable());
    EXPECT_EQ(to.TextColor, 0x112233u);
    EXPECT_EQ(to.InitialDelay, 100);
    EXPECT_EQ(to.Transparency, 4);
    EXPECT_EQ(told, 0);
}

// --- following the form ---------------------------------------------------------------------

TEST(FormFollowing, TheGridGrowsWithItsFormAndIgnoresASizeThatWouldNotBePositive)
{
    QWidget form;
    form.resize(400, 300);
    TExStringGrid grid(&form);
    grid.setGeometry(10, 10, 200, 100);
    form.show();
    settle();
    // Following the form is switched on only after the form is shown, with the grid at 200 by 100
    // inside a 400 by 300 form.
    grid.setSizeWithForm(true);
    // The window system may apply a resize later, so this waits for up to five seconds until the
    // form reports the new size.
    const auto served = [&](QSize size) {
        form.resize(size);
        const QDeadlineTimer limit(5000);
        while (form.size() != size && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
    };
    served(QSize(450, 330));
    // The form grew by 50 by 30, so the grid grows by the same amount from 200 by 100 to 250 by
    // 130.
    EXPECT_EQ(grid.size(), QSize(250, 130));
    served(QSize(100, 330));
    // Shrinking the form's width by 350 would give the grid a width of 250 - 350 = -100. The grid
    // keeps its size instead.
    EXPECT_EQ(grid.size(), QSize(250, 130)) << "a width of -100 is refused";
}

} // namespace
