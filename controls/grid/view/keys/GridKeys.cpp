// The string grid's keys while it has the focus: its own keys first (scroll
// only, opening the editor, check boxes, Home and End, stepping over fixed
// cells, appending, inserting and deleting rows, select all, the disjunct
// selections), then the base grid's walk with the cursor wrap, moving rows
// and skipping disabled rows.
#include "controls/base/CellText.h"
#include "controls/base/HtmlControls.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/GridSortFilter.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QKeyEvent>

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

bool isArrow(std::uint16_t key) { return key >= VK_LEFT && key <= VK_DOWN; }

// Ctrl with a letter types the letter's control character, as the
// keyboard does on the platform the grid was designed for.
QChar typedChar(const QKeyEvent *event, TShiftState shift)
{
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    QChar ch = text.front();
    if (shift.testFlag(ssCtrl) && !shift.testFlag(ssAlt)) {
        const QChar upper = ch.toUpper();
        if (upper >= u'A' && upper <= u'Z')
            ch = QChar(upper.unicode() - u'A' + 1);
    }
    return ch;
}

} // namespace

void TExStringGrid::keyPressEvent(QKeyEvent *event)
{
    // Escape without an editor to cancel is the form's: its Cancel button
    // takes it once the grid's own handlers have seen it.
    if (event->key() == Qt::Key_Escape && !EditorMode())
        event->ignore();
    platform::guarded([&] {
        const TShiftState shift = shiftState(event->modifiers());
        const std::uint16_t key = virtualKey(event->key());
        editState().keyTypesAnyway = false;
        if (key != 0 && !GridKeyDownMessage(key, shift) && !editState().keyTypesAnyway)
            return;
        // Alt with a key is a menu accelerator, not a character: the search
        // panel's buttons answer theirs, and one they do not know goes on to
        // the window.
        if (shift.testFlag(ssAlt) && !shift.testFlag(ssCtrl)) {
            if (!event->text().isEmpty() && !GridDialogChar(event->text().front()))
                event->ignore();
            return;
        }
        // A focused widget gets every character it is sent, so the grid has
        // no dialog codes to give: no key of a dialog passes it by.
        const QChar ch = typedChar(event, shift);
        if (!ch.isNull())
            GridCharMessage(ch, event->modifiers().testFlag(Qt::KeypadModifier), shift.testFlag(ssCtrl));
    });
}

void TExStringGrid::keyReleaseEvent(QKeyEvent *event)
{
    platform::guarded([&] {
        std::uint16_t key = virtualKey(event->key());
        GridKeyUp(key, shiftState(event->modifiers()));
    });
}

void TExStringGrid::fireKeyDown(std::uint16_t Key, TShiftState Shift)
{
    if (OnKeyDown) {
        std::uint16_t copy = Key;
        OnKeyDown(this, copy, Shift);
    }
}

// One key down in the grid: the key, the keys held and the place it was
// pressed at, and one step per kind of key. A step that returns true has
// eaten the key.
struct TExStringGrid::TKeyDown {
    TExStringGrid &grid;
    const std::uint16_t Key;
    const TShiftState Shift;
    const int R0;
    const TRealCol RC;
    const int L0;
    const bool ctrl;
    const bool shift;
    const bool alt;
    const bool rowSelect;
    const bool editKey;
    // A row-select grid keeps its columns in view while the rows move.
    const bool keepLeft;

    TKeyDown(TExStringGrid &g, std::uint16_t key, TShiftState keys)
        : grid(g), Key(key), Shift(keys), R0(g.Row()), RC(TRealCol(g.RealCol())), L0(g.LeftCol()),
          ctrl(keys.testFlag(ssCtrl)), shift(keys.testFlag(ssShift)), alt(keys.testFlag(ssAlt)),
          rowSelect(g.Options().testFlag(goRowSelect)), editKey(key == VK_RETURN || key == VK_F2),
          keepLeft((key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) && rowSelect
                   && g.LeftCol() != g.FixedCols() && g.m_navigation.KeepHorizScroll)
    {
    }

