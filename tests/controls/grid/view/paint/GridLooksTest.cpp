// The grid's looks and colour sets: what each switch sets, what it leaves,
// and following the Office colour scheme written into the settings store.
#include "controls/base/OfficeTheme.h"
#include "controls/base/SearchFooter.h"
#include "controls/base/ThemeNotifier.h"
#include "controls/dropdown/paint/PopupAppearance.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridScrollTypes.h"
#include "controls/grid/model/GridSortSettings.h"
#include "platform/Registry.h"
#include "tests/support/EventLoop.h"
#include "tests/support/OfficeSchemeStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;
using platform::clNone;
using platform::TColor;

namespace {

// One expected outcome of SetStyle. The table below fills these fields by position, so the field
// order here must match the column order of every row; reordering fields would shift each
// expectation onto the wrong colour without any compile error.
struct StyleCase {
    TExGridStyle style;
    TGridLook look;
    TColor activeFrom, activeTo;
    TColor fixedFrom, fixedTo, mirrorFrom, mirrorTo;
    TColor gridLines, fixedLines;
    TColor selection, selectionTo, selectionText;
    TGridSelectionStyle selectionStyle;
    TColor footerFrom, footerTo;
    TColor sortFrom, sortTo, sortMirrorFrom, sortMirrorTo;
    // From ssMetro: a look switch gives the window's bars back.
    TScrollType scroll;
};

// Short name used in the table for rows that expect the button face colour itself.
constexpr TColor btn = platform::clBtnFace;
// The button face as a colour, as a new grid takes it for its fixed gradient.
constexpr TColor btnAsColour = 0x2FFFFFFF;

// GoogleTest calls this to label a parameter in failure output; printing only the style as an int
// shows which row failed without dumping twenty colours.
void PrintTo(const StyleCase &c, std::ostream *os) { *os << "style " << int(c.style); }

// The fixture adds nothing; it exists only to carry StyleCase as the parameter type.
class SetStyleTable : public testing::TestWithParam<StyleCase> {};

// Each style from a new grid (look glXP, SelectionStyle ssDefault) whose
// sorted header was coloured and whose bars were the thin ones.
TEST_P(SetStyleTable, SetsItsColours)
{
    const StyleCase &c = GetParam();
    TExStringGrid grid;
    // All four sort header colours are seeded with one value that no row expects. Each row expects
    // either clNone or a style colour, so every sort expectation shows that SetStyle wrote that
    // field rather than leaving the seed.
    grid.changeSortSettings([](TSortSettings &sort) {
        sort.HeaderColor = sort.HeaderColorTo = sort.HeaderMirrorColor = sort.HeaderMirrorColorTo = 0x123456;
    });
    // The sort expectations read through this reference only after SetStyle has run, so they see
    // the grid's settings after the style switch.
    const TSortSettings &sort = grid.SortSettings();
    // Starting from ssMetro splits the rows by scroll type. Rows whose style switches the look
    // away from glXP, and gsTerminal, end with ssNormal. The glXP styles keep ssMetro.
    grid.setScrollType(ssMetro);
    grid.SetStyle(c.style);
    // As with the sort settings, this reference is read only after SetStyle.
    const TGridAppearance &a = grid.Appearance();
    EXPECT_EQ(grid.Look(), c.look);
    EXPECT_EQ(grid.ActiveCellColor(), c.activeFrom);
    EXPECT_EQ(a.ActiveCellColorTo, c.activeTo);
    EXPECT_EQ(a.FenloGradientFrom, c.fixedFrom);
    // Only the gsCustom row holds btnAsColour. For that row the fixed gradient end is expected to
    // be ColorToRGB(clBtnFace). gsWhidbey instead lists btn and is compared with clBtnFace
    // unconverted, so the two styles store the button face differently.
    EXPECT_EQ(a.FenloGradientTo, c.fixedTo == btnAsColour ? platform::ColorToRGB(btn) : c.fixedTo);
    EXPECT_EQ(a.FenloGradientMirrorFrom, c.mirrorFrom);
    EXPECT_EQ(a.FenloGradientMirrorTo, c.mirrorTo);
    EXPECT_EQ(grid.GridLineColor(), c.gridLines);
    EXPECT_EQ(grid.GridFixedLineColor(), c.fixedLines);
    EXPECT_EQ(a.SelectionColor, c.selection);
    EXPECT_EQ(a.SelectionColorTo, c.selectionTo);
    EXPECT_EQ(a.SelectionTextColor, c.selectionText);
    EXPECT_EQ(grid.SelectionStyle(), c.selectionStyle);
    // The search footer's start colour follows the fixed gradient start in every row. Only
    // gsTerminal and gsCustom give the footer the button face as its end colour.
    EXPECT_EQ(grid.SearchFooter().Color(), c.footerFrom);
    EXPECT_EQ(grid.SearchFooter().ColorTo(), c.footerTo);
    EXPECT_EQ(sort.HeaderColor, c.sortFrom);
    EXPECT_EQ(sort.HeaderColorTo, c.sortTo);
    EXPECT_EQ(sort.HeaderMirrorColor, c.sortMirrorFrom);
    EXPECT_EQ(sort.HeaderMirrorColorTo, c.sortMirrorTo);
    EXPECT_EQ(grid.ScrollType(), c.scroll);
}

// Rows that take the system highlight for their selection use these, and each such row expects no
// second selection colour (clNone).
constexpr TColor hl = platform::clHighlight;
constexpr TColor hlText = platform::clHighlightText;

// One row per style, applied to a fresh glXP grid. The columns in order are: style, look, active
// cell from/to, fixed from/to, fixed mirror from/to, grid lines, fixed lines, selection, selection
// end, selection text, selection style, footer from/to, the four sort header colours, then the
// scroll type.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, SetStyleTable,
    testing::Values(
        StyleCase{gsOffice2003Blue, glXP,     0x94E6FB, 0x1595EE, 0xFCE1CB, 0xE0A57D, clNone,
                  clNone,           0xC0C0C0, 0x808080, 0x94E6FB, 0x1595EE, 0,        ssDefault,
                  0xFCE1CB,         clNone,   clNone,   clNone,   clNone,   clNone,   ssMetro},
        StyleCase{gsOffice2003Silver,
                  glXP,
                  0x94E6FB,
                  0x1595EE,
                  0xECE2E1,
                  0xB39698,
                  clNone,
                  clNone,
                  0xC0C0C0,
                  0x808080,
                  0x94E6FB,
                  0x1595EE,
                  0,
                  ssDefault,
                  0xECE2E1,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  ssMetro},
        StyleCase{gsOffice2003Olive,
                  glXP,
                  0x94E6FB,
                  0x1595EE,
                  0xCFF0EA,
                  0x8CC0B1,
                  clNone,
                  clNone,
                  0xC0C0C0,
                  0x808080,
                  0x94E6FB,
                  0x1595EE,
                  0,
                  ssDefault,
                  0xCFF0EA,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  ssMetro},
        StyleCase{gsOffice2003Classic,
                  glXP,
                  0xD8D5D4,
                  0xD8D5D4,
                  0xFFFFFF,
                  0xCCD4D8,
                  clNone,
                  clNone,
                  0xC0C0C0,
                  0x808080,
                  hl,
                  clNone,
                  hlText,
                  ssDefault,
                  0xFFFFFF,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  ssMetro},
        // From glXP the look switch brings the Luna set and ssOffice2007 first.
        StyleCase{gsOffice2007Luna, glOffice2007, 0x9DD8F9, 0x5EC1F1, 0xFBF9F6, 0xE8DBD2, clNone,
                  clNone,           0xF1EDEB,     0xD1BBA4, 0x5EC1F1, clNone,   0,        ssOffice2007,
                  0xFBF9F6,         clNone,       clNone,   clNone,   clNone,   clNone,   ssNormal},
        StyleCase{gsOffice2007Obsidian,
                  glOffice2007,
                  0x9DD8F9,
                  0x5EC1F1,
                  0xF7F7F7,
                  0xDEDEDE,
                  clNone,
                  clNone,
                  0xE5D7D0,
                  0x808080,
                  0x5EC1F1,
                  clNone,
                  0,
                  ssOffice2007,
                  0xF7F7F7,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  ssNormal},
        StyleCase{gsOffice2007Silver,
                  glOffice2007,
                  0x99CCFF,
                  0x699CFF,
                  0xF3F3F1,
                  0xCAC9C8,
                  clNone,
                  clNone,
                  0xE5D7D0,
                  0x808080,
                  0x95C7F5,
                  clNone,
                  0,
                  ssOffice2007,
                  0xF3F3F1,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  clNone,
                  ssNormal},
        StyleCase{gsWindowsXP, glXP,   btn,       btn, btn,    btn,    clNone, clNone, 0xC0C0C0, 0x808080, hl,
                  clNone,      hlText, ssDefault, btn, clNone, clNone, clNone, clNone, clNone,   ssMetro},
        StyleCase{gsWhidbey, glXP,   0x94E6FB,  0x1595EE, 0xFFFFFF, btn,    clNone, clNone, 0xC0C0C0, 0x808080, hl,
                  clNone,    hlText, ssDefault, 0xFFFFFF, clNone,   clNone, clNone, clNone, clNone,   ssMetro},
        StyleCase{gsWindowsVista, glVista,  0xFDF8F1, 0xFCEFD5, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7,
                  0xF4F2F1,       0xECECF0, 0xD4D2D1, 0xEACAB6, clNone,   0,        ssVista,
                  0xFFFFFF,       0xF4F2F1, 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8, ssNormal},
        StyleCase{gsWindows7, glWin7,   0xFCEBDC, 0xFCDBC1, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC,
                  0xF7E9DD,   0xECECF0, 0xD4D2D1, 0xEACAB6, clNone,   0,        ssWin7,
                  0xFDFCFA,   0xF7E9DD, 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8, ssNormal},
        StyleCase{gsOffice2010Blue, glOffice2007, 0x5BD5FF, 0x71EFFF, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA,
                  0xF5E7DA,         0xC0C0C0,     0xC7B0A0, 0xFFDBB7, clNone,   0,        ssDefault,
                  0xF5E7DA,         0xF5E7DA,     0xD6CEC7, 0xD6CEC7, 0xD6CEC7, 0xD6CEC7, ssNormal},
        StyleCase{gsOffice2010Silver, glOffice2007, 0x5BD5FF, 0x71EFFF, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF,
                  0xE8E3DF,           0xC0C0C0,     0xBAB5B1, 0xFFDBB7, clNone,   0,        ssDefault,
                  0xE8E3DF,           0xE8E3DF,     0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, ssNormal},
        StyleCase{gsOffice2010Black, glOffice2007, 0x5BD5FF, 0x71EFFF, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A,
                  0x6A6A6A,          0xC0C0C0,     0x444444, 0xFFDBB7, clNone,   0,        ssDefault,
                  0x6A6A6A,          0x6A6A6A,     0xBABABA, 0xBABABA, 0xBABABA, 0xBABABA, ssNormal},
        // The plain looks give the search footer the button face.
        StyleCase{gsTerminal, glStandard, 0x808080,  clNone, 0xF0F0F0, clNone, clNone, clNone, 0xC0C0C0, 0x808080, hl,
                  clNone,     hlText,     ssDefault, btn,    btn,      clNone, clNone, clNone, clNone,   ssNormal},
        StyleCase{gsCustom, glXP,   0x808080,  clNone,   0xFFFFFF, btnAsColour, clNone, clNone, 0xC0C0C0, 0x808080, hl,
                  clNone,   hlText, ssDefault, 0xFFFFFF, btn,      clNone,      clNone, clNone, clNone,   ssMetro}));

