// The cell grid's input: keys that walk the current cell, the mouse that
// selects, sizes and moves columns and rows, the wheel, and the focus.
#include "controls/base/widget/CellGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace controls {

using platform::TShiftState;

// --- keyboard ----------------------------------------------------------------------------

bool TCellGrid::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Backtab would otherwise be used by QWidget::event to move the focus to another
        // widget. With goTabs they go to keyPressEvent and are reported handled, so the grid walks
        // its cells instead.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_options.testFlag(goTabs)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void TCellGrid::keyPressEvent(QKeyEvent *event)
{
    // A key first goes to KeyDown as a virtual key and then to KeyPress as text. A key without a
    // virtual key (0) skips KeyDown, and text typed with Ctrl or Alt held never reaches KeyPress.
    const TShiftState shift = platform::shiftState(event->modifiers());
    if (const std::uint16_t key = platform::virtualKey(event->key()); key != 0)
        KeyDown(key, shift);
    const QString text = event->text();
    if (!text.isEmpty() && !(shift & (platform::ssCtrl | platform::ssAlt)))
        KeyPress(text.front());
}

void TCellGrid::KeyDown(std::uint16_t key, TShiftState shift) { GridKeyDown(key, shift); }

void TCellGrid::KeyPress(QChar key) { GridKeyPress(key); }

// Works out the cell a key leads to, starting from the current cell. It returns false for keys it
// does not handle. When scrolled is set the key only scrolled the view, and the caller must not
// move. The target is not clamped here.
bool TCellGrid::keyTarget(std::uint16_t key, TShiftState shift, TGridCoord &target, bool &scrolled)
{
    using namespace platform;
    const bool ctrl = shift.testFlag(ssCtrl);
    const bool rowSelect = m_options.testFlag(goRowSelect);
    target = m_current;
    scrolled = false;
    // At least 1, so paging still moves when no full row or column fits.
    const int pageRows = std::max(1, VisibleRowCount());
    const int pageCols = std::max(1, VisibleColCount());
    switch (key) {
    case VK_UP:
        --target.Y;
        return true;
    case VK_DOWN:
        ++target.Y;
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        const int sign = key == VK_LEFT ? -1 : 1;
        // With goRowSelect the whole row is current, so Left and Right only scroll, by one column
        // or with Ctrl by a page, and the current cell stays.
        if (rowSelect) {
            changeTopLeft(LeftCol() + sign * (ctrl ? pageCols : 1), TopRow());
            scrolled = true;
            return true;
        }
        // Ctrl scrolls a page and moves the cell by the same count: with pageCols 5, column 7
        // leads to 12 (Right) or 2 (Left).
        if (ctrl) {
            changeTopLeft(LeftCol() + sign * pageCols, TopRow());
            target.X += sign * pageCols;
        } else {
            target.X += sign;
        }
        return true;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        const int sign = key == VK_PRIOR ? -1 : 1;
        // Ctrl+PgUp or Ctrl+PgDn goes to the first or last visible row without scrolling: with
        // TopRow 10 and pageRows 20, that is row 10 or 29.
        if (ctrl) {
            target.Y = sign < 0 ? TopRow() : TopRow() + pageRows - 1;
            return true;
        }
        // The top row moves a page but not beyond MaxTopRow (or m_fixedRows if that is larger);
        // the cell moves a full page anyway. With TopRow 10, pageRows 20 and MaxTopRow 25, PgDn
        // sets the top row to 25 and moves row 12 to 32.
        changeTopLeft(LeftCol(), std::min(TopRow() + sign * pageRows, std::max(m_fixedRows, MaxTopRow())));
        target.Y += sign * pageRows;
        return true;
    }
    case VK_HOME:
        // Home and End move within the row, with goRowSelect within the column, and with Ctrl to
        // both corners.
        if (ctrl || rowSelect)
            target.Y = m_fixedRows;
        if (!rowSelect || ctrl)
            target.X = m_fixedCols;
        return true;
    case VK_END:
        if (ctrl || rowSelect)
            target.Y = RowCount() - 1;
        if (!rowSelect || ctrl)
            target.X = ColCount() - 1;
        return true;
    case VK_TAB: {
        if (!m_options.testFlag(goTabs))
            return false;
        const bool back = shift.testFlag(ssShift);
        if (rowSelect) {
            target.Y += back ? -1 : 1;
            return true;
        }
        // Along the row, then on to the next (previous) row; the first and
        // the last cell are the ends.
        if (back) {
            // Shift+Tab at the first scrollable column wraps to the last column of the row above;
            // at the first cell it stays.
            if (target.X > m_fixedCols)
                --target.X;
            else if (target.Y > m_fixedRows)
                target = {ColCount() - 1, target.Y - 1};
        } else {
            if (target.X < ColCount() - 1)
                ++target.X;
            else if (target.Y < RowCount() - 1)
                target = {m_fixedCols, target.Y + 1};
        }
        return true;
    }
    default:
        return false;
    }
}

