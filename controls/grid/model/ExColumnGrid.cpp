// The column grid's life and structure: items made with the grid, kept in
// step with ColCount, inserted, removed and moved with their columns.
#include "controls/base/LineBreaks.h"
#include "controls/grid/model/ExCGrid.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace controls {

namespace {

// Row 0 holds what writing the header list would leave there.
bool rowZeroShows(const TExColumnGrid &grid, const QStringList &headers)
{
    const int shown = std::min<int>(int(headers.size()), grid.TotalColCount());
    for (int i = 0; i < std::max(grid.ColCount(), shown); ++i) {
        const QString expected = i < shown ? EscapedNewlineToCR(headers[i]) : QString();
        if (grid.GetCellEx(i, 0) != expected)
            return false;
    }
    return true;
}

} // namespace

TExColumnGrid::TExColumnGrid(QWidget *parent)
    : TExStringGrid(parent), m_sharedCheck(std::make_unique<TCellGraphic>()),
      FSaveCol(std::make_unique<TGridColumnItem>())
{
}

TExColumnGrid::~TExColumnGrid() = default;

std::unique_ptr<TGridColumnCollection> TExColumnGrid::CreateColumnCollection()
{
    return std::make_unique<TGridColumnCollection>(this);
}

// A call from the constructor would reach only this class's
// CreateColumnCollection, so the collection waits for its first use.
TGridColumnCollection &TExColumnGrid::columns() const
{
    if (!m_columns) {
        auto *self = const_cast<TExColumnGrid *>(this);
        m_columns = self->CreateColumnCollection();
        self->SyncColumnItems();
    }
    return *m_columns;
}

QString TExColumnGrid::GetVersionString() const { return Version() + QStringLiteral(" Mar, 2024"); }

TGridColumnItem *TExColumnGrid::ColumnByName(const QString &AValue) const
{
    for (int i = 0; i < columns().Count(); ++i)
        if (columns().Items(i)->Name == AValue)
            return columns().Items(i);
    return nullptr;
}

void TExColumnGrid::SyncColumnItems()
{
    const bool saved = columns().FNoRecursiveUpdate;
    columns().FNoRecursiveUpdate = true;
    const int wanted = ColCount() + NumHiddenColumns();
    while (columns().Count() < wanted)
        columns().Add();
    while (columns().Count() > wanted)
        columns().Delete(columns().Count() - 1);
    columns().FNoRecursiveUpdate = saved;
    // A designer sees which column is which.
    if (IsDesigning())
        for (int i = 0; i < ColCount(); ++i)
            SetCellEx(i, FixedRows(), QStringLiteral("Column %1").arg(i));
}

void TExColumnGrid::SyncColumnHeaders()
{
    if (FixedRows() == 0)
        return;
    QStringList headers;
    for (int i = 0; i < columns().Count(); ++i) {
        TGridColumnItem *item = columns().Items(i);
        const QString shown = AllCells(i, 0);
        if (item->FColumnHeader.isEmpty() && !shown.isEmpty())
            item->FColumnHeader = shown;
        headers << item->FColumnHeader;
    }
    // Writing the same list over the row that shows it changes nothing
    // but would repaint every header.
    if (headers == ColumnHeaders() && rowZeroShows(*this, headers))
        return;
    setColumnHeaders(headers);
}

void TExColumnGrid::ColumnHeadersChanged()
{
    const QStringList &headers = ColumnHeaders();
    for (int i = 0; i < columns().Count() && i < headers.size(); ++i)
        columns().Items(i)->FColumnHeader = headers[i];
}

void TExColumnGrid::setColCount(int count)
{
    TExStringGrid::setColCount(count);
    SyncColumnItems();
}

void TExColumnGrid::InsertCols(int ColIndex, int CCount)
{
    TExStringGrid::InsertCols(ColIndex, CCount);
    columns().FNoRecursiveUpdate = true;
    for (int i = 0; i < CCount; ++i)
        columns().Insert(ColIndex);
    columns().FNoRecursiveUpdate = false;
}

// The last deletion runs the collection's update, so that the header list
// follows the items left. Run by every deletion, the update would add a
// column back while more items than columns remain, one that a removal
// down to the fixed columns leaves standing without an item.
void TExColumnGrid::RemoveCols(int ColIndex, int CCount)
{
    const int before = TotalColCount();
    TExStringGrid::RemoveCols(ColIndex, CCount);
    const int removed = before - TotalColCount();
    if (removed <= 0)
        return;
    columns().FNoRecursiveUpdate = true;
    for (int i = 1; i < removed; ++i)
        columns().Delete(ColIndex);
    columns().FNoRecursiveUpdate = false;
    columns().Delete(ColIndex);
}

void TExColumnGrid::GridLoaded()
{
    TExStringGrid::GridLoaded();
    SyncColumnItems();
    SetOrganization();
}

void TExColumnGrid::GridColWidthsChanged()
{
    TExStringGrid::GridColWidthsChanged();
    if (Loading())
        return;
    for (int d = 0; d < ColCount(); ++d)
        if (TGridColumnItem *item = itemOf(realOf(TDisplCol(d))))
            item->FWidth = ColWidths(d);
}

void TExColumnGrid::RecalcFooter()
{
    TExStringGrid::RecalcFooter();
    SyncColumnItems();
}

void TExColumnGrid::Group(int Colindex)
{
    if (const TGridColumnItem *item = itemOf(TRealCol(Colindex)))
        FSaveCol->Assign(*item);
    TExStringGrid::Group(Colindex);
}

void TExColumnGrid::UnGroup()
{
    const int c = GroupColumn();
    TExStringGrid::UnGroup();
    if (c == -1)
        return;
    if (TGridColumnItem *item = itemOf(TRealCol(c)))
        item->Assign(*FSaveCol);
}

void TExColumnGrid::moveItem(TRealCol realFrom, TRealCol realTo)
{
    const int top = TopRow();
    {
        const QScopedValueRollback moving(FColMoving, true);
        columns().Move(realFrom.v, realTo.v);
        setTopRow(top);
    }
    if (OnAfterColumnMoved)
        OnAfterColumnMoved(this, realFrom.v, realTo.v);
}

// Every column move ends here (a header drag, MoveColumn and the swaps,
// order resets and stored layouts made of it): the item goes along.
void TExColumnGrid::GridColumnMoved(int FromIndex, int ToIndex)
{
    const auto [realFrom, realTo] = movedRealColumns(FromIndex, ToIndex);
    TExStringGrid::GridColumnMoved(FromIndex, ToIndex);
    moveItem(realFrom, realTo);
}

} // namespace controls
