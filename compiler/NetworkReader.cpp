/*
 * Turns the parsed M_Bus.xml elements into the compiler's TNodo and TVariabile records for one
 * network family. readNetwork walks the nodes in file order and skips those that are not enabled.
 * For the rest it decides wired or wireless, reads the node and its variables, drops it if no
 * variables remain, and registers its address so that a repeated address ends the compile. Faults
 * noted while the file was parsed are raised here as CompileFailure, with messages naming the node
 * and the variable. The family decides which fields and options survive.
 */
#include "compiler/NetworkReader.h"

#include "app/Language.h"
#include "compiler/CompileError.h"
#include "platform/QuotedValue.h"
#include "project/NetworkAttributes.h"

#include <map>
#include <tuple>
#include <utility>

namespace compiler {
namespace {

using project::netxml::NodeAttributes;
using project::netxml::VariableValues;
namespace netxml = project::netxml;

// These are truncating casts: a wider number keeps only its low bits, so 300 becomes 44 as a u8.
std::uint8_t u8(std::int64_t v) { return static_cast<std::uint8_t>(v); }
std::uint16_t u16(std::int64_t v) { return static_cast<std::uint16_t>(v); }

// Where in M_Bus.xml a variable sits, for messages the user can act on.
struct Place {
    const NetworkElements &network;
    const NetworkElements::Node &node;
    const NetworkElements::Variable &variable;

