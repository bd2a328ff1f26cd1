// The header's settings, the main, sort and auto-size column, and the
// distribution of a width change over a range of columns.
#include "controls/vtree/TreeHeader.h"
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/MulDiv.h"
#include "platform/Color.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vtree {

// The tree may be null. Every method below that reaches the tree checks FTree first, so a header
// without a tree keeps its settings but repaints, sorts and measures nothing.
TLTHeader::TLTHeader(TBaseLazyTree *Tree) : FTree(Tree), FBackground(platform::clBtnFace)
{
    // A new font writes in the window text colour, which follows the palette.
    FFont.Color = platform::clWindowText;
}

TLazyTreeColumnsClass TLTHeader::ColumnsClass() const
{
    // columns() calls this factory on first use; the collection it makes is bound to this header.
    return [](TLTHeader &Header) { return std::make_unique<TLazyTreeColumns>(Header); };
}

void TLTHeader::ScaleHeader(int M, int D)
{
    // Height, own font and every column width are scaled by M/D. For example, M=144 and D=96 turn
    // a height of 20 into MulDiv(20, 144, 96) = 30.
    SetHeight(MulDiv(FHeight, M, D));
    // A parent font is left alone: it follows the tree's font, not the header's scale.
    if (!FParentFont) {
        THeaderFont font = FFont;
        font.Height = MulDiv(font.Height, M, D);
        SetFont(font);
    }
    TLazyTreeColumns &all = columns();
    for (TColumnIndex column = 0; column < all.Count(); ++column)
        all[column].SetWidth(MulDiv(all[column].Width(), M, D));
}

// The header's settings in the order a descendant's setters see them change.
void TLTHeader::Assign(const TLTHeader &Source)
{
    // Self-assignment would re-apply every setting to itself and is skipped.
    if (&Source == this)
        return;
    SetAutoSizeIndex(Source.FAutoSizeIndex);
    SetBackground(Source.FBackground);
    columns().Assign(Source.columns());
    // Emptying the collection for the copy let go of the auto-size column.
    FAutoSizeIndex = Source.FAutoSizeIndex;
    SetFont(Source.FFont);
    SetFixedAreaConstraints(Source.m_constraints);
    SetHeight(Source.FHeight);
    // Images and menu are copied by the tree, so a header without a tree gets none.
    if (FTree)
        FTree->assignHeaderImagesAndMenu(Source);
    // The main and sort columns are set after the columns, because both setters clamp against the
    // new column count.
    SetMainColumn(Source.FMainColumn);
    SetOptions(Source.FOptions);
    SetParentFont(Source.FParentFont);
    SetSortColumn(Source.FSortColumn);
    SetSortDirection(Source.FSortDirection);
    SetStyle(Source.FStyle);
    // One layout refresh after all settings covers the changes that were made piecemeal above.
    RefreshHeaderLayout();
}

// With no tree, these queries answer false, or null for the drag image.
bool TLTHeader::FindSplitterColumn(QPoint P) { return FTree && FTree->headerSplitterColumnAt(P); }

bool TLTHeader::HandleHeaderMessage(QEvent *Message) { return FTree && FTree->headerMessage(Message); }

TLTDragImage *TLTHeader::DragImage() const { return FTree ? FTree->headerDragImage() : nullptr; }

bool TLTHeader::InHeader(QPoint P) const { return FTree && FTree->headerContains(P); }

bool TLTHeader::InHeaderSplitterArea(QPoint P) const { return FTree && FTree->headerSplitterAreaContains(P); }

TLazyTreeColumns &TLTHeader::columns() const
{
    // The collection is built lazily, so a const caller can still get it; the const_cast only lets
    // the factory take the header by reference.
    if (!FColumns)
        FColumns = ColumnsClass()(const_cast<TLTHeader &>(*this));
    return *FColumns;
}

bool TLTHeader::treeLoading() const { return FTree && FTree->IsLoading(); }

void TLTHeader::notifyColumnResize(TColumnIndex Column)
{
    if (FTree)
        FTree->NotifyColumnResize(Column);
}

void TLTHeader::sortTreeIfAutomatic()
{
    // Nothing is sorted without a tree or while the tree is updating. Otherwise either the tree's
    // auto-sort option or the header-click option triggers a sort.
    if (!FTree || FTree->IsUpdating())
        return;
    if (FTree->toOption(TLTAutoOption::toAutoSort) || FOptions.contains(TLTHeaderOption::hoHeaderClickAutoSort))
        FTree->SortTree(FSortColumn, FSortDirection, true);
}

