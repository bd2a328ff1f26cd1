#pragma once
// The demo's key panel of its own keys and a page control that takes a
// floating window dragged onto it, below the drop-downs.
class QLabel;
class QWidget;

void addDockAndKeys(QWidget &window, QLabel &status);
