#include "controls/base/editors/ExDateTimePicker.h"
#include "controls/base/editors/FramedPicker.h"
#include "controls/base/editors/MonthCalendar.h"

#include "EditorEvents.h"
#include "platform/LocalTime.h"
#include "platform/ThemeService.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace controls;
using namespace editortest;

namespace {

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return *encodeDate(y, mo, d) + *encodeTime(h, mi, s, ms);
}

// Day-first dates with dots, whatever the machine's locale.
class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = formatSettings();
        TFormatSettings fs = saved;
        fs.DateSeparator = u'.';
        fs.TimeSeparator = u':';
        fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
        setFormatSettings(fs);
    }
    void TearDown() override { setFormatSettings(saved); }

    TFormatSettings saved;
};

// A shown, focused picker in a window.
template <class Picker, int Left>
struct ShownPicker {
    QWidget window;
    Picker *picker = new Picker(&window);
    ShownPicker()
    {
        window.resize(300, 100);
        picker->setGeometry(Left, Left == 80 ? 20 : 10, 200, 24);
        window.show();
        window.activateWindow();
        picker->setFocus();
        settle();
    }
};
using PickerForm = ShownPicker<TExDateTimePicker, 80>;
using EsgForm = ShownPicker<TEsgDateTimePicker, 10>;

// Types the digits one by one, letting the picker react after each, as a
// user's keys arrive.
void typeEach(QWidget &w, const QString &digits)
{
    for (const QChar c : digits) {
        type(w, QString(c));
        settle();
    }
}

} // namespace

