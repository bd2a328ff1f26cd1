// The edit-with-button editors: plain, numeric, float and masked edit
// buttons, and the unit edit whose button offers units. The button runs
// the grid's ellipsis event; the numeric kinds filter what is typed.
#include "controls/base/EditMask.h"
#include "controls/base/FormatSettings.h"
#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/EditorKeys.h"
#include "controls/base/editors/MaskTyping.h"
#include "controls/grid/model/core/EditorFilters.h"
#include "controls/grid/view/editors/EditorControls.h"
#include "controls/grid/view/editors/SpecialEditor.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace controls {

namespace {

// The numeric edit buttons' filter; false drops the character, beep says
// whether the drop is heard.
bool acceptChar(TEditorType type, const QLineEdit &edit, QChar c, bool ctrl, bool &beep)
{
    // Control characters and digits pass for every type. Example, numeric: with text "12" and the
    // caret at 0, '-' passes; with "-12" it beeps and is dropped.
    beep = false;
    if (c == u'\b' || c == u'\t' || c == u'\r' || c == QChar(27) || c.isDigit())
        return true;
    const QString text = edit.text();
    const QString selected = edit.selectedText();
    // With a selection the caret counts from its start, since the typed character replaces the
    // selection.
    const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const bool numeric = type == edNumericEditBtn || type == edNumericUnitEditBtn;
    const bool isFloat = type == edFloatEditBtn || type == edFloatUnitEditBtn;
    if (numeric) {
        if (c == u'-' && !text.contains(u'-') && caret == 0)
            return true;
        beep = true;
        return false;
    }
    // Types that are neither numeric nor float pass every character.
    if (!isFloat)
        return true;
    const TFormatSettings &fs = formatSettings();
    // The thousand separator is dropped without a beep.
    if (c == fs.ThousandSeparator)
        return false;
    // A second decimal separator passes only when the selection it replaces holds the first.
    // Example, with '.' as separator: "1.5" refuses '.', but with ".5" selected it passes.
    if (c == fs.DecimalSeparator)
        return !text.contains(c) || selected.contains(c);
    if (c == u'-') {
        if (caret == 0 && (!text.contains(u'-') || selected.contains(u'-')))
            return true;
        beep = true;
        return false;
    }
    // Reached only when comma or full stop is neither separator of the format settings, since both
    // were tested above.
    if (c == u',' || c == u'.')
        return true;
    // Any other character passes only with Ctrl held, so shortcuts still work.
    return ctrl;
}

// What both edit buttons do for the grid: the filter, the keys that leave
// the editor, the caret walking out, the look-up completion and the paste.
template <typename TBase>
class TGridEditBase : public TBase {
public:
    // textEdited comes from the user's edits; each one goes to the grid's OnEditChange with the
    // current cell and then to the editor, but only while it is open.
    TGridEditBase(TGridSpecialEditor &editor, QWidget *parent) : TBase(parent), m_editor(editor)
    {
        this->setBorderSingle(false);
        this->setButtonCaption(QStringLiteral("..."));
        this->setIsWinXP(editor.grid().WinXPPlatform());
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
            platform::guarded([&] {
                TExStringGrid &grid = m_editor.grid();
                if (!m_editor.isOpen())
                    return;
                if (grid.OnEditChange)
                    grid.OnEditChange(&grid, grid.Col(), grid.Row(), text);
                m_editor.edited(text);
            });
        });
    }
    // Set by each opening; the default type is neither numeric nor float, so acceptChar lets
    // everything through.
    TEditorType m_type = edEditBtn;
    TEditMask m_mask;

    void HandleCharMessage(QChar &key) override
    {
        TBase::HandleCharMessage(key);
        if (key.isNull())
            return;
        // A character the mask typed is consumed here, and textEdited is emitted by hand so the
        // grid still hears the change.
        if (typeIntoMask(*this, m_mask, key)) {
            key = QChar();
            Q_EMIT this->textEdited(this->text());
            return;
        }
        // The character carries no modifiers, so Ctrl is read from the application's keyboard
        // state.
        const bool ctrl = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
        // Carriage return and Tab are never typed; the key-down step handles them.
        if (key == u'\r' || key == u'\t') {
            key = QChar();
            return;
        }
        bool beep = false;
        if (!acceptChar(m_type, *this, key, ctrl, beep)) {
            if (beep)
                QApplication::beep();
            key = QChar();
        }
    }

    // Tab is dropped after OnKeyPress, so the base never sees it.
    void HandleKeyPress(QChar &key) override
    {
        // The grid hears the edit button's characters, not the unit edit's.
        TExStringGrid &grid = m_editor.grid();
        if (grid.OnKeyPress && !unitKeys())
            platform::guarded([&] { grid.OnKeyPress(&grid, key); });
        if (key == u'\t')
            key = QChar();
        if (!key.isNull())
            TBase::HandleKeyPress(key);
    }

    void HandleKeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        // Cleared on every key-down, so m_gridTookKey only ever describes the latest key.
        m_gridTookKey = false;
        platform::guarded([&] { gridKey(key, shift); });
        if (key != 0)
            TBase::HandleKeyDown(key, shift);
    }

