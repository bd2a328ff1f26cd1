// The string grid's scroll bar looks (the window's bars and the thin Metro
// bars), thumbs sized by pixels, scroll hints and scrolling along with the
// thumb, drag scrolling near the edges, wheel-button panning and zoom,
// driven by real mouse, wheel, key and drag events.
#include "../MouseEvents.h"
#include "support/PaintCounter.h"
#include "support/PaletteLook.h"

#include "controls/base/widget/ParentWheel.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/view/scrolling/MetroScrollBars.h"
#include "platform/ui/GridCursors.h"

#include <QApplication>
#include <QCursor>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace controls;
using viewtest::sendMouse;

// The grid's own window bars (not the cell's).
QScrollBar *bar(TExStringGrid &g, Qt::Orientation o)
{
    for (QScrollBar *b : g.findChildren<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (b->orientation() == o)
            return b;
    return nullptr;
}

QRect thumbRect(QScrollBar &b)
{
    QStyleOptionSlider opt;
    opt.initFrom(&b);
    opt.subControls = QStyle::SC_All;
    opt.orientation = b.orientation();
    opt.minimum = b.minimum();
    opt.maximum = b.maximum();
    opt.sliderPosition = b.sliderPosition();
    opt.sliderValue = b.value();
    opt.singleStep = b.singleStep();
    opt.pageStep = b.pageStep();
    if (b.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return b.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &b);
}

// Presses the thumb and drags it by d pixels along its bar, the button held.
void dragThumb(QScrollBar &b, int d)
{
    const QPoint from = thumbRect(b).center();
    const QPoint to = from + (b.orientation() == Qt::Vertical ? QPoint(0, d) : QPoint(d, 0));
    sendMouse(b, QEvent::MouseButtonPress, Qt::LeftButton, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), b.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &move);
}

void releaseThumb(QScrollBar &b) { sendMouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, thumbRect(b).center()); }

struct GridScrollingTest : testing::Test {
    TExStringGrid grid;
    void SetUp() override
    {
        grid.setColCount(30);
        grid.setRowCount(200);
        grid.resize(400, 300);
        grid.show();
        QApplication::processEvents();
    }
};

// --- bar looks ---------------------------------------------------------------------------------

TEST_F(GridScrollingTest, MetroTakesTheWindowBarsAndLeavingItGivesBothBack)
{
    grid.setScrollBars(ssVertical);
    grid.setScrollType(ssMetro);
    EXPECT_EQ(grid.ScrollBars(), ssNone);
    ASSERT_NE(grid.VertScrollControl(), nullptr);
    ASSERT_NE(grid.HorzScrollControl(), nullptr);
    EXPECT_EQ(grid.VertScrollControl()->width(), 6);
    EXPECT_EQ(grid.VertScrollControl()->geometry().right(), grid.width() - 1);
    EXPECT_EQ(grid.HorzScrollControl()->height(), 6);
    EXPECT_EQ(grid.HorzScrollControl()->geometry().bottom(), grid.height() - 1);
    EXPECT_FALSE(bar(grid, Qt::Vertical)->isVisible());

    grid.setScrollType(ssNormal);
    EXPECT_EQ(grid.ScrollBars(), ssBoth);
    EXPECT_EQ(grid.VertScrollControl(), nullptr);
    EXPECT_EQ(grid.findChildren<TScrollControl *>().size(), 0);
    EXPECT_TRUE(bar(grid, Qt::Vertical)->isVisible());
}

TEST_F(GridScrollingTest, FlatAndEncartaKeepTheWindowBars)
{
    for (const TScrollType type : {ssFlat, ssEncarta}) {
        grid.setScrollType(type);
        EXPECT_EQ(grid.ScrollType(), type);
        EXPECT_EQ(grid.ScrollBars(), ssBoth);
        EXPECT_EQ(grid.VertScrollControl(), nullptr);
        EXPECT_TRUE(bar(grid, Qt::Vertical)->isVisible());
        EXPECT_TRUE(bar(grid, Qt::Horizontal)->isVisible());
    }
}

TEST_F(GridScrollingTest, MetroBarsFollowTheGridsSize)
{
    grid.setScrollType(ssMetro);
    grid.resize(500, 350);
    QApplication::processEvents();
    EXPECT_EQ(grid.VertScrollControl()->geometry(), QRect(494, 0, 6, 344));
    EXPECT_EQ(grid.HorzScrollControl()->geometry(), QRect(0, 344, 500, 6));
}

// Every scroll of the grid, by the keys or the program, paints the Metro
// bars again (they lie over the cells that scroll), so that their thumbs
// show the new position.
TEST_F(GridScrollingTest, MetroBarsArePaintedAgainWhenTheGridScrolls)
{
    grid.setScrollType(ssMetro);
    QApplication::processEvents();
    for (TScrollControl *bar : {grid.VertScrollControl(), grid.HorzScrollControl()}) {
        testsupport::PaintCounter counter;
        bar->installEventFilter(&counter);
        if (bar == grid.VertScrollControl())
            grid.setTopRow(grid.TopRow() + 1);
        else
            grid.setLeftCol(grid.LeftCol() + 1);
        QApplication::processEvents();
        EXPECT_TRUE(counter.painted.contains(bar->rect())) << bar->objectName().toStdString();
        bar->removeEventFilter(&counter);
    }
}

// A selection frame over several rows is painted whole again after a
// scroll; a frame on one row, or none, lets the rows move as they are.
TEST_F(GridScrollingTest, AFrameOverSeveralRowsIsPaintedWholeAgainAfterAScroll)
{
    grid.setSelectionRectangle(true);
    const struct {
        TGridRect selection;
        bool whole;
    } cases[] = {{TGridRect{1, 3, 2, 8}, true}, {TGridRect{1, 3, 2, 3}, false}};
    for (const auto &c : cases) {
        grid.setTopRow(1);
        grid.setSelection(c.selection);
        QApplication::processEvents();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        grid.setTopRow(2);
        QApplication::processEvents();
        const platform::TRect middle = grid.CellRect(1, 6);
        EXPECT_EQ(counter.painted.contains(QRect(middle.Left, middle.Top, 4, 4)), c.whole) << c.whole;
        grid.removeEventFilter(&counter);
    }
}

