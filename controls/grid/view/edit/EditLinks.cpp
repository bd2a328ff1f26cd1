#include "controls/grid/view/edit/EditLinks.h"

#include "controls/grid/view/editors/SpecialEditor.h"
#include "controls/grid/view/state/EditExtrasState.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/Input.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

namespace controls {

using namespace platform;

namespace {

bool endsEdit(std::uint16_t key, TShiftState shift)
{
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        // A modifier pressed alone begins a chord: Alt with the key that
        // follows ends the edit, unless the link wants that key.
        return false;
    default:
        return shift.testFlag(ssAlt);
    }
}

// The control a Tab leaving the grid reaches, forward or back, as a
// form's Tab order has it: the grid's own children come right after the
// grid. None when the grid is the form's only stop.
QWidget *controlBeyondGrid(QWidget &grid, bool forward)
{
    QWidget *w = forward ? grid.nextInFocusChain() : grid.previousInFocusChain();
    while (w != nullptr && w != &grid) {
        if (!grid.isAncestorOf(w) && w->window() == grid.window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled())
            return w;
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    return nullptr;
}

} // namespace

// Stands in front of the link's control: its keys go through the link
// first. An in-place control keeps Tab for the grid's walk only while the
// grid walks with Tab (goTabs); else Tab leaves the grid for the next
// control of the form, and the control's exit ends the edit.
class TEditLink::TLinkControlHook : public QObject {
public:
    TLinkControlHook(TEditLink &link, QWidget *control) : QObject(control), m_link(link) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        std::uint16_t vk = virtualKey(key->key());
        const TShiftState shift = shiftState(key->modifiers());
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        TExStringGrid *grid = m_link.Grid();
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_link.EditStyle == esInplace
            && grid != nullptr && !grid->Options().testFlag(goTabs)) {
            guarded([&] {
                const bool forward = key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier);
                if (QWidget *next = controlBeyondGrid(*grid, forward))
                    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                else
                    m_link.EditExit(watched);
            });
            return true;
        }
        if (vk == 0)
            return false;
        guarded([&] { m_link.EditKeyDown(watched, vk, shift); });
        return vk == 0;
    }

private:
    TEditLink &m_link;
};

TEditLink::TEditLink(QObject *AOwner) : QObject(AOwner) {}

TEditLink::~TEditLink()
{
    delete m_hook.data();
    FPopupForm.reset();
}

QWidget *TEditLink::GetParent() { return EditStyle == esPopup ? ensurePopupForm() : FOwner.data(); }

QWidget *TEditLink::ensurePopupForm()
{
    if (!FPopupForm) {
        // A form the caller deleted is made again.
        FPopupForm.reset(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        QWidget *form = FPopupForm.get();
        form->setObjectName(QStringLiteral("gridform"));
        // Leaving the popup ends the edit, as its deactivation does.
        connect(qApp, &QApplication::focusChanged, form, [this, form](QWidget *old, QWidget *now) {
            if (!form->isVisible() || old == nullptr)
                return;
            const bool wasInside = form->isAncestorOf(old) || old == form;
            const bool isInside = now != nullptr && (form->isAncestorOf(now) || now == form);
            if (wasInside && !isInside)
                guarded([&] { FormExit(form); });
        });
    }
    return FPopupForm.get();
}

QString TEditLink::GetCellValue() { return FOwner ? FOwner->Cells(FOwner->RealCol(), FOwner->Row()) : QString(); }

void TEditLink::SetCellValue(const QString &S)
{
    if (FOwner)
        FOwner->StoreEditText(FOwner->RealCol(), FOwner->Row(), S);
}

void TEditLink::SetFocus(bool Value)
{
    QWidget *c = GetEditControl();
    if (c == nullptr || !FOwner)
        return;
    if (Value) {
        if (!c->isVisible())
            c->show();
        if (!c->isEnabled())
            c->setEnabled(true);
    }
    watchControl(c);
    if (EditStyle == esInplace)
        FSubClassed = true;
    if (Value)
        c->setFocus();
    else
        FOwner->setFocus();
}

void TEditLink::watchControl(QWidget *control)
{
    if (m_hooked == control && m_hook)
        return;
    delete m_hook.data();
    auto *hook = new TLinkControlHook(*this, control);
    control->installEventFilter(hook);
    m_hook = hook;
    m_hooked = control;
    // A combo of the link tells its selection as the grid's own combo does.
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const auto tell = [this, combo] {
            guarded([&] {
                if (FOwner && FOwner->OnComboChange && combo->isVisible())
                    FOwner->OnComboChange(FOwner, FOwner->RealCol(), FOwner->Row(), combo->currentIndex(),
                                          combo->currentText());
            });
        };
        connect(combo, &QComboBox::currentIndexChanged, hook, tell);
        connect(combo, &QComboBox::editTextChanged, hook, tell);
    }
}

