// Cell graphics, rich text and mini-HTML on paper: read from the pixels of
// pages a recording printer kept.
#include "../NamedPictures.h"

#include "controls/base/IntList.h"
#include "controls/base/paint/FilePicture.h"
#include "controls/grid/model/ExCGrid.h"
#include "controls/grid/model/GridAppearance.h"
#include "controls/grid/model/GridCellPainter.h"
#include "controls/grid/model/PrintSettings.h"
#include "controls/grid/view/print/GridPrinting.h"
#include "platform/draw/ImageList.h"
#include "platform/print/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>

#include <functional>

using namespace controls;
using platform::TRecordingPrinter;

namespace {

// The printer's resolution; a size given in screen pixels reaches the page multiplied by kDpi /
// 96, which is 1.5625 here.
constexpr int kDpi = 150;
// Opaque red in ARGB, filled into every test picture, icon and image-list image so that reddish
// finds them on paper.
constexpr QRgb kRed = 0xFFFF0000;

// A5 at 150 dpi.
QSize a5At150Dpi() { return {874, 1240}; }

// A count of matching pixels and the box around them; a page with no match leaves count 0 and a
// null box whose width and height are 0.
struct Ink {
    int count = 0;
    QRect box;
};

// The pixels near a colour on a page and the box around them.
Ink inkOf(const QImage &page, const std::function<bool(QRgb)> &match)
{
    // Every pixel is visited, so the box is the exact hull of all matches wherever they lie on the
    // page.
    Ink ink;
    for (int y = 0; y < page.height(); ++y) {
        // Reading the scan line as QRgb needs a 32-bit image, which is why each caller converts
        // the page to Format_ARGB32 first.
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (match(line[x])) {
                ++ink.count;
                // Uniting a null QRect with another yields the other, so the first match sets the
                // box and later ones widen it.
                ink.box |= QRect(x, y, 1, 1);
            }
    }
    return ink;
}

// Loose thresholds so that the antialiased edges of a red fill still count; darkInk takes grey
// below 128, which covers black text and dark graphics.
bool reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool darkInk(QRgb c) { return qGray(c) < 128; }

// ARGB32 images filled with one colour, the source of the red pictures, icon and image-list entry.
QImage solid(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A cell painter that fills the whole rectangle it is given with red; being no background, it is
// drawn as the cell's graphic, and its 30 x 12 size is what it reports.
class RedPainter : public TInterfacedPersistent, public IGridCellPainter {
public:
    void Draw(platform::TCanvas &Canvas, const platform::TRect &R, int, int, bool, TExStringGrid *) override
    {
        Canvas.Brush().setColor(platform::clRed);
        Canvas.FillRect(R);
    }
    int GetWidth() override { return 30; }
    int GetHeight() override { return 12; }
    bool IsBackground() override { return false; }
};

// Each test prints a 3 x 3 grid with no borders and PrintGraphics on to a recording A5 printer at
// 150 dpi; the image list's one red 16 x 16 image at index 0 serves the image-list, data-image,
// multi-image and mini-HTML idx:0 cases.
struct PrintedGraphicsTest : testing::Test {
    TExStringGrid grid;
    TRecordingPrinter printer{a5At150Dpi(), kDpi};
    QTemporaryDir dir;
    QImage picture = solid({96, 48}, kRed);
    QIcon icon{QPixmap::fromImage(solid({16, 16}, kRed))};
    platform::TImageList images{16, 16};
    TFilePicture file;
    RedPainter painter;
    QStringList radioItems{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};

    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setCells(c, r, QStringLiteral("c%1").arg(c));
        grid.Printing().setPrinter(&printer);
        grid.PrintSettings().Borders = pbNoborder;
        grid.PrintSettings().PrintGraphics = true;
        images.Add(QPixmap::fromImage(solid({16, 16}, kRed)));
        grid.setGridImages(&images);
    }
    // Prints the grid and returns its first page as ARGB32; when nothing was printed the
    // expectation fails and an empty image is returned, in which inkOf finds nothing.
    QImage page()
    {
        grid.Printing().Print();
        EXPECT_FALSE(printer.Pages.empty());
        return printer.Pages.empty() ? QImage() : printer.Pages.front().convertToFormat(QImage::Format_ARGB32);
    }
};

// A graphic placed on cell (1, 1) by add; red picks reddish as the matcher, otherwise darkInk.
struct GraphicCase {
    const char *name;
    std::function<void(PrintedGraphicsTest &)> add;
    // The graphic has red in it; the others show as dark ink.
    bool red;
};

} // namespace

