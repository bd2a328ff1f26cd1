// The grid's special editors: one of each kind, made on first use; which
// one is open, on which cell, and what it showed when it opened; opening
// one over a cell and committing it back into that same cell.
#include "controls/grid/view/editors/SpecialEditor.h"
#include "controls/grid/view/state/GridEditState.h"

#include "controls/base/editors/EditorDrawing.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace controls {

struct TSpecialEditors {
    struct TMade {
        TSpecialEditorMaker maker;
        std::unique_ptr<TGridSpecialEditor> editor;
        bool madeWithControl = false;
        // A caller deleted the control the grid handed out (EditCtrl, the
        // drop-down accessors): the editor is spent.
        bool controlGone() const { return madeWithControl && editor->widget() == nullptr; }
    };
    std::vector<TMade> made;
    // Spent editors, kept until the grid goes: one may be running the
    // handler that deleted its control.
    std::vector<std::unique_ptr<TGridSpecialEditor>> spent;
    TGridSpecialEditor *open = nullptr;
    // The open editor is still being filled and placed: EditCtrl gives it
    // out only once it stands over its cell.
    bool opening = false;
    TEditorOpening at;
    QString baseline; // the editor's value right after it opened
    bool destroying = false;
    std::optional<TColorTones> tones; // set by SetColorTones
    std::optional<TFenloStyle> style; // set by a style or a look
    int maxComboLength = 0;
    bool spinUpClick = false; // a press on an always-visible spin button
    bool spinDnClick = false;

    TSpecialEditors() = default;
    TSpecialEditors(const TSpecialEditors &) = delete;
    TSpecialEditors &operator=(const TSpecialEditors &) = delete;
    // The controls go before the grid's other parts: their handlers reach
    // into the grid, and the grid is still whole here.
    ~TSpecialEditors()
    {
        destroying = true;
        open = nullptr;
        for (TMade &m : made) {
            delete m.editor->widget();
            m.editor.reset();
        }
    }
};

void TExStringGrid::TPartDeleter::operator()(TSpecialEditors *part) const { delete part; }

TExStringGrid::TPart<TSpecialEditors> TExStringGrid::newSpecialEditors(TExStringGrid &)
{
    return TPart<TSpecialEditors>(new TSpecialEditors);
}

int TExStringGrid::MaxComboLength() const { return specialEditors().maxComboLength; }

void TExStringGrid::setMaxComboLength(int Value) { specialEditors().maxComboLength = Value; }

void TExStringGrid::markSpinClick(bool Up)
{
    (Up ? specialEditors().spinUpClick : specialEditors().spinDnClick) = true;
}

void TExStringGrid::clearSpinClicks()
{
    specialEditors().spinUpClick = false;
    specialEditors().spinDnClick = false;
}

bool TExStringGrid::takeSpinClick(bool Up)
{
    return std::exchange(Up ? specialEditors().spinUpClick : specialEditors().spinDnClick, false);
}

TGridSpecialEditor *TExStringGrid::SpecialEditor(TEditorType type)
{
    const TSpecialEditorMaker maker = specialEditorMaker(type);
    if (maker == nullptr)
        return nullptr;
    TSpecialEditors &eds = specialEditors();
    const auto found = std::find_if(eds.made.begin(), eds.made.end(), [&](const auto &m) { return m.maker == maker; });
    if (found != eds.made.end()) {
        if (!found->controlGone())
            return found->editor.get();
        // Its control was deleted: a new editor with a new control.
        if (eds.open == found->editor.get())
            eds.open = nullptr;
        eds.spent.push_back(std::move(found->editor));
        eds.made.erase(found);
    }
    auto editor = maker(*this);
    TGridSpecialEditor *raw = editor.get();
    eds.made.push_back({maker, std::move(editor), raw->widget() != nullptr});
    if (QWidget *w = raw->widget()) {
        w->hide();
        w->setEnabled(false);
    }
    raw->setComponentStyle(DropDownEditorStyle());
    if (eds.tones)
        raw->setColorTones(*eds.tones);
    return raw;
}

QWidget *TExStringGrid::openEditorControl() const
{
    const TSpecialEditors &eds = specialEditors();
    return eds.open != nullptr ? eds.open->widget() : nullptr;
}

bool TExStringGrid::specialEditorOpening() const { return m_specialEditors && m_specialEditors->opening; }

QWidget *TExStringGrid::EditCtrl() const
{
    const TSpecialEditors &eds = specialEditors();
    return eds.open != nullptr && !eds.opening && eds.open->handedOut() ? eds.open->widget() : nullptr;
}

