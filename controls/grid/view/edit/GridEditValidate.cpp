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

// The session's check under way however the scope is left.
struct TCheckScope {
    TEditSession &session;
    ~TCheckScope() { session.endCheck(); }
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

// What both checks of an edit share: nothing while no edit waits for it or
// a check runs; the check runs marked as running, on the cell the edit is
// about; the current cell's text is then saved as the old text. What the
// edit does with the answer is its own. check(real column, row, the
// Modified flag from before the edit) answers whether the value is valid.
template <class EditState, class Check>
bool validation(TExStringGrid &grid, EditState &st, TEditSession &session, const QString &NewValue, Check check)
{
    if (!session.beginCheck())
        return true;
    const TCheckScope checking{session};
    const bool modifiedBefore = st.oldModified;
    st.newCellText = NewValue;
    const bool valid = check(grid.realOf(st.oldCol).v, st.oldRow.v, modifiedBefore);
    grid.SaveOldCellText(grid.Col(), grid.Row());
    return valid;
}

} // namespace

bool TExStringGrid::ValidateCell(const QString &NewValue)
{
    auto &st = editState();
    const bool accepted = validation(*this, st, editSession(), NewValue, [&](int rc, int row, bool modifiedBefore) {
        bool valid = true;
        // Left as the editor showed it, the cell keeps its stored text:
        // the editor hides tags, which must not be lost by looking.
        const bool untouched = NewValue == editSession().baseline();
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
                undo->RegisterChange(rc, row, st.oldCellText, value);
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
            // The cell keeps its text, or takes the handler's; the edit
            // keeps the value to correct.
            SetCellEx(rc, row, value != start ? value : st.oldCellText);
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
    return validation(*this, st, editSession(), NewValue, [&](int rc, int row, bool modifiedBefore) {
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
            // As a refused narrow value: the cell keeps its text, or takes
            // the handler's. The wide check shows no balloon: the editor
            // showing the cell's text again says it.
            SetCellEx(rc, row, value != NewValue ? value : st.oldCellText);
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
    // Below the editor that holds the refused value.
    QWidget *anchor = editSession().surfaceWidget();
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

} // namespace controls
