// Descendants of the spin edit and of the edit with button replace their
// virtual steps, and the controls take each replacement where they run it.
#include "controls/base/editors/EditButton.h"
#include "controls/base/editors/ExCheckBox.h"
#include "controls/base/editors/SpinEdit.h"

#include "EditorEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controls;
using namespace editortest;

namespace {

// Logs each step in calls in place of stepping; the arrow-click overrides log the click and then
// run the base, whose own step calls land in the same log.
class RecordingSpin : public TEsgSpinEdit {
public:
    using TEsgSpinEdit::TEsgSpinEdit;
    std::vector<std::string> calls;

    void StepUp(bool page) override { calls.push_back(page ? "StepUp page" : "StepUp"); }
    void StepDown(bool page) override { calls.push_back(page ? "StepDown page" : "StepDown"); }
    // Refuses a 5, which the spin edit itself takes.
    bool IsValidSpinChar(QChar key) const override { return key != u'5' && TEsgSpinEdit::IsValidSpinChar(key); }
    void UpButtonClick() override
    {
        calls.push_back("UpButtonClick");
        TEsgSpinEdit::UpButtonClick();
    }
    void DownButtonClick() override
    {
        calls.push_back("DownButtonClick");
        TEsgSpinEdit::DownButtonClick();
    }
};

// Counts ButtonClick without calling the base, so nothing raises OnClickBtn.
class RecordingEditBtn : public TEsgEditBtn {
public:
    using TEsgEditBtn::TEsgEditBtn;
    int clicks = 0;

protected:
    void ButtonClick() override { ++clicks; }
};

// A point two pixels inside the arrow's top-left corner; geometry() is in the arrow's parent's
// coordinates, and the click goes to the spin's button.
QPoint arrowPoint(const TExTimerSpeedButton &arrow) { return arrow.geometry().topLeft() + QPoint(2, 2); }

} // namespace

TEST(EditorOverrides, TheSpinEditsKeysArrowsAndTypingGoThroughTheDescendant)
{
    QWidget window;
    auto *spin = new RecordingSpin(&window);
    spin->setGeometry(0, 0, 120, 24);
    window.show();
    spin->setFocus();
    settle();
    // Each key with the one call it must log.
    const struct {
        int key;
        const char *call;
    } keys[] = {{Qt::Key_Up, "StepUp"},
                {Qt::Key_Down, "StepDown"},
                {Qt::Key_PageUp, "StepUp page"},
                {Qt::Key_PageDown, "StepDown page"}};
    for (const auto &k : keys) {
        // Cleared each round, so each key must log exactly its own call.
        spin->calls.clear();
        key(*spin, k.key);
        EXPECT_EQ(spin->calls, std::vector<std::string>{k.call});
    }
    EXPECT_EQ(spin->text(), "0") << "the replaced steps step nothing";

    spin->calls.clear();
    // The expected log shows the base's UpButtonClick and DownButtonClick reaching the
    // descendant's StepUp and StepDown.
    click(spin->Button(), arrowPoint(spin->Button().UpButton()));
    click(spin->Button(), arrowPoint(spin->Button().DownButton()));
    EXPECT_EQ(spin->calls, (std::vector<std::string>{"UpButtonClick", "StepUp", "DownButtonClick", "StepDown"}));

    spin->setText(QString());
    // The override refuses '5' while the base takes 4 and 6, so "456" leaves "46".
    type(*spin, "456");
    EXPECT_EQ(spin->text(), "46");
}

TEST(EditorOverrides, TheButtonAndF4ReachTheDescendantsButtonClick)
{
    QWidget window;
    auto *edit = new RecordingEditBtn(&window);
    edit->setGeometry(0, 0, 120, 24);
    window.show();
    edit->setFocus();
    settle();
    int events = 0;
    edit->OnClickBtn = [&](QObject *) { ++events; };
    // F4 and the button click each reach ButtonClick, hence two.
    key(*edit, Qt::Key_F4);
    click(edit->EditButton().Button(), {2, 2});
    EXPECT_EQ(edit->clicks, 2);
    EXPECT_EQ(events, 0) << "the replaced step raises no OnClickBtn";
}

TEST(EditorOverrides, SpaceAndClicksToggleTheCheckBoxThroughTheDescendant)
{
    // Replaces Toggle with a counter, so the box never ticks.
    struct CountingCheckBox : TExCheckBox {
        using TExCheckBox::TExCheckBox;
        int toggles = 0;
        void Toggle() override { ++toggles; }
    };
    QWidget window;
    auto *box = new CountingCheckBox(&window);
    box->setGeometry(0, 0, 98, 20);
    window.show();
    box->setFocus();
    settle();
    int clicks = 0;
    box->OnClick = [&](QObject *) { ++clicks; };
    // Space and the click each reach Toggle, and OnClick still fires for both.
    key(*box, Qt::Key_Space, QStringLiteral(" "));
    click(*box, {5, 10});
    EXPECT_EQ(box->toggles, 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->Checked()) << "the replaced toggle ticks nothing";
}
