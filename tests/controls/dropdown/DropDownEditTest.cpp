/*
 * Tests of the drop-down edit, its arrow button holder, its side label and its popup form, built
 * on the DropDownWindow fixture and on a local Dialog host. Each test makes a fresh window, then
 * drives it with synthetic key, mouse, wheel, shortcut-override and input-method events. It checks
 * the resulting geometry, text, selection, modified mark, handler calls or painted pixels. Tests
 * that depend on the visual theme install a FakeThemeLibrary before the window is made and read
 * back the draws it recorded. The fixture's log, popup() and popupKey() stand for the handler
 * trail, the open popup form and keys sent to that form.
 */
#include "DropDownFixture.h"
#include "paint/FramedBands.h"

#include "controls/dropdown/DropDownButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ThemeService.h"
#include "platform/draw/Fonts.h"
#include "support/FakeThemeLibrary.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <optional>

using namespace controls;
using namespace dropdowntest;
using editortest::pixel;
using editortest::shot;
using platform::TColor;

namespace {

TEST(DropDownButton, StandsInsideTheRightEdgeOfTheClientArea)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    TDropDownEditButton &button = *d.DropDownButton();
    // The inset is added to both coordinates because the holder's geometry is in widget
    // coordinates, while the numbers in the comment below are client-area ones.
    const int inset = w.dropDown->frameInset();
    // At 200 x 21: x 200 - 16 - 4 = 180 of the client area, 16 wide, 17
    // high, while the width reads 17; the text ends at 196 - 16 - 3.
    EXPECT_EQ(button.geometry(), QRect(180 + inset, inset, 16, 17));
    // The arrow fills its holder from the holder's origin, so its own geometry carries no inset.
    EXPECT_EQ(button.Button().geometry(), QRect(0, 0, 16, 17));
    EXPECT_EQ(d.DropDownButtonWidth(), 17);
    EXPECT_EQ(d.EditRect().Right, 177);
    // The text area starts one pixel in from the client area's left edge.
    EXPECT_EQ(d.EditRect().Left, 1);
    // A long text never runs under the button.
    d.setText(QString(80, u'W'));
    d.setCursorPosition(80);
    // The image is thrown away; the shot is taken only so the edit is painted before the caret
    // rectangle is read and compared with the button's left x.
    shot(d);
    EXPECT_LE(d.inputMethodQuery(Qt::ImCursorRectangle).toRect().right(), button.x());

    d.setDropDownButtonWidth(25);
    // With width 25 the holder moves to 200 - 25 - 4 = 171 plus the inset, so the 4-pixel gap at
    // the right stays and the height stays 17.
    EXPECT_EQ(button.geometry(), QRect(200 - 25 - 4 + inset, inset, 25, 17));
    // 196 - 25 - 3 = 168: the text's right end moves left by the same 9 pixels the button grew.
    EXPECT_EQ(d.EditRect().Right, 196 - 25 - 3);
    // The holder keeps its own width whatever it is given.
    button.resize(40, 17);
    EXPECT_EQ(button.width(), 25);
}

TEST(DropDownButton, PressMoveOffAndReleaseStillOpens)
{
    DropDownWindow w;
    QWidget &arrow = w.dropDown->DropDownButton()->Button();
    editortest::press(arrow, {8, 8});
    // The move carries the left button, so it is a drag off the arrow rather than a hover, and the
    // popup must still be closed at this point.
    editortest::moveTo(arrow, {-60, 30}, Qt::LeftButton);
    EXPECT_FALSE(w.dropDown->DroppedDown());
    // The release lands outside the arrow, yet it is the release that opens the popup.
    editortest::release(arrow, {-60, 30});
    EXPECT_TRUE(w.dropDown->DroppedDown());
}

TEST(DropDownButton, DrawsTheThemedArrowInItsState)
{
    testsupport::FakeThemeLibrary theme;
    // The fake library records every themed draw in drawn, so each state can be read back as the
    // part and state numbers passed to it.
    theme.install();
    DropDownWindow w;
    TExDropDownSpeedButton &arrow = w.dropDown->DropDownButton()->Button();
    struct Case {
        const char *what;
        std::function<void()> act;
        int state;
    };
    // The cases run in order and each builds on the one before it. Hot enters the arrow and
    // pressed presses it. Read-only releases that press, closes the popup the release opened and
    // sets read-only. Disabled clears read-only and then disables the edit, and both of the last
    // two draw state 4.
    const Case cases[] = {
        {"normal", [] {}, 1},
        {"hot", [&] { editortest::enter(arrow); }, 2},
        {"pressed",
         [&] {
             editortest::press(arrow, {8, 8});
         },
         3},
        {"read-only",
         [&] {
             editortest::release(arrow, {8, 8});
             // The release just before this opens the popup, as the press-and-release test shows,
             // so the popup is closed before the next states are drawn.
             w.dropDown->HideDropDown(false);
             w.dropDown->setReadOnly(true);
         },
         4},
        {"disabled",
         [&] {
             w.dropDown->setReadOnly(false);
             w.dropDown->setEnabled(false);
         },
         4},
    };
    for (const Case &c : cases) {
        c.act();
        // The list is cleared after the action, so only the paintFace call below is counted, and
        // it must draw exactly once.
        theme.drawn.clear();
        arrow.paintFace();
        ASSERT_EQ(theme.drawn.size(), 1u) << c.what;
        EXPECT_EQ(theme.drawn[0].classList, QStringLiteral("combobox")) << c.what;
        EXPECT_EQ(theme.drawn[0].part, 1) << c.what;
        EXPECT_EQ(theme.drawn[0].state, c.state) << c.what;
        // The themed rectangle starts one pixel above the arrow and is 17 x 18, one pixel larger
        // each way than the 16 x 17 arrow.
        EXPECT_EQ(theme.drawn[0].rect, platform::Rect(0, -1, 17, 18)) << c.what;
    }
}

