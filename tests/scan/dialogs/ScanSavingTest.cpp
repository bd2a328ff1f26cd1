// Saving the results on screen: append or replace, the start registers the
// device code asks for, the writer of the scan that produced the results,
// and the confirmation only when the file was written.
#include "ScanDialogFixture.h"

#include "app/ConverterType.h"
#include "platform/ModalResult.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "support/DialogDoubles.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <memory>
#include <tuple>

using namespace scan;
using namespace scandialogtest;
using testsupport::realFrame;

namespace {

// One call to a result writer: whether the wireless writer got it, the data passed to it and the
// flag passed with it.
struct Saved {
    bool wireless;
    TSaveConfXML data;
    bool checkBcd;
};

class ScanSaving : public ScanDialogTest {
protected:
    // Leaves two wired slaves' results on screen; no network file exists yet, so a save asks no
    // append question unless a test writes one.
    void wiredResults()
    {
        converter.bus().addSlave(5, 0x12345678, {realFrame("frame2")});
        converter.bus().addSlave(9, 0x00000042, {realFrame("abb_delta")});
        makeDialog(1);
        dialog->FileName_MBus = path(QStringLiteral("M_Bus.xml"));
        click("Btn_StartScan");
        finishScan();
        ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WiredDone);
    }

    // Replaces the dialog's two result writers with recorders; the first records as wired and the
    // second as wireless, and both return writerAnswer.
    void recordSaves()
    {
        dialog->setResultWriters({[this](const TSaveConfXML &d, bool bcd) { return record(false, d, bcd); },
                                  [this](const TSaveConfXML &d, bool bcd) { return record(true, d, bcd); }});
    }

    TSaveConfResult record(bool wireless, const TSaveConfXML &data, bool checkBcd)
    {
        // Each call is kept, so the tests count calls as well as check their data.
        saved.push_back({wireless, data, checkBcd});
        return writerAnswer;
    }

    std::vector<Saved> saved;
    // Left default, the tests expect the saved confirmation; tests set its outcome to see
    // refusals.
    TSaveConfResult writerAnswer;
};

