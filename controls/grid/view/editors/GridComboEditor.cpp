// The combo editor of combo cells, editable (edComboEdit) or a pick list
// (edComboList): the grid's shared item list, the keys that leave it, the
// wheel, look-up completion while typing, and the grid's combo events.
#include "controls/base/editors/EditorKeys.h"
#include "controls/base/editors/EsgCombo.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/core/EditorFilters.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/ui/QtColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

namespace controls {

void TExStringGrid::DoComboDropDown(int ARow, int ACol)
{
    if (OnComboDropDown)
        OnComboDropDown(this, ARow, ACol);
}

void TExStringGrid::DoComboCloseUp(int ARow, int ACol)
{
    if (OnComboCloseUp)
        OnComboCloseUp(this, ARow, ACol);
}

namespace {

class TGridCombo final : public TEsgComboBox {
public:
    TGridCombo(TGridSpecialEditor &editor, QWidget *parent) : TEsgComboBox(parent), m_editor(editor)
    {
        setButtonWidth(16);
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!m_loading)
                platform::guarded([&] { fireChange(); });
        });
    }

    // While set, changes come from the grid, not the user: no events.
    bool m_loading = false;
    bool WorkMode = true;

    void prepareEdit()
    {
        // The open list's grid keys are the editor's: Enter chooses and
        // commits in one, Left and Right leave it; the list's keys never
        // reach the combo itself.
        view()->installEventFilter(this);
        if (QLineEdit *edit = lineEdit()) {
            // The grid's look-up typing completes, not Qt's.
            edit->setCompleter(nullptr);
            edit->installEventFilter(this);
            if (m_connectedEdit != edit) {
                m_connectedEdit = edit;
                connect(edit, &QLineEdit::textEdited, this,
                        [this](const QString &text) { platform::guarded([&] { textEdited(text); }); });
            }
        }
    }

    // The list as wide as its widest item.
    void SizeDropDownWidth()
    {
        int w = width();
        const QFontMetrics fm(font());
        for (int i = 0; i < count(); ++i) {
            const int t = fm.horizontalAdvance(itemText(i));
            if (count() > maxVisibleItems()) {
                if (w - 25 < t)
                    w = t + 25;
            } else if (w - 5 < t) {
                w = t + 8;
            }
        }
        setDroppedWidth(w);
    }

    void fireChange()
    {
        TExStringGrid &grid = m_editor.grid();
        if (!m_editor.isOpen())
            return;
        const int i = currentIndex();
        const QString text = i < 0 ? currentText() : itemText(i);
        if (grid.OnComboChange)
            grid.OnComboChange(&grid, grid.RealCol(), grid.Row(), i, text);
        if (grid.OnComboObjectChange)
            grid.OnComboObjectChange(&grid, grid.RealCol(), grid.Row(), i, text,
                                     i < 0 ? nullptr : itemData(i).value<QObject *>());
    }

    void showPopup() override
    {
        TEsgComboBox::showPopup();
        platform::guarded([&] {
            TExStringGrid &grid = m_editor.grid();
            if (m_editor.isOpen())
                grid.DoComboDropDown(grid.Row(), grid.RealCol());
        });
    }

    void hidePopup() override
    {
        const bool wasDropped = DroppedDown();
        TEsgComboBox::hidePopup();
        platform::guarded([&] {
            // The choice may close the editor; the grid hears of the closed
            // list in any case.
            TExStringGrid &grid = m_editor.grid();
            const int row = grid.Row();
            const int col = grid.RealCol();
            closedUp();
            if (wasDropped)
                grid.DoComboCloseUp(row, col);
        });
    }