void TExStringGrid::CreateEditorControl(int ACol, int ARow)
{
    auto &st = editState();
    TGridSpecialEditor *editor = SpecialEditor(st.editControl);
    st.editing = true;
    st.editActive = true;
    if (editor == nullptr) {
        st.startEditChar = QChar();
        return;
    }
    TSpecialEditors &eds = specialEditors();
    TEditorOpening at;
    at.type = st.editControl;
    at.col = ACol;
    at.realCol = RealColIndex(ACol);
    at.row = ARow;
    const platform::TRect r = CellRect(ACol, ARow);
    at.cell = QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
    // OnGetEditorProp (asked while the text is read and while the editor
    // opens) reaches the controls through their accessors: EditCtrl gives
    // none until the editor is open.
    if (eds.open != nullptr && eds.open != editor)
        eds.open->close();
    eds.open = editor;
    eds.opening = true;
    const platform::Finally openingEnds([&eds] { eds.opening = false; });
    at.text = GridGetEditText(ACol, ARow);
    // The link and the rich-text editor ask it at their own step.
    if (at.type != edCustom && at.type != edRichEdit)
        DoGetEditorProp(at.realCol, ARow, EditLink());
    cellEditorLook(ACol, Row(), at.color, at.font);
    st.lastValidation = true;
    eds.open = editor;
    eds.at = at;
    editor->open(at);
    eds.opening = false;
    st.editMode = true;
    // What the editor shows now is the untouched value: leaving it so
    // stores nothing and validates as unchanged.
    eds.baseline = editor->defaulted() ? at.text : editor->value().value_or(at.text);
    st.shownText = eds.baseline;
    if (QWidget *w = editor->widget())
        w->setFocus();
    const QChar start = st.startEditChar;
    st.startEditChar = QChar();
    if (!start.isNull() && editor->takesStartChar())
        editor->typeChar(start);
    if (eds.open == editor)
        editor->opened(at);
}

void TExStringGrid::CommitEditorControl(int ACol, int ARow)
{
    if (!m_specialEditors || m_specialEditors->destroying)
        return;
    auto &st = editState();
    TSpecialEditors &eds = *m_specialEditors;
    FBlockKill = true;
    const platform::Finally unblock([this] { FBlockKill = false; });
    st.startEditChar = QChar();
    TGridSpecialEditor *editor = eds.open;
    // Only an open editor commits, and only into the cell it opened on.
    if (editor == nullptr)
        return;
    eds.open = nullptr;
    // An editor whose control a caller deleted has no value to give.
    const bool gone = std::any_of(eds.made.begin(), eds.made.end(),
                                  [&](const auto &m) { return m.editor.get() == editor && m.controlGone(); });
    if (gone) {
        st.editMode = false;
        st.editActive = false;
        return;
    }
    const TEditorOpening at = eds.at;
    TEditorCommit target(*this, at, eds.baseline);
    editor->commit(target);
    editor->close();
    st.editMode = false;
    if (st.editActive && EditControl() != edNormal)
        PostEditDone(at.realCol, at.row);
    st.editActive = false;
}

void TExStringGrid::applyEditorTones()
{
    TSpecialEditors &eds = specialEditors();
    if (eds.tones != ColorTones())
        eds.tones = ColorTones();
    for (const auto &m : eds.made)
        m.editor->setColorTones(*eds.tones);
}

void TExStringGrid::applyEditorStyle(TFenloStyle AStyle)
{
    TSpecialEditors &eds = specialEditors();
    eds.style = AStyle;
    for (const auto &m : eds.made)
        m.editor->setComponentStyle(AStyle);
}

TFenloStyle TExStringGrid::DropDownEditorStyle() const { return specialEditors().style.value_or(ComponentStyle()); }

void TExStringGrid::DoEllipsClick(const QString &Text, QString &Result)
{
    Result = Text;
    if (OnEllipsClick)
        OnEllipsClick(this, RealCol(), Row(), Result);
}

// --- the interface's defaults --------------------------------------------------------------

void TEditorCommit::store(const QString &value)
{
    if (!changed(value))
        return;
    m_grid.StoreEditText(m_at.realCol, m_at.row, value);
}

void TGridSpecialEditor::commit(TEditorCommit &target)
{
    if (const std::optional<QString> v = value())
        target.store(*v);
}

void TGridSpecialEditor::close()
{
    if (QWidget *w = widget()) {
        const bool hadFocus = w->isAncestorOf(QApplication::focusWidget()) || w->hasFocus();
        w->setEnabled(false);
        w->hide();
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus();
    }
}

