// The double click, the right button and the radio group's own press.
#include "controls/base/CellText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/state/GridMouseState.h"

#include <QFontMetrics>

#include <algorithm>

namespace controls {

using platform::TShiftState;

// Runs through a fixed order: a header border sizes its column, a cell button or a click-control
// cell ends the call early, and otherwise OnDblClick and OnDblClickCell fire and the cell may open
// its editor. FForceSel holds only for this call, and every return clears it.
void TExStringGrid::GridLeftDoubleClickMessage(int X, int Y)
{
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    // OnDblClickCell reports the cell as hit, so a double click right of the columns reports -1
    // even after the move to the last header cell below.
    const int reportedCol = ACol;
    const int reportedRow = ARow;
    const auto baseDoubleClick = [this] {
        if (OnDblClick)
            OnDblClick(this);
    };
    if (m_mouseActions.RangeSelectAndEdit && ACol >= 0 && ARow >= 0 && !IsClickControlCell(RealColIndex(ACol), ARow))
        FForceSel = true;
    // Right of the last column counts as the last header cell.
    if (ACol == -1) {
        // With FFixedRowAlways, a double click right of the columns only reports OnDblClick.
        if (FFixedRowAlways) {
            baseDoubleClick();
            FForceSel = false;
            return;
        }
        // With 5 columns, a double click past the right edge at any height acts as one on column 4
        // of row 0, so borderAutoSize can size that column from its right border.
        ACol = ColCount() - 1;
        ARow = 0;
    }
    // borderAutoSize marks the double click so that the release that follows sorts nothing.
    if (borderAutoSize(ACol, ARow, X)) {
        baseDoubleClick();
        FForceSel = false;
        return;
    }
    // A double click on a cell button ends here without OnDblClick.
    if (onCellButton(X, Y)) {
        FForceSel = false;
        return;
    }
    if (ACol >= 0 && ARow >= 0 && IsClickControlCell(RealColIndex(ACol), ARow)) {
        baseDoubleClick();
        FForceSel = false;
        return;
    }
    baseDoubleClick();
    fireClickCell(OnDblClickCell, reportedRow, reportedCol);

    const bool onCell = ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount();
    const bool normal = onCell && ACol >= FixedCols() && ARow >= FixedRows() && !IsFixed(ACol, ARow);
    // RangeSelectAndEdit is held true while the cell is checked, made current and edited. The
    // saved value is put back even when the cell cannot be edited.
    if (normal && m_mouseActions.EditOnDblClickOnly) {
        const bool rangeEdit = m_mouseActions.RangeSelectAndEdit;
        m_mouseActions.RangeSelectAndEdit = true;
        if (IsEditableCell(RealColIndex(ACol), ARow)) {
            setOptions(Options() | goEditing);
            MoveColRow(ACol, ARow, true, true);
            ShowEditor();
        }
        m_mouseActions.RangeSelectAndEdit = rangeEdit;
    } else if (normal && m_mouseActions.RangeSelectAndEdit) {
        if (IsEditableCell(RealColIndex(ACol), ARow)) {
            setOptions(Options() | goEditing);
            const TGridCoord base = BaseCell(RealColIndex(ACol), ARow);
            const platform::TRect r = CellRect(DisplColIndex(base.X), base.Y);
            // The press goes to the merged area's base cell, 4 pixels inside its top-left corner,
            // as a left press with no keys held.
            GridMouseDown(platform::mbLeft, {}, r.Left + 4, r.Top + 4);
        }
    } else if (normal && (Options() & goEditing) && ACol == Col() && ARow == Row()
               && IsEditableCell(RealColIndex(ACol), ARow)) {
        // The first press of the pair made the cell current.
        ShowEditor();
    }
    FForceSel = false;
    // Last, after the owner heard of the double click: a header edited by it.
    if (onCell && !normal)
        fixedCellEdit(ACol, ARow, X, Y, TGridFixedCellEdit::fceDblClick);
}

namespace {

// A menu the right button brings up: the widget's actions or the owner's own.
bool hasPopupMenu(const QWidget &widget)
{
    return widget.contextMenuPolicy() == Qt::CustomContextMenu
           || (widget.contextMenuPolicy() == Qt::ActionsContextMenu && !widget.actions().isEmpty());
}

} // namespace

void TExStringGrid::GridRightButtonDownMessage(int X, int Y, TShiftState Shift)
{
    // The cell grid gets the right press first; the selection below follows only with
    // SelectOnRightClick on a normal cell.
    GridMouseDown(platform::mbRight, Shift, X, Y);
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool onCell = ACol >= 0 && ARow >= 0;
    // A cell that is already part of a disjunct cell selection keeps that selection.
    if (m_mouseActions.SelectOnRightClick && onCell && !IsFixed(ACol, ARow)
        && !(m_mouseActions.DisjunctCellSelect && IsSelected(ACol, ARow))) {
        if (!IsClickControlCell(RealColIndex(ACol), ARow)) {
            // With OnRightClickCell the cell is only focused; without it, a made-up left press and
            // release select the cell as a click would.
            if (OnRightClickCell) {
                FocusCell(ACol, ARow);
            } else {
                GridMouseDown(platform::mbLeft, {}, X, Y);
                GridMouseUp(platform::mbLeft, {}, X, Y);
            }
        }
        // A selected cell only asks OnSelectCell. Any other cell makes its base cell current, and
        // with KeepHorizScroll the left column is restored within one update.
        if (IsSelected(ACol, ARow)) {
            bool canSelect = true;
            if (OnSelectCell)
                OnSelectCell(this, ACol, ARow, canSelect);
        } else {
            const int leftCol = LeftCol();
            const bool keep = m_navigation.KeepHorizScroll;
            if (keep)
                StartUpdate();
            const TGridCoord base = BaseCell(RealColIndex(ACol), ARow);
            MoveColRow(DisplColIndex(base.X), base.Y, true, true);
            if (keep) {
                setLeftCol(leftCol);
                ResetUpdate();
            }
        }
        if (m_mouseActions.DisjunctRowSelect) {
            if (Shift.testFlag(platform::ssCtrl) || m_mouseActions.DisjunctRowSelectNoCtrl) {
                setRowSelect(ARow, !RowSelect(ARow));
            } else if (RowSelectCount() > 1 && hasPopupMenu(*this)) {
                // Inside the selection it stays, for the menu to act on.
                if (!RowSelect(ARow)) {
                    ClearRowSelect();
                    setRowSelect(ARow, true);
                }
            } else {
                ClearRowSelect();
                setRowSelect(ARow, true);
            }
        }
    }
    // Fires for every right press, also outside the cells, where both indices are -1.
    fireClickCell(OnRightClickCell, ARow, ACol);
    const TGridAppearance &look = Appearance();
    // A right press on a URL cell with URLEdit opens the editor, but only if the focus actually
    // reached that cell.
    if (onCell && look.URLShow && look.URLEdit && IsUrlText(Cells(RealColIndex(ACol), ARow))) {
        FocusCell(ACol, ARow);
        if (Col() == ACol && Row() == ARow)
            ShowEditor();
    }
}

void TExStringGrid::RadioGroupClick(int ACol, int ARow, int XOffset, int YOffset)
{
    // All lookups use the merged area's base cell; a cell whose graphic is not a radio group is
    // ignored.
    const TGridCoord base = BaseCell(ACol, ARow);
    TCellGraphic *g = GetCellGraphic(base.X, base.Y);
    if (!g || g->FCellType != ctRadio)
        return;
    const QStringList *items = GetRadioStrings(base.X, base.Y);
    if (!items)
        return;
    const int displCol = DisplColIndex(base.X);
    if (!IsFixed(displCol, base.Y))
        MoveColRow(displCol, base.Y, true, true);
    // Each option is given 16 pixels for its button from the XP control style on, and RadioSize
    // below it.
    const int spacing = m_controlLook.ControlStyle >= csWinXP ? 16 : m_controlLook.RadioSize;
    // The captions measure in the font the owner gives the cell.
    platform::TFont font;
    font.Assign(Font());
    platform::TBrush brush;
    TGridDrawState state;
    DoGetCellColor(ACol, ARow, state, brush, font);
    const QFontMetrics metrics(font.qfont());
    int hit = -1;
    // With FCellBoolean the options lie side by side. For example, captions 30 and 40 wide with
    // spacing 16 span 0–46 and 46–102, and an offset of exactly 46 hits neither because both
    // bounds are strict.
    if (g->FCellBoolean) {
        // Side by side: each option is its caption's width and the spacing.
        int from = 0;
        for (int i = 0; i < items->size() && hit < 0; ++i) {
            const int to = from + metrics.horizontalAdvance(items->at(i)) + spacing;
            if (XOffset > from && XOffset < to)
                hit = i;
            from = to;
        }
    } else {
        // Stacked options are max(spacing, font height) tall; with height 16, a YOffset of 20 hits
        // option 1.
        const int height = std::max(spacing, metrics.height());
        for (int i = 0; i < items->size() && hit < 0; ++i)
            if (YOffset > i * height && YOffset < (i + 1) * height)
                hit = i;
    }
    if (hit < 0)
        return;
    // Only a group whose index is -1 takes the chosen caption as the cell's text.
    if (g->FCellIndex == -1)
        setCells(displCol, base.Y, items->at(hit));
    setCells(displCol, base.Y, Cells(displCol, base.Y));
    // The index is stored under the real column, while OnRadioClick receives the displayed column.
    SetRadioIdx(base.X, base.Y, hit);
    if (OnRadioClick)
        OnRadioClick(this, displCol, base.Y, hit);
}

} // namespace controls
