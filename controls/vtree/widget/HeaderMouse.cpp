// The header's mouse: hot tracking, pressing and clicking columns, resizing
// a column on its splitter or the header on its lower edge, dragging a
// column to a new position, double-click fitting, the right-click menus and
// Escape cancelling whatever runs. Points named P are client points (the
// header spans y -Height .. 0); events get header-relative points.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/HeaderInteraction.h"
#include "controls/vtree/widget/HeaderPainting.h"
#include "controls/vtree/widget/HeaderPopupMenu.h"
#include "controls/vtree/widget/SharedImages.h"
#include "controls/vtree/widget/TreeScrollState.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace vtree {

namespace {

// How often the header looks whether the mouse still holds its columns.
constexpr unsigned headerWatchInterval = 50;

constexpr THeaderStates trackingStates{THeaderState::hsColumnWidthTracking,
                                       THeaderState::hsColumnWidthTrackPending,
                                       THeaderState::hsHeightTracking,
                                       THeaderState::hsHeightTrackPending,
                                       THeaderState::hsDragging,
                                       THeaderState::hsDragPending};
TMouseButton mouseButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// Whether the mouse has a column of the header hovered, pressed or clicked.
bool holdsMouseColumns(const TLazyTreeColumns &Columns)
{
    return Columns.HoverIndex() != NoColumn || Columns.DownIndex() != NoColumn || Columns.ClickIndex() != NoColumn;
}

} // namespace

void TTreePartDeleter::operator()(THeaderInteraction *Part) const { delete Part; }

THeaderInteraction::THeaderInteraction(QWidget *Owner) : DragImage(Owner)
{
    DragImage.SetFade(false);
    // The header's bias is the byte 206, kept in the signed brightness
    // offset as every bias is: -50, a slightly darkened picture.
    DragImage.SetPreBlendBias(std::int8_t(std::uint8_t(206)));
    DragImage.SetPostBlendBias(0);
    DragImage.SetTransparency(140);
}

TTreePart<THeaderInteraction> TBaseLazyTreeWidget::newHeaderInteraction(QWidget *Owner)
{
    return TTreePart<THeaderInteraction>(new THeaderInteraction(Owner));
}

platform::TImageList *TBaseLazyTreeWidget::HeaderImages() const { return m_headerInteraction->Images; }
QMenu *TBaseLazyTreeWidget::HeaderPopupMenu() const { return m_headerInteraction->PopupMenu; }
void TBaseLazyTreeWidget::SetHeaderPopupMenu(QMenu *Value) { m_headerInteraction->PopupMenu = Value; }
const QMenu *TBaseLazyTreeWidget::AutoColumnPopupMenu() const { return m_headerInteraction->AutoMenu; }
TLTDragImage *TBaseLazyTreeWidget::headerDragImage() const { return &m_headerInteraction->DragImage; }
TColumnIndex TBaseLazyTreeWidget::HeaderDragIndex() const { return m_headerInteraction->DragIndex; }
TColumnIndex TBaseLazyTreeWidget::HeaderDropTarget() const { return m_headerInteraction->DropTarget; }
bool TBaseLazyTreeWidget::HeaderDropBefore() const { return m_headerInteraction->DropBefore; }

TShiftState TBaseLazyTreeWidget::headerShiftState(Qt::KeyboardModifiers Modifiers) const
{
    TShiftState shift;
    if (Modifiers & Qt::ShiftModifier)
        shift += TShiftStateItem::ssShift;
    if (Modifiers & Qt::ControlModifier)
        shift += TShiftStateItem::ssCtrl;
    if (Modifiers & Qt::AltModifier)
        shift += TShiftStateItem::ssAlt;
    return shift;
}

TShiftState TBaseLazyTreeWidget::CurrentShiftState() const
{
    return headerShiftState(QApplication::keyboardModifiers());
}

TColumnIndex TBaseLazyTreeWidget::HeaderColumnAt(QPoint P) const { return FHeader.Columns().ColumnFromPosition(P); }

// Asked on every mouse move over the header: the offset is read in place;
// only a right-to-left tree works out a shift.
THeaderPlacement TBaseLazyTreeWidget::headerPlacement() const
{
    const int shift = UseRightToLeftAlignment() ? rightToLeftColumnShift() : 0;
    return {m_scroll->EffectiveOffsetX, shift};
}