TEST_F(DatePickerTest, ANewPickerShowsTheTimeItWasMadeAt)
{
    const QDateTime before = platform::currentLocalTime();
    TExDateTimePicker picker;
    TEsgDateTimePicker grid;
    TExDateTimePicker time;
    time.setKind(TExDateTimeKind::dkTime);
    const QDateTime after = platform::currentLocalTime();
    const QDate today = before.date();
    ASSERT_EQ(today, after.date()) << "made across midnight: run it again";
    const QTime from = before.time().addMSecs(-before.time().msec());
    const auto shownTime = [&](const QString &text) {
        const QTime shown = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return shown >= from && shown <= after.time();
    };
    EXPECT_EQ(picker.text(), today.toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_NE(picker.TimePicker(), nullptr);
    EXPECT_TRUE(shownTime(picker.TimePicker()->text())) << picker.TimePicker()->text().toStdString();
    EXPECT_EQ(grid.text(), today.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(shownTime(time.text())) << time.text().toStdString();
    EXPECT_EQ(toQDateTime(wholeDays(picker.DateTime())).date(), today);
}

// A step the time part posted itself (AutoTab), still queued when its
// picker goes, goes with the part, which goes with its picker.
TEST_F(DatePickerTest, AStepLeftQueuedByATimePartGoesWithItsPicker)
{
    auto window = std::make_unique<QWidget>();
    window->resize(300, 100);
    window->show();
    auto *first = new TExDateTimePicker(window.get());
    first->setGeometry(20, 20, 200, 24);
    first->show();
    first->setAutoTab(true);
    settle();
    QPointer<TCustomDateTimePicker> part = first->findChild<TCustomDateTimePicker *>();
    ASSERT_TRUE(part);
    part->setFocus();
    part->setSelectedSection(QDateTimeEdit::HourSection);
    type(*part, QStringLiteral("9"));
    part->clearFocus();
    delete first;
    EXPECT_FALSE(part) << "freed with its picker";
    auto *second = new TExDateTimePicker(window.get());
    second->setAutoTab(true);
    second->SetDateTime(at(2025, 1, 2, 8, 9, 10));
    second->show();
    ASSERT_NE(second->TimePicker(), nullptr);
    settle();
    EXPECT_EQ(second->TimePicker()->currentSectionIndex(), 0) << "no step of the first picker moved it on";
    window.reset();
}

TEST_F(DatePickerTest, VersionsReadAndIgnoreWrites)
{
    TEsgDateTimePicker flat;
    flat.setVersion("9.9.9.9");
    EXPECT_EQ(flat.Version(), "1.0.0.0");
    TExDateTimePicker picker;
    picker.setVersion("9.9.9.9");
    EXPECT_EQ(picker.Version(), "1.2.0.0");
}

TEST_F(DatePickerTest, DateTimeKeepsWholeSecondsAndDateKeepsTheTimeOfDay)
{
    TExDateTimePicker picker;
    picker.SetDateTime(at(2024, 2, 29, 13, 45, 30, 750));
    EXPECT_DOUBLE_EQ(picker.DateTime(), at(2024, 2, 29, 13, 45, 30));
    EXPECT_DOUBLE_EQ(picker.Time(), *encodeTime(13, 45, 30));
    picker.setDate(at(2025, 7, 1, 8, 0, 0));
    EXPECT_DOUBLE_EQ(picker.DateTime(), at(2025, 7, 1, 13, 45, 30));
    EXPECT_DOUBLE_EQ(picker.Date(), at(2025, 7, 1));
    ASSERT_NE(picker.TimePicker(), nullptr);
    EXPECT_DOUBLE_EQ(timeOfDay(picker.TimePicker()->PlatformDateTime()), *encodeTime(13, 45, 30));

    // Days before the epoch of the day count keep their time too.
    picker.SetDateTime(at(1850, 6, 1, 6, 0, 0));
    EXPECT_NEAR(picker.DateTime(), at(1850, 6, 1, 6, 0, 0), 1e-9);
}

TEST_F(DatePickerTest, OnlyTheDateAndTimeKindHasATimePart)
{
    TExDateTimePicker picker;
    EXPECT_EQ(picker.Kind(), TExDateTimeKind::dkDateTime);
    ASSERT_NE(picker.TimePicker(), nullptr);
    picker.setKind(TExDateTimeKind::dkTime);
    EXPECT_EQ(picker.TimePicker(), nullptr);
    EXPECT_EQ(picker.PlatformKind(), TDateTimeKind::dtkTime);
    picker.setKind(TExDateTimeKind::dkDate);
    EXPECT_EQ(picker.TimePicker(), nullptr);
    EXPECT_EQ(picker.PlatformKind(), TDateTimeKind::dtkDate);
    picker.setKind(TExDateTimeKind::dkDateTime);
    EXPECT_NE(picker.TimePicker(), nullptr);
    EXPECT_EQ(picker.PlatformKind(), TDateTimeKind::dtkDate);
}

TEST_F(DatePickerTest, TheTimeFormatIsThePickersOwnOnlyWhenSetInTheTimeKind)
{
    TExDateTimePicker picker;
    picker.setTimeFormat("HH:mm");
    picker.setKind(TExDateTimeKind::dkTime);
    EXPECT_EQ(picker.Format(), "") << "a change of kind keeps the picker's format";
    picker.setTimeFormat("hh:mm:ss");
    EXPECT_EQ(picker.Format(), "hh:mm:ss");
}

TEST_F(DatePickerTest, UntickingTheCheckBoxDisablesTheTimePart)
{
    PickerForm form;
    TExDateTimePicker &picker = *form.picker;
    picker.setShowCheckbox(true);
    const TCustomDateTimePicker *part = picker.TimePicker();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->isEnabled());
    click(picker, picker.checkBoxRect().center());
    EXPECT_FALSE(picker.Checked());
    EXPECT_FALSE(part->isEnabled());
    click(picker, picker.checkBoxRect().center());
    EXPECT_TRUE(part->isEnabled());
    picker.setEnabled(false);
    EXPECT_FALSE(part->isEnabled());
}

namespace {

// A combined picker on the window as the grid opens one over a cell.
TExDateTimePicker *openPicker(QWidget &window, TDateTime value)
{
    auto *picker = new TExDateTimePicker(&window);
    picker->SetDateTime(value);
    picker->setGeometry(20, 20, 200, 24);
    picker->show();
    settle();
    return picker;
}

TCustomDateTimePicker *partOf(const TExDateTimePicker &picker)
{
    // The window's own child, to drive it as the user does.
    return picker.findChild<TCustomDateTimePicker *>();
}

} // namespace

// The picker owns its time part and frees it: nothing of it stays on the
// parent for the next picker, which makes its own.
TEST_F(DatePickerTest, APickerFreesItsTimePartAndTheNextMakesItsOwn)
{
    auto window = std::make_unique<QWidget>();
    window->resize(300, 100);
    window->show();
    TExDateTimePicker *first = openPicker(*window, at(2024, 3, 15, 10, 20, 30));
    first->setTimeFormat("HH:mm");
    int firstChanges = 0;
    first->OnTimeChange = [&](QObject *) { ++firstChanges; };
    QPointer<TCustomDateTimePicker> part = partOf(*first);
    ASSERT_TRUE(part);
    delete first;
    EXPECT_FALSE(part) << "freed with its picker, the parent still there";

    TExDateTimePicker *second = openPicker(*window, at(2025, 1, 2, 8, 9, 10));
    int secondChanges = 0;
    second->OnTimeChange = [&](QObject *) { ++secondChanges; };
    TCustomDateTimePicker *own = partOf(*second);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text(), "08:09:10");
    own->setFocus();
    own->setSelectedSection(QDateTimeEdit::HourSection);
    type(*own, "9");
    settle();
    EXPECT_EQ(toQDateTime(second->DateTime()).time().hour(), 9);
    EXPECT_GT(secondChanges, 0);
    EXPECT_EQ(firstChanges, 0);
    window.reset();
}

