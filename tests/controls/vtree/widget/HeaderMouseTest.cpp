// The header under the mouse: synthetic mouse events sent to the header
// strip of a tree with three columns of 80, 100 and 60 pixels.
#include "HeaderColumns.h"

#include "controls/vtree/widget/DragImage.h"
#include "controls/vtree/widget/HeaderPopupMenu.h"
#include "controls/vtree/widget/SharedImages.h"
#include "support/ManualNumberedTimers.h"
#include "support/PaintCounter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <functional>

namespace vtreetest {
namespace {

class HeaderMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip = showThreeColumns(tree);
        ASSERT_NE(strip, nullptr);
    }
    void TearDown() override
    {
        // A drag's picture is a window of its own.
        header().DragImage()->EndDrag();
    }

    TLTHeader &header() { return *tree.Header(); }
    TLazyTreeColumns &columns() { return header().Columns(); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? heldButtons
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        heldButtons = button;
        mouse(QEvent::MouseButtonPress, at, button);
    }
    void move(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        heldButtons = Qt::NoButton;
        mouse(QEvent::MouseButtonRelease, at, button);
    }
    void doubleClick(QPoint at)
    {
        press(at);
        release(at);
        mouse(QEvent::MouseButtonDblClick, at);
        release(at);
    }
    // Press, move past the drag threshold, move to the target and release there.
    void drag(QPoint from, QPoint to, bool releaseThere = true)
    {
        press(from);
        move(from + QPoint(QApplication::startDragDistance() + 2, 0));
        move(to);
        if (releaseThere)
            release(to);
    }
    std::vector<TColumnIndex> displayOrder() const { return tree.Header()->Columns().PositionToIndex(); }
    // The same on the rows (client points).
    void rowMouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? heldButtons
                                                                         : Qt::MouseButtons(Qt::LeftButton);
        heldButtons = held;
        QMouseEvent event(type, QPointF(at), QPointF(tree.viewport()->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    }

    TreeWidgetProbe tree;
    QWidget *strip = nullptr;
    Qt::MouseButtons heldButtons;
};

TEST_F(HeaderMouseTest, AColumnEdgeResizesFromThreePixelsInsideToFivePixelsBeyond)
{
    // Client points: the header spans y -19 .. 0.
    const struct {
        int x;
        TColumnIndex tracked;
    } cases[] = {{77, NoColumn}, {78, 0},  {80, 0},         {84, 0},  {85, NoColumn}, {86, NoColumn},
                 {178, 1},       {184, 1}, {185, NoColumn}, {238, 2}, {244, 2},       {245, NoColumn}};
    for (const auto &c : cases) {
        EXPECT_EQ(tree.Header()->FindSplitterColumn({c.x, -10}), c.tracked != NoColumn) << c.x;
        EXPECT_EQ(columns().TrackIndex(), c.tracked) << c.x;
    }
    // A column that may not be resized has no splitter.
    columns()[0].SetOptions(columns()[0].Options() - TLTColumnOption::coResizable);
    EXPECT_FALSE(tree.Header()->FindSplitterColumn({80, -10}));
    // A press on the splitter waits for the mouse to move; one beside it does not.
    press({84, 9});
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTrackPending) == false);
    release({84, 9});
    columns()[0].SetOptions(columns()[0].Options() + TLTColumnOption::coResizable);
    press({84, 9});
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTrackPending));
    release({84, 9});
    press({86, 9});
    EXPECT_FALSE(header().States().contains(THeaderState::hsColumnWidthTrackPending));
    release({86, 9});
    EXPECT_TRUE(header().States().empty());
}

// A right-to-left header leaves the room left of its columns empty: a point
// there finds no column, and a press there presses none.
TEST_F(HeaderMouseTest, RightToLeftTheRoomLeftOfTheColumnsHoldsNoColumn)
{
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    const int shift = tree.ClientWidth() - 240;
    ASSERT_GT(shift, 20);
    EXPECT_EQ(columns().ColumnFromPosition(QPoint(10, 5)), InvalidColumn);
    EXPECT_EQ(columns().ColumnFromPosition(QPoint(shift + 10, 5)), 0);
    press({10, 9});
    EXPECT_EQ(columns().DownIndex(), NoColumn);
    release({10, 9});
    press({shift + 10, 9});
    EXPECT_EQ(columns().DownIndex(), 0);
    release({shift + 10, 9});
}

TEST_F(HeaderMouseTest, RightToLeftAColumnResizesAtItsLeftEdge)
{
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    // The columns lie against the right edge; each one's splitter is its
    // left edge, from five pixels beyond it to three inside.
    const int shift = tree.ClientWidth() - 240;
    ASSERT_GT(shift, 5);
    const struct {
        int x;
        TColumnIndex tracked;
    } cases[] = {{shift - 5, NoColumn}, {shift - 4, 0},  {shift + 2, 0},   {shift + 3, NoColumn},
                 {shift + 76, 1},       {shift + 82, 1}, {shift + 176, 2}, {shift + 239, NoColumn}};
    for (const auto &c : cases) {
        EXPECT_EQ(tree.Header()->FindSplitterColumn({c.x, -10}), c.tracked != NoColumn) << c.x - shift;
        EXPECT_EQ(columns().TrackIndex(), c.tracked) << c.x - shift;
    }
    // Dragging the edge further left widens the column.
    press({shift + 1, 9});
    move({shift - 10, 9});
    move({shift - 19, 9});
    release({shift - 19, 9});
    EXPECT_EQ(columns()[0].Width(), 99);
}

TEST_F(HeaderMouseTest, DraggingASplitterResizesTheColumnWithinItsLimitsAndReportsIt)
{
    std::vector<QString> events;
    tree.OnBeforeColumnWidthTracking = [&](HeaderSender, TColumnIndex c, TShiftState) {
        events.push_back(QStringLiteral("before %1").arg(c));
    };
    tree.OnColumnWidthTracking = [&](HeaderSender, TColumnIndex c, TShiftState, QPoint &, QPoint, bool &) {
        events.push_back(QStringLiteral("tracking %1").arg(c));
    };
    tree.OnAfterColumnWidthTracking = [&](HeaderSender, TColumnIndex c) {
        events.push_back(QStringLiteral("after %1").arg(c));
    };
    press({82, 9});
    move({120, 9});
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTracking));
    EXPECT_EQ(columns()[0].Width(), 120);
    EXPECT_EQ(columns()[1].Left(), 120);
    columns()[0].SetMinWidth(30);
    move({5, 9});
    EXPECT_EQ(columns()[0].Width(), 30);
    release({5, 9});
    EXPECT_EQ(events, (std::vector<QString>{"before 0", "tracking 0", "tracking 0", "after 0"}));
    EXPECT_TRUE(header().States().empty());
    // A handler refusing the move keeps the width.
    tree.OnColumnWidthTracking = [](HeaderSender, TColumnIndex, TShiftState, QPoint &, QPoint, bool &allowed) {
        allowed = false;
    };
    press({30, 9});
    move({60, 9});
    release({60, 9});
    EXPECT_EQ(columns()[0].Width(), 30);
}

