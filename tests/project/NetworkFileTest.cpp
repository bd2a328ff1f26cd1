/*
 * Tests reading, writing and importing the network XML file that holds nodes ("Nodo") and their
 * variables ("Variabile"). A sample network covers wired and wireless nodes, both address kinds
 * and edge values. For each converter type it is written, read back and written again, and the two
 * writes must match byte for byte; wired types drop the wireless attributes on reading. Further
 * tests pin the exact serialized text and the handling of the legacy "ID" attribute. They also
 * check how numbers are parsed, including low bits kept and bad values defaulted. Errors must
 * carry the node and variable position, malformed files are refused whole, and importNetworkFile
 * replaces its target only when the source reads to the end.
 */
#include "project/NetworkFile.h"
#include "app/ConverterType.h"
#include "support/NetworkFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using nettest::variable;
using project::FileError;
using project::TNodo;
using project::TNodoList;
using project::TVariabile;

// Wired and wireless nodes, both kinds of address, disabled nodes and
// variables, time points, unit texts and every field away from its default.
TNodoList sampleNetwork()
{
    TNodoList net;

    TNodo heat;
    heat.Enable = 1;
    // Quote, ampersand and angle brackets in the description make the writer escape them and the
    // reader restore them.
    heat.Description = "Heat meter \"A\" & <B>";
    heat.Node_Pri = 5;
    heat.Node_Sec = 1;
    heat.Send_SNK = 1;
    heat.Reset_App = 1;
    heat.Node_State = 100;
    heat.Ident_Num = 102;
    heat.BCDtoINT_IN = 1;
    heat.Swap_Ident = 1;
    heat.Var_List_Type = 1;
    heat.Cut_After = 249;
    heat.Manufacturer_Spec = 110;
    heat.MSD_Length = 200;
    heat.MSD_Offset = 41;
    heat.Access_Number = 120;
    heat.MBus_Type = 1;
    TVariabile energy = variable("Energy (Wh)", 200);
    energy.Type_Of_Data = 0;
    energy.Function_Field = 3;
    energy.Dimension = 7;
    energy.Length = 191;
    energy.Unita = 10;
    energy.Modbus_Scale = 59999;
    // Values at the top of unsigned and 20-bit ranges show that no width is lost between writing
    // and reading.
    energy.Storage_Number = 4294967295u;
    energy.Tariff = 0xFFFFF;
    energy.VIFE = 151;
    energy.BCDtoINT = true;
    energy.Conv_Float = true;
    energy.Force_Int32 = true;
    energy.Position = 512;
    energy.Post_Operation = 12;
    TVariabile time = variable("Time point", 300);
    time.Type_Of_Data = 20;
    time.TP_Mod_Regs = true;
    time.TP_Mod_Year = 59995;
    // Non-ASCII characters, a tab and trailing spaces check that text attributes come back
    // unchanged.
    TVariabile ascii = variable(QString::fromUtf8("Volume m³ at 20 °C\twith tab"), 400);
    ascii.Enable = false;
    ascii.Type_Of_Data = 21;
    ascii.VIF_ASCII = QString::fromUtf8("m³/h  ");
    // 255 is one of the two "Not Selected" values; the file keeps it as 255, whatever the dialog
    // shows.
    ascii.VIFE = 255;
    heat.Var_List = {energy, time, ascii};
    net.push_back(heat);

    TNodo water; // secondary address, disabled, no variables
    water.Enable = 0;
    water.Node_ID_Type = 1;
    water.Node_Pri = 1;
    water.Node_Sec = 99999999;
    water.MBus_Type = 1;
    net.push_back(water);

    TNodo radio; // a wireless meter
    radio.Enable = 1;
    radio.Description = "";
    radio.Node_Pri = 1;
    radio.Node_Sec = 1;
    radio.MBus_Type = 0;
    radio.wMBus_ManID = "0x2C2D";
    radio.wMBus_Add = "12345678";
    radio.wMBus_Ver = "$1B";
    radio.wMBus_DevType = "7";
    radio.wMBus_En_Key = 1;
    for (int i = 0; i < 16; ++i)
        radio.wMBus_Key[i] = i % 2 ? QString::number(i * 16) : QStringLiteral("0x%1").arg(i, 2, 16, QChar('0'));
    radio.RSSI = 130;
    // A negative node state checks that signed values are written and read with their sign.
    radio.Node_State = -5;
    radio.Var_List = {variable("Volume", 140), variable("Flow", 142)};
    radio.Var_List[1].Enable = false;
    net.push_back(radio);
    return net;
}

