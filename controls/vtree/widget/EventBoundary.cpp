/*
 * Sends the tree's own events and its viewport's events to their answer functions, each call run
 * inside platform::guarded.
 */
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/HandlerGuard.h"

namespace vtree {

bool TBaseLazyTreeWidget::event(QEvent *event)
{
    // Starts true, so an event whose answer raised still counts as handled.
    bool handled = true;
    platform::guarded([&] { handled = answerTreeEvent(event); });
    return handled;
}

bool TBaseLazyTreeWidget::viewportEvent(QEvent *event)
{
    bool handled = true;
    platform::guarded([&] { handled = answerViewportEvent(event); });
    return handled;
}

} // namespace vtree