// A background that stays where it is (a picture at its place, tiles, a
// gradient across the grid) is painted again over the whole grid when the
// rows scroll; without one the rows move as they are.
TEST_F(GridScrollingTest, ABackgroundIsPaintedWholeAgainAfterAScroll)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const struct {
        const char *name;
        bool picture;
        TBackGroundDisplay display;
        bool whole;
    } cases[] = {{"none", false, bdTile, false},
                 {"a picture at its place", true, bdFixed, true},
                 {"tiles", true, bdTile, true},
                 {"a gradient", false, bdGradientVert, true}};
    for (const auto &c : cases) {
        TBackGround back = grid.Appearance().BackGround;
        back.Bitmap = c.picture ? picture : QImage();
        back.Display = c.display;
        back.Left = 60;
        back.Top = 60;
        grid.setBackGround(back);
        grid.setTopRow(1);
        QApplication::processEvents();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        grid.setTopRow(2);
        QApplication::processEvents();
        const platform::TRect middle = grid.CellRect(1, 6);
        EXPECT_EQ(counter.painted.contains(QRect(middle.Left, middle.Top, 4, 4)), c.whole) << c.name;
        grid.removeEventFilter(&counter);
    }
}

TEST_F(GridScrollingTest, MetroThumbIsAtLeastTwentyPixelsAndStaysInside)
{
    grid.setScrollType(ssMetro);
    TScrollControl &v = *grid.VertScrollControl();
    struct Case {
        int rows;
        bool last;
    };
    for (const Case c : {Case{200, false}, Case{200, true}, Case{100000, true}, Case{30, true}}) {
        grid.setRowCount(c.rows);
        grid.setTopRow(c.last ? grid.RowCount() - 1 : grid.FixedRows());
        int pos = 0;
        int size = 0;
        ASSERT_TRUE(v.GetThumb(pos, size)) << c.rows;
        EXPECT_GE(size, 20) << c.rows;
        EXPECT_GE(pos, v.TrackStart()) << c.rows;
        EXPECT_LE(pos + size, v.height()) << c.rows;
    }
    // The thumb is painted in the bar's colour, nothing else is.
    grid.setRowCount(200);
    grid.setTopRow(1);
    int pos = 0;
    int size = 0;
    ASSERT_TRUE(v.GetThumb(pos, size));
    const QImage image = grid.grab().toImage();
    const QPoint inThumb = v.mapToParent(QPoint(1, pos + size / 2));
    EXPECT_EQ(QColor(image.pixel(inThumb)), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(GridScrollingTest, MetroTrackClickScrollsAPageButNotPastTheEnd)
{
    grid.setScrollType(ssMetro);
    TScrollControl &v = *grid.VertScrollControl();
    const int page = grid.VisibleRowCount();
    int pos = 0;
    int size = 0;
    ASSERT_TRUE(v.GetThumb(pos, size));
    viewtest::click(v, QPoint(2, pos + size + 5));
    EXPECT_EQ(grid.TopRow(), 1 + page);
    viewtest::click(v, QPoint(2, 0));
    EXPECT_EQ(grid.TopRow(), 1);

    grid.setTopRow(grid.RowCount() - page - 5);
    ASSERT_TRUE(v.GetThumb(pos, size));
    ASSERT_LT(pos + size + 1, v.height());
    viewtest::click(v, QPoint(2, pos + size + 1));
    EXPECT_EQ(grid.TopRow(), grid.RowCount() - grid.VisibleRowCount());
}

TEST_F(GridScrollingTest, MetroThumbDragScrollsWithThePointer)
{
    grid.setScrollType(ssMetro);
    TScrollControl &v = *grid.VertScrollControl();
    int pos = 0;
    int size = 0;
    ASSERT_TRUE(v.GetThumb(pos, size));
    const QPoint from(2, pos + size / 2);
    sendMouse(v, QEvent::MouseButtonPress, Qt::LeftButton, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 40)), v.mapToGlobal(QPointF(from + QPoint(0, 40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &move);
    sendMouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(0, 40));
    // 40 pixels of a bar less the first row's height, times the rows.
    const int expected = 1 + int(std::lround(40.0 / (v.height() - grid.RowHeights(0)) * grid.RowCount()));
    EXPECT_EQ(grid.TopRow(), expected);
}

// The Metro thumb counts rows, with or without pixel thumbs on the
// window's bars: tall rows at the top take no larger share of the track,
// and a drag moves the view by rows.
TEST_F(GridScrollingTest, MetroThumbCountsRowsAlsoWithProportionalThumbs)
{
    // Few rows, half of them tall: the pixels' share of the track differs
    // plainly from the rows' share.
    grid.setRowCount(40);
    for (int r = 1; r <= 20; ++r)
        grid.setRowHeights(r, 100);
    grid.setScrollType(ssMetro);
    TScrollControl &v = *grid.VertScrollControl();
    for (const bool proportional : {false, true}) {
        grid.setScrollProportional(proportional);
        grid.setTopRow(11);
        const int fixed = grid.FixedRows();
        const double track = v.TrackLength();
        int pos = 0;
        int size = 0;
        ASSERT_TRUE(v.GetThumb(pos, size)) << proportional;
        EXPECT_EQ(size, std::max(20, int(std::lround(track * grid.VisibleRowCount() / grid.RowCount()))))
            << proportional;
        EXPECT_EQ(pos, v.TrackStart() + int(std::lround(track * (11 - fixed) / (grid.RowCount() - fixed))))
            << proportional;

        // 40 pixels of a bar less the first row's height, times the rows.
        const QPoint from(2, pos + size / 2);
        sendMouse(v, QEvent::MouseButtonPress, Qt::LeftButton, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 40)), v.mapToGlobal(QPointF(from + QPoint(0, 40))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&v, &move);
        sendMouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(0, 40));
        const int moved = int(std::lround(40.0 / (v.height() - grid.RowHeights(0)) * grid.RowCount()));
        EXPECT_EQ(grid.TopRow(), std::min(11 + moved, grid.RowCount() - grid.VisibleRowCount())) << proportional;
    }
}

