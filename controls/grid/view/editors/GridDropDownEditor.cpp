// The drop-down cell editors' shared opening sequence and key protocol,
// and the grid's handlers of their notifications.
#include "controls/grid/view/editors/GridDropDownEditor.h"

#include "controls/base/editors/EditorKeys.h"
#include "controls/grid/view/state/GridEditState.h"

#include "platform/Input.h"
#include "platform/ui/WidgetColors.h"

#include <QApplication>

namespace controls {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Counts a load by the grid while it runs: the control's changes are not the user's.
class TLoading {
public:
    explicit TLoading(int &depth) : m_depth(depth) { ++m_depth; }
    ~TLoading() { --m_depth; }
    TLoading(const TLoading &) = delete;
    TLoading &operator=(const TLoading &) = delete;

private:
    int &m_depth;
};

} // namespace

TGridDropDownEditor::~TGridDropDownEditor() = default;

void TGridDropDownEditor::setControl(TExCustomDropDown *control)
{
    m_control = control;
    TExStringGrid &g = grid();
    control->OnDropDownHeaderButtonClick = [&g](QObject *sender, int index) {
        g.DropDownHeaderButtonClick(sender, index);
    };
    control->OnDropDownFooterButtonClick = [&g](QObject *sender, int index) {
        g.DropDownFooterButtonClick(sender, index);
    };
}

void TGridDropDownEditor::open(const TEditorOpening &at)
{
    TExStringGrid &g = grid();
    TExCustomDropDown &c = *m_control;
    TLoading loading(m_loading);
    m_at = at;
    if (c.DroppedDown())
        c.HideDropDown(true);
    c.DropDownHeader().Assign(g.ControlLook().DropDownHeader());
    c.DropDownFooter().Assign(g.ControlLook().DropDownFooter());
    c.SetComponentStyle(g.DropDownEditorStyle());
    c.setFrame(false);
    c.setGeometry(at.cell);
    c.setEnabled(true);
    if (editorEnabled())
        c.setEditorEnabled(true);
    valueIn(at);
    if (takesCellColor())
        platform::setRoleColor(c, {QPalette::Base}, at.color);
    c.show();
    shown(at);
    c.setModified(false);
}

void TGridDropDownEditor::opened(const TEditorOpening &)
{
    if (grid().MouseActions().DirectComboDrop && isOpen())
        m_control->ShowDropDown();
}

void TGridDropDownEditor::typeChar(QChar c)
{
    // The typed character replaces the text, as typing into a cell does.
    if (m_control->EditorEnabled())
        m_control->selectAll();
    TGridSpecialEditor::typeChar(c);
}

void TGridDropDownEditor::commit(TEditorCommit &target)
{
    if (closePopupKeepingChoice())
        TGridSpecialEditor::commit(target);
}

bool TGridDropDownEditor::closePopupKeepingChoice()
{
    QPointer<TExCustomDropDown> alive(m_control);
    if (m_control->DroppedDown())
        m_control->HideDropDown(false);
    return !alive.isNull();
}

void TGridDropDownEditor::close()
{
    if (m_control && m_control->DroppedDown()) {
        TLoading loading(m_loading);
        m_control->HideDropDown(true);
    }
    if (m_control)
        TGridSpecialEditor::close();
}

bool TGridDropDownEditor::isGridKey(int key, Qt::KeyboardModifiers shift, bool popup) const
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && shift.testFlag(Qt::AltModifier))
        return false;
    if (isEditorLeaveKey(key))
        return true;
    return isListMoveKey(key);
}

bool TGridDropDownEditor::commitKey(int key) const { return isEnter(key) || key == Qt::Key_Up || key == Qt::Key_Down; }

void TGridDropDownEditor::restore()
{
    TExStringGrid &g = grid();
    {
        TLoading loading(m_loading);
        if (m_control->DroppedDown())
            m_control->HideDropDown(true);
        valueIn(m_at);
    }
    // A change written as it was typed (the memo's) goes back too.
    if (g.Cells(m_at.realCol, m_at.row) != cellCache())
        g.FlushCellCache();
}

