#pragma once
// The special editors' controls, made on first use, for an application to
// set up (a picker's range or format, a button's caption) before a cell
// opens them.
#include "controls/grid/model/ExGrid.h"

namespace controls {

class TEsgDateTimePicker;
class TExDateTimePicker;
class TEsgEditBtn;
class TEsgUnitEditBtn;
class TExGridButton;

TEsgDateTimePicker *DateTimePicker(TExStringGrid &grid);
TExDateTimePicker *DateAndTimePicker(TExStringGrid &grid);
TEsgEditBtn *BtnEdit(TExStringGrid &grid);
TEsgUnitEditBtn *BtnUnitEdit(TExStringGrid &grid);
TExGridButton *Btn(TExStringGrid &grid);

} // namespace controls
