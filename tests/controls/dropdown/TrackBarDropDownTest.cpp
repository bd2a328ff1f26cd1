/*
 * Drives a track-bar drop-down inside a shown window with synthetic keys, mouse drags and its
 * popup slider. The checks are that Position, Text and the slider's value move together and stay
 * within Min and Max. TrackWindow builds a fresh window for each case, focuses the control and
 * counts OnTrackChange calls, so every count starts at zero. The cases expect a new control to
 * hold 0 with a range of 0 to 10, and the editor to be off. settle runs after the window is shown
 * or the popup opened, so the queued events are handled before anything is checked.
 */
#include "controls/dropdown/TrackBarDropDown.h"
#include "controls/dropdown/DropDownForm.h"

#include "controls/base/editors/EditorEvents.h"

#include <QApplication>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

using namespace controls;
using editortest::key;
using editortest::settle;

namespace {

struct TrackWindow {
    QWidget window;
    // Created with the window as its parent, so it is shown and focused along with the window.
    TExTrackBarDropDown *track = TExCustomDropDown::create<TExTrackBarDropDown>(&window);
    int trackChanges = 0;
    TrackWindow()
    {
        window.resize(400, 300);
        track->move(50, 40);
        track->OnTrackChange = [this](QObject *) { ++trackChanges; };
        window.show();
        window.activateWindow();
        track->setFocus();
        settle();
    }
    // Runs the queued DeferredDelete events while the window still exists, so objects handed to
    // deleteLater during a case are gone before the next case builds its own window.
    ~TrackWindow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Presses at the first x, moves through the middle values with the button held and releases at
    // the last, all at y 10. xs must not be empty, since its first element is read unchecked.
    void drag(std::initializer_list<int> xs, Qt::MouseButton button = Qt::LeftButton)
    {
        auto x = xs.begin();
        editortest::mouse(*track, QEvent::MouseButtonPress, {*x, 10}, button);
        for (++x; x != xs.end(); ++x)
            editortest::moveTo(*track, {*x, 10}, button);
        editortest::mouse(*track, QEvent::MouseButtonRelease, {*(xs.end() - 1), 10}, button);
    }
};

TEST(TrackBarDropDown, KeysStepWithinTheRangeAndTheTextFollows)
{
    TrackWindow w;
    EXPECT_EQ(w.track->Text(), u"0");
    // With the editor off, arrow keys step the position instead of editing the text.
    EXPECT_FALSE(w.track->EditorEnabled());
    // Up lowers the position and Down raises it; at the bounds the key does nothing and fires no
    // OnTrackChange.
    key(*w.track, Qt::Key_Up);
    EXPECT_EQ(w.track->Position(), 0);
    EXPECT_EQ(w.trackChanges, 0);
    key(*w.track, Qt::Key_Down);
    EXPECT_EQ(w.track->Position(), 1);
    EXPECT_EQ(w.track->Text(), u"1");
    EXPECT_EQ(w.trackChanges, 1);
    w.track->setPosition(10);
    key(*w.track, Qt::Key_Down);
    EXPECT_EQ(w.track->Position(), 10);
    w.track->setFrequency(3);
    // Keys on the closed edit step by Frequency, so with Frequency 3 the position goes from 10 to
    // 7.
    key(*w.track, Qt::Key_Up);
    EXPECT_EQ(w.track->Text(), u"7");
    // Alt+Down opens the popup instead.
    key(*w.track, Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(w.track->Position(), 7);
    EXPECT_TRUE(w.track->DroppedDown());
}

// Up and Down step the position in the open popup as on the closed edit;
// Left and Right step nothing, the slider never taking the keys itself.
TEST(TrackBarDropDown, OnlyUpAndDownStepOpenOrClosed)
{
    struct Case {
        bool open;
        Qt::Key key;
        int position;
    };
    // Each case starts at 5, so 4 and 6 show a one-step move and 5 shows that nothing moved.
    for (const Case c : {Case{true, Qt::Key_Left, 5}, Case{true, Qt::Key_Right, 5}, Case{true, Qt::Key_Up, 4},
                         Case{true, Qt::Key_Down, 6}, Case{false, Qt::Key_Left, 5}, Case{false, Qt::Key_Right, 5}}) {
        SCOPED_TRACE(testing::Message() << c.open << " " << c.key);
        TrackWindow w;
        w.track->setPosition(5);
        QWidget *target = w.track;
        if (c.open) {
            key(*w.track, Qt::Key_F4);
            settle();
            ASSERT_TRUE(w.track->DroppedDown());
            // The slider stays unfocused, so keys sent to the popup form are what must reach the
            // position.
            EXPECT_FALSE(w.track->TrackBar()->hasFocus());
            target = w.track->DropDownForm();
        }
        key(*target, c.key);
        EXPECT_EQ(w.track->Position(), c.position);
        EXPECT_EQ(w.track->Text(), QString::number(c.position));
        EXPECT_EQ(w.track->TrackBar()->value(), c.position);
        EXPECT_EQ(w.track->DroppedDown(), c.open);
    }
}

TEST(TrackBarDropDown, ADragStepsOncePerPageSizeOfEachMove)
{
    struct Case {
        int pageSize;
        std::initializer_list<int> xs;
        int position;
        Qt::MouseButton button = Qt::LeftButton;
    };
    // A move steps by its own pixel distance divided by the page size, with the remainder dropped.
    // From 5, 20 to 25 is 5 / 2 = 2 steps, giving 7. Each 1 px move gives 0 on its own, and a page
    // size of zero or less gives no step.
    const Case cases[] = {
        {2, {20, 25}, 7},         // 5 px: 2 steps
        {2, {20, 21, 22, 23}, 5}, // 1 px moves never step
        {2, {40, 35}, 3},         // to the left: down
        {0, {20, 60}, 5},         // no page size: no step
        {-3, {20, 60}, 5},
        {1, {20, 200}, 10},                // stays within the range
        {2, {20, 25}, 7, Qt::RightButton}, // any button drags
    };
    for (const Case &k : cases) {
        TrackWindow w;
        w.track->setPosition(5);
        w.track->setPageSize(k.pageSize);
        w.drag(k.xs, k.button);
        EXPECT_EQ(w.track->Position(), k.position) << k.pageSize;
        EXPECT_EQ(w.track->Text(), QString::number(k.position));
        EXPECT_EQ(w.track->TrackBar()->value(), k.position);
    }
}

TEST(TrackBarDropDown, TheSliderInThePopupSetsTheTextAtOnce)
{
    TrackWindow w;
    key(*w.track, Qt::Key_F4);
    settle();
    ASSERT_TRUE(w.track->DroppedDown());
    QSlider &slider = *w.track->TrackBar();
    // The slider fills the popup inside its border.
    EXPECT_EQ(slider.geometry(), w.track->DropDownForm()->rect().adjusted(1, 1, -1, -1));
    slider.setValue(4);
    EXPECT_EQ(w.track->Text(), u"4");
    EXPECT_EQ(w.track->Position(), 4);
    EXPECT_EQ(w.trackChanges, 1);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.track->Text(), u"5");
    EXPECT_EQ(w.trackChanges, 2);
    // A click elsewhere keeps it.
    w.track->DropDownFormDeactivated(w.track->DropDownForm()->CancelOnDeActivate());
    EXPECT_FALSE(w.track->DroppedDown());
    EXPECT_EQ(w.track->Position(), 5);
}

TEST(TrackBarDropDown, TheFrequencySpacesTheSliderTicksAndNotItsSteps)
{
    TrackWindow w;
    w.track->setFrequency(3);
    w.track->setPosition(4);
    key(*w.track, Qt::Key_F4);
    settle();
    ASSERT_TRUE(w.track->DroppedDown());
    QSlider &slider = *w.track->TrackBar();
    // The slider's ticks are 3 apart, yet a single step still moves it by 1, from 4 to 5.
    EXPECT_EQ(slider.tickInterval(), 3);
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.track->Position(), 5);
}

