/*
 * Tests the strips a drop-down's popup shows above and below its list: where header buttons go and
 * where the caption stops, how colours hold under a dark palette, custom header painting, the
 * footer's size grip, footer buttons' modal results and key clicks, who owns the button
 * collections, how the strips stack, style colours, and a button's click and enter/leave reports.
 * Most tests set the drop-down's DropDownHeader()/DropDownFooter() settings and then call
 * ShowDropDown. They then read the popup's own TExHeader/TExFooter through StripWindow and check
 * pixels with shot/pixel, or check the fixture's log and the handlers' lists. Because a popup is
 * opened and closed inside each loop pass, each case builds a fresh window.
 */
#include "DropDownFixture.h"

#include "controls/dropdown/ExButton.h"
#include "controls/dropdown/ExPopupStrip.h"
#include "support/PaletteLook.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using namespace dropdowntest;
using editortest::pixel;
using editortest::shot;

namespace {

// The probe's popup with a header and a footer, as a new drop-down has.
struct StripWindow : DropDownWindow {
    // Both strips are turned on before any test opens the popup, so each test starts from a
    // drop-down with a header and a footer.
    StripWindow()
    {
        dropDown->DropDownHeader().setVisible(true);
        dropDown->DropDownFooter().setVisible(true);
        // The log is cleared after setup, so the tests' checks see only what their own steps
        // caused.
        log.clear();
    }
    // These are the strips of the popup form itself, unlike DropDownHeader()/DropDownFooter(),
    // which are the drop-down's settings; tests call them after ShowDropDown.
    TExHeader &header() const { return *dropDown->DropDownForm()->Header(); }
    TExFooter &footer() const { return *dropDown->DropDownForm()->Footer(); }
};

TEST(PopupHeader, LinesButtonsUpFromTheRightAndEndsTheCaptionBeforeThem)
{
    StripWindow w;
    TExCustomDropDown &d = *w.dropDown;
    // With no border the header takes the whole 200 px width, as the check below on its width
    // confirms.
    d.setDropDownBorderWidth(0);
    d.setDropDownWidth(200);
    // The caption is far wider than the room left of the buttons, so the test can see where it is
    // cut off.
    d.DropDownHeader().Caption = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    d.DropDownHeader().Font().setColor(platform::clRed);
    d.DropDownHeader().Buttons().Add()->setWidth(40);
    d.DropDownHeader().Buttons().Add()->setWidth(30);
    d.ShowDropDown();
    const auto &buttons = w.header().ButtonList();
    ASSERT_EQ(buttons.Count(), 2);
    EXPECT_EQ(w.header().width(), 200);
    // Buttons are placed from the right: the first ends 2 px in from the edge, at 198, and its 40
    // px width puts its left at 158.
    EXPECT_EQ(buttons.GetItemsEx(0)->geometry().left(), 158);
    EXPECT_EQ(buttons.GetItemsEx(0)->geometry().right() + 1, 198);
    // The second button sits flush against the first: 158 - 30 = 128.
    EXPECT_EQ(buttons.GetItemsEx(1)->geometry().left(), 128);
    EXPECT_EQ(buttons.GetItemsEx(1)->geometry().right() + 1, 158);
    // The red caption reaches x 125 and no further.
    const QImage image = shot(w.header());
    // A column counts as red if any of its pixels is within a tolerance of 90 of the caption's
    // red.
    const auto redIn = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (editortest::near(pixel(image, x, y), platform::clRed, 90))
                return true;
        return false;
    };
    bool before = false;
    // Some red between x 100 and 125 shows the caption is drawn up to there, and no red at 126 or
    // 127 shows it stops short of the second button at 128.
    for (int x = 100; x < 126; ++x)
        before = before || redIn(x);
    EXPECT_TRUE(before);
    EXPECT_FALSE(redIn(126));
    EXPECT_FALSE(redIn(127));
}

