/*
 * Tests the image picker drop-down: copying its item list and the change notices this raises, what
 * its indices do after deletes and with negative or out-of-range values, moving through the grid
 * popup by columns, Escape bringing back the earlier choice, the popup's size with and without
 * strips, wheel and typed-key search on the closed control, item hints, how the chosen image is
 * drawn, and adding images from a folder. ImageWindow puts a picker into a shown window, fills it
 * from an image list of solid squares and logs OnChange and OnSelect as "change n" and "select n",
 * with the item index at that moment. Each test then drives the picker and compares that log or
 * the indices.
 */
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ImagePickerDropDown.h"
#include "controls/dropdown/ItemSelector.h"

#include "controls/base/editors/EditorEvents.h"
#include "support/ManualIntervalTimer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::key;
using editortest::pixel;
using editortest::settle;
using editortest::solid;

namespace {

struct ImageWindow {
    QWidget window;
    TImageList images{16, 16};
    TExImagePickerDropDown *picker = TExCustomDropDown::create<TExImagePickerDropDown>(
        &window, std::unique_ptr<IntervalTimer>(new testsupport::ManualIntervalTimer));
    QStringList events;

    explicit ImageWindow(int count = 0)
    {
        // Each image gets its own hue, i * 25 degrees wrapped at 360, so the squares differ from
        // one another.
        for (int i = 0; i < count; ++i)
            images.Add(QPixmap::fromImage(solid({16, 16}, QColor::fromHsv(i * 25 % 360, 255, 200))));
        picker->setImages(&images);
        // This adds one item per image of the list, with image index i and no caption, as a test
        // below checks.
        picker->AddImagesFromImageList();
        // The handlers record ItemIndex at the time of the event, so the log shows the order in
        // which the index changes.
        picker->OnSelect = [this](QObject *) { events << QStringLiteral("select %1").arg(picker->ItemIndex()); };
        picker->OnChange = [this](QObject *) { events << QStringLiteral("change %1").arg(picker->ItemIndex()); };
        window.resize(400, 300);
        picker->move(50, 40);
        window.show();
        window.activateWindow();
        picker->setFocus();
        settle();
    }
    void open()
    {
        picker->ShowDropDown();
        settle();
    }
    // Keys go to the popup form, which handles them only while the popup is open.
    void popupKey(int code, const QString &text = {}) { key(*picker->DropDownForm(), code, text); }
};

TEST(ImagePicker, AnItemListCopiedOutOfThePickerIsAListOfItsOwn)
{
    ImageWindow w(3);
    int told = 0;
    w.picker->Items().OnChange = [&] { ++told; };
    // The copy is a list of its own: deleting from it neither notifies the picker nor shrinks the
    // picker's list.
    TImageItems copy = w.picker->Items();
    copy.Delete(0);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(w.picker->Items().Count(), 3);
    // Assigned to the picker's own list, it is the picker's change.
    w.picker->Items() = copy;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(w.picker->Items().Count(), 2);
    w.picker->Items().Clear();
    EXPECT_EQ(told, 2);
}

// A choice whose item is deleted is no choice: nothing reads past the items.
TEST(ImagePicker, DeletingTheChosenItemLeavesNoChoice)
{
    ImageWindow w(3);
    w.picker->setItemIndex(2);
    // Deleting the chosen item drops the choice to -1, and ImageIndex follows it.
    w.picker->Items().Delete(2);
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_EQ(w.picker->ImageIndex(), -1);
    w.picker->setItemIndex(1);
    w.open();
    // With the popup open, the popup's list follows the delete down to the one item left and loses
    // its choice too.
    w.picker->Items().Delete(1);
    EXPECT_EQ(w.picker->ItemSelector()->Items().Count(), 1);
    EXPECT_EQ(w.picker->ItemSelector()->ItemIndex(), -1);
    // Escape does not restore a choice whose item was deleted, and the picker still paints with no
    // choice.
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_FALSE(editortest::shot(*w.picker).isNull());
}

TEST(ImagePicker, ImageIndexIsMinusOneWithoutAChoice)
{
    ImageWindow w(3);
    EXPECT_EQ(w.picker->ImageIndex(), -1);
    // setImageIndex chooses the item showing that image: image 2 is item 2 here.
    w.picker->setImageIndex(2);
    EXPECT_EQ(w.picker->ItemIndex(), 2);
    EXPECT_EQ(w.events, QStringList({"change 2", "select 2"}));
    w.events.clear();
    // No item shows image 7, so the choice becomes -1, and that raises both events.
    w.picker->setImageIndex(7);
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_EQ(w.events, QStringList({"change -1", "select -1"}));
    w.events.clear();
    // Setting the -1 already held and the out-of-range 3 both raise no events.
    w.picker->setItemIndex(-1);
    w.picker->setItemIndex(3);
    EXPECT_TRUE(w.events.isEmpty());
}

TEST(ImagePicker, ANegativeIndexIsStoredAsGivenAndChoosesNothing)
{
    ImageWindow w(3);
    w.picker->setItemIndex(1);
    w.events.clear();
    // -3 is kept as given, while ImageIndex reads -1, since no item matches it.
    w.picker->setItemIndex(-3);
    EXPECT_EQ(w.picker->ItemIndex(), -3);
    EXPECT_EQ(w.picker->ImageIndex(), -1);
    EXPECT_EQ(w.events, QStringList({"change -3", "select -3"}));
    // Down in the closed list starts at the first item.
    key(*w.picker, Qt::Key_Down);
    EXPECT_EQ(w.picker->ItemIndex(), 0);
}

TEST(ImagePicker, TheListOffersEveryItemItsFlagAside)
{
    ImageWindow w(3);
    std::vector<TImageItem> items = w.picker->Items().items();
    // The item's Enabled flag is cleared, yet End in the popup still lands on it at index 2.
    items[2].Enabled = false;
    w.picker->Items().Assign(std::move(items));
    w.open();
    w.popupKey(Qt::Key_End);
    EXPECT_EQ(w.picker->ItemIndex(), 2);
    EXPECT_EQ(w.picker->ItemSelector()->ItemIndex(), 2);
}

TEST(ImagePicker, AddsOneItemPerImageOfTheList)
{
    ImageWindow none;
    // With the image list taken away, adding from it adds nothing.
    none.picker->setImages(nullptr);
    none.picker->AddImagesFromImageList();
    EXPECT_EQ(none.picker->Items().Count(), 0);
    ImageWindow three(3);
    ASSERT_EQ(three.picker->Items().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three.picker->Items().at(i).ImageIndex, i);
        EXPECT_TRUE(three.picker->Items().at(i).Caption.isEmpty());
    }
}

