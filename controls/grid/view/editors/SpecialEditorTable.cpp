// Which editor each special editor type opens: one line per type. Types
// that share a maker share one editor control.
#include "controls/grid/view/editors/SpecialEditor.h"

#include <array>
#include <vector>

namespace controls {

namespace {

// One type paired with its maker. SpecialEditor finds an editor already made by comparing makers,
// so types with the same maker share one editor.
struct TSpecialEditorEntry {
    TEditorType type;
    TSpecialEditorMaker make;
};

// Each type appears once. The four spin types, for example, all reach one spin editor through
// makeGridSpin.
constexpr std::array kSpecialEditors{
    TSpecialEditorEntry{edSpinEdit, makeGridSpin},
    TSpecialEditorEntry{edFloatSpinEdit, makeGridSpin},
    TSpecialEditorEntry{edTimeSpinEdit, makeGridSpin},
    TSpecialEditorEntry{edDateSpinEdit, makeGridSpin},
    TSpecialEditorEntry{edComboEdit, makeGridCombo},
    TSpecialEditorEntry{edComboList, makeGridCombo},
    TSpecialEditorEntry{edEditBtn, makeGridEditBtn},
    TSpecialEditorEntry{edNumericEditBtn, makeGridEditBtn},
    TSpecialEditorEntry{edFloatEditBtn, makeGridEditBtn},
    TSpecialEditorEntry{edMaskEditBtn, makeGridEditBtn},
    TSpecialEditorEntry{edCheckBox, makeGridCheckBox},
    TSpecialEditorEntry{edDateEdit, makeGridDatePicker},
    TSpecialEditorEntry{edDateEditUpDown, makeGridDatePicker},
    TSpecialEditorEntry{edTimeEdit, makeGridDatePicker},
    TSpecialEditorEntry{edButton, makeGridButton},
    TSpecialEditorEntry{edUnitEditBtn, makeGridUnitEditBtn},
    TSpecialEditorEntry{edNumericUnitEditBtn, makeGridUnitEditBtn},
    TSpecialEditorEntry{edFloatUnitEditBtn, makeGridUnitEditBtn},
    TSpecialEditorEntry{edDateTimeEdit, makeGridDateTimePicker},
    TSpecialEditorEntry{edRichEdit, makeGridRichEdit},
    TSpecialEditorEntry{edCustom, makeGridEditLink},
    TSpecialEditorEntry{edTrackbarDropDown, makeGridTrackbarDropDown},
    TSpecialEditorEntry{edMemoDropDown, makeGridMemoDropDown},
    TSpecialEditorEntry{edCalculatorDropDown, makeGridCalculatorDropDown},
    TSpecialEditorEntry{edTimePickerDropDown, makeGridTimepickerDropDown},
    TSpecialEditorEntry{edDetailDropDown, makeGridDetailPickerDropDown},
    TSpecialEditorEntry{edGridDropDown, makeGridGridDropDown},
    TSpecialEditorEntry{edColorPickerDropDown, makeGridColorDropDown},
    TSpecialEditorEntry{edImagePickerDropDown, makeGridImageDropDown},
};

// Kinds registered by libraries above the grid; read and written on the
// interface thread only.
std::vector<TSpecialEditorEntry> &registeredEditors()
{
    // A function-local static is built on first use, so a registration made during another
    // library's static start-up does not depend on the order in which files are initialised.
    static std::vector<TSpecialEditorEntry> entries;
    return entries;
}

} // namespace

// The built-in table is searched first, so registering a type it already lists has no effect here.
// An unlisted type gives nullptr, for which SpecialEditor returns nullptr.
TSpecialEditorMaker specialEditorMaker(TEditorType type)
{
    for (const TSpecialEditorEntry &entry : kSpecialEditors)
        if (entry.type == type)
            return entry.make;
    for (const TSpecialEditorEntry &entry : registeredEditors())
        if (entry.type == type)
            return entry.make;
    return nullptr;
}

// A type registered again has its maker replaced in place; a new type is appended.
void registerSpecialEditor(TEditorType type, TSpecialEditorMaker make)
{
    for (TSpecialEditorEntry &entry : registeredEditors())
        if (entry.type == type) {
            entry.make = make;
            return;
        }
    registeredEditors().push_back({type, make});
}

} // namespace controls