// The style's strips are light whatever the palette: their captions and
// the captions of their buttons, in the palette's text by default, stay
// dark on them under a dark palette.
TEST(PopupHeader, CaptionsStayDarkOnTheLightStripsUnderADarkPalette)
{
    // The dark palette is set up before the window is built, so the strips and the button are
    // created under it.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    StripWindow w;
    TExCustomDropDown &d = *w.dropDown;
    d.DropDownHeader().Caption = QStringLiteral("Meters");
    d.DropDownFooter().Caption = QStringLiteral("Found");
    d.DropDownFooter().Buttons().Add()->setCaption(QStringLiteral("Cancel"));
    d.ShowDropDown();
    // Index 0 is the only footer button, the one captioned Cancel.
    QWidget *button = w.footer().ButtonList().GetItemsEx(0);
    // The header, the footer and the footer's button are all measured the same way, each from its
    // own screenshot.
    for (QWidget *strip : {static_cast<QWidget *>(&w.header()), static_cast<QWidget *>(&w.footer()), button}) {
        const QImage image = shot(*strip);
        // The caption area is inset 4 px at the sides and 2 px top and bottom, and is at most 60
        // px wide, so it stays inside even a narrow button.
        const QRect caption(4, 2, std::min(60, image.width() - 8), image.height() - 4);
        const auto seen = testsupport::faceAndText(image, caption);
        int darkest = 255;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        // A face lighter than 150 and a darkest caption pixel below 90 together mean dark text on
        // a light strip.
        EXPECT_GT(seen.face.lightness(), 150) << strip->objectName().toStdString();
        EXPECT_LT(darkest, 90) << strip->objectName().toStdString();
    }
}

TEST(PopupHeader, DrawBackGroundPaintsAloneWhileTheButtonsStay)
{
    StripWindow w;
    TExCustomDropDown &d = *w.dropDown;
    d.DropDownHeader().Caption = QStringLiteral("<b>Meters</b> found");
    d.DropDownHeader().Buttons().Add()->setCaption(QStringLiteral("Go"));
    // The handler fills only the header's rectangle, so any other colour seen there was drawn by
    // something else.
    d.OnDrawHeader = [](QObject *, platform::TCanvas &canvas, platform::TRect r) {
        canvas.FillColor(r, platform::clBlue);
    };
    d.ShowDropDown();
    TExButton *button = w.header().ButtonList().GetItemsEx(0);
    EXPECT_TRUE(button->isVisible());
    const QImage image = shot(w.header());
    EXPECT_EQ(pixel(image, 2, 2), platform::clBlue);
    // The caption would cross x 60, so blue there means the handler's fill is all the strip
    // painted.
    EXPECT_EQ(pixel(image, 60, 10), platform::clBlue) << "no caption";
    // The button is a widget of its own, so it still shows over the blue at its left edge, halfway
    // down.
    EXPECT_NE(pixel(image, button->x() + 1, button->y() + button->height() / 2), platform::clBlue);
}

TEST(PopupFooter, DrawsTheGripOnlyWhenTheDropDownIsSizeable)
{
    // Each pass opens and closes its own window, so the sizeable setting is the only difference
    // between the passes.
    for (const bool sizeable : {true, false}) {
        StripWindow w;
        w.dropDown->setDropDownSizeable(sizeable);
        // With the border colour fixed at black, the grip's dark dot can be matched exactly.
        w.dropDown->DropDownFooter().BorderColor = platform::clBlack;
        w.dropDown->ShowDropDown();
        TExFooter &footer = w.footer();
        const QImage image = shot(footer);
        // With the default 1 px border the footer is 148 wide and 22 high, so l = 148 - 1 - 16 =
        // 131 and the probes are (137, 19) and (135, 17).
        const int l = footer.width() - 1 - 16;
        const int b = footer.height();
        EXPECT_EQ(pixel(image, l + 6, b - 3) == platform::clWhite, sizeable);
        EXPECT_EQ(pixel(image, l + 4, b - 5) == platform::clBlack, sizeable);
        // Escape closes the popup before the window goes out of scope.
        w.popupKey(Qt::Key_Escape);
    }
}