TEST(DropDownButton, DrawsTheClassicArrowWithoutATheme)
{
    DropDownWindow w;
    TExDropDownSpeedButton &arrow = w.dropDown->DropDownButton()->Button();
    // With no theme installed, the face shows the arrow's black at the centre (8, 8), white at (1,
    // 1) and the button face colour at (0, 5).
    QImage face = arrow.paintFace();
    EXPECT_EQ(pixel(face, 8, 8), platform::clBlack);
    EXPECT_EQ(pixel(face, 1, 1), platform::clWhite);
    EXPECT_EQ(pixel(face, 0, 5), platform::ColorToRGB(platform::clBtnFace));
    // Black whatever the state: the classic look has no disabled arrow.
    w.dropDown->setReadOnly(true);
    EXPECT_EQ(pixel(arrow.paintFace(), 8, 8), platform::clBlack);
    w.dropDown->setEnabled(false);
    EXPECT_EQ(pixel(arrow.paintFace(), 8, 8), platform::clBlack);
}

// The plain push-button look places its glyph by whether a caption stands
// beside it: two pixels in from the face's inside, or in its middle; the
// flat look puts it at the inside's corner on the button face.
TEST(DropDownButton, APushButtonPlacesItsGlyphByItsLook)
{
    const QColor red(255, 0, 0);
    QImage picture(10, 8, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(0, 7, Qt::white);
    // The red 8 x 6 inside is what the test looks for on the painted face, so the white border
    // around it, which may blend into the face, never counts.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 9; ++x)
            picture.setPixelColor(x, y, red);
    // Every pure red pixel is united into one bounding rectangle; an empty QRect means no red was
    // painted at all.
    const auto redBox = [&](const QImage &face) {
        QRect box;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y) == red)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    struct Case {
        const char *what;
        bool themed;
        bool flat;
        bool caption;
        bool pressed;
        QRect glyph; // the red inside of the picture, one pixel in
    };
    // A 60 x 22 face: inside (2, 2)-(58, 20), the picture 10 x 8.
    const Case cases[] = {
        {"themed beside a caption", true, false, true, false, QRect(5, 8, 8, 6)},
        {"themed beside a caption, pressed", true, false, true, true, QRect(6, 9, 8, 6)},
        {"themed alone", true, false, false, false, QRect(26, 8, 8, 6)},
        {"flat", false, true, true, false, QRect(4, 4, 8, 6)},
    };
    // In the themed cases the picture's left is 2 + 2 = 4 beside a caption and 2 + (56 - 10) / 2 =
    // 25 alone, and its top is 2 + (18 - 8) / 2 = 7. The red therefore begins one pixel further,
    // at x 5 or 26 and y 8, and a press shifts it one pixel right and down.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The optional holds a fake theme only for the themed cases, and it is created before the
        // holder and its button.
        std::optional<testsupport::FakeThemeLibrary> theme;
        if (c.themed) {
            theme.emplace();
            theme->install();
        }
        // The holder has no parent, so the push-button look is tested on its own, outside any
        // drop-down.
        TDropDownEditButton holder(nullptr);
        TExDropDownSpeedButton &button = holder.Button();
        button.setButtonStyle(TButtonStyle::bsButton);
        button.setGeometry(0, 0, 60, 22);
        button.setFlat(c.flat);
        button.setGlyph(platform::TBitmap(picture));
        if (c.caption)
            button.setCaption(QStringLiteral("Go"));
        if (c.pressed)
            editortest::press(button, {30, 10});
        const QImage face = button.paintFace();
        EXPECT_EQ(redBox(face), c.glyph);
        if (c.flat) {
            // (3, 3) lies inside the face, above and left of the red, and shows the flat look's
            // button face colour.
            EXPECT_EQ(pixel(face, 3, 3), platform::ColorToRGB(platform::clBtnFace));
        }
        if (c.themed) {
            ASSERT_FALSE(theme->drawn.empty());
            EXPECT_EQ(theme->drawn.back().classList, QStringLiteral("button"));
            // The themed button rectangle is one pixel larger each way than the 60 x 22 geometry.
            EXPECT_EQ(theme->drawn.back().rect, platform::Rect(0, 0, 61, 23));
        }
        if (c.caption && c.themed && !c.pressed) {
            // The caption begins two pixels after the picture: nothing of it
            // between the picture and there.
            for (int y = 0; y < face.height(); ++y)
                for (int x = c.glyph.right() + 2; x < c.glyph.right() + 4; ++x)
                    EXPECT_EQ(pixel(face, x, y), platform::ColorToRGB(platform::clBtnFace)) << x << "," << y;
        }
    }
}

