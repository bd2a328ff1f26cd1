// A press of the left button: one chain of hit tests that runs before the
// cell grid's own press (focus, current cell, range selection, sizing and
// moving); each link either consumes the press or passes it on. The order
// decides which test wins: a check box in a fixed cell, a link in an
// editable cell.
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/view/state/GridEditState.h"
#include "controls/grid/view/state/GridHoverState.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"

#include <QApplication>

#include <algorithm>

namespace controls {

using platform::TShiftState;

namespace {

// OnMouseDown gets one flag of the keys held: Alt before Shift before Ctrl.
TShiftState oneShiftFlag(TShiftState shift)
{
    for (const auto flag : {platform::ssAlt, platform::ssShift, platform::ssCtrl})
        if (shift.testFlag(flag))
            return flag;
    return {};
}

} // namespace

void TExStringGrid::TPartDeleter::operator()(TGridMouse *part) const { delete part; }

TExStringGrid::TPart<TGridMouse> TExStringGrid::newMouse(TExStringGrid &)
{
    TPart<TGridMouse> part(new TGridMouse);
    // The system's lines per wheel notch.
    part->WheelScrl = std::max(QApplication::wheelScrollLines(), 1);
    return part;
}

TExStringGrid::TMouseSelectMode TExStringGrid::MouseSelectMode() const { return mouse().SelectMode; }

void TExStringGrid::fireMouseDown(platform::TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TExStringGrid::fireClickCell(const TClickCellEvent &event, int ARow, int ACol)
{
    if (event)
        event(this, ARow, ACol);
}

void TExStringGrid::GridButtonDown(platform::TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press on the grid outside the editor ends an open edit; a refused
    // value keeps its editor, and the press does nothing more.
    if (!editSession().end({TEndReason::Click}))
        return;
    mouse().PressSelection = Selection();
    platform::guarded([&] {
        if (Button == platform::mbLeft && Shift.testFlag(platform::ssDouble))
            GridLeftDoubleClickMessage(X, Y);
        else if (Button == platform::mbLeft)
            GridLeftButtonDownMessage(X, Y, Shift);
        else if (Button == platform::mbRight)
            GridRightButtonDownMessage(X, Y, Shift);
        else
            GridMouseDown(Button, Shift, X, Y);
    });
}

void TExStringGrid::GridMouseDown(platform::TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGridMouse &m = mouse();
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool inside = ACol >= 0 && ARow >= 0;
    if (Button == platform::mbLeft && m_mouseActions.RangeSelectAndEdit && !m_mouseActions.EditOnDblClickOnly) {
        if (inside && ACol == Col() && ARow == Row() && !(Options() & goEditing)
            && IsEditableCell(RealColIndex(ACol), ARow)) {
            setOptions(Options() | goEditing);
            TBaseGrid::GridMouseDown(Button, Shift & ~TShiftState(platform::ssDouble), X, Y);
            ShowEditor();
            return;
        }
        if (inside && (ACol != Col() || ARow != Row()) && (Options() & goEditing)
            && Shift.testFlag(platform::ssShift)) {
            setOptions(Options() & ~goEditing);
            TBaseGrid::GridMouseDown(Button, Shift & ~TShiftState(platform::ssDouble), X, Y);
            return;
        }
    }
    if (fixedDropDownMouseDown(X, Y))
        return;
    const bool again = cellGridSecondPress(Button, ACol, ARow);
    m.EditStart = true;
    TBaseGrid::GridMouseDown(Button, Shift & ~TShiftState(platform::ssDouble), X, Y);
    m.EditStart = false;
    fireMouseDown(Button, oneShiftFlag(Shift), X, Y);
    // The cell grid has had the press (a header may start a move) and the
    // owner heard of it; a header edited by this press takes it from here.
    if ((Button == platform::mbLeft || Button == platform::mbRight)
        && fixedCellEditPress(X, Y, Button == platform::mbRight, false))
        return;
    syncGridSelection();
    if (again)
        cellGridSecondPressDone(ACol, ARow);
}

// A press on the current, editable cell opens its editor, as a second click
// does; the cell grid itself only selects.
bool TExStringGrid::cellGridSecondPress(platform::TMouseButton Button, int ACol, int ARow) const
{
    return Button == platform::mbLeft && ACol >= 0 && ARow >= 0 && ACol == Col() && ARow == Row()
           && (Options() & goEditing) && !EditorMode();
}

void TExStringGrid::cellGridSecondPressDone(int ACol, int ARow)
{
    if (ACol == Col() && ARow == Row() && IsEditableCell(RealColIndex(ACol), ARow) && !IsFixed(ACol, ARow))
        ShowEditor();
}

// One left press as it runs down the chain: the cell under it, what the
// steps found so far, and one step per kind of target. A step that returns
// true has taken the press.
struct TExStringGrid::TLeftPress {
    TExStringGrid &grid;
    TGridMouse &m;
    const int X;
    const int Y;
    const TShiftState KeyShift;
    int ACol = -1;
    int ARow = -1;
    TGridRect entrySel;
    bool pressInFixed = false;
    bool fixedCell = false;
    bool fixedLike = false;
    TRealCol RealCol{-1};
    platform::TRect CellR;
    // Where the cell grid's own press goes: a merged area's base cell.
    int baseX = 0;
    int baseY = 0;
    bool editable = false;
    bool comboHit = false;
    bool secondPress = false;
    bool editingSuspended = false;

    TLeftPress(TExStringGrid &g, int x, int y, TShiftState shift)
        : grid(g), m(g.mouse()), X(x), Y(y), KeyShift(shift), baseX(x), baseY(y)
    {
        m.DoOnClick = m.MouseDownMove = m.MouseKeepDown = true;
        grid.clearSpinClicks();
        grid.MouseToCell(X, Y, ACol, ARow);
        entrySel = grid.Selection();
    }

    bool admitted();
    void recordClick();
    bool pressOutsideTheCells();
    bool pressFixedOrObject();
    bool pressBeyondTheCells();
    bool disjunctRowsAndCols();
    void headerSelection();
    bool pressCheckControl();
    void prepareEditing();
    bool pressFixedLike();
    bool pressDragSource();
    void pressNormalCell();
};

// The resizer's handle, the owner's veto, the cell selector and a press
// where the pointer was last seen on the handle come first; a press outside
// the selection starts a range rather than an edit.
bool TExStringGrid::TLeftPress::admitted()
{
    // The selection resizer's handle copies the selection; the release fills.
    if (ARow >= 0 && ACol >= 0 && grid.onSelectionResizer(X, Y) && grid.resizerMouseDown(X, Y, KeyShift))
        return false;
    m.PressSelectMode = m.SelectMode;

    if ((grid.Options() & goEditing) && grid.m_mouseActions.RangeSelectAndEdit
        && !PointInGridRect(entrySel, ACol, ARow))
        grid.setOptions(grid.Options() & ~goEditing);

    bool allow = true;
    if (grid.OnCanClickCell)
        grid.OnCanClickCell(&grid, ARow, ACol, allow);
    if (!allow)
        return false;
    m.PressCell = {ACol, ARow};
    if (grid.CellSelectorMode()) {
        grid.CellSelectorClick(ACol, ARow);
        return false;
    }
    if (m.SelectMode == msResize && grid.resizerMouseDown(X, Y, KeyShift))
        return false;

    const TShiftState shift = oneShiftFlag(KeyShift);
    if (grid.m_mouseActions.DisjunctCellSelect && !shift.testFlag(platform::ssCtrl) && ACol >= 0 && ARow >= 0
        && !grid.IsFixed(ACol, ARow)) {
        grid.ClearSelectedCells();
        grid.InvalidateGrid();
    }
    return true;
}

// Resets the state of the last press and records this one's place.
void TExStringGrid::TLeftPress::recordClick()
{
    grid.sortFilter().SearchInc.clear();
    m.MoveColInd = m.MoveRowInd = -1;
    m.SelectionClick = false;
    m.PushedCellButton = {-1, -1};
    m.OldTopRow = grid.TopRow();
    m.OldKeepLeftCol = grid.LeftCol();
    // A press just right of (below) a border names the cell before it.
    if (ARow == 0)
        grid.MouseToCell(X - 5, Y, m.ColClicked, m.RowClicked);
    else if (ACol == 0)
        grid.MouseToCell(X, Y - 4, m.ColClicked, m.RowClicked);
    else
        grid.MouseToCell(X - 5, Y - 4, m.ColClicked, m.RowClicked);
    // The list-view look draws the hot header pressed while the button is down.
    if (grid.Look() == glListView) {
        const TGridCoord hot = grid.hover().HotFixedCell;
        grid.repaintFixedCell(hot.X, hot.Y);
    }
    m.ColSized = m.RowSized = false;
    if (m.ColClicked >= 0 && m.RowClicked >= 0) {
        m.ColClickedSize = grid.ColWidths(m.ColClicked);
        m.RowClickedSize = grid.RowHeights(m.RowClicked);
    }
    m.ClickPosX = X;
    m.ClickPosY = Y;
    pressInFixed = ACol >= 0 && ARow >= 0 && (ARow < grid.FixedRows() || ACol < grid.FixedCols());
}

// A press beside the cells only closes the editor, or goes to the cell grid.
bool TExStringGrid::TLeftPress::pressOutsideTheCells()
{
    if (ACol >= 0 && ARow >= 0)
        return false;
    grid.HideEditor();
    if (!grid.FFixedRowAlways)
        grid.GridMouseDown(platform::mbLeft, KeyShift, X, Y);
    return true;
}

// The press moves to its merged area's base cell; then the sizing of fixed
// cells, the fixed cell's push, the node glyph, a radio group, a rating and
// the cell's buttons may take it.
bool TExStringGrid::TLeftPress::pressFixedOrObject()
{
    {
        const TGridCoord base = grid.BaseCell(grid.RealColIndex(ACol), ARow);
        ACol = grid.DisplColIndex(base.X);
        ARow = base.Y;
    }
    CellR = grid.CellRect(ACol, ARow);
    if (grid.m_mouseActions.CaretPositioning) {
        m.LButFlg = true;
        m.LButPos = QPoint(X, Y);
    }
    if (grid.fixedSizingMouseDown(X, Y))
        return true;

    fixedCell = grid.IsFixed(ACol, ARow);
    if (pressInFixed || fixedCell)
        grid.HideEditor();
    fixedLike = fixedCell && !pressInFixed;
    // The node glyph of a fixed column opens or closes its node, no button.
    if ((pressInFixed || fixedLike) && !(grid.IsNode(ARow) && grid.IsInNodeGlyph(ARow, X)))
        grid.pushFixedCell(ACol, ARow);
    RealCol = grid.realOf(TDisplCol(ACol));
    // A press on an always-visible spin pair marks the step that the editor
    // opened by this press takes.
    // Objects in cells answer a press only while the program runs.
    if (grid.IsDesigning())
        return grid.pressRating(ACol, ARow, RealCol, X) || grid.pressCellButton(ACol, ARow, RealCol, X, Y);
    grid.editorButtonPress(ACol, ARow, X, Y);

    if (grid.nodeGlyphPress(ACol, ARow, X, Y, oneShiftFlag(KeyShift)))
        return true;
    // A radio group takes the press for the option under it.
    if (grid.IsRadio(RealCol.v, ARow) && (grid.IsEditable(RealCol.v, ARow) || grid.m_controlLook.RadioAlwaysActive)) {
        grid.HideEditor();
        grid.RadioGroupClick(RealCol.v, ARow, X - CellR.Left, Y - CellR.Top);
        grid.setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (grid.nodeColumnPress(ACol, ARow, X, Y, oneShiftFlag(KeyShift)))
        return true;
    // A selected cell of a drag source waits for the mouse to move before
    // its objects, links and the selection see the press.
    if (pressDragSource())
        return true;
    // Ratings, buttons and expand buttons take a press on their object.
    return grid.pressRating(ACol, ARow, RealCol, X) || grid.pressCellButton(ACol, ARow, RealCol, X, Y);
}

// A press on a merged area selects its base cell; one past the counts goes
// to the cell grid alone.
bool TExStringGrid::TLeftPress::pressBeyondTheCells()
{
    if (grid.IsMergedCell(RealCol.v, ARow) && !fixedCell && !grid.OnMouseDown) {
        // The cell grid lays its columns out left to right in either
        // reading direction (right to left mirrors the cells' contents, not
        // their order), so the base cell is found left of the pressed column
        // in both; the right-to-left shift over mirrored columns would land
        // beyond the merged area.
        baseX = CellR.Left + 2;
        baseY = CellR.Top + 2;
    }
    if (ACol >= grid.ColCount() || ARow >= grid.RowCount()) {
        grid.GridMouseDown(platform::mbLeft, KeyShift, baseX, baseY);
        return true;
    }

    if (m.ColClicked >= 0 && m.RowClicked >= 0) {
        const platform::TRect clicked = grid.CellRect(m.ColClicked, m.RowClicked);
        m.ClickPosDX = X - clicked.Right;
        m.ClickPosDY = Y - clicked.Bottom;
    } else {
        m.ClickPosDX = X;
        m.ClickPosDY = Y;
    }
    return false;
}

// Disjunct rows and columns: Ctrl toggles, a plain press starts afresh.
bool TExStringGrid::TLeftPress::disjunctRowsAndCols()
{
    const TMouseActions &actions = grid.m_mouseActions;
    if (actions.DisjunctRowSelect && ARow >= grid.FixedRows() && !(ACol == 0 && actions.HotmailRowSelect)) {
        if (KeyShift.testFlag(platform::ssShift)) {
            grid.GridMouseDown(platform::mbLeft, KeyShift, baseX, baseY);
            grid.setSelection(TGridRect{ACol, ARow, entrySel.Left, entrySel.Top});
            return true;
        }
        if (KeyShift.testFlag(platform::ssCtrl) || actions.DisjunctRowSelectNoCtrl) {
            const int flagRow = selectionFlagRow(grid, ARow);
            if (grid.RowSelect(flagRow))
                m.DeselectState = true;
        } else {
            m.MouseDown = true;
            if (!KeyShift.testFlag(platform::ssAlt))
                grid.ClearRowSelect();
        }
    }
    if (actions.DisjunctColSelect && ACol >= grid.FixedCols()) {
        if (KeyShift.testFlag(platform::ssCtrl)) {
            if (grid.ColSelect(ACol))
                m.DeselectState = true;
        } else {
            m.MouseDown = true;
            grid.ClearColSelect();
        }
    }
    return false;
}

// A press on the fixed corner selects all, on a fixed column the row, on a
// fixed row the column (Shift extends); a fixed cell may start a move.
void TExStringGrid::TLeftPress::headerSelection()
{
    const TMouseActions &actions = grid.m_mouseActions;
    const int fixedCols = grid.FixedCols();
    const int fixedRows = grid.FixedRows();
    const TGridRect old = grid.Selection();
    m.MoveCell = -1;
    // The selection is made: the exit processing runs and the headers of
    // the old and the new active cell show it.
    const auto selected = [&] {
        grid.m_selection->selHidden = false;
        grid.GridExit();
        if (grid.ActiveCellShow())
            grid.RepaintActiveHeaders(old.Left, old.Top, ACol, ARow);
    };
    if (ACol < fixedCols && ARow < fixedRows && actions.AllSelect && (grid.Options() & goRangeSelect)
        && m.SelectMode == msAll) {
        grid.setFocus(Qt::MouseFocusReason);
        // A descendant hears the whole grid announced, as an export that ends
        // without writing.
        grid.ExportNotification(esExportStart, -1);
        grid.ExportNotification(esExportNewRow, grid.RowCount() - 1);
        grid.ExportNotification(esExportFail, -1);
        grid.HideSelection();
        TGridRect all{fixedCols, fixedRows, grid.ColCount() - 1, grid.RowCount() - 1};
        grid.SelectAllHook(all);
        grid.setSelection(all);
        selected();
    } else if (ACol < fixedCols && ARow >= fixedRows && actions.RowSelect && m.SelectMode == msRow) {
        if (grid.EditorMode())
            grid.setFocus(Qt::MouseFocusReason);
        grid.HideSelection();
        if (actions.DisjunctCellSelect)
            grid.ClearSelectedCells();
        if (KeyShift.testFlag(platform::ssShift))
            grid.setSelection(TGridRect{fixedCols, old.Top, grid.ColCount() - 1, ARow});
        else
            grid.setSelection(TGridRect{fixedCols, ARow, grid.ColCount() - 1, ARow});
        selected();
        m.MouseSelectStart = ARow;
        if (!grid.Appearance().RowIndicator.isNull())
            grid.RepaintCol(0);
    } else if (ARow < fixedRows && ACol >= fixedCols && actions.ColSelect && (grid.Options() & goRangeSelect)
               && m.SelectMode == msColumn) {
        grid.setFocus(Qt::MouseFocusReason);
        grid.HideSelection();
        if (actions.DisjunctCellSelect)
            grid.ClearSelectedCells();
        int from = ACol;
        int to = ACol;
        if (KeyShift.testFlag(platform::ssShift)) {
            if (ACol < old.Left)
                to = old.Right;
            else
                from = old.Left;
        }
        grid.setSelection(TGridRect{from, fixedRows, to, grid.RowCount() - 1});
        selected();
        m.MouseSelectStart = ACol;
    }
    if (ARow < fixedRows && ACol >= fixedCols)
        m.MoveCell = ACol;
    else if (ACol < fixedCols && ARow >= fixedRows)
        m.MoveCell = ARow;
    m.MoveOfsX = X - CellR.Left;
    m.MoveOfsY = Y - CellR.Top;
}

// Check boxes and radio buttons, fixed rows included.
bool TExStringGrid::TLeftPress::pressCheckControl()
{
    const TMouseActions &actions = grid.m_mouseActions;
    editable = (grid.Options() & goEditing) || actions.RangeSelectAndEdit;
    grid.CheckCellEditable(RealCol.v, ARow, editable);
    const bool radioButtonCell = grid.HasRadioButton(RealCol.v, ARow);
    if (!(editable || grid.m_controlLook.CheckAlwaysActive || (ACol == 0 && actions.HotmailRowSelect))
        || !(grid.HasCheckBox(RealCol.v, ARow) || radioButtonCell) || !grid.IsInCheckBox(RealCol.v, ARow, X, Y))
        return false;
    grid.HideEditor();
    grid.setFocus(Qt::MouseFocusReason);
    grid.pressCheckOrRadio(RealCol, ARow);
    if (ACol == 0 && actions.HotmailRowSelect) {
        // The box's click has already turned the row's flag, which is the
        // box's state: turning it here again would undo the press.
        grid.setSelection(TGridRect{grid.FixedCols(), ARow, grid.ColCount() - 1, ARow});
        grid.RepaintCell(0, ARow);
        // The current row let go keeps its rectangle for the next unhide.
        if (grid.Row() == ARow && !grid.RowSelect(selectionFlagRow(grid, ARow))) {
            grid.HideSelection();
            grid.m_selection->selHidden = false;
        }
    }
    if (!grid.m_navigation.AlwaysEdit && ARow >= grid.FixedRows() && ACol >= grid.FixedCols())
        grid.MoveColRow(ACol, ARow, true, true);
    grid.checkBoxPressed(ACol, ARow, RealCol);
    if (grid.OnMouseDown)
        grid.OnMouseDown(&grid, platform::mbLeft, KeyShift, X, Y);
    grid.GridClick();
    return true;
}

// Direct editing and always-visible drop-downs take the focus; a spin pair
// steps; a first press on a cell that cannot be edited suspends editing.
void TExStringGrid::TLeftPress::prepareEditing()
{
    const TMouseActions &actions = grid.m_mouseActions;
    comboHit = !fixedCell && grid.m_controlLook.DropDownAlwaysVisible && grid.DoHasComboBox(RealCol.v, ARow);
    if (!fixedCell && (editable || (comboHit && actions.EditOnDblClickOnly))
        && (actions.DirectEdit || (grid.m_controlLook.DropDownAlwaysVisible && comboHit))) {
        grid.HideEditor();
        grid.setFocus(Qt::MouseFocusReason);
    }

    const TGridRect sel = grid.Selection();
    secondPress = X >= CellR.Left && X < CellR.Right && Y >= CellR.Top && Y < CellR.Bottom && sel.Left == ACol
                  && sel.Right == ACol && sel.Top == ARow && sel.Bottom == ARow;
    if (!secondPress && actions.RangeSelectAndEdit && !fixedCell && !editable) {
        editingSuspended = true;
        grid.setOptions(grid.Options() & ~goEditing);
    }
}

// A cell fixed by its own settings, not by the fixed rows and columns, is
// only clicked.
bool TExStringGrid::TLeftPress::pressFixedLike()
{
    if (!fixedLike)
        return false;
    if (!(grid.FooterRowShown() && ARow == grid.RowCount() - 1))
        grid.fireClickCell(grid.OnClickCell, ARow, ACol);
    return true;
}

// A press on a selected cell of a drag source may become an OLE drag when
// the mouse moves on (GridOleDrag.cpp).
bool TExStringGrid::TLeftPress::pressDragSource()
{
    const TMouseActions &actions = grid.m_mouseActions;
    if ((grid.IsSelected(ACol, ARow) || (ARow < grid.FixedRows() && !grid.m_enhRowColMove))
        && !(grid.Options() & goEditing) && !grid.HasButton(RealCol.v, ARow) && !grid.HasCheckBox(RealCol.v, ARow)
        && grid.exchange().dragDrop.OleDropSource
        && !(ARow < grid.FixedRows() && (actions.ColSelect || actions.AllSelect)) && ACol >= grid.FixedCols()
        && ((X >= CellR.Left + 4 && X <= CellR.Right - 4) || !(grid.Options() & goColSizing))) {
        grid.setFocus(Qt::MouseFocusReason);
        grid.fireMouseDown(platform::mbLeft, oneShiftFlag(KeyShift), X, Y);
        m.SelectionClick = true;
        grid.fireClickCell(grid.OnClickCell, ARow, ACol);
        return true;
    }
    return false;
}

// A normal cell, or a cell of the fixed rows and columns: the cell grid
// selects, OnClickCell fires, and the editor may open.
void TExStringGrid::TLeftPress::pressNormalCell()
{
    const TMouseActions &actions = grid.m_mouseActions;
    const bool edgeCell = ARow == grid.TopRow() + grid.VisibleRowCount()
                          || ACol == grid.LeftCol() + grid.VisibleColCount()
                          || (ACol == grid.LeftCol() && grid.LeftCol() > grid.FixedCols());
    const bool keepHoriz = (grid.Options() & goRowSelect) && grid.m_navigation.KeepHorizScroll;
    const int leftCol = grid.LeftCol();
    const int topRow = grid.TopRow();
    if (keepHoriz)
        grid.StartUpdate();
    const bool selectedByBase = !grid.m_selection->selHidden;
    if (selectedByBase) {
        const bool alwaysEdit = grid.m_navigation.AlwaysEdit;
        grid.m_navigation.AlwaysEdit = false;
        grid.GridMouseDown(platform::mbLeft, KeyShift, baseX, baseY);
        grid.m_navigation.AlwaysEdit = alwaysEdit;
    }
    if (grid.GridState() == gsSelecting && edgeCell && actions.NoAutoRangeScroll)
        grid.setGridState(gsNormal);
    // The partly shown row stays where it is; the cell grid's press ends
    // here without a made-up release, so the owner hears only the real one.
    if (grid.TopRow() != topRow && actions.NoScrollOnPartialRow) {
        grid.setTopRow(topRow);
        grid.setGridState(gsNormal);
    }
    if (keepHoriz) {
        grid.setLeftCol(leftCol);
        grid.ResetUpdate();
    }

    const bool onBorder = ARow < grid.FixedRows() && (grid.Options() & goColSizing)
                          && (std::abs(X - CellR.Left) < 4 || std::abs(X - CellR.Right) < 4);
    if (!onBorder)
        grid.fireClickCell(grid.OnClickCell, ARow, ACol);
    grid.rememberForValidation();

    const bool normal = !pressInFixed && !fixedCell;
    if (normal && editable && grid.IsMergedCell(RealCol.v, ARow) && (secondPress || actions.DirectEdit))
        grid.ShowEditor();

    // Direct editing: the editor opens at once, once the owner lets the current cell move.
    if (normal && X > CellR.Left + 3 && X < CellR.Right - 3 && (editable || (comboHit && actions.EditOnDblClickOnly))
        && (actions.DirectEdit || (grid.m_controlLook.DropDownAlwaysVisible && comboHit))
        && !grid.IsClickControlCell(RealCol.v, ARow)) {
        if (actions.EditOnDblClickOnly && comboHit && !(grid.Options() & goEditing)) {
            grid.setOptions(grid.Options() | goEditing);
            grid.setFocus(Qt::MouseFocusReason);
        }
        grid.directEditPress(ACol, ARow, selectedByBase);
    }
    if (editingSuspended)
        grid.setGridState(gsSelecting);
}

void TExStringGrid::GridLeftButtonDownMessage(int X, int Y, TShiftState KeyShift)
{
    // A spin step no editor of this press took is not left for a later one.
    const platform::ScopeGuard unmarkSpin([this] { clearSpinClicks(); });
    TLeftPress press(*this, X, Y, KeyShift);
    if (!press.admitted())
        return;
    press.recordClick();
    if (press.pressOutsideTheCells() || press.pressFixedOrObject() || press.pressBeyondTheCells()
        || press.disjunctRowsAndCols())
        return;
    if (pressLink(press.ACol, press.ARow, press.RealCol, X, Y, press.CellR))
        return;
    press.headerSelection();
    if (press.pressCheckControl())
        return;
    press.prepareEditing();
    if (press.pressFixedLike())
        return;
    press.pressNormalCell();
}

std::optional<QPoint> TExStringGrid::takeCaretClick(const QWidget &editor)
{
    TGridMouse &m = mouse();
    if (!m.LButFlg)
        return std::nullopt;
    const QPoint p = editor.mapFromGlobal(mapToGlobal(m.LButPos));
    if (!editor.rect().contains(p))
        return std::nullopt;
    m.LButFlg = false;
    return p;
}

} // namespace controls
