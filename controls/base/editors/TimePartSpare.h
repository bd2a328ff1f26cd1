#pragma once
// A time part that served a picker now gone, kept hidden for the next
// picker made on the same parent: the grid makes a date-and-time picker
// every time a cell goes into editing, and building the time part's edit
// (its formats parsed, its text laid out) costs as much as the rest of the
// picker. One spare per parent, freed with that parent.
#include <QWidget>

namespace controls {

class TCustomDateTimePicker;

// Keeps the part as the spare of that parent, or frees it when the parent
// has one already or is gone.
void keepSpareTimePart(QWidget *parent, TCustomDateTimePicker *part);
// The parent's spare, parentless and hidden, or none.
TCustomDateTimePicker *takeSpareTimePart(QWidget *parent);

} // namespace controls