TEST(DropDownButton, CustomColoursFollowHotAndPressed)
{
    DropDownWindow w;
    TDropDownEditButton &button = *w.dropDown->DropDownButton();
    button.ButtonColor = platform::RGB(200, 200, 200);
    button.ButtonColorHot = platform::RGB(250, 220, 150);
    button.ButtonColorDown = platform::RGB(240, 160, 60);
    button.ButtonTextColor = platform::clBlack;
    button.ButtonTextColorHot = platform::clNavy;
    button.ButtonTextColorDown = platform::clMaroon;
    w.dropDown->setBorderColor(platform::clRed);
    TExDropDownSpeedButton &arrow = button.Button();
    QImage face = arrow.paintFace();
    // (12, 3) is background right of and above the arrow, (8, 8) is the arrow itself and (0, 5) is
    // the left edge, which takes the edit's border colour.
    EXPECT_EQ(pixel(face, 12, 3), button.ButtonColor);
    EXPECT_EQ(pixel(face, 0, 5), platform::clRed);
    EXPECT_EQ(pixel(face, 8, 8), platform::clBlack);
    // Hovering switches both the background and the arrow to the hot colours, and the press after
    // it switches them to the down colours.
    editortest::enter(arrow);
    face = arrow.paintFace();
    EXPECT_EQ(pixel(face, 12, 3), button.ButtonColorHot);
    EXPECT_EQ(pixel(face, 8, 8), platform::clNavy);
    editortest::press(arrow, {8, 8});
    face = arrow.paintFace();
    EXPECT_EQ(pixel(face, 12, 3), button.ButtonColorDown);
    EXPECT_EQ(pixel(face, 8, 8), platform::clMaroon);
}

TEST(DropDownEdit, LabelStandsAtEachOfItsFifteenPlaces)
{
    // An edit at (100, 50) of 200 x 21; a label of 30 x 13 whose caption is
    // 28 wide; margin 4.
    const QRect edit(100, 50, 200, 21);
    using P = TLabelPosition;
    const struct {
        P position;
        QPoint at;
    } cases[] = {
        {P::lpLeftTop, {68, 50}},        {P::lpLeftCenter, {68, 54}},     {P::lpLeftBottom, {68, 58}},
        {P::lpTopLeft, {100, 33}},       {P::lpBottomLeft, {100, 75}},    {P::lpLeftTopLeft, {96, 50}},
        {P::lpLeftCenterLeft, {96, 54}}, {P::lpLeftBottomLeft, {96, 58}}, {P::lpTopCenter, {185, 33}},
        {P::lpBottomCenter, {185, 75}},  {P::lpRightTop, {304, 50}},      {P::lpRightCenter, {304, 54}},
        {P::lpRighBottom, {304, 58}},    {P::lpTopRight, {270, 33}},      {P::lpBottomRight, {270, 75}},
    };
    // Worked numbers: left positions use the caption width, so x = 100 - 4 - 28 = 68 rather than
    // 100 - 4 - 30. Centre and bottom rows are y = 50 + (21 - 13) / 2 = 54 and 50 + 21 - 13 = 58.
    // Above the edit y = 50 - 13 - 4 = 33, and below it 50 + 21 + 4 = 75. Centred x = 100 + (200 -
    // 30) / 2 = 185, right-aligned x = 300 - 30 = 270 and the right side x = 300 + 4 = 304. The
    // ...Left kinds put x at 100 - 4 = 96.
    for (const auto &c : cases)
        EXPECT_EQ(labelTopLeft(c.position, edit, {30, 13}, 28, 4), c.at) << int(c.position);
}

TEST(DropDownEdit, LabelFollowsTheEditAndGoesWithIt)
{
    DropDownWindow w;
    TProbeDropDown *d = w.dropDown;
    d->setLabelCaption(QStringLiteral("Name"));
    d->setLabelFont(platform::makeFont(QStringLiteral("Tahoma"), 8));
    // Setting the caption creates the label, which findChild then finds; the QPointer turns null
    // once that label is deleted.
    QPointer<QWidget> label = w.window.findChild<platform::TLabel *>();
    ASSERT_TRUE(label);
    // The label is the edit's sibling in the window, not its child, so the edit itself must move
    // the label along with it.
    EXPECT_EQ(label->parentWidget(), &w.window);
    const int caption = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Name"));
    // By default it stands left of the edit by the caption's advance plus the 4-pixel margin,
    // top-aligned, as lpLeftTop is in the table test above.
    EXPECT_EQ(label->x(), d->x() - 4 - caption);
    EXPECT_EQ(label->y(), d->y());
    d->move(150, 90);
    EXPECT_EQ(label->x(), 150 - 4 - caption);
    EXPECT_EQ(label->y(), 90);
    d->setLabelPosition(TLabelPosition::lpBottomRight);
    EXPECT_EQ(label->geometry().right(), d->geometry().right());
    // lpBottomRight: the right edges align, and the top is one past the edit's bottom plus the
    // 4-pixel margin.
    EXPECT_EQ(label->y(), d->geometry().bottom() + 1 + 4);
    int clicks = 0;
    d->OnLabelClick = [&](QObject *Sender) {
        // The handler receives the drop-down as sender, not the label that was clicked.
        EXPECT_EQ(Sender, d);
        ++clicks;
    };
    editortest::click(*label, {2, 2});
    EXPECT_EQ(clicks, 1);
    // Deleting the edit also deletes its label, although the label's parent is the window.
    delete d;
    EXPECT_TRUE(label.isNull());
}

// While ParentFont is on the label shows the edit's font, also when the
// parent's font changes, and a LabelFont written is not kept; a font of the
// edit's own turns ParentFont off and the label takes LabelFont.
TEST(DropDownEdit, TheLabelTakesTheEditsFontWhileParentFontIsOn)
{
    DropDownWindow w;
    TProbeDropDown *d = w.dropDown;
    d->setLabelCaption(QStringLiteral("Name"));
    const auto *label = w.window.findChild<platform::TLabel *>();
    ASSERT_TRUE(label);
    EXPECT_TRUE(d->ParentFont()) << "a new drop-down";
    const QFont labelFont = platform::makeFont(QStringLiteral("Liberation Serif"), 14);
    d->setLabelFont(labelFont);
    EXPECT_EQ(label->font(), d->font()) << "not kept";
    w.window.setFont(platform::makeFont(QStringLiteral("Liberation Mono"), 11));
    EXPECT_TRUE(d->ParentFont());
    EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Mono")) << "the parent's font, through the edit";
    EXPECT_NE(d->LabelFont(), labelFont);

    d->setParentFont(false);
    // Turning ParentFont off keeps the inherited font as the edit's own instead of reverting it.
    EXPECT_EQ(d->font().family(), QStringLiteral("Liberation Mono")) << "the font it showed becomes its own";
    d->setLabelFont(labelFont);
    EXPECT_EQ(label->font(), labelFont);
    d->setParentFont(true);
    // Turning ParentFont back on makes the label follow the edit's font again, hiding the stored
    // LabelFont.
    EXPECT_EQ(label->font(), d->font());
    d->setFont(platform::makeFont(QStringLiteral("Liberation Sans"), 9));
    EXPECT_FALSE(d->ParentFont()) << "a font of its own";
    EXPECT_EQ(label->font(), labelFont);
}

