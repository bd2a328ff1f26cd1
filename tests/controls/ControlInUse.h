#pragma once
// What the ownership tables do around a case: a window shown and settled
// before the deletion, and the control used by hand after it (painted,
// focused, the keys a user presses most) as long as it lives.
#include "controls/base/editors/EditorEvents.h"

#include <QPointer>
#include <QWidget>

namespace ownershiptest {

inline void showWindow(QWidget &window)
{
    window.show();
    window.activateWindow();
    editortest::settle();
}

inline void useByHand(const QPointer<QWidget> &control)
{
    control->grab();
    control->setFocus();
    for (const int code : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape})
        if (control)
            editortest::key(*control, code);
    editortest::settle();
}

} // namespace ownershiptest
