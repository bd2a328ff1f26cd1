/*
 * Turns each component style into the set of colours the multi-column drop-down applies, and each
 * selection colour style into the grid line colours that style brings, with no state of its own.
 * Three helpers build the style sets: office gives one line colour to both lines and leaves the
 * selection colours to its selection style, classic uses the system highlight on a button-face
 * header, and office2010 pairs a solid header with a fixed selection. An empty optional means keep
 * what is set: no line change for scCustom, no style change for tsCustom, and no font change where
 * a style passes unchanged.
 */
#include "controls/dropdown/core/MultiColumnStyles.h"

namespace controls::multicol {

using namespace platform;

std::optional<TLineColors> selectionLineColors(TSelectionColorStyle style)
{
    switch (style) {
    case scOffice2007:
        // The two values are the data-row line and the fixed header-row line, in that order.
        return TLineColors{15855083, 13745060};
    case scWindowsVista:
    case scWindows7:
        return TLineColors{15527152, 13947601};
    case scCustom:
        break;
    }
    // Reached for scCustom and for any value outside the enum, so the grid keeps its current
    // lines.
    return std::nullopt;
}

namespace {

// An empty colour passed as the header font colour leaves that font's colour as it is.
constexpr std::optional<TColor> unchanged;

TMultiColumnStyleColors office(TColor header, TColor headerTo, std::optional<TColor> font, TColor lines,
                               TSelectionColorStyle selection = scOffice2007)
{
    // Selection stays empty, so the selection colours come from the selection style alone, while
    // the one line colour overrides that style's own lines for both the data and header rows.
    return {header, headerTo, font, selection, {lines, lines}, std::nullopt, 0};
}

// The system's own selection on a button-face header.
TMultiColumnStyleColors classic(TColor line, TColor fixedLine)
{
    // scCustom brings no lines of its own, so the two line colours given here stand, and the
    // system highlight colours replace the selection.
    return {clBtnFace,      clBtnFace,         TColor(0),
            scCustom,       {line, fixedLine}, TSelectionStyleColors{clHighlight, clHighlight},
            clHighlightText};
}

// The office 2010 looks: a solid header and an orange selection.
TMultiColumnStyleColors office2010(TColor header, TColor font)
{
    // clNone as the second header colour leaves the header solid, with no gradient.
    return {header, clNone, font, scCustom, {15654351, 15654351}, TSelectionStyleColors{7131391, 7131391}, 0};
}

} // namespace

std::optional<TMultiColumnStyleColors> multiColumnStyleColors(TFenloStyle style)
{
    switch (style) {
    case tsOffice2003Blue:
        return office(14059353, 9648131, TColor(16777215), 9841920);
    case tsOffice2003Silver:
        return office(12428453, 9794677, unchanged, 9731196);
    case tsOffice2003Olive:
        return office(8569007, 4487779, unchanged, 5800032);
    case tsOffice2003Classic:
        return office(8421504, 8421504, unchanged, 8421504);
    case tsOffice2007Luna:
        return office(16773091, 16765615, TColor(7485192), 16765615);
    case tsOffice2007Obsidian:
        return office(15921648, 13222589, TColor(4406327), 6050636);
    case tsWindowsXP:
        return classic(12632256, 0);
    case tsWhidbey:
        return office(15462127, 8296600, TColor(16777215), 9841920);
    case tsCustom:
        return std::nullopt;
    case tsOffice2007Silver:
        return office(16316406, 15261915, TColor(9126421), 7630959);
    case tsWindowsVista:
        return office(16776697, 16775920, TColor(0), 16577242, scWindowsVista);
    case tsWindows7:
        return office(16645114, 16643051, TColor(0), 16504504, scWindows7);
    case tsTerminal:
        return classic(8421504, 8421504);
    case tsOffice2010Blue:
        return office2010(15588301, 5978398);
    case tsOffice2010Silver:
        return office2010(15591909, 5978398);
    case tsOffice2010Black:
        return office2010(8553090, 14145494);
    }
    // Reached only for a value outside the enum, which is then treated like tsCustom.
    return std::nullopt;
}

} // namespace controls::multicol
