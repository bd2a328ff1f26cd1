/*
 * Drives the Ethernet update wizard through its two pages, using the fixture's scripted pinger,
 * test clock and recording launcher, and checks what the user sees and what reaches the disk and
 * the launcher. Each test builds a fresh wizard with makeWizard, shows it with guitest::runModal
 * and acts inside the callback while the dialog is up. Next leads from the address page to the
 * options page only after a successful ping has set Esegui_Ping, and an edit that changes the
 * address's value clears that flag. Update on the options page writes Ethernet_Update.xml,
 * compared with buildEthernetUpdateJob's serialized output, and starts Ethernet_Update.exe only
 * once that file is written.
 */
#include "WizardFixture.h"

#include "app/LangRegistry.h"
#include "compiler/dialogs/EthernetUpdateWizard.h"
#include "compiler/update/EthernetUpdateJob.h"
#include "controls/button/LbButton.h"
#include "platform/ModalResult.h"
#include "platform/draw/ColorMath.h"
#include "platform/ui/Label.h"
#include "platform/ui/QtColor.h"
#include "support/KeyStrokes.h"
#include "support/PaletteLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using compiler::TFBootTCP;

namespace {

// Adds wizard construction and page checks to WizardTest, whose pinger, clock, launches and
// messages the tests script and inspect.
class EthernetWizard : public wizardtest::WizardTest {
protected:
    // converterType selects the model and defaults to 1; the wizard gets the fixture's pinger,
    // clock and recording launcher.
    std::unique_ptr<TFBootTCP> makeWizard(int converterType = 1)
    {
        return std::make_unique<TFBootTCP>(converterType, TFBootTCP::Services{pinger, &clock, launches.launcher()});
    }

    // Fills the four octet edits in order with the text exactly as given, blanks included; octets
    // must hold at least four entries.
    static void typeAddress(TFBootTCP &w, const QStringList &octets)
    {
        QLineEdit *edits[] = {w.E_IP1, w.E_IP2, w.E_IP3, w.E_IP4};
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(octets[i]);
    }

    // Reads the four edits in the same order typeAddress fills them, so the two can be compared
    // directly.
    static QStringList shownOctets(const TFBootTCP &w)
    {
        return {w.E_IP1->text(), w.E_IP2->text(), w.E_IP3->text(), w.E_IP4->text()};
    }

    // isHidden checks each widget's own flag, so this holds whether or not the dialog itself is on
    // screen: the address controls are shown and the option controls are hidden.
    static bool onAddressPage(const TFBootTCP &w)
    {
        return !w.E_IP1->isHidden() && !w.Btn_Ping->isHidden() && !w.Btn_Next->isHidden() && !w.Btn_Cancel->isHidden()
               && w.CB_Firmware->isHidden() && w.Btn_Update->isHidden();
    }

    // The reverse of onAddressPage: the address edit and all four address-page buttons are hidden,
    // and the options label, the read-configuration tick and Update are shown.
    static bool onOptionsPage(const TFBootTCP &w)
    {
        return w.E_IP1->isHidden() && w.Btn_Ping->isHidden() && w.Btn_Next->isHidden() && w.Btn_Cancel->isHidden()
               && !w.L_Options->isHidden() && !w.CB_Read_Conf->isHidden() && !w.Btn_Update->isHidden();
    }

    // The job file is written into the fixture's folder under this fixed name.
    QString jobPath() const { return path(QStringLiteral("Ethernet_Update.xml")); }

