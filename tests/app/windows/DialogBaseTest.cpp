/*
 * Exercises the shared dialog base through two small subclasses. Probe builds the title and button
 * panels with OK and Cancel, lays them out for a 300 by 200 client area and joins language
 * changes. Growing adds a text field and can enlarge its client area past the screen. The tests
 * check the frame flags and panel geometry, that the show handler runs on each showing and its
 * error becomes a message, that captions follow the language until the dialog is destroyed, and
 * how a dialog too tall for the screen is kept on it with a scroll area.
 */
#include "support/DialogDoubles.h"
#include "support/GuiFixture.h"

#include "app/LangRegistry.h"
#include "app/windows/DialogBase.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "platform/Error.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

// The client area both subclasses are built for. The geometry expectations below are computed from
// its 300 by 200.
constexpr QSize Client{300, 200};

class Probe final : public app::DialogBase {
public:
    // Builds the panels and the OK and Cancel buttons, 100 wide, lays them out for Client, then
    // joins the language registry under the Options order so Set_Lang runs whenever the registry
    // applies a language.
    explicit Probe(TitleBar titleBar = TitleBar::CloseOnly) : DialogBase(nullptr, titleBar)
    {
        createTitlePanel();
        createButtonPanel();
        createOkCancel(Client, 100);
        placePanels(Client);
        joinLanguageChanges(app::LangOrder::Options);
    }

    // Counts each call and throws when failOnShow is set. The second test expects the base to
    // catch that error and show its text as a message.
    void FormShow() override
    {
        ++shows;
        if (failOnShow)
            throw platform::Error(QStringLiteral("show failed"));
    }
    // Text 39 is looked up here, so a table line "STR 39 = ..." changes this caption.
    void Set_Lang() override { L_SW_Desc->setCaption(app::text(app::TextId::OptionsDescription)); }

    int shows = 0;
    bool failOnShow = false;
};

class DialogBaseTest : public guitest::AppFolderTest {};

TEST_F(DialogBaseTest, GivesEveryDialogItsFrameAndPanels)
{
    // The software code set in the state before construction must appear in the title panel.
    app::state().SW_Code = QStringLiteral("PX42Lyxa");
    Probe d;
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Dialog) && flags.testFlag(Qt::WindowTitleHint)
                && flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint) || flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(248, 247, 237));

    EXPECT_EQ(d.L_SW_Code->Caption(), QStringLiteral("PX42Lyxa"));
    EXPECT_EQ(d.P_Title->geometry(), QRect(0, 0, 300, app::TitlePanelHeight));
    EXPECT_EQ(d.P_Button->geometry(), QRect(0, 200 - app::ButtonPanelHeight, 300, app::ButtonPanelHeight));
    // The buttons are right-aligned, each taking 108 pixels: its 100 width plus 8 of spacing. OK
    // starts at 300 - 216 = 84 and Cancel at 300 - 108 = 192, both 9 down within their parent.
    EXPECT_EQ(d.Btn_OK->geometry(), QRect(300 - 2 * 108, 9, 100, 26));
    EXPECT_EQ(d.Btn_Cancel->geometry(), QRect(300 - 108, 9, 100, 26));
    EXPECT_EQ(d.findChild<controls::TLbButton *>(QStringLiteral("Btn_OK")), d.Btn_OK);
}

TEST_F(DialogBaseTest, EachShowingRunsTheShowHandlerAndAnErrorIsShown)
{
    Probe d;
    d.show();
    d.hide();
    d.show();
    // Two showings give two calls: the handler runs on every show, not only the first.
    EXPECT_EQ(d.shows, 2);

    d.hide();
    d.failOnShow = true;
    // The exception must not escape show(). Its text becomes the one message recorded.
    d.show();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("show failed")});
}

TEST_F(DialogBaseTest, TheTextsFollowTheLanguageUntilTheDialogGoes)
{
    auto d = std::make_unique<Probe>();
    // The registry size is taken first to prove that destroying the dialog removes exactly its own
    // entry.
    const int members = app::langRegistry().size();
    // Loads a single line into the language table. applyLanguageToAll then calls Set_Lang on every
    // joined dialog.
    app::languageTable().applyLngText(QStringLiteral("STR 39 = Opzioni"));
    app::langRegistry().applyLanguageToAll();
    EXPECT_EQ(d->L_SW_Desc->Caption(), QStringLiteral("Opzioni"));
    // Destroying the dialog must take it out of the registry, so a later language change does not
    // call a destroyed dialog.
    d.reset();
    EXPECT_EQ(app::langRegistry().size(), members - 1);
}