TEST(PopupFooter, ModalResultsCloseThePopupBeforeTheClickIsReported)
{
    struct Case {
        int modalResult;
        bool closes;
        bool cancelled;
    };
    // Modal result 1 closes and keeps the edit, 2 closes and cancels, and 4 leaves the popup open.
    const Case cases[] = {{1, true, false}, {2, true, true}, {4, false, false}};
    for (const Case &c : cases) {
        StripWindow w;
        TProbeDropDown &d = *w.dropDown;
        d.setText(QStringLiteral("12"));
        // The first button takes index 0, so the button under test reports index 1.
        d.DropDownFooter().Buttons().Add()->setCaption(QStringLiteral("Other"));
        TFooterButton *item = d.DropDownFooter().Buttons().Add();
        item->setCaption(QStringLiteral("Act"));
        item->setModalResult(c.modalResult);
        d.OnDropUp = [&](QObject *, bool cancelled) {
            w.log << QStringLiteral("OnDropUp cancelled %1 text %2").arg(cancelled).arg(d.Text());
        };
        d.OnDropDownFooterButtonClick = [&](QObject *, int index) {
            w.log << QStringLiteral("footer button %1 dropped %2").arg(index).arg(d.DroppedDown());
        };
        d.ShowDropDown();
        // The text changes from 12 to 34 while the popup is open, so OnDropUp's text shows whether
        // the change was kept or rolled back.
        d.SetPlainText(QStringLiteral("34"));
        w.log.clear();
        TExButton *button = w.footer().ButtonList().GetItemsEx(1);
        editortest::click(*button, {3, 3});
        // When the button closes the popup, OnDropUp comes first and the click is reported with
        // dropped 0, that is, once the popup is already down.
        const QStringList expected =
            c.closes ? QStringList{QStringLiteral("OnDropUp cancelled %1 text %2")
                                       .arg(c.cancelled)
                                       .arg(c.cancelled ? QStringLiteral("12") : QStringLiteral("34")),
                                   QStringLiteral("footer button 1 dropped 0")}
                     : QStringList{QStringLiteral("footer button 1 dropped 1")};
        QStringList seen;
        // Only these two kinds of lines are compared, because the fixture logs other events as
        // well.
        for (const QString &line : w.log)
            if (line.startsWith(u"OnDropUp") || line.startsWith(u"footer"))
                seen << line;
        EXPECT_EQ(seen, expected) << c.modalResult;
        EXPECT_EQ(d.DropDownForm()->isVisible(), !c.closes);
        // The strip's list reads only what it holds.
        const auto &list = w.footer().ButtonList();
        // Reading at Count, one past the last button, must raise a platform::Error with this
        // message.
        try {
            list.GetItemsEx(list.Count());
            ADD_FAILURE() << "no error";
        } catch (const platform::Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Index out of bounds in list read access"));
        }
    }
}

TEST(PopupFooter, TheClickHandsTheModalResultToThePopupBeforeClosing)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    // The first button, with 4, does not close; the second, with 1, does.
    d.DropDownFooter().Buttons().Add()->setModalResult(4);
    d.DropDownFooter().Buttons().Add()->setModalResult(1);
    QList<int> seen;
    d.OnDropUp = [&](QObject *, bool) { seen << d.DropDownForm()->ModalResult(); };
    d.OnDropDownFooterButtonClick = [&](QObject *, int) { seen << d.DropDownForm()->ModalResult(); };
    d.ShowDropDown();
    editortest::click(*w.footer().ButtonList().GetItemsEx(0), {3, 3});
    editortest::click(*w.footer().ButtonList().GetItemsEx(1), {3, 3});
    // The first click logs only the click, with 4. The second logs OnDropUp and then the click,
    // both seeing 1, so the form holds the modal result before either handler runs.
    EXPECT_EQ(seen, (QList<int>{4, 1, 1}));
}

// A key where the keyboard is once the button has the focus.
void focusedKey(TExButton &button, Qt::Key key)
{
    // The assert makes sure the key goes to the button itself and not to some other focused
    // widget.
    button.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &button);
    QTest::keyClick(QApplication::focusWidget(), key);
}

