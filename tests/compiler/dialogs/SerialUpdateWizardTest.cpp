/*
 * Drives the serial update wizard with a port list that the fixture controls through its ports
 * member and, by default, the recording launcher. Every showing probes the ports again and opens
 * on the port page. Next needs a selected port and leads to the options page, where Update builds
 * the model's tool command from the chosen port and the ticks. One test uses the real launcher,
 * compiler::startUpdateTool, with a fake tool that records what it receives, so the arguments are
 * checked as the process actually gets them.
 */
#include "WizardFixture.h"

#include "app/windows/FormLook.h"
#include "compiler/dialogs/SerialUpdateWizard.h"
#include "compiler/update/SerialUpdateCommand.h"
#include "controls/button/LbButton.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "support/KeyStrokes.h"
#include "support/PaletteLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using compiler::TFBootSer;

namespace {

class SerialWizard : public wizardtest::WizardTest {
protected:
    // A non-empty launch replaces the recording launcher. The port lambda reads ports each time it
    // is called, so changing ports between probes changes what the wizard finds.
    std::unique_ptr<TFBootSer> makeWizard(int converterType = 1, compiler::UpdateToolLauncher launch = {})
    {
        return std::make_unique<TFBootSer>(
            converterType, TFBootSer::Services{[this] { return ports; }, launch ? launch : launches.launcher()});
    }

