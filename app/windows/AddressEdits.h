#pragma once
// The edits that hold an IPv4 address one byte each: a "." typed into one
// is never inserted; it moves the focus on to the next edit, when that one
// can take it, so that an address is typed as it is written.
#include <QChar>
#include <QObject>
#include <functional>
#include <vector>

class QLineEdit;

namespace app {

// The key typed into `Sender`, one of `edits` in order: a "." becomes no key
// and moves the focus. Other keys pass unchanged.
void addressEditKeyPress(const std::vector<QLineEdit *> &edits, QObject *Sender, QChar &Key);

// Watches the edits' typed characters and hands each to the dialog's own
// key-press handler (Sender, var Key), which swallows a key by making it
// null: the handler the dialog names is the one the key reaches.
class AddressDotKeys : public QObject {
public:
    using KeyPress = std::function<void(QObject *Sender, QChar &Key)>;

    AddressDotKeys(std::vector<QLineEdit *> edits, KeyPress handler, QObject *parent);
    // Edits whose window has no handler of its own name: addressEditKeyPress.
    AddressDotKeys(std::vector<QLineEdit *> edits, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QLineEdit *> m_edits;
    KeyPress m_handler;
};

} // namespace app