// The label takes the edit's enabled state when it is made; enabling or
// disabling the edit later leaves it as it is.
TEST(DropDownEdit, TheLabelTakesTheEnabledStateOnlyWhenItIsMade)
{
    const struct {
        const char *name;
        bool enabledWhenMade;
        bool alwaysEnabled;
        bool labelEnabled;
    } cases[] = {
        {"made enabled", true, false, true},
        {"made disabled", false, false, false},
        {"made disabled, always enabled", false, true, true},
    };
    for (const auto &c : cases) {
        DropDownWindow w;
        TProbeDropDown *d = w.dropDown;
        d->setLabelAlwaysEnabled(c.alwaysEnabled);
        d->setEnabled(c.enabledWhenMade);
        d->setLabelCaption(QStringLiteral("Name"));
        const auto *label = w.window.findChild<platform::TLabel *>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->isEnabled(), c.labelEnabled) << c.name;
        // The opposite state is set after the label exists, to show that the label ignores it.
        d->setEnabled(!c.enabledWhenMade);
        EXPECT_EQ(label->isEnabled(), c.labelEnabled) << c.name << ": a later change";
        EXPECT_EQ(d->DropDownButton()->isEnabled(), !c.enabledWhenMade) << c.name << ": the button follows";
    }
}

TEST(DropDownEdit, BorderColoursFollowTheFocus)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    d.setBorderColor(platform::clRed);
    d.setFocusBorderColor(platform::clBlue);
    w.other->setFocus();
    settle();
    ASSERT_FALSE(d.hasFocus());
    QImage image = shot(d);
    EXPECT_EQ(pixel(image, 0, 0), platform::clRed);
    // (199, 20) is the bottom-right corner of the 200 x 21 edit, so the frame covers both opposite
    // corners.
    EXPECT_EQ(pixel(image, 199, 20), platform::clRed);
    d.setFocus();
    settle();
    ASSERT_TRUE(d.hasFocus());
    image = shot(d);
    EXPECT_EQ(pixel(image, 0, 0), platform::clBlue);
    // (100, 20) lies on the bottom edge, mid-width.
    EXPECT_EQ(pixel(image, 100, 20), platform::clBlue);
    // Only the focus colour: a frame while focused, the edit's own otherwise.
    d.setBorderColor(platform::clNone);
    image = shot(d);
    EXPECT_EQ(pixel(image, 0, 10), platform::clBlue);
    w.other->setFocus();
    settle();
    image = shot(d);
    // Unfocused with clNone, the pixel is whatever the edit's own frame paints; the test checks
    // only that it is not the focus blue.
    EXPECT_NE(pixel(image, 0, 10), platform::clBlue);
}

TEST(DropDownEdit, DisabledBorderIsSilverWhenThemed)
{
    testsupport::FakeThemeLibrary theme;
    theme.install();
    DropDownWindow w;
    w.dropDown->setEnabled(false);
    EXPECT_EQ(pixel(shot(*w.dropDown), 0, 0), platform::clSilver);
    // setDisabledBorder(false) turns the silver frame off even while a theme is on and the edit is
    // disabled.
    w.dropDown->setDisabledBorder(false);
    EXPECT_NE(pixel(shot(*w.dropDown), 0, 0), platform::clSilver);
}

// The drop-downs ask whether themes are on through their own binding.
TEST(DropDownEdit, NoSilverBorderWhileTheirThemeBindingIsNotLoaded)
{
    testsupport::FakeThemeLibrary theme;
    // With DrawThemeBackground null the library still reports themes active, as the next assertion
    // shows, yet the disabled edit paints no silver frame.
    theme.entries.DrawThemeBackground = nullptr;
    theme.install();
    ASSERT_TRUE(platform::IsThemeActive());
    DropDownWindow w;
    w.dropDown->setEnabled(false);
    EXPECT_NE(pixel(shot(*w.dropDown), 0, 0), platform::clSilver);
}

