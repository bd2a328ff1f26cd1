// The glow around the cell being edited: a translucent top-level window
// with a hole where the cell is, built once per edit and moved along when
// any window or widget of the program moves or changes size.
#include "controls/base/paint/FocusWindow.h"
#include "controls/base/paint/GlowMask.h"
#include "controls/grid/view/editors/RichEditor.h"
#include "controls/grid/view/state/EditExtrasState.h"
#include "controls/grid/view/state/GridEditState.h"
#include "platform/HandlerGuard.h"
#include "platform/ui/Compositing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

namespace controls {

namespace {

constexpr int kGlowMargin = 4;
constexpr std::uint8_t kGlowOpacity = 230;
const platform::TColor kGlowColor = platform::RGB(151, 211, 253);

QPointer<TExStringGrid> &focusWindowGrid()
{
    static QPointer<TExStringGrid> grid;
    return grid;
}

// Puts the mask's pixels on the layered window; an empty mask leaves it as
// it is.
void ApplyAlphaMask(TLayeredWindow *window, const TGridAlphaMask &mask)
{
    if (mask.Height() > 0)
        DynUpdateLayeredWindow(window, {std::nullopt, mask.image(), mask.Opacity()});
}

// What lies below the glow at place (screen pixels): the grid's form as
// its widgets draw it, for the screen may still show the glow there, and
// the screen itself beyond the form.
QImage whatLiesBelow(QWidget &grid, const QRect &place)
{
    QImage below(place.size(), QImage::Format_ARGB32_Premultiplied);
    below.fill(Qt::white);
    QWidget *form = grid.window();
    const QRect inForm(form->mapFromGlobal(place.topLeft()), place.size());
    const QRect drawn = inForm & form->rect();
    QPainter painter(&below);
    if (drawn != inForm) {
        if (QScreen *screen = form->screen()) {
            const QPoint at = place.topLeft() - screen->geometry().topLeft();
            painter.drawPixmap(0, 0, screen->grabWindow(0, at.x(), at.y(), place.width(), place.height()));
        }
    }
    if (!drawn.isEmpty())
        form->render(&painter, drawn.topLeft() - inForm.topLeft(), QRegion(drawn));
    return below;
}

// A window system that blends shows the glow translucent over the cells
// around it; one that does not would show its faded edge as a hard dark
// frame, and the glow is then drawn over a copy of what lies below it.
void underlayGlow(TExStringGrid &grid, TGridFocusWindow &glow)
{
    glow.setUnderlay(platform::windowSystemComposites(grid.screen()) ? QImage() : whatLiesBelow(grid, glow.geometry()));
}

// A glow drawn over a copy reads the copy again once the form has drawn
// itself anew: its widgets placed elsewhere, or in a new palette. Many such
// changes at once make one read.
void underlayGlowLater(TExStringGrid &grid)
{
    static bool pending = false;
    TGridFocusWindow *glow = grid.FocusWindow();
    if (pending || glow == nullptr || glow->underlay().isNull())
        return;
    pending = true;
    QTimer::singleShot(0, glow, [grid = QPointer<TExStringGrid>(&grid), glow = QPointer<TGridFocusWindow>(glow)] {
        pending = false;
        if (grid != nullptr && glow != nullptr && glow->isVisible())
            platform::guarded([&] { underlayGlow(*grid, *glow); });
    });
}

} // namespace

// Installed on the application once: a widget that moves or changes size
// takes the shown glow along to its cell. A window's moves reach no widget
// inside it, and any widget of the program counts: only a filter on the
// application sees them all.
class TGridGlowFollower : public QObject {
public:
    static void install()
    {
        static TGridGlowFollower *follower = nullptr;
        if (follower == nullptr && qApp != nullptr) {
            follower = new TGridGlowFollower(qApp);
            qApp->installEventFilter(follower);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool palette = type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange;
        if (type != QEvent::Move && type != QEvent::Resize && !palette)
            return false;
        TExStringGrid *grid = focusWindowGrid();
        if (grid == nullptr || !watched->isWidgetType())
            return false;
        if (palette) {
            platform::guarded([&] { underlayGlowLater(*grid); });
            return false;
        }
        // The glow's own moves aside, any widget counts: a form moved or
        // sized, and as much the grid or a panel under it placed anew inside
        // the form (a splitter, a layout), moves the cell on the screen.
        if (static_cast<QWidget *>(watched) != grid->FocusWindow())
            platform::guarded([&] { grid->PlaceFocusWindow(); });
        return false;
    }

private:
    using QObject::QObject;
};

TGridEditExtras::~TGridEditExtras()
{
    if (focusWindowGrid() == owner)
        focusWindowGrid() = nullptr;
    delete focusWindow.data();
}

TExStringGrid *TExStringGrid::FocusWindowGrid() { return focusWindowGrid(); }

TGridFocusWindow *TExStringGrid::FocusWindow() const { return editExtras().focusWindow; }

void TExStringGrid::ShowFocusWindow(const platform::TRect &R)
{
    auto &ex = editExtras();
    if (!FocusHelper().Enabled || ex.designing)
        return;
    TGridGlowFollower::install();
    if (ex.focusWindow.isNull()) {
        ex.focusWindow = new TGridFocusWindow(this);
        ex.focusWindow->setObjectName(QStringLiteral("FocusWindow"));
    }
    // One glow in the program: another grid's goes.
    if (TExStringGrid *other = focusWindowGrid(); other != nullptr && other != this)
        other->HideFocusWindow();
    TGridFocusWindow *glow = ex.focusWindow;
    glow->hide();
    const int cellWidth = R.Right - R.Left;
    const int cellHeight = R.Bottom - R.Top;
    const int w = cellWidth + 2 * kGlowMargin + 1;
    const int h = cellHeight + 2 * kGlowMargin + 1;

    QImage mask;
    MakeRoundRectMask(mask, w, h, 4, 5, 3);
    QImage colour(w, h, QImage::Format_RGB888);
    colour.fill(
        QColor(platform::GetRValue(kGlowColor), platform::GetGValue(kGlowColor), platform::GetBValue(kGlowColor)));
    TGridAlphaMask alpha;
    alpha.MergeMask(mask, colour);
    alpha.setOpacity(kGlowOpacity);
    ApplyAlphaMask(glow, alpha);
    // The cell itself stays visible and takes the clicks.
    glow->setMask(QRegion(0, 0, w, h).subtracted(QRegion(kGlowMargin, kGlowMargin, cellWidth, cellHeight)));

    const QPoint screen = mapToGlobal(QPoint(R.Left, R.Top));
    glow->setGeometry(screen.x() - kGlowMargin, screen.y() - kGlowMargin, w, h);
    underlayGlow(*this, *glow);
    ex.glowCell = R;
    focusWindowGrid() = this;
    glow->show();
}

void TExStringGrid::PlaceFocusWindow()
{
    auto &ex = editExtras();
    if (ex.focusWindow.isNull())
        return;
    const platform::TRect r = CellRect(Col(), Row());
    const QPoint screen = mapToGlobal(QPoint(r.Left, r.Top));
    const QRect place(screen.x() - kGlowMargin, screen.y() - kGlowMargin, r.Right - r.Left + 2 * kGlowMargin + 1,
                      r.Bottom - r.Top + 2 * kGlowMargin + 1);
    if (ex.focusWindow->geometry() == place)
        return;
    ex.focusWindow->setGeometry(place);
    underlayGlowLater(*this);
}

void TExStringGrid::HideFocusWindow()
{
    if (focusWindowGrid() == this)
        focusWindowGrid() = nullptr;
    if (m_editExtras && !m_editExtras->focusWindow.isNull())
        m_editExtras->focusWindow->hide();
}

} // namespace controls
