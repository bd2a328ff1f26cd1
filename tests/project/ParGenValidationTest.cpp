/*
 * Checks firstParGenRefusal, which examines a type's ParGenValues in a fixed order and returns the
 * first field it refuses, with its message text, or nothing when all pass. It also checks
 * parGenCheckedValue, which turns typed text into an integer and gives -1 for anything it cannot
 * read. Each case sets fields as text on the type's defaults through refusalFor, and expectCases
 * compares the refusal for every type listed. Some checks depend on other fields, such as the
 * gateway needing Gat_Enable, the Ethernet board needing Sel_Dev, and wired M-Bus needing
 * Sel_Dev_MBus_Present. The order of checks also differs between model families.
 */
#include "project/ParGenValidation.h"
#include "app/ConverterType.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using app::TextId;
using project::ParGenRefusal;
using project::ParGenValues;

// One case runs against each type in types. An empty text means no refusal is expected, and
// element is then left empty.
struct Case {
    std::vector<int> types;
    std::vector<std::pair<QString, QString>> fields; // element, text as typed
    std::optional<TextId> text;                      // refusal text, none when OK passes
    QString element;                                 // the field refused
};

// The fields are applied in order on top of the type's defaults. setText must succeed for each
// one, so a case fails if it names a field the type lacks or one fixed for it.
std::optional<ParGenRefusal> refusalFor(int type, const std::vector<std::pair<QString, QString>> &fields)
{
    ParGenValues values(type);
    for (const auto &[element, text] : fields) {
        EXPECT_TRUE(values.setText(element, text)) << "type " << type << " has no field " << element.toStdString();
    }
    return project::firstParGenRefusal(values);
}

// On a mismatch, the message shows the case index and the refused text id as an integer, with 0
// when there is no refusal.
void expectCases(const std::vector<Case> &cases)
{
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        for (const int type : c.types) {
            const auto refusal = refusalFor(type, c.fields);
            const auto expected =
                c.text ? std::optional<ParGenRefusal>(ParGenRefusal{*c.text, c.element}) : std::nullopt;
            EXPECT_EQ(refusal, expected) << "case " << i << ", type " << type << ": got text "
                                         << (refusal ? static_cast<int>(refusal->text) : 0);
        }
    }
}

// Types 1 and 1001, which are refused with the TCP texts.
const std::vector<int> lyxa = {1, 1001};
// Types 7 and 1007, the other types with TCP texts and no board choice.
const std::vector<int> rhuv = {7, 1007};
const std::vector<int> serialModels = {2, 3, 4, 5};
// Types 2 and 3, the serial models whose address block depends on Sel_Dev.
const std::vector<int> kvoz = {2, 3};

} // namespace

TEST(ParGenValidation, TheDefaultsOfEveryTypePass)
{
    for (const int type : app::AllConverterTypes)
        EXPECT_EQ(project::firstParGenRefusal(ParGenValues(type)), std::nullopt) << type;
}

// Hex is accepted with either "0x" or "$", and leading blanks are skipped, but a trailing blank,
// empty text or a fraction gives -1. "99999999999" is beyond the 32-bit int range and also gives
// -1, so -1 serves both as a failure and as a typed value.
TEST(ParGenValidation, FieldValuesAreIntegerTextWithMinusOneForAnythingElse)
{
    EXPECT_EQ(project::parGenCheckedValue("0xFF"), 255);
    EXPECT_EQ(project::parGenCheckedValue("$ff"), 255);
    EXPECT_EQ(project::parGenCheckedValue("  12"), 12);
    EXPECT_EQ(project::parGenCheckedValue("12 "), -1);
    EXPECT_EQ(project::parGenCheckedValue(""), -1);
    EXPECT_EQ(project::parGenCheckedValue("1.5"), -1);
    EXPECT_EQ(project::parGenCheckedValue("99999999999"), -1);
}

