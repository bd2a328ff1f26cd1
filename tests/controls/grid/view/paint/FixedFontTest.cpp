// The fixed cells' own font: painted in, printed in with the display fonts,
// scaled with the form and kept in the look file.
#include "../ViewFixture.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"

#include "platform/print/RecordingPrinter.h"

#include <QTemporaryDir>

using namespace controls;
using namespace viewtest;

namespace {

// TColor keeps red in its low byte, so this picks strongly red pixels, which mark text in the red
// fixed font.
bool red(TColor c) { return (c & 0xFF) > 180 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90; }

// Every cell holds "WWW" and the fixed font is red, so red ink shows where the fixed font was
// used.
struct FixedFontTest : ViewTest {
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColCount(3);
        grid.setRowCount(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setCells(c, r, QStringLiteral("WWW"));
        grid.FixedFont().setColor(platform::clRed);
    }
};

} // namespace

TEST_F(FixedFontTest, ANewGridsFixedFontIsBoldTahoma)
{
    TExStringGrid fresh;
    EXPECT_EQ(fresh.FixedFont().Name(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(fresh.FixedFont().Style().bold);
    EXPECT_FALSE(fresh.Font().Style().bold);
}

TEST_F(FixedFontTest, FixedCellsPaintInTheFixedFontAndNormalCellsDoNot)
{
    const QImage image = paint();
    EXPECT_FALSE(boxOf(image, cell(1, 0), red).isEmpty()) << "the fixed row";
    EXPECT_FALSE(boxOf(image, cell(0, 1), red).isEmpty()) << "the fixed column";
    EXPECT_TRUE(boxOf(image, cell(1, 1), red).isEmpty()) << "a normal cell";
}

TEST_F(FixedFontTest, PrintingWithTheDisplayFontsTakesTheFixedFont)
{
    // The recording printer has a 559x794 page at 96 dpi and keeps the printed pages as images.
    platform::TRecordingPrinter printer({559, 794}, 96);
    grid.Printing().setPrinter(&printer);
    grid.PrintSettings().UseDisplayFont = true;
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    const QImage page = printer.Pages.front();
    const QRect whole(0, 0, page.width(), page.height());
    // The whole first page is searched, since only the presence of fixed-font ink matters.
    EXPECT_FALSE(boxOf(page, platform::fromQRect(whole), red).isEmpty());
    grid.PrintSettings().UseDisplayFont = false;
    grid.Printing().Print();
    EXPECT_TRUE(boxOf(printer.Pages.front(), platform::fromQRect(whole), red).isEmpty()) << "the print fonts instead";
}

TEST_F(FixedFontTest, TheFormsScalingReachesTheFixedFontUnlessMEqualsD)
{
    grid.FixedFont().setSize(8);
    grid.ActiveCellFont().setSize(8);
    grid.Font().setSize(8);
    // Equal M and D leave the size at 8. At 120 over 96, 8 * 120 / 96 gives 10, and the active
    // cell font scales the same way.
    grid.GridChangeScale(96, 96);
    EXPECT_EQ(grid.FixedFont().Size(), 8);
    grid.GridChangeScale(120, 96);
    EXPECT_EQ(grid.FixedFont().Size(), 10);
    EXPECT_EQ(grid.ActiveCellFont().Size(), 10);
}

TEST_F(FixedFontTest, TheLookFileKeepsTheFixedFont)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("look.txt"));
    grid.FixedFont().setName(QStringLiteral("Courier New"));
    grid.FixedFont().setSize(12);
    // Saving and loading through a file in a temporary directory checks that name, size, colour
    // and boldness of the fixed font survive the round trip.
    grid.SaveVisualProps(file);
    TExStringGrid other;
    other.LoadVisualProps(file);
    EXPECT_EQ(other.FixedFont().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(other.FixedFont().Size(), 12);
    EXPECT_EQ(other.FixedFont().Color(), platform::clRed);
    EXPECT_TRUE(other.FixedFont().Style().bold);
    EXPECT_NE(other.Font().Name(), QStringLiteral("Courier New")) << "the grid's own font stays";
}

TEST_F(FixedFontTest, ACellsEmptyFontStyleLeavesTheFixedFontBold)
{
    // An empty style leaves the measured width unchanged, so the cell still uses the bold fixed
    // font; an italic, non-bold style changes the width.
    const platform::TSize before = grid.GetCellTextSize(0, 1);
    grid.setFontStyles(0, 1, platform::FontStyle{}); // the cell gets properties, with no style
    EXPECT_EQ(grid.GetCellTextSize(0, 1).cx, before.cx);
    grid.setFontStyles(0, 2, platform::FontStyle{.bold = false, .italic = true});
    EXPECT_NE(grid.GetCellTextSize(0, 2).cx, before.cx) << "a style of its own still counts";
}
