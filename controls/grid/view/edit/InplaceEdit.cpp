#include "controls/grid/view/edit/InplaceEdit.h"

#include "controls/base/editors/MaskTyping.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace controls {

using platform::TShiftState;

TExInplaceEdit::TExInplaceEdit(TExStringGrid *grid) : TInplaceEdit(grid), m_grid(grid), m_editing(grid, *this)
{
    // Pasting goes through the grid's filters; the menu's paste would not.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_typing)
            platform::guarded([this] { m_editing.edited(); });
    });
}

TEditorText TExInplaceEdit::cellState() const
{
    TEditorText s;
    s.text = text();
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
    m_typing = true;
    setText(s.text);
    if (s.selLength > 0)
        setSelection(s.selStart, s.selLength);
    else
        setCursorPosition(s.selStart);
    m_typing = false;
}

void TExInplaceEdit::typeText(const QString &typed)
{
    m_typing = true;
    insert(typed);
    m_typing = false;
}

void TExInplaceEdit::eraseBack()
{
    m_typing = true;
    backspace();
    m_typing = false;
}

void TExInplaceEdit::cutText()
{
    m_typing = true;
    cut();
    m_typing = false;
}

void TExInplaceEdit::caretToPoint(QPoint point)
{
    const int caret = cursorPositionAt(point);
    if (caret >= 0) {
        deselect();
        setCursorPosition(caret);
    }
}

bool TExInplaceEdit::maskFull() const { return !displayText().contains(TEditMask(EditMask()).Blank()); }

void TExInplaceEdit::TypeChar(QChar ch, bool ctrlDown) { m_editing.typeChar(ch, ctrlDown); }

bool TExInplaceEdit::typeMasked(QChar ch)
{
    if (inputMask().isEmpty())
        return false;
    m_typing = true;
    if (!typeIntoMask(*this, TEditMask(EditMask()), ch))
        insert(QString(ch));
    m_typing = false;
    return true;
}

void TExInplaceEdit::PasteText(const QString &clip) { m_editing.paste(clip); }

void TExInplaceEdit::DoChange() { m_editing.complete(); }

// --- keys ---------------------------------------------------------------------------------

bool TExInplaceEdit::event(QEvent *event)
{
    if (m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void TExInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    platform::guarded([&] { keyDown(event); });
}

void TExInplaceEdit::keyDown(QKeyEvent *event)
{
    std::uint16_t key = platform::virtualKey(event->key());
    const TShiftState shift = platform::shiftState(event->modifiers());
    if (m_editing.keyDownStart(key, shift) || m_editing.commandKey(key, shift) || lineKey(key, shift))
        return;
    typeKey(event, shift.testFlag(platform::ssCtrl));
}

bool TExInplaceEdit::lineKey(std::uint16_t key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    switch (key) {
    case platform::VK_UP:
    case platform::VK_DOWN:
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
        // The one-line editor (a password, or a masked text) has no line
        // to move to: every vertical key leaves the cell, validated first.
        if (m_editing.leaveForGrid())
            m_grid->GridKeyDownMessage(key, shift);
        return true;
    case platform::VK_RETURN:
        if (m_editing.enterBreaksLine(ctrl)) {
            // A password is one line: its Enter breaks nothing and stays.
            if (m_grid->EditControl() == edPassword)
                return true;
            m_editing.typeLineBreak();
            return true;
        }
        m_editing.enterLeaves(ctrl);
        return true;
    default:
        return false;
    }
}

void TExInplaceEdit::typeKey(QKeyEvent *event, bool ctrl)
{
    const QString typed = event->text();
    // A mask decides for itself what each place takes.
    if (!inputMask().isEmpty()) {
        if (typed.size() == 1 && !ctrl && typeIntoMask(*this, TEditMask(EditMask()), typed.front()))
            m_editing.edited();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (m_editing.typedChar(*event))
        return;
    // Backspace, Delete, the caret keys and the shortcuts of a line edit.
    if (m_editing.lengthLimit() > 0 && !typed.isEmpty() && typed.front() == u'\b')
        TypeChar(u'\b');
    else
        QLineEdit::keyPressEvent(event);
}

void TExInplaceEdit::keyReleaseEvent(QKeyEvent *event)
{
    platform::guarded(
        [&] { m_editing.keyUp(platform::virtualKey(event->key()), platform::shiftState(event->modifiers())); });
    QLineEdit::keyReleaseEvent(event);
}

void TExInplaceEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_editing.doubleClicked(); });
}

// --- focus ----------------------------------------------------------------------------------

void TExInplaceEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    platform::guarded([&] { m_editing.focusGained(); });
}

void TExInplaceEdit::limitLength(int limit)
{
    TInplaceEdit::limitLength(limit);
    m_editing.setLengthLimit(limit);
}

void TExInplaceEdit::focusOutEvent(QFocusEvent *event)
{
    platform::guarded([&] { m_editing.focusOut(EditCol(), EditRow(), [&] { QLineEdit::focusOutEvent(event); }); });
}

} // namespace controls
