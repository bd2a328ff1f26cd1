/*
 * Exercises the colour picker drop-down inside a shown top-level window, driving it through its
 * setters, keys sent to the picker or its popup form, mouse presses, wheel turns and drags of the
 * popup footer's grip. Each test builds a ColorPickerWindow, whose OnSelect handler logs every
 * selection event with the item index at that moment. The logged events, together with ItemIndex,
 * SelectedColor and SelectedColorText, are checked after each step. Painting tests grab the closed
 * picker into an image and compare pixels with text drawn onto a blank shot by a TCanvas.
 */
#include "controls/dropdown/ColorPanels.h"
#include "controls/dropdown/ColorPickerDropDown.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/ExPopupStrip.h"

#include "controls/base/editors/EditorDrawing.h"
#include "controls/base/editors/EditorEvents.h"
#include "platform/draw/Canvas.h"
#include "platform/ui/WidgetColors.h"
#include "support/ManualIntervalTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::key;
using editortest::pixel;
using editortest::settle;

namespace {

// Fixture shared by every test. Members are initialised in declaration order, so the window and
// the timer must exist before the picker is created from them.
struct ColorPickerWindow {
    QWidget window;
    // The raw pointer is handed to the picker inside a unique_ptr below, so the picker owns the
    // timer; the test never deletes it.
    testsupport::ManualIntervalTimer *timer = new testsupport::ManualIntervalTimer;
    TExColorPickerDropDown *picker =
        TExCustomDropDown::create<TExColorPickerDropDown>(&window, std::unique_ptr<IntervalTimer>(timer));
    QStringList events;

    ColorPickerWindow()
    {
        // Records the picker's ItemIndex as it stands when OnSelect fires. This is why the tests
        // can tell a "select 0" from a "select -1" within one action.
        picker->OnSelect = [this](QObject *) { events << QStringLiteral("select %1").arg(picker->ItemIndex()); };
        window.resize(400, 300);
        picker->move(50, 40);
        window.show();
        window.activateWindow();
        picker->setFocus();
        // Lets pending show, activation and focus events run before a test starts, so key and
        // paint checks see a focused, laid-out control.
        settle();
    }
    void open()
    {
        // ShowDropDown only queues part of its work; settle runs it so DroppedDown and the popup's
        // size can be checked right after open.
        picker->ShowDropDown();
        settle();
    }
    // Keys sent while the picker is open go to its drop-down form, not to the picker itself.
    void popupKey(int code, const QString &text = {}) { key(*picker->DropDownForm(), code, text); }
};

// The footer's size grip, near its bottom right corner.
QPoint gripOf(const TExFooter &footer) { return {footer.width() - 4, footer.height() - 4}; }

// Drags the footer's size grip by the given distance.
void dragGrip(TExFooter &footer, QPoint by)
{
    // The grip point lies 4 pixels inside the footer's bottom right corner. On a 100 by 20 footer,
    // for example, it is at (96, 16).
    const QPoint grip = gripOf(footer);
    editortest::press(footer, grip);
    const QPoint to = grip + by;
    // The global position is the pressed point mapped to the screen plus the offset. Both the
    // local and the global coordinates therefore move by the same distance, as a real drag would.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), footer.mapToGlobal(QPointF(grip)) + QPointF(by), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&footer, &move);
    editortest::release(footer, to);
}

// AddDefaultColors appends rather than replaces, so two calls give 32 items. Setting a colour that
// appears twice picks the lower index.
TEST(ColorPicker, DefaultColoursTwiceAndRedChoosesTheFirst)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->AddDefaultColors();
    EXPECT_EQ(w.picker->Colors().Count(), 32);
    w.picker->setSelectedColor(0x0000FF);
    // Index 9 is where the test expects the first item captioned "Red" among the 32 items.
    EXPECT_EQ(w.picker->ItemIndex(), 9);
    EXPECT_EQ(w.picker->SelectedColorText(), QStringLiteral("Red"));
    EXPECT_EQ(w.events, QStringList({"select 9"}));
    // The caption wins over the format in the list style.
    w.picker->setColorValueText(cvtHex);
    EXPECT_EQ(w.picker->SelectedColorText(), QStringLiteral("Red"));
    // In the cube style the item caption is no longer used, and the hex value stands as the text.
    w.picker->setColorSelectionStyle(csColorCube);
    EXPECT_EQ(w.picker->SelectedColorText(), QStringLiteral("0000FF"));
}