TEST_F(DatePickerTest, APickerFreedWithItsWindowLeavesNoTimePartBehind)
{
    auto window = std::make_unique<QWidget>();
    window->resize(300, 100);
    window->show();
    TExDateTimePicker *picker = openPicker(*window, at(2024, 3, 15, 10, 20, 30));
    QPointer<TCustomDateTimePicker> part = partOf(*picker);
    ASSERT_TRUE(part);
    window.reset();
    EXPECT_FALSE(part);
}

TEST_F(DatePickerTest, ATimePartThatWasReadGoesWithItsPicker)
{
    QWidget window;
    window.resize(300, 100);
    window.show();
    TExDateTimePicker *picker = openPicker(window, at(2024, 3, 15, 10, 20, 30));
    QPointer<const TCustomDateTimePicker> part = picker->TimePicker();
    ASSERT_TRUE(part);
    delete picker;
    EXPECT_FALSE(part);
}

// A picker that took the last one's part reads its own time, and the part
// shows it once the picker shows.
TEST_F(DatePickerTest, APassedOnPartShowsItsNewPickersTime)
{
    QWidget window;
    window.resize(300, 100);
    window.show();
    delete openPicker(window, at(2024, 3, 15, 10, 20, 30));
    const QDateTime before = platform::currentLocalTime();
    auto *next = new TExDateTimePicker(&window);
    const QDateTime after = platform::currentLocalTime();
    const QTime shown = toQDateTime(next->DateTime()).time();
    EXPECT_GE(shown, before.time().addMSecs(-before.time().msec()));
    EXPECT_LE(shown, after.time());
    EXPECT_DOUBLE_EQ(next->Time(), timeOfDay(next->DateTime()));
    next->setGeometry(20, 20, 200, 24);
    next->show();
    ASSERT_NE(next->TimePicker(), nullptr);
    EXPECT_EQ(next->TimePicker()->text(), shown.toString(QStringLiteral("HH:mm:ss")));
    EXPECT_DOUBLE_EQ(next->DateTime(),
                     joinDayAndTime(wholeDays(next->DateTime()), timeOfDay(next->TimePicker()->PlatformDateTime())));
}

TEST_F(DatePickerTest, LabelStandsLeftFourPixelsAwayTopAligned)
{
    PickerForm form;
    TExDateTimePicker &picker = *form.picker;
    EXPECT_EQ(picker.PickerLabel(), nullptr);
    picker.setLabelCaption("Reading");
    platform::TLabel *label = picker.PickerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &form.window);
    EXPECT_EQ(label->y(), 20);
    EXPECT_EQ(label->x(), 80 - 4 - QFontMetrics(label->font()).horizontalAdvance("Reading"));
    picker.setLabelPosition(TLabelPosition::lpBottomLeft);
    EXPECT_EQ(label->pos(), QPoint(80, 20 + 24 + 4));
    int clicks = 0;
    picker.OnLabelClick = [&](QObject *) { ++clicks; };
    click(*label, {2, 2});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DatePickerTest, ALabelFreedByItsParentIsNeverTouchedAgain)
{
    PickerForm form;
    TExDateTimePicker &picker = *form.picker;
    picker.setLabelCaption("Reading");
    platform::TLabel *label = picker.PickerLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->parentWidget(), &form.window);
    delete label;
    EXPECT_EQ(picker.PickerLabel(), nullptr);
    // Every path that moves, shows, enables or renames the label runs on.
    picker.move(10, 10);
    picker.setLabelPosition(TLabelPosition::lpBottomLeft);
    picker.setLabelMargin(8);
    picker.setEnabled(false);
    picker.hide();
    picker.show();
    picker.setLabelCaption("Again");
    settle();
    EXPECT_EQ(picker.x(), 10);
}

