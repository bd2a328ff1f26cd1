// The event layer: every event is raised through one operation of its own,
// so a descendant can change an event's default without a handler. Most
// only test their handler and call it; the few that do more say so.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/ScopeGuard.h"

#include <cstring>

namespace vtree {

using enum TLazyNodeState;

// Header events pass Header() rather than this as the sender, so their handlers receive the header
// object.
void TBaseLazyTree::RaiseAdvancedHeaderDraw(THeaderPaintInfo &PaintInfo, THeaderPaintElements Elements)
{
    if (OnAdvancedHeaderDraw)
        OnAdvancedHeaderDraw(Header(), PaintInfo, Elements);
}

void TBaseLazyTree::RaiseAfterCellPaint(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column, QRect CellRect)
{
    if (OnAfterCellPaint)
        OnAfterCellPaint(this, Canvas, Node, Column, CellRect);
}

void TBaseLazyTree::RaiseAfterItemErase(platform::TCanvas *Canvas, PLazyNode Node, QRect ItemRect)
{
    if (OnAfterItemErase)
        OnAfterItemErase(this, Canvas, Node, ItemRect);
}

void TBaseLazyTree::RaiseAfterItemPaint(platform::TCanvas *Canvas, PLazyNode Node, QRect ItemRect)
{
    if (OnAfterItemPaint)
        OnAfterItemPaint(this, Canvas, Node, ItemRect);
}

void TBaseLazyTree::RaiseAfterPaint(platform::TCanvas *Canvas)
{
    if (OnAfterPaint)
        OnAfterPaint(this, Canvas);
}

// Without a handler no drag is allowed: the default is false, unlike most Query operations here,
// which start from true.
bool TBaseLazyTree::QueryDragAllowed(PLazyNode Node, TColumnIndex Column)
{
    bool Allowed = false;
    if (OnDragAllowed)
        OnDragAllowed(this, Node, Column, Allowed);
    return Allowed;
}

// ContentRect is in-out. It arrives from the caller, and a handler may change the area in which
// the cell's content will be drawn.
void TBaseLazyTree::RaiseBeforeCellPaint(platform::TCanvas *Canvas, PLazyNode Node, TColumnIndex Column,
                                         TLTCellPaintMode CellPaintMode, QRect CellRect, QRect &ContentRect)
{
    if (OnBeforeCellPaint)
        OnBeforeCellPaint(this, Canvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

// ItemColor and EraseAction are in-out and are not reset here, so the caller's values stand unless
// a handler changes them.
void TBaseLazyTree::RaiseBeforeItemErase(platform::TCanvas *Canvas, PLazyNode Node, QRect ItemRect, TColor &ItemColor,
                                         TItemEraseAction &EraseAction)
{
    if (OnBeforeItemErase)
        OnBeforeItemErase(this, Canvas, Node, ItemRect, ItemColor, EraseAction);
}

bool TBaseLazyTree::QueryBeforeItemPaint(platform::TCanvas *Canvas, PLazyNode Node, QRect ItemRect)
{
    // Returns true only when a handler claims the item's painting by setting CustomDraw; with no
    // handler the result is false.
    bool CustomDraw = false;
    if (OnBeforeItemPaint)
        OnBeforeItemPaint(this, Canvas, Node, ItemRect, CustomDraw);
    return CustomDraw;
}

void TBaseLazyTree::RaiseBeforePaint(platform::TCanvas *Canvas)
{
    if (OnBeforePaint)
        OnBeforePaint(this, Canvas);
}

// Allowed is not preset here: without a handler the caller's starting value is the answer.
void TBaseLazyTree::QueryCanEdit(PLazyNode Node, TColumnIndex Column, bool &Allowed)
{
    if (OnEditing)
        OnEditing(this, Node, Column, Allowed);
}

void TBaseLazyTree::QueryCanSplitterResizeNode(QPoint P, PLazyNode Node, TColumnIndex Column, bool &Allowed)
{
    if (OnCanSplitterResizeNode)
        OnCanSplitterResizeNode(this, P, Node, Column, Allowed);
}

void TBaseLazyTree::NotifyChecked(PLazyNode Node)
{
    if (OnChecked)
        OnChecked(this, Node);
    // The accessibility notice follows the handler and is sent whether or not a handler is
    // assigned; the collapse and expand notices below do the same.
    NotifyAccessibleStateChange();
}

bool TBaseLazyTree::QueryChecking(PLazyNode Node, TCheckState &NewState)
{
    // A read-only tree refuses every check change before any handler is asked. Otherwise the
    // handler may both veto the change and rewrite NewState.
    if (IsReadOnly())
        return false;
    bool Allowed = true;
    if (OnChecking)
        OnChecking(this, Node, NewState, Allowed);
    return Allowed;
}

void TBaseLazyTree::NotifyCollapsed(PLazyNode Node)
{
    if (OnCollapsed)
        OnCollapsed(this, Node);
    NotifyAccessibleStateChange();
    // Only the first selected node is repaired. If it now lies in a collapsed branch it is
    // deselected, and its nearest visible ancestor is selected in its place unless that ancestor
    // is the hidden root. With C under B under A selected, collapsing A moves the selection to A.
    if (!toOption(TLTSelectionOption::toAlwaysSelectNode))
        return;
    // The selection must not vanish into the collapsed part.
    PLazyNode first = GetFirstSelected();
    if (first && !GetFullyVisible(first)) {
        PLazyNode parent = GetVisibleParent(first, true);
        SetSelected(first, false);
        if (parent != RootNode())
            SetSelected(parent, true);
    }
    // This runs even when no node was hidden. If nothing is selected, for example because the
    // visible ancestor was the root, EnsureNodeSelected supplies a node.
    if (SelectedCount() == 0)
        EnsureNodeSelected();
}

bool TBaseLazyTree::QueryCollapsing(PLazyNode Node)
{
    bool Allowed = true;
    if (OnCollapsing)
        OnCollapsing(this, Node, Allowed);
    return Allowed;
}

void TBaseLazyTree::NotifyColumnClick(TColumnIndex Column, TShiftState Shift)
{
    if (OnColumnClick)
        OnColumnClick(this, Column, Shift);
}

void TBaseLazyTree::NotifyColumnDblClick(TColumnIndex Column, TShiftState Shift)
{
    if (OnColumnDblClick)
        OnColumnDblClick(this, Column, Shift);
}

int TBaseLazyTree::QueryCompareNodes(PLazyNode Node1, PLazyNode Node2, TColumnIndex Column)
{
    // With no handler every pair compares equal (0), so sorting without a handler leaves nodes in
    // an order the handler did not decide.
    int Result = 0;
    if (OnCompareNodes)
        OnCompareNodes(this, Node1, Node2, Column, Result);
    return Result;
}

platform::InterfaceRef<IDataObject> TBaseLazyTree::QueryDataObject()
{
    // With no handler the returned reference is empty, as it is from QueryDragManager and
    // CreateEditLink below; callers must expect null.
    platform::InterfaceRef<IDataObject> DataObject;
    if (OnCreateDataObject)
        OnCreateDataObject(this, DataObject);
    return DataObject;
}

platform::InterfaceRef<ILTDragManager> TBaseLazyTree::QueryDragManager()
{
    platform::InterfaceRef<ILTDragManager> DragManager;
    if (OnCreateDragManager)
        OnCreateDragManager(this, DragManager);
    return DragManager;
}

platform::InterfaceRef<ILTEditLink> TBaseLazyTree::CreateEditLink(PLazyNode Node, TColumnIndex Column)
{
    platform::InterfaceRef<ILTEditLink> EditLink;
    if (OnCreateEditor)
        OnCreateEditor(this, Node, Column, EditLink);
    return EditLink;
}

// PosX is in-out: the caller's position stands unless a handler moves the line image.
void TBaseLazyTree::QueryLineImagePosition(PLazyNode Node, int Level, int &PosX)
{
    if (OnBeforeDrawTreeLine)
        OnBeforeDrawTreeLine(this, Node, Level, PosX);
}

bool TBaseLazyTree::QueryDragOver(QObject *Source, TShiftState Shift, TDragState State, QPoint Pt, TDropMode Mode,
                                  int &Effect)
{
    // Refuses by default. Effect is in-out, so a handler may both accept the drag and change the
    // effect offered.
    bool Accept = false;
    if (OnDragOver)
        OnDragOver(this, Source, Shift, State, Pt, Mode, Effect, Accept);
    return Accept;
}

void TBaseLazyTree::NotifyDragDrop(QObject *Source, IDataObject *DataObject, const TFormatArray &Formats,
                                   TShiftState Shift, QPoint Pt, int &Effect, TDropMode Mode)
{
    if (OnDragDrop)
        OnDragDrop(this, Source, DataObject, Formats, Shift, Pt, Effect, Mode);
}

void TBaseLazyTree::NotifyEndOperation(TLTOperationKind OperationKind)
{
    if (OnEndOperation)
        OnEndOperation(this, OperationKind);
}

void TBaseLazyTree::NotifyExpanded(PLazyNode Node)
{
    if (OnExpanded)
        OnExpanded(this, Node);
    NotifyAccessibleStateChange();
}

bool TBaseLazyTree::QueryExpanding(PLazyNode Node)
{
    bool Allowed = true;
    if (OnExpanding)
        OnExpanding(this, Node, Allowed);
    return Allowed;
}

void TBaseLazyTree::NotifyFocusChanged(PLazyNode Node, TColumnIndex Column)
{
    if (OnFocusChanged)
        OnFocusChanged(this, Node, Column);
    NotifyAccessibleFocusChange();
}

bool TBaseLazyTree::QueryFocusChanging(PLazyNode OldNode, PLazyNode NewNode, TColumnIndex OldColumn,
                                       TColumnIndex NewColumn)
{
    // By default focus may move when the column stays the same or when the new column allows
    // focus. The handler sees that result and may reverse it either way.
    bool Allowed = NewColumn == OldColumn || ColumnAllowsFocus(NewColumn);
    if (OnFocusChanging)
        OnFocusChanging(this, OldNode, NewNode, OldColumn, NewColumn, Allowed);
    return Allowed;
}

void TBaseLazyTree::ReleaseNode(PLazyNode Node)
{
    // The editor is cancelled before the node is freed, so that no edit remains attached to a
    // released node.
    if (EditedNode() == Node) {
        CancelEditNode();
        setEditedNode(nullptr);
    }
    forgetNode(Node);
    {
        // freeNodeRecord runs on scope exit even if the OnFreeNode handler throws, and it runs
        // only after the handler has seen the node.
        platform::Finally free([this, Node] { freeNodeRecord(Node); });
        // Only nodes that were initialised or flagged as needing the call reach OnFreeNode; an
        // uninitialised node is freed silently.
        if (Node->States.containsAny({vsInitialized, vsOnFreeNodeCallRequired}))
            NotifyFreeNode(Node);
    }
    // While an update is in progress the selection is not repaired here.
    if (!IsUpdating())
        EnsureNodeSelected();
}

void TBaseLazyTree::NotifyFreeNode(PLazyNode Node)
{
    if (OnFreeNode)
        OnFreeNode(this, Node);
}

void TBaseLazyTree::QueryCursor(TCursor &Cursor)
{
    if (OnGetCursor)
        OnGetCursor(this, Cursor);
}

void TBaseLazyTree::QueryHeaderCursor(TCursor &Cursor)
{
    if (OnGetHeaderCursor)
        OnGetHeaderCursor(Header(), Cursor);
}

void TBaseLazyTree::QueryHintSize(PLazyNode Node, TColumnIndex Column, QRect &R)
{
    if (OnGetHintSize)
        OnGetHintSize(this, Node, Column, R);
}

platform::TImageList *TBaseLazyTree::QueryImageIndex(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column,
                                                     bool &Ghosted, TImageIndex &ImageIndex)
{
    // The Ex handler wins: when it is set, OnGetImageIndex is never called. It gets the list
    // preset to StateImages for ikState and to Images otherwise, may replace it, and its choice is
    // returned.
    if (OnGetImageIndexEx) {
        platform::TImageList *list = Kind == TLTImageKind::ikState ? StateImages() : Images();
        OnGetImageIndexEx(this, Node, Kind, Column, Ghosted, ImageIndex, list);
        return list;
    }
    if (OnGetImageIndex)
        OnGetImageIndex(this, Node, Kind, Column, Ghosted, ImageIndex);
    // The plain handler chooses no list, so nil is returned and the choice of list stays with the
    // caller.
    return nullptr;
}

void TBaseLazyTree::QueryImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column, QString &ImageText)
{
    if (OnGetImageText)
        OnGetImageText(this, Node, Kind, Column, ImageText);
}

void TBaseLazyTree::QueryLineStyle(void *&Bits)
{
    if (OnGetLineStyle)
        OnGetLineStyle(this, Bits);
}

QString TBaseLazyTree::QueryNodeHint(PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle &LineBreakStyle)
{
    // The default ignores node and column: every cell gets the tree's one hint text with the
    // default line-break style.
    LineBreakStyle = TLTTooltipLineBreakStyle::hlbDefault;
    return TreeHint();
}

QString TBaseLazyTree::QueryNodeTooltip(PLazyNode Node, TColumnIndex Column, TLTTooltipLineBreakStyle &LineBreakStyle)
{
    // Tooltips take the same text and line-break style as node hints.
    return QueryNodeHint(Node, Column, LineBreakStyle);
}

QMenu *TBaseLazyTree::QueryPopupMenu(PLazyNode Node, TColumnIndex Column, QPoint P)
{
    QMenu *PopupMenu = nullptr;
    // With no handler, no menu is offered for any node.
    if (!OnGetPopupMenu)
        return nullptr;
    // A nil node or the hidden root is asked about once, as nil with NoColumn. Any AskParent
    // answer is ignored, since there is no parent to try.
    if (!Node || Node == RootNode()) {
        bool AskParent = true;
        OnGetPopupMenu(this, nullptr, NoColumn, P, AskParent, PopupMenu);
        return PopupMenu;
    }
    // Asked for the node, then for its ancestors up to the top level.
    for (PLazyNode node = Node; node != RootNode(); node = node->Parent) {
        bool AskParent = true;
        OnGetPopupMenu(this, node, Column, P, AskParent, PopupMenu);
        if (PopupMenu || !AskParent)
            break;
    }
    return PopupMenu;
}

void TBaseLazyTree::QueryUserClipboardFormats(TFormatEtcArray &Formats)
{
    if (OnGetUserClipboardFormats)
        OnGetUserClipboardFormats(this, Formats);
}

void TBaseLazyTree::NotifyHeaderClick(const TLTHeaderHitInfo &HitInfo)
{
    if (OnHeaderClick)
        OnHeaderClick(Header(), HitInfo);
}

void TBaseLazyTree::NotifyHeaderDblClick(const TLTHeaderHitInfo &HitInfo)
{
    if (OnHeaderDblClick)
        OnHeaderDblClick(Header(), HitInfo);
}

void TBaseLazyTree::NotifyHeaderDragged(TColumnIndex Column, int OldPosition)
{
    if (OnHeaderDragged)
        OnHeaderDragged(Header(), Column, OldPosition);
}

void TBaseLazyTree::NotifyHeaderDraggedOut(TColumnIndex Column, QPoint DropPosition)
{
    if (OnHeaderDraggedOut)
        OnHeaderDraggedOut(Header(), Column, DropPosition);
}

bool TBaseLazyTree::QueryHeaderDragging(TColumnIndex Column)
{
    bool Allowed = true;
    if (OnHeaderDragging)
        OnHeaderDragging(Header(), Column, Allowed);
    return Allowed;
}

void TBaseLazyTree::RaiseHeaderDraw(platform::TCanvas *HeaderCanvas, TLazyTreeColumn *Column, QRect R, bool Hover,
                                    bool Pressed, TLTDropMarkMode DropMark)
{
    if (OnHeaderDraw)
        OnHeaderDraw(Header(), HeaderCanvas, Column, R, Hover, Pressed, DropMark);
}

void TBaseLazyTree::QueryHeaderPaintElements(THeaderPaintInfo &PaintInfo, THeaderPaintElements &Elements)
{
    if (OnHeaderDrawQueryElements)
        OnHeaderDrawQueryElements(Header(), PaintInfo, Elements);
}

void TBaseLazyTree::NotifyHeaderMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnHeaderMouseDown)
        OnHeaderMouseDown(Header(), Button, Shift, X, Y);
}

