// Drags that start in the string grid: the selected cells or a column as
// an OLE drag (the drop's move empties or removes what was dragged, never
// what the drop wrote), the selection resizer that copies at the press and
// fills at the release, and the floating header of a row or column move
// with its vetoes and edge scrolling.
#include "controls/base/editors/GridDrag.h"
#include "controls/base/paint/ArrowWindow.h"
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/view/state/GridMouseState.h"
#include "controls/grid/view/transfer/GridDropSource.h"
#include "controls/grid/view/transfer/GridOleDrop.h"
#include "controls/grid/view/transfer/HeaderDragButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"

#include <QCursor>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace controls {

namespace {

bool wroteCell(const TGridRect &r, int col, int row)
{
    return r.Left >= 0 && col >= r.Left && col <= r.Right && row >= r.Top && row <= r.Bottom;
}

} // namespace

// Arrows above and below a column's edge, or left and right of a row's,
// where the moved header would drop.
struct TMoveArrows {
    explicit TMoveArrows(QWidget *grid)
        : ArwU(grid, arrUp), ArwD(grid, arrDown), ArwL(grid, arrLeft), ArwR(grid, arrRight)
    {
    }
    void hide()
    {
        ArwU.hide();
        ArwD.hide();
        ArwL.hide();
        ArwR.hide();
    }
    TArrowWindow ArwU, ArwD, ArwL, ArwR;
};

void hideMoveFeedback(TGridExchange &x)
{
    if (x.moveButton)
        x.moveButton->hide();
    if (x.moveArrows)
        x.moveArrows->hide();
    x.moveForm.reset();
}

namespace {

// The picture of dragged cells at a screen point; right to left it hangs
// from there by the first column's width.
void placeMoveForm(const TExStringGrid &g, QWidget &form, QPoint P)
{
    if (g.RightToLeft())
        P.setX(P.x() + g.ColWidths(0) - form.width());
    form.move(P);
}

} // namespace

bool TExStringGrid::oleDragStart(int X, int Y)
{
    TGridMouse &m = mouse();
    TGridExchange &x = exchange();
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (!m.SelectionClick || ACol < 0 || ARow < 0 || !m.MouseDownMove)
        return false;
    if (std::abs(X - m.ClickPosX) <= 3 && std::abs(Y - m.ClickPosY) <= 3)
        return false;
    if (!x.dragDrop.OleDropSource || GridState() == gsColSizing || onSelectionResizer(X, Y))
        return false;
    m.SelectionClick = false;
    const int realCol = RealColIndex(ACol);
    bool allow = true;
    if (x.dragDrop.OleColumnsOnly && ARow >= FixedRows())
        allow = false;
    else if (OnOleDrag)
        OnOleDrag(this, ARow, realCol, Cells(realCol, ARow), allow);
    if (!allow) {
        // The press becomes a range selection that follows the mouse.
        if (GridState() == gsNormal)
            setGridState(gsSelecting);
        return false;
    }

    TGridDropSource source(*this);
    if (OnOleDragStart)
        OnOleDragStart(this, ARow, realCol);
    const QPoint P = QCursor::pos();
    DoStartBlockFocus();
    const bool columnDrag = ARow < FixedRows() && x.dragDrop.OleColumnDragDrop;
    const TGridRect sel = Selection();
    if (x.dragDrop.ShowCells && !x.moveForm) {
        const TGridRect shown = columnDrag ? TGridRect{ACol, 0, ACol, std::min(RowCount() - 1, VisibleRowCount())}
                                           : TGridRect{std::max(LeftCol(), sel.Left), std::max(TopRow(), sel.Top),
                                                       std::min(sel.Right, LeftCol() + VisibleColCount() - 1),
                                                       std::min(sel.Bottom, TopRow() + VisibleRowCount() - 1)};
        // The picture shows the cells themselves, not their selection; the
        // grid shows its selection again afterwards.
        setShowSelection(false);
        x.moveForm = SelectionToForm(shown);
        setShowSelection(true);
        if (x.moveForm) {
            x.moveForm->show();
            placeMoveForm(*this, *x.moveForm, P);
        }
    }
    int effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    if (columnDrag) {
        if (!x.dragDrop.ShowCells) {
            QWidget *button = HeaderDragButton();
            static_cast<THeaderDragButton *>(button)->setCaption(Cells(realCol, ARow));
            button->setGeometry(P.x(), P.y(), ColWidths(ACol), RowHeights(0));
            button->show();
        }
        const std::uint32_t result = StartColumnDragDrop(*this, source, realCol, effect, effect);
        if (result != DRAGDROP_S_CANCEL && OnOleDragStop)
            OnOleDragStop(this, effect);
        if (x.moveButton)
            x.moveButton->hide();
        // The arrows over the header, of a move or of the drop here.
        if (x.moveArrows) {
            x.moveArrows->ArwU.hide();
            x.moveArrows->ArwD.hide();
        }
        if (const TGridDropTarget *target = GridDropTarget()) {
            target->ArwU().hide();
            target->ArwD().hide();
        }
        x.moveForm.reset();
        return true;
    }

    x.dropSelection = sel;
    x.dragging = true;
    x.dropInsideDrag = false;
    x.droppedHere = TGridRect{-1, -1, -1, -1};
    // The grid's own cell format holds one block of cells: disjunct rows
    // travel as text alone, which a drop would otherwise take the block over.
    std::optional<QByteArray> stream;
    if (AllowFmtClipboard() && !m_mouseActions.DisjunctRowSelect)
        stream = SaveRectToBinStream({RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom});
    // The text of the drag is every selected row's, disjunct rows too, so
    // that a move that removes them has carried each.
    const std::uint32_t result =
        StartTextDragDrop(*this, source, SelectedText(), Cells(realCol, ARow), effect, effect, stream);
    x.dragging = false;
    x.moveForm.reset();
    if (result != DRAGDROP_S_CANCEL) {
        if (!x.dragDrop.OleCopyAlways && effect == DROPEFFECT_MOVE && !x.dropInsideDrag)
            oleDragMoveDone(effect);
        if (OnOleDragStop)
            OnOleDragStop(this, effect);
    }
    return true;
}

