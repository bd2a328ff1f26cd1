// Whether the string grid's rows may be moved on the screen when it scrolls
// instead of being painted again.
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/model/GridAppearance.h"

namespace controls {

bool TExStringGrid::GridCanScrollByBlit()
{
    const TBackGround &back = Appearance().BackGround;
    const bool placedBackground =
        !back.Bitmap.isNull() || back.Display == bdGradientHorz || back.Display == bdGradientVert;
    return m_fixedFooters == 0 && !HasMergedAreas() && FNumCellControls == 0 && !placedBackground;
}

} // namespace controls
