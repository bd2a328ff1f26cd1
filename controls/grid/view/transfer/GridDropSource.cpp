/*
 * Moves the drag's picture with the pointer on each query: the cells' picture sits 4 pixels right
 * and below it, or the header button sits above it. Ending the drag drops the picture, and only
 * copy or move effects are remembered.
 */
#include "controls/grid/view/transfer/GridDropSource.h"

#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridExchangeState.h"

#include <QCursor>

namespace controls {

void TGridDropSource::DragEnded()
{
    TESGDropSource::DragEnded();
    TGridExchange &x = FGrid.exchange();
    if (x.dragDrop.ShowCells)
        x.moveForm.reset();
}

void TGridDropSource::CurrentEffect(int dwEffect)
{
    // "No drop here" feedback passes without forgetting the last real one.
    if (dwEffect == DROPEFFECT_MOVE || dwEffect == DROPEFFECT_COPY)
        FLastEffect = dwEffect;
}

void TGridDropSource::QueryDrag()
{
    const QPoint p = QCursor::pos();
    TGridExchange &x = FGrid.exchange();
    if (x.dragDrop.ShowCells) {
        if (x.moveForm)
            x.moveForm->move(p + QPoint(4, 4));
    } else if (x.moveButton) {
        // The button's bottom edge sits at the pointer's height and its left edge at the pointer,
        // so the pointer never covers it.
        x.moveButton->move(p.x(), p.y() - x.moveButton->height());
    }
}

} // namespace controls
