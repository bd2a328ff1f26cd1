// Columns and their collection: setters with their limits, the display order
// and the left edges, and the index bookkeeping when a column goes.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/CollectionItems.h"
#include "platform/Color.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vtree {

using enum TLTColumnOption;

// The new column starts with the collection's default width as both its width and its last width.
// Its position is the number of columns the collection holds at construction. Add builds the
// column before appending it, so with three columns present the new one gets position 3, the end
// of the display order.
TLazyTreeColumn::TLazyTreeColumn(TLazyTreeColumns &Owner)
    : FOwner(&Owner), FWidth(Owner.DefaultWidth()), FLastWidth(Owner.DefaultWidth()),
      FPosition(static_cast<TColumnPosition>(Owner.Count())), FColor(platform::clWindow)
{
    // The tree's reading direction and colour, taken over before a
    // descendant's constructor sets its own.
    if (const TBaseLazyTree *tree = Owner.Header().FTree) {
        FBiDiMode = tree->BiDiMode();
        FColor = tree->Color();
    }
}

// Delete relies on this call to take the column out of the list. Remove returns at once when Index
// finds the column no longer listed and gives NoColumn.
TLazyTreeColumn::~TLazyTreeColumn() { FOwner->Remove(*this); }

// Found by a linear search of the owner's list, so each call costs one pass over the columns. Many
// setters below call it more than once. A column not in the list gives NoColumn.
TColumnIndex TLazyTreeColumn::Index() const
{
    const auto &items = FOwner->FItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return static_cast<TColumnIndex>(i);
    return NoColumn;
}

// Update with an item recomputes the position array and the lefts. Outside an update bracket it
// repaints only this column's header cell, not the rows.
void TLazyTreeColumn::changed() { FOwner->Update(this); }

void TLazyTreeColumn::repaintTree()
{
    if (TBaseLazyTree *tree = FOwner->Header().FTree)
        tree->Invalidate();
}

// Both options must be set; a hidden fixed column does not count toward the fixed area.
bool TLazyTreeColumn::isVisibleFixed() const { return FOptions.containsAll({coVisible, coFixed}); }

// Trees are built in code and no form file is read, so the caption and
// the hint have no form properties of their own ("WideText", "WideHint"):
// the header stream keeps them.
void TLazyTreeColumn::SetText(const QString &Value)
{
    // An equal text sends no update. A new one also empties FCaptionText before changed() reports
    // the change.
    if (FText == Value)
        return;
    FText = Value;
    FCaptionText.clear();
    changed();
}

// The column follows the tree only while coParentBidiMode is set, and only a real difference
// triggers changed().
void TLazyTreeColumn::ParentBiDiModeChanged()
{
    const TBaseLazyTree *tree = FOwner->Header().FTree;
    if (tree && FOptions.contains(coParentBidiMode) && FBiDiMode != tree->BiDiMode()) {
        FBiDiMode = tree->BiDiMode();
        changed();
    }
}

// As with the reading direction: only with coParentColor set and a different tree colour does the
// column take it and report the change.
void TLazyTreeColumn::ParentColorChanged()
{
    const TBaseLazyTree *tree = FOwner->Header().FTree;
    if (tree && FOptions.contains(coParentColor) && FColor != tree->Color()) {
        FColor = tree->Color();
        changed();
    }
}

// A caption with any character above U+00FF gives a generic name with the column's index instead.
// For example, column 2 captioned with a CJK character is named "Column 2". A Latin-1 caption is
// returned unchanged.
QString TLazyTreeColumn::GetDisplayName() const
{
    const QString caption = Text();
    for (QChar c : caption)
        if (c.unicode() > 0xFF)
            return QStringLiteral("Column %1").arg(Index());
    return caption;
}

// Visible fixed columns do not scroll, so their stored left is returned as it is, and so is any
// left without a tree. Otherwise the horizontal scroll offset is taken off: FLeft 300 with OffsetX
// 120 gives 180.
int TLazyTreeColumn::Left() const
{
    const TBaseLazyTree *tree = FOwner->Header().FTree;
    if (isVisibleFixed() || !tree)
        return FLeft;
    return FLeft - tree->headerPlacement().OffsetX;
}

// Uses the unscrolled FLeft and the header's full height.
QRect TLazyTreeColumn::GetRect() const { return QRect(FLeft, 0, FWidth, FOwner->Header().Height()); }

