#pragma once
// The special editors' controls, made on first use, for an application to
// set up (a picker's range or format, a button's caption) before a cell
// opens them.
#include "controls/base/editors/EditButton.h"
#include "controls/grid/model/ExGrid.h"

namespace controls {

class TEsgDateTimePicker;
class TExDateTimePicker;
class TEsgUnitEditBtn;
class TExGridButton;

TEsgDateTimePicker *DateTimePicker(TExStringGrid &grid);
TExDateTimePicker *DateAndTimePicker(TExStringGrid &grid);
// The edit with a button of the grid's edit-button cells, with the setting
// the grid adds to it.
class TGridEditBtn : public TEsgEditBtn {
public:
    using TEsgEditBtn::TEsgEditBtn;
    // The editor closes, its text stored, once the button's OnEllipsClick
    // has run; off at first.
    bool StopEditAfterClick() const { return m_stopEditAfterClick; }
    void setStopEditAfterClick(bool Value) { m_stopEditAfterClick = Value; }

private:
    bool m_stopEditAfterClick = false;
};

TGridEditBtn *BtnEdit(TExStringGrid &grid);
TEsgUnitEditBtn *BtnUnitEdit(TExStringGrid &grid);
TExGridButton *Btn(TExStringGrid &grid);

} // namespace controls
