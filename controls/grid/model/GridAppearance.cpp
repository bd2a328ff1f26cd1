// The appearance record lives beside the model's state and is made on first
// use, so that the model's construction knows nothing of painting.
#include "controls/grid/model/GridAppearance.h"
#include "controls/dropdown/paint/PopupAppearance.h"
#include "controls/grid/model/ExGrid.h"

namespace controls {

void TExStringGrid::TPartDeleter::operator()(TGridAppearance *part) const { delete part; }

TExStringGrid::TPart<TGridAppearance> TExStringGrid::newAppearance(TExStringGrid &grid)
{
    TPart<TGridAppearance> part(new TGridAppearance);
    part->ShowModified.OnChange = [grid = &grid] { grid->ShowModifiedChanged(&grid->Appearance().ShowModified); };
    part->Bands.OnChange = [grid = &grid](TBands *bands) { grid->BandsChanged(bands); };
    part->CellNode.OnChange = [grid = &grid] { grid->CellNodeChanged(&grid->CellNode()); };
    part->ProgressAppearance.OnChange = [grid = &grid] { grid->SettingsChanged(); };
    return part;
}

// The modified marker lives in column 0.
void TExStringGrid::ShowModifiedChanged(const TShowModified * /*Sender*/) { RepaintCol(0); }

platform::TPoint TExStringGrid::XYOffset() const { return Appearance().XYOffset; }

void TExStringGrid::setXYOffset(platform::TPoint Value)
{
    writableAppearance().XYOffset = Value;
    InvalidateGrid();
}

void TExStringGrid::UpdateXYOffset(int X, int Y) { writableAppearance().XYOffset = {X, Y}; }

// A band change can touch any row.
void TExStringGrid::BandsChanged(const TBands * /*Sender*/) { InvalidateGrid(); }

bool TExStringGrid::DoIsPasswordCell(int ACol, int ARow)
{
    bool isPassword = false;
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ACol, ARow, isPassword);
    return isPassword;
}

void TGridControlLook::Init()
{
    const TGridControlLook fresh;
    Color = fresh.Color;
    CommentColor = fresh.CommentColor;
    ProgressBorderColor = fresh.ProgressBorderColor;
    FixedGradientFrom = FixedGradientTo = FixedGradientMirrorFrom = FixedGradientMirrorTo = platform::clNone;
    FixedGradientHoverFrom = fresh.FixedGradientHoverFrom;
    FixedGradientHoverTo = fresh.FixedGradientHoverTo;
    FixedGradientHoverMirrorFrom = FixedGradientHoverMirrorTo = platform::clNone;
    FixedGradientHoverBorder = fresh.FixedGradientHoverBorder;
    FixedGradientDownFrom = fresh.FixedGradientDownFrom;
    FixedGradientDownTo = fresh.FixedGradientDownTo;
    FixedGradientDownMirrorFrom = FixedGradientDownMirrorTo = platform::clNone;
    FixedGradientDownBorder = fresh.FixedGradientDownBorder;
}

void TGridControlLook::Assign(const TGridControlLook &source)
{
    // Everything but the flat button and the disabled looks, which a look
    // does not carry.
    const bool flat = FlatButton;
    const bool noDisabledCheck = NoDisabledCheckRadioLook;
    const bool noDisabledButton = NoDisabledButtonLook;
    const bool ddButton = FixedDropDownButton;
    const bool progressXP = ProgressXP;
    *this = source;
    // The header and footer stay this look's own, their settings copied,
    // the defaults from a look that never made its own.
    if (&source != this) {
        DropDownHeader().Assign(source.DropDownHeader());
        DropDownFooter().Assign(source.DropDownFooter());
    }
    FlatButton = flat;
    NoDisabledCheckRadioLook = noDisabledCheck;
    NoDisabledButtonLook = noDisabledButton;
    FixedDropDownButton = ddButton;
    ProgressXP = progressXP;
}

} // namespace controls