// An index at or past Count, here 16 for one set of defaults, is dropped with no event. The
// current choice stays at 3.
TEST(ColorPicker, AnIndexPastTheColoursIsIgnored)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->setItemIndex(3);
    w.events.clear();
    w.picker->setItemIndex(16);
    EXPECT_EQ(w.picker->ItemIndex(), 3);
    EXPECT_TRUE(w.events.isEmpty());
    // The same index raises again.
    w.picker->setItemIndex(3);
    EXPECT_EQ(w.events, QStringList({"select 3"}));
}

// Hands the keyboard to another control of the picker's window.
void focusElsewhere(ColorPickerWindow &w)
{
    // The line edit is parented to the window, which owns and deletes it. Taking focus away leaves
    // the picker drawn in its unfocused look.
    auto *other = new QLineEdit(&w.window);
    other->move(50, 200);
    other->show();
    other->setFocus();
    settle();
}

// Checks the closed, unfocused picker's face. With no colour there is only the background. With a
// colour there is a black-framed box, and to its right the text in the chosen value format.
TEST(ColorPicker, TheEditShowsTheBoxAndTheTextOrNothing)
{
    ColorPickerWindow w;
    focusElsewhere(w);
    w.picker->resize(200, 22);
    QImage image = editortest::shot(*w.picker);
    const QImage blank = image;
    // No colour: neither box nor text.
    const TColor ground = pixel(image, 12, 11);
    for (int x = 4; x < 150; ++x)
        for (int y = 4; y < 18; ++y)
            ASSERT_EQ(pixel(image, x, y), ground) << x << "," << y;
    w.picker->setColorValueText(cvtHTML);
    w.picker->setSelectedColor(0x00FF00);
    image = editortest::shot(*w.picker);
    // The box at 1 + 4 across and 1 + (22 - 14) / 2 down, framed black.
    EXPECT_EQ(pixel(image, 5, 5), clBlack);
    // The box spans 14 pixels, from 5 to 18 inclusive in both directions, so both of these pixels
    // lie on its frame.
    EXPECT_EQ(pixel(image, 18, 18), clBlack);
    EXPECT_EQ(pixel(image, 11, 11), 0x00FF00);
    // Counts dark pixels right of the box. More than 20 shows that some text was drawn, without
    // fixing which glyphs.
    int ink = 0;
    for (int x = 23; x < 150; ++x)
        for (int y = 4; y < 18; ++y)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(w.picker->SelectedColorText(), QStringLiteral("#00FF00"));

    // The text is SelectedColorText in the control's font, single-line and
    // centred from 4 pixels right of the box to the button: drawn so on the
    // empty edit, it gives the same pixels.
    const TRect textRect = Rect(23, 1, 200 - w.picker->DropDownButtonWidth() - 2, 22 - 2);
    // Builds the expected image by drawing the given text onto a copy of the blank shot, with the
    // picker's font and flags, on a clear brush.
    const auto drawnText = [&](const QString &text) {
        TRect r = textRect;
        QImage expected = blank;
        TCanvas canvas(&expected);
        setCanvasFont(canvas.Font(), w.picker->font(), clWindowText);
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        canvas.DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        return expected;
    };
    // Compares pixels only inside the text area; the box and the button are not part of this
    // comparison.
    const auto sameText = [&](const QImage &shown, const QImage &expected) {
        for (int x = textRect.Left; x < textRect.Right; ++x)
            for (int y = textRect.Top; y < textRect.Bottom; ++y)
                if (shown.pixel(x, y) != expected.pixel(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(sameText(image, drawnText(QStringLiteral("#00FF00"))));
    // Guards the comparison itself: a text differing in one character must give different pixels.
    EXPECT_FALSE(sameText(image, drawnText(QStringLiteral("#00FF01")))) << "the comparison sees the text";
    w.picker->setColorValueText(cvtHex);
    EXPECT_TRUE(sameText(editortest::shot(*w.picker), drawnText(QStringLiteral("00FF00"))));
    w.picker->setColorValueText(cvtNone);
    // With cvtNone the text area matches the blank shot, while the box is still drawn.
    EXPECT_TRUE(sameText(editortest::shot(*w.picker), blank)) << "the box alone";
}

// Away from the focus the text stands in the control's own colours.
// An "&" in the caption marks the character after it, as in the list's
// rows; the text the picker gives is the caption as it is.
TEST(ColorPicker, TheCaptionIsDrawnAsTheListDrawsItInTheControlsColours)
{
    ColorPickerWindow w;
    focusElsewhere(w);
    w.picker->resize(200, 22);
    // A yellow base and red text make the control's own colours recognisable, apart from the
    // window defaults.
    QPalette palette = w.picker->palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Text, Qt::red);
    w.picker->setPalette(palette);
    const QImage blank = editortest::shot(*w.picker);
    const QString caption = QStringLiteral("R&D blue");
    // The aggregate order is caption, colour, hint and enabled flag, as the other item literals in
    // this file use it.
    w.picker->Colors().Add({caption, 0xFF0000, QString(), true});
    w.picker->setItemIndex(0);
    ASSERT_EQ(w.picker->SelectedColorText(), caption);
    const QImage image = editortest::shot(*w.picker);
    const TRect textRect = Rect(23, 1, 200 - w.picker->DropDownButtonWidth() - 2, 22 - 2);
    // The prefix argument chooses between drawing "&" as a marker and drawing it literally
    // (DT_NOPREFIX). Only the first form is expected to match the picker.
    const auto drawn = [&](unsigned prefix) {
        QImage expected = blank;
        TCanvas canvas(&expected);
        setCanvasFont(canvas.Font(), w.picker->font(), clRed);
        canvas.Brush().setStyle(TBrushStyle::bsClear);
        TRect r = textRect;
        canvas.DrawText(caption, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | prefix);
        return expected;
    };
    const auto same = [&](const QImage &expected) {
        for (int x = textRect.Left; x < textRect.Right; ++x)
            for (int y = textRect.Top; y < textRect.Bottom; ++y)
                if (image.pixel(x, y) != expected.pixel(x, y))
                    return false;
        return true;
    };
    // A point just inside the text area's right end shows the yellow base, not a highlight.
    EXPECT_EQ(pixel(image, textRect.Right - 2, 11), clYellow);
    EXPECT_TRUE(same(drawn(0)));
    EXPECT_FALSE(same(drawn(DT_NOPREFIX)));
}

TEST(ColorPicker, TheBoxShowsEditOrNotAndItsTextStandsOnTheHighlightWhileFocused)
{
    // Runs once with the picker's editor off and once with it on. The colour box and the
    // highlighted text are expected in both.
    for (const bool editor : {false, true}) {
        ColorPickerWindow w;
        auto *other = new QLineEdit(&w.window);
        other->move(50, 200);
        other->show();
        w.picker->resize(200, 22);
        w.picker->setEditorEnabled(editor);
        w.picker->setColorValueText(cvtHTML);
        w.picker->setSelectedColor(0x00FF00);
        // Counts highlight-coloured pixels in the first part of the text area. Over 100 means the
        // text stands on a highlight; 0 means it does not.
        const auto highlighted = [&] {
            const TColor highlight = colorFor(*w.picker, clHighlight);
            const QImage image = editortest::shot(*w.picker);
            int count = 0;
            for (int x = 23; x < 60; ++x)
                for (int y = 4; y < 18; ++y)
                    count += pixel(image, x, y) == highlight;
            return count;
        };
        w.picker->setFocus();
        settle();
        ASSERT_TRUE(w.picker->hasFocus());
        // The box centre keeps the chosen colour while the picker has focus.
        EXPECT_EQ(pixel(editortest::shot(*w.picker), 11, 11), 0x00FF00) << editor;
        EXPECT_GT(highlighted(), 100) << editor;
        other->setFocus();
        settle();
        // Moving focus to the line edit removes the highlight.
        EXPECT_EQ(highlighted(), 0) << editor;
    }
}

TEST(ColorPicker, ACubeChoiceRaisesOnceOrTwiceWhenAnItemHasItsColour)
{
    // Without a white item, a cube click raises one event. With an item of that colour, the pick
    // first matches item 0, then the cube's choice clears the item, giving two events.
    for (const bool listed : {false, true}) {
        ColorPickerWindow w;
        if (listed)
            w.picker->Colors().Add({QStringLiteral("White"), clWhite, QString(), true});
        w.picker->setColorSelectionStyle(csColorCube);
        w.open();
        TExColorCubePanel *cube = w.picker->ColorCubePanel();
        ASSERT_NE(cube, nullptr);
        w.events.clear();
        // The point (91, 80) in the cube gives white, which is what the checks below expect.
        editortest::press(*cube, {91, 80});
        settle();
        EXPECT_EQ(w.picker->SelectedColor(), clWhite);
        EXPECT_EQ(w.picker->ItemIndex(), -1);
        EXPECT_FALSE(w.picker->DroppedDown());
        // In both cases the picker ends with the colour but no item chosen, and the popup closed.
        EXPECT_EQ(w.events, listed ? QStringList({"select 0", "select -1"}) : QStringList({"select -1"}));
    }
}

// The picker hands its ShowHint to its list at each opening: the colours'
// hints show only while it is set.
TEST(ColorPicker, ColourHintsShowOnlyWhileShowHintIsSet)
{
    // Runs with ShowHint off and on; the item carries the hint "warm".
    for (const bool show : {false, true}) {
        ColorPickerWindow w;
        w.picker->Colors().Add({QStringLiteral("Red"), 0x0000FF, QStringLiteral("warm"), true});
        w.picker->setShowHint(show);
        w.open();
        // The list's inner panel shows the hint once the mouse is over item 0 and that item is
        // hot.
        TCustomItemSelector &panel = w.picker->ItemSelector()->Panel();
        editortest::moveTo(panel, panel.ItemRect(0).center());
        EXPECT_EQ(panel.ItemHot(), 0);
        EXPECT_EQ(panel.toolTip(), show ? QStringLiteral("warm") : QString()) << show;
    }
}

// Each style keeps its panel once created. Switching away and back returns the same list and cube
// objects, not new ones.
TEST(ColorPicker, SwitchingStylesReusesThePanels)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    TExCustomItemSelector *list = w.picker->ItemSelector();
    ASSERT_NE(list, nullptr);
    w.picker->setColorSelectionStyle(csColorCube);
    TExColorCubePanel *cube = w.picker->ColorCubePanel();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(w.picker->DropDownControl(), cube);
    w.picker->setColorSelectionStyle(csList);
    w.picker->setColorSelectionStyle(csColorCube);
    EXPECT_EQ(w.picker->ItemSelector(), list);
    EXPECT_EQ(w.picker->ColorCubePanel(), cube);
    // The popup is the cube's size inside its border.
    w.open();
    // The cube panel is 182 by 160. The form adds a one-pixel border on each side, giving 184 by
    // 162.
    EXPECT_EQ(w.picker->DropDownForm()->size(), QSize(182 + 2, 160 + 2));
    EXPECT_TRUE(cube->isVisible());
    EXPECT_FALSE(list->isVisible());
    w.popupKey(Qt::Key_Escape);
}

// Escape restores both the item and the colour held at opening. If there was no choice, that means
// index -1 and clNone.
TEST(ColorPicker, CancelBringsBackTheItemAndTheColourNoneIncluded)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.open();
    // From no choice, the first Down selects item 0 and the second item 1. The picker follows the
    // list live while it stays open.
    w.popupKey(Qt::Key_Down);
    w.popupKey(Qt::Key_Down);
    EXPECT_EQ(w.picker->ItemIndex(), 1);
    EXPECT_EQ(w.picker->SelectedColor(), 0x000080);
    EXPECT_TRUE(w.picker->DroppedDown());
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_EQ(w.picker->SelectedColor(), clNone);

    // The same restore in the palette style, where the colour 0x123456 is in no palette box.
    w.picker->setColorSelectionStyle(csDiscrete);
    w.picker->setSelectedColor(0x123456);
    w.open();
    // Home moves to the palette's first box, which these tests show to be white.
    w.popupKey(Qt::Key_Home);
    EXPECT_EQ(w.picker->SelectedColor(), clWhite);
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(w.picker->SelectedColor(), 0x123456);
}