TEST_F(PrintedGraphicsTest, EachGraphicKindPrintsOnlyWithPrintGraphics)
{
    // The xp progress bar, the button and the radio group are counted as dark ink rather than red.
    const GraphicCase cases[] = {
        {"progress",
         [](auto &t) {
             t.grid.AddProgress(1, 1, platform::clRed, platform::clWhite);
             t.grid.setCells(1, 1, QStringLiteral("50"));
         },
         true},
        {"progress pie", [](auto &t) { t.grid.AddProgressPie(1, 1, platform::clRed, 60); }, true},
        {"xp progress",
         [](auto &t) {
             // The appearance is copied, its gradient turned off and set back on the grid before
             // the bar is added.
             TGridProgressAppearance progress = t.grid.Appearance().ProgressAppearance;
             progress.ShowGradient = false;
             t.grid.setProgressAppearance(progress);
             t.grid.AddExProgress(1, 1, 0, 100);
             t.grid.setCells(1, 1, QStringLiteral("80"));
         },
         false},
        {"icon", [](auto &t) { t.grid.AddIcon(1, 1, &t.icon, haLeft, vaTop); }, true},
        {"bitmap", [](auto &t) { t.grid.AddBitmap(1, 1, &t.picture, false, haLeft, vaTop); }, true},
        {"picture", [](auto &t) { t.grid.AddPicture(1, 1, &t.picture, false, noStretch, 0, haLeft, vaTop); }, true},
        {"file picture",
         [](auto &t) {
             const QString name = t.dir.filePath(QStringLiteral("red.png"));
             ASSERT_TRUE(t.picture.save(name));
             t.file.setFilename(name);
             t.grid.AddFilePicture(1, 1, &t.file, false, noStretch, 0, haLeft, vaTop);
         },
         true},
        {"image list", [](auto &t) { t.grid.AddImageIdx(1, 1, 0, haLeft, vaTop); }, true},
        {"data image",
         [](auto &t) {
             t.grid.AddDataImage(1, 1, 0, haLeft, vaTop);
             t.grid.setCells(1, 1, QStringLiteral("0"));
         },
         true},
        {"multi image",
         [](auto &t) {
             t.grid.AddMultiImage(1, 1, 1, haLeft, vaTop);
             t.grid.CellImages(1, 1)->Add(0);
             t.grid.CellImages(1, 1)->Add(0);
         },
         true},
        {"painter", [](auto &t) { t.grid.AddInterfacedCell(1, 1, &t.painter); }, true},
        {"button",
         [](auto &t) {
             // The cell is emptied so that only the button's caption adds dark ink, and the column
             // is widened to 90 so that the 80-pixel button fits in it.
             t.grid.setCells(1, 1, QString());
             t.grid.setColWidths(1, 90);
             t.grid.AddButton(1, 1, 80, 18, QStringLiteral("WWWW"), haLeft, vaTop);
         },
         false},
        {"radio group",
         [](auto &t) {
             // Emptied for the same reason: only the radio items' text and circles count as dark
             // ink.
             t.grid.setCells(1, 1, QString());
             t.grid.AddRadio(1, 1, 0, 1, &t.radioItems);
         },
         false},
    };
    // Each case prints three times: a baseline with the cell's plain text, the graphic added with
    // PrintGraphics off, and then with it on; a margin of 40 pixels absorbs small differences such
    // as a value printed as text.
    for (const GraphicCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change the cell's text, so it is set back before each baseline.
        grid.setCells(1, 1, QStringLiteral("c1"));
        grid.PrintSettings().PrintGraphics = false;
        const int before = inkOf(page(), c.red ? reddish : darkInk).count;
        c.add(*this);
        const int without = inkOf(page(), c.red ? reddish : darkInk).count;
        grid.PrintSettings().PrintGraphics = true;
        const int with = inkOf(page(), c.red ? reddish : darkInk).count;
        // Taking the graphic off leaves cell (1, 1) bare for the next case.
        grid.RemoveCellGraphic(1, 1);
        EXPECT_LE(without, before + 40) << "without PrintGraphics the graphic stays off the page";
        EXPECT_GT(with, without + 40) << "the graphic is on the page";
    }
}

