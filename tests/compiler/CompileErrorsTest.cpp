// Compile errors: the message names what is wrong, and the bin folder is left
// exactly as it was. Networks too large for a bank, a table or a field are
// errors rather than banks with wrapped-round counts.
#include "BankImage.h"
#include "CompilerFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace compilertest;
using compiler::CompileErrorKind;

namespace {

// Checks that bad input makes a compile fail with the right error kind, a message naming the
// cause, and a bin folder left exactly as it was. Each ErrorCase builds ParGen.xml either from the
// standard one, with Sel_Dev and its edits applied, or from raw bytes, and builds M_Bus.xml from
// the wired network or its own XML. The helpers generate networks sized to overflow one limit or
// to clash on one address. Separate tests check that quoted values are cut, that variables are
// named by their decoded descriptions and by their position, and that networks just inside each
// limit still compile.
struct ErrorCase {
    const char *what;
    int type;
    int boardVariant;
    // Applied on top of the standard ParGen; in the cases, a null value goes with MissingElement
    // and an empty string with MalformedElement.
    std::vector<ParGenEdit> edits;
    QByteArray parGenBytes; // replaces ParGen.xml when not empty
    QByteArray mBus;        // replaces the wired network when not empty
    CompileErrorKind kind;
    // Each fragment must appear somewhere in the message; together they need not cover all of it.
    QStringList messageFragments;
};

// Prints only the description, so gtest names each failing case by it.
void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.what; }

// A snapshot of bin/: names and contents.
QMap<QString, QByteArray> binSnapshot(const ConfigurationFolder &folder)
{
    // Comparing two snapshots catches added, removed and changed files alike.
    QMap<QString, QByteArray> files;
    for (const QString &name : folder.binFiles())
        files[name] = folder.bin(name);
    return files;
}

class CompileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrors, AreReportedAndLeaveTheBinFolderAsItWas)
{
    const ErrorCase &c = GetParam();
    ConfigurationFolder folder;
    // Built for every case, but written only when parGenBytes is empty.
    const ParGen parGen = ParGen::standard().set("Sel_Dev", QString::number(c.boardVariant)).apply(c.edits);
    if (c.parGenBytes.isEmpty())
        folder.writeParGen(parGen);
    else
        folder.writeParGenBytes(c.parGenBytes);
    folder.writeMBus(c.mBus.isEmpty() ? wiredNetworkXml() : c.mBus);
    // notes.txt is seeded alongside the banks so that the snapshot also covers a file that is not
    // a bank.
    folder.seedBin({"bank.bin", "bank1.bin", "bank2.bin", "notes.txt"});
    const auto before = binSnapshot(folder);

    const compiler::ProjectCompileResult result = compiler::Compile_Project(c.type, c.boardVariant, folder.path());

    // A bad input must give CompileFailed, not WriteFailed or NoBanks.
    EXPECT_EQ(result.status, compiler::ProjectCompileResult::Status::CompileFailed);
    ASSERT_TRUE(result.compileError.has_value());
    EXPECT_EQ(result.compileError->kind, c.kind);
    // The project result passes the compile error's message through unchanged.
    EXPECT_EQ(result.message, result.compileError->message);
    for (const QString &fragment : c.messageFragments)
        EXPECT_TRUE(result.message.contains(fragment))
            << result.message.toStdString() << "\nlacks: " << fragment.toStdString();
    // Nothing may be listed as written, and the snapshot below confirms that no file was written,
    // deleted or left behind.
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_EQ(binSnapshot(folder), before);
}

// Node 1 "Boiler" holds one complete variable at register 1, and node 2 "Heat meter" holds a
// disabled variable before the variable under test, which is why messages name it as variable 2
// "Energy". The caller supplies every attribute except Enable and Desc.
QByteArray networkWithVariable(const QString &variableAttributes)
{
    return networkXml(
        R"(<Nodo Descrizione="Boiler"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="1" ModScale="0"/></Nodo>
<Nodo Descrizione="Heat meter"><Variabile Enable="0"/><Variabile Enable="1" Desc="Energy" )"
        + variableAttributes + "/></Nodo>\n");
}

