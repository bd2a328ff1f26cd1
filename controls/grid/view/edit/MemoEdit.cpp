#include "controls/grid/view/edit/MemoEdit.h"

#include "controls/base/TextTransform.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/Beep.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace controls {

using platform::TShiftState;

TExMemoEdit::TExMemoEdit(TExStringGrid *grid) : QPlainTextEdit(grid), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    // A cell's editor has no bars: its lines scroll with the caret.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(false);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            platform::guarded([this] { userChanged(); });
    });
}

void TExMemoEdit::open(const QString &text, const QRect &rect, bool selectAll)
{
    m_loading = true;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(lines);
    m_loading = false;
    // Long lines wrap only when the grid wraps its words; otherwise they
    // scroll sideways.
    setLineWrapMode(m_grid->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setGeometry(rect);
    show();
    raise();
    if (selectAll)
        this->selectAll();
    else
        moveCursor(QTextCursor::End);
    if (m_grid->hasFocus() || m_grid->isActiveWindow())
        setFocus();
}

QString TExMemoEdit::cellText() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

TEditorText TExMemoEdit::state() const
{
    const QTextCursor c = textCursor();
    const QString text = toPlainText();
    TEditorText s;
    s.text = text;
    s.selStart = c.selectionStart();
    s.selLength = c.selectionEnd() - c.selectionStart();
    return s;
}

TEditorFilterRules TExMemoEdit::rules() const
{
    TEditorFilterRules r;
    r.type = m_grid->EditControl();
    r.lengthLimit = m_grid->GridGetEditLimit();
    r.validChars = m_grid->ValidChars();
    r.validCharSet = m_grid->ValidCharSet();
    return r;
}

namespace {

// A place in the editor's text (lines end in LF) in the cell's text (CR LF).
int cellPlace(const QString &lines, int place) { return place + int(lines.left(place).count(u'\n')); }

// A place in the cell's text in the editor's text.
int editorPlace(const QString &cell, int place) { return place - int(cell.left(place).count(QStringLiteral("\r\n"))); }

} // namespace

TEditorText TExMemoEdit::cellState() const
{
    const TEditorText lines = state();
    TEditorText s;
    s.text = cellText();
    s.selStart = cellPlace(lines.text, lines.selStart);
    s.selLength = cellPlace(lines.text, lines.selStart + lines.selLength) - s.selStart;
    return s;
}

void TExMemoEdit::applyCellState(const TEditorText &s)
{
    QString lines = s.text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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

void TExMemoEdit::raiseEditChange()
{
    if (m_grid->OnEditChange)
        m_grid->OnEditChange(m_grid, m_grid->Col(), m_grid->Row(), cellText());
}

void TExMemoEdit::userChanged()
{
    auto &st = m_grid->editState();
    raiseEditChange();
    if (st.showEditProcess && st.editing && st.editControl != edValidChars)
        m_grid->SetActiveCellText(cellText());
}

void TExMemoEdit::PasteText(const QString &clip)
{
    bool allow = true;
    if (m_grid->OnClipboardPaste)
        m_grid->OnClipboardPaste(this, allow);
    QString value = clip;
    if (allow && m_grid->OnClipboardBeforePasteCell)
        m_grid->OnClipboardBeforePasteCell(this, m_grid->Col(), m_grid->Row(), value, allow);
    if (!allow)
        return;
    const int limit = m_grid->GridGetEditLimit();
    if (limit >= 1 && value.size() > limit)
        return;
    if (const auto pasted = pasteIntoEditor(value, cellState(), rules())) {
        applyCellState(*pasted);
        raiseEditChange();
    }
    // The cell takes what the editor holds, whether its type took the paste
    // or refused it.
    m_grid->SetActiveCellText(cellText());
    if (m_grid->OnClipboardAfterPasteCell)
        m_grid->OnClipboardAfterPasteCell(this, m_grid->Col(), m_grid->Row(), cellText());
}

void TExMemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (source != nullptr && source->hasText())
        platform::guarded([&] { PasteText(source->text()); });
}

bool TExMemoEdit::clipboardKey(std::uint16_t key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    if (ctrl && (key == 'C' || key == 'X')) {
        bool allow = true;
        const auto &event = key == 'C' ? m_grid->OnClipboardCopy : m_grid->OnClipboardCut;
        if (event)
            event(this, allow);
        if (allow)
            key == 'C' ? copy() : cut();
        return true;
    }
    if ((ctrl && key == 'V') || (key == platform::VK_INSERT && shift.testFlag(platform::ssShift))) {
        PasteText(QApplication::clipboard()->text());
        return true;
    }
    return false;
}

void TExMemoEdit::complete()
{
    const TEditorText now = state();
    if (!m_workmode || now.selLength > 0 || !m_grid->Lookup() || m_grid->LookupItems().isEmpty())
        return;
    const auto done = lookupCompletion(now, m_grid->LookupItems(), m_grid->LookupCaseSensitive());
    if (!done || done->text == now.text)
        return;
    m_loading = true;
    setPlainText(done->text);
    m_loading = false;
    QTextCursor c = textCursor();
    c.setPosition(done->selStart);
    c.setPosition(done->selStart + done->selLength, QTextCursor::KeepAnchor);
    setTextCursor(c);
    userChanged();
}

void TExMemoEdit::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    platform::guarded([&] {
        const std::uint16_t key = platform::virtualKey(event->key());
        if (isVisible() && key != platform::VK_LEFT && key != platform::VK_RIGHT)
            complete();
    });
}

void TExMemoEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    platform::guarded([&] {
        if (m_grid->OnDblClickCell)
            m_grid->OnDblClickCell(m_grid, m_grid->Row(), m_grid->Col());
    });
}

void TExMemoEdit::TypeChar(QChar ch)
{
    // Backspace takes out the selection or the character before the caret;
    // no other control character is text.
    if (ch == u'\b') {
        QTextCursor c = textCursor();
        c.deletePreviousChar();
        setTextCursor(c);
        return;
    }
    if (ch.unicode() < 32)
        return;
    const TCharFilter f = filterEditorChar(ch, state(), rules());
    if (f.verdict == TCharVerdict::Beep) {
        platform::messageBeep();
        return;
    }
    if (f.verdict == TCharVerdict::Drop)
        return;
    insertPlainText(QString(f.ch));
    if (f.capitalize) {
        const int caret = textCursor().position();
        m_loading = true;
        setPlainText(CapitalizeName(toPlainText()));
        m_loading = false;
        QTextCursor c = textCursor();
        c.setPosition(std::min(caret, int(toPlainText().size())));
        setTextCursor(c);
        userChanged();
    }
}

bool TExMemoEdit::leave()
{
    auto &st = m_grid->editState();
    const QString old = st.oldCellText;
    if (!m_grid->validateEdit(cellText())) {
        selectAll();
        st.oldCellText = old;
        return false;
    }
    m_grid->HideInplaceEdit();
    m_grid->setFocus();
    return true;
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

bool TExMemoEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            keyPressEvent(key);
            return true;
        }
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
    const bool ctrl = shift.testFlag(platform::ssCtrl);
    const TNavigation &nav = m_grid->Navigation();
    m_grid->EditorKeyDownHook(key, shift);
    if (key == platform::VK_BACK || key == platform::VK_DELETE)
        m_workmode = false;
    else if (key != platform::VK_RETURN && key != platform::VK_UP && key != platform::VK_DOWN)
        m_workmode = true;
    if (clipboardKey(key, shift))
        return;
    const QTextCursor cursor = textCursor();
    switch (key) {
    case platform::VK_ESCAPE:
        m_grid->cancelEdit();
        return;
    case platform::VK_RETURN: {
        const bool lines = m_grid->WordWrap() || m_grid->Multilinecells();
        if ((ctrl && nav.AllowCtrlEnter && lines) || (!ctrl && nav.LineFeedOnEnter)) {
            insertPlainText(QStringLiteral("\n"));
            // A new line grows the row as it is typed.
            if (m_grid->SizeWhileTyping().Height)
                m_grid->SizeWhileTypingHook(true);
            return;
        }
        if (!ctrl)
            leave();
        return;
    }
    case platform::VK_TAB:
        if (leave() && m_grid->Options().testFlag(goTabs))
            m_grid->AdvanceAfterEdit(shift.testFlag(platform::ssShift));
        else if (m_grid->hasFocus())
            m_grid->KeyDown(platform::VK_TAB, shift);
        return;
    case platform::VK_UP:
    case platform::VK_DOWN: {
        // Inside the text the caret moves between the lines as shown,
        // wrapped ones too; past its first or last line the cell is left.
        if (!onEdgeLine(cursor, key == platform::VK_UP))
            break;
        if (leave())
            m_grid->GridKeyDownMessage(key, shift);
        return;
    }
    default:
        break;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().unicode() >= 32 && !ctrl) {
        QChar ch = typed.front();
        if (ch == u'.' && m_grid->ExcelStyleDecimalSeparator() && event->modifiers().testFlag(Qt::KeypadModifier))
            ch = formatSettings().DecimalSeparator;
        m_grid->EditorCharHook(ch);
        if (!ch.isNull())
            TypeChar(ch);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TExMemoEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    platform::guarded([&] {
        auto &st = m_grid->editState();
        if (m_grid->LookupHistory() && !m_grid->LookupItems().contains(cellText()))
            m_grid->setLookupItems(m_grid->LookupItems() + QStringList{cellText()});
        if (st.validating || !isVisible())
            return;
        // Left for another window: validated and closed, as by Enter.
        if (QApplication::focusWidget() != m_grid) {
            m_grid->validateEdit(cellText());
            m_grid->HideInplaceEdit();
            st.editing = false;
            st.editMode = false;
        }
    });
}

} // namespace controls
