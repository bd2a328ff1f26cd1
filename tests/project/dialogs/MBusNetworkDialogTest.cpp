/*
 * Tests for the dialog that edits the M-Bus network: nodes and their variables are typed into form
 * fields, added, modified or deleted through the tree, and written to the project's network file
 * by OK. Each test builds a fresh project in a temporary folder, writes a starting network file,
 * shows the dialog, drives its fields and click handlers directly, and then checks the tree texts,
 * the recorded message boxes and the bytes on disk. The fixture resets the shared application
 * state and the default language texts on both sides of every test, because the dialog reads its
 * file paths and captions from them.
 */
#include "project/dialogs/MBusNetworkDialog.h"
#include "app/AppState.h"
#include "app/LangRegistry.h"
#include "app/Language.h"
#include "controls/button/LbButton.h"
#include "controls/pagecontrol/PageControl.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "project/NetworkFile.h"
#include "project/dialogs/NetworkDialogComboBox.h"
#include "support/DialogDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace project;

namespace {

// Each test gets its own temporary application folder holding one opened project named Plant, so
// the file paths in the shared state point inside that folder.
class MBusNetworkDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that failed to be created would send every file below to an unusable
        // path.
        ASSERT_TRUE(tempDir.isValid());
        // The application state is a process-wide singleton, so it is replaced by a default one to
        // drop anything an earlier test set.
        app::state() = app::AppState{};
        // The expected captions and message texts below are the default English ones, and the
        // language test replaces some of them.
        app::languageTable().Load_Default_Texts();
        app::state().setUpFolders(tempDir.path());
        // The project folder has to exist before the project is opened.
        ASSERT_TRUE(QDir().mkpath(app::state().projectFolder("Plant")));
        // Opening the project fills the state's file paths, such as File_M_Bus and File_ParGen,
        // which the helpers below read.
        app::state().openProject("Plant");
    }
    void TearDown() override
    {
        // The state and the texts are restored here as well, so the project paths and any
        // translated strings do not reach the next test.
        app::state() = app::AppState{};
        app::languageTable().Load_Default_Texts();
    }

    // The path is read on every call, so the helpers follow tests that redirect File_M_Bus or open
    // another project.
    QString networkFile() const { return app::state().File_M_Bus; }
    // Returns the raw bytes, so tests can assert that a refused save or a failed read left the
    // file exactly as it was.
    QByteArray networkBytes() const { return testsupport::readFile(networkFile()); }
    void writeNetwork(const TNodoList &nodes, int type) const
    {
        // The fixture takes a false return as a successful write and stops the test otherwise.
        ASSERT_FALSE(writeNetworkFile(networkFile(), nodes, type));
    }
    void writeBoardVariant(int variant) const
    {
        // Writes a general-parameter file holding only Sel_Dev. For example, variant 1 gives
        // "<GeneralParameter><Sel_Dev>1</Sel_Dev></GeneralParameter>", which the dialog reports
        // back as App_Serie_B2_Nqib.
        testsupport::writeFile(
            app::state().File_ParGen,
            QStringLiteral("<GeneralParameter><Sel_Dev>%1</Sel_Dev></GeneralParameter>").arg(variant).toUtf8());
    }

    // The dialog as step 3 shows it.
    std::unique_ptr<TFMeter_Bus> showDialog(int type)
    {
        // The type argument selects the kind of network. The tests use 1 and 2 for wired networks
        // and 7 where the wireless panel is exercised.
        auto dialog = std::make_unique<TFMeter_Bus>(type);
        // Showing the dialog reloads the tree from the network file, as the later tests that
        // re-show it after changing or removing the file rely on.
        dialog->show();
        return dialog;
    }

    // Fills the node page for a node with a primary address. State and identification are set to
    // 0, and every other field keeps whatever the form already held.
    static void typeWiredNode(TFMeter_Bus &d, const QString &description, const QString &primary)
    {
        d.CB_Node_En->setChecked(true);
        d.E_New_Node_Desc->setText(description);
        d.RB_ID_Primary->setChecked(true);
        d.E_New_Node_ID_Pri->setText(primary);
        d.E_Node_State->setText("0");
        d.E_Iden->setText("0");
    }

    // Fills the variable page with a description and a Modbus register. Scale is set to 0, and
    // size and type are left as they are.
    static void typeVariable(TFMeter_Bus &d, const QString &description, const QString &reg)
    {
        d.CB_Var_En->setChecked(true);
        d.E_New_Var_Desc->setText(description);
        d.E_Var_MR->setText(reg);
        d.E_Scale_MB->setText("0");
    }

    // QTreeWidgetItemIterator visits every item depth first, including the children of collapsed
    // nodes. Each text gets one leading space per ancestor, so a variable under a node under the
    // root reads "  VAR - Energy".
    static QStringList treeTexts(const TFMeter_Bus &d)
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(d.TW); *it; ++it) {
            int depth = 0;
            for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            texts << QString(depth, u' ') + (*it)->text(0);
        }
        return texts;
    }

    // Declared before the recorder, so the recorder is destroyed first and the folder, with every
    // file written into it, is removed last.
    QTemporaryDir tempDir;
    // Records every message box the dialog raises, in order, and answers the questions from queued
    // answers. Questions with no queued answer let the action go ahead, as the unconfirmed
    // deletions below show.
    testsupport::MessageRecorder messages;
};

