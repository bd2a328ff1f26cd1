// The Metro look's thin bars, and the grid's making and freeing of them.
#include "controls/grid/view/scrolling/MetroScrollBars.h"

#include "controls/grid/view/state/GridScrollState.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/WidgetColors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// One axis of the grid as a bar sees it: rows for the vertical bar,
// columns for the horizontal one.
struct TBarAxis {
    int count = 0;
    int fixed = 0;
    int visible = 0;
    // The first scrollable row (column) in view: TopRow or LeftCol.
    int first = 0;
    int trailing = 0; // fixed footers (right columns) at the far end
    int extent = 0;   // the bar's own length
};

// extent is whatever the caller passes. pressAt and dragTo pass 0, as they only use the counts.
TBarAxis axisOf(const TExStringGrid &g, bool vertical, int extent)
{
    if (vertical)
        return {g.RowCount(), g.FixedRows(), g.VisibleRowCount(), g.TopRow(), g.FixedFooters(), extent};
    return {g.ColCount(), g.FixedCols(), g.VisibleColCount(), g.LeftCol(), g.FixedRightCols(), extent};
}

int sizeOf(const TExStringGrid &g, bool vertical, int index)
{
    return vertical ? g.RowHeights(index) : g.ColWidths(index);
}

void scrollTo(TExStringGrid &g, bool vertical, int first)
{
    if (vertical)
        g.setTopRow(first);
    else
        g.setLeftCol(first);
}

} // namespace

TScrollControl::TScrollControl(TExStringGrid *grid, int direction) : QWidget(grid), FDirection(direction)
{
    // place() finds the horizontal bar by this name.
    setObjectName(direction == 0 ? QStringLiteral("vscrlctrl") : QStringLiteral("hscrlctrl"));
    // Not opaque: what the control does not draw shows the cells beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    // Each resize of the grid reaches eventFilter, which places the bar along the new edge.
    grid->installEventFilter(this);
    place();
    show();
}

void TScrollControl::setColor(platform::TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    update();
}

// The result is null when the parent is not a string grid, and each caller checks for that.
TExStringGrid *TScrollControl::Grid() const { return qobject_cast<TExStringGrid *>(parentWidget()); }

int TScrollControl::TrackStart() const
{
    const TExStringGrid *g = Grid();
    if (!g)
        return 0;
    const bool vertical = FDirection == 0;
    int start = 0;
    const int fixed = vertical ? g->FixedRows() : g->FixedCols();
    // Example: two fixed rows of 20 and 24 pixels start the track at 44.
    for (int i = 0; i < fixed; ++i)
        start += sizeOf(*g, vertical, i);
    return start;
}

int TScrollControl::TrackLength() const
{
    const TExStringGrid *g = Grid();
    if (!g)
        return 0;
    const bool vertical = FDirection == 0;
    const TBarAxis a = axisOf(*g, vertical, vertical ? height() : width());
    int length = a.extent - TrackStart();
    // The loop starts no lower than the fixed rows, so a row counted at the start is not
    // subtracted again. Example: count 10, fixed 1, trailing 2 subtracts rows 8 and 9.
    for (int i = std::max(a.fixed, a.count - a.trailing); i < a.count; ++i)
        length -= sizeOf(*g, vertical, i);
    return length;
}

bool TScrollControl::GetThumb(int &Position, int &Size) const
{
    Position = 0;
    Size = 0;
    const TExStringGrid *g = Grid();
    if (!g)
        return false;
    const bool vertical = FDirection == 0;
    const TBarAxis a = axisOf(*g, vertical, vertical ? height() : width());
    // Without scrollable rows the offset has nothing to divide by.
    if (a.count - a.fixed <= 0 || a.count - a.fixed <= a.visible)
        return false;
    const double track = TrackLength();
    // The thumb counts rows (columns), also where the window's bars size
    // their thumbs by pixels.
    const double share = double(a.visible) / a.count;
    const double offset = double(a.first - a.fixed) / (a.count - a.fixed);
    // Example: count 100, fixed 1, visible 20, first 41, track 400 and start 20 give a size of 80
    // and an offset of 40/99. That is 162 pixels, so the position is 182.
    Position = TrackStart() + int(std::lround(track * offset));
    // The thumb is never shorter than 20 pixels. The next lines pull it back so its end stays
    // within the bar.
    Size = std::max(20, int(std::lround(track * share)));
    if (Position + Size > a.extent)
        Position = a.extent - Size;
    return true;
}

