/*
 * Tests the platform's XML layer. serializeXml writes an XmlOutDocument in the order things were
 * added, indented two spaces a level and escaped; parseXml and loadXmlFile read bytes into a
 * result with ok, missing, error and a DOM root; XmlStream reads token by token, counting depth
 * against the same MaxXmlDepth limit; appendToRoot rewrites a document with new elements at the
 * end of its root; and the atomic writers replace files whole or not at all. Several checks feed
 * one part's output to another, and every error message is kept under four times
 * QuotedValueLength.
 */
#include "platform/Xml.h"
#include "platform/AtomicFile.h"
#include "platform/QuotedValue.h"
#include "platform/XmlStream.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

TEST(XmlWrite, KeepsTheOrderAttributesAndChildrenWereAddedIn)
{
    platform::XmlOutDocument doc;
    doc.root.name = "Root";
    auto &node = doc.root.addChild("Nodo");
    // setAttribute returns the element, so calls chain; attributes are written in the order first
    // set, not sorted, and an empty value is still written.
    node.setAttribute("Z", "1").setAttribute("A", "x<&\">y").setAttribute("M", "");
    node.setAttribute("Z", "2"); // replaced in place, keeps its position
    doc.root.addTextChild("Text", "a & b");
    doc.root.addChild("Empty");
    // Each line of commentsAfterRoot is written as a comment after the closing root tag.
    doc.commentsAfterRoot << "SW_VERSION = 2.306";

    // No XML declaration is written; a childless element closes itself, and inside attributes <,
    // &, " and > are all escaped.
    const QByteArray expected = "<Root>\n"
                                "  <Nodo Z=\"2\" A=\"x&lt;&amp;&quot;&gt;y\" M=\"\"/>\n"
                                "  <Text>a &amp; b</Text>\n"
                                "  <Empty/>\n"
                                "</Root>\n"
                                "<!--SW_VERSION = 2.306-->\n";
    EXPECT_EQ(platform::serializeXml(doc), expected);
}

TEST(XmlRead, FirstElementIsTheRootEvenAfterADeclarationOrComment)
{
    // The declaration, both comments and the loose text are passed over: root is the first
    // element, and childElements counts only a and b.
    const auto r = platform::parseXml("<?xml version=\"1.0\"?>\n<!--c--><Conf><a>1</a><!--x--><b/>text</Conf>");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.root().tagName(), "Conf");
    const auto kids = platform::childElements(r.root());
    ASSERT_EQ(kids.size(), 2);
    EXPECT_EQ(platform::childText(r.root(), "a"), QString("1"));
    // A child that does not exist gives nullopt, so it is told apart from any text a child holds.
    EXPECT_EQ(platform::childText(r.root(), "zz"), std::nullopt);
}

TEST(XmlRead, RoundTripsValuesThatNeedEscaping)
{
    platform::XmlOutDocument doc;
    doc.root.name = "R";
    // An XML reader turns line breaks and tabs in attributes into spaces and folds \r\n and \r
    // into \n, so these values come back exactly only if the writer escapes them.
    doc.root.addChild("V").setAttribute("t", "line1\nline2\t<&>\"'\r\n");
    doc.root.addTextChild("T", "a\r\nb\rc\td<&>\"'");
    const auto r = platform::parseXml(platform::serializeXml(doc));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.root().firstChildElement("V").attribute("t"), "line1\nline2\t<&>\"'\r\n");
    EXPECT_EQ(r.root().firstChildElement("T").text(), "a\r\nb\rc\td<&>\"'");
}

TEST(XmlWrite, LeavesOutCharactersXmlCannotCarrySoTheFileStaysReadable)
{
    platform::XmlOutDocument doc;
    doc.root.name = "R";
    // A control character, a lone high surrogate, U+FFFF and a lone low surrogate after the valid
    // pair are not XML characters; the writer drops them, leaving "abc" and the pair in both
    // attribute and text.
    const QString bad = QString("a") + QChar(0x01) + "b" + QChar(0xD800) + "c" + QChar(0xFFFF)
                        + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xDC00);
    doc.root.addChild("V").setAttribute("t", bad);
    doc.root.addTextChild("T", bad);
    const auto r = platform::parseXml(platform::serializeXml(doc));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString kept = QString("abc") + QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(r.root().firstChildElement("V").attribute("t"), kept);
    EXPECT_EQ(r.root().firstChildElement("T").text(), kept);
}