void TBaseLazyTree::NotifyHeaderMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnHeaderMouseMove)
        OnHeaderMouseMove(Header(), Shift, X, Y);
}

void TBaseLazyTree::NotifyHeaderMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnHeaderMouseUp)
        OnHeaderMouseUp(Header(), Button, Shift, X, Y);
}

void TBaseLazyTree::NotifyHotChange(PLazyNode OldNode, PLazyNode NewNode)
{
    if (OnHotChange)
        OnHotChange(this, OldNode, NewNode);
}

int TBaseLazyTree::QueryIncrementalSearch(PLazyNode Node, const QString &SearchText)
{
    int Result = 0;
    if (OnIncrementalSearch)
        OnIncrementalSearch(this, Node, SearchText, Result);
    return Result;
}

bool TBaseLazyTree::QueryInitChildren(PLazyNode Node, std::uint32_t &ChildCount)
{
    // Returns false without a handler, so the caller can tell a missing handler apart from a
    // handler that reported zero children.
    if (!OnInitChildren)
        return false;
    OnInitChildren(this, Node, ChildCount);
    return true;
}

void TBaseLazyTree::RaiseInitNode(PLazyNode ParentNode, PLazyNode Node, TLazyNodeInitStates &InitialStates)
{
    if (OnInitNode)
        OnInitNode(this, ParentNode, Node, InitialStates);
}