TEST_F(HeaderMouseTest, TheAutoSizeColumnsNeighbourTakesTheTrackedChange)
{
    header().SetAutoSizeIndex(0);
    header().SetOptions(header().Options() + TLTHeaderOption::hoAutoResize);
    const int first = columns()[0].Width();
    const int second = columns()[1].Width();
    press({first + 1, 9});
    move({first - 20, 9});
    release({first - 20, 9});
    EXPECT_EQ(columns()[1].Width(), second + 20);
}

TEST_F(HeaderMouseTest, HoverPressAndReleaseMakeAClickOfThePressedColumnOnly)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHotTrack);
    std::vector<TLTHeaderHitInfo> clicks;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) { clicks.push_back(hit); };
    move({120, 9});
    EXPECT_EQ(columns().HoverIndex(), 1);
    const QImage hot = tree.paintHeaderToImage();
    press({120, 9});
    EXPECT_EQ(columns().DownIndex(), 1);
    // The pressed look: its caption one pixel lower and further right.
    EXPECT_NE(tree.paintHeaderToImage(), hot);
    release({120, 9});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Column, 1);
    EXPECT_EQ(clicks[0].X, 120);
    EXPECT_EQ(clicks[0].Y, 9);
    EXPECT_EQ(clicks[0].HitPosition, TLTHeaderHitPositions{TLTHeaderHitPosition::hhiOnColumn});
    EXPECT_EQ(columns().DownIndex(), NoColumn);
    // Moving off the pressed column before the release clicks no column.
    columns()[0].SetOptions(columns()[0].Options() - TLTColumnOption::coDraggable);
    auto manual = std::make_unique<testsupport::ManualNumberedTimers>();
    testsupport::ManualNumberedTimers &timers = *manual;
    tree.SetTreeTimers(std::move(manual));
    press({40, 9});
    move({120, 9});
    timers.advance(std::chrono::milliseconds(50));
    EXPECT_EQ(columns().DownIndex(), NoColumn);
    EXPECT_EQ(columns().HoverIndex(), NoColumn) << "let go with the pressed column";
    move({121, 9});
    EXPECT_EQ(columns().HoverIndex(), 1) << "found again by the next move";
    release({120, 9});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].HitPosition, TLTHeaderHitPositions{TLTHeaderHitPosition::hhiNoWhere});
    EXPECT_EQ(columns().ClickIndex(), NoColumn);
    // Held down off the header, the press is let go: released over the
    // rows it clicks nothing and is no header release.
    int ups = 0;
    tree.OnHeaderMouseUp = [&](HeaderSender, TMouseButton, TShiftState, int, int) { ++ups; };
    press({40, 9});
    move({40, 60});
    EXPECT_EQ(columns().DownIndex(), NoColumn);
    EXPECT_EQ(columns().HoverIndex(), NoColumn);
    release({40, 60});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(ups, 0);
    // Leaving the header forgets the hover column.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip, &leave);
    EXPECT_EQ(columns().HoverIndex(), NoColumn);
    // A menu over the header keeps the clicked column; leaving forgets it.
    move({40, 9});
    press({40, 9});
    release({40, 9});
    QMenu menu;
    menu.addAction(QStringLiteral("Entry"));
    menu.popup(strip->mapToGlobal(QPoint(40, 9)));
    QApplication::sendEvent(strip, &leave);
    EXPECT_EQ(columns().ClickIndex(), 0) << "under a menu";
    menu.close();
    QApplication::sendEvent(strip, &leave);
    EXPECT_EQ(columns().ClickIndex(), NoColumn) << "left";
}

// The header looks every 50 ms whether the mouse still holds its columns: a
// pressed column the mouse slid off and back onto in between still clicks.
TEST_F(HeaderMouseTest, APressedColumnIsLetGoWhenTheWatchFindsTheMouseOffIt)
{
    auto manual = std::make_unique<testsupport::ManualNumberedTimers>();
    testsupport::ManualNumberedTimers &timers = *manual;
    tree.SetTreeTimers(std::move(manual));
    header().SetOptions(header().Options() - TLTHeaderOption::hoDrag);
    std::vector<TLTHeaderHitPositions> clicks;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) { clicks.push_back(hit.HitPosition); };
    const struct {
        QPoint back; // where the mouse is when the watch looks
        TColumnIndex pressed;
        TLTHeaderHitPositions click;
    } cases[] = {{{41, 9}, 0, {TLTHeaderHitPosition::hhiOnColumn}},
                 {{121, 9}, NoColumn, {TLTHeaderHitPosition::hhiNoWhere}}};
    for (const auto &c : cases) {
        clicks.clear();
        press({40, 9});
        move({120, 9});
        EXPECT_EQ(columns().DownIndex(), 0) << "until the watch looks";
        EXPECT_TRUE(timers.isTimerSet(HeaderTimer));
        move(c.back);
        timers.advance(std::chrono::milliseconds(50));
        EXPECT_EQ(columns().DownIndex(), c.pressed) << c.back.x();
        release(c.back);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], c.click) << c.back.x();
    }
}

TEST_F(HeaderMouseTest, TheHoverColumnIsWhatTheLookupFindsEvenNone)
{
    struct Case {
        QPoint at;
        TColumnIndex hover;
    };
    // Three columns of 80, 100 and 60 pixels; the room right of them holds none.
    const Case cases[] = {{{250, 9}, InvalidColumn}, {{40, 9}, 0}, {{260, 9}, InvalidColumn}, {{200, 9}, 2}};
    for (const Case &c : cases) {
        move(c.at);
        EXPECT_EQ(columns().HoverIndex(), c.hover) << c.at.x();
    }
}

// Moving the hover draws again only the cells whose look changes: the old
// and the new one, where there is a column.
TEST_F(HeaderMouseTest, AMovingHoverRepaintsItsOldAndNewCellsOnly)
{
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    strip->installEventFilter(&counter);
    const auto cell = [this](TColumnIndex column) { return QRegion(tree.HeaderInvalidRect(column, false)); };
    const struct {
        QPoint to;
        QRegion repainted;
        const char *what;
    } cases[] = {{{40, 9}, cell(0), "hover onto the first column"},
                 {{200, 9}, cell(0) + cell(2), "hover from the first column to the third"},
                 {{260, 9}, cell(2), "hover from the third column to the room beyond"}};
    for (const auto &c : cases) {
        counter.reset();
        move(c.to);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.painted, c.repainted) << c.what;
    }
}

