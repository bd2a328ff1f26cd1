/*
 * Validates a network editor's nodes and variables before they are stored: node addresses,
 * wireless meter identities, value ranges, and overlaps between the Modbus registers that nodes
 * and variables publish into. A Span stands for a run of consecutive registers. takenBy gives the
 * runs an existing variable occupies, and firstRegisterClash walks enabled nodes and their enabled
 * variables, returning the message for the first overlap. nodeFieldRefusals and
 * variableFieldRefusal check typed field values in a fixed order and stop at the first value out
 * of range. Check_Added_Nodes and Check_Added_Node_IDs check a batch of nodes against the network
 * and against the nodes added before them.
 */
#include "project/NetworkChecks.h"

#include "app/ConverterType.h"
#include "app/Language.h"
#include "platform/IntText.h"
#include "platform/QuotedValue.h"
#include "project/TypedFields.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace project {
namespace {

using app::text;
using app::TextId;

constexpr std::int32_t MaxRegister = MaxModbusRegister;
// The highest year register that still leaves room for the whole time-point run. With year +
// TimePointRegisterCount - 1 <= MaxRegister, the last time-point register never passes the highest
// register.
constexpr std::int32_t MaxTimePointYear = MaxRegister - (TimePointRegisterCount - 1);

// Two node registers clash when both are in use and equal.
bool clash(std::int32_t a, std::int32_t b) { return a > 0 && b > 0 && a == b; }

// Consecutive registers; empty when count is 0.
struct Span {
    // 64-bit fields so that first + count cannot overflow near the highest register.
    std::int64_t first = 0;
    std::int64_t count = 0;