TEST_F(PrintedGraphicsTest, APictureKeepsItsPhysicalSizeAtThePrintersResolution)
{
    // 96 x 48 screen pixels are 1 x 0.5 inch: 150 x 75 pixels at 150 dpi.
    grid.setColWidths(1, 120);
    // The cell is made larger than the picture so that the picture is not clipped; the 3-pixel
    // tolerance below covers rounding of the 1.5625 scale.
    grid.setRowHeights(1, 60);
    grid.AddPicture(1, 1, &picture, false, noStretch, 0, haLeft, vaTop);
    const Ink ink = inkOf(page(), reddish);
    EXPECT_NEAR(ink.box.width(), 150, 3);
    EXPECT_NEAR(ink.box.height(), 75, 3);
}

TEST_F(PrintedGraphicsTest, AProgressBarFillsItsShareOfTheCell)
{
    grid.AddProgress(1, 1, platform::clRed, platform::clWhite);
    grid.setCells(1, 1, QStringLiteral("50"));
    // With 50 the red box should be about half as wide as with 100: for example 0.5 ± 0.08 of the
    // full bar's width.
    const Ink half = inkOf(page(), reddish);
    grid.setCells(1, 1, QStringLiteral("100"));
    const Ink whole = inkOf(page(), reddish);
    // Guards the division below against a whole bar that left no red.
    ASSERT_GT(whole.count, 0);
    EXPECT_NEAR(double(half.box.width()) / whole.box.width(), 0.5, 0.08);
}

TEST(PrintCellContentSizeTest, PicturesAreFittedAndDividedByTheScale)
{
    TExStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    QImage picture = solid({200, 100}, kRed);
    grid.AddPicture(1, 1, &picture, false, ShrinkWithAspectRatio, 0, haLeft, vaTop);
    platform::TPoint size;
    // A 200 x 100 picture shrunk with its aspect ratio into 100 x 100 becomes 100 x 50, and
    // dividing by the scale of 2.0 gives 50 x 25.
    grid.PrintCellContentSize(1, 1, size, 2.0, 100, 100);
    EXPECT_EQ(size.X, 50) << "fitted to 100 x 50, then halved";
    EXPECT_EQ(size.Y, 25);
    grid.AddProgressPie(0, 0, platform::clRed, 10);
    // A progress pie asked at scale 1.0 reports a width of 20.
    grid.PrintCellContentSize(0, 0, size, 1.0, 100, 100);
    EXPECT_EQ(size.X, 20);
    grid.setRowCount(4);
    grid.AddNode(1, 1);
    // After AddNode(1, 1) the size asked of cell (0, 1) is 20 x 20.
    grid.PrintCellContentSize(0, 1, size, 1.0, 100, 100);
    EXPECT_EQ(size.X, 20);
    EXPECT_EQ(size.Y, 20);
}

// A descendant that prints every graphic at half its size.
struct HalfGraphicsGrid : TExStringGrid {
    void PrintCellContentSize(int ACol, int ARow, platform::TPoint &Size, double Scale, int AvailWidth,
                              int AvailHeight) override
    {
        // The base size is halved afterwards; the next test checks that printing goes by this
        // override and not by the base method.
        TExStringGrid::PrintCellContentSize(ACol, ARow, Size, Scale, AvailWidth, AvailHeight);
        Size.X /= 2;
        Size.Y /= 2;
    }
};

