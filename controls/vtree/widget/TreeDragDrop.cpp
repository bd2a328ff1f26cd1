// Drag and drop on Qt's: the tree starts drags of its selected nodes and
// takes drops of any data on, above or below a node. Qt's drag loop is
// modal, so at most one tree drags at a time; a drop names its source tree
// by a reference that is compared with that tree, never followed.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/ui/Compositing.h"

#include "controls/vtree/widget/DragManager.h"
#include "controls/vtree/widget/TreeMouse.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "platform/FailureLog.h"
#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace vtree {

namespace {

// The tree whose drag loop is running, or null. StartOleDrag and DoVCLDragging set it just before
// Qt's loop and put back the value they found when they end.
TBaseLazyTreeWidget *draggingTree = nullptr;

// Maps Qt's actions to drop effects bit for bit; an empty set gives DROPEFFECT_NONE.
int effectsOf(Qt::DropActions Actions)
{
    int effects = DROPEFFECT_NONE;
    if (Actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (Actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (Actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

Qt::DropActions actionsOf(int Effects)
{
    Qt::DropActions actions;
    if (Effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (Effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (Effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

// Chooses one action from a set of effects, preferring move, then copy, then link: COPY|MOVE gives
// MoveAction, and 0 gives IgnoreAction.
Qt::DropAction actionOf(int Effect)
{
    if (Effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (Effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (Effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

// Made on first use as a single-shot timer. Its timeout is tied to the viewport as context, so it
// cannot call ExpandDropTarget after the viewport is gone.
QTimer &TBaseLazyTreeWidget::expandTimer()
{
    if (!m_mouse->ExpandTimer) {
        m_mouse->ExpandTimer.reset(new QTimer());
        m_mouse->ExpandTimer->setSingleShot(true);
        QObject::connect(m_mouse->ExpandTimer.get(), &QTimer::timeout, viewport(), [this] { ExpandDropTarget(); });
    }
    return *m_mouse->ExpandTimer;
}

// True while a data drag is pending or running, or while a platform drag is running.
bool TBaseLazyTreeWidget::Dragging() const
{
    return TreeStates().contains(TLazyTreeState::tsOLEDragPending)
           || TreeStates().contains(TLazyTreeState::tsOLEDragging)
           || TreeStates().contains(TLazyTreeState::tsVCLDragging);
}

TBaseLazyTreeWidget *TBaseLazyTreeWidget::DraggingTree() { return draggingTree; }

// Asks QueryDragManager once; if that gives none, the tree makes its own TLTDragManager. The
// result is kept for later calls.
ILTDragManager &TBaseLazyTreeWidget::EnsureDragManager()
{
    if (!m_mouse->DragManager) {
        m_mouse->DragManager = QueryDragManager();
        if (!m_mouse->DragManager)
            m_mouse->DragManager = new TLTDragManager(*this);
    }
    return *m_mouse->DragManager;
}

// False while no drag manager has been made, so the move, leave and drop handlers ignore data
// drags until one exists.
bool TBaseLazyTreeWidget::dropTargetActive() const
{
    return m_mouse->DragManager && m_mouse->DragManager->DropTargetActive();
}

// A negative Threshold takes Qt's start-drag distance. The platform kind sets tsVCLDragPending
// even when it starts at once. The data kind does nothing while its own drag is pending or
// running; otherwise it either starts now or waits as tsOLEDragPending.
void TBaseLazyTreeWidget::BeginDrag(bool Immediate, int Threshold)
{
    if (DragType() == TLTDragType::dtVCL) {
        ChangeTreeStates(TLazyTreeState::tsVCLDragPending, {});
        m_mouse->DragThreshold = Threshold < 0 ? QApplication::startDragDistance() : Threshold;
        if (Immediate)
            DoVCLDragging(m_mouse->LastClickPos);
        return;
    }
    if (TreeStates().contains(TLazyTreeState::tsOLEDragPending) || TreeStates().contains(TLazyTreeState::tsOLEDragging))
        return;
    m_mouse->DragThreshold = Threshold < 0 ? QApplication::startDragDistance() : Threshold;
    if (Immediate)
        StartOleDrag(m_mouse->LastClickPos);
    else
        ChangeTreeStates(TLazyTreeState::tsOLEDragPending, {});
}

Qt::DropAction TBaseLazyTreeWidget::ExecDrag(QDrag &Drag, Qt::DropActions Allowed, Qt::DropAction Default)
{
    return Drag.exec(Allowed, Default);
}

namespace {

// Qt frees a drag once it is done with it: under X only after a reader in
// another program had its data, which may be after the loop returned.
QDrag *newDrag(QObject *Source, QMimeData *Data) // NOLINT: Qt owns the drag
{
    auto *drag = new QDrag(Source);
    drag->setMimeData(Data);
    return drag;
}

} // namespace

// First ends any edit and clears the hot node, then adds the focused node to the selection so it
// is dragged too. Only after that is the sorted selection fixed as the drag's nodes.
void TBaseLazyTreeWidget::StartOleDrag(QPoint P)
{
    if (TreeStates().contains(TLazyTreeState::tsEditing))
        CancelEditNode();
    if (HotNode()) {
        InvalidateNode(HotNode());
        storeHotNode(nullptr);
    }
    if (FocusedNode() && !Selected(FocusedNode())) {
        AddToSelection(FocusedNode());
        InvalidateNode(FocusedNode());
    }
    setDragSelection(GetSortedSelection(true));
    ChangeTreeStates(TLazyTreeState::tsOLEDragging, {TLazyTreeState::tsClearPending, TLazyTreeState::tsOLEDragPending});
    // The data object stands for this drag: a drag object made for it goes at once.
    QObject *dragObject = nullptr;
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
    delete dragObject;

    QMimeData *data = DragDataObject();
    QDrag *drag = newDrag(this, data);
    TBaseLazyTreeWidget *previous = draggingTree;
    // Runs whether the loop returns or throws. If it throws, LastDragEffect is still
    // DROPEFFECT_NONE from below, so no nodes are auto-deleted.
    platform::Finally end([this, previous, drag] {
        draggingTree = previous;
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        if (OnEndDrag)
            OnEndDrag(this, drag->target(), cursor.x(), cursor.y());
        EndPlatformDrag();
        m_mouse->DragImage.EndDrag();
        if (m_mouse->LastDragEffect == DROPEFFECT_MOVE && toOption(TLTAutoOption::toAutoDeleteMovedNodes))
            DeleteSelectedNodes();
        setDragSelection({});
        ChangeTreeStates({}, TLazyTreeState::tsOLEDragging);
    });

    PrepareDragImage(P);
    m_mouse->LastDropMode = TDropMode::dmOnNode;
    m_mouse->LastDragEffect = DROPEFFECT_NONE;
    // The allowed effects come from DragOperations; an empty set allows all three. Qt's default
    // action is taken from them by actionOf, so it is move whenever move is allowed.
    int allowed = 0;
    if (DragOperations().contains(TDragOperation::doCopy))
        allowed |= DROPEFFECT_COPY;
    if (DragOperations().contains(TDragOperation::doMove))
        allowed |= DROPEFFECT_MOVE;
    if (DragOperations().contains(TDragOperation::doLink))
        allowed |= DROPEFFECT_LINK;
    if (allowed == 0)
        allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    draggingTree = this;
    const TDragContinueWatch continueWatch;
    const Qt::DropAction result =
        dragWithPicture(*drag, [&] { return ExecDrag(*drag, actionsOf(allowed), actionOf(allowed)); });
    m_mouse->LastDragEffect = effectsOf(result);
    EnsureDragManager().ForceDragLeave();
    // A program of its own may read the data only now; the nodes a move
    // took are about to go, so what is left to render is rendered at once.
    if (m_mouse->LastDragEffect != DROPEFFECT_NONE && !drag->target())
        if (auto *own = dynamic_cast<TDragMimeData *>(data))
            own->Freeze();
}

// The platform's own drag: no data, only the object that stands for it.
void TBaseLazyTreeWidget::DoVCLDragging(QPoint P)
{
    // Any object OnStartDrag hands back is kept as the drag's source and marked by
    // tsUserDragObject.
    QObject *dragObject = nullptr;
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
    if (dragObject)
        ChangeTreeStates(TLazyTreeState::tsUserDragObject, {});
    ChangeTreeStates(TLazyTreeState::tsVCLDragging,
                     {TLazyTreeState::tsVCLDragPending, TLazyTreeState::tsClearPending, TLazyTreeState::tsEditPending});
    // Unless the application made its own, the tree stands for the drag.
    QObject *source = TreeStates().contains(TLazyTreeState::tsUserDragObject) ? dragObject : this;
    QDrag *drag = newDrag(this, new TControlDragObject(source, this, this));
    TBaseLazyTreeWidget *previous = draggingTree;
    platform::Finally end([this, previous, drag] {
        draggingTree = previous;
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        if (OnEndDrag)
            OnEndDrag(this, drag->target(), cursor.x(), cursor.y());
        EndPlatformDrag();
        m_mouse->DragImage.EndDrag();
    });
    PrepareDragImage(P);
    draggingTree = this;
    // Copy and move are allowed, with move as the default; the action taken is not used here.
    dragWithPicture(*drag, [&] { return ExecDrag(*drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction); });
}

// Returns false when none of the drag states is set. tsOLEDragging counts for that test but stays
// set; StartOleDrag's ending clears it after this call.
bool TBaseLazyTreeWidget::EndPlatformDrag()
{
    using enum TLazyTreeState;
    const TLazyTreeStates dragStates{tsOLEDragging, tsUserDragObject, tsVCLDragging, tsVCLDragPending,
                                     tsVCLDragFinished};
    if (!TreeStates().containsAny(dragStates))
        return false;
    // Qt's loop took the release: the buttons are up now.
    ChangeTreeStates({}, {tsUserDragObject, tsVCLDragging, tsVCLDragPending, tsVCLDragFinished, tsLeftButtonDown,
                          tsMiddleButtonDown, tsRightButtonDown});
    return true;
}

// Each drag gets a new TDragMimeData wrapped around the drag manager's data object, and Qt's drag
// takes it.
QMimeData *TBaseLazyTreeWidget::DragDataObject() { return new TDragMimeData(EnsureDragManager().DragDataObject()); }

// The picture is a DragWidth by DragHeight rectangle centred on the hot spot, in tree coordinates:
// the horizontal offset is added and OffsetY taken away. Parts left of or above the tree's origin
// are cut off by shifting where painting starts. With DragWidth 200, a hot spot at x 60 and no
// offset, r starts at -40, so window starts at 0 and target.x is 40.
void TBaseLazyTreeWidget::PrepareDragImage(QPoint HotSpot)
{
    if (DragImageKind() == TLTDragImageKind::diNoImage || DragWidth() <= 0 || DragHeight() <= 0)
        return;
    const QPoint hot(HotSpot.x() + EffectiveOffsetX(), HotSpot.y() - OffsetY());
    QRect r(hot.x() - DragWidth() / 2, hot.y() - DragHeight() / 2, DragWidth(), DragHeight());
    QRect window = r;
    QPoint target(0, 0);
    if (window.left() < 0) {
        target.rx() = -window.left();
        window.setLeft(0);
    }
    if (window.top() < 0) {
        target.ry() = -window.top();
        window.setTop(0);
    }
    QImage bitmap(r.size(), QImage::Format_ARGB32_Premultiplied);
    {
        platform::TCanvas canvas(&bitmap);
        // Filled with the same colour that is later handed to SetColorKey.
        canvas.FillColor({0, 0, r.width(), r.height()}, BackGroundColor());
        TLTInternalPaintOptions options{TLTInternalPaintOption::poDrawSelection,
                                        TLTInternalPaintOption::poSelectedOnly};
        if (DragImageKind() == TLTDragImageKind::diMainColumnOnly)
            options.include(TLTInternalPaintOption::poMainOnly);
        PaintTree(canvas, window, target, options);
    }
    // Moved back to viewport coordinates, so mapToGlobal places the picture where the rows are
    // shown.
    r.translate(-EffectiveOffsetX(), OffsetY());
    m_mouse->DragImage.SetColorKey(BackGroundColor());
    m_mouse->DragImage.PrepareDrag(bitmap, viewport()->mapToGlobal(r.topLeft()), viewport()->mapToGlobal(HotSpot),
                                   platform::windowSystemComposites(screen()));
}

// Chooses one of three ways. With no picture, the loop runs bare. A picture the system can show
// goes onto Qt's drag as its pixmap and hot spot. Otherwise the follow timer lives only as long as
// Run and moves the tree's picture every 15 milliseconds.
Qt::DropAction TBaseLazyTreeWidget::dragWithPicture(QDrag &Drag, const std::function<Qt::DropAction()> &Run)
{
    TLTDragImage &picture = m_mouse->DragImage;
    if (picture.DragPixmapImage().isNull())
        return Run();
    if (picture.States().contains(TLTDragImageState::disSystemSupport)) {
        Drag.setPixmap(picture.DragPixmap());
        Drag.setHotSpot(picture.HotSpot());
        return Run();
    }
    // Qt's own picture would hide what lies below it: it shows nothing, and
    // the tree's picture follows the mouse while Qt's loop runs.
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    Drag.setPixmap(nothing);
    picture.ShowDragImage();
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, [&picture] { picture.DragTo(QCursor::pos(), false); });
    follow.start(15);
    return Run();
}

// Does nothing while the picture is hidden or the rectangle misses the viewport. The header
// strip's background is recaptured only when UpdateNCArea asks for it and the strip is shown.
void TBaseLazyTreeWidget::RepaintAroundDragImage(QRect TreeRect, bool UpdateNCArea, bool ReshowDragImage)
{
    TLTDragImage &picture = m_mouse->DragImage;
    const QRect r = TreeRect.intersected(viewport()->rect());
    if (!picture.Visible() || r.isEmpty())
        return;
    if (UpdateNCArea && m_headerStrip && m_headerStrip->isVisible())
        picture.RecaptureBackground(paintHeaderToImage(), m_headerStrip->mapToGlobal(QPoint(0, 0)),
                                    m_headerStrip->rect(), false);
    picture.RecaptureBackground(m_retained.image(), viewport()->mapToGlobal(QPoint(0, 0)), r, ReshowDragImage);
}

// ---- The tree as drop target ---------------------------------------------------

TShiftState TBaseLazyTreeWidget::DragShiftState(Qt::KeyboardModifiers Modifiers) const
{
    // Keys come from the modifiers given; buttons come from the tree's own recorded button states,
    // not from Qt.
    TShiftState shift = shiftOf(Modifiers, Qt::NoButton);
    if (TreeStates().contains(TLazyTreeState::tsLeftButtonDown))
        shift.include(TShiftStateItem::ssLeft);
    if (TreeStates().contains(TLazyTreeState::tsMiddleButtonDown))
        shift.include(TShiftStateItem::ssMiddle);
    if (TreeStates().contains(TLazyTreeState::tsRightButtonDown))
        shift.include(TShiftStateItem::ssRight);
    return shift;
}

// Examples with copy and move allowed and the drag coming from this tree: no keys gives move and
// Ctrl gives copy. Ctrl+Shift wants link, which is not allowed, so move stays. Ctrl+Alt wants
// nothing, so move stays. Alt alone wants link.
int TBaseLazyTreeWidget::SuggestDropEffect(QObject *Source, TShiftState Shift, int AllowedEffects) const
{
    // Move within the tree, copy from elsewhere; without that effect the
    // allowed ones stand.
    int result = AllowedEffects;
    const int usual = Source == this ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    if (AllowedEffects & usual)
        result = usual;
    const bool ctrl = Shift.contains(TShiftStateItem::ssCtrl);
    const bool shift = Shift.contains(TShiftStateItem::ssShift);
    const bool alt = Shift.contains(TShiftStateItem::ssAlt);
    int wanted = DROPEFFECT_NONE;
    if (ctrl && shift)
        wanted = DROPEFFECT_LINK;
    else if (ctrl && !alt)
        wanted = DROPEFFECT_COPY;
    else if (shift && !alt)
        wanted = DROPEFFECT_MOVE;
    else if (alt && !ctrl && !shift)
        wanted = DROPEFFECT_LINK;
    return wanted != DROPEFFECT_NONE && (AllowedEffects & wanted) ? wanted : result;
}

// In report mode a node counts only when the hit is on its item with full-row drag or full-row
// select on, or on its label or an icon in the main column. Any other hit drops nowhere.
TDropMode TBaseLazyTreeWidget::ComputeDropMode(QPoint P, const THitInfo &HitInfo, const QRect &NodeRect) const
{
    PLazyNode node = HitInfo.HitNode;
    const bool onImage = HitInfo.has(THitPosition::hiOnItemLabel) || HitInfo.has(THitPosition::hiOnNormalIcon)
                         || HitInfo.has(THitPosition::hiOnStateIcon);
    if (node && toOption(TLTMiscOption::toReportMode)) {
        const bool fullRow =
            HitInfo.has(THitPosition::hiOnItem)
            && (toOption(TLTMiscOption::toFullRowDrag) || toOption(TLTSelectionOption::toFullRowSelect));
        if (!fullRow && (!onImage || HitInfo.HitColumn != MainColumn()))
            node = nullptr;
    }
    if (!node || HitInfo.has(THitPosition::hiNowhere))
        return TDropMode::dmNowhere;
    if (onImage || !toOption(TLTPaintOption::toShowDropmark))
        return TDropMode::dmOnNode;
    // Decides above or below by the row's middle. The rect from DragOverStep has an inclusive
    // bottom: a row from 40 to 58 is 18 high and its middle is (40+40+18)/2 = 49, so y 45 gives
    // dmAbove and y 49 gives dmBelow.
    return (NodeRect.top() + NodeRect.top() + NodeRect.height()) / 2 > P.y() ? TDropMode::dmAbove : TDropMode::dmBelow;
}

// Handles one drag-over in order. It scrolls a step when near an edge, then finds the node and
// mode. When either changed, it moves the drop target and its feedback. Finally QueryDragOver
// confirms the suggested effect, and DROPEFFECT_SCROLL is added when the view moved.
int TBaseLazyTreeWidget::DragOverStep(QObject *Source, Qt::KeyboardModifiers Modifiers, QPoint P, TDragState State,
                                      int Allowed)
{
    bool scrolled = false;
    if (State == TDragState::dsDragMove) {
        // Near an edge the view moves one step per drag-over.
        m_mouse->ScrollDirections = DetermineScrollDirections(P, true);
        int dx = 0;
        int dy = 0;
        // A vertical step never exceeds the client height. When both are reported, up wins over
        // down and left over right.
        const int incY = std::min(int(ScrollBarOptions().VerticalIncrement()), ClientHeight());
        const int incX = int(ScrollBarOptions().HorizontalIncrement());
        if (m_mouse->ScrollDirections.contains(TScrollDirection::sdUp))
            dy = incY;
        else if (m_mouse->ScrollDirections.contains(TScrollDirection::sdDown))
            dy = -incY;
        if (m_mouse->ScrollDirections.contains(TScrollDirection::sdLeft))
            dx = incX;
        else if (m_mouse->ScrollDirections.contains(TScrollDirection::sdRight))
            dx = -incX;
        if (dx != 0 || dy != 0)
            scrolled = ApplyOffsetXY({OffsetX() + dx, OffsetY() + dy}, DefaultScrollUpdateFlags);
    }

    const THitInfo hit = HitInfoAt(P);
    PLazyNode node = hit.has(THitPosition::hiNowhere) ? nullptr : hit.HitNode;
    QRect nodeRect;
    if (node) {
        const platform::TRect r = GetDisplayRect(node, NoColumn, false);
        nodeRect = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    }
    const TDropMode mode = ComputeDropMode(P, hit, nodeRect);
    if (mode == TDropMode::dmNowhere)
        node = nullptr;
    if (node != DropTargetNode() || mode != m_mouse->LastDropMode) {
        m_mouse->LastDropMode = mode;
        // The same node with a new mode only needs its own row redrawn for the new mark.
        if (node == DropTargetNode()) {
            InvalidateNode(node);
        } else {
            // The timer expands whatever node is the target when it fires. Stopping it here keeps
            // the old target's pending expand from opening the new node before the new node's own
            // delay.
            if (m_mouse->ExpandTimer)
                m_mouse->ExpandTimer->stop();
            PLazyNode old = DropTargetNode();
            SetDropTargetNode(node);
            // With columns in use and none focused, the main column becomes the focused one.
            if (FocusedColumn() < 0 && ColumnsUsed())
                storeFocusedColumn(MainColumn());
            if (old)
                InvalidateNode(old);
            if (node)
                InvalidateNode(node);
            if (node && toOption(TLTAutoOption::toAutoDropExpand)
                && node->States.contains(TLazyNodeState::vsHasChildren))
                expandTimer().start(int(AutoExpandDelay()));
        }
    }

    const TShiftState shift = DragShiftState(Modifiers);
    int effect = SuggestDropEffect(Source, shift, Allowed);
    if (!QueryDragOver(Source, shift, State, P, mode, effect))
        effect = DROPEFFECT_NONE;
    if (scrolled)
        effect |= DROPEFFECT_SCROLL;
    return effect;
}

// Also reached from the timer. It expands only a node that has children and is collapsed, and it
// repaints the viewport in every case.
void TBaseLazyTreeWidget::ExpandDropTarget()
{
    if (m_mouse->ExpandTimer)
        m_mouse->ExpandTimer->stop();
    PLazyNode node = DropTargetNode();
    if (node && node->States.contains(TLazyNodeState::vsHasChildren)
        && !node->States.contains(TLazyNodeState::vsExpanded))
        ToggleNode(node);
    viewport()->update();
}

// A drag over the rows leaving or ending: no expanding, no scrolling.
void TBaseLazyTreeWidget::stopDropFeedback()
{
    if (m_mouse->ExpandTimer)
        m_mouse->ExpandTimer->stop();
    StopAutoScroll();
}

void TBaseLazyTreeWidget::clearDropTarget()
{
    if (DropTargetNode())
        InvalidateNode(DropTargetNode());
    SetDropTargetNode(nullptr);
}

// Tells QueryDragOver of the leave with no source and the last mode; its answer is not used.
void TBaseLazyTreeWidget::DragLeaveStep()
{
    stopDropFeedback();
    clearDropTarget();
    int effect = DROPEFFECT_NONE;
    QueryDragOver(nullptr, {}, TDragState::dsDragLeave, {0, 0}, m_mouse->LastDropMode, effect);
    m_mouse->DropSource = nullptr;
}

// Like a leave, but QueryDragOver is not asked; it is used when a platform drag step failed, and
// it also clears tsVCLDragging.
void TBaseLazyTreeWidget::AbandonDrag()
{
    stopDropFeedback();
    clearDropTarget();
    m_mouse->DropSource = nullptr;
    ChangeTreeStates({}, TLazyTreeState::tsVCLDragging);
}

// An accepted drag entering drops on the node under the point: onto it over
// its label or across a full row, else above or below its middle.
void TBaseLazyTreeWidget::takeDropTargetOnEnter(QPoint P)
{
    // Unlike DragOverStep, this measures the main column's rectangle and takes its middle as
    // (Top+Bottom)/2: Top 40 and Bottom 58 give 49.
    const THitInfo hit = HitInfoAt(P);
    PLazyNode node = hit.has(THitPosition::hiNowhere) ? nullptr : hit.HitNode;
    if (!node) {
        m_mouse->LastDropMode = TDropMode::dmNowhere;
        return;
    }
    const bool onNode = hit.has(THitPosition::hiOnItemLabel) || toOption(TLTMiscOption::toFullRowDrag)
                        || toOption(TLTSelectionOption::toFullRowSelect);
    const platform::TRect r = GetDisplayRect(node, MainColumn(), false);
    m_mouse->LastDropMode = onNode                           ? TDropMode::dmOnNode
                            : P.y() < (r.Top + r.Bottom) / 2 ? TDropMode::dmAbove
                                                             : TDropMode::dmBelow;
    if (PLazyNode old = DropTargetNode(); old && old != node)
        InvalidateNode(old);
    SetDropTargetNode(node);
    InvalidateNode(node);
}

void TBaseLazyTreeWidget::TreeDragEnter(QDragEnterEvent &Event)
{
    m_mouse->DragScrollStart.invalidate();
    // A source tree the drag manager knows is taken as the drop's source ahead of Qt's own event
    // source.
    TBaseLazyTree *sourceTree = m_mouse->DragManager ? m_mouse->DragManager->DragSourceTree() : nullptr;
    m_mouse->DropSource = sourceTree ? dynamic_cast<QObject *>(sourceTree) : Event.source();
    const QPoint p = Event.position().toPoint();
    const TShiftState shift = DragShiftState(Event.modifiers());
    int effect = SuggestDropEffect(m_mouse->DropSource, shift, effectsOf(Event.possibleActions()));
    // Asked before the point is looked at, with the mode the last drag left.
    if (!QueryDragOver(m_mouse->DropSource, shift, TDragState::dsDragEnter, p, m_mouse->LastDropMode, effect))
        effect = DROPEFFECT_NONE;
    else
        takeDropTargetOnEnter(p);
    // Taken even when refused here: the drag may become welcome further on.
    Event.setDropAction(actionOf(effect));
    Event.accept();
}

void TBaseLazyTreeWidget::TreeDragOver(QDragMoveEvent &Event)
{
    const int effect = DragOverStep(m_mouse->DropSource, Event.modifiers(), Event.position().toPoint(),
                                    TDragState::dsDragMove, effectsOf(Event.possibleActions()));
    Event.setDropAction(actionOf(effect));
    // A scroll bit alone does not accept the move.
    if (effect & ~DROPEFFECT_SCROLL)
        Event.accept();
    else
        Event.ignore();
}

// The drop's shift state names one button: the one that dragged.
static TShiftState dropShiftState(TShiftState Shift, TLazyTreeStates States)
{
    // Whatever buttons Shift held are replaced by exactly one: right before middle, and left when
    // neither is recorded.
    for (auto button : {TShiftStateItem::ssLeft, TShiftStateItem::ssMiddle, TShiftStateItem::ssRight})
        Shift.exclude(button);
    if (States.contains(TLazyTreeState::tsRightButtonDown))
        Shift.include(TShiftStateItem::ssRight);
    else if (States.contains(TLazyTreeState::tsMiddleButtonDown))
        Shift.include(TShiftStateItem::ssMiddle);
    else
        Shift.include(TShiftStateItem::ssLeft);
    return Shift;
}

void TBaseLazyTreeWidget::TreeDrop(QDropEvent &Event, IDataObject *DataObject)
{
    // Runs even if NotifyDragDrop throws, so no drop target or source outlives the drop.
    platform::Finally leave([this] {
        clearDropTarget();
        m_mouse->DropSource = nullptr;
    });
    stopDropFeedback();
    const QPoint p = Event.position().toPoint();
    // One last drag-over at the drop point, so the target and LastDropMode used below match where
    // the drop fell. The scroll bit is removed from the effect.
    int effect = DragOverStep(m_mouse->DropSource, Event.modifiers(), p, TDragState::dsDragMove,
                              effectsOf(Event.possibleActions()))
                 & ~DROPEFFECT_SCROLL;
    if (effect != DROPEFFECT_NONE) {
        const TShiftState shift = dropShiftState(DragShiftState(Event.modifiers()), TreeStates());
        const QMimeData *data = DataObject ? DataObject->MimeData() : nullptr;
        NotifyDragDrop(m_mouse->DropSource, DataObject, data ? data->formats() : TFormatArray(), shift, p, effect,
                       m_mouse->LastDropMode);
    }
    Event.setDropAction(actionOf(effect));
    if (effect == DROPEFFECT_NONE)
        Event.ignore();
    else
        Event.accept();
}

// ---- A drag of the platform's own kind over the tree ---------------------------

void TBaseLazyTreeWidget::PlatformDragOver(QDragMoveEvent &Event, QObject *Source, TDragState State)
{
    const QPoint p = Event.position().toPoint();
    // A fresh entry marks the platform drag as running over this tree and clears any finished
    // mark. Later moves drive auto-scroll when it is allowed.
    if (State == TDragState::dsDragEnter) {
        m_mouse->DragScrollStart.invalidate();
        ChangeTreeStates(TLazyTreeState::tsVCLDragging, TLazyTreeState::tsVCLDragFinished);
    } else if (CanAutoScroll()) {
        UpdateAutoScroll(p);
    }
    m_mouse->DropSource = Source;
    const int effect = DragOverStep(Source, Event.modifiers(), p, State, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // Kept for PlatformDrop, which uses it as it stands instead of asking again.
    m_mouse->VCLDragEffect = effect & ~DROPEFFECT_SCROLL;
    Event.setDropAction(actionOf(m_mouse->VCLDragEffect));
    // The entry is accepted even when refused, as in TreeDragEnter.
    if (m_mouse->VCLDragEffect != DROPEFFECT_NONE || State == TDragState::dsDragEnter)
        Event.accept();
    else
        Event.ignore();
}

void TBaseLazyTreeWidget::PlatformDragLeave()
{
    // The drag is marked finished before the leave's own clearing.
    ChangeTreeStates(TLazyTreeState::tsVCLDragFinished, TLazyTreeState::tsVCLDragging);
    DragLeaveStep();
}

void TBaseLazyTreeWidget::PlatformDrop(QDropEvent &Event, QObject *Source)
{
    platform::Finally leave([this] {
        clearDropTarget();
        m_mouse->DropSource = nullptr;
        // The drag ends here; the tree it came from ends its own part.
        if (DraggingTree() != this)
            ChangeTreeStates({}, {TLazyTreeState::tsVCLDragging, TLazyTreeState::tsVCLDragFinished});
    });
    stopDropFeedback();
    // Uses the effect the last drag-over left, without a new look at the point.
    int effect = m_mouse->VCLDragEffect;
    if (effect != DROPEFFECT_NONE) {
        const QPoint p = Event.position().toPoint();
        const TShiftState shift = dropShiftState(DragShiftState(Event.modifiers()), TreeStates());
        NotifyDragDrop(Source, nullptr, {}, shift, p, effect, m_mouse->LastDropMode);
    }
    Event.setDropAction(actionOf(effect));
    if (effect == DROPEFFECT_NONE)
        Event.ignore();
    else
        Event.accept();
}

// ---- Qt's drag events ------------------------------------------------------------

namespace {

// A platform drag step whose handler raised refuses the drag; a drop's
// error also goes to the program's error reporter.
template <class Step>
bool platformStep(QDropEvent &Event, bool Report, Step &&StepToRun)
{
    // ran turns true only when the step returns normally. With Report the failure goes through
    // platform::guarded; otherwise it is logged. The enter and move handlers abandon the drag when
    // this returns false.
    bool ran = false;
    const auto step = [&] {
        StepToRun();
        ran = true;
    };
    if (Report) {
        platform::guarded(step);
    } else {
        try {
            step();
        } catch (...) {
            // Refused, not shown: a drag over the tree goes on moving.
            platform::logCaughtFailure("a tree's drag step");
        }
    }
    if (!ran)
        Event.ignore();
    return ran;
}

} // namespace

void TBaseLazyTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // A platform drag is told apart by its mime data being a TControlDragObject, and it skips the
    // toAcceptOLEDrop test below.
    if (auto *control = dynamic_cast<const TControlDragObject *>(event->mimeData())) {
        if (!platformStep(*event, false, [&] { PlatformDragOver(*event, control->Source(), TDragState::dsDragEnter); }))
            AbandonDrag();
        return;
    }
    // Qt hands a window that accepts drops every drag over it; the tree is a
    // drop target for data (registered as one, RegisterDragDrop) only with
    // toAcceptOLEDrop, while drags of the platform's own kind always reach it.
    auto *target =
        toOption(TLTMiscOption::toAcceptOLEDrop) ? dynamic_cast<IDropTarget *>(&EnsureDragManager()) : nullptr;
    if (!target) {
        event->ignore();
        return;
    }
    target->DragEnter(*event);
}

void TBaseLazyTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (auto *control = dynamic_cast<const TControlDragObject *>(event->mimeData())) {
        if (!platformStep(*event, false, [&] { PlatformDragOver(*event, control->Source(), TDragState::dsDragMove); }))
            AbandonDrag();
        return;
    }
    // Moves of a data drag go to the drag manager only while it reports its drop target active.
    auto *target = dropTargetActive() ? dynamic_cast<IDropTarget *>(m_mouse->DragManager.get()) : nullptr;
    if (!target) {
        event->ignore();
        return;
    }
    target->DragOver(*event);
}

void TBaseLazyTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Accepted first. A running platform drag ends through PlatformDragLeave; any other drag ends
    // through the drag manager's DragLeave when its drop target is active.
    event->accept();
    if (TreeStates().contains(TLazyTreeState::tsVCLDragging)) {
        try {
            PlatformDragLeave();
        } catch (...) {
            // The drag has left: nothing is left to refuse.
            platform::logCaughtFailure("a tree's drag leave");
        }
        return;
    }
    if (auto *target = dropTargetActive() ? dynamic_cast<IDropTarget *>(m_mouse->DragManager.get()) : nullptr)
        target->DragLeave();
}

void TBaseLazyTreeWidget::dropEvent(QDropEvent *event)
{
    if (auto *control = dynamic_cast<const TControlDragObject *>(event->mimeData())) {
        // A failing drop is reported and refused but not abandoned: PlatformDrop's own ending has
        // already cleared the target and source.
        platformStep(*event, true, [&] { PlatformDrop(*event, control->Source()); });
        return;
    }
    auto *target = dropTargetActive() ? dynamic_cast<IDropTarget *>(m_mouse->DragManager.get()) : nullptr;
    if (!target) {
        event->ignore();
        return;
    }
    target->Drop(*event);
}

// ---- Inserting dropped nodes -----------------------------------------------------

bool TBaseLazyTreeWidget::ProcessDrop(IDataObject *DataObject, PLazyNode TargetNode, int &Effect,
                                      TLTNodeAttachMode Mode)
{
    return ProcessDrop(DataObject ? DataObject->MimeData() : nullptr, TargetNode, Effect, Mode);
}

bool TBaseLazyTreeWidget::ProcessDrop(const QMimeData *DataObject, PLazyNode TargetNode, int &Effect,
                                      TLTNodeAttachMode Mode)
{
    // With no attach mode or no data, nothing is dropped and the effect is set to none.
    if (Mode == TLTNodeAttachMode::amNoWhere || !DataObject) {
        Effect = DROPEFFECT_NONE;
        return false;
    }
    TBaseLazyTree *source = referencedTree(DataObject->data(treeReferenceMimeType()), draggingTree);
    // Both trees' updates are held, the source's only when it is another tree, and both are
    // released together even when processing throws.
    BeginUpdate();
    if (source && source != this)
        source->BeginUpdate();
    platform::Finally end([this, source] {
        if (source && source != this)
            source->EndUpdate();
        EndUpdate();
    });
    try {
        // A move from a known tree moves the nodes outright only when move is the sole effect;
        // with MOVE|COPY the optimized flag passed on is false.
        if ((Effect & DROPEFFECT_MOVE) && source) {
            const bool result = ProcessOLEData(source, DataObject, TargetNode, Mode, !(Effect & DROPEFFECT_COPY));
            // Moved here already: nothing is left for the source to delete.
            Effect = DROPEFFECT_NONE;
            return result;
        }
        // Copy, or a move whose source tree is unknown, inserts copies of the nodes.
        if (Effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))
            return ProcessOLEData(source, DataObject, TargetNode, Mode, false);
        return false;
    } catch (const std::exception &) {
        // The drop fails as a whole and the source keeps its nodes.
        platform::logCaughtFailure("a drop on a tree");
        Effect = DROPEFFECT_NONE;
        return false;
    }
}

} // namespace vtree
