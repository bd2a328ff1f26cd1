#pragma once
// What the string grid's default editor does, the same for its two kinds,
// a line and lines: the opening on a cell, the keys, typing and pasting
// through the editor type's filters, the look-up completion, the keys that
// leave the cell, the walk to the next cell at the text's edge, the move on
// when the text is full, the selection when the focus comes in and the
// grid's hooks. Each kind answers the few questions that differ through
// TDefaultEditorSurface; places and texts are always in the cell's form
// (lines end in CR LF).
#include "controls/base/widget/CellGrid.h"
#include "controls/grid/model/core/EditorFilters.h"
#include "controls/grid/view/state/EditSession.h"
#include "platform/Input.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace controls {

class TExStringGrid;

// Where a default editor stands over the cell's rectangle in view.
QRect defaultEditorRect(const TExStringGrid &grid, const QRect &cell);

class TDefaultEditorSurface {
public:
    virtual QWidget &editorWidget() = 0;
    virtual TEditorText cellState() const = 0;
    virtual int caretPlace() const = 0;
    // The next three raise no change event: the caller does.
    virtual void applyCellState(const TEditorText &state) = 0;
    // Replaces the selection, or goes in at the caret.
    virtual void typeText(const QString &text) = 0;
    // Takes out the selection or the character before the caret.
    virtual void eraseBack() = 0;
    virtual void cutText() = 0;
    virtual void copyText() = 0;
    virtual void selectAllText() = 0;
    virtual void caretToEnd() = 0;
    // The caret to the character under a point of the editor.
    virtual void caretToPoint(QPoint point) = 0;
    // Where the character before the caret stands, in the editor.
    virtual QPoint caretPoint() const = 0;
    // An edit mask fixes the text's places (only a line edit has one).
    virtual bool masked() const { return false; }
    virtual bool maskFull() const { return false; }
    virtual void selectFirstPlace() {}
    // A character typed into the mask's places; false without a mask.
    virtual bool typeMasked(QChar ch) { return false; }
    // A key of a masked text, into the mask's places.
    virtual void maskedKey(QKeyEvent &event) {}
    // The text's own handling of a key the editor leaves to it.
    virtual void ownKey(QKeyEvent &event) = 0;
    // Home or End (start): the caret to the whole text's start or end; false
    // when the key is the text's own (a line's).
    virtual bool toTextEnd(bool start, platform::TShiftState shift) { return false; }
    // Up (or Down) moves between lines inside the text, not out of the cell.
    virtual bool keepsLineKey(bool up) const { return false; }
    // The text at the cell's right, or at its left.
    virtual void alignText(bool right) = 0;

protected:
    ~TDefaultEditorSurface() = default;
};

class TDefaultEditing {
public:
    TDefaultEditing(TExStringGrid *grid, TDefaultEditorSurface &surface);

    int lengthLimit() const { return m_lengthLimit; }
    void setLengthLimit(int value) { m_lengthLimit = value; }
    bool workmode() const { return m_workmode; }
    // Alt+Backspace is held: losing the focus ends nothing.
    bool altBack() const { return m_altBack; }
    // The display column and the row of the cell being edited, taken as
    // the editor loads its text.
    TGridCoord editCell() const { return m_editCell; }
    void setEditCell(int col, int row) { m_editCell = {col, row}; }
    void selectAll() { m_surface.selectAllText(); }
    // The editor's own handling changed the text as the user typed.
    void edited();
    void typeChar(QChar ch, bool ctrlDown);
    // An input method's event that commits text: the text goes in as if
    // typed, each character through the grid's character hook, the editor
    // type's filter and the length limit; what is still being composed is
    // handed to showRest for the widget to show. False for any other event.
    bool takeComposed(QEvent &event, const std::function<void(QInputMethodEvent &)> &showRest);
    void paste(const QString &clip);
    void complete();