// The bars divided by the scrollable rows and by the bar less the first
// row: with neither positive there is no thumb and nothing moves.
TEST_F(GridScrollingTest, MetroBarWithNothingToDivideByNeitherShowsNorMoves)
{
    grid.setScrollType(ssMetro);
    TScrollControl &v = *grid.VertScrollControl();

    grid.setRowCount(1);
    grid.setFixedRows(1);
    int pos = -1;
    int size = -1;
    EXPECT_FALSE(v.GetThumb(pos, size));
    viewtest::click(v, QPoint(2, v.height() - 2));
    EXPECT_EQ(grid.TopRow(), grid.FixedRows());

    // A first row as high as the bar: the drag has no length to go by.
    grid.setFixedRows(0);
    grid.setRowCount(200);
    grid.setRowHeights(0, v.height() + 10);
    grid.setTopRow(0);
    ASSERT_TRUE(v.GetThumb(pos, size));
    const QPoint from(2, pos + size / 2);
    const int top = grid.TopRow();
    sendMouse(v, QEvent::MouseButtonPress, Qt::LeftButton, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 3)), v.mapToGlobal(QPointF(from + QPoint(0, 3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &move);
    sendMouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, from);
    EXPECT_EQ(grid.TopRow(), top);
}

// --- the window's bars ------------------------------------------------------------------------

// Positions 0..127 whatever the rows: 187 scrollable steps here (12 rows
// in view), a position standing for the top row 1 + MulDiv(position, 187,
// 127), and the bar standing at MulDiv(TopRow - 1, 127, 187) however the
// view scrolled.
TEST_F(GridScrollingTest, BarsScaleTheRowsOntoPositionsToTheEnd)
{
    QScrollBar &v = *bar(grid, Qt::Vertical);
    ASSERT_EQ(grid.MaxTopRow(), 188);
    const QPoint belowThumb = thumbRect(v).bottomLeft() + QPoint(2, 20);
    const QPoint downArrow(v.width() / 2, v.height() - 3);
    const QPoint cells(200, 150);
    struct Case {
        const char *name;
        std::function<void()> drive;
        int topRow, position;
    };
    const Case cases[] = {
        {"Ctrl+End", [&] { QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier); }, 188, 127},
        {"Down keys",
         [&] {
             for (int i = 0; i < 15; ++i)
                 QTest::keyClick(&grid, Qt::Key_Down);
         },
         5, 3},
        {"the arrow", [&] { viewtest::click(v, downArrow); }, 2, 1},
        {"the track", [&] { viewtest::click(v, belowThumb); }, 13, 8},
        {"the wheel over the bar",
         [&] {
             for (int i = 0; i < 6; ++i)
                 viewtest::wheel(v, downArrow, true);
         },
         8, 5},
        {"the wheel over the cells",
         [&] {
             for (int i = 0; i < 6; ++i)
                 viewtest::wheel(grid, cells, true);
         },
         8, 5},
    };
    for (const Case &c : cases) {
        grid.MoveColRow(1, 1, true, true);
        grid.setTopRow(1);
        c.drive();
        EXPECT_EQ(grid.TopRow(), c.topRow) << c.name;
        EXPECT_EQ(v.minimum(), 0) << c.name;
        EXPECT_EQ(v.maximum(), 127) << c.name;
        EXPECT_EQ(v.pageStep(), 0) << c.name;
        EXPECT_EQ(v.value(), c.position) << c.name;
    }
    // A position points at the row it scales to.
    struct Point {
        int position, topRow;
    };
    for (const Point p : {Point{1, 2}, Point{64, 95}, Point{126, 187}, Point{127, 188}, Point{0, 1}}) {
        v.setValue(p.position);
        EXPECT_EQ(grid.TopRow(), p.topRow) << p.position;
    }
}

// A panel holding the grid that takes the wheel it is offered, or leaves it.
class BarWheelPanel : public QWidget {
public:
    bool takes = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != TParentWheelEvent::Kind())
            return QWidget::event(event);
        event->setAccepted(takes);
        return true;
    }
};

// The window's bars are part of the grid's window: a notch over either
// takes the grid's own wheel handling, the one a notch over the cells
// takes, whatever the settings make of it.
TEST(GridBarWheelTest, ANotchOverABarIsTheGridsOwnWheel)
{
    enum Over { Cells, VerticalBar, HorizontalBar };
    struct Case {
        const char *name;
        std::function<void(TExStringGrid &, BarWheelPanel &)> set;
        int row, topRow, asked;
    };
    const Case cases[] = {
        {"the current row moves", [](TExStringGrid &, BarWheelPanel &) {}, 4, 1, 0},
        {"the view scrolls",
         [](TExStringGrid &g, BarWheelPanel &) {
             g.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
         },
         1, 4, 0},
        {"an increment asks the owner",
         [](TExStringGrid &g, BarWheelPanel &) {
             g.changeMouseActions([](TMouseActions &m) { m.WheelIncrement = 2; });
         },
         3, 1, 1},
        {"the wheel off", [](TExStringGrid &g, BarWheelPanel &) { g.setEnableWheel(false); }, 1, 1, 0},
        {"the parent takes it", [](TExStringGrid &, BarWheelPanel &p) { p.takes = true; }, 1, 1, 0},
    };
    for (const Case &c : cases) {
        for (const Over over : {Cells, VerticalBar, HorizontalBar}) {
            BarWheelPanel panel;
            auto *grid = new TExStringGrid(&panel);
            grid->setColCount(30);
            grid->setRowCount(200);
            grid->setGeometry(10, 10, 400, 300);
            grid->setWheelScrollLines(3);
            int asked = 0;
            grid->OnMouseWheelDown = [&](TExStringGrid *, platform::TShiftState, QPoint, bool &) { ++asked; };
            c.set(*grid, panel);
            panel.show();
            QApplication::processEvents();
            grid->FocusCell(1, 1);
            QWidget *target = grid;
            QPoint at(200, 150);
            if (over != Cells) {
                QScrollBar *b = bar(*grid, over == VerticalBar ? Qt::Vertical : Qt::Horizontal);
                ASSERT_TRUE(b->isVisible()) << c.name;
                target = b;
                at = b->rect().center();
            }
            EXPECT_TRUE(viewtest::wheel(*target, at, true)) << c.name << " " << over;
            EXPECT_EQ(grid->Row(), c.row) << c.name << " " << over;
            EXPECT_EQ(grid->TopRow(), c.topRow) << c.name << " " << over;
            EXPECT_EQ(asked, c.asked) << c.name << " " << over;
        }
    }
}