TEST_F(MBusNetworkDialogTest, AddModifyDeleteAndOkWriteTheNetwork)
{
    auto dialog = showDialog(1);
    TFMeter_Bus &d = *dialog;
    EXPECT_EQ(treeTexts(d), QStringList{"M-Bus Network"});
    EXPECT_EQ(d.btn_Add_Node->Caption(), "ADD NODE");

    typeWiredNode(d, "Heat", "5");
    // The handlers are called directly with their button as sender, with no mouse or key events
    // involved.
    d.btn_Add_NodeClick(d.btn_Add_Node);
    typeWiredNode(d, "Water", "6");
    d.btn_Add_NodeClick(d.btn_Add_Node);
    typeWiredNode(d, "Twin", "5");
    // Primary address 5 is already held by "Heat", so this third add is refused with one error and
    // the list keeps two nodes.
    d.btn_Add_NodeClick(d.btn_Add_Node);
    EXPECT_EQ(messages.texts(), QStringList{"Error!! ID Node is already used"});
    ASSERT_EQ(d.Nodi_List.size(), 2u);

    // A node selected: its fields, the Nodes page, and the buttons modify it
    // and add a variable to it.
    d.selectItem(d.nodeItem(0));
    // IND_NODO and IND_VAR are the indexes of the selected node and variable, and -1 means none.
    EXPECT_EQ(d.IND_NODO, 0);
    EXPECT_EQ(d.IND_VAR, -1);
    EXPECT_EQ(d.E_New_Node_Desc->text(), "Heat");
    EXPECT_EQ(d.ExPageControl1->ActivePage(), d.ExTabSheet1);
    EXPECT_EQ(d.nodeMode(), EditMode::Modify);
    EXPECT_EQ(d.btn_Add_Node->Caption(), "MODIFY NODE");
    EXPECT_EQ(d.btn_Add_Var->Caption(), "ADD VARIABLE");

    typeVariable(d, "Energy", "100");
    d.CB_Var_Dim->setCurrentIndex(2); // 32 bits: registers 100 and 101
    // With a node selected, the variable is appended to that node's Var_List.
    d.btn_Add_VarClick(d.btn_Add_Var);
    // The new variable is shown, its node open, and the node stays selected:
    // the button still adds.
    EXPECT_TRUE(d.nodeItem(0)->isExpanded());
    EXPECT_EQ(d.TW->currentItem(), d.nodeItem(0));
    EXPECT_EQ(d.IND_VAR, -1);
    EXPECT_EQ(d.btn_Add_Var->Caption(), "ADD VARIABLE");
    messages.clear();
    // The node is selected again before the next variable is typed, which also reloads the node's
    // own values into the fields.
    d.selectItem(d.nodeItem(0));
    typeVariable(d, "Power", "101");
    // Register 101 is the second register of the 32-bit "Energy", so the clash message names both
    // that node and that variable.
    d.btn_Add_VarClick(d.btn_Add_Var);
    EXPECT_EQ(messages.texts(), QStringList{"Error!! ModBus Register already use in the Node \"Heat\", Variable "
                                            "\"Energy\" (Modbus Register)"});
    d.E_Var_MR->setText("102");
    // Register 102 lies outside 100–101 and is accepted.
    d.btn_Add_VarClick(d.btn_Add_Var);
    ASSERT_EQ(d.Nodi_List[0].Var_List.size(), 2u);

    // Modify the first variable: the Variables page, its fields, a new text.
    d.selectItem(d.variableItem(0, 0));
    EXPECT_EQ(d.ExPageControl1->ActivePage(), d.ExTabSheet2);
    EXPECT_EQ(d.variableMode(), EditMode::Modify);
    EXPECT_EQ(d.btn_Add_Node->Caption(), "ADD NODE");
    EXPECT_EQ(d.btn_Add_Var->Caption(), "MODIFY VARIABLE");
    EXPECT_EQ(d.E_Var_MR->text(), "100");
    d.E_New_Var_Desc->setText("Energy total");
    d.btn_Add_VarClick(d.btn_Add_Var); // its own registers are no clash

    // Modify the second node, then delete it.
    d.selectItem(d.nodeItem(1));
    d.E_New_Node_Desc->setText("Cold water");
    // The clash check skips the node being modified, so its own address 6 passes.
    d.btn_Add_NodeClick(d.btn_Add_Node); // its own address is no clash
    EXPECT_EQ(treeTexts(d), (QStringList{"M-Bus Network", " ID 5 - Heat", "  VAR - Energy total", "  VAR - Power",
                                         " ID 6 - Cold water"}));
    messages.clear();
    // With node 1 still selected, this asks for confirmation and removes "Cold water" together
    // with its tree item.
    d.DeleteItem1Click();
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure to want to cancel this Node?"});
    d.selectItem(d.variableItem(0, 1));
    // With a variable selected, only that variable goes, and the node stays.
    d.DeleteItem1Click();
    EXPECT_EQ(treeTexts(d), (QStringList{"M-Bus Network", " ID 5 - Heat", "  VAR - Energy total"}));

    // OK writes the file and closes the dialog with mrOk.
    d.LbButton2Click(d.Btn_OK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), platform::mrOk);

    // What the fields held went into the file, the hidden rows' initial
    // values included.
    TNodo heat = nettest::wiredNode("Heat", 5);
    heat.Manufacturer_Spec = heat.MSD_Length = heat.MSD_Offset = heat.Access_Number = 1;
    TVariabile energy = nettest::variable("Energy total", 100);
    energy.Dimension = 2;
    energy.TP_Mod_Year = 1;
    heat.Var_List = {energy};
    // The whole file text is compared with what serializeNetwork makes from the expected node, so
    // any field that was written differently makes the test fail.
    EXPECT_EQ(QString::fromUtf8(networkBytes()), QString::fromUtf8(serializeNetwork({heat}, 1)));
}

