#pragma once
// What a press leaves for the moves and the release, the hover-free part of
// the mouse-move state, and the grid's numbered timer: the mouse and wheel
// files keep it, the hints, cell objects, painting, dragging and the timer's
// tick read it.
#include "controls/grid/model/ExGrid.h"
#include "platform/NumberedTimers.h"

#include <QCursor>
#include <QPoint>

#include <memory>

namespace controls {

struct TGridMouse {
    bool DoOnClick = false;     // the release fires OnClick for fixed cells
    bool MouseDownMove = false; // a button is held
    bool MouseKeepDown = false;
    bool SelectionClick = false; // a press on a selected cell that may become a drag
    bool DeselectState = false;  // the release deselects the pressed row or column
    bool MouseDown = false;      // a disjunct press without Ctrl
    bool EditStart = false;      // the base press runs from the control-level press
    bool FixedCellPushed = false;
    platform::TRect PushedFixedCell{}; // drawn sunken while FixedCellPushed
    TGridCoord PushedCellButton{-1, -1};
    int ColClicked = -1; // the cell 5 pixels left and 4 up of the press
    int RowClicked = -1;
    int ColClickedSize = 0;
    int RowClickedSize = 0;
    int ClickPosX = 0;
    int ClickPosY = 0;
    int ClickPosDX = 0;
    int ClickPosDY = 0;
    int MoveCell = -1; // the header a move would drag
    int MoveOfsX = 0;
    int MoveOfsY = 0;
    int MoveColInd = -1;
    int MoveRowInd = -1;
    int MouseSelectStart = -1;
    int OldTopRow = 0;
    int OldKeepLeftCol = 0;
    TGridCoord PressCell{-1, -1};
    TExStringGrid::TMouseSelectMode SelectMode = TExStringGrid::msNormal;
    // Set while the grid changes its own cursor: only a cursor the program
    // sets puts the select mode back to normal.
    bool Invokedchange = false;
    // The cursor the program gave the grid: the pointer over a cell shows
    // it unless a header, a sizing border or the owner's handler asks for
    // another.
    QCursor OwnerCursor;
    bool SizeFixed = false; // the pointer is on a fixed column's right border
    bool SizeFixedR = false;
    bool LButFlg = false; // the editor puts its caret at the press
    QPoint LButPos;       // where that press was, in the grid
    bool ColMoveFlg = false;
    bool ColSizeFlg = false;
    bool RowSizeFlg = false; // a row was sized by the mouse
    // The pointer moved while the cell grid sized a column (row): a press
    // on a border released where it was sizes nothing.
    bool ColSized = false;
    bool RowSized = false;
    TGridRect SizeSelection{};
    // What the press on a header selects while the mouse drags on.
    TExStringGrid::TMouseSelectMode PressSelectMode = TExStringGrid::msNormal;
    bool MoveCanDrop = true;    // the moved header may drop where it is
    TGridRect PressSelection{}; // the selection before the last press

    // Rows per wheel notch; a page when the system asks for one.
    int WheelScrl = 3;

    std::unique_ptr<platform::NumberedTimers> Timers;
    int TimerTicks = 0;
    bool GridBlink = false; // the phase of blinking text
    // The grid's options of this concern, read and written through its accessors.
    bool EnableWheel = true;
    bool CellSelectorMode = false;
    bool FixedAsButtons = false;
};

// The grid's own cursor changes while it lives.
class TOwnCursorChange {
public:
    explicit TOwnCursorChange(TGridMouse &m) : m_mouse(m), m_saved(m.Invokedchange) { m.Invokedchange = true; }
    ~TOwnCursorChange() { m_mouse.Invokedchange = m_saved; }
    TOwnCursorChange(const TOwnCursorChange &) = delete;
    TOwnCursorChange &operator=(const TOwnCursorChange &) = delete;

private:
    TGridMouse &m_mouse;
    bool m_saved;
};

} // namespace controls
