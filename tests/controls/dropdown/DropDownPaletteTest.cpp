// A drop-down edit under a dark desktop palette: its text light on the
// dark box the palette gives it, its button in the palette's face.
#include "DropDownFixture.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

using namespace dropdowntest;

TEST(DropDownPalette, ADarkPaletteGivesALightTextOnADarkBoxAndButton)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    DropDownWindow w;
    w.dropDown->setText(QStringLiteral("Wireless"));
    const QImage image = w.dropDown->grab().toImage();
    const int button = w.dropDown->DropDownButtonWidth();
    const QRect text = image.rect().adjusted(2, 2, -button - 2, -2);
    const QRect arrow(image.width() - button, 2, button - 2, image.height() - 4);
    for (const auto &[what, area] : {std::pair{"text", text}, std::pair{"button", arrow}}) {
        const testsupport::FaceAndText seen = testsupport::faceAndText(image, area);
        EXPECT_TRUE(testsupport::lightOnDark(seen))
            << what << ": " << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
    }
}
