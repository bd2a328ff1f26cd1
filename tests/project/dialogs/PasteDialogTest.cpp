/*
 * Tests the paste dialog (TFNewIDNode). Each test builds a dialog, sets Form_Type, proposes a
 * variable or a node, and runs it modally with a callback that drives it. It then checks the grid
 * cells, which widgets are visible, the layout and the fields the dialog hands back. Every pasted
 * variable gives three grid rows (register, scale and time point) with its description in the last
 * column. The layout follows Form_Type when the dialog is shown, so changing the type takes effect
 * at the next runModal.
 */
#include "support/PasteNetwork.h"

#include "app/LangRegistry.h"
#include "controls/button/LbButton.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/view/edit/InplaceEdit.h"
#include "platform/ModalResult.h"
#include "platform/ui/Label.h"
#include "project/dialogs/PasteDialog.h"
#include "support/GuiFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace project;
using pastetest::variable;
using pastetest::wiredNodeWith;

namespace {

// Adds two helpers that turn the dialog's grid and the expected values into lists of rows, so
// whole grids can be compared with one EXPECT_EQ.
class PasteDialogTest : public guitest::AppFolderTest {
protected:
    // Every row of the grid below the header: caption, register, description.
    static std::vector<QStringList> gridRows(const TFNewIDNode &dialog)
    {
        std::vector<QStringList> rows;
        // Starts at 1 to skip the fixed header row, so a grid holding only the header gives an
        // empty vector.
        for (int r = 1; r < dialog.ESG_MR_Var->RowCount(); ++r)
            rows.push_back(
                {dialog.ESG_MR_Var->Cells(0, r), dialog.ESG_MR_Var->Cells(1, r), dialog.ESG_MR_Var->Cells(2, r)});
        return rows;
    }

    // Builds expected body row `row` of one variable: the caption comes from the language table,
    // and the value is taken from reg, scale or timePoint by the same index. For example,
    // ("Energy", "200", "201", "7", 1) gives {scale caption, "201", "Energy"}. row must be 0, 1 or
    // 2.
    static QStringList registerRows(const char *description, const char *reg, const char *scale, const char *timePoint,
                                    int row)
    {
        const char *values[] = {reg, scale, timePoint};
        const app::TextId names[] = {app::TextId::PasteModbusRegister, app::TextId::PasteModbusScale,
                                     app::TextId::PasteTimePointRegister};
        return {app::text(names[row]), QString::fromLatin1(values[row]), QString::fromLatin1(description)};
    }
};

} // namespace

// The grid as the window makes it: one header row, 21-pixel rows, only
// the middle column edited in place.
TEST_F(PasteDialogTest, TheGridIsMadeWithItsOptions)
{
    TFNewIDNode dialog;
    const controls::TExColumnGrid &grid = *dialog.ESG_MR_Var;
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.DefaultRowHeight(), 21);
    EXPECT_TRUE(grid.Options().testFlag(controls::goEditing));
    // Only column 1, the register value, is editable; the caption and description columns are
    // read-only.
    const bool readOnly[] = {true, false, true};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.Columns().Items(column)->ReadOnly, readOnly[column]) << column;
    EXPECT_EQ(grid.Columns().Items(1)->Width(), 64);
}

TEST_F(PasteDialogTest, AVariableGetsThreeRowsForItsRegisters)
{
    TFNewIDNode dialog;
    // The helper's numbers become the register and scale values, while TP_Mod_Year supplies the
    // time point, as the expected "7" shows.
    TVariabile energy = variable("Energy", 200, 201);
    energy.TP_Mod_Year = 7;
    dialog.Form_Type = PasteVariable;
    dialog.proposeVariable(energy);
    guitest::runModal(dialog, [](QDialog &) {});

    // Four rows: the header plus three register rows for the single variable.
    EXPECT_EQ(dialog.ESG_MR_Var->RowCount(), 4);
    EXPECT_EQ(dialog.ESG_MR_Var->Cells(0, 0), "Desc. Reg.");
    EXPECT_EQ(dialog.ESG_MR_Var->Cells(1, 0), "Index");
    EXPECT_EQ(dialog.ESG_MR_Var->Cells(2, 0), "Description Variable");
    EXPECT_EQ(gridRows(dialog), (std::vector<QStringList>{registerRows("Energy", "200", "201", "7", 0),
                                                          registerRows("Energy", "200", "201", "7", 1),
                                                          registerRows("Energy", "200", "201", "7", 2)}));
    EXPECT_EQ(dialog.windowTitle(), app::text(app::TextId::PasteVariableCaption));
    EXPECT_EQ(dialog.L_SW_Desc->Caption(), app::text(app::TextId::PasteVariableDescription));
    // In variable mode the node panel shrinks to 8 pixels, and the window takes the fixed size
    // checked next.
    EXPECT_EQ(dialog.Panel1->height(), 8);
    EXPECT_EQ(dialog.size(), QSize(432, 536));
    // fields() reports the registers as text, one entry per variable, in the order register,
    // scale, time point.
    EXPECT_EQ(dialog.fields().variables, (std::vector<PastedRegisters>{{"200", "201", "7"}}));
}