public:
    virtual bool unitKeys() const { return false; }
    // The text the editor commits.
    virtual QString commitText() const { return this->text(); }
    virtual void showCommitted(const QString &text) { this->setText(text); }

protected:
    bool event(QEvent *event) override
    {
        // Tab and Backtab the grid wants are routed to this edit's key handling before the
        // dialog's focus chain can take them.
        if (QKeyEvent *key = m_editor.tabForGrid(event)) {
            this->keyPressEvent(key);
            return true;
        }
        return TBase::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Paste is handled here so the grid's paste handlers can refuse it; the base never sees
        // the key.
        if (event->matches(QKeySequence::Paste)) {
            platform::guarded([&] { paste(); });
            return;
        }
        QPointer<QLineEdit> alive(this);
        // The base's handling may end the editor and free this edit, hence the guarded pointer.
        TBase::keyPressEvent(event);
        // A key the grid took still types its character, which goes
        // through the filter and the key press (OnKeyPress hears Escape).
        if (alive && m_gridTookKey)
            platform::guarded([&] {
                m_gridTookKey = false;
                QChar typed = handedOnChar(*event);
                // The filter can null the character, so the key press step is skipped then.
                if (!typed.isNull())
                    HandleCharMessage(typed);
                if (!typed.isNull())
                    HandleKeyPress(typed);
            });
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        // The unit edit leaves its key-up to the base: no OnKeyUp, no
        // caret walk and no look-up typing.
        if (unitKeys()) {
            TBase::keyReleaseEvent(event);
            return;
        }
        platform::guarded([&] { keyUp(event); });
        // The release of Return or Enter is not passed on to the base.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            TBase::keyReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        TBase::mouseDoubleClickEvent(event);
        platform::guarded([&] {
            TExStringGrid &grid = m_editor.grid();
            if (grid.OnDblClickCell)
                grid.OnDblClickCell(&grid, grid.Row(), grid.Col());
        });
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        TBase::focusOutEvent(event);
        platform::guarded([&] { m_editor.focusLeft(event->reason()); });
    }

    TGridSpecialEditor &m_editor;

