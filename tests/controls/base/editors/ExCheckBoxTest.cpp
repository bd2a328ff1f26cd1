/*
 * These tests drive TExCheckBox through real mouse, key, paint and render calls, using the
 * editortest helpers (click, key, press, settle and others). They cover toggling by any button and
 * by Space, and a press that is dragged out and so cancelled. They also cover read-only reporting,
 * Return sent on as Tab, a repaint limited to the strip holding the box, vertical placement of the
 * box, and rendered pixels. Most tests build a CheckBoxForm. Its OnClick counter is kept apart
 * from Checked, so a test can tell a reported click from an actual toggle.
 */
#include "controls/base/editors/ExCheckBox.h"

#include "EditorEvents.h"

#include <QPaintEvent>
#include <gtest/gtest.h>

using namespace controls;
using namespace editortest;
using platform::TColor;

namespace {

// A shown, active window with one check box, counting clicks.
struct CheckBoxForm {
    // Declared before box because box's initializer takes &window; the window, as Qt parent, also
    // deletes the box.
    QWidget window;
    TExCheckBox *box = new TExCheckBox(&window);
    int clicks = 0;
    CheckBoxForm()
    {
        window.resize(200, 60);
        box->setGeometry(10, 10, 120, 24);
        box->OnClick = [this](QObject *) { ++clicks; };
        window.show();
        // Activation and focus are needed so that key events sent by the helpers reach the box;
        // settle lets the window system finish showing before the test asserts hasFocus.
        window.activateWindow();
        box->setFocus();
        settle();
    }
};

// Records the regions the widget is asked to paint.
class PaintSpy : public QObject {
public:
    // Accumulates the union of every paint region seen after installation, so extra repaints would
    // widen it.
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the widget still handle and draw each event; the spy only observes.
        return false;
    }
};

} // namespace

TEST(ExCheckBox, ClickAndSpaceToggleAndReadOnlyStillReports)
{
    CheckBoxForm form;
    ASSERT_TRUE(form.box->hasFocus());
    // With the default left alignment the box occupies x 0 to 12, so (5, 5) lands on it.
    click(*form.box, {5, 5});
    EXPECT_TRUE(form.box->Checked());
    key(*form.box, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(form.box->Checked());
    EXPECT_EQ(form.clicks, 2);

    // Pressed inside, released outside: nothing.
    press(*form.box, {5, 5});
    EXPECT_TRUE(form.box->Down());
    // Dragging out with the button still held clears Down, so the later release outside neither
    // toggles nor reports.
    moveTo(*form.box, {300, 5}, Qt::LeftButton);
    EXPECT_FALSE(form.box->Down());
    release(*form.box, {300, 5});
    EXPECT_FALSE(form.box->Checked());
    EXPECT_EQ(form.clicks, 2);

    form.box->setReadOnly(true);
    click(*form.box, {5, 5});
    key(*form.box, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(form.box->Checked());
    // Read-only blocks the toggle but not the report: the click and the Space each still fire
    // OnClick, taking the count from 2 to 4.
    EXPECT_EQ(form.clicks, 4);
}

TEST(ExCheckBox, EveryMouseButtonToggles)
{
    // Left was covered by the first test; here right and middle must each press, release, toggle
    // and report exactly once.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        CheckBoxForm form;
        mouse(*form.box, QEvent::MouseButtonPress, {5, 5}, button);
        EXPECT_TRUE(form.box->Down()) << button;
        mouse(*form.box, QEvent::MouseButtonRelease, {5, 5}, button);
        EXPECT_FALSE(form.box->Down()) << button;
        EXPECT_TRUE(form.box->Checked()) << button;
        EXPECT_EQ(form.clicks, 1) << button;
    }
}

TEST(ExCheckBox, SpaceTogglesOnlyOnTheReleaseOfAPressItSaw)
{
    CheckBoxForm form;
    // A Space release with no press seen first, as when the press went to another window.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(form.box, &release);
    EXPECT_FALSE(form.box->Checked()) << "the press went to a window that closed";
    EXPECT_EQ(form.clicks, 0);

    key(*form.box, Qt::Key_Space, QStringLiteral(" "));
    // After key's full stroke the same stray release arrives again; it must not toggle a second
    // time.
    QApplication::sendEvent(form.box, &release);
    EXPECT_TRUE(form.box->Checked()) << "one stroke, one toggle";
    EXPECT_EQ(form.clicks, 1);
}

TEST(ExCheckBox, ReturnBecomesTab)
{
    CheckBoxForm form;
    auto *next = new TExCheckBox(&form.window);
    next->move(10, 40);
    next->show();
    int keys = 0;
    // OnKeyDown takes the key by reference, so counting Tab here shows the handler already sees
    // Return translated.
    form.box->OnKeyDown = [&](QObject *, int &k, Qt::KeyboardModifiers) { keys += k == Qt::Key_Tab; };
    form.box->setReturnIsTab(true);
    key(*form.box, Qt::Key_Return, QStringLiteral("\r"));
    // Focus moves on through the event loop, so settle runs before next->hasFocus is checked.
    settle();
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(next->hasFocus());
}

TEST(ExCheckBox, StateChangeRepaintsOnlyTheStripOfTheBox)
{
    const struct {
        TLeftRight alignment;
        QRect strip;
        QRect box;
    } cases[] = {
        {TLeftRight::taLeftJustify, {0, 0, 20, 24}, {0, 4, 13, 13}},
        {TLeftRight::taRightJustify, {100, 0, 20, 24}, {107, 4, 13, 13}},
    };
    // For the 120 by 24 box the strip is 20 wide and full height, at x 0 or at 120 - 20 = 100; the
    // 13 by 13 box sits at x 0 or 120 - 13 = 107, top 4.
    for (const auto &c : cases) {
        CheckBoxForm form;
        form.box->setAlignment(c.alignment);
        EXPECT_EQ(form.box->boxRect(), c.box);
        // Flushes paints caused by setAlignment before the spy is installed, so only the state
        // change's repaint is recorded.
        settle();
        PaintSpy spy;
        form.box->installEventFilter(&spy);
        form.box->setState(TCheckBoxState::cbChecked);
        // Delivers the paint that setState queued.
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.painted, QRegion(c.strip));
        EXPECT_TRUE(form.box->Checked());
    }
}

