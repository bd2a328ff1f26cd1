// Part of TExStringGrid's class body: scroll bar looks, scroll hints, drag
// scrolling, panning and zoom. Included only by controls/grid/model/ExGrid.h,
// inside the class, which defines the check below; anywhere else it does not
// compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== scroll bar looks, scroll hints, drag scrolling, panning and zoom
// (controls/grid/view/scrolling/GridScrollBarLooks.cpp, MetroScrollBars.cpp, GridScrollHints.cpp,
// DragScrolling.cpp, Panning.cpp, GridZoom.cpp, GridColumnSynch.cpp, GridWindowHooks.cpp;
// their state in GridScrollState.h) ===========================================================
public:
TScrollType ScrollType() const;
// ssMetro puts two thin bars of our own over the cells and takes the
// window's bars away; leaving it gives back both window bars.
void setScrollType(TScrollType value);
platform::TColor ScrollColor() const;
void setScrollColor(platform::TColor value);
int ScrollWidth() const;
void setScrollWidth(int value);
// The thumbs take the share of the view in pixels, not in rows.
bool ScrollProportional() const;
void setScrollProportional(bool value);
void UpdateVertScrollProportion();
void UpdateHorzScrollProportion();
// A proportional bar's range end, page and position, as a bar running
// over 0..127 takes them; false where the bar is left as it is (all
// fits, nearly fits, or thumbs are not proportional).
struct TProportionalBar {
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
};
bool ProportionalBar(bool Vertical, TProportionalBar &Bar) const;
// Dragging a thumb scrolls at once.
bool ScrollSynch() const;
void setScrollSynch(bool Value);
TScrollHintType ScrollHints() const;
void setScrollHints(TScrollHintType value);
// ARow is the row or column the thumb points at.
using TScrollHintEvent = std::function<void(TExStringGrid *Sender, int ARow, QString &hintstr)>;
TScrollHintEvent OnScrollHint;
// A bar's message: Code one of the SB_ codes, Pos the thumb's position
// (the first scrollable row or column counted from 0). A descendant may
// take a bar's messages and pass them on.
virtual void GridVertScrollMessage(int Code, int Pos);
virtual void GridHorzScrollMessage(int Code, int Pos);
bool ScrollHintShowing() const;
QString ScrollHintText() const;
TScrollControl *VertScrollControl() const;
TScrollControl *HorzScrollControl() const;
void CreateScrollControls();
void FreeScrollControls();

TDragScrollOptions &DragScrollOptions();

const TDragScrollOptions &DragScrollOptions() const;
using TDragScrollEvent = std::function<void(TExStringGrid *Sender, int TopRow, int LeftCol,
                                            TDragScrollDirection &DragScrollDir, bool &CanScroll)>;
TDragScrollEvent OnDragScroll;
// Something dragged from Source (the widget the drag started in, none
// from another program) over the grid at (X, Y): near an edge the grid
// scrolls that way after a delay; then OnDragOver answers whether the grid
// takes it (Accept, false without OnDragOver).
virtual void GridDragOver(QObject *Source, int X, int Y, TDragState State, bool &Accept);
using TDragOverEvent =
    std::function<void(TExStringGrid *Sender, QObject *Source, int X, int Y, TDragState State, bool &Accept)>;
TDragOverEvent OnDragOver;
void DragScrollTimer();
const QTimer *DragScrollTimerObject() const;

// Wheel-button panning: the mouse is captured until the next press or key.
TIntelliPan IntelliPan() const;
void setIntelliPan(TIntelliPan value);
bool Panning() const;
QPoint PanAnchor() const;
// The cursor the panning shows: 8000 at rest, 8001 to 8008 by direction.
int PanCursorId() const;
void PanStep();
void StopPanning();
// The anchor's glyph is painted over the cells while panning.
bool PanGlyphShown() const;

// Ctrl+wheel zooms by the wheel's lines per notch.
bool IntelliZoom() const;
void setIntelliZoom(bool Value);
int ZoomFactor() const;
// Every column and row grows by Delta pixels, the fonts by Delta points;
// ten steps at most either way.
void Zoom(int Delta);

protected:
void GridScrollBarsSynced() override;
void paintEvent(QPaintEvent *event) override;

private:
friend class TGridWindowHooks;
TGridScrolling &scrolling() { return *m_scrolling; }
const TGridScrolling &scrolling() const { return *m_scrolling; }
void installWindowHooks();
// The window's hooks see an event before the grid's other filters (a drop
// target's) do.
void keepWindowHooksFirst();
// Near an edge of the grid a drag scrolls it after a delay.
void dragScrollStep(int X, int Y, TDragState State);
bool panMousePress(Qt::MouseButton Button, QPoint P);
void startPanning(QPoint P);
void setPanCursor(int id);
void DrawPanGlyph();
void ErasePanGlyph();
void showScrollHint(const QString &text);
void hideScrollHint();
void setProportionalBar(QScrollBar *bar, const TProportionalBar &Bar);
void synchColumnsWithWidth(int NewWidth);
