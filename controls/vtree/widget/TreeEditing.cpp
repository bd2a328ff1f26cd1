// In-place editing: the tree's side of the edit link.
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeEditState.h"

#include <QThread>

namespace vtree {

// The deleter is defined where TTreeEditState's header is included, so the delete here sees the
// complete type.
void TTreePartDeleter::operator()(TTreeEditState *Part) const { delete Part; }

TTreePart<TTreeEditState> TBaseLazyTreeWidget::newEditState() { return TTreePart<TTreeEditState>(new TTreeEditState); }

TColumnIndex TBaseLazyTreeWidget::EditColumn() const { return FEdit->EditColumn; }
void TBaseLazyTreeWidget::setEditColumn(TColumnIndex Column) { FEdit->EditColumn = Column; }
ILTEditLink *TBaseLazyTreeWidget::EditLink() const { return FEdit->EditLink.get(); }

using enum TLazyTreeState;

// Starts from the tree's own rules: the editable option, an enabled and writable tree, and either
// NoColumn or a valid column marked coEditable. QueryCanEdit sees that value, and whatever allowed
// holds after it is what the caller gets.
bool TBaseLazyTreeWidget::CanEdit(PLazyNode Node, TColumnIndex Column)
{
    bool allowed =
        toOption(TLTMiscOption::toEditable) && IsTreeEnabled() && !IsReadOnly()
        && (Column == NoColumn
            || (IsValidColumn(Column) && FHeader.Columns()[Column].Options().contains(TLTColumnOption::coEditable)));
    QueryCanEdit(Node, Column, allowed);
    return allowed;
}

bool TBaseLazyTreeWidget::EditNode(PLazyNode Node, TColumnIndex Column)
{
    LT_ASSERT(Node, assertions::nodeNil);
    LT_ASSERT_TEXT(Column >= NoColumn && (Column == NoColumn || Column < FHeader.Columns().Count()),
                   QString::fromLatin1(assertions::invalidEditColumn));
    // Already editing: answers true and keeps the open editor. Read-only and not editing: answers
    // false.
    if (TreeStates().contains(tsEditing) || IsReadOnly())
        return TreeStates().contains(tsEditing);
    SetFocusedNode(Node);
    // Focusing can be refused, so the node is checked again. OpenEditor works on the focused node
    // and on FEdit->EditColumn, so both are set before it runs.
    if (FocusedNode() == Node && CanEdit(Node, Column)) {
        FEdit->EditColumn = Column;
        initNode(Node);
        OpenEditor();
    }
    return TreeStates().contains(tsEditing);
}

// Answers true when nothing is open or pending, else whatever CloseEditor reports, which is false
// when the link refuses to end.
bool TBaseLazyTreeWidget::EndEditNode()
{
    if (TreeStates().containsAny({tsEditing, tsEditPending}))
        return CloseEditor();
    return true;
}

bool TBaseLazyTreeWidget::CancelEditNode()
{
    if (TreeStates().containsAny({tsEditing, tsEditPending}))
        return AbortEditor();
    return true;
}

// A right-to-left column mirrors its alignment, so a left-justified cell is edited as its mirrored
// alignment.
TAlignment TBaseLazyTreeWidget::EditAlignment(TColumnIndex Column) const
{
    const TAlignment alignment = cellAlignment(Column);
    return readsRightToLeft(Column) ? mirrored(alignment) : alignment;
}

// Clears hints, the scroll and edit timers and the pending flag whether or not an editor opens. It
// bails out when there is no focused node, the node is disabled, the tree is read-only or a link
// is already held.
void TBaseLazyTreeWidget::OpenEditor()
{
    CancelTreeHint();
    KillTreeTimer(ScrollTimer);
    KillTreeTimer(EditTimer);
    ChangeTreeStates({}, tsEditPending);
    PLazyNode node = FocusedNode();
    if (!node || GetDisabled(node) || IsReadOnly() || FEdit->EditLink)
        return;
    platform::InterfaceRef<ILTEditLink> link = CreateEditLink(node, FEdit->EditColumn);
    // Without an editor nothing opens.
    if (!link)
        return;
    // The link is stored and tsEditing set before PlaceEditor, which returns early without either
    // of them.
    FEdit->EditLink = link;
    // Entering edit mode drops every pending mouse, drag and scroll state, so no click or drag in
    // progress continues under the editor.
    ChangeTreeStates({tsEditing}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsDrawSelecting,
                                   tsMouseCheckPending, tsOLEDragging, tsOLEDragPending, tsScrolling, tsScrollPending});
    ScrollIntoView(node, toOption(TLTSelectionOption::toCenterScrollIntoView),
                   !toOption(TLTAutoOption::toDisableAutoscrollOnEdit));
    if (link->PrepareEdit(this, node, FEdit->EditColumn)) {
        setEditedNode(node);
        PlaceEditor();
        InvalidateNode(node);
        if (!link->BeginEdit())
            ChangeTreeStates({}, tsEditing);
    } else
        ChangeTreeStates({}, tsEditing);
    // One cleanup serves both failures, a refused PrepareEdit and a refused BeginEdit: the link is
    // released and no node counts as edited.
    if (!TreeStates().contains(tsEditing)) {
        FEdit->EditLink.reset();
        setEditedNode(nullptr);
    }
}