TEST(ImagePicker, UpAndDownMoveByRowsWithFourColumns)
{
    ImageWindow w(10);
    w.picker->setColumns(4);
    w.picker->setItemIndex(5);
    w.open();
    // With 10 items in four columns the rows are 0-3, 4-7 and 8-9, so Up from 5 goes to 1, and a
    // second Up stays in the top row.
    w.popupKey(Qt::Key_Up);
    EXPECT_EQ(w.picker->ItemIndex(), 1);
    w.popupKey(Qt::Key_Up);
    EXPECT_EQ(w.picker->ItemIndex(), 1);
    // Down goes 1 to 5 to 9, and a third Down stays at 9 because no row lies below it.
    w.popupKey(Qt::Key_Down);
    w.popupKey(Qt::Key_Down);
    EXPECT_EQ(w.picker->ItemIndex(), 9);
    w.popupKey(Qt::Key_Down);
    EXPECT_EQ(w.picker->ItemIndex(), 9);
    w.popupKey(Qt::Key_Left);
    EXPECT_EQ(w.picker->ItemIndex(), 8);
    EXPECT_TRUE(w.picker->DroppedDown());
    // The popup is the grid: four items a row.
    const QRect first = w.picker->ItemSelector()->Panel().ItemRect(0);
    EXPECT_EQ(w.picker->ItemSelector()->Panel().ItemRect(4).top(), first.bottom() + 1);
    // Escape brings back the 5 chosen before the popup opened.
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(w.picker->ItemIndex(), 5);
}

TEST(ImagePicker, ColumnsAreKeptAsGivenAndUpAndDownStepByThem)
{
    struct Case {
        int columns;
        int afterDown;
    };
    // Trace of Down from 4: with 0 columns it stays at 4, with 1 column it goes to 5, and with 4
    // columns it goes to 8.
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{4, 8}}) {
        ImageWindow w(10);
        w.picker->setColumns(c.columns);
        EXPECT_EQ(w.picker->Columns(), c.columns);
        w.picker->setItemIndex(4);
        w.open();
        w.popupKey(Qt::Key_Down);
        EXPECT_EQ(w.picker->ItemIndex(), c.afterDown) << c.columns;
        w.popupKey(Qt::Key_Escape);
    }
}

