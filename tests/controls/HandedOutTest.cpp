// The items a control hands out by pointer (a tree's or a grid's column, a
// drop-down's row, column or strip button) may be deleted by whoever holds
// one: the item takes itself out of its collection, the count drops, the
// control shows what is left, and using and deleting the control touch no
// freed memory (the test command runs this under AddressSanitizer).
#include "ControlInUse.h"
#include "controls/base/editors/EditorEvents.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ExButton.h"
#include "controls/dropdown/ExPopupStrip.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "support/PaintCounter.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace controls;
using editortest::click;
using editortest::key;
using editortest::settle;

namespace {

// What a case made: the control, the count of the collection, the deletion
// of one item by its pointer, and what the control does with the rest; the
// widget that shows the items, when it shows them without a popup.
struct HandedOut {
    // The control is shown, used and finally deleted by the test.
    QWidget *control = nullptr;
    // Read once before the deletion and once after; the test expects exactly one fewer.
    std::function<int()> count;
    // Uses plain delete on the pointer the collection handed out; the item takes itself out of the
    // collection.
    std::function<void()> deleteItem;
    // Checks which item now takes the deleted one's place, then drives the control with the items
    // that are left.
    std::function<void()> use;
    // When set, an event filter counts this widget's paints. The drop-down cases leave it null,
    // since they show their items only in a popup.
    QWidget *shows = nullptr;
};

struct HandedOutCase {
    const char *name;
    std::function<HandedOut(QWidget &window)> make;
};

// Opens the popup and paints it. Down and then Return go to whichever widget has focus, falling
// back to the drop-down, and focus is read again between the keys. The popup is closed if choosing
// left it open.
void openAndChoose(TExCustomDropDown &dropDown)
{
    dropDown.ShowDropDown();
    settle();
    if (TDropDownForm *popup = dropDown.DropDownForm())
        popup->grab();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &dropDown;
    key(*target, Qt::Key_Down);
    target = QApplication::focusWidget() ? QApplication::focusWidget() : &dropDown;
    key(*target, Qt::Key_Return);
    settle();
    if (dropDown.DroppedDown())
        dropDown.HideDropDown(true);
    settle();
}

template <class DropDown>
DropDown *dropDownWithRows(QWidget &window)
{
    auto *dropDown = TExCustomDropDown::create<DropDown>(&window);
    dropDown->setGeometry(10, 10, 150, 21);
    for (const char *header : {"Name", "Order"})
        dropDown->Columns().Add()->setHeader(QString::fromLatin1(header));
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        dropDown->Items().Add()->setText({QString::fromLatin1(name), QStringLiteral("1")});
    return dropDown;
}

template <class DropDown>
HandedOutCase dropDownItem(const char *name)
{
    return {name, [](QWidget &window) -> HandedOut {
                DropDown *d = dropDownWithRows<DropDown>(window);
                // Deletes row 1, so Alpha, Beta, Gamma become Alpha, Gamma, and row 1 then reads
                // Gamma.
                return {d, [d] { return d->Items().Count(); }, [d] { delete d->Items().Items(1); },
                        [d] {
                            EXPECT_EQ(d->Items()[1].columnText(0), QStringLiteral("Gamma"));
                            openAndChoose(*d);
                        }};
            }};
}

template <class DropDown>
HandedOutCase dropDownColumn(const char *name)
{
    return {name, [](QWidget &window) -> HandedOut {
                DropDown *d = dropDownWithRows<DropDown>(window);
                // Deletes column 0, Name, so Order moves to index 0.
                return {d, [d] { return d->Columns().Count(); }, [d] { delete d->Columns().Items(0); },
                        [d] {
                            EXPECT_EQ(d->Columns()[0].Header(), QStringLiteral("Order"));
                            openAndChoose(*d);
                        }};
            }};
}

// A strip button deleted while the popup shows the buttons made from it.
template <class Appearance>
HandedOutCase stripButton(const char *name, Appearance &(TExCustomDropDown::*strip)())
{
    return {name, [strip](QWidget &window) -> HandedOut {
                auto *d = dropDownWithRows<TExMultiColumnDropDown>(window);
                Appearance &look = (d->*strip)();
                look.setVisible(true);
                for (const char *caption : {"One", "Two"})
                    look.Buttons().Add()->setCaption(QString::fromLatin1(caption));
                d->ShowDropDown();
                settle();
                // The lambdas capture the appearance by reference; it belongs to d and stays valid
                // while d lives.
                return {d, [&look] { return look.Buttons().Count(); }, [&look] { delete look.Buttons().Items(0); },
                        [d, &look] {
                            EXPECT_EQ(look.Buttons().Items(0)->Caption(), QStringLiteral("Two"));
                            // Clicks at (3, 3) on every button the popup shows after the deletion,
                            // in the header and in the footer.
                            if (TDropDownForm *popup = d->DropDownForm())
                                for (TExPopupStrip *shown :
                                     std::initializer_list<TExPopupStrip *>{popup->Header(), popup->Footer()})
                                    for (TExButton *button : shown->ButtonList())
                                        click(*button, QPoint(3, 3));
                            settle();
                            openAndChoose(*d);
                        }};
            }};
}

std::vector<HandedOutCase> handedOutCases()
{
    return {
        {"a tree's column",
         [](QWidget &window) -> HandedOut {
             auto *tree = new vtree::TLazyStringTreeWidget(&window);
             tree->setGeometry(0, 0, 300, 200);
             vtree::TLTHeader &header = *tree->Header();
             // Three columns, A, B and C, with a visible header and four top-level nodes.
             for (const char *caption : {"A", "B", "C"})
                 header.Columns().Add().SetText(QString::fromLatin1(caption));
             header.SetOptions(header.Options() + vtree::TLTHeaderOption::hoVisible);
             for (int i = 0; i < 4; ++i)
                 tree->AddChild(nullptr);
             return {tree, [tree] { return tree->Header()->Columns().Count(); },
                     [tree] { delete &tree->Header()->Columns()[1]; },
                     [tree] {
                         vtree::TLazyTreeColumns &columns = tree->Header()->Columns();
                         EXPECT_EQ(columns[1].Text(), QStringLiteral("C"));
                         // The position map shrinks along with the columns, from 3 entries to 2.
                         EXPECT_EQ(columns.PositionToIndex().size(), 2U);
                         tree->SetFocusedColumn(1);
                         columns.Add().SetText(QStringLiteral("D"));
                     },
                     tree->viewport()};
         }},
        {"a column grid's column item",
         [](QWidget &window) -> HandedOut {
             auto *grid = new TExColumnGrid(&window);
             grid->setGeometry(0, 0, 300, 200);
             grid->setColCount(4);
             for (int c = 0; c < 4; ++c)
                 grid->Columns()[c]->setHeader(QStringLiteral("Column %1").arg(c));
             // Deleting column 2 leaves Column 3 at index 2 and drops ColCount from 4 to 3.
             return {grid, [grid] { return grid->Columns().Count(); }, [grid] { delete grid->Columns()[2]; },
                     [grid] {
                         EXPECT_EQ(grid->ColCount(), 3) << "the columns follow the items";
                         EXPECT_EQ(grid->Columns()[2]->Header(), QStringLiteral("Column 3"));
                         // The columns that are left still take a width and a move.
                         grid->Columns()[2]->setWidth(70);
                         grid->MoveColumn(1, 2);
                     },
                     grid};
         }},
        dropDownItem<TExMultiColumnDropDown>("a multi-column drop-down's item"),
        dropDownColumn<TExMultiColumnDropDown>("a multi-column drop-down's column"),
        dropDownItem<griddd::TCustomExGridDropDown>("a grid drop-down's item"),
        dropDownColumn<griddd::TCustomExGridDropDown>("a grid drop-down's column"),
        stripButton<THeaderAppearance>("a popup header's button", &TExCustomDropDown::DropDownHeader),
        stripButton<TFooterAppearance>("a popup footer's button", &TExCustomDropDown::DropDownFooter),
    };
}

TEST(HandedOut, AnItemItsHolderDeletesLeavesItsCollection)
{
    for (const HandedOutCase &c : handedOutCases()) {
        SCOPED_TRACE(c.name);
        {
            QWidget window;
            window.resize(400, 300);
            HandedOut h = c.make(window);
            QPointer<QWidget> control = h.control;
            ownershiptest::showWindow(window);
            // The counter is installed only after showing, so it counts the paints that follow the
            // deletion and not the first ones.
            testsupport::PaintCounter paints;
            if (h.shows)
                h.shows->installEventFilter(&paints);
            const int before = h.count();
            h.deleteItem();
            settle();
            EXPECT_EQ(h.count(), before - 1);
            if (h.shows) {
                EXPECT_GT(paints.paints, 0) << "the control shows what is left";
            }
            h.use();
            ownershiptest::useByHand(control);
            if (h.shows)
                h.shows->removeEventFilter(&paints);
            // The control is deleted ahead of the window, after its items were changed from
            // outside.
            delete control.data();
            settle();
        }
        // Flushes deleteLater from this case before the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
