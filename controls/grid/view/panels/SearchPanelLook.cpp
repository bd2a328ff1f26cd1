// The search panel's three large buttons take the grid's control style:
// flat where the grid's own controls are flat, raised for the classic
// look, the theme's push buttons for the themed looks, the visual style's
// colours while the grid adapts to it; the other styles leave the buttons
// as the owner set them.
#include "controls/base/editors/GridButton.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/panels/SearchPanel.h"

namespace controls {

void TExStringGrid::applySearchButtonLook()
{
    TSearchPanel *panel = SearchPanel();
    if (panel == nullptr)
        return;
    const bool adapt = AutoThemeAdapt();
    for (TExGridButton *b : {&panel->ForwardButton(), &panel->BackwardButton(), &panel->HiliteButton()}) {
        switch (ControlLook().ControlStyle) {
        case csFlat:
            b->setFlat(true);
            break;
        case csWinXP:
        case csTheme:
            if (!adapt) {
                b->setAutoXPStyle(true);
                b->setFlat(false);
            }
            break;
        case csClassic:
            b->setAutoXPStyle(false);
            b->setFlat(false);
            break;
        default:
            break;
        }
        if (adapt) {
            b->setAutoThemeAdapt(true);
            b->setFlat(true);
        }
    }
}

} // namespace controls
