#pragma once
// Drops data at a client point of a grid as the window system would: enter,
// move, drop, each offered the same effects; the effect the target answered.
#include "controls/base/editors/GridDrag.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/transfer/GridOleDrop.h"

#include <QMimeData>
#include <QPoint>

namespace viewtest {

inline int dropAt(controls::TExStringGrid &g, const QMimeData &data, QPoint client,
                  int effect = controls::DROPEFFECT_COPY | controls::DROPEFFECT_MOVE)
{
    controls::TGridDropTarget *target = g.GridDropTarget();
    const QPoint pt = g.mapToGlobal(client);
    int e = effect;
    target->DragEnter(data, false, pt, e);
    e = effect;
    target->DragOver(false, pt, e);
    if (e == controls::DROPEFFECT_NONE) {
        target->DragLeave();
        return e;
    }
    e = effect;
    target->Drop(data, false, pt, e);
    return e;
}

} // namespace viewtest
