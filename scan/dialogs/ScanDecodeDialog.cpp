/*
 * Runs the scan window: the user sets connection and scan options, and Start Scan hands them to a
 * TMBusScanDecode engine as a wired or a wireless scan whose results the window shows. The engine
 * reports from its own thread. Each report is queued onto the UI thread through the application
 * object and dropped once the window is gone, guarded by a QPointer. A one-second timer polls the
 * engine's InScan; when it clears, the timer sets the closing form style and, for a wired scan,
 * fills the slave tree. Showing the window opens the engine's run gate, and a hide the program
 * asks for aborts any running scan and closes the gate again.
 */
#include "scan/dialogs/ScanDecodeDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/AddressEdits.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"
#include "platform/HandlerGuard.h"
#include "platform/IntText.h"
#include "platform/draw/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "project/DocumentFile.h"
#include "scan/dialogs/InsertKeyDialog.h"
#include "scan/dialogs/ModbusStartAddDialog.h"
#include "scan/dialogs/ScanDecodeLayout.h"
#include "scan/dialogs/ScanModbusStartDialog.h"
#include "scan/dialogs/ScanNodeTexts.h"
#include "scan/dialogs/ScanProgressList.h"
#include "scan/dialogs/ScanRefusalText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHideEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace scan {
namespace {

// These index into the lists Set_Lang fills: the method list holds wired then wireless, and the
// scan-by list holds primary then secondary.
constexpr int MethodWireless = 1;
constexpr int ScanBySecondary = 1;
// Used when the baud list's text or the cut-after edit does not read as an integer.
constexpr int DefaultBaud = 2400;
constexpr int DefaultCutAfter = 3;

// StartScan parses the chosen baud text as an integer, so each item must stay a plain number.
const QStringList BaudItems{QStringLiteral("300"),   QStringLiteral("600"),  QStringLiteral("1200"),
                            QStringLiteral("2400"),  QStringLiteral("4800"), QStringLiteral("9600"),
                            QStringLiteral("19200"), QStringLiteral("38400")};
const QStringList ParityItems{QStringLiteral("NONE"), QStringLiteral("EVEN"), QStringLiteral("ODD")};
const QStringList ModeItems{QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("N1"), QStringLiteral("N2"),
                            QStringLiteral("C")};
// The radio's code of each mode, in the order of ModeItems.
constexpr qint32 ModeCodes[] = {1, 5, 15, 17, 11};
const QStringList ChannelItems{
    QStringLiteral("1a @ 4800 bps"), QStringLiteral("1b @ 4800 bps"), QStringLiteral("2a @ 2400 bps"),
    QStringLiteral("2b @ 2400 bps"), QStringLiteral("3a @ 4800 bps"), QStringLiteral("3b @ 4800 bps"),
    QStringLiteral("0 @ 19200 bps"), QStringLiteral("2a @ 4800 bps"), QStringLiteral("2b @ 4800 bps")};
const QStringList FixCFieldItems{QStringLiteral("0x5X"), QStringLiteral("0x7X")};

template <class Control>
Control *named(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QComboBox *listBox(QWidget *parent, const char *name, const QStringList &items, int selected)
{
    auto *box = named<QComboBox>(parent, name);
    box->addItems(items);
    box->setCurrentIndex(selected);
    return box;
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &text)
{
    auto *e = named<QLineEdit>(parent, name);
    e->setText(text);
    return e;
}

// A list's items in the language in force; a list that holds them already
// (a language change) keeps its choice.
void refill(QComboBox *box, const QStringList &items)
{
    // An equal item count is taken as a language change: only the texts are swapped, so the choice
    // stays (a wireless choice, index 1, remains chosen). Any other count, including the empty
    // list at the first call, refills the box and selects item 0.
    if (box->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            box->setItemText(i, items[i]);
        return;
    }
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(0);
}

} // namespace

QString joinedAddress(const QStringList &parts) { return parts.join(u'.'); }

TFScanDecode::TFScanDecode(QWidget *parent, ScanEngineSetup setup)
    : DialogBase(parent, TitleBar::WithSystemMenu), m_slaveList(setup.slaves ? setup.slaves : sharedSlaveList()),
      m_meterList(setup.meters ? setup.meters : sharedMeterList()), m_slaves(*m_slaveList), m_meters(*m_meterList)
{
    // The setup is pointed at the lists the window reads, so the engine and the window share them
    // whether they were passed in or taken from the shared ones.
    setup.slaves = m_slaveList;
    setup.meters = m_meterList;
    // The engine thread waits on its run gate until the window is shown.
    TR_ScanDecode = std::make_unique<TMBusScanDecode>(std::move(setup));
    // Each writer forwards a configuration and the BCD check flag to the engine's wired or
    // wireless save.
    m_writers.wired = [this](const TSaveConfXML &data, bool checkBcd) {
        return TR_ScanDecode->Save_XML_Conf_Wired(data, checkBcd);
    };
    m_writers.wireless = [this](const TSaveConfXML &data, bool checkBcd) {
        return TR_ScanDecode->Save_XML_Conf_Wireless(data, checkBcd);
    };

    // The image lists are filled before the views are built, since createWirelessView hands
    // IL_Wireless_Table to the grid.
    IL_Tree1 = std::make_unique<platform::TImageList>(16, 16);
    IL_Wireless_Table = std::make_unique<platform::TImageList>(16, 16);
    fillScanImages(*IL_Tree1, *IL_Wireless_Table);

    createTitlePanel();
    createOptions();
    createWiredView();
    createWirelessView();
    // createButtonPanel must come before createButtons, whose buttons are children of P_Button.
    createButtonPanel();
    createButtons();

    T_InScan = new QTimer(this);
    T_InScan->setObjectName(QStringLiteral("T_InScan"));
    // Polls once a second; the timer runs only while a scan started from this window is being
    // followed.
    T_InScan->setInterval(1000);
    connect(T_InScan, &QTimer::timeout, this, [this] { platform::guarded([this] { T_InScanTimer(); }); });

    // The key, Modbus start and start address dialogs are children of this window and are
    // destroyed with it.
    FInsertKeyWireless = new TFInsertKeyWireless(this);
    FScanModbusStart = new TFScanModbusStart(this);
    FModbusStartAdd_SD = new TFModbusStartAdd_SD(this);

    // FormCreate runs last because it captions and lays out the controls made above.
    platform::guarded([this] { FormCreate(); });
}

TFScanDecode::~TFScanDecode()
{
    // The engine's threads report to this window: they end first.
    TR_ScanDecode.reset();
    // The trees go before the lists they point into forget their nodes.
    LST->Clear();
    LST_Wireless->Clear();
}

void TFScanDecode::createOptions()
{
    P_Main = named<QWidget>(this, "P_Main");
    L_ScanMethod = named<platform::TLabel>(P_Main, "L_ScanMethod");
    CB_ScanMethod = named<QComboBox>(P_Main, "CB_ScanMethod");
    L_ScanBy = named<platform::TLabel>(P_Main, "L_ScanBy");
    CB_ScanBy = named<QComboBox>(P_Main, "CB_ScanBy");
    L_HardwareType = named<platform::TLabel>(P_Main, "L_HardwareType");
    CB_HardwareType = named<QComboBox>(P_Main, "CB_HardwareType");
    L_IP = named<platform::TLabel>(P_Main, "L_IP");
    E_IP1 = edit(P_Main, "E_IP1", QStringLiteral("192"));
    E_IP2 = edit(P_Main, "E_IP2", QStringLiteral("168"));
    E_IP3 = edit(P_Main, "E_IP3", QStringLiteral("2"));
    E_IP4 = edit(P_Main, "E_IP4", QStringLiteral("205"));
    L_IP_Dot1 = named<platform::TLabel>(P_Main, "L_IP_Dot1");
    L_IP_Dot2 = named<platform::TLabel>(P_Main, "L_IP_Dot2");
    L_IP_Dot3 = named<platform::TLabel>(P_Main, "L_IP_Dot3");
    for (platform::TLabel *dot : {L_IP_Dot1, L_IP_Dot2, L_IP_Dot3})
        dot->setCaption(QStringLiteral("."));
    new app::AddressDotKeys({E_IP1, E_IP2, E_IP3, E_IP4}, this);
    L_Port = named<platform::TLabel>(P_Main, "L_Port");
    E_Port = edit(P_Main, "E_Port", QStringLiteral("502"));
    L_MBus_ParGen = named<platform::TLabel>(P_Main, "L_MBus_ParGen");
    L_MBus_Baud = named<platform::TLabel>(P_Main, "L_MBus_Baud");
    // 2400 is found by its text, giving index 3; parity starts on item 1, EVEN.
    CB_MBus_Baud = listBox(P_Main, "CB_MBus_Baud", BaudItems, int(BaudItems.indexOf(QStringLiteral("2400"))));
    L_MBus_Parity = named<platform::TLabel>(P_Main, "L_MBus_Parity");
    CB_MBus_Parity = listBox(P_Main, "CB_MBus_Parity", ParityItems, 1);
    L_wMBus_Mode = named<platform::TLabel>(P_Main, "L_wMBus_Mode");
    CB_wMBus_Mode = listBox(P_Main, "CB_wMBus_Mode", ModeItems, 0);
    L_wMBus_Radio_Channel = named<platform::TLabel>(P_Main, "L_wMBus_Radio_Channel");
    CB_wMBus_Radio_Channel = listBox(P_Main, "CB_wMBus_Radio_Channel", ChannelItems, 0);
    L_Option_Scan = named<platform::TLabel>(P_Main, "L_Option_Scan");
    CB_Opt_App_Reset = named<QCheckBox>(P_Main, "CB_Opt_App_Reset");
    CB_Opt_SND_NKE = named<QCheckBox>(P_Main, "CB_Opt_SND_NKE");
    L_Opt_Cut_After = named<platform::TLabel>(P_Main, "L_Opt_Cut_After");
    // The initial 3 matches DefaultCutAfter, the value a non-number falls back to.
    E_Opt_Cut_After = edit(P_Main, "E_Opt_Cut_After", QStringLiteral("3"));
    CB_Opt_Use_Fix_C_Field = named<QCheckBox>(P_Main, "CB_Opt_Use_Fix_C_Field");
    CB_Opt_Use_Fix_C_Field_Value = listBox(P_Main, "CB_Opt_Use_Fix_C_Field_Value", FixCFieldItems, 0);
    CB_Opt_Check_BCD_to_Int = named<QCheckBox>(P_Main, "CB_Opt_Check_BCD_to_Int");
    CB_Opt_Enable_Remote_Scan = named<QCheckBox>(P_Main, "CB_Opt_Enable_Remote_Scan");

    // Only these four lists re-run Move_Object_Type_Form when their choice changes; the mode,
    // channel and hardware lists do not.
    const auto relayout = [this] { platform::guarded([this] { Move_Object_Type_Form(); }); };
    for (QComboBox *box : {CB_ScanMethod, CB_ScanBy, CB_MBus_Baud, CB_MBus_Parity})
        connect(box, &QComboBox::currentIndexChanged, this, relayout);
}

void TFScanDecode::createButtons()
{
    const auto button = [this](const char *name, int width) {
        auto *b = named<controls::TLbButton>(P_Button, name);
        b->resize(width, 26);
        app::applyButtonLook(*b);
        // Every button reports to BtnClick, which tells them apart by sender.
        b->OnClick = [this](QObject *sender) { BtnClick(sender); };
        return b;
    };
    Btn_StartScan = button("Btn_StartScan", ScanButtonWidth);
    Btn_StopScan = button("Btn_StopScan", ScanButtonWidth);
    Btn_AbortScan = button("Btn_AbortScan", ScanButtonWidth);
    Btn_NewScan = button("Btn_NewScan", ScanButtonWidth);
    Btn_SaveConf = button("Btn_SaveConf", ScanButtonWidth);
    Btn_SaveConfManual = button("Btn_SaveConfManual", SaveNodeButtonWidth);
}

void TFScanDecode::createWiredView()
{
    P_TreeView = named<QWidget>(this, "P_TreeView");
    L_ScanProgress = named<platform::TLabel>(P_TreeView, "L_ScanProgress");
    L_ScanProgress->move(8, 8);
    L_Num_Slave = named<platform::TLabel>(P_TreeView, "L_Num_Slave");
    L_Num_Slave->move(200, 8);
    L_AvailableDevice = named<platform::TLabel>(P_TreeView, "L_AvailableDevice");
    L_AvailableDevice->move(8, 32);
    // The progress list comes with the first wired scan (progressList).
    LST = named<vtree::TLazyStringTreeWidget>(P_TreeView, "LST");
    setUpTree(*LST);
}

TScanProgressList &TFScanDecode::progressList()
{
    if (LB_AvailableDevice)
        return *LB_AvailableDevice;
    // Made at its first use: the first item view costs the start over half
    // a megabyte of Qt's code, for a list most starts never show. It takes
    // the place it would have had made with the window: under the tree,
    // and before it in the Tab order.
    LB_AvailableDevice = named<TScanProgressList>(P_TreeView, "LB_AvailableDevice");
    LB_AvailableDevice->stackUnder(LST);
    QWidget *before = LST->previousInFocusChain();
    // Widgets that take no focus are passed over to find the nearest focusable one before the
    // tree. When there is none, the chain leads back to the window and the Tab order is left as it
    // is.
    while (before != this && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != this)
        QWidget::setTabOrder(before, LB_AvailableDevice);
    // Where and as the last layout would have left it: 20 pixels into the
    // tree's place (Form_Style), and hidden, since no wired scan ran yet.
    const QRect tree = LST->geometry();
    // For example, a tree at (0, 40) sized 300 by 200 puts the list at (0, 60) sized 300 by 180.
    LB_AvailableDevice->setGeometry(tree.x(), tree.y() + 20, tree.width(), tree.height() - 20);
    LB_AvailableDevice->hide();
    return *LB_AvailableDevice;
}

void TFScanDecode::createWirelessView()
{
    P_View_Wireless = named<QWidget>(this, "P_View_Wireless");
    Splitter1 = named<QSplitter>(P_View_Wireless, "Splitter1");
    Splitter1->setOrientation(Qt::Vertical);
    P_W_Table = named<QWidget>(Splitter1, "P_W_Table");
    ESG_Wireless = named<controls::TExColumnGrid>(P_W_Table, "ESG_Wireless");
    // The meter number column is fixed; whole rows are selected, nothing is edited.
    ESG_Wireless->setColCount(WirelessGridColumns);
    ESG_Wireless->setFixedCols(1);
    ESG_Wireless->setFixedRows(1);
    for (int c = 0; c < WirelessGridColumns; ++c)
        ESG_Wireless->Columns().Items(c)->ReadOnly = true;
    ESG_Wireless->setOptions((ESG_Wireless->Options() | controls::goRowSelect) & ~controls::goEditing);
    ESG_Wireless->setGridImages(IL_Wireless_Table.get());
    app::applyGridLook(*ESG_Wireless);
    // A cell whose text is cut shows it whole under the mouse.
    ESG_Wireless->setHintShowLargeText(true);
    ESG_Wireless->OnClickCell = [this](controls::TExStringGrid *sender, int row, int col) {
        ESG_WirelessClickCell(sender, row, col);
    };
    ESG_Wireless->OnDblClickCell = [this](controls::TExStringGrid *sender, int row, int col) {
        ESG_WirelessDblClickCell(sender, row, col);
    };
    P_W_Tree = named<QWidget>(Splitter1, "P_W_Tree");
    LST_Wireless = named<vtree::TLazyStringTreeWidget>(P_W_Tree, "LST_Wireless");
    setUpTree(*LST_Wireless);
    LST_Wireless->OnChecked = [this](vtree::TBaseLazyTree *sender, vtree::TLazyNode *node) {
        LST_WirelessChecked(sender, node);
    };
    // A zero-margin layout makes each pane's single child fill it as the splitter resizes the
    // panes.
    for (auto [pane, child] : {std::pair<QWidget *, QWidget *>{P_W_Table, ESG_Wireless}, {P_W_Tree, LST_Wireless}}) {
        auto *fill = new QVBoxLayout(pane);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(child);
    }
}

void TFScanDecode::FormCreate()
{
    // While Form_Type is 0, wirelessMethod is false whatever the method list shows, so Start Scan
    // runs a wired scan.
    Form_Type = 0;
    CB_ScanMethod->setCurrentIndex(0);
    Colomns_Width_Init();
    Cancel_Grid_Wireless();
    // The grid keeps its height as the panel is laid out; the tree below it
    // takes the rest, until the user drags the splitter.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Set_Lang();
    Form_Style(ScanFormStyle::Ready);
}

void TFScanDecode::Colomns_Width_Init()
{
    // The array holds one width per column: a list longer than WirelessGridColumns does not
    // compile, and a shorter one leaves the last columns at width 0.
    const std::array<int, WirelessGridColumns> widths{40, 65, 90, 120, 90, 85, 110, 120, 90, 85, 110, 50, 70};
    for (int c = 0; c < WirelessGridColumns; ++c)
        ESG_Wireless->Columns().Items(c)->setWidth(widths[std::size_t(c)]);
}

void TFScanDecode::Set_Lang()
{
    setWindowTitle(app::startupText(app::TextId::ScanCaption));
    L_SW_Code->setCaption(app::startupText(app::TextId::ScanCode));
    L_SW_Desc->setCaption(app::startupText(app::TextId::ScanDescription));
    L_ScanMethod->setCaption(app::startupText(app::TextId::ScanMethod));
    refill(CB_ScanMethod,
           {app::startupText(app::TextId::ScanMethodWired), app::startupText(app::TextId::ScanMethodWireless)});
    L_ScanBy->setCaption(app::startupText(app::TextId::ScanBy));
    refill(CB_ScanBy, {app::startupText(app::TextId::ScanByPrimary), app::startupText(app::TextId::ScanBySecondary)});
    L_HardwareType->setCaption(app::startupText(app::TextId::ScanHardwareType));
    refill(CB_HardwareType,
           {app::startupText(app::TextId::ScanHardwareEthernet), app::startupText(app::TextId::ScanHardwareSerial)});
    L_IP->setCaption(app::startupText(app::TextId::ScanIpAddress));
    L_Port->setCaption(app::startupText(app::TextId::ScanPort));
    L_MBus_ParGen->setCaption(app::startupText(app::TextId::ScanParameters));
    L_MBus_Baud->setCaption(app::startupText(app::TextId::ScanBaudrate));
    L_MBus_Parity->setCaption(app::startupText(app::TextId::ScanParity));
    L_wMBus_Mode->setCaption(app::startupText(app::TextId::ScanMode));
    L_wMBus_Radio_Channel->setCaption(app::startupText(app::TextId::ScanRadioChannel));
    L_Option_Scan->setCaption(app::startupText(app::TextId::ScanOptions));
    CB_Opt_App_Reset->setText(app::startupText(app::TextId::ScanAppReset));
    CB_Opt_SND_NKE->setText(app::startupText(app::TextId::ScanSndNke));
    L_Opt_Cut_After->setCaption(app::startupText(app::TextId::ScanCutAfter));
    CB_Opt_Use_Fix_C_Field->setText(app::startupText(app::TextId::ScanFixCField));
    CB_Opt_Check_BCD_to_Int->setText(app::startupText(app::TextId::ScanCheckBcd));
    CB_Opt_Enable_Remote_Scan->setText(app::startupText(app::TextId::ScanRemote));
    Btn_StartScan->setCaption(app::startupText(app::TextId::ScanStartScan));
    Btn_StopScan->setCaption(app::startupText(app::TextId::ScanStopScan));
    Btn_AbortScan->setCaption(app::startupText(app::TextId::ScanAbortScan));
    Btn_NewScan->setCaption(app::startupText(app::TextId::ScanNewScan));
    Btn_SaveConf->setCaption(app::startupText(app::TextId::ScanSaveConf));
    Btn_SaveConfManual->setCaption(app::startupText(app::TextId::ScanSaveNodeConf));
    L_AvailableDevice->setCaption(app::startupText(app::TextId::ScanDeviceList));
    // wirelessGridHeaders is read by column index, one header per grid column.
    const QStringList headers = wirelessGridHeaders();
    for (int c = 0; c < WirelessGridColumns; ++c)
        ESG_Wireless->Columns().Items(c)->setHeader(headers[c]);
    fitWirelessHeaders();
}

void TFScanDecode::FormShow()
{
    // Layout comes first, then the run gate opens so the engine thread may proceed. The IP edits
    // are read from the parameter file before the Ready style is set.
    Move_Object_Type_Form();
    TR_ScanDecode->Event_Run.SetEvent();
    readIpFromParGen();
    Form_Style(ScanFormStyle::Ready);
}

void TFScanDecode::readIpFromParGen()
{
    const QString path = app::state().File_ParGen;
    // With no file named, or none on disk, the edits keep the defaults set in createOptions.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    const project::LoadedDocument document = project::loadDocumentFile(path);
    if (document.missing)
        return;
    if (document.error) {
        // The edits keep what they held; the file's fault is told.
        showLoadError(document.error->message());
        return;
    }
    const QDomElement root = document.root();
    const std::array<QLineEdit *, 4> edits{E_IP1, E_IP2, E_IP3, E_IP4};
    // Each element IP_1 to IP_4 replaces only its own edit: a file holding just IP_3 with 10
    // leaves 192.168.10.205.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const QDomElement element = root.firstChildElement(QStringLiteral("IP_%1").arg(i + 1));
        if (!element.isNull())
            edits[i]->setText(element.text());
    }
}

