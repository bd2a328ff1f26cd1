// The popup's life cycle: the fixed order in which the base prepares,
// sizes, places, opens, focuses, closes and cancels it. Every step that
// reaches a handler or an override checks afterwards that the drop-down
// still exists: a handler may free it.
#include "controls/dropdown/DropDownEdit.h"

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/core/PopupPlacement.h"
#include "controls/dropdown/core/PopupRules.h"
#include "platform/HandlerGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/ui/BandedScrollBarStyle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolTip>

#include <utility>

namespace controls {

TDropDownForm *TExCustomDropDown::DropDownForm() const { return m_form; }

void TExCustomDropDown::EnsureDropDownForm()
{
    if (m_form)
        return;
    m_form = new TDropDownForm(*this);
    m_form->resize(m_dropDownWidth, m_dropDownHeight);
    m_form->hide();
}

void TExCustomDropDown::SetDropDownControl(QWidget *control)
{
    if (control == m_control)
        return;
    m_control = control;
    PlaceDropDownControl();
}

void TExCustomDropDown::PlaceDropDownControl()
{
    if (!m_form || !m_control)
        return;
    // It keeps its size until the popup is sized from it and shows.
    if (m_control->parentWidget() != m_form) {
        m_control->setParent(m_form);
        m_control->show();
    }
}

void TExCustomDropDown::PrepareDropDown()
{
    if (OnBeforeDropDown)
        OnBeforeDropDown(this);
}

void TExCustomDropDown::ComputeDropDownSize()
{
    if (!m_form)
        return;
    TDropDownSizeInput input;
    input.dropDownWidth = m_dropDownWidth;
    input.dropDownHeight = m_dropDownHeight;
    input.editWidth = width();
    input.borderWidth = m_dropDownBorderWidth;
    if (m_control && !m_control->isHidden())
        input.control = m_control->size();
    if (m_header.Visible())
        input.header = m_header.Height;
    if (m_footer.Visible())
        input.footer = m_footer.Height;
    m_form->resize(computeDropDownSize(input));
}

int TExCustomDropDown::DropDownStripsHeight() const
{
    return (m_header.Visible() ? m_header.Height : 0) + (m_footer.Visible() ? m_footer.Height : 0);
}

void TExCustomDropDown::FitDropDownToList(QWidget &list, const std::function<int()> &listWidth)
{
    if (!m_form)
        return;
    list.resize(list.width(), std::max(0, m_form->height() - DropDownStripsHeight() - 2 * m_dropDownBorderWidth));
    const int width = listWidth();
    list.resize(width, list.height());
    m_form->resize(width + 2 * m_dropDownBorderWidth, m_form->height());
}

void TExCustomDropDown::FocusDropDownControl()
{
    if (!m_focusControl || !(m_focusControl->focusPolicy() & Qt::TabFocus) || !m_focusControl->isEnabled()
        || m_focusControl->hasFocus())
        return;
    m_focusControl->setFocus(Qt::PopupFocusReason);
}

void TExCustomDropDown::placeForm(QSize size)
{
    const QRect edit(mapToGlobal(QPoint(0, 0)), this->size());
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect(edit.topLeft(), size);
    m_form->placeAt(QRect(placeDropDown(edit, size, area, m_dropPosition), size));
}

void TExCustomDropDown::OpenDropDown()
{
    // The popup and its control are handed out: one a caller deleted is
    // made again here.
    if (!m_form || !m_control)
        EnsureDropDownForm();
    if (!m_form || m_form->isVisible() || !isEnabled() || isReadOnly())
        return;
    QPointer<TExCustomDropDown> alive(this);
    PrepareDropDown();
    if (!alive)
        return;
    // What a cancel brings back: the value as the popup opens on it.
    m_openText = Value();
    m_form->setShadow(m_dropDownShadow);
    m_form->InitializeAndUpdate();
    if (!alive)
        return;
    ComputeDropDownSize();
    if (!alive)
        return;
    PlaceDropDownControl();
    if (!alive)
        return;
    if (m_control)
        m_control->installEventFilter(this);
    placeForm(m_form->size());
    bool accept = true;
    if (OnDropDown) {
        OnDropDown(this, accept);
        if (!alive)
            return;
    }
    if (!accept || !m_form || m_form->isVisible())
        return;
    QSize size = m_form->size();
    if (m_userWidth != -1)
        size.setWidth(m_userWidth);
    if (m_userHeight != -1)
        size.setHeight(m_userHeight);
    // Placed with the size it shows at, so that all of it is on the screen.
    placeForm(size.expandedTo(MinDropDownSize));
    m_form->layoutControl();
    // The list's scroll bar paints without handing its rows to other threads.
    platform::useBandedScrollBars(*m_form);
    // A popup window shows above all others. It shows before a descendant
    // adjusts its height, so that the descendant measures what it shows.
    m_form->show();
    if (!alive || !m_form || !m_form->isVisible())
        return;
    int height = size.height();
    AdjustDropDownHeight(height);
    if (!alive || !m_form || !m_form->isVisible())
        return;
    m_droppedDown = true;
    if (height != size.height()) {
        size.setHeight(height);
        placeForm(size.expandedTo(MinDropDownSize));
        m_form->layoutControl();
    }
    FocusDropDownControl();
}

void TExCustomDropDown::CloseDropDown(bool cancel)
{
    if (!m_form || !m_form->isVisible())
        return;
    QPointer<TExCustomDropDown> alive(this);
    if (OnBeforeDropUp) {
        OnBeforeDropUp(this);
        if (!alive || !m_form->isVisible())
            return;
    }
    m_userWidth = m_form->width();
    m_userHeight = m_form->height();
    m_form->hide();
    if (!alive)
        return;
    QToolTip::hideText();
    if (cancel) {
        RestoreDropDownValue();
        if (!alive)
            return;
        // Through the Text writer, so that a descendant's own writer runs.
        // An empty number the drop-down allows comes back empty: the writer
        // would make it 0, a value the user never gave.
        {
            m_cancelKeepsEmpty = m_openText.isEmpty() && m_allowNumericNullValue;
            const platform::Finally done([alive] {
                if (alive)
                    alive->m_cancelKeepsEmpty = false;
            });
            setText(m_openText);
        }
        if (!alive)
            return;
    }
    if (OnDropUp)
        OnDropUp(this, cancel);
}

void TExCustomDropDown::AfterCloseDropDown()
{
    m_droppedDown = false;
    if (!m_destroying && (focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible() && !hasFocus())
        setFocus(Qt::PopupFocusReason);
}

void TExCustomDropDown::DropDownFormDeactivated(bool cancel) { CloseDropDown(cancel); }

void TExCustomDropDown::OpenFromButton()
{
    if (!m_form || m_form->isVisible() || reopenBlocked(dropDownTickCount(), m_form->DeActivateTick()))
        return;
    OpenDropDown();
}

void TExCustomDropDown::toggleDropDown()
{
    if (m_droppedDown)
        CloseDropDown(false);
    else
        OpenDropDown();
}

// ---- keys and wheel from the popup ----

void TExCustomDropDown::handKey(TKeySource source, QEvent::Type type, const QKeyEvent &from)
{
    QKeyEvent copy(type, from.key(), from.modifiers(), from.text(), from.isAutoRepeat(), from.count());
    QPointer<TExCustomDropDown> alive(this);
    // Asked before the edit's key steps, which may close the popup.
    const bool owners = type == QEvent::KeyPress && source != TKeySource::Edit && ownerKey(copy);
    const TKeySource outer = std::exchange(m_keySource, source);
    // A forwarded Tab is the edit's key, as any other, not Qt's focus chain.
    const bool tab = type == QEvent::KeyPress && (from.key() == Qt::Key_Tab || from.key() == Qt::Key_Backtab);
    if (tab && source != TKeySource::Edit)
        keyPressEvent(&copy);
    else
        QCoreApplication::sendEvent(this, &copy);
    if (!alive)
        return;
    m_keySource = outer;
    if (owners)
        m_ownerTookKey = true;
}

void TExCustomDropDown::DropDownFormKeyDown(QKeyEvent &event)
{
    handKey(TKeySource::DropDownForm, QEvent::KeyPress, event);
}

void TExCustomDropDown::DropDownFormKeyUp(QKeyEvent &event)
{
    handKey(TKeySource::DropDownForm, QEvent::KeyRelease, event);
}

void TExCustomDropDown::ControlKeyDown(QKeyEvent &event) { handKey(TKeySource::Control, QEvent::KeyPress, event); }

void TExCustomDropDown::ControlKeyUp(QKeyEvent &event) { handKey(TKeySource::Control, QEvent::KeyRelease, event); }

void TExCustomDropDown::DropDownFormKeyPress(QChar &key) { HandleCharMessage(key); }

void TExCustomDropDown::ControlKeyPress(QChar &key) { HandleCharMessage(key); }

void TExCustomDropDown::charStep(TKeySource source, QChar &key)
{
    switch (source) {
    case TKeySource::Edit:
        HandleCharMessage(key);
        break;
    case TKeySource::DropDownForm:
        DropDownFormKeyPress(key);
        break;
    case TKeySource::Control:
        ControlKeyPress(key);
        break;
    }
}

void TExCustomDropDown::DropDownFormWheelDown(Qt::KeyboardModifiers, QPoint, bool &) { WheelDown(); }

void TExCustomDropDown::DropDownFormWheelUp(Qt::KeyboardModifiers, QPoint, bool &) { WheelUp(); }

bool TExCustomDropDown::takeKeyFromControl(const QKeyEvent &event)
{
    const bool taken =
        &event == m_controlKey && event.key() == m_controlKeyCode && int(event.type()) == m_controlKeyType;
    m_controlKey = nullptr;
    return taken;
}

void TExCustomDropDown::bindControlKeys(QWidget &source)
{
    if (m_keySources.contains(&source))
        return;
    m_keySources.append(&source);
    source.installEventFilter(this);
}

void TExCustomDropDown::ControlCharacterStep(const QKeyEvent &event)
{
    const QString typed = event.text();
    if (event.type() != QEvent::KeyPress || typed.isEmpty())
        return;
    QChar c = typed.front();
    QPointer<TExCustomDropDown> alive(this);
    ControlKeyPress(c);
    if (alive && c.isNull())
        m_controlKeyCleared = true;
}

bool TExCustomDropDown::handOnControlKey(QKeyEvent &key)
{
    m_controlKeyCleared = false;
    QPointer<TExCustomDropDown> alive(this);
    // The popup holding the control must outlive this delivery.
    QPointer<TDropDownForm> form = m_form;
    if (form)
        form->enterHandler();
    m_controlKey = &key;
    m_controlKeyCode = key.key();
    m_controlKeyType = key.type();
    platform::guarded([&] {
        if (key.type() == QEvent::KeyPress)
            ControlKeyDown(key);
        else
            ControlKeyUp(key);
    });
    if (form)
        form->leaveHandler();
    return bool(alive);
}

bool TExCustomDropDown::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool source = widget && widget != m_control && m_keySources.contains(widget);
    if ((watched != m_control && !source) || !m_droppedDown
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QLineEdit::eventFilter(watched, event);
    if (m_resendingKey)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QPointer<TExCustomDropDown> alive(this);
    m_ownerTookKey = false;
    // The control went with the drop-down, or the owner took the key the
    // control forwarded: the key ends here.
    if (!handOnControlKey(*key) || std::exchange(m_ownerTookKey, false)) {
        event->accept();
        return true;
    }
    if (!source) {
        // A character the key press step cleared does not reach the control.
        if (std::exchange(m_controlKeyCleared, false)) {
            event->accept();
            return true;
        }
        return false;
    }
    // The source gets its key after the edit, as a copy marked handed on,
    // so that its parents, the hosted control and the popup, pass it by.
    QPointer<QObject> target(watched);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    m_controlKey = &copy;
    m_resendingKey = true;
    if (target)
        QCoreApplication::sendEvent(target, &copy);
    if (!alive)
        return true;
    m_resendingKey = false;
    m_controlKey = nullptr;
    event->setAccepted(copy.isAccepted());
    return true;
}

} // namespace controls
