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
// The window's bars keep the cell grid's positions 0 to 127 with thumbs
// sized by pixels too: the page grows until the thumb's share of the track
// is the share of the scrolled pixels in view, and a position still points
// at the row or column the cell grid scales it to.
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/view/scrolling/MetroScrollBars.h"
#include "controls/grid/view/state/GridScrollState.h"

#include "platform/HandlerGuard.h"

#include <QScrollBar>

#include <algorithm>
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
    // Back to thumbs of the bars' own size, as the cell grid sets them.
    syncScrollBars();
}

bool TExStringGrid::ProportionalBar(bool Vertical, TProportionalBar &Bar) const
{
    const TGridScrolling &s = scrolling();
    if (Loading() || IsDesigning() || !s.ScrollProportional || s.ScrollLock)
        return false;
    const int count = Vertical ? RowCount() : ColCount();
    const int fixedCount = Vertical ? FixedRows() : FixedCols();
    if ((Vertical ? VisibleRowCount() : VisibleColCount()) + fixedCount >= count)
        return false;
    const TAxisSizes &sizes = Vertical ? rowSizes() : colSizes();
    // The line the layout puts between rows (none where the cells draw their
    // own lines): the rows' pitch is their size and this line.
    const std::int64_t line = LineWidth();
    // The line before the first and one after each row (column) of from..to-1.
    const auto span = [&](int from, int to) { return line + sizes.span(from, to) + std::int64_t(to - from) * line; };
    const std::int64_t fixed = span(0, fixedCount);
    const std::int64_t total = span(fixedCount, count);
    const std::int64_t above = span(fixedCount, Vertical ? TopRow() : LeftCol());
    // A footer panel covers the rows at the bottom as if the grid ended above it.
    const std::int64_t extent = Vertical ? height() - GridFooterHeight() : width();
    if (total == 0)
        return false;
    // Columns that overhang the grid by a few pixels keep the bar as it is.
    if (!Vertical && fixed + total - extent < 5)
        return false;
    const float r = std::max(0.0f, float(extent - fixed) / float(total));
    if (r >= 0.9999f)
        return false;
    Bar.nMax = int(std::trunc((127 + r) / (1 - r)));
    Bar.nPage = Bar.nMax - 126;
    if (extent < total)
        Bar.nPos = int(std::trunc(double(above) / double(total - extent) * 128));
    else
        Bar.nPos = Vertical ? 127 : horizontalBar()->value();
    return true;
}

// The bar keeps positions 0..127 (nMax - nPage + 1) and takes the page and
// position; a thumb held by the pointer stays under it.
void TExStringGrid::setProportionalBar(QScrollBar *bar, const TProportionalBar &Bar)
{
    withBarsQuiet([&] {
        bar->setRange(0, Bar.nMax - Bar.nPage + 1);
        bar->setPageStep(Bar.nPage);
        if (!bar->isSliderDown())
            bar->setValue(Bar.nPos);
    });
}

void TExStringGrid::UpdateVertScrollProportion()
{
    TProportionalBar bar;
    if (ProportionalBar(true, bar))
        setProportionalBar(verticalBar(), bar);
}

void TExStringGrid::UpdateHorzScrollProportion()
{
    TProportionalBar bar;
    if (ProportionalBar(false, bar))
        setProportionalBar(horizontalBar(), bar);
}

// The grid set its bars again (a scroll, a size, rows added): the thumbs
// take their pixel share again and the Metro bars follow.
void TExStringGrid::GridScrollBarsSynced()
{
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