TEST_F(DatePickerTest, AutoTabMovesOnOnceAFieldIsTyped)
{
    PickerForm form;
    TExDateTimePicker &picker = *form.picker;
    picker.setAutoTab(true);
    picker.SetDateTime(at(2024, 3, 15, 10, 20, 30));
    picker.setSelectedSection(QDateTimeEdit::DaySection);
    typeEach(picker, "2");
    EXPECT_EQ(picker.currentSection(), QDateTimeEdit::DaySection) << "a day of 2 may still become 2x";
    typeEach(picker, "7");
    EXPECT_EQ(toQDateTime(picker.DateTime()).date().day(), 27);
    EXPECT_EQ(picker.currentSection(), QDateTimeEdit::MonthSection);

    picker.setSelectedSection(QDateTimeEdit::YearSection);
    typeEach(picker, "2026");
    EXPECT_EQ(toQDateTime(picker.DateTime()).date().year(), 2026);
    ASSERT_NE(picker.TimePicker(), nullptr);
    EXPECT_TRUE(picker.TimePicker()->hasFocus());
}

// AutoTab moves on once a field can take no more digits, in the date
// formats of several countries: a one-letter day or month waits for its
// second digit as a two-letter one does.
TEST_F(DatePickerTest, AutoTabMovesOnOnceAFieldIsCompleteInEveryLocalesFormat)
{
    const struct {
        const char *locale;
        QDateTimeEdit::Section section;
        const char *digits;
        int value;
        QDateTimeEdit::Section next;
    } cases[] = {
        {"C", QDateTimeEdit::DaySection, "25", 25, QDateTimeEdit::MonthSection},
        {"C", QDateTimeEdit::DaySection, "4", 4, QDateTimeEdit::MonthSection},
        {"en_US", QDateTimeEdit::DaySection, "25", 25, QDateTimeEdit::YearSection},
        {"en_US", QDateTimeEdit::MonthSection, "11", 11, QDateTimeEdit::DaySection},
        {"en_US", QDateTimeEdit::MonthSection, "7", 7, QDateTimeEdit::DaySection},
        {"de_DE", QDateTimeEdit::DaySection, "25", 25, QDateTimeEdit::MonthSection},
        {"de_DE", QDateTimeEdit::MonthSection, "11", 11, QDateTimeEdit::YearSection},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.digits);
        setFormatSettings(TFormatSettings::fromLocale(QLocale(QString::fromLatin1(c.locale))));
        PickerForm form;
        TExDateTimePicker &picker = *form.picker;
        picker.setAutoTab(true);
        picker.SetDateTime(at(2024, 3, 15, 10, 20, 30));
        // The field is reached as a user reaches it, with the arrow key.
        for (int i = 0; i < 3 && picker.currentSection() != c.section; ++i)
            key(picker, Qt::Key_Right);
        ASSERT_EQ(picker.currentSection(), c.section);
        picker.setSelectedSection(c.section);
        typeEach(picker, c.digits);
        const QDate date = toQDateTime(picker.DateTime()).date();
        EXPECT_EQ(c.section == QDateTimeEdit::DaySection ? date.day() : date.month(), c.value);
        EXPECT_EQ(picker.currentSection(), c.next);
    }
}

