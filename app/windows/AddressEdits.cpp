/*
 * Makes a "." typed in one of a row of address edits move the focus to the next edit instead of
 * being inserted. AddressDotKeys filters each edit's key presses and passes the single typed
 * character to a handler that may make it null. It swallows the event when the handler does.
 * addressEditKeyPress is the default handler.
 */
#include "app/windows/AddressEdits.h"

#include "platform/HandlerGuard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace app {

void addressEditKeyPress(const std::vector<QLineEdit *> &edits, QObject *Sender, QChar &Key)
{
    if (Key != u'.')
        return;
    // The key is nulled before the lookup, so a dot is swallowed even in the last edit or in an
    // edit missing from the list.
    Key = QChar();
    const auto at = std::find(edits.begin(), edits.end(), Sender);
    if (at == edits.end() || at + 1 == edits.end())
        return;
    QLineEdit *next = *(at + 1);
    // A hidden or disabled next edit leaves the focus where it was.
    if (next->isVisible() && next->isEnabled()) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
}

AddressDotKeys::AddressDotKeys(std::vector<QLineEdit *> edits, KeyPress handler, QObject *parent)
    : QObject(parent), m_edits(std::move(edits)), m_handler(std::move(handler))
{
    for (QLineEdit *edit : m_edits)
        edit->installEventFilter(this);
}

// The lambda holds its own copy of the edit list for addressEditKeyPress.
AddressDotKeys::AddressDotKeys(std::vector<QLineEdit *> edits, QObject *parent)
    : AddressDotKeys(
        edits, [edits](QObject *Sender, QChar &Key) { addressEditKeyPress(edits, Sender, Key); }, parent)
{
}

bool AddressDotKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    // Keys with no text, such as arrows, and input of more than one character pass untouched.
    if (typed.size() != 1)
        return false;
    QChar key = typed[0];
    platform::guarded([&] { m_handler(watched, key); });
    // A nulled key ends the event here; any other key reaches the edit.
    return key.isNull();
}

} // namespace app
