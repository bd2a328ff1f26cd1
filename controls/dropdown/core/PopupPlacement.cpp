#include "controls/dropdown/core/PopupPlacement.h"

#include <algorithm>

namespace controls {

namespace {

// QRect's right and bottom are the last pixel; these are one past it.
int rightEnd(const QRect &r) { return r.left() + r.width(); }
int bottomEnd(const QRect &r) { return r.top() + r.height(); }

// Only a popup running off the right edge is pulled back. A work area left
// of the primary monitor's keeps the popup as it is: what runs off its right
// edge shows on the primary monitor beside it.
int placeAcross(const QRect &edit, int width, const QRect &area)
{
    const int left = edit.left();
    if (area.left() >= 0 && left < rightEnd(area) && left + width > rightEnd(area))
        return rightEnd(area) - width;
    return left;
}

int placeUpDown(const QRect &edit, int height, const QRect &area, TDropPosition position)
{
    const int below = edit.top() + edit.height() - 1;
    const int above = edit.top() - height;
    const bool fitsBelow = below + height <= bottomEnd(area);
    const bool fitsAbove = above >= area.top();
    // The side asked for when all of the popup fits there (below for
    // dpAuto), else the other side when it fits there: a popup off the
    // work area has rows that can never be seen.
    if (position == dpUp ? fitsAbove : fitsBelow)
        return position == dpUp ? above : below;
    if (fitsBelow)
        return below;
    if (fitsAbove)
        return above;
    const int roomBelow = bottomEnd(area) - below;
    const int roomAbove = edit.top() - area.top();
    const int top = roomBelow >= roomAbove ? below : above;
    // Taller than the work area: its top edge stays on it.
    return std::max(std::min(top, bottomEnd(area) - height), area.top());
}

} // namespace

QPoint placeDropDown(const QRect &edit, QSize popup, const QRect &workArea, TDropPosition position)
{
    return {placeAcross(edit, popup.width(), workArea), placeUpDown(edit, popup.height(), workArea, position)};
}

} // namespace controls