    // Collects the combo's entries in order, for comparison as one list.
    static QStringList items(const QComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

    // The port page shows the steps, the port combo, the refresh button and Next and Cancel, while
    // the options and Update stay hidden.
    static bool onPortPage(const TFBootSer &w)
    {
        return !w.L_Steps1->isHidden() && !w.L_Steps5->isHidden() && !w.CB_Com->isHidden()
               && !w.Btn_COM_List->isHidden() && !w.Btn_Next->isHidden() && !w.Btn_Cancel->isHidden()
               && w.L_Options->isHidden() && w.CB_Firmware->isHidden() && w.Btn_Update->isHidden();
    }

    // The reverse of onPortPage: the steps, the combo and both buttons are hidden, and the
    // options, the read-configuration tick and Update are shown.
    static bool onOptionsPage(const TFBootSer &w)
    {
        return w.L_Steps1->isHidden() && w.CB_Com->isHidden() && w.Btn_Next->isHidden() && w.Btn_Cancel->isHidden()
               && !w.L_Options->isHidden() && !w.CB_Read_Conf->isHidden() && !w.Btn_Update->isHidden();
    }

    // Port numbers as the probe returns them; the combo shows each as COM followed by the number.
    QStringList ports;
};

// The blue refresh picture reads on the light and on the dark palette.
TEST_F(SerialWizard, TheRefreshPictureReadsOnBothPalettes)
{
    auto wizard = makeWizard();
    // The glyph is read under the light palette, then again under the dark one; each is compared
    // against the form colour of its own palette.
    const QImage light = wizard->Btn_COM_List->Glyph();
    const QColor lightFace = platform::toQColor(app::formColor(app::TFormPart::Form));
    const testsupport::PaletteLook dark(testsupport::darkPalette());
    EXPECT_EQ(testsupport::pixelsLostOnDark(light, lightFace, wizard->Btn_COM_List->Glyph(),
                                            platform::toQColor(app::formColor(app::TFormPart::Form))),
              0);
}

TEST_F(SerialWizard, ListsThePresentPortsAndProbesAgainOnRequest)
{
    ports = {"1", "4"};
    auto wizard = makeWizard();
    EXPECT_EQ(wizard->windowTitle(), "Update Device by Serial");
    EXPECT_EQ(wizard->L_Steps3->Caption(), "2 - Use the Dip-Switch to set the Boot Mode");
    EXPECT_EQ(wizard->Btn_COM_List->Hint(), "Update COM Ports List");
    EXPECT_EQ(wizard->CB_Read_Firm->text(), "Read Firmware After Write");
    EXPECT_EQ(wizard->size(), QSize(350, 233));
    guitest::runModal(*wizard, [&](QDialog &) {
        EXPECT_TRUE(onPortPage(*wizard));
        // The entries are shown in the order the probe returns them, and the first entry is
        // selected.
        EXPECT_EQ(items(*wizard->CB_Com), QStringList({"COM1", "COM4"}));
        EXPECT_EQ(wizard->CB_Com->currentText(), "COM1");

        ports = {"3"};
        wizard->Btn_COM_List->Click();
        // A refresh replaces both the list and the selection.
        EXPECT_EQ(items(*wizard->CB_Com), QStringList({"COM3"}));
        EXPECT_EQ(wizard->CB_Com->currentText(), "COM3");
    });
    // Every showing probes again.
    ports = {"2", "33"};
    guitest::runModal(*wizard, [&](QDialog &) { EXPECT_EQ(items(*wizard->CB_Com), QStringList({"COM2", "COM33"})); });
}

TEST_F(SerialWizard, EveryTextOfEveryPageShowsAboveTheButtons)
{
    ports = {"1"};
    auto wizard = makeWizard();
    guitest::runModal(*wizard, [&](QDialog &) {
        ASSERT_TRUE(onPortPage(*wizard));
        // The port page is checked before Next and the options page after it.
        EXPECT_EQ(wizardtest::coveredByThePanels(*wizard), QStringList()) << "port page";
        wizard->Btn_Next->Click();
        ASSERT_TRUE(onOptionsPage(*wizard));
        EXPECT_EQ(wizardtest::coveredByThePanels(*wizard), QStringList()) << "options page";
    });
}

TEST_F(SerialWizard, WithoutAPortNextRefuses)
{
    auto wizard = makeWizard();
    guitest::runModal(*wizard, [&](QDialog &) {
        // ports is still empty, so the combo has no entries.
        EXPECT_EQ(wizard->CB_Com->count(), 0);
        wizard->Btn_Next->Click();
        EXPECT_EQ(messages.texts(), QStringList({"Error! Select the COM port to use for the Update"}));
        EXPECT_EQ(messages.messages().at(0).kind, platform::MessageKind::Error);
        // With no port selected, the wizard stays on the port page.
        EXPECT_TRUE(onPortPage(*wizard));

        // A port plugged in meanwhile is found by the list button.
        ports = {"65"};
        wizard->Btn_COM_List->Click();
        wizard->Btn_Next->Click();
        EXPECT_TRUE(onOptionsPage(*wizard));
    });
    // Only the first Next raised a message; after the refresh, Next succeeds without one.
    EXPECT_EQ(messages.texts().size(), 1);
}

// The options page is where the wizard stays after an update.
TEST_F(SerialWizard, TheOptionsPageClosesByItsCloseBoxOnly)
{
    ports = {"1"};
    auto wizard = makeWizard();
    const int result = guitest::runModal(*wizard, [&](QDialog &) {
        // A real mouse press and release on Next reaches the options page.
        QTest::mouseClick(wizard->Btn_Next, Qt::LeftButton, {}, wizard->Btn_Next->rect().center());
        ASSERT_TRUE(onOptionsPage(*wizard));
        wizardtest::onlyTheCloseBoxCloses(*wizard, onOptionsPage);
    });
    // Update was never pressed, so the dialog does not end with mrOk and no tool is launched.
    EXPECT_NE(result, platform::mrOk);
    EXPECT_TRUE(launches.calls.empty());
}

// The real launcher and a fake tool: what the tool receives, argument by argument.
TEST_F(SerialWizard, TheToolGetsPortOptionsImageAndBinFolderAsSeparateArguments)
{
    // Blanks and quotes in the configuration's name must reach the tool intact.
    openConfiguration(QStringLiteral("Plant \"A\" $(id) 2"));
    const app::AppState &s = app::state();
    struct Case {
        int type;
        const char *tool;
        QString image;
    };
    // Types 1 and 1001 use the same tool and image; for type 2 the image argument is Master_Dir
    // followed by a slash, with no file name.
    const Case cases[] = {
        {1, "Ser_QuorLyxa_Update.exe", s.Master_Dir + "/simQuorLyxa.sim"},
        {1001, "Ser_QuorLyxa_Update.exe", s.Master_Dir + "/simQuorLyxa.sim"},
        {2, "Ser_QuorKvoz_Update.exe", s.Master_Dir + "/"},
        {3, "Ser_QuorNqib_Update.exe", s.Master_Dir + "/simQuorNqib.sim"},
        {4, "Ser_QuorMzul_Update.exe", s.Master_Dir + "/simQuorMzul.sim"},
        {5, "Ser_QuorPwoj_Update.exe", s.Master_Dir + "/simQuorPwoj.sim"},
    };
    // Index 1 selects port 4, which reaches the tool as /dev/ttyS3; port 1 in the next test
    // becomes /dev/ttyS0, so device numbers run one below COM numbers.
    ports = {"2", "4"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The previous case's record is deleted so that each case reads only its own tool's
        // arguments.
        QFile::remove(path("args.txt"));
        writeRecordingTool(QString::fromLatin1(c.tool));
        auto wizard = makeWizard(c.type, compiler::startUpdateTool());
        guitest::runModal(*wizard, [&](QDialog &) {
            wizard->CB_Com->setCurrentIndex(1);
            wizard->Btn_Next->Click();
            wizard->CB_Firmware->setChecked(false);
            wizard->CB_Read_Firm->setChecked(false);
            wizard->Btn_Update->Click();
            EXPECT_TRUE(onOptionsPage(*wizard));
        });
        // Seven separate arguments: the device, four option words, the image and the project's bin
        // folder with a trailing slash. The two unticked firmware boxes turn the first two words
        // into NO.
        EXPECT_EQ(recordedArguments(),
                  QStringList({"/dev/ttyS3", "NO", "NO", "PW", "PR", c.image, s.Project_Dir + "/bin/"}));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SerialWizard, OptionWordsFollowTheTicks)
{
    ports = {"1"};
    auto wizard = makeWizard(4);
    guitest::runModal(*wizard, [&](QDialog &) {
        wizard->Btn_Next->Click();
        // The first update runs with every tick as it starts, and all four words are set.
        wizard->Btn_Update->Click();
        wizard->CB_Conf->setChecked(false);
        wizard->CB_Read_Firm->setChecked(false);
        wizard->Btn_Update->Click();
    });
    ASSERT_EQ(launches.calls.size(), 2u);
    EXPECT_EQ(launches.calls[0].program, path("Ser_QuorMzul_Update.exe"));
    EXPECT_EQ(launches.calls[0].arguments.mid(0, 5), QStringList({"/dev/ttyS0", "FW", "FR", "PW", "PR"}));
    // Unticking CB_Read_Firm sets the second word to NO and unticking CB_Conf sets the third; the
    // fourth stays PR.
    EXPECT_EQ(launches.calls[1].arguments.mid(0, 5), QStringList({"/dev/ttyS0", "FW", "NO", "NO", "PR"}));

    // Kept for the next showing, which starts on the port page again.
    guitest::runModal(*wizard, [&](QDialog &) {
        EXPECT_TRUE(onPortPage(*wizard));
        EXPECT_FALSE(wizard->CB_Conf->isChecked());
        // CB_Firmware was never touched and stays ticked.
        EXPECT_TRUE(wizard->CB_Firmware->isChecked());
    });
}

TEST_F(SerialWizard, ModelsWithoutASerialBoardStartNothing)
{
    ports = {"1"};
    // Update starts nothing for types 6, 7 and 1007 and shows no message.
    for (const int type : {6, 7, 1007}) {
        auto wizard = makeWizard(type);
        guitest::runModal(*wizard, [&](QDialog &) {
            wizard->Btn_Next->Click();
            wizard->Btn_Update->Click();
        });
    }
    EXPECT_TRUE(launches.calls.empty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SerialWizard, AMissingToolIsReported)
{
    ports = {"1"};
    // This uses the real launcher, and no tool file was written for type 3.
    auto wizard = makeWizard(3, compiler::startUpdateTool());
    guitest::runModal(*wizard, [&](QDialog &) {
        wizard->Btn_Next->Click();
        wizard->Btn_Update->Click();
    });
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error! The update tool could not be started\n"));
    // The message starts with the fixed line and includes the tool's name in the reason.
    EXPECT_TRUE(messages.texts()[0].contains("Ser_QuorNqib_Update.exe"));
}

} // namespace
