/*
 * Drives a MouseProbe tree with synthetic presses, moves, releases, clicks, double clicks and
 * wheel turns. It checks check boxes, selection, the rubber band, auto scrolling, node height
 * dragging, context menus, editing, wheel panning and hot tracking through the tree's states, its
 * getters and the events it raises. Rows adds a flat list of nodes and keeps them in rows, so
 * points come from labelOf or pointWith on a known node; MultiRows switches on multi-select.
 * Options and handlers are set before any input, because the mouse handling reads them as events
 * arrive. The auto scroll timer is fired by hand rather than waited for.
 */
#include "MouseProbe.h"

#include "controls/vtree/TreeHeader.h"
#include "controls/vtree/widget/EditLink.h"
#include "controls/vtree/widget/HeaderPopupMenu.h"
#include "platform/draw/Resources.h"
#include "support/ThemedLook.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace vtreetest {
namespace {

using enum TLazyTreeState;
using enum TCheckState;
using enum TCheckType;

// Collects the selection in the order GetNextSelected walks it; the vector is empty when nothing
// is selected.
std::vector<PLazyNode> selectedOf(TLazyStringTreeWidget &tree)
{
    std::vector<PLazyNode> nodes;
    for (PLazyNode n = tree.GetFirstSelected(); n; n = tree.GetNextSelected(n))
        nodes.push_back(n);
    return nodes;
}

struct Rows : MouseProbe {
    explicit Rows(int count = 5, const QString &prefix = QStringLiteral("node"))
    {
        // Captions go into texts before addNodes is called. rows then records the nodes from
        // GetFirst onwards in sibling order, so a Rows tree starts with count nodes, indexed 0 to
        // count - 1.
        for (int i = 0; i < count; ++i)
            texts << QStringLiteral("%1 %2").arg(prefix).arg(i);
        addNodes(count);
        for (PLazyNode n = GetFirst(); n; n = GetNextSibling(n))
            rows.push_back(n);
    }
    // Tests may append to rows later, as rubberBandIntoTheBottomBand does.
    std::vector<PLazyNode> rows;
};

// ---- Check boxes --------------------------------------------------------------

TEST(TreeMouseTest, ACheckBoxPressedChecksOnlyWhenReleasedOverTheSameNode)
{
    for (const bool releasedOnIt : {true, false}) {
        Rows tree(2);
        TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
        misc.include(TLTMiscOption::toCheckSupport);
        tree.TreeOptions().SetMiscOptions(misc);
        tree.SetCheckType(tree.rows[0], ctCheckBox);
        std::vector<TCheckState> checking;
        int checked = 0;
        tree.OnChecking = [&](TreeSender, PLazyNode, TCheckState &state, bool &) { checking.push_back(state); };
        tree.OnChecked = [&](TreeSender, PLazyNode) { ++checked; };

        // An x below 0 would mean no check box point was found, and the test stops there.
        const QPoint box = tree.pointWith(tree.rows[0], THitPosition::hiOnItemCheckbox);
        ASSERT_GE(box.x(), 0);
        // The press only asks: OnChecking is offered the state to come, csCheckedNormal, while the
        // node shows csUncheckedPressed and OnChecked has not fired yet.
        tree.press(box);
        EXPECT_EQ(checking, std::vector<TCheckState>{csCheckedNormal});
        EXPECT_EQ(tree.rows[0]->CheckState, csUncheckedPressed);
        EXPECT_EQ(checked, 0);

        // Releasing over the box commits the new state and fires OnChecked once. Releasing over
        // another row's label restores csUncheckedNormal with no event. Either way
        // tsMouseCheckPending is cleared.
        tree.release(releasedOnIt ? box : tree.labelOf(tree.rows[1]));
        EXPECT_EQ(tree.rows[0]->CheckState, releasedOnIt ? csCheckedNormal : csUncheckedNormal) << releasedOnIt;
        EXPECT_EQ(checked, releasedOnIt ? 1 : 0);
        EXPECT_FALSE(tree.has(tsMouseCheckPending));
    }
}

TEST(TreeMouseTest, ADisabledNodesCheckBoxDoesNothing)
{
    Rows tree(1);
    TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
    misc.include(TLTMiscOption::toCheckSupport);
    tree.TreeOptions().SetMiscOptions(misc);
    tree.SetCheckType(tree.rows[0], ctCheckBox);
    // A disabled node's box neither raises OnChecking nor changes state when clicked.
    tree.SetDisabled(tree.rows[0], true);
    int events = 0;
    tree.OnChecking = [&](TreeSender, PLazyNode, TCheckState &, bool &) { ++events; };
    const QPoint box = tree.pointWith(tree.rows[0], THitPosition::hiOnItemCheckbox);
    tree.click(box);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(tree.rows[0]->CheckState, csUncheckedNormal);
}

// ---- Selection ------------------------------------------------------------------

struct MultiRows : Rows {
    MultiRows()
    {
        TLTSelectionOptions options = TreeOptions().SelectionOptions();
        options.include(TLTSelectionOption::toMultiSelect);
        TreeOptions().SetSelectionOptions(options);
    }
    void allowDrags()
    {
        OnDragAllowed = [](TreeSender, PLazyNode, TColumnIndex, bool &allowed) { allowed = true; };
    }
};

TEST(TreeMouseTest, ClicksSelectOneNodeCtrlAddsAndShiftSelectsARange)
{
    MultiRows tree;
    auto &r = tree.rows;
    // Worked order: a click on r1 selects r1, and Ctrl adds r3. Shift on r3, which is now the
    // anchor, narrows the selection to r3 alone. Shift on r0 then spans r0 to r3, and a plain
    // click leaves only r4.
    tree.click(tree.labelOf(r[1]));
    EXPECT_EQ(selectedOf(tree), std::vector<PLazyNode>{r[1]});
    EXPECT_EQ(tree.FocusedNode(), r[1]);
    tree.click(tree.labelOf(r[3]), Qt::ControlModifier);
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[1], r[3]}));
    tree.click(tree.labelOf(r[3]), Qt::ShiftModifier);
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[3]}));
    tree.click(tree.labelOf(r[0]), Qt::ShiftModifier);
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[0], r[1], r[2], r[3]}));
    tree.click(tree.labelOf(r[4]));
    EXPECT_EQ(selectedOf(tree), std::vector<PLazyNode>{r[4]});
}

