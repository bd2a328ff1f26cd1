#pragma once
// The keys that step the choice of a list drop-down, the popup open or
// not: the pages, the neighbours, and the ends where the caller allows
// them. Shared by every drop-down whose popup is a list of rows.
#include <Qt>

namespace controls {

// True when the key moved the choice (Home and End never count: the edit
// may still want them).
template <class ListDropDown>
bool stepByKey(ListDropDown &dropDown, int key, bool ends)
{
    switch (key) {
    case Qt::Key_PageUp:
        dropDown.SelectPreviousPage();
        return true;
    case Qt::Key_PageDown:
        dropDown.SelectNextPage();
        return true;
    case Qt::Key_End:
        if (ends)
            dropDown.SelectLast();
        return false;
    case Qt::Key_Home:
        if (ends)
            dropDown.SelectFirst();
        return false;
    case Qt::Key_Up:
        dropDown.SelectPrevious();
        return true;
    case Qt::Key_Down:
        dropDown.SelectNext();
        return true;
    default:
        return false;
    }
}

} // namespace controls