    // The key told to OnKeyDown and eaten.
    bool toldOnly()
    {
        grid.fireKeyDown(Key, Shift);
        return true;
    }
    // An edit key eaten on a cell that cannot be edited: its character
    // still comes, and the key press hears of it.
    bool eaten()
    {
        grid.editState().keyTypesAnyway = true;
        return toldOnly();
    }
    bool scrollOnly();
    bool editKeyTaken();
    bool rowSelectSideways();
    bool tab();
    bool walk();
    bool afterTheWalk();
    void disjunctSelection();
    void selectionChanged();
};

// Only the view moves; the current cell stays.
bool TExStringGrid::TKeyDown::scrollOnly()
{
    if (!grid.m_navigation.MoveScrollOnly
        || !(Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN))
        return false;
    const int visible = grid.VisibleRowCount();
    const int fixedRows = grid.FixedRows();
    const int top = grid.TopRow();
    switch (Key) {
    case VK_PRIOR:
        grid.setTopRow(top > visible + fixedRows ? top - visible : fixedRows);
        break;
    case VK_NEXT:
        if (top + visible < grid.RowCount())
            grid.setTopRow(std::min(top + visible, grid.MaxTopRow()));
        break;
    case VK_END:
        grid.setTopRow(std::max(fixedRows, grid.RowCount() - visible));
        break;
    case VK_HOME:
        grid.setTopRow(fixedRows);
        break;
    case VK_UP:
        if (top > fixedRows)
            grid.setTopRow(top - 1);
        break;
    default:
        if (top + visible < grid.RowCount())
            grid.setTopRow(top + 1);
        break;
    }
    return true;
}

// Enter and F2 switch editing on where the settings let them, open a
// cell's form controls, and are only told on a cell that cannot be edited.
bool TExStringGrid::TKeyDown::editKeyTaken()
{
    if (grid.m_mouseActions.EditOnDblClickOnly && editKey && !grid.Options().testFlag(goEditing)) {
        const bool range = grid.m_mouseActions.RangeSelectAndEdit;
        grid.m_mouseActions.RangeSelectAndEdit = true;
        const bool editable = grid.IsEditable(RC.v, grid.Row());
        grid.m_mouseActions.RangeSelectAndEdit = range;
        if (editable)
            grid.setOptions(grid.Options() | goEditing);
    }
    if (grid.m_mouseActions.RangeSelectAndEdit && !grid.Options().testFlag(goEditing) && editKey) {
        if (!grid.IsEditable(RC.v, grid.Row()))
            return eaten();
        grid.setOptions(grid.Options() | goEditing);
        grid.ShowInplaceEdit();
    }
    if (editKey) {
        if (grid.Options().testFlag(goEditing) && !grid.IsEditable(RC.v, grid.Row()))
            return eaten();
        // A cell shown with form controls keeps the key: its controls open
        // under the mouse.
        const QString text = grid.Cells(RC.v, grid.Row());
        if (GetCellTextKind(text, grid.Appearance().EnableHTML) == ckHtml && HasHtmlControl(text))
            return true;
    }
    // Enter on a cell that cannot be edited is only told. A form has no key
    // preview to hand the key to: one that wants the grid's keys first
    // watches them with an event filter, which sees them before this.
    if (Key == VK_RETURN && !grid.IsEditable(RC.v, grid.Row()))
        return eaten();
    return false;
}

// Row-select grids scroll sideways instead of moving a column.
bool TExStringGrid::TKeyDown::rowSelectSideways()
{
    if (!rowSelect || grid.IsNode(grid.Row()) || grid.VisibleColCount() >= grid.ColCount()
        || !(Key == VK_LEFT || Key == VK_RIGHT))
        return false;
    const bool scroll = !grid.m_navigation.LeftRightRowSelect || ctrl;
    if (scroll) {
        if (Key == VK_LEFT && grid.LeftCol() > grid.FixedCols())
            grid.setLeftCol(grid.LeftCol() - 1);
        else if (Key == VK_RIGHT && grid.LeftCol() + grid.VisibleColCount() < grid.ColCount())
            grid.setLeftCol(grid.LeftCol() + 1);
    }
    if (!grid.m_navigation.LeftRightRowSelect)
        return toldOnly();
    return false;
}

