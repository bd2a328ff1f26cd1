/*
 * Checks that a TextTree's content exports to HTML, RTF, delimited text, clipboard formats and CSV
 * files by comparing the output with literal expected text or fragments of it. Each test starts
 * from the fixture's two meters, with the first one expanded over two records, and may add two
 * header columns before it calls one ContentTo* method or SaveToCSVFile. OnPaintText and OnGetText
 * handlers set by a test feed fonts and static text into the export. FixedLocale pins the locale
 * where the RTF paper size depends on it. No state is shared between tests beyond the fixture each
 * one gets fresh.
 */
#include "TreeDataFixture.h"

#include "controls/vtree/ClipboardFormatList.h"
#include "platform/Error.h"
#include "support/FixedLocale.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vtreetest {
namespace {

// Every exported text line, and every RTF row, ends in CR LF, so the expected strings are built
// with this terminator.
const QString NL = QStringLiteral("\r\n");

// Two meters, the first with two records: two levels, with or without columns.
class TreeExportTest : public ::testing::Test {
protected:
    // Meter 1 holds the value "v" and two children, while Meter 2's second cell is an empty
    // QString. "3,5" holds a comma, so a comma-separated export must quote it. Meter 1 is expanded
    // so that its children count as visible; the test of the sources collapses it again to see
    // them drop out.
    void SetUp() override
    {
        meter1 = tree.add(nullptr, {QStringLiteral("Meter 1"), QStringLiteral("v")});
        tree.add(meter1, {QStringLiteral("Volume"), QStringLiteral("12")});
        tree.add(meter1, {QStringLiteral("Energy"), QStringLiteral("3,5")});
        tree.add(nullptr, {QStringLiteral("Meter 2"), QString()});
        tree.SetExpanded(meter1, true);
    }

    // Adds Name (120 wide) and Value (80 wide, right-justified). Name drops coParentColor so that
    // its own colour is used; the HTML test expects 0x00E0FFFF to be written as #FFFFE0, with the
    // bytes in the reverse order of HTML notation. Making column 0 the main column puts the tree's
    // indentation in Name.
    void addColumns()
    {
        TLazyTreeColumn &name = tree.Header()->Columns().Add();
        name.SetText(QStringLiteral("Name"));
        name.SetWidth(120);
        name.SetOptions(name.Options() - TLTColumnOption::coParentColor);
        name.SetColor(0x00E0FFFF);
        TLazyTreeColumn &value = tree.Header()->Columns().Add();
        value.SetText(QStringLiteral("Value"));
        value.SetWidth(80);
        value.SetAlignment(TAlignment::taRightJustify);
        tree.Header()->SetMainColumn(0);
    }

