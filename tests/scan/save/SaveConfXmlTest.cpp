// Scan results written into M_Bus.xml: the attributes and their order, the
// registers handed out, new files and appended ones, and what is refused.
#include "SaveFixture.h"
#include "support/QtPrinters.h"

#include "controls/vtree/LazyNode.h"
#include "project/NetworkChecks.h"
#include "project/NetworkFile.h"
#include "scan/RegisterWidth.h"
#include "scan/SaveConfXML.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scan;
using namespace savetest;
using Outcome = TSaveConfResult::Outcome;

namespace {

// A tree node with only its check state set; slaves and records point at one through Node to be
// checked, mixed, pressed or unchecked.
vtree::TLazyNode treeNode(vtree::TCheckState state)
{
    vtree::TLazyNode node{};
    node.CheckState = state;
    return node;
}

class SaveConf : public ::testing::Test {
protected:
    // Every test starts with one kamstrup slave, whose two records are the energy and volume
    // written below.
    SaveConf() { slaves.lock().append(kamstrupSlave()); }

    // The baseline request: registers from 100, StartModnode left as constructed, and Cut_After 3,
    // which the file holds as 2.
    TSaveConfXML request() const
    {
        TSaveConfXML in;
        in.XML_Code_Dev = 1;
        in.Mod_Start = 100;
        in.Node_ID_Type = 1;
        in.SND_NKE = 1;
        in.Cut_After = 3;
        in.File_Name = path;
        return in;
    }

    // Parses the file the last save wrote, elements in document order.
    QList<Element> written() const { return elementsOf(testsupport::readFile(path)); }

    TSlave_MBus &slave(int i) { return slaves.lock().at(i); }

    QTemporaryDir dir;
    // The file lives in the temporary directory and goes with it.
    QString path = dir.filePath(QStringLiteral("M_Bus.xml"));
    TSlaveMBusList slaves;
    TSlaveWMBusList meters;
};

TEST_F(SaveConf, WiredNodeAndVariablesInTheirOrder)
{
    // true as the second argument also writes the BCD flag, as RecordAndNodeFields shows.
    const TSaveConfResult result = Save_XML_Conf_Wired(request(), true, slaves);
    ASSERT_TRUE(result) << (result.error ? result.error->message().toStdString() : "");
    EXPECT_EQ(result.nodes, 1);
    const QList<Element> all = written();
    // The root, one node and its two records.
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].name, "M-Bus_Network");
    EXPECT_TRUE(all[0].attributes.isEmpty());

    const Element node = all[1];
    // Attributes compare as an ordered list, so their order in the file is checked too.
    EXPECT_EQ(node.attributes, (Attributes{{"Node_Enable", "1"},
                                           {"ID_Primary", "5"},
                                           {"ID_Secondary", "12345678"},
                                           {"Node_ID_Type", "1"},
                                           {"Descrizione", "KAM"},
                                           {"Send_SND_NKE", "1"},
                                           {"Reset_App", "0"},
                                           {"Cut_After", "2"}}));
    // Registers follow Dim: energy at 100 with Dim 2 puts the volume at 102. The U, S and T digits
    // in Desc come from device, storage number and tariff (U1S7T2 in RecordAndNodeFields).
    EXPECT_EQ(all[2].attributes, (Attributes{{"Enable", "1"},
                                             {"Position", "1"},
                                             {"Desc", "Energy (U0S0T0)"},
                                             {"Type", "1"},
                                             {"VIF_ASCII", ""},
                                             {"Fun_Field", "0"},
                                             {"Length", "0"},
                                             {"ModReg", "100"},
                                             {"Dim", "2"},
                                             {"Unit", "0"},
                                             {"StoNumber", "0"},
                                             {"Tariff", "0"},
                                             {"VIFE", "0"},
                                             {"ModScale", "0"},
                                             {"BCDtoINT", "0"},
                                             {"SWAP", "0"}}));
    EXPECT_EQ(all[3]["Position"], "2");
    EXPECT_EQ(all[3]["ModReg"], "102");
    EXPECT_EQ(all[3]["Dim"], "1");
    // A new file has no version comment.
    EXPECT_FALSE(testsupport::readFile(path).contains("<!--"));
}