// Pressing a column draws again only the cell whose look changes, the
// pressed one; so does the press of a double click, which clicks it too.
TEST_F(HeaderMouseTest, APressRepaintsThePressedCellOnly)
{
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    strip->installEventFilter(&counter);
    move({120, 9});
    QCoreApplication::processEvents();
    counter.reset();
    press({120, 9});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(tree.HeaderInvalidRect(1, false))) << "a press on the second column";
    EXPECT_EQ(columns().DownIndex(), 1);
    release({120, 9});
    move({40, 9});
    press({40, 9});
    release({40, 9});
    QCoreApplication::processEvents();
    counter.reset();
    mouse(QEvent::MouseButtonDblClick, {40, 9});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(tree.HeaderInvalidRect(0, false))) << "a double click on the first column";
    EXPECT_EQ(columns().DownIndex(), 0);
    EXPECT_EQ(columns().ClickIndex(), 0);
    release({40, 9});
}

// A release draws again the cells whose look it changes: the pressed and
// the tracked one, the clicked one and the one clicked before (none once
// the mouse has left the header); a menu forgets the hovered one unseen.
TEST_F(HeaderMouseTest, AReleaseRepaintsTheCellsItChangesOnly)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHotTrack);
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Entry"));
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    strip->installEventFilter(&counter);
    const struct {
        const char *what;
        std::function<void()> before;
        Qt::MouseButton button;
        QPoint at;
        std::vector<TColumnIndex> cells;
    } cases[] = {
        {"a click on the second column",
         [&] {
             press({120, 9});
         },
         Qt::LeftButton,
         {120, 9},
         {1}},
        {"a click on the third after the second",
         [&] {
             press({200, 9});
         },
         Qt::LeftButton,
         {200, 9},
         {2, 1}},
        {"a middle click on the first",
         [&] {
             press({40, 9}, Qt::MiddleButton);
         },
         Qt::MiddleButton,
         {40, 9},
         {0, 2}},
        {"a right click on a column that takes none, under a menu",
         [&] {
             columns()[1].SetOptions(columns()[1].Options() - TLTColumnOption::coAllowClick);
             tree.SetHeaderPopupMenu(&menu);
             press({120, 9}, Qt::RightButton);
         },
         Qt::RightButton,
         {120, 9},
         {0}},
        {"the end of a width tracking",
         [&] {
             menu.close();
             press({82, 9});
             move({120, 9});
         },
         Qt::LeftButton,
         {120, 9},
         {0}},
        {"a click after the mouse left the header",
         [&] {
             move({40, 9});
             press({40, 9});
             release({40, 9});
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(strip, &leave);
             move({250, 9});
             press({250, 9});
         },
         Qt::LeftButton,
         {250, 9},
         {2}},
    };
    for (const auto &c : cases) {
        move(c.at);
        c.before();
        QCoreApplication::processEvents();
        counter.reset();
        release(c.at, c.button);
        QCoreApplication::processEvents();
        QRegion cells;
        for (const TColumnIndex column : c.cells)
            cells += tree.HeaderInvalidRect(column, false);
        EXPECT_EQ(counter.painted, cells) << c.what;
    }
}

// A column drag draws again the pressed cell when it starts and the old and
// new drop target's cells when the target or its side changes; the drop
// draws the whole header, whose order it changes.
TEST_F(HeaderMouseTest, AColumnDragRepaintsThePressedAndDropTargetCellsOnly)
{
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    strip->installEventFilter(&counter);
    const auto cell = [this](TColumnIndex column) { return QRegion(tree.HeaderInvalidRect(column, false)); };
    move({200, 9});
    press({200, 9});
    QCoreApplication::processEvents();
    const struct {
        QPoint to;
        QRegion repainted;
        TColumnIndex target;
        const char *what;
    } cases[] = {{{260, 9}, cell(2), NoColumn, "the drag starts beyond the columns"},
                 {{120, 9}, cell(1), 1, "onto the second column's left half"},
                 {{150, 9}, cell(1), 1, "to its right half"},
                 {{40, 9}, cell(1) + cell(0), 0, "onto the first column"},
                 {{260, 9}, QRegion(), 0, "beyond the columns again"}};
    for (const auto &c : cases) {
        counter.reset();
        move(c.to);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.painted, c.repainted) << c.what;
        EXPECT_EQ(tree.HeaderDropTarget(), c.target) << c.what;
    }
    ASSERT_TRUE(header().States().contains(THeaderState::hsDragging));
    counter.reset();
    release({40, 9});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(strip->rect())) << "the drop";
}

TEST_F(HeaderMouseTest, ClickingSortsByTheColumnAndClickingAgainTurnsTheDirection)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeaderClickAutoSort);
    columns()[1].SetDefaultSortDirection(TSortDirection::sdDescending);
    press({120, 9});
    release({120, 9});
    EXPECT_EQ(header().SortColumn(), 1);
    EXPECT_EQ(header().SortDirection(), TSortDirection::sdDescending);
    press({120, 9});
    release({120, 9});
    EXPECT_EQ(header().SortDirection(), TSortDirection::sdAscending);
}

TEST_F(HeaderMouseTest, AClickOnAColumnCheckBoxTogglesIt)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoShowImages);
    TLazyTreeColumn &column = columns()[1];
    column.SetCheckBox(true);
    tree.paintHeaderToImage(); // the check box's place is known once painted
    TLTHeaderHitInfo hit;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &info) { hit = info; };
    const QPoint box(80 + 2 + 4 - 2 + 8, 9);
    press(box);
    EXPECT_EQ(columns().DownIndex(), 1);
    release(box);
    EXPECT_TRUE(hit.HitPosition.containsAll(
        {TLTHeaderHitPosition::hhiOnColumn, TLTHeaderHitPosition::hhiOnIcon, TLTHeaderHitPosition::hhiOnCheckbox}));
    EXPECT_EQ(column.CheckState(), TCheckState::csCheckedNormal);
    press(box);
    release(box);
    EXPECT_EQ(column.CheckState(), TCheckState::csUncheckedNormal);
    // Beside the box the click is on the column only.
    press({150, 9});
    release({150, 9});
    EXPECT_EQ(hit.HitPosition, TLTHeaderHitPositions{TLTHeaderHitPosition::hhiOnColumn});
    EXPECT_EQ(column.CheckState(), TCheckState::csUncheckedNormal);
    // A glyph the application paints itself is no check box of the header's.
    header().SetOptions(header().Options() + TLTHeaderOption::hoOwnerDraw);
    tree.OnHeaderDrawQueryElements = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements &elements) {
        elements = {THeaderPaintElement::hpeHeaderGlyph};
    };
    tree.OnAdvancedHeaderDraw = [](HeaderSender, THeaderPaintInfo &, THeaderPaintElements) {};
    tree.paintHeaderToImage();
    press(box);
    release(box);
    EXPECT_EQ(hit.HitPosition, TLTHeaderHitPositions{TLTHeaderHitPosition::hhiOnColumn});
    EXPECT_EQ(column.CheckState(), TCheckState::csUncheckedNormal);
}