void TScrollControl::paintEvent(QPaintEvent *)
{
    const platform::TWidgetColors colors(*this);
    int position = 0;
    int size = 0;
    if (!GetThumb(position, size))
        return;
    QPainter painter(this);
    const QColor color = platform::toQColor(FColor);
    // The thumb is FScrollWidth (4) of the bar's Thickness (6) wide, drawn from the bar's left
    // (top) edge. Pixels outside the thumb are left unpainted.
    if (FDirection == 0)
        painter.fillRect(QRect(0, position, FScrollWidth, size), color);
    else
        painter.fillRect(QRect(position, 0, size, FScrollWidth), color);
}

void TScrollControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    platform::guarded([&] { pressAt(FDirection == 0 ? p.y() : p.x()); });
}

void TScrollControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    platform::guarded([&] { dragTo(FDirection == 0 ? p.y() : p.x()); });
}

void TScrollControl::mouseReleaseEvent(QMouseEvent *) { FDownOnScroller = false; }

void TScrollControl::pressAt(int pos)
{
    TExStringGrid *g = Grid();
    int position = 0;
    int size = 0;
    if (!g || !GetThumb(position, size))
        return;
    const bool vertical = FDirection == 0;
    const TBarAxis a = axisOf(*g, vertical, 0);
    int first = a.first;
    // A press before the thumb goes back a page, but not into the fixed rows. A press after it
    // goes forward a page, up to count - visible. Example: first 41 and visible 20 give 21 or 61.
    if (pos < position)
        first = std::max(a.fixed, a.first - a.visible);
    else if (pos >= position + size)
        first = std::min(a.first + a.visible, a.count - a.visible);
    else {
        // A press on the thumb only records where the drag began. dragTo measures from FDownPos
        // and FDownRow.
        FDownOnScroller = true;
        FDownPos = pos;
        FDownRow = a.first;
        return;
    }
    scrollTo(*g, vertical, first);
}

void TScrollControl::dragTo(int pos)
{
    TExStringGrid *g = Grid();
    if (!FDownOnScroller || !g)
        return;
    const bool vertical = FDirection == 0;
    const TBarAxis a = axisOf(*g, vertical, 0);
    // The first row (column) is the unit of the drag: a bar no longer than
    // it has no length to drag along.
    const int span = (vertical ? height() : width()) - sizeOf(*g, vertical, 0);
    if (span <= 0)
        return;
    const int moved = int(std::lround(double(pos - FDownPos) / span * a.count));
    const int first = std::max(a.fixed, std::min(moved + FDownRow, a.count - a.visible));
    scrollTo(*g, vertical, first);
}

bool TScrollControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // Returning false lets the grid handle each of its events as well.
    return false;
}

void TScrollControl::place()
{
    QWidget *grid = parentWidget();
    if (!grid)
        return;
    if (FDirection == 0) {
        // The bottom bar takes the corner, as the bottom edge is aligned first.
        const auto *other = grid->findChild<TScrollControl *>(QStringLiteral("hscrlctrl"), Qt::FindDirectChildrenOnly);
        // The vertical bar stops Thickness short of the bottom only when a horizontal bar exists
        // as a direct child. The horizontal bar always spans the full width.
        const int bottom = other ? Thickness : 0;
        setGeometry(grid->width() - Thickness, 0, Thickness, std::max(0, grid->height() - bottom));
    } else {
        setGeometry(0, grid->height() - Thickness, grid->width(), Thickness);
    }
}

// --- the grid's side -------------------------------------------------------------------------

TScrollControl *TExStringGrid::VertScrollControl() const { return scrolling().VertBar; }

TScrollControl *TExStringGrid::HorzScrollControl() const { return scrolling().HorzBar; }

void TExStringGrid::CreateScrollControls()
{
    TGridScrolling &s = scrolling();
    if (!s.HorzBar)
        s.HorzBar = new TScrollControl(this, 1);
    if (!s.VertBar)
        s.VertBar = new TScrollControl(this, 0);
}

void TExStringGrid::FreeScrollControls()
{
    TGridScrolling &s = scrolling();
    // data() is null once a bar has been destroyed, and deleting null does nothing. The pointers
    // are cleared afterwards so CreateScrollControls makes new bars.
    delete s.VertBar.data();
    delete s.HorzBar.data();
    s.VertBar = nullptr;
    s.HorzBar = nullptr;
}

} // namespace controls
