/*
 * Converts between a Qt text document and the grid's character-run rich text, and provides the
 * grid's rich-text control. toQt and fromQt map one run's looks to a Qt character format and back,
 * keeping the baseline offset in a user property so the exact twip value survives a round trip.
 * runs() walks the document's blocks into runs joined by CR LF, and writeRichDocument with setRuns
 * does the reverse. The control reports size changes, selection moves, keys and focus loss to its
 * grid only while it is the grid's InplaceRichEdit. openRichEditor loads a cell into it with
 * resizing locked, and TGridRichEditor exposes it to the edit session, reading its value back
 * through RichToString.
 */
#include "controls/grid/view/editors/RichEditor.h"

#include "controls/grid/view/editors/SpecialEditor.h"

#include "controls/grid/model/core/RtfWriter.h"
#include "controls/grid/view/state/EditExtrasState.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace controls {

namespace {

// The exact offset of a character in twips; the vertical alignment only
// shows it.
constexpr int kOffsetProperty = QTextFormat::UserProperty + 52;

// Sets only what the run defines, so an empty font name, a size of zero or less, or clNone leaves
// the document's default in place. A non-zero offset is stored exactly, and the alignment only
// picks the display: 20 twips shows as superscript but reads back as 20, not 40.
QTextCharFormat toQt(const TRichCharFormat &f)
{
    QTextCharFormat q;
    if (!f.fontName.isEmpty())
        q.setFontFamilies(QStringList{f.fontName});
    if (f.halfPoints > 0)
        q.setFontPointSize(f.halfPoints / 2.0);
    if (f.bold)
        q.setFontWeight(QFont::Bold);
    if (f.italic)
        q.setFontItalic(true);
    if (f.underline)
        q.setFontUnderline(true);
    if (f.strikeOut)
        q.setFontStrikeOut(true);
    if (f.color != platform::clNone)
        q.setForeground(platform::toQColor(f.color));
    if (f.offsetTwips != 0) {
        q.setProperty(kOffsetProperty, f.offsetTwips);
        q.setVerticalAlignment(f.offsetTwips > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    }
    return q;
}

// The stored offset wins. A format that carries only an alignment maps to 40 or -40, the values
// SelSuperscript and SelSubscript set, so IsSelSuperscript and IsSelSubscript still hold for it.
int offsetOf(const QTextCharFormat &q)
{
    if (q.hasProperty(kOffsetProperty))
        return q.intProperty(kOffsetProperty);
    switch (q.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        return 40;
    case QTextCharFormat::AlignSubScript:
        return -40;
    default:
        return 0;
    }
}

// Only the first font family is kept, and colour is read only from a brush that is set and not
// NoBrush; otherwise the TRichCharFormat defaults stay.
TRichCharFormat fromQt(const QTextCharFormat &q)
{
    TRichCharFormat f;
    if (q.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = q.fontFamilies().toStringList();
        if (!families.isEmpty())
            f.fontName = families.first();
    }
    if (q.hasProperty(QTextFormat::FontPointSize))
        f.halfPoints = static_cast<int>(std::lround(q.fontPointSize() * 2));
    // Without an explicit weight property, bold stays false rather than being compared against a
    // default weight.
    f.bold = q.hasProperty(QTextFormat::FontWeight) && q.fontWeight() >= QFont::Bold;
    f.italic = q.fontItalic();
    f.underline = q.fontUnderline();
    f.strikeOut = q.fontStrikeOut();
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush)
        f.color = platform::fromQColor(q.foreground().color());
    f.offsetTwips = offsetOf(q);
    return f;
}

// Merges text into the last run when the format is equal, so bold "ab", a bold break and bold "c"
// become one run "ab\r\nc". Empty text never creates a run.
void appendRun(TRichText &out, const QString &text, const TRichCharFormat &f)
{
    if (text.isEmpty())
        return;
    if (out.runs.empty() || !(out.runs.back().format == f))
        out.runs.push_back({QString(), f});
    out.runs.back().text += text;
}

} // namespace

