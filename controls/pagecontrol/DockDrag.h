#pragma once
// Docking by dragging, with mouse tracking of our own: a control whose
// DragKind is dkDock is dragged (past a few pixels, or at once) with the
// mouse; a dock site under the pointer that accepts it shows the place it
// would take, and letting go there docks it. Let go over no site, a docked
// control floats as a window of its own where it was dropped.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace controls {

enum class TDragKind { dkDrag, dkDock };
enum class TDragMode { dmManual, dmAutomatic };

class TExPageControl;

// The drag settings of any widget, kept beside it. With dkDock and
// dmAutomatic a press on the widget itself starts a dock drag.
TDragKind DragKind(const QWidget &control);
void setDragKind(QWidget &control, TDragKind kind);
TDragMode DragMode(const QWidget &control);
void setDragMode(QWidget &control, TDragMode mode);

class TDockDrag : public QObject {
public:
    // The mouse events of handle (which holds the mouse since the press at
    // pressAt, global) move client. Immediate drags at once, else after the
    // pointer moved threshold pixels (-1: the platform's distance).
    static TDockDrag *BeginDrag(QWidget &handle, QWidget &client, QPoint pressAt, bool immediate, int threshold = -1);
    // The drag in progress, if any.
    static TDockDrag *current();

    ~TDockDrag() override;

    QWidget *Control() const { return m_client; }
    bool dragging() const { return m_dragging; }
    // The site the pointer is over that takes the control, and the place it
    // would take there (global); none and empty when none takes it.
    TExPageControl *DragTarget() const { return m_target; }
    QRect DockRect() const { return m_dockRect; }

    // Ends the drag without docking or floating anything.
    void CancelDrag();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDockDrag(QWidget &handle, QWidget &client, QPoint pressAt, bool immediate, int threshold);
    void DragTo(QPoint global);
    void EndDrag(QPoint global);
    void showDockRect();

    QPointer<QWidget> m_handle;
    QPointer<QWidget> m_client;
    QPoint m_pressAt;
    // Where the control's top left was relative to the press.
    QPoint m_grabOffset;
    int m_threshold;
    bool m_dragging;
    QPointer<TExPageControl> m_target;
    QRect m_dockRect;
    static constexpr int OutlineWidth = 3;
    QPointer<QWidget> m_outline[4];
};

} // namespace controls
