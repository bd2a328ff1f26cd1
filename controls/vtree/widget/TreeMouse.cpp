// The mouse on the rows: buttons, double clicks, moves, the wheel, entering
// and leaving, check boxes pressed with the mouse, node splitters and the
// popup menu.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/ScopeGuard.h"

#include "controls/vtree/widget/TreeMouse.h"

#include "controls/vtree/widget/SharedImages.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace vtree {

// Only Shift, Ctrl and Alt among the modifiers and only the left, right and middle buttons are
// carried over; any other modifier or button leaves no trace in the returned set.
TShiftState shiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState shift;
    if (Modifiers & Qt::ShiftModifier)
        shift.include(TShiftStateItem::ssShift);
    if (Modifiers & Qt::ControlModifier)
        shift.include(TShiftStateItem::ssCtrl);
    if (Modifiers & Qt::AltModifier)
        shift.include(TShiftStateItem::ssAlt);
    if (Buttons & Qt::LeftButton)
        shift.include(TShiftStateItem::ssLeft);
    if (Buttons & Qt::RightButton)
        shift.include(TShiftStateItem::ssRight);
    if (Buttons & Qt::MiddleButton)
        shift.include(TShiftStateItem::ssMiddle);
    return shift;
}

namespace {

// Any button that is neither right nor middle comes back as mbLeft. That includes Qt::NoButton,
// which Qt reports as the event's button on a plain move.
TMouseButton buttonOf(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        return TMouseButton::mbRight;
    if (Button == Qt::MiddleButton)
        return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

TTreeMouseMessage messageOf(const QMouseEvent &Event)
{
    // The button is the one that caused the event, while the shift state takes Qt's buttons(), the
    // set held after it. A press therefore includes its own button, and a release no longer does.
    // The position is rounded to whole viewport pixels.
    return {buttonOf(Event.button()), shiftOf(Event.modifiers(), Event.buttons()), Event.position().toPoint()};
}

} // namespace

// The drag picture is built on the viewport, the widget the rows are drawn in and the one that
// receives the mouse and drop events.
TTreeMouseState::TTreeMouseState(QWidget *Viewport) : DragImage(Viewport)
{
    // The tree's drag picture fades out towards its edges and lets less of
    // what lies beneath through than a picture's own defaults.
    DragImage.SetFade(true);
    DragImage.SetTransparency(200);
    // Drops have to be accepted on the viewport, not on the scroll area, because drag events go to
    // the widget under the cursor.
    Viewport->setAcceptDrops(true);
    // Hot tracking follows the mouse with no button down too.
    Viewport->setMouseTracking(true);
}

// Defined here, where TTreeMouseState is a complete type, so the delete runs its destructor.
void TTreePartDeleter::operator()(TTreeMouseState *Part) const { delete Part; }

TTreePart<TTreeMouseState> TBaseLazyTreeWidget::newMouseState(QWidget *Viewport)
{
    // The new state is wrapped at once, so it is held by the returned part from the moment it
    // exists.
    return TTreePart<TTreeMouseState>(new TTreeMouseState(Viewport));
}

// Each accessor down to SetLastDropMode reads or writes the mouse part through m_mouse, and none
// of them checks it for null.
TColumnIndex TBaseLazyTreeWidget::HotColumn() const { return m_mouse->CurrentHotColumn; }
TDragMode TBaseLazyTreeWidget::DragMode() const { return m_mouse->DragMode; }
void TBaseLazyTreeWidget::SetDragMode(TDragMode value) { m_mouse->DragMode = value; }
const QString &TBaseLazyTreeWidget::PanningCursor() const { return m_mouse->PanningCursor; }
const QWidget *TBaseLazyTreeWidget::PanningWindow() const { return m_mouse->PanningWindow.get(); }
const QTimer *TBaseLazyTreeWidget::AutoScrollTimer() const { return m_mouse->ScrollTimer.get(); }
const QTimer *TBaseLazyTreeWidget::AutoExpandTimer() const { return m_mouse->ExpandTimer.get(); }
TScrollDirections TBaseLazyTreeWidget::ScrollDirections() const { return m_mouse->ScrollDirections; }
TLTDragImage &TBaseLazyTreeWidget::DragImage() { return m_mouse->DragImage; }
int TBaseLazyTreeWidget::LastDragEffect() const { return m_mouse->LastDragEffect; }
TDropMode TBaseLazyTreeWidget::LastDropMode() const { return m_mouse->LastDropMode; }
void TBaseLazyTreeWidget::SetLastDropMode(TDropMode Mode) { m_mouse->LastDropMode = Mode; }

// Each call fills a fresh THitInfo for a viewport point. After the scroll offset changes, callers
// call it again, because an old hit may point at another row.
THitInfo TBaseLazyTreeWidget::HitInfoAt(QPoint P)
{
    THitInfo hit;
    GetHitTestInfoAt(P.x(), P.y(), true, hit);
    return hit;
}

// The focus column moves only on a label hit, or anywhere on the row with full-row select or grid
// extensions. It goes to the hit column with extended focus, else to the main column. Example:
// extended focus off, hit column 2, main and focused column 0, so NewColumn is 0 and ColumnChange
// is false.
void TBaseLazyTreeWidget::ClickColumn(const THitInfo &HitInfo, TColumnIndex &NewColumn, bool &ColumnChange) const
{
    NewColumn = FocusedColumn();
    ColumnChange = false;
    if (!HitInfo.HitPositions.contains(THitPosition::hiOnItemLabel) && !toOption(TLTSelectionOption::toFullRowSelect)
        && !toOption(TLTMiscOption::toGridExtensions))
        return;
    NewColumn = toOption(TLTSelectionOption::toExtendedFocus) ? HitInfo.HitColumn : MainColumn();
    ColumnChange = NewColumn != FocusedColumn();
    // Without columns the focus check is skipped. With columns, a column that refuses the focus
    // undoes the change, so both outputs end as if nothing was hit.
    if (ColumnsUsed() && !ColumnAllowsFocus(NewColumn)) {
        NewColumn = FocusedColumn();
        ColumnChange = false;
    }
}

// Any header state at all counts as busy, so the middle and right buttons then leave the rows
// alone.
bool TBaseLazyTreeWidget::HeaderBusy() const { return !FHeader.States().empty(); }

// ---- Qt's events -------------------------------------------------------------

void TBaseLazyTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // The repaint runs at scope exit, so the bars are repainted after every press, including the
    // early returns below.
    const platform::Finally repaint(repaintBarsAfter());
    event->accept();
    // The header sees the event first. When it takes the event, the tree does nothing with it, not
    // even setting a button state.
    if (FHeader.HandleHeaderMessage(event))
        return;
    const TTreeMouseMessage message = messageOf(*event);
    THitInfo hit = HitInfoAt(message.Pos);
    switch (message.Button) {
    case TMouseButton::mbLeft:
        // The button state is set before HandleMouseDown because that method starts a drag only
        // while a button-down state is present.
        ChangeTreeStates(TLazyTreeState::tsLeftButtonDown, {});
        HandleMouseDown(message, hit);
        break;
    case TMouseButton::mbMiddle:
        ChangeTreeStates(TLazyTreeState::tsMiddleButtonDown, {});
        // The middle-button state stays set even on this early return; only the release clears it.
        if (HeaderBusy())
            return;
        if (toOption(TLTMiscOption::toWheelPanning) && !IsWheelPanning()
            && (CanScrollHorizontally() || CanScrollVertically())) {
            // The press point is kept so that HandleMouseMove can tell from the distance moved
            // whether the middle release should end the panning.
            m_mouse->LastClickPos = message.Pos;
            StartWheelPanning(message.Pos);
        } else {
            // A middle press while panning runs ends the panning. Only when no panning was started
            // can it select.
            StopWheelPanning();
            if (toOption(TLTSelectionOption::toMiddleClickSelect))
                HandleMouseDown(message, hit);
        }
        break;
    case TMouseButton::mbRight:
        ChangeTreeStates(TLazyTreeState::tsRightButtonDown, {});
        if (HeaderBusy())
            return;
        if (toOption(TLTSelectionOption::toRightClickSelect))
            HandleMouseDown(message, hit);
        break;
    }
}

void TBaseLazyTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (FHeader.HandleHeaderMessage(event))
        return;
    const TTreeMouseMessage message = messageOf(*event);
    THitInfo hit = HitInfoAt(message.Pos);
    switch (message.Button) {
    case TMouseButton::mbLeft:
        // Height tracking ends at the release, before HandleMouseUp runs, so no later move changes
        // the node's height.
        ChangeTreeStates({}, {TLazyTreeState::tsNodeHeightTracking, TLazyTreeState::tsNodeHeightTrackPending,
                              TLazyTreeState::tsLeftButtonDown});
        HandleMouseUp(message, hit);
        break;
    case TMouseButton::mbMiddle:
        ChangeTreeStates({}, TLazyTreeState::tsMiddleButtonDown);
        if (IsWheelPanning()) {
            // Released where it was pressed, panning goes on until the next click.
            if (TreeStates().contains(TLazyTreeState::tsWheelScrolling))
                ChangeTreeStates({}, TLazyTreeState::tsWheelPanning);
            else
                StopWheelPanning();
        } else if (!HeaderBusy() && toOption(TLTSelectionOption::toMiddleClickSelect)) {
            HandleMouseUp(message, hit);
        }
        break;
    case TMouseButton::mbRight:
        // tsPopupMenuShown is cleared first, so the check further down sees it only if showing a
        // menu during this release sets it again.
        ChangeTreeStates({}, {TLazyTreeState::tsRightButtonDown, TLazyTreeState::tsPopupMenuShown});
        if (!HeaderBusy()) {
            // The hint is closed before any menu can show over it.
            CancelTreeHint();
            if (toOption(TLTSelectionOption::toRightClickSelect))
                HandleMouseUp(message, hit);
            // A tree with a menu of its own shows that one at the menu
            // request; the event is asked only by a tree without one.
            if (!PopupMenu())
                PopupMenuAt(hit.HitNode, hit.HitColumn, message.Pos);
        }
        // The menu request that follows the button's release.
        leaveContextMenuPendingStates();
        // std::exchange clears the flag whatever happens next, so a request taken at the press is
        // answered once. The tree's own menu goes first, and only a tree without one passes the
        // request to its parent.
        if (std::exchange(m_mouse->MenuRequestAtPress, false)
            && !TreeStates().contains(TLazyTreeState::tsPopupMenuShown)
            && !popUpOwnMenu(event->globalPosition().toPoint()))
            passMenuRequestOn(event->globalPosition().toPoint(), event->modifiers());
        break;
    }
}

void TBaseLazyTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (FHeader.HandleHeaderMessage(event))
        return;
    const TTreeMouseMessage message = messageOf(*event);
    THitInfo hit = HitInfoAt(message.Pos);
    // Any button other than middle or right counts as a left double click, and that one is always
    // handled.
    TLazyTreeState held = TLazyTreeState::tsLeftDblClick;
    bool handled = true;
    if (message.Button == TMouseButton::mbMiddle) {
        held = TLazyTreeState::tsMiddleDblClick;
        handled = toOption(TLTSelectionOption::toMiddleClickSelect);
    } else if (message.Button == TMouseButton::mbRight) {
        held = TLazyTreeState::tsRightDblClick;
        handled = toOption(TLTSelectionOption::toRightClickSelect);
    }
    StateScope scope(*this, held);
    if (handled)
        HandleMouseDblClick(message, hit);
}

void TBaseLazyTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (FHeader.HandleHeaderMessage(event))
        return;
    // Moves are not split by button; HandleMouseMove decides from the tree's states alone.
    HandleMouseMove(messageOf(*event));
}

void TBaseLazyTreeWidget::wheelEvent(QWheelEvent *event)
{
    // As with a press, the bars are repainted when the event ends.
    const platform::Finally repaint(repaintBarsAfter());
    event->accept();
    // angleDelta is in eighths of a degree, 120 per usual notch. When both axes move, only the
    // vertical one is used. Example: (0, -240) calls MouseWheel(-240, false).
    const QPoint delta = event->angleDelta();
    // A sideways wheel scrolls sideways, as the vertical one does with Shift.
    if (delta.y() != 0)
        MouseWheel(delta.y(), false, event->modifiers());
    else if (delta.x() != 0)
        MouseWheel(delta.x(), true, event->modifiers());
}

// The tree shows its menu itself (right button up, the menu key). A request
// is taken while the tree's menu shows; otherwise the tree's PopupMenu
// shows, and without one the parent may show one. A mouse request comes with the right press on X11, before the release
// the tree's menu and the pending states wait for: the release answers it.
void TBaseLazyTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The flag waits for the release, which answers the request after the tree's menu has had its
    // chance.
    if (event->reason() == QContextMenuEvent::Mouse && TreeStates().contains(TLazyTreeState::tsRightButtonDown)) {
        m_mouse->MenuRequestAtPress = true;
        event->accept();
        return;
    }
    // Pending click actions are dropped here too, because a menu from the keyboard interrupts them
    // just as one from the mouse does.
    leaveContextMenuPendingStates();
    // An event left unaccepted goes on to the parent widget, as Qt does with ignored events. So
    // the parent gets it only when no tree menu shows.
    event->setAccepted(TreeStates().contains(TLazyTreeState::tsPopupMenuShown) || popUpOwnMenu(event->globalPos()));
}

bool TBaseLazyTreeWidget::popUpOwnMenu(QPoint GlobalPos)
{
    QMenu *menu = PopupMenu();
    if (!menu)
        return false;
    // popup() does not wait for the menu to close, so the caller goes on at once.
    menu->popup(GlobalPos);
    return true;
}

void TBaseLazyTreeWidget::passMenuRequestOn(QPoint GlobalPos, Qt::KeyboardModifiers Modifiers)
{
    // Without a parent the request is simply dropped.
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // The position is mapped into the parent's own coordinates. sendEvent delivers the request
    // before this method returns.
    QContextMenuEvent request(QContextMenuEvent::Mouse, parent->mapFromGlobal(GlobalPos), GlobalPos, Modifiers);
    QApplication::sendEvent(parent, &request);
}

