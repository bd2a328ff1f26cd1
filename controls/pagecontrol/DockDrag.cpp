/*
 * Runs a dock drag as one object that watches the whole application through an event filter, and
 * keeps each widget's drag settings in a named child object. At most one drag exists at a time:
 * BeginDrag deletes any earlier one, and running() always points at the current one or is null.
 * Mouse moves on the handle call DragTo. Once the pointer has passed the threshold, DragTo looks
 * for a dock site under the pointer, asks it for a place, and draws the outline from four edge
 * windows. Release calls EndDrag, which docks, floats or moves the control. Escape cancels the
 * drag.
 */
#include "controls/pagecontrol/DockDrag.h"

#include "controls/pagecontrol/PageControl.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace controls {

namespace {

// The single drag in progress. BeginDrag replaces it, and the destructor clears it only when it
// still points at that drag.
TDockDrag *&running()
{
    static TDockDrag *drag = nullptr;
    return drag;
}

// Kept as a child of the widget: its drag settings, and the press that
// starts an automatic dock drag.
class DragSettings : public QObject {
public:
    explicit DragSettings(QWidget &control) : QObject(&control) { setObjectName(QStringLiteral("dragSettings")); }

    TDragKind kind = TDragKind::dkDrag;
    TDragMode mode = TDragMode::dmManual;