// Builds count wireless nodes of MBus_Type 0 with wMBus_Add set to 1000 + i and registers 1 to
// count, so for 32 meters the last address is 1031.
QByteArray meters(int count)
{
    QString nodes;
    for (int i = 0; i < count; ++i)
        nodes +=
            QString(
                R"(<Nodo MBus_Type="0" wMBus_Add="%1"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="%2" ModScale="0"/></Nodo>)")
                .arg(1000 + i)
                .arg(i + 1);
    return networkXml(nodes);
}

// Registers run as n * variablesEach + v + 1, so every variable has its own register starting from
// 1. The extra attributes are added to every variable.
QByteArray wiredNodes(int nodes, int variablesEach, const QString &variableAttributes = "Dim=\"0\"")
{
    QString xml;
    for (int n = 0; n < nodes; ++n) {
        // Primary addresses go up to 250; the nodes past them are read by secondary address.
        xml += n < 250 ? QString("<Nodo ID_Primary=\"%1\">").arg(n)
                       : QString("<Nodo Node_ID_Type=\"1\" ID_Secondary=\"%1\">").arg(n);
        for (int v = 0; v < variablesEach; ++v)
            xml += QString("<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" ModReg=\"%1\" ModScale=\"0\" %2/>")
                       .arg(n * variablesEach + v + 1)
                       .arg(variableAttributes);
        xml += "</Nodo>";
    }
    // The nodes are wrapped by networkXml in the same way as the other helpers.
    return networkXml(xml);
}

// Two nodes with their variables at their own registers, the second
// addressed as given.
QByteArray twoNodes(const QByteArray &secondAddress)
{
    // The first node is "ABB" at primary ID 2, and the registers differ, so the only clash a case
    // can cause comes through secondAddress.
    return networkXml(
        R"(<Nodo Descrizione="ABB" ID_Primary="2"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="1" ModScale="0"/></Nodo>
<Nodo Descrizione="KAM" )"
        + secondAddress + R"(><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="2" ModScale="0"/></Nodo>)");
}

