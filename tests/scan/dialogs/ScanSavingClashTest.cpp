// Scan results appended to a network never take registers already in use:
// the start dialogs propose the first free register after the network's and
// refuse, with the network editor's clash message, a start that would meet
// one, before anything is written.
#include "ScanDialogFixture.h"

#include "platform/ModalResult.h"
#include "project/NetworkChecks.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "support/DialogDoubles.h"
#include "support/PasteNetwork.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

using namespace scan;
using namespace scandialogtest;
using testsupport::realFrame;

namespace {

// Fixture: a wired scan of two slaves finished on screen, with a network file holding one node,
// "Heat", whose registers the saves must not reuse.
class ScanSavingClash : public ScanDialogTest {
protected:
    // Two slaves found; the configuration's network has "Heat", whose
    // variables take registers 300 and 301.
    void SetUp() override
    {
        ScanDialogTest::SetUp();
        // Two slaves at primary addresses 5 and 9, so each save adds two nodes after "Heat".
        converter.bus().addSlave(5, 0x12345678, {realFrame("frame2")});
        converter.bus().addSlave(9, 0x00000042, {realFrame("abb_delta")});
        makeDialog(0);
        dialog->FileName_MBus = path(QStringLiteral("M_Bus.xml"));
        // Device code 1 is one that asks for start registers, so the start dialogs appear; code 5
        // shows none, as ScanSavingTest shows.
        dialog->XML_Code_Dev = 1;
        click("Btn_StartScan");
        finishScan();
        // Saving needs finished wired results on screen; without them the tests below would test
        // nothing.
        ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
        using pastetest::variable;
        // The network is written after the scan, so that the file exists and the save asks whether
        // to append.
        ASSERT_FALSE(project::writeNetworkFile(
            dialog->FileName_MBus,
            {pastetest::wiredNodeWith("Heat", 1, {variable("Energy", 300), variable("Volume", 301)})}, 1));
        // Snapshot of the file as written, compared later to show that a refused start wrote
        // nothing.
        before = testsupport::readFile(dialog->FileName_MBus);
        // Answers the append question that a save asks because the file exists; it is the first
        // message of every test.
        messages.queueAnswer(platform::MessageAnswer::Yes); // append
    }

    // Waits, for up to five seconds, until the dialog is the active window, so that the real
    // clicks and keystrokes below reach it.
    static void activate(QDialog &d)
    {
        d.activateWindow();
        testsupport::processEventsUntil([&] { return QApplication::activeWindow() == &d; }, std::chrono::seconds(5));
    }

    // Clicks the middle of the control, so the button's own click handling runs, as it would for a
    // user.
    static void clickOn(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    // Replaces an edit's text as a user does: select all, type.
    static void retype(QLineEdit &edit, const QString &text)
    {
        // Focus first, so that Ctrl+A selects the edit's text and the typed text replaces it.
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, text);
    }

