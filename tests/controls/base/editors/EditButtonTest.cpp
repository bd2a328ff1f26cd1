/*
 * Exercises the unit edit and the edit with button through what they show from outside. Covered
 * are splitting a value into number and unit, the unit menu behind the button, F4 and the
 * OnKeyDown hook, and what typing, pasting, dropping and composing do once setEditorEnabled(false)
 * is set. The button's place and colours are checked last. Input is sent through the helpers from
 * EditorEvents.h. Tests that need the keyboard show a parent window and call settle before
 * checking anything.
 */
#include "controls/base/editors/EditButton.h"

#include "EditorEvents.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace controls;
using namespace editortest;

TEST(UnitEdit, TextAndUnitSplitsAtTheFirstUnitThatEndsTheText)
{
    // Units are tried in list order, so in the second row "Wh" matches before "kWh" and the "k"
    // stays in the text. A match must end the value, so "1" in "1.1" does not count.
    const struct {
        QStringList units;
        QString value;
        QString text, unit; // "0" and "" when nothing changes
    } cases[] = {
        {{"kWh", "Wh"}, "12.5kWh", "12.5", "kWh"},
        {{"Wh", "kWh"}, "12.5kWh", "12.5k", "Wh"},
        {{"kWh", "Wh"}, "12.5", "0", ""},
        {{}, "12.5kWh", "0", ""},
        {{"1"}, "1.1", "0", ""}, // the first 1 is not at the end
        {{"m3"}, "m3", "", "m3"},
        {{"kWh"}, "Wh", "0", ""}, // one character shorter than a unit it does not hold
        {{"kWh"}, "", "0", ""},
        {{"", "kWh"}, "", "0", ""}, // an empty unit ends no text
    };
    for (const auto &c : cases) {
        TEsgUnitEditBtn edit;
        edit.setUnits(c.units);
        edit.setTextAndUnit(c.value);
        EXPECT_EQ(edit.text(), c.text) << c.value.toStdString();
        EXPECT_EQ(edit.UnitID(), c.unit) << c.value.toStdString();
        // The joined value must be exactly text followed by unit, so splitting and joining give
        // back the value whenever a unit matched.
        EXPECT_EQ(edit.TextAndUnit(), c.text + c.unit);
    }
}

TEST(UnitEdit, TheButtonOffersTheUnitsAndOnlyANewOneIsReported)
{
    TEsgUnitEditBtn edit;
    edit.setUnits({"kWh", "MWh", "GJ"});
    edit.setTextAndUnit("3kWh");
    int buttonClicks = 0;
    QStringList changes;
    edit.OnClickBtn = [&](QObject *) { ++buttonClicks; };
    edit.OnUnitChanged = [&](QObject *, const QString &unit) { changes << unit; };

    // One button press both reaches OnClickBtn and fills the unit menu, whose actions must list
    // Units() in the same order.
    edit.ButtonClick();
    EXPECT_EQ(buttonClicks, 1);
    ASSERT_TRUE(edit.unitMenu());
    QStringList offered;
    for (const QAction *action : edit.unitMenu()->actions())
        offered << action->text();
    EXPECT_EQ(offered, edit.Units());

    // Choosing kWh again, the unit already shown, must not reach OnUnitChanged. Choosing GJ must,
    // once, and must replace the unit while the number 3 stays.
    edit.unitMenu()->actions().at(0)->trigger(); // the unit already shown
    EXPECT_TRUE(changes.isEmpty());
    edit.unitMenu()->actions().at(2)->trigger();
    EXPECT_EQ(changes, QStringList{"GJ"});
    EXPECT_EQ(edit.TextAndUnit(), "3GJ");
    // Neither call may move the unit away from GJ.
    edit.UnitCommand(4);
    edit.UnitCommand(0);
    EXPECT_EQ(edit.UnitID(), "GJ");
    edit.unitMenu()->close();
}

TEST(EditWithButton, F4PressesTheButtonUnlessCtrlOrAltIsHeld)
{
    const struct {
        Qt::KeyboardModifiers mods;
        bool editorEnabled;
        int clicks;
    } cases[] = {
        {Qt::NoModifier, true, 1},      {Qt::NoModifier, false, 1},   {Qt::AltModifier, true, 0},
        {Qt::ControlModifier, true, 0}, {Qt::ShiftModifier, true, 1},
    };
    for (const auto &c : cases) {
        TEsgEditBtn edit;
        edit.setEditorEnabled(c.editorEnabled);
        int clicks = 0;
        edit.OnClickBtn = [&](QObject *) { ++clicks; };
        key(edit, Qt::Key_F4, {}, c.mods);
        EXPECT_EQ(clicks, c.clicks) << int(c.mods);
    }
}

// The edit's OnKeyDown hears each key before the edit acts on it; a key it
// sets to 0 neither types nor presses the button.
TEST(EditWithButton, OnKeyDownHearsEveryKeyFirstAndMayEatIt)
{
    TEsgEditBtn edit;
    edit.setText(QString());
    int clicks = 0;
    edit.OnClickBtn = [&](QObject *) { ++clicks; };
    std::vector<int> heard;
    // The key comes by reference. B is eaten at once, so it is never typed. heard already holds
    // the key when the test runs, so size greater than 3 eats only the fourth key, the second F4,
    // and the click count stays at 1.
    edit.OnKeyDown = [&](QObject *sender, int &k, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, &edit);
        heard.push_back(k);
        if (k == Qt::Key_B || (k == Qt::Key_F4 && heard.size() > 3))
            k = 0;
    };
    key(edit, Qt::Key_A, "a");
    key(edit, Qt::Key_B, "b");
    key(edit, Qt::Key_F4);
    EXPECT_EQ(clicks, 1);
    key(edit, Qt::Key_F4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_F4, Qt::Key_F4}));
    EXPECT_EQ(edit.text(), "a");
}