// The tree as the window makes it: read-only, whole rows selected, the
// selection kept in sight when the fields have the focus, its own menu.
TEST_F(MBusNetworkDialogTest, APickListsDroppedDownListIsWidenedByItsName)
{
    auto dialog = showDialog(1);
    // Each case pairs a combo box name with the extra pixels its dropped-down list gets beyond the
    // widest item.
    const struct {
        const char *name;
        int margin;
    } cases[] = {{"CB_VIFE", 65}, {"CB_Var_ToD", 30}, {"CB_Var_Dim", 30}};
    for (const auto &c : cases) {
        // A standalone combo box is used, so only its object name ties it to the dialog's rule.
        WideListComboBox combo;
        combo.setObjectName(QLatin1String(c.name));
        // Forty 'W' characters are far wider than the 60-pixel box, so the list has to be widened
        // to fit.
        combo.addItem(QString(40, u'W'));
        combo.resize(60, 21);
        dialog->Select_Width_ComboBox(&combo);
        const int widest = QFontMetrics(combo.font()).horizontalAdvance(combo.itemText(0));
        // For "CB_VIFE" with a widest item of W pixels, the list must become W + 12 + 65 wide. The
        // two other names get W + 12 + 30.
        EXPECT_EQ(combo.listWidth(), widest + 12 + c.margin) << c.name;
    }
}

TEST_F(MBusNetworkDialogTest, TheTreeIsMadeWithItsOptions)
{
    auto dialog = showDialog(1);
    const QTreeWidget &tree = *dialog->TW;
    // No edit trigger is set, so item texts can only change through the dialog's buttons.
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(tree.contextMenuPolicy(), Qt::CustomContextMenu);
    // For both roles the inactive colour matches the active one, so the selected row stays
    // highlighted after the focus moves to the fields.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(tree.palette().color(QPalette::Inactive, role), tree.palette().color(QPalette::Active, role));
}