// Without a window the height is kept as given; the limits apply once the
// header's layout is refreshed with a window.
void TLTHeader::SetHeight(int Value)
{
    // The hsNeedScaling flag marks the height as still unchecked against the limits.
    if (!FTree || !FTree->HandleAllocated()) {
        FHeight = Value;
        FStates += THeaderState::hsNeedScaling;
        return;
    }
    // The percentages are of the tree's whole height: client and header.
    const std::int64_t total = std::int64_t{m_clientHeight} + FHeight;
    // For example, a client height of 280 and a header height of 20 give a total of 300. A 10%
    // maximum then gives maxH = 30, and a 5% minimum gives minH = 15.
    const int maxH = static_cast<int>(total * m_constraints.MaxHeightPercent / 100);
    const int minH = static_cast<int>(total * m_constraints.MinHeightPercent / 100);
    // The fixed limits bend to the percentages: lower may not exceed maxH and upper may not fall
    // below minH, so the clamp below cannot contradict them.
    int lower = FMinHeight;
    if (m_constraints.MaxHeightPercent > 0)
        lower = std::min(lower, maxH);
    int upper = FMaxHeight;
    if (m_constraints.MinHeightPercent > 0)
        upper = std::max(upper, minH);
    Value = std::min(std::max(Value, lower), upper);
    // The percentages are applied last, the maximum after the minimum. Tracing Value=50 with
    // FMinHeight=10, FMaxHeight=100 and the numbers above: the clamp leaves 50, the minimum leaves
    // 50, and the maximum gives 30.
    if (m_constraints.MinHeightPercent > 0)
        Value = std::max(Value, minH);
    if (m_constraints.MaxHeightPercent > 0)
        Value = std::min(Value, maxH);
    if (Value == FHeight)
        return;
    FHeight = Value;
    // The frame is refreshed only outside loading and scaling, but the tree is invalidated in
    // every case.
    if (!treeLoading() && !FStates.contains(THeaderState::hsScaling))
        RefreshTreeFrame();
    FTree->Invalidate();
}

void TLTHeader::SetMinHeight(int Value)
{
    // The minimum is kept within 0..FMaxHeight, and the current height is then re-checked against
    // it.
    FMinHeight = std::min(std::max(Value, 0), FMaxHeight);
    SetHeight(FHeight);
}

void TLTHeader::SetMaxHeight(int Value)
{
    // The maximum never falls below the minimum.
    FMaxHeight = std::max(Value, FMinHeight);
    SetHeight(FHeight);
}

void TLTHeader::SetDefaultHeight(int Value)
{
    Value = std::min(std::max(Value, FMinHeight), FMaxHeight);
    // The height follows the default only while it still equals the old default. With height and
    // default both 20, a new default of 24 moves the height to 24; a height of 30 stays.
    if (FHeight == FDefaultHeight)
        SetHeight(Value);
    FDefaultHeight = Value;
}

void TLTHeader::SetOptions(TLTHeaderOptions Value)
{
    const TLTHeaderOptions old = FOptions;
    // This is the symmetric difference: the options switched on plus those switched off.
    const TLTHeaderOptions changed = (old - Value) + (Value - old);
    // Unlike the other settings, an assignment repaints also when nothing
    // changed: callers use it to have the header drawn again.
    FOptions = Value;
    const bool window = FTree && FTree->HandleAllocated();
    // Toggling auto-resize refits the auto-size column. A repaint is forced only when the option
    // was switched on.
    if (changed.contains(TLTHeaderOption::hoAutoResize) && UseColumns()) {
        columns().FitAutoSizeColumn(false);
        if (window) {
            FTree->UpdateScrollBars(false);
            if (Value.contains(TLTHeaderOption::hoAutoResize))
                FTree->Invalidate();
        }
    }
    if (!window || treeLoading())
        return;
    // Showing or hiding the header changes the tree's frame.
    if (changed.contains(TLTHeaderOption::hoVisible))
        RefreshTreeFrame();
    // The tree's repaint takes the header along.
    FTree->Invalidate();
}

void TLTHeader::SetStyle(TLTHeaderStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // While the tree loads, a style change is stored without a repaint.
    if (!treeLoading())
        Invalidate(nullptr);
}