bool TBaseLazyTree::QueryKeyAction(std::uint16_t &CharCode, TShiftState &Shift)
{
    // The default key handling runs unless a handler clears DoDefault, and the handler may rewrite
    // CharCode and Shift first.
    bool DoDefault = true;
    if (OnKeyAction)
        OnKeyAction(this, CharCode, Shift, DoDefault);
    return DoDefault;
}

void TBaseLazyTree::NotifyLoadNode(PLazyNode Node, QIODevice *Stream)
{
    if (OnLoadNode)
        OnLoadNode(this, nodeOrNil(Node), Stream);
}

void TBaseLazyTree::QueryMeasureItem(platform::TCanvas *Canvas, PLazyNode Node, int &NodeHeight)
{
    // The node goes through initOnDemand even with no handler assigned, so a handler measures a
    // node that has been through initialisation.
    initOnDemand(Node);
    if (OnMeasureItem)
        OnMeasureItem(this, Canvas, Node, NodeHeight);
}

void TBaseLazyTree::NotifyMouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TBaseLazyTree::NotifyMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TBaseLazyTree::NotifyNodeCopied(PLazyNode Node)
{
    if (OnNodeCopied)
        OnNodeCopied(this, Node);
}

bool TBaseLazyTree::QueryNodeCopying(PLazyNode Node, PLazyNode Target)
{
    // Copying is allowed unless a handler vetoes it, as is moving in QueryNodeMoving below.
    bool Allowed = true;
    if (OnNodeCopying)
        OnNodeCopying(this, Node, Target, Allowed);
    return Allowed;
}

