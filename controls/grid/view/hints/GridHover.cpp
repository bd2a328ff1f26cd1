// The mouse resting over the grid: the hovered row, the hot fixed cell and
// its drop-down button, the list-view header, links entered and left, and
// closing a hint or balloon that belongs to another cell. Each change
// repaints the cells it concerns and no others.
#include "controls/base/CellText.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/view/hints/GridBalloon.h"
#include "controls/grid/view/hints/HintWindow.h"
#include "controls/grid/view/state/GridHoverState.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "platform/HandlerGuard.h"

#include <QCursor>
#include <QMenu>

namespace controls {

// Tracks the mouse over the grid: the hovered row, the hot or hovered fixed cell, the header
// drop-down button, the anchors of mini-HTML cells and the sizing veto, all in the shared
// TGridHover state that hover() returns. hoverMouseMove runs the row, fixed-cell and list-view
// updates in turn, then fixedSizingDetect and hoverLink, and then closes the hint or balloon
// recorded for another cell before it restarts the balloon's wait. While a header's drop-down menu
// is up, NoMouseLeave freezes HoverFixed, and the menu's closing, ResetFixedCellHighlight or the
// press handler's keep flag releases it. Each repaint goes through repaintFixedCell or
// InvalidateCell/InvalidateRow for only the cells whose state changed.
void TExStringGrid::TPartDeleter::operator()(TGridHover *part) const { delete part; }

TExStringGrid::TPart<TGridHover> TExStringGrid::newHover(TExStringGrid &grid)
{
    TPart<TGridHover> part(new TGridHover);
    part->Balloon.OnEnableChange = [grid = &grid] { grid->BalloonEnableChanged(&grid->Balloon()); };
    return part;
}

void TExStringGrid::BalloonEnableChanged(const TBalloonSettings *Sender)
{
    // While loading, the switch is ignored; looksLoaded creates the window afterwards if the
    // balloon is enabled.
    if (Loading())
        return;
    // Enabling creates the window once; disabling destroys it and forgets the last balloon cell.
    if (Sender->Enable())
        BalloonInit();
    else
        BalloonDone();
}

TExStringGrid::THoverFixedCells TExStringGrid::HoverFixedCells() const { return hover().HoverFixedCells; }
void TExStringGrid::setHoverFixedCells(THoverFixedCells Value) { hover().HoverFixedCells = Value; }
TGridCoord TExStringGrid::HoverFixedCell() const { return hover().HoverFixed; }
bool TExStringGrid::FixedCellPressed() const { return mouse().MouseDownMove; }
bool TExStringGrid::FixedDropDownPressed() const { return hover().DropDownDown; }
// Shown unless a handler vetoes it; the handler gets the real column.
bool TExStringGrid::DoCanShowFixedDropDown(int ACol)
{
    bool canShow = true;
    if (OnCanShowFixedDropDown)
        OnCanShowFixedDropDown(this, ACol, canShow);
    return canShow;
}
QMenu *TExStringGrid::FixedDropDownMenu() const { return hover().FixedDropDownMenu; }
void TExStringGrid::setFixedDropDownMenu(QMenu *AMenu) { hover().FixedDropDownMenu = AMenu; }

// With one fixed column and one fixed row, hfAll counts (0,5) and (3,0) as hover cells but not
// (3,5); hfFixedRows counts only (3,0).
bool TExStringGrid::IsHoverFixedCell(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return false;
    switch (hover().HoverFixedCells) {
    case hfAll:
        return ACol < FixedCols() || ARow < FixedRows();
    case hfFixedRows:
        return ARow < FixedRows();
    case hfFixedColumns:
        return ACol < FixedCols();
    case hfNone:
        break;
    }
    return false;
}

// Coordinates of -1, cells past the grid and non-fixed cells are ignored, so callers may pass a
// stale or empty position without checking it.
void TExStringGrid::repaintFixedCell(int ACol, int ARow)
{
    if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() && (ACol < FixedCols() || ARow < FixedRows()))
        InvalidateCell(ACol, ARow);
}

