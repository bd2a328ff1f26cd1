// Validating an edited value: OnCellValidate sees it, a valid value is
// stored (and recorded for undo), a refused one puts the edit back on its
// cell with the old or the handler's text.
#include "controls/base/widget/ExGridUndoRedo.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/state/GridEditState.h"

#include "controls/base/CellText.h"
#include "controls/grid/view/hints/GridBalloon.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace controls {

namespace {

// Clears a flag however the scope is left.
struct TFlagScope {
    bool &flag;
    bool value;
    TFlagScope(bool &f, bool v) : flag(f), value(f) { f = v; }
    ~TFlagScope() { flag = value; }
};

// Hides a tip when the editor it points at hides: a tip about an entry
// goes with the edit it is about. One at a time, owned by the tip.
class TTipGoesWithEditor final : public QObject {
public:
    TTipGoesWithEditor(QWidget &tip, QWidget &editor) : QObject(&tip), m_tip(tip) { editor.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_tip.hide();
        return false;
    }

private:
    QWidget &m_tip;
};

// What both checks of an edit share: nothing while no edit is open or a
// check runs; the check runs marked as running, on the cell the edit is
// about; the current cell's text is then saved as the old text, and a
// refusal leaves the cell in edit. check(real column, row, the Modified
// flag from before the edit) answers whether the value is valid.
template <class EditState, class Check>
bool validation(TExStringGrid &grid, EditState &st, const QString &NewValue, Check check)
{
    if (!st.editing || st.validating)
        return true;
    st.editing = false;
    const bool modifiedBefore = st.oldModified;
    bool valid = true;
    {
        TFlagScope validating(st.validating, true);
        st.newCellText = NewValue;
        valid = check(grid.RealColIndex(st.oldCol), st.oldRow, modifiedBefore);
        grid.SaveOldCellText(grid.Col(), grid.Row());
    }
    if (!valid)
        st.editing = true;
    return valid;
}

} // namespace

bool TExStringGrid::ValidateCell(const QString &NewValue)
{
    auto &st = editState();
    const bool accepted = validation(*this, st, NewValue, [&](int rc, int row, bool modifiedBefore) {
        bool valid = true;
        // Left as the editor showed it, the cell keeps its stored text:
        // the editor hides tags, which must not be lost by looking.
        const bool untouched = NewValue == st.shownText;
        const QString start = untouched ? st.oldCellText : NewValue;
        const bool changed = start != st.oldCellText;
        if (!changed && !AlwaysValidate())
            return valid;
        TFlagScope advance(m_navigation.AdvanceOnEnter, false);
        QString value = start;
        CellCheckerCorrect(rc, row, value);
        if (OnCellValidate)
            OnCellValidate(this, rc, row, value, valid);
        const bool differs = value != st.oldCellText;
        if (differs) {
            st.gridModified = true;
            if (FixedCols() > 0)
                setRowModified(row, true);
        }
        if (valid)
            RecalcFooterColumn(rc, row);
        CellCheckerMark(rc, row, value);
        if (valid && differs) {
            if (TExGridUndoRedo *undo = UndoRedo())
                undo->RegisterChange(TCellChange{rc, row, st.oldCellText, value});
            DoCellsChanged(platform::TRect{rc, row, rc, row});
        }
        // The editor keeps its own text unless the handler changed it.
        st.newCellText = untouched && value == start ? NewValue : value;
        if (valid) {
            SetCellEx(rc, row, value);
            if (!IsBaseCell(rc, row)) {
                const TGridCoord base = BaseCell(rc, row);
                SetCellEx(base.X, base.Y, value);
            }
        } else {
            st.lastValidation = false;
            // A special editor stays open with the text to correct; the
            // in-place edit is reopened on its cell.
            if (openEditorControl() != nullptr)
                SetCellEx(rc, row, value != start ? value : st.oldCellText);
            else
                restoreRefusedEdit(value != start ? value : st.oldCellText, rc, row);
            st.gridModified = modifiedBefore;
            showInvalidEntry();
        }
        st.oldCellText = GetGridCell(rc, row);
        return valid;
    });
    if (accepted)
        HideFocusWindow();
    return accepted;
}

bool TExStringGrid::validateEdit(const QString &Value)
{
    // The cell's text before the edit says whether it holds wide text.
    if (GetCellTextKind(editState().oldCellText, false) == ckWideText)
        return ValidateCellWide(DecodeWideCellText(Value));
    return ValidateCell(Value);
}