// In the wireless case, wMBus_Add -7 and 4294967289 are the same 32-bit value, FFFFFFF9, and
// wMBus_ManID 0x2C2D equals 11309, so nodes 1 and 3 clash while "ELV" differs by its wMBus_ManID.
// The size cases each cross one limit: 33 meters against 32, 250 × 20 = 5,000 variables against
// 200,000 bytes, 256 nodes against a count of 255, 256 values of 255 bytes against 65,535, and a
// unit text of 256 characters against 255.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CompileErrors,
    ::testing::Values(
        // One meter read by two nodes.
        ErrorCase{"two nodes of one primary ID",
                  1,
                  0,
                  {},
                  {},
                  twoNodes(R"(ID_Primary="2")"),
                  CompileErrorKind::AddressTwice,
                  {"M_Bus.xml", "node 1 \"ABB\"", "node 2 \"KAM\"", "primary ID 2"}},
        ErrorCase{"two nodes of one primary ID in bank2.bin",
                  7,
                  0,
                  {},
                  {},
                  twoNodes(R"(ID_Primary="2")"),
                  CompileErrorKind::AddressTwice,
                  {"node 1 \"ABB\"", "node 2 \"KAM\"", "primary ID 2"}},
        // One wireless meter read by two nodes, its address in its two spellings.
        ErrorCase{
            "two nodes of one wireless meter",
            7,
            0,
            {},
            {},
            networkXml(
                R"(<Nodo Descrizione="KAM" MBus_Type="0" wMBus_ManID="11309" wMBus_Add="-7" wMBus_Ver="1" wMBus_DevType="7"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="1" ModScale="0"/></Nodo>
<Nodo Descrizione="ELV" MBus_Type="0" wMBus_ManID="5814" wMBus_Add="4294967289" wMBus_Ver="1" wMBus_DevType="7"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="2" ModScale="0"/></Nodo>
<Nodo Descrizione="KAM again" MBus_Type="0" wMBus_ManID="0x2C2D" wMBus_Add="4294967289" wMBus_Ver="1" wMBus_DevType="7"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="3" ModScale="0"/></Nodo>)"),
            CompileErrorKind::AddressTwice,
            {"M_Bus.xml", "node 1 \"KAM\"", "node 3 \"KAM again\"", "wireless meter of address FFFFFFF9"}},
        ErrorCase{
            "two nodes of one secondary ID in the single bank",
            5,
            0,
            {},
            {},
            networkXml(
                R"(<Nodo Node_ID_Type="1" ID_Secondary="17"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="1" ModScale="0"/></Nodo>
<Nodo Node_ID_Type="1" ID_Secondary="17"><Variabile Enable="1" Type="0" Fun_Field="0" Dim="0" ModReg="2" ModScale="0"/></Nodo>)"),
            CompileErrorKind::AddressTwice,
            {"node 1 and node 2", "secondary ID 17"}},
        ErrorCase{"type 1 without an IP octet",
                  1,
                  0,
                  {{"IP_3", nullptr}},
                  {},
                  {},
                  CompileErrorKind::MissingElement,
                  {"ParGen.xml", "\"IP_3\""}},
        ErrorCase{"type 1 Ethernet board with a port that is not a number",
                  1,
                  1,
                  {{"TCP_Port", "80a"}},
                  {},
                  {},
                  CompileErrorKind::MalformedElement,
                  {"\"TCP_Port\"", "\"80a\"", "not an integer"}},
        ErrorCase{"type 7 without a TCP port",
                  7,
                  0,
                  {{"TCP_Port", nullptr}},
                  {},
                  {},
                  CompileErrorKind::MissingElement,
                  {"\"TCP_Port\""}},
        ErrorCase{"type 4 without the meter-bus line",
                  4,
                  0,
                  {{"MBUS_Ser", nullptr}},
                  {},
                  {},
                  CompileErrorKind::MissingElement,
                  {"\"MBUS_Ser\""}},
        ErrorCase{"type 2 serial board with an empty delay",
                  2,
                  0,
                  {{"Meter_Req_Delay", ""}},
                  {},
                  {},
                  CompileErrorKind::MalformedElement,
                  {"\"Meter_Req_Delay\""}},
        ErrorCase{"type 2 Ethernet board without a request type",
                  2,
                  1,
                  {{"Meter_Req_Type", nullptr}},
                  {},
                  {},
                  CompileErrorKind::MissingElement,
                  {"\"Meter_Req_Type\""}},
        ErrorCase{"type 6 without a Modbus slave address",
                  6,
                  0,
                  {{"Mod_Id", nullptr}},
                  {},
                  {},
                  CompileErrorKind::MissingElement,
                  {"\"Mod_Id\""}},
        ErrorCase{"ParGen.xml not well-formed",
                  5,
                  0,
                  {},
                  "<GeneralParameter><IP_1>",
                  {},
                  CompileErrorKind::UnreadableDocument,
                  {"ParGen.xml"}},
        ErrorCase{"type 1 with ParGen.xml not well-formed",
                  1,
                  0,
                  {},
                  "<GeneralParameter",
                  {},
                  CompileErrorKind::UnreadableDocument,
                  {"ParGen.xml"}},
        ErrorCase{"M_Bus.xml not well-formed",
                  7,
                  0,
                  {},
                  {},
                  "<M-Bus_Network><Nodo>",
                  CompileErrorKind::UnreadableDocument,
                  {"M_Bus.xml"}},
        // A file nested without end is refused before its tree is built.
        ErrorCase{"ParGen.xml nested 100,000 levels deep",
                  1,
                  0,
                  {},
                  testsupport::nestedXml("GeneralParameter", 100000),
                  {},
                  CompileErrorKind::UnreadableDocument,
                  {"ParGen.xml", "nested deeper than"}},
        ErrorCase{"M_Bus.xml nested 100,000 levels deep",
                  7,
                  0,
                  {},
                  {},
                  testsupport::nestedXml("M-Bus_Network", 100000),
                  CompileErrorKind::UnreadableDocument,
                  {"M_Bus.xml", "nested deeper than"}},
        ErrorCase{"variable without a register",
                  5,
                  0,
                  {},
                  {},
                  networkWithVariable(R"(Type="0" Fun_Field="0" Dim="0" ModScale="0")"),
                  CompileErrorKind::MissingAttribute,
                  {"M_Bus.xml", "node 2 \"Heat meter\"", "variable 2 \"Energy\"", "\"ModReg\"", "missing"}},
        ErrorCase{"variable with a scale that is not a number",
                  1,
                  1,
                  {},
                  {},
                  networkWithVariable(R"(Type="0" Fun_Field="0" Dim="0" ModReg="4" ModScale="1.5")"),
                  CompileErrorKind::MalformedAttribute,
                  {"\"ModScale\"", "\"1.5\"", "not an integer"}},
        ErrorCase{"variable without a data type",
                  7,
                  0,
                  {},
                  {},
                  networkWithVariable(R"(Fun_Field="0" Dim="0" ModReg="4" ModScale="0")"),
                  CompileErrorKind::MissingAttribute,
                  {"\"Type\""}},
        // Networks that do not fit.
        ErrorCase{
            "33 wireless meters", 7, 0, {}, {}, meters(33), CompileErrorKind::TooLarge, {"32", "wireless meters"}},
        ErrorCase{"250 nodes of 20 variables in bank.bin",
                  1,
                  1,
                  {},
                  {},
                  wiredNodes(250, 20),
                  CompileErrorKind::TooLarge,
                  {"bank.bin", "229,311 bytes", "200,000"}},
        ErrorCase{"250 nodes of 20 variables in bank2.bin",
                  7,
                  0,
                  {},
                  {},
                  wiredNodes(250, 20),
                  CompileErrorKind::TooLarge,
                  {"bank2.bin", "232,771 bytes", "200,000"}},
        ErrorCase{"256 nodes in the single bank's count",
                  5,
                  0,
                  {},
                  {},
                  wiredNodes(256, 1),
                  CompileErrorKind::TooLarge,
                  {"256 compiled nodes", "bank.bin", "255"}},
        ErrorCase{"256 wired nodes in bank2's count",
                  1,
                  0,
                  {},
                  {},
                  wiredNodes(256, 1),
                  CompileErrorKind::TooLarge,
                  {"256", "bank.bin"}},
        ErrorCase{"values past the data area",
                  4,
                  0,
                  {},
                  {},
                  wiredNodes(1, 256, "Dim=\"7\" Length=\"255\""),
                  CompileErrorKind::TooLarge,
                  {"data area", "65,535"}},
        ErrorCase{"unit text longer than its length byte",
                  6,
                  0,
                  {},
                  {},
                  networkWithVariable("Type=\"21\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"4\" ModScale=\"0\" VIF_ASCII=\""
                                      + QByteArray(256, 'u') + "\""),
                  CompileErrorKind::TooLarge,
                  {"node 2", "256 characters", "255"}}));

