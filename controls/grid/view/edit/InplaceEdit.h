#pragma once
// TExInplaceEdit: the string grid's default editor, one widget over the
// cell that shows the cell's text as one line or as lines. It filters what
// is typed and pasted by the cell's editor type, completes from the grid's
// look-up items, validates when a key or the focus leaves it, and tells
// the grid when the edit is done.
//
// A cell of lines (several lines, wrapped words, a line break from Enter)
// shows in the editor's lines part, which covers the line and takes its
// keys and focus: Ctrl+Enter or (LineFeedOnEnter) Enter breaks a line, Up
// and Down move between the lines, leaving the cell only past the first or
// last, Home and End go to the text's ends. Everything else is the same
// code for a line and for lines (TDefaultEditing).
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/view/edit/DefaultEditing.h"
#include "controls/grid/view/state/EditSession.h"

class QPlainTextEdit;
class QTextCursor;

namespace controls {

class TExStringGrid;
class TInplaceLines;

class TExInplaceEdit : public TInplaceEdit, private TDefaultEditorSurface, public TEditSurface {
    Q_OBJECT
public:
    explicit TExInplaceEdit(TExStringGrid *grid);

    TExStringGrid *Grid() const { return m_grid; }
    int LengthLimit() const { return m_editing.lengthLimit(); }
    void setLengthLimit(int value) { m_editing.setLengthLimit(value); }
    // Look-up completion is on; Backspace and Delete switch it off until
    // the next key.
    bool Workmode() const { return m_editing.workmode(); }
    // Completes the text from the grid's look-up items.
    void DoChange();
    // One character as if typed: through the filters of the editor type.
    void TypeChar(QChar ch, bool ctrlDown = false);
    // A paste of text, through the clipboard events and the filters.
    void PasteText(const QString &clip);
    // Over the cell, its right and bottom line left to the grid's frame.
    void BoundsChanged(const QRect &cell) override;
    void limitLength(int limit) override;
    // The display column and row of the cell being edited.
    int EditCol() const { return m_editing.editCell().X; }
    int EditRow() const { return m_editing.editCell().Y; }
    TDefaultEditing &editing() { return m_editing; }

    // The cell about to load shows as lines, or as one line.
    void showLines(bool lines);
    bool inLines() const { return m_inLines; }
    // The lines part while the editor shows lines, else none.
    QPlainTextEdit *Lines() const;
    // The text at the cell's right, or at its left.
    void alignText(bool right);

    // The text with CR LF between lines, as cells keep it.
    QString editorText() const override;
    // The cell's text as the grid opens the editor on it: laid out for the
    // cell's mask, with the cell's look, its length limit and its editor
    // type's echo.
    void loadEditorText(const QString &text) override;

    // The editor as the grid's edit sees it.
    QWidget *surfaceWidget() const override { return const_cast<TExInplaceEdit *>(this); }
    // EditCtrl gives no default editor.
    bool handedOut() const override { return false; }
    bool holdsOnFocusLoss() const override { return m_editing.altBack(); }
    std::optional<QString> value() const override { return editorText(); }
    void showRefused(const QString &text, const TEditExit &) override { m_editing.showRefused(text); }
    void takeChecked(const QString &text) override { m_editing.takeChecked(text); }
    void revert() override { m_editing.revert(); }
    // The text goes into the cell as the base grid's editor writes it.
    void commit(TEditorCommit &target) override;
    void close() override;
    void typeStartChar(QChar c, bool replace) override;
    bool followsScroll() const override { return true; }
    bool tellsItsEnd() const override;
    void selectOnOpen() override;
    // Out of view, lines stand outside the grid, still open with their
    // text and the focus; a line goes out of sight.
    void outOfView() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Selects the word, and is the cell's double click too.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class TInplaceLines;

    void keyDown(QKeyEvent *event);
    // Enter, and the vertical keys: the cell is left, or (lines) the caret
    // moves between the lines; Home and End in lines.
    bool lineKey(std::uint16_t key, platform::TShiftState shift);
    // A character, or a key the line or the lines know.
    void typeKey(QKeyEvent *event, bool ctrl);
    void keyUp(QKeyEvent *event);
    void focusIn();
    // The caret is on the first (or last) line as shown.
    bool onEdgeLine(const QTextCursor &cursor, bool first) const;
    // The text of the lines in the cell's form.
    QString linesText() const;

    QWidget &editorWidget() override { return *this; }
    TEditorText cellState() const override;
    int caretPlace() const override;
    void applyCellState(const TEditorText &state) override;
    void typeText(const QString &text) override;
    void eraseBack() override;
    void cutText() override;
    void copyText() override;
    void selectAllText() override;
    void caretToEnd() override;
    void caretToPoint(QPoint point) override;
    QPoint caretPoint() const override;
    bool masked() const override { return !m_inLines && !inputMask().isEmpty(); }
    bool maskFull() const override;
    void selectFirstPlace() override { setSelection(0, 1); }
    bool typeMasked(QChar ch) override;

    TExStringGrid *m_grid;
    TDefaultEditing m_editing;
    // Made on the first cell of lines, kept as the editor's child.
    TInplaceLines *m_lines = nullptr;
    bool m_inLines = false;
    // Text set by the editor's own code raises no change of its own.
    bool m_typing = false;
};

} // namespace controls