TEST(TreeMouseTest, AShiftClickRangeIsAnnouncedAsTheKeysAnnounceOne)
{
    MultiRows tree;
    auto &r = tree.rows;
    tree.click(tree.labelOf(r[1]));
    std::vector<PLazyNode> changes;
    tree.OnChange = [&](TreeSender, PLazyNode node) { changes.push_back(node); };
    // The handler is set after the first click, so only the range's announcements are recorded: a
    // single OnChange with nullptr, not one per node.
    tree.click(tree.labelOf(r[3]), Qt::ShiftModifier);
    ASSERT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[1], r[2], r[3]}));
    EXPECT_EQ(changes, std::vector<PLazyNode>{nullptr});
    changes.clear();
    // With Ctrl and Shift together, r0 joins the selection, and still one nullptr change is
    // expected.
    tree.click(tree.labelOf(r[0]), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(changes, std::vector<PLazyNode>{nullptr}) << "a range of two nodes, one of them added, names none";
}

TEST(TreeMouseTest, CtrlOnANodeThatMayBeDraggedTogglesItAtMouseUp)
{
    for (const bool wasSelected : {false, true}) {
        MultiRows tree;
        // With dragging allowed, the press does not toggle the node. The toggle waits for the
        // release, in both directions, and r0 stays selected throughout.
        tree.allowDrags();
        tree.click(tree.labelOf(tree.rows[0]));
        if (wasSelected)
            tree.click(tree.labelOf(tree.rows[2]), Qt::ControlModifier);
        tree.OnDragAllowed = [](TreeSender, PLazyNode, TColumnIndex, bool &allowed) { allowed = true; };
        tree.press(tree.labelOf(tree.rows[2]), Qt::ControlModifier);
        EXPECT_EQ(tree.Selected(tree.rows[2]), wasSelected);
        tree.release(tree.labelOf(tree.rows[2]), Qt::ControlModifier);
        EXPECT_EQ(tree.Selected(tree.rows[2]), !wasSelected);
        EXPECT_TRUE(tree.Selected(tree.rows[0]));
    }
}

TEST(TreeMouseTest, APressOnAMultiSelectionClearsTheOthersAtMouseUpUnlessADragStarts)
{
    for (const bool drag : {false, true}) {
        MultiRows tree;
        tree.allowDrags();
        auto &r = tree.rows;
        tree.click(tree.labelOf(r[1]));
        tree.click(tree.labelOf(r[3]), Qt::ShiftModifier);
        tree.press(tree.labelOf(r[2]));
        // Pressing inside a three-node selection only marks tsClearPending; the other nodes are
        // dropped at release, or kept if a drag starts.
        EXPECT_TRUE(tree.has(tsClearPending));
        EXPECT_EQ(selectedOf(tree).size(), 3u);
        if (drag) {
            // A move one pixel past startDragDistance starts exactly one drag, counted by the
            // probe, and tsOLEDragging is expected clear once the move returns.
            tree.move(tree.labelOf(r[2]) + QPoint(0, QApplication::startDragDistance() + 1));
            EXPECT_EQ(tree.drags, 1);
            EXPECT_FALSE(tree.has(tsOLEDragging));
        } else {
            tree.release(tree.labelOf(r[2]));
        }
        EXPECT_EQ(selectedOf(tree), drag ? (std::vector<PLazyNode>{r[1], r[2], r[3]}) : std::vector<PLazyNode>{r[2]});
    }
}

TEST(TreeMouseTest, TheRubberBandSelectsOnlyOnceItIsPastTheDragThreshold)
{
    MultiRows tree;
    auto &r = tree.rows;
    tree.click(tree.labelOf(r[4]));
    // The press lands 5 pixels from the right edge at row 0's height. It clears the selection and
    // only arms the rubber band.
    const QPoint start(tree.ClientWidth() - 5, tree.labelOf(r[0]).y());
    tree.press(start);
    EXPECT_TRUE(tree.has(tsDrawSelPending));
    // A 2 by 2 move stays under the drag threshold, so the band is still pending and empty.
    tree.move(start + QPoint(-2, 2));
    EXPECT_TRUE(tree.has(tsDrawSelPending));
    EXPECT_TRUE(tree.RubberBandRect().isEmpty());
    EXPECT_TRUE(selectedOf(tree).empty()) << "a click beside the labels clears the selection";

    // Moving to row 2 starts the band and selects rows 0 to 2. Moving back to row 1 shrinks the
    // selection with it, and the release keeps that selection.
    tree.move({10, tree.labelOf(r[2]).y()});
    EXPECT_TRUE(tree.has(tsDrawSelecting));
    EXPECT_FALSE(tree.RubberBandRect().isEmpty());
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[0], r[1], r[2]}));
    tree.move({10, tree.labelOf(r[1]).y()});
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[0], r[1]}));
    tree.release({10, tree.labelOf(r[1]).y()});
    EXPECT_FALSE(tree.IsMouseSelecting());
    EXPECT_EQ(selectedOf(tree), (std::vector<PLazyNode>{r[0], r[1]}));
}

// 35 rows with automatic scrolling after delay ms; a rubber band drawn
// from the top right into the bottom edge band, where the pointer stays.
QPoint rubberBandIntoTheBottomBand(MultiRows &tree, int delay)
{
    // Thirty-five more nodes join the five from MultiRows, 40 in all, enough to scroll;
    // UpdateScrollBars(true) refreshes the range before the drag.
    for (int i = 0; i < 35; ++i)
        tree.rows.push_back(tree.AddChild(nullptr));
    tree.UpdateScrollBars(true);
    TLTAutoOptions options = tree.TreeOptions().AutoOptions();
    options.include(TLTAutoOption::toAutoScroll);
    tree.TreeOptions().SetAutoOptions(options);
    tree.SetAutoScrollDelay(delay);
    // The press starts at the top right. Two moves then take the pointer to 3 pixels above the
    // client bottom, where it stays.
    tree.press({tree.ClientWidth() - 5, 5});
    const QPoint band(10, tree.ClientHeight() - 3);
    tree.move(band - QPoint(0, 1));
    tree.move(band);
    return band;
}

TEST(TreeMouseTest, ARubberBandInTheBottomBandScrollsAfterTheDelayThenEveryInterval)
{
    MultiRows tree;
    tree.SetAutoScrollInterval(5);
    const QPoint band = rubberBandIntoTheBottomBand(tree, 0);
    ASSERT_TRUE(tree.has(tsDrawSelecting));
    ASSERT_TRUE(tree.has(tsScrollPending));
    // With a delay of 0 the pending scroll's timer is set to 0. Firing it starts scrolling, after
    // which the timer runs at the interval of 5.
    EXPECT_EQ(tree.AutoScrollTimer()->interval(), 0);
    const std::size_t before = selectedOf(tree).size();
    tree.AutoScrollTimerFired();
    EXPECT_TRUE(tree.has(tsScrolling));
    EXPECT_EQ(tree.AutoScrollTimer()->interval(), 5);
    // An OffsetY below 0 means the view moved down, and the selection grows with the band.
    EXPECT_LT(tree.OffsetY(), 0);
    EXPECT_GT(selectedOf(tree).size(), before) << "the band grows with the view";
    // Releasing the button stops the timer.
    tree.release(band);
    EXPECT_FALSE(tree.AutoScrollTimer()->isActive());
}