// Where the rows are few or many, or some are hidden: each case's last top
// row and what the bar's positions point at.
TEST(GridBarsTest, FewManyAndHiddenRows)
{
    struct Point {
        int position, topRow;
    };
    struct Case {
        const char *name;
        int rows;
        int hideFrom, hideTo; // -1: none
        int smallRows;        // rows 1..smallRows of 11 pixels
        bool proportional;
        bool shown;
        int maxTopRow;
        std::vector<Point> points;
    };
    // 12 rows of 22 pixels fit below the fixed row in 400 x 300.
    const Case cases[] = {
        {"all fit", 13, -1, -1, 0, false, false, 1, {}},
        {"one row past the view", 14, -1, -1, 0, false, true, 2, {{0, 1}, {63, 1}, {64, 2}, {127, 2}}},
        {"hidden rows", 200, 10, 59, 0, false, true, 138, {{64, 70}, {126, 137}, {127, 138}}},
        {"thousands of rows", 10000, -1, -1, 0, false, true, 9988, {{1, 80}, {64, 5034}, {127, 9988}}},
        // Twice the rows show at the top as at the end: the bar's end still
        // brings the last rows into view.
        {"small rows on top", 200, -1, -1, 100, false, true, 188, {{64, 95}, {127, 188}}},
        {"thousands of rows, thumbs by pixels", 10000, -1, -1, 0, true, true, 9988, {{1, 80}, {127, 9988}}},
    };
    for (const Case &c : cases) {
        TExStringGrid g;
        g.setColCount(30);
        g.setRowCount(c.rows);
        g.resize(400, 300);
        for (int r = 1; r <= c.smallRows; ++r)
            g.setRowHeights(r, 11);
        g.setScrollProportional(c.proportional);
        g.show();
        if (c.hideFrom >= 0)
            g.HideRows(c.hideFrom, c.hideTo);
        QApplication::processEvents();
        QScrollBar &v = *bar(g, Qt::Vertical);
        EXPECT_EQ(v.isVisibleTo(&g), c.shown) << c.name;
        EXPECT_EQ(g.MaxTopRow(), c.maxTopRow) << c.name;
        EXPECT_EQ(v.maximum(), c.shown ? 127 : 0) << c.name;
        for (const Point p : c.points) {
            v.setValue(p.position);
            EXPECT_EQ(g.TopRow(), p.topRow) << c.name << " at " << p.position;
        }
        if (!c.shown)
            continue;
        // The arrows still step one row where a position stands for many.
        g.setTopRow(1);
        v.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(g.TopRow(), 2) << c.name;
        v.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int second = std::min(3, c.maxTopRow);
        EXPECT_EQ(g.TopRow(), second) << c.name;
        v.triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(g.TopRow(), second - 1) << c.name;
    }
}

// --- proportional thumbs ---------------------------------------------------------------------

// The bar keeps positions 0..127 and the page grows to nMax - 126, with
// nMax = Trunc((127 + r) / (1 - r)) for the share r of the scrolled pixels in
// view; the position is Trunc(Above / (Total - Height) x 128). The rows'
// pitch is their height, the lines lying inside the cells. Here 20 tall
// rows at the top: Fixed 22, Total 5938 pixels, r = 278 / 5938.
TEST_F(GridScrollingTest, ProportionalThumbTakesThePixelShareOfTheView)
{
    for (int r = 1; r <= 20; ++r)
        grid.setRowHeights(r, 100);
    QScrollBar &v = *bar(grid, Qt::Vertical);
    grid.setScrollProportional(true);
    EXPECT_EQ(v.maximum(), 127);
    EXPECT_EQ(v.pageStep(), 7) << "nMax 133";
    // Kept through scrolling and resizing, which set the bars again.
    v.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.TopRow(), 2);
    EXPECT_EQ(v.pageStep(), 7);
    grid.setTopRow(150);
    EXPECT_EQ(v.pageStep(), 7);
    grid.resize(400, 400);
    EXPECT_EQ(v.maximum(), 127);
    EXPECT_EQ(v.pageStep(), 9) << "r = 378 / 5938, nMax 135";
    // Off: the bars' own thumbs again.
    grid.setScrollProportional(false);
    EXPECT_EQ(v.pageStep(), 0);
}

// The thumb stands where the top row starts among the scrolled pixels,
// while a position still points at the row the grid scales it to, and the
// arrows step one row whatever its height.
TEST_F(GridScrollingTest, ProportionalThumbFollowsThePixels)
{
    struct Place {
        int topRow, position;
    };
    struct Fixture {
        const char *name;
        int tallRows; // rows 1..tallRows of 100 pixels
        std::vector<Place> places;
    };
    const Fixture fixtures[] = {
        {"tall rows on top", 20, {{1, 0}, {5, 9}, {21, 45}, {30, 49}, {150, 109}, {188, 127}}},
        {"even rows", 0, {{1, 0}, {100, 68}, {188, 127}}},
    };
    for (const Fixture &f : fixtures) {
        TExStringGrid g;
        g.setColCount(30);
        g.setRowCount(200);
        g.resize(400, 300);
        for (int r = 1; r <= f.tallRows; ++r)
            g.setRowHeights(r, 100);
        g.show();
        g.setScrollProportional(true);
        QScrollBar &v = *bar(g, Qt::Vertical);
        for (const Place p : f.places) {
            g.setTopRow(p.topRow);
            EXPECT_EQ(v.value(), p.position) << f.name << " row " << p.topRow;
        }
        ASSERT_EQ(g.MaxTopRow(), 188) << f.name;
        v.setValue(64);
        EXPECT_EQ(g.TopRow(), 95) << f.name;
        v.triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(g.TopRow(), 94) << f.name;
        g.setTopRow(g.MaxTopRow());
        EXPECT_EQ(v.value(), v.maximum()) << f.name;
        v.triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(g.TopRow(), g.MaxTopRow() - 1) << f.name;
    }
}

// Columns scale the same way: Fixed 64, Total 1856 pixels in 400.
TEST_F(GridScrollingTest, ProportionalHorizontalThumb)
{
    QScrollBar &h = *bar(grid, Qt::Horizontal);
    grid.setScrollProportional(true);
    EXPECT_EQ(h.maximum(), 127);
    EXPECT_EQ(h.pageStep(), 29) << "nMax 155";
    EXPECT_EQ(h.value(), 0);
    grid.setLeftCol(10);
    EXPECT_EQ(h.value(), 50);
}

