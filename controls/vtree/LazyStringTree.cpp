/*
 * Implements the text layer over the base lazy tree. Every text read goes through QueryCellText,
 * which first initialises the node if needed. It then asks OnGetCellText, or failing that
 * OnGetText once for the normal text and once for the static text. Writes leave through OnNewText
 * and then invalidate the node. The node's cached text width, kept in an internal area reserved by
 * the constructor, is zeroed after the base call in the InvalidateNode, SetChildCount and
 * ReinitNode overrides. With toRestoreSelection on and OnGetText assigned, the selection overrides
 * keep a sorted, case-insensitive list of the selected nodes' texts, and AddChild selects any new
 * node whose text is in that list.
 */
#include "controls/vtree/LazyStringTree.h"
#include "controls/vtree/TreeErrors.h"

#include <algorithm>
#include <cstring>

namespace vtree {

using enum TLazyNodeState;

void TCustomStringTreeOptions::SetStringOptions(TLTStringOptions value)
{
    // Only a change of toShowStaticText repaints the owner; other option changes are stored
    // without repainting.
    if (value == FStringOptions)
        return;
    const bool staticTextChanged =
        value.contains(TLTStringOption::toShowStaticText) != FStringOptions.contains(TLTStringOption::toShowStaticText);
    FStringOptions = value;
    if (staticTextChanged)
        repaintOwner();
}

void TCustomStringTreeOptions::AssignTo(TCustomLazyTreeOptions &Dest) const
{
    // String options are copied only when the destination has them; the base AssignTo then copies
    // the remaining options in every case.
    if (auto *strings = dynamic_cast<TCustomStringTreeOptions *>(&Dest))
        strings->SetStringOptions(FStringOptions);
    TCustomLazyTreeOptions::AssignTo(Dest);
}

TCustomLazyStringTree::TCustomLazyStringTree()
    : TCustomLazyStringTree([](TBaseLazyTree &tree) { return std::make_unique<TCustomStringTreeOptions>(tree); })
{
}

TCustomLazyStringTree::TCustomLazyStringTree(const OptionsFactory &TreeOptionsClass)
{
    SetTreeOptionsClass(TreeOptionsClass);
    // Before any node exists, as every internal area must be.
    FInternalDataOffset = ReserveInternalData(sizeof(std::uint32_t));
}

TCustomLazyStringTree::~TCustomLazyStringTree() { FPreviouslySelected.reset(); }

TLTStringOptions TCustomLazyStringTree::StringOptions() const
{
    // A failed cast yields null here, so options without string options give an empty set rather
    // than the std::bad_cast that StringTreeOptions raises.
    const auto *options = dynamic_cast<const TCustomStringTreeOptions *>(&TreeOptions());
    return options ? options->StringOptions() : TLTStringOptions{};
}

TLazyStringTree::TLazyStringTree()
    : TCustomLazyStringTree([](TBaseLazyTree &tree) { return std::make_unique<TStringTreeOptions>(tree); })
{
}

void TCustomLazyStringTree::QueryCellText(TLSTGetCellTextEventArgs &E)
{
    if (!E.Node->States.contains(vsInitialized))
        InitializeNode(E.Node);
    // OnGetCellText takes precedence. When neither handler is assigned, E is returned unchanged,
    // so a cell built by cellTexts shows the default text.
    if (OnGetCellText) {
        OnGetCellText(this, E);
    } else if (OnGetText) {
        OnGetText(this, E.Node, E.Column, TLSTTextType::ttNormal, E.CellText);
        OnGetText(this, E.Node, E.Column, TLSTTextType::ttStatic, E.StaticText);
    }
}

TLSTGetCellTextEventArgs TCustomLazyStringTree::cellTexts(PLazyNode Node, TColumnIndex Column, TLTExportType ExportType)
{
    TLSTGetCellTextEventArgs E;
    E.Node = Node;
    E.Column = Column;
    E.ExportType = ExportType;
    // Seeding the cell text means a handler that leaves it untouched still yields the default
    // text; the static text starts empty.
    E.CellText = FDefaultText;
    QueryCellText(E);
    return E;
}

QString TCustomLazyStringTree::GetText(PLazyNode Node, TColumnIndex Column)
{
    LT_ASSERT(Node, assertions::nodeNil);
    return cellTexts(Node, Column).CellText;
}

QString TCustomLazyStringTree::GetStaticText(PLazyNode Node, TColumnIndex Column)
{
    LT_ASSERT(Node, assertions::nodeNil);
    // Unlike cellTexts, the cell text is not seeded with the default text, since only the static
    // text is returned.
    TLSTGetCellTextEventArgs E;
    E.Node = Node;
    E.Column = Column;
    QueryCellText(E);
    return E.StaticText;
}

void TCustomLazyStringTree::NotifyNewText(PLazyNode Node, TColumnIndex Column, const QString &NewText)
{
    if (OnNewText)
        OnNewText(this, Node, Column, NewText);
    // The scroll bars are left alone while an update is in progress.
    if (!IsUpdating())
        UpdateScrollBars(true);
}

void TCustomLazyStringTree::SetText(PLazyNode Node, TColumnIndex Column, const QString &Value)
{
    NotifyNewText(Node, Column, Value);
    // Invalidating after the notification also zeroes the cached width and clears
    // vsHeightMeasured, through the override below.
    InvalidateNode(Node);
}

QString TCustomLazyStringTree::GetImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column)
{
    LT_ASSERT(Node, assertions::nodeNil);
    if (!Node->States.contains(vsInitialized))
        InitializeNode(Node);
    QString text;
    QueryImageText(Node, Kind, Column, text);
    return text;
}

