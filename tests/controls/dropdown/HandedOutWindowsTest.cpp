// Every window a drop-down hands out may be deleted by the caller, as Qt
// lets anyone delete a widget: the drop-down makes it again (or goes on
// without it) and never touches freed memory, while it is used, reopened
// and destroyed. The buttons and lists made with their holder for its life
// are handed out as references, which nobody deletes.
#include "controls/dropdown/ButtonPanel.h"
#include "controls/dropdown/CalculatorDropDown.h"
#include "controls/dropdown/ColorPanels.h"
#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DetailDropDown.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ExColGrid.h"
#include "controls/dropdown/ImagePickerDropDown.h"
#include "controls/dropdown/ItemSelector.h"
#include "controls/dropdown/MemoDropDown.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/dropdown/TimePickerDropDown.h"
#include "controls/dropdown/TrackBarDropDown.h"
#include "controls/dropdown/Watch.h"

#include "controls/base/editors/EditorEvents.h"
#include "controls/base/editors/PickerBase.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace controls;
using editortest::key;
using editortest::settle;

namespace {

using TMake = std::function<TExCustomDropDown *(QWidget &window)>;
using TTake = std::function<QWidget *(TExCustomDropDown &dropDown)>;

// The returned factory creates a DropDown inside the given window and then runs setUp on it. An
// empty setUp leaves the drop-down as created.
template <class DropDown>
TMake make(std::function<void(DropDown &)> setUp = {})
{
    return [setUp](QWidget &window) {
        auto *dropDown = TExCustomDropDown::create<DropDown>(&window);
        if (setUp)
            setUp(*dropDown);
        return dropDown;
    };
}

// take adapts an accessor of the concrete type to TTake. The static_cast holds only if the case
// pairs it with a make of the same type.
template <class DropDown>
TTake take(QWidget *(*of)(DropDown &))
{
    return [of](TExCustomDropDown &d) { return of(static_cast<DropDown &>(d)); };
}

// One widget the drop-down hands out: how to build the drop-down, and how to fetch the widget from
// it.
struct HandedOut {
    const char *name;
    TMake make;
    TTake take;
    // When this is true, reopening after the delete must hand out a new widget, and that widget
    // must be visible.
    bool madeAgain; // false: the drop-down goes on without it
};

// The settle lets the popup finish showing before anything is taken from it.
void opened(TExCustomDropDown &d)
{
    d.ShowDropDown();
    settle();
}

// The DroppedDown check means closed can be called whether or not the popup is open.
void closed(TExCustomDropDown &d)
{
    if (d.DroppedDown())
        d.HideDropDown(false);
    settle();
}

// The keys a user would press in the open popup: a move, and Return.
void used(TExCustomDropDown &d)
{
    // Keys go to whatever holds focus, normally something inside the popup. If nothing has focus,
    // they go to the drop-down itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    key(*target, Qt::Key_Down);
    // Focus is looked up again because the Down key may have moved it.
    target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    key(*target, Qt::Key_Return);
    settle();
    // Return may already have closed the popup; closed hides it if it did not.
    closed(d);
}

// The cases are built afresh on each call. Factories shared by several cases, such as multiColumn,
// create a new drop-down every time they are called.
std::vector<HandedOut> handedOut()
{
    // The header and footer are made visible so the popup has them to hand out. The one column and
    // two rows give Down a row to move to.
    const auto multiColumn = make<TExMultiColumnDropDown>([](TExMultiColumnDropDown &d) {
        d.DropDownHeader().setVisible(true);
        d.DropDownFooter().setVisible(true);
        d.Columns().Add()->setHeader(QStringLiteral("Name"));
        for (const char *name : {"Alpha", "Beta"})
            d.Items().Add()->setText({QString::fromLatin1(name)});
    });
    // The time picker is switched on so that the clock case and the time-picker case both have a
    // widget to take.
    const auto timePicker = make<TExTimePickerDropDown>([](TExTimePickerDropDown &d) { d.setShowTimePicker(true); });
    const auto detail = make<TExDetailDropDown>([](TExDetailDropDown &d) {
        TDetailItem item;
        item.Caption = QStringLiteral("Alpha");
        d.Items().Add(item);
    });
    // Each colour case picks the selection style whose panel it takes, so that panel is the one
    // shown when the popup opens.
    const auto colors = [](TColorSelectionStyle style) {
        return make<TExColorPickerDropDown>([style](TExColorPickerDropDown &d) {
            d.AddDefaultColors();
            d.setColorSelectionStyle(style);
        });
    };
    return {
        {"the popup", multiColumn, [](TExCustomDropDown &d) -> QWidget * { return d.DropDownForm(); }, true},
        {"the popup's header", multiColumn,
         [](TExCustomDropDown &d) -> QWidget * { return d.DropDownForm()->Header(); }, true},
        {"the popup's footer", multiColumn,
         [](TExCustomDropDown &d) -> QWidget * { return d.DropDownForm()->Footer(); }, true},
        {"the arrow's holder", multiColumn, [](TExCustomDropDown &d) -> QWidget * { return d.DropDownButton(); },
         false},
        {"the multi-column list", multiColumn,
         take<TExMultiColumnDropDown>([](TExMultiColumnDropDown &d) -> QWidget * { return d.ColGrid(); }), true},
        {"the clock", timePicker,
         take<TExTimePickerDropDown>([](TExTimePickerDropDown &d) -> QWidget * { return d.Watch(); }), true},
        {"the clock's time picker", timePicker,
         take<TExTimePickerDropDown>([](TExTimePickerDropDown &d) -> QWidget * { return d.TimePicker(); }), true},
        {"the calculator's buttons", make<TExCalculatorDropdown>(),
         take<TExCalculatorDropdown>([](TExCalculatorDropdown &d) -> QWidget * { return d.ButtonPanel(); }), true},
        {"the track bar", make<TExTrackBarDropDown>(),
         take<TExTrackBarDropDown>([](TExTrackBarDropDown &d) -> QWidget * { return d.TrackBar(); }), true},
        {"the memo", make<TExMemoDropDown>(),
         take<TExMemoDropDown>([](TExMemoDropDown &d) -> QWidget * { return d.Memo(); }), true},
        {"the detail list", detail,
         take<TExDetailDropDown>([](TExDetailDropDown &d) -> QWidget * { return d.ItemSelector(); }), true},
        {"the colour list", colors(csList),
         take<TExColorPickerDropDown>([](TExColorPickerDropDown &d) -> QWidget * { return d.ItemSelector(); }), true},
        {"the colour palette", colors(csDiscrete),
         take<TExColorPickerDropDown>([](TExColorPickerDropDown &d) -> QWidget * { return d.ColorSelector(); }), true},
        {"the colour cube", colors(csColorCube),
         take<TExColorPickerDropDown>([](TExColorPickerDropDown &d) -> QWidget * { return d.ColorCubePanel(); }), true},
        {"the spectrum", colors(csSpectrum),
         take<TExColorPickerDropDown>([](TExColorPickerDropDown &d) -> QWidget * { return d.SpectrumPanel(); }), true},
        {"the image list", make<TExImagePickerDropDown>(),
         take<TExImagePickerDropDown>([](TExImagePickerDropDown &d) -> QWidget * { return d.ItemSelector(); }), true},
    };
}

// For every handed-out widget, the caller deletes it and the drop-down is then closed, reopened,
// used, reopened, and destroyed with its popup still open.
TEST(HandedOutWindows, ADropDownOutlivesTheCallerDeletingWhatItHandedOut)
{
    // Each case runs twice: once deleting while the popup is open, and once after it has been
    // closed.
    for (const bool whileOpen : {true, false}) {
        for (const HandedOut &c : handedOut()) {
            SCOPED_TRACE(std::string(c.name) + (whileOpen ? ", deleted while open" : ", deleted while closed"));
            {
                QWidget window;
                window.resize(400, 300);
                TExCustomDropDown *dropDown = c.make(window);
                dropDown->move(50, 40);
                window.show();
                window.activateWindow();
                dropDown->setFocus();
                settle();
                opened(*dropDown);
                // The QPointer lets the later delete go through data(). The widget's own lifetime
                // is not extended by it.
                QPointer<QWidget> handed = c.take(*dropDown);
                ASSERT_NE(handed, nullptr);
                if (!whileOpen)
                    closed(*dropDown);
                // This is the caller deleting a widget it was handed, as any Qt code may delete a
                // widget.
                delete handed.data();
                settle();
                // Closing and reopening after the delete is where a widget made again must be
                // rebuilt. A widget the drop-down goes on without must simply not be touched.
                closed(*dropDown);
                opened(*dropDown);
                EXPECT_TRUE(dropDown->DroppedDown());
                if (c.madeAgain) {
                    QWidget *again = c.take(*dropDown);
                    EXPECT_NE(again, nullptr);
                    EXPECT_TRUE(again && again->isVisible());
                }
                used(*dropDown);
                EXPECT_FALSE(dropDown->DroppedDown());
                // The popup is opened again so that the drop-down is destroyed, along with the
                // window, while dropped down.
                opened(*dropDown);
                // The window goes with the popup open: the drop-down's
                // destructor meets what is left.
            }
            // Deferred deletes from this case are flushed before the next case builds its window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Made with their holder and kept for its life: handed out as references.
static_assert(std::is_lvalue_reference_v<decltype(std::declval<TDropDownEditButton &>().Button())>);
// Each assertion stops compiling if its accessor returns a pointer or a value instead of a
// reference.
static_assert(std::is_lvalue_reference_v<decltype(std::declval<TExCustomItemSelector &>().Panel())>);
static_assert(std::is_lvalue_reference_v<decltype(std::declval<TExColorSpectrumPanel &>().Picture())>);

} // namespace