void TBaseLazyTreeWidget::leaveContextMenuPendingStates()
{
    // A menu interrupts what a click had begun: a pending selection clear, a pending edit and
    // pending drags of both kinds.
    ChangeTreeStates({}, {TLazyTreeState::tsClearPending, TLazyTreeState::tsEditPending,
                          TLazyTreeState::tsOLEDragPending, TLazyTreeState::tsVCLDragPending});
}

void TBaseLazyTreeWidget::enterEvent(QEnterEvent *event)
{
    // The base class runs first, then the tree's own notification.
    QAbstractScrollArea::enterEvent(event);
    NotifyMouseEnter();
}

void TBaseLazyTreeWidget::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    RepaintScrollBarWindows();
    // A hint window that shows under the mouse is not where it went.
    if (!(HintWindowInstance() && HintWindowInstance()->isVisible()
          && HintWindowInstance()->geometry().contains(QCursor::pos())))
        CancelTreeHint();
    // Panning keeps scrolling while the cursor is outside the rows, so only without it does the
    // auto scroll stop on leaving.
    if (!IsWheelPanning())
        StopAutoScroll();
    // The hot node is reported as changing to null before it is cleared, and the hot column is
    // reset with it.
    if (PLazyNode old = HotNode()) {
        NotifyHotChange(old, nullptr);
        SetHotNode(nullptr, false);
        m_mouse->CurrentHotColumn = NoColumn;
    }
    NotifyMouseLeave();
}

// ---- The handlers --------------------------------------------------------------

void TBaseLazyTreeWidget::HandleMouseDown(const TTreeMouseMessage &Message, THitInfo &HitInfo)
{
    // A press while panning only ends the panning; it neither selects nor starts anything.
    if (IsWheelPanning()) {
        StopWheelPanning();
        return;
    }
    // The edit timer is killed so that an earlier click's pending edit does not start after this
    // press.
    if (TreeStates().contains(TLazyTreeState::tsEditPending)) {
        KillTreeTimer(EditTimer);
        ChangeTreeStates({}, TLazyTreeState::tsEditPending);
    }
    // If the running edit refuses to end, the press is ignored altogether.
    if (TreeStates().contains(TLazyTreeState::tsEditing) && !EndEditNode())
        return;
    if (!hasFocus() && focusPolicy() != Qt::NoFocus) {
        // Taking the focus may scroll (a node gets selected): only then has the hit moved.
        const QPoint offsets = OffsetXY();
        setFocus(Qt::MouseFocusReason);
        // Example: focusing selects a node and scrolls it 20 pixels. OffsetXY then differs, and
        // the hit is looked up again at the same viewport point.
        if (OffsetXY() != offsets)
            HitInfo = HitInfoAt(Message.Pos);
    }
    // The release reports a column click only if it lands in this column too.
    m_mouse->ClickColumn = HitInfo.HitColumn;

    const bool labelHit = HitInfo.has(THitPosition::hiOnItemLabel);
    TColumnIndex newColumn = FocusedColumn();
    bool columnChange = false;
    ClickColumn(HitInfo, newColumn, columnChange);

    // Alt is kept apart because it still reaches the selection keys, while the edit-pending test
    // below wants no Shift, Ctrl or Alt.
    const bool altPressed = Message.Shift.contains(TShiftStateItem::ssAlt);
    TShiftState shiftState;
    for (auto key : {TShiftStateItem::ssShift, TShiftStateItem::ssCtrl})
        if (Message.Shift.contains(key))
            shiftState.include(key);

    PLazyNode node = HitInfo.HitNode;
    const bool onNode = node && !HitInfo.has(THitPosition::hiNowhere);
    // A full-row hit is a press on a row outside its label, button and check box, and counts only
    // with full-row select on.
    const bool fullRowHit = onNode && !labelHit && !HitInfo.has(THitPosition::hiOnItemButton)
                            && !HitInfo.has(THitPosition::hiOnItemCheckbox)
                            && toOption(TLTSelectionOption::toFullRowSelect);
    // Under automatic drag mode, or while a drag already runs, a press anywhere may drag, except
    // on the empty part of a row without full-row drag.
    bool dragPossible = (m_mouse->DragMode == TDragMode::dmAutomatic || Dragging())
                        && (!fullRowHit || toOption(TLTMiscOption::toFullRowDrag));
    // Manual mode replaces that answer on a node: only a label, or a full-row hit with full-row
    // drag, may drag, and then only if the application agrees.
    if (m_mouse->DragMode == TDragMode::dmManual && onNode)
        dragPossible = (labelHit || (fullRowHit && toOption(TLTMiscOption::toFullRowDrag)))
                       && QueryDragAllowed(node, HitInfo.HitColumn);

    // A node splitter pressed: the height follows the mouse from here.
    if (Message.Button == TMouseButton::mbLeft) {
        if (PLazyNode tracked = splitterNodeToResize(HitInfo, Message.Pos)) {
            const TColumnIndex column = HitInfo.HitColumn;
            setHeightTrackNode(tracked);
            m_mouse->HeightTrackColumn = column;
            const platform::TRect cell = GetDisplayRect(tracked, column, false);
            // The cell's top left is stored; moves set the height to the mouse's y minus that top.
            // Example: top 40 and mouse at 58 give height 18.
            m_mouse->HeightTrackPoint = {cell.Left, cell.Top};
            // Only pending here. The first move turns it into tracking and cancels the other
            // activities then, so a plain click on a splitter changes nothing.
            ChangeTreeStates(TLazyTreeState::tsNodeHeightTrackPending, {});
            return;
        }
    }

    // The button toggles only nodes that have children, and the return skips selection, editing
    // and dragging.
    if (HitInfo.has(THitPosition::hiOnItemButton) && node && node->States.contains(TLazyNodeState::vsHasChildren)) {
        ToggleNode(node);
        return;
    }

    // Only a left press works the box, but any button on it stops here, so a box never selects its
    // node.
    if (HitInfo.has(THitPosition::hiOnItemCheckbox) && node) {
        if (Message.Button == TMouseButton::mbLeft)
            PressCheckBox(node);
        return;
    }

    // Read before the selection changes: an edit becomes pending only for a click on a node that
    // was already selected.
    const bool wasSelected = Selected(node);
    TShiftState keys = shiftState;
    if (altPressed)
        keys.include(TShiftStateItem::ssAlt);
    // The application is asked for a menu only for a right press on a node; its answer shapes how
    // the selection reacts.
    const bool popupAvailable = Message.Button == TMouseButton::mbRight && onNode
                                && QueryPopupMenu(node, HitInfo.HitColumn, Message.Pos) != nullptr;
    HandleMouseSelection(HitInfo, keys, Message.Button, dragPossible, popupAvailable);
    StartDrawSelection(Message.Pos, HitInfo, keys);

    const bool gridHit = toOption(TLTMiscOption::toGridExtensions) && HitInfo.has(THitPosition::hiOnItem);
    // Any held modifier, a change of column or a tree without focus means the click selects and
    // never starts an edit.
    if (hasFocus() && (labelHit || gridHit) && wasSelected && !columnChange && shiftState.empty() && !altPressed)
        ChangeTreeStates(TLazyTreeState::tsEditPending, {});

    // The press handler sets the button state before calling, so this test passes for a press it
    // handled.
    const bool buttonDown = TreeStates().contains(TLazyTreeState::tsLeftButtonDown)
                            || TreeStates().contains(TLazyTreeState::tsMiddleButtonDown)
                            || TreeStates().contains(TLazyTreeState::tsRightButtonDown);
    // The press point is stored for the threshold test in HandleMouseMove, which starts the real
    // drag once the mouse has moved far enough.
    if (dragPossible && (labelHit || fullRowHit) && buttonDown) {
        m_mouse->LastClickPos = Message.Pos;
        BeginDrag(false);
    }
}