    static DragSettings *of(const QWidget &control)
    {
        // Only direct children are searched, so a nested widget's own settings object is never
        // taken for this control's.
        return control.findChild<DragSettings *>(QStringLiteral("dragSettings"), Qt::FindDirectChildrenOnly);
    }
    static DragSettings &make(QWidget &control)
    {
        // Reuses an existing settings object, so the event filter below is installed only once per
        // control.
        if (DragSettings *settings = of(control))
            return *settings;
        auto *settings = new DragSettings(control);
        control.installEventFilter(settings);
        return *settings;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only presses matter, and only with both dkDock and dmAutomatic set. Passing the event on
        // to the base filter lets the press still reach the control.
        if (event->type() == QEvent::MouseButtonPress && kind == TDragKind::dkDock && mode == TDragMode::dmAutomatic) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *control = static_cast<QWidget *>(watched);
            // The control is both handle and client, and immediate is false, so the drag begins
            // only once the pointer passes the threshold.
            if (mouse->button() == Qt::LeftButton)
                platform::guarded(
                    [&] { TDockDrag::BeginDrag(*control, *control, mouse->globalPosition().toPoint(), false); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The page control that would take the control at a point of the screen.
TExPageControl *siteAt(QPoint global, QWidget *client)
{
    // Walks up from the widget under the pointer. Reaching the dragged control before any dock
    // site means the pointer is over the control itself, and that gives no site.
    for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        if (w == client)
            return nullptr;
        if (auto *site = qobject_cast<TExPageControl *>(w); site && site->DockSite())
            return site;
    }
    return nullptr;
}

} // namespace

// Reading never creates settings: a control without them reports dkDrag.
TDragKind DragKind(const QWidget &control)
{
    const DragSettings *settings = DragSettings::of(control);
    return settings ? settings->kind : TDragKind::dkDrag;
}

void setDragKind(QWidget &control, TDragKind kind) { DragSettings::make(control).kind = kind; }

// Likewise dmManual when no settings were ever written.
TDragMode DragMode(const QWidget &control)
{
    const DragSettings *settings = DragSettings::of(control);
    return settings ? settings->mode : TDragMode::dmManual;
}

void setDragMode(QWidget &control, TDragMode mode) { DragSettings::make(control).mode = mode; }

TDockDrag *TDockDrag::BeginDrag(QWidget &handle, QWidget &client, QPoint pressAt, bool immediate, int threshold)
{
    // Deleting the earlier drag clears running() through its destructor, so at most one drag
    // listens at a time.
    delete running();
    running() = new TDockDrag(handle, client, pressAt, immediate, threshold);
    return running();
}

TDockDrag *TDockDrag::current() { return running(); }

// The handle is the parent, so the drag dies with it. Example grab offset: client top-left at
// global (100,50) and press at (120,60) give (-20,-10), so a rect at pointer plus offset keeps the
// grabbed spot under the pointer. A negative threshold means the platform's drag distance.
TDockDrag::TDockDrag(QWidget &handle, QWidget &client, QPoint pressAt, bool immediate, int threshold)
    : QObject(&handle), m_handle(&handle), m_client(&client), m_pressAt(pressAt),
      m_grabOffset(client.mapToGlobal(QPoint(0, 0)) - pressAt),
      m_threshold(threshold < 0 ? QApplication::startDragDistance() : threshold), m_dragging(immediate)
{
    // The handle's mouse events, and Escape wherever the focus is: the key
    // goes to whichever widget holds the focus, so only the application sees
    // it; the filter lives as long as the drag.
    qApp->installEventFilter(this);
}

// The outline edges are parentless windows, so they are deleted here. An edge already gone reads
// as null, and deleting null does nothing.
TDockDrag::~TDockDrag()
{
    if (running() == this)
        running() = nullptr;
    qApp->removeEventFilter(this);
    for (QPointer<QWidget> &edge : m_outline)
        delete edge.data();
}

// Deferred, because this is called from inside eventFilter and the object must outlive that call.
// The destructor later removes the filter and the edges.
void TDockDrag::CancelDrag() { deleteLater(); }

bool TDockDrag::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // Escape is consumed only after the drag has begun. Before the threshold is passed it reaches
    // the focused widget as usual.
    if (type == QEvent::KeyPress && m_dragging && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        CancelDrag();
        return true;
    }
    // Other objects' events, and everything once the client is gone, pass through untouched.
    if (watched != m_handle.data() || !m_client)
        return false;
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        platform::guarded([&] {
            if (type == QEvent::MouseMove)
                DragTo(global);
            else
                EndDrag(global);
        });
        // Mouse events are not consumed, so the handle still receives them.
        return false;
    }
    return false;
}

void TDockDrag::DragTo(QPoint global)
{
    // Manhattan distance from the press. With threshold 5, a press at (10,10) and a move to
    // (12,13) give 2+3=5, which is not below 5, so dragging starts.
    if (!m_dragging) {
        if ((global - m_pressAt).manhattanLength() < m_threshold)
            return;
        m_dragging = true;
    }
    // Target and rect are worked out afresh on each move. A site that answers with accept false is
    // dropped, and its rect is discarded.
    m_target = siteAt(global, m_client);
    m_dockRect = QRect();
    if (m_target) {
        bool accept = true;
        m_target->DockOver(m_client, global, m_dockRect, accept);
        if (!accept) {
            m_target = nullptr;
            m_dockRect = QRect();
        }
    }
    // An accepting site that leaves the rect empty stays the target, while the outline shows the
    // floating place.
    if (m_dockRect.isEmpty()) {
        // Floating: the outline shows where the control will stand.
        m_dockRect = QRect(global + m_grabOffset, m_client->size());
    }
    showDockRect();
}

void TDockDrag::showDockRect()
{
    // Four thin edges rather than one window, so that the pointer stays
    // over the windows beneath, where the next site is looked for.
    const QRect r = m_dockRect;
    // Example with a 100x50 rect at (0,0) and t=3: top edge (0,0,100,3), bottom edge at y=47,
    // sides from y=3 with height 44, right side at x=97. A rect 6 high gives sides of height 0,
    // which are invalid and hidden.
    const int t = OutlineWidth;
    const QRect edges[4] = {
        QRect(r.left(), r.top(), r.width(), t),
        QRect(r.left(), r.bottom() - t + 1, r.width(), t),
        QRect(r.left(), r.top() + t, t, r.height() - 2 * t),
        QRect(r.right() - t + 1, r.top() + t, t, r.height() - 2 * t),
    };
    for (int i = 0; i < 4; ++i) {
        QPointer<QWidget> &edge = m_outline[i];
        if (r.isEmpty() || !edges[i].isValid()) {
            if (edge)
                edge->hide();
            continue;
        }
        if (!edge) {
            // Tool-tip windows without a parent that take no input or focus and don't activate, so
            // the edges never take the pointer or the focus from the windows beneath.
            edge = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                            | Qt::WindowDoesNotAcceptFocus);
            edge->setAttribute(Qt::WA_TransparentForMouseEvents);
            edge->setAttribute(Qt::WA_ShowWithoutActivating);
            edge->setAutoFillBackground(true);
            edge->setPalette(QPalette(Qt::darkGray));
        }
        edge->setGeometry(edges[i]);
        edge->show();
    }
}

void TDockDrag::EndDrag(QPoint global)
{
    // The filter is removed at once rather than with the deferred deletion, so no further move or
    // Escape is handled while the drop runs.
    deleteLater();
    qApp->removeEventFilter(this);
    // A release before the threshold was passed, or after the client is gone, ends the drag with
    // nothing moved.
    if (!m_dragging || !m_client)
        return;
    // One last DragTo at the release point, so the target and rect match where the button was let
    // go.
    DragTo(global);
    QWidget *client = m_client;
    if (m_target) {
        m_target->DockDrop(client, global);
        return;
    }
    // Over no site: a docked control floats where it was dropped, unless it
    // was let go over its own page control; a window moves there.
    TExPageControl *host = TExPageControl::HostDockSite(client);
    // A docked control floats only when released outside its own host page control. A control that
    // is its own window is simply moved to the dropped place.
    if (host && siteAt(global, client) != host && !host->rect().contains(host->mapFromGlobal(global)))
        host->FloatClient(client, QRect(global + m_grabOffset, client->size()));
    else if (client->isWindow())
        client->setGeometry(QRect(global + m_grabOffset, client->size()));
}

} // namespace controls