// A message box lays out its whole text: values quoted from the files are cut.
TEST(CompileErrorMessages, QuoteHugeValuesShort)
{
    // cut is the form huge is expected to take when quoted in a message: 60 'x' followed by an
    // ellipsis.
    const QString huge = testsupport::longValue();
    const QString cut = QString(60, u'x') + u'…';
    struct Case {
        const char *what;
        QByteArray parGen; // ParGen.xml as it is, or empty for the standard one
        QByteArray mBus;
        CompileErrorKind kind;
    };
    // The first case uses huge for both descriptions and omits ModReg, the third puts huge in
    // TCP_Port on board 1, and the last makes huge an undeclared entity name, so the parser itself
    // refuses the file.
    const Case cases[] = {
        {"descriptions and a missing attribute",
         {},
         networkXml(R"(<Nodo Descrizione=")" + huge + "\"><Variabile Enable=\"1\" Desc=\"" + huge
                    + "\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModScale=\"0\"/></Nodo>"),
         CompileErrorKind::MissingAttribute},
        {"an attribute that is not a number",
         {},
         networkXml(QStringLiteral("<Nodo><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"")
                    + huge + "\" ModScale=\"0\"/></Nodo>"),
         CompileErrorKind::MalformedAttribute},
        {"an element that is not a number",
         ParGen::standard().set("Sel_Dev", "1").set("TCP_Port", huge).xml(),
         {},
         CompileErrorKind::MalformedElement},
        {"an undeclared entity",
         "<GeneralParameter>&" + huge.toLatin1() + ";</GeneralParameter>",
         {},
         CompileErrorKind::UnreadableDocument},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh folder, so the ParGen.xml and M_Bus.xml of one case cannot leak
        // into the next.
        ConfigurationFolder folder;
        if (c.parGen.isEmpty())
            folder.writeParGen(ParGen::standard().set("Sel_Dev", "1"));
        else
            folder.writeParGenBytes(c.parGen);
        folder.writeMBus(c.mBus.isEmpty() ? wiredNetworkXml() : c.mBus);
        // Every case compiles type 1 on board 1, matching Sel_Dev 1 in the ParGen.
        const compiler::ProjectCompileResult result = compiler::Compile_Project(1, 1, folder.path());
        ASSERT_TRUE(result.compileError.has_value()) << c.what;
        EXPECT_EQ(result.compileError->kind, c.kind) << c.what;
        // Whatever the value, the message stays under 400 characters.
        EXPECT_LT(result.message.size(), 400) << c.what << ": " << result.message.left(400).toStdString();
        // An unreadable document's message comes from the parser, so it is held only to the length
        // limit and not to the cut quote.
        if (c.kind != CompileErrorKind::UnreadableDocument) {
            EXPECT_TRUE(result.message.contains(cut)) << c.what;
        }
    }
}