    // The tree under test; tests edit its cells through tree.cells[node][column].
    TextTree tree;
    // Kept so that tests can change Meter 1's cells and pick it out in handlers.
    PLazyNode meter1 = nullptr;
};

// The fixed prefix of every HTML export: a UTF-8 meta tag, style classes built from the tree font
// (Verdana) and the header font (Tahoma) at 8pt, and the opening of the table. The rows follow it.
const QString htmlHead = QStringLiteral(
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><style type=\"text/css\">\r\n"
    ".default{font-family: 'Verdana'; font-size: 8pt; font-style: normal; font-weight: normal; text-decoration: none; "
    "color: #000000;}\r\n"
    ".header{font-family: 'Tahoma'; font-size: 8pt; font-style: normal; font-weight: normal; text-decoration: none; "
    "color: #000000;}\r\n"
    ".noborder{border-style: none;padding-left: 4px; padding-right: 4px;}\r\n"
    ".normalborder {vertical-align: top; border-right: none; border-left:none; border-top:none; border-bottom: none;"
    "border-width: thin; border-style: dotted;padding-left: 4px; padding-right: 4px;}</style>\r\n"
    "<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=#FFFFFF  cellspacing=\"0\">\r\n");

// Without columns each node is one cell. Top-level rows span both levels with colspan="2", and
// each child first gets an &nbsp; cell as its indent. The second cell, such as Meter 1's "v", is
// not exported.
TEST_F(TreeExportTest, HtmlWithoutColumnsIndentsChildrenAndSpansTheLevels)
{
    const QString expected =
        htmlHead
        + QStringLiteral(" <tr class=\"default\">\r\n <td class=\"normalborder\"  height=\"18px\" align=left "
                         "colspan=\"2\">Meter 1</td> </tr>\r\n"
                         " <tr class=\"default\">\r\n <td height=\"18px\" class=\"normalborder\">&nbsp;</td>"
                         " <td class=\"normalborder\"  height=\"18px\" align=left>Volume</td> </tr>\r\n"
                         " <tr class=\"default\">\r\n <td height=\"18px\" class=\"normalborder\">&nbsp;</td>"
                         " <td class=\"normalborder\"  height=\"18px\" align=left>Energy</td> </tr>\r\n"
                         " <tr class=\"default\">\r\n <td class=\"normalborder\"  height=\"18px\" align=left "
                         "colspan=\"2\">Meter 2</td> </tr>\r\n"
                         "</table>");
    EXPECT_EQ(tree.ContentToHTML(TLSTTextSourceType::tstAll), expected);
}

// The header height is read from the tree rather than hard-coded. The Name header spans two cells
// because the main column is padded to the deepest level, which is two here. A child's indent cell
// is a noborder cell 18 wide in the column's colour, and Meter 2's empty value still gets an empty
// td.
TEST_F(TreeExportTest, HtmlWithColumnsHasAHeaderRowAndColumnColours)
{
    addColumns();
    const QString h = QString::number(tree.Header()->Height());
    const QString face = QStringLiteral("#F0F0F0");
    const QString expected =
        htmlHead + QStringLiteral("<tr class=\"header\" style=\"padding-left: 4px; padding-right: 4px;\">\r\n")
        + QStringLiteral("<th height=\"%1px\" align=left colspan=\"2\" bgcolor=%2 width=\"120px\">Name</th>"
                         "<th height=\"%1px\" align=right bgcolor=%2 width=\"80px\">Value</th></tr>\r\n")
              .arg(h, face)
        + QStringLiteral(
            " <tr class=\"default\">\r\n <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\" "
            "bgcolor=#FFFFE0>Meter 1</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=right>v</td> </tr>\r\n"
            " <tr class=\"default\">\r\n<td class=\"noborder\" width=\"18\" height=\"18px\" bgcolor=#FFFFE0>&nbsp;</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=left bgcolor=#FFFFE0>Volume</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=right>12</td> </tr>\r\n"
            " <tr class=\"default\">\r\n<td class=\"noborder\" width=\"18\" height=\"18px\" bgcolor=#FFFFE0>&nbsp;</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=left bgcolor=#FFFFE0>Energy</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=right>3,5</td> </tr>\r\n"
            " <tr class=\"default\">\r\n <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\" "
            "bgcolor=#FFFFE0>Meter 2</td>"
            " <td class=\"normalborder\"  height=\"18px\" align=right></td> </tr>\r\n"
            "</table>");
    EXPECT_EQ(tree.ContentToHTML(TLSTTextSourceType::tstAll), expected);
}

// The cell text, the caption argument and the font name must all be escaped; the check that no raw
// "<b>" remains proves the cell text was not written as markup.
TEST_F(TreeExportTest, HtmlEscapesTextsCaptionsAndFontNames)
{
    tree.cells[meter1][0] = QStringLiteral("<b>&\"x\"");
    platform::TFont font = tree.TreeFont();
    font.setName(QStringLiteral("A'<"));
    tree.SetTreeFont(font);
    // The second argument is written as the table's caption attribute.
    const QString html = tree.ContentToHTML(TLSTTextSourceType::tstAll, QStringLiteral("a\"<caption>"));
    EXPECT_TRUE(html.contains(QStringLiteral(">&lt;b&gt;&amp;&quot;x&quot;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(" caption=\"a&quot;&lt;caption&gt;\" cellspacing")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-family: 'A'&lt;';")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

// A font OnPaintText gives a cell reaches the export: HTML writes the cell's
// own style, RTF runs the text bold; the other cells keep the tree's font.
TEST_F(TreeExportTest, AFontTheTextHandlerGivesACellIsExported)
{
    // Records the text type of every OnPaintText call made during the HTML export.
    std::vector<TLSTTextType> asked;
    tree.OnPaintText = [&](TreeSender, TCanvasPtr Canvas, PLazyNode Node, TColumnIndex, TLSTTextType Type) {
        asked.push_back(Type);
        if (Node == meter1) {
            platform::FontStyle style = Canvas->Font().Style();
            style.bold = true;
            Canvas->Font().setStyle(style);
        }
    };
    const QString html = tree.ContentToHTML(TLSTTextSourceType::tstAll);
    EXPECT_TRUE(html.contains(QStringLiteral(
        " <td class=\"normalborder\"  style=\"{font-family: 'Verdana'; font-size: 8pt; font-style: normal; "
        "font-weight: bold; text-decoration: none; color: #000000;}\" height=\"18px\" align=left colspan=\"2\">Meter "
        "1")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(" <td class=\"normalborder\"  height=\"18px\" align=left>Volume")));
    // There are four calls, one per exported node, and all are ttNormal. The vector is checked
    // before the RTF export, so only the HTML calls are counted.
    EXPECT_EQ(asked, std::vector<TLSTTextType>(4, TLSTTextType::ttNormal));
    const QByteArray rtf = tree.ContentToRTF(TLSTTextSourceType::tstAll);
    // In RTF the bold run opens with \b ahead of the font, colour and size, and it is closed by
    // \b0 before \cell.
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\b\\f0\\cf1\\fs16 \\u77\\'3f")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b0\\cell\\row")) << rtf.toStdString();
}

TEST_F(TreeExportTest, RtfWritesEveryCodeUnitEscapedAndTheLocalesPaper)
{
    tree.cells[meter1][0] = QStringLiteral("M\u00e9\r\nX");
    const QByteArray body =
        "\\uc1\\trowd\\trgaph70\\cellx3000"
        "\\pard\\intbl\\f0\\cf1\\fs16 \\u77\\'3f\\u233\\'3f{\\par}\\u88\\'3f\\cell\\row\r\n"
        "\\pard\\intbl\\tab  \\u86\\'3f\\u111\\'3f\\u108\\'3f\\u117\\'3f\\u109\\'3f\\u101\\'3f\\cell\\row\r\n"
        "\\pard\\intbl\\tab  \\u69\\'3f\\u110\\'3f\\u101\\'3f\\u114\\'3f\\u103\\'3f\\u121\\'3f\\cell\\row\r\n"
        "\\pard\\intbl \\u77\\'3f\\u101\\'3f\\u116\\'3f\\u101\\'3f\\u114\\'3f\\u32\\'3f\\u50\\'3f\\cell\\row\r\n"
        "\\pard\\par}";
    // The font table holds only the tree font as f0. The colour table starts with an empty entry,
    // so black is \cf1.
    const QByteArray fonts =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red0\\green0\\blue0;}";
    // The margins are the same for both locales; only the paper size follows the locale.
    const QByteArray margins = "\\margl720\\margr720\\margt720\\margb720";
    const struct {
        QLocale locale;
        QByteArray paper;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "\\paperw16840\\paperh11907"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "\\paperw15840\\paperh12240"},
    };
    // The row's \cellx3000 comes from the client width: 200 × 15 = 3000, which fits the column
    // test, where the first bound 1800 is 120 × 15.
    ASSERT_EQ(tree.ClientWidth(), 200);
    for (const auto &c : cases) {
        // The locale is pinned only for this iteration and is restored when the loop body ends.
        const testsupport::FixedLocale locale(c.locale);
        EXPECT_EQ(tree.ContentToRTF(TLSTTextSourceType::tstAll), fonts + c.paper + margins + body);
    }
}

// Font names are written in the declared code page 1252: é becomes the single byte 0xE9, and the
// CJK character, which that page cannot hold, becomes '?'.
TEST_F(TreeExportTest, RtfFontNamesAreInTheCodePageTheDocumentDeclares)
{
    tree.OnPaintText = [&](TreeSender, TCanvasPtr Canvas, PLazyNode, TColumnIndex, TLSTTextType) {
        Canvas->Font().setName(QStringLiteral("Caf\u00e9 \u4e2d"));
    };
    const QByteArray rtf = tree.ContentToRTF(TLSTTextSourceType::tstAll);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0 Caf\xe9 ?;}}")) << rtf.toStdString();
}

