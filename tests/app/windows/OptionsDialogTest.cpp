// The window-test fixture lives with the app suite (tests/app).
#include "support/DialogDoubles.h"
#include "support/EventLoop.h"
#include "support/GuiFixture.h"

#include <QTest>

#include "app/ConverterType.h"
#include "app/windows/AboutDialog.h"
#include "app/windows/Application.h"
#include "app/windows/MainWindow.h"
#include "app/windows/NewProjectDialog.h"
#include "app/windows/OpenProjectDialog.h"
#include "app/windows/OptionsDialog.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/IntervalTimer.h"
#include "platform/ui/Label.h"
#include "support/LoopbackHttpServer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <optional>

using app::TFSoftOptions;
using testsupport::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// Exercises the software options dialog: its language slots paged six at a time with flags, the
// connection page per converter type, the two internet ticks that gate the update check, the
// version query against a loopback HTTP server, and how OK and Cancel reach the app state,
// Rostavelin.xml and the main window's update timer. Each test builds every form in the fixture's
// application folder through start, after writing LANGUAGE files and flag bitmaps the dialog reads
// when shown. Modal showings go through ModalScript, which runs a script inside the modal loop
// that the main window's button starts. NewerReply is a raw HTTP/1.0 answer whose version the
// dialog reports as newer than its own.
const QString NewerReply = QStringLiteral("HTTP/1.0 200 OK\r\n\r\nVER. 9.999");

class OptionsDialogTest : public guitest::AppFolderTest {
protected:
    // Called once per test, or once per type in a loop, it replaces forms each time and points the
    // dialog at the refusing port, so any check a test does not aim at its own server fails at
    // once instead of reaching a network.
    TFSoftOptions &start(int type = 1)
    {
        forms = app::createForms({}, appDir, type);
        forms.FSoftOptions->setVersionService(nowhere.url());
        return *forms.FSoftOptions;
    }
    app::TFRostavelineFirmWare &mainWindow() { return *forms.FRostavelineFirmWare; }

    // LANGUAGE/<name>.lng with the given texts (index, text).
    void writeLanguage(const QString &name, const std::vector<std::pair<int, QString>> &texts = {}) const
    {
        // Each pair becomes a CRLF-ended "STR index = text" line; with no texts the file is empty,
        // and the dialog still lists it under its file name, as the seven-language set shows.
        QString lines;
        for (const auto &[index, value] : texts)
            lines += QStringLiteral("STR %1 = %2\r\n").arg(index).arg(value);
        makeFolder(QStringLiteral("LANGUAGE"));
        writeText(QStringLiteral("LANGUAGE/%1.lng").arg(name), lines);
    }
    void writeFlag(const QString &fileName) const
    {
        // Any readable bitmap will do: the tests only look at whether the flag label is shown and
        // holds a pixmap. ASSERT_TRUE in a void helper returns from the helper alone, so the test
        // goes on after a failed save.
        QImage flag(30, 20, QImage::Format_RGB32);
        flag.fill(Qt::red);
        ASSERT_TRUE(flag.save(path(QStringLiteral("LANGUAGE/") + fileName), "BMP"));
    }

    // The names of the language slots shown, in slot order.
    static QStringList shownLanguages(const TFSoftOptions &d)
    {
        // Hidden slots are skipped, so the list is the current page only, in slot order, which the
        // dialog fills sorted without regard to letter case.
        QStringList names;
        for (const platform::TLabel *label : d.L_L)
            if (!label->isHidden())
                names << label->Caption();
        return names;
    }
    static int slotOfLanguage(const TFSoftOptions &d, const QString &name)
    {
        // Only the page being shown is searched, so a language on page 2 is found only after Next;
        // -1 when it is not there.
        for (int k = 0; k < TFSoftOptions::LanguageSlots; ++k)
            if (!d.L_L[k]->isHidden() && d.L_L[k]->Caption() == name)
                return k;
        return -1;
    }

    // Opens the dialog from the main window's options button; the script
    // acts for the user.
    void throughOptionsButton(const std::function<void(TFSoftOptions &)> &script)
    {
        // modal is local, so only the showing that the click below starts is scripted; the script
        // runs while the dialog's modal loop is live, so its clicks close the dialog as a user's
        // would.
        testsupport::ModalScript modal([&](QDialog &dialog) {
            return guitest::runModal(dialog, [&](QDialog &d) { script(static_cast<TFSoftOptions &>(d)); });
        });
        // Opening through Btn_Opz rather than showing the dialog lets the main window do its part
        // after the dialog closes, such as saving settings and setting the timer.
        mainWindow().Btn_Click(mainWindow().Btn_Opz);
    }

