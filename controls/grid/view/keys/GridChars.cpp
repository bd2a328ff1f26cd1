// What a typed character does on the string grid (start an edit with it,
// or the key press), the focus coming and going, and the navigation helpers
// the keys use.
#include "controls/base/CellText.h"
#include "controls/base/FormatSettings.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QFocusEvent>

#include <algorithm>
#include <utility>

namespace controls {

void TExStringGrid::GridCharMessage(QChar Key, bool Keypad, bool Ctrl)
{
    auto &st = editState();
    const int RC = RealCol();
    const QString text = Cells(RC, Row());
    if (GetCellTextKind(text, true) == ckHtml && text.toUpper().contains(QStringLiteral("<CONTROL")))
        return;
    if (m_mouseActions.EditOnDblClickOnly) {
        bool editable = true;
        CheckCellEditable(RC, Row(), editable);
        if (editable)
            setOptions(Options() | goEditing);
    }
    const ushort code = Key.unicode();
    // The clipboard shortcuts are the grid's, never a character to type.
    if (m_navigation.AllowClipboardShortCuts && Ctrl && (code == 3 || code == 22 || code == 24))
        return;
    const bool clickControl = IsClickControlCell(RC, Row());
    // Printable characters and Backspace start an edit with themselves.
    const bool starts = code == 8 || (code >= 32 && code != 127);
    if (m_mouseActions.RangeSelectAndEdit && !clickControl && IsEditable(RC, Row()) && code != 9 && code != 27
        && !Ctrl) {
        QChar copy = Key;
        if (OnKeyPress)
            OnKeyPress(this, copy);
        st.startEditChar = Key;
        setOptions(Options() | goEditing);
        const bool inView = Col() >= LeftCol() && Col() <= LeftCol() + VisibleColCount() && Row() >= TopRow()
                            && Row() <= TopRow() + VisibleRowCount();
        if (!inView)
            ScrollInView(Col(), Row());
        // The editor opens here rather than through a press of the grid's
        // own: a press no release follows would leave the next mouse move
        // dragging a selection.
        ShowInplaceEdit();
        // The character goes into the editor that opened, after its text.
        if (starts)
            editSession().typeStartChar(false);
        return;
    }
    if (Key == u'.' && ExcelStyleDecimalSeparator() && Keypad)
        Key = formatSettings().DecimalSeparator;
    if (clickControl && Key == u'\r' && m_navigation.AdvanceOnEnter) {
        GridKeyPress(Key);
        return;
    }
    if (Options().testFlag(goEditing) && starts && !EditorMode()) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        // A cell that may not be edited opens no editor for a typed key, as
        // for F2 and Enter.
        if (Key.isNull() || !IsEditable(RC, Row()))
            return;
        st.startEditChar = Key;
        if (clickControl)
            return;
        ShowEditor();
        // The character takes the place of the text the editor opened with.
        editSession().typeStartChar(true);
        st.startEditChar = QChar();
        return;
    }
    GridKeyPress(Key);
}

void TExStringGrid::focusInEvent(QFocusEvent *event)
{
    TBaseGrid::focusInEvent(event);
    platform::guarded([&] { GridSetFocusMessage(); });
}

void TExStringGrid::GridSetFocusMessage()
{
    const bool fromEditor = editSession().takeFocusFromEditor();
    // The focus the grid's own editor hands back is no entry into the grid.
    if (!fromEditor)
        GridEnter();
    if (HasCheckBox(RealCol(), Row()))
        return;
    alwaysEditOnFocus(fromEditor);
    repaintMergedCurrentCell();
}

void TExStringGrid::GridEnter()
{
    // The focus a special editor hands back while its edit is still to be
    // validated is no entry either: the edit keeps the text it validates
    // against.
    if (FBlockFocus || editSession().isOpen())
        return;
    // The first cell was made current before anyone asked whether it may
    // be edited.
    if (Options().testFlag(goEditing) || m_mouseActions.RangeSelectAndEdit)
        CanSelectCell(Col(), Row());
    SaveOldCellText(Col(), Row());
}

