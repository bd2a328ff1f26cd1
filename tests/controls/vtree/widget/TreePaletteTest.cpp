// The tree under the desktop's palette: texts and faces in its system
// colours, and a change of palette taken as the system colours' change,
// which loads the shared pictures drawn in them again.
#include "HeaderColumns.h"
#include "TreePixels.h"
#include "TreeWidgetProbe.h"
#include "controls/vtree/widget/SharedImages.h"
#include "support/PaletteLook.h"
#include "support/ThemedLook.h"

#include "platform/AssertionFailed.h"
#include "platform/draw/ColorMath.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

#include <optional>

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

// The dotted tree lines stand out from a dark tree as from a light one:
// the scheme's shadow, as dark as the rows, gives way to a grey that reads.
TEST(TreePaletteTest, TreeLinesReadOnADarkPalette)
{
    const PaletteLook dark(darkPalette());
    TreeWidgetProbe tree;
    tree.addNodes(2);
    const Painted p(tree);
    const platform::TColor rows = p.at(17, 16);
    ASSERT_EQ(rows, platform::ColorToRGB(platform::clWindow));
    int dots = 0;
    for (int y = 18; y < 27; ++y) {
        const platform::TColor dot = p.at(9, y);
        if (dot == rows)
            continue;
        ++dots;
        EXPECT_GE(platform::contrastRatio(rows, dot), 3.0) << y;
    }
    EXPECT_GT(dots, 2);
    // The buttons' frames take the same grey.
    PLazyNode parent = tree.GetFirst();
    tree.SetHasChildren(parent, true);
    const Painted button(tree);
    EXPECT_GE(platform::contrastRatio(rows, button.at(5, 8)), 3.0);
}

// The header's captions are written in the window text colour, as the rows
// are: light on the dark face of a dark palette.
TEST(TreePaletteTest, ADarkPaletteGivesLightCaptionsOnADarkHeader)
{
    const PaletteLook dark(darkPalette());
    TreeWidgetProbe tree;
    EXPECT_EQ(tree.Header()->Font().Color, platform::clWindowText);
    tree.resize(300, 100);
    showHeaderColumns(tree, {150, 100}, {QStringLiteral("Meter / record"), QStringLiteral("Value")});
    const QImage image = tree.paintHeaderToImage();
    const auto caption = testsupport::faceAndText(image, QRect(0, 0, 150, image.height()));
    EXPECT_TRUE(testsupport::lightOnDark(caption))
        << caption.face.name().toStdString() << " " << caption.lightest.name().toStdString();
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

// The system check images are the style's indicators, at its size, with
// the dark check set's push buttons; the flat look keeps the flat set.
TEST(TreePaletteTest, TheSystemCheckImagesAreTheStylesIndicators)
{
    TreeWidgetProbe tree;
    const platform::TImageList *system = SharedCheckImages(TCheckImageKind::ckSystemDefault);
    const QSize size(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                     QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
    EXPECT_EQ(QSize(system->Width(), system->Height()), size);
    ASSERT_EQ(system->Count(), 25);
    EXPECT_NE(system->imageAt(9), system->imageAt(13)) << "unchecked and checked";
    EXPECT_NE(system->imageAt(13), system->imageAt(17)) << "checked and mixed";
    EXPECT_NE(system->imageAt(1), system->imageAt(9)) << "a radio button and a check box";
    const platform::TImageList *dark = SharedCheckImages(TCheckImageKind::ckDarkCheck);
    for (int index = 21; index <= 24; ++index) {
        const QImage button = dark->imageAt(index);
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.drawImage((size.width() - button.width()) / 2, (size.height() - button.height()) / 2, button);
        painter.end();
        EXPECT_EQ(system->imageAt(index), expected) << index;
    }
    EXPECT_EQ(SharedCheckImages(TCheckImageKind::ckSystemFlat), SharedCheckImages(TCheckImageKind::ckFlat));
}

// The system check images are drawn again in the colours of a new palette,
// and back in the old ones when it returns.
TEST(TreePaletteTest, APaletteChangeDrawsTheSystemCheckImagesAgain)
{
    TreeWidgetProbe tree;
    const platform::TImageList *system = SharedCheckImages(TCheckImageKind::ckSystemDefault);
    const QImage lightBox = system->imageAt(9);
    {
        const PaletteLook dark(darkPalette());
        EXPECT_NE(system->imageAt(9), lightBox);
    }
    EXPECT_EQ(system->imageAt(9), lightBox);
}

// An unchecked box of the default kind shows on a dark palette and on a
// light one, themed or not, also after the palette changed under the tree:
// its frame stands out from the row at least as the style's own box does on
// a light palette (a contrast near 2), where a lost frame gives about 1.
TEST(TreePaletteTest, AnUncheckedBoxReadsOnADarkAndALightPalette)
{
    for (const bool themed : {false, true}) {
        std::optional<testsupport::ThemedLook> look;
        if (themed)
            look.emplace();
        TreeWidgetProbe tree;
        TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
        paint -= {TLTPaintOption::toShowTreeLines, TLTPaintOption::toShowRoot, TLTPaintOption::toShowButtons};
        paint.include(TLTPaintOption::toThemeAware);
        tree.TreeOptions().SetPaintOptions(paint);
        TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
        misc.include(TLTMiscOption::toCheckSupport);
        tree.TreeOptions().SetMiscOptions(misc);
        PLazyNode node = tree.addNodes(1);
        tree.SetCheckType(node, TCheckType::ctCheckBox);
        // The box, left of the node's text.
        const QRect box(0, 0, tree.CheckImages()->Width() + 6, int(tree.DefaultNodeHeight()));
        {
            const PaletteLook dark(darkPalette());
            EXPECT_GE(testsupport::inkContrast(tree.paintToImage(), box), 1.5) << "dark, themed " << themed;
        }
        EXPECT_GE(testsupport::inkContrast(tree.paintToImage(), box), 1.5) << "light again, themed " << themed;
    }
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
