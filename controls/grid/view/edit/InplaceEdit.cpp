#include "controls/grid/view/edit/InplaceEdit.h"

#include "controls/base/EditMask.h"
#include "controls/base/editors/MaskTyping.h"
#include "controls/grid/view/edit/InplaceLines.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace controls {

using platform::TShiftState;

namespace {

// An input event that reaches the editor from a widget in it.
bool passedOn(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TExInplaceEdit::TExInplaceEdit(TExStringGrid *grid) : TInplaceEdit(grid), m_grid(grid), m_editing(grid, *this)
{
    // Pasting goes through the grid's filters; the menu's paste would not.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_typing)
            platform::guarded([this] { m_editing.edited(); });
    });
}

// --- the text, a line or lines -----------------------------------------------------------------

QString TExInplaceEdit::editorText() const { return m_inLines ? linesText() : text(); }

void TExInplaceEdit::loadEditorText(const QString &text)
{
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    // Masked, the editor shows the text in the mask's form; that form is
    // what an untouched edit leaves. Lines take no mask.
    const QString mask = m_inLines ? QString() : EditMask();
    setInputMask(inputMaskFromEditMask(mask));
    const QString shown = inputMask().isEmpty() ? text : textForEditMask(text, mask);
    m_editing.setEditCell(col, row);
    m_editing.setLengthLimit(m_grid->GridGetEditLimit());
    const bool password = m_grid->EditControl() == edPassword;
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    if (password) {
        // What is typed hides behind the grid's password character, as the
        // cell's text does.
        const QString sheet =
            QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(m_grid->PasswordChar().unicode());
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
    alignText(m_grid->showLikeTheCell(*this, col, row));
    {
        const QScopedValueRollback typing(m_typing, true);
        if (m_inLines)
            m_lines->load(shown, m_grid->WordWrap());
        else
            setText(shown);
    }
    // Above the cells' own controls.
    raise();
    m_grid->DoGetEditorProp(col, row);
    // Typing counts from here, also before the focus comes in.
    m_grid->editSession().loaded();
}

void TExInplaceEdit::commit(TEditorCommit &target)
{
    if (const QString text = editorText(); target.changed(text))
        m_grid->GridSetEditText(m_grid->DisplColIndex(target.realCol()), target.row(), text);
}

void TExInplaceEdit::close() { m_grid->TBaseGrid::HideEditor(true); }

void TExInplaceEdit::typeStartChar(QChar c, bool replace)
{
    if (replace)
        m_editing.selectAll();
    m_editing.typeChar(c, false);
}

bool TExInplaceEdit::tellsItsEnd() const { return const_cast<TDefaultEditing &>(m_editing).takeGotFocus(); }

void TExInplaceEdit::selectOnOpen()
{
    if (!m_inLines)
        TInplaceEdit::selectOnOpen();
    else if (m_grid->Navigation().EditSelectAll)
        m_lines->selectAll();
    else
        m_lines->moveCursor(QTextCursor::End);
}

void TExInplaceEdit::outOfView()
{
    if (m_inLines)
        move(-width() - 1, -height() - 1);
    else
        TInplaceEdit::outOfView();
}

void TExInplaceEdit::alignText(bool right)
{
    setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (m_lines != nullptr)
        m_lines->alignText(right);
}

void TExInplaceEdit::resizeEvent(QResizeEvent *event)
{
    TInplaceEdit::resizeEvent(event);
    if (m_lines != nullptr)
        m_lines->setGeometry(rect());
}

TEditorText TExInplaceEdit::cellState() const
{
    if (m_inLines)
        return m_lines->cellState();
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

int TExInplaceEdit::caretPlace() const { return m_inLines ? m_lines->caretPlace() : cursorPosition(); }

void TExInplaceEdit::applyCellState(const TEditorText &s)
{
    if (m_inLines) {
        m_lines->applyCellState(s);
        return;
    }
    const QScopedValueRollback typing(m_typing, true);
    setText(s.text);
    if (s.selLength > 0)
        setSelection(s.selStart, s.selLength);
    else
        setCursorPosition(s.selStart);
}

void TExInplaceEdit::typeText(const QString &typed)
{
    if (m_inLines) {
        m_lines->typeText(typed);
        return;
    }
    const QScopedValueRollback typing(m_typing, true);
    insert(typed);
}

void TExInplaceEdit::eraseBack()
{
    if (m_inLines) {
        m_lines->eraseBack();
        return;
    }
    const QScopedValueRollback typing(m_typing, true);
    backspace();
}

void TExInplaceEdit::cutText()
{
    if (m_inLines) {
        m_lines->cutText();
        return;
    }
    const QScopedValueRollback typing(m_typing, true);
    cut();
}

void TExInplaceEdit::copyText()
{
    if (m_inLines)
        m_lines->copy();
    else
        copy();
}

void TExInplaceEdit::selectAllText()
{
    if (m_inLines)
        m_lines->selectAll();
    else
        selectAll();
}

void TExInplaceEdit::caretToEnd()
{
    if (m_inLines)
        m_lines->moveCursor(QTextCursor::End);
    else
        end(false);
}

void TExInplaceEdit::caretToPoint(QPoint point)
{
    if (m_inLines) {
        m_lines->caretToPoint(point);
        return;
    }
    const int caret = cursorPositionAt(point);
    if (caret >= 0) {
        deselect();
        setCursorPosition(caret);
    }
}

QPoint TExInplaceEdit::caretPoint() const
{
    return m_inLines ? m_lines->cursorRect().topLeft() : cursorRect().topLeft();
}

bool TExInplaceEdit::maskFull() const { return !displayText().contains(TEditMask(EditMask()).Blank()); }

void TExInplaceEdit::TypeChar(QChar ch, bool ctrlDown) { m_editing.typeChar(ch, ctrlDown); }

bool TExInplaceEdit::typeMasked(QChar ch)
{
    if (!masked())
        return false;
    const QScopedValueRollback typing(m_typing, true);
    if (!typeIntoMask(*this, TEditMask(EditMask()), ch))
        insert(QString(ch));
    return true;
}

void TExInplaceEdit::PasteText(const QString &clip) { m_editing.paste(clip); }

void TExInplaceEdit::DoChange() { m_editing.complete(); }

// --- keys ---------------------------------------------------------------------------------

bool TExInplaceEdit::event(QEvent *event)
{
    // Showing lines, the editor takes its keys and clicks through the lines
    // part only: what the lines leave goes on to the grid, as a line's does.
    if (m_inLines && passedOn(*event)) {
        event->ignore();
        return false;
    }
    if (m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    if (!m_inLines && m_editing.takeComposed(*event, [this](QInputMethodEvent &rest) { QLineEdit::event(&rest); }))
        return true;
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
    case platform::VK_RETURN:
        // Ctrl or Shift makes room for a line more first, whether Enter then
        // breaks the line or leaves the cell.
        if (ctrl || shift.testFlag(platform::ssShift))
            m_grid->sizeRowForNewLine();
        if (!m_editing.enterBreaksLine(ctrl)) {
            m_editing.enterLeaves(ctrl);
            return true;
        }
        // A password is one line: its Enter breaks nothing and stays.
        if (m_grid->EditControl() != edPassword)
            m_editing.typeLineBreak();
        return true;
    case platform::VK_HOME:
    case platform::VK_END:
        // In lines, without Ctrl or Shift, they go to the whole text's start
        // or end, not the line's.
        if (!m_inLines || ctrl || shift.testFlag(platform::ssShift))
            return false;
        m_lines->moveCursor(key == platform::VK_HOME ? QTextCursor::Start : QTextCursor::End);
        return true;
    case platform::VK_UP:
    case platform::VK_DOWN:
        // Inside lines the caret moves between them as shown, wrapped ones
        // too; past the first or last line, or from one line, the cell is
        // left.
        if (m_inLines && !onEdgeLine(m_lines->textCursor(), key == platform::VK_UP))
            return false;
        [[fallthrough]];
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
        // The cell is left for the grid, validated first.
        m_editing.leaveWithKey(key, shift);
        return true;
    default:
        return false;
    }
}

void TExInplaceEdit::typeKey(QKeyEvent *event, bool ctrl)
{
    const QString typed = event->text();
    // A mask decides for itself what each place takes.
    if (masked()) {
        if (typed.size() == 1 && !ctrl && typeIntoMask(*this, TEditMask(EditMask()), typed.front()))
            m_editing.edited();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (m_editing.typedChar(*event))
        return;
    // Backspace, Delete, the caret keys and the shortcuts of the text.
    if (m_inLines)
        m_lines->ownKey(event);
    else if (m_editing.lengthLimit() > 0 && !typed.isEmpty() && typed.front() == u'\b')
        TypeChar(u'\b');
    else
        QLineEdit::keyPressEvent(event);
}

void TExInplaceEdit::keyUp(QKeyEvent *event)
{
    platform::guarded(
        [&] { m_editing.keyUp(platform::virtualKey(event->key()), platform::shiftState(event->modifiers())); });
}

void TExInplaceEdit::keyReleaseEvent(QKeyEvent *event)
{
    keyUp(event);
    QLineEdit::keyReleaseEvent(event);
}

void TExInplaceEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_editing.doubleClicked(); });
}

// --- focus ----------------------------------------------------------------------------------

void TExInplaceEdit::focusIn()
{
    platform::guarded([&] { m_editing.focusGained(); });
}

void TExInplaceEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    focusIn();
}

void TExInplaceEdit::limitLength(int limit)
{
    TInplaceEdit::limitLength(limit);
    m_editing.setLengthLimit(limit);
}

void TExInplaceEdit::focusOutEvent(QFocusEvent *event)
{
    platform::guarded([&] { m_editing.focusOut(event->reason(), [&] { QLineEdit::focusOutEvent(event); }); });
}

} // namespace controls