    // The steps both default surfaces take alike for the grid's edit: the
    // text now shown goes into the cell when it changed, the editor hides as
    // the base grid hides it, and the first typed character starts the edit.
    void commit(TEditorCommit &target, const QString &now);
    void close();
    void typeStartChar(QChar c, bool replace);

    // The editor opens on the cell (col, row) whose text it just loaded: the
    // cell's look, its length limit, OnGetEditorProp; the edit is open.
    void opened(int col, int row);
    // A key pressed in the editor.
    void keyDown(QKeyEvent &event);
    // The start of every key: the grid's hook (which may change the key,
    // or take it by setting it to 0), the caret kept, the look-up's mode;
    // true when the hook or Alt+Backspace took it.
    bool keyDownStart(std::uint16_t &key, platform::TShiftState shift);
    // Escape, Ctrl+A, the clipboard's keys, Tab when the grid wants it
    // and Shift+Left or Shift+Right at the text's edge; false for any other.
    bool commandKey(std::uint16_t key, platform::TShiftState shift);
    // Enter, and the vertical keys: the cell is left, or (lines) the caret
    // moves between the lines; Home and End in lines.
    bool lineKey(std::uint16_t key, platform::TShiftState shift);
    // A character, or a key the text knows.
    void typeKey(QKeyEvent &event, bool ctrl);
    // Enter breaks the line here rather than leaving the cell.
    bool enterBreaksLine(bool ctrl) const;
    // A line break typed where the length limit leaves room for it.
    void typeLineBreak();
    // Enter without a line break: validated, the cell left, the grid moves on.
    void enterLeaves(bool ctrl);
    // Up, Down, PageUp or PageDown: validated, the cell left, the grid takes the key.
    void leaveWithKey(std::uint16_t key, platform::TShiftState shift);
    // A printable character typed, through the grid's hook and the filters;
    // false for a key the editor handles itself.
    bool typedChar(const QKeyEvent &event);
    void keyUp(std::uint16_t key, platform::TShiftState shift);

    void focusGained();
    // A loss of the focus by the editor; editorsOwn is the widget's own
    // handling of it. The edit ends as the session has it for where the
    // focus went.
    void focusOut(Qt::FocusReason reason, const std::function<void()> &editorsOwn);
    // Whether the editor had the focus since it opened: only then its end
    // is told; asking clears it.
    bool takeGotFocus() { return std::exchange(m_gotFocus, false); }
    // A Tab the grid wants for its validation: the key handling takes it
    // before the widget's focus chain does.
    bool tabForGrid(const QEvent &event) const;
    // A double click in the editor is the cell's.
    void doubleClicked();

    // A refused value stays for correction: the text the check left,
    // selected, or the caret after it.
    void showRefused(const QString &text);
    // The check changed the value it passed: the editor shows what it left.
    void takeChecked(const QString &text);
    // Escape: the text the editor opened with.
    void revert();

private:
    // A character typed or composed: the grid's hook may change or drop it.
    void typeHooked(QChar ch);
    // What every loss of the focus does before the edit ends.
    void focusLeaving();
    TEditorFilterRules rules(bool ctrlDown) const;
    // A copy or a cut, when the grid's clipboard event allows it.
    void clipboardCommand(bool cut);
    void raiseEditChange();
    // The edit ends the way given; false when its value was refused.
    bool leave(const TEditExit &exit);
    void selectForCorrection();
    // Left at the text's start or Right at its end walks to the next cell.
    void walkKey(std::uint16_t key, platform::TShiftState shift);
    // A text that fills its length or mask moves on as Enter would.
    void advanceWhenFull();
    QString text() const { return m_surface.cellState().text; }

    TExStringGrid *m_grid;
    TDefaultEditorSurface &m_surface;
    int m_lengthLimit = 0;
    bool m_workmode = true;
    bool m_altBack = false;
    // The editor has had the focus since it was shown: losing it ends the edit.
    bool m_gotFocus = false;
    int m_oldSelStart = 0;
    TGridCoord m_editCell{-1, -1};
};

} // namespace controls
