// Check boxes and radio buttons in cells: adding them, their state by
// code and by click, and the hit test. A data check box keeps its state in
// the cell text; every other kind keeps it in its graphic object.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridGrouping.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/SelectionFlagRow.h"

#include "controls/base/widget/ExGridUndoRedo.h"
#include "platform/Error.h"

namespace controls {

namespace {

// Maps the grid's vertical alignment onto the box's placement in the cell; anything other than
// centre or bottom places it at the top.
TCellVAlign checkPlacement(TVAlignment alignment)
{
    switch (alignment) {
    case vtaCenter:
        return vaCenter;
    case vtaBottom:
        return vaBottom;
    default:
        return vaTop;
    }
}

// The four kinds that toggle between two states; tri-state boxes and radio buttons are left out.
bool isTwoStateBox(TCellType kind)
{
    return kind == ctCheckBox || kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRowCheckBox;
}
// The kinds whose state is the cell text; the row check box takes its state from the row selection
// instead.
bool isTextBox(TCellType kind) { return kind == ctDataCheckBox || kind == ctVirtCheckBox; }

} // namespace

QString TExStringGrid::checkText(int ACol, int ARow, bool State)
{
    QString text;
    // The check-text events fill an empty string, and their result is taken as the text.
    State ? DoGetCheckTrue(ACol, ARow, text) : DoGetCheckFalse(ACol, ARow, text);
    return text;
}

// --- adding ---------------------------------------------------------------------------------------------------

static void validateCell(const TExStringGrid &grid, int ACol, int ARow)
{
    // The bounds count hidden columns and rows too, since the indices may be real ones.
    if (ACol >= grid.ColCount() + grid.NumHiddenColumns() || ARow >= grid.RowCount() + grid.NumHiddenRows() || ACol < 0
        || ARow < 0)
        throw platform::Error(QStringLiteral("Invalid cell"));
}

void TExStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    // Nothing is added when no graphic can be attached.
    validateCell(*this, ACol, ARow);
    TCellGraphic *g = AttachNewCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetCheckBox(State, Data, true, haBeforeText, checkPlacement(VAlignment()));
    // A data box's text that already equals CheckTrue or CheckFalse is kept even when it disagrees
    // with State; any other text is replaced by the one State picks.
    if (Data) {
        const QString text = GetCellEx(ACol, ARow);
        if (text != CheckTrue() && text != CheckFalse())
            SetCellEx(ACol, ARow, State ? CheckTrue() : CheckFalse());
    }
}

void TExStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    validateCell(*this, ACol, ARow);
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetCheckBox(State, true, haBeforeText, checkPlacement(VAlignment()));
}

void TExStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    // A summary row sums its group and checks nothing; a node's box shows
    // its rows together, so it takes three states.
    const int first = m_mouseActions.CheckAllCheck ? 0 : FixedRows();
    // With CheckAllCheck set the fixed rows get boxes too, from row 0.
    for (int r = first; r < RowCount(); ++r) {
        if (IsSummary(r))
            continue;
        if (IsNode(r))
            AddCheckBox(ACol, r, cbUnchecked);
        else
            AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    }
}

void TExStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State)
{
    const int first = m_mouseActions.CheckAllCheck ? 0 : FixedRows();
    for (int r = first; r < RowCount(); ++r)
        AddCheckBox(ACol, r, State);
}

void TExStringGrid::RemoveCheckBoxColumn(int ACol)
{
    const int first = m_mouseActions.CheckAllCheck ? 0 : FixedRows();
    // HasCheckBox also matches virtual and row boxes, which RemoveCheckBox leaves in place, so
    // those stay.
    for (int r = first; r < RowCount(); ++r)
        if (HasCheckBox(ACol, r))
            RemoveCheckBox(ACol, r);
}

void TExStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    const TCellType kind = GetCellType(ACol, ARow);
    if (kind == ctCheckBox || kind == ctDataCheckBox || kind == ctTriStateCheckBox)
        RemoveCellGraphic(ACol, ARow);
}

