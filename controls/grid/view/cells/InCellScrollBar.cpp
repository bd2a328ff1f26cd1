// Scroll bars inside cells, for texts taller than their cell: painted at
// the cell's right edge with the text moved up by the position, and a live
// bar laid over the cell the mouse is on. Lines step by 10 pixels, pages by
// 100, and every step stays between 0 and the range less the page, where
// the text's last line meets the cell's bottom.
#include "controls/grid/view/cells/CellObjectState.h"
#include "controls/grid/view/paint/CellPaint.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/ScrollBarOption.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace controls {

using namespace platform;

namespace {

// These are the scroll codes InCellScroll takes; the live bar's slider actions are mapped onto
// them.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBTRACK = 5;

// The bar's last position: the text's end at the cell's bottom.
int lastPosition(const TScrollProp &prop) { return std::max(0, prop.Range - prop.PageSize); }

// The page step is at least 1 and a line is 10 pixels. Example: Range 300 and PageSize 120 give
// the positions 0 to 180.
void setUpBar(QScrollBar &bar, const TScrollProp &prop, int position)
{
    bar.setRange(0, lastPosition(prop));
    bar.setPageStep(std::max(1, prop.PageSize));
    bar.setSingleStep(10);
    bar.setValue(position);
}

} // namespace

// The deleter is defined here, where TCellObjectState is complete, so the grid's part pointer can
// free it.
void TExStringGrid::TPartDeleter::operator()(TCellObjectState *part) const { delete part; }

TExStringGrid::TPart<TCellObjectState> TExStringGrid::newCellObjects(TExStringGrid &)
{
    // Each grid gets its own state, starting with no hot button and no live bar.
    return TPart<TCellObjectState>(new TCellObjectState);
}

QScrollBar *TExStringGrid::InCellScrollBar() const { return cellObjects().Bar.data(); }

int TExStringGrid::inCellBarWidth() { return kInCellBarWidth; }

// Only scroll-bar cells whose text is taller than the page get a bar. One hidden PaintBar, made on
// first use, is set up again for each cell and drawn through the style at the cell's right edge.
// The cell rectangle then loses the bar's width, so text painted afterwards stays clear of it.
// Without a QPainter nothing is drawn.
void TExStringGrid::renderInCellScrollBar(TCellPaint &cell)
{
    if (!cell.graphic || cell.graphic->FCellType != ctScrollbar)
        return;
    const TScrollProp prop = GetScrollProp(cell.realCol.v, cell.row);
    if (prop.PageSize >= prop.Range)
        return;
    QPainter *painter = cell.canvas.painter();
    if (!painter)
        return;
    TCellObjectState &st = cellObjects();
    if (!st.PaintBar)
        st.PaintBar = std::make_unique<QScrollBar>(Qt::Vertical);
    QScrollBar &bar = *st.PaintBar;
    setUpBar(bar, prop, GetScrollPosition(cell.realCol.v, cell.row));
    const TRect r = cell.rect;
    // Resizing to the cell's height lets the style lay out the slider for this cell.
    bar.resize(kInCellBarWidth, std::max(1, r.Bottom - r.Top));
    QStyleOptionSlider option = platform::scrollBarStyleOption(bar);
    option.state |= QStyle::State_Enabled;
    option.rect = QRect(0, 0, kInCellBarWidth, r.Bottom - r.Top);
    // The painter is moved to the bar's device position, so the option's rectangle can start at
    // (0, 0); save and restore undo the move.
    const QPoint at = cell.canvas.toDevice(r.Right - kInCellBarWidth, r.Top);
    painter->save();
    painter->translate(at);
    bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, painter, &bar);
    painter->restore();
    cell.rect.Right -= kInCellBarWidth;
}

// The clip and the shift are set up only when the cell is scrolled. The text then moves up by the
// position and is clipped to the cell, so lines above it are cut off.
TCellScrollClip::TCellScrollClip(TExStringGrid &grid, TExStringGrid::TCellPaint &cell, TRect &textRect)
    : m_canvas(cell.canvas)
{
    const int position = grid.GetScrollPosition(cell.realCol.v, cell.row);
    if (position <= 0)
        return;
    m_saved = m_canvas.SaveDC();
    m_canvas.IntersectClipRect(cell.rect);
    textRect.Top -= position;
}

TCellScrollClip::~TCellScrollClip()
{
    // A DC is restored only when the constructor saved one, that is, when the position was above
    // 0.
    if (m_saved > 0)
        m_canvas.RestoreDC(m_saved);
}

// This works on the cell the live bar was last put over by hover. It returns false for an unknown
// code or when clamping leaves the position unchanged. Example: at 175 with a last position of
// 180, a line down clamps to 180 and returns true; the next line down clamps to 180 again and
// returns false.
bool TExStringGrid::InCellScroll(int Code, int Pos)
{
    TCellObjectState &st = cellObjects();
    const int col = st.ScrollCol.v;
    const int row = st.ScrollRow.v;
    if (!HasScrollBar(col, row))
        return false;
    const TScrollProp prop = GetScrollProp(col, row);
    const int old = GetScrollPosition(col, row);
    int position = old;
    switch (Code) {
    case SB_LINEUP:
        position = old - 10;
        break;
    case SB_LINEDOWN:
        position = old + 10;
        break;
    case SB_PAGEUP:
        position = old - 100;
        break;
    case SB_PAGEDOWN:
        position = old + 100;
        break;
    case SB_THUMBTRACK:
        position = Pos;
        break;
    default:
        return false;
    }
    position = std::clamp(position, 0, lastPosition(prop));
    if (position == old)
        return false;
    SetScrollPosition(col, row, position);
    // The handler hears the new position with the range 0 to Range; it is not limited to the last
    // reachable position.
    DoScrollCell(col, row, position, 0, prop.Range);
    return true;
}