// Luna's hover and pressed colours land in the grid's appearance. The control look's fixed
// gradient start equals the fixedFrom value of the Luna row in the table, so both sides are set
// from the same style.
TEST(GridLooks, LunaHoverAndPressedColoursReachTheGridAndTheControlLook)
{
    TExStringGrid grid;
    grid.SetStyle(gsOffice2007Luna);
    const TGridAppearance &a = grid.Appearance();
    EXPECT_EQ(a.FenloGradientHoverFrom, 0xE4E2DFu);
    EXPECT_EQ(a.FenloGradientHoverMirrorTo, 0xD2C5BCu);
    EXPECT_EQ(a.FenloGradientHoverBorder, 0xB79F87u);
    EXPECT_EQ(a.FenloGradientDownFrom, 0xE4C19Du);
    EXPECT_EQ(a.FenloGradientDownBorder, 0xE4C19Du);
    EXPECT_EQ(grid.ControlLook().FixedGradientFrom, 0xFBF9F6u);
    EXPECT_EQ(grid.ControlLook().FixedGradientHoverBorder, 0xB79F87u);
}

// A style starts from the control look's first colours; of the grid's hover
// and pressed gradients only the mirror colours go with them.
TEST(GridLooks, AStyleWithoutHoverColoursLeavesTheGridsButItsMirrorColours)
{
    TExStringGrid grid;
    // Vista is applied first so the grid already holds a styled look's hover and pressed gradients
    // before gsCustom replaces the style.
    grid.SetStyle(gsWindowsVista);
    grid.SetStyle(gsCustom);
    const TGridAppearance &a = grid.Appearance();
    // The control look's hover and pressed colours take 0x808080, the same value the gsCustom row
    // lists as its active cell colour.
    EXPECT_EQ(grid.ControlLook().FixedGradientHoverFrom, 0x808080u);
    EXPECT_EQ(grid.ControlLook().FixedGradientDownBorder, 0x808080u);
    EXPECT_EQ(a.FenloGradientHoverFrom, 0xFFF7E3u);
    EXPECT_EQ(a.FenloGradientHoverTo, 0xFFF7E3u);
    EXPECT_EQ(a.FenloGradientHoverBorder, 0xE3C993u);
    EXPECT_EQ(a.FenloGradientDownFrom, 0xF9E4BCu);
    EXPECT_EQ(a.FenloGradientDownBorder, 0xAE904Fu);
    // Of the grid's hover and pressed gradients, only these four mirror fields change; the checks
    // above show the non-mirror colours are left as they were.
    EXPECT_EQ(a.FenloGradientHoverMirrorFrom, clNone);
    EXPECT_EQ(a.FenloGradientHoverMirrorTo, clNone);
    EXPECT_EQ(a.FenloGradientDownMirrorFrom, clNone);
    EXPECT_EQ(a.FenloGradientDownMirrorTo, clNone);
}

