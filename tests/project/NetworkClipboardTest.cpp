/*
 * Exercises the network clipboard. copyVariable and copyNode store a copy of the selection or
 * return a refusal text. proposeNodeFields fills the paste dialog's PasteFields from that copy.
 * pasteRefusals checks the typed fields against a PasteRequest and lists every text that refuses
 * them. pastedNode and pastedVariable then build the result from the copy and the typed fields.
 * Each test builds a small network with the pastetest helpers, usually the one-node heatNetwork,
 * and compares results with app::text values or with nodeClash and variableClash texts. The order
 * of the refusals counts, since EXPECT_EQ compares whole QStringLists.
 */
#include "support/PasteNetwork.h"

#include "app/Language.h"
#include "project/NetworkClipboard.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace project;
using app::TextId;
using pastetest::nodeClash;
using pastetest::variable;
using pastetest::variableClash;
using pastetest::wiredNodeWith;

namespace {

// Turns a list of text ids into their displayed texts, in the given order, so an expected refusal
// list can be written as ids; an empty list gives an empty QStringList.
QStringList texts(std::initializer_list<TextId> ids)
{
    QStringList list;
    for (TextId id : ids)
        list << app::text(id);
    return list;
}

// "Heat" at primary address 5, node state 100, identification 101, with
// "Energy" at 200 (scale 201) and "Volume" at 210.
TNodoList heatNetwork()
{
    return {wiredNodeWith("Heat", 5, {variable("Energy", 200, 201), variable("Volume", 210)}, 100, 101)};
}

// Builds dialog fields where only the typed registers of the pasted variables are set and every
// other field keeps its default.
PasteFields typedRegisters(std::vector<PastedRegisters> registers)
{
    PasteFields fields;
    fields.variables = std::move(registers);
    return fields;
}

// Adds the wired node's primary address, node state and identification number as Latin-1 text to
// the typed registers; state and identification default to "0".
PasteFields wiredPaste(const char *primary, std::vector<PastedRegisters> registers, const char *state = "0",
                       const char *ident = "0")
{
    PasteFields fields = typedRegisters(std::move(registers));
    fields.idPrimary = QString::fromLatin1(primary);
    fields.nodeState = QString::fromLatin1(state);
    fields.identNum = QString::fromLatin1(ident);
    return fields;
}

} // namespace

// The selection is a pair of node index and variable index, with -1 for none; heatNetwork has one
// node with two variables, so node 1 and variable 2 are past the end.
TEST(NetworkClipboard, CopyAndPasteAreRefusedWithoutTheSelectionTheyNeed)
{
    const TNodoList nodes = heatNetwork();
    std::optional<TVariabile> copiedVariable;
    std::optional<TNodo> copiedNode;

    EXPECT_EQ(copyVariable(copiedVariable, nodes, {-1, -1}), app::text(TextId::NetworkErrorSelectNodeVariable));
    EXPECT_EQ(copyVariable(copiedVariable, nodes, {1, 0}), app::text(TextId::NetworkErrorSelectNodeVariable));
    EXPECT_EQ(copyVariable(copiedVariable, nodes, {0, -1}), app::text(TextId::NetworkErrorSelectVariable));
    EXPECT_EQ(copyVariable(copiedVariable, nodes, {0, 2}), app::text(TextId::NetworkErrorSelectVariable));
    // A refused copy must leave the clipboard empty, otherwise a later paste would use a stale
    // value.
    EXPECT_FALSE(copiedVariable);
    EXPECT_EQ(copyNode(copiedNode, nodes, {-1, -1}, 1), app::text(TextId::NetworkErrorSelectNode));
    EXPECT_EQ(copyNode(copiedNode, nodes, {1, -1}, 1), app::text(TextId::NetworkErrorSelectExistingNode));
    EXPECT_FALSE(copiedNode);

    // With nothing on the clipboard the refusal is NothingCopied even though a node is selected,
    // so that check comes before the check on the paste target.
    EXPECT_EQ(pasteVariableRefusal(copiedVariable, nodes, {0, -1}), app::text(TextId::NetworkErrorNothingCopied));
    EXPECT_EQ(copyVariable(copiedVariable, nodes, {0, 1}), std::nullopt);
    EXPECT_EQ(copiedVariable, nodes[0].Var_List[1]);
    EXPECT_EQ(pasteVariableRefusal(copiedVariable, nodes, {-1, -1}), app::text(TextId::NetworkErrorSelectPasteNode));
    // Any selected variable is enough: the paste target is the node at the selection's first
    // index.
    EXPECT_EQ(pasteVariableRefusal(copiedVariable, nodes, {0, 0}), std::nullopt);

    // With a variable selected, its node is copied.
    EXPECT_EQ(copyNode(copiedNode, nodes, {0, 1}, 1), std::nullopt);
    // The clipboard holds clipboardCopyOf the node for project type 1, not the raw node, so the
    // expectation is built the same way.
    EXPECT_EQ(copiedNode, clipboardCopyOf(nodes[0], 1));
}