    // nullopt when the content does not parse or the group or value element is absent, so a test
    // can tell a value never written from an empty one.
    std::optional<QString> settingsValue(const char *group, const char *value) const
    {
        QDomDocument document;
        if (!document.setContent(testsupport::readFile(path(QStringLiteral("Rostavelin.xml")))))
            return std::nullopt;
        const QDomElement element = document.documentElement()
                                        .firstChildElement(QString::fromLatin1(group))
                                        .firstChildElement(QString::fromLatin1(value));
        if (element.isNull())
            return std::nullopt;
        return element.text();
    }

    // Never the maker's site: a check a test does not aim elsewhere is refused.
    testsupport::RefusingPort nowhere;
    // Holds the windows createForms made; the main window parents the dialogs.
    app::Forms forms;
};

// Seven languages: six on page 1, the seventh on page 2.
class SevenLanguagesTest : public OptionsDialogTest {
protected:
    // Names are written out of order and in mixed case: page 1 shows them sorted ignoring case,
    // with Zulu alone on page 2. Only English has its own flag, so the other five must fall back
    // to DefaultFlag.bmp.
    void SetUp() override
    {
        OptionsDialogTest::SetUp();
        for (const char *name : {"Zulu", "English", "deutsch", "Polski", "Italiano", "Cesky", "Espanol"})
            writeLanguage(QString::fromLatin1(name));
        writeFlag(QStringLiteral("English.bmp"));
        writeFlag(QStringLiteral("DefaultFlag.bmp"));
    }
};

} // namespace