// Address parts accept 0 to 255. For TCP_Port, 0, 10000 and 65536 are refused while 65535 and hex
// 0x1F6 pass. The time-out accepts 2 to 1440, and the delay accepts up to 864000. The last five
// cases show the order of checks: IP, subnet, port, time-out, delay, node state.
TEST(ParGenValidation, EthernetModelsOfTheFirstFamily)
{
    expectCases({
        {lyxa, {{"IP_1", "256"}}, TextId::ParGenErrorTcpIpAddress1, "IP_1"},
        {lyxa, {{"IP_3", ""}}, TextId::ParGenErrorTcpIpAddress3, "IP_3"},
        {lyxa, {{"IP_4", "-1"}}, TextId::ParGenErrorTcpIpAddress4, "IP_4"},
        {lyxa, {{"SM_2", "abc"}}, TextId::ParGenErrorTcpSubnetMask2, "SM_2"},
        {lyxa, {{"SM_4", "0x100"}}, TextId::ParGenErrorTcpSubnetMask4, "SM_4"},
        // The gateway counts only while it is in use.
        {lyxa, {{"GA_1", "300"}}, std::nullopt, {}},
        {lyxa, {{"Gat_Enable", "1"}, {"GA_1", "300"}}, TextId::ParGenErrorTcpGateway1, "GA_1"},
        {lyxa, {{"Gat_Enable", "1"}, {"GA_4", ""}}, TextId::ParGenErrorTcpGateway4, "GA_4"},
        {lyxa, {{"TCP_Port", "0"}}, TextId::ParGenErrorTcpPort, "TCP_Port"},
        {lyxa, {{"TCP_Port", "10000"}}, TextId::ParGenErrorTcpPort, "TCP_Port"},
        {lyxa, {{"TCP_Port", "65536"}}, TextId::ParGenErrorTcpPort, "TCP_Port"},
        {lyxa, {{"TCP_Port", "65535"}}, std::nullopt, {}},
        {lyxa, {{"TCP_Port", "0x1F6"}}, std::nullopt, {}},
        // The time-out matters only on the board with Ethernet.
        {lyxa, {{"Sel_Dev", "0"}, {"TCP_Conn_TimeOut", ""}}, std::nullopt, {}},
        {lyxa, {{"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", ""}}, TextId::ParGenErrorTcpTimeout, "TCP_Conn_TimeOut"},
        {lyxa, {{"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", "1"}}, TextId::ParGenErrorTcpTimeout, "TCP_Conn_TimeOut"},
        {lyxa, {{"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", "1441"}}, TextId::ParGenErrorTcpTimeout, "TCP_Conn_TimeOut"},
        {lyxa, {{"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", "1440"}}, std::nullopt, {}},
        {lyxa, {{"Meter_Req_Delay", "864000"}}, std::nullopt, {}},
        {lyxa, {{"Meter_Req_Delay", "864001"}}, TextId::ParGenErrorCyclicDelay, "Meter_Req_Delay"},
        {lyxa, {{"Meter_Req_Delay", "-1"}}, TextId::ParGenErrorCyclicDelay, "Meter_Req_Delay"},
        {lyxa, {{"Node_State", "0xFF"}}, std::nullopt, {}},
        {lyxa, {{"Node_State", "256"}}, TextId::ParGenErrorNodeState, "Node_State"},
        {lyxa, {{"Node_State", "255 "}}, TextId::ParGenErrorNodeState, "Node_State"},
        // The first failure in the fixed order is the one shown.
        {lyxa, {{"Node_State", "256"}, {"IP_2", "x"}}, TextId::ParGenErrorTcpIpAddress2, "IP_2"},
        {lyxa, {{"TCP_Port", "0"}, {"SM_1", "x"}}, TextId::ParGenErrorTcpSubnetMask1, "SM_1"},
        {lyxa,
         {{"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", "0"}, {"TCP_Port", "0"}},
         TextId::ParGenErrorTcpPort,
         "TCP_Port"},
        {lyxa,
         {{"Meter_Req_Delay", "x"}, {"Sel_Dev", "1"}, {"TCP_Conn_TimeOut", "0"}},
         TextId::ParGenErrorTcpTimeout,
         "TCP_Conn_TimeOut"},
        {lyxa, {{"Node_State", "x"}, {"Meter_Req_Delay", "x"}}, TextId::ParGenErrorCyclicDelay, "Meter_Req_Delay"},
    });
}

// The delay limit here is 65535, well below the first family's 864000. One stop bit is refused
// with parity 1 or 2 and allowed with parity 0. The stop-bit check comes before the delay and
// before the address block.
TEST(ParGenValidation, SerialModels)
{
    expectCases({
        {serialModels, {{"Meter_Req_Delay", "65535"}}, std::nullopt, {}},
        {serialModels, {{"Meter_Req_Delay", "65536"}}, TextId::ParGenErrorCyclicDelay, "Meter_Req_Delay"},
        {serialModels, {{"Meter_Req_Delay", ""}}, TextId::ParGenErrorCyclicDelay, "Meter_Req_Delay"},
        {serialModels, {{"Mod_StopBit", "1"}, {"Mod_Par", "1"}}, TextId::ParGenErrorStopBits, "Mod_StopBit"},
        {serialModels, {{"Mod_StopBit", "1"}, {"Mod_Par", "2"}}, TextId::ParGenErrorStopBits, "Mod_StopBit"},
        {serialModels, {{"Mod_StopBit", "1"}, {"Mod_Par", "0"}}, std::nullopt, {}},
        {serialModels,
         {{"Mod_StopBit", "1"}, {"Mod_Par", "1"}, {"Meter_Req_Delay", "x"}},
         TextId::ParGenErrorCyclicDelay,
         "Meter_Req_Delay"},
        // Neither the slave address nor the node state is checked on these models.
        {serialModels, {{"Mod_Id", "0"}, {"Node_State", "999"}}, std::nullopt, {}},
        // The address block only on the board with Ethernet.
        {kvoz, {{"Sel_Dev", "0"}, {"IP_1", "999"}}, std::nullopt, {}},
        {kvoz, {{"Sel_Dev", "1"}, {"IP_1", "999"}}, TextId::ParGenErrorEthernetBoardIpAddress1, "IP_1"},
        {kvoz, {{"Sel_Dev", "1"}, {"SM_4", "x"}}, TextId::ParGenErrorEthernetBoardSubnetMask4, "SM_4"},
        {kvoz, {{"Sel_Dev", "1"}, {"GA_2", "x"}}, std::nullopt, {}},
        {kvoz,
         {{"Sel_Dev", "1"}, {"Gat_Enable", "1"}, {"GA_2", "x"}},
         TextId::ParGenErrorEthernetBoardGateway2,
         "GA_2"},
        {kvoz,
         {{"Sel_Dev", "1"}, {"IP_1", "999"}, {"Mod_StopBit", "1"}, {"Mod_Par", "1"}},
         TextId::ParGenErrorStopBits,
         "Mod_StopBit"},
    });
}