TEST_F(HeaderMouseTest, ClearingTheColumnsForgetsAPressOnACheckBox)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoShowImages);
    columns()[1].SetCheckBox(true);
    tree.paintHeaderToImage();
    const QPoint box(80 + 2 + 4 - 2 + 8, 9);
    press(box);
    ASSERT_TRUE(columns().CheckBoxHit());
    columns().Clear();
    EXPECT_FALSE(columns().CheckBoxHit());
    EXPECT_EQ(columns().DownIndex(), NoColumn);
}

TEST_F(HeaderMouseTest, AColumnDroppedBesideAnotherTakesItsPlaceBeforeOrAfterIt)
{
    // From column A (positions A B C): the drop point and the order after.
    const struct {
        int x;
        TColumnIndex target;
        bool before;
        std::vector<TColumnIndex> order;
    } cases[] = {
        {100, 1, true, {0, 1, 2}},  // before B: where it was
        {150, 1, false, {1, 0, 2}}, // after B
        {190, 2, true, {1, 0, 2}},  // before C
        {230, 2, false, {1, 2, 0}}, // after C
    };
    for (const auto &c : cases) {
        for (TColumnIndex i = 0; i < 3; ++i)
            columns()[i].SetPosition(TColumnPosition(i));
        std::vector<std::pair<TColumnIndex, int>> dragged;
        tree.OnHeaderDragged = [&](HeaderSender, TColumnIndex column, int old) { dragged.emplace_back(column, old); };
        drag({40, 9}, {c.x, 9}, false);
        EXPECT_TRUE(header().States().contains(THeaderState::hsDragging)) << c.x;
        EXPECT_EQ(tree.HeaderDragIndex(), 0) << c.x;
        EXPECT_EQ(tree.HeaderDropTarget(), c.target) << c.x;
        EXPECT_EQ(tree.HeaderDropBefore(), c.before) << c.x;
        ASSERT_NE(header().DragImage(), nullptr);
        EXPECT_TRUE(header().DragImage()->Visible());
        release({c.x, 9});
        EXPECT_EQ(displayOrder(), c.order) << c.x;
        EXPECT_EQ(dragged, (std::vector<std::pair<TColumnIndex, int>>{{0, 0}})) << c.x;
        EXPECT_EQ(tree.HeaderDropTarget(), NoColumn);
        EXPECT_TRUE(header().States().empty());
    }
}

// The dragged column's picture is the header's drag image: darkened by the
// byte 206 read as a signed offset, then blended over what lies below it (140 of 255), not faded at its edges,
// and kept on the header's row with hoRestrictDrag.
TEST_F(HeaderMouseTest, TheDraggedColumnsPictureIsBlendedOverWhatLiesBelow)
{
    TLTDragImage &image = *header().DragImage();
    image.SetScreenGrab([](const QRect &screen) {
        QImage below(screen.size(), QImage::Format_RGB32);
        below.fill(Qt::blue);
        return below;
    });
    EXPECT_FALSE(image.Fade());
    EXPECT_EQ(image.Transparency(), 140);
    EXPECT_EQ(image.PreBlendBias(), -50);
    const int top = strip->mapToGlobal(QPoint(0, 0)).y();
    for (const bool restricted : {false, true}) {
        SCOPED_TRACE(restricted);
        header().SetOptions(restricted ? header().Options() + TLTHeaderOption::hoRestrictDrag
                                       : header().Options() - TLTHeaderOption::hoRestrictDrag);
        drag({40, 9}, {150, 30}, false);
        ASSERT_TRUE(image.Visible());
        EXPECT_EQ(image.GetDragImageRect().top(), restricted ? top : top + 21);
        // The picture and the blue below it show together.
        const QRgb shown = image.AlphaImage().pixel(40, 9);
        EXPECT_GT(qBlue(shown), qRed(shown));
        EXPECT_GT(qRed(shown), 0);
        release({150, 30});
        EXPECT_FALSE(image.Visible());
    }
}

TEST_F(HeaderMouseTest, TheDropMarkShowsOnTheTargetColumnOnly)
{
    const QImage before = tree.paintHeaderToImage();
    drag({40, 9}, {150, 9}, false);
    const QImage marked = tree.paintHeaderToImage();
    // Image 1 (drop after) at B's right edge less 16; A and C unchanged.
    EXPECT_NE(marked.copy(180 - 16, 0, 16, 19), before.copy(180 - 16, 0, 16, 19));
    EXPECT_EQ(marked.copy(0, 0, 80, 19), before.copy(0, 0, 80, 19));
    EXPECT_EQ(marked.copy(180, 0, 60, 19), before.copy(180, 0, 60, 19));
    // Over the dragged column itself no mark shows.
    move({20, 9});
    EXPECT_EQ(tree.HeaderDropTarget(), 0);
    EXPECT_EQ(tree.paintHeaderToImage().copy(80, 0, 160, 19), before.copy(80, 0, 160, 19));
    release({20, 9});
}

TEST_F(HeaderMouseTest, AMoveWithinTheDragThresholdIsNoDragAndTheReleaseClicks)
{
    int clicks = 0;
    std::vector<TColumnIndex> asked;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &) { ++clicks; };
    tree.OnHeaderDragging = [&](HeaderSender, TColumnIndex column, bool &) { asked.push_back(column); };
    press({40, 9});
    EXPECT_TRUE(header().States().contains(THeaderState::hsDragPending));
    // Every move of a pressed column asks whether it may be dragged.
    move({41, 9});
    move({40 + QApplication::startDragDistance(), 9});
    EXPECT_FALSE(header().States().contains(THeaderState::hsDragging));
    EXPECT_EQ(asked, (std::vector<TColumnIndex>{0, 0}));
    release({40 + QApplication::startDragDistance(), 9});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(displayOrder(), (std::vector<TColumnIndex>{0, 1, 2}));
    // A handler refusing the drag keeps it from starting.
    tree.OnHeaderDragging = [](HeaderSender, TColumnIndex, bool &allowed) { allowed = false; };
    drag({40, 9}, {150, 9});
    EXPECT_EQ(displayOrder(), (std::vector<TColumnIndex>{0, 1, 2}));
}