TEST(ImagePicker, EscapeRaisesOnDropUpBeforeTheChoiceComesBack)
{
    ImageWindow w(6);
    w.picker->setItemIndex(2);
    w.picker->OnDropUp = [&w](QObject *, bool cancelled) {
        w.events << QStringLiteral("drop up %1 at %2").arg(cancelled).arg(w.picker->ItemIndex());
    };
    w.open();
    w.popupKey(Qt::Key_Right);
    ASSERT_EQ(w.picker->ItemIndex(), 3);
    w.events.clear();
    w.popupKey(Qt::Key_Escape);
    // OnDropUp reports the cancel while the index is still 3, and only then does the choice go
    // back to 2 with both events.
    EXPECT_EQ(w.events, QStringList({"drop up 1 at 3", "change 2", "select 2"}));
}

// Every column and row of the list shows whole inside the popup's border,
// between its header and footer; a popup too low for the rows gives the
// scroll bar room beside the columns.
TEST(ImagePicker, ThePopupShowsEveryColumnWholeAndEveryRowItHasRoomFor)
{
    // Four runs: with and without strips, each with the default height and with a limited one.
    for (const bool strips : {false, true}) {
        for (const bool limited : {false, true}) {
            SCOPED_TRACE(std::string(strips ? "header and footer" : "no strips") + (limited ? ", limited" : ""));
            ImageWindow w(20);
            w.picker->setColumns(4);
            w.picker->DropDownHeader().setVisible(strips);
            w.picker->DropDownFooter().setVisible(strips);
            w.open();
            const TExCustomItemSelector &list = *w.picker->ItemSelector();
            const QSize panel = list.PanelSize();
            if (limited) {
                w.popupKey(Qt::Key_Escape);
                // Lower than the rows once the strips took their room.
                w.picker->setDropDownHeight(panel.height() + 2);
                w.picker->setDropDownWidth(1);
                w.picker->setDropDownWidth(0);
                w.open();
            }
            ASSERT_TRUE(w.picker->DroppedDown());
            EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
            EXPECT_EQ(list.verticalScrollBar()->isVisible(), limited && strips);
            // In every run the viewport is at least as wide as the panel, so the scroll bar is
            // given room beside the columns and no column is cut.
            EXPECT_GE(list.viewport()->width(), panel.width());
            if (!limited) {
                EXPECT_GE(list.viewport()->height(), panel.height());
            }
        }
    }
}

// The wheel over the closed control moves the list as the last opening
// filled it: before any opening there is nothing to move to.
TEST(ImagePicker, TheWheelOverTheClosedControlMovesTheListOfTheLastOpening)
{
    ImageWindow w(3);
    const auto wheelDown = [&] {
        const QPointF at(5, 5);
        // An angle delta of -120 is one notch of the wheel turned down.
        QWheelEvent event(at, w.picker->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.picker, &event);
    };
    // Before the first opening the wheel changes nothing and raises nothing.
    wheelDown();
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_TRUE(w.events.isEmpty());
    w.open();
    w.popupKey(Qt::Key_Escape);
    ASSERT_FALSE(w.picker->DroppedDown());
    // After one opening, two notches step from no choice to item 0 and then to item 1, each
    // raising change and select.
    wheelDown();
    wheelDown();
    EXPECT_EQ(w.picker->ItemIndex(), 1);
    EXPECT_EQ(w.events, QStringList({"change 0", "select 0", "change 1", "select 1"}));
}

// Escape on the closed control closes nothing: a choice made since the
// last opening stays.
TEST(ImagePicker, EscapeOnTheClosedControlKeepsAChoiceMadeSinceTheOpening)
{
    ImageWindow w(3);
    w.open();
    w.popupKey(Qt::Key_Escape);
    ASSERT_FALSE(w.picker->DroppedDown());
    const QPointF at(5, 5);
    QWheelEvent wheel(at, w.picker->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.picker, &wheel);
    ASSERT_EQ(w.picker->ItemIndex(), 0);
    // Escape on the closed control keeps the 0 the wheel chose.
    key(*w.picker, Qt::Key_Escape);
    EXPECT_EQ(w.picker->ItemIndex(), 0);
}

