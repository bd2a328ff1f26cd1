/*
 * Edits the general parameters of one converter type, which are kept in the ParGen file. The
 * constructor builds every group box and field hidden, and keeps two maps: one from ParGen.xml
 * element names to fields, one from layout rows to their widgets. Move_GroupBoxs asks
 * layoutParGenDialog which groups and rows the type and the current choices show, then places
 * them, shows only those and rebuilds the Tab order. FormShow loads the file into the fields
 * through showValues, and OK reads them back through currentValues to validate and write them.
 * While a HeldHandlers scope is open, the change handlers return at once, so changes the code
 * makes itself neither set Is_Change nor trigger the cross-field rules.
 */
#include "project/dialogs/ParGenDialog.h"

#include "app/AppState.h"
#include "app/Language.h"
#include "app/windows/AddressEdits.h"
#include "app/windows/FormLook.h"
#include "controls/button/LbButton.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalResult.h"
#include "platform/draw/Fonts.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/QtColor.h"
#include "project/ParGenFile.h"
#include "project/ParGenValidation.h"
#include "project/dialogs/ComboIndex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <memory>

namespace project {
namespace {

using app::text;
using app::TextId;
using R = ParGenRow;
using G = ParGenGroup;

// Columns of the rows: a label at the left with its field beside it, or a
// longer label with a narrower field further right, or a field across.
constexpr int LabelLeft = 16;
constexpr int FieldLeft = 82;
constexpr int FieldWidth = 192;
constexpr int WideLabelFieldLeft = 148;
constexpr int WideLabelFieldWidth = 126;
constexpr int SpanWidth = 258;
// Each octet edit is 60 wide and the next starts 66 further on, which leaves a 6-pixel gap for a
// dot (16 + 60 = 76, then 82). The last octet ends at 274, the same right edge as FieldLeft +
// FieldWidth (82 + 192), WideLabelFieldLeft + WideLabelFieldWidth (148 + 126) and LabelLeft +
// SpanWidth (16 + 258).
constexpr int OctetLefts[4] = {16, 82, 148, 214};
constexpr int OctetWidth = 60;

QString latin1(const char *s) { return QString::fromLatin1(s); }

// The pick list of an element as ParGen.xml fixes it, whichever type has it.
QStringList itemsOf(const char *element)
{
    // Takes the first non-empty list found over all converter types. If no type has one, the list
    // is empty and the combo starts with no items.
    for (const int type : app::AllConverterTypes)
        if (const ParGenElement *e = findParGenElement(type, latin1(element)); e && !e->items.isEmpty())
            return e->items;
    return {};
}

// The field of a ParGen.xml element under its form name; values are shown
// and read back through the fields by element.
template <class Control>
Control *elementField(std::map<QString, QWidget *> &fields, QWidget *parent, const char *name, const char *element)
{
    // The control is parented to the group, so Qt deletes it with the dialog. The map is keyed by
    // element name, so a second field for the same element would replace the first one for loading
    // and saving.
    auto *control = new Control(parent);
    control->setObjectName(latin1(name));
    fields[latin1(element)] = control;
    return control;
}

// The board variants of the type; types without a board choice keep the
// first family's list in the hidden control.
QStringList boardVariants(int type)
{
    // Falls back to type 1's list when the type has no Sel_Dev element. The list is empty only if
    // neither type has one.
    const ParGenElement *e = findParGenElement(type, QStringLiteral("Sel_Dev"));
    if (!e)
        e = findParGenElement(1, QStringLiteral("Sel_Dev"));
    return e ? e->items : QStringList();
}

// Refills a list whose items follow the language and chooses its first
// item; the next showing loads the file's choice again.
void refill(QComboBox *combo, const QStringList &items)
{
    // clear and addItems change the current index. Set_Lang, the only caller, holds the handlers,
    // so these changes are not counted as edits.
    combo->clear();
    combo->addItems(items);
    setComboIndex(combo, 0);
}

// Item 0 is on request and item 1 is cyclic. Any other index, including -1 for an empty list,
// reads as passive.
PollMode pollModeOfItem(int item)
{
    switch (item) {
    case 0:
        return PollMode::OnRequest;
    case 1:
        return PollMode::Cyclic;
    default:
        return PollMode::Passive;
    }
}

// Passive maps to item 2, which only exists in type 3's list (Set_Lang adds it there). For other
// types, setComboIndex receives an index past the end.
int itemOfPollMode(PollMode mode)
{
    switch (mode) {
    case PollMode::OnRequest:
        return 0;
    case PollMode::Cyclic:
        return 1;
    case PollMode::Passive:
        break;
    }
    return 2;
}

// The sign on a group's 11 by 11 collapse (minus) or expand (plus) button:
// 5 by 5 pixels, centred inside the button's own frame, in the palette's
// button text (black on a light desktop, light on a dark one's faces).
QImage groupButtonGlyph(bool plus)
{
    // Row Size / 2 = 2 is always inked, which gives the minus. The plus also inks column 2, so the
    // two strokes cross at pixel (2, 2).
    constexpr int Size = 5;
    const QColor ink = platform::toQColor(platform::clBtnText);
    QImage glyph(Size, Size, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int i = 0; i < Size; ++i) {
        glyph.setPixelColor(i, Size / 2, ink);
        if (plus)
            glyph.setPixelColor(Size / 2, i, ink);
    }
    return glyph;
}

platform::TLabel *label(QWidget *parent, const char *name)
{
    auto *l = new platform::TLabel(parent);
    l->setObjectName(latin1(name));
    return l;
}

} // namespace

// Counts instead of flagging, so nested holds (for example, Set_Lang inside another hold) release
// correctly. The handlers stay muted until the outermost scope ends. It cannot be copied, so each
// increment is matched by exactly one decrement.
class TFParGen::HeldHandlers {
public:
    explicit HeldHandlers(TFParGen &dialog) : m_dialog(dialog) { ++m_dialog.m_handlersHeld; }
    ~HeldHandlers() { --m_dialog.m_handlersHeld; }
    HeldHandlers(const HeldHandlers &) = delete;
    HeldHandlers &operator=(const HeldHandlers &) = delete;

private:
    TFParGen &m_dialog;
};

// The order matters: createRows and connectHandlers use the pointers and the m_fields map that
// createControls fills. FormCreate then needs every control in place to fill the board list and
// make the first layout.
TFParGen::TFParGen(int converterType, QWidget *parent) : DialogBase(parent), m_type(converterType)
{
    setObjectName(QStringLiteral("FParGen"));
    createControls();
    createRows();
    connectHandlers();
    openCentredOnScreen();
    joinLanguageChanges(app::LangOrder::GeneralParameters);
    platform::guarded([this] { FormCreate(); });
}

TFParGen::~TFParGen() = default;

void TFParGen::createControls()
{
    // Every control is created with the handlers held, so any handler reached during construction
    // returns early.
    HeldHandlers hold(*this);
    createCodeLabels();
    createSelectDeviceGroup();
    createTcpGroup();
    createMBusGroup();
    createModbusSlaveGroup();
    createWirelessGroups();
    createButtons();
}

void TFParGen::createCodeLabels()
{
    L_SW_Code = new platform::TLabel(this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont codeFont = platform::makeFont(QStringLiteral("Verdana"), 8);
    // The pixel size replaces the 8-point size from makeFont, which gives the code label a
    // 32-pixel height.
    codeFont.setPixelSize(32);
    L_SW_Code->setFont(codeFont);
    app::applyGreyLook(*L_SW_Code);
    L_SW_Code->move(16, 4);
    L_SW_Desc = new platform::TLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(platform::makeFont(QStringLiteral("Verdana"), 8, {.bold = true}));
    app::applyGreyLook(*L_SW_Desc);
    L_SW_Desc->move(16, 46);
}

// A group box with its collapse and expand buttons at the top.
QGroupBox *TFParGen::makeGroup(ParGenGroup which, const char *name)
{
    // Boxes start hidden. Move_GroupBoxs shows only the groups the layout places.
    auto *box = new platform::TGroupBox(this);
    box->setObjectName(latin1(name));
    box->hide();
    // The box and its two buttons are stored by group index. This lets groupOfButton map a clicked
    // button back to its group.
    m_groups[index(which)] = box;
    auto *collapse = new controls::TLbButton(box);
    collapse->setObjectName(latin1(name) + QStringLiteral("_Collapse"));
    // The glyph is rebuilt whenever the palette changes, so its ink keeps following clBtnText.
    app::followPalette(*collapse, [collapse] { collapse->setGlyph(groupButtonGlyph(false)); });
    collapse->OnClick = [this](QObject *sender) { Btn_GB_Collapse(sender); };
    auto *expand = new controls::TLbButton(box);
    expand->setObjectName(latin1(name) + QStringLiteral("_Expand"));
    app::followPalette(*expand, [expand] { expand->setGlyph(groupButtonGlyph(true)); });
    expand->OnClick = [this](QObject *sender) { Btn_GB_Expande(sender); };
    for (controls::TLbButton *button : {collapse, expand}) {
        app::applyButtonLook(*button);
        button->setAlignment(controls::TAlignment::taCenter);
    }
    // The fixed group of the wireless models has no hints.
    collapse->setShowHint(which != G::SelDevWirePresent);
    expand->setShowHint(which != G::SelDevWirePresent);
    m_collapse[index(which)] = collapse;
    m_expand[index(which)] = expand;
    return box;
}

QLineEdit *TFParGen::makeEdit(QWidget *parent, const char *name, const char *element)
{
    return elementField<QLineEdit>(m_fields, parent, name, element);
}

QComboBox *TFParGen::makeCombo(QWidget *parent, const char *name, const char *element, const QStringList &items)
{
    auto *c = elementField<QComboBox>(m_fields, parent, name, element);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

QCheckBox *TFParGen::makeCheck(QWidget *parent, const char *name, const char *element)
{
    return elementField<QCheckBox>(m_fields, parent, name, element);
}

void TFParGen::createSelectDeviceGroup()
{
    GB_Select_Device = makeGroup(G::SelectDevice, "GB_Select_Device");
    CB_Select_Device = makeCombo(GB_Select_Device, "CB_Select_Device", "Sel_Dev", {});
}

void TFParGen::createTcpGroup()
{
    GB_Modbus_TCP_Slave = makeGroup(G::ModbusTcpSlave, "GB_Modbus_TCP_Slave");
    QWidget *tcp = GB_Modbus_TCP_Slave;
    L_IP = label(tcp, "L_IP");
    E_IP1 = makeEdit(tcp, "E_IP1", "IP_1");
    E_IP2 = makeEdit(tcp, "E_IP2", "IP_2");
    E_IP3 = makeEdit(tcp, "E_IP3", "IP_3");
    E_IP4 = makeEdit(tcp, "E_IP4", "IP_4");
    L_SM = label(tcp, "L_SM");
    E_SM1 = makeEdit(tcp, "E_SM1", "SM_1");
    E_SM2 = makeEdit(tcp, "E_SM2", "SM_2");
    E_SM3 = makeEdit(tcp, "E_SM3", "SM_3");
    E_SM4 = makeEdit(tcp, "E_SM4", "SM_4");
    CB_ModTCPs_EN_GAT = makeCheck(tcp, "CB_ModTCPs_EN_GAT", "Gat_Enable");
    E_GAT1 = makeEdit(tcp, "E_GAT1", "GA_1");
    E_GAT2 = makeEdit(tcp, "E_GAT2", "GA_2");
    E_GAT3 = makeEdit(tcp, "E_GAT3", "GA_3");
    E_GAT4 = makeEdit(tcp, "E_GAT4", "GA_4");
    L_Port = label(tcp, "L_Port");
    E_PORT = makeEdit(tcp, "E_PORT", "TCP_Port");
    L_MTCPs_Conn_TO = label(tcp, "L_MTCPs_Conn_TO");
    E_MTCPs_Conn_TO = makeEdit(tcp, "E_MTCPs_Conn_TO", "TCP_Conn_TimeOut");
    // Three dots per address line (IP, mask, gateway). createRows gives dots line * 3 to line * 3
    // + 2 to that line.
    for (int i = 0; i < 9; ++i) {
        auto *dot = new platform::TLabel(QStringLiteral("."), tcp);
        dot->setObjectName(QStringLiteral("L_Dot%1").arg(i + 1));
        m_addressDots.push_back(dot);
    }

    // The twelve edits are passed in the order IP, mask, gateway, the same order IP_KeyPress hands
    // to addressEditKeyPress.
    const auto edits = addressEdits();
    new app::AddressDotKeys(
        {edits.begin(), edits.end()}, [this](QObject *Sender, QChar &Key) { IP_KeyPress(Sender, Key); }, this);
}

void TFParGen::createMBusGroup()
{
    GB_MBus = makeGroup(G::MBus, "GB_MBus");
    QWidget *mbus = GB_MBus;
    L_MBus_Serial = label(mbus, "L_MBus_Serial");
    L_MBus_Serial->setCaption(QStringLiteral("Serial"));
    CB_MBus_Serial = makeCombo(mbus, "CB_MBus_Serial", "MBUS_Ser", itemsOf("MBUS_Ser"));
    L_MBus_Baud = label(mbus, "L_MBus_Baud");
    CB_MBus_Baud = makeCombo(mbus, "CB_MBus_Baud", "Meter_Baud", itemsOf("Meter_Baud"));
    L_MBus_Parity = label(mbus, "L_MBus_Parity");
    CB_MBus_Parity = makeCombo(mbus, "CB_MBus_Parity", "Meter_Par", itemsOf("Meter_Par"));
    L_MBus_Polls = label(mbus, "L_MBus_Polls");
    // Created empty because its items follow the language. Set_Lang fills it, as it does the float
    // option list.
    CB_MBus_Polls = makeCombo(mbus, "CB_MBus_Polls", "Meter_Req_Type", {});
    L_MBus_Delay = label(mbus, "L_MBus_Delay");
    E_MBus_Delay = makeEdit(mbus, "E_MBus_Delay", "Meter_Req_Delay");
    L_MBus_NodeState1 = label(mbus, "L_MBus_NodeState1");
    L_MBus_NodeState2 = label(mbus, "L_MBus_NodeState2");
    E_MBus_NodeState = makeEdit(mbus, "E_MBus_NodeState", "Node_State");
    CB_MBus_Fix_CField = makeCheck(mbus, "CB_MBus_Fix_CField", "Enable_Use_Fix_C_Field");
    CB_MBus_Fix_CField_Val =
        makeCombo(mbus, "CB_MBus_Fix_CField_Val", "Use_Fix_C_Field_Value", itemsOf("Use_Fix_C_Field_Value"));
    CB_MBus_Exception_Until_First_Read =
        makeCheck(mbus, "CB_MBus_Exception_Until_First_Read", "Reply_Exception_Until_First_Read");
    L_MBus_ConvInFloatOpt = label(mbus, "L_MBus_ConvInFloatOpt");
    CB_MBus_ConvInFloatOpt = makeCombo(mbus, "CB_MBus_ConvInFloatOpt", "MBus_Convert_Float_Option_Words_Order", {});
}

void TFParGen::createModbusSlaveGroup()
{
    GB_Modbus_Slave = makeGroup(G::ModbusSlave, "GB_Modbus_Slave");
    QWidget *slave = GB_Modbus_Slave;
    L_Serial_Modbus_Slave = label(slave, "L_Serial_Modbus_Slave");
    CB_Serial_Modbus_Slave = makeCombo(slave, "CB_Serial_Modbus_Slave", "Mod_Ser", itemsOf("Mod_Ser"));
    L_Baud_Modbus_Slave = label(slave, "L_Baud_Modbus_Slave");
    CB_Baud_Modbus_Slave = makeCombo(slave, "CB_Baud_Modbus_Slave", "Mod_Baud", itemsOf("Mod_Baud"));
    L_Par_Modbus_Slave = label(slave, "L_Par_Modbus_Slave");
    CB_Par_Modbus_Slave = makeCombo(slave, "CB_Par_Modbus_Slave", "Mod_Par", itemsOf("Mod_Par"));
    L_ModSlave_StopBits = label(slave, "L_ModSlave_StopBits");
    CB_ModSlave_StopBits = makeCombo(slave, "CB_ModSlave_StopBits", "Mod_StopBit", itemsOf("Mod_StopBit"));
    L_ID_Modbus_Slave = label(slave, "L_ID_Modbus_Slave");
    E_ID_Modbus_Slave = makeEdit(slave, "E_ID_Modbus_Slave", "Mod_Id");
    L_Protocol_Modbus_Slave = label(slave, "L_Protocol_Modbus_Slave");
    CB_Protocol_Modbus_Slave = makeCombo(slave, "CB_Protocol_Modbus_Slave", "Mod_Protocol", itemsOf("Mod_Protocol"));
}

void TFParGen::createWirelessGroups()
{
    GB_wMBus = makeGroup(G::WMBus, "GB_wMBus");
    L_wMBus_Mode = label(GB_wMBus, "L_wMBus_Mode");
    CB_wMBus_Mode = makeCombo(GB_wMBus, "CB_wMBus_Mode", "wMBus_Mode", itemsOf("wMBus_Mode"));
    L_wMBus_Radio_Channel = label(GB_wMBus, "L_wMBus_Radio_Channel");
    CB_wMBus_Radio_Channel =
        makeCombo(GB_wMBus, "CB_wMBus_Radio_Channel", "wMBus_Radio_Channel", itemsOf("wMBus_Radio_Channel"));

    GB_Sel_Dev_Wire_Present = makeGroup(G::SelDevWirePresent, "GB_Sel_Dev_Wire_Present");
    // This title and the label below are fixed text. Set_Lang does not translate them.
    GB_Sel_Dev_Wire_Present->setTitle(QStringLiteral(" Select Device "));
    L_SD_Wire_Present_MBus = label(GB_Sel_Dev_Wire_Present, "L_SD_Wire_Present_MBus");
    L_SD_Wire_Present_MBus->setCaption(QStringLiteral("M-Bus on Wire"));
    CB_SD_Wire_Present_MBus = makeCombo(GB_Sel_Dev_Wire_Present, "CB_SD_Wire_Present_MBus", "Sel_Dev_MBus_Present",
                                        itemsOf("Sel_Dev_MBus_Present"));
}

void TFParGen::createButtons()
{
    Btn_OK = new controls::TLbButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->OnClick = [this](QObject *sender) { Btn_OKClick(sender); };
    Btn_Cancel = new controls::TLbButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // Cancel asks first when something changed, so it closes the dialog itself.
    Btn_Cancel->OnClick = [this](QObject *sender) { Btn_CancelClick(sender); };
    // Marks this button as the dialog's cancel button. reject also routes to Btn_CancelClick, so
    // both ask the same question.
    Btn_Cancel->setCancel(true);
    app::applyButtonLook(*Btn_OK);
    app::applyButtonLook(*Btn_Cancel);
}

void TFParGen::createRows()
{
    const auto octets = [](QLineEdit *a, QLineEdit *b, QLineEdit *c, QLineEdit *d) {
        return std::vector<QWidget *>{a, b, c, d};
    };
    // Inside each row, the order is what placeRow indexes. Label rows put the label at [0] and the
    // field at [1]. Octet rows hold the four edits at [0] to [3], and the loop below appends the
    // three dots at [4] to [6].
    m_rowWidgets = {
        {R::BoardVariant, {CB_Select_Device}},
        {R::IpLabel, {L_IP}},
        {R::IpEdits, octets(E_IP1, E_IP2, E_IP3, E_IP4)},
        {R::SubnetLabel, {L_SM}},
        {R::SubnetEdits, octets(E_SM1, E_SM2, E_SM3, E_SM4)},
        {R::GatewayCheck, {CB_ModTCPs_EN_GAT}},
        {R::GatewayEdits, octets(E_GAT1, E_GAT2, E_GAT3, E_GAT4)},
        {R::Port, {L_Port, E_PORT}},
        {R::ConnectionTimeOut, {L_MTCPs_Conn_TO, E_MTCPs_Conn_TO}},
        {R::MBusSerial, {L_MBus_Serial, CB_MBus_Serial}},
        {R::MBusBaud, {L_MBus_Baud, CB_MBus_Baud}},
        {R::MBusParity, {L_MBus_Parity, CB_MBus_Parity}},
        {R::MBusPolls, {L_MBus_Polls, CB_MBus_Polls}},
        {R::MBusDelay, {L_MBus_Delay, E_MBus_Delay}},
        {R::NodeState, {L_MBus_NodeState1, L_MBus_NodeState2, E_MBus_NodeState}},
        {R::FixCField, {CB_MBus_Fix_CField, CB_MBus_Fix_CField_Val}},
        {R::ExceptionUntilFirstRead, {CB_MBus_Exception_Until_First_Read}},
        {R::FloatOption, {L_MBus_ConvInFloatOpt, CB_MBus_ConvInFloatOpt}},
        {R::SlaveSerial, {L_Serial_Modbus_Slave, CB_Serial_Modbus_Slave}},
        {R::SlaveBaud, {L_Baud_Modbus_Slave, CB_Baud_Modbus_Slave}},
        {R::SlaveParity, {L_Par_Modbus_Slave, CB_Par_Modbus_Slave}},
        {R::SlaveStopBits, {L_ModSlave_StopBits, CB_ModSlave_StopBits}},
        {R::SlaveId, {L_ID_Modbus_Slave, E_ID_Modbus_Slave}},
        {R::SlaveProtocol, {L_Protocol_Modbus_Slave, CB_Protocol_Modbus_Slave}},
        {R::WMBusMode, {L_wMBus_Mode, CB_wMBus_Mode}},
        {R::WMBusChannel, {L_wMBus_Radio_Channel, CB_wMBus_Radio_Channel}},
        {R::WiredMBusPresent, {L_SD_Wire_Present_MBus, CB_SD_Wire_Present_MBus}},
    };
    // The dots between the octets belong to their line of edits.
    for (int line = 0; line < 3; ++line) {
        const R row = line == 0 ? R::IpEdits : line == 1 ? R::SubnetEdits : R::GatewayEdits;
        for (int i = 0; i < 3; ++i)
            m_rowWidgets[row].push_back(m_addressDots[line * 3 + i]);
    }
    // Every row widget starts hidden. Move_GroupBoxs shows the ones the layout places.
    for (auto &[row, widgets] : m_rowWidgets)
        for (QWidget *w : widgets)
            w->hide();
}

void TFParGen::connectHandlers()
{
    // Edits and combos report to On_Change, check boxes to On_Click. Each lambda captures its
    // field as the sender. The connections are made after construction, so the items that
    // makeCombo adds never reach a handler.
    for (auto &[element, widget] : m_fields) {
        QWidget *sender = widget;
        auto change = [this, sender] { platform::guarded([this, sender] { On_Change(sender); }); };
        if (auto *e = qobject_cast<QLineEdit *>(widget))
            connect(e, &QLineEdit::textChanged, this, change);
        else if (auto *c = qobject_cast<QComboBox *>(widget))
            connect(c, &QComboBox::currentIndexChanged, this, change);
        else if (auto *b = qobject_cast<QCheckBox *>(widget))
            connect(b, &QCheckBox::toggled, this,
                    [this, sender] { platform::guarded([this, sender] { On_Click(sender); }); });
    }
}

std::array<QLineEdit *, 12> TFParGen::addressEdits() const
{
    return {E_IP1, E_IP2, E_IP3, E_IP4, E_SM1, E_SM2, E_SM3, E_SM4, E_GAT1, E_GAT2, E_GAT3, E_GAT4};
}

// The board list is filled under a hold, so selecting its first item is not a user change.
// Collapse_Expand_Creation marks every group expanded before the first layout.
void TFParGen::FormCreate()
{
    L_SW_Code->setCaption(app::state().SW_Code);
    for (QGroupBox *box : m_groups)
        box->hide();
    {
        HeldHandlers hold(*this);
        CB_Select_Device->clear();
        CB_Select_Device->addItems(boardVariants(m_type));
        CB_Select_Device->setCurrentIndex(0);
    }
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::Set_Lang()
{
    HeldHandlers hold(*this);
    setWindowTitle(text(TextId::ParGenCaption));
    L_SW_Desc->setCaption(text(TextId::ParGenDescription));
    Btn_OK->setCaption(text(TextId::ParGenOk));
    Btn_Cancel->setCaption(text(TextId::ParGenCancel));

    GB_Select_Device->setTitle(text(TextId::ParGenSelectDeviceGroup));
    // The address group's title depends on the converter type.
    GB_Modbus_TCP_Slave->setTitle(text(addressGroupTitleText(m_type)));
    L_IP->setCaption(text(TextId::ParGenIpAddress));
    L_SM->setCaption(text(TextId::ParGenSubnetMask));
    CB_ModTCPs_EN_GAT->setText(text(TextId::ParGenGateway));
    L_Port->setCaption(text(TextId::ParGenPort));
    L_MTCPs_Conn_TO->setCaption(text(TextId::ParGenConnectionTimeout));

    GB_MBus->setTitle(text(TextId::ParGenMBusGroup));
    L_MBus_Baud->setCaption(text(TextId::ParGenMBusBaudrate));
    L_MBus_Parity->setCaption(text(TextId::ParGenMBusParity));
    L_MBus_Polls->setCaption(text(TextId::ParGenMBusPolls));
    L_MBus_Delay->setCaption(text(TextId::ParGenMBusCyclicDelay));
    L_MBus_NodeState1->setCaption(text(TextId::ParGenNodeStateLine1));
    L_MBus_NodeState2->setCaption(text(TextId::ParGenNodeStateLine2));
    QStringList polls = {text(TextId::ParGenPollsOnRequest), text(TextId::ParGenPollsCyclic)};
    // Only type 3 gets the third, passive item, which matches pollModeOfItem and itemOfPollMode.
    if (m_type == 3)
        polls << text(TextId::ParGenPollsPassive);
    refill(CB_MBus_Polls, polls);

    // The wired-present group has no hints (see makeGroup), so it is left out here.
    for (const G group : {G::SelectDevice, G::ModbusTcpSlave, G::MBus, G::ModbusSlave, G::WMBus}) {
        collapseButton(group)->setHint(text(TextId::ParGenCollapseHint));
        expandButton(group)->setHint(text(TextId::ParGenExpandHint));
    }

    GB_Modbus_Slave->setTitle(text(TextId::ParGenModbusSlaveGroup));
    L_Serial_Modbus_Slave->setCaption(text(TextId::ParGenModbusSlaveSerial));
    L_Baud_Modbus_Slave->setCaption(text(TextId::ParGenModbusSlaveBaudrate));
    L_Par_Modbus_Slave->setCaption(text(TextId::ParGenModbusSlaveParity));
    L_ID_Modbus_Slave->setCaption(text(TextId::ParGenModbusSlaveId));
    L_Protocol_Modbus_Slave->setCaption(text(TextId::ParGenModbusSlaveProtocol));
    L_ModSlave_StopBits->setCaption(text(TextId::ParGenModbusSlaveStopBits));

    GB_wMBus->setTitle(text(TextId::ParGenWirelessGroup));
    L_wMBus_Mode->setCaption(text(TextId::ParGenWirelessMode));
    L_wMBus_Radio_Channel->setCaption(text(TextId::ParGenWirelessRadioChannel));

    CB_MBus_Fix_CField->setText(text(TextId::ParGenFixCField));
    CB_MBus_Exception_Until_First_Read->setText(text(TextId::ParGenExceptionUntilFirstRead));
    L_MBus_ConvInFloatOpt->setCaption(text(TextId::ParGenFloatWordOrder));
    refill(CB_MBus_ConvInFloatOpt,
           {text(TextId::ParGenFloatLeastSignificantFirst), text(TextId::ParGenFloatMostSignificantFirst)});
}

// Starts from ParGenValues for the type. Elements that have no field here are left as that object
// holds them. The casts assume the encoding matches the widget: Index is a combo, Text a line
// edit, Flag a check box. Polls always reads CB_MBus_Polls, whichever field is mapped.
ParGenValues TFParGen::currentValues() const
{
    ParGenValues values(m_type);
    for (const ParGenElement &element : values.elements()) {
        const auto it = m_fields.find(element.name);
        if (it == m_fields.end())
            continue;
        QWidget *field = it->second;
        switch (element.encoding) {
        case ParGenEncoding::Index:
            values.setIndex(element.name, static_cast<QComboBox *>(field)->currentIndex());
            break;
        case ParGenEncoding::Text:
            values.setText(element.name, static_cast<QLineEdit *>(field)->text());
            break;
        case ParGenEncoding::Flag:
            values.setFlag(element.name, static_cast<QCheckBox *>(field)->isChecked());
            break;
        case ParGenEncoding::Polls:
            values.setPolls(pollModeOfItem(CB_MBus_Polls->currentIndex()));
            break;
        }
    }
    return values;
}

// Unlike FormCreate, this runs without a hold, so every field that changes fires On_Change or
// On_Click. FormShow clears Is_Change afterwards.
void TFParGen::showValues(const ParGenValues &values)
{
    for (const ParGenElement &element : values.elements()) {
        const auto it = m_fields.find(element.name);
        if (it == m_fields.end())
            continue;
        QWidget *field = it->second;
        switch (element.encoding) {
        case ParGenEncoding::Index:
            setComboIndex(static_cast<QComboBox *>(field), values.index(element.name));
            break;
        case ParGenEncoding::Text:
            static_cast<QLineEdit *>(field)->setText(values.text(element.name));
            break;
        case ParGenEncoding::Flag:
            static_cast<QCheckBox *>(field)->setChecked(values.flag(element.name));
            break;
        case ParGenEncoding::Polls:
            setComboIndex(CB_MBus_Polls, itemOfPollMode(values.polls()));
            break;
        }
    }
}

void TFParGen::FormShow()
{
    // If the file cannot be read, the dialog is not shown and the read error's message is passed
    // to abandonShowing.
    const ParGenReadResult read = readParGenFile(app::state().File_ParGen, m_type);
    if (read.error) {
        abandonShowing(read.error->message());
        return;
    }
    showValues(read.values);
    // showValues only signals when the polls index actually changes. The direct call makes sure
    // the polls rule also applies when the loaded choice equals the one already shown.
    On_Change(CB_MBus_Polls);
    // Loading ran the change handlers; only the user's own edits count.
    Is_Change = false;
    // Lays out again for the loaded board variant and wired-present choice. Through
    // applyFixedChoices, this also overrides loaded values that the type fixes.
    Move_GroupBoxs();
    // The dialog opens on its first field, not on a group's 11-pixel fold
    // button, whose focus rectangle would cover its sign.
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
}

void TFParGen::FormActivate()
{
    // Moves the window down so its top edge is at 0 when it starts above the screen's top edge.
    if (pos().y() < 0)
        move(pos().x(), 0);
}

bool TFParGen::event(QEvent *event)
{
    // The base handles the event first. Only then does an activation run FormActivate, whose
    // result does not affect the return value.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        platform::guarded([this] { FormActivate(); });
    return handled;
}

void TFParGen::On_Change(QObject *Sender)
{
    // Returns while any HeldHandlers scope is open, so changes the code makes itself are ignored.
    if (m_handlersHeld)
        return;
    Is_Change = true;
    // A different board variant can change which rows the layout shows.
    if (Sender == CB_Select_Device)
        Move_GroupBoxs();
    if (m_type == 4) {
        // The converter has one RS232 port: the two lines cannot both use it.
        HeldHandlers hold(*this);
        // Example: picking item 1 (the RS232 port) for the M-Bus line sets the Modbus slave line
        // back to item 0. The hold keeps that forced change from calling back in here.
        if (Sender == CB_MBus_Serial && CB_MBus_Serial->currentIndex() == 1)
            CB_Serial_Modbus_Slave->setCurrentIndex(0);
        else if (Sender == CB_Serial_Modbus_Slave && CB_Serial_Modbus_Slave->currentIndex() == 1)
            CB_MBus_Serial->setCurrentIndex(0);
    }
    // For types whose polls are fixed to cyclic, the wired-present choice changes the layout.
    if (Sender == CB_SD_Wire_Present_MBus && pollsFixedCyclic(m_type))
        Move_GroupBoxs();
    if (Sender == CB_MBus_Polls)
        applyPollsRule();
}

void TFParGen::On_Click(QObject *)
{
    if (m_handlersHeld)
        return;
    Is_Change = true;
}

// Only type 1 has this rule, and item 1 is the cyclic choice.
void TFParGen::applyPollsRule()
{
    // Answering with exceptions until the first reading only makes sense
    // while the meters are read cyclically.
    if (m_type == 1)
        CB_MBus_Exception_Until_First_Read->setEnabled(CB_MBus_Polls->currentIndex() == 1);
}

// Runs at every layout, so fixed choices are applied again after loading and after any change.
// Fixed-cyclic types get the cyclic item and a disabled list. Type 6 always has protocol item 0.
// The hold keeps these changes from setting Is_Change.
void TFParGen::applyFixedChoices()
{
    HeldHandlers hold(*this);
    if (pollsFixedCyclic(m_type)) {
        CB_MBus_Polls->setCurrentIndex(itemOfPollMode(PollMode::Cyclic));
        CB_MBus_Polls->setEnabled(false);
    }
    if (m_type == 6)
        CB_Protocol_Modbus_Slave->setCurrentIndex(0);
}

void TFParGen::IP_KeyPress(QObject *Sender, QChar &Key)
{
    const auto edits = addressEdits();
    // Key is handed on by reference, together with all twelve address edits.
    app::addressEditKeyPress({edits.begin(), edits.end()}, Sender, Key);
}

// Both buttons share one rectangle, and only one of them is visible at a time. Every group starts
// expanded.
void TFParGen::Collapse_Expand_Creation()
{
    for (const G group : AllParGenGroups) {
        m_choices.setExpanded(group, true);
        collapseButton(group)->setGeometry(CollapseButtonRect);
        expandButton(group)->setGeometry(CollapseButtonRect);
        collapseButton(group)->show();
        expandButton(group)->hide();
    }
}

void TFParGen::placeRow(const PlacedRow &placed)
{
    const int top = placed.top;
    // Fields sit FieldRaise pixels above the label's top so their text lines up. The case chosen
    // below assumes the row's vector has the widgets that case indexes.
    const int fieldTop = top - FieldRaise;
    const std::vector<QWidget *> &widgets = m_rowWidgets.at(placed.row);
    const auto labelBeside = [&](int fieldLeft, int fieldWidth) {
        widgets[0]->move(LabelLeft, top);
        widgets[1]->setGeometry(fieldLeft, fieldTop, fieldWidth, FieldHeight);
    };
    switch (placed.row) {
    case R::BoardVariant:
        widgets[0]->setGeometry(LabelLeft, fieldTop, SpanWidth, FieldHeight);
        break;
    case R::IpLabel:
    case R::SubnetLabel:
        widgets[0]->move(LabelLeft, top);
        break;
    case R::IpEdits:
    case R::SubnetEdits:
    case R::GatewayEdits:
        for (int i = 0; i < 4; ++i)
            widgets[i]->setGeometry(OctetLefts[i], fieldTop, OctetWidth, FieldHeight);
        for (int i = 0; i < 3; ++i) {
            QWidget *dot = widgets[4 + i];
            const int gapLeft = OctetLefts[i] + OctetWidth;
            // Each dot is centred in its gap. Example: for the first gap, gapLeft = 16 + 60 = 76
            // and the next octet starts at 82. A 4-pixel dot goes to 76 + (82 - 76 - 4) / 2 = 77.
            dot->move(gapLeft + (OctetLefts[i + 1] - gapLeft - dot->width()) / 2, top);
        }
        break;
    case R::GatewayCheck:
    case R::ExceptionUntilFirstRead:
        widgets[0]->setGeometry(LabelLeft, top - CheckBoxRaise, SpanWidth, CheckBoxHeight);
        break;
    case R::ConnectionTimeOut:
        // The timeout field takes the fourth octet's place and width (214, 60), so it lines up
        // with the last octet above.
        labelBeside(OctetLefts[3], OctetWidth);
        break;
    case R::MBusPolls:
    case R::MBusDelay:
    case R::WMBusChannel:
    case R::WiredMBusPresent:
        labelBeside(WideLabelFieldLeft, WideLabelFieldWidth);
        break;
    case R::NodeState:
        widgets[0]->move(LabelLeft, top);
        widgets[1]->move(LabelLeft, top + NodeStateSecondLine);
        widgets[2]->setGeometry(WideLabelFieldLeft, top + NodeStateEditDrop, WideLabelFieldWidth, FieldHeight);
        break;
    case R::FixCField:
        widgets[0]->setGeometry(LabelLeft, top - CheckBoxRaise, WideLabelFieldLeft - LabelLeft, CheckBoxHeight);
        widgets[1]->setGeometry(WideLabelFieldLeft, fieldTop, WideLabelFieldWidth, FieldHeight);
        break;
    case R::FloatOption:
        widgets[0]->move(LabelLeft, top);
        widgets[1]->setGeometry(LabelLeft, top + FloatListDrop, SpanWidth, FieldHeight);
        break;
    default:
        // Most label rows, such as port and the serial and Modbus slave settings: field at 82, 192
        // wide.
        labelBeside(FieldLeft, FieldWidth);
        break;
    }
}

void TFParGen::Move_GroupBoxs()
{
    // Item 1 of the wired-present list means M-Bus on wire is present.
    m_choices.boardVariant = CB_Select_Device->currentIndex();
    m_choices.wiredMBusPresent = CB_SD_Wire_Present_MBus->currentIndex() == 1;
    // Fixed choices are applied before the layout is computed, so the layout and the fields agree.
    applyFixedChoices();
    const ParGenDialogLayout layout = layoutParGenDialog(m_type, m_choices);

    // Only what changes is shown or hidden, so the focus stays where it is.
    QSet<QWidget *> shownRows;
    // Each widget is collected here, and its visibility is set once in the loop below. Calling
    // setVisible with an unchanged value does nothing.
    for (const PlacedGroup &placed : layout.groups) {
        QGroupBox *box = groupBox(placed.group);
        box->setGeometry(placed.rect);
        collapseButton(placed.group)->setVisible(placed.expanded);
        expandButton(placed.group)->setVisible(!placed.expanded);
        for (const PlacedRow &row : placed.rows) {
            placeRow(row);
            for (QWidget *w : m_rowWidgets.at(row.row))
                shownRows.insert(w);
        }
    }
    for (auto &[row, widgets] : m_rowWidgets)
        for (QWidget *w : widgets)
            w->setVisible(shownRows.contains(w));
    // A group the layout does not place is hidden together with its buttons.
    for (const G group : AllParGenGroups)
        groupBox(group)->setVisible(layout.find(group) != nullptr);

    Btn_OK->setGeometry(layout.okButton);
    Btn_Cancel->setGeometry(layout.cancelButton);
    setClientSize(layout.client);
    followLayoutWithTab(layout);
}

void TFParGen::followLayoutWithTab(const ParGenDialogLayout &layout)
{
    // The groups stand in a different order for each type: Tab follows
    // what the user sees, top to bottom.
    QWidget *previous = nullptr;
    // Widgets without Tab focus, such as labels, are skipped, and chain reports whether the widget
    // joined. Disabled widgets still join the chain.
    const auto chain = [&previous](QWidget *w) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            return false;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
        return true;
    };
    m_firstField = nullptr;
    for (const PlacedGroup &placed : layout.groups) {
        // The visible fold button of each group comes first in the chain, but it is never taken as
        // the first field.
        chain(placed.expanded ? collapseButton(placed.group) : expandButton(placed.group));
        for (const PlacedRow &row : placed.rows)
            for (QWidget *w : m_rowWidgets.at(row.row))
                if (chain(w) && !m_firstField && w->isEnabled())
                    m_firstField = w;
    }
    chain(Btn_OK);
    chain(Btn_Cancel);
}

ParGenGroup TFParGen::groupOfButton(QObject *button) const
{
    for (const G group : AllParGenGroups)
        if (button == collapseButton(group) || button == expandButton(group))
            return group;
    // Only reached when the sender is neither button of any group. The callers run inside
    // platform::guarded.
    throw platform::Error(QStringLiteral("Unknown group button"));
}

void TFParGen::Btn_GB_Collapse(QObject *Sender)
{
    platform::guarded([&] {
        m_choices.setExpanded(groupOfButton(Sender), false);
        Move_GroupBoxs();
    });
}

void TFParGen::Btn_GB_Expande(QObject *Sender)
{
    platform::guarded([&] {
        m_choices.setExpanded(groupOfButton(Sender), true);
        Move_GroupBoxs();
    });
}

void TFParGen::focusField(const QString &element)
{
    const auto it = m_fields.find(element);
    // Unknown, hidden or disabled fields are left alone. Selecting a line edit's text lets the
    // user retype it at once.
    if (it == m_fields.end() || !it->second->isVisible() || !it->second->isEnabled())
        return;
    it->second->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(it->second))
        e->selectAll();
}

bool TFParGen::Controllo_Dati()
{
    // Only the first refusal is reported. Its message is shown, and the focus moves to the field
    // it names.
    const std::optional<ParGenRefusal> refusal = firstParGenRefusal(currentValues());
    if (!refusal)
        return true;
    platform::showError(text(refusal->text));
    focusField(refusal->element);
    return false;
}

void TFParGen::Btn_OKClick(QObject *)
{
    platform::guarded([this] {
        // The dialog stays open when no configuration is open, when the data is refused or when
        // writing fails. It closes with mrOk only after a successful write.
        if (!app::requireOpenConfiguration() || !Controllo_Dati())
            return;
        if (const std::optional<FileError> error = writeParGenFile(app::state().File_ParGen, currentValues())) {
            platform::showError(error->message());
            return;
        }
        done(platform::mrOk);
    });
}

void TFParGen::Btn_CancelClick(QObject *)
{
    platform::guarded([this] {
        // Without changes by the user, Cancel closes at once. With changes, answering No keeps the
        // dialog open.
        if (Is_Change && !platform::askConfirmationYesNo(text(TextId::ParGenExitWithoutSaving)))
            return;
        done(platform::mrCancel);
    });
}

// Escape and other rejects go through the same question as the Cancel button.
void TFParGen::reject() { Btn_CancelClick(Btn_Cancel); }

// The title bar's close button leaves as Cancel does, but without the
// question: the user asked the window itself to go.
void TFParGen::closeEvent(QCloseEvent *event)
{
    event->accept();
    done(platform::mrCancel);
}

app::StepHandler generalParametersStep(int converterType)
{
    // One StepDialog is created per step handler and shared by every call of the returned handler.
    // Its of() receives the main window and a factory that builds a TFParGen owned by that window.
    auto dialog = std::make_shared<app::StepDialog<TFParGen>>();
    return [dialog, converterType](QWidget &mainWindow) {
        if (!app::requireOpenConfiguration())
            return;
        platform::execModal(
            dialog->of(mainWindow, [&](QWidget &owner) { return new TFParGen(converterType, &owner); }));
    };
}

} // namespace project
