// The attributes of an element read the same whatever their order and
// whatever unknown attributes stand between them: the reader expects the
// writers' order but must not depend on it.
#include "project/NetworkAttributes.h"
#include "project/NetworkStream.h"

#include <QDomDocument>
#include <QXmlStreamAttributes>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace netxml = project::netxml;

// Collects the full reading of each Nodo and Variabile element in the order the stream reports
// them, so that two readings can be compared field by field; the int passed to variable is ignored
// here.
struct Recorder : netxml::NetworkVisitor {
    std::vector<netxml::NodeAttributes> nodes;
    std::vector<netxml::VariableAttributes> variables;
    void node(const QXmlStreamAttributes &a) override { nodes.push_back(netxml::readNodeAttributes(a)); }
    void variable(const QXmlStreamAttributes &a, int) override
    {
        variables.push_back(netxml::readVariableAttributes(a));
    }
};

using Pairs = std::vector<std::pair<QString, QString>>;

// Joins the pairs in the given order as name="value", each preceded by a space, with no escaping,
// so the values used here hold no quote or ampersand; {{"Dim","7"}} gives ` Dim="7"` and an empty
// list gives an empty string.
QString attributes(const Pairs &pairs)
{
    QString text;
    for (const auto &[name, value] : pairs)
        text += QStringLiteral(" %1=\"%2\"").arg(name, value);
    return text;
}

// Builds a document of one Nodo holding one Variabile; an empty pair list leaves its element with
// no attributes, which the number cases below use for the node.
QByteArray file(const Pairs &node, const Pairs &variable)
{
    return QStringLiteral("<M-Bus_Network><Nodo%1><Variabile%2/></Nodo></M-Bus_Network>")
        .arg(attributes(node), attributes(variable))
        .toUtf8();
}

// The writers' order, with values chosen to reach edge cases: a hexadecimal Node_State, the
// sixteenth key byte (read into wMBus_Key[15]) and an ID above 2^31.
const Pairs NodePairs = {{"Node_Enable", "1"},      {"ID_Primary", "7"},   {"Descrizione", "Heat"},
                         {"Node_State", "0x10"},    {"Cut_After", "4"},    {"MBus_Type", "2"},
                         {"wMBus_Add", "12345678"}, {"wMBus_En_Key", "1"}, {"wMBus_Key_16", "255"},
                         {"wMBus_RSSI", "40"},      {"ID", "3000000000"}};
// StoNumber sits at 2^32 − 1 and Tariff at −1, so both the wide and the narrow reading of a number
// are exercised.
const Pairs VariablePairs = {
    {"Enable", "1"},      {"Desc", "Energy"},  {"Type", "21"},       {"Fun_Field", "1"},
    {"Dim", "7"},         {"ModReg", "40001"}, {"ModScale", "2"},    {"StoNumber", "4294967295"},
    {"VIF_ASCII", "kWh"}, {"Length", "6"},     {"Force_Int32", "1"}, {"Position", "3"},
    {"Tariff", "-1"}};

// A well-formed input must stream without error: streamNetwork's result tests false on success and
// true on an error, as the last test shows.
Recorder read(const QByteArray &bytes)
{
    Recorder r;
    EXPECT_FALSE(netxml::streamNetwork(bytes, r));
    return r;
}

// Compares the numeric and flag fields both readings produce; a full VariableAttributes is passed
// here too, so the compiler's reading and the full reading meet on these fields. Conv_Float is not
// among them.
void expectSameValues(const netxml::VariableValues &v, const netxml::VariableValues &w)
{
    EXPECT_EQ(v.Enable, w.Enable);
    EXPECT_EQ(v.Type, w.Type);
    EXPECT_EQ(v.Fun_Field, w.Fun_Field);
    EXPECT_EQ(v.Dim, w.Dim);
    EXPECT_EQ(v.ModReg, w.ModReg);
    EXPECT_EQ(v.ModScale, w.ModScale);
    EXPECT_EQ(v.StoNumber, w.StoNumber);
    EXPECT_EQ(v.Tariff, w.Tariff);
    EXPECT_EQ(v.Length, w.Length);
    EXPECT_EQ(v.Force_Int32, w.Force_Int32);
    EXPECT_EQ(v.Position, w.Position);
}