TEST_F(SevenLanguagesTest, SixLanguagesAPageWithPreviousAndNext)
{
    TFSoftOptions &d = start();
    // The dialog keeps a fixed size and the built-in English texts when no language file sets
    // them.
    EXPECT_EQ(d.size(), QSize(509, 373));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Software Options"));
    EXPECT_EQ(d.L_SW_Code->Caption(), QStringLiteral("PX42Lyxa"));
    EXPECT_EQ(d.L_SW_Desc->Caption(), QStringLiteral("Software Options"));
    EXPECT_EQ(d.TS_Language->Caption(), QStringLiteral("Language"));
    EXPECT_EQ(d.TS_Con_Options->Caption(), QStringLiteral("Connection Options"));
    EXPECT_EQ(d.Btn_Prev->Caption(), QStringLiteral("Previous"));
    EXPECT_EQ(d.Btn_Next->Caption(), QStringLiteral("Next"));
    EXPECT_EQ(d.Btn_OK->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(d.Btn_Cancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(d.Btn_Cancel->ModalResult(), 2);

    // Shown on the connection page last time: each showing starts on the
    // language page.
    d.PC_Options->setActivePage(d.TS_Con_Options);
    // Showing returns to the language page although the connection page was made active just
    // before.
    d.show();
    EXPECT_EQ(d.PC_Options->ActivePage(), d.TS_Language);
    EXPECT_EQ(d.L_Sel_Lang->Caption(), QStringLiteral("Selected Language : English"));
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 2"));
    // "deutsch" sorts between Cesky and English, so the order ignores letter case.
    EXPECT_EQ(shownLanguages(d), QStringList({"Cesky", "deutsch", "English", "Espanol", "Italiano", "Polski"}));
    for (const QLabel *flag : d.I_L)
        EXPECT_FALSE(flag->isHidden()) << "own flag or DefaultFlag.bmp";
    EXPECT_TRUE(d.Btn_Prev->isHidden());
    EXPECT_FALSE(d.Btn_Next->isHidden());

    // Slots 1 to 3 down the left column, 4 to 6 down the right one.
    for (int row = 0; row < 3; ++row) {
        // Slot k and slot k+3 share a row, left column before right, rows going down.
        const QPoint left = d.I_L[row]->pos();
        const QPoint right = d.I_L[row + 3]->pos();
        EXPECT_EQ(left.y(), right.y());
        EXPECT_LT(left.x(), right.x());
        EXPECT_EQ(left.x(), d.I_L[0]->x());
        if (row > 0) {
            EXPECT_GT(left.y(), d.I_L[row - 1]->y());
        }
        // Each name to the right of its flag, within the flag's height.
        EXPECT_GT(d.L_L[row]->x(), d.I_L[row]->geometry().right());
        // The name's top edge falls within the flag's vertical span, so each name sits beside its
        // flag rather than below it.
        EXPECT_TRUE(d.I_L[row]->geometry().contains(d.I_L[row]->x(), d.L_L[row]->y()));
    }

    // Page 2 holds only Zulu, so slots 2 to 6 hide their flags too, not only their names.
    d.Btn_Next->Click();
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 2 / 2"));
    EXPECT_EQ(shownLanguages(d), QStringList{"Zulu"});
    for (int k = 1; k < TFSoftOptions::LanguageSlots; ++k)
        EXPECT_TRUE(d.I_L[k]->isHidden()) << "slot " << k + 1;
    EXPECT_FALSE(d.Btn_Prev->isHidden());
    EXPECT_TRUE(d.Btn_Next->isHidden());
    // The handler is called directly while Next is hidden, so the handler itself stops at the last
    // page rather than relying on the hidden button.
    d.Btn_NextClick(d.Btn_Next); // no page 3
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 2 / 2"));

    d.Btn_Prev->Click();
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 2"));
    // Sent with Btn_Prev as the sender, the same handler steps back, so it tells the direction
    // from the sender; on page 1 it stays put.
    d.Btn_NextClick(d.Btn_Prev); // no page 0
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 2"));

    // Showing again rebuilds the list and restarts at page 1.
    d.Btn_Next->Click();
    // Hidden while on page 2; Afrikaans, written between showings, heads the next list, so the
    // folder is read again on each showing and the page resets to 1.
    d.hide();
    writeLanguage(QStringLiteral("Afrikaans"));
    d.show();
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 2"));
    EXPECT_EQ(shownLanguages(d).first(), QStringLiteral("Afrikaans"));
    // Paging and reshowing raise no message box.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OptionsDialogTest, StartUpMakesTheDialogsAfterTheMainWindowAndOnlyOnce)
{
    app::StepHandlers steps;
    std::vector<QWidget *> stepWindowsMadeFor;
    // The handler records each window it is called for; createMainWindow calls it for the main
    // window alone.
    steps.madeAtStart.push_back([&](QWidget &main) { stepWindowsMadeFor.push_back(&main); });
    forms = app::createMainWindow(std::move(steps), appDir, 1);
    // The main window is made without its dialogs, which createDialogs adds later.
    EXPECT_EQ(forms.FNew_Project, nullptr);
    EXPECT_EQ(forms.FSoftOptions, nullptr);
    app::createDialogs(forms);
    ASSERT_NE(forms.FSoftOptions, nullptr);
    TFSoftOptions *options = forms.FSoftOptions;
    // Parented to the main window, so Qt deletes the dialog along with it.
    EXPECT_EQ(options->parent(), &mainWindow());
    EXPECT_NE(forms.FNew_Project, nullptr);
    EXPECT_NE(forms.FOpenConf, nullptr);
    EXPECT_NE(forms.FAbout, nullptr);
    EXPECT_EQ(stepWindowsMadeFor, std::vector<QWidget *>{&mainWindow()});
    // A second call keeps the same dialog, calls no step handler again and adds no second options
    // dialog.
    app::createDialogs(forms);
    EXPECT_EQ(forms.FSoftOptions, options);
    EXPECT_EQ(stepWindowsMadeFor.size(), 1u);
    EXPECT_EQ(mainWindow().findChildren<TFSoftOptions *>().size(), 1);
}

TEST_F(OptionsDialogTest, FlagFallsBackToDefaultFlagThenTheImageIsHidden)
{
    writeLanguage(QStringLiteral("English"));
    writeLanguage(QStringLiteral("Italiano"));
    writeLanguage(QStringLiteral("Svenska"));
    writeFlag(QStringLiteral("English.bmp"));
    // A bitmap that cannot be read shows no picture rather than failing.
    writeText(QStringLiteral("LANGUAGE/Svenska.bmp"), QStringLiteral("not a bitmap"));
    TFSoftOptions &d = start();
    d.show();
    // Italiano has no bitmap and no DefaultFlag.bmp exists yet; Svenska's bitmap cannot be read.
    // Both lose only the flag.
    ASSERT_EQ(shownLanguages(d), QStringList({"English", "Italiano", "Svenska"}));
    EXPECT_FALSE(d.I_L[0]->isHidden());
    EXPECT_FALSE(d.I_L[0]->pixmap().isNull());
    for (int k : {1, 2}) {
        EXPECT_TRUE(d.I_L[k]->isHidden()) << "slot " << k + 1;
        EXPECT_FALSE(d.L_L[k]->isHidden()) << "the name stays";
    }

    d.hide();
    // Once DefaultFlag.bmp exists, the next showing uses it for Italiano.
    writeFlag(QStringLiteral("DefaultFlag.bmp"));
    d.show();
    EXPECT_FALSE(d.I_L[1]->isHidden()) << "DefaultFlag.bmp";
    EXPECT_TRUE(messages.messages().empty());
}

// No .lng file: one empty page, "Page 1 / 1", no slot, neither Prev nor
// Next.
TEST_F(OptionsDialogTest, WithoutLanguageFilesNoLanguageIsOffered)
{
    TFSoftOptions &d = start();
    d.show();
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 1"));
    EXPECT_EQ(shownLanguages(d), QStringList());
    EXPECT_TRUE(d.Btn_Prev->isHidden());
    EXPECT_TRUE(d.Btn_Next->isHidden());
    // With no languages, Next keeps "Page 1 / 1".
    d.Btn_Next->Click();
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Page 1 / 1"));
    // A click on the empty, hidden first slot asks no question.
    QTest::mouseClick(d.L_L[0], Qt::LeftButton);
    EXPECT_TRUE(messages.messages().empty()) << "a hidden slot";
}

// A language whose file reads as no language is taken as any other: the
// built-in texts stand where it sets none, under its name.
TEST_F(OptionsDialogTest, AFileThatSetsNoTextIsTakenWithTheBuiltinTexts)
{
    writeLanguage(QStringLiteral("Deutsch"), {{15, QStringLiteral("Neue Konfiguration")}});
    // No line sets a text: "five" is not a number and the other lines are not STR lines.
    writeText(QStringLiteral("LANGUAGE/Junk.lng"), QStringLiteral("Hello\r\nSTR five = x\r\n[section]\r\n"));
    start();
    throughOptionsButton([&](TFSoftOptions &d) {
        d.LangClick(d.L_L[slotOfLanguage(d, QStringLiteral("Deutsch"))]);
        d.Btn_OK->Click();
    });
    // OK in the first showing put the Deutsch text on the main window's Btn_New.
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("Neue Konfiguration"));
    messages.clear();
    throughOptionsButton([&](TFSoftOptions &d) {
        QTest::mouseClick(d.L_L[slotOfLanguage(d, QStringLiteral("Junk"))], Qt::LeftButton);
        EXPECT_EQ(d.L_Sel_Lang->Caption(), QStringLiteral("Selected Language : Junk"));
        d.Btn_OK->Click();
    });
    // The question names Deutsch, the language in force, as the one to leave.
    EXPECT_EQ(messages.texts(), QStringList{"Do you want to change the Language from Deutsch to Junk?"});
    EXPECT_EQ(app::state().Language_Name, QStringLiteral("Junk"));
    // Junk sets no text, so every caption returns to the built-in English one instead of keeping
    // the Deutsch texts.
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("New Configuration"));
}

// A file removed after the list was shown: the language asked for cannot
// load and English is in force, while the dialog names the language chosen,
// which OK keeps (the next start falls back to English).
TEST_F(OptionsDialogTest, ALanguageWhoseFileWentIsStillTheOneChosen)
{
    writeLanguage(QStringLiteral("Deutsch"), {{15, QStringLiteral("Neue Konfiguration")}});
    start();
    throughOptionsButton([&](TFSoftOptions &d) {
        const int slot = slotOfLanguage(d, QStringLiteral("Deutsch"));
        ASSERT_GE(slot, 0);
        // The file goes after the list was built, so the slot still shows Deutsch when clicked.
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("LANGUAGE/Deutsch.lng"))));
        QTest::mouseClick(d.L_L[slot], Qt::LeftButton);
        EXPECT_EQ(d.Language_In_Use, QStringLiteral("Deutsch"));
        EXPECT_EQ(d.L_Sel_Lang->Caption(), QStringLiteral("Selected Language : Deutsch"));
        d.Btn_OK->Click();
    });
    EXPECT_EQ(messages.texts(), QStringList{"Do you want to change the Language from English to Deutsch?"});
    EXPECT_EQ(app::state().Language_Name, QStringLiteral("Deutsch"));
    // No file could load, so the built-in English caption is shown under the Deutsch name.
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("New Configuration"));
}

