#pragma once
// The images and cursors all trees share: the check image lists, one per
// kind, each of 25 images (16 by 16 pixels, the system look at the style's
// indicator size): 0 blank; radio unchecked, radio checked, box unchecked,
// box checked, box mixed and push button, four looks each (normal, hot,
// pressed, disabled).
#include "controls/vtree/CheckStates.h"
#include "controls/vtree/TreeEvents.h"
#include "platform/draw/ImageList.h"

#include <QCursor>

#include <optional>

namespace vtree {

// The list of a kind; nil for ckCustom.
platform::TImageList *SharedCheckImages(TCheckImageKind Kind);

// Fills List with the images of the bitmap resource Name, squares as high
// as the bitmap cut from the left, on the background of its top-left pixel;
// Mapped draws them in the system colours (Resources.h). A bitmap that is
// missing fails an assertion and leaves List as it was.
void LoadInternalImage(platform::TImageList &List, const char *Name, bool Mapped);

// The system colours changed: the lists drawn in them are loaded again (the
// same lists, so that whoever shows one keeps it). Every tree asks when it
// is made too, for a change no tree heard; lists already in the current
// colours are left as they are.
void ReloadMappedImages();

// The tree's utility images: drop marks (0 left, 1 right), sort glyphs
// (2 descending, 3 ascending) and the push-button face (4).
platform::TImageList &UtilityImages();

// The cursors over a header splitter and over a node-height splitter.
const QCursor &HeaderSplitCursor();
const QCursor &VertSplitCursor();
// Their numbers in the screen's cursor table, which the cursor events are
// handed and may answer: 62 over a height splitter (the header's or a
// node's), 63 over a column splitter.
inline constexpr TCursor crHeaderHeightSplit = 62;
inline constexpr TCursor crHeaderColumnSplit = 63;
// The cursor a tree's cursor number names: the splitters' own, else one of
// Qt's shapes (0, the arrow, to Qt::LastCursor); none for any other number.
std::optional<QCursor> treeCursor(TCursor Number);

} // namespace vtree