TEST_F(MBusNetworkDialogTest, ANodeItemShowsTheAddressAsTyped)
{
    auto dialog = showDialog(1);
    TFMeter_Bus &d = *dialog;
    // The typed text "0x05" is kept for the item's text, while the stored address is the parsed
    // number.
    typeWiredNode(d, "Heat", "0x05");
    d.btn_Add_NodeClick(d.btn_Add_Node);
    EXPECT_EQ(treeTexts(d), (QStringList{"M-Bus Network", " ID 0x05 - Heat"}));
    d.selectItem(d.nodeItem(0));
    d.RB_ID_Secondary->setChecked(true);
    // The leading space is kept as well, which gives the two spaces after "ID" in the expected
    // text.
    d.E_New_Node_ID_Sec->setText(" $0C");
    d.btn_Add_NodeClick(d.btn_Add_Node);
    EXPECT_EQ(treeTexts(d), (QStringList{"M-Bus Network", " ID  $0C - Heat"}));
    ASSERT_EQ(d.Nodi_List.size(), 1u);
    // Switching to a secondary address keeps the primary number. The secondary text " $0C" is
    // stored as 12.
    EXPECT_EQ(d.Nodi_List[0].Node_Pri, 5);
    EXPECT_EQ(d.Nodi_List[0].Node_Sec, 12);
    // Neither the hexadecimal nor the '$' form raises any message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MBusNetworkDialogTest, DeleteWithNothingSelectedEmptiesTheNetwork)
{
    TNodo node = nettest::wiredNode("A", 1);
    node.Var_List.push_back(nettest::variable("V", 10));
    writeNetwork({node, nettest::wiredNode("B", 2)}, 1);
    auto dialog = showDialog(1);
    // With nothing selected, deletion asks about every node. The first question is answered No, so
    // both nodes stay.
    messages.queueAnswer(platform::MessageAnswer::No);
    dialog->DeleteItem1Click();
    EXPECT_EQ(dialog->Nodi_List.size(), 2u);
    // The second question has no queued answer and goes ahead, so the list and the tree are
    // emptied.
    dialog->DeleteItem1Click();
    EXPECT_EQ(messages.texts(),
              (QStringList{"Are you sure to want to cancel all Nodes?", "Are you sure to want to cancel all Nodes?"}));
    EXPECT_TRUE(dialog->Nodi_List.empty());
    EXPECT_EQ(treeTexts(*dialog), QStringList{"M-Bus Network"});

    // An empty network is the root and the version comment only.
    dialog->LbButton2Click(dialog->Btn_OK);
    // Saving an empty network gives the same bytes as serializing an empty list.
    EXPECT_EQ(networkBytes(), serializeNetwork({}, 1));
}

TEST_F(MBusNetworkDialogTest, CancelAsksOnlyAfterAChangeAndWritesNothing)
{
    writeNetwork({nettest::wiredNode("A", 1)}, 1);
    const QByteArray before = networkBytes();

    auto dialog = showDialog(1);
    // Nothing was changed, so Cancel closes without asking.
    dialog->LbButton4Click(dialog->Btn_Cancel);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    ASSERT_EQ(dialog->Nodi_List.size(), 1u);
    // Address 999 is refused, yet the attempt still marks the dialog as changed.
    dialog->E_New_Node_ID_Pri->setText("999"); // refused, still a change
    dialog->btn_Add_NodeClick(dialog->btn_Add_Node);
    messages.clear();
    // Answering No to the exit question keeps the dialog open.
    messages.queueAnswer(platform::MessageAnswer::No);
    dialog->LbButton4Click(dialog->Btn_Cancel);
    EXPECT_EQ(messages.texts(), QStringList{"Do you want to exit without saving changes?"});
    EXPECT_TRUE(dialog->isVisible());
    // reject() asks the same question, and the unqueued answer lets it close with mrCancel.
    dialog->reject(); // Escape or the close box: the same question
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), platform::mrCancel);
    // Neither path wrote anything, so the file keeps its original bytes.
    EXPECT_EQ(networkBytes(), before);
}

