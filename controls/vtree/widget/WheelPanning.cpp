// Automatic scrolling near the edges (rubber band, drags) and wheel panning
// with the middle button. Both step on one timer; nothing waits in a loop.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include "controls/vtree/widget/TreeMouse.h"

#include "controls/vtree/TreeErrors.h"
#include "platform/draw/Resources.h"

#include <QBitmap>
#include <QPainter>

#include <limits>
#include <utility>

namespace vtree {

namespace {

// Further than this from the panning start, the view moves.
constexpr int panningDeadZone = 8;
// Milliseconds between panning steps on the shared scroll timer.
constexpr int panningInterval = 20;

// The panning picture on its own little window, its magenta background cut away.
class TPanningWindow : public QWidget {
public:
    // A frameless tool-tip window owned by the tree, so it floats above everything without taking
    // focus from it.
    TPanningWindow(QWidget *Owner, const QImage &Picture)
        : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_picture(Picture)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // 32 by 32 pixels; StartWheelPanning subtracts 16 from each coordinate so the picture is
        // centred on the pointer.
        setFixedSize(32, 32);
        // In Qt's terms the magenta pixels are the masked ones: they are cut away.
        if (!m_picture.isNull())
            setMask(QBitmap::fromImage(m_picture.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

// One timer serves both edge scrolling and panning. It is made on first use without a Qt parent
// and owned by m_mouse, and connecting it with the viewport as context keeps the slot from running
// after the viewport is gone.
QTimer &TBaseLazyTreeWidget::scrollTimer()
{
    if (!m_mouse->ScrollTimer) {
        m_mouse->ScrollTimer.reset(new QTimer());
        QObject::connect(m_mouse->ScrollTimer.get(), &QTimer::timeout, viewport(), [this] { AutoScrollTimerFired(); });
    }
    return *m_mouse->ScrollTimer;
}

// StopAutoScroll runs before tsWheelPanning is set, because it leaves the timer alone while
// panning. The picture shows the axes that can scroll, and the vertical one when neither can.
// Grabbing the mouse lets moves far outside the viewport keep steering the pan.
void TBaseLazyTreeWidget::StartWheelPanning(QPoint Position)
{
    StopAutoScroll();
    ChangeTreeStates({TLazyTreeState::tsWheelPanning, TLazyTreeState::tsWheelScrolling}, {});
    const bool both = CanScrollHorizontally() && CanScrollVertically();
    const QString picture = both                      ? QStringLiteral("LT_MOVEALL")
                            : CanScrollHorizontally() ? QStringLiteral("LT_MOVEEW")
                                                      : QStringLiteral("LT_MOVENS");
    const QImage image = platform::loadResourceImage(picture);
    LT_ASSERT(!image.isNull(), assertions::invalidPanningImage);
    m_mouse->PanningWindow.reset(new TPanningWindow(this, image));
    m_mouse->PanningWindow->move(viewport()->mapToGlobal(Position) - QPoint(16, 16));
    m_mouse->PanningWindow->show();
    m_mouse->LastMousePos = Position;
    setFocus(Qt::MouseFocusReason);
    viewport()->grabMouse();
    UpdatePanningCursor(Position);
    scrollTimer().start(panningInterval);
}

// Does nothing unless panning. The cursor name is cleared so the next pan sets its cursor afresh
// rather than matching a stale name.
void TBaseLazyTreeWidget::StopWheelPanning()
{
    if (!IsWheelPanning())
        return;
    if (m_mouse->ScrollTimer)
        m_mouse->ScrollTimer->stop();
    viewport()->releaseMouse();
    ChangeTreeStates({}, {TLazyTreeState::tsWheelPanning, TLazyTreeState::tsWheelScrolling});
    m_mouse->PanningWindow.reset();
    m_mouse->PanningCursor.clear();
    viewport()->unsetCursor();
}

// Distances count from LastClickPos. Inside the dead zone the cursor shows the scrollable axes.
// Outside it, a vertical letter comes before a horizontal one. Example, both axes scrollable: dx
// 20, dy 30 gives "SE", so LT_MOVESE. dx -20, dy 5 gives only "W". A move past the zone along an
// axis that cannot scroll leaves no letter and falls back to EW or NS.
void TBaseLazyTreeWidget::UpdatePanningCursor(QPoint P)
{
    const int dx = P.x() - m_mouse->LastClickPos.x();
    const int dy = P.y() - m_mouse->LastClickPos.y();
    const bool horizontal = CanScrollHorizontally();
    const bool vertical = CanScrollVertically();
    QString name;
    if (std::abs(dx) <= panningDeadZone && std::abs(dy) <= panningDeadZone) {
        name = horizontal && vertical ? QStringLiteral("LT_MOVEALL")
               : horizontal           ? QStringLiteral("LT_MOVEEW")
                                      : QStringLiteral("LT_MOVENS");
    } else {
        QString direction;
        if (vertical && dy < -panningDeadZone)
            direction += QLatin1Char('N');
        else if (vertical && dy > panningDeadZone)
            direction += QLatin1Char('S');
        if (horizontal && dx < -panningDeadZone)
            direction += QLatin1Char('W');
        else if (horizontal && dx > panningDeadZone)
            direction += QLatin1Char('E');
        name = QStringLiteral("LT_MOVE") + direction;
        if (direction.isEmpty())
            name = horizontal ? QStringLiteral("LT_MOVEEW") : QStringLiteral("LT_MOVENS");
    }
    // Loading the cursor again is skipped while the name stays the same.
    if (name == m_mouse->PanningCursor)
        return;
    m_mouse->PanningCursor = name;
    viewport()->setCursor(platform::loadResourceCursor(name));
}

// Panning qualifies unless the header is busy. Otherwise toAutoScroll must be on and the mouse
// must be selecting, dragging, or over an active drop target.
bool TBaseLazyTreeWidget::CanAutoScroll() const
{
    const bool panning = IsWheelPanning();
    if (!(panning || toOption(TLTAutoOption::toAutoScroll)) || HeaderBusy())
        return false;
    return IsMouseSelecting() || dropTargetActive() || TreeStates().contains(TLazyTreeState::tsVCLDragging) || panning;
}

// While panning, directions come from the offset to LastClickPos beyond the dead zone, with no
// delay. Otherwise each edge band is one default node height wide. With height 18 and client width
// 300, x below 18 scrolls left only when already scrolled, and x of 282 or more scrolls right only
// when content lies beyond. OffsetY is zero or negative, so up needs OffsetY below 0.
TScrollDirections TBaseLazyTreeWidget::DetermineScrollDirections(QPoint P, bool DuringDragOver)
{
    TScrollDirections directions;
    if (!CanAutoScroll())
        return directions;
    if (IsWheelPanning()) {
        const QPoint delta = P - m_mouse->LastClickPos;
        if (delta.x() < -panningDeadZone)
            directions.include(TScrollDirection::sdLeft);
        if (delta.x() > panningDeadZone)
            directions.include(TScrollDirection::sdRight);
        if (delta.y() < -panningDeadZone)
            directions.include(TScrollDirection::sdUp);
        if (delta.y() > panningDeadZone)
            directions.include(TScrollDirection::sdDown);
        return directions;
    }
    const int zone = int(DefaultNodeHeight());
    // How far the view is from the left end, in either reading direction.
    const int scrolledX = effectiveOffsetX();
    if (P.x() < zone && scrolledX > 0)
        directions.include(TScrollDirection::sdLeft);
    if (P.x() >= ClientWidth() - zone && ClientWidth() + scrolledX < RangeX())
        directions.include(TScrollDirection::sdRight);
    if (P.y() < zone && OffsetY() < 0)
        directions.include(TScrollDirection::sdUp);
    if (P.y() >= ClientHeight() - zone && ClientHeight() - OffsetY() < RangeY())
        directions.include(TScrollDirection::sdDown);
    // Over the tree, edge scrolling waits a while before it begins.
    m_mouse->WaitingDirections = {};
    // The first time a direction is found, the clock starts. Until AutoScrollDelay has passed, the
    // directions are parked in WaitingDirections and an empty set is returned. A pointer outside
    // the viewport, when not dragging over it, scrolls at once.
    if (!directions.empty() && (DuringDragOver || viewport()->rect().contains(P))) {
        if (!m_mouse->DragScrollStart.isValid())
            m_mouse->DragScrollStart.start();
        if (m_mouse->DragScrollStart.elapsed() < qint64(AutoScrollDelay()))
            std::swap(directions, m_mouse->WaitingDirections);
    }
    return directions;
}

// Panning drives its own steps from the timer, so pointer moves do not change its directions here.
void TBaseLazyTreeWidget::UpdateAutoScroll(QPoint P)
{
    if (IsWheelPanning())
        return;
    m_mouse->ScrollDirections = DetermineScrollDirections(P, false);
    // A pointer that stays in an edge band while the wait runs scrolls when
    // the scroll timer, started here, has measured the wait.
    if (m_mouse->ScrollDirections.empty() && m_mouse->WaitingDirections.empty()) {
        StopAutoScroll();
    } else if (!TreeStates().contains(TLazyTreeState::tsScrollPending)
               && !TreeStates().contains(TLazyTreeState::tsScrolling)) {
        ChangeTreeStates(TLazyTreeState::tsScrollPending, {});
        scrollTimer().start(int(AutoScrollDelay()));
    }
}

// The timer keeps running while panning, since panning steps on it too.
void TBaseLazyTreeWidget::StopAutoScroll()
{
    if (m_mouse->ScrollTimer && !IsWheelPanning())
        m_mouse->ScrollTimer->stop();
    ChangeTreeStates({}, {TLazyTreeState::tsScrolling, TLazyTreeState::tsScrollPending});
}

// The first firing after the delay switches the timer to the repeat interval, turns pending into
// scrolling, and takes over directions that were parked while waiting.
void TBaseLazyTreeWidget::AutoScrollTimerFired()
{
    if (TreeStates().contains(TLazyTreeState::tsScrollPending)) {
        CancelTreeHint();
        scrollTimer().start(int(AutoScrollInterval()));
        ChangeTreeStates(TLazyTreeState::tsScrolling, TLazyTreeState::tsScrollPending);
        if (m_mouse->ScrollDirections.empty())
            std::swap(m_mouse->ScrollDirections, m_mouse->WaitingDirections);
    }
    AutoScrollStep(m_mouse->LastMousePos);
}

// The amount per tick works like this. When panning, it is the distance past the dead zone: 30
// pixels from the start moves 22. Inside the viewport, it is one increment, capped by the extent.
// Outside, it is the increment times the distance past the edge: with increment 18, a pointer 5
// pixels above the top moves 90.
bool TBaseLazyTreeWidget::AutoScrollStep(QPoint P)
{
    const bool panning = IsWheelPanning();
    if (panning)
        m_mouse->ScrollDirections = DetermineScrollDirections(P, false);
    const bool inside = viewport()->rect().contains(P);
    bool scrolled = false;
    // Outside the viewport only a rubber band or panning scrolls; drags scroll only from the edge
    // bands.
    if (TreeStates().contains(TLazyTreeState::tsDrawSelecting) || inside || panning) {
        auto amount = [&](int increment, int distance, int extent) {
            if (panning)
                return std::max(0, std::abs(distance) - panningDeadZone);
            const int step = std::min(increment, extent);
            return inside ? step : step * std::max(1, std::abs(distance));
        };
        const int incY = int(ScrollBarOptions().VerticalIncrement());
        const int incX = int(ScrollBarOptions().HorizontalIncrement());
        const QPoint fromStart = P - m_mouse->LastClickPos;
        int dx = 0;
        int dy = 0;
        TScrollDirections &dirs = m_mouse->ScrollDirections;
        if (dirs.contains(TScrollDirection::sdUp))
            dy = amount(incY, panning ? fromStart.y() : P.y(), ClientHeight());
        else if (dirs.contains(TScrollDirection::sdDown))
            dy = -amount(incY, panning ? fromStart.y() : P.y() - ClientHeight(), ClientHeight());
        // A sideways step is not held to the client width.
        const int unlimited = std::numeric_limits<int>::max();
        if (dirs.contains(TScrollDirection::sdLeft))
            dx = amount(incX, panning ? fromStart.x() : P.x(), unlimited);
        else if (dirs.contains(TScrollDirection::sdRight))
            dx = -amount(incX, panning ? fromStart.x() : P.x() - ClientWidth(), unlimited);
        // A direction at its end is dropped.
        if (dy > 0 && OffsetY() == 0)
            dirs.exclude(TScrollDirection::sdUp), dy = 0;
        if (dy < 0 && ClientHeight() - OffsetY() >= RangeY())
            dirs.exclude(TScrollDirection::sdDown), dy = 0;
        const int scrolledX = effectiveOffsetX();
        if (dx > 0 && scrolledX == 0)
            dirs.exclude(TScrollDirection::sdLeft), dx = 0;
        if (dx < 0 && ClientWidth() + scrolledX >= RangeX())
            dirs.exclude(TScrollDirection::sdRight), dx = 0;
        // Right to left, the offset grows towards the left end.
        if (UseRightToLeftAlignment())
            dx = -dx;
        if (dx != 0 || dy != 0) {
            // The rubber band's old rectangle is kept so that, after the scroll, only the change
            // between it and the new one is applied.
            if (TreeStates().contains(TLazyTreeState::tsDrawSelecting)) {
                const QRect old = m_mouse->NewSelRect;
                scrolled = ApplyOffsetXY({OffsetX() + dx, OffsetY() + dy}, DefaultScrollUpdateFlags);
                if (UpdateSelectionRect(P))
                    HandleDrawSelection(old, m_mouse->NewSelRect);
            } else if (!dropTargetActive()) {
                scrolled = ApplyOffsetXY({OffsetX() + dx, OffsetY() + dy}, DefaultScrollUpdateFlags);
            }
        }
    }
    // With no directions left, edge scrolling ends here. Panning keeps its timer so that moving
    // out of the dead zone again resumes it.
    if (m_mouse->ScrollDirections.empty() && !panning) {
        if (m_mouse->ScrollTimer)
            m_mouse->ScrollTimer->stop();
        ChangeTreeStates({}, {TLazyTreeState::tsScrolling, TLazyTreeState::tsScrollPending});
    }
    return scrolled;
}

} // namespace vtree