bool TBaseLazyTreeWidget::headerSplitterColumnAt(QPoint P)
{
    TLazyTreeColumns &columns = FHeader.Columns();
    if (columns.Count() == 0)
        return false;
    columns.FTrackIndex = NoColumn;
    const int tolerance = FHeader.SplitterHitTolerance();
    const int beyond = int(std::lround(0.6 * tolerance));
    const int fixedWidth = columns.GetVisibleFixedWidth();
    const std::vector<TColumnIndex> &order = columns.PositionToIndex();
    if (UseRightToLeftAlignment()) {
        // A column's reading end is its left edge: the walk goes from the
        // left, and the zone reaches further out on the left.
        const int shift = rightToLeftColumnShift();
        int edge = shift - EffectiveOffsetX();
        for (const TColumnIndex index : order) {
            const TLazyTreeColumn &column = columns[index];
            if (!column.Options().contains(TLTColumnOption::coVisible))
                continue;
            const bool fixed = column.Options().contains(TLTColumnOption::coFixed);
            const int left = fixed ? column.UnscrolledLeft() + shift : edge;
            edge += column.Width();
            if (!fixed && P.x() < fixedWidth)
                continue;
            if (!(left - beyond < P.x() && P.x() < left + (tolerance - beyond)))
                continue;
            if (!columns.CanResizeAtSplitter(P, index))
                continue;
            columns.FTrackIndex = index;
            m_headerInteraction->TrackPoint = QPoint(left + column.Width(), P.y());
            return true;
        }
        return false;
    }
    int edge = RangeX() - EffectiveOffsetX();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const TLazyTreeColumn &column = columns[*it];
        if (!column.Options().contains(TLTColumnOption::coVisible))
            continue;
        const bool fixed = column.Options().contains(TLTColumnOption::coFixed);
        const int right = fixed ? column.UnscrolledLeft() + column.Width() : edge;
        edge -= column.Width();
        if (!fixed && P.x() < fixedWidth)
            continue;
        if (!(right - (tolerance - beyond) < P.x() && P.x() < right + beyond))
            continue;
        if (!columns.CanResizeAtSplitter(P, *it))
            continue;
        columns.FTrackIndex = *it;
        m_headerInteraction->TrackPoint = QPoint(right - column.Width(), P.y());
        return true;
    }
    return false;
}

bool TBaseLazyTreeWidget::headerSplitterAreaContains(QPoint P) const
{
    // The strip's last two rows and the rows' first two: the header's
    // rectangle reaches two pixels further down, its lower edge excluded.
    return FHeader.Options().contains(TLTHeaderOption::hoVisible) && P.y() >= -2 && P.y() < 2 && P.x() >= 0
           && P.x() < viewport()->width();
}

bool TBaseLazyTreeWidget::headerContains(QPoint P) const
{
    return FHeader.Options().contains(TLTHeaderOption::hoVisible) && P.y() >= -FHeader.Height() && P.y() < 0
           && P.x() >= 0 && P.x() < viewport()->width();
}

bool TBaseLazyTreeWidget::InColumnSplitter(QPoint P)
{
    if (!FHeader.Options().contains(TLTHeaderOption::hoColumnResize) || !FHeader.FindSplitterColumn(P))
        return false;
    if (FHeader.InHeader(P))
        return true;
    const TLazyTreeColumns &columns = FHeader.Columns();
    const TColumnIndex tracked = columns.FTrackIndex;
    const TColumnIndex next = columns.GetNextVisibleColumn(tracked);
    return columns[tracked].Options().contains(TLTColumnOption::coFixed) && columns.IsValidColumn(next)
           && !columns[next].Options().contains(TLTColumnOption::coFixed) && P.y() <= RangeY();
}

bool TBaseLazyTreeWidget::CanResizeHeaderHeight(QPoint P)
{
    return FHeader.QueryCanSplitterResizeHeader(P, FHeader.Options().contains(TLTHeaderOption::hoHeightResize));
}

bool TBaseLazyTreeWidget::trackHoverColumn(QPoint P)
{
    TLazyTreeColumns &columns = FHeader.Columns();
    // The lookup's "none found" is kept as it is: it differs from the "no
    // column" a reset leaves, so the first move onto empty room is a change.
    const TColumnIndex column = HeaderColumnAt(P);
    if (column == columns.FHoverIndex)
        return false;
    // Only the cells whose look changes are drawn again; no column has none.
    FHeader.invalidateColumn(columns.FHoverIndex);
    FHeader.invalidateColumn(column);
    columns.FHoverIndex = column;
    return true;
}

TColumnIndex TBaseLazyTreeWidget::trackPressedColumn(QPoint Header)
{
    TLazyTreeColumns &columns = FHeader.Columns();
    const TColumnIndex column = HeaderColumnAt(Header);
    if (columns.IsValidColumn(column) && column != columns.FDownIndex
        && columns[column].Options().containsAll({TLTColumnOption::coAllowClick, TLTColumnOption::coEnabled})) {
        // The press moves from one cell to the other; with none pressed
        // before, the pressed cell is all that changes.
        FHeader.invalidateColumn(columns.FDownIndex);
        columns.FDownIndex = column;
        const auto &glyphs = m_headerInteraction->GlyphRects;
        const int fixedWidth = columns.GetVisibleFixedWidth();
        const QPoint absolute(Header.x() < fixedWidth ? Header.x() : Header.x() + EffectiveOffsetX(), Header.y());
        columns.FCheckBoxHit = columns[column].CheckBox() && std::size_t(column) < glyphs.size()
                               && glyphs[std::size_t(column)].contains(absolute);
        FHeader.invalidateColumn(column);
    }
    return column;
}