// On Escape the list style raises its choice again, even though the choice did not change. The
// palette, cube and spectrum styles raise only on a change, so they stay silent here.
TEST(ColorPicker, ACancelledListTellsItsChoiceAgainThePanelsOnlyAChange)
{
    struct Case {
        TColorSelectionStyle style;
        QStringList events;
    };
    // Each case pairs a style with the events expected from Escape after opening on item 9.
    const Case cases[] = {
        {csList, {"select 9"}},
        {csDiscrete, {}},
        {csColorCube, {}},
        {csSpectrum, {}},
    };
    for (const Case &c : cases) {
        ColorPickerWindow w;
        w.picker->AddDefaultColors();
        w.picker->setColorSelectionStyle(c.style);
        w.picker->setItemIndex(9);
        w.open();
        w.events.clear();
        w.popupKey(Qt::Key_Escape);
        EXPECT_FALSE(w.picker->DroppedDown());
        EXPECT_EQ(w.events, c.events) << int(c.style);
        EXPECT_EQ(w.picker->SelectedColor(), 0x0000FF) << int(c.style);
    }
}

// The first opening of the palette only hooks it. A later opening that moves the palette to the
// picker's colour reports that move as a choice, with no item chosen.
TEST(ColorPicker, APaletteOpenedOnAnotherOfItsColoursTellsItAsAChoice)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->setColorSelectionStyle(csDiscrete);
    w.open();
    w.popupKey(Qt::Key_Escape);
    // The first opening hooks the palette; a later one that moves it to the
    // drop-down's colour hears it.
    w.picker->setItemIndex(0);
    w.events.clear();
    w.open();
    EXPECT_TRUE(w.picker->DroppedDown());
    EXPECT_EQ(w.events, QStringList({"select -1"}));
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_EQ(w.picker->SelectedColor(), clBlack);
    // Item 0's colour is black. The palette's black box is index 1, so the palette lands there and
    // the picker's item index becomes -1.
    EXPECT_EQ(w.picker->ColorSelector()->ItemIndex(), 1);
    w.events.clear();
    w.popupKey(Qt::Key_Escape);
    EXPECT_TRUE(w.events.isEmpty());
    // Opened again on the same colour, the palette has nothing to tell.
    w.open();
    EXPECT_TRUE(w.events.isEmpty());
    w.popupKey(Qt::Key_Escape);
}