// A click into a field selects it, as the system's picker does, so that
// the digits typed next replace it: in the date and in the time part.
TEST_F(DatePickerTest, AClickIntoAFieldSelectsItForTheDigitsTypedNext)
{
    const struct {
        const char *field;
        int caret; // a text position inside the field
        bool timePart;
        const char *digits;
        int hourOrMonth;
    } cases[] = {
        {"month", 4, false, "11", 11},
        {"hour", 1, true, "17", 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        PickerForm form;
        TExDateTimePicker &picker = *form.picker;
        picker.SetDateTime(at(2024, 3, 15, 10, 20, 30));
        settle();
        QDateTimeEdit &target = c.timePart ? *const_cast<TCustomDateTimePicker *>(picker.TimePicker())
                                           : static_cast<QDateTimeEdit &>(picker);
        auto *text = target.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(text, nullptr);
        QPoint inside(-1, text->height() / 2);
        for (int x = 0; x < text->width() && inside.x() < 0; ++x)
            if (text->cursorPositionAt(QPoint(x, inside.y())) == c.caret)
                inside.setX(x);
        ASSERT_GE(inside.x(), 0);
        click(*text, inside);
        settle();
        typeEach(target, c.digits);
        const QDateTime value = toQDateTime(picker.DateTime());
        EXPECT_EQ(c.timePart ? value.time().hour() : value.date().month(), c.hourOrMonth);
    }
}

TEST_F(DatePickerTest, AutoTabWithAFormatGoesToTheTimePartAfterItsLastField)
{
    const struct {
        const char *format;
        QDateTimeEdit::Section section;
        const char *digits;
        bool toTimePart;
    } cases[] = {
        {"dd.MM.yyyy", QDateTimeEdit::YearSection, "2031", true},
        {"dd.MM.yyyy", QDateTimeEdit::MonthSection, "11", false},
        {"yyyy-dd-MM", QDateTimeEdit::MonthSection, "11", true},
        {"yyyy-dd-MM", QDateTimeEdit::YearSection, "2031", false},
    };
    for (const auto &c : cases) {
        PickerForm form;
        TExDateTimePicker &picker = *form.picker;
        picker.setAutoTab(true);
        picker.setFormat(c.format);
        picker.SetDateTime(at(2024, 3, 15, 10, 20, 30));
        picker.setSelectedSection(c.section);
        typeEach(picker, c.digits);
        EXPECT_EQ(picker.TimePicker()->hasFocus(), c.toTimePart) << c.format << " " << c.digits;
        if (!c.toTimePart) {
            EXPECT_NE(picker.currentSection(), c.section) << c.format << " " << c.digits;
        }
    }
}

TEST_F(DatePickerTest, AutoTabInATimePickerMovesOnFromAChangedField)
{
    QWidget window;
    auto *picker = new TCustomDateTimePicker(&window);
    picker->setPlatformKind(TDateTimeKind::dtkTime);
    picker->setGeometry(0, 0, 120, 22);
    window.show();
    picker->setFocus();
    picker->setAutoTab(true);
    picker->setPlatformDateTime(at(2024, 1, 1, 10, 20, 30));
    picker->setSelectedSection(QDateTimeEdit::HourSection);
    typeEach(*picker, "15");
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MinuteSection);
    typeEach(*picker, "20");
    EXPECT_EQ(picker->currentSection(), QDateTimeEdit::MinuteSection) << "the same minute typed again stays";
}

TEST_F(DatePickerTest, FlatPickerPaintsItsMetroBorderAndButton)
{
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 150, 24);
    picker->setCtl3D(false);
    picker->setBorderStyle(TBorderStyle::bsSingle); // with none the outline takes the parent's colour
    picker->setBorderColor(platform::RGB(200, 0, 0));
    picker->ButtonColor = platform::RGB(0, 0, 180);
    picker->ButtonColorHot = platform::RGB(0, 180, 180);
    window.show();
    settle();

    // Without the metro look only the flat outline is drawn, in the frame
    // colour of the themed common controls.
    QImage image = picker->paintPicture();
    EXPECT_EQ(pixel(image, 0, 12), platform::TColor(0xB99D7F));
    const QRect button = picker->dropButtonRect();
    EXPECT_NE(pixel(image, button.right() - 3, 12), platform::RGB(0, 0, 180));

    picker->setMetroStyle(true);
    image = picker->paintPicture();
    EXPECT_EQ(pixel(image, 0, 12), platform::RGB(200, 0, 0));
    EXPECT_EQ(pixel(image, 75, 0), platform::RGB(200, 0, 0));
    EXPECT_EQ(pixel(image, button.right() - 3, 12), platform::RGB(0, 0, 180));

    // The hover state follows the rightmost ButtonWidth pixels, both ends excluded.
    const int w = picker->width();
    const struct {
        int x;
        bool hover;
    } moves[] = {{w - picker->ButtonWidth(), false}, {w - picker->ButtonWidth() + 1, true}, {w - 1, true}, {w, false}};
    for (const auto &m : moves) {
        moveTo(*picker, {m.x, 5});
        EXPECT_EQ(picker->ButtonHover(), m.hover) << m.x;
    }
    moveTo(*picker, {w - 3, 5});
    EXPECT_EQ(pixel(picker->paintPicture(), button.right() - 3, 12), platform::RGB(0, 180, 180));
}

