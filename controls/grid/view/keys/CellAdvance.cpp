// Moving the current cell on after Enter and Tab, by the navigation
// settings: the Enter advance may append a row or a column and skips
// read-only cells; the Tab advance walks over cells that cannot be entered
// and merged areas, and may hand the focus to the next control at the end.
// Both stop after one round through the grid when nothing can be entered.
#include "controls/grid/model/FloatingFooter.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/ScopeGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace controls {

using platform::TShiftState;

namespace {

// Sets a value for a scope and puts the old one back however it is left.
template <typename T>
struct TScopedValue {
    T &ref;
    T old;
    TScopedValue(T &r, T v) : ref(r), old(r) { r = v; }
    ~TScopedValue() { ref = old; }
    TScopedValue(const TScopedValue &) = delete;
    TScopedValue &operator=(const TScopedValue &) = delete;
};

// The plain text kinds: the editor of the cell left stays up only for these.
bool isPlainTextEditor(TEditorType k)
{
    switch (k) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
    case edPositiveFloat:
        return true;
    default:
        return false;
    }
}

} // namespace

int TExStringGrid::VisibleFixedRightCols() const
{
    if (NumHiddenColumns() == 0)
        return m_fixedRightCols;
    // The fixed right columns are the store's last ones, hidden or not.
    int visible = 0;
    const TRealCol last(ColCount() + NumHiddenColumns() - 1);
    for (TRealCol c = last; c > last - m_fixedRightCols && c.v >= 0; --c)
        if (!IsHiddenColumn(c.v))
            ++visible;
    return visible;
}

void TExStringGrid::SimulateCellClick(int ACol, int ARow)
{
    const platform::TRect r = CellRect(ACol, ARow);
    const int X = r.Left + 2;
    const int Y = r.Top + 2;
    TScopedValue force(FForceSel, true);
    // Only the cell grid's own press and release: the owner hears of no
    // mouse press and no cell click, and the editor opens as on a second
    // click.
    TScopedValue<TGridMouseEvent> noDown(OnMouseDown, nullptr);
    TScopedValue<TGridMouseEvent> noUp(OnMouseUp, nullptr);
    int pressCol = -1;
    int pressRow = -1;
    MouseToCell(X, Y, pressCol, pressRow);
    const bool again = cellGridSecondPress(platform::mbLeft, pressCol, pressRow);
    TBaseGrid::GridMouseDown(platform::mbLeft, {}, X, Y);
    if (again)
        cellGridSecondPressDone(pressCol, pressRow);
    TBaseGrid::GridMouseUp(platform::mbLeft, {}, X, Y);
}

// --- the Enter advance -----------------------------------------------------------------------

bool TExStringGrid::AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Recursive,
                                      bool ShowEditor)
{
    if (!m_navigation.AdvanceOnEnter && !Force)
        return false;
    if (!Recursive) {
        FAECol = ACol;
        FAERow = ARow;
    }
    return advanceStep(ACol, ARow, Force, AutoEdit, Forward, ShowEditor, 0);
}

// One step of the Enter advance from a cell: the next cell by the
// direction, entering it, and the editor there.
struct TExStringGrid::TEnterAdvance {
    TExStringGrid &grid;
    // The cell the advance starts from, as shown.
    const TDisplCol C0;
    const TDisplRow R0;
    int C;
    int R;
    const TGridCoord S;
    const int fnc;
    const int lastData;
    const TAdvanceDirection dir;
    const bool loop;

    TEnterAdvance(TExStringGrid &g, int ACol, int ARow)
        : grid(g), C0(ACol), R0(ARow), C(ACol), R(ARow), S(g.CellSpan(g.RealColIndex(ACol), ARow)),
          fnc(g.FirstNormalCol()), lastData(g.RowCount() - g.m_fixedFooters - 1), dir(g.m_navigation.AdvanceDirection),
          loop(g.m_navigation.AdvanceOnEnterLoop)
    {
    }

    bool targetFound(bool Forward);
    bool forwardAcross();
    void forwardDown();
    void backward();
    bool stopsOnTarget();
    void showEditorThere(bool AutoEdit);
};