// What a wired-only type keeps of a node read back.
TNodoList asReadBy(int type, TNodoList net)
{
    // Wireless types keep everything. A wired type reads a node with MBus_Type at the blank
    // default, empty wireless strings, the default key array and RSSI 0, because it ignores those
    // attributes.
    if (app::Is_Wireless_Type(type))
        return net;
    for (TNodo &n : net) {
        const TNodo blank;
        n.MBus_Type = blank.MBus_Type;
        n.wMBus_ManID = n.wMBus_Add = n.wMBus_Ver = n.wMBus_DevType = QString();
        n.wMBus_En_Key = 0;
        n.wMBus_Key = blank.wMBus_Key;
        n.RSSI = 0;
    }
    return net;
}

// Runs once for each converter type; each test gets its own temporary directory, so files never
// leak between types.
class NetworkFile : public ::testing::TestWithParam<int> {
protected:
    int type() const { return GetParam(); }
    QString path() const { return dir.filePath("M_Bus.xml"); }
    QTemporaryDir dir;
};

TEST_P(NetworkFile, ARoundTripGivesTheSameFileByteForByte)
{
    const TNodoList net = sampleNetwork();
    // An empty result from writeNetworkFile means success; a present one is the FileError.
    ASSERT_FALSE(project::writeNetworkFile(path(), net, type()));
    const QByteArray first = testsupport::readFile(path());

    const auto read = project::readNetworkFile(path(), type());
    ASSERT_TRUE(read.ok()) << read.error->message().toStdString();
    EXPECT_EQ(read.nodes, asReadBy(type(), net));

    ASSERT_FALSE(project::writeNetworkFile(path(), read.nodes, type()));
    // Writing what was read must reproduce the first file exactly. The file has no XML declaration
    // at the start and ends with a comment holding the type's software version after the root.
    EXPECT_EQ(testsupport::readFile(path()), first);
    EXPECT_TRUE(first.endsWith("</M-Bus_Network>\n<!--" + app::swVersionComment(type()).toUtf8() + "-->\n"));
    EXPECT_FALSE(first.startsWith("<?xml"));
}

TEST_P(NetworkFile, AttributesAreWrittenInOrderWithTheWirelessOnesOnlyForWirelessTypes)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(project::serializeNetwork(sampleNetwork(), type())));
    EXPECT_EQ(doc.documentElement().tagName(), "M-Bus_Network");
    const QDomElement nodo = doc.documentElement().firstChildElement();
    EXPECT_EQ(nodo.tagName(), "Nodo");
    EXPECT_EQ(nodo.firstChildElement().tagName(), "Variabile");
    // A wired node has 17 attributes. Wireless types add 23 more (MBus_Type, five wMBus fields, 16
    // key entries and RSSI), giving 40, while a variable always has 20.
    EXPECT_EQ(nodo.attributes().size(), app::Is_Wireless_Type(type()) ? 40 : 17);
    EXPECT_EQ(nodo.firstChildElement().attributes().size(), 20);
}

// Only Type, Fun_Field, Dim and ModReg are given. The reader supplies Enable 1, both addresses 1
// and Position 1, plus MBus_Type 1 on wireless types; everything else stays at its struct default.
TEST_P(NetworkFile, ANodeWithoutAttributesReadsAsAnEnabledWiredNodeAtAddressOne)
{
    const auto read = project::parseNetwork("<M-Bus_Network><Nodo><Variabile Type=\"1\" Fun_Field=\"0\" Dim=\"2\" "
                                            "ModReg=\"9\"/></Nodo></M-Bus_Network>",
                                            type());
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.nodes.size(), 1u);
    TNodo expected;
    expected.Enable = 1;
    expected.Node_Pri = 1;
    expected.Node_Sec = 1;
    expected.MBus_Type = app::Is_Wireless_Type(type()) ? 1 : 0;
    TVariabile v;
    v.Type_Of_Data = 1;
    v.Dimension = 2;
    v.Modbus_Register = 9;
    v.Position = 1;
    expected.Var_List = {v};
    EXPECT_EQ(read.nodes[0], expected);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, NetworkFile, ::testing::ValuesIn(app::AllConverterTypes));