// The dragged column's picture starts where the column stands and keeps
// the mouse's place on it, also right to left, where the columns lie
// against the right edge.
TEST_F(HeaderMouseTest, TheDragImageStartsOverItsColumn)
{
    for (const TBiDiMode mode : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
        SCOPED_TRACE(int(mode));
        tree.SetBiDiMode(mode);
        int left = 0;
        int right = 0;
        tree.GetColumnBounds(1, left, right);
        const QPoint from(left + 10, 9);
        const QPoint to = from + QPoint(QApplication::startDragDistance() + 2, 0);
        press(from);
        move(to);
        ASSERT_NE(header().DragImage(), nullptr);
        EXPECT_EQ(header().DragImage()->GetDragImageRect().topLeft(),
                  strip->mapToGlobal(QPoint(left, 0)) + (to - from));
        release(from);
    }
}

// The release that ends a tracking or a drag clicks no column; the one
// that ends the press of a draggable column clicks it.
TEST_F(HeaderMouseTest, OnlyAPressedColumnIsClickedWhenAHeaderStateEnds)
{
    std::vector<TLTHeaderHitPositions> clicks;
    int ups = 0;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) { clicks.push_back(hit.HitPosition); };
    tree.OnHeaderMouseUp = [&](HeaderSender, TMouseButton, TShiftState, int, int) { ++ups; };
    press({82, 9});
    move({120, 9});
    release({120, 9});
    drag({40, 9}, {200, 9});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ups, 2);
    press({10, 9});
    release({10, 9});
    EXPECT_EQ(clicks, (std::vector<TLTHeaderHitPositions>{{TLTHeaderHitPosition::hhiOnColumn}}));
    EXPECT_EQ(ups, 3);
}

TEST_F(HeaderMouseTest, ADropThatMovesNothingIsReportedAsDraggedOut)
{
    std::vector<std::pair<TColumnIndex, QPoint>> out;
    int draggedEvents = 0;
    tree.OnHeaderDraggedOut = [&](HeaderSender, TColumnIndex column, QPoint at) { out.emplace_back(column, at); };
    tree.OnHeaderDragged = [&](HeaderSender, TColumnIndex, int) { ++draggedEvents; };
    // Onto itself.
    drag({40, 9}, {20, 9});
    // Outside the tree's window, after passing over another column.
    drag({40, 9}, {150, 9}, false);
    const QPoint outside(150, 400);
    move(outside);
    release(outside);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].first, 0);
    EXPECT_EQ(out[0].second, strip->mapToGlobal(QPoint(20, 9)));
    EXPECT_EQ(out[1].second, strip->mapToGlobal(outside));
    EXPECT_EQ(draggedEvents, 0);
    EXPECT_EQ(displayOrder(), (std::vector<TColumnIndex>{0, 1, 2}));
}

TEST_F(HeaderMouseTest, EscapeCancelsAColumnDragAndAWidthTracking)
{
    int draggedEvents = 0;
    tree.OnHeaderDragged = [&](HeaderSender, TColumnIndex, int) { ++draggedEvents; };
    tree.OnHeaderDraggedOut = [&](HeaderSender, TColumnIndex, QPoint) { ++draggedEvents; };
    drag({40, 9}, {150, 9}, false);
    ASSERT_TRUE(header().States().contains(THeaderState::hsDragging));
    // Escape goes to the tree, which holds the focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&tree, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_TRUE(header().States().empty());
    EXPECT_EQ(tree.HeaderDropTarget(), NoColumn);
    EXPECT_FALSE(header().DragImage()->Visible());
    release({150, 9});
    EXPECT_EQ(draggedEvents, 0);
    EXPECT_EQ(displayOrder(), (std::vector<TColumnIndex>{0, 1, 2}));

    int after = 0;
    tree.OnAfterColumnWidthTracking = [&](HeaderSender, TColumnIndex) { ++after; };
    press({82, 9});
    move({120, 9});
    QApplication::sendEvent(&tree, &escape);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(header().States().empty());
    move({150, 9});
    EXPECT_EQ(columns()[0].Width(), 120) << "no longer tracked";
    release({150, 9});
    // Escape while a column is only pressed ends the wait for a drag; the
    // press stays, and the release clicks the column.
    std::vector<TColumnIndex> clicked;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) {
        if (hit.HitPosition.contains(TLTHeaderHitPosition::hhiOnColumn))
            clicked.push_back(hit.Column);
    };
    press({40, 9});
    ASSERT_TRUE(header().States().contains(THeaderState::hsDragPending));
    QApplication::sendEvent(&tree, &escape);
    EXPECT_TRUE(header().States().empty());
    release({40, 9});
    EXPECT_EQ(clicked, (std::vector<TColumnIndex>{0}));
    // Without a header state Escape is the tree's own.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    again.ignore();
    EXPECT_FALSE(tree.Header()->HandleHeaderMessage(&again));
}

// Ending a width tracking or the wait for a drag changes no cell's look:
// the header is not drawn again. A cancelled column drag draws it whole.
TEST_F(HeaderMouseTest, EscapeRedrawsTheHeaderOnlyForACancelledColumnDrag)
{
    tree.setAttribute(Qt::WA_DontShowOnScreen, false);
    tree.show();
    QCoreApplication::processEvents();
    testsupport::PaintCounter counter;
    strip->installEventFilter(&counter);
    const struct {
        const char *what;
        std::function<void()> start;
        bool redrawn;
    } cases[] = {
        {"a width tracking",
         [&] {
             press({82, 9});
             move({120, 9});
         },
         false},
        {"the wait for a drag",
         [&] {
             press({40, 9});
         },
         false},
        {"a column drag",
         [&] {
             drag({40, 9}, {150, 9}, false);
         },
         true},
    };
    for (const auto &c : cases) {
        c.start();
        ASSERT_FALSE(header().States().empty()) << c.what;
        QCoreApplication::processEvents();
        counter.reset();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&tree, &escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(header().States().empty()) << c.what;
        EXPECT_EQ(!counter.painted.isEmpty(), c.redrawn) << c.what;
        release({150, 9});
        QCoreApplication::processEvents();
    }
}

// A right release forgets the tracked column as well as the pressed one; a
// middle release forgets only the pressed one.
TEST_F(HeaderMouseTest, OnlyARightReleaseForgetsTheTrackedColumn)
{
    const int width = columns()[0].Width();
    for (const Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        columns()[0].SetWidth(width);
        press({82, 9});
        move({120, 9});
        ASSERT_EQ(columns().TrackIndex(), 0);
        release({120, 9}, button);
        EXPECT_EQ(columns().TrackIndex(), button == Qt::MiddleButton ? 0 : NoColumn) << button;
        release({120, 9});
    }
}

