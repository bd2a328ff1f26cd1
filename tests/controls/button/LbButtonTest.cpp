/*
 * Checks TLbButton by sending synthetic Qt events straight to the widget with
 * QApplication::sendEvent, so every reaction happens before the call returns. The small helpers
 * build key, enter and leave events aimed at the widget's middle, and Form supplies a shown dialog
 * holding one button whose OnClick counts clicks. The tests cover kind presets, glyph frame
 * counting, colour presets, mouse and key clicking, the order Click follows (OnClick, then the
 * modal result, then the popup menu), Enter and Escape routed by routeDialogKeys, hot-track fading
 * on a hand-driven timer, hints, and ampersands in captions. Each test builds its own widgets, so
 * no state carries from one test to the next.
 */
#include "controls/button/LbButton.h"
#include "ButtonMouse.h"
#include "controls/button/DialogKeys.h"
#include "support/DialogDoubles.h"

#include "platform/Error.h"
#include "platform/ModalResult.h"
#include "platform/ui/QtColor.h"
#include "support/ManualIntervalTimer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using buttontest::mouse;
using controls::TLbButton;
using controls::TLbButtonKind;
using controls::TLbButtonStyle;
using controls::TLbColorStyle;

namespace {

// The centre in the widget's own floating-point coordinates; enter and the mouse tests use it as
// the event position.
QPointF middle(const QWidget &widget) { return QPointF(widget.width() / 2.0, widget.height() / 2.0); }

// The event carries a key code but no text, so accelerator matching, which needs the typed
// character, builds its own event further down.
void key(QWidget &widget, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, code, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void enter(QWidget &widget)
{
    // Local, window and global positions are all the middle; the global one comes from
    // mapToGlobal, so it depends on where the widget currently sits on screen.
    QEnterEvent event(middle(widget), middle(widget), widget.mapToGlobal(middle(widget)));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget &widget)
{
    // A Leave event carries no position, so a bare QEvent is enough.
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

// A shown window with one button in it, counting clicks.
struct Form {
    QDialog dialog;
    // The dialog is declared first, so it exists when this initializer runs; as its child, the
    // button is deleted along with the dialog.
    TLbButton *button = new TLbButton(&dialog);
    int clicks = 0;

    Form()
    {
        button->setGeometry(10, 10, 100, 23);
        // The lambda keeps this, so clicks from any helper land in this Form's counter.
        button->OnClick = [this](QObject *) { ++clicks; };
        dialog.resize(200, 100);
        // The dialog is shown so that visibility checks and mapToGlobal work on a real window; a
        // hidden button would refuse clicks.
        dialog.show();
    }
};

} // namespace

TEST(LbButton, KindsGiveCaptionGlyphAndResultUntilOneOfThemChanges)
{
    // For each kind: the caption, modal result and glyph height it should give. Every kind gives a
    // 36-wide glyph of two frames, and bkAll's glyph is one pixel taller.
    const struct {
        TLbButtonKind kind;
        const char16_t *caption;
        int modalResult;
        int glyphHeight;
    } kinds[] = {
        {TLbButtonKind::bkOK, u"OK", 1, 18},
        {TLbButtonKind::bkCancel, u"Abbrechen", 2, 18},
        {TLbButtonKind::bkHelp, u"Hilfe", 0, 18},
        {TLbButtonKind::bkYes, u"Ja", 6, 18},
        {TLbButtonKind::bkNo, u"Nein", 7, 18},
        {TLbButtonKind::bkClose, u"Schließen", 0, 18},
        {TLbButtonKind::bkAbort, u"Abbrechen", 3, 18},
        {TLbButtonKind::bkRetry, u"Wiederholen", 4, 18},
        {TLbButtonKind::bkIgnore, u"Ignorieren", 5, 18},
        {TLbButtonKind::bkAll, u"Alle", 12, 19},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(QString::fromUtf16(k.caption).toStdString());
        TLbButton button;
        button.setKind(k.kind);
        EXPECT_EQ(button.Kind(), k.kind);
        EXPECT_EQ(button.Caption(), QString::fromUtf16(k.caption));
        EXPECT_EQ(button.ModalResult(), k.modalResult);
        EXPECT_EQ(button.NumGlyphs(), 2);
        EXPECT_EQ(button.Glyph().size(), QSize(36, k.glyphHeight));
    }

    // After a kind is set, giving the button its own modal result or glyph turns the kind into
    // bkCustom.
    TLbButton button;
    button.setKind(TLbButtonKind::bkOK);
    button.setModalResult(platform::mrOk);
    EXPECT_EQ(button.Kind(), TLbButtonKind::bkCustom) << "a modal result of its own";
    button.setKind(TLbButtonKind::bkOK);
    button.setGlyph(QImage(18, 18, QImage::Format_ARGB32));
    EXPECT_EQ(button.Kind(), TLbButtonKind::bkCustom) << "a glyph of its own";
    // Setting bkCustom by hand keeps the caption that bkOK put there.
    button.setKind(TLbButtonKind::bkCustom);
    EXPECT_EQ(button.Caption(), QStringLiteral("OK")) << "custom changes nothing but the kind";
}

TEST(LbButton, NumGlyphsCountsSquareFramesOfTheGlyph)
{
    const struct {
        QSize size;
        int frames;
    } cases[] = {{{54, 18}, 3}, {{36, 18}, 2}, {{32, 32}, 1}, {{10, 20}, 0}, {{0, 0}, 0}};
    for (const auto &c : cases) {
        TLbButton button;
        // The empty case uses a null QImage rather than a zero-sized one.
        button.setGlyph(c.size.isEmpty() ? QImage() : QImage(c.size, QImage::Format_ARGB32));
        EXPECT_EQ(button.NumGlyphs(), c.frames) << c.size.width() << "x" << c.size.height();
    }
}

TEST(LbButton, AColourPresetSetsItsColoursAndIsNotKept)
{
    TLbButton button;
    // A preset writes its colours and style, then ColorStyle reads back lcsCustom rather than the
    // preset.
    button.setColorStyle(TLbColorStyle::lcsGold);
    EXPECT_EQ(button.ColorStyle(), TLbColorStyle::lcsCustom);
    EXPECT_EQ(button.Color(), platform::colorFromBits(0x00C0C0));
    EXPECT_EQ(button.LightColor(), platform::clYellow);
    EXPECT_EQ(button.ShadowColor(), platform::clOlive);
    EXPECT_EQ(button.HotTrackColor(), platform::colorFromBits(0x00DFDF));
    EXPECT_EQ(button.Style(), TLbButtonStyle::bsModern);

    button.setColorStyle(TLbColorStyle::lcsQuicken);
    EXPECT_EQ(button.Style(), TLbButtonStyle::bsQuicken);
    EXPECT_EQ(button.FontColor(), platform::clWhite);
    button.setColorStyle(TLbColorStyle::lcsUltraFlatXP);
    EXPECT_TRUE(button.Flat());
    EXPECT_EQ(button.ShadowColor(), platform::colorFromBits(0xB59285));
    EXPECT_EQ(button.LightColor(), platform::colorFromBits(0xB59284));
    // Setting lcsCustom changes nothing, so the style and colour read back are still those left by
    // lcsUltraFlatXP.
    button.setColorStyle(TLbColorStyle::lcsCustom);
    EXPECT_EQ(button.Style(), TLbButtonStyle::bsNormal) << "the last preset's style stays: custom does nothing";
    EXPECT_EQ(button.Color(), platform::colorFromBits(0xD1D8DB));
}

TEST(LbButton, MouseClicksWhereverItIsReleasedAndOnlyAfterALeftPress)
{
    Form f;
    TLbButton &b = *f.button;
    // A left press arms the button, and the release clicks even at a point far outside it.
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, middle(b));
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(500, 500));
    EXPECT_EQ(f.clicks, 1) << "released far off the button";

