// The form controls of mini-HTML cells: a press on CHECK or RADIO toggles
// it in the cell's text, a press on EDIT, PASSWORD, MASK or COMBO opens a
// line edit or combo box over the control; leaving it writes the VALUE
// back. Tab walks the controls of a cell, then gives the grid the focus.
#include "controls/grid/view/editors/CellFormControls.h"

#include "controls/base/HtmlControls.h"
#include "controls/base/editors/MaskTyping.h"
#include "controls/base/html/DrawHtmlText.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/view/state/EditExtrasState.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace controls {

namespace {

// The three control types the line edit serves; COMBO is the only other type StartControlEdit
// opens an editor for.
bool isEditType(const QString &type) { return type == u"EDIT" || type == u"PASSWORD" || type == u"MASK"; }

// Tab and Backtab stay with the control instead of walking the focus chain.
bool tabKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// Enter and Tab leave the control; true when the key was one of them.
bool leaveKey(TExStringGrid *grid, QWidget *control, QKeyEvent *event, void (TExStringGrid::*leave)(bool))
{
    const int key = event->key();
    // A control that is not the grid's direct child gets no leave keys, so its own handling takes
    // Enter and Tab.
    if (control->parentWidget() != grid)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter passes false, so controlKeyLeave only ends the edit; Tab and Backtab both pass
        // true and walk on the same way.
        platform::guarded([&] { (grid->*leave)(false); });
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        platform::guarded([&] { (grid->*leave)(true); });
        return true;
    }
    return false;
}

} // namespace

TControlEdit::TControlEdit(TExStringGrid *grid) : QLineEdit(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("ControlEdit"));
    // A password control shows a star for each character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // Hidden until StartControlEdit places it over a control and shows it.
    hide();
}