// With columns the header font Tahoma is f0 and the tree font Verdana is f1. The \cellx bounds add
// up across the columns (120 × 15 = 1800, then 200 × 15 = 3000). The header row aligns each cell
// by its column, with \ql and \qr, and Meter 2's empty value leaves a bare \pard\intbl\qr\cell.
TEST_F(TreeExportTest, RtfWithColumnsHasCellBoundsAndAHeaderRowInTheHeaderFont)
{
    addColumns();
    const testsupport::FixedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray rtf = tree.ContentToRTF(TLSTTextSourceType::tstAll);
    EXPECT_EQ(
        rtf,
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0 Tahoma;}{\\f1 "
                   "Verdana;}}{\\colortbl;\\red0\\green0\\blue0;}"
                   "\\paperw16840\\paperh11907\\margl720\\margr720\\margt720\\margb720"
                   "\\uc1\\trowd\\trgaph70\\cellx1800\\cellx3000"
                   "\\pard\\intbl\\ql\\f0\\cf1\\fs16 \\u78\\'3f\\u97\\'3f\\u109\\'3f\\u101\\'3f\\cell"
                   "\\qr \\u86\\'3f\\u97\\'3f\\u108\\'3f\\u117\\'3f\\u101\\'3f\\cell\\row"
                   "\\pard\\intbl\\f1 \\u77\\'3f\\u101\\'3f\\u116\\'3f\\u101\\'3f\\u114\\'3f\\u32\\'3f\\u49\\'3f\\cell"
                   "\\pard\\intbl\\qr \\u118\\'3f\\cell\\row\r\n"
                   "\\pard\\intbl\\tab  \\u86\\'3f\\u111\\'3f\\u108\\'3f\\u117\\'3f\\u109\\'3f\\u101\\'3f\\cell"
                   "\\pard\\intbl\\qr \\u49\\'3f\\u50\\'3f\\cell\\row\r\n"
                   "\\pard\\intbl\\tab  \\u69\\'3f\\u110\\'3f\\u101\\'3f\\u114\\'3f\\u103\\'3f\\u121\\'3f\\cell"
                   "\\pard\\intbl\\qr \\u51\\'3f\\u44\\'3f\\u53\\'3f\\cell\\row\r\n"
                   "\\pard\\intbl \\u77\\'3f\\u101\\'3f\\u116\\'3f\\u101\\'3f\\u114\\'3f\\u32\\'3f\\u50\\'3f\\cell"
                   "\\pard\\intbl\\qr\\cell\\row\r\n"
                   "\\pard\\par}"));
}