// Pins the exact output. It uses two-space indentation for nodes and four for variables,
// self-closing variables, XML escaping in the description, and the wireless attributes appended
// after the wired ones only for type 7. Each type has its own version comment, and an empty
// network writes a self-closing root.
TEST(NetworkWrite, WritesTheExactFile)
{
    TNodoList net(1);
    TNodo &n = net[0];
    n.Enable = 1;
    n.Description = "Heat & <co>";
    n.Node_Pri = 5;
    n.Node_Sec = 12345678;
    n.Node_State = -1;
    n.Cut_After = 2;
    n.MBus_Type = 1;
    n.wMBus_Key[2] = "255";
    n.RSSI = 9;
    n.Var_List = {variable("E", 103)};
    n.Var_List[0].Storage_Number = 4294967295u;
    n.Var_List[0].VIF_ASCII = "m3";

    const QByteArray wiredNode = "<Nodo Node_Enable=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" "
                                 "Descrizione=\"Heat &amp; &lt;co&gt;\" Send_SND_NKE=\"0\" Reset_App=\"0\" "
                                 "Node_State=\"-1\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" "
                                 "Node_ID_Type=\"0\" Var_List_Type=\"0\" Cut_After=\"2\" "
                                 "Manufacturer_Specific_Data=\"0\" MSD_Length=\"0\" MSD_Offset=\"0\" "
                                 "Access_Number=\"0\"";
    const QByteArray wireless = " MBus_Type=\"1\" wMBus_ManID=\"\" wMBus_Add=\"\" wMBus_Ver=\"\" "
                                "wMBus_DevType=\"\" wMBus_En_Key=\"0\" wMBus_Key_1=\"\" wMBus_Key_2=\"\" "
                                "wMBus_Key_3=\"255\" wMBus_Key_4=\"\" wMBus_Key_5=\"\" wMBus_Key_6=\"\" "
                                "wMBus_Key_7=\"\" wMBus_Key_8=\"\" wMBus_Key_9=\"\" wMBus_Key_10=\"\" "
                                "wMBus_Key_11=\"\" wMBus_Key_12=\"\" wMBus_Key_13=\"\" wMBus_Key_14=\"\" "
                                "wMBus_Key_15=\"\" wMBus_Key_16=\"\" wMBus_RSSI=\"9\"";
    const QByteArray variableLine =
        "    <Variabile Enable=\"1\" Desc=\"E\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" Unit=\"0\" ModReg=\"103\" "
        "ModScale=\"0\" StoNumber=\"4294967295\" Tariff=\"0\" VIFE=\"0\" BCDtoINT=\"0\" VIF_ASCII=\"m3\" "
        "Length=\"0\" Conv_Float=\"0\" Force_Int32=\"0\" TP_Mod_Regs=\"0\" TP_Mod_Year=\"0\" Position=\"1\" "
        "Post_Operation=\"0\"/>\n";

    EXPECT_EQ(project::serializeNetwork(net, 1), "<M-Bus_Network>\n  " + wiredNode + ">\n" + variableLine
                                                     + "  </Nodo>\n</M-Bus_Network>\n<!--SW_VERSION = 2.306-->\n");
    EXPECT_EQ(project::serializeNetwork(net, 7), "<M-Bus_Network>\n  " + wiredNode + wireless + ">\n" + variableLine
                                                     + "  </Nodo>\n</M-Bus_Network>\n<!--SW_VERSION = 1.518-->\n");
    EXPECT_EQ(project::serializeNetwork({}, 2), "<M-Bus_Network/>\n<!--SW_VERSION = 3.212-->\n");
}

