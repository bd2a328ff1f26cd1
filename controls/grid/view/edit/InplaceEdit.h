#pragma once
// TExInplaceEdit: the string grid's default editor. It filters what is
// typed and pasted by the cell's editor type, completes from the grid's
// look-up items, validates when a key or the focus leaves it, and tells
// the grid when the edit is done.
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/view/edit/DefaultEditing.h"

namespace controls {

class TExStringGrid;

class TExInplaceEdit : public TInplaceEdit, private TDefaultEditorSurface {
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Selects the word, and is the cell's double click too.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void keyDown(QKeyEvent *event);
    // The keys only a line edit has: the vertical ones and Enter.
    bool lineKey(std::uint16_t key, platform::TShiftState shift);
    // A character, or a key the line edit knows.
    void typeKey(QKeyEvent *event, bool ctrl);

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

    TExStringGrid *m_grid;
    TDefaultEditing m_editing;
    bool m_typing = false;
};

} // namespace controls