private:
    void keyUp(QKeyEvent *event)
    {
        if (!m_editor.isOpen())
            return;
        TExStringGrid &grid = m_editor.grid();
        if (grid.OnKeyUp) {
            std::uint16_t vk = platform::virtualKey(event->key());
            grid.OnKeyUp(&grid, vk, platform::shiftState(event->modifiers()));
        }
        // OnKeyUp may have ended the edit, so the editor is checked again.
        if (!m_editor.isOpen())
            return;
        const int key = event->key();
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        // Example: in "ab" with the caret at 1, Right reaches 2, the text's length, and walks at
        // once; Left from 1 stops at 0, and only the next Left, starting at 0, walks.
        if (m_editor.grid().Navigation().CursorWalkEditor && !shift && !this->hasSelectedText()) {
            const int caret = this->cursorPosition();
            const bool left = key == Qt::Key_Left && caret == 0 && m_caretAtKeyDown == 0;
            // Right walks on with the press that reaches the end; Left only
            // from a caret already at the start.
            const bool right = key == Qt::Key_Right && caret == this->text().size();
            if (left || right) {
                m_editor.end({TEndReason::Walk, platform::virtualKey(key), {}, TAfterEdit::Walk});
                return;
            }
        }
        // Arrow and Enter keys never start a completion.
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Return && key != Qt::Key_Enter)
            lookupTyping();
    }

    void lookupTyping()
    {
        TExStringGrid &grid = m_editor.grid();
        // No completion after Backspace or Delete, or while text is selected, so deleting never
        // brings back what was removed.
        if (!m_workMode || this->hasSelectedText() || !grid.Lookup() || grid.LookupItems().isEmpty())
            return;
        const auto done =
            lookupCompletion({this->text(), this->cursorPosition(), 0}, grid.LookupItems(), grid.LookupCaseSensitive());
        if (!done)
            return;
        // The caret stays after the typed part, the completion selected.
        this->setText(done->text);
        // A negative length selects backwards. Example: "ap" completed to "apple" with selStart 2
        // gives setSelection(5, -3), selecting "ple" with the caret after "ap".
        this->setSelection(int(done->text.size()), done->selStart - int(done->text.size()));
    }

    void paste()
    {
        QString text = QApplication::clipboard()->text();
        // Either handler can refuse the paste by setting allow to false; the second only runs
        // while it is still allowed.
        if (text.isEmpty())
            return;
        TExStringGrid &grid = m_editor.grid();
        bool allow = true;
        if (grid.OnClipboardPaste)
            grid.OnClipboardPaste(this, allow);
        if (allow && grid.OnClipboardBeforePasteCell)
            grid.OnClipboardBeforePasteCell(this, grid.Col(), grid.Row(), text, allow);
        if (!allow)
            return;
        // A text of one line that ends with its line break loses it.
        if (text.endsWith(QStringLiteral("\r\n")) && text.count(u'\n') == 1)
            text.chop(2);
        const bool replacing = this->hasSelectedText();
        const int start = replacing ? this->selectionStart() : this->cursorPosition();
        this->insert(text);
        // Pasted over a selection, the new text stays selected; otherwise the caret goes after it.
        if (replacing)
            this->setSelection(start, int(text.size()));
        else
            this->setCursorPosition(start + int(text.size()));
        // Paste stores the text in the active cell and notifies OnEditChange itself.
        grid.SetActiveCellText(this->text());
        if (grid.OnEditChange)
            grid.OnEditChange(&grid, grid.Col(), grid.Row(), this->text());
    }

    void gridKey(int &key, Qt::KeyboardModifiers modifiers)
    {
        if (!m_editor.isOpen())
            return;
        TExStringGrid &grid = m_editor.grid();
        const platform::TShiftState shift = platform::shiftState(modifiers);
        std::uint16_t vk = platform::virtualKey(key);
        // Only these keys end the edit; every other key reaches the grid's OnKeyDown instead,
        // except in the unit edit.
        const bool gridKey = vk == platform::VK_TAB || vk == platform::VK_RETURN || vk == platform::VK_ESCAPE
                             || vk == platform::VK_PRIOR || vk == platform::VK_NEXT || vk == platform::VK_UP
                             || vk == platform::VK_DOWN;
        if (!gridKey && vk != 0 && grid.OnKeyDown && !unitKeys())
            grid.OnKeyDown(&grid, vk, shift);
        // Remembers whether the key can start a look-up completion on its key-up.
        m_workMode = key != Qt::Key_Backspace && key != Qt::Key_Delete;
        // Kept for the key-up step, where Left walks out only from a caret that was already at 0.
        m_caretAtKeyDown = this->cursorPosition();
        // A grid key held with Ctrl is left to the base.
        if (!gridKey || modifiers.testFlag(Qt::ControlModifier))
            return;
        // The base's handling, which tells the edit's own OnKeyDown, is
        // skipped for the grid's keys: the edit button tells it here. A key
        // its handler eats stays in the editor.
        if (!unitKeys() && this->OnKeyDown) {
            this->OnKeyDown(this, key, modifiers);
            if (key == 0 || !m_editor.isOpen()) {
                key = 0;
                return;
            }
        }
        key = 0;
        m_gridTookKey = true;
        TAfterEdit then = TAfterEdit::DoneReopen;
        // A Tab ends in DoneReopen unless a case below changes it: the edit button tabs, and the
        // unit edit tabs only with goTabs.
        if (vk == platform::VK_TAB) {
            // The unit edit without goTabs gives its Tab to DoneInplaceEdit alone.
            if (!unitKeys())
                then = TAfterEdit::Tab;
            else if (grid.Options().testFlag(goTabs))
                then = TAfterEdit::TabAdvance;
        }
        m_editor.endByKey(vk, shift, then);
    }

    int m_caretAtKeyDown = 0;
    bool m_workMode = true;
    // The last key-down was one of the grid's keys, eaten by it.
    bool m_gridTookKey = false;
};