TEST_F(HeaderMouseTest, ADoubleClickOnASplitterFitsTheColumnToItsContent)
{
    tree.texts = {QStringLiteral("a"), QStringLiteral("a rather long text of a node"), QStringLiteral("b")};
    header().SetOptions(header().Options() + TLTHeaderOption::hoDblClickResize);
    const int widest = tree.GetMaxColumnWidth(0);
    EXPECT_GT(widest, 120);
    std::vector<TColumnIndex> fitted;
    tree.OnAfterAutoFitColumn = [&](HeaderSender, TColumnIndex column) { fitted.push_back(column); };
    doubleClick({81, 9});
    EXPECT_EQ(columns()[0].Width(), widest);
    EXPECT_EQ(fitted, std::vector<TColumnIndex>{0});
    // A handler may keep the width.
    tree.OnColumnWidthDblClickResize = [](HeaderSender, TColumnIndex, TShiftState, QPoint, bool &allowed) {
        allowed = false;
    };
    const int second = columns()[1].Width();
    doubleClick({widest + 100, 9});
    EXPECT_EQ(columns()[1].Width(), second);
}

TEST_F(HeaderMouseTest, ADoubleClickOnASplitterIsNoColumnClick)
{
    tree.texts = {QStringLiteral("a"), QStringLiteral("a rather long text of a node"), QStringLiteral("b")};
    header().SetOptions(header().Options() + TLTHeaderOption::hoDblClickResize
                        + TLTHeaderOption::hoHeaderClickAutoSort);
    header().SetSortColumn(1);
    std::vector<TLTHeaderHitInfo> clicks;
    int doubleClicks = 0;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) { clicks.push_back(hit); };
    tree.OnHeaderDblClick = [&](HeaderSender, const TLTHeaderHitInfo &) { ++doubleClicks; };
    // Inside the edge, on it and beyond it; with the second press Qt may
    // send before the double click, and without.
    for (const bool secondPress : {false, true})
        for (const int x : {78, 80, 84}) {
            SCOPED_TRACE(QStringLiteral("x %1, second press %2").arg(x).arg(secondPress).toStdString());
            columns()[0].SetWidth(80);
            clicks.clear();
            press({x, 9});
            release({x, 9});
            if (secondPress)
                press({x, 9});
            mouse(QEvent::MouseButtonDblClick, {x, 9});
            release({x, 9});
            EXPECT_GT(columns()[0].Width(), 120) << "fitted";
            EXPECT_EQ(header().SortColumn(), 1);
            EXPECT_EQ(header().SortDirection(), TSortDirection::sdAscending);
            EXPECT_EQ(doubleClicks, 0);
            for (const TLTHeaderHitInfo &hit : clicks)
                EXPECT_EQ(hit.HitPosition, TLTHeaderHitPositions{TLTHeaderHitPosition::hhiNoWhere});
            EXPECT_EQ(columns().ClickIndex(), NoColumn);
        }
}

TEST_F(HeaderMouseTest, TheEdgeOfTheFixedColumnsReachesIntoTheRows)
{
    columns()[0].SetOptions(columns()[0].Options() + TLTColumnOption::coFixed);
    const int rows = tree.RangeY();
    ASSERT_GT(rows, 20);
    const struct {
        QPoint at;
        bool splitter;
    } cases[] = {
        {{81, -10}, true},                           // in the header every edge counts
        {{181, -10}, true}, {{81, 10}, true},        // the fixed column's edge, on the rows
        {{81, rows}, true}, {{81, rows + 1}, false}, // below the rows
        {{181, 10}, false},                          // between scrolling columns
        {{40, 10}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tree.InColumnSplitter(c.at), c.splitter) << c.at.x() << "," << c.at.y();
    // The next column fixed too, or no next visible column: no edge to the
    // scrolling ones.
    columns()[1].SetOptions(columns()[1].Options() + TLTColumnOption::coFixed);
    EXPECT_FALSE(tree.InColumnSplitter({81, 10}));
    EXPECT_TRUE(tree.InColumnSplitter({181, 10}));
    columns()[2].SetOptions(columns()[2].Options() - TLTColumnOption::coVisible);
    EXPECT_FALSE(tree.InColumnSplitter({181, 10}));
    columns()[2].SetOptions(columns()[2].Options() + TLTColumnOption::coVisible);
    columns()[1].SetOptions(columns()[1].Options() - TLTColumnOption::coFixed);
    header().SetOptions(header().Options() - TLTHeaderOption::hoColumnResize);
    EXPECT_FALSE(tree.InColumnSplitter({81, 10}));
    header().SetOptions(header().Options() + TLTHeaderOption::hoColumnResize);

    // The rows show the splitter's cursor there, and a drag resizes the
    // column without touching the nodes.
    rowMouse(QEvent::MouseMove, {40, 10});
    EXPECT_EQ(tree.viewport()->cursor().shape(), Qt::ArrowCursor);
    rowMouse(QEvent::MouseMove, {81, 10});
    EXPECT_EQ(tree.viewport()->cursor().pixmap().toImage(), HeaderSplitCursor().pixmap().toImage());
    std::vector<QString> events;
    tree.OnBeforeColumnWidthTracking = [&](HeaderSender, TColumnIndex c, TShiftState) {
        events.push_back(QStringLiteral("before %1").arg(c));
    };
    tree.OnAfterColumnWidthTracking = [&](HeaderSender, TColumnIndex c) {
        events.push_back(QStringLiteral("after %1").arg(c));
    };
    tree.OnHeaderMouseUp = [&](HeaderSender, TMouseButton, TShiftState, int x, int y) {
        events.push_back(QStringLiteral("up %1,%2").arg(x).arg(y));
    };
    int nodeClicks = 0;
    tree.OnNodeClick = [&](TreeSender, const THitInfo &) { ++nodeClicks; };
    PLazyNode focused = tree.FocusedNode();
    rowMouse(QEvent::MouseButtonPress, {81, 10});
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTrackPending));
    rowMouse(QEvent::MouseMove, {110, 12});
    rowMouse(QEvent::MouseMove, {130, 12});
    rowMouse(QEvent::MouseButtonRelease, {130, 12});
    EXPECT_EQ(columns()[0].Width(), 130);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("before 0"), QStringLiteral("up 130,12"),
                                            QStringLiteral("after 0")}));
    EXPECT_TRUE(header().States().empty());
    EXPECT_EQ(nodeClicks, 0);
    EXPECT_EQ(tree.FocusedNode(), focused);
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsLeftButtonDown));
    // Between scrolling columns the rows keep the mouse.
    rowMouse(QEvent::MouseButtonPress, {231, 10});
    EXPECT_TRUE(header().States().empty());
    rowMouse(QEvent::MouseButtonRelease, {231, 10});
    EXPECT_EQ(nodeClicks, 1);
    // A double click there fits the fixed column.
    tree.texts = {QStringLiteral("a rather long text of a node")};
    header().SetOptions(header().Options() + TLTHeaderOption::hoDblClickResize);
    const int widest = tree.GetMaxColumnWidth(0);
    rowMouse(QEvent::MouseButtonPress, {131, 10});
    rowMouse(QEvent::MouseButtonRelease, {131, 10});
    rowMouse(QEvent::MouseButtonDblClick, {131, 10});
    rowMouse(QEvent::MouseButtonRelease, {131, 10});
    EXPECT_EQ(columns()[0].Width(), widest);
}