// The ASSERTs leave the helper before any indexing when either reading did not give exactly one
// node and one variable, so [0] is never read from an empty vector.
void expectSame(const Recorder &a, const Recorder &b)
{
    ASSERT_EQ(a.nodes.size(), 1u);
    ASSERT_EQ(b.nodes.size(), 1u);
    ASSERT_EQ(a.variables.size(), 1u);
    ASSERT_EQ(b.variables.size(), 1u);
    const netxml::NodeAttributes &n = a.nodes[0], &m = b.nodes[0];
    EXPECT_EQ(n.Node_Enable, m.Node_Enable);
    EXPECT_EQ(n.ID_Primary, m.ID_Primary);
    EXPECT_EQ(n.Descrizione, m.Descrizione);
    EXPECT_EQ(n.Node_State, m.Node_State);
    EXPECT_EQ(n.Cut_After, m.Cut_After);
    EXPECT_EQ(n.MBus_Type, m.MBus_Type);
    EXPECT_EQ(n.wMBus_Add, m.wMBus_Add);
    EXPECT_EQ(n.wMBus_En_Key, m.wMBus_En_Key);
    EXPECT_EQ(n.wMBus_Key, m.wMBus_Key);
    EXPECT_EQ(n.wMBus_RSSI, m.wMBus_RSSI);
    EXPECT_EQ(n.ID, m.ID);
    const netxml::VariableAttributes &v = a.variables[0], &w = b.variables[0];
    expectSameValues(v, w);
    EXPECT_EQ(v.Desc, w.Desc);
    EXPECT_EQ(v.VIF_ASCII, w.VIF_ASCII);
}

TEST(NetworkAttributeOrder, AnyOrderAndUnknownNamesReadTheSame)
{
    // The reading in the writers' order is the reference that the reordered and noisy files are
    // compared against.
    const Recorder written = read(file(NodePairs, VariablePairs));
    ASSERT_EQ(written.nodes.size(), 1u);
    EXPECT_EQ(written.nodes[0].wMBus_Key[15], "255");
    // Above 2^31: no 32-bit number, a 64-bit one.
    EXPECT_EQ(written.nodes[0].ID.narrow, std::nullopt);
    EXPECT_EQ(written.nodes[0].ID.wide, 3000000000LL);
    ASSERT_EQ(written.variables.size(), 1u);
    EXPECT_EQ(written.variables[0].ModReg, 40001);
    EXPECT_EQ(written.variables[0].Tariff.narrow, -1);

    // Reversing both lists puts every known attribute in the opposite order to the writers'.
    Pairs node = NodePairs, variable = VariablePairs;
    std::reverse(node.begin(), node.end());
    std::reverse(variable.begin(), variable.end());
    // The trace labels any failure that expectSame reports below with the variant that produced
    // it.
    SCOPED_TRACE("reversed");
    expectSame(written, read(file(node, variable)));

    // Unknown names, names that differ only in case or length, between the known ones.
    Pairs noisyNode, noisyVariable;
    // Before each known node attribute goes its lower-cased name plus "_x", with value 9:
    // "Node_Enable" gives node_enable_x="9".
    for (const auto &p : NodePairs) {
        noisyNode.push_back({p.first.toLower() + "_x", "9"});
        noisyNode.push_back(p);
    }
    for (const auto &p : VariablePairs) {
        // Before each variable attribute goes its name plus "2", such as Enable2="9": a name that
        // differs from a known one only in length.
        noisyVariable.push_back({p.first + "2", "9"});
        noisyVariable.push_back(p);
    }
    // Ends the node with node_enable="0", a name that differs from Node_Enable only in case; the
    // expected reading keeps Node_Enable at 1, so names are matched case-sensitively.
    noisyNode.push_back({"node_enable", "0"});
    SCOPED_TRACE("with unknown names");
    expectSame(written, read(file(noisyNode, noisyVariable)));
}