bool TExStringGrid::HasCheckBox(int ACol, int ARow)
{
    return CellTypeInSet(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TExStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    return CellTypeInSet(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

// --- state by code ------------------------------------------------------------------------------------------

TCellGraphic *TExStringGrid::checkGraphicOfRealRow(TRealCol ACol, TRealRow ARow)
{
    // With no hidden rows, real and display rows are the same, so the graphic is looked up
    // directly.
    if (NumHiddenRows() == 0)
        return GetCellGraphic(ACol.v, ARow.v);
    if (const TCellProperties *props = GetObjectOfRealRow(ACol.v, ARow.v))
        return dynamic_cast<TCellGraphic *>(props->GraphicObject());
    // Shared boxes have no properties of their own: asked at the row's
    // display place.
    return IsHiddenRow(ARow.v) ? nullptr : GetCellGraphic(ACol.v, displOf(ARow).v);
}

// Returns whether the cell holds a two-state box; State is left untouched when it does not.
bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, bool &State)
{
    const TCellGraphic *g = checkGraphicOfRealRow(TRealCol(ACol), TRealRow(ARow));
    if (!g)
        return false;
    switch (g->FCellType) {
    case ctCheckBox:
        State = g->FCellBoolean;
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // Any text other than the true text counts as unchecked.
        State = AllCells(ACol, ARow) == checkText(ACol, ARow, true);
        return true;
    case ctRowCheckBox:
        State = TGridSelection::flag(m_selection->rowSelect, selectionFlagOfRealRow(*this, ARow));
        return true;
    default:
        return false;
    }
}

// A tri-state box is read as it is; a two-state box is converted from its bool.
bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState &State)
{
    const TCellGraphic *g = checkGraphicOfRealRow(TRealCol(ACol), TRealRow(ARow));
    if (g && g->FCellType == ctTriStateCheckBox) {
        State = g->FCellCheckBoxState;
        return true;
    }
    bool checked = false;
    if (!GetCheckBoxState(ACol, ARow, checked))
        return false;
    State = BoolToCheckBoxState(checked);
    return true;
}

// Sets the state without the change event; SetCheckBoxStateNotify is the form that raises it.
bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphic *g = checkGraphicOfRealRow(TRealCol(ACol), TRealRow(ARow));
    if (!g)
        return false;
    switch (g->FCellType) {
    case ctCheckBox:
        g->FCellBoolean = State;
        RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // Text boxes are written by real row through setAllCells, which repaints them.
        setAllCells(ACol, ARow, checkText(ACol, ARow, State));
        return true;
    case ctRowCheckBox:
        setRowSelect(selectionFlagOfRealRow(*this, ARow), State);
        return true;
    default:
        return false;
    }
}

// Only a tri-state box is changed; every other kind returns false.
bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphic *g = checkGraphicOfRealRow(TRealCol(ACol), TRealRow(ARow));
    if (!g || g->FCellType != ctTriStateCheckBox)
        return false;
    g->FCellCheckBoxState = State;
    RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
    return true;
}

bool TExStringGrid::IsChecked(int ACol, int ARow)
{
    bool state = false;
    return GetCheckBoxState(ACol, ARow, state) && state;
}

// Here ARow is a display row, mapped to its real row only when rows are hidden; the change event
// fires only when the state actually changes.
bool TExStringGrid::SetCheckBoxStateNotify(int ACol, int ARow, bool State)
{
    TCellGraphic *g = NumHiddenRows() == 0 ? GetCellGraphic(ACol, ARow)
                                           : checkGraphicOfRealRow(TRealCol(ACol), realOf(TDisplRow(ARow)));
    if (!g)
        return false;
    switch (g->FCellType) {
    case ctCheckBox:
        if (g->FCellBoolean != State) {
            g->FCellBoolean = State;
            DoCheckBoxChange(ACol, ARow, State);
            RepaintCell(DisplColIndex(ACol), ARow);
        }
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        const bool old = GetCellEx(ACol, ARow) == checkText(ACol, ARow, true);
        // The text is written even when the state is unchanged, though the event fires only on a
        // change.
        SetCellEx(ACol, ARow, checkText(ACol, ARow, State));
        if (old != State)
            DoCheckBoxChange(ACol, ARow, State);
        return true;
    }
    case ctRowCheckBox:
        if (TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, ARow)) != State) {
            setRowSelect(selectionFlagRow(*this, ARow), State);
            DoCheckBoxChange(ACol, ARow, State);
        }
        return true;
    default:
        return false;
    }
}

void TExStringGrid::CheckAll(int ACol) { setAllCheckBoxes(ACol, true); }

void TExStringGrid::UnCheckAll(int ACol) { setAllCheckBoxes(ACol, false); }

void TExStringGrid::setAllCheckBoxes(int ACol, bool State)
{
    // Starts at the first non-fixed row whatever CheckAllCheck says, unlike AddCheckBoxColumn.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCheckBoxStateNotify(ACol, r, State);
    // With columns hidden the real column shows elsewhere: its whole
    // display column is painted again.
    if (NumHiddenColumns() > 0)
        RepaintCol(DisplColIndex(ACol));
}