// The clipboard keeps its own value. The node is edited, its variable list shrunk and the whole
// network cleared after copying, yet pasting the unchanged proposal still gives the node as it
// was.
TEST(NetworkClipboard, APasteGivesTheValuesOfTheMomentOfCopying)
{
    TNodoList nodes = heatNetwork();
    std::optional<TNodo> clipboard;
    ASSERT_EQ(copyNode(clipboard, nodes, {0, -1}, 1), std::nullopt);
    const TNodo atCopy = nodes[0];

    nodes[0].Description = "Changed";
    nodes[0].Var_List[0].Description = "Changed too";
    nodes[0].Var_List[0].Storage_Number = 9;
    nodes[0].Var_List.pop_back();
    nodes.clear();

    PasteFields fields;
    // pasteFormTypeOf picks the dialog form from the copy and the project type, and the proposal
    // is made for that form, as the application would do.
    proposeNodeFields(fields, *clipboard, pasteFormTypeOf(*clipboard, 1));
    const TNodo pasted = pastedNode(*clipboard, fields, PasteWiredNode);
    EXPECT_EQ(pasted, atCopy) << "the proposal unchanged pastes the node as it was copied";
}

TEST(NetworkClipboard, APastedVariableIsCheckedAsTheVariablePageChecksANewOne)
{
    TNodoList network = heatNetwork();
    TNodoList energyDisabled = network;
    energyDisabled[0].Var_List[0].Enable = false;
    // The copied variable is heatNetwork's "Energy"; request.network is replaced per case, so one
    // request serves every row.
    PasteRequest request{1, network, TNodo{}, network[0].Var_List[0], 0};

    // A row holds the typed register, scale and time point, the refusals expected, and an optional
    // network to use instead of heatNetwork.
    struct Case {
        PastedRegisters typed;
        QStringList expected;
        const TNodoList *network = nullptr;
    };
    // The rows show the bounds and clashes. 59995 is the highest time point accepted and 59996 or
    // -1 is refused. Register 0, 60000 or text that is not a number is out of range. A scale equal
    // to its own register is refused. A register on a disabled "Energy" passes. "0x12C" is 300 in
    // hex, so hex input is read as a number.
    const Case cases[] = {
        {{"200", "201", "0"}, {variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")}},
        {{"200", "201", "0"}, {}, &energyDisabled},
        {{"300", "0", "0"}, {}},
        {{"300", "0", "59995"}, {}},
        {{"300", "0", "59996"}, texts({TextId::PasteErrorTimePointRange})},
        {{"300", "0", "-1"}, texts({TextId::PasteErrorTimePointRange})},
        {{"0", "0", "0"}, texts({TextId::PasteErrorRegisterRange})},
        {{"abc", "0", "0"}, texts({TextId::PasteErrorRegisterRange})},
        {{"60000", "0", "0"}, texts({TextId::PasteErrorRegisterRange})},
        {{"300", "60000", "0"}, texts({TextId::PasteErrorScaleRange})},
        {{"300", "300", "0"}, texts({TextId::NetworkErrorRegisterIsScale})},
        {{"100", "0", "0"}, {nodeClash(project::ClashRegisterOnNodeState, "Heat")}},
        {{"300", "210", "0"}, {variableClash(project::ClashScaleOnRegister, "Heat", "Volume")}},
        {{"0x12C", "0", "0"}, {}},
    };
    // Each row is checked alone; the streamed text names the failing row by its three typed
    // values.
    for (const Case &c : cases) {
        request.network = c.network ? *c.network : network;
        EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({c.typed}), request), c.expected)
            << c.typed.modbusRegister.toStdString() << "/" << c.typed.scale.toStdString() << "/"
            << c.typed.timePoint.toStdString();
    }
}