TEST(PrintCellContentSizeTest, ADescendantsSizeIsTheSizePrinted)
{
    HalfGraphicsGrid grid;
    TRecordingPrinter printer{a5At150Dpi(), kDpi};
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setColWidths(1, 120);
    grid.setRowHeights(1, 60);
    grid.Printing().setPrinter(&printer);
    grid.PrintSettings().Borders = pbNoborder;
    grid.PrintSettings().PrintGraphics = true;
    QImage picture = solid({96, 48}, kRed);
    grid.AddPicture(1, 1, &picture, false, noStretch, 0, haLeft, vaTop);
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    // 96 x 48 screen pixels print as 150 x 75 at 150 dpi; half of that here.
    const Ink ink = inkOf(printer.Pages.front().convertToFormat(QImage::Format_ARGB32), reddish);
    // Half of 150 x 75: 75 wide and 37 high, the height truncated by the integer division.
    EXPECT_NEAR(ink.box.width(), 75, 3);
    EXPECT_NEAR(ink.box.height(), 37, 3);
}

TEST_F(PrintedGraphicsTest, RichTextPrintsInItsOwnColours)
{
    // The colour table's first entry is red, so \cf1 prints "RED RED RED" in red and \cf0 switches
    // back to the default colour for " black".
    grid.setCells(1, 1, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RED RED RED\\cf0  black}"));
    const QImage printed = page();
    EXPECT_GT(inkOf(printed, reddish).count, 40) << "the red run is red on paper";
    EXPECT_GT(inkOf(printed, darkInk).count, 40);
}

TEST_F(PrintedGraphicsTest, MiniHtmlPrintsAsWideAsThePlainTextAtThePrintersResolution)
{
    // With the display font off, both prints use the print settings' font, and the cleared cells
    // leave only the words as dark ink.
    grid.PrintSettings().UseDisplayFont = false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCells(c, r, QString());
    const QString words = QStringLiteral("Measured words on paper");
    grid.setCells(1, 1, words);
    const Ink plain = inkOf(page(), darkInk);
    // The same words in a black font tag should ink the same box: width within 3 % and height
    // within 15 % of the plain text.
    grid.setCells(1, 1, QStringLiteral("<font color=\"clBlack\">") + words + QStringLiteral("</font>"));
    const Ink html = inkOf(page(), darkInk);
    ASSERT_GT(plain.box.width(), 0);
    EXPECT_NEAR(double(html.box.width()) / plain.box.width(), 1.0, 0.03);
    EXPECT_NEAR(double(html.box.height()) / plain.box.height(), 1.0, 0.15);
}

// Mini-HTML pictures reach the paper at their physical size: an image of
// GridImages by index and a named picture of the PictureContainer.
TEST_F(PrintedGraphicsTest, MiniHtmlPicturesPrintFromTheGridImagesAndThePictureContainer)
{
    // Matches the blue of the named picture, as reddish matches the image list's red image.
    const auto bluish = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
    TPictureContainer pictures;
    ASSERT_TRUE(viewtest::addNamedPicture(pictures, QStringLiteral("Logo"), {24, 12}, qRgb(0, 0, 255)));
    grid.setColWidths(1, 120);
    grid.setCells(1, 1, QStringLiteral(R"(<IMG src="idx:0"> and <IMG src="Logo">)"));

    // The grid has no picture container yet, so the named picture must leave no blue.
    const Ink before = inkOf(page(), bluish);
    EXPECT_EQ(before.count, 0) << "no named picture without a container";
    grid.setPictureContainer(&pictures);
    const QImage printed = page();
    // The container is a local of this test while the grid outlives it, so the grid's pointer is
    // cleared before the container goes.
    grid.setPictureContainer(nullptr);
    const Ink red = inkOf(printed, reddish);
    const Ink blue = inkOf(printed, bluish);
    // 150 / 96 = 1.5625: the 16 x 16 image should ink about 25 x 25, and the 24 x 12 picture about
    // 37.5 x 18.75.
    const double scale = kDpi / 96.0;
    EXPECT_NEAR(red.box.width(), 16 * scale, 2.0) << "the image list's image";
    EXPECT_NEAR(red.box.height(), 16 * scale, 2.0);
    EXPECT_NEAR(blue.box.width(), 24 * scale, 2.0) << "the named picture";
    EXPECT_NEAR(blue.box.height(), 12 * scale, 2.0);
    // idx:0 comes first in the text, so the red image lies wholly left of the blue picture.
    EXPECT_LT(red.box.right(), blue.box.left()) << "in the order of the text";
}

