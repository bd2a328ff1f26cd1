// Fitting the header's columns to their widest content, as a double click on
// a splitter, the column menu's fit entry and Ctrl+Plus ask for. The widths
// come from the tree; its window measures them.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace vtree {

// The result is the column's current width; an invalid index gives 0.
int TBaseLazyTree::GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth)
{
    return IsValidColumn(Column) ? Header()->Columns()[Column].Width() : 0;
}

// The width is set at once, with no steps in between; invalid indexes are ignored.
void TBaseLazyTree::AnimatedResize(TColumnIndex Column, int NewWidth)
{
    if (IsValidColumn(Column))
        Header()->Columns()[Column].SetWidth(NewWidth);
}

void TLTHeader::AutoFitColumns(bool Animated, TSmartAutoFitType SmartAutoFitType, TColumnIndex RangeStartCol,
                               TColumnIndex RangeEndCol)
{
    if (!FTree)
        return;
    TLazyTreeColumns &all = columns();
    // The range is clamped before use: a negative or too large end means the last column, so with
    // five columns (-1, -1) covers positions 0 to 4; with no columns start 0 exceeds end -1 and
    // nothing happens.
    const int last = all.Count() - 1;
    const int start = std::max(RangeStartCol, 0);
    const int end = RangeEndCol < 0 || RangeEndCol > last ? last : RangeEndCol;
    if (start > end)
        return;
    // The scope guard ends the operation on every exit, including an exception thrown by a
    // handler.
    FTree->BeginOperation(TLTOperationKind::okAutoFitColumns);
    platform::Finally endOperation([this] { FTree->EndOperation(TLTOperationKind::okAutoFitColumns); });
    if (FTree->OnBeforeAutoFitColumns)
        FTree->OnBeforeAutoFitColumns(this, SmartAutoFitType);
    // Columns are visited in display order, and each position is mapped to its column index.
    for (int position = start; position <= end; ++position) {
        const TColumnIndex index = all.indexAt(TColPosition(TColumnPosition(position))).v;
        if (!all.IsValidColumn(index))
            continue;
        TLazyTreeColumn &column = all[index];
        if (!column.Options().containsAll({TLTColumnOption::coResizable, TLTColumnOption::coVisible}))
            continue;
        // Each column starts from the caller's fit type; the per-column handler may change it or
        // veto the column, and once the operation is cancelled every remaining column is skipped.
        TSmartAutoFitType type = SmartAutoFitType;
        if (!QueryBeforeAutoFitColumn(index, type) || FTree->OperationCanceled())
            continue;
        bool smart = false;
        switch (type) {
        case TSmartAutoFitType::smaAllColumns:
            smart = true;
            break;
        case TSmartAutoFitType::smaNoColumn:
            smart = false;
            break;
        case TSmartAutoFitType::smaUseColumnOption:
            smart = column.Options().contains(TLTColumnOption::coSmartResize);
            break;
        }
        const int width = FTree->GetMaxColumnWidth(index, smart);
        if (Animated)
            FTree->AnimatedResize(index, width);
        else
            column.SetWidth(width);
        NotifyAfterAutoFitColumn(index);
    }
    if (FTree->OnAfterAutoFitColumns)
        FTree->OnAfterAutoFitColumns(this);
}

} // namespace vtree
