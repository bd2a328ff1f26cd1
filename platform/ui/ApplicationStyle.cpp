#include "platform/ui/ApplicationStyle.h"

#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

// QApplication::setStyle tells every window that follows it with a style
// change: the first such change under a new style object runs the
// followers. The followers are widgets with a style of their own, to which
// Qt sends no style change at all: their own changeEvent never hears it, so
// the application's events are watched, for the one type, by one filter.
class TStyleWatch : public QObject {
public:
    explicit TStyleWatch(QApplication &application) : QObject(&application), m_seen(QApplication::style())
    {
        application.installEventFilter(this);
    }

    void add(QObject &owner, std::function<void()> follow)
    {
        forgetGone();
        m_followers.emplace_back(&owner, std::move(follow));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::StyleChange || !watched->isWidgetType()
            || !static_cast<QWidget *>(watched)->isWindow() || QApplication::style() == m_seen)
            return false;
        m_seen = QApplication::style();
        forgetGone();
        // A follower may make new followers; those already see the new style.
        const auto followers = m_followers;
        for (const auto &[owner, follow] : followers)
            if (owner)
                guarded(follow);
        return false;
    }

private:
    void forgetGone()
    {
        std::erase_if(m_followers, [](const auto &follower) { return follower.first.isNull(); });
    }

    QPointer<QStyle> m_seen;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_followers;
};

TStyleWatch *styleWatch()
{
    static QPointer<TStyleWatch> watch;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!watch && application)
        watch = new TStyleWatch(*application);
    return watch;
}

} // namespace

QString applicationStyleKind()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style()->name() : QString();
}

QStyle *newStyleOfApplicationKind() { return QStyleFactory::create(applicationStyleKind()); }

void followApplicationStyle(QObject &owner, std::function<void()> follow)
{
    if (TStyleWatch *watch = styleWatch())
        watch->add(owner, std::move(follow));
}

} // namespace platform
