// The mouse wheel, and the grid's numbered timer that starts with its
// window. The grid's parent is offered the wheel first and may take it.
#include "controls/grid/view/state/GridEditState.h"
#include "controls/grid/view/state/GridMouseState.h"

#include "controls/base/widget/ParentWheel.h"
#include "controls/grid/view/scrolling/MetroScrollBars.h"
#include "platform/HandlerGuard.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace controls {

using platform::TShiftState;

int TExStringGrid::WheelScrollLines() const { return mouse().WheelScrl; }

void TExStringGrid::setWheelScrollLines(int lines) { mouse().WheelScrl = std::max(lines, 1); }

platform::NumberedTimers &TExStringGrid::GridTimers()
{
    TGridMouse &m = mouse();
    if (!m.Timers)
        setGridTimers(std::make_unique<platform::QtNumberedTimers>());
    return *m.Timers;
}

void TExStringGrid::setGridTimers(std::unique_ptr<platform::NumberedTimers> timers)
{
    TGridMouse &m = mouse();
    m.Timers = std::move(timers);
    if (m.Timers)
        m.Timers->setHandler([this](int id) { platform::guarded([&] { GridTimer(id); }); });
}

void TExStringGrid::showEvent(QShowEvent *event)
{
    TBaseGrid::showEvent(event);
    TGridMouse &m = mouse();
    if (!m.Timers || !m.Timers->isTimerSet(GridTimerID))
        GridTimers().setTimer(GridTimerID, std::chrono::milliseconds(500));
    loadColSizesOnce();
    // The search panel comes with the grid's window and tells so once. It
    // is made on first use otherwise: no one sees it before then.
    if (OnCreatedSearchFooter)
        platform::guarded([&] { SearchPanel(); });
}

void TExStringGrid::wheelEvent(QWheelEvent *event)
{
    // A wheel that a control inside the grid (an editor, a panel) left
    // reaches the grid as a notification: GridWheelDown or GridWheelUp.
    // The grid's own bars, the window's and the thin ones, stand where the
    // window's frame would.
    if (const QWidget *child = childAt(event->position().toPoint());
        child != nullptr && qobject_cast<const QScrollBar *>(child) == nullptr
        && qobject_cast<const TScrollControl *>(child) == nullptr) {
        platform::guarded([&] { TBaseGrid::wheelEvent(event); });
        return;
    }
    const int delta = event->angleDelta().y();
    // The wheel goes no further than the grid: its parent had the offer.
    event->accept();
    if (delta == 0 || offerWheelToParent(*this, *event))
        return;
    const TShiftState shift = platform::shiftState(event->modifiers(), event->buttons());
    const QPoint pos = event->position().toPoint();
    platform::guarded([&] { wheelMessage(delta < 0, shift, pos); });
}

namespace {

// Zooms and sizes the cells to what they show at the new zoom.
void zoomByWheel(TExStringGrid &grid, int delta)
{
    grid.Zoom(delta);
    grid.AutoSizeCells(true, 4, 4);
}

} // namespace

