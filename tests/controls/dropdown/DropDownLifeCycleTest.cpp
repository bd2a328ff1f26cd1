/*
 * Tests the drop-down's life cycle: construction, opening and closing in the base's order of
 * steps, the keys that toggle the popup, the text a cancel brings back, the reopen guard after a
 * deactivation, and the popup's size, shadow and placement. Most tests build a DropDownWindow,
 * whose probe writes its overridden steps into the window's log. logEvents adds the base's events
 * to that same log, so one list shows how steps and events interleave. The fixture's now field is
 * the clock the reopen guard reads, so a test sets it before each click it times.
 */
#include "DropDownFixture.h"
#include "controls/dropdown/DropDownForm.h"
#include "platform/ui/DropShadow.h"
#include "support/EnglishFormat.h"

#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace controls;
using namespace dropdowntest;

namespace {

// The events of the base, logged beside the probe's steps.
void logEvents(DropDownWindow &w)
{
    TProbeDropDown &d = *w.dropDown;
    // Each handler appends to the log the probe also writes, so the log's order is the order in
    // which steps and events really ran.
    d.OnBeforeDropDown = [&w](QObject *) { w.log << "OnBeforeDropDown"; };
    // The accept flag is left untouched here, so opening goes on past this event.
    d.OnDropDown = [&w](QObject *, bool &) { w.log << "OnDropDown"; };
    d.OnBeforeDropUp = [&w](QObject *) { w.log << "OnBeforeDropUp"; };
    // The text is read when OnDropUp runs, so the log shows the text after any restore has
    // happened.
    d.OnDropUp = [&w](QObject *Sender, bool cancelled) {
        w.log << QStringLiteral("OnDropUp cancelled %1 text %2")
                     .arg(cancelled)
                     .arg(static_cast<TExCustomDropDown *>(Sender)->Text());
    };
    d.OnChange = [&w](QObject *Sender) {
        w.log << QStringLiteral("OnChange %1").arg(static_cast<TExCustomDropDown *>(Sender)->Text());
    };
}

TEST(DropDownLifeCycle, ConstructionRunsTheBaseStepsThroughOverridesBeforeTheDescendantsOwn)
{
    // A log of its own and no parent: watching construction needs no shown window.
    QStringList log;
    std::unique_ptr<TProbeDropDown> d(TExCustomDropDown::create<TProbeDropDown>(nullptr, &log));
    // The probe logs each overridden step as the base's constructor calls it. The form is made
    // before the control is placed, the empty text goes through setText (logged as "setText " with
    // nothing after), styles come next, and the probe's own body runs last.
    EXPECT_EQ(log, QStringList({"Initialize", "EnsureDropDownForm", "PlaceDropDownControl", "setText ",
                                "setSelectionColorStyle", "SetComponentStyle", "probe's own construction"}));
    // The probe's list is the hosted control that construction placed in the popup.
    ASSERT_NE(d->list, nullptr);
    EXPECT_EQ(d->DropDownControl(), d->list);
    EXPECT_EQ(d->size(), QSize(200, 21));
    EXPECT_EQ(d->Text(), QString());
    EXPECT_EQ(d->LabelCaption(), QString());
    EXPECT_EQ(d->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(d->SelectionColorStyle(), scOffice2007);
    EXPECT_EQ(d->DropPosition(), dpAuto);
    EXPECT_EQ(d->DropDownBorderWidth(), 1);
    // The office 2007 style's colour.
    EXPECT_EQ(d->DropDownColor(), 0xF3E5DAu);
    EXPECT_FALSE(d->DroppedDown());
    EXPECT_FALSE(d->DropDownForm()->isVisible());
}

TEST(DropDownLifeCycle, VersionSpellsThePackedVersion)
{
    std::unique_ptr<TProbeDropDown> d(TExCustomDropDown::create<TProbeDropDown>(nullptr));
    // Version reads packedVersion one byte per part, high byte first: 0x02030A00 gives 2, 3, 0x0A
    // = 10 and 0, spelled 2.3.10.0.
    EXPECT_EQ(d->Version(), QStringLiteral("1.0.2.0"));
    d->packedVersion = 0x02030A00;
    EXPECT_EQ(d->Version(), QStringLiteral("2.3.10.0"));
}

TEST(DropDownLifeCycle, OpensAndClosesInTheBasesOrder)
{
    DropDownWindow w;
    logEvents(w);
    w.dropDown->ShowDropDown();
    // PrepareDropDown and OnBeforeDropDown run before sizing. Then the control is placed and
    // OnDropDown is asked. The height is adjusted while the popup is already shown but DroppedDown
    // is still false, and the control is focused only once DroppedDown is true.
    EXPECT_EQ(w.log, QStringList({"PrepareDropDown", "OnBeforeDropDown", "ComputeDropDownSize", "PlaceDropDownControl",
                                  "OnDropDown", "AdjustDropDownHeight 102 shown 1 dropped 0",
                                  "FocusDropDownControl dropped 1"}));
    EXPECT_TRUE(w.dropDown->DroppedDown());
    EXPECT_TRUE(w.popup().isVisible());
    // As wide as the list was, as high as the list and its borders: the
    // border takes its room inside the width.
    EXPECT_EQ(w.popup().size(), QSize(150, 102));
    // With a border width of 1 on each side, the list is 150 - 2 = 148 wide and 102 - 2 = 100
    // high, and it sits at (1, 1).
    EXPECT_EQ(w.dropDown->list->geometry(), QRect(1, 1, 148, 100));

    w.log.clear();
    w.popupKey(Qt::Key_Return);
    // Enter closes without a cancel: OnBeforeDropUp, the probe's AfterCloseDropDown, then OnDropUp
    // with cancelled 0 and the unchanged empty text. No restore step runs.
    EXPECT_EQ(w.log, QStringList({"OnBeforeDropUp", "AfterCloseDropDown", "OnDropUp cancelled 0 text "}));
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_FALSE(w.popup().isVisible());

    // A close request on a closed drop-down does nothing.
    w.log.clear();
    w.dropDown->HideDropDown(true);
    EXPECT_TRUE(w.log.isEmpty());
}

// Calls a function as the watched widget gets its show event, before the
// handlers installed earlier.
class AtShow : public QObject {
public:
    explicit AtShow(std::function<void()> call) : m_call(std::move(call)) {}

protected:
    // Returns false so the show event still goes on to the form and its other handlers.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_call();
        return false;
    }

private:
    // Run once for each Show event of every object the filter is installed on.
    std::function<void()> m_call;
};

// The shadow is shown and placed before the popup shows, so that the popup,
// raised as every popup is when it shows, lies above it; closed, it goes.
TEST(DropDownLifeCycle, ThePopupsShadowIsInPlaceBeforeThePopupShows)
{
    DropDownWindow w;
    TDropDownForm &form = *w.dropDown->DropDownForm();
    std::optional<QRect> shadowAtShow;
    // Records the shadow only if it is already visible when the popup's show event arrives; a
    // shadow shown later leaves shadowAtShow empty and fails the assert below.
    AtShow watch([&] {
        if (QWidget *shadow = form.DropShadow().shadowWindow(); shadow && shadow->isVisible())
            shadowAtShow = shadow->geometry();
    });
    form.installEventFilter(&watch);
    // Two openings, so the shadow is checked again on a form that was shown and closed before.
    for (int opening = 1; opening <= 2; ++opening) {
        shadowAtShow.reset();
        w.dropDown->ShowDropDown();
        const QRect popup = form.frameGeometry();
        ASSERT_TRUE(shadowAtShow.has_value()) << "opening " << opening;
        // The shadow covers the popup's frame and reaches Depth pixels further right and down.
        EXPECT_EQ(*shadowAtShow, popup.adjusted(0, 0, platform::TDropShadow::Depth, platform::TDropShadow::Depth));
        w.popupKey(Qt::Key_Return);
        // After closing, the form hands back no shadow window at all.
        EXPECT_EQ(form.DropShadow().shadowWindow(), nullptr);
    }
    // Without a shadow the popup casts none.
    w.dropDown->setDropDownShadow(false);
    w.dropDown->ShowDropDown();
    EXPECT_EQ(form.DropShadow().shadowWindow(), nullptr);
    w.popupKey(Qt::Key_Return);
}

TEST(DropDownLifeCycle, ARefusedOpenShowsNothingAndRaisesNoDropUp)
{
    DropDownWindow w;
    logEvents(w);
    w.dropDown->OnDropDown = [&w](QObject *, bool &accept) {
        w.log << "OnDropDown refused";
        // Clearing accept stops the open after this event: nothing is shown and no later step is
        // logged.
        accept = false;
    };
    w.dropDown->ShowDropDown();
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_FALSE(w.popup().isVisible());
    EXPECT_EQ(w.log.last(), QStringLiteral("OnDropDown refused"));
    w.log.clear();
    // Escape on the edit finds nothing open, so neither OnBeforeDropUp nor OnDropUp follows.
    key(*w.dropDown, Qt::Key_Escape);
    EXPECT_TRUE(w.log.isEmpty());
}

TEST(DropDownLifeCycle, OpenRequestsOnADisabledReadOnlyOrOpenDropDownAreIgnored)
{
    DropDownWindow w;
    logEvents(w);
    w.dropDown->setEnabled(false);
    w.dropDown->ShowDropDown();
    w.dropDown->setEnabled(true);
    w.dropDown->setReadOnly(true);
    w.dropDown->ShowDropDown();
    // A real open would log PrepareDropDown first, so an empty log shows that both requests
    // stopped before any step.
    EXPECT_TRUE(w.log.isEmpty());
    w.dropDown->setReadOnly(false);
    w.dropDown->ShowDropDown();
    w.log.clear();
    // The previous call really opened the popup; this second request on the open drop-down logs
    // nothing.
    w.dropDown->ShowDropDown();
    EXPECT_TRUE(w.log.isEmpty());
}

TEST(DropDownLifeCycle, TheKeysOpenAndCloseOncePerPress)
{
    DropDownWindow w;
    struct Case {
        const char *what;
        int code;
        Qt::KeyboardModifiers mods;
        bool opens;
        bool closes;
        bool cancelled;
    };
    // opens: the key pressed in the closed edit drops the popup. closes: the same key pressed in
    // the open popup shuts it with exactly one OnDropUp. cancelled: that OnDropUp reports a
    // cancel, which only Escape does here.
    const Case cases[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier, true, true, false},
        {"Shift+F4", Qt::Key_F4, Qt::ShiftModifier, true, true, false},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, true, true, false},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true, true, false},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, true, true, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, false, true, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true, true},
        {"Down alone", Qt::Key_Down, Qt::NoModifier, false, false, false},
    };
    for (const Case &c : cases) {
        int dropUps = 0;
        bool lastCancelled = false;
        w.dropDown->OnDropUp = [&](QObject *, bool cancelled) {
            ++dropUps;
            lastCancelled = cancelled;
        };
        // The key goes to the edit first. The ShowDropDown after it does nothing if the key
        // already opened the popup, so the popup key always meets an open popup.
        key(*w.dropDown, c.code, {}, c.mods);
        EXPECT_EQ(w.dropDown->DroppedDown(), c.opens) << c.what;
        w.dropDown->ShowDropDown();
        w.popupKey(c.code, {}, c.mods);
        EXPECT_EQ(w.dropDown->DroppedDown(), !c.closes) << c.what;
        EXPECT_EQ(dropUps, c.closes ? 1 : 0) << c.what;
        EXPECT_EQ(lastCancelled, c.cancelled) << c.what;
        // Closes any popup a case left open, such as Down alone, before the next case starts.
        w.dropDown->HideDropDown(false);
    }
}