TEST_F(ScanSaving, MethodAndChoiceDecideAppendAndStartRegisters)
{
    wiredResults();
    recordSaves();
    using A = platform::MessageAnswer;
    struct Case {
        const char *name;
        bool fileExists;
        int kind;
        qint32 code;
        std::optional<A> question; // the answer to ScanConfirmAppend
        int dialogAnswer;          // what a start-register or start-address dialog closes with
        bool saves;
        qint32 append, modStart;
        // Class names of the modal dialogs in the order they were shown.
        QStringList dialogsShown;
    };
    const QStringList none;
    const QStringList startRegister{QStringLiteral("TFScanModbusStart")};
    const QStringList startAddress{QStringLiteral("TFModbusStartAdd_SD")};
    // For example, "append asks the start register" has a file, answers Yes, types 100 and expects
    // Append 1 and Mod_Start 100; "replace" answers No and expects Append 0 and Mod_Start 1 with
    // no dialog; "cancel the question" shows the question but saves nothing.
    const Case cases[] = {
        {"new file", false, 0, 1, std::nullopt, platform::mrOk, true, 0, 1, none},
        {"cancel the question", true, 0, 1, A::Cancel, platform::mrOk, false, 0, 0, none},
        {"replace", true, 0, 1, A::No, platform::mrOk, true, 0, 1, none},
        {"append asks the start register", true, 0, 1, A::Yes, platform::mrOk, true, 1, 100, startRegister},
        {"cancel the start register", true, 0, 1, A::Yes, platform::mrCancel, false, 0, 0, startRegister},
        {"code 5 appends from 1", true, 0, 5, A::Yes, platform::mrOk, true, 1, 1, none},
        {"per node, new file", false, 1, 1, std::nullopt, platform::mrOk, true, 0, 1, startAddress},
        {"per node, append", true, 1, 14, A::Yes, platform::mrOk, true, 1, 1, startAddress},
        {"per node, cancelled", false, 1, 9, std::nullopt, platform::mrCancel, false, 0, 0, startAddress},
        {"per node, code 5", false, 1, 5, std::nullopt, platform::mrOk, true, 0, 1, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first lets fileExists alone decide whether the append question is
        // asked.
        QFile::remove(dialog->FileName_MBus);
        if (c.fileExists)
            testsupport::writeFile(dialog->FileName_MBus, "<M-Bus_Network/>");
        saved.clear();
        messages.clear();
        // A question is queued only where one is expected, so no answer is left over for a later
        // case.
        if (c.question)
            messages.queueAnswer(*c.question);
        QStringList shown;
        testsupport::ModalScript script([&](QDialog &d) {
            // Drops any namespace from the class name, so "scan::TFScanModbusStart" is recorded as
            // "TFScanModbusStart".
            shown << QString::fromLatin1(d.metaObject()->className()).section(u':', -1);
            // An accepted start-register dialog goes through its own OK check with 100, so the
            // value the save reads comes from the dialog and not from the script.
            if (auto *start = qobject_cast<TFScanModbusStart *>(&d); start && c.dialogAnswer == platform::mrOk) {
                start->findChild<QLineEdit *>(QStringLiteral("E_StartModAdd"))->setText(QStringLiteral("100"));
                start->Btn_OKClick(nullptr);
                // 0 closes it as not accepted if the dialog did not take 100.
                return start->StartModAdd == 100 ? platform::mrOk : 0;
            }
            // Other dialogs, and a cancelled start register, close with the case's answer
            // unchanged.
            return c.dialogAnswer;
        });
        // Set before each save, since the code decides which dialogs are shown and what gets
        // written.
        dialog->XML_Code_Dev = c.code;
        dialog->Select_SaveXML(c.kind);

        EXPECT_EQ(shown, c.dialogsShown);
        QStringList expectedMessages;
        if (c.fileExists)
            expectedMessages << TFScanDecode::appendQuestion();
        if (c.saves)
            expectedMessages << app::text(app::TextId::ScanSaved);
        EXPECT_EQ(messages.texts(), expectedMessages);
        // One writer call when the case saves, none when it is cancelled.
        ASSERT_EQ(saved.size(), c.saves ? 1u : 0u);
        if (!c.saves)
            continue;
        const TSaveConfXML &d = saved.front().data;
        EXPECT_FALSE(saved.front().wireless);
        EXPECT_EQ(d.Append, c.append);
        EXPECT_EQ(d.Mod_Start, c.modStart);
        // The save method chosen is passed on as StartModnode.
        EXPECT_EQ(d.StartModnode, c.kind);
        EXPECT_EQ(d.XML_Code_Dev, c.code);
        EXPECT_EQ(d.File_Name, dialog->FileName_MBus);
        if (c.kind == 1) {
            // One entry per slave row, so two for the two slaves.
            ASSERT_EQ(d.SMN_Array.size(), 2u) << "one filled row per slave";
            EXPECT_EQ(d.SMN_Array[0], 1);
            // Asked, the rows propose one node after the other; not asked, every row keeps 1.
            if (asksStartRegisters(c.code))
                EXPECT_GT(d.SMN_Array[1], 1);
            else
                EXPECT_EQ(d.SMN_Array[1], 1);
        }
    }
}

TEST_F(ScanSaving, StartAddressRowsAreFilledAnewOnEverySave)
{
    wiredResults();
    recordSaves();
    dialog->XML_Code_Dev = 1;
    QStringList firstColumn;
    std::vector<qint32> proposed;
    testsupport::ModalScript script([&](QDialog &d) {
        // Only the start-address dialog is expected here; the cast throws on any other.
        auto &dialogOfRows = dynamic_cast<TFModbusStartAdd_SD &>(d);
        auto *grid = dialogOfRows.findChild<controls::TExColumnGrid *>(QStringLiteral("sga"));
        // Cleared each time, so what is checked comes from the last showing.
        firstColumn.clear();
        proposed.clear();
        for (int row = 1; row < grid->RowCount(); ++row) {
            firstColumn << grid->Cells(0, row);
            proposed.push_back(grid->Cells(1, row).toInt());
        }
        // Changes only row 1, to show that the saved list takes the cells as they stand when OK
        // closes the dialog.
        grid->setCells(1, 1, QStringLiteral("200"));
        return platform::mrOk;
    });
    dialog->Select_SaveXML(1);
    // Each identity is the primary address, a dash, and the secondary address in hex without
    // leading zeros.
    EXPECT_EQ(firstColumn, (QStringList{QStringLiteral("5 - 12345678"), QStringLiteral("9 - 42")}));
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0], 1) << "a new network starts at 1";
    EXPECT_GT(proposed[1], proposed[0]) << "the second node after the first";
    ASSERT_EQ(saved.size(), 1u);
    // The edited 200 first, then the second row's proposal unchanged.
    EXPECT_EQ(saved.back().data.SMN_Array, (std::vector<qint32>{200, proposed[1]}));

    // Device code 5 shows no dialog, and its nodes read freshly filled rows.
    dialog->XML_Code_Dev = 5;
    // The rows are refilled for this save, so the 200 typed before is not kept.
    dialog->Select_SaveXML(1);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.back().data.SMN_Array, (std::vector<qint32>{1, 1}));
}