void TEditLink::RestoreWinProc()
{
    QWidget *c = GetEditControl();
    if (EditStyle != esInplace || c == nullptr)
        return;
    delete m_hook.data();
    m_hooked = nullptr;
    FSubClassed = false;
    c->hide();
}

void TEditLink::SetRect(TRect R)
{
    QWidget *c = GetEditControl();
    if (c == nullptr)
        return;
    const int line = FOwner ? FOwner->GridLineWidth() : 1;
    c->setGeometry(R.Left, R.Top, R.Right - R.Left - line, R.Bottom - R.Top - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (QWidget *c = GetEditControl())
        c->setVisible(Value);
}

void TEditLink::HideEditor()
{
    if (!FOwner)
        return;
    // The control's exit is the edit's: its value checked, stored and the
    // control put back; a refused value stays in it.
    if (FOwner->editSession().end({TEndReason::FocusLost}))
        RestoreWinProc();
}

void TEditLink::EditExit(QObject *)
{
    // Freeing the focused control moves the focus: that is no second exit.
    if (m_exiting)
        return;
    // A popup already closed has nothing left to store: its control is gone.
    if (EditStyle == esPopup && (!FPopupForm || !FPopupForm->isVisible()))
        return;
    m_exiting = true;
    HideEditor();
    if (EditStyle == esPopup && FPopupForm && !(FOwner && FOwner->EditMode())) {
        FPopupForm->hide();
        DestroyEditor();
    }
    m_exiting = false;
}

void TEditLink::FormExit(QObject *Sender)
{
    // The grid taking the keyboard itself ends the edit its own way.
    if (!FOwner || m_exiting || FForcedExit)
        return;
    // The grid's own editor closes after this with its text: it must be the link's.
    if (TInplaceEdit *inplace = FOwner->InplaceEditor())
        inplace->setText(GetEditorValue());
    EditExit(Sender);
    // The grid's focus gain skips this change; cleared once it settled.
    FOwner->setInvokedFocusChange(true);
    QPointer<TExStringGrid> grid = FOwner;
    QTimer::singleShot(0, FOwner, [grid] {
        if (grid)
            grid->setInvokedFocusChange(false);
    });
}

void TEditLink::EditKeyDown(QObject *Sender, std::uint16_t &Key, TShiftState Shift)
{
    TExStringGrid *g = FOwner;
    if (g == nullptr || !endsEdit(Key, Shift))
        return;
    const bool stays =
        (WantKeyUpDown && (Key == VK_UP || Key == VK_DOWN)) || (WantKeyLeftRight && (Key == VK_LEFT || Key == VK_RIGHT))
        || (WantKeyHomeEnd && (Key == VK_END || Key == VK_HOME))
        || (WantKeyPriorNext && (Key == VK_PRIOR || Key == VK_NEXT)) || (WantKeyReturn && Key == VK_RETURN)
        || (WantKeyEscape && Key == VK_ESCAPE) || (WantTabs && Key == VK_TAB);
    if (stays)
        return;
    const std::uint16_t key = std::exchange(Key, 0);
    // Enter moves on (back with Shift), an arrow is the grid's move, Tab at
    // the grid's end with TabToNextAtEnd walks on and edits there; the
    // other keys leave the grid on the cell.
    TAfterEdit then = TAfterEdit::Stay;
    if (key == VK_RETURN)
        then = TAfterEdit::Advance;
    else if (key >= VK_LEFT && key <= VK_DOWN)
        then = TAfterEdit::GridKey;
    else if (key == VK_TAB && g->Navigation().TabToNextAtEnd)
        then = TAfterEdit::TabThenEdit;
    // The grid takes the keyboard itself: the popup's deactivation that
    // follows ends nothing.
    FForcedExit = true;
    const platform::Finally forced([this] { FForcedExit = false; });
    // A popup link's control goes with its ended edit.
    if (g->editSession().end({TEndReason::Key, key, Shift, then}) && EditStyle == esPopup && !m_exiting) {
        m_exiting = true;
        DestroyEditor();
        m_exiting = false;
    }
}

// --- the grid's side: the edCustom editor ----------------------------------------------------

TEditLink *TExStringGrid::EditLink() const { return m_editExtras ? m_editExtras->editLink.data() : nullptr; }

void TExStringGrid::setEditLink(TEditLink *Value) { editExtras().editLink = Value; }

// Opens the grid's edit link over the cell, or in the link's own popup.
class TGridLinkEditor : public TGridSpecialEditor {
public:
    using TGridSpecialEditor::TGridSpecialEditor;

    QWidget *widget() const override { return m_link ? m_link->GetEditControl() : nullptr; }

    void open(const TEditorOpening &at) override
    {
        m_link = grid().EditLink();
        if (!m_link)
            return;
        TEditLink &link = *m_link;
        TExStringGrid &g = grid();
        link.FOwner = &g;
        link.EditCell = QPoint(at.realCol.v, at.row.v);
        const TRect r = g.CellRect(at.col.v, at.row.v);
        if (link.EditStyle == esPopup) {
            if (link.AutoPopupWidth)
                link.PopupWidth = r.Right - r.Left;
            QWidget *form = link.ensurePopupForm();
            const QPoint p = link.PopupLeft != -1 && link.PopupTop != -1 ? QPoint(link.PopupLeft, link.PopupTop)
                                                                         : g.mapToGlobal(QPoint(r.Left, r.Top));
            form->setGeometry(p.x(), p.y(), std::max(1, link.PopupWidth), std::max(1, link.PopupHeight));
            form->show();
            form->raise();
            form->activateWindow();
            link.CreateEditor(form);
            link.SetRect(Rect(0, 0, link.PopupWidth, link.PopupHeight));
        } else {
            link.CreateEditor(&g);
            link.SetRect(r);
        }
        link.SetVisible(true);
        link.SetCellProps(at.color, at.font);
        link.SetProperties();
        g.DoGetEditorProp(at.realCol.v, at.row.v, &link);
        link.SetEditorValue(at.text);
        link.SetFocus(true);
    }

    std::optional<QString> value() const override
    {
        if (!m_link)
            return std::nullopt;
        return m_link->GetEditorValue();
    }

    // Escape: the control gets the text the cell had when editing began.
    void revert() override
    {
        if (m_link)
            m_link->SetEditorValue(cellCache());
    }

    // With drop-downs shown in every cell, the cell's editor may have
    // changed while the link edited: the grid asks for it again, and the
    // answer decides whether the edit ends with its done events.
    void commit(TEditorCommit &target) override
    {
        TExStringGrid &g = grid();
        if (g.ControlLook().DropDownAlwaysVisible) {
            TEditorType type = editControl();
            g.DoGetEditorTypeEx(target.realCol().v, target.row().v, type);
            setEditControl(type);
        }
        TGridSpecialEditor::commit(target);
    }

    void close() override
    {
        if (!m_link)
            return;
        TExStringGrid &g = grid();
        const bool popup = m_link->EditStyle == esPopup;
        // The grid's window takes the keyboard back from a popup's control.
        if (popup && widget() != nullptr && widget()->hasFocus()) {
            g.activateWindow();
            g.setFocus();
        }
        if (!popup)
            m_link->SetVisible(false);
        m_link->RestoreWinProc();
        if (popup && m_link->FPopupForm)
            m_link->FPopupForm->hide();
        TGridSpecialEditor::close();
    }

protected:
    void showChecked(const QString &text) override
    {
        if (m_link)
            m_link->SetEditorValue(text);
    }

private:
    QPointer<TEditLink> m_link;
};

std::unique_ptr<TGridSpecialEditor> makeGridEditLink(TExStringGrid &grid)
{
    return std::make_unique<TGridLinkEditor>(grid);
}

} // namespace controls