TEST(DropDownLifeCycle, TheKeyDownHandlerHearsTheTogglingAndDialogKeys)
{
    DropDownWindow w;
    struct Case {
        const char *what;
        int code;
        Qt::KeyboardModifiers mods;
        bool handlerTakesIt; // the handler sets the key to 0
        bool opens;
    };
    const Case cases[] = {
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, false, true},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, false, true},
        {"Alt+Down the handler took", Qt::Key_Down, Qt::AltModifier, true, false},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false, false},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false, false},
    };
    for (const Case &c : cases) {
        std::vector<int> heard;
        // Set anew for each case so that heard collects only this case's keys.
        w.dropDown->OnKeyDown = [&](QObject *, int &k, Qt::KeyboardModifiers) {
            heard.push_back(k);
            if (c.handlerTakesIt)
                k = 0;
        };
        key(*w.dropDown, c.code, {}, c.mods);
        // The handler hears every key exactly once: the keys the drop-down then acts on, and also
        // Ctrl+Enter and Ctrl+Tab, which do not open it.
        EXPECT_EQ(heard, std::vector<int>{c.code}) << c.what;
        EXPECT_EQ(w.dropDown->DroppedDown(), c.opens) << c.what;
        if (!c.opens)
            continue;
        // Pressed in the open popup, it closes it, told once.
        heard.clear();
        w.popupKey(c.code, {}, c.mods);
        EXPECT_EQ(heard, std::vector<int>{c.code}) << c.what;
        EXPECT_FALSE(w.dropDown->DroppedDown()) << c.what;
    }
}