TEST_F(ScanSaving, NoConfirmationWhenTheWriterWroteNothing)
{
    wiredResults();
    recordSaves();
    // The writer reports that it wrote nothing.
    writerAnswer.outcome = TSaveConfResult::Outcome::NothingToSave;
    dialog->Select_SaveXML(0);
    // The writer is still called once; only the message after it depends on its answer.
    EXPECT_EQ(saved.size(), 1u);
    // No file exists, so there is no append question, and nothing written means no confirmation.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A save the writer refuses says why: nothing was written, and no
// confirmation says it was.
TEST_F(ScanSaving, ASaveTheWriterRefusesIsToldWithItsReason)
{
    wiredResults();
    recordSaves();
    TSaveConfResult missing;
    missing.outcome = TSaveConfResult::Outcome::StartRegisterMissing;
    // The position is counted from 0 in the result and shown from 1, so 1 appears as 2.
    missing.missingPosition = 1;
    TSaveConfResult beyond;
    beyond.outcome = TSaveConfResult::Outcome::RegisterBeyondLimit;
    beyond.lastRegister = 60081;
    const std::pair<TSaveConfResult, QString> cases[] = {
        {missing, app::text(app::TextId::ScanErrorStartRegisterMissing).arg(2)},
        {beyond, app::text(app::TextId::ScanErrorRegisterBeyondLimit).arg(60081)},
    };
    dialog->XML_Code_Dev = 5; // no start dialog: straight to the writer
    for (const auto &[answer, text] : cases) {
        messages.clear();
        writerAnswer = answer;
        dialog->Select_SaveXML(0);
        // One message only, and it is an error; the saved confirmation is not shown.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(messages.texts(), QStringList{text});
    }
    // The limit message itself names 59999.
    EXPECT_TRUE(app::text(app::TextId::ScanErrorRegisterBeyondLimit).contains(u"59999"));
}

// The start register of Save Conf. is refused in its dialog when the results
// from it would pass the network editor's last register, before anything
// is written; a start the results fit from is taken.
TEST_F(ScanSaving, AStartRegisterThatWouldPassTheLastRegisterIsRefused)
{
    wiredResults();
    recordSaves();
    dialog->XML_Code_Dev = 1;
    // A file makes the save ask the append question and then show the start-register dialog.
    testsupport::writeFile(dialog->FileName_MBus, "<M-Bus_Network/>");
    QString typed;
    testsupport::ModalScript script([&](QDialog &d) {
        auto &start = dynamic_cast<TFScanModbusStart &>(d);
        // The script types the start under test and presses OK through the dialog's own handler.
        start.findChild<QLineEdit *>(QStringLiteral("E_StartModAdd"))->setText(typed);
        start.Btn_OKClick(nullptr);
        // The dialog's result is 0 when OK was refused, which ends the save.
        return start.result();
    });
    // The part of the message before its first placeholder, so the register it names does not
    // matter.
    const QString beyond = app::text(app::TextId::ScanErrorRegisterBeyondLimit).section(u'%', 0, 0);
    // 60000 is past 59999 and 59999 leaves no room for the slaves' further registers, so both are
    // refused.
    for (const char *start : {"60000", "59999"}) {
        SCOPED_TRACE(start);
        messages.clear();
        messages.queueAnswer(platform::MessageAnswer::Yes);
        typed = QString::fromLatin1(start);
        dialog->Select_SaveXML(0);
        // A start refused in the dialog never reaches the writer.
        EXPECT_TRUE(saved.empty());
        ASSERT_EQ(messages.texts().size(), 2);
        EXPECT_TRUE(messages.texts()[1].startsWith(beyond)) << messages.texts()[1].toStdString();
    }
    messages.clear();
    messages.queueAnswer(platform::MessageAnswer::Yes);
    // From 59000 the results fit below the limit, so this start is passed to the writer.
    typed = QStringLiteral("59000");
    dialog->Select_SaveXML(0);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().data.Mod_Start, 59000);
}

TEST_F(ScanSaving, TheListSavedIsTheOneOnScreenWithoutBusSettingsForWireless)
{
    // No wired scan; this test makes its results with a wireless scan.
    makeDialog(1);
    dialog->FileName_MBus = path(QStringLiteral("M_Bus.xml"));
    recordSaves();
    converter.setRadio(testsupport::SimulatedRadio::Kind::Telit);
    list("CB_ScanMethod")->setCurrentIndex(1);
    click("Btn_StartScan");
    // A wireless scan runs until it is stopped.
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WirelessRunning);
    click("Btn_StopScan");
    finishScan();
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WirelessDone);

    // The options say otherwise by now; the results came from a wireless scan.
    list("CB_ScanMethod")->setCurrentIndex(0);
    list("CB_MBus_Baud")->setCurrentIndex(5);
    list("CB_MBus_Parity")->setCurrentIndex(2);
    child<QCheckBox>("CB_Opt_SND_NKE")->setChecked(true);
    child<QCheckBox>("CB_Opt_App_Reset")->setChecked(true);
    child<QCheckBox>("CB_Opt_Check_BCD_to_Int")->setChecked(true);
    edit("E_Opt_Cut_After")->setText(QStringLiteral("7"));
    dialog->Select_SaveXML(0);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved.front().wireless);
    // The BCD flag follows its check box at save time, unlike the bus settings.
    EXPECT_TRUE(saved.front().checkBcd);
    const TSaveConfXML &d = saved.front().data;
    // The bus settings are zero and the cut-after value is 3, not the 7 typed after the scan.
    EXPECT_EQ(std::tuple(d.Index_Baud, d.Index_Par, d.SND_NKE, d.Reset_App, d.Cut_After), std::tuple(0, 0, 0, 0, 3));
}

