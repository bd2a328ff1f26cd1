/*
 * Tests the glow painting pieces: the blur kernel, the separable blur of 24-bit pictures, the
 * round-rectangle mask, the merge of a mask with a colour picture into a premultiplied alpha
 * image, and the two pop-up windows that show such pictures. In the tests, data runs from
 * MakeRoundRectMask (whose last argument blurs the ring) into TGridAlphaMask::MergeMask, and the
 * merged image goes to DynUpdateLayeredWindow on a TGridFocusWindow. The helpers in the anonymous
 * namespace build plain or seeded-noise RGB888 pictures. They also work out one blurred pixel from
 * the kernel's weights, so the blur is checked against separate arithmetic rather than against
 * itself.
 */
#include "platform/draw/Pixels.h"

#include "controls/base/paint/ArrowWindow.h"
#include "controls/base/paint/FocusWindow.h"
#include "controls/base/paint/GlowMask.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

using namespace controls;
using namespace platform;

namespace {

// Builds a single-colour RGB888 picture, the one depth the blur accepts.
QImage image24(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(fill);
    return image;
}

QImage noise24(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    // The fixed seed makes the noise identical on every run, so the reference blur and the real
    // blur see the same pixels.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            image.scanLine(y)[x] = std::uint8_t(random());
    return image;
}

// The blur of one line as the kernel defines it, from the original pixels.
int blurredChannel(const QImage &image, int x, int y, bool alongRow, const TBlurKernel &kernel, int channel)
{
    // Sums the weighted neighbours of one pixel along its row or column, using the same kernel the
    // blur uses.
    double sum = 0;
    const int n = alongRow ? image.width() : image.height();
    for (int k = -kernel.halfWidth; k <= kernel.halfWidth; ++k) {
        // Offsets past either end clamp to the first or last pixel, so edge pixels count more than
        // once; with halfWidth 2 at x = 0, offsets k = 0, 1 and 2 all read pixel 0.
        const int at = std::clamp((alongRow ? x : y) - k, 0, n - 1);
        const QRgb p = alongRow ? image.pixel(at, y) : image.pixel(x, at);
        sum += kernel.weight(k) * (channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p));
    }
    // The tiny epsilon keeps a sum that should be whole, such as 255 from all-white input, from
    // truncating one lower through floating error. The result is truncated, not rounded, and
    // capped at 255.
    return std::min(255, int(sum + 1e-9));
}

} // namespace

TEST(GlowBlur, TheKernelOfRadiusThreeKeepsNineOrFewerWeightsASideSummingToOne)
{
    // Radii from half a pixel to 40 must all give between 1 and 10 weights a side, and the weights
    // must sum to one.
    for (const double radius : {0.5, 1.0, 3.0, 6.0, 40.0}) {
        const TBlurKernel kernel = blurKernel(radius);
        EXPECT_LE(kernel.halfWidth, 10);
        EXPECT_GE(kernel.halfWidth, 1);
        EXPECT_NEAR(std::accumulate(kernel.weights.begin(), kernel.weights.end(), 0.0), 1.0, 1e-12) << radius;
        // Below the cap of 10, the weight one past the half width must read as zero. At the cap,
        // the check reads weight(10) itself, which must be non-zero.
        EXPECT_EQ(kernel.weight(kernel.halfWidth + (kernel.halfWidth < 10 ? 1 : 0)) == 0, kernel.halfWidth < 10);
    }
    EXPECT_LE(blurKernel(3.0).halfWidth, 9);
    // The kernel is symmetric, so weights for k and -k match.
    EXPECT_EQ(blurKernel(3.0).weight(2), blurKernel(3.0).weight(-2));

    // The radius enters squared: a negative one spreads as its magnitude.
    EXPECT_EQ(blurKernel(-3.0).halfWidth, blurKernel(3.0).halfWidth);
    EXPECT_EQ(blurKernel(-3.0).weights, blurKernel(3.0).weights);

    // A zero or NaN radius collapses to a single centre weight of 1, which makes the blur a plain
    // copy.
    for (const double none : {0.0, std::nan("")}) {
        const TBlurKernel centre = blurKernel(none);
        EXPECT_EQ(centre.halfWidth, 0) << none;
        EXPECT_EQ(centre.weight(0), 1.0) << "no division by a zero radius";
        EXPECT_EQ(std::accumulate(centre.weights.begin(), centre.weights.end(), 0.0), 1.0);
    }
}

