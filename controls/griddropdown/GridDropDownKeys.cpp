// The grid drop-down's typing: the edit completes what the user types from
// the lookup column; the typed characters find a row of the popup grid by
// prefix or narrow its rows down to those containing them; the arrows,
// pages and wheel step through the rows while the popup is closed.
#include "controls/griddropdown/ExGridDropDown.h"

#include "controls/dropdown/ListStepKeys.h"
#include "controls/griddropdown/PopupGrid.h"

#include <QKeyEvent>
#include <QPointer>

namespace controls::griddd {

namespace {

// UTF-16 code units of the backspace and tab characters, compared with QChar::unicode().
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Page Up, Page Down, End, Home, Up and Down: the popup grid keeps them.
bool isGridMove(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home
           || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Keys that end a type-ahead rather than add to it.
bool endsLookup(int key)
{
    return isEnter(key) || key == Qt::Key_Escape || isGridMove(key) || key == Qt::Key_Left || key == Qt::Key_Right;
}

// True only while the popup grid exists, allows editing and has its in-place editor open; a null
// grid gives false.
bool gridEditing(const TExColGrid *grid) { return grid && grid->Options().testFlag(goEditing) && grid->EditorMode(); }

} // namespace

// ---- the edit ----

void TCustomExGridDropDown::HandleCharMessage(QChar &key)
{
    // The character is copied first because the base handler takes it by reference and may change
    // it, and may free the control, which the guard catches.
    const QChar typed = key;
    QPointer<TCustomExGridDropDown> alive(this);
    TExCustomDropDown::HandleCharMessage(key);
    // The carriage-return and escape characters neither search nor open the popup.
    if (!alive || typed.unicode() == 13 || typed.unicode() == 27)
        return;
    // Only printable characters and backspace feed the lookup; other control characters, such as
    // tab, can still open the popup below.
    if (typed.isPrint() || typed.unicode() == Backspace) {
        PopupLookupKey(typed);
        if (!alive)
            return;
    }
    // Opening comes after the lookup, so the popup shows on the row the typed text found.
    if (m_autoShowDropDown && !DroppedDown())
        ShowDropDown();
}

void TCustomExGridDropDown::HandleEnter(QFocusEvent &event)
{
    TExCustomDropDown::HandleEnter(event);
    // Entering the control shows every row again.
    if (m_grid)
        m_grid->ShowAllRows();
    // The next typed character starts a new entry rather than extending one from an earlier visit.
    m_lookupEntry.clear();
}

void TCustomExGridDropDown::HandleKeyUp(int key, Qt::KeyboardModifiers shift)
{
    // m_enterEditCol is set by HandleKeyDown when Enter ended a cell's edit; -1 means no such
    // Enter is pending.
    if (m_enterEditCol >= 0 && isEnter(key) && !(shift & Qt::ShiftModifier)) {
        const int col = m_enterEditCol;
        // Reset before hiding, so a nested key release cannot handle the same Enter twice.
        m_enterEditCol = -1;
        // Enter in the lookup column ends the choice; elsewhere only the
        // cell's edit.
        if (col == m_lookupColumn) {
            QPointer<TCustomExGridDropDown> alive(this);
            HideDropDown(false);
            if (!alive)
                return;
        }
    }
    // The completion the edit holds is applied at every release.
    TColumnListDropDown::HandleKeyUp(key, shift);
}

void TCustomExGridDropDown::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TCustomExGridDropDown> alive(this);
    // Enter ends the cell's in-place edit instead of choosing: the lookup cell's text goes into
    // the edit and the item index follows the row. The column is kept for the key release.
    if (isEnter(key) && !(shift & Qt::ShiftModifier) && gridEditing(m_grid)) {
        const int row = m_grid->Row();
        m_enterEditCol = m_grid->Col();
        m_grid->HideInplaceEdit();
        if (!alive || !m_grid)
            return;
        if (m_lookupColumn >= 0)
            showOwnText(m_grid->Cells(m_lookupColumn, row));
        if (!alive || !m_grid)
            return;
        if (m_useItems)
            m_itemIndex = RowToItemIndex(row);
        else
            m_itemIndex = m_grid->RealRowIndex(row) - m_grid->FixedRows();
        // Zeroed so the base handler does not also treat this Enter as a choice.
        key = 0;
        return;
    }
    // In Qt's key order this range is Home, End, Left, Up, Right, Down, Page Up and Page Down,
    // each of which ends the type-ahead.
    if (key == Qt::Key_Escape || (key >= Qt::Key_Home && key <= Qt::Key_PageDown))
        m_lookupEntry.clear();
    // Without a lookup column or without items there is nothing to complete, so only the base
    // handling runs.
    if (m_lookupColumn < 0 || ItemCount() == 0) {
        TExCustomDropDown::HandleKeyDown(key, shift);
        return;
    }
    // Deleting keys turn m_workmode off; any other key except Enter with items turns it on.
    if (key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Delete) {
        m_workmode = false;
    } else if (isEnter(key) && m_useItems) {
        // The edit's text is matched against the lookup items and is taken only when it also names
        // an existing item.
        if (const int found = m_lookupItems.indexOfText(Text()); found >= 0 && found < Items().Count()) {
            chooseItem(found, true);
            if (!alive)
                return;
        }
    } else {
        m_workmode = true;
    }
    TExCustomDropDown::HandleKeyDown(key, shift);
    if (!alive)
        return;
    // Escape that left the popup closed chooses again the item the edit's text names.
    if (key == Qt::Key_Escape && !DroppedDown() && m_useItems)
        chooseItem(m_lookupItems.indexOfText(Text()), true);
}

void TCustomExGridDropDown::HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TCustomExGridDropDown> alive(this);
    const int pressed = key;
    // Set before the base handler, so that closing the popup on this Enter commits the selected
    // row (CloseDropDown checks it).
    if (isEnter(pressed) && m_grid)
        m_grid->setConfirmSelection(true);
    TExCustomDropDown::HandleKeyDownMessage(key, shift);
    // Alt combinations stay with the base handler and never step rows.
    if (!alive || !isEnabled() || (shift & Qt::AltModifier))
        return;
    if (isGridMove(pressed))
        m_lookupEntry.clear();
    // Steps through the rows while the popup is closed; the last argument is true only for an
    // unshifted key in list style. A step consumes the key.
    if (stepByKey(*this, pressed, !(shift & Qt::ShiftModifier) && m_style == dsDropDownList) && alive)
        key = 0;
}

