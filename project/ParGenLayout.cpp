/*
 * Decides, per converter type, which dialog groups show and which rows each holds, then turns that
 * plan into pixel rectangles. parGenPlan dispatches on the type to one plan function.
 * layoutParGenDialog walks the plan top to bottom, placing the rows of expanded groups with
 * nextRowTop and sizing each group from its last row's rowBottom, while collapsed groups get the
 * fixed title height. The OK and Cancel buttons and the client size follow from the bottom of the
 * last group. Each group's expanded state lives in ParGenLayoutChoices, reached through one member
 * pointer per group.
 */
#include "project/ParGenLayout.h"

#include "project/ParGenElements.h"

namespace project {
namespace {

using G = ParGenGroup;
using R = ParGenRow;

bool isLyxa(int type) { return type == 1 || type == 1001; }
bool isKvoz(int type) { return type == 2 || type == 3; }
bool isRhuv(int type) { return type == 7 || type == 1007; }

const std::vector<R> addressRows = {R::IpLabel,     R::IpEdits,      R::SubnetLabel,
                                    R::SubnetEdits, R::GatewayCheck, R::GatewayEdits};
const std::vector<R> pollingRows = {R::MBusBaud, R::MBusParity, R::MBusPolls, R::MBusDelay};
const std::vector<R> slaveRows = {R::SlaveSerial,   R::SlaveBaud, R::SlaveParity,
                                  R::SlaveStopBits, R::SlaveId,   R::SlaveProtocol};

// Takes the base list by value, so the shared row lists above stay unchanged when a plan appends
// rows.
std::vector<R> joined(std::vector<R> rows, std::initializer_list<R> more)
{
    rows.insert(rows.end(), more);
    return rows;
}

// The wireless models' wired side: without wired meters only what the
// wireless side uses too.
std::vector<R> wirelessModelMBusRows(const ParGenLayoutChoices &choices)
{
    // Without wired meters the four polling rows drop out, and only NodeState and FloatOption
    // stay.
    if (!choices.wiredMBusPresent)
        return {R::NodeState, R::FloatOption};
    return joined(pollingRows, {R::NodeState, R::FloatOption});
}

} // namespace

ParGenPlan RePosition_Objects_Lyxa(const ParGenLayoutChoices &choices)
{
    // Only the board with Ethernet keeps idle connections open.
    std::vector<R> address = joined(addressRows, {R::Port});
    if (isEthernetBoard(choices.boardVariant))
        address.push_back(R::ConnectionTimeOut);
    return {{G::SelectDevice, {R::BoardVariant}},
            {G::ModbusTcpSlave, address},
            {G::MBus, joined(pollingRows, {R::NodeState, R::FixCField, R::ExceptionUntilFirstRead, R::FloatOption})}};
}

ParGenPlan RePosition_Objects_Kvoz(int type, const ParGenLayoutChoices &choices)
{
    // A board that isEthernetBoard rejects gets no address group and only the polling rows under
    // M-Bus; the other branch adds extra M-Bus rows and puts the address group last.
    if (!isEthernetBoard(choices.boardVariant))
        return {{G::SelectDevice, {R::BoardVariant}}, {G::ModbusSlave, slaveRows}, {G::MBus, pollingRows}};
    std::vector<R> mbus = joined(pollingRows, {R::NodeState});
    // FixCField shows for type 2 only; type 3 goes from NodeState straight to FloatOption.
    if (type == 2)
        mbus.push_back(R::FixCField);
    mbus.push_back(R::FloatOption);
    return {{G::SelectDevice, {R::BoardVariant}},
            {G::ModbusSlave, slaveRows},
            {G::MBus, mbus},
            {G::ModbusTcpSlave, addressRows}};
}

ParGenPlan RePosition_Objects_Mzul()
{
    return {{G::ModbusSlave, slaveRows},
            {G::MBus, {R::MBusSerial, R::MBusBaud, R::MBusParity, R::MBusPolls, R::MBusDelay}}};
}

ParGenPlan RePosition_Objects_Pwoj()
{
    // The line is always RS232 on this model.
    return {{G::ModbusSlave, {R::SlaveBaud, R::SlaveParity, R::SlaveStopBits, R::SlaveId, R::SlaveProtocol}},
            {G::MBus, pollingRows}};
}

ParGenPlan RePosition_Objects_Qyre(const ParGenLayoutChoices &choices)
{
    // Speaks Modbus RTU only.
    return {{G::SelDevWirePresent, {R::WiredMBusPresent}},
            {G::ModbusSlave, {R::SlaveSerial, R::SlaveBaud, R::SlaveParity, R::SlaveStopBits, R::SlaveId}},
            {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
            {G::MBus, wirelessModelMBusRows(choices)},
            {G::ModbusTcpSlave, addressRows}};
}

ParGenPlan RePosition_Objects_Rhuv(const ParGenLayoutChoices &choices)
{
    return {{G::SelDevWirePresent, {R::WiredMBusPresent}},
            {G::ModbusTcpSlave, joined(addressRows, {R::Port, R::ConnectionTimeOut})},
            {G::WMBus, {R::WMBusMode, R::WMBusChannel}},
            {G::MBus, wirelessModelMBusRows(choices)}};
}

ParGenPlan parGenPlan(int type, const ParGenLayoutChoices &choices)
{
    if (isLyxa(type))
        return RePosition_Objects_Lyxa(choices);
    if (isKvoz(type))
        return RePosition_Objects_Kvoz(type, choices);
    if (type == 4)
        return RePosition_Objects_Mzul();
    if (type == 5)
        return RePosition_Objects_Pwoj();
    if (type == 6)
        return RePosition_Objects_Qyre(choices);
    if (isRhuv(type))
        return RePosition_Objects_Rhuv(choices);
    return {};
}

namespace {

// Both select groups, and any group without rows, take the fixed SelectGroupHeight. Otherwise the
// height is the last row's bottom plus the margin: for the four polling rows the tops run 24, 58,
// 92, 126, the last bottom is 126 - 3 + 21 = 144, so the group is 144 + 15 = 159.
int expandedHeight(ParGenGroup group, const std::vector<R> &rows)
{
    if (group == G::SelectDevice || group == G::SelDevWirePresent || rows.empty())
        return SelectGroupHeight;
    int top = FirstRowTop;
    int bottom = 0;
    for (const R row : rows) {
        bottom = rowBottom(row, top);
        top = nextRowTop(row, top);
    }
    return bottom + GroupBottomMargin;
}

} // namespace

// Returns a member pointer, so isExpanded and setExpanded share one switch; SelDevWirePresent and
// any value outside the enumerators reach the last flag.
bool ParGenLayoutChoices::*ParGenLayoutChoices::expandedFlag(ParGenGroup group)
{
    switch (group) {
    case G::SelectDevice:
        return &ParGenLayoutChoices::GB_Select_Device_Visible;
    case G::ModbusTcpSlave:
        return &ParGenLayoutChoices::GB_Modbus_TCP_Slave_Visible;
    case G::MBus:
        return &ParGenLayoutChoices::GB_MBus_Visible;
    case G::ModbusSlave:
        return &ParGenLayoutChoices::GB_Modbus_Slave_Visible;
    case G::WMBus:
        return &ParGenLayoutChoices::GB_wMBus_Visible;
    case G::SelDevWirePresent:
        break;
    }
    return &ParGenLayoutChoices::GB_Sel_Dev_Wire_Present_Visible;
}

ParGenGroup groupOfRow(ParGenRow row)
{
    switch (row) {
    case R::BoardVariant:
        return G::SelectDevice;
    case R::IpLabel:
    case R::IpEdits:
    case R::SubnetLabel:
    case R::SubnetEdits:
    case R::GatewayCheck:
    case R::GatewayEdits:
    case R::Port:
    case R::ConnectionTimeOut:
        return G::ModbusTcpSlave;
    case R::MBusSerial:
    case R::MBusBaud:
    case R::MBusParity:
    case R::MBusPolls:
    case R::MBusDelay:
    case R::NodeState:
    case R::FixCField:
    case R::ExceptionUntilFirstRead:
    case R::FloatOption:
        return G::MBus;
    case R::SlaveSerial:
    case R::SlaveBaud:
    case R::SlaveParity:
    case R::SlaveStopBits:
    case R::SlaveId:
    case R::SlaveProtocol:
        return G::ModbusSlave;
    case R::WMBusMode:
    case R::WMBusChannel:
        return G::WMBus;
    case R::WiredMBusPresent:
        return G::SelDevWirePresent;
    }
    // Reached only for a value outside the enumerators.
    return G::SelectDevice;
}

// A lone label ends its height below top, a check box starts 2 above top and a field beside a
// label 3 above; NodeState's edit hangs by its second line and FloatOption's list sits under its
// label. Example: MBusBaud at 24 ends at 24 - 3 + 21 = 42.
int rowBottom(ParGenRow row, int top)
{
    switch (row) {
    case R::IpLabel:
    case R::SubnetLabel:
        return top + LabelHeight;
    case R::GatewayCheck:
    case R::ExceptionUntilFirstRead:
        return top - CheckBoxRaise + CheckBoxHeight;
    case R::NodeState:
        return top + NodeStateEditDrop + FieldHeight;
    case R::FloatOption:
        return top + FloatListDrop + FieldHeight;
    default:
        return top - FieldRaise + FieldHeight;
    }
}

// Two-line rows push the next row down by their extra line: NodeState at 160 gives 160 + 19 + 34 =
// 213, while a single-line row at 160 gives 194.
int nextRowTop(ParGenRow row, int top)
{
    switch (row) {
    case R::NodeState:
        return top + NodeStateSecondLine + RowPitch;
    case R::FloatOption:
        return top + FloatListDrop + RowPitch;
    default:
        return top + RowPitch;
    }
}

ParGenDialogLayout layoutParGenDialog(int type, const ParGenLayoutChoices &choices)
{
    ParGenDialogLayout layout;
    int top = FirstGroupTop;
    // bottom starts one gap above the first group, so with no groups the buttons land at 64 + 13 =
    // 77 and the client height is 64 + 54 = 118.
    int bottom = FirstGroupTop - GroupGap;
    for (const auto &[group, rows] : parGenPlan(type, choices)) {
        // A collapsed group keeps an empty row list and the fixed CollapsedHeight.
        PlacedGroup placed{group, {}, choices.isExpanded(group), {}};
        int height = CollapsedHeight;
        if (placed.expanded) {
            // Walks the same top sequence as expandedHeight, so the stored row tops agree with the
            // group height computed from them.
            int rowTop = FirstRowTop;
            for (const R row : rows) {
                placed.rows.push_back({row, rowTop});
                rowTop = nextRowTop(row, rowTop);
            }
            height = expandedHeight(group, rows);
        }
        // Groups stack with a gap between them: a collapsed first group spans 70 to 96 and the
        // next one starts at 102.
        placed.rect = QRect(GroupLeft, top, GroupWidth, height);
        bottom = top + height;
        top = bottom + GroupGap;
        layout.groups.push_back(std::move(placed));
    }
    // The buttons and client height hang from the last group's bottom, not from top, so the gap
    // after the last group is not counted.
    const int buttonsTop = bottom + ButtonsBelowGroups;
    layout.okButton = QRect(QPoint(OkButtonLeft, buttonsTop), DialogButtonSize);
    layout.cancelButton = QRect(QPoint(CancelButtonLeft, buttonsTop), DialogButtonSize);
    layout.client = QSize(ClientWidth, bottom + ClientBelowGroups);
    return layout;
}

const PlacedGroup *ParGenDialogLayout::find(ParGenGroup group) const
{
    for (const PlacedGroup &placed : groups)
        if (placed.group == group)
            return &placed;
    return nullptr;
}

app::TextId addressGroupTitleText(int type)
{
    if (isKvoz(type))
        return app::TextId::ParGenEthernetBoardGroup;
    if (type == 6)
        return app::TextId::ParGenEthernetGroup;
    return app::TextId::ParGenModbusTcpSlaveGroup;
}

bool pollsFixedCyclic(int type) { return type == 6 || isRhuv(type); }

} // namespace project
