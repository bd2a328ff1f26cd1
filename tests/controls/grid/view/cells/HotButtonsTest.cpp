// An in-cell button under the mouse draws hot: the pointer's real moves
// decide it, leaving the button or the grid takes it back.
#include "../MouseEvents.h"
#include "../ViewFixture.h"

#include "platform/Color.h"

#include <QEvent>

using namespace controls;
using namespace viewtest;

namespace {

// Cell (1,1) is 100 by 30 pixels and holds a button set to its top-left corner. SetUp paints once,
// so the tests start with the button's rectangle already placed.
struct HotButtonsTest : ViewTest {
    TCellGraphic *button = nullptr;
    void SetUp() override
    {
        ViewTest::SetUp();
        grid.setColWidths(1, 100);
        grid.setRowHeights(1, 30);
        button = grid.AttachNewCellGraphic(1, 1);
        button->FCellType = ctButton;
        // From the rectangle in the first test, the high 16 bits hold the face's height and the
        // low bits its width: (20 << 16) | 60 gives a face 20 high and 60 wide.
        button->FCellIndex = (20 << 16) | 60;
        button->FCellHAlign = haLeft;
        button->FCellVAlign = vaTop;
        TGridControlLook look = grid.ControlLook();
        // The flat look draws the resting face's edge in clBtnShadow and the hot face's edge in
        // clBtnHighlight, so a single pixel tells the two states apart.
        look.NoDisabledButtonLook = true;
        look.FlatButton = true;
        grid.setControlLook(look);
        paint(); // painting places the button
    }
    TRect face() { return grid.GetCellButtonRect(1, 1); }
    // Repaints the grid on every call, so the sample reflects the current hover state. It reads
    // the face's left border 10 pixels down, halfway down the 20-pixel face.
    TColor leftEdge() { return at(paint(), face().Left, face().Top + 10); }
};

TEST_F(HotButtonsTest, TheButtonRectangleIsWherePaintingPutIt)
{
    const TRect cell = grid.CellRect(1, 1);
    // The face is inset 2 pixels from the cell's corner and spans the packed 60 by 20: from Left+2
    // to Left+62 and from Top+2 to Top+22.
    EXPECT_EQ(face(), platform::Rect(cell.Left + 2, cell.Top + 2, cell.Left + 62, cell.Top + 22));
    // No paint follows, so the rectangle comes from the button's current alignment.
    button->FCellHAlign = haFull;
    EXPECT_EQ(face().Left, cell.Left);
    EXPECT_EQ(face().Right, cell.Right) << "a full-width button takes the cell's width";
    EXPECT_EQ(grid.GetCellButtonRect(2, 1), TRect{}) << "no button, no rectangle";
}

TEST_F(HotButtonsTest, APointerOnTheButtonRaisesItsFlatFaceUntilItLeaves)
{
    const TColor flat = leftEdge();
    EXPECT_EQ(flat, platform::ColorToRGB(platform::clBtnShadow));

    // Bottom+3 is Top+25, still inside the 30-pixel row, so the pointer is on the cell but not on
    // the face.
    moveTo(grid, QPoint(face().Left + 1, face().Bottom + 3)); // in the cell, beside the button
    // An X of -1 means no button is hot.
    EXPECT_EQ(grid.HoverButton().X, -1);
    EXPECT_EQ(leftEdge(), flat);

    moveTo(grid, centre(face()));
    EXPECT_EQ(grid.HoverButton(), (TGridCoord{1, 1}));
    EXPECT_EQ(leftEdge(), platform::ColorToRGB(platform::clBtnHighlight)) << "hot: a raised edge";

    // Moving to another cell is enough to drop the hover.
    moveTo(grid, centre(grid.CellRect(2, 2)));
    EXPECT_EQ(grid.HoverButton().X, -1);
    EXPECT_EQ(leftEdge(), flat);

    // The pointer is put back on the face before the leave, so only the leave event can clear the
    // hover.
    moveTo(grid, centre(face()));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&grid, &leave);
    EXPECT_EQ(grid.HoverButton().X, -1) << "leaving the grid";
    EXPECT_EQ(leftEdge(), flat);
}

TEST_F(HotButtonsTest, APressedButtonStaysDownAndTonesTakeTheirHoverColour)
{
    moveTo(grid, centre(face()));
    // While the button is pressed, its edge stays shadowed although the pointer is on it.
    button->FCellBoolean = true;
    EXPECT_EQ(leftEdge(), platform::ColorToRGB(platform::clBtnShadow)) << "down wins over hot";
    button->FCellBoolean = false;

    // With the grid flat, the hover tone's brush fills a hot button's face. Its inside, 5 pixels
    // in, shows that fill instead of an edge colour.
    grid.setFlat(true);
    controls::TColorTones tones = grid.ColorTones();
    tones.Background.BrushColor = 0xEEEEEE;
    tones.Hover.BrushColor = 0x00C0FF;
    tones.Hover.BorderColor = 0x0080FF;
    grid.SetColorTones(tones);
    EXPECT_EQ(at(paint(), face().Left + 5, face().Top + 5), TColor(0x00C0FF));
}

} // namespace