TEST(GlowBlur, WhiteStaysWhiteAndOtherDepthsAreRefused)
{
    QImage white = image24(60, 50, Qt::white);
    BlurBitmap(white, 3.0);
    // Weights summing to one turn all-255 channels back into 255, so white comes out exactly
    // white.
    EXPECT_EQ(white, image24(60, 50, Qt::white)) << "every sum is 255";

    // Each other depth must throw platform::Error with this message before touching a pixel, so
    // the picture equals its copy afterwards.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8, QImage::Format_RGB16}) {
        QImage other = noise24(30, 30).convertToFormat(format);
        const QImage before = other;
        try {
            BlurBitmap(other, 3.0);
            ADD_FAILURE() << "no error for format " << int(format);
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), "Blur only works for 24-bit bitmaps");
        }
        EXPECT_EQ(other, before);
    }
    QImage unchanged = noise24(30, 30);
    const QImage before = unchanged;
    BlurBitmap(unchanged, 0);
    BlurBitmap(unchanged, std::nan(""));
    EXPECT_EQ(unchanged, before) << "no radius, no blur";

    QImage negative = noise24(30, 30), positive = negative;
    BlurBitmap(negative, -2);
    BlurBitmap(positive, 2);
    // The noise must really change, so the equality with the positive blur below is not two
    // untouched copies.
    EXPECT_NE(negative, before);
    EXPECT_EQ(negative, positive) << "a negative radius blurs as its magnitude";
}