// While the header is scaling, no limit is applied and Value is taken as given.
void TLazyTreeColumn::SetWidth(int Value)
{
    TLTHeader &header = FOwner->Header();
    if (!header.FStates.contains(THeaderState::hsScaling)) {
        const TLTFixedAreaConstraints &limits = header.m_constraints;
        // A visible fixed column is bounded by the whole fixed area. The sums of its columns'
        // minimum and maximum widths, loosened by the percentage limits, are turned into bounds
        // for this column by taking off the other fixed columns' current widths (fixed - FWidth).
        if (isVisibleFixed()) {
            const std::int64_t clientWidth = header.ClientWidth();
            std::int64_t totalMin = 0;
            std::int64_t totalMax = 0;
            for (const auto &column : FOwner->FItems)
                if (column->isVisibleFixed()) {
                    totalMin += column->FMinWidth;
                    totalMax += column->FMaxWidth;
                }
            if (limits.MaxWidthPercent > 0)
                totalMin = std::min(clientWidth * limits.MaxWidthPercent / 100, totalMin);
            if (limits.MinWidthPercent > 0)
                totalMax = std::max(clientWidth * limits.MinWidthPercent / 100, totalMax);
            const std::int64_t fixed = FOwner->visibleFixedWidth();
            const std::int64_t upper = std::min<std::int64_t>(totalMax - fixed + FWidth, FMaxWidth);
            const std::int64_t lower = std::max<std::int64_t>(totalMin - fixed + FWidth, FMinWidth);
            // The percentage limits are applied last, so the maximum percentage wins over
            // everything before it. Example: client width 1000, MaxWidthPercent 30, this column
            // 150 wide beside a fixed column of 100, Value 400. The cap is 300 - 100, so the width
            // becomes 200.
            std::int64_t width = std::min(std::max<std::int64_t>(Value, lower), upper);
            if (limits.MinWidthPercent > 0)
                width = std::max(width, clientWidth * limits.MinWidthPercent / 100 - fixed + FWidth);
            if (limits.MaxWidthPercent > 0)
                width = std::min(width, clientWidth * limits.MaxWidthPercent / 100 - fixed + FWidth);
            Value = TLazyTreeColumns::clampToInt(width);
        } else {
            // A column outside the fixed area is only held between its own minimum and maximum.
            Value = std::min(std::max(Value, FMinWidth), FMaxWidth);
        }
    }
    // An unchanged width leaves FLastWidth as it was, so RestoreLastWidth still returns to the
    // width before the last real change.
    if (Value == FWidth)
        return;
    FLastWidth = FWidth;
    // FBonusPixel is kept only while the header is in hsResizing; any other width change clears
    // it.
    if (!header.FStates.contains(THeaderState::hsResizing))
        FBonusPixel = false;
    // The auto-size column does not take Value. Its width comes from FitAutoSizeColumn below,
    // which fills what the other columns leave. FLastWidth has still been updated.
    const bool autoSized = header.FOptions.contains(TLTHeaderOption::hoAutoResize) && Index() == header.FAutoSizeIndex;
    if (!autoSized) {
        FWidth = Value;
        FOwner->geometryChanged();
        FOwner->RecomputeColumnLefts(false);
    }
    // Outside loading and update brackets the auto-size column is refitted to the new total and
    // the resize is reported, even when the auto-size column kept its width.
    if (!header.treeLoading() && FOwner->FUpdateCount == 0) {
        if (header.FOptions.contains(TLTHeaderOption::hoAutoResize))
            FOwner->FitAutoSizeColumn(false);
        header.notifyColumnResize(Index());
    }
}

// The minimum is held between 0 and the current maximum; with a maximum of 200, SetMinWidth(300)
// stores 200. Calling SetWidth with the present width pulls it into the new range.
void TLazyTreeColumn::SetMinWidth(int Value)
{
    FMinWidth = std::min(std::max(Value, 0), FMaxWidth);
    SetWidth(FWidth);
}

void TLazyTreeColumn::SetMaxWidth(int Value)
{
    // The maximum is never stored below the minimum. The width is then refitted in the same way.
    FMaxWidth = std::max(Value, FMinWidth);
    SetWidth(FWidth);
}

// Through the tree's resize, which slides the columns to the width.
void TLazyTreeColumn::RestoreLastWidth()
{
    // Without a tree the last width is clamped here, so the limits hold even while hsScaling makes
    // SetWidth skip its own clamp.
    if (TBaseLazyTree *tree = FOwner->Header().FTree)
        tree->AnimatedResize(Index(), FLastWidth);
    else
        SetWidth(std::min(std::max(FLastWidth, FMinWidth), FMaxWidth));
}

// While the tree loads, only FPosition is stored. The position array and the lefts are left
// untouched.
void TLazyTreeColumn::SetPosition(TColumnPosition Position)
{
    TLTHeader &header = FOwner->Header();
    TColPosition Value(Position);
    if (header.treeLoading()) {
        FPosition = Value;
        return;
    }
    // Positions past the end go to the last one: with four columns, position 9 becomes 3.
    const TColPosition last(static_cast<TColumnPosition>(FOwner->Count() - 1));
    Value = std::min(Value, last);
    if (Value == FPosition)
        return;
    // The position array is brought to one entry per column before an entry is moved. Any edit is
    // cancelled before the order changes under it.
    FOwner->ResizePositionArray();
    if (FOwner->Header().FTree)
        FOwner->Header().FTree->CancelEditNode();
    FOwner->ShiftColumnPosition(*this, Value);
    changed();
    if (FOwner->FUpdateCount == 0)
        repaintTree();
    // The neighbour decides whether the column joins the fixed area.
    TColIndex neighbour(InvalidColumn);
    // A fixed column moved to a position above 0 looks at the column on its left; any other move
    // looks at the one on its right. The column then copies that neighbour's coFixed. For example,
    // a free column moved to position 0 in front of a fixed column becomes fixed.
    if (FOptions.contains(coFixed) && Value.v > 0)
        neighbour = FOwner->indexAt(Value - 1);
    else
        neighbour = FOwner->indexAt(Value + 1);
    if (FOwner->isValid(neighbour)) {
        const bool fixed = FOwner->item(neighbour).FOptions.contains(coFixed);
        SetOptions(fixed ? FOptions + coFixed : FOptions - coFixed);
    }
}

