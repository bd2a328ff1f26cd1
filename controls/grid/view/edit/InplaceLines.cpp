/*
 * A lines editor over a grid cell: a QPlainTextEdit that holds the cell's text with LF line ends
 * and turns text and caret places back into the cell's CR LF form whenever TDefaultEditing reads
 * or sets its state. Keys, pastes, drops, focus changes and double clicks all go to
 * TDefaultEditing under platform::guarded. TDefaultEditing calls back into the surface methods
 * here to type, erase, cut or move the caret. Text set by this code runs with m_loading raised, so
 * only changes from the plain text edit's own handling reach m_editing.edited().
 */
#include "controls/grid/view/edit/InplaceLines.h"

#include "platform/HandlerGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace controls {

using platform::TShiftState;

namespace {

// The cell's text (lines end in CR LF) as the lines hold it (LF).
QString editorLines(const QString &cellText)
{
    QString lines = cellText;
    // Only the pair becomes one LF and a lone CR stays, so "a\r\nb" (4 characters) is held as
    // "a\nb" (3).
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// A place in the lines' text (lines end in LF) in the cell's text (CR LF).
int cellPlace(const QString &lines, int place) { return place + int(lines.left(place).count(u'\n')); }

// A place in the cell's text in the lines' text.
int editorPlace(const QString &cell, int place) { return place - int(cell.left(place).count(QStringLiteral("\r\n"))); }

} // namespace

TInplaceLines::TInplaceLines(TExStringGrid *grid) : QPlainTextEdit(grid), m_grid(grid), m_editing(grid, *this)
{
    setFrameShape(QFrame::NoFrame);
    // A cell's editor has no bars: its lines scroll with the caret.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pasting goes through the grid's filters; the menu's paste would not.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The margins around the lines fill with the cell's colour too.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    placeText();
    // A Tab the grid does not want moves the focus on, as from a line; it
    // never types.
    setTabChangesFocus(true);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A change made while m_loading is raised reports no edit.
        if (!m_loading)
            platform::guarded([this] { m_editing.edited(); });
    });
}

// --- the text --------------------------------------------------------------------------------

