/*
 * Tests the tree widget's drag and drop end to end without a real drag loop. DragTree is a
 * MouseProbe with numbered top nodes that allows every drag and offers its own node format;
 * acceptDrops installs handlers that record what a drop brings and insert it with ProcessDrop.
 * dropOn replays enter, move and drop on a viewport, and tests point the probe's dragLoop at it so
 * a drag started by dragFrom lands on a chosen tree at once. The last tests feed hand-made byte
 * blocks to the readers of dropped tree data and of tree references.
 */
#include "MouseProbe.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/widget/DragManager.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QtEndian>

namespace vtreetest {
namespace {

using enum TShiftStateItem;

// Fixture tree; each case builds a fresh one so selection, drop state and options never carry over
// between cases.
struct DragTree : MouseProbe {
    explicit DragTree(int count = 3)
    {
        // The labels are filled before addNodes adds the nodes.
        for (int i = 0; i < count; ++i)
            texts << QStringLiteral("node %1").arg(i);
        addNodes(count);
        // rows keeps the top nodes in their first order, so tests can name a node by its starting
        // index even after it has moved.
        for (PLazyNode n = GetFirst(); n; n = GetNextSibling(n))
            rows.push_back(n);
        // Allowing every drag lets a press and move on any node start one.
        OnDragAllowed = [](TreeSender, PLazyNode, TColumnIndex, bool &allowed) { allowed = true; };
        // A drag carries the formats the tree offers: its nodes among them.
        ClipboardFormats().Add(QLatin1String(CFSTR_LAZYTREE));
    }
    // Accepts every drag and inserts the tree data it carries where it is dropped.
    void acceptDrops()
    {
        // Accepting every position lets the drop reach OnDragDrop; a tree without any OnDragOver
        // handler never drops anything.
        OnDragOver = [](TreeSender, QObject *, TShiftState, TDragState, QPoint, TDropMode, int &, bool &accept) {
            accept = true;
        };
        OnDragDrop = [this](TreeSender, QObject *, IDataObject *data, const TFormatArray &formats, TShiftState, QPoint,
                            int &effect, TDropMode mode) {
            // Formats and effect are recorded as they arrive, before ProcessDrop may change the
            // effect.
            droppedFormats = formats;
            droppedEffect = effect;
            // Above maps to insert-before and below to insert-after; on the node, and every other
            // mode, adds the data as the target's last child.
            const TLTNodeAttachMode attach = mode == TDropMode::dmAbove   ? TLTNodeAttachMode::amInsertBefore
                                             : mode == TDropMode::dmBelow ? TLTNodeAttachMode::amInsertAfter
                                                                          : TLTNodeAttachMode::amAddChildLast;
            // processed stays false when the data holds no tree block to insert, such as plain
            // text from outside.
            processed = ProcessDrop(data, DropTargetNode(), effect, attach);
        };
    }
    // Presses on a node's label and moves past the drag threshold.
    void dragFrom(PLazyNode node)
    {
        // labelOf gives a point on the node's label, so the press hits the node itself.
        const QPoint p = labelOf(node);
        press(p);
        // Moving one pixel past the start distance is the least that starts a drag, e.g. a
        // distance of 10 moves 11 pixels down.
        move(p + QPoint(0, QApplication::startDragDistance() + 1));
    }
    // Counts top-level nodes only; children of a top node are not included.
    int topCount() { return int(RootNode()->ChildCount); }

