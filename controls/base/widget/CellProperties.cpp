/*
 * Builds a cell's property record, copies one record into another, and finds the base cell of a
 * merged cell. The brush colour, gradient end colour, vertical alignment and word wrap setters
 * each store their value and then ask the owner grid to repaint the single cell the record belongs
 * to.
 */
#include "controls/base/widget/CellProperties.h"

#include "controls/base/widget/BaseGrid.h"

namespace controls {

// Word wrap starts from the owner grid's setting, or true when there is no owner.
TCellProperties::TCellProperties(TBaseGrid *owner, int col, int row)
    : FOwnerCol(col), FOwnerRow(row), FWordWrap(owner ? owner->WordWrap() : true), FOwnerGrid(owner)
{
}

TCellProperties::~TCellProperties() = default;

// Plain field writes, so nothing is repainted here even when the look changes.
void TCellProperties::Assign(const TCellProperties &source)
{
    FIsBaseCell = source.FIsBaseCell;
    FCellSpanX = source.FCellSpanX;
    FCellSpanY = source.FCellSpanY;
    FOwnerRow = source.FOwnerRow;
    FOwnerCol = source.FOwnerCol;
    FObject = source.FObject;
    FAlignment = source.FAlignment;
    FBorderColor = source.FBorderColor;
    FBorderWidth = source.FBorderWidth;
    FBrushColor = source.FBrushColor;
    FBrushStyle = source.FBrushStyle;
    FFontColor = source.FFontColor;
    FFontStyle = source.FFontStyle;
    FFontName = source.FFontName;
    FFontSize = source.FFontSize;
    FReadOnly = source.FReadOnly;
    FEditor = source.FEditor;
    FVAlignment = source.FVAlignment;
    FWordWrap = source.FWordWrap;
    FNodeLevel = source.FNodeLevel;
    FControl = source.FControl;
    FControlPlaced = source.FControlPlaced;
}

TGridCoord TCellProperties::GetBaseCell(int col, int row) const
{
    // A covered cell's spans hold its distance from the base, so subtracting them gives the base:
    // (5, 7) with spans 2 and 1 gives (3, 6).
    if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1)
        return {col - FCellSpanX, row - FCellSpanY};
    return {col, row};
}

void TCellProperties::repaintOwner()
{
    // With no owner nothing is repainted; the cell repainted is the one placedAt last recorded.
    if (FOwnerGrid != nullptr)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::setBrushColor(platform::TColor color)
{
    FBrushColor = color;
    repaintOwner();
}

void TCellProperties::setBrushColorTo(platform::TColor color)
{
    FBrushColorTo = color;
    repaintOwner();
}

void TCellProperties::setVAlignment(TVAlignment alignment)
{
    FVAlignment = alignment;
    repaintOwner();
}

void TCellProperties::setWordWrap(bool wordWrap)
{
    FWordWrap = wordWrap;
    repaintOwner();
}

} // namespace controls
