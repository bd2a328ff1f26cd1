#include "controls/grid/view/edit/MemoEdit.h"

#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace controls {

using platform::TShiftState;

namespace {

// The cell's text (lines end in CR LF) as the editor holds it (LF).
QString editorLines(const QString &cellText)
{
    QString lines = cellText;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

} // namespace

TExMemoEdit::TExMemoEdit(TExStringGrid *grid) : QPlainTextEdit(grid), m_grid(grid), m_editing(grid, *this)
{
    setFrameShape(QFrame::NoFrame);
    // A cell's editor has no bars: its lines scroll with the caret.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The margins around the lines fill with the cell's colour too.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    placeText();
    // A Tab the grid does not want moves the focus on, as from the
    // one-line editor; it never types.
    setTabChangesFocus(true);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            platform::guarded([this] { m_editing.edited(); });
    });
}

void TExMemoEdit::loadEditorText(const QString &text)
{
    m_loading = true;
    setPlainText(editorLines(text));
    m_loading = false;
    // Long lines wrap only when the grid wraps its words; otherwise they
    // scroll sideways.
    setLineWrapMode(m_grid->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Above the cells' own controls.
    raise();
    // Typing counts from here, also before the focus comes in.
    m_grid->editState().noEditChange = false;
}

void TExMemoEdit::selectOnOpen()
{
    if (m_grid->Navigation().EditSelectAll)
        selectAll();
    else
        moveCursor(QTextCursor::End);
}

void TExMemoEdit::alignText(bool right)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TExMemoEdit::outOfView() { move(-width() - 1, -height() - 1); }

QString TExMemoEdit::cellText() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

namespace {

// A place in the editor's text (lines end in LF) in the cell's text (CR LF).
int cellPlace(const QString &lines, int place) { return place + int(lines.left(place).count(u'\n')); }

// A place in the cell's text in the editor's text.
int editorPlace(const QString &cell, int place) { return place - int(cell.left(place).count(QStringLiteral("\r\n"))); }

} // namespace

TEditorText TExMemoEdit::cellState() const
{
    const QTextCursor c = textCursor();
    const QString lines = toPlainText();
    TEditorText s;
    s.text = cellText();
    s.selStart = cellPlace(lines, c.selectionStart());
    s.selLength = cellPlace(lines, c.selectionEnd()) - s.selStart;
    return s;
}

int TExMemoEdit::caretPlace() const { return cellPlace(toPlainText(), textCursor().position()); }

void TExMemoEdit::applyCellState(const TEditorText &s)
{
    const QString lines = editorLines(s.text);
    m_loading = true;
    setPlainText(lines);
    m_loading = false;
    QTextCursor c = textCursor();
    c.setPosition(std::min(editorPlace(s.text, s.selStart), int(lines.size())));
    if (s.selLength > 0)
        c.setPosition(std::min(editorPlace(s.text, s.selStart + s.selLength), int(lines.size())),
                      QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TExMemoEdit::typeText(const QString &text)
{
    m_loading = true;
    insertPlainText(editorLines(text));
    m_loading = false;
}

void TExMemoEdit::eraseBack()
{
    m_loading = true;
    QTextCursor c = textCursor();
    c.deletePreviousChar();
    setTextCursor(c);
    m_loading = false;
}

void TExMemoEdit::cutText()
{
    m_loading = true;
    cut();
    m_loading = false;
}

void TExMemoEdit::caretToPoint(QPoint point) { setTextCursor(cursorForPosition(viewport()->mapFrom(this, point))); }

void TExMemoEdit::TypeChar(QChar ch) { m_editing.typeChar(ch, false); }

void TExMemoEdit::PasteText(const QString &clip) { m_editing.paste(clip); }

void TExMemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (source != nullptr && source->hasText())
        platform::guarded([&] { m_editing.paste(source->text()); });
}

void TExMemoEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_editing.doubleClicked(); });
}

bool TExMemoEdit::onEdgeLine(const QTextCursor &cursor, bool first) const
{
    const QTextBlock block = cursor.block();
    if (block != (first ? document()->firstBlock() : document()->lastBlock()))
        return false;
    // Asking for the block's extent lays it out, which gives its lines.
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2)
        return true;
    const int line = layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    return first ? line <= 0 : line < 0 || line == layout->lineCount() - 1;
}

// --- keys ---------------------------------------------------------------------------------

bool TExMemoEdit::event(QEvent *event)
{
    if (m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TExMemoEdit::keyPressEvent(QKeyEvent *event)
{
    platform::guarded([&] { keyDown(event); });
}

void TExMemoEdit::keyDown(QKeyEvent *event)
{
    std::uint16_t key = platform::virtualKey(event->key());
    const TShiftState shift = platform::shiftState(event->modifiers());
    if (m_editing.keyDownStart(key, shift) || m_editing.commandKey(key, shift) || linesKey(key, shift)
        || m_editing.typedChar(*event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

bool TExMemoEdit::linesKey(std::uint16_t key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    switch (key) {
    case platform::VK_RETURN:
        // Ctrl or Shift makes room for a line more first, whether Enter then
        // breaks the line or leaves the cell.
        if (ctrl || shift.testFlag(platform::ssShift))
            m_grid->sizeRowForNewLine();
        if (m_editing.enterBreaksLine(ctrl))
            m_editing.typeLineBreak();
        else
            m_editing.enterLeaves(ctrl);
        return true;
    case platform::VK_HOME:
    case platform::VK_END:
        // Without Ctrl or Shift they go to the whole text's start or end,
        // not the line's.
        if (ctrl || shift.testFlag(platform::ssShift))
            return false;
        moveCursor(key == platform::VK_HOME ? QTextCursor::Start : QTextCursor::End);
        return true;
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
        // The page keys are the grid's: the cell is left, validated first.
        if (m_editing.leaveForGrid())
            m_grid->GridKeyDownMessage(key, shift);
        return true;
    case platform::VK_UP:
    case platform::VK_DOWN:
        // Inside the text the caret moves between the lines as shown,
        // wrapped ones too; past its first or last line the cell is left.
        if (!onEdgeLine(textCursor(), key == platform::VK_UP))
            return false;
        if (m_editing.leaveForGrid())
            m_grid->GridKeyDownMessage(key, shift);
        return true;
    default:
        return false;
    }
}

void TExMemoEdit::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    platform::guarded(
        [&] { m_editing.keyUp(platform::virtualKey(event->key()), platform::shiftState(event->modifiers())); });
}

// --- focus ----------------------------------------------------------------------------------

void TExMemoEdit::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    platform::guarded([&] { m_editing.focusGained(); });
}

void TExMemoEdit::focusOutEvent(QFocusEvent *event)
{
    platform::guarded([&] {
        const TGridCoord cell = m_editing.editCell();
        m_editing.focusOut(cell.X, cell.Y, [&] { QPlainTextEdit::focusOutEvent(event); });
    });
}

} // namespace controls