    // Built with the same job builder and the app state's Master_Dir and Project_Dir, so the
    // comparison checks the wizard's inputs rather than the XML layout.
    QByteArray expectedJob(int converterType, const QString &address, const compiler::UpdateOptions &options) const
    {
        const app::AppState &s = app::state();
        return platform::serializeXml(
            compiler::buildEthernetUpdateJob({converterType, address, s.Master_Dir, s.Project_Dir, options}));
    }
};

TEST_F(EthernetWizard, OpensOnTheAddressPageWithTheLastDeviceAddress)
{
    struct Case {
        const char *stored;
        QStringList shown;
    };
    // A stored address is taken only when it splits into four octets of 0 to 255, with blanks
    // around each part ignored; an octet of 256, three parts or an empty string all leave 0.0.0.0.
    const Case cases[] = {
        {"192.168.2.205", {"192", "168", "2", "205"}}, {" 10 . 0 . 0 . 7 ", {"10", "0", "0", "7"}},
        {"192.168.2.256", {"0", "0", "0", "0"}}, // not an address: the edits keep what they had
        {"192.168.2", {"0", "0", "0", "0"}},           {"", {"0", "0", "0", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // The wizard is built before Last_IP_Address is set, so the stored address must be read
        // when the wizard is shown, not when it is constructed.
        auto wizard = makeWizard();
        app::state().Last_IP_Address = QString::fromLatin1(c.stored);
        guitest::runModal(*wizard, [&](QDialog &) {
            EXPECT_TRUE(onAddressPage(*wizard));
            EXPECT_EQ(shownOctets(*wizard), c.shown);
            // Opening never counts as a ping: Esegui_Ping starts false and the status caption
            // empty.
            EXPECT_FALSE(wizard->Esegui_Ping);
            EXPECT_TRUE(wizard->LPing->Caption().isEmpty());
        });
    }
    // No case sends a ping just by opening.
    EXPECT_TRUE(pinger->targets.empty());
}

TEST_F(EthernetWizard, CaptionsNameTheModelAndFollowALanguageChange)
{
    struct Case {
        int type;
        const char *model;
    };
    // 1001 shows the same model as 1, and 1007 the same as 7.
    for (const Case c : {Case{1, " GX42Lyxa"}, Case{1001, " GX42Lyxa"}, Case{2, " GX42Kvoz"}, Case{3, " GX42Nqib"},
                         Case{6, " GX42Qyre"}, Case{7, " GX42Rhuv"}, Case{1007, " GX42Rhuv"}}) {
        auto wizard = makeWizard(c.type);
        guitest::runModal(*wizard, {});
        EXPECT_EQ(wizard->L_IP_Address->Caption(), "Insert the IP Address of " + QString::fromLatin1(c.model));
    }

    auto wizard = makeWizard();
    EXPECT_EQ(wizard->windowTitle(), "Update Firmware from Etherner (UDP)");
    EXPECT_EQ(wizard->L_SW_Code->Caption(), "SW-TEST-01");
    EXPECT_EQ(wizard->Btn_Update->Caption(), "Execute update firmware");
    EXPECT_EQ(wizard->CB_Read_Conf->text(), "Read Configuration when finish");
    // The dialog keeps the fixed 350 by 233 size.
    EXPECT_EQ(wizard->size(), QSize(350, 233));
    // Two translated strings are loaded and reapplied to every registered form; the open wizard
    // must show them without being rebuilt.
    app::languageTable().applyLngText(QStringLiteral("STR 60 = Verifica\nSTR 66 = Configurazione"));
    app::langRegistry().applyLanguageToAll();
    EXPECT_EQ(wizard->Btn_Ping->Caption(), "Verifica");
    EXPECT_EQ(wizard->CB_Conf->text(), "Configurazione");
}

TEST_F(EthernetWizard, FoundDeviceLeadsToTheOptionsAndTheUpdateWritesTheJobAndStartsTheTool)
{
    auto wizard = makeWizard();
    // Sampled inside the reply callback while the ping is in progress; &= keeps the value false
    // once any sample finds an enabled button.
    bool buttonsDisabledWhilePinging = true;
    pinger->script({testsupport::reply(1024, [&] {
        buttonsDisabledWhilePinging &= !wizard->Btn_Ping->isEnabled() && !wizard->Btn_Next->isEnabled();
    })});
    guitest::runModal(*wizard, [&](QDialog &) {
        // Blanks and leading zeros are typed; the address is kept plain.
        typeAddress(*wizard, {" 127", "000", "0", "09 "});
        wizard->Btn_Ping->Click();
        // The check ends after two answers, so the pinger is asked exactly twice.
        ASSERT_EQ(pinger->targets.size(), 2u) << "two answers end the check";
        // The pinged address has no blanks or leading zeros: " 127", "000", "0", "09 " becomes
        // 127.0.0.9.
        EXPECT_EQ(pinger->targets[0], platform::Ipv4Address(127, 0, 0, 9));
        EXPECT_TRUE(buttonsDisabledWhilePinging);
        EXPECT_TRUE(wizard->Btn_Ping->isEnabled());
        EXPECT_TRUE(wizard->Esegui_Ping);
        EXPECT_EQ(wizard->LPing->Caption(), "Device Found!");
        // On the default palette, "Device Found!" is drawn in green (0, 128, 0).
        EXPECT_EQ(wizard->LPing->palette().color(QPalette::WindowText), QColor(0, 128, 0));

        wizard->Btn_Next->Click();
        EXPECT_TRUE(onOptionsPage(*wizard));
        // Next stores the address in plain dotted form, which the next showing reads back.
        EXPECT_EQ(app::state().Last_IP_Address, "127.0.0.9");

        wizard->Btn_Update->Click();
        // Byte-for-byte comparison with the job for type 1 with default UpdateOptions.
        EXPECT_EQ(testsupport::readFile(jobPath()), expectedJob(1, "127.0.0.9", {}));
        ASSERT_EQ(launches.calls.size(), 1u);
        EXPECT_EQ(launches.calls[0].program, path("Ethernet_Update.exe"));
        // The tool is started with no arguments.
        EXPECT_TRUE(launches.calls[0].arguments.isEmpty());

        // The wizard stays on the options; a second run takes the ticks as they are now.
        EXPECT_TRUE(onOptionsPage(*wizard));
        wizard->CB_Firmware->setChecked(false);
        wizard->CB_Read_Conf->setChecked(false);
        // The second run rewrites the job: unticking firmware and read-configuration turns
        // writeFirmware and readBackConfiguration false and leaves the other options at their
        // defaults.
        wizard->Btn_Update->Click();
        compiler::UpdateOptions configurationOnly;
        configurationOnly.writeFirmware = false;
        configurationOnly.readBackConfiguration = false;
        EXPECT_EQ(testsupport::readFile(jobPath()), expectedJob(1, "127.0.0.9", configurationOnly));
        EXPECT_EQ(launches.calls.size(), 2u);
    });
    // The whole successful run raised no message box.
    EXPECT_TRUE(messages.texts().isEmpty());

    // Shown again: back on the address page, the ticks as the user left them.
    guitest::runModal(*wizard, [&](QDialog &) {
        EXPECT_TRUE(onAddressPage(*wizard));
        // The octets show the normalized form stored by Next, not the blanks and zeros that were
        // typed.
        EXPECT_EQ(shownOctets(*wizard), QStringList({"127", "0", "0", "9"}));
        // The ping result does not survive closing, so every showing needs a new ping.
        EXPECT_FALSE(wizard->Esegui_Ping);
        EXPECT_FALSE(wizard->CB_Firmware->isChecked());
        // CB_Read_Firm was left ticked and stays ticked, while the two unticked boxes stay
        // unticked.
        EXPECT_TRUE(wizard->CB_Read_Firm->isChecked());
        EXPECT_FALSE(wizard->CB_Read_Conf->isChecked());
    });
}

TEST_F(EthernetWizard, EveryTextOfEveryPageShowsAboveTheButtons)
{
    auto wizard = makeWizard();
    pinger->script({testsupport::reply(1024)});
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        ASSERT_TRUE(onAddressPage(*wizard));
        // Checked after the ping so the "Device Found!" caption is among the texts that must not
        // be covered.
        EXPECT_EQ(wizardtest::coveredByThePanels(*wizard), QStringList()) << "address page, device found";
        wizard->Btn_Next->Click();
        ASSERT_TRUE(onOptionsPage(*wizard));
        EXPECT_EQ(wizardtest::coveredByThePanels(*wizard), QStringList()) << "options page";
    });
}

// The options page is where the wizard stays after an update.
TEST_F(EthernetWizard, TheOptionsPageClosesByItsCloseBoxOnly)
{
    auto wizard = makeWizard();
    pinger->script({testsupport::reply(1024)});
    const int result = guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        // A real mouse press and release on Next, instead of Click(), switches the page.
        QTest::mouseClick(wizard->Btn_Next, Qt::LeftButton, {}, wizard->Btn_Next->rect().center());
        ASSERT_TRUE(onOptionsPage(*wizard));
        // onOptionsPage is passed to the helper as the test for the page the wizard must stay on.
        wizardtest::onlyTheCloseBoxCloses(*wizard, onOptionsPage);
    });
    // The dialog does not end with mrOk, and no tool starts because Update was never pressed.
    EXPECT_NE(result, platform::mrOk);
    EXPECT_TRUE(launches.calls.empty());
}