class TGridEditBtnControl final : public TGridEditBase<TGridEditBtn> {
public:
    using TGridEditBase::TGridEditBase;
    void ButtonClick() override
    {
        // The base runs first; then the grid's ellipsis handler's result replaces the text, even
        // when it leaves that result empty.
        TEsgEditBtn::ButtonClick();
        platform::guarded([&] {
            TExStringGrid &grid = m_editor.grid();
            QString result;
            grid.DoEllipsClick(text(), result);
            setText(result);
            selectAll();
            // With StopEditAfterClick the edit ends as chosen rather than staying open.
            if (StopEditAfterClick())
                m_editor.end({TEndReason::Chosen});
        });
    }
};

class TGridUnitEditBtn final : public TGridEditBase<TEsgUnitEditBtn> {
public:
    TGridUnitEditBtn(TGridSpecialEditor &editor, QWidget *parent) : TGridEditBase(editor, parent)
    {
        // A unit change goes to the editor, which reports it on.
        OnUnitChanged = [this](QObject *sender, const QString &unit) { m_editor.unitChanged(sender, unit); };
    }
    void ButtonClick() override
    {
        // The grid's ellipsis handler runs before the unit edit's own button handling, the reverse
        // of the plain edit button's order.
        platform::guarded([&] {
            QString result;
            m_editor.grid().DoEllipsClick(text(), result);
            setText(result);
            selectAll();
        });
        TEsgUnitEditBtn::ButtonClick();
    }

    bool unitKeys() const override { return true; }
    // The committed value keeps the unit with the text.
    QString commitText() const override { return TextAndUnit(); }
    void showCommitted(const QString &text) override
    {
        // The unit is cleared first, so setTextAndUnit can take a unit from the new text, or leave
        // the plain text shown.
        setUnitID(QString());
        setText(text);
        setTextAndUnit(text);
    }
};

template <typename TControl>
class TEditBtnEditor final : public TGridSpecialEditor {
public:
    // The control is a child of the grid, and the guarded pointer turns null once it is deleted.
    explicit TEditBtnEditor(TExStringGrid &grid) : TGridSpecialEditor(grid), m_edit(new TControl(*this, &grid)) {}
    QWidget *widget() const override { return m_edit; }