// Tab moves by the Tab advance when the grid takes tabs. The key is not
// eaten: its character follows, and the key press hears of it.
bool TExStringGrid::TKeyDown::tab()
{
    if (Key != VK_TAB || !grid.Options().testFlag(goTabs))
        return false;
    grid.AdvanceAfterEdit(shift);
    selectionChanged();
    grid.editState().keyTypesAnyway = true;
    return true;
}

// The base grid's walk, after stepping over fixed cells and appending a row
// below the last; true when the search panel kept the key instead.
bool TExStringGrid::TKeyDown::walk()
{
    std::uint16_t key = Key;
    if (grid.m_navigation.SkipFixedCells)
        grid.skipFixedCells(key, Shift);
    if (grid.m_navigation.AppendOnArrowDown && Key == VK_DOWN && grid.IsLastDataRow())
        grid.AppendAutoRow();
    // The selection's frame is drawn again where those steps moved it; the
    // change is still told once the key is done.
    if (grid.SelectionRectangle() && grid.Selection() != grid.editState().moveSelection)
        grid.InvalidateCellRange(grid.Selection());
    const int T0 = grid.TopRow();
    if (grid.searchPanelKeyStops(Key))
        return toldOnly();
    if (keepLeft)
        grid.BeginUpdate();
    if (key != 0)
        grid.GridKeyDown(key, Shift);
    grid.searchPanelKeyDone(Key, T0);
    if (keepLeft) {
        grid.setLeftCol(L0);
        grid.EndUpdate();
    }
    return false;
}

// The clipboard's shortcuts, Insert and Ctrl+A after the walk.
bool TExStringGrid::TKeyDown::afterTheWalk()
{
    if (grid.clipboardShortCut(Key, Shift))
        return true;
    if (Key == VK_INSERT && grid.m_navigation.AllowInsertRow && !ctrl && !shift && !alt)
        grid.insertRowKey();
    if (Key == 'A' && ctrl) {
        if (rowSelect || grid.Options().testFlag(goRangeSelect))
            grid.selectAllKey();
        return true;
    }
    return false;
}

// The disjunct rows and columns follow the arrows; Space toggles the
// current one.
void TExStringGrid::TKeyDown::disjunctSelection()
{
    const TMouseActions &actions = grid.m_mouseActions;
    const int KR =
        actions.DisjunctRowSelect && actions.RowSelectPersistent ? grid.RealRowIndex(grid.Row()) : grid.Row();
    if (Key >= VK_PRIOR && Key <= VK_DOWN) {
        if (actions.DisjunctRowSelect) {
            if (!shift && !ctrl)
                grid.ClearRowSelect();
            if (shift)
                grid.SelectionToRowSelect(true);
            else
                grid.setRowSelect(KR, true);
        }
        if (actions.DisjunctColSelect) {
            if (!shift && !ctrl)
                grid.ClearColSelect();
            if (shift)
                grid.SelectionToColSelect(true);
            else
                grid.setColSelect(grid.Col(), true);
        }
    }
    if (Key == VK_SPACE) {
        if (actions.DisjunctRowSelect)
            grid.setRowSelect(KR, !grid.RowSelect(KR));
        if (actions.DisjunctColSelect)
            grid.setColSelect(grid.Col(), !grid.ColSelect(grid.Col()));
    }
}

// OnSelectionChanged once for what the key changed.
void TExStringGrid::TKeyDown::selectionChanged()
{
    auto &st = grid.editState();
    const TGridRect now = grid.Selection();
    if (now != st.moveSelection) {
        grid.DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
        st.moveSelection = now;
    }
}

bool TExStringGrid::GridKeyDownMessage(std::uint16_t Key, TShiftState Shift)
{
    auto &st = editState();
    st.moveSelection = Selection();
    st.keySelection = st.moveSelection;
    TKeyDown key(*this, Key, Shift);
    if (key.scrollOnly())
        return false;
    if (Key == 'F' && key.ctrl)
        SearchFooterFocusKey();
    if (key.editKeyTaken())
        return false;
    if ((Key == VK_SPACE || Key == VK_RETURN) && IsClickControlCell(key.RC.v, Row()))
        clickControlKey(Key, key.RC);
    if ((Key == VK_HOME || Key == VK_END) && homeEndKey(Key, Shift, key.R0, key.L0))
        return false;
    nodeKey(Key);
    if (key.rowSelectSideways() || key.tab() || key.walk() || key.afterTheWalk())
        return false;
    key.disjunctSelection();
    if (Key == VK_DELETE && m_navigation.AllowDeleteRow && !key.alt)
        deleteRowKey();
    if (key.editKey) {
        SaveOldCellText(Col(), Row());
        // A cell whose controls are not drawn opens its first typed one.
        if (HasHtmlControl(Cells(key.RC.v, Row())))
            EditNextCellControl(Col(), Row(), QString());
        if (Key == VK_F2)
            F2KeyHook();
    }
    key.selectionChanged();
    return true;
}