TEST_F(PasteDialogTest, ANodeShowsItsAddressRegistersAndThreeRowsPerVariable)
{
    TFNewIDNode dialog;
    // Volume is given only a register, so its scale and time point rows show "0". With two
    // variables the grid has 1 + 2 × 3 = 7 rows.
    TNodo node = wiredNodeWith("Heat", 5, {variable("Energy", 200, 201), variable("Volume", 210)}, 100, 101);
    // Node_ID_Type 1 selects the secondary-ID radio button, and Node_Sec fills the secondary ID
    // edit.
    node.Node_ID_Type = 1;
    node.Node_Sec = 12345678;
    dialog.Form_Type = PasteWiredNode;
    dialog.proposeNode(node, PasteWiredNode);
    guitest::runModal(dialog, [](QDialog &) {});

    EXPECT_EQ(dialog.ESG_MR_Var->RowCount(), 7);
    std::vector<QStringList> expected;
    for (int row = 0; row < 3; ++row)
        expected.push_back(registerRows("Energy", "200", "201", "0", row));
    for (int row = 0; row < 3; ++row)
        expected.push_back(registerRows("Volume", "210", "0", "0", row));
    EXPECT_EQ(gridRows(dialog), expected);
    EXPECT_TRUE(dialog.RB_ID_Secondary->isChecked());
    EXPECT_EQ(dialog.E_New_Node_ID_Pri->text(), "5");
    EXPECT_EQ(dialog.E_New_Node_ID_Sec->text(), "12345678");
    EXPECT_EQ(dialog.E_MR_NodeState->text(), "100");
    EXPECT_EQ(dialog.E_MR_IdentNum->text(), "101");
    EXPECT_EQ(dialog.windowTitle(), app::text(app::TextId::PasteNodeCaption));
    EXPECT_EQ(dialog.L_SW_Desc->Caption(), app::text(app::TextId::PasteNodeDescription));
    EXPECT_EQ(dialog.Panel1->height(), 161);
    EXPECT_TRUE(dialog.RB_ID_Primary->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.E_wMBus_Add->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.E_wMBus_RSSI->isVisibleTo(&dialog));

    // A node without variables leaves one empty row, also after a paste
    // that filled the grid.
    dialog.proposeNode(wiredNodeWith("Bare", 9, {}), PasteWiredNode);
    // A second proposeNode replaces the six earlier rows instead of appending to them. A node with
    // no variables keeps one blank body row, so RowCount is 2 rather than 1, and fields() lists no
    // variables.
    EXPECT_EQ(dialog.ESG_MR_Var->RowCount(), 2);
    EXPECT_EQ(gridRows(dialog), (std::vector<QStringList>{{"", "", ""}}));
    EXPECT_TRUE(dialog.fields().variables.empty());
    EXPECT_TRUE(dialog.RB_ID_Primary->isChecked());
}