TEST(NetworkClipboard, TheTimePointOfAPastedVariableCountsOnlyWhenItPublishesOne)
{
    TNodoList network = heatNetwork();
    // "Clock" publishes a time point (TP_Mod_Regs) whose year register is 500, so the typed time
    // point field replaces TP_Mod_Year.
    TVariabile clock = variable("Clock", 400);
    clock.Type_Of_Data = TimePointTypeOfData;
    clock.TP_Mod_Regs = true;
    clock.TP_Mod_Year = 500;
    const PasteRequest request{1, network, TNodo{}, clock, 0};

    // The time point covers a run of registers from the typed start. A start of 298 reaches the
    // pasted register 300, 306 reaches its scale 310 and 206 reaches "Volume" at 210. A start of
    // 600 reaches none of these.
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "0", "298"}}), request),
              texts({TextId::NetworkErrorRegisterInTimePoint}));
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "310", "306"}}), request),
              texts({TextId::NetworkErrorScaleInTimePoint}));
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "0", "206"}}), request),
              QStringList{variableClash(project::ClashTimePointOnRegister, "Heat", "Volume")});
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "0", "600"}}), request), QStringList{});

    // Without "Time Point" the same year register takes nothing.
    TVariabile plain = clock;
    plain.Type_Of_Data = 0;
    const PasteRequest plainRequest{1, network, TNodo{}, plain, 0};
    // The same start of 206 that clashed with "Volume" passes once the data type is not
    // TimePointTypeOfData, since then no time point is published.
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "0", "206"}}), plainRequest), QStringList{});

    // 0 means none: the pasted variable publishes no time point.
    EXPECT_EQ(pasteRefusals(PasteVariable, typedRegisters({{"300", "0", "0"}}), request), QStringList{});
    // Typing 0 clears TP_Mod_Regs as well as the year register, so the pasted variable stops
    // publishing a time point.
    const TVariabile pasted = pastedVariable(clock, {"300", "0", "0"});
    EXPECT_FALSE(pasted.TP_Mod_Regs);
    EXPECT_EQ(pasted.TP_Mod_Year, 0);
}

TEST(NetworkClipboard, APastedNodeIsCheckedAgainstTheNetworkAndItsVariablesAgainstEachOther)
{
    const TNodoList network = heatNetwork();
    // The copy comes from the only node of the network, so pasting it unchanged meets its own
    // original address and registers.
    const TNodo copy = clipboardCopyOf(network[0], 1);
    // intoNetwork pastes beside the original node, while intoEmpty stands for the original having
    // been deleted first.
    const PasteRequest intoNetwork{1, network, copy, TVariabile{}, -1};
    const PasteRequest intoEmpty{1, {}, copy, TVariabile{}, -1};
    const std::vector<PastedRegisters> unchanged{{"200", "201", "0"}, {"210", "0", "0"}};

    // Address and registers in use: every clash is told, the dialog stays.
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("5", unchanged), intoNetwork),
              (QStringList{app::text(TextId::NetworkErrorIdInUse),
                           variableClash(project::ClashRegisterOnRegister, "Heat", "Energy"),
                           variableClash(project::ClashRegisterOnRegister, "Heat", "Volume")}));
    // A free address 6 and registers 300 and 310 that no one uses give no refusal at all.
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("6", {{"300", "0", "0"}, {"310", "0", "0"}}), intoNetwork),
              QStringList{});

    // Deleted and pasted back as it was.
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("5", unchanged, "100", "101"), intoEmpty), QStringList{});
    // The pasted variables against each other and against the new node.
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("5", {{"200", "0", "0"}, {"200", "0", "0"}}), intoEmpty),
              QStringList{variableClash(project::ClashRegisterOnRegister, "Heat", "Energy")});
    // Node state 310 meets the second pasted variable's register; the clash names the copy's
    // description "Heat".
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("5", {{"300", "0", "0"}, {"310", "0", "0"}}, "310"), intoEmpty),
              QStringList{nodeClash(project::ClashRegisterOnNodeState, "Heat")});

    // A disabled copy's node registers publish nothing and meet nothing:
    // node state 210 beside "Volume" passes, its variables are still checked.
    TNodo disabled = copy;
    disabled.Enable = 0;
    const PasteRequest disabledCopy{1, network, disabled, TVariabile{}, -1};
    EXPECT_EQ(
        pasteRefusals(PasteWiredNode, wiredPaste("6", {{"300", "0", "0"}, {"310", "0", "0"}}, "210"), disabledCopy),
        QStringList{});
    // The same paste from the enabled copy reports its node state 210 as a register-on-register
    // clash with the network's "Volume".
    EXPECT_EQ(
        pasteRefusals(PasteWiredNode, wiredPaste("6", {{"300", "0", "0"}, {"310", "0", "0"}}, "210"), intoNetwork),
        QStringList{variableClash(project::ClashRegisterOnRegister, "Heat", "Volume")});

    // A bad value ends the checks at once, after what was told before it.
    EXPECT_EQ(pasteRefusals(PasteWiredNode, wiredPaste("5", {{"200", "201", "0"}, {"0", "0", "0"}}), intoNetwork),
              (QStringList{app::text(TextId::NetworkErrorIdInUse),
                           variableClash(project::ClashRegisterOnRegister, "Heat", "Energy"),
                           app::text(TextId::PasteErrorRegisterRange)}));
}