bool TExStringGrid::homeEndKey(std::uint16_t Key, TShiftState Shift, int R0, int L0)
{
    const bool ctrl = Shift.testFlag(ssCtrl);
    const bool shift = Shift.testFlag(ssShift);
    const bool home = Key == VK_HOME;
    const THomeEndAction mode = m_navigation.HomeEndKey;
    const bool tooSmall = FFixedRowAlways && RowCount() == 1;
    const auto rowModeSelection = [&] {
        if (m_mouseActions.DisjunctRowSelect && !shift) {
            ClearRowSelect();
            SelectionToRowSelect(false);
        }
        if (shift) {
            setSelection(TGridRect{0, R0, ColCount() - 1, Row()});
            if (m_mouseActions.DisjunctRowSelect)
                SelectionToRowSelect(false);
        }
        if (Options().testFlag(goRowSelect) && m_navigation.KeepHorizScroll) {
            StartUpdate();
            setLeftCol(L0);
            ResetUpdate();
        }
    };
    if (mode == THomeEndAction::heFirstLastCell && !ctrl) {
        if (home)
            MoveColRow(FixedCols(), FixedRows(), true, true);
        else
            MoveColRow(ColCount() - 1, RowCount() - 1, true, true);
        SnapToBaseCell();
    } else if (mode == THomeEndAction::heFirstLastRow && !ctrl) {
        if (tooSmall)
            return false;
        if (home) {
            setRow(FixedRows());
        } else {
            if (m_fixedFooters > 0 && !FloatingFooterVisible())
                setTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
            setRow(FloatingFooterVisible() && RowCount() > 2 ? RowCount() - 2 : RowCount() - m_fixedFooters - 1);
        }
        SnapToBaseCell();
        rowModeSelection();
        if (!home && FloatingFooterVisible())
            setTopRow(std::max(FixedRows(), RowCount() - VisibleRowCount()));
    } else if (mode == THomeEndAction::heFirstLastColumn && ctrl && home) {
        setRow(FixedRows());
        // A row without a navigable cell keeps the column.
        if (const int c = FirstNavigableCol(Row()); c >= 0)
            setCol(c);
        SnapToBaseCell();
        setLeftCol(FirstNormalCol());
    } else if (mode == THomeEndAction::heFirstLastColumn && !ctrl && !Options().testFlag(goRowSelect)) {
        if (tooSmall)
            return false;
        if (shift) {
            setSelection(TGridRect{Col(), Row(), home ? FixedCols() : ColCount() - m_fixedRightCols - 1, Row()});
            InvalidateRow(Row());
        } else if (home) {
            if (const int c = FirstNavigableCol(Row()); c >= 0)
                setCol(c);
            SnapToBaseCell();
            setLeftCol(FirstNormalCol());
        } else {
            setCol(ColCount() - 1);
            SnapToBaseCell();
            setLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
        }
    } else {
        return false;
    }
    fireKeyDown(Key, Shift);
    return true;
}