TEST(DropDownEdit, WithoutTheEditorTheTextIsASecondButton)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    d.setEditorEnabled(false);
    d.setText(QStringLiteral("kWh"));
    std::vector<int> heard;
    d.OnKeyDown = [&](QObject *, int &k, Qt::KeyboardModifiers) { heard.push_back(k); };
    // Enter and Escape are the only keys its handler hears.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_A, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Delete})
        key(d, k);
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_Return, Qt::Key_Escape}));
    d.OnKeyDown = nullptr;
    // Typed characters, Delete, Backspace and a committed input-method string all leave the text
    // as it was set.
    editortest::type(d, QStringLiteral("abc"));
    EXPECT_EQ(d.Text(), QStringLiteral("kWh"));
    key(d, Qt::Key_Delete);
    key(d, Qt::Key_Backspace);
    EXPECT_EQ(d.Text(), QStringLiteral("kWh"));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("xyz"));
    QApplication::sendEvent(&d, &composed);
    EXPECT_EQ(d.Text(), QStringLiteral("kWh"));

    // F4, Alt+Down and a click on the text each open the popup, and Enter or Escape sent to the
    // popup each close it.
    key(d, Qt::Key_F4);
    EXPECT_TRUE(d.DroppedDown());
    w.popupKey(Qt::Key_Return);
    EXPECT_FALSE(d.DroppedDown());
    key(d, Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_TRUE(d.DroppedDown());
    w.popupKey(Qt::Key_Escape);
    EXPECT_FALSE(d.DroppedDown());
    editortest::click(d, {40, 10});
    EXPECT_TRUE(d.DroppedDown());
    // A letter typed into the open popup does not change the edit's text either.
    w.popupKey(Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(d.Text(), QStringLiteral("kWh"));

    // Focused, it shows its value highlighted.
    w.popupKey(Qt::Key_Return);
    // The window is activated again so the edit can take the focus once the popup has closed.
    w.window.activateWindow();
    d.setFocus();
    settle();
    ASSERT_TRUE(d.hasFocus());
    const QImage image = shot(d);
    EXPECT_EQ(pixel(image, 4, 4), platform::ColorToRGB(platform::clHighlight));
    // Framed in black from (2, 2) to short of the button.
    EXPECT_EQ(pixel(image, 2, 2), platform::clBlack);
    // The frame's opposite corner lies 2 pixels left of the button and 3 above the bottom edge.
    EXPECT_EQ(pixel(image, d.width() - d.DropDownButtonWidth() - 2, d.height() - 3), platform::clBlack);
}

TEST(DropDownEdit, TypedTextAndInputMethodTextGoThroughTheCharacterStep)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    QString seen;
    // The handler sees each character and can cancel it by setting it to a null QChar. Here x is
    // cancelled both from the typed keys and from the committed input-method string.
    d.OnKeyPress = [&](QObject *, QChar &c) {
        seen += c;
        if (c == u'x')
            c = QChar();
    };
    editortest::type(d, QStringLiteral("axb"));
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("cxd"));
    QApplication::sendEvent(&d, &composed);
    // "axb" less its x plus "cxd" less its x gives "abcd", while seen keeps all six characters.
    EXPECT_EQ(d.Text(), QStringLiteral("abcd"));
    EXPECT_EQ(seen, QStringLiteral("axbcxd"));
    // Enter is heard, never typed.
    key(d, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(seen.back(), QChar(13));
    EXPECT_EQ(d.Text(), QStringLiteral("abcd"));
}

TEST(DropDownEdit, LineBreaksInTheTextStay)
{
    DropDownWindow w;
    // Both setters keep the CR LF and LF breaks exactly as given.
    w.dropDown->setText(QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("first\r\nsecond"));
    w.dropDown->SetPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("a\nb"));
}

TEST(DropDownEdit, PlainTextKeepsTheModifiedFlagAndTextClearsIt)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    editortest::type(d, QStringLiteral("5"));
    // A typed key marks the edit; SetPlainText keeps the mark and setText clears it.
    EXPECT_TRUE(d.isModified());
    d.SetPlainText(QStringLiteral("6"));
    EXPECT_TRUE(d.isModified());
    d.setText(QStringLiteral("7"));
    EXPECT_FALSE(d.isModified());
    int changes = 0;
    d.OnChange = [&](QObject *) { ++changes; };
    // BlockNextChange swallows one OnChange, so of the two setText calls only the second is heard.
    d.BlockNextChange();
    d.setText(QStringLiteral("8"));
    d.setText(QStringLiteral("9"));
    EXPECT_EQ(changes, 1);
}

// A dialog host for the edit: an Escape the dialog receives rejects and hides it. Cancel is
// connected to reject, so Enter reaching it as the default button hides the dialog with Rejected
// too.
struct Dialog {
    QDialog dialog;
    TExCustomDropDown *dropDown = TExCustomDropDown::create<TProbeDropDown>(&dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    Dialog()
    {
        dialog.resize(300, 120);
        dropDown->move(20, 20);
        cancel->move(200, 80);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        dialog.show();
        dialog.activateWindow();
        dropDown->setFocus();
        settle();
    }
};

TEST(DropDownEdit, FocusAndEscapeSelectTheValueBetweenPrefixAndSuffix)
{
    Dialog d;
    d.dropDown->setPrefix(QStringLiteral("EUR "));
    d.dropDown->setSuffix(QStringLiteral(" net"));
    d.dropDown->setText(QStringLiteral("12"));
    // Focus leaves and comes back with the Tab reason, and only the value between the prefix and
    // the suffix is then selected.
    d.cancel->setFocus(Qt::TabFocusReason);
    d.dropDown->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d.dropDown->selectedText(), QStringLiteral("12"));
    d.dropDown->setCursorPosition(0);
    // After the caret was moved to 0, Escape puts the selection back on the value alone.
    key(*d.dropDown, Qt::Key_Escape);
    EXPECT_EQ(d.dropDown->selectedText(), QStringLiteral("12"));
}

TEST(DropDownEdit, OnlyAnEditThatCanBeTypedInIsMarkedModified)
{
    struct Case {
        const char *what;
        bool editorEnabled;
        bool readOnly;
        bool marked;
    };
    const Case cases[] = {
        {"typed in", true, false, true},
        {"not typed in", false, false, false},
        {"read-only", true, true, false},
    };
    for (const Case &c : cases) {
        DropDownWindow w;
        TExCustomDropDown &d = *w.dropDown;
        d.setEditorEnabled(c.editorEnabled);
        d.setReadOnly(c.readOnly);
        // SetModifiedFlag and SetIntValue mark the edit only when it can be typed in, that is with
        // the editor enabled and not read-only.
        d.SetModifiedFlag(true);
        EXPECT_EQ(d.isModified(), c.marked) << c.what;
        // Numeric type lets SetIntValue set a value, and the mark is cleared first so that only
        // SetIntValue can set it again.
        d.setEditType(etNumeric);
        d.setModified(false);
        d.SetIntValue(5);
        EXPECT_EQ(d.isModified(), c.marked) << c.what;
    }
}