// On a dark window the found device's green is lightened until it reads.
TEST_F(EthernetWizard, TheFoundDevicesGreenReadsOnADarkWindow)
{
    // The dark palette is in place before the wizard is built.
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    auto wizard = makeWizard();
    pinger->script({testsupport::reply(1024)});
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        const QColor shown = wizard->LPing->palette().color(QPalette::WindowText);
        const QColor face = wizard->palette().color(QPalette::Window);
        // The caption needs a contrast ratio of at least 3 against the window face, and green must
        // stay the strongest channel so it still reads as green.
        EXPECT_GE(platform::contrastRatio(platform::fromQColor(shown), platform::fromQColor(face)), 3.0);
        EXPECT_GT(shown.green(), shown.red());
        EXPECT_GT(shown.green(), shown.blue());
    });
}

TEST_F(EthernetWizard, NoDeviceNoNext)
{
    struct Case {
        const char *name;
        QStringList octets;
        std::vector<testsupport::PingStep> steps;
        QString shown;
        bool pinged;
    };
    // Only the first three cases reach the pinger; malformed octets are refused before any request
    // and show the same caption as a host without ICMP.
    const Case cases[] = {
        {"silent address", {"127", "0", "0", "9"}, {testsupport::silence()}, "Device Not Found!", true},
        {"empty replies", {"127", "0", "0", "9"}, {testsupport::reply(0)}, "Device Not Found!", true},
        {"no ICMP here", {"127", "0", "0", "9"}, {testsupport::noIcmp()}, "Error!!! Check the Ip Address", true},
        {"octet above 255", {"127", "0", "0", "256"}, {}, "Error!!! Check the Ip Address", false},
        {"empty octet", {"127", "", "0", "1"}, {}, "Error!!! Check the Ip Address", false},
        {"dotted octet", {"127.0", "0", "0", "1"}, {}, "Error!!! Check the Ip Address", false},
        {"signed octet", {"127", "0", "-0", "1"}, {}, "Error!!! Check the Ip Address", false},
        {"hexadecimal octet", {"0x7F", "0", "0", "1"}, {}, "Error!!! Check the Ip Address", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        auto wizard = makeWizard();
        pinger->script(c.steps);
        guitest::runModal(*wizard, [&](QDialog &) {
            typeAddress(*wizard, c.octets);
            wizard->Btn_Ping->Click();
            EXPECT_EQ(!pinger->targets.empty(), c.pinged);
            EXPECT_FALSE(wizard->Esegui_Ping);
            EXPECT_EQ(wizard->LPing->Caption(), c.shown);
            // Every failure is drawn in red (255, 0, 0).
            EXPECT_EQ(wizard->LPing->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            EXPECT_TRUE(wizard->Btn_Ping->isEnabled());
            // Next stays enabled after a failure; pressing it shows an error and the wizard stays
            // on the address page.
            EXPECT_TRUE(wizard->Btn_Next->isEnabled());

            wizard->Btn_Next->Click();
            EXPECT_EQ(messages.texts(), QStringList({"Device not found in network"}));
            EXPECT_EQ(messages.messages().at(0).kind, platform::MessageKind::Error);
            EXPECT_TRUE(onAddressPage(*wizard));
        });
    }
    // A silent device is tried for about 10 s, 400 ms per request.
    pinger->script({testsupport::silence()});
    auto wizard = makeWizard();
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
    });
    // 10 s at 400 ms per request is 10000 / 400 = 25 requests, plus at most one more at the
    // deadline, so the count is 25 or 26.
    EXPECT_GE(pinger->targets.size(), 25u);
    EXPECT_LE(pinger->targets.size(), 26u);
    // None of the failed searches stored an address, and none started a tool.
    EXPECT_EQ(app::state().Last_IP_Address, "");
    EXPECT_TRUE(launches.calls.empty());
}