TEST(PopupStrips, KeysClickTheButtons)
{
    // The accelerator of the caption, and Enter or Space on a focused
    // button; a disabled button takes neither.
    struct Case {
        const char *name;
        std::function<void(TExButton &)> press;
        bool enabled;
        QStringList heard;
    };
    // Alt+K is sent to the button's window, where the & in "&Keep" makes K its accelerator.
    const Case cases[] = {
        {"Alt+K",
         [](TExButton &b) { QTest::keyClick(b.window(), Qt::Key_K, Qt::AltModifier); },
         true,
         {QStringLiteral("OnDropUp cancelled 0"), QStringLiteral("footer button 1")}},
        {"Alt+K disabled", [](TExButton &b) { QTest::keyClick(b.window(), Qt::Key_K, Qt::AltModifier); }, false, {}},
        // The keyboard's click closes by the ModalResult and reports nothing.
        {"Enter", [](TExButton &b) { focusedKey(b, Qt::Key_Return); }, true, {QStringLiteral("OnDropUp cancelled 0")}},
        {"Space", [](TExButton &b) { focusedKey(b, Qt::Key_Space); }, true, {QStringLiteral("OnDropUp cancelled 0")}},
    };
    for (const Case &c : cases) {
        StripWindow w;
        TProbeDropDown &d = *w.dropDown;
        // "&Other" takes index 0, so Keep is button 1 and the only one with a modal result.
        d.DropDownFooter().Buttons().Add()->setCaption(QStringLiteral("&Other"));
        TFooterButton *keep = d.DropDownFooter().Buttons().Add();
        keep->setCaption(QStringLiteral("&Keep"));
        keep->setModalResult(1);
        keep->setEnabled(c.enabled);
        QStringList heard;
        d.OnDropUp = [&](QObject *, bool cancelled) {
            heard << QStringLiteral("OnDropUp cancelled %1").arg(cancelled);
        };
        d.OnDropDownFooterButtonClick = [&](QObject *, int index) {
            heard << QStringLiteral("footer button %1").arg(index);
        };
        d.ShowDropDown();
        // Settling lets the popup show and take focus before the keys are sent.
        editortest::settle();
        TExButton *button = w.footer().ButtonList().GetItemsEx(1);
        c.press(*button);
        editortest::settle();
        EXPECT_EQ(heard, c.heard) << c.name;
        // Only the disabled case reports nothing, and only it leaves the popup open; in every
        // other case the modal result 1 closes it.
        EXPECT_EQ(d.DroppedDown(), c.heard.isEmpty()) << c.name;
    }
}

TEST(PopupStrips, ShowTheDropDownsButtonItemsReadOnly)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    d.DropDownHeader().Buttons().Add()->setCaption(QStringLiteral("Sort"));
    d.ShowDropDown();
    const TExHeader &header = w.header();
    const TExFooter &footer = w.footer();
    // At compile time this checks that a strip's Buttons() gives a pointer to a const collection,
    // so the strip cannot change the drop-down's items.
    static_assert(std::is_const_v<std::remove_pointer_t<decltype(header.Buttons())>>);
    EXPECT_EQ(header.Buttons(), &d.DropDownHeader().Buttons());
    EXPECT_EQ(footer.Buttons(), &d.DropDownFooter().Buttons());
    // A header built with no parent has no drop-down to read from, so it has no collection.
    TExHeader loose(nullptr);
    EXPECT_EQ(loose.Buttons(), nullptr);
}

TEST(PopupStrips, TheButtonCollectionsAnswerTheirOwner)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    THeaderButton *sort = d.DropDownHeader().Buttons().Add();
    TFooterButton *ok = d.DropDownFooter().Buttons().Add();
    // The drop-down's own appearances and buttons are the drop-down's; an
    // item reaches it through its collection.
    EXPECT_EQ(d.DropDownHeader().GetOwner(), &d);
    EXPECT_EQ(d.DropDownFooter().GetOwner(), &d);
    ASSERT_EQ(sort->Collection(), &d.DropDownHeader().Buttons());
    ASSERT_EQ(ok->Collection(), &d.DropDownFooter().Buttons());
    EXPECT_EQ(sort->Collection()->GetOwner(), &d);
    EXPECT_EQ(ok->Collection()->GetOwner(), &d);
    // A strip's copy belongs to the popup that shows it; the copy keeps its
    // owner.
    d.ShowDropDown();
    TDropDownForm *popup = d.DropDownForm();
    EXPECT_EQ(w.header().Appearance().GetOwner(), popup);
    EXPECT_EQ(w.header().Appearance().Buttons().GetOwner(), popup);
    EXPECT_EQ(w.footer().Appearance().Buttons().GetOwner(), popup);
    ASSERT_EQ(w.footer().Appearance().Buttons().Count(), 1);
    EXPECT_EQ(w.footer().Appearance().Buttons().Items(0)->Collection()->GetOwner(), popup);
    // One made on its own has none.
    THeaderButtons loose;
    EXPECT_EQ(loose.GetOwner(), nullptr);
    EXPECT_EQ(loose.Add()->Collection(), &loose);
}