// Columns stores the value as given, 0 included. Down steps by the column count: with 0 it stays
// on 4, with 1 it goes 4 to 5, and with 4 it goes 4 to 8.
TEST(ColorPicker, ColumnsAreKeptAsGivenAndUpAndDownStepByThem)
{
    struct Case {
        int columns;
        int afterDown;
    };
    // Each case gives a column count and the index expected after one Down from item 4.
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{4, 8}}) {
        ColorPickerWindow w;
        w.picker->AddDefaultColors();
        w.picker->setColumns(c.columns);
        EXPECT_EQ(w.picker->Columns(), c.columns);
        w.picker->setItemIndex(4);
        w.open();
        w.events.clear();
        w.popupKey(Qt::Key_Down);
        EXPECT_EQ(w.picker->ItemIndex(), c.afterDown) << c.columns;
        EXPECT_EQ(w.events, QStringList({QStringLiteral("select %1").arg(c.afterDown)})) << c.columns;
        w.popupKey(Qt::Key_Escape);
    }
}

// Disabling an item does not hide it from the list or from setItemIndex. End still reaches the
// last of the 16 items.
TEST(ColorPicker, TheListOffersEveryColourItsFlagAside)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    std::vector<TColorItem> colors = w.picker->Colors().items();
    // items() gives a copy to change, and Assign installs the changed list as a whole.
    colors[15].Enabled = false;
    w.picker->Colors().Assign(std::move(colors));
    w.open();
    w.popupKey(Qt::Key_End);
    EXPECT_EQ(w.picker->ItemIndex(), 15);
    // A negative index other than -1 is stored as given. The colour remains the one chosen before,
    // which is white here.
    w.picker->setItemIndex(-2);
    EXPECT_EQ(w.picker->ItemIndex(), -2);
    EXPECT_EQ(w.picker->SelectedColor(), clWhite);
}