// The list is filled at the first opening: a key typed before it searches
// an empty list, one typed after it the list of that opening.
TEST(ImagePicker, TypedKeysSearchTheListFromTheFirstOpeningOn)
{
    for (const bool openedBefore : {false, true}) {
        ImageWindow w(3);
        const char *captions[] = {"Red", "Green", "Blue"};
        // Captions are set before any opening, so only the opening decides whether the search sees
        // them.
        for (int i = 0; i < 3; ++i)
            w.picker->Items().Update(i, [&](TImageItem &item) { item.Caption = QString::fromLatin1(captions[i]); });
        if (openedBefore) {
            w.open();
            w.popupKey(Qt::Key_Escape);
        }
        w.events.clear();
        // The key carries the text "g", so the search looks for the caption starting with g:
        // Green, item 1.
        key(*w.picker, Qt::Key_G, QStringLiteral("g"));
        EXPECT_EQ(w.picker->ItemIndex(), openedBefore ? 1 : -1) << openedBefore;
        EXPECT_EQ(w.events, openedBefore ? QStringList({"change 1", "select 1"}) : QStringList()) << openedBefore;
    }
}

// A key typed on the closed picker searches the items as they are, not as
// the last opening listed them.
TEST(ImagePicker, TypedKeysSearchTheItemsChangedSinceTheOpening)
{
    ImageWindow w(3);
    const char *captions[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i)
        w.picker->Items().Update(i, [&](TImageItem &item) { item.Caption = QString::fromLatin1(captions[i]); });
    w.open();
    w.popupKey(Qt::Key_Escape);
    w.picker->Items().Update(1, [](TImageItem &item) { item.Caption = QStringLiteral("Violet"); });
    w.picker->Items().Update(2, [](TImageItem &item) { item.Caption = QStringLiteral("Grey"); });
    // With Green renamed Violet and Blue renamed Grey, g finds Grey at item 2.
    key(*w.picker, Qt::Key_G, QStringLiteral("g"));
    EXPECT_EQ(w.picker->ItemIndex(), 2);
}