void TExStringGrid::oleDragMoveDone(int Effect)
{
    TGridExchange &x = exchange();
    const TGridRect sel = x.dropSelection;
    const TGridRect wrote = x.droppedHere;
    if (sel.Left < 0)
        return;
    // Picked rows the drop wrote into hold what was carried: they are no
    // longer the move's to take out.
    if (m_mouseActions.DisjunctRowSelect && wrote.Left >= 0)
        for (int r = wrote.Top; r <= wrote.Bottom && r < RowCount(); ++r)
            setRowSelect(r, false);
    if (x.dragDrop.OleRemoveRows && Options().testFlag(goRowSelect)) {
        if (m_mouseActions.DisjunctRowSelect) {
            RemoveSelectedRows();
            return;
        }
        // From the bottom up, so that the rows above keep their places;
        // rows the drop wrote into stay.
        for (int r = sel.Bottom; r >= sel.Top; --r)
            if (!(wrote.Left >= 0 && r >= wrote.Top && r <= wrote.Bottom) && r < RowCount())
                DeleteRowRange(r, 1);
        return;
    }
    if (m_mouseActions.DisjunctRowSelect) {
        ClearSelection();
        return;
    }
    for (int r = sel.Top; r <= sel.Bottom; ++r)
        for (int c = sel.Left; c <= sel.Right; ++c)
            if (!wroteCell(wrote, c, r))
                ClearRect(c, r, c, r);
}

// --- the selection resizer ------------------------------------------------------------------------

platform::TRect TExStringGrid::SelectionResizerRect() const
{
    const TGridRect sel = Selection();
    const platform::TRect r = CellRect(std::max(sel.Left, sel.Right), std::max(sel.Top, sel.Bottom));
    if (RightToLeft())
        return {r.Left, r.Bottom - 6, r.Left + 6, r.Bottom};
    return {r.Right - 6, r.Bottom - 6, r.Right, r.Bottom};
}

bool TExStringGrid::onSelectionResizer(int X, int Y)
{
    if (!SelectionResizer() || !SelectionRectangle())
        return false;
    const platform::TRect h = SelectionResizerRect();
    return X >= h.Left && X <= h.Right && Y >= h.Top && Y <= h.Bottom;
}

