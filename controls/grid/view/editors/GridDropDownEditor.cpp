// The drop-down cell editors' shared opening sequence and key protocol,
// and the grid's handlers of their notifications.
#include "controls/grid/view/editors/GridDropDownEditor.h"

#include "controls/base/editors/EditorKeys.h"
#include "controls/grid/view/state/GridEditState.h"

#include "platform/Input.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>

namespace controls {

namespace {

// Return is the main keyboard's key and Enter the keypad's; both count as the same commit key
// here.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Counts a load by the grid while it runs: the control's changes are not the user's.
class TLoading {
public:
    // Counts depth rather than setting a flag, so a load that starts inside another keeps
    // loading() true until the outermost guard's destructor brings the count back to 0.
    explicit TLoading(int &depth) : m_depth(depth) { ++m_depth; }
    ~TLoading() { --m_depth; }
    TLoading(const TLoading &) = delete;
    TLoading &operator=(const TLoading &) = delete;

private:
    // Refers to the editor's m_loading, so a guard must never outlive the editor it counts for.
    int &m_depth;
};

} // namespace

TGridDropDownEditor::~TGridDropDownEditor() = default;

void TGridDropDownEditor::setControl(TExCustomDropDown *control)
{
    m_control = control;
    TExStringGrid &g = grid();
    // The handlers capture the grid by reference and drop nothing but the control: a header or
    // footer button click reaches the grid, which adds the current cell's column and row.
    control->OnDropDownHeaderButtonClick = [&g](QObject *sender, int index) {
        g.DropDownHeaderButtonClick(sender, index);
    };
    control->OnDropDownFooterButtonClick = [&g](QObject *sender, int index) {
        g.DropDownFooterButtonClick(sender, index);
    };
}

void TGridDropDownEditor::open(const TEditorOpening &at)
{
    TExStringGrid &g = grid();
    TExCustomDropDown &c = *m_control;
    // One guard spans the whole opening, so the text changes made by valueIn, the colour and show
    // never reach changed().
    TLoading loading(m_loading);
    // A popup still dropped from an earlier cell is closed with true, the way close and revert
    // close it, not with the false that closePopupKeepingChoice uses.
    if (c.DroppedDown())
        c.HideDropDown(true);
    c.DropDownHeader().Assign(g.ControlLook().DropDownHeader());
    c.DropDownFooter().Assign(g.ControlLook().DropDownFooter());
    c.SetComponentStyle(g.DropDownEditorStyle());
    c.setFrame(false);
    c.setGeometry(at.cell);
    c.setEnabled(true);
    if (editorEnabled())
        c.setEditorEnabled(true);
    valueIn(at);
    if (takesCellColor())
        platform::setRoleColor(c, {QPalette::Base}, at.color);
    c.show();
    // The kind's hook runs after show; modification is reset last, so nothing set during opening
    // counts as the user's change.
    shown(at);
    c.setModified(false);
}

void TGridDropDownEditor::opened(const TEditorOpening &)
{
    // The popup drops at once only when the grid's mouse actions ask for it and the editor is
    // still open when the opening ends.
    if (grid().MouseActions().DirectComboDrop && isOpen())
        m_control->ShowDropDown();
}

void TGridDropDownEditor::typeChar(QChar c)
{
    // The typed character replaces the text, as typing into a cell does.
    if (m_control->EditorEnabled())
        m_control->selectAll();
    TGridSpecialEditor::typeChar(c);
}

void TGridDropDownEditor::commit(TEditorCommit &target)
{
    // When closing the popup freed the control, nothing is committed.
    if (closePopupKeepingChoice())
        TGridSpecialEditor::commit(target);
}

bool TGridDropDownEditor::closePopupKeepingChoice()
{
    // A handler run by HideDropDown can delete the control; the guarded pointer then turns null
    // and tells the caller so.
    QPointer<TExCustomDropDown> alive(m_control);
    if (m_control->DroppedDown())
        m_control->HideDropDown(false);
    return !alive.isNull();
}

void TGridDropDownEditor::close()
{
    // m_control is a guarded pointer, so it is null once the control has been deleted; both steps
    // check it.
    if (m_control && m_control->DroppedDown()) {
        TLoading loading(m_loading);
        m_control->HideDropDown(true);
    }
    if (m_control)
        TGridSpecialEditor::close();
}

bool TGridDropDownEditor::isGridKey(int key, Qt::KeyboardModifiers shift, bool popup) const
{
    // Alt with Up or Down is never a grid key, so keyDown leaves it to the control.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && shift.testFlag(Qt::AltModifier))
        return false;
    if (isEditorLeaveKey(key))
        return true;
    return isListMoveKey(key);
}

bool TGridDropDownEditor::commitKey(int key) const { return isEnter(key) || key == Qt::Key_Up || key == Qt::Key_Down; }

void TGridDropDownEditor::revert()
{
    // The guard keeps the reloaded opening value from counting as a change.
    TLoading loading(m_loading);
    if (m_control->DroppedDown())
        m_control->HideDropDown(true);
    valueIn(opening());
}

void TGridDropDownEditor::showChecked(const QString &text)
{
    TLoading loading(m_loading);
    // The validated text replaces the shown one without reaching changed().
    showValidated(text);
}

void TGridDropDownEditor::selectRefused(const TEditExit &how)
{
    // Only a refusal by key reselects: after Tab the caret goes to the end, after any other key
    // the whole text is selected.
    if (how.reason != TEndReason::Key)
        return;
    if (how.tab())
        m_control->end(false);
    else
        m_control->selectAll();
    m_control->update();
}

void TGridDropDownEditor::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (!isOpen())
        return;
    const bool popup = m_control->DroppedDown();
    if (!isGridKey(key, shift, popup))
        return;
    // Kept because key itself is set to 0 below, to tell the control the key was taken.
    const int pressed = key;
    const bool backtab = pressed == Qt::Key_Backtab;
    // Backtab is sent on as Tab with Shift added, so the grid sees one Tab key in either
    // direction.
    const platform::TShiftState state =
        platform::shiftState(shift) | (backtab ? platform::ssShift : platform::TShiftState());
    std::uint16_t vk = platform::virtualKey(backtab ? int(Qt::Key_Tab) : pressed);
    // End on a closed drop-down is the control's.
    if (pressed == Qt::Key_End && !popup)
        return;
    // Zero marks the key as taken; the control then stops its own handling of it.
    key = 0;
    if (pressed == Qt::Key_Escape) {
        // Escape ends at once, with no popup close and no beforeCommit.
        endByKey(vk, state, TAfterEdit::Stay);
        return;
    }
    const bool tab = pressed == Qt::Key_Tab || backtab;
    if (popup) {
        // What the open popup shows is the value the key ends the edit
        // with, checked as it is stored; a refusal keeps it, the popup shut.
        QPointer<TExCustomDropDown> alive(m_control);
        m_control->HideDropDown(false);
        // After the popup closes, the control may be gone or a handler may already have ended the
        // edit; either way nothing more happens.
        if (!alive || !isOpen())
            return;
    }
    // Example: Enter with the popup open closes it keeping its choice, lets the kind prepare, and
    // ends with the return key.
    if (commitKey(pressed) || tab)
        beforeCommit(pressed);
    if (tab) {
        endByKey(vk, state, TAfterEdit::Tab);
        return;
    }
    // The editor closes with its popup; the grid stays on the cell.
    if (popup && pressed != Qt::Key_End && isListMoveKey(pressed))
        vk = 0;
    endByKey(vk, state, TAfterEdit::DoneAnyKey);
}

