// A cell's colours, font and alignment as the painter resolves them: the
// grid's own, the fixed cells' look, the cell's own properties, then the
// selection.
#include "controls/base/CellText.h"
#include "controls/base/NumberText.h"
#include "controls/base/paint/ColorSteps.h"
#include "controls/dropdown/core/ColorArithmetic.h"
#include "controls/grid/model/CellGraphic.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridSelection.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/model/SelectionFlagRow.h"
#include "controls/grid/model/core/RichText.h"
#include "controls/grid/model/core/TypedText.h"
#include "controls/grid/view/state/GridMouseState.h"
#include "platform/draw/ColorMath.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace controls {

using platform::TColor;

namespace {

// The font settings of a cell's own properties over the font it starts
// with: an unset colour, an empty style, a size of 0 and an empty name each
// leave the font's own.
void applyCellFont(const TExStringGrid &grid, TRealCol real, int row, platform::TFont &font)
{
    const int col = real.v;
    if (const TColor color = grid.FontColors(col, row); platform::isColorSet(color))
        font.setColor(color);
    const platform::FontStyle style = grid.FontStyles(col, row);
    if (style.bold || style.italic || style.underline || style.strikeOut)
        font.setStyle(style);
    if (const int size = grid.FontSizes(col, row); size != 0)
        font.setSize(size);
    if (const QString name = grid.FontNames(col, row); !name.isEmpty())
        font.setName(name);
}

} // namespace

void TExStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select, bool Remap,
                                        platform::TBrush &ABrush, TColor &AColorTo, TColor &AMirrorColor,
                                        TColor &AMirrorColorTo, platform::TFont &AFont, TAlignment &HA, TVAlignment &VA,
                                        bool &WW, TCellGradientDirection &GD)
{
    const TGridAppearance &look = Appearance();
    const TRealCol real = Remap ? realOf(TDisplCol(ACol)) : TRealCol(ACol);
    const int realCol = real.v;
    const TCellProperties *props = propsOf(real, TDisplRow(ARow));
    const TColor own = props ? Colors(realCol, ARow) : platform::clNone;
    // On screen only a cell of text keeps its own colour in the fixed area;
    // a fixed cell with a check box or picture takes the fixed colour.
    const TCellGraphic *graphic = props && platform::isColorSet(own) ? GetCellGraphic(realCol, ARow) : nullptr;
    const bool ownColoured = platform::isColorSet(own)
                             && (graphic == nullptr || graphic->FCellType == ctNone || graphic->FCellType == ctRotated
                                 || graphic->FCellType == ctEmpty);
    const bool fixedRowOrCol = ACol < FixedCols() || ARow < FixedRows();
    const bool fixedLike = fixedRowOrCol || IsFixed(ACol, ARow);
    const bool fixedArea =
        fixedRowOrCol || DisplColIndex(ACol) >= ColCount() - FixedRightCols() || ARow >= RowCount() - FixedFooters();

    if (Print && !PrintSettings().UseDisplayFont)
        AFont.Assign(fixedRowOrCol ? PrintSettings().FixedFont : PrintSettings().Font);
    else if (fixedRowOrCol)
        AFont.Assign(FixedFont());
    else
        AFont.Assign(Font());
    ABrush.setColor(fixedLike || fixedArea ? FixedColor() : bandColor(ARow, Print).value_or(Color()));
    AColorTo = platform::clNone;
    AMirrorColor = platform::clNone;
    AMirrorColorTo = platform::clNone;
    GD = GradientVertical;
    if (fixedLike && !ownColoured) {
        if (!Print) {
            AState |= gdFixed;
            if (!fixedRowOrCol) // the fixed rows and columns took it above
                AFont.Assign(FixedFont());
        }
        if (look.Look > glClassic) {
            ABrush.setColor(look.FenloGradientFrom);
            AColorTo = look.FenloGradientTo;
            AMirrorColor = look.FenloGradientMirrorFrom;
            AMirrorColorTo = look.FenloGradientMirrorTo;
        }
    }
    if (props) {
        // On paper a fixed cell keeps its own colour whatever it holds,
        // unless the look's gradient covers the fixed cells.
        const bool printedOwn = Print && look.Look <= glClassic;
        if (platform::isColorSet(own) && (ownColoured || !fixedLike || printedOwn))
            ABrush.setColor(own);
        // The record's gradient runs from whatever colour the cell starts
        // in; under a fixed cell the look's gradient has the last word.
        if (!(fixedLike && !ownColoured && look.Look > glClassic)) {
            AColorTo = ColorsTo(realCol, ARow);
            GD = Gradients(realCol, ARow);
        }
        // On screen a fixed-like cell without a colour of its own shows the
        // fixed font whole, its own font settings included; on paper they stand.
        if (!(fixedLike && !ownColoured && !Print)) {
            applyCellFont(*this, real, ARow, AFont);
        }
    }
    // A selected cell's gradient runs top to bottom whatever the cell asks.
    if (AState.testFlag(gdSelected))
        GD = GradientVertical;
    // The look's gradient under a fixed cell is fixed colours (white into
    // the button face of when the look was set): a palette's text that does
    // not read on its middle gives way to one that does.
    if (fixedLike && !ownColoured && look.Look > glClassic && !Print && platform::isColorSet(AColorTo))
        AFont.setColor(platform::readableOn(platform::MixColors(ABrush.Color(), AColorTo, 1, 2), AFont.Color()));

    if (Print)
        DoGetCellPrintColor(realCol, ARow, AState, ABrush, AFont);
    else
        DoGetCellColor(realCol, ARow, AState, ABrush, AFont);
    if (OnGetCellGradient) {
        TColor brush = ABrush.Color();
        OnGetCellGradient(this, ARow, realCol, brush, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush.setColor(brush);
    }

    const TColor unselectedBrush = ABrush.Color();
    const TColor unselectedFont = AFont.Color();
    const auto takeSelectionColours = [&] {
        ABrush.setColor(look.SelectionColor);
        AColorTo = look.SelectionColorTo;
        AMirrorColor = look.SelectionMirrorColor;
        AMirrorColorTo = look.SelectionMirrorColorTo;
        if (platform::isColorSet(look.SelectionTextColor))
            AFont.setColor(look.SelectionTextColor);
    };
    // A plain press on a disjunct row or column starts a new choice: while
    // the button is held the pressed row (column) shows what the cell grid
    // selects, the rows chosen before show as chosen.
    const bool pressing = mouse().MouseDown;
    const bool disjunctCell =
        Select && !Print && look.ShowSelection && !fixedLike && ACol >= FixedCols() && ARow >= FixedRows();
    if (m_mouseActions.DisjunctRowSelect && disjunctCell) {
        // The flags are kept by real row only when they persist; rows that
        // can be disabled keep theirs by the shown row like every other grid.
        const bool rowChosen = TGridSelection::flag(m_selection->rowSelect, selectionFlagRow(*this, ARow));
        if (!rowChosen || (pressing && ARow == Row())) {
            if (!(pressing && !rowChosen && AState.testFlag(gdSelected)))
                AState.setFlag(gdSelected, false);
        } else {
            AState = TGridDrawState(gdSelected);
            takeSelectionColours();
        }
    }
    if (m_mouseActions.DisjunctColSelect && disjunctCell) {
        const bool colChosen = TGridSelection::flag(m_selection->colSelect, ACol);
        if ((colChosen && (!pressing || ACol != Col())) || (!colChosen && pressing && AState.testFlag(gdSelected))) {
            AState = TGridDrawState(gdSelected);
            takeSelectionColours();
        }
    }
    const bool rangeSelected = Select && !Print && look.ShowSelection && !fixedLike && IsSelected(ACol, ARow)
                               && !m_mouseActions.DisjunctRowSelect && !m_mouseActions.DisjunctColSelect;
    if (rangeSelected || (AState.testFlag(gdSelected) && pressing && look.ShowSelection)) {
        // A cell of its own colour may show it through the selection.
        const TColor brush = ABrush.Color();
        takeSelectionColours();
        if (brush != Color() && m_selectionColorMixer)
            ABrush.setColor(MixColors(look.SelectionColor, brush, m_selectionColorMixerFactor));
        AState |= gdSelected;
    }
    if (m_mouseActions.DisjunctCellSelect && look.ShowSelection) {
        if (m_selection->selectedCells.contains(ACol, ARow)) {
            takeSelectionColours();
            AState |= gdSelected;
        } else if (ACol == Col() && ARow == Row()) {
            // The cell grid's own selection is not the one shown: the current
            // cell outside the chosen ones looks unselected.
            AState.setFlag(gdSelected, false);
            ABrush.setColor(unselectedBrush);
            AFont.setColor(unselectedFont);
        }
    }

    if (look.UseDisabledFont && (!isEnabled() || !RowEnabled(ARow)))
        AFont.setColor(look.DisabledFontColor);
    // Selected rows other than the current one stand a little apart from it.
    if (AState.testFlag(gdSelected) && m_mouseActions.DisjunctRowSelect && ARow != Row()
        && !platform::isColorSet(look.SelectionColorTo))
        ABrush.setColor(ScaleColorPercent(ABrush.Color(), 7));

    // A cell's own word wrap holds in a grid without word wrap too.
    WW = props ? WordWraps(realCol, ARow) : WW;
    DoGetWordWrap(realCol, ARow, WW);
    ResolveCellAlignment(realCol, ARow, HA, VA);
}

void TExStringGrid::GetCellVisuals(int ACol, int ARow, platform::TFont &AFont, platform::TBrush &ABrush,
                                   TColor &AColorTo, TColor &AMirrorColor, TColor &AMirrorColorTo, TAlignment &HA,
                                   TVAlignment &VA, bool &WW, TCellGradientDirection &GD)
{
    TBaseGrid::GetCellVisuals(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
    TGridDrawState state;
    GetVisualProperties(ACol, ARow, state, false, false, false, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, AFont,
                        HA, VA, WW, GD);
    const TBackGroundDisplay display = Appearance().BackGround.Display;
    if (IsFixed(ACol, ARow) || Bands().Active() || display == bdGradientHorz || display == bdGradientVert
        || state.testFlag(gdSelected)) {
        ABrush.setColor(platform::clNone);
        AColorTo = platform::clNone;
    }
}

void TExStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState &AState, platform::TFont &AFont,
                                      platform::TBrush &ABrush, bool Remap)
{
    const TRealCol real = Remap ? realOf(TDisplCol(RCol)) : TRealCol(RCol);
    const int realCol = real.v;
    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AFont.Assign(fixed ? FixedFont() : Font());
    if (propsOf(real, TDisplRow(ARow)) != nullptr)
        applyCellFont(*this, real, ARow, AFont);
    DoGetCellColor(realCol, ARow, AState, ABrush, AFont);
}

TColor TExStringGrid::MixColors(TColor Color, TColor Color2, int Percent)
{
    // An unset colour takes no part; otherwise the drop-downs' mix, whose
    // ties go to the even neighbour.
    if (Percent >= 1 && Percent < 100) {
        if (!platform::isColorSet(Color))
            return Color2;
        if (!platform::isColorSet(Color2))
            return Color;
    }
    return controls::MixColors(Color, Color2, Percent);
}

std::optional<TColor> TExStringGrid::bandColor(int ARow, bool Print) const
{
    const TBands &bands = Appearance().Bands;
    if (!bands.Active() || (Print && !bands.Print) || bands.TotalLength() <= 0)
        return std::nullopt;
    if (ARow < FixedRows() || ARow >= RowCount() - FixedFooters())
        return std::nullopt;
    return (ARow - FixedRows()) % bands.TotalLength() < bands.PrimaryLength() ? bands.PrimaryColor()
                                                                              : bands.SecondaryColor();
}

void TExStringGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, platform::TBrush &ABrush,
                                        platform::TFont &AFont)
{
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

TBands &TExStringGrid::Bands() { return writableAppearance().Bands; }
const TBands &TExStringGrid::Bands() const { return Appearance().Bands; }

TCellNode &TExStringGrid::CellNode() { return writableAppearance().CellNode; }
const TCellNode &TExStringGrid::CellNode() const { return Appearance().CellNode; }

void TExStringGrid::ResolveCellAlignment(int ACol, int ARow, TAlignment &HA, TVAlignment &VA)
{
    VA = VAlignment();
    HA = Appearance().DefaultAlignment;
    const TCellProperties *props = propsOf(TRealCol(ACol), TDisplRow(ARow));
    // A formula is aligned by the value it reads as, whatever its record says.
    bool formula = false;
    if (Appearance().AutoNumAlign) {
        QString raw = Cells(ACol, ARow);
        formula = GetCellTextKind(raw, false) == ckFormula;
        if (formula)
            raw = ReadCellText(ACol, ARow);
        const QString text = strippedCellText(richCellPlainText(raw)).trimmed();
        static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9,.]*([eE][-+]?[0-9]+)?$"));
        if (number.match(text).hasMatch() && cellTextToFloat(text).has_value())
            HA = taRightJustify;
    }
    // A cell with a record of its own is aligned as the record says, left
    // unless it was told otherwise.
    if (props != nullptr && !formula)
        HA = Alignments(ACol, ARow);
    // The hook (and the application's OnGetAlignment) has the last word.
    DoGetAlignment(ACol, ARow, HA, VA);
}

} // namespace controls