bool TExStringGrid::ValidateCellWide(const QString &NewValue)
{
    auto &st = editState();
    return validation(*this, st, NewValue, [&](int rc, int row, bool modifiedBefore) {
        bool valid = true;
        const QString oldWide = DecodeWideCellText(st.oldCellText);
        const bool changed = NewValue != oldWide;
        if (!changed && !AlwaysValidate())
            return valid;
        QString value = NewValue;
        RecalcFooterColumn(rc, row);
        if (OnCellValidateWide)
            OnCellValidateWide(this, rc, row, value, valid);
        if (changed) {
            st.gridModified = true;
            if (FixedCols() > 0)
                setRowModified(row, true);
        }
        st.newCellText = value;
        if (valid) {
            setWideCells(rc, row, value);
        } else {
            const QString back = value != NewValue ? value : st.oldCellText;
            // As a refused narrow value: a special editor stays open with
            // it, the in-place edit is reopened on its cell. The wide
            // check shows no balloon: the reopened editor says it.
            if (openEditorControl() != nullptr)
                SetCellEx(rc, row, back);
            else
                restoreRefusedEdit(back, rc, row);
            st.gridModified = modifiedBefore;
        }
        if (changed)
            DoCellsChanged(platform::TRect{rc, row, rc, row});
        st.oldCellText = GetGridCell(rc, row);
        return valid;
    });
}

void TExStringGrid::showInvalidEntry()
{
    if (InvalidEntryTitle().isEmpty() && InvalidEntryText().isEmpty())
        return;
    // Below the editor that holds the refused value, special or not.
    TInplaceEditor *editor = CellEditor();
    QWidget *anchor = openEditorControl() != nullptr ? EditCtrl()
                      : editor != nullptr            ? &editor->inplaceWidget()
                                                     : nullptr;
    if (anchor == nullptr || !anchor->isVisible())
        return;
    auto &st = editState();
    if (!st.invalidEntryTip) {
        st.invalidEntryTip = new TGridBalloon(this); // a window of the grid's, which owns it
        st.invalidEntryTip->setObjectName(QStringLiteral("InvalidEntryBalloon"));
    }
    TGridBalloon *tip = st.invalidEntryTip;
    static_assert(int(ieNone) == int(biNone) && int(ieInfo) == int(biInfo) && int(ieWarning) == int(biWarning)
                      && int(ieError) == int(biError),
                  "the entry's icons are the balloon's");
    tip->setTip(InvalidEntryTitle(), InvalidEntryText(), InvalidEntryIcon());
    tip->ShowAt(anchor->mapToGlobal(QPoint(anchor->width() / 4, anchor->height())));
    // An edit balloon goes by itself after a while or with the editor.
    QPointer<TGridBalloon> shown(tip);
    QTimer::singleShot(10000, tip, [shown] {
        if (shown)
            shown->hide();
    });
    QObject::connect(anchor, &QObject::destroyed, tip, &QWidget::hide, Qt::UniqueConnection);
    qDeleteAll(tip->findChildren<TTipGoesWithEditor *>(Qt::FindDirectChildrenOnly));
    new TTipGoesWithEditor(*tip, *anchor); // owned by the tip
}

void TExStringGrid::restoreRefusedEdit(const QString &Value, int RealCol, int ARow)
{
    auto &st = editState();
    const QString text = Value; // Value may be one of the fields below
    // The editor reopens on the refused cell with the text to correct.
    HideEditor(true);
    SetCellEx(RealCol, ARow, text);
    const int col = DisplColIndex(RealCol);
    if (Col() != col || Row() != ARow) {
        const bool force = FForceSel;
        FForceSel = true;
        FocusCell(col, ARow);
        FForceSel = force;
    }
    st.validating = false;
    st.editing = true;
    st.editMode = false;
    // Reopening is no validation: whoever asks after it (the edit link's
    // keys) still learns that the value was refused.
    const bool lastValidation = st.lastValidation;
    ShowInplaceEdit();
    st.lastValidation = lastValidation;
    st.validating = true;
    // The default editor shows the value checked, the one typed when the
    // check left it: reopened on the cell's text alone, it would lose what
    // the user typed. Loaded, not typed: the cell keeps its own text. A
    // wide value is checked in another form than the editor's and reopens
    // on the cell's text.
    if (openDefaultEditing() != nullptr && GetCellTextKind(st.oldCellText, false) != ckWideText)
        CellEditor()->loadEditorText(st.newCellText);
}

} // namespace controls