protected:
    bool event(QEvent *event) override
    {
        if (QKeyEvent *key = m_editor.tabForGrid(event)) {
            keyPressEvent(key);
            return true;
        }
        return TEsgComboBox::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The open list's grid keys are the editor's before the list's own
        // (it would keep Left and Right, and close on Escape only).
        if (watched == view() && event->type() == QEvent::KeyPress && m_editor.isOpen()) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isOpenListGridKey(*key)) {
                if (key->key() == Qt::Key_Escape)
                    keyPressEvent(key);
                else
                    platform::guarded([&] { chooseAndHandOn(*key); });
                return true;
            }
        }
        // The inner edit's Tab, before the dialog's focus chain takes it.
        if (watched == lineEdit()) {
            if (QKeyEvent *key = m_editor.tabForGrid(event)) {
                keyPressEvent(key);
                return true;
            }
        }
        return TEsgComboBox::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent *event) override { keyStep(event, DroppedDown()); }

    // A key press, its grid keys as the list's state names them.
    void keyStep(QKeyEvent *event, bool listOpen)
    {
        QPointer<TGridCombo> alive(this);
        bool handled = false;
        platform::guarded([&] { handled = gridKey(event, listOpen); });
        // The key's character follows, even of a key the grid took.
        QChar typed = handedOnChar(*event);
        bool dropped = false;
        if (alive && !typed.isNull()) {
            platform::guarded([&] { keyPress(typed); });
            dropped = typed.isNull();
        }
        if (handled || !alive || dropped)
            return;
        TEsgComboBox::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        platform::guarded([&] { keyUp(event); });
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            TEsgComboBox::keyReleaseEvent(event);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        platform::guarded([&] {
            const int delta = event->angleDelta().y();
            if (delta == 0 || count() == 0)
                return;
            const int next = delta < 0 ? std::min(currentIndex() + 1, count() - 1) : std::max(currentIndex() - 1, 0);
            if (next == currentIndex())
                return;
            m_loading = true;
            setCurrentIndex(next);
            m_loading = false;
            TExStringGrid &grid = m_editor.grid();
            if (grid.OnEditChange)
                grid.OnEditChange(&grid, grid.Col(), grid.Row(), currentText());
            fireChange();
        });
        event->accept();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        TEsgComboBox::focusInEvent(event);
        platform::guarded([&] {
            if (isEditable() && !m_editor.grid().Navigation().EditSelectAll)
                lineEdit()->end(false);
        });
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        TEsgComboBox::focusOutEvent(event);
        platform::guarded([&] {
            TExStringGrid &grid = m_editor.grid();
            if (!m_editor.isOpen())
                return;
            QWidget *focus = QApplication::focusWidget();
            if (focus == this || (focus != nullptr && isAncestorOf(focus)))
                return;
            if (grid.LookupHistory() && isEditable() && !currentText().isEmpty() && findText(currentText()) < 0) {
                m_loading = true;
                const QString text = currentText();
                addItem(text);
                setEditText(text);
                m_loading = false;
            }
            m_editor.focusLeft(event->reason());
        });
    }