// `added` holds the options newly set. `toggled` holds those set or cleared. For example, going
// from {coVisible, coFixed} to {coVisible, coParentColor} gives added {coParentColor} and toggled
// {coFixed, coParentColor}.
void TLazyTreeColumn::SetOptions(TLTColumnOptions Value)
{
    if (Value == FOptions)
        return;
    const TLTColumnOptions added = Value - FOptions;
    const TLTColumnOptions toggled = Value - FOptions + (FOptions - Value);
    const bool visibilityChanged = toggled.contains(coVisible);
    // Visibility and the fixed option both shape the cached edges, so those edges are dropped
    // before anything reads them.
    FOptions = Value;
    FOwner->geometryChanged();
    TBaseLazyTree *tree = FOwner->Header().FTree;
    // Turning on a parent option takes the tree's value at once rather than waiting for the next
    // parent change.
    if (tree && added.contains(coParentBidiMode))
        FBiDiMode = tree->BiDiMode();
    if (tree && added.contains(coParentColor))
        FColor = tree->Color();
    // Turning on coAutoSpring starts the column with no FSpringRest.
    if (added.contains(coAutoSpring))
        FSpringRest = 0;
    // Joining or leaving the fixed area puts the area's limits to the test.
    if (toggled.contains(coFixed) && Value.contains(coVisible))
        FOwner->Header().RefreshHeaderLayout();
    // Reported through Update, which recomputes the lefts with the new visibility.
    changed();
    // Showing or hiding the column, or taking the tree's colour, changes the rows.
    if ((visibilityChanged || added.contains(coParentColor)) && FOwner->FUpdateCount == 0
        && !FOwner->Header().treeLoading()) {
        // The rows are repainted for a visibility or colour change. Only a visibility change also
        // alters the scrollable width.
        repaintTree();
        if (visibilityChanged)
            FOwner->updateScrollRange();
    }
    // The tree is told of visibility changes except while IsLoading. This is a different check
    // from treeLoading above, so the two guards need not agree.
    if (tree && visibilityChanged && !tree->IsLoading())
        tree->NotifyColumnVisibilityChanged(Index(), Value.contains(coVisible));
}

// A negative margin is taken as 4.
void TLazyTreeColumn::SetMargin(int Value) { store(FMargin, Value < 0 ? 4 : Value); }

void TLazyTreeColumn::SetSpacing(int Value) { store(FSpacing, Value); }

void TLazyTreeColumn::SetStyle(TLazyTreeColumnStyle Value) { store(FStyle, Value); }

void TLazyTreeColumn::SetImageIndex(TImageIndex Value) { store(FImageIndex, Value); }

void TLazyTreeColumn::SetLayout(TLTHeaderColumnLayout Value) { store(FLayout, Value); }

// An explicit direction drops coParentBidiMode, so later tree changes no longer override it
// through ParentBiDiModeChanged.
void TLazyTreeColumn::SetBiDiMode(TBiDiMode Value)
{
    if (FBiDiMode != Value) {
        FBiDiMode = Value;
        FOptions -= coParentBidiMode;
        changed();
        repaintTree();
    }
}

void TLazyTreeColumn::SetAlignment(TAlignment Value)
{
    if (FAlignment != Value) {
        FAlignment = Value;
        changed();
        repaintTree();
    }
}

// Until a caption alignment is set, the caption follows the cell alignment.
TAlignment TLazyTreeColumn::CaptionAlignment() const
{
    return FOptions.contains(coUseCaptionAlignment) ? FCaptionAlignment : FAlignment;
}

// Setting the caption alignment turns on coUseCaptionAlignment. Only the header cell is repainted,
// since the rows do not use it.
void TLazyTreeColumn::SetCaptionAlignment(TAlignment Value)
{
    if (FOptions.contains(coUseCaptionAlignment) && FCaptionAlignment == Value)
        return;
    FCaptionAlignment = Value;
    FOptions += coUseCaptionAlignment;
    FOwner->Header().Invalidate(this);
}

// An explicit colour drops coParentColor, so ParentColorChanged stops replacing it.
void TLazyTreeColumn::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        FOptions -= coParentColor;
        changed();
        repaintTree();
    }
}

void TLazyTreeColumn::SetCheckBox(bool Value) { store(FCheckBox, Value); }

void TLazyTreeColumn::SetCheckType(TCheckType Value) { store(FCheckType, Value); }

void TLazyTreeColumn::SetCheckState(TCheckState Value) { store(FCheckState, Value); }

