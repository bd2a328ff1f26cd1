// A grid with a header row and a fixed column leaves through every text
// export with them and loads back into the same cells; a rich-text cell
// leaves as its text.
#include "GridFixture.h"

#include "controls/grid/model/GridAppearance.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using namespace controls;
using stringgridtest::fillLabels;
using stringgridtest::label;

namespace {

class ExportRoundTrip : public stringgridtest::GridFileTest {
protected:
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setFixedCols(1);
        grid.setFixedRows(1);
        grid.setOptions(grid.Options() | goEditing);
        fillLabels(grid);
    }
    static void expectLabels(const TExStringGrid &g, const char *how)
    {
        SCOPED_TRACE(how);
        ASSERT_GE(g.ColCount(), 3);
        ASSERT_GE(g.RowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(g.Cells(c, r), label(c, r)) << c << "," << r;
    }
    // A grid shaped as the source, without its texts.
    static void shapeLike(TExStringGrid &g)
    {
        g.setColCount(3);
        g.setRowCount(3);
        g.setFixedCols(1);
        g.setFixedRows(1);
        g.setOptions(g.Options() | goEditing);
    }
};

TEST_F(ExportRoundTrip, SavingStartsWithTheFixedCells)
{
    EXPECT_TRUE(grid.SaveFixedCells());
    EXPECT_TRUE(grid.Appearance().FitCellsInGrid);
    EXPECT_EQ(grid.SaveStartCol(), 0);
    EXPECT_EQ(grid.SaveStartRow(), 0);
}

TEST_F(ExportRoundTrip, CsvXmlHtmlAndTheClipboardKeepTheHeaders)
{
    grid.SaveToCSV(path("g.csv"));
    TExStringGrid csv;
    shapeLike(csv);
    csv.LoadFromCSV(path("g.csv"));
    expectLabels(csv, "csv");

    grid.SaveToXML(path("g.xml"), QStringLiteral("L"), QStringLiteral("R"), nullptr, true);
    TExStringGrid xml;
    shapeLike(xml);
    xml.LoadFromXML(path("g.xml"), false, false);
    expectLabels(xml, "xml");

    grid.SaveToHTML(path("g.html"));
    const QByteArray html = bytesOf(path("g.html"));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(html.contains(label(c, r).toUtf8())) << c << "," << r;

    // The clipboard takes the headers along; a paste writes them only into
    // a grid whose every cell takes a paste, fixed cells being no editable
    // ones.
    grid.CopyToClipBoard();
    TExStringGrid pasted;
    shapeLike(pasted);
    pasted.PasteFromClipboard();
    EXPECT_EQ(pasted.Cells(1, 0), QString());
    EXPECT_EQ(pasted.Cells(1, 1), label(1, 1));
    pasted.changeNavigation([](TNavigation &n) { n.AllowClipboardAlways = true; });
    pasted.PasteFromClipboard();
    expectLabels(pasted, "pasted");
}

TEST_F(ExportRoundTrip, RichTextLeavesAsItsTextUnlessAskedForRtf)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b bold} and plain\r\n}");
    grid.setCells(1, 1, rtf);
    grid.SaveToCSV(path("r.csv"));
    TExStringGrid plain;
    shapeLike(plain);
    plain.LoadFromCSV(path("r.csv"));
    EXPECT_EQ(plain.Cells(1, 1), QStringLiteral("bold and plain"));

    grid.setSaveWithRTF(true);
    grid.SaveToCSV(path("r.csv"));
    TExStringGrid rich;
    shapeLike(rich);
    rich.LoadFromCSV(path("r.csv"));
    EXPECT_EQ(rich.Cells(1, 1), QStringLiteral("{\\rtf1\\ansi {\\b bold} and plain}"));
}

} // namespace