    // A right press does not arm the button, so the right release that follows gives no click.
    mouse(b, QEvent::MouseButtonPress, Qt::RightButton, middle(b));
    mouse(b, QEvent::MouseButtonRelease, Qt::RightButton, middle(b));
    EXPECT_EQ(f.clicks, 1) << "a right press does not hold the button down";

    // Once a left press has armed the button, a release of any mouse button clicks.
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, middle(b));
    mouse(b, QEvent::MouseButtonRelease, Qt::RightButton, middle(b));
    EXPECT_EQ(f.clicks, 2) << "any release of a held button clicks";

    // A disabled button ignores the press, and after it is enabled again, Click from code does
    // nothing while the button itself is hidden.
    b.setEnabled(false);
    mouse(b, QEvent::MouseButtonPress, Qt::LeftButton, middle(b));
    mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, middle(b));
    b.setEnabled(true);
    b.hide();
    b.Click();
    EXPECT_EQ(f.clicks, 2) << "disabled or hidden: no click";
}

// Only the parent sheet is hidden here, not the button, and Click still fires with the button as
// sender.
TEST(LbButton, AButtonOnAHiddenParentStillClicksByCode)
{
    QDialog dialog;
    auto *sheet = new QWidget(&dialog);
    auto *button = new TLbButton(sheet);
    int clicks = 0;
    button->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    dialog.show();
    sheet->hide();
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST(LbButton, ClickRunsOnClickThenTheModalResultThenThePopupMenu)
{
    QDialog dialog;
    auto *ok = new TLbButton(&dialog);
    QMenu menu;
    ok->setModalResult(platform::mrCancel);
    ok->setPopupMenu(&menu);
    QStringList order;
    // OnClick records the dialog result and menu visibility at the moment it runs; seeing 0 and
    // hidden proves it runs before either is changed.
    ok->OnClick = [&](QObject *) {
        order << QStringLiteral("click result %1 menu %2").arg(dialog.result()).arg(menu.isVisible());
    };
    dialog.setResult(0);
    dialog.show();
    ok->Click();
    EXPECT_EQ(order, QStringList{QStringLiteral("click result 0 menu 0")});
    EXPECT_EQ(dialog.result(), platform::mrCancel);
    EXPECT_TRUE(menu.isVisible());
    // The menu pops up at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu.pos(), ok->mapToGlobal(QPoint(0, ok->height())));
    menu.hide();
}

TEST(LbButton, AnErrorInOnClickIsReportedAndKeepsTheDialogOpen)
{
    // MessageRecorder collects the texts that get reported.
    testsupport::MessageRecorder messages;
    QDialog dialog;
    auto *ok = new TLbButton(&dialog);
    ok->setModalResult(platform::mrOk);
    // Click catches the error and reports its text; because OnClick failed, the modal result is
    // not applied, so the result stays 0.
    ok->OnClick = [](QObject *) { throw platform::Error(QStringLiteral("broken")); };
    dialog.setResult(0);
    ok->Click();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("broken")});
}

