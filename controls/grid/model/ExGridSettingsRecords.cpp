// The settings records the string grid publishes (sorting, column sizes,
// mouse actions, navigation), written whole through the grid: it compares
// the new record with the one it holds, checks what must be checked before
// anything is stored, stores, and then repaints, stretches or tells its
// change handlers what changed. The records hold no way back to a grid, so
// a record copied from another grid takes effect on this one only.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/Error.h"

namespace controls {

namespace {

// Switched from off to on by this write.
bool switchedOn(bool before, bool after) { return after && !before; }

// A copy of the record as Edit changes it.
template <class Record>
Record edited(const Record &record, const std::function<void(Record &)> &Edit)
{
    Record copy = record;
    Edit(copy);
    return copy;
}

} // namespace

// --- sorting ------------------------------------------------------------------------------

void TSortSettings::Assign(const TSortSettings &source)
{
    const bool ignoreCase = IgnoreCase;
    const bool sortOnVirtualCells = SortOnVirtualCells;
    *this = source;
    IgnoreCase = ignoreCase;
    SortOnVirtualCells = sortOnVirtualCells;
}

const TSortSettings &TExStringGrid::SortSettings() const { return sortFilter().settings; }
TSortSettings &TExStringGrid::writableSortSettings() { return sortFilter().settings; }

void TExStringGrid::setSortSettings(const TSortSettings &Value)
{
    TSortSettings &settings = writableSortSettings();
    // Only a row beyond the fixed rows is refused.
    if (Value.Row != settings.Row && Value.Row > FixedRows())
        throw platform::Error(QStringLiteral("Sort row should be smaller than number of fixed rows"));
    const bool showChanged = Value.Show != settings.Show;
    const bool headerChanged = Value.HeaderColor != settings.HeaderColor
                               || Value.HeaderColorTo != settings.HeaderColorTo
                               || Value.HeaderMirrorColor != settings.HeaderMirrorColor
                               || Value.HeaderMirrorColorTo != settings.HeaderMirrorColorTo;
    if (&Value != &settings)
        settings = Value;
    if (showChanged)
        update();
    else if (headerChanged && FixedRows() > 0) // the sorted column's header lies in the last fixed row
        RepaintRow(FixedRows() - 1);
}

void TExStringGrid::changeSortSettings(const std::function<void(TSortSettings &)> &Edit)
{
    setSortSettings(edited(SortSettings(), Edit));
}

// --- column sizes ----------------------------------------------------------------------------

const TColumnSize &TExStringGrid::ColumnSize() const { return sortFilter().columnSize; }
TColumnSize &TExStringGrid::writableColumnSize() { return sortFilter().columnSize; }

void TExStringGrid::setColumnSize(const TColumnSize &Value)
{
    TColumnSize &size = writableColumnSize();
    const bool stretchOn = switchedOn(size.Stretch, Value.Stretch);
    if (&Value != &size)
        size = Value;
    if (stretchOn && parentWidget() != nullptr)
        ApplyColumnStretch(size.StretchColumn);
}

void TExStringGrid::changeColumnSize(const std::function<void(TColumnSize &)> &Edit)
{
    setColumnSize(edited(ColumnSize(), Edit));
}

// --- mouse actions -------------------------------------------------------------------------------

void TExStringGrid::setMouseActions(const TMouseActions &Value)
{
    TMouseActions actions = Value;
    const TMouseActions &old = m_mouseActions;
    if (switchedOn(old.HotmailRowSelect, actions.HotmailRowSelect)) {
        actions.DisjunctRowSelect = true;
        actions.CheckAllCheck = true;
    }
    // While a form is designed one disjunct mode excludes the others: the
    // one switched on last wins.
    if (IsDesigning()) {
        bool *modes[] = {&actions.DisjunctRowSelect, &actions.DisjunctColSelect, &actions.DisjunctCellSelect};
        const bool before[] = {old.DisjunctRowSelect, old.DisjunctColSelect, old.DisjunctCellSelect};
        int last = -1;
        for (int i = 0; i < 3; ++i)
            if (switchedOn(before[i], *modes[i]))
                last = i;
        if (last >= 0)
            for (int j = 0; j < 3; ++j)
                *modes[j] = j == last;
    }
    const bool repaint = actions.HotmailRowSelect != old.HotmailRowSelect;
    const bool changed = actions.WheelAction != old.WheelAction;
    // Editing on a double click only: the next edit waits for one.
    const bool editOnDblClick = switchedOn(old.EditOnDblClickOnly, actions.EditOnDblClickOnly);
    m_mouseActions = std::move(actions);
    if (editOnDblClick)
        DisableEditing();
    if (repaint)
        InvalidateGrid();
    if (changed)
        MouseActionsChanged();
}

void TExStringGrid::changeMouseActions(const std::function<void(TMouseActions &)> &Edit)
{
    setMouseActions(edited(MouseActions(), Edit));
}

// --- navigation ----------------------------------------------------------------------------------

void TExStringGrid::setNavigation(const TNavigation &Value)
{
    TNavigation navigation = Value;
    const TNavigation &old = m_navigation;
    if (switchedOn(old.AdvanceAuto, navigation.AdvanceAuto))
        navigation.AdvanceOnEnter = true;
    const bool changed =
        navigation.AdvanceDirection != old.AdvanceDirection || navigation.AdvanceInsert != old.AdvanceInsert;
    m_navigation = navigation;
    if (changed)
        NavigationChanged();
}

void TExStringGrid::changeNavigation(const std::function<void(TNavigation &)> &Edit)
{
    setNavigation(edited(Navigation(), Edit));
}

} // namespace controls