QString TCustomLazyStringTree::Path(PLazyNode Node, TColumnIndex Column, QChar Delimiter)
{
    // A null node and the hidden root both give the delimiter alone.
    if (!Node || Node == RootNode())
        return QString(Delimiter);
    QStringList parts;
    // Walks up through Parent and prepends each text, so the result reads from the top level down.
    // Each GetText call may initialise a node on the way. For a node "b" under top-level "a" with
    // '/', the result is "a/b/", trailing delimiter included.
    for (PLazyNode node = Node; node != RootNode(); node = node->Parent)
        parts.prepend(GetText(node, Column));
    QString result;
    for (const QString &part : parts)
        result += part + Delimiter;
    return result;
}

void TCustomLazyStringTree::SetDefaultText(const QString &Value)
{
    if (Value == FDefaultText)
        return;
    FDefaultText = Value;
    // Repainting is skipped while loading.
    if (!IsLoading())
        Invalidate();
}

std::uint32_t TCustomLazyStringTree::CachedTextWidth(PLazyNode Node) const
{
    std::uint32_t width = 0;
    // Read byte-wise through memcpy, so no aligned uint32_t object is assumed at the slot.
    std::memcpy(&width, InternalData(Node, FInternalDataOffset), sizeof width);
    return width;
}

void TCustomLazyStringTree::SetCachedTextWidth(PLazyNode Node, std::uint32_t Width)
{
    std::memcpy(InternalData(Node, FInternalDataOffset), &Width, sizeof Width);
}

void TCustomLazyStringTree::ClearCachedTextWidths()
{
    // Writes 0 into the slot of each node this walk visits.
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        SetCachedTextWidth(node, 0);
}

void TCustomLazyStringTree::InvalidateNode(PLazyNode Node)
{
    TBaseLazyTree::InvalidateNode(Node);
    // The hidden root has no text row, so it keeps its slot untouched.
    if (Node && Node != RootNode()) {
        SetCachedTextWidth(Node, 0);
        Node->States.exclude(vsHeightMeasured);
    }
}

void TCustomLazyStringTree::SetChildCount(PLazyNode Node, std::uint32_t NewChildCount)
{
    TBaseLazyTree::SetChildCount(Node, NewChildCount);
    if (Node && Node != RootNode())
        SetCachedTextWidth(Node, 0);
}

void TCustomLazyStringTree::ReinitNode(PLazyNode Node, bool Recursive)
{
    TBaseLazyTree::ReinitNode(Node, Recursive);
    if (Node && Node != RootNode())
        SetCachedTextWidth(Node, 0);
}

bool TCustomLazyStringTree::IsCellEmpty(PLazyNode Node, TColumnIndex Column)
{
    // The text alone is not enough: the base must also find the cell empty. Since GetText seeds
    // the default text, a tree with no text handler and a non-empty default text never reports an
    // empty cell.
    return GetText(Node, Column).isEmpty() && TBaseLazyTree::IsCellEmpty(Node, Column);
}

QString TCustomLazyStringTree::QueryNodeHint(PLazyNode Node, TColumnIndex Column,
                                             TLTTooltipLineBreakStyle &LineBreakStyle)
{
    QString hint = TBaseLazyTree::QueryNodeHint(Node, Column, LineBreakStyle);
    if (OnGetHint)
        OnGetHint(this, Node, Column, LineBreakStyle, hint);
    return hint;
}

QString TCustomLazyStringTree::QueryNodeTooltip(PLazyNode Node, TColumnIndex Column,
                                                TLTTooltipLineBreakStyle &LineBreakStyle)
{
    // The tooltip starts from the base hint, not the base tooltip. Without OnGetHint, that hint is
    // replaced outright by the cell text.
    QString tip = TBaseLazyTree::QueryNodeHint(Node, Column, LineBreakStyle);
    if (OnGetHint)
        OnGetHint(this, Node, Column, LineBreakStyle, tip);
    else
        tip = GetText(Node, Column);
    return tip;
}