TEST(LbButton, EnterAndSpaceClickOnRelease)
{
    Form f;
    TLbButton &b = *f.button;
    // Return, Enter and Space each click only on release, one click apiece, so three clicks are
    // counted after the loop.
    for (const int code : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
        const int before = f.clicks;
        key(b, QEvent::KeyPress, code);
        EXPECT_EQ(f.clicks, before) << "down, not yet clicked";
        key(b, QEvent::KeyRelease, code);
        EXPECT_EQ(f.clicks, before + 1);
    }
    // Any other key adds no click, so the count stays at 3.
    key(b, QEvent::KeyPress, Qt::Key_A);
    key(b, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(f.clicks, 3);
}

TEST(LbButton, DefaultAndCancelTakeEnterAndEscapeOfTheForm)
{
    enum Focus { Edit, PushButton, RadioButton, OkButton, CancelButton, Nothing };
    // Each row names a key and its modifiers, where the focus sits, and whether the default (ok)
    // or cancel button should click. Shift still lets Enter through but stops Escape; a plain push
    // button swallows both keys, and a focused TLbButton swallows Escape.
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Focus focus;
        bool okClicks;
        bool cancelClicks;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, Edit, true, false},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, Edit, true, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, Edit, false, true},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, Edit, false, false},
        {"Ctrl+Escape", Qt::Key_Escape, Qt::ControlModifier, Edit, false, false},
        {"Enter on a button", Qt::Key_Return, Qt::NoModifier, PushButton, false, false},
        {"Escape on a button", Qt::Key_Escape, Qt::NoModifier, PushButton, false, false},
        {"Escape on the default button", Qt::Key_Escape, Qt::NoModifier, OkButton, false, false},
        {"Escape on the cancel button", Qt::Key_Escape, Qt::NoModifier, CancelButton, false, false},
        {"Escape on a radio button", Qt::Key_Escape, Qt::NoModifier, RadioButton, false, true},
        {"Enter on the cancel button, pressed", Qt::Key_Return, Qt::NoModifier, CancelButton, false, false},
        {"Enter on a radio button", Qt::Key_Return, Qt::NoModifier, RadioButton, true, false},
        {"Enter, nothing focused", Qt::Key_Return, Qt::NoModifier, Nothing, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        // routeDialogKeys is what hands Enter and Escape to the default and cancel buttons;
        // without it neither TLbButton would see keys sent to other widgets.
        controls::routeDialogKeys(dialog);
        auto *edit = new QLineEdit(&dialog);
        auto *push = new QPushButton(&dialog);
        // Turned off so that focusing this QPushButton does not make it the dialog's default,
        // which Qt does for autoDefault buttons in a QDialog.
        push->setAutoDefault(false);
        auto *radio = new QRadioButton(&dialog);
        auto *ok = new TLbButton(&dialog);
        auto *cancel = new TLbButton(&dialog);
        ok->setDefault(true);
        cancel->setCancel(true);
        int okClicks = 0;
        int cancelClicks = 0;
        ok->OnClick = [&](QObject *) { ++okClicks; };
        cancel->OnClick = [&](QObject *) { ++cancelClicks; };
        dialog.show();
        // The dialog itself stands in as the target for the Nothing row.
        QWidget *target = &dialog;
        if (c.focus == Edit)
            target = edit;
        else if (c.focus == PushButton)
            target = push;
        else if (c.focus == RadioButton)
            target = radio;
        else if (c.focus == OkButton)
            target = ok;
        else if (c.focus == CancelButton)
            target = cancel;
        if (c.focus != Nothing)
            target->setFocus();
        else
            dialog.setFocus();
        // The press goes straight to the focused widget; the ok and cancel buttons only see it
        // when that widget does not keep it.
        key(*target, QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(okClicks, c.okClicks ? 1 : 0);
        EXPECT_EQ(cancelClicks, c.cancelClicks ? 1 : 0);
        // Neither button has a modal result, so a click alone must leave the dialog open.
        EXPECT_TRUE(dialog.isVisible()) << "no modal result: the dialog stays";
    }
}

