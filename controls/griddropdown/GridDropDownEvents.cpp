// The popup grid's events: those the drop-down answers itself (the current
// cell, a chosen row, the sort keeping the chosen item) and those it hands
// on to its own published events with the arguments unchanged.
#include "controls/dropdown/DropDownForm.h"
#include "controls/grid/model/BalloonSettings.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/griddropdown/PopupGrid.h"
#include "platform/ScopeGuard.h"

#include <QPointer>

namespace controls::griddd {

namespace {

// Hooks the grid's event to a forwarder of the drop-down, a virtual one a
// descendant may override. The drop-down is asked for at each call,
// through the grid's guarded link: the grid may outlive it for a moment.
template <class Event, class Forwarder>
void hookTo(TExColGrid *grid, Event &gridEvent, Forwarder forwarder)
{
    // The forwarder is a pointer to a member function, so the call through it is virtual and
    // reaches a descendant's override. The grid's arguments, including out-parameters, are passed
    // on as they are.
    gridEvent = [grid, forwarder](auto &&...args) {
        // When the drop-down is gone, the event does nothing, and any out-parameter keeps whatever
        // value the grid gave it.
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            (dropDown->*forwarder)(std::forward<decltype(args)>(args)...);
    };
}

} // namespace

// Runs the call with the popup form's activation blocked, then puts back the block state found on
// entry. Nested calls therefore unwind correctly. For example, the outer call saves false and sets
// true, and the inner call saves true and restores true. The form stays blocked until the outer
// call restores false.
template <class Call>
void TCustomExGridDropDown::withActivationBlocked(Call &&call)
{
    // QPointer becomes null if the form is destroyed while the call runs, so the restore step
    // below skips a deleted form.
    QPointer<TDropDownForm> form = DropDownForm();
    // With no form the saved state is false; it is never applied, because the restore step checks
    // the form again.
    const bool blocked = form && form->BlockActivate();
    if (form)
        form->setBlockActivate(true);
    // The handler may free the form, or leave by an exception.
    platform::Finally restore([form, blocked] {
        if (form)
            form->setBlockActivate(blocked);
    });
    // This runs only after the guard exists, so an exception from the handler still restores the
    // block state.
    call();
}

// Clears the block outright rather than restoring a saved state. An outer withActivationBlocked
// still puts back its own saved value when it ends.
void TCustomExGridDropDown::EndBlockFocus()
{
    if (TDropDownForm *form = DropDownForm())
        form->setBlockActivate(false);
}

// Overwrites the grid's handlers, replacing any that were already assigned. Without a grid,
// nothing is hooked. The custom-draw hooks at the end read the drop-down's events at this moment,
// so a handler assigned later takes effect only after this runs again.
void TCustomExGridDropDown::hookGridEvents()
{
    TExColGrid *grid = m_grid;
    if (!grid)
        return;
    // The grid's allow flag is left untouched, so this handler never vetoes a selection.
    grid->OnSelectCell = [grid](TCellGrid *, int col, int row, bool &) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->GridSelectCell(col, row);
    };
    // The Sender argument is dropped; GridSelect takes no arguments.
    grid->OnSelect = [grid](QObject *) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->GridSelect();
    };
    // Stores the chosen item's index before the rows are reordered; the DoSort flag is left as the
    // grid set it.
    grid->OnCanSort = [grid](TExStringGrid *, int, bool &) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->rememberItemIndex();
    };
    grid->OnEndBlockFocus = [grid](QObject *) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->EndBlockFocus();
    };
    // Runs after the sort, using the index stored by OnCanSort to find the chosen item's new row.
    grid->OnClickSort = [grid](TExStringGrid *, int) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->restoreSortedRow();
    };

    // Binds the grid so that each line below names only the event and the forwarder.
    const auto hook = [grid](auto &gridEvent, auto forwarder) { hookTo(grid, gridEvent, forwarder); };
    hook(grid->OnAnchorClick, &TCustomExGridDropDown::GridAnchorClick);
    hook(grid->OnAnchorEnter, &TCustomExGridDropDown::GridAnchorEnter);
    hook(grid->OnAnchorExit, &TCustomExGridDropDown::GridAnchorExit);
    hook(grid->OnAnchorHint, &TCustomExGridDropDown::GridAnchorHint);
    hook(grid->OnButtonClick, &TCustomExGridDropDown::GridButtonClick);
    hook(grid->OnColumnSize, &TCustomExGridDropDown::GridColumnSize);
    hook(grid->OnColumnSizing, &TCustomExGridDropDown::GridColumnSizing);
    hook(grid->OnEndColumnSize, &TCustomExGridDropDown::GridEndColumnSize);
    hook(grid->OnRowSize, &TCustomExGridDropDown::GridRowSize);
    hook(grid->OnRowSizing, &TCustomExGridDropDown::GridRowSizing);
    hook(grid->OnEndRowSize, &TCustomExGridDropDown::GridEndRowSize);
    hook(grid->OnRowMove, &TCustomExGridDropDown::GridRowMove);
    hook(grid->OnRowMoving, &TCustomExGridDropDown::GridRowMoving);
    hook(grid->OnGridRowMoved, &TCustomExGridDropDown::GridRowMoved);
    hook(grid->OnColumnMove, &TCustomExGridDropDown::GridColumnMove);
    hook(grid->OnColumnMoving, &TCustomExGridDropDown::GridColumnMoving);
    hook(grid->OnGridColumnMoved, &TCustomExGridDropDown::GridColumnMoved);
    hook(grid->OnCellBalloon, &TCustomExGridDropDown::GridCellBalloon);
    hook(grid->OnGetAlignment, &TCustomExGridDropDown::GridGetAlignment);
    hook(grid->OnGetCellColor, &TCustomExGridDropDown::GridGetCellColor);
    hook(grid->OnGetCellGradient, &TCustomExGridDropDown::GridGetCellGradient);
    hook(grid->OnGetFloatFormat, &TCustomExGridDropDown::GridGetFloatFormat);
    hook(grid->OnGetEditorType, &TCustomExGridDropDown::GridGetEditorType);
    hook(grid->OnGetEditorProp, &TCustomExGridDropDown::GridGetEditorProp);
    hook(grid->OnCanEditCell, &TCustomExGridDropDown::GridCanEditCell);
    hook(grid->OnEllipsClick, &TCustomExGridDropDown::GridEllipsClick);
    hook(grid->OnGetDisplText, &TCustomExGridDropDown::GridGetDisplText);
    hook(grid->OnGetFormat, &TCustomExGridDropDown::GridGetFormat);
    hook(grid->OnGridHint, &TCustomExGridDropDown::GridHint);
    hook(grid->OnMouseMove, &TCustomExGridDropDown::GridMouseMove);
    hook(grid->OnMouseDown, &TCustomExGridDropDown::GridMouseDown);
    hook(grid->OnMouseUp, &TCustomExGridDropDown::GridMouseUp);
    hook(grid->OnRightClickCell, &TCustomExGridDropDown::GridRightClickCell);
    hook(grid->OnScrollHint, &TCustomExGridDropDown::GridScrollHint);
    hook(grid->OnTopLeftChanged, &TCustomExGridDropDown::GridTopLeftChanged);
    hook(grid->OnSearchEditChange, &TCustomExGridDropDown::GridSearchEditChange);
    hook(grid->OnAutoAddRow, &TCustomExGridDropDown::GridAutoAddRow);
    hook(grid->OnAutoInsertRow, &TCustomExGridDropDown::GridAutoInsertRow);
    hook(grid->OnAutoInsertCol, &TCustomExGridDropDown::GridAutoInsertCol);
    hook(grid->OnAutoDeleteRow, &TCustomExGridDropDown::GridAutoDeleteRow);
    hook(grid->OnCanAddRow, &TCustomExGridDropDown::GridCanAddRow);
    hook(grid->OnCanInsertRow, &TCustomExGridDropDown::GridCanInsertRow);
    hook(grid->OnCanDeleteRow, &TCustomExGridDropDown::GridCanDeleteRow);
    // The forwarder is the hand-written gridCheckBoxClick defined at the end of this file.
    hook(grid->OnCheckBoxClick, &TCustomExGridDropDown::gridCheckBoxClick);
    // Custom drawing costs a call per cell: hooked only when the owner
    // draws.
    const auto hookIfSet = [&](bool set, auto &gridEvent, auto forwarder) {
        // With no owner handler, the grid's event is cleared rather than hooked, so the grid skips
        // the call for each cell.
        if (set)
            hook(gridEvent, forwarder);
        else
            gridEvent = nullptr;
    };
    // bool() is true when a handler is assigned to the drop-down's event.
    hookIfSet(bool(OnGridCustomCellDraw), grid->OnCustomCellDraw, &TCustomExGridDropDown::GridCustomCellDraw);
    hookIfSet(bool(OnGridCustomCellBkgDraw), grid->OnCustomCellBkgDraw, &TCustomExGridDropDown::GridCustomCellBkgDraw);
}