TEST(NetworkClipboard, TheAddressAndNodeRegistersOfAPastedWiredNode)
{
    const TNodoList network = heatNetwork();
    // "Bare" has no variables, so only the address and node registers decide each row.
    const TNodo bare = wiredNodeWith("Bare", 9, {});
    const PasteRequest request{1, network, bare, TVariabile{}, -1};

    // secondary picks which address field counts; the same text is copied into both address fields
    // below.
    struct Case {
        bool secondary;
        const char *address;
        const char *state;
        const char *ident;
        QStringList expected;
    };
    // The rows show the bounds. A primary address of 256 or text that is not a number is refused,
    // and a secondary address of up to 99999999 passes. An identification number of 60000 is
    // refused. A node state equal to the identification number is refused, and that refusal still
    // follows an address in use.
    const Case cases[] = {
        {false, "5", "0", "0", texts({TextId::NetworkErrorIdInUse})}, // no variables: only the address
        {false, "6", "0", "0", {}},
        {false, "256", "0", "0", texts({TextId::PasteErrorPrimaryIdRange})},
        {false, "x", "0", "0", texts({TextId::PasteErrorPrimaryIdRange})},
        {true, "99999999", "0", "0", {}},
        {true, "100000000", "0", "0", texts({TextId::PasteErrorSecondaryIdRange})},
        {true, "5", "0", "0", {}}, // secondary 5 is not primary 5
        {false, "6", "abc", "0", texts({TextId::NetworkErrorNodeStateRange})},
        {false, "6", "0", "60000", texts({TextId::NetworkErrorIdentNumberRange})},
        {false, "6", "7", "7", texts({TextId::NetworkErrorNodeStateIsIdentNumber})},
        {false, "5", "7", "7", texts({TextId::NetworkErrorIdInUse, TextId::NetworkErrorNodeStateIsIdentNumber})},
    };
    for (const Case &c : cases) {
        PasteFields fields = wiredPaste(c.address, {}, c.state, c.ident);
        fields.secondary = c.secondary;
        // Copying the typed address into idSecondary lets the row's one address serve whichever of
        // the two radio buttons is chosen.
        fields.idSecondary = fields.idPrimary;
        EXPECT_EQ(pasteRefusals(PasteWiredNode, fields, request), c.expected) << c.address << " " << c.state;
    }
}

// proposeNodeFields writes the copy's numbers as decimal text, with "0" for a variable without a
// scale or time point. pastedNode then writes back only what the dialog edits and keeps
// Access_Number, Cut_After and Storage_Number from the copy.
TEST(NetworkClipboard, APastedNodeTakesTheDialogsValuesAndKeepsEverythingElse)
{
    TNodo copy = wiredNodeWith("Water", 3, {variable("Volume", 20, 21), variable("Flow", 30)}, 10, 11);
    copy.Node_Sec = 12345678;
    copy.Access_Number = 40;
    copy.Cut_After = 4;
    copy.Var_List[1].Storage_Number = 7;

    PasteFields fields;
    proposeNodeFields(fields, copy, PasteWiredNode);
    EXPECT_FALSE(fields.secondary);
    EXPECT_EQ(fields.idPrimary, "3");
    EXPECT_EQ(fields.idSecondary, "12345678");
    EXPECT_EQ(fields.nodeState, "10");
    EXPECT_EQ(fields.identNum, "11");
    EXPECT_EQ(fields.variables, (std::vector<PastedRegisters>{{"20", "21", "0"}, {"30", "0", "0"}}));

    fields.secondary = true;
    fields.idSecondary = "0x10";
    fields.idPrimary = "not a number"; // not checked: the copy's stays
    fields.nodeState = "50";
    fields.identNum = "51";
    fields.variables = {{"60", "61", "0"}, {"70", "0", "0"}};
    TNodo expected = copy;
    // Choosing the secondary address sets Node_ID_Type to 1.
    expected.Node_ID_Type = 1;
    // "0x10" is hex for 16, so the secondary address is read as a number in either base.
    expected.Node_Sec = 16;
    expected.Node_State = 50;
    expected.Ident_Num = 51;
    expected.Var_List[0].Modbus_Register = 60;
    expected.Var_List[0].Modbus_Scale = 61;
    expected.Var_List[1].Modbus_Register = 70;
    EXPECT_EQ(pastedNode(copy, fields, PasteWiredNode), expected);
}