// The selection style comes from the look switch, not from the Office 2007 styles themselves, with
// Luna as the one exception.
TEST(GridLooks, LunaOnAGridAlreadyInOffice2007SetsItsSelectionStyleObsidianDoesNot)
{
    TExStringGrid grid;
    // Setting glOffice2007 first means the SetStyle calls below find the look already in place, so
    // no look switch runs.
    grid.setLook(glOffice2007);
    grid.SetStyle(gsOffice2007Luna);
    EXPECT_EQ(grid.SelectionStyle(), ssOffice2007);
    grid.SetStyle(gsOffice2007Obsidian);
    EXPECT_EQ(grid.Look(), glOffice2007);
    // In the table, Obsidian expects ssOffice2007 only because that row starts from glXP and the
    // look switch supplies it. Here no switch happens and the result is ssDefault.
    EXPECT_EQ(grid.SelectionStyle(), ssDefault);
}

TEST(GridLooks, TheSameLookAgainChangesNothingAndCustomKeepsTheGradient)
{
    TExStringGrid grid;
    const TGridAppearance &a = grid.Appearance();
    // Seeding a value that no look uses lets each check below show whether setLook wrote the
    // gradient or left it.
    grid.setFenloGradientFrom(0x123456);
    grid.setLook(glXP);
    EXPECT_EQ(a.FenloGradientFrom, 0x123456u) << "glXP is the look already";
    // glCustom differs from the current look, yet it still leaves the seeded gradient untouched.
    grid.setLook(glCustom);
    EXPECT_EQ(a.FenloGradientFrom, 0x123456u);
    // Only glFenlo, a real look change, overwrites the seeded gradient and also sets the hover and
    // pressed colours.
    grid.setLook(glFenlo);
    EXPECT_EQ(a.FenloGradientFrom, 0xFFFFFFu);
    EXPECT_EQ(a.FenloGradientTo, 0xC0C0C0u);
    EXPECT_EQ(a.FenloGradientHoverFrom, 0xCFD0D1u);
    EXPECT_EQ(a.FenloGradientDownMirrorTo, 0x627376u);
}