// Both conditions must hold: Form_Type is 1 and the wireless item is chosen.
bool TFScanDecode::wirelessMethod() const { return Form_Type == 1 && CB_ScanMethod->currentIndex() == MethodWireless; }

void TFScanDecode::hideEvent(QHideEvent *event)
{
    DialogBase::hideEvent(event);
    // A hide the window system makes on its own, such as minimizing, leaves the scan running; only
    // a hide the program makes closes the form.
    if (!event->spontaneous())
        platform::guarded([this] { FormClose(); });
}

void TFScanDecode::FormClose()
{
    T_InScan->stop();
    if (!TR_ScanDecode)
        return; // the window is being destroyed
    // A scan is ended through its end steps, so that the converter leaves
    // its analyzer or configuration mode; the engine runs them on its own
    // thread whatever the run gate, and alone clears InScan. The window does
    // not wait for them: it closes at once.
    if (TR_ScanDecode->InScan())
        TR_ScanDecode->Abort_Scan();
    // Closing the gate after the abort request keeps the engine thread waiting until the window is
    // shown again.
    TR_ScanDecode->Event_Run.ResetEvent();
}

bool TFScanDecode::scanTimerActive() const { return T_InScan->isActive(); }

void TFScanDecode::BtnClick(QObject *Sender)
{
    platform::guarded([&] {
        if (Sender == Btn_StartScan) {
            Select_Scan();
        } else if (Sender == Btn_StopScan) {
            if (TR_ScanDecode->InScan()) {
                // m_scanEnding marks that the user asked the running scan to end, and a successful
                // wireless start clears it. With no scan running, Stop and Abort do nothing.
                m_scanEnding = true;
                TR_ScanDecode->Stop_Scan();
            }
        } else if (Sender == Btn_AbortScan) {
            if (TR_ScanDecode->InScan()) {
                m_scanEnding = true;
                TR_ScanDecode->Abort_Scan();
            }
        } else if (Sender == Btn_NewScan) {
            // New Scan drops the devices found and returns the controls to Ready.
            Cancel_Device_List();
            Form_Style(ScanFormStyle::Ready);
        } else if (Sender == Btn_SaveConf) {
            Select_SaveXML(0);
        } else if (Sender == Btn_SaveConfManual) {
            Select_SaveXML(1);
        }
    });
}