TEST_F(MBusNetworkDialogTest, AHalfReadNetworkIsShownButNeverSavedOver)
{
    // The second node has no ID_Primary and its variable has no ModReg, so reading stops at that
    // node.
    testsupport::writeFile(networkFile(),
                           "<M-Bus_Network><Nodo Descrizione=\"A\" ID_Primary=\"3\"><Variabile Type=\"0\" "
                           "Fun_Field=\"0\" Dim=\"0\" ModReg=\"10\"/></Nodo><Nodo Descrizione=\"B\"><Variabile "
                           "Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>");
    const QByteArray before = networkBytes();
    auto dialog = showDialog(1);
    // The read reports one message and shows only the nodes read before the stop.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(dialog->networkReadIncomplete());
    EXPECT_EQ(treeTexts(*dialog).value(1), " ID 3 - A");

    messages.clear();
    // OK refuses to overwrite a half-read file. The dialog stays open and the file is untouched.
    dialog->LbButton2Click(dialog->Btn_OK);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("not read to its end"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(networkBytes(), before);

    // Starting a new network is the user's deliberate choice: it may be saved.
    dialog->selectItem(nullptr);
    dialog->DeleteItem1Click();
    dialog->LbButton2Click(dialog->Btn_OK);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(networkBytes(), serializeNetwork({}, 1));
}

// The fields stay as the user left them from one showing to the next,
// whatever network is shown then: the same one after Cancel or OK, a file
// that changed or went, another configuration's.
TEST_F(MBusNetworkDialogTest, TheFieldsKeepWhatWasLeftInThemWhateverNetworkIsShown)
{
    TNodo pad = nettest::wiredNode("PAD", 7, 100, 101);
    pad.Var_List.push_back(nettest::variable("Volume", 200));
    writeNetwork({pad}, 1);
    auto dialog = showDialog(1);
    const NodeFields empty = dialog->nodeFields();
    // Selects the first variable of the first node: the root's child, then that child's child.
    dialog->selectItem(dialog->TW->topLevelItem(0)->child(0)->child(0));
    dialog->E_New_Node_Desc->setText("typed");
    dialog->E_Var_MR->setText("321");
    const NodeFields left = dialog->nodeFields();
    const VariableFields leftVariable = dialog->variableFields();
    // The selection loaded the file's node and variable into the fields, so the left state differs
    // from the empty form.
    ASSERT_NE(left, empty);

    dialog->LbButton4Click(dialog->Btn_Cancel);
    ASSERT_FALSE(dialog->isVisible());
    dialog->show();
    EXPECT_EQ(dialog->nodeFields(), left) << "after Cancel";
    EXPECT_EQ(dialog->variableFields(), leftVariable);
    // Re-showing reloads the tree and clears the selection, but leaves the field texts alone.
    EXPECT_EQ(dialog->IND_NODO, -1) << "nothing is selected";

    dialog->LbButton2Click(dialog->Btn_OK);
    ASSERT_FALSE(dialog->isVisible());
    dialog->show();
    EXPECT_EQ(dialog->nodeFields(), left) << "after OK";
    dialog->hide();

    // With the file gone, the tree shows only the root, and the fields still keep their texts.
    QFile::remove(networkFile());
    dialog->show();
    EXPECT_EQ(treeTexts(*dialog), QStringList{"M-Bus Network"});
    EXPECT_EQ(dialog->nodeFields(), left) << "no file";
    dialog->hide();

    // Opening another project repoints the file paths to that project's folder, where the same
    // network is written.
    ASSERT_TRUE(QDir().mkpath(app::state().projectFolder("Other")));
    app::state().openProject("Other");
    writeNetwork({pad}, 1);
    dialog->show();
    EXPECT_EQ(dialog->nodeFields(), left) << "another configuration";
    EXPECT_EQ(dialog->variableFields(), leftVariable);
}

// The error names where the fault is, stands over the dialog once it is on
// screen (not over the window that opened it), and quotes nothing long.
TEST_F(MBusNetworkDialogTest, AnUnreadableFileIsLocatedAndReportedOverTheShownDialog)
{
    // A value long enough to check that messages quote it only in part.
    const QByteArray huge = testsupport::longValue().toLatin1();
    // Messages show the path with the platform's separators, so the expected text uses the same
    // form.
    const QString where = QDir::toNativeSeparators(networkFile());
    struct Case {
        const char *name;
        QByteArray file;
        QString message; // the whole message, or its start
    };
    // Only the second node's variable has a bad register. The message gives a 60-character quote
    // followed by an ellipsis, then the one-based node and variable and the attribute name.
    const Case cases[] = {
        {"a register that is not a number",
         "<M-Bus_Network><Nodo Descrizione=\"" + huge + "\"/><Nodo><Variabile Desc=\"" + huge
             + "\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"" + huge + "\"/></Nodo></M-Bus_Network>",
         QStringLiteral("'%1…' is not a valid integer value\n\nFile \"%2\", node 2, variable 1, attribute \"ModReg\".")
             .arg(QString(60, u'x'), where)},
        {"a file nested 100,000 levels deep", testsupport::nestedXml("M-Bus_Network", 100000),
         QStringLiteral("The file \"%1\" is not a valid XML document: Elements are nested deeper than 10000 levels.")
             .arg(where)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(networkFile(), c.file);
        messages.clear();
        auto dialog = showDialog(1);
        ASSERT_EQ(messages.messages().size(), 1u);
        const auto &shown = messages.messages()[0];
        EXPECT_EQ(shown.kind, platform::MessageKind::Error);
        // Only the start is compared, since text may follow it. The failure output is cut to 300
        // characters.
        EXPECT_TRUE(shown.text.startsWith(c.message)) << shown.text.left(300).toStdString();
        // No part of the long value may make the message grow to 300 characters.
        EXPECT_LT(shown.text.size(), 300);
        // The message is parented to the dialog, and the dialog is already visible when the
        // message appears.
        EXPECT_EQ(shown.over, dialog.get());
        EXPECT_TRUE(shown.overShown);
        EXPECT_TRUE(dialog->networkReadIncomplete());
        // A failed read never rewrites the file.
        EXPECT_EQ(networkBytes(), c.file);
    }
}

TEST_F(MBusNetworkDialogTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    // The parent folder does not exist, so creating the file fails.
    app::state().File_M_Bus = tempDir.filePath("missing/M_Bus.xml");
    auto dialog = showDialog(1);
    typeWiredNode(*dialog, "A", "1");
    dialog->btn_Add_NodeClick(dialog->btn_Add_Node);
    // The write failure is reported, the dialog stays open, and the added node is kept for another
    // try.
    dialog->LbButton2Click(dialog->Btn_OK);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Cannot create file"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Nodi_List.size(), 1u);
}

TEST_F(MBusNetworkDialogTest, TheBoardVariantDecidesTheExtendedNodeRows)
{
    // Variant 0 hides the extended rows and variant 1 shows them.
    for (const int variant : {0, 1}) {
        writeBoardVariant(variant);
        auto dialog = showDialog(1);
        EXPECT_EQ(dialog->App_Serie_B2_Nqib, variant);
        EXPECT_EQ(dialog->E_Manu_Spec_Data->isVisibleTo(dialog->ExTabSheet1), variant == 1);
        EXPECT_EQ(dialog->E_Access_Number->isVisibleTo(dialog->ExTabSheet1), variant == 1);
        // The wired/wireless choice stays hidden for network type 1 whatever the variant.
        EXPECT_FALSE(dialog->CB_MBus_Type->isVisibleTo(dialog->ExTabSheet1));
        messages.clear();
        typeWiredNode(*dialog, "A", "1");
        dialog->E_Manu_Spec_Data->setText("60000");
        dialog->btn_Add_NodeClick(dialog->btn_Add_Node);
        // 60000 is out of range, but it is only checked when the variant shows that row. With
        // variant 0 the add passes silently.
        EXPECT_EQ(messages.texts(), variant == 1 ? QStringList{"Error!! Manufacturer Specific Data must be between 0 "
                                                               "and 59999"}
                                                 : QStringList{});
    }
}

TEST_F(MBusNetworkDialogTest, AWirelessNodeUsesItsPanel)
{
    // Type 7 shows the wired/wireless choice, and index 0 switches the node page to the wireless
    // panel.
    auto dialog = showDialog(7);
    TFMeter_Bus &d = *dialog;
    d.CB_MBus_Type->setCurrentIndex(0);
    EXPECT_TRUE(d.P_wMBus_Node->isVisibleTo(d.ExTabSheet1));
    EXPECT_FALSE(d.E_New_Node_ID_Pri->isVisibleTo(d.ExTabSheet1));
    EXPECT_FALSE(d.E_Access_Number->isVisibleTo(d.ExTabSheet1));
    EXPECT_TRUE(d.E_Manu_Spec_Data->isVisibleTo(d.ExTabSheet1));

    d.CB_Node_En->setChecked(true);
    d.E_New_Node_Desc->setText("Radio");
    d.E_wMBus_ManID->setText("0x2C2D");
    d.E_wMBus_Add->setText("12345678");
    d.E_wMBus_Ver->setText("1");
    d.E_wMBus_DevType->setText("7");
    d.CB_wMBus_EnKey->setChecked(true);
    // Each of the 16 key bytes is typed as its own index in decimal.
    for (int i = 0; i < 16; ++i)
        d.E_wMBus_K[size_t(i)]->setText(QString::number(i));
    d.E_wMBus_NodeState->setText("0");
    d.E_wMBus_Ident->setText("0");
    d.E_wMBus_RSSI->setText("30");
    d.E_wMBus_Access_Number->setText("0");
    d.E_Manu_Spec_Data->setText("0");
    d.btn_Add_NodeClick(d.btn_Add_Node);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    // A wireless node's item shows its address and description rather than an ID.
    EXPECT_EQ(treeTexts(d).value(1), " wM-Bus Node - Address 12345678 - Radio");

    // Switching to a wired node and back shows the node's own values again.
    d.CB_MBus_Type->setCurrentIndex(1);
    for (QLineEdit *edit : d.E_wMBus_K)
        edit->clear();
    d.selectItem(d.nodeItem(0));
    EXPECT_EQ(d.CB_MBus_Type->currentIndex(), 0);
    EXPECT_EQ(d.E_wMBus_K[15]->text(), "15");
    EXPECT_EQ(d.E_wMBus_RSSI->text(), "30");
    typeVariable(d, "Level", "30");
    // Register 30 matches the node's RSSI value 30, so the variable is refused, and the message
    // names the RSSI.
    d.btn_Add_VarClick(d.btn_Add_Var);
    EXPECT_EQ(messages.texts(), QStringList{"Error!! ModBus Register already use in the Node \"Radio\" (RSSI)"});

    d.LbButton2Click(d.Btn_OK);
    // Reads the saved file back with the same network type to check that the key bytes, the RSSI
    // and the wireless choice were written.
    const NetworkReadResult saved = readNetworkFile(networkFile(), 7);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.nodes.size(), 1u);
    EXPECT_EQ(saved.nodes[0].wMBus_Key[9], "9");
    EXPECT_EQ(saved.nodes[0].RSSI, 30);
    EXPECT_EQ(saved.nodes[0].MBus_Type, 0);
}

// The empty form's key boxes are all empty: a key typed without one of its
// bytes is refused for that byte, whichever it is.
TEST_F(MBusNetworkDialogTest, TheEmptyFormHoldsNoKeyByte)
{
    auto dialog = showDialog(7);
    TFMeter_Bus &d = *dialog;
    // Every key box starts with empty text, not a default value.
    for (QLineEdit *edit : d.E_wMBus_K)
        EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();
    d.CB_MBus_Type->setCurrentIndex(0);
    d.CB_Node_En->setChecked(true);
    d.E_wMBus_ManID->setText("0x2C2D");
    d.E_wMBus_Add->setText("12345678");
    d.E_wMBus_Ver->setText("1");
    d.E_wMBus_DevType->setText("7");
    d.CB_wMBus_EnKey->setChecked(true);
    for (int i = 0; i < 16; ++i)
        if (i != 2)
            d.E_wMBus_K[size_t(i)]->setText(QString::number(i));
    d.btn_Add_NodeClick(d.btn_Add_Node);
    // The refusal names the range error for the third byte, and nothing is added to the tree.
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::NetworkErrorKeyByte3Range)});
    EXPECT_EQ(treeTexts(d), QStringList{"M-Bus Network"});
}