// A check box pressed: the checking query now, the change at release.
void TBaseLazyTreeWidget::PressCheckBox(PLazyNode Node)
{
    // Nothing happens while another check waits, from the keyboard or the mouse, or on a disabled
    // node.
    if (TreeStates().contains(TLazyTreeState::tsKeyCheckPending)
        || TreeStates().contains(TLazyTreeState::tsMouseCheckPending) || GetDisabled(Node))
        return;
    // The next state is worked out and the application asked now. The box then only looks pressed;
    // the change comes at the release.
    TCheckState next = NextCheckState(Node->CheckType, Node->CheckState);
    if (!QueryChecking(Node, next))
        return;
    ChangeTreeStates(TLazyTreeState::tsMouseCheckPending, {});
    setPendingCheck(Node, next);
    Node->CheckState = PressedState(Node->CheckState);
    InvalidateNode(Node);
}

void TBaseLazyTreeWidget::HandleMouseUp(const TTreeMouseMessage &Message, const THitInfo &HitInfo)
{
    // A platform drag that never started is the platform's to end at the
    // release; the tree does nothing else with that release.
    if (TreeStates().contains(TLazyTreeState::tsVCLDragPending)) {
        // Selection completion, clicks and edit timers are all skipped for this release.
        EndPlatformDrag(false);
        return;
    }
    EndDrawSelection();
    CompleteMouseSelection(HitInfo.HitNode);
    // A platform drag that was only pending, or ran and ended, leaves no drag state behind the
    // release.
    ChangeTreeStates({}, {TLazyTreeState::tsOLEDragging, TLazyTreeState::tsOLEDragPending});
    StopAutoScroll();

    if (TreeStates().contains(TLazyTreeState::tsMouseCheckPending)) {
        ChangeTreeStates({}, TLazyTreeState::tsMouseCheckPending);
        if (PLazyNode node = CheckNode()) {
            // The new state applies only if the release is on the same node's item. Elsewhere the
            // box drops its pressed look unchanged.
            if (HitInfo.HitNode == node && HitInfo.has(THitPosition::hiOnItem))
                ApplyCheckState(node, PendingCheckState());
            else
                node->CheckState = ReleasedState(node->CheckState);
            InvalidateNode(node);
        }
        // The pending check is forgotten on both paths, so the next press starts clean.
        forgetPendingCheck();
    }

    // A press or release outside any column (NoColumn) reports no column click.
    if (m_mouse->ClickColumn > NoColumn && m_mouse->ClickColumn == HitInfo.HitColumn)
        NotifyColumnClick(HitInfo.HitColumn, Message.Shift);
    if (HitInfo.HitNode)
        NotifyNodeClick(HitInfo);

    if (TreeStates().contains(TLazyTreeState::tsEditPending)) {
        // The edit needs the release on the focused node in the focused column, edit-on-click on
        // and the application's consent. Anything else drops the pending edit.
        const bool allowed = HitInfo.HitNode == FocusedNode() && FocusedNode() && HitInfo.has(THitPosition::hiOnItem)
                             && HitInfo.HitColumn == FocusedColumn() && toOption(TLTMiscOption::toEditOnClick)
                             && CanEdit(FocusedNode(), FocusedColumn());
        if (allowed) {
            setEditColumn(FocusedColumn());
            // The edit starts only when the delay runs out. A double click within it kills the
            // timer first, so a double click does not also start an edit from its first click.
            SetTreeTimer(EditTimer, EditDelay());
        } else {
            ChangeTreeStates({}, TLazyTreeState::tsEditPending);
        }
    }
}

