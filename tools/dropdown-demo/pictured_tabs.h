#pragma once
// The demo's page control whose tabs are pictures: tabs on the left, the
// active one with a picture of its own reaching over its neighbour, lowered
// toward the sheet and outlined while the control has the focus.
class QWidget;

void addPicturedTabs(QWidget &window);
