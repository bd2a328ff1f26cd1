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

QWidget *TExStringGrid::EditCtrl() const { return editSession().handedOut(); }

void TExStringGrid::CreateEditorControl(int ACol, int ARow)
{
    editSession().openSpecial(TDisplCol(ACol), TDisplRow(ARow));
}

void TExStringGrid::CommitEditorControl(int ACol, int ARow)
{
    // During the grid's destruction nothing is stored.
    if (!m_specialEditors || m_specialEditors->destroying)
        return;
    editSession().commitAndClose();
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

void TGridSpecialEditor::openAt(const TEditorOpening &at)
{
    m_at = at;
    open(at);
}

void TGridSpecialEditor::showRefused(const QString &text, const TEditExit &how)
{
    const QString shown = refusedText(text, how);
    if (value() != shown)
        showChecked(shown);
    if (isOpen() && widget() != nullptr)
        selectRefused(how);
}

void TGridSpecialEditor::takeChecked(const QString &text)
{
    if (value() != text)
        showChecked(text);
}

void TGridSpecialEditor::showChecked(const QString &text)
{
    TEditorOpening at = m_at;
    at.text = text;
    open(at);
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

bool TGridSpecialEditor::tellsItsEnd() const { return m_grid.EditControl() != edNormal; }

QString TGridSpecialEditor::cellCache() const { return m_grid.editState().cellCache; }
QString TGridSpecialEditor::cellEditMask(TDisplCol col, TDisplRow row) const
{
    return m_grid.GridGetEditMask(col.v, row.v);
}
int TGridSpecialEditor::cellEditLimit() const { return m_grid.GridGetEditLimit(); }
bool TGridSpecialEditor::isOpen() const { return m_grid.m_editState && m_grid.editSession().isSurface(this); }
TEditorType TGridSpecialEditor::editControl() const { return m_grid.EditControl(); }
void TGridSpecialEditor::setEditControl(TEditorType type) { m_grid.editSession().setType(type); }

bool TGridSpecialEditor::end(const TEditExit &exit)
{
    if (!isOpen())
        return true;
    return m_grid.editSession().end(exit);
}

void TGridSpecialEditor::focusLeft(Qt::FocusReason reason)
{
    if (isOpen())
        m_grid.editSession().focusLeft(reason);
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

} // namespace controls