bool TExStringGrid::skipFixedCells(std::uint16_t &Key, TShiftState Shift)
{
    const bool rtl = RightToLeft();
    const std::uint16_t right = rtl ? VK_LEFT : VK_RIGHT;
    const std::uint16_t left = rtl ? VK_RIGHT : VK_LEFT;
    const bool rowSelect = Options().testFlag(goRowSelect);
    const int lastCol = ColCount() - m_fixedRightCols;
    const int lastRow = RowCount() - m_fixedFooters;
    if (Key == right && Col() < lastCol && Col() + 1 < ColCount() && IsFixed(Col() + 1, Row())) {
        int c = Col() + 1;
        while (c < lastCol && IsFixed(c, Row()))
            ++c;
        if (c < lastCol && !IsFixed(c, Row()))
            setCol(c);
    } else if (Key == left && Col() > FixedCols() && IsFixed(Col() - 1, Row())) {
        int c = Col() - 1;
        while (c >= FixedCols() && IsFixed(c, Row()))
            --c;
        if (c >= FixedCols() && !IsFixed(c, Row()))
            setCol(c);
    } else if (Key == VK_UP && Row() > FixedRows() && IsFixed(Col(), Row() - 1)) {
        if (rowSelect) {
            setRow(Row() - 1);
        } else {
            int r = Row() - 1;
            while (r >= FixedRows() && IsFixed(Col(), r))
                --r;
            if (r >= FixedRows() && !IsFixed(Col(), r))
                setRow(r);
        }
    } else if (Key == VK_DOWN && Row() < lastRow && Row() + 1 < RowCount() && IsFixed(Col(), Row() + 1)) {
        if (rowSelect) {
            if (Row() + 1 < lastRow)
                setRow(Row() + 1);
        } else {
            int r = Row() + 1;
            while (r < lastRow && IsFixed(Col(), r))
                ++r;
            if (r < lastRow && !IsFixed(Col(), r))
                setRow(r);
        }
    } else {
        return false;
    }
    fireKeyDown(Key, Shift);
    Key = 0;
    return true;
}

void TExStringGrid::GridKeyDown(std::uint16_t &Key, TShiftState Shift)
{
    auto &st = editState();
    st.lastKeyCell = TGridCoord{Col(), Row()};
    const int R1 = Row();
    const std::uint16_t pressed = Key;
    // The rows to move are those selected as the key went down: the base
    // walk takes the current cell along with Ctrl as well.
    const TGridRect sel = Selection();
    TBaseGrid::GridKeyDown(Key, Shift);
    if (m_navigation.CursorMoveRows && Shift.testFlag(ssCtrl) && (pressed == VK_DOWN || pressed == VK_UP)) {
        const int T = std::min(sel.Top, sel.Bottom);
        const int B = std::max(sel.Top, sel.Bottom);
        const int step = pressed == VK_DOWN ? 1 : -1;
        if ((pressed == VK_DOWN && B < RowCount() - 1) || (pressed == VK_UP && T > FixedRows())) {
            if (T == B) {
                MoveRow(T, T + step);
                setRow(R1 + step);
            } else {
                // A block of rows moves whole, and the selection with it.
                MoveRows(T, T + step, B - T + 1);
                setSelection({FixedCols(), T + step, ColCount() - 1, B + step});
            }
        }
    }
    // The cursor wraps at the grid's edges.
    const TCursorAdvance wrap = m_navigation.CursorAdvance;
    if (wrap == TCursorAdvance::caLoop || wrap == TCursorAdvance::caSnake) {
        const bool snake = wrap == TCursorAdvance::caSnake;
        const TGridCoord from = st.lastKeyCell;
        if (pressed == VK_LEFT && from.X == FixedCols()) {
            const int row = snake && Row() > FixedRows() ? Row() - 1 : Row();
            MoveColRow(ColCount() - m_fixedRightCols - 1, row, true, true);
        } else if (pressed == VK_UP && from.Y == FixedRows()) {
            const int col = snake && Col() > FixedCols() ? Col() - 1 : Col();
            MoveColRow(col, RowCount() - m_fixedFooters - 1, true, true);
        } else if (pressed == VK_RIGHT && from.X == ColCount() - 1) {
            const int row = snake && Row() < RowCount() - m_fixedFooters - 1 ? Row() + 1 : Row();
            MoveColRow(FixedCols(), row, true, true);
        } else if (pressed == VK_DOWN && from.Y == RowCount() - 1) {
            const int col = snake && Col() < ColCount() - m_fixedRightCols - 1 ? Col() + 1 : Col();
            MoveColRow(col, FixedRows(), true, true);
        }
    }
    // The base walk stops before a disabled row; the cursor jumps over it.
    if (m_selection->useEnabledRows && m_navigation.SkipDisabledRows && Row() == R1) {
        if (pressed == VK_UP && R1 > FixedRows()) {
            int r = R1 - 1;
            while (r > FixedRows() && !RowEnabled(r))
                --r;
            if (RowEnabled(r))
                setRow(r);
        } else if (pressed == VK_DOWN && R1 < RowCount() - 1) {
            int r = R1 + 1;
            while (r < RowCount() - 1 && !RowEnabled(r))
                ++r;
            if (RowEnabled(r))
                setRow(r);
        }
    }
    syncGridSelection();
}