TEST(XmlRead, ReportsMalformedAndMissingFiles)
{
    EXPECT_FALSE(platform::parseXml("<a><b></a>").ok());
    // Empty input has no root element, so it fails.
    EXPECT_FALSE(platform::parseXml("").ok());
    const auto missing = platform::loadXmlFile("/nonexistent/dir/file.xml");
    // A path that does not exist sets missing rather than only failing.
    EXPECT_TRUE(missing.missing);
}

// The trees built from a document are freed and walked one level inside the
// other: a file nested beyond the limit is refused, saying what was too deep,
// and any depth short of it is read.
TEST(XmlRead, ADocumentNestedDeeperThanTheLimitIsRefusedSayingSo)
{
    // nestedXml(n) opens n + 1 elements.
    const auto atLimit = platform::parseXml(testsupport::nestedXml("Conf", platform::MaxXmlDepth - 1));
    // nestedXml with MaxXmlDepth - 1 opens exactly MaxXmlDepth elements, the most allowed.
    ASSERT_TRUE(atLimit.ok()) << atLimit.error.toStdString();
    QDomElement innermost = atLimit.root();
    // Depth starts at 1 for the root and adds one for each first child down to the innermost; it
    // must reach MaxXmlDepth, so nothing was cut off.
    int depth = 1;
    while (!innermost.firstChildElement().isNull()) {
        innermost = innermost.firstChildElement();
        ++depth;
    }
    EXPECT_EQ(depth, platform::MaxXmlDepth);
    struct Case {
        const char *name;
        int levels;
    };
    // MaxXmlDepth levels opens one element past the limit; a million levels checks the same
    // refusal far beyond it.
    for (const Case &c : {Case{"one too deep", platform::MaxXmlDepth}, Case{"a million levels", 1000000}}) {
        const auto r = platform::parseXml(testsupport::nestedXml("Conf", c.levels));
        EXPECT_FALSE(r.ok()) << c.name;
        // A refused document is not reported missing and yields a null root.
        EXPECT_FALSE(r.missing) << c.name;
        EXPECT_TRUE(r.root().isNull()) << c.name;
        EXPECT_TRUE(r.error.startsWith(
            QStringLiteral("Elements are nested deeper than %1 levels. (line 1, column ").arg(platform::MaxXmlDepth)))
            << r.error.toStdString();
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("deep.xml");
    const QByteArray deep = testsupport::nestedXml("Conf", 100000);
    testsupport::writeFile(path, deep);
    EXPECT_FALSE(platform::loadXmlFile(path).ok());
    // A load only reads: the refused file keeps its bytes.
    EXPECT_EQ(testsupport::readFile(path), deep);
}

TEST(XmlStream, CountsTheDepthAndStopsBeyondTheLimit)
{
    platform::XmlStream ok("<r><n><v/></n><n/></r>");
    QList<int> depths;
    while (!ok.atEnd())
        if (ok.readNext() == QXmlStreamReader::StartElement)
            depths << ok.depth();
    EXPECT_FALSE(ok.hasError());
    // depth counts open elements including the one just started: r is 1, the first n 2, v 3, and
    // the second n is back at 2.
    EXPECT_EQ(depths, (QList<int>{1, 2, 3, 2}));

    platform::XmlStream deep(testsupport::nestedXml("r", 100000));
    deep.readToEnd();
    EXPECT_TRUE(deep.hasError());
    EXPECT_TRUE(deep.tooDeep());
    EXPECT_EQ(deep.error(), platform::XmlStream::Error::Custom);
    // Reading stops at the first element past the limit, so depth rests at MaxXmlDepth + 1 with a
    // Custom error and tooDeep set.
    EXPECT_EQ(deep.depth(), platform::MaxXmlDepth + 1);
}

// Every reader takes a tag of any number of attributes, as XML allows: the
// parser checks them for twins in time that grows with their number alone.
TEST(XmlStream, ATagOfAnyNumberOfAttributesIsRead)
{
    // tag(n) builds a root R holding one element N with attributes a0 to a(n-1), attribute ai
    // valued "x=i".
    const auto tag = [](int attributes) {
        QByteArray bytes = "<R><N";
        for (int i = 0; i < attributes; ++i)
            bytes += " a" + QByteArray::number(i) + "='x=" + QByteArray::number(i) + "'";
        return bytes + "/></R>";
    };
    // Large enough that a check comparing every pair of attributes would take far too long.
    constexpr int Many = 200000;
    const QByteArray huge = tag(Many);
    const platform::XmlLoadResult document = platform::parseXml(huge);
    ASSERT_TRUE(document.ok()) << document.error.toStdString();
    const QDomElement node = document.root().firstChildElement("N");
    EXPECT_EQ(node.attribute("a0"), "x=0");
    EXPECT_EQ(node.attribute(QStringLiteral("a%1").arg(Many - 1)), QStringLiteral("x=%1").arg(Many - 1));

    platform::XmlStream stream(huge);
    int attributes = -1;
    // Depth 2 is N, so attributes ends as N's count.
    while (!stream.atEnd())
        if (stream.readNext() == QXmlStreamReader::StartElement && stream.depth() == 2)
            attributes = int(stream.attributes().size());
    EXPECT_FALSE(stream.hasError()) << stream.errorText().toStdString();
    EXPECT_EQ(attributes, Many);

    // Twins are still refused, however far apart.
    QByteArray twins = tag(Many);
    // a17 appears again at the end of the tag, some two hundred thousand attributes after the
    // first a17.
    twins.replace("/></R>", " a17='again'/></R>");
    EXPECT_FALSE(platform::parseXml(twins).ok());
}

// Texts, entities, sections and encodings read as the document says.
TEST(XmlStream, ReadsEachKindOfToken)
{
    using T = QXmlStreamReader;
    // One document with a DTD declaring the entity e, a processing instruction, e used in an
    // attribute and in text, a CDATA section, a comment, blank text and a prefixed element whose
    // namespace is declared.
    platform::XmlStream in("<?xml version='1.0'?><!DOCTYPE R [<!ENTITY e 'ee'>]><?pi data?>"
                           "<R a='&e;'>one &amp; &e;<![CDATA[<two>]]><!--c--> \n<p:X xmlns:p='u'/></R>");
    QStringList seen;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case T::StartElement:
            seen << "<" + in.qualifiedName()
                        + (in.attributes().isEmpty() ? QString() : " " + in.attributes().value("a").toString());
            break;
        case T::EndElement:
            seen << "/" + in.qualifiedName();
            break;
        case T::Characters:
            // CDATA is tested first and blankness second, so text made only of blanks is recorded
            // as blank, not as text.
            seen << (in.isCDATA() ? "cdata:" : in.isWhitespace() ? "blank:" : "text:") + in.text();
            break;
        case T::Comment:
            seen << "comment:" + in.text();
            break;
        case T::ProcessingInstruction:
            seen << "pi:" + in.processingInstructionTarget() + "=" + in.text();
            break;
        case T::DTD:
            seen << "dtd:" + in.text();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(in.hasError()) << in.errorText().toStdString();
    // The declaration adds nothing (the default case), e is expanded to ee in the attribute and in
    // the text, and the self-closed p:X gives both a start and an end.
    EXPECT_EQ(seen, (QStringList{"dtd:<!DOCTYPE R [<!ENTITY e 'ee'>]>", "pi:pi=data", "<R ee", "text:one & ee",
                                 "cdata:<two>", "comment:c", "blank: \n", "<p:X", "/p:X", "/R"}));

    // Encodings the parser does not read itself are decoded first.
    const QString eAcute = QString(QChar(0xE9));
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    // The explicit lengths keep the zero bytes, at which a plain string literal would stop.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray("<\0R\0>\0\xE9\0<\0/\0R\0>\0", 16);
    // Windows-1252 differs from Latin-1 in bytes 0x80 to 0x9F: 0x80 must come out as U+20AC, not
    // as a control character.
    for (const Case &c : {
             Case{"UTF-8", "<R>\xC3\xA9</R>", eAcute},
             Case{"Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><R>\xE9</R>", eAcute},
             Case{"Windows-1252", "<?xml version='1.0' encoding='windows-1252'?><R>\x80\xE9</R>",
                  QChar(0x20AC) + eAcute},
             Case{"UTF-16 with its mark", utf16, eAcute},
         }) {
        const auto r = platform::parseXml(c.bytes);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.root().text(), c.text) << c.name;
    }
    // An unknown encoding name, a UTF-8 lead byte with nothing after it and a byte never valid in
    // UTF-8 each fail the parse.
    for (const QByteArray &bytes : {QByteArray("<?xml version='1.0' encoding='no-such'?><R/>"),
                                    QByteArray("<R>\xC3</R>"), QByteArray("<R>\xFF</R>")})
        EXPECT_FALSE(platform::parseXml(bytes).ok()) << bytes.toStdString();

    // With prefixes checked, an undeclared one is a fault; without, a name.
    const QByteArray undeclared = "<R><p:X/></R>";
    platform::XmlStream checked(undeclared);
    checked.readToEnd();
    EXPECT_TRUE(checked.hasError());
    EXPECT_EQ(checked.error(), platform::XmlStream::Error::NotWellFormed);
    // parseXml does not check prefixes, so there p:X is only a name.
    EXPECT_TRUE(platform::parseXml(undeclared).ok());
}