void TCellGrid::GridKeyDown(std::uint16_t &key, TShiftState shift)
{
    // OnKeyDown may change the key; setting it to 0 swallows it.
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == 0)
        return;
    // Enter or F2 opens the editor instead of moving, unless it is already open.
    if ((key == platform::VK_RETURN || key == platform::VK_F2) && !m_editorMode) {
        ShowEditor();
        return;
    }
    TGridCoord target;
    bool scrolled = false;
    // Nothing moves when the key is unknown or keyTarget has only scrolled.
    if (!keyTarget(key, shift, target, scrolled) || scrolled)
        return;
    // Shift extends the range, except with Tab, where Shift means backwards. The third argument is
    // false to extend, as the drag selection passes it.
    const bool extend = shift.testFlag(platform::ssShift) && key != platform::VK_TAB
                        && m_options.testFlag(goRangeSelect) && !m_options.testFlag(goRowSelect);
    MoveColRow(target.X, target.Y, !extend, true);
}

void TCellGrid::GridKeyPress(QChar &key)
{
    // OnKeyPress may change the character or make it null to swallow it.
    if (OnKeyPress)
        OnKeyPress(this, key);
    if (key.isNull() || !key.isPrint() || m_editorMode)
        return;
    ShowEditor();
    // The key starts the text, the caret after it.
    if (TInplaceEditor *editor = CellEditor(); m_editorMode && editor != nullptr)
        editor->loadEditorText(QString(key));
}

// --- mouse ----------------------------------------------------------------------------------

void TCellGrid::mousePressEvent(QMouseEvent *event)
{
    // While the editor is open the press does not take the focus from it.
    if (focusPolicy() != Qt::NoFocus && !m_editorMode)
        setFocus(Qt::MouseFocusReason);
    TShiftState shift = platform::shiftState(event->modifiers(), event->buttons());
    // QWidget's default double-click handler calls mousePressEvent, so double clicks arrive here
    // too; they are marked with ssDouble.
    if (event->type() == QEvent::MouseButtonDblClick)
        shift |= platform::ssDouble;
    const QPoint p = event->position().toPoint();
    GridButtonDown(platform::mouseButton(event->button()), shift, p.x(), p.y());
}

void TCellGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    GridMouseMove(platform::shiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCellGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    GridButtonUp(platform::mouseButton(event->button()), platform::shiftState(event->modifiers(), event->buttons()),
                 p.x(), p.y());
}

void TCellGrid::wheelEvent(QWheelEvent *event)
{
    // Negative deltas (wheel towards the user) move down; a purely horizontal turn gives 0 and is
    // ignored. The event is accepted only if a handler says so.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    const TShiftState shift = platform::shiftState(event->modifiers(), event->buttons());
    const QPoint p = event->position().toPoint();
    const bool handled = delta < 0 ? GridWheelDown(shift, p) : GridWheelUp(shift, p);
    event->setAccepted(handled);
}

bool TCellGrid::GridWheelDown(TShiftState shift, QPoint pos)
{
    // Each wheel event moves the current row by exactly one.
    MoveColRow(Col(), Row() + 1, true, true);
    return true;
}

bool TCellGrid::GridWheelUp(TShiftState shift, QPoint pos)
{
    MoveColRow(Col(), Row() - 1, true, true);
    return true;
}

