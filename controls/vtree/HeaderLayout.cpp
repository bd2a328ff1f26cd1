// The header's layout as the tree's size changes: the height's limits and
// the fixed area's percentages applied again, and spring columns that follow
// the width.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"
#include "platform/ScopeGuard.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vtree {

using enum TLTColumnOption;

void TLTHeader::RefreshTreeFrame()
{
    if (FTree && FTree->HandleAllocated())
        FTree->RecalcHeaderRect();
}

// The main column is clamped and the position array rebuilt before any layout is done, so the
// layout works from valid positions.
void TLTHeader::TreeLoaded()
{
    ClampMainColumn();
    columns().RebuildPositionArray();
    // A scaling requested while it could not run is carried out now; otherwise only the header
    // rectangle is recalculated.
    if (FStates.contains(THeaderState::hsNeedScaling))
        RefreshHeaderLayout();
    else
        RefreshTreeFrame();
    if (FOptions.contains(TLTHeaderOption::hoAutoResize))
        columns().FitAutoSizeColumn(true);
}

void TLTHeader::TreeResized()
{
    // Fitting is not started again while an auto-size is already running, because fitting itself
    // changes the widths.
    if (FOptions.contains(TLTHeaderOption::hoAutoResize)) {
        if (!FStates.contains(THeaderState::hsAutoSizing))
            columns().FitAutoSizeColumn(false);
    } else if (!FStates.contains(THeaderState::hsScaling))
        RefreshHeaderLayout();
}

void TLTHeader::RefreshHeaderLayout()
{
    // An early return leaves hsNeedScaling set as it was, so TreeLoaded can still run the scaling
    // later.
    if (!FTree || !FTree->HandleAllocated() || treeLoading() || FTree->IsDestroying()
        || FStates.contains(THeaderState::hsLoading))
        return;
    FStates += THeaderState::hsScaling;
    platform::Finally done([this] { FStates -= {THeaderState::hsScaling, THeaderState::hsNeedScaling}; });
    // Setting the current height again applies the height limits once more.
    SetHeight(FHeight);
    RefreshTreeFrame();
    const TLTFixedAreaConstraints &limits = m_constraints;
    if (limits.MinWidthPercent > 0 || limits.MaxWidthPercent > 0) {
        for (TColumnIndex i = 0; i < columns().Count(); ++i) {
            TLazyTreeColumn &column = columns()[i];
            // Fixed columns below their minimum are raised first, so the sum below counts valid
            // widths.
            if (column.isVisibleFixed() && column.FWidth < column.FMinWidth)
                column.SetWidth(column.FMinWidth);
        }
        const std::int64_t fixed = columns().GetVisibleFixedWidth();
        // 64-bit arithmetic keeps width times percent from overflowing; with a client width of 800
        // and 25 percent, maxW is 200, and fixed columns totalling 260 get ResizeColumns(-60).
        const std::int64_t minW = std::int64_t{m_clientWidth} * limits.MinWidthPercent / 100;
        const std::int64_t maxW = std::int64_t{m_clientWidth} * limits.MaxWidthPercent / 100;
        const TColumnIndex last = columns().Count() - 1;
        if (limits.MaxWidthPercent > 0 && fixed > maxW)
            ResizeColumns(static_cast<int>(maxW - fixed), 0, last, {coVisible, coFixed});
        else if (limits.MinWidthPercent > 0 && fixed < minW)
            ResizeColumns(static_cast<int>(minW - fixed), 0, last, {coVisible, coFixed});
    }
    columns().RecomputeColumnLefts(true);
}

void TLTHeader::ApplySpringColumns()
{
    const int width = m_clientWidth;
    // A negative FLastWidth means no earlier width is known, so the first call only records the
    // width.
    if (FOptions.contains(TLTHeaderOption::hoAutoSpring) && FLastWidth >= 0) {
        const float change = float(width - FLastWidth);
        std::vector<TLazyTreeColumn *> springs;
        for (TColumnIndex i = 0; i < columns().Count(); ++i)
            if (columns()[i].FOptions.containsAll({coVisible, coAutoSpring}))
                springs.push_back(&columns()[i]);
        if (change != 0 && !springs.empty()) {
            const float share = change / float(springs.size());
            // What is handed out never exceeds the change itself.
            int left = std::abs(width - FLastWidth);
            for (TLazyTreeColumn *column : springs) {
                column->FSpringRest += share;
                int whole = int(std::trunc(column->FSpringRest));
                if (std::abs(whole) > left)
                    whole = whole < 0 ? -left : left;
                if (whole == 0)
                    continue;
                column->FSpringRest -= float(whole);
                left -= std::abs(whole);
                column->SetWidth(column->FWidth + whole);
            }
        }
    }
    // The width is recorded even when springing is off, so turning it on later does not apply an
    // old change.
    FLastWidth = width;
}

} // namespace vtree
