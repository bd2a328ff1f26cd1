#pragma once
// The string grid's default editor for a cell of lines (several lines,
// wrapped words, a line break from Enter): a text of lines over the cell,
// the other kind of the default editor beside the one-line TExInplaceEdit.
// Ctrl+Enter or (LineFeedOnEnter) Enter breaks a line, Up and Down move
// between the lines, leaving the cell only past the first or last, Home and
// End go to the text's ends; everything else is the default editor's one
// handling (TDefaultEditing). Places and texts it gives and takes are in
// the cell's form (lines end in CR LF).
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/view/edit/DefaultEditing.h"
#include "controls/grid/view/state/EditSession.h"

#include <QPlainTextEdit>

class QTextCursor;

namespace controls {

class TExStringGrid;

class TInplaceLines final : public QPlainTextEdit,
                            public TInplaceEditor,
                            private TDefaultEditorSurface,
                            public TEditSurface {
public:
    explicit TInplaceLines(TExStringGrid *grid);

    TDefaultEditing &editing() { return m_editing; }

    // What the base grid asks of its editor.
    QWidget &inplaceWidget() override { return *this; }
    QString editorText() const override;
    // The cell's text, with no change event; long lines wrap only when the
    // grid wraps its words.
    void loadEditorText(const QString &text) override;
    void selectOnOpen() override;
    void limitLength(int limit) override { m_editing.setLengthLimit(limit); }
    // Over the cell, its right and bottom line left to the grid's frame.
    void BoundsChanged(const QRect &cell) override;
    // Out of view, lines stand outside the grid, still open with their
    // text and the focus.
    void outOfView() override;
    void alignText(bool right) override;

    // The editor as the grid's edit sees it.
    QWidget *surfaceWidget() const override { return const_cast<TInplaceLines *>(this); }
    // EditCtrl gives no default editor.
    bool handedOut() const override { return false; }
    std::optional<QString> value() const override { return editorText(); }
    void showRefused(const QString &text, const TEditExit &) override { m_editing.showRefused(text); }
    void takeChecked(const QString &text) override { m_editing.takeChecked(text); }
    void revert() override { m_editing.revert(); }
    // The text goes into the cell as the base grid's editor writes it.
    void commit(TEditorCommit &target) override;
    void close() override;
    void typeStartChar(QChar c, bool replace) override;
    bool followsScroll() const override { return true; }
    bool holdsOnFocusLoss() const override { return m_editing.altBack(); }
    bool tellsItsEnd() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A drop or a paste from elsewhere goes through the filters too.
    void insertFromMimeData(const QMimeData *source) override;
    bool event(QEvent *event) override;

private:
    QWidget &editorWidget() override { return *this; }
    TEditorText cellState() const override;
    int caretPlace() const override;
    void applyCellState(const TEditorText &state) override;
    void typeText(const QString &text) override;
    void eraseBack() override;
    void cutText() override;
    void copyText() override { copy(); }
    void selectAllText() override { selectAll(); }
    void caretToEnd() override;
    void caretToPoint(QPoint point) override;
    QPoint caretPoint() const override { return cursorRect().topLeft(); }
    void ownKey(QKeyEvent &event) override { QPlainTextEdit::keyPressEvent(&event); }
    bool toTextEnd(bool start, platform::TShiftState shift) override;
    bool keepsLineKey(bool up) const override;

    // The caret is on the first (or last) line as shown.
    bool onEdgeLine(const QTextCursor &cursor, bool first) const;
    // The text starts where a line's does.
    void placeText();

    TExStringGrid *m_grid;
    TDefaultEditing m_editing;
    // Text set by the editor's own code raises no change of its own.
    bool m_loading = false;
};

} // namespace controls
