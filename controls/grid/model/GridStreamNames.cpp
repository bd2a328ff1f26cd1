/*
 * Maps the ordinals of the grid's enumerations and sets to the names its streams write for them,
 * and back, with one fixed table of names per type. Each table is an array of literals wrapped in
 * a span. nameOf reads a name by its index, and the ordinalOf overloads search a table for a name,
 * one for byte views and one for QString. The tables hold no state beyond their literals, so the
 * lookups need no set-up and no order of calls.
 */
#include "controls/grid/model/GridStreamNames.h"

namespace controls::streamnames {

namespace {

// An entry's index is its value's ordinal: taCenter is 2 because it stands third. Inserting,
// removing or reordering a name shifts every later ordinal, and a stream written before would then
// read back as other values. Each table must follow its enumeration's order exactly.
constexpr const char *kAlignment[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr const char *kVAlignment[] = {"vtaTop", "vtaCenter", "vtaBottom"};
constexpr const char *kBrushStyle[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                       "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
constexpr const char *kEditorType[] = {"edNormal",
                                       "edSpinEdit",
                                       "edComboEdit",
                                       "edComboList",
                                       "edEditBtn",
                                       "edCheckBox",
                                       "edDateEdit",
                                       "edDateEditUpDown",
                                       "edTimeEdit",
                                       "edButton",
                                       "edDataCheckBox",
                                       "edNumeric",
                                       "edPositiveNumeric",
                                       "edFloat",
                                       "edCapital",
                                       "edMixedCase",
                                       "edPassword",
                                       "edUnitEditBtn",
                                       "edLowerCase",
                                       "edUpperCase",
                                       "edFloatSpinEdit",
                                       "edTimeSpinEdit",
                                       "edDateSpinEdit",
                                       "edNumericEditBtn",
                                       "edFloatEditBtn",
                                       "edCustom",
                                       "edRichEdit",
                                       "edNone",
                                       "edDateTimeEdit",
                                       "edValidChars",
                                       "edTrackbarDropDown",
                                       "edMemoDropDown",
                                       "edCalculatorDropDown",
                                       "edTimePickerDropDown",
                                       "edDetailDropDown",
                                       "edGridDropDown",
                                       "edColorPickerDropDown",
                                       "edImagePickerDropDown",
                                       "edExGridDropDown",
                                       "edPositiveFloat",
                                       "edNumericUnitEditBtn",
                                       "edFloatUnitEditBtn",
                                       "edMaskEditBtn"};
constexpr const char *kGradientDirection[] = {"GradientVertical", "GradientHorizontal"};
constexpr const char *kCellType[] = {"ctBitmap",      "ctIcon",         "ctNone",      "ctImageList",
                                     "ctCheckBox",    "ctDataCheckBox", "ctRotated",   "ctDataImage",
                                     "ctNode",        "ctRadio",        "ctEmpty",     "ctImages",
                                     "ctPicture",     "ctFilePicture",  "ctValue",     "ctProgress",
                                     "ctComment",     "ctButton",       "ctBitButton", "ctVirtCheckBox",
                                     "ctRowCheckBox", "ctProgressPie",  "ctSummary",   "ctRangeIndicator",
                                     "ctXPProgress",  "ctInterface",    "ctScrollbar", "ctRadioButton",
                                     "ctBalloon",     "ctShape",        "ctRating",    "ctTriStateCheckBox",
                                     "ctExpand"};
constexpr const char *kCellHAlign[] = {"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"};
constexpr const char *kCellVAlign[] = {"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"};
constexpr const char *kCheckBoxState[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
constexpr const char *kSortStyle[] = {"ssAutomatic",   "ssAlphabetic", "ssNumeric",       "ssDate",
                                      "ssAlphaNoCase", "ssAlphaCase",  "ssShortDateEU",   "ssShortDateUS",
                                      "ssCustom",      "ssFinancial",  "ssAnsiAlphaCase", "ssAnsiAlphaNoCase",
                                      "ssRaw",         "ssHTML",       "ssImages",        "ssCheckBox",
                                      "ssDateTime",    "ssTime",       "ssAlphaNumeric",  "ssAlphaNumericNoCase"};
constexpr const char *kColumnPopupType[] = {"cpFixedCellsRClick",  "cpFixedCellsLClick", "cpNormalCellsRClick",
                                            "cpNormalCellsLClick", "cpAllCellsRClick",   "cpAllCellsLClick"};
// FontStyle and CellBorder name the members of sets, not single values. Each index is a member's
// ordinal, so fsItalic is 1 and cbBottom is 3.
constexpr const char *kFontStyle[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr const char *kCellBorder[] = {"cbTop", "cbLeft", "cbRight", "cbBottom"};
constexpr const char *kPenStyle[] = {"psSolid",      "psDash",  "psDot",        "psDashDot",
                                     "psDashDotDot", "psClear", "psInsideFrame"};
constexpr const char *kPenMode[] = {"pmBlack",   "pmWhite", "pmNop",  "pmNot", "pmCopy",
                                    "pmNotCopy", "pmMerge", "pmMask", "pmXor", "pmNotXor"};

} // namespace

// Each span takes its length from its array's type, so a name added to an array is counted here
// and by the lookups with no other change.
const NameTable Alignment{kAlignment};
const NameTable VAlignment{kVAlignment};
const NameTable BrushStyle{kBrushStyle};
const NameTable EditorType{kEditorType};
const NameTable GradientDirection{kGradientDirection};
const NameTable CellType{kCellType};
const NameTable CellHAlign{kCellHAlign};
const NameTable CellVAlign{kCellVAlign};
const NameTable CheckBoxState{kCheckBoxState};
const NameTable SortStyle{kSortStyle};
const NameTable ColumnPopupType{kColumnPopupType};
const NameTable FontStyle{kFontStyle};
const NameTable CellBorder{kCellBorder};
const NameTable PenStyle{kPenStyle};
const NameTable PenMode{kPenMode};

// An ordinal outside the table, negative ones included, gives an empty view. For example, ordinal
// 3 in Alignment, which holds three names, gives an empty view instead of reading past the array.
// A found name is a view of a string literal, which lasts for the whole program, so the caller may
// keep it.
QByteArrayView nameOf(NameTable table, int ordinal)
{
    if (ordinal < 0 || std::size_t(ordinal) >= table.size())
        return {};
    return QByteArrayView(table[std::size_t(ordinal)]);
}

// A linear search in table order that returns the first index whose name equals the given bytes
// exactly. The comparison is case-sensitive and counts every byte, so in Alignment "taCenter"
// gives 2, while "tacenter" or "taCenter " give nothing.
std::optional<int> ordinalOf(NameTable table, QByteArrayView name)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (name == QByteArrayView(table[i]))
            return int(i);
    return std::nullopt;
}

// The same search for text. Each name is compared as Latin-1 against the QString, so the text is
// not converted to bytes first, and the match is just as exact and case-sensitive.
std::optional<int> ordinalOf(NameTable table, const QString &name)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (name == QLatin1StringView(table[i]))
            return int(i);
    return std::nullopt;
}

} // namespace controls::streamnames