TEST(NetworkClipboard, WirelessNodesPasteWithTheirAddressAndRssiOnTheWirelessTypes)
{
    TNodo wireless = wiredNodeWith("Radio", 1, {variable("Energy", 20)}, 51, 52);
    wireless.MBus_Type = 0;
    wireless.wMBus_ManID = "0x2C2D";
    wireless.wMBus_Add = "0x12345678";
    wireless.wMBus_Ver = "1";
    wireless.wMBus_DevType = "7";
    wireless.RSSI = 50;
    wireless.Node_ID_Type = 1;
    wireless.Node_Sec = 777;
    // For this wireless node (MBus_Type 0), project types 6, 7 and 1007 give the wireless form and
    // 1 to 5 and 1001 give the wired form.
    for (int type : {6, 7, 1007})
        EXPECT_EQ(pasteFormTypeOf(clipboardCopyOf(wireless, type), type), PasteWirelessNode) << type;
    for (int type : {1, 2, 3, 4, 5, 1001})
        EXPECT_EQ(pasteFormTypeOf(clipboardCopyOf(wireless, type), type), PasteWiredNode) << type;

    const TNodo copy = clipboardCopyOf(wireless, 6);
    PasteFields fields;
    proposeNodeFields(fields, copy, PasteWirelessNode);
    EXPECT_EQ(fields.wAddress, "0x12345678");
    EXPECT_EQ(fields.rssi, "50");
    EXPECT_EQ(fields.nodeState, "51");

    // Pasted beside the node it was copied from, whose meter and registers
    // it proposes: the meter is told and the checks go on.
    TNodo original = copy;
    original.Description = "Beside";
    // The network holds only "Beside", a copy of the same meter with the same node state 51,
    // identification 52 and RSSI 50 as the proposal.
    const PasteRequest request{6, {original}, copy, TVariabile{}, -1};
    // The pasted variable is moved to 30 so that it no longer meets "Energy" at 20 and only the
    // meter and node registers are refused.
    fields.variables = {{"30", "0", "0"}};
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              (QStringList{app::text(TextId::NetworkErrorMeterInUse),
                           nodeClash(project::ClashRegisterOnNodeState, "Beside")}));
    // 305419896 is 0x12345678 in decimal, so meters are compared by number, not by text.
    fields.wAddress = "305419896"; // the same meter, spelt in decimal
    // Only the first refusal is checked here; the meter refusal still comes first in the list.
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request).value(0), app::text(TextId::NetworkErrorMeterInUse));
    fields.wAddress = "12"; // another meter of the same maker
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              QStringList{nodeClash(project::ClashRegisterOnNodeState, "Beside")});
    // With node state 61 the clash moves on: identification 52 meets the identification register
    // of "Beside".
    fields.nodeState = "61";
    fields.identNum = "52";
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              QStringList{nodeClash(project::ClashRegisterOnIdentNumber, "Beside")});
    // Identification 62 is free, so the proposed RSSI 50 now meets the RSSI register of "Beside".
    fields.identNum = "62";
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              QStringList{nodeClash(project::ClashRegisterOnRssi, "Beside")});
    fields.rssi = "63";
    // A wireless address is accepted up to 0xFFFFFFFF, the largest 32-bit value; one more or a
    // negative value is refused.
    for (auto [address, expected] : {std::pair{"0xFFFFFFFF", QStringList{}},
                                     {"0x100000000", texts({TextId::PasteErrorWirelessAddressRange})},
                                     {"-1", texts({TextId::PasteErrorWirelessAddressRange})},
                                     {"12", QStringList{}}}) {
        fields.wAddress = QString::fromLatin1(address);
        EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request), expected) << address;
    }
    fields.rssi = "62";
    // An RSSI register equal to the node's own identification number is refused by itself, without
    // a clash text.
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request), texts({TextId::NetworkErrorRssiIsIdentNumber}));
    fields.rssi = "30";
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              QStringList{nodeClash(project::ClashRegisterOnRssi, "Radio")})
        << "a pasted variable on the new node's RSSI register";
    fields.rssi = "20";
    EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request),
              QStringList{variableClash(project::ClashRegisterOnRegister, "Beside", "Energy")})
        << "the new node's RSSI register on a variable of the network";

    // The hidden address edits and radio buttons take no part.
    fields.rssi = "60";
    // On the wireless form the primary address and the secondary radio button are hidden, so their
    // changed values must not reach the pasted node.
    fields.secondary = false;
    fields.idPrimary = "200";
    const TNodo pasted = pastedNode(copy, fields, PasteWirelessNode);
    // The address is stored as typed ("12"), not turned into hex.
    EXPECT_EQ(pasted.wMBus_Add, "12");
    EXPECT_EQ(pasted.RSSI, 60);
    EXPECT_EQ(pasted.Node_ID_Type, 1);
    // Node_Pri comes from wiredNodeWith("Radio", 1, ...), and Node_ID_Type and Node_Sec keep the
    // copy's 1 and 777.
    EXPECT_EQ(pasted.Node_Pri, 1);
    EXPECT_EQ(pasted.Node_Sec, 777);

    // A wired node on a wireless type keeps its own wireless values.
    TNodo wired = copy;
    wired.MBus_Type = 1;
    // Pasting with the wired form ignores the typed RSSI 60 and address "12" and keeps the copy's
    // own.
    const TNodo pastedWired = pastedNode(wired, fields, PasteWiredNode);
    EXPECT_EQ(pastedWired.RSSI, 50);
    EXPECT_EQ(pastedWired.wMBus_Add, "0x12345678");
}