TEST_F(PasteDialogTest, AWirelessNodeShowsItsAddressAndRssiInPlaceOfTheIds)
{
    TFNewIDNode dialog;
    dialog.Form_Type = PasteVariable;
    // The dialog is shown once as a variable paste first, which sets the caption that the wireless
    // showing below keeps.
    dialog.proposeVariable(variable("Energy", 200));
    guitest::runModal(dialog, [](QDialog &) {});

    TNodo radio = wiredNodeWith("Radio", 1, {variable("Energy", 20)}, 51, 52);
    radio.MBus_Type = 0;
    radio.wMBus_Add = "0x12345678";
    radio.RSSI = 50;
    dialog.Form_Type = PasteWirelessNode;
    dialog.proposeNode(radio, PasteWirelessNode);
    guitest::runModal(dialog, [](QDialog &) {});

    // In wireless mode all four ID widgets are hidden, and the wireless address and RSSI edits
    // take their place.
    for (QWidget *hidden : std::initializer_list<QWidget *>{dialog.RB_ID_Primary, dialog.E_New_Node_ID_Pri,
                                                            dialog.RB_ID_Secondary, dialog.E_New_Node_ID_Sec})
        EXPECT_FALSE(hidden->isVisibleTo(&dialog)) << hidden->objectName().toStdString();
    EXPECT_TRUE(dialog.E_wMBus_Add->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.E_wMBus_RSSI->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.L_wMBus_Add->Caption(), app::text(app::TextId::PasteWirelessAddress));
    EXPECT_EQ(dialog.E_wMBus_Add->text(), "0x12345678");
    EXPECT_EQ(dialog.E_wMBus_RSSI->text(), "50");
    // The vertical order is address, node state, ident number, RSSI: the wireless rows sit around
    // the shared register edits.
    EXPECT_LT(dialog.E_wMBus_Add->y(), dialog.E_MR_NodeState->y());
    EXPECT_LT(dialog.E_MR_NodeState->y(), dialog.E_MR_IdentNum->y());
    EXPECT_LT(dialog.E_MR_IdentNum->y(), dialog.E_wMBus_RSSI->y());
    // QRect::bottom() is inclusive, so +1 gives the first pixel below the RSSI edit and 4 more is
    // the margin. A bottom of 140 gives a height of 145.
    EXPECT_EQ(dialog.Panel1->height(), dialog.E_wMBus_RSSI->geometry().bottom() + 1 + 4);
    // The caption and description line stay as the last showing left them.
    EXPECT_EQ(dialog.windowTitle(), app::text(app::TextId::PasteVariableCaption));

    // Showing a wired node again puts the rows back.
    dialog.Form_Type = PasteWiredNode;
    // Shown again without a new proposal: only Form_Type changed, yet the ID rows return and node
    // state moves back below them.
    guitest::runModal(dialog, [](QDialog &) {});
    EXPECT_TRUE(dialog.RB_ID_Primary->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.E_wMBus_Add->isVisibleTo(&dialog));
    EXPECT_GT(dialog.E_MR_NodeState->y(), dialog.E_New_Node_ID_Sec->y());
}

TEST_F(PasteDialogTest, OkStaysOpenOnARefusalAndClosesWhenTheRegistersAreFree)
{
    TFNewIDNode dialog;
    const TNodoList network{wiredNodeWith("Heat", 5, {variable("Energy", 200, 201)})};
    dialog.Form_Type = PasteVariable;
    // The request carries the network that the edited registers are checked against; it holds the
    // very variable being pasted.
    dialog.Request = PasteRequest{1, network, TNodo{}, network[0].Var_List[0], 0};
    dialog.proposeVariable(network[0].Var_List[0]);

    const int result = guitest::runModal(dialog, [&](QDialog &) {
        // The copy's own register, which its original holds.
        dialog.ESG_MR_Var->setCells(1, 1, "200");
        dialog.Btn_OK->Click();
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.texts(),
                  QStringList{pastetest::variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")});
        // Row 3 is the time point. 59996 makes OK refuse again, and the last message is the range
        // error, shown as an error.
        dialog.ESG_MR_Var->setCells(1, 3, "59996");
        dialog.Btn_OK->Click();
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.texts().last(), app::text(app::TextId::PasteErrorTimePointRange));
        EXPECT_EQ(messages.messages().back().kind, platform::MessageKind::Error);

        // Setting free values and clearing the log first lets the checks after the run prove that
        // the accepted OK showed no message.
        dialog.ESG_MR_Var->setCells(1, 1, "300");
        dialog.ESG_MR_Var->setCells(1, 2, "0");
        dialog.ESG_MR_Var->setCells(1, 3, "0");
        messages.clear();
        dialog.Btn_OK->Click();
    });
    EXPECT_EQ(result, platform::mrOk);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(dialog.fields().variables, (std::vector<PastedRegisters>{{"300", "0", "0"}}));

    // The same dialog can be run again, and Cancel returns mrCancel.
    EXPECT_EQ(guitest::runModal(dialog, [&](QDialog &) { dialog.Btn_Cancel->Click(); }), platform::mrCancel);
}

