// A handler may free the drop-down it was called by: nothing of it is
// touched afterwards (the sanitizers watch), no later handler runs, and
// its label and popup go with it.
#include "DropDownFixture.h"

#include <gtest/gtest.h>

using namespace controls;
using namespace dropdowntest;

namespace {

// Each case pairs a handler that frees the drop-down with a user action that reaches that handler.
// The loop runs every case on a fresh window.
struct FreeingCase {
    const char *what;
    // Sets a handler that frees the drop-down (through free()).
    std::function<void(TProbeDropDown &, std::function<void()> free)> arm;
    // What the user does that reaches the handler.
    std::function<void(DropDownWindow &)> act;
};

TEST(DropDownSafety, AHandlerMayFreeTheDropDown)
{
    const FreeingCase cases[] = {
        {"OnDropUp after Escape",
         [](TProbeDropDown &d, auto free) { d.OnDropUp = [free](QObject *, bool) { free(); }; },
         [](DropDownWindow &w) { w.popupKey(Qt::Key_Escape); }},
        {"OnDropUp after Enter in the list",
         [](TProbeDropDown &d, auto free) { d.OnDropUp = [free](QObject *, bool) { free(); }; },
         [](DropDownWindow &w) { key(*w.dropDown->list, Qt::Key_Return); }},
        {"OnDropUp after a click elsewhere",
         [](TProbeDropDown &d, auto free) { d.OnDropUp = [free](QObject *, bool) { free(); }; },
         [](DropDownWindow &w) {
             // The press lands at (-5, -5), left of and above the popup's origin and so outside
             // the popup. That makes it a click elsewhere, which closes the popup.
             editortest::press(w.popup(), {-5, -5});
         }},
        {"OnSelect", [](TProbeDropDown &d, auto free) { d.OnSelect = [free](QObject *) { free(); }; },
         [](DropDownWindow &w) { w.popupKey(Qt::Key_Return); }},
        {"OnChange while typing in the popup",
         [](TProbeDropDown &d, auto free) { d.OnChange = [free](QObject *) { free(); }; },
         [](DropDownWindow &w) { w.popupKey(Qt::Key_7, QStringLiteral("7")); }},
        {"OnChange while typing in the list",
         [](TProbeDropDown &d, auto free) { d.OnChange = [free](QObject *) { free(); }; },
         [](DropDownWindow &w) { key(*w.dropDown->list, Qt::Key_7, QStringLiteral("7")); }},
        {"OnChange of the text a cancel brings back",
         [](TProbeDropDown &d, auto free) {
             // The handler frees only when the text is "0", which is the text set before the popup
             // opens. So the typed "7" passes through, and only the cancel that brings "0" back
             // triggers the free.
             d.OnChange = [free](QObject *Sender) {
                 if (static_cast<TExCustomDropDown *>(Sender)->Text() == QStringLiteral("0"))
                     free();
             };
         },
         [](DropDownWindow &w) {
             // Typing "7" first makes the text differ from "0", so the Escape that follows has
             // something to undo.
             w.popupKey(Qt::Key_7, QStringLiteral("7"));
             w.popupKey(Qt::Key_Escape);
         }},
        {"OnBeforeDropUp", [](TProbeDropDown &d, auto free) { d.OnBeforeDropUp = [free](QObject *) { free(); }; },
         [](DropDownWindow &w) { w.popupKey(Qt::Key_F4); }},
        {"OnKeyDown in the popup",
         [](TProbeDropDown &d, auto free) {
             // It frees on the first key the popup passes to OnKeyDown; in this case that key is
             // Down.
             d.OnKeyDown = [free](QObject *, int &, Qt::KeyboardModifiers) { free(); };
         },
         [](DropDownWindow &w) { w.popupKey(Qt::Key_Down); }},
    };
    // Each case builds its own window, so a freed drop-down never reaches the next case.
    for (const FreeingCase &c : cases) {
        DropDownWindow w;
        TProbeDropDown *d = w.dropDown;
        // The QPointer turns null when the drop-down is deleted. This lets the test check the free
        // without dereferencing d.
        QPointer<TProbeDropDown> alive(d);
        d->setLabelCaption(QStringLiteral("Meter"));
        QPointer<QWidget> label = w.window.findChild<platform::TLabel *>();
        // The popup and list are held in QPointers because they may go later than the drop-down.
        // They are checked only after deferred deletes have been sent.
        QPointer<QWidget> popup = d->DropDownForm();
        QPointer<QWidget> list = d->list.data();
        // The starting text "0" is the text the cancel case waits for.
        d->SetPlainText(QStringLiteral("0"));
        int late = 0;
        bool freed = false;
        // freed is set before the delete. Any handler raised during or after the delete therefore
        // counts as late.
        c.arm(*d, [&] {
            freed = true;
            delete d;
        });
        // Anything raised after the free is a fault.
        auto lateCall = [&] {
            if (freed)
                ++late;
        };
        // Counters are added only for handlers the case left unset, so the case's own freeing
        // handler is never replaced.
        if (!d->OnDropUp)
            d->OnDropUp = [&](QObject *, bool) { lateCall(); };
        if (!d->OnChange)
            d->OnChange = [&](QObject *) { lateCall(); };
        if (!d->OnBeforeDropUp)
            d->OnBeforeDropUp = [&](QObject *) { lateCall(); };
        // The popup is opened directly, so every action starts with the drop-down dropped down.
        d->ShowDropDown();
        ASSERT_TRUE(d->DroppedDown()) << c.what;
        c.act(w);
        // These checks run before any event processing, so the drop-down and its label must be
        // gone as soon as the delete returns.
        EXPECT_TRUE(freed) << c.what;
        EXPECT_TRUE(alive.isNull()) << c.what;
        EXPECT_TRUE(label.isNull()) << c.what;
        settle();
        // Pending deferred deletes are delivered here, so a popup or list freed through
        // deleteLater is gone before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(popup.isNull()) << c.what;
        EXPECT_TRUE(list.isNull()) << c.what;
        EXPECT_EQ(late, 0) << c.what;
        // No popup may stay open once its drop-down is freed.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.what;
    }
}

// This deletes the drop-down from outside any handler while its popup is open. Neither OnDropUp
// nor OnChange may be raised by it.
TEST(DropDownSafety, FreeingADropDownWithItsPopupOpenClosesItQuietly)
{
    DropDownWindow w;
    int calls = 0;
    w.dropDown->OnDropUp = [&](QObject *, bool) { ++calls; };
    w.dropDown->OnChange = [&](QObject *) { ++calls; };
    w.dropDown->setLabelCaption(QStringLiteral("Meter"));
    QPointer<QWidget> label = w.window.findChild<platform::TLabel *>();
    w.dropDown->ShowDropDown();
    QPointer<QWidget> popup = w.dropDown->DropDownForm();
    delete w.dropDown;
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The settle comes before the count is checked, so a notification queued during the delete
    // would still be counted.
    settle();
    EXPECT_EQ(calls, 0);
}

} // namespace
