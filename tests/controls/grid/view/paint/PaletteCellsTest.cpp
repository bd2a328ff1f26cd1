// The grid under a dark desktop palette: its cells and in-cell buttons
// drawn in the palette's system colours, the classic and the style's
// buttons alike.
#include "../ViewFixture.h"
#include "support/PaletteLook.h"
#include "support/ThemedLook.h"

#include <optional>

using namespace controls;
using namespace viewtest;

namespace {

TEST(GridPaletteTest, ADarkPaletteGivesLightTextsOnDarkCellsAndButtons)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "the style's button" : "the classic button");
        std::optional<testsupport::ThemedLook> themes;
        if (themed)
            themes.emplace();
        TExStringGrid grid;
        grid.setScrollBars(ssNone);
        grid.resize(300, 120);
        grid.setColWidths(1, 120);
        grid.setRowHeights(1, 30);
        grid.setCells(1, 2, QStringLiteral("Wireless meter"));
        grid.AddButton(1, 1, 90, 24, QStringLiteral("Read"), haLeft, vaTop);
        TGridControlLook look = grid.ControlLook();
        look.NoDisabledButtonLook = true; // the cell is not editable
        grid.setControlLook(look);
        grid.paintToImage(); // painting places the button
        const QImage image = grid.paintToImage();
        const TRect b = grid.GetCellButtonRect(1, 1);
        const TRect c = grid.CellRect(1, 2);
        for (const auto &[what, area] : {std::pair{"button", QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top)},
                                         std::pair{"cell", QRect(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top)}}) {
            const testsupport::FaceAndText seen = testsupport::faceAndText(image, area.adjusted(2, 2, -2, -2));
            EXPECT_TRUE(testsupport::lightOnDark(seen))
                << what << ": " << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
        }
    }
}

} // namespace