TEST(GridLooks, APlainLookTakesTheButtonFaceAndTheSystemSelection)
{
    TExStringGrid grid;
    // A non-default fixed colour makes the reset visible: glSoft replaces it with clBtnFace.
    grid.setFixedColor(0x00FF00);
    grid.setLook(glSoft);
    EXPECT_EQ(grid.FixedColor(), platform::clBtnFace);
    EXPECT_EQ(grid.ActiveCellColor(), 0x808080u);
    EXPECT_EQ(grid.Appearance().SelectionColor, platform::clHighlight);
    EXPECT_EQ(grid.ControlLook().FixedGradientFrom, platform::clBtnFace);
    // With a plain look, the control look keeps a single button-face fill, marked by clNone as the
    // gradient end.
    EXPECT_EQ(grid.ControlLook().FixedGradientTo, clNone);
}

TEST(GridLooks, AControlLookGradientOfNoneLeavesTheGridsColour)
{
    TExStringGrid grid;
    // Vista leaves the control look's fixed gradient start at clNone. The grid keeps 0xFFFFFF, the
    // fixedFrom from the Vista row, so clNone in the control look is not copied over the grid's
    // colour.
    grid.SetStyle(gsWindowsVista);
    EXPECT_EQ(grid.ControlLook().FixedGradientFrom, clNone);
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xFFFFFFu) << "the grid's own gradient stays";
}