void TExStringGrid::alwaysEditOnFocus(bool FromEditor)
{
    if (!m_navigation.AlwaysEdit)
        return;
    const bool inView = Col() >= LeftCol() && Col() <= LeftCol() + VisibleColCount() - 1 && Row() >= TopRow()
                        && Row() <= TopRow() + VisibleRowCount() - 1;
    bool editable = true;
    CheckCellEditable(RealCol(), Row(), editable);
    if (!inView || !editable)
        return;
    if (CellEditor() != nullptr) {
        const bool moving = GridState() == gsRowMoving || GridState() == gsColMoving;
        if (!FromEditor && !moving && EditControl() == edNormal)
            ShowInplaceEdit();
        return;
    }
    if (!m_mouseActions.DirectEdit && !m_controlLook.DropDownAlwaysVisible && DoHasComboBox(Col(), Row()))
        ShowInplaceEdit();
}

// A merged current cell shows the focus over its whole area.
void TExStringGrid::repaintMergedCurrentCell()
{
    const TGridCoord span = CellSpan(RealCol(), Row());
    if (span.X > 0 || span.Y > 0)
        RepaintRect(platform::TRect{Col(), Row(), Col() + span.X, Row() + span.Y});
}

void TExStringGrid::focusOutEvent(QFocusEvent *event)
{
    // The selection is repainted without the focus whatever happens; a
    // commit moving the focus on holds off only the grid's own steps.
    TBaseGrid::focusOutEvent(event);
    platform::guarded([&] { GridKillFocusMessage(event->reason()); });
}

void TExStringGrid::GridKillFocusMessage(Qt::FocusReason Reason)
{
    if (FBlockKill)
        return;
    repaintMergedCurrentCell();
    releaseHtmlButton();
    // Another control of the window takes the focus; the grid's own
    // editors, popups and another window do not end its input.
    const QWidget *next = QApplication::focusWidget();
    if (Reason == Qt::PopupFocusReason || Reason == Qt::ActiveWindowFocusReason || next == nullptr
        || isAncestorOf(next))
        return;
    GridExit();
}

void TExStringGrid::watchEditorFocus()
{
    editState().editorFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        platform::guarded([&] { editorFocusMoved(old, now); });
    });
}

void TExStringGrid::editorFocusMoved(QWidget *old, QWidget *now)
{
    // The grid's own focus loss is focusOutEvent's. No focus at all is
    // another window taking over; popups and drop-downs of the editors are
    // windows of their own; moves among the grid's children stay inside.
    if (old == nullptr || now == nullptr || old == this || now == this)
        return;
    if (!isAncestorOf(old) || isAncestorOf(now) || now->window() != window())
        return;
    GridExit();
}

void TExStringGrid::GridExit()
{
    if (FBlockKill)
        return;
    if (m_selection->selChange && m_mouseActions.DisjunctRowSelect)
        SelectionToRowSelect(false);
    m_selection->selChange = false;
    if (OnExit)
        OnExit(this);
    // The keyboard left the grid and its editor: an open edit ends, as
    // for its editor's own loss of the focus.
    if (!Options().testFlag(goAlwaysShowEditor))
        editSession().end({TEndReason::FocusLost});
}

// --- navigation helpers ----------------------------------------------------------------------

int TExStringGrid::FirstNormalCol() { return FixedCols() == 0 && NumNodes() > 0 ? 1 : FixedCols(); }

bool TExStringGrid::CanNavigateToCell(int ACol, int ARow)
{
    bool can = Options().testFlag(goEditing) ? IsEditable(RealColIndex(ACol), ARow) : !IsFixed(ACol, ARow);
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

int TExStringGrid::FirstNavigableCol(int ARow)
{
    for (int c = 0; c < ColCount(); ++c)
        if (CanNavigateToCell(c, ARow))
            return c;
    return -1;
}

int TExStringGrid::LastNavigableCol(int ARow)
{
    for (int c = ColCount() - 1; c >= 0; --c)
        if (CanNavigateToCell(c, ARow))
            return c;
    return -1;
}

void TExStringGrid::InvalidateCellRange(const TGridRect &R)
{
    const platform::TRect a = CellRect(R.Left, R.Top);
    const platform::TRect b = CellRect(R.Right, R.Bottom);
    invalidateRect(platform::TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                                   std::max(a.Bottom, b.Bottom)});
}

} // namespace controls