QString TExStringGrid::IncrSearchText() const { return sortFilter().SearchInc; }

void TExStringGrid::setIncrSearchText(const QString &Text)
{
    TGridSortFilter &sf = sortFilter();
    sf.SearchInc = Text;
    sf.SearchTics = 0;
}

void TExStringGrid::GridKeyPress(QChar &Key)
{
    if (Key == QChar(27)) {
        if (Options().testFlag(goEditing) && editSession().isOpen())
            FlushCellCache();
        if (OnKeyPress)
            OnKeyPress(this, Key);
        return;
    }
    if (Key == u'\r' && !m_navigation.AdvanceOnEnter && !IsEditable(RealCol(), Row())) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Key = QChar();
        return;
    }
    // The editors advance after their own Enter; here only a click-control
    // cell does (the grid itself has the focus while it gets a key press).
    if (Key == u'\r' && IsClickControlCell(RealCol(), Row()) && enterAdvance(Key))
        return;
    lookupTyping(Key);
    TBaseGrid::GridKeyPress(Key);
}

void TExStringGrid::GridKeyUp(std::uint16_t &Key, TShiftState Shift)
{
    auto &st = editState();
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || isArrow(Key) || Key == VK_INSERT || Key == VK_DELETE)
        sortFilter().SearchInc.clear();
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
    if (m_navigation.AlwaysEdit && (isArrow(Key) || (Key == VK_TAB && Options().testFlag(goTabs))) && !EditorMode()
        && !IsClickControlCell(RealCol(), Row()))
        ShowInplaceEdit();
    const TGridRect now = Selection();
    if (now != st.moveSelection && (Key == VK_TAB || isArrow(Key))) {
        DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
        st.moveSelection = now;
    }
    if (m_mouseActions.DisjunctCellSelect && !Options().testFlag(goEditing))
        disjunctCellKey(Key, Shift);
}

void TExStringGrid::disjunctCellKey(std::uint16_t Key, TShiftState Shift)
{
    const auto normal = [](TGridRect r) {
        return TGridRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                         std::max(r.Top, r.Bottom)};
    };
    const TGridRect before = normal(editState().keySelection);
    const TGridRect now = normal(Selection());
    const auto addSelection = [&](int exceptCol, int exceptRow) {
        for (int c = now.Left; c <= now.Right; ++c)
            for (int r = now.Top; r <= now.Bottom; ++r)
                if (c != exceptCol || r != exceptRow)
                    setSelectedCells(c, r, true);
    };
    if (Shift.testFlag(ssShift)) {
        for (int c = before.Left; c <= before.Right; ++c)
            for (int r = before.Top; r <= before.Bottom; ++r)
                setSelectedCells(c, r, false);
        addSelection(Col(), Row());
    }
    if (Key != VK_SPACE)
        return;
    const TGridCoord base = BaseCell(RealCol(), Row());
    const int x = DisplColIndex(base.X);
    if (!IsFixed(x, base.Y)) {
        bool canSelect = true;
        if (OnSelectCell)
            OnSelectCell(this, x, base.Y, canSelect);
        if (!canSelect)
            return;
        if (Shift.testFlag(ssCtrl)) {
            setSelectedCells(x, base.Y, !SelectedCells(x, base.Y));
        } else {
            std::vector<TGridCoord> old;
            for (int i = 0, n = SelectedCellsCount(); i < n; ++i)
                old.push_back(SelectedCell(i));
            for (const TGridCoord &cell : old)
                setSelectedCells(cell.X, cell.Y, false);
            setSelectedCells(x, base.Y, true);
        }
    }
    if (now.Left != now.Right || now.Top != now.Bottom)
        addSelection(x, base.Y);
    RepaintCell(Col(), Row());
}

} // namespace controls