// Code 13 adds MBus_Type 1. With a node start of 200 and both flags on, Node_State is written at
// 200 and Ident_Num at 202, all after Cut_After in that order.
TEST_F(SaveConf, WirelessConvertersMarkWiredNodesAndEachNodeMayHaveItsOwnRegisters)
{
    TSaveConfXML in = request();
    in.XML_Code_Dev = 13;
    in.StartModnode = 1;
    in.SMN_Array = {200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, slaves));
    const Element node = named(written(), "Nodo").value(0);
    EXPECT_EQ(node.names(),
              (QStringList{"Node_Enable", "ID_Primary", "ID_Secondary", "Node_ID_Type", "Descrizione", "Send_SND_NKE",
                           "Reset_App", "Cut_After", "MBus_Type", "Node_State", "Ident_Num"}));
    EXPECT_EQ(node["MBus_Type"], "1");
    EXPECT_EQ(node["Node_State"], "200");
    EXPECT_EQ(node["Ident_Num"], "202");
}

TEST_F(SaveConf, RegistersAsTheRequestAndTheTreeSay)
{
    vtree::TLazyNode unchecked = treeNode(vtree::TCheckState::csUncheckedNormal);
    struct Case {
        const char *name;
        qint32 startModnode;
        std::vector<qint32> smn;
        bool nodeState, ideNum;
        bool secondSlave;
        bool firstRecordUnchecked;
        bool variableLengthFirst;
        std::vector<QString> nodeRegisters; // Node_State, Ident_Num per node; empty: not written
        std::vector<QString> modRegs;
    };
    // With StartModnode 1 each node starts at its SMN_Array entry; when enabled, Node_State takes
    // two registers and Ident_Num one before the records (200, 202, then 203). With 0 the nodes
    // share Mod_Start, have no Node_State, and unchecked records still take registers.
    const Case cases[] = {
        {"one start register", 0, {}, false, false, false, false, false, {}, {"100", "102"}},
        {"own start, state and ident", 1, {200}, true, true, false, false, false, {"200", "202"}, {"203", "205"}},
        {"own start, nothing extra", 1, {200}, false, false, false, false, false, {"0", "0"}, {"200", "202"}},
        {"own start, first record unchecked", 1, {200}, true, true, false, true, false, {"200", "202"}, {"203", "203"}},
        {"one start, unchecked records still count", 0, {}, false, false, false, true, false, {}, {"100", "102"}},
        {"two nodes share the count", 0, {}, false, false, true, false, false, {}, {"100", "102", "103", "105"}},
        {"two nodes, each its own start",
         1,
         {10, 50},
         false,
         false,
         true,
         false,
         false,
         {"0", "0", "0", "0"},
         {"10", "12", "50", "52"}},
        {"variable length of 5 bytes takes 3", 0, {}, false, false, false, false, true, {}, {"100", "103"}},
        // Unchecked, it takes no register but keeps its length: enabled later
        // in the network editor it is checked for all its registers.
        {"own start, unchecked variable length", 1, {200}, false, false, false, true, true, {"0", "0"}, {"200", "200"}},
    };
    // The slaves are rebuilt for each case, since a case may change the first record.
    for (const Case &c : cases) {
        slaves.lock().clear();
        slaves.lock().append(kamstrupSlave());
        if (c.secondSlave)
            slaves.lock().append(kamstrupSlave());
        if (c.firstRecordUnchecked)
            slave(0).List_Var[0]->Node = &unchecked;
        if (c.variableLengthFirst) {
            // VariableLengthField with 5 bytes takes 3 registers, so the volume moves from 102 to
            // 103 and Dim is written as 7.
            slave(0).List_Var[0]->dimension = VariableLengthField;
            slave(0).List_Var[0]->nbyte = 5;
        }
        TSaveConfXML in = request();
        in.StartModnode = c.startModnode;
        in.SMN_Array = c.smn;
        in.En_NodeState = c.nodeState;
        in.En_IdeNum = c.ideNum;
        ASSERT_TRUE(Save_XML_Conf_Wired(in, false, slaves)) << c.name;

        const QList<Element> all = written();
        std::vector<QString> nodeRegisters, modRegs;
        // Node registers are only read with per-node starts; with a shared start the node must not
        // carry Node_State at all.
        for (const Element &node : named(all, "Nodo"))
            if (c.startModnode == 1)
                nodeRegisters.insert(nodeRegisters.end(), {node["Node_State"], node["Ident_Num"]});
            else
                EXPECT_FALSE(node.names().contains("Node_State")) << c.name;
        for (const Element &v : named(all, "Variabile"))
            modRegs.push_back(v["ModReg"]);
        EXPECT_EQ(nodeRegisters, c.nodeRegisters) << c.name;
        EXPECT_EQ(modRegs, c.modRegs) << c.name;
        const Element first = named(all, "Variabile").value(0);
        // Enable, Length and Dim are written per record, whatever register it got.
        EXPECT_EQ(first["Enable"], c.firstRecordUnchecked ? "0" : "1") << c.name;
        EXPECT_EQ(first["Length"], c.variableLengthFirst ? "5" : "0") << c.name;
        EXPECT_EQ(first["Dim"], c.variableLengthFirst ? "7" : "2") << c.name;
    }
}

