// What a drag carries: the tree's data object with every format it offers,
// rendered when a reader asks; the drag manager the tree makes or is given;
// and the platform's own kind of drag, which carries no data at all.
#include "MouseProbe.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/widget/DragManager.h"
#include "controls/vtree/widget/LazyDataObject.h"
#include "platform/HandlerGuard.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include <stdexcept>

namespace vtreetest {
namespace {

// Mouse-driven tree of count nodes named meter 0, meter 1 and so on, with dragging allowed on
// every node and a render handler that only counts requests, so tests can see when formats get
// rendered.
struct DragDataTree : MouseProbe {
    explicit DragDataTree(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            texts << QStringLiteral("meter %1").arg(i);
        addNodes(count);
        OnDragAllowed = [](TreeSender, PLazyNode, TColumnIndex, bool &allowed) { allowed = true; };
        OnRenderOLEData = [this](TreeSender, const QString &, QByteArray &, bool, HRESULT &) { ++renderRequests; };
    }
    // Chooses every format the format list names for this tree; without this call no format is
    // chosen.
    void offerEverything() { SetClipboardFormats(TClipboardFormatList::EnumerateFormatNames(*this)); }
    // Accepts every drag-over and records what the drop handed to OnDragDrop.
    void acceptDrops()
    {
        OnDragOver = [](TreeSender, QObject *, TShiftState, TDragState, QPoint, TDropMode, int &, bool &accept) {
            accept = true;
        };
        OnDragDrop = [this](TreeSender, QObject *source, IDataObject *data, const TFormatArray &formats, TShiftState,
                            QPoint, int &effect, TDropMode) {
            droppedSource = source;
            droppedData = data;
            droppedFormats = formats;
            droppedEffect = effect;
            ++drops;
        };
    }
    // Presses on a node's label and moves past the drag threshold.
    void dragFrom(PLazyNode node)
    {
        const QPoint p = labelOf(node);
        press(p);
        // One pixel past startDragDistance, so the move starts a drag.
        move(p + QPoint(0, QApplication::startDragDistance() + 1));
    }

