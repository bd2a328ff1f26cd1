#include "platform/ui/DropShadow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>

#include <gtest/gtest.h>

using platform::TDropShadow;

namespace {

constexpr int Depth = TDropShadow::Depth;

struct Popup {
    QWidget window{nullptr, Qt::Popup | Qt::FramelessWindowHint};
    TDropShadow *shadow = new TDropShadow(window);
    Popup() { window.setGeometry(100, 120, 80, 50); }
};

TEST(DropShadow, FallsToTheRightAndBelowAndFollowsThePopup)
{
    Popup p;
    EXPECT_EQ(p.shadow->shadowWindow(), nullptr);
    p.window.show();
    QWidget *shadow = p.shadow->shadowWindow();
    ASSERT_NE(shadow, nullptr);
    // Under the popup, grown by the depth to the right and below.
    EXPECT_EQ(shadow->geometry(), QRect(100, 120, 80 + Depth, 50 + Depth));
    EXPECT_EQ(TDropShadow::rightStrip(p.window.frameGeometry()), QRect(180, 120 + Depth, Depth, 50));
    EXPECT_EQ(TDropShadow::bottomStrip(p.window.frameGeometry()), QRect(100 + Depth, 170, 80 - Depth, Depth));
    EXPECT_TRUE(shadow->isVisible());
    // Its mask lets the two strips show and nothing of the popup's place.
    EXPECT_EQ(shadow->mask(), QRegion(80, Depth, Depth, 50) + QRegion(Depth, 50, 80 - Depth, Depth));
    // The shadow never takes a click meant for what lies under it.
    EXPECT_TRUE(shadow->windowFlags().testFlag(Qt::WindowTransparentForInput));
    p.window.setGeometry(200, 40, 120, 60);
    EXPECT_EQ(shadow->geometry(), QRect(200, 40, 120 + Depth, 60 + Depth));
    EXPECT_EQ(shadow->mask(), QRegion(120, Depth, Depth, 60) + QRegion(Depth, 60, 120 - Depth, Depth));
    p.window.hide();
    EXPECT_EQ(p.shadow->shadowWindow(), nullptr);
    EXPECT_FALSE(shadow->isVisible());
}

// The part of the shadow's picture at a strip's place.
QImage stripOf(const QImage &shadow, const QRect &strip, const QRect &area)
{
    return shadow.copy(strip.translated(-area.topLeft())).convertToFormat(QImage::Format_RGB32);
}

TEST(DropShadow, IsDarkestAtThePopupsEdge)
{
    // A white window under the popup: the shadow darkens what it covers.
    QWidget under;
    under.setAutoFillBackground(true);
    under.setPalette(QPalette(Qt::white));
    under.setGeometry(0, 0, 400, 400);
    under.show();
    QApplication::processEvents();
    Popup p;
    p.window.show();
    QWidget *shadow = p.shadow->shadowWindow();
    ASSERT_NE(shadow, nullptr);
    const QImage picture = shadow->grab().toImage();
    const QRect frame = p.window.frameGeometry();
    const QImage right = stripOf(picture, TDropShadow::rightStrip(frame), shadow->geometry());
    const QImage bottom = stripOf(picture, TDropShadow::bottomStrip(frame), shadow->geometry());
    EXPECT_LT(qGray(right.pixel(0, 10)), qGray(right.pixel(Depth - 1, 10)));
    EXPECT_LT(qGray(bottom.pixel(10, 0)), qGray(bottom.pixel(10, Depth - 1)));
    EXPECT_GT(qGray(right.pixel(Depth - 1, 10)), 200);
}

TEST(DropShadow, SwitchedOffCastsNone)
{
    Popup p;
    p.shadow->setEnabled(false);
    p.window.show();
    EXPECT_EQ(p.shadow->shadowWindow(), nullptr);
    p.shadow->setEnabled(true);
    ASSERT_NE(p.shadow->shadowWindow(), nullptr);
    EXPECT_TRUE(p.shadow->shadowWindow()->isVisible());
    p.shadow->setEnabled(false);
    EXPECT_EQ(p.shadow->shadowWindow(), nullptr);
}

TEST(DropShadow, ATinyPopupCastsNoneUntilItGrows)
{
    Popup p;
    p.window.setMinimumSize(0, 0);
    p.window.setGeometry(10, 10, 0, 0);
    p.window.show();
    ASSERT_NE(p.shadow->shadowWindow(), nullptr);
    EXPECT_FALSE(p.shadow->shadowWindow()->isVisible());
    p.window.setGeometry(10, 10, 40, 30);
    EXPECT_TRUE(p.shadow->shadowWindow()->isVisible());
    EXPECT_EQ(p.shadow->shadowWindow()->geometry(), QRect(10, 10, 40 + Depth, 30 + Depth));
}

// A window of stripes in many colours under the popup, so that every row
// of a strip has a picture of its own.
class Stripes : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 3)
            painter.fillRect(0, y, width(), 3, QColor::fromHsv((y * 7) % 360, 200, 230));
    }
};