TEST_F(HeaderMouseTest, TheLowerEdgeResizesTheHeaderAndADoubleClickRestoresItsDefault)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeightResize + TLTHeaderOption::hoHeightDblClickResize);
    press({120, 18});
    EXPECT_TRUE(header().States().contains(THeaderState::hsHeightTrackPending));
    move({120, 18 + 10});
    EXPECT_EQ(header().Height(), 19 + 10 - 1);
    release({120, 18 + 10});
    EXPECT_EQ(tree.viewport()->geometry().top(), tree.contentsRect().top() + 28);
    doubleClick({120, 27});
    EXPECT_EQ(header().Height(), 19);
}

// The lower edge reaches two pixels into the rows: a double click there is
// the header's too, and no row's.
TEST_F(HeaderMouseTest, ADoubleClickOnTheRowsSideOfTheLowerEdgeRestoresTheDefaultHeight)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeightResize + TLTHeaderOption::hoHeightDblClickResize);
    header().SetHeight(30);
    tree.RecalcHeaderRect();
    int rowDoubleClicks = 0;
    tree.OnNodeDblClick = [&](TreeSender, const THitInfo &) { ++rowDoubleClicks; };
    for (const QPoint at : {QPoint(120, 0), QPoint(120, 1)}) {
        header().SetHeight(30);
        rowMouse(QEvent::MouseButtonPress, at);
        rowMouse(QEvent::MouseButtonRelease, at);
        rowMouse(QEvent::MouseButtonDblClick, at);
        rowMouse(QEvent::MouseButtonRelease, at);
        EXPECT_EQ(header().Height(), 19) << at.y();
    }
    EXPECT_EQ(rowDoubleClicks, 0);
    // Below the edge the rows keep their double click.
    rowMouse(QEvent::MouseButtonPress, {120, 5});
    rowMouse(QEvent::MouseButtonRelease, {120, 5});
    rowMouse(QEvent::MouseButtonDblClick, {120, 5});
    rowMouse(QEvent::MouseButtonRelease, {120, 5});
    EXPECT_EQ(rowDoubleClicks, 1);
}

TEST_F(HeaderMouseTest, ARightClickShowsTheColumnMenuAndThenTheHeadersOwnMenu)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoAutoColumnPopupMenu
                        + TLTHeaderOption::hoDblClickResize);
    QMenu own;
    own.addAction(QStringLiteral("Own entry"));
    tree.SetHeaderPopupMenu(&own);
    std::vector<TLTHeaderHitInfo> clicks;
    tree.OnHeaderClick = [&](HeaderSender, const TLTHeaderHitInfo &hit) { clicks.push_back(hit); };
    press({120, 9}, Qt::RightButton);
    release({120, 9}, Qt::RightButton);
    auto *columnMenu = childOf<TLTHeaderPopupMenu>(tree);
    ASSERT_NE(columnMenu, nullptr);
    EXPECT_EQ(tree.AutoColumnPopupMenu(), columnMenu);
    EXPECT_EQ(columnMenu->PopupComponent(), &tree);
    // The fit entry (the tree has nodes), a separator and the three columns.
    ASSERT_EQ(columnMenu->actions().size(), 5);
    EXPECT_EQ(columnMenu->actions()[0]->objectName(), TLTHeaderPopupMenu::ResizeToFitItemName);
    EXPECT_TRUE(columnMenu->isVisible());
    EXPECT_FALSE(own.isVisible()) << "the header's own menu waits for the column menu";
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Button, TMouseButton::mbRight);
    EXPECT_EQ(clicks[0].Column, 1);
    // Hiding a column through the automatic menu reports its visibility:
    // the column does, then the menu's hook.
    std::vector<std::pair<TColumnIndex, bool>> changes;
    tree.OnColumnVisibilityChanged = [&](TreeSender, TColumnIndex column, bool visible) {
        changes.emplace_back(column, visible);
    };
    columnMenu->actions()[3]->trigger();
    EXPECT_FALSE(columns()[1].Options().contains(TLTColumnOption::coVisible));
    EXPECT_EQ(changes, (std::vector<std::pair<TColumnIndex, bool>>{{1, false}, {1, false}}));
    columnMenu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(own.isVisible());
    own.close();
}

TEST_F(HeaderMouseTest, MouseEventsGetHeaderRelativePointsButAReleaseEndingAStateGetsTheRowsPoint)
{
    QStringList seen;
    tree.OnHeaderMouseDown = [&](HeaderSender, TMouseButton button, TShiftState, int x, int y) {
        seen << QStringLiteral("down %1 %2,%3").arg(int(button)).arg(x).arg(y);
    };
    tree.OnHeaderMouseMove = [&](HeaderSender, TShiftState, int x, int y) {
        seen << QStringLiteral("move %1,%2").arg(x).arg(y);
    };
    tree.OnHeaderMouseUp = [&](HeaderSender, TMouseButton button, TShiftState, int x, int y) {
        seen << QStringLiteral("up %1 %2,%3").arg(int(button)).arg(x).arg(y);
    };
    move({30, 5});
    press({30, 5});
    release({30, 5});
    press({150, 7}, Qt::MiddleButton);
    release({150, 7}, Qt::MiddleButton);
    // A column is draggable, so its press sets a header state: the release
    // then comes while the tree holds the mouse and reports the rows' point.
    EXPECT_EQ(seen, (QStringList{"move 30,5", "down 0 30,5", "up 0 30,-14", "down 2 150,7", "up 2 150,7"}));
}

