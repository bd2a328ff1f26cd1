// Wheel-button panning: a press of the wheel button marks an anchor, shows
// its glyph there and captures the mouse; every 10 ms the grid scrolls (or moves its current
// cell) one step towards the pointer while it is more than 5 pixels from
// the anchor. The next press of any button, or any key, ends it.
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/view/state/GridMouseState.h"
#include "controls/grid/view/state/GridScrollState.h"

#include "platform/HandlerGuard.h"
#include "platform/draw/Resources.h"
#include "platform/ui/GridCursors.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace controls {

namespace {

constexpr int kDeadZone = 5;
constexpr int kGlyphSize = 32;

// The cursor of a direction: V down +1, up -1; H right +1, left -1.
int panCursorId(int V, int H)
{
    static constexpr std::array<std::array<int, 3>, 3> ids{{
        {8006, 8004, 8005}, // up: left, none, right
        {8002, 8000, 8003},
        {8008, 8001, 8007}, // down
    }};
    return ids[std::size_t(V + 1)][std::size_t(H + 1)];
}

// The anchor glyph of a panning kind, its corner colour made white so that
// it stands on a white square over the cells.
QImage panGlyphImage(TIntelliPan pan)
{
    const QString name = pan == ipBoth         ? QStringLiteral("INTLI1")
                         : pan == ipHorizontal ? QStringLiteral("INTLI2")
                                               : QStringLiteral("INTLI3");
    QImage image = platform::loadResourceImage(name).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QRgb corner = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == corner)
                line[x] = qRgb(255, 255, 255);
    }
    return image;
}

QRect glyphRect(QPoint anchor) { return {anchor, QSize(kGlyphSize, kGlyphSize)}; }

} // namespace

TIntelliPan TExStringGrid::IntelliPan() const { return scrolling().IntelliPan; }
void TExStringGrid::setIntelliPan(TIntelliPan value) { scrolling().IntelliPan = value; }
bool TExStringGrid::Panning() const { return scrolling().Panning; }

QPoint TExStringGrid::PanAnchor() const { return scrolling().PanAnchor; }

int TExStringGrid::PanCursorId() const { return scrolling().PanCursorId; }

// A press while panning ends it and then goes on as a press; a wheel-button
// press starts it and goes no further.
bool TExStringGrid::panMousePress(Qt::MouseButton Button, QPoint P)
{
    if (Panning()) {
        StopPanning();
        return false;
    }
    if (Button != Qt::MiddleButton || IntelliPan() == ipNone || RowCount() <= FixedRows())
        return false;
    startPanning(P);
    return true;
}

void TExStringGrid::startPanning(QPoint P)
{
    TGridScrolling &s = scrolling();
    s.PrevCursorSet = testAttribute(Qt::WA_SetCursor);
    s.PrevCursor = cursor();
    s.Panning = true;
    s.PanAnchor = P;
    s.PanCursorId = 8000;
    const TOwnCursorChange own(mouse());
    setCursor(platform::gridCursor(platform::crGridPanAnchor));
    if (!s.PanTimer) {
        s.PanTimer = new QTimer(this);
        s.PanTimer->setObjectName(QStringLiteral("panTimer"));
        s.PanTimer->setInterval(10);
        connect(s.PanTimer, &QTimer::timeout, this, [this] { platform::guarded([this] { PanStep(); }); });
    }
    s.PanTimer->start();
    grabMouse();
    setShowHint(false);
    // A key must reach the grid to end the panning.
    if (!EditorMode())
        setFocus(Qt::MouseFocusReason);
    DrawPanGlyph();
}

void TExStringGrid::StopPanning()
{
    TGridScrolling &s = scrolling();
    if (!s.Panning)
        return;
    s.Panning = false;
    releaseMouse();
    if (s.PanTimer)
        s.PanTimer->stop();
    {
        const TOwnCursorChange own(mouse());
        if (s.PrevCursorSet)
            setCursor(s.PrevCursor);
        else
            unsetCursor();
    }
    s.PanCursorId = 8000;
    setShowHint(true);
    ErasePanGlyph();
}

bool TExStringGrid::PanGlyphShown() const { return scrolling().PanGlyphShown; }