// What a strip shows: the screen under it over the window colour, with the
// shade laid over it in one fill.
QImage expectedStrip(const QRect &strip, const QColor &window, const QPixmap &screen, Qt::Orientation fade)
{
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), window);
    painter.drawPixmap(0, 0, screen.copy(strip));
    QLinearGradient shade(QPointF(0, 0),
                          fade == Qt::Horizontal ? QPointF(strip.width(), 0) : QPointF(0, strip.height()));
    shade.setColorAt(0, QColor(0, 0, 0, 110));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), shade);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The shadow's strips beside the popup's frame show the screen as it was
// there, shaded.
void expectShowsTheScreen(QWidget &shadow, const QRect &frame, const QPixmap &screen)
{
    const QImage picture = shadow.grab().toImage();
    const QRect area = shadow.geometry();
    const QColor window = shadow.palette().window().color();
    const QRect right = TDropShadow::rightStrip(frame);
    const QRect bottom = TDropShadow::bottomStrip(frame);
    EXPECT_EQ(stripOf(picture, right, area), expectedStrip(right, window, screen, Qt::Horizontal));
    EXPECT_EQ(stripOf(picture, bottom, area), expectedStrip(bottom, window, screen, Qt::Vertical));
}

TEST(DropShadow, ShowsTheScreenUnderItDarkenedFromThePopupsEdge)
{
    Stripes under;
    under.setGeometry(0, 0, 400, 400);
    under.show();
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // Taller than the rows one fill of the shade may take on this thread.
    Popup p;
    p.window.setGeometry(100, 60, 120, 230);
    p.window.show();
    ASSERT_NE(p.shadow->shadowWindow(), nullptr);
    QWidget &shadow = *p.shadow->shadowWindow();
    ASSERT_EQ(shadow.geometry(), p.window.frameGeometry().adjusted(0, 0, Depth, Depth));
    expectShowsTheScreen(shadow, p.window.frameGeometry(), screen);
    // Moved clear of where it showed, and smaller within it: the shadow
    // shows the screen beside its new place.
    for (const QRect &to : {QRect(250, 20, 60, 80), QRect(100, 60, 50, 40)}) {
        SCOPED_TRACE(to.x());
        p.window.setGeometry(to);
        ASSERT_EQ(shadow.geometry(), to.adjusted(0, 0, Depth, Depth));
        expectShowsTheScreen(shadow, to, screen);
    }
}

TEST(DropShadow, ComesBackWithEachShowingAndIsInPlaceWhenCastBeforeIt)
{
    Popup p;
    p.window.show();
    const QPointer<QWidget> shadow = p.shadow->shadowWindow();
    ASSERT_NE(shadow, nullptr);
    p.window.hide();
    EXPECT_FALSE(shadow->isVisible());
    // Cast before the window shows: in place and shown already.
    p.window.setGeometry(30, 40, 90, 60);
    p.shadow->castBeforeShow();
    ASSERT_EQ(p.shadow->shadowWindow(), shadow);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->geometry(), QRect(30, 40, 90 + Depth, 60 + Depth));
    p.window.show();
    EXPECT_EQ(p.shadow->shadowWindow(), shadow);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->geometry(), QRect(30, 40, 90 + Depth, 60 + Depth));
    // Switched off, a shadow cast before the window shows casts nothing.
    p.window.hide();
    p.shadow->setEnabled(false);
    p.shadow->castBeforeShow();
    EXPECT_EQ(p.shadow->shadowWindow(), nullptr);
    EXPECT_FALSE(shadow->isVisible());
}

} // namespace