TEST(DropDownLifeCycle, KeysTypedInTheHostedControlReachTheEditOnce)
{
    DropDownWindow w;
    int keyDowns = 0;
    w.dropDown->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) { ++keyDowns; };
    w.dropDown->ShowDropDown();
    // Characters typed into the hosted list land in the edit's text.
    key(*w.dropDown->list, Qt::Key_A, QStringLiteral("a"));
    key(*w.dropDown->list, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("ab"));
    // Keys the list leaves to its parent, the popup, come once.
    key(*w.dropDown->list, Qt::Key_Left);
    key(*w.dropDown->list, Qt::Key_Delete);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("a"));
    // a, b, Left and Delete each reach OnKeyDown once. Left puts the cursor before b and Delete
    // removes it, leaving a.
    EXPECT_EQ(keyDowns, 4);
    // F4 from the list closes the popup and is the fifth key the handler hears.
    key(*w.dropDown->list, Qt::Key_F4);
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_EQ(keyDowns, 5);
    w.dropDown->ShowDropDown();
    // Escape from the list cancels. The text the popup opened on was already a, so the text stays
    // a.
    key(*w.dropDown->list, Qt::Key_Escape);
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("a"));
    // Keys pressed in the popup itself still reach the edit.
    w.dropDown->ShowDropDown();
    w.popupKey(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("ac"));
}

