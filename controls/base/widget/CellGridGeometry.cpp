// Where the cell grid's cells are: the current cell and the selection,
// scrolling by whole cells with the scroll bars in step, cell rectangles and
// hit testing, and the pixels a change repaints.
#include "controls/base/widget/CellGrid.h"

#include "controls/base/MulDiv.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace controls {

using platform::TRect;

namespace {

// Clamping to half the int range keeps the sum of two results, such as a start plus a size, from
// overflowing an int. For example, a 64-bit pixel sum of 3,000,000,000 comes back as INT_MAX / 2.
int clampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2)); }

// The range lo..hi of current-cell positions along an axis; a grid without
// scrollable entries keeps its current cell on the last one there is.
std::pair<int, int> currentRange(int fixed, int count)
{
    // For example, with 1 fixed entry and 5 entries the range is 1..4. With 2 fixed and 2 entries
    // it is 1..1, and with 0 entries it is 0..0.
    if (fixed <= count - 1)
        return {fixed, count - 1};
    const int only = std::max(0, count - 1);
    return {only, only};
}

} // namespace

QSize TCellGrid::sizeHint() const
{
    // Each axis wants the sizes of its entries plus one line per entry, never more than 800
    // pixels. For example, 10 columns of 64 with a 1-pixel line want 650, and 20 such columns are
    // held at 800.
    const auto extent = [](const TAxisSizes &axis, int lineWidth) {
        return clampToInt(std::min<std::int64_t>(axis.total() + std::int64_t{axis.count()} * lineWidth, 800));
    };
    return {extent(m_cols, m_lineWidth), extent(m_rows, m_lineWidth)};
}

// --- current cell and selection ---------------------------------------------------

void TCellGrid::setCol(int col) { MoveColRow(col, Row(), true, true); }

void TCellGrid::setRow(int row) { MoveColRow(Col(), row, true, true); }

TGridRect TCellGrid::Selection() const
{
    // Anchor and current cell may stand at any corner, so the rectangle is rebuilt from their
    // smaller and larger coordinates.
    TGridRect r{std::min(m_anchor.X, m_current.X), std::min(m_anchor.Y, m_current.Y), std::max(m_anchor.X, m_current.X),
                std::max(m_anchor.Y, m_current.Y)};
    // A row selection spans every scrollable column. With no scrollable columns, Right stays on
    // m_fixedCols.
    if (m_options.testFlag(goRowSelect)) {
        r.Left = m_fixedCols;
        r.Right = std::max(m_fixedCols, ColCount() - 1);
    }
    return r;
}

void TCellGrid::setSelection(const TGridRect &rect)
{
    // The old rectangle is taken before anything moves, so both the old and the new selection get
    // repainted.
    const TGridRect before = Selection();
    // On an empty grid, or when OnSelectCell refuses the cell, nothing changes. moveCurrent has
    // set the anchor to the current cell, and the line after overwrites it with the far corner.
    if (!moveCurrent(rect.Left, rect.Top, true, true))
        return;
    const auto [loX, hiX] = currentRange(m_fixedCols, ColCount());
    const auto [loY, hiY] = currentRange(m_fixedRows, RowCount());
    // The far corner is held to the same range the current cell keeps, so Selection never names a
    // cell that does not exist.
    m_anchor = {std::clamp(rect.Right, loX, hiX), std::clamp(rect.Bottom, loY, hiY)};
    invalidateSelection(before);
    invalidateSelection(Selection());
}

void TCellGrid::ParkSelection()
{
    const TGridRect before = Selection();
    // The editor is closed first, while Col() and Row() still name its cell, so its text is stored
    // there.
    HideEditor();
    // One past the last column and row, the selection covers no cell: invalidateSelection finds an
    // empty range there and paints nothing.
    m_current = m_anchor = {ColCount(), RowCount()};
    invalidateSelection(before);
}

void TCellGrid::clampCurrent()
{
    const auto [loX, hiX] = currentRange(m_fixedCols, ColCount());
    const auto [loY, hiY] = currentRange(m_fixedRows, RowCount());
    m_current = {std::clamp(m_current.X, loX, hiX), std::clamp(m_current.Y, loY, hiY)};
    m_anchor = {std::clamp(m_anchor.X, loX, hiX), std::clamp(m_anchor.Y, loY, hiY)};
    // std::max keeps the clamp's upper bound at or above the fixed count when nothing can scroll.
    m_topLeft = {std::clamp(m_topLeft.X, m_fixedCols, std::max(m_fixedCols, MaxLeftCol())),
                 std::clamp(m_topLeft.Y, m_fixedRows, std::max(m_fixedRows, MaxTopRow()))};
}