    std::vector<PLazyNode> rows;
    TFormatArray droppedFormats;
    // -1 marks that no drop reached the handler.
    int droppedEffect = -1;
    bool processed = false;
};

// Enters, moves over and drops on the target at P; the action it answers.
Qt::DropAction dropOn(QAbstractScrollArea &target, const QMimeData *data, QPoint p, Qt::DropActions actions,
                      Qt::KeyboardModifiers modifiers = {})
{
    // The events go to the viewport in the order a real drag sends them; the answer is the drop's
    // action only when the drop was accepted, otherwise IgnoreAction.
    QDragEnterEvent enter(p, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent over(p, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &over);
    QDropEvent drop(QPointF(p), actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST(TreeDragDropTest, TheSuggestedEffectFollowsTheSourceTheKeysAndTheAllowedEffects)
{
    // SuggestDropEffect is given this tree as the source for a drag within itself and nullptr for
    // one from elsewhere.
    DragTree tree;
    const int copyMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const int all = copyMove | DROPEFFECT_LINK;
    struct Case {
        bool sameTree;
        TShiftState shift;
        int allowed;
        int expected;
    };
    // Within the tree the default is move, Ctrl copies, and Ctrl+Shift or Alt link when linking is
    // allowed (Ctrl+Shift falls back to move otherwise); from elsewhere the default is copy and
    // Shift moves; a lone allowed link is kept.
    const Case cases[] = {
        {true, {}, copyMove, DROPEFFECT_MOVE},
        {true, {ssCtrl}, copyMove, DROPEFFECT_COPY},
        {true, {ssCtrl, ssShift}, copyMove, DROPEFFECT_MOVE},
        {true, {ssCtrl, ssShift}, all, DROPEFFECT_LINK},
        {true, {ssAlt}, all, DROPEFFECT_LINK},
        {false, {}, copyMove, DROPEFFECT_COPY},
        {false, {ssShift}, copyMove, DROPEFFECT_MOVE},
        {false, {}, DROPEFFECT_LINK, DROPEFFECT_LINK},
        // Without the default's own effect the allowed ones stand.
        {true, {}, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY | DROPEFFECT_LINK},
        {true, {ssShift}, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY | DROPEFFECT_LINK},
        {true, {ssCtrl}, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {false, {}, DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_MOVE | DROPEFFECT_LINK},
    };
    // The case's source and allowed set are streamed so a failure names its row.
    for (const Case &c : cases)
        EXPECT_EQ(tree.SuggestDropEffect(c.sameTree ? &tree : nullptr, c.shift, c.allowed), c.expected)
            << c.sameTree << " " << c.allowed;
}

// A drag runs on while one button is held and is cancelled when the left
// and the right button are both down; the watch goes with the drag.
TEST(TreeDragDropTest, BothButtonsDownCancelADrag)
{
    // The press goes to an unrelated widget; the watch sees it all the same.
    QWidget target;
    const struct {
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        int cancels;
    } cases[] = {
        {Qt::LeftButton, Qt::LeftButton, 0},
        {Qt::RightButton, Qt::RightButton, 0},
        {Qt::RightButton, Qt::LeftButton | Qt::RightButton, 1},
        {Qt::LeftButton, Qt::LeftButton | Qt::RightButton, 1},
        {Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton, 0},
    };
    for (const auto &c : cases) {
        int cancels = 0;
        {
            // The watch lives only inside this block; its callback counts the cancels.
            const TDragContinueWatch watch([&cancels] { ++cancels; });
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), c.button, c.buttons, {});
            QApplication::sendEvent(&target, &press);
        }
        // The same press after the watch is gone must add nothing, so a cancel is counted only
        // while the watch exists.
        QMouseEvent after(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), c.button, c.buttons, {});
        QApplication::sendEvent(&target, &after);
        EXPECT_EQ(cancels, c.cancels) << int(c.buttons);
    }
}

TEST(TreeDragDropTest, TheDropModeIsOnTheNodeAboveOrBelowByWhereThePointIs)
{
    struct Case {
        bool dropMarks;
        int x; // -1: the label's middle
        int dy;
        TDropMode entering, moving;
    };
    using enum TDropMode;
    // Entering judges the node without the drop marks; moving with them.
    const Case cases[] = {
        {true, -1, 0, dmOnNode, dmOnNode},   {true, 190, -5, dmAbove, dmAbove},  {true, 190, 5, dmBelow, dmBelow},
        {false, 190, -5, dmAbove, dmOnNode}, {false, 190, 5, dmBelow, dmOnNode},
    };
    for (const Case &c : cases) {
        DragTree tree;
        tree.acceptDrops();
        std::vector<TDropMode> asked;
        // Replaces the handler from acceptDrops to record the mode each call is asked with.
        tree.OnDragOver = [&](TreeSender, QObject *, TShiftState, TDragState, QPoint, TDropMode mode, int &,
                              bool &accept) {
            asked.push_back(mode);
            accept = true;
        };
        TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
        // Turning off the drop mark painting is what makes moving judge the row as on the node.
        if (!c.dropMarks)
            paint.exclude(TLTPaintOption::toShowDropmark);
        tree.TreeOptions().SetPaintOptions(paint);
        // Plain text, so the drag does not come from a tree.
        QMimeData text;
        text.setText(QStringLiteral("x"));
        const QPoint label = tree.labelOf(tree.rows[1]);
        const QPoint p(c.x < 0 ? label.x() : c.x, label.y() + c.dy);
        QDragEnterEvent enter(p, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &enter);
        EXPECT_EQ(tree.LastDropMode(), c.entering) << c.dropMarks << " " << c.x << " " << c.dy;
        EXPECT_EQ(tree.DropTargetNode(), tree.rows[1]);
        QDragMoveEvent over(p, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &over);
        EXPECT_EQ(tree.LastDropMode(), c.moving) << c.dropMarks << " " << c.x << " " << c.dy;
        // The entering drag is asked with the mode the last one left.
        EXPECT_EQ(asked, (std::vector<TDropMode>{dmNowhere, c.moving}));
    }
}

TEST(TreeDragDropTest, ARefusedEnteringDragTakesNoDropTarget)
{
    for (const bool accepted : {true, false}) {
        DragTree tree;
        tree.acceptDrops();
        tree.OnDragOver = [&](TreeSender, QObject *, TShiftState, TDragState, QPoint, TDropMode, int &, bool &accept) {
            accept = accepted;
        };
        QMimeData text;
        text.setText(QStringLiteral("x"));
        QDragEnterEvent enter(tree.labelOf(tree.rows[1]), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &enter);
        // A refused enter takes no drop target and leaves the mode at dmNowhere.
        EXPECT_EQ(tree.DropTargetNode(), accepted ? tree.rows[1] : nullptr) << accepted;
        EXPECT_EQ(tree.LastDropMode(), accepted ? TDropMode::dmOnNode : TDropMode::dmNowhere) << accepted;
    }
}

TEST(TreeDragDropTest, WithoutADragOverHandlerNothingIsEverDropped)
{
    // No acceptDrops here: OnDragOver stays unset while OnDragDrop counts calls.
    DragTree tree;
    int drops = 0;
    tree.OnDragDrop = [&](TreeSender, QObject *, IDataObject *, const TFormatArray &, TShiftState, QPoint, int &,
                          TDropMode) { ++drops; };
    QMimeData text;
    text.setText(QStringLiteral("x"));
    EXPECT_EQ(dropOn(tree, &text, tree.labelOf(tree.rows[0]), Qt::CopyAction | Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(drops, 0);
}

TEST(TreeDragDropTest, ACollapsedDropTargetWithChildrenExpandsAfterTheDelay)
{
    for (const bool autoExpand : {true, false}) {
        DragTree tree;
        tree.acceptDrops();
        // The child gives rows[1] something to expand; it starts collapsed.
        tree.AddChild(tree.rows[1]);
        TLTAutoOptions options = tree.TreeOptions().AutoOptions();
        if (!autoExpand)
            options.exclude(TLTAutoOption::toAutoDropExpand);
        tree.TreeOptions().SetAutoOptions(options);
        QMimeData text;
        text.setText(QStringLiteral("x"));
        // The timer starts as a drag moves onto the node.
        QDragEnterEvent enter(tree.labelOf(tree.rows[0]), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &enter);
        QDragMoveEvent over(tree.labelOf(tree.rows[1]), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(tree.viewport(), &over);
        // The timer may not exist at all when auto expanding is off, hence the null check.
        const QTimer *timer = tree.AutoExpandTimer();
        EXPECT_EQ(timer && timer->isActive(), autoExpand);
        if (autoExpand) {
            EXPECT_EQ(timer->interval(), int(tree.AutoExpandDelay()));
            // Expanding directly stands in for waiting out the delay.
            tree.ExpandDropTarget();
        }
        EXPECT_EQ(tree.GetExpanded(tree.rows[1]), autoExpand);
    }
}

TEST(TreeDragDropTest, ADragNearTheBottomScrollsAndLeavingForgetsTheTarget)
{
    // Forty nodes, so there is room to scroll down.
    DragTree tree(40);
    tree.acceptDrops();
    std::vector<TDragState> states;
    tree.OnDragOver = [&](TreeSender, QObject *, TShiftState, TDragState state, QPoint, TDropMode, int &,
                          bool &accept) {
        states.push_back(state);
        accept = true;
    };
    TLTAutoOptions options = tree.TreeOptions().AutoOptions();
    options.include(TLTAutoOption::toAutoScroll);
    tree.TreeOptions().SetAutoOptions(options);
    // A zero delay lets the first drag-over near the edge scroll.
    tree.SetAutoScrollDelay(0);
    QMimeData text;
    text.setText(QStringLiteral("x"));
    // Two pixels above the bottom lies inside the edge zone.
    const QPoint bottom(20, tree.ClientHeight() - 2);
    QDragEnterEvent enter(bottom, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent over(bottom, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &over);
    // A negative vertical offset means the content moved up, showing rows further down.
    EXPECT_LT(tree.OffsetY(), 0) << "one step down per drag-over near the edge";
    EXPECT_NE(tree.DropTargetNode(), nullptr);
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree.viewport(), &leave);
    EXPECT_EQ(tree.DropTargetNode(), nullptr);
    using enum TDragState;
    // The leave is reported to OnDragOver as dsDragLeave after the enter and the move.
    EXPECT_EQ(states, (std::vector<TDragState>{dsDragEnter, dsDragMove, dsDragLeave}));
}

TEST(TreeDragDropTest, NodesAreCopiedToAnotherTreeAndMovedWithShift)
{
    for (const bool move : {false, true}) {
        DragTree source;
        // The target has a single node, rows[0], which the drop lands in.
        DragTree target(1);
        target.acceptDrops();
        // The child shows that the dropped node brings its subtree.
        source.AddChild(source.rows[1]);
        // The drag runs synchronously into the target; Shift asks for a move, no key for the
        // default copy.
        source.dragLoop = [&](QDrag &drag, Qt::DropActions allowed) {
            return dropOn(target, drag.mimeData(), target.labelOf(target.rows[0]), allowed,
                          move ? Qt::ShiftModifier : Qt::NoModifier);
        };
        source.dragFrom(source.rows[1]);
        ASSERT_EQ(source.drags, 1);
        EXPECT_TRUE(target.processed);
        EXPECT_EQ(target.droppedEffect, move ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
        PLazyNode dropped = target.rows[0]->FirstChild;
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->ChildCount, 1u) << "the subtree comes along";
        // A move takes rows[1] out of the source's top level, so 3 becomes 2.
        EXPECT_EQ(source.topCount(), move ? 2 : 3);
        // The move was complete at the target: nothing was left to delete.
        EXPECT_EQ(source.LastDragEffect(), move ? DROPEFFECT_NONE : DROPEFFECT_COPY);
        EXPECT_FALSE(source.Dragging());
    }
}

TEST(TreeDragDropTest, ANodeDraggedWithinItsTreeMovesAboveBelowOrIntoTheTarget)
{
    struct Case {
        int dy;
        int x;                  // -1: the label
        std::vector<int> order; // the top nodes afterwards, by their first index
        bool child;
    };
    // On the label rows[0] becomes rows[2]'s child, leaving 1, 2, 3 on top; five pixels above or
    // below, off the label, it lands before or after rows[2].
    const Case cases[] = {
        {0, -1, {1, 2, 3}, true},
        {-5, 190, {1, 0, 2, 3}, false},
        {5, 190, {1, 2, 0, 3}, false},
    };
    for (const Case &c : cases) {
        DragTree tree(4);
        tree.acceptDrops();
        // A copy of the starting rows, to turn nodes back into their first indexes.
        std::vector<PLazyNode> rows = tree.rows;
        const QPoint label = tree.labelOf(rows[2]);
        const QPoint p(c.x < 0 ? label.x() : c.x, label.y() + c.dy);
        // The drop point is captured by reference, so the loop computes it before the drag starts.
        tree.dragLoop = [&](QDrag &drag, Qt::DropActions allowed) { return dropOn(tree, drag.mimeData(), p, allowed); };
        tree.dragFrom(rows[0]);
        std::vector<int> order;
        for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n))
            order.push_back(int(std::find(rows.begin(), rows.end(), n) - rows.begin()));
        EXPECT_EQ(order, c.order) << c.dy;
        EXPECT_EQ(rows[2]->FirstChild == rows[0], c.child);
    }
}

// A move within the tree takes the nodes the drag started with, whatever
// the drop's handler selects or deletes before it moves them.
TEST(TreeDragDropTest, AMoveWithinTheTreeTakesTheNodesTheDragStartedWith)
{
    struct Case {
        const char *handler;
        bool deleteSecond;
        std::vector<int> top;      // the top nodes afterwards, by their first index
        std::vector<int> children; // the target's children
    };
    // With rows 0 and 1 selected, dragging rows[0] moves both under rows[2] even after the handler
    // reselects; a node the handler deletes is simply not moved.
    const Case cases[] = {
        {"selects the target", false, {2, 3}, {0, 1}},
        {"deletes a dragged node", true, {2, 3}, {0}},
    };
    for (const Case &c : cases) {
        DragTree tree(4);
        tree.acceptDrops();
        TLTSelectionOptions selection = tree.TreeOptions().SelectionOptions();
        selection.include(TLTSelectionOption::toMultiSelect);
        tree.TreeOptions().SetSelectionOptions(selection);
        const std::vector<PLazyNode> rows = tree.rows;
        tree.SetSelected(rows[0], true);
        tree.SetSelected(rows[1], true);
        tree.OnDragDrop = [&](TreeSender, QObject *, IDataObject *data, const TFormatArray &, TShiftState, QPoint,
                              int &effect, TDropMode) {
            // Deleting one of the dragged nodes before ProcessDrop must leave only the other to
            // move.
            if (c.deleteSecond)
                tree.DeleteNode(rows[1]);
            tree.ClearSelection();
            tree.SetSelected(rows[2], true);
            tree.ProcessDrop(data, rows[2], effect, TLTNodeAttachMode::amAddChildLast);
        };
        tree.dragLoop = [&](QDrag &drag, Qt::DropActions allowed) {
            return dropOn(tree, drag.mimeData(), tree.labelOf(rows[2]), allowed);
        };
        tree.dragFrom(rows[0]);
        auto indexes = [&](PLazyNode first) {
            std::vector<int> out;
            for (PLazyNode n = first; n; n = tree.GetNextSibling(n))
                out.push_back(int(std::find(rows.begin(), rows.end(), n) - rows.begin()));
            return out;
        };
        EXPECT_EQ(indexes(tree.GetFirst()), c.top) << c.handler;
        EXPECT_EQ(indexes(tree.GetFirstChild(rows[2])), c.children) << c.handler;
        // Once the drag has ended no dragged selection is left behind.
        EXPECT_TRUE(tree.DragSelection().empty()) << c.handler;
    }
}

TEST(TreeDragDropTest, AMoveTakenElsewhereDeletesTheDraggedNodesWhenAsked)
{
    for (const bool autoDelete : {true, false}) {
        DragTree tree;
        TLTAutoOptions options = tree.TreeOptions().AutoOptions();
        if (!autoDelete)
            options.exclude(TLTAutoOption::toAutoDeleteMovedNodes);
        tree.TreeOptions().SetAutoOptions(options);
        QSize pixmap;
        QPoint hotSpot;
        // Answering a move with no drop anywhere stands for another application taking the nodes.
        tree.dragLoop = [&](QDrag &drag, Qt::DropActions) {
            pixmap = drag.pixmap().size();
            hotSpot = drag.hotSpot();
            return Qt::MoveAction;
        };
        tree.dragFrom(tree.rows[1]);
        EXPECT_EQ(pixmap, QSize(tree.DragWidth(), tree.DragHeight())) << "the drag shows the nodes' picture";
        // The hot spot is the picture's centre, e.g. a 100 by 40 picture gives (50, 20).
        EXPECT_EQ(hotSpot, QPoint(tree.DragWidth() / 2, tree.DragHeight() / 2));
        EXPECT_EQ(tree.LastDragEffect(), DROPEFFECT_MOVE);
        // With automatic deletion the moved rows[1] is removed, 3 nodes becoming 2.
        EXPECT_EQ(tree.topCount(), autoDelete ? 2 : 3);
        // The drag offered copy and move, not link.
        EXPECT_EQ(tree.lastAllowed, Qt::CopyAction | Qt::MoveAction);
    }
}

TEST(TreeDragDropTest, DataFromOutsideReachesTheDropEventWithItsFormats)
{
    DragTree tree;
    tree.acceptDrops();
    QMimeData text;
    // Plain text carries no tree block, only its own format.
    text.setText(QStringLiteral("meter 7"));
    EXPECT_EQ(dropOn(tree, &text, tree.labelOf(tree.rows[0]), Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    // Formats are named by their MIME types.
    EXPECT_EQ(tree.droppedFormats, QStringList{QStringLiteral("text/plain")});
    // Though move is allowed, data from outside defaults to copy.
    EXPECT_EQ(tree.droppedEffect, DROPEFFECT_COPY);
    EXPECT_FALSE(tree.processed) << "no tree data to insert";
    EXPECT_EQ(tree.topCount(), 3);
}

// ---- Dropped bytes --------------------------------------------------------------------

QByteArray withSizeField(QByteArray payload, std::int32_t size)
{
    // Overwrites the payload's first four bytes with a little-endian size; the payload must
    // already hold at least four bytes.
    qToLittleEndian(size, payload.data());
    return payload;
}

TEST(TreeDragDropTest, TreeDataIsReadNoFurtherThanTheBytesPresent)
{
    const QByteArray records("ABCDEF");
    // A block whose leading field holds the length of the records that follow.
    const QByteArray payload = treeDataBlock(records);
    struct Case {
        QByteArray bytes;
        QByteArray expected;
    };
    // A size of 3 reads the first three bytes; an oversized one stops at the six present; zero,
    // negative, a block too short for its field, and empty input read nothing.
    const Case cases[] = {
        {payload, records},
        {withSizeField(payload, 3), QByteArray("ABC")},
        {withSizeField(payload, 0x7fffffff), records},
        {withSizeField(payload, 0), {}},
        {withSizeField(payload, -5), {}},
        {QByteArray("\x06\x00", 2), {}},
        {{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(treeDataRecords(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

TEST(TreeDragDropTest, ADropWhoseSizeFieldOverstatesItsBytesInsertsWhatIsThereOrNothing)
{
    DragTree source;
    source.AddChild(source.rows[1]);
    // Selecting rows[1] makes the drag data carry it together with its child.
    source.SetSelected(source.rows[1], true);
    // The caller owns the returned data object.
    std::unique_ptr<QMimeData> data(source.DragDataObject());
    const QByteArray whole = data->data(treeDataMimeType());
    struct Case {
        QByteArray bytes;
        bool inserted;
    };
    // An oversized field over complete records still inserts; half a block or six bytes insert
    // nothing.
    const Case cases[] = {
        {withSizeField(whole, 0x7fffffff), true},
        {withSizeField(whole.left(whole.size() / 2), 0x7fffffff), false},
        {withSizeField(whole.left(6), 1 << 30), false},
    };
    for (const Case &c : cases) {
        DragTree target(1);
        QMimeData dropped;
        dropped.setData(treeDataMimeType(), c.bytes);
        // Starting at copy shows the failed drop resetting the effect to none.
        int effect = DROPEFFECT_COPY;
        EXPECT_EQ(target.ProcessDrop(&dropped, target.rows[0], effect, TLTNodeAttachMode::amAddChildLast), c.inserted);
        EXPECT_EQ(target.rows[0]->ChildCount, c.inserted ? 1u : 0u);
        EXPECT_EQ(effect, c.inserted ? DROPEFFECT_COPY : DROPEFFECT_NONE);
    }
}

TEST(TreeDragDropTest, AReferenceNamesATreeOnlyInThisProcessAndOnlyTheOneComparedWith)
{
    DragTree tree;
    DragTree other;
    const QByteArray reference = treeReferenceOf(tree);
    QByteArray foreign = reference;
    // Flipping bits of the first byte yields a reference that matches no tree.
    foreign[0] = char(foreign[0] ^ 0x55);
    EXPECT_EQ(referencedTree(reference, &tree), &tree);
    EXPECT_EQ(referencedTree(reference, &other), nullptr);
    EXPECT_EQ(referencedTree(foreign, &tree), nullptr);
    // Eight bytes alone are too short to name a tree.
    EXPECT_EQ(referencedTree(reference.left(8), &tree), nullptr);
    // With no tree to compare against, nothing is named.
    EXPECT_EQ(referencedTree(reference, nullptr), nullptr);
}

} // namespace
} // namespace vtreetest