TEST_F(OptionsDialogTest, PartnerEditionsHaveNoConnectionPage)
{
    for (const int type : app::AllConverterTypes) {
        SCOPED_TRACE(type);
        // The state is reset for each type so no setting carries over from the previous run.
        app::state() = app::AppState{};
        TFSoftOptions &d = start(type);
        // Types below 1001 show the connection page; from 1001 up it is hidden.
        EXPECT_EQ(d.TS_Con_Options->TabVisible(), type < 1001);
        EXPECT_EQ(d.L_SW_Code->Caption(), app::converterInfo(type).swCode);
    }
}

TEST_F(OptionsDialogTest, UpdateCheckOnlyWhileBothTicksAreSet)
{
    TFSoftOptions &d = start();
    struct Case {
        bool internet, update;
    };
    // All four combinations of the two ticks, each set in the state before showing.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.internet << c.update);
        app::state().Enable_Internet = c.internet;
        app::state().Enable_Update = c.update;
        d.show();
        EXPECT_EQ(d.CB_En_Con->isChecked(), c.internet);
        EXPECT_EQ(d.CB_Update->isChecked(), c.update);
        // The update tick is editable only with internet on; the check button needs both ticks.
        EXPECT_EQ(d.CB_Update->isEnabled(), c.internet);
        EXPECT_EQ(d.Btn_Check_Update->isEnabled(), c.internet && c.update);
        // Any earlier answer is hidden again on each showing.
        EXPECT_TRUE(d.LL_Check_Update->isHidden());
        d.hide();
    }

    // The user's clicks follow the same rule.
    d.show();
    // Unticking internet disables the check button even though update stays ticked.
    d.CB_En_Con->click();
    EXPECT_FALSE(d.CB_Update->isEnabled());
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled()) << "ticked update, internet off";
    d.CB_En_Con->click();
    EXPECT_TRUE(d.Btn_Check_Update->isEnabled());
    d.CB_Update->click();
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled()) << "internet on, update off";
}