void TBaseLazyTree::NotifyNodeClick(const THitInfo &HitInfo)
{
    if (OnNodeClick)
        OnNodeClick(this, HitInfo);
}

void TBaseLazyTree::NotifyNodeDblClick(const THitInfo &HitInfo)
{
    if (OnNodeDblClick)
        OnNodeDblClick(this, HitInfo);
}

bool TBaseLazyTree::QueryNodeHeightDblClickResize(PLazyNode Node, TColumnIndex Column, TShiftState Shift, QPoint P)
{
    bool Allowed = true;
    if (OnNodeHeightDblClickResize)
        OnNodeHeightDblClickResize(this, Node, Column, Shift, P, Allowed);
    return Allowed;
}

bool TBaseLazyTree::QueryNodeHeightTracking(PLazyNode Node, TColumnIndex Column, TShiftState Shift, QPoint &TrackPoint,
                                            QPoint P)
{
    // TrackPoint is in-out. P is passed by value, so a handler can change the tracking point but
    // not P.
    bool Allowed = true;
    if (OnNodeHeightTracking)
        OnNodeHeightTracking(this, Node, Column, Shift, TrackPoint, P, Allowed);
    return Allowed;
}

void TBaseLazyTree::NotifyNodeMoved(PLazyNode Node)
{
    if (OnNodeMoved)
        OnNodeMoved(this, Node);
}