TEST(GlowBlur, EdgeLinesAreBlurredRowsThenColumnsAndTheMiddleCopiesLineFifteen)
{
    const QImage original = noise24(60, 50);
    const TBlurKernel kernel = blurKernel(3.0);
    // Reference for the first pass: every row blurred along itself, built pixel by pixel from the
    // original.
    QImage rowsDone = original;
    // The row pass alone, as the blur's first half defines it.
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            // With height 50, rows 21 to 29 take row 15's row-blur instead of their own, and rows
            // 0 to 20 and 30 to 49 are blurred from themselves.
            const int from = (y > 20 && y < original.height() - 20) ? 15 : y;
            rowsDone.setPixel(x, y,
                              qRgb(blurredChannel(original, x, from, true, kernel, 0),
                                   blurredChannel(original, x, from, true, kernel, 1),
                                   blurredChannel(original, x, from, true, kernel, 2)));
        }
    // The real blur runs both passes in place on a copy.
    QImage blurred = original;
    BlurBitmap(blurred, 3.0);
    // The sampled rows and columns straddle the limits 20/21 and 29/30 (rows) and 39/40 (columns),
    // plus both edges.
    for (const int y : {0, 7, 20, 21, 29, 30, 49})
        for (const int x : {0, 3, 20, 21, 25, 39, 40, 59}) {
            // The column pass reads rowsDone, the row-blurred picture. With width 60, columns 21
            // to 39 take column 15's result.
            const int from = (x > 20 && x < original.width() - 20) ? 15 : x;
            const QRgb expected = qRgb(blurredChannel(rowsDone, from, y, false, kernel, 0),
                                       blurredChannel(rowsDone, from, y, false, kernel, 1),
                                       blurredChannel(rowsDone, from, y, false, kernel, 2));
            EXPECT_EQ(blurred.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(GlowMask, ARoundedRingOnBlackOrAFilledShape)
{
    QImage mask;
    // Arguments: width 30, height 20, pen 4, corner 5, no blur.
    MakeRoundRectMask(mask, 30, 20, 4, 5, 0);
    ASSERT_TRUE(is24Bit(mask));
    ASSERT_EQ(mask.size(), QSize(30, 20));
    // The ring runs around (4, 4)..(26, 16), 4 pixels wide, centred on it.
    EXPECT_EQ(mask.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(15, 4), qRgb(255, 255, 255));
    EXPECT_EQ(mask.pixel(4, 10), qRgb(255, 255, 255));
    EXPECT_EQ(mask.pixel(25, 10), qRgb(255, 255, 255));
    EXPECT_EQ(mask.pixel(15, 10), qRgb(0, 0, 0)) << "the middle stays black";
    // Row 1 lies outside the 4-wide band centred on y = 4, so it stays black.
    EXPECT_EQ(mask.pixel(15, 1), qRgb(0, 0, 0));

    // A pen width of 0 fills the shape instead of outlining it.
    MakeRoundRectMask(mask, 30, 20, 0, 5, 0);
    EXPECT_EQ(mask.pixel(15, 10), qRgb(255, 255, 255)) << "filled without a pen";
    EXPECT_EQ(mask.pixel(1, 1), qRgb(0, 0, 0));

    QImage glow;
    // A blur radius of 3 spreads the ring: just above it gains some red, on it loses some, and the
    // centre of a 49-tall picture stays black.
    MakeRoundRectMask(glow, 129, 49, 4, 5, 3.0);
    EXPECT_GT(qRed(glow.pixel(64, 1)), 0) << "blurred beyond the ring";
    EXPECT_LT(qRed(glow.pixel(64, 4)), 255);
    EXPECT_EQ(qRed(glow.pixel(64, 24)), 0);
}

TEST(GlowMask, MergingPremultipliesTheColourByTheMasksRed)
{
    // A 3-by-1 mask: full white, a red-only 128, and black.
    const QImage mask = [] {
        QImage m = image24(3, 1, Qt::black);
        m.setPixel(0, 0, qRgb(255, 255, 255));
        m.setPixel(1, 0, qRgb(128, 0, 0));
        return m;
    }();
    const QImage colour = image24(4, 2, QColor(0x97, 0xD3, 0xFD));
    TGridAlphaMask alpha;
    // The opacity is kept apart from the pixels; the first merged pixel still has alpha 255.
    alpha.setOpacity(230);
    alpha.MergeMask(mask, colour);
    ASSERT_EQ(alpha.image().size(), QSize(4, 2)) << "the colour picture's size";
    const QImage &out = alpha.image();
    EXPECT_EQ(out.pixel(0, 0), qRgba(0x97, 0xD3, 0xFD, 255));
    // Red 128 becomes alpha 128, and each colour channel is scaled by 128/255 and rounded: 0x97 =
    // 151 gives 75.8, so 76; 211 gives 105.9, so 106; 253 gives 126.99, so 127.
    EXPECT_EQ(out.pixel(1, 0), qRgba(76, 106, 127, 128));
    EXPECT_EQ(out.pixel(2, 0), 0u) << "black: all four bytes 0";
    // The output takes the colour picture's 4-by-2 size; pixels with no mask pixel under them are
    // fully transparent.
    EXPECT_EQ(out.pixel(3, 1), 0u) << "beyond the mask: transparent";

    TGridAlphaMask blueFirst;
    // BGR888 colour input must give the same merge as RGB888.
    blueFirst.MergeMask(mask, colour.convertToFormat(QImage::Format_BGR888));
    EXPECT_EQ(blueFirst.image(), alpha.image()) << "either order of the colour bytes";

    TGridAlphaMask copy;
    copy.Assign(alpha);
    EXPECT_EQ(copy.Opacity(), 230);
    EXPECT_EQ(copy.image(), alpha.image());

    TGridAlphaMask kept;
    kept.Assign(alpha);
    // A merge with an RGB32 colour picture leaves the earlier image and opacity as they were.
    kept.MergeMask(mask, colour.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(kept.image(), alpha.image()) << "a colour picture of another depth changes nothing";
    // The default opacity is 255.
    EXPECT_EQ(TGridAlphaMask().Opacity(), 255);
}

TEST(FocusWindow, ATopMostTranslucentWindowTheMouseAndFocusPassThrough)
{
    QWidget grid;
    // The glow is its own top-level tool window even with a parent, and starts empty, disabled and
    // hidden, with red as its colour.
    TGridFocusWindow glow(&grid);
    EXPECT_TRUE(glow.isWindow());
    EXPECT_EQ(glow.size(), QSize(0, 0));
    EXPECT_FALSE(glow.isEnabled());
    EXPECT_FALSE(glow.isVisible());
    EXPECT_EQ(glow.Color(), clRed);
    const Qt::WindowFlags flags = glow.windowFlags();
    // The window must neither take focus nor catch the mouse, so clicks reach the grid beneath it.
    for (const Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowTransparentForInput,
                                      Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag)) << int(flag);
    EXPECT_EQ(glow.windowType(), Qt::Tool);
    EXPECT_TRUE(glow.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(glow.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(glow.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(FocusWindow, ShowsTheGlowPictureAtItsOpacity)
{
    QImage mask;
    MakeRoundRectMask(mask, 40, 30, 4, 5, 3.0);
    TGridAlphaMask alpha;
    alpha.MergeMask(mask, image24(40, 30, QColor(0x97, 0xD3, 0xFD)));
    TGridFocusWindow glow;
    // Passing a position, an image and an opacity of 230 moves the window and sizes it to the
    // image.
    ASSERT_TRUE(DynUpdateLayeredWindow(&glow, {QPoint(100, 50), alpha.image(), 230}));
    EXPECT_EQ(glow.pos(), QPoint(100, 50));
    EXPECT_EQ(glow.size(), QSize(40, 30));

    QImage shown(40, 30, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    glow.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const QPoint p : {QPoint(20, 4), QPoint(4, 15), QPoint(20, 15), QPoint(0, 0)}) {
        const QRgb source = alpha.image().pixel(p);
        const QRgb seen = shown.pixel(p);
        // What is drawn equals the merged image scaled by 230/255, within 2: a source alpha of 255
        // shows about 230.
        EXPECT_NEAR(qAlpha(seen), qAlpha(source) * 230 / 255, 2) << p.x() << "," << p.y();
        EXPECT_NEAR(qBlue(seen), qBlue(source) * 230 / 255, 2) << p.x() << "," << p.y();
    }
    // A null window, or a null image with nothing to place, reports success and does nothing.
    EXPECT_TRUE(DynUpdateLayeredWindow(nullptr, {}));
    EXPECT_TRUE(DynSetLayeredWindowAttributes(nullptr, clNone, 128, LWA_ALPHA)) << "no window: nothing to do";
    EXPECT_TRUE(DynSetLayeredWindowAttributes(&glow, clNone, 128, LWA_ALPHA));
    // Opacity 128 through the alpha flag sets window opacity to about 0.502.
    EXPECT_NEAR(glow.windowOpacity(), 128 / 255.0, 0.01);
}

TEST(ArrowWindow, TheWindowIsItsArrowAndNothingElse)
{
    QWidget grid;
    const struct {
        TArrowDirection direction;
        std::vector<QPoint> inside, outside;
    } cases[] = {
        {arrUp, {{5, 1}, {1, 4}, {8, 4}, {5, 8}, {3, 6}, {6, 6}}, {{0, 0}, {1, 2}, {9, 2}, {1, 7}, {8, 7}, {5, 10}}},
        {arrDown, {{4, 1}, {2, 4}, {7, 4}, {5, 6}}, {{1, 1}, {8, 1}, {1, 7}, {9, 7}}},
        {arrLeft, {{1, 5}, {4, 2}, {7, 5}, {4, 8}}, {{1, 1}, {1, 8}, {7, 1}, {7, 9}}},
        {arrRight, {{1, 5}, {3, 2}, {7, 5}, {3, 8}}, {{0, 1}, {0, 9}, {7, 1}, {7, 9}}},
    };
    // Each direction's window mask holds a 7-point arrow polygon; the inside and outside points
    // sit on either side of its edges.
    for (const auto &c : cases) {
        const TArrowWindow arrow(&grid, c.direction);
        EXPECT_EQ(arrow.Dir(), c.direction);
        EXPECT_EQ(arrow.Arrow().size(), 7);
        EXPECT_FALSE(arrow.isVisible());
        EXPECT_TRUE(arrow.isWindow());
        for (const QPoint &p : c.inside)
            EXPECT_TRUE(arrow.mask().contains(p)) << int(c.direction) << " " << p.x() << "," << p.y();
        for (const QPoint &p : c.outside)
            EXPECT_FALSE(arrow.mask().contains(p)) << int(c.direction) << " " << p.x() << "," << p.y();
    }
    TArrowWindow up(&grid, arrUp);
    QImage shown(up.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    // Rendering the up arrow onto white must show its lime fill at (5, 3).
    up.render(&shown);
    EXPECT_EQ(drawtest::colorAt(shown, 5, 3), clLime);
}
