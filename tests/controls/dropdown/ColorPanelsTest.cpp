/*
 * Tests the colour pickers of the drop-down: the palette of colour boxes, the honeycomb cube and
 * the spectrum picture. Each test builds a panel without a parent, checks its size and item
 * rectangles, and most render it with shot and sample single pixels to check frames and fills. The
 * mouse helpers moveTo and press drive the hot and selected state, and the OnItemSelect and
 * OnSelect callbacks count the selection events.
 */
#include "controls/dropdown/ColorPanels.h"

#include "controls/base/editors/EditorEvents.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using editortest::pixel;
using editortest::shot;

namespace {

TEST(ColorPalette, JoinsTheShadeColumnsAndKeepsTheFirstRowApart)
{
    TCustomColorSelector palette(nullptr);
    palette.AddDefaultColorBoxes();
    EXPECT_EQ(palette.size(), QSize(165, 84));
    const QImage image = shot(palette);
    const QRect first = palette.ItemRect(0);
    const QRect top = palette.ItemRect(10);
    const QRect middle = palette.ItemRect(20);
    // The first shade row starts 4 pixels below box 0: first.bottom() + 1 is the row after the
    // box, and the gap adds 4.
    EXPECT_EQ(top.top(), first.bottom() + 1 + 4);
    // The standalone box is framed all round, 4 pixels of ground below it.
    EXPECT_EQ(pixel(image, first.left() + 5, first.bottom() + 1), 0xC5C5C5);
    // Two rows under the frame line lies the white ground of that gap, not a box colour.
    EXPECT_EQ(pixel(image, first.left() + 5, first.bottom() + 3), clWhite);
    // The shade boxes join: side lines, no line between them.
    EXPECT_EQ(pixel(image, top.left(), top.top() + 5), 0xC5C5C5);
    EXPECT_EQ(pixel(image, top.left() + 5, top.top()), 0xC5C5C5);
    // The top row of box 20 shows its own colour rather than a grey line, so the boxes of a column
    // meet with no line between them.
    EXPECT_EQ(pixel(image, middle.left() + 5, middle.top()), palette.Items()[20].Color);
    EXPECT_EQ(pixel(image, middle.left(), middle.top() + 5), 0xC5C5C5);
    EXPECT_EQ(pixel(image, middle.right() + 1, middle.top() + 5), 0xC5C5C5);
}

TEST(ColorPalette, EachBoxSideHasItsOwnSetter)
{
    TCustomColorSelector bySides(nullptr);
    bySides.AddDefaultColorBoxes();
    TCustomColorSelector bySize(nullptr);
    bySize.AddDefaultColorBoxes();
    bySides.setColorBoxWidth(20);
    EXPECT_EQ(bySides.ColorBoxWidth(), 20);
    // Setting only the width leaves the default height of 12.
    EXPECT_EQ(bySides.ColorBoxHeight(), 12);
    bySides.setColorBoxHeight(16);
    bySize.setColorBoxSize({20, 16});
    EXPECT_EQ(bySides.ColorBoxHeight(), 16);
    // Setting the two sides one at a time gives the same layout as setColorBoxSize with both.
    EXPECT_EQ(bySides.size(), bySize.size());
    EXPECT_EQ(bySides.ItemRect(20), bySize.ItemRect(20));
    EXPECT_NE(bySides.size(), QSize(165, 84));
}

TEST(ColorPalette, ColumnsBelowOneStoreAndStackTheBoxes)
{
    TCustomColorSelector palette(nullptr);
    palette.AddDefaultColorBoxes();
    // Zero is stored as given, yet the layout puts one box in each row.
    palette.setColumns(0);
    EXPECT_EQ(palette.Columns(), 0);
    EXPECT_EQ(palette.ItemRect(1).left(), palette.ItemRect(0).left());
    EXPECT_GT(palette.ItemRect(1).top(), palette.ItemRect(0).bottom());
    // The width is a single 12-pixel column with its margins.
    EXPECT_EQ(palette.width(), 4 + 12 + 4 + 1);
}

TEST(ColorPalette, AColourTwoBoxesShareSelectsTheFirst)
{
    TCustomColorSelector palette(nullptr);
    palette.AddDefaultColorBoxes();
    int events = 0;
    palette.OnItemSelect = [&](QObject *) { ++events; };
    // Grey 0x7F7F7F is in more than one box: the lowest index, 11, is chosen, and OnItemSelect
    // fires once.
    palette.setSelectedColor(RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(palette.ItemIndex(), 11);
    EXPECT_EQ(events, 1);
    // A colour that no box holds clears the selection to -1.
    palette.setSelectedColor(0x123456);
    EXPECT_EQ(palette.ItemIndex(), -1);
    // An index the palette does not take leaves ItemIndex at -1 rather than selecting a box.
    palette.setItemIndex(60);
    EXPECT_EQ(palette.ItemIndex(), -1);
    // The selected box wears the red and yellow double frame.
    palette.setItemIndex(2);
    const QImage image = shot(palette);
    const QRect r = palette.ItemRect(2);
    // Pixels are in TColor order, so 0x0000FF is the red outer line and 0x94E2FF the yellow inner
    // one.
    EXPECT_EQ(pixel(image, r.left(), r.top() + 5), 0x0000FF);
    EXPECT_EQ(pixel(image, r.left() + 1, r.top() + 5), 0x94E2FF);
}

TEST(ColorCube, PaintsTheHoneycombAndOutlinesTheHotCell)
{
    TExColorCubePanel cube(nullptr);
    EXPECT_EQ(cube.size(), QSize(182, 160));
    // The point (55, 20) falls inside cell 1, while the centre (91, 80) is white.
    EXPECT_EQ(cube.CellAtPos({55, 20}), 1);
    QImage image = shot(cube);
    EXPECT_EQ(pixel(image, 91, 80), clWhite);
    EXPECT_EQ(pixel(image, 55, 20), RGB(0x00, 0x33, 0x66));
    EXPECT_EQ(pixel(image, 55, 140), RGB(0x66, 0x33, 0x00));
    editortest::moveTo(cube, {55, 20});
    EXPECT_EQ(cube.HotIndex(), 1);
    // The hint gives the hot cell's components in decimal: 0x33 is 51 and 0x66 is 102.
    EXPECT_EQ(cube.toolTip(), QStringLiteral("Red: 0,  Green: 51,  Blue: 102"));
    image = shot(cube);
    // The red outline of (X - 1, Y): its left corner column.
    EXPECT_EQ(pixel(image, 50, 20), 0x0000FF);
    // Off every cell the hot cell stays and the hint empties.
    editortest::moveTo(cube, {0, 0});
    EXPECT_EQ(cube.HotIndex(), 1);
    EXPECT_EQ(cube.toolTip(), QString());
}

TEST(ColorCube, AClickBetweenCellsChangesNothing)
{
    TExColorCubePanel cube(nullptr);
    int selects = 0;
    cube.OnSelect = [&](QObject *) { ++selects; };
    // A colour that is not in the cube leaves SelectedIndex at -1.
    cube.setSelectedColor(0x123456);
    EXPECT_EQ(cube.SelectedIndex(), -1);
    // (61, 15) lies between cells, so there is no OnSelect and the colour set in code stays.
    editortest::press(cube, {61, 15});
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(cube.SelectedColor(), 0x123456);
    // (19, 80) hits cell 58, which selects it and fires OnSelect once.
    editortest::press(cube, {19, 80});
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(cube.SelectedIndex(), 58);
    EXPECT_EQ(cube.SelectedColor(), RGB(0x00, 0x33, 0x00));
}

TEST(ColorSpectrum, PicksThePictureColoursIntoItsSwatches)
{
    TExColorSpectrumPanel spectrum(nullptr);
    EXPECT_EQ(spectrum.size(), QSize(150, 174));
    // The picture is a child at (11, 10), 128 pixels square; below it the selected swatch is on
    // the left and the hot swatch on the right.
    EXPECT_EQ(spectrum.Picture().geometry(), QRect(11, 10, 128, 128));
    EXPECT_EQ(spectrum.SelectedRect(), QRect(QPoint(10, 146), QPoint(72, 165)));
    EXPECT_EQ(spectrum.HotRect(), QRect(QPoint(77, 146), QPoint(139, 165)));
    QWidget &picture = spectrum.Picture();
    // Moves are given in the picture's own coordinates; near its top the colour is close to white,
    // with a sum above 690.
    editortest::moveTo(picture, {5, 0});
    const TColor top = spectrum.HotColor();
    EXPECT_GT(GetRValue(top) + GetGValue(top) + GetBValue(top), 3 * 230);
    editortest::moveTo(picture, {0, 64});
    const TColor middle = spectrum.HotColor();
    EXPECT_GT(GetRValue(middle), 200);
    EXPECT_LT(GetBValue(middle), 60);
    int selects = 0;
    spectrum.OnSelect = [&](QObject *) { ++selects; };
    editortest::press(picture, {0, 64});
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(spectrum.SelectedColor(), middle);
    const QImage image = shot(spectrum);
    // A press copies the hot colour into both swatches: (30, 155) lies in the selected rect and
    // (100, 155) in the hot rect.
    EXPECT_EQ(pixel(image, 30, 155), middle);
    EXPECT_EQ(pixel(image, 100, 155), middle);
    // Frames: white, then grey, round the picture; grey round the swatches.
    EXPECT_EQ(pixel(image, 10, 50), clWhite);
    // x 10 is the white frame just left of the picture at x 11, and x 9 is the grey frame outside
    // it.
    EXPECT_EQ(pixel(image, 9, 50), 0x808080);
    EXPECT_EQ(pixel(image, 9, 155), 0x808080);
}

} // namespace