    static Span of(std::int64_t first, std::int64_t count) { return {first, count}; }
    // One register, in use only above 0.
    static Span single(std::int32_t reg) { return reg > 0 ? Span{reg, 1} : Span{}; }
    bool empty() const { return count <= 0; }
    // For example first 100 and count 2 give 101.
    std::int64_t last() const { return first + count - 1; }
    // Closed ranges. {100, 2} and {101, 1} overlap, {100, 2} and {102, 1} do not, and an empty
    // span overlaps nothing.
    bool overlaps(const Span &other) const
    {
        return !empty() && !other.empty() && first <= other.last() && other.first <= last();
    }
};

// A wireless node's key bytes, each refused in its own words.
constexpr TextId KeyByteRangeTexts[] = {
    TextId::NetworkErrorKeyByte1Range,  TextId::NetworkErrorKeyByte2Range,  TextId::NetworkErrorKeyByte3Range,
    TextId::NetworkErrorKeyByte4Range,  TextId::NetworkErrorKeyByte5Range,  TextId::NetworkErrorKeyByte6Range,
    TextId::NetworkErrorKeyByte7Range,  TextId::NetworkErrorKeyByte8Range,  TextId::NetworkErrorKeyByte9Range,
    TextId::NetworkErrorKeyByte10Range, TextId::NetworkErrorKeyByte11Range, TextId::NetworkErrorKeyByte12Range,
    TextId::NetworkErrorKeyByte13Range, TextId::NetworkErrorKeyByte14Range, TextId::NetworkErrorKeyByte15Range,
    TextId::NetworkErrorKeyByte16Range,
};
// One refusal text per key byte. The build fails if the key count changes without the list.
static_assert(std::size(KeyByteRangeTexts) == std::tuple_size_v<decltype(NodeFields::wKey)>);

// A register of 0 or less means no value registers. Otherwise the run is at least one register
// long, even if count is 0.
Span valueSpan(std::int32_t reg, int count) { return reg > 0 ? Span::of(reg, std::max(count, 1)) : Span{}; }
Span timePointSpan(std::int32_t year) { return year > 0 ? Span::of(year, TimePointRegisterCount) : Span{}; }

// The registers a variable already in the network takes. A variable with
// six time-point registers takes them from its year register as it stands.
struct TakenRegisters {
    Span value;
    Span scale;
    Span timePoint;
};

// The value run starts at Modbus_Register and is valueRegisterCount long, and the scale is one
// register. The time-point run counts only when TP_Mod_Regs is set.
TakenRegisters takenBy(const TVariabile &variable)
{
    TakenRegisters taken;
    taken.value = valueSpan(variable.Modbus_Register, valueRegisterCount(variable));
    taken.scale = Span::single(variable.Modbus_Scale);
    if (variable.TP_Mod_Regs)
        taken.timePoint = Span::of(variable.TP_Mod_Year, TimePointRegisterCount);
    return taken;
}

// The element's description is quoted between the two halves of the message.
QString nodeMessage(const NodeClashTexts &texts, const TNodo &node)
{
    return text(texts.before) + platform::quotedValue(node.Description) + text(texts.after);
}

QString variableMessage(const VariableClashTexts &texts, const TNodo &node, const TVariabile &variable)
{
    return text(texts.before) + platform::quotedValue(node.Description) + text(texts.between)
           + platform::quotedValue(variable.Description) + text(texts.after);
}

// Compares the claimed runs with one node's own registers: node state, ident number and, for the
// wireless node type only, RSSI. The checks run in the order listed, and the first overlap's
// message is returned.
std::optional<QString> nodeRegisterClash(const TNodo &node, const Span &value, const Span &scale, const Span &timePoint)
{
    const Span state = Span::single(node.Node_State);
    const Span ident = Span::single(node.Ident_Num);
    const Span rssi = node.MBus_Type == WirelessNodeType ? Span::single(node.RSSI) : Span{};
    struct Check {
        const Span &mine;
        const Span &theirs;
        NodeClashTexts texts;
    };
    const Check checks[] = {
        {value, state, ClashRegisterOnNodeState},
        {value, ident, ClashRegisterOnIdentNumber},
        {value, rssi, ClashRegisterOnRssi},
        {scale, state, ClashScaleOnNodeState},
        {scale, ident, ClashScaleOnIdentNumber},
        {scale, rssi, ClashScaleOnRssi},
        {timePoint, state, ClashTimePointOnNodeState},
        {timePoint, ident, ClashTimePointOnIdentNumber},
        {timePoint, rssi, ClashTimePointOnRssi},
    };
    for (const Check &check : checks)
        if (check.mine.overlaps(check.theirs))
            return nodeMessage(check.texts, node);
    return std::nullopt;
}

// Compares the claimed runs with the registers that an existing variable takes, each of the three
// against each of the three. The first overlap in the listed order picks the message.
std::optional<QString> variableRegisterClash(const TNodo &node, const TVariabile &variable, const Span &value,
                                             const Span &scale, const Span &timePoint)
{
    const TakenRegisters taken = takenBy(variable);
    struct Check {
        const Span &mine;
        const Span &theirs;
        VariableClashTexts texts;
    };
    const Check checks[] = {
        {value, taken.value, ClashRegisterOnRegister},
        {value, taken.scale, ClashRegisterOnScale},
        {value, taken.timePoint, ClashRegisterOnTimePoint},
        {scale, taken.value, ClashScaleOnRegister},
        {scale, taken.scale, ClashScaleOnScale},
        {scale, taken.timePoint, ClashScaleOnTimePoint},
        {timePoint, taken.value, ClashTimePointOnRegister},
        {timePoint, taken.scale, ClashTimePointOnScale},
        {timePoint, taken.timePoint, ClashTimePointOnTimePoint},
    };
    for (const Check &check : checks)
        if (check.mine.overlaps(check.theirs))
            return variableMessage(check.texts, node, variable);
    return std::nullopt;
}

// Needs both a wireless converter type and the wireless node type. A wireless-type node under a
// wired converter counts as wired.
bool isWirelessNode(const TNodo &node, int converterType)
{
    return app::Is_Wireless_Type(converterType) && node.MBus_Type == WirelessNodeType;
}

// Read by the same rule the compiler uses, so two texts that the compiler takes as one meter
// compare equal here.
netxml::WirelessMeterAddress meterAddressOf(const TNodo &node)
{
    return netxml::wirelessMeterAddress(node.wMBus_ManID, node.wMBus_Add, node.wMBus_Ver, node.wMBus_DevType);
}

// The address type must match first. Type 0 then compares the primary address and any other type
// the secondary one: a node of type 1 with Node_Sec 12345678 matches (12345678, 1) but not
// (12345678, 0).
bool addressMatches(const TNodo &node, std::int32_t ID, int type_ID)
{
    if (node.Node_ID_Type != type_ID)
        return false;
    return (type_ID == 0 ? node.Node_Pri : node.Node_Sec) == ID;
}

// The first clash of the spans with the enabled nodes' registers and their
// enabled variables, in network order. ownNode's registers are passed over
// (the node whose registers are claimed), never its variables.
std::optional<QString> firstRegisterClash(const TNodoList &nodes, const Span &value, const Span &scale,
                                          const Span &timePoint, NetworkSelection excluded, int ownNode)
{
    for (int i = 0; i < int(nodes.size()); ++i) {
        const TNodo &node = nodes[size_t(i)];
        // Only Enable equal to exactly 1 takes part. A disabled node's variables are passed over
        // along with its own registers.
        if (node.Enable != 1)
            continue;
        if (i != ownNode)
            if (auto message = nodeRegisterClash(node, value, scale, timePoint))
                return message;
        for (int j = 0; j < int(node.Var_List.size()); ++j) {
            const TVariabile &variable = node.Var_List[size_t(j)];
            // Disabled variables are skipped, and so is the one variable named by excluded, which
            // is usually the variable being edited.
            if (!variable.Enable || (excluded.node == i && excluded.variable == j))
                continue;
            if (auto message = variableRegisterClash(node, variable, value, scale, timePoint))
                return message;
        }
    }
    return std::nullopt;
}

} // namespace