TEST_F(GridScrollingTest, ProportionalLeavesBarsAloneWhereAllFitsOrNearlyFits)
{
    grid.setRowCount(5);
    QScrollBar &v = *bar(grid, Qt::Vertical);
    QScrollBar &h = *bar(grid, Qt::Horizontal);
    const int vPage = v.pageStep();
    grid.setScrollProportional(true);
    EXPECT_EQ(v.pageStep(), vPage);

    // Columns wider than the grid by less than 5 pixels.
    grid.setColCount(3);
    grid.setColWidths(0, 100);
    grid.setColWidths(1, 150);
    grid.setColWidths(2, 400 - 250 - 1 + 3);
    grid.setScrollProportional(false);
    const int hPage = h.pageStep();
    grid.setScrollProportional(true);
    EXPECT_EQ(h.pageStep(), hPage);
}

// --- scroll hints and scrolling along with the thumb ---------------------------------------

TEST_F(GridScrollingTest, HorizontalHintsShowOnlyForTheHorizontalThumb)
{
    grid.setScrollHints(shHorizontal);
    QScrollBar &v = *bar(grid, Qt::Vertical);
    QScrollBar &h = *bar(grid, Qt::Horizontal);
    dragThumb(v, 40);
    EXPECT_FALSE(grid.ScrollHintShowing());
    releaseThumb(v);

    int asked = -1;
    grid.OnScrollHint = [&](TExStringGrid *, int ARow, QString &text) { asked = ARow; };
    dragThumb(h, 30);
    ASSERT_TRUE(grid.ScrollHintShowing());
    const QString text = grid.ScrollHintText();
    const int col = asked;
    EXPECT_GT(col, 1);
    releaseThumb(h);
    EXPECT_FALSE(grid.ScrollHintShowing());
    // The hint named the column the release scrolls to.
    EXPECT_EQ(grid.LeftCol(), col);
    EXPECT_EQ(text, QStringLiteral("Col : %1").arg(col));
}

// The hint is written in the tooltip's text on the tooltip's colour: light
// on dark under a dark palette.
TEST_F(GridScrollingTest, TheHintReadsUnderADarkPalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    grid.setScrollHints(shBoth);
    QScrollBar &v = *bar(grid, Qt::Vertical);
    dragThumb(v, 40);
    auto *hint = grid.findChild<QWidget *>(QStringLiteral("scrollHint"));
    ASSERT_NE(hint, nullptr);
    const QImage image = hint->grab().toImage();
    const auto seen = testsupport::faceAndText(image, image.rect().adjusted(1, 1, -1, -1));
    EXPECT_TRUE(testsupport::lightOnDark(seen))
        << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
    releaseThumb(v);
}

TEST_F(GridScrollingTest, HintTextCanBeChangedAndRowsAreNamed)
{
    grid.setScrollHints(shBoth);
    grid.OnScrollHint = [](TExStringGrid *, int ARow, QString &text) { text = QStringLiteral("Meter %1").arg(ARow); };
    QScrollBar &v = *bar(grid, Qt::Vertical);
    dragThumb(v, 40);
    const QString text = grid.ScrollHintText();
    releaseThumb(v);
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_EQ(text, QStringLiteral("Meter %1").arg(grid.TopRow()));
}

TEST_F(GridScrollingTest, ScrollSynchScrollsWhileTheThumbIsDragged)
{
    QScrollBar &v = *bar(grid, Qt::Vertical);
    dragThumb(v, 40);
    // Without it the grid waits for the release.
    EXPECT_EQ(grid.TopRow(), 1);
    releaseThumb(v);
    const int released = grid.TopRow();
    EXPECT_GT(released, 1);

    grid.setTopRow(1);
    grid.setScrollSynch(true);
    dragThumb(v, 40);
    EXPECT_EQ(grid.TopRow(), released);
    releaseThumb(v);
}

// --- drag scrolling ---------------------------------------------------------------------------

// Qt sends the moves of a drag only to a widget that took its entry: this
// stands in for the grid's drop target.
class AcceptEntry : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter)
            static_cast<QDragEnterEvent *>(event)->acceptProposedAction();
        return false;
    }
};

struct DragScrollTest : GridScrollingTest {
    QMimeData data;
    AcceptEntry acceptEntry;
    void drag(QEvent::Type type, QPoint p)
    {
        if (type == QEvent::DragLeave) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(&grid, &leave);
            return;
        }
        if (type == QEvent::DragEnter) {
            QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&grid, &enter);
            return;
        }
        QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &move);
    }
    void SetUp() override
    {
        GridScrollingTest::SetUp();
        grid.setAcceptDrops(true);
        grid.installEventFilter(&acceptEntry);
        grid.DragScrollOptions().Active = true;
        drag(QEvent::DragEnter, {200, 150});
        grid.setTopRow(20);
        grid.setLeftCol(5);
    }
};

TEST_F(DragScrollTest, EdgeBandsWaitTheInitialDelayThenRepeat)
{
    EXPECT_EQ(grid.DragScrollTimerObject(), nullptr);
    drag(QEvent::DragMove, {200, 280});
    const QTimer *timer = grid.DragScrollTimerObject();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->parent(), &grid);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    grid.DragScrollTimer();
    EXPECT_EQ(grid.TopRow(), 21);
    EXPECT_EQ(timer->interval(), 250);
    // Still in the band: the repeat goes on.
    drag(QEvent::DragMove, {210, 285});
    EXPECT_EQ(timer->interval(), 1000);
    grid.DragScrollTimer();
    // Into the corner band: up and left together, after the delay again.
    drag(QEvent::DragMove, {10, 10});
    EXPECT_EQ(timer->interval(), 1000);
    grid.DragScrollTimer();
    EXPECT_EQ(grid.TopRow(), 21);
    EXPECT_EQ(grid.LeftCol(), 4);
    // Back to the middle: no timer.
    drag(QEvent::DragMove, {200, 150});
    QApplication::processEvents();
    EXPECT_EQ(grid.DragScrollTimerObject(), nullptr);
}

TEST_F(DragScrollTest, NothingScrollsPastTheFixedRowsOrWithoutActive)
{
    grid.setTopRow(grid.FixedRows());
    drag(QEvent::DragMove, {200, 5});
    grid.DragScrollTimer();
    EXPECT_EQ(grid.TopRow(), grid.FixedRows());

    grid.setTopRow(20);
    grid.DragScrollOptions().Active = false;
    drag(QEvent::DragMove, {200, 5});
    EXPECT_EQ(grid.DragScrollTimerObject(), nullptr);
}

