/*
 * Tests showMappedFirst on a window whose children start in different visibility states. After the
 * call, the window is visible along with every child an ordinary show would bring up, a grandchild
 * included. A child hidden explicitly and a child flagged as a dialog of its own stay hidden.
 * Hiding the window and showing it again gives the same result.
 */
#include "platform/ui/ShowMappedFirst.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(ShowMappedFirst, ShowsTheWindowWithTheChildrenItWouldShowAndNoOther)
{
    QWidget window;
    auto *plain = new QWidget(&window);
    auto *shownBefore = new QWidget(&window);
    shownBefore->show();
    auto *hiddenOnPurpose = new QWidget(&window);
    hiddenOnPurpose->hide();
    auto *grandchild = new QWidget(plain);
    auto *ownWindow = new QWidget(&window, Qt::Dialog);

    platform::showMappedFirst(window);

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(shownBefore->isVisible());
    EXPECT_TRUE(grandchild->isVisible());
    EXPECT_FALSE(hiddenOnPurpose->isVisible());
    EXPECT_FALSE(ownWindow->isVisible()) << "a window of its own shows only when asked";
    // A child hidden later still hides, and shows with the window again.
    window.hide();
    window.show();
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(hiddenOnPurpose->isVisible());
}