void TGridSpecialEditor::typeChar(QChar c)
{
    QWidget *w = widget();
    if (w == nullptr)
        return;
    QWidget *target = w->focusProxy() != nullptr ? w->focusProxy() : w;
    if (QWidget *focus = QApplication::focusWidget(); focus != nullptr && (focus == w || w->isAncestorOf(focus)))
        target = focus;
    // Printable ASCII has the key code of its upper-case letter.
    const int key = c.unicode() >= 0x20 && c.unicode() < 0x7f ? c.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

QString TGridSpecialEditor::cellCache() const { return m_grid.editState().cellCache; }
QString TGridSpecialEditor::newCellText() const { return m_grid.editState().newCellText; }
QString TGridSpecialEditor::cellEditMask(int col, int row) const { return m_grid.GridGetEditMask(col, row); }
int TGridSpecialEditor::cellEditLimit() const { return m_grid.GridGetEditLimit(); }
void TGridSpecialEditor::setNoAutoAdvance(bool value) { m_grid.editState().noAutoAdvance = value; }
bool TGridSpecialEditor::noAutoAdvance() const { return m_grid.editState().noAutoAdvance; }
bool TGridSpecialEditor::isOpen() const { return m_grid.m_specialEditors && m_grid.m_specialEditors->open == this; }

bool TGridSpecialEditor::changedFromOpening(const QString &text) const
{
    const auto &eds = m_grid.specialEditors();
    return eds.open == this && text != eds.baseline;
}

bool TGridSpecialEditor::confirm(const QString &text)
{
    // Validation stores an accepted change and puts a refused one back.
    return m_grid.validateEdit(text);
}

TEditorType TGridSpecialEditor::editControl() const { return m_grid.EditControl(); }
void TGridSpecialEditor::setEditControl(TEditorType type) { m_grid.editState().editControl = type; }

void TGridSpecialEditor::doneKey(std::uint16_t key, platform::TShiftState shift, bool anyKeyReopens)
{
    m_grid.DoneInplaceEdit(key, shift);
    const TNavigation &nav = m_grid.Navigation();
    if (!nav.AdvanceOnEnter || !nav.AdvanceAutoEdit)
        return;
    if (key == platform::VK_RETURN ? !noAutoAdvance() : anyKeyReopens)
        m_grid.ShowInplaceEdit();
}

bool TGridSpecialEditor::tabKey(platform::TShiftState shift)
{
    const bool backwards = shift.testFlag(platform::ssShift);
    if (m_grid.Options().testFlag(goTabs)) {
        m_grid.HideInplaceEdit();
        m_grid.setFocus();
        m_grid.AdvanceAfterEdit(backwards);
        return true;
    }
    // A grid without goTabs does not keep the Tab: arriving after the
    // editor closed, it moves the focus on to the form's next control.
    QCoreApplication::postEvent(&m_grid, new QKeyEvent(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                                                       backwards ? Qt::ShiftModifier : Qt::NoModifier));
    return false;
}

void TGridSpecialEditor::focusLeft(Qt::FocusReason reason)
{
    QWidget *w = widget();
    if (!isOpen() || w == nullptr || m_grid.editState().validating)
        return;
    for (QWidget *f = QApplication::focusWidget(); f != nullptr; f = f->parentWidget())
        if (f == w)
            return;
    // A press on the grid takes the focus (the window system and the grid's
    // own press each give it) before it moves the current cell: the first
    // refusal answers the whole press, which asks no second time.
    auto &st = m_grid.editState();
    const bool byPress = reason == Qt::MouseFocusReason && QApplication::focusWidget() == &m_grid;
    if (byPress && st.pressRefused) {
        w->setFocus();
        return;
    }
    const bool passed = leaveChecked();
    st.pressRefused = byPress && !passed;
    if (passed)
        m_grid.HideInplaceEdit();
}

bool TGridSpecialEditor::leaveChecked()
{
    const std::optional<QString> typed = value();
    if (!typed)
        return true;
    // Left as it opened, the editor is checked as an untouched edit, with
    // the text it was given: its own form of the value is no change.
    const QString checked = changedFromOpening(*typed) ? *typed : m_grid.editState().shownText;
    const bool passed = confirm(checked);
    // The check's handler may have closed the editor or freed its control.
    if (!isOpen() || widget() == nullptr)
        return passed;
    if (const QString left = newCellText(); left != checked)
        showChecked(left);
    if (!passed)
        widget()->setFocus();
    return passed;
}

void TGridSpecialEditor::showChecked(const QString &text)
{
    TEditorOpening at = m_grid.specialEditors().at;
    at.text = text;
    open(at);
}

QKeyEvent *TGridSpecialEditor::tabForGrid(QEvent *event) const
{
    if (event->type() != QEvent::KeyPress)
        return nullptr;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_grid.EditorWantsTab())
        return key;
    return nullptr;
}

void setButtonTones(TButtonColors &button, const TColorTones &tones)
{
    button.ButtonColor = tones.Background.BrushColor;
    button.ButtonColorHot = tones.Hover.BrushColor;
    button.ButtonColorDown = tones.Selected.BrushColor;
    button.ButtonBorderColor = tones.Background.BorderColor;
}

void TGridSpecialEditor::walkOut(bool forward) { m_grid.editorWalk(forward); }

void TGridSpecialEditor::sendKeyToGrid(std::uint16_t key, platform::TShiftState shift)
{
    m_grid.GridKeyDownMessage(key, shift);
}

} // namespace controls