TEST_F(EthernetWizard, AnEditedAddressNeedsANewPing)
{
    auto wizard = makeWizard();
    pinger->script({testsupport::reply()});
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        ASSERT_TRUE(wizard->Esegui_Ping);

        // The same address written differently still is the device found.
        wizard->E_IP2->setText("00");
        // "00" has the same value as "0", so the ping still counts.
        EXPECT_TRUE(wizard->Esegui_Ping);

        wizard->E_IP4->setText("10");
        // A real change of value clears the flag and the caption at once.
        EXPECT_FALSE(wizard->Esegui_Ping);
        EXPECT_TRUE(wizard->LPing->Caption().isEmpty());
        // Going back to the pinged address does not bring the ping back.
        wizard->E_IP4->setText("9");
        wizard->Btn_Next->Click();
        // Next refuses with the same error as when no device was found.
        EXPECT_EQ(messages.texts(), QStringList({"Device not found in network"}));
        EXPECT_TRUE(onAddressPage(*wizard));

        wizard->E_IP4->setText("10");
        wizard->Btn_Ping->Click();
        // The new ping goes to the edited address.
        EXPECT_EQ(pinger->targets.back(), platform::Ipv4Address(127, 0, 0, 10));
        wizard->Btn_Next->Click();
        EXPECT_TRUE(onOptionsPage(*wizard));
        EXPECT_EQ(app::state().Last_IP_Address, "127.0.0.10");
    });
}