TEST(TrackBarDropDown, WithTheEditorKeysAndDragsLeaveThePosition)
{
    TrackWindow w;
    w.track->setEditorEnabled(true);
    w.track->setPosition(5);
    key(*w.track, Qt::Key_Down);
    w.drag({20, 40});
    // Neither the Down key nor the 20 px drag moved the position.
    EXPECT_EQ(w.track->Position(), 5);
}

TEST(TrackBarDropDown, TextsSetThePositionWithinTheRange)
{
    TrackWindow w;
    w.track->setPosition(5);
    struct Case {
        const char16_t *text;
        int position;
        const char16_t *shown;
    };
    // The cases share one window, so each starts where the last one left the position. "15" and
    // "-3" clamp to the range and rewrite the text. "abc" and "" keep both the position and the
    // typed text. "2.5" moves the position to 0 but keeps its own text.
    const Case cases[] = {
        {u"7", 7, u"7"}, {u"abc", 7, u"abc"}, {u"", 7, u""}, {u"15", 10, u"10"}, {u"-3", 0, u"0"}, {u"2.5", 0, u"2.5"},
    };
    for (const Case &k : cases) {
        w.track->SetPlainText(QString::fromUtf16(k.text));
        EXPECT_EQ(w.track->Position(), k.position) << QString::fromUtf16(k.text).toStdString();
        EXPECT_EQ(w.track->Text(), QString::fromUtf16(k.shown));
    }
}

// A range set past the position moves the slider, and the position and
// the text follow it as they follow any move of the slider.
TEST(TrackBarDropDown, ARangeSetPastThePositionMovesTheTextWithIt)
{
    struct Case {
        int position;
        bool max;
        int bound;
        int moved;
    };
    // From 10, Max 5 pulls the position to 5 and From 0, Min 3 lifts it to 3, one change each.
    // From 4, Max 8 leaves it alone and fires no change.
    for (const Case c : {Case{10, true, 5, 5}, Case{0, false, 3, 3}, Case{4, true, 8, 4}}) {
        SCOPED_TRACE(testing::Message() << c.position << (c.max ? " max " : " min ") << c.bound);
        TrackWindow w;
        w.track->setPosition(c.position);
        // setPosition may already have fired a change, so the count restarts to cover only the
        // range setter.
        w.trackChanges = 0;
        c.max ? w.track->setMax(c.bound) : w.track->setMin(c.bound);
        EXPECT_EQ(w.track->Position(), c.moved);
        EXPECT_EQ(w.track->Text(), QString::number(c.moved));
        EXPECT_EQ(w.trackChanges, c.moved == c.position ? 0 : 1);
    }
}

TEST(TrackBarDropDown, ThePositionStaysBetweenMinAndMaxInEitherOrder)
{
    TrackWindow w;
    w.track->setPosition(99);
    EXPECT_EQ(w.track->Position(), 10);
    // Min set above Max moves nothing, and both keep the values given: Min 20 and Max 10 are not
    // swapped.
    w.track->setMin(20);
    EXPECT_EQ(w.track->Position(), 10);
    // With Min above Max, 25 lands on Min (20) and -5 lands on Max (10).
    w.track->setPosition(25);
    EXPECT_EQ(w.track->Position(), 20);
    w.track->setPosition(-5);
    EXPECT_EQ(w.track->Position(), 10);
    EXPECT_EQ(w.track->Min(), 20);
    EXPECT_EQ(w.track->Max(), 10);
    EXPECT_EQ(w.track->Text(), u"10");
}

} // namespace