// Finds a column or row border under the pointer: column borders only within the fixed rows, row
// borders only within the fixed columns. On failure, state stays gsNormal and index -1.
void TCellGrid::GridCalcSizingState(int x, int y, TGridState &state, int &index, int &sizingPos, int &sizingOfs)
{
    state = gsNormal;
    index = -1;
    // The line after entry i lies at [far, far + LineWidth); the zone reaches
    // SizingZone pixels beyond it on both sides.
    const auto near = [this](int pos, int i, auto startOf, const TAxisSizes &axis) {
        // With m_lineWidth 1 and column 3 starting at 100 with width 64, the line is at 164, and
        // the zone runs from 164 - SizingZone up to 165 + SizingZone.
        const int far = startOf(i) + axis.size(i);
        return pos >= far - SizingZone && pos < far + m_lineWidth + SizingZone;
    };
    if (m_options.testFlag(goColSizing) && y >= 0 && y < fixedRowsExtent()) {
        const int hit = indexAtPixel(m_cols, m_fixedCols, LeftCol(), x);
        const auto startOf = [this](int c) { return colLeft(c); };
        // Tried in turn: the hit column, the one to its left (whose border may be under the
        // pointer), and the last column when the pointer is past all columns (hit < 0).
        for (const int c : {hit, hit - 1, hit < 0 ? ColCount() - 1 : -1}) {
            // Columns scrolled out of view, between the fixed ones and LeftCol, are skipped.
            if (c >= 0 && c < ColCount() && (c < m_fixedCols || c >= LeftCol()) && near(x, c, startOf, m_cols)) {
                state = gsColSizing;
                index = c;
                sizingPos = colLeft(c) + m_cols.size(c);
                // The grab offset keeps the border from jumping to the pointer while dragging.
                sizingOfs = x - sizingPos;
                return;
            }
        }
    }
    if (m_options.testFlag(goRowSizing) && x >= 0 && x < fixedColsExtent()) {
        const int hit = indexAtPixel(m_rows, m_fixedRows, TopRow(), y);
        const auto startOf = [this](int r) { return rowTop(r); };
        for (const int r : {hit, hit - 1, hit < 0 ? RowCount() - 1 : -1}) {
            if (r >= 0 && r < RowCount() && (r < m_fixedRows || r >= TopRow()) && near(y, r, startOf, m_rows)) {
                state = gsRowSizing;
                index = r;
                sizingPos = rowTop(r) + m_rows.size(r);
                sizingOfs = y - sizingPos;
                return;
            }
        }
    }
}

void TCellGrid::GridMouseDown(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    if (button != platform::mbLeft)
        return;
    // Sizing borders win over cells, then header moving, then selection.
    HideEditor();
    TGridState state = gsNormal;
    int index = -1;
    int pos = 0;
    int ofs = 0;
    GridCalcSizingState(x, y, state, index, pos, ofs);
    if (state == gsColSizing || state == gsRowSizing) {
        m_state = state;
        m_sizingIndex = index;
        m_sizingPos = pos;
        m_sizingOfs = ofs;
        // Kept so CancelSizing can restore the size from before the drag.
        m_sizingStart = state == gsColSizing ? m_cols.size(index) : m_rows.size(index);
        return;
    }
    const TGridCoord cell = MouseCoord(x, y);
    // The press was outside every cell.
    if (cell.X < 0)
        return;
    // A fixed-row cell over a scrollable column starts a column move; the column is only moved on
    // release.
    if (cell.Y < m_fixedRows && cell.X >= m_fixedCols && m_options.testFlag(goColMoving)) {
        m_state = gsColMoving;
        m_moveFrom = m_moveTo = cell.X;
        return;
    }
    if (cell.X < m_fixedCols && cell.Y >= m_fixedRows && m_options.testFlag(goRowMoving)) {
        m_state = gsRowMoving;
        m_moveFrom = m_moveTo = cell.Y;
        return;
    }
    // Other fixed cells (the corner, or headers without moving) do nothing.
    if (cell.X < m_fixedCols || cell.Y < m_fixedRows)
        return;
    const bool range = m_options.testFlag(goRangeSelect) && !m_options.testFlag(goRowSelect);
    const bool extend = range && shift.testFlag(platform::ssShift);
    MoveColRow(cell.X, cell.Y, !extend, true);
    // A double click opens the editor on the new cell and starts no drag selection.
    if (shift.testFlag(platform::ssDouble)) {
        ShowEditor();
        return;
    }
    if (range)
        m_state = gsSelecting;
}

