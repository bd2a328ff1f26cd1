// The release of a button: it ends every state a press or a drag started,
// fires OnClick for fixed cells and the check-box mouse-up events, and the
// control-level release keeps the disjunct cells and reports the selection.
#include "controls/base/TextSearch.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortSettings.h"
#include "controls/grid/model/HeaderClickState.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/HandlerGuard.h"

#include <QPointer>

#include <cstdlib>
#include <utility>

namespace controls {

using platform::TShiftState;

void TExStringGrid::GridButtonUp(platform::TMouseButton Button, TShiftState Shift, int X, int Y)
{
    platform::guarded([&] {
        fixedHeaderMouseUp();
        if (Button == platform::mbLeft)
            GridLeftButtonUpMessage(X, Y, Shift);
        else if (Button == platform::mbRight)
            GridRightButtonUpMessage(X, Y, Shift);
        else
            GridMouseUp(Button, Shift, X, Y);
    });
}

void TExStringGrid::GridRightButtonUpMessage(int X, int Y, TShiftState Shift)
{
    // A right release while a header is dragged is the drag's.
    if (!((GridState() == gsRowMoving || GridState() == gsColMoving) && m_enhRowColMove))
        GridMouseUp(platform::mbRight, Shift, X, Y);
}

void TExStringGrid::GridLeftButtonUpMessage(int X, int Y, TShiftState Shift)
{
    TGridMouse &m = mouse();
    const bool afterBorderDblClk = std::exchange(headerClick().dblClk, false);
    m.ColMoveFlg = m.ColSizeFlg = m.RowSizeFlg = false;
    m.MouseDown = m.MouseKeepDown = false;
    m.SelectMode = msNormal;
    releaseHtmlButton();
    m.MouseDownMove = false;
    // The list-view headers drop their pressed look.
    if (Look() == glListView) {
        RepaintRow(0);
        if (FixedCols() > 0)
            RepaintCol(0);
    }
    m.MouseSelectStart = -1;
    releaseFixedCell();
    fixedSizingMouseUp(X, Y);

    if (releaseCellButton(X, Y))
        return;
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);

    // OnClick for a release on a fixed row or column, unless it ends a sizing.
    const bool onBorder = ARow >= 0 && ARow < FixedRows() && ACol >= 0 && (Options() & goColSizing)
                          && cursor().shape() == Qt::SplitHCursor;
    if (OnClick && m.DoOnClick && !onBorder && ACol >= 0 && ARow >= 0 && (ARow < FixedRows() || ACol < FixedCols()))
        OnClick(this);
    m.DoOnClick = false;

    if (GridState() == gsSelecting) {
        setGridState(gsNormal);
        GridClick();
    }

    // A press on a selected cell that did not become a drag selects it now;
    // disjunct rows of a drag source toggle at the release instead.
    if (std::exchange(m.SelectionClick, false) && ACol >= 0 && ARow >= 0 && ACol >= FixedCols() && ARow >= FixedRows()
        && releaseDragSourceClick(ACol, ARow, X, Y, Shift))
        return;

    bool rowDeselected = false;
    if (m_mouseActions.DisjunctRowSelect && ACol >= 0 && ARow >= 0 && (!IsNode(ARow) || ACol != 0)) {
        if (!(ACol == 0 && m_mouseActions.HotmailRowSelect))
            SelectionToRowSelect(false);
        if (ARow >= FixedRows() && ARow < RowCount() - m_fixedFooters && m.DeselectState) {
            setRowSelect(selectionFlagRow(*this, ARow), false);
            rowDeselected = true;
            if (m_mouseActions.HotmailRowSelect)
                RepaintCell(0, 0);
        }
        m.DeselectState = false;
    }
    if (m_mouseActions.DisjunctColSelect) {
        SelectionToColSelect(false);
        if (ACol >= FixedCols() && ACol < ColCount() - m_fixedRightCols && m.DeselectState)
            setColSelect(ACol, false);
        m.DeselectState = false;
    }

    nodeGroupSelect(ACol, ARow);
    // A move dropped where it may not drop moves nothing.
    if ((GridState() == gsColMoving || GridState() == gsRowMoving) && m_enhRowColMove) {
        hideMoveFeedback(exchange());
        DoEndBlockFocus();
        const TOwnCursorChange own(mouse());
        unsetCursor();
        if (!m.MoveCanDrop) {
            setGridState(gsNormal);
            InvalidateGrid();
        }
        m.MoveCanDrop = true;
    }
    GridMouseUp(platform::mbLeft, Shift, X, Y);
    // The row let go must not come back with the next exit processing.
    if (rowDeselected)
        m_selection->selChange = false;
    if (GridState() == gsSelecting)
        setGridState(gsNormal);
    resizerMouseUp();

    if (m.ColMoveFlg || m.ColSizeFlg || ACol < 0 || ARow < 0)
        return;