TEST_F(EthernetWizard, ClosingTheWizardEndsAPingInProgress)
{
    auto wizard = makeWizard();
    // The scripted reply presses Cancel while the first request is in progress.
    pinger->script({testsupport::reply(1024, [&] { wizard->Btn_Cancel->Click(); })});
    const int result = guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
    });
    EXPECT_EQ(result, platform::mrCancel);
    // The wizard stops after that first request and does not wait for a second answer.
    EXPECT_EQ(pinger->targets.size(), 1u);
    // Cancelling resets the ping state, and Ping is enabled again.
    EXPECT_FALSE(wizard->Esegui_Ping);
    EXPECT_TRUE(wizard->LPing->Caption().isEmpty());
    EXPECT_TRUE(wizard->Btn_Ping->isEnabled());
}

TEST_F(EthernetWizard, ADotMovesToTheNextOctet)
{
    auto wizard = makeWizard();
    guitest::runModal(*wizard, [&](QDialog &) {
        QLineEdit *edits[] = {wizard->E_IP1, wizard->E_IP2, wizard->E_IP3, wizard->E_IP4};
        // In the first three edits a dot is swallowed and focus moves to the next edit; the fourth
        // edit has no next edit, so the dot stays in its text.
        for (int i = 0; i < 4; ++i) {
            edits[i]->setText("12");
            edits[i]->setFocus();
            QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
            // sendEvent delivers the key press directly to the edit and returns after the edit has
            // handled it.
            QApplication::sendEvent(edits[i], &dot);
            if (i < 3) {
                EXPECT_EQ(edits[i]->text(), "12") << "octet " << i + 1;
                EXPECT_EQ(wizard->focusWidget(), edits[i + 1]) << "octet " << i + 1;
            } else {
                EXPECT_EQ(edits[i]->text(), "12.") << "the last octet takes the dot";
            }
        }
    });
}

TEST_F(EthernetWizard, AJobThatCannotBeWrittenStartsNoTool)
{
    // A folder where the job file should go: it can never become the file.
    ASSERT_TRUE(QDir().mkpath(jobPath()));
    auto wizard = makeWizard(6);
    pinger->script({testsupport::reply()});
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        wizard->Btn_Next->Click();
        wizard->Btn_Update->Click();
        // The wizard stays on the options page after the refusal.
        EXPECT_TRUE(onOptionsPage(*wizard));
    });
    EXPECT_TRUE(launches.calls.empty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Error);
    // The error message names the job file it could not write.
    EXPECT_TRUE(messages.texts()[0].contains("Ethernet_Update.xml")) << messages.texts()[0].toStdString();
}

TEST_F(EthernetWizard, AToolThatDoesNotStartIsReported)
{
    // The launcher double reports NotStarted with a reason; the wizard's message puts its own
    // first line, a newline, then that reason.
    launches.result = {
        app::LaunchOutcome::NotStarted, -1, -1, QStringLiteral("Ethernet_Update.exe: program not found"), {}};
    auto wizard = makeWizard();
    pinger->script({testsupport::reply()});
    guitest::runModal(*wizard, [&](QDialog &) {
        typeAddress(*wizard, {"127", "0", "0", "9"});
        wizard->Btn_Ping->Click();
        wizard->Btn_Next->Click();
        wizard->Btn_Update->Click();
    });
    // The launch was attempted exactly once.
    EXPECT_EQ(launches.calls.size(), 1u);
    EXPECT_EQ(messages.texts(),
              QStringList({"Error! The update tool could not be started\nEthernet_Update.exe: program not found"}));
}

} // namespace