// Left and right step one box and up and down step ten, so the palette rows are ten boxes wide.
// Every move updates the picker's colour while the popup stays open.
TEST(ColorPicker, ThePaletteMovesByRowsWhileOpen)
{
    ColorPickerWindow w;
    w.picker->setColorSelectionStyle(csDiscrete);
    w.open();
    TCustomColorSelector *palette = w.picker->ColorSelector();
    ASSERT_NE(palette, nullptr);
    // The form is the palette plus a one-pixel border on each side: 165 by 84 becomes 167 by 86.
    EXPECT_EQ(palette->size(), QSize(165, 84));
    EXPECT_EQ(w.picker->DropDownForm()->size(), QSize(167, 86));
    // Three steps right end on box 2.
    w.popupKey(Qt::Key_Right);
    w.popupKey(Qt::Key_Right);
    w.popupKey(Qt::Key_Right);
    EXPECT_EQ(palette->ItemIndex(), 2);
    w.popupKey(Qt::Key_Up);
    EXPECT_EQ(palette->ItemIndex(), 2);
    // Up from the top row does nothing; Down adds one row of ten, moving from 2 to 12.
    w.popupKey(Qt::Key_Down);
    EXPECT_EQ(palette->ItemIndex(), 12);
    EXPECT_EQ(w.picker->SelectedColor(), palette->Items()[12].Color);
    EXPECT_TRUE(w.picker->DroppedDown());
    // A click chooses and closes.
    editortest::press(*palette, palette->ItemRect(1).center());
    settle();
    EXPECT_FALSE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->SelectedColor(), clBlack);
}