void TFScanDecode::Select_Scan()
{
    if (wirelessMethod())
        StarScanWireless();
    else
        StartScan();
}

void TFScanDecode::StartScan()
{
    // A second start while the engine is scanning is refused with a message.
    if (TR_ScanDecode->InScan()) {
        platform::showError(app::text(app::TextId::ScanErrorInProgress));
        return;
    }
    Cancel_Device_List();
    // Scan-by index 1 selects secondary addressing; any other index selects primary.
    const TScanType type =
        CB_ScanBy->currentIndex() == ScanBySecondary ? TScanType::saSecondaryAddress : TScanType::saPrimaryAddress;
    const QString address = joinedAddress({E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()});
    // The text 9600 gives 9600, while text that is not an integer falls back to 2400; the
    // cut-after edit falls back to 3 the same way.
    const qint32 baud = platform::parseInt32Or(CB_MBus_Baud->currentText(), DefaultBaud);
    const qint32 cutAfter = platform::parseInt32Or(E_Opt_Cut_After->text(), DefaultCutAfter);
    // The first call builds the list; it is emptied and shown before the engine can report into
    // it.
    progressList().clear();
    progressList().show();
    TR_ScanDecode->SaveXMLFile.clear();
    // m_results tells T_InScanTimer which view to finish when the scan ends.
    m_results = Results::Wired;
    QPointer<TFScanDecode> self(this);
    const ScanStart started = TR_ScanDecode->Start_Scan(
        type, TSelectHard::shEthernet, address, baud, CB_MBus_Parity->currentIndex(), CB_Opt_App_Reset->isChecked(),
        CB_Opt_SND_NKE->isChecked(), cutAfter, CB_Opt_Use_Fix_C_Field->isChecked(),
        quint8(CB_Opt_Use_Fix_C_Field_Value->currentIndex()), CB_Opt_Enable_Remote_Scan->isChecked(),
        [self](qint32 kind, qint32 value, qint32 found, qint32 scan) {
            // Queued on the application, not on the dialog: reading the weak
            // pointer here, on the engine's thread, would race the dialog's
            // destruction. It is read on the UI thread only.
            QMetaObject::invokeMethod(
                qApp,
                [self, kind, value, found, scan] {
                    if (self)
                        platform::guarded([&] { self->Show_Scan_Progress(kind, value, found, scan); });
                },
                Qt::QueuedConnection);
        });
    // A refused start leaves the timer stopped, so nothing is polled.
    if (!started.started()) {
        refuseStart(started, address, AnalyzerPort);
        return;
    }
    Form_Style(ScanFormStyle::WiredRunning);
    T_InScan->start();
}