TEST_F(DragScrollTest, TheOwnerMayChangeTheDirectionsOrVetoTheStep)
{
    bool can = false;
    grid.OnDragScroll = [&](TExStringGrid *, int, int, TDragScrollDirection &dirs, bool &CanScroll) {
        dirs = dsdRight;
        CanScroll = can;
    };
    drag(QEvent::DragMove, {200, 5});
    grid.DragScrollTimer();
    EXPECT_EQ(grid.TopRow(), 20);
    EXPECT_EQ(grid.LeftCol(), 5);
    can = true;
    grid.DragScrollTimer();
    EXPECT_EQ(grid.TopRow(), 20);
    EXPECT_EQ(grid.LeftCol(), 6);
    drag(QEvent::DragLeave, {});
    QApplication::processEvents();
    EXPECT_EQ(grid.DragScrollTimerObject(), nullptr);
}

// The owner hears every step of a drag over the grid with the widget it
// came from, and answers whether the grid takes it.
TEST_F(DragScrollTest, OnDragOverHearsEachStepAndAnswersForTheGrid)
{
    struct Heard {
        QObject *source;
        int x;
        int y;
        TDragState state;
        bool operator==(const Heard &) const = default;
    };
    std::vector<Heard> heard;
    bool take = true;
    grid.OnDragOver = [&](TExStringGrid *, QObject *Source, int X, int Y, TDragState State, bool &Accept) {
        EXPECT_TRUE(Accept) << "taken unless the owner says no";
        heard.push_back({Source, X, Y, State});
        Accept = take;
    };
    grid.removeEventFilter(&acceptEntry);
    drag(QEvent::DragEnter, {120, 100});
    QDragMoveEvent refused({130, 110}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    take = false;
    QCoreApplication::sendEvent(&grid, &refused);
    EXPECT_FALSE(refused.isAccepted());
    take = true;
    QDragMoveEvent taken({140, 120}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &taken);
    EXPECT_TRUE(taken.isAccepted());
    drag(QEvent::DragLeave, {});
    EXPECT_EQ(heard, (std::vector<Heard>{{nullptr, 120, 100, dsDragEnter},
                                         {nullptr, 130, 110, dsDragMove},
                                         {nullptr, 140, 120, dsDragMove},
                                         {nullptr, 0, 0, dsDragLeave}}));
}

// A grid that takes drops itself still scrolls while something is dragged
// near its edge.
TEST(DragScrollTimerTest, ADropTargetGridScrollsWhileDraggedOver)
{
    TExStringGrid grid;
    grid.setRowCount(100);
    grid.resize(300, 250);
    grid.DragDropSettings().setOleDropTarget(true);
    grid.DragScrollOptions().Active = true;
    grid.show();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    QDragMoveEvent move(QPoint(100, 240), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
    EXPECT_NE(grid.DragScrollTimerObject(), nullptr);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&grid, &leave);
    QApplication::processEvents();
    EXPECT_EQ(grid.DragScrollTimerObject(), nullptr);
}

// A descendant takes the bars' messages and the drag's steps and passes
// them on.
TEST(GridScrollMessages, ADescendantHearsTheBarsAndTheDrag)
{
    struct Counting : TExStringGrid {
        int vertical = 0;
        int horizontal = 0;
        int dragged = 0;
        void GridVertScrollMessage(int Code, int Pos) override
        {
            ++vertical;
            TExStringGrid::GridVertScrollMessage(Code, Pos);
        }
        void GridHorzScrollMessage(int Code, int Pos) override
        {
            ++horizontal;
            TExStringGrid::GridHorzScrollMessage(Code, Pos);
        }
        void GridDragOver(QObject *Source, int X, int Y, TDragState State, bool &Accept) override
        {
            ++dragged;
            TExStringGrid::GridDragOver(Source, X, Y, State, Accept);
        }
    } grid;
    grid.setColCount(30);
    grid.setRowCount(200);
    grid.resize(400, 300);
    grid.setAcceptDrops(true);
    grid.show();
    QApplication::processEvents();
    bar(grid, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.vertical, 1);
    EXPECT_EQ(grid.TopRow(), 2);
    bar(grid, Qt::Horizontal)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.horizontal, 1);
    QMimeData data;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(grid.dragged, 1);
}

// The timer was once the parent's: it outlived a grid freed during a
// drag and stepped a grid that was gone. Now it goes with the grid.
TEST(DragScrollTimerTest, GoesWithTheGrid)
{
    QWidget form;
    auto *grid = new TExStringGrid(&form);
    grid->setRowCount(100);
    grid->setAcceptDrops(true);
    grid->DragScrollOptions().Active = true;
    AcceptEntry acceptEntry;
    grid->installEventFilter(&acceptEntry);
    form.show();
    QMimeData data;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    QDragMoveEvent move(QPoint(100, 240), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &move);
    ASSERT_NE(grid->DragScrollTimerObject(), nullptr);
    delete grid;
    EXPECT_TRUE(form.findChildren<QTimer *>().isEmpty());
    QApplication::processEvents();
}

// --- panning ----------------------------------------------------------------------------------

struct PanningTest : GridScrollingTest {
    QPoint anchor{200, 150};
    void pointerAt(QPoint p) { QCursor::setPos(grid.mapToGlobal(p)); }
    void SetUp() override
    {
        GridScrollingTest::SetUp();
        grid.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
        grid.setTopRow(50);
        grid.setLeftCol(5);
        sendMouse(grid, QEvent::MouseButtonPress, Qt::MiddleButton, anchor);
        sendMouse(grid, QEvent::MouseButtonRelease, Qt::MiddleButton, anchor);
    }
    void TearDown() override { grid.StopPanning(); }
};