// The document tree's reading, for the same bytes.
Recorder readTree(const QByteArray &bytes)
{
    // Parses the bytes as a QDomDocument and hands the first Nodo and its first child element to
    // the element overloads; unlike the stream, this records exactly one node and one variable
    // whatever the file holds.
    QDomDocument document;
    EXPECT_TRUE(document.setContent(bytes));
    Recorder r;
    const QDomElement node = document.documentElement().firstChildElement();
    r.nodes.push_back(netxml::readNodeAttributes(node));
    r.variables.push_back(netxml::readVariableAttributes(node.firstChildElement()));
    return r;
}

TEST(NetworkAttributeOrder, TheDocumentTreeReadsWhatTheStreamReads)
{
    // For the same bytes, the stream's reading and the document tree's must agree on every field.
    expectSame(read(file(NodePairs, VariablePairs)), readTree(file(NodePairs, VariablePairs)));
}

// Texts of numbers and flags as one attribute each: the plain decimals the
// writers put are read on a short path, everything else by the full rule;
// the stream and the document tree must agree with the rule on every one.
TEST(NetworkAttributeOrder, NumbersAndFlagsReadByTheirRule)
{
    // number is the 32-bit reading, none when the text is no number or lies outside the int range;
    // wide is the 64-bit reading; storage is that wide reading narrowed by unsigned32; flag is
    // true in this table only for the text "1".
    struct Case {
        QString text;
        netxml::Number number;                // as "ModReg", and as "Tariff" with 32 bits
        netxml::Long wide;                    // with 64 bits, as "StoNumber" and "Tariff"
        std::optional<std::uint32_t> storage; // "StoNumber" in the editor
        bool flag;                            // as "Conv_Float"
    };
    // Worked rows: "2147483648" has no 32-bit value but a wide one that fits 32 unsigned bits;
    // "$FFFFFFFF" reads as −1 in 32 bits and 4294967295 wide; "-5" has no unsigned storage; "",
    // "1a" and a full-width digit read as nothing at all.
    const Case cases[] = {
        {"0", 0, 0, 0u, false},
        {"1", 1, 1, 1u, true},
        {"40001", 40001, 40001, 40001u, false},
        {"999999999", 999999999, 999999999, 999999999u, false},
        {"0000000012", 12, 12, 12u, false},
        {"2147483647", 2147483647, 2147483647, 2147483647u, false},
        {"2147483648", std::nullopt, 2147483648LL, 2147483648u, false},
        {"4294967295", std::nullopt, 4294967295LL, 4294967295u, false},
        {"4294967296", std::nullopt, 4294967296LL, std::nullopt, false},
        {"-5", -5, -5, std::nullopt, false},
        {"+5", 5, 5, 5u, false},
        {" 7", 7, 7, 7u, false},
        {"0x10", 16, 16, 16u, false},
        {"$FFFFFFFF", -1, 4294967295LL, 4294967295u, false},
        {"$100000000", std::nullopt, 4294967296LL, std::nullopt, false},
        {"", std::nullopt, std::nullopt, std::nullopt, false},
        {"01", 1, 1, 1u, false},
        {"1a", std::nullopt, std::nullopt, std::nullopt, false},
        {"１", std::nullopt, std::nullopt, std::nullopt, false}, // a full-width digit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The node carries no attributes; the variable gives the one text to all four numeric
        // attributes and to Conv_Float at once.
        const QByteArray bytes = file(
            {},
            {{"Enable", "1"}, {"ModReg", c.text}, {"StoNumber", c.text}, {"Tariff", c.text}, {"Conv_Float", c.text}});
        // Both readings go through the same expectations, so the stream and the document tree
        // cannot disagree on any text.
        for (const Recorder &r : {read(bytes), readTree(bytes)}) {
            ASSERT_EQ(r.variables.size(), 1u);
            EXPECT_EQ(r.variables[0].ModReg, c.number);
            EXPECT_EQ(r.variables[0].StoNumber, c.wide);
            // unsigned32 keeps a wide value only within 0 to 4294967295: 4294967296 and −5 both
            // give none.
            EXPECT_EQ(netxml::unsigned32(r.variables[0].StoNumber), c.storage);
            EXPECT_EQ(r.variables[0].Tariff.narrow, c.number);
            EXPECT_EQ(r.variables[0].Tariff.wide, c.wide);
            EXPECT_EQ(r.variables[0].Conv_Float, c.flag);
        }
        // The standalone readers of a text must give what the element readings give.
        EXPECT_EQ(netxml::number(c.text), c.number);
        EXPECT_EQ(netxml::flag(c.text), c.flag);
    }
}