TCursor TBaseLazyTreeWidget::ownCursor() const
{
    if (!testAttribute(Qt::WA_SetCursor))
        return crDefault;
    const Qt::CursorShape shape = cursor().shape();
    return shape == Qt::BitmapCursor ? crDefault : TCursor(shape);
}

bool TBaseLazyTreeWidget::headerCursorAt(QPoint P, QCursor &Cursor)
{
    const bool onHeightSplitter = FHeader.InHeaderSplitterArea(P) && CanResizeHeaderHeight(P);
    const bool onColumnSplitter = InColumnSplitter(P);
    if (!onHeightSplitter && !onColumnSplitter)
        return false;
    // From the tree's own cursor: the height's only where the header lets
    // its height be pulled; a handler that allows it elsewhere chooses.
    TCursor cursor = ownCursor();
    if (onHeightSplitter && FHeader.Options().contains(TLTHeaderOption::hoHeightResize))
        cursor = crHeaderHeightSplit;
    else if (onColumnSplitter)
        cursor = crHeaderColumnSplit;
    QueryHeaderCursor(cursor);
    // The default, or a number that names no cursor, leaves the tree's own.
    const std::optional<QCursor> named = cursor == crDefault ? std::nullopt : treeCursor(cursor);
    if (!named)
        return false;
    Cursor = *named;
    return true;
}

void TBaseLazyTreeWidget::updateHeaderCursor(QPoint Client)
{
    if (!m_headerStrip)
        return;
    if (FHeader.States().containsAny(trackingStates))
        return;
    QCursor cursor;
    if (headerCursorAt(Client, cursor))
        m_headerStrip->setCursor(cursor);
    else
        m_headerStrip->unsetCursor();
}

bool TBaseLazyTreeWidget::headerMessage(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::NonClientAreaMouseButtonPress:
        headerPress(static_cast<const QMouseEvent &>(*Event));
        return true;
    case QEvent::NonClientAreaMouseMove:
        headerMove(static_cast<const QMouseEvent &>(*Event));
        return true;
    case QEvent::NonClientAreaMouseButtonRelease:
        headerRelease(static_cast<const QMouseEvent &>(*Event));
        return true;
    case QEvent::NonClientAreaMouseButtonDblClick:
        headerDoubleClick(static_cast<const QMouseEvent &>(*Event));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return clientHeaderMouse(static_cast<const QMouseEvent &>(*Event));
    case QEvent::Leave:
        // A column's hint goes with the mouse.
        if (!IsRectEmpty(LastHintRect()) && LastHintRect().Top < 0)
            CancelTreeHint();
        // Leaving the header lets go of its hovered, pressed and clicked
        // column, as a move off it does; a menu popped up over the header
        // keeps the column it was opened for.
        if (!FHeader.States().containsAny(trackingStates) && !QApplication::activePopupWidget()
            && holdsMouseColumns(FHeader.Columns()))
            letGoOfMouseColumns();
        return false;
    case QEvent::Wheel: {
        // The header is part of the tree's window: its wheel scrolls the rows,
        // which takes a hint away as the wheel over them does.
        ForwardWheelToRows(static_cast<const QWheelEvent &>(*Event));
        return true;
    }
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent &>(*Event).key() == Qt::Key_Escape && cancelHeaderStates();
    case QEvent::ToolTip: {
        // The strip's point in client coordinates, above the rows.
        // Answered here, hint or none, as over the rows.
        const QPoint at = static_cast<const QHelpEvent &>(*Event).pos();
        ShowHintAt(QPoint(at.x(), at.y() - FHeader.Height()));
        return true;
    }
    case QEvent::FocusOut:
        cancelHeaderStates();
        return false;
    default:
        return false;
    }
}

bool TBaseLazyTreeWidget::clientHeaderMouse(const QMouseEvent &Event)
{
    const QPoint P = Event.position().toPoint();
    // The header's handlers take header-relative points, as the strip gets them.
    const QMouseEvent header(Event.type(), QPointF(P.x(), P.y() + FHeader.Height()), Event.globalPosition(),
                             Event.button(), Event.buttons(), Event.modifiers());
    switch (Event.type()) {
    case QEvent::MouseButtonPress:
        if (Event.button() != Qt::LeftButton
            || !((FHeader.InHeaderSplitterArea(P) && CanResizeHeaderHeight(P)) || InColumnSplitter(P)))
            return false;
        headerPress(header);
        return true;
    case QEvent::MouseMove:
        return trackHeaderMouseMove(header);
    case QEvent::MouseButtonRelease:
        if (Event.button() != Qt::LeftButton || !FHeader.States().containsAny(trackingStates))
            return false;
        headerRelease(header, true);
        return true;
    case QEvent::MouseButtonDblClick:
        // The lower edge's rows and the fixed columns' edge are the header's.
        return Event.button() == Qt::LeftButton && headerDoubleClick(header, true);
    default:
        return false;
    }
}