// A pointer held still in the edge band sends no further move: the wait
// runs on the scroll timer, and its firing starts the scrolling.
TEST(TreeMouseTest, APointerHeldStillInTheBottomBandScrollsOnceTheDelayHasPassed)
{
    MultiRows tree;
    const QPoint band = rubberBandIntoTheBottomBand(tree, 1000);
    ASSERT_TRUE(tree.has(tsDrawSelecting));
    EXPECT_TRUE(tree.has(tsScrollPending));
    // The timer carries the 1000 ms delay itself, and firing it by hand stands in for the pointer
    // resting there that long.
    EXPECT_EQ(tree.AutoScrollTimer()->interval(), 1000);
    tree.AutoScrollTimerFired();
    EXPECT_TRUE(tree.has(tsScrolling));
    EXPECT_LT(tree.OffsetY(), 0);
    tree.release(band);
}

// A node splitter drags the height in a fixed column; the application's
// answer, asked in every case, decides.
TEST(TreeMouseTest, ANodeSplitterDragsTheHeightInAFixedColumnOrWhereTheApplicationSays)
{
    // Cases: a fixed column allows the drag by default and a free one does not. The handler's
    // answer overrides either, and it is offered that default as its preset.
    enum class Answer { none, yes, no };
    const struct {
        bool fixed;
        Answer answer;
        bool dragged;
    } cases[] = {
        {true, Answer::none, true},
        {false, Answer::none, false},
        {false, Answer::yes, true},
        {true, Answer::no, false},
    };
    for (const auto &c : cases) {
        Rows tree(3);
        TLazyTreeColumn &column = tree.Header()->Columns().Add();
        column.SetWidth(150);
        if (c.fixed)
            column.SetOptions(column.Options() + TLTColumnOption::coFixed);
        TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
        misc.include(TLTMiscOption::toNodeHeightResize);
        tree.TreeOptions().SetMiscOptions(misc);
        std::vector<bool> presets;
        if (c.answer != Answer::none)
            tree.OnCanSplitterResizeNode = [&](TreeSender, QPoint, PLazyNode node, TColumnIndex, bool &allowed) {
                EXPECT_EQ(node, tree.rows[0]);
                presets.push_back(allowed);
                allowed = c.answer == Answer::yes;
            };
        const QPoint splitter(100, 17); // the first row's lower edge
        tree.move(splitter);
        // Hovering alone must show the splitter cursor exactly when the drag is allowed.
        EXPECT_EQ(tree.viewport()->cursor().shape() == Qt::BitmapCursor, c.dragged) << "the splitter's cursor";
        tree.press(splitter);
        EXPECT_EQ(tree.has(tsNodeHeightTrackPending), c.dragged);
        // A raw move event and a release 12 pixels lower: an allowed drag ends with a height of 17
        // + 12 = 29, otherwise the height of 18 stays.
        tree.send(QEvent::MouseMove, splitter + QPoint(0, 12));
        tree.release(splitter + QPoint(0, 12));
        EXPECT_EQ(tree.GetNodeHeight(tree.rows[0]), c.dragged ? 29u : 18u) << c.fixed << int(c.answer);
        if (c.answer != Answer::none) {
            // Asked for the cursor over the splitter and for the press.
            EXPECT_EQ(presets, std::vector<bool>(2, c.fixed));
        }
    }
}

// Over a node splitter OnGetCursor is handed the splitter's cursor (62) and
// may answer another.
TEST(TreeMouseTest, OnGetCursorIsHandedTheNodeSplittersCursor)
{
    const struct {
        TCursor answer;
        Qt::CursorShape shown;
    } cases[] = {{62, Qt::BitmapCursor}, {Qt::PointingHandCursor, Qt::PointingHandCursor}};
    for (const auto &c : cases) {
        Rows tree(3);
        TLazyTreeColumn &column = tree.Header()->Columns().Add();
        column.SetWidth(150);
        column.SetOptions(column.Options() + TLTColumnOption::coFixed);
        tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toNodeHeightResize);
        std::vector<TCursor> presets;
        // The handler records the preset cursor of each query and answers with the case's cursor;
        // the single move is expected to ask exactly once.
        tree.OnGetCursor = [&](TreeSender, TCursor &cursor) {
            presets.push_back(cursor);
            cursor = c.answer;
        };
        tree.move({100, 17}); // the first row's lower edge
        EXPECT_EQ(presets, std::vector<TCursor>{62}) << c.answer;
        EXPECT_EQ(tree.viewport()->cursor().shape(), c.shown) << c.answer;
    }
}

// Dragging a node's height ends a search as the time-out does: the next
// letter starts over, not from the node the search found last.
TEST(TreeMouseTest, ANodeHeightDragStartsTheNextSearchOver)
{
    Rows tree(3);
    tree.texts = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Bravo")};
    TLazyTreeColumn &column = tree.Header()->Columns().Add();
    column.SetWidth(150);
    column.SetOptions(column.Options() + TLTColumnOption::coFixed);
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toNodeHeightResize);
    // The search covers all columns and starts from the last hit; typing B focuses Beta, rows[1].
    tree.SetIncrementalSearch(TLTIncrementalSearch::isAll);
    tree.SetIncrementalSearchStart(TLTSearchStart::ssLastHit);
    const auto type = [&tree](char16_t letter) {
        tree.HandleKeyDown(letter, {});
        tree.HandleChar(letter);
    };
    type(u'B');
    ASSERT_EQ(tree.FocusedNode(), tree.rows[1]);
    const QPoint splitter(100, 17); // the first row's lower edge
    // Dragging down 4 pixels makes row 0's height 21, that is 17 + 4. It must also empty the
    // search buffer, so the next B searches afresh and finds rows[1] again.
    tree.press(splitter);
    tree.send(QEvent::MouseMove, splitter + QPoint(0, 4));
    tree.release(splitter + QPoint(0, 4));
    ASSERT_EQ(tree.GetNodeHeight(tree.rows[0]), 21u);
    EXPECT_TRUE(tree.SearchBuffer().isEmpty());
    type(u'B');
    EXPECT_EQ(tree.FocusedNode(), tree.rows[1]);
}