bool TBaseLazyTree::QueryNodeMoving(PLazyNode Node, PLazyNode Target)
{
    bool Allowed = true;
    if (OnNodeMoving)
        OnNodeMoving(this, Node, Target, Allowed);
    return Allowed;
}

bool TBaseLazyTree::QueryPaintBackground(platform::TCanvas *Canvas, QRect R)
{
    // Returns true only when a handler reports that it painted the background.
    bool Handled = false;
    if (OnPaintBackground)
        OnPaintBackground(this, Canvas, R, Handled);
    return Handled;
}

void TBaseLazyTree::NotifyRemoveFromSelection(PLazyNode Node)
{
    if (OnRemoveFromSelection)
        OnRemoveFromSelection(this, Node);
}

HRESULT TBaseLazyTree::QueryRenderOLEData(const QString &FormatEtcIn, QByteArray &Medium, bool ForClipboard)
{
    // Fails with E_FAIL by default: without a handler no format is rendered, and a handler must
    // set Result to report success.
    HRESULT Result = E_FAIL;
    if (OnRenderOLEData)
        OnRenderOLEData(this, FormatEtcIn, Medium, ForClipboard, Result);
    return Result;
}

void TBaseLazyTree::NotifyResetNode(PLazyNode Node)
{
    if (OnResetNode)
        OnResetNode(this, Node);
}