TEST(GridLooks, ComponentStyleKeepsTheStyleAsked)
{
    TExStringGrid grid;
    // A new grid reports tsWindowsXP, which pairs with its starting look, glXP.
    EXPECT_EQ(grid.ComponentStyle(), tsWindowsXP);
    grid.SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(grid.ComponentStyle(), tsOffice2007Obsidian) << "not the Luna set the look switch brings";
    // 0xF7F7F7 is the Obsidian row's fixed start, so the colours applied follow Obsidian and not
    // only the reported style.
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xF7F7F7u);
}

TEST(GridLooks, PlainLooksGiveTheDropDownEditorsTheXPStyleStyledLooksLeaveThem)
{
    TExStringGrid grid;
    // The drop-down editors take the component style; ASSERT stops the test early if they did not,
    // because the later checks would then mean nothing.
    grid.SetComponentStyle(tsOffice2003Blue);
    ASSERT_EQ(grid.DropDownEditorStyle(), tsOffice2003Blue);
    grid.setLook(glVista);
    EXPECT_EQ(grid.DropDownEditorStyle(), tsOffice2003Blue) << "a styled look";
    grid.setLook(glSoft);
    // glVista left the editor style alone, but glSoft resets it to tsWindowsXP.
    EXPECT_EQ(grid.DropDownEditorStyle(), tsWindowsXP) << "a plain look";
}

TEST(GridLooks, ComponentStyleCustomKeepsTheThinBarsAnyOtherGivesTheWindowsBack)
{
    TExStringGrid grid;
    grid.setScrollType(ssMetro);
    // tsCustom leaves the thin bars in place.
    grid.SetComponentStyle(tsCustom);
    EXPECT_EQ(grid.ScrollType(), ssMetro);
    grid.SetComponentStyle(tsWindowsXP);
    // Compare the table's gsWindowsXP row, where SetStyle keeps ssMetro. SetComponentStyle with
    // the matching style restores ssNormal even though the look does not change.
    EXPECT_EQ(grid.ScrollType(), ssNormal) << "glXP already: no look switch, still the bars go";
}