// A flat date picker set with arrows shows them: no flat drop-down button
// covers them.
TEST_F(DatePickerTest, AFlatPickerWithArrowsKeepsThemUncovered)
{
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 150, 24);
    picker->setCtl3D(false);
    picker->setBorderStyle(TBorderStyle::bsSingle);
    picker->setBorderColor(platform::RGB(200, 0, 0));
    picker->ButtonColor = platform::RGB(0, 0, 180);
    picker->setMetroStyle(true);
    picker->setDateMode(TDTDateMode::dmUpDown);
    window.show();
    settle();
    const QImage image = picker->paintPicture();
    for (const QRect &arrow : {picker->upButtonRect(), picker->downButtonRect()}) {
        ASSERT_FALSE(arrow.isEmpty());
        EXPECT_NE(pixel(image, arrow.center().x(), arrow.center().y()), platform::RGB(0, 0, 180));
    }
}

// Leaving the picker ends the button's hover whatever the picker's state:
// a picker disabled under the pointer must not show a hot button once it
// is enabled again with the pointer elsewhere.
TEST_F(DatePickerTest, LeavingTheFlatPickerEndsTheButtonHoverAlsoWhenDisabled)
{
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 150, 24);
    window.show();
    settle();
    for (const bool enabledOnLeave : {true, false}) {
        picker->setEnabled(true);
        enter(*picker, {picker->width() - 3, 5});
        moveTo(*picker, {picker->width() - 3, 5});
        ASSERT_TRUE(picker->ButtonHover());
        picker->setEnabled(enabledOnLeave);
        leave(*picker);
        EXPECT_FALSE(picker->ButtonHover()) << enabledOnLeave;
        EXPECT_EQ(picker->MouseInControl(), !enabledOnLeave) << "only an enabled picker notes the pointer leaving";
    }
}

// The text field lies over the picker and takes the pointer's moves over
// it: the pointer that comes onto it from the button has left the button.
TEST_F(DatePickerTest, ThePointerOnTheTextEndsTheButtonHover)
{
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 150, 24);
    window.show();
    settle();
    auto *field = picker->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    enter(*picker, {picker->width() - 3, 5});
    moveTo(*picker, {picker->width() - 3, 5});
    ASSERT_TRUE(picker->ButtonHover());
    enter(*field, {field->width() - 2, 5});
    EXPECT_FALSE(picker->ButtonHover());
    EXPECT_TRUE(picker->MouseInControl());
}

// The common controls in use are themed ones whether themes are on or not:
// a disabled metro picker is framed in their colour, not in BorderColor.
TEST_F(DatePickerTest, ADisabledFlatPickerTakesTheThemedFrameWithThemesOff)
{
    ASSERT_FALSE(platform::IsThemeActive());
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 150, 24);
    picker->setMetroStyle(true);
    picker->setBorderColor(platform::RGB(200, 0, 0));
    window.show();
    settle();
    EXPECT_EQ(pixel(picker->paintPicture(), 75, 0), platform::RGB(200, 0, 0));
    picker->setEnabled(false);
    EXPECT_EQ(pixel(picker->paintPicture(), 75, 0), platform::TColor(0xB99D7F));
    picker->DisabledBorder = true;
    EXPECT_EQ(pixel(picker->paintPicture(), 75, 0), platform::RGB(200, 0, 0));
}

// The metro button of its own stands on a strip cleared in the picker's
// colour: nothing of the platform's button shows at its left.
TEST_F(DatePickerTest, TheMetroButtonStandsOnAClearedStrip)
{
    QWidget window;
    window.resize(200, 40);
    auto *picker = new TEsgDateTimePicker(&window);
    picker->setGeometry(0, 0, 140, 22);
    picker->setMetroStyle(true);
    picker->ButtonColor = platform::RGB(0, 180, 0);
    window.show();
    settle();
    const QImage image = picker->paintPicture();
    const QRect button = picker->dropButtonRect();
    for (int x = button.left() - 4; x < button.left() + 1; ++x)
        EXPECT_EQ(pixel(image, x, button.center().y()), platform::clWhite) << x;
}