// A refused or impossible move is dropped silently here.
void TCellGrid::MoveColRow(int col, int row, bool moveAnchor, bool show) { moveCurrent(col, row, moveAnchor, show); }

bool TCellGrid::moveCurrent(int col, int row, bool moveAnchor, bool show)
{
    const auto [loX, hiX] = currentRange(m_fixedCols, ColCount());
    const auto [loY, hiY] = currentRange(m_fixedRows, RowCount());
    // The ranges above are harmless for zero counts (0..0), but no cell exists to move to.
    if (ColCount() == 0 || RowCount() == 0)
        return false;
    col = std::clamp(col, loX, hiX);
    row = std::clamp(row, loY, hiY);
    const bool moves = col != m_current.X || row != m_current.Y;
    // The handler is only asked when the cell actually changes; staying on the same cell is always
    // accepted.
    if (moves && !CanSelectCell(col, row))
        return false;
    const TGridRect before = Selection();
    // This is read before HideEditor clears m_editorMode; afterwards it would always be false.
    const bool reopen = m_editorMode && moves && m_options.testFlag(goAlwaysShowEditor);
    // HideEditor writes the text to Col(), Row(), so it must run while those still name the old
    // cell.
    if (moves)
        HideEditor();
    m_current = {col, row};
    if (moveAnchor)
        m_anchor = m_current;
    if (show)
        scrollIntoView(col, row);
    // The old area is repainted to remove its highlight and the new one to draw it.
    invalidateSelection(before);
    invalidateSelection(Selection());
    if (reopen || (m_options.testFlag(goAlwaysShowEditor) && Focused()))
        ShowEditor();
    return true;
}

