/*
 * Checks that the ParGen XML file is read, typed per converter type and written back as each type
 * expects. readParGenFile and parseParGenDocument turn bytes into raw element texts,
 * parGenValuesFrom applies a type's encodings and fixed values to them, and writeParGenFile
 * serializes the result. The parameterised fixture runs every file test once per value of
 * app::AllConverterTypes, each in its own temporary folder. The helpers above the tests describe
 * the expected output: which elements appear and in what order, the version comment, the default
 * texts and the values a type forces. Other tests cover damaged input, error messages and the
 * single-element ParGenLookup.
 */
#include "project/ParGenFile.h"
#include "app/ConverterType.h"
#include "platform/XmlStream.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using project::ParGenValues;
using project::PollMode;

// The twelve address elements appear as one run, but at different places: right after Sel_Dev for
// types 1 and 1001, and after the serial and M-Bus elements, before Gat_Enable, for types 2, 3 and
// 6.
const QStringList addressBlock = {"IP_1", "IP_2", "IP_3", "IP_4", "SM_1", "SM_2",
                                  "SM_3", "SM_4", "GA_1", "GA_2", "GA_3", "GA_4"};

// The tests compare whole QStringLists, so the order here is the order the writer must produce,
// not just the set. Types 4 and 5 have neither the address block nor Gat_Enable, and 5 is 4
// without MBUS_Ser.
QStringList expectedElements(int type)
{
    switch (type) {
    case 1:
    case 1001:
        return QStringList{"Sel_Dev"} + addressBlock
               + QStringList{"Gat_Enable",
                             "TCP_Port",
                             "TCP_Conn_TimeOut",
                             "Meter_Baud",
                             "Meter_Par",
                             "Meter_Req_Type",
                             "Meter_Req_Delay",
                             "Node_State",
                             "Enable_Use_Fix_C_Field",
                             "Use_Fix_C_Field_Value",
                             "Reply_Exception_Until_First_Read",
                             "MBus_Convert_Float_Option_Words_Order"};
    case 2:
        return QStringList{"Sel_Dev",
                           "Sel_Dev_MBus_Present",
                           "Mod_Ser",
                           "Mod_Baud",
                           "Mod_Par",
                           "Mod_Id",
                           "Mod_StopBit",
                           "Mod_Protocol",
                           "Meter_Baud",
                           "Meter_Par",
                           "Meter_Req_Type",
                           "Meter_Req_Delay",
                           "Node_State",
                           "Enable_Use_Fix_C_Field",
                           "Use_Fix_C_Field_Value",
                           "MBus_Convert_Float_Option_Words_Order"}
               + addressBlock + QStringList{"Gat_Enable"};
    case 3:
        return QStringList{"Sel_Dev",        "Sel_Dev_MBus_Present",
                           "Mod_Ser",        "Mod_Baud",
                           "Mod_Par",        "Mod_Id",
                           "Mod_StopBit",    "Mod_Protocol",
                           "Meter_Baud",     "Meter_Par",
                           "Meter_Req_Type", "Meter_Req_Delay",
                           "Node_State",     "MBus_Convert_Float_Option_Words_Order"}
               + addressBlock + QStringList{"Gat_Enable"};
    case 4:
        return {"Mod_Ser",    "Mod_Baud",  "Mod_Par",        "Mod_Id",          "Mod_StopBit", "Mod_Protocol",
                "Meter_Baud", "Meter_Par", "Meter_Req_Type", "Meter_Req_Delay", "Node_State",  "MBUS_Ser"};
    case 5:
        return {"Mod_Ser",    "Mod_Baud",  "Mod_Par",        "Mod_Id",          "Mod_StopBit", "Mod_Protocol",
                "Meter_Baud", "Meter_Par", "Meter_Req_Type", "Meter_Req_Delay", "Node_State"};
    case 6:
        return QStringList{"Sel_Dev_MBus_Present",
                           "Mod_Ser",
                           "Mod_Baud",
                           "Mod_Par",
                           "Mod_Id",
                           "Mod_StopBit",
                           "wMBus_Mode",
                           "wMBus_Radio_Channel",
                           "MBus_Convert_Float_Option_Words_Order",
                           "Meter_Baud",
                           "Meter_Par",
                           "Meter_Req_Type",
                           "Meter_Req_Delay",
                           "Node_State"}
               + addressBlock + QStringList{"Gat_Enable"};
    // Types 7 and 1007 share this list, which starts with Sel_Dev_MBus_Present instead of Sel_Dev
    // and carries both the TCP and wireless M-Bus elements.
    default: // 7, 1007
        return QStringList{"Sel_Dev_MBus_Present"} + addressBlock
               + QStringList{"Gat_Enable",          "TCP_Port",
                             "TCP_Conn_TimeOut",    "wMBus_Mode",
                             "wMBus_Radio_Channel", "MBus_Convert_Float_Option_Words_Order",
                             "Meter_Baud",          "Meter_Par",
                             "Meter_Req_Type",      "Meter_Req_Delay",
                             "Node_State"};
    }
}