void TBaseLazyTreeWidget::HandleMouseDblClick(const TTreeMouseMessage &Message, const THitInfo &HitInfo)
{
    // Read before the running edit is ended below, so a double click that ends an edit does not
    // start a new one.
    const bool canEditByDblClick =
        !TreeStates().contains(TLazyTreeState::tsEditing) && toOption(TLTMiscOption::toEditOnDblClick);
    if (TreeStates().contains(TLazyTreeState::tsEditPending)) {
        KillTreeTimer(EditTimer);
        ChangeTreeStates({}, TLazyTreeState::tsEditPending);
    }
    if (TreeStates().contains(TLazyTreeState::tsEditing) && !EndEditNode())
        return;
    // Unlike a click, a double click is reported also without a column (-1).
    if (m_mouse->ClickColumn == HitInfo.HitColumn)
        NotifyColumnDblClick(HitInfo.HitColumn, Message.Shift);
    PLazyNode node = HitInfo.HitNode;
    if (node)
        NotifyNodeDblClick(HitInfo);

    bool consumed = false;
    const bool onSplitter =
        HitInfo.has(THitPosition::hiOnItem)
        && (HitInfo.has(THitPosition::hiUpperSplitter) || HitInfo.has(THitPosition::hiLowerSplitter));
    // A double click on a splitter resets a height only in a fixed column with the option on, and
    // with the application's consent.
    if (onSplitter && node && IsValidColumn(HitInfo.HitColumn)
        && FHeader.Columns()[HitInfo.HitColumn].Options().contains(TLTColumnOption::coFixed)
        && toOption(TLTMiscOption::toNodeHeightDblClickResize)) {
        // An upper splitter belongs to the row above; the first visible row has none, and then
        // nothing is resized.
        PLazyNode sized = HitInfo.has(THitPosition::hiUpperSplitter) ? GetPreviousVisible(node) : node;
        if (sized && QueryNodeHeightDblClickResize(sized, HitInfo.HitColumn, Message.Shift, Message.Pos)) {
            SetNodeHeight(sized, DefaultNodeHeight());
            viewport()->update();
            consumed = true;
        }
    }
    // A double click on a check box acts as a fresh press, with the change at the release. Even a
    // refused press keeps the row from toggling.
    if (!consumed && node && HitInfo.has(THitPosition::hiOnItemCheckbox)) {
        if (Message.Button == TMouseButton::mbLeft)
            PressCheckBox(node);
        consumed = true;
    }
    if (!consumed && node) {
        const bool onContent =
            HitInfo.has(THitPosition::hiOnItemLabel) || HitInfo.has(THitPosition::hiOnNormalIcon)
            || HitInfo.has(THitPosition::hiOnStateIcon)
            || (toOption(TLTSelectionOption::toFullRowSelect) && HitInfo.has(THitPosition::hiOnItem));
        // The expand button always toggles. The label, icons or full row toggle only with
        // toggle-on-double-click.
        const bool onToggle =
            HitInfo.has(THitPosition::hiOnItemButton) || (toOption(TLTMiscOption::toToggleOnDblClick) && onContent);
        if (onToggle) {
            ToggleNode(node);
            consumed = true;
        }
    }
    // A zero delay starts the edit from the timer's next event, not inside this handler.
    if (!consumed && canEditByDblClick && node && node == FocusedNode() && HitInfo.HitColumn == FocusedColumn()) {
        if (CanEdit(node, FocusedColumn())) {
            ChangeTreeStates(TLazyTreeState::tsEditPending, {});
            setEditColumn(FocusedColumn());
            SetTreeTimer(EditTimer, 0);
        }
    }
}