bool TBaseLazyTreeWidget::cancelHeaderStates()
{
    const THeaderStates states = FHeader.States();
    if (!states.containsAny(trackingStates))
        return false;
    TLazyTreeColumns &columns = FHeader.Columns();
    if (m_headerStrip && m_headerStrip->mouseGrabber() == m_headerStrip)
        m_headerStrip->releaseMouse();
    if (states.contains(THeaderState::hsDragging)) {
        m_headerInteraction->DragImage.EndDrag();
        m_headerInteraction->DropTarget = NoColumn;
        m_headerInteraction->DragIndex = NoColumn;
        setHeaderStates(states - trackingStates);
        invalidateHeader();
        return true;
    }
    bool handled = false;
    if (states.contains(THeaderState::hsColumnWidthTracking)) {
        FHeader.NotifyAfterColumnWidthTracking(columns.FTrackIndex);
        handled = true;
    } else if (states.contains(THeaderState::hsHeightTracking)) {
        FHeader.NotifyAfterHeaderHeightTracking();
        handled = true;
    }
    // A pressed column stays pressed: only the wait for a drag ends, and
    // the release still clicks it. No cell's look changes, so nothing is
    // drawn again.
    columns.FTrackIndex = NoColumn;
    setHeaderStates(states - trackingStates);
    return handled;
}