    // Types into a grid cell: a click on it, the digits, Enter.
    static void typeInCell(controls::TExColumnGrid &grid, int col, int row, const QString &text)
    {
        // The click at the cell's centre opens its in-place editor.
        const platform::TRect r = grid.CellRect(col, row);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        // Each character goes to whichever widget has focus, which after the click is the cell's
        // editor, not the grid.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        // Enter commits the edit to the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The network as saved: the nodes it held, then the ones added.
    struct Saved {
        project::TNodoList held;
        project::TNodoList added;
    };
    Saved saved() const
    {
        // Read with the same third argument the file was written with.
        const project::NetworkReadResult read = project::readNetworkFile(dialog->FileName_MBus, 1);
        EXPECT_TRUE(read.ok());
        Saved result;
        // Only the first node is taken as held, which matches SetUp's file of one node; an empty
        // read leaves both lists empty, so size checks fail instead of indexing past the end.
        if (!read.nodes.empty()) {
            result.held.assign(read.nodes.begin(), read.nodes.begin() + 1);
            result.added.assign(read.nodes.begin() + 1, read.nodes.end());
        }
        return result;
    }

    QString clashWithEnergy() const
    {
        // The text the network check gives when a register lands on "Heat"'s "Energy" register.
        return pastetest::variableClash(project::ClashRegisterOnRegister, "Heat", "Energy");
    }

    QByteArray before;
};

TEST_F(ScanSavingClash, TheStartRegisterProposedIsFreeAndAClashingOneIsRefused)
{
    QString proposed;
    testsupport::ModalScript script([&](QDialog &d) {
        return guitest::runModal(d, [&](QDialog &) {
            // The cast throws if any other dialog is shown, which fails the test.
            auto &start = dynamic_cast<TFScanModbusStart &>(d);
            activate(d);
            auto *edit = start.findChild<QLineEdit *>(QStringLiteral("E_StartModAdd"));
            // Kept so it can be checked after the dialog closes and typed back in to accept.
            proposed = edit->text();
            // 300 is "Energy"'s register, so this start clashes.
            retype(*edit, QStringLiteral("300"));
            clickOn(start.Btn_OK);
            EXPECT_TRUE(d.isVisible()) << "refused";
            // Index 0 is the append question and index 1 the clash; value() gives an empty string
            // if the clash was never shown.
            EXPECT_EQ(messages.texts().value(1), clashWithEnergy());
            EXPECT_EQ(testsupport::readFile(dialog->FileName_MBus), before) << "nothing written yet";
            // Typing the proposal back in and pressing OK must be accepted and close the dialog.
            retype(*edit, proposed);
            clickOn(start.Btn_OK);
        });
    });
    // Kind 0 shows the single start-register dialog; kind 1 shows the per-node grid.
    dialog->Select_SaveXML(0);
    // "Heat" uses 300 and 301, so 302 is the first free register.
    EXPECT_EQ(proposed, QStringLiteral("302"));
    EXPECT_EQ(messages.texts(),
              (QStringList{TFScanDecode::appendQuestion(), clashWithEnergy(), app::text(app::TextId::ScanSaved)}));
    const Saved network = saved();
    ASSERT_EQ(network.added.size(), 2u);
    ASSERT_FALSE(network.added[0].Var_List.empty());
    // The first record of the first added node starts at the register accepted in the dialog.
    EXPECT_EQ(network.added[0].Var_List[0].Modbus_Register, 302);
    // Nullopt means the check finds no clash between the held and the added nodes.
    EXPECT_EQ(project::Check_Added_Nodes(network.held, network.added), std::nullopt);
}

TEST_F(ScanSavingClash, TheStartAddressesProposedAreFreeAndAClashingRowIsRefused)
{
    QStringList proposed;
    testsupport::ModalScript script([&](QDialog &d) {
        return guitest::runModal(d, [&](QDialog &) {
            auto &rows = dynamic_cast<TFModbusStartAdd_SD &>(d);
            activate(d);
            // Row 0 is the header; each later row is one slave, column 0 its identity and column 1
            // its start register.
            auto *grid = rows.findChild<controls::TExColumnGrid *>(QStringLiteral("sga"));
            for (int row = 1; row < grid->RowCount(); ++row)
                proposed << grid->Cells(1, row);

            // The identity column is not read back and takes no typing.
            typeInCell(*grid, 0, 1, QStringLiteral("7"));
            EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("5 - 12345678"));

            // Row 2 is the second slave; 301 is "Volume"'s register.
            typeInCell(*grid, 1, 2, QStringLiteral("301"));
            // The cell holds the typed value before OK, so the refusal comes from the check on OK.
            EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("301"));
            clickOn(rows.Btn_OK);
            EXPECT_TRUE(d.isVisible()) << "refused";
            EXPECT_EQ(testsupport::readFile(dialog->FileName_MBus), before) << "nothing written yet";
            // value(1) is the second proposal, or an empty string if the grid had one row.
            typeInCell(*grid, 1, 2, proposed.value(1));
            clickOn(rows.Btn_OK);
        });
    });
    dialog->Select_SaveXML(1);
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed[0], QStringLiteral("302"));
    // The second slave starts after the first slave's registers, and how many those are depends on
    // its records, so only the order is checked.
    EXPECT_GT(proposed[1].toInt(), 302);
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 3);
    // Only the start of the clash message is compared.
    EXPECT_TRUE(texts[1].startsWith(app::text(app::TextId::NetworkClashRegisterOnRegister))) << texts[1].toStdString();
    EXPECT_EQ(texts[2], app::text(app::TextId::ScanSaved));
    const Saved network = saved();
    ASSERT_EQ(network.added.size(), 2u);
    EXPECT_EQ(project::Check_Added_Nodes(network.held, network.added), std::nullopt);
}

// A scanned meter whose address the network already has is refused by name,
// before any start dialog and before anything is written, on either button.
TEST_F(ScanSavingClash, AScannedAddressTheNetworkHoldsIsRefusedByName)
{
    using pastetest::variable;
    // Replaces SetUp's file: "Boiler" has address 9, the same as the second scanned slave.
    ASSERT_FALSE(project::writeNetworkFile(dialog->FileName_MBus,
                                           {pastetest::wiredNodeWith("Heat", 1, {variable("Energy", 300)}),
                                            pastetest::wiredNodeWith("Boiler", 9, {variable("Volume", 310)})},
                                           1));
    // A new snapshot, because the file changed after SetUp.
    before = testsupport::readFile(dialog->FileName_MBus);
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // Each pass clears the messages and queues its own Yes, because SetUp's answer is used by
        // the first pass.
        messages.clear();
        messages.queueAnswer(platform::MessageAnswer::Yes);
        QStringList shown;
        // Any dialog shown is recorded and closed with OK, so an empty list proves that no start
        // dialog appeared.
        testsupport::ModalScript script([&](QDialog &d) {
            shown << d.objectName();
            return platform::mrOk;
        });
        dialog->Select_SaveXML(kind);
        const QStringList texts = messages.texts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[1],
                  app::text(app::TextId::ScanErrorIdInUse).arg(9).arg(QStringLiteral("ABB"), QStringLiteral("Boiler")));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
        EXPECT_EQ(testsupport::readFile(dialog->FileName_MBus), before);
    }
}

TEST_F(ScanSavingClash, CancelAfterARefusalWritesNothing)
{
    testsupport::ModalScript script([&](QDialog &d) {
        return guitest::runModal(d, [&](QDialog &) {
            auto &start = dynamic_cast<TFScanModbusStart &>(d);
            activate(d);
            // 301 clashes with "Volume".
            retype(*start.findChild<QLineEdit *>(QStringLiteral("E_StartModAdd")), QStringLiteral("301"));
            clickOn(start.Btn_OK);
            // Cancel after the refusal must end the save with no confirmation.
            clickOn(start.Btn_Cancel);
        });
    });
    dialog->Select_SaveXML(0);
    // Only the append question and the clash message are shown.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(testsupport::readFile(dialog->FileName_MBus), before);
}

} // namespace