TEST(XmlStream, ADocumentCutShortEndsPrematurely)
{
    // Input that runs out before the document is whole: nothing, a comment alone, elements left
    // open and an unclosed attribute value.
    for (const QByteArray &bytes :
         {QByteArray(""), QByteArray("<!--only a comment-->"), QByteArray("<R><X>"), QByteArray("<R a='")}) {
        platform::XmlStream in(bytes);
        in.readToEnd();
        EXPECT_EQ(in.error(), platform::XmlStream::Error::PrematureEnd) << bytes.toStdString();
        EXPECT_TRUE(in.errorText().startsWith("Premature end of document.")) << in.errorText().toStdString();
    }
    platform::XmlStream mismatched("<R>\n<X></Y></R>");
    mismatched.readToEnd();
    EXPECT_EQ(mismatched.error(), platform::XmlStream::Error::NotWellFormed);
    EXPECT_EQ(mismatched.lineNumber(), 2);
}

TEST(XmlRead, AParserMessageQuotingAHugeNameStaysShort)
{
    // longValue used as a name, in an entity reference and as a tag; both readers must quote it
    // cut, keeping each message under four times QuotedValueLength.
    const QByteArray name = testsupport::longValue().toLatin1();
    for (const QByteArray &xml : {"<Conf>&" + name + ";</Conf>", "<Conf><" + name + "></Conf>"}) {
        const auto dom = platform::parseXml(xml);
        ASSERT_FALSE(dom.ok());
        EXPECT_LT(dom.error.size(), 4 * platform::QuotedValueLength) << dom.error.toStdString();
        platform::XmlStream stream(xml);
        stream.readToEnd();
        ASSERT_TRUE(stream.hasError());
        EXPECT_LT(stream.errorText().size(), 4 * platform::QuotedValueLength) << stream.errorText().toStdString();
    }
}

