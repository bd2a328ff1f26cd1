// The tree under the desktop's palette: texts and faces in its system
// colours, and a change of palette taken as the system colours' change,
// which loads the shared pictures drawn in them again.
#include "HeaderColumns.h"
#include "TreePixels.h"
#include "TreeWidgetProbe.h"
#include "controls/vtree/widget/SharedImages.h"
#include "support/PaletteLook.h"

#include "platform/AssertionFailed.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace vtreetest {
namespace {

using testsupport::darkPalette;
using testsupport::PaletteLook;

TEST(TreePaletteTest, ADarkPaletteGivesLightTextsOnADarkTree)
{
    const PaletteLook dark(darkPalette());
    TreeWidgetProbe tree;
    tree.texts = {QStringLiteral("Wireless meter")};
    tree.addNodes(1);
    const QImage image = tree.paintToImage();
    const auto row = testsupport::faceAndText(image, QRect(0, 0, tree.viewport()->width(), tree.DefaultNodeHeight()));
    EXPECT_TRUE(testsupport::lightOnDark(row))
        << row.face.name().toStdString() << " " << row.lightest.name().toStdString();
}

TEST(TreePaletteTest, APaletteChangeLoadsTheMappedPicturesAgainAndLeavesTheXPSet)
{
    TreeWidgetProbe tree;
    platform::TImageList *light = SharedCheckImages(TCheckImageKind::ckLightCheck);
    const QImage classicBox = light->imageAt(9);
    const QImage xpBox = SharedCheckImages(TCheckImageKind::ckXP)->imageAt(9);
    const platform::TColor classicWindow = platform::ColorToRGB(platform::clWindow);
    {
        const PaletteLook dark(darkPalette());
        EXPECT_EQ(SharedCheckImages(TCheckImageKind::ckLightCheck), light) << "the same list, which trees keep";
        const QImage darkBox = light->imageAt(9);
        int windowPixels = 0, followed = 0;
        for (int y = 0; y < classicBox.height(); ++y)
            for (int x = 0; x < classicBox.width(); ++x)
                if (qAlpha(classicBox.pixel(x, y)) == 255 && pixel(classicBox, x, y) == classicWindow) {
                    ++windowPixels;
                    followed += pixel(darkBox, x, y) == platform::ColorToRGB(platform::clWindow);
                }
        EXPECT_GT(windowPixels, 0);
        EXPECT_EQ(followed, windowPixels);
        EXPECT_EQ(SharedCheckImages(TCheckImageKind::ckXP)->imageAt(9), xpBox) << "drawn as stored";
        EXPECT_GT(tree.repaints, 0);
    }
    EXPECT_EQ(light->imageAt(9), classicBox) << "the classic colours come back";
}

// A palette change while no tree lives is heard by none: the next tree made
// loads the pictures in the new colours.
TEST(TreePaletteTest, ATreeMadeAfterAPaletteChangeNoTreeSawDrawsInTheNewColours)
{
    {
        TreeWidgetProbe first;
    }
    platform::TImageList *light = SharedCheckImages(TCheckImageKind::ckLightCheck);
    const QImage classicBox = light->imageAt(9);
    const PaletteLook dark(darkPalette());
    EXPECT_EQ(light->imageAt(9), classicBox) << "no tree heard the change";
    TreeWidgetProbe tree;
    EXPECT_NE(light->imageAt(9), classicBox);
}

// An inactive window shows its palette's inactive colours, as the desktop
// draws it: the header's face follows the window's activity.
TEST(TreePaletteTest, TheHeaderTakesTheInactiveColoursWhileItsWindowIsInactive)
{
    TreeWidgetProbe tree;
    showThreeColumns(tree);
    QPalette palette = tree.palette();
    palette.setColor(QPalette::Active, QPalette::Button, Qt::blue);
    palette.setColor(QPalette::Inactive, QPalette::Button, Qt::red);
    tree.setPalette(palette);
    const auto face = [&] { return tree.paintHeaderToImage().pixelColor(40, 8); };
    tree.show();
    QApplication::setActiveWindow(&tree);
    ASSERT_TRUE(tree.isActiveWindow());
    EXPECT_EQ(face(), QColor(Qt::blue)) << "active";
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(tree.isActiveWindow());
    EXPECT_EQ(face(), QColor(Qt::red)) << "inactive";
}

TEST(TreePaletteTest, AMissingPictureFailsItsAssertionAndLeavesTheListAlone)
{
    platform::TImageList list(16, 16);
    list.Add(solidPixmap(Qt::red));
    try {
        LoadInternalImage(list, "LT_NO_SUCH_PICTURE", true);
        ADD_FAILURE() << "no assertion";
    } catch (const platform::EAssertionFailed &e) {
        EXPECT_EQ(e.assertion(), QStringLiteral("Internal image \"LT_NO_SUCH_PICTURE\" is missing or corrupt."));
    }
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
} // namespace vtreetest
