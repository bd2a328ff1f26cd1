// The window before a scan: its rows for each kind of converter, texts by
// index, defaults, the IP edits (from ParGen.xml, and typed), the port check.
#include "ScanDialogFixture.h"

#include "app/LangRegistry.h"
#include "platform/ui/Label.h"
#include "scan/dialogs/InsertKeyDialog.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanDecodeLayout.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QSplitter>

using namespace scan;
using namespace scandialogtest;

namespace {

// Adds typing into focused controls and a configuration folder with a chosen ParGen.xml to the
// shared Scan & Decode fixture.
class ScanDecodeForm : public ScanDialogTest {
protected:
    // Sends only key presses, with no releases, one for each character, carried as event text with
    // key code 0.
    void type(QWidget *target, const QString &keys)
    {
        for (const QChar c : keys) {
            // The focused widget is looked up again for each character, so once a dot moves the
            // focus, the next digits go to the new edit. `target` is only the fallback when
            // nothing has focus.
            QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(focused, &press);
        }
    }
    // A configuration whose ParGen.xml holds `text`.
    QString parGenWith(const QByteArray &text)
    {
        // Points the application state at a project folder and its ParGen.xml, then writes `text`
        // there unchanged, so a broken file can be written too. The path is returned so the test
        // can read the file back.
        makeFolder(QStringLiteral("PROJECTS/conf"));
        app::state().Project_Dir = path(QStringLiteral("PROJECTS/conf"));
        app::state().File_ParGen = path(QStringLiteral("PROJECTS/conf/ParGen.xml"));
        testsupport::writeFile(app::state().File_ParGen, text);
        return app::state().File_ParGen;
    }
};

// optionRows takes the converter type and whether the wireless method is chosen.
TEST_F(ScanDecodeForm, RowsForEachKindOfConverterAndMethod)
{
    using R = OptionRow;
    const std::vector<OptionRow> wired{R::ScanBy,    R::HardwareType, R::IpAddress, R::ParametersTitle, R::Baud,
                                       R::Parity,    R::OptionsTitle, R::AppReset,  R::SndNke,          R::CutAfter,
                                       R::FixCField, R::CheckBcd,     R::RemoteScan};
    // For type 0 the second argument makes no difference: both calls give the same thirteen rows.
    EXPECT_EQ(optionRows(0, false), wired);
    EXPECT_EQ(optionRows(0, true), wired) << "a wired converter has no method to choose";
    // A wireless converter with the wired method gets the method row first, followed by every
    // wired row in the same order.
    std::vector<OptionRow> wiredOfWireless{R::ScanMethod};
    wiredOfWireless.insert(wiredOfWireless.end(), wired.begin(), wired.end());
    EXPECT_EQ(optionRows(1, false), wiredOfWireless);
    // With the wireless method there are no baud, parity or wired option rows. Port, wireless mode
    // and radio channel take their place.
    EXPECT_EQ(optionRows(1, true),
              (std::vector<OptionRow>{R::ScanMethod, R::HardwareType, R::IpAddress, R::Port, R::ParametersTitle,
                                      R::WirelessMode, R::RadioChannel, R::OptionsTitle, R::CheckBcd, R::RemoteScan}));
}

TEST_F(ScanDecodeForm, LayoutStatesAndTextsOfAWiredConverter)
{
    makeDialog(0);
    // The wired window is 922 by 523. The wireless one is 48 higher (571), which leaves room for
    // the method row.
    EXPECT_EQ(dialog->clientSize(), QSize(922, 523));
    EXPECT_EQ(dialog->windowTitle(), app::text(app::TextId::ScanCaption));
    // A label shows "&&" as "&".
    EXPECT_EQ(child<platform::TLabel>("L_SW_Code")->text(),
              QString(app::text(app::TextId::ScanCode)).replace(QStringLiteral("&&"), QStringLiteral("&")));
    EXPECT_EQ(child<platform::TLabel>("L_SW_Desc")->text(),
              QString(app::text(app::TextId::ScanDescription)).replace(QStringLiteral("&&"), QStringLiteral("&")));
    EXPECT_FALSE(list("CB_ScanMethod")->isVisible());
    EXPECT_FALSE(edit("E_Port")->isVisible());
    // The four address edits start 66 apart. The first of them lines up with the Scan By list at
    // 176.
    const char *ipEdits[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    const int lefts[] = {176, 242, 308, 374};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(edit(ipEdits[i])->x(), lefts[i]) << ipEdits[i];
    EXPECT_EQ(list("CB_ScanBy")->x(), 176);
    EXPECT_EQ(child<platform::TLabel>("L_ScanBy")->x(), 32);
    // Section titles sit at 16 and row labels at 32, one indent further in.
    EXPECT_EQ(child<platform::TLabel>("L_MBus_ParGen")->x(), 16);
    EXPECT_EQ(child<platform::TLabel>("L_Option_Scan")->x(), 16);

    // Defaults.
    EXPECT_EQ(list("CB_MBus_Baud")->currentText(), QStringLiteral("2400"));
    EXPECT_EQ(list("CB_MBus_Parity")->currentText(), QStringLiteral("EVEN"));
    EXPECT_EQ(edit("E_Opt_Cut_After")->text(), QStringLiteral("3"));
    EXPECT_EQ(edit("E_Port")->text(), QStringLiteral("502"));
    EXPECT_EQ(list("CB_wMBus_Mode")->currentText(), QStringLiteral("S"));
    EXPECT_EQ(list("CB_wMBus_Radio_Channel")->currentText(), QStringLiteral("1a @ 4800 bps"));
    // The hardware type is fixed to Ethernet and cannot be changed.
    EXPECT_EQ(list("CB_HardwareType")->currentText(), app::text(app::TextId::ScanHardwareEthernet));
    EXPECT_FALSE(list("CB_HardwareType")->isEnabled());
    EXPECT_EQ(list("CB_ScanBy")->itemText(1), app::text(app::TextId::ScanBySecondary));

    // The ready state: options across the window, Start Scan alone.
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::Ready);
    EXPECT_EQ(child<QWidget>("P_Main")->width(), 922);
    EXPECT_TRUE(button("Btn_StartScan")->isVisible());
    for (const char *hidden : {"Btn_StopScan", "Btn_AbortScan", "Btn_NewScan", "Btn_SaveConf", "Btn_SaveConfManual"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(child<QWidget>("P_TreeView")->isVisible());
    EXPECT_FALSE(child<QWidget>("P_View_Wireless")->isVisible());
    // The manual save button already has its caption while it is hidden.
    EXPECT_EQ(button("Btn_SaveConfManual")->Caption(), app::text(app::TextId::ScanSaveNodeConf));
}

TEST_F(ScanDecodeForm, AWirelessConverterOffersTheMethodAndItsRows)
{
    makeDialog(1);
    EXPECT_EQ(dialog->clientSize(), QSize(922, 571));
    EXPECT_TRUE(list("CB_ScanMethod")->isVisible());
    // Index 1 is the wireless method, as the language test below shows by its text.
    list("CB_ScanMethod")->setCurrentIndex(1);
    EXPECT_TRUE(edit("E_Port")->isVisible());
    EXPECT_TRUE(edit("E_Port")->isEnabled());
    EXPECT_TRUE(list("CB_wMBus_Mode")->isVisible());
    for (const char *hidden : {"CB_ScanBy", "CB_MBus_Baud", "CB_MBus_Parity", "CB_Opt_Use_Fix_C_Field_Value"})
        EXPECT_FALSE(child<QWidget>(hidden)->isVisible()) << hidden;
    // Of the option check boxes, only BCD checking is kept for the wireless method. Application
    // reset goes with the other wired rows.
    EXPECT_FALSE(child<QCheckBox>("CB_Opt_App_Reset")->isVisible());
    EXPECT_TRUE(child<QCheckBox>("CB_Opt_Check_BCD_to_Int")->isVisible());
    // Going back to index 0 hides the port again and restores the wired rows.
    list("CB_ScanMethod")->setCurrentIndex(0);
    EXPECT_FALSE(edit("E_Port")->isVisible());
    EXPECT_TRUE(list("CB_ScanBy")->isVisible());
}

// The meters' grid stands 200 high over the record tree, which takes the
// rest of the panel.
TEST_F(ScanDecodeForm, TheWirelessGridPanelIs200High)
{
    makeDialog(1);
    // Sets the wireless running state directly, without a scan. Processing events lets the
    // splitter lay out its panels before their sizes are read.
    dialog->Form_Style(ScanFormStyle::WirelessRunning);
    QCoreApplication::processEvents();
    const auto *splitter = child<QSplitter>("Splitter1");
    EXPECT_EQ(child<QWidget>("P_W_Table")->height(), WirelessTableHeight);
    // The tree's bottom edge is the splitter's last pixel row, so the tree fills what the 200-high
    // grid leaves.
    EXPECT_EQ(child<QWidget>("P_W_Tree")->geometry().bottom(), splitter->height() - 1);
}

// The window and its three dialogs keep the captions of the language the
// program started with, also when made after a language change; their
// message boxes take the texts in force.
TEST_F(ScanDecodeForm, TheWindowAndItsDialogsKeepTheStartUpLanguage)
{
    // The defaults are made the startup texts before any window is built. The window and the key
    // dialog are then made under them.
    app::languageTable().Load_Default_Texts();
    app::keepStartupTexts();
    makeDialog(1);
    list("CB_ScanMethod")->setCurrentIndex(1);
    TFInsertKeyWireless key;

    // Applies new texts for the caption, button, method, port error and the three dialogs.
    app::languageTable().applyLngText(QStringLiteral("STR 400 = Scannen\n"
                                                     "STR 421 = Starten\n"
                                                     "STR 433 = Funk\n"
                                                     "STR 438 = Falscher Port\n"
                                                     "STR 500 = Startregister\n"
                                                     "STR 600 = Schluessel\n"
                                                     "STR 700 = Startadresse\n"));
    app::langRegistry().applyLanguageToAll();
    // These two dialogs are made after the change, yet they still show the startup captions
    // checked below.
    TFScanModbusStart startRegister;
    TFModbusStartAdd_SD startAddress;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scan & Decode"));
    EXPECT_EQ(button("Btn_StartScan")->Caption(), QStringLiteral("Start Scan"));
    EXPECT_EQ(list("CB_ScanMethod")->currentText(), QStringLiteral("M-Bus Wireless"));
    EXPECT_EQ(key.findChild<platform::TLabel *>(QStringLiteral("L_InsKey"))->Caption(),
              app::startupText(app::TextId::InsertKeyLabel));
    EXPECT_EQ(startRegister.windowTitle(), QStringLiteral("Start Modbus Register"));
    EXPECT_EQ(startAddress.windowTitle(), QStringLiteral("Modbus Start Address"));

    // The port refusal is a message box, so it shows the text applied by the change, not the
    // startup one.
    edit("E_Port")->setText(QStringLiteral("70000"));
    click("Btn_StartScan");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Falscher Port")});
    // Restores the defaults so that the German texts do not carry into later tests.
    app::languageTable().Load_Default_Texts();
}

TEST_F(ScanDecodeForm, APortOutsideItsRangeIsRefused)
{
    makeDialog(1);
    list("CB_ScanMethod")->setCurrentIndex(1);
    // A port that is too large, a negative, non-digits and an empty edit are each refused.
    for (const char *port : {"70000", "-1", "abc", ""}) {
        // Clearing before each case makes every run expect exactly one message.
        messages.clear();
        edit("E_Port")->setText(QString::fromLatin1(port));
        click("Btn_StartScan");
        EXPECT_EQ(messages.texts(), QStringList{app::text(app::TextId::ScanErrorPortRange)}) << port;
        // After a refusal the window stays Ready; no scan starts.
        EXPECT_EQ(dialog->formStyle(), ScanFormStyle::Ready) << port;
    }
}

TEST_F(ScanDecodeForm, ADotMovesOnToTheNextAddressEdit)
{
    makeDialog(0);
    for (const char *name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"})
        edit(name)->clear();
    // The edits only take keyboard focus in an active window, so the test waits up to 5 s for
    // activation.
    dialog->activateWindow();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return dialog->isActiveWindow(); }, 5s));
    edit("E_IP1")->setFocus();
    // "192" fills E_IP1 and the dot moves on to E_IP2. "168" fills it, and the last dot moves on
    // to E_IP3. No dot is kept in any edit.
    type(edit("E_IP1"), QStringLiteral("192.168."));
    EXPECT_EQ(edit("E_IP1")->text(), QStringLiteral("192"));
    EXPECT_EQ(edit("E_IP2")->text(), QStringLiteral("168"));
    EXPECT_TRUE(edit("E_IP3")->hasFocus());
}

TEST_F(ScanDecodeForm, TheAddressComesFromParGenElementByElement)
{
    // IP_3 is left out to show that each element is read on its own.
    parGenWith("<Par_Gen><IP_1>10</IP_1><IP_2>0</IP_2><IP_4>7</IP_4></Par_Gen>");
    createDialog(0);
    dialog->show();
    EXPECT_EQ(edit("E_IP1")->text(), QStringLiteral("10"));
    EXPECT_EQ(edit("E_IP2")->text(), QStringLiteral("0"));
    // The edit keeps the value it already had before show.
    EXPECT_EQ(edit("E_IP3")->text(), QStringLiteral("2")) << "a missing element leaves its edit";
    EXPECT_EQ(edit("E_IP4")->text(), QStringLiteral("7"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ScanDecodeForm, AParGenThatDoesNotReadLeavesTheAddressAsItWasAndSaysWhy)
{
    // The XML is cut off inside a tag, so it cannot be parsed.
    const QByteArray broken("<Par_Gen><IP_1>10</IP_1><IP_2");
    const QString file = parGenWith(broken);
    createDialog(0);
    // The edits are recorded before show, since show is where ParGen.xml is read.
    QStringList before;
    for (const char *name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"})
        before << edit(name)->text();
    dialog->show();
    QStringList after;
    for (const char *name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"})
        after << edit(name)->text();
    EXPECT_EQ(after, before);
    // Exactly one error box, naming the file. The window stays Ready and the file is not
    // rewritten.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("ParGen.xml")))
        << messages.texts().front().toStdString();
    EXPECT_EQ(dialog->formStyle(), ScanFormStyle::Ready);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), broken) << "the file is left as it was";
}

} // namespace