// The node being modified and all wireless nodes are passed over. The message tells whether the
// address belongs to the selected node or to another one.
std::optional<QString> Check_Node_ID(const TNodoList &nodes, std::int32_t ID, int type_ID,
                                     const NodeCheckContext &context)
{
    for (int i = 0; i < int(nodes.size()); ++i) {
        const TNodo &node = nodes[size_t(i)];
        if (context.modifiedNode == i || isWirelessNode(node, context.converterType))
            continue;
        if (addressMatches(node, ID, type_ID))
            return text(i == context.selectedNode ? TextId::NetworkErrorIdInUseBySelectedNode
                                                  : TextId::NetworkErrorIdInUseByOtherNode);
    }
    return std::nullopt;
}

// Only wireless nodes are compared, all four parts at once, and the node being modified is passed
// over.
std::optional<QString> Check_Meter_Address(const TNodoList &nodes, const netxml::WirelessMeterAddress &meter,
                                           const NodeCheckContext &context)
{
    // The converter tells its meters apart by these four: a second node of
    // one meter would read it twice and publish its values in two places.
    for (int i = 0; i < int(nodes.size()); ++i) {
        const TNodo &node = nodes[size_t(i)];
        if (context.modifiedNode != i && isWirelessNode(node, context.converterType) && meterAddressOf(node) == meter)
            return text(TextId::NetworkErrorMeterInUse);
    }
    return std::nullopt;
}

// Like Check_Node_ID but skips only wireless nodes, so the node being edited is not passed over,
// and it gives a single message.
std::optional<QString> Check_Node_ID2(const TNodoList &nodes, std::int32_t ID, int type_ID, int converterType)
{
    for (const TNodo &node : nodes)
        if (!isWirelessNode(node, converterType) && addressMatches(node, ID, type_ID))
            return text(TextId::NetworkErrorIdInUse);
    return std::nullopt;
}