// A variable's description reaches a message as the file decodes it, its
// place counted over every element before it, whatever their names.
TEST(CompileErrorMessages, NameTheVariableByItsDescriptionAsTheFileHoldsIt)
{
    struct Case {
        const char *what;
        QString nodes;
        QString message;
    };
    // The first case counts the bare "Boiler" as node 1 and the disabled "off" as variable 1, and
    // expects character references and entities decoded in the quoted names. The second counts
    // <Other/> as node 1 and still reads the x:-prefixed elements. The third has no descriptions,
    // so the message gives positions only.
    const Case cases[] = {
        {"entities and characters beyond ASCII",
         QStringLiteral(R"(<Nodo Descrizione="Boiler"/><Nodo Descrizione="W&#xE4;rme"><Variabile Enable="0" Desc="off"/>
<Variabile Enable="1" Desc="K&#228;lte &amp; &lt;Gas&gt; &quot;€&quot; 温度" Type="0" Fun_Field="0" Dim="0" ModScale="0"/></Nodo>)"),
         QStringLiteral(
             R"(Compile error in M_Bus.xml, node 2 "Wärme", variable 2 "Kälte & <Gas> "€" 温度": the attribute "ModReg" is missing.)")},
        {"prefixed names and an element of another name",
         QStringLiteral(
             R"(<Other/><x:Nodo><x:Variabile Enable="1" Desc="Ünit" Type="21" Fun_Field="0" Dim="0" ModReg="1" ModScale="0" VIF_ASCII=")")
             + QString(256, u'u') + QStringLiteral(R"("/></x:Nodo>)"),
         QStringLiteral(
             R"(Compile error in M_Bus.xml, node 2, variable 1 "Ünit": the unit text has 256 characters; the converter takes at most 255.)")},
        {"no description",
         QStringLiteral(
             R"(<Nodo><Variabile Enable="1" Type="x" Fun_Field="0" Dim="0" ModReg="1" ModScale="0"/></Nodo>)"),
         QStringLiteral(
             R"(Compile error in M_Bus.xml, node 1, variable 1: the attribute "Type" holds "x", which is not an integer.)")},
    };
    for (const Case &c : cases) {
        ConfigurationFolder folder;
        folder.writeParGen(ParGen::standard());
        folder.writeMBus(networkXml(c.nodes));
        // Type 7 is compiled in memory, so only the returned error is checked.
        const compiler::CompileResult result = folder.compile(7);
        ASSERT_TRUE(result.error.has_value()) << c.what;
        // The whole message is compared, which pins down its wording and punctuation.
        EXPECT_EQ(result.error->message, c.message) << c.what;
    }
}