TEST_F(MBusNetworkDialogTest, VariablesAddedOneAfterAnotherAreAllKept)
{
    // Enough variables that the new one lies below the tree's bottom edge.
    TNodo heat = nettest::wiredNode("Heat", 5);
    // Forty variables on registers 1000, 1002 and up to 1078 stay clear of the new registers 100
    // and 102.
    for (int i = 0; i < 40; ++i)
        heat.Var_List.push_back(nettest::variable(QStringLiteral("Old %1").arg(i), 1000 + 2 * i));
    writeNetwork({heat}, 1);
    auto dialog = showDialog(1);
    TFMeter_Bus &d = *dialog;
    d.selectItem(d.nodeItem(0));
    // The node is collapsed and the Variables page is shown first, so the add itself must expand
    // the node and bring the new row into view.
    d.TW->collapseItem(d.nodeItem(0));
    d.ExPageControl1->setActivePage(d.ExTabSheet2);

    typeVariable(d, "Energy", "100");
    // Click() goes through the button itself rather than calling the handler directly.
    d.btn_Add_Var->Click();
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    QCoreApplication::processEvents(); // the tree lays its rows out when asked to paint
    QTreeWidgetItem *energy = d.variableItem(0, 40);
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(d.nodeItem(0)->isExpanded());
    // The 41st variable's row lies wholly inside the visible area.
    EXPECT_TRUE(d.TW->viewport()->rect().contains(d.TW->visualItemRect(energy)));

    typeVariable(d, "Volume", "102");
    d.btn_Add_Var->Click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    // After the second add the node is still current, the page stays, and the caption still says
    // add.
    EXPECT_EQ(d.TW->currentItem(), d.nodeItem(0));
    EXPECT_EQ(d.ExPageControl1->ActivePage(), d.ExTabSheet2);
    EXPECT_EQ(d.btn_Add_Var->Caption(), "ADD VARIABLE");
    // Skips the root, the node and the 40 older variables, 42 rows in all.
    EXPECT_EQ(treeTexts(d).mid(42), (QStringList{"  VAR - Energy", "  VAR - Volume"}));

    d.LbButton2Click(d.Btn_OK);
    const NetworkReadResult saved = readNetworkFile(networkFile(), 1);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.nodes.size(), 1u);
    // Both added variables were saved after the 40 older ones, in the order they were added.
    ASSERT_EQ(saved.nodes[0].Var_List.size(), 42u);
    EXPECT_EQ(saved.nodes[0].Var_List[40].Description, "Energy");
    EXPECT_EQ(saved.nodes[0].Var_List[40].Modbus_Register, 100);
    EXPECT_EQ(saved.nodes[0].Var_List[41].Description, "Volume");
    EXPECT_EQ(saved.nodes[0].Var_List[41].Modbus_Register, 102);
}