// The next cell by the direction; false when there is none to move to.
bool TExStringGrid::TEnterAdvance::targetFound(bool Forward)
{
    if (Forward && (dir == TAdvanceDirection::adLeftRight || dir == TAdvanceDirection::adLeftRightInRow)) {
        if (!forwardAcross())
            return false;
    } else if (Forward) {
        forwardDown();
    } else {
        backward();
    }
    // A target outside the cells (a grid without data rows or columns) is no move.
    return !(C < 0 || R < 0 || C >= grid.ColCount() || R >= grid.RowCount());
}

// Right along the row, then to the next row, appending one at the end when
// the settings say so; false when the appended row has nothing to edit.
bool TExStringGrid::TEnterAdvance::forwardAcross()
{
    if (C + S.X < grid.ColCount() - grid.VisibleFixedRightCols() - 1) {
        C += S.X + 1;
    } else if (dir == TAdvanceDirection::adLeftRightInRow) {
        if (loop)
            C = fnc;
    } else if (R != lastData) {
        ++R;
        C = fnc;
    } else if (grid.m_navigation.AdvanceInsert) {
        bool canAdd = true;
        grid.DoCanAddRow(canAdd);
        C = fnc;
        if (canAdd) {
            grid.AddRow();
            ++R;
            if (grid.OnAutoAddRow)
                grid.OnAutoAddRow(&grid, grid.RowCount() - grid.m_fixedFooters - 1);
            bool anyEditable = false;
            for (int c = grid.FixedCols(); c < grid.ColCount() && !anyEditable; ++c)
                anyEditable = grid.IsEditable(grid.RealColIndex(c), R);
            if (!anyEditable)
                return false;
        }
    } else if (loop) {
        C = fnc;
        R = grid.FixedRows();
    }
    return true;
}

// Down the column, then to the top of the next one, appending a column at
// the end when the settings say so.
void TExStringGrid::TEnterAdvance::forwardDown()
{
    if (R != lastData) {
        ++R;
    } else if (dir == TAdvanceDirection::adTopBottomInCol) {
        R = grid.FixedRows();
    } else if (C + 1 != grid.ColCount() - grid.m_fixedRightCols) {
        R = grid.FixedRows();
        ++C;
        if (C >= grid.ColCount())
            C = fnc;
    } else if (grid.m_navigation.AdvanceInsert) {
        grid.setColCount(grid.ColCount() + 1);
        C += S.X + 1;
        R = grid.FixedRows();
        if (grid.OnAutoInsertCol)
            grid.OnAutoInsertCol(&grid, grid.ColCount() - grid.m_fixedRightCols - 1);
    } else {
        C = fnc;
        R = grid.FixedRows();
    }
    if (dir == TAdvanceDirection::adTopBottom)
        grid.update();
}

// Back along the row or up the column, wrapping to the end before.
void TExStringGrid::TEnterAdvance::backward()
{
    if (dir == TAdvanceDirection::adLeftRight) {
        if (C > fnc) {
            --C;
        } else {
            R = R > grid.FixedRows() ? R - 1 : lastData;
            C = grid.ColCount() - grid.m_fixedRightCols - 1;
        }
    } else if (dir == TAdvanceDirection::adTopBottom) {
        if (R > grid.FixedRows()) {
            --R;
        } else {
            C = C > fnc ? C - 1 : grid.ColCount() - grid.m_fixedRightCols - 1;
            R = lastData;
        }
    }
}

