// The tree's keys: Qt's key events turned into virtual-key codes, the keys
// that are no navigation (check boxes, select all, expanding, help, editing,
// the context menu) and the character that feeds the incremental search.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/ScopeGuard.h"

#include "controls/vtree/widget/HeaderPopupMenu.h"
#include "controls/vtree/widget/TreeKeys.h"
#include "platform/Input.h"

#include <QKeyEvent>
#include <QMenu>

namespace vtree {

// Frees the key state part owned through TTreePart.
void TTreePartDeleter::operator()(TTreeKeyState *Part) const { delete Part; }

// Makes the key state part that holds HelpContext and is reached through m_keys.
TTreePart<TTreeKeyState> TBaseLazyTreeWidget::newKeyState() { return TTreePart<TTreeKeyState>(new TTreeKeyState); }

int TBaseLazyTreeWidget::HelpContext() const { return m_keys->HelpContext; }
void TBaseLazyTreeWidget::SetHelpContext(int value) { m_keys->HelpContext = value; }

using enum TLazyTreeState;
using enum TShiftStateItem;
using platform::VK_BACK;
using platform::VK_DOWN;
using platform::VK_END;
using platform::VK_ESCAPE;
using platform::VK_F1;
using platform::VK_F2;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_NEXT;
using platform::VK_PRIOR;
using platform::VK_RIGHT;
using platform::VK_SPACE;
using platform::VK_TAB;
using platform::VK_UP;

namespace {

// Only Shift, Ctrl and Alt are carried over; any other modifier leaves the set unchanged.
TShiftState treeShiftState(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift.include(ssShift);
    if (modifiers.testFlag(Qt::ControlModifier))
        shift.include(ssCtrl);
    if (modifiers.testFlag(Qt::AltModifier))
        shift.include(ssAlt);
    return shift;
}

// The key's code. The characters "*", "+", "-" and "/" count as the keypad's
// operators from either keyboard; a key that only types arrives as a character.
std::uint16_t keyCode(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    case Qt::Key_Menu:
        return VK_APPS;
    default:
        break;
    }
    // A key with a platform virtual-key code returns that code. Otherwise a key with text is
    // VK_CHARACTER, and a key with neither is 0, which keyPressEvent ignores.
    if (const std::uint16_t vk = platform::virtualKey(event.key()))
        return vk;
    return event.text().isEmpty() ? 0 : VK_CHARACTER;
}

// Navigation keys go to handleNavigationKey when the tree has nodes; with an empty tree they fall
// through to handleOtherKey.
bool isNavigationKey(std::uint16_t key)
{
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

void TBaseLazyTreeWidget::keyPressEvent(QKeyEvent *event)
{
    // The bars are repainted when the handler ends, on the ignore path as well.
    const platform::Finally repaint(repaintBarsAfter());
    const std::uint16_t key = keyCode(*event);
    if (key == 0 || !HandleKeyDown(key, treeShiftState(event->modifiers()))) {
        event->ignore();
        return;
    }
    event->accept();
    // Every character of the event's text reaches HandleChar. Only the first one finds
    // tsIncrementalSearchPending set, because HandleChar clears it, so the rest are dropped.
    for (QChar c : event->text())
        HandleChar(c.unicode());
}

void TBaseLazyTreeWidget::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press only; the release counts once.
    if (event->isAutoRepeat())
        return;
    const platform::Finally repaint(repaintBarsAfter());
    // Keys whose code is 0 are not passed on.
    if (const std::uint16_t key = keyCode(*event))
        HandleKeyUp(key, treeShiftState(event->modifiers()));
}

bool TBaseLazyTreeWidget::HandleKeyDown(std::uint16_t CharCode, TShiftState Shift)
{
    // A key that QueryKeyAction turns down is still reported as handled, so the event is accepted
    // and nothing else sees it.
    if (!QueryKeyAction(CharCode, Shift))
        return true;
    // Any key other than Space ends a pending Space check, which gives the node back its released
    // look without changing its state.
    if (TreeStates().contains(tsKeyCheckPending) && CharCode != VK_SPACE)
        abandonKeyCheck();
    if (isNavigationKey(CharCode) && !IsEmpty()) {
        handleNavigationKey(CharCode, Shift);
        return true;
    }
    return handleOtherKey(CharCode, Shift);
}

void TBaseLazyTreeWidget::HandleKeyUp(std::uint16_t CharCode, TShiftState)
{
    // Tabbing into the tree with nothing focused focuses the first selected node, or the first
    // visible one when none is selected.
    if (CharCode == VK_TAB) {
        if (!FocusedNode()) {
            PLazyNode first = GetFirstSelected();
            SetFocusedNode(first ? first : GetFirstVisible());
        }
    } else if (CharCode == VK_SPACE && TreeStates().contains(tsKeyCheckPending)) {
        ChangeTreeStates({}, tsKeyCheckPending);
        PLazyNode node = CheckNode();
        forgetPendingCheck();
        if (!node)
            return;
        // The check is applied only if the node is still focused at release; either way it loses
        // its pressed look.
        if (node == FocusedNode())
            ApplyCheckState(node, PendingCheckState());
        node->CheckState = ReleasedState(node->CheckState);
        InvalidateNode(node);
    }
}

void TBaseLazyTreeWidget::HandleChar(char16_t CharCode)
{
    // HandleChar acts only right after handleOtherKey marked the key as typing. It clears the
    // mark, so one key press makes one search step.
    if (!TreeStates().contains(tsIncrementalSearchPending))
        return;
    ChangeTreeStates({}, tsIncrementalSearchPending);
    HandleIncrementalSearch(CharCode);
}

void TBaseLazyTreeWidget::abandonKeyCheck()
{
    ChangeTreeStates({}, tsKeyCheckPending);
    if (PLazyNode node = CheckNode()) {
        forgetPendingCheck();
        node->CheckState = ReleasedState(node->CheckState);
        InvalidateNode(node);
    }
}

bool TBaseLazyTreeWidget::startKeyCheck()
{
    PLazyNode node = FocusedNode();
    // Returns false when no check can start, so Space falls through in handleOtherKey and is typed
    // into the incremental search.
    if (!toOption(TLTMiscOption::toCheckSupport) || !node || node->CheckType == TCheckType::ctNone
        || TreeStates().containsAny({tsKeyCheckPending, tsMouseCheckPending})
        || node->States.contains(TLazyNodeState::vsDisabled))
        return false;
    TCheckState next = NextCheckState(node->CheckType, node->CheckState);
    // A check the query refuses still returns true: Space is used up and the node stays as it was.
    if (QueryChecking(node, next)) {
        ChangeTreeStates(tsKeyCheckPending, {});
        setPendingCheck(node, next);
        node->CheckState = PressedState(node->CheckState);
        InvalidateNode(node);
    }
    return true;
}

bool TBaseLazyTreeWidget::handleOtherKey(std::uint16_t CharCode, TShiftState Shift)
{
    const bool ctrl = Shift.contains(ssCtrl);
    const bool searching = TreeStates().contains(tsIncrementalSearching);
    const bool reverseHotKey = toOption(TLTMiscOption::toReverseFullExpandHotKey);
    switch (CharCode) {
    case VK_ESCAPE:
        // Escape cancels a rubber-band selection first, then an open edit, in that order.
        if (IsMouseSelecting()) {
            ChangeTreeStates({}, {tsDrawSelPending, tsDrawSelecting});
            Invalidate();
            return true;
        }
        if (TreeStates().contains(tsEditing)) {
            CancelEditNode();
            return true;
        }
        // Nothing to cancel here: the dialog's cancel button may want it.
        return false;
    case VK_SPACE:
        if (startKeyCheck())
            return true;
        break;
    case 'A':
        if (ctrl) {
            SelectAll(true);
            return true;
        }
        break;
    case VK_APPS:
        popupForFocusedNode();
        return true;
    case VK_MULTIPLY:
        if (searching)
            break;
        if (FocusedNode())
            FullExpand(FocusedNode());
        return true;
    case VK_ADD:
    case VK_SUBTRACT: {
        const bool add = CharCode == VK_ADD;
        if (ctrl) {
            // Ctrl+Plus and Ctrl+Minus act on the whole tree when Shift differs from the reverse
            // option, and on the header otherwise. With the option off, Ctrl+Shift+Plus expands
            // every node and Ctrl+Plus auto-fits the columns; with it on, the two swap.
            if (Shift.contains(ssShift) != reverseHotKey)
                add ? FullExpand() : FullCollapse();
            else if (add)
                FHeader.AutoFitColumns(true, TSmartAutoFitType::smaUseColumnOption, -1, -1);
            else
                FHeader.RestoreColumns();
            return true;
        }
        // During a search, Plus and Minus (like Asterisk and Slash) are typed as search text
        // instead.
        if (searching)
            break;
        // Plus expands only a collapsed node that has children, and Minus collapses only an
        // expanded node. In every other case the key is still consumed.
        if (FocusedNode() && GetExpanded(FocusedNode()) != add && (!add || GetHasChildren(FocusedNode())))
            ToggleNode(FocusedNode());
        return true;
    }
    case VK_DIVIDE:
        if (searching)
            break;
        if (FocusedNode())
            FullCollapse(FocusedNode());
        return true;
    case VK_F1:
        showHelp();
        return true;
    case VK_F2:
        // The focused cell is asked once (OnEditing) and its edit opens at once.
        if (Shift.empty() && FocusedNode() && CanEdit(FocusedNode(), FocusedColumn())) {
            setEditColumn(FocusedColumn());
            OpenEditor();
        }
        return true;
    default:
        break;
    }
    // What remains types: with Ctrl or Alt alone it is a shortcut, not ours.
    const bool alt = Shift.contains(ssAlt);
    // Ctrl alone or Alt alone makes a shortcut. With both or neither, a character code of 32 or
    // more counts as typing and marks the incremental search as pending for HandleChar.
    if (ctrl != alt || CharCode < 32)
        return false;
    ChangeTreeStates(tsIncrementalSearchPending, {});
    return true;
}

void TBaseLazyTreeWidget::showHelp()
{
    if (!OnGetHelpContext)
        return;
    int context = 0;
    // A negative focused column is asked as column 0.
    const TColumnIndex column = std::max(FocusedColumn(), 0);
    // The help context comes from the focused node or its nearest ancestor that has one, then from
    // the tree's own HelpContext, then from the nearest parent widget whose "HelpContext" property
    // is non-zero. Zero means none.
    for (PLazyNode node = FocusedNode(); node && node != RootNode() && context == 0; node = node->Parent)
        context = QueryHelpContext(node, column);
    if (context == 0)
        context = m_keys->HelpContext;
    for (QWidget *parent = parentWidget(); parent && context == 0; parent = parent->parentWidget())
        context = parent->property("HelpContext").toInt();
    if (context != 0 && OnShowHelp)
        OnShowHelp(this, context);
}

void TBaseLazyTreeWidget::popupForFocusedNode()
{
    if (!FocusedNode()) {
        // With no focused node the menu is asked for with no node at (-1, -1). If that shows no
        // menu, the tree's own menu opens at the viewport's top-left corner.
        PopupMenuAt(nullptr, NoColumn, {-1, -1});
        if (!TreeStates().contains(TLazyTreeState::tsPopupMenuShown))
            popUpOwnMenu(viewport()->mapToGlobal(QPoint(0, 0)));
        return;
    }
    const platform::TRect cell = GetDisplayRect(FocusedNode(), FocusedColumn(), false);
    int limit = ClientWidth();
    if (ColumnsUsed() && IsValidColumn(FocusedColumn()))
        limit = FHeader.Columns()[FocusedColumn()].Width();
    const int width = std::min(MeasureNodeWidth(nullptr, FocusedNode(), FocusedColumn()), limit);
    // The point sits in the middle of the node's measured width, capped to the column's width (or
    // the client width without columns), and halfway down the cell: cell.Left 100 and a width of
    // 80 give x = 140.
    const QPoint at(cell.Left + width / 2, (cell.Top + cell.Bottom) / 2);
    PopupMenuAt(FocusedNode(), FocusedColumn(), at);
    // When no menu was shown, the tree's own menu opens at the same point.
    if (!TreeStates().contains(TLazyTreeState::tsPopupMenuShown))
        popUpOwnMenu(viewport()->mapToGlobal(at));
}

void TBaseLazyTreeWidget::PopupMenuAt(PLazyNode Node, TColumnIndex Column, QPoint Position)
{
    QMenu *menu = QueryPopupMenu(Node, Column, Position);
    if (!menu)
        return;
    ChangeTreeStates(tsPopupMenuShown, {});
    // The edit timer is stopped before the menu shows, so it cannot fire while the menu is up.
    KillTreeTimer(EditTimer);
    showPopupMenu(menu, viewport()->mapToGlobal(Position));
}

void TBaseLazyTreeWidget::showPopupMenu(QMenu *Menu, QPoint Global)
{
    // A header popup menu is told which tree it serves and opens through its own Popup; any other
    // menu opens with QMenu::popup.
    if (auto *columnMenu = dynamic_cast<TLTHeaderPopupMenu *>(Menu)) {
        columnMenu->SetPopupComponent(this);
        columnMenu->Popup(Global.x(), Global.y());
    } else
        Menu->popup(Global);
}

} // namespace vtree