// Changes made through Colors().Update reach the list at once if it is open, and at the next
// opening otherwise.
TEST(ColorPicker, EveryEditOfTheColoursRefillsTheList)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.open();
    // Update edits one item in place via the callback, here item 0's caption.
    w.picker->Colors().Update(0, [](TColorItem &item) { item.Caption = QStringLiteral("Ink"); });
    EXPECT_EQ(w.picker->ItemSelector()->Items().at(0).Caption, QStringLiteral("Ink"));
    w.popupKey(Qt::Key_Escape);
    w.picker->Colors().Update(1, [](TColorItem &item) { item.Color = 0x010203; });
    w.open();
    EXPECT_EQ(w.picker->ItemSelector()->Items().at(1).Color, 0x010203);
}

// A colour no item has is named by its value, not by the caption of the
// item chosen before.
TEST(ColorPicker, AColourOfNoItemChoosesNone)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->setItemIndex(9);
    ASSERT_EQ(w.picker->SelectedColorText(), QStringLiteral("Red"));
    w.picker->setSelectedColor(0x123456);
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_NE(w.picker->SelectedColorText(), QStringLiteral("Red"));
}

// Cutting the items down to 3 drops the choice of item 15. The colour it gave stays, and it is
// then named by its value.
TEST(ColorPicker, ColoursCutBelowTheChoiceLeaveNoItemChosen)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->setItemIndex(15);
    // Copies the first three items, which are then assigned back as the whole list.
    std::vector<TColorItem> three(w.picker->Colors().items().begin(), w.picker->Colors().items().begin() + 3);
    w.picker->Colors().Assign(std::move(three));
    EXPECT_EQ(w.picker->ItemIndex(), -1);
    EXPECT_EQ(w.picker->SelectedColor(), clWhite);
    w.picker->setColorValueText(cvtHTML);
    EXPECT_EQ(w.picker->SelectedColorText(), QStringLiteral("#FFFFFF"));
}

// A typed character jumps to the first caption matching it, here item 6. Return closes the popup
// with that colour.
TEST(ColorPicker, ListKeysSearchTheCaptionsByTypedCharacters)
{
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.open();
    // The key carries both a code and its text. The search uses the text.
    w.popupKey(Qt::Key_T, QStringLiteral("t"));
    EXPECT_EQ(w.picker->ItemIndex(), 6);
    w.popupKey(Qt::Key_Return);
    EXPECT_FALSE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->SelectedColor(), 0x808000);
}

