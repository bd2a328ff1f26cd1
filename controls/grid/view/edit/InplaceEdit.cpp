/*
 * A line editor that the grid opens over a cell: it shows the cell's text, in an edit mask's form
 * or hidden as a password, and passes typing, pasting, keys, focus and the end of the edit to its
 * m_editing object, which decides what they do. Text changes made by the editor's own methods run
 * with m_typing set, so the textEdited connection reports only other changes to
 * m_editing.edited(). loadEditorText must run after the grid's current cell is set, since it
 * reports that cell as opened. Event handlers run m_editing's work inside platform::guarded.
 */
#include "controls/grid/view/edit/InplaceEdit.h"

#include "controls/base/EditMask.h"
#include "controls/base/editors/MaskTyping.h"
#include "platform/HandlerGuard.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace controls {

TExInplaceEdit::TExInplaceEdit(TExStringGrid *grid) : TInplaceEdit(grid), m_grid(grid), m_editing(grid, *this)
{
    // Pasting goes through the grid's filters; the menu's paste would not.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Only edits made outside an m_typing scope reach m_editing.edited(); this class's own
    // setText, insert, backspace and cut calls run with the flag set.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_typing)
            platform::guarded([this] { m_editing.edited(); });
    });
}

// --- the text --------------------------------------------------------------------------------

void TExInplaceEdit::loadEditorText(const QString &text)
{
    // Masked, the editor shows the text in the mask's form; that form is
    // what an untouched edit leaves.
    const QString mask = EditMask();
    // Set before the text below, which reads inputMask() to choose between the raw text and its
    // masked form.
    setInputMask(inputMaskFromEditMask(mask));
    const bool password = m_grid->EditControl() == edPassword;
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    if (password) {
        // What is typed hides behind the grid's password character, as the
        // cell's text does.
        const QString sheet =
            QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(m_grid->PasswordChar().unicode());
        // Set only when it differs, so loading another password cell leaves an equal sheet
        // untouched.
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
    {
        const QScopedValueRollback typing(m_typing, true);
        setText(inputMask().isEmpty() ? text : textForEditMask(text, mask));
    }
    // Reported after the text is in place, for the grid's current Col() and Row().
    m_editing.opened(m_grid->Col(), m_grid->Row());
}

void TExInplaceEdit::alignText(bool right)
{
    setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

TEditorText TExInplaceEdit::cellState() const
{
    TEditorText s;
    s.text = text();
    // With "abcd" and "bc" selected, selStart is 1 and selLength is 2; with no selection, selStart
    // is the caret and selLength stays as TEditorText sets it.
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        s.selStart = cursorPosition();
    }
    return s;
}

void TExInplaceEdit::applyCellState(const TEditorText &s)
{
    const QScopedValueRollback typing(m_typing, true);
    setText(s.text);
    // A length of zero or less restores only the caret.
    if (s.selLength > 0)
        setSelection(s.selStart, s.selLength);
    else
        setCursorPosition(s.selStart);
}

void TExInplaceEdit::typeText(const QString &typed)
{
    const QScopedValueRollback typing(m_typing, true);
    insert(typed);
}

void TExInplaceEdit::eraseBack()
{
    const QScopedValueRollback typing(m_typing, true);
    backspace();
}

void TExInplaceEdit::cutText()
{
    const QScopedValueRollback typing(m_typing, true);
    cut();
}

void TExInplaceEdit::caretToPoint(QPoint point)
{
    const int caret = cursorPositionAt(point);
    // A negative answer leaves the selection and caret as they are.
    if (caret >= 0) {
        deselect();
        setCursorPosition(caret);
    }
}

// The mask counts as full once the shown text holds no blank character of the mask.
bool TExInplaceEdit::maskFull() const { return !displayText().contains(TEditMask(EditMask()).Blank()); }

void TExInplaceEdit::TypeChar(QChar ch, bool ctrlDown) { m_editing.typeChar(ch, ctrlDown); }

bool TExInplaceEdit::typeMasked(QChar ch)
{
    // False lets the caller handle the character; true means it was handled, either placed by the
    // mask or inserted plainly.
    if (!masked())
        return false;
    const QScopedValueRollback typing(m_typing, true);
    if (!typeIntoMask(*this, TEditMask(EditMask()), ch))
        insert(QString(ch));
    return true;
}

void TExInplaceEdit::PasteText(const QString &clip) { m_editing.paste(clip); }

void TExInplaceEdit::DoChange() { m_editing.complete(); }

// --- the edit ------------------------------------------------------------------------------

void TExInplaceEdit::commit(TEditorCommit &target) { m_editing.commit(target, text()); }

void TExInplaceEdit::close() { m_editing.close(); }

void TExInplaceEdit::typeStartChar(QChar c, bool replace) { m_editing.typeStartChar(c, replace); }

// Calls the non-const takeGotFocus of m_editing from this const method.
bool TExInplaceEdit::tellsItsEnd() const { return const_cast<TDefaultEditing &>(m_editing).takeGotFocus(); }

// --- keys ---------------------------------------------------------------------------------

bool TExInplaceEdit::event(QEvent *event)
{
    // A Tab the grid wants goes to keyPressEvent and is reported handled, so QLineEdit::event does
    // not act on it.
    if (m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    // m_editing may take an input method event, passing whatever remains of it to
    // QLineEdit::event.
    if (m_editing.takeComposed(*event, [this](QInputMethodEvent &rest) { QLineEdit::event(&rest); }))
        return true;
    return QLineEdit::event(event);
}

void TExInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    platform::guarded([&] { m_editing.keyDown(*event); });
}

void TExInplaceEdit::maskedKey(QKeyEvent &event)
{
    const QString typed = event.text();
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    // A single typed character without Ctrl that the mask places counts as an edit; anything else
    // gets the line edit's own handling.
    if (typed.size() == 1 && !ctrl && typeIntoMask(*this, TEditMask(EditMask()), typed.front()))
        m_editing.edited();
    else
        QLineEdit::keyPressEvent(&event);
}

void TExInplaceEdit::ownKey(QKeyEvent &event)
{
    // Backspace at the length limit goes through the filters, which keep it.
    const QString typed = event.text();
    // Only when a length limit is set does a typed backspace go through TypeChar.
    if (m_editing.lengthLimit() > 0 && !typed.isEmpty() && typed.front() == u'\b')
        TypeChar(u'\b');
    else
        QLineEdit::keyPressEvent(&event);
}

void TExInplaceEdit::keyReleaseEvent(QKeyEvent *event)
{
    platform::guarded(
        [&] { m_editing.keyUp(platform::virtualKey(event->key()), platform::shiftState(event->modifiers())); });
    QLineEdit::keyReleaseEvent(event);
}

void TExInplaceEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The line edit handles the double click first, so m_editing sees the selection it made.
    QLineEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_editing.doubleClicked(); });
}

// --- focus ----------------------------------------------------------------------------------

void TExInplaceEdit::focusInEvent(QFocusEvent *event)
{
    // The line edit takes the focus first, then m_editing is told.
    QLineEdit::focusInEvent(event);
    platform::guarded([&] { m_editing.focusGained(); });
}

void TExInplaceEdit::limitLength(int limit)
{
    // The base editor and m_editing both keep the limit.
    TInplaceEdit::limitLength(limit);
    m_editing.setLengthLimit(limit);
}

void TExInplaceEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler is passed as a callback, so m_editing decides whether and when QLineEdit
    // sees the focus loss.
    platform::guarded([&] { m_editing.focusOut(event->reason(), [&] { QLineEdit::focusOutEvent(event); }); });
}

} // namespace controls
