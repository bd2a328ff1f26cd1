#include "MouseProbe.h"
#include "TreePixels.h"
#include "support/PaintCounter.h"

#include "controls/vtree/widget/DragImage.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace vtreetest {
namespace {

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(DragImageTest, HalfTransparencyWithoutFadeOrKeyBlendsEveryPixelByHalf)
{
    TLTDragImage image;
    image.PrepareDrag(filled({10, 10}, qRgb(255, 0, 0)), {0, 0}, {5, 5});
    QImage background = filled({10, 10}, qRgb(0, 0, 255));
    image.BlendOnto(background, {0, 0});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(background.pixel(x, y) & 0xFFFFFFu, qRgb(127, 0, 127) & 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(qAlpha(image.DragPixmapImage().pixel(0, 0)), 128);
    EXPECT_EQ(qAlpha(image.DragPixmapImage().pixel(9, 9)), 128);
}

TEST(DragImageTest, APixelOfTheKeyColourStaysTransparentAlsoWithFade)
{
    for (const bool fade : {false, true}) {
        TLTDragImage image;
        image.SetFade(fade);
        image.SetColorKey(platform::RGB(255, 0, 255));
        QImage picture = filled({9, 9}, qRgb(10, 20, 30));
        picture.setPixel(1, 1, qRgb(255, 0, 255));
        image.PrepareDrag(picture, {0, 0}, {4, 4});
        const QImage shown = image.DragPixmapImage();
        EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0) << fade;
        EXPECT_EQ(qAlpha(shown.pixel(4, 4)), 127) << "the centre keeps the picture's alpha";
        EXPECT_LT(qAlpha(shown.pixel(8, 8)), qAlpha(shown.pixel(4, 4))) << "faded towards the edges";
    }
}

TEST(DragImageTest, ARestrictedPictureMovesOnlyAlongItsDirection)
{
    TLTDragImage image;
    image.SetMoveRestriction(TLTDragMoveRestriction::dmrVerticalOnly);
    image.PrepareDrag(filled({10, 10}, qRgb(1, 2, 3)), {100, 100}, {105, 105});
    EXPECT_FALSE(image.Visible());
    image.ShowDragImage();
    ASSERT_TRUE(image.Visible());
    EXPECT_FALSE(image.WillMove({130, 105}));
    EXPECT_FALSE(image.DragTo({130, 105}, false));
    EXPECT_EQ(image.GetDragImageRect(), QRect(100, 100, 10, 10));
    EXPECT_TRUE(image.DragTo({105, 125}, false));
    EXPECT_EQ(image.GetDragImageRect(), QRect(100, 120, 10, 10));
    image.EndDrag();
    EXPECT_FALSE(image.Visible());
    EXPECT_TRUE(image.DragPixmapImage().isNull());
}

// A screen of 400 by 300 pixels whose colour tells where a pixel is, and the
// rectangles the picture read of it.
struct FakeScreen {
    FakeScreen() : image(400, 300, QImage::Format_RGB32)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 200));
    }
    TLTDragImage::TScreenGrab grab()
    {
        return [this](const QRect &r) {
            reads.push_back(r);
            return image.copy(r);
        };
    }
    QImage image;
    std::vector<QRect> reads;
};

// A red square of 10 pixels drawn by the picture itself at (100, 100) of the
// screen, the mouse in its middle.
void showRedSquareOver(TLTDragImage &image, FakeScreen &screen)
{
    image.SetScreenGrab(screen.grab());
    image.PrepareDrag(filled({10, 10}, qRgb(255, 0, 0)), {100, 100}, {105, 105});
    image.ShowDragImage();
}

// A brightness given before the drag is blended onto a black picture of the
// same size with full weight: (255 * S) >> 8, plus the bias, saturated. The
// picture blended onto lies where a white one of that size just was.
TEST(DragImageTest, APreBlendBiasBrightensThePictureFromBlack)
{
    struct Case {
        int source, bias, expected;
    } const cases[] = {{1, 5, 5}, {100, -10, 89}, {200, 10, 209}, {255, 127, 255}, {10, -128, 0}};
    for (const Case &c : cases) {
        filled({6, 6}, qRgb(255, 255, 255));
        TLTDragImage image;
        image.SetPreBlendBias(c.bias);
        image.PrepareDrag(filled({6, 6}, qRgb(c.source, c.source, c.source)), {0, 0}, {3, 3});
        const QImage prepared = image.DragPixmapImage();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(qRed(prepared.pixel(x, y)), c.expected) << c.source << " " << c.bias << " " << x << "," << y;
    }
}