void TInplaceLines::loadEditorText(const QString &text)
{
    {
        // The rollback restores m_loading's earlier value on leaving the block, not just false, so
        // a load nested inside another raised section keeps it raised.
        const QScopedValueRollback loading(m_loading, true);
        setPlainText(editorLines(text));
    }
    setLineWrapMode(m_grid->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The edited cell is the grid's current cell at the time of the load.
    m_editing.opened(m_grid->Col(), m_grid->Row());
}

QString TInplaceLines::editorText() const
{
    QString text = toPlainText();
    // The inverse of editorLines: "a\nb" goes to the cell as "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void TInplaceLines::selectOnOpen()
{
    if (m_grid->Navigation().EditSelectAll)
        selectAll();
    else
        moveCursor(QTextCursor::End);
}

void TInplaceLines::outOfView() { move(-width() - 1, -height() - 1); }

void TInplaceLines::alignText(bool right)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

TEditorText TInplaceLines::cellState() const
{
    const QTextCursor c = textCursor();
    const QString lines = toPlainText();
    TEditorText s;
    s.text = editorText();
    // Each LF before a place adds one for its CR; with "ab\ncd" and the caret at 4 (before d), one
    // LF lies before it, giving 5, which is before d in "ab\r\ncd".
    s.selStart = cellPlace(lines, c.selectionStart());
    s.selLength = cellPlace(lines, c.selectionEnd()) - s.selStart;
    return s;
}

int TInplaceLines::caretPlace() const { return cellPlace(toPlainText(), textCursor().position()); }

void TInplaceLines::applyCellState(const TEditorText &s)
{
    const QString lines = editorLines(s.text);
    {
        const QScopedValueRollback loading(m_loading, true);
        setPlainText(lines);
    }
    QTextCursor c = textCursor();
    // editorPlace reverses this: 5 in "ab\r\ncd" less one CR LF gives 4. The min holds a place
    // past the text at its end.
    c.setPosition(std::min(editorPlace(s.text, s.selStart), int(lines.size())));
    // A zero or negative length leaves a bare caret at selStart, and only a selection moves the
    // anchor.
    if (s.selLength > 0)
        c.setPosition(std::min(editorPlace(s.text, s.selStart + s.selLength), int(lines.size())),
                      QTextCursor::KeepAnchor);
    // The cursor is a value, so its moves show only once it is set back on the editor.
    setTextCursor(c);
}

void TInplaceLines::typeText(const QString &text)
{
    const QScopedValueRollback loading(m_loading, true);
    insertPlainText(editorLines(text));
}

void TInplaceLines::eraseBack()
{
    const QScopedValueRollback loading(m_loading, true);
    QTextCursor c = textCursor();
    // deletePreviousChar removes the selection if there is one, else the character before the
    // caret.
    c.deletePreviousChar();
    setTextCursor(c);
}

void TInplaceLines::cutText()
{
    const QScopedValueRollback loading(m_loading, true);
    cut();
}

void TInplaceLines::caretToEnd() { moveCursor(QTextCursor::End); }

void TInplaceLines::caretToPoint(QPoint point) { setTextCursor(cursorForPosition(viewport()->mapFrom(this, point))); }

void TInplaceLines::insertFromMimeData(const QMimeData *source)
{
    // A null source or data without text inserts nothing.
    if (source != nullptr && source->hasText())
        platform::guarded([&] { m_editing.paste(source->text()); });
}

// --- the edit ------------------------------------------------------------------------------

void TInplaceLines::commit(TEditorCommit &target) { m_editing.commit(target, editorText()); }

void TInplaceLines::close() { m_editing.close(); }

void TInplaceLines::typeStartChar(QChar c, bool replace) { m_editing.typeStartChar(c, replace); }

// takeGotFocus is not const, hence the cast.
bool TInplaceLines::tellsItsEnd() const { return const_cast<TDefaultEditing &>(m_editing).takeGotFocus(); }

// --- keys ---------------------------------------------------------------------------------

bool TInplaceLines::event(QEvent *event)
{
    // A Tab the grid wants is handed to keyPressEvent here, before QPlainTextEdit::event can take
    // it, so it reaches m_editing.keyDown.
    if (m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    // takeComposed may consume the input method event or pass what it leaves to the base handling
    // through the lambda.
    if (m_editing.takeComposed(*event, [this](QInputMethodEvent &rest) { QPlainTextEdit::event(&rest); }))
        return true;
    return QPlainTextEdit::event(event);
}

void TInplaceLines::keyPressEvent(QKeyEvent *event)
{
    // Each key goes to m_editing.keyDown, and the plain edit's own key handling runs only through
    // ownKey.
    platform::guarded([&] { m_editing.keyDown(*event); });
}

bool TInplaceLines::toTextEnd(bool start, TShiftState shift)
{
    // Without Ctrl or Shift they go to the whole text's start or end, not
    // the line's.
    if (shift.testFlag(platform::ssCtrl) || shift.testFlag(platform::ssShift))
        return false;
    moveCursor(start ? QTextCursor::Start : QTextCursor::End);
    return true;
}

// Up or Down stays inside the text unless the caret is already on the first or last shown line.
bool TInplaceLines::keepsLineKey(bool up) const { return !onEdgeLine(textCursor(), up); }

bool TInplaceLines::onEdgeLine(const QTextCursor &cursor, bool first) const
{
    const QTextDocument *doc = document();
    const QTextBlock block = cursor.block();
    if (block != (first ? doc->firstBlock() : doc->lastBlock()))
        return false;
    // Asking for the block's extent lays it out, which gives its lines.
    doc->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    // A block with no layout, or with a single shown line, puts the caret on the edge line.
    if (layout == nullptr || layout->lineCount() < 2)
        return true;
    const int line = layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    // An invalid line (number -1) counts as the edge either way. Otherwise the first line is 0 and
    // the last is lineCount - 1.
    return first ? line <= 0 : line < 0 || line == layout->lineCount() - 1;
}

void TInplaceLines::keyReleaseEvent(QKeyEvent *event)
{
    // The base handling runs before the editing sees the release.
    QPlainTextEdit::keyReleaseEvent(event);
    platform::guarded(
        [&] { m_editing.keyUp(platform::virtualKey(event->key()), platform::shiftState(event->modifiers())); });
}

void TInplaceLines::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base selects the word first, then the editing gets the cell's double click.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_editing.doubleClicked(); });
}

// --- focus ----------------------------------------------------------------------------------

void TInplaceLines::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    platform::guarded([&] { m_editing.focusGained(); });
}

void TInplaceLines::focusOutEvent(QFocusEvent *event)
{
    // The base focus-out handling runs only if m_editing.focusOut calls the lambda.
    platform::guarded([&] { m_editing.focusOut(event->reason(), [&] { QPlainTextEdit::focusOutEvent(event); }); });
}

} // namespace controls