TEST(XmlAppend, AddsAtTheEndOfTheRootAndKeepsEverythingElse)
{
    // Two elements to add: the first with attributes set B then A, written in that order, the
    // second bare, so it closes itself.
    std::vector<platform::XmlElement> added(2);
    added[0].name = "Nodo";
    added[0].setAttribute("B", "2").setAttribute("A", "1");
    added[1].name = "Nodo";
    struct Case {
        const char *name;
        QByteArray in;
        QByteArray out;
    };
    const QByteArray newNodes = "  <Nodo B=\"2\" A=\"1\"/>\n  <Nodo/>\n";
    // The declaration is dropped, leading comments and the doctype keep lines of their own,
    // content is reindented, entities in attributes are expanded, CDATA is kept, other encodings
    // come out as UTF-8, an empty root is opened, and the new nodes go after the last child.
    for (const Case &c : {
             Case{"as our writers leave it", "<Net>\n  <Nodo Z=\"9\" A=\"0\"/>\n</Net>\n<!--SW_VERSION = 2.306-->\n",
                  "<Net>\n  <Nodo Z=\"9\" A=\"0\"/>\n" + newNodes + "</Net>\n<!--SW_VERSION = 2.306-->\n"},
             Case{"declaration and comment first",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--made by hand--><Net k=\"v\"><!--x--><Nodo/></Net>",
                  "<!--made by hand-->\n<Net k=\"v\">\n  <!--x-->\n  <Nodo/>\n" + newNodes + "</Net>\n"},
             Case{"an empty root", "<Net/>", "<Net>\n" + newNodes + "</Net>\n"},
             Case{"prefixed names", "<n:Net xmlns:n=\"urn:x\"><n:Nodo a:b=\"1\"/></n:Net>",
                  "<n:Net xmlns:n=\"urn:x\">\n  <n:Nodo a:b=\"1\"/>\n" + newNodes + "</n:Net>\n"},
             Case{"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Net D=\"\xe9\"/>",
                  "<Net D=\"\xc3\xa9\">\n" + newNodes + "</Net>\n"},
             Case{"a document type and a section",
                  "<!DOCTYPE Net [<!ENTITY e \"ee\">]><Net a=\"&e;\"><c><![CDATA[<x>]]></c></Net>",
                  "<!DOCTYPE Net [<!ENTITY e \"ee\">]>\n<Net a=\"ee\">\n  <c><![CDATA[<x>]]></c>\n" + newNodes
                      + "</Net>\n"},
         }) {
        const platform::XmlAppendResult r = platform::appendToRoot(c.in, added);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.bytes, c.out) << c.name;
        // endsWith also covers the prefixed n:Net.
        EXPECT_TRUE(r.rootName.endsWith("Net")) << c.name;
    }
    // Nothing added: the document comes back in our layout.
    EXPECT_EQ(platform::appendToRoot("<Net><a>t</a></Net>", {}).bytes, "<Net>\n  <a>t</a>\n</Net>\n");
}