TEST_F(OptionsDialogTest, CheckOnDemandAsksTheServiceAndShowsTheAnswer)
{
    TFSoftOptions &d = start();
    // The button clicks only while enabled, that is with both ticks set.
    app::state().Enable_Internet = true;
    app::state().Enable_Update = true;
    d.show();
    // Ticked again directly so the button's enabled state follows both ticks, as clicks would
    // leave it.
    d.CB_En_Con->setChecked(true);
    d.CB_Update->setChecked(true);
    {
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Reply, NewerReply.toLatin1());
        d.setVersionService(server.url());
        d.Btn_Check_Update->Click();
        // The dialog does not wait: the answer shows once the service has given it.
        EXPECT_TRUE(d.LL_Check_Update->isHidden());
        // Disabled while the question is out, and enabled again once the answer shows.
        EXPECT_FALSE(d.Btn_Check_Update->isEnabled()) << "one question at a time";
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !d.LL_Check_Update->isHidden(); }));
        EXPECT_TRUE(d.Btn_Check_Update->isEnabled());
        // The query carries the software code shown in L_SW_Code as nomesw.
        EXPECT_TRUE(
            server.lastRequest().startsWith("GET /home/download/GetversionSW.asp?nomesw=PX42Lyxa HTTP/1.0\r\n"));
        // The link is built on the server's own URL, so it opens a page of the service that was
        // asked.
        const QString link =
            server.url().toString(QUrl::StripTrailingSlash) + QStringLiteral("/Home/download/download.asp#GX42Lyxa");
        EXPECT_EQ(d.LL_Check_Update->text(),
                  QStringLiteral("<a href=\"%1\">New Version Available. Click Here for more Details</a>").arg(link));
        // Emitting linkActivated reaches the fixture's opener, which records the link in opened.
        emit d.LL_Check_Update->linkActivated(link);
        EXPECT_EQ(opened, QStringList{link});
    }

    using Mode = LoopbackHttpServer::Mode;
    platform::HttpGetOptions quick;
    // A 300 ms timeout makes the silent server give up quickly.
    quick.timeout = 300ms;
    // Version 0.000, version 2.306 and a server that never answers all end in the same answer: no
    // update.
    const std::pair<Mode, QByteArray> noNewer[] = {
        {Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 0.000"},
        {Mode::Reply, "HTTP/1.0 200 OK\r\n\r\nVER. 2.306"},
        {Mode::Silent, {}},
    };
    for (const auto &[mode, reply] : noNewer) {
        SCOPED_TRACE(reply.toStdString());
        LoopbackHttpServer server(mode, reply);
        d.setVersionService(server.url(), quick);
        // Hidden first so the wait below ends on this answer, not on the previous one.
        d.LL_Check_Update->hide();
        d.Btn_Check_Update->Click();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !d.LL_Check_Update->isHidden(); }));
        EXPECT_GE(server.connectionCount(), 1);
        EXPECT_EQ(d.LL_Check_Update->text(), QStringLiteral("No Update Available"));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OptionsDialogTest, TheMainWindowsTimerRunsTheDialogsCheck)
{
    // Both ticks stored as set, so the main window starts its update timer at start.
    writeText(QStringLiteral("Rostavelin.xml"),
              QStringLiteral("<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                             "<enable_update>1</enable_update></lastinternet></Conf_Settings>"));
    // Type 1007 hides the connection page, yet the main window's timer still runs the dialog's
    // check.
    start(1007);
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Reply, NewerReply.toLatin1());
    forms.FSoftOptions->setVersionService(server.url());
    EXPECT_TRUE(mainWindow().Timer_Update->isEnabled());
    // The timer's handler is called directly instead of waiting for the interval.
    mainWindow().Timer_UpdateTimer();
    EXPECT_FALSE(mainWindow().Timer_Update->isEnabled()) << "stopped until the service answers";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mainWindow().LL_Update->isHidden(); }));
    EXPECT_TRUE(server.lastRequest().startsWith("GET /home/download/GetversionSW.asp?nomesw=PX42Lyxa "));
    EXPECT_TRUE(mainWindow().LL_Update->text().contains(QStringLiteral("/Home/download/download.asp#GX42Lyxa\">")));
    // After an answer the timer restarts with a 2 h interval, against 1 min right after OK.
    EXPECT_EQ(mainWindow().Timer_Update->interval(), 2h);
}