// A modal result closes a form in its modal loop; a form shown without one
// keeps the result and stays open.
TEST(LbButton, AModalResultClosesOnlyAModalForm)
{
    // The loop runs once as a modal form and once as a non-modal one.
    for (const bool modal : {true, false}) {
        Form form;
        // The dialog is hidden and shown again because Qt applies a change of modality only when a
        // window is next shown.
        form.dialog.hide();
        form.dialog.setModal(modal);
        form.dialog.show();
        form.button->setModalResult(platform::mrOk);
        form.button->Click();
        EXPECT_EQ(form.dialog.result(), platform::mrOk) << "modal " << modal;
        // Only the modal form closes; the non-modal one keeps mrOk as its result and stays
        // visible.
        EXPECT_EQ(form.dialog.isVisible(), !modal) << "modal " << modal;
    }
}

TEST(LbButton, EscapeClosesAFormOnlyThroughItsCancelButton)
{
    QDialog dialog;
    controls::routeDialogKeys(dialog);
    auto *edit = new QLineEdit(&dialog);
    dialog.setModal(true);
    dialog.show();
    edit->setFocus();
    // No cancel button exists yet, so Escape from the edit has nothing to go to.
    key(*edit, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "no cancel button: Escape does nothing";

    // Added after the dialog is shown; a cancel button with mrCancel makes Escape run OnClick, set
    // the result and close the modal form.
    auto *cancel = new TLbButton(&dialog);
    cancel->setCancel(true);
    cancel->setModalResult(platform::mrCancel);
    bool asked = false;
    cancel->OnClick = [&](QObject *) { asked = true; };
    key(*edit, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), platform::mrCancel);
}

