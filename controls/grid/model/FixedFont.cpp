// The fixed cells' own font: bold Tahoma unless the application says
// otherwise.
#include "controls/grid/model/ExGrid.h"

namespace controls {

platform::TFont TExStringGrid::defaultFixedFont()
{
    platform::TFont font;
    font.setName(QStringLiteral("Tahoma"));
    platform::FontStyle bold;
    bold.bold = true;
    font.setStyle(bold);
    return font;
}

} // namespace controls
