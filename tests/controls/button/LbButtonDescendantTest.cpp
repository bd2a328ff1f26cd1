// What a descendant of the button replaces: the press, the release, the
// click, the mouse leaving and the form's keys, each reached through the
// button's own handling of the mouse and the form's router of keys.
#include "controls/button/LbButton.h"

#include "ButtonMouse.h"
#include "controls/button/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Logs each overridden step to calls and then forwards it to TLbButton. A press is not forwarded
// while swallowPress is set.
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
    bool HandleDialogKey(int key, Qt::KeyboardModifiers modifiers) override
    {
        calls << QStringLiteral("dialog key %1").arg(key);
        return TLbButton::HandleDialogKey(key, modifiers);
    }
    bool HandleDialogChar(QChar character) override
    {
        calls << QStringLiteral("dialog char %1").arg(character);
        return TLbButton::HandleDialogChar(character);
    }

protected:
    // Qt::LeftButton is 1, which gives "down 1" in the log.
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
    void HandleMouseLeave() override
    {
        calls << QStringLiteral("leave");
        TLbButton::HandleMouseLeave();
    }
};

TEST(LbButtonDescendant, PressReleaseAndClickGoThroughItsOverrides)
{
    TProbeButton button;
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    buttontest::mouse(button, QEvent::MouseButtonPress);
    buttontest::mouse(button, QEvent::MouseButtonRelease);
    // The release after a forwarded press is what produces Click, and each step passes through an
    // override on the way.
    EXPECT_EQ(button.calls, (QStringList{"down 1", "up 1", "Click"}));
    EXPECT_EQ(clicks, 1);

    // A press the descendant keeps to itself holds nothing down: the
    // release clicks nothing.
    button.calls.clear();
    // Without the base press handling, the button holds nothing down, so the release is logged but
    // clicks nothing.
    button.swallowPress = true;
    buttontest::mouse(button, QEvent::MouseButtonPress);
    buttontest::mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(button.calls, (QStringList{"down 1", "up 1"}));
    EXPECT_EQ(clicks, 1);
}

// The form's Enter and characters, the caption's accelerator and the mouse
// leaving reach the descendant's steps with or without the button's
// handlers.
TEST(LbButtonDescendant, TheFormsKeysAndTheMouseLeavingGoThroughItsOverrides)
{
    // Each case is an action on the form or on the button, paired with the overrides it must
    // reach, in order.
    const struct {
        const char *name;
        std::function<void(QDialog &, TProbeButton &)> act;
        QStringList calls;
    } cases[] = {
        {"Enter on the form",
         [](QDialog &form, TProbeButton &) {
             // HandleDialogKey receives the Return key as 13, and because the button is the
             // default, it clicks.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&form, &enter);
         },
         {"dialog key 13", "Click"}},
        {"a character on the form",
         [](QDialog &form, TProbeButton &) {
             // A plain g reaches HandleDialogChar as a lower-case g and clicks the button through
             // the &G of its caption. Alt and G arrive as an upper-case G.
             QKeyEvent g(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
             QApplication::sendEvent(&form, &g);
         },
         {"dialog char g", "Click"}},
        {"Alt and the accelerator",
         [](QDialog &form, TProbeButton &) { QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier); },
         {"dialog char G", "Click"}},
        {"the mouse leaving",
         [](QDialog &, TProbeButton &button) {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(&button, &leave);
         },
         {"leave"}},
    };
    for (const auto &c : cases) {
        // Each case runs both without and with handlers. The log must be the same either way, and
        // heard counts one handler call only when handlers are set.
        for (const bool handlers : {false, true}) {
            SCOPED_TRACE(c.name);
            QDialog form;
            // Keys sent to the form reach the button through this router.
            controls::routeDialogKeys(form);
            auto *button = new TProbeButton(&form);
            button->setCaption(QStringLiteral("&Go"));
            button->setDefault(true);
            int heard = 0;
            if (handlers) {
                button->OnClick = [&](QObject *) { ++heard; };
                button->OnMouseExit = [&](QObject *) { ++heard; };
            }
            form.show();
            // The form is made active and given focus, so the sent and simulated keys arrive at
            // the form.
            QApplication::setActiveWindow(&form);
            form.setFocus();
            c.act(form, *button);
            EXPECT_EQ(button->calls, c.calls) << handlers;
            EXPECT_EQ(heard, handlers ? 1 : 0);
        }
    }
}

} // namespace