void TExStringGrid::DrawPanGlyph()
{
    TGridScrolling &s = scrolling();
    s.PanGlyphShown = true;
    update(glyphRect(s.PanAnchor));
}

// The cells beneath show again; a scroll that follows carries the pending
// area along with the pixels it moves, so no copy of the glyph stays.
void TExStringGrid::ErasePanGlyph()
{
    TGridScrolling &s = scrolling();
    s.PanGlyphShown = false;
    update(glyphRect(s.PanAnchor));
}

void TExStringGrid::paintEvent(QPaintEvent *event)
{
    TBaseGrid::paintEvent(event);
    const TGridScrolling &s = scrolling();
    if (!s.PanGlyphShown || !event->region().intersects(glyphRect(s.PanAnchor)))
        return;
    static const std::array<QImage, 3> glyphs{panGlyphImage(ipVertical), panGlyphImage(ipHorizontal),
                                              panGlyphImage(ipBoth)};
    const QImage &glyph = glyphs[std::min<std::size_t>(IntelliPan(), 2)];
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(s.PanAnchor, glyph);
}

void TExStringGrid::setPanCursor(int id)
{
    TGridScrolling &s = scrolling();
    if (id == s.PanCursorId)
        return;
    s.PanCursorId = id;
    const TOwnCursorChange own(mouse());
    setCursor(platform::gridCursor(id));
}

void TExStringGrid::PanStep()
{
    TGridScrolling &s = scrolling();
    if (!s.Panning || IntelliPan() == ipNone)
        return;
    const TGridRect entry = Selection();
    const QPoint P = mapFromGlobal(QCursor::pos());
    const QPoint A = s.PanAnchor;
    int V = P.y() < A.y() - kDeadZone ? -1 : P.y() > A.y() + kDeadZone ? 1 : 0;
    if (IntelliPan() == ipHorizontal)
        V = 0;
    const int H = IntelliPan() == ipVertical ? 0 : P.x() > A.x() + kDeadZone ? 1 : P.x() < A.x() - kDeadZone ? -1 : 0;

    const int lastRow = RowCount() - m_fixedFooters - 1;
    const int lastCol = ColCount() - m_fixedRightCols - 1;
    if (lastRow >= FixedRows() && (Row() < FixedRows() || Row() > lastRow))
        setRow(std::clamp(Row(), FixedRows(), lastRow));
    if (lastCol >= FixedCols() && (Col() < FixedCols() || Col() > lastCol))
        setCol(std::clamp(Col(), FixedCols(), lastCol));

    // The glyph leaves before the cells move, so that it never moves with them.
    if (m_mouseActions.WheelAction == TWheelAction::waScroll) {
        const auto scrollLeft = [&](int to) {
            ErasePanGlyph();
            setLeftCol(to);
        };
        const auto scrollTop = [&](int to) {
            ErasePanGlyph();
            setTopRow(to);
        };
        if (H == -1 && LeftCol() > FixedCols())
            scrollLeft(LeftCol() - 1);
        if (H == 1 && LeftCol() < ColCount() - VisibleColCount())
            scrollLeft(LeftCol() + 1);
        if (V == -1 && TopRow() > FixedRows())
            scrollTop(TopRow() - 1);
        if (V == 1 && TopRow() < RowCount() - VisibleRowCount())
            scrollTop(TopRow() + 1);
    } else {
        const auto moveCol = [&](int to) {
            if (to < LeftCol() || to > LeftCol() + VisibleColCount() - 1)
                ErasePanGlyph();
            setCol(to);
        };
        const auto moveRow = [&](int to) {
            if (to < TopRow() || to > TopRow() + VisibleRowCount() - 1)
                ErasePanGlyph();
            setRow(to);
        };
        if (H == -1 && Col() > FixedCols())
            moveCol(Col() - 1);
        if (H == 1 && Col() < lastCol)
            moveCol(Col() + 1);
        if (V == -1 && Row() > FixedRows())
            moveRow(Row() - 1);
        if (V == 1 && Row() < lastRow)
            moveRow(Row() + 1);
    }
    setPanCursor(panCursorId(V, H));
    DrawPanGlyph();
    const TGridRect now = Selection();
    if (now.Left != entry.Left || now.Top != entry.Top || now.Right != entry.Right || now.Bottom != entry.Bottom)
        DoSelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
}

} // namespace controls