// --- clicks ----------------------------------------------------------------------------------------------------

bool TExStringGrid::controlMayChange(int ACol, int ARow, bool CheckEditable, bool AlwaysActive)
{
    // When no check is asked for, or the control is always active, the change is allowed without
    // asking CheckCellEditable.
    if (!CheckEditable || AlwaysActive)
        return true;
    bool canEdit = true;
    CheckCellEditable(ACol, ARow, canEdit);
    return canEdit;
}

// Toggles the cell's box, repaints it, raises the change event and, with AutoCheckGroup, passes
// the new state on to the group; returns false when the cell holds no box or may not change.
bool TExStringGrid::ClickCellCheckBox(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || !(isTwoStateBox(g->FCellType) || g->FCellType == ctTriStateCheckBox))
        return false;
    if (!controlMayChange(ACol, ARow, CheckEditable, m_controlLook.CheckAlwaysActive))
        return false;
    bool state = false;
    QString oldText;
    QString newText;
    switch (g->FCellType) {
    case ctCheckBox:
        g->FCellBoolean = !g->FCellBoolean;
        state = g->FCellBoolean;
        break;
    case ctTriStateCheckBox:
        if (Grouping().AutoCheckGroup && IsNode(ARow)) {
            // A group's box is its rows' state: grayed is no state to click to.
            g->FCellCheckBoxState = g->FCellCheckBoxState == cbChecked ? cbUnchecked : cbChecked;
            state = g->FCellCheckBoxState == cbChecked;
            break;
        }
        // Outside a group node a tri-state click cycles unchecked, grayed, checked and back to
        // unchecked, and the state passed on is false.
        g->FCellCheckBoxState = g->FCellCheckBoxState == cbUnchecked ? cbGrayed
                                : g->FCellCheckBoxState == cbGrayed  ? cbChecked
                                                                     : cbUnchecked;
        state = false;
        break;
    case ctRowCheckBox:
        // The row's selection is its state.
        state = !TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, ARow));
        setRowSelect(selectionFlagRow(*this, ARow), state);
        break;
    // The text boxes: any text other than the true text counts as unchecked, so a click on such a
    // cell makes it checked.
    default: {
        oldText = GetCellEx(ACol, ARow);
        state = oldText != checkText(ACol, ARow, true);
        newText = checkText(ACol, ARow, state);
        SetCellEx(ACol, ARow, newText);
        break;
    }
    }
    RepaintCell(DisplColIndex(ACol), ARow);
    DoCheckBoxChange(ACol, ARow, state);
    if (Grouping().AutoCheckGroup)
        AutoCheckGroupClicked(ACol, ARow, state);
    // Undo can only play back texts: a box whose state is its text is
    // recorded with the text it had; others would have their caption
    // overwritten by a played-back state text.
    if (TExGridUndoRedo *undo = UndoRedo(); undo && isTextBox(g->FCellType))
        undo->RegisterChange(ACol, ARow, oldText, newText);
    return true;
}

// Without precise checking a click anywhere in a box cell counts; otherwise it must fall inside
// the CheckSize square.
bool TExStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    const TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return false;
    const TCellType kind = g->FCellType;
    if (!isTwoStateBox(kind) && kind != ctRadioButton && kind != ctTriStateCheckBox)
        return false;
    if (!m_mouseActions.PreciseCheckBoxCheck)
        return true;
    const platform::TRect r = CellRect(DisplColIndex(ACol), ARow);
    const int s = m_controlLook.CheckSize;
    // The box sits 2 pixels in from the edge its alignment picks; in a cell from 100 to 200 with
    // CheckSize 15, it spans 102 to 116 when left-justified and starts at 142 when centred.
    int top = r.Top + 2;
    if (g->FCellVAlign == vaBottom)
        top = r.Bottom - s - 2;
    else if (g->FCellVAlign == vaCenter)
        top = r.Top + (r.Bottom - r.Top - s) / 2;
    int left = r.Left + 2;
    const TAlignment alignment = Alignments(ACol, ARow);
    if (alignment == taRightJustify) {
        // A right-justified box sits left of its text, moved further left by the text's width.
        left = r.Right - s - 2;
        const QString text = GetCellEx(ACol, ARow);
        if (!text.isEmpty())
            left -= Canvas().TextWidth(text);
    } else if (alignment == taCenter) {
        left = r.Left + (r.Right - r.Left - s) / 2;
    }
    return XPos >= left && XPos < left + s && YPos >= top && YPos < top + s;
}

