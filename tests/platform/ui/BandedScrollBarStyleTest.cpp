/*
 * Compares scroll bars painted with platform::bandedScrollBarStyle against bars painted with the
 * application's style, and checks useBandedScrollBars. painted renders a bar onto a magenta-filled
 * image, so any pixel a style leaves unpainted stays magenta. difference then compares two such
 * images: it counts the pixels that differ and records the largest channel gap, treating painted
 * against unpainted as the worst gap, 255. The second test checks that useBandedScrollBars gives
 * each scroll bar under a window that style, leaves other widgets alone, and can be called twice.
 */
#include "platform/ui/BandedScrollBarStyle.h"

#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage painted(QScrollBar &bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

struct Difference {
    int largest = 0; // of a colour channel; 255 for a pixel left unpainted
    int pixels = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel that is magenta in only one image means one style painted where the other
            // did not; the channel gap alone could understate that, so it is forced to the
            // maximum.
            if ((p == QColor(Qt::magenta).rgba()) != (q == QColor(Qt::magenta).rgba()))
                d.largest = 255;
            d.largest = std::max({d.largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            // The comparison adds 1 for each pixel that differs in any way, including the alpha
            // channel.
            d.pixels += p != q;
        }
    return d;
}

struct BarCase {
    Qt::Orientation orientation;
    QSize size;
    int value;
};

} // namespace

// Bands or not, the bar shows the same picture: short and tall, both
// orientations, heights that end a band exactly and part-way. A clipped
// painter rasterises the style's thin translucent edge lines a shade
// apart: a few lines of pixels a little lighter or darker, no more.
TEST(BandedScrollBarStyle, PaintsThePictureOfTheStyleItCovers)
{
    // Each case sets orientation, size and value; the last horizontal bar is taller than it is
    // wide.
    const BarCase cases[] = {
        {Qt::Vertical, {16, 40}, 0},     {Qt::Vertical, {16, 64}, 30},  {Qt::Vertical, {16, 160}, 50},
        {Qt::Vertical, {16, 300}, 99},   {Qt::Vertical, {20, 129}, 10}, {Qt::Horizontal, {300, 16}, 40},
        {Qt::Horizontal, {120, 200}, 5},
    };
    for (const BarCase &c : cases) {
        QScrollBar plain(c.orientation);
        QScrollBar banded(c.orientation);
        banded.setStyle(platform::bandedScrollBarStyle());
        for (QScrollBar *bar : {&plain, &banded}) {
            bar->setRange(0, 100);
            bar->setPageStep(20);
            bar->setValue(c.value);
            bar->resize(c.size);
        }
        const QImage expected = painted(plain);
        const QImage actual = painted(banded);
        ASSERT_EQ(expected.size(), actual.size());
        const Difference d = difference(expected, actual);
        EXPECT_LE(d.largest, 32) << c.size.width() << "x" << c.size.height();
        // The allowance is twice the perimeter: a 16x160 bar may differ in 2 * (16 + 160) = 352
        // pixels. That leaves room for a few lines of edge pixels but not for a wrongly painted
        // area.
        EXPECT_LE(d.pixels, 2 * (c.size.width() + c.size.height())) << c.size.width() << "x" << c.size.height();
    }
}

TEST(BandedScrollBarStyle, GoesToEveryScrollBarOfTheWindowOnce)
{
    QWidget window;
    auto *list = new QListWidget(&window);
    for (int i = 0; i < 50; ++i)
        list->addItem(QStringLiteral("Meter %1").arg(i));
    platform::useBandedScrollBars(window);
    // The checks compare pointers, so bandedScrollBarStyle is expected to hand back one shared
    // style object.
    EXPECT_EQ(list->verticalScrollBar()->style(), platform::bandedScrollBarStyle());
    EXPECT_EQ(list->horizontalScrollBar()->style(), platform::bandedScrollBarStyle());
    // The list itself keeps its style; only its scroll bars change.
    EXPECT_NE(list->style(), platform::bandedScrollBarStyle());
    // A second call must leave the same shared style in place.
    platform::useBandedScrollBars(window);
    EXPECT_EQ(list->verticalScrollBar()->style(), platform::bandedScrollBarStyle());
}