// The list is filled at the first opening: a key typed on the closed picker
// before it searches an empty list.
TEST(ColorPicker, ClosedKeysSearchTheListFromTheFirstOpeningOn)
{
    // Before any opening the list is empty, so 't' on the closed picker changes nothing. After one
    // opening it selects item 6 and raises the event.
    for (const bool openedBefore : {false, true}) {
        ColorPickerWindow w;
        w.picker->AddDefaultColors();
        if (openedBefore) {
            w.open();
            w.popupKey(Qt::Key_Escape);
        }
        w.events.clear();
        key(*w.picker, Qt::Key_T, QStringLiteral("t"));
        EXPECT_EQ(w.picker->ItemIndex(), openedBefore ? 6 : -1) << openedBefore;
        EXPECT_EQ(w.events, openedBefore ? QStringList{QStringLiteral("select 6")} : QStringList()) << openedBefore;
    }
}

} // namespace

namespace {

// The list's popup opens again at the size the user dragged it to, until
// the style changes.
TEST(ColorPicker, TheListsPopupKeepsTheSizeDraggedToUntilTheStyleChanges)
{
    // The list popup keeps the size dragged to across closing and reopening. A round trip through
    // another style brings back its opened size.
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.picker->DropDownFooter().setVisible(true);
    w.open();
    ASSERT_TRUE(w.picker->DroppedDown());
    QWidget &popup = *w.picker->DropDownForm();
    const QSize opened = popup.size();
    // A drag of 40 by 30 grows the popup by exactly that amount, so the grip resizes it one to
    // one.
    dragGrip(*w.picker->DropDownForm()->Footer(), {40, 30});
    ASSERT_EQ(popup.size(), opened + QSize(40, 30));
    w.popupKey(Qt::Key_Return);
    ASSERT_FALSE(w.picker->DroppedDown());
    w.open();
    EXPECT_EQ(popup.size(), opened + QSize(40, 30));
    w.popupKey(Qt::Key_Escape);
    // Switching to the palette style and back drops the remembered list size.
    w.picker->setColorSelectionStyle(csDiscrete);
    w.picker->setColorSelectionStyle(csList);
    w.open();
    EXPECT_EQ(popup.size(), opened);
}

// A palette opened after the list stands at its own size, whatever size the
// list's popup closed at: its popup cannot be sized by the user.
TEST(ColorPicker, APaletteOpenedAfterTheListShowsWhole)
{
    // First records the palette popup's size in a fresh picker. The block ends that picker and
    // window before the second picker is built.
    QSize own;
    {
        ColorPickerWindow w;
        w.picker->setColorSelectionStyle(csDiscrete);
        w.open();
        ASSERT_TRUE(w.picker->DroppedDown());
        own = w.picker->DropDownForm()->size();
    }
    ColorPickerWindow w;
    w.picker->AddDefaultColors();
    w.open();
    ASSERT_TRUE(w.picker->DroppedDown());
    w.popupKey(Qt::Key_Return);
    w.picker->setColorSelectionStyle(csDiscrete);
    w.open();
    ASSERT_TRUE(w.picker->DroppedDown());
    EXPECT_EQ(w.picker->DropDownForm()->size(), own);
}

// The footer's grip zone exists only in the list style. In the other styles a drag over the same
// point leaves the popup size unchanged.
TEST(ColorPicker, OnlyTheListsPopupGrowsByTheFootersGrip)
{
    struct Case {
        TColorSelectionStyle style;
        bool grows;
    };
    for (const Case c :
         {Case{csList, true}, Case{csDiscrete, false}, Case{csColorCube, false}, Case{csSpectrum, false}}) {
        SCOPED_TRACE(int(c.style));
        ColorPickerWindow w;
        w.picker->setColorSelectionStyle(c.style);
        w.picker->DropDownFooter().setVisible(true);
        w.open();
        ASSERT_TRUE(w.picker->DroppedDown());
        QWidget &popup = *w.picker->DropDownForm();
        const QSize opened = popup.size();
        TExFooter &footer = *w.picker->DropDownForm()->Footer();
        // inGripZone is expected to be true at the grip point only when the popup can grow.
        EXPECT_EQ(footer.inGripZone(gripOf(footer)), c.grows);
        dragGrip(footer, {40, 30});
        EXPECT_EQ(popup.size(), c.grows ? opened + QSize(40, 30) : opened);
    }
}

} // namespace

