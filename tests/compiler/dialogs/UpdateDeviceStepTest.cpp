/*
 * Runs compiler::Update_Device, the step that compiles the project's parameter banks into
 * Project_Dir/bin and then requests one update wizard; a callback records which wizard it
 * requests. For types 1, 1001, 2 and 3, the Sel_Dev board variant in ParGen.xml chooses between
 * the Ethernet and the serial wizard, and the banks in bin are checked against compileBanks for
 * the expected variant. A broken input file or an unwritable bin must stop the step with one error
 * message, no wizard and an empty bin. The last test runs the handler built by updateDeviceStep,
 * which keeps one wizard of each kind and shows it modally over the window it is given.
 */
#include "WizardFixture.h"
#include "support/DialogDoubles.h"

#include "compiler/ProjectCompiler.h"
#include "compiler/dialogs/UpdateDeviceStep.h"
#include "controls/button/LbButton.h"
#include "project/NetworkFile.h"
#include "project/ParGenFile.h"
#include "project/ParGenValues.h"
#include "support/NetworkFixtures.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <optional>

using compiler::UpdateWizard;

namespace {

class UpdateDeviceStep : public wizardtest::WizardTest {
protected:
    // ParGen.xml as the general parameters dialog writes it for the type,
    // with the board variant given (added even where the type has none).
    void writeParGen(int type, std::optional<int> boardVariant) const
    {
        // ParGen.xml is written the normal way first; only after that is its Sel_Dev text
        // replaced.
        const QString file = app::state().File_ParGen;
        ASSERT_FALSE(project::writeParGenFile(file, project::ParGenValues(type)).has_value());
        // Without a variant, the file stays exactly as written for the type.
        if (!boardVariant)
            return;
        QDomDocument document;
        ASSERT_TRUE(document.setContent(testsupport::readFile(file)));
        QDomElement root = document.documentElement();
        QDomElement selDev = root.firstChildElement("Sel_Dev");
        // Where the type writes no Sel_Dev, one is appended under the root.
        if (selDev.isNull())
            selDev = root.appendChild(document.createElement("Sel_Dev")).toElement();
        // All child nodes are removed first so the element holds exactly one number.
        while (selDev.hasChildNodes())
            selDev.removeChild(selDev.firstChild());
        selDev.appendChild(document.createTextNode(QString::number(*boardVariant)));
        testsupport::writeFile(file, document.toByteArray());
    }

