// Index kinds that do not mix, the grids' and the tree's: each planted mix
// below, switched on by its number, must fail to compile, and the same
// calls with the kinds right (every mix off) must compile. The tests beside
// this file build it both ways.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/state/EditSession.h"
#include "controls/vtree/TreeColumns.h"

namespace controls::indexmixes {

// A width kept for a real column, asked with a column as shown.
int keptWidth(const TExStringGrid &grid, TDisplCol shown)
{
#if INDEX_MIX == 1
    return grid.AllColWidths(grid.displOf(shown).v);
#else
    return grid.AllColWidths(grid.realOf(shown).v);
#endif
}

// A display row of the store turned to the row counted with hidden ones,
// then back: a display row handed where a real row is taken.
TDisplRow roundTrip(const TExStringGrid &grid, TDisplRow shown)
{
#if INDEX_MIX == 2
    return grid.displOf(shown);
#else
    return grid.displOf(grid.realOf(shown));
#endif
}

// A column's place as shown compared with a column of the store.
bool sameColumn(const TExStringGrid &grid, TDisplCol shown, TRealCol stored)
{
#if INDEX_MIX == 3
    return shown == stored;
#else
    return grid.realOf(shown) == stored;
#endif
}

// An edit's value stored into the cell the editor stands over: a column
// as shown handed where the commit takes the store's column.
void storeEdited(TExStringGrid &grid, TDisplCol shown, TDisplRow row, const QString &value)
{
#if INDEX_MIX == 5
    TEditorCommit target(grid, shown, row, QString());
#else
    TEditorCommit target(grid, grid.realOf(shown), row, QString());
#endif
    target.store(value);
}

} // namespace controls::indexmixes

namespace vtree::indexmixes {

// The place as shown of the column after another: a position handed where
// the collection takes an index.
TColPosition nextPlace(const TLazyTreeColumns &columns, TColIndex column)
{
#if INDEX_MIX == 4
    return columns.positionOf(columns.positionOf(column) + 1);
#else
    return columns.positionOf(columns.indexAt(columns.positionOf(column) + 1));
#endif
}

} // namespace vtree::indexmixes