void TBaseLazyTreeWidget::HandleMouseMove(const TTreeMouseMessage &Message)
{
    const QPoint p = Message.Pos;
    m_mouse->LastMousePos = p;
    // The first move after a splitter press cancels hints, panning, auto scroll, timers and
    // search, then tracks the height.
    if (TreeStates().contains(TLazyTreeState::tsNodeHeightTrackPending)) {
        CancelTreeHint();
        StopWheelPanning();
        StopAutoScroll();
        if (m_mouse->ExpandTimer)
            m_mouse->ExpandTimer->stop();
        KillTreeTimer(EditTimer);
        KillTreeTimer(HeaderTimer);
        StopIncrementalSearch();
        ChangeTreeStates(TLazyTreeState::tsNodeHeightTracking,
                         {TLazyTreeState::tsEditPending, TLazyTreeState::tsNodeHeightTrackPending,
                          TLazyTreeState::tsIncrementalSearching, TLazyTreeState::tsOLEDragPending,
                          TLazyTreeState::tsScrolling, TLazyTreeState::tsScrollPending,
                          TLazyTreeState::tsVCLDragPending});
    }
    // The rectangle becomes a real draw selection only once its width or height exceeds Qt's start
    // drag distance. Example: with a threshold of 10, a 12 by 3 rectangle starts it.
    if (TreeStates().contains(TLazyTreeState::tsDrawSelPending)) {
        if (UpdateSelectionRect(p)) {
            viewport()->update();
            const QRect r = m_mouse->NewSelRect.normalized();
            const int threshold = QApplication::startDragDistance();
            if (std::abs(r.width()) > threshold || std::abs(r.height()) > threshold) {
                // A pending clear waits until drawing really starts, so a plain click does not
                // lose the selection this way.
                if (TreeStates().contains(TLazyTreeState::tsClearPending)) {
                    ChangeTreeStates({}, TLazyTreeState::tsClearPending);
                    ClearSelection();
                }
                ChangeTreeStates(TLazyTreeState::tsDrawSelecting, TLazyTreeState::tsDrawSelPending);
                if (ColumnsUsed())
                    storeFocusedColumn(MainColumn());
                HandleDrawSelection(m_mouse->LastSelRect, m_mouse->NewSelRect);
            }
        }
    } else if (TreeStates().contains(TLazyTreeState::tsNodeHeightTracking)) {
        // The application may move the track point. The height is the mouse's y minus its y, at
        // least 1. Example: top 100 and mouse at 95 give 1.
        QPoint trackPoint = m_mouse->HeightTrackPoint;
        if (HeightTrackNode()
            && QueryNodeHeightTracking(HeightTrackNode(), m_mouse->HeightTrackColumn, Message.Shift, trackPoint, p)) {
            m_mouse->HeightTrackPoint = trackPoint;
            SetNodeHeight(HeightTrackNode(), unsigned(std::max(1, p.y() - trackPoint.y())));
            UpdateScrollBars(true);
        }
    } else {
        // A move while the middle button is held makes its release end the
        // panning; after a click that left it running, moves only steer it.
        if (TreeStates().contains(TLazyTreeState::tsWheelPanning)) {
            const int threshold = QApplication::startDragDistance();
            if (std::abs(m_mouse->LastClickPos.x() - p.x()) >= threshold
                || std::abs(m_mouse->LastClickPos.y() - p.y()) >= threshold)
                ChangeTreeStates({}, TLazyTreeState::tsWheelScrolling);
        }
        // A drag starts once either axis has moved DragThreshold pixels from the press. The return
        // skips hot tracking and cursors for that move.
        if (TreeStates().containsAny({TLazyTreeState::tsOLEDragPending, TLazyTreeState::tsVCLDragPending})) {
            if (std::abs(m_mouse->LastClickPos.x() - p.x()) >= m_mouse->DragThreshold
                || std::abs(m_mouse->LastClickPos.y() - p.y()) >= m_mouse->DragThreshold) {
                if (TreeStates().contains(TLazyTreeState::tsVCLDragPending))
                    DoVCLDragging(m_mouse->LastClickPos);
                else
                    StartOleDrag(m_mouse->LastClickPos);
                return;
            }
        }
        if (CanAutoScroll())
            UpdateAutoScroll(p);
        if (IsWheelPanning())
            UpdatePanningCursor(p);
        // Hot tracking and cursors follow the mouse unless a selection is being drawn. While it is
        // drawn, the rectangle grows, except during scrolling.
        if (!TreeStates().contains(TLazyTreeState::tsDrawSelecting)) {
            HandleHotTrack(p.x(), p.y());
            if (!IsWheelPanning())
                UpdateMouseCursor(p);
        } else if (!TreeStates().contains(TLazyTreeState::tsScrolling)) {
            const QRect old = m_mouse->NewSelRect;
            if (UpdateSelectionRect(p)) {
                HandleDrawSelection(old, m_mouse->NewSelRect);
                viewport()->update();
            }
        }
    }
}