TEST(DropDownLifeCycle, TheCharactersOfHandedOnKeysGoThroughTheKeyPressSteps)
{
    DropDownWindow w;
    w.dropDown->ShowDropDown();
    w.log.clear();
    key(*w.dropDown->list, Qt::Key_A, QStringLiteral("a"));
    w.popupKey(Qt::Key_B, QStringLiteral("b"));
    // Typed in the edit itself, a character takes neither.
    w.dropDown->swallowed = u'x';
    key(*w.dropDown, Qt::Key_X, QStringLiteral("x"));
    key(*w.dropDown->list, Qt::Key_X, QStringLiteral("x"));
    w.popupKey(Qt::Key_X, QStringLiteral("x"));
    QStringList steps;
    // Drops every other logged line, so only the key-press steps and their characters are
    // compared.
    for (const QString &line : w.log)
        if (line.contains(u"KeyPress"))
            steps << line;
    EXPECT_EQ(steps, (QStringList{"ControlKeyPress a", "DropDownFormKeyPress b", "ControlKeyPress x",
                                  "DropDownFormKeyPress x"}));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("abx"));
}

TEST(DropDownLifeCycle, EnterKeepsTheTextAndEscapeBringsBackTheTextThePopupOpenedOn)
{
    DropDownWindow w;
    logEvents(w);
    w.dropDown->setText(QStringLiteral("12"));
    // The text 12 and row 3 are what the popup opens on; Escape brings both back.
    w.dropDown->list->setCurrentRow(3);
    w.dropDown->ShowDropDown();
    // End moves the cursor after 12, so the 5 is appended, giving 125.
    w.popupKey(Qt::Key_End);
    w.popupKey(Qt::Key_5, QStringLiteral("5"));
    w.dropDown->list->setCurrentRow(7);
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("125"));
    w.log.clear();
    w.popupKey(Qt::Key_Escape);
    // RestoreDropDownValue first sees the edited 125, then writes 12 through setText. OnChange
    // comes before OnDropUp, which already reports the restored text.
    EXPECT_EQ(w.log, QStringList({"OnBeforeDropUp", "AfterCloseDropDown", "RestoreDropDownValue text 125", "setText 12",
                                  "OnChange 12", "OnDropUp cancelled 1 text 12"}));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("12"));
    EXPECT_EQ(w.dropDown->list->currentRow(), 3);

    w.dropDown->ShowDropDown();
    w.popupKey(Qt::Key_5, QStringLiteral("5"));
    w.log.clear();
    // Enter after an edit keeps 125, and no restore step runs.
    w.popupKey(Qt::Key_Return);
    EXPECT_EQ(w.log, QStringList({"OnBeforeDropUp", "AfterCloseDropDown", "OnDropUp cancelled 0 text 125"}));
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("125"));
}