TEST(GridLooks, AFenloLookReadWhileLoadingGetsItsColoursWhenLoaded)
{
    TExStringGrid grid;
    // Between BeginLoading and EndLoading, setLook only records the look; the check that follows
    // proves the Fenlo colours are not applied yet.
    grid.BeginLoading();
    grid.setLook(glFenlo);
    EXPECT_NE(grid.Appearance().FenloGradientTo, 0xC0C0C0u) << "loading only stores the look";
    // EndLoading applies the stored look, giving the same gradient that setLook(glFenlo) gives
    // outside loading in the earlier test.
    grid.EndLoading();
    EXPECT_EQ(grid.Look(), glFenlo);
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xFFFFFFu);
    EXPECT_EQ(grid.Appearance().FenloGradientTo, 0xC0C0C0u);
    EXPECT_EQ(grid.ActiveCellColor(), 0xEACAB6u);
}

TEST(GridLooks, XPSchemes)
{
    TExStringGrid grid;
    // xpGreen produces the same fixed gradient and active cell colour as the gsOffice2003Olive
    // row, and it passes the gradient end to the control look as well.
    grid.SetTheme(xpGreen);
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xCFF0EAu);
    EXPECT_EQ(grid.Appearance().FenloGradientTo, 0x8CC0B1u);
    EXPECT_EQ(grid.ActiveCellColor(), 0x94E6FBu);
    EXPECT_EQ(grid.ControlLook().FixedGradientTo, 0x8CC0B1u);
    // vistaAero's mirror start matches the gsWindowsVista row's mirror start.
    grid.SetTheme(vistaAero);
    EXPECT_EQ(grid.Appearance().FenloGradientMirrorFrom, 0xFAF8F7u);
    // xpNone sets the active cell and the footer to the same pair of colours, keeps the button
    // face as the gradient end, and leaves the control look without a gradient start.
    grid.SetTheme(xpNone);
    EXPECT_EQ(grid.ActiveCellColor(), 0xFFFFFFu);
    EXPECT_EQ(grid.Appearance().ActiveCellColorTo, 0xFFD9B3u);
    EXPECT_EQ(grid.Appearance().FenloGradientTo, platform::clBtnFace);
    EXPECT_EQ(grid.ControlLook().FixedGradientFrom, clNone);
    EXPECT_EQ(grid.SearchFooter().Color(), 0xFFFFFFu);
    EXPECT_EQ(grid.SearchFooter().ColorTo(), 0xFFD9B3u);
}

TEST(GridLooks, ColorTonesMakeAFlatClassicGridOfTheTones)
{
    TExStringGrid grid;
    TColorTones tones;
    // Each tone is a triple, and the checks below show where each slot goes. Background[0] sets
    // the cell colour and Background[2] the font colour. Foreground[0] sets the fixed colour and
    // the footer, and Foreground[2] the fixed font colour. Selected[0] and Selected[2] set the
    // selection and its text.
    tones.Background = {0xFFFFFF, 0xCCCCCC, 0x111111};
    tones.Foreground = {0xC8C8C8, 0x999999, 0x222222};
    tones.Selected = {0x0078D7, 0x0078D7, 0xFFFFFF};
    // Only the first hover slot is filled; none of the checks below depend on the hover tones.
    tones.Hover = {0xE5F1FB, 0, 0};
    grid.SetColorTones(tones);
    // Applying tones switches the grid to a flat glClassic look and turns the single border off.
    EXPECT_EQ(grid.Look(), glClassic);
    EXPECT_TRUE(grid.Appearance().Flat);
    EXPECT_EQ(grid.FixedColor(), 0xC8C8C8u);
    EXPECT_EQ(grid.Color(), 0xFFFFFFu);
    EXPECT_EQ(grid.Font().Color(), 0x111111u);
    EXPECT_EQ(grid.FixedFont().Color(), 0x222222u);
    // The fixed font takes the cell font's name, so the header and cells share a typeface and
    // differ only in colour.
    EXPECT_EQ(grid.FixedFont().Name(), grid.Font().Name());
    EXPECT_EQ(grid.Appearance().SelectionColor, 0x0078D7u);
    EXPECT_EQ(grid.Appearance().SelectionTextColor, 0xFFFFFFu);
    EXPECT_EQ(grid.GridLineColor(), 0xE6E6E6u);
    // Each channel of Foreground[0] loses a fifth: 0xC8 is 200, and 200 × 4 / 5 is 160, or 0xA0,
    // giving 0xA0A0A0.
    EXPECT_EQ(grid.GridFixedLineColor(), 0xA0A0A0u) << "the foreground less a fifth";
    EXPECT_FALSE(grid.BorderSingle());
    EXPECT_EQ(grid.ControlLook().ControlStyle, csGlyph);
    EXPECT_EQ(grid.ControlLook().CheckedGlyph.size(), QSize(16, 16));
    EXPECT_TRUE(grid.ControlLook().FlatButton);
    // The getter hands back tones equal to those set, so the whole set can be read back and
    // compared.
    EXPECT_EQ(grid.ColorTones(), tones);
    // As with SetStyle on the glXP styles, applying tones keeps the ssMetro bars.
    EXPECT_EQ(grid.ScrollType(), ssMetro);
    EXPECT_EQ(grid.SearchFooter().Color(), 0xC8C8C8u);
    EXPECT_EQ(grid.SearchFooter().ColorTo(), 0xC8C8C8u);
}

