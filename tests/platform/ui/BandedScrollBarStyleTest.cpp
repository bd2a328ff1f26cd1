#include "platform/ui/BandedScrollBarStyle.h"

#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage painted(QScrollBar &bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

struct BarCase {
    Qt::Orientation orientation;
    QSize size;
    int value;
};

} // namespace

// Bands or not, the bar shows the same pixels: short and tall, both
// orientations, heights that end a band exactly and part-way.
TEST(BandedScrollBarStyle, PaintsTheSamePixelsAsTheStyleItCovers)
{
    const BarCase cases[] = {
        {Qt::Vertical, {16, 40}, 0},    {Qt::Vertical, {16, 64}, 30},  {Qt::Vertical, {16, 160}, 50},
        {Qt::Vertical, {16, 300}, 99},  {Qt::Vertical, {20, 129}, 10}, {Qt::Horizontal, {300, 16}, 40},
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
        EXPECT_EQ(painted(plain), painted(banded)) << c.size.width() << "x" << c.size.height();
    }
}

TEST(BandedScrollBarStyle, GoesToEveryScrollBarOfTheWindowOnce)
{
    QWidget window;
    auto *list = new QListWidget(&window);
    for (int i = 0; i < 50; ++i)
        list->addItem(QStringLiteral("Meter %1").arg(i));
    platform::useBandedScrollBars(window);
    EXPECT_EQ(list->verticalScrollBar()->style(), platform::bandedScrollBarStyle());
    EXPECT_EQ(list->horizontalScrollBar()->style(), platform::bandedScrollBarStyle());
    EXPECT_NE(list->style(), platform::bandedScrollBarStyle());
    platform::useBandedScrollBars(window);
    EXPECT_EQ(list->verticalScrollBar()->style(), platform::bandedScrollBarStyle());
}
