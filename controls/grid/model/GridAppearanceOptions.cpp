// The appearance settings that are the grid's own properties: each setter
// stores the value and does what a write of it does.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"

namespace controls {

bool TExStringGrid::ActiveCellShow() const { return Appearance().ActiveCellShow; }

void TExStringGrid::setActiveCellShow(bool Value)
{
    if (Appearance().ActiveCellShow == Value)
        return;
    Appearance().ActiveCellShow = Value;
    update();
}

platform::TColor TExStringGrid::ActiveCellColor() const { return Appearance().ActiveCellColor; }

void TExStringGrid::setActiveCellColor(platform::TColor Value)
{
    if (Appearance().ActiveCellColor == Value)
        return;
    Appearance().ActiveCellColor = Value;
    update();
}

TVAlignment TExStringGrid::VAlignment() const { return Appearance().VAlignment; }

void TExStringGrid::setVAlignment(TVAlignment Value)
{
    if (Appearance().VAlignment == Value)
        return;
    Appearance().VAlignment = Value;
    if (!LockUpdate())
        update();
}

bool TExStringGrid::SelectionRTFKeep() const { return Appearance().SelectionRTFKeep; }

void TExStringGrid::setSelectionRTFKeep(bool Value)
{
    if (Appearance().SelectionRTFKeep == Value)
        return;
    Appearance().SelectionRTFKeep = Value;
    update();
}

bool TExStringGrid::Multilinecells() const { return Appearance().Multilinecells; }

void TExStringGrid::setMultilinecells(bool Value)
{
    if (Appearance().Multilinecells == Value)
        return;
    Appearance().Multilinecells = Value;
    update();
}

QChar TExStringGrid::PasswordChar() const { return Appearance().PasswordChar; }

void TExStringGrid::setPasswordChar(QChar Value)
{
    if (Appearance().PasswordChar == Value)
        return;
    Appearance().PasswordChar = Value;
    update();
}

bool TExStringGrid::EnableBlink() const { return Appearance().EnableBlink; }

void TExStringGrid::setEnableBlink(bool Value) { Appearance().EnableBlink = Value; }

} // namespace controls