void TExStringGrid::hoverMouseMove(int X, int Y)
{
    TGridHover &h = hover();
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const TGridCoord here{ACol, ARow};
    const bool onCell = ACol >= 0 && ARow >= 0;

    // Both the new and the old row repaint; an old index of -1, or one past a row count that has
    // shrunk, is skipped.
    if (onCell && HoverRow() && ARow != FHoverRowIdx) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = ARow;
        InvalidateRow(ARow);
        if (old >= 0 && old < RowCount())
            InvalidateRow(old);
    }
    // Any cell is stored, even a normal one; repaintFixedCell then repaints only the fixed cell
    // among the old and new.
    if (h.HoverFixedCells != hfNone && !h.NoMouseLeave && !(here == h.HoverFixed)) {
        const TGridCoord old = h.HoverFixed;
        h.HoverFixed = here;
        repaintFixedCell(old.X, old.Y);
        repaintFixedCell(ACol, ARow);
    }
    // The old hot cell repaints before the new one is stored, since the repaint reads it from the
    // argument and not the state.
    if (Look() == glListView && !(here == h.HotFixedCell)) {
        repaintFixedCell(h.HotFixedCell.X, h.HotFixedCell.Y);
        h.HotFixedCell = here;
        repaintFixedCell(ACol, ARow);
    }
    fixedSizingDetect(X, Y, ACol, ARow);
    hoverLink(X, Y, ACol, ARow);

    // A hint or balloon of another cell closes; within a merged area it stays.
    TGridCoord base{-1, -1};
    // A merged area maps to its base cell in display columns, the same form BuildCellHint stores
    // in LastHintPos, so moving within the area compares equal.
    if (onCell) {
        const TGridCoord b = BaseCell(RealColIndex(ACol), ARow);
        base = {DisplColIndex(b.X), b.Y};
    }
    // Off every cell the base stays {-1,-1}, which differs from any recorded cell, so the hint
    // closes.
    if (h.LastHintPos.X >= 0 && !(base == h.LastHintPos)) {
        CancelHint();
        h.LastHintPos = {-1, -1};
    }
    bool reshow = false;
    if (h.Balloon.Enable() && h.LastBalloonPos.X >= 0 && !(base == h.LastBalloonPos)) {
        // The next cell's balloon follows one that showed sooner.
        reshow = h.BalloonWnd && h.BalloonWnd->isVisible();
        // Hiding also stops the wait; awaitBalloon below starts it anew with the reshow delay if a
        // balloon was visible.
        hideBalloon();
        h.LastBalloonPos = {-1, -1};
    }
    // The balloon opens once the mouse rests.
    awaitBalloon(X, Y, reshow);
}