bool TControlEdit::event(QEvent *event)
{
    // Tab and Backtab go to keyPressEvent here, before QLineEdit::event's focus chain could move
    // the focus; returning true marks them handled.
    if (tabKey(event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void TControlEdit::setEditMask(const QString &mask)
{
    // The mask is kept for typeIntoMask, and Qt's own input mask is set from it.
    m_mask = TEditMask(mask);
    setInputMask(m_mask.lineEditMask());
}

void TControlEdit::keyPressEvent(QKeyEvent *event)
{
    if (leaveKey(m_grid, this, event, &TExStringGrid::controlKeyLeave))
        return;
    const QString typed = event->text();
    // A single typed character that typeIntoMask reports as handled goes no further; other keys
    // get QLineEdit's handling.
    if (typed.size() == 1 && typeIntoMask(*this, m_mask, typed.front()))
        return;
    QLineEdit::keyPressEvent(event);
}

void TControlEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Any loss of focus writes the value back, whether from a click elsewhere or from
    // controlKeyLeave's setFocus.
    platform::guarded([&] { m_grid->EndControlEdit(); });
}

TControlCombo::TControlCombo(TExStringGrid *grid) : TEsgComboBox(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("ControlCombo"));
    hide();
    // activated fires on a choice in the list; ControlComboSelect passes the index and text on to
    // the grid's handler.
    connect(this, &QComboBox::activated, this, [this] { platform::guarded([&] { m_grid->ControlComboSelect(); }); });
}

bool TControlCombo::event(QEvent *event)
{
    if (tabKey(event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return TEsgComboBox::event(event);
}

void TControlCombo::keyPressEvent(QKeyEvent *event)
{
    // Like the line edit, but with no mask step: keys that do not leave the control are the
    // combo's own.
    if (!leaveKey(m_grid, this, event, &TExStringGrid::controlKeyLeave))
        TEsgComboBox::keyPressEvent(event);
}

void TControlCombo::focusOutEvent(QFocusEvent *event)
{
    TEsgComboBox::focusOutEvent(event);
    // The open list takes the focus for a while; the edit goes on.
    if (view() != nullptr && view()->isVisible())
        return;
    platform::guarded([&] { m_grid->EndControlEdit(); });
}

// --- the grid's side -------------------------------------------------------------------------

TControlEdit *TExStringGrid::ControlEdit() const
{
    // Made on the first call and kept in editExtras, parented to the grid; later calls return the
    // same widget.
    auto &ex = editExtras();
    if (ex.controlEdit.isNull())
        ex.controlEdit = new TControlEdit(const_cast<TExStringGrid *>(this));
    return ex.controlEdit;
}

TControlCombo *TExStringGrid::ControlCombo() const
{
    auto &ex = editExtras();
    if (ex.controlCombo.isNull())
        ex.controlCombo = new TControlCombo(const_cast<TExStringGrid *>(this));
    return ex.controlCombo;
}

// Without editExtras no control edit has ever started.
bool TExStringGrid::ControlEditing() const { return m_editExtras && m_editExtras->ctrlEditing; }

void TExStringGrid::StartControlEdit(const QString &HTML, const QString &CtrlType, int ARow, int ACol, int EventCol,
                                     const platform::TRect &R, const QString &CtrlValue, const QString &CtrlID)
{
    auto &ex = editExtras();
    const bool edit = isEditType(CtrlType);
    // CHECK, RADIO and BUTTON arrive here from pressCellControl too; they set nothing and return.
    if (!edit && CtrlType != u"COMBO")
        return;
    // The cell and control are kept for EndControlEdit, which writes the value back into that
    // cell's text.
    ex.ctrlCol = TRealCol(ACol);
    ex.ctrlRow = TDisplRow(ARow);
    ex.ctrlID = CtrlID;
    ex.ctrlType = CtrlType;
    ex.ctrlEditing = true;
    const int maxLen = GetHtmlControlMaxLen(HTML, CtrlID);
    // The combo box covers the control's box as the cell draws it.
    const int height = std::max(14, R.Bottom - R.Top - 2);
    if (edit) {
        TControlEdit *ed = ControlEdit();
        ed->setEchoMode(CtrlType == u"PASSWORD" ? QLineEdit::Password : QLineEdit::Normal);
        ed->setEditMask(CtrlType == u"MASK" ? GetHtmlControlProp(HTML, CtrlID) : QString());
        // A maxLen of 0 or less sets no practical limit (32767).
        ed->setMaxLength(maxLen > 0 ? maxLen : 32767);
        ed->setText(CtrlValue);
        ed->selectAll();
        ed->setFrame(false);
        // The edit sits 8 pixels below the box's top and is 14 high. A box from 10 to 60 gives a
        // width of 46; the width is never below 1.
        ed->setGeometry(R.Left + 1, R.Top + 8, std::max(1, R.Right - R.Left - 4), 14);
        ed->show();
        ed->raise();
        ed->setFocus();
        return;
    }
    TControlCombo *combo = ControlCombo();
    combo->clear();
    bool editable = true;
    int dropCount = 8;
    QStringList values;
    if (OnControlComboList)
        OnControlComboList(this, ARow, EventCol, CtrlID, CtrlType, CtrlValue, values, editable, dropCount);
    combo->addItems(values);
    combo->setEditable(editable);
    const int index = combo->findText(CtrlValue);
    if (index >= 0)
        combo->setCurrentIndex(index);
    if (editable) {
        // The value itself goes in the editable field even when no item matches it.
        combo->setEditText(CtrlValue);
        if (maxLen > 0 && combo->lineEdit() != nullptr)
            combo->lineEdit()->setMaxLength(maxLen);
    }
    combo->setMaxVisibleItems(dropCount);
    // The height the list's items would give is the dropped list's; a Qt
    // combo box sizes its list itself, so the closed box keeps its own.
    combo->setGeometry(R.Left - 1, R.Top + 4, std::max(1, R.Right - R.Left),
                       std::max(height, combo->sizeHint().height()));
    combo->show();
    combo->raise();
    combo->setFocus();
    // The list opens at once; focusOutEvent ignores the focus loss while the list is visible.
    combo->showPopup();
}

void TExStringGrid::EndControlEdit()
{
    // Reached from focus-out, from the leave keys and from a new press; only the first call after
    // a start does anything.
    if (!m_editExtras || !m_editExtras->ctrlEditing)
        return;
    auto &ex = *m_editExtras;
    // The flag is cleared before the widgets are hidden, since hiding the focused widget can raise
    // a focus-out that calls back here, and that call then returns at once.
    ex.ctrlEditing = false;
    const int col = ex.ctrlCol.v;
    const int row = ex.ctrlRow.v;
    QString text = Cells(col, row);
    QString value;
    if (isEditType(ex.ctrlType) && !ex.controlEdit.isNull()) {
        value = ex.controlEdit->text();
        ex.controlEdit->hide();
    } else if (ex.ctrlType == u"COMBO" && !ex.controlCombo.isNull()) {
        value = ex.controlCombo->currentText();
        ex.controlCombo->hidePopup();
        ex.controlCombo->hide();
    }
    // The cell is written only when SetHtmlControlValue returns true.
    if (SetHtmlControlValue(text, ex.ctrlID, value))
        SetCellEx(col, row, text);
    if (OnControlEditDone)
        OnControlEditDone(this, row, col, ex.ctrlID, ex.ctrlType, value);
    // ctrlID stays set after the edit ends; only the type is cleared.
    ex.ctrlType.clear();
}

void TExStringGrid::ControlComboSelect()
{
    // Does nothing without editExtras, a combo or a handler.
    if (!m_editExtras || m_editExtras->controlCombo.isNull() || !OnControlComboSelect)
        return;
    const auto &ex = *m_editExtras;
    OnControlComboSelect(this, ex.ctrlRow.v, ex.ctrlCol.v, ex.controlCombo->currentIndex(), ex.ctrlID,
                         ex.controlCombo->currentText());
}

void TExStringGrid::controlKeyLeave(bool Tab)
{
    // The id is copied before the edit ends, because the walk to the next control starts from it.
    const QString id = editExtras().ctrlID;
    setFocus();
    EndControlEdit();
    if (!Tab)
        return;
    // Col() and Row() are the grid's current cell.
    if (m_navigation.AdvanceAuto)
        AdvanceToNextCell(Col(), Row(), true, false, true, false, true);
    else
        EditNextCellControl(Col(), Row(), id);
}

void TExStringGrid::EditNextCellControl(int ACol, int ARow, const QString &CtrlID)
{
    // ACol is a shown column. The text comes from the real column; the cell rectangle comes from
    // the shown one.
    const TRealCol real = realOf(TDisplCol(ACol));
    const int rc = real.v;
    const QString text = Cells(rc, ARow);
    const QString id = NextHtmlEditControlID(text, CtrlID);
    // No control follows CtrlID in this cell, so the grid keeps the focus.
    if (id.isEmpty()) {
        setFocus();
        return;
    }
    // Laid out as the cell shows it, pictures and images included, so
    // that the control's editor covers the control.
    const platform::TRect r = htmlTextRect(real, ARow, CellRect(ACol, ARow));
    // The canvas font is swapped for the grid's only for the hit-test draw, then put back.
    platform::TCanvas &canvas = Canvas();
    const platform::TFont saved = canvas.Font();
    canvas.Font().Assign(Font());
    THtmlDrawParams params;
    htmlDrawParams(params, ACol, ARow);
    params.HitTestOnly = true;
    params.ControlID = id;
    THtmlDrawResult found;
    DrawHtmlText(canvas, text, r, params, found);
    canvas.Font().Assign(saved);
    // The layout did not show the control, so no editor opens.
    if (found.ControlID != id) {
        setFocus();
        return;
    }
    StartControlEdit(text, found.ControlType, ARow, rc, ACol, found.HitControlRect, found.ControlValue, id);
}

bool TExStringGrid::pressCellControl(int ACol, int ARow, TRealCol Real, const QString &Text, const THtmlDrawResult &Hit)
{
    const int RealCol = Real.v;
    bool editable = false;
    // The cell is editable only with goEditing or FEditDisable set, and then only when it is not
    // read-only; DoCanEditCell may still change the answer either way.
    if (Options().testFlag(goEditing) || FEditDisable)
        editable = !ReadOnly(RealCol, ARow);
    DoCanEditCell(RealCol, ARow, editable);
    if (!editable) {
        // A read-only control is only a link: its owner hears the click and
        // what it leaves is followed as any link is.
        bool autoHandle = true;
        if (OnAnchorClick)
            OnAnchorClick(this, ARow, ACol, Hit.HitAnchor, autoHandle);
        followAnchor(Hit.HitAnchor, autoHandle);
        return true;
    }
    QString text = Text;
    // An edit still open is ended first, and the text is read again, since ending it may have
    // rewritten this cell.
    if (ControlEditing()) {
        EndControlEdit();
        text = Cells(RealCol, ARow);
    }
    QString value;
    GetHtmlControlValue(text, Hit.ControlID, value);
    if (Hit.ControlType == u"BUTTON") {
        auto &ex = editExtras();
        ex.ctrlCol = Real;
        ex.ctrlRow = TDisplRow(ARow);
        // The held state makes htmlButtonHeld true for this cell until releaseHtmlButton clears
        // it; the repaint shows the button pressed.
        ex.ctrlDown = true;
        RepaintCell(ACol, ARow);
    } else if (Hit.ControlType == u"CHECK") {
        // "TRUE" in any case becomes "FALSE"; any other value, empty included, becomes "TRUE".
        value = value.compare(u"TRUE", Qt::CaseInsensitive) == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        SetHtmlControlValue(text, Hit.ControlID, value);
        SetCellEx(RealCol, ARow, text);
    } else if (Hit.ControlType == u"RADIO") {
        // Every radio control in the cell is cleared, then only this one is set.
        text = ClearHtmlRadioControls(text);
        value = QStringLiteral("TRUE");
        SetHtmlControlValue(text, Hit.ControlID, value);
        SetCellEx(RealCol, ARow, text);
    }
    if (OnControlClick)
        OnControlClick(this, ARow, ACol, Hit.ControlID, Hit.ControlType, value);
    // For BUTTON, CHECK and RADIO this returns at once; edit and combo types open their editor.
    StartControlEdit(text, Hit.ControlType, ARow, RealCol, ACol, Hit.HitControlRect, value, Hit.ControlID);
    return true;
}

bool TExStringGrid::htmlButtonHeld(TRealCol RealCol, int ARow) const
{
    // Expects editExtras to exist, as it does once a press has gone through pressCellControl.
    return m_editExtras->ctrlDown && m_editExtras->ctrlCol == RealCol && m_editExtras->ctrlRow.v == ARow;
}

void TExStringGrid::releaseHtmlButton()
{
    auto &ex = *m_editExtras;
    if (!ex.ctrlDown)
        return;
    ex.ctrlDown = false;
    // The stored cell is repainted only while it still lies in the grid. The column bound counts
    // hidden columns because ctrlCol is a real column.
    if (ex.ctrlCol.v >= 0 && ex.ctrlCol.v < ColCount() + NumHiddenColumns() && ex.ctrlRow.v < RowCount())
        RepaintCell(displOf(ex.ctrlCol).v, ex.ctrlRow.v);
}

} // namespace controls