void TBaseLazyTreeWidget::headerPress(const QMouseEvent &Event)
{
    const QPoint local = Event.position().toPoint();
    const QPoint P(local.x(), local.y() - FHeader.Height());
    const TShiftState shift = headerShiftState(Event.modifiers());
    const TMouseButton button = mouseButtonOf(Event.button());
    if (focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (button != TMouseButton::mbLeft) {
        NotifyHeaderMouseDown(button, shift, local.x(), local.y());
        return;
    }
    CancelTreeHint();
    // A press on the header ends what the rows had pending: scrolling, an edit.
    StopAutoScroll();
    KillTreeTimer(EditTimer);
    ChangeTreeStates({}, TLazyTreeState::tsEditPending);
    TLazyTreeColumns &columns = FHeader.Columns();
    m_headerInteraction->DragStart = Event.globalPosition().toPoint();
    const bool onHeightSplitter = FHeader.InHeaderSplitterArea(P) && CanResizeHeaderHeight(P);
    const bool onColumnSplitter = !onHeightSplitter && InColumnSplitter(P);
    if (onHeightSplitter || onColumnSplitter) {
        m_headerInteraction->TrackStart = P;
        m_headerInteraction->WidthTracked = false;
        columns.FHoverIndex = NoColumn;
        if (onHeightSplitter) {
            FHeader.NotifyBeforeHeaderHeightTracking(shift);
            setHeaderStates(FHeader.States() + THeaderState::hsHeightTrackPending);
        } else {
            FHeader.NotifyBeforeColumnWidthTracking(columns.FTrackIndex, shift);
            setHeaderStates(FHeader.States() + THeaderState::hsColumnWidthTrackPending);
        }
        // A press on a splitter is a press on the header too, unless it lies
        // below it, on the rows.
        if (FHeader.InHeader(P))
            NotifyHeaderMouseDown(TMouseButton::mbLeft, shift, local.x(), local.y());
        return;
    }
    const TColumnIndex column = trackPressedColumn(local);
    if (columns.IsValidColumn(column) && FHeader.Options().contains(TLTHeaderOption::hoDrag)
        && columns[column].Options().contains(TLTColumnOption::coDraggable))
        setHeaderStates(FHeader.States() + THeaderState::hsDragPending);
    NotifyHeaderMouseDown(TMouseButton::mbLeft, shift, local.x(), local.y());
}

// The hovered, pressed and clicked column forgotten, and the header drawn
// without them.
void TBaseLazyTreeWidget::letGoOfMouseColumns()
{
    KillTreeTimer(HeaderTimer);
    TLazyTreeColumns &columns = FHeader.Columns();
    columns.FHoverIndex = NoColumn;
    columns.FDownIndex = NoColumn;
    columns.FClickIndex = NoColumn;
    columns.FCheckBoxHit = false;
    invalidateHeader();
}

void TBaseLazyTreeWidget::headerWatchFired()
{
    const TLazyTreeColumns &columns = FHeader.Columns();
    // Moved off the pressed column: it is no longer pressed, and no column
    // is hot until the next move finds one.
    if (!m_headerStrip || !m_headerStrip->isVisible()
        || (columns.FDownIndex != NoColumn && columns.FDownIndex != columns.FHoverIndex))
        letGoOfMouseColumns();
}

void TBaseLazyTreeWidget::headerMove(const QMouseEvent &Event)
{
    if (trackHeaderMouseMove(Event))
        return;
    const QPoint local = Event.position().toPoint();
    // A column's hint stays while the mouse stays over that column.
    cancelHintOutside({local.x(), local.y() - FHeader.Height()});
    TLazyTreeColumns &columns = FHeader.Columns();
    // Qt hands a pressed strip the mouse also off the strip, where the
    // header has nothing under the mouse: as when Qt reports that the mouse
    // left the strip, leaving the header lets go of the hovered and the
    // pressed column, and the moves there are no header moves.
    if (m_headerStrip && !m_headerStrip->rect().contains(local)) {
        if (holdsMouseColumns(columns))
            letGoOfMouseColumns();
        return;
    }
    mouseRestsAt({local.x(), local.y() - FHeader.Height()});
    NotifyHeaderMouseMove(headerShiftState(Event.modifiers()), local.x(), local.y());
    // A pressed column the mouse moved off stays pressed until the watch
    // looks: a mouse back on it by then still clicks it.
    if (trackHoverColumn(local) || (columns.FDownIndex != NoColumn && columns.FDownIndex != columns.FHoverIndex))
        SetTreeTimer(HeaderTimer, headerWatchInterval);
    updateHeaderCursor(QPoint(local.x(), local.y() - FHeader.Height()));
}

bool TBaseLazyTreeWidget::trackHeaderMouseMove(const QMouseEvent &Event)
{
    THeaderStates states = FHeader.States();
    if (!states.containsAny(trackingStates))
        return false;
    TLazyTreeColumns &columns = FHeader.Columns();
    const QPoint local = Event.position().toPoint();
    QPoint P(local.x(), local.y() - FHeader.Height());
    const TShiftState shift = headerShiftState(Event.modifiers());
    if (states.contains(THeaderState::hsColumnWidthTrackPending))
        states = states - THeaderState::hsColumnWidthTrackPending + THeaderState::hsColumnWidthTracking;
    if (states.contains(THeaderState::hsHeightTrackPending))
        states = states - THeaderState::hsHeightTrackPending + THeaderState::hsHeightTracking;
    if (states != FHeader.States())
        KillTreeTimer(HeaderTimer);
    setHeaderStates(states);
    if (states.contains(THeaderState::hsColumnWidthTracking) && columns.IsValidColumn(columns.FTrackIndex)) {
        if (FHeader.QueryColumnWidthTracking(columns.FTrackIndex, shift, m_headerInteraction->TrackPoint, P)) {
            TLazyTreeColumn &tracked = columns[columns.FTrackIndex];
            // Right to left the tracked edge is the column's left one.
            const bool rightToLeft = UseRightToLeftAlignment();
            const int width =
                rightToLeft ? m_headerInteraction->TrackPoint.x() - P.x() : P.x() - m_headerInteraction->TrackPoint.x();
            const TColumnIndex next = rightToLeft ? columns.GetPreviousVisibleColumn(tracked.Index())
                                                  : columns.GetNextVisibleColumn(tracked.Index());
            // The auto-size column keeps filling the client: its neighbour gives or takes.
            if (FHeader.Options().contains(TLTHeaderOption::hoAutoResize) && tracked.Index() == FHeader.AutoSizeIndex()
                && columns.IsValidColumn(next) && columns[next].Options().contains(TLTColumnOption::coResizable)
                && width > tracked.MinWidth() && width < tracked.MaxWidth())
                columns[next].SetWidth(columns[next].Width() + tracked.Width() - width);
            else
                tracked.SetWidth(width);
            m_headerInteraction->WidthTracked = true;
        }
        return true;
    }
    if (states.contains(THeaderState::hsHeightTracking)) {
        if (FHeader.QueryHeaderHeightTracking(P, shift)) {
            FHeader.SetHeight(std::min(std::max(FHeader.Height() + P.y(), FHeader.MinHeight()), FHeader.MaxHeight()));
            RecalcHeaderRect();
        }
        return true;
    }
    if (states.contains(THeaderState::hsDragPending)) {
        const QPoint global = Event.globalPosition().toPoint();
        const QPoint moved = global - m_headerInteraction->DragStart;
        const int threshold = QApplication::startDragDistance();
        // The application is asked at every move, the threshold only then.
        if (!FHeader.Options().contains(TLTHeaderOption::hoDrag) || !QueryHeaderDragging(columns.FDownIndex))
            return true;
        if (std::abs(moved.x()) <= threshold && std::abs(moved.y()) <= threshold)
            return true;
        // The pressed cell comes up as its picture starts to follow the mouse.
        KillTreeTimer(HeaderTimer);
        FHeader.invalidateColumn(columns.FDownIndex);
        columns.FDownIndex = NoColumn;
        columns.FHoverIndex = NoColumn;
        beginColumnDrag(m_headerInteraction->DragStart);
        setHeaderStates(FHeader.States() - THeaderState::hsDragPending + THeaderState::hsDragging);
        states = FHeader.States();
    }
    if (states.contains(THeaderState::hsDragging))
        moveColumnDrag(Event.globalPosition().toPoint());
    return true;
}

void TBaseLazyTreeWidget::beginColumnDrag(QPoint DragStart)
{
    m_headerInteraction->DropTarget = NoColumn;
    const QPoint start = m_headerStrip->mapFromGlobal(DragStart);
    const TColumnIndex index = HeaderColumnAt(start);
    m_headerInteraction->DragIndex = FHeader.Columns().IsValidColumn(index) ? index : NoColumn;
    if (m_headerInteraction->DragIndex == NoColumn)
        return;
    TLazyTreeColumn &column = FHeader.Columns()[index];
    const QRect cell = column.GetRect();
    QImage picture(std::max(cell.width(), 1), std::max(cell.height(), 1), QImage::Format_ARGB32_Premultiplied);
    {
        platform::TCanvas canvas(&picture);
        canvas.FillColor({0, 0, picture.width(), picture.height()}, platform::clBtnFace);
        FHeader.Columns().PaintHeader(canvas, cell, QPoint(0, 0), 0);
    }
    // Where the column stands in the strip, after the free space of a
    // right-to-left header.
    int left = 0;
    int right = 0;
    GetColumnBounds(index, left, right);
    TLTDragImage &image = m_headerInteraction->DragImage;
    image.SetMoveRestriction(FHeader.Options().contains(TLTHeaderOption::hoRestrictDrag)
                                 ? TLTDragMoveRestriction::dmrHorizontalOnly
                                 : TLTDragMoveRestriction::dmrNone);
    image.PrepareDrag(picture, m_headerStrip->mapToGlobal(QPoint(left, 0)), DragStart);
    image.ShowDragImage();
}

void TBaseLazyTreeWidget::moveColumnDrag(QPoint Global)
{
    TLazyTreeColumns &columns = FHeader.Columns();
    const QPoint local = m_headerStrip->mapFromGlobal(Global);
    const TColumnIndex candidate = HeaderColumnAt(local);
    bool repaint = candidate != m_headerInteraction->DropTarget && columns.IsValidColumn(candidate);
    if (columns.IsValidColumn(candidate)) {
        int left = 0;
        int right = 0;
        GetColumnBounds(candidate, left, right);
        const bool before = local.x() < (left + right) / 2;
        if (before != m_headerInteraction->DropBefore) {
            m_headerInteraction->DropBefore = before;
            repaint = true;
        }
    }
    // The drop mark moves from the old target's cell to the new one's.
    if (repaint) {
        FHeader.invalidateColumn(m_headerInteraction->DropTarget);
        m_headerInteraction->DropTarget = columns.IsValidColumn(candidate) ? candidate : NoColumn;
        FHeader.invalidateColumn(m_headerInteraction->DropTarget);
    }
    // The picture shows the new drop mark below it at once.
    m_headerInteraction->DragImage.DragTo(Global, repaint);
}

void TBaseLazyTreeWidget::headerRelease(const QMouseEvent &Event, bool FromClient)
{
    const QPoint local = Event.position().toPoint();
    const QPoint P(local.x(), local.y() - FHeader.Height());
    const QPoint global = Event.globalPosition().toPoint();
    const TShiftState shift = headerShiftState(Event.modifiers());
    const TMouseButton button = mouseButtonOf(Event.button());
    TLazyTreeColumns &columns = FHeader.Columns();
    const bool inHeader = m_headerStrip && m_headerStrip->rect().contains(local);
    if (button != TMouseButton::mbMiddle)
        CancelTreeHint();
    if (button == TMouseButton::mbRight || button == TMouseButton::mbMiddle) {
        if (!inHeader)
            return;
        columns.ProcessHeaderClick(P, button, false, true);
        NotifyHeaderMouseUp(button, shift, local.x(), local.y());
        columns.FDownIndex = NoColumn;
        columns.FCheckBoxHit = false;
        if (button == TMouseButton::mbMiddle)
            return;
        columns.FTrackIndex = NoColumn;
        QMenu *menu = HeaderPopupMenu();
        if (!menu) {
            const TColumnIndex column = HeaderColumnAt(local);
            menu = FHeader.QueryHeaderPopupMenu(column < 0 ? NoColumn : column, P);
        }
        if (!menu)
            return;
        // The menu takes the mouse: scrolling the rows under it ends.
        StopAutoScroll();
        KillTreeTimer(HeaderTimer);
        columns.FHoverIndex = NoColumn;
        QPointer<QMenu> shown = menu;
        auto popUp = [this, shown, global] {
            if (shown)
                showPopupMenu(shown, global);
        };
        // One menu after the other: the header's own waits for the column menu to close.
        QMenu *columnMenu = m_headerInteraction->AutoMenu;
        if (columnMenu && columnMenu->isVisible())
            connect(
                columnMenu, &QMenu::aboutToHide, this, [this, popUp] { QTimer::singleShot(0, this, popUp); },
                Qt::SingleShotConnection);
        else
            popUp();
        return;
    }
    const THeaderStates states = FHeader.States();
    const bool hadState = states.containsAny(trackingStates);
    if (states.contains(THeaderState::hsDragging)) {
        m_headerInteraction->DragImage.EndDrag();
        const TColumnIndex dragged = m_headerInteraction->DragIndex;
        const TColumnIndex target = m_headerInteraction->DropTarget;
        const bool insideWindow = QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global);
        if (columns.IsValidColumn(dragged) && columns.IsValidColumn(target) && target != dragged && insideWindow) {
            const TColPosition oldPosition = columns.positionOf(TColIndex(dragged));
            const TColPosition targetPosition = columns.positionOf(TColIndex(target));
            const bool fromLeft = oldPosition < targetPosition;
            TColPosition position = targetPosition;
            if (m_headerInteraction->DropBefore)
                position = fromLeft ? targetPosition - 1 : targetPosition;
            else
                position = fromLeft ? targetPosition : targetPosition + 1;
            columns[dragged].SetPosition(position.v);
            NotifyHeaderDragged(dragged, int(oldPosition.v));
        } else if (columns.IsValidColumn(dragged))
            NotifyHeaderDraggedOut(dragged, global);
        m_headerInteraction->DropTarget = NoColumn;
        m_headerInteraction->DragIndex = NoColumn;
        invalidateHeader();
    }
    // A release that ends a header state holds the mouse as the rows' own
    // release does: it clicks only a pressed column, not the column that
    // ends a tracking or a drag.
    if (columns.FDownIndex != NoColumn || (inHeader && !hadState && !FromClient))
        columns.ProcessHeaderClick(P, TMouseButton::mbLeft, false, false);
    // The tree holds the mouse while a header state is set, so that release
    // is the rows' own and reports their client point (the header's height
    // less in y), as handlers of this event expect.
    if (inHeader || hadState) {
        const QPoint up = (FromClient || hadState) ? P : local;
        NotifyHeaderMouseUp(TMouseButton::mbLeft, shift, up.x(), up.y());
    }
    // Only the tracked and the pressed cell change their look; a drag's end
    // has drawn the whole header above.
    if (columns.FTrackIndex != NoColumn) {
        if (states.contains(THeaderState::hsColumnWidthTracking))
            FHeader.NotifyAfterColumnWidthTracking(columns.FTrackIndex);
        FHeader.invalidateColumn(columns.FTrackIndex);
        columns.FTrackIndex = NoColumn;
    }
    FHeader.invalidateColumn(columns.FDownIndex);
    columns.FDownIndex = NoColumn;
    columns.FCheckBoxHit = false;
    if (states.contains(THeaderState::hsHeightTracking))
        FHeader.NotifyAfterHeaderHeightTracking();
    setHeaderStates(FHeader.States() - trackingStates);
}