// Links of mini-HTML cells: entering and leaving an anchor, the anchor's
// hint, and the underlined link under the mouse.
void TExStringGrid::hoverLink(int X, int Y, int ACol, int ARow)
{
    TGridHover &h = hover();
    const TGridAppearance &look = Appearance();
    QString anchor;
    int link = -1;
    bool htmlCell = false;
    // Cleared on every move, so the link flag holds only for the cell under the mouse now.
    h.OverLink = false;
    if (ACol >= 0 && ARow >= 0) {
        const int realCol = RealColIndex(ACol);
        const QString text = Cells(realCol, ARow);
        htmlCell = GetCellTextKind(text, look.EnableHTML) == ckHtml;
        // Plain URL text counts as a link only when URLs are shown; mini-HTML cells decide by
        // their anchors below.
        h.OverLink = look.URLShow && !htmlCell && IsUrlText(text);
        if (htmlCell) {
            THtmlDrawResult result;
            // A hit test only, against the cell's rectangle, giving the anchor, its index and its
            // title.
            if (htmlHitTest(TRealCol(realCol), ARow, text, CellRect(ACol, ARow), X, Y, result)) {
                anchor = result.HitAnchor;
                link = result.HitAnchorIndex;
                h.OverLink = !anchor.isEmpty();
                QString hint = result.HitAnchorTitle;
                // The anchor's title wins; the handler is asked only when there is none.
                if (hint.isEmpty() && OnAnchorHint)
                    OnAnchorHint(this, ARow, ACol, hint);
                // An open anchor hint closes only when there was one, its text differs and the
                // mouse is on a different anchor.
                if (hint != h.LastAnchorHint && !h.LastAnchorHint.isEmpty() && anchor != h.Anchor) {
                    h.LastAnchorHint = hint;
                    CancelHint();
                }
            }
        }
    }
    if (look.URLUnderlineOnHover) {
        const TGridCoord here{ACol, ARow};
        // A non-HTML cell stores {-1,-1} and -1, so leaving an HTML cell repaints it once and then
        // nothing more.
        const bool changed = !(here == h.HoverCell) || link != h.HoverLink;
        if (changed) {
            if (h.HoverCell.X >= 0 && h.HoverCell.Y >= 0)
                InvalidateCell(h.HoverCell.X, h.HoverCell.Y);
            h.HoverCell = htmlCell ? here : TGridCoord{-1, -1};
            h.HoverLink = htmlCell ? link : -1;
            if (htmlCell)
                InvalidateCell(ACol, ARow);
        }
    }
    // From one anchor straight onto another, the new one is only entered.
    if (!anchor.isEmpty() && anchor != h.Anchor) {
        h.Anchor = anchor;
        if (OnAnchorEnter)
            OnAnchorEnter(this, ARow, ACol, anchor);
    } else if (anchor.isEmpty() && !h.Anchor.isEmpty()) {
        // The anchor left goes with the notice, wherever the mouse went.
        const QString left = h.Anchor;
        h.Anchor.clear();
        if (OnAnchorExit)
            OnAnchorExit(this, ARow, ACol, left);
    }
}

// NoMouseLeave must be cleared first, since dropFixedCellHover does nothing while it is set.
void TExStringGrid::ResetFixedCellHighlight()
{
    TGridHover &h = hover();
    h.SizeFixed = h.SizeFixedR = false;
    h.NoMouseLeave = false;
    dropFixedCellHover();
}

void TExStringGrid::dropFixedCellHover()
{
    TGridHover &h = hover();
    if (!h.NoMouseLeave && h.HoverFixedCells != hfNone && (h.HoverFixed.X != -1 || h.HoverFixed.Y != -1)) {
        const TGridCoord old = h.HoverFixed;
        h.HoverFixed = {-1, -1};
        repaintFixedCell(old.X, old.Y);
    }
}

void TExStringGrid::hoverMouseLeave()
{
    TGridHover &h = hover();
    dropFixedCellHover();
    if (Look() == glListView) {
        const TGridCoord old = h.HotFixedCell;
        h.HotFixedCell = {-1, -1};
        repaintFixedCell(old.X, old.Y);
    }
    h.SizeFixed = h.SizeFixedR = false;
    // Stops a balloon from opening after the mouse has left.
    if (TGridBalloon *balloon = h.BalloonWnd)
        balloon->StopWaiting();
    // The window system may count a hint that opens under the mouse as
    // leaving the grid; only a mouse outside both closes it.
    if (!(h.HintWnd && h.HintWnd->isVisible() && h.HintWnd->geometry().contains(QCursor::pos())))
        CancelHint();
}

// --- the drop-down button of a hovered header ---------------------------------------------