// The plain look is drawn once and copied by later pickers that look the
// same; a picker that differs in anything the look is drawn from shows its
// own, also right after another painted.
TEST_F(DatePickerTest, APickerShowsItsOwnLookAfterAnotherPainted)
{
    QPalette red = QApplication::palette();
    red.setColor(QPalette::Button, QColor(200, 40, 40));
    red.setColor(QPalette::Dark, QColor(90, 10, 10));
    using Set = std::function<void(TEsgDateTimePicker &)>;
    const Set none = [](TEsgDateTimePicker &) {};
    const Set checkBox = [](TEsgDateTimePicker &p) { p.setShowCheckbox(true); };
    const struct {
        const char *name;
        Set before;
        Set after;
    } cases[] = {
        {"disabled", none, [](TEsgDateTimePicker &p) { p.setEnabled(false); }},
        {"its colour", none, [](TEsgDateTimePicker &p) { p.setColor(platform::RGB(250, 250, 0)); }},
        {"no sunken edge", none, [](TEsgDateTimePicker &p) { p.setCtl3D(false); }},
        {"a check box", none, checkBox},
        {"unticked", checkBox,
         [](TEsgDateTimePicker &p) {
             p.setShowCheckbox(true);
             p.setChecked(false);
         }},
        {"arrows", none, [](TEsgDateTimePicker &p) { p.setDateMode(TDTDateMode::dmUpDown); }},
        {"another palette", none, [&](TEsgDateTimePicker &p) { p.setPalette(red); }},
    };
    for (const auto &c : cases) {
        TEsgDateTimePicker before;
        TEsgDateTimePicker after;
        for (TEsgDateTimePicker *picker : {&before, &after})
            picker->resize(150, 24);
        c.before(before);
        c.after(after);
        const QImage first = before.paintPicture();
        const QImage changed = after.paintPicture();
        EXPECT_NE(changed, first) << c.name;
        EXPECT_EQ(before.paintPicture(), first) << c.name;
        EXPECT_EQ(after.paintPicture(), changed) << c.name;
    }
}

