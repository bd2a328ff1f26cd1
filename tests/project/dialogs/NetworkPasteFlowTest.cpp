/*
 * Drives the M-Bus network dialog TFMeter_Bus as a user would, through copying and pasting nodes
 * and variables and importing a network file. Each test checks the dialog's node list, tree texts,
 * Is_Change flag and the messages recorded by the fixture's messages double. SetUp opens the
 * configuration "Plant", writes the two nodes of plant() to its network file and shows the dialog,
 * which reads them. Modal dialogs that the network dialog opens are answered by ModalScript
 * objects: answerPaste scripts the paste dialog TFNewIDNode and counts its showings, and
 * chooseFile scripts the open-file dialog. Each test keeps the returned script alive across the
 * click that opens that dialog.
 */
#include "support/DialogDoubles.h"
#include "support/PasteNetwork.h"

#include "controls/button/LbButton.h"
#include "controls/grid/model/ExCGrid.h"
#include "platform/ModalResult.h"
#include "project/NetworkFile.h"
#include "project/dialogs/MBusNetworkDialog.h"
#include "project/dialogs/PasteDialog.h"
#include "support/EventLoop.h"
#include "support/GuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace project;
using pastetest::nodeClash;
using pastetest::variable;
using pastetest::variableClash;
using pastetest::wiredNodeWith;

namespace {

// "Heat" at 5 with "Energy" (200, scale 201); "Water" at 6 without
// variables; as the dialog reads them from the file.
TNodoList plant()
{
    // Passed through asRead so that the list equals what the dialog holds after reading the file,
    // which SetUp asserts. The 100 and 101 given to Heat are the node-state and ident registers
    // that the paste dialog later proposes in E_MR_NodeState and E_MR_IdentNum.
    return pastetest::asRead(
        {wiredNodeWith("Heat", 5, {variable("Energy", 200, 201)}, 100, 101), wiredNodeWith("Water", 6, {})}, 1);
}

// Every test starts with the dialog shown over the freshly written network; appDir, path(),
// makeFolder and messages come from AppFolderTest.
class NetworkPasteFlowTest : public guitest::AppFolderTest {
protected:
    // Order matters here: the folders and the configuration must exist before File_M_Bus is
    // written, and the file must exist before the dialog is shown, since showing is what loads
    // Nodi_List.
    void SetUp() override
    {
        AppFolderTest::SetUp();
        app::state().setUpFolders(appDir);
        makeFolder(QStringLiteral("PROJECTS/Plant"));
        app::state().openProject(QStringLiteral("Plant"));
        // writeNetworkFile yields a false value on success, hence ASSERT_FALSE; its last argument
        // matches the one the dialog is built with.
        ASSERT_FALSE(writeNetworkFile(app::state().File_M_Bus, plant(), 1));
        dialog = std::make_unique<TFMeter_Bus>(1);
        dialog->show();
        // Failing here means the dialog did not load the file as written, so none of the tests
        // below would start from plant().
        ASSERT_EQ(dialog->Nodi_List, plant());
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture tears down the folders and doubles it
        // uses.
        dialog.reset();
        AppFolderTest::TearDown();
    }

    // Selects a node (variable < 0) or one of its variables, then asserts that IND_NODO and
    // IND_VAR followed, so a wrong selection fails here rather than as a puzzling paste result.
    // select(0, 0) is Heat's Energy and select(1) is Water.
    void select(int node, int variable = -1)
    {
        dialog->selectItem(variable < 0 ? dialog->nodeItem(node) : dialog->variableItem(node, variable));
        ASSERT_EQ(dialog->IND_NODO, node);
        ASSERT_EQ(dialog->IND_VAR, variable);
    }

    // Returns the node's caption followed by its children's captions, for example {"ID 6 - Water",
    // "VAR - Energy"} after a variable is pasted into Water.
    QStringList treeTexts(int node) const
    {
        QStringList texts;
        QTreeWidgetItem *item = dialog->nodeItem(node);
        texts << item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }

    // Answers the paste dialog: the script acts on it; counts the showings.
    std::unique_ptr<testsupport::ModalScript> answerPaste(std::function<void(TFNewIDNode &)> script)
    {
        // The count rises before the script runs, so a showing counts even when the script leaves
        // the dialog open. The static_cast takes every modal dialog shown while this script lives
        // to be the paste dialog.
        return std::make_unique<testsupport::ModalScript>([this, script](QDialog &d) {
            ++pasteShowings;
            return guitest::runModal(d, [&](QDialog &) { script(static_cast<TFNewIDNode &>(d)); });
        });
    }

    // Chooses a file in the open-file dialog (none: the user cancels).
    std::unique_ptr<testsupport::ModalScript> chooseFile(const QString &path)
    {
        return std::make_unique<testsupport::ModalScript>([path](QDialog &d) {
            // A dynamic_cast on a reference throws std::bad_cast if some other dialog is shown
            // instead of a file dialog.
            auto &files = dynamic_cast<QFileDialog &>(d);
            EXPECT_EQ(files.nameFilters(), QStringList{"XML File (*.xml)"});
            // An empty path answers as the user's Cancel, without selecting anything.
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    std::unique_ptr<TFMeter_Bus> dialog;
    // Raised by answerPaste's script once per showing of the paste dialog.
    int pasteShowings = 0;
};

} // namespace

TEST_F(NetworkPasteFlowTest, PasteVariableIsRefusedBeforeACopyAndWithTheRootSelected)
{
    // The script is installed only to count showings, which must stay zero because both refusals
    // come before the paste dialog would open.
    auto script = answerPaste([](TFNewIDNode &) {});
    // Before any copy both paste actions are disabled; the click below calls the handler directly
    // anyway and gets NothingCopied.
    EXPECT_FALSE(dialog->PasteVariable1->isEnabled());
    EXPECT_FALSE(dialog->PasteNode1->isEnabled());
    select(1);
    dialog->PasteVariable1Click();
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::NetworkErrorNothingCopied)});

    // After copying Heat's Energy, pasting with the tree's NODE_ORIG item selected is refused with
    // SelectPasteNode; the message list then holds both refusals in order.
    select(0, 0);
    dialog->CopyVariable1Click();
    EXPECT_TRUE(dialog->PasteVariable1->isEnabled());
    dialog->selectItem(dialog->NODE_ORIG);
    dialog->PasteVariable1Click();
    EXPECT_EQ(messages.texts(), (QStringList{app::text(app::TextId::NetworkErrorNothingCopied),
                                             app::text(app::TextId::NetworkErrorSelectPasteNode)}));
    // Neither refusal opened the paste dialog or touched the list or the change flag.
    EXPECT_EQ(pasteShowings, 0);
    EXPECT_EQ(dialog->Nodi_List, plant());
    EXPECT_FALSE(dialog->Is_Change);
}