// Registers are 16 bits wide. Float conversion or forced 32 bits take two registers whatever the
// dimension. For a variable length, Length bytes take (Length + 1) / 2 registers: Length 5 takes
// 3, and Length 0 or less takes 1. The 64-bit sum keeps the largest Length from overflowing.
int valueRegisterCount(const TVariabile &variable)
{
    int count = 1;
    if (variable.Conv_Float || variable.Force_Int32)
        count = 2;
    else if (variable.Dimension == 2 || variable.Dimension == 4 || variable.Dimension == 6)
        count = 2; // 32 bits, 24 bits, 32-bit real
    else if (variable.Dimension == 3)
        count = 4; // 64 bits
    else if (variable.Dimension == 5)
        count = 3; // 48 bits
    else if (variable.Dimension == VariableLengthDimension)
        count = variable.Length > 0 ? int((std::int64_t(variable.Length) + 1) / 2) : 1;
    return std::max(count, 1);
}

// timePoint is passed in because whether a time-point run is claimed depends on the caller, not on
// the variable alone.
RegisterClaim registerClaimOf(const TVariabile &variable, std::int32_t timePoint)
{
    RegisterClaim claim;
    claim.modbusRegister = variable.Modbus_Register;
    claim.valueRegisters = valueRegisterCount(variable);
    claim.scale = variable.Modbus_Scale;
    claim.timePoint = timePoint;
    return claim;
}

// ownNode is -1, so the claim meets the registers of every enabled node and all their enabled
// variables except excluded.
std::optional<QString> Check_Registers(const TNodoList &nodes, const RegisterClaim &claim, NetworkSelection excluded)
{
    return firstRegisterClash(nodes, valueSpan(claim.modbusRegister, claim.valueRegisters), Span::single(claim.scale),
                              timePointSpan(claim.timePoint), excluded, -1);
}

// Each of the three registers is checked as one register with no scale or time-point run, and the
// first clash is returned. ownNode passes over that node's own registers but not its variables, so
// its variables still count.
std::optional<QString> Check_Node_Registers(const TNodoList &nodes, const NodeRegisters &registers,
                                            std::optional<int> ownNode)
{
    // Each of the node's registers is one Modbus register that nothing else may publish into.
    for (const std::int32_t reg : {registers.nodeState, registers.identNum, registers.rssi})
        if (auto message = firstRegisterClash(nodes, Span::single(reg), {}, {}, {}, ownNode.value_or(-1)))
            return message;
    return std::nullopt;
}

// Counts every node and variable, whether enabled or not, including Manufacturer_Spec and
// Access_Number, which the clash checks leave out. An empty network gives 1. A variable at 100
// with Dimension 3 takes 100 to 103 and gives 104. The result never exceeds MaxModbusRegister.
std::int32_t firstFreeRegister(const TNodoList &nodes)
{
    std::int64_t last = 0;
    const auto take = [&last](const Span &span) {
        if (!span.empty())
            last = std::max(last, span.last());
    };
    for (const TNodo &node : nodes) {
        for (const std::int32_t reg :
             {node.Node_State, node.Ident_Num, node.RSSI, node.Manufacturer_Spec, node.Access_Number})
            take(Span::single(reg));
        for (const TVariabile &variable : node.Var_List) {
            const TakenRegisters taken = takenBy(variable);
            take(taken.value);
            take(taken.scale);
            take(taken.timePoint);
        }
    }
    return std::int32_t(std::min<std::int64_t>(last + 1, MaxModbusRegister));
}

std::optional<QString> Check_Added_Nodes(const TNodoList &network, const TNodoList &added)
{
    // The network as it grows with each accepted node, so later added nodes are checked against
    // earlier ones.
    TNodoList grown = network;
    grown.reserve(network.size() + added.size());
    for (const TNodo &node : added) {
        // A disabled added node is not checked, but it is still appended below.
        if (node.Enable == 1) {
            const NodeRegisters own{node.Node_State, node.Ident_Num,
                                    node.MBus_Type == WirelessNodeType ? node.RSSI : 0};
            if (auto clash = Check_Node_Registers(grown, own))
                return clash;
            for (const TVariabile &variable : node.Var_List)
                if (variable.Enable)
                    if (auto clash = Check_Registers(
                            grown, registerClaimOf(variable, variable.TP_Mod_Regs ? variable.TP_Mod_Year : 0)))
                        return clash;
        }
        // Appended only after its own checks, so a node never meets itself.
        grown.push_back(node);
    }
    return std::nullopt;
}