// The nodes a save would add are the nodes the written file reads back,
// and planning them touches no file.
TEST_F(SaveConf, PlannedNodesAreWhatTheFileWillHold)
{
    // A second slave, so the second node's first register shows how the starts add up.
    slaves.lock().append(kamstrupSlave());
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        TSaveConfXML in = request();
        in.StartModnode = kind;
        in.SMN_Array = {300, 400};
        in.En_NodeState = true;
        // The plan is made before any save, so the file's absence shows planning wrote nothing.
        const project::TNodoList planned = plannedWiredNodes(in, 1, slaves).nodes;
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(Save_XML_Conf_Wired(in, false, slaves));
        const project::NetworkReadResult read = project::readNetworkFile(path, 1);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(planned, read.nodes);
        ASSERT_EQ(planned.size(), 2u);
        // Per-node: 400 plus Node_State's two registers gives 402. Shared: the first node's
        // records take 100 to 102, so the second node starts at 103.
        EXPECT_EQ(planned[1].Var_List.front().Modbus_Register, kind == 1 ? 402 : 103);
        // Removed so the next round's exists check starts without a file.
        QFile::remove(path);
    }
    TSaveConfXML perNode = request();
    perNode.StartModnode = 1; // no start register for the nodes: nothing planned
    // Per-node starts with an empty SMN_Array are refused as StartRegisterMissing, with no nodes
    // planned.
    const TSavePlan refused = plannedWiredNodes(perNode, 1, slaves);
    EXPECT_TRUE(refused.nodes.empty());
    EXPECT_EQ(refused.outcome.outcome, TSaveConfResult::Outcome::StartRegisterMissing);
}