bool TBaseLazyTreeWidget::headerDoubleClick(const QMouseEvent &Event, bool Client)
{
    const QPoint local = Event.position().toPoint();
    QPoint P(local.x(), local.y() - FHeader.Height());
    TShiftState shift = headerShiftState(Event.modifiers());
    const TMouseButton button = mouseButtonOf(Event.button());
    const TLTHeaderOptions options = FHeader.Options();
    TLazyTreeColumns &columns = FHeader.Columns();
    if (FHeader.InHeaderSplitterArea(P) && CanResizeHeaderHeight(P)
        && options.contains(TLTHeaderOption::hoHeightDblClickResize) && FHeader.DefaultHeight() > 0) {
        if (FHeader.QueryHeaderHeightDblClickResize(P, shift)) {
            FHeader.SetHeight(FHeader.DefaultHeight());
            RecalcHeaderRect();
        }
        return true;
    }
    if (options.contains(TLTHeaderOption::hoDblClickResize) && button == TMouseButton::mbLeft && InColumnSplitter(P)) {
        const TColumnIndex tracked = columns.FTrackIndex;
        if (FHeader.QueryColumnWidthDblClickResize(tracked, shift, P)) {
            // The fit takes its range as positions.
            const auto position = TColumnIndex(columns.positionOf(TColIndex(tracked)).v);
            FHeader.AutoFitColumns(true, TSmartAutoFitType::smaUseColumnOption, position, position);
        }
        return true;
    }
    // A double click on the rows is no column's click.
    if (Client)
        return false;
    if (button == TMouseButton::mbLeft)
        trackPressedColumn(local);
    columns.ProcessHeaderClick(P, button, true, true);
    return true;
}

