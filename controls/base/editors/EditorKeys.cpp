/*
 * Turns Qt key events into the two-step key-down and character flow the grid's editors use, and
 * controls which keys, commands and other inputs may change a line edit while changes are not
 * allowed. splitKeyPress runs the key-down step and then the character step, and rebuilds the
 * event from what survives both. The other helpers classify keys, refuse text-changing commands,
 * menu actions and non-keyboard input, grab accelerator shortcuts, and send the refusal beep
 * through a replaceable hook.
 */
#include "controls/base/editors/EditorKeys.h"
#include "platform/ui/Beep.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace controls {

QChar typedChar(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
        return QChar(9);
    default:
        break;
    }
    // Delete types nothing, as on Windows, where it sends no character.
    const QString text = event.text();
    // Any other character, control characters included, comes from the event's text.
    return text.isEmpty() || text.front().unicode() == 127 ? QChar() : text.front();
}

QChar handedOnChar(const QKeyEvent &event) { return event.key() == Qt::Key_Backtab ? QChar(9) : typedChar(event); }

std::unique_ptr<QKeyEvent> splitKeyPress(const QKeyEvent &event, const TKeyDownStep &keyDown,
                                         const TKeyPressStep &keyPress)
{
    int key = event.key();
    // The step may set key to 0. Then handling ends here and the character step never runs.
    keyDown(key, event.modifiers());
    if (key == 0)
        return nullptr;
    QChar typed = typedChar(event);
    QString text = event.text();
    // A key that types nothing skips the character step and keeps the event's own text.
    if (!typed.isNull()) {
        const QChar before = typed;
        keyPress(typed);
        if (typed.isNull())
            return nullptr;
        // Only a changed character replaces the text. Otherwise the event's own text, which may
        // hold more than one character, is kept.
        if (typed != before)
            text = QString(typed);
    }
    // The rebuilt event carries the possibly changed key with the original modifiers, repeat flag
    // and count.
    return std::make_unique<QKeyEvent>(event.type(), key, event.modifiers(), text, event.isAutoRepeat(), event.count());
}

bool isEditorLeaveKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter
           || key == Qt::Key_Escape;
}

bool isListMoveKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Up
           || key == Qt::Key_Down;
}

void postTab(QWidget &widget)
{
    // The Tab is posted rather than sent, so it is handled after the current event returns.
    QApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

bool refusedEditCommand(const QKeyEvent &event, bool mayChange)
{
    return !mayChange
           && (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut)
               || event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo));
}

bool changesEditText(const QKeyEvent &event)
{
    static constexpr QKeySequence::StandardKey commands[] = {
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteCompleteLine,
    };
    for (const QKeySequence::StandardKey command : commands)
        if (event.matches(command))
            return true;
    // Backspace and Delete count with any modifiers, whether or not a standard command matches
    // them.
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    const QString text = event.text();
    // A printable first character, such as a plain letter or digit, counts as a change.
    return !text.isEmpty() && text.front().isPrint();
}

void showEditMenu(QLineEdit &edit, const QPoint &globalPos, bool mayChange)
{
    // The menu is owned here and destroyed once exec returns.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QStringLiteral("edit-cut") || name == QStringLiteral("edit-paste")
            || name == QStringLiteral("edit-delete") || name == QStringLiteral("edit-undo")
            || name == QStringLiteral("edit-redo"))
            action->setEnabled(action->isEnabled() && mayChange);
    }
    menu->exec(globalPos);
}

int grabAccelerator(QWidget &widget, int held, const QString &caption)
{
    // The held shortcut is released first, so only one stays grabbed. The id returned is what the
    // caller passes as held next time.
    if (held != 0)
        widget.releaseShortcut(held);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : widget.grabShortcut(mnemonic);
}

void editorBeep() { platform::messageBeep(); }

void setBeepHook(std::function<void()> hook) { platform::setMessageBeepHook(std::move(hook)); }

namespace {

class TTextInputGuard final : public QObject {
public:
    // Parented to the edit, so it is destroyed with it.
    TTextInputGuard(QLineEdit &edit, std::function<bool()> mayChange)
        : QObject(&edit), m_edit(edit), m_mayChange(std::move(mayChange))
    {
        edit.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A disabled edit changes by code only, whatever reaches it.
        const auto mayChange = [this] { return m_edit.isEnabled() && m_mayChange(); };
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // Only a middle-button release is stopped, since that pastes the selection. Other
            // buttons pass through.
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton || mayChange())
                return false;
            event->accept();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (mayChange())
                return false;
            // Ignoring the drag events refuses the drop, and returning true keeps the edit from
            // accepting it itself.
            event->ignore();
            return true;
        case QEvent::InputMethod:
            if (mayChange())
                return false;
            // The commit is accepted and swallowed, so the edit never sees it.
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    const QLineEdit &m_edit;
    std::function<bool()> m_mayChange;
};

} // namespace

void guardTextInput(QLineEdit &edit, std::function<bool()> mayChange)
{
    new TTextInputGuard(edit, std::move(mayChange)); // the edit's child
}

} // namespace controls