// ---- the forwarders ----

// The rows of GridDropDownForwarders.h but its own ones, written out below.
#define GRID_DROPDOWN_FORWARDER_Forward(Name, Event, Params, Args)                                                     \
    void TCustomExGridDropDown::Name Params                                                                            \
    {                                                                                                                  \
        if (Event)                                                                                                     \
            Event Args;                                                                                                \
    }
// The lambda captures by reference, so out-parameters written by the handler reach the grid.
#define GRID_DROPDOWN_FORWARDER_Blocked(Name, Event, Params, Args)                                                     \
    void TCustomExGridDropDown::Name Params                                                                            \
    {                                                                                                                  \
        if (Event)                                                                                                     \
            withActivationBlocked([&] { Event Args; });                                                                \
    }
// Own rows expand to nothing because their bodies are written out below; a second definition would
// not compile.
#define GRID_DROPDOWN_FORWARDER_Own(Name, Event, Params, Args)
#define GRID_DROPDOWN_DEFINE_FORWARDER(How, Name, Event, Params, Args)                                                 \
    GRID_DROPDOWN_FORWARDER_##How(Name, Event, Params, Args)
// Expands to one member definition for each Forward or Blocked row of the table.
GRID_DROPDOWN_FORWARDERS(GRID_DROPDOWN_DEFINE_FORWARDER)
#undef GRID_DROPDOWN_DEFINE_FORWARDER
#undef GRID_DROPDOWN_FORWARDER_Own
#undef GRID_DROPDOWN_FORWARDER_Blocked
#undef GRID_DROPDOWN_FORWARDER_Forward

