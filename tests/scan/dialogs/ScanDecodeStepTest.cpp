// The main window's Scan & Decode button: an open configuration first, the
// warning when it already has an M-Bus network, then the window set up for
// the converter type.
#include "ScanDialogFixture.h"

#include "app/ConverterType.h"
#include "scan/dialogs/ScanDecodeStep.h"
#include "support/DialogDoubles.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

using namespace scan;
using namespace scandialogtest;

namespace {

// Adds an openable configuration, an engine setup and a main window that parents the Scan & Decode
// windows.
class ScanDecodeStep : public ScanDialogTest {
protected:
    // Only the paths are set. M_Bus.xml is not created, so the first step finds no existing
    // network.
    void openConfiguration()
    {
        makeFolder(QStringLiteral("PROJECTS/conf"));
        app::state().Project_Dir = path(QStringLiteral("PROJECTS/conf"));
        app::state().File_ParGen = path(QStringLiteral("PROJECTS/conf/ParGen.xml"));
        app::state().File_M_Bus = path(QStringLiteral("PROJECTS/conf/M_Bus.xml"));
    }

    // The same wiring the fixture gives its own window, with the in-process converter and the
    // shared result lists.
    ScanEngineSetup setup()
    {
        ScanEngineSetup s;
        s.clock = &clock;
        s.transports = testsupport::inProcess(converter);
        s.slaves = testsupport::lent(slaves);
        s.meters = testsupport::lent(meters);
        return s;
    }

    QWidget mainWindow;
};

TEST_F(ScanDecodeStep, OpensTheWindowForTheConverterType)
{
    struct Shown {
        qint32 code, formType;
        QString file;
    };
    std::vector<Shown> shown;
    // Each window shown is recorded with its code, form type and file, and then closed with result
    // 0.
    testsupport::ModalScript script([&](QDialog &d) {
        auto &window = dynamic_cast<TFScanDecode &>(d);
        shown.push_back({window.XML_Code_Dev, window.Form_Type, window.FileName_MBus});
        return 0;
    });

    // Without a configuration the step reports an invalid project and shows no window.
    scanDecodeStep(1, setup())(mainWindow);
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ErrorProjectNotValid)})
        << "no configuration is open";
    EXPECT_TRUE(shown.empty());

    openConfiguration();
    messages.clear();
    const app::StepHandler step = scanDecodeStep(7, setup());
    step(mainWindow);
    ASSERT_EQ(shown.size(), 1u);
    // Converter type 7 gives form type 1, and the window saves to the configuration's M_Bus.xml.
    EXPECT_EQ(shown[0].code, app::Get_XML_Code_Dev(7));
    EXPECT_EQ(shown[0].formType, 1);
    EXPECT_EQ(shown[0].file, app::state().File_M_Bus);
    EXPECT_TRUE(messages.texts().isEmpty());

    // With a network already there, No ends it; Yes goes on to the same window.
    testsupport::writeFile(app::state().File_M_Bus, "<M-Bus_Network/>");
    messages.queueAnswer(platform::MessageAnswer::No);
    step(mainWindow);
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanConfirmReplaceNetwork)});
    EXPECT_EQ(shown.size(), 1u);
    messages.queueAnswer(platform::MessageAnswer::Yes);
    step(mainWindow);
    EXPECT_EQ(shown.size(), 2u);
    // After showing twice there is still only one window under the main window.
    EXPECT_EQ(mainWindow.findChildren<TFScanDecode *>().size(), 1);

    // Type 1 gives form type 0, with the device code taken for type 1.
    scanDecodeStep(1, setup())(mainWindow);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].formType, 0);
    EXPECT_EQ(shown[2].code, app::Get_XML_Code_Dev(1));
}

TEST_F(ScanDecodeStep, TheProgramsStepMakesItsWindowAtStartAndOpensThatOne)
{
    app::StepHandlers steps;
    addScanDecodeStep(steps, 7, setup());
    // Runs the makers as the program does at start, so the window exists before any click.
    for (const app::StepHandler &make : steps.madeAtStart)
        make(mainWindow);
    const QList<TFScanDecode *> made = mainWindow.findChildren<TFScanDecode *>();
    ASSERT_EQ(made.size(), 1) << "made before any click";

    std::vector<QDialog *> shown;
    testsupport::ModalScript script([&](QDialog &d) {
        shown.push_back(&d);
        return 0;
    });
    openConfiguration();
    // The step shows the window made at start rather than making a second one.
    steps.scanDecode(mainWindow);
    EXPECT_EQ(shown, std::vector<QDialog *>{made[0]});
    EXPECT_EQ(mainWindow.findChildren<TFScanDecode *>().size(), 1);
}

} // namespace
