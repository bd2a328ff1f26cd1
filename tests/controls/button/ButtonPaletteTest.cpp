// The owner-drawn button in its own colours (the button face and the
// window text) under a dark desktop palette, and across a change of it.
#include "controls/button/LbButton.h"
#include "support/PaletteLook.h"

#include <QApplication>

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

// A caption drawn before the palette changes is drawn again in the new
// palette: its colour keeps its index (clWindowText) but not its value.
TEST(LbButtonPalette, ACaptionShownAcrossAPaletteChangeTakesTheNewColours)
{
    const QPalette light = QApplication::palette();
    const QPalette dark = testsupport::darkPalette();
    const auto setUp = [](controls::TLbButton &button) {
        button.setStyle(controls::TLbButtonStyle::bsEncarta);
        button.setCaption(QStringLiteral("Start Scan"));
        button.setGeometry(0, 0, 100, 26);
    };
    for (const bool toDark : {true, false}) {
        const testsupport::PaletteLook before(toDark ? light : dark);
        QWidget window;
        auto *shown = new controls::TLbButton(&window);
        setUp(*shown);
        window.show();
        const QImage old = shown->paintFace();
        const testsupport::PaletteLook after(toDark ? dark : light);
        QWidget other;
        auto *fresh = new controls::TLbButton(&other);
        setUp(*fresh);
        other.show();
        ASSERT_NE(old, fresh->paintFace()) << toDark;
        EXPECT_EQ(shown->paintFace(), fresh->paintFace()) << (toDark ? "light to dark" : "dark to light");
    }
}