    int renderRequests = 0;
    QObject *droppedSource = nullptr;
    IDataObject *droppedData = nullptr;
    TFormatArray droppedFormats;
    // Stays -1 until a drop writes the effect.
    int droppedEffect = -1;
    int drops = 0;
};

// Enters, moves over and drops on the target at P; the action it answers.
Qt::DropAction deliverDrop(QAbstractScrollArea &target, const QMimeData *data, QPoint p, Qt::DropActions actions)
{
    // Enter, move and drop go to the viewport in that order, as in a real drag; a drop that is not
    // accepted is answered as IgnoreAction.
    QDragEnterEvent enter(p, actions, data, Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent over(p, actions, data, Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &over);
    QDropEvent drop(QPointF(p), actions, data, Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST(TreeDragDataTest, ADragOffersWhatTheClipboardOffersAndRendersEachFormatOnlyWhenRead)
{
    for (const bool everything : {true, false}) {
        DragDataTree tree;
        if (everything)
            tree.offerEverything();
        tree.SetSelected(tree.GetFirst(), true);
        // A data object made with the drag flag set gives the list that the drag's formats are
        // compared with.
        std::unique_ptr<TLTDataObject> clipboard(tree.CreateDataObject(true));
        QStringList offered;
        int requestsBeforeReading = -1;
        QByteArray text;
        // Stands in for the real drag loop: takes the offered formats, notes the render count
        // before any read, then reads text/plain, which is what triggers rendering.
        tree.dragLoop = [&](QDrag &drag, Qt::DropActions) {
            offered = drag.mimeData()->formats();
            requestsBeforeReading = tree.renderRequests;
            text = drag.mimeData()->data(QStringLiteral("text/plain"));
            return Qt::IgnoreAction;
        };
        tree.dragFrom(tree.GetFirst());
        ASSERT_EQ(tree.drags, 1);
        EXPECT_EQ(offered, clipboard->formats()) << everything;
        EXPECT_EQ(offered.size(), everything ? 7 : 0) << "seven formats, or none: the reference is not listed";
        EXPECT_EQ(requestsBeforeReading, 0) << "nothing is rendered before a reader asks";
        // Reading text/plain costs exactly one render request when formats were chosen, and none
        // when nothing was offered.
        EXPECT_EQ(tree.renderRequests, everything ? 1 : 0);
        EXPECT_EQ(text.startsWith("meter 0"), everything) << text.toStdString();
    }
}

TEST(TreeDragDataTest, AReaderAfterTheDragGetsTheNodesAMoveDeleted)
{
    DragDataTree tree;
    tree.offerEverything();
    QPointer<QMimeData> data;
    // Another program takes the move and reads only once the loop is over.
    tree.dragLoop = [&](QDrag &drag, Qt::DropActions) {
        data = drag.mimeData();
        return Qt::MoveAction;
    };
    tree.dragFrom(tree.GetNextSibling(tree.GetFirst()));
    // MoveAction makes the tree delete the dragged node meter 1 once the loop returns, leaving 2
    // roots.
    ASSERT_EQ(tree.RootNodeCount(), 2u) << "the moved node is gone";
    // The QPointer confirms the data outlived the loop; it still renders the text, tree data and
    // HTML of meter 1 after the node was deleted.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text().trimmed(), QStringLiteral("meter 1"));
    EXPECT_TRUE(data->hasFormat(treeDataMimeType()));
    EXPECT_FALSE(data->data(QStringLiteral("text/html")).isEmpty());
}

TEST(TreeDragDataTest, TheDragCarriesTheDataObjectOfOnCreateDataObjectThroughTheManager)
{
    DragDataTree tree;
    int made = 0;
    // Each drag asks the handler for a data object, so two drags make two, while the manager
    // handler below runs only once.
    tree.OnCreateDataObject = [&](TreeSender, platform::InterfaceRef<IDataObject> &data) {
        ++made;
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QStringLiteral("the application's own"));
        data = new TInterfacedMimeData(std::move(mime));
    };
    int managers = 0;
    tree.OnCreateDragManager = [&](TreeSender, platform::InterfaceRef<ILTDragManager> &) { ++managers; };
    QString text;
    tree.dragLoop = [&](QDrag &drag, Qt::DropActions) {
        text = drag.mimeData()->text();
        return Qt::IgnoreAction;
    };
    tree.dragFrom(tree.GetFirst());
    tree.dragFrom(tree.GetFirst());
    EXPECT_EQ(text, QStringLiteral("the application's own"));
    EXPECT_EQ(made, 2) << "asked for each drag";
    EXPECT_EQ(managers, 1) << "the manager is made once, on first need";
    // The manager handler left the reference empty, so this is the tree's own manager, which
    // reports no drop helper support.
    EXPECT_FALSE(tree.EnsureDragManager().DropHelperSupported());
}

TEST(TreeDragDataTest, AManagerOfTheApplicationIsAskedForTheDataAndKnowsTheDragOverItsTree)
{
    // Application-side manager: gives its own data object for the drag, counts ForceDragLeave
    // calls and says it is never an active drop target.
    struct Manager final : platform::TInterfacedObject, ILTDragManager {
        void ForceDragLeave() override { ++leaves; }
        platform::InterfaceRef<IDataObject> DragDataObject() override
        {
            auto mime = std::make_unique<QMimeData>();
            mime->setText(QStringLiteral("managed"));
            return new TInterfacedMimeData(std::move(mime));
        }
        TBaseLazyTree *DragSourceTree() const override { return nullptr; }
        bool DropHelperSupported() const override { return false; }
        bool DropTargetActive() const override { return false; }
        int leaves = 0;
    };
    auto *manager = new Manager;
    // keep holds a reference to the manager for the whole test.
    platform::InterfaceRef<ILTDragManager> keep(manager);
    DragDataTree tree;
    tree.acceptDrops();
    tree.OnCreateDragManager = [&](TreeSender, platform::InterfaceRef<ILTDragManager> &made) { made = manager; };
    QString text;
    tree.dragLoop = [&](QDrag &drag, Qt::DropActions) {
        text = drag.mimeData()->text();
        return Qt::IgnoreAction;
    };
    tree.dragFrom(tree.GetFirst());
    EXPECT_EQ(text, QStringLiteral("managed"));
    EXPECT_EQ(manager->leaves, 1) << "told after the loop";
    // It takes no drops: it is no drop target.
    QMimeData dropped;
    dropped.setText(QStringLiteral("x"));
    // Although acceptDrops was called, the drop is ignored and OnDragDrop never runs while this
    // manager is in place.
    EXPECT_EQ(deliverDrop(tree, &dropped, tree.labelOf(tree.GetFirst()), Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_EQ(tree.drops, 0);
}

TEST(TreeDragDataTest, TheOwnManagerKnowsTheDragOverItsTreeAndHandsTheSourcesDataObjectOn)
{
    DragDataTree source;
    source.offerEverything();
    DragDataTree target(1);
    target.acceptDrops();
    TBaseLazyTree *sourceDuringDrag = nullptr;
    bool activeDuringDrag = false;
    const QMimeData *dataInTarget = nullptr;
    // Replaces the OnDragOver from acceptDrops to look at the target's manager in the middle of
    // the drag.
    target.OnDragOver = [&](TreeSender, QObject *, TShiftState, TDragState, QPoint, TDropMode, int &, bool &accept) {
        ILTDragManager &manager = target.EnsureDragManager();
        sourceDuringDrag = manager.DragSourceTree();
        activeDuringDrag = manager.DropTargetActive();
        dataInTarget = manager.DragDataObject()->MimeData();
        accept = true;
    };
    const QMimeData *carried = nullptr;
    QStringList carriedFormats;
    source.dragLoop = [&](QDrag &drag, Qt::DropActions allowed) {
        // The drag's mime data is a TDragMimeData wrapping the data object; its MimeData pointer
        // is what the target's manager must hand out.
        carried = static_cast<TDragMimeData *>(drag.mimeData())->DataObject()->MimeData();
        carriedFormats = carried->formats();
        return deliverDrop(target, drag.mimeData(), target.labelOf(target.GetFirst()), allowed);
    };
    source.dragFrom(source.GetFirst());
    EXPECT_EQ(sourceDuringDrag, &source);
    EXPECT_TRUE(activeDuringDrag);
    EXPECT_EQ(dataInTarget, carried) << "the data object itself, not a copy";
    ASSERT_EQ(target.drops, 1);
    EXPECT_EQ(target.droppedSource, static_cast<QObject *>(&source));
    EXPECT_EQ(target.droppedFormats, carriedFormats);
    EXPECT_FALSE(target.EnsureDragManager().DropTargetActive()) << "forgotten after the drop";
    EXPECT_EQ(target.EnsureDragManager().DragSourceTree(), &source) << "known until the next drag";
}

// The source a drop target's manager knows goes with its tree.
TEST(TreeDragDataTest, TheManagerForgetsASourceTreeThatIsGone)
{
    auto source = std::make_unique<DragDataTree>();
    source->offerEverything();
    DragDataTree target(1);
    target.acceptDrops();
    source->dragLoop = [&](QDrag &drag, Qt::DropActions allowed) {
        return deliverDrop(target, drag.mimeData(), target.labelOf(target.GetFirst()), allowed);
    };
    source->dragFrom(source->GetFirst());
    ASSERT_EQ(target.drops, 1);
    ASSERT_EQ(target.EnsureDragManager().DragSourceTree(), source.get());
    // Destroying the source must reset the target manager's source to nullptr.
    source.reset();
    EXPECT_EQ(target.EnsureDragManager().DragSourceTree(), nullptr);
}

// ---- The platform's own drag ------------------------------------------------------

TEST(TreeDragDataTest, APlatformDragCarriesNoDataAndNamesItsSourceOrTheApplicationsDragObject)
{
    for (const bool userObject : {false, true}) {
        DragDataTree source;
        source.offerEverything();
        // dtVCL selects the platform's own drag for this source.
        source.SetDragType(TLTDragType::dtVCL);
        QObject dragObject;
        if (userObject)
            source.OnStartDrag = [&](TreeSender, QObject *&made) { made = &dragObject; };
        // Starts non-null so the check below proves that OnEndDrag ran and passed nullptr.
        QObject *endTarget = &dragObject;
        source.OnEndDrag = [&](TreeSender, QObject *target, int, int) { endTarget = target; };
        DragDataTree target(1);
        target.acceptDrops();
        TLazyTreeStates sourceStates;
        TLazyTreeStates targetStates;
        QStringList carried;
        // Only enter and drop are sent, no move; both trees' states are captured while the drag is
        // in progress.
        source.dragLoop = [&](QDrag &drag, Qt::DropActions allowed) {
            carried = drag.mimeData()->formats();
            sourceStates = source.TreeStates();
            const QPoint p = target.labelOf(target.GetFirst());
            QDragEnterEvent enter(p, allowed, drag.mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(target.viewport(), &enter);
            targetStates = target.TreeStates();
            QDropEvent drop(QPointF(p), allowed, drag.mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(target.viewport(), &drop);
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        };
        source.dragFrom(source.GetFirst());
        ASSERT_EQ(source.drags, 1);
        EXPECT_TRUE(carried.isEmpty()) << "nothing for another program";
        EXPECT_TRUE(sourceStates.contains(TLazyTreeState::tsVCLDragging));
        EXPECT_EQ(sourceStates.contains(TLazyTreeState::tsUserDragObject), userObject);
        EXPECT_TRUE(targetStates.contains(TLazyTreeState::tsVCLDragging));
        ASSERT_EQ(target.drops, 1);
        EXPECT_EQ(target.droppedSource, userObject ? &dragObject : static_cast<QObject *>(&source));
        EXPECT_EQ(target.droppedData, nullptr);
        EXPECT_TRUE(target.droppedFormats.isEmpty());
        EXPECT_EQ(target.droppedEffect, DROPEFFECT_COPY);
        EXPECT_EQ(endTarget, nullptr) << "a drag answered by hand has no Qt target";
        using enum TLazyTreeState;
        // Once the drag is over all four platform drag states are cleared on both trees.
        for (const TLazyTreeState state : {tsVCLDragging, tsVCLDragPending, tsVCLDragFinished, tsUserDragObject}) {
            EXPECT_FALSE(source.TreeStates().contains(state)) << int(state);
            EXPECT_FALSE(target.TreeStates().contains(state)) << int(state);
        }
        EXPECT_EQ(source.RootNodeCount(), 3u) << "a platform drag moves nothing by itself";
    }
}

TEST(TreeDragDataTest, APlatformDragThatLeavesATreeFinishesThereAndAReleaseBeforeTheThresholdOnlyEndsIt)
{
    DragDataTree target(1);
    target.acceptDrops();
    // Entering with a TControlDragObject is a platform drag and sets the dragging state on the
    // target.
    TControlDragObject object(&target, &target, &target);
    const QPoint p = target.labelOf(target.GetFirst());
    QDragEnterEvent enter(p, Qt::CopyAction, &object, Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &enter);
    EXPECT_TRUE(target.TreeStates().contains(TLazyTreeState::tsVCLDragging));
    // Leaving turns dragging into finished and leaves no drop target node.
    QDragLeaveEvent leave;
    QApplication::sendEvent(target.viewport(), &leave);
    EXPECT_FALSE(target.TreeStates().contains(TLazyTreeState::tsVCLDragging));
    EXPECT_TRUE(target.TreeStates().contains(TLazyTreeState::tsVCLDragFinished));
    EXPECT_EQ(target.DropTargetNode(), nullptr);

    DragDataTree tree;
    tree.SetDragType(TLTDragType::dtVCL);
    int clicks = 0;
    tree.OnNodeClick = [&](TreeSender, const THitInfo &) { ++clicks; };
    const QPoint label = tree.labelOf(tree.GetFirst());
    // A press with no move leaves the drag pending; the release then clears it, raises no click
    // and starts no drag.
    tree.press(label);
    EXPECT_TRUE(tree.TreeStates().contains(TLazyTreeState::tsVCLDragPending));
    tree.release(label);
    EXPECT_FALSE(tree.TreeStates().contains(TLazyTreeState::tsVCLDragPending));
    EXPECT_EQ(clicks, 0) << "the release is the pending drag's, not a click's";
    EXPECT_EQ(tree.drags, 0);
}

// ---- Handlers that raise ------------------------------------------------------------

QStringList reported;
// Collects the texts of escaped errors, which are reported instead of thrown.
void recordReport(const QString &text) { reported << text; }

TEST(TreeDragDataTest, AHandlerThatRaisesRefusesTheDragAndADropsErrorIsReported)
{
    // Keeps the previous reporter so it can be put back when the test ends.
    const platform::EscapedErrorReporter previous = platform::setEscapedErrorReporter(recordReport);
    for (const bool platformDrag : {false, true}) {
        for (const bool overRaises : {true, false}) {
            reported.clear();
            DragDataTree tree;
            int drops = 0;
            tree.OnDragOver = [&](TreeSender, QObject *, TShiftState, TDragState state, QPoint, TDropMode, int &,
                                  bool &accept) {
                // Every drag-over step raises except leave, which still accepts.
                if (overRaises && state != TDragState::dsDragLeave)
                    throw std::runtime_error("over");
                accept = true;
            };
            tree.OnDragDrop = [&](TreeSender, QObject *, IDataObject *, const TFormatArray &, TShiftState, QPoint,
                                  int &, TDropMode) {
                ++drops;
                throw std::runtime_error("drop");
            };
            QMimeData text;
            text.setText(QStringLiteral("x"));
            TControlDragObject control(&tree, &tree, &tree);
            const QMimeData *data = platformDrag ? static_cast<const QMimeData *>(&control) : &text;
            const QPoint p = tree.labelOf(tree.GetFirst());
            QDragEnterEvent enter(p, Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(tree.viewport(), &enter);
            QDragMoveEvent over(p, Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(tree.viewport(), &over);
            // A raising OnDragOver refuses the step and is not reported.
            EXPECT_EQ(over.isAccepted(), !overRaises) << platformDrag << overRaises;
            // After a refused step Qt sends the tree nothing more of this drag.
            if (!overRaises) {
                QDropEvent drop(QPointF(p), Qt::CopyAction, data, Qt::LeftButton, {});
                QApplication::sendEvent(tree.viewport(), &drop);
                // A raising OnDragDrop still leaves the drop unaccepted, and its error is reported
                // exactly once.
                EXPECT_FALSE(drop.isAccepted()) << platformDrag;
            }
            EXPECT_EQ(drops, overRaises ? 0 : 1) << platformDrag << overRaises;
            EXPECT_EQ(reported.size(), overRaises ? 0 : 1) << platformDrag << overRaises;
            // In both cases no drop target node is left behind.
            EXPECT_EQ(tree.DropTargetNode(), nullptr) << platformDrag << overRaises;
        }
    }
    // Puts back the reporter that was in place before the test.
    platform::setEscapedErrorReporter(previous);
}

} // namespace
} // namespace vtreetest