void TExStringGrid::DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)
{
    if (OnScrollCell)
        OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

// Over the cell's right edge, inside its lines.
QRect TExStringGrid::inCellBarPlace(int ACol, int ARow) const
{
    // The bar stays inside the cell's grid lines: it is inset by the line width at the top, bottom
    // and right.
    const TRect cell = CellRect(ACol, ARow);
    const int line = GridLineWidth();
    return QRect(cell.Right - kInCellBarWidth - line, cell.Top + line, kInCellBarWidth,
                 std::max(1, cell.Bottom - cell.Top - 2 * line));
}

// The grid scrolled or changed under a live bar that the mouse has not
// left: it moves with its cell, or goes when the cell is out of view or
// has nothing left to scroll.
void TExStringGrid::keepInCellScrollBarInPlace()
{
    TCellObjectState &st = cellObjects();
    if (!st.BarHolder || st.BarHolder->isHidden())
        return;
    // ScrollCol is stored as a real column, so it is turned into the display column the visibility
    // checks need; ScrollRow is already a display row.
    const int col = st.ScrollCol.v >= 0 ? displOf(st.ScrollCol).v : -1;
    const TScrollProp prop = GetScrollProp(st.ScrollCol.v, st.ScrollRow.v);
    const int row = st.ScrollRow.v;
    // The upper bound TopRow + VisibleRowCount is included, so a partly shown row at the bottom
    // keeps its bar. Columns are checked the same way.
    const bool rowShown = row >= 0 && (row < FixedRows() || (row >= TopRow() && row <= TopRow() + VisibleRowCount()));
    const bool colShown = col >= 0 && (col < FixedCols() || (col >= LeftCol() && col <= LeftCol() + VisibleColCount()));
    // When the bar goes, the stored cell is cleared too, so InCellScroll finds no scroll-bar cell
    // until the mouse comes back.
    if (prop.PageSize < 0 || prop.PageSize >= prop.Range || !rowShown || !colShown) {
        st.BarHolder->hide();
        st.ScrollCol = TRealCol(-1);
        st.ScrollRow = TDisplRow(-1);
        return;
    }
    const QRect place = inCellBarPlace(col, row);
    // The holder and bar are resized only when the place has changed.
    if (st.BarHolder->geometry() != place) {
        st.BarHolder->setGeometry(place);
        st.Bar->setGeometry(0, 0, place.width(), place.height());
    }
}

// The live bar follows the mouse onto a scroll-bar cell and leaves any other.
void TExStringGrid::hoverInCellScrollBar(int ACol, int ARow)
{
    TCellObjectState &st = cellObjects();
    // The hovered display column is kept as a real column in the state.
    const TRealCol real = ACol >= 0 ? realOf(TDisplCol(ACol)) : TRealCol(-1);
    const int realCol = real.v;
    const bool onBar = ACol >= 0 && ARow >= 0 && HasScrollBar(realCol, ARow);
    const TScrollProp prop = onBar ? GetScrollProp(realCol, ARow) : TScrollProp{};
    // Leaving the cell, or a cell whose text fits, hides the bar and forgets the cell.
    if (!onBar || prop.PageSize >= prop.Range) {
        if (st.BarHolder)
            st.BarHolder->hide();
        st.ScrollCol = TRealCol(-1);
        st.ScrollRow = TDisplRow(-1);
        return;
    }
    st.ScrollCol = real;
    st.ScrollRow = TDisplRow(ARow);
    // The holder and bar are made once, as children of the grid, and then reused for every
    // scroll-bar cell.
    if (!st.BarHolder) {
        auto *holder = new QWidget(this);
        auto *bar = new QScrollBar(Qt::Vertical, holder);
        st.BarHolder = holder;
        st.Bar = bar;
        // Each slider action becomes a scroll code; a drag passes the slider's own position. After
        // InCellScroll has clamped and stored the position, the slider is set back to the stored
        // one, so it never shows a place beyond the last position.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
            platform::guarded([&] {
                int code = -1;
                switch (action) {
                case QAbstractSlider::SliderSingleStepSub:
                    code = SB_LINEUP;
                    break;
                case QAbstractSlider::SliderSingleStepAdd:
                    code = SB_LINEDOWN;
                    break;
                case QAbstractSlider::SliderPageStepSub:
                    code = SB_PAGEUP;
                    break;
                case QAbstractSlider::SliderPageStepAdd:
                    code = SB_PAGEDOWN;
                    break;
                case QAbstractSlider::SliderMove:
                    code = SB_THUMBTRACK;
                    break;
                default:
                    return;
                }
                InCellScroll(code, bar->sliderPosition());
                const TCellObjectState &now = cellObjects();
                bar->setSliderPosition(std::max(0, GetScrollPosition(now.ScrollCol.v, now.ScrollRow.v)));
            });
        });
    }
    const QRect place = inCellBarPlace(ACol, ARow);
    // The bar's signals stay blocked while it is set up for the new cell.
    const QSignalBlocker quiet(st.Bar.data());
    setUpBar(*st.Bar, prop, GetScrollPosition(realCol, ARow));
    // The holder is moved and shown only when it changed place or was hidden.
    if (st.BarHolder->geometry() != place || st.BarHolder->isHidden()) {
        st.BarHolder->setGeometry(place);
        st.Bar->setGeometry(0, 0, place.width(), place.height());
        st.BarHolder->show();
    }
}

} // namespace controls
