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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_form || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape)
            return dialogChar(*key);
        if (anyButtonTakes(
                [&](TLbButton &button) { return button.HandleDialogKey(enter ? 13 : 27, key->modifiers()); }))
            return true;
        // Escape that no button took does nothing: a form without a cancel
        // button is left by its close box alone.
        return escape;
    }

private:
    // A character the focused control did not take (a button or a check
    // box has the focus, not an edit) clicks the button it is the
    // accelerator of, as Alt with it does.
    bool dialogChar(const QKeyEvent &key) const
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || key.text().size() != 1
            || !key.text()[0].isPrint())
            return false;
        return anyButtonTakes([&](TLbButton &button) { return button.HandleDialogChar(key.text()[0]); });
    }

    // Offers the key to the form's own buttons (not those of a form inside
    // it) until one takes it.
    template <class Take>
    bool anyButtonTakes(Take take) const
    {
        for (TLbButton *button : m_form.findChildren<TLbButton *>()) {
            if (button->window() == &m_form && take(*button))
                return true;
        }
        return false;
    }

    QWidget &m_form;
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

} // namespace controls