TEST_F(OptionsDialogTest, OkStoresTheChoicesAndTheMainWindowSavesThem)
{
    writeLanguage(QStringLiteral("English"));
    writeLanguage(QStringLiteral("Deutsch"), {{15, QStringLiteral("Neue Konfiguration")}});
    start();
    // Both ticks are off by default, so no timer runs.
    ASSERT_FALSE(mainWindow().Timer_Update->isEnabled());

    throughOptionsButton([&](TFSoftOptions &d) {
        // Each click turns a tick from off to on.
        d.CB_En_Con->click();
        d.CB_Update->click();
        d.LangClick(d.L_L[slotOfLanguage(d, QStringLiteral("Deutsch"))]);
        // Choosing a language changes the texts at once but leaves Language_Name until OK.
        EXPECT_EQ(app::state().Language_Name, QStringLiteral("English")) << "only OK changes it";
        d.Btn_OK->Click();
    });
    EXPECT_EQ(settingsValue("lastlang", "language"), QStringLiteral("Deutsch"));
    EXPECT_EQ(settingsValue("lastinternet", "enable_internet"), QStringLiteral("1"));
    EXPECT_EQ(settingsValue("lastinternet", "enable_update"), QStringLiteral("1"));
    EXPECT_EQ(app::state().Language_Name, QStringLiteral("Deutsch"));
    EXPECT_TRUE(mainWindow().Timer_Update->isEnabled());
    // With both ticks confirmed the first check comes after 1 minute.
    EXPECT_EQ(mainWindow().Timer_Update->interval(), 1min);

    // Unticking the update and confirming stops the checks.
    throughOptionsButton([&](TFSoftOptions &d) {
        // With internet still on, this click unticks update.
        d.CB_Update->click();
        d.Btn_OK->Click();
    });
    EXPECT_EQ(settingsValue("lastinternet", "enable_update"), QStringLiteral("0"));
    EXPECT_FALSE(mainWindow().Timer_Update->isEnabled());
}