TEST(ExCheckBox, BoxFollowsTheVerticalAlignment)
{
    TExCheckBox box;
    box.resize(98, 40);
    const struct {
        TTextLayout align;
        int top;
    } cases[] = {{TTextLayout::tlTop, 4}, {TTextLayout::tlCenter, 14}, {TTextLayout::tlBottom, 23}};
    for (const auto &c : cases) {
        box.setButtonVertAlign(c.align);
        EXPECT_EQ(box.boxRect().top(), c.top);
    }
}

TEST(ExCheckBoxPixels, TransparentShowsTheParentAndDisabledCaptionIsEmbossed)
{
    QWidget parent;
    parent.resize(140, 30);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(200, 30, 30));
    parent.setPalette(p);
    parent.setAutoFillBackground(true);
    auto *box = new TExCheckBox(&parent);
    box->setGeometry(0, 0, 140, 30);
    box->setColor(platform::RGB(0, 0, 200));
    box->setCaption(QStringLiteral("HHH"));

    QImage opaque(parent.size(), QImage::Format_ARGB32);
    parent.render(&opaque);
    // (100, 25) lies right of the box and below the caption, so it shows only the background: the
    // control's blue while opaque, the parent's red once transparent.
    EXPECT_EQ(pixel(opaque, 100, 25), platform::RGB(0, 0, 200));
    box->setTransparent(true);
    QImage seeThrough(parent.size(), QImage::Format_ARGB32);
    parent.render(&seeThrough);
    EXPECT_EQ(pixel(seeThrough, 100, 25), platform::RGB(200, 30, 30));

    // The box is the classic one, ticked in the window text colour.
    box->setChecked(true);
    QImage ticked(parent.size(), QImage::Format_ARGB32);
    parent.render(&ticked);
    int ink = 0;
    // Scans a 9 by 9 square inside the check box area; more than 10 window-text pixels there means
    // a tick was drawn.
    for (int y = 6; y < 15; ++y)
        for (int x = 2; x < 11; ++x)
            ink += pixel(ticked, x, y) == platform::ColorToRGB(platform::clWindowText);
    EXPECT_GT(ink, 10);

    // Disabled: the caption in white, and one pixel up-left of it in grey.
    box->setEnabled(false);
    // Opacity comes back so the background is the blue, which has no red, before the red channel
    // is used to count inks.
    box->setTransparent(false);
    QImage disabled(parent.size(), QImage::Format_ARGB32);
    parent.render(&disabled);
    int white = 0, grey = 0;
    // Starting at x 15 skips the check box itself, so only caption pixels are counted.
    for (int y = 0; y < 30; ++y)
        for (int x = 15; x < 140; ++x) {
            // The background has no red: the red channel tells the two inks apart.
            const int red = platform::GetRValue(pixel(disabled, x, y));
            white += red >= 0xD0;
            grey += red >= 0x60 && red <= 0xA0;
        }
    EXPECT_GT(white, 5);
    EXPECT_GT(grey, 5);
}