bool TCellGrid::CanSelectCell(int col, int row)
{
    bool canSelect = true;
    // The handler may set canSelect to false; with no handler every cell can be selected.
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

// The grid counts as focused while its own editor holds the focus.
bool TCellGrid::Focused() const { return hasFocus() || (m_editorWidget != nullptr && m_editorWidget->hasFocus()); }

// --- scrolling --------------------------------------------------------------------

int TCellGrid::ClientWidth() const
{
    // isVisibleTo(this) checks the bar's own visibility against the grid, so the width is right
    // even before the grid is shown.
    return std::max(0, width() - (m_vertBar->isVisibleTo(this) ? m_vertBar->sizeHint().width() : 0));
}

int TCellGrid::ClientHeight() const
{
    return std::max(0, height() - (m_horzBar->isVisibleTo(this) ? m_horzBar->sizeHint().height() : 0));
}

int TCellGrid::fixedColsExtent() const
{
    // offset(n) serves here as the pixels of the first n entries, and each entry adds one line.
    // For example, 2 fixed columns of 20 with a 1-pixel line give 42.
    return clampToInt(m_cols.offset(m_fixedCols) + std::int64_t{m_fixedCols} * m_lineWidth);
}

int TCellGrid::fixedRowsExtent() const
{
    return clampToInt(m_rows.offset(m_fixedRows) + std::int64_t{m_fixedRows} * m_lineWidth);
}

int TCellGrid::colLeft(int col) const
{
    if (col < m_fixedCols)
        return clampToInt(m_cols.offset(col) + std::int64_t{col} * m_lineWidth);
    // A scrolled column is measured from LeftCol after the fixed band. For example, with a fixed
    // extent of 42, LeftCol 5, columns of 64 and a 1-pixel line, column 7 starts at 42 + 128 + 2 =
    // 172. Columns before LeftCol come out left of the band.
    return clampToInt(fixedColsExtent() + m_cols.offset(col) - m_cols.offset(LeftCol())
                      + std::int64_t{col - LeftCol()} * m_lineWidth);
}

int TCellGrid::rowTop(int row) const
{
    if (row < m_fixedRows)
        return clampToInt(m_rows.offset(row) + std::int64_t{row} * m_lineWidth);
    return clampToInt(fixedRowsExtent() + m_rows.offset(row) - m_rows.offset(TopRow())
                      + std::int64_t{row - TopRow()} * m_lineWidth);
}

// How many entries from first fit wholly into available pixels.
int TCellGrid::fittingCount(const TAxisSizes &axis, int first, int available) const
{
    // Entries only add pixels, so fits is true up to some k and false beyond it. The search finds
    // that k, and rounding mid up lets lo advance.
    const auto fits = [&](int k) { return axis.span(first, first + k) + std::int64_t{k} * m_lineWidth <= available; };
    int lo = 0;
    int hi = std::max(0, axis.count() - first);
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // For example, with 200 pixels, columns of 64 and a 1-pixel line, 3 fit (195 pixels) and 4 do
    // not (260). Negative available gives 0.
    return lo;
}

// The smallest first entry from which every remaining entry fits.
int TCellGrid::maxFirst(const TAxisSizes &axis, int fixedCount, int available, int end) const
{
    // end leaves out trailing entries, such as footer rows; a negative end takes them all.
    const int count = end < 0 ? axis.count() : std::min(end, axis.count());
    if (count <= fixedCount)
        return fixedCount;
    const auto fits = [&](int first) {
        return axis.span(first, count) + std::int64_t{count - first} * m_lineWidth <= available;
    };
    int lo = fixedCount;
    // hi starts at the last entry, so that entry is the answer even when it alone does not fit.
    int hi = count - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    // For example, with 10 entries of 64, a 1-pixel line, 1 fixed entry and 200 pixels, the last
    // three take 195, so the result is 7.
    return lo;
}

int TCellGrid::VisibleColCount() const
{
    if (ColCount() <= m_fixedCols)
        return 0;
    // At least one column counts as visible even when none fits wholly.
    return std::max(1, fittingCount(m_cols, LeftCol(), ClientWidth() - fixedColsExtent()));
}

int TCellGrid::VisibleRowCount() const
{
    if (RowCount() <= m_fixedRows)
        return 0;
    const int fits = fittingCount(m_rows, TopRow(), ClientHeight() - fixedRowsExtent() - GridFooterHeight());
    // Footer rows are kept out of both the space and the count of scrolled rows.
    return std::max(1, std::min(fits, RowCount() - GridFooterRows() - TopRow()));
}

int TCellGrid::MaxTopRow() const
{
    return maxFirst(m_rows, m_fixedRows, ClientHeight() - fixedRowsExtent() - GridFooterHeight(),
                    RowCount() - GridFooterRows());
}

int TCellGrid::MaxLeftCol() const { return maxFirst(m_cols, m_fixedCols, ClientWidth() - fixedColsExtent()); }

void TCellGrid::setLeftCol(int col) { changeTopLeft(col, TopRow()); }

void TCellGrid::setTopRow(int row) { changeTopLeft(LeftCol(), row); }

void TCellGrid::changeTopLeft(int leftCol, int topRow)
{
    leftCol = std::clamp(leftCol, m_fixedCols, std::max(m_fixedCols, ColCount() - 1));
    // Both are held to the scrollable entries; std::max covers grids with no scrollable entries.
    topRow = std::clamp(topRow, m_fixedRows, std::max(m_fixedRows, RowCount() - 1));
    // Rows kept out of the scrolled area are never scrolled to.
    if (GridFooterRows() > 0)
        topRow = std::min(topRow, std::max(m_fixedRows, MaxTopRow()));
    if (leftCol == LeftCol() && topRow == TopRow())
        return;
    // Rows only moving up or down are moved in the kept picture; just the
    // rows coming into view are painted.
    const int kept = std::max(topRow, TopRow());
    const int before = rowTop(kept);
    const bool vertical = leftCol == LeftCol();
    // syncScrollBars, placeEditor and the second rowTop call all read the new top-left, so it is
    // stored first.
    m_topLeft = {leftCol, topRow};
    syncScrollBars();
    placeEditor();
    // A horizontal move, or a shift that cannot be blitted, repaints the whole grid.
    if (!vertical || !scrollRetained(rowTop(kept) - before))
        InvalidateGrid();
    GridTopLeftChanged();
}

void TCellGrid::GridTopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCellGrid::scrollIntoView(int col, int row)
{
    // The smallest scroll that shows the cell wholly (or from its start when
    // it is larger than the view).
    const auto first = [this](const TAxisSizes &axis, int index, int fixedCount, int current, int available) {
        if (index < fixedCount)
            return current;
        // A cell before the view becomes the first one shown.
        if (index < current)
            return index;
        int lo = current;
        int hi = index;
        const auto fits = [&](int f) {
            return axis.span(f, index + 1) + std::int64_t{index + 1 - f} * m_lineWidth <= available;
        };
        if (fits(current))
            return current;
        // For example, from first 2 to row 9 with rows of 21 pixels (line included) and 100 pixels
        // of space, 4 rows fit, so the first row becomes 6.
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (fits(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    changeTopLeft(first(m_cols, col, m_fixedCols, LeftCol(), ClientWidth() - fixedColsExtent()),
                  first(m_rows, row, m_fixedRows, TopRow(), ClientHeight() - fixedRowsExtent()));
}

void TCellGrid::layoutScrollBars()
{
    const bool allowV = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    const bool allowH = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    const int barW = m_vertBar->sizeHint().width();
    const int barH = m_horzBar->sizeHint().height();
    bool showV = false;
    bool showH = false;
    // A bar's visibility shrinks the space of the other axis. The second pass catches a vertical
    // bar that is needed only because the horizontal bar has appeared.
    for (int pass = 0; pass < 2; ++pass) {
        // A bar shows only when some scrollable entry can become the first one shown, that is,
        // when maxFirst is past the fixed count.
        showV = allowV
                && maxFirst(m_rows, m_fixedRows, height() - (showH ? barH : 0) - fixedRowsExtent() - GridFooterHeight(),
                            RowCount() - GridFooterRows())
                       > m_fixedRows;
        showH = allowH && maxFirst(m_cols, m_fixedCols, width() - (showV ? barW : 0) - fixedColsExtent()) > m_fixedCols;
    }
    m_vertBar->setVisible(showV);
    m_horzBar->setVisible(showH);
    // Each bar is shortened by the other's thickness when both show, so they do not overlap in the
    // corner.
    m_vertBar->setGeometry(width() - barW, 0, barW, height() - (showH ? barH : 0));
    m_horzBar->setGeometry(0, height() - barH, width() - (showV ? barW : 0), barH);
    const TGridCoord before = m_topLeft;
    // A size change can leave the top-left beyond its new limits; clampCurrent pulls it back, and
    // the check below repaints and notifies when that happens.
    clampCurrent();
    syncScrollBars();
    placeEditor();
    if (!(before == m_topLeft)) {
        InvalidateGrid();
        GridTopLeftChanged();
    }
}

int TCellGrid::barSteps(bool vertical) const
{
    // These are the positions a view can scroll through. For example, MaxTopRow 7 with 1 fixed row
    // gives 6 steps.
    return vertical ? std::max(0, MaxTopRow() - m_fixedRows) : std::max(0, MaxLeftCol() - m_fixedCols);
}

int TCellGrid::barPosition(bool vertical) const
{
    const int steps = barSteps(vertical);
    const int first = vertical ? TopRow() - m_fixedRows : LeftCol() - m_fixedCols;
    // The first scrolled index is scaled to 0..kBarEnd. For example, with 6 steps and TopRow 4
    // (index 3 past the fixed row), the value is half of kBarEnd.
    return steps == 0 ? 0 : std::clamp(MulDiv(first, kBarEnd, steps), 0, kBarEnd);
}

// The scale runs to the last top row (left column) the view can take, so
// that the end of the bar shows the last rows even where their heights
// differ.
int TCellGrid::GridBarTopRow(int value) const { return m_fixedRows + MulDiv(value, barSteps(true), kBarEnd); }

// For columns, a value of kBarEnd gives MaxLeftCol and 0 gives the first scrollable column.
int TCellGrid::GridBarLeftCol(int value) const { return m_fixedCols + MulDiv(value, barSteps(false), kBarEnd); }

void TCellGrid::syncScrollBars()
{
    // m_syncingBars stays raised for the whole update and is lowered before GridScrollBarsSynced
    // is called.
    m_syncingBars = true;
    const bool tracking = m_options.testFlag(goThumbTracking);
    for (QScrollBar *bar : {m_vertBar, m_horzBar}) {
        const bool vertical = bar == m_vertBar;
        // A grid with nothing to scroll gets a range of 0..0.
        bar->setRange(0, barSteps(vertical) > 0 ? kBarEnd : 0);
        // A thumb of its own size: how much of the grid shows is the
        // proportional thumbs' business.
        bar->setPageStep(0);
        // The value is not overwritten while the user drags the thumb.
        if (!bar->isSliderDown())
            bar->setValue(barPosition(vertical));
        bar->setTracking(tracking);
    }
    m_syncingBars = false;
    GridScrollBarsSynced();
}

void TCellGrid::barStepped(QScrollBar *bar, int action)
{
    const bool vertical = bar == m_vertBar;
    const int page = std::max(1, vertical ? VisibleRowCount() : VisibleColCount());
    int by = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        by = 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        by = -1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        by = page;
        break;
    case QAbstractSlider::SliderPageStepSub:
        by = -page;
        break;
    default:
        // Only steps and pages are handled here; other slider actions are left alone.
        return;
    }
    // The upper end stops at the last top row that can be scrolled to; changeTopLeft clamps the
    // lower end.
    if (vertical)
        changeTopLeft(LeftCol(), std::min(TopRow() + by, std::max(m_fixedRows, MaxTopRow())));
    else
        changeTopLeft(std::min(LeftCol() + by, std::max(m_fixedCols, MaxLeftCol())), TopRow());
    // The bar's own step is dropped: it lands where the grid set it for the
    // new top row (a descendant's thumbs may stand elsewhere than the scale).
    withBarsQuiet([&] { bar->setSliderPosition(bar->value()); });
}

// --- geometry -------------------------------------------------------------------

TRect TCellGrid::CellRect(int col, int row) const
{
    // A cell gets an empty rect when it is out of range, scrolled off before the view, or starts
    // past the client area. A cell cut off at the right or bottom keeps its full size.
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return {};
    if (col >= m_fixedCols && col < LeftCol())
        return {};
    if (row >= m_fixedRows && row < TopRow())
        return {};
    const int x = colLeft(col);
    const int y = rowTop(row);
    if (x >= ClientWidth() || y >= ClientHeight())
        return {};
    return platform::Bounds(x, y, m_cols.size(col), m_rows.size(row));
}

// The entry whose cell or following line holds pixel pos; -1 for none.
int TCellGrid::indexAtPixel(const TAxisSizes &axis, int fixedCount, int first, int pos) const
{
    const auto start = [&](int i) {
        // The start of entry i counts the lines of all entries before it. A scrolled entry counts
        // from first, after the fixed band.
        return i < fixedCount ? axis.offset(i) + std::int64_t{i} * m_lineWidth
                              : axis.offset(fixedCount) + std::int64_t{fixedCount} * m_lineWidth + axis.span(first, i)
                                    + std::int64_t{i - first} * m_lineWidth;
    };
    if (pos < 0)
        return -1;
    // A pixel inside the fixed band is searched among the fixed entries, any other among the
    // scrolled entries from first on.
    const bool inFixed = pos < axis.offset(fixedCount) + std::int64_t{fixedCount} * m_lineWidth;
    int lo = inFixed ? 0 : first;
    int hi = inFixed ? fixedCount - 1 : axis.count() - 1;
    // Past the last entry's trailing line there is no entry. lo > hi when the range searched is
    // empty.
    if (lo > hi || pos >= start(hi) + axis.size(hi) + m_lineWidth)
        return -1;
    // The search finds the last entry that starts at or before pos. For example, with columns of
    // 64 and a 1-pixel line starting at 0, 65 and 130, pixel 130 gives 2 and pixel 129, the line,
    // gives 1.
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (start(mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TGridCoord TCellGrid::MouseCoord(int x, int y) const
{
    // Pixels over the scroll bars hit no cell.
    if (x >= ClientWidth() || y >= ClientHeight())
        return {-1, -1};
    const int col = indexAtPixel(m_cols, m_fixedCols, LeftCol(), x);
    const int row = indexAtPixel(m_rows, m_fixedRows, TopRow(), y);
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

void TCellGrid::MouseToCell(int x, int y, int &col, int &row) const
{
    const TGridCoord c = MouseCoord(x, y);
    col = c.X;
    row = c.Y;
}

// --- repainting -------------------------------------------------------------------

void TCellGrid::requestRepaint(const QRect &rect)
{
    // The asked-for area is collected in m_requested as well as passed to Qt's update.
    m_requested |= rect;
    update(rect);
}

bool TCellGrid::scrollRetained(int dy)
{
    // It returns false when the grid is hidden or GridCanScrollByBlit refuses, and the caller then
    // repaints everything.
    if (!isVisible() || !GridCanScrollByBlit())
        return false;
    // Only the area below the fixed rows moves; the header rows stay put.
    const int top = fixedRowsExtent();
    const QRect area(0, top, ClientWidth(), ClientHeight() - top);
    // A border ring's sides are the same all the way down and move with the
    // rows unharmed; only its bottom edge stays where it is.
    const int inset = GridBlitInset();
    const QRect moved = area & rect().adjusted(0, 0, 0, -inset);
    // With no shift, or one as tall as the area, nothing of the old picture survives the move.
    if (moved.isEmpty() || dy == 0 || std::abs(dy) >= moved.height())
        return false;
    m_retained.scroll(moved, dy);
    // The moved pixels count as still valid, so painting can skip them.
    m_scrolledValid |= moved;
    // The shown pixels move too, so that only the rows that came in are
    // presented again; where Qt cannot move them it asks for the whole rect,
    // which the retained image still answers without painting the rows.
    m_requested |= area;
    scroll(0, dy, moved);
    // The edges left out of the move are painted again with the rows.
    requestRepaint(QRegion(area).subtracted(moved).boundingRect());
    return true;
}

void TCellGrid::invalidateRect(const TRect &rect)
{
    if (isVisible() && !platform::IsRectEmpty(rect)) {
        // The rect grows by the line width to take in the lines after the cell.
        const QRect r = platform::toQRect(rect).adjusted(0, 0, m_lineWidth, m_lineWidth);
        // Leaving the valid region makes the repaint draw these pixels fresh rather than reuse the
        // moved ones.
        m_scrolledValid -= r;
        requestRepaint(r);
    }
}

void TCellGrid::InvalidateCell(int col, int row)
{
    if (isVisible())
        invalidateRect(CellRect(col, row));
}

void TCellGrid::InvalidateRow(int row)
{
    if (!isVisible() || row < 0 || row >= RowCount())
        return;
    // The whole width is taken, fixed columns included, along with the line below the row.
    const QRect r(0, rowTop(row), width(), m_rows.size(row) + m_lineWidth);
    m_scrolledValid -= r;
    requestRepaint(r);
}

void TCellGrid::InvalidateCol(int col)
{
    if (!isVisible() || col < 0 || col >= ColCount())
        return;
    const QRect r(colLeft(col), 0, m_cols.size(col) + m_lineWidth, height());
    m_scrolledValid -= r;
    requestRepaint(r);
}

void TCellGrid::InvalidateGrid()
{
    if (isVisible()) {
        // After this no moved pixel counts as valid, so the whole picture is drawn again.
        m_scrolledValid = QRegion();
        requestRepaint(rect());
    }
}

void TCellGrid::invalidateSelection(const TGridRect &rect)
{
    if (!isVisible())
        return;
    // The pixels along one axis that the index range covers on screen.
    const auto span = [this](int from, int to, int fixedCount, int first, auto startOf, auto sizeOf) {
        from = std::max(from, 0);
        // A range starting in the scrolled part before first starts drawing at first.
        int begin = from < fixedCount ? startOf(from) : startOf(std::max(from, first));
        // An end hidden before first is cut back to the last fixed entry. For example, with 1
        // fixed entry and first 5, the range 2..3 becomes empty and 0..3 covers only entry 0.
        if (to < first && to >= fixedCount)
            to = fixedCount - 1;
        if (to < from)
            return std::pair{0, 0};
        return std::pair{begin, startOf(to) + sizeOf(to) + m_lineWidth};
    };
    const auto [x0, x1] = span(
        rect.Left, std::min(rect.Right, ColCount() - 1), m_fixedCols, LeftCol(), [this](int c) { return colLeft(c); },
        [this](int c) { return m_cols.size(c); });
    const auto [y0, y1] = span(
        rect.Top, std::min(rect.Bottom, RowCount() - 1), m_fixedRows, TopRow(), [this](int r) { return rowTop(r); },
        [this](int r) { return m_rows.size(r); });
    // An empty range on either axis paints nothing.
    if (x1 > x0 && y1 > y0) {
        const QRect r(x0, y0, x1 - x0, y1 - y0);
        m_scrolledValid -= r;
        requestRepaint(r);
    }
}

void TCellGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Bar visibility, the clamped top-left and the editor's place all depend on the new size.
    layoutScrollBars();
}

} // namespace controls