// Escape with undo forgets the changes; with default handling the dialog
// hears it as well, without it the edit keeps it.
TEST(DropDownEdit, EscapeWithUndoForgetsTheChangesAndReachesTheDialogOnlyWithDefaultHandling)
{
    for (const bool handling : {true, false}) {
        Dialog d;
        d.dropDown->setDefaultHandling(handling);
        editortest::type(*d.dropDown, QStringLiteral("12"));
        ASSERT_TRUE(d.dropDown->isModified());
        key(*d.dropDown, Qt::Key_Escape);
        // With default handling the dialog also hears Escape and hides as Rejected; without it the
        // dialog stays up with result 0.
        EXPECT_EQ(d.dialog.isVisible(), !handling) << "default handling " << handling;
        EXPECT_EQ(d.dialog.result(), handling ? QDialog::Rejected : 0) << "default handling " << handling;
        EXPECT_FALSE(d.dropDown->isModified());
        // The typed text stays and is selected again; only the modified mark is gone.
        EXPECT_EQ(d.dropDown->selectedText(), QStringLiteral("12"));
    }
    // A key-down handler that takes the Escape keeps it from the dialog.
    Dialog d;
    d.dropDown->OnKeyDown = [](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Escape)
            k = 0;
    };
    key(*d.dropDown, Qt::Key_Escape);
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(DropDownEdit, EscapeOnAnOpenPopupClosesItAndWithoutUndoIsTheDialogs)
{
    Dialog d;
    d.dropDown->setDefaultHandling(false);
    // Open, Escape closes the popup only.
    d.dropDown->ShowDropDown();
    // While the popup is open the key goes to the popup form, and the dialog stays up.
    key(*d.dropDown->DropDownForm(), Qt::Key_Escape);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_FALSE(d.dropDown->DroppedDown());
    // Without undo Escape is the dialog's.
    d.dropDown->setCanUndo(false);
    key(*d.dropDown, Qt::Key_Escape);
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
}

TEST(DropDownEdit, EnterOnAClosedDropDownIsTheDialogsDefaultButtons)
{
    Dialog d;
    d.cancel->setDefault(true);
    d.dropDown->ShowDropDown();
    // Enter on the open popup only closes it; the next Enter, on the closed edit, reaches Cancel
    // as the default button and hides the dialog.
    key(*d.dropDown->DropDownForm(), Qt::Key_Return);
    EXPECT_TRUE(d.dialog.isVisible());
    key(*d.dropDown, Qt::Key_Return);
    EXPECT_FALSE(d.dialog.isVisible());
}

} // namespace