TEST(GridLooks, LookNamesAndCustomGivesTheTextBack)
{
    // GridLookName gives the enum identifier, while GridLookDisplayName gives readable text.
    EXPECT_EQ(TExStringGrid::GridLookName(glOffice2007), "glOffice2007");
    EXPECT_EQ(TExStringGrid::GridLookName(glStandard), "glStandard");
    EXPECT_EQ(TExStringGrid::GridLookDisplayName(glXP), "Windows XP");
    EXPECT_EQ(TExStringGrid::GridLookDisplayName(glWin7), "Windows 7");
    // For glCustom, both functions return the text passed in instead of a fixed name.
    EXPECT_EQ(TExStringGrid::GridLookName(glCustom, "kept"), "kept");
    EXPECT_EQ(TExStringGrid::GridLookDisplayName(glCustom, "kept"), "kept");
}

TEST(GridLooks, ControlLookAssignCopiesTheDropDownHeaderAndFooterIntoItsOwn)
{
    TExStringGrid a;
    TExStringGrid b;
    a.ControlLook().DropDownHeader().Caption = "Pick one";
    a.ControlLook().DropDownHeader().Color = 0x00FF00;
    a.ControlLook().DropDownFooter().Height = 40;
    a.ControlLook().DropDownFooter().SizeGrip = false;
    // b's look is copied, a's look is assigned into that copy, and the result is written back to b
    // through setControlLook.
    TGridControlLook look = b.ControlLook();
    look.Assign(a.ControlLook());
    b.setControlLook(look);
    EXPECT_EQ(b.ControlLook().DropDownHeader().Caption, "Pick one");
    EXPECT_EQ(b.ControlLook().DropDownHeader().Color, 0x00FF00u);
    EXPECT_EQ(b.ControlLook().DropDownFooter().Height, 40);
    EXPECT_FALSE(b.ControlLook().DropDownFooter().SizeGrip);
    // Changing a after the assignment leaves b alone, so b must hold its own header and not share
    // a's.
    a.ControlLook().DropDownHeader().Caption = "changed later";
    EXPECT_EQ(b.ControlLook().DropDownHeader().Caption, "Pick one") << "a copy, not a shared header";
}

// The Office 2010 scheme written into the store, as Office writes it.
struct OfficeScheme : testsupport::OfficeSchemeStore {
    // Installs the fixture's store as the settings store, so grids read the Office scheme from it.
    // This must happen before any grid is built.
    void SetUp() override { platform::installSettingsStore(&store); }
    void TearDown() override
    {
        // The shared theme notifier is deleted before the store is uninstalled, so the next test's
        // window count is not carried over from this one.
        delete SharedThemeNotifier(nullptr);
        platform::installSettingsStore(nullptr);
    }
};