    // The check box and radio mouse-up events, in the columns a header
    // click sorts.
    const bool sortable = ACol >= FixedCols() || SortSettings().FixedCols;
    if (sortable) {
        const int realCol = RealColIndex(ACol);
        bool state = false;
        if (HasCheckBox(realCol, ARow) && GetCheckBoxState(realCol, RealRowIndex(ARow), state)) {
            if (OnCheckBoxMouseUp)
                OnCheckBoxMouseUp(this, realCol, ARow, state);
        } else if (IsRadio(realCol, ARow)) {
            int idx = -1;
            GetRadioIdx(realCol, ARow, idx);
            if (OnRadioMouseUp)
                OnRadioMouseUp(this, realCol, ARow, idx);
        }
    }
    if (!afterBorderDblClk && sortable)
        headerSortClick(RealColIndex(ACol), ARow, X, Y, Shift);
}

// A press on a selected cell of a drag source that did not become a drag:
// a disjunct row flips (the handler ends there, with OnMouseUp as for a
// Ctrl release), otherwise the row or the cell becomes the selection.
bool TExStringGrid::releaseDragSourceClick(int ACol, int ARow, int X, int Y, TShiftState Shift)
{
    const bool ctrl = Shift.testFlag(platform::ssCtrl);
    const bool disjunctSource = m_mouseActions.DisjunctRowSelect && exchange().dragDrop.OleDropSource;
    if (disjunctSource && !ctrl)
        ClearRowSelect();
    if (disjunctSource && (ctrl || m_mouseActions.DisjunctRowSelectNoCtrl)) {
        const int flagRow = selectionFlagRow(*this, ARow);
        setRowSelect(flagRow, !RowSelect(flagRow));
        if (OnMouseUp)
            OnMouseUp(this, platform::mbLeft, TShiftState(platform::ssCtrl), X, Y);
        return true;
    }
    const bool indicator = !Appearance().RowIndicator.isNull() && FixedCols() > 0;
    if (indicator)
        RepaintCell(0, Row());
    if (Options() & goRowSelect)
        setSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
    else
        setSelection(TGridRect{ACol, ARow, ACol, ARow});
    if (indicator)
        RepaintCell(0, Row());
    return false;
}

bool TExStringGrid::clickThroughMouseMethods(int X, int Y)
{
    const QPointer<TExStringGrid> alive(this);
    // The window's press and release, so that a check box or a button there
    // is clicked; a press that goes on to the cell grid reaches GridMouseDown.
    GridButtonDown(platform::mbLeft, {}, X, Y);
    if (!alive)
        return false;
    GridButtonUp(platform::mbLeft, {}, X, Y);
    return !alive.isNull();
}

void TExStringGrid::GridMouseUp(platform::TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridRect before = Selection();
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    filterDropDownMouseUp(X, Y);

    // A sizing released outside the grid is cancelled.
    if ((GridState() == gsColSizing && X >= ClientWidth()) || (GridState() == gsRowSizing && Y >= ClientHeight())) {
        CancelSizing();
        return;
    }

    if (m_mouseActions.DisjunctCellSelect && Button == platform::mbLeft && ACol >= 0 && ARow >= 0) {
        const TGridCoord base = BaseCell(RealColIndex(ACol), ARow);
        const int baseCol = DisplColIndex(base.X);
        if (!IsFixed(baseCol, base.Y)) {
            bool canSelect = true;
            if (OnSelectCell)
                OnSelectCell(this, baseCol, base.Y, canSelect);
            if (!canSelect)
                return;
            if (Shift.testFlag(platform::ssShift)) {
                setSelectedCells(ACol, ARow, true);
            } else if (Shift.testFlag(platform::ssCtrl)) {
                setSelectedCells(baseCol, base.Y, !SelectedCells(baseCol, base.Y));
            } else {
                ClearSelectedCells();
                InvalidateGrid();
                setSelectedCells(baseCol, base.Y, true);
            }
        } else if (!Shift.testFlag(platform::ssCtrl) && !IsFixed(ACol, ARow)) {
            ClearSelectedCells();
            InvalidateGrid();
        }
        // A range selected joins the list whole.
        const TGridRect sel = normalisedGridRect(Selection());
        if (sel.Left != sel.Right || sel.Top != sel.Bottom) {
            for (int r = sel.Top; r <= sel.Bottom; ++r)
                for (int c = sel.Left; c <= sel.Right; ++c)
                    if ((c != baseCol || r != base.Y) && !IsSelected(c, r))
                        setSelectedCells(c, r, true);
            InvalidateGrid();
        }
        RepaintCell(ACol, ARow);
    }

    // Reported once per release, and only when the press changed the selection.
    if ((Button == platform::mbLeft || (Button == platform::mbRight && m_mouseActions.SelectOnRightClick))
        && before != mouse().PressSelection)
        DoSelectionChanged(before.Left, before.Top, before.Right, before.Bottom);

    if (!(GridState() == gsColMoving && Button == platform::mbRight)) {
        const TGridState state = GridState();
        if (state == gsColSizing)
            mouse().ColSizeFlg = true;
        if (state == gsRowSizing)
            mouse().RowSizeFlg = true;
        if (state == gsColMoving || state == gsRowMoving)
            mouse().ColMoveFlg = true;
        TBaseGrid::GridMouseUp(Button, Shift, X, Y);
        if (OnMouseUp)
            OnMouseUp(this, Button, Shift, X, Y);
        const TGridRect after = Selection();
        if (before != after)
            DoSelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
    }
}

} // namespace controls