namespace {

TEST(DropDownEdit, AssignCopiesTheSettingsButNotTextLabelOrBorder)
{
    DropDownWindow w;
    // The source has no parent, so the unique_ptr owns it.
    std::unique_ptr<TProbeDropDown> source(TExCustomDropDown::create<TProbeDropDown>(nullptr));
    platform::TImageList images(16, 16);
    source->setDropDownColor(platform::clYellow);
    source->setDropDownColorTo(platform::clAqua);
    source->setDropDownGradient(gdVertical);
    source->setDropDownBorderColor(platform::clGreen);
    source->setDropDownBorderWidth(2);
    source->setDropDownWidth(300);
    source->setDropDownHeight(90);
    source->setDropPosition(dpUp);
    source->setDropDownButtonWidth(21);
    source->setDropDownButtonHint(QStringLiteral("Choose"));
    source->setEditorEnabled(false);
    source->setCanUndo(false);
    source->setReturnIsTab(true);
    source->setImages(&images);
    source->setSelectionColor(platform::clLime);
    source->setText(QStringLiteral("source text"));
    source->setBorderColor(platform::clRed);
    source->setMaxLength(3);
    source->setAllowNumericNullValue(true);
    w.dropDown->setText(QStringLiteral("mine"));

    // Assign copies the popup, button and editing settings, while the text, border colour,
    // MaxLength and AllowNumericNullValue stay the target's own.
    w.dropDown->Assign(source.get());
    TProbeDropDown &d = *w.dropDown;
    EXPECT_EQ(d.DropDownColor(), platform::clYellow);
    EXPECT_EQ(d.DropDownColorTo(), platform::clAqua);
    EXPECT_EQ(d.DropDownGradient(), gdVertical);
    EXPECT_EQ(d.DropDownBorderColor(), platform::clGreen);
    EXPECT_EQ(d.DropDownBorderWidth(), 2);
    EXPECT_EQ(d.DropDownWidth(), 300);
    EXPECT_EQ(d.DropDownHeight(), 90);
    EXPECT_EQ(d.DropPosition(), dpUp);
    EXPECT_EQ(d.DropDownButtonWidth(), 21);
    // The button holder is resized to the copied width as well, not only the stored value.
    EXPECT_EQ(d.DropDownButton()->width(), 21);
    EXPECT_EQ(d.DropDownButtonHint(), QStringLiteral("Choose"));
    EXPECT_FALSE(d.EditorEnabled());
    EXPECT_FALSE(d.CanUndo());
    EXPECT_TRUE(d.ReturnIsTab());
    EXPECT_EQ(d.Images(), &images);
    EXPECT_EQ(d.SelectionColor(), platform::clLime);
    EXPECT_EQ(d.Text(), QStringLiteral("mine"));
    EXPECT_EQ(d.BorderColor(), platform::clNone);
    EXPECT_EQ(d.MaxLength(), 0);
    EXPECT_FALSE(d.AllowNumericNullValue());
    // Anything else is no drop-down: nothing happens.
    d.Assign(w.other);
    EXPECT_EQ(d.DropDownWidth(), 300);
}

TEST(DropDownEdit, ImagesAreForgottenWhenTheListGoes)
{
    DropDownWindow w;
    auto images = std::make_unique<platform::TImageList>(16, 16);
    w.dropDown->setImages(images.get());
    // Deleting the image list resets the edit's pointer to null, so nothing dangles.
    images.reset();
    EXPECT_EQ(w.dropDown->Images(), nullptr);
}

TEST(DropDownEdit, AFontTooLargeMakesTheEditTaller)
{
    DropDownWindow w;
    w.dropDown->setFont(platform::makeFont(QStringLiteral("Tahoma"), 20));
    const int font = QFontMetrics(w.dropDown->font()).height();
    EXPECT_GT(w.dropDown->height(), 21);
    // The height is the font's line height plus a quarter of the smaller of that height and the
    // application font's height. For example, heights of 32 and 16 give 32 + 16 / 4 = 36.
    EXPECT_EQ(w.dropDown->height(), font + std::min(font, QFontMetrics(QApplication::font()).height()) / 4);
    // The button follows the new height.
    EXPECT_EQ(w.dropDown->DropDownButton()->height(), w.dropDown->height() - 4);
}

TEST(DropDownEdit, ReturnIsTabMovesTheFocusOn)
{
    DropDownWindow w;
    w.dropDown->setReturnIsTab(true);
    std::vector<int> heard;
    w.dropDown->OnKeyDown = [&](QObject *, int &k, Qt::KeyboardModifiers) { heard.push_back(k); };
    w.dropDown->setFocus();
    settle();
    key(*w.dropDown, Qt::Key_Return);
    settle();
    // Enter moved the focus on to the other widget, as Tab would.
    EXPECT_TRUE(w.other->hasFocus());
    // The handler hears the Enter as the Tab it became, once.
    EXPECT_EQ(heard, std::vector<int>{Qt::Key_Tab});
}

TEST(DropDownEdit, APressInsideTheSelectionKeepsItUntilTheRelease)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    d.setText(QStringLiteral("Energy total"));
    d.setFocus();
    d.selectAll();
    // A press inside an existing selection leaves it whole; only the release collapses it to a
    // caret.
    editortest::press(d, {20, 10});
    EXPECT_EQ(d.selectedText(), QStringLiteral("Energy total"));
    editortest::release(d, {20, 10});
    EXPECT_FALSE(d.hasSelectedText());
}

TEST(DropDownForm, PaintsItsBackgroundAndBorder)
{
    DropDownWindow w;
    // The list is hidden so the shot shows the form's own background and border.
    w.dropDown->list->hide();
    w.dropDown->setDropDownWidth(100);
    w.dropDown->setDropDownHeight(60);
    w.dropDown->setDropDownBorderColor(platform::clRed);
    w.dropDown->setDropDownColor(platform::clWhite);
    // ColorTo clNone gives a plain fill of DropDownColor.
    w.dropDown->setDropDownColorTo(platform::clNone);
    w.dropDown->ShowDropDown();
    QImage image = shot(w.popup());
    EXPECT_EQ(pixel(image, 0, 0), platform::clRed);
    EXPECT_EQ(pixel(image, 99, 59), platform::clRed);
    EXPECT_EQ(pixel(image, 50, 30), platform::clWhite);
    w.popupKey(Qt::Key_Return);

    w.dropDown->setDropDownColor(platform::clBlack);
    w.dropDown->setDropDownColorTo(platform::clWhite);
    // With no border, (0, 30) is background. Black on the left and redder toward the right show
    // the default gradient running horizontally, and equal top and bottom at x 50 show it does not
    // change vertically.
    w.dropDown->setDropDownBorderWidth(0);
    w.dropDown->ShowDropDown();
    image = shot(w.popup());
    EXPECT_EQ(pixel(image, 0, 30), platform::clBlack);
    EXPECT_LT(platform::GetRValue(pixel(image, 30, 30)), platform::GetRValue(pixel(image, 90, 30)));
    EXPECT_EQ(pixel(image, 50, 5), pixel(image, 50, 55));
}

// Every one of the 80 bands of the popup's background shows, on each
// opening, in either direction.
TEST(DropDownForm, ShowsEveryBandOfItsGradientOnEachOpening)
{
    DropDownWindow w;
    w.dropDown->list->hide();
    w.dropDown->setDropDownWidth(190);
    w.dropDown->setDropDownHeight(150);
    w.dropDown->setDropDownBorderWidth(1);
    w.dropDown->setDropDownColor(platform::RGB(255, 255, 255));
    w.dropDown->setDropDownColorTo(platform::RGB(158, 190, 245));
    // Horizontal comes twice so that a reopening after the vertical gradient is checked as well.
    for (const TGradientDirection direction : {gdHorizontal, gdVertical, gdHorizontal}) {
        w.dropDown->setDropDownGradient(direction);
        w.dropDown->ShowDropDown();
        const QImage image = shot(w.popup());
        // framedBands builds the expected image of 80 bands between the two colours over the area
        // inside the 1-pixel border. Only that inside is compared, so the border's colour plays no
        // part.
        const QImage bands =
            gradienttest::framedBands(image.size(), platform::RGB(255, 255, 255), platform::RGB(158, 190, 245), 80,
                                      platform::Rect(1, 1, 189, 149), direction == gdHorizontal);
        const QRect inner = image.rect().adjusted(1, 1, -1, -1);
        EXPECT_EQ(image.copy(inner), bands.copy(inner)) << (direction == gdHorizontal ? "horizontal" : "vertical");
        w.popupKey(Qt::Key_Return);
    }
}

} // namespace