void TCustomExGridDropDown::GridGetAlignment(TExStringGrid *Sender, int ARow, int ACol, controls::TAlignment &HAlign,
                                             TVAlignment &VAlign)
{
    // Only data cells of a known column take the column's alignment. For example, with FixedRows
    // 1, row 0 is skipped and keeps the grid's alignment; ACol equal to the column count is
    // skipped too.
    if (m_grid && ACol >= 0 && ACol < m_grid->Columns().Count() && ARow >= m_grid->FixedRows()) {
        // A column alignment outside these three cases leaves HAlign as the grid passed it. VAlign
        // is never set here.
        switch (m_grid->Columns()[ACol].Alignment()) {
        case multicol::taLeftJustify:
            HAlign = controls::taLeftJustify;
            break;
        case multicol::taRightJustify:
            HAlign = controls::taRightJustify;
            break;
        case multicol::taCenter:
            HAlign = controls::taCenter;
            break;
        }
    }
    // The handler runs last, so it sees the column's alignment and may override it.
    if (OnGridGetAlignment)
        OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomExGridDropDown::GridGetCellColor(TExStringGrid *Sender, int ARow, int ACol, TGridDrawState AState,
                                             platform::TBrush &ABrush, platform::TFont &AFont)
{
    // The same guard as the alignment; only the brush colour is set, and the font is passed on
    // unchanged.
    if (m_grid && ACol >= 0 && ACol < m_grid->Columns().Count() && ARow >= m_grid->FixedRows())
        ABrush.setColor(m_grid->Columns()[ACol].Color());
    if (OnGridGetCellColor)
        OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
}

void TCustomExGridDropDown::GridMouseMove(TExStringGrid *Sender, platform::TShiftState Shift, int X, int Y)
{
    // The first move after an opening re-arms the balloon hints, which the
    // popup's showing left without a window to follow.
    if (!m_balloonInit && m_grid) {
        // Set before the toggle, so the re-arm happens once until m_balloonInit is cleared again.
        m_balloonInit = true;
        // A disabled balloon is not touched; switching it off and on makes it start again for the
        // shown popup.
        if (m_grid->Balloon().Enable()) {
            m_grid->Balloon().setEnable(false);
            m_grid->Balloon().setEnable(true);
        }
    }
    if (OnGridMouseMove)
        OnGridMouseMove(Sender, Shift, X, Y);
}

// Written out by hand because its name does not appear in the forwarder table; it raises the event
// only when a handler is assigned.
void TCustomExGridDropDown::gridCheckBoxClick(TExStringGrid *Sender, int ACol, int ARow, bool State)
{
    if (OnGridCheckBoxClick)
        OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

} // namespace controls::griddd