// An editable target is entered once the owner lets the advance go there;
// false for a read-only one the advance steps over.
bool TExStringGrid::TEnterAdvance::stopsOnTarget()
{
    bool editable = true;
    grid.CheckCellEditable(grid.RealColIndex(C), R, editable);
    if (editable) {
        bool allow = true;
        int newRow = R;
        int newCol = C;
        if (grid.OnAutoAdvance)
            grid.OnAutoAdvance(&grid, grid.FAERow, grid.FAECol, newRow, newCol, allow);
        C = newCol;
        R = newRow;
        if (allow && grid.OnCellChanging)
            grid.OnCellChanging(&grid, grid.FAERow, grid.FAECol, R, C, allow);
        TScopedValue disable(grid.FDisableChange, true);
        if (allow && C >= 0 && R >= 0) {
            grid.setCol(C);
            grid.setRow(R);
        } else {
            grid.CanSelectCell(C0.v, R0.v);
        }
        return true;
    }
    if (grid.m_navigation.AdvanceSkipReadOnlyCells)
        return false;
    grid.setCol(C);
    grid.setRow(R);
    return true;
}

// The editor of the cell reached, by the auto-edit setting; a click-control
// cell is pressed as a click would.
void TExStringGrid::TEnterAdvance::showEditorThere(bool AutoEdit)
{
    const bool clickControl = grid.IsClickControlCell(grid.RealColIndex(C), R);
    if ((AutoEdit && grid.m_navigation.AdvanceAutoEdit) || clickControl) {
        if (!grid.IsEditable(grid.RealColIndex(C), R))
            return;
        grid.ShowEditor();
        if (clickControl) {
            // A handler of the click may delete the grid: nothing then
            // touches it again, the setting put back included.
            QPointer<TExStringGrid> alive(&grid);
            {
                const bool formerDisable = grid.FDisableChange;
                grid.FDisableChange = true;
                const platform::Finally restore([&] {
                    if (alive)
                        grid.FDisableChange = formerDisable;
                });
                grid.setCol(C0.v);
                grid.setRow(R0.v);
                grid.setCol(C);
                grid.setRow(R);
                const platform::TRect r = grid.CellRect(C, R);
                if (!grid.IsClickControlCell(grid.realOf(C0).v, R0.v)) {
                    const int X = r.Left + 2;
                    const int Y = r.Top + 2;
                    // The control under the point is clicked as by the mouse.
                    if (!grid.clickThroughMouseMethods(X, Y))
                        return;
                    if (grid.m_navigation.AdvanceDirection != TAdvanceDirection::adLeftRight)
                        grid.HideEditor();
                }
            }
            bool allow = true;
            if (grid.OnCellChanging)
                grid.OnCellChanging(&grid, R0.v, C0.v, grid.Row(), grid.Col(), allow);
            TEditorType kind = grid.DefaultEditor();
            // The editor type is kept by the store's column, as the edit asks it.
            grid.DoGetEditorType(grid.realOf(C0).v, R0.v, kind);
            if (!isPlainTextEditor(kind))
                grid.HideEditor();
        }
    }
    if (grid.m_mouseActions.DisjunctRowSelect) {
        grid.ClearRowSelect();
        grid.setRowSelect(grid.Row(), true);
    }
}

bool TExStringGrid::advanceStep(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool ShowEditor, int Depth)
{
    if (m_mouseActions.RangeSelectAndEdit && !Options().testFlag(goEditing))
        setOptions(Options() | goEditing);
    editState().startEditChar = QChar();
    TEnterAdvance step(*this, ACol, ARow);
    if (!step.targetFound(Forward))
        return false;
    if (!step.stopsOnTarget()) {
        // Every cell visited once and none to stop on: the advance ends here.
        if (Depth >= ColCount() * RowCount())
            return false;
        return advanceStep(step.C, step.R, Force, AutoEdit, Forward, ShowEditor, Depth + 1);
    }
    if (ShowEditor)
        step.showEditorThere(AutoEdit);
    return true;
}

// --- the Tab advance -------------------------------------------------------------------------

// One step of the Tab advance from the current cell, by the Tab direction:
// the walk over cells that cannot be entered and merged areas, appending a
// row or handing the focus on at the end.
struct TExStringGrid::TTabAdvance {
    // How the walk forward along the rows ended.
    enum class TAcross { carryOn, stepAgain, stop };

    TExStringGrid &grid;
    // Every cell tried once and none to stop on: the advance ends here.
    const bool again;
    const int fnc;
    const int vfrc;
    const int lastData;
    bool answer = true;

