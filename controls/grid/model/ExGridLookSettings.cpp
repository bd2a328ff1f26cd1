// Settings of the grid's looks and manner that take effect at once: the
// default alignment, the disabled font, the spreadsheet manner and the
// colour of the column-move arrows.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridExchangeState.h"
#include "controls/grid/model/GridSelection.h"

namespace controls {

TAlignment TExStringGrid::DefaultAlignment() const { return Appearance().DefaultAlignment; }

void TExStringGrid::setDefaultAlignment(TAlignment Value)
{
    repaintIf(changeAppearance(&TGridAppearance::DefaultAlignment, Value));
}

bool TExStringGrid::UseDisabledFont() const { return Appearance().UseDisabledFont; }

void TExStringGrid::setUseDisabledFont(bool Value)
{
    repaintIf(changeAppearance(&TGridAppearance::UseDisabledFont, Value));
}

platform::TColor TExStringGrid::DisabledFontColor() const { return Appearance().DisabledFontColor; }

void TExStringGrid::setDisabledFontColor(platform::TColor Value)
{
    repaintIf(changeAppearance(&TGridAppearance::DisabledFontColor, Value));
}

bool TExStringGrid::SpreadSheet() const { return m_selection->spreadSheet; }

// Switching it off leaves the settings it switched on: the program may
// want some of them still.
void TExStringGrid::setSpreadSheet(bool Value)
{
    m_selection->spreadSheet = Value;
    if (!Value)
        return;
    setSelectionRectangle(true);
    setSelectionResizer(true);
    m_navigation.AllowSmartClipboard = true;
    setOptions(Options() | goRangeSelect | goEditing);
    m_mouseActions.RangeSelectAndEdit = true;
}

platform::TColor TExStringGrid::ArrowColor() const { return exchange().arrowColor; }

void TExStringGrid::setArrowColor(platform::TColor Value)
{
    exchange().arrowColor = Value;
    if (QWidget *arrows = HeaderDragButton())
        arrows->update();
}

} // namespace controls