namespace {

// An edit with button shown in WINDOW, with the keyboard.
TEsgEditBtn *shownWithFocus(QWidget &window)
{
    // The window is the parent, so it deletes the edit; the caller keeps only a raw pointer.
    auto *edit = new TEsgEditBtn(&window);
    edit->setGeometry(0, 0, 120, 24);
    window.show();
    edit->setFocus();
    settle();
    return edit;
}

} // namespace

TEST(EditWithButton, WithoutTheEditorTypingAndPastingChangeNothingButTheButtonWorks)
{
    QWidget window;
    TEsgEditBtn *edit = shownWithFocus(window);
    int clicks = 0;
    edit->OnClickBtn = [&](QObject *) { ++clicks; };
    edit->setText("12");
    // Text set from code before the editor is turned off; setText itself is not blocked.
    edit->setEditorEnabled(false);
    edit->setCursorPosition(0);
    // The clipboard holds text, so a Ctrl+V that got through would show in the result.
    QApplication::clipboard()->setText("99");

    type(*edit, "34");
    key(*edit, Qt::Key_V, {}, Qt::ControlModifier);
    key(*edit, Qt::Key_X, {}, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12");
    // Delete is a key, not a character: the edit acts on it.
    key(*edit, Qt::Key_Delete);
    // With the cursor at 0, Delete removes the "1", leaving "2".
    EXPECT_EQ(edit->text(), "2");

    TExSpeedButton &button = edit->EditButton().Button();
    click(button, {2, 2});
    EXPECT_EQ(clicks, 1);
    // Clicking the button must leave the keyboard focus on the edit.
    EXPECT_TRUE(edit->hasFocus());

    edit->setEditorEnabled(true);
    // Cursor after the "2", so the typed "3" makes "23".
    edit->setCursorPosition(1);
    type(*edit, "3");
    EXPECT_EQ(edit->text(), "23");
}

// Without its editor the edit takes no text past its keys either: no
// drop, no composed text, no paste of the selection by the middle button
// (where the platform has one); with the editor each of them works.
TEST(EditWithButton, WithoutTheEditorNoDropCompositionOrMiddlePasteChangesTheText)
{
    QWidget window;
    TEsgEditBtn *edit = shownWithFocus(window);
    struct Way {
        const char *name;
        std::function<void()> act;
    };
    std::vector<Way> ways{
        {"a drop",
         [edit] {
             QMimeData data;
             data.setText(QStringLiteral("99"));
             const QPoint at = edit->rect().center();
             // Enter and move come before the drop, as a real drag sends them.
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(edit, &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(edit, &move);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(edit, &drop);
         }},
        {"a composed text",
         [edit] {
             QInputMethodEvent composed;
             composed.setCommitString(QStringLiteral("8"));
             QApplication::sendEvent(edit, &composed);
         }},
    };
    // Only where the clipboard reports a selection buffer is the middle-button case added.
    if (QApplication::clipboard()->supportsSelection())
        ways.push_back({"a middle-button paste", [edit] {
                            QApplication::clipboard()->setText(QStringLiteral("77"), QClipboard::Selection);
                            mouse(*edit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::MiddleButton);
                            mouse(*edit, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::MiddleButton);
                        }});
    // The editor is enabled first, so each way is shown to change the text at all. Without that, a
    // way that never acted would pass the disabled check for nothing.
    for (const bool enabled : {true, false}) {
        edit->setEditorEnabled(enabled);
        for (const Way &w : ways) {
            edit->setText(QStringLiteral("4242"));
            // Selecting "24" gives each way a selection it could replace.
            edit->setSelection(1, 2);
            w.act();
            if (enabled)
                EXPECT_NE(edit->text(), "4242") << w.name << " works at all";
            else
                EXPECT_EQ(edit->text(), "4242") << w.name;
        }
    }
}

TEST(EditWithButton, TheButtonSitsAtTheRightEndAndPaintsInItsColours)
{
    TEsgEditBtn edit;
    edit.resize(100, 24);
    edit.show();
    settle();
    // Inside the two-pixel frame, five pixels short of the edit's right and bottom edges.
    const QRect button = edit.EditButton().geometry();
    // With an 18-pixel button this is x = 100 - 18 - 3 = 79, y = 2 and height 24 - 5 = 19.
    EXPECT_EQ(button, QRect(100 - 18 - 3, 2, 18, 24 - 5));
    // The right text margin must cover the button, so typed text stays out from under it.
    EXPECT_GE(edit.textMargins().right(), button.width());
    edit.setBorderSingle(false);
    // Without the single border the button moves to x = 81, y = 0, height 23.
    EXPECT_EQ(edit.EditButton().geometry(), QRect(100 - 18 - 1, 0, 18, 24 - 1));

    TEsgEditButton &holder = edit.EditButton();
    holder.ButtonColor = platform::RGB(0, 120, 0);
    holder.ButtonColorHot = platform::RGB(0, 0, 120);
    TExSpeedButton &face = holder.Button();
    // The face is sampled inside its edge at (3, 3). It shows ButtonColor at rest and
    // ButtonColorHot once the mouse has entered.
    EXPECT_EQ(pixel(face.paintFace(), 3, 3), platform::RGB(0, 120, 0));
    enter(face);
    EXPECT_EQ(pixel(face.paintFace(), 3, 3), platform::RGB(0, 0, 120));
    // paintFace alone leaves Flat off; only a real repaint turns it on.
    EXPECT_FALSE(holder.Flat());
    face.repaint();
    EXPECT_TRUE(holder.Flat()) << "painted in its colours, the button becomes flat";
}