void TFScanDecode::StarScanWireless()
{
    if (TR_ScanDecode->InScan()) {
        platform::showError(app::text(app::TextId::ScanErrorInProgress));
        return;
    }
    const std::optional<qint32> port = platform::tryParseInt32(E_Port->text());
    // The range is checked before the cast to quint16: 70000 or abc is refused, and 502 passes as
    // 502.
    if (!port || *port < 0 || *port > 65535) {
        platform::showError(app::text(app::TextId::ScanErrorPortRange));
        return;
    }
    clearWirelessResults();
    const QString address = joinedAddress({E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()});
    // The clamp keeps the index inside ModeCodes: index 3, N2, sends code 17, and an empty list's
    // -1 becomes 0, which sends code 1.
    const int mode = std::clamp(CB_wMBus_Mode->currentIndex(), 0, int(std::size(ModeCodes)) - 1);
    Cancel_Grid_Wireless();
    m_results = Results::Wireless;
    QPointer<TFScanDecode> self(this);
    const ScanStart started = TR_ScanDecode->Start_Scan_Wireless(
        TSelectHard::shEthernet, address, quint16(*port), ModeCodes[mode], CB_wMBus_Radio_Channel->currentIndex(),
        CB_Opt_Enable_Remote_Scan->isChecked(),
        [self](const WirelessReport &report) {
            // Queued on the application, not on the dialog: reading the weak
            // pointer here, on the engine's thread, would race the dialog's
            // destruction. It is read on the UI thread only.
            QMetaObject::invokeMethod(
                qApp,
                [self, report] {
                    if (self)
                        platform::guarded([&] { self->Show_Wireless_Row(report); });
                },
                Qt::QueuedConnection);
        },
        false);
    if (!started.started()) {
        refuseStart(started, address, quint16(*port));
        return;
    }
    // m_scanEnding is cleared only once the wireless scan has started, so a refused start keeps
    // any earlier request to end.
    m_scanEnding = false;
    Form_Style(ScanFormStyle::WirelessRunning);
    T_InScan->start();
}