// Pasted or dropped content arrives as plain text. Tab is left to the control's key handling
// rather than the focus chain. Every signal handler runs inside platform::guarded.
TExRichEdit::TExRichEdit(TExStringGrid *grid) : QTextEdit(grid), m_grid(grid)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { platform::guarded([&] { sizeRequested(); }); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { platform::guarded([&] { selectionMoved(); }); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { platform::guarded([&] { selectionMoved(); }); });
}

// Signals the text edit sends while it is torn down reach no grid.
TExRichEdit::~TExRichEdit()
{
    m_grid = nullptr;
    disconnect();
}

// Every block after the first is preceded by a CR LF run in that block's character format, and no
// break follows the last block. Paragraphs "a" and "b" therefore give "a\r\nb".
TRichText TExRichEdit::runs() const
{
    TRichText out;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            appendRun(out, QStringLiteral("\r\n"), fromQt(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                appendRun(out, fragment.text(), fromQt(fragment.charFormat()));
        }
    }
    return out;
}

// Inserts at the document's start position, so callers clear the document first. Each CR LF inside
// a run starts a new block carrying the run's format, the same format runs() reads back for the
// break. An empty first paragraph writes no text, so its format is put on the block instead.
void writeRichDocument(QTextDocument &document, const TRichText &text)
{
    QTextCursor cursor(&document);
    bool first = true;
    for (const TRichRun &run : text.runs) {
        const QTextCharFormat format = toQt(run.format);
        const QStringList paragraphs = run.text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            if (!paragraphs[i].isEmpty())
                cursor.insertText(paragraphs[i], format);
            else if (first && i == 0)
                cursor.setBlockCharFormat(format);
        }
        // Only the very first run can set the opening block's format from an empty paragraph.
        first = false;
    }
}

// clear() is needed because writeRichDocument inserts at position 0 and would otherwise put the
// new text before the old. Afterwards the caret returns to the start.
void TExRichEdit::setRuns(const TRichText &text)
{
    clear();
    writeRichDocument(*document(), text);
    setTextCursor(QTextCursor(document()));
}

// The round trip through runs() and setRuns() keeps only the looks TRichCharFormat can hold; the
// undo history and the modified mark are then dropped.
void TExRichEdit::ReCreate()
{
    const TRichText content = runs();
    setRuns(content);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Merges only the offset and alignment into the selection, or into the typing format when nothing
// is selected. Zero is stored explicitly, so offsetOf reads 0 from the property.
void TExRichEdit::SetSelOffset(int Offset)
{
    QTextCharFormat f;
    f.setProperty(kOffsetProperty, Offset);
    f.setVerticalAlignment(Offset > 0   ? QTextCharFormat::AlignSuperScript
                           : Offset < 0 ? QTextCharFormat::AlignSubScript
                                        : QTextCharFormat::AlignNormal);
    mergeCurrentCharFormat(f);
}

int TExRichEdit::selOffset() const { return offsetOf(textCursor().charFormat()); }

// Records the requested size on every layout change, so ReqWidth and ReqHeight stay current even
// for the hidden converter. Only the visible, unlocked in-place editor can grow the row.
void TExRichEdit::sizeRequested()
{
    m_reqWidth = static_cast<int>(std::ceil(document()->idealWidth()));
    m_reqHeight = static_cast<int>(std::ceil(document()->size().height()));
    if (m_grid == nullptr || this != m_grid->InplaceRichEdit() || m_locked || !isVisible())
        return;
    if (!m_grid->SizeWhileTyping().Height)
        return;
    // The row grows to the text as it is typed, while the grid has room.
    const int h = m_reqHeight;
    const int row = m_grid->Row();
    const platform::TRect cell = m_grid->CellRect(m_grid->Col(), row);
    // Growth only, never shrinking. For a text height of 40, a row shorter than 45 grows if the
    // cell's top plus 45 still fits in the grid; the editor becomes 49 high and the row 50.
    if (m_grid->RowHeights(row) < h + 5 && cell.Top + h + 5 < m_grid->height()) {
        resize(width(), h + 9);
        m_grid->setRowHeights(row, h + 10);
        if (m_grid->OnEndRowSize)
            m_grid->OnEndRowSize(m_grid, row);
    }
}

// cursorPositionChanged and selectionChanged can both fire for one move. Remembering the anchor
// and position lets the grid hear each distinct selection once, and the initial -1 values let the
// first one through.
void TExRichEdit::selectionMoved()
{
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    if (m_grid != nullptr && this == m_grid->InplaceRichEdit())
        m_grid->DoRichEditSelectionChange();
}

bool TExRichEdit::event(QEvent *event)
{
    // Tab belongs to the grid's walk, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Passed straight to keyPressEvent and reported handled, so QWidget's own Tab handling
            // never moves focus.
            keyPressEvent(key);
            return true;
        }
    }
    return QTextEdit::event(event);
}

