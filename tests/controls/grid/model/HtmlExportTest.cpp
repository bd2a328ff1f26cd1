/*
 * Tests the grid's HTML and plain-text export on a 2-by-2 grid with no fixed rows or columns,
 * writing into a temporary folder that is removed with the fixture. The HTML is checked line by
 * line: tableLines drops everything before "<TABLE" and splits on CRLF, and cellText takes one
 * cell line apart. Other tests cover the XHTML frame, character references, header and footer
 * files, appending to existing pages, and the platform::Error raised for files that cannot be
 * read. The plain-text tests cover column padding, appending and continuation lines.
 */
#include "GridFixture.h"

#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/HtmlSettings.h"
#include "controls/grid/model/core/GridError.h"
#include "platform/Error.h"
#include "platform/FileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace controls;

namespace {

class HtmlExport : public ::testing::Test {
protected:
    // With no fixed rows or columns every cell is a body cell, and with two columns each table row
    // takes four lines: <TR>, two cells and </TR>.
    void SetUp() override
    {
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setColCount(2);
        grid.setRowCount(2);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The table's lines, the style block left out.
    QStringList tableLines()
    {
        const QString html = grid.SaveToHTMLString(dir.path() + u'/');
        const qsizetype at = html.indexOf(QStringLiteral("<TABLE"));
        return html.mid(at).split(QStringLiteral("\r\n"));
    }
    static QString cellText(const QString &line)
    {
        const qsizetype open = line.indexOf(u'>');
        // Drops the opening tag up to its '>' plus the five characters of "</td>". For "<TD
        // class="c0" nowrap>0:0</td>" it returns "0:0".
        return line.mid(open + 1, line.size() - open - 1 - 5);
    }

    QTemporaryDir dir;
    TExStringGrid grid;
};

// A body cell's style takes the grid's font, its colour too; a cell's own
// font colour comes in its place.
TEST_F(HtmlExport, ABodyCellsStyleTakesTheGridsFontColour)
{
    stringgridtest::fillLabels(grid);
    // Colours come out with their bytes reversed: the grid font's 0x0000FF must appear as #FF0000,
    // and the cell's 0x00FF00 as #00FF00. Each must appear once in the style block.
    grid.Font().setColor(0x0000FF);
    grid.setFontColors(1, 1, 0x00FF00);
    const QString html = grid.SaveToHTMLString(dir.path() + u'/');
    const qsizetype styleEnd = html.indexOf(QStringLiteral("<TABLE"));
    const QString styles = html.left(styleEnd);
    EXPECT_EQ(styles.count(QStringLiteral("color: #FF0000")), 1) << styles.toStdString();
    EXPECT_EQ(styles.count(QStringLiteral("color: #00FF00")), 1) << styles.toStdString();
}

TEST_F(HtmlExport, ATwoByTwoGridGivesTheDefaultTable)
{
    stringgridtest::fillLabels(grid);
    const QStringList lines = tableLines();
    // The <TABLE> line, two rows of four lines each and the closing </TABLE> make ten.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">"));
    EXPECT_EQ(lines[1], QStringLiteral("<TR>"));
    EXPECT_EQ(lines[2], QStringLiteral("<TD class=\"c0\" nowrap>0:0</td>"));
    EXPECT_EQ(lines[5], QStringLiteral("<TR>"));
    // Index 7 is the second cell of the second row.
    EXPECT_EQ(cellText(lines[7]), QStringLiteral("1:1"));
    EXPECT_EQ(lines[9], QStringLiteral("</TABLE>"));
    // Four cells of one look share one class, listed once.
    const QString html = grid.SaveToHTMLString(QString());
    EXPECT_EQ(html.count(QStringLiteral(".c")), 1);
}

// One exported cell: its text, the URLShow and URLFull settings, and the content expected between
// its tags.
struct CellCase {
    const char *name;
    QString text;
    bool urlShow;
    bool urlFull;
    QString html;
};

class HtmlCell : public HtmlExport, public ::testing::WithParamInterface<CellCase> {};

TEST_P(HtmlCell, ExportsAs)
{
    grid.setURLShow(GetParam().urlShow);
    grid.setURLFull(GetParam().urlFull);
    grid.setCells(0, 0, GetParam().text);
    EXPECT_EQ(cellText(tableLines()[2]), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlCell,
    ::testing::Values(CellCase{"empty", "", false, false, "&nbsp;"}, CellCase{"blank", "  ", false, false, "&nbsp;"},
                      CellCase{"twoLines", "a\r\nb", false, false, "a<br>\nb"},
                      CellCase{"plainStaysRaw", "<b>x</b> & y", false, false, "<b>x</b> & y"},
                      CellCase{"urlShort", "http://example.org/a", true, false,
                               "<a href=\"http://example.org/a\">example.org/a</a>"},
                      CellCase{"urlFull", "http://example.org/a", true, true,
                               "<a href=\"http://example.org/a\">http://example.org/a</a>"},
                      CellCase{"urlOff", "http://example.org/a", false, false, "http://example.org/a"},
                      CellCase{"quotedTarget", "http://x/\"onmouseover=\"y", true, true,
                               "<a href=\"http://x/&quot;onmouseover=&quot;y\">http://x/\"onmouseover=\"y</a>"},
                      CellCase{"mailto", "mailto:a@b.c", true, false, "<a href=\"mailto:a@b.c\">a@b.c</a>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HtmlExport, AMergedPairIsOneCellWithColspan)
{
    // Merging two columns of one row leaves a single TD with COLSPAN="2", so the first row closes
    // right after it.
    grid.MergeCells(0, 0, 2, 1);
    const QStringList lines = tableLines();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("<TD class=\"c0\" COLSPAN=\"2\""))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("</TR>"));
}

TEST_F(HtmlExport, XhtmlFramesTheDocument)
{
    // XHTML adds the XML declaration and doctype in front, the language attributes before the
    // style block, and a closing </HTML> after the table.
    grid.HTMLSettings().XHTML = true;
    const QString html = grid.SaveToHTMLString(QString());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html PUBLIC")));
    EXPECT_TRUE(html.contains(QStringLiteral("xml:lang=\"en\" lang=\"en\">\r\n<style>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>\r\n</HTML>")));
}

TEST_F(HtmlExport, AFileWithoutUnicodeWritesReferencesAndOpensOnlyItself)
{
    // Without Unicode output these characters are written as decimal references to their code
    // points, 233 and 8364, and never replaced by '?'.
    grid.setCells(0, 0, QStringLiteral("é€"));
    QStringList opened;
    // DocumentOpener records each file the grid passes to it. The first save, with AutoPreview
    // off, passes none.
    grid.DocumentOpener = [&](const QString &file) { opened << file; };
    grid.SaveToHTML(path("a.html"));
    EXPECT_TRUE(opened.isEmpty());
    const QByteArray bytes = platform::readWholeFile(path("a.html")).bytes;
    EXPECT_TRUE(bytes.contains("&#233;&#8364;"));
    EXPECT_FALSE(bytes.contains('?'));
    grid.HTMLSettings().AutoPreview = true;
    // With AutoPreview on, only the page just saved is opened. With the third argument true it is
    // written as UTF-16 little-endian: the byte order mark comes first, then '<' as two bytes.
    grid.SaveToHTML(path("b.html"), false, true);
    EXPECT_EQ(opened, QStringList{path("b.html")});
    EXPECT_TRUE(platform::readWholeFile(path("b.html")).bytes.startsWith("\xFF\xFE<\0"));
}

TEST_F(HtmlExport, AppendKeepsTheOldLinesAndAddsHeaderAndFooter)
{
    QFile header(path("h.txt"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("<p>head</p>\r\n");
    header.close();
    QFile old(path("c.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<p>old</p>\r\n");
    old.close();
    grid.HTMLSettings().HeaderFile = path("h.txt");
    // The old page's bytes come first, then the header file, then the style block and the table.
    // Nothing follows the final "</TABLE>" line.
    grid.AppendToHTML(path("c.html"));
    const QByteArray bytes = platform::readWholeFile(path("c.html")).bytes;
    EXPECT_TRUE(bytes.startsWith("<p>old</p>\r\n<p>head</p>\r\n<style>"));
    EXPECT_TRUE(bytes.endsWith("</TABLE>\r\n"));
}

// A header or footer file that does not read raises, and the page stays as
// it was: no page without its header is reported as made.
TEST_F(HtmlExport, AHeaderOrFooterFileThatDoesNotReadRaises)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Each case uses a pointer to a THTMLSettings member to choose which setting is pointed at a
    // file that cannot be read.
    const struct {
        const char *name;
        QString THTMLSettings::*setting;
        const char *file;
    } cases[] = {{"missing header", &THTMLSettings::HeaderFile, "none.txt"},
                 {"missing footer", &THTMLSettings::FooterFile, "none.txt"},
                 {"header that is a folder", &THTMLSettings::HeaderFile, "folder"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are cleared each round, so only the case's one file is bad.
        grid.HTMLSettings().HeaderFile.clear();
        grid.HTMLSettings().FooterFile.clear();
        grid.HTMLSettings().*c.setting = path(c.file);
        try {
            grid.SaveToHTML(path("page.html"));
            ADD_FAILURE() << "no error";
        } catch (const ZOraZaziRarar &) {
            ADD_FAILURE() << "the grid's error in place of the file error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot open file ") + path(c.file));
        }
        // The page must not be created when its header or footer could not be read.
        EXPECT_FALSE(QFile::exists(path("page.html")));
    }
}

// A page appended to that is there but does not read raises and is left as
// it is; one that is not there yet is made.
TEST_F(HtmlExport, AppendingToAPageThatDoesNotReadRaises)
{
    // A socket is there and cannot be opened, whoever runs the test.
    const QByteArray socketPath = path("page.html").toLocal8Bit();
    // Binding a Unix socket puts a node at the page's path that is neither a file nor a folder,
    // and opening it as a file fails even with full permissions.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, which the zero-initialised address
    // supplies.
    ASSERT_LT(std::size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    EXPECT_THROW(grid.AppendToHTML(path("page.html")), platform::Error);
    // The socket node stays in place instead of being replaced by a regular file.
    EXPECT_FALSE(QFileInfo(path("page.html")).isFile()) << "the page is not replaced";
    ::close(socket);
    // With the socket closed, appending to a page that does not exist yet creates it.
    grid.AppendToHTML(path("new.html"));
    EXPECT_TRUE(QFile::exists(path("new.html")));
}

TEST_F(HtmlExport, SettingsAssignLeavesImagesAndWidths)
{
    // Assign copies plain settings such as BorderSize, but leaves ExportImages at its default true
    // and the column widths empty.
    THTMLSettings a;
    a.BorderSize = 3;
    a.ExportImages = false;
    a.ColWidths().Add(5);
    THTMLSettings b;
    b.Assign(a);
    EXPECT_EQ(b.BorderSize, 3);
    EXPECT_TRUE(b.ExportImages);
    EXPECT_EQ(b.ColWidths().Count(), 0);
}

class AsciiExport : public HtmlExport {};

TEST_F(AsciiExport, PadsEachColumnToItsLongestLinePlusOne)
{
    // Column 0's longest text has 5 characters and column 1's has 2, so the columns are 6 and 3
    // wide. "42" is right-justified in the first five places with the pad space after it, giving "
    // 42 ". The empty cell becomes three spaces.
    grid.setCells(0, 0, QStringLiteral("12345"));
    grid.setCells(0, 1, QStringLiteral("42"));
    grid.setAlignments(0, 1, taRightJustify);
    grid.setCells(1, 0, QStringLiteral("ab"));
    grid.SaveToASCII(path("a.txt"));
    EXPECT_EQ(platform::readWholeFile(path("a.txt")).bytes, QByteArray("12345 ab \r\n   42    \r\n"));
}

TEST_F(AsciiExport, AppendToASCIIPutsTheGridsLinesAfterThoseOfTheFile)
{
    grid.setCells(0, 0, QStringLiteral("12345"));
    grid.setCells(0, 1, QStringLiteral("42"));
    grid.setAlignments(0, 1, taRightJustify);
    grid.setCells(1, 0, QStringLiteral("ab"));
    const QByteArray table = "12345 ab \r\n   42    \r\n";
    const QByteArray tableUtf16 = QByteArray::fromHex("3100320033003400350020006100620020000d000a00"
                                                      "2000200020003400320020002000200020000d000a00");
    struct Case {
        const char *name;
        bool exists;
        QByteArray before;
        bool unicode;
        QByteArray after;
    };
    // Old content is kept with every line ending in CRLF: a missing last break is added and lone
    // line feeds are replaced. With unicode true, the old lines and the table are written as
    // UTF-16 little-endian after a single byte order mark. A UTF-16 file with that mark is read as
    // text and written back in 8 bits when unicode is false.
    const Case cases[] = {
        {"no file yet", false, {}, false, table},
        {"an empty file", true, {}, false, table},
        {"lines ending with a break", true, "old one\r\nold two\r\n", false, "old one\r\nold two\r\n" + table},
        {"a last line without a break", true, "old", false, "old\r\n" + table},
        {"an empty line kept", true, "a\r\n\r\nb\r\n", false, "a\r\n\r\nb\r\n" + table},
        {"line feeds alone", true, "a\nb\n", false, "a\r\nb\r\n" + table},
        {"the old lines written as Unicode too", true, "old\r\n", true,
         QByteArray::fromHex("fffe6f006c0064000d000a00") + tableUtf16},
        {"a Unicode file read back", true, QByteArray::fromHex("fffe6f006c0064000d000a00"), false, "old\r\n" + table},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("append.txt");
        // Each case starts from its own state: the file is removed, then written again only when
        // it should already exist.
        QFile::remove(file);
        if (c.exists) {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(c.before);
        }
        grid.AppendToASCII(file, c.unicode);
        EXPECT_EQ(platform::readWholeFile(file).bytes, c.after);
    }
    // A second append adds the grid again.
    grid.AppendToASCII(path("twice.txt"));
    grid.AppendToASCII(path("twice.txt"));
    EXPECT_EQ(platform::readWholeFile(path("twice.txt")).bytes, table + table);
}

TEST_F(AsciiExport, FurtherLinesGoToContinuationLines)
{
    grid.setMultilinecells(true);
    grid.setMultilinecells(true);
    grid.setCells(0, 0, QStringLiteral("abc"));
    grid.setCells(1, 0, QStringLiteral("x\r\ny"));
    // With one row, "abc" makes column 0 four wide and the longer line of "x\r\ny" makes column 1
    // two wide. "y" goes on a continuation line whose column 0 is four spaces.
    grid.setRowCount(1);
    grid.SaveToASCII(path("m.txt"));
    EXPECT_EQ(platform::readWholeFile(path("m.txt")).bytes, QByteArray("abc x \r\n    y \r\n"));
}

TEST_F(AsciiExport, ColumnsBeyondFiveHundredTwelveAndLongTextsKeepTheirWidths)
{
    // Only columns 0 and 513 have text. Each long column is 301 wide, each of the 512 empty
    // columns between them takes one space, and CRLF ends the line, which gives the expected size.
    grid.setColCount(514);
    grid.setRowCount(1);
    const QString longText(300, u'w');
    grid.setCells(513, 0, longText);
    grid.setCells(0, 0, longText);
    grid.SaveToASCII(path("w.txt"));
    const QByteArray bytes = platform::readWholeFile(path("w.txt")).bytes;
    EXPECT_EQ(bytes.size(), 301 + 512 + 301 + 2);
    EXPECT_TRUE(bytes.endsWith(longText.toLatin1() + " \r\n"));
}

} // namespace
