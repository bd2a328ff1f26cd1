/*
 * Lets the user edit the text of fixed cells with a line edit or a combo box laid over the cell. A
 * press goes through fixedCellEditPress into fixedCellEdit, which checks that the kind of press
 * matches FixedRowsEdit or FixedColsEdit. It then calls StartFixedCellEdit, which asks
 * OnCanEditCell and OnFixedEdit and shows one of two editors that the grid creates on first use
 * and keeps in its edit extras. An editor ends when it loses the focus, through stopFixedEdit.
 * While the user types, OnEditChange reports the fixedColEdit and fixedRowEdit that the start
 * stored.
 */
#include "controls/grid/view/edit/FixedCellEditors.h"

#include "controls/grid/view/state/EditExtrasState.h"
#include "platform/HandlerGuard.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>

namespace controls {

namespace {

// Enter never goes into the text, nor does it end the edit: leaving the
// editor does. False for any other key.
bool swallowsEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The text goes through OnCellValidate; a valid one is stored and the
// editor hides, a refused one keeps it open on its cell.
bool stopFixedEdit(TExStringGrid *grid, QWidget *editor, TRealCol real, TDisplRow shown, const QString &text)
{
    // col is the real column, which goes to OnCellValidate and SetCellEx; row is the shown row.
    const int col = real.v;
    const int row = shown.v;
    // With no grid there is nothing to check or store: the editor hides and the edit counts as
    // ended.
    if (grid == nullptr) {
        editor->hide();
        return true;
    }
    // What gets stored is value as it stands after OnCellValidate has run, not the editor's text
    // as it was passed in.
    QString value = text;
    bool valid = true;
    if (grid->OnCellValidate)
        grid->OnCellValidate(grid, col, row, value, valid);
    if (!valid) {
        // On a refusal the grid's current cell goes back to the edited cell, with the real column
        // turned into its displayed one.
        grid->setCol(grid->displOf(real).v);
        grid->setRow(row);
        // Once the focus change that asked has settled, the editor takes it back.
        QTimer::singleShot(0, editor, [editor] {
            if (editor->isVisible())
                editor->setFocus();
        });
        editor->setFocus();
        return false;
    }
    // OnEditingDone runs before SetCellEx writes the new value.
    if (grid->OnEditingDone)
        grid->OnEditingDone(grid);
    grid->SetCellEx(col, row, value);
    editor->hide();
    return true;
}

// A fixed cell's editor changed: the grid reports the fixed cell being
// edited with the editor's text.
void TransEditChange(TExStringGrid *grid, int col, int row, const QString &text)
{
    platform::guarded([&] {
        if (grid->OnEditChange)
            grid->OnEditChange(grid, col, row, text);
    });
}

} // namespace

TGridTransEdit::TGridTransEdit(TExStringGrid *grid) : QLineEdit(grid), FGrid(grid)
{
    setObjectName(QStringLiteral("EditTrans"));
    // Starts hidden; StartFixedCellEdit places it over a cell and shows it.
    hide();
}

bool TGridTransEdit::StopEdit() { return stopFixedEdit(FGrid, this, FCol, FRow, text()); }

void TGridTransEdit::keyPressEvent(QKeyEvent *event)
{
    if (!swallowsEnter(event))
        QLineEdit::keyPressEvent(event);
}

void TGridTransEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The visibility check means the focus loss that comes with StopEdit hiding the editor does
    // not stop the edit a second time.
    if (isVisible())
        platform::guarded([&] { StopEdit(); });
}

TGridTransCombo::TGridTransCombo(TExStringGrid *grid) : QComboBox(grid), FGrid(grid)
{
    setObjectName(QStringLiteral("ComboTrans"));
    hide();
}

bool TGridTransCombo::StopEdit() { return stopFixedEdit(FGrid, this, FCol, FRow, currentText()); }

void TGridTransCombo::keyPressEvent(QKeyEvent *event)
{
    if (!swallowsEnter(event))
        QComboBox::keyPressEvent(event);
}

void TGridTransCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // While the combo's own drop-down list is showing, it holds the focus; losing the focus to
    // that list does not end the edit.
    if (isVisible() && (view() == nullptr || !view()->isVisible()))
        platform::guarded([&] { StopEdit(); });
}

// --- the grid's side -------------------------------------------------------------------------

TGridTransEdit *TExStringGrid::EditTrans() const
{
    auto &ex = editExtras();
    // The editor is made on first use and then kept; once the stored pointer is null, the next
    // call makes a new one.
    if (ex.editTrans.isNull()) {
        // The getter is const, yet it makes a child widget of the grid, so it needs the grid
        // without const.
        auto *self = const_cast<TExStringGrid *>(this);
        ex.editTrans = new TGridTransEdit(self);
        // textEdited comes only from the user's typing, so setText in StartFixedCellEdit reports
        // nothing.
        QObject::connect(ex.editTrans, &QLineEdit::textEdited, ex.editTrans, [self](const QString &text) {
            TransEditChange(self, self->editExtras().fixedColEdit, self->editExtras().fixedRowEdit, text);
        });
    }
    return ex.editTrans;
}