// versions.at throws std::out_of_range for a type missing from the map, which fails the test
// rather than comparing against an empty text. Types 6, 7 and 1007 share one version text, and so
// do 1 and 1001.
QString expectedComment(int type)
{
    const std::map<int, QString> versions = {{1, "2.306"}, {1001, "2.306"}, {2, "3.212"}, {3, "2.012"},   {4, "3.000"},
                                             {5, "3.000"}, {6, "1.518"},    {7, "1.518"}, {1007, "1.518"}};
    return "SW_VERSION = " + versions.at(type);
}

// What a file without the element reads as, before the fixed values.
const std::map<QString, QString> defaults = {
    {"Sel_Dev", "0"},
    {"Sel_Dev_MBus_Present", "0"},
    {"IP_1", "192"},
    {"IP_2", "168"},
    {"IP_3", "0"},
    {"IP_4", "10"},
    {"SM_1", "255"},
    {"SM_2", "255"},
    {"SM_3", "255"},
    {"SM_4", "0"},
    {"GA_1", "192"},
    {"GA_2", "168"},
    {"GA_3", "0"},
    {"GA_4", "1"},
    {"Gat_Enable", "0"},
    {"TCP_Port", "502"},
    {"TCP_Conn_TimeOut", "2"},
    {"Mod_Ser", "1"},
    {"Mod_Baud", "7"},
    {"Mod_Par", "0"},
    {"Mod_Id", "1"},
    {"Mod_StopBit", "0"},
    {"Mod_Protocol", "0"},
    {"Meter_Baud", "3"},
    {"Meter_Par", "1"},
    {"Meter_Req_Type", "1"},
    {"Meter_Req_Delay", "100"},
    {"Node_State", "0xFF"},
    {"Enable_Use_Fix_C_Field", "0"},
    {"Use_Fix_C_Field_Value", "0"},
    {"Reply_Exception_Until_First_Read", "0"},
    {"MBus_Convert_Float_Option_Words_Order", "0"},
    {"MBUS_Ser", "1"},
    {"wMBus_Mode", "0"},
    {"wMBus_Radio_Channel", "0"},
};

// The values some types always write.
QString expectedFixed(int type, const QString &name)
{
    // An empty result means the type forces nothing here, and callers fall back to the default or
    // the typed text. For example, type 3 writes Sel_Dev_MBus_Present as "1" even when the file
    // holds "0".
    if (name == "Sel_Dev_MBus_Present" && (type == 2 || type == 3))
        return "1";
    if (name == "Mod_Ser" && type == 5)
        return "1";
    if (name == "Meter_Req_Type" && app::Is_Wireless_Type(type))
        return "0";
    return {};
}

// names and texts run in parallel: entry i of texts is the text of the element named at entry i of
// names.
struct Written {
    QStringList names;
    QStringList texts;
    QString rootName;
    QString comment;
};

// EXPECT rather than ASSERT is used, so a malformed document still returns a partly filled Written
// and the caller's comparisons report what differs.
Written parseWritten(const QByteArray &bytes)
{
    Written w;
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(bytes)) << bytes.toStdString();
    // Exactly two top-level nodes: the root element first and the version comment last. If the
    // last node were not a comment, toComment() would give a null node with empty data and the
    // comment check would fail.
    EXPECT_EQ(doc.childNodes().size(), 2) << "root and comment only";
    w.rootName = doc.firstChild().nodeName();
    w.comment = doc.lastChild().toComment().data();
    // Only direct children of the root are visited, and text() joins the text of all descendants
    // of each one.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        w.names << e.tagName();
        w.texts << e.text();
        EXPECT_FALSE(e.hasAttributes());
    }
    return w;
}