TEST_F(PanningTest, WheelButtonStartsItWithTheAnchorCursorAndATenMillisecondTimer)
{
    ASSERT_TRUE(grid.Panning());
    EXPECT_EQ(grid.PanAnchor(), anchor);
    EXPECT_EQ(grid.PanCursorId(), 8000);
    auto *timer = grid.findChild<QTimer *>(QStringLiteral("panTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(QWidget::mouseGrabber(), &grid);
    EXPECT_TRUE(grid.PanGlyphShown());
}

TEST_F(PanningTest, PointerDirectionsStepAndTheDeadZoneRests)
{
    struct Case {
        QPoint offset;
        TIntelliPan pan;
        int top;
        int left;
        int cursor;
    };
    const Case cases[] = {
        {{0, 40}, ipVertical, 51, 5, 8001},    {{0, -40}, ipVertical, 49, 5, 8004},
        {{80, 0}, ipVertical, 50, 5, 8000},                                    // ipVertical ignores X
        {{80, 40}, ipVertical, 51, 5, 8001},   {{4, -5}, ipBoth, 50, 5, 8000}, // within 5 pixels
        {{-40, 0}, ipBoth, 50, 4, 8002},       {{40, 40}, ipBoth, 51, 6, 8007},
        {{40, 40}, ipHorizontal, 50, 6, 8003},
    };
    for (const Case &c : cases) {
        grid.setTopRow(50);
        grid.setLeftCol(5);
        grid.setIntelliPan(c.pan);
        pointerAt(anchor + c.offset);
        grid.PanStep();
        EXPECT_EQ(grid.TopRow(), c.top) << c.offset.x() << "," << c.offset.y();
        EXPECT_EQ(grid.LeftCol(), c.left) << c.offset.x() << "," << c.offset.y();
        EXPECT_EQ(platform::gridCursorId(grid.cursor()), c.cursor) << c.offset.x() << "," << c.offset.y();
    }
}

TEST_F(PanningTest, WithMoveSelectionTheCurrentCellMovesAndStopsAboveTheFooters)
{
    grid.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waMoveSelection; });
    grid.setFixedFooters(2);
    grid.FocusCell(3, grid.RowCount() - 4);
    pointerAt(anchor + QPoint(0, 40));
    grid.PanStep();
    EXPECT_EQ(grid.Row(), grid.RowCount() - 3);
    grid.PanStep();
    EXPECT_EQ(grid.Row(), grid.RowCount() - 3);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(PanningTest, CellHintsRestWhileItRuns)
{
    EXPECT_FALSE(grid.ShowHint());
    grid.StopPanning();
    EXPECT_TRUE(grid.ShowHint());
}

TEST_F(PanningTest, AKeyEndsItAndGoesOn)
{
    grid.setFocus();
    const int row = grid.Row();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_FALSE(grid.Panning());
    EXPECT_EQ(grid.Row(), row + 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(grid.PanGlyphShown());
    EXPECT_FALSE(grid.findChild<QTimer *>(QStringLiteral("panTimer"))->isActive());
}

TEST_F(PanningTest, APressEndsItAndTheWheelWaitsMeanwhile)
{
    const int top = grid.TopRow();
    viewtest::wheel(grid, anchor, true);
    EXPECT_EQ(grid.TopRow(), top);
    EXPECT_TRUE(grid.Panning());
    sendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, anchor);
    sendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, anchor);
    EXPECT_FALSE(grid.Panning());
}

TEST_F(PanningTest, HidingTheGridGivesTheMouseBack)
{
    grid.hide();
    EXPECT_FALSE(grid.Panning());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// The glyph of the panning kind stands on white at the anchor while the
// pointer pulls the rows along; a click ends it and the cells show again.
TEST(PanGlyphTest, DrawnAtTheAnchorWhileTheRowsFollowThePointerAndErasedByAClick)
{
    struct Case {
        TIntelliPan pan;
        QPoint arrowTip; // inside the glyph: an arrow's pixel of this kind only
    };
    for (const Case c : {Case{ipVertical, {16, 6}}, Case{ipHorizontal, {6, 16}}, Case{ipBoth, {6, 16}}}) {
        TExStringGrid grid;
        grid.setColCount(8);
        grid.setRowCount(200);
        grid.resize(400, 300);
        grid.changeMouseActions([](TMouseActions &m) { m.WheelAction = TWheelAction::waScroll; });
        grid.setIntelliPan(c.pan);
        grid.show();
        QApplication::processEvents();
        testsupport::PaintCounter counter;
        grid.installEventFilter(&counter);
        const QPoint anchor(120, 100);
        const QRect glyph(anchor, QSize(32, 32));

        QTest::mousePress(&grid, Qt::MiddleButton, Qt::NoModifier, anchor);
        QTest::mouseRelease(&grid, Qt::MiddleButton, Qt::NoModifier, anchor);
        ASSERT_TRUE(grid.Panning());
        QImage shown = grid.grab().toImage();
        EXPECT_EQ(shown.pixelColor(anchor + QPoint(1, 1)), QColor(Qt::white)) << "the corner colour turns white";
        EXPECT_EQ(shown.pixelColor(anchor + QPoint(16, 16)), QColor(Qt::black)) << "the centre dot";
        EXPECT_EQ(shown.pixelColor(anchor + c.arrowTip), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(anchor + QPoint(c.arrowTip.y(), c.arrowTip.x())) == QColor(Qt::black),
                  c.pan == ipBoth)
            << "the arrows of the other direction only for ipBoth";

        // The pointer 60 pixels below the anchor pulls the rows up, one a step.
        const QPoint below = anchor + QPoint(0, 60);
        QCursor::setPos(grid.mapToGlobal(below));
        QTest::mouseMove(&grid, below);
        // Each tick of the panning timer is one step.
        const int top = grid.TopRow();
        QSignalSpy ticks(grid.findChild<QTimer *>(QStringLiteral("panTimer")), &QTimer::timeout);
        while (ticks.count() < 3)
            ASSERT_TRUE(ticks.wait()) << "the panning timer stopped";
        if (c.pan == ipHorizontal)
            EXPECT_EQ(grid.TopRow(), top);
        else
            EXPECT_GE(grid.TopRow(), top + 3);
        if (c.pan != ipHorizontal) {
            EXPECT_EQ(grid.TopRow(), top + ticks.count()) << "one row a tick";
        }
        QApplication::processEvents();
        shown = grid.grab().toImage();
        EXPECT_EQ(shown.pixelColor(anchor + QPoint(16, 16)), QColor(Qt::black)) << "still at the anchor";
        EXPECT_NE(shown.pixelColor(below + QPoint(16, 16)), QColor(Qt::black)) << "no glyph where the pointer is";

        counter.reset();
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, below);
        EXPECT_FALSE(grid.Panning());
        QApplication::processEvents();
        EXPECT_TRUE(counter.painted.contains(glyph)) << "the cells beneath are shown again";
        shown = grid.grab().toImage();
        EXPECT_NE(shown.pixelColor(anchor + QPoint(16, 16)), QColor(Qt::black));
        EXPECT_NE(shown.pixelColor(anchor + c.arrowTip), QColor(Qt::black));
        grid.removeEventFilter(&counter);
    }
}