void TExRichEdit::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    platform::guarded([&] { handled = keyDown(event); });
    if (handled)
        return;
    QTextEdit::keyPressEvent(event);
    // The cell's editor keeps every key it does not hand the grid itself:
    // one it has no use for (Alt+Down) reaches no key handling of the grid.
    if (m_grid != nullptr && this == m_grid->InplaceRichEdit())
        event->accept();
}

// Escape always ends the edit. Tab ends it only under goTabs, and then reopens the in-place edit
// when the end was accepted. Up and Down end it only when cells neither wrap nor hold several
// lines, since otherwise the arrows move between lines. A false return lets QTextEdit handle the
// key.
bool TExRichEdit::keyDown(QKeyEvent *event)
{
    if (m_grid == nullptr)
        return false;
    std::uint16_t key = platform::virtualKey(event->key());
    const platform::TShiftState shift = platform::shiftState(event->modifiers());
    TEditSession &session = m_grid->editSession();
    switch (key) {
    case platform::VK_ESCAPE:
        session.end({TEndReason::Key, key, shift});
        return true;
    case platform::VK_TAB:
        // Without goTabs the tab is the document's own character; with it
        // the grid takes the key and edits the cell it reaches.
        if (!m_grid->Options().testFlag(goTabs))
            return false;
        if (session.end({TEndReason::Key, key, shift, TAfterEdit::GridKey}))
            m_grid->ShowInplaceEdit();
        return true;
    case platform::VK_UP:
    case platform::VK_DOWN:
        if (m_grid->WordWrap() || m_grid->Multilinecells())
            return false;
        // The arrow is consumed whether or not the session accepts the end.
        session.end({TEndReason::Key, key, shift, TAfterEdit::GridKey});
        return true;
    default:
        return false;
    }
}

// The base handler runs first. The session hears of the loss only when the grid did not move focus
// itself and this is the in-place editor, not the hidden converter.
void TExRichEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    platform::guarded([&] {
        if (m_grid == nullptr || m_grid->InvokedFocusChange() || this != m_grid->InplaceRichEdit())
            return;
        m_grid->editSession().focusLeft(event->reason());
    });
}

// --- the grid's side -------------------------------------------------------------------------

void TExStringGrid::TPartDeleter::operator()(TGridEditExtras *part) const { delete part; }

TExStringGrid::TPart<TGridEditExtras> TExStringGrid::newEditExtras(TExStringGrid &grid)
{
    return TPart<TGridEditExtras>(new TGridEditExtras(&grid));
}

TGridEditExtras &TExStringGrid::editExtras()
{
    // The grid's window watches for these editors from their first use on.
    if (!m_editExtras->hooksInstalled) {
        m_editExtras->hooksInstalled = true;
        installEditExtrasHooks(*this);
    }
    return *m_editExtras;
}

TExRichEdit *TExStringGrid::RichEdit() const
{
    auto &ex = editExtras();
    if (ex.richEdit.isNull()) {
        auto *self = const_cast<TExStringGrid *>(this);
        ex.richEdit = new TExRichEdit(self);
        ex.richEdit->setObjectName(QStringLiteral("RichEdit"));
        // No wrapping, so the document's idealWidth is the widest unwrapped line.
        ex.richEdit->setLineWrapMode(QTextEdit::NoWrap);
        // Zero size and hidden: used only for conversion, never shown.
        ex.richEdit->setGeometry(0, 0, 0, 0);
        ex.richEdit->hide();
    }
    return ex.richEdit;
}

