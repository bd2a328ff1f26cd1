/*
 * Exercises the network checks that the node and variable editors and the scan rely on: how many
 * registers a variable's value takes, register clashes against enabled nodes and variables,
 * primary, secondary and wireless meter addresses in use, the per-field refusals of the node and
 * variable pages in their order, the first free register, and clashes among nodes added to a
 * network. Each test builds small networks with the nettest fixtures and compares the returned
 * message with the expected text; an empty optional, empty string or empty list means the input
 * passes. The fixture loads the default language texts before each test, so literal English
 * messages and app::text agree.
 */
#include "project/NetworkChecks.h"
#include "app/ConverterType.h"
#include "app/Language.h"
#include "support/NetworkFixtures.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace project;
using app::TextId;
using nettest::timePoint;
using nettest::variable;
using nettest::wiredNode;
using nettest::wirelessNode;

namespace {

class NetworkChecksTest : public ::testing::Test {
protected:
    void SetUp() override { app::languageTable().Load_Default_Texts(); }
};

// Builds the message for a claim on a node's own register; what holds "claiming kind|node
// register" and is split on '|', so ("Heat", "ModBus Register|Node State") gives: Error!! ModBus
// Register already use in the Node "Heat" (Node State).
QString nodeClashText(const QString &node, const QString &what)
{
    return QStringLiteral("Error!! %1 already use in the Node \"%2\" (%3)")
        .arg(what.section('|', 0, 0), node, what.section('|', 1, 1));
}

// Builds the message for a claim on a variable's register: mine is the kind of register being
// claimed and theirs the kind already held, in the spellings the checks use ("ModBus" for the
// claim, "Modbus" for the holder).
QString variableClashText(const QString &mine, const QString &node, const QString &var, const QString &theirs)
{
    return QStringLiteral("Error!! %1 already use in the Node \"%2\", Variable \"%3\" (%4)")
        .arg(mine, node, var, theirs);
}

// ------------------------------------------------------------- register use

TEST_F(NetworkChecksTest, ValueRegisterCountFollowsWhatTheConverterPublishes)
{
    // registers is the expected count for a value of the given dimension, float conversion, forced
    // 32-bit integer and byte length.
    struct Case {
        int dimension;
        bool convFloat;
        bool forceInt32;
        int length;
        int registers;
    };
    // Variable length counts bytes in pairs rounded up, with a floor of one register: 5 bytes and
    // 6 bytes both give 3, and 0 bytes gives 1. A float and a forced 32-bit integer each take 2
    // whatever the dimension, and an unknown dimension takes 1.
    const Case cases[] = {
        {0, false, false, 0, 1},                           // 8 bits
        {1, false, false, 0, 1},                           // 16 bits
        {2, false, false, 0, 2},                           // 32 bits
        {3, false, false, 0, 4},                           // 64 bits
        {4, false, false, 0, 2},                           // 24 bits
        {5, false, false, 0, 3},                           // 48 bits
        {6, false, false, 0, 2},                           // 32-bit real
        {7, false, false, 5, 3},                           // variable length: half the bytes, rounded up
        {7, false, false, 6, 3},  {7, false, false, 0, 1}, // no bytes: the register itself still counts
        {0, true, false, 0, 2},                            // float
        {3, false, true, 0, 2},                            // forced 32-bit integer wins over 64 bits
        {99, false, false, 0, 1},                          // unknown dimension from a file
    };
    for (const Case &c : cases) {
        TVariabile v;
        v.Dimension = c.dimension;
        v.Conv_Float = c.convFloat;
        v.Force_Int32 = c.forceInt32;
        v.Length = c.length;
        // The message names the dimension and length, because dimension 7 appears three times.
        EXPECT_EQ(valueRegisterCount(v), c.registers) << "dimension " << c.dimension << " length " << c.length;
    }
}

// A network where every kind of register is taken once.
TNodoList registerNetwork()
{
    // Heat holds Node State 10 and Identification 11, as cases N1 and N2 below show.
    TNodo heat = wiredNode("Heat", 1, 10, 11);
    // Energy's value register is 100 and its scale is 110.
    TVariabile energy = variable("Energy", 100, 110);
    energy.Dimension = 2; // 32 bits: 100 and 101
    heat.Var_List.push_back(energy);
    heat.Var_List.push_back(variable("Volume", 120));
    // Date's value is on register 130, with six time point registers from 200.
    heat.Var_List.push_back(timePoint("Date", 130, 200)); // 200 to 205
    TVariabile off = variable("Off", 140);
    // A disabled variable claims nothing: register 140 is free in the cases below.
    off.Enable = false;
    heat.Var_List.push_back(off);

    // Radio's RSSI is register 22; its Node State 20 and Identification 21 are set just below.
    TNodo radio = wirelessNode("Radio", "0x12345678", 22);
    radio.Node_State = 20;
    radio.Ident_Num = 21;
    TVariabile flow = variable("Flow", 300);
    flow.Dimension = 3; // 64 bits: 300 to 303
    radio.Var_List.push_back(flow);

    TNodo spare = wiredNode("Spare", 2, 50, 51);
    // Spare is disabled, so its node registers 50 and 51 and its variable's register 500 are all
    // free.
    spare.Enable = 0;
    spare.Var_List.push_back(variable("Unused", 500));
    return {heat, radio, spare};
}

TEST_F(NetworkChecksTest, RegisterClashesNameTheFirstRegisterInUse)
{
    // claim gives the first register, the register count, the scale register and the first of six
    // time point registers, where 0 means no scale or no time point; excluded names the node and
    // variable indices whose own registers are skipped.
    struct Case {
        const char *name;
        RegisterClaim claim;
        NetworkSelection excluded;
        QString expected; // empty: no clash
    };
    const QString reg = QStringLiteral("ModBus Register");
    const QString scale = QStringLiteral("ModBus Register Scale");
    const QString tp = QStringLiteral("Time Point Registers");
    // A claim of count 2 at 99 covers 99 and 100 and reaches Energy. A time point claim covers six
    // registers: 6 covers 6 to 11 over Heat's Node State, 96 covers 96 to 101 over Energy, 195
    // covers 195 to 200 over Date. Free are 206 after Date's 200 to 205, 304 after Flow's 300 to
    // 303, and 140 to 145, where only the disabled variable lies. Excluding {0, 0} lets Energy
    // claim its own registers again. With register 10 and scale 110 both taken, the node's clash
    // is named first.
    const Case cases[] = {
        // The nodes' own registers.
        {"N1 node state", {10, 1, 0, 0}, {}, nodeClashText("Heat", "ModBus Register|Node State")},
        {"N2 identification", {11, 1, 0, 0}, {}, nodeClashText("Heat", "ModBus Register|Identification Number")},
        {"N3 RSSI of a wireless node", {22, 1, 0, 0}, {}, nodeClashText("Radio", "ModBus Register|RSSI")},
        {"N4 scale on node state", {1000, 1, 10, 0}, {}, nodeClashText("Heat", "ModBus Register Scale|Node State")},
        {"N5 scale on identification",
         {1000, 1, 21, 0},
         {},
         nodeClashText("Radio", "ModBus Register Scale|Identification Number")},
        {"N6 scale on RSSI", {1000, 1, 22, 0}, {}, nodeClashText("Radio", "ModBus Register Scale|RSSI")},
        {"N7 time point over node state",
         {1000, 1, 0, 6},
         {},
         nodeClashText("Heat", "Time Point Registers|Node State")},
        {"N8 time point over identification",
         {1000, 1, 0, 11},
         {},
         nodeClashText("Heat", "Time Point Registers|Identification Number")},
        {"N9 time point over RSSI", {1000, 1, 0, 22}, {}, nodeClashText("Radio", "Time Point Registers|RSSI")},
        // The variables' registers.
        {"V1 value register", {100, 1, 0, 0}, {}, variableClashText(reg, "Heat", "Energy", "Modbus Register")},
        {"V1 second register of a 32-bit value",
         {101, 1, 0, 0},
         {},
         variableClashText(reg, "Heat", "Energy", "Modbus Register")},
        {"V1 a new 32-bit value reaching into one",
         {99, 2, 0, 0},
         {},
         variableClashText(reg, "Heat", "Energy", "Modbus Register")},
        {"V1 last register of a 64-bit value",
         {303, 1, 0, 0},
         {},
         variableClashText(reg, "Radio", "Flow", "Modbus Register")},
        {"V2 on a scale", {110, 1, 0, 0}, {}, variableClashText(reg, "Heat", "Energy", "Modbus Register Scale")},
        {"V3 last time point register", {205, 1, 0, 0}, {}, variableClashText(reg, "Heat", "Date", "Time Point")},
        {"V4 scale on a value", {1000, 1, 120, 0}, {}, variableClashText(scale, "Heat", "Volume", "Modbus Register")},
        {"V5 scale on a scale",
         {1000, 1, 110, 0},
         {},
         variableClashText(scale, "Heat", "Energy", "Modbus Register Scale")},
        {"V6 scale on the sixth time point register",
         {1000, 1, 205, 0},
         {},
         variableClashText(scale, "Heat", "Date", "Time Point")},
        {"V7 time point over a value",
         {1000, 1, 0, 96},
         {},
         variableClashText(tp, "Heat", "Energy", "Modbus Register")},
        {"V7 sixth register on a value",
         {1000, 1, 0, 95},
         {},
         variableClashText(tp, "Heat", "Energy", "Modbus Register")},
        {"V8 time point over a scale",
         {1000, 1, 0, 105},
         {},
         variableClashText(tp, "Heat", "Energy", "Modbus Register Scale")},
        {"time points overlapping", {1000, 1, 0, 195}, {}, variableClashText(tp, "Heat", "Date", "Time Point")},
        // Free registers.
        {"just after a time point", {206, 1, 0, 0}, {}, {}},
        {"just after a 64-bit value", {304, 1, 304 + 1, 0}, {}, {}},
        {"time point between the values", {1000, 1, 0, 140}, {}, {}},
        {"disabled variable", {140, 1, 0, 0}, {}, {}},
        {"disabled node and its variables", {500, 1, 50, 0}, {}, {}},
        {"the variable being modified", {100, 2, 110, 0}, {0, 0}, {}},
        // A node's registers are told before its variables'.
        {"node before variables", {10, 1, 110, 0}, {}, nodeClashText("Heat", "ModBus Register|Node State")},
    };
    // One network answers every case; the excluded indices rely on its order Heat, Radio, Spare.
    const TNodoList network = registerNetwork();
    for (const Case &c : cases) {
        const auto clash = Check_Registers(network, c.claim, c.excluded);
        // An empty expectation means the check returns none.
        EXPECT_EQ(clash.value_or(QString()), c.expected) << c.name;
    }
}

TEST_F(NetworkChecksTest, NodeRegistersClashWithEveryRegisterOfTheNetwork)
{
    struct Case {
        const char *name;
        NodeRegisters registers; // node state, identification, RSSI
        // ownNode is the index of the node being modified: its own node registers are skipped, but
        // its variables still count.
        std::optional<int> ownNode;
        QString expected; // empty: no clash
    };
    const QString reg = QStringLiteral("ModBus Register");
    // Modifying Radio (index 1) at 20, 21 and 22 passes over its own registers, yet 300 still
    // meets its Flow variable. Modifying Heat (index 0) onto 22 meets Radio's RSSI. Zeros claim
    // nothing, and a disabled node's registers and variables, like a disabled variable, are free.
    const Case cases[] = {
        {"on another node's state", {10, 0, 0}, {}, nodeClashText("Heat", "ModBus Register|Node State")},
        {"on another node's identification",
         {0, 21, 0},
         {},
         nodeClashText("Radio", "ModBus Register|Identification Number")},
        {"on a wireless node's RSSI", {0, 0, 22}, {}, nodeClashText("Radio", "ModBus Register|RSSI")},
        {"on a value", {100, 0, 0}, {}, variableClashText(reg, "Heat", "Energy", "Modbus Register")},
        {"on the second register of a 32-bit value",
         {0, 101, 0},
         {},
         variableClashText(reg, "Heat", "Energy", "Modbus Register")},
        {"RSSI on a scale", {0, 0, 110}, {}, variableClashText(reg, "Heat", "Energy", "Modbus Register Scale")},
        {"inside a time point", {203, 0, 0}, {}, variableClashText(reg, "Heat", "Date", "Time Point")},
        {"RSSI on the last register of a 64-bit value",
         {0, 0, 303},
         {},
         variableClashText(reg, "Radio", "Flow", "Modbus Register")},
        {"free registers", {1000, 1001, 1002}, {}, {}},
        {"none", {0, 0, 0}, {}, {}},
        {"a disabled node's registers and variables", {50, 500, 0}, {}, {}},
        {"a disabled variable", {140, 0, 0}, {}, {}},
        {"modifying a node keeps its registers", {20, 21, 22}, 1, {}},
        {"modifying a node onto its own variable",
         {300, 21, 22},
         1,
         variableClashText(reg, "Radio", "Flow", "Modbus Register")},
        {"modifying a node onto another's RSSI", {10, 11, 22}, 0, nodeClashText("Radio", "ModBus Register|RSSI")},
    };
    const TNodoList network = registerNetwork();
    for (const Case &c : cases) {
        const auto clash = Check_Node_Registers(network, c.registers, c.ownNode);
        EXPECT_EQ(clash.value_or(QString()), c.expected) << c.name;
    }
}

// A node whose Node State and Identification are both 0 holds no register, so neither register 1
// nor register 0 is reported in use.
TEST_F(NetworkChecksTest, NodeRegistersOfZeroAreNone)
{
    TNodoList network{wiredNode("Zero", 1, 0, 0)};
    EXPECT_FALSE(Check_Registers(network, {1, 1, 0, 0}));
    EXPECT_FALSE(Check_Registers(network, {0, 1, 0, 0}));
}

// Descriptions quoted in clash messages are cut to their first 60 characters followed by an
// ellipsis, in both the node and the variable slot.
TEST_F(NetworkChecksTest, ClashesQuoteHugeDescriptionsShort)
{
    const QString huge = testsupport::longValue();
    // The expected quote is 60 'x' characters and '…'.
    const QString cut = QString(60, u'x') + u'…';
    TNodo node = wiredNode(huge, 1, 10);
    node.Var_List.push_back(variable(huge, 100));
    const TNodoList network{node};
    EXPECT_EQ(Check_Registers(network, {10, 1, 0, 0}).value_or(QString()),
              nodeClashText(cut, "ModBus Register|Node State"));
    EXPECT_EQ(Check_Registers(network, {100, 1, 0, 0}).value_or(QString()),
              variableClashText("ModBus Register", cut, cut, "Modbus Register"));
}

// ------------------------------------------------------------- addresses

TEST_F(NetworkChecksTest, AddressInUse)
{
    // Sec is addressed by its secondary address 12345678 rather than by its primary.
    TNodo secondary = wiredNode("Sec", 1);
    secondary.Node_ID_Type = 1;
    secondary.Node_Sec = 12345678;
    TNodo radio = wirelessNode("Radio", "1"); // Node_Pri 1, no M-Bus address
    const TNodoList network{wiredNode("A", 5), secondary, radio};

    // kind 0 checks a primary address and kind 1 a secondary; selected is the node whose variable
    // is selected, −1 for none; modified is the index of the node being modified.
    struct Case {
        const char *name;
        int type;
        int id;
        int kind;
        int selected;
        std::optional<int> modified;
        std::optional<app::TextId> expectedText; // none: free
    };
    constexpr app::TextId ByOther = app::TextId::NetworkErrorIdInUseByOtherNode;
    constexpr app::TextId BySelected = app::TextId::NetworkErrorIdInUseBySelectedNode;
    // Primary 5 and secondary 5 are told apart, so kind decides what is compared. Modifying node 0
    // keeps its own 5, while moving node 1 onto it is refused. Adding while node 0's variable is
    // selected gives the selected-node text instead. On wireless type 6 the number 1 is free; on
    // wired type 1 it is taken.
    const Case cases[] = {
        {"primary in use", 1, 5, 0, -1, std::nullopt, ByOther},
        {"the same number as a secondary address", 1, 5, 1, -1, std::nullopt, std::nullopt},
        {"secondary in use", 1, 12345678, 1, -1, std::nullopt, ByOther},
        {"modifying the node keeps its address", 1, 5, 0, 0, 0, std::nullopt},
        {"modifying another node onto it", 1, 5, 0, 1, 1, ByOther},
        {"adding while a variable of that node is selected", 1, 5, 0, 0, std::nullopt, BySelected},
        {"wireless nodes have no M-Bus address", 6, 1, 0, -1, std::nullopt, std::nullopt},
        {"a wired type reads every node as wired", 1, 1, 0, -1, std::nullopt, ByOther},
    };
    for (const Case &c : cases) {
        NodeCheckContext context;
        context.converterType = c.type;
        context.selectedNode = c.selected;
        context.modifiedNode = c.modified;
        const auto inUse = Check_Node_ID(network, c.id, c.kind, context);
        EXPECT_EQ(inUse.value_or(QString()), c.expectedText ? app::text(*c.expectedText) : QString()) << c.name;
    }

    // Check_Node_ID2 answers with a fixed English text rather than a language text: 5 is taken, 6
    // is free, and 1 passes when the last argument is 7.
    EXPECT_EQ(Check_Node_ID2(network, 5, 0, 1).value_or(QString()), QStringLiteral("Error!! ID Node is already used"));
    EXPECT_FALSE(Check_Node_ID2(network, 6, 0, 1));
    EXPECT_FALSE(Check_Node_ID2(network, 1, 0, 7));
}

// ------------------------------------------------------------- node fields

NodeFields plainNode()
{
    // Wired defaults that pass every check with the extended fields shown, as the first case of
    // NodeFieldRefusalsInOrder proves.
    NodeFields f;
    f.enable = true;
    f.idPrimary = "7";
    f.nodeState = "0";
    f.identNum = "0";
    f.manufacturerSpecific = "0";
    f.accessNumber = "0";
    return f;
}

NodeFields wirelessFields()
{
    // The wireless panel is filled in with all its registers at 0 and mbusType 0; the tests set 1
    // for a wired node under a wireless converter type.
    NodeFields f = plainNode();
    f.mbusType = 0;
    f.wManId = "0x2C2D";
    f.wAddress = "0x12345678";
    f.wVersion = "1";
    f.wDevType = "7";
    f.wNodeState = "0";
    f.wIdentNum = "0";
    f.wRssi = "0";
    f.wAccessNumber = "0";
    return f;
}

// A wireless meter is told apart by its manufacturer, address, version and
// device type, each read as the compile reads it; a second node of one
// meter is refused as a second node of one wired address is.
TEST_F(NetworkChecksTest, WirelessMeterInUse)
{
    // KAM's manufacturer 11309 and address 12345678 are the decimal spellings of 0x2C2D and
    // 0xBC614E, so same names this very meter in hexadecimal.
    TNodo kam = wirelessNode("KAM", "12345678");
    kam.wMBus_ManID = QStringLiteral("11309");
    kam.wMBus_Ver = QStringLiteral("1");
    kam.wMBus_DevType = QStringLiteral("7");
    TNodo wired = wiredNode("Wired", 5);
    const TNodoList network{wired, kam};
    // wirelessMeterAddress reads the manufacturer, address, version and device type texts into one
    // comparable value.
    const netxml::WirelessMeterAddress same = netxml::wirelessMeterAddress(u"0x2C2D", u"0xBC614E", u"1", u"7");
    netxml::WirelessMeterAddress otherVersion = same;
    otherVersion.version = 2;
    netxml::WirelessMeterAddress otherAddress = same;
    otherAddress.address = 87654321;
    struct Case {
        const char *name;
        int type;
        netxml::WirelessMeterAddress meter;
        std::optional<int> modified;
        bool inUse;
    };
    // KAM is node index 1, so modifying it passes over its own meter, while modifying the wired
    // node 0 onto it is refused. Changing the version or the address alone gives another meter,
    // and on wired type 1 no meter is compared.
    const Case cases[] = {
        {"the same meter, spelt in hexadecimal", 7, same, std::nullopt, true},
        {"modifying the meter's own node", 7, same, 1, false},
        {"modifying another node onto it", 7, same, 0, true},
        {"another version", 7, otherVersion, std::nullopt, false},
        {"another address", 7, otherAddress, std::nullopt, false},
        {"a wired type has no wireless meters", 1, same, std::nullopt, false},
    };
    for (const Case &c : cases) {
        NodeCheckContext context;
        context.converterType = c.type;
        context.modifiedNode = c.modified;
        EXPECT_EQ(Check_Meter_Address(network, c.meter, context),
                  c.inUse ? std::optional(app::text(TextId::NetworkErrorMeterInUse)) : std::nullopt)
            << c.name;
    }

    // The editor tells it among the node's refusals and checks on.
    NodeFields fields = wirelessFields();
    // The page's fields name KAM's meter, and Node State 70000 is also out of range.
    fields.wManId = kam.wMBus_ManID;
    fields.wAddress = kam.wMBus_Add;
    fields.wNodeState = QStringLiteral("70000");
    NodeCheckContext adding;
    adding.converterType = 7;
    // Both refusals come back, the meter first, so a meter in use does not stop the checks that
    // follow it.
    EXPECT_EQ(nodeFieldRefusals(fields, network, adding),
              (QStringList{app::text(TextId::NetworkErrorMeterInUse), app::text(TextId::NetworkErrorNodeStateRange)}));
}

TEST_F(NetworkChecksTest, NodeFieldRefusalsInOrder)
{
    const TNodoList network{wiredNode("A", 5)};
    struct Case {
        const char *name;
        int type;
        bool extended; // manufacturer specific data and access number on the page
        std::function<void(NodeFields &)> edit;
        QStringList expected;
    };
    // Turns ids into the loaded language's messages, keeping their order.
    auto texts = [](std::initializer_list<TextId> ids) {
        QStringList list;
        for (TextId id : ids)
            list << app::text(id);
        return list;
    };
    // Primary runs from 0 to 255 in any spelling the reader accepts, so 0xFF passes and 256 and
    // "five" are refused. Secondary is checked only when chosen, where 100000000 is too long.
    // Manufacturer data is checked only when shown, and its length and offset only when it is
    // non-zero: length 0 and offset 241 are refused, and length plus offset may reach 241 but not
    // 242. Each register must differ from the ones checked before it.
    const std::vector<Case> cases = {
        {"defaults of a wired node pass", 1, true, [](NodeFields &) {}, {}},
        {"primary 256", 1, false, [](NodeFields &f) { f.idPrimary = "256"; },
         texts({TextId::NetworkErrorPrimaryIdRange})},
        {"primary not a number", 1, false, [](NodeFields &f) { f.idPrimary = "five"; },
         texts({TextId::NetworkErrorPrimaryIdRange})},
        {"primary in hexadecimal", 1, false, [](NodeFields &f) { f.idPrimary = "0xFF"; }, {}},
        {"secondary too long", 1, false,
         [](NodeFields &f) {
             f.secondary = true;
             f.idSecondary = "100000000";
         },
         texts({TextId::NetworkErrorSecondaryIdRange})},
        {"the other address is not checked", 1, false, [](NodeFields &f) { f.idSecondary = "x"; }, {}},
        {"address in use goes on to the next check", 1, false,
         [](NodeFields &f) {
             f.idPrimary = "5";
             f.nodeState = "60000";
         },
         texts({TextId::NetworkErrorIdInUseByOtherNode, TextId::NetworkErrorNodeStateRange})},
        {"identification out of range", 1, false, [](NodeFields &f) { f.identNum = "-1"; },
         texts({TextId::NetworkErrorIdentNumberRange})},
        {"node state and identification the same", 1, false, [](NodeFields &f) { f.nodeState = f.identNum = "7"; },
         texts({TextId::NetworkErrorNodeStateIsIdentNumber})},
        {"manufacturer data hidden: not checked", 1, false, [](NodeFields &f) { f.manufacturerSpecific = "x"; }, {}},
        {"manufacturer data out of range", 1, true, [](NodeFields &f) { f.manufacturerSpecific = "60000"; },
         texts({TextId::NetworkErrorManufacturerDataRange})},
        {"manufacturer data on identification", 1, true,
         [](NodeFields &f) { f.manufacturerSpecific = f.identNum = "9"; },
         texts({TextId::NetworkErrorManufacturerDataIsIdentNumber})},
        {"manufacturer data on node state", 1, true, [](NodeFields &f) { f.manufacturerSpecific = f.nodeState = "9"; },
         texts({TextId::NetworkErrorManufacturerDataIsNodeState})},
        {"no manufacturer data: length and offset not checked",
         1,
         true,
         [](NodeFields &f) { f.msdLength = f.msdOffset = "x"; },
         {}},
        {"manufacturer data length 0", 1, true,
         [](NodeFields &f) {
             f.manufacturerSpecific = "10";
             f.msdLength = "0";
         },
         texts({TextId::NetworkErrorManufacturerDataLengthRange})},
        {"manufacturer data offset 241", 1, true,
         [](NodeFields &f) {
             f.manufacturerSpecific = "10";
             f.msdOffset = "241";
         },
         texts({TextId::NetworkErrorManufacturerDataOffsetRange})},
        {"length plus offset 242", 1, true,
         [](NodeFields &f) {
             f.manufacturerSpecific = "10";
             f.msdLength = "200";
             f.msdOffset = "42";
         },
         texts({TextId::NetworkErrorManufacturerDataTooLong})},
        {"length plus offset 241",
         1,
         true,
         [](NodeFields &f) {
             f.manufacturerSpecific = "10";
             f.msdLength = "200";
             f.msdOffset = "41";
         },
         {}},
        {"access number out of range", 1, true, [](NodeFields &f) { f.accessNumber = "60000"; },
         texts({TextId::NetworkErrorAccessNumberRange})},
        {"access number on identification", 1, true, [](NodeFields &f) { f.accessNumber = f.identNum = "8"; },
         texts({TextId::NetworkErrorAccessNumberIsIdentNumber})},
        {"access number on node state", 1, true, [](NodeFields &f) { f.accessNumber = f.nodeState = "8"; },
         texts({TextId::NetworkErrorAccessNumberIsNodeState})},
        {"access number on manufacturer data", 1, true,
         [](NodeFields &f) { f.accessNumber = f.manufacturerSpecific = "8"; },
         texts({TextId::NetworkErrorAccessNumberIsManufacturerData})},
        {"a wired node of a wireless type", 6, true, [](NodeFields &f) { f.mbusType = 1; }, {}},
    };
    for (const Case &c : cases) {
        NodeFields fields = plainNode();
        // On a wireless converter type the plain node is marked mbusType 1, so that the wired
        // checks apply to it.
        if (app::Is_Wireless_Type(c.type))
            fields.mbusType = 1;
        c.edit(fields);
        NodeCheckContext context;
        context.converterType = c.type;
        // One flag per case shows or hides both extended fields.
        context.manufacturerSpecificShown = c.extended;
        context.accessNumberShown = c.extended;
        EXPECT_EQ(nodeFieldRefusals(fields, network, context), c.expected) << c.name;
    }
}

TEST_F(NetworkChecksTest, WirelessNodeFieldRefusalsInOrder)
{
    struct Case {
        const char *name;
        std::function<void(NodeFields &)> edit;
        QString expected;
    };
    // Manufacturer runs from 0 to 0xFFFF. Address may reach 0xFFFFFFFF in hexadecimal or decimal.
    // Version and device type run from 0 to 0xFF, and an empty text is refused. Key bytes are
    // checked only with the key enabled and are named from 1, so wKey[2] is Byte 3. The four panel
    // registers lie in 0 to 59999 and must differ pairwise. A wireless node's page access number
    // and wired address are ignored, but manufacturer data is still compared with the panel's
    // identification.
    const std::vector<Case> cases = {
        {"a valid wireless node", [](NodeFields &) {}, {}},
        {"manufacturer 0x10000", [](NodeFields &f) { f.wManId = "0x10000"; },
         "Error!! Manufacturer Id must be between 0x0000 and 0xFFFF"},
        {"address 0xFFFFFFFF", [](NodeFields &f) { f.wAddress = "0xFFFFFFFF"; }, {}},
        {"address 4294967295", [](NodeFields &f) { f.wAddress = "4294967295"; }, {}},
        {"address above 0xFFFFFFFF", [](NodeFields &f) { f.wAddress = "0x100000000"; },
         "Error!! Address must be between 0x00000000 and 0xFFFFFF"},
        {"version 256", [](NodeFields &f) { f.wVersion = "256"; }, "Error!! Version must be between 0x00 and 0xFF"},
        {"device type empty", [](NodeFields &f) { f.wDevType = ""; },
         "Error!! Device Type must be between 0x00 and 0xFF"},
        {"key byte 256 while the key is off", [](NodeFields &f) { f.wKey[2] = "256"; }, {}},
        {"key byte 3 of 256",
         [](NodeFields &f) {
             f.wKeyEnable = true;
             f.wKey.fill("0xFF");
             f.wKey[2] = "256";
         },
         "Error!! Key (Byte 3) must be between 0x00 and 0xFF"},
        {"key byte 16 empty",
         [](NodeFields &f) {
             f.wKeyEnable = true;
             f.wKey.fill("1");
             f.wKey[15] = "";
         },
         "Error!! Key (Byte 16) must be between 0x00 and 0xFF"},
        {"node state", [](NodeFields &f) { f.wNodeState = "60000"; },
         "Error!! Modbus Node State must be between 0 and 59999"},
        {"identification", [](NodeFields &f) { f.wIdentNum = "x"; },
         "Error!! Modbus Identification Number must be between 0 and 59999"},
        {"RSSI", [](NodeFields &f) { f.wRssi = "-1"; }, "Error!! Modbus RSSI must be between 0 and 59999"},
        {"access number", [](NodeFields &f) { f.wAccessNumber = "60000"; },
         "Error!! Modbus Access Number must be between 0 and 59999"},
        {"identification and node state", [](NodeFields &f) { f.wIdentNum = f.wNodeState = "3"; },
         "Error!! Node State Register must be different from the Identification Number Register"},
        {"identification and RSSI", [](NodeFields &f) { f.wIdentNum = f.wRssi = "3"; },
         "Error!! RSSI Register must be different from the Identification Number Register"},
        {"identification and access number", [](NodeFields &f) { f.wIdentNum = f.wAccessNumber = "3"; },
         "Error!! Access Number Register must be different from the Identification Number Register"},
        {"node state and RSSI", [](NodeFields &f) { f.wNodeState = f.wRssi = "3"; },
         "Error!! RSSI Register must be different from the Node State Register"},
        {"node state and access number", [](NodeFields &f) { f.wNodeState = f.wAccessNumber = "3"; },
         "Error!! Access Number Register must be different from the Node State Register"},
        {"RSSI and access number", [](NodeFields &f) { f.wRssi = f.wAccessNumber = "3"; },
         "Error!! Access Number Register must be different from the RSSI Register"},
        {"the page's own access number is not the panel's", [](NodeFields &f) { f.accessNumber = "x"; }, {}},
        {"the wired address is not checked", [](NodeFields &f) { f.idPrimary = "x"; }, {}},
        {"manufacturer data under the panel", [](NodeFields &f) { f.manufacturerSpecific = f.wIdentNum = "4"; },
         "Error!! Manufacturer Specific Data must be different from the Identification Number Register"},
    };
    // A wired node at the wireless node's nominal address 1 is no clash.
    const TNodoList network{wiredNode("A", 1)};
    for (const Case &c : cases) {
        NodeFields fields = wirelessFields();
        c.edit(fields);
        NodeCheckContext context;
        context.converterType = 7;
        context.manufacturerSpecificShown = true;
        const QStringList refusals = nodeFieldRefusals(fields, network, context);
        // Each wireless case yields at most one refusal.
        EXPECT_EQ(refusals, c.expected.isEmpty() ? QStringList{} : QStringList{c.expected}) << c.name;
    }
}

TEST_F(NetworkChecksTest, NodeFieldRefusalsEndWithTheRegisterClash)
{
    const TNodoList network = registerNetwork();
    NodeCheckContext wireless;
    wireless.converterType = 7;
    NodeFields radio = wirelessFields();
    // RSSI 120 meets Heat's Volume at 120; the register clash is the only refusal, after all field
    // checks have passed.
    radio.wRssi = "120";
    EXPECT_EQ(nodeFieldRefusals(radio, network, wireless),
              QStringList{variableClashText("ModBus Register", "Heat", "Volume", "Modbus Register")});
    // The node being modified passes over its own registers only.
    wireless.modifiedNode = 1;
    radio.wNodeState = "20";
    radio.wRssi = "22";
    EXPECT_EQ(nodeFieldRefusals(radio, network, wireless), QStringList{});
    // Identification 301 is the second register of Flow's 64-bit value 300 to 303; Flow is Radio's
    // own variable and still counts.
    radio.wIdentNum = "301";
    EXPECT_EQ(nodeFieldRefusals(radio, network, wireless),
              QStringList{variableClashText("ModBus Register", "Radio", "Flow", "Modbus Register")});

    // Wired nodes too, after the address in use.
    NodeFields wired = plainNode();
    // Primary 1 is Heat's and Node State 22 is Radio's RSSI: both refusals are listed, the address
    // first.
    wired.idPrimary = "1";
    wired.nodeState = "22";
    NodeCheckContext plain;
    plain.converterType = 1;
    EXPECT_EQ(nodeFieldRefusals(wired, network, plain), (QStringList{app::text(TextId::NetworkErrorIdInUseByOtherNode),
                                                                     nodeClashText("Radio", "ModBus Register|RSSI")}));

    // A node whose Enable Node is not ticked publishes nothing: Node State 5
    // beside a variable on register 5 passes, as a disabled node's registers
    // pass the variable check.
    TNodo meter = wiredNode("Meter", 3);
    meter.Var_List.push_back(variable("Volume", 5));
    NodeFields beside = plainNode();
    beside.nodeState = "5";
    EXPECT_EQ(nodeFieldRefusals(beside, {meter}, plain),
              QStringList{variableClashText("ModBus Register", "Meter", "Volume", "Modbus Register")});
    beside.enable = false;
    EXPECT_EQ(nodeFieldRefusals(beside, {meter}, plain), QStringList{});
    // The disabled wireless node passes with RSSI 120, which clashed with Volume above.
    radio.enable = false;
    radio.wRssi = "120";
    EXPECT_EQ(nodeFieldRefusals(radio, network, wireless), QStringList{});
}

// ------------------------------------------------------------- variable fields

VariableFields plainVariable()
{
    // Default variable fields with value register 100 and scale 0, which claims no scale register.
    VariableFields f = defaultVariableFields();
    f.modbusRegister = "100";
    f.modbusScale = "0";
    return f;
}

TEST_F(NetworkChecksTest, VariableFieldRefusalsInOrder)
{
    struct Case {
        const char *name;
        bool byPosition;
        std::function<void(VariableFields &)> edit;
        QString expected;
    };
    // Marks the variable as a time point (type 20) on six registers, starting at the given year
    // register.
    auto timePointAt = [](VariableFields &f, const char *year) {
        f.typeOfData = 20;
        f.timePointRegisters = true;
        f.timePointYear = year;
    };
    // Register 1 to 59999; scale 0 to 59999 and off every register the value takes, so scale 101
    // clashes with a 32-bit value at 100 but not a 16-bit one. Storage number 0 to 0xFFFFFFFF in
    // either spelling; tariff to 0xFFFFF; length 0 to 191, checked only for dimension 7. A time
    // point's year register runs from 1 to 59995 and its six registers from 100 are kept off value
    // and scale: 105 and a 32-bit value at 99 clash, 106 passes. The year is checked only with
    // type 20 and six registers, or on a node read by position. Position 1 to 512.
    const std::vector<Case> cases = {
        {"a plain variable", false, [](VariableFields &) {}, {}},
        {"register empty", false, [](VariableFields &f) { f.modbusRegister = ""; },
         "Error!! ModBus Register must be between 1 and 59999"},
        {"register 0", false, [](VariableFields &f) { f.modbusRegister = "0"; },
         "Error!! ModBus Register must be between 1 and 59999"},
        {"register 60000", false, [](VariableFields &f) { f.modbusRegister = "60000"; },
         "Error!! ModBus Register must be between 1 and 59999"},
        {"scale empty", false, [](VariableFields &f) { f.modbusScale = ""; },
         "Error!! ModBus Register Scale must be between 0 and 59999"},
        {"register and scale 100", false, [](VariableFields &f) { f.modbusScale = "100"; },
         "Error!! ModBus Register and ModBus Register Scale must be different"},
        {"scale on the second register of a 32-bit value", false,
         [](VariableFields &f) {
             f.dimension = 2;
             f.modbusScale = "101";
         },
         "Error!! ModBus Register and ModBus Register Scale must be different"},
        {"scale just after a 16-bit value", false, [](VariableFields &f) { f.modbusScale = "101"; }, {}},
        {"storage number 4294967295", false, [](VariableFields &f) { f.storageNumber = "4294967295"; }, {}},
        {"storage number 0xFFFFFFFF", false, [](VariableFields &f) { f.storageNumber = "0xFFFFFFFF"; }, {}},
        {"storage number 4294967296", false, [](VariableFields &f) { f.storageNumber = "4294967296"; },
         "Error!! Storage Number must be between 0x00000000 and 0xFFFFFFFF"},
        {"storage number -1", false, [](VariableFields &f) { f.storageNumber = "-1"; },
         "Error!! Storage Number must be between 0x00000000 and 0xFFFFFFFF"},
        {"tariff 0xFFFFF", false, [](VariableFields &f) { f.tariff = "0xFFFFF"; }, {}},
        {"tariff 0x100000", false, [](VariableFields &f) { f.tariff = "0x100000"; },
         "Error!! Tariff must be between 0x00000 and 0xFFFFF"},
        {"length 192 for variable length", false,
         [](VariableFields &f) {
             f.dimension = 7;
             f.length = "192";
         },
         "Error!! Length (Variable Len) must be between 0 and 191"},
        {"length of a fixed size is not checked", false, [](VariableFields &f) { f.length = "x"; }, {}},
        {"time point year 0", false, [&](VariableFields &f) { timePointAt(f, "0"); },
         "Error!! Year Time Point Register must be between 1 and 59995"},
        {"time point year 59996", false, [&](VariableFields &f) { timePointAt(f, "59996"); },
         "Error!! Year Time Point Register must be between 1 and 59995"},
        {"register inside the time point", false,
         [&](VariableFields &f) {
             timePointAt(f, "100");
             f.modbusRegister = "105";
         },
         "Error!! ModBus Register and Time Point Registers must be different"},
        {"register after the time point",
         false,
         [&](VariableFields &f) {
             timePointAt(f, "100");
             f.modbusRegister = "106";
         },
         {}},
        {"32-bit value reaching into the time point", false,
         [&](VariableFields &f) {
             timePointAt(f, "100");
             f.dimension = 2;
             f.modbusRegister = "99";
         },
         "Error!! ModBus Register and Time Point Registers must be different"},
        {"scale inside the time point", false,
         [&](VariableFields &f) {
             timePointAt(f, "200");
             f.modbusScale = "205";
         },
         "Error!! ModBus Register Scale and Time Point Registers must be different"},
        {"six registers without a time point",
         false,
         [](VariableFields &f) {
             f.timePointRegisters = true;
             f.timePointYear = "0";
         },
         {}},
        {"time point chosen but not on six registers",
         false,
         [](VariableFields &f) {
             f.typeOfData = 20;
             f.timePointYear = "0";
         },
         {}},
        {"six registers on a node read by position", true,
         [](VariableFields &f) {
             f.timePointRegisters = true;
             f.timePointYear = "0";
         },
         "Error!! Year Time Point Register must be between 1 and 59995"},
        {"position 0", false, [](VariableFields &f) { f.position = "0"; },
         "Error!! Variable position must be between 1 and 512"},
        {"position 513 by position", true, [](VariableFields &f) { f.position = "513"; },
         "Error!! Variable position must be between 1 and 512"},
        {"position 512", true, [](VariableFields &f) { f.position = "512"; }, {}},
    };
    for (const Case &c : cases) {
        VariableFields fields = plainVariable();
        c.edit(fields);
        // An empty network leaves only the field checks; the third argument says whether the node
        // is read by position.
        EXPECT_EQ(variableFieldRefusal(fields, {}, c.byPosition).value_or(QString()), c.expected) << c.name;
    }
}

TEST_F(NetworkChecksTest, VariableRefusalEndsWithTheClashCheck)
{
    // Heat's Node State is register 100, and its identification 0 claims nothing.
    TNodo node = wiredNode("Heat", 1, 100, 0);
    node.Var_List.push_back(variable("Energy", 200));
    TNodo off = wiredNode("Off", 2, 300, 0);
    off.Enable = 0;
    const TNodoList network{node, off};

    VariableFields fields = plainVariable();
    fields.modbusRegister = "100";
    EXPECT_EQ(variableFieldRefusal(fields, network, false).value_or(QString()),
              nodeClashText("Heat", "ModBus Register|Node State"));
    fields.modbusRegister = "300"; // node state of a disabled node
    EXPECT_FALSE(variableFieldRefusal(fields, network, false));

    // Modifying the variable without changing its register passes; a copy of
    // it is refused.
    fields.modbusRegister = "200";
    // Excluding node 0 variable 0, the variable being modified, lets it keep register 200; without
    // the exclusion the same fields read as a copy and clash with Energy.
    EXPECT_FALSE(variableFieldRefusal(fields, network, false, {0, 0}));
    EXPECT_EQ(variableFieldRefusal(fields, network, false).value_or(QString()),
              variableClashText("ModBus Register", "Heat", "Energy", "Modbus Register"));
}

} // namespace