namespace {

// Builds a vertical wheel event at (5, 5) in the widget. A delta of -120 is one notch turned down.
QWheelEvent wheelTurn(QWidget &over, int delta)
{
    // The empty QPoint is the pixel delta, so only the angle delta counts. The final false means
    // the direction is not inverted.
    return QWheelEvent(QPointF(5, 5), over.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

// Escape puts the palette back on the colour of the opening too: the closed
// keys move on from it, and the next opening finds it there.
TEST(ColorPicker, EscapePutsThePaletteBackOnTheOpeningsColour)
{
    // Escape also returns the palette to the box of the colour held at opening. Closed keys then
    // move on from there, and the next opening finds the palette already on it and raises nothing.
    ColorPickerWindow w;
    w.picker->setColorSelectionStyle(csDiscrete);
    w.picker->setSelectedColor(clWhite);
    w.open();
    w.popupKey(Qt::Key_Right);
    w.popupKey(Qt::Key_Right);
    w.popupKey(Qt::Key_Escape);
    ASSERT_FALSE(w.picker->DroppedDown());
    // Starting from white and moving right twice, Escape puts the palette back on box 0, which is
    // white.
    EXPECT_EQ(w.picker->ColorSelector()->ItemIndex(), 0);
    w.events.clear();
    w.open();
    EXPECT_TRUE(w.events.isEmpty());
    w.popupKey(Qt::Key_Escape);
    // Down on the closed picker steps one box on from white, to box 1, which is black.
    key(*w.picker, Qt::Key_Down);
    EXPECT_EQ(w.picker->SelectedColor(), clBlack);
}

// A closed picker's page keys and wheel move on from the colour it shows,
// whoever chose it: the keys, the program or a cancel.
TEST(ColorPicker, TheClosedListAndPaletteMoveOnFromTheColourShown)
{
    // Cases give the style, how the shown colour was chosen, and whether to move by Page Down or
    // by one wheel notch.
    enum Move { PageDown, WheelDown };
    struct Case {
        const char *name;
        TColorSelectionStyle style;
        std::function<void(ColorPickerWindow &)> choose;
        Move move;
    };
    const Case cases[] = {
        {"arrows", csList,
         [](ColorPickerWindow &w) {
             for (int i = 0; i < 4; ++i)
                 key(*w.picker, Qt::Key_Down);
         },
         PageDown},
        {"program", csList, [](ColorPickerWindow &w) { w.picker->setItemIndex(10); }, WheelDown},
        {"cancel", csList,
         [](ColorPickerWindow &w) {
             w.picker->setItemIndex(2);
             w.open();
             w.popupKey(Qt::Key_Down);
             w.popupKey(Qt::Key_Down);
             w.popupKey(Qt::Key_Escape);
         },
         WheelDown},
        {"palette, program", csDiscrete, [](ColorPickerWindow &w) { w.picker->setSelectedColor(clBlack); }, WheelDown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColorPickerWindow w;
        w.picker->AddDefaultColors();
        w.picker->setColorSelectionStyle(c.style);
        // An opening fills the list and hooks the palette; the popup closes
        // on another colour than the one chosen next.
        w.open();
        w.popupKey(Qt::Key_Home);
        w.popupKey(Qt::Key_Return);
        ASSERT_FALSE(w.picker->DroppedDown());
        c.choose(w);
        ASSERT_FALSE(w.picker->DroppedDown());
        const auto shown = [&] {
            if (c.style == csList)
                return w.picker->ItemIndex();
            const TColorBoxItems &boxes = w.picker->ColorSelector()->Items();
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].Color == w.picker->SelectedColor())
                    return int(i);
            return -1;
        };
        const int from = shown();
        // Page Down steps by the list's visible item count. A wheel notch steps by one.
        const int step = c.move == PageDown ? w.picker->ItemSelector()->GetVisibleItemCount() : 1;
        if (c.move == PageDown) {
            key(*w.picker, Qt::Key_PageDown);
        } else {
            // A wheel turn down moves forward by one item or box.
            QWheelEvent turn = wheelTurn(*w.picker, -120);
            QApplication::sendEvent(w.picker, &turn);
        }
        // The move starts from what was shown after choose, not from the Home item the popup
        // closed on before.
        EXPECT_EQ(shown(), from + step);
    }
}

} // namespace
