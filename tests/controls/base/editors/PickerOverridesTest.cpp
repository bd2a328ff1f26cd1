// A descendant of the date/time picker replaces its virtual steps, and the
// picker takes each replacement where it runs the step.
#include "controls/base/editors/ExDateTimePicker.h"

#include "EditorEvents.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controls;
using namespace editortest;

namespace {

// Each override appends its name to calls. The setters pass on to the picker's own code, so the
// value, auto-tab and border still change. The protected steps only record, so the picker's own
// version of each is not run.
class RecordingPicker : public TExDateTimePicker {
public:
    using TExDateTimePicker::TExDateTimePicker;
    // Names in the order the overrides ran. The tests clear it right before the action they check,
    // so construction and set-up calls do not count.
    std::vector<std::string> calls;
    // What IsTimePart answers; false until a test flips it.
    bool claimsTimePart = false;

    void SetDateTime(TDateTime value) override
    {
        calls.push_back("SetDateTime");
        TExDateTimePicker::SetDateTime(value);
    }
    void setAutoTab(bool autoTab) override
    {
        calls.push_back("setAutoTab");
        TExDateTimePicker::setAutoTab(autoTab);
    }
    void setBorderStyle(TBorderStyle style) override
    {
        calls.push_back("setBorderStyle");
        TExDateTimePicker::setBorderStyle(style);
    }
    // The time part, to type into and click on as a user does.
    TCustomDateTimePicker *timePart() { return findChild<TCustomDateTimePicker *>(); }

protected:
    void DoPickerChange() override { calls.push_back("DoPickerChange"); }
    void DoPickerClick() override { calls.push_back("DoPickerClick"); }
    void TimePartKeyPress(QChar &key) override
    {
        calls.push_back("TimePartKeyPress");
        key = u'1'; // what the part takes in place of the key typed
    }
    void DoShiftFocus() override { calls.push_back("DoShiftFocus"); }
    bool IsTimePart() const override { return claimsTimePart; }
};

// The window is declared before the picker so that it exists when the picker is constructed as its
// child, and the picker is deleted with it. It is shown, activated and focused because the tests
// below send keys and clicks to a live widget.
struct PickerWindow {
    QWidget window;
    RecordingPicker *picker = new RecordingPicker(&window);
    PickerWindow()
    {
        window.resize(300, 100);
        picker->setGeometry(10, 10, 220, 24);
        window.show();
        window.activateWindow();
        picker->setFocus();
        settle();
    }
};

// Only presence is checked; the order and the number of calls are ignored.
bool pickerCalled(const RecordingPicker &p, const char *name)
{
    return std::find(p.calls.begin(), p.calls.end(), name) != p.calls.end();
}

} // namespace

TEST(PickerOverrides, TheDateSetterAndTheSettersCalledThroughTheBaseReachTheDescendant)
{
    RecordingPicker picker;
    picker.calls.clear();
    picker.setDate(*encodeDate(2024, 3, 15));
    EXPECT_TRUE(pickerCalled(picker, "SetDateTime")) << "Date keeps the time of day through SetDateTime";
    // Called through a base reference, so only virtual dispatch can bring these calls to the
    // descendant.
    TCustomDateTimePicker &base = picker;
    base.setAutoTab(true);
    base.setBorderStyle(TBorderStyle::bsNone);
    EXPECT_TRUE(pickerCalled(picker, "setAutoTab"));
    EXPECT_TRUE(pickerCalled(picker, "setBorderStyle"));
}

TEST(PickerOverrides, ADigitRunsTheDescendantsShiftStep)
{
    PickerWindow form;
    RecordingPicker &picker = *form.picker;
    // With auto-tab on, a digit in the day section leads the picker to run DoShiftFocus. The
    // recording override moves nothing, so the section stays on the day.
    picker.setAutoTab(true);
    picker.setSelectedSection(QDateTimeEdit::DaySection);
    picker.calls.clear();
    type(picker, QStringLiteral("2"));
    settle();
    EXPECT_TRUE(pickerCalled(picker, "DoShiftFocus"));
    EXPECT_EQ(picker.currentSection(), QDateTimeEdit::DaySection) << "the replaced step moves nothing";
}