bool TExStringGrid::resizerMouseDown(int X, int Y, platform::TShiftState Shift)
{
    TGridMouse &m = mouse();
    const bool onHandle = onSelectionResizer(X, Y);
    if (m.SelectMode != msResize && !onHandle)
        return false;
    TGridExchange &x = exchange();
    // A press on the handle itself starts the range selection; one where
    // the pointer was last seen on it leaves the state to the cell grid.
    if (onHandle)
        setGridState(gsSelecting);
    const TGridRect sel = Selection();
    x.dropSelection = sel;
    CopySelectionToClipboard();
    x.mouseResize = true;
    // The cell grid has the press (focus, OnMouseDown) unless the press may
    // edit; the selection it moved is put back after it.
    const bool editing = (Options() & goEditing) || (onHandle && m_mouseActions.RangeSelectAndEdit);
    if (!editing)
        GridMouseDown(platform::mbLeft, Shift, X, Y);
    // The selection grows from its top-left corner as the mouse drags: the
    // current cell goes to its bottom-right corner, whichever corner it was
    // on, since a current cell put back elsewhere would shrink it.
    setSelection(TGridRect{sel.Right, sel.Bottom, sel.Left, sel.Top});
    GridMouseMove(platform::TShiftState(), X, Y);
    return true;
}

void TExStringGrid::resizerMouseUp()
{
    TGridExchange &x = exchange();
    if (!x.mouseResize)
        return;
    const TGridRect original = x.dropSelection;
    if (OnSelectionResize)
        OnSelectionResize(this, original, Selection());
    FEditDisable = true;
    platform::Finally done([&] {
        x.mouseResize = false;
        FEditDisable = false;
    });
    PasteSelectionFromClipboard();
    if (OnSelectionResized)
        OnSelectionResized(this, original, Selection());
}

// --- moving a row or a column ---------------------------------------------------------------------

namespace {

// The arrows at the left edge of the column they point at (a drop before
// the moved one) or at its right edge; shown while that column is in view.
void showColumnArrows(TExStringGrid &g, TMoveArrows &a, int moved, int at)
{
    const platform::TRect r = g.CellRect(at, 0);
    const int x0 = at < moved ? r.Left - 5 : r.Left + g.ColWidths(at) - 5;
    a.ArwU.move(g.mapToGlobal(QPoint(x0, r.Bottom)));
    a.ArwD.move(g.mapToGlobal(QPoint(x0, r.Top - 8)));
    const bool inView = at >= g.LeftCol() && at < g.LeftCol() + g.VisibleColCount();
    a.ArwU.setVisible(inView);
    a.ArwD.setVisible(inView);
}

// The arrows left and right of the row they point at, at its top edge (a
// drop above the moved one) or its bottom edge; only a row in view has them.
void showRowArrows(TExStringGrid &g, TMoveArrows &a, int moved, int at)
{
    const platform::TRect r = g.CellRect(0, at);
    const int y0 = at < moved ? r.Top - 5 : r.Top + g.RowHeights(at) - 5;
    a.ArwL.move(g.mapToGlobal(QPoint(r.Left - 10, y0)));
    a.ArwR.move(g.mapToGlobal(QPoint(r.Right, y0)));
    a.ArwL.show();
    a.ArwR.show();
}

} // namespace

QWidget *TExStringGrid::HeaderDragButton() const
{
    const TGridExchange &x = exchange();
    if (!x.moveButton)
        x.moveButton = new THeaderDragButton(const_cast<TExStringGrid *>(this));
    return x.moveButton;
}

