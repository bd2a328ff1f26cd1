// Another grid kept in step: it scrolls to the same top row and left
// column, its current cell follows the keys and clicks of this one, and it
// makes the row and column moves made here. The partner is not owned; the
// settings watch it, so one that went away reads as none.
#include "controls/grid/model/ExGrid.h"

#include "platform/ScopeGuard.h"

namespace controls {

struct TGridSync {
    explicit TGridSync(const TBaseGrid *owner) : settings(owner) {}
    TSyncGrid settings;
    // Set while this grid makes a move its partner made, so that the move
    // does not go back.
    bool syncedMove = false;
    // Set while the partner's current column, or row, is set to this
    // grid's, so that a partner synchronised back to this grid ends the
    // round here.
    bool settingPartnerCol = false;
    bool settingPartnerRow = false;
};

void TExStringGrid::TPartDeleter::operator()(TGridSync *part) const { delete part; }

TExStringGrid::TPart<TGridSync> TExStringGrid::newSync(TExStringGrid &grid)
{
    return TPart<TGridSync>(new TGridSync(&grid));
}

TSyncGrid &TExStringGrid::SyncGrid() { return m_sync->settings; }
const TSyncGrid &TExStringGrid::SyncGrid() const { return m_sync->settings; }

TBaseGrid *TExStringGrid::syncPartner() { return m_sync ? m_sync->settings.Grid() : nullptr; }

void TExStringGrid::syncGridSelection()
{
    TBaseGrid *other = syncPartner();
    if (other == nullptr)
        return;
    syncGridCol();
    syncGridRow();
}

void TExStringGrid::syncGridCol()
{
    TBaseGrid *other = syncPartner();
    if (other == nullptr || !m_sync->settings.SelectionColumn || m_sync->settingPartnerCol)
        return;
    m_sync->settingPartnerCol = true;
    const platform::Finally done([this] { m_sync->settingPartnerCol = false; });
    other->setCol(Col());
}

void TExStringGrid::syncGridRow()
{
    TBaseGrid *other = syncPartner();
    if (other == nullptr || !m_sync->settings.SelectionRow || m_sync->settingPartnerRow)
        return;
    m_sync->settingPartnerRow = true;
    const platform::Finally done([this] { m_sync->settingPartnerRow = false; });
    other->setRow(Row());
}

void TExStringGrid::syncGridMove(bool Rows, int FromIndex, int ToIndex)
{
    auto *other = dynamic_cast<TExStringGrid *>(syncPartner());
    if (other == nullptr || m_sync->syncedMove)
        return;
    if (!(Rows ? m_sync->settings.MoveRow : m_sync->settings.MoveColumn))
        return;
    other->m_sync->syncedMove = true;
    const platform::Finally done([other] { other->m_sync->syncedMove = false; });
    if (Rows)
        other->MoveRow(FromIndex, ToIndex);
    else
        other->MoveColumn(FromIndex, ToIndex);
}

void TExStringGrid::syncGridScroll()
{
    TBaseGrid *other = syncPartner();
    if (other == nullptr)
        return;
    if (m_sync->settings.ScrollVertical)
        other->setTopRow(TopRow());
    if (m_sync->settings.ScrollHorizontal)
        other->setLeftCol(LeftCol());
}

} // namespace controls
