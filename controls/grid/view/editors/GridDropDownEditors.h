#pragma once
// The string grid's drop-down cell editors as the application reaches
// them (TExStringGrid::TrackbarDropDown() and the others): each one a
// drop-down of controls/dropdown/ that speaks the grid's editing protocol.
// Settings made in OnGetEditorProp take effect for the opening cell.
#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/ImagePickerDropDown.h"
#include "controls/dropdown/MemoDropDown.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/TimePickerDropDown.h"
#include "controls/dropdown/TrackBarDropDown.h"
#include "controls/grid/view/editors/GridDropDownEditor.h"

namespace controls {

class TGridTrackbarDropDown final : public TGridDropDownControl<TExTrackBarDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
    // Kept for the application; the track bar's own change does the work.
    void DoChange() {}
};

class TGridMemoDropDown final : public TGridDropDownControl<TExMemoDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
};

class TGridCalculatorDropDown final : public TGridDropDownControl<TExCalculatorDropdown> {
public:
    using TGridDropDownControl::TGridDropDownControl;

protected:
    // After the grid's own key press, a cell's typed operators and "C"
    // calculate: the calculator takes each character before the number rules.
    void HandleCharMessage(QChar &key) override
    {
        platform::guarded([&] { editor().keyPress(key); });
        CalculatorFirstCharMessage(key);
    }
};

class TGridTimepickerDropDown final : public TGridDropDownControl<TExTimePickerDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;

protected:
    // While it edits a cell, what the edit shows is the cell's value: the
    // grid's way out checks it and stores it, or keeps it there for
    // correction, so leaving the edit keeps the time typed (one digit of
    // it too) rather than the time the picker holds.
    void HandleKillFocus(QFocusEvent &event) override
    {
        if (editor().isOpen())
            TExCustomDropDown::HandleKillFocus(event);
        else
            TExTimePickerDropDown::HandleKillFocus(event);
    }
};

class TGridDetailPickerDropDown final : public TGridDropDownControl<TExDetailDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
};

class TGridGridDropDown final : public TGridDropDownControl<TExMultiColumnDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
};

class TGridColorDropDown final : public TGridDropDownControl<TExColorPickerDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
};

class TGridImageDropDown final : public TGridDropDownControl<TExImagePickerDropDown> {
public:
    using TGridDropDownControl::TGridDropDownControl;
};

} // namespace controls
