// What a descendant of the button replaces: the press, the release and the
// click, each reached through the button's own handling of the mouse.
#include "controls/button/LbButton.h"

#include "ButtonMouse.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class TProbeButton : public controls::TLbButton {
public:
    using TLbButton::TLbButton;
    QStringList calls;
    bool swallowPress = false;

    void Click() override
    {
        calls << QStringLiteral("Click");
        TLbButton::Click();
    }

protected:
    void HandleMouseDown(Qt::MouseButton button) override
    {
        calls << QStringLiteral("down %1").arg(int(button));
        if (!swallowPress)
            TLbButton::HandleMouseDown(button);
    }
    void HandleMouseUp(Qt::MouseButton button) override
    {
        calls << QStringLiteral("up %1").arg(int(button));
        TLbButton::HandleMouseUp(button);
    }
};

TEST(LbButtonDescendant, PressReleaseAndClickGoThroughItsOverrides)
{
    TProbeButton button;
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    buttontest::mouse(button, QEvent::MouseButtonPress);
    buttontest::mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(button.calls, (QStringList{"down 1", "up 1", "Click"}));
    EXPECT_EQ(clicks, 1);

    // A press the descendant keeps to itself holds nothing down: the
    // release clicks nothing.
    button.calls.clear();
    button.swallowPress = true;
    buttontest::mouse(button, QEvent::MouseButtonPress);
    buttontest::mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(button.calls, (QStringList{"down 1", "up 1"}));
    EXPECT_EQ(clicks, 1);
}

} // namespace