// A screen at twice the scale gives twice the pixels, marked with that
// ratio; the picture blends onto the area it covers, at its own size.
TEST(DragImageTest, OnAScreenAtTwiceTheScaleThePictureCoversItsOwnArea)
{
    TLTDragImage image;
    image.SetScreenGrab([](const QRect &Screen) {
        QImage grabbed = filled(Screen.size() * 2, qRgb(0, 0, 255));
        grabbed.setDevicePixelRatio(2);
        return grabbed;
    });
    image.PrepareDrag(filled({10, 10}, qRgb(255, 0, 0)), {100, 100}, {105, 105});
    image.ShowDragImage();
    EXPECT_EQ(image.AlphaImage().deviceIndependentSize(), QSizeF(10, 10));
    EXPECT_EQ(image.AlphaImage().pixel(9, 9) & 0xFFFFFFu, qRgb(127, 0, 127) & 0xFFFFFFu);
    image.EndDrag();
}

// The picture's window is handed out: a caller that deletes it leaves the
// drag going, and the next showing makes a new window.
TEST(DragImageTest, APictureWindowDeletedByTheCallerIsMadeAgain)
{
    FakeScreen screen;
    TLTDragImage image;
    showRedSquareOver(image, screen);
    delete image.PictureWindow();
    EXPECT_EQ(image.PictureWindow(), nullptr);
    image.DragTo({120, 120}, true);
    image.HideDragImage();
    image.ShowDragImage();
    ASSERT_NE(image.PictureWindow(), nullptr);
    EXPECT_TRUE(image.PictureWindow()->isVisible());
    delete image.PictureWindow();
    image.EndDrag();
}

// Without a compositor the picture draws itself: blended onto the screen it
// covers, shown in a window of its own at its place.
TEST(DragImageTest, WithoutTheSystemsSupportThePictureIsBlendedOntoTheScreenUnderIt)
{
    FakeScreen screen;
    TLTDragImage image;
    showRedSquareOver(image, screen);
    ASSERT_TRUE(image.Visible());
    EXPECT_EQ(image.BackImage(), screen.image.copy(100, 100, 10, 10));
    const QRgb under = screen.image.pixel(103, 104);
    const QRgb shown = image.AlphaImage().pixel(3, 4);
    EXPECT_NEAR(qRed(shown), (255 + qRed(under)) / 2, 1);
    EXPECT_NEAR(qBlue(shown), qBlue(under) / 2, 1);
    ASSERT_NE(image.PictureWindow(), nullptr);
    EXPECT_TRUE(image.PictureWindow()->isVisible());
    EXPECT_EQ(image.PictureWindow()->geometry(), QRect(100, 100, 10, 10));
    image.EndDrag();
    EXPECT_FALSE(image.PictureWindow()->isVisible());

    // With the system's support the drag's own window shows it.
    TLTDragImage system;
    system.PrepareDrag(filled({10, 10}, qRgb(255, 0, 0)), {100, 100}, {105, 105}, true);
    system.ShowDragImage();
    EXPECT_FALSE(system.Visible());
    EXPECT_EQ(system.PictureWindow(), nullptr);
}

// A move by less than the picture's size reads only the strips it moves
// onto; a move by its full width reads it all.
TEST(DragImageTest, AMoveReadsOnlyTheScreenThePictureMovesOnto)
{
    FakeScreen screen;
    TLTDragImage image;
    showRedSquareOver(image, screen);
    struct Step {
        QPoint mouse;
        std::vector<QRect> reads;
    };
    const Step steps[] = {
        {{108, 105}, {QRect(110, 100, 3, 10)}},
        {{108, 103}, {QRect(103, 98, 10, 2)}},
        {{118, 103}, {QRect(113, 98, 10, 10)}},
    };
    for (const Step &step : steps) {
        screen.reads.clear();
        ASSERT_TRUE(image.DragTo(step.mouse, false));
        EXPECT_EQ(screen.reads, step.reads) << step.mouse.x() << "," << step.mouse.y();
        const QRect at = image.GetDragImageRect();
        EXPECT_EQ(image.BackImage(), screen.image.copy(at)) << "the kept screen is the screen under it";
        EXPECT_EQ(image.PictureWindow()->geometry(), at);
    }
}

// Drawn again on request, the picture reads the whole screen under it
// anew, where it stays as where it moves by less than its size.
TEST(DragImageTest, ARepaintOnRequestReadsTheWholeScreenUnderThePicture)
{
    for (const QPoint mouse : {QPoint(105, 105), QPoint(107, 104)}) {
        FakeScreen screen;
        TLTDragImage image;
        showRedSquareOver(image, screen);
        screen.image.fill(qRgb(0, 0, 255));
        screen.reads.clear();
        ASSERT_TRUE(image.DragTo(mouse, true));
        const QRect at = image.GetDragImageRect();
        EXPECT_EQ(at, QRect(mouse - QPoint(5, 5), QSize(10, 10)));
        EXPECT_EQ(screen.reads, std::vector<QRect>{at}) << mouse.x() << "," << mouse.y();
        EXPECT_EQ(image.BackImage(), screen.image.copy(at)) << "the screen as it is now";
    }
}