TEST(TreeMouseTest, ClicksFindTheCellsOfARightToLeftTreeWhereTheyShow)
{
    Rows tree(3);
    tree.resize(300, 100);
    TLazyTreeColumns &columns = tree.Header()->Columns();
    for (int width : {80, 100, 60})
        columns.Add().SetWidth(width);
    // The header is made visible and its rectangle recalculated before the mode changes. Extended
    // focus with full-row select lets a click set the focused column.
    tree.Header()->SetOptions(tree.Header()->Options() + TLTHeaderOption::hoVisible);
    tree.RecalcHeaderRect();
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions() + TLTSelectionOption::toExtendedFocus
                                           + TLTSelectionOption::toFullRowSelect);
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    // The columns lie against the right edge.
    const int shift = tree.ClientWidth() - 240;
    // Widths 80, 100 and 60 total 240, so the shift is ClientWidth - 240 and the cells start at
    // shift + 0, shift + 80 and shift + 180.
    ASSERT_GT(shift, 0);
    const struct {
        TColumnIndex column;
        int left;
    } cells[] = {{0, 0}, {1, 80}, {2, 180}};
    for (const auto &c : cells) {
        int left = 0;
        int right = 0;
        tree.GetColumnBounds(c.column, left, right);
        EXPECT_EQ(left, shift + c.left) << c.column;
        EXPECT_EQ(right, left + columns[c.column].Width()) << c.column;
        // Just inside either edge of the cell as painted.
        for (const int x : {left + 1, right - 2}) {
            // The y is the middle of row 1's display rectangle. Both hit testing and a real click
            // must name the cell's column at x just inside its left and right ends.
            const platform::TRect row = tree.GetDisplayRect(tree.rows[1], NoColumn, false);
            const QPoint at(x, (row.Top + row.Bottom) / 2);
            THitInfo hit;
            tree.GetHitTestInfoAt(at.x(), at.y(), true, hit);
            EXPECT_EQ(hit.HitColumn, c.column) << x;
            tree.click(at);
            EXPECT_EQ(tree.FocusedNode(), tree.rows[1]) << x;
            EXPECT_EQ(tree.FocusedColumn(), c.column) << x;
        }
    }
    // Left of the columns is no cell.
    THitInfo hit;
    // Two pixels left of the shifted columns, nothing is hit and the column is InvalidColumn.
    tree.GetHitTestInfoAt(shift - 2, 30, true, hit);
    EXPECT_TRUE(hit.has(THitPosition::hiNowhere));
    EXPECT_EQ(hit.HitColumn, InvalidColumn);
}

TEST(TreeMouseTest, ARightClickPopsUpTheMenuOfTheNodeOrOfItsParent)
{
    Rows tree(2);
    PLazyNode child = tree.AddChild(tree.rows[0]);
    tree.SetExpanded(tree.rows[0], true);
    QMenu menu;
    menu.addAction(QStringLiteral("Delete"));
    std::vector<PLazyNode> asked;
    // The handler leaves popup empty for the child, so rows[0], its parent, is asked next and
    // supplies the menu. Nothing is asked until the right button is released.
    tree.OnGetPopupMenu = [&](TreeSender, PLazyNode node, TColumnIndex, QPoint, bool &, QMenu *&popup) {
        asked.push_back(node);
        if (node == tree.rows[0])
            popup = &menu;
    };
    const QPoint p = tree.labelOf(child);
    tree.press(p, {}, Qt::RightButton);
    EXPECT_TRUE(asked.empty()) << "the menu comes at the release";
    tree.release(p, {}, Qt::RightButton);
    EXPECT_EQ(asked, (std::vector<PLazyNode>{child, tree.rows[0]}));
    EXPECT_TRUE(tree.has(tsPopupMenuShown));
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

// A column menu handed out for a node works on the tree that shows it,
// built anew for it, whether the mouse or the menu key asks.
TEST(TreeMouseTest, AColumnMenuHandedOutForANodeWorksOnTheTree)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "menu key" : "right click");
        Rows tree(2);
        for (const char *caption : {"Meter", "Value"})
            tree.Header()->Columns().Add().SetText(QString::fromLatin1(caption));
        TLTHeaderPopupMenu menu;
        // The header menu is handed out like any other. The tree must take it as its own, with
        // itself as PopupComponent, and fill it with one action per column: Meter, then Value.
        tree.OnGetPopupMenu = [&](TreeSender, PLazyNode, TColumnIndex, QPoint, bool &, QMenu *&popup) {
            popup = &menu;
        };
        const QPoint p = tree.labelOf(tree.rows[0]);
        if (byKey) {
            tree.SetFocusedNode(tree.rows[0]);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
            QApplication::sendEvent(&tree, &press);
        } else {
            tree.press(p, {}, Qt::RightButton);
            tree.release(p, {}, Qt::RightButton);
        }
        EXPECT_EQ(menu.PopupComponent(), &tree);
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Value"));
        EXPECT_TRUE(menu.isVisible());
        menu.close();
    }
}

TEST(TreeMouseTest, AMenuRequestEndsPendingClearEditAndDragOnceTheRightButtonIsUp)
{
    const TLazyTreeStates pending{tsClearPending, tsEditPending, tsOLEDragPending, tsVCLDragPending};
    Rows tree(2);
    const QPoint p = tree.labelOf(tree.rows[0]);
    tree.press(p, {}, Qt::RightButton);
    // The pending states are forced on after the press. A request arriving at press time leaves
    // them in place, and the release clears them.
    tree.SetTreeStates(tree.TreeStates() + pending);
    // X11 asks for the menu at the press: the states wait for the release.
    QContextMenuEvent atPress(QContextMenuEvent::Mouse, p, tree.viewport()->mapToGlobal(p));
    QApplication::sendEvent(&tree, &atPress);
    EXPECT_TRUE(tree.TreeStates().containsAll(pending));
    tree.release(p, {}, Qt::RightButton);
    EXPECT_FALSE(tree.TreeStates().containsAny(pending));
    // The menu key asks without a button.
    tree.SetTreeStates(tree.TreeStates() + pending);
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, p, tree.viewport()->mapToGlobal(p));
    QApplication::sendEvent(&tree, &fromKey);
    // A keyboard request clears the states at once and is left unaccepted, since this tree shows
    // no menu of its own.
    EXPECT_FALSE(fromKey.isAccepted()) << "no menu of the tree's own: the parent may show one";
    EXPECT_FALSE(tree.TreeStates().containsAny(pending));
}