TEST_F(PasteDialogTest, TextsComeFromTheLanguageTable)
{
    TFNewIDNode dialog;
    EXPECT_EQ(dialog.windowTitle(), app::text(app::TextId::PasteNodeCaption));
    EXPECT_EQ(dialog.L_SW_Desc->Caption(), app::text(app::TextId::PasteNodeDescription));
    EXPECT_EQ(dialog.Btn_OK->Caption(), app::text(app::TextId::PasteOk));
    EXPECT_EQ(dialog.Btn_Cancel->Caption(), app::text(app::TextId::PasteCancel));
    EXPECT_EQ(dialog.RB_ID_Primary->text(), app::text(app::TextId::PastePrimaryId));
    EXPECT_EQ(dialog.RB_ID_Secondary->text(), app::text(app::TextId::PasteSecondaryId));
    EXPECT_EQ(dialog.Label2->Caption(), app::text(app::TextId::PasteNodeStateLabel));
    EXPECT_EQ(dialog.Label3->Caption(), app::text(app::TextId::PasteIdentNumberLabel));
    EXPECT_EQ(dialog.Label4->Caption(), app::text(app::TextId::PasteVariablesLabel));
    EXPECT_EQ(dialog.L_wMBus_RSSI->Caption(), app::text(app::TextId::PasteRssiLabel));
    // A language change re-captions the dialog.
    app::languageTable().applyLngText(QStringLiteral("STR 257 = Nuovo Nodo\nSTR 267 = Registri\n"));
    app::langRegistry().applyLanguageToAll();
    EXPECT_EQ(dialog.windowTitle(), "Nuovo Nodo");
    EXPECT_EQ(dialog.Label4->Caption(), "Registri");

    // A fresh dialog starts every ID and register edit at "1".
    for (QLineEdit *edit : {dialog.E_New_Node_ID_Pri, dialog.E_New_Node_ID_Sec, dialog.E_wMBus_Add,
                            dialog.E_MR_NodeState, dialog.E_MR_IdentNum, dialog.E_wMBus_RSSI})
        EXPECT_EQ(edit->text(), "1") << edit->objectName().toStdString();
}

TEST_F(PasteDialogTest, ARegisterStillInTheGridsEditorCountsOnOk)
{
    TFNewIDNode dialog;
    const TNodoList network{wiredNodeWith("Heat", 5, {variable("Energy", 200, 201)})};
    dialog.Form_Type = PasteVariable;
    dialog.Request = PasteRequest{1, network, TNodo{}, network[0].Var_List[0], 0};
    dialog.proposeVariable(network[0].Var_List[0]);
    // Scale and time point are set to 0 first, so the register typed below is the only value OK
    // has to accept.
    dialog.ESG_MR_Var->setCells(1, 2, "0");
    dialog.ESG_MR_Var->setCells(1, 3, "0");

    const int result = guitest::runModal(dialog, [&](QDialog &) {
        controls::TExColumnGrid &grid = *dialog.ESG_MR_Var;
        grid.FocusCell(1, 1);
        grid.setFocus();
        // Opens the in-place editor on the register cell, so the typed text is still uncommitted
        // when OK is clicked.
        grid.ShowEditor();
        // The grid wraps its words: its cells open the editor in lines.
        ASSERT_TRUE(grid.EditorMode() && grid.CellEditor() != nullptr);
        // Because the grid wraps words, its editor is a QPlainTextEdit, not a line edit.
        auto *lines = qobject_cast<QPlainTextEdit *>(&grid.CellEditor()->inplaceWidget());
        ASSERT_TRUE(lines != nullptr && lines->isVisible());
        lines->setPlainText("300");
        // OK must read the editor's pending "300"; otherwise the cell would still hold 200, which
        // clashes.
        dialog.Btn_OK->Click();
    });
    EXPECT_EQ(result, platform::mrOk);
    EXPECT_EQ(dialog.fields().variables, (std::vector<PastedRegisters>{{"300", "0", "0"}}));
}
