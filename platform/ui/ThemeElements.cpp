/*
 * Maps theme classes, part ids and state ids onto style elements and QStyle state flags through
 * constant tables. themeClassOf picks a class from a class list. themeElement finds the row for a
 * class and part, then either works out the state from the check-mark phases or looks the state id
 * up in the row's list. themePartSize asks the style's pixel metrics for the few parts that have a
 * size of their own. Every table is searched from the start, so the first match wins.
 */
#include "platform/ui/ThemeElements.h"

#include "platform/ThemeParts.h"

#include <array>
#include <span>

namespace platform {
namespace {

using S = QStyle::StateFlag;

constexpr QStyle::State kNormal = S::State_Enabled;
constexpr QStyle::State kHot = S::State_Enabled | S::State_MouseOver;
constexpr QStyle::State kPressed = S::State_Enabled | S::State_Sunken;
// Disabled is only the absence of State_Enabled; no flag of its own marks it.
constexpr QStyle::State kDisabled = S::State_None;

struct StateRow {
    int id;
    QStyle::State state;
};

// The four phases every button-like part repeats per check state.
constexpr std::array<QStyle::State, 4> kPhases = {kNormal, kHot, kPressed, kDisabled};

// The defaulted button is the style's default button (the row's flag
// below), not a focused one.
constexpr std::array<StateRow, 5> kPushButton = {{
    {PBS_NORMAL, kNormal | S::State_Raised},
    {PBS_HOT, kHot | S::State_Raised},
    {PBS_PRESSED, kPressed},
    {PBS_DISABLED, kDisabled | S::State_Raised},
    {PBS_DEFAULTED, kNormal | S::State_Raised},
}};

// The combo arrow and the spin buttons have no defaulted state, so any other state id yields no
// element for them.
constexpr std::array<StateRow, 4> kThemeButton = {{
    {TBS_NORMAL, kNormal | S::State_Raised},
    {TBS_HOT, kHot | S::State_Raised},
    {TBS_PRESSED, kPressed},
    {TBS_DISABLED, kDisabled | S::State_Raised},
}};

constexpr std::array<StateRow, 3> kHeaderItem = {{
    {HIS_NORMAL, kNormal | S::State_Raised},
    {HIS_HOT, kHot | S::State_Raised},
    {HIS_PRESSED, kPressed},
}};

// Both sort states carry the same flags; the direction travels in the element's sortIndicator
// instead.
constexpr std::array<StateRow, 2> kSortArrow = {{
    {HSAS_SORTEDUP, kNormal},
    {HSAS_SORTEDDOWN, kNormal},
}};

// The bar is drawn in state 0, its chunk in state 1; both are the same.
constexpr std::array<StateRow, 2> kProgress = {
    {{0, kNormal | S::State_Horizontal}, {1, kNormal | S::State_Horizontal}}};

constexpr std::array<StateRow, 2> kGlyph = {{
    {GLPS_CLOSED, kNormal | S::State_Children},
    {GLPS_OPENED, kNormal | S::State_Children | S::State_Open},
}};

// Differs from kGlyph only by the mouse-over flag.
constexpr std::array<StateRow, 2> kHotGlyph = {{
    {GLPS_CLOSED, kHot | S::State_Children},
    {GLPS_OPENED, kHot | S::State_Children | S::State_Open},
}};

// A selected row of a focused tree; TREIS_SELECTEDNOTFOCUS drops these focus flags and keeps only
// State_Selected.
constexpr QStyle::State kFocused = S::State_Selected | S::State_Active | S::State_HasFocus;
constexpr std::array<StateRow, 6> kTreeItem = {{
    {TREIS_NORMAL, kNormal | S::State_Active},
    {TREIS_HOT, kHot | S::State_Active},
    {TREIS_SELECTED, kNormal | kFocused},
    {TREIS_DISABLED, kDisabled},
    {TREIS_SELECTEDNOTFOCUS, kNormal | S::State_Selected},
    {TREIS_HOTSELECTED, kHot | kFocused},
}};

// Single-state parts answer only to state id 1.
constexpr std::array<StateRow, 1> kFocusItem = {{{1, kNormal | S::State_HasFocus | S::State_KeyboardFocusChange}}};
constexpr std::array<StateRow, 1> kTip = {{{1, kNormal}}};

// Check boxes: unchecked, checked and mixed, four phases each; radio
// buttons: unchecked and checked.
constexpr std::array<QStyle::State, 3> kCheckMarks = {S::State_Off, S::State_On, S::State_NoChange};

// One drawable part: its class and part id, how the style draws it, and where its states come
// from.
struct PartRow {
    TThemeClass themeClass;
    int part;
    TStyleDraw draw;
    // When empty, the states are generated from kPhases and kCheckMarks, checkGroups marks of four
    // phases each.
    std::span<const StateRow> states; // empty: the check-mark groups
    int checkGroups = 0;
    // A header item: the first, a middle or the last section.
    QStyleOptionHeader::SectionPosition position = QStyleOptionHeader::Middle;
};

using Section = QStyleOptionHeader::SectionPosition;

// Each class and part pair appears once. The explorer tree repeats the tree view's rows, so either
// class draws the same parts.
const std::array<PartRow, 22> kParts = {{
    {TThemeClass::Button, BP_PUSHBUTTON, TStyleDraw::PushButton, kPushButton},
    {TThemeClass::Button, BP_RADIOBUTTON, TStyleDraw::RadioButton, {}, 2},
    {TThemeClass::Button, BP_CHECKBOX, TStyleDraw::CheckBox, {}, 3},
    {TThemeClass::ComboBox, CP_DROPDOWNBUTTON, TStyleDraw::ComboArrow, kThemeButton},
    {TThemeClass::Spin, SPNP_UP, TStyleDraw::SpinUp, kThemeButton},
    {TThemeClass::Spin, SPNP_DOWN, TStyleDraw::SpinDown, kThemeButton},
    {TThemeClass::Spin, SPNP_UPHORZ, TStyleDraw::SpinRight, kThemeButton},
    {TThemeClass::Spin, SPNP_DOWNHORZ, TStyleDraw::SpinLeft, kThemeButton},
    {TThemeClass::Header, HP_HEADERITEM, TStyleDraw::HeaderSection, kHeaderItem},
    {TThemeClass::Header, HP_HEADERITEMLEFT, TStyleDraw::HeaderSection, kHeaderItem, 0, Section::Beginning},
    {TThemeClass::Header, HP_HEADERITEMRIGHT, TStyleDraw::HeaderSection, kHeaderItem, 0, Section::End},
    {TThemeClass::Header, HP_HEADERSORTARROW, TStyleDraw::SortArrow, kSortArrow},
    {TThemeClass::Progress, PP_BAR, TStyleDraw::ProgressBar, kProgress},
    {TThemeClass::Progress, PP_CHUNK, TStyleDraw::ProgressChunk, kProgress},
    {TThemeClass::TreeView, TVP_TREEITEM, TStyleDraw::ItemPanel, kTreeItem},
    {TThemeClass::TreeView, TVP_GLYPH, TStyleDraw::BranchGlyph, kGlyph},
    {TThemeClass::TreeView, TVP_HOTGLYPH, TStyleDraw::BranchGlyph, kHotGlyph},
    {TThemeClass::ExplorerTreeView, TVP_TREEITEM, TStyleDraw::ItemPanel, kTreeItem},
    {TThemeClass::ExplorerTreeView, TVP_GLYPH, TStyleDraw::BranchGlyph, kGlyph},
    {TThemeClass::ExplorerTreeView, TVP_HOTGLYPH, TStyleDraw::BranchGlyph, kHotGlyph},
    {TThemeClass::ExplorerItemsView, LVP_FOCUSITEM, TStyleDraw::FocusFrame, kFocusItem},
    {TThemeClass::ToolTip, TTP_STANDARD, TStyleDraw::TipPanel, kTip},
}};

struct ClassName {
    const char *name;
    TThemeClass themeClass;
};

// Matched case-insensitively against each name of a class list.
constexpr std::array<ClassName, 9> kClassNames = {{
    {"button", TThemeClass::Button},
    {"combobox", TThemeClass::ComboBox},
    {"spin", TThemeClass::Spin},
    {"header", TThemeClass::Header},
    {"progress", TThemeClass::Progress},
    {"treeview", TThemeClass::TreeView},
    {"explorer::treeview", TThemeClass::ExplorerTreeView},
    {"explorer::itemsview", TThemeClass::ExplorerItemsView},
    {"tooltip", TThemeClass::ToolTip},
}};

// A header sorted up is sorted ascending. Qt's header view hands the style
// SortDown for an ascending order and SortUp for a descending one, and each
// style draws those its own way (Fusion points down for ascending, the
// Windows style up): taking the header view's mapping keeps our arrows
// pointing as every other header of the desktop.
QStyleOptionHeader::SortIndicator sortIndicatorOf(int stateId)
{
    // Any other id, HSAS_SORTEDDOWN included, gives SortUp; themeElement only calls this with an
    // id found in kSortArrow.
    return stateId == HSAS_SORTEDUP ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
}

// Linear scan of kParts; null when the class has no such part.
const PartRow *partRow(TThemeClass themeClass, int partId)
{
    for (const PartRow &row : kParts)
        if (row.themeClass == themeClass && row.part == partId)
            return &row;
    return nullptr;
}

} // namespace

std::optional<TThemeClass> themeClassOf(const QString &classList)
{
    // Names are tried in list order: in "edit; Button" the unknown first name is passed over and
    // Button matches. Empty entries and surrounding spaces are ignored.
    for (const QString &name : classList.split(u';', Qt::SkipEmptyParts)) {
        const QString wanted = name.trimmed();
        for (const ClassName &known : kClassNames)
            if (wanted.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
                return known.themeClass;
    }
    return std::nullopt;
}

std::optional<TThemeElement> themeElement(TThemeClass themeClass, int partId, int stateId)
{
    const PartRow *row = partRow(themeClass, partId);
    if (!row)
        return std::nullopt;
    if (row->checkGroups > 0) {
        // Check-mark state ids start at 1, four phases per mark. For a check box, id 6 gives index
        // 5, phase 5 % 4 = 1 (hot) and mark 5 / 4 = 1 (checked). Id 13 gives index 12, which is
        // not below 3 × 4, so it yields nothing.
        const int index = stateId - 1;
        if (index < 0 || index >= row->checkGroups * int(kPhases.size()))
            return std::nullopt;
        return TThemeElement{.draw = row->draw,
                             .state = kPhases[std::size_t(index) % kPhases.size()]
                                      | kCheckMarks[std::size_t(index) / kPhases.size()]};
    }
    // The first row with this id wins; an unknown id falls through to nothing. Only PBS_DEFAULTED
    // sets defaultButton, and it shares its flags with PBS_NORMAL.
    for (const StateRow &state : row->states)
        if (state.id == stateId)
            return TThemeElement{.draw = row->draw,
                                 .state = state.state,
                                 .sortIndicator = row->draw == TStyleDraw::SortArrow ? sortIndicatorOf(stateId)
                                                                                     : QStyleOptionHeader::None,
                                 .defaultButton = row->draw == TStyleDraw::PushButton && stateId == PBS_DEFAULTED,
                                 .position = row->position};
    return std::nullopt;
}

std::optional<QSize> themePartSize(TThemeClass themeClass, int partId, const QStyle &style)
{
    const PartRow *row = partRow(themeClass, partId);
    if (!row)
        return std::nullopt;
    // Only check boxes, radio buttons, sort arrows and branch glyphs have a size of their own.
    switch (row->draw) {
    case TStyleDraw::CheckBox:
        return QSize(style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight));
    case TStyleDraw::RadioButton:
        return QSize(style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                     style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
    case TStyleDraw::SortArrow: {
        const int mark = style.pixelMetric(QStyle::PM_HeaderMarkSize);
        // The arrow is about half as tall as it is wide: a mark of 8 gives 8 × 5.
        return QSize(mark, mark / 2 + 1);
    }
    case TStyleDraw::BranchGlyph:
        // The style draws the branch arrow into whatever square it gets:
        // the classic tree's 9 pixels, the explorer tree's small icon.
        if (themeClass == TThemeClass::ExplorerTreeView) {
            const int icon = style.pixelMetric(QStyle::PM_SmallIconSize);
            return QSize(icon, icon);
        }
        return QSize(9, 9);
    default:
        return std::nullopt;
    }
}

} // namespace platform