namespace {

TEST_F(NetworkChecksTest, TheFirstFreeRegisterIsOnePastEveryRegisterInUse)
{
    TVariabile wide = variable("Wide", 40);
    wide.Dimension = 3; // 64 bits: 40 to 43
    // The disabled node's identification register 90 still counts, giving 91.
    TNodo disabled = wiredNode("Off", 9, 0, 90);
    disabled.Enable = 0;
    // free is one past the highest register any node holds, disabled or not, but never above
    // 59999.
    const struct {
        const char *name;
        TNodoList nodes;
        std::int32_t free;
    } cases[] = {
        {"empty network", {}, 1},
        {"node registers", {wiredNode("A", 1, 10, 11)}, 12},
        {"a wide value",
         {[&] {
             TNodo n = wiredNode("A", 1, 10, 11);
             // Wide takes 40 to 43, above the node's 10 and 11, so the answer is 44.
             n.Var_List = {wide};
             return n;
         }()},
         44},
        {"a scale",
         {[] {
             TNodo n = wiredNode("A", 1);
             // The scale 70 lies above the value register 5, so the scale decides the answer, 71.
             n.Var_List = {variable("V", 5, 70)};
             return n;
         }()},
         71},
        {"a time point",
         {[] {
             TNodo n = wiredNode("A", 1);
             // The time point takes 100 to 105, giving 106.
             n.Var_List = {timePoint("T", 5, 100)};
             return n;
         }()},
         106},
        {"a disabled node counts too", {wiredNode("A", 1, 10, 11), disabled}, 91},
        {"a wireless RSSI", {wirelessNode("R", "0x1", 300)}, 301},
        // Never a register the editor refuses: at the last one there is no
        // room, and what is proposed there meets the checks.
        {"up to the last register",
         {[] {
             TNodo n = wiredNode("A", 1);
             n.Var_List = {variable("V", 59998)};
             return n;
         }()},
         59999},
        {"the last register taken",
         {[] {
             TNodo n = wiredNode("A", 1);
             n.Var_List = {variable("V", 59999)};
             return n;
         }()},
         59999},
        {"registers past the last one",
         {[] {
             TNodo n = wiredNode("A", 1);
             // Registers beyond 59999 still cap the answer at 59999.
             n.Var_List = {variable("V", 60000), variable("W", 60081)};
             return n;
         }()},
         59999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstFreeRegister(c.nodes), c.free) << c.name;
}

TEST_F(NetworkChecksTest, AddedNodesClashWithTheNetworkAndWithEachOther)
{
    TNodo heat = wiredNode("Heat", 1);
    heat.Var_List = {variable("Energy", 300), variable("Volume", 301)};
    const TNodoList network{heat};
    // Builds a node "New" at primary 2 with the given Node State and one variable, Power, on reg.
    const auto added = [](int nodeState, int reg) {
        TNodo n = wiredNode("New", 2, nodeState, 0);
        n.Var_List = {variable("Power", reg)};
        return n;
    };
    TNodo disabled = added(0, 300);
    disabled.Enable = 0;
    // Two added nodes on fresh registers 302 and 303 pass.
    EXPECT_EQ(Check_Added_Nodes(network, {added(0, 302), added(0, 303)}), std::nullopt);
    EXPECT_EQ(Check_Added_Nodes(network, {disabled}), std::nullopt) << "a disabled node claims nothing";
    EXPECT_EQ(Check_Added_Nodes(network, {added(0, 300)}),
              variableClashText(QStringLiteral("ModBus Register"), "Heat", "Energy", "Modbus Register"));
    // A Node State on 301 gives exactly the message Check_Node_Registers gives for that register.
    EXPECT_EQ(Check_Added_Nodes(network, {added(301, 400)}), Check_Node_Registers(network, {301, 0, 0}));
    EXPECT_TRUE(Check_Added_Nodes(network, {added(0, 400), added(0, 400)}).has_value()) << "with each other";
    TNodo first = added(0, 400);
    first.Description = QStringLiteral("First");
    // The later added node is checked against the earlier one, which is named as the holder.
    EXPECT_EQ(Check_Added_Nodes(network, {first, added(0, 400)}),
              variableClashText(QStringLiteral("ModBus Register"), "First", "Power", "Modbus Register"))
        << "the second names the first";
}

} // namespace

// Nodes added at the end of a network (scan results) take no address the
// network or an earlier added node has; the message names the address and
// both nodes.
TEST_F(NetworkChecksTest, AddedNodesTakeNoAddressInUse)
{
    TNodo secondary = wiredNode("Sec", 1);
    secondary.Node_ID_Type = 1;
    secondary.Node_Sec = 12345678;
    // Meter's address "-7" is FFFFFFF9 when read as 32 unsigned bits, the spelling the messages
    // show.
    const TNodoList network{wiredNode("Heat", 2), secondary, wirelessNode("Radio", "1"), wirelessNode("Meter", "-7")};
    // Fills the in-use text with the number, the added node and the node that already holds it.
    const auto clash = [](int id, const char *added, const char *held) {
        return app::text(app::TextId::ScanErrorIdInUse)
            .arg(id)
            .arg(QString::fromLatin1(added), QString::fromLatin1(held));
    };
    const auto meterClash = [](const char *address, const char *added, const char *held) {
        return app::text(app::TextId::ScanErrorMeterInUse)
            .arg(QString::fromLatin1(address), QString::fromLatin1(added), QString::fromLatin1(held));
    };
    struct Case {
        const char *what;
        int type;
        TNodoList added;
        std::optional<QString> refusal;
    };
    TNodo sameSecondary = wiredNode("KAM", 9);
    sameSecondary.Node_ID_Type = 1;
    sameSecondary.Node_Sec = 12345678;
    // "4294967289" is the decimal spelling of FFFFFFF9 and "0x12" equals "18", so each of these
    // pairs names one meter, shown as eight hexadecimal digits. On type 7 the wireless Radio holds
    // no primary 1; on type 1 it does and is named rather than Sec. An added node that clashes
    // with an earlier added one names that one.
    const Case cases[] = {
        {"new addresses", 1, {wiredNode("ABB", 9), wiredNode("KAM", 17)}, std::nullopt},
        {"a primary address in use", 1, {wiredNode("ABB", 9), wiredNode("KAM", 2)}, clash(2, "KAM", "Heat")},
        {"a secondary address in use", 1, {sameSecondary}, clash(12345678, "KAM", "Sec")},
        {"two added nodes of one address", 1, {wiredNode("ABB", 9), wiredNode("KAM", 9)}, clash(9, "KAM", "ABB")},
        {"the wireless node's address is none", 7, {wiredNode("ABB", 1)}, std::nullopt},
        {"on a wired type every node has one", 1, {wiredNode("ABB", 1)}, clash(1, "ABB", "Radio")},
        {"a wireless meter in the network", 7, {wirelessNode("KAM", "-7")}, meterClash("FFFFFFF9", "KAM", "Meter")},
        {"a wireless meter of its other spelling",
         7,
         {wirelessNode("KAM", "4294967289")},
         meterClash("FFFFFFF9", "KAM", "Meter")},
        {"two added nodes of one meter",
         7,
         {wirelessNode("A", "0x12"), wirelessNode("B", "18")},
         meterClash("00000012", "B", "A")},
        {"new meters", 7, {wirelessNode("A", "8"), wirelessNode("B", "9")}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal of none means every added node passes.
        EXPECT_EQ(Check_Added_Node_IDs(network, c.added, c.type), c.refusal);
    }
}