// The wireless dialog does not show manufacturer, version, device type or key, yet pasteRefusals
// still checks these copied values with the node page's texts.
TEST(NetworkClipboard, APastedWirelessNodeMustFitWhatTheCompilerWrites)
{
    // The dialog edits the address and registers only; what the copy brought
    // from its file must still fit the converter's fields, with the node
    // page's texts.
    TNodo radio = wiredNodeWith("Radio", 1, {variable("Energy", 20)});
    radio.MBus_Type = 0;
    // Each field starts at the largest value the tests accept: 16 bits for the manufacturer and
    // one byte for version, device type and each key byte.
    radio.wMBus_ManID = "0xFFFF";
    radio.wMBus_Add = "1";
    radio.wMBus_Ver = "0xFF";
    radio.wMBus_DevType = "255";
    radio.wMBus_En_Key = 1;
    radio.wMBus_Key.fill("0xFF");
    PasteFields fields;
    proposeNodeFields(fields, radio, PasteWirelessNode);
    fields.variables = {{"30", "0", "0"}};

    struct Case {
        const char *name;
        void (*edit)(TNodo &);
        QStringList expected;
    };
    // Each row edits one copied field past its bound. The refusal names that field, and the key
    // byte at index 4 is reported as byte 5.
    const Case cases[] = {
        {"every field at its top", [](TNodo &) {}, {}},
        {"manufacturer above 16 bits", [](TNodo &n) { n.wMBus_ManID = "0x10000"; },
         texts({TextId::NetworkErrorManufacturerIdRange})},
        {"version above a byte", [](TNodo &n) { n.wMBus_Ver = "256"; }, texts({TextId::NetworkErrorVersionRange})},
        {"device type not a number", [](TNodo &n) { n.wMBus_DevType = "x"; },
         texts({TextId::NetworkErrorDeviceTypeRange})},
        {"key byte 5 above a byte", [](TNodo &n) { n.wMBus_Key[4] = "0x100"; },
         texts({TextId::NetworkErrorKeyByte5Range})},
        {"a key that is not used",
         [](TNodo &n) {
             // With the key turned off (wMBus_En_Key 0) its bytes are not checked, so an
             // out-of-range byte passes.
             n.wMBus_En_Key = 0;
             n.wMBus_Key[4] = "0x100";
         },
         {}},
    };
    for (const Case &c : cases) {
        TNodo copy = radio;
        c.edit(copy);
        // Project type 7 and an empty network leave only the copy's own fields to refuse.
        const PasteRequest request{7, {}, copy, TVariabile{}, -1};
        EXPECT_EQ(pasteRefusals(PasteWirelessNode, fields, request), c.expected) << c.name;
    }
}