// A dialog whose client area grows past the screen while it is open, as
// Set Communication does when its groups unfold.
class Growing final : public app::DialogBase {
public:
    Growing() : DialogBase(nullptr)
    {
        createTitlePanel();
        // The OK handler ends the dialog with mrOk, which the scrolling test checks after clicking
        // OK.
        createOkCancelPanel(Client, [this](QObject *) { done(platform::mrOk); });
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(10, 60, 100, 20);
        setClientSize(Client);
    }
    void growTo(QSize client)
    {
        // The panels are laid out again for the new size before the client size is set, so the
        // button panel moves to the new bottom edge.
        placePanels(client);
        setClientSize(client);
    }
    QLineEdit *field;
};

// availableGeometry is the screen less the areas the desktop reserves, such as task bars.
QRect availableArea(const QWidget &window) { return window.screen()->availableGeometry(); }

// Where the screen holds the client area the window is exactly that large;
// where it does not, the window stays within the screen's available area
// and its controls scroll, each still reachable and keeping what was typed.
TEST_F(DialogBaseTest, AWindowTheScreenDoesNotHoldStaysOnItAndScrolls)
{
    Growing d;
    d.show();
    EXPECT_EQ(d.size(), Client);
    EXPECT_EQ(d.screenFit().scrollArea(), nullptr);
    d.field->setFocus();
    QTest::keyClicks(d.field, QStringLiteral("typed"));

    const QRect area = availableArea(d);
    // Twice the available height cannot fit on the screen, which forces the scrolling path.
    const QSize tall(Client.width(), area.height() * 2);
    d.growTo(tall);
    EXPECT_EQ(d.clientSize(), tall);
    EXPECT_LE(d.height(), area.height());
    // frameGeometry includes the title bar, so the whole window, not only its client area, must
    // lie within the available area.
    EXPECT_TRUE(area.contains(d.frameGeometry())) << "placed within the screen's available area";
    QScrollArea *scroll = d.screenFit().scrollArea();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(d.isAncestorOf(d.Btn_OK));
    // OK's offset inside the dialog is still its layout position, the tall height less the button
    // panel plus 9, because nothing has scrolled yet. It also stays a descendant of the dialog
    // even though it now sits inside a scroll area.
    EXPECT_EQ(d.Btn_OK->mapTo(&d, QPoint()).y(), tall.height() - app::ButtonPanelHeight + 9) << "not scrolled yet";
    EXPECT_EQ(d.field->text(), QStringLiteral("typed"));
    // The focus and the typed text must survive the move of the controls into the scroll area.
    EXPECT_EQ(d.focusWidget(), d.field);
    EXPECT_EQ(d.findChild<controls::TLbButton *>(QStringLiteral("Btn_OK")), d.Btn_OK);

    // Scrolled to OK, a click on it closes the dialog.
    scroll->ensureWidgetVisible(d.Btn_OK);
    // After scrolling, OK's centre must map inside the visible window. The click goes to whichever
    // child lies there, in that child's own coordinates, so it reaches the button as a user's
    // click would.
    const QPoint okCentre = d.Btn_OK->mapTo(&d, d.Btn_OK->rect().center());
    EXPECT_TRUE(d.rect().contains(okCentre)) << okCentre.y() << " in " << d.height();
    QTest::mouseClick(d.childAt(okCentre), Qt::LeftButton, {}, d.childAt(okCentre)->mapFrom(&d, okCentre));
    EXPECT_EQ(d.result(), platform::mrOk);
    EXPECT_FALSE(d.isVisible());

    // Shown again, it opens at the top.
    d.show();
    // Shown again, the scroll position is back at the top, so OK is at its unscrolled offset once
    // more.
    EXPECT_EQ(d.Btn_OK->mapTo(&d, QPoint()).y(), tall.height() - app::ButtonPanelHeight + 9);
    d.hide();

    // Shown again at the size the screen holds, it is that size again.
    d.growTo(Client);
    // Back within the screen, the window takes the plain client size again and the field still
    // holds its text.
    d.show();
    EXPECT_EQ(d.size(), Client);
    EXPECT_EQ(d.field->text(), QStringLiteral("typed"));
}

} // namespace