// --- radio buttons --------------------------------------------------------------------------------------------

void TExStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    validateCell(*this, ACol, ARow);
    if (TCellGraphic *g = AttachNewCellGraphic(ACol, ARow))
        g->SetRadioButton(State, true, haBeforeText, checkPlacement(VAlignment()));
}

void TExStringGrid::RemoveRadioButton(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadioButton); }

void TExStringGrid::AddRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        AddRadioButton(ACol, r, false);
}

void TExStringGrid::RemoveRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        RemoveRadioButton(ACol, r);
}

// Steps a ctRadio cell, whose option list is held in its bitmap slot, to the next option and
// writes that option's text; returns false when the cell has no options or may not change.
bool TExStringGrid::SelectNextRadioItem(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g || g->FCellType != ctRadio)
        return false;
    if (!controlMayChange(ACol, ARow, CheckEditable, m_controlLook.RadioAlwaysActive))
        return false;
    const auto *options = static_cast<const QStringList *>(g->CellBitmap());
    const qsizetype count = options ? options->size() : 0;
    if (count == 0)
        return false;
    // With no stored index the position of the cell's text is used, so text that is not an option
    // starts at 0; with options {A, B, C} and index 2 the next value is 3, which wraps to 0 and
    // writes "A".
    int next = g->FCellIndex >= 0 ? g->FCellIndex + 1 : static_cast<int>(options->indexOf(GetCellEx(ACol, ARow))) + 1;
    if (next >= count)
        next = 0;
    // The stored index is advanced only while it is -1 or more, while FCellVar always takes the
    // new position.
    if (g->FCellIndex >= -1)
        g->FCellIndex = next;
    g->FCellVar = next;
    SetCellEx(ACol, ARow, options->at(next));
    return true;
}

bool TExStringGrid::IsDataTextCell(int ACol, int ARow)
{
    return CellTypeInSet(ACol, ARow, {ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox});
}

bool TExStringGrid::HasRadioButton(int ACol, int ARow)
{
    // The radio button is looked up at the cell BaseCell returns.
    const TGridCoord base = BaseCell(ACol, ARow);
    return GetCellType(base.X, base.Y) == ctRadioButton;
}

bool TExStringGrid::IsRadioButtonChecked(int ACol, int ARow)
{
    const TGridCoord base = BaseCell(ACol, ARow);
    const TCellGraphic *g = graphicOf(TRealCol(base.X), TDisplRow(base.Y));
    return g && g->FCellType == ctRadioButton && g->FCellBoolean;
}

bool TExStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    const TGridCoord base = BaseCell(ACol, ARow);
    TCellGraphic *g = graphicOf(TRealCol(base.X), TDisplRow(base.Y));
    if (!g || g->FCellType != ctRadioButton)
        return false;
    if (g->FCellBoolean != State) {
        g->FCellBoolean = State;
        RepaintCell(DisplColIndex(ACol), ARow);
    }
    return true;
}

// An Index outside the data rows leaves every button in the column unchecked.
void TExStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRadioButtonState(ACol, r, r == Index);
}

// Gives the first checked data row, or -1 when none is checked.
int TExStringGrid::GetRadioButtonColumnIndex(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r))
            return r;
    return -1;
}

bool TExStringGrid::ClickRadioButton(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic *g = graphicOf(TRealCol(ACol), TDisplRow(ARow));
    if (!g || g->FCellType != ctRadioButton)
        return false;
    if (!controlMayChange(ACol, ARow, CheckEditable, m_controlLook.CheckAlwaysActive))
        return false;
    // Clicking a checked button changes nothing; otherwise every other checked button in the
    // column, fixed rows included, is cleared so only one stays checked.
    if (!g->FCellBoolean) {
        g->FCellBoolean = true;
        RepaintCell(DisplColIndex(ACol), ARow);
        for (int r = 0; r < RowCount(); ++r) {
            TCellGraphic *other = graphicOf(TRealCol(ACol), TDisplRow(r));
            if (r != ARow && other && other->FCellType == ctRadioButton && other->FCellBoolean) {
                other->FCellBoolean = false;
                RepaintCell(DisplColIndex(ACol), r);
            }
        }
    }
    return true;
}

bool TExStringGrid::IsClickControlCell(int ACol, int ARow)
{
    // True for every kind of cell control that reacts to a click: check boxes of each kind, radio
    // groups and buttons, and buttons.
    return CellTypeInSet(ACol, ARow,
                         {ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctVirtCheckBox, ctRowCheckBox, ctRadioButton,
                          ctTriStateCheckBox});
}

} // namespace controls
