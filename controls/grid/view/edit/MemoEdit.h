#pragma once
// TExMemoEdit: the string grid's default editor of lines. It shows the
// lines as lines, wrapped when the grid wraps its words, and does what the
// one-line editor does (TDefaultEditing) but for the keys of lines: it
// breaks a line on Ctrl+Enter or (LineFeedOnEnter) Enter, and Up and Down
// move between its lines, leaving the cell only past the first or last;
// the page keys leave the cell, Home and End go to the text's ends. The
// grid opens, places and closes it as it does the one-line editor.
#include "controls/grid/view/edit/DefaultEditing.h"

#include <QPlainTextEdit>

namespace controls {

class TExStringGrid;

class TExMemoEdit : public QPlainTextEdit, public TInplaceEditor, private TDefaultEditorSurface {
    Q_OBJECT
public:
    explicit TExMemoEdit(TExStringGrid *grid);

    QWidget &inplaceWidget() override { return *this; }
    // The text with CR LF between lines, as cells keep it.
    QString editorText() const override { return cellText(); }
    // The cell's text with CR LF between lines.
    void loadEditorText(const QString &text) override;
    // All of it with EditSelectAll, else the caret at its end.
    void selectOnOpen() override;
    void limitLength(int limit) override { m_editing.setLengthLimit(limit); }
    // Stands over the cell in view as the one-line editor does.
    void BoundsChanged(const QRect &cell) override;
    // Out of view the editor stands outside the grid, still open with its
    // text and the focus.
    void outOfView() override;
    // The text at the cell's right, or at its left.
    void alignText(bool right);
    QString cellText() const;
    // One character as if typed, through the filters of the editor type.
    void TypeChar(QChar ch);
    // A paste of text, through the clipboard events and the filters.
    void PasteText(const QString &clip);
    TDefaultEditing &editing() { return m_editing; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Selects the word, and is the cell's double click too.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A drop or a paste from elsewhere goes through the filters too.
    void insertFromMimeData(const QMimeData *source) override;
    bool event(QEvent *event) override;

private:
    // The text starts where the one-line editor's does.
    void placeText();
    void keyDown(QKeyEvent *event);
    // Enter, and Up and Down past the first or last line.
    bool linesKey(std::uint16_t key, platform::TShiftState shift);
    // The caret is on the first (or last) line as shown.
    bool onEdgeLine(const QTextCursor &cursor, bool first) const;

    QWidget &editorWidget() override { return *this; }
    TEditorText cellState() const override;
    int caretPlace() const override;
    void applyCellState(const TEditorText &state) override;
    void typeText(const QString &text) override;
    void eraseBack() override;
    void cutText() override;
    void copyText() override { copy(); }
    void selectAllText() override { selectAll(); }
    void caretToEnd() override { moveCursor(QTextCursor::End); }
    void caretToPoint(QPoint point) override;
    QPoint caretPoint() const override { return cursorRect().topLeft(); }

    TExStringGrid *m_grid;
    TDefaultEditing m_editing;
    bool m_loading = false;
};

} // namespace controls