TEST(XmlAppend, RefusesWhatIsNotAWellFormedDocument)
{
    for (const QByteArray &bytes : {QByteArray(""), QByteArray("<!-- only -->"), QByteArray("<Net><Nodo></Net>"),
                                    QByteArray("<Net/><Net/>"), testsupport::nestedXml("Net", 100000)}) {
        // No root, a mismatched tag, two roots or nesting too deep: each gives not ok, no bytes
        // and a short error.
        const platform::XmlAppendResult r = platform::appendToRoot(bytes, std::vector<platform::XmlElement>(1));
        EXPECT_FALSE(r.ok()) << bytes.left(60).toStdString();
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_LT(r.error.size(), 4 * platform::QuotedValueLength);
    }
}

TEST(AtomicFile, ReplacesWholeOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    // The second write replaces a file that already exists.
    ASSERT_TRUE(platform::writeFileAtomically(path, "old"));
    ASSERT_TRUE(platform::writeFileAtomically(path, "new"));
    EXPECT_EQ(testsupport::readFile(path), "new");

    QString error;
    EXPECT_FALSE(platform::writeFileAtomically(dir.filePath("no/such/dir/f.bin"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // The write into a missing folder leaves nothing behind: f.bin is still the only file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
}

TEST(AtomicFile, ASetIsReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    testsupport::writeFile(dir.filePath("a.bin"), "old a");
    testsupport::writeFile(dir.filePath("b.bin"), "old b");
    QString failed;
    QString error;
    // The second file's folder does not exist: the first must not change either.
    EXPECT_FALSE(platform::writeFilesAtomically({{dir.filePath("a.bin"), "new a"}, {dir.filePath("no/b.bin"), "new b"}},
                                                &failed, &error));
    // failed names the file that could not be written, here the one in the missing folder.
    EXPECT_EQ(failed, dir.filePath("no/b.bin"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::readFile(dir.filePath("a.bin")), "old a");
    // Hidden files are listed too, so a temporary file left by the write would show even if its
    // name begins with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bin", "b.bin"}));

    EXPECT_TRUE(platform::writeFilesAtomically({{dir.filePath("a.bin"), "new a"}, {dir.filePath("b.bin"), "new b"}}));
    EXPECT_EQ(testsupport::readFile(dir.filePath("a.bin")), "new a");
    EXPECT_EQ(testsupport::readFile(dir.filePath("b.bin")), "new b");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.bin", "b.bin"}));
}

} // namespace