    void open(const TEditorOpening &at) override
    {
        TControl &e = *m_edit;
        e.m_type = at.type;
        // Only the masked type gets the cell's mask; the others get an empty one.
        const QString mask = at.type == edMaskEditBtn ? cellEditMask(at.col, at.row) : QString();
        e.m_mask = TEditMask(mask);
        e.setInputMask(e.m_mask.lineEditMask());
        e.setGeometry(at.cell);
        const int limit = cellEditLimit();
        // A limit of 0 or less means QLineEdit's default maximum length of 32767.
        e.setMaxLength(limit > 0 ? limit : 32767);
        if constexpr (std::is_same_v<TControl, TGridUnitEditBtn>) {
            e.setUnitID(QString());
            e.setText(QString());
            e.setTextAndUnit(at.text);
            // When no unit is found in the cell's text, the whole text is shown as it is.
            if (e.UnitID().isEmpty())
                e.setText(at.text);
        } else {
            // The cell's text is laid out through the mask before it is shown.
            e.setText(e.m_mask.laidOut(at.text));
        }
        platform::setRoleColor(e, {QPalette::Base}, at.color);
        e.show();
        e.setEnabled(true);
    }

    void typeChar(QChar c) override
    {
        // Selecting all first makes the typed character replace the text, as typing into a cell
        // does.
        m_edit->selectAll();
        TGridSpecialEditor::typeChar(c);
    }

    // Escape: the cell's text from before the edit (the unit edit's without
    // its unit).
    void revert() override
    {
        // The unit edit reverts to the grid's current cell text; the others revert to the cached
        // cell text.
        if constexpr (std::is_same_v<TControl, TGridUnitEditBtn>)
            m_edit->showCommitted(grid().CurrentCell());
        else
            m_edit->showCommitted(cellCache());
    }

    std::optional<QString> value() const override
    {
        if constexpr (std::is_same_v<TControl, TGridUnitEditBtn>)
            return m_edit->TextAndUnit();
        else
            return m_edit->text();
    }

    void setColorTones(const TColorTones &tones) override
    {
        // The tones colour only the edit's button.
        TEsgEditButton &b = m_edit->EditButton();
        setButtonTones(b, tones);
        b.update();
    }

protected:
    void showChecked(const QString &text) override { m_edit->showCommitted(text); }
    // The unit edit's own keys show the cell's text again after a refusal.
    QString refusedText(const QString &checked, const TEditExit &how) const override
    {
        // After the unit edit's own keys are refused, the cell's current text is shown instead of
        // the checked one.
        return m_edit->unitKeys() && how.reason == TEndReason::Key ? grid().CurrentCell() : checked;
    }
    void selectRefused(const TEditExit &how) override
    {
        // The unit edit keeps its selection after a refusal.
        if (how.reason == TEndReason::Key && !m_edit->unitKeys())
            m_edit->selectAll();
    }

private:
    QPointer<TControl> m_edit;
};

} // namespace

void TExStringGrid::UnitChanged(QObject *Sender, const QString &NewUnit)
{
    // The sender is dropped; the application gets the current cell and the new unit.
    if (OnUnitChanged)
        OnUnitChanged(this, Col(), Row(), NewUnit);
}

TGridEditBtn *BtnEdit(TExStringGrid &grid)
{
    // Assumes the edEditBtn editor's widget is the edit button control built by makeGridEditBtn.
    return static_cast<TGridEditBtn *>(grid.SpecialEditor(edEditBtn)->widget());
}

TEsgUnitEditBtn *BtnUnitEdit(TExStringGrid &grid)
{
    return static_cast<TEsgUnitEditBtn *>(grid.SpecialEditor(edUnitEditBtn)->widget());
}

// Each factory builds one editor around one control, which it creates on the grid.
std::unique_ptr<TGridSpecialEditor> makeGridEditBtn(TExStringGrid &grid)
{
    return std::make_unique<TEditBtnEditor<TGridEditBtnControl>>(grid);
}

std::unique_ptr<TGridSpecialEditor> makeGridUnitEditBtn(TExStringGrid &grid)
{
    return std::make_unique<TEditBtnEditor<TGridUnitEditBtn>>(grid);
}

} // namespace controls