    QString describe() const
    {
        // describe() calls variableDescription, which streams the whole file again, so it is used
        // only on the way to a thrown error.
        QString text = QStringLiteral("node %1").arg(node.number);
        const QString &nodeDesc = node.attributes.Descrizione;
        if (!nodeDesc.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(platform::quotedValue(nodeDesc));
        text += QStringLiteral(", variable %1").arg(variable.number);
        const QString varDesc = variableDescription(network, node, variable);
        if (!varDesc.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(platform::quotedValue(varDesc));
        return text;
    }
};

[[noreturn]] void requiredFault(const Place &place, const NetworkElements::RequiredFault &fault)
{
    const QString name(fault.attribute);
    if (fault.missing)
        throw CompileFailure(CompileErrorKind::MissingAttribute,
                             QStringLiteral("Compile error in M_Bus.xml, %1: the attribute \"%2\" is missing.")
                                 .arg(place.describe(), name));
    throw CompileFailure(CompileErrorKind::MalformedAttribute,
                         QStringLiteral("Compile error in M_Bus.xml, %1: the attribute \"%2\" holds \"%3\", "
                                        "which is not an integer.")
                             .arg(place.describe(), name, platform::quotedValue(fault.text)));
}

TVariabile readVariable(const Place &place, NetworkFamily family)
{
    // A fault noted during parsing is raised only when its variable is actually compiled. Faults
    // in nodes that are skipped never surface.
    if (place.variable.fault)
        requiredFault(place, *place.variable.fault);
    const VariableValues &a = place.variable.values;
    TVariabile v;
    // The five required values can be dereferenced because a missing or malformed one would have
    // set fault above.
    v.Type_Of_Data = u8(*a.Type);
    // The converter numbers the minimum and maximum function fields the other way round.
    const std::int32_t functionField = *a.Fun_Field;
    // Values 1 and 2 swap; any other value, 0 or 3 say, passes unchanged.
    v.Function_Field = u8(functionField == 1 ? 2 : functionField == 2 ? 1 : functionField);
    v.Dimension = u8(*a.Dim);
    v.Modbus_Register = u16(*a.ModReg);
    v.Modbus_Scale = u16(*a.ModScale);
    v.Unita = u8(a.Unit.value_or(0));
    v.Storage_Num = netxml::low32(a.StoNumber).value_or(0);
    v.Tarif = netxml::low32(a.Tariff.wide).value_or(0);
    v.VIFE = u8(a.VIFE.value_or(0));
    if (a.BCDtoINT)
        v.Options |= VarOption::BCDtoINT;
    v.VIF_ASCII = place.variable.unitText;
    v.Length = u8(a.Length.value_or(0));
    if (a.Conv_Float)
        v.Options |= VarOption::Conv_Float;
    // The serial board's firmware knows neither option.
    if (family != NetworkFamily::SerialBoard && a.Force_Int32)
        v.Options |= VarOption::Force_Int32;
    if (a.TP_Mod_Regs)
        v.Options |= VarOption::TP_Mod_Regs;
    v.TP_Mod_Year = u16(a.TP_Mod_Year.value_or(0));
    // A missing Position gives 1, not 0.
    v.Position = u16(a.Position.value_or(1));
    // For the serial board, Post_Ope stays 0 whatever the file holds.
    if (family != NetworkFamily::SerialBoard)
        v.Post_Ope = u8(a.Post_Operation.value_or(0));

    // Only the plain-text unit type keeps VIF_ASCII and its length. For every other type the text
    // is cleared, so it cannot reach the bank.
    if (v.Type_Of_Data == AsciiUnitDataType) {
        // The length goes into one byte; a longer text would be cut off in the bank.
        if (v.VIF_ASCII.size() > 255)
            throw CompileFailure(CompileErrorKind::TooLarge,
                                 QStringLiteral("Compile error in M_Bus.xml, %1: the unit text has %2 characters; "
                                                "the converter takes at most 255.")
                                     .arg(place.describe())
                                     .arg(v.VIF_ASCII.size()));
        v.Len_VIF_ASCII = u8(v.VIF_ASCII.size());
    } else {
        v.VIF_ASCII.clear();
    }
    // Length is kept only for dimension 7; any other dimension forces it to 0 whatever the file
    // says.
    if (v.Dimension != VariableLengthDimension)
        v.Length = 0;
    return v;
}

// The fields wired nodes and wireless meters both carry.
void readSharedNodeFields(const NodeAttributes &a, TNodo &n)
{
    // Every attribute missing from the node becomes 0.
    n.Node_State = u16(a.Node_State.value_or(0));
    n.Ident_Num = u16(a.Ident_Num.value_or(0));
    n.BCDtoINT_IN = u8(a.BCDtoINT_IN.value_or(0));
    n.Swap_IN = u8(a.Swap_IN.value_or(0));
    n.Var_Type = u8(a.Var_List_Type.value_or(0));
}

void readManufacturerData(const NodeAttributes &a, TNodo &n)
{
    n.Mamu_Spec_Data = u16(a.Manufacturer_Specific_Data.value_or(0));
    n.MSD_Length = u8(a.MSD_Length.value_or(0));
    n.MSD_Offset = u8(a.MSD_Offset.value_or(0));
}

TNodo readWiredNode(const NodeAttributes &a, NetworkFamily family)
{
    TNodo n;
    n.ID_Type = u8(a.Node_ID_Type.value_or(0));
    // Older files and other writers give a single "ID"; the editor writes both addresses.
    if (const auto id = netxml::low32(a.ID.wide))
        n.ID = *id;
    else
        n.ID = static_cast<std::uint32_t>((n.ID_Type != 0 ? a.ID_Secondary : a.ID_Primary).value_or(1));
    n.SND_NKE = u8(a.Send_SND_NKE.value_or(0));
    n.Reset_App = u8(a.Reset_App.value_or(0));
    readSharedNodeFields(a, n);
    // The file counts frames minus one; the converter counts frames.
    n.Cut_After = a.Cut_After ? u8(std::int64_t(*a.Cut_After) + 1) : 250;
    // The serial board gets no manufacturer data. Only the Ethernet board and two-bank families
    // carry Access_Number.
    if (family != NetworkFamily::SerialBoard)
        readManufacturerData(a, n);
    if (family == NetworkFamily::EthernetBoard || family == NetworkFamily::TwoBanks)
        n.Access_Number = u16(a.Access_Number.value_or(0));
    return n;
}

TNodo readWirelessMeter(const NodeAttributes &a, WirelessMeterEntry &entry)
{
    const netxml::WirelessMeterAddress meter =
        netxml::wirelessMeterAddress(a.wMBus_ManID, a.wMBus_Add, a.wMBus_Ver, a.wMBus_DevType);
    entry.manufacturer = meter.manufacturer;
    entry.address = meter.address;
    entry.version = meter.version;
    entry.deviceType = meter.deviceType;
    entry.keyFlag = u8(a.wMBus_En_Key.value_or(0));
    // The key is read only when the flag is exactly 1. Otherwise it stays as default-initialised.
    if (entry.keyFlag == 1)
        for (std::size_t i = 0; i < 16; ++i)
            entry.key[i] = u8(netxml::number(a.wMBus_Key[i]).value_or(0));

    TNodo n;
    // The wireless node's ID is the meter's address, and its ID_Type stays 0. Cut_After and the
    // send and reset fields are not read.
    n.ID = entry.address;
    n.RSSI = u16(a.wMBus_RSSI.value_or(0));
    readSharedNodeFields(a, n);
    readManufacturerData(a, n);
    n.Access_Number = u16(a.Access_Number.value_or(0));
    return n;
}

bool isCandidate(const NodeAttributes &a, NetworkFamily family)
{
    // The single-bank family tests the raw text, so only a literal "0" disables a node. The other
    // families read a number: an absent value means enabled, and any number other than 1 disables.
    if (family == NetworkFamily::SingleBank)
        return a.Node_Enable_Text != u"0";
    return a.Node_Enable.value_or(1) == 1;
}

// The converter reads a meter by its address: two compiled nodes of one
// address would read one meter twice and publish its values in both places.
class AddressesInUse {
public:
    void take(const TNodo &node, const NetworkElements::Node &element)
    {
        // The key is the ID type together with the ID, so primary 5 and secondary 5 are different
        // meters. try_emplace keeps the first node, and the message names that node first.
        const auto [held, added] = m_nodes.try_emplace({node.ID_Type, node.ID}, &element);
        if (!added)
            twice(*held->second, element, node);
    }

    // A wireless meter, told apart by the first fields of its table entry.
    void take(const WirelessMeterEntry &entry, const NetworkElements::Node &element)
    {
        // Manufacturer, address, version and device type together form the key. The encryption key
        // plays no part, so one meter entered twice with different keys still collides.
        const auto [held, added] =
            m_meters.try_emplace({entry.manufacturer, entry.address, entry.version, entry.deviceType}, &element);
        if (!added)
            throw CompileFailure(CompileErrorKind::AddressTwice,
                                 app::text(app::TextId::CompileErrorMeterTwice)
                                     .arg(describe(*held->second), describe(element),
                                          netxml::WirelessMeterAddress{entry.manufacturer, entry.address, entry.version,
                                                                       entry.deviceType}
                                              .addressText()));
    }

private:
    static QString describe(const NetworkElements::Node &element)
    {
        QString text = QStringLiteral("node %1").arg(element.number);
        if (!element.attributes.Descrizione.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(platform::quotedValue(element.attributes.Descrizione));
        return text;
    }

    [[noreturn]] static void twice(const NetworkElements::Node &first, const NetworkElements::Node &second,
                                   const TNodo &node)
    {
        throw CompileFailure(CompileErrorKind::AddressTwice,
                             QStringLiteral("Compile error in M_Bus.xml: %1 and %2 both have the %3 ID %4; the "
                                            "converter reads each meter once. Give each node its own ID in the "
                                            "M-Bus network.")
                                 .arg(describe(first), describe(second),
                                      node.ID_Type != 0 ? QStringLiteral("secondary") : QStringLiteral("primary"))
                                 .arg(node.ID));
    }

    // These pointers refer into elements->nodes, which outlives this object inside readNetwork.
    std::map<std::pair<std::uint8_t, std::uint32_t>, const NetworkElements::Node *> m_nodes;
    std::map<std::tuple<std::uint16_t, std::uint32_t, std::uint8_t, std::uint8_t>, const NetworkElements::Node *>
        m_meters;
};

[[noreturn]] void tooManyWirelessMeters()
{
    throw CompileFailure(CompileErrorKind::TooLarge,
                         QStringLiteral("Compile error: the network has more than %1 enabled wireless meters; "
                                        "the converter's table holds at most %1.")
                             .arg(WirelessTableSize));
}

} // namespace

CompiledNetwork readNetwork(const NetworkElements *elements, NetworkFamily family, bool wiredPresent)
{
    CompiledNetwork network;
    // No elements gives an empty network rather than an error.
    if (!elements)
        return network;
    AddressesInUse addresses;

    for (const NetworkElements::Node &element : elements->nodes) {
        const NodeAttributes &attributes = element.attributes;
        if (!isCandidate(attributes, family))
            continue;
        // Only the two-bank family has wireless nodes, and there an MBus_Type that is absent or 1
        // means wired.
        const bool wireless = family == NetworkFamily::TwoBanks && attributes.MBus_Type.value_or(1) != 1;
        // When the two-bank compile has no wired part, its wired nodes are skipped whole: they are
        // not read, not checked for faults and take no address.
        if (!wireless && family == NetworkFamily::TwoBanks && !wiredPresent)
            continue;

        WirelessMeterEntry entry;
        TNodo node = wireless ? readWirelessMeter(attributes, entry) : readWiredNode(attributes, family);
        node.Vars.reserve(element.variables.size());
        for (const NetworkElements::Variable &variable : element.variables)
            node.Vars.push_back(readVariable({*elements, element, variable}, family));
        // A node without enabled variables leaves no trace, not even in the meter table.
        if (node.Vars.empty())
            continue;
        if (wireless) {
            // The count is checked before adding, and nodes without variables never get this far.
            // So only the 33rd meter that has variables throws.
            if (network.meterTable.size() >= WirelessTableSize)
                tooManyWirelessMeters();
            // The address is checked before anything is pushed, so a duplicate never enters the
            // table. meterTable and wireless grow together and stay in the same order.
            addresses.take(entry, element);
            network.meterTable.push_back(entry);
            network.wireless.push_back(std::move(node));
        } else {
            // Wired nodes are checked by ID type and ID only, separately from the wireless meters.
            addresses.take(node, element);
            network.wired.push_back(std::move(node));
        }
    }
    return network;
}

} // namespace compiler