// QTemporaryDir is a member, so each test gets a fresh, empty folder in which ParGen.xml does not
// exist until a test writes it.
class ParGenFile : public ::testing::TestWithParam<int> {
protected:
    int type() const { return GetParam(); }
    QString path() const { return dir.filePath("ParGen.xml"); }
    QTemporaryDir dir;
};

TEST_P(ParGenFile, WithoutAFileEveryElementOfTheTypeIsWrittenInOrderWithItsDefault)
{
    // A missing file is not an error: the read succeeds, sets fileMissing, and its values are the
    // type's defaults.
    const auto read = project::readParGenFile(path(), type());
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.fileMissing);

    // writeParGenFile returns an error object that is empty on success, so ASSERT_FALSE means the
    // write worked.
    ASSERT_FALSE(project::writeParGenFile(path(), read.values));
    const QByteArray bytes = testsupport::readFile(path());
    // The reader accepts an XML declaration (the next test writes one), but the writer must not
    // emit it.
    EXPECT_FALSE(bytes.startsWith("<?xml"));
    const Written w = parseWritten(bytes);
    EXPECT_EQ(w.rootName, "GeneralParameter");
    EXPECT_EQ(w.comment, expectedComment(type()));
    EXPECT_EQ(w.names, expectedElements(type()));
    for (int i = 0; i < w.names.size(); ++i) {
        const QString fixed = expectedFixed(type(), w.names[i]);
        EXPECT_EQ(w.texts[i], fixed.isEmpty() ? defaults.at(w.names[i]) : fixed) << w.names[i].toStdString();
    }
}

// One file holds every element name from defaults, whatever the type, each with a value that
// differs from its default. Names that are not elements of the type (findParGenElement gives null)
// are still written as text but never compared, because the names checked come from
// expectedElements.
TEST_P(ParGenFile, ValuesComeBackAsTypedAndFixedValuesWinOverTheFile)
{
    // Every element of every type in one file, each with a non-default value.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<GeneralParameter>";
    std::map<QString, QString> typed;
    for (const auto &[name, def] : defaults) {
        const auto *element = project::findParGenElement(type(), name);
        QString value;
        if (!element || element->encoding == project::ParGenEncoding::Text)
            value = name == "Node_State" ? "0x0A" : " 0" + def + " x"; // kept as typed, blanks included
        else if (element->encoding == project::ParGenEncoding::Index)
            value = QString::number((def.toInt() + 1) % element->items.size());
        else if (element->encoding == project::ParGenEncoding::Flag)
            value = "1";
        else
            value = "0";
        typed[name] = value;
        xml += "<" + name.toUtf8() + ">" + value.toUtf8() + "</" + name.toUtf8() + ">";
    }
    // The version comment in the input does not match any type's version, so whatever the writer
    // produces cannot simply be the comment it read.
    xml += "</GeneralParameter>\n<!--SW_VERSION = 0.000-->\n";
    testsupport::writeFile(path(), xml);

    const auto read = project::readParGenFile(path(), type());
    ASSERT_TRUE(read.ok()) << read.error->message().toStdString();
    ASSERT_FALSE(project::writeParGenFile(path(), read.values));
    const Written w = parseWritten(testsupport::readFile(path()));
    ASSERT_EQ(w.names, expectedElements(type()));
    for (int i = 0; i < w.names.size(); ++i) {
        const QString fixed = expectedFixed(type(), w.names[i]);
        EXPECT_EQ(w.texts[i], fixed.isEmpty() ? typed.at(w.names[i]) : fixed) << w.names[i].toStdString();
    }
    // Reading the file that was just written gives values equal to the first read, so one write
    // settles the file.
    EXPECT_EQ(project::readParGenFile(path(), type()).values, read.values);
}