void TLTHeader::SetBackground(TColor Value)
{
    if (FBackground == Value)
        return;
    FBackground = Value;
    Invalidate(nullptr);
}

void TLTHeader::SetFont(const THeaderFont &Value)
{
    // A font set explicitly ends following the tree's font.
    FParentFont = false;
    applyFont(Value);
}

void TLTHeader::SetParentFont(bool Value)
{
    if (FParentFont == Value)
        return;
    FParentFont = Value;
    // Only switching the parent font on notifies the tree; switching it off keeps the current
    // font.
    if (Value && FTree)
        FTree->HeaderParentFontChanged();
}

void TLTHeader::ParentFontChanged(const THeaderFont &TreeFont)
{
    // A header with its own font ignores the tree's font changes.
    if (FParentFont)
        applyFont(TreeFont);
}

// The one way a font reaches the header, whoever sets it.
void TLTHeader::applyFont(const THeaderFont &Value)
{
    // An equal font causes no notification.
    if (FFont == Value)
        return;
    FFont = Value;
    if (FTree)
        FTree->headerFontChanged();
}

void TLTHeader::Invalidate(const TLazyTreeColumn *Column, bool ExpandToBorder)
{
    // A null column is passed as NoColumn and stands for the whole header.
    if (FTree)
        FTree->InvalidateHeader(Column ? Column->Index() : NoColumn, ExpandToBorder);
}

void TLTHeader::invalidateColumn(TColumnIndex Column)
{
    // Invalid indexes, such as an unset sort column, repaint nothing.
    if (FTree && columns().IsValidColumn(Column))
        FTree->InvalidateHeader(Column, false);
}

namespace {
// Percentages are forced into 0..100, so 150 becomes 100 and -5 becomes 0.
TLTConstraintPercent clampedPercent(int Percent) { return std::min(std::max(Percent, 0), 100); }
} // namespace

void TLTHeader::SetFixedAreaConstraints(const TLTFixedAreaConstraints &Value)
{
    // The whole set is stored as given after clamping, without the min/max reconciling done by the
    // single setters.
    m_constraints = {clampedPercent(Value.MaxHeightPercent), clampedPercent(Value.MaxWidthPercent),
                     clampedPercent(Value.MinHeightPercent), clampedPercent(Value.MinWidthPercent)};
    constraintsChanged();
}

void TLTHeader::SetMaxHeightPercent(TLTConstraintPercent Value)
{
    // Each single setter names its field and the opposite bound of the same dimension as pointers
    // to members.
    setConstraintPercent(&TLTFixedAreaConstraints::MaxHeightPercent, &TLTFixedAreaConstraints::MinHeightPercent, true,
                         Value);
}

void TLTHeader::SetMaxWidthPercent(TLTConstraintPercent Value)
{
    setConstraintPercent(&TLTFixedAreaConstraints::MaxWidthPercent, &TLTFixedAreaConstraints::MinWidthPercent, true,
                         Value);
}

void TLTHeader::SetMinHeightPercent(TLTConstraintPercent Value)
{
    setConstraintPercent(&TLTFixedAreaConstraints::MinHeightPercent, &TLTFixedAreaConstraints::MaxHeightPercent, false,
                         Value);
}

void TLTHeader::SetMinWidthPercent(TLTConstraintPercent Value)
{
    setConstraintPercent(&TLTFixedAreaConstraints::MinWidthPercent, &TLTFixedAreaConstraints::MaxWidthPercent, false,
                         Value);
}

void TLTHeader::setConstraintPercent(TLTConstraintPercent TLTFixedAreaConstraints::*Field,
                                     TLTConstraintPercent TLTFixedAreaConstraints::*Partner, bool IsMaximum,
                                     TLTConstraintPercent Value)
{
    Value = clampedPercent(Value);
    if (m_constraints.*Field == Value)
        return;
    m_constraints.*Field = Value;
    TLTConstraintPercent &partner = m_constraints.*Partner;
    // A zero percentage means no limit, so only two non-zero bounds are reconciled, with the
    // partner moved to the new value. With a 40% minimum, setting a 30% maximum lowers the minimum
    // to 30%; setting a 50% minimum against a 30% maximum raises the maximum to 50%.
    if (Value > 0 && partner > 0 && (IsMaximum ? partner > Value : partner < Value))
        partner = Value;
    constraintsChanged();
}

