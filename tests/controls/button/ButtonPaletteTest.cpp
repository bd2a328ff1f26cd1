// The owner-drawn button in its own colours (the button face and the
// window text) under a dark desktop palette.
#include "controls/button/LbButton.h"
#include "support/PaletteLook.h"

#include <gtest/gtest.h>

TEST(LbButtonPalette, ADarkPaletteGivesALightCaptionOnADarkFace)
{
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    for (const auto style : {controls::TLbButtonStyle::bsNormal, controls::TLbButtonStyle::bsEncarta}) {
        controls::TLbButton button;
        button.setStyle(style);
        button.setCaption(QStringLiteral("Save Conf."));
        button.resize(100, 26);
        const QImage image = button.grab().toImage();
        const testsupport::FaceAndText seen = testsupport::faceAndText(image, image.rect().adjusted(3, 3, -3, -3));
        EXPECT_TRUE(testsupport::lightOnDark(seen))
            << int(style) << ": " << seen.face.name().toStdString() << " " << seen.lightest.name().toStdString();
    }
}
