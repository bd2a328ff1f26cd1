#pragma once
// TExInplaceEdit: the string grid's default editor for a cell of one line,
// the base grid's line edit over the cell. It filters what is typed and
// pasted by the cell's editor type, completes from the grid's look-up
// items, and hands every way out of the edit to the grid's edit. A cell of
// lines opens the other kind of the default editor, TInplaceLines; the
// grid chooses between them as it makes the editor for the cell, and both
// share one handling (TDefaultEditing).
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/view/edit/DefaultEditing.h"
#include "controls/grid/view/state/EditSession.h"

namespace controls {

class TExStringGrid;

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

    // The cell's text as the grid opens the editor on it: laid out for the
    // cell's mask, with the cell's look, its length limit and its editor
    // type's echo.
    void loadEditorText(const QString &text) override;
    void alignText(bool right) override;

    // The editor as the grid's edit sees it.
    QWidget *surfaceWidget() const override { return const_cast<TExInplaceEdit *>(this); }
    // EditCtrl gives no default editor.
    bool handedOut() const override { return false; }
    std::optional<QString> value() const override { return text(); }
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
    // Selects the word, and is the cell's double click too.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget &editorWidget() override { return *this; }
    TEditorText cellState() const override;
    int caretPlace() const override { return cursorPosition(); }
    void applyCellState(const TEditorText &state) override;
    void typeText(const QString &text) override;
    void eraseBack() override;
    void cutText() override;
    void copyText() override { copy(); }
    void selectAllText() override { selectAll(); }
    void caretToEnd() override { end(false); }
    void caretToPoint(QPoint point) override;
    QPoint caretPoint() const override { return cursorRect().topLeft(); }
    bool masked() const override { return !inputMask().isEmpty(); }
    bool maskFull() const override;
    void selectFirstPlace() override { setSelection(0, 1); }
    bool typeMasked(QChar ch) override;
    void maskedKey(QKeyEvent &event) override;
    void ownKey(QKeyEvent &event) override;

    TExStringGrid *m_grid;
    TDefaultEditing m_editing;
    // Text set by the editor's own code raises no change of its own.
    bool m_typing = false;
};

} // namespace controls
