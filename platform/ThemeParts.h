#pragma once
// The parts and states of the theme classes the controls draw, by the
// numbers the theme library takes. platform/ui/ThemeElements.cpp maps each
// to the element of the application's style that draws it.

namespace platform {

// "button"
constexpr int BP_PUSHBUTTON = 1;
constexpr int BP_RADIOBUTTON = 2;
constexpr int BP_CHECKBOX = 3;
enum TPushButtonState { PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5 };
// Check boxes count unchecked 1-4, checked 5-8, mixed 9-12; radio buttons
// unchecked 1-4 and checked 5-8; each group normal, hot, pressed, disabled.
enum TCheckBoxState {
    CBS_UNCHECKEDNORMAL = 1,
    CBS_UNCHECKEDHOT = 2,
    CBS_UNCHECKEDPRESSED = 3,
    CBS_UNCHECKEDDISABLED = 4,
    CBS_CHECKEDNORMAL = 5,
    CBS_CHECKEDHOT = 6,
    CBS_CHECKEDPRESSED = 7,
    CBS_CHECKEDDISABLED = 8,
    CBS_MIXEDNORMAL = 9,
    CBS_MIXEDHOT = 10,
    CBS_MIXEDPRESSED = 11,
    CBS_MIXEDDISABLED = 12,
};
enum TRadioButtonState {
    RBS_UNCHECKEDNORMAL = 1,
    RBS_UNCHECKEDHOT = 2,
    RBS_UNCHECKEDPRESSED = 3,
    RBS_UNCHECKEDDISABLED = 4,
    RBS_CHECKEDNORMAL = 5,
    RBS_CHECKEDHOT = 6,
    RBS_CHECKEDPRESSED = 7,
    RBS_CHECKEDDISABLED = 8,
};

// "combobox"
constexpr int CP_DROPDOWNBUTTON = 1;
// "spin"
constexpr int SPNP_UP = 1;
constexpr int SPNP_DOWN = 2;
// The arrows of a spin button laid out across: up points right, down left.
constexpr int SPNP_UPHORZ = 3;
constexpr int SPNP_DOWNHORZ = 4;
// The states of a combo-box or spin button.
enum TThemeButtonState { TBS_NORMAL = 1, TBS_HOT = 2, TBS_PRESSED = 3, TBS_DISABLED = 4 };

// "header": a section among others, the first (leftmost) and the last
// (rightmost) one; a header's only section is its last.
constexpr int HP_HEADERITEM = 1;
constexpr int HP_HEADERITEMLEFT = 2;
constexpr int HP_HEADERITEMRIGHT = 3;
constexpr int HP_HEADERSORTARROW = 4;
enum THeaderItemState { HIS_NORMAL = 1, HIS_HOT = 2, HIS_PRESSED = 3 };
enum THeaderSortArrowState { HSAS_SORTEDUP = 1, HSAS_SORTEDDOWN = 2 };

// "progress"
constexpr int PP_BAR = 1;
constexpr int PP_CHUNK = 3;

// "treeview" and "explorer::treeview"
constexpr int TVP_TREEITEM = 1;
constexpr int TVP_GLYPH = 2;
constexpr int TVP_HOTGLYPH = 4;
enum TTreeItemState {
    TREIS_NORMAL = 1,
    TREIS_HOT = 2,
    TREIS_SELECTED = 3,
    TREIS_DISABLED = 4,
    TREIS_SELECTEDNOTFOCUS = 5,
    TREIS_HOTSELECTED = 6,
};
enum TGlyphState { GLPS_CLOSED = 1, GLPS_OPENED = 2 };

// "explorer::itemsview": the focus mark of an unselected item.
constexpr int LVP_FOCUSITEM = 3;

// "tooltip"
constexpr int TTP_STANDARD = 1;

} // namespace platform