TEST(ColumnGridPrintTest, TheColumnsPrintSettingsAndTheBorderEventReachThePage)
{
    TExColumnGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCells(c, r, QStringLiteral("WWWW"));
    TRecordingPrinter printer{a5At150Dpi(), kDpi};
    grid.Printing().setPrinter(&printer);
    grid.PrintSettings().Borders = pbNoborder;
    TGridColumnItem *item = grid.Columns()[1];
    item->PrintColor = platform::clRed;
    // Clearing all of the column's borders first leaves only the bottom one set.
    item->PrintBorders.reset();
    item->PrintBorders.set(cbBottom);
    // 0x00FF00 is pure green whichever way round red and blue are stored, so the green matcher
    // below finds the line.
    item->PrintBorderPen.setColor(0x00FF00);
    QList<std::pair<int, int>> asked;
    grid.Printing().OnGetCellPrintBorder = [&](TExStringGrid *, int col, int row, platform::TPen &pen,
                                               TCellBorders &borders) {
        asked.append({col, row});
        if (col == 1 && row == 1) {
            EXPECT_TRUE(borders.test(cbBottom)) << "the column's borders come first";
            EXPECT_EQ(pen.Color(), 0x00FF00);
        }
    };
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    EXPECT_TRUE(asked.contains(std::pair{1, 1})) << "the event hears the column's cells";
    // Nine calls are expected for the 3 x 3 cells, the fixed cells included.
    EXPECT_EQ(asked.size(), 9);
    const QImage page = printer.Pages.front().convertToFormat(QImage::Format_ARGB32);
    const Ink fill = inkOf(page, reddish);
    EXPECT_GT(fill.count, 500) << "the column's print colour fills its normal cells";
    const Ink line = inkOf(page, [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60; });
    EXPECT_GT(line.count, 20) << "the column's print border";
    // The green line overlaps the red fill horizontally, that is, it lies within column 1's span.
    EXPECT_LE(line.box.left(), fill.box.right());
    EXPECT_GE(line.box.right(), fill.box.left());
}

TEST_F(PrintedGraphicsTest, APrintedProgressBarStandsInForItsValue)
{
    // "88" and "088" are the same value: written beside the bar as well,
    // the pages would differ.
    grid.AddProgress(1, 1, platform::clRed, platform::clWhite);
    // 88 and 088 stand for the same value, so with the bar alone on paper the two pages must be
    // pixel for pixel equal.
    grid.setCells(1, 1, QStringLiteral("88"));
    const QImage once = page();
    grid.setCells(1, 1, QStringLiteral("088"));
    EXPECT_EQ(page(), once);
    EXPECT_GT(inkOf(once, reddish).count, 40);
    grid.PrintSettings().PrintGraphics = false;
    // Without graphics the value is written as text, so the page differs from the page with the
    // bar.
    EXPECT_NE(page(), once) << "without the bar its value is printed as text";
}