TEST(PanningStartTest, NotWithIpNoneOrOnlyFixedRows)
{
    TExStringGrid grid;
    grid.setIntelliPan(ipNone);
    sendMouse(grid, QEvent::MouseButtonPress, Qt::MiddleButton, {50, 50});
    EXPECT_FALSE(grid.Panning());
    grid.setIntelliPan(ipVertical);
    grid.setRowCount(1);
    grid.setFixedRows(1);
    sendMouse(grid, QEvent::MouseButtonPress, Qt::MiddleButton, {50, 50});
    EXPECT_FALSE(grid.Panning());
}

// --- zoom -------------------------------------------------------------------------------------

TEST_F(GridScrollingTest, ZoomStepsTheSizesUpToTenAndKeepsASizeThatWouldReachZero)
{
    grid.setColWidths(2, 5);
    const int width = grid.ColWidths(1);
    const int height = grid.RowHeights(1);
    for (int i = 0; i < 3; ++i)
        grid.Zoom(3);
    EXPECT_EQ(grid.ZoomFactor(), 9);
    EXPECT_EQ(grid.ColWidths(1), width + 9);
    EXPECT_EQ(grid.RowHeights(1), height + 9);
    EXPECT_EQ(grid.TopRow(), 1);
    grid.Zoom(3);
    EXPECT_EQ(grid.ZoomFactor(), 9);
    EXPECT_EQ(grid.ColWidths(1), width + 9);

    for (int i = 0; i < 6; ++i)
        grid.Zoom(-3);
    EXPECT_EQ(grid.ZoomFactor(), -9);
    EXPECT_EQ(grid.ColWidths(1), width - 9);
    EXPECT_EQ(grid.ColWidths(2), 2);
}

// Each notch zooms by the lines per notch, then every cell is sized to its
// text in the larger font.
TEST_F(GridScrollingTest, CtrlWheelZoomsByTheLinesPerNotchUpToTenAndSizesTheCells)
{
    grid.setWheelScrollLines(3);
    grid.setCells(1, 3, QStringLiteral("a rather long text for one cell"));
    const int height = grid.RowHeights(3);
    for (int i = 0; i < 3; ++i)
        viewtest::wheel(grid, {100, 100}, true, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomFactor(), 9);
    const platform::TSize text = grid.GetCellTextSize(1, 3);
    EXPECT_EQ(grid.ColWidths(1), text.cx + 4 + 2) << "the text, the padding and the offset";
    EXPECT_GE(grid.RowHeights(3), std::max(height + 9, text.cy + 4 + 2));
    viewtest::wheel(grid, {100, 100}, true, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomFactor(), 9) << "a fourth notch would give 12";

    grid.setIntelliZoom(false);
    viewtest::wheel(grid, {100, 100}, true, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomFactor(), 9);
}

TEST(CellAutoSizeTest, ColumnsTakeTheirWidestCellRowsOnlyGrowAndMergedCellsAreLeftOut)
{
    TExStringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setCells(1, 1, QStringLiteral("wide wide wide wide wide wide"));
    grid.setCells(2, 1, QStringLiteral("merged over two columns, very wide indeed"));
    grid.MergeCells(2, 1, 2, 1);
    grid.setColWidths(3, 200);
    grid.setRowHeights(2, 60);
    const int fixedWidth = grid.ColWidths(0);
    grid.AutoSizeCells(false, 4, 4);
    EXPECT_EQ(grid.ColWidths(1), grid.GetCellTextSize(1, 1).cx + 4 + 2);
    EXPECT_LT(grid.ColWidths(3), 200) << "without SizeGrowOnly a column shrinks to its cells";
    EXPECT_LT(grid.ColWidths(2), grid.GetCellTextSize(2, 1).cx) << "a merged cell does not widen its column";
    EXPECT_EQ(grid.RowHeights(2), 60) << "rows only grow";
    EXPECT_EQ(grid.ColWidths(0), fixedWidth) << "the fixed column stays without DoFixedCells";

    grid.setSizeGrowOnly(true);
    grid.setColWidths(3, 200);
    grid.AutoSizeCells(true, 4, 4);
    EXPECT_EQ(grid.ColWidths(3), 200);
}

// --- columns kept in step with the grid's width ---------------------------------------------

TEST(ColumnSynchTest, AResizeScalesTheRecordedWidths)
{
    TExStringGrid grid;
    grid.setBorderSingle(false);
    grid.setColCount(4);
    grid.setFixedRightCols(1);
    grid.resize(400, 200);
    for (int c = 0; c < 4; ++c)
        grid.setColWidths(c, 50 + 10 * c);
    grid.changeColumnSize([](TColumnSize &size) { size.SynchWithGrid = true; });
    // A hidden widget hears of its size only when shown.
    grid.show();
    QApplication::processEvents();
    // Nothing recorded yet: the widths stay.
    grid.resize(600, 200);
    EXPECT_EQ(grid.ColWidths(1), 60);

    grid.BeginLoading();
    grid.EndLoading(); // records the widths at 600 pixels
    grid.resize(900, 200);
    const int all[] = {75, 90, 105, 120};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.ColWidths(c), all[c]) << c;

    grid.changeColumnSize([](TColumnSize &size) { size.SynchNormalCellsOnly = true; });
    grid.resize(300, 200);
    EXPECT_EQ(grid.ColWidths(0), 75);
    EXPECT_EQ(grid.ColWidths(1), 30);
    EXPECT_EQ(grid.ColWidths(2), 35);
    EXPECT_EQ(grid.ColWidths(3), 120);

    // A single border counts two pixels more of the new width.
    grid.setBorderSingle(true);
    grid.changeColumnSize([](TColumnSize &size) { size.SynchNormalCellsOnly = false; });
    grid.resize(598, 200);
    EXPECT_EQ(grid.ColWidths(0), 50);
}

TEST(ColumnSynchTest, ALoadedGridSizesItsThumbsWhenShown)
{
    TExStringGrid grid;
    grid.resize(300, 200);
    grid.setRowCount(100);
    grid.BeginLoading();
    for (int r = 1; r < 10; ++r)
        grid.setRowHeights(r, 80);
    grid.setScrollProportional(true);
    grid.EndLoading();
    QScrollBar &v = *bar(grid, Qt::Vertical);
    const int rowPage = v.pageStep();
    grid.show();
    QApplication::processEvents();
    EXPECT_NE(v.pageStep(), rowPage);
}

} // namespace
