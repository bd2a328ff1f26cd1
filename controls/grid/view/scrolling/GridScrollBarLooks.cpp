// The string grid's scroll bar settings: the bar look (the window's bars or
// the thin Metro bars), thumbs sized by pixels, and what the grid does
// with a bar's messages: scroll hints while a thumb is dragged and
// scrolling along with it.
//
// The flat bar calls of the old common controls are not here, and the grid
// behaves as it does wherever they are missing: ssFlat and ssEncarta keep
// the window's bars as ssNormal does, and ScrollColor and ScrollWidth,
// which only style flat bars, are kept for the settings that read them. (A
// style sheet on the bars could draw them flat, in that colour and width.)
//
// Qt's bars take any range, so the window's bars count rows and columns
// (pixels with ScrollProportional) instead of a fixed position range of 0
// to 127: the thumb's share and place come from the range itself, and a
// bar position names its row or column without scaling.
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/view/scrolling/MetroScrollBars.h"
#include "controls/grid/view/state/GridScrollState.h"

#include "platform/HandlerGuard.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace controls {

void TExStringGrid::TPartDeleter::operator()(TGridScrolling *part) const
{
    // The window's hooks reach into this part: the grid stops asking them.
    if (part != nullptr && part->windowHooks)
        part->windowHooks->parent()->removeEventFilter(part->windowHooks);
    delete part;
}

TExStringGrid::TPart<TGridScrolling> TExStringGrid::newScrolling(TExStringGrid &)
{
    return TPart<TGridScrolling>(new TGridScrolling);
}

TScrollType TExStringGrid::ScrollType() const { return scrolling().ScrollType; }

void TExStringGrid::setScrollType(TScrollType value)
{
    TGridScrolling &s = scrolling();
    s.ScrollType = value;
    if (value == ssMetro) {
        CreateScrollControls();
        setScrollBars(ssNone);
    } else if (s.VertBar || s.HorzBar) {
        FreeScrollControls();
        setScrollBars(ssBoth);
    }
}

platform::TColor TExStringGrid::ScrollColor() const { return scrolling().ScrollColor; }

void TExStringGrid::setScrollColor(platform::TColor value) { scrolling().ScrollColor = value; }

int TExStringGrid::ScrollWidth() const { return scrolling().ScrollWidth; }

void TExStringGrid::setScrollWidth(int value) { scrolling().ScrollWidth = value; }

bool TExStringGrid::ScrollProportional() const { return scrolling().ScrollProportional; }

void TExStringGrid::setScrollProportional(bool value)
{
    scrolling().ScrollProportional = value;
    if (value) {
        UpdateVertScrollProportion();
        UpdateHorzScrollProportion();
        return;
    }
    // Back to bars of whole rows and columns, as the grid sets them.
    syncScrollBars();
}

namespace {

// Where each row (column) from the first scrolled one starts, in pixels
// from that one's start, lines included.
struct TPixelAxis {
    const TAxisSizes &sizes;
    int first; // the first scrolled index
    std::int64_t line;
    std::int64_t at(int index) const { return sizes.span(first, index) + std::int64_t(index - first) * line; }
    // The last index that starts at or before the pixel, within first..last.
    int startingBefore(std::int64_t pixel, int last) const
    {
        int lo = first;
        int hi = std::max(first, last);
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (at(mid) <= pixel)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }
    // The index a bar value moved from current's place points at: any move
    // goes at least one index on, in its direction. The last index stands
    // at the bar's end.
    int moved(std::int64_t pixel, int current, int last, std::int64_t end) const
    {
        const std::int64_t from = current >= last ? end : at(current);
        if (pixel == from)
            return current;
        const int before = startingBefore(pixel, last);
        if (pixel > from)
            return std::min(last, std::max(current + 1, before));
        const int after = at(before) == pixel ? before : before + 1;
        return std::max(first, std::min(current - 1, after));
    }
};

} // namespace

namespace {

TPixelAxis pixelAxis(const TAxisSizes &sizes, int fixedCount, int line) { return {sizes, fixedCount, line}; }

} // namespace

bool TExStringGrid::BarPixels(bool Vertical, TBarPixels &Bar) const
{
    const TGridScrolling &s = scrolling();
    if (Loading() || IsDesigning() || !s.ScrollProportional || s.ScrollLock)
        return false;
    const int count = Vertical ? RowCount() : ColCount();
    const int fixedCount = Vertical ? FixedRows() : FixedCols();
    if ((Vertical ? VisibleRowCount() : VisibleColCount()) + fixedCount >= count)
        return false;
    const TAxisSizes &sizes = Vertical ? rowSizes() : colSizes();
    const TPixelAxis axis = pixelAxis(sizes, fixedCount, LineWidth());
    const std::int64_t fixed = axis.line + sizes.offset(fixedCount) + fixedCount * axis.line;
    const std::int64_t total = axis.line + axis.at(count);
    if (total == 0)
        return false;
    // Columns that overhang the grid by a few pixels keep the bar as it is.
    if (!Vertical && fixed + total - width() < 5)
        return false;
    const int last = std::max(fixedCount, Vertical ? MaxTopRow() : MaxLeftCol());
    const int first = Vertical ? TopRow() : LeftCol();
    Bar.view = Vertical ? height() - fixed - GridFooterHeight() : width() - fixed;
    Bar.end = std::max(axis.at(last), total - Bar.view);
    Bar.position = first >= last ? Bar.end : axis.at(first);
    return true;
}

