// What every drop-down keeps from one opening of its popup to the next and
// what it lets go: the size the user dragged, the value a cancel brings
// back, the choice a click elsewhere keeps or drops; and the two ways of
// entering one value (typed keys and the popup's own keys or pad) in either
// order.
#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ImagePickerDropDown.h"
#include "controls/dropdown/MemoDropDown.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/SelectorDropDown.h"
#include "controls/dropdown/TimePickerDropDown.h"
#include "controls/dropdown/TrackBarDropDown.h"

#include "controls/base/editors/EditorEvents.h"
#include "platform/draw/ImageList.h"
#include "support/ManualIntervalTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace controls;
using editortest::settle;

namespace {

struct OpeningKind {
    const char *name;
    std::function<TExCustomDropDown *(QWidget *, platform::TImageList *)> make;
    Qt::Key change;         // a key in the open popup that changes the value
    bool keepsOnDeactivate; // a click elsewhere keeps the change
};

std::unique_ptr<platform::IntervalTimer> openingTimer()
{
    return std::unique_ptr<platform::IntervalTimer>(new testsupport::ManualIntervalTimer);
}

const OpeningKind kOpeningKinds[] = {
    {"track bar",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExTrackBarDropDown>(w);
         d->setPosition(3);
         return d;
     },
     Qt::Key_Up, true},
    {"memo",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExMemoDropDown>(w);
         d->setMemoText({QStringLiteral("one")});
         return d;
     },
     Qt::Key_X, true},
    {"calculator",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExCalculatorDropdown>(w);
         d->setValue(12);
         return d;
     },
     Qt::Key_5, true},
    {"time picker",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExTimePickerDropDown>(w);
         d->setTime(QTime(10, 11, 12));
         return d;
     },
     Qt::Key_unknown, true},
    {"detail",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExDetailDropDown>(w, openingTimer());
         for (const char *caption : {"Alpha", "Beta", "Gamma"}) {
             TDetailItem item;
             item.Caption = QString::fromLatin1(caption);
             d->Items().Add(item);
         }
         d->setItemIndex(0);
         return d;
     },
     Qt::Key_Down, false},
    {"image",
     [](QWidget *w, platform::TImageList *images) {
         auto *d = TExCustomDropDown::create<TExImagePickerDropDown>(w, openingTimer());
         d->setImages(images);
         d->AddImagesFromImageList();
         d->setItemIndex(0);
         return d;
     },
     Qt::Key_Right, false},
    {"colour",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<TExColorPickerDropDown>(w, openingTimer());
         d->AddDefaultColors();
         d->setItemIndex(0);
         return d;
     },
     Qt::Key_Right, false},
    {"multi-column",
     [](QWidget *w, platform::TImageList *) {
         auto *d = TExCustomDropDown::create<multicol::TExMultiColumnDropDown>(w);
         d->Columns().Add();
         for (const char *caption : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"})
             d->Items().Add()->setText({QString::fromLatin1(caption)});
         d->setItemIndex(0);
         return d;
     },
     Qt::Key_Down, true},
};

class StateAcrossOpenings : public testing::TestWithParam<OpeningKind> {
protected:
    QWidget window;
    platform::TImageList images{16, 16};
    TExCustomDropDown *dropDown = nullptr;
    QLineEdit *other = new QLineEdit(&window);