// The picker's value is a wall clock of no zone: every one of them shows and
// reads back as set, also where the local zone skips or repeats an hour.
TEST_F(DatePickerTest, WallClocksAtDaylightSavingChangesReadBackAsSet)
{
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Rome");
    tzset();
    const struct {
        TDateTime value;
        const char *date;
        const char *time;
    } cases[] = {
        {at(2023, 3, 26, 1, 59, 59), "26.03.2023", "01:59:59"},
        {at(2023, 3, 26, 2, 30, 0), "26.03.2023", "02:30:00"}, // skipped in Rome
        {at(2023, 3, 26, 3, 0, 0), "26.03.2023", "03:00:00"},
        {at(2023, 10, 29, 2, 30, 0), "29.10.2023", "02:30:00"}, // repeated in Rome
        {at(2023, 10, 29, 3, 0, 0), "29.10.2023", "03:00:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        TExDateTimePicker picker;
        picker.SetDateTime(c.value);
        EXPECT_DOUBLE_EQ(picker.DateTime(), c.value);
        EXPECT_EQ(picker.text(), c.date);
        ASSERT_NE(picker.TimePicker(), nullptr);
        EXPECT_EQ(picker.TimePicker()->text(), c.time);
        TEsgDateTimePicker flat;
        flat.setPlatformDateTime(c.value);
        EXPECT_DOUBLE_EQ(flat.PlatformDateTime(), c.value);
    }
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

namespace {

// The red pixels of a picture.
int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    return n;
}

TEST_F(DatePickerTest, TheCalendarRingsTodayShowsTheTodayLineAndWeekNumbersAsAsked)
{
    EsgForm form;
    auto *picker = form.picker;
    picker->setPlatformDateTime(at(2024, 5, 20));
    picker->DropDown();
    auto *calendar = dynamic_cast<TMonthCalendar *>(picker->calendar());
    ASSERT_NE(calendar, nullptr);
    calendar->Today = QDate(2024, 5, 13);
    struct Case {
        bool weekNumbers, showToday, circle;
    };
    std::vector<int> reds;
    for (const Case c : {Case{false, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        picker->CloseUp();
        picker->WeekNumbers = c.weekNumbers;
        picker->ShowToday = c.showToday;
        picker->ShowTodayCircle = c.circle;
        picker->DropDown();
        settle();
        EXPECT_EQ(calendar->verticalHeaderFormat(),
                  c.weekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
        ASSERT_NE(picker->todayLine(), nullptr);
        EXPECT_EQ(picker->todayLine()->isVisible(), c.showToday);
        reds.push_back(redPixels(calendar->grab().toImage()));
    }
    // Weekends are red too: the ring is the difference.
    EXPECT_GT(reds[0], reds[2] + 20) << "the ring around today";

    // A click on the today line chooses today and closes the calendar.
    picker->ShowToday = true;
    picker->CloseUp();
    picker->DropDown();
    settle();
    auto *line = dynamic_cast<TTodayLine *>(picker->todayLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Today: 13.05.2024"));
    click(*line, QPoint(20, line->height() / 2));
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 13));
}

// The month and the today line are handed out: one a caller deletes is
// made again at the next drop, and choosing a day works as before.
TEST_F(DatePickerTest, ACalendarPartDeletedByTheCallerIsMadeAgain)
{
    for (const bool month : {true, false}) {
        EsgForm form;
        auto *picker = form.picker;
        picker->setPlatformDateTime(at(2024, 5, 20));
        picker->DropDown();
        settle();
        delete (month ? static_cast<QWidget *>(picker->calendar()) : picker->todayLine());
        picker->CloseUp();
        picker->DropDown();
        settle();
        auto *calendar = dynamic_cast<TMonthCalendar *>(picker->calendar());
        ASSERT_NE(calendar, nullptr) << month;
        ASSERT_NE(picker->todayLine(), nullptr) << month;
        EXPECT_TRUE(calendar->isVisible() && picker->todayLine()->isVisible()) << month;
        calendar->Today = QDate(2024, 5, 13);
        click(*picker->todayLine(), QPoint(20, picker->todayLine()->height() / 2));
        EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 13)) << month;
    }
}

// MinDate and MaxDate are days: a value set outside goes to the nearer
// limit with its time of day, the arrows stop at them, the calendar offers
// no day beyond them; 0 lifts a limit. A time picker's day is no date.
TEST_F(DatePickerTest, MinDateAndMaxDateHoldForSetValuesArrowsAndCalendar)
{
    EsgForm form;
    auto *picker = form.picker;
    picker->setMinDate(at(2024, 5, 10));
    picker->setMaxDate(at(2024, 5, 20, 8));
    struct Case {
        TDateTime set, kept;
    };
    for (const Case c : {Case{at(2024, 5, 15, 9), at(2024, 5, 15, 9)}, Case{at(2024, 6, 1, 9), at(2024, 5, 20, 9)},
                         Case{at(2024, 5, 20, 23), at(2024, 5, 20, 23)}, Case{at(2023, 1, 1, 7), at(2024, 5, 10, 7)}}) {
        picker->setPlatformDateTime(c.set);
        EXPECT_EQ(picker->PlatformDateTime(), c.kept) << c.set;
    }
    picker->setPlatformDateTime(at(2024, 5, 19));
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 3; ++i)
        key(*picker, Qt::Key_Up);
    EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 20));
    picker->setSelectedSection(QDateTimeEdit::MonthSection);
    key(*picker, Qt::Key_Down);
    EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 20)) << "April lies before MinDate";
    picker->DropDown();
    settle();
    ASSERT_NE(picker->calendar(), nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2024, 5, 10));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2024, 5, 20));
    picker->CloseUp();
    // A limit set later pulls the value in; 0 lifts it.
    picker->setMaxDate(at(2024, 5, 12));
    EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 12));
    picker->setMaxDate(0);
    picker->setPlatformDateTime(at(2030, 1, 1));
    EXPECT_EQ(picker->PlatformDateTime(), at(2030, 1, 1));
    picker->setPlatformKind(TDateTimeKind::dtkTime);
    picker->setPlatformDateTime(at(2000, 1, 1, 10));
    EXPECT_EQ(picker->PlatformDateTime(), at(2000, 1, 1, 10)) << "a time is not held to days";
}

// DateMode: the calendar drop-down with its button, or up-down arrows that
// step the field and no calendar.
TEST_F(DatePickerTest, DateModeChoosesTheCalendarOrTheArrows)
{
    EsgForm form;
    auto *picker = form.picker;
    picker->setPlatformDateTime(at(2024, 5, 15));
    EXPECT_EQ(picker->DateMode(), TDTDateMode::dmComboBox);
    EXPECT_FALSE(picker->dropButtonRect().isEmpty());
    EXPECT_TRUE(picker->upButtonRect().isEmpty());
    key(*picker, Qt::Key_F4);
    EXPECT_TRUE(picker->DroppedDown());
    picker->CloseUp();
    picker->setDateMode(TDTDateMode::dmUpDown);
    EXPECT_TRUE(picker->dropButtonRect().isEmpty());
    EXPECT_FALSE(picker->upButtonRect().isEmpty());
    EXPECT_FALSE(picker->downButtonRect().isEmpty());
    key(*picker, Qt::Key_F4);
    key(*picker, Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_FALSE(picker->DroppedDown());
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    key(*picker, Qt::Key_Up);
    EXPECT_EQ(picker->PlatformDateTime(), at(2024, 5, 16));
}

} // namespace
