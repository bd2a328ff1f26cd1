#include "controls/base/editors/TimePartSpare.h"

#include "controls/base/editors/ExDateTimePicker.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace controls {

namespace {

// Lives as a child of the parent, so that the spare goes with the parent,
// while the application is still there to take a widget's end.
class TSpareHolder final : public QObject {
public:
    explicit TSpareHolder(QWidget *parent) : QObject(parent), m_parent(parent) { holders().insert(parent, this); }
    ~TSpareHolder() override
    {
        holders().remove(m_parent);
        delete m_spare.data();
    }

    static QHash<const QWidget *, TSpareHolder *> &holders()
    {
        static QHash<const QWidget *, TSpareHolder *> all;
        return all;
    }

    QPointer<TCustomDateTimePicker> m_spare;

private:
    const QWidget *m_parent;
};

} // namespace

void keepSpareTimePart(QWidget *parent, TCustomDateTimePicker *part)
{
    TSpareHolder *holder = parent ? TSpareHolder::holders().value(parent) : nullptr;
    if (parent && !holder)
        holder = new TSpareHolder(parent);
    if (!holder || holder->m_spare) {
        delete part;
        return;
    }
    part->hide();
    part->clearFocus();
    part->setParent(nullptr);
    // What is still posted to the part or its edit belongs to the picker
    // that is gone: a step the part posted itself, the updates its last
    // showing asked for. Left in the queue, they would add up with every
    // picker until the event loop runs, and each widget that goes walks
    // the whole queue.
    QCoreApplication::removePostedEvents(part);
    for (QObject *child : part->findChildren<QObject *>())
        QCoreApplication::removePostedEvents(child);
    holder->m_spare = part;
}

TCustomDateTimePicker *takeSpareTimePart(QWidget *parent)
{
    TSpareHolder *holder = parent ? TSpareHolder::holders().value(parent) : nullptr;
    if (!holder)
        return nullptr;
    TCustomDateTimePicker *part = holder->m_spare.data();
    holder->m_spare = nullptr;
    return part;
}

} // namespace controls