    void SetUp() override
    {
        for (int i = 0; i < 12; ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(QColor::fromHsv(i * 25 % 360, 255, 200));
            images.Add(pixmap);
        }
        dropDown = GetParam().make(&window, &images);
        window.resize(400, 300);
        dropDown->move(50, 40);
        other->setGeometry(50, 250, 100, 21);
        window.show();
        window.activateWindow();
        dropDown->setFocus();
        settle();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QWidget &popup() const { return *dropDown->DropDownForm(); }
    // Where the keyboard is: the popup's focused control while it is open.
    QWidget *keyboard() const
    {
        if (QWidget *p = QApplication::activePopupWidget())
            return p->focusWidget() != nullptr ? p->focusWidget() : p;
        QWidget *f = QApplication::focusWidget();
        return f != nullptr ? f : dropDown;
    }
    void open()
    {
        QTest::keyClick(keyboard(), Qt::Key_F4);
        settle();
        ASSERT_TRUE(dropDown->DroppedDown());
    }
    // The value: the text, and a picker's chosen item, which its text may not show.
    QString value() const
    {
        if (const auto *selector = dynamic_cast<const TExSelectorDropDown *>(dropDown))
            return QString::number(selector->ItemIndex()) + u'|' + dropDown->Text();
        return dropDown->Text();
    }
    void press(Qt::Key k)
    {
        QTest::keyClick(keyboard(), k);
        settle();
    }
};

TEST_P(StateAcrossOpenings, TheSizeTheUserDraggedComesBackAtTheNextOpening)
{
    open();
    const QSize first = popup().size();
    // The footer's grip resizes the popup as a window frame would.
    const QSize dragged = first + QSize(40, 60);
    popup().resize(dragged);
    press(Qt::Key_F4);
    ASSERT_FALSE(dropDown->DroppedDown());
    open();
    EXPECT_EQ(popup().width(), dragged.width());
    // A list shows whole rows only: the height may round down by less than a row.
    if (GetParam().change == Qt::Key_Down && QString::fromLatin1(GetParam().name) == u"multi-column")
        EXPECT_GT(popup().height(), dragged.height() - 30);
    else
        EXPECT_EQ(popup().height(), dragged.height());
    press(Qt::Key_Escape);
    // A new height setting outweighs the dragged one.
    dropDown->setDropDownHeight(first.height() + 7);
    open();
    EXPECT_EQ(popup().width(), dragged.width());
    EXPECT_NE(popup().height(), dragged.height());
    press(Qt::Key_Escape);
}

// The value tests: every kind but the time picker, whose value its clock's
// hands set (TimePickerDropDownTest has its cancel and its keeping).
class ValueAcrossOpenings : public StateAcrossOpenings {};

TEST_P(ValueAcrossOpenings, EscapeBringsBackTheValueThePopupOpenedOnAndF4KeepsAChange)
{
    const QString before = value();
    open();
    press(GetParam().change);
    press(Qt::Key_Escape);
    EXPECT_FALSE(dropDown->DroppedDown());
    EXPECT_EQ(value(), before);
    // Reopened, the popup starts from that value; a close that is no
    // cancel keeps the change.
    open();
    press(GetParam().change);
    press(Qt::Key_F4);
    EXPECT_FALSE(dropDown->DroppedDown());
    EXPECT_NE(value(), before);
}

TEST_P(ValueAcrossOpenings, AClickElsewhereKeepsOrDropsTheChangeAsTheControlDoes)
{
    const QString before = value();
    open();
    press(GetParam().change);
    QTest::mouseClick(&popup(), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    settle();
    EXPECT_FALSE(dropDown->DroppedDown());
    if (GetParam().keepsOnDeactivate)
        EXPECT_NE(value(), before);
    else
        EXPECT_EQ(value(), before);
}

std::string kindName(const testing::TestParamInfo<OpeningKind> &info)
{
    std::string s = info.param.name;
    for (char &ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StateAcrossOpenings, testing::ValuesIn(kOpeningKinds), kindName);

std::vector<OpeningKind> valueKinds()
{
    std::vector<OpeningKind> kinds;
    for (const OpeningKind &k : kOpeningKinds)
        if (k.change != Qt::Key_unknown)
            kinds.push_back(k);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueAcrossOpenings, testing::ValuesIn(valueKinds()), kindName);

// The list's type-ahead empties itself only by its timer: a search typed
// before a cancel goes on in the next opening.
TEST(TypeAhead, TheSearchTypedGoesOnAcrossAnOpeningUntilItsTimeEnds)
{
    QWidget window;
    auto *timer = new testsupport::ManualIntervalTimer;
    auto *detail =
        TExCustomDropDown::create<TExDetailDropDown>(&window, std::unique_ptr<platform::IntervalTimer>(timer));
    for (const char *caption : {"Alpha", "Beta", "Gamma"}) {
        TDetailItem item;
        item.Caption = QString::fromLatin1(caption);
        detail->Items().Add(item);
    }
    detail->setItemIndex(1);
    window.resize(400, 300);
    detail->move(50, 40);
    window.show();
    window.activateWindow();
    detail->setFocus();
    settle();
    const auto keyboard = [&]() -> QWidget * {
        if (QWidget *p = QApplication::activePopupWidget())
            return p->focusWidget() != nullptr ? p->focusWidget() : p;
        return detail;
    };
    detail->ShowDropDown();
    settle();
    QTest::keyClicks(keyboard(), QStringLiteral("g"));
    EXPECT_EQ(detail->ItemIndex(), 2);
    QTest::keyClick(keyboard(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(detail->ItemIndex(), 1);
    detail->ShowDropDown();
    settle();
    QTest::keyClicks(keyboard(), QStringLiteral("a"));
    EXPECT_EQ(detail->ItemIndex(), 2) << "\"ga\" finds Gamma";
    // Its time ended, the next key starts a new search.
    timer->advance(std::chrono::milliseconds(500));
    QTest::keyClicks(keyboard(), QStringLiteral("a"));
    EXPECT_EQ(detail->ItemIndex(), 0);
    QTest::keyClick(keyboard(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- two ways into one value -------------------------------------------------------------------

// The track bar's edit steps its position by the arrow keys and by a drag
// over it: either after the other adds up, from the position the first left.
TEST(TwoWaysIn, TheTrackBarsKeysAndADragOverItsEditAddUpInEitherOrder)
{
    for (const bool keysFirst : {true, false}) {
        SCOPED_TRACE(keysFirst ? "keys, then a drag" : "a drag, then keys");
        QWidget window;
        auto *track = TExCustomDropDown::create<TExTrackBarDropDown>(&window);
        window.resize(400, 300);
        track->move(50, 40);
        window.show();
        window.activateWindow();
        track->setFocus();
        settle();
        track->setPosition(2);
        const auto keys = [&] { QTest::keyClick(track, Qt::Key_Down); };
        // Five pixels right with a page size of 2: two steps up.
        const auto drag = [&] {
            editortest::press(*track, {10, 5});
            editortest::moveTo(*track, {15, 5}, Qt::LeftButton);
            editortest::release(*track, {15, 5});
        };
        if (keysFirst) {
            keys();
            EXPECT_EQ(track->Position(), 3);
            drag();
        } else {
            drag();
            EXPECT_EQ(track->Position(), 4);
            keys();
        }
        EXPECT_EQ(track->Position(), 5);
        EXPECT_EQ(track->Text(), QStringLiteral("5"));
    }
}

} // namespace
