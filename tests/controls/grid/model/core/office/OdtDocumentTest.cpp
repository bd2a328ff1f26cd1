// Documents written and appended to: cell texts keep their spaces, tabs
// and breaks, the table lands at the bookmark or at the end, and every
// other part of the package stays as it was.
#include "OfficeFiles.h"

#include "controls/grid/model/core/office/OdtDocument.h"

using namespace controls;
using officetest::partOf;
using officetest::zipOf;

// Each pair is a cell text and the paragraph XML it must give. A single inner space stays, while
// leading, trailing and repeated spaces become text:s, with a count for more than one. \n and \r\n
// become a line break and a tab becomes text:tab. XML's special characters are escaped and \x01 is
// left out.
TEST(OdtDocument, ParagraphTextKeepsSpacesTabsAndBreaks)
{
    const std::pair<QString, QByteArray> cases[] = {
        {"a b", "a b"},
        {" lead", "<text:s/>lead"},
        {"trail ", "trail<text:s/>"},
        {"a   b", "a<text:s text:c=\"3\"/>b"},
        {"line1\nline2", "line1<text:line-break/>line2"},
        {"line1\r\n line2", "line1<text:line-break/><text:s/>line2"},
        {"a\tb", "a<text:tab/>b"},
        {QStringLiteral("<&>") + QChar(u'\x01'), "&lt;&amp;&gt;"},
    };
    for (const auto &[text, xml] : cases)
        EXPECT_EQ(odtParagraphText(text), xml) << text.toStdString();
}

namespace {

// A caption over a two-by-two table: a header row and one data row, each cell with its own
// alignment.
const TDocTable kTable{
    "Caption", {{{"h1", TDocCell::Left}, {"h2", TDocCell::Right}}, {{"1", TDocCell::Center}, {"2", TDocCell::Left}}}};

// A minimal text package with a picture, a style named GridCell1, and sequence declarations that
// the given body follows.
QByteArray documentWith(const QByteArray &body)
{
    return zipOf(
        {{"mimetype", "application/vnd.oasis.opendocument.text"},
         {"styles.xml", "<office:document-styles/>"},
         {"Pictures/p.png", "PNGDATA"},
         {"content.xml", "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:automatic-styles>"
                         "<style:style style:name=\"GridCell1\"/></office:automatic-styles><office:body><office:text>"
                         "<text:sequence-decls/>"
                             + body + "</office:text></office:body></office:document-content>"}});
}

} // namespace

TEST(OdtDocument, ANewDocumentHoldsTheCaptionThenTheTable)
{
    QString error;
    const std::optional<QByteArray> bytes = buildOdtDocument(kTable, error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_EQ(partOf(*bytes, "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
    const QByteArray content = partOf(*bytes, "content.xml");
    // The caption paragraph comes before the table.
    EXPECT_LT(content.indexOf("<text:p>Caption</text:p>"), content.indexOf("<table:table "));
    EXPECT_EQ(content.count("<table:table-cell"), 4);
    // The two columns are declared once with a repeat count.
    EXPECT_TRUE(content.contains("table:number-columns-repeated=\"2\""));
    // Right alignment is written as end.
    EXPECT_TRUE(content.contains("fo:text-align=\"end\""));
}

TEST(OdtDocument, TheTableGoesAfterTheBookmarksParagraphOrAtTheEnd)
{
    // The bookmark's name is escaped in the XML, and the unescaped name passed in must still match
    // it.
    const QByteArray original = documentWith("<text:p>Intro<text:bookmark text:name=\"here &amp; now\"/></text:p>"
                                             "<text:p>After</text:p>");
    QString error;
    const std::optional<QByteArray> atMark = appendOdtTable(original, "here & now", kTable, error);
    ASSERT_TRUE(atMark) << error.toStdString();
    QByteArray content = partOf(*atMark, "content.xml");
    EXPECT_LT(content.indexOf("Intro"), content.indexOf("<table:table "));
    EXPECT_LT(content.indexOf("<table:table "), content.indexOf("After"));
    // The caption goes where typing starts, after the declarations.
    EXPECT_LT(content.indexOf("<text:sequence-decls/>"), content.indexOf("<text:p>Caption</text:p>"));
    EXPECT_LT(content.indexOf("<text:p>Caption</text:p>"), content.indexOf("Intro"));
    // Style names the document uses are left to it.
    EXPECT_EQ(content.count("style:name=\"GridCell1\""), 1);
    // Parts other than the content come back byte for byte.
    EXPECT_EQ(partOf(*atMark, "Pictures/p.png"), QByteArray("PNGDATA"));
    EXPECT_EQ(partOf(*atMark, "styles.xml"), partOf(original, "styles.xml"));

    // With no bookmark of that name, the table goes at the end after an empty paragraph.
    const std::optional<QByteArray> atEnd = appendOdtTable(original, "elsewhere", kTable, error);
    ASSERT_TRUE(atEnd);
    content = partOf(*atEnd, "content.xml");
    EXPECT_LT(content.indexOf("After"), content.indexOf("<table:table "));
    EXPECT_TRUE(content.contains("<text:p/><table:table "));

    // Bytes that are no zip, and a package without a content part, are both refused; the error
    // names the content.
    EXPECT_FALSE(appendOdtTable("not a document", "x", kTable, error));
    EXPECT_FALSE(appendOdtTable(zipOf({{"mimetype", "x"}}), "x", kTable, error));
    EXPECT_TRUE(error.contains("content"));
}

// The content part found under another spelling is the one the table goes
// into, under its own name: found but passed over, the document would come
// back without the table and the put would say it succeeded.
TEST(OdtDocument, TheTableGoesIntoTheContentPartUnderItsOwnSpelling)
{
    for (const char *spelling : {"Content.xml", "./content.xml"}) {
        const QByteArray document = zipOf(
            {{"mimetype", "application/vnd.oasis.opendocument.text"},
             {spelling, "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">"
                        "<office:body><office:text/></office:body></office:document-content>"}});
        QString error;
        const std::optional<QByteArray> put = appendOdtTable(document, "x", kTable, error);
        ASSERT_TRUE(put) << spelling << ": " << error.toStdString();
        QString read;
        const auto zip = TZipReader::open(*put, read);
        ASSERT_TRUE(zip) << read.toStdString();
        // The package keeps its own part names, with no second content part added, and looking up
        // content.xml finds the table.
        EXPECT_EQ(zip->names(), QStringList({"mimetype", QString::fromLatin1(spelling)}));
        EXPECT_TRUE(zip->part(QStringLiteral("content.xml"), read).value_or(QByteArray()).contains("<table:table "))
            << spelling;
    }
}
