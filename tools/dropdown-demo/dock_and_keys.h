#pragma once
// The demo's key panel of its own keys, a page control that takes a
// floating window dragged onto it (and has tabs with pictures and close
// buttons), and a button linked to an action, below the drop-downs.
class QLabel;
class QWidget;

void addDockAndKeys(QWidget &window, QLabel &status);
