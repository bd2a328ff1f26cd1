// The scroll bars' codes: each code picks the new offset, which its setter
// clamps. Qt's own bars reach the same offsets through scrollContentsBy.
// The application's style draws those bars in whatever look it gives, so
// the tree paints no styled bars of its own over the window's: QStyle
// stands in for CalcScrollBarRects, PaintHorzScrollBar, PaintVertScrollBar
// and RepaintScrollBarWindows, and for the hook's thumb rectangles and
// bar windows. The thumb is dragged by QScrollBar, as a system bar's is,
// not by the hook's own sum: Qt keeps the thumb under the mouse, so a drag
// moves the position by the distance over the track less the thumb, where
// the hook moves it by the distance over the whole track. The two agree
// while the thumb is as long as its page's share of the track; where the
// style holds a short track's thumb at its least length they do not: half
// of a 72-pixel track with a 26-pixel thumb (Fusion), range 0 to 1000 and
// page 101, moves the position by about 700, where the hook moves it by
// 500.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <QScrollBar>

namespace vtree {

int TBaseLazyTreeWidget::scrollPage(Qt::Orientation Bar) const
{
    if (Bar == Qt::Vertical)
        return ClientHeight();
    return ClientWidth() - (ColumnsUsed() ? FHeader.Columns().GetVisibleFixedWidth() : 0);
}

bool TBaseLazyTreeWidget::HandleScroll(Qt::Orientation Bar, int Code, int TrackPos)
{
    if (Code < SB_LINEUP || Code > SB_ENDSCROLL)
        return false;
    if (Bar == Qt::Horizontal) {
        // Right to left the offset runs the other way.
        const int sign = UseRightToLeftAlignment() ? -1 : 1;
        const int increment = sign * int(ScrollBarOptions().HorizontalIncrement());
        const int page = sign * scrollPage(Qt::Horizontal);
        switch (Code) {
        case SB_LINEUP:
            SetOffsetX(OffsetX() + increment);
            break;
        case SB_LINEDOWN:
            SetOffsetX(OffsetX() - increment);
            break;
        case SB_PAGEUP:
            SetOffsetX(OffsetX() + page);
            break;
        case SB_PAGEDOWN:
            SetOffsetX(OffsetX() - page);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ChangeTreeStates(TLazyTreeState::tsThumbTracking, {});
            SetOffsetX(UseRightToLeftAlignment() ? ClientWidth() + TrackPos - RangeX() : -TrackPos);
            break;
        case SB_TOP:
            SetOffsetX(0);
            break;
        case SB_BOTTOM:
            SetOffsetX(-RangeX());
            break;
        case SB_ENDSCROLL:
            ChangeTreeStates({}, TLazyTreeState::tsThumbTracking);
            UpdateHorizontalScrollBar(false);
            break;
        }
        return true;
    }
    const int increment = int(ScrollBarOptions().VerticalIncrement());
    switch (Code) {
    case SB_LINEUP:
        SetOffsetY(OffsetY() + increment);
        break;
    case SB_LINEDOWN:
        SetOffsetY(OffsetY() - increment);
        break;
    case SB_PAGEUP:
        SetOffsetY(OffsetY() + scrollPage(Qt::Vertical));
        break;
    case SB_PAGEDOWN:
        SetOffsetY(OffsetY() - scrollPage(Qt::Vertical));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ChangeTreeStates(TLazyTreeState::tsThumbTracking, {});
        SetOffsetY(-TrackPos);
        break;
    case SB_TOP:
        SetOffsetY(0);
        break;
    case SB_BOTTOM:
        SetOffsetY(-int(RootNode()->TotalHeight));
        break;
    case SB_ENDSCROLL:
        ChangeTreeStates({}, TLazyTreeState::tsThumbTracking);
        UpdateScrollBars(true);
        break;
    }
    return true;
}

} // namespace vtree