// The options are emptied first so that the setters called here act as on a plain column. SetWidth
// clamps only to the column's own limits, and SetPosition's neighbour test treats the column as
// not fixed. Any coFixed that SetPosition sets is discarded when the old options come back.
void TLazyTreeColumn::Assign(const TLazyTreeColumn &Source)
{
    const TLTColumnOptions old = FOptions;
    FOptions = {};
    FBiDiMode = Source.FBiDiMode;
    FImageIndex = Source.FImageIndex;
    FLayout = Source.FLayout;
    FMargin = Source.FMargin;
    // The limits are taken together: one at a time, a maximum below the
    // old minimum would be raised to it.
    FMaxWidth = Source.FMaxWidth;
    FMinWidth = Source.FMinWidth;
    // Taking the place moves the column there in the display order.
    SetPosition(Source.FPosition.v);
    FSpacing = Source.FSpacing;
    FStyle = Source.FStyle;
    SetText(Source.Text());
    FHint = Source.FHint;
    // A new width is a resize like any other, told to the tree.
    SetWidth(Source.FWidth);
    FAlignment = Source.FAlignment;
    // The source's effective caption alignment is copied. Its coUseCaptionAlignment arrives with
    // the options below.
    FCaptionAlignment = Source.CaptionAlignment();
    FColor = Source.FColor;
    FTag = Source.FTag;
    // With the old options back, SetOptions computes added and toggled against what the column had
    // before Assign. Parent values, spring rest, layout and visibility notices therefore follow
    // the real change.
    FOptions = old;
    FOwner->geometryChanged();
    SetOptions(Source.FOptions);
    changed();
}

// Text and caption alignment are compared through their accessors. FLeft, FLastWidth and the
// check-box fields take no part in the comparison.
bool TLazyTreeColumn::Equals(const TLazyTreeColumn &Other) const
{
    return FBiDiMode == Other.FBiDiMode && FImageIndex == Other.FImageIndex && FLayout == Other.FLayout
           && FMargin == Other.FMargin && FMaxWidth == Other.FMaxWidth && FMinWidth == Other.FMinWidth
           && FPosition == Other.FPosition && FSpacing == Other.FSpacing && FStyle == Other.FStyle
           && Text() == Other.Text() && FHint == Other.FHint && FWidth == Other.FWidth && FAlignment == Other.FAlignment
           && CaptionAlignment() == Other.CaptionAlignment() && FColor == Other.FColor && FTag == Other.FTag
           && FOptions == Other.FOptions;
}

// The base tree answers left-to-right. Columns read this when built and when they follow the
// tree's direction.
TBiDiMode TBaseLazyTree::BiDiMode() const { return TBiDiMode::bdLeftToRight; }

// The window colour, which new columns take as theirs and columns with coParentColor follow.
TColor TBaseLazyTree::Color() const { return platform::clWindow; }

// Add calls this factory with the collection to make each column when the header has a tree.
TLazyTreeColumnClass TBaseLazyTree::TreeColumnClass() const
{
    return [](TLazyTreeColumns &Owner) { return std::make_unique<TLazyTreeColumn>(Owner); };
}

// Editing is tied to a column, so a change of main column cancels any edit.
void TBaseLazyTree::MainColumnChanged() { CancelEditNode(); }

THeaderPlacement TBaseLazyTree::headerPlacement() const { return {}; }

// ---- The collection ---------------------------------------------------------

TLazyTreeColumns::TLazyTreeColumns(TLTHeader &Header) : FHeader(&Header) {}

// FClearing is set before the columns go, so each Remove reached from a destructor skips the index
// bookkeeping and the calls to the tree.
TLazyTreeColumns::~TLazyTreeColumns()
{
    FClearing = true;
    platform::deleteItems(FItems);
}

// With a tree, the column comes from the tree's factory; without one, a plain column is made.
// Notify ignores cnAdded.
TLazyTreeColumn &TLazyTreeColumns::Add()
{
    const TBaseLazyTree *owner = FHeader->FTree;
    FItems.push_back(owner ? owner->TreeColumnClass()(*this) : std::make_unique<TLazyTreeColumn>(*this));
    // Update makes the position for it, which drops the geometry.
    TLazyTreeColumn &column = *FItems.back();
    Notify(column, TCollectionNotification::cnAdded);
    // A new column changes the range and what every row shows.
    Update(nullptr);
    return column;
}

// The whole copy runs in one update bracket, so Update runs once, at EndUpdate. The source's
// display order then replaces the one the Adds and SetPosition calls built. The lefts are forced,
// since RecomputeColumnLefts does nothing inside a bracket without Force.
void TLazyTreeColumns::Assign(const TLazyTreeColumns &Source)
{
    if (&Source == this)
        return;
    BeginUpdate();
    platform::Finally done([this] { EndUpdate(); });
    Clear();
    for (TColumnIndex i = 0; i < Source.Count(); ++i)
        Add().Assign(Source[i]);
    FPositionToIndex = Source.FPositionToIndex;
    FNeedPositionsFix = false;
    RecomputeColumnLefts(true);
}

// On removal or extraction, a focused column pointing at this column is set to none. Index is read
// while the column is still listed, so it is valid here.
void TLazyTreeColumns::Notify(TLazyTreeColumn &Item, TCollectionNotification Action)
{
    if (Action == TCollectionNotification::cnAdded)
        return;
    TLTHeader &header = *FHeader;
    // Stored as it is: no column may refuse the focus that names none.
    if (header.FTree && !header.treeLoading() && header.FTree->FocusedColumn() == Item.Index())
        header.FTree->storeFocusedColumn(NoColumn);
}