// The legacy "ID" goes to the address of the node's kind and overrides the explicit one. With
// Node_ID_Type 1 it sets Node_Sec, otherwise Node_Pri. So "12" gives secondary 12, and "0x0C"
// gives primary 12.
TEST(NetworkRead, TheLegacyIdIsTheAddressOfTheNodesKind)
{
    const auto read =
        project::parseNetwork("<M-Bus_Network>"
                              "<Nodo ID=\"12\" Node_ID_Type=\"1\" ID_Primary=\"7\" ID_Secondary=\"8\"/>"
                              "<Nodo ID=\"0x0C\" ID_Primary=\"7\" ID_Secondary=\"8\"/>"
                              "<Nodo ID=\"twelve\" Node_ID_Type=\"1\" ID_Primary=\"7\" ID_Secondary=\"8\"/>"
                              "<Nodo ID=\"\" ID_Primary=\"x\"/>"
                              // A signed 32-bit number, as any other number of the file.
                              "<Nodo ID=\"-5\" ID_Primary=\"7\"/>"
                              "<Nodo ID=\"$FFFFFFFF\" Node_ID_Type=\"1\"/>"
                              "<Nodo ID=\"3000000000\" Node_ID_Type=\"1\" ID_Primary=\"7\" ID_Secondary=\"8\"/>"
                              "</M-Bus_Network>",
                              1);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.nodes.size(), 7u);
    auto address = [&](int i) { return std::pair(read.nodes[i].Node_Pri, read.nodes[i].Node_Sec); };
    EXPECT_EQ(address(0), std::pair(1, 12));
    EXPECT_EQ(address(1), std::pair(12, 1));
    // "twelve", an empty ID and "3000000000" (above the signed 32-bit range) are not numbers, so
    // the explicit addresses, or the defaults of 1, stand.
    EXPECT_EQ(address(2), std::pair(7, 8));
    EXPECT_EQ(address(3), std::pair(1, 1));
    EXPECT_EQ(address(4), std::pair(-5, 1));
    // "$FFFFFFFF" is read as hexadecimal and, as a signed 32-bit value, becomes -1 in the
    // secondary address.
    EXPECT_EQ(address(5), std::pair(1, -1));
    EXPECT_EQ(address(6), std::pair(7, 8));

    const QByteArray saved = project::serializeNetwork({read.nodes[0]}, 1);
    EXPECT_TRUE(saved.contains("ID_Primary=\"1\" ID_Secondary=\"12\""));
    // Saving never writes "ID": the address it carried is written back as ID_Primary and
    // ID_Secondary.
    EXPECT_FALSE(saved.contains(" ID=\""));
}

TEST(NetworkRead, NumbersKeepTheLowBitsOfTheirFieldAndBadOnesTakeTheirDefault)
{
    const auto read = project::parseNetwork(
        "<M-Bus_Network><Nodo Node_Enable=\"257\" Cut_After=\"300\" MSD_Length=\"-1\" Node_State=\"0x10\" "
        "Ident_Num=\"12abc\" Access_Number=\" 7\" Swap_IN=\"0xFFFFFFFF\" MBus_Type=\"x\">"
        "<Variabile Enable=\"true\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\" VIFE=\"511\" Position=\"65537\" "
        "Post_Operation=\"-1\" StoNumber=\"0xFFFFFFFF\" BCDtoINT=\"01\" Conv_Float=\"1\"/>"
        "<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\" StoNumber=\"4294967296\"/>"
        "<Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\" StoNumber=\"-1\"/>"
        "<Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\" StoNumber=\"lots\" Position=\"\"/>"
        "</Nodo></M-Bus_Network>",
        6);
    ASSERT_TRUE(read.ok());
    const TNodo &n = read.nodes.at(0);
    // Each node number keeps the low 8 bits of its field. 257 gives 1, 300 gives 44, -1 gives 255
    // and "0x10" gives 16. "12abc" falls back to 0, a leading space is accepted (" 7" gives 7),
    // 0xFFFFFFFF in Swap_IN gives -1, and a bad MBus_Type takes 1.
    EXPECT_EQ(n.Enable, 1);
    EXPECT_EQ(n.Cut_After, 44);
    EXPECT_EQ(n.MSD_Length, 255);
    EXPECT_EQ(n.Node_State, 16);
    EXPECT_EQ(n.Ident_Num, 0);
    EXPECT_EQ(n.Access_Number, 7);
    EXPECT_EQ(n.Swap_Ident, -1);
    EXPECT_EQ(n.MBus_Type, 1);
    ASSERT_EQ(n.Var_List.size(), 4u);
    const TVariabile &v = n.Var_List[0];
    // On a variable, "true" and "01" are not read as set, while "1" is; VIFE 511 keeps 255 and
    // Post_Operation -1 becomes 255. Position 65537 and an empty Position both give 1. The storage
    // number takes 0xFFFFFFFF in full, but gives 0 for 2^32, for -1 and for text.
    EXPECT_FALSE(v.Enable);
    EXPECT_EQ(v.VIFE, 255);
    EXPECT_EQ(v.Position, 1);
    EXPECT_EQ(v.Post_Operation, 255);
    EXPECT_EQ(v.Storage_Number, 4294967295u);
    EXPECT_FALSE(v.BCDtoINT);
    EXPECT_TRUE(v.Conv_Float);
    EXPECT_TRUE(n.Var_List[1].Enable);
    EXPECT_EQ(n.Var_List[1].Storage_Number, 0u);
    EXPECT_EQ(n.Var_List[2].Storage_Number, 0u);
    EXPECT_EQ(n.Var_List[3].Storage_Number, 0u);
    EXPECT_EQ(n.Var_List[3].Position, 1);
}