int TExStringGrid::BarFirstAtPixel(bool Vertical, std::int64_t Pixel) const
{
    const int fixedCount = Vertical ? FixedRows() : FixedCols();
    const TPixelAxis axis = pixelAxis(Vertical ? rowSizes() : colSizes(), fixedCount, LineWidth());
    return axis.startingBefore(Pixel, std::max(fixedCount, Vertical ? MaxTopRow() : MaxLeftCol()));
}

// The bar takes the pixels BarPixels gives, so that the thumb's size and
// place follow the real sizes.
void TExStringGrid::setBarPixels(QScrollBar *bar, const TBarPixels &pixels)
{
    const std::int64_t limit = INT_MAX / 4;
    withBarsQuiet([&] {
        bar->setRange(0, int(std::min(pixels.end, limit)));
        bar->setPageStep(int(std::clamp<std::int64_t>(pixels.view, 1, limit)));
        bar->setSingleStep(std::max(1, DefaultRowHeight()));
        bar->setValue(int(std::min(pixels.position, limit)));
    });
}

void TExStringGrid::UpdateVertScrollProportion()
{
    TBarPixels pixels;
    if (BarPixels(true, pixels))
        setBarPixels(verticalBar(), pixels);
}

void TExStringGrid::UpdateHorzScrollProportion()
{
    TBarPixels pixels;
    if (BarPixels(false, pixels))
        setBarPixels(horizontalBar(), pixels);
}

int TExStringGrid::GridBarTopRow(int value) const
{
    TBarPixels pixels;
    if (!BarPixels(true, pixels))
        return TBaseGrid::GridBarTopRow(value);
    const TPixelAxis axis = pixelAxis(rowSizes(), FixedRows(), LineWidth());
    return axis.moved(value, TopRow(), std::max(FixedRows(), MaxTopRow()), verticalBar()->maximum());
}

int TExStringGrid::GridBarLeftCol(int value) const
{
    TBarPixels pixels;
    if (!BarPixels(false, pixels))
        return TBaseGrid::GridBarLeftCol(value);
    const TPixelAxis axis = pixelAxis(colSizes(), FixedCols(), LineWidth());
    return axis.moved(value, LeftCol(), std::max(FixedCols(), MaxLeftCol()), horizontalBar()->maximum());
}

// The grid set its bars again (a scroll, a size, rows added): the thumbs
// take their pixel share again and the Metro bars follow.
void TExStringGrid::GridScrollBarsSynced()
{
    verticalBar()->setSingleStep(1);
    horizontalBar()->setSingleStep(1);
    UpdateVertScrollProportion();
    UpdateHorzScrollProportion();
    const TGridScrolling &s = scrolling();
    if (s.VertBar)
        s.VertBar->update();
    if (s.HorzBar)
        s.HorzBar->update();
}

void TExStringGrid::GridVertScrollMessage(int Code, int Pos)
{
    const int row = GridBarTopRow(Pos);
    if (ScrollHints() == shVertical || ScrollHints() == shBoth) {
        if (Code == SB_ENDSCROLL)
            hideScrollHint();
        else if (Code == SB_THUMBTRACK) {
            QString text = QStringLiteral("Row : ") + QString::number(row);
            if (OnScrollHint)
                OnScrollHint(this, row, text);
            showScrollHint(text);
        }
    }
    if (Code == SB_THUMBTRACK && ScrollSynch())
        setTopRow(row);
    // A fixed background picture needs nothing here: while one is placed
    // a scroll paints the cells again instead of moving them.
}

void TExStringGrid::GridHorzScrollMessage(int Code, int Pos)
{
    const int col = GridBarLeftCol(Pos);
    if (ScrollHints() == shHorizontal || ScrollHints() == shBoth) {
        if (Code == SB_ENDSCROLL)
            hideScrollHint();
        else if (Code == SB_THUMBTRACK) {
            QString text = QStringLiteral("Col : ") + QString::number(col);
            if (OnScrollHint)
                OnScrollHint(this, col, text);
            showScrollHint(text);
        }
    }
    if (Code == SB_THUMBTRACK && ScrollSynch())
        setLeftCol(col);
    // Without fixed columns the editor would be scrolled over the cells.
    if (FixedCols() == 0 && col >= Col() && EditorMode())
        HideEditor();
}

} // namespace controls