TEST(PopupStrips, StackAboveAndBelowTheControl)
{
    StripWindow w;
    w.dropDown->ShowDropDown();
    // 2 x 1 border + 22 + 22 + 100 for the list.
    EXPECT_TRUE(w.log.contains(QStringLiteral("AdjustDropDownHeight 146 shown 1 dropped 0")))
        << w.log.join(u'|').toStdString();
    EXPECT_EQ(w.popup().height(), 146);
    // As wide as the list was: the border takes its room inside.
    EXPECT_EQ(w.popup().width(), 150);
    // Inside the 150 px popup the border leaves 148 for each strip. The header starts at y 1, the
    // list at 1 + 22 = 23 and the footer at 23 + 100 = 123.
    EXPECT_EQ(w.header().geometry(), QRect(1, 1, 148, 22));
    EXPECT_EQ(w.dropDown->list->geometry(), QRect(1, 23, 148, 100));
    EXPECT_EQ(w.footer().geometry(), QRect(1, 123, 148, 22));
}

TEST(PopupStrips, ACaptionChangeRebuildsTheOpenPopupsButtonsAHeightDoesNot)
{
    StripWindow w;
    THeaderButton *item = w.dropDown->DropDownHeader().Buttons().Add();
    item->setCaption(QStringLiteral("A"));
    w.dropDown->ShowDropDown();
    TExButton *first = w.header().ButtonList().GetItemsEx(0);
    // A new height keeps the same button widget, so the pointer saved before still matches.
    item->setHeight(5);
    EXPECT_EQ(w.header().ButtonList().GetItemsEx(0), first);
    // A new caption replaces the open popup's button, so its caption is checked through a fresh
    // lookup.
    item->setCaption(QStringLiteral("Longer"));
    ASSERT_EQ(w.header().ButtonList().Count(), 1);
    EXPECT_EQ(w.header().ButtonList().GetItemsEx(0)->Caption(), QStringLiteral("Longer"));
    // A button is its caption's width + 8, at most the button area high.
    TExButton &button = *w.header().ButtonList().GetItemsEx(0);
    // 22 - 2 - 3 gives at most 17 px of height.
    EXPECT_LE(button.height(), 22 - 2 - 3);
    EXPECT_GT(button.width(), 8);
}

TEST(PopupFooter, TheGripDragsThePopupAndTheSizeIsKeptUntilTheSettingChanges)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    d.ShowDropDown();
    const QSize opened = w.popup().size();
    TExFooter &footer = w.footer();
    // A point 4 px in from the footer's bottom-right corner lies in the grip zone, as the assert
    // checks before the drag starts.
    const QPoint grip(footer.width() - 4, footer.height() - 4);
    ASSERT_TRUE(footer.inGripZone(grip));
    editortest::press(footer, grip);
    const QPoint to = grip + QPoint(40, 30);
    // The move is built by hand so that it carries the held left button and a global position 40,
    // 30 away from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), footer.mapToGlobal(QPointF(grip)) + QPointF(40, 30), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&footer, &move);
    editortest::release(footer, to);
    EXPECT_EQ(w.popup().size(), opened + QSize(40, 30));
    w.popupKey(Qt::Key_Return);
    // Reopening keeps the dragged size.
    d.ShowDropDown();
    EXPECT_EQ(w.popup().size(), opened + QSize(40, 30));
    w.popupKey(Qt::Key_Return);
    // A new height setting drops the dragged size, and the next opening uses 120.
    d.setDropDownHeight(120);
    d.ShowDropDown();
    EXPECT_EQ(w.popup().height(), 120);
}