// A request the tree's own menu does not answer goes on to its parent once,
// whether it comes with the press (X11) or after the release; a tree that
// shows its menu keeps the request.
TEST(TreeMouseTest, AMenuRequestTheTreeLeavesGoesOnToItsParent)
{
    struct Parent : QWidget {
        int requests = 0;
        void contextMenuEvent(QContextMenuEvent *event) override
        {
            ++requests;
            event->accept();
        }
    };
    // Four combinations: with a tree menu the parent hears nothing; without one, it hears the
    // request exactly once, whether it came at the press or after the release.
    for (const bool treeMenu : {false, true}) {
        for (const bool atPress : {true, false}) {
            Parent parent;
            Rows tree(2);
            tree.setParent(&parent);
            QMenu menu;
            menu.addAction(QStringLiteral("Delete"));
            if (treeMenu)
                tree.OnGetPopupMenu = [&](TreeSender, PLazyNode, TColumnIndex, QPoint, bool &, QMenu *&popup) {
                    popup = &menu;
                };
            const QPoint p = tree.labelOf(tree.rows[0]);
            // The request goes to the viewport, sent either before or after the release.
            QContextMenuEvent request(QContextMenuEvent::Mouse, p, tree.viewport()->mapToGlobal(p));
            tree.press(p, {}, Qt::RightButton);
            if (atPress)
                QApplication::sendEvent(tree.viewport(), &request);
            tree.release(p, {}, Qt::RightButton);
            if (!atPress)
                QApplication::sendEvent(tree.viewport(), &request);
            EXPECT_EQ(parent.requests, treeMenu ? 0 : 1) << "tree menu " << treeMenu << ", at press " << atPress;
            menu.close();
        }
    }
}

// The tree's own PopupMenu answers a request that OnGetPopupMenu leaves
// (right click with the request at the press or after the release, the menu
// key); the parent hears of none. A menu deleted first leaves the request to
// the parent.
TEST(TreeMouseTest, TheTreesPopupMenuAnswersARequestTheEventLeaves)
{
    struct Parent : QWidget {
        int requests = 0;
        void contextMenuEvent(QContextMenuEvent *event) override
        {
            ++requests;
            event->accept();
        }
    };
    enum class Ask { AtPress, AfterRelease, MenuKey };
    for (const bool deleted : {false, true}) {
        for (const Ask ask : {Ask::AtPress, Ask::AfterRelease, Ask::MenuKey}) {
            SCOPED_TRACE(testing::Message() << "ask " << int(ask) << ", deleted " << deleted);
            Parent parent;
            Rows tree(2);
            tree.setParent(&parent);
            auto menu = std::make_unique<QMenu>();
            menu->addAction(QStringLiteral("Delete"));
            tree.SetPopupMenu(menu.get());
            int asked = 0;
            tree.OnGetPopupMenu = [&](TreeSender, PLazyNode, TColumnIndex, QPoint, bool &, QMenu *&) { ++asked; };
            // Resetting the unique_ptr deletes the menu after SetPopupMenu. PopupMenu must then
            // return nullptr, as the check against menu.get() shows.
            if (deleted)
                menu.reset();
            const QPoint p = tree.labelOf(tree.rows[0]);
            QContextMenuEvent request(QContextMenuEvent::Mouse, p, tree.viewport()->mapToGlobal(p));
            if (ask == Ask::MenuKey) {
                tree.SetFocusedNode(tree.rows[0]);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
                QApplication::sendEvent(&tree, &press);
            } else {
                tree.press(p, {}, Qt::RightButton);
                if (ask == Ask::AtPress)
                    QApplication::sendEvent(tree.viewport(), &request);
                tree.release(p, {}, Qt::RightButton);
                if (ask == Ask::AfterRelease)
                    QApplication::sendEvent(tree.viewport(), &request);
            }
            // The menu key asks the event always; a right click only a
            // tree without a menu of its own.
            EXPECT_EQ(asked > 0, ask == Ask::MenuKey || !menu);
            EXPECT_EQ(tree.PopupMenu(), menu.get());
            // With a menu, it is shown and the parent hears nothing. Without one, the right-click
            // cases reach the parent once, and the menu key case checks nothing further.
            if (menu) {
                EXPECT_TRUE(menu->isVisible());
                EXPECT_EQ(parent.requests, 0);
                menu->close();
            } else if (ask != Ask::MenuKey) {
                EXPECT_EQ(parent.requests, 1);
            }
        }
    }
}

// A right click shows the tree's own menu when it has one, without asking
// the event, whose menu shows only on a tree without one.
TEST(TreeMouseTest, ARightClickShowsTheTreesOwnMenuBeforeTheEventsMenu)
{
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        Rows tree(2);
        QMenu treeMenu;
        QMenu eventMenu;
        treeMenu.addAction(QStringLiteral("Tree"));
        eventMenu.addAction(QStringLiteral("Event"));
        // When the tree has its own menu, OnGetPopupMenu is never called and only treeMenu shows;
        // otherwise the event's menu shows instead.
        if (own)
            tree.SetPopupMenu(&treeMenu);
        int asked = 0;
        tree.OnGetPopupMenu = [&](TreeSender, PLazyNode, TColumnIndex, QPoint, bool &, QMenu *&Menu) {
            ++asked;
            Menu = &eventMenu;
        };
        const QPoint p = tree.labelOf(tree.rows[0]);
        tree.press(p, {}, Qt::RightButton);
        QContextMenuEvent request(QContextMenuEvent::Mouse, p, tree.viewport()->mapToGlobal(p));
        QApplication::sendEvent(tree.viewport(), &request);
        tree.release(p, {}, Qt::RightButton);
        EXPECT_EQ(asked, own ? 0 : 1);
        EXPECT_EQ(treeMenu.isVisible(), own);
        EXPECT_EQ(eventMenu.isVisible(), !own);
        treeMenu.close();
        eventMenu.close();
    }
}

// ---- Double click, wheel ------------------------------------------------------------

TEST(TreeMouseTest, ADoubleClickOnALabelTogglesTheNodeAndOnEmptySpaceNothing)
{
    Rows tree(2);
    tree.AddChild(tree.rows[0]);
    // rows[0] has a child, so a double click on its label expands it and a second collapses it. A
    // double click in the empty space at the bottom leaves it collapsed.
    tree.doubleClick(tree.labelOf(tree.rows[0]));
    EXPECT_TRUE(tree.GetExpanded(tree.rows[0]));
    tree.doubleClick(tree.labelOf(tree.rows[0]));
    EXPECT_FALSE(tree.GetExpanded(tree.rows[0]));
    tree.doubleClick({20, tree.ClientHeight() - 2});
    EXPECT_FALSE(tree.GetExpanded(tree.rows[0]));
}