// ---- the open popup grid ----

void TCustomExGridDropDown::ControlKeyDown(QKeyEvent &event)
{
    QPointer<TCustomExGridDropDown> alive(this);
    int key = event.key();
    const auto shift = event.modifiers();
    const bool alt = shift & Qt::AltModifier;
    const QString typed = event.text();
    // Printable text or backspace counts as a character only without Ctrl or Alt.
    const bool character = !typed.isEmpty() && (typed.front().isPrint() || typed.front().unicode() == Backspace)
                           && !(shift & (Qt::ControlModifier | Qt::AltModifier));
    // A character is the key press that follows the key-down.
    const bool press = character && !endsLookup(key) && key != Qt::Key_Tab && key != Qt::Key_Backtab;
    // Tab reaches neither the base handler nor the lookup, but GridKeyDown below still fires.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Swallowed by the popup grid.
    } else if (isEnter(key) && !alt && gridEditing(m_grid)) {
        // Enter ending a cell's edit is the edit's (HandleKeyDown).
        m_lookupEntry.clear();
        TExCustomDropDown::ControlKeyDown(event);
    } else if ((isGridMove(key) || isEnter(key)) && !alt) {
        // The grid chooses its row on Enter itself, then OnSelect.
        m_lookupEntry.clear();
    } else if (!press) {
        if (endsLookup(key))
            m_lookupEntry.clear();
        // Every key that is not a lookup character goes to the base handler.
        TExCustomDropDown::ControlKeyDown(event);
    }
    if (!alive)
        return;
    // The grid's key-down event fires for every key, after the handling above.
    GridKeyDown(this, key, shift);
    if (alive && press) {
        QChar c = typed.front();
        // The character goes to the lookup as if a key-press message had followed.
        ControlKeyPress(c);
    }
}

void TCustomExGridDropDown::ControlKeyUp(QKeyEvent &event)
{
    QPointer<TCustomExGridDropDown> alive(this);
    int key = event.key();
    const auto shift = event.modifiers();
    // Tab is kept from the base handler; row moves only end the type-ahead, since the grid moves
    // on them itself.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    } else if (isGridMove(key) && !(shift & Qt::AltModifier)) {
        m_lookupEntry.clear();
    } else {
        TExCustomDropDown::ControlKeyUp(event);
    }
    if (alive)
        GridKeyUp(this, key, shift);
}