TEST_F(NetworkPasteFlowTest, AVariablePastesIntoTheSelectedNodeWithTheRegistersGiven)
{
    select(0, 0);
    dialog->CopyVariable1Click();
    select(1);
    auto script = answerPaste([this](TFNewIDNode &paste) {
        EXPECT_EQ(paste.Form_Type, PasteVariable);
        // The variable grid has 4 rows; in column 1, rows 1 and 2 propose the copy's own register
        // and scale, 200 and 201.
        EXPECT_EQ(paste.ESG_MR_Var->RowCount(), 4);
        // The copy's own registers clash with the variable it was copied from.
        EXPECT_EQ(paste.ESG_MR_Var->Cells(1, 1), "200");
        EXPECT_EQ(paste.ESG_MR_Var->Cells(1, 2), "201");
        // OK on the proposal is refused while Heat's Energy holds register 200: the dialog stays
        // open and reports a register-on-register clash naming Heat and Energy.
        paste.Btn_OK->Click();
        ASSERT_TRUE(paste.isVisible());
        EXPECT_EQ(messages.texts(), QStringList{variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")});
        // The values 300 and 0 clash with nothing in the network, so the second OK closes the
        // dialog and the paste goes in.
        paste.ESG_MR_Var->setCells(1, 1, "300");
        paste.ESG_MR_Var->setCells(1, 2, "0");
        paste.Btn_OK->Click();
    });
    dialog->PasteVariable1Click();

    TVariabile expected = variable("Energy", 300, 0);
    ASSERT_EQ(dialog->Nodi_List[1].Var_List.size(), 1u);
    EXPECT_EQ(dialog->Nodi_List[1].Var_List[0], expected);
    // The node the variable was copied from is left as it was.
    EXPECT_EQ(dialog->Nodi_List[0], plant()[0]);
    EXPECT_EQ(treeTexts(1), (QStringList{"ID 6 - Water", "VAR - Energy"}));
    EXPECT_TRUE(dialog->Is_Change);
}

TEST_F(NetworkPasteFlowTest, CancelInThePasteDialogPastesNothing)
{
    select(0);
    dialog->CopyNode1Click();
    EXPECT_TRUE(dialog->PasteNode1->isEnabled());
    auto script = answerPaste([](TFNewIDNode &paste) { paste.Btn_Cancel->Click(); });
    // Cancel ends the single showing with no paste, no list change and Is_Change still false.
    dialog->PasteNode1Click();
    EXPECT_EQ(pasteShowings, 1);
    EXPECT_EQ(dialog->Nodi_List, plant());
    EXPECT_FALSE(dialog->Is_Change);
}

TEST_F(NetworkPasteFlowTest, ANodePastesAsANewNodeOnceItsAddressAndRegistersAreFree)
{
    select(0, 0); // with a variable selected, its node is copied
    dialog->CopyNode1Click();
    auto script = answerPaste([this](TFNewIDNode &paste) {
        EXPECT_EQ(paste.Form_Type, PasteWiredNode);
        // The copy's own address and registers, as proposed.
        paste.Btn_OK->Click();
        // The first OK is refused, and the dialog stays open for new values.
        ASSERT_TRUE(paste.isVisible());
        // The original's address, node state and variable registers are all taken.
        EXPECT_EQ(messages.texts(), (QStringList{app::text(app::TextId::NetworkErrorIdInUse),
                                                 nodeClash(project::ClashRegisterOnNodeState, "Heat"),
                                                 variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")}));
        // The address 0x7 is stored as 7 in the node; every value typed here is free in the
        // network, so the second OK succeeds.
        paste.E_New_Node_ID_Pri->setText("0x7"); // the tree shows it as typed
        paste.E_MR_NodeState->setText("110");
        paste.E_MR_IdentNum->setText("111");
        paste.ESG_MR_Var->setCells(1, 1, "210");
        paste.ESG_MR_Var->setCells(1, 2, "211");
        paste.Btn_OK->Click();
    });
    dialog->PasteNode1Click();

    // The pasted node is appended after the two existing ones, with Heat's name and variable and
    // the new address and registers.
    ASSERT_EQ(dialog->Nodi_List.size(), 3u);
    TNodo expected = wiredNodeWith("Heat", 7, {variable("Energy", 210, 211)}, 110, 111);
    EXPECT_EQ(dialog->Nodi_List[2], expected);
    EXPECT_EQ(treeTexts(2), (QStringList{"ID 0x7 - Heat", "VAR - Energy"}));
    EXPECT_TRUE(dialog->Is_Change);
}

// The paste dialog proposes the copy's own address and registers; OK on
// them is refused while the original still holds them, and passes once it
// no longer publishes them.
TEST_F(NetworkPasteFlowTest, TheProposalIsTheCopysOwnValues)
{
    // One case per kind of copy and state of the original; refusals holds, in order, the messages
    // expected from the first OK.
    struct Case {
        const char *name;
        bool node;            // Copy Node, else Copy Variable (into "Water")
        bool originalEnabled; // "Heat"'s "Energy"
        QStringList refusals; // empty: the paste goes in
    };
    const Case cases[] = {
        {"a variable beside its enabled original",
         false,
         true,
         {variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")}},
        {"a variable beside its disabled original", false, false, {}},
        {"a node beside its original",
         true,
         true,
         {app::text(app::TextId::NetworkErrorIdInUse), nodeClash(project::ClashRegisterOnNodeState, "Heat"),
          variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")}},
    };
    // The cases run in turn on one dialog, so state carries over: a variable pasted in one case
    // stays in Water for the next. That is why growth is measured against before rather than a
    // fixed size.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Disabling Heat's Energy directly in Nodi_List means the same proposal of 200 and 201 no
        // longer clashes, as the second case expects.
        dialog->Nodi_List[0].Var_List[0].Enable = c.originalEnabled;
        select(0, 0);
        // Copy Node takes Heat whole and Copy Variable takes only Energy; the paste target is
        // Water either way.
        c.node ? dialog->CopyNode1Click() : dialog->CopyVariable1Click();
        select(1);
        // Cleared after the selections and copies so that only the paste's own refusals are
        // compared.
        messages.clear();
        const std::size_t before = c.node ? dialog->Nodi_List.size() : dialog->Nodi_List[1].Var_List.size();
        auto script = answerPaste([&](TFNewIDNode &paste) {
            if (c.node) {
                // The node proposal repeats Heat's own address 5 and registers 100 and 101.
                EXPECT_EQ(paste.E_New_Node_ID_Pri->text(), "5");
                EXPECT_EQ(paste.E_MR_NodeState->text(), "100");
                EXPECT_EQ(paste.E_MR_IdentNum->text(), "101");
            }
            EXPECT_EQ(paste.ESG_MR_Var->Cells(1, 1), "200");
            EXPECT_EQ(paste.ESG_MR_Var->Cells(1, 2), "201");
            paste.Btn_OK->Click();
            EXPECT_EQ(messages.texts(), c.refusals);
            EXPECT_EQ(paste.isVisible(), !c.refusals.isEmpty());
            // Cancel closes a refused paste, so the Paste click returns and the next case can run.
            if (paste.isVisible())
                paste.Btn_Cancel->Click();
        });
        c.node ? dialog->PasteNode1Click() : dialog->PasteVariable1Click();
        const std::size_t after = c.node ? dialog->Nodi_List.size() : dialog->Nodi_List[1].Var_List.size();
        // The growth is 1 when the paste went in, and 0 when it was refused and cancelled.
        EXPECT_EQ(after - before, c.refusals.isEmpty() ? 1u : 0u);
    }
}

// The New Variable form starts on the register cell, ready for typing.
TEST_F(NetworkPasteFlowTest, TheVariableFormStartsOnTheRegisterCellAndShowsItsCaptionsWhole)
{
    select(0, 0);
    dialog->CopyVariable1Click();
    select(1);
    auto script = answerPaste([](TFNewIDNode &paste) {
        // The dialog is activated, with up to 5 seconds of waiting, because focusWidget and the
        // key input below depend on it being the active window.
        paste.activateWindow();
        testsupport::processEventsUntil([&] { return QApplication::activeWindow() == &paste; },
                                        std::chrono::seconds(5));
        controls::TExColumnGrid &grid = *paste.ESG_MR_Var;
        // The grid holds the focus, with its current cell on row 1 of the register column, so
        // typing goes straight into the register.
        EXPECT_EQ(paste.focusWidget(), &grid);
        EXPECT_EQ(grid.Col(), PasteGridRegisterColumn);
        EXPECT_EQ(grid.Row(), 1);
        // Every caption must fit its column's width, measured with the grid's own text size.
        for (int row = 0; row < grid.RowCount(); ++row)
            EXPECT_LE(grid.GetCellTextSize(PasteGridCaptionColumn, row).cx,
                      grid.Columns().Items(PasteGridCaptionColumn)->Width())
                << grid.Cells(PasteGridCaptionColumn, row).toStdString();
        EXPECT_TRUE(grid.HintShowLargeText());
        // Typed one key at a time into whatever has the focus, then Return, so the grid's own
        // editing path writes 250 into row 1.
        for (const QChar c : QStringLiteral("250"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        grid.setCells(PasteGridRegisterColumn, 2, "251"); // the copy's scale is its original's
        // A real mouse click in the middle of OK; no message follows, since 250 and 251 clash with
        // nothing.
        QTest::mouseClick(paste.Btn_OK, Qt::LeftButton, {}, paste.Btn_OK->rect().center());
    });
    dialog->PasteVariable1Click();
    // The messages are joined into the failure text, so an unexpected refusal shows what it said.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(dialog->Nodi_List[1].Var_List.size(), 1u);
    EXPECT_EQ(dialog->Nodi_List[1].Var_List[0], variable("Energy", 250, 251));
}

TEST_F(NetworkPasteFlowTest, ANodeCopiedDeletedAndPastedBackComesBackAsItWas)
{
    select(0);
    dialog->CopyNode1Click();
    dialog->DeleteItem1Click(); // answered Yes
    ASSERT_EQ(dialog->Nodi_List.size(), 1u);

    // With Heat deleted its address and registers are free again, so OK on the unchanged proposal
    // goes in.
    auto script = answerPaste([](TFNewIDNode &paste) { paste.Btn_OK->Click(); });
    dialog->PasteNode1Click();
    // Water stays first and the paste is appended, equal to clipboardCopyOf of Heat.
    EXPECT_EQ(dialog->Nodi_List, (TNodoList{plant()[1], clipboardCopyOf(plant()[0], 1)}));

    // The clipboard outlives a new showing of the network dialog.
    dialog->hide();
    // Showing again reloads Nodi_List from the file, which still holds plant() because nothing was
    // saved. Paste Variable stays disabled because only a node was copied.
    dialog->show();
    EXPECT_EQ(dialog->Nodi_List, plant());
    EXPECT_TRUE(dialog->PasteNode1->isEnabled());
    EXPECT_FALSE(dialog->PasteVariable1->isEnabled());
}

TEST_F(NetworkPasteFlowTest, ImportReplacesTheNetworkAndShowsIt)
{
    // The source network differs wholly from plant(): a single node, Gas at address 9, with Volume
    // at 400.
    const TNodoList other{wiredNodeWith("Gas", 9, {variable("Volume", 400)})};
    const QString source = path("other.xml");
    ASSERT_FALSE(writeNetworkFile(source, other, 1));
    select(0);
    dialog->CopyNode1Click();
    dialog->DeleteItem1Click(); // an unsaved change that the import replaces

    auto files = chooseFile(source);
    // The import asks before overwriting. It then copies the chosen file byte for byte over
    // File_M_Bus and reloads the dialog from it.
    dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
    EXPECT_EQ(messages.texts(), (QStringList{app::text(app::TextId::NetworkConfirmDeleteNode),
                                             app::text(app::TextId::NetworkConfirmOverwrite)}));
    EXPECT_EQ(messages.messages().back().kind, platform::MessageKind::Confirmation);
    EXPECT_EQ(testsupport::readFile(app::state().File_M_Bus), testsupport::readFile(source));
    // The unsaved delete is gone and Is_Change is cleared, while the node copied before the import
    // can still be pasted.
    EXPECT_EQ(dialog->Nodi_List, pastetest::asRead(other, 1));
    EXPECT_EQ(treeTexts(0), (QStringList{"ID 9 - Gas", "VAR - Volume"}));
    EXPECT_FALSE(dialog->Is_Change);
    EXPECT_TRUE(dialog->PasteNode1->isEnabled());
}

// The import shows the dialog again, as it opens: the imported network in
// the tree, nothing selected, the fields as they were left.
TEST_F(NetworkPasteFlowTest, ImportShowsTheDialogAgainWithNothingSelected)
{
    // Rewritten and reloaded by hiding and showing, so this test starts from a fresh showing.
    ASSERT_FALSE(writeNetworkFile(app::state().File_M_Bus, plant(), 1));
    dialog->hide();
    dialog->show();
    // Selecting Heat fills the node fields; the description is checked again after the import to
    // show the fields are not cleared.
    select(0);
    ASSERT_EQ(dialog->E_New_Node_Desc->text(), QStringLiteral("Heat"));
    const QString source = path(QStringLiteral("other.xml"));
    const TNodoList network{wiredNodeWith("Gas", 9, {variable("Volume", 400)})};
    ASSERT_FALSE(writeNetworkFile(source, network, 1));

    auto files = chooseFile(source);
    // Clicked with the mouse rather than through Btn_ImportNetClick, so the button's own
    // connection is covered.
    QTest::mouseClick(dialog->Btn_ImportNet, Qt::LeftButton);
    ASSERT_EQ(dialog->Nodi_List, pastetest::asRead(network, 1));
    // After the import no node is selected and the node fields are in Add mode, yet
    // E_New_Node_Desc still reads Heat.
    EXPECT_EQ(dialog->IND_NODO, -1);
    EXPECT_EQ(dialog->nodeMode(), EditMode::Add);
    EXPECT_EQ(dialog->E_New_Node_Desc->text(), QStringLiteral("Heat"));
    EXPECT_FALSE(dialog->Is_Change);
}

TEST_F(NetworkPasteFlowTest, ImportsFileDialogOpensInTheConfigurationsFolder)
{
    // The program's working folder is somewhere else entirely.
    const QString startedIn = QDir::currentPath();
    // Shows the import's file dialog once, records the folder it opened in and cancels. The
    // ModalScript is local, so it answers only this showing.
    const auto openedIn = [this] {
        QString folder;
        testsupport::ModalScript files([&folder](QDialog &d) {
            folder = dynamic_cast<QFileDialog &>(d).directory().absolutePath();
            return int(QDialog::Rejected);
        });
        dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
        return folder;
    };
    // With the current folder at appDir, a dialog that opened in the current folder would report
    // appDir and fail the check.
    ASSERT_TRUE(QDir::setCurrent(appDir));
    EXPECT_EQ(openedIn(), QDir(path(QStringLiteral("PROJECTS/Plant"))).absolutePath());
    // A configuration whose folder has gone: PROJECTS.
    ASSERT_TRUE(QDir(path(QStringLiteral("PROJECTS/Plant"))).removeRecursively());
    EXPECT_EQ(openedIn(), QDir(path(QStringLiteral("PROJECTS"))).absolutePath());
    // Restores the process's current folder for the tests that follow.
    QDir::setCurrent(startedIn);
}

TEST_F(NetworkPasteFlowTest, ImportAsksOnlyWhenThereIsANetworkToOverwrite)
{
    const QString source = path("other.xml");
    ASSERT_FALSE(writeNetworkFile(source, {wiredNodeWith("Gas", 9, {})}, 1));
    // Kept to show that the cancelled and declined imports leave the configuration's file as it
    // was.
    const QByteArray before = testsupport::readFile(app::state().File_M_Bus);

    {
        // Cancelling the file dialog asks nothing and changes nothing.
        auto files = chooseFile(QString());
        dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    {
        // The queued No answers the overwrite question, so the import stops after asking.
        messages.queueAnswer(platform::MessageAnswer::No);
        auto files = chooseFile(source);
        dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
        EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::NetworkConfirmOverwrite)});
        EXPECT_EQ(testsupport::readFile(app::state().File_M_Bus), before);
        EXPECT_EQ(dialog->Nodi_List, plant());
    }

    // Without a network file there is nothing to overwrite, so the import copies the source in
    // without a question.
    messages.clear();
    ASSERT_TRUE(QFile::remove(app::state().File_M_Bus));
    auto files = chooseFile(source);
    dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(testsupport::readFile(app::state().File_M_Bus), testsupport::readFile(source));
    EXPECT_EQ(dialog->Nodi_List, pastetest::asRead({wiredNodeWith("Gas", 9, {})}, 1));
}

TEST_F(NetworkPasteFlowTest, AFailedImportIsReportedAndKeepsFileAndNetwork)
{
    const QByteArray before = testsupport::readFile(app::state().File_M_Bus);
    struct Case {
        const char *name;
        QByteArray source;  // written to the chosen file; null: no such file
        bool targetMissing; // the configuration's folder is gone
        const char *told;   // part of the message
    };
    const Case cases[] = {
        {"not XML", "<M-Bus_Network><Nodo>", false, "not a valid XML document"},
        {"a variable without its register",
         "<M-Bus_Network><Nodo/><Nodo><Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>", false,
         "node 2, variable 1, attribute \"ModReg\""},
        {"no such file", QByteArray(), false, "does not exist"},
        {"the configuration's folder cannot take the file", "<M-Bus_Network/>", true, "Cannot create file"},
    };
    // Each case builds its source, redirects the target if asked, makes an unsaved paste and
    // imports. It expects an error with no change to the file, the list or Is_Change, and re-shows
    // the dialog at the end so that the next case starts from the file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QString source = path(QStringLiteral("import.xml"));
        // Removed first, so the no-such-file case has no file left from an earlier case.
        QFile::remove(source);
        // A null QByteArray means no file is written; the string literals give non-null arrays.
        if (!c.source.isNull())
            testsupport::writeFile(source, c.source);
        const QString target = app::state().File_M_Bus;
        // File_M_Bus is pointed into a folder that does not exist, and is restored from target at
        // the end of the iteration.
        if (c.targetMissing)
            app::state().File_M_Bus = path(QStringLiteral("gone/M_Bus.xml"));
        // An unsaved change, which a failed import leaves as it is.
        select(1);
        dialog->CopyNode1Click();
        auto script = answerPaste([](TFNewIDNode &paste) {
            // Water is pasted as a new node at address 8, an unsaved change that the failed import
            // must keep.
            paste.E_New_Node_ID_Pri->setText("8");
            paste.Btn_OK->Click();
        });
        dialog->PasteNode1Click();
        const TNodoList edited = dialog->Nodi_List;

        auto files = chooseFile(source);
        dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages().back().kind, platform::MessageKind::Error);
        EXPECT_TRUE(messages.texts().back().contains(QString::fromLatin1(c.told)))
            << messages.texts().back().toStdString();
        EXPECT_EQ(testsupport::readFile(target), before);
        // The failed write must not create the missing folder.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
        EXPECT_EQ(dialog->Nodi_List, edited);
        EXPECT_TRUE(dialog->Is_Change);
        app::state().File_M_Bus = target;
        dialog->hide();
        dialog->show();
    }
}

TEST_F(NetworkPasteFlowTest, ImportingTheConfigurationsOwnFileReloadsIt)
{
    const QByteArray before = testsupport::readFile(app::state().File_M_Bus);
    select(0);
    // An unsaved delete; its question is cleared from the messages so that only the overwrite
    // question is compared.
    dialog->DeleteItem1Click();
    messages.clear();

    // The chosen source is File_M_Bus itself.
    auto files = chooseFile(app::state().File_M_Bus);
    dialog->Btn_ImportNetClick(dialog->Btn_ImportNet);
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::NetworkConfirmOverwrite)});
    // The file's bytes are unchanged and the dialog reloads plant() from it, which drops the
    // delete and clears Is_Change.
    EXPECT_EQ(testsupport::readFile(app::state().File_M_Bus), before);
    EXPECT_EQ(dialog->Nodi_List, plant());
    EXPECT_FALSE(dialog->Is_Change);
}