// An index that IsValidColumn rejects deletes nothing.
void TLazyTreeColumns::Delete(TColumnIndex Index)
{
    if (IsValidColumn(Index))
        delete &(*this)[Index]; // its destructor takes it out
}

// A column already out of the list is ignored.
void TLazyTreeColumns::Remove(TLazyTreeColumn &Column)
{
    const TColumnIndex Index = Column.Index();
    if (Index == NoColumn)
        return;
    TLTHeader &header = *FHeader;
    Notify(*FItems[static_cast<std::size_t>(Index)], TCollectionNotification::cnDeleting);
    if (!FClearing) {
        if (header.FTree)
            header.FTree->CancelEditNode();
        DropFromPositionArray(TColIndex(Index));
        // Each remembered index follows the removal. Removing column 1 of four turns 1 into
        // NoColumn, 3 into 2, and leaves 0. Count() still includes the column being removed, so
        // Count() == 1 in the main-column rule means it is the last one.
        auto follow = [Index](TColumnIndex &remembered) {
            if (remembered == Index)
                remembered = NoColumn;
            else if (remembered > Index)
                --remembered;
        };
        for (TColumnIndex *remembered :
             {&FHoverIndex, &FDownIndex, &FTrackIndex, &FClickIndex, &header.FAutoSizeIndex, &header.FSortColumn})
            follow(*remembered);
        // The main column stays on its column; when that goes, the lowest
        // column left takes its place.
        if (header.FMainColumn == Index)
            header.FMainColumn = Count() == 1 ? NoColumn : 0;
        else if (header.FMainColumn > Index)
            --header.FMainColumn;
        // So does the tree's focused column; its own removal is Notify's.
        if (header.FTree && !header.treeLoading() && header.FTree->FocusedColumn() > Index)
            header.FTree->storeFocusedColumn(header.FTree->FocusedColumn() - 1);
    }
    // The position array has already been closed up, so Update finds one entry per remaining
    // column.
    platform::releaseItem(FItems, Column);
    // Update fits the positions to the columns left, which drops the geometry.
    Update(nullptr);
}

// FClearing stays set until the list is empty, so any Remove reached meanwhile skips the per-index
// bookkeeping. While the header loads, its auto-size, main and sort columns are kept.
void TLazyTreeColumns::Clear()
{
    FClearing = true;
    TLTHeader &header = *FHeader;
    if (header.FTree)
        header.FTree->CancelEditNode();
    FHoverIndex = FDownIndex = FTrackIndex = FClickIndex = NoColumn;
    FCheckBoxHit = false;
    if (!header.FStates.contains(THeaderState::hsLoading)) {
        header.FAutoSizeIndex = NoColumn;
        header.FMainColumn = NoColumn;
        header.FSortColumn = NoColumn;
    }
    if (header.FTree && !header.treeLoading())
        header.FTree->storeFocusedColumn(NoColumn);
    for (const auto &column : FItems)
        Notify(*column, TCollectionNotification::cnExtracting);
    platform::deleteItems(FItems);
    FPositionToIndex.clear();
    FNeedPositionsFix = false;
    geometryChanged();
    FClearing = false;
    notifyTree();
}

// A call with no open bracket does nothing. Closing the outermost bracket runs the Update held
// back inside it.
void TLazyTreeColumns::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

// While the tree loads, no lefts are computed. FNeedPositionsFix is set instead, and it keeps
// RecomputeColumnLefts returning false until RebuildPositionArray clears it.
void TLazyTreeColumns::Update(TLazyTreeColumn *Item)
{
    ResizePositionArray();
    bool rangeFollowed = false;
    if (FHeader->treeLoading())
        FNeedPositionsFix = true;
    else
        rangeFollowed = RecomputeColumnLefts(false);
    // When there are columns, a missing main column becomes column 0.
    if (Count() > 0 && FHeader->FMainColumn < 0)
        FHeader->FMainColumn = 0;
    if (FHeader->treeLoading() || FHeader->FStates.contains(THeaderState::hsLoading))
        return;
    if (FHeader->FOptions.contains(TLTHeaderOption::hoAutoResize))
        FitAutoSizeColumn(false);
    // One column shows its change in its own header cell; a change of all
    // of them reaches the range, the whole header and the rows.
    if (FUpdateCount > 0)
        return;
    if (Item)
        FHeader->Invalidate(Item);
    else
        notifyTree(rangeFollowed);
}

// When RecomputeColumnLefts has already updated the scroll range, the scroll bars are not updated
// a second time. The window is repainted either way.
void TLazyTreeColumns::notifyTree(bool RangeFollowed)
{
    // The window follows the columns: its range, scroll bars and picture.
    TBaseLazyTree *tree = FHeader->FTree;
    if (!tree || FHeader->treeLoading() || FUpdateCount > 0)
        return;
    if (!RangeFollowed)
        tree->UpdateScrollBars(false);
    tree->Invalidate();
}

void TLazyTreeColumns::updateScrollRange()
{
    TBaseLazyTree *tree = FHeader->FTree;
    if (tree && !FHeader->treeLoading() && FUpdateCount == 0)
        tree->UpdateScrollBars(false);
}