int TCustomLazyStringTree::QueryIncrementalSearch(PLazyNode Node, const QString &SearchText)
{
    if (OnIncrementalSearch)
        return TBaseLazyTree::QueryIncrementalSearch(Node, SearchText);
    // A case-sensitive prefix test on the focused column, where 0 means a match: "Ab" matches
    // "Abc" (0) but not "abc" (1).
    return GetText(Node, FocusedColumn()).startsWith(SearchText, Qt::CaseSensitive) ? 0 : 1;
}

bool TCustomLazyStringTree::CaptionForStream(PLazyNode Node, QString &Caption)
{
    // Returns false when toSaveCaptions is off or for the root, and also, below, for an empty
    // text.
    if (!StringOptions().contains(TLTStringOption::toSaveCaptions) || Node == RootNode())
        return false;
    Caption = GetText(Node, MainColumn());
    return !Caption.isEmpty();
}

void TCustomLazyStringTree::CaptionFromStream(PLazyNode Node, const QString &Caption)
{
    // Going through SetText means OnNewText receives the caption and the node is invalidated.
    SetText(Node, MainColumn(), Caption);
}

// The text a node is remembered by for restoring the selection: the first
// column's main text, asked of OnGetText alone (not of the text query, which
// would ask for the static text too, or of OnGetCellText), so that a tree
// whose cells come from OnGetCellText keeps the names OnGetText gives.
QString TCustomLazyStringTree::restoreText(PLazyNode Node)
{
    QString text = FDefaultText;
    // OnGetText is called unchecked, so every caller tests it first. The node is not initialised
    // here.
    OnGetText(this, Node, 0, TLSTTextType::ttNormal, text);
    return text;
}

namespace {
// Sorting, lower_bound and binary_search all use this single ordering; mixing orderings would
// break the sorted list.
bool lessNoCase(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }
} // namespace

void TCustomLazyStringTree::AddToSelection(PLazyNode Node)
{
    TBaseLazyTree::AddToSelection(Node);
    // Remembers the text only when the node really ended up selected and the list is not locked by
    // AddChild's re-selection.
    if (toOption(TLTSelectionOption::toRestoreSelection) && OnGetText && Selected(Node)
        && !TreeStates().contains(TLazyTreeState::tsPreviouslySelectedLocked)) {
        if (!FPreviouslySelected)
            FPreviouslySelected = std::make_unique<QStringList>();
        // The first selection after none starts a fresh list, dropping the texts of any earlier
        // selection.
        if (SelectedCount() == 1)
            FPreviouslySelected->clear();
        const QString text = restoreText(Node);
        auto at = std::lower_bound(FPreviouslySelected->begin(), FPreviouslySelected->end(), text, lessNoCase);
        // Inserts only when no case-insensitively equal text is present, so "Foo" is not added
        // when "foo" is already listed.
        if (at == FPreviouslySelected->end() || lessNoCase(text, *at))
            FPreviouslySelected->insert(at, text);
    }
    // Runs whether or not the text was remembered.
    UpdateNextNodeToSelect(Node);
}

void TCustomLazyStringTree::RemoveFromSelection(PLazyNode Node)
{
    TBaseLazyTree::RemoveFromSelection(Node);
    // Returns early when the option is off, no list exists yet, or the base left the node
    // selected.
    if (!toOption(TLTSelectionOption::toRestoreSelection) || !FPreviouslySelected || Selected(Node))
        return;
    // Deselecting the last selected node empties the list.
    if (SelectedCount() == 0) {
        FPreviouslySelected->clear();
        return;
    }
    if (!OnGetText)
        return;
    const QString text = restoreText(Node);
    auto at = std::lower_bound(FPreviouslySelected->begin(), FPreviouslySelected->end(), text, lessNoCase);
    // Texts are stored once each, so if two selected nodes share a text, deselecting either one
    // removes that text for both.
    if (at != FPreviouslySelected->end() && !lessNoCase(text, *at))
        FPreviouslySelected->erase(at);
}

PLazyNode TCustomLazyStringTree::AddChild(PLazyNode Parent, void *UserData)
{
    PLazyNode node = TBaseLazyTree::AddChild(Parent, UserData);
    // OnGetText is asked about the node straight after its creation.
    if (node && toOption(TLTSelectionOption::toRestoreSelection) && FPreviouslySelected && OnGetText) {
        const QString text = restoreText(node);
        if (std::binary_search(FPreviouslySelected->begin(), FPreviouslySelected->end(), text, lessNoCase)) {
            {
                // With the lock, AddToSelection skips the list. Without it, a re-selected node
                // that is the only selection would make SelectedCount() equal 1 and clear the
                // texts other new nodes still need to match.
                StateScope locked(*this, TLazyTreeState::tsPreviouslySelectedLocked);
                AddToSelection(node);
            }
            // Scrolls to the first selected node, which need not be the new one; this is skipped
            // during an update.
            if (PLazyNode first = GetFirstSelected(); first && !IsUpdating())
                ScrollIntoView(first, true, false);
        }
    }
    return node;
}

} // namespace vtree