void TFScanDecode::refuseStart(const ScanStart &start, const QString &address, quint16 port)
{
    // Nothing runs: the window stays ready for the user to mend the cause.
    platform::showError(refusalText(start, address, port));
    Form_Style(ScanFormStyle::Ready);
}

void TFScanDecode::T_InScanTimer()
{
    // The timer is stopped and restarted on each tick, so it keeps running only while the engine
    // reports InScan.
    T_InScan->stop();
    if (TR_ScanDecode->InScan()) {
        T_InScan->start();
        return;
    }
    // A result of 2 is shown as analyzer not found, and the form returns to Ready without showing
    // results.
    if (TR_ScanDecode->Result() == 2) {
        platform::showError(app::text(app::TextId::ScanErrorAnalyzerNotFound));
        Form_Style(ScanFormStyle::Ready);
    } else if (m_results == Results::Wireless) {
        Form_Style(ScanFormStyle::WirelessDone);
    } else {
        Form_Style(ScanFormStyle::WiredDone);
        // Only a wired scan fills the slave tree here; wireless rows arrive one by one through
        // Show_Wireless_Row.
        Show_Slave_in_Tree();
    }
}

void TFScanDecode::Show_Scan_Progress(qint32 Kind, qint32 Value, qint32 Found, qint32 Scan)
{
    // Reports that progressLine turns into no line add nothing; the first line that is added
    // builds the list.
    if (const std::optional<QString> line = progressLine(Kind, Value, Found, Scan))
        progressList().addLine(*line);
}

} // namespace scan