// Without columns the one cell per node reads as the tree does.
TEST_F(TreeExportTest, ATreeReadRightToLeftExportsItsCellsRightToLeft)
{
    // In HTML the cell gets dir="rtl" and align=right. In RTF \qr comes before the font of the
    // first run and before the \tab of child rows.
    tree.SetBiDiMode(TBiDiMode::bdRightToLeft);
    const QString html = tree.ContentToHTML(TLSTTextSourceType::tstAll);
    EXPECT_TRUE(html.contains(QStringLiteral(
        " <td class=\"normalborder\"  height=\"18px\" dir=\"rtl\" align=right colspan=\"2\">Meter 1</td>")))
        << html.toStdString();
    const QByteArray rtf = tree.ContentToRTF(TLSTTextSourceType::tstAll);
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\qr\\f0\\cf1\\fs16 \\u77\\'3f")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\qr\\tab  \\u86\\'3f")) << rtf.toStdString();
}

// The static text's handler gets the canvas as the main text's left it.
TEST_F(TreeExportTest, RtfRunsTheStaticTextInTheFontBothHandlersGiveIt)
{
    // Static text is exported only while toShowStaticText is set.
    tree.StringTreeOptions().SetStringOptions(tree.StringTreeOptions().StringOptions()
                                              + TLTStringOption::toShowStaticText);
    // The fixture's handler is kept so that the replacement can pass every non-static request on
    // to it.
    const auto texts = tree.OnGetText;
    tree.OnGetText = [&](TreeSender Sender, PLazyNode Node, TColumnIndex Column, TLSTTextType Type, QString &Text) {
        // Only Meter 1 gets static text; the empty text for the other nodes leaves them without a
        // static run.
        if (Type == TLSTTextType::ttStatic)
            Text = Node == meter1 ? QStringLiteral("S") : QString();
        else
            texts(Sender, Node, Column, Type, Text);
    };
    tree.OnPaintText = [&](TreeSender, TCanvasPtr Canvas, PLazyNode Node, TColumnIndex, TLSTTextType Type) {
        if (Node != meter1)
            return;
        platform::FontStyle style = Canvas->Font().Style();
        (Type == TLSTTextType::ttNormal ? style.bold : style.italic) = true;
        Canvas->Font().setStyle(style);
    };
    const QByteArray rtf = tree.ContentToRTF(TLSTTextSourceType::tstAll);
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\b\\f0\\cf1\\fs16 \\u77\\'3f"
                             "\\u101\\'3f\\u116\\'3f\\u101\\'3f\\u114\\'3f\\u32\\'3f\\u49\\'3f\\b0"
                             "\\i\\b \\u32\\'3f\\u83\\'3f\\i0\\b0\\cell\\row"))
        << rtf.toStdString();
}