TEST_F(ScanSaving, AWiredScanSavedWritesTheNetworkWithTheTreesChecks)
{
    // No recorders, so the dialog's own writer writes the file.
    wiredResults();
    vtree::TLazyStringTreeWidget *lst = tree("LST");
    // Unchecking the first slave in the tree must save it as a disabled node.
    lst->SetCheckState(lst->GetFirst(), vtree::TCheckState::csUncheckedNormal);
    dialog->XML_Code_Dev = 1;
    dialog->Select_SaveXML(0);
    // No file existed, so the only message is the confirmation.
    EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanSaved)});

    QFile file(dialog->FileName_MBus);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement first = document.documentElement().firstChildElement(QStringLiteral("Nodo"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.attribute(QStringLiteral("Node_Enable")), QStringLiteral("0"));
    EXPECT_EQ(first.attribute(QStringLiteral("ID_Primary")), QStringLiteral("5"));
    const QDomElement second = first.nextSiblingElement(QStringLiteral("Nodo"));
    EXPECT_EQ(second.attribute(QStringLiteral("Node_Enable")), QStringLiteral("1"));
    // Nobody opened the slaves: their records are saved as chosen all the same.
    EXPECT_FALSE(lst->GetExpanded(lst->GetNextSibling(lst->GetFirst())));
    const QDomElement record = second.firstChildElement(QStringLiteral("Variabile"));
    ASSERT_FALSE(record.isNull());
    // Every record of the unopened second slave is saved enabled.
    for (QDomElement v = record; !v.isNull(); v = v.nextSiblingElement(QStringLiteral("Variabile")))
        EXPECT_EQ(v.attribute(QStringLiteral("Enable")), QStringLiteral("1"));
}

// The meters of a wireless scan saved once are in the network: saved again
// with "Yes, add", they are refused by name before any start dialog, and
// the network keeps one node each.
TEST_F(ScanSaving, AWirelessMeterTheNetworkHoldsIsRefusedByName)
{
    makeDialog(1);
    dialog->FileName_MBus = path(QStringLiteral("M_Bus.xml"));
    // The converter type decides the device code, which is taken from it rather than set by hand.
    dialog->converterType = 7;
    dialog->XML_Code_Dev = app::Get_XML_Code_Dev(7);
    converter.setRadio(testsupport::SimulatedRadio::Kind::Telit);
    list("CB_ScanMethod")->setCurrentIndex(1);
    click("Btn_StartScan");
    click("Btn_StopScan");
    finishScan();
    ASSERT_EQ(dialog->formStyle(), ScanFormStyle::WirelessDone);
    for (const auto &[manufacturer, letters, address] :
         {std::tuple(0x2C2D, "KAM", 0x12345678), std::tuple(0x1596, "ELV", 0x00405060)}) {
        auto meter = std::make_unique<TSlave_wMBus>();
        meter->ALA_Manufacturer = manufacturer;
        meter->ALA_Manu_str = QString::fromLatin1(letters);
        meter->ALA_Address = address;
        // Meters are added to the shared list under its lock, as the scan would add them.
        meters.lock().append(std::move(meter));
    }
    // The first save has no file yet, so it asks nothing and writes both meters.
    dialog->Select_SaveXML(0);
    ASSERT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanSaved)});
    // The file after one save, compared after the refused second save.
    const QByteArray once = testsupport::readFile(dialog->FileName_MBus);

    messages.clear();
    messages.queueAnswer(platform::MessageAnswer::Yes);
    QStringList shown;
    testsupport::ModalScript script([&](QDialog &d) {
        shown << d.objectName();
        return platform::mrOk;
    });
    dialog->Select_SaveXML(0);
    EXPECT_EQ(messages.texts(),
              (QStringList{TFScanDecode::appendQuestion(),
                           app::text(app::TextId::ScanErrorMeterInUse)
                               .arg(QStringLiteral("12345678"), QStringLiteral("KAM"), QStringLiteral("KAM"))}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
    // The refusal leaves the file as the first save wrote it.
    EXPECT_EQ(testsupport::readFile(dialog->FileName_MBus), once);
}

} // namespace