bool TGridDropDownEditor::takesPopupKey(const QKeyEvent &event) const
{
    // Asks isGridKey with popup true, since this is only called for keys the open popup forwards.
    return isOpen() && m_control && m_control->DroppedDown() && isGridKey(event.key(), event.modifiers(), true);
}

void TGridDropDownEditor::keyPress(QChar &key)
{
    if (!isOpen() || key.isNull())
        return;
    gridHears(key);
    // Escape, carriage return and Tab characters are dropped after the grid hears them, so the
    // control never types them.
    if (key == QChar(27) || key == QChar(13) || key == QChar(9))
        key = QChar();
}

void TGridDropDownEditor::gridHears(QChar &key)
{
    TExStringGrid &g = grid();
    // The control is the sender, and the handler can change or null the character through the
    // reference.
    if (g.OnKeyPress)
        g.OnKeyPress(m_control.data(), key);
}

void TGridDropDownEditor::textChanged()
{
    if (isOpen() && !loading())
        changed();
}

void TGridDropDownEditor::focusIn()
{
    // Runs only for an open editor whose kind places the caret, and only when the grid still holds
    // a click for this control.
    if (!m_control || !isOpen() || !caretToClick())
        return;
    if (const auto at = grid().takeCaretClick(*m_control)) {
        // Deselecting first keeps the next typed character from replacing the whole text.
        m_control->deselect();
        m_control->setCursorPosition(m_control->cursorPositionAt(*at));
    }
}

void TGridDropDownEditor::focusOut(const QFocusEvent &event)
{
    // Focus moving to the control's own popup, or lost while the popup is dropped, does not end
    // the edit.
    if (event.reason() == Qt::PopupFocusReason || !m_control || m_control->DroppedDown())
        return;
    focusLeft(event.reason());
}

// True when the grid hands back a key event for this Tab or Backtab.
bool TGridDropDownEditor::tabKey(QEvent *event) { return isOpen() && tabForGrid(event) != nullptr; }

// --- the grid's handlers ------------------------------------------------------------------------

void TExStringGrid::DropDownHeaderButtonClick(QObject *, int ButtonIndex)
{
    // The sender is dropped; the application gets the grid and its current cell instead.
    if (OnDropDownHeaderButtonClick)
        OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TExStringGrid::DropDownFooterButtonClick(QObject *, int ButtonIndex)
{
    if (OnDropDownFooterButtonClick)
        OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

// The memo's text goes straight into the current cell.
void TExStringGrid::MemoDropDownChange(const QString &Text) { GridSetEditText(Col(), Row(), Text); }

} // namespace controls