// With a tab and no columns the indent is one separator per level. With columns the main column
// takes two fields (the deepest level is 2), so the header reads "Name,,Value". "3,5" is quoted
// only when the separator is the comma.
TEST_F(TreeExportTest, TextPadsTheMainColumnToTheDeepestLevel)
{
    EXPECT_EQ(tree.ContentToText(TLSTTextSourceType::tstAll, QChar(u'\t')),
              QStringLiteral("Meter 1\r\n\tVolume\r\n\tEnergy\r\nMeter 2\r\n"));
    addColumns();
    EXPECT_EQ(tree.ContentToText(TLSTTextSourceType::tstAll, QStringLiteral(",")),
              QStringLiteral("Name,,Value\r\nMeter 1,,v\r\n,Volume,12\r\n,Energy,\"3,5\"\r\nMeter 2,,\r\n"));
    EXPECT_EQ(tree.ContentToText(TLSTTextSourceType::tstAll, QStringLiteral(";")),
              QStringLiteral("Name;;Value\r\nMeter 1;;v\r\n;Volume;12\r\n;Energy;3,5\r\nMeter 2;;\r\n"));
}

// A field is quoted when it holds the separator (here a tab), CR or LF, or when it starts with a
// quote. Inside a quoted field each quote is doubled. "say \"hi\"" stays as it is because it needs
// none of this.
TEST_F(TreeExportTest, TextQuotesFieldsThatWouldBreakTheLine)
{
    const struct {
        QString text;
        QString field;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a\tb"), QStringLiteral("\"a\tb\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\"")},
        {QStringLiteral("\"hi\" he said"), QStringLiteral("\"\"\"hi\"\" he said\"")},
        {QStringLiteral("say \"a\tb\""), QStringLiteral("\"say \"\"a\tb\"\"\"")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("\"two\r\nlines\"")},
        {QStringLiteral("line\nfeed"), QStringLiteral("\"line\nfeed\"")},
    };
    for (const auto &c : cases) {
        tree.cells[meter1][0] = c.text;
        // Only the first line is checked, and that line is Meter 1's cell.
        EXPECT_TRUE(tree.ContentToText(TLSTTextSourceType::tstAll, QStringLiteral("\t")).startsWith(c.field + NL))
            << c.text.toStdString();
    }
}

TEST_F(TreeExportTest, SourcesAndTheExportModeChooseTheNodes)
{
    tree.SetSelected(meter1, true);
    // tstSelected exports only the selected node, without its children.
    EXPECT_EQ(tree.ContentToText(TLSTTextSourceType::tstSelected, QStringLiteral("\t")), QStringLiteral("Meter 1\r\n"));
    tree.SetExpanded(meter1, false);
    // After the collapse the children are no longer visible, so tstVisible leaves them out.
    EXPECT_EQ(tree.ContentToText(TLSTTextSourceType::tstVisible, QStringLiteral("\t")),
              QStringLiteral("Meter 1\r\nMeter 2\r\n"));
    // With ExportMode emSelected even a tstAll request exports only the one selected node, which
    // gives one row.
    tree.TreeOptions().SetExportMode(TLTExportMode::emSelected);
    EXPECT_EQ(tree.ContentToHTML(TLSTTextSourceType::tstAll).count(QStringLiteral("<tr class=\"default\">")), 1);
}

TEST_F(TreeExportTest, ACancelledExportStopsBeforeTheNextNode)
{
    int exported = 0;
    // The handler returns true on each call but cancels the operation on its second call, after
    // Volume. The export then stops before Energy and still closes the table.
    tree.OnAfterNodeExport = [&](TreeSender sender, TLTExportType, PLazyNode) {
        if (++exported == 2)
            sender->CancelOperation();
        return true;
    };
    const QString html = tree.ContentToHTML(TLSTTextSourceType::tstAll);
    EXPECT_EQ(exported, 2);
    EXPECT_TRUE(html.endsWith(QStringLiteral("Volume</td> </tr>\r\n</table>")));
}

