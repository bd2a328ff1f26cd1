// The cell painter on offscreen images: geometry, the glXP fixed cells,
// selection and colour cases, and painting that never raises.
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "controls/base/html/PictureContainer.h"
#include "controls/base/paint/ColorSteps.h"
#include "platform/draw/ImageList.h"

#include <QBuffer>
#include <QPixmap>
#include <QScrollBar>

using namespace controls;
using namespace viewtest;

namespace {

TEST_F(ViewTest, TextStartsAtTheOffsetInsideTheLines)
{
    grid.setCells(2, 2, QStringLiteral("H"));
    const QImage image = paint();
    const TRect r = cell(2, 2);
    // Trimming the cell's last column and row keeps the grid lines, which the fixed-cell test
    // finds at Right - 1 and Bottom - 1, out of the dark-pixel search.
    const QRect text = darkBox(image, platform::Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    ASSERT_FALSE(text.isEmpty());
    // One pixel of line width, then XYOffset (2, 2); the glyph's own bearing
    // adds at most a pixel or two.
    EXPECT_GE(text.left(), r.Left + 3);
    EXPECT_LE(text.left(), r.Left + 5);
    EXPECT_GE(text.top(), r.Top + 3);
}

TEST_F(ViewTest, GlXPFixedCellIsAWhiteToButtonFaceGradientWithEdgeLines)
{
    // The pixel checks below assume the default look is glXP; with another look they would test a
    // different drawing.
    ASSERT_EQ(grid.Appearance().Look, glXP);
    grid.setBorderSingle(false); // the window's border ring would cover the cells' outer pixels
    const QImage image = paint();
    const TRect r = cell(2, 0); // a fixed-row cell
    const TColor face = platform::ColorToRGB(platform::clBtnFace);
    // Sampling the middle column keeps the left and right edge lines out of the gradient checks.
    const int x = (r.Left + r.Right) / 2;
    EXPECT_EQ(at(image, x, r.Top), platform::clWhite) << "the white top line";
    EXPECT_EQ(at(image, r.Left, (r.Top + r.Bottom) / 2), platform::clWhite) << "the white left line";
    // The row just above the grid line is the button face at half intensity, as HalveColor gives
    // it.
    EXPECT_EQ(at(image, x, r.Bottom - 2), HalveColor(face)) << "the half-intensity bottom line";
    EXPECT_EQ(at(image, x, r.Bottom - 1), 0x808080) << "the fixed grid line";
    EXPECT_EQ(at(image, r.Right - 1, (r.Top + r.Bottom) / 2), 0x808080) << "the fixed grid line";
    // Only the red channel is checked, and it may sit a step or two below full white on the first
    // gradient row.
    EXPECT_GE(platform::GetRValue(at(image, x, r.Top + 1)), 0xFD) << "the gradient starts white";
    EXPECT_EQ(at(image, x, r.Bottom - 3), face) << "and ends in the button face";
    // Top to bottom every channel falls, never rises.
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y) {
        const TColor above = at(image, x, y - 1);
        const TColor here = at(image, x, y);
        EXPECT_LE(platform::GetRValue(here), platform::GetRValue(above)) << y;
        EXPECT_LE(platform::GetBValue(here), platform::GetBValue(above)) << y;
    }
    // A pixel near the right edge matches the middle one on the same row, so the colour changes
    // only from top to bottom.
    EXPECT_EQ(at(image, x, r.Top + 5), at(image, r.Right - 4, r.Top + 5)) << "vertical only";
}

TEST_F(ViewTest, RowSelectPaintsTheCurrentRowInTheSelectionColour)
{
    // Options are ORed so goRowSelect is added and the other options stay.
    grid.setOptions(grid.Options() | goRowSelect);
    grid.setRow(3);
    grid.setCells(2, 3, QStringLiteral("M"));
    const QImage image = paint();
    // Column 0 is the fixed column, so the loop starts at 1; a column reaching past the widget's
    // width is not checked, since it is only partly painted.
    for (int c = 1; c < grid.ColCount(); ++c) {
        const TRect r = cell(c, 3);
        if (r.Right > grid.width())
            break;
        EXPECT_EQ(at(image, r.Left + 1, r.Top + 1), 0xEACAB6) << c;
        // Near the bottom-right corner a focus frame would show; the same fill there as at the
        // top-left means none is drawn.
        EXPECT_EQ(at(image, r.Right - 3, r.Bottom - 3), 0xEACAB6) << c << ": no focus frame";
    }
    const QRect text = darkBox(image, cell(2, 3));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(boxOf(image, cell(2, 3), [](TColor c) { return c == 0; }).isEmpty()) << "text in colour 0";
    // The cell one row below keeps the window colour, so only the current row takes the selection
    // fill.
    EXPECT_EQ(at(image, cell(2, 4).Left + 1, cell(2, 4).Top + 1), platform::ColorToRGB(platform::clWindow));
}

TEST_F(ViewTest, ColourCases)
{
    // Each case starts from a fresh grid, applies set to it, and samples the pixel at (Right - 4,
    // Top + 4). That point is away from the left-aligned text and from the edge lines.
    struct Case {
        const char *what;
        int col, row;
        std::function<void(TExStringGrid &)> set;
        TColor expected;
    };
    // ColorToRGB turns the system colour into the RGB value that a painted pixel holds.
    const TColor window = platform::ColorToRGB(platform::clWindow);
    // Together the cases fix precedence: selection beats a cell's own colour, and a check box
    // keeps the fixed colour in a fixed cell but not in a normal one.
    const Case cases[] = {
        {"plain cell", 2, 2, [](TExStringGrid &) {}, window},
        {"own colour", 2, 2, [](TExStringGrid &g) { g.setColors(2, 2, 0x00FF00); }, 0x00FF00},
        {"grid colour", 2, 2, [](TExStringGrid &g) { g.setColor(0x123456); }, 0x123456},
        {"selected cell", 2, 2, [](TExStringGrid &g) { g.SelectRange(2, 3, 2, 2); }, 0xEACAB6},
        {"selected own colour", 2, 2,
         [](TExStringGrid &g) {
             g.setColors(2, 2, 0x00FF00);
             g.SelectRange(2, 3, 2, 2);
         },
         0xEACAB6},
        {"other selection colour", 2, 2,
         [](TExStringGrid &g) {
             g.setSelectionColor(0x0000FF);
             g.SelectRange(2, 3, 2, 2);
         },
         0x0000FF},
        {"classic fixed cell", 2, 0,
         [](TExStringGrid &g) {
             // glClassic fills fixed cells flat in FixedColor, where glXP would paint its
             // gradient.
             g.setLook(glClassic);
             g.setFixedColor(0x224466);
         },
         0x224466},
        {"fixed cell of text in its own colour", 0, 2,
         [](TExStringGrid &g) {
             g.setLook(glClassic);
             g.setFixedColor(0x224466);
             g.setColors(0, 2, 0x00FF00);
         },
         0x00FF00},
        {"fixed cell with a check box keeps the fixed colour", 0, 2,
         [](TExStringGrid &g) {
             g.setLook(glClassic);
             g.setFixedColor(0x224466);
             g.setColors(0, 2, 0x00FF00);
             g.AddCheckBox(0, 2, false, false);
         },
         0x224466},
        {"cell with a check box in its own colour", 2, 2,
         [](TExStringGrid &g) {
             g.setColors(2, 2, 0x00FF00);
             g.AddCheckBox(2, 2, false, false);
         },
         0x00FF00},
        {"active cell marking in a flat grid", 0, 1,
         [](TExStringGrid &g) {
             // Cell (0, 1) is the fixed cell of the current row; ColorTo set to clNone gives a
             // solid fill instead of a gradient.
             g.setFlat(true);
             g.setActiveCellShow(true);
             g.setActiveCellColor(0x3366CC);
             g.setActiveCellColorTo(platform::clNone);
         },
         0x3366CC},
        {"modified marker", 0, 3,
         [](TExStringGrid &g) {
             // With ShowModified enabled, the fixed cell of a row marked modified is expected in
             // 0x00FFFF, though this case sets no colour.
             g.ShowModified().Enabled = true;
             g.setRowModified(3, true);
         },
         0x00FFFF},
    };
    for (const Case &c : cases) {
        // A new grid per case keeps settings from one case out of the next; ssNone keeps scroll
        // bars off the cells.
        TExStringGrid g;
        g.setScrollBars(ssNone);
        g.resize(400, 250);
        c.set(g);
        const QImage image = g.paintToImage();
        const TRect r = g.CellRect(c.col, c.row);
        EXPECT_EQ(at(image, r.Right - 4, r.Top + 4), c.expected) << c.what;
    }
}

// A grid whose mouse is over a row, without moving a mouse.
struct HoveredGrid : TExStringGrid {
    // Writing the hover row field directly gives painting a hovered row without sending mouse
    // events.
    void hoverOver(int ARow) { FHoverRowIdx = ARow; }
};

TEST(HoverRowPaint, TheHoverRowCoversItsFixedCellOnlyWhenAskedAndThenNoLookPaintsOverIt)
{
    // Both passes hover row 3; only the second adds hcFixed to the hover cells.
    for (const bool withFixed : {false, true}) {
        HoveredGrid g;
        g.setScrollBars(ssNone);
        g.resize(400, 250);
        ASSERT_EQ(g.Appearance().Look, glXP);
        g.setBorderSingle(false); // the window's border ring would cover the cells' outer pixels
        g.setHoverRow(true);
        g.setHoverRowColor(0x22AA44);
        // clNone as the end colour makes the hover fill solid, so one pixel value can be compared.
        g.setHoverRowColorTo(platform::clNone);
        if (withFixed)
            g.setHoverRowCells({hcNormal, hcFixed});
        g.hoverOver(3);
        const QImage image = g.paintToImage();
        const TRect fixed = g.CellRect(0, 3);
        const TRect normal = g.CellRect(2, 3);
        EXPECT_EQ(at(image, normal.Right - 4, normal.Top + 4), 0x22AA44u) << withFixed;
        const int midY = (fixed.Top + fixed.Bottom) / 2;
        // The fixed cell takes the hover colour exactly when hcFixed is set.
        EXPECT_EQ(at(image, fixed.Right - 4, midY) == 0x22AA44u, withFixed) << "the fixed cell's fill";
        // The glXP white edge line shows only when the hover fill is off, so the look never paints
        // over a hovered fixed cell.
        EXPECT_EQ(at(image, fixed.Left, midY) == platform::clWhite, !withFixed) << "the look's white edge line";
    }
}

// Painting never raises: a data image over a text that is no number and
// image indexes outside the list draw nothing.
TEST_F(ViewTest, BadImageIndexesAndDataImagesDrawNothing)
{
    // The list holds one image, so 0 is the only valid index.
    platform::TImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    grid.setGridImages(&images);
    // The baseline is painted before any image is added, so unchanged cells show that nothing was
    // drawn.
    const QImage before = paint();
    grid.setCells(1, 1, QStringLiteral("not a number"));
    // A data image takes its index from the cell's text; here the text is no number.
    grid.AddDataImage(1, 1, 0, haLeft, vaTop);
    // Index 7 and index -1 both fall outside the list of one.
    grid.AddImageIdx(2, 1, 7, haLeft, vaTop);
    grid.AddImageIdx(3, 1, -1, haLeft, vaTop);
    grid.setCells(4, 1, QStringLiteral("5"));
    grid.AddDataImage(4, 1, 0, haLeft, vaTop);
    QImage after;
    ASSERT_NO_THROW(after = paint());
    EXPECT_TRUE(differenceBox(before, after, cell(2, 1)).isEmpty());
    EXPECT_TRUE(differenceBox(before, after, cell(3, 1)).isEmpty());
    EXPECT_TRUE(differenceBox(before, after, cell(4, 1)).isEmpty()) << "5 is outside a list of one";
    // Cell (1, 1) now has text, so it cannot match the baseline; instead no red pixel (0x0000FF)
    // may appear there.
    EXPECT_TRUE(boxOf(after, cell(1, 1), [](TColor c) { return c == 0x0000FF; }).isEmpty());

    // The text "0" is a valid index, so the whole 16x16 red image appears.
    grid.setCells(1, 1, QStringLiteral("0"));
    const QImage shown = paint();
    EXPECT_EQ(boxOf(shown, cell(1, 1), [](TColor c) { return c == 0x0000FF; }).size(), QSize(16, 16))
        << "a data image whose text is a number in the list shows";
}

} // namespace