// A press that starts a tracking is a press on the header where it lies in
// the header; on the rows it is none.
TEST_F(HeaderMouseTest, APressOnASplitterIsAPressOnTheHeaderButNotOnTheRows)
{
    std::vector<QString> downs;
    tree.OnHeaderMouseDown = [&](HeaderSender, TMouseButton, TShiftState, int x, int y) {
        downs.push_back(QStringLiteral("%1,%2").arg(x).arg(y));
    };
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeightResize);
    columns()[0].SetOptions(columns()[0].Options() + TLTColumnOption::coFixed);
    press({82, 9}); // a column's edge
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTrackPending));
    release({82, 9});
    press({120, 18}); // the lower edge
    EXPECT_TRUE(header().States().contains(THeaderState::hsHeightTrackPending));
    release({120, 18});
    rowMouse(QEvent::MouseButtonPress, {81, 10}); // the fixed column's edge on the rows
    EXPECT_TRUE(header().States().contains(THeaderState::hsColumnWidthTrackPending));
    rowMouse(QEvent::MouseButtonRelease, {81, 10});
    EXPECT_EQ(downs, (std::vector<QString>{"82,9", "120,18"}));
    EXPECT_TRUE(header().States().empty());
}

TEST_F(HeaderMouseTest, APressOnTheHeaderEndsAPendingEditAndScroll)
{
    const TLazyTreeStates pending{TLazyTreeState::tsEditPending, TLazyTreeState::tsScrollPending};
    tree.SetTreeStates(tree.TreeStates() + pending);
    press({30, 5});
    release({30, 5});
    EXPECT_FALSE(tree.TreeStates().containsAny(pending));
    // A right click that opens a menu ends a pending scroll too; one
    // without a menu leaves it.
    const TLazyTreeStates scroll{TLazyTreeState::tsScrollPending};
    for (const bool withMenu : {false, true}) {
        QMenu menu;
        tree.SetHeaderPopupMenu(withMenu ? &menu : nullptr);
        tree.SetTreeStates(tree.TreeStates() + scroll);
        press({30, 5}, Qt::RightButton);
        release({30, 5}, Qt::RightButton);
        EXPECT_EQ(tree.TreeStates().contains(TLazyTreeState::tsScrollPending), !withMenu) << withMenu;
        menu.close();
        tree.SetHeaderPopupMenu(nullptr);
    }
}

TEST_F(HeaderMouseTest, TheCursorShowsTheSplitterUnderTheMouse)
{
    header().SetOptions(header().Options() + TLTHeaderOption::hoHeightResize);
    const struct {
        QPoint at;
        Qt::CursorShape shape;
        bool column;
    } cases[] = {
        {{40, 9}, Qt::ArrowCursor, false}, {{82, 9}, Qt::BitmapCursor, true}, {{40, 18}, Qt::BitmapCursor, false}};
    for (const auto &c : cases) {
        move(c.at);
        EXPECT_EQ(strip->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
        if (c.shape == Qt::BitmapCursor) {
            const QCursor &expected = c.column ? HeaderSplitCursor() : VertSplitCursor();
            EXPECT_EQ(strip->cursor().hotSpot(), expected.hotSpot());
            EXPECT_EQ(strip->cursor().pixmap().toImage(), expected.pixmap().toImage());
        }
    }
    // The lower edge: two pixels each side of the header's bottom.
    for (const auto &[y, edge] : {std::pair{-3, false}, {-2, true}, {1, true}, {2, false}})
        EXPECT_EQ(header().InHeaderSplitterArea({40, y}), edge) << y;
    // The application may keep the default cursor, or name another.
    tree.OnGetHeaderCursor = [](HeaderSender, TCursor &cursor) { cursor = 0; };
    move({82, 9});
    EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);
    tree.OnGetHeaderCursor = [](HeaderSender, TCursor &cursor) { cursor = Qt::SizeHorCursor; };
    move({40, 18});
    EXPECT_EQ(strip->cursor().shape(), Qt::SizeHorCursor);
    // Without hoHeightResize a handler that allows pulling the lower edge
    // gets the default cursor to change; left so, it stays the arrow.
    header().SetOptions(header().Options() - TLTHeaderOption::hoHeightResize);
    tree.OnCanSplitterResizeHeader = [](HeaderSender, QPoint, bool &allowed) { allowed = true; };
    std::vector<TCursor> offered;
    tree.OnGetHeaderCursor = [&](HeaderSender, TCursor &cursor) { offered.push_back(cursor); };
    move({40, 18});
    EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(offered, (std::vector<TCursor>{crDefault}));
    // The handler is offered the tree's own cursor, which stays when left so.
    tree.setCursor(Qt::CrossCursor);
    move({40, 9});
    move({40, 18});
    EXPECT_EQ(offered.back(), TCursor(Qt::CrossCursor));
    EXPECT_EQ(strip->cursor().shape(), Qt::CrossCursor);
}

TEST_F(HeaderMouseTest, LosingTheFocusEndsAWidthTracking)
{
    int after = 0;
    tree.OnAfterColumnWidthTracking = [&](HeaderSender, TColumnIndex) { ++after; };
    press({82, 9});
    move({100, 9});
    QFocusEvent lost(QEvent::FocusOut);
    QApplication::sendEvent(&tree, &lost);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(header().States().empty());
    release({100, 9});
    EXPECT_EQ(after, 1);
}

TEST_F(HeaderMouseTest, WithoutItsOwnMenuTheHeaderAsksTheApplicationForOne)
{
    QMenu given;
    given.addAction(QStringLiteral("Given"));
    std::vector<std::pair<PLazyNode, TColumnIndex>> asked;
    tree.OnGetPopupMenu = [&](TreeSender, PLazyNode node, TColumnIndex column, QPoint, bool &, QMenu *&menu) {
        asked.emplace_back(node, column);
        menu = &given;
    };
    press({200, 9}, Qt::RightButton);
    release({200, 9}, Qt::RightButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, nullptr);
    EXPECT_EQ(asked[0].second, 2);
    EXPECT_TRUE(given.isVisible());
    given.close();
}

TEST_F(HeaderMouseTest, FittingHasNothingToDoOutsideTheColumnsOrWithoutRows)
{
    tree.Header()->AutoFitColumns(false, TSmartAutoFitType::smaUseColumnOption, 5);
    EXPECT_EQ(columns()[0].Width(), 80);
    tree.Clear();
    int before = 0;
    tree.OnBeforeGetMaxColumnWidth = [&](HeaderSender, TColumnIndex, bool &) { ++before; };
    EXPECT_EQ(tree.GetMaxColumnWidth(1), 0);
    tree.TreeOptions().SetPaintOptions(tree.TreeOptions().PaintOptions() + TLTPaintOption::toShowVertGridLines);
    EXPECT_EQ(tree.GetMaxColumnWidth(1), 1);
    EXPECT_EQ(before, 2);
}

} // namespace
} // namespace vtreetest