PLazyNode TBaseLazyTreeWidget::splitterNodeToResize(const THitInfo &Hit, QPoint P)
{
    // Only a press on an item's upper or lower splitter can resize.
    if (!Hit.HitNode || !Hit.has(THitPosition::hiOnItem)
        || !(Hit.has(THitPosition::hiUpperSplitter) || Hit.has(THitPosition::hiLowerSplitter)))
        return nullptr;
    PLazyNode tracked = Hit.has(THitPosition::hiUpperSplitter) ? GetPreviousVisible(Hit.HitNode) : Hit.HitNode;
    const TColumnIndex column = Hit.HitColumn;
    // The root, or a missing row above the first row, is never resized, whatever the application
    // answers.
    const bool real = tracked && tracked != RootNode();
    // The tree's own answer needs the option, a valid column index and a fixed column.
    bool allowed = toOption(TLTMiscOption::toNodeHeightResize) && real && column >= 0 && IsValidColumn(column)
                   && FHeader.Columns()[column].Options().contains(TLTColumnOption::coFixed);
    // The application has the last word, also where the tree says no;
    // only an edge with no row above it has nothing to resize.
    QueryCanSplitterResizeNode(P, tracked, column, allowed);
    return allowed && real ? tracked : nullptr;
}

void TBaseLazyTreeWidget::UpdateMouseCursor(QPoint P)
{
    // The splitters that reach into the rows show the header's cursors.
    QCursor cursor = QCursor(Qt::ArrowCursor);
    // The header's splitter cursors win over everything below.
    if (headerCursorAt(P, cursor)) {
        viewport()->setCursor(cursor);
        return;
    }
    // The tree's cursor numbers are Qt's cursor shapes and the splitters'
    // screen cursors; 0, the arrow, is the default. The splitter's cursor
    // shows where a press would drag a height.
    TCursor shape = crDefault;
    if (toOption(TLTMiscOption::toNodeHeightResize) && splitterNodeToResize(HitInfoAt(P), P))
        shape = crHeaderHeightSplit;
    else if (toOption(TLTPaintOption::toHotTrack) && HotNode() && HotCursor() != crDefault)
        shape = HotCursor();
    // treeCursor may find no cursor for a number; value_or then keeps the cursor chosen so far.
    cursor = treeCursor(shape).value_or(cursor);
    // A number the application gives that names no cursor keeps the tree's.
    QueryCursor(shape);
    cursor = treeCursor(shape).value_or(cursor);
    // A bitmap cursor is set again even when its shape matches, because the same shape value can
    // hold a different picture.
    if (viewport()->cursor().shape() != cursor.shape() || cursor.shape() == Qt::BitmapCursor)
        viewport()->setCursor(cursor);
}

// Steps are the delta in notches, halves included; each offset change is
// truncated toward zero.
void TBaseLazyTreeWidget::MouseWheel(int Delta, bool Horizontal, Qt::KeyboardModifiers Modifiers)
{
    // Turning the wheel ends any panning.
    StopWheelPanning();
    // Example: -60 gives -0.5 steps, and 240 gives 2.
    const double steps = Delta / 120.0;
    const int lines = QApplication::wheelScrollLines();
    const bool ctrl = Modifiers & Qt::ControlModifier;
    // A sideways wheel is treated as Shift and never scrolls vertically.
    const bool shift = (Modifiers & Qt::ShiftModifier) || Horizontal;
    if (CanScrollVertically() && !shift) {
        // Ctrl scrolls a client height per notch, otherwise lines times the default node height.
        // Example: 3 lines, height 18 and delta -120 add -54 to OffsetY.
        const double perStep = ctrl ? ClientHeight() : double(lines) * DefaultNodeHeight();
        SetOffsetY(OffsetY() + int(std::trunc(perStep * steps)));
        return;
    }
    double perStep = 0;
    if (ctrl) {
        // Ctrl scrolls sideways by the client width less the fixed columns, which do not scroll.
        perStep = ClientWidth() - (ColumnsUsed() ? FHeader.Columns().GetVisibleFixedWidth() : 0);
    } else {
        // A scroll line sideways: the scrolling columns' average width.
        perStep = double(FHeader.Columns().GetScrollWidth(int(Indent()))) * lines;
    }
    const int amount = int(std::trunc(perStep * steps));
    // In a right-to-left main column the sideways amount changes sign.
    SetOffsetX(OffsetX() + (readsRightToLeft(MainColumn()) ? -amount : amount));
}

} // namespace vtree