bool TExStringGrid::wheelMessage(bool Down, TShiftState Shift, QPoint MousePos)
{
    const TGridRect entry = Selection();
    if (Shift.testFlag(platform::ssCtrl) && IntelliZoom()) {
        zoomByWheel(*this, mouse().WheelScrl * (Down ? 1 : -1));
        return false;
    }
    if (!EnableWheel() || (FFixedRowAlways && RowCount() == 1))
        return false;
    const bool move = m_mouseActions.WheelAction == TWheelAction::waMoveSelection;
    int step = m_mouseActions.WheelIncrement > 0 ? m_mouseActions.WheelIncrement : mouse().WheelScrl;
    int target = Row();
    if (!move) {
        if (Down) {
            if (TopRow() < RowCount() - VisibleRowCount() && TopRow() + step >= FixedRows())
                setTopRow(TopRow() + step);
        } else {
            if (TopRow() - step < FixedRows())
                step = TopRow() - FixedRows();
            if (TopRow() > FixedRows() && TopRow() - step >= FixedRows())
                setTopRow(TopRow() - step);
        }
    } else {
        target = Down ? Row() + step : Row() - step;
    }
    // The footer rows are never reached.
    target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - m_fixedFooters - 1));
    if (Col() > ColCount() - 1 && Row() > RowCount() - 1)
        FocusCell(ColCount() - 1, RowCount() - 1);
    if (Col() > ColCount() - 1 && ColCount() > 0)
        setCol(ColCount() - 1);
    if (Col() < FixedCols() && FixedCols() < ColCount())
        setCol(FixedCols());

    int rowDelta = 0;
    if (target >= 0 && target < RowCount()) {
        const int leftCol = LeftCol();
        StartUpdate();
        if (m_mouseActions.DisjunctRowSelect && move)
            ClearRowSelect();
        rowDelta = target - Row();
        if (move && target != Row()) {
            const bool editing = editSession().editing();
            setRow(target);
            // A refused row: half the way, the view one row up. An open edit
            // whose check refused its value is still open: that answer holds
            // for the whole notch, so the check is not asked again.
            const bool editRefused = editing && editSession().editing();
            if (Row() != target && !editRefused) {
                setRow(Row() + static_cast<int>(std::nearbyint((target - Row()) / 2.0)));
                if (TopRow() > FixedRows())
                    setTopRow(TopRow() - 1);
            }
        }
        if ((Options() & goRowSelect) && m_navigation.KeepHorizScroll)
            setLeftCol(leftCol);
        ResetUpdate();
    }
    bool handled = true;
    AfterWheelRowMove(rowDelta, handled);
    bool result = false;
    if ((m_mouseActions.WheelIncrement != 0 || m_mouseActions.DisjunctRowSelect) && handled) {
        result = true;
        const TShiftState shift = m_mouseActions.DisjunctRowSelect ? Shift : TShiftState{};
        const QPoint pos = m_mouseActions.DisjunctRowSelect ? MousePos : QPoint{};
        bool eventHandled = false;
        if (Down && OnMouseWheelDown)
            OnMouseWheelDown(this, shift, pos, eventHandled);
        else if (!Down && OnMouseWheelUp)
            OnMouseWheelUp(this, shift, pos, eventHandled);
    }
    const TGridRect now = Selection();
    if (entry != now)
        DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
    if (SearchPanelHeight() > 0 && TopRow() == RowCount() - VisibleRowCount())
        KeepLastRowAboveSearchPanel();
    return result;
}

// The wheel as a notification (from a child that passes it on): scrolling
// stays with the owner's handlers, moving goes through the base grid.
bool TExStringGrid::GridWheelDown(TShiftState Shift, QPoint MousePos)
{
    return wheelNotification(true, Shift, MousePos);
}

bool TExStringGrid::GridWheelUp(TShiftState Shift, QPoint MousePos)
{
    return wheelNotification(false, Shift, MousePos);
}

bool TExStringGrid::wheelNotification(bool Down, TShiftState Shift, QPoint MousePos)
{
    if (m_mouseActions.WheelAction == TWheelAction::waScroll || !EnableWheel()) {
        bool handled = false;
        if (const TMouseWheelUpDownEvent &event = Down ? OnMouseWheelDown : OnMouseWheelUp)
            event(this, Shift, MousePos, handled);
        return handled;
    }
    if (!Down && (Row() >= RowCount() || Col() >= ColCount()))
        return true;
    const auto baseWheel = [&] {
        return Down ? TBaseGrid::GridWheelDown(Shift, MousePos) : TBaseGrid::GridWheelUp(Shift, MousePos);
    };
    const bool directEdit = m_mouseActions.DirectEdit;
    m_mouseActions.DirectEdit = false;
    const bool wasEditing = EditorMode();
    bool result = false;
    if ((Options() & goRowSelect) && m_navigation.KeepHorizScroll) {
        const int leftCol = LeftCol();
        StartUpdate();
        result = baseWheel();
        setLeftCol(leftCol);
        ResetUpdate();
    } else {
        result = baseWheel();
        if (wasEditing)
            setFocus(Qt::OtherFocusReason);
    }
    // The footer rows are the wheel's end here too.
    if (Down && m_fixedFooters > 0 && Row() > RowCount() - m_fixedFooters - 1
        && RowCount() - m_fixedFooters - 1 >= FixedRows())
        MoveColRow(Col(), RowCount() - m_fixedFooters - 1, true, true);
    m_mouseActions.DirectEdit = directEdit;
    return result;
}

} // namespace controls