// Types lack some of these elements, so each group is checked only where its guard element exists.
// Gat_Enable is absent from types 4 and 5, and Mod_Baud from 1, 1001, 7 and 1007. The comment and
// stray text between elements must not stop the elements after them from being read.
TEST_P(ParGenFile, EachUnreadableValueFallsBackOnItsOwn)
{
    testsupport::writeFile(path(), "<GeneralParameter><Meter_Baud>abc</Meter_Baud><!-- c -->text"
                                   "<Meter_Par>2</Meter_Par><Gat_Enable>true</Gat_Enable>"
                                   "<Mod_Baud>-3</Mod_Baud><IP_1/></GeneralParameter>");
    const ParGenValues v = project::readParGenFile(path(), type()).values;
    if (v.contains("Meter_Baud")) {
        EXPECT_EQ(v.index("Meter_Baud"), 3); // not a number: default
        EXPECT_EQ(v.index("Meter_Par"), 2);
        EXPECT_EQ(v.text("Node_State"), "0xFF"); // missing: default
    }
    if (v.contains("Gat_Enable")) {
        // "true" is not accepted as a flag value, so Gat_Enable falls back to its default of off.
        EXPECT_FALSE(v.flag("Gat_Enable"));
        EXPECT_EQ(v.text("IP_1"), ""); // empty stays empty
        EXPECT_EQ(v.text("IP_2"), "168");
    }
    if (v.contains("Mod_Baud")) {
        EXPECT_EQ(v.index("Mod_Baud"), -1); // a number the list does not have: nothing chosen
    }
}

// Every TEST_P above runs once for each value in app::AllConverterTypes.
INSTANTIATE_TEST_SUITE_P(AllTypes, ParGenFile, ::testing::ValuesIn(app::AllConverterTypes));

// parseParGenDocument ignores the root's name ("Anything" works), and parGenValuesFrom applies the
// type. These cases show that an index accepts hex ("0x5" gives 5) and leading blanks but falls
// back to its default on a trailing blank. A number outside the list gives -1. Gat_Enable reads
// "01" as 0. Meter_Req_Type depends on the type: "2" becomes "0" for type 1 and stays "2" for type
// 2.
TEST(ParGenConversions, IndexesFlagsAndPollingModesReadAsTheDialogStoresThem)
{
    struct Case {
        int type;
        const char *element;
        const char *fileText;
        const char *written;
    };
    const Case cases[] = {
        {1, "Meter_Baud", "12", "-1"},
        {1, "Meter_Baud", "0x5", "5"},
        {1, "Meter_Baud", "  7", "7"},
        {1, "Meter_Baud", "7 ", "3"},
        {1, "Gat_Enable", "01", "0"},
        {1, "Gat_Enable", "1", "1"},
        {1, "Node_State", "0xFF", "0xFF"},
        {1, "Meter_Req_Type", "1", "1"},
        {1, "Meter_Req_Type", "2", "0"},
        {1001, "Meter_Req_Type", " 1", "0"},
        {4, "Meter_Req_Type", "0", "0"},
        {2, "Meter_Req_Type", "0", "0"},
        {2, "Meter_Req_Type", "2", "2"},
        {3, "Meter_Req_Type", "x", "2"},
        {3, "Meter_Req_Type", "", "2"},
        {6, "Meter_Req_Type", "1", "0"},
        {7, "Sel_Dev_MBus_Present", "1", "1"},
        {3, "Sel_Dev_MBus_Present", "0", "1"},
        {5, "Mod_Ser", "0", "1"},
        {4, "Mod_Ser", "0", "0"},
    };
    for (const Case &c : cases) {
        const auto read = project::parseParGenDocument(
            QStringLiteral("<Anything><%1>%2</%1></Anything>").arg(c.element, c.fileText).toUtf8(), "ParGen.xml");
        ASSERT_TRUE(read.ok());
        const ParGenValues v = project::parGenValuesFrom(read.texts, c.type);
        EXPECT_EQ(v.text(c.element), c.written) << c.type << " " << c.element << " '" << c.fileText << "'";
    }
}

TEST(ParGenConversions, SettersKeepTheEncodingAndRefuseWhatTheTypeCannotHold)
{
    // A new ParGenValues holds the type's defaults. Each setter returns false and leaves the value
    // unchanged when the element has another encoding, does not belong to the type, or is fixed
    // for the type.
    ParGenValues v(2);
    EXPECT_TRUE(v.setPolls(PollMode::Passive));
    EXPECT_EQ(v.text("Meter_Req_Type"), "2");
    EXPECT_TRUE(v.setIndex("Mod_Protocol", 4));
    EXPECT_TRUE(v.setFlag("Enable_Use_Fix_C_Field", true));
    EXPECT_TRUE(v.setText("IP_1", "0x0A"));
    EXPECT_EQ(v.text("IP_1"), "0x0A");
    EXPECT_FALSE(v.setIndex("IP_1", 2));                 // not an index
    EXPECT_FALSE(v.setText("wMBus_Mode", "1"));          // not an element of type 2
    EXPECT_FALSE(v.setIndex("Sel_Dev_MBus_Present", 0)); // fixed for type 2
    EXPECT_EQ(v.text("Sel_Dev_MBus_Present"), "1");

    ParGenValues one(1);
    // The result is ignored on purpose. Asking type 1 for a mode it lacks leaves Meter_Req_Type at
    // "0", which polls() reports as Cyclic.
    one.setPolls(PollMode::Passive); // type 1 has no passive mode
    EXPECT_EQ(one.polls(), PollMode::Cyclic);
    EXPECT_EQ(one.text("Meter_Req_Type"), "0");

    EXPECT_EQ(ParGenValues(7).polls(), PollMode::Cyclic);
}

