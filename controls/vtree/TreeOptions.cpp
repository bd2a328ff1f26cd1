// The option setters and what each change makes the tree do at once.
#include "controls/vtree/TreeOptions.h"

#include "controls/vtree/BaseLazyTree.h"
#include "platform/ScopeGuard.h"

namespace vtree {

namespace {
// Stores a changed set and lets the tree react to the old and the new one.
template <class Set, class React>
void changeSet(Set &stored, Set value, React react)
{
    // An unchanged set returns here, so neither the stored value nor the tree's reaction is
    // touched.
    if (value == stored)
        return;
    // The old set is copied before the store, so that react sees both the old and the new value.
    const Set old = stored;
    stored = value;
    react(old, value);
}
} // namespace

void TCustomLazyTreeOptions::SetPaintOptions(TLTPaintOptions value)
{
    // This equality check comes before changeSet's own check, so that an unchanged value neither
    // stops the cache worker nor marks the cache stale.
    if (value == FPaintOptions)
        return;
    // The cache's worker walks rows by these options: it must not build meanwhile.
    FOwner.StopCacheValidation();
    changeSet(FPaintOptions, value, [this](auto old, auto now) { FOwner.applyPaintOptions(old, now); });
    FOwner.MarkCacheStale();
    // Inside an update bracket, validation is not scheduled here.
    if (!FOwner.IsUpdating())
        FOwner.ScheduleCacheValidation();
}

void TCustomLazyTreeOptions::SetAutoOptions(TLTAutoOptions value)
{
    changeSet(FAutoOptions, value, [this](auto old, auto now) { FOwner.applyAutoOptions(old, now); });
}

void TCustomLazyTreeOptions::SetSelectionOptions(TLTSelectionOptions value)
{
    changeSet(FSelectionOptions, value, [this](auto old, auto now) { FOwner.applySelectionOptions(old, now); });
}

void TCustomLazyTreeOptions::SetMiscOptions(TLTMiscOptions value)
{
    changeSet(FMiscOptions, value, [this](auto old, auto now) { FOwner.applyMiscOptions(old, now); });
}

void TCustomLazyTreeOptions::AssignTo(TCustomLazyTreeOptions &Dest) const
{
    Dest.SetPaintOptions(FPaintOptions);
    Dest.SetAnimationOptions(FAnimationOptions);
    Dest.SetAutoOptions(FAutoOptions);
    Dest.SetSelectionOptions(FSelectionOptions);
    Dest.SetMiscOptions(FMiscOptions);
}

void TBaseLazyTree::applyPaintOptions(TLTPaintOptions Old, TLTPaintOptions New)
{
    using enum TLTPaintOption;
    // Added is not const because toFixedIndent can pull toShowRoot into it below.
    TLTPaintOptions Added = New - Old;
    const TLTPaintOptions Removed = Old - New;
    // A fixed indent needs the root shown. toShowRoot is written straight into the stored set,
    // skipping the setter, and counted as added so the window sees it. Example: Old {} and New
    // {toFixedIndent} give Added {toFixedIndent, toShowRoot}.
    if (Added.contains(toFixedIndent)) {
        FOptions->FPaintOptions.include(toShowRoot);
        Added.include(toShowRoot);
    }
    if (!IsLoading() && (Added + Removed).contains(toShowFilteredNodes)) {
        const bool handle = HandleAllocated();
        // The update bracket is opened only when a window exists. Finally closes it even if
        // showing or hiding the filtered rows throws.
        if (handle)
            BeginUpdate();
        platform::Finally end([this, handle] {
            if (handle)
                EndUpdate();
        });
        StopCacheValidation();
        showFilteredRows(Added.contains(toShowFilteredNodes));
    }
    ApplyPaintOptionsToWindow(Added, Removed);
    // Every paint option is read as the rows are drawn.
    if (!IsLoading() && HandleAllocated())
        Invalidate();
}

void TBaseLazyTree::applyAutoOptions(TLTAutoOptions Old, TLTAutoOptions New)
{
    // The symmetric difference holds every option that was either switched on or switched off.
    const TLTAutoOptions changed = (New - Old) + (Old - New);
    if (changed.contains(TLTAutoOption::toAutoSpanColumns) && !IsLoading() && HandleAllocated())
        Invalidate();
}

void TBaseLazyTree::applySelectionOptions(TLTSelectionOptions Old, TLTSelectionOptions New)
{
    using enum TLTSelectionOption;
    const TLTSelectionOptions Added = New - Old;
    const TLTSelectionOptions Removed = Old - New;
    // Toggling multi-select either way, or adding a select constraint, clears the selection.
    // Removing a constraint keeps it.
    if ((Added + Removed).contains(toMultiSelect)
        || Added.containsAny({toLevelSelectConstraint, toSiblingSelectConstraint}))
        ClearSelection();
    // Dropping extended focus while a column other than 0 has focus moves focus to the main column
    // and repaints.
    if (Removed.contains(toExtendedFocus) && FocusedColumn() > 0 && HandleAllocated()) {
        storeFocusedColumn(MainColumn());
        Invalidate();
    }
    // This runs on every change whose new set lacks toExtendedFocus, even when that option itself
    // did not change.
    if (!New.contains(toExtendedFocus))
        storeFocusedColumn(MainColumn());
}

void TBaseLazyTree::applyMiscOptions(TLTMiscOptions Old, TLTMiscOptions New)
{
    using enum TLTMiscOption;
    const TLTMiscOptions Added = New - Old;
    const TLTMiscOptions Removed = Old - New;
    // Without a window, or while loading, none of the reactions below run.
    if (IsLoading() || !HandleAllocated())
        return;
    if ((Added + Removed).contains(toCheckSupport))
        Invalidate();
    // Only adding variable node heights re-initialises every node from the root, so their heights
    // are taken again. Removing the option does not.
    if (Added.contains(toVariableNodeHeight)) {
        BeginUpdate();
        platform::Finally end([this] { EndUpdate(); });
        ReinitNode(RootNode(), true);
    }
    ApplyMiscOptionsToWindow(Added, Removed);
}

void TCustomLazyTreeOptions::repaintOwner()
{
    if (!FOwner.IsLoading() && FOwner.HandleAllocated())
        FOwner.Invalidate();
}

} // namespace vtree