void TLTHeader::constraintsChanged()
{
    // Without a window the change is deferred through hsNeedScaling.
    if (FTree && FTree->HandleAllocated())
        RefreshHeaderLayout();
    else
        FStates += THeaderState::hsNeedScaling;
}

void TLTHeader::SetAutoSizeIndex(TColumnIndex Value)
{
    if (FAutoSizeIndex == Value)
        return;
    FAutoSizeIndex = Value;
    // The refit happens only while auto-resize is on.
    if (FOptions.contains(TLTHeaderOption::hoAutoResize))
        columns().FitAutoSizeColumn(false);
}

void TLTHeader::SetMainColumn(TColumnIndex Value)
{
    // While loading, the value is stored unclamped because the columns may not exist yet;
    // ClampMainColumn brings it into range.
    if (treeLoading()) {
        FMainColumn = Value;
        return;
    }
    // With 5 columns, 9 becomes 4 and -3 becomes 0; an empty collection gives NoColumn.
    Value = columns().Count() == 0 ? NoColumn : std::min(std::max(Value, 0), columns().Count() - 1);
    if (Value == FMainColumn)
        return;
    FMainColumn = Value;
    if (FTree) {
        FTree->MainColumnChanged();
        // Unless extended focus is on, the focused column follows the main column.
        if (!FTree->toOption(TLTSelectionOption::toExtendedFocus))
            FTree->SetFocusedColumn(Value);
        FTree->Invalidate();
    }
}

void TLTHeader::SetSortColumn(TColumnIndex Value)
{
    if (treeLoading()) {
        FSortColumn = Value;
        return;
    }
    ApplySortColumn(Value);
}

void TLTHeader::ApplySortColumn(TColumnIndex Value)
{
    // The value is clamped between NoColumn and the last column.
    Value = std::min(std::max(Value, NoColumn), columns().Count() - 1);
    if (Value == FSortColumn)
        return;
    // Both the old and the new sort column cells are repainted, so the glyph moves.
    invalidateColumn(FSortColumn);
    FSortColumn = Value;
    invalidateColumn(FSortColumn);
    sortTreeIfAutomatic();
}

void TLTHeader::SetSortDirection(TSortDirection Value)
{
    if (FSortDirection == Value)
        return;
    FSortDirection = Value;
    // The whole header is repainted, since the sort glyph of any column may change.
    Invalidate(nullptr);
    sortTreeIfAutomatic();
}

// With no columns, min(max(x, 0), -1) yields -1.
void TLTHeader::ClampMainColumn() { FMainColumn = std::min(std::max(FMainColumn, 0), columns().Count() - 1); }

void TLTHeader::RestoreColumns()
{
    // Only columns that are both resizable and visible get their last width back, walked from the
    // last position to the first.
    const std::vector<TColumnIndex> order = columns().PositionToIndex();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TLazyTreeColumn &column = columns()[*it];
        if (column.Options().containsAll({TLTColumnOption::coResizable, TLTColumnOption::coVisible}))
            column.RestoreLastWidth();
    }
}

