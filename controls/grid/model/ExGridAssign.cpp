// Copying one string grid onto another: its look, its settings objects,
// its layout and sizes, then its cells through the grid text stream, in
// that order.
#include "controls/base/SearchFooter.h"
#include "controls/base/widget/SyncGrid.h"
#include "controls/grid/model/DragDropSettings.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/HeaderClickState.h"
#include "controls/grid/model/HtmlSettings.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/core/FilterMatch.h"

namespace controls {

// Copies only from another TExStringGrid. Any other QObject, a null pointer or the grid itself
// leaves the target unchanged. Settings are copied first, then counts and sizes, then texts.
void TExStringGrid::Assign(const QObject *Source)
{
    // The cast drops const so the source's accessors can be called through a plain pointer.
    auto *source = const_cast<TExStringGrid *>(qobject_cast<const TExStringGrid *>(Source));
    if (!source || source == this)
        return;
    Font().Assign(source->Font());
    setActiveCellColor(source->ActiveCellColor());
    setActiveCellColorTo(source->Appearance().ActiveCellColorTo);
    ActiveCellFont().Assign(source->ActiveCellFont());
    setActiveCellShow(source->ActiveCellShow());
    setActiveRowShow(source->ActiveRowShow());
    FilterDropDown() = source->FilterDropDown();
    setAnchorHint(source->AnchorHint());
    setAutoNumAlign(source->Appearance().AutoNumAlign);
    // The setting only: copying sizes nothing.
    sortFilter().autoSize = source->AutoSize();
    setAutoThemeAdapt(source->AutoThemeAdapt());
    setAutoFilterUpdate(source->AutoFilterUpdate());

    // Mouse actions, navigation and the focus helper are taken as values. Each is assigned from
    // the source and handed back through its setter, so the setter runs for the new value.
    TMouseActions mouseActions = MouseActions();
    mouseActions.Assign(source->MouseActions());
    setMouseActions(mouseActions);
    TNavigation navigation = Navigation();
    navigation.Assign(source->Navigation());
    setNavigation(navigation);
    // These settings objects are assigned in place, through the references their accessors return.
    Grouping().Assign(source->Grouping());
    SearchFooter().Assign(source->SearchFooter());
    PrintSettings().Assign(source->PrintSettings());
    Filter() = source->Filter();
    HTMLSettings().Assign(source->HTMLSettings());
    Bands().Assign(source->Bands());
    setCellNode(source->CellNode());
    DragScrollOptions().Assign(source->DragScrollOptions());
    DragDropSettings().Assign(source->DragDropSettings());
    setProgressAppearance(source->Appearance().ProgressAppearance);
    setColumnSize(source->ColumnSize());
    SyncGrid().Assign(source->SyncGrid());
    TFocusHelper focusHelper = FocusHelper();
    focusHelper.Assign(source->FocusHelper());
    setFocusHelper(focusHelper);
    FFixedRowAlways = source->FixedRowAlways();

    // The counts are set before the fixed counts and before the width and height loops. Those
    // loops then run over the source's column and row counts.
    setColCount(source->ColCount());
    setRowCount(source->RowCount());
    setFixedRows(source->FixedRows());
    setFixedCols(source->FixedCols());
    // After the fixed rows: the sort row must be one of them.
    TSortSettings sortSettings = SortSettings();
    sortSettings.Assign(source->SortSettings());
    setSortSettings(sortSettings);
    setDefaultColWidth(source->DefaultColWidth());
    setDefaultRowHeight(source->DefaultRowHeight());
    setFixedRowHeight(source->FixedRowHeight());
    setFixedColWidth(source->FixedColWidth());
    setInvalidEntryTitle(source->InvalidEntryTitle());
    setInvalidEntryIcon(source->InvalidEntryIcon());
    setInvalidEntryText(source->InvalidEntryText());
    setOptions(source->Options());
    // Each column's width is copied by index. The target now has the same column count, so every
    // index the loop visits is one the source has.
    for (int c = 0; c < ColCount(); ++c)
        setColWidths(c, source->ColWidths(c));
    setColumnHeaders(source->ColumnHeaders());
    // Row heights are copied the same way, over the row count set above.
    for (int r = 0; r < RowCount(); ++r)
        setRowHeights(r, source->RowHeights(r));
    setScrollProportional(source->ScrollProportional());
    setScrollSynch(source->ScrollSynch());
    setScrollHints(source->ScrollHints());
    // This flag is written straight into the appearance. No setter is called for it.
    writableAppearance().ScrollBarAlways = source->Appearance().ScrollBarAlways;
    setScrollBars(source->ScrollBars());
    setScrollColor(source->ScrollColor());
    setScrollType(source->ScrollType());
    setScrollWidth(source->ScrollWidth());
    // A copy shows the source's texts only: what the target held in its
    // normal cells goes first, as the cell stream writes no empty cell.
    ClearNormalCells();
    // The original QObject pointer goes on to the cell stream copy.
    AssignCells(Source);
}

} // namespace controls
