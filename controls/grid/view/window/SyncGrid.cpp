// Another grid kept in step: it scrolls to the same top row and left
// column, and its current cell follows the keys of this one. The partner
// is not owned; the settings watch it, so one that went away reads as none.
#include "controls/grid/model/ExGrid.h"

namespace controls {

struct TGridSync {
    explicit TGridSync(const TBaseGrid *owner) : settings(owner) {}
    TSyncGrid settings;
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
    if (m_sync->settings.SelectionColumn)
        other->setCol(Col());
    if (m_sync->settings.SelectionRow)
        other->setRow(Row());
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
