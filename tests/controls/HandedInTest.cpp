// Objects a control is handed and does not own (an image list, a checker, a
// menu, a partner grid, a listener, a shared appearance) may be deleted by
// their creator while the control still has them: the control then reads
// none, and painting, keys, the operation that reads the object and the
// control's own deletion touch no freed memory (the test command runs this
// under AddressSanitizer).
#include "ControlInUse.h"
#include "controls/base/GridCheck.h"
#include "controls/base/editors/EditorEvents.h"
#include "controls/button/LbButton.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ExButton.h"
#include "controls/dropdown/ExPopupStrip.h"
#include "controls/dropdown/MultiColumnDropDown.h"
#include "controls/grid/model/CellGraphic.h"
#include "controls/grid/model/ExGrid.h"
#include "controls/grid/view/NamedPictures.h"
#include "controls/grid/view/editors/GridDropDownEditors.h"
#include "controls/grid/view/hints/HintWindow.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "controls/griddropdown/ExGridDropDown.h"
#include "controls/griddropdown/PopupGrid.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/draw/ImageList.h"
#include "platform/print/RecordingPrinter.h"

#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

using namespace controls;
using editortest::click;
using editortest::enter;
using editortest::key;
using editortest::settle;

namespace {

// What a case made: the control, how the handed object goes, and the
// operation of the control that reads it; letsGo says the control reads
// none now.
struct Handed {
    // The control is a child of the case's window; the test holds it in a QPointer, so a control
    // that is deleted along with something else reads as null rather than as a dangling pointer.
    QWidget *control = nullptr;
    // This runs after the window has been shown and settled. Cases that keep the object in a
    // shared_ptr capture a copy and reset it, which needs the lambda to be mutable; the object
    // goes when no other copy is left.
    std::function<void()> deleteObject;
    // This runs after the deletion, between the two letsGo checks, so whatever it reads is read
    // while the object is already gone.
    std::function<void()> readIt;
    // This is checked right after the deletion and again after readIt and the hand use, so a
    // control that picks the object up again in between also fails.
    std::function<bool()> letsGo;
    // After the control's deletion (and what a case keeps beyond it).
    std::function<void()> afterControl = [] {};
};

// The name goes to SCOPED_TRACE, so every failure names its case. handOver builds the control
// inside the given window and hands it the object.
struct HandedInCase {
    const char *name;
    std::function<Handed(QWidget &window)> handOver;
};

// Builds three 16×16 red pictures, so image indices 0, 1 and 2 all exist; the cases use each of
// them.
std::unique_ptr<platform::TImageList> redImages()
{
    auto images = std::make_unique<platform::TImageList>(16, 16);
    for (int i = 0; i < 3; ++i) {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        images->Add(picture);
    }
    return images;
}

// Builds a grid with 4 columns and 5 rows. Every cell from column 1 and row 1 on holds its own
// coordinates, for example cell (2,3) holds "cell 2:3", and row 0 and column 0 stay empty. The
// grid is a child of the window, so the window deletes it if the case does not.
TExStringGrid *smallGrid(QWidget &window)
{
    auto *grid = new TExStringGrid(&window);
    grid->setGeometry(0, 0, 300, 200);
    grid->setColCount(4);
    grid->setRowCount(5);
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 4; ++c)
            grid->setCells(c, r, QStringLiteral("cell %1:%2").arg(c).arg(r));
    return grid;
}

// Turns every checked text to upper case. The checker case expects cell (1,1) to read "cell 1:1"
// after a check, which would not hold if the deleted checker were still consulted.
struct UpperCaseChecker : TExStringGridCheck {
    QString Correct(int, int, const QString &s) override { return s.toUpper(); }
};

// Counts CellSelected calls, so the listener case can see that the grid still calls the listener
// it shares.
struct RecordingListener : ITExStringGridSelect {
    int calls = 0;
    void CellSelected(int, int) override { ++calls; }
};

// Sends a ToolTip help event synchronously, with the point and its global mapping, as a hover
// would. The grid then builds its hint without a timer.
void askHint(QWidget &w, QPoint at)
{
    QHelpEvent request(QEvent::ToolTip, at, w.mapToGlobal(at));
    QCoreApplication::sendEvent(&w, &request);
}

