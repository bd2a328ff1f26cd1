// The popup grid's events: those the drop-down answers itself (the current
// cell, a chosen row, the sort keeping the chosen item) and those it hands
// on to its own published events with the arguments unchanged.
#include "controls/dropdown/DropDownForm.h"
#include "controls/grid/model/BalloonSettings.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/griddropdown/PopupGrid.h"

#include <QPointer>

namespace controls::griddd {

namespace {

// Hooks the grid's event to a forwarder of the drop-down, a virtual one a
// descendant may override. The drop-down is asked for at each call,
// through the grid's guarded link: the grid may outlive it for a moment.
template <class Event, class Forwarder>
void hookTo(TExColGrid *grid, Event &gridEvent, Forwarder forwarder)
{
    gridEvent = [grid, forwarder](auto &&...args) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            (dropDown->*forwarder)(std::forward<decltype(args)>(args)...);
    };
}

} // namespace

template <class Call>
void TCustomExGridDropDown::withActivationBlocked(Call &&call)
{
    QPointer<TDropDownForm> form = DropDownForm();
    const bool blocked = form && form->BlockActivate();
    if (form)
        form->setBlockActivate(true);
    call();
    if (form)
        form->setBlockActivate(blocked);
}

void TCustomExGridDropDown::EndBlockFocus()
{
    if (TDropDownForm *form = DropDownForm())
        form->setBlockActivate(false);
}

void TCustomExGridDropDown::hookGridEvents()
{
    TExColGrid *grid = m_grid;
    if (!grid)
        return;
    grid->OnSelectCell = [grid](TCellGrid *, int col, int row, bool &) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->GridSelectCell(col, row);
    };
    grid->OnSelect = [grid](QObject *) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->GridSelect();
    };
    grid->OnCanSort = [grid](TExStringGrid *, int, bool &) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->rememberItemIndex();
    };
    grid->OnEndBlockFocus = [grid](QObject *) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->EndBlockFocus();
    };
    grid->OnClickSort = [grid](TExStringGrid *, int) {
        if (TCustomExGridDropDown *dropDown = grid->ExDropDown())
            dropDown->restoreSortedRow();
    };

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
    hook(grid->OnCheckBoxClick, &TCustomExGridDropDown::gridCheckBoxClick);
    // Custom drawing costs a call per cell: hooked only when the owner
    // draws.
    const auto hookIfSet = [&](bool set, auto &gridEvent, auto forwarder) {
        if (set)
            hook(gridEvent, forwarder);
        else
            gridEvent = nullptr;
    };
    hookIfSet(bool(OnGridCustomCellDraw), grid->OnCustomCellDraw, &TCustomExGridDropDown::GridCustomCellDraw);
    hookIfSet(bool(OnGridCustomCellBkgDraw), grid->OnCustomCellBkgDraw, &TCustomExGridDropDown::GridCustomCellBkgDraw);
}

// ---- the forwarders ----

void TCustomExGridDropDown::GridAnchorClick(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor,
                                            bool &AutoHandle)
{
    if (OnGridAnchorClick)
        withActivationBlocked([&] { OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle); });
}

void TCustomExGridDropDown::GridButtonClick(TExStringGrid *Sender, int ACol, int ARow)
{
    if (OnGridButtonClick)
        withActivationBlocked([&] { OnGridButtonClick(Sender, ACol, ARow); });
}

void TCustomExGridDropDown::GridEllipsClick(TExStringGrid *Sender, int ACol, int ARow, QString &S)
{
    if (OnGridEllipsClick)
        withActivationBlocked([&] { OnGridEllipsClick(Sender, ACol, ARow, S); });
}