void TBaseLazyTreeWidget::clickHeader(QPoint P, TMouseButton Button, bool DblClick, bool Force)
{
    TLazyTreeColumns &columns = FHeader.Columns();
    const QPoint header(P.x(), P.y() + FHeader.Height());
    TLTHeaderHitInfo hit;
    hit.X = header.x();
    hit.Y = header.y();
    hit.Button = Button;
    hit.Shift = CurrentShiftState();
    if (DblClick)
        hit.Shift += TShiftStateItem::ssDouble;
    const TColumnIndex column = HeaderColumnAt(header);
    hit.Column = columns.IsValidColumn(column) ? column : NoColumn;
    const TColumnIndex previousClick = columns.FClickIndex;
    if (columns.IsValidColumn(column) && columns[column].Options().contains(TLTColumnOption::coAllowClick)
        && (Force || column == columns.FDownIndex)) {
        columns.FClickIndex = column;
        hit.HitPosition += TLTHeaderHitPosition::hhiOnColumn;
        TLazyTreeColumn &clicked = columns[column];
        const auto &glyphs = m_headerInteraction->GlyphRects;
        const QPoint absolute(
            header.x() < columns.GetVisibleFixedWidth() ? header.x() : header.x() + EffectiveOffsetX(), header.y());
        if (std::size_t(column) < glyphs.size() && glyphs[std::size_t(column)].contains(absolute)) {
            hit.HitPosition += TLTHeaderHitPosition::hhiOnIcon;
            if (clicked.CheckBox()) {
                hit.HitPosition += TLTHeaderHitPosition::hhiOnCheckbox;
                if (Button == TMouseButton::mbLeft)
                    clicked.SetCheckState(NextCheckState(clicked.CheckType(), clicked.CheckState()));
            }
        }
    } else {
        columns.FClickIndex = NoColumn;
        hit.HitPosition = {TLTHeaderHitPosition::hhiNoWhere};
    }
    if (DblClick) {
        NotifyHeaderDblClick(hit);
    } else {
        const bool onColumn = columns.IsValidColumn(columns.FClickIndex);
        if (FHeader.Options().contains(TLTHeaderOption::hoHeaderClickAutoSort) && Button == TMouseButton::mbLeft
            && onColumn && !hit.HitPosition.contains(TLTHeaderHitPosition::hhiOnCheckbox)) {
            if (columns.FClickIndex == FHeader.SortColumn())
                FHeader.SetSortDirection(FHeader.SortDirection() == TSortDirection::sdAscending
                                             ? TSortDirection::sdDescending
                                             : TSortDirection::sdAscending);
            else {
                FHeader.SetSortColumn(columns.FClickIndex);
                FHeader.SetSortDirection(columns[columns.FClickIndex].DefaultSortDirection());
            }
        }
        if (Button == TMouseButton::mbRight && FHeader.Options().contains(TLTHeaderOption::hoAutoColumnPopupMenu)) {
            delete m_headerInteraction->AutoMenu.data();
            auto *menu = new TLTHeaderPopupMenu(this);
            menu->SetPopupComponent(this);
            // The column reports its new visibility to the tree, and the
            // menu reports the user's choice once more.
            menu->OnColumnChange = [this](TBaseLazyTreeWidget *, TColumnIndex Column, bool Visible) {
                NotifyColumnVisibilityChanged(Column, Visible);
            };
            if (FHeader.Options().contains(TLTHeaderOption::hoDblClickResize) && RootNodeCount() > 0)
                menu->SetOptions(menu->Options() + TLTHeaderPopupOption::poResizeToFitItem);
            m_headerInteraction->AutoMenu = menu;
            const QPoint global = m_headerStrip ? m_headerStrip->mapToGlobal(header) : mapToGlobal(header);
            menu->Popup(global.x(), global.y());
        }
        NotifyHeaderClick(hit);
    }
    // The clicked cell and the one clicked before; the sort and check
    // setters draw what they change themselves.
    FHeader.invalidateColumn(columns.FClickIndex);
    if (columns.FClickIndex != previousClick)
        FHeader.invalidateColumn(previousClick);
}

void TBaseLazyTreeWidget::ForwardWheelToRows(const QWheelEvent &Wheel)
{
    const QPointF global = Wheel.globalPosition();
    QWheelEvent rows(viewport()->mapFromGlobal(global), global, Wheel.pixelDelta(), Wheel.angleDelta(), Wheel.buttons(),
                     Wheel.modifiers(), Wheel.phase(), Wheel.inverted());
    QApplication::sendEvent(viewport(), &rows);
}

// A hint goes once the mouse (client coordinates) leaves what it is about.
void TBaseLazyTreeWidget::cancelHintOutside(QPoint Client)
{
    const platform::TRect &hinted = LastHintRect();
    if (!IsRectEmpty(hinted) && !PtInRect(hinted, {Client.x(), Client.y()}))
        CancelTreeHint();
}

} // namespace vtree