TEST(DropDownStyles, ANewDropDownWearsOffice2007)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    EXPECT_EQ(d.DropDownColor(), 0xF3E5DAu);
    EXPECT_EQ(d.DropDownHeader().Color, 0xFFEFE3u);
    EXPECT_EQ(d.DropDownHeader().ColorTo, 0xFFD2AFu);
    EXPECT_EQ(d.DropDownHeader().Font().Color(), 0x723708u);
    EXPECT_EQ(d.DropDownBorderColor(), platform::clNone);
    EXPECT_EQ(d.ButtonAppearance().Color(), 0xFFEFE3u);
    EXPECT_EQ(d.ButtonAppearance().ColorTo(), 0xFFDDC4u);
    EXPECT_EQ(d.SelectionColor(), 0xD7FFFDu);
    EXPECT_EQ(d.SelectionColorTo(), 0x58D4FCu);
    // With the list hidden, the popup's own background shows between the strips at (1, 24).
    d.list->hide();
    d.ShowDropDown();
    const QImage popup = shot(w.popup());
    // Between the strips the popup's own gradient begins; the header's
    // bottom line is its border colour.
    EXPECT_EQ(pixel(popup, 1, 24), 0xF3E5DAu);
    const QImage header = shot(w.header());
    // Row 21 is the last row of the 22 px header.
    EXPECT_EQ(pixel(header, 40, 21), 0xFFD2AFu);
}

TEST(DropDownStyles, CustomKeepsTheColoursOfTheStyleBefore)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    // Switching to tsCustom after tsWindows7 leaves tsWindows7's colours in place, as the checks
    // below show.
    d.SetComponentStyle(tsWindows7);
    d.SetComponentStyle(tsCustom);
    EXPECT_EQ(d.GetComponentStyle(), tsCustom);
    EXPECT_EQ(d.DropDownColor(), 0xFFFFFFu);
    EXPECT_EQ(d.DropDownBorderColor(), 0x979797u);
    EXPECT_EQ(d.DropDownHeader().Color, 0xFDFBFAu);
    EXPECT_EQ(d.ButtonAppearance().BorderColorDown(), 0xCEA27Du);
}

TEST(DropDownStyles, Office2003BlueFramesTheFooterDarkBlue)
{
    StripWindow w;
    TProbeDropDown &d = *w.dropDown;
    d.SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(d.DropDownHeader().BorderColor, 0x000000u);
    EXPECT_EQ(d.DropDownFooter().BorderColor, 0x962D00u);
    d.ShowDropDown();
    // The footer's top row is drawn in its border colour.
    EXPECT_EQ(pixel(shot(w.footer()), 40, 0), 0x962D00u);
}

TEST(DropDownStyles, ColorTonesFrameTheEdit)
{
    DropDownWindow w;
    TColorTones tones;
    tones.Background.BorderColor = platform::clRed;
    tones.Background.BrushColor = platform::clYellow;
    // Focus is on the other widget, so the control is painted unfocused when its frame is checked.
    w.other->setFocus();
    editortest::settle();
    w.dropDown->SetColorTones(tones);
    EXPECT_EQ(w.dropDown->BorderColor(), platform::clRed);
    EXPECT_EQ(w.dropDown->DropDownButton()->ButtonColor, platform::clYellow);
    const QImage image = shot(*w.dropDown);
    // The left edge at x 0 and the top edge at y 0 both carry the tones' border colour.
    EXPECT_EQ(pixel(image, 0, 10), platform::clRed);
    EXPECT_EQ(pixel(image, 100, 0), platform::clRed);
}

TEST(DropDownStyles, DrawSelectionPaintsEachSelectionStyle)
{
    struct Case {
        TSelectionColorStyle style;
        platform::TColor top;
    };
    // scCustom fills with the selection colour; the others draw a face
    // whose top line is the style's edge colour.
    const Case cases[] = {
        {scCustom, 0x123456}, {scOffice2007, 0x8DD7D3}, {scWindowsVista, 0xFDDE99}, {scWindows7, 0xCEA27D}};
    for (const Case &c : cases) {
        DropDownWindow w;
        w.dropDown->setSelectionColorStyle(c.style);
        // Only scCustom needs a selection colour of its own; the other styles bring their own.
        if (c.style == scCustom)
            w.dropDown->setSelectionColor(0x123456);
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            platform::TCanvas canvas(&image);
            w.dropDown->DrawSelection(canvas, platform::Rect(0, 0, 60, 20), 0, platform::clWhite);
        }
        EXPECT_EQ(pixel(image, 30, 0), c.top) << int(c.style);
        if (c.style == scCustom) {
            EXPECT_EQ(pixel(image, 30, 10), 0x123456u);
        }
    }
}

} // namespace