// Values built for type 7 are written through parGenDocument and read as type 4. Elements both
// types share carry over, type 4's other elements take defaults, and TCP_Port, which type 4 lacks,
// is dropped.
TEST(ParGenRead, AFileOfAnotherTypeReadsWithoutComplaint)
{
    ParGenValues seven(7);
    seven.setText("TCP_Port", "1502");
    seven.setIndex("Meter_Baud", 5);
    const QByteArray bytes = platform::serializeXml(project::parGenDocument(seven));
    const auto read = project::parseParGenDocument(bytes, "ParGen.xml");
    ASSERT_TRUE(read.ok());
    const ParGenValues four = project::parGenValuesFrom(read.texts, 4);
    EXPECT_EQ(four.index("Meter_Baud"), 5);
    EXPECT_EQ(four.index("Mod_Baud"), 7); // missing: default
    EXPECT_FALSE(four.contains("TCP_Port"));
}

TEST(ParGenRead, AFileThatCannotBeReadIsAnErrorAndIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // An unclosed root and a root nested 100000 deep both count as not well formed. The file must
    // still hold exactly the broken bytes afterwards, so a failed read never rewrites it.
    for (const QByteArray &broken :
         {QByteArray("<GeneralParameter><Sel_Dev>1</Sel_Dev>"), testsupport::nestedXml("GeneralParameter", 100000)}) {
        testsupport::writeFile(path, broken);
        const auto read = project::readParGenFile(path, 1);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error->kind, project::FileError::Kind::NotWellFormed);
        EXPECT_TRUE(read.error->message().contains("ParGen.xml"));
        EXPECT_EQ(testsupport::readFile(path), broken);
    }

    // A folder named like the file cannot be opened as a file, which gives Unreadable rather than
    // NotWellFormed.
    const QString folder = dir.filePath("folder.xml");
    ASSERT_TRUE(QDir().mkdir(folder));
    const auto unreadable = project::readParGenFile(folder, 1);
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error->kind, project::FileError::Kind::Unreadable);
}

// QDomDocument serves as the reference here. The cases cover duplicates (the first wins), kept
// whitespace, text joined across nested tags, CDATA and entities, a prefixed tag, comments inside
// an element, and UTF-8 text.
TEST(ParGenRead, EachElementReadsAsTheDocumentTreeReadsIt)
{
    // What a document tree gives as the text of the root's first child of
    // each name: the one-pass reader must give the same.
    const QByteArray cases[] = {
        "<X><IP_1>10</IP_1><IP_1>11</IP_1></X>",
        "<X>\n  <IP_1> 10 </IP_1>\n  <IP_2>\n  </IP_2>\n</X>",
        "<X><IP_1>1<b>2</b>3<c><d>4</d></c></IP_1></X>",
        "<X><IP_1><![CDATA[<5>]]>&amp;&#65;</IP_1><IP_2/></X>",
        "<?xml version=\"1.0\"?><!--c--><X a=\"1\"><p:IP_1 xmlns:p=\"u\">7</p:IP_1><IP_1>8</IP_1></X><!--SW-->",
        "<X>text of the root<IP_1>9<!--note-->0</IP_1></X>",
        "<X><IP_1>caf\xc3\xa9</IP_1><Sel_Dev>0x1</Sel_Dev></X>",
    };
    // "b" is nested inside IP_1 and "X" is the root itself, so neither is a direct child of the
    // root. Both must read as absent, just like "missing".
    const QStringList names{"IP_1", "IP_2", "p:IP_1", "Sel_Dev", "b", "X", "missing"};
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        QDomDocument tree;
        ASSERT_TRUE(tree.setContent(bytes));
        const auto read = project::parseParGenDocument(bytes, "ParGen.xml");
        ASSERT_TRUE(read.ok());
        for (const QString &name : names) {
            const QDomElement element = tree.documentElement().firstChildElement(name);
            const std::optional<QString> expected =
                element.isNull() ? std::nullopt : std::optional<QString>(element.text());
            EXPECT_EQ(read.texts.text(name), expected) << name.toStdString();
        }
    }
}