// Integer middle of a rectangle: Left 10, Right 30, Top 0 and Bottom 20 give (20, 10).
QPoint centre(const platform::TRect &r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The grid cases: a grid with a list, one of its cells showing an image of it.
Handed gridWithImages(QWidget &window, bool throughHtml)
{
    TExStringGrid *grid = smallGrid(window);
    // The list lives in a shared_ptr so that the deleting lambda can own it. The grid is given
    // only the raw pointer, which is the pointer letsGo expects it to drop.
    auto images = std::shared_ptr<platform::TImageList>(redImages());
    grid->setGridImages(images.get());
    // Chooses between two paths that read the list: the cell's mini-HTML naming index 1, or
    // AddImageIdx placing image 0.
    if (throughHtml)
        grid->setCells(1, 1, QStringLiteral(R"(<IMG src="idx:1"> meter)"));
    else
        grid->AddImageIdx(1, 1, 0, haLeft, vaTop);
    // readIt is grab(), which paints the grid, including the image in cell (1,1).
    return {grid, [images]() mutable { images.reset(); }, [grid] { grid->grab(); },
            [grid] { return grid->GridImages() == nullptr; }};
}

// The image picker a cell of the grid opens: the grid hands it its list.
Handed imagePickerList(QWidget &window, bool whileOpen)
{
    TExStringGrid *grid = smallGrid(window);
    // goEditing lets F2 open an editor, and OnGetEditorType makes every cell's editor the image
    // picker drop-down.
    grid->setOptions(grid->Options() | goEditing);
    grid->OnGetEditorType = [](TExStringGrid *, int, int, TEditorType &AEditor) { AEditor = edImagePickerDropDown; };
    auto images = std::shared_ptr<platform::TImageList>(redImages());
    grid->setGridImages(images.get());
    grid->AddImageIdx(1, 1, 1, haLeft, vaTop);
    // F2 edits the focused cell, so this makes it the cell holding image 1.
    grid->FocusCell(1, 1);
    const auto open = [grid] {
        grid->setFocus();
        key(*grid, Qt::Key_F2);
        settle();
    };
    // With whileOpen the picker already holds the list when the list is deleted. Otherwise the
    // picker first opens in readIt, after the deletion.
    if (whileOpen)
        open();
    return {grid, [images]() mutable { images.reset(); },
            [grid, open] {
                open();
                // Down then Return picks an entry of the list, after the picker has been painted.
                if (TGridImageDropDown *picker = grid->ImagePickerDropDown()) {
                    picker->grab();
                    key(*picker, Qt::Key_Down);
                    key(*picker, Qt::Key_Return);
                }
                settle();
            },
            [grid] {
                TGridImageDropDown *picker = grid->ImagePickerDropDown();
                // A picker that no longer exists also counts as reading none.
                return grid->GridImages() == nullptr && (picker == nullptr || picker->Images() == nullptr);
            }};
}

// A partner grid kept in step; another widget may come to live where it
// was. The partner lives in storage of the test's own, so that the other
// widget can be made at its very address.
Handed syncPartner(QWidget &window, bool reused)
{
    TExStringGrid *grid = smallGrid(window);
    // Sixty rows make the grid scroll, so setTopRow(20) and row 30 are reachable.
    grid->setRowCount(60);
    // Raw memory freed only by operator delete, when the last lambda copy of storage goes. The
    // partner's destructor therefore leaves the memory in place, and another object can be built
    // at the same address.
    auto storage = std::shared_ptr<void>(::operator new(sizeof(TExStringGrid)), [](void *p) { ::operator delete(p); });
    // The partner is built with placement new, so it is never deleted with delete; deleteObject
    // runs its destructor by hand.
    auto *other = new (storage.get()) TExStringGrid(&window);
    other->setRowCount(60);
    grid->SyncGrid().setGrid(other);
    // Vertical scrolling and row selection are kept in step; readIt drives exactly these two.
    grid->SyncGrid().ScrollVertical = true;
    grid->SyncGrid().SelectionRow = true;
    // A shared slot, so that deleteObject can record the widget it builds and afterControl can
    // destroy it.
    auto stranger = std::make_shared<QWidget *>(nullptr);
    return {grid,
            [other, storage, stranger, reused, &window] {
                // Only the destructor runs. With reused, a plain QWidget is then built in the same
                // memory, so a pointer to the partner kept anywhere now points at a live widget of
                // another type.
                other->~TExStringGrid();
                if (reused)
                    *stranger = new (storage.get()) QWidget(&window);
            },
            [grid] {
                // Scrolls to row 20 and focuses row 30, the two kinds of step turned on above.
                grid->setTopRow(20);
                grid->FocusCell(1, 30);
            },
            [grid] { return grid->SyncGrid().Grid() == nullptr; },
            [storage, stranger] {
                // The stranger is destroyed by hand, after the grid. Its QWidget destructor takes
                // it out of the window's children, so the window does not delete it again.
                if (*stranger)
                    (*stranger)->~QWidget();
            }};
}

// Counts CellsChanged calls; a single InsertRows(1, 1) is expected to give exactly one.
struct CountedChangeNotifier : TGridChangeNotifier {
    int calls = 0;
    void CellsChanged(const platform::TRect &) override { ++calls; }
};

// A change notifier registered with the grid; another one, never
// registered, comes to live at its address once it is deleted.
Handed changeNotifier(QWidget &window)
{
    TExStringGrid *grid = smallGrid(window);
    auto storage =
        std::shared_ptr<void>(::operator new(sizeof(CountedChangeNotifier)), [](void *p) { ::operator delete(p); });
    // Placement new in storage that this case owns, as in syncPartner, so a second notifier can
    // take the same address later.
    auto *notifier = new (storage.get()) CountedChangeNotifier;
    grid->RegisterNotifier(notifier);
    grid->InsertRows(1, 1);
    EXPECT_EQ(notifier->calls, 1);
    auto stranger = std::make_shared<CountedChangeNotifier *>(nullptr);
    return {grid,
            [notifier, storage, stranger] {
                // The destructor runs, then an unregistered notifier is built at the same address.
                // letsGo passes only if no change in readIt reaches it, leaving its count at 0.
                notifier->~CountedChangeNotifier();
                *stranger = new (storage.get()) CountedChangeNotifier;
            },
            [grid] {
                // Three kinds of change follow: inserting a row, setting a cell's text and
                // clearing a row.
                grid->InsertRows(1, 1);
                grid->setCells(1, 1, QStringLiteral("changed"));
                grid->ClearRows(1, 1);
            },
            [stranger] { return *stranger && (*stranger)->calls == 0; },
            [stranger] { (*stranger)->~CountedChangeNotifier(); }};
}

// The list is built anew on each call. Each case builds its own control, so no state passes from
// one case to the next.
std::vector<HandedInCase> handedInCases()
{
    return {
        {"the grid's cell checker",
         [](QWidget &window) -> Handed {
             TExStringGrid *grid = smallGrid(window);
             // The checker is made with new and handed over as a raw pointer; deleteObject deletes
             // it with delete.
             auto *checker = new UpperCaseChecker;
             checker->setUseCorrect(true);
             checker->setAutoCorrect(true);
             checker->setGotoCell(true);
             grid->setCellChecker(checker);
             return {grid, [checker] { delete checker; },
                     [grid] {
                         // Besides passing, the check must leave cell (1,1) as it was, since the
                         // upper-casing checker is gone.
                         EXPECT_TRUE(grid->CheckGrid(false)) << "no checker: every check passes";
                         EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("cell 1:1"));
                     },
                     [grid] { return grid->CellChecker() == nullptr; }};
         }},
        {"the grid's image list", [](QWidget &window) { return gridWithImages(window, false); }},
        {"the grid's image list in a cell's mini-HTML", [](QWidget &window) { return gridWithImages(window, true); }},
        {"the grid's image list in its hint",
         [](QWidget &window) -> Handed {
             // Starts from the HTML grid case, so cell (1,1) still names index 1. It adds a
             // comment at (2,2) whose text names index 0 and asks for the hint before the
             // deletion, so the hint window exists and reads the list.
             Handed h = gridWithImages(window, true);
             auto *grid = static_cast<TExStringGrid *>(h.control);
             TCellGraphic *comment = grid->AttachNewCellGraphic(2, 2);
             comment->FCellType = ctComment;
             comment->FCellText = QStringLiteral(R"(Meter <IMG src="idx:0"> ok)");
             askHint(*grid, centre(grid->CellRect(2, 2)));
             // Replaces readIt: it paints the hint window, if there is one, then asks again, so a
             // hint is built after the deletion too.
             h.readIt = [grid] {
                 if (THTMLHintWindow *hint = grid->HintWindow())
                     hint->grab();
                 askHint(*grid, centre(grid->CellRect(2, 2)));
             };
             return h;
         }},
        {"the grid's image list, deleted before its image picker opens",
         [](QWidget &window) { return imagePickerList(window, false); }},
        {"the grid's image list, deleted while its image picker is open",
         [](QWidget &window) { return imagePickerList(window, true); }},
        {"the grid's picture container",
         [](QWidget &window) -> Handed {
             TExStringGrid *grid = smallGrid(window);
             auto *pictures = new TPictureContainer;
             // Adds a 24×12 blue picture named Logo. Both a cell's mini-HTML and the comment hint
             // name it, so painting and the hint each read the container.
             EXPECT_TRUE(viewtest::addNamedPicture(*pictures, QStringLiteral("Logo"), {24, 12}, qRgb(0, 0, 255)));
             grid->setPictureContainer(pictures);
             grid->setCells(1, 1, QStringLiteral(R"(<IMG src="Logo"> meter)"));
             TCellGraphic *comment = grid->AttachNewCellGraphic(2, 2);
             comment->FCellType = ctComment;
             comment->FCellText = QStringLiteral(R"(<IMG src="Logo"> ok)");
             askHint(*grid, centre(grid->CellRect(2, 2)));
             return {grid, [pictures] { delete pictures; },
                     [grid] {
                         grid->grab();
                         if (THTMLHintWindow *hint = grid->HintWindow())
                             hint->grab();
                     },
                     [grid] { return grid->PictureContainer() == nullptr; }};
         }},
        {"the grid's selection listener",
         [](QWidget &window) -> Handed {
             TExStringGrid *grid = smallGrid(window);
             auto listener = std::make_shared<RecordingListener>();
             // This listener is shared, not merely handed over: the grid keeps its own reference.
             // Resetting the case's copy leaves it alive, so letsGo is always true here and
             // afterControl checks that the listener is released along with the grid.
             grid->RegisterSelListener(listener);
             auto watched = std::make_shared<std::weak_ptr<RecordingListener>>(listener);
             return {grid, [listener]() mutable { listener.reset(); },
                     [grid, watched] {
                         grid->FocusCell(2, 3);
                         const std::shared_ptr<RecordingListener> alive = watched->lock();
                         // An ASSERT inside a lambda returns only from the lambda, so the EXPECT
                         // below is skipped when the listener is gone.
                         ASSERT_NE(alive, nullptr) << "the grid keeps its reference";
                         EXPECT_GT(alive->calls, 0);
                     },
                     [] { return true; }, [watched] { EXPECT_TRUE(watched->expired()) << "released with the grid"; }};
         }},
        {"the grid's change notifier, another at its address", changeNotifier},
        {"the grid's printer",
         [](QWidget &window) -> Handed {
             TExStringGrid *grid = smallGrid(window);
             auto printer = std::make_shared<platform::TRecordingPrinter>(QSize(559, 794), 96);
             grid->Printing().setPrinter(printer.get());
             // One print before the deletion shows the printer works, with one page recorded.
             grid->Printing().Print();
             EXPECT_EQ(printer->Pages.size(), 1u);
             // readIt prints again once the printer is gone.
             return {grid, [printer]() mutable { printer.reset(); }, [grid] { grid->Printing().Print(); },
                     [grid] { return grid->Printing().Printer() == nullptr; }};
         }},
        {"the grid's partner", [](QWidget &window) { return syncPartner(window, false); }},
        {"the grid's partner, another widget at its address",
         [](QWidget &window) { return syncPartner(window, true); }},
        {"the grid drop-down's image list and the popup grid's copy",
         [](QWidget &window) -> Handed {
             auto *dropDown = TExCustomDropDown::create<griddd::TCustomExGridDropDown>(&window);
             dropDown->setGeometry(10, 10, 150, 21);
             dropDown->Columns().Add()->setHeader(QStringLiteral("Name"));
             for (const char *name : {"Alpha", "Beta"})
                 dropDown->Items().Add()->setText({QStringLiteral(R"(<IMG src="idx:0">%1)").arg(name)});
             auto images = std::shared_ptr<platform::TImageList>(redImages());
             dropDown->setGridImages(images.get());
             // Opening and closing once before the deletion makes the popup grid exist and take
             // its own copy of the list, which letsGo then checks as well.
             dropDown->ShowDropDown();
             settle();
             dropDown->HideDropDown(true);
             settle();
             return {dropDown, [images]() mutable { images.reset(); },
                     [dropDown] {
                         dropDown->ShowDropDown();
                         settle();
                         if (griddd::TExColGrid *grid = dropDown->GetExColGrid())
                             grid->grab();
                         dropDown->HideDropDown(true);
                         settle();
                     },
                     [dropDown] {
                         // The popup grid may not exist, which counts as reading none.
                         griddd::TExColGrid *grid = dropDown->GetExColGrid();
                         return dropDown->GridImages() == nullptr && (!grid || grid->GridImages() == nullptr);
                     }};
         }},
        {"the page control's image list",
         [](QWidget &window) -> Handed {
             auto *pages = new TExPageControl(&window);
             pages->setGeometry(0, 0, 300, 200);
             for (const char *caption : {"One", "Two"}) {
                 auto *sheet = new TExTabSheet(pages);
                 sheet->setCaption(QString::fromLatin1(caption));
                 // Both tabs name image 1, so laying out and painting the tabs reads the list.
                 sheet->setImageIndex(1);
             }
             auto images = std::shared_ptr<platform::TImageList>(redImages());
             pages->setImages(images.get());
             return {pages, [images]() mutable { images.reset(); },
                     [pages] {
                         // The resize, the rectangle of tab 1 and the paint make the tabs laid out
                         // and drawn again after the deletion.
                         pages->resize(320, 210);
                         pages->GetPageTabRect(1);
                         pages->grab();
                     },
                     [pages] { return pages->Images() == nullptr; }};
         }},
        {"the button's popup menu",
         [](QWidget &window) -> Handed {
             auto *button = new TLbButton(&window);
             button->setGeometry(10, 10, 90, 25);
             // The menu has no parent, so only deleteObject deletes it.
             auto *menu = new QMenu;
             menu->addAction(QStringLiteral("Open"));
             button->setPopupMenu(menu);
             return {button, [menu] { delete menu; },
                     [button] {
                         // The click at (10, 10) opens the popup menu if the button still had one;
                         // sizeHint is asked for afterwards.
                         click(*button, QPoint(10, 10));
                         settle();
                         button->sizeHint();
                     },
                     [button] { return button->PopupMenu() == nullptr; }};
         }},
        {"the drop-down's image list in the open popup's strips",
         [](QWidget &window) -> Handed {
             auto *dropDown = TExCustomDropDown::create<TExMultiColumnDropDown>(&window);
             dropDown->setGeometry(10, 10, 150, 21);
             dropDown->Columns().Add()->setHeader(QStringLiteral("Name"));
             dropDown->Items().Add()->setText({QStringLiteral("Alpha")});
             for (TStripAppearance *strip :
                  std::initializer_list<TStripAppearance *>{&dropDown->DropDownHeader(), &dropDown->DropDownFooter()}) {
                 strip->setVisible(true);
                 strip->ImageIndex = 0;
                 strip->Caption = QStringLiteral("Meters");
             }
             dropDown->DropDownHeader().Buttons().Add()->setImageIndex(1);
             dropDown->DropDownFooter().Buttons().Add()->setImageIndex(2);
             auto images = std::shared_ptr<platform::TImageList>(redImages());
             dropDown->setImages(images.get());
             // Open before the deletion, so the popup's strips hold the list when it goes.
             dropDown->ShowDropDown();
             settle();
             return {dropDown, [images]() mutable { images.reset(); },
                     [dropDown] {
                         // Paints the header, the footer and the popup, then closes and reopens
                         // the drop-down, so the strips are built again after the deletion.
                         if (TDropDownForm *popup = dropDown->DropDownForm()) {
                             popup->Header()->grab();
                             popup->Footer()->grab();
                             popup->grab();
                         }
                         dropDown->HideDropDown(true);
                         settle();
                         dropDown->ShowDropDown();
                         settle();
                     },
                     [dropDown] {
                         TDropDownForm *popup = dropDown->DropDownForm();
                         return dropDown->Images() == nullptr
                                && (!popup
                                    || (popup->Header()->Images() == nullptr && popup->Footer()->Images() == nullptr));
                     }};
         }},
        {"the strip button's shared appearance",
         [](QWidget &window) -> Handed {
             auto *button = new TExButton(&window);
             button->setGeometry(10, 10, 60, 22);
             button->setCaption(QStringLiteral("OK"));
             auto *appearance = new TExButtonAppearance;
             button->setAppearance(appearance);
             return {button, [appearance] { delete appearance; },
                     [button] {
                         // Sizes the button to its content, hovers, paints and clicks it, each
                         // with the appearance gone.
                         button->AutoSizeToContent();
                         enter(*button);
                         button->grab();
                         click(*button, QPoint(5, 5));
                     },
                     [button] { return button->Appearance() == nullptr; }};
         }},
    };
}