// Wired nodes compare by address type and address, and wireless nodes compare by meter identity.
// The two kinds are never compared with each other. The network is searched before the earlier
// added nodes, so a holder in the network is named first.
std::optional<QString> Check_Added_Node_IDs(const TNodoList &network, const TNodoList &added, int converterType)
{
    // Each added node meets the network and the nodes added before it.
    for (auto node = added.begin(); node != added.end(); ++node) {
        const bool wireless = isWirelessNode(*node, converterType);
        const std::int32_t ID = node->Node_ID_Type == 0 ? node->Node_Pri : node->Node_Sec;
        const netxml::WirelessMeterAddress meter = meterAddressOf(*node);
        const auto holds = [&](const TNodo &held) {
            if (isWirelessNode(held, converterType) != wireless)
                return false;
            return wireless ? meterAddressOf(held) == meter : addressMatches(held, ID, node->Node_ID_Type);
        };
        const TNodo *holder = nullptr;
        if (const auto found = std::find_if(network.begin(), network.end(), holds); found != network.end())
            holder = &*found;
        else if (const auto earlier = std::find_if(added.begin(), node, holds); earlier != node)
            holder = &*earlier;
        if (!holder)
            continue;
        // The added node's description comes first and the holder's second, matching the messages'
        // arguments.
        const QString names[] = {platform::quotedValue(node->Description), platform::quotedValue(holder->Description)};
        if (wireless)
            return text(TextId::ScanErrorMeterInUse).arg(meter.addressText(), names[0], names[1]);
        return text(TextId::ScanErrorIdInUse).arg(ID).arg(names[0], names[1]);
    }
    return std::nullopt;
}