TEST(PrintedPieTest, APieIsFilledToItsShareAtAHighResolution)
{
    // At 300 dpi the pie is drawn at three times its screen size; its fill
    // must still cover its share, not leak or stay empty.
    TExStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setRowHeights(1, 40);
    // A5 at 300 dpi: 1748 x 2480 pixels.
    TRecordingPrinter printer{{1748, 2480}, 300};
    grid.Printing().setPrinter(&printer);
    grid.PrintSettings().Borders = pbNoborder;
    grid.PrintSettings().PrintGraphics = true;
    grid.AddProgressPie(1, 1, platform::clRed, 50);
    grid.Printing().Print();
    ASSERT_FALSE(printer.Pages.empty());
    const Ink half = inkOf(printer.Pages.front().convertToFormat(QImage::Format_ARGB32), reddish);
    // 20 screen pixels are 62 pixels at 300 dpi: half a disc of radius 31
    // is about 1500 pixels.
    EXPECT_GT(half.count, 1000);
    // An upper bound that an overflowing fill would pass, just as the lower bound catches an empty
    // pie.
    EXPECT_LT(half.count, 2200);
}

namespace {

// A nested node prints its glyph as far right of its outer node's as the
// screen draws it.
TEST_F(PrintedGraphicsTest, ANestedNodePrintsIndentedAsOnTheScreen)
{
    // Eight cleared rows, so that only the node glyphs, drawn in red, make red ink; column 0 is
    // widened to 60 to hold both indents.
    grid.setRowCount(8);
    grid.setColWidths(0, 60);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCells(c, r, QString());
    grid.AddNode(1, 6);
    grid.AddNode(2, 3);
    // The nested node must be indented further than the outer one, or the comparison below says
    // nothing.
    ASSERT_GT(grid.RowNodeIndent(2), grid.RowNodeIndent(1));
    grid.CellNode().NodeColor = platform::clRed;
    const QImage printed = page();
    // The two glyphs, by their rows on the page.
    const Ink all = inkOf(printed, reddish);
    ASSERT_GT(all.count, 0);
    // The page is split at the vertical centre of all the red ink: the top part holds the outer
    // glyph and the bottom part the nested one.
    const int midY = all.box.center().y();
    const Ink outer = inkOf(printed.copy(0, 0, printed.width(), midY), reddish);
    const Ink inner = inkOf(printed.copy(0, midY, printed.width(), printed.height() - midY), reddish);
    ASSERT_GT(outer.count, 0);
    ASSERT_GT(inner.count, 0);
    const double L = kDpi / 96.0;
    // The screen's indent difference scaled to the printer, with a tolerance of 3 * L (about 4.7
    // pixels).
    const int expected = int((grid.RowNodeIndent(2) - grid.RowNodeIndent(1)) * L);
    EXPECT_NEAR(inner.box.left() - outer.box.left(), expected, 3 * L);
}

// On paper a fixed cell keeps its own colour whatever graphic it holds
// (the screen shows the fixed colour under a check box); a look whose
// gradient covers the fixed cells covers it there too.
TEST_F(PrintedGraphicsTest, AFixedCellWithAGraphicPrintsInItsOwnColour)
{
    // red tells whether the look is expected to fill the fixed cell with its own red (glClassic)
    // or to cover it with its gradient (glFenlo).
    struct Case {
        TGridLook look;
        bool red;
    };
    for (const Case c : {Case{glClassic, true}, Case{glFenlo, false}}) {
        SCOPED_TRACE(int(c.look));
        grid.setLook(c.look);
        // A grey fixed colour with the fixed cell (0, 1) set to red and holding a check box, so
        // that any red on the page comes from the cell's own colour.
        grid.setFixedColor(0xC0C0C0);
        grid.setColors(0, 1, platform::clRed);
        grid.AddCheckBox(0, 1, false, false);
        const Ink red = inkOf(page(), reddish);
        // The recorded pages are emptied before the next look prints.
        printer.Pages.clear();
        if (c.red)
            EXPECT_GT(red.count, 200) << "the cell's own colour fills it";
        else
            EXPECT_EQ(red.count, 0);
    }
}

} // namespace