// Each network sits just inside a limit that one of the CompileErrors cases crosses.
TEST(CompileLimits, NetworksRightAtTheLimitsCompile)
{
    ConfigurationFolder folder;
    folder.writeParGen(ParGen::standard());

    folder.writeMBus(meters(32));
    auto result = folder.compile(7);
    ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
    const QByteArray bank1 = bankNamed(result, "bank1.bin");
    // The byte at 564 of bank1.bin equals the meter count, 32, and the value at 2048 + 31 * 32 + 2
    // = 3042 is the last meter's address, 1000 + 31.
    EXPECT_EQ(u8At(bank1, 564), 32);
    EXPECT_EQ(u32At(bank1, 2048 + 31 * 32 + 2), 1031u);

    folder.writeMBus(wiredNodes(255, 1));
    result = folder.compile(5);
    ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
    // The byte three from the end of bank.bin equals the node count, 255.
    EXPECT_EQ(u8At(bankNamed(result, "bank.bin"), -3), 255);

    // The largest network of 250 nodes that fits bank2.bin with its trailer.
    folder.writeMBus(wiredNodes(250, 17));
    result = folder.compile(7);
    ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
    // 250 nodes of 17 variables give 4,250 variables, so the expected size is 21 + 7,750 + 191,250
    // + 31 = 199,052 bytes, below the 200,000 that the 20-variable case exceeds.
    EXPECT_EQ(bankNamed(result, "bank2.bin").size(), 21 + 250 * 31 + 4250 * (31 + 14) + 31);

    // 255 values of 255 bytes end at address 65,535 exactly.
    folder.writeMBus(wiredNodes(1, 255, "Dim=\"7\" Length=\"255\""));
    result = folder.compile(4);
    ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
    const QByteArray bank = bankNamed(result, "bank.bin");
    // The read offset works out to 7,668, and the expected value to 254 * 257 + 255 = 65,533.
    EXPECT_EQ(u16At(bank, 39 + 254 * 30 + 9), 254 * 257 + 255);
}

TEST(CompileLimits, WithoutParGenTheNodeCountIsNotStoredAndDoesNotLimit)
{
    ConfigurationFolder folder;
    folder.writeMBus(wiredNodes(300, 1));
    // With no ParGen.xml, 300 nodes compile for type 5, and bank.bin is expected to be 12 + 300 *
    // 71 = 21,312 bytes.
    const auto result = folder.compile(5);
    ASSERT_TRUE(result.ok()) << result.error->message.toStdString();
    EXPECT_EQ(bankNamed(result, "bank.bin").size(), 12 + 300 * (27 + 30 + 14));
}

TEST(CompileLimits, RequiredElementsOfOtherModelsAreNotRequired)
{
    ConfigurationFolder folder;
    // M_Bus.xml stays the wired network throughout, and only ParGen.xml changes between the three
    // compiles.
    folder.writeMBus(wiredNetworkXml());
    // Type 6 takes no TCP port and no request type; type 5 no serial lines; type 7 no Modbus slave.
    folder.writeParGen(ParGen::standard().remove("TCP_Port").remove("Meter_Req_Type"));
    EXPECT_TRUE(folder.compile(6).ok());
    folder.writeParGen(ParGen::standard().remove("Mod_Ser").remove("MBUS_Ser"));
    EXPECT_TRUE(folder.compile(5).ok());
    folder.writeParGen(ParGen::standard().remove("Mod_Id").remove("Mod_Baud").remove("Mod_Par"));
    EXPECT_TRUE(folder.compile(7).ok());
}

} // namespace
