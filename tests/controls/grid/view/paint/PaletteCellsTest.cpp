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

namespace {

// The default look's fixed cells run from white into the button face of
// when the look was set: a dark palette's light text does not read on the
// middle of that, so the caption turns black.
TEST(GridPaletteTest, FixedCaptionsReadOnTheLooksGradientUnderADarkPalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    TExStringGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(300, 120);
    grid.setColWidths(1, 120);
    const QImage empty = grid.paintToImage();
    grid.setCells(1, 0, QStringLiteral("Manufacturer"));
    const QImage image = grid.paintToImage();
    const TRect c = grid.CellRect(1, 0);
    int textPixels = 0, darkest = 255;
    for (int y = c.Top; y < c.Bottom; ++y)
        for (int x = c.Left + 2; x < c.Right - 2; ++x)
            if (image.pixel(x, y) != empty.pixel(x, y)) {
                ++textPixels;
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
            }
    EXPECT_GT(textPixels, 20);
    EXPECT_LT(darkest, 40) << "a black caption";
}

// A link's blue is fixed, the cell's window is the palette's: under a dark
// palette the blue is lightened until it reads.
TEST(GridPaletteTest, LinksReadOnADarkPalettesWindow)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    TExStringGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(300, 120);
    grid.setColWidths(1, 200);
    grid.setURLShow(true);
    const QImage empty = grid.paintToImage();
    grid.setCells(1, 2, QStringLiteral("http://www.tervikon.com"));
    const QImage image = grid.paintToImage();
    const TRect c = grid.CellRect(1, 2);
    int lightest = 0;
    for (int y = c.Top; y < c.Bottom; ++y)
        for (int x = c.Left + 2; x < c.Right - 2; ++x)
            if (image.pixel(x, y) != empty.pixel(x, y))
                lightest = std::max(lightest, image.pixelColor(x, y).lightness());
    EXPECT_GT(lightest, 120) << "a light blue";
}

// A light background gradient of the grid's own shows through its cells:
// their texts, in the palette's text, turn black on it under a dark
// palette.
TEST(GridPaletteTest, CellTextsReadOnALightBackgroundGradientUnderADarkPalette)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    TExStringGrid grid;
    grid.setScrollBars(ssNone);
    grid.resize(300, 120);
    grid.setColWidths(1, 120);
    TBackGround back = grid.Appearance().BackGround;
    back.Display = bdGradientHorz;
    back.Color = 0xFFFFFF;
    back.ColorTo = 0xF5E6D8;
    back.Cells = bcNormal;
    grid.setBackGround(back);
    grid.FocusCell(2, 3);
    const QImage empty = grid.paintToImage();
    grid.setCells(1, 2, QStringLiteral("Heat"));
    const QImage image = grid.paintToImage();
    const TRect c = grid.CellRect(1, 2);
    int darkest = 255;
    for (int y = c.Top; y < c.Bottom; ++y)
        for (int x = c.Left + 2; x < c.Right - 2; ++x)
            if (image.pixel(x, y) != empty.pixel(x, y))
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 40) << "a black text";
}

} // namespace