// Each pass gives every column with room an equal share and the odd pixels,
// one each, to columns that did not have the last bonus pixel in this
// direction. Every pass either applies a pixel or ends, so the loop always ends,
// also when the limits leave no room.
int TLTHeader::ResizeColumns(int ChangeBy, TColumnIndex RangeStartCol, TColumnIndex RangeEndCol,
                             TLTColumnOptions Options)
{
    if (ChangeBy == 0)
        return 0;
    // The range is cut to the existing columns; an empty result changes nothing.
    RangeStartCol = std::max(RangeStartCol, 0);
    RangeEndCol = std::min(RangeEndCol, columns().Count() - 1);
    if (RangeStartCol > RangeEndCol)
        return 0;
    const bool growing = ChangeBy > 0;
    const int step = growing ? 1 : -1;
    const auto count = static_cast<std::size_t>(RangeEndCol - RangeStartCol + 1);
    std::vector<int> widths(count);
    std::vector<int> limits(count);
    std::vector<bool> matching(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TLazyTreeColumn &column = columns()[RangeStartCol + static_cast<TColumnIndex>(i)];
        widths[i] = column.Width();
        // Each column's limit is the one in the direction of the change: maximum when growing,
        // minimum when shrinking.
        limits[i] = growing ? column.MaxWidth() : column.MinWidth();
        // Only columns holding every option in Options take part.
        matching[i] = column.Options().containsAll(Options);
    }
    // The room is computed in 64 bits so that extreme widths or limits cannot overflow, and it is
    // never negative.
    auto room = [&](std::size_t i) {
        const std::int64_t left = growing ? std::int64_t{limits[i]} - widths[i] : std::int64_t{widths[i]} - limits[i];
        return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
    };
    // The bonus flag lives on the column, so which columns got the odd pixels is remembered across
    // calls.
    auto bonus = [&](std::size_t i) -> bool & {
        return columns()[RangeStartCol + static_cast<TColumnIndex>(i)].FBonusPixel;
    };

    // std::abs of INT_MIN would overflow, so that request is read as INT_MAX.
    int rest = ChangeBy == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(ChangeBy);
    while (rest > 0) {
        std::int64_t totalRoom = 0;
        int withRoom = 0;
        for (;;) {
            totalRoom = 0;
            withRoom = 0;
            std::size_t widest = count;
            for (std::size_t i = 0; i < count; ++i) {
                if (!matching[i])
                    continue;
                if (widest == count || widths[i] > widths[widest])
                    widest = i;
                if (room(i) > 0) {
                    totalRoom += room(i);
                    ++withRoom;
                }
            }
            // While scaling, a shrink may eat into the widest column's minimum,
            // also when that column stands at its minimum already.
            if (totalRoom >= rest || growing || !FStates.contains(THeaderState::hsScaling) || widest == count
                || limits[widest] <= 10)
                break;
            // Each retry lowers the widest column's minimum by a tenth, for example from 50 to 45
            // to 41, until the room covers the rest or the limit is 10 or less.
            limits[widest] -= limits[widest] / 10;
        }
        if (withRoom == 0)
            break;
        // The request is capped at the room available, so a pass never tries to place more pixels
        // than fit.
        rest = static_cast<int>(std::min<std::int64_t>(rest, totalRoom));
        const int passRest = rest;
        // For example, rest 7 over 3 columns with ample room gives each column 2. The one odd
        // pixel goes to the first column, in walking order, whose flag differs from the direction.
        const int share = passRest / withRoom;
        for (std::size_t i = 0; i < count; ++i)
            if (matching[i] && room(i) > 0) {
                const int applied = std::min(share, room(i));
                widths[i] += step * applied;
                rest -= applied;
            }
        // Columns capped below the share leave more pixels in rest than the remainder. Only the
        // remainder's worth is handed out here; the outer loop redistributes the rest.
        int odd = std::min(rest, passRest % withRoom);
        std::size_t at = growing ? 0 : count - 1;
        bool flippedWithoutTaker = false;
        bool tookSinceFlip = false;
        while (odd > 0) {
            if (matching[at] && room(at) > 0 && bonus(at) != growing) {
                widths[at] += step;
                bonus(at) = growing;
                --odd;
                --rest;
                tookSinceFlip = true;
            }
            const bool leaving = growing ? at + 1 == count : at == 0;
            if (!leaving) {
                at = growing ? at + 1 : at - 1;
                continue;
            }
            if (flippedWithoutTaker && !tookSinceFlip)
                break; // no column has room left
            // When a full walk finds no taker, every matching flag flips so the walk can start
            // again. A second empty walk after a flip ends the handout.
            for (std::size_t i = 0; i < count; ++i)
                if (matching[i])
                    bonus(i) = !bonus(i);
            flippedWithoutTaker = true;
            tookSinceFlip = false;
            at = growing ? 0 : count - 1;
        }
        // When no full share was possible and the odd pixels found no taker, another pass would
        // change nothing, so the loop stops.
        if (share == 0 && odd > 0)
            break;
    }

    std::int64_t applied = 0;
    // hsResizing is set while widths are applied and is cleared by the guard even if a setter
    // throws.
    FStates += THeaderState::hsResizing;
    platform::Finally done([this] { FStates -= THeaderState::hsResizing; });
    for (std::size_t i = 0; i < count; ++i)
        if (matching[i]) {
            TLazyTreeColumn &column = columns()[RangeStartCol + static_cast<TColumnIndex>(i)];
            const int old = column.Width();
            column.SetWidth(widths[i]);
            // The sum is taken from the widths actually stored, so the result reports what
            // SetWidth accepted.
            applied += std::int64_t{column.Width()} - old;
        }
    // The total is clamped into the int range before it is returned.
    return static_cast<int>(
        std::clamp<std::int64_t>(applied, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace vtree
