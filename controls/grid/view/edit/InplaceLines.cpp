#include "controls/grid/view/edit/InplaceLines.h"

#include "controls/grid/view/edit/InplaceEdit.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"

#include <QAbstractTextDocumentLayout>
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
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// A place in the lines' text (lines end in LF) in the cell's text (CR LF).
int cellPlace(const QString &lines, int place) { return place + int(lines.left(place).count(u'\n')); }

// A place in the cell's text in the lines' text.
int editorPlace(const QString &cell, int place) { return place - int(cell.left(place).count(QStringLiteral("\r\n"))); }

} // namespace

TInplaceLines::TInplaceLines(TExInplaceEdit &host) : QPlainTextEdit(&host), m_host(host)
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
    // A Tab the grid does not want moves the focus on, as from a line; it
    // never types.
    setTabChangesFocus(true);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            platform::guarded([this] { m_host.m_editing.edited(); });
    });
}

void TInplaceLines::load(const QString &cellText, bool wrap)
{
    {
        const QScopedValueRollback loading(m_loading, true);
        setPlainText(editorLines(cellText));
    }
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

QString TInplaceLines::cellText() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

TEditorText TInplaceLines::cellState() const
{
    const QTextCursor c = textCursor();
    const QString lines = toPlainText();
    TEditorText s;
    s.text = cellText();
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
    c.setPosition(std::min(editorPlace(s.text, s.selStart), int(lines.size())));
    if (s.selLength > 0)
        c.setPosition(std::min(editorPlace(s.text, s.selStart + s.selLength), int(lines.size())),
                      QTextCursor::KeepAnchor);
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
    c.deletePreviousChar();
    setTextCursor(c);
}

void TInplaceLines::cutText()
{
    const QScopedValueRollback loading(m_loading, true);
    cut();
}

void TInplaceLines::caretToPoint(QPoint point) { setTextCursor(cursorForPosition(viewport()->mapFrom(this, point))); }

void TInplaceLines::alignText(bool right)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TInplaceLines::insertFromMimeData(const QMimeData *source)
{
    if (source != nullptr && source->hasText())
        platform::guarded([&] { m_host.m_editing.paste(source->text()); });
}

// The keys, the focus and the double click are the editor's, handled as
// for a line.

bool TInplaceLines::event(QEvent *event)
{
    if (m_host.m_editing.tabForGrid(*event)) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    if (m_host.m_editing.takeComposed(*event, [this](QInputMethodEvent &rest) { QPlainTextEdit::event(&rest); }))
        return true;
    return QPlainTextEdit::event(event);
}

void TInplaceLines::keyPressEvent(QKeyEvent *event) { m_host.keyPressEvent(event); }

void TInplaceLines::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    m_host.keyUp(event);
}

void TInplaceLines::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_host.focusIn();
}

void TInplaceLines::focusOutEvent(QFocusEvent *event)
{
    platform::guarded(
        [&] { m_host.m_editing.focusOut(event->reason(), [&] { QPlainTextEdit::focusOutEvent(event); }); });
}

void TInplaceLines::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] { m_host.m_editing.doubleClicked(); });
}

// --- the editor's lines ------------------------------------------------------------------------

void TExInplaceEdit::showLines(bool lines)
{
    if (lines && m_lines == nullptr)
        m_lines = new TInplaceLines(*this);
    m_inLines = lines;
    if (m_lines == nullptr)
        return;
    // The lines cover the line and take its keys and focus.
    m_lines->setGeometry(rect());
    m_lines->setVisible(lines);
    setFocusProxy(lines ? m_lines : nullptr);
}

QPlainTextEdit *TExInplaceEdit::Lines() const { return m_inLines ? m_lines : nullptr; }

QString TExInplaceEdit::linesText() const { return m_lines->cellText(); }

bool TExInplaceEdit::onEdgeLine(const QTextCursor &cursor, bool first) const
{
    const QTextDocument *document = m_lines->document();
    const QTextBlock block = cursor.block();
    if (block != (first ? document->firstBlock() : document->lastBlock()))
        return false;
    // Asking for the block's extent lays it out, which gives its lines.
    document->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2)
        return true;
    const int line = layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    return first ? line <= 0 : line < 0 || line == layout->lineCount() - 1;
}

} // namespace controls
