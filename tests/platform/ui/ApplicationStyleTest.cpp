// Styles of our own follow the application's style: a program that sets
// another one has its followers run once, while their owners live.
#include "platform/ui/ApplicationStyle.h"

#include "support/ThemedLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(ApplicationStyle, FollowersRunOnceForEachNewApplicationStyleWhileTheirOwnersLive)
{
    const QString before = QApplication::style()->name();
    const QString other = testsupport::anotherStyleName();
    QWidget window;
    window.show();
    auto owner = std::make_unique<QObject>();
    int runs = 0;
    QString seen;
    followApplicationStyle(*owner, [&] {
        ++runs;
        // The kind is read inside the follower, so seen holds the kind at the moment of the
        // change.
        seen = applicationStyleKind();
    });
    QWidget ownStyled;
    // A style set on one widget must not reach the followers; only QApplication::setStyle does.
    ownStyled.setStyle(QStyleFactory::create(other));
    EXPECT_EQ(runs, 0) << "a window's own style is not the application's";

    QApplication::setStyle(QStyleFactory::create(other));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.toLower(), other.toLower());
    // The new style is wrapped in unique_ptr so that the test deletes it after reading its name.
    EXPECT_EQ(std::unique_ptr<QStyle>(newStyleOfApplicationKind())->name().toLower(), other.toLower());

    // Destroying the owner must drop its follower, so restoring the first style leaves runs at 1.
    owner.reset();
    QApplication::setStyle(QStyleFactory::create(before));
    EXPECT_EQ(runs, 1) << "its owner gone";
}