// "ID" and "Tariff" are signed 32-bit numbers: what a file holds in that
// range is saved back as it was by a save without edits, and a value from
// 2^31 up is no number and takes the default.
TEST(NetworkRead, AFileSavedWithoutEditsKeepsItsSignedValues)
{
    // ID "-5" with no Node_ID_Type lands in the primary address; the second tariff, 2147483648, is
    // 2^31 and so falls back to 0.
    const QByteArray file = "<M-Bus_Network>"
                            "<Nodo ID=\"-5\"><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\" "
                            "Tariff=\"-1\"/><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"2\" "
                            "Tariff=\"2147483648\"/></Nodo></M-Bus_Network>";
    const auto read = project::parseNetwork(file, 1);
    ASSERT_TRUE(read.ok());
    const TNodo &n = read.nodes.at(0);
    EXPECT_EQ(n.Node_Pri, -5);
    ASSERT_EQ(n.Var_List.size(), 2u);
    EXPECT_EQ(n.Var_List[0].Tariff, -1);
    EXPECT_EQ(n.Var_List[1].Tariff, 0);

    const QByteArray saved = project::serializeNetwork(read.nodes, 1);
    EXPECT_TRUE(saved.contains("ID_Primary=\"-5\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("Tariff=\"-1\"")) << saved.constData();
    const auto again = project::parseNetwork(saved, 1);
    ASSERT_TRUE(again.ok());
    // Reading the saved bytes again gives the same nodes, so signed values survive a save without
    // edits.
    EXPECT_EQ(again.nodes, read.nodes);
}

TEST(NetworkRead, AWiredTypeIgnoresTheWirelessAttributesAndDoesNotWriteThemBack)
{
    // The file is written for wireless type 7 and read by wired type 1. The read drops the
    // wireless data, and saving again writes no wireless attribute at all.
    const QByteArray wirelessFile = project::serializeNetwork(sampleNetwork(), 7);
    const auto read = project::parseNetwork(wirelessFile, 1);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.nodes, asReadBy(1, sampleNetwork()));
    const QByteArray saved = project::serializeNetwork(read.nodes, 1);
    EXPECT_FALSE(saved.contains("wMBus"));
    EXPECT_FALSE(saved.contains("MBus_Type"));
}

TEST(NetworkRead, OnlyElementsCountAndADeclarationOrCommentBeforeTheRootChangesNothing)
{
    // Comments, stray text and an XML declaration are inserted around the elements; the reader
    // must skip them, and saving does not keep them.
    const QByteArray plain = project::serializeNetwork(sampleNetwork(), 6);
    QByteArray noisy = plain;
    noisy.replace("<Nodo ", "<!-- a comment -->text between\n<Nodo ");
    noisy.replace("<Variabile ", "<!-- v -->\n  text <Variabile ");
    noisy.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- written by hand -->\n");
    const auto read = project::parseNetwork(noisy, 6);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.nodes, sampleNetwork());
    EXPECT_EQ(project::serializeNetwork(read.nodes, 6), plain);
}

