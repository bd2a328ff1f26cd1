// The multi-column drop-down's typing: the edit completes what the user
// types from the lookup column; the arrows, pages and wheel step through
// the items while the popup is closed; in the open list the typed
// characters find a row.
#include "controls/dropdown/ExColGrid.h"
#include "controls/dropdown/ListStepKeys.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/core/ColumnLayout.h"

#include <QKeyEvent>
#include <QPointer>

namespace controls::multicol {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The keys the open list keeps for itself.
bool isListMove(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Keys that end a type-ahead in the list rather than add to it.
bool isNavigation(int key)
{
    return isEnter(key) || key == Qt::Key_Escape || key == Qt::Key_Home || key == Qt::Key_End || isListMove(key);
}

} // namespace

void TExMultiColumnDropDown::HandleKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TExMultiColumnDropDown> alive(this);
    if (m_lookupColumn < 0 || Items().Count() == 0) {
        TExCustomDropDown::HandleKeyDown(key, shift);
        return;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Escape || key == Qt::Key_Delete) {
        // The change these keys make is not completed.
        m_workmode = false;
    } else if (isEnter(key)) {
        if (const int found = m_lookupItems.indexOfText(Text()); found >= 0 && found < Items().Count()) {
            showOwnText(m_lookupItems.text(found));
            if (!alive)
                return;
            chooseItem(found, true);
            if (!alive)
                return;
            ++m_ownText;
            HandleTextChange();
            if (!alive)
                return;
            --m_ownText;
        }
    } else {
        m_workmode = true;
    }
    TExCustomDropDown::HandleKeyDown(key, shift);
    if (!alive)
        return;
    if (key == Qt::Key_Escape && !DroppedDown())
        chooseItem(m_lookupItems.indexOfText(Text()), true);
}

void TExMultiColumnDropDown::HandleKeyDownMessage(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TExMultiColumnDropDown> alive(this);
    const int pressed = key;
    TExCustomDropDown::HandleKeyDownMessage(key, shift);
    if (!alive || !isEnabled() || (shift & Qt::AltModifier))
        return;
    // Stepped: the edit and the dialog have nothing more to do with it.
    if (stepByKey(*this, pressed, !EditorEnabled()) && alive)
        key = 0;
}

// ---- the open list's keys ----

void TExMultiColumnDropDown::ControlKeyDown(QKeyEvent &event)
{
    const int key = event.key();
    const bool alt = event.modifiers() & Qt::AltModifier;
    // A move through the list ends the typed search: the next character
    // starts a new one.
    if (isNavigation(key))
        m_popupLookup.clear();
    // The list swallows Tab; it keeps its moves unless Alt is held.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (isListMove(key) && !alt))
        return;
    const QString typed = event.text();
    const bool character = !typed.isEmpty() && (typed.front().isPrint() || typed.front().unicode() == 8)
                           && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isNavigation(key) && character) {
        // The character step: the list's type-ahead, never the edit's.
        QChar c = typed.front();
        ControlKeyPress(c);
        return;
    }
    TExCustomDropDown::ControlKeyDown(event);
}

void TExMultiColumnDropDown::ControlKeyUp(QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (isListMove(key) && !(event.modifiers() & Qt::AltModifier)))
        return;
    TExCustomDropDown::ControlKeyUp(event);
}

void TExMultiColumnDropDown::ControlKeyPress(QChar &typed)
{
    const QChar key = typed;
    const bool control = key.unicode() < 32 && key.unicode() != 8;
    if (control && key.unicode() != 13 && key.unicode() != 27) {
        // Ctrl with a letter is the edit's (Ctrl+A selects its text).
        TExCustomDropDown::ControlKeyPress(typed);
        return;
    }
    typed = QChar();
    if (!m_grid || m_grid->Options().testFlag(goEditing) || control) {
        m_popupLookup.clear();
        return;
    }
    QPointer<TExMultiColumnDropDown> alive(this);
    const int row = PopupLookupKey(key);
    if (!alive || row < 0)
        return;
    const int gridRow = itemToRow(row);
    if (gridRow >= m_grid->RowCount())
        return;
    // Scrolled to the top when it can be, never past the last full page.
    if (gridRow < m_grid->TopRow() || gridRow >= m_grid->TopRow() + m_grid->VisibleRowCount())
        m_grid->setTopRow(std::min(gridRow, std::max(m_grid->FixedRows(), m_grid->MaxTopRow())));
    m_grid->setRow(gridRow);
    m_grid->setCol(0);
}

int TExMultiColumnDropDown::PopupLookupKey(QChar key)
{
    const TLookupIndex &index = popupIndex();
    TEditSnapshot edit{text(), hasSelectedText() ? selectionStart() : cursorPosition(), int(selectedText().size())};
    const TPopupLookup::TResult result = m_popupLookup.key(key, edit, index, m_caseSensitive);
    QPointer<TExMultiColumnDropDown> alive(this);
    if (result.edit) {
        showOwnText(result.edit->text);
        if (!alive)
            return -1;
        SetModifiedFlag(text() != OldString());
        if (result.edit->selLength > 0)
            setSelection(result.edit->selStart, result.edit->selLength);
        else
            setCursorPosition(result.edit->selStart);
    }
    if (result.row >= 0)
        m_itemIndex = result.row;
    return result.row;
}

} // namespace controls::multicol