    TTabAdvance(TExStringGrid &g, int Depth)
        : grid(g), again(Depth < g.ColCount() * g.RowCount()), fnc(g.FirstNormalCol()), vfrc(g.VisibleFixedRightCols()),
          lastData(g.RowCount() - g.m_fixedFooters - 1)
    {
    }

    void single(int c, int r) { grid.setSelection(TGridRect{c, r, c, r}); }
    void endOfGrid();
    void backwardAcross();
    void backwardDown();
    void forwardDown();
    TAcross forwardAcross();
    TAcross alongTheRow(TGridCoord S, int E);
    TAcross toTheNextRow();
    void pastTheLastRow();
};

// The end of the grid hands the focus to the next control, when it says so.
void TExStringGrid::TTabAdvance::endOfGrid()
{
    if (grid.parentWidget() != nullptr && grid.m_navigation.TabToNextAtEnd) {
        QCoreApplication::postEvent(grid.parentWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        answer = false;
    }
}

// Shift+Tab along the rows: the cell before that can be entered, else the
// last of the row before, wrapping to the last data row.
void TExStringGrid::TTabAdvance::backwardAcross()
{
    const int col = grid.Col();
    const int row = grid.Row();
    if (col > fnc) {
        int b = 1;
        while (col - b >= fnc
               && !(grid.CanNavigateToCell(col - b, row) && grid.IsBaseCell(grid.RealColIndex(col - b), row)))
            ++b;
        if (col - b >= fnc) {
            grid.setCol(col - b);
            return;
        }
        if (row > grid.FixedRows()) {
            if (const int v = grid.LastNavigableCol(row - 1); v >= 0)
                single(v, row - 1);
        } else if (const int v = grid.LastNavigableCol(lastData); v >= 0) {
            single(v, lastData);
            grid.ScrollInView(grid.Col(), grid.Row());
        }
        if (!grid.IsBaseCell(grid.RealCol(), grid.Row())) {
            const TGridCoord base = grid.BaseCell(grid.RealCol(), grid.Row());
            grid.FocusCell(grid.DisplColIndex(base.X), base.Y);
        }
        return;
    }
    int b = 1;
    while (grid.ColCount() - vfrc - b >= grid.FixedCols() && !grid.CanNavigateToCell(grid.ColCount() - vfrc - b, row))
        ++b;
    const int c = grid.ColCount() - vfrc - b;
    const int r = row > grid.FixedRows() ? row - 1 : lastData;
    // No column of the row can be entered: the search ran past the fixed
    // columns, and there is no column to move to.
    if (c >= grid.FixedCols() && c >= 0)
        grid.setCol(c);
    grid.setRow(r);
}

// Shift+Tab down the columns: up, wrapping to the column before.
void TExStringGrid::TTabAdvance::backwardDown()
{
    if (grid.Row() > grid.FixedRows()) {
        grid.setRow(grid.Row() - 1);
    } else {
        grid.setRow(lastData);
        grid.setCol(grid.Col() > fnc ? grid.Col() - 1 : grid.ColCount() - vfrc - 1);
    }
}

// Tab down the columns: down, wrapping to the next column's first row.
void TExStringGrid::TTabAdvance::forwardDown()
{
    const TGridCoord S = grid.CellSpan(grid.RealCol(), grid.Row());
    if (grid.Row() + S.Y + 1 < grid.RowCount() - grid.m_fixedFooters) {
        grid.setRow(grid.Row() + S.Y + 1);
        return;
    }
    grid.GotoFirstRow();
    if (grid.Col() < grid.ColCount() - vfrc - 1) {
        grid.setCol(grid.Col() + 1);
    } else {
        grid.setCol(fnc);
        endOfGrid();
    }
}

// Tab along the rows.
TExStringGrid::TTabAdvance::TAcross TExStringGrid::TTabAdvance::forwardAcross()
{
    const TGridCoord S = grid.CellSpan(grid.RealCol(), grid.Row());
    const int E = grid.ColCount() - vfrc;
    if (grid.Col() + S.X + 1 < E)
        return alongTheRow(S, E);
    if (grid.Row() < lastData)
        return toTheNextRow();
    pastTheLastRow();
    return TAcross::carryOn;
}

// The next cell of the row that can be entered, past a merged area; at the
// row's end the first of the next row, or of the grid after the last.
TExStringGrid::TTabAdvance::TAcross TExStringGrid::TTabAdvance::alongTheRow(TGridCoord S, int E)
{
    const int col = grid.Col();
    int c = 1;
    while (col + S.X + c < E && !grid.CanNavigateToCell(col + S.X + c, grid.Row()))
        ++c;
    if (col + S.X + c < E) {
        grid.setCol(col + S.X + c);
        if (!grid.IsBaseCell(grid.RealCol(), grid.Row()) && again)
            return TAcross::stepAgain;
        return TAcross::carryOn;
    }
    TScopedValue force(grid.FForceSel, true);
    if (grid.Row() < lastData) {
        const int v = grid.FirstNavigableCol(grid.Row() + 1);
        bool allow = true;
        if (grid.OnRowChanging)
            grid.OnRowChanging(&grid, grid.Row(), grid.Row() + 1, allow);
        if (grid.OnCellChanging)
            grid.OnCellChanging(&grid, grid.Row(), grid.Col(), grid.Row() + 1, v, allow);
        if (grid.OnColChanging)
            grid.OnColChanging(&grid, grid.Col(), v, allow);
        if (allow) {
            grid.setCol(v < 0 ? grid.FixedCols() : v);
            grid.setRow(grid.Row() + 1);
        }
    } else {
        if (const int v = grid.FirstNavigableCol(grid.FixedRows()); v >= 0)
            single(v, grid.FixedRows());
        endOfGrid();
    }
    return TAcross::carryOn;
}

// From the row's last column: the first cell of the next row that can be
// entered, else of a later row, else the grid's last cell and a step on.
TExStringGrid::TTabAdvance::TAcross TExStringGrid::TTabAdvance::toTheNextRow()
{
    const int next = grid.Row() + 1;
    int e = -1;
    for (int c = fnc; c < grid.ColCount() && e < 0; ++c)
        if (grid.IsBaseCell(grid.RealColIndex(c), next) && grid.CanNavigateToCell(c, next))
            e = c;
    if (e >= 0) {
        {
            TScopedValue force(grid.FForceSel, true);
            grid.setCol(e);
        }
        grid.setRow(grid.Row() + 1);
        return TAcross::carryOn;
    }
    int g = -1;
    for (int r = grid.Row() + 2; r < grid.RowCount() && g < 0; ++r)
        if (grid.FirstNavigableCol(r) >= 0)
            g = r;
    if (g >= 0) {
        grid.setRow(g);
        grid.setCol(grid.FirstNavigableCol(g));
        return TAcross::carryOn;
    }
    grid.setRow(grid.RowCount() - 1);
    grid.setCol(grid.ColCount() - 1);
    return again ? TAcross::stepAgain : TAcross::stop;
}

// From the last cell: a row appended when the settings allow, else back to
// the first row; the focus may move on.
void TExStringGrid::TTabAdvance::pastTheLastRow()
{
    bool canAdd = !grid.m_navigation.TabToNextAtEnd && grid.m_navigation.AdvanceInsert;
    if (canAdd)
        grid.DoCanAddRow(canAdd);
    if (canAdd) {
        if (grid.FloatingFooter().Visible()) {
            grid.InsertRows(grid.RowCount() - 1, 1, true);
            grid.setRow(grid.RowCount() - 2);
        } else {
            grid.setRowCount(grid.RowCount() + 1);
            grid.setRow(grid.RowCount() - 1);
        }
        if (grid.OnAutoAddRow)
            grid.OnAutoAddRow(&grid, grid.RowCount() - grid.m_fixedFooters - 1);
    } else {
        grid.GotoFirstRow();
    }
    if (const int v = grid.FirstNavigableCol(grid.Row()); v >= 0)
        grid.setCol(v);
    endOfGrid();
}

bool TExStringGrid::AdvanceAfterEdit(bool Backward) { return tabStep(Backward, 0); }

bool TExStringGrid::tabStep(bool Backward, int Depth)
{
    if (OnKeyDown) {
        std::uint16_t k = platform::VK_TAB;
        OnKeyDown(this, k, Backward ? TShiftState(platform::ssShift) : TShiftState());
        if (k != platform::VK_TAB)
            return true;
    }
    if (Col() == FLastTabCol && Row() == FLastTabRow)
        return true;
    FLastTabCol = Col();
    FLastTabRow = Row();
    struct TResetLastTab {
        TExStringGrid &g;
        ~TResetLastTab()
        {
            g.FLastTabCol = -1;
            g.FLastTabRow = -1;
        }
    } reset{*this};

    TTabAdvance step(*this, Depth);
    const bool leftRight = m_navigation.TabAdvanceDirection == TAdvanceDirection::adLeftRight;
    if (Backward && leftRight) {
        step.backwardAcross();
    } else if (Backward) {
        step.backwardDown();
    } else if (!leftRight) {
        step.forwardDown();
    } else {
        switch (step.forwardAcross()) {
        case TTabAdvance::TAcross::stepAgain:
            return tabStep(false, Depth + 1);
        case TTabAdvance::TAcross::stop:
            return true;
        case TTabAdvance::TAcross::carryOn:
            break;
        }
    }

    if (Options().testFlag(goEditing) && !IsEditable(RealCol(), Row()) && step.again && step.answer) {
        FLastTabCol = -1;
        FLastTabRow = -1;
        return tabStep(Backward, Depth + 1);
    }
    if (m_navigation.AdvanceAutoEdit && !IsClickControlCell(RealCol(), Row()))
        SimulateCellClick(Col(), Row());
    if (m_navigation.AlwaysEdit)
        setFocus();
    return step.answer;
}

// --- the call points of the editors --------------------------------------------------------

bool TExStringGrid::enterAdvance(QChar &Key)
{
    const int RC0 = RealCol();
    AdvanceToNextCell(Col(), Row(), false, false, true, false, EditMode());
    if (!m_navigation.AdvanceAutoEdit) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Key = QChar();
        return true;
    }
    // The column Enter was pressed in, on the row the advance reached.
    if (IsClickControlCell(RC0, Row())) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        if (m_navigation.AdvanceOnEnter)
            ShowInplaceEdit();
        return true;
    }
    return false;
}