void TBaseLazyTree::NotifySaveNode(PLazyNode Node, QIODevice *Stream)
{
    if (OnSaveNode)
        OnSaveNode(this, nodeOrNil(Node), Stream);
}

void TBaseLazyTree::NotifyScroll(int DeltaX, int DeltaY)
{
    if (OnScroll)
        OnScroll(this, DeltaX, DeltaY);
}

void TBaseLazyTree::NotifyStartOperation(TLTOperationKind OperationKind)
{
    if (OnStartOperation)
        OnStartOperation(this, OperationKind);
}

// gone already.
void TBaseLazyTree::NotifyUpdating(TLTUpdateState State)
{
    if (OnUpdating)
        OnUpdating(this, State);
}

bool TBaseLazyTree::IsCellEmpty(PLazyNode Node, TColumnIndex Column)
{
    // Without a handler every cell counts as empty.
    bool IsEmpty = true;
    if (OnGetCellIsEmpty)
        OnGetCellIsEmpty(this, Node, Column, IsEmpty);
    return IsEmpty;
}

int TBaseLazyTree::QueryNodeDataSize()
{
    // Room for one pointer, so that a tree without a handler takes pointer
    // user data whole.
    int NodeDataSize = static_cast<int>(sizeof(void *));
    if (OnGetNodeDataSize)
        OnGetNodeDataSize(this, NodeDataSize);
    return NodeDataSize;
}

void TBaseLazyTree::RaiseDrawHint(platform::TCanvas *HintCanvas, PLazyNode Node, QRect R, TColumnIndex Column)
{
    if (OnDrawHint)
        OnDrawHint(this, HintCanvas, Node, R, Column);
}

TLTHintKind TBaseLazyTree::QueryHintKind(PLazyNode Node, TColumnIndex Column)
{
    // A handler starts from DefaultHintKind and may replace it for a single node and column.
    TLTHintKind Kind = DefaultHintKind();
    if (OnGetHintKind)
        OnGetHintKind(this, Node, Column, Kind);
    return Kind;
}

void TBaseLazyTree::NotifyColumnVisibilityChanged(TColumnIndex Column, bool Visible)
{
    if (OnColumnVisibilityChanged)
        OnColumnVisibilityChanged(this, Column, Visible);
}

void TBaseLazyTree::NotifyAddToSelection(PLazyNode Node)
{
    if (OnAddToSelection)
        OnAddToSelection(this, Node);
}

int TBaseLazyTree::QueryHelpContext(PLazyNode Node, TColumnIndex Column)
{
    // 0 when no handler supplies a context.
    int HelpContext = 0;
    if (OnGetHelpContext)
        OnGetHelpContext(this, Node, Column, HelpContext);
    return HelpContext;
}

void TBaseLazyTree::NotifyColumnResize(TColumnIndex Column)
{
    // Nothing is done while the tree loads or before it has a native handle, not even the height
    // reset below.
    if (IsLoading() || !HandleAllocated())
        return;
    // Multi-line rows wrap anew at the new width.
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        if (node->States.containsAll({vsInitialized, vsMultiline}))
            node->States.exclude(vsHeightMeasured);
    // A width handed out over several columns is reported by no column.
    const TLTHeader *header = Header();
    if (header && header->States().contains(THeaderState::hsResizing))
        return;
    // The height reset above has already run even when the header's resize state suppresses the
    // event.
    if (OnColumnResize)
        OnColumnResize(Header(), Column);
}

} // namespace vtree
