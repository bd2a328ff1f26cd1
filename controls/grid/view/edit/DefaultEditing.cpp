#include "controls/grid/view/edit/DefaultEditing.h"

#include "controls/base/CellText.h"
#include "controls/base/TextTransform.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/Beep.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace controls {

using platform::TShiftState;

namespace {

bool isEditorEditKey(QChar c) { return c == u'\b' || c == u'\r' || c == QChar(27) || c == u'\t'; }

} // namespace

TDefaultEditing::TDefaultEditing(TExStringGrid *grid, TDefaultEditorSurface &surface) : m_grid(grid), m_surface(surface)
{
}

TEditorFilterRules TDefaultEditing::rules(bool ctrlDown) const
{
    TEditorFilterRules r;
    r.type = m_grid->EditControl();
    r.lengthLimit = m_lengthLimit;
    r.validChars = m_grid->ValidChars();
    r.validCharSet = m_grid->ValidCharSet();
    r.ctrlDown = ctrlDown;
    return r;
}

void TDefaultEditing::raiseEditChange()
{
    if (m_grid->OnEditChange)
        m_grid->OnEditChange(m_grid, m_grid->Col(), m_grid->Row(), text());
}

void TDefaultEditing::edited()
{
    // Only the user's changes come here (a load is no edit).
    raiseEditChange();
    m_grid->showEditText(text());
}

void TDefaultEditing::typeChar(QChar ch, bool ctrlDown)
{
    if (ch.unicode() >= 32 && m_surface.typeMasked(ch)) {
        edited();
        return;
    }
    if (ch == u'\b') {
        m_surface.eraseBack();
        edited();
        return;
    }
    if (ch.unicode() < 32)
        return;
    const TCharFilter f = filterEditorChar(ch, m_surface.cellState(), rules(ctrlDown));
    if (f.verdict == TCharVerdict::Beep) {
        platform::messageBeep();
        return;
    }
    if (f.verdict == TCharVerdict::Drop)
        return;
    m_surface.typeText(QString(f.ch));
    if (f.capitalize) {
        TEditorText s = m_surface.cellState();
        s.text = CapitalizeName(s.text);
        s.selStart = std::min(m_surface.caretPlace(), int(s.text.size()));
        s.selLength = 0;
        m_surface.applyCellState(s);
    }
    edited();
}

void TDefaultEditing::paste(const QString &clip)
{
    QObject *sender = &m_surface.editorWidget();
    bool allow = true;
    if (m_grid->OnClipboardPaste)
        m_grid->OnClipboardPaste(sender, allow);
    QString value = clip;
    if (allow && m_grid->OnClipboardBeforePasteCell)
        m_grid->OnClipboardBeforePasteCell(sender, m_grid->Col(), m_grid->Row(), value, allow);
    if (!allow)
        return;
    if (m_lengthLimit >= 1 && value.size() > m_lengthLimit)
        return;
    if (const auto pasted = pasteIntoEditor(value, m_surface.cellState(), rules(false))) {
        m_surface.applyCellState(*pasted);
        raiseEditChange();
    }
    // The cell takes what the editor holds, whether its type took the paste
    // or refused it: once, also when the edit is shown as it goes.
    m_grid->SetActiveCellText(text());
    if (m_grid->OnClipboardAfterPasteCell)
        m_grid->OnClipboardAfterPasteCell(sender, m_grid->Col(), m_grid->Row(), text());
}

void TDefaultEditing::complete()
{
    const TEditorText now = m_surface.cellState();
    if (!m_workmode || now.selLength > 0 || !m_grid->Lookup() || m_grid->LookupItems().isEmpty())
        return;
    const auto done = lookupCompletion(now, m_grid->LookupItems(), m_grid->LookupCaseSensitive());
    if (!done || done->text == now.text)
        return;
    m_surface.applyCellState(*done);
    edited();
}

void TDefaultEditing::selectForCorrection()
{
    if (m_grid->Navigation().EditSelectAll)
        m_surface.selectAllText();
    else
        m_surface.caretToEnd();
}

void TDefaultEditing::showRefused(const QString &text)
{
    // A cell of wide text is checked in another form than the editor's:
    // the editor shows the cell's text again.
    const bool wide = GetCellTextKind(m_grid->editState().oldCellText, false) == ckWideText;
    const QString shown = wide ? m_grid->GridGetEditText(m_editCell.X, m_editCell.Y) : text;
    m_surface.applyCellState({shown, int(shown.size()), 0});
    selectForCorrection();
}

