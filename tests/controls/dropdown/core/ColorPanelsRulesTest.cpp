/*
 * Checks the colour-panel helpers one at a time, each with literal inputs and expected results:
 * colour-to-text formats, the default colour list, the box palette's layout and key navigation,
 * the honeycomb cube's hit-testing and colour lookup, and folder image listing. The palette tests
 * pass through the local positions helper, so the arrangement gets one position per box in the
 * palette's own order. The folder test builds real files and a directory in a temporary folder,
 * which is removed when the QTemporaryDir goes out of scope.
 */
#include "controls/dropdown/core/ColorPanelsLayout.h"
#include "controls/dropdown/core/ColorTexts.h"
#include "controls/dropdown/core/FolderImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;

namespace {

// Copies each box's Pos in order, so entry i of the result belongs to box i and the arranged
// rectangles can be indexed like the palette.
std::vector<TItemPos> positions(const std::vector<TColorBoxSpec> &boxes)
{
    std::vector<TItemPos> result;
    for (const TColorBoxSpec &box : boxes)
        result.push_back(box.Pos);
    return result;
}

TEST(ColorTexts, WritesAColourInEveryFormat)
{
    struct Case {
        TColor color;
        TColorValueText format;
        QString text;
    };
    // cvtHex writes the stored value as six hex digits, while cvtHTML swaps the low and high
    // bytes: 0x123456 gives "#563412", and 0x0000FF gives "#FF0000" and Red:255. cvtWebName falls
    // back to the HTML form when no name matches, as for 0x123456 and 0x999A66.
    const Case cases[] = {
        {0x123456, cvtHex, QStringLiteral("123456")},
        {0x123456, cvtHTML, QStringLiteral("#563412")},
        {0x0000FF, cvtHex, QStringLiteral("0000FF")},
        {0x0000FF, cvtRGB, QStringLiteral("Red:255,Green:0,Blue:0")},
        {0x0000FF, cvtHTML, QStringLiteral("#FF0000")},
        {0x0000FF, cvtWebName, QStringLiteral("red")},
        {0x123456, cvtWebName, QStringLiteral("#563412")},
        // Every web colour goes by its name; of two names for one colour
        // the first in the alphabet.
        {0x008CFF, cvtWebName, QStringLiteral("darkorange")},
        {0xED9564, cvtWebName, QStringLiteral("cornflowerblue")},
        {0x999A66, cvtWebName, QStringLiteral("#669A99")},
        {0xFFFF00, cvtWebName, QStringLiteral("aqua")},
        {0xFF00FF, cvtWebName, QStringLiteral("fuchsia")},
        {0x808080, cvtWebName, QStringLiteral("gray")},
        {0x000000, cvtWebName, QStringLiteral("black")},
        {0x0000FF, cvtNone, QString()},
        // No colour has no text, whatever the format.
        {clNone, cvtHex, QString()},
        {clNone, cvtRGB, QString()},
        {clNone, cvtWebName, QString()},
        {clNone, cvtHTML, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorValueText(c.color, c.format), c.text) << std::hex << c.color << " " << int(c.format);
    // A system colour is written as the colour it stands for, as in RGB.
    const TColor face = ColorToRGB(clBtnFace);
    // clBtnFace is a marker, not an RGB value, so agreeing with the text of ColorToRGB's result
    // shows that the marker is resolved before formatting.
    EXPECT_EQ(colorValueText(clBtnFace, cvtHTML), colorValueText(face, cvtHTML));
    EXPECT_NE(colorValueText(clBtnFace, cvtHTML), QStringLiteral("#0F0000"));
}

TEST(ColorTexts, SixteenDefaultColoursWithRedTenth)
{
    const auto colors = defaultColors();
    // ASSERT rather than EXPECT, so a shorter list stops the test before colors[9] is read.
    ASSERT_EQ(colors.size(), 16u);
    // Red sits in the low byte here too: 0x0000FF is Red and 0x800000 is Navy.
    EXPECT_STREQ(colors[9].Caption, "Red");
    EXPECT_EQ(colors[9].Color, 0x0000FF);
    EXPECT_STREQ(colors[4].Caption, "Navy");
    EXPECT_EQ(colors[4].Color, 0x800000);
}

TEST(ColorBoxPalette, DefaultPaletteIs165By84WithTheStandaloneRowApart)
{
    const auto boxes = defaultColorBoxes();
    // ASSERT guards the reads up to boxes[59] below.
    ASSERT_EQ(boxes.size(), 60u);
    EXPECT_EQ(boxes[1].Color, 0x000000);
    EXPECT_EQ(boxes[3].Color, RGB(0x1F, 0x49, 0x7D));
    EXPECT_EQ(boxes[11].Color, RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(boxes[0].Pos, ipStandAlone);
    EXPECT_EQ(boxes[10].Pos, ipTop);
    EXPECT_EQ(boxes[30].Pos, ipMiddle);
    EXPECT_EQ(boxes[59].Pos, ipBottom);
    // Ten boxes per row with a 4-pixel gap and margin and 12 by 12 boxes: boxes[1] starts 16
    // pixels after boxes[0] (12 + 4). The height is 4 margin + 12 standalone row + 4 gap + 5
    // joined rows of 12 + 4 margin = 84.
    const TColorBoxArrangement arranged = arrangeColorBoxes(positions(boxes), 10, 4, {12, 12});
    EXPECT_EQ(arranged.panel, QSize(165, 84));
    EXPECT_EQ(arranged.boxes[0], QRect(4, 4, 12, 12));
    EXPECT_EQ(arranged.boxes[1], QRect(20, 4, 12, 12));
    // The standalone row stands 4 pixels above the joined shade rows.
    EXPECT_EQ(arranged.boxes[10].top(), 4 + 12 + 4);
    // The joined shade rows have no gap between them, so each row starts exactly one box height
    // below the previous one.
    EXPECT_EQ(arranged.boxes[20].top(), arranged.boxes[10].top() + 12);
    // An empty palette still gets a 100 by 50 panel.
    EXPECT_EQ(arrangeColorBoxes({}, 10, 4, {12, 12}).panel, QSize(100, 50));
}

TEST(ColorBoxPalette, KeysMoveByRowsWhenOpenAndByOneWhenClosed)
{
    struct Case {
        int key, current;
        bool editorEnabled, droppedDown;
        int target;
    };
    // Open (droppedDown), Up and Down move by a row of 10 (2 to 12) and give -1 when they would
    // leave the grid (Up from 2, Down from 55). Closed, they move by one (2 to 1). With no current
    // box (-1), Up, Down and Right go to 0. Home and PageDown jump to 0 and 59, and a key that is
    // not handled gives -1.
    const Case cases[] = {
        {Qt::Key_Up, 2, false, true, -1},    {Qt::Key_Down, 2, false, true, 12},
        {Qt::Key_Down, 55, false, true, -1}, {Qt::Key_Up, -1, false, true, 0},
        {Qt::Key_Up, 2, false, false, 1},    {Qt::Key_Down, 59, false, false, -1},
        {Qt::Key_Left, 0, false, true, -1},  {Qt::Key_Left, 5, true, false, -1},
        {Qt::Key_Right, 5, true, true, 6},   {Qt::Key_Right, -1, false, false, 0},
        {Qt::Key_Home, 30, true, false, 0},  {Qt::Key_PageDown, 3, true, false, 59},
        {Qt::Key_A, 3, false, true, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorBoxKeyTarget(c.key, c.current, 60, 10, c.editorEnabled, c.droppedDown), c.target)
            << c.key << " from " << c.current;
    // With zero boxes even Home has no target.
    EXPECT_EQ(colorBoxKeyTarget(Qt::Key_Home, -1, 0, 10, false, true), -1);
}

TEST(ColorCube, CellsLieWhereTheHoneycombPutsThem)
{
    // cubeCellAtPos turns a pixel into a cell index: (55, 20) is cell 1 and (91, 80) is cell 64,
    // the white one.
    EXPECT_EQ(cubeCellAtPos({55, 20}), 1);
    EXPECT_EQ(cubeCellAtPos({19, 80}), 58);
    EXPECT_EQ(cubeCellAtPos({55, 140}), 121);
    EXPECT_EQ(cubeCellAtPos({91, 80}), 64);
    EXPECT_EQ(cubeCells()[64].Color, clWhite);
    EXPECT_EQ(cubeCells()[127].Color, RGB(0xA5, 0x00, 0x21));
    EXPECT_EQ(cubeCells()[127].X, 127);
    // Between two cells of a row and between rows: more than 6 pixels
    // from every centre.
    EXPECT_EQ(cubeCellAtPos({61, 15}), -1);
    EXPECT_EQ(cubeCellAtPos({0, 0}), -1);
    // cubeCellOfColor is the reverse lookup; a colour that no cell holds gives -1.
    EXPECT_EQ(cubeCellOfColor(clWhite), 64);
    EXPECT_EQ(cubeCellOfColor(0x123456), -1);
    // rgbHint reads red from the low byte like cvtRGB but puts a space after each colon and two
    // spaces between the parts.
    EXPECT_EQ(rgbHint(0x0000FF), QStringLiteral("Red: 255,  Green: 0,  Blue: 0"));
}

TEST(FolderImages, TakesEveryMatchingEntryInNameOrderWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Mixed-case extensions, one non-matching file and, below, a directory whose name matches the
    // pattern, so case handling, filtering and entry types are all exercised.
    for (const char *name : {"b.PNG", "a.png", "C.png", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("d.png")));
    const QStringList files = folderImageFiles(folder.filePath(QStringLiteral("*.png")));
    // Four entries: the three png files in any case plus the d.png directory; notes.txt is left
    // out.
    ASSERT_EQ(files.size(), 4);
    // The order a, b.PNG, C.png, d.png shows the sort ignores case; a case-sensitive sort would
    // put C.png first.
    EXPECT_EQ(files[0], folder.filePath(QStringLiteral("a.png")));
    EXPECT_EQ(files[1], folder.filePath(QStringLiteral("b.PNG")));
    EXPECT_EQ(files[2], folder.filePath(QStringLiteral("C.png")));
    EXPECT_EQ(files[3], folder.filePath(QStringLiteral("d.png"))) << "a directory is an entry too";
    // Every entry, "." and ".." included.
    const QStringList all = folderImageFiles(folder.filePath(QStringLiteral("*")));
    // Seven is the four files, the directory, "." and "..".
    EXPECT_EQ(all.size(), 7);
    EXPECT_TRUE(all.contains(folder.filePath(QStringLiteral("."))));
    EXPECT_TRUE(all.contains(folder.filePath(QStringLiteral(".."))));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(folderImageFiles(folder.filePath(QStringLiteral("missing/*.png"))).isEmpty());
}

} // namespace