TExRichEdit *TExStringGrid::InplaceRichEdit() const
{
    auto &ex = editExtras();
    if (ex.inplaceRichEdit.isNull()) {
        auto *self = const_cast<TExStringGrid *>(this);
        ex.inplaceRichEdit = new TExRichEdit(self);
        ex.inplaceRichEdit->setObjectName(QStringLiteral("InplaceRichEdit"));
        ex.inplaceRichEdit->setFrameStyle(QFrame::NoFrame);
        ex.inplaceRichEdit->hide();
    }
    return ex.inplaceRichEdit;
}

void TExStringGrid::CellToRich(int Col, int Row, TExRichEdit *Richeditor)
{
    if (Richeditor == nullptr)
        return;
    // An empty cell clears the control instead of being parsed.
    const QString text = GetCellEx(Col, Row);
    if (text.isEmpty())
        Richeditor->clear();
    else
        Richeditor->setRuns(readRichText(text));
}

QString TExStringGrid::RichToString(TExRichEdit *Richeditor)
{
    // A grid on its way out has no cell left to take the text.
    if (Richeditor == nullptr || editSession().gone())
        return {};
    return writeRichText(Richeditor->runs());
}

void TExStringGrid::RichToCell(int Col, int Row, TExRichEdit *Richeditor)
{
    // Stores an empty string when RichToString returns none, as it does for a null control or a
    // grid that is going.
    SetCellEx(Col, Row, RichToString(Richeditor));
}

void TExStringGrid::DoRichEditSelectionChange()
{
    if (OnRichEditSelectionChange)
        OnRichEditSelectionChange(this);
}

void TExStringGrid::openRichEditor(int ACol, int ARow)
{
    TExRichEdit *ed = InplaceRichEdit();
    // One editor serves every rich cell: each opening makes it anew.
    ed->ReCreate();
    // Geometry uses the display column, while the editor properties and the cell text use the real
    // column.
    const int rc = RealColIndex(ACol);
    const platform::TRect r = CellRect(ACol, ARow);
    // One pixel less on each side, so the grid lines of the cell stay visible.
    ed->setGeometry(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
    DoGetEditorProp(rc, ARow);
    // Locked while the cell is loaded, so the size change from loading cannot grow the row before
    // the editor is shown.
    ed->LockResize();
    CellToRich(rc, ARow, ed);
    ed->document()->setDocumentMargin(2);
    if (m_navigation.EditSelectAll)
        ed->selectAll();
    ed->setEnabled(true);
    ed->show();
    ed->raise();
    ed->UnlockResize();
}

// The edRichEdit editor: the cell's RTF in, the document's RTF out, written
// only when the document changed.
class TGridRichEditor : public TGridSpecialEditor {
public:
    explicit TGridRichEditor(TExStringGrid &grid) : TGridSpecialEditor(grid), m_edit(grid.InplaceRichEdit()) {}
    // Asked while the grid is torn down too: the control's own pointer.
    QWidget *widget() const override { return m_edit; }
    void open(const TEditorOpening &at) override
    {
        grid().openRichEditor(at.col.v, at.row.v);
        // Applied after openRichEditor, so the cell's colour overrides whatever DoGetEditorProp
        // set.
        if (m_edit)
            platform::setRoleColor(*m_edit, {QPalette::Base}, at.color);
    }
    std::optional<QString> value() const override
    {
        if (!m_edit)
            return std::nullopt;
        // Returns the whole document as rich text each time it is asked.
        return grid().RichToString(m_edit);
    }
    void typeChar(QChar c) override
    {
        // Inserts at the caret in the current typing format, instead of sending key events as the
        // default typeChar does.
        if (m_edit)
            m_edit->insertPlainText(QString(c));
    }
    // Escape: the cell's document as it opened.
    void revert() override
    {
        if (m_edit)
            grid().CellToRich(opening().realCol.v, opening().row.v, m_edit);
    }

private:
    QPointer<TExRichEdit> m_edit;
};

std::unique_ptr<TGridSpecialEditor> makeGridRichEdit(TExStringGrid &grid)
{
    return std::make_unique<TGridRichEditor>(grid);
}

} // namespace controls