TEST_F(MBusNetworkDialogTest, TheTreeShowsWholeTextsAndScrollsSideways)
{
    // Two wireless meters whose texts differ only at their ends.
    const QString common = QStringLiteral("Building 7, staircase B, third floor, flat 12, heat meter of the ");
    TNodo kitchen = nettest::wiredNode(common + "kitchen", 1);
    TNodo bath = nettest::wiredNode(common + "bathroom", 2);
    writeNetwork({kitchen, bath}, 1);
    auto dialog = showDialog(1);
    TFMeter_Bus &d = *dialog;
    QTreeWidgetItem *item = d.nodeItem(1);
    ASSERT_NE(item, nullptr);
    QCoreApplication::processEvents(); // the tree sizes its column and scroll bars when asked to paint
    const int textWidth = d.TW->fontMetrics().horizontalAdvance(item->text(0));
    // The test only means something if the item's text is wider than the visible area.
    ASSERT_GT(textWidth, d.TW->viewport()->width());
    // The column holds the whole text, so no "..." is drawn.
    EXPECT_GE(d.TW->visualItemRect(item).width(), textWidth);
    EXPECT_EQ(d.TW->textElideMode(), Qt::ElideNone);
    QScrollBar *sideways = d.TW->horizontalScrollBar();
    // A scroll range above zero shows that the column was sized wider than the viewport.
    EXPECT_GT(sideways->maximum(), 0);
    EXPECT_EQ(d.TW->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(MBusNetworkDialogTest, TheVariablePageFollowsItsFields)
{
    TNodo byPosition = nettest::wiredNode("Pos", 1);
    // Var_List_Type 1 switches this node's variable page to position fields.
    byPosition.Var_List_Type = 1;
    writeNetwork({nettest::wiredNode("Type", 2), byPosition}, 2);
    auto dialog = showDialog(2);
    TFMeter_Bus &d = *dialog;
    const QWidget *page = d.ExTabSheet2;

    d.selectItem(d.nodeItem(0));
    EXPECT_TRUE(d.CB_Var_ToD->isVisibleTo(page));
    EXPECT_FALSE(d.E_Position->isVisibleTo(page));
    EXPECT_TRUE(d.CB_PostOpe->isVisibleTo(page));
    // The time-point group starts disabled and is enabled by the type chosen at index 20.
    EXPECT_FALSE(d.GroupBox4->isEnabled());
    d.CB_Var_ToD->setCurrentIndex(20); // "Time Point"
    EXPECT_TRUE(d.GroupBox4->isEnabled());
    d.CB_Var_ToD->setCurrentIndex(21); // "VIF is in ASCII"
    EXPECT_TRUE(d.E_VIF_ASCII->isEnabled());
    d.E_TP_Year->setText("100");
    // Typing a year updates the computed captions beside it. Text that is not a number gives 0 in
    // them.
    EXPECT_EQ(d.ST_TP_Sec->Caption(), "105");
    d.E_TP_Year->setText("x");
    EXPECT_EQ(d.ST_TP_Month->Caption(), "0");
    d.CB_Float->setChecked(true);
    d.CB_Var_Dim->setCurrentIndex(7); // "Variable Length"
    EXPECT_TRUE(d.E_Length->isEnabled());
    // Variable length enables the length field and disables the float box, also clearing it.
    EXPECT_FALSE(d.CB_Float->isEnabled());
    EXPECT_FALSE(d.CB_Float->isChecked());

    d.selectItem(d.nodeItem(1));
    EXPECT_FALSE(d.CB_Var_ToD->isVisibleTo(page));
    EXPECT_TRUE(d.E_Position->isVisibleTo(page));
    EXPECT_TRUE(d.GroupBox4->isEnabled());
    // Selecting the second node shows the position field with "1" and leaves the register field
    // empty.
    EXPECT_EQ(d.E_Position->text(), "1");
    EXPECT_EQ(d.E_Var_MR->text(), "");
}

TEST_F(MBusNetworkDialogTest, ALanguageChangeKeepsWhatTheButtonsDo)
{
    writeNetwork({nettest::wiredNode("A", 1)}, 1);
    auto dialog = showDialog(1);
    dialog->selectItem(dialog->nodeItem(0));
    // Replaces three text entries: the two node-button captions and the window title.
    app::languageTable().applyLngText("STR 150 = AGGIUNGI NODO\nSTR 151 = MODIFICA NODO\nSTR 127 = Rete M-Bus\n");
    // Reapplying the language retitles the dialog and recaptions the button, still as modify
    // because the node stays selected.
    app::langRegistry().applyLanguageToAll();
    EXPECT_EQ(dialog->windowTitle(), "Rete M-Bus");
    EXPECT_EQ(dialog->btn_Add_Node->Caption(), "MODIFICA NODO");
    // Still modifying: the node keeps its place and its address passes.
    dialog->E_New_Node_Desc->setText("B");
    // The node is still being modified in place, so its own address passes, and the list keeps one
    // node with the new description.
    dialog->btn_Add_NodeClick(dialog->btn_Add_Node);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(dialog->Nodi_List.size(), 1u);
    EXPECT_EQ(dialog->Nodi_List[0].Description, "B");
}

TEST_F(MBusNetworkDialogTest, StepThreeOpensTheConfigurationsNetwork)
{
    writeNetwork({nettest::wiredNode("A", 4)}, 1);
    std::vector<QStringList> seen;
    // Stands in for the modal run of the dialog. It shows the dialog, records the tree, cancels,
    // and returns the dialog's result.
    testsupport::ModalScript modal([&](QDialog &shown) {
        auto &d = static_cast<TFMeter_Bus &>(shown);
        d.show();
        seen.push_back(treeTexts(d));
        d.LbButton4Click(d.Btn_Cancel);
        return d.result();
    });
    // The returned step is called with the parent window, and each call runs the dialog through
    // the modal script.
    auto step = mbusNetworkStep(1);
    QWidget mainWindow;
    step(mainWindow);
    writeNetwork({nettest::wiredNode("A", 4), nettest::wiredNode("B", 5)}, 1);
    // The file changed between the two calls, and the second tree shows it because the dialog
    // reads the file again when shown.
    step(mainWindow); // the same dialog, reading the file again
    // Only one dialog exists after two calls, and it is a child of the window passed in.
    EXPECT_EQ(mainWindow.findChildren<TFMeter_Bus *>().size(), 1) << "the main window owns it";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (QStringList{"M-Bus Network", " ID 4 - A"}));
    EXPECT_EQ(seen[1], (QStringList{"M-Bus Network", " ID 4 - A", " ID 5 - B"}));
}

} // namespace