void TDefaultEditing::takeChecked(const QString &text)
{
    if (text != this->text())
        m_surface.applyCellState({text, int(text.size()), 0});
}

void TDefaultEditing::revert()
{
    const QString opened = m_grid->editSession().baseline();
    m_surface.applyCellState({opened, int(opened.size()), 0});
}

bool TDefaultEditing::leave(const TEditExit &exit) { return m_grid->editSession().end(exit); }

// --- opening --------------------------------------------------------------------------------

void TDefaultEditing::opened(int col, int row)
{
    setEditCell(col, row);
    m_lengthLimit = m_grid->GridGetEditLimit();
    m_surface.alignText(m_grid->showLikeTheCell(m_surface.editorWidget(), col, row));
    // Above the cells' own controls.
    m_surface.editorWidget().raise();
    m_grid->DoGetEditorProp(col, row);
    // Typing counts from here, also before the focus comes in.
    m_grid->editSession().loaded();
}

// --- keys ---------------------------------------------------------------------------------

void TDefaultEditing::keyDown(QKeyEvent &event)
{
    std::uint16_t key = platform::virtualKey(event.key());
    const TShiftState shift = platform::shiftState(event.modifiers());
    if (keyDownStart(key, shift) || commandKey(key, shift) || lineKey(key, shift))
        return;
    typeKey(event, shift.testFlag(platform::ssCtrl));
}

bool TDefaultEditing::lineKey(std::uint16_t key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    switch (key) {
    case platform::VK_RETURN:
        // Ctrl or Shift makes room for a line more first, whether Enter then
        // breaks the line or leaves the cell.
        if (ctrl || shift.testFlag(platform::ssShift))
            m_grid->sizeRowForNewLine();
        if (!enterBreaksLine(ctrl)) {
            enterLeaves(ctrl);
            return true;
        }
        // A password is one line: its Enter breaks nothing and stays.
        if (m_grid->EditControl() != edPassword)
            typeLineBreak();
        return true;
    case platform::VK_HOME:
    case platform::VK_END:
        return m_surface.toTextEnd(key == platform::VK_HOME, shift);
    case platform::VK_UP:
    case platform::VK_DOWN:
        // Inside lines the caret moves between them as shown, wrapped ones
        // too; past the first or last line, or from one line, the cell is
        // left.
        if (m_surface.keepsLineKey(key == platform::VK_UP))
            return false;
        [[fallthrough]];
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
        leaveWithKey(key, shift);
        return true;
    default:
        return false;
    }
}

void TDefaultEditing::typeKey(QKeyEvent &event, bool ctrl)
{
    // A mask decides for itself what each place takes.
    if (m_surface.masked()) {
        m_surface.maskedKey(event);
        return;
    }
    if (typedChar(event))
        return;
    // Backspace, Delete, the caret keys and the shortcuts of the text.
    m_surface.ownKey(event);
}

bool TDefaultEditing::keyDownStart(std::uint16_t &key, TShiftState shift)
{
    const std::uint16_t pressed = key;
    m_grid->EditorKeyDownHook(key, shift);
    // A key without a code of its own (a punctuation character) is 0 already.
    if (pressed != 0 && key == 0)
        return true;
    m_oldSelStart = m_surface.caretPlace();
    if (key == platform::VK_BACK && shift.testFlag(platform::ssAlt)) {
        m_altBack = true;
        return true;
    }
    if (key == platform::VK_BACK || key == platform::VK_DELETE)
        m_workmode = false;
    else if (key != platform::VK_RETURN && key != platform::VK_UP && key != platform::VK_DOWN)
        m_workmode = true;
    return false;
}