// A value out of range or two equal registers end the check at once, returning the refusals
// gathered so far plus that one. An address or meter already in use and a register clash with the
// network are added to the list, and checking goes on. An empty list means the fields are
// accepted.
QStringList nodeFieldRefusals(const NodeFields &fields, const TNodoList &nodes, const NodeCheckContext &context)
{
    QStringList refusals;
    // Returns a copy of the list, so each early return hands back everything gathered up to that
    // point.
    auto refuse = [&](TextId refusal) {
        refusals << text(refusal);
        return refusals;
    };

    std::int32_t nodeState = 0;
    std::int32_t ident = 0;
    std::int32_t rssi = 0;
    if (isWirelessNodeFields(fields, context.converterType)) {
        if (!inRange(typedNumber(fields.wManId), 0, 0xFFFF))
            return refuse(TextId::NetworkErrorManufacturerIdRange);
        if (!inRange(typedNumber64(fields.wAddress), 0, 0xFFFFFFFFLL))
            return refuse(TextId::NetworkErrorWirelessAddressRange);
        if (!inRange(typedNumber(fields.wVersion), 0, 255))
            return refuse(TextId::NetworkErrorVersionRange);
        if (!inRange(typedNumber(fields.wDevType), 0, 255))
            return refuse(TextId::NetworkErrorDeviceTypeRange);
        // A meter in use is told, and the other fields are still checked.
        if (auto inUse = Check_Meter_Address(
                nodes, netxml::wirelessMeterAddress(fields.wManId, fields.wAddress, fields.wVersion, fields.wDevType),
                context))
            refusals << *inUse;
        // Key bytes are checked only when the key is enabled, so a disabled key may hold any text.
        if (fields.wKeyEnable)
            for (int byte = 0; byte < int(fields.wKey.size()); ++byte)
                if (!inRange(typedNumber(fields.wKey[size_t(byte)]), 0, 255))
                    return refuse(KeyByteRangeTexts[size_t(byte)]);
        nodeState = typedNumber(fields.wNodeState);
        if (!inRange(nodeState, 0, MaxRegister))
            return refuse(TextId::NetworkErrorNodeStateRange);
        ident = typedNumber(fields.wIdentNum);
        if (!inRange(ident, 0, MaxRegister))
            return refuse(TextId::NetworkErrorIdentNumberRange);
        rssi = typedNumber(fields.wRssi);
        if (!inRange(rssi, 0, MaxRegister))
            return refuse(TextId::NetworkErrorRssiRange);
        const std::int32_t access = typedNumber(fields.wAccessNumber);
        if (!inRange(access, 0, MaxRegister))
            return refuse(TextId::NetworkErrorWirelessAccessNumberRange);
        // Each pair of registers in use must differ. Two zeros never clash.
        if (clash(ident, nodeState))
            return refuse(TextId::NetworkErrorNodeStateIsIdentNumber);
        if (clash(ident, rssi))
            return refuse(TextId::NetworkErrorRssiIsIdentNumber);
        if (clash(ident, access))
            return refuse(TextId::NetworkErrorWirelessAccessNumberIsIdentNumber);
        if (clash(nodeState, rssi))
            return refuse(TextId::NetworkErrorRssiIsNodeState);
        if (clash(nodeState, access))
            return refuse(TextId::NetworkErrorWirelessAccessNumberIsNodeState);
        if (clash(rssi, access))
            return refuse(TextId::NetworkErrorWirelessAccessNumberIsRssi);
    } else {
        // Secondary addressing compares the secondary ID with type 1, and primary addressing
        // compares the primary ID with type 0. This matches addressMatches.
        const int type_ID = fields.secondary ? 1 : 0;
        const std::int32_t address = typedNumber(fields.secondary ? fields.idSecondary : fields.idPrimary);
        if (!fields.secondary && !inRange(address, 0, 255))
            return refuse(TextId::NetworkErrorPrimaryIdRange);
        if (fields.secondary && !inRange(address, 0, 99999999))
            return refuse(TextId::NetworkErrorSecondaryIdRange);
        // An address in use is told, and the other fields are still checked.
        if (auto inUse = Check_Node_ID(nodes, address, type_ID, context))
            refusals << *inUse;
        nodeState = typedNumber(fields.nodeState);
        if (!inRange(nodeState, 0, MaxRegister))
            return refuse(TextId::NetworkErrorNodeStateRange);
        ident = typedNumber(fields.identNum);
        if (!inRange(ident, 0, MaxRegister))
            return refuse(TextId::NetworkErrorIdentNumberRange);
        if (clash(ident, nodeState))
            return refuse(TextId::NetworkErrorNodeStateIsIdentNumber);
    }

    // Stays 0 when the field is hidden, so the access-number check below cannot clash with it.
    std::int32_t manufacturer = 0;
    if (context.manufacturerSpecificShown) {
        manufacturer = typedNumber(fields.manufacturerSpecific);
        if (!inRange(manufacturer, 0, MaxRegister))
            return refuse(TextId::NetworkErrorManufacturerDataRange);
        if (clash(manufacturer, ident))
            return refuse(TextId::NetworkErrorManufacturerDataIsIdentNumber);
        if (clash(manufacturer, nodeState))
            return refuse(TextId::NetworkErrorManufacturerDataIsNodeState);
        // Length and offset are checked only when a register is given. Length 200 with offset 41
        // reaches 241 and passes, and offset 42 is refused as too long.
        if (manufacturer > 0) {
            const std::int32_t length = typedNumber(fields.msdLength);
            if (!inRange(length, 1, 241))
                return refuse(TextId::NetworkErrorManufacturerDataLengthRange);
            const std::int32_t offset = typedNumber(fields.msdOffset);
            if (!inRange(offset, 0, 240))
                return refuse(TextId::NetworkErrorManufacturerDataOffsetRange);
            if (length + offset > 241)
                return refuse(TextId::NetworkErrorManufacturerDataTooLong);
        }
    }
    if (context.accessNumberShown) {
        const std::int32_t access = typedNumber(fields.accessNumber);
        if (!inRange(access, 0, MaxRegister))
            return refuse(TextId::NetworkErrorAccessNumberRange);
        if (clash(access, ident))
            return refuse(TextId::NetworkErrorAccessNumberIsIdentNumber);
        if (clash(access, nodeState))
            return refuse(TextId::NetworkErrorAccessNumberIsNodeState);
        if (clash(access, manufacturer))
            return refuse(TextId::NetworkErrorAccessNumberIsManufacturerData);
    }
    // A disabled node publishes nothing, as the variable check passes it by.
    if (fields.enable)
        if (auto clash = Check_Node_Registers(nodes, {nodeState, ident, rssi}, context.modifiedNode))
            refusals << *clash;
    return refusals;
}