void TExStringGrid::editorEnter()
{
    if (!m_navigation.AdvanceOnEnter)
        return;
    const int col = Col();
    const int row = Row();
    AdvanceToNextCell(col, row, false, false, true, false, false);
    if (m_navigation.AdvanceAutoEdit && (Col() != col || Row() != row) && IsEditable(RealCol(), Row())
        && !IsClickControlCell(RealCol(), Row()))
        ShowInplaceEdit();
}

void TExStringGrid::editorWalk(bool Forward)
{
    const TGridCoord span = CellSpan(RealCol(), Row());
    const int next = Forward ? Col() + span.X + 1 : Col() - 1;
    const bool inside = Forward ? Col() < ColCount() - m_fixedRightCols - 1 : next >= FixedCols();
    if (inside && next < ColCount() && IsClickControlCell(RealColIndex(next), Row())) {
        HideInplaceEdit();
        setCol(next);
        return;
    }
    HideInplaceEdit();
    setFocus();
    const TAdvanceDirection direction = m_navigation.AdvanceDirection;
    m_navigation.AdvanceDirection = TAdvanceDirection::adLeftRight;
    AdvanceToNextCell(Col(), Row(), true, true, Forward, false, true);
    m_navigation.AdvanceDirection = direction;
    if (m_navigation.CursorWalkAlwaysEdit) {
        if (!EditMode() && IsEditable(RealCol(), Row()))
            ShowInplaceEdit();
    } else {
        HideInplaceEdit();
    }
}

} // namespace controls