bool TBaseLazyTreeWidget::CloseEditor()
{
    KillTreeTimer(EditTimer);
    bool result = true;
    if (TreeStates().contains(tsEditing)) {
        // The link answers for itself even when the tree lets it go.
        platform::InterfaceRef<ILTEditLink> link = FEdit->EditLink;
        // A missing link counts as a successful end. When EndEdit refuses, the tree stays in edit
        // mode, keeps the link and returns false.
        result = !link || link->EndEdit();
        if (result) {
            ChangeTreeStates({}, tsEditing);
            FEdit->EditLink.reset();
            setEditedNode(nullptr);
            if (OnEdited) {
                // The handler may destroy the tree.
                QPointer<QObject> alive(this);
                // Runs after the link is released and the edited node cleared, so the handler can
                // open a new editor.
                OnEdited(this, FocusedNode(), FEdit->EditColumn);
                if (!alive)
                    return result;
            }
        }
    }
    // Also reached when only an edit was pending, which this clears.
    ChangeTreeStates({}, tsEditPending);
    return result;
}

bool TBaseLazyTreeWidget::AbortEditor()
{
    KillTreeTimer(EditTimer);
    ChangeTreeStates({}, tsEditPending);
    // With no editor open, cancelling succeeds at once; the pending flag was already cleared
    // above.
    if (!TreeStates().contains(tsEditing))
        return true;
    platform::InterfaceRef<ILTEditLink> link = FEdit->EditLink;
    // A state set without an editor has nothing to cancel.
    const bool result = !link || link->CancelEdit();
    if (result) {
        ChangeTreeStates({}, tsEditing);
        setEditedNode(nullptr);
        // The handler still finds the editor it cancelled, and opens no other.
        if (OnEditCancelled) {
            QPointer<QObject> alive(this);
            OnEditCancelled(this, FEdit->EditColumn);
            if (!alive)
                return result;
        }
        // A tree being destroyed lets its editor go itself, after the cancel.
        if (!IsDestroying())
            FEdit->EditLink.reset();
    }
    return result;
}

// Only acts while editing, with a focused node and a link, for NoColumn or an existing column, and
// on the widget's own thread. Anything else leaves the editor where it is.
void TBaseLazyTreeWidget::PlaceEditor()
{
    const TColumnIndex column = FEdit->EditColumn;
    if (!TreeStates().contains(tsEditing) || !FocusedNode() || !FEdit->EditLink
        || (column != NoColumn && column >= FHeader.Columns().Count()) || QThread::currentThread() != thread())
        return;
    // A single-line node measures its text unclipped; a multiline node takes the clipped text
    // rectangle.
    platform::TRect r = GetDisplayRect(FocusedNode(), column, true, !GetMultiline(FocusedNode()));
    // With grid extensions, the editor reaches the column edge on the side the text runs towards.
    // A left-justified cell extends to the column's right bound; any other alignment extends to
    // its left bound.
    if (toOption(TLTMiscOption::toGridExtensions)) {
        int left = 0;
        int right = 0;
        GetColumnBounds(column, left, right);
        if (EditAlignment(column) == TAlignment::taLeftJustify)
            r.Right = right;
        else
            r.Left = left;
    }
    if (toOption(TLTPaintOption::toShowHorzGridLines))
        --r.Bottom;
    // The editor never shrinks below its current height. For example, an 18-pixel text rectangle
    // and a 22-pixel editor give 22.
    const int height = std::max(r.Height(), FEdit->EditLink->GetBounds().height());
    FEdit->EditLink->SetBounds(QRect(r.Left, r.Top, r.Width(), height));
}

// The base answer is an empty rectangle, empty text and the tree's font.
void TBaseLazyTreeWidget::GetTextInfo(PLazyNode Node, TColumnIndex Column, platform::TFont &AFont, platform::TRect &R,
                                      QString &Text)
{
    R = {};
    Text.clear();
    AFont.Assign(TreeFont());
}

// Called from ApplyOffsetXY after every offset change, so an open editor follows its cell.
void TBaseLazyTreeWidget::UpdateEditBounds()
{
    if (TreeStates().contains(tsEditing))
        PlaceEditor();
}

void TBaseLazyTreeWidget::TimerFired(int Id)
{
    // The edit timer fires once: it is killed before the delayed editor opens. Ids not handled
    // here go to the base tree.
    if (Id == EditTimer) {
        KillTreeTimer(EditTimer);
        OpenEditor();
        return;
    }
    if (Id == ThemeChangeTimer) {
        KillTreeTimer(ThemeChangeTimer);
        styleChanged();
        return;
    }
    if (Id == HeaderTimer) {
        headerWatchFired();
        return;
    }
    TBaseLazyTree::TimerFired(Id);
}

} // namespace vtree
