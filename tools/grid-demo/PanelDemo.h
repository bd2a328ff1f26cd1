#pragma once
// The grid inside a panel that scrolls as a whole, under a plain Qt header
// sorted as the grid is (--panel).
class QWidget;

namespace controls {
class TExStringGrid;
}

// Fills the grid and puts it, with the header, on a scrolling panel in
// window; the panel takes the wheel the grid offers it while Shift is
// held, otherwise the grid turns it. What the wheel and the row-select
// mode do is printed.
void showPanel(QWidget &window, controls::TExStringGrid &grid);