private:
    bool listMode(bool listOpen) const { return listOpen || !isEditable(); }

    // The character step: the grid's OnKeyPress hears every character,
    // Enter, Escape and Tab too; those three go no further, and Enter
    // raises OnReturnKey.
    void keyPress(QChar &key)
    {
        TExStringGrid &grid = m_editor.grid();
        if (grid.OnKeyPress)
            grid.OnKeyPress(this, key);
        if (key == QChar(27) || key == u'\t')
            key = QChar();
        if (key != u'\r')
            return;
        key = QChar();
        if (grid.OnComboReturnKey)
            grid.OnComboReturnKey(this);
    }

    // The row the open list shows is the value the key ends the edit with.
    // Enter chooses it as a click does (a direct close ends the edit with
    // it); the other keys close the list as theirs alone.
    void chooseAndHandOn(QKeyEvent &key)
    {
        QPointer<TGridCombo> alive(this);
        const int chosen = view()->currentIndex().row();
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            hidePopup();
        } else {
            m_loading = true;
            hidePopup();
            if (alive)
                m_loading = false;
        }
        if (!alive || !m_editor.isOpen())
            return;
        if (chosen >= 0 && chosen != currentIndex())
            setCurrentIndex(chosen);
        // The key is one of the open list's, closed by now.
        if (alive && m_editor.isOpen())
            keyStep(&key, true);
    }

    void textEdited(const QString &text)
    {
        TExStringGrid &grid = m_editor.grid();
        if (!m_editor.isOpen())
            return;
        if (grid.OnEditChange)
            grid.OnEditChange(&grid, grid.Col(), grid.Row(), text);
        // The combo's change as the item it matches, at the real column;
        // then the typed text alone, at the shown column.
        const int i = findText(text);
        if (grid.OnComboChange)
            grid.OnComboChange(&grid, grid.RealCol(), grid.Row(), i, text);
        if (grid.OnComboObjectChange)
            grid.OnComboObjectChange(&grid, grid.RealCol(), grid.Row(), i, text,
                                     i < 0 ? nullptr : itemData(i).value<QObject *>());
        if (grid.OnComboChange)
            grid.OnComboChange(&grid, grid.Col(), grid.Row(), -1, text);
    }

    // The list closed: with DirectComboClose the choice is made.
    void closedUp()
    {
        TExStringGrid &grid = m_editor.grid();
        if (m_loading || !m_editor.isOpen() || !grid.MouseActions().DirectComboClose)
            return;
        if (currentIndex() >= 0 && isEditable())
            setEditText(itemText(currentIndex()));
        const bool direct = grid.MouseActions().DirectEdit;
        grid.changeMouseActions([](TMouseActions &m) { m.DirectEdit = false; });
        m_editor.end({TEndReason::Chosen});
        grid.changeMouseActions([&](TMouseActions &m) { m.DirectEdit = direct; });
    }

    // Completes the text up to the caret from the list, then from the
    // grid's look-up words; the completion (all of it) is selected.
    void lookupTyping()
    {
        TExStringGrid &grid = m_editor.grid();
        QLineEdit *edit = lineEdit();
        if (!WorkMode || !grid.Lookup() || edit == nullptr)
            return;
        // A list item wins over the look-up words; the item it comes from
        // becomes the selected item.
        const TEditorText now{edit->text(), edit->cursorPosition(), 0};
        const bool caseSensitive = grid.LookupCaseSensitive();
        int item = -1;
        std::optional<TEditorText> done;
        for (int i = 0; i < count() && !done; ++i)
            if ((done = lookupCompletion(now, {itemText(i)}, caseSensitive)))
                item = i;
        if (!done)
            done = lookupCompletion(now, grid.LookupItems(), caseSensitive);
        if (!done)
            return;
        if (item >= 0 && item != currentIndex())
            setCurrentIndex(item);
        edit->setText(done->text);
        edit->setSelection(int(done->text.size()), done->selStart - int(done->text.size()));
    }

    void keyUp(QKeyEvent *event)
    {
        const int key = event->key();
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        QLineEdit *edit = lineEdit();
        if (m_editor.isOpen() && edit != nullptr && m_editor.grid().Navigation().CursorWalkEditor && !shift
            && !edit->hasSelectedText() && !DroppedDown()) {
            const int caret = edit->cursorPosition();
            // The press that brings the caret to an end of the text walks on.
            const bool left = key == Qt::Key_Left && caret == 0;
            const bool right = key == Qt::Key_Right && caret == edit->text().size();
            if (left || right) {
                m_editor.end({TEndReason::Walk, platform::virtualKey(key), {}, TAfterEdit::Walk});
                return;
            }
        }
        if (key != Qt::Key_Left && key != Qt::Key_Right && m_editor.isOpen())
            lookupTyping();
    }

    bool isGridKey(int key, Qt::KeyboardModifiers mods, bool listOpen) const
    {
        if (key == Qt::Key_Down && mods.testFlag(Qt::AltModifier))
            return false;
        if (isEditorLeaveKey(key))
            return true;
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            return listMode(listOpen);
        return isListMoveKey(key) && !listMode(listOpen);
    }

    // Tab only while the grid wants it; Qt's list has it otherwise.
    bool isOpenListGridKey(const QKeyEvent &event) const
    {
        const int key = event.key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_editor.grid().EditorWantsTab())
            return false;
        return isGridKey(key, event.modifiers(), true);
    }

    bool gridKey(QKeyEvent *event, bool listOpen)
    {
        if (!m_editor.isOpen())
            return false;
        TExStringGrid &grid = m_editor.grid();
        const int key = event->key();
        const Qt::KeyboardModifiers mods = event->modifiers();
        const platform::TShiftState shift = platform::shiftState(mods);
        const std::uint16_t vk = platform::virtualKey(key == Qt::Key_Backtab ? int(Qt::Key_Tab) : key);
        WorkMode = key != Qt::Key_Backspace && key != Qt::Key_Delete;

        const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
        // Without ComboGetUpDown, Up and Down leave a closed combo: the grid
        // takes the key and moves.
        if (upDown && !grid.Navigation().ComboGetUpDown && !listOpen) {
            m_editor.endByKey(vk, shift, TAfterEdit::GridKey);
            return true;
        }
        if (!isGridKey(key, mods, listOpen))
            return false;
        if (key == Qt::Key_Escape) {
            m_editor.endByKey(vk, shift, TAfterEdit::Stay);
            return true;
        }
        if (vk == platform::VK_TAB) {
            m_editor.endByKey(vk, shift | (key == Qt::Key_Backtab ? platform::ssShift : platform::TShiftState()),
                              TAfterEdit::Tab);
            return true;
        }
        // Left and Right leave a pick list for the cell beside it.
        if (listMode(listOpen) && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            m_editor.endByKey(vk, shift, TAfterEdit::GridKey);
            return true;
        }
        // End on an editable combo with its list closed is the combo's.
        if (!listMode(listOpen) && key == Qt::Key_End)
            return false;
        m_editor.endByKey(vk, shift, TAfterEdit::DoneAnyKey);
        return true;
    }

    TGridSpecialEditor &m_editor;
    QPointer<QLineEdit> m_connectedEdit;
};

class TComboEditor final : public TGridSpecialEditor {
public:
    explicit TComboEditor(TExStringGrid &grid) : TGridSpecialEditor(grid), m_combo(new TGridCombo(*this, &grid)) {}
    QWidget *widget() const override { return m_combo; }

