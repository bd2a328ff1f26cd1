#include "platform/ui/DropShadow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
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
    EXPECT_EQ(p.shadow->rightStrip(), nullptr);
    p.window.show();
    ASSERT_NE(p.shadow->rightStrip(), nullptr);
    ASSERT_NE(p.shadow->bottomStrip(), nullptr);
    EXPECT_EQ(p.shadow->rightStrip()->geometry(), QRect(180, 120 + Depth, Depth, 50));
    EXPECT_EQ(p.shadow->bottomStrip()->geometry(), QRect(100 + Depth, 170, 80 - Depth, Depth));
    EXPECT_TRUE(p.shadow->rightStrip()->isVisible());
    // The strips never take a click meant for what lies under them.
    EXPECT_TRUE(p.shadow->rightStrip()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    p.window.setGeometry(200, 40, 120, 60);
    EXPECT_EQ(p.shadow->rightStrip()->geometry(), QRect(320, 40 + Depth, Depth, 60));
    EXPECT_EQ(p.shadow->bottomStrip()->geometry(), QRect(200 + Depth, 100, 120 - Depth, Depth));
    p.window.hide();
    EXPECT_EQ(p.shadow->rightStrip(), nullptr);
    EXPECT_EQ(p.shadow->bottomStrip(), nullptr);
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
    ASSERT_NE(p.shadow->rightStrip(), nullptr);
    const QImage right = p.shadow->rightStrip()->grab().toImage();
    const QImage bottom = p.shadow->bottomStrip()->grab().toImage();
    EXPECT_LT(qGray(right.pixel(0, 10)), qGray(right.pixel(Depth - 1, 10)));
    EXPECT_LT(qGray(bottom.pixel(10, 0)), qGray(bottom.pixel(10, Depth - 1)));
    EXPECT_GT(qGray(right.pixel(Depth - 1, 10)), 200);
}

TEST(DropShadow, SwitchedOffCastsNone)
{
    Popup p;
    p.shadow->setEnabled(false);
    p.window.show();
    EXPECT_EQ(p.shadow->rightStrip(), nullptr);
    p.shadow->setEnabled(true);
    EXPECT_NE(p.shadow->rightStrip(), nullptr);
    p.shadow->setEnabled(false);
    EXPECT_EQ(p.shadow->rightStrip(), nullptr);
}

TEST(DropShadow, ATinyPopupCastsNoneUntilItGrows)
{
    Popup p;
    p.window.setMinimumSize(0, 0);
    p.window.setGeometry(10, 10, 0, 0);
    p.window.show();
    ASSERT_NE(p.shadow->rightStrip(), nullptr);
    EXPECT_FALSE(p.shadow->rightStrip()->isVisible());
    p.window.setGeometry(10, 10, 40, 30);
    EXPECT_TRUE(p.shadow->rightStrip()->isVisible());
    EXPECT_EQ(p.shadow->rightStrip()->geometry(), QRect(50, 10 + Depth, Depth, 30));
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
QImage expectedStrip(const QWidget &strip, const QPixmap &screen, Qt::Orientation fade)
{
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), strip.palette().window());
    painter.drawPixmap(0, 0, screen.copy(strip.geometry()));
    QLinearGradient shade(QPointF(0, 0),
                          fade == Qt::Horizontal ? QPointF(strip.width(), 0) : QPointF(0, strip.height()));
    shade.setColorAt(0, QColor(0, 0, 0, 110));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), shade);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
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
    ASSERT_NE(p.shadow->rightStrip(), nullptr);
    QWidget &right = *p.shadow->rightStrip();
    QWidget &bottom = *p.shadow->bottomStrip();
    EXPECT_EQ(right.grab().toImage().convertToFormat(QImage::Format_RGB32),
              expectedStrip(right, screen, Qt::Horizontal));
    EXPECT_EQ(bottom.grab().toImage().convertToFormat(QImage::Format_RGB32),
              expectedStrip(bottom, screen, Qt::Vertical));
    // Moved clear of where it showed, and smaller within it: the strips show
    // the screen under their new places.
    for (const QRect &to : {QRect(250, 20, 60, 80), QRect(100, 60, 50, 40)}) {
        SCOPED_TRACE(to.x());
        p.window.setGeometry(to);
        ASSERT_EQ(right.geometry().left(), to.right() + 1);
        EXPECT_EQ(right.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expectedStrip(right, screen, Qt::Horizontal));
        EXPECT_EQ(bottom.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expectedStrip(bottom, screen, Qt::Vertical));
    }
}

TEST(DropShadow, ComesBackWithEachShowingAndIsInPlaceWhenCastBeforeIt)
{
    Popup p;
    p.window.show();
    const QPointer<QWidget> right = p.shadow->rightStrip();
    ASSERT_NE(right, nullptr);
    p.window.hide();
    EXPECT_FALSE(right->isVisible());
    // Cast before the window shows: in place and shown already.
    p.window.setGeometry(30, 40, 90, 60);
    p.shadow->castBeforeShow();
    ASSERT_NE(p.shadow->rightStrip(), nullptr);
    EXPECT_TRUE(p.shadow->rightStrip()->isVisible());
    EXPECT_EQ(p.shadow->rightStrip()->geometry(), QRect(120, 40 + Depth, Depth, 60));
    EXPECT_EQ(p.shadow->bottomStrip()->geometry(), QRect(30 + Depth, 100, 90 - Depth, Depth));
    p.window.show();
    EXPECT_EQ(p.shadow->rightStrip(), right);
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(right->geometry(), QRect(120, 40 + Depth, Depth, 60));
    // Switched off, a shadow cast before the window shows casts nothing.
    p.window.hide();
    p.shadow->setEnabled(false);
    p.shadow->castBeforeShow();
    EXPECT_EQ(p.shadow->rightStrip(), nullptr);
    EXPECT_FALSE(right->isVisible());
}

} // namespace