// Each case breaks the second variable of the second node. The error must name the first failing
// attribute in reading order with its raw text, using zero-based indexes 1 and 1 and the one-based
// "node 2, variable 2" in the message. The nodes and variables read before the failure are kept.
TEST(NetworkRead, AVariableWithoutARequiredNumberStopsTheReadingWithTheConversionError)
{
    struct Case {
        const char *attributes;
        const char *attribute;
        const char *text;
    };
    const Case cases[] = {
        {"Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\"", "Type", ""},
        {"Type=\"0\" Fun_Field=\"zero\" Dim=\"0\" ModReg=\"1\"", "Fun_Field", "zero"},
        {"Type=\"0\" Fun_Field=\"0\" Dim=\"\" ModReg=\"1\"", "Dim", ""},
        {"Type=\"0\" Fun_Field=\"0\" Dim=\"0\"", "ModReg", ""},
        {"Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"4x\"", "ModReg", "4x"},
        {"Type=\"x\" Fun_Field=\"0\" Dim=\"0\"", "Type", "x"}, // the first in reading order is reported
    };
    for (const Case &c : cases) {
        const QByteArray xml = QByteArray("<M-Bus_Network><Nodo Descrizione=\"first\">"
                                          "<Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"1\"/></Nodo>"
                                          "<Nodo Descrizione=\"second\"><Variabile Type=\"0\" Fun_Field=\"0\" "
                                          "Dim=\"0\" ModReg=\"2\"/><Variabile ")
                               + c.attributes
                               + "/><Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\" ModReg=\"3\"/></Nodo>"
                                 "<Nodo Descrizione=\"third\"/></M-Bus_Network>";
        // The path is used only in the error; parseNetwork reads the bytes given.
        const auto read = project::parseNetwork(xml, 1, "/conf/M_Bus.xml");
        ASSERT_FALSE(read.ok()) << c.attributes;
        const FileError &e = *read.error;
        EXPECT_EQ(e.kind, FileError::Kind::NotAnInteger);
        EXPECT_EQ(e.attribute, c.attribute);
        EXPECT_EQ(e.detail, c.text);
        EXPECT_EQ(e.nodeIndex, 1);
        EXPECT_EQ(e.variableIndex, 1);
        EXPECT_EQ(e.path, "/conf/M_Bus.xml");
        // The message says where the value is, since the user must find it.
        EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value\n\nFile \"%2\", node 2, variable 2, "
                                              "attribute \"%3\".")
                                   .arg(c.text, QDir::toNativeSeparators("/conf/M_Bus.xml"), c.attribute));
        // What was read before the failure, nothing after it.
        ASSERT_EQ(read.nodes.size(), 2u);
        EXPECT_EQ(read.nodes[1].Var_List.size(), 1u);
    }
}

// A value too long to quote is cut to 60 characters followed by an ellipsis, so the whole message
// stays under 200 characters while still naming the attribute.
TEST(NetworkRead, AHugeValueThatIsNotANumberIsQuotedShort)
{
    const QString huge = testsupport::longValue();
    const QByteArray xml = "<M-Bus_Network><Nodo Descrizione=\"" + huge.toLatin1() + "\"><Variabile Desc=\""
                           + huge.toLatin1() + "\" Type=\"" + huge.toLatin1()
                           + "\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>";
    const auto read = project::parseNetwork(xml, 1, "/conf/M_Bus.xml");
    ASSERT_FALSE(read.ok());
    const QString message = read.error->message();
    EXPECT_LT(message.size(), 200) << message.toStdString();
    EXPECT_TRUE(message.startsWith("'" + QString(60, u'x') + "…' is not a valid integer value"));
    EXPECT_TRUE(message.endsWith("node 1, variable 1, attribute \"Type\"."));
}