// Shift pressed for a capital adds nothing to the list search.
TEST(ImagePicker, ShiftPressedForACapitalLeavesTheSearchAsItWas)
{
    ImageWindow w(3);
    const char *captions[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i)
        w.picker->Items().Update(i, [&](TImageItem &item) { item.Caption = QString::fromLatin1(captions[i]); });
    w.open();
    // Shift alone adds nothing to the search, so the G that follows finds Green at item 1.
    key(*w.picker->DropDownForm(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
    key(*w.picker->DropDownForm(), Qt::Key_G, QStringLiteral("G"), Qt::ShiftModifier);
    EXPECT_EQ(w.picker->ItemIndex(), 1);
}

// The picker hands its ShowHint to its list at each opening: the items'
// hints show only while it is set.
TEST(ImagePicker, ItemHintsShowOnlyWhileShowHintIsSet)
{
    for (const bool show : {false, true}) {
        ImageWindow w;
        // The fields are the caption, image index -1, no image and the hint text "first".
        w.picker->Items().Add({QStringLiteral("One"), -1, QImage(), QStringLiteral("first")});
        w.picker->setShowHint(show);
        w.open();
        TCustomItemSelector &panel = w.picker->ItemSelector()->Panel();
        // Moving onto item 0 makes it the hot item, and the tooltip is then read from the panel.
        editortest::moveTo(panel, panel.ItemRect(0).center());
        EXPECT_EQ(panel.ItemHot(), 0);
        EXPECT_EQ(panel.toolTip(), show ? QStringLiteral("first") : QString()) << show;
    }
}

TEST(ImagePicker, EnterOnTheClosedControlRaisesOnSelect)
{
    ImageWindow w(3);
    w.picker->setItemIndex(1);
    w.events.clear();
    // Enter raises only OnSelect: the index stays the same and nothing opens.
    key(*w.picker, Qt::Key_Return);
    EXPECT_EQ(w.events, QStringList({"select 1"}));
    EXPECT_EQ(w.picker->ItemIndex(), 1);
    EXPECT_FALSE(w.picker->DroppedDown());
}

TEST(ImagePicker, TheChosenImageShowsCentredInTheEdit)
{
    ImageWindow w;
    TImageItem item;
    item.Image = solid({10, 10}, Qt::red);
    // A picture without a transparent colour shows every pixel.
    item.Image.setPixelColor(0, 9, Qt::blue);
    w.picker->Items().Add(item);
    // Focus moves to another edit, so the picker is shot while it is not focused.
    auto *other = new QLineEdit(&w.window);
    other->move(50, 200);
    other->show();
    other->setFocus();
    settle();
    w.picker->setItemIndex(0);
    const QImage image = editortest::shot(*w.picker);
    const TRect r = w.picker->EditRect();
    // The 10 px picture is centred: half of the room left over in the edit rect goes on each side,
    // in both directions.
    const int left = r.Left + (r.Width() - 10) / 2;
    const int top = r.Top + (r.Height() - 10) / 2;
    EXPECT_EQ(pixel(image, left, top), 0x0000FF);
    EXPECT_EQ(pixel(image, left + 9, top + 9), 0x0000FF);
    // The pixels just left and just right of that span differ, so the picture is drawn at its own
    // 10 px width, not stretched.
    EXPECT_NE(pixel(image, left - 1, top + 5), 0x0000FF);
    EXPECT_NE(pixel(image, left + 10, top + 5), 0x0000FF);
    EXPECT_EQ(pixel(image, left, top + 9), 0xFF0000);
    // The list shows it whole too.
    w.open();
    TCustomItemSelector &panel = w.picker->ItemSelector()->Panel();
    const QImage list = editortest::shot(panel);
    const QRect first = panel.ItemRect(0);
    // In an 18 px cell the 10 px picture starts (18 - 10) / 2 = 4 px in, so (4, 13) is its blue
    // bottom-left corner.
    ASSERT_EQ(first.size(), QSize(18, 18));
    EXPECT_EQ(pixel(list, first.left() + 4, first.top() + 4), 0x0000FF);
    EXPECT_EQ(pixel(list, first.left() + 4, first.top() + 13), 0xFF0000);
}

// The chosen image is drawn over every painting of the edit, also of one
// the caller lets the user type into.
TEST(ImagePicker, TheChosenImageShowsOverAnEditThatCanBeTypedIn)
{
    ImageWindow w;
    // Typing is turned on, and the picture must still be painted over the edit.
    w.picker->setEditorEnabled(true);
    TImageItem item;
    item.Image = solid({10, 10}, Qt::red);
    w.picker->Items().Add(item);
    w.picker->setItemIndex(0);
    const QImage image = editortest::shot(*w.picker);
    const TRect r = w.picker->EditRect();
    EXPECT_EQ(pixel(image, r.Left + r.Width() / 2, r.Top + r.Height() / 2), 0x0000FF);
}

TEST(ImagePicker, FolderImportAddsEveryEntryEmptyWhereNoPictureLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    ASSERT_TRUE(solid({8, 8}, Qt::green).save(folder.filePath(QStringLiteral("b.PNG")), "PNG"));
    ASSERT_TRUE(solid({8, 8}, Qt::blue).save(folder.filePath(QStringLiteral("a.bmp")), "BMP"));
    {
        QFile broken(folder.filePath(QStringLiteral("c.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The file has a .png name but does not load as a picture.
        broken.write("\x89PNG not really");
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("sub")));
    ImageWindow w;
    // The pattern matches every entry of the folder, and each one becomes an item.
    w.picker->AddImagesFromFolder(folder.filePath(QStringLiteral("*")), true);
    // ".", "..", a.bmp, b.PNG, c.png and sub.
    ASSERT_EQ(w.picker->Items().Count(), 6);
    // The dot entries, the file that does not load and the subfolder become items with no image
    // and no caption.
    for (const int empty : {0, 1, 4, 5}) {
        EXPECT_TRUE(w.picker->Items().at(empty).Image.isNull()) << empty;
        EXPECT_TRUE(w.picker->Items().at(empty).Caption.isEmpty()) << empty;
    }
    EXPECT_EQ(w.picker->Items().at(2).Caption, QStringLiteral("a.bmp"));
    EXPECT_EQ(w.picker->Items().at(3).Caption, QStringLiteral("b.PNG"));
    EXPECT_EQ(w.picker->Items().at(3).Image.size(), QSize(8, 8));
    // A folder that does not exist adds nothing.
    w.picker->AddImagesFromFolder(folder.filePath(QStringLiteral("missing/*.png")), true);
    EXPECT_EQ(w.picker->Items().Count(), 6);
}

} // namespace
