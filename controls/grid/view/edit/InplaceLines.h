#pragma once
// The lines part of the string grid's default editor: a text of lines over
// the whole editor, which takes the keys and the focus while the editor
// shows lines and hands them to the editor's one handling. Places and
// texts it gives and takes are in the cell's form (lines end in CR LF).
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/model/core/EditorFilters.h"

#include <QPlainTextEdit>

namespace controls {

class TExInplaceEdit;

class TInplaceLines final : public QPlainTextEdit {
public:
    explicit TInplaceLines(TExInplaceEdit &host);

    // Loads the cell's text with no change event; long lines wrap only
    // when the grid wraps its words.
    void load(const QString &cellText, bool wrap);
    QString cellText() const;
    TEditorText cellState() const;
    int caretPlace() const;
    void applyCellState(const TEditorText &state);
    void typeText(const QString &text);
    void eraseBack();
    void cutText();
    // The caret to the character under a point of the editor.
    void caretToPoint(QPoint point);
    void alignText(bool right);
    // The text's own handling of a key the editor leaves to it.
    void ownKey(QKeyEvent *event) { QPlainTextEdit::keyPressEvent(event); }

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
    // The text starts where a line's does.
    void placeText();

    TExInplaceEdit &m_host;
    // Text set by the editor's own code raises no change of its own.
    bool m_loading = false;
};

} // namespace controls