// A click reports its column when the press and the release hit the same
// one; a double click reports the column of the press, also none (-1) in a
// tree without columns.
TEST(TreeMouseTest, ColumnClicksNameTheColumnPressedAndReleasedIn)
{
    struct Case {
        const char *name;
        bool columns;
        int pressX, releaseX;
        bool doubleClick;
        std::vector<TColumnIndex> clicks, doubleClicks;
    };
    // A click names its column only when press and release share it: x 150 lies in column 1 (100
    // to 199) and x 50 in column 0. Without columns a click reports nothing, but a double click
    // reports NoColumn.
    const Case cases[] = {
        {"click in column 1", true, 150, 150, false, {1}, {}},
        {"pressed in 0, released in 1", true, 50, 150, false, {}, {}},
        {"double click in column 1", true, 150, 150, true, {}, {1}},
        {"click without columns", false, 50, 50, false, {}, {}},
        {"double click without columns", false, 50, 50, true, {}, {NoColumn}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rows tree(2);
        if (c.columns)
            for (int i = 0; i < 2; ++i)
                tree.Header()->Columns().Add().SetWidth(100);
        std::vector<TColumnIndex> clicks, doubleClicks;
        tree.OnColumnClick = [&](TreeSender, TColumnIndex column, TShiftState) { clicks.push_back(column); };
        tree.OnColumnDblClick = [&](TreeSender, TColumnIndex column, TShiftState) { doubleClicks.push_back(column); };
        const int y = tree.labelOf(tree.rows[0]).y();
        if (c.doubleClick)
            tree.doubleClick({c.pressX, y});
        else {
            tree.press({c.pressX, y});
            tree.release({c.releaseX, y});
        }
        // For double clicks only doubleClicks is compared.
        if (!c.doubleClick) {
            EXPECT_EQ(clicks, c.clicks);
        }
        EXPECT_EQ(doubleClicks, c.doubleClicks);
    }
}

// With toToggleOnDblClick a double click on a label is the toggle, a leaf's
// as well: it is reported as opened, and no editor opens on it.
TEST(TreeMouseTest, ADoubleClickTogglesALeafTooAndOpensNoEditorThen)
{
    Rows tree(2);
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toToggleOnDblClick
                                      + TLTMiscOption::toEditable + TLTMiscOption::toEditOnDblClick);
    // The window is made active and the tree focused so an editor could open, and the check shows
    // that none does.
    QApplication::setActiveWindow(&tree);
    tree.setFocus();
    std::vector<PLazyNode> expanded;
    tree.OnExpanded = [&](TreeSender, PLazyNode node) { expanded.push_back(node); };
    const QPoint label = tree.labelOf(tree.rows[1]);
    tree.click(label);
    ASSERT_EQ(tree.FocusedNode(), tree.rows[1]);
    tree.doubleClick(label);
    QCoreApplication::processEvents();
    // rows[1] has no children, yet OnExpanded reports it exactly once.
    EXPECT_EQ(expanded, std::vector<PLazyNode>{tree.rows[1]});
    EXPECT_FALSE(tree.IsEditing());
}

// A second click on the focused, selected node and a double click on it open
// an editor only where the cell may be edited: toEditOnClick and
// toEditOnDblClick say how, toEditable whether.
TEST(TreeMouseTest, ClicksOpenAnEditorOnlyInAnEditableTree)
{
    for (const bool editable : {false, true}) {
        for (const bool doubleClick : {false, true}) {
            Rows tree(2);
            TLTMiscOptions misc = tree.TreeOptions().MiscOptions() + TLTMiscOption::toEditOnClick
                                  + TLTMiscOption::toEditOnDblClick - TLTMiscOption::toToggleOnDblClick;
            tree.TreeOptions().SetMiscOptions(editable ? misc + TLTMiscOption::toEditable : misc);
            // With no edit delay, the processEvents call below is enough for a pending edit to
            // start.
            tree.SetEditDelay(0);
            // The second click edits only in the focused tree.
            QApplication::setActiveWindow(&tree);
            // Focus is checked before any click, since without it no case could edit.
            tree.setFocus();
            ASSERT_TRUE(tree.Focused());
            const QPoint label = tree.labelOf(tree.rows[1]);
            tree.click(label);
            ASSERT_EQ(tree.FocusedNode(), tree.rows[1]);
            if (doubleClick)
                tree.doubleClick(label);
            else
                tree.click(label);
            QCoreApplication::processEvents();
            EXPECT_EQ(tree.IsEditing(), editable) << editable << doubleClick;
            tree.CancelEditNode();
        }
    }
}

// The editor a click opens is the clicked cell's: its column and its text.
TEST(TreeMouseTest, AClickOpensTheEditorInTheClickedColumn)
{
    Rows tree(2);
    tree.resize(300, 100);
    for (const int width : {100, 100})
        tree.Header()->Columns().Add().SetWidth(width);
    tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType Type, QString &Text) {
        if (Type == TLSTTextType::ttNormal)
            Text = Column == 1 ? QStringLiteral("second cell") : QStringLiteral("first cell");
    };
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOption::toEditable
                                      + TLTMiscOption::toEditOnDblClick - TLTMiscOption::toEditOnClick
                                      - TLTMiscOption::toToggleOnDblClick);
    tree.TreeOptions().SetSelectionOptions(tree.TreeOptions().SelectionOptions() + TLTSelectionOption::toExtendedFocus);
    QApplication::setActiveWindow(&tree);
    tree.setFocus();
    // x 130 lies in column 1, which the click focuses through toExtendedFocus. Only the double
    // click edits, because toEditOnClick is off.
    const QPoint cell(130, tree.labelOf(tree.rows[1]).y());
    tree.click(cell);
    ASSERT_EQ(tree.FocusedColumn(), 1);
    tree.doubleClick(cell);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tree.IsEditing());
    EXPECT_EQ(tree.EditColumn(), 1);
    // The editor must hold the clicked cell's normal text, second cell.
    auto *link = dynamic_cast<TStringEditLink *>(tree.EditLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Editor()->EditText(), QStringLiteral("second cell"));
    tree.CancelEditNode();
}

