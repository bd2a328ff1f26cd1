#include "platform/ui/DropShadow.h"

#include <QApplication>
#include <QImage>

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

} // namespace