TEST(NetworkFileErrors, MissingMalformedAndUnwritableFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("M_Bus.xml");
    const auto missing = project::readNetworkFile(path, 1);
    EXPECT_TRUE(missing.ok());
    // A missing file is not an error: the read succeeds with fileMissing set and no nodes.
    EXPECT_TRUE(missing.fileMissing);
    EXPECT_TRUE(missing.nodes.empty());

    // Not well-formed anywhere, also after a variable that stops the reading: refused whole.
    for (const QByteArray &bytes :
         {QByteArray("<M-Bus_Network><Nodo></M-Bus_Network>"), QByteArray(""), QByteArray("<!-- only -->"),
          QByteArray("<M-Bus_Network/><M-Bus_Network/>"),
          QByteArray("<M-Bus_Network><Nodo><Variabile/></Nodo><Nodo Descrizione=\"a&b\"/></M-Bus_Network>"),
          testsupport::nestedXml("M-Bus_Network", 100000)}) {
        // Well-formedness is checked over the whole file before any node is kept. The fifth case
        // has a variable with no required numbers before a bad "&", yet reports NotWellFormed
        // rather than NotAnInteger. The 100000-deep document reports NotWellFormed as well.
        testsupport::writeFile(path, bytes);
        const auto malformed = project::readNetworkFile(path, 1);
        ASSERT_FALSE(malformed.ok()) << bytes.left(100).toStdString();
        EXPECT_EQ(malformed.error->kind, FileError::Kind::NotWellFormed) << bytes.left(100).toStdString();
        // A failed read leaves the file's bytes untouched.
        EXPECT_EQ(testsupport::readFile(path), bytes);
        EXPECT_EQ(malformed.error->path, path);
        EXPECT_TRUE(malformed.nodes.empty());
        EXPECT_FALSE(malformed.fileMissing);
    }

    // The "gone" directory does not exist, so the write fails with WriteFailed, and the message
    // names the file.
    const auto error = project::writeNetworkFile(dir.filePath("gone/M_Bus.xml"), sampleNetwork(), 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileError::Kind::WriteFailed);
    EXPECT_TRUE(error->message().contains("M_Bus.xml"));
}

// Import copies the source's bytes as they are, only after the source has been read in full for
// the given type. A broken or unreadable source leaves the target unchanged.
TEST(ImportNetwork, ReplacesTheFileOnlyWithANetworkThatReadsToTheEnd)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("M_Bus.xml");
    const QString good = dir.filePath("good.xml");
    const QString broken = dir.filePath("broken.xml");
    // The target starts as a type-7 file holding the disabled water node, so any change to it is
    // visible.
    const QByteArray current = project::serializeNetwork({sampleNetwork()[1]}, 7);
    testsupport::writeFile(target, current);
    // Another writer's file: imported as it is, its extra attributes included.
    const QByteArray other = "<M-Bus_Network><Nodo ID=\"3\" SWAP=\"0\"><Variabile Type=\"0\" Fun_Field=\"0\" "
                             "Dim=\"0\" ModReg=\"1\"/></Nodo></M-Bus_Network>";
    testsupport::writeFile(good, other);
    testsupport::writeFile(broken, "<M-Bus_Network><Nodo><Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/>"
                                   "</Nodo></M-Bus_Network>");

    auto error = project::importNetworkFile(broken, target, 7);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileError::Kind::NotAnInteger);
    EXPECT_EQ(error->path, broken);
    EXPECT_EQ(testsupport::readFile(target), current);

    error = project::importNetworkFile(dir.filePath("nothing.xml"), target, 7);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileError::Kind::Unreadable);
    EXPECT_EQ(testsupport::readFile(target), current);

    // Importing a file onto itself succeeds and leaves its bytes as they were.
    EXPECT_FALSE(project::importNetworkFile(target, target, 7)); // onto itself: nothing changes
    EXPECT_EQ(testsupport::readFile(target), current);

    EXPECT_FALSE(project::importNetworkFile(good, target, 7));
    // The target now holds the source's bytes exactly, with the unknown SWAP attribute and the
    // legacy ID kept, not re-serialized.
    EXPECT_EQ(testsupport::readFile(target), other);

    const QString fresh = dir.filePath("new/M_Bus.xml");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("new")));
    EXPECT_FALSE(project::importNetworkFile(good, fresh, 7));
    EXPECT_EQ(testsupport::readFile(fresh), other);
    // The directory holds only the target, good and broken files; the "new" target sits in a
    // subdirectory and is not counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary files left
}

} // namespace