void TCellGrid::GridMouseMove(TShiftState shift, int x, int y)
{
    switch (m_state) {
    case gsColSizing:
        // The size follows the pointer less the grab offset: with colLeft 100, offset 2 and x 150,
        // the width becomes 48.
        m_cols.setSize(m_sizingIndex, x - m_sizingOfs - colLeft(m_sizingIndex));
        layoutScrollBars();
        InvalidateGrid();
        return;
    case gsRowSizing:
        m_rows.setSize(m_sizingIndex, y - m_sizingOfs - rowTop(m_sizingIndex));
        layoutScrollBars();
        InvalidateGrid();
        return;
    case gsColMoving: {
        // The pointer is clamped so a drag outside the widget still names an edge cell; fixed
        // columns leave the last target unchanged.
        const int col = indexAtPixel(m_cols, m_fixedCols, LeftCol(), std::clamp(x, 0, ClientWidth() - 1));
        if (col >= m_fixedCols)
            m_moveTo = col;
        return;
    }
    case gsRowMoving: {
        const int row = indexAtPixel(m_rows, m_fixedRows, TopRow(), std::clamp(y, 0, ClientHeight() - 1));
        if (row >= m_fixedRows)
            m_moveTo = row;
        return;
    }
    case gsSelecting: {
        // Past an edge the selection grows by one cell, scrolling with it.
        const auto target = [this](int pos, int limit, int fixedExtent, int current, int first, int visible,
                                   const TAxisSizes &axis, int fixedCount) {
            // Beyond the far edge the target is first + visible. Over the fixed area it is the
            // cell before first if scrolled, else the current one. Past the last cell it is the
            // last index.
            if (pos >= limit)
                return first + visible;
            if (pos < fixedExtent)
                return first > fixedCount ? first - 1 : current;
            const int i = indexAtPixel(axis, fixedCount, first, pos);
            return i < 0 ? axis.count() - 1 : i;
        };
        const int col =
            target(x, ClientWidth(), fixedColsExtent(), Col(), LeftCol(), VisibleColCount(), m_cols, m_fixedCols);
        const int row =
            target(y, ClientHeight(), fixedRowsExtent(), Row(), TopRow(), VisibleRowCount(), m_rows, m_fixedRows);
        MoveColRow(col, row, false, true);
        return;
    }
    default: {
        // Outside any drag, only the cursor shows whether a border can be sized.
        TGridState state = gsNormal;
        int index = -1;
        int pos = 0;
        int ofs = 0;
        GridCalcSizingState(x, y, state, index, pos, ofs);
        setCursor(state == gsColSizing ? Qt::SplitHCursor : state == gsRowSizing ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    }
}

void TCellGrid::GridMouseUp(platform::TMouseButton button, TShiftState shift, int x, int y)
{
    if (button != platform::mbLeft)
        return;
    finishMouseState(x, y);
}

void TCellGrid::CancelSizing()
{
    // The state is reset in every case; only sizing has a size to restore.
    const TGridState state = m_state;
    m_state = gsNormal;
    if (state != gsColSizing && state != gsRowSizing)
        return;
    (state == gsColSizing ? m_cols : m_rows).setSize(m_sizingIndex, m_sizingStart);
    layoutScrollBars();
    InvalidateGrid();
}

void TCellGrid::finishMouseState(int x, int y)
{
    const TGridState state = m_state;
    // Reset before the callbacks, so they see gsNormal. Sizes were applied while dragging and are
    // only reported here; moves happen only now.
    m_state = gsNormal;
    switch (state) {
    case gsColSizing:
        GridColWidthsChanged();
        break;
    case gsRowSizing:
        GridRowHeightsChanged();
        break;
    case gsColMoving:
        MoveColumn(m_moveFrom, m_moveTo);
        break;
    case gsRowMoving:
        MoveRow(m_moveFrom, m_moveTo);
        break;
    default:
        break;
    }
}

// --- focus ----------------------------------------------------------------------------------

// QWidget's own focus handlers repaint the whole widget; only the
// selection looks different with the focus, so only it is repainted (an
// editor taking the focus and giving it back would repaint every cell).
void TCellGrid::focusInEvent(QFocusEvent *event)
{
    event->accept();
    invalidateSelection(Selection());
    // With goAlwaysShowEditor, gaining the focus opens the editor.
    if (m_options.testFlag(goAlwaysShowEditor) && !m_editorMode)
        ShowEditor();
}

void TCellGrid::focusOutEvent(QFocusEvent *event)
{
    event->accept();
    invalidateSelection(Selection());
}

} // namespace controls