TEST(DropDownLifeCycle, ACancelBringsBackPlainTextAndIgnoresTextStoredWhileOpen)
{
    DropDownWindow w;
    int changes = 0;
    w.dropDown->OnChange = [&](QObject *) { ++changes; };
    struct Case {
        const char *what;
        std::function<void(TExCustomDropDown &)> before;
        std::function<void(TExCustomDropDown &)> whileOpen;
        QString back;
    };
    const Case cases[] = {
        // Text set exactly, as the memo and the time picker do, not through Text.
        {"plain text before", [](TExCustomDropDown &d) { d.SetPlainText(QStringLiteral("Line 1\nLine 2")); },
         [](TExCustomDropDown &d) { d.SetPlainText(QStringLiteral("other")); }, QStringLiteral("Line 1\nLine 2")},
        // A result written through Text while open, as the calculator does.
        {"Text while open", [](TExCustomDropDown &d) { d.setText(QStringLiteral("7")); },
         [](TExCustomDropDown &d) { d.setText(QStringLiteral("49")); }, QStringLiteral("7")},
        // An empty edit stays empty.
        {"empty", [](TExCustomDropDown &d) { d.setText(QString()); },
         [](TExCustomDropDown &d) { d.setText(QStringLiteral("3")); }, QString()},
    };
    // The cases run in turn on one window. Each sets its starting text before opening, so the text
    // stored while open is what the cancel must throw away.
    for (const Case &c : cases) {
        c.before(*w.dropDown);
        w.dropDown->ShowDropDown();
        c.whileOpen(*w.dropDown);
        changes = 0;
        w.popupKey(Qt::Key_Escape);
        EXPECT_EQ(w.dropDown->Text(), c.back) << c.what;
        // Exactly one OnChange per restoring cancel, counted from just before Escape.
        EXPECT_EQ(changes, 1) << c.what;
    }
    // Nothing changed: no change reported.
    w.dropDown->ShowDropDown();
    changes = 0;
    // The text the popup opened on is still there, so the restore raises no OnChange.
    w.popupKey(Qt::Key_Escape);
    EXPECT_EQ(changes, 0);
}

// A number left empty where the drop-down allows it is no 0: a cancel
// gives it back empty. Where it does not, the Text writer makes it 0, as
// leaving the edit does.
TEST(DropDownLifeCycle, ACancelGivesBackAnEmptyNumberEmptyWhereTheDropDownAllowsIt)
{
    struct Case {
        TDropDownEditType type;
        int precision;
        bool allowEmpty;
        QString back;
    };
    const Case cases[] = {
        {etFloat, 2, true, QString()},
        {etNumeric, 0, true, QString()},
        {etMoney, 2, true, QString()},
        {etFloat, 2, false, QStringLiteral("0.00")},
        {etNumeric, 0, false, QStringLiteral("0")},
    };
    // The texts above are written with ".".
    const testsupport::EnglishLocale english;
    for (const Case &c : cases) {
        // A new window per case, so one case's edit type, precision and empty setting do not carry
        // into the next.
        DropDownWindow w;
        w.dropDown->setEditType(c.type);
        if (c.precision > 0)
            w.dropDown->setPrecision(c.precision);
        w.dropDown->setAllowNumericNullValue(c.allowEmpty);
        // Starts empty without the Text writer, which for a case that forbids empty would make 0
        // of it.
        w.dropDown->SetPlainText(QString());
        // Both an untouched edit and one set to 3 while open must come back as the case's text.
        for (const bool changedWhileOpen : {false, true}) {
            w.dropDown->ShowDropDown();
            ASSERT_TRUE(w.dropDown->DroppedDown());
            if (changedWhileOpen)
                w.dropDown->setText(QStringLiteral("3"));
            w.log.clear();
            w.popupKey(Qt::Key_Escape);
            EXPECT_EQ(w.dropDown->Text(), c.back)
                << "type " << int(c.type) << " allowed empty " << c.allowEmpty << " changed " << changedWhileOpen;
            // Through the Text writer all the same.
            EXPECT_TRUE(w.log.contains(QStringLiteral("setText "))) << "type " << int(c.type);
            w.dropDown->SetPlainText(QString());
        }
    }
}

