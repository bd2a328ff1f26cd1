#include "platform/ui/DeferredLabelSizing.h"

#include "platform/ui/Label.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace platform {

namespace {

struct TPendingLabels {
    int depth = 0;
    std::vector<QPointer<TLabel>> labels;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> work;
};

// Only the interface thread makes labels.
TPendingLabels &pending()
{
    static TPendingLabels labels;
    return labels;
}

} // namespace

TDeferredLabelSizing::TDeferredLabelSizing() { ++pending().depth; }

TDeferredLabelSizing::~TDeferredLabelSizing()
{
    TPendingLabels &p = pending();
    if (--p.depth > 0)
        return;
    const std::vector<QPointer<TLabel>> labels = std::move(p.labels);
    p.labels.clear();
    const auto work = std::move(p.work);
    p.work.clear();
    for (const auto &[owner, run] : work)
        if (owner)
            run();
    for (const QPointer<TLabel> &label : labels)
        if (label)
            label->applyDeferred();
}

bool deferLabelSizing(TLabel &label)
{
    TPendingLabels &p = pending();
    // A window already on the screen (a message asked for on the way) is
    // painted as it is.
    if (p.depth == 0 || label.window()->isVisible())
        return false;
    // Qt sizes a widget never sized to its contents when it shows it, and
    // would measure now: the label counts as sized until the scope ends.
    label.setAttribute(Qt::WA_Resized);
    for (const QPointer<TLabel> &noted : p.labels)
        if (noted == &label)
            return true;
    p.labels.emplace_back(&label);
    return true;
}

void deferUntilMapped(QWidget &owner, std::function<void()> work)
{
    TPendingLabels &p = pending();
    if (p.depth == 0 || owner.window()->isVisible()) {
        work();
        return;
    }
    p.work.emplace_back(&owner, std::move(work));
}

} // namespace platform
