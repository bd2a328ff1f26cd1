#include "controls/button/DialogKeys.h"

#include "controls/button/LbButton.h"

#include <QKeyEvent>
#include <QWidget>

namespace controls {
namespace {

class DialogKeyRouter final : public QObject {
public:
    static constexpr const char *Name = "dialogKeyRouter";

    explicit DialogKeyRouter(QWidget &form) : QObject(&form), m_form(form)
    {
        setObjectName(QString::fromLatin1(Name));
        form.installEventFilter(this);
    }

    void setCloseOnEscape() { m_closeOnEscape = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_form || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape)
            return false;
        for (TLbButton *button : m_form.findChildren<TLbButton *>()) {
            if (button->window() == &m_form && button->HandleDialogKey(enter ? 13 : 27, key->modifiers()))
                return true;
        }
        // Escape that no button took does nothing unless the form asked for it.
        if (escape && m_closeOnEscape && key->modifiers() == Qt::NoModifier)
            m_form.close();
        return escape;
    }

private:
    QWidget &m_form;
    bool m_closeOnEscape = false;
};

DialogKeyRouter &routerOf(QWidget &form)
{
    // Only the router carries its name among the form's own children.
    if (auto *router =
            form.findChild<QObject *>(QString::fromLatin1(DialogKeyRouter::Name), Qt::FindDirectChildrenOnly))
        return *static_cast<DialogKeyRouter *>(router);
    return *new DialogKeyRouter(form);
}

} // namespace

void routeDialogKeys(QWidget &form) { routerOf(form); }

void closeOnEscape(QWidget &form) { routerOf(form).setCloseOnEscape(); }

} // namespace controls