TEST(DropDownLifeCycle, TheClickThatDeactivatedThePopupDoesNotReopenIt)
{
    DropDownWindow w;
    int dropUps = 0;
    bool cancelled = false;
    w.dropDown->OnDropUp = [&](QObject *, bool c) {
        ++dropUps;
        cancelled = c;
    };
    // The arrow click opens the popup at the fixture's starting clock.
    w.clickArrow();
    ASSERT_TRUE(w.dropDown->DroppedDown());
    // The press on the arrow, outside the popup, deactivates it first.
    w.now = 5000;
    // A press at (190, 10) in the edit, mapped into the popup's coordinates, lies outside the
    // popup over the arrow. The deactivation closes the popup, cancelled, at time 5000.
    editortest::press(w.popup(), w.popup().mapFromGlobal(w.dropDown->mapToGlobal(QPoint(190, 10))));
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_EQ(dropUps, 1);
    EXPECT_TRUE(cancelled);
    w.now = 5100;
    // 100 ticks after the deactivation, the click counts as the one that closed the popup and is
    // ignored.
    w.clickArrow();
    EXPECT_FALSE(w.dropDown->DroppedDown());
    w.now = 5250;
    // Still blocked at 250 ticks; at 251 the click opens the popup. So the guard covers up to 250
    // ticks, as these times show.
    w.clickArrow();
    EXPECT_FALSE(w.dropDown->DroppedDown());
    w.now = 5251;
    w.clickArrow();
    EXPECT_TRUE(w.dropDown->DroppedDown());
    // F4 is no click: it opens at once after a deactivation.
    w.now = 9000;
    editortest::press(w.popup(), {-5, -5});
    // A key open skips the guard, even just after the press outside at 9000.
    key(*w.dropDown, Qt::Key_F4);
    EXPECT_TRUE(w.dropDown->DroppedDown());
}

TEST(DropDownLifeCycle, ADescendantMayKeepItsChangesOnDeactivation)
{
    DropDownWindow w;
    w.dropDown->setText(QStringLiteral("1"));
    w.dropDown->ShowDropDown();
    // With cancel on deactivation off, a press outside still closes the popup but keeps the 2 set
    // while open instead of restoring 1.
    static_cast<TDropDownForm &>(w.popup()).setCancelOnDeActivate(false);
    w.dropDown->setText(QStringLiteral("2"));
    editortest::press(w.popup(), {-5, -5});
    EXPECT_FALSE(w.dropDown->DroppedDown());
    EXPECT_EQ(w.dropDown->Text(), QStringLiteral("2"));
    // While activation is blocked the popup stays open.
    w.dropDown->ShowDropDown();
    // Blocking activation makes the same outside press leave the popup open.
    static_cast<TDropDownForm &>(w.popup()).setBlockActivate(true);
    editortest::press(w.popup(), {-5, -5});
    EXPECT_TRUE(w.dropDown->DroppedDown());
}

TEST(DropDownLifeCycle, ThePopupIsNeverSmallerThanEightyByFifty)
{
    DropDownWindow w;
    w.dropDown->list->hide();
    w.dropDown->setDropDownWidth(10);
    w.dropDown->setDropDownHeight(10);
    w.dropDown->ShowDropDown();
    // A hidden list and both settings at 10 would give a tiny popup; it is held at 80 by 50
    // instead.
    EXPECT_EQ(w.popup().size(), QSize(80, 50));
}