bool TDefaultEditing::commandKey(std::uint16_t key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    switch (key) {
    case platform::VK_ESCAPE:
        leave({TEndReason::Key, key, shift});
        return true;
    case 'A':
        if (ctrl) {
            m_surface.selectAllText();
            return true;
        }
        break;
    case 'C':
    case 'X':
        if (ctrl) {
            clipboardCommand(key == 'X');
            return true;
        }
        break;
    case 'V':
        if (ctrl) {
            paste(QApplication::clipboard()->text());
            return true;
        }
        break;
    case platform::VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes, as Ctrl+C and Ctrl+V.
        if (ctrl) {
            clipboardCommand(false);
            return true;
        }
        if (shift.testFlag(platform::ssShift)) {
            paste(QApplication::clipboard()->text());
            return true;
        }
        break;
    case platform::VK_DELETE:
        // Shift+Delete cuts, as Ctrl+X.
        if (shift.testFlag(platform::ssShift) && !ctrl) {
            clipboardCommand(true);
            return true;
        }
        break;
    case platform::VK_TAB:
        if (m_grid->EditorWantsTab()) {
            leave({TEndReason::Key, key, shift, TAfterEdit::Tab});
            return true;
        }
        break;
    case platform::VK_LEFT:
    case platform::VK_RIGHT: {
        const int caret = m_surface.caretPlace();
        const bool atEdge = key == platform::VK_LEFT ? caret == 0 : caret == text().size();
        if (atEdge && shift.testFlag(platform::ssShift) && m_grid->Navigation().CursorWalkEditor) {
            leave({TEndReason::Key, key, shift});
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TDefaultEditing::clipboardCommand(bool cut)
{
    bool allow = true;
    const auto &event = cut ? m_grid->OnClipboardCut : m_grid->OnClipboardCopy;
    if (event)
        event(&m_surface.editorWidget(), allow);
    if (!allow)
        return;
    if (!cut) {
        m_surface.copyText();
        return;
    }
    m_surface.cutText();
    edited();
}

void TDefaultEditing::typeLineBreak()
{
    // A line break is CR LF in the cell's text: both fit in the length
    // limit, or neither goes in.
    const TEditorText now = m_surface.cellState();
    if (m_lengthLimit > 0 && now.text.size() - now.selLength + 2 > m_lengthLimit)
        return;
    m_surface.typeText(QStringLiteral("\r\n"));
    edited();
}

bool TDefaultEditing::enterBreaksLine(bool ctrl) const
{
    const TNavigation &nav = m_grid->Navigation();
    const bool lines = m_grid->WordWrap() || m_grid->Multilinecells();
    return (ctrl && nav.AllowCtrlEnter && lines) || (!ctrl && nav.LineFeedOnEnter);
}

void TDefaultEditing::enterLeaves(bool ctrl)
{
    // Any other Ctrl+Enter is dropped.
    if (!ctrl)
        leave({TEndReason::Key, platform::VK_RETURN, {}, TAfterEdit::EnterAdvance});
}

void TDefaultEditing::leaveWithKey(std::uint16_t key, TShiftState shift)
{
    leave({TEndReason::Key, key, shift, TAfterEdit::GridKey});
}

bool TDefaultEditing::typedChar(const QKeyEvent &event)
{
    const QString typed = event.text();
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    if (typed.isEmpty() || isEditorEditKey(typed.front()) || typed.front().unicode() < 32 || ctrl)
        return false;
    QChar ch = typed.front();
    if (ch == u'.' && m_grid->ExcelStyleDecimalSeparator() && event.modifiers().testFlag(Qt::KeypadModifier))
        ch = formatSettings().DecimalSeparator;
    typeHooked(ch);
    return true;
}

void TDefaultEditing::typeHooked(QChar ch)
{
    m_grid->EditorCharHook(ch);
    if (!ch.isNull())
        typeChar(ch, false);
}

bool TDefaultEditing::takeComposed(QEvent &event, const std::function<void(QInputMethodEvent &)> &showRest)
{
    if (event.type() != QEvent::InputMethod)
        return false;
    auto &composing = static_cast<QInputMethodEvent &>(event);
    if (composing.commitString().isEmpty())
        return false;
    QInputMethodEvent rest(composing.preeditString(), composing.attributes());
    platform::guarded([&] {
        // The text the method replaces (a correction of what stands before
        // the caret) is selected first, so that the typing takes its place.
        if (composing.replacementStart() != 0 || composing.replacementLength() > 0) {
            TEditorText now = m_surface.cellState();
            const int size = int(now.text.size());
            now.selStart = std::clamp(m_surface.caretPlace() + composing.replacementStart(), 0, size);
            now.selLength = std::clamp(composing.replacementLength(), 0, size - now.selStart);
            m_surface.applyCellState(now);
        }
        for (const QChar ch : composing.commitString())
            typeHooked(ch);
    });
    showRest(rest);
    return true;
}

void TDefaultEditing::keyUp(std::uint16_t key, TShiftState shift)
{
    if (key == platform::VK_BACK)
        m_altBack = false;
    if (!m_surface.editorWidget().isVisible())
        return;
    const bool caretKey = key == platform::VK_LEFT || key == platform::VK_RIGHT;
    if (caretKey) {
        walkKey(key, shift);
    } else {
        complete();
        if (m_grid->SizeWhileTyping().Width || m_grid->SizeWhileTyping().Height)
            m_grid->SizeWhileTypingHook(m_grid->SizeWhileTyping().Height);
    }
    // Every key's release tells the hooks where the caret stands, the caret
    // keys' too, while the editor is still open after it.
    if (!m_surface.editorWidget().isVisible())
        return;
    const int caret = m_surface.caretPlace();
    if (caret > 0)
        m_grid->EditTextChangeHook(text(), m_surface.caretPoint(), caret);
    m_grid->FormulaEditHook(text().startsWith(u'='));
    if (!caretKey)
        advanceWhenFull();
}

void TDefaultEditing::walkKey(std::uint16_t key, TShiftState shift)
{
    const TEditorText now = m_surface.cellState();
    if (!m_grid->Navigation().CursorWalkEditor || now.selLength > 0 || shift.testFlag(platform::ssShift))
        return;
    const bool forward = key == platform::VK_RIGHT;
    const int caret = m_surface.caretPlace();
    const int end = int(now.text.size());
    const bool atEdge = forward ? m_oldSelStart == end && caret == end : caret == 0 && m_oldSelStart == 0;
    if (atEdge)
        leave({TEndReason::Walk, key, shift, TAfterEdit::Walk});
}

void TDefaultEditing::advanceWhenFull()
{
    const TNavigation &nav = m_grid->Navigation();
    const TEditorText now = m_surface.cellState();
    if (!nav.AdvanceAuto || !nav.AdvanceOnEnter || now.selLength > 0 || m_surface.caretPlace() != now.text.size())
        return;
    const int limit = m_grid->MaxEditLength();
    const bool full = m_surface.masked() ? m_surface.maskFull() : limit > 0 && now.text.size() == limit;
    if (full)
        leave({TEndReason::Full, platform::VK_RETURN, {}, TAfterEdit::EnterAdvance});
}

bool TDefaultEditing::tabForGrid(const QEvent &event) const
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_grid->EditorWantsTab();
}

void TDefaultEditing::doubleClicked()
{
    if (m_grid->OnDblClickCell)
        m_grid->OnDblClickCell(m_grid, m_grid->Row(), m_grid->Col());
}

// --- focus ----------------------------------------------------------------------------------

void TDefaultEditing::focusGained()
{
    m_gotFocus = true;
    m_lengthLimit = m_grid->GridGetEditLimit();
    const auto click = m_grid->takeCaretClick(m_surface.editorWidget());
    // A masked edit opened from the keyboard starts on its first place.
    if (m_surface.masked() && !click && m_grid->Navigation().ImproveMaskSel) {
        m_surface.selectFirstPlace();
        return;
    }
    if (!m_grid->Navigation().EditSelectAll)
        m_surface.caretToEnd();
    if (const auto at = click)
        m_surface.caretToPoint(*at);
}

void TDefaultEditing::focusOut(Qt::FocusReason reason, const std::function<void()> &editorsOwn)
{
    TEditSession &session = m_grid->editSession();
    // A grid on its way out ends no edit: the cell and its events go with it.
    if (session.gone()) {
        editorsOwn();
        return;
    }
    focusLeaving();
    editorsOwn();
    // Alt+Backspace held keeps the edit.
    if (m_altBack)
        return;
    // The grid's own closing of the editor ends the edit itself. Left for
    // another window or control, the grid selects the edited cell again.
    if (session.editing()) {
        session.focusLeft(reason);
        if (!session.isOpen())
            m_grid->CanSelectCell(m_editCell.X, m_editCell.Y);
    }
    m_grid->EditTextChangeHook(text(), QPoint(-1, -1), -1);
}

void TDefaultEditing::focusLeaving()
{
    m_grid->editState().startEditChar = QChar();
    const QString now = text();
    if (m_grid->LookupHistory() && !m_grid->LookupItems().contains(now))
        m_grid->setLookupItems(m_grid->LookupItems() + QStringList{now});
    m_grid->FormulaEditHook(false);
}

void TDefaultEditing::commit(TEditorCommit &target, const QString &now)
{
    if (target.changed(now))
        m_grid->GridSetEditText(m_grid->displOf(target.realCol()).v, target.row().v, now);
}

void TDefaultEditing::close() { m_grid->TBaseGrid::HideEditor(true); }

void TDefaultEditing::typeStartChar(QChar c, bool replace)
{
    if (replace)
        selectAll();
    typeChar(c, false);
}

} // namespace controls
