#pragma once
// What the tree keeps for its hints: whether they show, the last one's data
// and the area it stays valid in, and the window that shows it.
#include "controls/vtree/widget/HintWindow.h"
#include "platform/draw/Geometry.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>

namespace vtree {

struct TTreeHintState {
    bool ShowHint = true;
    // ShowHint is the parent's while set.
    bool ParentShowHint = true;
    TLTHintData HintData;
    // Client area within which the shown hint stays valid.
    platform::TRect LastHintRect;
    QPointer<THintWindow> HintWindow;
    // Shows the hint where the mouse rests when no pause is due.
    QPointer<QTimer> PauseTimer;
    QPoint RestingAt;
};

} // namespace vtree
