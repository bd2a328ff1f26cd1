#pragma once
// One edit of a string grid's cell, the grid's only one: which cell, the
// editor surface that edits it, where the edit stands, and its one way out.
//
// The grid asks the session whether an edit is open and over which cell,
// never which editor it is. An editor opens through the session, which
// makes, fills and places it; the editor hands every way out back to end(),
// which asks the cell's check once, stores the value and closes the editor,
// or keeps a refused value in the editor; then the grid moves on as the
// way out says.
#include "controls/grid/model/ExGrid.h"
#include "platform/Input.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace controls {

// Where an edit stands: the session's one state.
enum class TEditPhase : std::uint8_t {
    Idle,     // no editor is open
    Opening,  // the editor is made, filled and placed: the grid loads its text
    Editing,  // open over its cell, the value still to be checked
    Checking, // the cell's check runs
    Closing,  // the value is stored and the editor closes
    Gone,     // the grid is being destroyed: no edit opens, none ends with a handler
};

// Why an edit ends.
enum class TEndReason : std::uint8_t {
    Key,        // a key the editor hands back; the way out names it
    Walk,       // the caret walked out at the text's edge (Left or Right)
    Full,       // the text filled its length or its mask
    Chosen,     // the editor's own choice: a list or calendar closed on it, an edit button that stops after its press
    Click,      // a press on the grid outside the editor
    FocusLost,  // the focus went to another control or window
    CellMove,   // the current cell is about to move
    Scroll,     // the cells scrolled under an editor that stays where it is
    Close,      // the program closes the editor (HideInplaceEdit)
    GridChange, // the grid changes under the edit: a sort, a structure change, an option that ends editing
    Destroyed,  // the grid goes
};

// What the grid does once the edit ended, as the way out asks.
enum class TAfterEdit : std::uint8_t {
    Stay,         // the grid takes the keyboard and stays on the cell
    GridKey,      // the key goes on to the grid's own key handling
    GridKeyFirst, // the key reaches the grid's key handling with the editor still open (its move ends the edit)
    Done,         // DoneInplaceEdit's steps for the key
    DoneReopen,   // Done; after Enter the editor opens in the cell reached (AdvanceOnEnter, AdvanceAutoEdit)
    DoneAnyKey,   // Done; after any key the editor opens in the cell reached (AdvanceOnEnter, AdvanceAutoEdit)
    Tab,          // with goTabs the Tab advance, else the Tab goes on to the form's next control
    TabAdvance,   // the Tab advance (Shift back)
    TabThenEdit,  // the Tab advance, then the editor of the cell reached when it holds text
    EnterAdvance, // the Enter advance, the next cell's editor opened (AdvanceOnEnter, AdvanceAutoEdit)
    Advance,      // the Enter advance with the editor, back with Shift (AdvanceOnEnter)
    Walk,         // the caret walk's advance to the cell left or right (the key says which)
};

// One way out of an edit: why, the key and its shift state when a key ends
// it, and what the grid does afterwards.
struct TEditExit {
    TEndReason reason = TEndReason::Close;
    std::uint16_t key = 0;
    platform::TShiftState shift{};
    TAfterEdit then = TAfterEdit::Stay;
    bool tab() const { return reason == TEndReason::Key && key == platform::VK_TAB; }
    bool escape() const { return reason == TEndReason::Key && key == platform::VK_ESCAPE; }
};

// Where a commit writes: always the cell the editor opened on, and only a
// value that differs from what the editor showed when it opened, so that
// looking at a cell never rewrites it.
class TEditorCommit {
public:
    TEditorCommit(TExStringGrid &grid, TRealCol realCol, TDisplRow row, const QString &baseline)
        : m_grid(grid), m_realCol(realCol), m_row(row), m_baseline(baseline)
    {
    }
    TRealCol realCol() const { return m_realCol; }
    TDisplRow row() const { return m_row; }
    bool changed(const QString &value) const { return value != m_baseline; }
    // Stores value into the editor's own cell when it changed.
    void store(const QString &value);
    TExStringGrid &grid() const { return m_grid; }

private:
    TExStringGrid &m_grid;
    TRealCol m_realCol;
    TDisplRow m_row;
    QString m_baseline;
};

// What the session asks of the editor that edits a cell, whichever it is:
// the default editor's line or lines, a special editor's control, an edit
// link's control. Made, filled and placed where the grid makes it; the
// session reads, stores, shows a refusal in and closes it through this.
class TEditSurface {
public:
    // The widget that edits, which takes the keyboard.
    virtual QWidget *surfaceWidget() const = 0;
    // Whether EditCtrl hands the widget out (the check box and the
    // date-and-time picker edit without it).
    virtual bool handedOut() const { return true; }
    // The value the edit would store, checked as the cell's text; none for
    // an editor that writes no text of its own.
    virtual std::optional<QString> value() const = 0;
    // True when the opening chose a value by itself (a pick list that starts
    // on its first item): that value is stored even if the user leaves it.
    virtual bool defaulted() const { return false; }
    // A refused value stays for correction: the editor shows the text the
    // check left (the value typed, unless the check changed it); how the
    // edit was left decides what is selected.
    virtual void showRefused(const QString &text, const TEditExit &how) = 0;
    // The check passed and changed the value: the editor takes the text it
    // left, which is the one that goes on.
    virtual void takeChecked(const QString &text) = 0;
    // Escape: the value the editor opened with, back in the editor.
    virtual void revert() {}
    // Writes the value; the default stores value() through the target.
    virtual void commit(TEditorCommit &target);
    // Hidden and disabled; the grid takes the keyboard the editor had.
    virtual void close() = 0;
    // The character that started the edit, typed into the editor; replace:
    // it takes the place of the text shown.
    virtual bool takesStartChar() const { return true; }
    virtual void typeStartChar(QChar c, bool replace) = 0;
    // Whether the editor stays over its cell when the cells scroll.
    virtual bool followsScroll() const { return false; }
    // Whether the editor keeps its edit while the focus is away (Alt held
    // with Backspace in the default editor).
    virtual bool holdsOnFocusLoss() const { return false; }
    // Over the cell's rectangle once more (its place changed under it).
    virtual void place(const QRect &cell);
    // Whether the end of this edit is told (OnEditingDone, OnEditCellDone).
    virtual bool tellsItsEnd() const { return true; }

protected:
    ~TEditSurface() = default;
};

