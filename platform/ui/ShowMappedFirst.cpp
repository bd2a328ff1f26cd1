#include "platform/ui/ShowMappedFirst.h"

#include <QWidget>

#include <vector>

namespace platform {

void showMappedFirst(QWidget &window)
{
    // The children that would show with the window: all but those hidden
    // on purpose (and windows of their own).
    std::vector<QWidget *> children;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool hiddenOnPurpose = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
        if (child->isWindow() || hiddenOnPurpose)
            continue;
        child->hide();
        children.push_back(child);
    }
    window.show();
    for (QWidget *child : children)
        child->show();
}

} // namespace platform