namespace {

// Sends one vertical wheel event of the given delta at (5, 5) of the widget; negative deltas log
// as WheelDown below.
void wheel(QWidget &w, int delta)
{
    QWheelEvent event(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

TEST(DropDownEdit, TheWheelOverTheEditOrThePopupStepsDownAndUp)
{
    DropDownWindow w;
    wheel(*w.dropDown, -120);
    wheel(*w.dropDown, 120);
    // -120 logs WheelDown first and +120 logs WheelUp; the popup below gets them in the reverse
    // order.
    EXPECT_EQ(w.log, QStringList({"WheelDown", "WheelUp"}));
    w.dropDown->ShowDropDown();
    w.log.clear();
    wheel(w.popup(), 120);
    wheel(w.popup(), -120);
    EXPECT_EQ(w.log, QStringList({"WheelUp", "WheelDown"}));
}

TEST(DropDownEdit, CtrlEnterIsNeitherTypedNorHeard)
{
    DropDownWindow w;
    int heard = 0;
    w.dropDown->OnKeyPress = [&](QObject *, QChar &) { ++heard; };
    // Ctrl+Enter reaches neither OnKeyPress nor the text, while plain Enter is heard but never
    // typed.
    key(*w.dropDown, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(heard, 0);
    key(*w.dropDown, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(w.dropDown->Text(), QString());
}

} // namespace

namespace {

// Sends a ShortcutOverride event that starts ignored; accepted after dispatch means the widget
// claims the key before any shortcut can take it.
bool wantsBeforeShortcuts(QWidget &w, int code, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent event(QEvent::ShortcutOverride, code, mods);
    event.ignore();
    QApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

TEST(DropDownEdit, TakesItsKeysBeforeTheDialogsShortcuts)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    EXPECT_TRUE(wantsBeforeShortcuts(d, Qt::Key_F4));
    EXPECT_TRUE(wantsBeforeShortcuts(d, Qt::Key_Down, Qt::AltModifier));
    EXPECT_TRUE(wantsBeforeShortcuts(d, Qt::Key_Escape));
    // While closed, Return is left to the dialog and Escape is claimed only while undo is
    // possible. With the popup open, both keys are claimed.
    EXPECT_FALSE(wantsBeforeShortcuts(d, Qt::Key_Return));
    d.setCanUndo(false);
    EXPECT_FALSE(wantsBeforeShortcuts(d, Qt::Key_Escape));
    d.ShowDropDown();
    EXPECT_TRUE(wantsBeforeShortcuts(d, Qt::Key_Escape));
    EXPECT_TRUE(wantsBeforeShortcuts(d, Qt::Key_Return));
}

TEST(DropDownEdit, TheFlatLookSinksUnderTheMouse)
{
    DropDownWindow w;
    TExCustomDropDown &d = *w.dropDown;
    QPalette palette = w.window.palette();
    palette.setColor(QPalette::Window, QColor(10, 160, 20));
    w.window.setPalette(palette);
    d.setFlat(true);
    w.other->setFocus();
    settle();
    QImage image = shot(d);
    // Neither hovered nor focused, the flat edit shows the window's green through its frame area.
    EXPECT_EQ(pixel(image, 0, 0), platform::RGB(10, 160, 20));
    EXPECT_EQ(pixel(image, 1, 1), platform::RGB(10, 160, 20));
    editortest::enter(d);
    image = shot(d);
    // The sunken edge's shadow outside, the face inside it.
    EXPECT_EQ(pixel(image, 0, 0), platform::ColorToRGB(platform::clBtnShadow));
    EXPECT_EQ(pixel(image, 1, 1), platform::ColorToRGB(platform::clBtnFace));
    // The flat button sits two pixels lower and keeps the client's right edge.
    EXPECT_EQ(d.DropDownButton()->geometry(), QRect(200 - 16 - 3 + 2, 2 + 2, 16, 18));
}

} // namespace

namespace {

// A function-local static collects the reported texts; the reporter lambda below captures nothing
// and reaches the list through this function.
QStringList &escaped()
{
    static QStringList texts;
    return texts;
}

TEST(DropDownEdit, AnErrorInAHandlerIsReportedAndTheEditGoesOn)
{
    DropDownWindow w;
    escaped().clear();
    // The reporter in force before is kept and put back once the actions are done.
    const auto previous = platform::setEscapedErrorReporter([](const QString &text) { escaped() << text; });
    w.dropDown->OnChange = [](QObject *) { throw std::runtime_error("meter list unreadable"); };
    w.dropDown->OnDropUp = [](QObject *, bool) { throw std::runtime_error("no unit"); };
    // Typing fires OnChange, which throws, and F4 then Escape fires OnDropUp, which throws too.
    // Each error is reported in order, and the edit keeps its text and closes its popup.
    editortest::type(*w.dropDown, QStringLiteral("1"));
    key(*w.dropDown, Qt::Key_F4);
    w.popupKey(Qt::Key_Escape);
    platform::setEscapedErrorReporter(previous);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("1"));
    EXPECT_FALSE(w.dropDown->DroppedDown());
    ASSERT_EQ(escaped().size(), 2);
    EXPECT_TRUE(escaped()[0].contains(QStringLiteral("meter list unreadable")));
    EXPECT_TRUE(escaped()[1].contains(QStringLiteral("no unit")));
}

} // namespace