// A save that ends on the editor's last register is written; one register
// further is refused.
TEST_F(SaveConf, ASaveMayEndOnTheLastRegisterButNotPassIt)
{
    slaves.lock().append(kamstrupSlave());
    TSaveConfXML in = request();
    in.Mod_Start = project::MaxModbusRegister;
    // The probe from the last register is refused and reports in lastRegister the highest register
    // it would have written.
    const TSaveConfResult probe = Save_XML_Conf_Wired(in, false, slaves);
    ASSERT_EQ(probe.outcome, TSaveConfResult::Outcome::RegisterBeyondLimit);
    // If the save ends k registers past its start, the probe reports Max + k; starting k lower
    // ends exactly on MaxModbusRegister.
    const qint64 span = probe.lastRegister - project::MaxModbusRegister;
    in.Mod_Start = qint32(project::MaxModbusRegister - span);
    ASSERT_TRUE(Save_XML_Conf_Wired(in, false, slaves));
    qint64 highest = 0;
    for (const project::TNodo &node : project::readNetworkFile(path, 1).nodes)
        for (const project::TVariabile &variable : node.Var_List)
            highest = std::max<qint64>(highest, variable.Modbus_Register + project::valueRegisterCount(variable) - 1);
    EXPECT_EQ(highest, project::MaxModbusRegister);
    // Removed first, so a missing file after the refused save means nothing was written.
    QFile::remove(path);
    ++in.Mod_Start;
    const TSaveConfResult past = Save_XML_Conf_Wired(in, false, slaves);
    EXPECT_EQ(past.outcome, TSaveConfResult::Outcome::RegisterBeyondLimit);
    // One start further ends one register past the limit.
    EXPECT_EQ(past.lastRegister, project::MaxModbusRegister + 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RegisterWidth, ByDataFieldAndForVariableLengthByBytes)
{
    // Each data field maps to {Dim, registers}. Fields 9, 10, 11, 12 and 14 match 1, 2, 3, 4 and
    // 6, and 0, 8 and 15 give {255, 0}.
    const std::pair<quint8, RegisterWidth> fixed[] = {{1, {0, 1}},   {2, {1, 1}},   {3, {4, 2}},   {4, {2, 2}},
                                                      {5, {6, 2}},   {6, {5, 3}},   {7, {3, 4}},   {9, {0, 1}},
                                                      {10, {1, 1}},  {11, {4, 2}},  {12, {2, 2}},  {14, {5, 3}},
                                                      {0, {255, 0}}, {8, {255, 0}}, {15, {255, 0}}};
    for (const auto &[field, width] : fixed)
        EXPECT_EQ(registerWidth(field, 9), width) << int(field);
    // Indexed by byte count: 5 bytes take 3 registers, 8 take 4, none take none.
    const qint32 byBytes[] = {0, 1, 2, 2, 2, 3, 4, 4, 4};
    for (qint32 n = 0; n < qint32(std::size(byBytes)); ++n)
        EXPECT_EQ(registerWidth(VariableLengthField, n), (RegisterWidth{7, byBytes[n]})) << n;
}

TEST_F(SaveConf, RecordAndNodeFields)
{
    vtree::TLazyNode checked = treeNode(vtree::TCheckState::csCheckedNormal);
    vtree::TLazyNode mixed = treeNode(vtree::TCheckState::csMixedNormal);
    vtree::TLazyNode unchecked = treeNode(vtree::TCheckState::csUncheckedNormal);
    slaves.lock().append(kamstrupSlave());
    slaves.lock().append(kamstrupSlave());
    // Only the first slave's box is plainly checked; mixed and unchecked both write Node_Enable 0.
    slave(0).Node = &checked;
    slave(1).Node = &mixed;
    slave(2).Node = &unchecked;
    vtree::TLazyNode pressed = treeNode(vtree::TCheckState::csCheckedPressed);
    // The second slave's second record, written as vars[3] since the first slave has two records.
    slave(1).List_Var[1]->Node = &pressed;
    // device, storage number and tariff appear in Desc as U1S7T2 and again in Unit, StoNumber and
    // Tariff.
    TVariable_MBus &r = *slave(0).List_Var[0];
    r.device = 1;
    r.storage_number = 7;
    r.tarif = 2;
    r.Type_Data_Vife = 12;
    r.Is_BCD = true;
    // The record with type_data 21 keeps its VIF_ASCII. The second slave's first record, whose
    // type is left unchanged, is written with an empty one.
    TVariable_MBus &text = *slave(0).List_Var[1];
    text.type_data = 21;
    text.VIF_ASCII = QStringLiteral("kWh/x");
    slave(1).List_Var[0]->VIF_ASCII = QStringLiteral("not plain text");

    const quint16 functionFields[] = {0, 1, 2, 3};
    // Function fields 1 and 2 trade places in the file; 0 and 3 stay as they are.
    const char *fileFunctionFields[] = {"0", "2", "1", "3"};
    for (int i = 0; i < 4; ++i) {
        slave(1).List_Var[0]->function_fild = functionFields[i];
        TSaveConfXML in = request();
        // Cut_After 300, 0, 1, 1: the file holds one less than asked, capped at 249 and not below
        // 0. So 300 gives 249, and both 0 and 1 give 0.
        in.Cut_After = i == 0 ? 300 : i == 1 ? 0 : 1;
        // Each round rewrites the file, so the checks after the loop read the last save.
        ASSERT_TRUE(Save_XML_Conf_Wired(in, true, slaves));
        const QList<Element> nodes = named(written(), "Nodo");
        const QList<Element> vars = named(written(), "Variabile");
        EXPECT_EQ(vars[2]["Fun_Field"], fileFunctionFields[i]);
        EXPECT_EQ(nodes[0]["Cut_After"], i == 0 ? "249" : "0");
    }
    const QList<Element> nodes = named(written(), "Nodo");
    EXPECT_EQ(nodes[0]["Node_Enable"], "1");
    EXPECT_EQ(nodes[1]["Node_Enable"], "0"); // only a plainly checked box counts
    EXPECT_EQ(nodes[2]["Node_Enable"], "0");
    const QList<Element> vars = named(written(), "Variabile");
    EXPECT_EQ(vars[0]["Desc"], "Energy (U1S7T2)");
    EXPECT_EQ(vars[0]["Unit"], "1");
    EXPECT_EQ(vars[0]["StoNumber"], "7");
    EXPECT_EQ(vars[0]["Tariff"], "2");
    EXPECT_EQ(vars[0]["VIFE"], "12");
    EXPECT_EQ(vars[0]["BCDtoINT"], "1");
    EXPECT_EQ(vars[1]["VIF_ASCII"], "kWh/x");
    EXPECT_EQ(vars[2]["VIF_ASCII"], "");
    EXPECT_EQ(vars[2]["Enable"], "1") << "no tree node: never unchecked";
    EXPECT_EQ(vars[3]["Enable"], "0") << "a pressed box is not plainly checked";

    // With false the BCD flag is written as 0, though the record still has Is_BCD set.
    ASSERT_TRUE(Save_XML_Conf_Wired(request(), false, slaves));
    EXPECT_EQ(named(written(), "Variabile")[0]["BCDtoINT"], "0");
}

TEST_F(SaveConf, WirelessMeters)
{
    // A disabled meter with its key enabled and key bytes 0, 17, … 255. Two records are added, and
    // the third is marked a real wireless record and disabled.
    auto meter = kamstrupMeter();
    meter->ALA_Version = 27;
    meter->ALA_DeviceType = 7;
    meter->Enable = false;
    meter->Enable_Key = true;
    for (int i = 0; i < 16; ++i)
        meter->Key[std::size_t(i)] = std::uint8_t(i * 17);
    meter->List_Var.push_back(record(2, "Filler"));
    meter->List_Var.push_back(record(2, "Flow", 4));
    meter->List_Var[2]->Real_Wireless_Var = true;
    meter->List_Var[2]->Enable = false;
    meters.lock().append(std::move(meter));

    TSaveConfXML in = request();
    in.XML_Code_Dev = 14;
    in.StartModnode = 1;
    in.SMN_Array = {300};
    // Code 14 with a node start of 300. Node_State and Ident_Num are written as 0 because their
    // flags are off.
    ASSERT_TRUE(Save_XML_Conf_Wireless(in, false, meters));
    const QList<Element> all = written();
    const Element node = named(all, "Nodo").value(0);
    // Order: the wired node attributes, Node_State, Ident_Num, MBus_Type, the meter's fields, then
    // sixteen wMBus_Key_n numbered from 1.
    Attributes expected{
        {"Node_Enable", "0"},         {"ID_Primary", "1"},   {"ID_Secondary", "1"},  {"Node_ID_Type", "0"},
        {"Descrizione", "KAM"},       {"Send_SND_NKE", "0"}, {"Reset_App", "0"},     {"Cut_After", "2"},
        {"Node_State", "0"},          {"Ident_Num", "0"},    {"MBus_Type", "0"},     {"wMBus_ManID", "11309"},
        {"wMBus_Add", "-2147483647"}, {"wMBus_Ver", "27"},   {"wMBus_DevType", "7"}, {"wMBus_En_Key", "1"}};
    for (int i = 0; i < 16; ++i)
        expected.append({QStringLiteral("wMBus_Key_%1").arg(i + 1), QString::number(i * 17)});
    EXPECT_EQ(node.attributes, expected);
    const QList<Element> vars = named(all, "Variabile");
    // Only two records are written. Position keeps each record's place in List_Var, so the one
    // left out leaves a gap between 1 and 3.
    ASSERT_EQ(vars.size(), 2);
    EXPECT_EQ(vars[0]["Position"], "1");
    EXPECT_EQ(vars[1]["Position"], "3");
    EXPECT_EQ(vars[0]["Enable"], "1");
    EXPECT_EQ(vars[1]["Enable"], "0");
    // Registers leave no gap: 300 with Dim 2 puts the next at 302.
    EXPECT_EQ(vars[0]["ModReg"], "300");
    EXPECT_EQ(vars[1]["ModReg"], "302");
    EXPECT_EQ(vars[0].names(),
              (QStringList{"Enable", "Position", "Desc", "Type", "VIF_ASCII", "Fun_Field", "Length", "ModReg", "Dim",
                           "Unit", "StoNumber", "Tariff", "VIFE", "ModScale", "BCDtoINT", "SWAP"}));
}

// What the network editor and the compiler read back is what was saved.
TEST_F(SaveConf, TheNetworkReaderReadsBackTheSavedNetwork)
{
    ASSERT_TRUE(Save_XML_Conf_Wired(request(), false, slaves));
    const project::NetworkReadResult wired = project::readNetworkFile(path, 1);
    ASSERT_TRUE(wired.ok()) << wired.error->message().toStdString();
    // The expected node holds the request's fields plus what the kamstrup slave brings; the volume
    // copies the energy record and changes what differs.
    project::TNodo node;
    node.Enable = 1;
    node.Description = QStringLiteral("KAM");
    node.Node_Pri = 5;
    node.Node_Sec = 12345678;
    node.Send_SNK = 1;
    node.Node_ID_Type = 1;
    node.Cut_After = 2;
    node.MBus_Type = 0;
    project::TVariabile energy;
    energy.Enable = true;
    energy.Description = QStringLiteral("Energy (U0S0T0)");
    energy.Type_Of_Data = 1;
    energy.Dimension = 2;
    energy.Modbus_Register = 100;
    energy.Position = 1;
    project::TVariabile volume = energy;
    volume.Description = QStringLiteral("Volume (U0S0T0)");
    volume.Type_Of_Data = 3;
    volume.Dimension = 1;
    volume.Modbus_Register = 102;
    volume.Position = 2;
    node.Var_List = {energy, volume};
    EXPECT_EQ(wired.nodes, project::TNodoList{node});

    // Only Key[0] is set; the other keys read back as 0.
    auto meter = kamstrupMeter();
    meter->Key[0] = 200;
    meters.lock().append(std::move(meter));
    ASSERT_TRUE(Save_XML_Conf_Wireless(request(), false, meters));
    const project::NetworkReadResult wireless = project::readNetworkFile(path, 7);
    ASSERT_TRUE(wireless.ok());
    ASSERT_EQ(wireless.nodes.size(), 1u);
    const project::TNodo &m = wireless.nodes[0];
    EXPECT_EQ(m.MBus_Type, 0);
    EXPECT_EQ(m.Enable, 1);
    EXPECT_EQ(m.Cut_After, 2);
    EXPECT_EQ(m.wMBus_ManID, "11309");
    EXPECT_EQ(m.wMBus_Add, "-2147483647");
    EXPECT_EQ(m.wMBus_Key[0], "200");
    EXPECT_EQ(m.wMBus_Key[15], "0");
    ASSERT_EQ(m.Var_List.size(), 1u);
    EXPECT_EQ(m.Var_List[0].Modbus_Register, 100);
}

TEST_F(SaveConf, AppendAddsUnderTheRootAndKeepsTheComment)
{
    struct Case {
        const char *name;
        QByteArray existing;
        int nodesBefore;
        bool comment;
    };
    // The network editor's output carries the version comment, which must stay. A hand-written
    // comment stays and no new one is added. An empty root just gets the node.
    const Case cases[] = {
        {"written by the network editor", project::serializeNetwork(project::TNodoList(2), 1), 2, true},
        {"a declaration and a comment first",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--by hand-->\n<M-Bus_Network><Nodo/></M-Bus_Network>\n", 1,
         false},
        {"no node yet", "<M-Bus_Network/>", 0, false},
    };
    for (const Case &c : cases) {
        // Each case writes its content over the previous file before appending.
        testsupport::writeFile(path, c.existing);
        TSaveConfXML in = request();
        in.Append = 1;
        const TSaveConfResult result = Save_XML_Conf_Wired(in, false, slaves);
        ASSERT_TRUE(result) << c.name << ": " << (result.error ? result.error->message().toStdString() : "");
        const project::NetworkReadResult back = project::readNetworkFile(path, 1);
        ASSERT_TRUE(back.ok()) << c.name;
        ASSERT_EQ(back.nodes.size(), std::size_t(c.nodesBefore + 1)) << c.name;
        EXPECT_EQ(back.nodes.back().Description, "KAM") << c.name;
        EXPECT_EQ(back.nodes.back().Var_List.size(), 2u) << c.name;
        const QByteArray bytes = testsupport::readFile(path);
        EXPECT_EQ(bytes.contains("<!--SW_VERSION = 2.306-->"), c.comment) << c.name;
        // The count of comments is the same before and after, so appending adds none.
        EXPECT_EQ(bytes.count("<!--"), c.existing.count("<!--")) << c.name;
        EXPECT_EQ(elementsOf(bytes).value(0).name, "M-Bus_Network") << c.name;
    }

    // Not appending: the file is replaced, without a comment.
    testsupport::writeFile(path, project::serializeNetwork(project::TNodoList(2), 1));
    ASSERT_TRUE(Save_XML_Conf_Wired(request(), false, slaves));
    EXPECT_EQ(project::readNetworkFile(path, 1).nodes.size(), 1u);
    EXPECT_FALSE(testsupport::readFile(path).contains("<!--"));
}

TEST_F(SaveConf, NothingIsWrittenWhenTheSaveCannotBeDone)
{
    const QByteArray old = project::serializeNetwork(project::TNodoList(1), 1);
    // Each refusal must give the outcome, a false result and the file byte for byte as it was.
    auto check = [&](const char *name, const TSaveConfResult &result, Outcome outcome, QByteArray after) {
        EXPECT_EQ(result.outcome, outcome) << name;
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(testsupport::readFile(path), after) << name;
        return result;
    };

    testsupport::writeFile(path, old);
    TSlaveMBusList none;
    // An empty slave list and the fixture's empty meter list are both NothingToSave.
    check("no slave", Save_XML_Conf_Wired(request(), false, none), Outcome::NothingToSave, old);
    check("no meter", Save_XML_Conf_Wireless(request(), false, meters), Outcome::NothingToSave, old);

    slaves.lock().append(kamstrupSlave());
    TSaveConfXML in = request();
    in.StartModnode = 1;
    // Two slaves but one start register: the missing one is the second node, reported as position
    // 1.
    in.SMN_Array = {1};
    const auto missing =
        check("a start register short", Save_XML_Conf_Wired(in, false, slaves), Outcome::StartRegisterMissing, old);
    EXPECT_EQ(missing.missingPosition, 1);

    // Past the network editor's last register: the highest register the
    // save would write is named.
    in = request();
    in.Mod_Start = project::MaxModbusRegister;
    const auto beyond =
        check("past the last register", Save_XML_Conf_Wired(in, false, slaves), Outcome::RegisterBeyondLimit, old);
    EXPECT_GT(beyond.lastRegister, project::MaxModbusRegister);
    // Planning refuses the same request in the same way.
    EXPECT_EQ(plannedWiredNodes(in, 1, slaves).outcome.outcome, Outcome::RegisterBeyondLimit);
    in.StartModnode = 1;
    // The second node starting on the last register runs past it.
    in.SMN_Array = {1, project::MaxModbusRegister};
    check("a node past the last register", Save_XML_Conf_Wired(in, false, slaves), Outcome::RegisterBeyondLimit, old);

    in = request();
    in.Append = 1;
    // The unclosed Nodo makes the file not well formed, and it stays untouched.
    const QByteArray broken = "<M-Bus_Network><Nodo></M-Bus_Network>";
    testsupport::writeFile(path, broken);
    const auto malformed =
        check("append to a broken file", Save_XML_Conf_Wired(in, false, slaves), Outcome::FileFailed, broken);
    EXPECT_EQ(malformed.error->kind, project::FileError::Kind::NotWellFormed);

    QFile::remove(path);
    // Appending to a missing file is Unreadable and creates nothing.
    const auto gone = Save_XML_Conf_Wired(in, false, slaves);
    EXPECT_EQ(gone.outcome, Outcome::FileFailed);
    EXPECT_EQ(gone.error->kind, project::FileError::Kind::Unreadable);
    EXPECT_FALSE(QFile::exists(path));

    in = request();
    // A directory that doesn't exist makes the write fail, and the message names the file.
    in.File_Name = dir.filePath(QStringLiteral("gone/M_Bus.xml"));
    const auto unwritable = Save_XML_Conf_Wired(in, false, slaves);
    EXPECT_EQ(unwritable.outcome, Outcome::FileFailed);
    EXPECT_EQ(unwritable.error->kind, project::FileError::Kind::WriteFailed);
    EXPECT_TRUE(unwritable.error->message().contains("M_Bus.xml"));
}

} // namespace
