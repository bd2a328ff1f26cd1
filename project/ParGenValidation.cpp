/*
 * Checks the dialog's values before saving and reports the first failure as a language text paired
 * with the failing element's name. firstParGenRefusal picks a fixed sequence of checks by
 * converter type and stops at the first refusal. The helpers read fields through
 * parGenCheckedValue, so unreadable text becomes -1 and falls below every lower bound used here.
 * The address checks take one of three octet text tables chosen by type, so the same element names
 * give different messages per model.
 */
#include "project/ParGenValidation.h"

#include "platform/IntText.h"
#include "project/ParGenElements.h"

#include <array>

namespace project {
namespace {

using app::TextId;
using Refusal = std::optional<ParGenRefusal>;

// Where the converter keeps the delay in 16 bits the range is 0 to 65535;
// the refusal is text 124 all the same, which names the first models' range.
constexpr TextId ShortDelayRangeText = TextId::ParGenErrorCyclicDelay;

// The refusals of an address block's octets: address, subnet mask, gateway,
// four octets each.
using AddressBlockTexts = std::array<std::array<TextId, 4>, 3>;

// Indexed [block][octet], with block 0 the address, 1 the subnet mask and 2 the gateway; used by
// types 1, 1001, 7 and 1007.
constexpr AddressBlockTexts ModbusTcpSlaveAddressTexts{{
    {TextId::ParGenErrorTcpIpAddress1, TextId::ParGenErrorTcpIpAddress2, TextId::ParGenErrorTcpIpAddress3,
     TextId::ParGenErrorTcpIpAddress4},
    {TextId::ParGenErrorTcpSubnetMask1, TextId::ParGenErrorTcpSubnetMask2, TextId::ParGenErrorTcpSubnetMask3,
     TextId::ParGenErrorTcpSubnetMask4},
    {TextId::ParGenErrorTcpGateway1, TextId::ParGenErrorTcpGateway2, TextId::ParGenErrorTcpGateway3,
     TextId::ParGenErrorTcpGateway4},
}};

// Used by type 6.
constexpr AddressBlockTexts EthernetAddressTexts{{
    {TextId::ParGenErrorEthernetIpAddress1, TextId::ParGenErrorEthernetIpAddress2,
     TextId::ParGenErrorEthernetIpAddress3, TextId::ParGenErrorEthernetIpAddress4},
    {TextId::ParGenErrorEthernetSubnetMask1, TextId::ParGenErrorEthernetSubnetMask2,
     TextId::ParGenErrorEthernetSubnetMask3, TextId::ParGenErrorEthernetSubnetMask4},
    {TextId::ParGenErrorEthernetGateway1, TextId::ParGenErrorEthernetGateway2, TextId::ParGenErrorEthernetGateway3,
     TextId::ParGenErrorEthernetGateway4},
}};

// Used by types 2 and 3 on the Ethernet board.
constexpr AddressBlockTexts EthernetBoardAddressTexts{{
    {TextId::ParGenErrorEthernetBoardIpAddress1, TextId::ParGenErrorEthernetBoardIpAddress2,
     TextId::ParGenErrorEthernetBoardIpAddress3, TextId::ParGenErrorEthernetBoardIpAddress4},
    {TextId::ParGenErrorEthernetBoardSubnetMask1, TextId::ParGenErrorEthernetBoardSubnetMask2,
     TextId::ParGenErrorEthernetBoardSubnetMask3, TextId::ParGenErrorEthernetBoardSubnetMask4},
    {TextId::ParGenErrorEthernetBoardGateway1, TextId::ParGenErrorEthernetBoardGateway2,
     TextId::ParGenErrorEthernetBoardGateway3, TextId::ParGenErrorEthernetBoardGateway4},
}};

// Bounds are inclusive, and the refusal names the element so the dialog can point at its field.
// Example: with low 0, an empty IP_1 reads as -1 and is refused.
Refusal outside(const ParGenValues &values, const QString &element, int low, int high, TextId text)
{
    const std::int32_t value = parGenCheckedValue(values.text(element));
    if (value < low || value > high)
        return ParGenRefusal{text, element};
    return std::nullopt;
}

// Address, subnet mask and, only while it is in use, gateway: four octets
// each, each refused with its own text.
Refusal checkAddressBlock(const ParGenValues &values, const AddressBlockTexts &texts)
{
    // Element names are prefix plus octet number, IP_1 to GA_4. The address is checked before the
    // mask, and octet 1 before octet 4, so "300" in SM_3 behind a good address gives the text at
    // [1][2].
    static const char *const prefixes[] = {"IP_", "SM_", "GA_"};
    for (int block = 0; block < 3; ++block) {
        // The gateway block is skipped entirely while Gat_Enable is off, whatever its octets hold.
        if (block == 2 && !values.flag(QStringLiteral("Gat_Enable")))
            break;
        for (int octet = 0; octet < 4; ++octet) {
            const QString element = QString::fromLatin1(prefixes[block]) + QString::number(octet + 1);
            if (Refusal r = outside(values, element, 0, 255, texts[size_t(block)][size_t(octet)]))
                return r;
        }
    }
    return std::nullopt;
}

// 10000 is the converter's own service port.
Refusal checkTcpPort(const ParGenValues &values)
{
    const QString element = QStringLiteral("TCP_Port");
    const std::int32_t port = parGenCheckedValue(values.text(element));
    // Example: "10000" and "0" are both refused, "502" passes.
    if (port < 1 || port > 65535 || port == 10000)
        return ParGenRefusal{TextId::ParGenErrorTcpPort, element};
    return std::nullopt;
}

// Two stop bits only without parity.
Refusal checkStopBits(const ParGenValues &values)
{
    // Compares list indexes, not texts: stop-bit index 1 together with any parity index other than
    // 0 is refused.
    if (values.index(QStringLiteral("Mod_StopBit")) == 1 && values.index(QStringLiteral("Mod_Par")) != 0)
        return ParGenRefusal{TextId::ParGenErrorStopBits, QStringLiteral("Mod_StopBit")};
    return std::nullopt;
}

// What the wired master of the wireless models needs, checked only while
// meters are wired.
Refusal checkWiredMaster(const ParGenValues &values)
{
    // Only index 1 of the wired-presence list turns these checks on; any other index passes at
    // once.
    if (values.index(QStringLiteral("Sel_Dev_MBus_Present")) != 1)
        return std::nullopt;
    if (Refusal r = outside(values, QStringLiteral("Meter_Req_Delay"), 0, 65535, ShortDelayRangeText))
        return r;
    return outside(values, QStringLiteral("Node_State"), 0, 255, TextId::ParGenErrorNodeState);
}

bool ethernetBoard(const ParGenValues &values) { return isEthernetBoard(values.index(QStringLiteral("Sel_Dev"))); }

} // namespace

// With -1 as the fallback, empty or non-numeric text fails every range that starts at 0 or above.
std::int32_t parGenCheckedValue(const QString &text) { return platform::parseInt32Or(text, -1); }

std::optional<ParGenRefusal> firstParGenRefusal(const ParGenValues &values)
{
    switch (values.converterType()) {
    case 1:
    case 1001:
        if (Refusal r = checkAddressBlock(values, ModbusTcpSlaveAddressTexts))
            return r;
        if (Refusal r = checkTcpPort(values))
            return r;
        // The connection timeout is checked only on the Ethernet board, the same board on which
        // the layout shows that row for these types.
        if (ethernetBoard(values))
            if (Refusal r = outside(values, QStringLiteral("TCP_Conn_TimeOut"), 2, 1440, TextId::ParGenErrorTcpTimeout))
                return r;
        // Types 1 and 1001 allow a delay up to 864000; the models below stop at 65535.
        if (Refusal r = outside(values, QStringLiteral("Meter_Req_Delay"), 0, 864000, TextId::ParGenErrorCyclicDelay))
            return r;
        return outside(values, QStringLiteral("Node_State"), 0, 255, TextId::ParGenErrorNodeState);
    case 2:
    case 3:
    case 4:
    case 5:
        if (Refusal r = outside(values, QStringLiteral("Meter_Req_Delay"), 0, 65535, ShortDelayRangeText))
            return r;
        if (Refusal r = checkStopBits(values))
            return r;
        // Of this case group only types 2 and 3 check an address block, and only on the Ethernet
        // board.
        if ((values.converterType() == 2 || values.converterType() == 3) && ethernetBoard(values))
            return checkAddressBlock(values, EthernetBoardAddressTexts);
        return std::nullopt;
    case 6:
        // Type 6 checks its slave id, 1 to 247, first and its Ethernet address block last, with no
        // board condition.
        if (Refusal r = outside(values, QStringLiteral("Mod_Id"), 1, 247, TextId::ParGenErrorModbusSlaveId))
            return r;
        if (Refusal r = checkStopBits(values))
            return r;
        if (Refusal r = checkWiredMaster(values))
            return r;
        return checkAddressBlock(values, EthernetAddressTexts);
    case 7:
    case 1007:
        if (Refusal r = checkAddressBlock(values, ModbusTcpSlaveAddressTexts))
            return r;
        if (Refusal r = checkTcpPort(values))
            return r;
        // Types 7 and 1007 check the timeout with no board condition, unlike types 1 and 1001.
        if (Refusal r = outside(values, QStringLiteral("TCP_Conn_TimeOut"), 2, 1440, TextId::ParGenErrorTcpTimeout))
            return r;
        return checkWiredMaster(values);
    default:
        return std::nullopt;
    }
}

} // namespace project