TEST(TreeMouseTest, TheWheelScrollsByLinesAPageWithCtrlAndSidewaysWithShift)
{
    const int lines = QApplication::wheelScrollLines();
    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
    };
    // Worked: with 3 wheel lines a step is 3 * 18 = 54, so -120 changes OffsetY by -54, 120 by 54
    // and -60 by int(54 * -0.5) = -27. Ctrl makes the step one client height, Shift turns it
    // sideways, and both together make it one client width.
    const Case cases[] = {
        {-120, {}},
        {120, {}},
        {-60, {}},
        {-120, Qt::ControlModifier},
        {-120, Qt::ShiftModifier},
        {-120, Qt::ShiftModifier | Qt::ControlModifier},
    };
    for (const Case &c : cases) {
        // Long captions and forty rows, with the view started at (-300, -300), leave room to
        // scroll either way on both axes.
        Rows tree(40, QString(200, QLatin1Char('w')));
        tree.SetOffsetXY({-300, -300});
        const bool sideways = c.modifiers & Qt::ShiftModifier;
        const bool page = c.modifiers & Qt::ControlModifier;
        // A line is a default node height down, an indentation sideways.
        const int step = page ? (sideways ? tree.ClientWidth() : tree.ClientHeight()) : lines * 18;
        // The delta over 120 scales the step per notch, so half a notch gives half a step,
        // truncated towards zero.
        const int change = int(step * (c.delta / 120.0));
        const QPoint before = tree.OffsetXY();
        tree.wheel(c.delta, c.modifiers);
        EXPECT_EQ(tree.OffsetXY() - before, sideways ? QPoint(change, 0) : QPoint(0, change))
            << c.delta << " " << int(c.modifiers);
    }
}

// ---- Wheel panning ---------------------------------------------------------------

TEST(TreeMouseTest, AMiddleClickPansUntilTheNextClickAndAMovedOneUntilRelease)
{
    for (const bool moved : {false, true}) {
        Rows tree(40);
        const QPoint start(100, 50);
        // A middle press starts panning with a visible window, the LT_MOVENS cursor name and a
        // running timer.
        tree.press(start, {}, Qt::MiddleButton);
        ASSERT_TRUE(tree.IsWheelPanning());
        ASSERT_NE(tree.PanningWindow(), nullptr);
        EXPECT_TRUE(tree.PanningWindow()->isVisible());
        EXPECT_EQ(tree.PanningCursor(), QStringLiteral("LT_MOVENS"));
        EXPECT_TRUE(tree.AutoScrollTimer()->isActive());
        // Moving 30 pixels down switches the cursor name to LT_MOVES.
        if (moved) {
            tree.move(start + QPoint(0, 30));
            EXPECT_EQ(tree.PanningCursor(), QStringLiteral("LT_MOVES"));
        }
        // After a move, the release ends the panning; without a move, the panning runs on until
        // the next middle click.
        tree.release(moved ? start + QPoint(0, 30) : start, {}, Qt::MiddleButton);
        EXPECT_EQ(tree.IsWheelPanning(), !moved);
        if (!moved) {
            tree.press(start, {}, Qt::MiddleButton);
            tree.release(start, {}, Qt::MiddleButton);
        }
        // Whichever way it ends, no window is left, the timer is stopped and the cursor name is
        // empty.
        EXPECT_FALSE(tree.IsWheelPanning());
        EXPECT_EQ(tree.PanningWindow(), nullptr);
        EXPECT_FALSE(tree.AutoScrollTimer()->isActive());
        EXPECT_TRUE(tree.PanningCursor().isEmpty());
    }
}

// Left running by a click, the panning follows the mouse wherever it goes
// until the next click.
TEST(TreeMouseTest, APanningLeftRunningByAClickScrollsAsTheMouseMoves)
{
    Rows tree(40);
    const QPoint start(100, 50);
    tree.press(start, {}, Qt::MiddleButton);
    tree.release(start, {}, Qt::MiddleButton);
    const QPoint away = start + QPoint(0, 30);
    // After a click, plain moves keep steering the panning, and AutoScrollStep at 30 below the
    // start scrolls by 30 - 8 = 22.
    tree.move(away);
    EXPECT_TRUE(tree.IsWheelPanning());
    ASSERT_NE(tree.PanningWindow(), nullptr);
    EXPECT_EQ(tree.PanningCursor(), QStringLiteral("LT_MOVES"));
    tree.AutoScrollStep(away);
    EXPECT_EQ(tree.OffsetY(), -(30 - 8));
    tree.press(away, {}, Qt::MiddleButton);
    tree.release(away, {}, Qt::MiddleButton);
    EXPECT_FALSE(tree.IsWheelPanning());
    EXPECT_EQ(tree.PanningWindow(), nullptr);
}

TEST(TreeMouseTest, PanningStepsByTheDistanceBeyondItsDeadZone)
{
    Rows tree(40);
    const QPoint start(100, 50);
    tree.press(start, {}, Qt::MiddleButton);
    // Worked steps from -100: 30 below gives -100 - 22 = -122, and 20 above gives -122 + 12 =
    // -110. A step 5 below falls inside the 8 pixel dead zone and leaves -110.
    tree.SetOffsetY(-100);
    tree.AutoScrollStep(start + QPoint(0, 30));
    EXPECT_EQ(tree.OffsetY(), -100 - (30 - 8));
    tree.AutoScrollStep(start + QPoint(0, -20));
    EXPECT_EQ(tree.OffsetY(), -122 + (20 - 8));
    tree.AutoScrollStep(start + QPoint(0, 5));
    EXPECT_EQ(tree.OffsetY(), -110);
}

// The panning window shows its picture without the magenta background.
TEST(TreeMouseTest, ThePanningWindowShowsItsPictureWithoutTheMagenta)
{
    Rows tree(40);
    tree.press({100, 50}, {}, Qt::MiddleButton);
    ASSERT_NE(tree.PanningWindow(), nullptr);
    // The 32 by 32 picture and the window's mask are compared pixel by pixel. A pixel is in the
    // mask exactly when its colour, with alpha dropped by the 0xffffff mask, is not magenta.
    const QImage picture = platform::loadResourceImage(QStringLiteral("LT_MOVENS"));
    ASSERT_EQ(picture.size(), QSize(32, 32));
    const QRegion shape = tree.PanningWindow()->mask();
    int shown = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool magenta = (picture.pixel(x, y) & 0xffffff) == 0xff00ff;
            EXPECT_EQ(shape.contains(QPoint(x, y)), !magenta) << x << "," << y;
            shown += !magenta;
        }
    EXPECT_GT(shown, 0);
}