void TCustomExGridDropDown::ControlKeyPress(QChar &key)
{
    // Codes below 32 other than backspace and tab, e.g. Ctrl+A arrives as 1.
    const bool control = key.unicode() < 32 && key.unicode() != Backspace && key.unicode() != Tab;
    // Carriage return and escape go on, and below they only end the type-ahead.
    if (control && key.unicode() != 13 && key.unicode() != 27) {
        // Ctrl with a letter is the edit's (Ctrl+A selects its text).
        TExCustomDropDown::ControlKeyPress(key);
        return;
    }
    QPointer<TCustomExGridDropDown> alive(this);
    QChar pressed = key;
    // Never typed into the edit.
    key = QChar();
    if (!m_grid || gridEditing(m_grid) || control) {
        m_lookupEntry.clear();
    } else {
        const int found = PopupLookupKey(pressed);
        if (!alive || !m_grid)
            return;
        int row = found;
        // After narrowing, the first data row is selected, or -1 when only the header remains.
        if (m_lookupMethod == lmNarrowDown)
            row = m_grid->RowCount() > m_grid->FixedRows() ? m_grid->FixedRows() : -1;
        else if (m_useItems && found >= 0)
            row = ItemIndexToRow(found);
        if (row >= m_grid->FixedRows() && row < m_grid->RowCount()) {
            // Scrolls only when the row is off screen; the top row is clamped to MaxTopRow and
            // kept at or below the header, e.g. one fixed row, MaxTopRow 40 and row 55 give top
            // row 40.
            if (row < m_grid->TopRow() || row >= m_grid->TopRow() + m_grid->VisibleRowCount())
                m_grid->setTopRow(std::min(row, std::max(m_grid->FixedRows(), m_grid->MaxTopRow())));
            m_grid->MoveColRow(0, row, true, false);
            if (!alive || !m_grid)
                return;
            m_grid->InvalidateRow(row);
        } else if (pressed.unicode() != Backspace) {
            m_lookupEntry.clear();
        }
    }
    if (alive)
        GridKeyPress(this, pressed);
}

void TCustomExGridDropDown::showLookupText(const QString &text)
{
    QPointer<TCustomExGridDropDown> alive(this);
    showOwnText(text);
    if (!alive)
        return;
    // Modified only while the text differs from the text it had before editing.
    SetModifiedFlag(this->text() != OldString());
    if (m_style == dsDropDown) {
        // Selects the completed tail after the typed part, e.g. entry "ab" in "abcd" gives start 2
        // and length 2; min covers an entry longer than the text.
        const int start = std::min(int(m_lookupEntry.size()), int(text.size()));
        setSelection(start, int(text.size()) - start);
    }
}

int TCustomExGridDropDown::PopupLookupKey(QChar key)
{
    // Returns the row (narrow-down) or the matched index, or -1 when there is none.
    if (m_lookupMethod == lmNone)
        return -1;
    QPointer<TCustomExGridDropDown> alive(this);
    if (key.unicode() == Backspace) {
        // Without a selection, backspace drops the entry's last character; with one it removes
        // only the selected completion and keeps the entry.
        if (!hasSelectedText()) {
            m_lookupEntry.chop(1);
            showOwnText(m_lookupEntry);
        } else {
            QString rest = text();
            rest.remove(selectionStart(), int(selectedText().size()));
            showOwnText(rest);
        }
        if (!alive)
            return -1;
        setCursorPosition(int(text().size()));
        // A shorter entry lets more rows through again.
        if (m_lookupMethod == lmNarrowDown && m_grid) {
            const QString entry = m_lookupEntry.trimmed();
            if (entry.isEmpty())
                m_grid->ShowAllRows();
            else
                m_grid->NarrowDownTo(entry, m_lookupColumn);
        }
        return -1;
    }
    // Tab adds nothing but still runs the lookup with the current entry.
    if (key.unicode() != Tab)
        m_lookupEntry += key;
    // Blanks around the entry are ignored when matching.
    const QString entry = m_lookupEntry.trimmed();
    if (m_lookupMethod == lmNarrowDown) {
        if (!m_grid)
            return -1;
        if (entry.isEmpty()) {
            m_grid->ShowAllRows();
        } else {
            m_grid->NarrowDownTo(entry, m_lookupColumn);
            // In drop-down style the edit is completed from the first row that remains.
            if (m_style == dsDropDown && m_grid->RowCount() > m_grid->FixedRows() && m_lookupColumn >= 0) {
                showLookupText(m_grid->Cells(m_lookupColumn, m_grid->FixedRows()));
                if (!alive || !m_grid)
                    return -1;
            }
        }
        return m_grid->RowCount() > m_grid->FixedRows() ? m_grid->FixedRows() : -1;
    }
    QString found;
    int row = -1;
    const auto take = [&]() {
        // With items the match is already an item index; otherwise the grid row is turned into
        // one.
        m_itemIndex = m_useItems ? row : m_grid->RealRowIndex(row) - m_grid->FixedRows();
        showLookupText(found);
        // Returns -1 when showing the text freed the control.
        return alive ? row : -1;
    };
    if (FindLookupMatch(entry, found, row))
        return take();
    // In drop-down style, or on Tab, an entry that matches nothing stays as typed.
    if (m_style == dsDropDown || key.unicode() == Tab)
        return -1;
    // A character that continues no entry starts a new one.
    if (FindLookupMatch(QString(key), found, row)) {
        // In list style, e.g. entry "ax" with no match then tries "x" alone.
        m_lookupEntry = QString(key);
        return take();
    }
    // Nothing matches even the single character, so the type-ahead ends.
    m_lookupEntry.clear();
    return -1;
}

} // namespace controls::griddd