    QStringList binFiles() const
    {
        // Lists every file in bin, hidden files included, sorted by name so it can be compared
        // with the sorted bank names.
        return QDir(app::state().Project_Dir + "/bin").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::vector<UpdateWizard> run(int type)
    {
        std::vector<UpdateWizard> shown;
        // The callback takes the place of showing a wizard, so the list holds each wizard
        // requested, in order; an empty list means none was opened.
        compiler::Update_Device(type, [&](UpdateWizard wizard) { shown.push_back(wizard); });
        return shown;
    }
};

TEST_F(UpdateDeviceStep, CompilesAndOpensTheWizardOfTheModelAndBoard)
{
    const auto E = UpdateWizard::Ethernet;
    const auto S = UpdateWizard::Serial;
    struct Case {
        int type;
        std::optional<int> parGen; // nullopt: no ParGen.xml; else its Sel_Dev
        UpdateWizard wizard;
        // The variant whose banks must end up in bin.
        int variantCompiled;
    };
    const std::optional<int> none;
    // For types 1 to 3, only Sel_Dev 1 opens the Ethernet wizard; a missing file counts as 0, and
    // Sel_Dev 2 on type 1 gets the serial wizard but still compiles variant 2. Types 4 and 5
    // compile variant 0 even with Sel_Dev 1.
    const Case cases[] = {
        {1, 1, E, 1},
        {1, 0, S, 0},
        {1, none, S, 0},
        {1, 2, S, 2},
        {1001, 1, E, 1},
        {1001, 0, S, 0},
        {2, 1, E, 1},
        {2, 0, S, 0},
        {2, none, S, 0},
        {3, 1, E, 1},
        {3, 0, S, 0},
        {3, none, S, 0},
        // The other models have one board: a Sel_Dev in their file is not read.
        {4, 1, S, 0},
        {5, 1, S, 0},
        {5, none, S, 0},
        {6, 0, E, 0},
        {7, 0, E, 0},
        {1007, 0, E, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", Sel_Dev " << (c.parGen ? *c.parGen : -1));
        QFile::remove(app::state().File_ParGen);
        QDir(app::state().Project_Dir + "/bin").removeRecursively();
        // Each case starts with no ParGen.xml and an empty bin, so files left by an earlier case
        // cannot make it pass.
        ASSERT_TRUE(QDir().mkpath(app::state().Project_Dir + "/bin"));
        if (c.parGen)
            writeParGen(c.type, c.parGen);

        EXPECT_EQ(run(c.type), std::vector<UpdateWizard>{c.wizard});
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

        // The banks in bin are those of the variant the step read.
        const app::AppState &s = app::state();
        // The expected banks come from the same input files, so this checks the chosen variant
        // rather than the bank bytes.
        const compiler::CompileResult expected =
            compiler::compileBanks({c.type, c.variantCompiled, s.File_ParGen, s.File_M_Bus});
        ASSERT_TRUE(expected.ok());
        QStringList names;
        for (const compiler::BankFile &bank : expected.banks) {
            names << bank.name;
            EXPECT_EQ(testsupport::readFile(s.Project_Dir + "/bin/" + bank.name), bank.bytes)
                << bank.name.toStdString();
        }
        names.sort();
        // bin must hold exactly these banks and nothing else.
        EXPECT_EQ(binFiles(), names);
    }
}

TEST_F(UpdateDeviceStep, ErrorsStopTheStepBeforeAnyWizard)
{
    struct Case {
        const char *name;
        int type;
        std::function<void(UpdateDeviceStep &)> prepare;
        std::function<bool(const QString &)> expectedText;
    };
    const Case cases[] = {
        {"ParGen.xml not well-formed, board variant read", 1,
         [](UpdateDeviceStep &) { testsupport::writeFile(app::state().File_ParGen, "<GeneralParameter><Sel_Dev>1"); },
         [](const QString &t) { return t.contains("ParGen.xml"); }},
        {"ParGen.xml not well-formed, no board variant", 5,
         [](UpdateDeviceStep &) { testsupport::writeFile(app::state().File_ParGen, "<GeneralParameter"); },
         [](const QString &t) { return t.contains("ParGen.xml"); }},
        {"M_Bus.xml not well-formed", 4,
         [](UpdateDeviceStep &) { testsupport::writeFile(app::state().File_M_Bus, "<MBus><Nodo>"); },
         [](const QString &t) { return t.contains("M_Bus.xml"); }},
        {"bin cannot be a folder", 6,
         [](UpdateDeviceStep &) {
             QDir(app::state().Project_Dir + "/bin").removeRecursively();
             // A plain file takes the place where the bin folder should be.
             testsupport::writeFile(app::state().Project_Dir + "/bin", "a file");
         },
         [](const QString &t) { return t.startsWith("Error! The parameter banks could not be written\n"); }},
        {"bin folder gone", 5, [](UpdateDeviceStep &) { QDir(app::state().Project_Dir + "/bin").removeRecursively(); },
         [](const QString &t) { return t.startsWith("Error! The parameter banks could not be written\n"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QDir(app::state().Project_Dir).removeRecursively();
        // Each case starts from a fresh project so a broken file cannot carry over to the next
        // case.
        openConfiguration(QStringLiteral("Plant A"));
        c.prepare(*this);

        EXPECT_TRUE(run(c.type).empty());
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_TRUE(c.expectedText(messages.texts()[0])) << messages.texts()[0].toStdString();
        // Nothing reaches bin when the step fails, in the reading cases as well.
        EXPECT_TRUE(binFiles().isEmpty());
    }
}

// A wired bus the General Parameters call "Not Present" is the user's own
// choice: the wired nodes stay out of the banks and the wizard opens at once.
TEST_F(UpdateDeviceStep, WiredNodesLeftOutOfTheBanksAreNotReported)
{
    // One wired node and one wireless node, each with one variable.
    project::TNodo heat = nettest::wiredNode("Heat meter", 5);
    heat.Var_List.push_back(nettest::variable("Energy", 100));
    project::TNodo radio = nettest::wirelessNode("Radio", "0x12345678");
    radio.wMBus_ManID = "0x2C2D";
    radio.Var_List.push_back(nettest::variable("Flow", 200));

    for (const int type : {6, 7, 1007, 1001}) {
        SCOPED_TRACE(type);
        messages.clear();
        QDir(app::state().Project_Dir).removeRecursively();
        openConfiguration(QStringLiteral("Plant A"));
        testsupport::writeFile(app::state().File_M_Bus, project::serializeNetwork({heat, radio}, type));
        project::ParGenValues values(type); // the wired bus "Not Present", or no such choice
        ASSERT_FALSE(project::writeParGenFile(app::state().File_ParGen, values).has_value());
        // The wizard is requested once, with no warning about the wired node left out of the
        // banks.
        EXPECT_EQ(run(type).size(), 1u);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    }
}

TEST_F(UpdateDeviceStep, RefusesWithoutAnOpenConfiguration)
{
    // An empty project path leaves no configuration open, so the step refuses before compiling.
    app::state().openProject(QString());
    EXPECT_TRUE(run(1).empty());
    EXPECT_EQ(messages.texts(), QStringList({"Error! Project not Valid"}));
}

// The handler main.cpp installs: each wizard is created once and shown
// modally, on its first page.
TEST_F(UpdateDeviceStep, TheHandlerShowsTheSameWizardsEveryTime)
{
    QStringList ports = {"7"};
    // The handler for type 1 gets the same test doubles the wizard tests use; the serial combo's
    // COM7 comes from ports.
    const app::StepHandler step =
        compiler::updateDeviceStep(1, compiler::TFBootTCP::Services{pinger, &clock, launches.launcher()},
                                   compiler::TFBootSer::Services{[&] { return ports; }, launches.launcher()});

    std::vector<QDialog *> shown;
    // ModalScript takes the place of the modal showing: it records each dialog and runs it,
    // checking that each kind opens on its first page.
    testsupport::ModalScript modal([&](QDialog &dialog) {
        shown.push_back(&dialog);
        return guitest::runModal(dialog, [&](QDialog &d) {
            if (auto *ethernet = qobject_cast<compiler::TFBootTCP *>(&d)) {
                EXPECT_FALSE(ethernet->E_IP1->isHidden());
                EXPECT_TRUE(ethernet->Btn_Update->isHidden());
            } else if (auto *serial = qobject_cast<compiler::TFBootSer *>(&d)) {
                EXPECT_EQ(serial->CB_Com->currentText(), "COM7");
            }
        });
    });

    QWidget mainWindow;
    writeParGen(1, 1);
    // Variant 1, then 0, then 1 again should show the Ethernet wizard, then the serial one, then
    // the Ethernet wizard again.
    step(mainWindow);
    writeParGen(1, 0);
    step(mainWindow);
    writeParGen(1, 1);
    step(mainWindow);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(qobject_cast<compiler::TFBootTCP *>(shown[0]), nullptr);
    EXPECT_NE(qobject_cast<compiler::TFBootSer *>(shown[1]), nullptr);
    // The third showing is the same object as the first, so the handler reuses the wizard it
    // created.
    EXPECT_EQ(shown[2], shown[0]);
    // Both wizards are parented to the window passed to the handler.
    EXPECT_EQ(shown[0]->parentWidget(), &mainWindow);
    EXPECT_EQ(shown[1]->parentWidget(), &mainWindow);
    EXPECT_TRUE(messages.texts().isEmpty());
    // Only pages were checked and Update was never pressed, so nothing was launched.
    EXPECT_TRUE(launches.calls.empty());
}

} // namespace