class TEditSession {
public:
    explicit TEditSession(TExStringGrid &grid) : m_grid(grid) {}
    // The editor's widget outlives the session: its end reaches no session.
    ~TEditSession();
    TEditSession(const TEditSession &) = delete;
    TEditSession &operator=(const TEditSession &) = delete;

    TEditPhase phase() const { return m_state; }
    // An editor is open (EditMode).
    bool isOpen() const { return m_state != TEditPhase::Idle && m_state != TEditPhase::Gone; }
    // The value is still to be checked (FEditing).
    bool editing() const { return m_state == TEditPhase::Editing; }
    // The cell's check runs (FValidating).
    bool checking() const { return m_state == TEditPhase::Checking; }
    // The grid loads the editor's text: no change of it is the user's.
    bool opening() const { return m_state == TEditPhase::Opening; }
    bool gone() const { return m_state == TEditPhase::Gone; }
    // The editor type decided for the edit (EditControl); kept once it ends.
    TEditorType type() const { return m_type; }
    void setType(TEditorType type) { m_type = type; }
    // A special editor is open (EditActive).
    bool special() const { return isOpen() && m_special; }
    // An editor is open over the cell.
    bool isOn(TDisplCol col, TDisplRow row) const { return isOpen() && m_col == col && m_row == row; }
    // The open editor's widget, if EditCtrl hands it out.
    QWidget *handedOut() const;
    // The open editor's widget, for what points at it (the refusal's balloon).
    QWidget *surfaceWidget() const;
    // Whether surface is the editor open now.
    bool isSurface(const TEditSurface *surface) const { return surface != nullptr && m_surface == surface; }
    // The open editor's widget, or a widget in it, has the keyboard.
    bool hasFocus() const;
    // The text the editor showed when it opened: leaving it so stores
    // nothing and checks it as unchanged.
    QString baseline() const { return m_baseline; }

    // --- opening -----------------------------------------------------------------------------
    // GridCanEditShow's steps: the editor type decided for the current cell;
    // a special editor opens here, the default editor's opening goes on in
    // the base grid. True when the base grid is to show the default editor.
    bool decide(bool allowed);
    // The default editor for the cell about to load.
    void openDefault(TEditSurface &surface, QWidget &widget);
    // The default editor loaded the cell's text: the edit is open.
    void loaded();
    // CreateEditorControl's steps: the special editor of the edit's type
    // made, filled, placed, focused over the cell.
    void openSpecial(TDisplCol col, TDisplRow row);
    // The character that started the edit, for the editor just opened.
    void typeStartChar(bool replace);

    // --- the one way out ---------------------------------------------------------------------
    // Ends the open edit the way given: checks the value once (not for
    // Escape), stores it and closes the editor, tells the end, then moves on
    // as the way out says. A refused value stays in the editor, which stays
    // open on its cell with the keyboard; the grid closing it stores nothing
    // refused. True when no edit is open any more.
    bool end(const TEditExit &exit);
    // CommitEditorControl's steps: the open editor's value stored, unchecked,
    // and the editor closed.
    void commitAndClose();
    // HideCellEdit's steps: the open editor's value stored, unchecked; a
    // special editor closes, the default editor stays open.
    void commitInPlace();
    // The open editor's widget lost the focus for another.
    void focusLeft(Qt::FocusReason reason);
    // The grid is going: an open editor closes, nothing stored or told.
    void destroy();
    // The focus came to the grid from the open editor: no entry into it.
    bool takeFocusFromEditor() { return std::exchange(m_focusToGrid, false); }

    // --- the check ---------------------------------------------------------------------------
    // The check begins (Editing to Checking); false when there is nothing to check.
    bool beginCheck();
    void endCheck();

private:
    // The widget, or a widget in it, has the keyboard.
    static bool hasFocusOf(const QWidget *w);
    // The session hears of the open editor's widget's end.
    void watch(QWidget &widget);
    // A caller deleted the open editor's widget: nothing is left to store,
    // and the edit is over, untold.
    void widgetGone();
    // The refused value back in the editor, which takes the keyboard.
    void refused(const TEditExit &exit);
    void cancel();
    void closeSurface(bool told);
    void moveOn(const TEditExit &exit);
    bool followsScroll() const;
    // Whether a refusal keeps the edit open for this way out.
    static bool keepsRefused(const TEditExit &exit);
    // Whether the current cell is put through the selection query once more
    // after this way out, its answer unused.
    static bool asksTheCellAgain(const TEditExit &exit);

    TExStringGrid &m_grid;
    TEditPhase m_state = TEditPhase::Idle;
    TEditorType m_type = edNormal;
    TEditSurface *m_surface = nullptr;
    QPointer<QWidget> m_widget; // the surface's widget, which a caller may delete
    QMetaObject::Connection m_widgetGone;
    bool m_special = false;
    TDisplCol m_col{-1}; // the edited cell
    TRealCol m_realCol{-1};
    TDisplRow m_row{-1};
    QString m_baseline;
    bool m_focusToGrid = false;
    bool m_endPending = false; // an end for the window's loss of the keyboard waits for the event loop
};

} // namespace controls