TEST(DropDownLifeCycle, ASizeTheUserLeftIsReusedUntilTheSettingChanges)
{
    DropDownWindow w;
    w.dropDown->ShowDropDown();
    // A size the user gives the open popup is kept for the next opening.
    w.popup().resize(260, 180);
    w.popupKey(Qt::Key_Return);
    w.dropDown->ShowDropDown();
    EXPECT_EQ(w.popup().size(), QSize(260, 180));
    w.popupKey(Qt::Key_Return);
    // A new height setting replaces only the remembered height; the width of 260 stays.
    w.dropDown->setDropDownHeight(120);
    w.dropDown->ShowDropDown();
    EXPECT_EQ(w.popup().size(), QSize(260, 120));
    w.popupKey(Qt::Key_Return);
    // The same value again keeps the remembered size.
    w.dropDown->setDropDownHeight(120);
    w.dropDown->ShowDropDown();
    EXPECT_EQ(w.popup().height(), 120);
}

TEST(DropDownLifeCycle, ThePopupOpensBelowOrAboveOnTheWorkAreaOfTheEditsScreen)
{
    DropDownWindow w;
    // Placement is judged against the available geometry of the screen the edit is on.
    const QRect area = w.dropDown->screen()->availableGeometry();
    const int below = 20;   // over the edit's last pixel row
    const int above = -102; // the popup's height
    struct Case {
        const char *what;
        TDropPosition position;
        int editTop;  // on the screen
        int popupTop; // from the edit's top
    };
    // dpAuto and dpDown go below when there is room and above when there is not. dpUp goes above
    // even when there is room below.
    const Case cases[] = {
        {"room below", dpAuto, area.top() + 150, below},
        {"near the bottom", dpAuto, area.bottom() - 60, above},
        {"dpDown without room below", dpDown, area.bottom() - 60, above},
        {"dpDown with room below", dpDown, area.top() + 150, below},
        {"dpUp with room below", dpUp, area.top() + 150, above},
    };
    for (const Case &c : cases) {
        // Shifts the window by the gap between the edit's current and wanted screen top, so the
        // edit's top lands on editTop.
        w.window.move(w.window.pos() + QPoint(0, c.editTop - w.dropDown->mapToGlobal(QPoint(0, 0)).y()));
        settle();
        const QPoint edit = w.dropDown->mapToGlobal(QPoint(0, 0));
        ASSERT_EQ(edit.y(), c.editTop) << c.what;
        w.dropDown->setDropPosition(c.position);
        w.dropDown->ShowDropDown();
        // In every case the popup's left edge stays on the edit's and its size stays 150 by 102;
        // only the top moves.
        EXPECT_EQ(w.popup().geometry(), QRect(edit + QPoint(0, c.popupTop), QSize(150, 102))) << c.what;
        w.dropDown->HideDropDown(false);
    }
}

} // namespace

namespace {

// The popup is handed out: one a caller frees is forgotten with its control,
// and the next opening makes both again.
TEST(DropDownLifeCycle, APopupFreedElsewhereIsMadeAgainAtTheNextOpening)
{
    DropDownWindow w;
    w.log.clear();
    // The form is deleted from outside. The drop-down then reports neither form nor control and is
    // not dropped down.
    delete w.dropDown->DropDownForm();
    EXPECT_EQ(w.dropDown->DropDownForm(), nullptr);
    EXPECT_EQ(w.dropDown->DropDownControl(), nullptr);
    EXPECT_FALSE(w.dropDown->DroppedDown());
    // The next opening makes the form and its control again, with EnsureDropDownForm as the first
    // logged step.
    w.dropDown->ShowDropDown();
    settle();
    ASSERT_NE(w.dropDown->DropDownForm(), nullptr);
    EXPECT_TRUE(w.dropDown->DroppedDown() && w.popup().isVisible());
    // The control placed in the new form is the probe's list.
    EXPECT_EQ(w.dropDown->DropDownControl(), static_cast<QWidget *>(w.dropDown->list.data()));
    EXPECT_EQ(w.log.value(0), QStringLiteral("EnsureDropDownForm"));
    w.popupKey(Qt::Key_Escape);
    EXPECT_FALSE(w.dropDown->DroppedDown());
}

} // namespace
