#pragma once
// What the header strip remembers between mouse events: the column being
// dragged and where it would drop, the press point, the painted glyph and the
// shaped caption of each column (for check-box clicks, and the next paint),
// the header's images and menus, and the drag image.
#include "controls/vtree/TreeTypes.h"
#include "controls/vtree/widget/DragImage.h"
#include "controls/vtree/widget/HeaderPainting.h"
#include "platform/draw/ImageList.h"

#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

namespace vtree {

struct THeaderInteraction {
    // Owner: the tree's window, drawn at once when the picture must show
    // what changed below it.
    explicit THeaderInteraction(QWidget *Owner);

    TColumnIndex DragIndex = NoColumn;
    TColumnIndex DropTarget = NoColumn;
    bool DropBefore = false;
    // Screen point of the press that may start a column drag.
    QPoint DragStart;
    // Client point of a splitter press, and the tracked column's left edge.
    QPoint TrackStart;
    QPoint TrackPoint;
    bool WidthTracked = false;
    // Per column index: the glyph's rectangle as last painted, in header
    // coordinates (x not scrolled), empty without a glyph.
    std::vector<QRect> GlyphRects;
    // Per column index: its caption as last painted.
    std::vector<THeaderCaption> Captions;
    platform::TImageList *Images = nullptr;
    // Hears of the images' changes and of their end.
    platform::TChangeLink ImagesLink;
    QPointer<QMenu> PopupMenu;
    // The column menu of the last right click with hoAutoColumnPopupMenu.
    QPointer<QMenu> AutoMenu;
    // The column's picture during a drag: lightened, then half
    // see-through over what lies below, without fading at its edges.
    TLTDragImage DragImage;
};

} // namespace vtree