// Drawn again on request, the picture first has the tree drawn at once, so
// the screen it reads shows the tree as it is now.
TEST(DragImageTest, ARepaintOnRequestDrawsTheTreeAtOnce)
{
    MouseProbe tree;
    tree.addNodes(1);
    testsupport::PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    TLTDragImage &picture = tree.DragImage();
    picture.SetScreenGrab([](const QRect &r) { return QImage(r.size(), QImage::Format_RGB32); });
    const QPoint at = tree.viewport()->mapToGlobal(QPoint(40, 40));
    picture.PrepareDrag(filled({20, 20}, qRgb(255, 0, 0)), at, at + QPoint(10, 10));
    picture.ShowDragImage();
    counter.reset();
    ASSERT_TRUE(picture.DragTo(at + QPoint(11, 10), false));
    EXPECT_EQ(counter.paints, 0) << "a plain move leaves the tree alone";
    ASSERT_TRUE(picture.DragTo(at + QPoint(11, 10), true));
    EXPECT_GE(counter.paints, 1);
    picture.EndDrag();
}

// On a scaled screen the grab holds twice the pixels; the picture shown
// over it keeps its own size.
TEST(DragImageTest, OnAScaledScreenThePictureShowsAtItsOwnSize)
{
    TLTDragImage picture;
    picture.SetScreenGrab([](const QRect &r) {
        QImage screen = filled(r.size() * 2, qRgb(0, 0, 255));
        screen.setDevicePixelRatio(2.0);
        return screen;
    });
    picture.PrepareDrag(filled({20, 10}, qRgb(255, 0, 0)), {0, 0}, {5, 5});
    picture.ShowDragImage();
    EXPECT_EQ(picture.AlphaImage().deviceIndependentSize(), QSizeF(20, 10));
    EXPECT_EQ(picture.PictureWindow()->size(), QSize(20, 10));
    picture.EndDrag();
}

// What the tree paints again under the picture replaces the kept screen
// there, and the picture shows it.
TEST(DragImageTest, TheTreeRepaintingUnderThePictureRenewsWhatItShowsThrough)
{
    MouseProbe tree;
    tree.texts = {QStringLiteral("first")};
    tree.addNodes(1);
    QImage black(tree.width(), tree.height(), QImage::Format_RGB32);
    black.fill(Qt::black);
    TLTDragImage &picture = tree.DragImage();
    picture.SetScreenGrab([&black](const QRect &r) { return black.copy(QRect(QPoint(0, 0), r.size())); });
    const QPoint at = tree.viewport()->mapToGlobal(QPoint(40, 40));
    picture.PrepareDrag(filled({20, 20}, qRgb(255, 0, 0)), at, at + QPoint(10, 10));
    picture.ShowDragImage();
    ASSERT_EQ(picture.BackImage().pixel(5, 5), qRgb(0, 0, 0));
    tree.viewport()->repaint();
    EXPECT_EQ(pixel(picture.BackImage(), 5, 5), platform::ColorToRGB(tree.Color()));
    EXPECT_NE(picture.AlphaImage().pixel(5, 5), qRgb(127, 0, 0)) << "blended onto the tree, not onto black";
    picture.EndDrag();
}

TEST(DragImageTest, TheTreesPictureShowsTheSelectedNodesAroundTheHotSpot)
{
    MouseProbe tree;
    tree.texts = {QStringLiteral("first"), QStringLiteral("second")};
    tree.addNodes(2);
    PLazyNode first = tree.GetFirst();
    tree.SetSelected(first, true);
    const QPoint hot = tree.labelOf(first);
    tree.PrepareDragImage(hot);
    const QImage shown = tree.DragImage().DragPixmapImage();
    ASSERT_EQ(shown.size(), QSize(tree.DragWidth(), tree.DragHeight()));
    EXPECT_EQ(tree.DragImage().HotSpot(), QPoint(tree.DragWidth() / 2, tree.DragHeight() / 2));
    // The selected label under the hot spot shows; the tree's background and
    // the unselected node do not.
    EXPECT_GT(qAlpha(shown.pixel(tree.DragImage().HotSpot())), 0);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    const QPoint second = tree.labelOf(tree.GetNextSibling(first)) - hot + tree.DragImage().HotSpot();
    EXPECT_EQ(qAlpha(shown.pixel(second)), 0);
}

} // namespace
} // namespace vtreetest