// A descendant's Click takes every click, the mouse's and the keyboard's,
// with or without an OnClick handler.
TEST(PopupStrips, EveryClickReachesTheOverriddenClick)
{
    // The override counts each call and then runs the base Click, so the normal handling still
    // takes place.
    struct CountingButton : TExButton {
        using TExButton::TExButton;
        int clicks = 0;
        void Click() override
        {
            ++clicks;
            TExButton::Click();
        }
    };
    const std::pair<const char *, std::function<void(TExButton &)>> presses[] = {
        {"mouse", [](TExButton &b) { QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"Enter", [](TExButton &b) { focusedKey(b, Qt::Key_Return); }},
        {"Space", [](TExButton &b) { focusedKey(b, Qt::Key_Space); }},
        {"Alt+K", [](TExButton &b) { QTest::keyClick(b.window(), Qt::Key_K, Qt::AltModifier); }},
    };
    // Four ways of pressing, each with and without a handler, give eight runs, each with a new
    // host.
    for (const auto &[name, press] : presses) {
        for (const bool handler : {false, true}) {
            QWidget host;
            TExButtonAppearance appearance;
            // The button is a child of host and is deleted with it at the end of each pass.
            auto *button = new CountingButton(&host);
            button->setAppearance(&appearance);
            button->setCaption(QStringLiteral("&Keep"));
            button->setGeometry(0, 0, 40, 20);
            int heard = 0;
            if (handler)
                button->OnClick = [&](QObject *) { ++heard; };
            host.show();
            // Making the host active lets the focus and the Alt accelerator reach the button.
            QApplication::setActiveWindow(&host);
            editortest::settle();
            press(*button);
            editortest::settle();
            EXPECT_EQ(button->clicks, 1) << name << handler;
            // Enter and Space close by the ModalResult and report nothing.
            const bool reported = handler && name[0] != 'E' && name[0] != 'S';
            EXPECT_EQ(heard, reported ? 1 : 0) << name << handler;
        }
    }
}

TEST(PopupStrips, AButtonReleasedTellsWhetherTheMouseIsOnIt)
{
    // After a release the button looks again where the mouse is: on it, it
    // is entered; off it, left.
    struct Case {
        const char *name;
        QPoint releaseAt;
        QStringList heard;
    };
    const Case cases[] = {
        {"inside", QPoint(5, 5), {QStringLiteral("enter")}},
        {"outside", QPoint(60, 60), {QStringLiteral("leave")}},
    };
    for (const Case &c : cases) {
        QWidget host;
        host.resize(100, 100);
        TExButtonAppearance appearance;
        auto *button = new TExButton(&host);
        button->setAppearance(&appearance);
        button->setGeometry(0, 0, 30, 20);
        host.show();
        editortest::settle();
        QStringList heard;
        button->OnMouseEnter = [&](QObject *) { heard << QStringLiteral("enter"); };
        button->OnMouseLeave = [&](QObject *) { heard << QStringLiteral("leave"); };
        // The press happens before the log is cleared, so only what the release causes is
        // compared.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        heard.clear();
        // The mouse is moved first, so the release finds the cursor where it is let go.
        QTest::mouseMove(button, c.releaseAt);
        QTest::mouseRelease(button, Qt::LeftButton, {}, c.releaseAt);
        editortest::settle();
        EXPECT_EQ(heard, c.heard) << c.name;
        // The window system's own leave after a release off the button (X
        // sends it once the mouse is let go) tells nothing more; a later
        // exit is told again.
        if (c.releaseAt != QPoint(60, 60))
            continue;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(heard, c.heard) << c.name;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QApplication::sendEvent(button, &leave);
        // The extra leave added nothing, and then a real enter and a later leave are both
        // reported.
        EXPECT_EQ(heard, (QStringList{"leave", "enter", "leave"})) << c.name;
    }
}