    void open(const TEditorOpening &at) override
    {
        TExStringGrid &g = grid();
        const TExStringGrid::TGridComboList &list = g.Combobox();
        TGridCombo &c = *m_combo;
        c.m_loading = true;
        m_defaulted = false;
        c.setDropDownCount(g.ControlLook().DropDownCount);
        c.hidePopup();
        c.setStyle(at.type == edComboList ? TComboStyle::csDropDownList : TComboStyle::csDropDown);
        c.prepareEdit();
        c.clear();
        c.addItems(list.Items);
        c.setCurrentIndex(-1);
        if (at.type == edComboList) {
            int i = c.findText(g.Cells(at.realCol.v, at.row.v));
            if (i < 0 && list.ItemIndex == -1) {
                i = c.findText(at.text);
                if (i < 0 && c.count() > 0) {
                    i = 0;
                    m_defaulted = true;
                }
            } else if (i < 0) {
                i = list.ItemIndex;
            }
            c.setCurrentIndex(i < c.count() ? i : -1);
        } else {
            c.setEditText(at.text);
            if (list.ItemIndex != -1 && c.findText(at.text) < 0 && list.ItemIndex < c.count()) {
                c.setCurrentIndex(list.ItemIndex);
            }
            c.setEditText(at.text);
            // Up to MaxComboLength characters; 0 for any number.
            c.lineEdit()->setMaxLength(g.MaxComboLength() > 0 ? g.MaxComboLength() : 32767);
        }
        // The closed combo is as high as the cell: its edit field's item
        // height is the cell's less the combo's frame.
        c.setGeometry(at.cell);
        // Enabled before its colour: enabling a flat combo brings back the
        // colour it had when disabled, which would hide the cell's.
        c.setEnabled(true);
        c.setColor(at.color);
        const TGridLook look = g.Look();
        const bool flat = look == glSoft || look == glFenlo || look == glXP || look == glListView || look == glVista
                          || look == glWin7 || look == glOffice2007;
        c.setFlat(flat);
        c.setEtched(flat);
        c.show();
        // The list keeps the width an earlier opening sized it to: each
        // opening gives it its own.
        if (g.Navigation().AutoComboDropSize)
            c.SizeDropDownWidth();
        else if (c.DropWidth() > 0)
            c.setDroppedWidth(c.DropWidth());
        c.m_loading = false;
    }

    void opened(const TEditorOpening &at) override
    {
        TExStringGrid &g = grid();
        if (g.MouseActions().DirectComboDrop || g.ControlLook().DropDownAlwaysVisible)
            m_combo->showPopup();
        if (g.MouseActions().DirectEdit && g.MouseActions().DirectComboDrop) {
            const TGridRect s = g.Selection();
            g.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
        }
        // A pick list that started on its first item says so, once.
        if (m_defaulted && m_combo->count() > 0) {
            const QString first = m_combo->itemText(0);
            if (g.OnComboChange)
                g.OnComboChange(&g, at.realCol.v, at.row.v, 0, first);
            if (g.OnComboObjectChange)
                g.OnComboObjectChange(&g, at.realCol.v, at.row.v, 0, first, m_combo->itemData(0).value<QObject *>());
        }
    }

    void typeChar(QChar c) override
    {
        if (QLineEdit *edit = m_combo->lineEdit()) {
            // The typed character replaces the text, as typing into a cell does.
            edit->selectAll();
        }
        TGridSpecialEditor::typeChar(c);
    }

    std::optional<QString> value() const override { return m_combo->currentText(); }
    bool defaulted() const override { return m_defaulted; }

    // Escape: the cell's text, and its item when the list holds it.
    void revert() override { showChecked(grid().CurrentCell()); }

    void close() override
    {
        m_combo->m_loading = true;
        m_combo->hidePopup();
        m_combo->m_loading = false;
        TGridSpecialEditor::close();
    }

    void setColorTones(const TColorTones &tones) override
    {
        setButtonTones(*m_combo, tones);
        m_combo->setBorderColor(grid().Color());
        m_combo->setFlat(true);
    }

protected:
    // A text of the check's: an editable combo takes it as its text, a pick
    // list selects its item.
    void showChecked(const QString &text) override
    {
        TGridCombo &c = *m_combo;
        c.m_loading = true;
        if (c.isEditable())
            c.setEditText(text);
        if (const int i = c.findText(text); i >= 0)
            c.setCurrentIndex(i);
        if (c.isEditable())
            c.setEditText(text);
        c.m_loading = false;
    }
    void selectRefused(const TEditExit &how) override
    {
        QLineEdit *edit = m_combo->lineEdit();
        if (how.reason != TEndReason::Key || edit == nullptr)
            return;
        if (how.tab())
            edit->end(false);
        else
            edit->selectAll();
    }

private:
    QPointer<TGridCombo> m_combo;
    bool m_defaulted = false;
};

} // namespace

std::unique_ptr<TGridSpecialEditor> makeGridCombo(TExStringGrid &grid) { return std::make_unique<TComboEditor>(grid); }

} // namespace controls