TEST(PickerOverrides, TheTimePartsKeysChangesAndClicksGoThroughTheDescendant)
{
    PickerWindow form;
    RecordingPicker &picker = *form.picker;
    TCustomDateTimePicker *part = picker.timePart();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->isVisible());
    // 10:20:30 gives the hour section a known starting value before the digits are typed.
    picker.SetDateTime(*encodeDate(2024, 3, 15) + *encodeTime(10, 20, 30));
    part->setFocus();
    part->setSelectedSection(QDateTimeEdit::HourSection);
    settle();
    picker.calls.clear();
    // TimePartKeyPress swaps each typed '0' for '1', so the hour section receives "11" rather than
    // "00", and the hour read back is 11.
    for (const QChar digit : QStringLiteral("00")) {
        type(*part, QString(digit));
        settle();
    }
    EXPECT_TRUE(pickerCalled(picker, "TimePartKeyPress"));
    EXPECT_TRUE(pickerCalled(picker, "DoPickerChange"));
    EXPECT_EQ(toQDateTime(picker.DateTime()).time().hour(), 11) << "the part took the keys the descendant gave";
    // Five pixels in and halfway down lands inside the time part itself.
    click(*part, {5, part->height() / 2});
    EXPECT_TRUE(pickerCalled(picker, "DoPickerClick"));
}

// A click lands in the text field that fills a picker, as a user's click
// does: it is the picker's click, and the time part's runs the
// descendant's click step.
TEST(PickerOverrides, AClickIntoThePickersTextIsItsClick)
{
    // A click into the date's own text field raises OnClick once and does not run DoPickerClick. A
    // click into the time part's text runs DoPickerClick, which the override replaces, so OnClick
    // stays at zero.
    for (const bool intoTimePart : {false, true}) {
        SCOPED_TRACE(intoTimePart ? "time part" : "date");
        PickerWindow form;
        RecordingPicker &picker = *form.picker;
        int clicks = 0;
        picker.OnClick = [&clicks](QObject *) { ++clicks; };
        // The cast gives both branches of the conditional one type.
        QDateTimeEdit &target = intoTimePart ? static_cast<QDateTimeEdit &>(*picker.timePart()) : picker;
        // Direct children only, so searching the picker does not return a line edit nested deeper,
        // such as the time part's.
        auto *text = target.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(text, nullptr);
        const QPoint inside(4, text->height() / 2);
        // Makes sure no other child, such as the time part or a button, covers the point, so the
        // click truly reaches the text field.
        ASSERT_EQ(target.childAt(text->mapTo(&target, inside)), text) << "the click is the text field's";
        picker.calls.clear();
        click(*text, inside);
        settle();
        EXPECT_EQ(pickerCalled(picker, "DoPickerClick"), intoTimePart);
        EXPECT_EQ(clicks, intoTimePart ? 0 : 1) << "the replaced step raises nothing";
    }
}

// With metro style on and focus moved to the window, the picker's left column at mid height shows
// the border colour. Once IsTimePart answers true, the same pixel no longer does.
TEST(PickerOverrides, APickerThatCallsItselfATimePartPaintsNoMetroBorder)
{
    PickerWindow form;
    RecordingPicker &picker = *form.picker;
    picker.setMetroStyle(true);
    picker.setBorderColor(0x0000FF);
    form.window.setFocus();
    settle();
    // Column 0, row 12: the left edge at half of the picker's 24-pixel height.
    EXPECT_EQ(pixel(shot(picker), 0, 12), platform::TColor(0x0000FF));
    picker.claimsTimePart = true;
    picker.update();
    settle();
    EXPECT_NE(pixel(shot(picker), 0, 12), platform::TColor(0x0000FF));
}