void TExStringGrid::moveFeedback(int X, int Y)
{
    TGridMouse &m = mouse();
    TGridExchange &x = exchange();
    const TGridState state = GridState();
    const bool column = state == gsColMoving;
    if (!column && state != gsRowMoving)
        return;
    bool allow = true;
    if (column && OnColumnMove)
        OnColumnMove(this, m.MoveCell, allow);
    else if (!column && OnRowMove)
        OnRowMove(this, m.MoveCell, allow);
    if (!allow) {
        setGridState(gsNormal);
        hideMoveFeedback(x);
        return;
    }
    if (!m_enhRowColMove || RowCount() <= 1 || (X == m.ClickPosX && Y == m.ClickPosY))
        return;
    DoStartBlockFocus();
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool showCells = x.dragDrop.ShowCells;
    auto *button = static_cast<THeaderDragButton *>(HeaderDragButton());
    // The move's first step shows the moving header (or the moved cells'
    // picture) and hands the focus away.
    const bool firstMove = showCells ? !x.moveForm : !button->isVisible();
    std::optional<TGridRect> moved;
    if (column && m.MoveCell >= FixedCols() && ARow >= 0) {
        const int bottom = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - FixedRows());
        moved = TGridRect{m.MoveCell, 0, m.MoveCell, bottom};
        button->setCaption(Cells(RealColIndex(m.MoveCell), 0));
        button->resize(ColWidths(m.MoveCell), RowHeights(ARow));
    } else if (!column && m.MoveCell >= FixedRows() && ACol >= 0) {
        const int right = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - FixedCols());
        moved = TGridRect{0, m.MoveCell, right, m.MoveCell};
        button->setCaption(Cells(0, m.MoveCell));
        button->resize(ColWidths(ACol), RowHeights(m.MoveCell));
    }
    if (moved && !x.moveForm && showCells) {
        x.moveForm = SelectionToForm(*moved);
        if (x.moveForm)
            x.moveForm->show();
    }
    // The picture keeps the point where the header was pressed under the pointer.
    const QPoint P = mapToGlobal(QPoint(X - m.MoveOfsX, Y - m.MoveOfsY));
    if (showCells) {
        if (x.moveForm)
            placeMoveForm(*this, *x.moveForm, P);
    } else {
        button->move(P);
    }
    if (!x.moveArrows)
        x.moveArrows = std::make_shared<TMoveArrows>(this);
    const bool onCell = ACol >= 0 && ARow >= 0;
    bool canDrop = true;
    // The arrows point where the previous move left the drop.
    if (column) {
        if (onCell && m.MoveColInd >= FixedCols() && m.MoveColInd < ColCount())
            showColumnArrows(*this, *x.moveArrows, m.MoveCell, m.MoveColInd);
        m.MoveColInd = ACol;
        m.MoveRowInd = 0;
        if (OnColumnMoving)
            OnColumnMoving(this, ACol, canDrop);
        // Columns beyond the view come in at the edges.
        if (X < FixedColsWidth() && LeftCol() > FixedCols())
            setLeftCol(LeftCol() - 1);
        else if (X > ClientWidth() && LeftCol() < MaxLeftCol())
            setLeftCol(LeftCol() + 1);
    } else {
        // No arrows point into the row of sums at the bottom.
        const bool footerRow = FloatingFooter().ShowsLastRow() && m.MoveRowInd == RowCount() - 1;
        const bool inView = m.MoveRowInd >= FixedRows() && m.MoveRowInd < RowCount() && m.MoveRowInd >= TopRow()
                            && m.MoveRowInd < TopRow() + VisibleRowCount();
        if (!footerRow && onCell && inView)
            showRowArrows(*this, *x.moveArrows, m.MoveCell, m.MoveRowInd);
        m.MoveColInd = 0;
        m.MoveRowInd = ARow;
        if (OnRowMoving)
            OnRowMoving(this, ARow, canDrop);
        if (Y < FixedRowsHeight() && TopRow() > FixedRows())
            setTopRow(TopRow() - 1);
        else if (Y > ClientHeight() && TopRow() < MaxTopRow())
            setTopRow(TopRow() + 1);
    }
    // The moving header takes the keys away from the grid: its parent
    // window holds the focus until the grid is clicked again.
    if (firstMove) {
        if (!showCells)
            button->show();
        if (QWidget *parent = parentWidget())
            parent->setFocus(Qt::OtherFocusReason);
    }
    button->setEnabled(true);
    m.MoveCanDrop = canDrop;
    const TOwnCursorChange own(m);
    setCursor(canDrop ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TExStringGrid::CancelMode()
{
    StopPanning();
    const TGridState state = GridState();
    const bool moving = state == gsColMoving || state == gsRowMoving;
    if (moving && m_enhRowColMove) {
        const TOwnCursorChange own(mouse());
        unsetCursor();
        if (QWidget *button = exchange().moveButton)
            button->setEnabled(false);
        hideMoveFeedback(exchange());
        mouse().MoveCanDrop = true;
    }
    // The cell grid's own move or sizing ends where it is.
    if (moving || state == gsColSizing || state == gsRowSizing)
        setGridState(gsNormal);
}

} // namespace controls