// The compiler's reading: nothing of a disabled variable, the same values
// as the full reading of an enabled one.
TEST(NetworkAttributeOrder, AnEnabledVariableReadsItsValuesAndUnitText)
{
    // Records for each variable whether readEnabledVariable reported it enabled, the values it
    // filled and the unit text it gave back.
    struct Values : netxml::NetworkVisitor {
        std::vector<bool> enabled;
        std::vector<netxml::VariableValues> values;
        std::vector<QString> unitTexts;
        void node(const QXmlStreamAttributes &) override {}
        void variable(const QXmlStreamAttributes &a, int) override
        {
            netxml::VariableValues v;
            QString unitText;
            enabled.push_back(netxml::readEnabledVariable(a, v, unitText));
            values.push_back(v);
            unitTexts.push_back(unitText);
        }
    };
    // The first pair is Enable, so this copy differs from VariablePairs only by being disabled.
    Pairs disabled = VariablePairs;
    disabled[0].second = "0";
    Values r;
    // One node holds the enabled variable followed by the disabled one, and the recorded vectors
    // keep that order.
    ASSERT_FALSE(
        netxml::streamNetwork(QStringLiteral("<M-Bus_Network><Nodo><Variabile%1/><Variabile%2/></Nodo></M-Bus_Network>")
                                  .arg(attributes(VariablePairs), attributes(disabled))
                                  .toUtf8(),
                              r));
    ASSERT_EQ(r.enabled, (std::vector<bool>{true, false}));
    const Recorder full = read(file(NodePairs, VariablePairs));
    const netxml::VariableAttributes &w = full.variables[0];
    const netxml::VariableValues &v = r.values[0];
    // The unit text comes from VIF_ASCII, which is "kWh" in VariablePairs.
    EXPECT_EQ(r.unitTexts[0], "kWh");
    EXPECT_TRUE(v.Enable);
    expectSameValues(v, w);
    // Only Enable is checked for the disabled variable, because its other values are not read.
    EXPECT_FALSE(r.values[1].Enable);
}

TEST(NetworkAttributeOrder, ANotWellFormedFileIsReportedAfterWhatCameBefore)
{
    Recorder r;
    // The second Nodo is opened and never closed, so the stream reaches the end of input inside
    // it.
    const auto error =
        netxml::streamNetwork("<M-Bus_Network><Nodo Node_Enable=\"1\"><Variabile Enable=\"1\"/></Nodo><Nodo>", r);
    ASSERT_TRUE(error);
    // Two nodes are recorded: the unfinished second Nodo is reported on its opening tag, before
    // the error at the end.
    EXPECT_EQ(r.nodes.size(), 2u);
    EXPECT_EQ(r.variables.size(), 1u);
}

} // namespace