TEST(HandedIn, AnObjectItsCreatorDeletesFirstLeavesTheControlReadingNone)
{
    for (const HandedInCase &c : handedInCases()) {
        SCOPED_TRACE(c.name);
        {
            QWidget window;
            window.resize(400, 300);
            Handed h = c.handOver(window);
            QPointer<QWidget> control = h.control;
            // The control is shown, activated and settled before the deletion, so it has already
            // painted with the object.
            ownershiptest::showWindow(window);
            h.deleteObject();
            // Lets events queued by the deletion run before the first check.
            settle();
            EXPECT_TRUE(h.letsGo()) << "the control reads none";
            h.readIt();
            ownershiptest::useByHand(control);
            EXPECT_TRUE(h.letsGo());
            // The control is deleted ahead of the window, with the object already gone; deleting a
            // null pointer does nothing.
            delete control.data();
            settle();
            // Runs after the control's deletion but while the window still lives.
            h.afterControl();
        }
        // Flushes deleteLater from every object of this case before the next case starts; nullptr
        // means all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A widget placed over a cell becomes the grid's child: the grid deletes it
// with itself, so a caller that keeps it holds it by QPointer; one the
// caller deletes first leaves the cell without a control.
TEST(HandedIn, ACellControlIsTheGridsChild)
{
    QWidget window;
    window.resize(400, 300);
    TExStringGrid *grid = smallGrid(window);
    // A parentless widget watched by QPointer; the grid deletes it later, and the QPointer sees
    // that.
    QPointer<QWidget> kept = new QWidget;
    grid->setCellControls(1, 1, kept);
    auto *gone = new QWidget;
    grid->setCellControls(2, 2, gone);
    window.show();
    settle();
    EXPECT_EQ(kept->parentWidget(), grid);
    // The caller deletes this one first, so the grid's slot for (2,2) must read null.
    delete gone;
    EXPECT_EQ(grid->CellControls(2, 2), nullptr);
    // Scrolling and CellControlsUpdate make the grid place its cell controls again with (2,2)
    // empty, and then paint.
    grid->setTopRow(2);
    grid->CellControlsUpdate();
    grid->grab();
    // The grid is deleted directly rather than along with the window, so kept is checked while the
    // window still lives.
    delete grid;
    EXPECT_TRUE(kept.isNull()) << "deleted with the grid";
}

} // namespace