TEST(ParGenRead, DamagedFilesAreRefusedWithTheirReason)
{
    const struct {
        QByteArray bytes;
        const char *told;
    } cases[] = {
        {"", "Premature end of document"},
        {"<!--only a comment-->", "Premature end of document"},
        {"<X><IP_1>10</IP_1>", "(line 1"},
        {"<X><IP_1>10</IP_2></X>", "(line 1"},
        {"<X/><Y/>", "(line 1"},
        {"<X><IP_1>&nope;</IP_1></X>", "(line 1"},
        {testsupport::nestedXml("X", platform::MaxXmlDepth), "nested deeper than 10000"},
        {"<X><IP_1>10</IP_1></X>" + QByteArray(100, '<'), "(line 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.left(60).toStdString());
        // The path has a folder, yet only the file name is required in the message.
        const auto read = project::parseParGenDocument(c.bytes, "/p/ParGen.xml");
        ASSERT_FALSE(read.ok());
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->kind, project::FileError::Kind::NotWellFormed);
        EXPECT_TRUE(read.error->message().contains("ParGen.xml")) << read.error->message().toStdString();
        EXPECT_TRUE(read.error->message().contains(QLatin1String(c.told))) << read.error->message().toStdString();
        // The message length is bounded, even for the deeply nested case.
        EXPECT_LT(read.error->message().size(), 400);
        // A failed parse offers no texts at all, not even the IP_1 that came before the damage.
        EXPECT_EQ(read.texts.text("IP_1"), std::nullopt); // nothing half-read is offered
    }
}

// Five thousand attributes on one child tag must neither fail the read nor hide the element's
// text.
TEST(ParGenRead, ATagOfManyAttributesIsRead)
{
    QByteArray attributes;
    for (int i = 0; i < 5000; ++i)
        attributes += " a" + QByteArray::number(i) + "=''";
    const auto read = project::parseParGenDocument("<X><IP_1" + attributes + ">10</IP_1></X>", "/p/ParGen.xml");
    ASSERT_TRUE(read.ok()) << read.error->message().toStdString();
    EXPECT_EQ(read.texts.text("IP_1"), QStringLiteral("10"));
}

TEST(ParGenWrite, AFailedWriteIsReported)
{
    QTemporaryDir dir;
    // The "gone" folder does not exist, so the file cannot be created and the error is
    // WriteFailed, with the Qt-style message.
    const QString path = dir.filePath("gone/ParGen.xml");
    const auto error = project::writeParGenFile(path, ParGenValues(1));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, project::FileError::Kind::WriteFailed);
    EXPECT_TRUE(error->message().startsWith("Cannot create file \"")) << error->message().toStdString();
}

// ParGenLookup reads single elements without a converter type. A missing file sets fileMissing and
// gives no values. integer() accepts hex such as "0x1", gives nullopt for text that is not a
// number, and takes the first of duplicate elements. An unclosed document sets error().
TEST(ParGenLookup, FindsSingleElementsByNameForOtherReaders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    EXPECT_TRUE(project::ParGenLookup(path).fileMissing());
    EXPECT_EQ(project::ParGenLookup(path).integer("Sel_Dev"), std::nullopt);

    testsupport::writeFile(path, "<?xml version=\"1.0\"?><X><IP_1>10</IP_1><Sel_Dev>0x1</Sel_Dev>"
                                 "<IP_3>x</IP_3><Sel_Dev>0</Sel_Dev></X>");
    const project::ParGenLookup lookup(path);
    EXPECT_FALSE(lookup.error());
    EXPECT_EQ(lookup.integer("Sel_Dev"), 1); // the first one counts
    EXPECT_EQ(lookup.text("IP_1"), QString("10"));
    EXPECT_EQ(lookup.text("IP_3"), QString("x"));
    EXPECT_EQ(lookup.integer("IP_3"), std::nullopt);
    EXPECT_EQ(lookup.text("IP_2"), std::nullopt);

    testsupport::writeFile(path, "<X><Sel_Dev>1</Sel_Dev>");
    EXPECT_TRUE(project::ParGenLookup(path).error());
}

} // namespace
