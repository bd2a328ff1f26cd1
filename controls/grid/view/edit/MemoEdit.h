#pragma once
// TExMemoEdit: the string grid's default editor of lines (all but the
// password and masked ones). It shows the lines as lines, wrapped when the
// grid wraps its words, filters what is typed as the one-line editor does,
// breaks a line on Ctrl+Enter or (LineFeedOnEnter) Enter, and leaves the
// cell on Enter, Escape, Tab and on Up or Down past its first or last line.
#include "controls/grid/model/core/EditorFilters.h"
#include "platform/Input.h"

#include <QPlainTextEdit>

namespace controls {

class TExStringGrid;

class TExMemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TExMemoEdit(TExStringGrid *grid);

    // The cell's text with CR LF between lines, shown over rect.
    void open(const QString &text, const QRect &rect, bool selectAll);
    // The text with CR LF between lines, as cells keep it.
    QString cellText() const;
    // One character as if typed, through the filters of the editor type.
    void TypeChar(QChar ch);
    // A paste of text, through the clipboard events and the filters.
    void PasteText(const QString &clip);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Selects the word, and is the cell's double click too.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A drop or a paste from elsewhere goes through the filters too.
    void insertFromMimeData(const QMimeData *source) override;
    bool event(QEvent *event) override;

private:
    void keyDown(QKeyEvent *event);
    void userChanged();
    void raiseEditChange();
    // The Ctrl+C, Ctrl+X and paste shortcuts; false for any other key.
    bool clipboardKey(std::uint16_t key, platform::TShiftState shift);
    // Completes the text from the grid's look-up items.
    void complete();
    TEditorFilterRules rules() const;
    // The text and selection with CR LF between lines, as cells keep it,
    // and back into the editor.
    TEditorText cellState() const;
    void applyCellState(const TEditorText &state);
    // Validates and closes; false when the grid kept the edit open.
    bool leave();
    TEditorText state() const;
    // The caret is on the first (or last) line as shown.
    bool onEdgeLine(const QTextCursor &cursor, bool first) const;

    TExStringGrid *m_grid;
    bool m_loading = false;
    bool m_workmode = true;
};

} // namespace controls
