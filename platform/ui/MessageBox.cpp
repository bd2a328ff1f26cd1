/*
 * Routes every message box through one place. showMessage fills in the window the box stands over,
 * then hands the request to an installed hook if there is one, or else to a real QMessageBox run
 * modally. setMessageHook swaps the hook and returns the old one, so a caller can put it back.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

MessageHook &messageHookSlot()
{
    static MessageHook hook;
    return hook;
}

// Sets the box's icon and title from the kind and its buttons from the button set, runs it modally
// and maps the pressed button to an answer.
MessageAnswer showRealBox(MessageKind kind, const QString &text, MessageButtons buttons, QWidget *over)
{
    QMessageBox box(over);
    switch (kind) {
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Error"));
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warning"));
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirm"));
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    }
    box.setText(text);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closing the box without a button press, by Escape or its close button, counts as Ok for
        // an Ok-only box and as Cancel otherwise.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

} // namespace

MessageAnswer showMessage(MessageKind kind, const QString &text, MessageButtons buttons, QWidget *over)
{
    if (over == nullptr)
        over = QApplication::activeWindow();
    // The hook is given `over` after the active-window fallback.
    if (const auto &hook = messageHookSlot())
        return hook(kind, text, buttons, over);
    return showRealBox(kind, text, buttons, over);
}

MessageHook setMessageHook(MessageHook hook)
{
    MessageHook previous = std::move(messageHookSlot());
    messageHookSlot() = std::move(hook);
    return previous;
}

} // namespace platform