// CF_HTML wraps the fragment in a header and page. StartHTML (97) and StartFragment (269) are
// fixed because the header and preamble have fixed lengths. The end offsets add the fragment's
// UTF-8 byte count n, and 301 is 269 plus the 32 characters of "<!--EndFragment--></body></html>".
// One NUL byte follows, which is why the last comparison takes 33 bytes and the size is 301 + n +
// 1.
TEST_F(TreeExportTest, ClipboardHtmlIsWrappedWithOffsetsThatLocateTheFragment)
{
    RegisterTreeClipboardFormats();
    const std::uint32_t html = TClipboardFormatList::FindFormat(QStringLiteral("HTML Format"))->FormatEtc.Format;
    const QByteArray bytes = tree.ContentToClipboard(html, TLSTTextSourceType::tstAll);
    const QByteArray fragment = tree.ContentToHTML(TLSTTextSourceType::tstAll).toUtf8();
    const qsizetype n = fragment.size();
    const QByteArray header =
        "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:" + QByteArray::number(301 + n).rightJustified(8, '0')
        + "\r\nStartFragment:00000269\r\nEndFragment:" + QByteArray::number(269 + n).rightJustified(8, '0') + "\r\n";
    ASSERT_TRUE(bytes.startsWith(header));
    EXPECT_EQ(bytes.size(), 301 + n + 1);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_TRUE(
        bytes.mid(97).startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><html><head>"));
    EXPECT_EQ(bytes.mid(269, n), fragment);
    EXPECT_EQ(bytes.mid(269 + n), QByteArray("<!--EndFragment--></body></html>", 33));
}

TEST_F(TreeExportTest, ClipboardTextFormatsEndInTheirTerminator)
{
    RegisterTreeClipboardFormats();
    const QString text = QStringLiteral("Meter 1\r\n\tVolume\r\n\tEnergy\r\nMeter 2\r\n");
    // CF_TEXT is the UTF-8 text plus one NUL byte.
    EXPECT_EQ(tree.ContentToClipboard(CF_TEXT, TLSTTextSourceType::tstAll), text.toUtf8() + QByteArray(1, '\0'));
    const QByteArray unicode = tree.ContentToClipboard(CF_UNICODETEXT, TLSTTextSourceType::tstAll);
    // CF_UNICODETEXT is UTF-16: (length + 1) × 2 bytes, with the last two bytes as the terminator,
    // which fromUtf16 reads up to.
    EXPECT_EQ(unicode.size(), (text.size() + 1) * 2);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(unicode.constData())), text);
    const std::uint32_t rtf = TClipboardFormatList::FindFormat(QStringLiteral("Rich Text Format"))->FormatEtc.Format;
    EXPECT_EQ(tree.ContentToClipboard(rtf, TLSTTextSourceType::tstAll),
              tree.ContentToRTF(TLSTTextSourceType::tstAll) + QByteArray(1, '\0'));
    // Format number 2 is neither text, HTML nor RTF here, and the result is empty.
    EXPECT_TRUE(tree.ContentToClipboard(2, TLSTTextSourceType::tstAll).isEmpty());
}

// The CSV file quotes every field and is written in UTF-8 (é is C3 A9). Its header row comes from
// the columns, and it holds only the top-level nodes, without main-column padding. Meter 2's empty
// value is written as a single space.
TEST_F(TreeExportTest, CsvFileHoldsTheTopLevelNodesQuotedInUtf8)
{
    addColumns();
    tree.cells[meter1][0] = QStringLiteral("M\u00e9ter \"1\"");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meters.csv"));
    ASSERT_TRUE(tree.SaveToCSVFile(path, true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("\"Name\",\"Value\"\r\n\"M\xc3\xa9ter \"\"1\"\"\",\"v\"\r\n\"Meter 2\",\" \"\r\n"));
    // Only the named file is left in the directory after the save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("meters.csv")});
}

// No file name is answered False; a file that cannot be written fails with
// the file's error, as saving any file does.
TEST_F(TreeExportTest, CsvFileWithoutANameIsFalseAndAnUnwritableOneFails)
{
    QTemporaryDir dir;
    // An empty name returns false without throwing.
    EXPECT_FALSE(tree.SaveToCSVFile(QString(), false));
    try {
        // The "missing" subdirectory does not exist, so the open fails and platform::Error
        // escapes; reaching the next line means the save succeeded.
        tree.SaveToCSVFile(dir.filePath(QStringLiteral("missing/meters.csv")), false);
        ADD_FAILURE() << "written";
    } catch (const platform::Error &error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    // Neither failed save left any file or directory behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace vtreetest