namespace {

TEST_F(ViewTest, ScrollBarAlwaysKeepsTheVerticalBarDisabled)
{
    grid.setScrollBars(ssBoth);
    // Three rows fit in the window, so the vertical bar starts hidden.
    grid.setRowCount(3); // all rows in view
    QScrollBar *vertical = nullptr;
    // If several vertical bars were children, the last one found is kept.
    for (QScrollBar *bar : grid.findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->isHidden()) << "nothing to scroll";
    // saVert forces the bar into view but leaves it disabled while nothing can scroll.
    grid.setScrollBarAlways(saVert);
    EXPECT_FALSE(vertical->isHidden());
    EXPECT_FALSE(vertical->isEnabled());
    grid.setRowCount(100);
    // The test calls ApplyScrollBarAlways after growing to 100 rows, before checking that the bar
    // becomes enabled.
    grid.ApplyScrollBarAlways();
    EXPECT_TRUE(vertical->isEnabled());
}

} // namespace

namespace {

// Encodes a filled ARGB32 image as PNG into an in-memory byte array through a write-only QBuffer.
QByteArray pngOf(int w, int h, Qt::GlobalColor color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A mini-HTML cell shows the grid's pictures: an image of GridImages by
// its index, a named one of the PictureContainer, and, with
// URLUnderlineOnHover, its link underlined only under the mouse.
TEST_F(ViewTest, HtmlCellsShowTheGridsImagesAndNamedPictures)
{
    platform::TImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    TPictureContainer pictures;
    TPictureItem &item = pictures.Items().Add();
    item.Name = QStringLiteral("Logo");
    // The 12x10 blue PNG is read into the picture named "Logo" through a read-only buffer; bytes
    // must outlive the stream.
    QByteArray bytes = pngOf(12, 10, Qt::blue);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    item.Picture().LoadFromStream(&stream);
    // If loading failed, the picture checks below would fail for the wrong reason.
    ASSERT_FALSE(item.Picture().Empty());

    // A wider column and a taller row let the 16-pixel image and the 12-pixel picture sit side by
    // side inside the cell.
    grid.setColWidths(1, 80);
    grid.setRowHeights(1, 30);
    grid.setCells(1, 1, QStringLiteral(R"(<IMG src="idx:0"> and <IMG src="Logo">)"));
    const auto boxIn = [&](const QImage &image, TColor color) {
        return boxOf(image, cell(1, 1), [color](TColor c) { return c == color; });
    };
    // Without an image list and a picture container, neither the red nor the blue colour appears.
    const QImage without = paint();
    EXPECT_TRUE(boxIn(without, 0x0000FF).isEmpty());
    EXPECT_TRUE(boxIn(without, 0xFF0000).isEmpty());
    grid.setGridImages(&images);
    grid.setPictureContainer(&pictures);
    const QImage with = paint();
    EXPECT_EQ(boxIn(with, 0x0000FF).size(), QSize(16, 16)) << "the image list's red image";
    EXPECT_EQ(boxIn(with, 0xFF0000).size(), QSize(12, 10)) << "the named blue picture";
    // The measure knows the pictures too.
    EXPECT_GE(grid.GetCellTextSize(1, 1).cx, 16 + 12);
    // The fixture's grid outlives these locals, so its pointers to them are cleared before the
    // locals go out of scope.
    grid.setPictureContainer(nullptr);
    grid.setGridImages(nullptr);
}

} // namespace

namespace {

TEST_F(ViewTest, WithURLUnderlineOnHoverOnlyTheLinkUnderTheMouseIsUnderlined)
{
    grid.setURLUnderlineOnHover(true);
    grid.setColWidths(1, 150);
    grid.setCells(1, 1, QStringLiteral(R"(<A href="a">first</A> <A href="b">second</A>)"));
    const TRect r = cell(1, 1);
    const QImage plain = paint();
    // The point lies 8 pixels inside the cell, over the start of the first link.
    viewtest::moveTo(grid, {r.Left + 8, (r.Top + r.Bottom) / 2});
    const QImage hovered = paint();
    const QRect changed = differenceBox(plain, hovered, r);
    ASSERT_FALSE(changed.isEmpty()) << "the hovered link is underlined";
    // All changed pixels lie within the first 45 pixels, so the second link stays plain.
    EXPECT_LT(changed.right(), r.Left + 45) << "and only that one";
    EXPECT_GT(changed.top(), (r.Top + r.Bottom) / 2) << "a line under the text";
    // Moving the mouse past the cell's right edge removes the underline again.
    viewtest::moveTo(grid, {r.Right + 20, (r.Top + r.Bottom) / 2});
    EXPECT_TRUE(differenceBox(plain, paint(), r).isEmpty());
}

} // namespace