void TCustomExGridDropDown::GridGetAlignment(TExStringGrid *Sender, int ARow, int ACol, controls::TAlignment &HAlign,
                                             TVAlignment &VAlign)
{
    if (m_grid && ACol >= 0 && ACol < m_grid->Columns().Count() && ARow >= m_grid->FixedRows()) {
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
    if (OnGridGetAlignment)
        OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomExGridDropDown::GridGetCellColor(TExStringGrid *Sender, int ARow, int ACol, TGridDrawState AState,
                                             platform::TBrush &ABrush, platform::TFont &AFont)
{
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
        m_balloonInit = true;
        if (m_grid->Balloon().Enable()) {
            m_grid->Balloon().setEnable(false);
            m_grid->Balloon().setEnable(true);
        }
    }
    if (OnGridMouseMove)
        OnGridMouseMove(Sender, Shift, X, Y);
}

void TCustomExGridDropDown::gridCheckBoxClick(TExStringGrid *Sender, int ACol, int ARow, bool State)
{
    if (OnGridCheckBoxClick)
        OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

void TCustomExGridDropDown::GridAnchorEnter(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor)
{
    if (OnGridAnchorEnter)
        OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomExGridDropDown::GridAnchorExit(TExStringGrid *Sender, int ARow, int ACol, const QString &Anchor)
{
    if (OnGridAnchorExit)
        OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

void TCustomExGridDropDown::GridAnchorHint(TExStringGrid *Sender, int ARow, int ACol, QString &Anchor)
{
    if (OnGridAnchorHint)
        OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

void TCustomExGridDropDown::GridCanSort(TExStringGrid *Sender, int ACol, bool &DoSort)
{
    if (OnGridCanSort)
        OnGridCanSort(Sender, ACol, DoSort);
}

void TCustomExGridDropDown::GridClickSort(TExStringGrid *Sender, int ACol)
{
    if (OnGridClickSort)
        OnGridClickSort(Sender, ACol);
}

void TCustomExGridDropDown::GridCustomCompare(TExStringGrid *Sender, const QString &Str1, const QString &Str2, int &Res)
{
    if (OnGridCustomCompare)
        OnGridCustomCompare(Sender, Str1, Str2, Res);
}

void TCustomExGridDropDown::GridRawCompare(TExStringGrid *Sender, int ACol, int Row1, int Row2, int &Res)
{
    if (OnGridRawCompare)
        OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

void TCustomExGridDropDown::GridColumnSize(TExStringGrid *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnSize)
        OnGridColumnSize(Sender, ACol, Allow);
}

void TCustomExGridDropDown::GridColumnSizing(TExStringGrid *Sender, int ACol, int ColumnSize)
{
    if (OnGridColumnSizing)
        OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomExGridDropDown::GridEndColumnSize(TExStringGrid *Sender, int ACol)
{
    if (OnGridEndColumnSize)
        OnGridEndColumnSize(Sender, ACol);
}

void TCustomExGridDropDown::GridRowSize(TExStringGrid *Sender, int ARow, bool &Allow)
{
    if (OnGridRowSize)
        OnGridRowSize(Sender, ARow, Allow);
}

void TCustomExGridDropDown::GridRowSizing(TExStringGrid *Sender, int ARow, int RowSize)
{
    if (OnGridRowSizing)
        OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomExGridDropDown::GridEndRowSize(TExStringGrid *Sender, int ARow)
{
    if (OnGridEndRowSize)
        OnGridEndRowSize(Sender, ARow);
}

void TCustomExGridDropDown::GridRowMove(TExStringGrid *Sender, int ARow, bool &Allow)
{
    if (OnGridRowMove)
        OnGridRowMove(Sender, ARow, Allow);
}

void TCustomExGridDropDown::GridRowMoving(TExStringGrid *Sender, int ARow, bool &Allow)
{
    if (OnGridRowMoving)
        OnGridRowMoving(Sender, ARow, Allow);
}

void TCustomExGridDropDown::GridRowMoved(TExStringGrid *Sender, int FromIndex, int ToIndex)
{
    if (OnGridRowMoved)
        OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomExGridDropDown::GridColumnMove(TExStringGrid *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnMove)
        OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomExGridDropDown::GridColumnMoving(TExStringGrid *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnMoving)
        OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomExGridDropDown::GridColumnMoved(TExStringGrid *Sender, int FromIndex, int ToIndex)
{
    if (OnGridColumnMoved)
        OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

void TCustomExGridDropDown::GridCustomCellDraw(TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow,
                                               TGridDrawState AState, platform::TRect ARect, bool Printing)
{
    if (OnGridCustomCellDraw)
        OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExGridDropDown::GridCustomCellBkgDraw(TExStringGrid *Sender, platform::TCanvas &Canvas, int ACol, int ARow,
                                                  TGridDrawState AState, platform::TRect ARect, bool Printing)
{
    if (OnGridCustomCellBkgDraw)
        OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomExGridDropDown::GridCellBalloon(TExStringGrid *Sender, int ACol, int ARow, QString &ATitle, QString &AText,
                                            int &AIcon)
{
    if (OnGridCellBalloon)
        OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomExGridDropDown::GridGetCellGradient(TExStringGrid *Sender, int ARow, int ACol, platform::TColor &Color,
                                                platform::TColor &ColorTo, platform::TColor &ColorMirror,
                                                platform::TColor &ColorMirrorTo, TCellGradientDirection &GD)
{
    if (OnGridGetCellGradient)
        OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomExGridDropDown::GridGetFloatFormat(TExStringGrid *Sender, int ACol, int ARow, bool &IsFloat,
                                               QString &FloatFormat)
{
    if (OnGridGetFloatFormat)
        OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomExGridDropDown::GridGetEditorType(TExStringGrid *Sender, int ACol, int ARow, TEditorType &AEditor)
{
    if (OnGridGetEditorType)
        OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

void TCustomExGridDropDown::GridGetEditorProp(TExStringGrid *Sender, int ACol, int ARow, TEditLink *AEditLink)
{
    if (OnGridGetEditorProp)
        OnGridGetEditorProp(Sender, ACol, ARow, AEditLink);
}

void TCustomExGridDropDown::GridCanEditCell(TExStringGrid *Sender, int ARow, int ACol, bool &CanEdit)
{
    if (OnGridCanEditCell)
        OnGridCanEditCell(Sender, ARow, ACol, CanEdit);
}

void TCustomExGridDropDown::GridGetDisplText(TBaseGrid *Sender, int ACol, int ARow, QString &Value)
{
    if (OnGridGetDiplText)
        OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomExGridDropDown::GridGetFormat(TExStringGrid *Sender, int ACol, TSortStyle &AStyle, QString &APrefix,
                                          QString &ASuffix)
{
    if (OnGridGetFormat)
        OnGridGetFormat(Sender, ACol, AStyle, APrefix, ASuffix);
}

void TCustomExGridDropDown::GridHint(TExStringGrid *Sender, int ARow, int ACol, QString &hintstr)
{
    if (OnGridHint)
        OnGridHint(Sender, ARow, ACol, hintstr);
}

void TCustomExGridDropDown::GridMouseDown(TExStringGrid *Sender, platform::TMouseButton Button,
                                          platform::TShiftState Shift, int X, int Y)
{
    if (OnGridMouseDown)
        OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomExGridDropDown::GridMouseUp(TExStringGrid *Sender, platform::TMouseButton Button,
                                        platform::TShiftState Shift, int X, int Y)
{
    if (OnGridMouseUp)
        OnGridMouseUp(Sender, Button, Shift, X, Y);
}

void TCustomExGridDropDown::GridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnGridKeyDown)
        OnGridKeyDown(Sender, Key, Shift);
}

void TCustomExGridDropDown::GridKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnGridKeyUp)
        OnGridKeyUp(Sender, Key, Shift);
}

void TCustomExGridDropDown::GridKeyPress(QObject *Sender, QChar &Key)
{
    if (OnGridKeyPress)
        OnGridKeyPress(Sender, Key);
}

void TCustomExGridDropDown::GridRightClickCell(TExStringGrid *Sender, int ARow, int ACol)
{
    if (OnGridRightClickCell)
        OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomExGridDropDown::GridScrollHint(TExStringGrid *Sender, int ARow, QString &hintstr)
{
    if (OnGridScrollHint)
        OnGridScrollHint(Sender, ARow, hintstr);
}

void TCustomExGridDropDown::GridTopLeftChanged(QObject *Sender)
{
    if (OnGridTopLeftChanged)
        OnGridTopLeftChanged(Sender);
}

void TCustomExGridDropDown::GridSearchEditChange(TExStringGrid *Sender, const QString &Value, bool &DefaultSearch)
{
    if (OnGridSearchEditChange)
        OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomExGridDropDown::GridSpinClick(TExStringGrid *Sender, int ACol, int ARow, int AValue, bool UpDown)
{
    if (OnGridSpinClick)
        OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

void TCustomExGridDropDown::GridAutoAddRow(TExStringGrid *Sender, int ARow)
{
    if (OnGridAutoAddRow)
        OnGridAutoAddRow(Sender, ARow);
}

void TCustomExGridDropDown::GridAutoInsertRow(TExStringGrid *Sender, int ARow)
{
    if (OnGridInsertRow)
        OnGridInsertRow(Sender, ARow);
}

void TCustomExGridDropDown::GridAutoInsertCol(TExStringGrid *Sender, int ACol)
{
    if (OnGridInsertCol)
        OnGridInsertCol(Sender, ACol);
}

void TCustomExGridDropDown::GridAutoDeleteRow(TExStringGrid *Sender, int ARow)
{
    if (OnGridDeleteRow)
        OnGridDeleteRow(Sender, ARow);
}

void TCustomExGridDropDown::GridCanAddRow(TExStringGrid *Sender, bool &CanAdd)
{
    if (OnGridCanAddRow)
        OnGridCanAddRow(Sender, CanAdd);
}

void TCustomExGridDropDown::GridCanInsertRow(TExStringGrid *Sender, int ARow, bool &CanInsert)
{
    if (OnGridCanInsertRow)
        OnGridCanInsertRow(Sender, ARow, CanInsert);
}

void TCustomExGridDropDown::GridCanDeleteRow(TExStringGrid *Sender, int ARow, bool &CanDelete)
{
    if (OnGridCanDeleteRow)
        OnGridCanDeleteRow(Sender, ARow, CanDelete);
}

} // namespace controls::griddd