// Lefts run along the display order, and only visible widths advance them, so a hidden column
// shares the left of the next visible one. Order [2,0,1] with widths 100, 50 (hidden) and 80 gives
// lefts 0, 100 and 100, and a total of 180. The sum is kept in 64 bits and clamped into int.
bool TLazyTreeColumns::RecomputeColumnLefts(bool Force)
{
    if (FNeedPositionsFix || (!Force && FUpdateCount > 0))
        return false;
    geometryChanged();
    std::int64_t left = 0;
    bool moved = false;
    for (std::size_t position = 0; position < FPositionToIndex.size(); ++position) {
        TLazyTreeColumn &column = item(FPositionToIndex[position]);
        const TColPosition newPosition(static_cast<TColumnPosition>(position));
        const int newLeft = clampToInt(left);
        moved = moved || column.FPosition != newPosition || column.FLeft != newLeft;
        column.FPosition = newPosition;
        column.FLeft = newLeft;
        if (column.FOptions.contains(coVisible))
            left += column.FWidth;
    }
    // The range follows the edges; a setting that moves none (a caption, an
    // image) leaves the window's layout as it is.
    const bool follow = moved || left != m_laidOutWidth || Force;
    // m_laidOutWidth keeps the last total so that the next pass can tell whether the width moved.
    if (follow)
        updateScrollRange();
    m_laidOutWidth = left;
    return follow;
}

// New columns are appended in index order. When the array is too long, it is cut to the column
// count, and then every entry pointing past the end is lowered one step per pass until none does.
// From [2,0,1] with two columns left, cutting gives [2,0] and one pass gives [1,0].
void TLazyTreeColumns::ResizePositionArray()
{
    geometryChanged();
    const auto count = static_cast<std::size_t>(Count());
    if (FPositionToIndex.size() < count) {
        for (std::size_t i = FPositionToIndex.size(); i < count; ++i)
            FPositionToIndex.push_back(TColIndex(static_cast<TColumnIndex>(i)));
    } else if (FPositionToIndex.size() > count) {
        FPositionToIndex.resize(count);
        // Entries pointing past the end come down until none does.
        bool lowered = true;
        while (lowered) {
            lowered = false;
            for (TColIndex &index : FPositionToIndex)
                if (index.v >= Count()) {
                    --index;
                    lowered = true;
                }
        }
    }
}

// Each column goes to its stored position when that position is in range and still free. The
// others fill the empty slots in index order. There are exactly as many of them as empty slots.
// Stored positions 1, 1 and 5 give [1,0,2].
void TLazyTreeColumns::RebuildPositionArray()
{
    const TColIndex none(NoColumn);
    std::vector<TColIndex> order(FItems.size(), none);
    std::vector<TColIndex> unplaced;
    for (TColIndex index(0); index.v < Count(); ++index) {
        const TColPosition position = positionOf(index);
        if (position.v < order.size() && order[position.v] == none)
            order[position.v] = index;
        else
            unplaced.push_back(index);
    }
    auto next = unplaced.begin();
    for (TColIndex &slot : order)
        if (slot == none)
            slot = *next++;
    FPositionToIndex = std::move(order);
    FNeedPositionsFix = false;
    RecomputeColumnLefts(true);
}

// Only the moved entry jumps; the ones between shift by one toward its old place. Moving the first
// of [a,b,c,d] to position 2 gives [b,c,a,d], and moving d to 0 gives [d,a,b,c].
void TLazyTreeColumns::ShiftColumnPosition(TLazyTreeColumn &Column, TColPosition NewPosition)
{
    const TColIndex index(Column.Index());
    auto from = std::find(FPositionToIndex.begin(), FPositionToIndex.end(), index);
    if (from == FPositionToIndex.end() || NewPosition.v >= FPositionToIndex.size())
        return;
    auto to = FPositionToIndex.begin() + NewPosition.v;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    RecomputeColumnLefts(true);
}

// Removing the entry and lowering the indexes above it keeps the array a permutation of the
// remaining columns. Dropping 0 from [2,0,3,1] gives [1,2,0].
void TLazyTreeColumns::DropFromPositionArray(TColIndex Index)
{
    std::erase(FPositionToIndex, Index);
    for (TColIndex &index : FPositionToIndex)
        if (index > Index)
            --index;
}