// The slave id accepts 1 to 247 and is checked before stop bits and the address. Node state comes
// before the address, and type 6 uses its own Ethernet texts.
TEST(ParGenValidation, WirelessModelWithModbusSlave)
{
    expectCases({
        {{6}, {{"Mod_Id", "0"}}, TextId::ParGenErrorModbusSlaveId, "Mod_Id"},
        {{6}, {{"Mod_Id", "248"}}, TextId::ParGenErrorModbusSlaveId, "Mod_Id"},
        {{6}, {{"Mod_Id", "247"}}, std::nullopt, {}},
        {{6},
         {{"Mod_Id", "0"}, {"Mod_StopBit", "1"}, {"Mod_Par", "1"}, {"IP_1", "x"}},
         TextId::ParGenErrorModbusSlaveId,
         "Mod_Id"},
        {{6}, {{"Mod_StopBit", "1"}, {"Mod_Par", "1"}}, TextId::ParGenErrorStopBits, "Mod_StopBit"},
        // The wired master's values count only while meters are wired.
        {{6}, {{"Meter_Req_Delay", "999999"}, {"Node_State", "999"}}, std::nullopt, {}},
        {{6},
         {{"Sel_Dev_MBus_Present", "1"}, {"Meter_Req_Delay", "65536"}},
         TextId::ParGenErrorCyclicDelay,
         "Meter_Req_Delay"},
        {{6}, {{"Sel_Dev_MBus_Present", "1"}, {"Node_State", "256"}}, TextId::ParGenErrorNodeState, "Node_State"},
        {{6},
         {{"Sel_Dev_MBus_Present", "1"}, {"Node_State", "256"}, {"IP_1", "x"}},
         TextId::ParGenErrorNodeState,
         "Node_State"},
        {{6}, {{"IP_1", "x"}}, TextId::ParGenErrorEthernetIpAddress1, "IP_1"},
        {{6}, {{"SM_1", "x"}}, TextId::ParGenErrorEthernetSubnetMask1, "SM_1"},
        {{6}, {{"Gat_Enable", "1"}, {"GA_4", "x"}}, TextId::ParGenErrorEthernetGateway4, "GA_4"},
    });
}

// The delay limit is 65535 here too, and these wired-meter checks are skipped entirely unless
// Sel_Dev_MBus_Present is "1". The port is checked before the time-out, and the time-out before
// node state.
TEST(ParGenValidation, WirelessModelsWithModbusTcp)
{
    expectCases({
        {rhuv, {{"IP_2", "x"}}, TextId::ParGenErrorTcpIpAddress2, "IP_2"},
        {rhuv, {{"Gat_Enable", "1"}, {"GA_3", "x"}}, TextId::ParGenErrorTcpGateway3, "GA_3"},
        {rhuv, {{"TCP_Port", "10000"}}, TextId::ParGenErrorTcpPort, "TCP_Port"},
        // No board choice here: the time-out is always checked.
        {rhuv, {{"TCP_Conn_TimeOut", ""}}, TextId::ParGenErrorTcpTimeout, "TCP_Conn_TimeOut"},
        {rhuv, {{"TCP_Conn_TimeOut", "x"}, {"TCP_Port", "0"}}, TextId::ParGenErrorTcpPort, "TCP_Port"},
        {rhuv, {{"Meter_Req_Delay", "x"}, {"Node_State", "x"}}, std::nullopt, {}},
        {rhuv, {{"Sel_Dev_MBus_Present", "1"}, {"Meter_Req_Delay", "65535"}}, std::nullopt, {}},
        {rhuv,
         {{"Sel_Dev_MBus_Present", "1"}, {"Meter_Req_Delay", "65536"}},
         TextId::ParGenErrorCyclicDelay,
         "Meter_Req_Delay"},
        {rhuv,
         {{"Sel_Dev_MBus_Present", "1"}, {"Meter_Req_Delay", "x"}},
         TextId::ParGenErrorCyclicDelay,
         "Meter_Req_Delay"},
        {rhuv, {{"Sel_Dev_MBus_Present", "1"}, {"Node_State", "-1"}}, TextId::ParGenErrorNodeState, "Node_State"},
        {rhuv,
         {{"Sel_Dev_MBus_Present", "1"}, {"Node_State", "-1"}, {"TCP_Conn_TimeOut", "0"}},
         TextId::ParGenErrorTcpTimeout,
         "TCP_Conn_TimeOut"},
    });
}