bool TExStringGrid::fixedDropDownMouseDown(int X, int Y)
{
    TGridHover &h = hover();
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < 0 || ARow < 0)
        return false;
    const platform::TRect R = CellRect(ACol, ARow);
    // With column sizing the last two pixels belong to the sizing grip: for R.Right 100 the button
    // takes X 85 to 97, without sizing 85 to 99.
    const int right = Options().testFlag(goColSizing) ? R.Right - 2 : R.Right;
    // A header whose button is not shown has none to press.
    if (R.Right - 16 < X && X < right && IsHoverFixedCell(ACol, ARow) && m_controlLook.FixedDropDownButton
        && DoCanShowFixedDropDown(RealColIndex(ACol))) {
        // The pressed look is shown even with no menu and no handler; the false result then lets
        // the normal press go on. fixedHeaderMouseUp clears it.
        h.DropDownDown = true;
        repaintFixedCell(ACol, ARow);
        if (!h.FixedDropDownMenu && !OnFixedDropDownClick)
            return false;
        h.NoMouseLeave = true;
        QMenu *menu = h.FixedDropDownMenu;
        // The menu's Tag carries the display column for its actions.
        if (menu)
            menu->setProperty("Tag", ACol);
        bool keep = false;
        if (OnFixedDropDownClick)
            OnFixedDropDownClick(this, ACol, ARow, menu, keep);
        if (menu) {
            // The press then counts as neither a header move nor a held header.
            mouse().MouseDownMove = false;
            h.HoverFixed = {ACol, ARow};
            repaintFixedCell(ACol, ARow);
            // The menu stays up after the press; its closing ends the highlight.
            const QPointer<TExStringGrid> self(this);
            // Connected once per popup; the guarded pointer covers a grid destroyed before the
            // menu hides, and the handler's keep decides whether the highlight stays frozen.
            QObject::connect(
                menu, &QMenu::aboutToHide, this,
                [self, ACol, ARow, keep] {
                    if (!self)
                        return;
                    TGridHover &state = self->hover();
                    state.HoverFixed = {-1, -1};
                    state.NoMouseLeave = keep;
                    self->repaintFixedCell(ACol, ARow);
                },
                Qt::SingleShotConnection);
            // The menu opens under the button, at the cell's bottom edge.
            menu->popup(mapToGlobal(QPoint(R.Right - 16, R.Bottom)));
        } else {
            h.NoMouseLeave = keep;
        }
        return true;
    }
    // The last fixed row shows the pressed gradient while it is held.
    if (ARow == FixedRows() - 1 && IsHoverFixedCell(ACol, ARow)
        && platform::isColorSet(m_controlLook.FixedGradientDownTo))
        repaintFixedCell(ACol, ARow);
    return false;
}

void TExStringGrid::fixedHeaderMouseUp()
{
    TGridHover &h = hover();
    h.DropDownDown = false;
    repaintFixedCell(h.HoverFixed.X, h.HoverFixed.Y);
    if (Look() == glListView)
        repaintFixedCell(h.HotFixedCell.X, h.HotFixedCell.Y);
}

// --- the sizing veto ---------------------------------------------------------------------------

void TExStringGrid::GridCalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs)
{
    // The base grid decides first; the handlers can only turn a sizing state back to normal.
    TBaseGrid::GridCalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
    int ACol = -1;
    int ARow = -1;
    // Shifting left by six pixels lands a point just right of a header border in the column being
    // sized: with the border at 100, X 103 tests 97.
    MouseToCell(X - 6, Y, ACol, ARow);
    // Only header rows ask; a veto also drops the fixed-cell sizing flag.
    if (ARow >= 0 && ARow < FixedRows() && ACol >= 0) {
        bool allow = true;
        if (OnColumnSize)
            OnColumnSize(this, ACol, allow);
        if (!allow) {
            if (State == gsColSizing)
                State = gsNormal;
            hover().SizeFixed = false;
        }
    }
    // The same for rows, six pixels up, within the fixed columns.
    MouseToCell(X, Y - 6, ACol, ARow);
    if (ACol >= 0 && ACol < FixedCols() && ARow >= 0) {
        bool allow = true;
        if (OnRowSize)
            OnRowSize(this, ARow, allow);
        if (!allow && State == gsRowSizing)
            State = gsNormal;
    }
}

} // namespace controls