// Theme changes reach the grid through events, so the tests run the event loop until the condition
// holds or 10 seconds pass, then assert on the returned result.
template <class Done>
bool serveUntil(Done done)
{
    return testsupport::processEventsUntil(done, std::chrono::seconds(10));
}

TEST_F(OfficeScheme, AutoThemeAdaptTakesTheSchemeAndFollowsItsChange)
{
    // The scheme must be written before setAutoThemeAdapt, because switching that on reads the
    // scheme at once.
    install2010();
    TExStringGrid grid;
    grid.setAutoThemeAdapt(true);
    EXPECT_EQ(grid.ComponentStyle(), tsOffice2010Blue);
    // 0xF5E7DA is the fixed start from the gsOffice2010Blue row in the table.
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0xF5E7DAu);

    // A second store opened on the same directory writes a new scheme value, as another program
    // would; the grid learns of it only through the notifier.
    platform::TSettingsStore otherProgram(dir.path());
    setTheme(otherProgram, 3);
    ASSERT_TRUE(serveUntil([&] { return grid.ComponentStyle() == tsOffice2010Black; }));
    EXPECT_EQ(grid.Appearance().FenloGradientFrom, 0x6A6A6Au);

    // The one registered window is this grid; switching adaptation off must unregister it and also
    // pass the setting down to the search footer.
    EXPECT_EQ(SharedThemeNotifier(nullptr)->Windows().Count(), 1);
    EXPECT_TRUE(grid.SearchFooter().AutoThemeAdapt()) << "the search footer follows the grid";
    grid.setAutoThemeAdapt(false);
    EXPECT_EQ(SharedThemeNotifier(nullptr)->Windows().Count(), 0) << "switched off, the grid hears no more";
    EXPECT_FALSE(grid.SearchFooter().AutoThemeAdapt());
}

TEST_F(OfficeScheme, AGridLoadedFollowingTheSchemeHearsItsChange)
{
    install2010();
    TExStringGrid grid;
    grid.BeginLoading();
    // While loading, setAutoThemeAdapt only records the setting; EndLoading then applies the
    // scheme and registers the grid with the notifier.
    grid.setAutoThemeAdapt(true);
    grid.EndLoading();
    EXPECT_EQ(grid.ComponentStyle(), tsOffice2010Blue);
    ASSERT_EQ(SharedThemeNotifier(nullptr)->Windows().Count(), 1) << "registered once loaded";

    platform::TSettingsStore otherProgram(dir.path());
    setTheme(otherProgram, 2);
    EXPECT_TRUE(serveUntil([&] { return grid.ComponentStyle() == tsOffice2010Silver; }));
}

TEST_F(OfficeScheme, TheStyleAndTonesInterfacesReachADescendantsOwnWriters)
{
    // The counters record every call that goes through the overrides, whether it comes from
    // outside or from within the grid.
    struct OwnGrid : TExStringGrid {
        int styles = 0, tones = 0;
        void SetComponentStyle(TFenloStyle style) override
        {
            ++styles;
            TExStringGrid::SetComponentStyle(style);
        }
        void SetColorTones(const TColorTones &t) override
        {
            ++tones;
            TExStringGrid::SetColorTones(t);
        }
    };
    install2010();
    OwnGrid grid;
    // Calling through these interface references must reach OwnGrid's overrides, so each counter
    // rises by exactly one.
    IFenloStyle &styled = grid;
    IFenloTones &toned = grid;
    styled.SetComponentStyle(tsOffice2007Luna);
    toned.SetColorTones(TColorTones{});
    EXPECT_EQ(grid.styles, 1);
    EXPECT_EQ(grid.tones, 1);
    // Switching on adaptation applies the scheme's style through the overridden SetComponentStyle,
    // which raises styles to 2; a descendant's own writer therefore also sees scheme-driven style
    // changes.
    grid.setAutoThemeAdapt(true);
    EXPECT_EQ(grid.styles, 2) << "the Office scheme's style";
    EXPECT_EQ(grid.ComponentStyle(), tsOffice2010Blue);
}

} // namespace