// The caption's accelerator typed where the focused control takes no
// characters clicks the button: in either case, and not with Ctrl, nor in
// an edit, nor for a hidden button, nor a doubled ampersand's character.
TEST(LbButton, TheCaptionsAcceleratorClicksWhereTheFocusTakesNoCharacters)
{
    // Each row gives the caption, the typed text and modifiers, whether the focus is in the edit,
    // whether the target is hidden, and the expected clicks. A&&B has no accelerator at all.
    const struct {
        const char *name;
        QString caption;
        QString typed;
        Qt::KeyboardModifiers modifiers;
        bool onEdit;
        bool hidden;
        int clicks;
    } cases[] = {
        {"letter on a button", QStringLiteral("&Save"), QStringLiteral("s"), Qt::NoModifier, false, false, 1},
        {"capital", QStringLiteral("Sa&ve"), QStringLiteral("V"), Qt::ShiftModifier, false, false, 1},
        {"another letter", QStringLiteral("&Save"), QStringLiteral("a"), Qt::NoModifier, false, false, 0},
        {"with Ctrl", QStringLiteral("&Save"), QStringLiteral("s"), Qt::ControlModifier, false, false, 0},
        {"in an edit", QStringLiteral("&Save"), QStringLiteral("s"), Qt::NoModifier, true, false, 0},
        {"hidden button", QStringLiteral("&Save"), QStringLiteral("s"), Qt::NoModifier, false, true, 0},
        {"doubled ampersand", QStringLiteral("A&&B"), QStringLiteral("b"), Qt::NoModifier, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        controls::routeDialogKeys(dialog);
        auto *edit = new QLineEdit(&dialog);
        // A second TLbButton holds the focus; it takes no characters, so the key goes on to
        // accelerator matching.
        auto *focused = new TLbButton(&dialog);
        auto *target = new TLbButton(&dialog);
        target->setCaption(c.caption);
        int clicks = 0;
        target->OnClick = [&](QObject *) { ++clicks; };
        dialog.show();
        if (c.hidden)
            target->hide();
        QWidget *focus = c.onEdit ? static_cast<QWidget *>(edit) : focused;
        focus->setFocus();
        // QKeySequence turns the typed text into its key code, and the text goes into the event as
        // well, since matching works on the character.
        QKeyEvent press(QEvent::KeyPress, QKeySequence(c.typed)[0].key(), c.modifiers, c.typed);
        QApplication::sendEvent(focus, &press);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(LbButton, AnInvisibleDefaultButtonSwallowsEnterWithoutClicking)
{
    Form f;
    // Enter typed in the edit goes through the routing to the default button, which is hidden, so
    // no click is expected.
    controls::routeDialogKeys(f.dialog);
    auto *edit = new QLineEdit(&f.dialog);
    edit->show();
    edit->setFocus();
    f.button->setDefault(true);
    f.button->hide();
    key(*edit, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(f.clicks, 0);
}

TEST(LbButton, TheHotLookEndsWhenTheMouseLeavesOrTheWindowHides)
{
    Form f;
    TLbButton &b = *f.button;
    // A hot-track colour is set so that entering gives a hot look to measure.
    b.setHotTrackColor(platform::clYellow);
    enter(b);
    // Step 8 is the full hot look; without slow decease, leaving drops it straight to 0.
    EXPECT_EQ(b.hotTrackStep(), 8);
    leave(b);
    EXPECT_EQ(b.hotTrackStep(), 0);

    enter(b);
    // Hiding the window while the mouse is still over the button must also end the hot look.
    f.dialog.hide(); // closed with the mouse still over the button
    f.dialog.show();
    EXPECT_EQ(b.hotTrackStep(), 0);
    const QImage face = b.paintFace();
    // The face pixel at (50, 2) shows the plain Color, mapped through ColorToRGB, with no trace of
    // the hot colour.
    EXPECT_EQ(face.pixelColor(50, 2), platform::toQColor(platform::ColorToRGB(b.Color())));
}

TEST(LbButton, TheFadeStepsDownEveryThirtyMillisecondsAndThenRests)
{
    Form f;
    TLbButton &b = *f.button;
    b.setColor(platform::clWhite);
    b.setHotTrackColor(platform::clBlack);
    b.setSlowDecease(true);
    // The clock reference is taken before the unique_ptr moves into the button, which then owns
    // the timer; advance fires its ticks by hand.
    auto timer = std::make_unique<testsupport::ManualIntervalTimer>();
    testsupport::ManualIntervalTimer &clock = *timer;
    b.setFadeTimer(std::move(timer));

    enter(b);
    leave(b);
    EXPECT_TRUE(b.fadeRunning());
    std::vector<int> steps;
    std::vector<int> faces;
    for (int i = 0; i < 10; ++i) {
        // Each 30 ms tick lowers the step by one; the red channel of the face is sampled at every
        // step.
        clock.advance(std::chrono::milliseconds(30));
        steps.push_back(b.hotTrackStep());
        faces.push_back(b.paintFace().pixelColor(50, 2).red());
    }
    // With white as Color and black as the hot colour, red at step s is 255 * (8 - s) / 8,
    // truncated: s = 7 gives 31 and s = 4 gives 127.
    EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
    // White to black: each step 255 * step / 8, truncated.
    EXPECT_EQ(faces, (std::vector<int>{31, 63, 95, 127, 159, 191, 223, 255, 255, 255}));
    // The timer fired eight times, at steps 7 down to 0, and the two later advances fired nothing.
    EXPECT_EQ(clock.firedAt.size(), 8u) << "eight steps, then the fade rests";
    EXPECT_FALSE(b.fadeRunning());

    enter(b);
    leave(b);
    // 60 ms is two ticks, so 8 goes to 6.
    clock.advance(std::chrono::milliseconds(60));
    EXPECT_EQ(b.hotTrackStep(), 6);
    enter(b); // back during a fade: full colour again, and it fades while over
    EXPECT_EQ(b.hotTrackStep(), 8);
    // Eight ticks bring it back to 0 even though the mouse is still over the button.
    clock.advance(std::chrono::milliseconds(30 * 8));
    EXPECT_EQ(b.hotTrackStep(), 0);

    // With slow decease off, no fade runs and a leave drops the step to 0 at once.
    b.setSlowDecease(false);
    EXPECT_FALSE(b.fadeRunning());
    enter(b);
    leave(b);
    EXPECT_EQ(b.hotTrackStep(), 0) << "without the fade the colour drops at once";
}

TEST(LbButton, AButtonGoneDuringAFadeGetsNoFurtherStep)
{
    QWidget window;
    // QPointer goes null when the button is deleted, which lets the end of the test see that it is
    // gone.
    QPointer<TLbButton> button = new TLbButton(&window);
    window.show();
    button->setSlowDecease(true);
    enter(*button);
    leave(*button);
    ASSERT_TRUE(button->fadeRunning());
    delete button.data();
    // The step timer went with the button: nothing is left to fire.
    QApplication::processEvents();
    EXPECT_TRUE(button.isNull());
}

TEST(LbButton, HintIsATooltipOnlyWhileShowHintIsSet)
{
    TLbButton button;
    // The hint is stored whatever ShowHint says; the tooltip mirrors it only while ShowHint is
    // set.
    button.setHint(QStringLiteral("Options"));
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.setShowHint(true);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Options"));
    button.setShowHint(false);
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_EQ(button.Hint(), QStringLiteral("Options"));
}

TEST(LbButton, CaptionReadsBackAsWrittenAndShowsDoubledAmpersandsOnce)
{
    TLbButton button;
    // Caption keeps the raw text, doubled ampersands included.
    button.setCaption(QStringLiteral("Scan && Decode"));
    EXPECT_EQ(button.Caption(), QStringLiteral("Scan && Decode"));
    EXPECT_EQ(controls::captionDisplayText(QStringLiteral("Scan && Decode")), QStringLiteral("Scan & Decode"));
    EXPECT_EQ(controls::captionDisplayText(QStringLiteral("&Open")), QStringLiteral("Open"));
    // In a&&&b&, the && shows one ampersand, &b drops its marker, and the lone trailing & is
    // dropped, giving a&b.
    EXPECT_EQ(controls::captionDisplayText(QStringLiteral("a&&&b&")), QStringLiteral("a&b"));
}