TEST_F(OptionsDialogTest, CancelStoresNothingButTheChosenTextsStayForThisRun)
{
    writeLanguage(QStringLiteral("English"));
    writeLanguage(QStringLiteral("Deutsch"), {{15, QStringLiteral("Neue Konfiguration")}});
    start();
    throughOptionsButton([&](TFSoftOptions &d) {
        d.CB_En_Con->click();
        d.CB_Update->click();
        d.LangClick(d.L_L[slotOfLanguage(d, QStringLiteral("Deutsch"))]);
        d.Btn_Cancel->Click();
    });
    // Cancel writes no settings file at all.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Rostavelin.xml"))));
    EXPECT_EQ(app::state().Language_Name, QStringLiteral("English"));
    EXPECT_FALSE(app::state().Enable_Internet);
    EXPECT_FALSE(app::state().Enable_Update);
    EXPECT_FALSE(mainWindow().Timer_Update->isEnabled());
    // The Deutsch texts applied on choosing stay in the windows for this run although
    // Language_Name is still English.
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("Neue Konfiguration"));

    // The next showing starts again from the stored language.
    throughOptionsButton([&](TFSoftOptions &d) {
        // The dialog starts from the stored language and ticks, not from the cancelled choices.
        EXPECT_EQ(d.L_Sel_Lang->Caption(), QStringLiteral("Selected Language : English"));
        EXPECT_FALSE(d.CB_En_Con->isChecked());
        d.Btn_Cancel->Click();
    });
}

TEST_F(SevenLanguagesTest, ALanguageChangeRecaptionsEveryWindowThatFollowsTheLanguage)
{
    // Texts 42 and 43 end in ">" and "<" to show where the joined parts meet, and 44 is the page
    // separator.
    writeLanguage(QStringLiteral("Zulu"), {{15, QStringLiteral("Zulu 15")},
                                           {25, QStringLiteral("Zulu 25")},
                                           {33, QStringLiteral("Zulu 33")},
                                           {38, QStringLiteral("Zulu 38")},
                                           {42, QStringLiteral("Zulu 42>")},
                                           {43, QStringLiteral("Zulu 43<")},
                                           {44, QStringLiteral("/")},
                                           {45, QStringLiteral("Zulu 45")}});
    TFSoftOptions &d = start();
    d.show();
    d.Btn_Next->Click();
    ASSERT_EQ(shownLanguages(d), QStringList{"Zulu"});

    // No: nothing changes.
    messages.queueAnswer(platform::MessageAnswer::No);
    // Slot 0 of page 2 is Zulu; with No answered nothing is recaptioned.
    d.LangClick(d.L_L[0]);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Do you want to change the Language from English to Zulu?"));
    EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Confirmation);
    EXPECT_EQ(messages.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Software Options"));
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("New Configuration"));

    // Yes, by a click on the flag: every window that follows the language
    // takes the new texts at once.
    messages.clear();
    // A release alone, with no press, is enough for the flag to act as a click on its language.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(d.I_L[0], &release);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(mainWindow().Btn_New->Caption(), QStringLiteral("Zulu 15"));
    // The new project, open and options dialogs take the new texts at once.
    EXPECT_EQ(forms.FNew_Project->windowTitle(), QStringLiteral("Zulu 25"));
    EXPECT_EQ(forms.FOpenConf->windowTitle(), QStringLiteral("Zulu 33"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Zulu 38"));
    EXPECT_EQ(d.Btn_Prev->Caption(), QStringLiteral("Zulu 45"));
    // Text 42 is put straight before the language name, with no separator.
    EXPECT_EQ(d.L_Sel_Lang->Caption(), QStringLiteral("Zulu 42>Zulu"));
    // The counter in the new texts, for the page still shown.
    EXPECT_EQ(d.L_Page_Lang->Caption(), QStringLiteral("Zulu 43<2/2"));
    // The About dialog does not follow the language.
    EXPECT_EQ(forms.FAbout->windowTitle(), QStringLiteral("About..."));
    // Only OK stores the language; the answer Yes does not.
    EXPECT_EQ(app::state().Language_Name, QStringLiteral("English"));

    // The next question names the language now in use.
    messages.queueAnswer(platform::MessageAnswer::No);
    // Back to page 1, where English is shown.
    d.Btn_Prev->Click();
    d.LangClick(d.L_L[slotOfLanguage(d, QStringLiteral("English"))]);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Do you want to change the Language from Zulu to English?"));
}