TEST(TreeMouseTest, ATreeThatFitsItsWindowDoesNotPan)
{
    Rows tree(2);
    // Two rows fit the view, so a middle press starts nothing.
    tree.press({50, 10}, {}, Qt::MiddleButton);
    EXPECT_FALSE(tree.IsWheelPanning());
    EXPECT_EQ(tree.PanningWindow(), nullptr);
}

// The panning window and the scrolling timer are handed out (const, but
// deletable): a caller that deletes them leaves the tree panning on.
TEST(TreeMouseTest, PanningGoesOnWhenTheCallerDeletesItsWindowOrTimer)
{
    for (const bool window : {true, false}) {
        Rows tree(40);
        const QPoint start(100, 50);
        tree.press(start, {}, Qt::MiddleButton);
        ASSERT_TRUE(tree.IsWheelPanning());
        // After the deletion, moves and steps must still work and a click must still end the
        // panning. The next press must create a fresh window and a running timer.
        if (window)
            delete tree.PanningWindow();
        else
            delete tree.AutoScrollTimer();
        tree.move(start + QPoint(0, 30));
        tree.AutoScrollStep(start + QPoint(0, 30));
        tree.press(start, {}, Qt::MiddleButton);
        tree.release(start, {}, Qt::MiddleButton);
        EXPECT_FALSE(tree.IsWheelPanning()) << window;
        tree.press(start, {}, Qt::MiddleButton);
        EXPECT_TRUE(tree.IsWheelPanning()) << window;
        EXPECT_NE(tree.PanningWindow(), nullptr);
        EXPECT_TRUE(tree.AutoScrollTimer() && tree.AutoScrollTimer()->isActive()) << window;
    }
}

TEST(TreeMouseTest, PanningEndsWithTheTree)
{
    auto *tree = new Rows(40);
    tree->press({100, 50}, {}, Qt::MiddleButton);
    // QPointer turns null when its object is destroyed, so both must go with the tree.
    QPointer<const QWidget> window = tree->PanningWindow();
    QPointer<const QTimer> timer = tree->AutoScrollTimer();
    ASSERT_TRUE(window);
    ASSERT_TRUE(timer && timer->isActive());
    delete tree;
    EXPECT_FALSE(window);
    EXPECT_FALSE(timer);
}

// ---- Hot tracking -------------------------------------------------------------------

TEST(TreeMouseTest, HotTrackingReportsEachChangeOnce)
{
    Rows tree(2);
    TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
    paint.include(TLTPaintOption::toHotTrack);
    tree.TreeOptions().SetPaintOptions(paint);
    std::vector<std::pair<PLazyNode, PLazyNode>> changes;
    tree.OnHotChange = [&](TreeSender, PLazyNode from, PLazyNode to) { changes.emplace_back(from, to); };
    // The second move stays within the same row and must report nothing; leaving the widget
    // reports the change to nullptr.
    tree.move(tree.labelOf(tree.rows[0]));
    tree.move(tree.labelOf(tree.rows[0]) + QPoint(1, 0));
    tree.move(tree.labelOf(tree.rows[1]));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tree, &leave);
    using Change = std::pair<PLazyNode, PLazyNode>;
    const std::vector<Change> expected{{nullptr, tree.rows[0]}, {tree.rows[0], tree.rows[1]}, {tree.rows[1], nullptr}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(tree.HotNode(), nullptr);
}

// Under the explorer look the expand button is part of the hot row: its
// arrow lights up; elsewhere the button leaves the row as it is.
TEST(TreeMouseTest, TheExpandButtonMakesItsNodeHotUnderTheExplorerLookOnly)
{
    const testsupport::ThemedLook themed;
    for (const bool explorer : {true, false}) {
        Rows tree(2);
        TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
        paint += {TLTPaintOption::toHotTrack, TLTPaintOption::toThemeAware};
        if (explorer)
            paint.include(TLTPaintOption::toUseExplorerTheme);
        else
            paint.exclude(TLTPaintOption::toUseExplorerTheme);
        tree.TreeOptions().SetPaintOptions(paint);
        tree.SetHasChildren(tree.rows[0], true);
        std::vector<PLazyNode> reported;
        tree.OnHotChange = [&](TreeSender, PLazyNode, PLazyNode to) { reported.push_back(to); };
        // rows[0] is given children so it has a button, and the pointer goes on the button's exact
        // area.
        const QPoint button = tree.pointWith(tree.rows[0], THitPosition::hiOnItemButtonExact);
        ASSERT_GE(button.x(), 0);
        tree.move(button);
        // Under the explorer look, hovering makes rows[0] hot with its button hit and is reported
        // once; otherwise nothing is hot and nothing is reported.
        EXPECT_EQ(tree.HotNode(), explorer ? tree.rows[0] : nullptr) << explorer;
        EXPECT_EQ(tree.HotNodeButtonHit(), explorer) << explorer;
        EXPECT_EQ(reported, explorer ? std::vector<PLazyNode>{tree.rows[0]} : std::vector<PLazyNode>{}) << explorer;
    }
}

// Scrolling under a pointer that stays puts another row under it: that row
// is hot, without the pointer moving.
TEST(TreeMouseTest, ScrollingUnderTheMouseMovesTheHotNode)
{
    Rows tree(40);
    TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
    paint.include(TLTPaintOption::toHotTrack);
    tree.TreeOptions().SetPaintOptions(paint);
    const QPoint at = tree.labelOf(tree.rows[0]);
    // The viewport is marked as under the mouse and the real cursor is moved onto the label. The
    // guard stops where the platform does not keep a pointer position.
    tree.viewport()->setAttribute(Qt::WA_UnderMouse);
    QCursor::setPos(tree.viewport()->mapToGlobal(at));
    ASSERT_EQ(tree.viewport()->mapFromGlobal(QCursor::pos()), at) << "the platform keeps no pointer";
    tree.move(at);
    ASSERT_EQ(tree.HotNode(), tree.rows[0]);
    // Scrolling by three node heights puts rows[3] under the unmoved pointer, and it must become
    // hot without any move event.
    tree.SetOffsetY(-3 * int(tree.GetNodeHeight(tree.rows[0])));
    EXPECT_EQ(tree.HotNode(), tree.rows[3]);
    // With the viewport no longer under the mouse, scrolling back leaves rows[3] hot.
    tree.viewport()->setAttribute(Qt::WA_UnderMouse, false);
    tree.SetOffsetY(0);
    EXPECT_EQ(tree.HotNode(), tree.rows[3]) << "a pointer elsewhere leaves the hot node alone";
}

} // namespace
} // namespace vtreetest