// The time-point registers are claimed when they are ticked, and either the type is the time-point
// type or the node is addressed by position.
bool fieldsClaimTimePoint(const VariableFields &fields, bool nodeByPosition)
{
    return fields.timePointRegisters && (fields.typeOfData == TimePointTypeOfData || nodeByPosition);
}

// Returns one message, for the first failure in this order: ranges, then the value run against the
// scale, then the time-point run, then the position, and last clashes with the rest of the
// network.
std::optional<QString> variableFieldRefusal(const VariableFields &fields, const TNodoList &nodes, bool nodeByPosition,
                                            NetworkSelection excluded)
{
    const std::int32_t reg = typedNumber(fields.modbusRegister);
    if (!inRange(reg, 1, MaxRegister))
        return text(TextId::NetworkErrorRegisterRange);
    const std::int32_t scale = typedNumber(fields.modbusScale);
    if (!inRange(scale, 0, MaxRegister))
        return text(TextId::NetworkErrorScaleRange);

    // The fields are stored in a scratch variable so that the register count comes from
    // valueRegisterCount, just as it does for a stored variable.
    TVariabile candidate;
    storeFieldsInVariable(candidate, fields);
    const Span value = valueSpan(reg, valueRegisterCount(candidate));
    const Span scaleSpan = Span::single(scale);
    // For example register 100 taking two registers with the scale at 101 is refused.
    if (value.overlaps(scaleSpan))
        return text(TextId::NetworkErrorRegisterIsScale);
    if (!inRange(typedNumber64(fields.storageNumber), 0, 0xFFFFFFFFLL))
        return text(TextId::NetworkErrorStorageNumberRange);
    if (!inRange(typedNumber64(fields.tariff), 0, 0xFFFFF))
        return text(TextId::NetworkErrorTariffRange);
    if (fields.dimension == VariableLengthDimension && !inRange(typedNumber(fields.length), 0, 191))
        return text(TextId::NetworkErrorLengthRange);

    // Stays 0 when no time-point run is claimed, which gives an empty span below.
    std::int32_t timePoint = 0;
    if (fieldsClaimTimePoint(fields, nodeByPosition)) {
        timePoint = typedNumber(fields.timePointYear);
        if (!inRange(timePoint, 1, MaxTimePointYear))
            return text(TextId::NetworkErrorTimePointRange);
    }
    const Span timePointRegisters = timePointSpan(timePoint);
    if (value.overlaps(timePointRegisters))
        return text(TextId::NetworkErrorRegisterInTimePoint);
    if (scaleSpan.overlaps(timePointRegisters))
        return text(TextId::NetworkErrorScaleInTimePoint);
    if (!inRange(typedNumber(fields.position), 1, 512))
        return text(TextId::NetworkErrorPositionRange);

    // Register and scale are taken from the numbers checked above rather than from the scratch
    // variable.
    RegisterClaim claim = registerClaimOf(candidate, timePoint);
    claim.modbusRegister = reg;
    claim.scale = scale;
    return Check_Registers(nodes, claim, excluded);
}

} // namespace project