bool TGridDropDownEditor::validate(bool tab)
{
    const std::optional<QString> v = value();
    if (!v)
        return true;
    if (confirm(*v)) {
        const QString validated = grid().CurrentCell();
        if (validated != *v) {
            TLoading loading(m_loading);
            showValidated(validated);
        }
        return true;
    }
    {
        TLoading loading(m_loading);
        showValidated(newCellText());
    }
    if (tab)
        m_control->end(false);
    else
        m_control->selectAll();
    m_control->update();
    setNoAutoAdvance(true);
    return false;
}

void TGridDropDownEditor::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (!isOpen())
        return;
    TExStringGrid &g = grid();
    const bool popup = m_control->DroppedDown();
    if (!isGridKey(key, shift, popup))
        return;
    const int pressed = key;
    const platform::TShiftState state = platform::shiftState(shift);
    std::uint16_t vk = platform::virtualKey(pressed == Qt::Key_Backtab ? int(Qt::Key_Tab) : pressed);
    key = 0;
    if (pressed == Qt::Key_Escape) {
        restore();
        g.HideInplaceEdit();
        g.setFocus();
        return;
    }
    const bool tab = pressed == Qt::Key_Tab || pressed == Qt::Key_Backtab;
    if (commitKey(pressed) || (tab && g.EditorWantsTab())) {
        QPointer<TExCustomDropDown> alive(m_control);
        // What the open popup shows is the value that commits.
        if (popup && !tab)
            m_control->HideDropDown(false);
        if (!alive || !isOpen())
            return;
        beforeCommit(pressed);
        if (!validate(tab))
            return;
    }
    if (tab
        && TGridSpecialEditor::tabKey(state
                                      | (pressed == Qt::Key_Backtab ? platform::ssShift : platform::TShiftState())))
        return;
    if (popup) {
        // The editor closes with its popup; the grid stays on the cell.
        if (pressed != Qt::Key_End && isListMoveKey(pressed))
            vk = 0;
    } else if (pressed == Qt::Key_End) {
        // End on a closed drop-down is the control's.
        key = pressed;
        return;
    }
    doneKey(vk, state, true);
}

void TGridDropDownEditor::keyPress(QChar &key)
{
    if (!isOpen() || key.isNull())
        return;
    gridHears(key);
    if (key == QChar(27) || key == QChar(13) || key == QChar(9))
        key = QChar();
}

void TGridDropDownEditor::gridHears(QChar &key)
{
    TExStringGrid &g = grid();
    if (g.OnKeyPress)
        g.OnKeyPress(m_control.data(), key);
}

void TGridDropDownEditor::textChanged()
{
    if (isOpen() && !loading())
        changed();
}

void TGridDropDownEditor::focusIn()
{
    if (!m_control || !isOpen() || !caretToClick())
        return;
    if (const auto at = grid().takeCaretClick(*m_control)) {
        m_control->deselect();
        m_control->setCursorPosition(m_control->cursorPositionAt(*at));
    }
}

void TGridDropDownEditor::focusOut(const QFocusEvent &event)
{
    if (event.reason() == Qt::PopupFocusReason || !m_control || m_control->DroppedDown())
        return;
    focusLeft(event.reason());
}

bool TGridDropDownEditor::tabKey(QEvent *event) { return isOpen() && tabForGrid(event) != nullptr; }

// --- the grid's handlers ------------------------------------------------------------------------

void TExStringGrid::DropDownHeaderButtonClick(QObject *, int ButtonIndex)
{
    if (OnDropDownHeaderButtonClick)
        OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TExStringGrid::DropDownFooterButtonClick(QObject *, int ButtonIndex)
{
    if (OnDropDownFooterButtonClick)
        OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TExStringGrid::MemoDropDownChange(const QString &Text) { GridSetEditText(Col(), Row(), Text); }

} // namespace controls