// Left-to-right puts column i at position i; right-to-left reverses this, so three columns give
// [2,1,0].
void TLazyTreeColumns::ResetDisplayOrder(bool RightToLeft)
{
    const int count = Count();
    FPositionToIndex.resize(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
        FPositionToIndex[static_cast<std::size_t>(position)] = TColIndex(RightToLeft ? count - 1 - position : position);
    RecomputeColumnLefts(true);
}

// Without a valid auto-size index, the column with the highest index is fitted, which need not be
// the last one shown. It gets the client width minus the other visible widths, held to its limits
// with the minimum winning. Client width 600 with others of 150 and 200 gives 250.
void TLazyTreeColumns::FitAutoSizeColumn(bool Force)
{
    if (Count() == 0)
        return;
    TLTHeader &header = *FHeader;
    const TColumnIndex index = IsValidColumn(header.FAutoSizeIndex) ? header.FAutoSizeIndex : Count() - 1;
    TLazyTreeColumn &column = (*this)[index];
    std::int64_t width = header.ClientWidth();
    for (TColumnIndex i = 0; i < Count(); ++i)
        if (i != index && (*this)[i].FOptions.contains(coVisible))
            width -= (*this)[i].FWidth;
    const int fitted =
        clampToInt(std::max<std::int64_t>(std::min<std::int64_t>(width, column.FMaxWidth), column.FMinWidth));
    if (Force || fitted != column.FWidth) {
        // A resize the fitting causes does not fit again.
        const bool outer = !header.FStates.contains(THeaderState::hsAutoSizing);
        header.FStates += THeaderState::hsAutoSizing;
        platform::Finally done([&header, outer] {
            if (outer)
                header.FStates -= THeaderState::hsAutoSizing;
        });
        // The width is stored directly, not through SetWidth, so FLastWidth and the width limits
        // of the fixed area are not applied.
        column.FWidth = fitted;
        RecomputeColumnLefts(true);
        header.notifyColumnResize(index);
    }
}

// The display order as plain indexes, one per position.
std::vector<TColumnIndex> TLazyTreeColumns::PositionToIndex() const
{
    std::vector<TColumnIndex> order;
    order.reserve(FPositionToIndex.size());
    for (const TColIndex index : FPositionToIndex)
        order.push_back(index.v);
    return order;
}

// A position outside the array gives NoColumn instead of reading past it.
TColIndex TLazyTreeColumns::indexAt(TColPosition Position) const
{
    return Position.v < FPositionToIndex.size() ? FPositionToIndex[Position.v] : TColIndex(NoColumn);
}

TColumnIndex TLazyTreeColumns::ColumnFromPosition(TColumnPosition PositionIndex) const
{
    return indexAt(TColPosition(PositionIndex)).v;
}

TColumnIndex TLazyTreeColumns::GetFirstColumn() const
{
    // An empty display order gives InvalidColumn, not NoColumn.
    return FPositionToIndex.empty() ? InvalidColumn : FPositionToIndex.front().v;
}

// Next and previous are taken in display order, not index order. At either end the answer is
// InvalidColumn.
TColumnIndex TLazyTreeColumns::GetNextColumn(TColumnIndex Column) const
{
    if (!IsValidColumn(Column))
        return InvalidColumn;
    const TColPosition next = positionOf(TColIndex(Column)) + 1;
    return next.v < FPositionToIndex.size() ? indexAt(next).v : InvalidColumn;
}

TColumnIndex TLazyTreeColumns::GetPreviousColumn(TColumnIndex Column) const
{
    if (!IsValidColumn(Column))
        return InvalidColumn;
    const TColPosition position = positionOf(TColIndex(Column));
    return position.v > 0 ? indexAt(position - 1).v : InvalidColumn;
}

// The walk starts at Column itself and moves through the display order until it finds a visible
// column. With ConsiderAllowFocus it must also allow focus. Running off either end gives
// InvalidColumn.
TColIndex TLazyTreeColumns::visibleFrom(TColIndex Column, bool Forward, bool ConsiderAllowFocus) const
{
    while (isValid(Column)) {
        const TLTColumnOptions options = item(Column).FOptions;
        if (options.contains(coVisible) && (!ConsiderAllowFocus || options.contains(coAllowFocus)))
            return Column;
        Column = TColIndex(Forward ? GetNextColumn(Column.v) : GetPreviousColumn(Column.v));
    }
    return TColIndex(InvalidColumn);
}

TColumnIndex TLazyTreeColumns::GetFirstVisibleColumn(bool ConsiderAllowFocus) const
{
    return visibleFrom(TColIndex(GetFirstColumn()), true, ConsiderAllowFocus).v;
}

TColumnIndex TLazyTreeColumns::GetLastVisibleColumn(bool ConsiderAllowFocus) const
{
    // The backward walk starts from the column shown last.
    return FPositionToIndex.empty() ? InvalidColumn : visibleFrom(FPositionToIndex.back(), false, ConsiderAllowFocus).v;
}

TColumnIndex TLazyTreeColumns::GetNextVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const
{
    return visibleFrom(TColIndex(GetNextColumn(Column)), true, ConsiderAllowFocus).v;
}

TColumnIndex TLazyTreeColumns::GetPreviousVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const
{
    return visibleFrom(TColIndex(GetPreviousColumn(Column)), false, ConsiderAllowFocus).v;
}

std::vector<TLazyTreeColumn *> TLazyTreeColumns::GetVisibleColumns()
{
    std::vector<TLazyTreeColumn *> visible;
    for (const TColIndex index : FPositionToIndex)
        if (item(index).FOptions.contains(coVisible))
            visible.push_back(&item(index));
    return visible;
}

std::vector<const TLazyTreeColumn *> TLazyTreeColumns::GetVisibleColumns() const
{
    std::vector<const TLazyTreeColumn *> visible;
    for (const TColIndex index : FPositionToIndex)
        if (item(index).FOptions.contains(coVisible))
            visible.push_back(&item(index));
    return visible;
}

TColumnIndex TLazyTreeColumns::ColumnFromPosition(QPoint P, bool Relative) const
{
    const TBaseLazyTree *tree = FHeader->FTree;
    // From the header's top to where the tree ends. The scroll bars and the
    // frame are widgets of their own whose points never come here, so the
    // header and the rows stand for the control's whole height.
    const int bottom = FHeader->FHeight + FHeader->m_clientHeight;
    // Points left of or above the header, or below the rows, belong to no column.
    if (P.x() < 0 || P.y() < 0 || P.y() > bottom)
        return InvalidColumn;
    const THeaderPlacement placement = tree ? tree->headerPlacement() : THeaderPlacement{};
    // Left of the fixed width the fixed columns stand unscrolled.
    int x = P.x() - placement.Shift;
    // The test uses the raw x, so a point over the fixed area keeps unscrolled coordinates. Past
    // it, the scroll offset is added back to reach the layout's own coordinates.
    if (Relative && P.x() >= GetVisibleFixedWidth())
        x += placement.OffsetX;
    if (x < 0)
        return InvalidColumn;
    int left = 0;
    int right = 0;
    return VisibleColumnEndingAfter(x, left, right);
}

void TLazyTreeColumns::ProcessHeaderClick(QPoint P, TMouseButton Button, bool DblClick, bool Force)
{
    if (TBaseLazyTree *tree = FHeader->FTree)
        tree->clickHeader(P, Button, DblClick, Force);
}

void TLazyTreeColumns::PaintHeader(platform::TCanvas &Canvas, QRect R, int HOffset)
{
    if (TBaseLazyTree *tree = FHeader->FTree)
        tree->paintHeaderStrip(Canvas, R, HOffset);
}

void TLazyTreeColumns::PaintHeader(platform::TCanvas &TargetCanvas, QRect R, QPoint Target, int RTLOffset)
{
    if (TBaseLazyTree *tree = FHeader->FTree)
        tree->paintHeaderColumns(TargetCanvas, R, Target, RTLOffset);
}

// The cache lists the visible columns in display order, with their edges and the fixed width. It
// is built lazily from the const lookup, and it stays valid until the geometry is dropped.
void TLazyTreeColumns::buildGeometry() const
{
    VisibleEdges &g = m_geometry;
    g.fixedWidth = 0;
    for (const auto &column : FItems)
        if (column->isVisibleFixed())
            g.fixedWidth += column->FWidth;
    g.lefts.clear();
    g.rights.clear();
    g.indexes.clear();
    g.ascending = true;
    for (const TColIndex index : FPositionToIndex) {
        const TLazyTreeColumn &column = item(index);
        if (!column.FOptions.contains(coVisible))
            continue;
        const int right = column.FLeft + column.FWidth;
        // Lefts left behind by a change in an update bracket may not ascend.
        if (!g.rights.empty() && right < g.rights.back())
            g.ascending = false;
        g.lefts.push_back(column.FLeft);
        g.rights.push_back(right);
        g.indexes.push_back(index);
    }
    g.valid = true;
}

// An edge equal to X belongs to the next column. With rights [100,180,300], X = 180 finds the
// third column and X = 300 finds none. Left and Right are written only when a column is found.
TColumnIndex TLazyTreeColumns::VisibleColumnEndingAfter(int X, int &Left, int &Right) const
{
    if (!m_geometry.valid)
        buildGeometry();
    const VisibleEdges &g = m_geometry;
    // The first right edge beyond X: found by a binary search while the
    // edges ascend, else by a look at each in turn.
    const auto beyond = g.ascending
                            ? std::upper_bound(g.rights.begin(), g.rights.end(), X)
                            : std::find_if(g.rights.begin(), g.rights.end(), [X](int right) { return right > X; });
    const auto found = static_cast<std::size_t>(beyond - g.rights.begin());
    if (found == g.rights.size())
        return InvalidColumn;
    Left = g.lefts[found];
    Right = g.rights[found];
    return g.indexes[found].v;
}

// The mean width of the visible columns outside the fixed area, rounded with nearbyint, so 100 and
// 105 give 102. With none, Indent is returned.
int TLazyTreeColumns::GetScrollWidth(int Indent) const
{
    std::int64_t total = 0;
    std::int64_t count = 0;
    for (const TLazyTreeColumn *column : GetVisibleColumns()) {
        if (column->Options().contains(TLTColumnOption::coFixed))
            continue;
        total += column->Width();
        ++count;
    }
    // Halves go to the even neighbour.
    return count == 0 ? Indent : clampToInt(static_cast<std::int64_t>(std::nearbyint(double(total) / double(count))));
}

// The right edge of the column shown last, or 0 when none is visible.
int TLazyTreeColumns::TotalWidth() const
{
    const TColumnIndex last = GetLastVisibleColumn();
    return IsValidColumn(last) ? clampToInt(std::int64_t{(*this)[last].FLeft} + (*this)[last].FWidth) : 0;
}

// Both collections must match in count and display order, and each column must equal the one with
// the same index.
bool TLazyTreeColumns::Equals(const TLazyTreeColumns &Other) const
{
    if (Count() != Other.Count() || FPositionToIndex != Other.FPositionToIndex)
        return false;
    for (TColumnIndex i = 0; i < Count(); ++i)
        if (!(*this)[i].Equals(Other[i]))
            return false;
    return true;
}

} // namespace vtree