TGridTransCombo *TExStringGrid::ComboTrans() const
{
    auto &ex = editExtras();
    if (ex.comboTrans.isNull()) {
        auto *self = const_cast<TExStringGrid *>(this);
        ex.comboTrans = new TGridTransCombo(self);
        QObject::connect(ex.comboTrans, &QComboBox::currentTextChanged, ex.comboTrans, [self](const QString &text) {
            // currentTextChanged also fires while StartFixedCellEdit clears and refills the combo;
            // the combo is hidden then, so the visibility check keeps those changes from being
            // reported.
            if (self->ComboTrans()->isVisible())
                TransEditChange(self, self->editExtras().fixedColEdit, self->editExtras().fixedRowEdit, text);
        });
    }
    return ex.comboTrans;
}

void TExStringGrid::DoFixedEdit(int ACol, int ARow, QStringList &Items, TGridFixedCellEditor &Editor)
{
    if (OnFixedEdit)
        OnFixedEdit(this, ACol, ARow, Items, Editor);
}

void TExStringGrid::StartFixedCellEdit(int ACol, int ARow)
{
    auto &ex = editExtras();
    // An open edit that cannot end keeps the focus.
    if (!ex.editTrans.isNull() && ex.editTrans->isVisible() && !ex.editTrans->StopEdit())
        return;
    if (!ex.comboTrans.isNull() && ex.comboTrans->isVisible() && !ex.comboTrans->StopEdit())
        return;
    bool canEdit = true;
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, canEdit);
    if (!canEdit)
        return;
    ex.fixedColEdit = ACol;
    ex.fixedRowEdit = ARow;
    // Only column 0 takes FixedColsEditor; any other cell, including a cell in a further fixed
    // column, takes FixedRowsEditor.
    TGridFixedCellEditor kind = ACol == 0 ? m_mouseActions.FixedColsEditor : m_mouseActions.FixedRowsEditor;
    // These are copies, so OnFixedEdit can change the items and the kind for this one edit without
    // touching the shared settings.
    QStringList items = m_mouseActions.FixedComboValues;
    DoFixedEdit(ACol, ARow, items, kind);
    platform::TRect r = CellRect(ACol, ARow);
    // The editor sits 1 pixel inside the cell. For example, a cell (0,0,64,20) becomes
    // (1,1,63,19), which gives the line edit a 62x18 box.
    r = platform::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    const TRealCol real = realOf(TDisplCol(ACol));
    const QString text = Cells(real.v, ARow);
    if (kind == TGridFixedCellEditor::fceEdit) {
        TGridTransEdit *ed = EditTrans();
        ed->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        ed->setText(text);
        ed->FCol = real;
        ed->FRow = TDisplRow(ARow);
        ed->show();
        ed->raise();
        ed->setFocus();
        ed->selectAll();
        return;
    }
    TGridTransCombo *combo = ComboTrans();
    // The combo is hidden before it is refilled, so its change signal reports nothing during the
    // refill.
    combo->hide();
    combo->clear();
    combo->addItems(items);
    combo->setEditable(kind == TGridFixedCellEditor::fceComboEdit);
    combo->setGeometry(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top);
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // An editable combo shows the cell's text even when that text is not one of the items.
    if (combo->isEditable())
        combo->setEditText(text);
    combo->FCol = real;
    combo->FRow = TDisplRow(ARow);
    combo->show();
    combo->raise();
    combo->setFocus();
}

bool TExStringGrid::fixedCellEditPress(int X, int Y, bool Right, bool DoubleClick)
{
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    // A double click counts as fceDblClick even when it was made with the right button.
    const TGridFixedCellEdit how = DoubleClick ? TGridFixedCellEdit::fceDblClick
                                   : Right     ? TGridFixedCellEdit::fceRightClick
                                               : TGridFixedCellEdit::fceLeftClick;
    return fixedCellEdit(ACol, ARow, X, Y, how);
}

// A fixed row asks FixedRowsEdit, a fixed column FixedColsEdit; the corner
// cell is both and either may start the edit.
bool TExStringGrid::fixedCellEdit(int ACol, int ARow, int X, int Y, TGridFixedCellEdit how)
{
    // The -1 start values and any cell outside the grid stop here.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return false;
    const bool rowEdits = ARow < FixedRows() && m_mouseActions.FixedRowsEdit == how;
    const bool colEdits = ACol < FixedCols() && m_mouseActions.FixedColsEdit == how;
    if (!rowEdits && !colEdits)
        return false;
    if (how == TGridFixedCellEdit::fceLeftClick) {
        // With sizing on, a press near the border sizes rather than edits.
        const bool margin = rowEdits ? Options().testFlag(goColSizing) : Options().testFlag(goRowSizing);
        if (margin) {
            const platform::TRect r = CellRect(ACol, ARow);
            if (X < r.Left + 4 || X >= r.Right - 4 || Y < r.Top + 4 || Y >= r.Bottom - 4)
                return false;
        }
    }
    // This returns true even when StartFixedCellEdit opened nothing, so the press still counts as
    // handled.
    StartFixedCellEdit(ACol, ARow);
    return true;
}

} // namespace controls
